#pragma once

#include "device/CardHandle.h"
#include "shell/FramlessDialog.h"

#include <QByteArray>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class MaskWidget;
class QButtonGroup;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSpinBox;
class QWidget;

// Edits the EDID a sender card's HDMI input presents to the video source: writes a whole 256-byte
// image from a file (bus cards can also save the current image and clear it), or changes single
// fields of the card's image: resolution, product name, manufacturer, product code, serial number,
// week and year. Modeless, hidden rather than destroyed; every show starts from the ticked
// resolution boxes again.
class MCEDIDSetting : public FramlessDialog
{
    Q_OBJECT
public:
    static constexpr int kImageSize = 256;

    // The resolution the boxes start from at each initialisation: the custom resolution of the
    // HDMI chip settings. An invalid size leaves the boxes as they are.
    using ResolutionSource = std::function<QSize()>;

    explicit MCEDIDSetting(QWidget *parent = nullptr);
    ~MCEDIDSetting() override;

    void setBusMode(bool bus);
    void setResolutionSource(ResolutionSource source);
    void initSetting();
    // The card the dialog was opened for.
    CardHandle card() const { return m_card; }

    QString importPath() const { return m_importPath; }

    // The field encoders of the partial setting.
    static QString Str2Binary(const QString &letters);
    static QString padWithZeros(const QString &text, int digits);
    static QString reverseBytePairs(const QString &digits);
    // Why a file's 256 bytes are no EDID image the card can take (no header, or a block's checksum
    // wrong), or an empty string when they are one.
    static QString imageProblem(const QByteArray &image);
    // Offset of the display descriptor holding the product name (tag 0xFC) among the four of
    // bytes 54-125, or -1 when the image has none.
    static int productNameDescriptor(const QByteArray &image);

private slots:
    void on_pushBtn_EDIDCancel_clicked();
    void on_pushBtn_EDIDSetting_clicked();
    void on_checkBox_Name_clicked();
    void on_checkBox_ProductCode_clicked();
    void on_checkBox_Number_clicked();
    void on_checkBox_Week_clicked();
    void on_checkBox_Year_clicked();
    void on_checkBox_PixelWidth_clicked();
    void on_checkBox_PixelHeight_clicked();
    void on_lineEdit_ProductCode_textEdited(const QString &text);
    void on_lineEdit_Number_textEdited(const QString &text);
    void on_checkBox_ProductName_clicked();
    void on_lineEdit_ManuName_textEdited(const QString &text);
    void on_btnImportFile_clicked();
    void on_radioButton_ImportFile_clicked(bool checked);
    void on_radioButton_PartialSetting_clicked(bool checked);
    void on_btnExport_clicked();
    void slot_ButtonGroupSource(int channelID);
    void on_btnReset_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildUi();
    // Takes down the page-area overlay this dialog put up.
    void liftVeil();
    void showManufacturerHint();
    void importImage();
    void setPartially();
    // True while the card in use is the one the dialog was opened for; otherwise says so.
    bool openedForCardInUse();
    // The first `pieces` of the image's sixteen 16-byte pieces, each through the factory-test
    // command or, when that is refused, the HDMI write; stops at the first piece both refuse.
    // `written` receives the number of pieces the card took.
    bool writeInPieces(const QByteArray &image, int pieces, int *written = nullptr);
    // A bus card takes the image in one write to the chosen channel; other cards in pieces. Shows
    // the outcome.
    void writeWholeImage(const QByteArray &image);
    // The field writes of the partial setting: each is done only when all its bytes were taken.
    bool SetEDIDResolution(const QByteArray &timed);
    bool SetEDIDModelName(int descriptor);
    bool SetEDIDManufactureName();
    bool SetEDIDProductCode();
    bool SetEDIDSerialNumber();
    // Writes hex digit pairs of the text, low byte first, from address on.
    bool writeHexField(const QString &text, int digits, int address);
    // One byte of the card's image; a byte taken is noted in m_cardImage.
    bool writeByte(int address, int value);

    QString m_importPath;
    // The card's image as far as the partial setting running knows it: read before the first
    // write and kept up with every write the card takes, so that its checksum can be made good.
    QByteArray m_cardImage;
    // The page-area overlay while it is up because this dialog showed it.
    QPointer<MaskWidget> m_veil;
    // The card the dialog was opened for: the card in use when it was made or last shown.
    CardHandle m_card;
    QButtonGroup *m_inputGroup = nullptr;
    ResolutionSource m_resolutionSource;

    QRadioButton *m_radioImport = nullptr;
    QRadioButton *m_radioPartial = nullptr;
    QFrame *m_frameImport = nullptr;
    QGroupBox *m_groupInput = nullptr;
    QRadioButton *m_radioHdmi[4] = {};
    QSpinBox *m_channelId = nullptr;
    QLineEdit *m_importFile = nullptr;
    QPushButton *m_btnImportFile = nullptr;
    QPushButton *m_btnExport = nullptr;
    QLabel *m_tip = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QCheckBox *m_checkWidth = nullptr;
    QSpinBox *m_width = nullptr;
    QCheckBox *m_checkHeight = nullptr;
    QSpinBox *m_height = nullptr;
    QCheckBox *m_checkProductName = nullptr;
    QLineEdit *m_productName = nullptr;
    QCheckBox *m_checkManufacturer = nullptr;
    QLineEdit *m_manufacturer = nullptr;
    QLabel *m_errorTip = nullptr;
    QCheckBox *m_checkProductCode = nullptr;
    QLineEdit *m_productCode = nullptr;
    QCheckBox *m_checkSerial = nullptr;
    QLineEdit *m_serial = nullptr;
    QCheckBox *m_checkWeek = nullptr;
    QSpinBox *m_week = nullptr;
    QCheckBox *m_checkYear = nullptr;
    QSpinBox *m_year = nullptr;
    QPushButton *m_btnReset = nullptr;
};

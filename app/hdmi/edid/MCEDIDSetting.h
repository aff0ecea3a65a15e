#pragma once

#include "shell/FramlessDialog.h"

#include <QByteArray>
#include <QSize>
#include <QString>

#include <functional>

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

    void setBusMode(bool bus);
    void setResolutionSource(ResolutionSource source);
    void initSetting();

    QString importPath() const { return m_importPath; }

    // The field encoders of the partial setting.
    static QString Str2Binary(const QString &letters);
    static QString padWithZeros(const QString &text, int digits);
    static QString reverseBytePairs(const QString &digits);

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
    void closeEvent(QCloseEvent *event) override;

private:
    void buildUi();
    void showManufacturerHint();
    // The whole image in sixteen 16-byte pieces, each through the factory-test command or, when
    // that is refused, the HDMI write; stops at the first piece both refuse.
    bool writeInPieces(const QByteArray &image);
    // A bus card takes the image in one write to the chosen channel; other cards in pieces.
    bool writeWholeImage(const QByteArray &image);
    bool SetEDIDResolution();
    bool SetEDIDModelName();
    bool SetEDIDManufactureName();
    bool SetEDIDProductCode();
    bool SetEDIDSerialNumber();
    // Writes hex digit pairs of the text, low byte first, from address on.
    bool writeHexField(const QString &text, int digits, int address);
    static bool writeByte(int address, int value);

    QString m_importPath;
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

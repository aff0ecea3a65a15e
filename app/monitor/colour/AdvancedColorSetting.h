#pragma once

#include "shell/FramlessDialog.h"
#include "shell/ShownCard.h"

#include <QByteArray>
#include <QMetaObject>

#include <QUuid>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QGroupBox;
class QLabel;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;

// Sets three colour properties of the wall straight in the cards' FPGA registers: the red, green
// and blue gains and the background colour on the sender card, and the grayscale mode on the
// receiving cards. Every change goes to the device at once; nothing is kept on the PC. The window
// stays open while the user works elsewhere: its changes go to the card it last read, also when
// another card is in use by then, and to none once that card is gone.
class AdvancedColorSetting : public FramlessDialog
{
    Q_OBJECT
public:
    explicit AdvancedColorSetting(QWidget *parent = nullptr);
    ~AdvancedColorSetting() override;

    // Reads the card state and the colour registers into the controls; true when a receiving card
    // is present and all three reads succeeded.
    bool refresh();
    void setRGBComponentVisible(bool visible);
    void setBackgroundColorVisible(bool visible);
    void setGrayscaleModeVisible(bool visible);
    void updateTipsVisible();

    // Runs the modal question boxes; tests answer them here.
    static std::function<int(QMessageBox &box)> &messageBoxRunner();

public slots:
    void slot_RedColorSliderReleased();
    void slot_GreenColorSliderReleased();
    void slot_BlueColorSliderReleased();
    void slot_BackgroundColorSliderReleased();
    void slot_RedColorValueChanged(int value);
    void slot_GreenColorValueChanged(int value);
    void slot_BlueColorValueChanged(int value);
    void slot_BackgroundColorValueChanged(int value);
    void on_rbContrast_clicked(bool checked);
    void on_rbGrayscale_clicked(bool checked);
    void on_btn_Refresh_clicked();

private:
    // One slider and spin box pair and the register it writes.
    struct Channel
    {
        QSlider *slider = nullptr;
        QSpinBox *spinBox = nullptr;
        quint32 address = 0;
        // The card whose value the controls show; null while no card's value is known.
        QUuid from;
        void (AdvancedColorSetting::*valueSlot)(int) = nullptr;
        void (AdvancedColorSetting::*releaseSlot)() = nullptr;
        std::array<QMetaObject::Connection, 3> connections;
    };
    enum ChannelIndex { Red, Green, Blue, Background, ChannelCount };

    void buildUi();
    void connectChannel(Channel &channel);
    void disconnectChannel(Channel &channel);
    void changeChannel(ChannelIndex index, int value);
    // Shows the value read from the card shown, and lets it be changed.
    void showChannel(Channel &channel, int value);
    // A read that failed: a value another card gave is not shown as this card's. The controls show
    // no value and take no input until a read succeeds; the card's own earlier value stays.
    void showChannelUnread(Channel &channel);
    // Sets (grayscale) or clears the mode bit on the cards, the other bits as they read; the radios
    // then show the mode the cards hold, or neither when it is not known.
    void setGrayscaleMode(bool grayscale);
    void showGrayscaleMode(std::optional<bool> grayscale);
    void blockControls(bool block);
    bool receivingCardPresent();

    bool readRCRegister(quint32 address, quint16 length);
    bool readSCRegister(quint32 address, quint16 length);
    bool writeRCRegister(quint32 address, const QByteArray &bytes);
    bool writeSCRegister(quint32 address, const QByteArray &bytes);
    void reportResult(int code, const QString &failureTip);

    QByteArray m_RCRegister;
    QByteArray m_SCRegister;
    // The mode the radios show: the one the cards held when last read or written; none when not
    // known. m_grayscaleFrom is the card it was read from.
    std::optional<bool> m_grayscaleShown;
    QUuid m_grayscaleFrom;
    // The card whose values the controls show.
    ShownCard m_shownCard;

    std::array<Channel, ChannelCount> m_channels;
    QFrame *m_frameTips = nullptr;
    QLabel *m_labelTips = nullptr;
    QGroupBox *m_groupRgb = nullptr;
    QGroupBox *m_groupBackground = nullptr;
    QGroupBox *m_groupMode = nullptr;
    QRadioButton *m_rbContrast = nullptr;
    QRadioButton *m_rbGrayscale = nullptr;
    QPushButton *m_btnRefresh = nullptr;
};

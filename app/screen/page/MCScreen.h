#pragma once

#include "shell/AbstractWidget.h"

#include <QList>
#include <QMap>
#include <QUuid>

#include <functional>

class HDMIChipSettingDlg;
class MCBrightnessStrategy;
class MCHDMIChipAdvSetting;
class QAbstractButton;
class QButtonGroup;
class QSlider;
class QSpinBox;
class Trimwise;
class VDLConnection;
struct MCScreenForm;

// The device page "PageMCScreen": the picture settings of the video input of the sender card in
// use (brightness, contrast, volume with mute, saturation, colour temperature or free gains, the
// input source, the signal information and the brightness range), the entries to the brightness
// strategies and the video-setting dialogs, and the module-parameter dialog that the colour and
// receiving-card pages reach through it. The main window lends three of its group boxes to the
// user-mode page and takes them back with restoreGroupBoxes.
//
// Values reach the card only while `ready` is set, which the first finished reload does: a slider
// drag writes once, at its release, and typing in a spin box writes each change. Writes and
// reloads pause the background detection of the card in use.
class MCScreen : public AbstractWidget
{
    Q_OBJECT
public:
    // How the page waits (the busy overlay's closing); tests record instead of waiting.
    using WaitFunction = std::function<void(int milliseconds)>;

    explicit MCScreen(QWidget *parent = nullptr);
    ~MCScreen() override;

    using AbstractWidget::slot_ConnectItem;
    quint16 onParseReadBrightness(const QByteArray &data) override;
    quint16 onParseReadContrast(const QByteArray &data) override;
    quint16 onParseReadSaturation(const QByteArray &data) override;
    quint16 onParseReadVideoSource(quint8 source) override;
    quint16 onParseReadColorTempMode(quint8 code) override;
    quint16 onParseReadColorTemperature(const QByteArray &data) override;
    quint16 onParseReadMCUAppVersion(const QByteArray &data) override;
    quint16 onParseReadMCUBootVersion(const QByteArray &data) override;
    quint16 onParseReadAndroidVersion(const QByteArray &data) override;
    quint16 onParseReadSCFPGARegister(const QByteArray &data) override;

    // The module-parameter dialog, made on first use, with the PCB category of the receiving cards.
    Q_INVOKABLE QWidget *moduleParamDialog();
    Q_INVOKABLE QWidget *hdmiChipSettingDlg() const;
    Q_INVOKABLE QWidget *hdmiChipAdvSetting() const;
    Q_INVOKABLE QWidget *groupBoxGeneral() const;
    Q_INVOKABLE QWidget *groupBoxColor() const;
    Q_INVOKABLE QWidget *groupBoxVideoSet() const;

    // Reads every picture value of the card in use (also run on connection and when entered).
    void reloadFromDevice();
    void setWaitFunction(WaitFunction wait);

    bool isReady() const { return ready; }
    int senderCardClass() const { return cardClass; }
    QUuid currentCard() const { return currentUuid; }
    MCBrightnessStrategy *brightnessStrategyDialog() const { return strategyDialog; }

public slots:
    void slot_ConnectItem(QUuid internalUuid);
    void slot_EnterNavigatPage() override;
    void slot_DisConnectItem(QUuid internalUuid) override;
    void slot_ConnectItemInOtherPage(QUuid internalUuid);
    void slot_graphicsSceneModulesChanged(VDLConnection *connection);
    void slot_BrightnessValueChanged(int value);
    void slot_ContrastValueChanged(int value);
    void slot_VolumnValueChanged(int value);
    void slot_SaturationValueChanged(int value);
    void on_radioBtnWarm_clicked();
    void on_radioBtnNormal_clicked();
    void on_radioBtnCool_clicked();
    void on_radioBtnCCT_toggled(bool checked);
    void on_radioBtnRGB_toggled(bool checked);
    void on_radioBtnRGB_clicked();
    void on_btnModuleParam_clicked();
    void on_btnVideoSetting_clicked();
    void slot_radioBtnGroupSource_clicked();
    void on_btnBrightnessStrategy_clicked();
    void slot_BrightnessSliderReleased();
    void slot_ContrastSliderReleased();
    void slot_VolumnSliderReleased();
    void slot_SaturationSliderReleased();
    void slot_comboBoxScreen1TextChanged();
    void on_btnMute_clicked(bool checked);
    void on_btnBrightnessRangeSetting_clicked();

    void showVideoSettingDialog();
    void restoreGroupBoxes();
    Q_INVOKABLE void HdmiInit();

private:
    // One of the four value controls and the slots its value path runs.
    struct ValueControl
    {
        QSlider *slider;
        QSpinBox *spinBox;
        void (MCScreen::*valueSlot)(int);
        void (MCScreen::*releasedSlot)();
    };
    enum Control { Brightness, Contrast, Volume, Saturation, ControlCount };

    void buildSourceNameMap();
    void refreshSourceButtons();
    void setValueConnections(bool on);
    void connectControl(const ValueControl &control, bool withSpinBox);
    void disconnectControl(const ValueControl &control, bool withSpinBox);
    void runValuePath(Control which, int value);
    void writeVolume(int value);
    void setMuted(bool on);
    void applyCardClass(const QUuid &internalUuid);
    void setSaturationVisible(bool visible);
    void putGains(const QList<int> &gains);
    void showDisplayArea();
    void refreshChipDialogFromDevice();
    void closeOverlay();
    QString sourceText(const QString &name) const;

    MCScreenForm *form = nullptr;
    QMap<QString, QAbstractButton *> sourceNameButtons;
    QList<QAbstractButton *> colourButtons;
    MCBrightnessStrategy *strategyDialog = nullptr;
    Trimwise *moduleParamDlg = nullptr;
    MCHDMIChipAdvSetting *hdmiChipDialog = nullptr;
    HDMIChipSettingDlg *pipDialog = nullptr;
    QButtonGroup *sourceGroup = nullptr;
    QButtonGroup *colourGroup = nullptr;
    bool rgbGainsRead = false;
    bool ready = false;
    int cardClass = 0;
    QUuid currentUuid;
    // The wiring last announced by the connection page (not owned) and its geometry.
    VDLConnection *latestConnection = nullptr;
    int screenRows = 0;
    int screenColumns = 0;
    int moduleWidth = 0;
    int moduleHeight = 0;
    ValueControl controls[ControlCount];
    WaitFunction m_wait;
};

#pragma once

#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CardHandle;
class ConnectionDiagramScene;
class HDMIChipSettingDlg;
class MCBrightnessStrategy;
class MCHDMIChipAdvSetting;
class QAbstractButton;
class QButtonGroup;
class QDialog;
class QImage;
class QSlider;
class QSpinBox;
class QTimer;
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
// The passive-display box chooses what the wall shows without a signal (black, the last frame or a
// picture the receiving cards keep) and writes it to every receiving card. For the stored picture
// the page shows that picture on the desktop over the wall's area for a while; with the single-box
// effect it sends, meanwhile, a wiring in which every cabinet covers the first cabinet's area. It
// keeps that card and a copy of its own wiring, and sends the copy back to that card, while the
// card is still in use and holds the single box, when that time ends or the display is cut short
// (preview, a second "Setting", a card connected or gone, the page's end); a card that refuses it
// is asked again at the next of these and when the page is left, until it takes it or is sent
// another wiring, and a card that went gets it once it is in use again.
//
// Values reach the card only while `ready` is set, which the first finished reload does: a slider
// drag writes once, at its release, and a number typed into a spin box once it is finished.
// Writes and reloads pause the background detection of the card in use. The page shows the card
// it read last; another card going away changes nothing, and when its own card goes while another
// stays in use, it shows that one, read afresh. A value (or the gains) whose read fails shows "-"
// and takes no input until a read of the card shown gives it, unless that card gave it before.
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
    // The two video-setting dialogs, made together the first time either is asked for; null to a
    // caller that asks while they are being made.
    Q_INVOKABLE QWidget *hdmiChipSettingDlg() const;
    Q_INVOKABLE QWidget *hdmiChipAdvSetting() const;
    Q_INVOKABLE bool hdmiDialogsMade() const { return hdmiChipDialog != nullptr; }
    Q_INVOKABLE QWidget *groupBoxGeneral() const;
    Q_INVOKABLE QWidget *groupBoxColor() const;
    Q_INVOKABLE QWidget *groupBoxVideoSet() const;

    // Reads every picture value of the card in use (also run on connection and when entered).
    void reloadFromDevice();
    // Another window changed the card's gains: the next reload reads them again.
    Q_INVOKABLE void forgetGainsRead() { rgbGainsRead = false; }
    void setWaitFunction(WaitFunction wait);

    // How long a stored-picture "Setting" shows its window (15 s); tests shorten it.
    void setPreStoredShowTime(int milliseconds);
    // The window of the preview or of a stored-picture "Setting"; null until the first is built.
    QDialog *previewDialog() const { return previewWindow; }

    // A stored picture on show ends, and each card sent the single box that is in use gets its own
    // wiring back. The main window runs it when a card connects, before any page reads that card's
    // wiring: a card back from a single-box display would otherwise be read with the single box.
    Q_INVOKABLE void endPreStoredDisplay();

    bool isReady() const { return ready; }
    int senderCardClass() const { return cardClass; }
    QUuid currentCard() const { return currentUuid; }
    MCBrightnessStrategy *brightnessStrategyDialog() const { return strategyDialog; }

protected:
    void hideEvent(QHideEvent *event) override;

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
    void on_rdBlackScreen_clicked();
    void on_rdLastFrame_clicked();
    void on_rdPreStored_clicked();
    void on_btnImport_clicked();
    void on_btnPreview_clicked();
    void on_btnSetting_clicked();
    void slot_HidePreview();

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
    // The three gains, beside the four values, in the marks of whose value a control shows.
    static constexpr int Gains = ControlCount;

    void buildSourceNameMap();
    void refreshSourceButtons();
    void setValueConnections(bool on);
    void connectControl(const ValueControl &control, bool withSpinBox);
    void disconnectControl(const ValueControl &control, bool withSpinBox);
    void runValuePath(Control which, int value);
    void showReportedValue(Control which, int value);
    // The card the page shows, for a change the user made: a card that went before the page heard
    // of it takes nothing, which the status bar says.
    CardHandle cardToWrite() const;
    void writeVolume(int value);
    void applyCardClass(const QUuid &internalUuid);
    // The card in use becomes the card shown; the state kept for another card (gains read, mute)
    // is let go without a write. True when the card shown changed.
    bool followCardInUse();
    // The value controls of one of the four values, or of the gains.
    QList<std::pair<QSlider *, QSpinBox *>> valueRows(int which) const;
    // The controls show a value read from the card shown, and take input.
    void takeValueOfShownCard(int which);
    // A read of the card shown failed: a value of another card, or none, is not shown as its own.
    // The controls show "-" and take no input until a read succeeds; the card's own value stays.
    void showValueUnread(int which);
    // The controls show a value that is no card's (0 with no card, before a read), and take input.
    void forgetValue(int which);
    void setValueUnread(int which, bool unread);
    void setSaturationVisible(bool visible);
    void showSaturationOfCardInUse();
    void putGains(const QList<int> &gains);
    void showDisplayArea(const CardHandle &card);
    void refreshChipDialogFromDevice();
    void closeOverlay();
    QString sourceText(const QString &name) const;
    void setPreStoredOptionsVisible(bool visible);
    // False, after telling the user, when no wiring gives the wall a size.
    bool showPreviewWindow(bool single);
    // Rows and columns of cabinets, and a cabinet's size in pixels.
    struct WallSize
    {
        int rows = 0;
        int columns = 0;
        QSize cabinet;
    };
    // Whether the wiring the connection page told of last was drawn for that card.
    bool toldWiringIsOf(const CardHandle &card) const { return latestConnectionCard == card.id(); }
    // The wall of the card the windows stand for: the told wiring's while it is that card's (or no
    // card is shown), else as the card's own wiring gives it; empty when that cannot be read.
    WallSize wallOf(const CardHandle &card) const;
    void closePreviewWindow();
    void endPreview();
    bool writeRegisterToAllCards(const CardHandle &card, quint32 address, const QByteArray &data);
    void showTip(const QString &text);
    // The imported picture; a null image, with the reason, when it cannot be read.
    QImage readPicture(QString *reason) const;
    // A single-box "Setting": keeps the card in use and its own wiring, then sends the single box.
    void substituteSingleBox(const CardHandle &card);
    // Ends a single-box "Setting": the diagram gets its rectangles back while it still shows the
    // single box, and each card sent the single box its own wiring while it is in use and holds the
    // single box. A card that refuses it, or whose wiring cannot be read, keeps its copy waiting
    // (false); so does a card that went, until it is in use again. The user is told of both, of a
    // card that went once, unless tellRefusal is false.
    bool restoreSubstitutedWiring(bool tellRefusal = true);
    void restoreSubstitutedDiagram();
    bool sendSceneWiring(const CardHandle &card, VDLConnection *connection);
    // Sends the wiring to that card, also while another card is the one in use; false when the card
    // is no longer in use or refuses it.
    bool sendWiringTo(const CardHandle &card, const VDLConnection &wiring);
    // The wiring that card holds now; empty when it cannot be read.
    std::optional<VDLConnection> wiringHeldBy(const CardHandle &card) const;
    // Whether that card holds this wiring; empty when its wiring cannot be read.
    std::optional<bool> cardHoldsWiring(const CardHandle &card, const VDLConnection &wiring) const;

    MCScreenForm *form = nullptr;
    QMap<QString, QAbstractButton *> sourceNameButtons;
    QList<QAbstractButton *> colourButtons;
    MCBrightnessStrategy *strategyDialog = nullptr;
    Trimwise *moduleParamDlg = nullptr;
    void makeHdmiDialogs() const;
    MCHDMIChipAdvSetting *chipDialog() const;
    HDMIChipSettingDlg *pictureInPictureDialog() const;
    mutable MCHDMIChipAdvSetting *hdmiChipDialog = nullptr;
    mutable HDMIChipSettingDlg *pipDialog = nullptr;
    mutable bool makingHdmiDialogs = false;
    QButtonGroup *sourceGroup = nullptr;
    QButtonGroup *colourGroup = nullptr;
    bool rgbGainsRead = false;
    // The card whose value each value control shows (the four values, then the gains); null for none.
    QUuid valueFrom[ControlCount + 1];
    bool ready = false;
    int cardClass = 0;
    QUuid currentUuid;
    // The card the page shows: the user's settings go to it, not to whichever card came into use
    // before the page heard of it (a card gone refuses them, and the user is told).
    ShownCard shown;
    // The wiring last announced by the connection page (not owned), the card in use it was drawn
    // for, and its geometry.
    VDLConnection *latestConnection = nullptr;
    QUuid latestConnectionCard;
    int screenRows = 0;
    int screenColumns = 0;
    int moduleWidth = 0;
    int moduleHeight = 0;
    struct SubstitutedDiagram;
    struct SubstitutedWiring;
    std::unique_ptr<SubstitutedDiagram> substitutedDiagram;
    // The cards sent the single box that have not had their own wiring back, one copy per card.
    std::vector<SubstitutedWiring> substituted;
    // The connection diagram, taken when the page first needs it: asking for it makes the diagram,
    // its frame and its grid, none of which the first picture shows. Once taken, a diagram that goes
    // is gone for the page.
    ConnectionDiagramScene *diagramScene();
    QPointer<ConnectionDiagramScene> scene;
    bool sceneTaken = false;
    QString picturePath;
    QDialog *previewWindow = nullptr;
    bool previewing = false;
    // The page turns to the card in use, read afresh; a stored picture on show stays.
    void showCardInUse(QUuid internalUuid);
    QTimer *previewTimer = nullptr;
    // The card the stored picture on show was set on.
    QUuid displayCard;
    int preStoredShowMs = 15000;
    QButtonGroup *passiveModeGroup = nullptr;
    QButtonGroup *effectGroup = nullptr;
    QButtonGroup *fitGroup = nullptr;
    ValueControl controls[ControlCount];
    WaitFunction m_wait;
};

#pragma once

#include "HdmiChipTables.h"
#include "MCHDMIChipAdvSettingForm.h"

#include "device/CardHandle.h"
#include "shell/FramlessDialog.h"

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QVector>

#include <array>
#include <functional>
#include <memory>

class AdvanceScreenPara;
class HDMISettingDataDriver;
class MCEDIDSetting;
class MCSplitWindowItem;
class ProgressMessageWnd;
class QButtonGroup;
class QGraphicsRectItem;
class QGraphicsScene;
class QAction;
class QMenu;

// Video settings of a classic sender card's HDMI chip: the display area the card loads (a preset
// or a custom size), its advanced timing, the split screen of up to four windows with their input
// sources, zoom and audio, the user modes the card stores (named custom layouts), the three
// outputs, a reset, and the EDID. One instance lives as long as the program; its owners refresh it
// from the card with initFromDevice and reach it by name.
class MCHDMIChipAdvSetting : public FramlessDialog
{
    Q_OBJECT
public:
    // How the dialog waits: Sleep blocks the GUI thread (the card settles before its support status
    // is read), EventLoop keeps events flowing (the busy window after Refresh).
    enum class WaitKind { Sleep, EventLoop };
    using WaitFunction = std::function<void(int milliseconds, WaitKind kind)>;

    explicit MCHDMIChipAdvSetting(QWidget *parent = nullptr);
    ~MCHDMIChipAdvSetting() override;

    QSize customResolution() const;
    // Reads whether the dialog's card takes output timings from the PC; true without a card in use.
    // A card that takes them bounds the resolution by its timing's size; any other bounds nothing.
    bool IsSupportStatus();
    // Shows the advanced settings once the dialog's card says it takes them: after its settling
    // second, from a timer, under a busy sign; at once without a card in use.
    void readSupportStatusSoon();
    void setWaitFunction(WaitFunction wait);

    Q_INVOKABLE QWidget *groupBoxSplitScreen() const;
    // Puts the split box, lent to the user-mode page, back in its place among the scrolled rows.
    void takeBackSplitScreen();
    // The card the dialog was read for last; a null handle before its first read.
    CardHandle shownCard() const { return m_card; }

public slots:
    // Sizes the dialog by chip type, reads the HDMI settings from the card and shows them. No
    // window source is written while it runs.
    void initFromDevice();
    // Owners call it before initFromDevice. The refresh holds the source writes back itself, and
    // outside a refresh every source change is written, so it sets nothing.
    void setRefreshGuards(bool on);
    // Selects the first window's entry for that source id, writing nothing.
    void selectInputSource(int sourceId);
    void updateSceneRect();
    // Lists the card's stored user modes in the Customize button's menu, marks the one in use and
    // shows the layout of the one the button names.
    void refreshUserModeMenu();

signals:
    void sig_comboBoxScreen1TextChanged();

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_btn_Refresh_clicked();
    void on_radioBtnPresetResolution_clicked();
    void on_radioBtnCustomResolution_clicked();
    void on_pushButtonAdvanceSettings_clicked();
    void on_pushButtonImportPara_clicked();
    void on_pushButtonExportPara_clicked();
    void on_lineEdit_pixelWidth_textChanged(const QString &text);
    void on_lineEdit_pixelHeight_textChanged(const QString &text);
    void on_btnResolutionSave_clicked();
    void on_btnReset_clicked();
    void on_btnSetEDID_clicked();
    void slot_OutputSourceChanged();
    void slot_advanceScreenParaHide();
    void slot_updateScreenParaUI(ushort width, ushort height);

    void on_btnFullScreen_clicked();
    void on_btnDoubleScreen_clicked();
    void on_btnTripleScreen_clicked();
    void on_btnQuardrupleScreen_clicked();
    void on_radioBtnZoomFull_clicked();
    void on_radioButtonZoomOriginal_clicked();
    void on_radioBtnZoom4_3_clicked();
    void on_radioBtnZoom16_9_clicked();
    void slot_comboBoxScreen1TextChanged(const QString &strSource);
    void slot_comboBoxScreen2TextChanged(const QString &strSource);
    void slot_comboBoxScreen3TextChanged(const QString &strSource);
    void slot_comboBoxScreen4TextChanged(const QString &strSource);
    void slot_screenCheckBoxStatusChanged();
    void slot_audioSourceChanged();
    void slot_WindowRectChanged(QRectF rt);
    void slot_CustomWindowInfoChanged();
    void on_btnCustomizeScreen_clicked();

private:
    friend class tst_HdmiChipSetting;
    friend class tst_HdmiUserModes;

    // Construction.
    void initResolutionPresets();
    void initControls();
    void connectControls();

    // The card in use becomes the card the dialog reads and writes.
    void takeCardInUse();
    // A read whose answer the dialog shows: one the card did not give leaves what the library
    // keeps, which may be another card's, so the dialog stands for no card until a refresh reads
    // the card whole. Returns whether the card answered.
    bool readAnswered(int result);
    // True while the dialog shows the card in use as read whole; otherwise says why nothing is
    // written. Every action that writes to the card asks first.
    bool showsCardInUse();
    // The same after a wait: also false when the dialog was read again meanwhile for another card
    // than `card`, the one it showed before the wait.
    bool stillShows(const CardHandle &card);

    // Refresh from the library's cache.
    void refreshFromCache();
    void blockControlSignals(bool block);
    void fillPresetsByChip();
    void fillPresetsBySize(ushort maxWidth, ushort maxHeight);
    void hideAdvanceScreenPara();
    void refreshSplitScreen();
    void rebuildOutputCombos();
    void showAudioAndOutputs();
    void restoreSplitFrames();
    void wait(int milliseconds, WaitKind kind);
    // The support status and the timing of the card; false unless it takes timings and gave its own.
    bool readScreenParameters();

    // Split screen.
    void layoutButtonClicked(int code);
    void writeImageRatio(int ratio);
    void applyModeControls(int code);
    void buildLayout(int code, qint16 modeId, bool fromCheckBox);
    void toggleWindows();
    void clearWindows();
    bool hasWindow(int window) const;
    void fillWindowSources(const QByteArray &sourceIds);
    MCSplitWindowItem *addWindowItem(int window, const QString &sourceName, const QRect &rect, bool movable);
    void windowSourceChanged(int window, const QString &source);
    void setWindowSourceName(int window, const QString &name);
    int sourceIdFromName(const QString &name) const;
    QString sourceNameFromId(int id) const;
    int screenIndexFromName(const QString &name) const;
    QString screenName(int window) const;
    QSize displayAreaOr(const QSize &fallback) const;
    // The audio choices: "Screen n" of each window given, the one playing window index `playing`
    // (0 for window 1) selected, or the first when that window is not listed.
    void fillAudioList(const QVector<int> &windows, int playing);
    bool selectAudioWindow(int index);
    void rebuildAudioList();
    QVector<int> checkedWindows() const;

    // User modes: stored custom layouts of up to four windows.
    void on_MenuCustom_clicked(QAction *action);
    void on_btnSaveConfig_clicked();
    void on_btnDelConfig_clicked();
    void slot_btnModifyName_clicked();
    void on_btnModifyName_Enter();
    // The menu of the card's stored user modes, naming the one in use on the Customize button and
    // selecting it; no layout is built.
    void listUserModes();
    void buildUserModeLayout(qint16 modeId, bool fromCheckBox, const QSize &area);
    void buildStoredUserMode(qint16 modeId, bool fromCheckBox, const QSize &area);
    MCSplitWindowItem *addUserModeWindow(int window, const QRect &rect);
    QString userModeName(quint16 modeId) const;
    void markInUse(QAction *action) const;
    QVector<MCSplitWindowItem *> windowsTopmostFirst() const;
    // A custom layout as the controls give it: shown windows (bit n-1 for window n), the sources of
    // windows 1 to 4, the audio window, and windows 1 to 4 each at its even-rounded place (each
    // shown window of the scene is moved there first), an empty rectangle for the others.
    struct CustomLayout
    {
        quint8 showBits = 0;
        QByteArray sources;
        quint8 audio = 0;
        QList<QRect> windows;
    };
    CustomLayout customLayout();
    // The window's place and size as they go to the card: even, inside the area.
    QRect evenRect(const MCSplitWindowItem *item) const;
    void placeEvenly(MCSplitWindowItem *item) const;
    // Applies the custom layout on the card, window by window when the card refuses it whole.
    void applyCustomLayout();
    bool set68400CusUserMode();
    void writeCustomLayout();
    void setSceneArea(const QRectF &rect);
    void fitSceneLater(int milliseconds);

    MCHDMIChipAdvSettingForm form;
    QButtonGroup *m_ZoomGroup = nullptr;
    QGraphicsScene *m_Scene = nullptr;
    QGraphicsRectItem *m_BackgroundItem = nullptr;
    QList<MCSplitWindowItem *> m_WindowItems;
    QPointer<MCSplitWindowItem> m_CurrentWindow;
    qint16 m_InUseModeId = 0;
    qint16 m_SelectedModeId = -1;
    bool m_FromModeMenu = false;
    bool m_SplitSupported = false;
    bool m_OutputSupported = false;
    QVector<HdmiChipTables::ResolutionPreset> m_ResolutionPresets;
    int m_PresetLimit = 4;
    QMenu *m_UserModeMenu = nullptr;
    QMap<QString, qint16> m_MapUserModeData;
    // The ids of the stored user modes in the card's order, as the menu last listed them.
    QVector<qint16> m_UserModeIds;
    int m_LayoutCode = 0;
    std::unique_ptr<AdvanceScreenPara> m_AdvanceScreenPara;
    std::unique_ptr<HDMISettingDataDriver> m_HdmiDataDriver;
    std::unique_ptr<MCEDIDSetting> m_EdidSetting;
    // Set only while a refresh runs: the sources it hands to the windows are not written back.
    std::array<bool, 4> m_SkipSourceWrite{};
    int m_refreshDepth = 0;
    bool m_AdvanceSupported = false;
    QByteArray m_SupportStatus = QByteArray(5, '\0');
    ushort m_PixelWidth = 0;
    ushort m_PixelHeight = 0;
    bool m_ParamImported = false;

    // The card the dialog reads and writes: the card in use at the last refresh. Its settings as the
    // controls show them were read whole, unless a read went unanswered since.
    CardHandle m_card;
    bool m_cardRead = false;
    WaitFunction m_wait;
    QPointer<ProgressMessageWnd> m_busy;
    bool m_supportReadPending = false;
    // The user imported a timing while the pending support read waited for the card to settle.
    bool m_importedWhileSettling = false;
    // A user mode settles under the busy sign: nothing else closes it meanwhile.
    bool m_settling = false;

    void showBusySign(const QString &text, Qt::WindowModality modality = Qt::NonModal);
    bool settleUserMode();
    void closeBusySign();
};

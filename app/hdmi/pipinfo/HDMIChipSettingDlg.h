#pragma once

#include "HDMIChipSettingDlgForm.h"

#include "device/CardHandle.h"
#include "shell/FramlessDialog.h"

#include <PipModeEntity.h>
#include <Resolution.h>
#include <WindowInfoEntity.h>

#include <QList>
#include <QMap>
#include <QPointer>
#include <QRectF>
#include <QSize>

#include <memory>
#include <vector>

class MCEDIDSetting;
class MCSplitWindowItem3rd;
class ProgressMessageWnd;
class QButtonGroup;
class QGraphicsRectItem;
class QGraphicsScene;

// The video-setting dialog of network-attached (bus) sender cards: the device's display area, its
// picture-in-picture modes as a column of buttons, the windows of the selected mode drawn to scale
// on a scene of the display area's size, and the editing, storing, sending, deleting and creating
// of modes. Every device operation goes through HDMIChipSettingCtrl; only the image ratio of the
// hidden zoom row goes to the device-control library. Window geometry travels as fractions of the
// display area. Edits stay in the dialog until "Save" or "Send".
//
// The screen page and the main window reach it by name: setInitializing(bool), on_RefreshBtn_clicked()
// (full refresh), on_pushButtonRefresh_clicked() (area refresh), showTitleBar(), hideTitleBar() and
// groupBoxSplitScreen().
class HDMIChipSettingDlg : public FramlessDialog
{
    Q_OBJECT
public:
    static constexpr int kCustomerId = 65535;
    static constexpr int kMaxModeButtons = 10;

    explicit HDMIChipSettingDlg(QWidget *parent = nullptr);
    ~HDMIChipSettingDlg() override;

    Q_INVOKABLE void setInitializing(bool initializing);
    Q_INVOKABLE void showTitleBar();
    Q_INVOKABLE void hideTitleBar();
    Q_INVOKABLE QWidget *groupBoxSplitScreen() const;
    // Opens the dialog as a window of its own, with its title bar, and reads the card in use once
    // the dialog is on the screen, under a busy sign. An open dialog only comes to the front.
    void openAndRead();
    // Reads the card in use without the result messages of opening.
    void readQuietly();

    // The source table: 0 "Android", 1 "HDMI1", 2 "PC", 3 "HDMI2", 4 "HDMI3", 5 "HDMI4". An
    // unknown name is 0, an unknown id "".
    static QString channelName(int id);
    static QStringList channelNames(const QList<int> &ids);
    static int channelId(const QString &name);
    // The sources a window may show beside the others of its mode (window id -> channel id).
    static QList<int> channelListForWindow(int windowId, const QMap<int, int> &channels);
    // Window id -> screen number (1 for the lowest id) of a mode's windows.
    static QMap<int, int> screenNumbers(const std::vector<WindowInfoEntity> &windows);

    const HDMIChipSettingDlgForm &form() const { return ui; }
    QGraphicsScene *scene() const { return m_scene; }
    QButtonGroup *buttonGroup() const { return m_buttonGroup; }
    MCSplitWindowItem3rd *currentWindowItem() const { return m_curOptWindowItem; }
    int currentPipId() const { return m_curPipId; }
    QSizeF area() const { return QSizeF(m_areaWidth, m_areaHeight); }
    const QMap<int, PipModeEntity> &modes() const { return m_mapPipModeEntity; }
    // The window items of a drawn mode, by window id.
    QMap<int, MCSplitWindowItem3rd *> windowItems(int pipId) const { return m_mapWindowItems.value(pipId); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

public slots:
    void on_RefreshBtn_clicked();
    void on_pushButtonRefresh_clicked();

private slots:
    void on_btnFullScreen_clicked();
    void on_btnDoubleScreen_clicked();
    void on_btnTripleScreen_clicked();
    void on_btnQuardrupleScreen_clicked();
    void on_btnQuintupleScrenn_clicked();
    void on_DeleteBtn_clicked();
    void on_SaveBtn_clicked();
    void on_SendBtn_clicked();
    void on_btnDelete_clicked();
    void on_comboBoxAudioSource_currentIndexChanged(int index);
    void on_comboBoxScreen_currentIndexChanged(int index);
    void on_checkBox_editSize_clicked(bool checked);
    void on_checkBox_editChannel_clicked(bool checked);
    void on_checkBox_touchEnable_clicked(bool checked);
    void on_spinBoxCusWindowZ_valueChanged(int z);
    void slot_WindowRectChanged(QRectF rt);
    void slot_CustomWindowInfoChanged();
    void slot_PipModeButtonGroupClicked(int index);
    void on_pushButtonSend_clicked();
    void on_radioBtnZoom4_3_clicked();
    void on_radioBtnZoom16_9_clicked();
    void on_radioBtnZoomFull_clicked();
    void on_radioButtonZoomOriginal_clicked();
    void on_btnSetEDID_clicked();

private:
    // The full refresh; true when the card answered every read.
    bool refreshAll();
    void readAfterOpening();
    // True while the card in use is the card the modes shown were read from; otherwise says that
    // nothing is written. Every action that writes to the card asks first.
    bool showsCardInUse();
    void clearPipModes();
    void removeCustomButtons();
    void loadPipModeButtons();
    void addPipMode(PipModeEntity &mode);
    void selectPipMode(int pipId);
    void UpdateWindowInfoListUI();
    void loadWindowChannels();
    void showWindowInfo(const WindowInfoEntity &window);
    // No window in the editors: empty and disabled, until a mode's window is shown.
    void showNoWindow();
    // The windows of each mode take one caption size, the one that fits them all.
    void alignCaptions();
    void blockEditorSignals(bool block);
    void removePipMode(int pipId);
    void addCustomPipMode();
    void createPipMode(int newPipId, const QString &name, int templateId);

    // The area of a reply when it has one; otherwise the area held stays.
    void takeArea(const Resolution &area);
    // Scene rectangle and the background rectangle over it, every window drawn for it, and the view
    // on it.
    void showAreaOnScene();
    void placeWindowItem(MCSplitWindowItem3rd *item, const WindowInfoEntity &window) const;
    // The largest display area the dialog's card takes: its HDMI chip's largest resolution.
    QSize largestArea() const;
    void fitView();
    // Under the view, the height goes first to a view of the display area's proportions across the
    // box, the rest to the buttons and editors.
    void shareTheHeightUnderTheView();
    void narrowTheViewToTheArea();
    void writeImageRatio(int ratio);
    // The records of the visible window items, topmost first.
    std::vector<WindowInfoEntity> visibleWindows() const;
    // The current window item, when it is in the scene.
    MCSplitWindowItem3rd *editedItem() const;
    void storeRecord(const WindowInfoEntity &window);
    void checkSelectedButton();

    HDMIChipSettingDlgForm ui;
    QGraphicsScene *m_scene = nullptr;
    QGraphicsRectItem *m_areaRectItem = nullptr;
    MCSplitWindowItem3rd *m_curOptWindowItem = nullptr;
    QMap<int, PipModeEntity> m_mapPipModeEntity;
    QMap<int, WindowInfoEntity> m_mapWindowInfo;
    std::vector<PipModeEntity> m_vecPipModeInfo;
    std::vector<WindowInfoEntity> m_vecWindowInfo;
    QMap<int, QMap<int, MCSplitWindowItem3rd *>> m_mapWindowItems;
    QMap<int, QMap<int, int>> m_mapWindowChannels;
    QMap<int, int> m_curWindowChannels;
    int m_curPipId = 1;
    double m_areaWidth = 1920.0;
    double m_areaHeight = 1080.0;
    int m_areaFrequency = 60;
    QButtonGroup *m_buttonGroup = nullptr;
    std::unique_ptr<MCEDIDSetting> m_edidSetting;
    // The card the modes were read from at the last full refresh.
    CardHandle m_card;
    QPointer<ProgressMessageWnd> m_busy;
    bool m_readPending = false;
};

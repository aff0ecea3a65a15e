#include "HDMIChipSettingDlg.h"

#include "CustomScreenInfo.h"
#include "HDMIChipSettingCtrl.h"
#include "MCSplitWindowItem3rd.h"
#include "PipModeButton.h"

#include "hdmi/chip/HdmiChipTables.h"
#include "hdmi/edid/MCEDIDSetting.h"
#include "shell/AfterFirstPaint.h"
#include "shell/ICore.h"
#include "shell/ProgressMessageWnd.h"

#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WindowPlacement.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QSpinBox>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastBuiltInMode = 5;
// The mode buttons beside the five built-in ones and "Customer".
constexpr int kMaxCustomButtons = HDMIChipSettingDlg::kMaxModeButtons - kLastBuiltInMode - 1;
constexpr int kRatioTimeoutMs = 2000;
constexpr int kStatusMs = 2500;
constexpr int kReadFallbackMs = 200;
constexpr double kDefaultAreaWidth = 1920.0;
constexpr double kDefaultAreaHeight = 1080.0;

// The source table, in the order the combo boxes list it.
const char *const kChannelNames[] = {"Android", "HDMI1", "PC", "HDMI2", "HDMI3", "HDMI4"};
constexpr int kChannelCount = int(sizeof(kChannelNames) / sizeof(kChannelNames[0]));
enum Channel { Android = 0, Hdmi1 = 1, Pc = 2 };

bool builtIn(int pipId)
{
    return pipId >= 1 && pipId <= kLastBuiltInMode;
}

// Relative luminance of a colour, 0 for black to 1 for white.
double luminance(const QColor &colour)
{
    const auto linear = [](double value) {
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

// The captions are white: a fill is darkened until they read on it at 4.5:1.
QColor underWhiteCaption(QColor colour)
{
    constexpr double kWhiteContrast = 4.5;
    while ((1.05 / (luminance(colour) + 0.05)) < kWhiteContrast)
        colour = QColor(colour.red() * 9 / 10, colour.green() * 9 / 10, colour.blue() * 9 / 10, colour.alpha());
    return colour;
}

QColor randomColour()
{
    QRandomGenerator *random = QRandomGenerator::global();
    const auto top = [random] { return int(random->generate() >> 24); };
    const int red = top();
    const int green = top();
    const int blue = top();
    return underWhiteCaption(QColor(red, green, blue, 255));
}

} // namespace

HDMIChipSettingDlg::HDMIChipSettingDlg(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    // Before the form: a change of flags re-creates the window and styles every child again.
    setWindowFlags((windowFlags() | Qt::WindowMinMaxButtonsHint) & ~Qt::WindowContextHelpButtonHint);
    ui.setupUi(this, m_titleBar);
    setWindowTitle(tr("HDMIChip Setting"));
    for (QWidget *zoom : {static_cast<QWidget *>(ui.labelProportion), static_cast<QWidget *>(ui.radioBtnZoom4_3),
                          static_cast<QWidget *>(ui.radioBtnZoom16_9), static_cast<QWidget *>(ui.radioBtnZoomFull),
                          static_cast<QWidget *>(ui.radioButtonZoomOriginal)})
        zoom->hide();

    m_scene = new QGraphicsScene(this);
    m_buttonGroup = new QButtonGroup(this);
    showAreaOnScene();

    QGraphicsView *view = ui.SplitScreengraphicsView;
    view->setRenderHint(QPainter::Antialiasing);
    view->setDragMode(QGraphicsView::RubberBandDrag);
    view->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    view->setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    view->setScene(m_scene);
    fitView();
    QTimer::singleShot(1, this, [this] { fitView(); });
    view->viewport()->installEventFilter(this);
    // Lent to the narrower user-mode page, the box puts its buttons and editors under the view.
    ui.groupBoxSplitScreen->installEventFilter(this);
    ui.splitter->installEventFilter(this);

    for (QComboBox *combo : {ui.comboBoxScreen, ui.comboBoxAudioSource}) {
        const QSignalBlocker quiet(combo);
        combo->clear();
        for (int id = 0; id < kChannelCount; ++id)
            combo->addItem(channelName(id));
    }

    const std::pair<PipModeButton *, int> fixed[] = {{ui.btnFullScreen, 1},      {ui.btnDoubleScreen, 2},
                                                     {ui.btnTripleScreen, 3},    {ui.btnQuardrupleScreen, 4},
                                                     {ui.btnQuintupleScrenn, 5}, {ui.btnCustomizeScreen, kCustomerId}};
    for (const auto &[button, id] : fixed)
        m_buttonGroup->addButton(button, id);

    for (QDoubleSpinBox *box : {ui.doubleSpinBoxCusWindowX, ui.doubleSpinBoxCusWindowY, ui.doubleSpinBoxCusWindowWidth,
                                ui.doubleSpinBoxCusWindowHeight})
        connect(box, QOverload<double>::of(&QDoubleSpinBox::valueChanged), this,
                &HDMIChipSettingDlg::slot_CustomWindowInfoChanged, Qt::UniqueConnection);
    connect(m_buttonGroup, &QButtonGroup::idClicked, this,
            &HDMIChipSettingDlg::slot_PipModeButtonGroupClicked, Qt::UniqueConnection);
    connect(ui.pushButton_editSize, &QAbstractButton::clicked, this, &HDMIChipSettingDlg::on_checkBox_editSize_clicked,
            Qt::UniqueConnection);
    connect(ui.pushButton_editChannel, &QAbstractButton::clicked, this,
            &HDMIChipSettingDlg::on_checkBox_editChannel_clicked, Qt::UniqueConnection);
    connect(ui.pushButton_touchEnable, &QAbstractButton::clicked, this,
            &HDMIChipSettingDlg::on_checkBox_touchEnable_clicked, Qt::UniqueConnection);
    QMetaObject::connectSlotsByName(this);
    m_card = CardHandle::inUse();
    showNoWindow();
}

HDMIChipSettingDlg::~HDMIChipSettingDlg() = default;

// A view is laid out only when it is shown: the area fitted into it while it was hidden (the quiet
// refresh before the dialog opens) would stay drawn at the size of the hidden view.
bool HDMIChipSettingDlg::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ui.SplitScreengraphicsView->viewport() && event->type() == QEvent::Resize) {
        narrowTheViewToTheArea();
        fitView();
    }
    if (watched == ui.groupBoxSplitScreen && event->type() == QEvent::ParentChange) {
        ui.placeUnderTheView(ui.groupBoxSplitScreen->window() != this);
        shareTheHeightUnderTheView();
    }
    if (watched == ui.splitter && event->type() == QEvent::Resize)
        shareTheHeightUnderTheView();
    return FramlessDialog::eventFilter(watched, event);
}

void HDMIChipSettingDlg::shareTheHeightUnderTheView()
{
    QGraphicsView *view = ui.SplitScreengraphicsView;
    view->setMaximumWidth(QWIDGETSIZE_MAX);
    if (!ui.underTheView() || m_areaWidth <= 0 || m_areaHeight <= 0)
        return;
    constexpr int kUnderMinimum = 120;
    // What the view's frame takes around the drawing, across and down.
    const QMargins margins = ui.frameView->layout()->contentsMargins();
    const int frame = 2 * view->frameWidth();
    const QSize around(margins.left() + margins.right() + frame, margins.top() + margins.bottom() + frame);
    const int total = ui.splitter->height() - ui.splitter->handleWidth();
    // Under the view, its frame spans the splitter: the frame's own width may still be the one of
    // a dialog never shown, or of a view narrowed to a share taken before, and would keep it so.
    const int across = ui.splitter->width() - around.width();
    const int wanted = int(std::lround(across * m_areaHeight / m_areaWidth)) + around.height();
    const int under = std::max({kUnderMinimum, ui.frameUnderTheView->minimumSizeHint().height(), total - wanted});
    ui.splitter->setSizes({std::max(1, total - under), under});
}

// Under its share of the height, the view is no wider than its height needs: narrowed when the
// share is cut short, widened again when it grows back.
void HDMIChipSettingDlg::narrowTheViewToTheArea()
{
    QGraphicsView *view = ui.SplitScreengraphicsView;
    if (!ui.underTheView() || m_areaWidth <= 0 || m_areaHeight <= 0)
        return;
    const int frame = 2 * view->frameWidth();
    const int needed = int(std::lround(view->viewport()->height() * m_areaWidth / m_areaHeight)) + frame;
    if (view->maximumWidth() != needed)
        view->setMaximumWidth(needed);
}

void HDMIChipSettingDlg::setInitializing(bool initializing)
{
    HDMIChipSettingCtrl::instance()->setInitializing(initializing);
}

void HDMIChipSettingDlg::showTitleBar()
{
    for (int i = 0; i < ui.TitleBarLayout->count(); ++i) {
        if (QWidget *widget = ui.TitleBarLayout->itemAt(i)->widget())
            widget->show();
    }
}

void HDMIChipSettingDlg::hideTitleBar()
{
    for (int i = 0; i < ui.TitleBarLayout->count(); ++i) {
        if (QWidget *widget = ui.TitleBarLayout->itemAt(i)->widget())
            widget->hide();
    }
}

QWidget *HDMIChipSettingDlg::groupBoxSplitScreen() const
{
    return ui.groupBoxSplitScreen;
}

// Sources -----------------------------------------------------------------------------------------

QString HDMIChipSettingDlg::channelName(int id)
{
    return id >= 0 && id < kChannelCount ? QString::fromLatin1(kChannelNames[id]) : QString();
}

QStringList HDMIChipSettingDlg::channelNames(const QList<int> &ids)
{
    QStringList names;
    for (int id : ids)
        names.append(channelName(id));
    return names;
}

int HDMIChipSettingDlg::channelId(const QString &name)
{
    for (int id = 0; id < kChannelCount; ++id) {
        if (name == QLatin1String(kChannelNames[id]))
            return id;
    }
    return Android;
}

QList<int> HDMIChipSettingDlg::channelListForWindow(int windowId, const QMap<int, int> &channels)
{
    QList<int> others;
    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        if (it.key() != windowId)
            others.append(it.value());
    }
    qDebug() << "map" << channels << "curChannelList" << others;
    const QList<int> all{0, 2, 1, 3, 4, 5};
    QList<int> list;
    for (auto it = channels.cbegin(); it != channels.cend(); ++it) {
        if (it.key() == windowId) {
            if (others.contains(Android) || others.contains(Hdmi1))
                return {0, 1, 3, 4, 5};
            if (others.contains(Pc))
                return {3, 4, 5};
        }
        list = all;
    }
    qDebug() << "channelList" << list;
    return list;
}

// Full refresh ------------------------------------------------------------------------------------

// The card's reads hold the GUI thread for a second and more: the dialog goes up first, with a busy
// sign, and reads once the sign is painted (or shortly after, should no paint come).
void HDMIChipSettingDlg::openAndRead()
{
    // Open already: it comes to the front as it is, with what the user edited and has not yet sent.
    if (isWindow() && isVisible()) {
        Core::ICore::bringToFront(this);
        return;
    }
    if (parentWidget())
        setParent(nullptr, windowFlags() | Qt::Dialog);
    showTitleBar();
    ProgressMessageWnd::reuseBusy(m_busy, this, tr("Refreshing..."));
    Core::ICore::centerAndRaise(this);
    m_busy->show();
    if (m_readPending)
        return;
    m_readPending = true;
    runAfterFirstPaint(m_busy, [this] { readAfterOpening(); }, 0);
    QTimer::singleShot(kReadFallbackMs, this, &HDMIChipSettingDlg::readAfterOpening);
}

void HDMIChipSettingDlg::readAfterOpening()
{
    if (!m_readPending)
        return;
    m_readPending = false;
    readQuietly();
    if (m_busy && m_busy->isVisible())
        ProgressMessageWnd::closeAfter(m_busy, 0);
}

void HDMIChipSettingDlg::readQuietly()
{
    setInitializing(true);
    on_RefreshBtn_clicked();
    on_pushButtonRefresh_clicked();
    setInitializing(false);
}

void HDMIChipSettingDlg::on_RefreshBtn_clicked()
{
    if (!refreshAll())
        Core::ICore::showResultMessage(0, kStatusMs);
}

// Each read shows its own result, so a later one's success would hide an earlier failure: the
// caller has the last word.
bool HDMIChipSettingDlg::refreshAll()
{
    HDMIChipSettingCtrl *ctrl = HDMIChipSettingCtrl::instance();
    m_card = CardHandle::inUse();
    clearPipModes();
    const Resolution area = ctrl->getArea(m_card);
    takeArea(area);
    showAreaOnScene();

    // Without an answer the library gives the ratio it read last, which may be another card's: none
    // is shown then.
    const bool ratioRead = m_card.ReadHDMIImageRatio(true, kRatioTimeoutMs) == DAPI::ER_Success;
    QRadioButton *const ratios[] = {ui.radioBtnZoomFull, ui.radioButtonZoomOriginal, ui.radioBtnZoom4_3, ui.radioBtnZoom16_9};
    const int ratio = ratioRead ? int(m_card.GetHDMIImageRatio()) : -1;
    for (QRadioButton *radio : ratios) {
        radio->setAutoExclusive(false);
        radio->setChecked(false);
        radio->setAutoExclusive(true);
    }
    if (ratio >= 0 && ratio < int(sizeof(ratios) / sizeof(ratios[0])))
        ratios[ratio]->setChecked(true);

    m_vecPipModeInfo.clear();
    const bool modesRead = ctrl->allPipOptions(m_card, m_vecPipModeInfo);
    qDebug() << "m_vecPipModeInfo.size:" << m_vecPipModeInfo.size();
    HDMIChipSettingCtrl::pipModesToMap(&m_vecPipModeInfo, &m_mapPipModeEntity);
    loadPipModeButtons();
    const int current = ctrl->getCurPip(m_card);
    selectPipMode(current);
    return area.getWidth() > 0 && area.getHeight() > 0 && modesRead && current != -1;
}

// The dialog is modeless: another card may have become the card in use since the modes were read,
// and the bus follows the card in use.
bool HDMIChipSettingDlg::showsCardInUse()
{
    if (m_card == CardHandle::inUse())
        return true;
    Core::ICore::showStatusMessage(HdmiChipTables::otherCardInUseText(), kStatusMs);
    return false;
}

void HDMIChipSettingDlg::clearPipModes()
{
    m_scene->clear();
    m_areaRectItem = nullptr;
    m_curOptWindowItem = nullptr;
    m_mapPipModeEntity.clear();
    m_mapWindowInfo.clear();
    m_vecPipModeInfo.clear();
    m_vecWindowInfo.clear();
    m_mapWindowItems.clear();
    m_mapWindowChannels.clear();
    m_curWindowChannels.clear();
    m_curPipId = 1;
    m_areaWidth = kDefaultAreaWidth;
    m_areaHeight = kDefaultAreaHeight;
    removeCustomButtons();
    showNoWindow();
}

void HDMIChipSettingDlg::removeCustomButtons()
{
    for (QAbstractButton *button : m_buttonGroup->buttons()) {
        const int id = m_buttonGroup->id(button);
        if (builtIn(id) || id == kCustomerId)
            continue;
        m_buttonGroup->removeButton(button);
        delete button;
    }
}

void HDMIChipSettingDlg::loadPipModeButtons()
{
    // Only the four custom modes of the highest ids get a button and are drawn. They are counted
    // among the custom modes alone: a built-in mode the device lacks takes no custom mode's place.
    QList<int> custom;
    for (int pipId : m_mapPipModeEntity.keys()) {
        if (pipId > kLastBuiltInMode)
            custom.append(pipId);
    }
    const QList<int> drawn = custom.mid(std::max(0, int(custom.size()) - kMaxCustomButtons));
    // Copies: drawing may add to the map.
    const QList<PipModeEntity> modes = m_mapPipModeEntity.values();
    for (PipModeEntity mode : modes) {
        if (builtIn(mode.getId())) {
            if (auto *button = qobject_cast<PipModeButton *>(m_buttonGroup->button(mode.getId())))
                button->setPipMode(mode);
            addPipMode(mode);
            continue;
        }
        qDebug() << "m_mapPipModeEntity.size():" << m_mapPipModeEntity.size();
        if (drawn.contains(mode.getId()))
            addPipMode(mode);
    }
}

void HDMIChipSettingDlg::addPipMode(PipModeEntity &mode)
{
    const QString name = QString::fromStdString(mode.getName());
    if (mode.getId() == -1) {
        // Just stored: the device chose its id; take the last mode of that name.
        std::vector<PipModeEntity> stored;
        HDMIChipSettingCtrl::instance()->allPipOptions(m_card, stored);
        for (const PipModeEntity &each : stored) {
            if (each.getName() == mode.getName())
                mode.setId(each.getId());
        }
    }
    const int pipId = mode.getId();
    if ((pipId == -1 || pipId > kLastBuiltInMode) && !m_buttonGroup->button(pipId)
        && m_buttonGroup->buttons().size() < kMaxModeButtons) {
        auto *button = new PipModeButton(name, ui.btnCustomizeScreen->parentWidget());
        button->setCheckable(true);
        button->setAutoExclusive(true);
        m_buttonGroup->addButton(button, pipId);
        button->setPipMode(mode);
        button->setChecked(true);
        ui.verticalLayout_5->insertWidget(ui.verticalLayout_5->count() - 1, button);
    }
    if (!m_mapPipModeEntity.contains(pipId))
        m_mapPipModeEntity.insert(pipId, mode);

    QMap<int, MCSplitWindowItem3rd *> items;
    QMap<int, int> channels;
    const QMap<int, int> screens = screenNumbers(mode.getWindowInfoList());
    for (const WindowInfoEntity &window : mode.getWindowInfoList()) {
        auto *item = new MCSplitWindowItem3rd(channelName(window.getChannelId()), randomColour(), window);
        connect(item, &MCSplitWindowItem::sig_WindowRectChanged, this, &HDMIChipSettingDlg::slot_WindowRectChanged);
        item->setWindowInfo(window);
        placeWindowItem(item, window);
        item->setZValue(window.getZ() + 1);
        item->setScreen(screens.value(window.getId()));
        m_scene->addItem(item);
        if (!items.contains(window.getId())) {
            items.insert(window.getId(), item);
            channels.insert(window.getId(), window.getChannelId());
        }
    }
    if (!m_mapWindowItems.contains(pipId))
        m_mapWindowItems.insert(pipId, items);
    if (!m_mapWindowChannels.contains(pipId))
        m_mapWindowChannels.insert(pipId, channels);
    alignCaptions();
}

// Fitted to each window alone, a short caption would be drawn larger than a long one beside it:
// the windows of a mode share the size that fits them all.
void HDMIChipSettingDlg::alignCaptions()
{
    for (const QMap<int, MCSplitWindowItem3rd *> &items : qAsConst(m_mapWindowItems)) {
        int size = 0;
        for (MCSplitWindowItem3rd *item : items)
            size = size == 0 ? item->fittedCaptionSize() : std::min(size, item->fittedCaptionSize());
        for (MCSplitWindowItem3rd *item : items)
            item->pinCaptionSize(size);
    }
}

// Selection ---------------------------------------------------------------------------------------

void HDMIChipSettingDlg::selectPipMode(int pipId)
{
    if (!m_buttonGroup->button(pipId))
        pipId = 1;
    QAbstractButton *button = m_buttonGroup->button(pipId);
    qDebug() << "Button text: " << button->text();
    button->setCheckable(true);
    button->setAutoExclusive(true);
    if (pipId != kCustomerId)
        button->setChecked(true);
    ui.DeleteBtn->setEnabled(pipId > kLastBuiltInMode);
    ui.CusWindowPosFrame->setEnabled(pipId > kLastBuiltInMode);
    ui.btnDelete->hide();
    m_curPipId = pipId;
    // Only this mode's windows are on show, also when it has none, so that Save and Send never
    // take another mode's windows. The editors act on the window they show: none until found.
    m_curOptWindowItem = nullptr;
    UpdateWindowInfoListUI();
    if (!m_mapPipModeEntity.contains(pipId)) {
        showNoWindow();
        return;
    }
    const PipModeEntity &mode = m_mapPipModeEntity[pipId];
    ui.DeleteBtn->setEnabled(mode.getDeleteEnable());
    m_vecWindowInfo = mode.getWindowInfoList();
    m_mapWindowInfo.clear();
    HDMIChipSettingCtrl::windowsToMap(&m_vecWindowInfo, &m_mapWindowInfo);
    if (m_mapWindowInfo.isEmpty()) {
        showNoWindow();
        return;
    }
    const WindowInfoEntity first = m_mapWindowInfo.first();
    m_curOptWindowItem = m_mapWindowItems.value(pipId).value(first.getId(), nullptr);
    loadWindowChannels();
    ui.comboBoxAudioSource->setCurrentIndex(mode.getAudioId());
    // The item holds the window as edited since the mode was read.
    showWindowInfo(m_curOptWindowItem ? m_curOptWindowItem->windowInfo() : first);
}

void HDMIChipSettingDlg::UpdateWindowInfoListUI()
{
    qDebug() << "UpdateWindowInfoListUI" << m_mapPipModeEntity.size();
    for (auto mode = m_mapWindowItems.cbegin(); mode != m_mapWindowItems.cend(); ++mode) {
        for (MCSplitWindowItem3rd *item : mode.value())
            item->setVisible(mode.key() == m_curPipId);
    }
    ui.SplitScreengraphicsView->setScene(m_scene);
    fitView();
}

void HDMIChipSettingDlg::loadWindowChannels()
{
    m_curWindowChannels = m_mapWindowChannels.value(m_curPipId);
}

void HDMIChipSettingDlg::blockEditorSignals(bool block)
{
    for (QObject *editor : {static_cast<QObject *>(ui.comboBoxScreen), static_cast<QObject *>(ui.doubleSpinBoxCusWindowX),
                            static_cast<QObject *>(ui.doubleSpinBoxCusWindowY),
                            static_cast<QObject *>(ui.doubleSpinBoxCusWindowWidth),
                            static_cast<QObject *>(ui.doubleSpinBoxCusWindowHeight),
                            static_cast<QObject *>(ui.spinBoxCusWindowZ), static_cast<QObject *>(ui.pushButton_editSize),
                            static_cast<QObject *>(ui.pushButton_editChannel),
                            static_cast<QObject *>(ui.pushButton_touchEnable)})
        editor->blockSignals(block);
}

void HDMIChipSettingDlg::showNoWindow()
{
    blockEditorSignals(true);
    for (QAbstractSpinBox *box : {static_cast<QAbstractSpinBox *>(ui.doubleSpinBoxCusWindowX),
                                  static_cast<QAbstractSpinBox *>(ui.doubleSpinBoxCusWindowY),
                                  static_cast<QAbstractSpinBox *>(ui.doubleSpinBoxCusWindowWidth),
                                  static_cast<QAbstractSpinBox *>(ui.doubleSpinBoxCusWindowHeight),
                                  static_cast<QAbstractSpinBox *>(ui.spinBoxCusWindowZ)})
        box->clear();
    ui.comboBoxScreen->setCurrentIndex(-1);
    blockEditorSignals(false);
    const QSignalBlocker quiet(ui.comboBoxAudioSource);
    ui.comboBoxAudioSource->setCurrentIndex(-1);
    ui.frame_2->setEnabled(false);
}

void HDMIChipSettingDlg::showWindowInfo(const WindowInfoEntity &window)
{
    ui.frame_2->setEnabled(true);
    blockEditorSignals(true);
    ui.doubleSpinBoxCusWindowX->setValue(window.getX() * m_areaWidth);
    ui.doubleSpinBoxCusWindowY->setValue(window.getY() * m_areaHeight);
    ui.doubleSpinBoxCusWindowWidth->setValue(window.getWidth() * m_areaWidth);
    ui.doubleSpinBoxCusWindowHeight->setValue(window.getHeight() * m_areaHeight);
    ui.spinBoxCusWindowZ->setValue(window.getZ());
    ui.pushButton_editSize->setChecked(window.getEditSizeEnable());
    ui.pushButton_editChannel->setChecked(window.getEditChannelEnable());
    ui.pushButton_touchEnable->setChecked(window.getTouchEnable());
    blockEditorSignals(false);

    const QList<int> offered = channelListForWindow(window.getId(), m_curWindowChannels);
    qDebug() << "windowChannelList:" << offered;
    const QSignalBlocker quiet(ui.comboBoxScreen);
    ui.comboBoxScreen->clear();
    ui.comboBoxScreen->addItems(channelNames(offered));
    // The box shows the source the window has. One the rule does not allow beside the others (as
    // the device gave it) is shown all the same, with a warning, never as another source.
    const QString own = channelName(window.getChannelId());
    if (!own.isEmpty() && !offered.isEmpty() && !offered.contains(window.getChannelId())) {
        ui.comboBoxScreen->insertItem(0, own);
        Core::ICore::showStatusMessage(
            tr("Screen %1 shows %2, which the sources of the other windows do not allow: choose another source.")
                .arg(screenNumbers(m_vecWindowInfo).value(window.getId()))
                .arg(own),
            kStatusMs);
    }
    ui.comboBoxScreen->setCurrentIndex(ui.comboBoxScreen->findText(own));
}

// The screens of a mode are its windows counted from 1 in the order of their ids, the order the
// editors show them in; the device's window ids run on across all modes and name no screen.
QMap<int, int> HDMIChipSettingDlg::screenNumbers(const std::vector<WindowInfoEntity> &windows)
{
    QMap<int, int> numbers;
    for (const WindowInfoEntity &window : windows)
        numbers.insert(window.getId(), 0);
    int number = 0;
    for (auto it = numbers.begin(); it != numbers.end(); ++it)
        it.value() = ++number;
    return numbers;
}

// Display area ------------------------------------------------------------------------------------

void HDMIChipSettingDlg::takeArea(const Resolution &area)
{
    // A missing answer has no size: fractions are never taken of an empty area.
    if (area.getWidth() <= 0 || area.getHeight() <= 0)
        return;
    m_areaWidth = area.getWidth();
    m_areaHeight = area.getHeight();
    if (area.getFrequency() > 0)
        m_areaFrequency = area.getFrequency();
}

void HDMIChipSettingDlg::showAreaOnScene()
{
    const QRectF areaRect(0, 0, m_areaWidth, m_areaHeight);
    m_scene->setSceneRect(areaRect);
    if (m_areaRectItem) {
        m_areaRectItem->setRect(areaRect);
    } else {
        m_areaRectItem = m_scene->addRect(areaRect, QPen(Qt::red), QBrush(Qt::gray, Qt::SolidPattern));
        m_areaRectItem->setZValue(0);
    }
    ui.SplitScreengraphicsView->setSceneRect(areaRect);
    ui.SplitScreengraphicsView->centerOn(0, 0);
    // Windows are drawn in pixels of the area and read back by dividing by it: after a change of
    // area each is drawn again from its fractions, so the way back divides by the area it shows.
    for (QGraphicsItem *item : m_scene->items()) {
        if (auto *window = dynamic_cast<MCSplitWindowItem3rd *>(item))
            placeWindowItem(window, window->windowInfo());
    }
    alignCaptions();
    if (m_curOptWindowItem)
        showWindowInfo(m_curOptWindowItem->windowInfo());
    fitView();
}

void HDMIChipSettingDlg::placeWindowItem(MCSplitWindowItem3rd *item, const WindowInfoEntity &window) const
{
    // The size first: the item keeps its place inside the scene by its size.
    item->setRect(QRectF(0, 0, window.getWidth() * m_areaWidth, window.getHeight() * m_areaHeight));
    item->setPos(window.getX() * m_areaWidth, window.getY() * m_areaHeight);
}

QSize HDMIChipSettingDlg::largestArea() const
{
    const QVector<HdmiChipTables::ResolutionPreset> presets = HdmiChipTables::resolutionPresets();
    const int last = HdmiChipTables::chipProfile(HdmiChipTables::chipTypeOf(m_card)).lastPreset;
    return presets.value(last, presets.last()).size;
}

void HDMIChipSettingDlg::fitView()
{
    ui.SplitScreengraphicsView->fitInView(m_scene->sceneRect(), Qt::KeepAspectRatio);
}

void HDMIChipSettingDlg::on_pushButtonRefresh_clicked()
{
    takeArea(HDMIChipSettingCtrl::instance()->getArea(m_card));
    ui.spinBoxWidth->setValue(int(m_areaWidth));
    ui.spinBoxHeight->setValue(int(m_areaHeight));
    if (m_scene)
        showAreaOnScene();
}

void HDMIChipSettingDlg::on_pushButtonSend_clicked()
{
    if (!showsCardInUse())
        return;
    const int width = ui.spinBoxWidth->value();
    const int height = ui.spinBoxHeight->value();
    // The card loads no picture larger than its HDMI chip's largest resolution.
    const QSize largest = largestArea();
    if (width < 1 || height < 1 || width > largest.width() || height > largest.height()) {
        Core::ICore::showStatusMessage(
            tr("The display area must be 1 x 1 to %1 x %2 pixels.").arg(largest.width()).arg(largest.height()), kStatusMs);
        return;
    }
    Resolution area;
    area.setWidth(width);
    area.setHeight(height);
    area.setFrequency(m_areaFrequency);
    if (!HDMIChipSettingCtrl::instance()->setArea(m_card, area)) {
        // The windows stay drawn for the area the card keeps.
        Core::ICore::showResultMessage(0, kStatusMs);
        return;
    }
    m_areaWidth = width;
    m_areaHeight = height;
    showAreaOnScene();
}

void HDMIChipSettingDlg::writeImageRatio(int ratio)
{
    if (!showsCardInUse())
        return;
    Core::ICore::showResultMessage(m_card.WriteHDMIImageRatio(DAPI::UI::EImageRatio(ratio), true, kRatioTimeoutMs), kStatusMs);
}

void HDMIChipSettingDlg::on_radioBtnZoomFull_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_Full);
}

void HDMIChipSettingDlg::on_radioButtonZoomOriginal_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_Original);
}

void HDMIChipSettingDlg::on_radioBtnZoom4_3_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_4_3);
}

void HDMIChipSettingDlg::on_radioBtnZoom16_9_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_16_9);
}

void HDMIChipSettingDlg::on_btnSetEDID_clicked()
{
    // The EDID dialog works on the card in use as it opens: only this dialog's own card. One still
    // open for a card this dialog showed before holds that card's values: it goes, and opens again.
    if (m_edidSetting && !m_edidSetting->isHidden() && m_edidSetting->card() != m_card)
        m_edidSetting->close();
    if ((!m_edidSetting || m_edidSetting->isHidden()) && !showsCardInUse())
        return;
    if (!m_edidSetting) {
        m_edidSetting = std::make_unique<MCEDIDSetting>();
        m_edidSetting->setResolutionSource(
            [edid = m_edidSetting.get()] { return HdmiChipTables::edidStartResolution(edid->card()); });
    }
    if (m_edidSetting->isHidden()) {
        WindowPlacement::showOver(m_edidSetting.get(), this);
        m_edidSetting->setBusMode(true);
    } else {
        // Open already, perhaps behind this dialog or minimised: the button shows it.
        Core::ICore::bringToFront(m_edidSetting.get());
    }
}

// Mode buttons that act through the group ---------------------------------------------------------

void HDMIChipSettingDlg::on_btnFullScreen_clicked() {}
void HDMIChipSettingDlg::on_btnDoubleScreen_clicked() {}
void HDMIChipSettingDlg::on_btnTripleScreen_clicked() {}
void HDMIChipSettingDlg::on_btnQuardrupleScreen_clicked() {}
void HDMIChipSettingDlg::on_btnQuintupleScrenn_clicked() {}
void HDMIChipSettingDlg::on_btnDelete_clicked() {}

// Window edits ------------------------------------------------------------------------------------

MCSplitWindowItem3rd *HDMIChipSettingDlg::editedItem() const
{
    if (!m_scene || !m_curOptWindowItem || m_curOptWindowItem->type() != MCSplitWindowItem::Type)
        return nullptr;
    return m_curOptWindowItem;
}

void HDMIChipSettingDlg::storeRecord(const WindowInfoEntity &window)
{
    m_curOptWindowItem->setWindowInfo(window);
    showWindowInfo(window);
}

void HDMIChipSettingDlg::slot_WindowRectChanged(QRectF rt)
{
    if (rt.isEmpty())
        return;
    m_curOptWindowItem = qobject_cast<MCSplitWindowItem3rd *>(sender());
    if (!m_curOptWindowItem)
        return;
    WindowInfoEntity window = m_curOptWindowItem->windowInfo();
    window.setX(float(rt.x() / m_areaWidth));
    window.setY(float(rt.y() / m_areaHeight));
    window.setWidth(float(rt.width() / m_areaWidth));
    window.setHeight(float(rt.height() / m_areaHeight));
    storeRecord(window);
    alignCaptions();
}

void HDMIChipSettingDlg::slot_CustomWindowInfoChanged()
{
    MCSplitWindowItem3rd *item = editedItem();
    if (!item)
        return;
    const double height = ui.doubleSpinBoxCusWindowHeight->value();
    const double width = ui.doubleSpinBoxCusWindowWidth->value();
    const double y = ui.doubleSpinBoxCusWindowY->value();
    const double x = ui.doubleSpinBoxCusWindowX->value();
    item->setPos(x, y);
    item->externalChangeSize(QSizeF(width, height));
    item->setZValue(ui.spinBoxCusWindowZ->value());
    // The window as it ends up inside the area, not as typed.
    const QPointF at = item->scenePos();
    const QSizeF size = item->rect().size();
    WindowInfoEntity window = item->windowInfo();
    window.setX(float(at.x() / m_areaWidth));
    window.setY(float(at.y() / m_areaHeight));
    window.setWidth(float(size.width() / m_areaWidth));
    window.setHeight(float(size.height() / m_areaHeight));
    storeRecord(window);
    alignCaptions();
}

void HDMIChipSettingDlg::on_spinBoxCusWindowZ_valueChanged(int z)
{
    MCSplitWindowItem3rd *item = editedItem();
    if (!item)
        return;
    WindowInfoEntity window = item->windowInfo();
    window.setZ(z);
    item->setWindowInfo(window);
}

void HDMIChipSettingDlg::on_checkBox_editSize_clicked(bool checked)
{
    if (MCSplitWindowItem3rd *item = editedItem()) {
        WindowInfoEntity window = item->windowInfo();
        window.setEditSizeEnable(checked);
        item->setWindowInfo(window);
    }
}

void HDMIChipSettingDlg::on_checkBox_editChannel_clicked(bool checked)
{
    if (MCSplitWindowItem3rd *item = editedItem()) {
        WindowInfoEntity window = item->windowInfo();
        window.setEditChannelEnable(checked);
        item->setWindowInfo(window);
    }
}

void HDMIChipSettingDlg::on_checkBox_touchEnable_clicked(bool checked)
{
    if (MCSplitWindowItem3rd *item = editedItem()) {
        WindowInfoEntity window = item->windowInfo();
        window.setTouchEnable(checked);
        item->setWindowInfo(window);
    }
}

void HDMIChipSettingDlg::on_comboBoxScreen_currentIndexChanged(int)
{
    const QString name = ui.comboBoxScreen->currentText();
    const int id = channelId(name);
    if (!m_scene)
        return;
    if (!m_curOptWindowItem) {
        qDebug() << "m_curOptWindowItem is nullptr";
        return;
    }
    WindowInfoEntity window = m_curOptWindowItem->windowInfo();
    window.setChannelId(id);
    m_curOptWindowItem->setWindowInfo(window);
    m_curOptWindowItem->setSourceName(name);
    // The source counts for the rule at once, in the table of the mode the window belongs to.
    for (auto mode = m_mapWindowItems.cbegin(); mode != m_mapWindowItems.cend(); ++mode) {
        if (mode.value().value(window.getId()) != m_curOptWindowItem)
            continue;
        m_mapWindowChannels[mode.key()][window.getId()] = id;
        if (mode.key() == m_curPipId)
            m_curWindowChannels[window.getId()] = id;
    }
    alignCaptions();
    showWindowInfo(window);
}

void HDMIChipSettingDlg::on_comboBoxAudioSource_currentIndexChanged(int index)
{
    auto mode = m_mapPipModeEntity.find(m_curPipId);
    if (mode != m_mapPipModeEntity.end())
        mode->setAudioId(index);
}

// Store, send, delete -----------------------------------------------------------------------------

std::vector<WindowInfoEntity> HDMIChipSettingDlg::visibleWindows() const
{
    std::vector<WindowInfoEntity> windows;
    for (QGraphicsItem *item : m_scene->items(Qt::DescendingOrder)) {
        if (item->type() != MCSplitWindowItem::Type || !item->isVisible())
            continue;
        if (auto *window = dynamic_cast<MCSplitWindowItem3rd *>(item))
            windows.push_back(window->windowInfo());
    }
    return windows;
}

void HDMIChipSettingDlg::on_SaveBtn_clicked()
{
    if (!showsCardInUse())
        return;
    const int checked = m_buttonGroup->checkedId();
    if (!m_mapPipModeEntity.contains(m_curPipId) || !m_mapPipModeEntity.contains(checked))
        return;
    PipModeEntity &mode = m_mapPipModeEntity[checked];
    mode.setWindowInfoList(visibleWindows());
    qDebug() << "on_SaveBtn_clicked windows:" << mode.getWindowInfoList().size();
    const bool stored = HDMIChipSettingCtrl::instance()->insertPipInfo(m_card, mode) == 1;
    if (!refreshAll() || !stored)
        Core::ICore::showResultMessage(0, kStatusMs);
}

void HDMIChipSettingDlg::on_SendBtn_clicked()
{
    qDebug() << "on_SendBtn_clicked:PIPID" << m_curPipId;
    if (!showsCardInUse())
        return;
    const int checked = m_buttonGroup->checkedId();
    if (!m_mapPipModeEntity.contains(checked))
        return;
    PipModeEntity &mode = m_mapPipModeEntity[checked];
    mode.setWindowInfoList(visibleWindows());
    qDebug() << "on_SendBtn_clicked windows:" << mode.getWindowInfoList().size();
    HDMIChipSettingCtrl *ctrl = HDMIChipSettingCtrl::instance();
    const bool stored = ctrl->insertPipInfo(m_card, mode) == 1;
    ctrl->setCurPip(m_card, checked);
    if (!stored)
        Core::ICore::showResultMessage(0, kStatusMs);
}

void HDMIChipSettingDlg::on_DeleteBtn_clicked()
{
    if (!showsCardInUse())
        return;
    const int pipId = m_buttonGroup->checkedId();
    removePipMode(pipId);
    const bool deleted = HDMIChipSettingCtrl::instance()->deletePip(m_card, pipId);
    if (!refreshAll() || !deleted)
        Core::ICore::showResultMessage(0, kStatusMs);
}

void HDMIChipSettingDlg::removePipMode(int pipId)
{
    if (!m_mapPipModeEntity.contains(pipId) || !m_mapWindowChannels.contains(pipId) || !m_mapWindowItems.contains(pipId))
        return;
    m_mapPipModeEntity.remove(pipId);
    m_mapWindowChannels.remove(pipId);
    for (MCSplitWindowItem3rd *item : m_mapWindowItems.take(pipId)) {
        if (item == m_curOptWindowItem)
            m_curOptWindowItem = nullptr;
        delete item;
    }
    // The fixed buttons stay whatever the device says of its modes.
    if (!builtIn(pipId) && pipId != kCustomerId) {
        if (QAbstractButton *button = m_buttonGroup->button(pipId)) {
            m_buttonGroup->removeButton(button);
            delete button;
        }
    }
    selectPipMode(m_mapPipModeEntity.isEmpty() ? 1 : m_mapPipModeEntity.lastKey());
}

void HDMIChipSettingDlg::slot_PipModeButtonGroupClicked(int index)
{
    if (!showsCardInUse()) {
        checkSelectedButton();
        return;
    }
    if (index == kCustomerId) {
        addCustomPipMode();
        // "Customer" is no mode: the selected mode's button shows again.
        checkSelectedButton();
        return;
    }
    qDebug() << "Button text: " << index << m_buttonGroup->checkedId();
    selectPipMode(index);
    HDMIChipSettingCtrl::instance()->setCurPip(m_card, m_curPipId);
}

void HDMIChipSettingDlg::checkSelectedButton()
{
    if (QAbstractButton *button = m_buttonGroup->button(m_curPipId))
        button->setChecked(true);
}

void HDMIChipSettingDlg::addCustomPipMode()
{
    if (m_buttonGroup->buttons().size() >= kMaxModeButtons) {
        QMessageBox::warning(this, tr("OK"), tr("Please delete previous PIP mode!"), QMessageBox::Ok);
        return;
    }
    const CardHandle card = m_card;
    CustomScreenInfo info(this);
    if (info.exec() == QDialog::Accepted) {
        // Another card may have come into use while the name was asked for, and in user mode the
        // dialog is read again for it: the mode is made only on the card the user started from.
        if (m_card != card) {
            Core::ICore::showStatusMessage(HdmiChipTables::otherCardInUseText(), kStatusMs);
            return;
        }
        if (!showsCardInUse())
            return;
        const int newPipId = m_mapPipModeEntity.isEmpty() ? 1 : m_mapPipModeEntity.lastKey() + 1;
        createPipMode(newPipId, info.pipName(), info.screenNumber());
    } else {
        QMessageBox::information(this, tr("Cancel"), tr("Save canceled"), QMessageBox::Ok);
    }
    qDebug() << "on_MenuCustom_clicked addCustom";
}

void HDMIChipSettingDlg::createPipMode(int newPipId, const QString &name, int templateId)
{
    const int sourceId = m_mapPipModeEntity.contains(templateId) ? templateId : kLastBuiltInMode;
    if (!m_mapPipModeEntity.contains(sourceId)) {
        QMessageBox::warning(this, tr("Tip"), tr("No PIP mode to copy, please refresh."), QMessageBox::Ok);
        return;
    }
    const PipModeEntity &source = m_mapPipModeEntity[sourceId];
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    PipModeEntity mode;
    mode.setId(-1);
    mode.setName(name.toStdString());
    mode.setAlias(name.toStdString());
    std::vector<WindowInfoEntity> windows = source.getWindowInfoList();
    for (WindowInfoEntity &window : windows)
        window.setId(-1);
    mode.setWindowInfoList(windows);
    mode.setDeleteEnable(true);
    mode.setCreateTime(now);
    mode.setUpdateTime(now);
    mode.setAudioId(source.getAudioId());

    HDMIChipSettingCtrl *ctrl = HDMIChipSettingCtrl::instance();
    // A mode the device did not store makes no mode current, not even one of the same name, and
    // gets no button.
    if (ctrl->insertPipInfo(m_card, mode) != 1) {
        Core::ICore::showResultMessage(0, kStatusMs);
        return;
    }
    addPipMode(mode);
    selectPipMode(newPipId);
    // Stored, but not found in the device's list again: no mode is made current for it.
    if (mode.getId() != -1)
        ctrl->setCurPip(m_card, mode.getId());
    if (!refreshAll())
        Core::ICore::showResultMessage(0, kStatusMs);
}

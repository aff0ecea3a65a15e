// The HDMI chip dialog's split screen: the layout buttons, the zoom, the windows of a layout on the
// preview with their sources, and the audio source.
#include "MCHDMIChipAdvSetting.h"

#include "HDMISettingDataDriver.h"
#include "MCHDMIChipAdvSettingShared.h"

#include "shell/ICore.h"

#include <ConnectionControl/DiagramTheme.h>
#include <ConnectionControl/MCSplitWindowItem.h>
#include <DAPI.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimer>

#include <utility>

namespace {

using namespace HdmiChipTables;
using namespace HdmiChipDialog;

constexpr int kWindowZ = 10;
constexpr int kSceneFitMs = 10;
// A display area the card did not give: what updateSceneRect shows.
const QSize kFallbackSceneSize(3840, 2560);

// Gives the number of screen rows a layout code uses. A code not listed gives 0, with which
// applyModeControls hides the four rows and leaves the audio list empty.
int windowsOfCode(int code)
{
    switch (code) {
    case FullScreen:
        return 1;
    case DualScreen:
        return 2;
    case TripleScreen:
        return 3;
    case QuadScreen:
    case UserMode:
        return 4;
    default:
        return 0;
    }
}

} // namespace

void MCHDMIChipAdvSetting::on_btnFullScreen_clicked()
{
    layoutButtonClicked(FullScreen);
}

void MCHDMIChipAdvSetting::on_btnDoubleScreen_clicked()
{
    layoutButtonClicked(DualScreen);
}

void MCHDMIChipAdvSetting::on_btnTripleScreen_clicked()
{
    layoutButtonClicked(TripleScreen);
}

void MCHDMIChipAdvSetting::on_btnQuardrupleScreen_clicked()
{
    layoutButtonClicked(QuadScreen);
}

// Common path of the four fixed layout buttons: end the user mode on the card, write the new mode,
// then bring the controls and the preview in line with it.
void MCHDMIChipAdvSetting::layoutButtonClicked(int code)
{
    if (!showsCardInUse())
        return;
    form.btnCustomizeScreen->setText(tr("Customize"));
    m_card.SetHDMIUserMode(0, true, kTimeoutMs);
    const int result = m_card.WriteHDMIMultiScreenMode(DAPI::UI::EMultiScreenMode(code), true, kTimeoutMs);
    applyModeControls(code);
    m_InUseModeId = 0;
    m_SelectedModeId = -1;
    m_FromModeMenu = false;
    refreshUserModeMenu();
    // Building the layout also writes each window's source, and every such write shows its own
    // status message. The result of the mode write is therefore shown last, where it stays
    // readable.
    buildLayout(code, m_InUseModeId, false);
    Core::ICore::showResultMessage(result, kStatusMs);
}

void MCHDMIChipAdvSetting::on_radioBtnZoomFull_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_Full);
}

void MCHDMIChipAdvSetting::on_radioButtonZoomOriginal_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_Original);
}

void MCHDMIChipAdvSetting::on_radioBtnZoom4_3_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_4_3);
}

void MCHDMIChipAdvSetting::on_radioBtnZoom16_9_clicked()
{
    writeImageRatio(DAPI::UI::EImageRatio_16_9);
}

void MCHDMIChipAdvSetting::writeImageRatio(int ratio)
{
    if (!m_SplitSupported || !showsCardInUse())
        return;
    Core::ICore::showResultMessage(m_card.WriteHDMIImageRatio(DAPI::UI::EImageRatio(ratio), true, kTimeoutMs), kStatusMs);
}

QString MCHDMIChipAdvSetting::screenName(int window) const
{
    return tr("Screen %1").arg(window);
}

// The inverse of screenName, but counted from 0: "Screen 3" gives 2. "Screen 1" and a name that
// matches nothing, the empty one included, both give 0, so a caller that must tell them apart
// checks first, as rebuildAudioList does. The comparison is with translated text.
int MCHDMIChipAdvSetting::screenIndexFromName(const QString &name) const
{
    for (int window = 2; window <= kWindowCount; ++window) {
        if (name == screenName(window))
            return window - 1;
    }
    return 0;
}

int MCHDMIChipAdvSetting::sourceIdFromName(const QString &name) const
{
    return HdmiChipTables::sourceIdFromName(name);
}

QString MCHDMIChipAdvSetting::sourceNameFromId(int id) const
{
    return HdmiChipTables::sourceNameFromId(id, class8Card(m_card));
}

// Sets the controls around the preview for a layout code without touching the windows on it;
// buildLayout does that. The audio source is read from the card on the way, so the call can wait
// up to kTimeoutMs.
void MCHDMIChipAdvSetting::applyModeControls(int code)
{
    if (!m_SplitSupported)
        return;
    QWidget *const userModeControls[] = {form.btnDelUserMode, form.btnModifyName, form.lineEditModifyName,
                                         form.btnSaveUserMode, form.frame_2};
    for (QCheckBox *box : form.cbStatus_Screen)
        box->hide();
    for (QWidget *control : userModeControls)
        control->hide();
    for (QSpinBox *box : {form.spinBoxCusWindowX, form.spinBoxCusWindowY, form.spinBoxCusWindowWidth, form.spinBoxCusWindowHeight}) {
        // Blocked so that the reset to 0 is not taken for an edit of the current window's place
        // and size.
        const QSignalBlocker quiet(box);
        box->setValue(0);
    }
    QRadioButton *const zooms[] = {form.radioBtnZoom4_3, form.radioBtnZoom16_9, form.radioBtnZoomFull, form.radioButtonZoomOriginal};
    // The zoom can be chosen in the full screen layout only.
    for (QRadioButton *zoom : zooms)
        zoom->setEnabled(code == FullScreen);

    const int rows = windowsOfCode(code);
    // With DualScreen rows is 2: the rows at 0 and 1 show, those at 2 and 3 hide.
    for (int i = 0; i < kWindowCount; ++i) {
        form.labelScreen[size_t(i)]->setVisible(i < rows);
        form.comboBoxScreen[size_t(i)]->setVisible(i < rows);
    }
    QPushButton *const buttons[] = {form.btnFullScreen, form.btnDoubleScreen, form.btnTripleScreen, form.btnQuardrupleScreen,
                                    form.btnCustomizeScreen};
    // Paired by position with the buttons above: a change to the order or the length of one array
    // needs the same in the other and in the loop's bound.
    const int codes[] = {FullScreen, DualScreen, TripleScreen, QuadScreen, UserMode};
    for (int i = 0; i < 5; ++i)
        setCheckedSilently(buttons[i], codes[i] == code);

    QVector<int> audio;
    if (code == UserMode) {
        for (QCheckBox *box : form.cbStatus_Screen)
            box->show();
        for (QWidget *control : userModeControls)
            control->show();
        // The position boxes stay disabled until a window reports its rectangle;
        // slot_WindowRectChanged enables them and clears the tip.
        form.frame_2->setEnabled(false);
        form.frame_2->setToolTip(tr("Please select the screen window first."));
        audio = checkedWindows();
    } else {
        for (int window = 1; window <= rows; ++window)
            audio.append(window);
    }
    // The read goes first, as the list is then filled with the source the card object holds.
    readAnswered(m_card.ReadHDIMIAudioSrc(kOutput, true, kTimeoutMs));
    fillAudioList(audio, m_card.GetHDIMIAudioSrc());
}

// Window numbers from 1, in ascending order, as fillAudioList and screenName take them.
QVector<int> MCHDMIChipAdvSetting::checkedWindows() const
{
    QVector<int> windows;
    for (int window = 1; window <= kWindowCount; ++window) {
        if (form.cbStatus_Screen[size_t(window - 1)]->isChecked())
            windows.append(window);
    }
    return windows;
}

// The windows count from 1, but playing counts from 0 like the card's audio source: 2 selects
// "Screen 3". The whole refill is blocked, so showing the card's choice does not send it back
// through slot_audioSourceChanged.
void MCHDMIChipAdvSetting::fillAudioList(const QVector<int> &windows, int playing)
{
    QComboBox *audioCombo = form.comboBoxAudioSource;
    const QSignalBlocker quiet(audioCombo);
    audioCombo->clear();
    for (int window : windows)
        audioCombo->addItem(screenName(window));
    selectAudioWindow(playing);
}

// By window: in a custom layout the list holds only the windows shown, so a position in it is no
// window number.
bool MCHDMIChipAdvSetting::selectAudioWindow(int index)
{
    QComboBox *audioCombo = form.comboBoxAudioSource;
    for (int i = 0; i < audioCombo->count(); ++i) {
        // With windows 2 and 4 shown, index 3 finds "Screen 4" at position 1. An index whose
        // window is not listed leaves the selection alone and returns false.
        if (screenIndexFromName(audioCombo->itemText(i)) == index) {
            const QSignalBlocker quiet(audioCombo);
            audioCombo->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

// The windows shown changed: their audio choices follow, keeping the one chosen while its window
// is still shown.
void MCHDMIChipAdvSetting::rebuildAudioList()
{
    // Taken before fillAudioList clears the list. An empty text becomes -1, which matches no
    // window; screenIndexFromName would turn it into 0 and so into Screen 1.
    const QString chosen = form.comboBoxAudioSource->currentText();
    fillAudioList(checkedWindows(), chosen.isEmpty() ? -1 : screenIndexFromName(chosen));
}

// An area with a side of 0 or less cannot serve as a scene, so the fallback stands in for it.
QSize MCHDMIChipAdvSetting::displayAreaOr(const QSize &fallback) const
{
    const QSize area = m_card.GetHDIMIDisplayArea();
    return area.isNull() || area.isEmpty() ? fallback : area;
}

// Scene, view and background share one rectangle in pixels of the display area, so item positions
// on the preview are positions on the output.
void MCHDMIChipAdvSetting::setSceneArea(const QRectF &rect)
{
    m_Scene->setSceneRect(rect);
    form.SplitScreengraphicsView->setSceneRect(rect);
    m_BackgroundItem->setRect(rect);
}

void MCHDMIChipAdvSetting::fitSceneLater(int milliseconds)
{
    // The scene rectangle and the size of the view are read when the timer fires, not now, so
    // several calls in a row end at the latest area. With this as context, the call is dropped if
    // the dialog is gone by then.
    QTimer::singleShot(milliseconds, this, [this] {
        form.SplitScreengraphicsView->fitInView(m_Scene->sceneRect(), Qt::KeepAspectRatio);
    });
}

// Draws the preview for a layout code. ToggleWindow adds or removes single windows and keeps the
// rest, as well as m_LayoutCode; the other codes start from an empty scene. modeId and
// fromCheckBox matter for UserMode only. Except for that mode, which buildUserModeLayout handles,
// the windows put on the preview also have their sources written to the card.
void MCHDMIChipAdvSetting::buildLayout(int code, qint16 modeId, bool fromCheckBox)
{
    if (!m_SplitSupported)
        return;
    const QSize area = displayAreaOr(m_ResolutionPresets.at(m_PresetLimit).size);
    // Must precede toggleWindows, which takes the area from the scene.
    setSceneArea(QRectF(QPointF(0, 0), area));
    if (code == ToggleWindow) {
        toggleWindows();
    } else {
        clearWindows();
        // Remembered for slot_screenCheckBoxStatusChanged, which decides by it whether a check box
        // toggles one window or rebuilds a user mode.
        m_LayoutCode = code;
        if (code == UserMode) {
            buildUserModeLayout(modeId, fromCheckBox, area);
            fitSceneLater(kSceneFitMs);
            return;
        }
        if (code == NewCustom) {
            // A new custom layout starts with its four windows shown. Checked silently, as each
            // signal would otherwise start another build through slot_screenCheckBoxStatusChanged.
            for (QCheckBox *box : form.cbStatus_Screen)
                setCheckedSilently(box, true);
            fillAudioList(checkedWindows(), 0);
        }
        const QVector<LayoutWindow> windows = layoutWindows(code, area);
        for (const LayoutWindow &window : windows)
            addWindowItem(window.window, form.comboBoxScreen[size_t(window.window - 1)]->currentText(), window.rect,
                          window.movable);
        // A second pass, so that the preview is complete before the first write, which can wait
        // for the card. Window numbers count from 1, the combo boxes from 0.
        for (const LayoutWindow &window : windows)
            windowSourceChanged(window.window, form.comboBoxScreen[size_t(window.window - 1)]->currentText());
    }
    fitSceneLater(kSceneFitMs);
}

// Adds or removes single windows of a new custom layout as their check boxes say.
void MCHDMIChipAdvSetting::toggleWindows()
{
    const QSize area = m_Scene->sceneRect().size().toSize();
    for (int window = 1; window <= kWindowCount; ++window) {
        const bool checked = form.cbStatus_Screen[size_t(window - 1)]->isChecked();
        // A window already on the preview is skipped and so keeps the place and size the user gave
        // it; only a newly added one has its source written.
        if (checked && !hasWindow(window)) {
            const QString source = form.comboBoxScreen[size_t(window - 1)]->currentText();
            addWindowItem(window, source, quarter(window, area), true);
            windowSourceChanged(window, source);
        } else if (!checked) {
            for (int i = 0; i < m_WindowItems.size(); ++i) {
                if (m_WindowItems.at(i)->channel() != window)
                    continue;
                // Out of the list first, then out of the scene: removeItem hands ownership back,
                // so the item is deleted here. The break is needed because the list has just
                // become shorter under the loop.
                MCSplitWindowItem *item = m_WindowItems.takeAt(i);
                m_Scene->removeItem(item);
                delete item;
                break;
            }
        }
    }
}

// Deletes the items as well, since removeItem passes their ownership to the caller. Pointers taken
// from m_WindowItems earlier are not valid afterwards.
void MCHDMIChipAdvSetting::clearWindows()
{
    for (MCSplitWindowItem *item : qAsConst(m_WindowItems)) {
        m_Scene->removeItem(item);
        delete item;
    }
    m_WindowItems.clear();
}

bool MCHDMIChipAdvSetting::hasWindow(int window) const
{
    for (const MCSplitWindowItem *item : m_WindowItems) {
        if (item->channel() == window)
            return true;
    }
    return false;
}

// Creates a window item and enters it in both the scene, which owns it from then on, and
// m_WindowItems, by which the other methods find it through its channel. The colour follows the
// number of items already listed, so it is chosen before the append.
MCSplitWindowItem *MCHDMIChipAdvSetting::addWindowItem(int window, const QString &sourceName, const QRect &rect, bool movable)
{
    auto *item = new MCSplitWindowItem(sourceName, diagramTheme().portColor(m_WindowItems.size()));
    item->m_hdmiSettingManger = m_HdmiDataDriver.get();
    connect(item, &MCSplitWindowItem::sig_WindowRectChanged, this, &MCHDMIChipAdvSetting::slot_WindowRectChanged);
    // The place goes into the position and the rectangle starts at 0,0: a window at 1920,0 of 1920
    // x 1080 gets position 1920,0 and rectangle 0,0 1920 x 1080. An offset in both would count
    // twice.
    item->setPos(rect.topLeft());
    item->setRect(QRectF(0, 0, rect.width(), rect.height()));
    item->setZValue(kWindowZ);
    item->setChannel(ushort(window));
    if (!movable)
        item->setFlag(QGraphicsItem::ItemIsSelectable, false);
    m_Scene->addItem(item);
    m_WindowItems.append(item);
    return item;
}

void MCHDMIChipAdvSetting::slot_screenCheckBoxStatusChanged()
{
    if (!m_SplitSupported)
        return;
    // A new custom layout has no stored mode to rebuild from, so its windows are toggled in place.
    // In other cases the selected user mode is built again, with the flag telling that a check box
    // asked for it.
    buildLayout(m_LayoutCode == NewCustom ? ToggleWindow : UserMode, m_SelectedModeId, true);
    rebuildAudioList();
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen1TextChanged(const QString &strSource)
{
    windowSourceChanged(1, strSource);
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen2TextChanged(const QString &strSource)
{
    windowSourceChanged(2, strSource);
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen3TextChanged(const QString &strSource)
{
    windowSourceChanged(3, strSource);
}

void MCHDMIChipAdvSetting::slot_comboBoxScreen4TextChanged(const QString &strSource)
{
    windowSourceChanged(4, strSource);
}

// Sends one window's source to the card and renames its item on the preview. Reached from the
// combo boxes and from the layout code alike; window must be 1 to 4, as it indexes
// m_SkipSourceWrite. While that entry is set, neither the write, the renaming nor the signal for
// window 1 takes place.
void MCHDMIChipAdvSetting::windowSourceChanged(int window, const QString &source)
{
    if (m_SkipSourceWrite[size_t(window - 1)] || !showsCardInUse())
        return;
    const int result = m_card.WriteHDMIMultiScreenInputSource(DAPI::UI::EInputSource(sourceIdFromName(source)),
                                                              quint8(window), true, kTimeoutMs);
    setWindowSourceName(window, source);
    Core::ICore::showResultMessage(result, kStatusMs);
    if (window == 1)
        emit sig_comboBoxScreen1TextChanged();
}

void MCHDMIChipAdvSetting::setWindowSourceName(int window, const QString &name)
{
    for (MCSplitWindowItem *item : qAsConst(m_WindowItems)) {
        if (item->channel() == window)
            item->setSourceName(name);
    }
}

// Refills the four source lists and selects in each the source given by its byte in sourceIds, one
// byte per window. With any other number of bytes the lists stay empty. Signals are not blocked
// here, so it is m_SkipSourceWrite that can keep the selection from being written back.
void MCHDMIChipAdvSetting::fillWindowSources(const QByteArray &sourceIds)
{
    if (!m_SplitSupported)
        return;
    for (QComboBox *combo : form.comboBoxScreen)
        combo->clear();
    const bool class8 = class8Card(m_card);
    QStringList names;
    // The renaming has to agree with sourceNameFromId, which is given the same card class: the
    // selection below looks for the exact text.
    for (const DAPI::UI::tagHdmiSourceInfo &entry : m_card.SourceList())
        names.append(class8 && entry.name == QLatin1String("PC") ? QStringLiteral("HDMI4") : entry.name);
    if (sourceIds.size() != kWindowCount)
        return;
    for (size_t i = 0; i < kWindowCount; ++i) {
        QComboBox *combo = form.comboBoxScreen[i];
        combo->addItems(names);
        // The cast keeps ids above 127 positive where char is signed: byte 0x80 is 128, not -128.
        // A name not in the list gives -1, which leaves nothing selected.
        combo->setCurrentIndex(combo->findText(sourceNameFromId(quint8(sourceIds.at(int(i)))), Qt::MatchExactly | Qt::MatchCaseSensitive));
    }
}

// Shows a source on window 1 without writing it to the card. An id that no entry has changes
// nothing.
void MCHDMIChipAdvSetting::selectInputSource(int sourceId)
{
    QComboBox *combo = form.comboBoxScreen[0];
    for (int i = 0; i < combo->count(); ++i) {
        if (sourceIdFromName(combo->itemText(i)) != sourceId)
            continue;
        {
            const QSignalBlocker quiet(combo);
            combo->setCurrentIndex(i);
        }
        // The blocked signal does not reach windowSourceChanged, so the item on the preview is
        // renamed here.
        setWindowSourceName(1, combo->itemText(i));
        return;
    }
}

void MCHDMIChipAdvSetting::slot_audioSourceChanged()
{
    if (!showsCardInUse())
        return;
    const QString text = form.comboBoxAudioSource->currentText();
    // Taken from the text, not the position: in a custom layout "Screen 4" may be second in the
    // list and still has to send 3.
    const int index = screenIndexFromName(text);
    const int result = m_card.WriteHDIMIAudioSrc(quint8(index), kOutput, true, kTimeoutMs);
    qDebug() << "MCHDMIChipAdvSetting::slot_audioSourceChanged" << text << index << result;
    Core::ICore::showResultMessage(result, kStatusMs);
}

void MCHDMIChipAdvSetting::slot_WindowRectChanged(QRectF rt)
{
    if (rt.isEmpty())
        return;
    // The sender is the window the user works on, and slot_CustomWindowInfoChanged applies its
    // edits to it. This works only when called through the signal; in a direct call sender() gives
    // no window.
    m_CurrentWindow = qobject_cast<MCSplitWindowItem *>(sender());
    form.frame_2->setEnabled(true);
    form.frame_2->setToolTip(QString());
    const std::pair<QSpinBox *, qreal> values[] = {{form.spinBoxCusWindowX, rt.x()},
                                                   {form.spinBoxCusWindowY, rt.y()},
                                                   {form.spinBoxCusWindowWidth, rt.width()},
                                                   {form.spinBoxCusWindowHeight, rt.height()}};
    for (const auto &value : values) {
        // Blocked because the boxes are filled one after another: an edit signal in between would
        // push a mix of new and old values back to the window.
        const QSignalBlocker quiet(value.first);
        value.first->setValue(qRound(value.second));
    }
}

// The opposite way to slot_WindowRectChanged: the four boxes give the current window its place and
// size. Until a window has reported itself there is none to change.
void MCHDMIChipAdvSetting::slot_CustomWindowInfoChanged()
{
    if (!m_Scene || !m_CurrentWindow)
        return;
    m_CurrentWindow->setPos(form.spinBoxCusWindowX->value(), form.spinBoxCusWindowY->value());
    m_CurrentWindow->externalChangeSize(QSizeF(form.spinBoxCusWindowWidth->value(), form.spinBoxCusWindowHeight->value()));
}

// Fits the scene to the display area the card object holds now. The window items are neither moved
// nor scaled; that takes a buildLayout.
void MCHDMIChipAdvSetting::updateSceneRect()
{
    if (!m_SplitSupported)
        return;
    setSceneArea(QRectF(QPointF(0, 0), displayAreaOr(kFallbackSceneSize)));
    fitSceneLater(kSceneFitMs);
}

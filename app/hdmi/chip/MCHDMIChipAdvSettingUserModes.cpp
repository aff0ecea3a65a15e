// The HDMI chip dialog's user modes: the menu of the modes stored on the card, building one on the
// preview, and saving, deleting and renaming them; the custom layout written to the card.
#include "MCHDMIChipAdvSetting.h"

#include "MCHDMIChipAdvSettingShared.h"
#include "UserModeRecord.h"

#include "shell/ICore.h"

#include <ConnectionControl/MCSplitWindowItem.h>
#include <DAPI.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGraphicsScene>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCodec>

#include <algorithm>

namespace {

using namespace HdmiChipTables;
using namespace HdmiChipDialog;

constexpr int kMaxUserModes = 4;
// Names of stored user modes travel in the card's encoding.
constexpr const char *kUserModeCodec = "GBK";
const char *const kInUseIcon = ":/Normal/Resources/Normal/Lumora.ico";

} // namespace

QString MCHDMIChipAdvSetting::userModeName(quint16 modeId) const
{
    const QByteArray name = m_card.GetUserModeUserName(modeId);
    if (name.isEmpty())
        return QString();
    return QTextCodec::codecForName(kUserModeCodec)->toUnicode(name);
}

void MCHDMIChipAdvSetting::markInUse(QAction *action) const
{
    action->setToolTip(tr("In use"));
    action->setIcon(QIcon(QLatin1String(kInUseIcon)));
}

void MCHDMIChipAdvSetting::refreshUserModeMenu()
{
    listUserModes();
    if (m_SelectedModeId > 0)
        buildLayout(UserMode, m_SelectedModeId, false);
}

void MCHDMIChipAdvSetting::listUserModes()
{
    disconnect(m_UserModeMenu, &QMenu::triggered, this, &MCHDMIChipAdvSetting::on_MenuCustom_clicked);
    m_MapUserModeData.clear();
    m_UserModeIds.clear();
    m_UserModeMenu->clear();

    // Without the card's list the menu lists no mode, and none stays selected: the library keeps
    // the list last read, maybe another card's. The list is shown only for split screens.
    const bool listed = m_card.ReadHDMIAllUserModeList(true, kTimeoutMs) == DAPI::ER_Success;
    if (!listed && m_SplitSupported)
        m_cardRead = false;
    if (!listed)
        m_SelectedModeId = -1;
    const int count = listed ? m_card.GetAllUserModeListCount() : 0;
    if (count > 0)
        m_InUseModeId = qint16(m_card.GetUserModeInuseID());
    for (int index = 0; index < count; ++index) {
        const qint16 id = qint16(m_card.GetUserModeID(index));
        const QString name = userModeName(quint16(id));
        auto *action = new QAction(name, m_UserModeMenu);
        if (id == m_InUseModeId && id != 0) {
            form.btnCustomizeScreen->setText(name);
            form.lineEditModifyName->setText(name);
            form.lineEditModifyName->show();
            markInUse(action);
        }
        action->setChecked(false);
        m_UserModeMenu->addAction(action);
        if (name == form.btnCustomizeScreen->text())
            m_SelectedModeId = id;
        m_MapUserModeData.insert(name, id);
        m_UserModeIds.append(id);
    }
    const bool blocked = form.btnCustomizeScreen->signalsBlocked();
    if (count < kMaxUserModes) {
        QAction *add = m_UserModeMenu->addAction(tr("addCustom"));
        add->setChecked(false);
        add->blockSignals(blocked);
    }
    m_UserModeMenu->blockSignals(blocked);
    connect(m_UserModeMenu, &QMenu::triggered, this, &MCHDMIChipAdvSetting::on_MenuCustom_clicked, Qt::UniqueConnection);
}

void MCHDMIChipAdvSetting::on_MenuCustom_clicked(QAction *action)
{
    if (!showsCardInUse())
        return;
    m_SelectedModeId = -1;
    const QString name = action->text();
    form.lineEditModifyName->setText(name);
    form.lineEditModifyName->show();
    form.btnCustomizeScreen->setText(name);
    m_FromModeMenu = true;
    applyModeControls(UserMode);

    qDebug() << "MCHDMIChipAdvSetting::on_MenuCustom_clicked:m_MapUserModeData" << m_MapUserModeData.size();
    bool stored = false;
    // A copy: applying a mode does not refresh the menu, but nothing here may change what is walked.
    const QMap<QString, qint16> modes = m_MapUserModeData;
    for (auto it = modes.cbegin(); it != modes.cend(); ++it) {
        qDebug() << "MCHDMIChipAdvSetting::on_MenuCustom_clicked:it" << it.key() << it.value();
        if (it.key() != name)
            continue;
        stored = true;
        m_SelectedModeId = it.value();
        if (m_SelectedModeId == m_InUseModeId)
            markInUse(action);
        buildLayout(UserMode, m_SelectedModeId, false);
        if (m_SelectedModeId != -1 && m_SelectedModeId != m_InUseModeId)
            applyCustomLayout();
    }
    if (!stored) {
        // "addCustom", or a mode renamed since the menu was read: a new layout.
        m_SelectedModeId = -1;
        buildLayout(NewCustom, 0, false);
    }
}

void MCHDMIChipAdvSetting::on_btnCustomizeScreen_clicked()
{
    if (!showsCardInUse())
        return;
    m_FromModeMenu = false;
    applyModeControls(UserMode);
    buildLayout(NewCustom, 0, false);
}

void MCHDMIChipAdvSetting::buildUserModeLayout(qint16 modeId, bool fromCheckBox, const QSize &area)
{
    if (m_FromModeMenu && modeId > 0) {
        buildStoredUserMode(modeId, fromCheckBox, area);
        return;
    }
    // The card's own windows, as far as their boxes are checked.
    QRect placed[kWindowCount];
    for (int window = 1; window <= kWindowCount; ++window) {
        readAnswered(m_card.ReadAllHDMIAdvanceData_PIP(kOutput, quint8(window), true, kTimeoutMs));
        placed[window - 1] = QRect(m_card.GetHDIMIWindowPos(), m_card.GetHDIMIWindowSize());
    }
    for (int window = 1; window <= kWindowCount; ++window) {
        if (form.cbStatus_Screen[size_t(window - 1)]->isChecked())
            addUserModeWindow(window, placed[window - 1]);
    }
}

void MCHDMIChipAdvSetting::buildStoredUserMode(qint16 modeId, bool fromCheckBox, const QSize &area)
{
    const quint16 id = quint16(modeId);
    QVector<QRect> rects;
    QVector<int> sources;
    QVector<int> numbers;
    const int count = m_card.GetUserModemScreenCount(id);
    for (int i = 0; i < count; ++i) {
        const QList<quint16> info = m_card.GetUserModemScreenInfo(id, i);
        if (info.size() >= 4)
            rects.append(QRect(info.at(0), info.at(1), info.at(2), info.at(3)));
        if (info.size() >= 5)
            sources.append(info.at(4));
        if (info.size() >= 6)
            numbers.append(info.at(5));
    }
    // Entry j takes the j-th value of each list, as far as all three reach.
    const int entries = std::min({rects.size(), sources.size(), numbers.size()});
    numbers = UserModeRecord::fillWindowNumbers(numbers, entries);

    QVector<int> shown;
    if (fromCheckBox) {
        for (int j = 0; j < entries; ++j) {
            const int window = numbers.at(j);
            if (window < 1 || window > kWindowCount || !form.cbStatus_Screen[size_t(window - 1)]->isChecked())
                continue;
            addUserModeWindow(window, rects.at(j));
            shown.append(window);
        }
        for (int window = 1; window <= kWindowCount; ++window) {
            if (form.cbStatus_Screen[size_t(window - 1)]->isChecked() && !shown.contains(window))
                addUserModeWindow(window, quarter(window, area));
        }
        return;
    }

    for (QCheckBox *box : form.cbStatus_Screen)
        setCheckedSilently(box, false);
    for (int j = 0; j < entries; ++j) {
        const int window = numbers.at(j);
        if (window < 1 || window > kWindowCount)
            continue;
        setCheckedSilently(form.cbStatus_Screen[size_t(window - 1)], true);
        // With its signals on, so that a changed selection also runs its source handler.
        QComboBox *combo = form.comboBoxScreen[size_t(window - 1)];
        const int index = combo->findText(sourceNameFromId(sources.at(j)), Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (index >= 0)
            combo->setCurrentIndex(index);
        addUserModeWindow(window, rects.at(j));
        shown.append(window);
    }

    QVector<int> audio;
    for (int window = 1; window <= kWindowCount; ++window) {
        if (shown.contains(window))
            audio.append(window);
    }
    fillAudioList(audio, m_card.GetUserModevolume(id));
}

// A movable window of a user mode with its combo's source, whose source handler then runs.
MCSplitWindowItem *MCHDMIChipAdvSetting::addUserModeWindow(int window, const QRect &rect)
{
    const QString source = form.comboBoxScreen[size_t(window - 1)]->currentText();
    MCSplitWindowItem *item = addWindowItem(window, source, rect, true);
    windowSourceChanged(window, source);
    return item;
}

QVector<MCSplitWindowItem *> MCHDMIChipAdvSetting::windowsTopmostFirst() const
{
    QVector<MCSplitWindowItem *> windows;
    for (QGraphicsItem *item : m_Scene->items(Qt::DescendingOrder)) {
        if (item->type() == MCSplitWindowItem::Type)
            windows.append(static_cast<MCSplitWindowItem *>(item));
    }
    return windows;
}

QRect MCHDMIChipAdvSetting::evenRect(const MCSplitWindowItem *item) const
{
    return UserModeRecord::evenRounded(QRectF(item->pos(), item->rect().size()), m_Scene->sceneRect().size());
}

void MCHDMIChipAdvSetting::placeEvenly(MCSplitWindowItem *item) const
{
    const QRect even = evenRect(item);
    // The size first: the item holds its place inside the scene by the size it has.
    item->setRect(QRectF(QPointF(0, 0), even.size()));
    item->setPos(even.topLeft());
}

void MCHDMIChipAdvSetting::on_btnSaveConfig_clicked()
{
    if (!showsCardInUse())
        return;
    const QString name = form.btnCustomizeScreen->text();
    if (name == tr("addCustom") || name.isEmpty() || name == tr("Customize")) {
        QMessageBox question(QMessageBox::Warning, tr("Question"), tr("Please rename the custom"), QMessageBox::Ok,
                             this);
        question.exec();
        return;
    }
    // The card keeps names in GBK, which would store any other letter as "?": such a name could not
    // be found again, and every later Save would make another mode.
    QTextCodec *codec = QTextCodec::codecForName(kUserModeCodec);
    QStringList foreign;
    for (const uint point : name.toUcs4()) {
        const QString letter = QString::fromUcs4(&point, 1);
        if (!codec->canEncode(letter) && !foreign.contains(letter))
            foreign << letter;
    }
    if (!foreign.isEmpty()) {
        QMessageBox question(QMessageBox::Warning, tr("Question"),
                             tr("The card cannot keep these letters of the name: %1. Please rename the custom")
                                 .arg(foreign.join(QLatin1Char(' '))),
                             QMessageBox::Ok, this);
        question.exec();
        return;
    }
    const quint8 audio = quint8(screenIndexFromName(form.comboBoxAudioSource->currentText()));
    QVector<UserModeRecord::Window> windows;
    for (const MCSplitWindowItem *item : windowsTopmostFirst()) {
        const QRect even = evenRect(item);
        windows.append({even.topLeft(), even.size(), quint8(sourceIdFromName(item->sourceName())), quint8(item->channel())});
    }
    const QByteArray record =
        UserModeRecord::build(m_SelectedModeId, audio, windows, codec->fromUnicode(name));
    qDebug() << "MCHDMIChipAdvSetting::on_btnSaveConfig_clicked" << name;

    const int saved = m_card.SaveHDMIUserMode(record, true, kTimeoutMs);
    // A refused save (a fifth mode, say) shows its failure and changes nothing else: the menu
    // refresh would put the mode in use in place of the layout being edited, write its sources to
    // the card and select it for the next Delete.
    if (saved != DAPI::ER_Success) {
        Core::ICore::showResultMessage(saved, kStatusMs);
        return;
    }
    qint16 savedId = m_SelectedModeId;
    const QVector<qint16> listed = m_UserModeIds;
    m_card.ReadHDMIAllUserModeList(true, kTimeoutMs);
    if (!settleUserMode())
        return;
    m_card.GetHDMIAllUserModeList();
    listUserModes();
    // The mode just saved stays on show and selected, not the mode in use that the menu names: its
    // layout would replace the one saved and take the next Delete. A new mode is found by the id
    // the card gave it, as another mode may have the same name.
    if (savedId == -1) {
        for (qint16 id : qAsConst(m_UserModeIds)) {
            if (!listed.contains(id) && userModeName(quint16(id)) == name)
                savedId = id;
        }
    }
    m_SelectedModeId = savedId;
    form.btnCustomizeScreen->setText(name);
    form.lineEditModifyName->setText(name);
    Core::ICore::showResultMessage(m_card.WriteHDIMIAudioSrc(audio, kOutput, true, kTimeoutMs), kStatusMs);
}

void MCHDMIChipAdvSetting::on_btnDelConfig_clicked()
{
    if (!showsCardInUse())
        return;
    // The mode selected when Delete was pressed: the refresh below selects the mode in use when the
    // button names it, and that mode is not the user's choice.
    const qint16 selected = m_SelectedModeId;
    refreshUserModeMenu();
    // Nothing is stored under -1: no id goes to the card.
    const int deleted = selected != -1 ? m_card.DelHDMIUserMode(quint16(selected), true, kTimeoutMs) : DAPI::ER_Success;
    m_SelectedModeId = -1;
    if (!settleUserMode())
        return;
    m_card.ReadHDMIAllUserModeList(true, kTimeoutMs);
    m_card.GetHDMIAllUserModeList();
    refreshUserModeMenu();
    form.btnCustomizeScreen->setText(tr("Customize"));
    form.lineEditModifyName->clear();
    // The button names no stored mode now, so none is selected for the next Save or Delete.
    m_SelectedModeId = -1;
    if (selected != -1)
        Core::ICore::showResultMessage(deleted, kStatusMs);
}

void MCHDMIChipAdvSetting::slot_btnModifyName_clicked()
{
    form.lineEditModifyName->show();
}

// The card learns the new name with the next Save, under the mode's id.
void MCHDMIChipAdvSetting::on_btnModifyName_Enter()
{
    const QString current = form.btnCustomizeScreen->text();
    for (QAction *action : m_UserModeMenu->actions()) {
        if (action->text() != current)
            continue;
        action->setText(form.lineEditModifyName->text());
        form.btnCustomizeScreen->setText(action->text());
    }
    form.lineEditModifyName->hide();
}

MCHDMIChipAdvSetting::CustomLayout MCHDMIChipAdvSetting::customLayout()
{
    CustomLayout layout;
    for (int window = 1; window <= kWindowCount; ++window) {
        const bool checked = form.cbStatus_Screen[size_t(window - 1)]->isChecked();
        if (checked)
            layout.showBits |= quint8(1u << (window - 1));
        layout.sources.append(char(sourceIdFromName(form.comboBoxScreen[size_t(window - 1)]->currentText())));
        QRect placed;
        for (MCSplitWindowItem *item : qAsConst(m_WindowItems)) {
            if (!checked || item->channel() != window)
                continue;
            placeEvenly(item);
            placed = QRect(item->pos().toPoint(), item->rect().size().toSize());
            break;
        }
        layout.windows.append(placed);
    }
    layout.audio = quint8(screenIndexFromName(form.comboBoxAudioSource->currentText()));
    return layout;
}

void MCHDMIChipAdvSetting::applyCustomLayout()
{
    if (set68400CusUserMode())
        return;
    qDebug() << "set68400CusUserMode() == false";
    writeCustomLayout();
}

bool MCHDMIChipAdvSetting::set68400CusUserMode()
{
    if (!m_SplitSupported)
        return false;
    const CustomLayout layout = customLayout();
    const QRect first = layout.windows.value(0);
    const int result = m_card.WriteUserModeInfo(UserMode, layout.sources, layout.showBits, layout.audio, first.topLeft(),
                                                first.size(), kOutput, true, kTimeoutMs);
    if (result != DAPI::ER_Success) {
        qDebug() << "MCHDMIChipAdvSetting::set68400CusUserMode::WriteUserModeInfo" << result;
        return false;
    }
    const int windows = m_card.WriteUserModeWindowInfo(layout.windows, kOutput, true, kTimeoutMs);
    Core::ICore::showResultMessage(windows, kStatusMs);
    m_card.SetHDMIUserMode(quint16(m_SelectedModeId), true, kTimeoutMs);
    if (settleUserMode())
        Core::ICore::showResultMessage(windows, kStatusMs);
    return true;
}

void MCHDMIChipAdvSetting::writeCustomLayout()
{
    if (!m_SplitSupported)
        return;
    const CustomLayout layout = customLayout();
    m_card.WriteHDMIMultiScreenMode(DAPI::UI::EMultiScreenMode(UserMode), true, kTimeoutMs);
    m_card.WriteHDIMIWindowShowStatus(layout.showBits, kOutput, true, kTimeoutMs);
    qDebug() << "screenInputList:" << layout.sources;
    m_card.WriteHDMIMultiScreenInputSourceList(layout.sources, true, kTimeoutMs);
    const int audio = m_card.WriteHDIMIAudioSrc(layout.audio, kOutput, true, kTimeoutMs);
    for (MCSplitWindowItem *item : windowsTopmostFirst()) {
        placeEvenly(item);
        const auto channel = DAPI::UI::EHDMIChannel(item->channel());
        m_card.WriteHDIMIWindowPos(item->pos().toPoint(), channel, false, kTimeoutMs);
        m_card.WriteHDIMIWindowSize(item->rect().size().toSize(), channel, false, kTimeoutMs);
    }
    Core::ICore::showResultMessage(audio, kStatusMs);
    m_card.SetHDMIUserMode(quint16(m_SelectedModeId), true, kTimeoutMs);
    if (settleUserMode())
        Core::ICore::showResultMessage(audio, kStatusMs);
}

#include "ConnectionWiring.h"

#include "BackUpSettingsDlg.h"
#include "ConnectionConverter.h"

#include "calibration/manager/CorrectDataHelperManger.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"
#include "DAPI.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDebug>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSet>
#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int kWiringStatusMs = 1000;
constexpr quint8 kMainCardBit = 0x02;
const QString kDualReceiverCategory = QStringLiteral("T58DualRec");

ConnectionDiagramScene *diagram()
{
    return ConnectionDiagramScene::instance();
}

void showWiringStatus(const QString &text)
{
    if (QStatusBar *bar = Core::ICore::statusBar())
        bar->showMessage(text, kWiringStatusMs);
}

// The ports the monitor records name, by the side their receiving card is on.
void portsBySide(const QList<VDL::RC::tagRCMonitorInfo> &monitor, QSet<int> &mainPorts, QSet<int> &backupPorts)
{
    for (const VDL::RC::tagRCMonitorInfo &entry : monitor)
        ((entry.status & kMainCardBit) ? mainPorts : backupPorts).insert(int(entry.portIndex));
}

void showWiringMask()
{
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        mask->showMask();
}

void hideWiringMask(bool success, const QString &message)
{
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        mask->hideMask(success, message);
}

// Whether the monitor records name a port of the wiring, so that a side can show it.
bool namesAWiredPort(const QList<VDL::RC::tagRCMonitorInfo> &monitor, const VDLConnection &connection)
{
    for (const VDL::RC::tagRCMonitorInfo &entry : monitor) {
        for (const VDLSPort &port : connection.portList()) {
            if (int(port.portByte) == int(entry.portIndex))
                return true;
        }
    }
    return false;
}

void readFeatureList(VDLConnection *connection, const CardHandle &card)
{
    ReCardFeatureList::instance()->setConnection(connection, card);
    ReCardFeatureList::instance()->readFeatureList();
}

bool holdsPort(const VDLConnection &connection, quint8 portByte)
{
    const QList<VDLSPort> ports = connection.portList();
    return std::any_of(ports.cbegin(), ports.cend(), [portByte](const VDLSPort &port) { return port.portByte == portByte; });
}

// Appends the ports of source that pass the filter to target, with their backup fields and
// cabinets; a port target holds already stays as it is. Target's cabinet size becomes that of the
// last cabinet copied whose sides its 16-bit fields hold (an empty one or one wider than they hold
// keeps its rectangle, but would wrap the size).
template <typename Filter>
void copyPorts(VDLConnection &target, const VDLConnection &source, Filter &&filter, QList<VDLSPort> &copied,
               const char *logName)
{
    for (const VDLSPort &port : source.portList()) {
        if (!filter(port) || holdsPort(target, port.portByte))
            continue;
        const VDLSPort bare(port.portByte, port.rect());
        target.addPort(bare);
        copied.append(bare);
        if (logName)
            qDebug() << logName << port.portByte;
        VDLSPort &added = target.port(static_cast<signed char>(port.portByte));
        added.setBackupEnable(port.isBackupEnable());
        added.setSrcBackupPort(port.srcBackupPort());
        const auto fits = [](qreal side) { return side >= 1 && side <= kMaxWiringCabinetSide; };
        for (const VDLSModule &module : port.moduleList()) {
            if (fits(module.rect().width()) && fits(module.rect().height())) {
                target.setModuleWidth(qint16(int(module.rect().width())));
                target.setModuleHeight(qint16(int(module.rect().height())));
            }
            added.addModule(VDLSModule(module.index(), module.rect()));
        }
    }
}

// The grid, and whether the card's ports are split into adapter ports, which each side of a
// dual-receiver wall and both sides sent together keep as the card's.
void copyGrid(VDLConnection &target, const VDLConnection &source)
{
    target.setRow(source.row());
    target.setCol(source.col());
    target.setModuleWidth(source.moduleWidth());
    target.setModuleHeight(source.moduleHeight());
    target.subPortExist = source.subPortExist;
}

// The ports of source that pass the filter, with source's grid.
template <typename Filter>
std::unique_ptr<VDLConnection> portsOf(const VDLConnection &source, Filter &&filter)
{
    auto part = std::make_unique<VDLConnection>();
    part->resetJsonData();
    copyGrid(*part, source);
    QList<VDLSPort> copied;
    copyPorts(*part, source, std::forward<Filter>(filter), copied, nullptr);
    part->checkPortLoadArea(copied);
    return part;
}

} // namespace

ConnectionWiring::ConnectionWiring(const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , rebuildCalibration([this](VDLConnection *connection) {
        return CorrectManger::documentOf(card())->initFromConnection(connection);
    })
    , m_widgets(widgets)
{
}

ConnectionWiring::~ConnectionWiring() = default;

bool ConnectionWiring::isDualReceiver(const CardHandle &card)
{
    // Bus-attached cards report their receiving cards over the bus, without the classic monitor
    // records that say which card belongs to the main and which to the backup set.
    if (card.isBus())
        return false;
    // Both answers are of the card's own receiving cards: a list read behind another card, or the
    // category of the card in use, tells nothing of them.
    ReCardFeatureList *features = ReCardFeatureList::instance();
    if (features->featureListIsValidFor(card))
        return features->showDualReceiverBackup();
    if (const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver())
        m_pcbCategory = driver->getPCBCategory(card);
    return m_pcbCategory == kDualReceiverCategory;
}

void ConnectionWiring::on_btnConnectionRead_clicked()
{
    showWiringMask();
    m_readDeclined = false;
    const bool ok = readConnection(true);
    if (m_readDeclined)
        hideWiringMask(false, QString());
    else
        hideWiringMask(ok, ok ? tr("Connection relationship read successfully.") : tr("Connection relationship read failed."));
}

CardHandle ConnectionWiring::card() const
{
    return m_shownCard.stillInUse() ? m_shownCard.card() : CardHandle::inUse();
}

bool ConnectionWiring::refusesAction() const
{
    if (m_shownCard.refusesAction())
        return true;
    if (m_shownCard.isNull() || m_shownCard.stillInUse())
        return false;
    showWiringStatus(m_shownCard.refusalForCardInUse());
    return true;
}

bool ConnectionWiring::readConnection(bool askFirst)
{
    const CardHandle card = CardHandle::inUse();
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    bool result = false;
    const QString failed = tr("Connection relationship read failed.");
    if (card.ReadConnection(true, 1000) != DAPI::ER_Success) {
        showWiringStatus(failed);
    } else if (VDLConnection *connection = card.GetConnection()) {
        readFeatureList(connection, card);
        const bool dual = isDualReceiver(card);
        QList<VDL::RC::tagRCMonitorInfo> monitor;
        if (dual)
            monitor = card.ReadRCMonitorInfo(0xFF, true, 2000);
        // Without records for its ports neither side could show the wiring: the diagram keeps
        // what it shows, and the read is not reported as done.
        if (dual && !connection->portList().isEmpty() && !namesAWiredPort(monitor, *connection)) {
            showWiringStatus(failed);
        } else {
            const auto show = [&] {
                if (card.GetConnection() != connection) {
                    // The question let other events in: the card went, or another came into use
                    // and the library's object may hold its wiring now. What was read is not
                    // shown as anyone's.
                    showWiringStatus(card.connected()
                                   ? tr("Another card came into use meanwhile: the wiring read was not shown.")
                                   : card.goneText());
                    return false;
                }
                m_connection = connection;
                // Whose the diagram is before it is drawn: its change is then told as this card's.
                m_shownCard.set(card.id());
                applyDualReceiverMode(dual, monitor);
                // The diagram shows what was read from the card, also where its drawing changed
                // nothing another page had drawn there.
                m_drawnElsewhere = false;
                showWiringStatus(tr("Connection relationship read successfully."));
                setUpBackupDialog(card);
                emit sig_wiringRead();
                emit sig_updatePortBackupIcons();
                return true;
            };
            result = askFirst ? confirmReadShown(card, connection, dual, monitor, show) : show();
        }
    }
    DAPI::StartCurrentUsingItemDetectServer(true, 30000);
    return result;
}

bool ConnectionWiring::confirmReadShown(const CardHandle &card, VDLConnection *read, bool dual,
                                        const QList<VDL::RC::tagRCMonitorInfo> &monitor,
                                        const std::function<bool()> &show)
{
    std::unique_ptr<VDLConnection> mainSide;
    if (dual) {
        QSet<int> mainPorts;
        QSet<int> backupPorts;
        portsBySide(monitor, mainPorts, backupPorts);
        mainSide = portsOf(*read, [&mainPorts](const VDLSPort &port) { return mainPorts.contains(port.portByte); });
    }
    return confirmReadWiring(diagram(), read, dual ? mainSide.get() : read, show, m_readDeclined,
                             [&card, read] { return card.GetConnection() == read; });
}

void ConnectionWiring::setUpBackupDialog(const CardHandle &card)
{
    const ConnectionDiagramScene *scene = diagram();
    if (!m_backUpSettingsDlg)
        makeBackupDialog(scene->backupType() != 0, card.MaxPortCount());
    else
        m_backUpSettingsDlg->setMaxPortCount(card.MaxPortCount());
    m_backUpSettingsDlg->setBackUpInfoList(scene->portBackupList());
    m_backUpSettingsDlg->setCurrentBackUpType(int(scene->backupType()));
}

BackUpSettingsDlg *ConnectionWiring::makeBackupDialog(bool backUpOn, int maxPortCount)
{
    m_backUpSettingsDlg = new BackUpSettingsDlg(m_widgets.page, backUpOn ? 1 : 0, maxPortCount);
    emit sig_backupDialogMade(m_backUpSettingsDlg);
    return m_backUpSettingsDlg;
}

void ConnectionWiring::applyDualReceiverMode(bool dual, const QList<VDL::RC::tagRCMonitorInfo> &monitor)
{
    ++m_sidesTaken;
    if (m_widgets.sideFrame)
        m_widgets.sideFrame->setVisible(dual);
    if (m_widgets.mainSide)
        m_widgets.mainSide->setChecked(dual);
    // A wiring read afresh: every port of the card can be chosen, whatever side was shown before.
    enablePortButtons(nullptr);
    if (!dual) {
        clearSides();
        draw(m_connection);
        return;
    }
    splitDoubleConnection(monitor);
    m_shownSide = Side::Main;
    draw(m_mainConnection);
}

void ConnectionWiring::splitDoubleConnection(const QList<VDL::RC::tagRCMonitorInfo> &monitor)
{
    m_mainConnectionChanged = false;
    m_backupConnectionChanged = false;
    QSet<int> mainPorts;
    QSet<int> backupPorts;
    portsBySide(monitor, mainPorts, backupPorts);

    const VDLConnection none;
    const VDLConnection &read = m_connection ? *m_connection : none;
    m_mainConnectionUpdate = portsOf(read, [&mainPorts](const VDLSPort &port) { return mainPorts.contains(port.portByte); });
    m_mainConnection = m_mainConnectionUpdate.get();
    m_backupConnectionUpdate =
        portsOf(read, [&backupPorts](const VDLSPort &port) { return backupPorts.contains(port.portByte); });
    m_backupConnection = m_backupConnectionUpdate.get();
    m_unsidedConnection = portsOf(read, [&mainPorts, &backupPorts](const VDLSPort &port) {
        return !mainPorts.contains(port.portByte) && !backupPorts.contains(port.portByte);
    });
}

void ConnectionWiring::clearSides()
{
    m_mainConnectionUpdate = std::make_unique<VDLConnection>();
    m_backupConnectionUpdate = std::make_unique<VDLConnection>();
    m_mainConnection = m_mainConnectionUpdate.get();
    m_backupConnection = m_backupConnectionUpdate.get();
    m_unsidedConnection.reset();
    m_mainConnectionChanged = false;
    m_backupConnectionChanged = false;
    m_shownSide = Side::None;
}

void ConnectionWiring::letGo()
{
    ++m_sidesTaken;
    m_shownCard.clear();
    m_untold = false;
    m_drawnElsewhere = false;
    clearSides();
    if (m_widgets.sideFrame)
        m_widgets.sideFrame->hide();
    enablePortButtons(nullptr);
}

bool ConnectionWiring::hasWiringOfCardInUse() const
{
    if (m_shownCard.id() == ShownCard::cardInUse())
        return true;
    QList<ModuleItem *> chained;
    return diagram()->connectModuleItems(chained) > 0;
}

void ConnectionWiring::takeShownSide()
{
    VDLConnection drawn;
    sceneToConnection(diagram(), &drawn, true, VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
    if (m_shownSide == Side::Main || m_shownSide == Side::Backup) {
        const bool main = m_shownSide == Side::Main;
        (main ? m_mainConnectionChanged : m_backupConnectionChanged) = false;
        std::unique_ptr<VDLConnection> &update = main ? m_mainConnectionUpdate : m_backupConnectionUpdate;
        update = std::make_unique<VDLConnection>(drawn);
        (main ? m_mainConnection : m_backupConnection) = update.get();
        return;
    }
    // The merged view, or a diagram of no side: each port goes back to the side that held it.
    const VDLConnection mainBefore = m_mainConnectionUpdate ? *m_mainConnectionUpdate : VDLConnection();
    const VDLConnection backupBefore = m_backupConnectionUpdate ? *m_backupConnectionUpdate : VDLConnection();
    m_mainConnectionUpdate = portsOf(drawn, [&mainBefore](const VDLSPort &port) { return holdsPort(mainBefore, port.portByte); });
    m_backupConnectionUpdate = portsOf(drawn, [&mainBefore, &backupBefore](const VDLSPort &port) {
        return !holdsPort(mainBefore, port.portByte) && holdsPort(backupBefore, port.portByte);
    });
    m_unsidedConnection = portsOf(drawn, [&mainBefore, &backupBefore](const VDLSPort &port) {
        return !holdsPort(mainBefore, port.portByte) && !holdsPort(backupBefore, port.portByte);
    });
    m_mainConnection = m_mainConnectionUpdate.get();
    m_backupConnection = m_backupConnectionUpdate.get();
}

void ConnectionWiring::enablePortButtons(const VDLConnection *disabled)
{
    if (!m_widgets.portGroup)
        return;
    const QList<QAbstractButton *> buttons = m_widgets.portGroup->buttons();
    for (QAbstractButton *button : buttons)
        button->setEnabled(true);
    if (!disabled)
        return;
    for (const VDLSPort &port : disabled->portList()) {
        if (QAbstractButton *button = m_widgets.portGroup->button(port.portByte))
            button->setEnabled(false);
    }
}

void ConnectionWiring::draw(VDLConnection *wiring)
{
    const QScopedValueRollback<bool> drawing(m_drawing, true);
    connectionToScene(diagram(), wiring);
}

void ConnectionWiring::showSide(Side side)
{
    if (side == m_shownSide)
        return;
    if (!confirmSide(side))
        return;
    // What another page drew there for its card is no side of this card's: the side left keeps
    // what it held.
    if (!m_drawnElsewhere)
        takeShownSide();
    const bool main = side == Side::Main;
    // The ports of the other side cannot be used on this one.
    enablePortButtons(main ? m_backupConnectionUpdate.get() : m_mainConnectionUpdate.get());
    m_shownSide = side;
    draw(main ? m_mainConnectionUpdate.get() : m_backupConnectionUpdate.get());
}

bool ConnectionWiring::confirmSide(Side side)
{
    VDLConnection *shown = side == Side::Main ? m_mainConnectionUpdate.get() : m_backupConnectionUpdate.get();
    // A wiring read while the question was up (the card went, or another came into use) replaced
    // the sides and shows its own: the switch is not made, and nothing of the work asked about goes.
    // Nor is a side of a card that went before the page heard of it shown over another's work.
    const quint64 sides = m_sidesTaken;
    if (!refusesAction()
        && CorrectManger::documentOf(card())->confirmWiringChange(shown, [this, sides] { return m_sidesTaken == sides; }))
        return true;
    if (m_sidesTaken != sides)
        return false;
    // Kept: the button of the side still shown is checked again.
    QRadioButton *still = side == Side::Main ? m_widgets.backupSide : m_widgets.mainSide;
    if (still && (m_shownSide == Side::Main || m_shownSide == Side::Backup))
        still->setChecked(true);
    return false;
}

void ConnectionWiring::on_radioButton_backupRecardConn_clicked(bool checked)
{
    if (checked)
        showSide(Side::Backup);
}

void ConnectionWiring::on_radioButton_mainRecardConn_clicked(bool checked)
{
    if (checked)
        showSide(Side::Main);
}

void ConnectionWiring::on_btnConnectionSend_clicked()
{
    if (refusesAction())
        return;
    showWiringMask();
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    m_sendDeclined = false;
    // An empty diagram that was not read from the card in use (its read failed, or the card shown
    // went) is no wiring of that card: sending it would wipe the card's own. Nor is what another
    // page drew for another card while the card shown was not in use.
    const CardHandle target = card();
    const bool ok = hasWiringOfCardInUse() && !m_drawnElsewhere
                    && (isDualReceiver(target) ? sendDoubleConnection(target) : sendSingleConnection(target));
    if (!ok) {
        const QString failed = tr("Connection relationship send failed.");
        if (m_sendDeclined) {
            hideWiringMask(false, QString());
        } else {
            showWiringStatus(failed);
            hideWiringMask(false, failed);
        }
        DAPI::StartCurrentUsingItemDetectServer(true, 30000);
    }
}

bool ConnectionWiring::sendSingleConnection(const CardHandle &card)
{
    // The library's object, once it holds the card's wiring: the diagram fills it for the write.
    VDLConnection *connection = card.GetConnection();
    if (!connection && card.ReadConnection(true, 1000) == DAPI::ER_Success)
        connection = card.GetConnection();
    if (!connection)
        return false;
    // Filled apart: the pages keep the library's object as the card's wiring, which a write the
    // card refuses (or a diagram declined) leaves as it was; a write the card takes replaces it.
    VDLConnection filled = *connection;
    if (!sceneToConnection(diagram(), &filled, false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr), card.id()))
        return false;
    if (card.WriteConnection(&filled, true, 5000) != DAPI::ER_Success)
        return false;
    finishSend(card, connection);
    return true;
}

bool ConnectionWiring::sendDoubleConnection(const CardHandle &card)
{
    // The side shown goes as the diagram shows it, the other as it is kept.
    takeShownSide();
    // Merged apart from the wiring the last send gave out, which a send refused or declined leaves
    // as the card holds it.
    VDLConnection merged;
    updateDoubleConnection(merged);
    // Both sides as one wiring: calibration data adjusted and not exported that it would drop are
    // asked about before anything is drawn or sent, and go once the card took it.
    const quint64 sides = m_sidesTaken;
    bool agreed = false;
    const bool sent = CorrectManger::documentOf(card)->confirmWiringChange(&merged, [&] {
        agreed = true;
        // A wiring read while the question was up (another card's, or this card's again) replaced
        // the sides merged above: they are sent nowhere.
        if (m_sidesTaken != sides)
            return false;
        m_shownSide = Side::Merged;
        enablePortButtons(nullptr);
        {
            // The calibration data follow the wiring the card holds: rebuilt once it took the
            // merged sides, they stay as they are when it refuses them.
            const QScopedValueRollback<std::function<bool(VDLConnection *)>> notYet(rebuildCalibration, nullptr);
            draw(&merged);
        }
        if (!sceneToConnection(diagram(), &merged, false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr),
                               card.id()))
            return false;
        if (card.WriteConnection(&merged, true, 5000) != DAPI::ER_Success)
            return false;
        if (m_DoubleConnection)
            *m_DoubleConnection = merged;
        else
            m_DoubleConnection = std::make_unique<VDLConnection>(merged);
        finishSend(card, m_DoubleConnection.get());
        m_mainConnection = m_mainConnectionUpdate.get();
        m_backupConnection = m_backupConnectionUpdate.get();
        return true;
    });
    m_sendDeclined = !agreed;
    return sent;
}

void ConnectionWiring::updateDoubleConnection(VDLConnection &merged) const
{
    merged.resetJsonData();
    if (const VDLConnection *grid = m_mainConnectionUpdate ? m_mainConnectionUpdate.get() : m_backupConnectionUpdate.get())
        copyGrid(merged, *grid);
    QList<VDLSPort> copied;
    const auto all = [](const VDLSPort &) { return true; };
    if (m_mainConnectionUpdate)
        copyPorts(merged, *m_mainConnectionUpdate, all, copied, "m_mainConnectionUpdate");
    if (m_backupConnectionUpdate)
        copyPorts(merged, *m_backupConnectionUpdate, all, copied, "m_backupConnectionUpdate");
    // A wired port whose side is unknown goes back as it was read, unless a side wires it now.
    if (m_unsidedConnection)
        copyPorts(merged, *m_unsidedConnection, all, copied, "m_unsidedConnection");
    merged.checkPortLoadArea(copied);
    for (const VDLSPort &port : merged.portList()) {
        for (const VDLSModule &module : port.moduleList())
            qDebug() << port.portByte << module.index() << "m_DoubleConnection";
    }
}

void ConnectionWiring::finishSend(const CardHandle &card, VDLConnection *connection)
{
    emit sig_applySendBackupType(card.id());
    // The calibration data and the pages that hear of the wiring follow the card in use: a card
    // that is not (another came into use before the page heard of it) is read and announced once
    // it is in use again.
    if (card.isCurrent()) {
        emit sig_mangerResetStart();
        if (rebuildCalibration && rebuildCalibration(connection))
            emit sig_mangerResetDone();
        emit sig_connectionChanged(connection);
    } else {
        m_untold = true;
    }
    readFeatureList(connection, card);
    const QString sent = tr("Connection relationship send successfully.");
    showWiringStatus(sent);
    hideWiringMask(true, sent);
    DAPI::StartCurrentUsingItemDetectServer(false, 30000);
}

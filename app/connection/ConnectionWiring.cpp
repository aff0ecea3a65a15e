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
#include "DAPI.h"
#include "VDLConnection.h"
#include "VDLAbstractSCItem.h"
#include "VDLSCItemManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDebug>
#include <QRadioButton>
#include <QSet>
#include <QStatusBar>

namespace {

constexpr int kStatusMs = 1000;
constexpr quint8 kMainCardBit = 0x02;
const QString kDualReceiverCategory = QStringLiteral("T58DualRec");

ConnectionDiagramScene *diagram()
{
    return ConnectionDiagramScene::instance();
}

void showStatus(const QString &text)
{
    if (QStatusBar *bar = Core::ICore::statusBar())
        bar->showMessage(text, kStatusMs);
}

void showMask()
{
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        mask->showMask();
}

void hideMask(bool success, const QString &message)
{
    if (MaskWidget *mask = PageNavigator::instance()->maskWidget())
        mask->hideMask(success, message);
}

// Bus-attached cards (classes 9 and 16) report their receiving cards over the bus, without the
// classic monitor records that say which card belongs to the main and which to the backup set.
bool busAttached(const VDL::SCItem::VDLAbstractSCItem *item)
{
    return item && (item->senderCardClass() == 9 || item->senderCardClass() == 16);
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

void readFeatureList(VDLConnection *connection)
{
    ReCardFeatureList::instance()->setConnection(connection);
    ReCardFeatureList::instance()->readFeatureList();
}

// Appends the ports of source that pass the filter to target, with their backup fields and
// cabinets; target's cabinet size becomes that of the last cabinet copied.
template <typename Filter>
void copyPorts(VDLConnection &target, const VDLConnection &source, Filter &&filter, QList<VDLSPort> &copied,
               const char *logName)
{
    for (const VDLSPort &port : source.portList()) {
        if (!filter(port))
            continue;
        const VDLSPort bare(port.portByte, port.rect());
        target.addPort(bare);
        copied.append(bare);
        if (logName)
            qDebug() << logName << port.portByte;
        VDLSPort &added = target.port(static_cast<signed char>(port.portByte));
        added.setBackupEnable(port.isBackupEnable());
        added.setSrcBackupPort(port.srcBackupPort());
        for (const VDLSModule &module : port.moduleList()) {
            target.setModuleWidth(qint16(int(module.rect().width())));
            target.setModuleHeight(qint16(int(module.rect().height())));
            added.addModule(VDLSModule(module.index(), module.rect()));
        }
    }
}

} // namespace

ConnectionWiring::ConnectionWiring(const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , rebuildCalibration([](VDLConnection *connection) {
        return CorrectManger::CorrectDataHelperManger::instance()->initFromConnection(connection);
    })
    , m_widgets(widgets)
{
}

ConnectionWiring::~ConnectionWiring() = default;

bool ConnectionWiring::isDualReceiver()
{
    if (busAttached(DAPI::GetCurrentUsingItem()))
        return false;
    ReCardFeatureList *features = ReCardFeatureList::instance();
    if (features->featureListIsValid())
        return features->showDualReceiverBackup();
    if (const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver())
        m_pcbCategory = driver->getPCBCategory();
    return m_pcbCategory == kDualReceiverCategory;
}

void ConnectionWiring::on_btnConnectionRead_clicked()
{
    showMask();
    const bool ok = readConnection();
    hideMask(ok, ok ? tr("Connection relationship read successfully.") : tr("Connection relationship read failed."));
}

bool ConnectionWiring::readConnection()
{
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    bool result = false;
    const QString failed = tr("Connection relationship read failed.");
    if (DAPI::ReadConnection(true, 1000) != DAPI::ER_Success) {
        showStatus(failed);
    } else if (VDLConnection *connection = DAPI::GetConnection()) {
        readFeatureList(connection);
        const bool dual = isDualReceiver();
        QList<VDL::RC::tagRCMonitorInfo> monitor;
        if (dual)
            monitor = DAPI::ReadRCMonitorInfo(0xFF, true, 2000);
        // Without records for its ports neither side could show the wiring: the diagram keeps
        // what it shows, and the read is not reported as done.
        if (dual && !connection->portList().isEmpty() && !namesAWiredPort(monitor, *connection)) {
            showStatus(failed);
        } else {
            m_connection = connection;
            applyDualReceiverMode(dual, monitor);
            showStatus(tr("Connection relationship read successfully."));
            setUpBackupDialog();
            emit sig_applySendBackupType();
            emit sig_updatePortBackupIcons();
            result = true;
        }
    }
    DAPI::StartCurrentUsingItemDetectServer(true, 30000);
    return result;
}

void ConnectionWiring::setUpBackupDialog()
{
    const ConnectionDiagramScene *scene = diagram();
    if (!m_backUpSettingsDlg)
        makeBackupDialog(scene->backupType() != 0, DAPI::MaxPortCount());
    else
        m_backUpSettingsDlg->setMaxPortCount(DAPI::MaxPortCount());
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
    if (m_widgets.sideFrame)
        m_widgets.sideFrame->setVisible(dual);
    if (m_widgets.mainSide)
        m_widgets.mainSide->setChecked(dual);
    if (!dual) {
        connectionToScene(diagram(), m_connection);
        return;
    }
    splitDoubleConnection(monitor);
    connectionToScene(diagram(), m_mainConnection);
}

void ConnectionWiring::splitDoubleConnection(const QList<VDL::RC::tagRCMonitorInfo> &monitor)
{
    m_mainConnectionChanged = false;
    m_backupConnectionChanged = false;
    QSet<int> mainPorts;
    QSet<int> backupPorts;
    for (const VDL::RC::tagRCMonitorInfo &entry : monitor)
        ((entry.status & kMainCardBit) ? mainPorts : backupPorts).insert(int(entry.portIndex));

    const auto split = [this](const QSet<int> &ports) {
        auto side = std::make_unique<VDLConnection>();
        if (m_connection) {
            side->resetJsonData();
            QList<VDLSPort> copied;
            copyPorts(*side, *m_connection, [&ports](const VDLSPort &port) { return ports.contains(port.portByte); },
                      copied, nullptr);
            side->checkPortLoadArea(copied);
        }
        return side;
    };
    m_mainConnectionUpdate = split(mainPorts);
    m_mainConnection = m_mainConnectionUpdate.get();
    m_backupConnectionUpdate = split(backupPorts);
    m_backupConnection = m_backupConnectionUpdate.get();
}

void ConnectionWiring::switchSide(bool &changed, std::unique_ptr<VDLConnection> &update, VDLConnection *&shown,
                                  VDLConnection *other)
{
    if (changed) {
        changed = false;
        if (const VDLConnection *library = DAPI::GetConnection())
            update = std::make_unique<VDLConnection>(*library);
        shown = update.get();
    }
    if (m_widgets.portGroup) {
        const QList<QAbstractButton *> buttons = m_widgets.portGroup->buttons();
        for (QAbstractButton *button : buttons)
            button->setEnabled(true);
        if (shown) {
            for (const VDLSPort &port : shown->portList()) {
                if (QAbstractButton *button = m_widgets.portGroup->button(port.portByte))
                    button->setEnabled(false);
            }
        }
    }
    connectionToScene(diagram(), other);
}

void ConnectionWiring::on_radioButton_backupRecardConn_clicked(bool checked)
{
    if (checked)
        switchSide(m_mainConnectionChanged, m_mainConnectionUpdate, m_mainConnection, m_backupConnection);
}

void ConnectionWiring::on_radioButton_mainRecardConn_clicked(bool checked)
{
    if (checked)
        switchSide(m_backupConnectionChanged, m_backupConnectionUpdate, m_backupConnection, m_mainConnection);
}

void ConnectionWiring::on_btnConnectionSend_clicked()
{
    showMask();
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    const bool ok = isDualReceiver() ? sendDoubleConnection() : sendSingleConnection();
    if (!ok) {
        const QString failed = tr("Connection relationship send failed.");
        showStatus(failed);
        hideMask(false, failed);
        DAPI::StartCurrentUsingItemDetectServer(true, 30000);
    }
}

bool ConnectionWiring::sendSingleConnection()
{
    VDLConnection *connection = DAPI::GetConnection();
    if (!connection)
        return false;
    if (!sceneToConnection(diagram(), connection, false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)))
        return false;
    if (DAPI::WriteConnection(connection, true, 5000) != DAPI::ER_Success)
        return false;
    finishSend(connection);
    return true;
}

bool ConnectionWiring::sendDoubleConnection()
{
    if (m_widgets.mainSide && m_widgets.mainSide->isChecked())
        on_radioButton_backupRecardConn_clicked(!(m_widgets.backupSide && m_widgets.backupSide->isChecked()));
    else
        on_radioButton_mainRecardConn_clicked(!(m_widgets.mainSide && m_widgets.mainSide->isChecked()));
    updateDoubleConnection();
    if (!m_DoubleConnection)
        return false;
    connectionToScene(diagram(), m_DoubleConnection.get());
    if (!sceneToConnection(diagram(), m_DoubleConnection.get(), false, VDL::SCItem::VDLSCItemManager::getInstance(nullptr)))
        return false;
    if (DAPI::WriteConnection(m_DoubleConnection.get(), true, 5000) != DAPI::ER_Success)
        return false;
    finishSend(m_DoubleConnection.get());
    m_mainConnection = m_mainConnectionUpdate.get();
    m_backupConnection = m_backupConnectionUpdate.get();
    return true;
}

void ConnectionWiring::updateDoubleConnection()
{
    if (!m_DoubleConnection)
        m_DoubleConnection = std::make_unique<VDLConnection>();
    m_DoubleConnection->resetJsonData();
    QList<VDLSPort> copied;
    const auto all = [](const VDLSPort &) { return true; };
    if (m_mainConnectionUpdate)
        copyPorts(*m_DoubleConnection, *m_mainConnectionUpdate, all, copied, "m_mainConnectionUpdate");
    if (m_backupConnectionUpdate)
        copyPorts(*m_DoubleConnection, *m_backupConnectionUpdate, all, copied, "m_backupConnectionUpdate");
    m_DoubleConnection->checkPortLoadArea(copied);
    for (const VDLSPort &port : m_DoubleConnection->portList()) {
        for (const VDLSModule &module : port.moduleList())
            qDebug() << port.portByte << module.index() << "m_DoubleConnection";
    }
}

void ConnectionWiring::finishSend(VDLConnection *connection)
{
    emit sig_applySendBackupType();
    emit sig_mangerResetStart();
    if (rebuildCalibration && rebuildCalibration(connection))
        emit sig_mangerResetDone();
    emit sig_connectionChanged(connection);
    readFeatureList(connection);
    const QString sent = tr("Connection relationship send successfully.");
    showStatus(sent);
    hideMask(true, sent);
    DAPI::StartCurrentUsingItemDetectServer(false, 30000);
}

#include "DataDriver.h"

#include "SettingsFile.h"
#include "device/AddressedCard.h"
#include "device/CardHandle.h"
#include "device/DetectionPause.h"

#include <DAPI.h>
#include <EndPointInfoEntity.h>
#include <PortInfoEntity.h>
#include <VDLAbstractSCItem.h>
#include <VDLConnection.h>
#include <VDLFileTransferChecker.h>
#include <VDLPackageDispatcher.h>
#include <VDLPackageEvent.h>
#include <VDLPackageInteCtrl.h>

#include <QDebug>
#include <QtEndian>

#include <algorithm>

namespace {

using VDL::SCItem::VDLAbstractSCItem;

constexpr char kCorrectConfigSupport[] = "CorrectConfig/Support";
constexpr int kConnectionReadTimeoutMs = 1000;

// The wiring of the card, read from it now (it is the current card): the library's connection
// object holds whatever wiring some page read last, possibly of another card. Null when the card
// does not answer.
const VDLConnection *readCardConnection(const CardHandle &card)
{
    return card.ReadConnection(true, kConnectionReadTimeoutMs) == DAPI::ER_Success ? card.GetConnection() : nullptr;
}

// The reply kinds the driver receives, in the order it registers them.
QList<VDLEnginePackage> replyKinds()
{
    return {VDLPackageInteCtrl_ReadVideoSourceBrightness(), VDLPackageInteCtrl_SCReadBrightness(),
            VDLPackageInteCtrl_ReadVideoSourceContrast(),   VDLPackageInteCtrl_ReadVideoSourceColortemperature(),
            VDLPackageInteCtrl_ReadVideoSourceSaturation(), VDLPackageInteCtrl_ReadSCFPGARegister(),
            VDLPackageInteCtrl_ReadMCUAppVersion(),         VDLPackageInteCtrl_ReadMCUBootVersion(),
            VDLPackageInteCtrl_ReadAndroidVersionNum(),     VDLPackageInteCtrl_Penetrate()};
}

// Which pages hear a reply: the screen or upgrade page when current (plus the guide's sender-card
// page), or fixed pages in order.
enum class Audience { CurrentPageRule, Screen, ScreenThenGap, Upgrade };

struct ReplyRoute
{
    quint16 commandNumber;
    Audience audience;
    ReplyPages::Reply reply;
};

constexpr ReplyRoute kReplyRoutes[] = {
    {VDLPackageInteCtrl_Penetrate::kCommandNumber, Audience::Upgrade, ReplyPages::Reply::HdmiVersion},
    {VDLPackageInteCtrl_ReadSCFPGARegister::kCommandNumber, Audience::CurrentPageRule,
     ReplyPages::Reply::SCFPGARegister},
    {VDLPackageInteCtrl_SCReadBrightness::kCommandNumber, Audience::ScreenThenGap, ReplyPages::Reply::Brightness},
    {VDLPackageInteCtrl_ReadMCUAppVersion::kCommandNumber, Audience::CurrentPageRule,
     ReplyPages::Reply::MCUAppVersion},
    {VDLPackageInteCtrl_ReadMCUBootVersion::kCommandNumber, Audience::CurrentPageRule,
     ReplyPages::Reply::MCUBootVersion},
    {VDLPackageInteCtrl_ReadVideoSourceContrast::kCommandNumber, Audience::Screen, ReplyPages::Reply::Contrast},
    {VDLPackageInteCtrl_ReadVideoSourceColortemperature::kCommandNumber, Audience::Screen,
     ReplyPages::Reply::ColorTemperature},
    {VDLPackageInteCtrl_ReadVideoSourceBrightness::kCommandNumber, Audience::ScreenThenGap,
     ReplyPages::Reply::Brightness},
    {VDLPackageInteCtrl_ReadVideoSourceSaturation::kCommandNumber, Audience::Screen, ReplyPages::Reply::Saturation},
    {VDLPackageInteCtrl_ReadAndroidVersionNum::kCommandNumber, Audience::CurrentPageRule,
     ReplyPages::Reply::AndroidVersion},
};

const QByteArray kScreenPage = QByteArrayLiteral("PageMCScreen");
const QByteArray kGapPage = QByteArrayLiteral("PageMCGap");
const QByteArray kUpgradePage = QByteArrayLiteral("PageMCUpgrade");
const QByteArray kGuideSenderCardPage = QByteArrayLiteral("PageGuideSenderCard");

QList<QByteArray> audiencePages(Audience audience, const QByteArray &currentPage)
{
    switch (audience) {
    case Audience::Screen:
        return {kScreenPage};
    case Audience::ScreenThenGap:
        return {kScreenPage, kGapPage};
    case Audience::Upgrade:
        return {kUpgradePage};
    case Audience::CurrentPageRule:
        break;
    }
    QList<QByteArray> pages;
    if (currentPage == kScreenPage || currentPage == kUpgradePage)
        pages.append(currentPage);
    pages.append(kGuideSenderCardPage);
    return pages;
}

} // namespace

std::shared_ptr<EventDriver> DataDriver::create()
{
    auto driver = std::make_shared<DataDriver>();
    driver->init();
    return driver;
}

DataDriver::DataDriver(ReplyPages *pages)
    : m_pages(pages)
{
}

DataDriver::~DataDriver()
{
    if (!m_registered)
        return;
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    for (const VDLEnginePackage &kind : replyKinds())
        dispatcher->unregisterPackage(kind, this);
}

void DataDriver::init()
{
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    for (const VDLEnginePackage &kind : replyKinds())
        dispatcher->registerPackage(kind, this);
    m_registered = true;
}

ReplyPages *DataDriver::pages() const
{
    return m_pages ? m_pages : ReplyPages::program();
}

bool DataDriver::event(QEvent *event)
{
    if (event->type() == VDLPackageEvent::s_disPatcherPackage_eventType && DAPI::GetCurrentUsingItem())
        routeReply(static_cast<VDLPackageEvent *>(event)->package());
    return QObject::event(event);
}

void DataDriver::routeReply(const VDLEnginePackage &package)
{
    const auto route = std::find_if(std::cbegin(kReplyRoutes), std::cend(kReplyRoutes),
                                    [&](const ReplyRoute &r) { return r.commandNumber == package.commandNumber(); });
    if (route == std::cend(kReplyRoutes))
        return;
    // Of the replies passed through from chips behind the card only the HDMI version has a page.
    if (route->commandNumber == VDLPackageInteCtrl_Penetrate::kCommandNumber
        && package.subCommand() != VDLPackageInteCtrl::kSubCommandHdmiVersion)
        return;
    ReplyPages *audience = pages();
    if (!audience)
        return;
    for (const QByteArray &name : audiencePages(route->audience, audience->currentName()))
        audience->deliver(name, route->reply, package.data());
}

QByteArray DataDriver::readRCRegister(const CardHandle &card, quint8 port, quint8 cardIndex, quint32 address,
                                      quint16 length)
{
    const DetectionPause pause(DetectionPause::Form::Synchronous);
    // Only this read's own answer counts: the library's last block may be any card's, of any
    // address, even when its length matches.
    return card.ReadRCFPGARegister(port, cardIndex, address, length, true, 2000);
}

bool DataDriver::isCorrectConfigSupported()
{
    const SettingsFile settings;
    const QVariant value = settings.value(QLatin1String(kCorrectConfigSupport));
    // Read as every switch of the file is: an entry that is neither on nor off sets nothing.
    const std::optional<bool> supported = SettingsFile::switchValue(value);
    if (!supported)
        qWarning().noquote() << "settings: ignoring" << kCorrectConfigSupport << "=" << SettingsFile::text(value)
                             << "(not a value of this setting)";
    return supported.value_or(false);
}

bool DataDriver::setCorrectConfigSupported(bool supported)
{
    SettingsFile::write(
        [supported](QSettings &settings) { settings.setValue(QLatin1String(kCorrectConfigSupport), supported); });
    return supported;
}

QUuid DataDriver::currentCardUuid()
{
    const VDLAbstractSCItem *current = DAPI::GetCurrentUsingItem();
    return current ? current->internalUuid() : QUuid();
}

QString DataDriver::getPCBCategory()
{
    return getPCBCategory(CardHandle::inUse());
}

QString DataDriver::getPCBCategory(const CardHandle &card)
{
    // Each connected card keeps its own category: a second connection neither takes over nor
    // overwrites the first card's.
    const QString cached = m_pcbCategories.value(card.id());
    if (!cached.isEmpty())
        return cached;
    QString category;
    {
        // A card that is not the card in use is addressed for its reads.
        const AddressedCard addressed(card);
        const DetectionPause pause(DetectionPause::Form::SynchronousQuickResume);
        if (addressed.addressed())
            category = card.isBus() ? readBusPCBCategory(card) : readClassicPCBCategory(card);
    }
    qInfo() << "DataDriver::getPCBCategory() PCBCategory" << category;
    if (category.isEmpty())
        m_pcbCategories.remove(card.id());
    else
        m_pcbCategories.insert(card.id(), category);
    return category;
}

// The category that the first receiving card of the first answering port reports in its status.
QString DataDriver::readClassicPCBCategory(const CardHandle &card)
{
    // The ports of the card. A card that does not answer has no category: the library's kept
    // wiring and status list may be another card's.
    const VDLConnection *connection = readCardConnection(card);
    if (!connection)
        return {};
    for (const VDLSPort &port : connection->portList()) {
        qInfo() << "port index" << port.portIndex();
        const QList<VDL::RC::tagRCStatusInfo> status =
            card.ReadRCStatusInfo(quint8(port.portIndex()), 1, 0, 1, 3, true, 5000);
        if (!status.isEmpty()) {
            const VDL::RC::tagRCStatusInfo &first = status.constFirst();
            return VDLFileTransferChecker::pcbCategory(
                QByteArray(reinterpret_cast<const char *>(first.pcbBlock), sizeof(first.pcbBlock)));
        }
    }
    return {};
}

// On the bus the hardware text of the second end point of the first port with end points.
QString DataDriver::readBusPCBCategory(const CardHandle &card)
{
    for (const PortInfoEntity &port : card.ReadRCMonitorInfo3rd(true, 2000)) {
        const std::vector<EndPointInfoEntity> endPoints = port.getCards();
        if (endPoints.empty())
            continue;
        return endPoints.size() > 1 ? QString::fromStdString(endPoints.at(1).getHardware()) : QString();
    }
    return {};
}

void DataDriver::setPCBCategory(const QString &category)
{
    if (category.isEmpty())
        m_pcbCategories.clear();
    else
        m_pcbCategories.insert(currentCardUuid(), category);
}

bool DataDriver::isSameConnection(const PortCabinets &ports)
{
    return isSameConnection(CardHandle::inUse(), ports);
}

bool DataDriver::isSameConnection(const CardHandle &card, const PortCabinets &ports)
{
    if (ports.isEmpty())
        return false;
    PortCabinets wall;
    bool haveConnection = false;
    {
        // A card that is not the card in use is addressed for the read.
        const AddressedCard addressed(card);
        const DetectionPause pause(DetectionPause::Form::Synchronous);
        if (const VDLConnection *connection = addressed.addressed() ? readCardConnection(card) : nullptr) {
            haveConnection = true;
            for (const VDLSPort &port : connection->portList()) {
                QVector<int> cabinets;
                for (const VDLSModule &module : port.moduleList())
                    cabinets.append(module.index());
                wall.insert(port.portIndex(), cabinets);
            }
        }
    }
    if (!haveConnection || wall.size() != ports.size())
        return false;
    // The same cabinets on the same ports, in whatever order: compared as sorted lists, so that a
    // cabinet listed twice is not taken for another one.
    for (auto mine = wall.cbegin(), theirs = ports.cbegin(); mine != wall.cend(); ++mine, ++theirs) {
        if (mine.key() != theirs.key() || mine->size() != theirs->size())
            return false;
        QVector<int> a = *mine;
        QVector<int> b = *theirs;
        std::sort(a.begin(), a.end());
        std::sort(b.begin(), b.end());
        if (a != b)
            return false;
    }
    return true;
}

bool DataDriver::matchesConnection(const PortCabinets &ports)
{
    return isSameConnection(ports);
}

QSize DataDriver::moduleSize()
{
    return moduleSize(CardHandle::inUse());
}

QSize DataDriver::moduleSize(const CardHandle &card)
{
    // Each connected card keeps its own size, as its own category.
    const QSize cached = m_moduleSizes.value(card.id());
    if (!cached.isEmpty())
        return cached;
    const DetectionPause pause(DetectionPause::Form::Synchronous);
    // The wiring the pages work on, as they read or drew it for this card; the library's object
    // holding another card's wiring gives no size. It is not read again here: a read would replace
    // the library's object while a caller builds from it.
    const VDLConnection *connection = card.GetConnection();
    if (!connection)
        return QSize(0, 0);
    const int portCount = card.MaxPortCount();
    for (int port = 0; port < portCount; ++port) {
        if (!connection->isConnectedPort(port))
            continue;
        // Width and height of the board: two little-endian words at register 2.
        const QByteArray answer = readRCRegister(card, quint8(port), 0, 2, 4);
        if (answer.isEmpty())
            continue;
        if (answer.size() < 4) {
            qWarning() << "DataDriver::moduleSize: short register answer on port" << port << answer.toHex(' ');
            continue;
        }
        const auto *bytes = reinterpret_cast<const uchar *>(answer.constData());
        const QSize size(qFromLittleEndian<quint16>(bytes), qFromLittleEndian<quint16>(bytes + 2));
        m_moduleSizes.insert(card.id(), size);
        return size;
    }
    // No board of the card answered: the wiring's nominal size serves this call, and the next one
    // asks the boards again.
    return QSize(connection->moduleWidth(), connection->moduleHeight());
}

void DataDriver::setModuleSize(const QSize &size)
{
    if (size.isEmpty())
        m_moduleSizes.clear();
    else
        m_moduleSizes.insert(currentCardUuid(), size);
}

void DataDriver::setModuleSize(const CardHandle &card, const QSize &size)
{
    if (size.isEmpty())
        m_moduleSizes.remove(card.id());
    else
        m_moduleSizes.insert(card.id(), size);
}

/*
 * Adds the cabinet grid, cabinet size and sender-card backup data to the ports held by the base
 * class. The grid and size are either set directly, loaded from JSON or derived from the port
 * rectangles by calculateBaseInfo; they do not follow later port changes by themselves. Saving
 * extends the base class's JSON object with further keys, and loading checks both halves before it
 * changes anything.
 */
#include "VDLConnection.h"

#include "VDLJsonReader.h"

#include <QJsonArray>

#include <cmath>
#include <limits>

namespace {

// Shared by toJson and fromJson, so both sides agree on the spelling. Changing a key makes the
// field unreadable in files already written.
const QString kRow = QStringLiteral("row");
const QString kCol = QStringLiteral("col");
const QString kModuleWidth = QStringLiteral("moduleWidth");
const QString kModuleHeight = QStringLiteral("moduleHeight");
const QString kBackUpSC = QStringLiteral("backUpSC");
const QString kSCBackUpEnabled = QStringLiteral("scBackUpEnabled");
const QString kSCBackUpList = QStringLiteral("scBackUpList");
const QString kBackupPort = QStringLiteral("backupPort");
const QString kSourcePort = QStringLiteral("sourcePort");
const QString kSubPort = QStringLiteral("subPort");
const QString kPortPlacement = QStringLiteral("portPlacement");

} // namespace

void VDLConnection::setSCBackUpEnabled(bool enabled, bool isBackupCard)
{
    m_scBackUpEnabled = enabled;
    m_backUpSC = isBackupCard;
}

// Unites the port rectangles, starting from the first that is not null. Ports at x 0 to 128 and
// 128 to 256, both 128 high, give 256 by 128; without ports the result is a null rectangle.
QRectF VDLConnection::getScreenRect() const
{
    QRectF screen;
    for (const VDLSPort &port : portList())
        screen = screen.isNull() ? port.rect() : screen.united(port.rect());
    return screen;
}

void VDLConnection::calculateBaseInfo()
{
    m_moduleWidth = 0;
    m_moduleHeight = 0;
    const QList<VDLSPort> ports = portList();
    // A cabinet size must fit the 16-bit fields that hold it; a larger one (a file may say anything)
    // is passed over like an empty one.
    const auto fits = [](double size) { return size >= 1 && size <= std::numeric_limits<qint16>::max(); };
    // A width of 0 means that no size has been found yet. Accepted sizes are at least 1, so the
    // conversion to qint16 cannot leave 0 and the search ends with the first match. Both sides
    // come from the same module.
    for (auto port = ports.cbegin(); port != ports.cend() && m_moduleWidth == 0; ++port) {
        for (const VDLSModule &module : port->moduleList()) {
            if (fits(module.rect().width()) && fits(module.rect().height())) {
                m_moduleWidth = qint16(module.rect().width());
                m_moduleHeight = qint16(module.rect().height());
                break;
            }
        }
    }
    // Columns and rows within the range the connection file takes back.
    const auto cells = [](double extent, qint16 size) {
        // A partly covered cell counts as a whole one: an extent of 300 with size 128 gives 2.34,
        // so 3. The bound is applied before the conversion, because turning an out-of-range double
        // into int is undefined. Size 0, when no module fitted, gives 0 and avoids the division.
        return size > 0 ? int(qBound(0.0, std::ceil(extent / size), double(kMaxGridCells))) : 0;
    };
    const QRectF screen = getScreenRect();
    // The grid is counted from the screen origin, not from the first port, so right() is used
    // instead of width(). Ports covering x 256 to 512 with cabinets 128 wide give 4 columns.
    m_col = cells(screen.right(), m_moduleWidth);
    m_row = cells(screen.bottom(), m_moduleHeight);
}

// The limit itself is allowed: without sub-ports it is 655360 pixels, so 1024 by 640 passes and
// 1024 by 641 (656384) does not. An empty list passes.
bool VDLConnection::checkPortLoadArea(const QList<VDLSPort> &ports) const
{
    const qint64 capacity = subPortExist ? kSubPortLoadCapacity : kPortLoadCapacity;
    // Whole pixels of each side, multiplied in floating point: a side read from a file can be far
    // beyond any integer type.
    return std::all_of(ports.cbegin(), ports.cend(), [capacity](const VDLSPort &port) {
        return std::trunc(port.rect().width()) * std::trunc(port.rect().height()) <= double(capacity);
    });
}

QJsonObject VDLConnection::toJson() const
{
    QJsonObject json = VDLJsonConnection::toJson();
    json.insert(kRow, m_row);
    json.insert(kCol, m_col);
    json.insert(kModuleWidth, m_moduleWidth);
    json.insert(kModuleHeight, m_moduleHeight);
    json.insert(kBackUpSC, m_backUpSC);
    json.insert(kSCBackUpEnabled, m_scBackUpEnabled);
    QJsonArray backups;
    // Entries are written in ascending order of backup port, the order of the map.
    for (auto it = m_scBackUpList.cbegin(); it != m_scBackUpList.cend(); ++it)
        backups.append(QJsonObject{{kBackupPort, it.key()}, {kSourcePort, it.value()}});
    json.insert(kSCBackUpList, backups);
    json.insert(kSubPort, subPortExist);
    json.insert(kPortPlacement, portPlacement);
    return json;
}

// Reads its own fields into locals first and assigns them last. The base class's fromJson replaces
// the ports on success, so it may run only after these fields have passed; on failure it leaves
// the ports alone. A false result therefore leaves the whole object as it was.
bool VDLConnection::fromJson(const QJsonObject &json, QString *error)
{
    VDLJsonReader reader;
    const int row = int(reader.integer(json, kRow, 0, 0, kMaxGridCells));
    const int col = int(reader.integer(json, kCol, 0, 0, kMaxGridCells));
    const auto width = qint16(reader.integer(json, kModuleWidth, 0, 0, 32767));
    const auto height = qint16(reader.integer(json, kModuleHeight, 0, 0, 32767));
    const bool backUpSC = reader.boolean(json, kBackUpSC, false);
    const bool backUpEnabled = reader.boolean(json, kSCBackUpEnabled, false);
    QMap<int, int> backups;
    const QJsonArray backupArray = reader.array(json, kSCBackUpList);
    for (int i = 0; i < backupArray.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("scBackUpList[%1]").arg(i));
        const QJsonObject entry = backupArray.at(i).toObject();
        // A later entry with the same backup port replaces the earlier one.
        backups.insert(int(reader.integer(entry, kBackupPort, 0, 0, 255)), int(reader.integer(entry, kSourcePort, 0, 0, 255)));
    }
    const bool subPort = reader.boolean(json, kSubPort, false);
    const auto placement = quint8(reader.integer(json, kPortPlacement, 0, 0, 255));
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return false;
    }
    if (!VDLJsonConnection::fromJson(json, error))
        return false;
    m_row = row;
    m_col = col;
    m_moduleWidth = width;
    m_moduleHeight = height;
    m_backUpSC = backUpSC;
    m_scBackUpEnabled = backUpEnabled;
    m_scBackUpList = backups;
    subPortExist = subPort;
    portPlacement = placement;
    return true;
}

// A new field must be added here as well as in toJson and fromJson, or two wirings that differ
// only in it compare equal.
bool VDLConnection::operator==(const VDLConnection &other) const
{
    return VDLJsonConnection::operator==(other) && m_row == other.m_row && m_col == other.m_col
        && m_moduleWidth == other.m_moduleWidth && m_moduleHeight == other.m_moduleHeight
        && m_backUpSC == other.m_backUpSC && m_scBackUpEnabled == other.m_scBackUpEnabled
        && m_scBackUpList == other.m_scBackUpList && subPortExist == other.subPortExist
        && portPlacement == other.portPlacement;
}

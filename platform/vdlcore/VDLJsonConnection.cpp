/*
 * Keeps a list of ports, each with its chain of modules, and a separate list of rectangles
 * addressed by port index. Ports are looked up by their byte, and both adding and loading refuse a
 * repeated byte so that the lookup stays unambiguous. Area queries prefer the separate rectangle
 * and fall back to the ports themselves. Loading builds new lists and swaps them in only when the
 * whole input was accepted.
 */
#include "VDLJsonConnection.h"

#include "VDLJsonReader.h"

#include "PortByte.h"

#include <QJsonArray>

namespace {

const QString kPorts = QStringLiteral("ports");
const QString kPortRects = QStringLiteral("portRects");
const QString kPortByte = QStringLiteral("portByte");
const QString kRect = QStringLiteral("rect");
const QString kBackup = QStringLiteral("backup");
const QString kSrcBackupPort = QStringLiteral("srcBackupPort");
const QString kModules = QStringLiteral("modules");
const QString kIndex = QStringLiteral("index");

} // namespace

// The byte arrives signed but is stored unsigned, so -128 finds port byte 128. An unknown byte
// adds an empty port, which means that even a lookup can change the list. The reference points
// into m_ports and must not be kept across resetJsonData or fromJson.
VDLSPort &VDLJsonConnection::port(signed char byte)
{
    const quint8 portByte = quint8(byte);
    for (VDLSPort &port : m_ports) {
        if (port.portByte == portByte)
            return port;
    }
    m_ports.append(VDLSPort(portByte, QRectF()));
    return m_ports.last();
}

// Refuses a byte already present and leaves the existing port unchanged; port() returns the first
// match, so a duplicate would be out of its reach.
bool VDLJsonConnection::addPort(const VDLSPort &port)
{
    for (const VDLSPort &existing : qAsConst(m_ports)) {
        if (existing.portByte == port.portByte)
            return false;
    }
    m_ports.append(port);
    return true;
}

void VDLJsonConnection::resetJsonData()
{
    m_ports.clear();
    m_portRects.clear();
}

// Having an entry is not enough: at least one port with this index must have a module in its
// chain. Several entries may share an index.
bool VDLJsonConnection::isConnectedPort(int portIndex) const
{
    return std::any_of(m_ports.cbegin(), m_ports.cend(), [portIndex](const VDLSPort &port) {
        return port.portIndex() == portIndex && !port.moduleList().isEmpty();
    });
}

QRectF VDLJsonConnection::PortRect(int portIndex) const
{
    // A stored rectangle wins unless it is null. Indexes outside the list, negative ones included,
    // go on to the union below.
    if (portIndex >= 0 && portIndex < m_portRects.size() && !m_portRects.at(portIndex).isNull())
        return m_portRects.at(portIndex);
    QRectF area;
    for (const VDLSPort &port : m_ports) {
        if (port.portIndex() == portIndex)
            area = area.isNull() ? port.rect() : area.united(port.rect());
    }
    // Null when no port has this index.
    return area;
}

// Growing adds null rectangles, for which PortRect still uses the ports' own areas; going from 2
// to 4 leaves indexes 2 and 3 null. Shrinking drops the rectangles at the end, and a negative
// count empties the list.
void VDLJsonConnection::PortAreaAdjust(int maxPortCount)
{
    m_portRects.resize(qMax(0, maxPortCount));
}

// Ports, modules and rectangles keep their list order. For portRects the position is the port
// index, so null entries must be written too.
QJsonObject VDLJsonConnection::toJson() const
{
    QJsonArray ports;
    for (const VDLSPort &port : m_ports) {
        QJsonArray modules;
        for (const VDLSModule &module : port.moduleList())
            modules.append(QJsonObject{{kIndex, module.index()}, {kRect, VDLJsonReader::rectToJson(module.rect())}});
        ports.append(QJsonObject{{kPortByte, port.portByte},
                                 {kRect, VDLJsonReader::rectToJson(port.rect())},
                                 {kBackup, port.isBackupEnable()},
                                 {kSrcBackupPort, port.srcBackupPort()},
                                 {kModules, modules}});
    }
    QJsonArray rects;
    for (const QRectF &rect : m_portRects)
        rects.append(VDLJsonReader::rectToJson(rect));
    return QJsonObject{{kPorts, ports}, {kPortRects, rects}};
}

// Reads everything into local lists and asks the reader only at the end whether something failed.
// Until then the members are untouched, so a rejected file leaves the previous wiring in place.
// VDLConnection::fromJson relies on this.
bool VDLJsonConnection::fromJson(const QJsonObject &json, QString *error)
{
    VDLJsonReader reader;
    QList<VDLSPort> ports;
    const QJsonArray portArray = reader.array(json, kPorts);
    for (int i = 0; i < portArray.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("ports[%1]").arg(i));
        const QJsonObject object = portArray.at(i).toObject();
        // toObject() turns any other value into an empty object, so the wrong type has to be
        // reported separately.
        if (!portArray.at(i).isObject())
            reader.fail({}, QStringLiteral("expected an object"));
        // 0xFF addresses every port: no chain is cabled from it.
        VDLSPort port(quint8(reader.integer(object, kPortByte, 0, 0, PortByte::kAllPorts - 1)), reader.rect(object, kRect));
        // A port is found by its byte: a second port of the same byte could never be reached.
        for (const VDLSPort &earlier : qAsConst(ports)) {
            if (earlier.portByte == port.portByte)
                reader.fail(kPortByte, QStringLiteral("port byte %1 appears twice").arg(port.portByte));
        }
        port.setBackupEnable(reader.boolean(object, kBackup, false));
        port.setSrcBackupPort(quint8(reader.integer(object, kSrcBackupPort, VDLSPort::kNoBackupSource, 0, 255)));
        const QJsonArray modules = reader.array(object, kModules);
        for (int m = 0; m < modules.size(); ++m) {
            VDLJsonReader::Scope moduleScope(reader, QStringLiteral("modules[%1]").arg(m));
            const QJsonObject module = modules.at(m).toObject();
            // The accepted range is that of a 16-bit short, so the conversion loses nothing.
            port.addModule(VDLSModule(short(reader.integer(module, kIndex, 0, -32768, 32767)), reader.rect(module, kRect)));
        }
        ports.append(port);
    }
    QVector<QRectF> rects;
    const QJsonArray rectArray = reader.array(json, kPortRects);
    for (int i = 0; i < rectArray.size(); ++i) {
        VDLJsonReader::Scope scope(reader, QStringLiteral("portRects[%1]").arg(i));
        // The reader takes a rectangle by key from an object, so the bare array element is wrapped
        // in one first.
        rects.append(reader.rect(QJsonObject{{kRect, rectArray.at(i)}}, kRect));
    }
    if (!reader.ok()) {
        if (error)
            *error = reader.error();
        return false;
    }
    m_ports = ports;
    m_portRects = rects;
    return true;
}

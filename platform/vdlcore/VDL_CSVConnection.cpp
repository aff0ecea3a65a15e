#include "VDL_CSVConnection.h"

#include "PortByte.h"
#include "VDLConnection.h"

#include <QFile>
#include <QList>

#include <array>
#include <cmath>
#include <map>

namespace {

struct Cabinet
{
    int port = 0;
    int subPort = 0;
    int index = 0;
    std::array<int, 4> rect{};
};

// Column limits, in file numbering (ports and places from 1, sub-port 0 when there are none).
constexpr std::array<std::pair<int, int>, 7> kColumnRange = {{
    {1, 32},
    {0, 8},
    {1, 65536},
    {-1000000, 1000000},
    {-1000000, 1000000},
    {0, 1000000},
    {0, 1000000},
}};

} // namespace

bool VDL_CSVConnection::ReadCSVContent(const std::string &path)
{
    m_info = QJsonObject();
    m_chains.clear();
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        m_error = file.errorString();
        return false;
    }
    if (file.size() > kMaxFileSize) {
        m_error = QStringLiteral("the file is larger than %1 bytes").arg(kMaxFileSize);
        return false;
    }
    if (!parse(file.readAll())) {
        m_chains.clear();
        return false;
    }
    m_error.clear();
    return true;
}

void VDL_CSVConnection::getCSVConnectionModuleBaseInfo_Json(QJsonObject &info) const
{
    info = m_info;
}

void VDL_CSVConnection::getCSVContentList_Json(QMap<int, QJsonArray> &chains) const
{
    chains = m_chains;
}

bool VDL_CSVConnection::parse(const QByteArray &content)
{
    // Cabinets per port byte, ordered by their place in the chain.
    std::map<int, std::map<int, Cabinet>> byPort;
    const QList<QByteArray> lines = content.split('\n');
    int cabinetWidth = 0;
    int cabinetHeight = 0;
    int narrowest = 0; // the smallest width and height of a cabinet that has a size
    int lowest = 0;
    int right = 0;
    int bottom = 0;
    // Per port: its first line, and whether it numbers its sub-port. Sub-port 0 (none) and
    // sub-port 1 are the same port byte: lines that mix the two forms would join chains they give
    // apart.
    std::map<int, std::pair<int, bool>> subPortsOfPort;
    for (int lineNumber = 0; lineNumber < lines.size(); ++lineNumber) {
        const QByteArray line = lines.at(lineNumber).trimmed();
        if (line.isEmpty())
            continue;
        const QList<QByteArray> fields = line.split(',');
        if (fields.size() != int(kColumnRange.size())) {
            m_error = QStringLiteral("line %1: expected 7 values, found %2").arg(lineNumber + 1).arg(fields.size());
            return false;
        }
        std::array<int, 7> values{};
        for (std::size_t column = 0; column < values.size(); ++column) {
            bool ok = false;
            values[column] = fields.at(int(column)).trimmed().toInt(&ok);
            if (!ok || values[column] < kColumnRange[column].first || values[column] > kColumnRange[column].second) {
                m_error = QStringLiteral("line %1, column %2: %3 is not a valid value")
                              .arg(lineNumber + 1)
                              .arg(column + 1)
                              .arg(QString::fromLatin1(fields.at(int(column)).trimmed()));
                return false;
            }
        }
        const auto [first, fresh] = subPortsOfPort.emplace(values[0], std::make_pair(lineNumber + 1, values[1] > 0));
        if (!fresh && first->second.second != (values[1] > 0)) {
            m_error = QStringLiteral("line %1: sub-port %2 of port %3, where line %4 gives %5: the sub-ports of a "
                                     "port are numbered on every line or on none")
                          .arg(lineNumber + 1)
                          .arg(values[1])
                          .arg(values[0])
                          .arg(first->second.first)
                          .arg(first->second.second ? QStringLiteral("one") : QStringLiteral("none (0)"));
            return false;
        }
        Cabinet cabinet{values[0] - 1, values[1] > 0 ? values[1] - 1 : 0, values[2] - 1,
                        {values[3], values[4], values[5], values[6]}};
        const int portByte = (cabinet.port & 0x1f) | (cabinet.subPort << 5);
        // Port 32's sub-port 8 makes the byte that addresses every port: no chain is cabled from it.
        if (PortByte::addressesAllPorts(portByte)) {
            m_error = QStringLiteral("line %1: port %2, sub-port %3 is the port byte of every port")
                          .arg(lineNumber + 1)
                          .arg(values[0])
                          .arg(values[1]);
            return false;
        }
        if (!byPort[portByte].emplace(cabinet.index, cabinet).second) {
            m_error = QStringLiteral("line %1: place %2 of port %3 appears twice").arg(lineNumber + 1).arg(values[2]).arg(values[0]);
            return false;
        }
        if (values[5] > 0 && values[6] > 0) {
            if (cabinetWidth == 0) {
                cabinetWidth = values[5];
                cabinetHeight = values[6];
            }
            narrowest = narrowest == 0 ? values[5] : qMin(narrowest, values[5]);
            lowest = lowest == 0 ? values[6] : qMin(lowest, values[6]);
        }
        right = qMax(right, values[3] + values[5]);
        bottom = qMax(bottom, values[4] + values[6]);
    }
    if (byPort.empty()) {
        m_error = QStringLiteral("the file holds no cabinet");
        return false;
    }
    for (const auto &[portByte, cabinets] : byPort) {
        QJsonArray chain;
        for (const auto &entry : cabinets) {
            const Cabinet &cabinet = entry.second;
            chain.append(QJsonObject{{QStringLiteral("xInScreen"), cabinet.rect[0]},
                                     {QStringLiteral("yInScreen"), cabinet.rect[1]},
                                     {QStringLiteral("width"), cabinet.rect[2]},
                                     {QStringLiteral("height"), cabinet.rect[3]},
                                     {QStringLiteral("portIndex"), cabinet.port},
                                     {QStringLiteral("subportIndex"), cabinet.subPort}});
        }
        m_chains.insert(portByte, chain);
    }
    const auto cells = [](int extent, int size) { return size > 0 ? int(std::ceil(double(extent) / size)) : 0; };
    const int col = cells(right, cabinetWidth);
    const int row = cells(bottom, cabinetHeight);
    // The grid goes to the wiring's counts, which a JSON file holds as far as they go. Its cells are
    // the first sized cabinet's, and a file written again (the diagram writes its ports in its own
    // order) may begin with another: the grid the smallest sides would give must fit too, so that
    // whether a file loads does not hang on the order of its lines.
    const int mostCols = cells(right, narrowest);
    const int mostRows = cells(bottom, lowest);
    if (mostCols > VDLConnection::kMaxGridCells || mostRows > VDLConnection::kMaxGridCells) {
        m_error = QStringLiteral("a grid of up to %1 columns and %2 rows of cabinets %3 and %4 pixels at the least, "
                                 "more than the %5 a wiring holds")
                      .arg(mostCols)
                      .arg(mostRows)
                      .arg(narrowest)
                      .arg(lowest)
                      .arg(VDLConnection::kMaxGridCells);
        return false;
    }
    m_info = QJsonObject{{QStringLiteral("col"), col},
                         {QStringLiteral("row"), row},
                         {QStringLiteral("width"), cabinetWidth},
                         {QStringLiteral("height"), cabinetHeight}};
    return true;
}

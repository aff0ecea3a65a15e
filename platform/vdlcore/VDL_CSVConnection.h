#pragma once

#include "vdlcore_export.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>

#include <string>

// Reads the connection CSV file that the connection diagram writes: one line per chained cabinet
// with seven integers (port + 1, sub-port + 1 or 0, place in the chain + 1, x, y, width, height),
// into the shapes the diagram's loader takes.
class VDLCORE_EXPORT VDL_CSVConnection
{
public:
    static constexpr qint64 kMaxFileSize = 16 * 1024 * 1024;

    // False for a file that cannot be read or holds no valid cabinet line; errorString() says why
    // and the getters then give nothing.
    bool ReadCSVContent(const std::string &path);
    // "col", "row", "width" and "height" of the cabinet grid: the size of the first cabinet with a
    // size, and as many columns and rows as reach the far edges of the cabinets.
    void getCSVConnectionModuleBaseInfo_Json(QJsonObject &info) const;
    // Per port byte, the cabinets in chain order with "xInScreen", "yInScreen", "width",
    // "height", "portIndex" and "subportIndex" (both from 0).
    void getCSVContentList_Json(QMap<int, QJsonArray> &chains) const;

    QString errorString() const { return m_error; }

private:
    bool parse(const QByteArray &content);

    QJsonObject m_info;
    QMap<int, QJsonArray> m_chains;
    QString m_error;
};

#pragma once

#include "VDLJsonConnection.h"
#include "vdlcore_export.h"

#include <QMap>
#include <QMetaType>
#include <QRectF>

// The wiring of one wall: the cabinet grid, the cabinet size, the ports with their chains and the
// backup between sender cards. A value class: the device-control library keeps one and hands out
// a pointer to it, pages and files make their own.
class VDLCORE_EXPORT VDLConnection : public VDLJsonConnection
{
public:
    // Pixels one port drives; in sub-port mode the limit applies to each sub-port.
    static constexpr int kPortLoadCapacity = 0xA0000;
    static constexpr int kSubPortLoadCapacity = 0x500000;
    // The most columns or rows a wiring, and so a connection file, holds.
    static constexpr int kMaxGridCells = 65535;

    int row() const { return m_row; }
    void setRow(int row) { m_row = row; }
    int col() const { return m_col; }
    void setCol(int col) { m_col = col; }
    qint16 moduleWidth() const { return m_moduleWidth; }
    void setModuleWidth(qint16 width) { m_moduleWidth = width; }
    qint16 moduleHeight() const { return m_moduleHeight; }
    void setModuleHeight(qint16 height) { m_moduleHeight = height; }

    // This card is the backup card of a pair of sender cards.
    bool isBackUpSC() const { return m_backUpSC; }
    bool SCBackUpEnabled() const { return m_scBackUpEnabled; }
    void setSCBackUpEnabled(bool enabled, bool isBackupCard);
    // Backup port byte to source port byte.
    void setSCBackUpList(QMap<int, int> &list) { m_scBackUpList = list; }
    QMap<int, int> SCBackUpList() const { return m_scBackUpList; }

    // The area the ports cover, in screen pixels.
    QRectF getScreenRect() const;
    // Takes the cabinet size from the first cabinet with a size and the grid from the covered area.
    void calculateBaseInfo();
    // True when no port of the list covers more pixels than one port (or sub-port) drives.
    bool checkPortLoadArea(const QList<VDLSPort> &ports) const;

    QJsonObject toJson() const override;
    bool fromJson(const QJsonObject &json, QString *error) override;

    bool operator==(const VDLConnection &other) const;
    bool operator!=(const VDLConnection &other) const { return !(*this == other); }

    // Ports are divided into sub-ports.
    bool subPortExist = false;
    // Port rectangles are placed by their own position (set by the diagram conversion).
    quint8 portPlacement = 0;

private:
    int m_row = 0;
    int m_col = 0;
    qint16 m_moduleWidth = 0;
    qint16 m_moduleHeight = 0;
    bool m_backUpSC = false;
    bool m_scBackUpEnabled = false;
    QMap<int, int> m_scBackUpList;
};

// Pages hand the wiring to each other by name (meta-calls), as a pointer the library owns.
Q_DECLARE_METATYPE(VDLConnection *)

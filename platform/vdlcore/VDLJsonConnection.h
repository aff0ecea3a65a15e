#pragma once

#include "VDLJsonHelper.h"
#include "VDLSPort.h"
#include "vdlcore_export.h"

#include <QList>
#include <QRectF>
#include <QVector>

// The ports of a connection with their chains, and in sub-port mode the physical area of each port.
class VDLCORE_EXPORT VDLJsonConnection : public VDLJsonHelper
{
public:
    QList<VDLSPort> portList() const { return m_ports; }
    // The port with this byte; an empty one is added when there is none.
    VDLSPort &port(signed char byte);
    // Adds the port; false (and nothing added) when a port with its byte is already there.
    bool addPort(const VDLSPort &port);
    void resetJsonData();

    // True when a port of this index (any sub-port) carries cabinets.
    bool isConnectedPort(int portIndex) const;
    // The area of a port index: its entry of the port-area vector when there is one, otherwise the
    // union of the rectangles of its ports.
    QRectF PortRect(int portIndex) const;

    void SetPortRectVec(QVector<QRectF> &rects) { m_portRects = rects; }
    QVector<QRectF> portRectVec() const { return m_portRects; }
    // Makes the port-area vector hold exactly maxPortCount entries.
    void PortAreaAdjust(int maxPortCount);

    QJsonObject toJson() const override;
    bool fromJson(const QJsonObject &json, QString *error) override;

    bool operator==(const VDLJsonConnection &other) const
    {
        return m_ports == other.m_ports && m_portRects == other.m_portRects;
    }

private:
    QList<VDLSPort> m_ports;
    QVector<QRectF> m_portRects;
};

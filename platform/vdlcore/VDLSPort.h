/*
 * Holds one chain as a plain value: address byte, rectangle, backup settings and cabinets. The
 * port and sub-port numbers are computed from the byte at each call, so they follow when it
 * changes.
 */
#pragma once

#include "VDLSModule.h"
#include "vdlcore_export.h"

#include <QList>
#include <QRectF>

// One chain of cabinets on a sender-card output, addressed by its port byte (port in bits 0..4,
// sub-port in bits 5..7).
class VDLCORE_EXPORT VDLSPort
{
public:
    // As an address this would be port 31, sub-port 7, the byte the CSV reader refuses because it
    // stands for every port.
    static constexpr quint8 kNoBackupSource = 255;

    VDLSPort() = default;
    VDLSPort(quint8 byte, const QRectF &rect) : portByte(byte), m_rect(rect) {}

    // Byte 0x43 gives port 3 here and sub-port 2 below, both counted from 0.
    int portIndex() const { return portByte & 0x1f; }
    int subPortIndex() const { return portByte >> 5; }

    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }

    bool isBackupEnable() const { return m_backupEnable; }
    void setBackupEnable(bool enable) { m_backupEnable = enable; }
    quint8 srcBackupPort() const { return m_srcBackupPort; }
    void setSrcBackupPort(quint8 byte) { m_srcBackupPort = byte; }

    QList<VDLSModule> moduleList() const { return m_modules; }
    // Neither sorts by index nor looks for duplicates; the order of adding counts in operator==.
    void addModule(const VDLSModule &module) { m_modules.append(module); }
    void clearModules() { m_modules.clear(); }

    bool operator==(const VDLSPort &other) const
    {
        return portByte == other.portByte && m_rect == other.m_rect && m_backupEnable == other.m_backupEnable
            && m_srcBackupPort == other.m_srcBackupPort && m_modules == other.m_modules;
    }

    quint8 portByte = 0;

private:
    QRectF m_rect;
    bool m_backupEnable = false;
    quint8 m_srcBackupPort = kNoBackupSource;
    QList<VDLSModule> m_modules;
};

#pragma once

#include "quillet_export.h"

#include <QPoint>
#include <QSize>

// Position and size of the windows of a split video output, as the split-window item sees them;
// the host program implements it and keeps ownership. Arguments: value, window channel, sync flag,
// time-out in ms. Results are result codes (1 success).
class QUILLET_EXPORT HDMISettingManger
{
public:
    HDMISettingManger() = default;
    HDMISettingManger(const HDMISettingManger &) = default;
    HDMISettingManger(HDMISettingManger &&) = default;
    HDMISettingManger &operator=(const HDMISettingManger &) = default;
    HDMISettingManger &operator=(HDMISettingManger &&) = default;

    virtual unsigned short WriteHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs);
    virtual unsigned short ReadHDIMIWindowSize(unsigned short channel, bool sync, int timeoutMs);
    virtual QSize GetHDIMIWindowSize();
    virtual unsigned short SaveHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs);
    virtual unsigned short WriteHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs);
    virtual unsigned short ReadHDIMIWindowPos(unsigned short channel, bool sync, int timeoutMs);
    virtual QPoint GetHDIMIWindowPos();
    virtual unsigned short SaveHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs);

protected:
    // Never deleted through the interface: the host owns its implementation.
    ~HDMISettingManger() = default;
};

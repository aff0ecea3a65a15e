#include "HDMISettingDataDriver.h"

#include <DAPI.h>

namespace {

// The library's channel type holds the low 8 bits of the window number.
DAPI::UI::EHDMIChannel channelOf(unsigned short channel)
{
    return DAPI::UI::EHDMIChannel(channel & 0xFF);
}

} // namespace

HDMISettingDataDriver::HDMISettingDataDriver(QObject *parent)
    : QObject(parent)
{
}

unsigned short HDMISettingDataDriver::WriteHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs)
{
    return DAPI::WriteHDIMIWindowSize(size, channelOf(channel), sync, timeoutMs);
}

unsigned short HDMISettingDataDriver::ReadHDIMIWindowSize(unsigned short channel, bool sync, int timeoutMs)
{
    return DAPI::ReadHDIMIWindowSize(channelOf(channel), sync, timeoutMs);
}

QSize HDMISettingDataDriver::GetHDIMIWindowSize()
{
    return DAPI::GetHDIMIWindowSize();
}

unsigned short HDMISettingDataDriver::SaveHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs)
{
    return DAPI::SaveHDIMIWindowSize(size, channelOf(channel), sync, timeoutMs);
}

unsigned short HDMISettingDataDriver::WriteHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs)
{
    return DAPI::WriteHDIMIWindowPos(pos, channelOf(channel), sync, timeoutMs);
}

unsigned short HDMISettingDataDriver::ReadHDIMIWindowPos(unsigned short channel, bool sync, int timeoutMs)
{
    return DAPI::ReadHDIMIWindowPos(channelOf(channel), sync, timeoutMs);
}

QPoint HDMISettingDataDriver::GetHDIMIWindowPos()
{
    return DAPI::GetHDIMIWindowPos();
}

unsigned short HDMISettingDataDriver::SaveHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs)
{
    return DAPI::SaveHDIMIWindowPos(pos, channelOf(channel), sync, timeoutMs);
}

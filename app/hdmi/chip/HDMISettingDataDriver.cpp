/*
 * Forwards each window size and position call to a card handle fetched anew for that call, so a
 * change of card takes effect at the next call. Write, read and save return the library's result
 * code. A value read is collected with the matching Get call, which names no window, so it belongs
 * straight after the read it is for.
 */
#include "HDMISettingDataDriver.h"

namespace {

// The library's channel type holds the low 8 bits of the window number.
DAPI::UI::EHDMIChannel channelOf(unsigned short channel)
{
    // Drops the high byte: 0x0102 becomes channel 2, while window numbers 1 to 4 pass unchanged.
    return DAPI::UI::EHDMIChannel(channel & 0xFF);
}

} // namespace

// The function must hold a target, since calling an empty std::function throws
// std::bad_function_call.
HDMISettingDataDriver::HDMISettingDataDriver(std::function<CardHandle()> card, QObject *parent)
    : QObject(parent)
    , m_card(std::move(card))
{
}

unsigned short HDMISettingDataDriver::WriteHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs)
{
    return m_card().WriteHDIMIWindowSize(size, channelOf(channel), sync, timeoutMs);
}

unsigned short HDMISettingDataDriver::ReadHDIMIWindowSize(unsigned short channel, bool sync, int timeoutMs)
{
    return m_card().ReadHDIMIWindowSize(channelOf(channel), sync, timeoutMs);
}

QSize HDMISettingDataDriver::GetHDIMIWindowSize()
{
    return m_card().GetHDIMIWindowSize();
}

unsigned short HDMISettingDataDriver::SaveHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs)
{
    return m_card().SaveHDIMIWindowSize(size, channelOf(channel), sync, timeoutMs);
}

unsigned short HDMISettingDataDriver::WriteHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs)
{
    return m_card().WriteHDIMIWindowPos(pos, channelOf(channel), sync, timeoutMs);
}

unsigned short HDMISettingDataDriver::ReadHDIMIWindowPos(unsigned short channel, bool sync, int timeoutMs)
{
    return m_card().ReadHDIMIWindowPos(channelOf(channel), sync, timeoutMs);
}

QPoint HDMISettingDataDriver::GetHDIMIWindowPos()
{
    return m_card().GetHDIMIWindowPos();
}

unsigned short HDMISettingDataDriver::SaveHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs)
{
    return m_card().SaveHDIMIWindowPos(pos, channelOf(channel), sync, timeoutMs);
}

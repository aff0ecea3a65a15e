#pragma once

#include "device/CardHandle.h"

#include <ConnectionControl/HDMISettingManger.h>

#include <QObject>

#include <functional>

// Reads and writes the position and size of the HDMI chip's split windows for the window items of
// the split-screen scene, through the device-control library; the channel is the window number.
// Every call goes to the card the windows belong to, as `card` gives it at the time of the call (a
// null handle when nothing may reach a card now).
class HDMISettingDataDriver : public QObject, public HDMISettingManger
{
    Q_OBJECT
public:
    explicit HDMISettingDataDriver(std::function<CardHandle()> card, QObject *parent = nullptr);

    unsigned short WriteHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs) override;
    unsigned short ReadHDIMIWindowSize(unsigned short channel, bool sync, int timeoutMs) override;
    QSize GetHDIMIWindowSize() override;
    unsigned short SaveHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs) override;
    unsigned short WriteHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs) override;
    unsigned short ReadHDIMIWindowPos(unsigned short channel, bool sync, int timeoutMs) override;
    QPoint GetHDIMIWindowPos() override;
    unsigned short SaveHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs) override;

private:
    std::function<CardHandle()> m_card;
};

#pragma once

#include <ConnectionControl/HDMISettingManger.h>

#include <QObject>

// Reads and writes the position and size of the HDMI chip's split windows for the window items of
// the split-screen scene, through the device-control library; the channel is the window number.
class HDMISettingDataDriver : public QObject, public HDMISettingManger
{
    Q_OBJECT
public:
    explicit HDMISettingDataDriver(QObject *parent = nullptr);

    unsigned short WriteHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs) override;
    unsigned short ReadHDIMIWindowSize(unsigned short channel, bool sync, int timeoutMs) override;
    QSize GetHDIMIWindowSize() override;
    unsigned short SaveHDIMIWindowSize(QSize size, unsigned short channel, bool sync, int timeoutMs) override;
    unsigned short WriteHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs) override;
    unsigned short ReadHDIMIWindowPos(unsigned short channel, bool sync, int timeoutMs) override;
    QPoint GetHDIMIWindowPos() override;
    unsigned short SaveHDIMIWindowPos(QPoint pos, unsigned short channel, bool sync, int timeoutMs) override;
};

#pragma once

#include <QByteArray>
#include <QUuid>
#include <QWidget>

// Base of every device page and guide page: the shell tells a page through these operations that a
// sender card came or went and that the page became current, and the device-operation driver hands
// it the replies of the device library. A page that wants to hear of being entered declares its
// slot_EnterNavigatPage override as a Qt slot: the navigator calls it by name, queued.
class AbstractWidget : public QWidget
{
    Q_OBJECT
public:
    explicit AbstractWidget(QWidget *parent = nullptr);

    virtual void slot_ConnectItem();
    virtual void slot_DisConnectItem(QUuid internalUuid);
    virtual void slot_EnterNavigatPage();

    // Reply handlers: the result is informative only (overrides return 1 when they used the data).
    virtual quint16 onParseReadBrightness(const QByteArray &data);
    virtual quint16 onParseReadContrast(const QByteArray &data);
    virtual quint16 onParseReadSaturation(const QByteArray &data);
    virtual quint16 onParseReadVideoSource(quint8 source);
    virtual quint16 onParseReadColorTempMode(quint8 mode);
    virtual quint16 onParseReadColorTemperature(const QByteArray &data);
    virtual quint16 onParseReadMCUAppVersion(const QByteArray &data);
    virtual quint16 onParseReadMCUBootVersion(const QByteArray &data);
    virtual quint16 onParseReadAndroidVersion(const QByteArray &data);
    virtual quint16 onParseReadSCFPGARegister(const QByteArray &data);
    virtual quint16 onParseReadHDMIVersion(const QByteArray &data);

    // True while the page holds device work that must not lose its sender card.
    virtual bool blockDisConnectItem();

protected:
    // Style-sheet backgrounds and borders apply to plain widget subclasses only through PE_Widget.
    void paintEvent(QPaintEvent *event) override;
};

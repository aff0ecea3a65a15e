#pragma once

#include "EventDriver.h"
#include "ReplyPages.h"

#include <QHash>
#include <QObject>
#include <QSize>
#include <QString>
#include <QUuid>

#include <memory>

class VDLEnginePackage;

// The device-operation driver: keeps the PCB category and cabinet size of the connected wall, and
// hands the reply packages that the package dispatcher posts to the pages that show them.
class DataDriver : public QObject, public EventDriver
{
    Q_OBJECT
public:
    // Makes the driver and registers it for the replies. Called once, by the project client.
    static std::shared_ptr<EventDriver> create();

    // Replies go to the pages given (the program's own ones when null).
    explicit DataDriver(ReplyPages *pages = nullptr);
    ~DataDriver() override;

    void init() override;

    bool isCorrectConfigSupported() override;
    bool setCorrectConfigSupported(bool supported) override;
    QString getPCBCategory() override;
    QString getPCBCategory(const CardHandle &card) override;
    void setPCBCategory(const QString &category) override;
    bool isSameConnection(const PortCabinets &ports) override;
    bool isSameConnection(const CardHandle &card, const PortCabinets &ports) override;
    bool matchesConnection(const PortCabinets &ports) override;
    QSize moduleSize() override;
    QSize moduleSize(const CardHandle &card) override;
    void setModuleSize(const QSize &size) override;
    void setModuleSize(const CardHandle &card, const QSize &size) override;

    // Routes the dispatcher's reply packages; every event then goes on to QObject::event.
    bool event(QEvent *event) override;

private:
    void routeReply(const VDLEnginePackage &package);
    QByteArray readRCRegister(const CardHandle &card, quint8 port, quint8 cardIndex, quint32 address, quint16 length);
    QString readClassicPCBCategory(const CardHandle &card);
    QString readBusPCBCategory(const CardHandle &card);
    QUuid currentCardUuid();
    ReplyPages *pages() const;

    // By the internal id of the card they were read from (null: no card in use).
    QHash<QUuid, QString> m_pcbCategories;
    QHash<QUuid, QSize> m_moduleSizes;
    ReplyPages *m_pages = nullptr;
    bool m_registered = false;
};

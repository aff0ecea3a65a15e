#pragma once

// What the monitoring tests share: a receiving-card page that owns the monitor view as the real one
// does, the simulated wall with a classic and a bus card, and an answerer for the view's message box.

#include "monitor/monitoring/MCMonitor.h"
#include "shell/AbstractWidget.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"

#include "MessageBoxAnswerer.h"
#include "SimWall.h"
#include "TestWall.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QPointer>
#include <QTableWidget>
#include <QTimer>

#include <functional>

// Stands in for the receiving-card page: it owns the one monitor view and hands it out by name.
class MonitorHostPage : public AbstractWidget
{
    Q_OBJECT
public:
    explicit MonitorHostPage(QWidget *parent = nullptr)
        : AbstractWidget(parent)
    {
        setObjectName(QStringLiteral("PageMCReceiveCard"));
    }

    Q_INVOKABLE QWidget *monitor()
    {
        if (!m_Monitor)
            m_Monitor = new MCMonitor(this);
        return m_Monitor;
    }

    MCMonitor *view() { return qobject_cast<MCMonitor *>(monitor()); }

private:
    MCMonitor *m_Monitor = nullptr;
};

namespace MonitorKit {

// Changes one receiving card of a sender card on the simulated wall.
inline void changeCard(int senderIndex, int port, int card, const std::function<void(SimReceivingCard &)> &change)
{
    SimWall::instance().write(
        [&](SimWallModel &model) { change(model.card(TestWall::uuidOf(senderIndex))->ports[port].cards[card]); });
}

inline void changeAllCards(int senderIndex, const std::function<void(SimReceivingCard &)> &change)
{
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimPort &port : model.card(TestWall::uuidOf(senderIndex))->ports) {
            for (SimReceivingCard &card : port.cards)
                change(card);
        }
    });
}

// The texts of one table row, empty for cells without an item.
inline QStringList rowTexts(const QTableWidget *table, int row)
{
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column) {
        const QTableWidgetItem *item = table->item(row, column);
        texts.append(item ? item->text() : QString());
    }
    return texts;
}

inline bool isRed(const QTableWidget *table, int row, int column)
{
    const QTableWidgetItem *item = table->item(row, column);
    return item && item->foreground().style() != Qt::NoBrush && item->foreground().color() == QColor(Qt::red);
}

inline PacketCalculateEntity packets(long long sent, long long received, long long right)
{
    PacketCalculateEntity entity;
    entity.setPacketSendTotal(sent);
    entity.setPacketReceiveTotal(received);
    entity.setPacketRightTotal(right);
    return entity;
}

inline EndPointInfoEntity endPoint(int cardNum, const QString &voltage, const QString &temperature,
                                   std::vector<PacketCalculateEntity> links = {}, int type = 0)
{
    EndPointInfoEntity card;
    card.setCardNum(cardNum);
    card.setVoltage(voltage.toStdString());
    card.setTemperature(temperature.toStdString());
    card.setPackets(std::move(links));
    card.setType(type);
    return card;
}

inline PortInfoEntity port(int portNum, std::vector<EndPointInfoEntity> cards, long long sent = 0, long long received = 0,
                           long long right = 0)
{
    PortInfoEntity entity;
    entity.setPortNum(portNum);
    entity.setCardCount(int(cards.size()));
    entity.setCards(std::move(cards));
    entity.setPacketSendTotal(sent);
    entity.setPacketReceiveTotal(received);
    entity.setPacketRightTotal(right);
    return entity;
}

} // namespace MonitorKit

#pragma once

// What the gap tests read back: the cards' gap-test register on the simulated wall and the values
// the pattern window holds; and how they answer the page's questions and take its tips.

#include "calibration/send/TestScreenHelper.h"
#include "gap/GapData.h"
#include "gap/GapDataHelper.h"
#include "shell/MaskWidget.h"
#include "shell/ProgressMessageWnd.h"

#include "BlinkDialog.h"
#include "SimWall.h"
#include "TestWall.h"

#include <QAbstractButton>
#include <QApplication>
#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QPushButton>
#include <QRect>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QVector>

#include <functional>

namespace gapkit {

// One classic card with `ports` chains of `cabinets` cabinets of 64 x 32 pixels, its receiving
// cards reporting this gap-support byte in register 147.
inline QJsonObject gapWall(int gapSupport, int ports = 2, int cabinets = 2)
{
    QJsonObject card = TestWall::senderCard(1, 2, ports, cabinets);
    QJsonObject receiving = card.value(QStringLiteral("receivingCardDefaults")).toObject();
    receiving[QStringLiteral("gapSupport")] = gapSupport;
    card[QStringLiteral("receivingCardDefaults")] = receiving;
    return TestWall::wall({card});
}

// Card 1 as gapWall makes it with gap support, and beside it card 2 with one chain of `cabinets`
// cabinets.
inline QJsonObject twoGapCards(int ports = 2, int cabinets = 2)
{
    QJsonObject wall = gapWall(1, ports, cabinets);
    QJsonObject second = TestWall::senderCard(2, 2, 1, cabinets);
    QJsonObject receiving = second.value(QStringLiteral("receivingCardDefaults")).toObject();
    receiving[QStringLiteral("gapSupport")] = 1;
    second[QStringLiteral("receivingCardDefaults")] = receiving;
    QJsonArray cards = wall.value(QStringLiteral("senderCards")).toArray();
    cards.append(second);
    wall[QStringLiteral("senderCards")] = cards;
    return wall;
}

// What every receiving card of that sender card holds and keeps in one of its data stores.
using CardStore = SimCalibrationStore SimReceivingCard::*;
inline QList<SimCalibrationStore> storesOf(const QUuid &sender, CardStore store)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        QList<SimCalibrationStore> stores;
        for (const SimPort &port : model.card(sender)->ports)
            for (const SimReceivingCard &card : port.cards)
                stores << card.*store;
        return stores;
    });
}

// The store of every receiving card of that sender card holds these bytes and keeps none.
inline void setStoresLive(const QUuid &sender, CardStore store, const QByteArray &live)
{
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimPort &port : model.card(sender)->ports)
            for (SimReceivingCard &card : port.cards)
                card.*store = SimCalibrationStore{live, QByteArray()};
    });
}

// The card drops off the wall and the detection notes it; false when it is still in use.
inline bool unplug(const QUuid &card)
{
    SimWall::instance().write([&](SimWallModel &model) { model.card(card)->present = false; });
    return TestWall::detect() && !VDL::SCItem::VDLSCItemManager::getInstance()->isUsing(card);
}

// Runs f on the simulated card 1 under the wall's lock and gives back what f gives.
template <typename F>
auto onCard(F &&f)
{
    return SimWall::instance().write([&](SimWallModel &model) { return f(*model.card(TestWall::uuidOf(1))); });
}

// A switch of that sender card as the simulated wall holds it.
inline bool senderSwitch(const QUuid &card, bool SimSenderCard::*which)
{
    return SimWall::instance().read([&](const SimWallModel &model) { return model.card(card)->*which; });
}

// Register 94 of every receiving card of the card in use.
inline QList<quint8> gapRegisters()
{
    return SimWall::instance().read([](const SimWallModel &model) {
        QList<quint8> bytes;
        for (const SimPort &port : model.senderCards.first().ports)
            for (const SimReceivingCard &card : port.cards)
                bytes << quint8(card.readRegisters(GapDataHelper::kGapTestRegister, 1).at(0));
        return bytes;
    });
}

// Register 94 of every receiving card of that sender card.
inline QList<quint8> gapRegistersOf(const QUuid &sender)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        QList<quint8> bytes;
        for (const SimPort &port : model.card(sender)->ports)
            for (const SimReceivingCard &card : port.cards)
                bytes << quint8(card.readRegisters(GapDataHelper::kGapTestRegister, 1).at(0));
        return bytes;
    });
}

// The same byte on every card.
inline QList<quint8> allCards(quint8 value)
{
    QList<quint8> bytes;
    for (int i = gapRegisters().size(); i > 0; --i)
        bytes << value;
    return bytes;
}

// What the pattern window holds for these rectangles, read back through its own answer.
struct Pushed
{
    QVector<QRect> rects;
    QVector<QByteArray> values;
};

inline Pushed pushedAt(const QVector<QRect> &rects)
{
    Pushed pushed;
    GapData probe;
    QVector<QRect> asked = rects;
    BlinkDialog::instance()->slot_GetVecData(asked);
    pushed.rects = probe.vecRect();
    pushed.values = probe.vecRgb();
    return pushed;
}

// The tips a widget shows, taken away.
inline QStringList takeTips(QWidget *parent)
{
    QStringList texts;
    for (ProgressMessageWnd *tip : parent->findChildren<ProgressMessageWnd *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto *mask = qobject_cast<MaskWidget *>(parent); mask && tip == mask->busyWindow())
            continue;
        texts << tip->text();
        delete tip;
    }
    return texts;
}

// How many calibration-data sends have their pictures on show now.
inline int sendsOnShow()
{
    int showing = 0;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (const auto *run = qobject_cast<TestScreenHelper *>(widget))
            showing += run->isShowing() ? 1 : 0;
    }
    return showing;
}

// Answers the page's modal messages in turn: 1 with the first button, 0 with the second, anything
// else with the close button (the last answer repeats). Notes each text and the two button texts;
// whileShown runs with each message up, before it is answered.
class MessageAnswers : public QObject
{
public:
    explicit MessageAnswers(QList<int> answers, std::function<void()> whileShown = {})
        : m_answers(std::move(answers))
    {
        connect(&m_poll, &QTimer::timeout, this, [this, whileShown] {
            auto *window = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget());
            if (!window || window == m_last)
                return;
            m_last = window;
            texts << window->text();
            buttons << QStringList{window->findChild<QPushButton *>(QStringLiteral("btnOK"))->text(),
                                   window->findChild<QPushButton *>(QStringLiteral("btnCancel"))->text()};
            if (whileShown)
                whileShown();
            const int answer = m_answers.size() > 1 ? m_answers.takeFirst() : m_answers.value(0, 255);
            const char *name = answer == 1 ? "btnOK" : answer == 0 ? "btnCancel" : "toolBtnClose";
            window->findChild<QAbstractButton *>(QLatin1String(name))->click();
        });
        m_poll.start(5);
    }

    QStringList texts;
    QList<QStringList> buttons;

private:
    QList<int> m_answers;
    QTimer m_poll;
    QPointer<ProgressMessageWnd> m_last;
};

// The two ways to the leave question, leavePage and the troubleshooting window's request for the
// connection page ("troubleshoot"), each answered by staying (255, the close button) and by leaving
// (0) ("answer").
inline void addLeaveAnswerRows()
{
    QTest::addColumn<bool>("troubleshoot");
    QTest::addColumn<int>("answer");
    QTest::newRow("leave, stay") << false << 255;
    QTest::newRow("leave, go") << false << 0;
    QTest::newRow("troubleshooting request, stay") << true << 255;
    QTest::newRow("troubleshooting request, go") << true << 0;
}

} // namespace gapkit

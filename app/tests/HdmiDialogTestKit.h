#pragma once

// What the HDMI and EDID dialog tests share: a wall whose card in use has an HDMI chip, file
// dialogs answered by the test, settings in the test's folder, and the tips a dialog showed.

#include "TestWall.h"

#include "hdmi/edid/HdmiFileDialog.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ProgressMessageWnd.h"

#include <QGraphicsRectItem>
#include <QPainter>
#include <QStringList>
#include <QStyleOptionGraphicsItem>
#include <QTemporaryDir>

#include <functional>

namespace HdmiDialogTestKit {

// A main window of the test reloads its screen page and, in user mode, refreshes the page's own
// HDMI dialog when a card is connected: the tests count the calls of their dialogs from after that.
inline bool connected(bool done)
{
    SimWall::instance().callLog().clear();
    return done;
}

// The address of the simulated device that answers the bus card's calls; empty, none answers them
// and each of the card's calls waits out its time.
inline QString &busDeviceAddress()
{
    static QString address;
    return address;
}

// A classic card (class 2) with an HDMI chip and a bus card (class 16), the one at `index` in use.
inline bool loadWall(int index = 1)
{
    QJsonObject classic = TestWall::senderCard(1, 2);
    classic.insert(QStringLiteral("hdmiChipType"), 1);
    QJsonObject bus = TestWall::senderCard(2, 16);
    if (!busDeviceAddress().isEmpty())
        bus.insert(QStringLiteral("busAddress"), busDeviceAddress());
    return connected(TestWall::loadAndConnect(TestWall::wall({classic, bus}), index));
}

// A classic card of `cardClass` whose HDMI chip is `chipType`, offering HDMI1 (2), HDMI2 (3), HDMI3 (4),
// DP (5) and PC (1), with the HDMI settings in `hdmi` over the wall's defaults and the support status
// `support` (hex; empty leaves the default "not supported").
inline QJsonObject chipCard(int chipType, const QJsonObject &hdmi = {}, const QString &support = {}, int cardClass = 2)
{
    QJsonObject card = TestWall::senderCard(1, cardClass);
    card.insert(QStringLiteral("hdmiChipType"), chipType);
    QJsonArray sources;
    const std::pair<const char *, int> entries[] = {{"HDMI1", 2}, {"HDMI2", 3}, {"HDMI3", 4}, {"DP", 5}, {"PC", 1}};
    for (const auto &entry : entries)
        sources.append(QJsonObject{{QStringLiteral("name"), QLatin1String(entry.first)}, {QStringLiteral("source"), entry.second}});
    card.insert(QStringLiteral("sources"), sources);
    card.insert(QStringLiteral("hdmi"), hdmi);
    if (!support.isEmpty())
        card.insert(QStringLiteral("screenParaSupport"), support);
    return card;
}

// The chip card in use, beside a bus card unless it is to be the only card.
inline bool loadChipWall(const QJsonObject &card, bool alone = false)
{
    const QJsonArray cards = alone ? QJsonArray{card} : QJsonArray{card, TestWall::senderCard(2, 16)};
    return connected(TestWall::loadAndConnect(TestWall::wall(cards), 1));
}

// Answers the next file dialogs with `path` and remembers what they were asked.
struct FileDialogs
{
    QString answer;
    QList<HdmiFileDialog::Kind> kinds;
    QStringList starts;
    QStringList filters;
    QList<QWidget *> parents;
    // Runs while the dialog is open, before it is answered.
    std::function<void()> whileOpen;

    FileDialogs()
    {
        HdmiFileDialog::setChooser([this](HdmiFileDialog::Kind kind, QWidget *parent, const QString &, const QString &start,
                                          const QString &filter) {
            if (whileOpen)
                whileOpen();
            kinds.append(kind);
            starts.append(start);
            filters.append(filter);
            parents.append(parent);
            return answer;
        });
    }
    ~FileDialogs() { HdmiFileDialog::setChooser({}); }
};

// The texts of the tips shown over `parent`, oldest first; the tips are closed.
inline QStringList takeTips(QWidget *parent)
{
    QStringList texts;
    for (ProgressMessageWnd *tip : parent->findChildren<ProgressMessageWnd *>(QString(), Qt::FindDirectChildrenOnly)) {
        texts.append(tip->text());
        delete tip;
    }
    return texts;
}

// The colour a window of a split-screen scene is filled with, read back from its painting.
inline QColor fillOf(QGraphicsRectItem *item)
{
    const QSize size = item->rect().size().toSize();
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QStyleOptionGraphicsItem option;
    item->paint(&painter, &option, nullptr);
    painter.end();
    return image.pixelColor(size.width() - 10, size.height() - 10);
}

inline QByteArray edidOfCard(int channel, int index = 1)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *card = model.card(TestWall::uuidOf(index));
        return card ? card->edidImages.value(channel) : QByteArray();
    });
}

} // namespace HdmiDialogTestKit

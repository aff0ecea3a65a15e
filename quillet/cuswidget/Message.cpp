/*
 * Stacks toasts downwards on a host widget. Push places a new item below those in the list and
 * shows it. When the item's time ends, itemReadyRemoved reaches adjustItemPos, which starts the
 * fade, and itemRemoved then lets removeItem drop the item and slide the others into place. The
 * mutex guards the list.
 */
#include "Message.h"

#include <QPropertyAnimation>

#include <algorithm>
#include <stdexcept>

namespace {

constexpr int kRestackMs = 300;
constexpr int kReservedToasts = 50;

QWidget *hostOf(QObject *parent)
{
    auto *host = qobject_cast<QWidget *>(parent);
    if (!host)
        throw std::runtime_error("message structure error!");
    return host;
}

} // namespace

Message::Message(QObject *parent)
    : QObject(parent)
{
    m_hostWidth = hostOf(parent)->width();
    m_items.reserve(kReservedToasts);
}

void Message::SetDuration(int ms)
{
    m_duration = std::max(ms, 0);
}

std::vector<MessageItem *> Message::items() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_items;
}

void Message::Push(MessageType type, const QString &content)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    // The spacing comes first: with no toast y is 20, and below one that is 70 high it is 20 + 70
    // + 20 = 110.
    int y = kSpacing;
    for (const MessageItem *item : m_items)
        y += item->height() + kSpacing;

    auto *item = new MessageItem(qobject_cast<QWidget *>(parent()), type, content);
    connect(item, &MessageItem::itemReadyRemoved, this, &Message::adjustItemPos);
    connect(item, &MessageItem::itemRemoved, this, &Message::removeItem);
    // Must come before Show(), which starts the timer with this time.
    item->SetDuration(m_duration);
    item->move((m_hostWidth - item->width()) / 2, y);
    m_items.push_back(item);
    item->Show();
}

void Message::adjustItemPos(MessageItem *item)
{
    if (item)
        item->Close();
}

void Message::removeItem(MessageItem *item)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = std::find(m_items.begin(), m_items.end(), item);
    // Erased before the restack, so the remaining toasts close the gap it leaves.
    if (it != m_items.end())
        m_items.erase(it);
    int y = kSpacing;
    for (MessageItem *shown : m_items) {
        auto *animation = new QPropertyAnimation(shown, "geometry", this);
        animation->setDuration(kRestackMs);
        animation->setStartValue(shown->geometry());
        animation->setEndValue(QRect(shown->x(), y, shown->width(), shown->height()));
        animation->start(QAbstractAnimation::DeleteWhenStopped);
        y += shown->height() + kSpacing;
    }
}

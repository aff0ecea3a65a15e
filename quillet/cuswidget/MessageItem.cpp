/*
 * Builds one toast and runs it from slide-in to deletion. The constructor fixes its look and size
 * and leaves it hidden; Show makes it visible, starts the timer and slides it in. The end of the
 * timer only emits itemReadyRemoved, so a receiver has to call Close, which fades the toast, emits
 * itemRemoved and schedules the deletion. Duration and position must be set before Show, which
 * reads both.
 */
#include "MessageItem.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPainter>
#include <QPropertyAnimation>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {

struct TypeLook
{
    MessageType type;
    const char *name;
    const char *icon;
};

constexpr TypeLook kLooks[] = {
    {MessageType::Success, "success", ":/skin/type_success.png"},
    {MessageType::Error, "error", ":/skin/type_error.png"},
    {MessageType::Warning, "warning", ":/skin/type_warning.png"},
    {MessageType::Dangerous, "dangerous", ":/skin/type_dangerous.png"},
    {MessageType::Information, "info", ":/skin/type_infomation.png"},
};

const TypeLook &lookOf(MessageType type)
{
    for (const TypeLook &look : kLooks)
        if (look.type == type)
            return look;
    // The last row serves unknown types, so Information has to stay at the end of the table.
    return kLooks[std::size(kLooks) - 1];
}

constexpr int kSlideInMs = 20;
constexpr int kFadeOutMs = 500;

} // namespace

QString MessageItem::typeName(MessageType type)
{
    return QString::fromLatin1(lookOf(type).name);
}

QString MessageItem::iconPath(MessageType type)
{
    return QString::fromLatin1(lookOf(type).icon);
}

MessageItem::MessageItem(QWidget *parent, MessageType type, const QString &content)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("message_item"));
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);

    m_icon = new QLabel(this);
    m_icon->setObjectName(QStringLiteral("MessageItem_icon"));
    m_content = new QLabel(this);
    m_content->setObjectName(QStringLiteral("MessageItem_content"));

    const QString name = typeName(type);
    setProperty("type", name);
    m_content->setProperty("type", name);
    // A changed property does not restyle a widget by itself; polishing again makes the style
    // sheet's rules for `type` apply, and it happens before the text is measured.
    m_content->style()->unpolish(m_content);
    m_content->style()->polish(m_content);

    m_icon->setPixmap(QPixmap(iconPath(type)));
    m_icon->adjustSize();
    m_content->setText(content);
    m_content->adjustSize();

    // A text 300 wide gives 300 + 2 * 64 = 428; one 200 wide gives 328 and is raised to 400.
    m_width = std::max(m_content->width() + 2 * kTextLeft, kMinimumWidth);
    m_height = std::max(m_content->height() + 2 * kVerticalMargin, kMinimumHeight);
    resize(m_width, m_height);
    m_content->move(kTextLeft, (m_height - m_content->height()) / 2);
    m_icon->move(kIconLeft, (m_height - m_icon->height()) / 2);

    connect(&m_timer, &QTimer::timeout, this, [this] {
        // A QTimer repeats by default; stopping it makes the signal come once per start.
        m_timer.stop();
        emit itemReadyRemoved(this);
    });
    hide();
}

void MessageItem::SetDuration(int ms)
{
    m_duration = ms;
}

void MessageItem::startTimer()
{
    // With 0 the timer never starts, and the toast stays until Close() is called.
    if (m_duration > 0)
        m_timer.start(m_duration);
}

void MessageItem::slideIn()
{
    auto *animation = new QPropertyAnimation(this, "geometry", this);
    const QRect target(x(), y(), width(), height());
    animation->setDuration(kSlideInMs);
    // Starts 20 pixels above the place the toast was moved to and ends exactly there.
    animation->setStartValue(target.translated(0, -20));
    animation->setEndValue(target);
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MessageItem::Show()
{
    show();
    startTimer();
    slideIn();
}

void MessageItem::Close()
{
    auto *effect = new QGraphicsOpacityEffect(this);
    effect->setOpacity(1.0);
    setGraphicsEffect(effect);
    auto *animation = new QPropertyAnimation(effect, "opacity", this);
    animation->setDuration(kFadeOutMs);
    animation->setStartValue(1.0);
    animation->setEndValue(0.0);
    connect(animation, &QPropertyAnimation::finished, this, [this] {
        // The signal goes out while the item still exists, so receivers can look it up by pointer;
        // deleteLater() waits for the event loop.
        emit itemRemoved(this);
        deleteLater();
    });
    animation->start(QAbstractAnimation::DeleteWhenStopped);
}

void MessageItem::paintEvent(QPaintEvent *event)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A plain QWidget subclass gets its style-sheet background and border only when it draws this
    // primitive itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    QWidget::paintEvent(event);
}

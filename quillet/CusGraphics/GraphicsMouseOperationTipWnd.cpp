/*
 * Shows a frameless help window for a limited time and animates its opacity at both ends. A
 * request enters through popup(), or through scheduledDisplay(), whose timer calls popup() later.
 * popup() starts the fade-in and the close timer together; when that timer ends, fadeOut() runs
 * and closes the window. Both timers are single-shot and restart when started again, so the latest
 * request decides the timing.
 */
#include "GraphicsMouseOperationTipWnd.h"

#include "cuswidget/MovieWhileShown.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMovie>
#include <QPropertyAnimation>
#include <QSpacerItem>
#include <QVBoxLayout>

GraphicsMouseOperationTipWnd::GraphicsMouseOperationTipWnd(QWidget *parent)
    : QWidget(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    buildForm();
    m_closeTimer = new QTimer(this);
    m_closeTimer->setObjectName(QStringLiteral("closeTimer"));
    m_closeTimer->setSingleShot(true);
    connect(m_closeTimer, &QTimer::timeout, this, &GraphicsMouseOperationTipWnd::fadeOut);
    m_scheduleTimer = new QTimer(this);
    m_scheduleTimer->setObjectName(QStringLiteral("scheduleTimer"));
    m_scheduleTimer->setSingleShot(true);
    // Reads the position and duration from the fields when the timer fires, so it uses the values
    // of the last scheduledDisplay() call.
    connect(m_scheduleTimer, &QTimer::timeout, this, [this] {
        m_scheduleTimer->stop();
        popup(m_scheduledPos, m_scheduledDisplayMs);
    });
}

void GraphicsMouseOperationTipWnd::buildForm()
{
    setObjectName(QStringLiteral("GraphicsMouseOperationTipWnd"));
    setWindowTitle(QStringLiteral("Form"));
    resize(414, 272);
    auto *column = new QVBoxLayout(this);
    // Only the side margins are set; top and bottom keep the defaults of the style.
    column->setContentsMargins(16, column->contentsMargins().top(), 16, column->contentsMargins().bottom());

    auto *title = new QLabel(tr("Tip"), this);
    title->setObjectName(QStringLiteral("label_title"));
    column->addWidget(title);

    auto *upper = new QFrame(this);
    upper->setObjectName(QStringLiteral("horizontalFrame"));
    auto *upperRow = new QHBoxLayout(upper);
    auto *mouse = new QLabel(upper);
    mouse->setObjectName(QStringLiteral("label"));
    mouse->setStyleSheet(QStringLiteral("image:url(:/skin/menubar/mouse_tip.svg)"));
    mouse->setAlignment(Qt::AlignCenter);
    upperRow->addWidget(mouse);

    // Created without a parent; upperRow->addLayout() below takes ownership.
    auto *gesture = new QVBoxLayout;
    auto *buttons = new QLabel(tr("MID + RIGHT"), upper);
    buttons->setObjectName(QStringLiteral("label_6"));
    buttons->setMinimumHeight(30);
    buttons->setAlignment(Qt::AlignCenter);
    gesture->addWidget(buttons);
    auto *arrowFrame = new QFrame(upper);
    arrowFrame->setObjectName(QStringLiteral("frame_2"));
    arrowFrame->setMinimumHeight(50);
    auto *arrowColumn = new QVBoxLayout(arrowFrame);
    auto *arrow = new QLabel(arrowFrame);
    arrow->setObjectName(QStringLiteral("label_3"));
    arrow->setStyleSheet(QStringLiteral("image:url(:/skin/menubar/arrow.png);"));
    arrow->setAlignment(Qt::AlignCenter);
    arrowColumn->addWidget(arrow);
    // Takes up the spare height, which keeps the arrow at the top of its frame.
    arrowColumn->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    gesture->addWidget(arrowFrame);
    upperRow->addLayout(gesture);

    auto *gifFrame = new QFrame(upper);
    gifFrame->setObjectName(QStringLiteral("frame"));
    auto *gifLayout = new QVBoxLayout(gifFrame);
    auto *gif = new QLabel(gifFrame);
    gif->setObjectName(QStringLiteral("label_gif"));
    gif->setAlignment(Qt::AlignCenter);
    // Parented to the window because QLabel::setMovie() does not take ownership.
    m_movie = new QMovie(QStringLiteral(":/skin/menubar/slide_up.gif"), QByteArray(), this);
    gif->setMovie(m_movie);
    // The tip shows only on request: its movie decodes frames only while it shows.
    runMovieWhileShown(gif, m_movie);
    gifLayout->addWidget(gif);
    upperRow->addWidget(gifFrame);
    column->addWidget(upper);

    auto *manual = new QLabel(
        tr("1. Click the mouse button \"middle+right\" to turn on/off the topology window lock.\n"
           "2. After opening, the adjustment coefficient of the up and down rolling rollers.\n"
           "3. In endpoint mode, click the \"middle button\" to switch endpoint options."),
        this);
    manual->setObjectName(QStringLiteral("label_manual"));
    manual->setWordWrap(true);
    QFont manualFont = manual->font();
    manualFont.setPointSize(15);
    manualFont.setBold(false);
    manual->setFont(manualFont);
    column->addWidget(manual);
}

// displayMs counts from this call and includes the fade-in. With 3000, the window is opaque at 800
// ms, starts to fade at 3000 and closes at 3400.
void GraphicsMouseOperationTipWnd::popup(const QPoint &pos, int displayMs)
{
    // The pointer is null once a finished fade has deleted itself. Stopping one midway does not
    // emit finished(), so its close() is not reached.
    if (QPropertyAnimation *older = m_fadeOut.data())
        older->stop(); // a fresh popup must not be closed by the end of an older fade-out
    move(pos);
    setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // Has to follow setWindowFlags(), because changing the flags hides a visible window.
    show();
    auto *fadeIn = new QPropertyAnimation(this, "windowOpacity", this);
    fadeIn->setObjectName(QStringLiteral("fadeIn"));
    fadeIn->setDuration(kFadeInMs);
    fadeIn->setStartValue(0.0);
    fadeIn->setEndValue(1.0);
    fadeIn->start(QAbstractAnimation::DeleteWhenStopped);
    m_closeTimer->start(displayMs);
}

// Closing only hides the window, so it can pop up again. Its opacity stays at 0 until the next
// popup() fades it in, so a bare show() would not make it visible.
void GraphicsMouseOperationTipWnd::fadeOut()
{
    auto *fade = new QPropertyAnimation(this, "windowOpacity", this);
    fade->setObjectName(QStringLiteral("fadeOut"));
    fade->setDuration(kFadeOutMs);
    // Starts from the present opacity, so a short display time causes no jump: after 400 ms the
    // fade-in is at about 0.5, and the fade-out goes on from there.
    fade->setStartValue(windowOpacity());
    fade->setEndValue(0.0);
    connect(fade, &QPropertyAnimation::finished, this, &QWidget::close);
    m_fadeOut = fade;
    fade->start(QAbstractAnimation::DeleteWhenStopped);
}

// One request can be pending at a time. A call with a 500 ms delay, followed 200 ms later by
// another with 500, gives a single popup at 700 ms with the second call's values.
void GraphicsMouseOperationTipWnd::scheduledDisplay(const QPoint &pos, int delayMs, int displayMs)
{
    m_scheduledPos = pos;
    m_scheduledDisplayMs = displayMs;
    m_scheduleTimer->start(delayMs);
}

// Restarts the countdown from now, not from the popup: setTime(5000) called 1000 ms after
// popup(pos, 3000) moves the start of the fade from 3000 to 6000 ms.
void GraphicsMouseOperationTipWnd::setTime(int displayMs)
{
    m_closeTimer->start(displayMs);
}

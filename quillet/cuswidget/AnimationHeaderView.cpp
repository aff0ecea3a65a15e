/*
 * Turns one section of a header into a picture button. A press on that section starts an animation
 * whose integer value picks the frame to paint; its end leads through lastFrameShown and
 * finishRun, with timed waits between them, to the result picture or straight back to normal.
 * m_state decides what paintSection draws, and m_run ties each wait to the press that caused it.
 * setAnimated has to choose the section before a result picture for it is accepted.
 */
#include "AnimationHeaderView.h"

#include "WheelStep.h"

#include <QEnterEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>

AnimationHeaderView::AnimationHeaderView(Qt::Orientation orientation, QWidget *parent)
    : QHeaderView(orientation, parent)
{
}

void AnimationHeaderView::setAnimated(bool on, int section)
{
    if (section < 0 || !on) {
        m_animated = false;
        m_section = -1;
        return;
    }
    m_section = section;
    m_animated = true;
}

void AnimationHeaderView::setAnimationPixmap(const QString &stillPath, const AB_PixmapInfo &info)
{
    m_stillPixmap = QPixmap(stillPath);
    m_frames = WheelStep::cutFrames(QPixmap(info.pixmapPath), info.frameCount);
    // Deleting the earlier animation also ends its connections, so one strip at a time drives
    // m_currentFrame.
    delete m_animation;
    m_animation = new QVariantAnimation(this);
    m_animation->setStartValue(0);
    // The value runs over frame indices: 8 frames give 0 to 7, and a count of 0 is held at 0
    // instead of -1.
    m_animation->setEndValue(qMax(0, int(info.frameCount) - 1));
    m_animation->setDuration(info.duration);
    connect(m_animation, &QVariantAnimation::valueChanged, this, &AnimationHeaderView::animationvaluechange);
    // The run ends with the animation, not with a change of frame: a strip of one frame, or a
    // second run of a strip played in 0 ms, never changes the value.
    connect(m_animation, &QAbstractAnimation::finished, this, &AnimationHeaderView::lastFrameShown);
}

void AnimationHeaderView::setAnimationItemOtherPixmap(int section, const QString &path)
{
    if (section == m_section)
        m_resultPixmap = QPixmap(path);
}

void AnimationHeaderView::setState(int state)
{
    m_state = state;
    updateSection(m_section);
}

void AnimationHeaderView::animationvaluechange(const QVariant &value)
{
    m_currentFrame = value.toInt();
    updateSection(m_section);
}

void AnimationHeaderView::lastFrameShown()
{
    m_currentFrame = m_animation->endValue().toInt();
    updateSection(m_section);
    // Wait on timers owned by the view rather than in local event loops: the view may be
    // destroyed during the wait.
    const int run = m_run;
    QTimer::singleShot(kLastFramePauseMs, this, [this, run] {
        if (run == m_run)
            finishRun();
    });
}

void AnimationHeaderView::finishRun()
{
    if (m_resultPixmap.isNull()) {
        setState(StateNormal);
        return;
    }
    setState(StateResult);
    const int run = m_run;
    QTimer::singleShot(kResultPictureMs, this, [this, run] {
        if (run == m_run)
            setState(StateAfterResult);
    });
}

bool AnimationHeaderView::event(QEvent *event)
{
    if (isEnabled()) {
        if (event->type() == QEvent::Enter) {
            const auto *enter = dynamic_cast<QEnterEvent *>(event);
            const QPoint pos = enter ? enter->pos() : viewport()->mapFromGlobal(QCursor::pos());
            if (logicalIndexAt(pos) == m_section)
                m_state = m_animated ? StateHovered : StateNormal;
        } else if (event->type() == QEvent::Leave && m_animated && m_state == StateHovered) {
            // Only the hovered state ends here; a strip being played or a result picture stays
            // when the pointer leaves.
            setState(StateNormal);
        }
    }
    return QHeaderView::event(event);
}

void AnimationHeaderView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && isEnabled() && m_animated && !m_frames.isEmpty()
        && logicalIndexAt(event->pos()) == m_section && m_animation) {
        // Raised before the restart, so a wait still pending from an earlier press finds a
        // different number and does nothing. start() has no effect on a running animation, hence
        // the stop() before it.
        ++m_run;
        m_animation->stop();
        m_animation->start();
        m_state = StatePlaying;
        emit AnimationItemClicked(m_section);
    }
    QHeaderView::mousePressEvent(event);
}

void AnimationHeaderView::mouseMoveEvent(QMouseEvent *event)
{
    // Sliding to another section ends the hover although the pointer is still inside the header.
    if (logicalIndexAt(event->pos()) != m_section && m_animated && m_state == StateHovered)
        setState(StateNormal);
    QHeaderView::mouseMoveEvent(event);
}

void AnimationHeaderView::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    // The base class paints first, so the picture lies on top; save and restore keep its painter
    // changes out of the drawing below.
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    painter->restore();
    if (!m_animated || logicalIndex != m_section)
        return;

    QPixmap picture;
    QBrush brush(Qt::transparent);
    switch (m_state) {
    case StateHovered: picture = m_stillPixmap; brush = QColor(39, 55, 99); break;
    // value() yields a null pixmap for an index outside the strip, so an empty or shorter strip
    // draws no picture.
    case StatePlaying: picture = m_frames.value(m_currentFrame); brush = QColor(39, 55, 99); break;
    case StateResult: picture = m_resultPixmap; brush = QColor(39, 55, 99); break;
    default: break;
    }
    painter->setBrush(brush);
    painter->drawRect(rect);
    style()->drawItemPixmap(painter, rect, Qt::AlignCenter, picture);
}

#include "FramlessDialog.h"

#include <QDoubleSpinBox>
#include <QMouseEvent>
#include <QSpinBox>

namespace {
constexpr int kGripSize = 20;
// The outline's width, as the style sheet draws it.
constexpr int kOutlineWidth = 1;
// The grip resizes gently: 1 % of the pointer's offset from the press point per move event.
constexpr double kResizeFactor = 0.01;
} // namespace

FramlessDialog::FramlessDialog(QWidget *parent, int titleBarStyle)
    : QDialog(parent)
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    outline(this);
    m_titleBar = new TitleBar(this, titleBarStyle);
}

void FramlessDialog::outline(QWidget *window)
{
    window->setProperty("frameless", true);
    // A dialog of its own layout keeps its contents' width: they may be sized to the dialog's.
    if (!qobject_cast<FramlessDialog *>(window))
        window->setContentsMargins(kOutlineWidth, kOutlineWidth, kOutlineWidth, kOutlineWidth);
}

void FramlessDialog::reject()
{
    // Setting a box's own value again puts its text back and reports nothing.
    for (QSpinBox *box : findChildren<QSpinBox *>())
        box->setValue(box->value());
    for (QDoubleSpinBox *box : findChildren<QDoubleSpinBox *>())
        box->setValue(box->value());
    QDialog::reject();
}

void FramlessDialog::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        m_pressPos = event->pos();
        m_pressed = true;
    }
    QWidget::mousePressEvent(event);
}

void FramlessDialog::mouseMoveEvent(QMouseEvent *event)
{
    // With mouse tracking on, moves come without a button held too: only a drag with the left
    // button enters the resize mode; hovering over the grip only shows the resize cursor.
    const bool dragging = m_pressed && event->buttons().testFlag(Qt::LeftButton);
    const QRect grip(width() - kGripSize, height() - kGripSize, kGripSize, kGripSize);
    const bool overGrip = grip.contains(event->pos());
    if (overGrip && dragging)
        m_resizing = true;
    setCursor(overGrip || m_resizing ? Qt::SizeBDiagCursor : Qt::ArrowCursor);
    if (dragging && m_resizing) {
        const int newWidth = int(width() + (event->pos().x() - m_pressPos.x()) * kResizeFactor);
        const int newHeight = int(height() + (event->pos().y() - m_pressPos.y()) * kResizeFactor);
        resize(newWidth, newHeight);
    } else if (dragging) {
        move(pos() + event->pos() - m_pressPos);
    }
    QWidget::mouseMoveEvent(event);
}

void FramlessDialog::mouseReleaseEvent(QMouseEvent *event)
{
    m_pressed = false;
    m_resizing = false;
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}

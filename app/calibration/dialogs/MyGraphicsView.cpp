#include "MyGraphicsView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

MyGraphicsView::MyGraphicsView(QWidget *parent)
    : QGraphicsView(parent)
{
}

MyGraphicsView::~MyGraphicsView()
{
    restoreCursor();
}

bool MyGraphicsView::event(QEvent *event)
{
    // Control released in another window (the user switched away with it held) never reaches the
    // view: the arrow ends when the view loses the focus or its window is deactivated.
    if (event->type() == QEvent::FocusOut || event->type() == QEvent::WindowDeactivate)
        restoreCursor();
    return QGraphicsView::event(event);
}

void MyGraphicsView::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control) {
        showArrow();
        event->ignore();
        return;
    }
    QGraphicsView::keyPressEvent(event);
}

void MyGraphicsView::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Control) {
        if (!event->isAutoRepeat())
            restoreCursor();
        event->ignore();
        return;
    }
    QGraphicsView::keyReleaseEvent(event);
}

void MyGraphicsView::mousePressEvent(QMouseEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        showArrow();
        event->ignore();
        return;
    }
    QGraphicsView::mousePressEvent(event);
}

void MyGraphicsView::mouseReleaseEvent(QMouseEvent *event)
{
    // The arrow stays until Control itself is released.
    if (event->modifiers() & Qt::ControlModifier) {
        event->ignore();
        return;
    }
    QGraphicsView::mouseReleaseEvent(event);
}

void MyGraphicsView::showArrow()
{
    if (m_arrowShown)
        return;
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    m_arrowShown = true;
}

void MyGraphicsView::restoreCursor()
{
    if (!m_arrowShown)
        return;
    QApplication::restoreOverrideCursor();
    m_arrowShown = false;
}

#include "AltPanning.h"

#include <QEvent>

AltPanning::AltPanning(QGraphicsView *view, std::function<bool()> sceneInteractive,
                       std::function<void(bool)> setSceneInteractive)
    : QObject(view)
    , m_view(view)
    , m_sceneInteractive(std::move(sceneInteractive))
    , m_setSceneInteractive(std::move(setSceneInteractive))
{
    view->installEventFilter(this);
}

void AltPanning::start()
{
    if (!m_panning) {
        m_panning = true;
        m_dragModeBefore = m_view->dragMode();
        m_interactiveBefore = m_sceneInteractive();
    }
    m_view->setCursor(Qt::OpenHandCursor);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    m_setSceneInteractive(false);
}

void AltPanning::finish()
{
    // A release whose press the view never saw (Alt+Tab back into the program) ends no panning: the
    // view keeps the mode it is in, such as the hand of the drag mode.
    if (!m_panning)
        return;
    m_view->setCursor(Qt::ArrowCursor);
    m_view->setDragMode(m_dragModeBefore);
    m_setSceneInteractive(m_interactiveBefore);
    m_panning = false;
}

bool AltPanning::eventFilter(QObject *watched, QEvent *event)
{
    if (m_panning && watched == m_view
        && (event->type() == QEvent::FocusOut || event->type() == QEvent::WindowDeactivate))
        finish();
    return QObject::eventFilter(watched, event);
}

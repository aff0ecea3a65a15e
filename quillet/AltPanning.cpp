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
    m_view->setCursor(Qt::ArrowCursor);
    m_view->setDragMode(m_panning ? m_dragModeBefore : QGraphicsView::RubberBandDrag);
    m_setSceneInteractive(m_panning ? m_interactiveBefore : true);
    m_panning = false;
}

bool AltPanning::eventFilter(QObject *watched, QEvent *event)
{
    if (m_panning && watched == m_view
        && (event->type() == QEvent::FocusOut || event->type() == QEvent::WindowDeactivate))
        finish();
    return QObject::eventFilter(watched, event);
}

#pragma once

#include <QGraphicsView>
#include <QObject>

#include <functional>

// Holding Alt over a graphics view pans it with the hand while the scene takes no input. Panning
// ends when Alt is released over the view, and also when the view loses the keyboard focus or its
// window is deactivated: after Alt+Tab the release goes to another window, and the view must not
// stay panning. The end gives back what was in force before Alt went down.
class AltPanning : public QObject
{
public:
    AltPanning(QGraphicsView *view, std::function<bool()> sceneInteractive,
               std::function<void(bool)> setSceneInteractive);

    // Alt went down over the view.
    void start();
    // Alt came up over the view; without a press seen before it nothing changes.
    void finish();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QGraphicsView *m_view;
    std::function<bool()> m_sceneInteractive;
    std::function<void(bool)> m_setSceneInteractive;
    bool m_panning = false;
    QGraphicsView::DragMode m_dragModeBefore = QGraphicsView::RubberBandDrag;
    bool m_interactiveBefore = true;
};

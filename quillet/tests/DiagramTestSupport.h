/*
 * Builds Qt scene events by hand and sends them to a diagram scene without a view, so a test can
 * press, drag, hover and type at exact coordinates. The mouse calls go through one function that
 * remembers the press and previous positions, so a drag has to run press, move, release on the
 * same Pointer. Mouse and key events start out ignored, which makes a true result mean that a
 * handler accepted them.
 */
#pragma once

#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"

#include <QApplication>
#include <QGraphicsSceneHoverEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>

// Drives the diagram scene the way a view does: scene mouse, hover and key events with the
// button-down positions that Qt's own item handlers read.
namespace DiagramTest {

struct Pointer
{
    QGraphicsScene *scene;
    QPointF downPos;
    QPointF lastPos;

    bool send(QEvent::Type type, const QPointF &pos, Qt::MouseButton button, Qt::MouseButtons buttons,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        // Set before the event is built, so a press carries its own position as button-down. After
        // a press at (10, 10), a move to (40, 10) still reports (10, 10) there, and a drag handler
        // sees 30 across.
        if (type == QEvent::GraphicsSceneMousePress)
            downPos = pos;
        QGraphicsSceneMouseEvent event(type);
        event.setScenePos(pos);
        event.setScreenPos(pos.toPoint());
        event.setLastScenePos(lastPos);
        event.setLastScreenPos(lastPos.toPoint());
        event.setButtonDownScenePos(Qt::LeftButton, downPos);
        event.setButtonDownScenePos(Qt::RightButton, downPos);
        event.setButtonDownScreenPos(Qt::LeftButton, downPos.toPoint());
        event.setButton(button);
        event.setButtons(buttons);
        event.setModifiers(modifiers);
        event.setAccepted(false);
        QApplication::sendEvent(scene, &event);
        // Stored only after delivery, so the next event gets this position as its last one.
        lastPos = pos;
        return event.isAccepted();
    }
    bool press(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return send(QEvent::GraphicsSceneMousePress, pos, button, button, modifiers);
    }
    bool move(const QPointF &pos, Qt::MouseButtons buttons = Qt::LeftButton,
              Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return send(QEvent::GraphicsSceneMouseMove, pos, Qt::NoButton, buttons, modifiers);
    }
    bool release(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
                 Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return send(QEvent::GraphicsSceneMouseRelease, pos, button, Qt::NoButton, modifiers);
    }
    void click(const QPointF &pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        press(pos, button, modifiers);
        release(pos, button, modifiers);
    }
};

inline bool sendKey(QGraphicsScene *scene, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                    bool autoRepeat = false)
{
    QKeyEvent event(QEvent::KeyPress, key, modifiers, QString(), autoRepeat);
    event.setAccepted(false);
    QApplication::sendEvent(scene, &event);
    return event.isAccepted();
}

// Goes straight to the item, so the caller chooses enter, move or leave itself; itemPos is in the
// item's own coordinates.
inline void hover(QGraphicsScene *scene, QGraphicsItem *item, QEvent::Type type, const QPointF &itemPos)
{
    QGraphicsSceneHoverEvent event(type);
    event.setPos(itemPos);
    event.setScenePos(item->mapToScene(itemPos));
    scene->sendEvent(item, &event);
}

// addItem gives the scene ownership; the entry in m_moduleItems is a second, plain pointer to the
// same item.
inline ModuleItem *addCabinet(ConnectionDiagramScene &scene, const QRectF &rect)
{
    auto *item = new ModuleItem;
    item->setRect(rect);
    item->setZValue(1);
    scene.addItem(item);
    scene.m_moduleItems.append(item);
    return item;
}

} // namespace DiagramTest

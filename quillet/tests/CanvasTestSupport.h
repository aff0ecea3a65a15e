#pragma once

// Drives the canvas scene directly with scene events, the way a view would deliver them.
#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QTimer>

namespace canvastest {

inline bool sendMouse(QGraphicsScene &scene, QEvent::Type type, const QPointF &pos, Qt::MouseButton button,
                      Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QGraphicsSceneMouseEvent event(type);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    event.setLastScenePos(pos);
    for (Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton})
        event.setButtonDownScenePos(b, pos);
    event.setButton(button);
    event.setButtons(buttons);
    event.setModifiers(modifiers);
    event.setAccepted(true);
    QApplication::sendEvent(&scene, &event);
    return event.isAccepted();
}

inline void click(QGraphicsScene &scene, const QPointF &pos, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                  Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(scene, QEvent::GraphicsSceneMousePress, pos, button, button, modifiers);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, pos, button, Qt::NoButton, modifiers);
}

inline void move(QGraphicsScene &scene, const QPointF &pos)
{
    sendMouse(scene, QEvent::GraphicsSceneMouseMove, pos, Qt::NoButton, Qt::NoButton);
}

inline bool key(QObject *target, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
                QEvent::Type type = QEvent::KeyPress, bool autoRepeat = false)
{
    QKeyEvent event(type, key, modifiers, QString(), autoRepeat);
    event.setAccepted(true);
    QApplication::sendEvent(target, &event);
    return event.isAccepted();
}

// A scene only hands keys to its focus item while it is active, as it is inside a focused view.
inline void activate(QGraphicsScene &scene)
{
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(&scene, &activate);
}

// Runs `trigger`, which may open a popup menu; returns the texts of the menu that opened (closing it),
// or an empty list when none did.
template <typename Trigger>
QStringList menuTexts(Trigger trigger)
{
    QStringList texts;
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&texts] {
        if (auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget())) {
            for (QAction *action : menu->actions())
                texts << action->text();
            menu->close();
        }
    });
    probe.start(0);
    trigger();
    probe.stop();
    return texts;
}

// Runs `trigger`, which opens a popup menu, and chooses the entry with the given text there.
template <typename Trigger>
void chooseMenuEntry(Trigger trigger, const QString &text)
{
    QTimer probe;
    probe.setSingleShot(true);
    QObject::connect(&probe, &QTimer::timeout, [&text] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions()) {
            if (action->text() == text) {
                menu->close();
                action->trigger();
                return;
            }
        }
        menu->close();
    });
    probe.start(0);
    trigger();
    probe.stop();
}

inline void contextMenu(QGraphicsScene &scene, const QPointF &pos)
{
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setScenePos(pos);
    event.setScreenPos(pos.toPoint());
    event.setReason(QGraphicsSceneContextMenuEvent::Mouse);
    QApplication::sendEvent(&scene, &event);
}

} // namespace canvastest

#pragma once

#include <ConnectionControl/MCSplitWindowItem.h>

#include <WindowInfoEntity.h>

// One window of a picture-in-picture mode on the mode dialog's scene, whose coordinates are pixels
// of the device's display area: the split-window item (selection, dragging, resizing at the corner
// handle, clamping to the scene, title font fitting) carrying the window's record. It talks to no
// device: its "Save Item" and "Save All Item" change nothing; the dialog stores modes whole.
class MCSplitWindowItem3rd : public MCSplitWindowItem
{
    Q_OBJECT
public:
    MCSplitWindowItem3rd(const QString &sourceName, const QColor &color, const WindowInfoEntity &windowInfo,
                         QGraphicsItem *parent = nullptr);

    void setWindowInfo(WindowInfoEntity windowInfo);
    WindowInfoEntity windowInfo() const { return m_windowInfo; }

    // Title "Screen <n>:<source>", n the window's screen in its mode (1 to the mode's window count).
    void setScreen(int screen);
    int screen() const { return m_screen; }
    void setSourceName(const QString &name);

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    WindowInfoEntity m_windowInfo;
    int m_screen = 0;
};

#pragma once

#include "TitleBar.h"

#include <QDialog>
#include <QPoint>

// Base of the program's own dialogs: no system frame, a title bar the subclass places first in its
// top layout, dragged from anywhere and resized from a 20 x 20 grip in the bottom-right corner.
class FramlessDialog : public QDialog
{
    Q_OBJECT
public:
    explicit FramlessDialog(QWidget *parent = nullptr, int titleBarStyle = 0);

    TitleBar *titleBar() const { return m_titleBar; }

    // A window without the system's frame gets an outline of its own (the style sheet's rule for
    // "frameless" dialogs) and keeps its contents clear of it: on the program's one dark fill it
    // would otherwise run into the window under it.
    static void outline(QWidget *window);

public slots:
    // Escape and the close button: a number still being typed is dropped, not taken as finished
    // when its box is hidden, and the box shows its value again.
    void reject() override;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

    TitleBar *m_titleBar = nullptr;

private:
    QPoint m_pressPos;
    bool m_pressed = false;
    bool m_resizing = false;
};

#pragma once

#include "FramelessHitTest.h"

#include <QList>
#include <QMainWindow>
#include <QMargins>
#include <QPointer>

class QWindow;

// Base of the main window: no system frame, yet resizable from 5-pixel bands along its edges,
// dragged (and maximised by double-click) from its title area, with the window system's own move
// and resize so that snapping keeps working. The title area's buttons keep their clicks.
class CFramelessWindow : public QMainWindow
{
    Q_OBJECT
public:
    explicit CFramelessWindow(QWidget *parent = nullptr);

    void setTitleBarWidget(QWidget *widget);
    QWidget *titleBarWidget() const { return m_titleBar; }
    void addTitleBarClickWidget(QWidget *widget);
    QList<QWidget *> titleBarClickWidgets() const { return m_clickThrough; }

    // The hit test's view of this window with the pointer at `globalPos`.
    FramelessHitTest::Input hitTestInput(const QPoint &globalPos) const;
    std::optional<int> hitTestAt(const QPoint &globalPos) const;

public slots:
    void onTitleBarDestroyed();
    void showFullScreen();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void watchWindowHandle();
    bool handleWindowMouse(QEvent *event);

    QWidget *m_titleBar = nullptr;
    QList<QWidget *> m_clickThrough;
    int m_borderWidth = 5;
    QMargins m_margins;
    QMargins m_frames;
    bool m_justMaximized = false;
    QPointer<QWindow> m_watchedWindow;
};

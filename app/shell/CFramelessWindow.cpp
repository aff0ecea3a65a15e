/*
 * Lets the window system move and resize a window that has no frame of its own. Showing the window
 * puts an event filter on its native handle; mouse events then pass through eventFilter to
 * handleWindowMouse, which asks hitTestAt for a code and starts a system move or resize, toggles
 * the maximised state or changes the cursor. hitTestAt collects the window's present state through
 * hitTestInput and leaves the geometry to FramelessHitTest. Separately, changeEvent and
 * showFullScreen keep the contents margins in step with the window state.
 */
#include "CFramelessWindow.h"

#include <QEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QWindow>

namespace {

// Codes that name no band, such as Client and Caption, give an empty set, which handleWindowMouse
// takes to mean that no resize cursor is due.
Qt::Edges edgesFor(int code)
{
    using namespace FramelessHitTest;
    switch (code) {
    case Left:
        return Qt::LeftEdge;
    case Right:
        return Qt::RightEdge;
    case Top:
        return Qt::TopEdge;
    case Bottom:
        return Qt::BottomEdge;
    case TopLeft:
        return Qt::TopEdge | Qt::LeftEdge;
    case TopRight:
        return Qt::TopEdge | Qt::RightEdge;
    case BottomLeft:
        return Qt::BottomEdge | Qt::LeftEdge;
    case BottomRight:
        return Qt::BottomEdge | Qt::RightEdge;
    default:
        return {};
    }
}

Qt::CursorShape cursorFor(int code)
{
    using namespace FramelessHitTest;
    switch (code) {
    case Left:
    case Right:
        return Qt::SizeHorCursor;
    case Top:
    case Bottom:
        return Qt::SizeVerCursor;
    case TopLeft:
    case BottomRight:
        return Qt::SizeFDiagCursor;
    case TopRight:
    case BottomLeft:
        return Qt::SizeBDiagCursor;
    default:
        return Qt::ArrowCursor;
    }
}

} // namespace

CFramelessWindow::CFramelessWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowFlag(Qt::FramelessWindowHint, true);
    // setWindowFlags hides a widget that is showing, so the visibility is read before the call and
    // put back after it.
    const bool visible = isVisible();
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setVisible(visible);
}

void CFramelessWindow::setTitleBarWidget(QWidget *widget)
{
    m_titleBar = widget;
    if (widget)
        connect(widget, SIGNAL(destroyed(QObject *)), this, SLOT(onTitleBarDestroyed()));
}

void CFramelessWindow::addTitleBarClickWidget(QWidget *widget)
{
    // Null must stay out of the list: childAt gives null over a bare part of the title bar, and a
    // null entry would turn that part from a drag area into a click.
    if (!widget || m_clickThrough.contains(widget))
        return;
    m_clickThrough.append(widget);
}

void CFramelessWindow::onTitleBarDestroyed()
{
    // A title bar that has been replaced stays connected, so its end must not clear the pointer to
    // the current one.
    if (m_titleBar == sender())
        m_titleBar = nullptr;
}

// QWidget's function is not virtual: a call through a QWidget pointer skips this reset of the
// margins.
void CFramelessWindow::showFullScreen()
{
    if (isMaximized()) {
        setContentsMargins(m_margins);
        m_frames = QMargins();
    }
    QWidget::showFullScreen();
}

FramelessHitTest::Input CFramelessWindow::hitTestInput(const QPoint &globalPos) const
{
    FramelessHitTest::Input input;
    input.windowGeometry = geometry();
    if (const QScreen *own = screen())
        input.windowScreen = {own->geometry(), own->devicePixelRatio()};
    input.cursor = globalPos;
    // Off every screen cursorScreen stays empty, and physicalCursor then answers (0, 0).
    if (const QScreen *under = QGuiApplication::screenAt(globalPos))
        input.cursorScreen = FramelessHitTest::Screen{under->geometry(), under->devicePixelRatio()};
    // Equal limits mean a fixed size: with minimum and maximum width both 800, the left and right
    // bands and all four corners are off.
    input.horizontalResizable = minimumWidth() != maximumWidth();
    input.verticalResizable = minimumHeight() != maximumHeight();
    input.borderWidth = m_borderWidth;
    if (m_titleBar)
        input.titleBar = m_titleBar->geometry();
    input.windowRatio = devicePixelRatioF();
    return input;
}

std::optional<int> CFramelessWindow::hitTestAt(const QPoint &globalPos) const
{
    const auto clickThrough = [this](const QPoint &point) {
        return m_titleBar && m_clickThrough.contains(m_titleBar->childAt(point));
    };
    return FramelessHitTest::hitTest(hitTestInput(globalPos), clickThrough);
}

void CFramelessWindow::showEvent(QShowEvent *event)
{
    watchWindowHandle();
    QMainWindow::showEvent(event);
}

void CFramelessWindow::watchWindowHandle()
{
    QWindow *handle = windowHandle();
    // A show may come with the same handle or a new one. The same handle needs no second filter; a
    // new one takes the filter over from the old, if that still exists.
    if (!handle || handle == m_watchedWindow)
        return;
    // The window handle sees every press before any child widget does, so the bands work also
    // where a child covers the edge.
    if (m_watchedWindow)
        m_watchedWindow->removeEventFilter(this);
    m_watchedWindow = handle;
    handle->installEventFilter(this);
}

bool CFramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_watchedWindow && handleWindowMouse(event))
        return true;
    return QMainWindow::eventFilter(watched, event);
}

// True means the event is used up and no child widget sees it. Moves give false throughout, so
// hover effects in the children keep working.
bool CFramelessWindow::handleWindowMouse(QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove)
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (isFullScreen())
        return false;
    const std::optional<int> code = hitTestAt(mouse->globalPos());

    if (type == QEvent::MouseMove) {
        // With a button held the cursor is left alone, so a drag that began in a child keeps its
        // shape.
        if (mouse->buttons() == Qt::NoButton) {
            const Qt::Edges edges = code && !isMaximized() ? edgesFor(*code) : Qt::Edges();
            if (edges)
                setCursor(cursorFor(*code));
            else
                unsetCursor();
        }
        return false;
    }
    // An empty code and Client both leave the press to the widgets, which is how title bar buttons
    // get their clicks.
    if (mouse->button() != Qt::LeftButton || !code || *code == FramelessHitTest::Client)
        return false;
    if (*code == FramelessHitTest::Caption) {
        if (type == QEvent::MouseButtonDblClick) {
            if (isMaximized())
                showNormal();
            else
                showMaximized();
            return true;
        }
        // A platform without system moves gets the click like any other.
        return m_watchedWindow->startSystemMove();
    }
    // A maximised window does not resize, and a double-click on a band starts nothing; both go on
    // to the widgets.
    if (type == QEvent::MouseButtonPress && !isMaximized())
        return m_watchedWindow->startSystemResize(edgesFor(*code));
    return false;
}

void CFramelessWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange) {
        if (isMaximized()) {
            // The window system keeps a maximised frameless window inside the screen here, so the
            // extra frames stay zero; they only matter where it would overhang the screen edges.
            setContentsMargins(QMargins());
            setContentsMargins(m_margins + m_frames);
            m_justMaximized = true;
        } else if (m_justMaximized) {
            // Runs once on leaving the maximised state; the flag keeps other state changes of a
            // normal window from resetting margins and repainting.
            setContentsMargins(m_margins);
            repaint();
            m_frames = QMargins();
            m_justMaximized = false;
        }
    }
    QMainWindow::changeEvent(event);
}

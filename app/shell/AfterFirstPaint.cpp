#include "AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// Starts the delayed work once the window it watches has painted, then goes. Once the event loop
// has ended, the program is on its way out or to its restart: the work is not started any more.
class AfterFirstPaint : public QObject
{
public:
    AfterFirstPaint(QWidget *window, std::function<void()> work, int delayMs)
        : QObject(window)
        , m_work(std::move(work))
    {
        m_timer.setSingleShot(true);
        m_timer.setInterval(delayMs);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            const std::function<void()> work = std::move(m_work);
            deleteLater();
            work();
        });
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this, window] {
            window->removeEventFilter(this);
            m_timer.stop();
        });
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !m_timer.isActive()) {
            watched->removeEventFilter(this);
            m_timer.start();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_work;
    // Ends with this object, a child of the window: the work goes with the window when it goes first.
    QTimer m_timer;
};

} // namespace

void runAfterFirstPaint(QWidget *window, std::function<void()> work, int delayMs)
{
    new AfterFirstPaint(window, std::move(work), delayMs);
}

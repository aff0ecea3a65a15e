#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QHash>
#include <QStringList>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <utility>
#include <vector>

// Counts the timer events of each receiver and writes the busiest to stderr every 30 s: what
// wakes a program that should sit idle.
class TimerTrace : public QObject
{
public:
    TimerTrace()
    {
        m_report.setInterval(30000);
        QObject::connect(&m_report, &QTimer::timeout, [this] { report(); });
        m_report.start();
        m_clock.start();
        qApp->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Timer && watched != &m_report) {
            const QString name = QString::fromLatin1(watched->metaObject()->className()) + QLatin1Char(' ')
                + watched->objectName()
                + (watched->parent() ? QStringLiteral(" in ") + QString::fromLatin1(watched->parent()->metaObject()->className())
                                     : QString());
            ++m_counts[name];
        }
        return false;
    }

private:
    void report()
    {
        std::vector<std::pair<int, QString>> sorted;
        for (auto it = m_counts.cbegin(); it != m_counts.cend(); ++it)
            sorted.emplace_back(it.value(), it.key());
        std::sort(sorted.rbegin(), sorted.rend());
        std::fprintf(stderr, "timer events at %lld s:\n", static_cast<long long>(m_clock.elapsed() / 1000));
        for (std::size_t i = 0; i < std::min<std::size_t>(sorted.size(), 10); ++i)
            std::fprintf(stderr, "  %6d %s\n", sorted[i].first, qPrintable(sorted[i].second));
        std::fflush(stderr);
        m_counts.clear();
    }

    QTimer m_report;
    QElapsedTimer m_clock;
    QHash<QString, int> m_counts;
};

// Shows the window, handles events until `usable` holds, then ends the process without tearing
// down: the measure is the way up, not the way out. With the argument "--idle" the program stays up
// instead, its window open, until it is ended: it writes "usable" to its standard output once
// `usable` holds, from which on the idle benchmark measures its processor time; "--trace-timers"
// also writes what wakes it.
[[noreturn]] inline void exitWhen(QWidget &window, const std::function<bool()> &usable)
{
    window.show();
    while (!usable())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.contains(QStringLiteral("--idle"))) {
        std::printf("usable\n");
        std::fflush(stdout);
        if (arguments.contains(QStringLiteral("--trace-timers")))
            new TimerTrace;
        std::_Exit(QCoreApplication::exec());
    }
    std::fflush(stdout);
    std::_Exit(0);
}

// Ends once the window is on the screen.
[[noreturn]] inline void exitWhenExposed(QWidget &window)
{
    exitWhen(window, [&window] { return window.windowHandle() && window.windowHandle()->isExposed(); });
}

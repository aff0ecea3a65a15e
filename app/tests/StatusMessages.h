#pragma once

#include <QObject>
#include <QSignalSpy>
#include <QStatusBar>
#include <QStringList>

// The status messages shown from now on.
class StatusMessages
{
public:
    // Changes: a message shown again right after itself counts once, as the bar shows it once.
    // EachShown: every message counts, also the same text twice; the bar is cleared as soon as a
    // message shows, so that it takes the next one as a change.
    enum class Count { Changes, EachShown };

    explicit StatusMessages(QStatusBar *bar, Count count = Count::Changes)
        : m_bar(bar)
        , m_spy(bar, &QStatusBar::messageChanged)
    {
        if (count == Count::EachShown) {
            m_clearing = QObject::connect(bar, &QStatusBar::messageChanged, bar, [bar](const QString &text) {
                if (!text.isEmpty())
                    bar->clearMessage();
            });
        }
    }
    ~StatusMessages() { QObject::disconnect(m_clearing); }

    StatusMessages(const StatusMessages &) = delete;
    StatusMessages &operator=(const StatusMessages &) = delete;

    // The messages since the last call; the bar is cleared, so that the next message counts.
    QStringList take()
    {
        QStringList shown;
        for (const QList<QVariant> &signal : qAsConst(m_spy)) {
            if (!signal.value(0).toString().isEmpty())
                shown.append(signal.value(0).toString());
        }
        m_bar->clearMessage();
        m_spy.clear();
        return shown;
    }

private:
    QStatusBar *m_bar;
    QSignalSpy m_spy;
    QMetaObject::Connection m_clearing;
};

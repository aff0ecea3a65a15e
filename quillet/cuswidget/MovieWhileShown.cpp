#include "MovieWhileShown.h"

#include <QEvent>
#include <QLabel>
#include <QMovie>
#include <QPointer>

namespace {

constexpr char kWatchName[] = "movieWhileShown";

class MovieWatch : public QObject
{
public:
    MovieWatch(QLabel *label, QMovie *movie)
        : QObject(movie)
        , m_label(label)
        , m_movie(movie)
    {
        setObjectName(QLatin1String(kWatchName));
        label->installEventFilter(this);
        update(label->isVisible());
    }

    ~MovieWatch() override
    {
        if (m_label)
            m_label->removeEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show)
            update(true);
        else if (event->type() == QEvent::Hide)
            update(false);
        return QObject::eventFilter(watched, event);
    }

private:
    void update(bool shown)
    {
        // The label may be part way through its destruction (its children, the movie and this watch
        // among them, go after it stopped being a label): ask it as an object, never cast it blindly.
        const auto *label = qobject_cast<const QLabel *>(m_label.data());
        if (shown && label && label->movie() == m_movie) {
            if (m_movie->state() != QMovie::Running)
                m_movie->start();
        } else if (m_movie->state() != QMovie::NotRunning) {
            m_movie->stop();
        }
    }

    QPointer<QObject> m_label;
    QMovie *m_movie;
};

} // namespace

void runMovieWhileShown(QLabel *label, QMovie *movie)
{
    if (!label || !movie)
        return;
    // One watch per movie: a second call (another label, or the movie set on its label again) takes
    // the place of the first and looks at the label at once.
    delete movie->findChild<QObject *>(QLatin1String(kWatchName), Qt::FindDirectChildrenOnly);
    new MovieWatch(label, movie);
}

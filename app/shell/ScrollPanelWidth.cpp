/*
 * Raises a scroll area's minimum width to fit the panel inside it, through an event filter owned
 * by the area that measures again on layout, show, style and font events.
 */
#include "ScrollPanelWidth.h"

#include <QEvent>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

class WidthKeeper : public QObject
{
public:
    // The minimum width found here is the floor, so the area can narrow again when the panel
    // shrinks.
    explicit WidthKeeper(QScrollArea *area)
        : QObject(area)
        , m_area(area)
        , m_least(area->minimumWidth())
    {
        area->installEventFilter(this);
        if (QWidget *panel = area->widget())
            panel->installEventFilter(this);
        fit();
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::StyleChange:
        case QEvent::FontChange:
            fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void fit()
    {
        const QWidget *panel = m_area->widget();
        if (!panel)
            return;
        const int bar = m_area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                            ? 0
                            : m_area->verticalScrollBar()->sizeHint().width();
        // The bar counts even while hidden: a hint of 230, frame 1 and bar 17 need 249, which wins
        // over a floor of 200.
        const int need = panel->minimumSizeHint().width() + 2 * m_area->frameWidth() + bar;
        const int width = std::max(m_least, need);
        if (width != m_area->minimumWidth())
            m_area->setMinimumWidth(width);
    }

    QScrollArea *m_area;
    int m_least;
};

} // namespace

void keepWholeWidth(QScrollArea *area)
{
    new WidthKeeper(area);
}

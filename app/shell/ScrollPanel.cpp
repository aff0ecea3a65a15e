#include "ScrollPanel.h"

#include <QEvent>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

class PanelWidthKeeper : public QObject
{
public:
    PanelWidthKeeper(QScrollArea *area, QWidget *panel)
        : QObject(area)
        , m_area(area)
        , m_panel(panel)
        , m_formMinimum(area->minimumWidth())
    {
        area->installEventFilter(this);
        panel->installEventFilter(this);
        follow();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::LayoutRequest:
        case QEvent::Show:
        case QEvent::FontChange:
        case QEvent::StyleChange:
            follow();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    // Worked out while the area shows: a panel that is not on the screen needs no width yet, and
    // sizing it lays out every line of text it holds (the area's first show brings it up to date).
    void follow()
    {
        if (!m_panel || m_area->widget() != m_panel || !m_area->isVisible())
            return;
        const int panelWidth = std::max(m_panel->minimumSizeHint().width(), m_panel->minimumWidth());
        const int bar = m_area->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : m_area->verticalScrollBar()->sizeHint().width();
        const int needed = panelWidth + 2 * m_area->frameWidth() + bar;
        const int width = std::min(std::max(m_formMinimum, needed), m_area->maximumWidth());
        if (width != m_area->minimumWidth())
            m_area->setMinimumWidth(width);
    }

    QScrollArea *m_area;
    QPointer<QWidget> m_panel;
    const int m_formMinimum;
};

} // namespace

void keepPanelWhole(QScrollArea *area)
{
    if (QWidget *panel = area->widget())
        new PanelWidthKeeper(area, panel);
}

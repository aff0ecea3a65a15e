#include "CustomScrollArea.h"

#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

CustomScrollArea::CustomScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

void CustomScrollArea::wheelEvent(QWheelEvent *event)
{
    if (m_wheelEnabled)
        QScrollArea::wheelEvent(event);
    else
        event->ignore();
}

QSize CustomScrollArea::minimumSizeHint() const
{
    QSize hint = QScrollArea::minimumSizeHint();
    if (const QWidget *panel = widget()) {
        const int bar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff ? 0 : verticalScrollBar()->sizeHint().width();
        hint.setWidth(std::max(hint.width(), panel->minimumSizeHint().width() + 2 * frameWidth() + bar));
    }
    return hint;
}

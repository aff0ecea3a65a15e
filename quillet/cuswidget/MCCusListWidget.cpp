#include "MCCusListWidget.h"

#include <QDragEnterEvent>
#include <QDropEvent>

namespace {

// The dragged entry of another list widget, or none when the drag comes from elsewhere.
QListWidgetItem *foreignCurrentItem(const QDropEvent *event, const QObject *self)
{
    if (event->source() == self)
        return nullptr;
    auto *source = qobject_cast<QListWidget *>(event->source());
    return source ? source->currentItem() : nullptr;
}

} // namespace

MCCusListWidget::MCCusListWidget(QWidget *parent)
    : QListWidget(parent)
{
}

MCCusListWidget::~MCCusListWidget() = default;

void MCCusListWidget::setAcceptInternalDrag(bool accept)
{
    m_acceptInternalDrag = accept;
}

void MCCusListWidget::setAcceptRepeatDataItem(bool accept)
{
    m_acceptRepeatDataItem = accept;
}

void MCCusListWidget::setMaximumCount(int count)
{
    m_maximumCount = count;
}

void MCCusListWidget::addDataFilter(const QVariant &value)
{
    if (value.isNull() || m_dataFilters.contains(value))
        return;
    m_dataFilters.append(value);
}

void MCCusListWidget::removeDataFilter(const QVariant &value)
{
    if (!value.isNull())
        m_dataFilters.removeOne(value);
}

void MCCusListWidget::setDataFilter(const QList<QVariant> &values)
{
    m_dataFilters = values;
}

void MCCusListWidget::clearDataFilter()
{
    m_dataFilters.clear();
}

QList<QVariant> MCCusListWidget::allItemsData() const
{
    QList<QVariant> values;
    for (int row = 0; row < count(); ++row) {
        const QVariant value = item(row)->data(Qt::UserRole);
        if (!value.isNull())
            values.append(value);
    }
    return values;
}

void MCCusListWidget::setItemFlags(const QVariant &value, Qt::ItemFlags flags)
{
    for (int row = 0; row < count(); ++row) {
        QListWidgetItem *entry = item(row);
        const QVariant itemValue = entry->data(Qt::UserRole);
        if (!itemValue.isNull() && itemValue == value) {
            entry->setFlags(flags);
            return;
        }
    }
}

void MCCusListWidget::removeItems(QList<QListWidgetItem *> items)
{
    for (QListWidgetItem *entry : items) {
        if (!entry)
            continue;
        removeItemWidget(entry);
        delete entry;
    }
}

bool MCCusListWidget::holdsOrRefuses(const QVariant &value) const
{
    return allItemsData().contains(value) || m_dataFilters.contains(value);
}

void MCCusListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_acceptInternalDrag && event->source() == this)
        return;
    if (m_maximumCount >= 0 && count() >= m_maximumCount)
        return;
    const DragDropMode mode = dragDropMode();
    const bool exchanges = mode == DragOnly || mode == DropOnly || mode == DragDrop;
    if (exchanges && !m_acceptRepeatDataItem) {
        if (QListWidgetItem *dragged = foreignCurrentItem(event, this)) {
            const QVariant value = dragged->data(Qt::UserRole);
            // Announced first, so a directly connected owner can still add the value to the filter.
            emit sig_dragEnterData(value, this);
            if (holdsOrRefuses(value)) {
                event->ignore();
                return;
            }
        }
    }
    QListWidget::dragEnterEvent(event);
}

void MCCusListWidget::dropEvent(QDropEvent *event)
{
    QListWidget::dropEvent(event);
    if (QListWidgetItem *dragged = foreignCurrentItem(event, this)) {
        if (holdsOrRefuses(dragged->data(Qt::UserRole)))
            emit sig_dropEventData(dragged, this, false);
    }
}

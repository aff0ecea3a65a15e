/*
 * Decides which entries may be dragged in from other list widgets and tells the owner what was
 * dropped. dragEnterEvent reads the values from the drag's data and checks them against the count
 * limit, the values held and the refused list; dropEvent lets the base class insert the entries
 * and then signals the source items concerned. Both read the drag through foreignValues, so a drag
 * from this list or from something other than a list widget is not checked by value.
 */
#include "MCCusListWidget.h"

#include <QDataStream>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

namespace {

// The values (Qt::UserRole) of the entries another list widget drags, read from the drag's own data,
// in the order dragged; empty when the drag comes from elsewhere or carries no item rows.
QList<QVariant> foreignValues(const QDropEvent *event, const QObject *self)
{
    if (event->source() == self || !qobject_cast<QListWidget *>(event->source()))
        return {};
    const QString format = QStringLiteral("application/x-qabstractitemmodeldatalist");
    const QMimeData *mime = event->mimeData();
    if (!mime || !mime->hasFormat(format))
        return {};
    QByteArray encoded = mime->data(format);
    QDataStream stream(&encoded, QIODevice::ReadOnly);
    QList<QVariant> values;
    while (!stream.atEnd()) {
        int row = 0;
        int column = 0;
        QMap<int, QVariant> roles;
        // The model's drag format stores each item as its row, its column and a map of its role
        // data.
        stream >> row >> column >> roles;
        // One unreadable record discards the whole drag's values rather than leaving a partial
        // list.
        if (stream.status() != QDataStream::Ok)
            return {};
        values.append(roles.value(Qt::UserRole));
    }
    return values;
}

// The source list's item that holds the value, preferring its current item.
QListWidgetItem *sourceItemOf(const QDropEvent *event, const QVariant &value)
{
    auto *source = qobject_cast<QListWidget *>(event->source());
    if (!source)
        return nullptr;
    QListWidgetItem *current = source->currentItem();
    if (current && current->data(Qt::UserRole) == value)
        return current;
    // The first match from the top wins when several items hold the value.
    for (int row = 0; row < source->count(); ++row) {
        if (source->item(row)->data(Qt::UserRole) == value)
            return source->item(row);
    }
    return nullptr;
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
    // A negative count, the default, means no limit.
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
    // Taken as given: unlike addDataFilter, this drops neither null values nor repeats.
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

// Changes only the first item that holds the value; a null value matches nothing.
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
    // Deleting an item also takes it out of its list. An item may be passed only once, as the
    // second delete would hit freed memory.
    for (QListWidgetItem *entry : items) {
        if (!entry)
            continue;
        removeItemWidget(entry);
        delete entry;
    }
}

bool MCCusListWidget::holdsOrRefuses(const QVariant &value) const
{
    // Entries without a value do not count as held, since allItemsData leaves null values out.
    return allItemsData().contains(value) || m_dataFilters.contains(value);
}

void MCCusListWidget::dragEnterEvent(QDragEnterEvent *event)
{
    if (!m_acceptInternalDrag && event->source() == this)
        return;
    if (m_maximumCount >= 0 && count() >= m_maximumCount)
        return;
    // Every dragged entry counts: a drag of several is taken whole or not at all.
    const QList<QVariant> values = foreignValues(event, this);
    // With a maximum of 10 and 8 entries held, a drag of 3 makes 11 and is refused, while a drag
    // of 2 fits.
    if (m_maximumCount >= 0 && count() + values.size() > m_maximumCount)
        return;
    const DragDropMode mode = dragDropMode();
    // InternalMove and NoDragDrop skip the value check.
    const bool exchanges = mode == DragOnly || mode == DropOnly || mode == DragDrop;
    if (exchanges && !m_acceptRepeatDataItem && !values.isEmpty()) {
        // Announced first, so a directly connected owner can still add a value to the filter.
        for (const QVariant &value : values)
            emit sig_dragEnterData(value, this);
        // Catches a value that occurs twice within the drag itself, which the list does not hold
        // yet.
        QList<QVariant> seen;
        for (const QVariant &value : values) {
            if (holdsOrRefuses(value) || seen.contains(value)) {
                event->ignore();
                return;
            }
            seen.append(value);
        }
    }
    QListWidget::dragEnterEvent(event);
}

void MCCusListWidget::dropEvent(QDropEvent *event)
{
    const QList<QVariant> values = foreignValues(event, this);
    QListWidget::dropEvent(event);
    // Checked after the insertion, so a value that has just landed counts as held and is reported.
    // The signal carries the source list's own item, not the new copy, and is left out when the
    // source has no item with that value.
    for (const QVariant &value : values) {
        if (!holdsOrRefuses(value))
            continue;
        if (QListWidgetItem *dragged = sourceItemOf(event, value))
            emit sig_dropEventData(dragged, this, false);
    }
}

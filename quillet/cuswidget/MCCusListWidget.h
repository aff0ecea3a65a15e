#pragma once

#include "quillet_export.h"

#include <QListWidget>
#include <QVariant>

// A list widget for dragging entries between lists: it refuses values it already holds (unless
// repeats are allowed), values on its refused list, drags beyond a maximum count and, when so set,
// drags that start inside itself. Values are the items' Qt::UserRole data.
class QUILLET_EXPORT MCCusListWidget : public QListWidget
{
    Q_OBJECT
public:
    explicit MCCusListWidget(QWidget *parent = nullptr);
    ~MCCusListWidget() override;

    void setAcceptInternalDrag(bool accept);
    void setAcceptRepeatDataItem(bool accept);
    void setMaximumCount(int count);
    void addDataFilter(const QVariant &value);
    void removeDataFilter(const QVariant &value);
    void setDataFilter(const QList<QVariant> &values);
    void clearDataFilter();
    QList<QVariant> dataFilters() const { return m_dataFilters; }
    QList<QVariant> allItemsData() const;
    void setItemFlags(const QVariant &value, Qt::ItemFlags flags);
    void removeItems(QList<QListWidgetItem *> items);

signals:
    void sig_dragEnterData(const QVariant &value, QObject *obj);
    void sig_dropEventData(QListWidgetItem *value, QObject *obj, bool itemEnabled);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    bool holdsOrRefuses(const QVariant &value) const;

    bool m_acceptInternalDrag = true;
    bool m_acceptRepeatDataItem = true;
    QList<QVariant> m_dataFilters;
    int m_maximumCount = -1;
};

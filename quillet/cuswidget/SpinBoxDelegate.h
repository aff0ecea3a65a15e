#pragma once

#include "quillet_export.h"

#include <QStyledItemDelegate>

// Edits integer cells with a frameless spin box of the range set in minimum and maximum (read
// when an editor is made).
class QUILLET_EXPORT SpinBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit SpinBoxDelegate(QObject *parent = nullptr);
    ~SpinBoxDelegate() override;

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

    int minimum = 0;
    int maximum = 100;
};

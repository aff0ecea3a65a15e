#pragma once

#include "quillet_export.h"

#include <QList>
#include <QWidget>

class QComboBox;

// The rows-per-page choice of the pagination bar.
class QUILLET_EXPORT EachPageItem : public QWidget
{
    Q_OBJECT

public:
    explicit EachPageItem(QWidget *parent = nullptr);
    ~EachPageItem() override;

    // Keeps the values above 0 that rise above the last one kept; the first kept becomes the
    // selected option.
    void setOptions(const QList<int> &values);
    QList<int> options() const;
    // The selected option, or -1 when none is selected.
    int currentOption() const;

signals:
    void EachPageItemChanged(int nCount);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void announce(int index);

    QComboBox *m_combo;
    QList<int> m_options;
};

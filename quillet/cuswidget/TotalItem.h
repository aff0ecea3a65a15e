#pragma once

#include "quillet_export.h"

#include <QWidget>

class QLabel;

// The total-count label of the pagination bar.
class QUILLET_EXPORT TotalItem : public QWidget
{
    Q_OBJECT

public:
    explicit TotalItem(QWidget *parent = nullptr);
    ~TotalItem() override;

    int total() const;
    // Stores the total and shows it.
    void setTotal(int total);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitLabel();

    QLabel *m_label;
    int m_total = 0;
};

#pragma once

#include "quillet_export.h"

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QLineEdit;

// The go-to-page entry of the pagination bar: digits only, Return or Enter goes.
class QUILLET_EXPORT GotoPageItem : public QWidget
{
    Q_OBJECT

public:
    explicit GotoPageItem(QWidget *parent = nullptr);
    ~GotoPageItem() override;

signals:
    void GotoPage(int nPage);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QHBoxLayout *m_layout;
    QLabel *m_gotoLabel;
    QLineEdit *m_edit;
    QLabel *m_pageLabel;
};

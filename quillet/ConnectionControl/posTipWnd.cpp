/*
 * Shows four whole numbers as label texts in a small window that hides itself when the pointer
 * leaves it.
 */
#include "posTipWnd.h"

#include "ui_posTipWnd.h"

posTipWnd::posTipWnd(ModuleItem *item, QWidget *parent)
    : QWidget(parent)
    , ui(new Ui::posTipWnd)
    , m_item(item)
{
    ui->setupUi(this);
}

posTipWnd::~posTipWnd()
{
    // The generated ui object is no QObject child, so Qt would not free it.
    delete ui;
}

void posTipWnd::setValues(int x, int y, int width, int height)
{
    ui->label_valueX->setText(QString::number(x));
    ui->label_valueY->setText(QString::number(y));
    ui->label_valueW->setText(QString::number(width));
    ui->label_valueH->setText(QString::number(height));
}

void posTipWnd::enterEvent(QEvent *event)
{
    show();
    QWidget::enterEvent(event);
}

void posTipWnd::leaveEvent(QEvent *event)
{
    if (!isHidden())
        hide();
    QWidget::leaveEvent(event);
}

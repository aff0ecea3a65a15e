/*
 * Shows a translated count in a child label kept at the left edge and centred vertically. Every
 * text change must be followed by fitLabel, and resizeEvent repeats the centring when the height
 * changes.
 */
#include "TotalItem.h"

#include "StyleSheetBackground.h"

#include <QLabel>

TotalItem::TotalItem(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
{
    setObjectName(QStringLiteral("total_item"));
    m_label->setObjectName(QStringLiteral("labelTotal"));
    m_label->setText(tr("Total 0 bars"));
    fitLabel();
}

TotalItem::~TotalItem() = default;

int TotalItem::total() const
{
    return m_total;
}

void TotalItem::setTotal(int total)
{
    m_total = total;
    m_label->setText(tr("Total %1 bars ").arg(total));
    fitLabel();
}

void TotalItem::fitLabel()
{
    // The label takes its new size first, because the minimum size and the centring below are both
    // read from it.
    m_label->adjustSize();
    setMinimumSize(m_label->size());
    m_label->move(0, (height() - m_label->height()) / 2);
}

void TotalItem::paintEvent(QPaintEvent *event)
{
    paintStyleSheetBackground(this);
    QWidget::paintEvent(event);
}

// The label sits at the left, centred vertically.
void TotalItem::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_label->move(0, (height() - m_label->height()) / 2);
}

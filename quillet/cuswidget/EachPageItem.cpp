/*
 * Offers rows-per-page values in a combo box and passes on the chosen value. setOptions keeps
 * m_options parallel to the combo's entries, so announce and currentOption turn a combo index into
 * a value by looking it up there.
 */
#include "EachPageItem.h"

#include "StyleSheetBackground.h"

#include <QComboBox>
#include <QListView>

EachPageItem::EachPageItem(QWidget *parent)
    : QWidget(parent)
    , m_combo(new QComboBox(this))
{
    setObjectName(QStringLiteral("per_page_item"));
    setFixedSize(105, 30);
    m_options.reserve(5);
    m_combo->setObjectName(QStringLiteral("Cbx_EachPageItem"));
    m_combo->setFixedSize(100, 27);
    m_combo->move(2, 2);
    m_combo->setView(new QListView(m_combo));
    m_combo->setFocusPolicy(Qt::NoFocus);
    m_combo->setCursor(Qt::PointingHandCursor);
    connect(m_combo, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &EachPageItem::announce);
}

EachPageItem::~EachPageItem() = default;

void EachPageItem::setOptions(const QList<int> &values)
{
    // Emptied first, so the combo's passing "no entry" names no option.
    m_options.clear();
    m_combo->clear();
    for (const int value : values) {
        // Of 10, 20, 20, 5, 50 this keeps 10, 20 and 50: the 5 is compared with 20, the last one
        // kept.
        if (value <= 0 || (!m_options.isEmpty() && value <= m_options.last()))
            continue;
        // Stored before the entry is added: the first addItem into the empty combo selects it and
        // so calls announce(0), which needs the value to be in m_options already.
        m_options.append(value);
        m_combo->addItem(tr("%1 bar/page").arg(value));
    }
}

QList<int> EachPageItem::options() const
{
    return m_options;
}

int EachPageItem::currentOption() const
{
    const int index = m_combo->currentIndex();
    return index >= 0 && index < m_options.size() ? m_options.at(index) : -1;
}

void EachPageItem::announce(int index)
{
    if (index >= 0 && index < m_options.size())
        emit EachPageItemChanged(m_options.at(index));
}

void EachPageItem::paintEvent(QPaintEvent *event)
{
    paintStyleSheetBackground(this);
    QWidget::paintEvent(event);
}

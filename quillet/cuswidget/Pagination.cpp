/*
 * Keeps a current page and a page count and shows them as a row of buttons. recompute turns the
 * total and the page size into m_pageCount and m_shown, createPageButtons builds that many
 * buttons, and ChangeView labels and checks them for one page. Clicks, steps and go-to requests
 * end in goTo, which stores the page, updates the view and emits PageChanged. A new total changes
 * the counts first; the buttons match them only after Reload, which also pulls back a current page
 * past the end.
 */
#include "Pagination.h"

#include "EachPageItem.h"
#include "GotoPageItem.h"
#include "StyleSheetBackground.h"
#include "TotalItem.h"

#include <QHBoxLayout>
#include <QPushButton>

namespace {
constexpr int kMostButtons = 7;
constexpr int kOmitStep = 5;
} // namespace

Pagination::Pagination(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(800, 50);
    Init();
}

Pagination::~Pagination() = default;

void Pagination::Init()
{
    setObjectName(QStringLiteral("pagination"));
    m_mainLayout = new QHBoxLayout(this);
    m_pageLayout = new QHBoxLayout;
    m_totalItem = new TotalItem(this);
    m_perPageItem = new EachPageItem(this);
    m_gotoItem = new GotoPageItem(this);

    m_previous = new QPushButton(QStringLiteral("<"), this);
    m_next = new QPushButton(QStringLiteral(">"), this);
    m_pages.reserve(10);
    m_current = 1;
    // The options must be in place before recompute(), which reads the current one. The signals
    // are connected at the end of Init, so nothing set here reaches the slots.
    m_perPageItem->setOptions({100, 200, 300, 400});
    recompute(m_totalItem->total());
    createPageButtons();

    // The search is recursive, so it also covers buttons inside the child items.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        button->setMinimumSize(32, 32);
        button->setCursor(Qt::PointingHandCursor);
    }
    m_previous->setEnabled(m_current != 1);
    m_next->setEnabled(m_current != m_pageCount);

    m_mainLayout->addWidget(m_totalItem);
    m_mainLayout->addWidget(m_perPageItem);
    m_mainLayout->addWidget(m_previous);
    m_mainLayout->addLayout(m_pageLayout);
    m_mainLayout->addWidget(m_next);
    m_mainLayout->addWidget(m_gotoItem);
    m_mainLayout->addStretch();

    connect(m_previous, &QPushButton::clicked, this, &Pagination::slot_GotoPrePage);
    connect(m_next, &QPushButton::clicked, this, &Pagination::slot_GotoNextPage);
    connect(m_gotoItem, &GotoPageItem::GotoPage, this, &Pagination::slot_GotoPage);
    connect(m_perPageItem, &EachPageItem::EachPageItemChanged, this, &Pagination::slot_EachPageItemChanged);
}

QPushButton *Pagination::newButton(const QString &text)
{
    auto *button = new QPushButton(text, this);
    button->setMinimumSize(32, 32);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

// Page buttons 1 to shown with the two hidden ellipses, the front one after the first page button
// and the back one before the last.
void Pagination::createPageButtons()
{
    m_omitFront = newButton(QString());
    m_omitFront->setObjectName(QStringLiteral("BtnOmitFront"));
    m_omitFront->hide();
    m_omitBack = newButton(QString());
    m_omitBack->setObjectName(QStringLiteral("BtnOmitBack"));
    m_omitBack->hide();
    for (int page = 1; page <= m_shown; ++page) {
        QPushButton *button = newButton(QString::number(page));
        button->setCheckable(true);
        m_pageLayout->addWidget(button);
        button->show(); // at once, not when the layout gets round to it
        m_pages.append(button);
        connect(button, &QPushButton::clicked, this, &Pagination::btn_page_clicked);
    }
    // Index 1 lies right after the first page button, and count() - 1 right before the last. Seven
    // buttons give 1, front, 2 to 6, back, 7.
    m_pageLayout->insertWidget(1, m_omitFront);
    m_pageLayout->insertWidget(m_pageLayout->count() - 1, m_omitBack);
    connect(m_omitFront, &QPushButton::clicked, this, &Pagination::slot_OmitFront);
    connect(m_omitBack, &QPushButton::clicked, this, &Pagination::slot_OmitBack);
}

void Pagination::recompute(int total)
{
    const int option = m_perPageItem->currentOption();
    // Without a usable page size the previous counts stay, which also avoids a division by zero.
    if (option < 1)
        return;
    // Rounds up: 1001 rows at 100 per page make 10 + 1 = 11 pages. An empty table still has one
    // page.
    m_pageCount = total / option + (total % option > 0 ? 1 : 0);
    if (m_pageCount < 1)
        m_pageCount = 1;
    // Up to six pages get a button each; from seven on there are always seven buttons, relabelled
    // by ChangeView.
    m_shown = m_pageCount <= 6 ? m_pageCount : kMostButtons;
}

void Pagination::SetTotalItem(int total)
{
    if (total >= 0)
        m_totalItem->setTotal(total);
    recompute(total);
}

void Pagination::SetItemPerPage(int *values, int count)
{
    QList<int> kept;
    // A null array gives an empty list of options.
    for (int i = 0; values && i < count; ++i)
        kept.append(values[i]);
    m_perPageItem->setOptions(kept);
    recompute(m_totalItem->total());
}

void Pagination::Refresh()
{
    Reload();
}

void Pagination::Reload()
{
    ClearPage();
    const int remembered = m_current;
    m_current = 1;
    createPageButtons();
    // Needed before the real page is shown: only the view of the first pages writes the last page
    // number on button 6 when the current page lies in the middle. For page 10 of 20, that button
    // would otherwise still read 7.
    ChangeView(1);
    // With page 12 remembered and only 5 pages left, the bar moves to 5 and reports it below.
    m_current = qMin(m_pageCount, remembered);
    ChangeView(m_current);
    // Fewer pages may leave the old one out: the owner must load the page the bar now marks.
    if (m_current != remembered)
        emit PageChanged(m_current);
}

void Pagination::ClearPage()
{
    while (QLayoutItem *item = m_pageLayout->takeAt(0)) {
        // Deleting a layout item does not delete its widget, so both go. The ellipses sit in this
        // layout too, hence the cleared pointers.
        delete item->widget();
        delete item;
    }
    m_pages.clear();
    m_omitFront = nullptr;
    m_omitBack = nullptr;
}

QPushButton *Pagination::FindPage(int page)
{
    // Matches by text, as a button's position does not tell its page; the ellipses have empty
    // texts and never match.
    const QString label = QString::number(page);
    for (int i = 0; i < m_pageLayout->count(); ++i) {
        auto *button = qobject_cast<QPushButton *>(m_pageLayout->itemAt(i)->widget());
        if (button && button->text() == label)
            return button;
    }
    return nullptr;
}

QPushButton *Pagination::GetPageItem(int index)
{
    QLayoutItem *item = m_pageLayout->itemAt(index);
    return item ? qobject_cast<QPushButton *>(item->widget()) : nullptr;
}

void Pagination::ChangeView(int page)
{
    m_previous->setEnabled(page != 1);
    m_next->setEnabled(page != m_pageCount);

    // The second test matters between a new total and the rebuild: m_shown may already be 7 while
    // fewer buttons exist, and at() would run out of range.
    if (m_shown >= kMostButtons && m_pages.size() >= kMostButtons) {
        const auto label = [this](int position, int number) {
            QPushButton *button = m_pages.at(position);
            button->setText(QString::number(number));
            button->adjustSize();
        };
        const int last = m_pageCount;
        // Pages 1 to 4 show 1 to 6 and the last page.
        if (page <= 4) {
            for (QPushButton *button : qAsConst(m_pages))
                button->show();
            for (int i = 0; i < 6; ++i)
                label(i, i + 1);
            label(6, last);
            m_omitFront->hide();
            m_omitBack->show();
        } else if (page < last - 3) {
            // The current page sits in the centre: page 10 gives 8 to 12. Buttons 0 and 6 keep the
            // first and last page.
            for (int i = 1; i <= 5; ++i)
                label(i, page - 3 + i);
            m_omitFront->show();
            m_omitBack->show();
        } else {
            // Near the end the last six pages follow button 0: with 20 pages, 17 and above show 15
            // to 20.
            for (int i = 1; i <= 6; ++i)
                label(i, last - 6 + i);
            m_omitFront->show();
            m_omitBack->hide();
        }
    }

    const QString current = QString::number(page);
    // Checked by label, since relabelling may have moved the page to another button. This also
    // undoes the toggle a click made on a checkable button.
    for (QPushButton *button : qAsConst(m_pages))
        button->setChecked(button->text() == current);
}

void Pagination::goTo(int page)
{
    m_current = page;
    ChangeView(m_current);
    emit PageChanged(m_current);
}

void Pagination::btn_page_clicked()
{
    auto *button = qobject_cast<QPushButton *>(sender());
    if (!button || button == m_omitFront || button == m_omitBack)
        return;
    // Read before goTo(), which may give this button another number.
    const int page = button->text().toInt();
    if (QPushButton *old = FindPage(m_current))
        old->setChecked(false);
    button->setChecked(true);
    goTo(page);
}

void Pagination::slot_GotoPage(int nPage)
{
    // Entries out of range go to the nearest end: 99 of 20 pages becomes 20.
    goTo(qBound(1, nPage, m_pageCount));
}

void Pagination::slot_EachPageItemChanged(int nCount)
{
    recompute(m_totalItem->total());
    // The owner hears of the new page size before the page that size may move it to.
    emit NumberPerPageChanged(nCount);
    Reload();
}

void Pagination::slot_GotoPrePage()
{
    goTo(qMax(1, m_current - 1));
}

void Pagination::slot_GotoNextPage()
{
    goTo(qMin(m_pageCount, m_current + 1));
}

void Pagination::slot_OmitFront()
{
    // Jumps five pages, stopping at the first: from 10 to 5, from 5 to 1.
    goTo(qMax(1, m_current - kOmitStep));
}

void Pagination::slot_OmitBack()
{
    goTo(qMin(m_pageCount, m_current + kOmitStep));
}

void Pagination::paintEvent(QPaintEvent *event)
{
    paintStyleSheetBackground(this);
    QWidget::paintEvent(event);
}

/*
 * Stacks pages vertically, each a header button above a scroll area, and keeps at most one scroll
 * area open. A click on a header goes through _q_buttonClicked to setCurrentIndex, which swaps the
 * open page, refreshes the headers and emits currentChanged. The private part holds the pages in
 * display order plus a pointer to the open one; indices are looked up from that order when asked
 * for. Removal by the caller and destruction of a page's widget both end in removePageOf. The
 * buttons measure and wrap their own titles, using the tool box's count and current index to
 * describe their tab to the style.
 */
#include "EToolBox.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QScrollArea>
#include <QStyleOptionToolBox>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Plain pointers to the parts of one entry; the widgets belong to the Qt parent tree, so freeing a
// Page deletes none of them. pageWidget holds the button and the scroll area, and the scroll area
// holds the caller's widget.
struct Page
{
    EToolBoxButton *button = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *widget = nullptr;
    QWidget *pageWidget = nullptr;
    QVBoxLayout *pageLayout = nullptr;
};

} // namespace

class EToolBoxPrivate
{
public:
    explicit EToolBoxPrivate(EToolBox *q) : q(q) {}

    // Returns null for an index outside the list, -1 included, which lets callers pass indices on
    // unchecked.
    Page *page(int index) const
    {
        return index >= 0 && index < int(pageList.size()) ? pageList[size_t(index)].get() : nullptr;
    }
    Page *pageOfButton(const QObject *button) const
    {
        for (const auto &p : pageList)
            if (p->button == button)
                return p.get();
        return nullptr;
    }
    void relayout();
    void refreshHeaders();
    void removePageOf(QObject *object);

    // Each Page is allocated on its own, so its address, and with it currentPage, stays valid when
    // the vector grows or shifts its elements.
    std::vector<std::unique_ptr<Page>> pageList;
    Page *currentPage = nullptr;
    QVBoxLayout *layout = nullptr;
    EToolBox *q;
};

void EToolBoxPrivate::relayout()
{
    // A widget can have only one layout, so the old one must go before the new one is created.
    // Deleting a layout leaves the widgets in it alive, and they are added again in list order.
    delete layout;
    layout = new QVBoxLayout(q);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const auto &p : pageList)
        layout->addWidget(p->pageWidget);
}

void EToolBoxPrivate::refreshHeaders()
{
    const Page *previous = nullptr;
    for (size_t i = 0; i < pageList.size(); ++i) {
        Page *p = pageList[i].get();
        EToolBoxButton *button = p->button;
        // Positions shift when a page is inserted, and tabOption compares this number with the
        // count and the current index, so it has to be renewed before the next paint.
        button->setIndexInPage(int(i));
        if (previous && previous == currentPage) {
            // The header right below the open page continues that page's background.
            const QColor colour = p->widget->palette().color(p->widget->backgroundRole());
            QPalette palette = button->palette();
            palette.setColor(button->backgroundRole(), colour);
            button->setPalette(palette);
            button->update();
        } else if (button->backgroundRole() != QPalette::Window) {
            button->setBackgroundRole(QPalette::Window);
            button->update();
        }
        previous = p;
    }
}

// Takes the object as a bare address to compare: when called through the destroyed signal, the
// widget part of it is already gone and must not be used.
void EToolBoxPrivate::removePageOf(QObject *object)
{
    auto it = pageList.begin();
    while (it != pageList.end() && (*it)->widget != object)
        ++it;
    if (it == pageList.end())
        return;
    Page *p = it->get();
    layout->removeWidget(p->scrollArea);
    layout->removeWidget(p->button);
    layout->removeWidget(p->pageWidget);
    // The button is deleted at once, while its container and the scroll area wait for the event
    // loop. The container has already left the layout, so it no longer takes a place there.
    p->scrollArea->deleteLater();
    delete p->button;
    p->pageWidget->deleteLater();
    // Has to be worked out before the erase, which frees the Page that p points to.
    const bool wasCurrent = p == currentPage;
    pageList.erase(it);

    if (pageList.empty()) {
        currentPage = nullptr;
        emit q->currentChanged(-1);
    } else if (wasCurrent) {
        // Cleared first because the old pointer now dangles and setCurrentIndex would try to hide
        // that page. With pages A and B and B open, removing B opens A and emits
        // currentChanged(0).
        currentPage = nullptr;
        q->setCurrentIndex(0);
    }
}

EToolBoxButton::EToolBoxButton(QWidget *parent)
    : QAbstractButton(parent)
{
}

// Widths add up and the larger height wins. With a 16 pixel icon and text of 50 by 14, the icon
// part is 26 by 24 and the text part 50 by 22, giving 76 by 24.
QSize EToolBoxButton::sizeHint() const
{
    QSize iconSize(8, 8);
    if (!icon().isNull()) {
        const int s = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parentWidget() ? parentWidget()->parentWidget() : nullptr);
        iconSize += QSize(s + 2, s);
    }
    const QSize textSize = fontMetrics().size(Qt::TextShowMnemonic, text()) + QSize(0, 8);
    const QSize hint(iconSize.width() + textSize.width(), qMax(iconSize.height(), textSize.height()));
    return hint.expandedTo(QApplication::globalStrut());
}

QSize EToolBoxButton::minimumSizeHint() const
{
    // Without an icon the invalid size states no minimum, so a long title does not force the tool
    // box to be wide.
    if (icon().isNull())
        return QSize();
    const int s = style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, parentWidget() ? parentWidget()->parentWidget() : nullptr);
    return QSize(s + 8, s + 8);
}

EToolBox *EToolBoxButton::toolBox() const
{
    // The button sits in the page container, whose parent is the tool box, hence two steps up. The
    // result is null when the button is used in any other place.
    QWidget *container = parentWidget();
    return container ? qobject_cast<EToolBox *>(container->parentWidget()) : nullptr;
}

QStyleOptionToolBox EToolBoxButton::tabOption() const
{
    const EToolBox *toolBox = this->toolBox();
    QStyleOptionToolBox option;
    option.initFrom(this);
    if (m_selected)
        option.state |= QStyle::State_Selected;
    if (isDown())
        option.state |= QStyle::State_Sunken;
    option.text = text();
    option.icon = icon();
    if (toolBox) {
        const int count = toolBox->count();
        const int current = toolBox->currentIndex();
        // The single tab has to be tested first, since its index 0 would otherwise pass as the
        // beginning of a longer row.
        if (count == 1)
            option.position = QStyleOptionToolBox::OnlyOneTab;
        else if (m_indexInPage == 0)
            option.position = QStyleOptionToolBox::Beginning;
        else if (m_indexInPage == count - 1)
            option.position = QStyleOptionToolBox::End;
        else
            option.position = QStyleOptionToolBox::Middle;
        // Tells the style which neighbour is open: with page 1 current, tab 2 has the selected one
        // before it, tab 0 has it after, and tab 1 itself counts as not adjacent.
        if (m_indexInPage == current + 1)
            option.selectedPosition = QStyleOptionToolBox::PreviousIsSelected;
        else if (current == m_indexInPage + 1)
            option.selectedPosition = QStyleOptionToolBox::NextIsSelected;
        else
            option.selectedPosition = QStyleOptionToolBox::NotAdjacent;
    }
    return option;
}

QRect EToolBoxButton::titleRect(const QStyleOptionToolBox &option) const
{
    // The style keeps the end of the tab for its slant and insets the title by 4 and 8 pixels; the
    // slant of the common tab shape begins 17 pixels plus the tab's height before its right end.
    QRect title = style()->subElementRect(QStyle::SE_ToolBoxTabContents, &option, toolBox()).adjusted(4, 0, -8, 0);
    // For a tab 300 wide and 24 high the right edge is 299, so the title ends at 254 at most; at
    // height 40 it ends at 238. This dependence on height is why heightForWidth has to iterate.
    title.setRight(std::min(title.right(), option.rect.right() - 17 - option.rect.height() - 4));
    return title;
}

bool EToolBoxButton::hasHeightForWidth() const
{
    // Only titles without an icon wrap; paintEvent keeps to the same rule and leaves a tab with an
    // icon wholly to the style.
    return icon().isNull() && !text().isEmpty();
}

int EToolBoxButton::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return -1;
    // The title's room shrinks as the tab grows taller: settle on a height that holds it.
    QStyleOptionToolBox option = tabOption();
    int height = sizeHint().height();
    // With a 14 pixel line the height starts at 22. A title that needs two lines measures 28, so
    // the height becomes 36; the next round measures again in the narrower title and stops if 28
    // still holds. The limit of four rounds ends the loop even when the height has not settled.
    for (int round = 0; round < 4; ++round) {
        option.rect = QRect(0, 0, width, height);
        const int lines = fontMetrics()
                              .boundingRect(QRect(0, 0, std::max(1, titleRect(option).width()), 0xFFFF),
                                            Qt::TextWordWrap | Qt::TextShowMnemonic, text())
                              .height();
        if (lines + 8 <= height)
            break;
        height = lines + 8;
    }
    return height;
}

void EToolBoxButton::paintEvent(QPaintEvent *)
{
    const EToolBox *toolBox = this->toolBox();
    QPainter painter(this);
    const QStyleOptionToolBox option = tabOption();
    const QRect title = titleRect(option);
    // A title that fits on one line, or one with an icon, is drawn by the style as a complete tab,
    // text included.
    if (!option.icon.isNull() || fontMetrics().size(Qt::TextShowMnemonic, option.text).width() <= title.width()) {
        style()->drawControl(QStyle::CE_ToolBoxTab, &option, &painter, toolBox);
        return;
    }
    // Too long for one line: the tab as the style draws it, the title wrapped inside it.
    style()->drawControl(QStyle::CE_ToolBoxTabShape, &option, &painter, toolBox);
    style()->drawItemText(&painter, title, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap | Qt::TextShowMnemonic,
                          option.palette, isEnabled(), option.text, QPalette::ButtonText);
}

EToolBox::EToolBox(QWidget *parent, Qt::WindowFlags flags)
    : QFrame(parent, flags)
    , d(new EToolBoxPrivate(this))
{
    d->layout = new QVBoxLayout(this);
    d->layout->setContentsMargins(0, 0, 0, 0);
    setBackgroundRole(QPalette::Button);
}

EToolBox::~EToolBox()
{
    // The page widgets die later with the child tree; their destroyed signals must not reach a
    // freed private part.
    for (const auto &p : d->pageList)
        if (p->widget)
            disconnect(p->widget, &QObject::destroyed, this, &EToolBox::_q_widgetDestroyed);
    delete d;
}

int EToolBox::addItem(QWidget *widget, const QIcon &icon, const QString &text)
{
    return insertItem(-1, widget, icon, text);
}

int EToolBox::addItem(QWidget *widget, const QString &text)
{
    return insertItem(-1, widget, QIcon(), text);
}

int EToolBox::insertItem(int index, QWidget *widget, const QString &text)
{
    return insertItem(index, widget, QIcon(), text);
}

// An index below 0 or at or past the end appends, and the return value is the place really taken;
// a null widget gives -1. The scroll area takes over ownership of the widget.
int EToolBox::insertItem(int index, QWidget *widget, const QIcon &icon, const QString &text)
{
    if (!widget)
        return -1;
    connect(widget, &QObject::destroyed, this, &EToolBox::_q_widgetDestroyed);

    auto page = std::make_unique<Page>();
    page->widget = widget;
    page->pageWidget = new QWidget(this);
    page->pageWidget->setObjectName(QStringLiteral("pageWidget"));
    page->pageLayout = new QVBoxLayout(page->pageWidget);
    page->button = new EToolBoxButton(page->pageWidget);
    page->button->setBackgroundRole(QPalette::Window);
    page->button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    page->button->setFocusPolicy(Qt::NoFocus);
    page->button->setObjectName(QStringLiteral("toolpagebutton"));
    connect(page->button, &QAbstractButton::clicked, this, &EToolBox::_q_buttonClicked);
    page->scrollArea = new QScrollArea(page->pageWidget);
    page->scrollArea->setObjectName(QStringLiteral("toolpage_scrollarea"));
    page->scrollArea->setWidget(widget);
    page->scrollArea->setWidgetResizable(true);
    // Pages start closed; setCurrentIndex is what shows a scroll area.
    page->scrollArea->hide();
    page->scrollArea->setFrameStyle(QFrame::NoFrame);
    page->pageLayout->addWidget(page->button);
    page->pageLayout->addWidget(page->scrollArea);
    page->button->setText(text);
    page->button->setIcon(icon);
    // Kept because the unique_ptr is moved into the list below and is null afterwards.
    Page *inserted = page.get();

    const int oldCount = count();
    if (index < 0 || index >= oldCount) {
        index = oldCount;
        d->pageList.push_back(std::move(page));
        d->layout->addWidget(inserted->pageWidget);
        // The first page opens by itself, so a tool box that has just received its first page has
        // a current one.
        if (index == 0)
            setCurrentIndex(0);
    } else {
        d->pageList.insert(d->pageList.begin() + index, std::move(page));
        d->relayout();
        if (Page *current = d->currentPage) {
            const int currentAt = indexOf(current->widget);
            if (currentAt >= index) {
                // The open page has moved down by one, and setCurrentIndex ignores a page that is
                // already current. Clearing the pointer makes it report the new place: with B open
                // at 1, an insert at 0 emits currentChanged(2).
                d->currentPage = nullptr;
                setCurrentIndex(currentAt);
            }
        }
    }

    inserted->button->show();
    d->refreshHeaders();
    // Called last, when the list, the open page and the header numbers are already up to date.
    itemInserted(index);
    return index;
}

void EToolBox::removeItem(int index)
{
    Page *p = d->page(index);
    if (!p || !p->widget)
        return;
    QWidget *w = p->widget;
    // Without this, destroying the widget later would search for its page again. The new parent
    // must also be set before removePageOf, since the scroll area would otherwise take the widget
    // with it when it is deleted.
    disconnect(w, &QObject::destroyed, this, &EToolBox::_q_widgetDestroyed);
    // Kept for the caller as a hidden child; re-parenting hides only widgets that were created.
    w->setParent(this);
    w->hide();
    d->removePageOf(w);
    itemRemoved(index);
}

int EToolBox::count() const
{
    return int(d->pageList.size());
}

int EToolBox::currentIndex() const
{
    // Gives -1 when no page is open; otherwise the place is searched for each time, so it follows
    // insertions and removals.
    if (!d->currentPage || !d->currentPage->widget)
        return -1;
    return indexOf(d->currentPage->widget);
}

QWidget *EToolBox::currentWidget() const
{
    return d->currentPage ? d->currentPage->widget : nullptr;
}

QWidget *EToolBox::widget(int index) const
{
    const Page *p = d->page(index);
    return p ? p->widget : nullptr;
}

QWidget *EToolBox::pageWidget(int index) const
{
    const Page *p = d->page(index);
    return p ? p->pageWidget : nullptr;
}

int EToolBox::indexOf(QWidget *widget) const
{
    if (!widget)
        return -1;
    for (size_t i = 0; i < d->pageList.size(); ++i)
        if (d->pageList[i]->widget == widget)
            return int(i);
    return -1;
}

void EToolBox::setCurrentIndex(int index)
{
    Page *next = d->page(index);
    // An index out of range and the page already open are both ignored, without a signal.
    if (!next || next == d->currentPage)
        return;
    next->button->setSelected(true);
    next->button->update();
    if (Page *previous = d->currentPage) {
        previous->scrollArea->hide();
        previous->button->setSelected(false);
        previous->button->update();
    }
    // Set before the headers are refreshed, which read it, and before the signal, so that slots
    // asking for currentIndex() get the new page.
    d->currentPage = next;
    next->scrollArea->show();
    d->refreshHeaders();
    emit currentChanged(index);
}

void EToolBox::setCurrentWidget(QWidget *widget)
{
    const int index = indexOf(widget);
    if (index < 0) {
        qWarning("QToolBox::setCurrentWidget: widget not contained in tool box");
        return;
    }
    setCurrentIndex(index);
}

bool EToolBox::isItemEnabled(int index) const
{
    const Page *p = d->page(index);
    // The flag is that of the header button, not of the page's content. It also reads false while
    // the tool box itself is disabled, because Qt disables children with their parent.
    return p && p->button->isEnabled();
}

void EToolBox::setItemEnabled(int index, bool enabled)
{
    Page *p = d->page(index);
    if (!p)
        return;
    p->button->setEnabled(enabled);
    if (enabled || p != d->currentPage)
        return;
    // Move to the nearest enabled page, below before above at each distance.
    const int pages = count();
    // With five pages and page 2 disabled, the order is 3, 1, 4, 0; places outside the list give
    // null and are skipped. If no other page is enabled, the disabled one stays open.
    for (int distance = 1; distance < pages; ++distance) {
        for (const int candidate : {index + distance, index - distance}) {
            const Page *other = d->page(candidate);
            if (other && other->button->isEnabled()) {
                setCurrentIndex(candidate);
                return;
            }
        }
    }
}

QString EToolBox::itemText(int index) const
{
    // The header button is the only store for the title, as it is for the icon and the tool tip.
    // Reading a bad index gives an empty value, and writing to one does nothing.
    const Page *p = d->page(index);
    return p ? p->button->text() : QString();
}

void EToolBox::setItemText(int index, const QString &text)
{
    if (Page *p = d->page(index))
        p->button->setText(text);
}

QIcon EToolBox::itemIcon(int index) const
{
    const Page *p = d->page(index);
    return p ? p->button->icon() : QIcon();
}

void EToolBox::setItemIcon(int index, const QIcon &icon)
{
    if (Page *p = d->page(index))
        p->button->setIcon(icon);
}

QString EToolBox::itemToolTip(int index) const
{
    const Page *p = d->page(index);
    return p ? p->button->toolTip() : QString();
}

void EToolBox::setItemToolTip(int index, const QString &toolTip)
{
    if (Page *p = d->page(index))
        p->button->setToolTip(toolTip);
}

void EToolBox::setItemLayoutDirection(int index, Qt::LayoutDirection direction)
{
    if (Page *p = d->page(index))
        p->button->setLayoutDirection(direction);
}

void EToolBox::setLayoutSpacing(int spacing)
{
    d->layout->setSpacing(spacing);
}

void EToolBox::_q_buttonClicked()
{
    // sender() is meaningful only while a signal is being delivered, so this slot must not be
    // called directly. An unknown sender leads to -1, which setCurrentIndex ignores, and a click
    // on the open page's header does not close it.
    const Page *p = d->pageOfButton(sender());
    setCurrentIndex(p ? indexOf(p->widget) : -1);
}

void EToolBox::_q_widgetDestroyed(QObject *object)
{
    // Covers a page widget deleted from outside, so that no Page is left pointing to it.
    d->removePageOf(object);
}

void EToolBox::itemInserted(int)
{
}

void EToolBox::itemRemoved(int)
{
}

bool EToolBox::event(QEvent *event)
{
    return QFrame::event(event);
}

void EToolBox::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
}

void EToolBox::changeEvent(QEvent *event)
{
    // A new style can bring other palette colours, so the header below the open page has to pick
    // up the page's background again.
    if (event->type() == QEvent::StyleChange)
        d->refreshHeaders();
    QFrame::changeEvent(event);
}

#include "PageNavigator.h"

#include "DiagramHost.h"
#include "MaskWidget.h"
#include "NavigatorReplies.h"
#include "ProgressMessageWnd.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFrame>
#include <QMetaObject>
#include <QTimer>

namespace {

const char kEnterSlot[] = "slot_EnterNavigatPage";
// The longest the build of a page waits for its sign to be on the screen.
constexpr int kSignPaintWaitMs = 400;

// Ends `loop` once the widget it watches has painted.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget *watched, QEventLoop *loop)
        : m_loop(loop)
    {
        watched->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Quit once this paint is done: the loop's next turn comes after it.
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, m_loop, &QEventLoop::quit);
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop *m_loop;
};

// A window shown is not yet on the screen: the window system maps it and asks it to paint by
// events of their own, which a build that holds the event loop would keep back until it ends. They
// are let in, without the user's input, until the sign has painted, for a short while at most.
void waitUntilPainted(QWidget *sign)
{
    QEventLoop loop;
    const PaintWatch watch(sign, &loop);
    QTimer::singleShot(kSignPaintWaitMs, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

PageNavigator::PageNavigator()
    : m_stack(new QStackedLayout)
    , m_mask(new MaskWidget)
{
}

PageNavigator::~PageNavigator()
{
    // Only what nobody adopted; the process-wide navigator is never destroyed, because its widgets
    // must not outlive the application object.
    if (m_stack && !m_stack->parent())
        delete m_stack;
    if (m_mask && !m_mask->parent())
        delete m_mask;
}

PageNavigator *PageNavigator::instance()
{
    static PageNavigator *const navigator = [] {
        auto *made = new PageNavigator;
        // The card replies the data driver receives go to these pages.
        static NavigatorReplies replies(made);
        ReplyPages::setProgram(&replies);
        return made;
    }();
    return navigator;
}

bool PageNavigator::addPage(const QByteArray &name, QWidget *page, bool addToStack)
{
    // A page that exists takes the name from a builder that has built nothing yet.
    const auto it = m_pages.constFind(name);
    if (it != m_pages.constEnd() && it->holdsName() && (it->page || !page || it->building))
        return false;
    Entry entry;
    entry.page = page;
    entry.stacked = addToStack;
    insert(name, std::move(entry));
    if (addToStack && page)
        stack(name, page);
    return true;
}

bool PageNavigator::addPageBuilder(const QByteArray &name, QObject *owner, Builder build, bool addToStack)
{
    const auto it = m_pages.constFind(name);
    if ((it != m_pages.constEnd() && it->holdsName()) || !owner || !build)
        return false;
    Entry entry;
    entry.build = std::move(build);
    entry.owner = owner;
    entry.stacked = addToStack;
    insert(name, std::move(entry));
    return true;
}

void PageNavigator::insert(const QByteArray &name, Entry entry)
{
    m_pages.insert(name, std::move(entry));
    m_order.removeAll(name);
    m_order.append(name);
}

void PageNavigator::stack(const QByteArray &name, QWidget *page)
{
    QStackedLayout *pages = layout();
    if (pages->indexOf(page) >= 0)
        return;
    // After the stacked pages registered before it that are in the stack already.
    int index = 0;
    for (const QByteArray &earlier : qAsConst(m_order)) {
        if (earlier == name)
            break;
        const QWidget *other = builtPage(earlier);
        if (other && pages->indexOf(const_cast<QWidget *>(other)) >= 0)
            ++index;
    }
    pages->insertWidget(index, page);
}

QStackedLayout *PageNavigator::layout() const
{
    if (!m_stack)
        m_stack = new QStackedLayout;
    return m_stack;
}

MaskWidget *PageNavigator::maskWidget() const
{
    if (!m_mask)
        m_mask = new MaskWidget;
    return m_mask;
}

QWidget *PageNavigator::builtPage(const QByteArray &name) const
{
    const auto it = m_pages.constFind(name);
    return it == m_pages.constEnd() ? nullptr : it->page.data();
}

void PageNavigator::dropBuilders(const QObject *owner)
{
    for (Entry &entry : m_pages) {
        if (entry.owner == owner)
            entry.build = nullptr;
    }
}

QWidget *PageNavigator::page(const QByteArray &name)
{
    return page(name, false);
}

QWidget *PageNavigator::page(const QByteArray &name, bool signWhileBuilt)
{
    const auto it = m_pages.find(name);
    if (it == m_pages.end())
        return nullptr;
    if (it->page || !it->build || !it->owner || it->building)
        return it->page.data();
    // The builder may ask for other pages, which may register or build more: the entry is found
    // again afterwards.
    it->building = true;
    const Builder build = it->build;
    // Building a page the user asked to see takes a while, during which nothing is drawn: a sign
    // over the shown pages says so, on the screen before the build holds the event loop, instead
    // of the previous page standing under the new page's tab. Pages built unasked show none.
    QPointer<ProgressMessageWnd> busy;
    QWidget *host = m_stack ? m_stack->parentWidget() : nullptr;
    if (signWhileBuilt && it->stacked && host && host->isVisible()) {
        busy = ProgressMessageWnd::createBusy(host->window(),
                                              QCoreApplication::translate("PageNavigator", "Loading the page..."));
        busy->show();
        waitUntilPainted(busy);
        // The wait let other work in: the builder's owner may have gone with it.
        const auto waited = m_pages.find(name);
        if (waited == m_pages.end() || !waited->owner) {
            delete busy.data();
            if (waited != m_pages.end())
                waited->building = false;
            return nullptr;
        }
    }
    QWidget *built = build();
    // Gone already when the window that held it went meanwhile.
    delete busy.data();
    const auto after = m_pages.find(name);
    if (after == m_pages.end())
        return built;
    after->building = false;
    if (!after->page && built) {
        after->page = built;
        if (after->stacked)
            stack(name, built);
    }
    return after->page.data();
}

bool PageNavigator::switchTo(const QByteArray &name)
{
    QWidget *target = page(name, true);
    if (!target)
        return false;
    makeCurrent(name, target);
    return true;
}

bool PageNavigator::enterPage(const QByteArray &name, int flag)
{
    QWidget *target = page(name, true);
    if (!target)
        return false;
    if (flag == 1)
        moveDiagramInto(target);
    makeCurrent(name, target);
    return true;
}

void PageNavigator::makeCurrent(const QByteArray &name, QWidget *target)
{
    // Guide pages live outside the stack; setting one current there would be refused anyway.
    if (m_stack && m_stack->indexOf(target) >= 0)
        m_stack->setCurrentWidget(target);
    m_currentName = name;
    // Told after the caller's own work (the button handler that asked for the switch) has finished.
    // A page without such a slot is shown but not told.
    if (target->metaObject()->indexOfSlot(QByteArray(kEnterSlot) + "()") >= 0)
        QMetaObject::invokeMethod(target, kEnterSlot, Qt::QueuedConnection);
}

void PageNavigator::moveDiagramInto(QWidget *target)
{
    if (auto *frame = target->findChild<QFrame *>(QStringLiteral("frame_left")))
        DiagramHost::placeDiagramIn(frame);
}

#include "PageNavigator.h"

#include "DiagramHost.h"
#include "MaskWidget.h"

#include <QFrame>
#include <QMetaObject>

namespace {
const char kEnterSlot[] = "slot_EnterNavigatPage";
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
    static PageNavigator *const navigator = new PageNavigator;
    return navigator;
}

bool PageNavigator::addPage(const QByteArray &name, QWidget *page, bool addToStack)
{
    const auto it = m_pages.constFind(name);
    if (it != m_pages.constEnd() && !it->isNull())
        return false;
    m_pages.insert(name, page);
    if (addToStack && page)
        layout()->addWidget(page);
    return true;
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

QWidget *PageNavigator::page(const QByteArray &name) const
{
    return registeredPage(name);
}

QWidget *PageNavigator::registeredPage(const QByteArray &name) const
{
    const auto it = m_pages.constFind(name);
    return it == m_pages.constEnd() ? nullptr : it->data();
}

bool PageNavigator::switchTo(const QByteArray &name)
{
    QWidget *target = registeredPage(name);
    if (!target)
        return false;
    makeCurrent(name, target);
    return true;
}

bool PageNavigator::enterPage(const QByteArray &name, int flag)
{
    QWidget *target = registeredPage(name);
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

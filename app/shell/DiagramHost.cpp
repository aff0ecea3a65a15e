#include "DiagramHost.h"

#include <ConnectionControl/ConnectionControl.h>
#include <ConnectionControl/ConnectionFrame.h>

#include <QBoxLayout>
#include <QDebug>
#include <QStackedLayout>
#include <QWidget>

namespace DiagramHost {

namespace {
constexpr unsigned short kDiagramGridStep = 30;
} // namespace

void placeDiagramIn(QWidget *frame)
{
    ConnectionControl *control = ConnectionControl::instance();
    if (!control || !frame)
        return;
    QStackedLayout *stack = control->getStackedLayout();
    if (!stack)
        return;
    // A layout that is some widget's top-level layout can never move again, so the diagram's stack
    // sits inside a box layout of each host and travels from box to box.
    auto *box = qobject_cast<QBoxLayout *>(frame->layout());
    if (!box && frame->layout()) {
        qWarning() << frame->objectName() << "has a layout the diagram cannot join";
        return;
    }
    if (!box) {
        box = new QVBoxLayout(frame);
        box->setContentsMargins(0, 0, 0, 0);
        box->setSpacing(0);
    }
    if (stack->parent() && stack->parent()->isWidgetType()) {
        qWarning() << "the connection diagram is held by" << stack->parent()->objectName() << "and stays there";
        return;
    }
    if (stack->parent() != box) {
        if (auto *previous = qobject_cast<QLayout *>(stack->parent()))
            previous->removeItem(stack);
        stack->setParent(nullptr);
        box->addLayout(stack);
    }
    // With the stack in place, the control's re-adding of the frame lands it in this page.
    control->resetScene(frame, false, kDiagramGridStep, kDiagramGridStep);
}

void releaseDiagramFrom(QWidget *host, QWidget *keeper)
{
    ConnectionControl *control = ConnectionControl::instance();
    QStackedLayout *stack = control ? control->getStackedLayout() : nullptr;
    QLayout *box = host ? host->layout() : nullptr;
    if (!stack || !box || stack->parent() != box)
        return;
    box->removeItem(stack);
    stack->setParent(nullptr);
    control->resetScene(keeper, false, kDiagramGridStep, kDiagramGridStep);
}

bool holdsDiagram(const QWidget *page)
{
    const ConnectionFrame *frame = ConnectionFrame::instance();
    return page && frame && page->isAncestorOf(frame);
}

} // namespace DiagramHost

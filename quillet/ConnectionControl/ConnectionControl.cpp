/*
 * Sets up the one connection diagram of the process, at once or when it is first asked for, and
 * hands it from page to page. The control, the scene and the frame reach each other through static
 * instance() calls, so the order in which they are made matters. resetScene() gives scene and
 * frame a new parent, redraws the grid if asked and fits the view to the cabinets.
 */
#include "ConnectionControl.h"

#include "ConnectionDiagramScene.h"
#include "ConnectionFrame.h"
#include "ConnectionGrid.h"
#include "InteractiveView.h"

#include <QGraphicsLineItem>
#include <QStackedLayout>
#include <QtDebug>

#include <optional>

ConnectionControl *ConnectionControl::s_connectionControl = nullptr;

namespace {

// What createOnFirstUse asked for, until the first use makes it.
struct FirstUse
{
    // Turns null when the host is deleted, which is how a request whose host has gone is told from
    // a live one.
    QPointer<QWidget> parent;
    unsigned short xStep = 0;
    unsigned short yStep = 0;
    std::function<void(ConnectionControl *)> made;
};

std::optional<FirstUse> &firstUse()
{
    static std::optional<FirstUse> pending;
    return pending;
}

} // namespace

void ConnectionControl::createConnectionControl(QWidget *parent, unsigned short xStep, unsigned short yStep)
{
    // Making the control directly drops a waiting request, so the callback of that request never
    // runs.
    firstUse().reset();
    if (!s_connectionControl)
        s_connectionControl = new ConnectionControl(parent, xStep, yStep);
}

void ConnectionControl::createOnFirstUse(QWidget *parent, unsigned short xStep, unsigned short yStep,
                                         std::function<void(ConnectionControl *)> made)
{
    // One diagram for the process, as createConnectionControl makes it: the first host still there
    // keeps it.
    if (s_connectionControl || (firstUse() && firstUse()->parent))
        return;
    firstUse() = FirstUse{parent, xStep, yStep, std::move(made)};
}

ConnectionControl *ConnectionControl::instance()
{
    // Taken before the control is made: the scene and frame it makes ask for it meanwhile.
    if (!s_connectionControl && firstUse()) {
        // init() asks for the scene, whose instance() comes back here while s_connectionControl is
        // still null. With the request already cleared, that inner call returns null and the scene
        // makes itself; otherwise a second control would be started.
        const FirstUse use = std::move(*firstUse());
        firstUse().reset();
        if (use.parent) {
            s_connectionControl = new ConnectionControl(use.parent, use.xStep, use.yStep);
            if (use.made)
                use.made(s_connectionControl);
        }
    }
    return s_connectionControl;
}

ConnectionControl::ConnectionControl(QWidget *parent, unsigned short xStep, unsigned short yStep)
    : QWidget(parent)
{
    init(parent, xStep, yStep);
}

ConnectionControl::~ConnectionControl()
{
    // The layout has no parent widget unless a page put it into its own layout, which then owns it.
    QStackedLayout *layout = m_stackedLayout.data();
    if (layout && !layout->parent())
        delete layout;
    if (s_connectionControl == this)
        s_connectionControl = nullptr;
}

void ConnectionControl::init(QWidget *parent, unsigned short xStep, unsigned short yStep)
{
    ConnectionDiagramScene::creatConnectionDiagramScene(parent);
    ConnectionFrame::creatConnectionFrame(parent);
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    ConnectionFrame *frame = ConnectionFrame::instance();
    frame->view()->setScene(scene);
    frame->setCurrentMode(ConnectionDiagramScene::ConnectionMode);
    drawLines(xStep, yStep);
    m_stackedLayout = new QStackedLayout;
    m_stackedLayout->setObjectName(QStringLiteral("SCeneLayout"));
    m_stackedLayout->addWidget(frame);
    connect(scene, &ConnectionDiagramScene::sig_AfterFitInView, frame, &ConnectionFrame::setResetButtonEnabled);
}

void ConnectionControl::drawLines(unsigned short xStep, unsigned short yStep)
{
    // A step of 0 would give a grid whose lines never advance, so no grid is added.
    if (xStep == 0 || yStep == 0) {
        qWarning() << "connection grid step must be at least 1, got" << xStep << yStep;
        return;
    }
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    scene->addItem(new ConnectionGrid(scene->sceneRect(), xStep, yStep));
}

void ConnectionControl::fitFrameView()
{
    ConnectionFrame *frame = ConnectionFrame::instance();
    frame->view()->fitOn(ConnectionDiagramScene::instance()->moduleBoundingRect());
    frame->setResetButtonEnabled();
}

void ConnectionControl::resetScene(QWidget *parent, bool redrawGrid, unsigned short xStep, unsigned short yStep)
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    ConnectionFrame *frame = ConnectionFrame::instance();
    // Setting a widget's parent also hides it; the frame goes through the stacked layout again
    // below.
    scene->setParent(parent);
    frame->setParent(parent);
    if (redrawGrid) {
        // The loop works on a list taken beforehand, since it deletes items from the scene as it
        // goes. The test on type() spares arrows: they derive from QGraphicsLineItem but report a
        // type of their own.
        const QList<QGraphicsItem *> items = scene->items();
        for (QGraphicsItem *item : items) {
            if (item->type() != ConnectionGrid::Type && item->type() != QGraphicsLineItem::Type)
                continue;
            // A drag line in progress goes too; the scene must not keep pointing at it.
            if (item == scene->m_lineItem)
                scene->m_lineItem = nullptr;
            scene->removeItem(item);
            delete item;
        }
        drawLines(xStep, yStep);
    }
    if (m_stackedLayout) {
        m_stackedLayout->removeWidget(frame);
        m_stackedLayout->addWidget(frame);
    }
    fitFrameView();
}

void ConnectionControl::fitInView(const QRectF &, Qt::AspectRatioMode)
{
    // Both arguments are ignored: the view is fitted to the cabinets' bounds, whatever rectangle
    // is passed.
    fitFrameView();
}

/*
 * Shows the process-wide connection diagram in a dialog of its own. The constructor lays out an
 * empty title row and a central frame. showConnectionScene then moves the shared scene and frame
 * in here, away from whoever showed them, and fitDiagram scales the view to the modules. A resize
 * fits the diagram again unless its scale would stay the same.
 */
#include "SeparateWiringWnd.h"

#include "ConnectionDiagramScene.h"
#include "ConnectionFrame.h"
#include "InteractiveView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 739;
constexpr int kHeight = 396;
const QString kStackName = QStringLiteral("SeparateSCeneLayout");

} // namespace

SeparateWiringWnd::SeparateWiringWnd(QWidget *parent) : FramlessDialog(parent)
{
    resize(kWidth, kHeight);
    setWindowTitle(tr("Connection"));
    verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    // Stays empty: the window has the system's title bar.
    TitleBarLayout = new QHBoxLayout;
    TitleBarLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    verticalLayout->addLayout(TitleBarLayout);
    frameCentralView = new QFrame(this);
    frameCentralView->setObjectName(QStringLiteral("frameCentralView"));
    frameCentralView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QFont font = frameCentralView->font();
    font.setPointSize(14);
    font.setWeight(50);
    font.setItalic(false);
    font.setKerning(false);
    frameCentralView->setFont(font);
    frameCentralView->setStyleSheet(QString());
    frameCentralView->setFrameShape(QFrame::NoFrame);
    frameCentralView->setFrameShadow(QFrame::Plain);
    frameCentralView->setLineWidth(1);
    verticalLayout->addWidget(frameCentralView);
    // Done before the first show(), because setWindowFlags() hides a window that is already
    // visible.
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
}

void SeparateWiringWnd::showConnectionScene()
{
    resize(kWidth, kHeight);
    ConnectionFrame *frame = ConnectionFrame::instance();
    ConnectionDiagramScene::instance()->setParent(this);
    frame->setParent(this);
    // Null on the first call. Later calls find the stack by its name, because setLayout() made it
    // a child of frameCentralView.
    auto *stack = findChild<QStackedLayout *>(kStackName);
    if (stack) {
        stack->removeWidget(frame);
        stack->addWidget(frame);
    } else {
        stack = new QStackedLayout;
        stack->setObjectName(kStackName);
        stack->addWidget(frame);
        frameCentralView->setLayout(stack);
    }
    show();
    // Fitted after show(), when the layout has given the view its size.
    fitDiagram();
}

void SeparateWiringWnd::resizeEvent(QResizeEvent *event)
{
    FramlessDialog::resizeEvent(event);
    const int w = event->size().width();
    const int h = event->size().height();
    // Only the longer side changed: the diagram keeps its scale.
    if (w == event->oldSize().width() && w < h)
        return;
    // Growing from 700x500 to 800x500 stops here, but 800x600 to 800x700 goes on, as its shorter
    // side changed. Equal sides go on too.
    if (h == event->oldSize().height() && w > h)
        return;
    fitDiagram();
}

void SeparateWiringWnd::fitDiagram()
{
    ConnectionFrame::instance()->view()->fitInView(ConnectionDiagramScene::instance()->moduleBoundingRect(),
                                                   Qt::KeepAspectRatio);
}

#include "ConnectionTestKit.h"

#include "ConnectionFrame.h"
#include "InteractiveView.h"
#include "connection/SeparateWiringWnd.h"

#include <QFrame>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QTest>

using namespace ConnectionTest;

namespace {

// Notes the size of every resize event the window gets.
class ResizeCounter : public QObject
{
public:
    QSize lastSize;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize)
            lastSize = static_cast<QResizeEvent *>(event)->size();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// The diagram borrowed into a window of its own: the stacked layout made once, the system frame,
// and the refit of the view when the window's shorter side changes.
class tst_SeparateWiringWnd : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void borrowsTheDiagram();
    void refitOnResize_data();
    void refitOnResize();

private:
    static bool fitted() { return !ConnectionFrame::instance()->view()->transform().isIdentity(); }
};

void tst_SeparateWiringWnd::initTestCase()
{
    // A wall far larger than the window, so that a fit always scales the view.
    Wall wall;
    wall.chains = {Chain{0, row(0, 0, 4, 2000, 2000)}};
    draw(*ConnectionDiagramScene::instance(), wall);
    // As the diagram's control joins them when the main window starts.
    ConnectionFrame::instance()->view()->setScene(ConnectionDiagramScene::instance());
}

void tst_SeparateWiringWnd::borrowsTheDiagram()
{
    QWidget owner;
    auto *window = new SeparateWiringWnd(&owner);
    window->setMinimumSize(1, 1);
    QCOMPARE(window->windowTitle(), QStringLiteral("Connection"));
    // The system frame with its buttons (the platform adds the title and menu hints of a dialog).
    const Qt::WindowFlags flags = window->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Dialog);
    QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::FramelessWindowHint));
    QCOMPARE(window->TitleBarLayout->count(), 0);

    ConnectionFrame::instance()->view()->resetTransform();
    window->showConnectionScene();
    window->showConnectionScene();

    const QList<QStackedLayout *> stacks = window->findChildren<QStackedLayout *>(QStringLiteral("SeparateSCeneLayout"));
    QCOMPARE(stacks.size(), 1);
    QCOMPARE(stacks.first()->count(), 1);
    QCOMPARE(stacks.first()->widget(0), ConnectionFrame::instance());
    QCOMPARE(window->frameCentralView->layout(), stacks.first());
    QCOMPARE(ConnectionDiagramScene::instance()->parent(), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->size(), QSize(739, 396));
    QVERIFY(fitted());

    // The owner takes the diagram back before the window goes.
    ConnectionFrame::instance()->setParent(nullptr);
    ConnectionDiagramScene::instance()->setParent(nullptr);
}

void tst_SeparateWiringWnd::refitOnResize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("refit");
    QTest::newRow("taller, still wider than tall") << QSize(739, 500) << true;
    QTest::newRow("wider only") << QSize(900, 396) << false;
    QTest::newRow("square, width kept") << QSize(739, 739) << true;
    QTest::newRow("taller than wide, width kept") << QSize(739, 900) << false;
    QTest::newRow("narrower than tall, height kept") << QSize(300, 396) << true;
    QTest::newRow("both sides") << QSize(800, 500) << true;
}

void tst_SeparateWiringWnd::refitOnResize()
{
    QFETCH(QSize, size);
    QFETCH(bool, refit);
    QWidget owner;
    auto *window = new SeparateWiringWnd(&owner);
    // The diagram's tool bar would otherwise hold the window wider than the narrow sizes here.
    window->setMinimumSize(1, 1);
    window->showConnectionScene();
    QCOMPARE(window->size(), QSize(739, 396));
    ConnectionFrame::instance()->view()->resetTransform();

    ResizeCounter resizes;
    window->installEventFilter(&resizes);
    window->resize(size);

    // The platform hands the new size back to the window asynchronously.
    QTRY_VERIFY(resizes.lastSize == size);
    QCOMPARE(fitted(), refit);
    ConnectionFrame::instance()->setParent(nullptr);
    ConnectionDiagramScene::instance()->setParent(nullptr);
}

QTEST_MAIN(tst_SeparateWiringWnd)
#include "tst_separatewiring.moc"

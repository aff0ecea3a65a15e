#include "shell/AbstractWidget.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionControl/ConnectionControl.h>
#include <ConnectionControl/ConnectionFrame.h>

#include <QFrame>
#include <QWindow>
#include <QtTest>

#include <memory>

namespace {

// A page that counts how often the navigator told it that it was entered.
class EnteredPage : public AbstractWidget
{
    Q_OBJECT
public:
    using AbstractWidget::AbstractWidget;
    int entered = 0;
public slots:
    void slot_EnterNavigatPage() override { ++entered; }
};

// A page whose designer form holds the frame the connection diagram moves into.
class DiagramPage : public EnteredPage
{
    Q_OBJECT
public:
    explicit DiagramPage(QWidget *parent = nullptr)
        : EnteredPage(parent)
    {
        auto *outer = new QFrame(this);
        frameLeft = new QFrame(outer);
        frameLeft->setObjectName(QStringLiteral("frame_left"));
    }
    QFrame *frameLeft = nullptr;
};

// Counts the paint events each widget receives.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QHash<const QObject *, int> &counts)
        : m_counts(counts)
    {
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++m_counts[watched];
        return QObject::eventFilter(watched, event);
    }

private:
    QHash<const QObject *, int> &m_counts;
};

} // namespace

class tst_Navigator : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void firstRegistrationWins();
    void nextWindowTakesOver();
    void unknownNamesChangeNothing();
    void builtWhenFirstAskedFor();
    void busySignWhileAPageIsBuilt();
    void builderOwnerGone();
    void switchToTellsThePageLater();
    void pageWithoutSlotIsShownNotTold();
    void guidePagesOutsideTheStack();
    void enterPageMovesTheDiagram();
    void enterPageWithoutFrameLeft();
    void baseHandlers();
    void processWideInstance();

private:
    QWidget m_host;
};

void tst_Navigator::initTestCase()
{
    ConnectionControl::createConnectionControl(&m_host, 30, 30);
    QVERIFY(ConnectionControl::instance());
}

void tst_Navigator::firstRegistrationWins()
{
    PageNavigator navigator;
    EnteredPage first;
    EnteredPage second;
    QVERIFY(navigator.addPage("PageMCScreen", &first, true));
    QVERIFY(!navigator.addPage("PageMCScreen", &second, true));
    QCOMPARE(navigator.page("PageMCScreen"), &first);
    QCOMPARE(navigator.layout()->count(), 1);
    // Names are exact: another spelling is another page.
    QVERIFY(navigator.addPage("pagemcscreen", &second, true));
}

void tst_Navigator::nextWindowTakesOver()
{
    // A window that adopted the stack and the mask takes them along when it goes; the pages of a
    // window built after it register under the same names.
    PageNavigator navigator;
    auto *window = new QWidget;
    auto *first = new EnteredPage(window);
    QVERIFY(navigator.addPage("PageMCScreen", first, true));
    window->setLayout(navigator.layout());
    navigator.maskWidget()->setParent(window);
    delete window;

    QWidget next;
    auto *second = new EnteredPage(&next);
    QVERIFY(navigator.layout());
    QVERIFY(!navigator.layout()->parent());
    QVERIFY(navigator.maskWidget());
    QVERIFY(!navigator.maskWidget()->parent());
    QVERIFY(navigator.addPage("PageMCScreen", second, true));
    QCOMPARE(navigator.page("PageMCScreen"), second);
    QCOMPARE(navigator.layout()->indexOf(second), 0);
    QVERIFY(navigator.switchTo("PageMCScreen"));
    QTRY_COMPARE(second->entered, 1);
}

void tst_Navigator::unknownNamesChangeNothing()
{
    PageNavigator navigator;
    EnteredPage monitor;
    navigator.addPage("PageMCMonitor", &monitor, true);
    QVERIFY(navigator.switchTo("PageMCMonitor"));
    QTRY_COMPARE(monitor.entered, 1);

    // Reserved and registered by nobody.
    QVERIFY(!navigator.switchTo("PageMCGammaTable"));
    QVERIFY(!navigator.enterPage("PageMCGammaTable", 1));
    QVERIFY(!navigator.page("PageMCGammaTable"));
    QCOMPARE(navigator.currentName(), QByteArray("PageMCMonitor"));
    QCOMPARE(navigator.layout()->currentWidget(), &monitor);

    // A registered name whose page is gone counts as missing.
    {
        EnteredPage gone;
        navigator.addPage("PageMCGap", &gone, true);
    }
    QVERIFY(!navigator.switchTo("PageMCGap"));
    QCOMPARE(navigator.currentName(), QByteArray("PageMCMonitor"));
}

// A page built for the user to see stands behind a busy sign until it is there: the sign is on
// the screen (exposed and painted, not only shown) before the build, which holds the event loop,
// begins. One built unseen, or unasked, shows none.
void tst_Navigator::busySignWhileAPageIsBuilt()
{
    PageNavigator navigator;
    QWidget window;
    auto *host = new QWidget(&window);
    host->setLayout(navigator.layout());
    QObject owner;
    // Paints the signs received, by sign.
    QHash<const QObject *, int> painted;
    PaintCounter counter(painted);
    qApp->installEventFilter(&counter);
    const auto signs = [&] {
        QStringList shown;
        for (const ProgressMessageWnd *sign : window.findChildren<ProgressMessageWnd *>()) {
            if (!sign->isVisible())
                continue;
            const bool exposed = sign->windowHandle() && sign->windowHandle()->isExposed();
            shown << QStringLiteral("%1%2").arg(exposed ? "exposed" : "unexposed",
                                                painted.value(sign) > 0 ? ", painted" : ", unpainted");
        }
        return shown.join(QLatin1Char(';'));
    };
    QStringList signsWhileBuilt;
    const auto builder = [&]() -> QWidget * {
        signsWhileBuilt << signs();
        return new EnteredPage(&window);
    };
    for (const char *name : {"PageMCGap", "PageMCCorrect", "PageMCMonitor"})
        QVERIFY(navigator.addPageBuilder(name, &owner, builder, true));
    QVERIFY(navigator.page("PageMCGap"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Asked for by name, as the window's background builder does, while the pages are on show.
    QVERIFY(navigator.page("PageMCMonitor"));
    QVERIFY(navigator.switchTo("PageMCCorrect"));
    QCOMPARE(signsWhileBuilt, (QStringList{QString(), QString(), QStringLiteral("exposed, painted")}));
    QVERIFY(window.findChildren<ProgressMessageWnd *>().isEmpty());
    qApp->removeEventFilter(&counter);
}

void tst_Navigator::builtWhenFirstAskedFor()
{
    PageNavigator navigator;
    QWidget window;
    QObject owner;
    QStringList built;
    QPointer<EnteredPage> selfSeen = new EnteredPage(&window);
    const auto builder = [&](const char *name, const char *asks = nullptr) {
        return [&, name, asks]() -> QWidget * {
            built << QString::fromLatin1(name);
            if (asks)
                selfSeen = static_cast<EnteredPage *>(navigator.page(asks));
            auto *page = new EnteredPage(&window);
            page->setObjectName(QString::fromLatin1(name));
            return page;
        };
    };
    QVERIFY(navigator.addPageBuilder("PageMCScreen", &owner, builder("PageMCScreen"), true));
    QVERIFY(navigator.addPageBuilder("PageMCGap", &owner, builder("PageMCGap", "PageMCGap"), true));
    QVERIFY(navigator.addPageBuilder("PageMCMonitor", &owner, builder("PageMCMonitor", "PageMCScreen"), true));
    QVERIFY(navigator.addPageBuilder("PageGuideConnection", &owner, builder("PageGuideConnection"), false));
    // A name offered refuses another builder; a page that exists takes it while nothing is built.
    QVERIFY(!navigator.addPageBuilder("PageMCGap", &owner, builder("again"), true));
    QVERIFY(navigator.addPageBuilder("PageMCUpgrade", &owner, builder("PageMCUpgrade"), true));
    EnteredPage upgrade;
    QVERIFY(navigator.addPage("PageMCUpgrade", &upgrade, false));
    QCOMPARE(navigator.page("PageMCUpgrade"), &upgrade);
    QVERIFY(built.isEmpty());
    QVERIFY(!navigator.builtPage("PageMCScreen"));
    QCOMPARE(navigator.layout()->count(), 0);

    // Built once, when first asked for; a page asked for while it is built is not there yet, another
    // page is built then.
    QWidget *gap = navigator.page("PageMCGap");
    QVERIFY(gap);
    QVERIFY(!selfSeen);
    QCOMPARE(navigator.page("PageMCGap"), gap);
    QWidget *monitor = navigator.page("PageMCMonitor");
    QCOMPARE(built, QStringList({"PageMCGap", "PageMCMonitor", "PageMCScreen"}));
    QCOMPARE(selfSeen.data(), navigator.builtPage("PageMCScreen"));

    // The stack holds them in the order of registration whatever the order of building, and the
    // page shown stays shown.
    QVERIFY(navigator.switchTo("PageMCMonitor"));
    QTRY_COMPARE(static_cast<EnteredPage *>(monitor)->entered, 1);
    QCOMPARE(navigator.layout()->indexOf(navigator.builtPage("PageMCScreen")), 0);
    QCOMPARE(navigator.layout()->indexOf(gap), 1);
    QCOMPARE(navigator.layout()->indexOf(monitor), 2);
    QCOMPARE(navigator.layout()->currentWidget(), monitor);

    EnteredPage other;
    QVERIFY(!navigator.addPage("PageMCGap", &other, true));

    // Showing a page builds it; a page outside the stack stays outside.
    QWidget *guide = navigator.builtPage("PageGuideConnection");
    QVERIFY(!guide);
    QVERIFY(navigator.switchTo("PageGuideConnection"));
    guide = navigator.builtPage("PageGuideConnection");
    QVERIFY(guide);
    QCOMPARE(navigator.layout()->indexOf(guide), -1);
    QCOMPARE(built.size(), 4);
}

void tst_Navigator::builderOwnerGone()
{
    PageNavigator navigator;
    int builds = 0;
    const auto builder = [&builds]() -> QWidget * {
        ++builds;
        return new EnteredPage;
    };
    // Withdrawn builders build nothing more; the pages they built stay.
    QObject window;
    QVERIFY(navigator.addPageBuilder("PageMCScreen", &window, builder, true));
    QVERIFY(navigator.addPageBuilder("PageMCGap", &window, builder, true));
    std::unique_ptr<QWidget> screen(navigator.page("PageMCScreen"));
    navigator.dropBuilders(&window);
    QVERIFY(!navigator.page("PageMCGap"));
    QCOMPARE(navigator.page("PageMCScreen"), screen.get());
    QCOMPARE(builds, 1);

    // A builder whose owner went holds no name and builds nothing.
    {
        QObject gone;
        QVERIFY(navigator.addPageBuilder("PageMCMonitor", &gone, builder, true));
    }
    QVERIFY(!navigator.page("PageMCMonitor"));
    QCOMPARE(builds, 1);
    EnteredPage next;
    QVERIFY(navigator.addPage("PageMCMonitor", &next, true));
    QCOMPARE(navigator.page("PageMCMonitor"), &next);
}

void tst_Navigator::switchToTellsThePageLater()
{
    PageNavigator navigator;
    EnteredPage screen;
    EnteredPage monitor;
    navigator.addPage("PageMCScreen", &screen, true);
    navigator.addPage("PageMCMonitor", &monitor, true);

    QVERIFY(navigator.switchTo("PageMCMonitor"));
    QCOMPARE(navigator.layout()->currentWidget(), &monitor);
    QCOMPARE(navigator.currentName(), QByteArray("PageMCMonitor"));
    QCOMPARE(monitor.entered, 0);
    QCoreApplication::processEvents();
    QCOMPARE(monitor.entered, 1);
    QCOMPARE(screen.entered, 0);
}

void tst_Navigator::pageWithoutSlotIsShownNotTold()
{
    PageNavigator navigator;
    QWidget plain;
    navigator.addPage("PageMCUpgrade", &plain, true);
    QVERIFY(navigator.switchTo("PageMCUpgrade"));
    QCoreApplication::processEvents();
    QCOMPARE(navigator.layout()->currentWidget(), &plain);
    QCOMPARE(navigator.currentName(), QByteArray("PageMCUpgrade"));
}

void tst_Navigator::guidePagesOutsideTheStack()
{
    PageNavigator navigator;
    EnteredPage guide;
    QVERIFY(navigator.addPage("PageGuideSenderCard", &guide, false));
    QCOMPARE(navigator.page("PageGuideSenderCard"), &guide);
    QCOMPARE(navigator.layout()->count(), 0);
    QVERIFY(navigator.switchTo("PageGuideSenderCard"));
    QTRY_COMPARE(guide.entered, 1);
}

void tst_Navigator::enterPageMovesTheDiagram()
{
    PageNavigator navigator;
    DiagramPage screen;
    DiagramPage connection;
    navigator.addPage("PageMCScreen", &screen, true);
    navigator.addPage("PageMCConnection", &connection, true);
    ConnectionFrame *diagram = ConnectionFrame::instance();

    QVERIFY(navigator.enterPage("PageMCScreen", 1));
    QCOMPARE(diagram->parentWidget(), screen.frameLeft);
    QVERIFY(screen.frameLeft->isAncestorOf(diagram));

    // The one diagram follows to the next page, and back again.
    QVERIFY(navigator.enterPage("PageMCConnection", 1));
    QCOMPARE(diagram->parentWidget(), connection.frameLeft);
    QVERIFY(navigator.enterPage("PageMCScreen", 1));
    QCOMPARE(diagram->parentWidget(), screen.frameLeft);
    QTRY_COMPARE(screen.entered, 2);
    QCOMPARE(connection.entered, 1);

    // Flag 0 switches without moving it.
    QVERIFY(navigator.enterPage("PageMCConnection", 0));
    QCOMPARE(diagram->parentWidget(), screen.frameLeft);
    QCOMPARE(navigator.layout()->currentWidget(), &connection);

    // Hand the diagram back before the pages go.
    ConnectionControl::instance()->resetScene(&m_host, false, 30, 30);
    diagram->setParent(&m_host);
}

void tst_Navigator::enterPageWithoutFrameLeft()
{
    PageNavigator navigator;
    EnteredPage colour;
    navigator.addPage("PageMCColorCtrl", &colour, true);
    QWidget *before = ConnectionFrame::instance()->parentWidget();
    QVERIFY(navigator.enterPage("PageMCColorCtrl", 1));
    QCOMPARE(ConnectionFrame::instance()->parentWidget(), before);
    QCOMPARE(navigator.layout()->currentWidget(), &colour);
    QTRY_COMPARE(colour.entered, 1);
}

void tst_Navigator::baseHandlers()
{
    AbstractWidget page;
    const QByteArray data("\x01\x02", 2);
    QCOMPARE(page.onParseReadBrightness(data), quint16(0));
    QCOMPARE(page.onParseReadContrast(data), quint16(0));
    QCOMPARE(page.onParseReadSaturation(data), quint16(0));
    QCOMPARE(page.onParseReadVideoSource(3), quint16(0));
    QCOMPARE(page.onParseReadColorTempMode(1), quint16(0));
    QCOMPARE(page.onParseReadColorTemperature(data), quint16(0));
    QCOMPARE(page.onParseReadMCUAppVersion(data), quint16(0));
    QCOMPARE(page.onParseReadMCUBootVersion(data), quint16(0));
    QCOMPARE(page.onParseReadAndroidVersion(data), quint16(0));
    QCOMPARE(page.onParseReadSCFPGARegister(data), quint16(0));
    QCOMPARE(page.onParseReadHDMIVersion(data), quint16(0));
    QVERIFY(!page.blockDisConnectItem());
    // The base declares no slots of its own: the navigator only tells pages that opt in.
    QCOMPARE(AbstractWidget::staticMetaObject.methodCount(), QWidget::staticMetaObject.methodCount());
}

void tst_Navigator::processWideInstance()
{
    PageNavigator *navigator = PageNavigator::instance();
    QCOMPARE(PageNavigator::instance(), navigator);
    QVERIFY(navigator->layout());
    QVERIFY(navigator->maskWidget());
    QVERIFY(!navigator->layout()->parent());
    QVERIFY(!navigator->maskWidget()->parent());
    QVERIFY(navigator->currentName().isEmpty());
}

QTEST_MAIN(tst_Navigator)
#include "tst_navigator.moc"

#include "CatalogueKit.h"
#include "LegibilityKit.h"
#include "MainWindowTestKit.h"
#include "TestWall.h"

#include "ProjectClient/ProjectClient.h"
#include "calibration/dialogs/GapDetectionDlg.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/page/MCCorrect_new.h"
#include "gap/mcgap_new.h"
#include "guide/GuideBody.h"
#include "shell/MCCusSCListItemWidget.h"
#include "shell/SetHotspotDlg.h"
#include "shell/SetSingleSenderIpDlg.h"
#include "monitor/monitoring/MCMonitorPage.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/WarningSCRestartDialog.h"

#include <cuswidget/TimeRangeSelectBox.h>

#include <ScreenPrintDlg.h>
#include <SimWall.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QDialog>
#include <QPointer>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyleOptionButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <functional>

using Core::Internal::MainWindow;

namespace {

const char kDemoSender[] = "{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}";
const char kDemoController[] = "{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c03}";

// One of the things a user looks at: a page of the main window, or a window of its own.
struct Surface
{
    Surface(QString name, std::function<QWidget *()> open, std::function<void(QWidget *)> close,
            std::function<void()> ask = {})
        : name(std::move(name))
        , open(std::move(open))
        , close(std::move(close))
        , ask(std::move(ask))
    {
    }

    QString name;
    // Brings it up and returns the window to look at; null when it cannot be shown.
    std::function<QWidget *()> open;
    // Puts it away again.
    std::function<void(QWidget *)> close;
    // For a question the program asks: asks it, and returns once it is answered.
    std::function<void()> ask;
};

QString joined(const QStringList &lines)
{
    return QStringLiteral("\n  ") + lines.join(QStringLiteral("\n  "));
}

// How long a window may take to settle once it is shown: the layout work it queues as it opens
// is done well within this on a loaded machine; a window still wrong after it stays wrong.
constexpr int kSettleMs = 30000;

// Waits until every scroll area of the window that sizes its contents holds them at their full
// size: a panel that grew (a frame shown, a text set) squeezes what it holds into its old height
// until its scroll area hears of it, and a picture taken between the two can show headings cut to a
// line of their own strokes. Returns the panels still short of it after kSettleMs (none when all fit).
QStringList waitForPanelsToFit(QWidget *window)
{
    QStringList shortOnes;
    const auto fit = [window, &shortOnes] {
        shortOnes.clear();
        for (QScrollArea *area : window->findChildren<QScrollArea *>()) {
            QWidget *contents = area->widget();
            if (!contents || !area->widgetResizable() || !area->isVisibleTo(window) || !contents->layout())
                continue;
            // The least the area gives them: their own minimum where one is set, else their layout's.
            QSize least = contents->minimumSizeHint();
            if (contents->minimumWidth() > 0)
                least.setWidth(contents->minimumWidth());
            if (contents->minimumHeight() > 0)
                least.setHeight(contents->minimumHeight());
            if (contents->size().expandedTo(least) != contents->size())
                shortOnes << QStringLiteral("the panel of scroll area %1 is still %2 x %3, short of %4 x %5, after %6 s")
                              .arg(Legibility::describe(area))
                              .arg(contents->width()).arg(contents->height())
                              .arg(least.width()).arg(least.height())
                              .arg(kSettleMs / 1000);
        }
        return shortOnes.isEmpty();
    };
    if (QTest::qWaitFor(fit, kSettleMs))
        return {};
    return shortOnes;
}

// What `check` finds on the window once it has settled: a row is looked at as the user sees it,
// and layout work still to come (a panel sized for its contents only after a later pass) can cut a
// text for a moment. So `check` runs until it finds nothing, for at most kSettleMs; what it still
// finds then is what it reports, marked as such.
QStringList settledFindings(QWidget *window, const std::function<QStringList(QWidget *)> &check)
{
    QStringList found = waitForPanelsToFit(window);
    if (!found.isEmpty())
        return found;
    if (QTest::qWaitFor([&] {
            found = check(window);
            return found.isEmpty();
        }, kSettleMs))
        return {};
    found.append(QStringLiteral("(all of the above still so after %1 s)").arg(kSettleMs / 1000));
    return found;
}

// Runs `check` on the window as it is, then with each other page of every stacked widget and tab
// widget it shows, one at a time, so that pages the user reaches by a tab or a choice are seen too.
QStringList acrossPages(QWidget *window, const std::function<QStringList(QWidget *)> &check)
{
    QStringList found = settledFindings(window, check);
    for (QStackedWidget *stack : window->findChildren<QStackedWidget *>()) {
        if (!stack->isVisibleTo(window) || stack->count() < 2)
            continue;
        const int shown = stack->currentIndex();
        for (int index = 0; index < stack->count(); ++index) {
            if (index == shown)
                continue;
            stack->setCurrentIndex(index);
            // Laid out as the user sees it, once the page has been shown.
            QCoreApplication::processEvents();
            for (const QString &line : settledFindings(window, check)) {
                const QString where = QStringLiteral("[%1 page %2] ").arg(stack->objectName()).arg(index) + line;
                if (!found.contains(line))
                    found << where;
            }
        }
        stack->setCurrentIndex(shown);
        QCoreApplication::processEvents();
    }
    return found;
}

// The window a button brings up when it is pressed, once it shows.
QWidget *broughtUpBy(QAbstractButton *button)
{
    QSet<QWidget *> before;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible())
            before.insert(top);
    }
    button->click();
    QWidget *shown = nullptr;
    (void)QTest::qWaitFor([&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && !before.contains(top) && !top->inherits("QMenu"))
                shown = top;
        }
        return shown != nullptr;
    }, kSettleMs);
    return shown;
}

// Puts away every window but the main one.
void closeAllBut(QWidget *window)
{
    // Closing one may delete others: each is looked at only while it lives.
    QList<QPointer<QWidget>> tops;
    for (QWidget *top : QApplication::topLevelWidgets())
        tops.append(top);
    for (const QPointer<QWidget> &top : tops) {
        if (!top || top == window || !top->isVisible())
            continue;
        // A dialog is closed as its close button does, so that its opener hears of it.
        if (auto *dialog = qobject_cast<QDialog *>(top))
            dialog->reject();
        else
            top->hide();
    }
}

} // namespace

// Every page and window of the program as the user sees it at its default size under the program's
// style sheet, font and catalogue: each text stands out from the colour it is drawn on, each label,
// button, field, view cell and header section shows its whole text, and each button says what it does.
class tst_Legibility : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void contrast_data();
    void contrast();
    void wholeTexts_data();
    void wholeTexts();
    void namedButtons_data();
    void namedButtons();
    void patternChoicesTellApart();
    void strategyErrorLineShowsOnlyItsMessage();
    void gapDetectionButtonClaimsNoOutcomeUnasked();
    void scrolledTextIsWholeWhereItScrolls();
    void registerToolsKeepTheirControlsApart();

private:
    void addSurfaces();
    QStringList look(const std::function<QStringList(QWidget *)> &check);
    void addSurfaceRows();
    void verifyNothingFound(const std::function<QStringList(QWidget *)> &check, const char *kind);

    TestSettings m_settings;
    std::unique_ptr<CatalogueKit::Installed> m_catalogue;
    std::unique_ptr<MainWindow> m_window;
    QList<Surface> m_surfaces;
};

void tst_Legibility::initTestCase()
{
    QVERIFY(m_settings.folder.isValid());
    qRegisterMetaType<QUuid>();
    // The program's style sheet, font and catalogues, as it starts.
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    m_settings.apply();
    // In the language the run is given (English when none is), from its catalogue.
    const QString language = qEnvironmentVariable("LEGIBILITY_LANGUAGE", QStringLiteral("en"));
    m_catalogue = std::make_unique<CatalogueKit::Installed>(language);
    QVERIFY2(m_catalogue->loaded(), qPrintable(m_catalogue->error()));
    // The demo wall a new user meets, its bus card and its first classic card in use.
    QVERIFY(TestWall::load(SimWall::demoDescription()) && TestWall::detect());
    for (const char *card : {kDemoController, kDemoSender})
        QVERIFY(TestWall::connect(QUuid(QLatin1String(card))));
    MainWindow::setMode(0);
    m_window = std::make_unique<MainWindow>();
    m_window->enterUserMode();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    addSurfaces();
}

void tst_Legibility::cleanupTestCase()
{
    m_window.reset();
    MainWindow::setMode(0);
    m_catalogue.reset();
}

void tst_Legibility::addSurfaces()
{
    MainWindow *window = m_window.get();
    m_surfaces.append({QStringLiteral("user mode"),
                       [window] {
                           window->leaveProfessionalMode();
                           return window;
                       },
                       {}});
    const QList<QPushButton *> buttons = window->form().pageButtons();
    for (QPushButton *button : buttons) {
        m_surfaces.append({QStringLiteral("page ") + button->objectName(),
                           [window, button] {
                               if (MainWindow::mode() != 1)
                                   window->enterProfessionalMode();
                               button->click();
                               return window;
                           },
                           {}});
    }
    // The calibration page with the panels its engineering key Q shows.
    m_surfaces.append({QStringLiteral("page btnCorrect engineering mode"),
                       [window]() -> QWidget * {
                           if (MainWindow::mode() != 1)
                               window->enterProfessionalMode();
                           window->form().btnCorrect->click();
                           auto *page = window->findChild<MCCorrect_new *>();
                           if (!page)
                               return nullptr;
                           QTest::keyClick(page, Qt::Key_Q);
                           return window;
                       },
                       [window](QWidget *) {
                           if (auto *page = window->findChild<MCCorrect_new *>())
                               QTest::keyClick(page, Qt::Key_Escape);
                       }});
    // The dialogs the pages keep, each at its default size.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        auto *dialog = qobject_cast<QDialog *>(top);
        if (!dialog || dialog->isVisible())
            continue;
        QPointer<QDialog> kept(dialog);
        m_surfaces.append({QStringLiteral("dialog %1 %2").arg(QString::fromLatin1(dialog->metaObject()->className()),
                                                              dialog->objectName()),
                           [kept]() -> QWidget * {
                               if (!kept)
                                   return nullptr;
                               kept->show();
                               return kept.data();
                           },
                           [](QWidget *shown) { shown->hide(); }});
    }
    // The windows a page's buttons bring up, pressed in turn.
    const QList<QPair<QPushButton *, QStringList>> pressed = {
        {window->form().btnScreen, {"btnVideoSetting"}},
        {window->form().btnScreen, {"btnBrightnessStrategy"}},
        {window->form().btnScreen, {"btnBrightnessStrategy", "btnAddNewStrategy"}},
        {window->form().btnScreen, {"pushButton"}},
    };
    for (const auto &[pageButton, names] : pressed) {
        m_surfaces.append({QStringLiteral("%1 then %2").arg(pageButton->objectName(), names.join(QStringLiteral(" then "))),
                           [window, pageButton = pageButton, names = names]() -> QWidget * {
                               if (MainWindow::mode() != 1)
                                   window->enterProfessionalMode();
                               pageButton->click();
                               QWidget *shown = window;
                               for (const QString &name : names) {
                                   auto *button = shown->findChild<QAbstractButton *>(name);
                                   if (!button)
                                       return nullptr;
                                   shown = broughtUpBy(button);
                                   if (!shown)
                                       return nullptr;
                               }
                               return shown;
                           },
                           [window](QWidget *) { closeAllBut(window); }});
    }
    // The screen page with its own gains shown, as the RGB choice shows them.
    m_surfaces.append({QStringLiteral("page btnScreen with the RGB gains"),
                       [window]() -> QWidget * {
                           if (MainWindow::mode() != 1)
                               window->enterProfessionalMode();
                           window->form().btnScreen->click();
                           auto *rgb = window->findChild<QRadioButton *>(QStringLiteral("radioBtnRGB"));
                           if (!rgb)
                               return nullptr;
                           rgb->click();
                           return window;
                       },
                       {}});
    // The screen page at the smallest size the window allows: the buttons above the diagram.
    m_surfaces.append({QStringLiteral("page btnScreen at the window's smallest size"),
                       [window]() -> QWidget * {
                           if (MainWindow::mode() != 1)
                               window->enterProfessionalMode();
                           window->form().btnScreen->click();
                           window->setProperty("legibilitySize", window->size());
                           window->resize(window->minimumSizeHint().expandedTo(window->minimumSize()));
                           // The row above the diagram is laid out for its new width.
                           QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
                           return window;
                       },
                       [window](QWidget *) { window->resize(window->property("legibilitySize").toSize()); }});
    // The main window with its sender card list put aside, as the list's hide button leaves it.
    m_surfaces.append({QStringLiteral("sender card list hidden"),
                       [window]() -> QWidget * {
                           if (MainWindow::mode() != 1)
                               window->enterProfessionalMode();
                           window->form().toolBtnSCListHide->click();
                           return window;
                       },
                       [window](QWidget *) { window->form().toolBtnSCListShow->click(); }});
    // The monitoring page with the readings of the card in use, which its refresh button brings.
    m_surfaces.append({QStringLiteral("page btnMonitor read"),
                       [window]() -> QWidget * {
                           if (MainWindow::mode() != 1)
                               window->enterProfessionalMode();
                           window->form().btnMonitor->click();
                           auto *monitor = window->findChild<MCMonitorPage *>();
                           auto *refresh = monitor ? monitor->findChild<QAbstractButton *>(QStringLiteral("pushButton")) : nullptr;
                           if (!refresh)
                               return nullptr;
                           refresh->click();
                           return window;
                       },
                       {}});
    // The gap page's settings panel scrolled to its value wheels and to its tool buttons below, and
    // the calibration page's to its tool buttons.
    const QList<QPair<QPushButton *, const char *>> scrolledTo = {{window->form().btnGap, "btnAverage"},
                                                                   {window->form().btnGap, "btnTroubleshoot"},
                                                                   {window->form().btnCorrect, "btnTroubleshoot"}};
    for (const auto &[pageButton, shown] : scrolledTo) {
        m_surfaces.append({QStringLiteral("page %1 at %2").arg(pageButton->objectName(), QLatin1String(shown)),
                           [window, pageButton = pageButton, shown = shown]() -> QWidget * {
                               if (MainWindow::mode() != 1)
                                   window->enterProfessionalMode();
                               pageButton->click();
                               QWidget *page = pageButton == window->form().btnGap
                                                   ? static_cast<QWidget *>(window->findChild<mcgap_new *>())
                                                   : window->findChild<MCCorrect_new *>();
                               auto *panel = page ? page->findChild<QScrollArea *>(QStringLiteral("scrollArea")) : nullptr;
                               auto *target = panel ? panel->findChild<QWidget *>(QLatin1String(shown)) : nullptr;
                               if (!target)
                                   return nullptr;
                               // Scrolled to once the panel has room for all it holds.
                               QWidget *contents = panel->widget();
                               // (A panel that never gets it is reported by the row's check.)
                               (void)QTest::qWaitFor([contents] {
                                   return contents->height() >= contents->minimumSizeHint().height();
                               }, kSettleMs);
                               panel->ensureWidgetVisible(target);
                               return window;
                           },
                           [window](QWidget *) {
                               for (QWidget *page : {static_cast<QWidget *>(window->findChild<mcgap_new *>()),
                                                     static_cast<QWidget *>(window->findChild<MCCorrect_new *>())}) {
                                   if (auto *panel = page ? page->findChild<QScrollArea *>(QStringLiteral("scrollArea")) : nullptr)
                                       panel->verticalScrollBar()->setValue(0);
                               }
                           }});
    }
    // The parameter engine page with its register tools switched on.
    const auto registerSwitch = [window]() {
        return window->findChild<QAbstractButton *>(QStringLiteral("btn_regSwitch"));
    };
    m_surfaces.append({QStringLiteral("page btnParameter register on"),
                       [window, registerSwitch]() -> QWidget * {
                           if (MainWindow::mode() != 1)
                               window->enterProfessionalMode();
                           window->form().btnParameter->click();
                           QAbstractButton *on = registerSwitch();
                           if (!on)
                               return nullptr;
                           if (!on->isChecked())
                               on->click();
                           return window;
                       },
                       [registerSwitch](QWidget *) {
                           if (QAbstractButton *on = registerSwitch(); on && on->isChecked())
                               on->click();
                       }});
    // The start window the mode button opens on its password page (its other pages are seen with it),
    // and the setup guide's three pages as its guide button opens them, with the card list and the
    // wiring diagram they borrow from the main window.
    m_surfaces.append({QStringLiteral("start window"),
                       [window]() -> QWidget * {
                           window->leaveProfessionalMode();
                           window->form().btn_ModeSwitch->click();
                           return window->startWindow();
                       },
                       [](QWidget *shown) { shown->hide(); }});
    for (int index = 0; index < 3; ++index) {
        m_surfaces.append({QStringLiteral("setup guide page %1").arg(index),
                           [window, index]() -> QWidget * {
                               window->leaveProfessionalMode();
                               window->form().btn_ModeSwitch->click();
                               if (!QMetaObject::invokeMethod(window->startWindow(), "on_btnGuide_clicked"))
                                   return nullptr;
                               GuideBody *guide = nullptr;
                               for (QWidget *top : QApplication::topLevelWidgets()) {
                                   if (auto *body = qobject_cast<GuideBody *>(top); body && body->isVisible())
                                       guide = body;
                               }
                               if (!guide)
                                   return nullptr;
                               emit guide->display(index);
                               // Its layouts settle on the borrowed widgets: the window grows to hold them.
                               if (QWidget *pages = guide->findChild<QWidget *>(QStringLiteral("frameGuideContent"))) {
                                   // (Pages that never do show cut texts to the row's check.)
                                   (void)QTest::qWaitFor([pages] {
                                       return pages->size().expandedTo(pages->minimumSizeHint()) == pages->size();
                                   }, kSettleMs);
                               }
                               return guide;
                           },
                           // Its way to the professional pages gives the main window its list back.
                           [window](QWidget *shown) {
                               QMetaObject::invokeMethod(window->startWindow(), "on_btnDebug_clicked");
                               shown->hide();
                           }});
    }
    // The IP and hotspot windows of the first classic card's row ("•••" menu).
    for (const int action : {0, 1}) {
        m_surfaces.append({QStringLiteral("card row menu action %1").arg(action),
                           [window, action]() -> QWidget * {
                               auto *row = MCCusSCListItemWidget::rowOf(window->form().listSenderCard, QUuid(QLatin1String(kDemoSender)));
                               if (!row || row->menuActions().size() <= action)
                                   return nullptr;
                               row->menuActions().at(action)->trigger();
                               return action == 0 ? static_cast<QWidget *>(row->ipDialog()) : row->hotspotDialog();
                           },
                           [](QWidget *shown) { shown->close(); }});
    }
    // The windows that are made when they are asked for.
    // The operating instructions the calibration and gap pages and their troubleshooting panel open.
    for (const int mode : {int(OperatingInstructionsDlg::CorrectMode), int(OperatingInstructionsDlg::GapMode)}) {
        m_surfaces.append({QStringLiteral("operating instructions mode %1").arg(mode),
                           [window, mode]() -> QWidget * {
                               auto *dialog = new OperatingInstructionsDlg(window, mode, 0);
                               dialog->setAttribute(Qt::WA_DeleteOnClose);
                               dialog->show();
                               return dialog;
                           },
                           [](QWidget *shown) { shown->close(); }});
    }
    // The gap page's detection wizard.
    m_surfaces.append({QStringLiteral("gap detection"),
                       []() -> QWidget * {
                           auto *wizard = new GapDetectionDlg;
                           wizard->setAttribute(Qt::WA_DeleteOnClose);
                           wizard->show();
                           return wizard;
                       },
                       [](QWidget *shown) { shown->close(); }});
    m_surfaces.append({QStringLiteral("close question"), {}, {}, [window] {
                           window->leaveProfessionalMode();
                           window->form().toolBtnClose->click();
                       }});
    m_surfaces.append({QStringLiteral("restart warning"),
                       [window]() -> QWidget * {
                           auto *dialog = new Core::WarningSCRestartDialog(
                               window, QStringLiteral("The version upgrade succeeded, please restart the sender card manually."),
                               0, 0);
                           dialog->setAttribute(Qt::WA_DeleteOnClose);
                           dialog->show();
                           return dialog;
                       },
                       [](QWidget *shown) { shown->close(); }});
    m_surfaces.append({QStringLiteral("message window"), {}, {}, [window] {
                           ProgressMessageWnd::showMessage(window, QStringLiteral("Successful operation."));
                       }});
}

QStringList tst_Legibility::look(const std::function<QStringList(QWidget *)> &check)
{
    QFETCH(int, surface);
    const Surface &entry = m_surfaces.at(surface);
    QStringList found;
    // A question waits for its answer in a loop of its own: it is looked at from there, then closed
    // unanswered. A page may ask one as it is entered; such a question is looked at too.
    int questions = 0;
    QTimer poll;
    // (Looking at a question waits for it to settle, and the timer fires meanwhile: one at a time.)
    bool looking = false;
    connect(&poll, &QTimer::timeout, this, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || looking)
            return;
        looking = true;
        const auto done = qScopeGuard([&looking] { looking = false; });
        ++questions;
        QCoreApplication::processEvents();
        const QString where = entry.ask ? QString()
                                        : QStringLiteral("[asked by %1] ")
                                              .arg(QString::fromLatin1(modal->metaObject()->className()));
        for (const QString &line : acrossPages(modal, check))
            found << where + line;
        if (auto *message = qobject_cast<ProgressMessageWnd *>(modal))
            message->done(ProgressMessageWnd::kClosedResult);   // its title bar's close button
        else if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
    });
    poll.start(20);
    if (entry.ask) {
        entry.ask();
        return questions > 0 ? found : QStringList{QStringLiteral("no question was asked")};
    }
    QWidget *window = entry.open();
    poll.stop();
    if (!window)
        return found << QStringLiteral("could not be opened");
    QCoreApplication::processEvents();
    found << acrossPages(window, check);
    if (entry.close)
        entry.close(window);
    QCoreApplication::processEvents();
    return found;
}

// A row per surface.
void tst_Legibility::addSurfaceRows()
{
    QTest::addColumn<int>("surface");
    for (int i = 0; i < m_surfaces.size(); ++i)
        QTest::newRow(qPrintable(m_surfaces.at(i).name)) << i;
}

// Runs `check` on the row's surface; each line it finds is logged after `kind` and fails the row.
void tst_Legibility::verifyNothingFound(const std::function<QStringList(QWidget *)> &check, const char *kind)
{
    const QStringList found = look(check);
    for (const QString &line : found)
        qInfo().noquote() << kind << line;
    QVERIFY2(found.isEmpty(), qPrintable(joined(found)));
}

void tst_Legibility::contrast_data()
{
    addSurfaceRows();
}

void tst_Legibility::contrast()
{
    verifyNothingFound(&Legibility::lowContrast, "low contrast:");
}

void tst_Legibility::wholeTexts_data()
{
    addSurfaceRows();
}

void tst_Legibility::wholeTexts()
{
    verifyNothingFound(&Legibility::cutTexts, "cut off:");
}

void tst_Legibility::namedButtons_data()
{
    addSurfaceRows();
}

void tst_Legibility::namedButtons()
{
    verifyNothingFound(&Legibility::unnamedButtons, "unnamed:");
}

// The test-pattern panel of the calibration and gap pages: each choice's indicator is a picture of
// its own, 25 x 25, that changes when it is checked.
void tst_Legibility::patternChoicesTellApart()
{
    const QStringList names = {"radioButton_Normal", "radioButton_Module", "radioButton_PCB", "radioButton_R",
                               "radioButton_G", "radioButton_B", "radioButton_W"};
    const QList<ScreenPrintDlg *> panels = m_window->findChildren<ScreenPrintDlg *>();
    QCOMPARE(panels.size(), 2);
    for (ScreenPrintDlg *panel : panels) {
        QList<QRadioButton *> buttons;
        for (const QString &name : names)
            buttons.append(panel->findChild<QRadioButton *>(name));
        QVERIFY(!buttons.contains(nullptr));
        const auto indicator = [](QRadioButton *button) {
            QStyleOptionButton option;
            option.initFrom(button);
            const QRect area = button->style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, button);
            return std::make_pair(area.size(), button->grab(area).toImage());
        };
        QRadioButton *before = qobject_cast<QRadioButton *>(buttons.first()->group()->checkedButton());
        QList<QImage> unchecked;
        QList<QImage> checked;
        for (int i = 0; i < buttons.size(); ++i) {
            // Checked now: this one; unchecked: the one after it.
            buttons.at(i)->setChecked(true);
            const auto [size, picture] = indicator(buttons.at(i));
            QCOMPARE(size, QSize(25, 25));
            checked.append(picture);
            unchecked.append(indicator(buttons.at((i + 1) % buttons.size())).second);
        }
        if (before)
            before->setChecked(true);
        // unchecked[i] shows button i + 1.
        for (int i = 0; i < buttons.size(); ++i) {
            const int shown = (i + 1) % buttons.size();
            QVERIFY2(checked.at(shown) != unchecked.at(i), qPrintable(names.at(shown)));
            for (int j = i + 1; j < buttons.size(); ++j) {
                QVERIFY2(unchecked.at(i) != unchecked.at(j),
                         qPrintable(names.at(shown) + QStringLiteral(" / ") + names.at((j + 1) % buttons.size())));
                QVERIFY2(checked.at(i) != checked.at(j), qPrintable(names.at(i) + QStringLiteral(" / ") + names.at(j)));
            }
        }
    }
}

// The error line under a new strategy row's time draws nothing while it has nothing to say, and its
// message reads on the row's box.
// A connection and a card going leave the gap page's detection button in the state a detection that
// did not succeed leaves it: it shows its plain picture then, not an outcome of a detection that
// never ran. A detection that succeeded shows its own.
void tst_Legibility::gapDetectionButtonClaimsNoOutcomeUnasked()
{
    if (MainWindow::mode() != 1)
        m_window->enterProfessionalMode();
    m_window->form().btnGap->click();
    auto *page = m_window->findChild<mcgap_new *>();
    QVERIFY(page);
    auto *button = page->findChild<QToolButton *>(QStringLiteral("btnGapDetection"));
    QVERIFY(button);
    const auto drawnIn = [button](const char *mode) {
        button->setProperty("mode", QString::fromLatin1(mode));
        button->style()->unpolish(button);
        button->style()->polish(button);
        return button->grab().toImage();
    };
    const QVariant kept = button->property("mode");
    const QImage plain = drawnIn("");
    const QImage unsuccessful = drawnIn("GapDetectionFailed");
    const QImage succeeded = drawnIn("GapDetectionSuccess");
    button->setProperty("mode", kept);
    button->style()->unpolish(button);
    button->style()->polish(button);
    QVERIFY(unsuccessful == plain);
    QVERIFY(succeeded != plain);
}

void tst_Legibility::strategyErrorLineShowsOnlyItsMessage()
{
    const auto policy = std::find_if(m_surfaces.cbegin(), m_surfaces.cend(), [](const Surface &surface) {
        return surface.name == QLatin1String("btnScreen then btnBrightnessStrategy then btnAddNewStrategy");
    });
    QVERIFY(policy != m_surfaces.cend());
    QWidget *dialog = policy->open();
    QVERIFY(dialog);
    const auto closed = qScopeGuard([&] { policy->close(dialog); });
    auto *row = dialog->findChild<QWidget *>(QStringLiteral("MCCusStrategyListItemWidget"));
    auto *line = row ? row->findChild<QStatusBar *>() : nullptr;
    auto *time = row ? row->findChild<TimeRangeSelectBox *>(QStringLiteral("comboBoxTime")) : nullptr;
    QVERIFY(line && time);
    QTRY_VERIFY(line->isVisible() && !line->size().isEmpty());
    const QRect area(line->mapTo(dialog, QPoint(0, 0)), line->size());
    const QImage empty = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(Legibility::backgroundIn(empty, area), empty.pixelColor(area.left() - 2, area.center().y()));

    // A range that ends before it starts.
    emit time->sig_AddNewTimeRange(QByteArray("\x0a\x00\x00", 3), QByteArray("\x05\x00\x00", 3));
    QVERIFY(!line->currentMessage().isEmpty());
    const QImage told = dialog->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor text = line->palette().color(QPalette::Active, QPalette::WindowText);
    QVERIFY2(Legibility::contrast(text, Legibility::backgroundIn(told, area)) >= Legibility::kMinimumContrast,
             qPrintable(text.name()));
}

// A text below the fold of a panel that scrolls down is whole: the user scrolls to it. The same text
// is cut when the panel cannot scroll down, or when it is wider than the view and the panel cannot
// scroll across.
void tst_Legibility::scrolledTextIsWholeWhereItScrolls()
{
    QWidget window;
    window.resize(200, 100);
    auto *area = new QScrollArea(&window);
    area->setGeometry(window.rect());
    auto *panel = new QWidget;
    panel->resize(180, 400);
    auto *below = new QLabel(QStringLiteral("Below the fold"), panel);
    below->move(0, 300);
    below->adjustSize();
    area->setWidget(panel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(Legibility::cutOff(below, &window), QString());
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QVERIFY(!Legibility::cutOff(below, &window).isEmpty());
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    below->resize(260, below->height());
    QVERIFY(!Legibility::cutOff(below, &window).isEmpty());
}

// The parameter engine page's register tools, at the window's opening size: no control lies over
// or against the one beside it, so no text runs under a button beside it.
void tst_Legibility::registerToolsKeepTheirControlsApart()
{
    if (MainWindow::mode() != 1)
        m_window->enterProfessionalMode();
    m_window->form().btnParameter->click();
    QAbstractButton *on = nullptr;
    QTRY_VERIFY((on = m_window->findChild<QAbstractButton *>(QStringLiteral("btn_regSwitch"))) && on->isVisible());
    if (!on->isChecked())
        on->click();
    const auto off = qScopeGuard([on] {
        if (on->isChecked())
            on->click();
    });
    auto *receiveTab = m_window->findChild<QWidget *>(QStringLiteral("ReceiveCardTab"));
    auto *tabs = receiveTab ? qobject_cast<QTabWidget *>(receiveTab->parentWidget()->parentWidget()) : nullptr;
    QVERIFY(tabs);
    QStringList found;
    for (int tab = 0; tab < tabs->count(); ++tab) {
        tabs->setCurrentIndex(tab);
        QTRY_VERIFY(tabs->currentWidget()->isVisible());
        const QStringList shortPanels = waitForPanelsToFit(m_window.get());
        QVERIFY2(shortPanels.isEmpty(), qPrintable(joined(shortPanels)));
        const auto *group = tabs->currentWidget()->findChild<QGroupBox *>(QStringLiteral("groupBox_3"));
        QVERIFY(group);
        QList<QWidget *> shown;
        for (QWidget *child : group->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
            if (child->isVisible())
                shown << child;
        }
        // Side by side in a row, a few pixels lie between two controls.
        constexpr int kLeastGap = 4;
        for (int i = 0; i < shown.size(); ++i) {
            for (int j = i + 1; j < shown.size(); ++j) {
                const QRect a = shown.at(i)->geometry();
                const QRect b = shown.at(j)->geometry();
                const bool sameRow = a.top() < b.bottom() && b.top() < a.bottom();
                if (sameRow && a.adjusted(0, 0, kLeastGap, 0).intersects(b.adjusted(0, 0, kLeastGap, 0)))
                    found << QStringLiteral("%1 at %2 and %3 at %4")
                                 .arg(Legibility::describe(shown.at(i))).arg(a.x()).arg(Legibility::describe(shown.at(j))).arg(b.x());
            }
        }
    }
    QVERIFY2(found.isEmpty(), qPrintable(joined(found)));
}

QTEST_MAIN(tst_Legibility)
#include "tst_legibility.moc"

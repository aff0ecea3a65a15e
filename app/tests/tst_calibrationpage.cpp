/*
 * Builds the calibration page as a live widget against a simulated wall and checks its form,
 * canvas, keys, leave questions, card marks and translations. One wall is connected for the whole
 * run, while init() makes a new page before every test and data row. The cards' documents, the
 * wall's faults and the diagram scene outlive that page, so cleanup() and several tests put them
 * back by hand. Tests reach widgets by object name and read page members directly, then drive the
 * page by key events, emitted signals or calls such as enterPage(). Small helpers answer modal
 * questions, record shown messages and record coefficient steps, so that a test can compare what
 * happened with a table of expected results.
 */
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/page/MCCorrect_newForm.h"

#include "ConnectionTestKit.h"
#include "LinguistTools.h"
#include "ManagerTestKit.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/dialogs/OperatingInstructionsDlg.h"
#include "calibration/dialogs/ResetPCBDlg.h"
#include "calibration/dialogs/SwitchTipsDlg.h"
#include "calibration/positions/GraphicsPosTipWnd.h"
#include "calibration/troubleshoot/CorrectGapTroubleshootWnd.h"
#include "shell/PageLinks.h"
#include "shell/ProgressMessageWnd.h"

#include <ConnectionDiagramScene.h>
#include <CusGraphicsFrame.h>
#include <CusGraphicsScene.h>
#include <GraphicsMenuBar.h>
#include <GraphicsWnd.h>
#include <InteractiveViewBase.h>
#include <ScreenPrintDlg.h>
#include <SimWall.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGraphicsLineItem>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

using CorrectManger::CorrectDataHelperManger;

namespace {

// A page whose coefficient-step slots only note that they ran, so that the digit keys can be
// watched on their own.
class StepProbe : public MCCorrect_new
{
    Q_OBJECT
public:
    // Holds one entry per slot run, in call order, so comparing the list checks the sign, the row
    // and the order of steps together.
    QStringList steps;

public slots:
    // These slots change nothing but the list: no coefficient moves, so a test sees only which
    // step a key chose.
    void on_btnPlus_RR_clicked() { steps << QStringLiteral("+RR"); }
    void on_btnPlus_GG_clicked() { steps << QStringLiteral("+GG"); }
    void on_btnPlus_BB_clicked() { steps << QStringLiteral("+BB"); }
    void on_btnMinus_RR_clicked() { steps << QStringLiteral("-RR"); }
    void on_btnMinus_GG_clicked() { steps << QStringLiteral("-GG"); }
    void on_btnMinus_BB_clicked() { steps << QStringLiteral("-BB"); }
};

// Presses the named button of the next modal message window and notes the question it asked.
class MessageAnswer : public QObject
{
public:
    // Has to be created before the call that opens the window, because that call returns only
    // after the question is answered; the timer keeps firing in the window's own event loop
    // meanwhile. The argument is the object name of a button inside the window, such as
    // "btnCancel".
    explicit MessageAnswer(const QString &button)
        : m_button(button)
    {
        connect(&m_poll, &QTimer::timeout, this, [this] {
            // Until a visible message window is the active modal one, the poll simply tries again
            // on its next tick; other kinds of modal window are passed over.
            auto *window = qobject_cast<ProgressMessageWnd *>(QApplication::activeModalWidget());
            if (!window || !window->isVisible())
                return;
            // Stopped before the click, so one object gives exactly one answer even if the click
            // leads to a further question. The text is read first, while the window is certainly
            // still there.
            m_poll.stop();
            questions.append(window->text());
            window->findChild<QAbstractButton *>(m_button)->click();
        });
        m_poll.start(5);
    }

    // Stays empty when no window came up, which lets a test tell "not asked" from "asked and
    // answered".
    QStringList questions;

private:
    QString m_button;
    QTimer m_poll;
};

// Notes the text of every message window that is shown while it lives.
class ShownMessages : public QObject
{
public:
    // A filter on the application object sees the events of all its widgets, so the windows need
    // not be known or even exist when the recording starts.
    ShownMessages() { qApp->installEventFilter(this); }
    ~ShownMessages() override { qApp->removeEventFilter(this); }
    QStringList texts;

protected:
    // Reads the text at the moment of showing, so a window that is hidden or deleted again before
    // the tested call returns is still recorded. A window shown twice gives two entries.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *window = qobject_cast<ProgressMessageWnd *>(watched))
                texts.append(window->text());
        }
        // Returning false passes the event on; the window is shown as usual.
        return false;
    }
};

// Gives the widget's cell as "row,column", for example "5,1", or "none" when it is not in this
// grid. Spans are read because getItemPosition() needs all four targets, but they are left out of
// the result.
QString gridCell(QGridLayout *grid, QWidget *widget)
{
    const int index = grid->indexOf(widget);
    if (index < 0)
        return QStringLiteral("none");
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(index, &row, &column, &rowSpan, &columnSpan);
    return QStringLiteral("%1,%2").arg(row).arg(column);
}

} // namespace

// The calibration page as built and entered: its form, canvas set-up and button groups, the step
// presets from the settings file, the engineering and digit keys, the entry on the simulated wall,
// the requests of the operating instructions and the troubleshooting window, the module list of
// the test pattern and the page's catalogue entries.
class tst_CalibrationPage : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test finds these by name: initTestCase() runs once, init() and cleanup() run around every
    // test and every data row, and a slot ending in _data supplies the rows for the test of the
    // same name.
    void initTestCase();
    void init();
    void cleanup();

    void formHierarchy();
    void builtState_data();
    void builtState();
    void buttonGroups();
    void canvasSetUp();
    void startPosition_data();
    void startPosition();
    void stepItems_data();
    void stepItems();

    void engineeringKeys_data();
    void engineeringKeys();
    void digitKeys_data();
    void digitKeys();
    void digitReleaseGuard_data();
    void digitReleaseGuard();
    void advancedControls_data();
    void advancedControls();

    void blockDisConnect_data();
    void blockDisConnect();
    void entryReadsCorrectionSwitch_data();
    void entryReadsCorrectionSwitch();
    void entryOpensInstructionsOnce();
    void entryCanvas_data();
    void entryCanvas();
    void entryTakesConnectionGeometry();
    void instructionsRequests();
    void troubleshootingRequest_data();
    void troubleshootingRequest();
    void instructionsFillConnection();
    void moduleList();
    void catalogue();

private:
    // Searches the page's whole tree, not just its direct children. The result is null if the name
    // is absent or belongs to a widget of another type than T.
    template <typename T = QWidget>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    // The two helpers stand outside the slots section because Qt Test would run a private slot
    // without arguments as a test of its own.
    void writeSettings(const QByteArray &content);
    void showPage();

    // Holds the settings file and lives as long as the test object, so the path set in
    // initTestCase() stays valid through the last test.
    QTemporaryDir m_folder;
    // Owned here and replaced for each test; the digit-key tests swap in a StepProbe through the
    // same pointer.
    std::unique_ptr<MCCorrect_new> m_page;
};

// Prepares what every page needs before the first one is built. A failed check here stops the
// function at that point, and Qt Test then runs none of the tests.
void tst_CalibrationPage::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(managerkit::initServices());
    // Points the application's settings into the temporary folder, so stepItems() can overwrite
    // the file without touching a user's real settings.
    setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
    // A static setting, so it holds for every page of the run. Tests look for the instructions
    // dialog straight after enterPage(), which a delay would defeat.
    MCCorrect_new::setInstructionsDelay(0);
    QVERIFY(TestWall::loadAndConnect());
}

void tst_CalibrationPage::init()
{
    // Each page is the first of its run: keep its instructions shut unless a test asks for them.
    m_page = std::make_unique<MCCorrect_new>();
    m_page->m_instructionsShown = true;
}

// The page goes first, so that clearing the marks and the faults happens with no page left to
// react to it.
void tst_CalibrationPage::cleanup()
{
    m_page.reset();
    // The marks live in the cards' documents, which outlive the page: each test starts without.
    CorrectManger::clearMarks();
    // A failure armed with failNext() but never used up would otherwise strike the first matching
    // call of a later test.
    SimWall::instance().faults().clearAll();
}

// Replaces the whole settings file, so no key from an earlier row survives. The file is closed
// when the function returns, which puts the content on disk before the caller has the page read
// it. A failed open marks the test as failed but returns only from this helper.
void tst_CalibrationPage::writeSettings(const QByteArray &content)
{
    QFile file(settingsFilePath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

// Key tests need this step: hasFocus() is true only inside the active window, so the page must be
// shown and active before any focus check means something.
void tst_CalibrationPage::showPage()
{
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

// Pins the widget tree that other code relies on by name and position. Parents are compared as
// pointers, so a widget of the right name in the wrong frame fails as well.
void tst_CalibrationPage::formHierarchy()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("MCCorrect_new"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_page->size(), QSize(1006, 730));
    auto *splitter = child<QSplitter>("splitter");
    QCOMPARE(splitter->parentWidget(), m_page.get());
    QCOMPARE(splitter->widget(0), child("windowArea"));
    QCOMPARE(splitter->widget(1), child("stackedWidget"));
    QCOMPARE(child("graphicsFrame")->parentWidget(), child("windowArea"));

    // Page 0 the normal view, 1 the troubleshooting window, 2 the form's own troubleshooting page.
    auto *stack = child<QStackedWidget>("stackedWidget");
    QCOMPARE(stack->count(), 3);
    QCOMPARE(stack->widget(0)->objectName(), QStringLiteral("page_common"));
    QVERIFY(qobject_cast<CorrectGapTroubleshootWnd *>(stack->widget(1)));
    QCOMPARE(stack->widget(2)->objectName(), QStringLiteral("page_Troubleshoot"));
    QCOMPARE(stack->currentIndex(), 0);
    // Moves away from page 0 first; without this the check after the close signal would pass even
    // if the signal did nothing.
    stack->setCurrentIndex(1);
    emit m_page->m_troubleshootWnd->sig_closeTroubleshoot();
    QCOMPARE(stack->currentIndex(), 0);

    auto *scroll = child<QScrollArea>("scrollArea");
    QVERIFY(scroll->widgetResizable());
    QCOMPARE(scroll->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(scroll->widget()->objectName(), QStringLiteral("scrollAreaWidgetContents"));

    // The side panel's frames from top to bottom.
    QStringList frames;
    // Walks the layout rather than the child list, because the layout order is what appears on
    // screen. Spacers and nested layouts have no widget and are skipped.
    QLayout *column = scroll->widget()->layout();
    for (int i = 0; i < column->count(); ++i) {
        if (QWidget *widget = column->itemAt(i)->widget())
            frames.append(widget->objectName());
    }
    // Hiding a frame does not take it out of its layout, so frames that start hidden, such as
    // frame_6 and LowGrayFrame, have their place in this list too.
    QCOMPARE(frames, QStringList({"frame_6", "frame_15", "frame_ScreenPrintTitle", "settingsFrame", "frame_4",
                                  "frame_resetPCBDlg", "frame_16", "frame_Adjust", "frame_13", "frame_11", "frame_3",
                                  "MultiBatchAdjustment", "frame_17", "frame_12", "frame_18", "frame_19", "frame_param",
                                  "frame_9", "frame", "frame_20", "LowGrayFrame", "frame_7", "frame_8", "frame_10"}));
    for (const char *row : {"frame_RR", "frame_GG", "frame_BB"})
        QCOMPARE(child(row)->parentWidget(), child("frame_Adjust"));
    QCOMPARE(child("btnMinus_GB")->parentWidget(), child("frame_GG"));
    QCOMPARE(child("slider_B_R")->parentWidget(), child("frameBlue"));
    QCOMPARE(child("btnImport_3")->parentWidget(), child("operationBtnFrame"));
    QCOMPARE(child<QWidget>("ResetPCBDlg")->parentWidget(), child("frame_resetPCBDlg"));
    QCOMPARE(m_page->m_screenPrintDlg->parentWidget(), child("frame_ScreenPrint"));
    // The switch question and the simulation are windows of their own.
    QVERIFY(m_page->m_switchTipsDlg->isWindow());
    // The simulation window is made on first request. This null check has to stand before the call
    // to simulateWnd(), which creates it.
    QVERIFY(!m_page->m_simulateWnd);
    QVERIFY(m_page->simulateWnd()->isWindow());

    QCOMPARE(child<QComboBox>("comboBox_Type")->count(), 4);
    // The texts are the source strings, some Chinese and some English, because no translator is
    // installed here; catalogue() covers the translated page.
    QCOMPARE(child<QComboBox>("comboBox_Type")->itemText(0), QStringLiteral("通用色度"));
    QCOMPARE(child<QComboBox>("comboBox_Type")->itemText(3), QStringLiteral("色度全灰阶"));
    QMenu *menu = child<QPushButton>("btnImport")->menu();
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("CorrectData"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("DefaultData"));
    // The colon is the full-width character, part of the source text and so of the translation
    // key; an ASCII colon would not match.
    QCOMPARE(child<QLabel>("label_32")->text(), QStringLiteral("Normal Step："));
    QCOMPARE(child<QLabel>("label_33")->text(), QStringLiteral("Finely Step："));
    // The link must run both ways: the page names its document, and that document names this page.
    QCOMPARE(m_page->document()->page(), m_page.get());
}

// One row checks one property of one widget, titled "object property". The name "hidden" is no Qt
// property but a marker that builtState() turns into a call of isHidden().
void tst_CalibrationPage::builtState_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");
    // Qt Test converts the plain C strings into QString for the two text columns, so the rows can
    // be written without wrapping them.
    const auto hidden = [](const char *name, bool hide) {
        QTest::addRow("%s %s", name, hide ? "hidden" : "shown") << name << "hidden" << QVariant(hide);
    };
    for (const char *name :
         {"btnSimulateCoeffImage", "btnScreenPrint", "label_screen", "frame_screen_setting", "label_adjust", "frame_param",
          "checkBox_Particle", "frame_Adjust", "frame_14", "frame_13", "frame_11", "MultiBatchAdjustment", "frame_16",
          "frame_3", "label_tipicon", "checkBox_Change_RR", "checkBox_Change_GG", "checkBox_Change_BB", "title_setting",
          "frame_2", "pushButton_adjust", "pushButton_GarySave_2", "frame_7", "frame_8", "LowGrayFrame", "frame_6",
          "frame_9", "frameGreen", "frameBlue", "btnImport_3", "btnExport_2"})
        hidden(name, true);
    // These are the controls that must not be hidden. btnImport and btnExport are shown while
    // their counterparts btnImport_3 and btnExport_2 wait hidden until the engineering key is
    // pressed.
    for (const char *name : {"frameRed", "btnImport", "btnExport", "btnSend", "btnErase", "btnReload", "btnSave"})
        hidden(name, false);

    const auto row = [](const char *name, const char *property, const QVariant &expected) {
        QTest::addRow("%s %s", name, property) << name << property << expected;
    };
    row("btnSwitchMark", "checked", true);
    row("radioBtnEightPic", "checked", true);
    row("rdRed", "checked", true);
    row("pushButton_Broadcast", "checked", true);
    row("btnSwitchCorrect", "checked", false);
    // The range reaches below zero because a screen to the left of or above the main one has
    // negative coordinates; startPosition() relies on it.
    row("spinBoxStartX", "minimum", -65535);
    row("spinBoxStartY", "maximum", 65535);
    // Enum values are stored as int, since the table holds plain variants; builtState() converts
    // the widget's value to match.
    row("spinBoxStartX", "focusPolicy", int(Qt::ClickFocus));
    row("spinBoxStartY", "focusPolicy", int(Qt::ClickFocus));
    row("doubleSpinBox_GB", "focusPolicy", int(Qt::ClickFocus));
    row("spinBox_B_R", "focusPolicy", int(Qt::ClickFocus));
    row("doubleSpinBox_RR", "decimals", 4);
    // The limits are compared as doubles and have to equal the values set on the box exactly.
    row("doubleSpinBox_RR", "minimum", -9999999999999.0);
    row("doubleSpinBox_BB", "maximum", 1e16);
    row("doubleSpinBox_RG", "singleStep", 0.0001);
    row("doubleSpinBox_RG", "value", 1.0);
    row("doubleSpinBox_normal", "enabled", false);
    row("doubleSpinBox_finely", "enabled", false);
    row("doubleSpinBox_finely", "minimum", -99.99);
    row("doubleSpinBox_normal", "decimals", 4);
    row("spinBox_3", "maximum", 999999999);
    row("spinBox_7", "maximum", 999999999);
    row("spinBox_10", "maximum", 999999999);
    row("spinBox_12", "maximum", 65535);
    // Full gains on the diagonal, none across.
    row("slider_R", "value", 65535);
    row("spinBox_G", "value", 65535);
    row("spinBox_B", "value", 65535);
    row("spinBox_R_G", "value", 0);
    row("slider_B_G", "value", 0);
    row("slider_G_R", "maximum", 65535);
    row("btnMinus_RB", "maximumWidth", 36);
    row("btnTroubleshoot", "minimumSize", QSize(34, 34));
    row("btnSwitchSimulate", "layoutDirection", int(Qt::RightToLeft));
    row("comboBox_Normal", "sizeAdjustPolicy", int(QComboBox::AdjustToContents));
    row("btnMinus_GG", "text", "-");
    row("checkBox_Particle_BG", "text", "Finely");
    row("checkBox", "text", "senior");
    row("label_14", "text", "类型");
    row("pushButtonWrite", "text", "写入");
    row("label_tipicon", "toolTip",
        "In the PCB mode, it supports quick adjustment of the correction coefficient.After the coefficient adjustment "
        "is completed, it needs to be sent to take effect");
}

// Looks up the widget and compares either its hidden flag or the named Qt property with the table.
void tst_CalibrationPage::builtState()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    QWidget *widget = m_page->findChild<QWidget *>(object);
    QVERIFY2(widget, qPrintable(object));
    // isHidden() tells whether the widget itself was hidden. isVisible() would be of no use here,
    // because the page is never shown in this test and nothing on it is visible.
    if (property == QLatin1String("hidden")) {
        QCOMPARE(widget->isHidden(), expected.toBool());
        return;
    }
    // property() returns an invalid variant for an unknown name, so a misspelt row fails here with
    // the name instead of comparing an empty value.
    QVariant value = widget->property(property.toLatin1().constData());
    QVERIFY2(value.isValid(), qPrintable(property));
    // Brings both sides to one type. focusPolicy, for example, arrives as an enum while the table
    // holds int(Qt::ClickFocus), which is 2.
    if (value.userType() != expected.userType())
        value.convert(expected.userType());
    QCOMPARE(value, expected);
}

// Checks the ids as well as the order of the buttons, because the page's type and colour codes are
// these ids and not the positions.
void tst_CalibrationPage::buttonGroups()
{
    // Type codes as ids, added 1 to 11, then 0, then the two DC types.
    const QStringList order = {"radioBtnSixPic", "radioBtnEightPic", "radioBtn10Pic", "radioBtnLowGray",
                               "radioBtn1L",     "radioBtn2L",       "radioBtn3L",    "radioBtn4L",
                               "radioBtnCH",     "radioBtnCHZIP",    "radioBtnALL",   "radioBtn4P",
                               "radioBtnDC_Lum", "radioBtnDC_Chroma"};
    // Runs parallel to the names above. Position and id part ways from the start: radioBtnSixPic
    // is at index 0 with id 1, and radioBtn4P at index 11 with id 0, while radioBtnDC_Lum has 12
    // for both.
    const QList<int> ids = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 0, 12, 13};
    QButtonGroup *types = m_page->m_correctTypeGroup;
    QVERIFY(types->exclusive());
    QCOMPARE(types->buttons().size(), order.size());
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(types->buttons().at(i)->objectName(), order.at(i));
        QCOMPARE(types->id(types->buttons().at(i)), ids.at(i));
    }
    // Id 2 is radioBtnEightPic, the same button that builtState_data() expects to be checked.
    QCOMPARE(types->checkedId(), 2);
    QCOMPARE(child("radioBtn4P")->toolTip(), QStringLiteral("Medium gray correction"));
    QCOMPARE(child("radioBtn10Pic")->toolTip(), QStringLiteral("R64 series high-precision chromaticity correction"));
    QCOMPARE(child("radioBtnCHZIP")->toolTip(), QStringLiteral("Chromaticity compression correction"));
    QCOMPARE(child("radioBtnDC_Lum")->toolTip(), QString());

    QButtonGroup *colours = m_page->m_screenButtonGroup;
    // Looked up by id, so what is pinned is the number each colour button answers to, whatever the
    // order in which they were added.
    const std::pair<const char *, int> colourIds[] = {{"btnR", 194}, {"btnG", 193}, {"btnB", 192}, {"btnWhite", 195}};
    for (const auto &[name, id] : colourIds) {
        QCOMPARE(colours->button(id)->objectName(), QLatin1String(name));
        QVERIFY(colours->button(id)->isCheckable());
    }

    // The troubleshooting window opens calibration instructions and has no page "frame_answer_5".
    CorrectGapTroubleshootWnd *troubleshoot = m_page->m_troubleshootWnd;
    QCOMPARE(troubleshoot->type(), 1);
    QVERIFY(troubleshoot->findChild<QWidget *>(QStringLiteral("frame_answer_5"))->isHidden());
    QVERIFY(troubleshoot->findChild<QWidget *>(QStringLiteral("frame_answer_4")));

    // Its correction switch shows the state without running the switch's click.
    auto *correct = child<MCCusSwitchButton>("btnSwitchCorrect");
    // clicked() is emitted for a click but not for setChecked(). A count of 0 beside a checked
    // button therefore shows that only the displayed state was changed.
    QSignalSpy clicked(correct, &QAbstractButton::clicked);
    emit troubleshoot->sig_switchOnCorrectByDialog(true);
    QVERIFY(correct->isChecked());
    QCOMPARE(clicked.count(), 0);
}

// Checks the canvas as the page's constructor leaves it, before any module is added: colours,
// selection mode, tool tip window and the menu bar's place.
void tst_CalibrationPage::canvasSetUp()
{
    GraphicsWnd *canvas = m_page->m_graphicsWnd;
    CusGraphicsScene *scene = canvas->getGraphicsScene();
    QCOMPARE(child<QFrame>("graphicsFrame")->layout(), canvas->getStackedLayout());
    GraphicsStyleHelper *style = scene->getStyleHelper();
    QCOMPARE(style->getModuleItemColor(), QColor(QStringLiteral("#27374D")));
    QCOMPARE(style->getModuleTextColor(), QColor(QStringLiteral("#A2AEBD")));
    QCOMPARE(style->getModuleBorderColor(), QColor(QStringLiteral("#435C7E")));
    QCOMPARE(style->getBorderSize(), 6);
    QVERIFY(style->isModuleIndexVisibled());
    QCOMPARE(style->getGraphicsToolTipWnd(), m_page->m_posTipWnd);
    QCOMPARE(m_page->m_posTipWnd->parent(), m_page.get());
    QVERIFY(scene->isSingleSelectionMode());
    // Goes through every item in the scene: a plain line item is accepted only if it is the guide
    // line, so one leftover grid line fails the test.
    for (QGraphicsItem *item : scene->items())
        QVERIFY2(item->type() != QGraphicsLineItem::Type || item == scene->guideLine(), "grid lines are off");
    QCOMPARE(canvas->getGraphicsFrame()->view()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);

    GraphicsMenuBar *bar = scene->operationMenuBar();
    QVERIFY(bar);
    QVERIFY(scene->isShowMenuBar());
    auto *grid = child<QGridLayout>("gridLayout_4");
    QCOMPARE(gridCell(grid, bar), QStringLiteral("0,0"));
    // Without this alignment the bar would be laid out over the whole cell; it has to sit in the
    // top right corner.
    QCOMPARE(grid->itemAt(grid->indexOf(bar))->alignment(), Qt::AlignTop | Qt::AlignRight);
    QCOMPARE(bar->sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    // Searched from the bar, not from the page, so that only the bar's own btnAdjust and frame_2
    // can match.
    QVERIFY(bar->findChild<QWidget *>(QStringLiteral("btnAdjust"))->isHidden());
    QVERIFY(bar->findChild<QWidget *>(QStringLiteral("frame_2"))->isHidden());
}

void tst_CalibrationPage::startPosition_data()
{
    QTest::addColumn<QPoint>("start");
    QTest::newRow("one screen") << QPoint(0, 0);
    // Beyond a spin box's default maximum of 99.
    QTest::newRow("second screen to the right") << QPoint(1920, 0);
    QTest::newRow("screen left and above") << QPoint(-1280, -1024);
}

// A spin box clamps what it is given. With the default range of 0 to 99, a start of (1920, 0)
// would read back as 99 and one of -1280 as 0, so reading the same numbers back proves that the
// range was widened before the values were set.
void tst_CalibrationPage::startPosition()
{
    QFETCH(QPoint, start);
    m_page->presetStartPosition(start);
    QCOMPARE(child<QSpinBox>("spinBoxStartX")->value(), start.x());
    QCOMPARE(child<QSpinBox>("spinBoxStartY")->value(), start.y());
}

// Each row holds a settings file and the texts the two step boxes must then show. Every list ends
// with "custom", whatever the file holds.
void tst_CalibrationPage::stepItems_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("normal");
    QTest::addColumn<QStringList>("finely");
    // Fractions appear as percentages with two decimals: 0.0159 becomes 1.59% and 0.0001 becomes
    // 0.01%.
    QTest::newRow("defaults as saved")
        << QByteArray("[CorrectAdjustStep]\nNormal=\"0.01,0.0159,0.02,0.039,0.05\"\nFinely=\"0.0001,0.0002,0.0004,0.005\"\n")
        << QStringList{"1.00%", "1.59%", "2.00%", "3.90%", "5.00%", "custom"}
        << QStringList{"0.01%", "0.02%", "0.04%", "0.50%", "custom"};
    // QSettings reads a quoted value as one string but splits an unquoted one at its commas into a
    // string list. Both forms have to give the same kind of items.
    QTest::newRow("unquoted list") << QByteArray("[CorrectAdjustStep]\nNormal=0.5,0.25\nFinely=0.001\n")
                                   << QStringList{"50.00%", "25.00%", "custom"} << QStringList{"0.10%", "custom"};
    // A part that cannot be read counts as zero and keeps its place: "0.03,,abc" has three parts
    // and gives 3.00%, 0.00% and 0.00%. Dropping bad parts would shift the ones behind them, such
    // as the 0.002 in the second list.
    QTest::newRow("empty and unreadable parts")
        << QByteArray("[CorrectAdjustStep]\nNormal=\"0.03,,abc\"\nFinely=\",0.002\"\n")
        << QStringList{"3.00%", "0.00%", "0.00%", "custom"} << QStringList{"0.00%", "0.20%", "custom"};
    // A missing key acts like a list with a single empty part, so one 0.00% entry stands before
    // "custom".
    QTest::newRow("keys missing") << QByteArray("[UIParam]\nLastLanguage=en\n") << QStringList{"0.00%", "custom"}
                                  << QStringList{"0.00%", "custom"};
}

void tst_CalibrationPage::stepItems()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, normal);
    QFETCH(QStringList, finely);
    writeSettings(ini);
    // The page was built before this file was written, so the boxes must be filled anew. Comparing
    // the complete lists also catches items left over from an earlier filling.
    m_page->initAdjustStepItems();
    const auto items = [](const QComboBox *box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    };
    QCOMPARE(items(child<QComboBox>("comboBox_Normal")), normal);
    QCOMPARE(items(child<QComboBox>("comboBox_Finely")), finely);
}

// Q switches the engineering controls on and does not toggle them, so a second Q changes nothing;
// Escape switches them off. Q with Ctrl held must not count.
void tst_CalibrationPage::engineeringKeys_data()
{
    QTest::addColumn<QList<QKeySequence>>("keys");
    QTest::addColumn<bool>("engineering");
    QTest::newRow("Q") << QList<QKeySequence>{QKeySequence(Qt::Key_Q)} << true;
    QTest::newRow("Q twice") << QList<QKeySequence>{QKeySequence(Qt::Key_Q), QKeySequence(Qt::Key_Q)} << true;
    QTest::newRow("Ctrl+Q is not the key") << QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_Q)} << false;
    QTest::newRow("Escape after Q") << QList<QKeySequence>{QKeySequence(Qt::Key_Q), QKeySequence(Qt::Key_Escape)}
                                    << false;
}

// Sends the keys one by one, checks the focus after each, and then compares the button grid and
// the extra controls with the state the last key should leave.
void tst_CalibrationPage::engineeringKeys()
{
    QFETCH(QList<QKeySequence>, keys);
    QFETCH(bool, engineering);
    showPage();
    for (const QKeySequence &key : keys) {
        // Puts the focus into a number box before each key, so that finding it on the canvas
        // afterwards proves the key moved it.
        child("spinBoxStartX")->setFocus();
        const auto combination = key[0];
        // A key sequence packs the key and its modifiers into one number. The mask separates them
        // again: Ctrl+Q becomes Key_Q with the control modifier.
        QTest::keyClick(m_page.get(), Qt::Key(combination & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combination & Qt::KeyboardModifierMask));
        // Every key but the digits, Up and Down hands the focus to the canvas.
        QVERIFY(m_page->canvasView()->hasFocus());
    }

    auto *grid = child<QGridLayout>("gridLayout_6");
    const QStringList names = {"btnImport_3", "btnExport_2", "btnImport", "btnExport",
                               "btnSend",     "btnErase",    "btnReload", "btnSave"};
    // Engineering mode puts btnImport_3 and btnExport_2 into row 5 and moves the usual buttons
    // down by two rows: btnImport goes from 5,1 to 7,1 and btnErase from 7,1 to 9,1.
    const QStringList cells = engineering
        ? QStringList{"5,1", "5,3", "7,1", "7,3", "7,4", "9,1", "9,3", "9,4"}
        : QStringList{"none", "none", "5,1", "5,3", "5,4", "7,1", "7,3", "7,4"};
    for (int i = 0; i < names.size(); ++i) {
        QWidget *button = child(names.at(i).toLatin1().constData());
        QCOMPARE(gridCell(grid, button), cells.at(i));
        // A button outside the grid must be hidden as well; taking a widget out of a layout does
        // not hide it, and it would stay drawn at its old position.
        QCOMPARE(button->isHidden(), cells.at(i) == QLatin1String("none"));
    }
    QCOMPARE(child("pushButton_adjust")->isHidden(), !engineering);
    QCOMPARE(child("frame_8")->isHidden(), !engineering);
    QVERIFY(child("frame_7")->isHidden());
    QVERIFY(child("pushButton_GarySave_2")->isHidden());
    // Q and Escape switch the advanced controls; another key leaves them as they were.
    const bool switched = keys.contains(QKeySequence(Qt::Key_Q)) || keys.contains(QKeySequence(Qt::Key_Escape));
    // Three outcomes are told apart. After Ctrl+Q the page is as built, with frame_12 shown and
    // LowGrayFrame hidden; after Q both are shown; after Escape both are hidden.
    QCOMPARE(child("frame_12")->isHidden(), switched && !engineering);
    QCOMPARE(child("LowGrayFrame")->isHidden(), !switched || !engineering);
    QCOMPARE(child("pushButton_delicacy")->isHidden(), switched && !engineering);
}

// The held digit chooses the row (1 red, 2 green, 3 blue, 4 all) and the arrow the direction, Up
// for plus and Down for minus.
void tst_CalibrationPage::digitKeys_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<int>("arrow");
    QTest::addColumn<QStringList>("enabledRows");
    QTest::addColumn<QStringList>("steps");
    const QStringList all = {"frame_RR", "frame_GG", "frame_BB"};
    QTest::newRow("1 Up, red row on") << int(Qt::Key_1) << int(Qt::Key_Up) << all << QStringList{"+RR"};
    QTest::newRow("2 Down, green row on") << int(Qt::Key_2) << int(Qt::Key_Down) << all << QStringList{"-GG"};
    QTest::newRow("3 Up, blue row on") << int(Qt::Key_3) << int(Qt::Key_Up) << all << QStringList{"+BB"};
    QTest::newRow("1 Up, red row off") << int(Qt::Key_1) << int(Qt::Key_Up) << QStringList{"frame_GG", "frame_BB"}
                                       << QStringList{};
    // Digit 4 looks at the three rows together: a single enabled row is enough for all three steps
    // to run, in the order red, green, blue, even for the disabled ones.
    QTest::newRow("4 Up, one row on") << int(Qt::Key_4) << int(Qt::Key_Up) << QStringList{"frame_GG"}
                                      << QStringList{"+RR", "+GG", "+BB"};
    QTest::newRow("4 Down, no row on") << int(Qt::Key_4) << int(Qt::Key_Down) << QStringList{} << QStringList{};
    // The digit 0 here means that no digit key is pressed at all; an arrow alone must not step
    // anything.
    QTest::newRow("Up without a digit") << 0 << int(Qt::Key_Up) << all << QStringList{};
}

// Holds a digit down, presses an arrow, and reads from the probe which step slots ran.
void tst_CalibrationPage::digitKeys()
{
    QFETCH(int, digit);
    QFETCH(int, arrow);
    QFETCH(QStringList, enabledRows);
    QFETCH(QStringList, steps);
    // Removes the page from init() before the probe is constructed; reset(probe) alone would leave
    // both pages alive for a moment.
    m_page.reset();
    // The unique pointer owns the probe but is typed to the base class, so this raw pointer is
    // kept for reading the recorded steps.
    auto *probe = new StepProbe;
    m_page.reset(probe);
    showPage();
    for (const char *row : {"frame_RR", "frame_GG", "frame_BB"})
        child(row)->setEnabled(enabledRows.contains(QLatin1String(row)));
    if (digit != 0) {
        // Pressed without a release, which is how a held key looks to the page. The page itself
        // takes the focus, so the arrow that follows does not land in a number box and change its
        // value.
        QTest::keyPress(m_page.get(), Qt::Key(digit));
        QVERIFY(m_page->hasFocus());
    }
    QTest::keyPress(m_page.get(), Qt::Key(arrow));
    QCOMPARE(probe->steps, steps);
}

// Says where the focus is when the digit key comes up and whether the digit stays armed. The start
// position and board size boxes keep it armed; the page, another window and spinBox_Port do not.
void tst_CalibrationPage::digitReleaseGuard_data()
{
    QTest::addColumn<QString>("focused");  // "-": another window takes the keyboard before the release
    QTest::addColumn<bool>("armedAfter");
    QTest::newRow("page") << "" << false;
    QTest::newRow("another window") << "-" << false;
    QTest::newRow("start x") << "spinBoxStartX" << true;
    QTest::newRow("start y") << "spinBoxStartY" << true;
    QTest::newRow("board width") << "spinBox_Width" << true;
    QTest::newRow("board height") << "spinBox_Height" << true;
    QTest::newRow("another box") << "spinBox_Port" << false;
}

// Arms digit 2, moves the focus as the row says, releases the key, and then presses Up to see
// whether the page still steps.
void tst_CalibrationPage::digitReleaseGuard()
{
    QFETCH(QString, focused);
    QFETCH(bool, armedAfter);
    m_page.reset();
    auto *probe = new StepProbe;
    m_page.reset(probe);
    showPage();
    // frame_7 starts hidden, and a box inside a hidden frame cannot take the focus.
    child("frame_7")->show();
    QTest::keyPress(m_page.get(), Qt::Key_2);
    QVERIFY(m_page->m_digitKeyArmed);
    if (focused == QLatin1String("-")) {
        // The release goes to the other window: back on the page, an arrow alone steps nothing.
        QEvent deactivate(QEvent::WindowDeactivate);
        // The event is sent by hand, so no second window is needed and the page has handled it by
        // the time the next line runs. No key release follows, just as when another window
        // receives it.
        QApplication::sendEvent(m_page->window(), &deactivate);
        QVERIFY(!m_page->m_digitKeyArmed);
        QTest::keyPress(m_page.get(), Qt::Key_Up);
        QCOMPARE(probe->steps, QStringList{});
        return;
    }
    if (!focused.isEmpty()) {
        QWidget *box = m_page->findChild<QWidget *>(focused);
        QVERIFY(box);
        box->setFocus();
        QVERIFY(box->hasFocus());
    }
    // Sent to the page itself although the box has the focus, so the page's own release handling
    // is what is tested.
    QTest::keyRelease(m_page.get(), Qt::Key_2);
    QCOMPARE(m_page->m_digitKeyArmed, armedAfter);
    // Disarming hands the focus to the canvas. When a guarded box keeps the digit armed it must
    // keep the focus too, or typing into it would be cut off.
    if (!armedAfter)
        QVERIFY(m_page->canvasView()->hasFocus());
    else
        QVERIFY(m_page->findChild<QWidget *>(focused)->hasFocus());
    // Stepping keeps working while a guarded box is being typed into.
    QTest::keyPress(m_page.get(), Qt::Key_Up);
    // Digit 2 with Up gives "+GG" as long as it is armed, and nothing once the release has
    // disarmed it.
    QCOMPARE(probe->steps, armedAfter ? QStringList{"+GG"} : QStringList{});
}

void tst_CalibrationPage::advancedControls_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<QStringList>("cells");
    // btnSwitchCorrect, pushButton_ByPass, pushButton_Gray, pushButton_delicacy, pushButton_isLinked,
    // btnScreenPrint, btnSwitchMark
    QTest::newRow("advanced") << true << QStringList{"0,0", "0,1", "1,0", "1,1", "2,0", "none", "none"};
    // The plain layout drops pushButton_delicacy and pushButton_isLinked, while the other three
    // keep their cells. The last two buttons belong to the grid in neither state.
    QTest::newRow("plain") << false << QStringList{"0,0", "0,1", "1,0", "none", "none", "none", "none"};
}

// Checks each button's grid cell and hidden flag together, then the frames that simply follow the
// switch.
void tst_CalibrationPage::advancedControls()
{
    QFETCH(bool, show);
    QFETCH(QStringList, cells);
    // From the other state, so that every widget has to change.
    m_page->setAdvancedControlsVisible(!show);
    m_page->setAdvancedControlsVisible(show);
    auto *grid = child<QGridLayout>("gridLayout_11");
    const QStringList names = {"btnSwitchCorrect", "pushButton_ByPass",   "pushButton_Gray", "pushButton_delicacy",
                               "pushButton_isLinked", "btnScreenPrint", "btnSwitchMark"};
    for (int i = 0; i < names.size(); ++i) {
        QWidget *button = child(names.at(i).toLatin1().constData());
        QCOMPARE(gridCell(grid, button), cells.at(i));
        QCOMPARE(button->isHidden(), cells.at(i) == QLatin1String("none"));
    }
    for (const char *name : {"checkBox", "frame_12", "frame_17", "frame_20", "LowGrayFrame"})
        QCOMPARE(child(name)->isHidden(), !show);
}

// Either kind of pending work is enough to hold the card.
void tst_CalibrationPage::blockDisConnect_data()
{
    QTest::addColumn<bool>("notSolidified");
    QTest::addColumn<bool>("batchUnsaved");
    QTest::addColumn<bool>("blocked");
    QTest::newRow("nothing pending") << false << false << false;
    QTest::newRow("sent, not cured") << true << false << true;
    QTest::newRow("batch not saved") << false << true << true;
    QTest::newRow("both") << true << true << true;
}

// Asks the same question twice: first directly through the page's link, then through a real
// disconnect request, which has to follow the page's answer.
void tst_CalibrationPage::blockDisConnect()
{
    QFETCH(bool, notSolidified);
    QFETCH(bool, batchUnsaved);
    QFETCH(bool, blocked);
    // A new page must not block. This also shows that cleanup() removed the marks of the previous
    // row from the shared document.
    QVERIFY(!m_page->blockDisConnectItem());
    m_page->document()->markUncured(notSolidified, notSolidified ? CardMark::NoKind : CardMark::AllKinds);
    m_page->document()->markBatchesUnsaved(batchUnsaved);
    // The call goes by name, and the expected value is wrapped in an optional so that no answer at
    // all is not taken for the answer "false".
    QCOMPARE(PageLinks::ask<bool>(m_page.get(), "blockDisConnectItem"), std::optional<bool>(blocked));
    // The sender-card manager asks the page before it lets the card go.
    const DAPI::EResult result = DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1));
    QCOMPARE(result, blocked ? DAPI::ER_Blocked : DAPI::ER_Success);
    // The card is really gone in this case. The wall is connected only once for the run, so it is
    // connected again for the tests that follow.
    if (!blocked)
        QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
}

// The card's state and the switch shown before always differ, so each row proves something: a
// successful read must change the switch, and a failed one must leave it as it was.
void tst_CalibrationPage::entryReadsCorrectionSwitch_data()
{
    QTest::addColumn<bool>("cardSwitch");
    QTest::addColumn<bool>("shownBefore");
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("shownAfter");
    QTest::newRow("on") << true << false << false << true;
    QTest::newRow("off") << false << true << false << false;
    QTest::newRow("read fails, on kept") << false << true << true << true;
    QTest::newRow("read fails, off kept") << true << false << true << false;
}

// Entering the page takes the switch state from the card without counting as a click by the user.
void tst_CalibrationPage::entryReadsCorrectionSwitch()
{
    QFETCH(bool, cardSwitch);
    QFETCH(bool, shownBefore);
    QFETCH(bool, readFails);
    QFETCH(bool, shownAfter);
    QCOMPARE(DAPI::WriteSCCorrectionSwitch(cardSwitch ? 1 : 0, true, 2000), DAPI::ER_Success);
    auto *correct = child<MCCusSwitchButton>("btnSwitchCorrect");
    correct->setChecked(shownBefore);
    // Armed after the write and directly before the entry, so the failing read is the one made by
    // enterPage().
    if (readFails)
        SimWall::instance().faults().failNext(SimOp::ReadSCCorrectionSwitch);
    // Created after the switch was set up, so only what the entry causes is counted.
    QSignalSpy clicked(correct, &QAbstractButton::clicked);
    QVERIFY(PageLinks::call(m_page.get(), "enterPage"));
    QCOMPARE(correct->isChecked(), shownAfter);
    QCOMPARE(clicked.count(), 0);
}

void tst_CalibrationPage::entryOpensInstructionsOnce()
{
    // Takes back what init() set, since this test is about the first entry of a run.
    m_page->m_instructionsShown = false;
    // The gap page had the shared board-size widget last.
    QWidget elsewhere;
    auto *elsewhereLayout = new QHBoxLayout(&elsewhere);
    // Gives the shared widget to another parent, as a page visited earlier would. enterPage() must
    // fetch it back before this function ends, because a parent widget deletes its children when
    // it is destroyed.
    elsewhereLayout->addWidget(ResetPCBDlg::instance());
    // Both are switched on beforehand, so that finding them off after the entry shows that the
    // entry reset them.
    child<QCheckBox>("checkBox")->setChecked(true);
    child<MCCusSwitchButton>("btnScreenPrint")->setChecked(true);

    ShownMessages shown;
    m_page->enterPage();
    // Exactly one window may appear, the progress message, and the loop below makes sure that it
    // does not stay open once the entry is done.
    QCOMPARE(shown.texts, QStringList{QStringLiteral("Executing...")});
    for (const ProgressMessageWnd *window : m_page->findChildren<ProgressMessageWnd *>())
        QVERIFY(!window->isVisible());
    QCOMPARE(ResetPCBDlg::instance()->parentWidget(), child("frame_resetPCBDlg"));
    QVERIFY(m_page->m_pageActive);
    QVERIFY(m_page->m_resetPromptArmed);
    QVERIFY(!child<QCheckBox>("checkBox")->isChecked());
    QVERIFY(!child<MCCusSwitchButton>("btnScreenPrint")->isChecked());
    QVERIFY(child("frame_screen_setting")->isHidden());
    QVERIFY(child("label_screen")->isHidden());

    QList<OperatingInstructionsDlg *> dialogs = m_page->findChildren<OperatingInstructionsDlg *>();
    QCOMPARE(dialogs.size(), 1);
    QCOMPARE(dialogs.first()->mode(), 1);
    QVERIFY(dialogs.first()->isVisible());
    // Not modal, so that the page can be worked with while the instructions are open.
    QVERIFY(!dialogs.first()->isModal());
    QVERIFY(dialogs.first()->testAttribute(Qt::WA_DeleteOnClose));

    // Never again in this run, also after the first one was closed.
    m_page->enterPage();
    // Compares pointers: the dialog that is already open must be the same one, with no second
    // beside it.
    QCOMPARE(m_page->findChildren<OperatingInstructionsDlg *>(), dialogs);
    // They speak of this page: leaving it closes them.
    QCOMPARE(m_page->leavePage(), 1);
    // With WA_DeleteOnClose a closed dialog is deleted later, from the event loop. The check
    // therefore has to retry while events are processed.
    QTRY_VERIFY(m_page->findChildren<OperatingInstructionsDlg *>().isEmpty());
    m_page->enterPage();
    QVERIFY(m_page->findChildren<OperatingInstructionsDlg *>().isEmpty());
}

// The waiting geometry decides over the canvas and the uncured mark together: a reset clears both,
// and otherwise both stay.
void tst_CalibrationPage::entryCanvas_data()
{
    QTest::addColumn<bool>("geometryPending");
    QTest::addColumn<int>("cellsAfter");
    QTest::addColumn<bool>("notSolidifiedAfter");
    QTest::newRow("geometry waiting: canvas reset") << true << 0 << false;
    QTest::newRow("nothing waiting: canvas kept") << false << 6 << true;
}

void tst_CalibrationPage::entryCanvas()
{
    QFETCH(bool, geometryPending);
    QFETCH(int, cellsAfter);
    QFETCH(bool, notSolidifiedAfter);
    CusGraphicsScene *scene = m_page->m_graphicsWnd->getGraphicsScene();
    // Two rows of three modules, each 64 by 32, give the six cells that the second row of the
    // table expects to find again.
    scene->directionalAddModules(2, 3, 64, 32);
    QCOMPARE(scene->moduleItems().size(), 6);
    m_page->m_geometryPending = geometryPending;
    // The card's document holds no wiring (documents outlive a test's page).
    m_page->document()->setWiring(nullptr);
    m_page->document()->markUncured(true, CardMark::NoKind);
    m_page->enterPage();
    QCOMPARE(scene->moduleItems().size(), cellsAfter);
    QCOMPARE(m_page->document()->holdsUncured(), notSolidifiedAfter);
    // The flag is used up by the entry, so a later entry does not reset the canvas again.
    QVERIFY(!m_page->m_geometryPending);
}

// Geometry handed over while the page is not entered has to show up in its size members and in the
// test pattern's rectangle after the entry.
void tst_CalibrationPage::entryTakesConnectionGeometry()
{
    VDLConnection connection;
    connection.setRow(2);
    connection.setCol(3);
    connection.setModuleWidth(128);
    connection.setModuleHeight(64);
    // Given by the connection page while the card in use is the one the page then shows.
    m_page->slot_graphicsSceneModulesChanged(&connection);
    child<QSpinBox>("spinBoxStartX")->setValue(1920);
    child<QSpinBox>("spinBoxStartY")->setValue(10);
    m_page->enterPage();
    QCOMPARE(m_page->m_rows, 2);
    QCOMPARE(m_page->m_cols, 3);
    QCOMPARE(m_page->m_moduleWidth, 128);
    QCOMPARE(m_page->m_moduleHeight, 64);
    // The position comes from the two start boxes and the size from the wiring: 3 columns of 128
    // make 384 wide, and 2 rows of 64 make 128 high.
    QCOMPARE(m_page->m_screenPrintDlg->GetScreenType()->rect, QRectF(1920, 10, 384, 128));
    // The document lives on after this test while the connection is a local variable, so the
    // wiring is taken out before it goes.
    m_page->document()->setWiring(nullptr);
}

// Covers what the instructions dialog can ask of the page: setting the two switches, and going to
// the connection page.
void tst_CalibrationPage::instructionsRequests()
{
    m_page->m_instructionsShown = false;
    m_page->enterPage();
    OperatingInstructionsDlg *dialog = m_page->findChild<OperatingInstructionsDlg *>();
    QVERIFY(dialog);
    auto *correct = child<MCCusSwitchButton>("btnSwitchCorrect");
    auto *bypass = child<MCCusSwitchButton>("pushButton_ByPass");
    // Both switches start from off, before the spies exist, so the setup is not counted as part of
    // the requests.
    correct->setChecked(false);
    bypass->setChecked(false);
    QSignalSpy correctClicked(correct, &QAbstractButton::clicked);
    QSignalSpy bypassClicked(bypass, &QAbstractButton::clicked);
    emit dialog->sig_switchOnCorrectByDialog(true);
    emit dialog->sig_switchOnByPassByDialog(true);
    QVERIFY(correct->isChecked());
    QVERIFY(bypass->isChecked());
    emit dialog->sig_switchOnByPassByDialog(false);
    QVERIFY(!bypass->isChecked());
    // A sum of 0 means that neither switch ran its click, although both changed their state.
    QCOMPARE(correctClicked.count() + bypassClicked.count(), 0);

    // Asked for the connection page, the page asks what the troubleshooting window's request asks:
    // staying keeps it active with its data still to cure, and the main window is not asked to
    // switch; leaving lets it go, and then it is.
    const QString notCured = QStringLiteral("Correct data is not solidified, are you sure you want to leave?");
    m_page->document()->markUncured(true, CardMark::NoKind);
    QSignalSpy request(m_page.get(), &MCCorrect_new::sig_questSwitchConnectionPage);
    {
        // In this window toolBtnClose means staying and btnCancel means leaving. The block ends
        // the first answerer before the second is made, so that no two of them can reach for the
        // same window.
        MessageAnswer stay(QStringLiteral("toolBtnClose"));
        emit dialog->sig_questSwitchConnectionPage();
        QCOMPARE(stay.questions, QStringList{notCured});
    }
    QVERIFY(m_page->m_pageActive);
    // Staying keeps the uncured mark too, so the card still may not be disconnected.
    QVERIFY(m_page->blockDisConnectItem());
    QCOMPARE(request.count(), 0);
    {
        MessageAnswer leave(QStringLiteral("btnCancel"));
        emit dialog->sig_questSwitchConnectionPage();
        QCOMPARE(leave.questions, QStringList{notCured});
    }
    QVERIFY(!m_page->m_pageActive);
    // One signal in total: it comes from the second request, as the count was still 0 after the
    // first.
    QCOMPARE(request.count(), 1);
}

// The first three columns set up the page, the next two say which button is pressed and which
// question is expected, and the last two give the outcome. Rows with no answer expect no question
// at all.
void tst_CalibrationPage::troubleshootingRequest_data()
{
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("notSolidified");
    QTest::addColumn<bool>("batchUnsaved");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QString>("question");
    QTest::addColumn<bool>("released");
    QTest::addColumn<bool>("cured");
    const QString notCured = QStringLiteral("Correct data is not solidified, are you sure you want to leave?");
    const QString notSaved = QStringLiteral("The adjustment parameters for multiple batches of light panels have not "
                                            "been saved yet. Please save before leaving.");
    // An inactive page asks nothing and passes the request on, but its marks stay because it was
    // not released.
    QTest::newRow("inactive page") << false << true << false << "" << "" << false << false;
    QTest::newRow("nothing pending") << true << false << false << "" << "" << true << false;
    QTest::newRow("not cured, leave") << true << true << false << "btnCancel" << notCured << true << false;
    QTest::newRow("not cured, stay") << true << true << false << "toolBtnClose" << notCured << false << false;
    // "Solidify" cures the cards, then lets the page go.
    QTest::newRow("not cured, solidify") << true << true << false << "btnOK" << notCured << true << true;
    QTest::newRow("batch not saved, leave") << true << false << true << "btnCancel" << notSaved << true << false;
    QTest::newRow("batch not saved, stay") << true << false << true << "toolBtnClose" << notSaved << false << false;
}

// Sends the troubleshooting window's request and checks the question, the signal to the main
// window, the saves on the wall and the state of the page.
void tst_CalibrationPage::troubleshootingRequest()
{
    QFETCH(bool, active);
    QFETCH(bool, notSolidified);
    QFETCH(bool, batchUnsaved);
    QFETCH(QString, answer);
    QFETCH(QString, question);
    QFETCH(bool, released);
    QFETCH(bool, cured);
    // Set directly instead of entering the page, so that none of the entry's own effects mix with
    // what is checked here.
    m_page->m_pageActive = active;
    m_page->document()->markUncured(notSolidified, notSolidified ? CardMark::NoKind : CardMark::AllKinds);
    m_page->document()->markBatchesUnsaved(batchUnsaved);
    // Brings the page into a state that a release has to change: the pattern switch on, and two
    // widgets shown that start hidden.
    child<MCCusSwitchButton>("btnScreenPrint")->setChecked(true);
    child("label_tipicon")->show();
    child("frame_param")->show();

    std::unique_ptr<MessageAnswer> answerer;
    // Made only where a question is due. It must exist before the signal is emitted, because the
    // emit does not return while the window is open.
    if (!answer.isEmpty())
        answerer = std::make_unique<MessageAnswer>(answer);
    QSignalSpy request(m_page.get(), &MCCorrect_new::sig_questSwitchConnectionPage);
    // Empties the log, so that only calls caused by the request are counted below.
    SimWall::instance().callLog().clear();
    emit m_page->m_troubleshootWnd->sig_questSwitchConnectionPage();
    // Staying keeps the page: the main window is not asked to switch.
    QCOMPARE(request.count(), active && !released ? 0 : 1);
    QCOMPARE(answerer ? answerer->questions : QStringList(), question.isEmpty() ? QStringList() : QStringList{question});
    // Only the row that presses btnOK saves, and exactly once; leaving without curing must not
    // write to the cards.
    int saves = 0;
    for (const SimCall &call : SimWall::instance().callLog().entries())
        saves += call.op == SimOp::WriteCalibrationDataSave ? 1 : 0;
    QCOMPARE(saves, cured ? 1 : 0);

    if (released) {
        QVERIFY(!m_page->m_pageActive);
        // The marks are gone after every release, also when the user left without curing or
        // saving; otherwise the page would go on blocking the disconnect.
        QVERIFY(!m_page->document()->holdsUncured());
        QVERIFY(!m_page->document()->holdsUnsavedBatches());
        QVERIFY(child("label_tipicon")->isHidden());
        QVERIFY(child("frame_param")->isHidden());
        // The colour buttons follow the pattern switch.
        QVERIFY(!child("label_screen")->isHidden());
        QVERIFY(!child("frame_screen_setting")->isHidden());
    } else {
        // Reached both by staying and by the inactive page. Nothing may have changed in either
        // case, neither the marks nor the widgets shown above.
        QCOMPARE(m_page->m_pageActive, active);
        QCOMPARE(m_page->document()->holdsUncured(), notSolidified);
        QCOMPARE(m_page->document()->holdsUnsavedBatches(), batchUnsaved);
        QVERIFY(!child("label_tipicon")->isHidden());
    }
}

void tst_CalibrationPage::instructionsFillConnection()
{
    // Any instructions dialog opened once a page exists judges the wiring from the diagram, and
    // leaves the library's wiring alone.
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    ConnectionTest::Wall wall;
    // Two chains of two cabinets; the second starts at 64, one cabinet height below the first,
    // which fills the two rows and two columns.
    wall.chains = {{0, ConnectionTest::row(0, 0, 2)}, {1, ConnectionTest::row(0, 64, 2)}};
    wall.rows = 2;
    wall.cols = 2;
    wall.cabinetWidth = 128;
    wall.cabinetHeight = 64;
    ConnectionTest::draw(*scene, wall);
    // Read first, so that the library holds a connection object; it is then emptied, leaving the
    // diagram as the only source of wiring.
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    VDLConnection *held = DAPI::GetConnection();
    QVERIFY(held);
    *held = VDLConnection();
    {
        // The check has already run when the constructor returns. A ticked box with the library's
        // wiring empty shows that the diagram was used.
        OperatingInstructionsDlg dialog(nullptr, 1, 0);
        QVERIFY(dialog.findChild<QCheckBox *>(QStringLiteral("cbConnection"))->isChecked());
    }
    // The check fills a copy: the card's wiring as read is not the diagram's.
    QVERIFY(DAPI::GetConnection()->portList().isEmpty());
    // The scene is a single shared instance, so the drawing would otherwise still be there for
    // later tests.
    scene->clearModuleItem();
}

// Checks that refreshModuleInfo() hands the test pattern the modules, their boards and the backup
// ports, and that it also clears them again.
void tst_CalibrationPage::moduleList()
{
    // Two ports of two 64 x 32 cabinets with 32 x 16 boards; port 3 backs up port 0.
    VDLConnection *connection = managerkit::loadWall(managerkit::gridConnection(2, 2, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    CorrectDataHelperManger *manager = m_page->document();
    QVERIFY(manager->initFromConnection(connection));
    ConnectionDiagramScene::instance()->setBackupInfoList({{3, 0}});
    m_page->refreshModuleInfo();
    const tagScreenType *request = m_page->m_screenPrintDlg->GetScreenType();
    QCOMPARE(request->backupMap, (QMap<int, int>{{3, 0}}));
    // The grid of 2 by 2 cabinets gives 4 modules. A 64 x 32 cabinet holds two 32 x 16 boards
    // across and two down, so each module has 4.
    QCOMPARE(request->modules.size(), 4);
    QCOMPARE(request->modules.first().pcbs.size(), 4);

    // A manager without blocks gives an empty list.
    manager->clearHelpers();
    ConnectionDiagramScene::instance()->setBackupInfoList({});
    m_page->refreshModuleInfo();
    QVERIFY(m_page->m_screenPrintDlg->GetScreenType()->modules.isEmpty());
    // This test loaded a wall of its own; the usual one is loaded and connected again for whatever
    // runs next.
    QVERIFY(TestWall::loadAndConnect());
}

// Extracts the page's texts from the sources, looks each one up in the three shipped catalogues,
// and then compiles each catalogue and builds a page with it.
void tst_CalibrationPage::catalogue()
{
    REQUIRE_LINGUIST_TOOL("lupdate");
    REQUIRE_LINGUIST_TOOL("lconvert");
    REQUIRE_LINGUIST_TOOL("lrelease");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The extraction goes into a fresh file in the temporary folder, so the shipped catalogues are
    // only read.
    const QString extracted = dir.filePath(QStringLiteral("page.ts"));
    QString error;
    QVERIFY2(LinguistTools::run(QStringLiteral("lupdate"),
                                {QStringLiteral("-silent"), QStringLiteral("-locations"), QStringLiteral("none"),
                                 QStringLiteral(APP_SOURCE_DIR "/calibration/page"), QStringLiteral("-ts"), extracted},
                                nullptr, &error),
             qPrintable(error));
    LinguistTools::Catalogue used;
    QVERIFY2(LinguistTools::readCatalogue(extracted, &used, &error), qPrintable(error));
    QStringList sources;
    // A key is a pair of context and text. The folder holds other classes too, so only the texts
    // of this page's context are kept.
    for (auto it = used.cbegin(); it != used.cend(); ++it) {
        if (it.key().first == QLatin1String("MCCorrect_new"))
            sources.append(it.key().second);
    }
    // Guards the loops below: with an empty extraction they would have nothing to check and the
    // test would pass.
    QVERIFY(sources.size() > 100);
    // Covers the block of CJK unified ideographs, enough to tell the Chinese source texts from the
    // English ones.
    const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fff}]"));
    for (const QString &language : {QStringLiteral("en"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")}) {
        const QString source = QStringLiteral(CATALOGUE_SOURCE_DIR "/VeltraQorin V2_%1.ts").arg(language);
        LinguistTools::Catalogue shipped;
        QSet<LinguistTools::MessageKey> unfinished;
        QVERIFY2(LinguistTools::readCatalogue(source, &shipped, &error, &unfinished), qPrintable(error));
        for (const QString &text : qAsConst(sources)) {
            const LinguistTools::MessageKey key{QStringLiteral("MCCorrect_new"), text};
            QVERIFY2(shipped.contains(key), qPrintable(language + QLatin1String(": ") + text));
            // English keeps the English texts as they are and translates the Chinese ones.
            if (language != QLatin1String("en") || text.contains(chinese))
                QVERIFY2(!unfinished.contains(key) && !shipped.value(key).isEmpty(),
                         qPrintable(language + QLatin1String(": ") + text));
        }

        // Compiled, the catalogue translates the page as it is built.
        const QString compiled = dir.filePath(language + QStringLiteral(".qm"));
        QVERIFY2(LinguistTools::run(QStringLiteral("lrelease"), {QStringLiteral("-silent"), source, QStringLiteral("-qm"), compiled},
                                    nullptr, &error),
                 qPrintable(error));
        QTranslator translator;
        QVERIFY(translator.load(compiled));
        // The page takes its texts while it is built, so the translator must be installed before
        // the constructor runs. It is removed right after, so it cannot affect the next language.
        QCoreApplication::installTranslator(&translator);
        MCCorrect_new page;
        QCoreApplication::removeTranslator(&translator);
        const LinguistTools::MessageKey typeKey{QStringLiteral("MCCorrect_new"), QStringLiteral("类型")};
        const LinguistTools::MessageKey switchKey{QStringLiteral("MCCorrect_new"), QStringLiteral("Switch")};
        // This source text is Chinese, so each of the three languages, English included, must have
        // a translation for it.
        QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_14"))->text(), shipped.value(typeKey));
        // English may leave "Switch" unfinished with an empty entry, as it keeps English texts as
        // they are; comparing the label with that entry would then fail.
        if (language != QLatin1String("en"))
            QCOMPARE(page.findChild<QLabel *>(QStringLiteral("label_Switch"))->text(), shipped.value(switchKey));
    }
}

// Creates the application object and runs the tests. The moc output is included below because
// classes with Q_OBJECT are defined in this source file and not in a header.
QTEST_MAIN(tst_CalibrationPage)
#include "tst_calibrationpage.moc"

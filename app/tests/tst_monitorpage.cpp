// The monitoring page: the monitor view's tables in its layout, the view chosen for the connected
// card, the alarm settings copied into the view, the third-generation detail tables and the command
// that clears the bit-error statistics, on the simulated wall.
#include "CatalogueKit.h"
#include "MonitorTestKit.h"

#include "monitor/monitoring/MCMonitorInfoListItemWidget.h"
#include "monitor/monitoring/MCMonitorPage.h"

#include "ProjectClient/EventDriver.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "DAPI.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

using namespace MonitorKit;

// Drives a real MCMonitorPage against the simulated wall and checks what its widgets, its alarm
// limits and the logged card calls show afterwards. QtTest runs init() and cleanup() around each
// test, so each starts from a freshly loaded wall, a host page whose view supplies the tables, and
// a page that takes those tables over. The tests then either send the page through its slots and
// buttons or hand hand-made port lists straight to refreshDetailInfo3rd(). The wall, the client
// and the navigator are shared by the whole run, so a test sets the card, category and faults it
// relies on.
class tst_MonitorPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutReceivingCardPage();
    void init();
    void cleanup();
    void adoptsTheViewsTables();
    void entryChoosesTheView_data();
    void entryChoosesTheView();
    void alarmEdits_data();
    void alarmEdits();
    void alarmSwitches();
    void detailTablesFromRefresh();
    void moduleInfoLayout();
    void linkCells_data();
    void linkCells();
    void portInfoCapsLinks();
    void onlyAlarmDataHidesRows();
    void disconnection_data();
    void disconnection();
    void viewMoreAndReturn();
    void clearStatistics_data();
    void clearStatistics();
    void catalogueWords();

private:
    // Finds a widget by object name anywhere below the page, and gives null if there is none.
    // Tables taken over from the view are found here because they have become descendants of the
    // page.
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    QString currentStackPage() const { return child<QStackedWidget>("stackedWidget")->currentWidget()->objectName(); }
    void enterWithBusCard();

    // Holds the settings file for the whole run and removes it with the test object.
    QTemporaryDir m_dir;
    // Declared before m_page so that, even without cleanup(), the page is destroyed before the
    // host it works with.
    std::unique_ptr<MonitorHostPage> m_host;
    std::unique_ptr<MCMonitorPage> m_page;
    // Not owned: it comes from m_host and has to be fetched again whenever the host is rebuilt.
    MCMonitor *m_view = nullptr;
};

void tst_MonitorPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The path is set before the client starts, so that the client's start already works with the
    // temporary settings file.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
}

// QtTest calls init() before this test too, so the fixture's page has already taken the view's
// tables. The second page built here finds neither table nor refresh button and must still work
// without them.
void tst_MonitorPage::withoutReceivingCardPage()
{
    QVERIFY(TestWall::loadAndConnect());
    ProjectClient::instance()->eventDriver()->setPCBCategory(QStringLiteral("T58DualRec"));
    MCMonitorPage page;
    QVERIFY(!page.findChild<QTableWidget *>(QStringLiteral("tableWidget")));
    QVERIFY(!page.findChild<QPushButton *>(QStringLiteral("pushButton")));
    // The stack page follows the category even though no table was moved into it.
    page.slot_EnterNavigatPage();
    QCOMPARE(page.findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentWidget()->objectName(),
             QStringLiteral("page_common_T58DualRec"));
    page.findChild<QLineEdit *>(QStringLiteral("lineEdit_moreVoltage"))->setText(QStringLiteral("12"));
    // The edit still writes the page's own limit, with no table present to colour.
    QCOMPARE(page.m_MoreVoltage, 12.0f);
    // The detail tables are set up only with the view's third-generation table.
    QCOMPARE(page.findChild<QTableWidget *>(QStringLiteral("tableWidget_moduleinfo"))->columnCount(), 0);
}

// The order matters: the host page must be registered before MCMonitorPage is built, because the
// tables change hands during that construction and not at a later slot call.
void tst_MonitorPage::init()
{
    QVERIFY(TestWall::loadAndConnect());
    // Clears the category that an earlier test may have left in the shared event driver.
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
    m_host = std::make_unique<MonitorHostPage>();
    QVERIFY(PageNavigator::instance()->addPage("PageMCReceiveCard", m_host.get(), false));
    m_view = m_host->view();
    m_page = std::make_unique<MCMonitorPage>();
}

// The page goes first, since it copies its settings into the view that came from the host.
void tst_MonitorPage::cleanup()
{
    m_page.reset();
    m_host.reset();
}

// Puts the page on card 2, the bus card that gets the third-generation view. A failed QVERIFY in
// here returns only from this helper, so the calling test runs on.
void tst_MonitorPage::enterWithBusCard()
{
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    // End points of type 0 are listed in the module table and those of type 1 in the port table,
    // so this sends the whole card to the module table until a test changes a card.
    changeAllCards(2, [](SimReceivingCard &card) { card.endPointType = 0; });
    m_page->slot_EnterNavigatPage();
}

// Checks the state right after construction, before any slot has chosen a view.
void tst_MonitorPage::adoptsTheViewsTables()
{
    const struct
    {
        const char *table;
        const char *page;
    } homes[] = {{"tableWidget", "page_common"},
                 {"tableWidget_T58DualRec", "page_common_T58DualRec"},
                 {"tableWidget_3rd", "page_common_3rd"}};
    for (const auto &home : homes) {
        auto *table = child<QTableWidget>(home.table);
        QVERIFY2(table, home.table);
        QCOMPARE(table->parentWidget()->objectName(), QLatin1String(home.page));
        // The table must be gone from the view, which shows that it was moved and not copied.
        QVERIFY(!m_view->findChild<QTableWidget *>(QLatin1String(home.table)));
    }
    // Refresh stands between the statistics button and the closing spacer.
    auto *refresh = child<QPushButton>("pushButton");
    QVERIFY(refresh);
    QVERIFY(!m_view->findChild<QPushButton *>(QStringLiteral("pushButton")));
    auto *column = child<QFrame>("frame_right")->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_8"));
    QCOMPARE(column->indexOf(refresh), column->indexOf(child<QPushButton>("btnErrorBitRateClean")) + 1);
    QVERIFY(column->itemAt(column->indexOf(refresh) + 1)->spacerItem());

    const QTableWidget *modules = child<QTableWidget>("tableWidget_moduleinfo");
    // Four text columns (0 to 3) come before the four links, so LVDS4 is column 7.
    QCOMPARE(modules->columnCount(), 8);
    QCOMPARE(modules->horizontalHeaderItem(7)->text(), QStringLiteral("LVDS4"));
    const QTableWidget *ports = child<QTableWidget>("tableWidget_portinfo");
    // One text column comes before twelve links, so LVDS12 is column 12.
    QCOMPARE(ports->columnCount(), 13);
    QCOMPARE(ports->horizontalHeaderItem(12)->text(), QStringLiteral("LVDS12"));
    QCOMPARE(ports->columnWidth(0), 80);
    QVERIFY(child<QCheckBox>("checkBox_powerStatus")->isChecked());
    // Until a card is entered or connected, the stack stands on the detail page.
    QCOMPARE(currentStackPage(), QStringLiteral("page_more"));
    // The legend and the return button find their pictures.
    for (const char *picture : {":/Resources/Normal/icon/PackageLoseRate.svg", ":/Resources/Normal/icon/BitErrorRate.svg",
                                ":/Resources/Default/Button/return/return.svg"})
        QVERIFY2(QFile::exists(QLatin1String(picture)), picture);
}

// The category decides only for the classic card. It must match exactly, so "T58DualReC" with its
// capital C falls back to the common table, while the bus card gets mode 3 even with the
// dual-receiver category.
void tst_MonitorPage::entryChoosesTheView_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("category");
    QTest::addColumn<QString>("stackPage");
    QTest::addColumn<int>("mode");

    QTest::newRow("classic, common") << 1 << "Pm70" << "page_common" << 1;
    QTest::newRow("classic, dual receiver") << 1 << "T58DualRec" << "page_common_T58DualRec" << 2;
    QTest::newRow("one character off") << 1 << "T58DualReC" << "page_common" << 1;
    QTest::newRow("bus card, third generation") << 2 << "T58DualRec" << "page_common_3rd" << 3;
}

void tst_MonitorPage::entryChoosesTheView()
{
    QFETCH(int, card);
    QFETCH(QString, category);
    QFETCH(QString, stackPage);
    QFETCH(int, mode);

    // Card 1 is already connected by init().
    if (card != 1)
        QVERIFY(TestWall::connect(TestWall::uuidOf(card)));
    ProjectClient::instance()->eventDriver()->setPCBCategory(category);
    // Zero is none of the expected modes, so a mode left over from before cannot pass for the
    // slot's choice.
    m_view->m_DisplayMode = 0;
    m_page->slot_ConnectItem();

    QCOMPARE(currentStackPage(), stackPage);
    QCOMPARE(m_view->m_DisplayMode, mode);
    // Asks isHidden() and not isVisible(), because the page itself is never shown here and
    // isVisible() would be false for all its children.
    QCOMPARE(!child<QPushButton>("btnErrorBitRateClean")->isHidden(), mode == 3);
    QCOMPARE(!child<QCheckBox>("checkBox_powerStatus")->isHidden(), mode == 2);
    for (const char *name : {"checkBox_packageLoseRate", "lineEdit_bitErrorRate", "label_13", "label_16"})
        QCOMPARE(!child<QWidget>(name)->isHidden(), mode == 3);
    if (mode != 3)
        QCOMPARE(m_page->pcbCategory(), category);
}

// Each row starts from the limit 7 and names the text typed after it. An emptied edit means the
// widest limit and not 7: 0 for the lower voltage, 36 for the upper one, 65535 for the upper
// temperature and 1e8 for both rates.
void tst_MonitorPage::alarmEdits_data()
{
    QTest::addColumn<QByteArray>("edit");
    QTest::addColumn<QString>("typed");    // keys typed into the emptied edit
    QTest::addColumn<QString>("shown");    // what the edit shows then
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("marked");     // the edit shows that its text is no limit

    // A text that is not a number of the edit's kind keeps the limit held before the user began
    // changing it (7, set first), never a number typed on the way.
    QTest::newRow("lower voltage") << QByteArray("lineEdit_lessVoltage") << "4.5" << "4.5" << 4.5 << false;
    QTest::newRow("lower voltage cleared") << QByteArray("lineEdit_lessVoltage") << "" << "" << 0.0 << false;
    // The letter never reaches the edit, so the text stays a valid number and is not marked.
    QTest::newRow("lower voltage, a letter refused") << QByteArray("lineEdit_lessVoltage") << "4.5V" << "4.5" << 4.5
                                                     << false;
    QTest::newRow("upper voltage") << QByteArray("lineEdit_moreVoltage") << "5.5" << "5.5" << 5.5 << false;
    // A separator is never swallowed, so that no digits join: a comma is the point.
    QTest::newRow("upper voltage with a decimal comma") << QByteArray("lineEdit_moreVoltage") << "5,5" << "5.5" << 5.5
                                                        << false;
    // The comma turns into a point, giving "5.5.5", which is no number. The limit goes back to 7
    // and does not stay at the 5.5 that was valid two keys earlier.
    QTest::newRow("upper voltage with two separators") << QByteArray("lineEdit_moreVoltage") << "5.5,5" << "5.5.5"
                                                       << 7.0 << true;
    QTest::newRow("upper voltage cleared") << QByteArray("lineEdit_moreVoltage") << "" << "" << 36.0 << false;
    QTest::newRow("lower temperature") << QByteArray("lineEdit_lessTemperature") << "-10" << "-10" << -10.0 << false;
    // Temperature limits are whole numbers. The edit shows "36.5" but the limit returns to 7, not
    // to the 36 passed on the way.
    QTest::newRow("temperature with decimals") << QByteArray("lineEdit_moreTemperature") << "36.5" << "36.5" << 7.0
                                               << true;
    // In a temperature edit the comma stays a comma, as no decimal point is of use there.
    QTest::newRow("temperature with a decimal comma") << QByteArray("lineEdit_moreTemperature") << "36,5" << "36,5"
                                                      << 7.0 << true;
    // The value is above 2147483647, so it counts as no number, though its first digits were valid
    // limits while being typed.
    QTest::newRow("temperature beyond 32 bits") << QByteArray("lineEdit_moreTemperature") << "99999999999"
                                                << "99999999999" << 7.0 << true;
    QTest::newRow("upper temperature cleared") << QByteArray("lineEdit_moreTemperature") << "" << "" << 65535.0
                                               << false;
    QTest::newRow("packet loss") << QByteArray("lineEdit_packageLoseRate") << "12.5" << "12.5" << 12.5 << false;
    QTest::newRow("packet loss cleared") << QByteArray("lineEdit_packageLoseRate") << "" << "" << 1e8 << false;
    // The refused letter leaves the edit empty, which gives the same 1e8 as clearing it.
    QTest::newRow("bit errors, a letter refused") << QByteArray("lineEdit_bitErrorRate") << "x" << "" << 1e8 << false;
    QTest::newRow("bit errors with a decimal comma") << QByteArray("lineEdit_bitErrorRate") << "0,5" << "0.5" << 0.5
                                                     << false;
    // Each comma becomes a point, so the text has two points and is rejected; the digits are not
    // joined into 100000000.
    QTest::newRow("bit errors with thousands separators") << QByteArray("lineEdit_bitErrorRate") << "100,000,000"
                                                          << "100.000.000" << 7.0 << true;
}

void tst_MonitorPage::alarmEdits()
{
    QFETCH(QByteArray, edit);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(double, value);
    QFETCH(bool, marked);

    // Reads each limit as a double, so that one data column serves fields of different types. The
    // functions take the shared base class and therefore work on the page and on the view. An edit
    // name missing here would yield an empty function, and calling that throws.
    const QMap<QByteArray, std::function<double(const MCMonitorAlarmConfig &)>> fields{
        {"lineEdit_lessVoltage", [](const MCMonitorAlarmConfig &c) { return double(c.m_LessVoltage); }},
        {"lineEdit_moreVoltage", [](const MCMonitorAlarmConfig &c) { return double(c.m_MoreVoltage); }},
        {"lineEdit_lessTemperature", [](const MCMonitorAlarmConfig &c) { return double(c.m_LessTemperature); }},
        {"lineEdit_moreTemperature", [](const MCMonitorAlarmConfig &c) { return double(c.m_MoreTemperature); }},
        {"lineEdit_packageLoseRate", [](const MCMonitorAlarmConfig &c) { return double(c.m_PackageLoseRate); }},
        {"lineEdit_bitErrorRate", [](const MCMonitorAlarmConfig &c) { return double(c.m_BitErrorRate); }},
    };
    auto *lineEdit = child<QLineEdit>(edit.constData());
    QVERIFY(lineEdit);
    QVERIFY(lineEdit->text().isEmpty());
    // Gives the edit the limit that invalid text must bring back.
    lineEdit->setText(QStringLiteral("7"));
    QCOMPARE(fields[edit](*m_page), 7.0);
    // Typed on the keyboard, key by key, as the user does.
    lineEdit->selectAll();
    // Deleting first makes the edit pass through its empty state, where an upper voltage becomes
    // 36. A later invalid text must still bring back 7 and not that 36.
    QTest::keyClick(lineEdit, Qt::Key_Delete);
    QTest::keyClicks(lineEdit, typed);
    QCOMPARE(lineEdit->text(), shown);
    QCOMPARE(fields[edit](*m_page), value);
    // The view must hold the same limit as the page at once, with no refresh in between.
    QCOMPARE(fields[edit](*m_view), value);
    QCOMPARE(!lineEdit->styleSheet().isEmpty(), marked);
    // A valid limit clears the mark.
    lineEdit->setText(QStringLiteral("8"));
    QVERIFY(lineEdit->styleSheet().isEmpty());
}

// Clicks each box on and off again and follows its flag by member pointer in both the page and the
// view. click() also works on the boxes hidden in the current view, because it only needs them
// enabled.
void tst_MonitorPage::alarmSwitches()
{
    const QMap<QByteArray, bool MCMonitorAlarmConfig::*> switches{
        {"checkBox_viewAlarmData", &MCMonitorAlarmConfig::m_ViewAlarmData},
        {"checkBox_voltage", &MCMonitorAlarmConfig::m_VoltageCheck},
        {"checkBox_temperature", &MCMonitorAlarmConfig::m_TemperatureCheck},
        {"checkBox_packageLoseRate", &MCMonitorAlarmConfig::m_PackageLoseRateCheck},
        {"checkBox_bitErrorRate", &MCMonitorAlarmConfig::m_BitErrorRateCheck},
    };
    for (auto it = switches.cbegin(); it != switches.cend(); ++it) {
        auto *box = child<QCheckBox>(it.key().constData());
        box->click();
        // One click must turn the flag on, so this also shows that the box started unchecked.
        QVERIFY2(static_cast<MCMonitorAlarmConfig &>(*m_page).*it.value(), it.key().constData());
        QVERIFY2(static_cast<MCMonitorAlarmConfig &>(*m_view).*it.value(), it.key().constData());
        box->click();
        QVERIFY(!(static_cast<MCMonitorAlarmConfig &>(*m_view).*it.value()));
    }
    // Power Status lives only in the view.
    child<QCheckBox>("checkBox_powerStatus")->click();
    // This box starts checked, so the first click switches the flag off and the second one on
    // again.
    QVERIFY(!m_view->m_PowerStatus);
    child<QCheckBox>("checkBox_powerStatus")->click();
    QVERIFY(m_view->m_PowerStatus);
}

void tst_MonitorPage::detailTablesFromRefresh()
{
    enterWithBusCard();
    // The indexes count from 0: card 2, first port, second receiving card. It appears below as
    // module row 1 with the numbers "1" and "2".
    changeCard(2, 0, 1, [](SimReceivingCard &card) {
        card.packetsTotal = 1000;
        card.packetsReceived = 999;
        card.packetsCorrect = 990;
        // An empty voltage must still give a cell, shown as "-V".
        card.voltage = QString();
    });
    // A card that reports as a port end point.
    changeCard(2, 1, 1, [](SimReceivingCard &card) { card.endPointType = 1; });
    MessageBoxAnswerer answerer;
    child<QPushButton>("pushButton")->click();
    // The refresh must finish without raising a message box.
    QCOMPARE(answerer.seen, QStringList());

    const QTableWidget *modules = child<QTableWidget>("tableWidget_moduleinfo");
    // Three of the receiving cards are listed here; the one changed to type 1 is listed in the
    // port table instead.
    QCOMPARE(modules->rowCount(), 3);
    QCOMPARE(rowTexts(modules, 1).mid(0, 4), (QStringList{"1", "2", "-V", "40.0celsius"}));
    QCOMPARE(modules->rowHeight(1), 60);
    const auto *link = qobject_cast<MCMonitorInfoListItemWidget *>(modules->cellWidget(1, 4));
    QVERIFY(link);
    // The loss rests on the 1 packet not received and the error rate on the 10 not correct, both
    // out of 1000 sent, so the second figure is ten times the first.
    QCOMPARE(link->packageLoseRate(), QStringLiteral("10000.00PPM"));
    QCOMPARE(link->bitErrorRate(), QStringLiteral("100000.00PPM"));
    QCOMPARE(link->toolTip(), QStringLiteral("Package Lose Rate: 10000.00PPM\nBit Error Rate: 100000.00PPM\nReceive "
                                             "Packages: 999\nCorrect Packages: 990\nTotal Packages: 1000"));
    // This card reports one link, so the column of the second link stays without a widget.
    QVERIFY(!modules->cellWidget(1, 5));

    const QTableWidget *ports = child<QTableWidget>("tableWidget_portinfo");
    QCOMPARE(ports->rowCount(), 1);
    QCOMPARE(ports->item(0, 0)->text(), QStringLiteral("2"));
    QVERIFY(qobject_cast<MCMonitorInfoListItemWidget *>(ports->cellWidget(0, 1)));
}

// Calls the fill directly with made-up ports, which leaves the wall's own cards out of the result.
void tst_MonitorPage::moduleInfoLayout()
{
    // Two ports with three and one end points: the rectangle of 2 x 3 rows loses its two empty rows.
    m_page->refreshDetailInfo3rd({port(0, {endPoint(0, "5", "40"), endPoint(1, "5", "40"), endPoint(2, "5", "40")}),
                                  port(1, {endPoint(0, "5", "40")})},
                                 nullptr);
    const QTableWidget *modules = child<QTableWidget>("tableWidget_moduleinfo");
    QCOMPARE(modules->rowCount(), 4);
    // Rows 0 to 2 belong to the first port, so row 3 is the second port's first end point,
    // numbered from 1.
    QCOMPARE(rowTexts(modules, 3).mid(0, 2), (QStringList{"2", "1"}));
    // No end point of type 1: the port table is empty.
    QCOMPARE(child<QTableWidget>("tableWidget_portinfo")->rowCount(), 0);

    // An empty list must remove the old rows and not leave them standing.
    m_page->refreshDetailInfo3rd({}, nullptr);
    QCOMPARE(modules->rowCount(), 0);
}

// With nothing sent both rates are 0 and nothing is divided by zero. A rate turns red only above
// its limit: 10000 against 10000 stays plain, against 9999.5 it is red.
void tst_MonitorPage::linkCells_data()
{
    QTest::addColumn<qlonglong>("sent");
    QTest::addColumn<qlonglong>("received");
    QTest::addColumn<qlonglong>("right");
    QTest::addColumn<QString>("lossLimit");
    QTest::addColumn<QString>("errorLimit");
    QTest::addColumn<QString>("lossText");
    QTest::addColumn<QString>("errorText");
    QTest::addColumn<bool>("lossRed");
    QTest::addColumn<bool>("errorRed");

    QTest::newRow("nothing sent") << 0LL << 0LL << 0LL << "" << "" << "0.00PPM" << "0.00PPM" << false << false;
    QTest::newRow("worked") << 1000LL << 999LL << 990LL << "" << "" << "10000.00PPM" << "100000.00PPM" << false << false;
    QTest::newRow("equal to the limits") << 1000LL << 999LL << 990LL << "10000" << "100000" << "10000.00PPM"
                                         << "100000.00PPM" << false << false;
    QTest::newRow("above the limits") << 1000LL << 999LL << 990LL << "9999.5" << "99999" << "10000.00PPM"
                                      << "100000.00PPM" << true << true;
    // One packet lost in 8000000000 rounds to 0.00PPM in the text, yet the label is red at limit
    // 0, so the unrounded rate is compared. All packets count as correct, so the error rate does
    // not exceed its limit of 0.
    QTest::newRow("beyond 32 bits") << 8000000000LL << 7999999999LL << 8000000000LL << "0" << "0" << "0.00PPM"
                                    << "0.00PPM" << true << false;
}

void tst_MonitorPage::linkCells()
{
    QFETCH(qlonglong, sent);
    QFETCH(qlonglong, received);
    QFETCH(qlonglong, right);
    QFETCH(QString, lossLimit);
    QFETCH(QString, errorLimit);
    QFETCH(QString, lossText);
    QFETCH(QString, errorText);
    QFETCH(bool, lossRed);
    QFETCH(bool, errorRed);

    // Both checks are switched on and both limits entered before the fill, since a label can turn
    // red only for a check that is on.
    child<QCheckBox>("checkBox_packageLoseRate")->click();
    child<QCheckBox>("checkBox_bitErrorRate")->click();
    child<QLineEdit>("lineEdit_packageLoseRate")->setText(lossLimit);
    child<QLineEdit>("lineEdit_bitErrorRate")->setText(errorLimit);
    m_page->refreshDetailInfo3rd({port(0, {endPoint(0, "5", "40", {packets(sent, received, right)})})}, nullptr);

    const auto *link = qobject_cast<MCMonitorInfoListItemWidget *>(
        child<QTableWidget>("tableWidget_moduleinfo")->cellWidget(0, 4));
    QVERIFY(link);
    QCOMPARE(link->packageLoseRate(), lossText);
    QCOMPARE(link->bitErrorRate(), errorText);
    const auto *lossLabel = link->findChild<QLabel *>(QStringLiteral("label_PackageLoseRate"));
    const auto *errorLabel = link->findChild<QLabel *>(QStringLiteral("label_BitErrorRate"));
    QCOMPARE(lossLabel->styleSheet(), lossRed ? QStringLiteral("color : red") : QString());
    QCOMPARE(errorLabel->styleSheet(), errorRed ? QStringLiteral("color : red") : QString());
}

// Links beyond the table's columns are dropped: of six only four fit the module table, and of
// thirteen only twelve fit the port table, whose column count must not grow.
void tst_MonitorPage::portInfoCapsLinks()
{
    std::vector<PacketCalculateEntity> six(6, packets(10, 10, 10));
    std::vector<PacketCalculateEntity> thirteen(13, packets(10, 10, 10));
    m_page->refreshDetailInfo3rd({port(0, {endPoint(0, "5", "40", six), endPoint(1, "", "", thirteen, 1),
                                           endPoint(2, "", "", {}, 5)})},
                                 nullptr);
    const QTableWidget *modules = child<QTableWidget>("tableWidget_moduleinfo");
    // Three end points give one row in each table, because type 5 belongs to neither.
    QCOMPARE(modules->rowCount(), 1);
    for (int column = 4; column < 8; ++column)
        QVERIFY(modules->cellWidget(0, column));
    const QTableWidget *ports = child<QTableWidget>("tableWidget_portinfo");
    QCOMPARE(ports->rowCount(), 1);
    for (int column = 1; column < 13; ++column)
        QVERIFY(ports->cellWidget(0, column));
    QCOMPARE(ports->columnCount(), 13);
}

// With the upper limit at 5, a reading of 5 is no alarm, a missing reading is none either, and
// only 5.5 keeps its row visible.
void tst_MonitorPage::onlyAlarmDataHidesRows()
{
    child<QCheckBox>("checkBox_viewAlarmData")->click();
    child<QCheckBox>("checkBox_voltage")->click();
    child<QLineEdit>("lineEdit_moreVoltage")->setText(QStringLiteral("5"));
    const PortInfoEntityList ports{port(0, {endPoint(0, "5", "40"), endPoint(1, "", "40"), endPoint(2, "5.5", "40")})};
    m_page->refreshDetailInfo3rd(ports, nullptr);
    const QTableWidget *modules = child<QTableWidget>("tableWidget_moduleinfo");
    QCOMPARE(modules->rowCount(), 3);
    QCOMPARE((QList<bool>{modules->isRowHidden(0), modules->isRowHidden(1), modules->isRowHidden(2)}),
             (QList<bool>{true, true, false}));
    // The red cell is the voltage, in column 2 of the third row.
    QVERIFY(isRed(modules, 2, 2));

    // Both limits 0: no alarm at all, every row hidden.
    child<QLineEdit>("lineEdit_moreVoltage")->setText(QStringLiteral("0"));
    // Compared plainly, 5 and 5.5 would exceed an upper limit of 0, so this shows that two zero
    // limits switch the voltage alarm off.
    m_page->refreshDetailInfo3rd(ports, nullptr);
    for (int row = 0; row < 3; ++row)
        QVERIFY(modules->isRowHidden(row));
}

// The tables must be emptied when the card that filled them goes, even if another card has taken
// the view since. They keep their rows when some other card goes.
void tst_MonitorPage::disconnection_data()
{
    QTest::addColumn<int>("shown");       // the card in use when the page was filled
    QTest::addColumn<int>("connected");   // a card connected after the fill; 0: none
    QTest::addColumn<int>("gone");
    QTest::addColumn<QString>("stackPage");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("emptied");

    // The classic card's receiving cards are of the dual-receiver kind.
    QTest::newRow("bus card goes, classic card stays") << 2 << 0 << 2 << "page_common_T58DualRec" << 2 << true;
    QTest::newRow("classic card goes, bus card stays") << 1 << 0 << 1 << "page_common_3rd" << 3 << true;
    QTest::newRow("a card the page does not show goes") << 2 << 0 << 1 << "page_common_3rd" << 3 << false;
    // The tables showed the classic card; the bus card connected after them takes the view.
    QTest::newRow("the filled card goes after another connected") << 1 << 2 << 1 << "page_common_3rd" << 3 << true;
}

void tst_MonitorPage::disconnection()
{
    QFETCH(int, shown);
    QFETCH(int, connected);
    QFETCH(int, gone);
    QFETCH(QString, stackPage);
    QFETCH(int, mode);
    QFETCH(bool, emptied);

    // Both cards in use; the page shows the one in use, its tables filled by a refresh.
    const int other = shown == 1 ? 2 : 1;
    // The other card is taken into use first, so that the shown card, used last, is the current
    // one. When a row connects a card later, that step has to wait until the tables are filled.
    if (!connected)
        QVERIFY(TestWall::use(TestWall::uuidOf(other)));
    QVERIFY(TestWall::use(TestWall::uuidOf(shown)));
    changeAllCards(2, [](SimReceivingCard &card) { card.endPointType = 0; });
    m_page->slot_ConnectItem();
    MessageBoxAnswerer answerer;
    child<QPushButton>("pushButton")->click();
    const QStringList tables{"tableWidget", "tableWidget_T58DualRec", "tableWidget_3rd", "tableWidget_moduleinfo",
                             "tableWidget_portinfo"};
    // Rows of the card shown, in the tables a disconnection must empty.
    for (const QString &name : tables) {
        auto *table = child<QTableWidget>(qPrintable(name));
        // A refresh fills only some of the five tables. The rest get a placeholder row, so that an
        // empty table afterwards proves that the disconnection cleared it.
        if (table->rowCount() == 0) {
            table->setRowCount(1);
            table->setItem(0, 0, new QTableWidgetItem(QStringLiteral("shown card")));
        }
    }
    if (connected) {
        // The view moves to this card while the tables still hold rows of the one shown before.
        QVERIFY(TestWall::use(TestWall::uuidOf(connected)));
        m_page->slot_ConnectItem();
    }

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(gone)), DAPI::ER_Success);
    // With the category blank, the dual-receiver view expected for the classic card has to come
    // from the card itself.
    ProjectClient::instance()->eventDriver()->setPCBCategory(QString());
    // The page is told only after the card has really gone, so what it picks next is the card that
    // remains.
    m_page->slot_DisConnectItem(TestWall::uuidOf(gone));

    // Checks both directions: all five tables empty, or all five still filled.
    for (const QString &name : tables)
        QCOMPARE(child<QTableWidget>(qPrintable(name))->rowCount() == 0, emptied);
    QCOMPARE(currentStackPage(), stackPage);
    QCOMPARE(m_view->m_DisplayMode, mode);
    QCOMPARE(!child<QPushButton>("btnErrorBitRateClean")->isHidden(), mode == 3);

    // Refresh fills the table the page shows, for the card now in use.
    child<QPushButton>("pushButton")->click();
    const char *shownTable = mode == 3 ? "tableWidget_3rd" : "tableWidget_T58DualRec";
    QVERIFY(child<QTableWidget>(shownTable)->rowCount() > 0);
    // The filled table must sit on the visible stack page, or the user would see nothing of it.
    QCOMPARE(child<QTableWidget>(shownTable)->parentWidget(), child<QStackedWidget>("stackedWidget")->currentWidget());
}

// Return must lead back to the card's own table page, with its table still in place after the
// detour.
void tst_MonitorPage::viewMoreAndReturn()
{
    enterWithBusCard();
    QCOMPARE(currentStackPage(), QStringLiteral("page_common_3rd"));
    child<QPushButton>("btnViewMore")->click();
    QCOMPARE(currentStackPage(), QStringLiteral("page_more"));
    child<QPushButton>("btnReturn")->click();
    QCOMPARE(currentStackPage(), QStringLiteral("page_common_3rd"));
    QCOMPARE(child<QTableWidget>("tableWidget_3rd")->parentWidget()->objectName(), QStringLiteral("page_common_3rd"));
}

// The three ways the command can end: done, refused at the first switch, or called for a card that
// has already left. In the last row "fails" only states the result expected; no fault is injected.
void tst_MonitorPage::clearStatistics_data()
{
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("gone");  // the card shown went before the page heard of it
    QTest::addColumn<QString>("tip");
    QTest::newRow("cleared") << false << false << "Successful operation.";
    QTest::newRow("switch refused") << true << false << "operation failed.";
    QTest::newRow("card gone") << true << true << "The card Card2 is no longer connected.";
}

void tst_MonitorPage::clearStatistics()
{
    QFETCH(bool, fails);
    QFETCH(bool, gone);
    QFETCH(QString, tip);
    enterWithBusCard();
    // Gives one card a count of 50, so that a successful clear shows as 0.
    changeCard(2, 0, 0, [](SimReceivingCard &card) { card.packetsTotal = card.packetsReceived = 50; });
    // The card leaves without slot_DisConnectItem() being called, so the page still takes it for
    // connected when the button is clicked.
    if (gone)
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    // Emptied after the preparation, so that the first and last entries belong to the command
    // itself.
    SimWall::instance().callLog().clear();
    if (fails && !gone)
        SimWall::instance().faults().failNext(SimOp::WriteSCErrorBitRateStatisticalSwitch);
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    // Collects the texts of the result windows now visible and leaves out the busy window, which
    // is of the same type.
    const auto tips = [mask] {
        QStringList texts;
        for (const ProgressMessageWnd *window : mask->findChildren<ProgressMessageWnd *>()) {
            if (window != mask->busyWindow() && window->isVisible())
                texts.append(window->text());
        }
        return texts;
    };

    child<QPushButton>("btnErrorBitRateClean")->click();
    // The result may appear only after the event loop has run, so the check is repeated until it
    // shows or the time is up.
    QTRY_VERIFY2(tips().contains(tip), qPrintable(tips().join('|')));

    QVector<SimOp> order;
    QList<int> switched;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        order.append(call.op);
        if (call.op == SimOp::WriteSCErrorBitRateStatisticalSwitch)
            switched.append(call.args.value(0).toInt());
    }
    // Card detection must be stopped before anything else and started again at the end, also when
    // the command fails or the card is gone. Otherwise detection would stay off after an error.
    QCOMPARE(order.first(), SimOp::StopCurrentUsingItemDetectServer);
    QCOMPARE(order.last(), SimOp::StartCurrentUsingItemDetectServer);
    // A successful clear switches the statistics on and then off. A refused first write is logged
    // but not followed by the 0, and for a card that is gone no switch is written.
    QCOMPARE(switched, gone ? QList<int>() : fails ? QList<int>{1} : (QList<int>{1, 0}));
    // The count is read from the wall's model and not from the page, which also works for the card
    // just disconnected.
    const qint64 counted = SimWall::instance().read(
        [](const SimWallModel &model) { return qint64(model.card(TestWall::uuidOf(2))->ports[0].cards[0].packetsTotal); });
    QCOMPARE(counted, fails ? 50 : 0);
}

// Headers take their text when the page is built, so host and page are rebuilt while the English
// catalogue is installed.
void tst_MonitorPage::catalogueWords()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    REQUIRE_LINGUIST_TOOL("lconvert");
    {
        const CatalogueKit::Installed english(QStringLiteral("en"));
        QVERIFY2(english.loaded(), qPrintable(english.error()));
        // A page and view built in English.
        m_page.reset();
        m_host.reset();
        m_host = std::make_unique<MonitorHostPage>();
        QVERIFY(PageNavigator::instance()->addPage("PageMCReceiveCard", m_host.get(), false));
        // The old view went with the old host, so the pointer has to be renewed.
        m_view = m_host->view();
        m_page = std::make_unique<MCMonitorPage>();
        QCOMPARE(child<QTableWidget>("tableWidget_moduleinfo")->horizontalHeaderItem(3)->text(),
                 QStringLiteral("Temperature"));
    }
    // "Tempature" is the source text, spelt as the catalogues are keyed. The English one turns it
    // into "Temperature"; changing the spelling in the code alone would lose the translations.
    QVERIFY(CatalogueKit::chineseTranslates(QStringLiteral("MCMonitorPage"), QStringLiteral("Tempature")));
}

// Creates the QApplication that the widgets need and that initTestCase() passes on as qApp.
QTEST_MAIN(tst_MonitorPage)
#include "tst_monitorpage.moc"

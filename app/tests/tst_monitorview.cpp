// The receiving-card monitor view: its three fills, judged against the alarm limits, and the
// refresh that reads the simulated wall.
#include "CatalogueKit.h"
#include "MonitorTestKit.h"

#include "DAPI.h"
#include "shell/MaskWidget.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>

using namespace MonitorKit;

// Drives one receiving-card monitor view against a simulated wall and checks what its three tables
// show, which cells turn red and which device calls a refresh makes. The view is built once and
// shared, so init reloads the wall and restores the alarm settings before every test, while table
// contents carry over from one test to the next. Tests reach the tables in two ways: through the
// Refresh button, which reads the wall, or by handing invented records straight to a fill method.
// Expected rows follow the wall's order of two ports with two modules each, so port 1, module 0
// (counted from 0) is row 2. The last test builds views of its own to look at translated words.
class tst_MonitorView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void builtForm();
    void commonVoltage_data();
    void commonVoltage();
    void commonTemperature_data();
    void commonTemperature();
    void dualReceiver_data();
    void dualReceiver();
    void onlyAlarmRows();
    void thirdGenerationLayout();
    void thirdGenerationJudging_data();
    void thirdGenerationJudging();
    void thirdGenerationBadCounters_data();
    void thirdGenerationBadCounters();
    void portModules();
    void refreshReadsTheWall_data();
    void refreshReadsTheWall();
    void refreshOfBusCard();
    void failedReadEndsWithTheBox();
    void catalogueWords();

private:
    // One refresh through the Refresh button, answering the message box it may show.
    QStringList refresh();
    QTableWidget *table(const char *name) const;

    QTemporaryDir m_dir;
    MonitorHostPage *m_host = nullptr;
    // Belongs to the host page and lives through all tests, so whatever a test sets on it stays
    // until init or a later fill replaces it.
    MCMonitor *m_view = nullptr;
};

namespace {

// Repeats the view's conversion in float, so that a limit made from it equals the view's own value
// exactly. Raw 200 gives 200 / 256 x 3.3 x 4.928571, about 12.71 volts.
float classicVolts(int raw)
{
    return (float(raw) / 256.0f) * 3.3f * 4.928571f;
}

// The operations logged just before and after the first call of op.
QPair<SimOp, SimOp> neighbours(SimOp op)
{
    const QVector<SimCall> calls = SimWall::instance().callLog().entries();
    for (int i = 1; i + 1 < calls.size(); ++i) {
        if (calls.at(i).op == op)
            return qMakePair(calls.at(i - 1).op, calls.at(i + 1).op);
    }
    return qMakePair(op, op);
}

QString voltsText(int raw)
{
    return QString::number(double(classicVolts(raw)), 'f', 2) + QStringLiteral("V");
}

} // namespace

void tst_MonitorView::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    // The path is set before the client starts, so that settings go to the temporary directory and
    // not to those of the user.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    m_host = new MonitorHostPage;
    m_view = m_host->view();
    QVERIFY(m_view);
    // The view's own table is beside the program; the tests use one of their own.
    QFile file(m_dir.filePath(QStringLiteral("table.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Keys are the raw byte times 16, so raw 0, 1, 25 and 100 give -40, -39, 25 and 70 degrees.
    // Any other raw byte falls outside these ranges and reads as -1; the heading line is ignored.
    file.write("ADC table\n[0..15]:-40;\n[16..31]:-39;\n[400..415]:25;\n[1600..1615]:70;\n");
    // Closing writes out the buffered text; without it the load below could find an empty file.
    file.close();
    QVERIFY(m_view->temperatureTable().load(file.fileName()));
}

void tst_MonitorView::init()
{
    QVERIFY(TestWall::loadAndConnect());
    // The view derives from the alarm settings, so assigning through a reference to that base
    // resets the checks and limits alone and leaves the widgets and the loaded temperature table
    // as they are.
    static_cast<MCMonitorAlarmConfig &>(*m_view) = MCMonitorAlarmConfig();
    // Set after the reset, so that every test starts with the common table for classic cards;
    // tests of the other tables change it.
    m_view->m_DisplayMode = 1;
    m_view->m_PowerStatus = true;
}

QTableWidget *tst_MonitorView::table(const char *name) const
{
    return m_view->findChild<QTableWidget *>(QLatin1String(name));
}

QStringList tst_MonitorView::refresh()
{
    // Must exist before the click: a message box would hold up click() until something answers it.
    MessageBoxAnswerer answerer;
    m_view->findChild<QPushButton *>(QStringLiteral("pushButton"))->click();
    // Each box opens over the page, with the warning's icon: the read failed.
    for (QWidget *parent : answerer.parents)
        [&] { QCOMPARE(parent, m_view); }();
    [&] { QCOMPARE(answerer.warned, answerer.seen); }();
    return answerer.seen;
}

// Pins down the column numbers and object names that the other tests use to find cells, along with
// the untranslated header words.
void tst_MonitorView::builtForm()
{
    const QTableWidget *common = table("tableWidget");
    const QTableWidget *third = table("tableWidget_3rd");
    const QTableWidget *dual = table("tableWidget_T58DualRec");
    QVERIFY(common && third && dual);
    QCOMPARE(common->columnCount(), 4);
    QCOMPARE(third->columnCount(), 8);
    QCOMPARE(dual->columnCount(), 7);
    QCOMPARE(dual->horizontalHeaderItem(6)->text(), QStringLiteral("PowerStatus"));
    QCOMPARE(third->horizontalHeaderItem(7)->text(), QStringLiteral("PortBitErrorRate(Max)"));
    QCOMPARE(third->columnWidth(4), 240);
    QCOMPARE(common->editTriggers(), QAbstractItemView::NoEditTriggers);
    QVERIFY(common->verticalHeader()->isHidden());
    QCOMPARE(m_view->findChild<QPushButton *>(QStringLiteral("pushButton"))->text(), QStringLiteral("Refresh"));
}

void tst_MonitorView::commonVoltage_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("check");
    QTest::addColumn<float>("less");
    QTest::addColumn<float>("more");
    QTest::addColumn<bool>("red");

    // Taken from the same float formula as the view, so the two "equal to" rows meet the limit
    // exactly. They show that a value on a limit is still accepted.
    const float v200 = classicVolts(200);
    QTest::newRow("check off") << 200 << false << 0.0f << 1.0f << false;
    QTest::newRow("default limits") << 200 << true << 0.0f << 36.0f << false;
    QTest::newRow("above the upper limit") << 200 << true << 0.0f << 12.0f << true;
    QTest::newRow("below the lower limit") << 200 << true << 13.0f << 36.0f << true;
    // Only the pair 0 and 0 switches the judging off. With 0 and 1 in the next row, the same 12.71
    // volts is red.
    QTest::newRow("limits 0 and 0: not judged") << 200 << true << 0.0f << 0.0f << false;
    QTest::newRow("limits 0 and 1: judged") << 200 << true << 0.0f << 1.0f << true;
    QTest::newRow("equal to the upper limit") << 200 << true << 0.0f << v200 << false;
    QTest::newRow("equal to the lower limit") << 200 << true << v200 << 36.0f << false;
    QTest::newRow("raw 0") << 0 << true << 0.0f << 36.0f << false;
    // Raw 255 is the top of the byte and gives about 16.20 volts, just above the limit of 16.
    QTest::newRow("raw 255") << 255 << true << 0.0f << 16.0f << true;
}

void tst_MonitorView::commonVoltage()
{
    QFETCH(int, raw);
    QFETCH(bool, check);
    QFETCH(float, less);
    QFETCH(float, more);
    QFETCH(bool, red);

    changeCard(1, 1, 0, [&](SimReceivingCard &card) { card.monitorVoltage = quint8(raw); });
    m_view->m_VoltageCheck = check;
    m_view->m_LessVoltage = less;
    m_view->m_MoreVoltage = more;
    QCOMPARE(refresh(), QStringList());

    const QTableWidget *common = table("tableWidget");
    QCOMPARE(common->rowCount(), 4);
    QCOMPARE(rowTexts(common, 2).mid(0, 3), (QStringList{"2", "1", voltsText(raw)}));
    QCOMPARE(isRed(common, 2, 2), red);
    // Colour and alarm list have to agree: a red row is listed exactly once, any other row not at
    // all.
    QCOMPARE(m_view->alarmRows().count(2) == 1, red);
    QCOMPARE(common->item(2, 2)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(common->rowHeight(2), 40);
}

void tst_MonitorView::commonTemperature_data()
{
    QTest::addColumn<int>("raw");
    QTest::addColumn<bool>("check");
    QTest::addColumn<int>("less");
    QTest::addColumn<int>("more");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("red");

    QTest::newRow("looked up") << 25 << false << 0 << 65535 << "25celsius" << false;
    QTest::newRow("first range") << 0 << true << -50 << 65535 << "-40celsius" << false;
    // Raw 200 gives key 3200, which no range holds. The resulting -1 is judged like a real
    // temperature, so a lower limit of 0 turns it red.
    QTest::newRow("outside the table: -1, red") << 200 << true << 0 << 65535 << "-1celsius" << true;
    QTest::newRow("outside, limits 0 and 0") << 200 << true << 0 << 0 << "-1celsius" << false;
    QTest::newRow("limits 0 and 1 judged") << 25 << true << 0 << 1 << "25celsius" << true;
    QTest::newRow("equal to both limits") << 25 << true << 25 << 25 << "25celsius" << false;
    // Raw 100 gives key 1600 and so 70 degrees.
    QTest::newRow("above 65") << 100 << true << 0 << 65 << "70celsius" << true;
}

void tst_MonitorView::commonTemperature()
{
    QFETCH(int, raw);
    QFETCH(bool, check);
    QFETCH(int, less);
    QFETCH(int, more);
    QFETCH(QString, text);
    QFETCH(bool, red);

    // Port 0, module 1 is row 1, the row checked below.
    changeCard(1, 0, 1, [&](SimReceivingCard &card) { card.monitorTemperature = quint8(raw); });
    m_view->m_TemperatureCheck = check;
    m_view->m_LessTemperature = less;
    m_view->m_MoreTemperature = more;
    refresh();

    const QTableWidget *common = table("tableWidget");
    QCOMPARE(common->item(1, 3)->text(), text);
    QCOMPARE(isRed(common, 1, 3), red);
}

// In the power byte, bit 0 marks supply 1 as off line and bit 1 marks supply 2. In the status
// byte, bit 1 selects the main card and bit 0 the green driver light, so status 2 is a main card
// with a gray light. One failed supply stays uncoloured; both together (3) are red.
void tst_MonitorView::dualReceiver_data()
{
    QTest::addColumn<int>("power");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("powerStatus");
    QTest::addColumn<QString>("powerText");
    QTest::addColumn<bool>("red");
    QTest::addColumn<QString>("cardType");
    QTest::addColumn<QColor>("driver");

    QTest::newRow("both on line, backup, driver off")
        << 0 << 0 << true << "Power1:OnLine, Power2:OnLine" << false << "BackeUpCard" << QColor(Qt::gray);
    QTest::newRow("supply 1 off line") << 1 << 3 << true << "Power1:OffLine, Power2:OnLine" << false << "MainCard"
                                       << QColor(Qt::green);
    QTest::newRow("supply 2 off line") << 2 << 2 << true << "Power1:OnLine, Power2:OffLine" << false << "MainCard"
                                       << QColor(Qt::gray);
    QTest::newRow("both off line: red without checks")
        << 3 << 1 << true << "Power1:OffLine, Power2:OffLine" << true << "BackeUpCard" << QColor(Qt::green);
    // Hiding the power column affects the display alone: the cell is still filled and coloured.
    QTest::newRow("column hidden, still judged")
        << 3 << 1 << false << "Power1:OffLine, Power2:OffLine" << true << "BackeUpCard" << QColor(Qt::green);
}

void tst_MonitorView::dualReceiver()
{
    QFETCH(int, power);
    QFETCH(int, status);
    QFETCH(bool, powerStatus);
    QFETCH(QString, powerText);
    QFETCH(bool, red);
    QFETCH(QString, cardType);
    QFETCH(QColor, driver);

    changeCard(1, 0, 0, [&](SimReceivingCard &card) {
        card.monitorPower = quint8(power);
        card.monitorStatus = quint8(status);
        card.monitorVoltage = 100;
        card.monitorTemperature = 25;
    });
    // Any mode but 1 with a classic card is the dual-receiver table.
    m_view->m_DisplayMode = 3;
    m_view->m_PowerStatus = powerStatus;
    // Noted before the refresh, since earlier tests leave their rows in the common table and the
    // count to expect is whatever is there now.
    const int commonRows = table("tableWidget")->rowCount();
    refresh();

    const QTableWidget *dual = table("tableWidget_T58DualRec");
    QCOMPARE(dual->rowCount(), 4);
    // Column 5 has no text because its cell holds a label with a picture, which is checked further
    // down.
    QCOMPARE(rowTexts(dual, 0),
             (QStringList{"1", "1", cardType, voltsText(100), "25celsius", QString(), powerText}));
    QCOMPARE(isRed(dual, 0, 6), red);
    QCOMPARE(dual->isColumnHidden(6), !powerStatus);
    const auto *label = qobject_cast<QLabel *>(dual->cellWidget(0, 5));
    QVERIFY(label);
    // One pixel inside the picture carries the light's colour, and a corner pixel must be
    // transparent, so a picture filled to its edges would fail.
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(8, 8), driver);
    QCOMPARE(label->pixmap(Qt::ReturnByValue).toImage().pixelColor(0, 15).alpha(), 0);
    // The other tables keep what they held.
    QCOMPARE(table("tableWidget")->rowCount(), commonRows);
}

void tst_MonitorView::onlyAlarmRows()
{
    // No check is switched on after init, so no row has an alarm and all four are hidden. They
    // stay in the table, which is why the row count is still 4.
    m_view->m_ViewAlarmData = true;
    refresh();
    const QTableWidget *common = table("tableWidget");
    QCOMPARE(common->rowCount(), 4);
    for (int row = 0; row < 4; ++row)
        QVERIFY(common->isRowHidden(row));

    // Raw 250 gives about 15.88 volts, above the limit of 10 set below, so row 3 alone becomes
    // visible.
    changeCard(1, 1, 1, [](SimReceivingCard &card) { card.monitorVoltage = 250; });
    m_view->m_VoltageCheck = true;
    m_view->m_MoreVoltage = 10.0f;
    refresh();
    for (int row = 0; row < 4; ++row)
        QCOMPARE(common->isRowHidden(row), row != 3);

    // Rows hidden by an earlier refresh must come back once the option is off; the row count stays
    // 4, so new rows would not bring this about by themselves.
    m_view->m_ViewAlarmData = false;
    refresh();
    for (int row = 0; row < 4; ++row)
        QVERIFY(!common->isRowHidden(row));
}

void tst_MonitorView::thirdGenerationLayout()
{
    // The first port has three modules, one of them with a link that sent nothing; the second has
    // one module with no readings and no traffic. Together they cover merged cells, missing values
    // and zero counters.
    PortInfoEntityList ports{
        port(0,
             {endPoint(0, "5.00", "40", {packets(1000, 999, 990)}), endPoint(1, "5.10", "41", {packets(1000, 1000, 1000)}),
              endPoint(2, "4.90", "42", {packets(0, 0, 0), packets(2000, 1998, 1999)})},
             100, 1100, 1000),
        port(3, {endPoint(0, "", "")}, 0, 0, 0)};
    QTableWidget *third = table("tableWidget_3rd");
    int rowsAtSignal = -1;
    size_t portsAtSignal = 0;
    // The probe refers to local variables while the view outlives this test, so it has to be
    // disconnected before the function ends.
    const QMetaObject::Connection probe = connect(m_view, &MCMonitor::refreshDetailInfo3rd, this,
                                                  [&](PortInfoEntityList list, MCMonitorTemperatureTable *ptr) {
                                                      rowsAtSignal = third->rowCount();
                                                      portsAtSignal = list.size();
                                                      QCOMPARE(ptr, &m_view->temperatureTable());
                                                  });
    m_view->fill3rdTable(ports);
    disconnect(probe);

    // The signal comes in the middle of the fill: the table has 6 rows at that moment and 4 when
    // the fill returns. A receiver must take its data from the list it is passed and not from the
    // row count.
    QCOMPARE(rowsAtSignal, 6);
    QCOMPARE(portsAtSignal, size_t(2));
    QCOMPARE(third->rowCount(), 4);
    const QString moduleLoss = QStringLiteral("10000.00PPM");
    const QString moduleError = QStringLiteral("100000.00PPM");
    // Port: 12 x 100 sent, 1100 received, 1000 right.
    QCOMPARE(rowTexts(third, 0), (QStringList{"1", "1", "5.00V", "40celsius", moduleLoss, moduleError, "833333.33PPM",
                                             "1666666.67PPM"}));
    // The second module lost nothing itself, yet its row shows the same two rates as the first:
    // these columns carry the largest rates among the port's modules.
    for (int row = 1; row < 3; ++row) {
        const QStringList texts = rowTexts(third, row);
        QCOMPARE(texts.mid(4, 2), (QStringList{moduleLoss, moduleError}));
        QCOMPARE(texts.at(1), QString::number(row + 1));
    }
    // Empty readings show a dash before the unit, and a port that sent nothing shows 0.00PPM, with
    // no division by zero. The first port's maxima do not carry over to this one.
    QCOMPARE(rowTexts(third, 3), (QStringList{"4", "1", "-V", "-celsius", "0.00PPM", "0.00PPM", "0.00PPM", "0.00PPM"}));
    // Port number and port rates belong to the port as a whole, so their cells span its three
    // module rows; the module columns stay separate.
    for (int column : {0, 6, 7}) {
        QCOMPARE(third->rowSpan(0, column), 3);
        QCOMPARE(third->rowSpan(3, column), 1);
    }
    QCOMPARE(third->rowSpan(0, 4), 1);
    QCOMPARE(third->rowHeight(3), 40);

    // An empty list empties the table.
    m_view->fill3rdTable({});
    QCOMPARE(third->rowCount(), 0);
}

// With limits of 4.5 to 5.0 volts and 10 to 45 degrees, these rows name the columns expected in
// red. A loss limit of 1e8 cannot be exceeded, because losing everything gives 10000000.
void tst_MonitorView::thirdGenerationJudging_data()
{
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("temperature");
    QTest::addColumn<float>("lossLimit");
    QTest::addColumn<QList<int>>("redColumns");

    QTest::newRow("all within") << "5.00" << "40" << 1e8f << QList<int>{};
    QTest::newRow("voltage above 5") << "5.01" << "40" << 1e8f << QList<int>{2};
    // A reading parsed as a whole number would fail on "46.9" and go unjudged; the red cell shows
    // that decimals are understood.
    QTest::newRow("temperature text with decimals") << "5.00" << "46.9" << 1e8f << QList<int>{3};
    // Read as 0, an empty text would fall below both lower limits and turn red; it must be left
    // out of the judging.
    QTest::newRow("nothing reported: not judged") << "" << "" << 1e8f << QList<int>{};
    QTest::newRow("not a number: not judged") << "n/a" << "hot" << 1e8f << QList<int>{};
    QTest::newRow("loss equal to the limit") << "5.00" << "40" << 10000.0f << QList<int>{};
    QTest::newRow("module loss above the limit") << "5.00" << "40" << 9999.0f << QList<int>{4};
    // The module's rate is 10000 and the port's is 5000. A limit of 9999 catches the first alone,
    // and 4999 catches both.
    QTest::newRow("port loss above the limit too") << "5.00" << "40" << 4999.0f << QList<int>{4, 6};
}

void tst_MonitorView::thirdGenerationJudging()
{
    QFETCH(QString, voltage);
    QFETCH(QString, temperature);
    QFETCH(float, lossLimit);
    QFETCH(QList<int>, redColumns);

    m_view->m_VoltageCheck = true;
    m_view->m_LessVoltage = 4.5f;
    m_view->m_MoreVoltage = 5.0f;
    m_view->m_TemperatureCheck = true;
    m_view->m_LessTemperature = 10;
    m_view->m_MoreTemperature = 45;
    m_view->m_PackageLoseRateCheck = true;
    m_view->m_PackageLoseRate = lossLimit;
    m_view->m_BitErrorRateCheck = true;
    // Module: 10000 parts lost, 100000 in error; port (12 x 1000 sent): 5000 lost, 20000 in error.
    m_view->fill3rdTable({port(0, {endPoint(0, voltage, temperature, {packets(1000, 999, 990)})}, 1000, 11994, 11976)});

    const QTableWidget *third = table("tableWidget_3rd");
    QCOMPARE(rowTexts(third, 0).mid(4), (QStringList{"10000.00PPM", "100000.00PPM", "5000.00PPM", "20000.00PPM"}));
    // Collected from left to right, so the expected lists must be in ascending order. Comparing
    // whole lists also catches a red cell where none is expected.
    QList<int> red;
    for (int column = 0; column < third->columnCount(); ++column) {
        if (isRed(third, 0, column))
            red.append(column);
    }
    QCOMPARE(red, redColumns);
    QCOMPARE(m_view->alarmRows().empty(), redColumns.isEmpty());
}

void tst_MonitorView::thirdGenerationBadCounters_data()
{
    QTest::addColumn<PortInfoEntityList>("ports");
    QTest::addColumn<QStringList>("rates");   // columns 4 to 7

    const QString bad = QStringLiteral("Bad reply");
    const long long huge = 1000000000000000000LL;
    // Twelve times the port's send counter is beyond 64 bits; the rates still come out.
    QTest::newRow("port counter beyond 64 bits twelvefold")
        << PortInfoEntityList{port(0, {endPoint(0, "5", "40", {packets(1000, 999, 990)})}, huge, 6 * huge, 9 * huge)}
        << QStringList{"10000.00PPM", "100000.00PPM", "5000000.00PPM", "2500000.00PPM"};
    // Counters that cannot be are a bad reply, not a rate.
    QTest::newRow("a negative link counter")
        << PortInfoEntityList{port(0, {endPoint(0, "5", "40", {packets(100, LLONG_MIN, 100)})}, 100, 1200, 1200)}
        << QStringList{bad, "0.00PPM", "0.00PPM", "0.00PPM"};
    // One bad link spoils the module's loss even though its second link is sound. The error rate
    // still comes out: (100 - 90) / 100 x 10000000 = 1000000.
    QTest::newRow("more received than sent on a link")
        << PortInfoEntityList{port(0, {endPoint(0, "5", "40", {packets(100, 150, 90), packets(100, 100, 100)})}, 100,
                                   1200, 1200)}
        << QStringList{bad, "1000000.00PPM", "0.00PPM", "0.00PPM"};
    // Both port rates divide by the sent count, so a negative one makes both of them bad.
    QTest::newRow("a negative port counter")
        << PortInfoEntityList{port(0, {endPoint(0, "5", "40", {packets(100, 100, 100)})}, -5, 0, LLONG_MIN)}
        << QStringList{"0.00PPM", "0.00PPM", bad, bad};
}

void tst_MonitorView::thirdGenerationBadCounters()
{
    QFETCH(PortInfoEntityList, ports);
    QFETCH(QStringList, rates);
    m_view->m_PackageLoseRateCheck = true;
    // With a limit of 0 any real loss turns red, so an uncoloured "Bad reply" shows that it was
    // kept out of the judging.
    m_view->m_PackageLoseRate = 0.0f;
    m_view->fill3rdTable(ports);
    const QTableWidget *third = table("tableWidget_3rd");
    QCOMPARE(rowTexts(third, 0).mid(4), rates);
    // A bad reply is no rate above the limit.
    QCOMPARE(isRed(third, 0, 4), rates.at(0) != QLatin1String("Bad reply") && rates.at(0) != QLatin1String("0.00PPM"));
}

void tst_MonitorView::portModules()
{
    // The classic fills list a module as often as it is reported, the third-generation fill once.
    VDL::RC::SRCMonitorInfo record{};
    record.portIndex = 7;
    record.moduleIndex = 2;
    // The fill methods add to the port map and do not clear it, which is why the dual-receiver
    // fill below makes it three entries for port 7.
    m_view->fillCommonTable({record, record});
    QCOMPARE(m_view->portModules().value(7), (QVector<int>{2, 2}));
    QCOMPARE(table("tableWidget")->rowCount(), 2);
    m_view->fillDualRecTable({record});
    QCOMPARE(m_view->portModules().value(7), (QVector<int>{2, 2, 2}));

    m_view->fill3rdTable({port(8, {endPoint(2, "5", "40"), endPoint(2, "5", "40")})});
    QCOMPARE(m_view->portModules().value(8), QVector<int>{2});
    // Listing the module once concerns the map alone: the table still has a row for each of the
    // two reports.
    QCOMPARE(table("tableWidget_3rd")->rowCount(), 2);
}

void tst_MonitorView::refreshReadsTheWall_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QByteArray>("filled");
    QTest::newRow("common") << 1 << QByteArray("tableWidget");
    QTest::newRow("dual receiver") << 2 << QByteArray("tableWidget_T58DualRec");
}

void tst_MonitorView::refreshReadsTheWall()
{
    QFETCH(int, mode);
    QFETCH(QByteArray, filled);

    changeAllCards(1, [](SimReceivingCard &card) { card.monitorTemperature = 25; });
    // Leftover rows beyond the four expected show whether the refresh sets the row count itself.
    table(filled)->setRowCount(9);
    m_view->m_DisplayMode = mode;
    // Emptied so that the entries examined below come from this refresh and not from connecting.
    SimWall::instance().callLog().clear();
    QCOMPARE(refresh(), QStringList());

    QTableWidget *target = table(filled);
    QCOMPARE(target->rowCount(), 4);
    const QStringList cells{rowTexts(target, 0).at(0), rowTexts(target, 1).at(1), rowTexts(target, 3).at(0)};
    QCOMPARE(cells, (QStringList{"1", "2", "2"}));
    // The whole map is compared, so the entries that portModules left for ports 7 and 8 must be
    // gone: a refresh starts the map afresh before filling.
    QCOMPARE(m_view->portModules(), (QMap<int, QVector<int>>{{0, {0, 1}}, {1, {0, 1}}}));

    const SimCallLog &log = SimWall::instance().callLog();
    QCOMPARE(log.calls(SimOp::ReadRCMonitorInfo).value(0).args.value(0).toInt(), 255);
    // Item detection is stopped directly before the monitor read and started directly after it,
    // with no other operation in between.
    QCOMPARE(neighbours(SimOp::ReadRCMonitorInfo),
             qMakePair(SimOp::StopCurrentUsingItemDetectServer, SimOp::StartCurrentUsingItemDetectServer));
    QCOMPARE(log.entries().value(0).op, SimOp::ReadConnection);
    QCOMPARE(log.count(SimOp::ReadRCMonitorInfo3rd), 0);
}

void tst_MonitorView::refreshOfBusCard()
{
    // The mode is still 1 from init, yet the third-generation table is the one filled: the kind of
    // card in use decides before the display mode does.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    changeAllCards(2, [](SimReceivingCard &card) { card.endPointType = 0; });
    // This card reports its temperature as text in degrees, so the ADC table plays no part; 80 is
    // above the limit of 65.
    changeCard(2, 1, 0, [](SimReceivingCard &card) { card.temperature = QStringLiteral("80"); });
    m_view->m_TemperatureCheck = true;
    m_view->m_MoreTemperature = 65;
    SimWall::instance().callLog().clear();
    QCOMPARE(refresh(), QStringList());

    const QTableWidget *third = table("tableWidget_3rd");
    QCOMPARE(third->rowCount(), 4);
    QCOMPARE(rowTexts(third, 2).mid(0, 4), (QStringList{"2", "1", "5.00V", "80celsius"}));
    QVERIFY(isRed(third, 2, 3));
    QCOMPARE(m_view->alarmRows(), MCMonitorTables::AlarmRows{2});
    const SimCallLog &log = SimWall::instance().callLog();
    // Needed for the last check too: neighbours gives back op itself when it finds nothing, which
    // would pass that comparison without any read.
    QCOMPARE(log.count(SimOp::ReadRCMonitorInfo3rd), 1);
    QCOMPARE(log.count(SimOp::ReadRCMonitorInfo), 0);
    // The bus read does not pause detection.
    QVERIFY(neighbours(SimOp::ReadRCMonitorInfo3rd).first != SimOp::StopCurrentUsingItemDetectServer);
}

void tst_MonitorView::failedReadEndsWithTheBox()
{
    // A successful refresh first puts four rows in the table, so that the count of 0 after the
    // failed read shows they were removed.
    refresh();
    SimWall::instance().callLog().clear();
    QCOMPARE(table("tableWidget")->rowCount(), 4);

    SimWall::instance().faults().failNext(SimOp::ReadRCMonitorInfo, SimFault::Timeout);
    QCOMPARE(refresh(), QStringList{"Tip|CheckMonitorInfo Failed."});
    QCOMPARE(table("tableWidget")->rowCount(), 0);
    QVERIFY(m_view->portModules().isEmpty());
    // Detection is resumed after the failed read.
    QCOMPARE(neighbours(SimOp::ReadRCMonitorInfo).second, SimOp::StartCurrentUsingItemDetectServer);

    // A card that no longer answers leaves the wall unlike its connection.
    changeCard(1, 1, 1, [](SimReceivingCard &card) { card.answers = false; });
    // The warning is the same as for a failed read, but here the read itself worked, so the three
    // cards that answered are still listed.
    QCOMPARE(refresh(), QStringList{"Tip|CheckMonitorInfo Failed."});
    QCOMPARE(table("tableWidget")->rowCount(), 3);

    // A failed connection read changes nothing of the monitor read.
    changeCard(1, 1, 1, [](SimReceivingCard &card) { card.answers = true; });
    // The refresh begins with a connection read. Its failure raises no box, and the four cards are
    // shown all the same.
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    QCOMPARE(refresh(), QStringList());
    QCOMPARE(table("tableWidget")->rowCount(), 4);

    // This part acts during the mask's hold: the hold keeps the program's own length meanwhile.
    const int shortHold = MaskWidget::setHoldTime(MaskWidget::kHoldMs);
    const auto restoreHold = qScopeGuard([shortHold] { MaskWidget::setHoldTime(shortHold); });
    // A card of other wiring comes into use while the mask closes: the cards read are checked
    // against the wiring of the card they were read from.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2, 1, 3)})));
    bool turned = false;
    QTimer turn;
    // Asks every millisecond whether the monitor read is in the log and switches to card 2 once it
    // is. Switching earlier would make the refresh read card 2 from the start.
    connect(&turn, &QTimer::timeout, this, [&] {
        if (SimWall::instance().callLog().count(SimOp::ReadRCMonitorInfo) == 0)
            return;
        // Stopped before the switch, so that events handled during it cannot start a second one.
        turn.stop();
        turned = TestWall::use(TestWall::uuidOf(2));
    });
    turn.start(1);
    QCOMPARE(refresh(), QStringList());
    // Without this check the test could pass with the switch not made or not successful, and then
    // the four rows would prove nothing.
    QVERIFY(turned);
    QCOMPARE(table("tableWidget")->rowCount(), 4);
}

// Checks the words under an installed catalogue; the shared view was built without it, so its
// tests expect the source texts instead.
void tst_MonitorView::catalogueWords()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    REQUIRE_LINGUIST_TOOL("lconvert");
    {
        const CatalogueKit::Installed english(QStringLiteral("en"));
        QVERIFY2(english.loaded(), qPrintable(english.error()));
        // Built after the catalogue is installed, so that header texts set during construction are
        // already translated.
        MCMonitor view;
        const auto *common = view.findChild<QTableWidget *>(QStringLiteral("tableWidget"));
        QCOMPARE(common->horizontalHeaderItem(3)->text(), QStringLiteral("Temperature"));
        // A zeroed record has the main-card bit clear, so the fill takes the backup word.
        VDL::RC::SRCMonitorInfo backup{};
        view.fillDualRecTable({backup});
        QCOMPARE(view.findChild<QTableWidget *>(QStringLiteral("tableWidget_T58DualRec"))->item(0, 2)->text(),
                 QStringLiteral("Backup card"));
    }
    // These spellings are the lookup keys of the catalogue. Changing them in the view alone would
    // lose the translation, so the view and the catalogues have to change together.
    for (const char *text : {"Tempature", "BackeUpCard"})
        QVERIFY2(CatalogueKit::chineseTranslates(QStringLiteral("MCMonitor"), QLatin1String(text)), text);
}

QTEST_MAIN(tst_MonitorView)
#include "tst_monitorview.moc"

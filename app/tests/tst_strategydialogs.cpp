// The brightness-strategy dialogs offscreen on the simulated wall: the list read from the card, the
// editor's range checks and "Implement", deletion and update with their counts, and the 30 places.
#include "MessageBoxAnswerer.h"
#include "TestWall.h"

#include "ProjectClient/AppSettings.h"
#include "screen/strategy/MCBrightnessStrategy.h"
#include "screen/strategy/MCBrightnessStrategyAdvancedSetting.h"
#include "screen/strategy/MCBrightnessStrategySetting.h"
#include "screen/strategy/MCCusStrategyListItemWidget.h"
#include "screen/strategy/MCCusUpdateStrategyListItemWidget.h"
#include "screen/strategy/MCUpdateBrightnessStrategy.h"

#include "cuswidget/TimeRangeSelectBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The length is passed explicitly because midnight and full hours contain zero bytes: hms(8, 0, 0)
// must stay three bytes, 08 00 00, and a constructor that stops at the first zero would keep only
// one.
QByteArray hms(int h, int m, int s)
{
    const char bytes[3] = {char(h), char(m), char(s)};
    return QByteArray(bytes, 3);
}

// Builds one strategy in the JSON form the simulated card loads. The times are three hex bytes for
// hour, minute and second, so "0c 00 00" is 12:00:00, not 0c as a decimal. Screen limits run from
// 30 to screenMax and ambient limits from 100 to 8000; the table checks look for these same
// numbers.
QJsonObject strategy(int id, const QString &start, const QString &end, int screenMax = 90)
{
    return QJsonObject{{QStringLiteral("id"), id},
                       {QStringLiteral("start"), start},
                       {QStringLiteral("end"), end},
                       {QStringLiteral("screen"), QJsonArray{30, screenMax}},
                       {QStringLiteral("ambient"), QJsonArray{100, 8000}},
                       {QStringLiteral("deviceName"), QStringLiteral("VK")}};
}

// The demo card's two strategies: 08:00:00-12:00:00 and 14:00:00-16:00:00.
QJsonArray demoStrategies()
{
    return {strategy(0, QStringLiteral("08 00 00"), QStringLiteral("0c 00 00")),
            strategy(1, QStringLiteral("0e 00 00"), QStringLiteral("10 00 00"))};
}

// `count` one-hour strategies from midnight, ids from 0.
QJsonArray hourlyStrategies(int count)
{
    QJsonArray list;
    for (int i = 0; i < count; ++i) {
        // The minute i / 24 keeps the starts distinct once the hours wrap: i = 5 gives 05:00 to
        // 05:30, i = 24 gives 00:01 to 00:31, and i = 30 gives 06:01 to 06:31. toHex with a space
        // yields the same "06 01 00" form that the strategy helper takes.
        const QString start = QString::fromLatin1(hms(i % 24, i / 24, 0).toHex(' '));
        const QString end = QString::fromLatin1(hms(i % 24, i / 24 + 30, 0).toHex(' '));
        list.append(strategy(i, start, end));
    }
    return list;
}

// Replaces the whole simulated wall by one with a single card, number 1, and connects to it. The
// result is false when loading or connecting fails, so callers wrap it in QVERIFY. Tests that need
// other strategies than the demo ones call it again after init.
bool loadCard(const QJsonArray &strategies)
{
    QJsonObject card = TestWall::senderCard(1, 2);
    card.insert(QStringLiteral("strategies"), strategies);
    return TestWall::loadAndConnect(TestWall::wall({card}), 1);
}

QList<VDL::tagAutoBrightnessStrategyInfo> cardStrategies()
{
    // The lambda returns the list by value, so callers get a snapshot of what the card holds now,
    // independent of what a dialog has cached. The card must exist in the loaded wall, since the
    // pointer is used unchecked.
    return SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->strategies; });
}

// Counts the logged calls of one kind, failed ones included: updateCounts expects three writes
// although the first of them timed out. Tests compare with absolute numbers, so what was logged
// before the dialog opened matters.
int calls(SimOp op)
{
    return SimWall::instance().callLog().count(op);
}

// The list dialog reads the card again a second after it opens. A test that counts reads or status
// messages, or ticks rows the refresh clears, starts once that read is done: on a busy machine its
// own steps can take longer than the second.
bool secondReadDone()
{
    // The wait keeps the event loop running, without which the dialog's timer could not fire. The
    // first read happens while the dialog is built, so a count of two means the delayed one is
    // through. A read made by the test itself before this call would be counted as well and end
    // the wait too early.
    return QTest::qWaitFor([] { return calls(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy) >= 2; }, 60000);
}

// Confirms a range in a row's popup as the user does.
void pickRange(QWidget *row, const QByteArray &start, const QByteArray &end)
{
    // The popup is never opened. Its signal is raised through the meta-object, so everything
    // connected to it runs as after a real choice. A failing QVERIFY in here leaves only this
    // helper; the calling test goes on and usually fails at its next comparison.
    auto *box = row->findChild<TimeRangeSelectBox *>(QStringLiteral("comboBoxTime"));
    QVERIFY(box);
    QObject *popup = nullptr;
    for (QObject *child : box->findChildren<QObject *>()) {
        // The popup is recognised by its class name at run time, so this test does not need the
        // declaration of that class.
        if (child->inherits("TimeRangeSelectDlg"))
            popup = child;
    }
    QVERIFY(popup);
    // Q_ARG types have to match the signal's parameter types exactly, otherwise invokeMethod finds
    // no such signal and returns false. The text is a mere label here; the three-byte start and
    // end carry the range.
    QVERIFY(QMetaObject::invokeMethod(popup, "sig_Time", Q_ARG(QString, QStringLiteral("range")), Q_ARG(QByteArray, start),
                                      Q_ARG(QByteArray, end)));
}

void setLimits(QWidget *row, double screenMin, double screenMax, int envMin, int envMax)
{
    // The boxes are looked up by object name and used unchecked, so the names must match the row's
    // form. Qt clamps a value outside a box's range without complaint, which would make a test
    // work with other limits than it names.
    row->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_MinimumBrightness_S"))->setValue(screenMin);
    row->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_MaximumBrightness_S"))->setValue(screenMax);
    row->findChild<QSpinBox *>(QStringLiteral("spinBox_MinimumBrightness_E"))->setValue(envMin);
    row->findChild<QSpinBox *>(QStringLiteral("spinBox_MaximumBrightness_E"))->setValue(envMax);
}

QString errorLine(QWidget *row)
{
    auto *bar = row->findChild<QStatusBar *>();
    // An accepted range shows as an empty message. A missing status bar therefore returns a marker
    // text instead, so that it can't pass for acceptance in a comparison with QString().
    return bar ? bar->currentMessage() : QStringLiteral("<no error line>");
}

QListWidget *editorList(MCBrightnessStrategySetting &editor)
{
    return editor.findChild<QListWidget *>(QStringLiteral("listNewStrategy"));
}

// Finds the row by its present position. Removing or writing a row shifts those below it, so the
// tests either look a row up again after such a step or keep the widget pointer of a row that
// stays.
QWidget *editorRow(MCBrightnessStrategySetting &editor, int row)
{
    QListWidget *list = editorList(editor);
    return list->itemWidget(list->item(row));
}

QString countLine(MCBrightnessStrategySetting &editor)
{
    return editor.findChild<QLabel *>(QStringLiteral("labelTip"))->text();
}

// The card's 30 places, and in total the strategies the card holds (its places less those still
// free) with the editor's new rows.
QString countLineOf(int freePlaces, int rows)
{
    // The second number is 30 - freePlaces + rows. With 28 free places and one editor row it is 30
    // - 28 + 1 = 3: two strategies on the card and the one being edited. The markup has to match
    // the label's text character for character.
    return QStringLiteral("Maximum number of policy setting items: <font color = #00BFFF>%1</font>   There are currently "
                          "<font color=\"#ff6b6b\">%2</font> in total")
        .arg(30)
        .arg(30 - freePlaces + rows);
}

QTableWidget *table(MCBrightnessStrategy &dialog)
{
    return dialog.findChild<QTableWidget *>(QStringLiteral("listStrategy"));
}

QPushButton *button(QWidget &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

// Ticks the boxes of these table rows as a click does.
void tick(MCBrightnessStrategy &dialog, const QList<int> &rows)
{
    for (int row : rows) {
        // Column 0 holds the tick box. Setting the state from code does not emit itemClicked, so
        // the signal is raised by hand, after the state has changed, as the dialog would see it
        // with a real click.
        QTableWidgetItem *item = table(dialog)->item(row, 0);
        item->setCheckState(Qt::Checked);
        emit table(dialog)->itemClicked(item);
    }
}

// Every non-empty message the dialog's status bar showed.
class StatusLog : public QObject
{
public:
    // Only messages shown after construction are caught, so a log is created right before the step
    // under test. Empty texts are dropped because Qt also reports the clearing of a message. Using
    // this object as the connection's context ends the connection when the log goes out of scope.
    explicit StatusLog(QWidget &dialog)
    {
        connect(dialog.findChild<QStatusBar *>(), &QStatusBar::messageChanged, this, [this](const QString &text) {
            if (!text.isEmpty())
                messages.append(text);
        });
    }
    QStringList messages;
};

} // namespace

// Qt Test runs the private slots in the order they are declared: initTestCase once, then init
// before each test function and again before each data row. A slot ending in _data supplies the
// rows for the test of the same name. Each test builds its own dialogs, so only the simulated
// wall, the settings and the temporary directory are shared, and init renews the wall.
class TestStrategyDialogs : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void listReadsTheCard();
    void failedReadChangesNothing();
    void unusualAnswers();
    void rangesAgainstCardAndRows_data();
    void rangesAgainstCardAndRows();
    void refusedRowReleasesNothing();
    void implementWritesValidRows();
    void implementChecksTheCardAgain_data();
    void implementChecksTheCardAgain();
    void editorRowsAndPlaces();
    void advancedValues();
    void deleteCounts();
    void updateCounts();
    void updateAllThenRefresh();
    void updateRefusesOverlaps();
    void updateChecksTheCardNow();
    void thirtyPlaces();
    void resetViewReadsTheCard();
    void listOfTheCardInUse_data();
    void listOfTheCardInUse();
    void grabs();

private:
    // Holds the settings file and the binary records handed to Python. Qt removes the directory
    // when the test object is destroyed.
    QTemporaryDir m_dir;
};

void TestStrategyDialogs::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The path is set before any dialog exists, so settings are read from and written to the
    // temporary directory. The language is fixed as well, because the tests compare English texts
    // literally.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    appSettings().lastLanguage = QStringLiteral("en");
}

void TestStrategyDialogs::init()
{
    QVERIFY(loadCard(demoStrategies()));
}

void TestStrategyDialogs::listReadsTheCard()
{
    MCBrightnessStrategy dialog;
    QTableWidget *list = table(dialog);
    // Exactly one read right after construction shows that the constructor reads the card itself,
    // without waiting for the event loop.
    QCOMPARE(calls(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy), 1);
    QCOMPARE(list->columnCount(), 11);
    QCOMPARE(list->horizontalHeaderItem(2)->text(), QStringLiteral("Time"));
    // The header is compared exactly as the dialog spells it, so a change of that text in the
    // dialog or its translation has to be made here too.
    QCOMPARE(list->horizontalHeaderItem(10)->text(), QStringLiteral("DefauleBrightness(%)"));
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->rowHeight(0), 40);
    // The visible number counts from 1 while the card's id counts from 0 and sits in the tick
    // item's user data, which is why the second row shows 2 but carries id 1.
    QCOMPARE(list->item(1, 1)->text(), QStringLiteral("2"));
    QCOMPARE(list->item(0, 2)->text(), QStringLiteral("08:00:00-12:00:00"));
    QCOMPARE(list->item(1, 2)->text(), QStringLiteral("14:00:00-16:00:00"));
    QCOMPARE(list->item(0, 4)->text(), QStringLiteral("90"));
    QCOMPARE(list->item(0, 6)->text(), QStringLiteral("8000"));
    QCOMPARE(list->item(0, 7)->text(), QStringLiteral("VK"));
    QCOMPARE(list->item(0, 2)->textAlignment(), int(Qt::AlignCenter));
    QCOMPARE(list->item(1, 0)->data(Qt::UserRole).toInt(), 1);
    // The dialog is never shown in this test, so isVisible would be false for every child.
    // isHidden tells whether the widget itself was hidden explicitly, which is what edit mode
    // switches.
    QVERIFY(list->isColumnHidden(0));
    QVERIFY(button(dialog, "btnDeleteStrategy")->isHidden());
    QVERIFY(dialog.findChild<QLabel *>(QStringLiteral("tip"))->isHidden());
    QCOMPARE(dialog.findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Refresh succeeded."));

    // A second read follows a second later.
    QVERIFY(secondReadDone());
    QCOMPARE(calls(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy), 2);
    QCOMPARE(list->rowCount(), 2);

    // Edit mode shows the boxes; leaving it unticks them all, so nothing is left to delete.
    button(dialog, "btnEditMode")->click();
    QVERIFY(!list->isColumnHidden(0));
    QVERIFY(!button(dialog, "btnDeleteStrategy")->isHidden());
    tick(dialog, {0, 1});
    button(dialog, "btnEditMode")->click();
    // Only one box is inspected here; the delete and update clicks below cover the rest, since
    // either would act on a tick that was still remembered.
    QCOMPARE(list->item(0, 0)->checkState(), Qt::Unchecked);
    button(dialog, "btnEditMode")->click();
    StatusLog log(dialog);
    button(dialog, "btnDeleteStrategy")->click();
    QCOMPARE(log.messages, QStringList{QStringLiteral("No strategys to delete.")});
    button(dialog, "btnUpdateStrategy")->click();
    QCOMPARE(log.messages.last(), QStringLiteral("No strategys to update."));
    // With nothing ticked, both buttons stop at the message, so no deletion reaches the card.
    QCOMPARE(calls(SimOp::DeleteAutoVideoSourceBrightnessCtrlStrategy), 0);
}

void TestStrategyDialogs::failedReadChangesNothing()
{
    MCBrightnessStrategy dialog;
    // The card now holds one strategy while the dialog still lists the two it read on opening. A
    // refresh that got through would shrink the table to one row, so two rows after the failed one
    // prove that the old list was kept.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->strategies.removeFirst(); });
    button(dialog, "btnEditMode")->click();
    tick(dialog, {1});
    SimWall::instance().faults().failNext(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    dialog.on_toolBtnRefreshList_clicked();
    QCOMPARE(table(dialog)->rowCount(), 2);
    QCOMPARE(table(dialog)->item(1, 0)->checkState(), Qt::Checked);
    // The message set before the read stays, because no success text replaces it after the
    // timeout.
    QCOMPARE(dialog.findChild<QStatusBar *>()->currentMessage(), QStringLiteral("Refreshing..."));
    // The tick still counts: the update dialog gets the cached strategy.
    button(dialog, "btnUpdateStrategy")->click();
    auto *update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    QVERIFY(update && update->isVisible());
    QCOMPARE(update->findChild<QListWidget *>(QStringLiteral("listWidget"))->count(), 1);
}

void TestStrategyDialogs::unusualAnswers()
{
    // Times shorter than three bytes show as zeros; a repeated id is shown twice but kept once, the
    // later entry winning; a strategy without variations cannot be written back.
    QJsonArray list = demoStrategies();
    // Hex 08 is a single byte where three are expected, so the start cannot be formatted. The test
    // shows that the whole range then reads as zeros, although the end, 09 00 00, is complete.
    list.append(strategy(5, QStringLiteral("08"), QStringLiteral("09 00 00")));
    list.append(strategy(1, QStringLiteral("11 00 00"), QStringLiteral("12 00 00"), 77));
    QJsonObject zero = strategy(6, QStringLiteral("13 00 00"), QStringLiteral("14 00 00"));
    zero.insert(QStringLiteral("brightnessVariation"), 0);
    list.append(zero);
    QVERIFY(loadCard(list));
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    QCOMPARE(table(dialog)->rowCount(), 5);
    QCOMPARE(table(dialog)->item(2, 2)->text(), QStringLiteral("00:00:00-00:00:00"));

    button(dialog, "btnEditMode")->click();
    // Rows 1 and 3 both carry id 1 and row 4 carries id 6. Three ticks therefore become two rows
    // in the update dialog, and the one for id 1 has the values of the later entry: a maximum of
    // 77 and a start of hex 11, which is 17:00.
    tick(dialog, {1, 3, 4});
    button(dialog, "btnUpdateStrategy")->click();
    auto *update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    QListWidget *rows = update->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(rows->count(), 2);
    auto *first = qobject_cast<MCCusUpdateStrategyListItemWidget *>(rows->itemWidget(rows->item(0)));
    QCOMPARE(first->strategyInfo().screenMaxBrightness, quint16(77));
    QCOMPARE(first->strategyInfo().startTime, hms(17, 0, 0));

    // The row without variations is skipped; the other is written under its own id.
    MessageBoxAnswerer answerer;
    QSignalSpy done(update, &MCUpdateBrightnessStrategy::sig_updateDone);
    update->on_btnOK_clicked();
    QCOMPARE(done.count(), 1);
    // The second argument of the signal is the number of strategies written so far in this run.
    // One was written and the other skipped, so it is 1, and the skipped row is the one left in
    // the dialog.
    QCOMPARE(done.at(0).at(1).toInt(), 1);
    QCOMPARE(rows->count(), 1);
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 1);
    // A message box appears only when a run writes nothing at all; a single written row is enough
    // to keep it away.
    QVERIFY(answerer.seen.isEmpty());
}

void TestStrategyDialogs::rangesAgainstCardAndRows_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<bool>("accepted");
    // Two ranges overlap when each starts before the other ends. 10-13 against 08-12: 10 is before
    // 12 and 8 is before 13, so it is refused. 12-14 against 08-12: 12 is not before 12, so
    // touching ends are free.
    QTest::newRow("10-13 overlaps 08-12") << hms(10, 0, 0) << hms(13, 0, 0) << false;
    QTest::newRow("12-14 touches both") << hms(12, 0, 0) << hms(14, 0, 0) << true;
    QTest::newRow("16-17 after the last") << hms(16, 0, 0) << hms(17, 0, 0) << true;
    QTest::newRow("13-15 overlaps 14-16") << hms(13, 0, 0) << hms(15, 0, 0) << false;
    QTest::newRow("08-09 same start") << hms(8, 0, 0) << hms(9, 0, 0) << false;
    QTest::newRow("06-07 before the first") << hms(6, 0, 0) << hms(7, 0, 0) << true;
}

void TestStrategyDialogs::rangesAgainstCardAndRows()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(bool, accepted);
    // No list dialog is open to fetch the strategies, so the test reads the card itself. The
    // editor judges a picked range against the list this read leaves behind, and without it the
    // card's ranges would not count.
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    MCBrightnessStrategySetting editor;
    pickRange(editorRow(editor, 0), start, end);
    QCOMPARE(errorLine(editorRow(editor, 0)), accepted ? QString() : QStringLiteral("Time range overlaps."));

    // A second row cannot take what the first accepted, nor overlap it.
    editor.on_btnAdd_clicked();
    // The new row is refused in every data row, though for different reasons: where the first row
    // was accepted, it now holds the same range; where it was refused, the card's strategy still
    // stands in the way.
    pickRange(editorRow(editor, 1), start, end);
    QCOMPARE(errorLine(editorRow(editor, 1)), QStringLiteral("Time range overlaps."));
}

void TestStrategyDialogs::refusedRowReleasesNothing()
{
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    MCBrightnessStrategySetting editor;
    // A fresh editor already has one row, so two additions make three.
    editor.on_btnAdd_clicked();
    editor.on_btnAdd_clicked();
    QWidget *first = editorRow(editor, 0);
    QWidget *second = editorRow(editor, 1);
    QWidget *third = editorRow(editor, 2);
    pickRange(first, hms(18, 0, 0), hms(19, 0, 0));
    QCOMPARE(errorLine(first), QString());
    // Refused for sharing the first row's start, the second row moves on: the first keeps its range.
    pickRange(second, hms(18, 0, 0), hms(18, 30, 0));
    QCOMPARE(errorLine(second), QStringLiteral("Time range overlaps."));
    pickRange(second, hms(20, 0, 0), hms(21, 0, 0));
    QCOMPARE(errorLine(second), QString());
    // The second row's move from its refused 18:00-18:30 to 20-21 must not free the first row's
    // start of 18:00. If the refused attempt had been noted as the second row's own range, moving
    // on would have released it and this pick would be accepted.
    pickRange(third, hms(18, 0, 0), hms(19, 0, 0));
    QCOMPARE(errorLine(third), QStringLiteral("Time range overlaps."));
    // 18:30-20:30 cuts into both held ranges, 18-19 and 20-21, without sharing a start with
    // either, so a check that compared only start times would miss it.
    pickRange(third, hms(18, 30, 0), hms(20, 30, 0));
    QCOMPARE(errorLine(third), QStringLiteral("Time range overlaps."));

    // A row that picks another range frees its old one for the others.
    pickRange(first, hms(6, 0, 0), hms(7, 0, 0));
    QCOMPARE(errorLine(first), QString());
    pickRange(third, hms(18, 0, 0), hms(19, 0, 0));
    QCOMPARE(errorLine(third), QString());
    // A removed row frees its range too.
    editorList(editor)->clearSelection();
    editorList(editor)->setCurrentRow(1);
    editor.on_btnDelete_clicked();
    QCOMPARE(editorList(editor)->count(), 2);
    editor.on_btnAdd_clicked();
    pickRange(editorRow(editor, 2), hms(20, 0, 0), hms(21, 0, 0));
    QCOMPARE(errorLine(editorRow(editor, 2)), QString());
}

void TestStrategyDialogs::implementWritesValidRows()
{
    QVERIFY(loadCard({}));
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    MCBrightnessStrategySetting editor;
    // An empty card has all 30 places free. The standalone editor is told so here, as no list
    // dialog passes it the number.
    editor.resetList(30);
    editor.on_btnAdd_clicked();
    editor.on_btnAdd_clicked();
    pickRange(editorRow(editor, 0), hms(6, 30, 0), hms(18, 0, 0));
    setLimits(editorRow(editor, 0), 20, 80, 100, 5000);
    pickRange(editorRow(editor, 1), hms(18, 0, 0), hms(19, 0, 0));
    // Minimum and maximum are both 50, so the row has no usable brightness span. It is left out of
    // the run but stays in the editor, while the rows before and after it are still written.
    setLimits(editorRow(editor, 1), 50, 50, 100, 5000);
    pickRange(editorRow(editor, 2), hms(19, 0, 0), hms(20, 0, 0));
    // The fractions do not survive the 16-bit fields of the record: 10.7 is written as 10 and 80.2
    // as 80. The ambient limits 0 and 1 are the narrowest span this test expects to pass.
    setLimits(editorRow(editor, 2), 10.7, 80.2, 0, 1);
    editor.findChild<QComboBox *>(QStringLiteral("comboBox_DevName"))->setCurrentIndex(1);

    MessageBoxAnswerer answerer;
    QSignalSpy done(&editor, &MCBrightnessStrategySetting::sig_AddNewStrategysDone);
    editor.on_btnImplement_clicked();
    QCOMPARE(done.count(), 1);
    // The flag is true as soon as something was stored, even though the middle row was passed
    // over.
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QVERIFY(answerer.seen.isEmpty());
    QVERIFY(editor.findChild<QPushButton *>(QStringLiteral("btnImplement"))->isEnabled());

    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy);
    QCOMPARE(writes.size(), 2);
    QCOMPARE(writes.at(0).args.at(0).toString(), QStringLiteral("ZQ"));
    QCOMPARE(writes.at(1).args.at(0).toString(), QStringLiteral("ZQ"));
    // One record is 22 bytes, little-endian: ffff in the place where an update carries the
    // strategy's id, 06 1e 00 for 06:30:00, 12 00 00 for 18:00:00, then 1400 = 20, 5000 = 80, 6400
    // = 100 and 8813 = 5000. The last six bytes, 10, 1 and 50, are the advanced dialog's initial
    // values.
    QCOMPARE(writes.at(0).args.at(1).toByteArray(), QByteArray::fromHex("ffff061e0012000014005000640088130a0001003200"));

    // The records as an independent reader takes them apart.
    if (QFileInfo::exists(QStringLiteral(TEST_PYTHON3))) {
        const QString path = m_dir.filePath(QStringLiteral("records.bin"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(writes.at(0).args.at(1).toByteArray() + writes.at(1).args.at(1).toByteArray());
        // Closing flushes the data, so the Python process sees both complete records.
        file.close();
        // The format "<H6B7H" means little-endian without padding: 2 + 6 + 14 = 22 bytes, the same
        // step the loop uses. If a field is added to the record, the format and both occurrences
        // of 22 have to change together.
        const char *script = R"(
import json, struct, sys
data = open(sys.argv[1], "rb").read()
print(json.dumps([list(struct.unpack("<H6B7H", data[i:i + 22])) for i in range(0, len(data), 22)]))
)";
        QProcess python;
        python.start(QStringLiteral(TEST_PYTHON3), {QStringLiteral("-c"), QString::fromLatin1(script), path});
        QVERIFY(python.waitForFinished(30000));
        QCOMPARE(python.exitCode(), 0);
        const QJsonArray records = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
        QCOMPARE(records.size(), 2);
        QCOMPARE(records.at(0).toArray(),
                 (QJsonArray{0xFFFF, 6, 30, 0, 18, 0, 0, 20, 80, 100, 5000, 10, 1, 50}));
        QCOMPARE(records.at(1).toArray(), (QJsonArray{0xFFFF, 19, 0, 0, 20, 0, 0, 10, 80, 0, 1, 10, 1, 50}));
    }

    // The written rows leave; the middle one stays, and two places fewer are left.
    QCOMPARE(editorList(editor)->count(), 1);
    QCOMPARE(countLine(editor), countLineOf(28, 1));
    QCOMPARE(cardStrategies().size(), 2);
    QCOMPARE(cardStrategies().at(0).deviceName, QStringLiteral("ZQ"));

    // A run that stores nothing says so.
    editor.on_btnImplement_clicked();
    QCOMPARE(done.count(), 2);
    QCOMPARE(done.at(1).at(0).toBool(), false);
    // QTRY_COMPARE keeps processing events until the box has appeared and been answered, so the
    // check does not depend on that having happened when the slot returns.
    QTRY_COMPARE(answerer.seen, QStringList{QStringLiteral("Tip|Execute failed.")});

    // A refused write keeps its row, its place and its range.
    setLimits(editorRow(editor, 0), 20, 50, 100, 5000);
    SimWall::instance().faults().failNext(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    editor.on_btnImplement_clicked();
    QCOMPARE(done.at(2).at(0).toBool(), false);
    QCOMPARE(editorList(editor)->count(), 1);
    QCOMPARE(countLine(editor), countLineOf(28, 1));
    editor.on_btnAdd_clicked();
    pickRange(editorRow(editor, 1), hms(18, 0, 0), hms(19, 0, 0));
    QCOMPARE(errorLine(editorRow(editor, 1)), QStringLiteral("Time range overlaps."));
}

void TestStrategyDialogs::implementChecksTheCardAgain_data()
{
    QTest::addColumn<bool>("throughUpdateDialog");
    QTest::newRow("moved by the update dialog") << true;
    QTest::newRow("moved on the card by someone else") << false;
}

void TestStrategyDialogs::implementChecksTheCardAgain()
{
    QFETCH(bool, throughUpdateDialog);
    MCBrightnessStrategy dialog;
    button(dialog, "btnAddNewStrategy")->click();
    auto *editor = dialog.findChild<MCBrightnessStrategySetting *>();
    QVERIFY(editor && editor->isVisible());
    editor->on_btnAdd_clicked();
    pickRange(editorRow(*editor, 0), hms(18, 0, 0), hms(19, 0, 0));
    pickRange(editorRow(*editor, 1), hms(6, 0, 0), hms(7, 0, 0));
    for (int row = 0; row < 2; ++row) {
        setLimits(editorRow(*editor, row), 20, 80, 100, 5000);
        QCOMPARE(errorLine(editorRow(*editor, row)), QString());
    }

    // While the editor is open, the card's 14-16 becomes 18:30-20:00.
    if (throughUpdateDialog) {
        // The two data rows differ in who makes the change. Through the update dialog the program
        // itself writes the new range; in the other branch the model is altered behind its back,
        // and only a fresh read during the run can reveal it.
        button(dialog, "btnEditMode")->click();
        tick(dialog, {1});
        button(dialog, "btnUpdateStrategy")->click();
        auto *update = dialog.findChild<MCUpdateBrightnessStrategy *>();
        QListWidget *rows = update->findChild<QListWidget *>(QStringLiteral("listWidget"));
        pickRange(rows->itemWidget(rows->item(0)), hms(18, 30, 0), hms(20, 0, 0));
        update->on_btnOK_clicked();
    } else {
        SimWall::instance().write([](SimWallModel &model) {
            VDL::tagAutoBrightnessStrategyInfo &moved = model.card(TestWall::uuidOf(1))->strategies[1];
            moved.startTime = hms(18, 30, 0);
            moved.endTime = hms(20, 0, 0);
        });
    }
    QCOMPARE(cardStrategies().at(1).startTime, hms(18, 30, 0));

    // The run writes only the row that still fits; the other says why and stays for another range.
    SimWall::instance().callLog().clear();
    MessageBoxAnswerer answerer;
    QSignalSpy done(editor, &MCBrightnessStrategySetting::sig_AddNewStrategysDone);
    editor->on_btnImplement_clicked();
    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy);
    QCOMPARE(writes.size(), 1);
    // The first two bytes are the id field, so mid(2, 6) takes the start and the end. Row 0 is
    // refused because 18:30 lies inside its 18-19; the written row is the one with 06-07.
    QCOMPARE(writes.at(0).args.at(1).toByteArray().mid(2, 6), hms(6, 0, 0) + hms(7, 0, 0));
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toBool(), true);
    QVERIFY(answerer.seen.isEmpty());
    QCOMPARE(editorList(*editor)->count(), 1);
    QCOMPARE(errorLine(editorRow(*editor, 0)), QStringLiteral("Time range overlaps."));
    QCOMPARE(cardStrategies().size(), 3);
    // The refused row holds no range any more: another row may take what still fits of it.
    editor->on_btnAdd_clicked();
    // 18:00-18:30 ends exactly where the moved strategy begins, so the card allows it. It would
    // still be refused if the row left behind went on holding 18-19.
    pickRange(editorRow(*editor, 1), hms(18, 0, 0), hms(18, 30, 0));
    QCOMPARE(errorLine(editorRow(*editor, 1)), QString());
}

void TestStrategyDialogs::editorRowsAndPlaces()
{
    MCBrightnessStrategySetting editor;
    editor.resetList(2);
    QCOMPARE(editorList(editor)->count(), 1);
    QCOMPARE(countLine(editor), countLineOf(2, 1));
    editor.on_btnAdd_clicked();
    editor.on_btnAdd_clicked();
    // With two free places the first addition fills the last one and the second does nothing: 30 -
    // 2 + 2 = 30 in total.
    QCOMPARE(editorList(editor)->count(), 2);
    QCOMPARE(countLine(editor), countLineOf(2, 2));

    // "- Delete": the current row, never the last one; removing every row leaves a fresh one.
    editorList(editor)->setCurrentRow(0);
    editor.on_btnDelete_clicked();
    QCOMPARE(editorList(editor)->count(), 1);
    editor.on_btnDelete_clicked();
    QCOMPARE(editorList(editor)->count(), 1);
    editor.on_btnAdd_clicked();
    editorList(editor)->selectAll();
    editor.on_btnDelete_clicked();
    QCOMPARE(editorList(editor)->count(), 1);

    // Deletions in the list raise the places only while the editor is shown.
    editor.slot_deleteStrategyDone(5);
    QCOMPARE(countLine(editor), countLineOf(2, 1));
    editor.show();
    editor.slot_deleteStrategyDone(5);
    // The slot takes the new number of free places, not an increase. 5 replaces the earlier 2 and
    // the line shows 30 - 5 + 1 = 26; adding it up would have given 24.
    QCOMPARE(countLine(editor), countLineOf(5, 1));

    // A blank sensor type is refused before anything is sent.
    auto *sensor = editor.findChild<QComboBox *>(QStringLiteral("comboBox_DevName"));
    // Only the item's data is blanked, not its visible text, because the sensor name is taken from
    // the data. A space and a tab count as blank, so the check has to trim before it tests for
    // emptiness.
    sensor->setItemData(0, QStringLiteral(" \t"));
    sensor->setCurrentIndex(0);
    MessageBoxAnswerer answerer;
    editor.on_btnImplement_clicked();
    QTRY_COMPARE(answerer.seen, QStringList{QStringLiteral("Tip|Please enter a valid device name first.")});
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 0);
}

void TestStrategyDialogs::advancedValues()
{
    MCBrightnessStrategySetting editor;
    editor.show();
    editor.on_btnAdvancedSetting_clicked();
    auto *advanced = editor.findChild<MCBrightnessStrategyAdvancedSetting *>();
    QVERIFY(advanced && advanced->isVisible());
    // Three 16-bit little-endian values: 0a00 is 10, 0100 is 1 and 3200 is 50. The maximum of
    // 65535 checked below is the largest number such a field can hold.
    QCOMPARE(advanced->advancedData(), QByteArray::fromHex("0a0001003200"));
    auto *variation = advanced->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightnessVarRange"));
    QCOMPARE(advanced->findChild<QSpinBox *>(QStringLiteral("spinBoxTimeVarRange"))->maximum(), 65535);
    variation->setValue(20);
    advanced->close();
    // Closing without saving discards the edit, so the box is back at 10 and the bytes for a write
    // remain as they were.
    QCOMPARE(variation->value(), 10);

    editor.on_btnAdvancedSetting_clicked();
    variation->setValue(20);
    advanced->findChild<QPushButton *>(QStringLiteral("btnSave"))->click();
    QCOMPARE(advanced->advancedData(), QByteArray::fromHex("140001003200"));
    editor.on_btnAdvancedSetting_clicked();
    variation->setValue(30);
    advanced->reject();
    // Rejecting goes back to the last saved value, 20, and not to the initial 10.
    QCOMPARE(variation->value(), 20);

    // Closing the editor takes the advanced dialog with it.
    QPointer<MCBrightnessStrategyAdvancedSetting> gone(advanced);
    editor.close();
    // No event loop runs between closing and this check, so the advanced dialog must be deleted
    // during the close itself. A deferred deletion would still leave the pointer set.
    QVERIFY(gone.isNull());
}

void TestStrategyDialogs::deleteCounts()
{
    QJsonArray three = demoStrategies();
    three.append(strategy(2, QStringLiteral("11 00 00"), QStringLiteral("12 00 00")));
    QVERIFY(loadCard(three));
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    button(dialog, "btnAddNewStrategy")->click();
    auto *editor = dialog.findChild<MCBrightnessStrategySetting *>();
    QVERIFY(editor && editor->isVisible());
    // Three strategies leave 27 places; with the editor's single row the line reads 30 - 27 + 1 =
    // 4.
    QCOMPARE(countLine(*editor), countLineOf(27, 1));

    button(dialog, "btnEditMode")->click();
    tick(dialog, {0, 1, 2});
    // The card no longer knows the second one.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->strategies.removeAt(1); });
    StatusLog log(dialog);
    button(dialog, "btnDeleteStrategy")->click();
    // The counter reports after each attempt. The second strategy is gone from the card, so its
    // deletion fails and the number stays at 1 before the third raises it to 2. One success is
    // enough for the closing text to be the good one.
    QCOMPARE(log.messages, (QStringList{QStringLiteral("Deleting..."), QStringLiteral("Deleting...(Succeeded: 1)"),
                                        QStringLiteral("Deleting...(Succeeded: 1)"), QStringLiteral("Deleting...(Succeeded: 2)"),
                                        QStringLiteral("Delete succeeded."), QStringLiteral("Refreshing..."),
                                        QStringLiteral("Refresh succeeded.")}));
    // The 27 free places grow by the two deletions that succeeded, giving 29.
    QCOMPARE(countLine(*editor), countLineOf(29, 1));
    QVERIFY(cardStrategies().isEmpty());
    QCOMPARE(table(dialog)->rowCount(), 0);

    // Nothing is ticked after the refresh; a failed delete keeps its tick and says so.
    QVERIFY(loadCard(demoStrategies()));
    dialog.on_toolBtnRefreshList_clicked();
    tick(dialog, {1});
    SimWall::instance().faults().failNext(SimOp::DeleteAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    // A successful refresh would rebuild the table and clear the ticks. With the read failing too,
    // the table stays as it was and the kept tick can be checked.
    SimWall::instance().faults().failNext(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    log.messages.clear();
    button(dialog, "btnDeleteStrategy")->click();
    QCOMPARE(log.messages.mid(0, 3), (QStringList{QStringLiteral("Deleting..."), QStringLiteral("Deleting...(Succeeded: 0)"),
                                                  QStringLiteral("Delete failed.")}));
    QCOMPARE(table(dialog)->item(1, 0)->checkState(), Qt::Checked);
    QCOMPARE(cardStrategies().size(), 2);
}

void TestStrategyDialogs::updateCounts()
{
    QJsonArray three = demoStrategies();
    three.append(strategy(2, QStringLiteral("11 00 00"), QStringLiteral("12 00 00")));
    QVERIFY(loadCard(three));
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    button(dialog, "btnEditMode")->click();
    tick(dialog, {0, 1, 2});
    button(dialog, "btnUpdateStrategy")->click();
    auto *update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    QListWidget *rows = update->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QCOMPARE(rows->count(), 3);
    QVERIFY(!button(dialog, "btnEditMode")->isEnabled());
    QVERIFY(!button(dialog, "btnAddNewStrategy")->isEnabled());
    // Each row gets its own maximum, 60, 61 and 62, so the later checks can tell which strategy
    // reached the card and which table row was changed.
    for (int row = 0; row < 3; ++row)
        rows->itemWidget(rows->item(row))->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_MaximumBrightness_S"))->setValue(60 + row);

    // The fault hits only the next write, which is the first row's. The run carries on after it,
    // so rows 1 and 2 are written and the signal comes twice, with the counts 1 and 2.
    SimWall::instance().faults().failNext(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    QSignalSpy done(update, &MCUpdateBrightnessStrategy::sig_updateDone);
    QSignalSpy finished(update, &QDialog::finished);
    StatusLog log(dialog);
    update->on_btnOK_clicked();
    QCOMPARE(done.count(), 2);
    QCOMPARE(done.at(0).at(1).toInt(), 1);
    QCOMPARE(done.at(1).at(1).toInt(), 2);
    QCOMPARE(log.messages, (QStringList{QStringLiteral("Updating...(Succeeded: 1)"), QStringLiteral("Updating...(Succeeded: 2)")}));
    // The written rows show their new values, ticks kept; the failed one stays in the dialog.
    QCOMPARE(table(dialog)->item(1, 4)->text(), QStringLiteral("61"));
    QCOMPARE(table(dialog)->item(2, 4)->text(), QStringLiteral("62"));
    // The failed strategy keeps its 90 in the table: a row is changed only after its own write
    // succeeded, not when the run starts.
    QCOMPARE(table(dialog)->item(0, 4)->text(), QStringLiteral("90"));
    QCOMPARE(table(dialog)->item(2, 0)->checkState(), Qt::Checked);
    QCOMPARE(table(dialog)->item(2, 7)->text(), QStringLiteral("VK"));
    QCOMPARE(cardStrategies().at(2).screenMaxBrightness, quint16(62));
    QCOMPARE(rows->count(), 1);
    QCOMPARE(qobject_cast<MCCusUpdateStrategyListItemWidget *>(rows->itemWidget(rows->item(0)))->strategyInfo().id, quint16(0));
    QVERIFY(update->isVisible());
    // The dialog has neither closed nor finished while a row is left to retry, and the list
    // dialog's buttons stay locked for as long.
    QCOMPARE(finished.count(), 0);
    QVERIFY(!button(dialog, "btnEditMode")->isEnabled());

    // Leaving the update dialog gives the buttons back.
    update->on_btnCancel_clicked();
    QVERIFY(!update->isVisible());
    QVERIFY(button(dialog, "btnEditMode")->isEnabled());
    QVERIFY(button(dialog, "btnAddNewStrategy")->isEnabled());
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 3);
}

void TestStrategyDialogs::updateAllThenRefresh()
{
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    button(dialog, "btnEditMode")->click();
    tick(dialog, {0});
    button(dialog, "btnUpdateStrategy")->click();
    auto *update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    QListWidget *rows = update->findChild<QListWidget *>(QStringLiteral("listWidget"));
    rows->itemWidget(rows->item(0))->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_MaximumBrightness_S"))->setValue(95);
    // The reads so far are taken as a base, since the opening and its delayed refresh have already
    // added to the count.
    const int reads = calls(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy);
    StatusLog log(dialog);
    update->on_btnOK_clicked();
    QCOMPARE(log.messages.mid(0, 2), (QStringList{QStringLiteral("Updated."), QStringLiteral("Refreshing...")}));
    // One read checks the rows against the card, one refreshes the list.
    QCOMPARE(calls(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy), reads + 2);
    QCOMPARE(table(dialog)->item(0, 4)->text(), QStringLiteral("95"));
    QVERIFY(!update->isVisible());
    QVERIFY(button(dialog, "btnEditMode")->isEnabled());
    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.at(0).args.at(0).toString(), QStringLiteral("VK"));
    // An update sends the strategy's own id in the first two bytes, here 0, where a new strategy
    // sends ffff.
    QCOMPARE(writes.at(0).args.at(1).toByteArray().left(2), QByteArray::fromHex("0000"));

    // A run that writes nothing reports 0 and gives the buttons back; the dialog stays.
    dialog.on_toolBtnRefreshList_clicked();
    tick(dialog, {1});
    button(dialog, "btnUpdateStrategy")->click();
    // The pointer is fetched anew because the first run ended and closed its dialog; the earlier
    // object is not assumed to be the one shown now.
    update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    MessageBoxAnswerer answerer;
    SimWall::instance().faults().failNext(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    QSignalSpy done(update, &MCUpdateBrightnessStrategy::sig_updateDone);
    update->on_btnOK_clicked();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(1).toInt(), 0);
    QTRY_COMPARE(answerer.seen, QStringList{QStringLiteral("Tip|Execute failed.")});
    QVERIFY(update->isVisible());
    // This differs from a partly successful run, after which the buttons remain locked: here they
    // are released although the dialog is still open.
    QVERIFY(button(dialog, "btnEditMode")->isEnabled());

    // Closing the list dialog deletes the dialogs it made.
    QPointer<MCUpdateBrightnessStrategy> gone(update);
    dialog.reject();
    QVERIFY(gone.isNull());
}

void TestStrategyDialogs::updateRefusesOverlaps()
{
    QJsonArray three = demoStrategies();
    three.append(strategy(2, QStringLiteral("11 00 00"), QStringLiteral("12 00 00")));
    QVERIFY(loadCard(three));
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    button(dialog, "btnEditMode")->click();
    tick(dialog, {1, 2});
    button(dialog, "btnUpdateStrategy")->click();
    auto *update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    QListWidget *list = update->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QWidget *first = list->itemWidget(list->item(0));
    QWidget *second = list->itemWidget(list->item(1));

    // 14-16 moved to 10-15 overlaps 08-12, which the dialog does not show; 17-18 moved to 14:30-18
    // overlaps the first row.
    pickRange(first, hms(10, 0, 0), hms(15, 0, 0));
    // 14:30 lies before the first row's new end of 15:00, so the two pending ranges collide with
    // each other. The card's list alone would not show this.
    pickRange(second, hms(14, 30, 0), hms(18, 0, 0));
    MessageBoxAnswerer answerer;
    update->on_btnOK_clicked();
    QTRY_COMPARE(answerer.seen, QStringList{QStringLiteral("Tip|Execute failed.")});
    QCOMPARE(errorLine(first), QStringLiteral("Time range overlaps."));
    QCOMPARE(errorLine(second), QStringLiteral("Time range overlaps."));
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 0);

    // Ranges that only touch are free, at either end (12-14:30 meets 08-12 and 14:30-18), as in the
    // editor; a row's own old range does not count against it.
    pickRange(first, hms(12, 0, 0), hms(14, 30, 0));
    QPointer<QWidget> firstRow(first);
    QPointer<QWidget> secondRow(second);
    update->on_btnOK_clicked();
    // Both row widgets are deleted once written. The guarded pointers turn null, whereas the plain
    // ones, first and second, must not be used after this point.
    QVERIFY(firstRow.isNull() && secondRow.isNull());
    QVERIFY(!update->isVisible());
    QCOMPARE(answerer.seen.size(), 1);
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 2);
    QCOMPARE(cardStrategies().at(1).startTime, hms(12, 0, 0));
    QCOMPARE(cardStrategies().at(1).endTime, hms(14, 30, 0));
    QCOMPARE(cardStrategies().at(2).startTime, hms(14, 30, 0));
}

void TestStrategyDialogs::updateChecksTheCardNow()
{
    QCOMPARE(DAPI::ReadAutoVideoSourceBrightnessCtrlStrategy(true, 2000), DAPI::ER_Success);
    // The dialog is used here without the list dialog, so nothing refreshes the cached strategies
    // on its behalf. The new clash can be found only if pressing OK reads the card.
    MCUpdateBrightnessStrategy update(nullptr);
    update.setStrategies({cardStrategies().at(1)});
    QListWidget *list = update.findChild<QListWidget *>(QStringLiteral("listWidget"));
    QWidget *row = list->itemWidget(list->item(0));
    pickRange(row, hms(18, 0, 0), hms(19, 0, 0));
    // Since the list was read, the card's 08-12 has become 18:30-20:00.
    SimWall::instance().write([](SimWallModel &model) {
        VDL::tagAutoBrightnessStrategyInfo &moved = model.card(TestWall::uuidOf(1))->strategies[0];
        moved.startTime = hms(18, 30, 0);
        moved.endTime = hms(20, 0, 0);
    });
    MessageBoxAnswerer answerer;
    update.on_btnOK_clicked();
    QTRY_COMPARE(answerer.seen, QStringList{QStringLiteral("Tip|Execute failed.")});
    // 18:30 falls inside the requested 18-19. Against the earlier list, with 08-12 in that place,
    // the range would have been free and the write would have gone out.
    QCOMPARE(errorLine(row), QStringLiteral("Time range overlaps."));
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 0);
}

void TestStrategyDialogs::thirtyPlaces()
{
    QVERIFY(loadCard(hourlyStrategies(30)));
    MCBrightnessStrategy full;
    QCOMPARE(table(full)->rowCount(), 30);
    QVERIFY(!button(full, "btnAddNewStrategy")->isEnabled());
    // Resetting the view must not enable the button as part of restoring its initial state, since
    // the card is still full.
    full.resetView();
    QVERIFY(!button(full, "btnAddNewStrategy")->isEnabled());

    // A card reporting more than it holds leaves the editor no place at all.
    QVERIFY(loadCard(hourlyStrategies(31)));
    full.on_toolBtnRefreshList_clicked();
    // The slot is called directly because click() does nothing on a disabled button.
    full.on_btnAddNewStrategy_clicked();
    auto *editor = full.findChild<MCBrightnessStrategySetting *>();
    // Free places stop at 0, so the line shows 30 - 0 + 1 = 31. Carrying on with 30 - 31 = -1
    // would show 32.
    QCOMPARE(countLine(*editor), countLineOf(0, 1));

    QVERIFY(loadCard(hourlyStrategies(29)));
    MCBrightnessStrategy dialog;
    QVERIFY(button(dialog, "btnAddNewStrategy")->isEnabled());
    button(dialog, "btnAddNewStrategy")->click();
    editor = dialog.findChild<MCBrightnessStrategySetting *>();
    QCOMPARE(countLine(*editor), countLineOf(1, 1));
    editor->on_btnAdd_clicked();
    // The editor's first row already takes the single free place, so the addition changes nothing.
    QCOMPARE(editorList(*editor)->count(), 1);
}

void TestStrategyDialogs::resetViewReadsTheCard()
{
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    button(dialog, "btnEditMode")->click();
    tick(dialog, {0});
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->strategies.removeFirst(); });
    SimWall::instance().callLog().clear();
    dialog.resetView();
    // The read happens within the call; no waiting for the event loop is needed before the table
    // is checked.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy).size(), 1);
    QCOMPARE(table(dialog)->rowCount(), 1);
    QCOMPARE(table(dialog)->item(0, 2)->text(), QStringLiteral("14:00:00-16:00:00"));
    QVERIFY(table(dialog)->isColumnHidden(0));
    QVERIFY(!button(dialog, "btnEditMode")->isChecked());
    QCOMPARE(table(dialog)->item(0, 0)->checkState(), Qt::Unchecked);
    button(dialog, "btnEditMode")->click();
    StatusLog log(dialog);
    // An unticked box alone would not prove that the dialog forgot its selection. Pressing Delete
    // shows that the remembered ids are gone as well.
    button(dialog, "btnDeleteStrategy")->click();
    QCOMPARE(log.messages, QStringList{QStringLiteral("No strategys to delete.")});
}

// Two cards whose strategies share the ids 0 and 1: card 1 holds 08-12 and 14-16, card 2 06-07 and
// 18-22. The dialog read card 1; then card 2 is connected and in use.
void TestStrategyDialogs::listOfTheCardInUse_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("reopened") << "reopen";
    QTest::newRow("left open: Delete") << "delete";
    QTest::newRow("left open: Update Strategy") << "update";
    QTest::newRow("update dialog open across the change") << "update open";
    QTest::newRow("left open: Add New Strategy") << "add";
    QTest::newRow("editor open across the change") << "implement";
    // The card in use does not answer: the other card's list is not shown as its own.
    QTest::newRow("reopened, the card in use silent") << "reopen silent";
    QTest::newRow("left open: Delete, the card in use silent") << "delete silent";
}

void TestStrategyDialogs::listOfTheCardInUse()
{
    QFETCH(QString, action);
    QJsonObject first = TestWall::senderCard(1, 5);
    first.insert(QStringLiteral("strategies"), demoStrategies());
    QJsonObject second = TestWall::senderCard(2, 5);
    second.insert(QStringLiteral("strategies"), QJsonArray{strategy(0, QStringLiteral("06 00 00"), QStringLiteral("07 00 00")),
                                                           strategy(1, QStringLiteral("12 00 00"), QStringLiteral("16 00 00"))});
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({first, second}), 1));
    // Reads the ranges straight from the model in the form 080000-0c0000, so both cards can be
    // compared before and after whatever the dialog believes.
    const auto strategiesOf = [](int index) {
        QStringList ranges;
        const QList<VDL::tagAutoBrightnessStrategyInfo> list =
            SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->strategies; });
        for (const VDL::tagAutoBrightnessStrategyInfo &info : list)
            ranges << QString::fromLatin1(info.startTime.toHex() + '-' + info.endTime.toHex());
        return ranges;
    };
    const QStringList firstHolds = strategiesOf(1);
    const QStringList secondHolds = strategiesOf(2);
    MCBrightnessStrategy dialog;
    QVERIFY(secondReadDone());
    button(dialog, "btnEditMode")->click();
    // Id 1 exists on both cards with different ranges. A dialog that acted on the id alone would
    // delete or overwrite the strategy of card 2.
    tick(dialog, {1});
    MCUpdateBrightnessStrategy *update = nullptr;
    if (action == QLatin1String("update open")) {
        button(dialog, "btnUpdateStrategy")->click();
        update = dialog.findChild<MCUpdateBrightnessStrategy *>();
    }
    MCBrightnessStrategySetting *editor = nullptr;
    if (action == QLatin1String("implement")) {
        // A strategy for a range that is free on both cards.
        button(dialog, "btnAddNewStrategy")->click();
        editor = dialog.findChild<MCBrightnessStrategySetting *>();
        QVERIFY(editor && editor->isVisible());
        // Because the range is free on both cards, an overlap cannot be what prevents the write;
        // only the change of card can.
        pickRange(editorRow(*editor, 0), hms(23, 0, 0), hms(23, 30, 0));
        setLimits(editorRow(*editor, 0), 20, 80, 100, 5000);
        QCOMPARE(errorLine(editorRow(*editor, 0)), QString());
    }
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));

    MessageBoxAnswerer answers;
    StatusLog log(dialog);
    const bool silent = action.endsWith(QLatin1String(" silent"));
    if (silent) {
        // The suffix " silent" has seven characters, so removing them leaves the plain action and
        // the branches below serve both kinds of row. The fault is set after connecting, so that
        // it meets the dialog's next read.
        action.chop(7);
        SimWall::instance().faults().failNext(SimOp::ReadAutoVideoSourceBrightnessCtrlStrategy, SimFault::Timeout);
    }
    if (action == QLatin1String("reopen")) {
        dialog.hide();
        dialog.resetView();
    } else if (action == QLatin1String("delete")) {
        button(dialog, "btnDeleteStrategy")->click();
    } else if (action == QLatin1String("update")) {
        button(dialog, "btnUpdateStrategy")->click();
        // The update dialog may never have been created or may exist hidden; either is fine, as
        // long as none is open with strategies of the wrong card.
        QVERIFY(!dialog.findChild<MCUpdateBrightnessStrategy *>() || !dialog.findChild<MCUpdateBrightnessStrategy *>()->isVisible());
    } else if (action == QLatin1String("add")) {
        button(dialog, "btnAddNewStrategy")->click();
        QVERIFY(!dialog.findChild<MCBrightnessStrategySetting *>() || !dialog.findChild<MCBrightnessStrategySetting *>()->isVisible());
    } else if (action == QLatin1String("implement")) {
        editor->on_btnImplement_clicked();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("Tip|These strategies were made for a card that is no longer the one "
                                                          "in use: nothing was written.")});
        // Every box seen was also recorded as a warning, so the message did not come as a plain
        // notice.
        QCOMPARE(answers.warned, answers.seen);
    } else {
        // Only "update open" reaches this branch. An action added to the data without a branch of
        // its own would end up here with a null update pointer.
        update->on_btnOK_clicked();
        QCOMPARE(answers.seen, QStringList{QStringLiteral("Tip|These strategies are of a card that is no longer the one in use: "
                                                          "nothing was written.")});
        QCOMPARE(answers.warned, answers.seen);
        QVERIFY(!update->isVisible());
    }
    // Neither card lost or changed a strategy; the table holds the list of the card in use.
    QCOMPARE(strategiesOf(1), firstHolds);
    QCOMPARE(strategiesOf(2), secondHolds);
    QCOMPARE(calls(SimOp::DeleteAutoVideoSourceBrightnessCtrlStrategy), 0);
    QCOMPARE(calls(SimOp::WriteAutoVideoSourceBrightnessCtrlStrategy), 0);
    if (silent) {
        // Once the card in use has failed to answer, the table is emptied. This is unlike a failed
        // refresh on the same card, where the old rows stay.
        QCOMPARE(table(dialog)->rowCount(), 0);
        QCOMPARE(log.messages.last(), QStringLiteral("The strategies of the card in use could not be read."));
        return;
    }
    // With the update dialog or the editor open, the refusal comes from that dialog, and the test
    // makes no claim about what the table shows.
    if (action != QLatin1String("update open") && action != QLatin1String("implement")) {
        QCOMPARE(table(dialog)->item(0, 2)->text(), QStringLiteral("06:00:00-07:00:00"));
        QCOMPARE(table(dialog)->item(1, 2)->text(), QStringLiteral("18:00:00-22:00:00"));
    }
    if (action == QLatin1String("delete") || action == QLatin1String("update") || action == QLatin1String("add"))
        QCOMPARE(log.messages.last(), QStringLiteral("The list was of another card: it was read again from the card in use."));
}

void TestStrategyDialogs::grabs()
{
    MCBrightnessStrategy list;
    list.show();
    // The size is checked before anything else is opened, so it is the list dialog's own initial
    // size.
    QCOMPARE(list.size(), QSize(752, 396));
    const QImage listImage = list.grab().toImage();
    QVERIFY(!listImage.isNull());

    button(list, "btnAddNewStrategy")->click();
    auto *editor = list.findChild<MCBrightnessStrategySetting *>();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Policy settings"));
    QVERIFY(!editor->grab().toImage().isNull());

    button(list, "btnEditMode")->click();
    tick(list, {0, 1});
    button(list, "btnUpdateStrategy")->click();
    auto *update = list.findChild<MCUpdateBrightnessStrategy *>();
    QCOMPARE(update->windowTitle(), QStringLiteral("Update"));
    const QImage updateImage = update->grab().toImage();
    QVERIFY(!updateImage.isNull());
    // The header cells widen to the English texts.
    QCOMPARE(update->findChild<QWidget *>(QStringLiteral("widget_3"))->minimumWidth(), 230);
    // The width is a lower bound and not an exact value, because it follows from the widened
    // header cells.
    QVERIFY(updateImage.width() >= 755);
}

// Supplies main with a QApplication, which the widgets need, and runs the slots. The class is
// declared in a source file, so its generated meta-object code has to be included after it for the
// Q_OBJECT macro to link.
QTEST_MAIN(TestStrategyDialogs)
#include "tst_strategydialogs.moc"

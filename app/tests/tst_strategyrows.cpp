/*
 * Drives strategy-row widgets through their child controls and checks the bytes, signals and error
 * text that come back. Small helpers pick a time range, fill the spin boxes and read the error
 * line, and the tests then compare the result with hand-written byte strings. A full record is 22
 * bytes: a two-byte id, three bytes each for start and end, then seven 16-bit values, low byte
 * first. A row whose input is refused gives an empty array, so many checks look only at size or
 * emptiness. Each test builds its own widgets, so no state passes between them.
 */
#include "screen/strategy/MCCusStrategyListItemMgr.h"
#include "screen/strategy/MCCusStrategyListItemWidget.h"
#include "screen/strategy/MCCusUpdateStrategyListItemWidget.h"
#include "screen/strategy/MCStrategyAdvancedSettingMgr.h"

#include "cuswidget/TimeRangeSelectBox.h"

#include <QDoubleSpinBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

namespace {
QByteArray hms(int h, int m, int s)
{
    const char bytes[3] = { char(h), char(m), char(s) };
    // The explicit length matters because a time may hold zero bytes: 06:30:00 ends in one and
    // midnight is three of them. Treated as a C string, midnight would come out empty.
    return QByteArray(bytes, 3);
}

// Confirms a range in the box's popup as the user does.
void pickRange(QWidget *row, const QByteArray &start, const QByteArray &end)
{
    auto *box = row->findChild<TimeRangeSelectBox *>(QStringLiteral("comboBoxTime"));
    QVERIFY(box);
    QObject *dialog = nullptr;
    // The dialog is matched by its class name at run time, so its type need not be known here. If
    // several children match, the last one is used.
    for (QObject *child : box->findChildren<QObject *>()) {
        if (child->inherits("TimeRangeSelectDlg"))
            dialog = child;
    }
    QVERIFY(dialog);
    // Emitting the dialog's signal by name stands in for the user's confirmation. Everything lives
    // in one thread, so directly connected slots have finished when this returns and callers can
    // check the row at once.
    QVERIFY(QMetaObject::invokeMethod(dialog, "sig_Time", Q_ARG(QString, QStringLiteral("range")),
        Q_ARG(QByteArray, start), Q_ARG(QByteArray, end)));
}

// Sets the four limits by object name, so renaming a spin box in the form breaks this lookup.
// Screen limits are fractional while ambient limits are whole numbers. QSpinBox and QDoubleSpinBox
// clamp values outside their range, so a test value must fit the range to arrive unchanged.
void setLimits(QWidget *row, double screenMin, double screenMax, int envMin, int envMax)
{
    row->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_MinimumBrightness_S"))->setValue(screenMin);
    row->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_MaximumBrightness_S"))->setValue(screenMax);
    row->findChild<QSpinBox *>(QStringLiteral("spinBox_MinimumBrightness_E"))->setValue(envMin);
    row->findChild<QSpinBox *>(QStringLiteral("spinBox_MaximumBrightness_E"))->setValue(envMax);
}

void setAdvanced(QWidget *row, int brightnessVar, int timeVar, int defaultBrightness)
{
    row->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightnessVarRange"))->setValue(brightnessVar);
    row->findChild<QSpinBox *>(QStringLiteral("spinBoxTimeVarRange"))->setValue(timeVar);
    row->findChild<QSpinBox *>(QStringLiteral("spinBoxDefaultBrightness"))->setValue(defaultBrightness);
}

QString errorLine(QWidget *row)
{
    auto *bar = row->findChild<QStatusBar *>();
    // The placeholder keeps a missing status bar distinct from one without a message; an empty
    // string here would let the "no error" comparisons pass with no bar at all.
    return bar ? bar->currentMessage() : QStringLiteral("<no error line>");
}
} // namespace

// Qt Test runs the private slots as tests, and a slot named with the suffix _data fills the table
// for the test of the same name, which then runs once per row.
class TestStrategyRows : public QObject
{
    Q_OBJECT

private slots:
    void updateRowBuildsStoredRecord();
    void rowLimits_data();
    void rowLimits();
    void timeChecksAndForwarding();
    void overlapAnswer();
    void recordLoadsAndReadsBack_data();
    void recordLoadsAndReadsBack();
    void emptyTimesLoadAsZeros();
    void zeroVariationGivesNoBytes();
    void advancedSaveRestore();
};

void TestStrategyRows::updateRowBuildsStoredRecord()
{
    VDL::tagAutoBrightnessStrategyInfo info;
    info.startTime = hms(6, 30, 0);
    info.endTime = hms(18, 0, 0);
    info.screenMinBrightness = 20;
    info.screenMaxBrightness = 80;
    info.envMinBrightness = 100;
    info.envMaxBrightness = 5000;
    info.deviceName = QStringLiteral("sensor");

    MCCusUpdateStrategyListItemWidget row;
    row.setStrategyInfo(info);
    // The id was left unset and appears as ff ff. The last three values were not set either and
    // show their defaults 10, 1 and 50 (0a 00, 01 00, 32 00). The ambient maximum 5000 is 0x1388,
    // hence 88 13.
    QCOMPARE(row.toByteArray().toHex(' '), QByteArray("ff ff 06 1e 00 12 00 00 14 00 50 00 64 00 88 13 0a 00 01 00 32 00"));

    // Two different bytes reveal the byte order: 0x0203 must come out as 03 02. Loading the same
    // row again also shows that the new record replaces the old one.
    info.id = 0x0203;
    row.setStrategyInfo(info);
    QCOMPARE(row.toByteArray().left(2).toHex(), QByteArray("0302"));
    QCOMPARE(row.deviceName(), QStringLiteral("sensor"));

    // The new-strategy row gives the same row part as the update row.
    MCCusStrategyListItemWidget newRow;
    pickRange(&newRow, hms(6, 30, 0), hms(18, 0, 0));
    setLimits(&newRow, 20, 80, 100, 5000);
    // Skipping the two id bytes and stopping before the six advanced bytes leaves 14: six for the
    // times and eight for the limits.
    QCOMPARE(newRow.toByteArray(), row.toByteArray().mid(2, 14));
    QByteArray start;
    QByteArray end;
    newRow.timeRange(start, end);
    QCOMPARE(start, hms(6, 30, 0));
    QCOMPARE(end, hms(18, 0, 0));
}

void TestStrategyRows::rowLimits_data()
{
    QTest::addColumn<double>("screenMin");
    QTest::addColumn<double>("screenMax");
    QTest::addColumn<int>("envMin");
    QTest::addColumn<int>("envMax");
    QTest::addColumn<QByteArray>("limits"); // hex of bytes 6 to 13, empty when refused

    QTest::newRow("fractions cut") << 10.7 << 80.2 << 0 << 1 << QByteArray("0a00500000000100");
    // Fractions are cut before the limits are compared, so 0.5 and 0.9 both become 0 and are
    // refused as equal.
    QTest::newRow("both under one percent") << 0.5 << 0.9 << 0 << 1 << QByteArray();
    QTest::newRow("screen equal") << 50.0 << 50.0 << 0 << 1 << QByteArray();
    QTest::newRow("screen reversed") << 60.0 << 40.0 << 0 << 1 << QByteArray();
    QTest::newRow("ambient zeros") << 10.0 << 20.0 << 0 << 0 << QByteArray();
    QTest::newRow("ambient reversed") << 10.0 << 20.0 << 60000 << 1 << QByteArray();
    // The extremes are accepted; 60000 is 0xEA60, stored as 60 ea.
    QTest::newRow("full ranges") << 0.0 << 100.0 << 0 << 60000 << QByteArray("00006400000060ea");
}

void TestStrategyRows::rowLimits()
{
    QFETCH(double, screenMin);
    QFETCH(double, screenMax);
    QFETCH(int, envMin);
    QFETCH(int, envMax);
    QFETCH(QByteArray, limits);

    MCCusStrategyListItemWidget row;
    // The time range is valid in each case, so a refusal can only come from the limits under test.
    pickRange(&row, hms(8, 0, 0), hms(9, 0, 0));
    setLimits(&row, screenMin, screenMax, envMin, envMax);
    const QByteArray bytes = row.toByteArray();
    if (limits.isEmpty()) {
        QVERIFY(bytes.isEmpty());
    } else {
        QCOMPARE(bytes.size(), 14);
        QCOMPARE(bytes.left(6), hms(8, 0, 0) + hms(9, 0, 0));
        QCOMPARE(bytes.mid(6).toHex(), limits);
    }
}

void TestStrategyRows::timeChecksAndForwarding()
{
    MCCusStrategyListItemWidget row;
    row.setItemIndex(4);
    setLimits(&row, 10, 20, 0, 1);
    // The spies are attached before the first pick and keep counting through the whole test, so
    // the later counts are running totals.
    QSignalSpy added(&row, &MCCusStrategyListItemWidget::sig_WidgetItemAddNewTimeRange);
    QSignalSpy updated(&row, &MCCusStrategyListItemWidget::sig_WidgetItemUpdateTimeRange);

    // Equal ends are refused and nothing is forwarded.
    pickRange(&row, hms(8, 0, 0), hms(8, 0, 0));
    QCOMPARE(errorLine(&row), QStringLiteral("Invalid time range."));
    QVERIFY(row.toByteArray().isEmpty());
    QCOMPARE(added.count(), 0);
    QCOMPARE(updated.count(), 0);

    // A good range clears the message; the range it replaces was invalid, so no update passes.
    pickRange(&row, hms(8, 0, 0), hms(9, 30, 0));
    QCOMPARE(errorLine(&row), QString());
    QCOMPARE(updated.count(), 0);
    QCOMPARE(added.count(), 1);
    QCOMPARE(added.at(0).at(0).toByteArray(), hms(8, 0, 0));
    QCOMPARE(added.at(0).at(1).toByteArray(), hms(9, 30, 0));
    // The third argument is the index given to setItemIndex, which lets a receiver address its
    // answer to this row.
    QCOMPARE(added.at(0).at(2).toInt(), 4);
    QCOMPARE(row.toByteArray().size(), 14);

    // Changing it to a reversed range first releases the old one, then refuses the new one.
    pickRange(&row, hms(10, 0, 0), hms(9, 0, 0));
    // The update signal carries the old range, 08:00:00 to 09:30:00, not the newly picked one. The
    // added count stays at 1 because the reversed range is not forwarded.
    QCOMPARE(updated.count(), 1);
    QCOMPARE(updated.at(0).at(0).toByteArray(), hms(8, 0, 0));
    QCOMPARE(updated.at(0).at(1).toByteArray(), hms(9, 30, 0));
    QCOMPARE(added.count(), 1);
    QCOMPARE(errorLine(&row), QStringLiteral("Invalid time range."));
    QVERIFY(row.toByteArray().isEmpty());
}

void TestStrategyRows::overlapAnswer()
{
    MCCusStrategyListItemWidget row;
    row.setItemIndex(2);
    setLimits(&row, 10, 20, 0, 1);
    pickRange(&row, hms(1, 0, 0), hms(2, 0, 0));
    // The row already gives its bytes before any overlap answer arrives; only a negative answer
    // for its own index withdraws them.
    QCOMPARE(row.toByteArray().size(), 14);

    row.slot_WidgetItemNewTimeRangeCmpComplete(false, 3); // another row's answer
    QCOMPARE(errorLine(&row), QString());
    QCOMPARE(row.toByteArray().size(), 14);

    row.slot_WidgetItemNewTimeRangeCmpComplete(false, 2);
    QCOMPARE(errorLine(&row), QStringLiteral("Time range overlaps."));
    QVERIFY(row.toByteArray().isEmpty());

    // A positive answer lifts the refusal without the range being picked again.
    row.slot_WidgetItemNewTimeRangeCmpComplete(true, 2);
    QCOMPARE(errorLine(&row), QString());
    QCOMPARE(row.toByteArray().size(), 14);
}

void TestStrategyRows::recordLoadsAndReadsBack_data()
{
    QTest::addColumn<QByteArray>("start");
    QTest::addColumn<QByteArray>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("timeVar");

    QTest::newRow("morning") << hms(6, 5, 9) << hms(12, 0, 0) << QStringLiteral("06:05:09-12:00:00") << 1;
    QTest::newRow("last second") << hms(0, 0, 0) << hms(23, 59, 59) << QStringLiteral("00:00:00-23:59:59") << 65535;
    // The byte 0x80 is 128 unsigned but -128 as a signed char. A signed comparison would put this
    // end before 01:00:00 and refuse the range. The length of 3 keeps the two zero bytes.
    QTest::newRow("high bytes compare unsigned") << hms(1, 0, 0) << QByteArray("\x80\x00\x00", 3)
                                                 << QStringLiteral("01:00:00-128:00:00") << 600;
}

void TestStrategyRows::recordLoadsAndReadsBack()
{
    QFETCH(QByteArray, start);
    QFETCH(QByteArray, end);
    QFETCH(QString, text);
    QFETCH(int, timeVar);

    VDL::tagAutoBrightnessStrategyInfo info;
    info.id = 7;
    info.startTime = start;
    info.endTime = end;
    info.screenMinBrightness = 5;
    info.screenMaxBrightness = 95;
    info.envMinBrightness = 3;
    info.envMaxBrightness = 40000;
    info.brightnessVarRange = 25;
    info.timeVarRange = quint16(timeVar);
    info.defaultBrightness = 70;
    info.deviceName = QStringLiteral("light sensor");

    MCCusUpdateStrategyListItemWidget row;
    QSignalSpy added(&row, &MCCusUpdateStrategyListItemWidget::sig_WidgetItemAddNewTimeRange);
    row.setStrategyInfo(info);
    auto *box = row.findChild<TimeRangeSelectBox *>(QStringLiteral("comboBoxTime"));
    QCOMPARE(box->currentIndex(), 1);
    QCOMPARE(box->currentText(), text);
    // Loading a stored record must not announce its range as newly added, unlike a pick in the
    // popup.
    QCOMPARE(added.count(), 0);

    const auto back = row.strategyInfo();
    // The valid flag was not set on the input; the row sets it to 1 when its contents are
    // accepted.
    QCOMPARE(back.valid, quint8(1));
    QCOMPARE(back.id, info.id);
    QCOMPARE(back.startTime, info.startTime);
    QCOMPARE(back.endTime, info.endTime);
    QCOMPARE(back.screenMinBrightness, info.screenMinBrightness);
    QCOMPARE(back.screenMaxBrightness, info.screenMaxBrightness);
    QCOMPARE(back.envMinBrightness, info.envMinBrightness);
    QCOMPARE(back.envMaxBrightness, info.envMaxBrightness);
    QCOMPARE(back.brightnessVarRange, info.brightnessVarRange);
    QCOMPARE(back.timeVarRange, info.timeVarRange);
    QCOMPARE(back.defaultBrightness, info.defaultBrightness);
    QCOMPARE(back.deviceName, info.deviceName);

    QByteArray expected("\x07\x00", 2);
    expected += start + end;
    // The list follows the record's order: screen limits, ambient limits, brightness variation,
    // time variation, default brightness. Each value is split low byte first, so 40000 (0x9C40)
    // becomes 40 9c.
    for (quint16 v : { quint16(5), quint16(95), quint16(3), quint16(40000), quint16(25), quint16(timeVar), quint16(70) }) {
        expected += char(v & 0xFF);
        expected += char(v >> 8);
    }
    QCOMPARE(row.toByteArray().toHex(' '), expected.toHex(' '));
}

void TestStrategyRows::emptyTimesLoadAsZeros()
{
    VDL::tagAutoBrightnessStrategyInfo info;
    info.endTime = hms(10, 0, 0); // start missing
    info.screenMaxBrightness = 50;
    info.envMaxBrightness = 10;

    MCCusUpdateStrategyListItemWidget row;
    row.setStrategyInfo(info);
    // One missing end resets both: the 10:00:00 that was supplied is shown as zeros too. The
    // resulting equal ends make the row invalid.
    QCOMPARE(row.findChild<TimeRangeSelectBox *>(QStringLiteral("comboBoxTime"))->currentText(),
        QStringLiteral("00:00:00-00:00:00"));
    QVERIFY(row.toByteArray().isEmpty());
    QCOMPARE(row.strategyInfo().valid, quint8(0));

    // Picking a proper range is enough to recover, since the limits loaded with the record are
    // still in place.
    pickRange(&row, hms(1, 0, 0), hms(2, 0, 0));
    QCOMPARE(row.toByteArray().size(), 22);
}

void TestStrategyRows::zeroVariationGivesNoBytes()
{
    MCCusUpdateStrategyListItemWidget row;
    VDL::tagAutoBrightnessStrategyInfo info;
    info.startTime = hms(1, 0, 0);
    info.endTime = hms(2, 0, 0);
    info.screenMaxBrightness = 50;
    info.envMaxBrightness = 10;
    row.setStrategyInfo(info);
    QCOMPARE(row.toByteArray().size(), 22);

    // A zero brightness variation alone blocks the bytes, and the next step does the same for the
    // time variation. A default brightness of 0 is accepted.
    setAdvanced(&row, 0, 1, 50);
    QVERIFY(row.toByteArray().isEmpty());
    // The record keeps the defaults of the values it could not take.
    QCOMPARE(row.strategyInfo().brightnessVarRange, quint16(10));
    setAdvanced(&row, 10, 0, 50);
    QVERIFY(row.toByteArray().isEmpty());
    setAdvanced(&row, 10, 1, 0);
    QCOMPARE(row.toByteArray().size(), 22);
    // The time variation cannot be set past what 16 bits hold.
    setAdvanced(&row, 10, 86000, 0);
    // The value is clamped rather than wrapped; cutting 86000 to 16 bits would have given 20464.
    QCOMPARE(row.strategyInfo().timeVarRange, quint16(65535));
}

void TestStrategyRows::advancedSaveRestore()
{
    MCCusUpdateStrategyListItemWidget host;
    MCStrategyAdvancedSettingMgr mgr(&host);
    mgr.restoreValues(); // the saved values start at the defaults
    // These are the same six bytes that end the 22-byte record: 10, 1 and 50.
    QCOMPARE(mgr.toByteArray().toHex(), QByteArray("0a0001003200"));
    mgr.setValues(30, 600, 80);
    mgr.saveValues();
    // These values differ from the saved ones in all three places, so the checks below pass only
    // if the restore really writes them back.
    mgr.setValues(1, 2, 3);
    mgr.restoreValues();
    quint16 a = 0, b = 0, c = 0;
    QVERIFY(mgr.getValues(a, b, c));
    QCOMPARE(a, quint16(30));
    QCOMPARE(b, quint16(600));
    QCOMPARE(c, quint16(80));

    // Without a host nothing is read.
    MCStrategyAdvancedSettingMgr lone(nullptr);
    // Starting from a nonzero value makes it visible that a failed read leaves the output argument
    // untouched.
    quint16 x = 9, y = 0, z = 4;
    QVERIFY(!lone.getValues(x, y, z));
    QCOMPARE(x, quint16(9));
    QVERIFY(lone.toByteArray().isEmpty());
}

// QTEST_MAIN creates the application object that widgets need before any test runs. The include
// after it brings in the meta-object code for the Q_OBJECT class declared in this source file.
QTEST_MAIN(TestStrategyRows)
#include "tst_strategyrows.moc"

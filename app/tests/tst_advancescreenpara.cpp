#include "FileFaults.h"
#include "HdmiDialogTestKit.h"

#include "hdmi/edid/AdvanceScreenPara.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QSpinBox>
#include <QtTest>

using namespace HdmiDialogTestKit;
using Field = ScreenParaRecord::Field;

namespace {

// 1080p60 as the chip takes it.
void enter1080p(AdvanceScreenPara &dialog)
{
    // VFreq counts tenths of a hertz, so 600 is 60.0 Hz, while PixelClock is in hertz. The values
    // agree with each other: (1920+88+44+148) x (1080+4+5+36) x 60 = 148500000. Tests below rely
    // on that total, so a change here moves their expected numbers too.
    const QList<QPair<Field, int>> values{{ScreenParaRecord::Width, 1920},        {ScreenParaRecord::HSyncFrontPorch, 88},
                                          {ScreenParaRecord::HSyncWidth, 44},     {ScreenParaRecord::HSyncBackPorch, 148},
                                          {ScreenParaRecord::Height, 1080},       {ScreenParaRecord::VSyncFrontPorch, 4},
                                          {ScreenParaRecord::VSyncWidth, 5},      {ScreenParaRecord::VSyncBackPorch, 36},
                                          {ScreenParaRecord::VFreq, 600},         {ScreenParaRecord::PixelClock, 148500000},
                                          {ScreenParaRecord::HPolar, 1},          {ScreenParaRecord::VPolar, 1}};
    for (const auto &value : values)
        dialog.box(value.first)->setValue(value.second);
}

// The name must be the object name of a QLabel inside the dialog: findChild gives null for any
// other.
QString label(const AdvanceScreenPara &dialog, const char *name)
{
    return dialog.findChild<QLabel *>(QLatin1String(name))->text();
}

// Takes the bytes from the model itself rather than through the dialog, so a send is checked
// against what the card holds and not against what the dialog believes it sent.
QByteArray cardRecord()
{
    return SimWall::instance().read([](const SimWallModel &model) {
        return model.card(TestWall::uuidOf(1))->advanceScreenPara;
    });
}

} // namespace

class TestAdvanceScreenPara : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void totalsFollowTheBoxes();
    void readsTheCard();
    void sendRefusedAboveTheLimit();
    void sendsAndReportsTheAnswer();
    void exportThenImportGivesTheSameRecord();
    void malformedImportsAreRefused_data();
    void malformedImportsAreRefused();

private:
    // Shared by the whole run, so files written by one test are still there for the next.
    QTemporaryDir m_dir;
};

void TestAdvanceScreenPara::initTestCase()
{
    // Without the folder the settings path below would point nowhere useful. Naming a file in it
    // keeps the run away from the user's own settings.
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
}

// Qt Test calls this before each test function and again before each data row. The last folder is
// reset because a successful import moves it.
void TestAdvanceScreenPara::init()
{
    QVERIFY(loadWall());
    appSettings().lastOpenPath = m_dir.path();
}

void TestAdvanceScreenPara::totalsFollowTheBoxes()
{
    AdvanceScreenPara dialog;
    // An untouched dialog already shows a total, and it is zero.
    QCOMPARE(label(dialog, "label_TotalPixelClk"), QStringLiteral("0"));
    enter1080p(dialog);
    QCOMPARE(label(dialog, "label_TotalPixelWidth"), QStringLiteral("2200"));
    QCOMPARE(label(dialog, "label_TotalPixelHeight"), QStringLiteral("1125"));
    QCOMPARE(label(dialog, "label_TotalPixelClk"), QStringLiteral("148500000"));
    QCOMPARE(dialog.paraWidth(), ushort(1920));
    QCOMPARE(dialog.paraHeight(), ushort(1080));
    // The record is 24 bytes, low byte first: 20 ee d9 08 is 0x08D9EE20 = 148500000, 80 07 is 1920
    // and 58 02 is 600. Sync width comes before front porch (2c 00 = 44, then 58 00 = 88), unlike
    // the order of entry above, and the two polarities take one byte each.
    QCOMPARE(dialog.record().bytes().toHex(' '),
             QByteArray("20 ee d9 08 80 07 38 04 58 02 2c 00 58 00 94 00 05 00 04 00 24 00 01 01"));

    // The clock and the polarities go into the record but change no total.
    dialog.findChild<QLabel *>(QStringLiteral("label_TotalPixelClk"))->setText(QStringLiteral("marker"));
    // The marker text survives only if the total is not written again. Comparing numbers would not
    // show a needless update, since the same total would come out.
    dialog.box(ScreenParaRecord::PixelClock)->setValue(1234);
    dialog.box(ScreenParaRecord::HPolar)->setValue(0);
    dialog.box(ScreenParaRecord::VPolar)->setValue(0);
    QCOMPARE(label(dialog, "label_TotalPixelClk"), QStringLiteral("marker"));
    QCOMPARE(dialog.record().value(ScreenParaRecord::PixelClock), 1234u);
    QCOMPARE(dialog.record().value(ScreenParaRecord::HPolar), 0u);
    // One more pixel does refresh the label: 2201 x 1125 x 60 = 148567500.
    dialog.box(ScreenParaRecord::Width)->setValue(1921);
    QCOMPARE(label(dialog, "label_TotalPixelClk"), QStringLiteral("148567500"));
}

void TestAdvanceScreenPara::readsTheCard()
{
    AdvanceScreenPara source;
    enter1080p(source);
    // The record is put straight into the model, so this test of reading does not depend on
    // sending.
    SimWall::instance().write([&](SimWallModel &model) { model.card(TestWall::uuidOf(1))->advanceScreenPara = source.record().bytes(); });

    AdvanceScreenPara dialog;
    dialog.on_btn_readPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Read Success!")});
    QCOMPARE(dialog.record(), source.record());
    QCOMPARE(dialog.box(ScreenParaRecord::HSyncBackPorch)->value(), 148);
    QCOMPARE(label(dialog, "label_TotalPixelClk"), QStringLiteral("148500000"));

    // The silent read gives no tip. The list is empty only because the earlier takeTips removed
    // the success tip.
    dialog.readSilently();
    QVERIFY(takeTips(&dialog).isEmpty());

    // The width is set to 800, which differs from the card's 1920, so a failed read that still
    // touched the boxes would show.
    SimWall::instance().faults().failNext(SimOp::ReadHDIMIAdvanceScreenPara, SimFault::Timeout);
    dialog.box(ScreenParaRecord::Width)->setValue(800);
    dialog.on_btn_readPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Read failed!")});
    QCOMPARE(dialog.box(ScreenParaRecord::Width)->value(), 800);
}

void TestAdvanceScreenPara::sendRefusedAboveTheLimit()
{
    AdvanceScreenPara dialog;
    enter1080p(dialog);
    dialog.on_btn_sendPara_clicked();  // no limit set yet
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("PixelClock overflow, please reset parameters!")});

    // One hertz below the total of 148500000, the nearest limit that must still refuse it.
    dialog.setPixelClockLimit(148499999);
    dialog.on_btn_sendPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("PixelClock overflow, please reset parameters!")});

    // A total beyond 32 bits is refused even against the largest limit.
    for (Field field : {ScreenParaRecord::Width, ScreenParaRecord::Height, ScreenParaRecord::VFreq})
        dialog.box(field)->setValue(65535);
    // QSpinBox clamps a value to its range, so this confirms that the boxes took values large
    // enough for the case. Cut to 32 bits, such a total could pass as a small one.
    QVERIFY(dialog.totalPixelClock() > 0xFFFFFFFFull);
    dialog.setPixelClockLimit(-1);
    dialog.on_btn_sendPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("PixelClock overflow, please reset parameters!")});
    // None of the three refusals may reach the card, so the check is on the call log and not only
    // on the tips.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteHDIMIAdvanceScreenPara), 0);
}

void TestAdvanceScreenPara::sendsAndReportsTheAnswer()
{
    AdvanceScreenPara dialog;
    QSignalSpy updated(&dialog, &AdvanceScreenPara::sig_updateScreenParaUI);
    enter1080p(dialog);
    // Above each total used in this test: 148500000 at 60 Hz, 123750000 at 50 Hz and 136125000 at
    // 55 Hz. The limit therefore never causes a refusal here.
    dialog.setPixelClockLimit(165000000);
    dialog.on_btn_sendPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Send Success, sendcard restart...")});
    QCOMPARE(cardRecord(), dialog.record().bytes());
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.at(0).at(0).value<ushort>(), ushort(1920));
    QCOMPARE(updated.at(0).at(1).value<ushort>(), ushort(1080));
    QCOMPARE(dialog.totalRecord().size(), AdvanceScreenPara::kTotalRecordSize);

    // Nothing was changed since the last send, so the dialog answers with its own tip and sends no
    // second signal.
    dialog.on_btn_sendPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Same ScreenParameters,please modify...")});
    QCOMPARE(updated.size(), 1);

    // The rate must change first, or the send would be taken for a repeat. The silent send writes
    // the card but gives neither tip nor signal, so the count stays at 1.
    dialog.box(ScreenParaRecord::VFreq)->setValue(500);
    dialog.sendSilently();
    QVERIFY(takeTips(&dialog).isEmpty());
    QCOMPARE(updated.size(), 1);
    QCOMPARE(cardRecord(), dialog.record().bytes());

    // A refused send keeps what was entered.
    SimWall::instance().faults().failNext(SimOp::WriteHDIMIAdvanceScreenPara);
    dialog.box(ScreenParaRecord::VFreq)->setValue(550);
    dialog.on_btn_sendPara_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Send failed!")});
    QCOMPARE(dialog.record().value(ScreenParaRecord::VFreq), 550u);
    // The card still holds the 50 Hz record while the dialog holds 55 Hz.
    QVERIFY(cardRecord() != dialog.record().bytes());
}

void TestAdvanceScreenPara::exportThenImportGivesTheSameRecord()
{
    FileDialogs files;
    AdvanceScreenPara dialog;
    enter1080p(dialog);
    files.answer = m_dir.filePath(QStringLiteral("one.json"));
    dialog.on_btn_export_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Export success.")});
    // The proposed name carries the rate in hertz without a trailing zero: 600 gives 60, and 5994
    // further down gives 599.4.
    QCOMPARE(files.starts.last(), m_dir.path() + QStringLiteral("/HDMI_parameter_1920x1080@60.json"));
    QCOMPARE(files.filters.last(), QStringLiteral("ScreenParam File(*.json)"));
    QCOMPARE(files.kinds.last(), HdmiFileDialog::Kind::Save);

    QFile file(files.answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    const QJsonObject param = QJsonDocument::fromJson(contents).object().value(QStringLiteral("Param")).toObject();
    QCOMPARE(param.size(), 12);
    QCOMPARE(param.value(QStringLiteral("clock-frequency")).toDouble(), 148500000.0);
    QCOMPARE(param.value(QStringLiteral("vback-porch")).toInt(), 36);
    // Order and indentation are checked in the raw bytes, because a parsed QJsonObject sorts its
    // keys and drops the layout.
    QVERIFY(contents.indexOf("\"clock-frequency\"") < contents.indexOf("\"hactive\""));
    QVERIFY(contents.contains("\n        \"hactive\": 1920"));

    dialog.box(ScreenParaRecord::VFreq)->setValue(5994);
    files.answer = m_dir.filePath(QStringLiteral("two.json"));
    dialog.on_btn_export_clicked();
    QCOMPARE(files.starts.last(), m_dir.path() + QStringLiteral("/HDMI_parameter_1920x1080@599.4.json"));
    // A name given without the extension gets it, so that the import's filter shows the file.
    files.answer = m_dir.filePath(QStringLiteral("plain"));
    dialog.on_btn_export_clicked();
    QVERIFY(QFile::exists(m_dir.filePath(QStringLiteral("plain.json"))));
    QVERIFY(!QFile::exists(m_dir.filePath(QStringLiteral("plain"))));
    // An empty answer stands for a cancelled dialog. The tips of the last three exports are then
    // taken together, in order.
    files.answer.clear();
    dialog.on_btn_export_clicked();
    QCOMPARE(takeTips(&dialog), (QStringList{QStringLiteral("Export success."), QStringLiteral("Export success."),
                                             QStringLiteral("Export failed.")}));
    // A folder that cannot take the file; a disk that fills part way, which keeps the earlier file.
    files.answer = m_dir.filePath(QStringLiteral("none/three.json"));
    dialog.on_btn_export_clicked();
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("File open failed.")});
    // Listed before the failing export, so that a temporary file left behind would show in the
    // comparison below.
    const QStringList before = FileFaults::entries(m_dir.path());
    files.answer = m_dir.filePath(QStringLiteral("one.json"));
    {
        // The limit holds only within this block, so that later writes succeed.
        const FileFaults::SizeLimit limit(100);
        QVERIFY(limit.active());
        dialog.on_btn_export_clicked();
    }
    QCOMPARE(takeTips(&dialog), QStringList{QStringLiteral("Export failed: the file could not be written whole.")});
    // The dialog now holds 5994 while the file was exported at 600, so even a complete overwrite
    // would be noticed here.
    QCOMPARE(FileFaults::fileBytes(files.answer), contents);
    QCOMPARE(FileFaults::entries(m_dir.path()), before);
    QCOMPARE(appSettings().lastOpenPath, m_dir.path());

    // The import uses a file in another folder, because only then can the change of lastOpenPath
    // be seen.
    QDir(m_dir.path()).mkdir(QStringLiteral("sub"));
    QFile::copy(m_dir.filePath(QStringLiteral("one.json")), m_dir.filePath(QStringLiteral("sub/one.json")));
    AdvanceScreenPara fresh;
    QSignalSpy updated(&fresh, &AdvanceScreenPara::sig_updateScreenParaUI);
    files.answer = m_dir.filePath(QStringLiteral("sub/one.json"));
    fresh.on_btn_import_clicked();
    QCOMPARE(takeTips(&fresh), QStringList{QStringLiteral("Import success.")});
    QVERIFY(fresh.imported());
    // The expected record is built anew, since the first dialog no longer holds 60 Hz.
    QCOMPARE(fresh.record(), [&] { AdvanceScreenPara d; enter1080p(d); return d.record(); }());
    QCOMPARE(updated.size(), 1);
    QCOMPARE(updated.at(0).at(0).value<ushort>(), ushort(1920));
    QCOMPARE(appSettings().lastOpenPath, m_dir.filePath(QStringLiteral("sub")));
    QCOMPARE(label(fresh, "label_TotalPixelClk"), QStringLiteral("148500000"));
}

void TestAdvanceScreenPara::malformedImportsAreRefused_data()
{
    QTest::addColumn<QByteArray>("contents");   // written to the chosen file
    QTest::addColumn<QString>("choice");        // "" cancels, "missing" names no file
    QTest::addColumn<QString>("reason");
    const QByteArray good = [] { AdvanceScreenPara d; enter1080p(d); return d.record().toFile(); }();
    // Makes a copy of the good file with one key removed, or replaced when a value is given, so
    // each row has a single defect. The inner object is a copy and must be inserted into the root
    // again to take effect.
    const auto without = [&](const char *key, const QJsonValue &replacement = QJsonValue::Undefined) {
        QJsonObject root = QJsonDocument::fromJson(good).object();
        QJsonObject param = root.value(QStringLiteral("Param")).toObject();
        if (replacement.isUndefined())
            param.remove(QLatin1String(key));
        else
            param.insert(QLatin1String(key), replacement);
        root.insert(QStringLiteral("Param"), param);
        return QJsonDocument(root).toJson();
    };
    QTest::newRow("cancelled") << QByteArray() << QString() << QStringLiteral("No file was chosen.");
    QTest::newRow("no such file") << QByteArray() << QStringLiteral("missing") << QStringLiteral("cannot be opened");
    QTest::newRow("not JSON") << QByteArray("hactive=1920") << QStringLiteral("file") << QStringLiteral("not JSON");
    QTest::newRow("cut short") << good.left(good.size() / 2) << QStringLiteral("file") << QStringLiteral("not JSON");
    QTest::newRow("no Param") << QByteArray("{\"Other\": {}}") << QStringLiteral("file") << QStringLiteral("\"Param\"");
    QTest::newRow("Param not an object") << QByteArray("{\"Param\": 3}") << QStringLiteral("file") << QStringLiteral("\"Param\"");
    QTest::newRow("key missing") << without("vsync-len") << QStringLiteral("file") << QStringLiteral("\"vsync-len\"");
    QTest::newRow("text value") << without("hactive", QStringLiteral("1920")) << QStringLiteral("file") << QStringLiteral("\"hactive\"");
    // The file holds the rate as whole tenths of a hertz, so 59.94 is refused instead of being
    // rounded.
    QTest::newRow("fraction") << without("vfrequency", 59.94) << QStringLiteral("file") << QStringLiteral("\"vfrequency\"");
    QTest::newRow("negative") << without("hfront-porch", -1) << QStringLiteral("file") << QStringLiteral("\"hfront-porch\"");
    QTest::newRow("above the box") << without("hsync-polarity", 2) << QStringLiteral("file") << QStringLiteral("\"hsync-polarity\"");
    // 4294967296 is 2^32, one more than the record's four clock bytes can hold.
    QTest::newRow("clock too large") << without("clock-frequency", 4294967296.0) << QStringLiteral("file") << QStringLiteral("\"clock-frequency\"");
}

void TestAdvanceScreenPara::malformedImportsAreRefused()
{
    QFETCH(QByteArray, contents);
    QFETCH(QString, choice);
    QFETCH(QString, reason);
    FileDialogs files;
    if (choice == QStringLiteral("file")) {
        files.answer = m_dir.filePath(QStringLiteral("bad.json"));
        // Declared inside this block so that it is closed, and its bytes written out, before the
        // import opens the same path.
        QFile file(files.answer);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(contents);
    } else if (!choice.isEmpty()) {
        // The folder does not exist, so the open fails.
        files.answer = m_dir.filePath(QStringLiteral("none/missing.json"));
    }
    AdvanceScreenPara dialog;
    enter1080p(dialog);
    // The dialog starts with a filled record, so a refused import that cleared the boxes would be
    // noticed.
    const ScreenParaRecord before = dialog.record();
    QSignalSpy updated(&dialog, &AdvanceScreenPara::sig_updateScreenParaUI);
    dialog.on_btn_import_clicked();
    const QStringList tips = takeTips(&dialog);
    QCOMPARE(tips.size(), 1);
    QVERIFY2(tips.first().startsWith(QStringLiteral("Import failed.\n")), qPrintable(tips.first()));
    QVERIFY2(tips.first().contains(reason), qPrintable(tips.first()));
    QVERIFY(!dialog.imported());
    QCOMPARE(dialog.record(), before);
    QCOMPARE(updated.size(), 0);
    // The file dialog must belong to this window. value(0) gives null when no dialog was asked
    // for, so the comparison fails instead of reading past the list.
    QCOMPARE(files.parents.value(0), &dialog);
}

// The dialog is a widget, so the tests need the application object this macro creates.
QTEST_MAIN(TestAdvanceScreenPara)
#include "tst_advancescreenpara.moc"

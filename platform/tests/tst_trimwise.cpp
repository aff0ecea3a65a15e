// The module-parameter dialog stand-in: the switches it is given show on its controls, and its
// export saves the receiving cards' module-parameter block on the simulated wall.
#include "FileFaults.h"
#include "TestWall.h"

#include "Trimwise.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>

// The wall, the temporary folder and the prompts outlive a single test: the wall is connected once
// for all tests, and rows of the export test write into the same folder, which is why each row
// uses a file name of its own. A row reusing the name of an earlier success would find that file
// still there and fail its check for absence.
class tst_Trimwise : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void switchesShow();
    void exportModuleParam_data();
    void exportModuleParam();

private:
    QTemporaryDir m_dir;
    // Copied when the test object is constructed, before any slot replaces the functions.
    // prompts() hands out shared state, so the copy is what cleanupTestCase puts back.
    const Trimwise::Prompts m_realPrompts = Trimwise::prompts();
};

void tst_Trimwise::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestWall::loadAndConnect());
}

void tst_Trimwise::cleanupTestCase()
{
    Trimwise::prompts() = m_realPrompts;
}

void tst_Trimwise::switchesShow()
{
    Trimwise dialog;
    auto *smart = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSmartSetting"));
    auto *grayFine = dialog.findChild<QCheckBox *>(QStringLiteral("checkBoxGrayFine"));
    auto *hyperBit = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_2"));
    auto *hyperBit2 = dialog.findChild<QCheckBox *>(QStringLiteral("checkBox_3"));
    QVERIFY(smart && grayFine && hyperBit && hyperBit2);
    QSignalSpy clicked(hyperBit, &QCheckBox::clicked);

    VDLConnection connection;
    // Called by name through the meta-object system, so the test also notices if the method stops
    // being invokable or its parameter type is spelled differently.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "SetConnection", Q_ARG(VDLConnection *, &connection)));
    QCOMPARE(dialog.connection(), &connection);
    for (bool on : {false, true}) {
        dialog.setFutureListValid(on);
        dialog.setSmartSettingBtnVisible(on);
        dialog.setGrayFineVisibility(on);
        dialog.setHyperBitEnabled(on);
        dialog.setHyperBitIsChecked(on);
        dialog.setHyperBit2Enabled(on);
        dialog.setHyperBit2IsChecked(on);
        QCOMPARE(dialog.futureListValid(), on);
        // The dialog is never shown, so isVisible() would be false for its children whatever the
        // switch says; isHidden() reports the explicit setting alone.
        QCOMPARE(smart->isHidden(), !on);
        QCOMPARE(grayFine->isHidden(), !on);
        QCOMPARE(hyperBit->isEnabled(), on);
        QCOMPARE(hyperBit->isChecked(), on);
        QCOMPARE(hyperBit2->isEnabled(), on);
        QCOMPARE(hyperBit2->isChecked(), on);
    }
    // Setting a box is not a click: the colour page's gamma sending listens to clicks only.
    QCOMPARE(clicked.count(), 0);
    dialog.SetConnection(nullptr);
    QVERIFY(!dialog.connection());
}

void tst_Trimwise::exportModuleParam_data()
{
    QTest::addColumn<QString>("fileName"); // empty: the user cancels
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("told");
    QTest::addColumn<bool>("diskFills"); // over an earlier export, the disk fills part way
    QTest::newRow("saved") << "module.bin" << false << true << "Export success." << false;
    QTest::newRow("cancelled") << "" << false << false << "" << false;
    QTest::newRow("read fails") << "unread.bin" << true << false << "Read failed." << false;
    QTest::newRow("folder missing") << "missing/module.bin" << false << false << "Export failed" << false;
    QTest::newRow("disk fills") << "earlier.bin" << false << false << "Export failed" << true;
}

// The block goes to the chosen file whole; a failed read or write leaves the earlier file, or none,
// and says so.
void tst_Trimwise::exportModuleParam()
{
    QFETCH(QString, fileName);
    QFETCH(bool, readFails);
    QFETCH(bool, saved);
    QFETCH(QString, told);
    QFETCH(bool, diskFills);
    // Byte i holds i * 7 modulo 256: 0, 7, 14 and so on, with index 37 giving 259, stored as 3.
    // Since 7 is odd, each run of 256 bytes contains every byte value once, zeros and line ends
    // included.
    QByteArray block(1024, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i * 7);
    QCOMPARE(DAPI::WriteModuleParam(0, 0, block, true, 2000), DAPI::ER_Success);
    if (readFails)
        SimWall::instance().faults().failNext(SimOp::ReadModuleParam);

    const QString path = fileName.isEmpty() ? QString() : m_dir.filePath(fileName);
    // Both prompts append here, so order matters: entry 0 is the filter passed to the file
    // chooser, entry 1 the text shown to the user.
    QStringList messages;
    // These lambdas refer to locals of this call, so they are valid only until it returns; the
    // next row replaces them and cleanupTestCase restores the real ones.
    Trimwise::prompts().chooseSaveFile = [&](QWidget *, const QString &, const QString &filter) {
        messages << filter;
        return path;
    };
    Trimwise::prompts().inform = [&](QWidget *, const QString &text) { messages << text; };

    const QByteArray earlier = "last week's module parameters";
    std::optional<FileFaults::SizeLimit> full;
    if (diskFills) {
        // The earlier file is written before the limit applies. Its 29 bytes would fit under 100
        // anyway; the 1024-byte block does not.
        QVERIFY(FileFaults::putFile(path, earlier));
        full.emplace(100);
    }
    Trimwise dialog;
    QCOMPARE(dialog.ExportonModuleParam(), saved);
    full.reset();
    QCOMPARE(messages.value(0), QStringLiteral("ModuleParam File(*.bin)"));
    QVERIFY2(told.isEmpty() || messages.value(1).startsWith(told), qPrintable(messages.join(QLatin1Char('|'))));
    QCOMPARE(messages.size(), told.isEmpty() ? 1 : 2);
    QFile file(path);
    QCOMPARE(file.exists(), saved || diskFills);
    if (file.exists())
        QCOMPARE(FileFaults::fileBytes(path), saved ? block : earlier);
    // QSaveFile names its temporary file after the target plus a dot and random letters, so an
    // entry containing ".bin." would be a leftover of an export.
    QCOMPARE(FileFaults::entries(m_dir.path()).filter(QStringLiteral(".bin.")), QStringList());
}

QTEST_MAIN(tst_Trimwise)
#include "tst_trimwise.moc"

#include "EdidTestKit.h"
#include "HdmiDialogTestKit.h"

#include "hdmi/edid/CEDIDDataFunc.h"
#include "hdmi/edid/MCEDIDSetting.h"

#include "shell/ICore.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

using namespace HdmiDialogTestKit;

namespace {

constexpr int kClassic = 1;
constexpr int kBus = 2;

template <typename T>
T *child(const MCEDIDSetting &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

QString statusText()
{
    return Core::ICore::statusBar()->currentMessage();
}

void setCardEdid(int channel, const QByteArray &image, int index = kClassic)
{
    SimWall::instance().write([&](SimWallModel &model) { model.card(TestWall::uuidOf(index))->edidImages[channel] = image; });
}

int calls(SimOp op)
{
    return SimWall::instance().callLog().count(op);
}

// The bytes writeEDIDStr sent, by address, in call order.
QList<QPair<int, int>> byteWrites()
{
    QList<QPair<int, int>> writes;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::writeEDIDStr))
        writes.append({call.args.at(0).toInt(), call.args.at(1).toInt()});
    return writes;
}

} // namespace

class TestEdidSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formStartsAndFollowsTheBoxes();
    void importWritesTheWholeImage_data();
    void importWritesTheWholeImage();
    void refusedImports_data();
    void refusedImports();
    void pieceFallsBackAndStops();
    void resetWritesZeros_data();
    void resetWritesZeros();
    void exportSavesTheChannelImage();
    void resolutionPatchesTheCardImage();
    void oddOrTooSmallResolution();
    void productName_data();
    void productName();
    void singleFields_data();
    void singleFields();
    void shortManufacturerStopsTheRest();

private:
    void tick(MCEDIDSetting &dialog, const char *checkBox);
    void partialMode(MCEDIDSetting &dialog);

    QTemporaryDir m_dir;
    Core::Internal::MainWindow *m_window = nullptr;
};

void TestEdidSetting::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
}

void TestEdidSetting::init()
{
    m_window = new Core::Internal::MainWindow;
    appSettings().lastOpenPath = m_dir.path();
}

void TestEdidSetting::cleanup()
{
    delete m_window;
    m_window = nullptr;
}

void TestEdidSetting::tick(MCEDIDSetting &dialog, const char *checkBox)
{
    auto *box = child<QCheckBox>(dialog, checkBox);
    if (!box->isChecked())
        box->click();
}

void TestEdidSetting::partialMode(MCEDIDSetting &dialog)
{
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    // Only the fields a case ticks are written.
    for (const char *name : {"checkBox_PixelWidth", "checkBox_PixelHeight"})
        child<QCheckBox>(dialog, name)->click();
}

void TestEdidSetting::formStartsAndFollowsTheBoxes()
{
    QVERIFY(loadWall(kClassic));
    MCEDIDSetting dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("EDID Setting"));
    QCOMPARE(dialog.size(), QSize(500, 150));
    QVERIFY(child<QRadioButton>(dialog, "radioButton_ImportFile")->isChecked());
    QVERIFY(!child<QLineEdit>(dialog, "lineEditImportFile")->isEnabled());
    QVERIFY(child<QCheckBox>(dialog, "checkBox_PixelWidth")->isChecked());
    QVERIFY(!child<QLineEdit>(dialog, "lineEdit_ProductCode")->isEnabled());

    dialog.setResolutionSource([] { return QSize(1366, 768); });
    dialog.show();
    dialog.setBusMode(true);
    QVERIFY(!PageNavigator::instance()->maskWidget()->isHidden());
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_PixelWidth")->value(), 1366);
    QVERIFY(child<QGroupBox>(dialog, "groupBox_InputSource")->isVisible());
    QVERIFY(child<QPushButton>(dialog, "btnReset")->isVisible());
    QVERIFY(!child<QRadioButton>(dialog, "radioButton_PartialSetting")->isVisible());
    child<QRadioButton>(dialog, "radioButton_HDMI2")->click();
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_channelID")->value(), 3);
    child<QRadioButton>(dialog, "radioButton_HDMI4")->click();
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_channelID")->value(), 5);

    dialog.setBusMode(false);
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    QCOMPARE(dialog.height(), 500);
    QVERIFY(child<QLabel>(dialog, "label_Tip")->isVisible());
    QVERIFY(!child<QFrame>(dialog, "frame_ImportSetting")->isVisible());

    // Ticking enables, and the manufacturer hint follows what is typed.
    tick(dialog, "checkBox_ProductCode");
    QVERIFY(child<QLineEdit>(dialog, "lineEdit_ProductCode")->isEnabled());
    tick(dialog, "checkBox_Name");
    auto *manufacturer = child<QLineEdit>(dialog, "lineEdit_ManuName");
    QTest::keyClicks(manufacturer, QStringLiteral("ab"));
    QCOMPARE(manufacturer->text(), QStringLiteral("AB"));
    auto *hint = child<QLabel>(dialog, "label_errorTip");
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Please enter 3 upper letter"));
    QTest::keyClicks(manufacturer, QStringLiteral("c1"));
    QCOMPARE(manufacturer->text(), QStringLiteral("ABC"));
    QVERIFY(!hint->isVisible());
    child<QCheckBox>(dialog, "checkBox_Name")->click();
    QVERIFY(!manufacturer->isEnabled());
    QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_ProductCode"), QStringLiteral("1a2bz9"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_ProductCode")->text(), QStringLiteral("1A2B"));

    // A new show starts from the ticked resolution again and keeps the texts and the mode.
    dialog.close();
    QVERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    dialog.show();
    QVERIFY(!child<QCheckBox>(dialog, "checkBox_ProductCode")->isChecked());
    QVERIFY(!child<QLineEdit>(dialog, "lineEdit_ProductCode")->isEnabled());
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_ProductCode")->text(), QStringLiteral("1A2B"));
    QVERIFY(child<QRadioButton>(dialog, "radioButton_PartialSetting")->isChecked());
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_channelID")->value(), 5);
    dialog.close();
}

void TestEdidSetting::importWritesTheWholeImage_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("wholeWrites");
    QTest::addColumn<int>("pieceWrites");
    QTest::newRow("classic card, in pieces") << kClassic << 0 << 16;
    QTest::newRow("bus card, in one write") << kBus << 1 << 0;
}

void TestEdidSetting::importWritesTheWholeImage()
{
    QFETCH(int, card);
    QFETCH(int, wholeWrites);
    QFETCH(int, pieceWrites);
    QVERIFY(loadWall(card));
    const QByteArray image = EdidTestKit::baseImage();
    const QString path = m_dir.filePath(QStringLiteral("edid.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(image);
    file.close();

    FileDialogs files;
    files.answer = path;
    MCEDIDSetting dialog;
    child<QPushButton>(dialog, "btnImportFile")->click();
    QCOMPARE(files.filters.value(0), QStringLiteral("AllParam File(9K)(*.bin)"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditImportFile")->text(), path);
    QCOMPARE(appSettings().lastOpenPath, path);
    child<QRadioButton>(dialog, "radioButton_HDMI2")->click();
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), pieceWrites);
    QCOMPARE(calls(SimOp::writeHDMIEDID), wholeWrites);
    QCOMPARE(edidOfCard(card == kBus ? 3 : 1, card), image);
}

void TestEdidSetting::refusedImports_data()
{
    QTest::addColumn<int>("size");   // -1: no file chosen, -2: a file that is gone
    QTest::newRow("255 bytes") << 255;
    QTest::newRow("257 bytes") << 257;
    QTest::newRow("no file chosen") << -1;
    QTest::newRow("file gone") << -2;
}

void TestEdidSetting::refusedImports()
{
    QFETCH(int, size);
    QVERIFY(loadWall(kClassic));
    FileDialogs files;
    const QString path = m_dir.filePath(QStringLiteral("odd.bin"));
    QFile::remove(path);
    if (size >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
    }
    files.answer = size == -1 ? QString() : path;
    MCEDIDSetting dialog;
    child<QPushButton>(dialog, "btnImportFile")->click();
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID) + calls(SimOp::writeHDMIEDID), 0);
}

void TestEdidSetting::pieceFallsBackAndStops()
{
    QVERIFY(loadWall(kClassic));
    SimWall::instance().faults().failNext(SimOp::writeFacTest_UpdateEDID, SimFault::Fail, 3);
    MCEDIDSetting dialog;
    child<QPushButton>(dialog, "btnReset")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QCOMPARE(calls(SimOp::writeHDMIEDID), 3);
    QCOMPARE(edidOfCard(1), QByteArray(256, '\0'));

    SimWall::instance().callLog().clear();
    SimWall::instance().faults().failNext(SimOp::writeFacTest_UpdateEDID, SimFault::Fail, 5);
    SimWall::instance().faults().failNext(SimOp::writeHDMIEDID, SimFault::Timeout, 1);
    child<QPushButton>(dialog, "btnReset")->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), 1);
    QCOMPARE(calls(SimOp::writeHDMIEDID), 1);
}

void TestEdidSetting::resetWritesZeros_data()
{
    importWritesTheWholeImage_data();
}

void TestEdidSetting::resetWritesZeros()
{
    QFETCH(int, card);
    QFETCH(int, wholeWrites);
    QFETCH(int, pieceWrites);
    QVERIFY(loadWall(card));
    setCardEdid(1, EdidTestKit::baseImage(), card);
    MCEDIDSetting dialog;
    dialog.show();
    dialog.setBusMode(card == kBus);
    child<QPushButton>(dialog, "btnReset")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), pieceWrites);
    QCOMPARE(calls(SimOp::writeHDMIEDID), wholeWrites);
    QCOMPARE(edidOfCard(1, card), QByteArray(256, '\0'));
    dialog.close();
}

void TestEdidSetting::exportSavesTheChannelImage()
{
    QVERIFY(loadWall(kBus));
    const QByteArray image = EdidTestKit::baseImage();
    setCardEdid(4, image, kBus);
    FileDialogs files;
    files.answer = m_dir.filePath(QStringLiteral("saved.bin"));
    MCEDIDSetting dialog;
    child<QRadioButton>(dialog, "radioButton_HDMI3")->click();
    child<QPushButton>(dialog, "btnExport")->click();
    QCOMPARE(files.parents.value(0), nullptr);
    QCOMPARE(files.filters.value(0), QStringLiteral("Correction File(*.bin)"));
    QCOMPARE(appSettings().lastOpenPath, files.answer);
    QFile file(files.answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), image);
}

void TestEdidSetting::resolutionPatchesTheCardImage()
{
    QVERIFY(loadWall(kClassic));
    const QByteArray before = EdidTestKit::baseImage();
    setCardEdid(1, before);
    MCEDIDSetting dialog;
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    child<QSpinBox>(dialog, "spinBox_PixelWidth")->setValue(1921);
    child<QSpinBox>(dialog, "spinBox_PixelHeight")->setValue(1081);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));

    QByteArray expected = before;
    EDIDTimingRequest request;
    request.width = 1920;
    request.height = 1080;
    QVERIFY(CEDIDDataFunc().FillDetailedTiming(request, reinterpret_cast<quint8 *>(expected.data()), 256));
    QCOMPARE(edidOfCard(1), expected);
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), 16);
    if (EdidTestKit::haveDecoder())
        QVERIFY(EdidTestKit::decode(edidOfCard(1)).contains(QStringLiteral("DTD 1:  1920x1080")));
}

void TestEdidSetting::oddOrTooSmallResolution()
{
    QVERIFY(loadWall(kClassic));
    MCEDIDSetting dialog;
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    child<QSpinBox>(dialog, "spinBox_PixelWidth")->setValue(1);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), 0);

    // A later step that succeeds makes the whole a success.
    tick(dialog, "checkBox_Week");
    child<QSpinBox>(dialog, "spinBox_Week")->setValue(9);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QCOMPARE(byteWrites(), (QList<QPair<int, int>>{{16, 9}}));
}

void TestEdidSetting::productName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");   // addresses 113-125
    QTest::newRow("HDMI") << QStringLiteral("HDMI") << QByteArray("HDMI\n        ");
    QTest::newRow("empty") << QString() << QByteArray("\0\n           ", 13);
    QTest::newRow("13 characters") << QStringLiteral("ABCDEFGHIJKLM") << QByteArray("ABCDEFGHIJKLM");
    QTest::newRow("12 characters") << QStringLiteral("ABCDEFGHIJKL") << QByteArray("ABCDEFGHIJKL\n");
}

void TestEdidSetting::productName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QVERIFY(loadWall(kClassic));
    const QByteArray before = EdidTestKit::baseImage();
    setCardEdid(1, before);
    MCEDIDSetting dialog;
    partialMode(dialog);
    tick(dialog, "checkBox_ProductName");
    child<QLineEdit>(dialog, "lineEdit_ProductName")->setText(name);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    const QByteArray after = edidOfCard(1);
    QCOMPARE(after.mid(113, 13), bytes);
    QCOMPARE(after.left(113), before.left(113));
    QCOMPARE(after.mid(126), before.mid(126));
}

void TestEdidSetting::singleFields_data()
{
    QTest::addColumn<QString>("checkBox");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("writes");   // address, value pairs
    QTest::newRow("manufacturer ABC") << "checkBox_Name" << "lineEdit_ManuName" << "ABC" << QByteArray::fromHex("08040943");
    QTest::newRow("product code 1A2B") << "checkBox_ProductCode" << "lineEdit_ProductCode" << "1A2B" << QByteArray::fromHex("0a2b0b1a");
    QTest::newRow("product code 5") << "checkBox_ProductCode" << "lineEdit_ProductCode" << "5" << QByteArray::fromHex("0a050b00");
    QTest::newRow("serial 12345678") << "checkBox_Number" << "lineEdit_Number" << "12345678" << QByteArray::fromHex("0c780d560e340f12");
    QTest::newRow("week 54") << "checkBox_Week" << "spinBox_Week" << "54" << QByteArray::fromHex("1036");
    QTest::newRow("year 2024") << "checkBox_Year" << "spinBox_Year" << "2024" << QByteArray::fromHex("1122");
    QTest::newRow("year 1990") << "checkBox_Year" << "spinBox_Year" << "1990" << QByteArray::fromHex("1100");
    QTest::newRow("largest year") << "checkBox_Year" << "spinBox_Year" << "2147483647" << QByteArray::fromHex("1139");
}

void TestEdidSetting::singleFields()
{
    QFETCH(QString, checkBox);
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, writes);
    QVERIFY(loadWall(kClassic));
    MCEDIDSetting dialog;
    partialMode(dialog);
    tick(dialog, checkBox.toLatin1().constData());
    if (auto *edit = dialog.findChild<QLineEdit *>(field))
        edit->setText(text);
    else
        dialog.findChild<QSpinBox *>(field)->setValue(text.toInt());
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QList<QPair<int, int>> expected;
    for (int i = 0; i + 1 < writes.size(); i += 2)
        expected.append({quint8(writes[i]), quint8(writes[i + 1])});
    QCOMPARE(byteWrites(), expected);
    for (const auto &write : expected)
        QCOMPARE(quint8(edidOfCard(1).at(write.first)), quint8(write.second));

    // One refused byte of several still counts the field as written; all refused fails.
    SimWall::instance().callLog().clear();
    SimWall::instance().faults().failAlways(SimOp::writeEDIDStr);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    SimWall::instance().faults().clearAll();
}

void TestEdidSetting::shortManufacturerStopsTheRest()
{
    QVERIFY(loadWall(kClassic));
    MCEDIDSetting dialog;
    partialMode(dialog);
    tick(dialog, "checkBox_ProductName");
    child<QLineEdit>(dialog, "lineEdit_ProductName")->setText(QStringLiteral("X"));
    for (const char *name : {"checkBox_Name", "checkBox_ProductCode", "checkBox_Number", "checkBox_Week", "checkBox_Year"})
        tick(dialog, name);
    child<QLineEdit>(dialog, "lineEdit_ManuName")->setText(QStringLiteral("AB"));
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    // The name before it was written; nothing after it.
    for (const auto &write : byteWrites())
        QVERIFY2(write.first >= 113 && write.first <= 125, qPrintable(QString::number(write.first)));
    QCOMPARE(byteWrites().size(), 13);
}

QTEST_MAIN(TestEdidSetting)
#include "tst_edidsetting.moc"

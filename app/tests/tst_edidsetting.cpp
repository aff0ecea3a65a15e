/*
 * Drives the EDID dialog through its own widgets against a simulated wall and checks what the user
 * and the card end up with. A row loads a wall with a classic or a bus card, puts an image in the
 * card's model, sets up the form and presses a button. It then compares the status bar text, the
 * calls the simulator logged and the bytes the card holds. Failures are injected through the
 * simulator's faults and file dialogs are answered by FileDialogs. The main window, its mask and
 * the bus device are shared by the whole run, so a row has to leave them as it found them.
 */
#include "EdidTestKit.h"
#include "FileFaults.h"
#include "HdmiDialogTestKit.h"

#include "hdmi/edid/CEDIDDataFunc.h"
#include "hdmi/edid/MCEDIDSetting.h"

#include "shell/ICore.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include <SimBusDevice.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QtTest>

#include <memory>
#include <optional>

using namespace HdmiDialogTestKit;

namespace {

// Indexes of the simulated cards, as loadWall and TestWall::uuidOf take them. They stand for the
// two ways of writing an EDID: the classic card takes 256 bytes as 16 pieces of 16, the bus card
// takes them in one write.
constexpr int kClassic = 1;
constexpr int kBus = 2;

// A widget that is not found ends the whole run through qFatal, so the pointer returned is never
// null and callers use it unchecked. The names are the object names of the dialog's form: renaming
// a widget there breaks these tests at run time, not when they are built.
template <typename T>
T *child(const MCEDIDSetting &dialog, const char *name)
{
    T *widget = dialog.findChild<T *>(QLatin1String(name));
    if (!widget)
        qFatal("no %s", name);
    return widget;
}

// The dialog reports the outcome of an operation on the main window's status bar, so this text is
// what the rows compare.
QString statusText()
{
    return Core::ICore::statusBar()->currentMessage();
}

// Puts the image straight into the simulator's model, so that a row starts from known bytes
// without using the dialog's own write path. The channel is the number the dialog works with, not
// the number on the HDMI input: on the bus card, input 2 is channel 3.
void setCardEdid(int channel, const QByteArray &image, int index = kClassic)
{
    SimWall::instance().write([&](SimWallModel &model) { model.card(TestWall::uuidOf(index))->edidImages[channel] = image; });
}

// Most rows compare these counts without clearing the log first, so they rely on loadWall leaving
// it empty. A row that counts a second operation clears it in between.
int calls(SimOp op)
{
    return SimWall::instance().callLog().count(op);
}

// The decoder's reading of an image, or a note of what makes it unreadable: no header, or a
// checksum the decoder says should be another.
QString decodedSound(const QByteArray &image)
{
    // A sound image gives the decoder's full text, in which callers look for the value they wrote.
    // An unsound one gives only a short note, so that search fails and the note is what the
    // failure prints.
    const QString text = EdidTestKit::decode(image, {QStringLiteral("--check")});
    if (!text.contains(QStringLiteral("Block 0, Base EDID:")))
        return QStringLiteral("unreadable: ") + text.left(200);
    if (text.contains(QStringLiteral("Invalid checksum")))
        return QStringLiteral("bad checksum: ") + text.mid(text.indexOf(QStringLiteral("Invalid checksum")), 60);
    return text;
}

bool blockAddsUp(const QByteArray &image)
{
    // The 128 bytes of a base block, checksum included, have to sum to a multiple of 256. Only
    // that block is added up; the extension block counts just towards the size of 256.
    int sum = 0;
    for (int i = 0; i < 128; ++i)
        sum += quint8(image.at(i));
    return image.size() == 256 && sum % 256 == 0;
}

// The bytes writeEDIDStr sent, by address, in call order.
QList<QPair<int, int>> byteWrites()
{
    QList<QPair<int, int>> writes;
    // The first argument of the call is the byte's address and the second its value, so a pair can
    // be compared directly with the expected address and value.
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::writeEDIDStr))
        writes.append({call.args.at(0).toInt(), call.args.at(1).toInt()});
    return writes;
}

} // namespace

// Qt Test runs initTestCase once, init before each row and cleanupTestCase at the end. A slot
// named with _data supplies the rows of the slot it is named after.
class TestEdidSetting : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void formStartsAndFollowsTheBoxes();
    void importWritesTheWholeImage_data();
    void importWritesTheWholeImage();
    void refusedImports_data();
    void refusedImports();
    void closingLeavesAnOperationMasked();
    void veilFollowsTheDialogsOwnShowing();
    void pieceFallsBackAndStops();
    void resetWritesZeros_data();
    void resetWritesZeros();
    void exportSavesTheChannelImage();
    void exportSaysWhatWasNotSaved_data();
    void exportSaysWhatWasNotSaved();
    void resolutionPatchesTheCardImage();
    void productName_data();
    void productName();
    void singleFields_data();
    void singleFields();
    void refusedBeforeAnyWrite_data();
    void refusedBeforeAnyWrite();
    void fieldsNotWrittenAreNamed_data();
    void fieldsNotWrittenAreNamed();
    void writesOnlyTheCardItWasOpenedFor_data();
    void writesOnlyTheCardItWasOpenedFor();

private:
    void tick(MCEDIDSetting &dialog, const char *checkBox);
    void partialMode(MCEDIDSetting &dialog);
    // Ticks the box of each field named (an editor's object name) and gives it the value.
    void fill(MCEDIDSetting &dialog, const QVariantMap &fields);

    // Holds the settings file and the files that rows import and export; it is removed with the
    // test object.
    QTemporaryDir m_dir;
    // Made in initTestCase and deleted in cleanupTestCase. Core::ICore::statusBar() and the page
    // navigator's mask are used between those two points only.
    Core::Internal::MainWindow *m_window = nullptr;
    // Answers the bus card: the dialog in bus mode asks it for the resolution and the picture in
    // picture, which a silent card makes wait out every call's time.
    std::unique_ptr<SimBusDevice> m_busDevice;
};

void TestEdidSetting::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    // Set before the window is built, so that the run works with a settings file in the temporary
    // folder.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    // The window that holds the status bar and the mask: one for the run, as building its pages
    // for each row is most of a row's work.
    m_window = new Core::Internal::MainWindow;
    // The device is started before its address is handed out, so that nothing is pointed at a
    // device that is not answering yet.
    m_busDevice = std::make_unique<SimBusDevice>(TestWall::uuidOf(kBus));
    QVERIFY(m_busDevice->start(QStringLiteral("random")));
    busDeviceAddress() = m_busDevice->address();
}

// Import and export store the chosen path in lastOpenPath, and the last message stays on the
// status bar. Without this reset, a "Successful operation." left by one row could pass for the
// result of the next.
void TestEdidSetting::init()
{
    appSettings().lastOpenPath = m_dir.path();
    Core::ICore::statusBar()->clearMessage();
}

void TestEdidSetting::cleanupTestCase()
{
    // The window goes first, while the bus device still answers. The address is cleared before the
    // device is destroyed, so it never names one that is gone.
    delete m_window;
    m_window = nullptr;
    busDeviceAddress().clear();
    m_busDevice.reset();
}

// Clicks as a user would, so that the handlers of the box run. A box that is already ticked is
// left alone, since a click would untick it.
void TestEdidSetting::tick(MCEDIDSetting &dialog, const char *checkBox)
{
    auto *box = child<QCheckBox>(dialog, checkBox);
    if (!box->isChecked())
        box->click();
}

void TestEdidSetting::partialMode(MCEDIDSetting &dialog)
{
    // The clicks below toggle the two resolution boxes, so this relies on both being ticked
    // beforehand, as they are in a new dialog. Called a second time on the same form, it would
    // tick them again.
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    // Only the fields a case ticks are written.
    for (const char *name : {"checkBox_PixelWidth", "checkBox_PixelHeight"})
        child<QCheckBox>(dialog, name)->click();
}

// A key has to be one of the editors in the table, as its box is looked up there. Line edits take
// the value through setText, which does not apply a validator, so even "AB" can be placed in the
// manufacturer field. Spin boxes clamp to their range: 2246 in the year box becomes 2245.
void TestEdidSetting::fill(MCEDIDSetting &dialog, const QVariantMap &fields)
{
    static const QMap<QString, const char *> boxes{
        {"spinBox_PixelWidth", "checkBox_PixelWidth"}, {"spinBox_PixelHeight", "checkBox_PixelHeight"},
        {"lineEdit_ProductName", "checkBox_ProductName"}, {"lineEdit_ManuName", "checkBox_Name"},
        {"lineEdit_ProductCode", "checkBox_ProductCode"}, {"lineEdit_Number", "checkBox_Number"},
        {"spinBox_Week", "checkBox_Week"}, {"spinBox_Year", "checkBox_Year"}};
    for (auto it = fields.cbegin(); it != fields.cend(); ++it) {
        tick(dialog, boxes.value(it.key()));
        // The kind of editor is found by looking for a line edit of that name first; any other key
        // has to be a spin box, or child() ends the run.
        if (auto *edit = dialog.findChild<QLineEdit *>(it.key()))
            edit->setText(it.value().toString());
        else
            child<QSpinBox>(dialog, it.key().toLatin1().constData())->setValue(it.value().toInt());
    }
}

// Follows one dialog through its states in a single sequence: start, bus mode, minimising, partial
// mode, typing and a second show. The steps depend on each other, for instance the channel checked
// at the very end was chosen in bus mode near the start.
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

    // An odd size on purpose: 1366 in the width box can only have come from this source.
    dialog.setResolutionSource([] { return QSize(1366, 768); });
    dialog.show();
    dialog.setBusMode(true);
    QVERIFY(!PageNavigator::instance()->maskWidget()->isHidden());
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_PixelWidth")->value(), 1366);
    QVERIFY(child<QGroupBox>(dialog, "groupBox_InputSource")->isVisible());
    QVERIFY(child<QPushButton>(dialog, "btnReset")->isVisible());
    QVERIFY(!child<QRadioButton>(dialog, "radioButton_PartialSetting")->isVisible());
    // On the bus card the channel is the input's number plus one, so HDMI2 gives 3 and HDMI4 gives
    // 5.
    child<QRadioButton>(dialog, "radioButton_HDMI2")->click();
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_channelID")->value(), 3);
    child<QRadioButton>(dialog, "radioButton_HDMI4")->click();
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_channelID")->value(), 5);

    // Minimised and brought back (the creators' "SetEDID" on an open dialog, or the task bar): the
    // form stays as it was set up.
    const auto minimiseAndRestore = [&dialog] {
        dialog.setWindowState(Qt::WindowMinimized);
        Core::ICore::bringToFront(&dialog);
        // Inside the lambda a failed QVERIFY returns from the lambda only: the failure is recorded
        // and the checks after the call still run.
        QVERIFY(!dialog.isMinimized());
    };
    child<QRadioButton>(dialog, "radioButton_HDMI3")->click();
    minimiseAndRestore();
    QVERIFY(child<QGroupBox>(dialog, "groupBox_InputSource")->isVisible());
    QVERIFY(child<QPushButton>(dialog, "btnExport")->isVisible());
    QVERIFY(child<QPushButton>(dialog, "btnReset")->isVisible());
    QVERIFY(!child<QRadioButton>(dialog, "radioButton_PartialSetting")->isVisible());
    QVERIFY(child<QRadioButton>(dialog, "radioButton_HDMI3")->isChecked());
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_channelID")->value(), 4);
    // Back to HDMI4, so that channel 5 is the one expected when the dialog is shown again at the
    // end.
    child<QRadioButton>(dialog, "radioButton_HDMI4")->click();

    // Outside bus mode the partial setting can be chosen, and the form grows from 150 to 500 to
    // make room for its fields.
    dialog.setBusMode(false);
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    QCOMPARE(dialog.height(), 500);
    QVERIFY(child<QLabel>(dialog, "label_Tip")->isVisible());
    QVERIFY(!child<QFrame>(dialog, "frame_ImportSetting")->isVisible());

    // The serial number alone set up, then minimised and brought back: "Set EDID" writes the serial
    // number and the checksum, nothing else.
    const QByteArray before = EdidTestKit::baseImage();
    setCardEdid(1, before);
    // The resolution boxes are unticked here. If restoring the window ticked them again, the
    // button would also write a timing and the comparison with expected would fail.
    partialMode(dialog);
    fill(dialog, {{QStringLiteral("lineEdit_Number"), QStringLiteral("00C0FFEE")}});
    minimiseAndRestore();
    QVERIFY(!child<QCheckBox>(dialog, "checkBox_PixelWidth")->isChecked());
    QVERIFY(!child<QCheckBox>(dialog, "checkBox_PixelHeight")->isChecked());
    QVERIFY(child<QCheckBox>(dialog, "checkBox_Number")->isChecked());
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_Number")->text(), QStringLiteral("00C0FFEE"));
    QVERIFY(child<QRadioButton>(dialog, "radioButton_PartialSetting")->isChecked());
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QByteArray expected = before;
    // The serial number is stored low byte first in bytes 12 to 15, so 00C0FFEE becomes ee ff c0
    // 00.
    expected.replace(12, 4, QByteArray::fromHex("eeffc000"));
    EdidTestKit::fixChecksum(expected, 0);
    QCOMPARE(edidOfCard(1), expected);
    if (EdidTestKit::haveDecoder()) {
        const QString decoded = decodedSound(edidOfCard(1));
        QVERIFY2(decoded.contains(QStringLiteral("Block 0, Base EDID:")) && !decoded.startsWith(QLatin1String("bad checksum")),
                 qPrintable(decoded));
    }
    // Unticked again, so that the serial number plays no part in the steps that follow.
    child<QCheckBox>(dialog, "checkBox_Number")->click();

    // Ticking enables, and the manufacturer hint follows what is typed.
    tick(dialog, "checkBox_ProductCode");
    QVERIFY(child<QLineEdit>(dialog, "lineEdit_ProductCode")->isEnabled());
    tick(dialog, "checkBox_Name");
    auto *manufacturer = child<QLineEdit>(dialog, "lineEdit_ManuName");
    // Letters are turned into capitals as they are typed, and the hint stays until there are
    // three.
    QTest::keyClicks(manufacturer, QStringLiteral("ab"));
    QCOMPARE(manufacturer->text(), QStringLiteral("AB"));
    auto *hint = child<QLabel>(dialog, "label_errorTip");
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Please enter 3 upper letter"));
    // The c completes ABC and hides the hint; the 1 is not a letter and is dropped.
    QTest::keyClicks(manufacturer, QStringLiteral("c1"));
    QCOMPARE(manufacturer->text(), QStringLiteral("ABC"));
    QVERIFY(!hint->isVisible());
    child<QCheckBox>(dialog, "checkBox_Name")->click();
    QVERIFY(!manufacturer->isEnabled());
    // Of these six characters the z is no hex digit and the 9 would be a fifth one, so 1A2B
    // remains.
    QTest::keyClicks(child<QLineEdit>(dialog, "lineEdit_ProductCode"), QStringLiteral("1a2bz9"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEdit_ProductCode")->text(), QStringLiteral("1A2B"));

    // A new show starts from the ticked resolution again and keeps the texts and the mode.
    dialog.close();
    QVERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    // Only the ticks start afresh: the text 1A2B, the partial mode and channel 5 are still there,
    // but the product code box is unticked and its editor disabled.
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
    QTest::addColumn<int>("refusedFrom");   // the first piece the card refuses; -1: none
    QTest::addColumn<bool>("refusesOnce");   // it takes writes again after that piece
    QTest::addColumn<QString>("message");
    const QString done = QStringLiteral("Successful operation.");
    // The two counts are calls of writeHDMIEDID and of writeFacTest_UpdateEDID. A piece goes out
    // by the second and, when refused, by the first, so the whole-image command also serves as the
    // fallback for a piece.
    QTest::newRow("classic card, in pieces") << kClassic << 0 << 16 << -1 << false << done;
    QTest::newRow("bus card, in one write") << kBus << 1 << 0 << -1 << false << done;
    // Three pieces are taken. The 4th is refused by both commands, and so is the first attempt to
    // write the old bytes back: 3 + 1 + 1 = 5 piece writes and 2 fallbacks.
    QTest::newRow("classic card stops taking pieces at the 4th")
        << kClassic << 2 << 5 << 3 << false
        << QStringLiteral("EDID not written: the card stopped taking it after 3 of its 16 pieces, and its EDID is left "
                          "incomplete. Write the EDID again.");
    // Here the card recovers after refusing the 4th piece by both commands, so the three pieces
    // already replaced are written back: 3 + 1 + 3 = 7 piece writes and 1 fallback.
    QTest::newRow("classic card refuses the 4th piece once")
        << kClassic << 1 << 7 << 3 << true
        << QStringLiteral("EDID not written: the card stopped taking it after 3 of its 16 pieces. Its previous EDID was "
                          "written back.");
}

void TestEdidSetting::importWritesTheWholeImage()
{
    QFETCH(int, card);
    QFETCH(int, wholeWrites);
    QFETCH(int, pieceWrites);
    QFETCH(int, refusedFrom);
    QFETCH(bool, refusesOnce);
    QFETCH(QString, message);
    QVERIFY(loadWall(card));
    // The card holds another monitor's EDID: another serial number and name.
    QByteArray old = EdidTestKit::baseImage();
    // The serial number lies in piece 0 and the name in pieces 5 and 6. An import that stops after
    // three pieces therefore leaves a mixture that equals neither image, and the row can tell the
    // three outcomes apart.
    old.replace(12, 4, QByteArray::fromHex("efbeadde"));
    old.replace(90, 18, QByteArray::fromHex("000000fc004f544845520a20202020202020"));
    EdidTestKit::fixChecksum(old, 0);
    // HDMI2 is chosen further down: on the bus card that is channel 3, while the classic card is
    // written on channel 1 whatever input is chosen.
    setCardEdid(card == kBus ? 3 : 1, old, card);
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
    QCOMPARE(files.filters.value(0), QStringLiteral("EDID File(*.bin)"));
    QCOMPARE(child<QLineEdit>(dialog, "lineEditImportFile")->text(), path);
    QCOMPARE(appSettings().lastOpenPath, path);
    child<QRadioButton>(dialog, "radioButton_HDMI2")->click();
    // Each piece is announced on the status bar before it goes: the card refuses from that piece on
    // (or that piece alone), by both of its write commands.
    int announced = 0;
    const QMetaObject::Connection pieces =
        connect(Core::ICore::statusBar(), &QStatusBar::messageChanged, this, [&](const QString &text) {
            if (text != QLatin1String("Setting EDID..."))
                return;
            // The status bar signals only a changed text, and the same words announce each piece.
            // Clearing it makes the next announcement a change again; the signal sent by the
            // clearing itself carries an empty text and leaves at the test above.
            Core::ICore::statusBar()->clearMessage();
            // Compared before it is counted up, so the number starts at 0: with refusedFrom 3,
            // pieces 0, 1 and 2 pass and the faults are set just ahead of the 4th. With -1 no
            // announcement matches.
            if (announced++ != refusedFrom)
                return;
            for (SimOp op : {SimOp::writeFacTest_UpdateEDID, SimOp::writeHDMIEDID}) {
                if (refusesOnce)
                    SimWall::instance().faults().failNext(op);
                else
                    SimWall::instance().faults().failAlways(op);
            }
        });
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    // The status bar outlives this row and the lambda refers to its local variables, so the
    // connection has to end here.
    disconnect(pieces);
    // A fault set with failAlways stays until it is cleared, and would otherwise reach the rows
    // that follow.
    SimWall::instance().faults().clearAll();
    QCOMPARE(statusText(), message);
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), pieceWrites);
    QCOMPARE(calls(SimOp::writeHDMIEDID), wholeWrites);
    // A card that stopped for good holds the first 3 x 16 = 48 bytes of the new image followed by
    // the old ones.
    const QByteArray after = edidOfCard(card == kBus ? 3 : 1, card);
    if (refusedFrom < 0)
        QCOMPARE(after, image);
    else if (refusesOnce)
        QCOMPARE(after, old);
    else
        QCOMPARE(after, image.left(3 * 16) + old.mid(3 * 16));
}

void TestEdidSetting::refusedImports_data()
{
    QTest::addColumn<int>("size");   // -1: no file chosen, -2: a file that is gone, 0: the contents
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<QString>("message");
    const QString failed = QStringLiteral("operation failed.");
    const QString size = QStringLiteral("EDID not written: the file holds %1 bytes; the card takes an EDID of 256 bytes.");
    // The size is judged before the contents: the filler in these files has no EDID header either,
    // yet the message is about the number of bytes.
    QTest::newRow("128 bytes") << 128 << QByteArray() << size.arg(128);
    QTest::newRow("255 bytes") << 255 << QByteArray() << size.arg(255);
    QTest::newRow("257 bytes") << 257 << QByteArray() << size.arg(257);
    QTest::newRow("no file chosen") << -1 << QByteArray() << failed;
    QTest::newRow("file gone") << -2 << QByteArray() << failed;
    QByteArray damaged = EdidTestKit::baseImage();
    // One flipped bit in the base block, with byte 127 left as it was, so the sum no longer comes
    // out.
    damaged[20] = char(damaged[20] ^ 0x01);
    QTest::newRow("one damaged byte") << 0 << damaged
                                      << QStringLiteral("EDID not written: the checksum of the file's base block is wrong.");
    QByteArray extension = EdidTestKit::baseImage();
    // Byte 200 lies in the second block, so the base block is still sound and the message has to
    // name the extension.
    extension[200] = char(0x55);
    QTest::newRow("damaged extension") << 0 << extension
                                       << QStringLiteral("EDID not written: the checksum of the file's extension block is wrong.");
    // A source reads as many blocks as the base block names: the card holds two.
    QByteArray moreBlocks = EdidTestKit::baseImage();
    // Byte 126 is the number of extension blocks. The checksum is renewed after the change, so
    // that the count is the only thing left to refuse.
    moreBlocks[126] = 2;
    EdidTestKit::fixChecksum(moreBlocks, 0);
    QTest::newRow("names 2 extension blocks")
        << 0 << moreBlocks
        << QStringLiteral("EDID not written: the file names 2 extension blocks; the card takes the base block and one.");
    // The right size, so that the file gets as far as the header check.
    QTest::newRow("256 bytes of another kind") << 0 << QByteArray(256, 'x')
                                               << QStringLiteral("EDID not written: the file has no EDID header.");
}

void TestEdidSetting::refusedImports()
{
    QFETCH(int, size);
    QFETCH(QByteArray, contents);
    QFETCH(QString, message);
    QVERIFY(loadWall(kClassic));
    const QByteArray before = EdidTestKit::baseImage();
    setCardEdid(1, before);
    FileDialogs files;
    const QString path = m_dir.filePath(QStringLiteral("odd.bin"));
    // The rows share this path, so a file left by an earlier one has to go: the row for a vanished
    // file needs a path with nothing there.
    QFile::remove(path);
    if (size >= 0) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(size > 0 ? QByteArray(size, 'x') : contents);
    }
    // A null answer is a file dialog that was cancelled. For -2 the path is still given, but no
    // file was made for it.
    files.answer = size == -1 ? QString() : path;
    MCEDIDSetting dialog;
    child<QPushButton>(dialog, "btnImportFile")->click();
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), message);
    // Neither write command may be called at all: a refusal after a first piece would already have
    // changed the card.
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID) + calls(SimOp::writeHDMIEDID), 0);
    QCOMPARE(edidOfCard(1), before);
}

// The overlay over the pages is the dialog's only while it put it up, however it ends: an operation
// that masked the pages before the dialog opened keeps its veil when the dialog closes.
void TestEdidSetting::closingLeavesAnOperationMasked()
{
    QVERIFY(loadWall(kClassic));
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    MCEDIDSetting dialog;
    // Escape ends the dialog without a close event: its veil goes all the same, or the pages stay
    // covered with no dialog left to close.
    dialog.show();
    QVERIFY(!mask->isHidden());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QVERIFY(mask->isHidden());
    // Nor does an opener that goes with the dialog open leave the veil behind.
    auto *opened = new MCEDIDSetting;
    opened->show();
    QVERIFY(!mask->isHidden());
    // Deleting an open dialog sends no close event, so its destruction has to take the veil down
    // as well.
    delete opened;
    QVERIFY(mask->isHidden());
    // Both video dialogs have an EDID dialog: the pages stay covered while either is open, in
    // whatever order they close.
    MCEDIDSetting other;
    dialog.show();
    other.show();
    // The dialog that opened first closes first. The veil must not go with it, since the other one
    // still needs it.
    dialog.close();
    QVERIFY(!mask->isHidden());
    other.close();
    QVERIFY(mask->isHidden());

    // This veil belongs to an operation that was there before the dialog, so showing and closing
    // the dialog must leave it up. Only the hideMask call below ends it.
    mask->showMask(QStringLiteral("Working"));
    dialog.show();
    dialog.close();
    QVERIFY(!mask->isHidden());
    mask->hideMask();
    QVERIFY(mask->isHidden());
}

// The veil is the dialog's from its show to the first time it goes, by whoever takes it down.
void TestEdidSetting::veilFollowsTheDialogsOwnShowing()
{
    QVERIFY(loadWall(kClassic));
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    MCEDIDSetting dialog;
    // Minimised, the dialog is still open: the pages stay covered. Shown again after Escape, it
    // covers them again.
    dialog.show();
    // Minimising must not be taken for hiding: the veil stays through both state changes and goes
    // only with Escape.
    dialog.setWindowState(Qt::WindowMinimized);
    QVERIFY(!mask->isHidden());
    dialog.setWindowState(Qt::WindowNoState);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(mask->isHidden());
    dialog.show();
    QVERIFY(!mask->isHidden());

    // An operation that ran meanwhile took the veil down as it ended; the one showing it now (a
    // send that covers the pages without a busy window) keeps it when the dialog goes.
    mask->showMask(QStringLiteral("Connecting"));
    // From this point the dialog no longer owns the veil, although it is still open. The show()
    // that follows belongs to someone else, so closing the dialog has to leave the veil alone.
    mask->hideMask();
    QVERIFY(mask->isHidden());
    mask->show();
    dialog.close();
    QVERIFY(!mask->isHidden());
    // The mask is shared by the run, so it is hidden here for the tests that follow.
    mask->hide();
}

void TestEdidSetting::pieceFallsBackAndStops()
{
    QVERIFY(loadWall(kClassic));
    // The first three pieces are refused by the piece command and go out by writeHDMIEDID instead,
    // hence the 3 calls below. The rest go the normal way and the reset still succeeds.
    SimWall::instance().faults().failNext(SimOp::writeFacTest_UpdateEDID, SimFault::Fail, 3);
    MCEDIDSetting dialog;
    child<QPushButton>(dialog, "btnReset")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QCOMPARE(calls(SimOp::writeHDMIEDID), 3);
    QCOMPARE(edidOfCard(1), QByteArray(256, '\0'));

    // Emptied so that the counts below belong to the second reset only.
    SimWall::instance().callLog().clear();
    // A refusal leads to the fallback, but a fallback that times out ends the operation. Each
    // command is called once: no further piece is tried and nothing is written back, although more
    // refusals were set up.
    SimWall::instance().faults().failNext(SimOp::writeFacTest_UpdateEDID, SimFault::Fail, 5);
    SimWall::instance().faults().failNext(SimOp::writeHDMIEDID, SimFault::Timeout, 1);
    child<QPushButton>(dialog, "btnReset")->click();
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), 1);
    QCOMPARE(calls(SimOp::writeHDMIEDID), 1);
}

void TestEdidSetting::resetWritesZeros_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<int>("wholeWrites");
    QTest::addColumn<int>("pieceWrites");
    QTest::newRow("classic card, in pieces") << kClassic << 0 << 16;
    QTest::newRow("bus card, in one write") << kBus << 1 << 0;
}

void TestEdidSetting::resetWritesZeros()
{
    QFETCH(int, card);
    QFETCH(int, wholeWrites);
    QFETCH(int, pieceWrites);
    QVERIFY(loadWall(card));
    // No input is chosen in this test, so the dialog works on channel 1 for both cards.
    setCardEdid(1, EdidTestKit::baseImage(), card);
    MCEDIDSetting dialog;
    dialog.show();
    // Bus mode is set after show(), the same order the other tests use.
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
    // Channel 4 is HDMI3, which is chosen below. The image is on that channel only, so reading
    // another one would not give these bytes.
    setCardEdid(4, image, kBus);
    FileDialogs files;
    files.answer = m_dir.filePath(QStringLiteral("saved.bin"));
    MCEDIDSetting dialog;
    child<QRadioButton>(dialog, "radioButton_HDMI3")->click();
    child<QPushButton>(dialog, "btnExport")->click();
    QCOMPARE(files.parents.value(0), nullptr);
    QCOMPARE(files.filters.value(0), QStringLiteral("EDID File(*.bin)"));
    QCOMPARE(appSettings().lastOpenPath, files.answer);
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QFile file(files.answer);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), image);
}

void TestEdidSetting::exportSaysWhatWasNotSaved_data()
{
    QTest::addColumn<bool>("silentCard");
    QTest::addColumn<QString>("file");   // relative to the test folder
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("sizeLimit");  // bytes a file may grow to; 0: no limit
    QTest::newRow("card does not answer") << true << QStringLiteral("kept.bin")
                                          << QStringLiteral("EDID not saved: the card's EDID could not be read.") << 0;
    QTest::newRow("folder that does not exist") << false << QStringLiteral("gone/saved.bin")
                                                << QStringLiteral("EDID not saved: %1 could not be written.") << 0;
    // The limit of 100 bytes lies below the 256 of an image, so the file opens but cannot be
    // written to the end.
    QTest::newRow("disk full part way") << false << QStringLiteral("kept.bin")
                                        << QStringLiteral("EDID not saved: %1 could not be written.") << 100;
}

// A failed export says so, and a file already at the path keeps what it held.
void TestEdidSetting::exportSaysWhatWasNotSaved()
{
    QFETCH(bool, silentCard);
    QFETCH(QString, file);
    QFETCH(QString, message);
    QFETCH(int, sizeLimit);
    QVERIFY(loadWall(kBus));
    setCardEdid(1, EdidTestKit::baseImage(), kBus);
    FileDialogs files;
    files.answer = m_dir.filePath(file);
    const QByteArray kept("an earlier file");
    // Puts a file where the export will go. In the row whose folder does not exist this open
    // fails, and there is simply no earlier file to keep.
    if (QFile out(files.answer); out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        out.write(kept);
    if (silentCard)
        SimWall::instance().faults().failNext(SimOp::GetEDIDData, SimFault::Timeout);
    MCEDIDSetting dialog;
    // The folder's entries are listed before and after the export, so that a partial or temporary
    // file left behind by a failed one is noticed.
    const QStringList before = FileFaults::entries(m_dir.path());
    {
        // The limit lives in this scope only: it applies to the export and is lifted before the
        // checks below.
        std::optional<FileFaults::SizeLimit> limit;
        if (sizeLimit > 0)
            QVERIFY(limit.emplace(rlim_t(sizeLimit)).active());
        child<QPushButton>(dialog, "btnExport")->click();
    }
    QCOMPARE(statusText(), message.arg(QDir::toNativeSeparators(files.answer)));
    // Where there was an earlier file it must still hold its own bytes; in the row without a
    // folder the open fails and there is nothing to compare.
    QFile saved(files.answer);
    if (saved.open(QIODevice::ReadOnly))
        QCOMPARE(saved.readAll(), kept);
    QCOMPARE(FileFaults::entries(m_dir.path()), before);
}

void TestEdidSetting::resolutionPatchesTheCardImage()
{
    QVERIFY(loadWall(kClassic));
    const QByteArray before = EdidTestKit::baseImage();
    setCardEdid(1, before);
    MCEDIDSetting dialog;
    // The radio button is clicked directly instead of through partialMode, because here the
    // resolution boxes have to stay ticked.
    child<QRadioButton>(dialog, "radioButton_PartialSetting")->click();
    // Odd sizes are brought down to the even number below, so 1921 x 1081 has to arrive as 1920 x
    // 1080.
    child<QSpinBox>(dialog, "spinBox_PixelWidth")->setValue(1921);
    child<QSpinBox>(dialog, "spinBox_PixelHeight")->setValue(1081);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));

    QByteArray expected = before;
    EDIDTimingRequest request;
    request.width = 1920;
    request.height = 1080;
    // The expected image is made by the same builder the first test program checks on its own.
    // What is tested here is that the dialog reads the card's image, patches that and writes it
    // back. The refresh rate stays at the default of the request.
    QVERIFY(CEDIDDataFunc().FillDetailedTiming(request, reinterpret_cast<quint8 *>(expected.data()), 256));
    QCOMPARE(edidOfCard(1), expected);
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID), 16);
    if (EdidTestKit::haveDecoder())
        QVERIFY(EdidTestKit::decode(edidOfCard(1)).contains(QStringLiteral("DTD 1:  1920x1080")));
}

void TestEdidSetting::productName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");   // the descriptor's 13 text bytes
    QTest::addColumn<QString>("shown");       // as the decoder shows it
    // A name shorter than 13 characters is ended by a newline and filled up with spaces: 4
    // letters, 1 newline and 8 spaces for HDMI. With 12 characters only the newline fits, and with
    // 13 not even that.
    QTest::newRow("HDMI") << QStringLiteral("HDMI") << QByteArray("HDMI\n        ") << QStringLiteral("'HDMI'");
    // An empty name starts with a zero byte. The length 13 is given because that byte would
    // otherwise end the literal at once.
    QTest::newRow("empty") << QString() << QByteArray("\0\n           ", 13) << QStringLiteral("''");
    QTest::newRow("13 characters") << QStringLiteral("ABCDEFGHIJKLM") << QByteArray("ABCDEFGHIJKLM")
                                   << QStringLiteral("'ABCDEFGHIJKLM'");
    QTest::newRow("12 characters") << QStringLiteral("ABCDEFGHIJKL") << QByteArray("ABCDEFGHIJKL\n")
                                   << QStringLiteral("'ABCDEFGHIJKL'");
}

// The name goes into the descriptor that holds it, wherever it sits among the four (bytes 90-107
// in the test image), and the checksum follows; no other descriptor changes.
void TestEdidSetting::productName()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    if (!EdidTestKit::haveDecoder())
        QSKIP("edid-decode is not installed");
    QVERIFY(loadWall(kClassic));
    const QByteArray before = EdidTestKit::baseImage();
    setCardEdid(1, before);
    MCEDIDSetting dialog;
    partialMode(dialog);
    fill(dialog, {{QStringLiteral("lineEdit_ProductName"), name}});
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    const QByteArray after = edidOfCard(1);
    // The descriptor starts at byte 90 with 5 bytes of heading, so its text is bytes 95 to 107.
    QCOMPARE(after.mid(95, 13), bytes);
    QCOMPARE(after.left(95), before.left(95));
    // Bytes 108 to 126, which stops just short of the checksum in byte 127: that one is meant to
    // change.
    QCOMPARE(after.mid(108, 19), before.mid(108, 19));
    QCOMPARE(after.mid(128), before.mid(128));
    const QString decoded = decodedSound(after);
    QVERIFY2(decoded.contains(QStringLiteral("Display Product Name: ") + shown), qPrintable(decoded));
    QVERIFY(decoded.contains(QStringLiteral("Dummy Descriptor")));
}

void TestEdidSetting::singleFields_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("writes");   // address, value pairs, before the checksum
    QTest::addColumn<QString>("shown");       // as the decoder shows it
    // The letters are packed in 5 bits each with A as 1: 1 x 1024 + 2 x 32 + 3 = 1091 = 0x0443,
    // high byte first in bytes 8 and 9.
    QTest::newRow("manufacturer ABC") << "lineEdit_ManuName" << "ABC" << QByteArray::fromHex("08040943") << "Manufacturer: ABC";
    // The product code goes low byte first into bytes 10 and 11, and the decoder prints it in
    // decimal: 0x1A2B is 6699.
    QTest::newRow("product code 1A2B") << "lineEdit_ProductCode" << "1A2B" << QByteArray::fromHex("0a2b0b1a") << "Model: 6699";
    QTest::newRow("product code 5") << "lineEdit_ProductCode" << "5" << QByteArray::fromHex("0a050b00") << "Model: 5";
    QTest::newRow("serial 87654321") << "lineEdit_Number" << "87654321" << QByteArray::fromHex("0c210d430e650f87")
                                     << "Serial Number: 2271560481";
    QTest::newRow("serial 00C0FFEE") << "lineEdit_Number" << "00C0FFEE" << QByteArray::fromHex("0cee0dff0ec00f00")
                                     << "Serial Number: 12648430";
    // The part of the date that is not written keeps the test image's value, which is week 10 of
    // 2020.
    QTest::newRow("week 54") << "spinBox_Week" << "54" << QByteArray::fromHex("1036") << "week 54 of 2020";
    // The year is stored as its distance from 1990: 2024 gives 34, or 0x22, and 2245 gives 255,
    // the most a byte holds.
    QTest::newRow("year 2024") << "spinBox_Year" << "2024" << QByteArray::fromHex("1122") << "week 10 of 2024";
    QTest::newRow("year 1990") << "spinBox_Year" << "1990" << QByteArray::fromHex("1100") << "week 10 of 1990";
    QTest::newRow("latest year") << "spinBox_Year" << "2245" << QByteArray::fromHex("11ff") << "week 10 of 2245";
    // The year byte holds 1990 to 2245: the box takes no later year.
    QTest::newRow("year after 2245") << "spinBox_Year" << "2246" << QByteArray::fromHex("11ff") << "week 10 of 2245";
}

// Each field goes to its bytes, then the base block's checksum is written to match, so that the
// decoder reads the new value from a sound image.
void TestEdidSetting::singleFields()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, writes);
    QFETCH(QString, shown);
    if (!EdidTestKit::haveDecoder())
        QSKIP("edid-decode is not installed");
    QVERIFY(loadWall(kClassic));
    setCardEdid(1, EdidTestKit::baseImage());
    MCEDIDSetting dialog;
    partialMode(dialog);
    fill(dialog, {{field, text}});
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    QList<QPair<int, int>> expected;
    for (int i = 0; i + 1 < writes.size(); i += 2)
        expected.append({quint8(writes[i]), quint8(writes[i + 1])});
    const QByteArray after = edidOfCard(1);
    // The checksum's value is taken from the card itself, so this entry only pins down that
    // address 127 is written once and last. That the value is right is shown by blockAddsUp.
    expected.append({127, quint8(after.at(127))});
    QCOMPARE(byteWrites(), expected);
    QVERIFY(blockAddsUp(after));
    const QString decoded = decodedSound(after);
    QVERIFY2(decoded.contains(shown), qPrintable(decoded));
}

void TestEdidSetting::refusedBeforeAnyWrite_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<QByteArray>("image");   // the card's; empty: the card does not answer its read
    QTest::addColumn<QString>("message");
    const QByteArray sound = EdidTestKit::baseImage();
    // Each field is ticked and only the manufacturer is at fault, so a dialog that wrote the
    // fields one by one as it checked them would already have sent some.
    const QVariantMap all{{QStringLiteral("lineEdit_ProductName"), QStringLiteral("X")},
                          {QStringLiteral("lineEdit_ManuName"), QStringLiteral("AB")},
                          {QStringLiteral("lineEdit_ProductCode"), QStringLiteral("1A2B")},
                          {QStringLiteral("lineEdit_Number"), QStringLiteral("1234")},
                          {QStringLiteral("spinBox_Week"), 9},
                          {QStringLiteral("spinBox_Year"), 2024},
                          {QStringLiteral("spinBox_PixelWidth"), 1920},
                          {QStringLiteral("spinBox_PixelHeight"), 1080}};
    QTest::newRow("manufacturer of two letters") << all << sound << QStringLiteral("EDID not written: the manufacturer needs 3 letters.");
    // Width 1 comes down to the even number 0. The 768 is what the test puts in the height box,
    // although that box is not ticked.
    QTest::newRow("width 1 and a week") << QVariantMap{{QStringLiteral("spinBox_PixelWidth"), 1}, {QStringLiteral("spinBox_Week"), 9}}
                                        << sound << QStringLiteral("EDID not written: there is no timing for 0 x 768.");
    QByteArray nameless = sound;
    // The fourth byte is the descriptor's type, here 0x10 in place of the 0xfc of a product name.
    // The checksum is renewed, so the missing name is the only obstacle.
    nameless.replace(90, 18, QByteArray::fromHex("000000100000000000000000000000000000"));
    EdidTestKit::fixChecksum(nameless, 0);
    QTest::newRow("no name descriptor") << QVariantMap{{QStringLiteral("lineEdit_ProductName"), QStringLiteral("LOBBY")},
                                                       {QStringLiteral("spinBox_Week"), 9}}
                                        << nameless << QStringLiteral("EDID not written: the card's EDID has no product name descriptor.");
    QTest::newRow("card does not answer the read")
        << QVariantMap{{QStringLiteral("spinBox_PixelWidth"), 1920}, {QStringLiteral("spinBox_PixelHeight"), 1080},
                       {QStringLiteral("spinBox_Week"), 9}}
        << QByteArray() << QStringLiteral("EDID not written: the card's EDID could not be read.");
}

// Every ticked field is checked before the first write: a refusal says why and writes nothing.
void TestEdidSetting::refusedBeforeAnyWrite()
{
    QFETCH(QVariantMap, fields);
    QFETCH(QByteArray, image);
    QFETCH(QString, message);
    QVERIFY(loadWall(kClassic));
    // An empty image marks the row in which the card does not answer. The card still holds the
    // base image then, so the last comparison has something to go by.
    const QByteArray before = image.isEmpty() ? EdidTestKit::baseImage() : image;
    setCardEdid(1, before);
    MCEDIDSetting dialog;
    // Set before fill(), which then replaces the values a row names; the others keep 1024 x 768.
    child<QSpinBox>(dialog, "spinBox_PixelWidth")->setValue(1024);
    child<QSpinBox>(dialog, "spinBox_PixelHeight")->setValue(768);
    partialMode(dialog);
    fill(dialog, fields);
    // The dialog needs the card's present image before it can change the timing, so a read that
    // times out has to stop the week as well.
    if (image.isEmpty())
        SimWall::instance().faults().failNext(SimOp::GetEDIDData, SimFault::Timeout);
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), message);
    QVERIFY(byteWrites().isEmpty());
    QCOMPARE(calls(SimOp::writeFacTest_UpdateEDID) + calls(SimOp::writeHDMIEDID), 0);
    QCOMPARE(edidOfCard(1), before);
}

void TestEdidSetting::fieldsNotWrittenAreNamed_data()
{
    QTest::addColumn<QVariantMap>("fields");
    QTest::addColumn<int>("refusedBytes");    // writeEDIDStr calls refused first; -1: all
    QTest::addColumn<bool>("piecesRefused");
    QTest::addColumn<QString>("message");
    // The 13th byte is taken after 12 refusals, and the name still counts as not written.
    QTest::newRow("name, 12 of its 13 bytes refused")
        << QVariantMap{{QStringLiteral("lineEdit_ProductName"), QStringLiteral("LOBBY")}} << 12 << false
        << QStringLiteral("Display Product Name not written.");
    // The checksum goes by the same command and is refused too. Nothing in the block has changed,
    // so it still adds up.
    QTest::newRow("every byte refused") << QVariantMap{{QStringLiteral("spinBox_Week"), 9}} << -1 << false
                                        << QStringLiteral("Week of Manufacture not written.");
    // The resolution goes out as pieces and the week as a single byte, so refusing both piece
    // commands leaves the week to succeed, and the message names the resolution alone.
    QTest::newRow("resolution refused, week taken")
        << QVariantMap{{QStringLiteral("spinBox_PixelWidth"), 1920}, {QStringLiteral("spinBox_PixelHeight"), 1080},
                       {QStringLiteral("spinBox_Week"), 9}}
        << 0 << true << QStringLiteral("Resolution not written.");
}

// A field counts as written only when all its bytes were taken, and the message names every field
// that was not. The checksum is made good over what the card did take.
void TestEdidSetting::fieldsNotWrittenAreNamed()
{
    QFETCH(QVariantMap, fields);
    QFETCH(int, refusedBytes);
    QFETCH(bool, piecesRefused);
    QFETCH(QString, message);
    QVERIFY(loadWall(kClassic));
    setCardEdid(1, EdidTestKit::baseImage());
    MCEDIDSetting dialog;
    partialMode(dialog);
    fill(dialog, fields);
    SimFaults &faults = SimWall::instance().faults();
    if (refusedBytes < 0)
        faults.failAlways(SimOp::writeEDIDStr);
    else if (refusedBytes > 0)
        faults.failNext(SimOp::writeEDIDStr, SimFault::Fail, refusedBytes);
    if (piecesRefused) {
        faults.failAlways(SimOp::writeFacTest_UpdateEDID);
        faults.failAlways(SimOp::writeHDMIEDID);
    }
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    // Faults set with failAlways would stay on into the next row.
    faults.clearAll();
    QCOMPARE(statusText(), message);
    // In the row for the name, one new byte is in the block, so this holds only if the checksum
    // was computed over what the card really took, not over what was meant to be sent.
    QVERIFY(blockAddsUp(edidOfCard(1)));
}

void TestEdidSetting::writesOnlyTheCardItWasOpenedFor_data()
{
    QTest::addColumn<bool>("bus");       // opened in bus mode, as the picture-in-picture dialog opens it
    QTest::addColumn<QString>("action");  // the button pressed after the other card was connected
    QTest::newRow("import") << false << QStringLiteral("pushBtn_EDIDSetting");
    QTest::newRow("partial setting") << false << QStringLiteral("radioButton_PartialSetting");
    QTest::newRow("bus import") << true << QStringLiteral("pushBtn_EDIDSetting");
    QTest::newRow("bus reset") << true << QStringLiteral("btnReset");
    QTest::newRow("bus export") << true << QStringLiteral("btnExport");
    // The part after the button's name is cut off by the test below, which then connects the other
    // card from inside the file dialog.
    QTest::newRow("export, card connected while the save dialog is up") << true << QStringLiteral("btnExport while choosing");
}

// The dialog is modeless: another card may become the card in use while it is open. Its actions
// then reach neither that card nor the one it was opened for, and say why; opened again, it acts
// on the card in use.
void TestEdidSetting::writesOnlyTheCardItWasOpenedFor()
{
    QFETCH(bool, bus);
    QFETCH(QString, action);
    const int opened = bus ? kBus : kClassic;
    const int other = bus ? kClassic : kBus;
    QVERIFY(loadWall(opened));
    const QByteArray image = EdidTestKit::baseImage();
    // HDMI2 leads to channel 3 on the bus card and to channel 1 on the classic one. Both channels
    // of both cards hold the same image, so a write to the wrong card or channel shows up.
    for (int card : {kClassic, kBus}) {
        for (int channel : {1, 3})
            setCardEdid(channel, image, card);
    }
    QByteArray file = image;
    // A sound image that differs from the cards' only in its name (OTHER) and checksum. An import
    // would accept it, so the change of card is the only reason to refuse.
    file.replace(90, 18, QByteArray::fromHex("000000fc004f544845520a20202020202020"));
    EdidTestKit::fixChecksum(file, 0);
    const QString path = m_dir.filePath(QStringLiteral("other.bin"));
    QFile out(path);
    QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
    out.write(file);
    out.close();
    const QString exported = m_dir.filePath(QStringLiteral("exported.bin"));
    // A file left by an earlier row would make it look as if the export had run.
    QFile::remove(exported);

    FileDialogs files;
    files.answer = path;
    MCEDIDSetting dialog;
    dialog.show();
    dialog.setBusMode(bus);
    // The file and the input are chosen while the right card is still in use, so that the form is
    // complete and only the button press comes after the change.
    child<QPushButton>(dialog, "btnImportFile")->click();
    child<QRadioButton>(dialog, "radioButton_HDMI2")->click();
    const QString whileChoosing = QStringLiteral(" while choosing");
    if (action.endsWith(whileChoosing)) {
        action.chop(whileChoosing.size());
        // Runs while the save dialog is up, when the card was still the right one as the button
        // was pressed. The dialog therefore has to look at the card again once the file dialog
        // returns.
        files.whileOpen = [other] { QVERIFY(TestWall::connect(TestWall::uuidOf(other))); };
    } else {
        QVERIFY(TestWall::connect(TestWall::uuidOf(other)));
    }
    // Cleared after the card was connected, so that calls made by connecting are not counted as
    // the button's.
    SimWall::instance().callLog().clear();
    // The import path is already in the form, so from here the answer serves the export only.
    files.answer = exported;
    if (action == QLatin1String("radioButton_PartialSetting")) {
        partialMode(dialog);
        fill(dialog, {{QStringLiteral("spinBox_Week"), 9}});
        // In this row the radio button only prepares the form; the button that would write is the
        // same as for an import.
        action = QStringLiteral("pushBtn_EDIDSetting");
    }
    child<QPushButton>(dialog, action.toLatin1().constData())->click();
    // The lambda must not connect the card again when the import dialog opens below.
    files.whileOpen = nullptr;

    QCOMPARE(statusText(), QStringLiteral("The card in use is not the card this dialog was opened for: nothing was done. "
                                          "Open the dialog again to work on the card in use."));
    // The read is on the list too: an export must not even fetch the EDID of the card that is now
    // in use.
    for (SimOp op : {SimOp::writeFacTest_UpdateEDID, SimOp::writeHDMIEDID, SimOp::writeEDIDStr, SimOp::GetEDIDData})
        QCOMPARE(calls(op), 0);
    QVERIFY(!QFile::exists(exported));
    for (int card : {kClassic, kBus}) {
        for (int channel : {1, 3})
            QCOMPARE(edidOfCard(channel, card), image);
    }

    // Opened again, it is the dialog of the card in use.
    dialog.close();
    // Showing the dialog again ties it to the card now in use, so the same steps succeed this
    // time.
    dialog.show();
    dialog.setBusMode(bus);
    // The mode is kept from one show to the next, so the row for the partial setting has to be
    // brought back to importing.
    child<QRadioButton>(dialog, "radioButton_ImportFile")->click();
    files.answer = path;
    child<QPushButton>(dialog, "btnImportFile")->click();
    child<QRadioButton>(dialog, "radioButton_HDMI2")->click();
    child<QPushButton>(dialog, "pushBtn_EDIDSetting")->click();
    QCOMPARE(statusText(), QStringLiteral("Successful operation."));
    // The channel follows the card now in use: a bus card is written on channel 3, a classic one
    // on channel 1. The card the dialog was first opened for keeps its image.
    QCOMPARE(edidOfCard(other == kBus ? 3 : 1, other), file);
    QCOMPARE(edidOfCard(bus ? 3 : 1, opened), image);
    dialog.close();
}

// Widgets are created here, so the full GUI application object is needed.
QTEST_MAIN(TestEdidSetting)
#include "tst_edidsetting.moc"

// The receiving-card page on the simulated wall: its form and the pieces other pages borrow, the
// information table of classic and bus cards, the parameter files, the register tool with the 9K
// store, and the version texts of a status record.
#include "FileFaults.h"
#include "MessageBoxAnswerer.h"
#include "ModalAnswererBase.h"
#include "MonitorTestKit.h"

#include "cards/MCReceiveCard.h"
#include "cards/RCStatusTable.h"
#include "cards/RCVersionText.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "monitor/gamma/MCGammaTable.h"
#include "upgrade/page/FileUpgradeDataDriver.h"
#include "shell/MaskWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "DataManager9K.h"
#include "SimUpgrade.h"
#include "VDLFileTransferChecker.h"
#include "VDLUIHelper.h"
#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ConnectionControl/ConnectionFrame.h>
#include <cuswidget/AnimationHeaderView.h>
#include <cuswidget/MCCusFileUpgradeWidget.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/QRegExpTextBrowser.h>

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>

using MonitorKit::changeCard;
using MonitorKit::rowTexts;

namespace {

// The page's prompts answered: file choices in order (an empty path cancels) and every message
// ("<title>|<text>").
struct Answers
{
    // Taken from the front, one for each file dialog. Once the list is empty, further dialogs
    // count as cancelled.
    QList<MCReceiveCard::FileChoice> choices;
    // One entry per file dialog: "open" or "save", the title, the starting folder and the filters,
    // joined by bars.
    QStringList asked;
    QStringList told;
    // Of what was told, what was told as not done: the boxes with the warning's icon.
    QStringList warned;
    // The window each message opened over (nullptr: none).
    QList<QWidget *> over;
    // Runs while the next file dialog is up (a card connected or unplugged meanwhile).
    std::function<void()> meanwhile;

    // The prompts are shared by all pages of the class, and these replacements capture this
    // object. It must therefore stay where it is until cleanup() puts the real prompts back.
    void install()
    {
        MCReceiveCard::prompts().chooseFile = [this](QWidget *, bool save, const QString &title, const QString &folder,
                                                     const QString &filters, const QString &) {
            asked << QStringLiteral("%1|%2|%3|%4").arg(save ? "save" : "open", title, folder, filters);
            // The action is emptied before it runs, so it happens during one dialog and a later
            // dialog finds nothing to do.
            if (meanwhile)
                std::exchange(meanwhile, nullptr)();
            return choices.isEmpty() ? MCReceiveCard::FileChoice() : choices.takeFirst();
        };
        MCReceiveCard::prompts().inform = [this](QWidget *parent, const QString &title, const QString &text) {
            told << title + QLatin1Char('|') + text;
            over << parent;
        };
        // Goes through inform() so that a warning also appears in told and over, then marks the
        // same text as a warning. Tests compare warned with told to see that a failure did not
        // come as plain information.
        MCReceiveCard::prompts().warn = [this](QWidget *parent, const QString &title, const QString &text) {
            MCReceiveCard::prompts().inform(parent, title, text);
            warned << told.last();
        };
    }
};

// The page tells the kind of parameter by the filter chosen in the dialog, so these texts must
// match the page's letter for letter.
const QString kModuleFilter = QStringLiteral("ModuleParam File(*.bin)");
const QString kDriveFilter = QStringLiteral("DriveICParm File(*.bin)");
const QString kDecodingFilter = QStringLiteral("DecodingIC File(*.bin)");

// Byte i is (31 x i + seed) mod 256: with seed 1 the block starts 1, 32, 63. Because 31 is odd,
// 256 bytes pass before the sequence repeats, so a shifted or cut block does not look right by
// chance. Different seeds give different blocks.
QByteArray pattern(int size, int seed = 1)
{
    QByteArray bytes(size, '\0');
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 31 + seed) & 0xFF);
    return bytes;
}

// Counts as success only when all bytes were accepted. Truncating matters because the temporary
// directory is shared by all tests and a longer file may already be there.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened reads as empty, so it can never pass for one with the expected
// bytes.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Returns a copy taken inside the model's read(), a snapshot that later operations do not change.
// Port and card count from 0, the sending card from 1; the indices must exist in the loaded wall.
SimReceivingCard receivingCard(int port, int card, int sender = 1)
{
    return SimWall::instance().read(
        [=](const SimWallModel &model) { return model.card(TestWall::uuidOf(sender))->ports.at(port).cards.at(card); });
}

// Keeps the order of the calls, since several tests compare the sequence and not just the set.
QStringList opNames(const QVector<SimCall> &calls)
{
    QStringList names;
    for (const SimCall &call : calls)
        names << simOpName(call.op);
    return names;
}

// A status record with nine version bytes and the form flag, for the version texts.
VDL::RC::tagRCStatusInfo versionRecord(const QByteArray &bytes, quint8 form)
{
    // Zeroed first, so the fields a row does not set have a defined value. The cast to void *
    // keeps the compiler from warning about clearing a class type this way.
    VDL::RC::tagRCStatusInfo record;
    std::memset(static_cast<void *>(&record), 0, sizeof record);
    // Both version fields get the same bytes, at most nine, so one row serves the MCU text and the
    // software text.
    std::memcpy(record.mcuVersion, bytes.constData(), size_t(qMin(bytes.size(), 9)));
    std::memcpy(record.softwareVersion, bytes.constData(), size_t(qMin(bytes.size(), 9)));
    record.versionForm = form;
    return record;
}

} // namespace

// Each test looks at up to three things: the calls the simulated wall logged, what its cards hold
// afterwards, and what the user was told. Page and wall are built anew for every row, while the
// temporary directory and the application-wide objects live on.
class tst_ReceiveCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void versionTexts_data();
    void versionTexts();
    void construction();
    void pageHooks();
    void classicRows_data();
    void classicRows();
    void refreshChecksTheWiring();
    void busRows();
    void cleanStatistics();
    void paramImport_data();
    void paramImport();
    void paramExport();
    void paramSave();
    void registerWrite_data();
    void registerWrite();
    void boardSizeWrittenIsReadAgain_data();
    void boardSizeWrittenIsReadAgain();
    void registerRead();
    void registerImport_data();
    void registerImport();
    void registerExport();
    void editing();
    void storeView();
    void addressWarning();
    void cabinetPick();
    void importForGuide_data();
    void importForGuide();
    void upgradeDriverForwards();
    void upgradeCellKeepsItsCard();

private:
    // Looks a widget up by its object name. Most callers use the result unchecked, so the warning
    // names the missing widget before a null pointer ends the run.
    template <typename T>
    T *child(const char *name) const
    {
        T *found = m_page->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning() << "no" << name;
        return found;
    }
    QTableWidget *table() const { return child<QTableWidget>("tableWidgetSRCInfo"); }
    QString boxText() const { return child<QRegExpTextBrowser>("textBrowserReg")->toPlainText(); }
    // The address is hexadecimal text, so "200" means register 0x200, while the length is a
    // decimal count of bytes.
    void setRegister(const QString &address, int length)
    {
        child<QLineEdit>("lineEditRegAddr")->setText(address);
        child<QSpinBox>("spinBoxRegLength")->setValue(length);
    }
    // Calls click() by name through the meta object, which works while the page is not shown. The
    // call is direct, so the button's handlers have finished when it returns.
    void click(const char *button) { QMetaObject::invokeMethod(child<QAbstractButton>(button), "click"); }
    // Texts of the tips shown by the page and by the busy overlay since the last call.
    QStringList takeTips();
    // Hands over the log and clears it, so the next look sees only what came after this one.
    QVector<SimCall> takeCalls()
    {
        const QVector<SimCall> calls = SimWall::instance().callLog().entries();
        SimWall::instance().callLog().clear();
        return calls;
    }

    QTemporaryDir m_dir;
    // Copied while the test object is built, before init() first replaces the prompts.
    const MCReceiveCard::Prompts m_realPrompts = MCReceiveCard::prompts();
    Answers m_answers;
    // Declared last, so should it still exist when the test object goes, it is destroyed before
    // the answers its prompts point to.
    std::unique_ptr<MCReceiveCard> m_page;
};

void tst_ReceiveCard::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    // Set both before and after init(), so the settings stay in the temporary directory whatever
    // path init() itself leaves.
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
}

void tst_ReceiveCard::init()
{
    // The wall is loaded before the page is built, so each row starts with the same cards and
    // registers whatever the row before wrote.
    QVERIFY(TestWall::loadAndConnect());
    m_answers = Answers();
    m_answers.install();
    appSettings().lastOpenPath = m_dir.path();
    // The 9K store is a singleton and outlives the page. Zeroing it keeps a block stored by an
    // earlier row from satisfying a check in this one.
    DataManager9K::instance()->set9kPara(QByteArray(DataManager9K::kSize, '\0'), 0, DataManager9K::kSize);
    m_page = std::make_unique<MCReceiveCard>();
    // Tips and calls caused by building the page are thrown away here and in the next line; rows
    // count from zero.
    takeTips();
    SimWall::instance().callLog().clear();
}

void tst_ReceiveCard::cleanup()
{
    // The page goes while the test's prompts are still in place, so nothing it does at its end can
    // open a real dialog and block the run.
    m_page.reset();
    MCReceiveCard::prompts() = m_realPrompts;
}

QStringList tst_ReceiveCard::takeTips()
{
    // Tips can hang in three places: on the busy overlay, on the page, and on their own as
    // top-level windows. All are gathered, their texts noted and the windows deleted, so the next
    // call returns new ones only.
    QStringList texts;
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    QList<ProgressMessageWnd *> tips = mask->findChildren<ProgressMessageWnd *>();
    // The busy window is of the same class as the tips but belongs to the overlay; deleting it
    // with them would leave the overlay a dangling pointer.
    tips.removeOne(mask->busyWindow());
    if (m_page)
        tips += m_page->findChildren<ProgressMessageWnd *>();
    // A refusal shown over no window (none is active here) stands on its own.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *tip = qobject_cast<ProgressMessageWnd *>(window); tip && !tip->parent())
            tips.append(tip);
    }
    for (ProgressMessageWnd *tip : qAsConst(tips))
        texts << tip->text();
    qDeleteAll(tips);
    return texts;
}

void tst_ReceiveCard::versionTexts_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("text");
    // Form 1 packs the text into bytes: 0x17, 0x05, 0x11 are 23, 5 and 17 of the date. 0x42 is
    // binary 01 0 00010: kind 1 for G, 0 for P, and the first number 2. The bytes 1 and 3 follow
    // as they are.
    QTest::newRow("date, production, G build") << QByteArray("\x17\x05\x11\x42\x01\x03\x00\x00\x00", 9) << 1
                                               << "2023-5-17 2.1.3P(G)";
    // 0xA2 is binary 10 1 00010: kind 2 reads T, the set middle bit reads D, and the number is 2
    // again.
    QTest::newRow("date, debug, T build") << QByteArray("\x17\x05\x11\xA2\x01\x03\x00\x00\x00", 9) << 1
                                          << "2023-5-17 2.1.3D(T)";
    // 0xFF sets all bits: kind 3, D and 31, the largest first number five bits can hold. Form 7
    // shows that a value other than 0 and 1 also takes the packed reading.
    QTest::newRow("date, kind 3 reads N") << QByteArray("\x19\x0c\x1f\xff\xff\x00\x00\x00\x00", 9) << 7
                                          << "2025-12-31 31.255.0D(N)";
    // Form 0 reads the bytes as characters: six digits of date, a letter, and two digits for the
    // version. Here the month is padded to 05, while the packed form writes 5.
    QTest::newRow("characters") << QByteArray("230517A12") << 0 << "2023-05-17 A 1.2";
}

void tst_ReceiveCard::versionTexts()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, form);
    QFETCH(QString, text);
    const VDL::RC::tagRCStatusInfo record = versionRecord(bytes, quint8(form));
    QCOMPARE(rcMcuVersionText(record), text);
    QCOMPARE(rcSoftwareVersionText(record), text);
}

// Fixes the names, texts and starting states that other code relies on, then reaches the parts
// other pages borrow through PageLinks.
void tst_ReceiveCard::construction()
{
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Form"));
    auto *frame = child<QFrame>("frame_left");
    // The frame has to exist but without a layout of its own.
    QVERIFY(frame && !frame->layout());
    auto *row = qobject_cast<QHBoxLayout *>(m_page->layout());
    QVERIFY(row);
    QCOMPARE(row->stretch(0), 12);
    QCOMPARE(row->stretch(1), 5);
    QCOMPARE(child<QGroupBox>("groupBox_6")->title(), QStringLiteral("Param Import"));
    QCOMPARE(child<QGroupBox>("groupBox")->title(), QStringLiteral("Gamma"));
    QCOMPARE(child<QGroupBox>("groupBox_2")->title(), QStringLiteral("Info"));
    // What the parameter engine and upgrade pages look up by name.
    auto *registers = child<QGroupBox>("groupBox_3");
    for (const char *name : {"textBrowserReg", "btnRegImport", "btnRegExport", "btnRegBroadCast", "btn_edit", "btn_ok",
                             "btn_cancel", "lineEditRegAddr", "spinBoxRegLength", "spinBoxRegPort", "spinBoxRegModule",
                             "btnRegRead", "btnRegWrite"})
        QVERIFY2(registers->findChild<QWidget *>(QLatin1String(name)), name);
    auto *info = child<QGroupBox>("groupBox_2");
    for (const char *name : {"labelReceiveCardNUm", "lineEditReceiveCardNUm", "tableWidgetSRCInfo", "btnRCUpgradeAll",
                             "btnRCInfoRefresh"})
        QVERIFY2(info->findChild<QWidget *>(QLatin1String(name)), name);
    QCOMPARE(child<QLabel>("lineEditReceiveCardNUm")->text(), QStringLiteral("0"));
    QCOMPARE(child<QPushButton>("btnRCUpgradeAll")->text(), QStringLiteral("Monitor"));

    // Broadcast is on at the start. A write then goes to all cards, so port and module have
    // nothing to choose and are disabled until it is switched off.
    QVERIFY(child<MCCusSwitchButton>("btnRegBroadCast")->isChecked());
    QVERIFY(!child<QSpinBox>("spinBoxRegPort")->isEnabled());
    QVERIFY(!child<QSpinBox>("spinBoxRegModule")->isEnabled());
    QVERIFY(child<QRegExpTextBrowser>("textBrowserReg")->isReadOnly());
    // isHidden() is asked because the page itself is not shown: isVisible() would be false for
    // every child.
    QVERIFY(child<QPushButton>("btn_ok")->isHidden());
    QVERIFY(child<QPushButton>("btn_cancel")->isHidden());
    QCOMPARE(child<QSpinBox>("spinBoxRegLength")->maximum(), 65535);
    QVERIFY(child<QRegExpTextBrowser>("textBrowserReg")->validator());
    click("btnRegBroadCast");
    QVERIFY(child<QSpinBox>("spinBoxRegPort")->isEnabled());
    QVERIFY(child<QSpinBox>("spinBoxRegModule")->isEnabled());

    QTableWidget *info_ = table();
    QCOMPARE(info_->columnCount(), 9);
    QCOMPARE(info_->horizontalHeaderItem(6)->text(), QStringLiteral("PackageLoseRate"));
    // Column 8 holds the upgrade cells and starts hidden; classicRows() shows that they are built
    // when the column appears.
    QVERIFY(info_->isColumnHidden(8));
    auto *header = qobject_cast<AnimationHeaderView *>(info_->horizontalHeader());
    QVERIFY(header);
    // Section 7 is the one whose click clears the counters, see cleanStatistics().
    QCOMPARE(header->animatedSection(), 7);
    QCOMPARE(header->frames().size(), 28);
    QCOMPARE(header->sectionResizeMode(0), QHeaderView::Fixed);

    // The pieces other pages borrow, reached by name with the types they ask for.
    MCGammaTable *editor = PageLinks::ask<MCGammaTable *>(m_page.get(), "gammaTable").value_or(nullptr);
    // An unanswered request arrives as a null pointer through value_or() and fails here.
    QVERIFY(editor);
    // The page is the parent and so the owner: borrowers must not delete the editor, and it goes
    // when the page goes.
    QCOMPARE(editor->parent(), m_page.get());
    MCMonitor *view = PageLinks::ask<MCMonitor *>(m_page.get(), "monitor").value_or(nullptr);
    QVERIFY(view);
    QCOMPARE(view->parent(), m_page.get());
    // Despite its name, this button opens the monitor view.
    click("btnRCUpgradeAll");
    QVERIFY(view->isVisible());
    view->hide();
    QVERIFY(PageLinks::has(m_page.get(), "sig_sendGamma()"));
    QVERIFY(PageLinks::has(m_page.get(), "Ask2ImportGamma()"));

    // The guide's gamma request reaches the editor's import.
    QStringList editorAsked;
    const auto realChooser = MCGammaTable::prompts().chooseFile;
    // The gamma editor has prompts of its own, which cleanup() does not restore, so they are
    // exchanged and put back within this test. The empty choice cancels the dialog; that it was
    // opened is enough.
    MCGammaTable::prompts().chooseFile = [&](QWidget *, bool, const QString &title, const QString &, const QString &,
                                             const QString &) {
        editorAsked << title;
        return MCGammaTable::FileChoice();
    };
    QVERIFY(PageLinks::call(m_page.get(), "sig_ImportFromExternalAndSend"));
    MCGammaTable::prompts().chooseFile = realChooser;
    QCOMPARE(editorAsked, QStringList{QStringLiteral("Select File")});
}

// Plays the calls the main window makes on a page: a card connected, the page entered, a card
// gone.
void tst_ReceiveCard::pageHooks()
{
    // Writes each call as its name and first two arguments, so a failed comparison shows the
    // sequence in plain text.
    const auto detectionAndRead = [](const QVector<SimCall> &calls) {
        QStringList lines;
        for (const SimCall &call : calls)
            lines << QStringLiteral("%1(%2,%3)").arg(simOpName(call.op), call.args.value(0).toString(), call.args.value(1).toString());
        return lines;
    };
    // Detection is stopped before the connection is read and started again after it, so the two do
    // not run at the same time.
    const QStringList expected{"StopCurrentUsingItemDetectServer(false,30000)", "ReadConnection(true,1000)",
                               "StartCurrentUsingItemDetectServer(false,30000)"};
    m_page->slot_ConnectItem();
    QCOMPARE(detectionAndRead(takeCalls()), expected);

    // Starts from another mode, so that the switch to ReceiveMode on entering is visible.
    ConnectionFrame::instance()->setCurrentMode(ConnectionDiagramScene::NoneMode);
    m_page->slot_EnterNavigatPage();
    QCOMPARE(ConnectionFrame::instance()->currentMode(), ConnectionDiagramScene::ReceiveMode);
    QCOMPARE(detectionAndRead(takeCalls()), expected);

    // A disconnect empties what the card told and puts the register tool back to its start.
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(table()->rowCount(), 4);
    // Address, length, port and module all get values other than their defaults; without that the
    // reset below would prove nothing.
    setRegister(QStringLiteral("1A"), 16);
    child<QSpinBox>("spinBoxRegPort")->setValue(3);
    child<QSpinBox>("spinBoxRegModule")->setValue(4);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(child<QLabel>("lineEditReceiveCardNUm")->text(), QStringLiteral("0"));
    QCOMPARE(child<QLineEdit>("lineEditRegAddr")->text(), QStringLiteral("0"));
    QCOMPARE(child<QSpinBox>("spinBoxRegLength")->value(), 1);
    QCOMPARE(child<QSpinBox>("spinBoxRegPort")->value(), 0);
    QCOMPARE(child<QSpinBox>("spinBoxRegModule")->value(), 0);

    // Cards 1 and 3 in use, card 3 the page's: card 1 going leaves the page showing card 3.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    // Card 3 comes into use before the refresh, so the rows shown are its own.
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(table()->rowCount(), 4);
    setRegister(QStringLiteral("1A"), 16);
    // The library drops the card first and the page is told afterwards, the order the slot has to
    // cope with.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    takeCalls();
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(table()->rowCount(), 4);
    QCOMPARE(child<QLineEdit>("lineEditRegAddr")->text(), QStringLiteral("1A"));
    // Another card's leaving must not cause a single call, let alone a fresh read of the wiring.
    QVERIFY(takeCalls().isEmpty());
    // Card 1 in use again, then card 3 gone: the page shows card 1, read afresh.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    // Using card 1 and then card 3 leaves both connected with card 3 current, so card 1 remains
    // when card 3 goes.
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    takeCalls();
    m_page->slot_DisConnectItem(TestWall::uuidOf(3));
    // The rows described card 3 and are emptied; the connection of card 1 is then read with
    // detection paused, as on entering the page.
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(detectionAndRead(takeCalls()), expected);
}

void tst_ReceiveCard::classicRows_data()
{
    // 64-bit columns hold counts such as 4000000000, which an int cannot; the test narrows them to
    // the card's quint32 counters.
    QTest::addColumn<qint64>("total");
    QTest::addColumn<qint64>("received");
    QTest::addColumn<qint64>("correct");
    QTest::addColumn<QString>("software");
    QTest::addColumn<int>("protocol");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("highlighted");
    // With nothing sent there is nothing to divide by, and the rate must read 0.00.
    QTest::newRow("nothing sent") << 0LL << 0LL << 0LL << "230517A12" << 0
                                  << QStringList{"2023-05-17 A 1.2", "V2.0", "0.00PPM", "0.00PPM"} << false;
    // 10 of 1000000 packets missing is 0.00001, and times ten million that is 100.00. For correct
    // packets 1000 are missing, which gives 10000.00.
    QTest::newRow("losses, parts per ten million") << 1000000LL << 999990LL << 999000LL << "230517A12" << 2
                                                   << QStringList{"2023-05-17 A 1.2", "V3.3", "100.00PPM", "10000.00PPM"}
                                                   << false;
    // More received than sent would make the loss negative, or huge in unsigned arithmetic; the
    // cell says "Bad reply" instead.
    QTest::newRow("more received than sent: a bad reply")
        << 100LL << 4000000000LL << 150LL << "230517A12" << 1
        << QStringList{"2023-05-17 A 1.2", "V3.2", "Bad reply", "Bad reply"} << false;
    // The two rates are judged separately: 10 of 100 lost gives 0.1 x 10000000 = 1000000.00, while
    // 101 correct of 100 is a bad reply.
    QTest::newRow("more correct than sent, received in range")
        << 100LL << 90LL << 101LL << "230517A12" << 1
        << QStringList{"2023-05-17 A 1.2", "V3.2", "1000000.00PPM", "Bad reply"} << false;
    // Protocol codes 0, 1 and 2 have names, and code 3 shows a dash. The capital G in the version
    // marks the cell.
    QTest::newRow("G build") << 0LL << 0LL << 0LL << "230517G12" << 3
                             << QStringList{"2023-05-17 G 1.2", "-", "0.00PPM", "0.00PPM"} << true;
    // The mark depends on the case of the letter: a small g leaves the cell plain.
    QTest::newRow("lower-case g") << 0LL << 0LL << 0LL << "230517g12" << 1
                                  << QStringList{"2023-05-17 g 1.2", "V3.2", "0.00PPM", "0.00PPM"} << false;
}

void tst_ReceiveCard::classicRows()
{
    QFETCH(qint64, total);
    QFETCH(qint64, received);
    QFETCH(qint64, correct);
    QFETCH(QString, software);
    QFETCH(int, protocol);
    QFETCH(QStringList, texts);
    QFETCH(bool, highlighted);
    // Changes the first card on the second port. With two cards a port that is row 1 x 2 + 0 = 2,
    // the row read below.
    changeCard(1, 1, 0, [&](SimReceivingCard &card) {
        card.packetsTotal = quint32(total);
        card.packetsReceived = quint32(received);
        card.packetsCorrect = quint32(correct);
        card.fpgaVersion = software;
        card.mcuVersion = QStringLiteral("240101B34");
        card.protocolCode = quint8(protocol);
    });
    m_page->on_btnRCInfoRefresh_clicked();

    QTableWidget *info = table();
    QCOMPARE(info->rowCount(), 4);
    QCOMPARE(child<QLabel>("lineEditReceiveCardNUm")->text(), QStringLiteral("4"));
    const QStringList row = rowTexts(info, 2);
    // Ports and cards are counted from 1 in the table, so port 1, card 0 reads "2" and "1".
    QCOMPARE(row.mid(0, 2), (QStringList{"2", "1"}));
    QCOMPARE(row.at(2), VDLFileTransferChecker::pcbCategory(QByteArray::fromHex("5800010002000300")));
    QCOMPARE(info->item(2, 2)->toolTip(), QStringLiteral("0058-0001-0002-0003"));
    // Picks software version, protocol and the two rates, the columns a row of test data
    // describes.
    QCOMPARE((QStringList{row.at(3), row.at(5), row.at(6), row.at(7)}), texts);
    QCOMPARE(row.at(4), QStringLiteral("2024-01-01 B 3.4"));
    QCOMPARE(info->item(2, 6)->toolTip(), QStringLiteral("Receive Packages:%1\nTotal Packages:%2").arg(quint32(received)).arg(total));
    QCOMPARE(info->item(2, 7)->toolTip(), QStringLiteral("Correct Packages:%1\nTotal Packages:%2").arg(correct).arg(total));
    // Comparing the equality with the flag checks both directions: the colours must be there for a
    // G build and absent otherwise.
    QCOMPARE(info->item(2, 3)->background().color() == QColor("#3D242F"), highlighted);
    QCOMPARE(info->item(2, 3)->foreground().color() == QColor("#F44A4A"), highlighted);

    // The upgrade cells come with the column.
    QVERIFY(!info->cellWidget(3, 8));
    // The cells are made when the column is shown, so just before this line the same lookup gives
    // null.
    info->showColumn(8);
    auto *cell = qobject_cast<MCCusFileUpgradeWidget *>(info->cellWidget(3, 8));
    QVERIFY(cell);
    // Row 3 is the last card. The cell keeps port and module counted from 0, unlike the numbers
    // shown in the table.
    QCOMPARE(int(cell->portIndex()), 1);
    QCOMPARE(int(cell->moduleIndex()), 1);
    QVERIFY(cell->upgradeManager);
    QVERIFY(!(info->item(3, 8)->flags() & (Qt::ItemIsSelectable | Qt::ItemIsEditable)));
}

void tst_ReceiveCard::refreshChecksTheWiring()
{
    m_page->on_btnRCInfoRefresh_clicked();
    QVERIFY(m_answers.told.isEmpty());
    const QVector<SimCall> calls = takeCalls();
    // Detection is paused for the time of the read. Just the start of the log is compared, in
    // order.
    QCOMPARE(calls.first().op, SimOp::StopCurrentUsingItemDetectServer);
    QCOMPARE(calls.first().args, (QVariantList{true, -1}));
    QCOMPARE(opNames(calls).mid(1, 2), (QStringList{"ReadRCStatusInfo", "StartCurrentUsingItemDetectServer"}));
    QCOMPARE(calls.at(2).args, (QVariantList{true, 30000}));

    // Nothing answers: a failure, and no list read before stands in for the answer.
    takeTips();
    // The fault hits the next such call and is then used up, which is why the second refresh below
    // succeeds.
    SimWall::instance().faults().failNext(SimOp::ReadRCStatusInfo, SimFault::Timeout);
    m_page->on_btnRCInfoRefresh_clicked();
    // Old rows must not stay: they would look like the answer of a card that said nothing.
    QCOMPARE(table()->rowCount(), 0);
    QCOMPARE(child<QLabel>("lineEditReceiveCardNUm")->text(), QStringLiteral("0"));
    QCOMPARE(takeTips(), QStringList{QStringLiteral("operation failed.")});
    QVERIFY(m_answers.told.isEmpty());
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(table()->rowCount(), 4);
    QVERIFY(takeTips().isEmpty());

    // A card that does not answer leaves the table short of the wiring.
    changeCard(1, 1, 1, [](SimReceivingCard &card) { card.answers = false; });
    m_page->on_btnRCInfoRefresh_clicked();
    // The three cards that answered are still shown. Only the count differs from the wiring of
    // four, and that is told in a warning box, not in a tip.
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(m_answers.told, QStringList{QStringLiteral("Tip|CheckReceiveCardInfo Failed.")});
    QCOMPARE(m_answers.warned, m_answers.told);
}

void tst_ReceiveCard::busRows()
{
    // Two ports of 3 and 5 entries, each led by its network interface.
    QJsonObject bus = TestWall::senderCard(2, 16);
    QJsonArray ports;
    // Entry 0 of each port is the network interface, type 1, and the others are cards, type 0.
    // Entry 1 gets a version with a G to test the highlight on bus rows too.
    for (const int entries : {3, 5}) {
        QJsonArray cards;
        for (int i = 0; i < entries; ++i)
            cards.append(QJsonObject{{QStringLiteral("endPointType"), i == 0 ? 1 : 0},
                                     {QStringLiteral("fpgaVersion"), i == 1 ? QStringLiteral("F-G1") : QStringLiteral("F1")}});
        ports.append(QJsonObject{{QStringLiteral("portByte"), ports.size()}, {QStringLiteral("cards"), cards}});
    }
    bus.insert(QStringLiteral("ports"), ports);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), bus}), 2));
    takeCalls();

    m_page->on_btnRCInfoRefresh_clicked();
    QTableWidget *info = table();
    // Each port takes as many rows as the longest chain: 2 x 5 = 10. Port 0 has 3 entries, so its
    // rows 3 and 4 stay blank.
    QCOMPARE(info->rowCount(), 10);
    // Interfaces are not counted: 2 cards on the first port and 4 on the second make 6.
    QCOMPARE(child<QLabel>("lineEditReceiveCardNUm")->text(), QStringLiteral("6"));
    QVERIFY(opNames(takeCalls()).contains(QStringLiteral("ReadRCMonitorInfo3rd")));
    QCOMPARE(rowTexts(info, 0).mid(0, 2), (QStringList{"1", "NIC"}));
    // The interface takes the first place in the numbering, so the first card reads "2".
    QCOMPARE(rowTexts(info, 1).mid(0, 2), (QStringList{"1", "2"}));
    // For bus cards column 5 shows the entry's type, where classic cards show the protocol.
    QCOMPARE(rowTexts(info, 1).at(5), QStringLiteral("0"));
    QCOMPARE(rowTexts(info, 0).at(5), QStringLiteral("1"));
    QCOMPARE(rowTexts(info, 1).mid(6, 2), (QStringList{"0.00PPM", "0.00PPM"}));
    QCOMPARE(info->item(1, 3)->foreground().color(), QColor("#F44A4A"));
    for (int row : {3, 4})
        QCOMPARE(rowTexts(info, row).join(QString()), QString());
    // Row 9 is port 1, entry 4, and both are shown one up.
    QCOMPARE(rowTexts(info, 9).mid(0, 2), (QStringList{"2", "5"}));
    info->showColumn(8);
    auto *cell = qobject_cast<MCCusFileUpgradeWidget *>(info->cellWidget(9, 8));
    QVERIFY(cell);
    // On a bus row the upgrade cell carries 0xFF and 0xFFFF, not the port and position of its row.
    QCOMPARE(int(cell->portIndex()), 0xFF);
    QCOMPARE(int(cell->moduleIndex()), 0xFFFF);
    // Cards 1 and 2 on port 0, 1 to 4 on port 1: not the wiring of two cabinets a port.
    QCOMPARE(m_answers.told, QStringList{QStringLiteral("Tip|CheckReceiveCardInfo Failed.")});

    // Nothing answers: a failure, told as such, and the rows read before go.
    takeTips();
    // Cleared so that the wiring warning from above does not count as an answer to this refresh.
    m_answers.told.clear();
    SimWall::instance().faults().failNext(SimOp::ReadRCMonitorInfo3rd, SimFault::Timeout);
    m_page->on_btnRCInfoRefresh_clicked();
    QCOMPARE(info->rowCount(), 0);
    QCOMPARE(takeTips(), QStringList{QStringLiteral("operation failed.")});
    QVERIFY(m_answers.told.isEmpty());

    // Numbers at the top of a bus reply's range are shown one up, without overflowing.
    EndPointInfoEntity last;
    // The table shows numbers one up, and the largest int plus one overflows an int. The sum has
    // to be made in a wider type to give 2147483648.
    last.setCardNum(std::numeric_limits<int>::max());
    PortInfoEntity farPort;
    farPort.setPortNum(std::numeric_limits<int>::max());
    farPort.setCards({last});
    RCStatusTable::fillBusRows(info, {farPort});
    QCOMPARE(rowTexts(info, 0).mid(0, 2), (QStringList{"2147483648", "2147483648"}));
}

void tst_ReceiveCard::cleanStatistics()
{
    auto *header = qobject_cast<AnimationHeaderView *>(table()->horizontalHeader());
    // Emits the header's own signal for section 7, as a click on its icon would.
    emit header->AnimationItemClicked(7);
    QCOMPARE(header->resultPixmap().toImage(), QPixmap(QStringLiteral(":/skin/type_success.png")).toImage());
    QList<QVariantList> switches;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteSCErrorBitRateStatisticalSwitch))
        switches << call.args;
    // Clearing is two writes, the switch to 1 and then back to 0, and the order matters.
    QCOMPARE(switches, (QList<QVariantList>{{1, true, 3000}, {0, true, 3000}}));

    // The first of the two writes fails. The second must not be sent, so the log holds one call.
    SimWall::instance().faults().failNext(SimOp::WriteSCErrorBitRateStatisticalSwitch);
    SimWall::instance().callLog().clear();
    emit header->AnimationItemClicked(7);
    QCOMPARE(header->resultPixmap().toImage(), QPixmap(QStringLiteral(":/skin/type_error.png")).toImage());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCErrorBitRateStatisticalSwitch), 1);

    // The table shows card 1's counters and card 3 came into use since: the clean goes to card 1,
    // and card 3 stays in use.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    // The refresh happens while card 1 is in use and ties the rows to it; card 3 takes over only
    // afterwards.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    m_page->on_btnRCInfoRefresh_clicked();
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    // Adds up the sent packets over all ports and cards of one sending card, so a single number
    // shows whether it was cleared.
    const auto packets = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &model) {
            quint32 total = 0;
            for (const SimPort &chain : model.card(TestWall::uuidOf(index))->ports) {
                for (const SimReceivingCard &card : chain.cards)
                    total += card.packetsTotal;
            }
            return total;
        });
    };
    emit header->AnimationItemClicked(7);
    QCOMPARE(header->resultPixmap().toImage(), QPixmap(QStringLiteral(":/skin/type_success.png")).toImage());
    QCOMPARE(packets(1), 0u);
    // Card 3 keeps its count. A clean sent to the card in use would have emptied this one.
    QCOMPARE(packets(3), 400u);
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(3));

    // Card 1 goes before the page hears: nothing is cleared, and the user learns why.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    takeTips();
    SimWall::instance().callLog().clear();
    emit header->AnimationItemClicked(7);
    QCOMPARE(header->resultPixmap().toImage(), QPixmap(QStringLiteral(":/skin/type_error.png")).toImage());
    // Not a single write goes out, not even to card 3, which is in use and could have taken it.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCErrorBitRateStatisticalSwitch), 0);
    QCOMPARE(takeTips(), QStringList{CardHandle::of(TestWall::uuidOf(1)).goneText()});
}

void tst_ReceiveCard::paramImport_data()
{
    // An empty op means that nothing may be written. Size -1 stands for a file that does not
    // exist.
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("op");
    // While the dialog is up: "connected" (a second card comes into use), "gone" (the card goes).
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("module parameters") << kModuleFilter << 1024 << "WriteModuleParam" << "";
    QTest::newRow("module parameters, another card connected meanwhile")
        << kModuleFilter << 1024 << "WriteModuleParam" << "connected";
    QTest::newRow("module parameters, the card gone meanwhile") << kModuleFilter << 1024 << "" << "gone";
    // Module and driver blocks must have exactly 1024 bytes: one byte more or less is refused.
    QTest::newRow("module parameters, 1025 bytes") << kModuleFilter << 1025 << "" << "";
    QTest::newRow("driver chip") << kDriveFilter << 1024 << "WriteDriveICParam" << "";
    QTest::newRow("driver chip, 1023 bytes") << kDriveFilter << 1023 << "" << "";
    QTest::newRow("decoding chip, 1024 bytes") << kDecodingFilter << 1024 << "WriteDecodingICParam" << "";
    // The decoding chip takes any size above 0, so 3 bytes pass and an empty file does not.
    QTest::newRow("decoding chip, 3 bytes") << kDecodingFilter << 3 << "WriteDecodingICParam" << "";
    QTest::newRow("decoding chip, empty") << kDecodingFilter << 0 << "" << "";
    QTest::newRow("unreadable") << kDecodingFilter << -1 << "" << "";
}

void tst_ReceiveCard::paramImport()
{
    QFETCH(QString, filter);
    QFETCH(int, size);
    QFETCH(QString, op);
    QFETCH(QString, meanwhile);
    const QString path = m_dir.filePath(QStringLiteral("param.bin"));
    // The directory is shared between rows, so a file left by the row before would make the
    // unreadable row readable.
    QFile::remove(path);
    const QByteArray bytes = pattern(qMax(size, 0));
    if (size >= 0)
        QVERIFY(writeFile(path, bytes));
    if (!meanwhile.isEmpty()) {
        // A wall with a second sending card is needed for both cases: one connects card 3, the
        // other needs card 1 gone.
        QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
        // Runs while the file dialog is up. A failed check in here leaves the lambda only; Qt Test
        // still marks the row as failed.
        m_answers.meanwhile = [meanwhile] {
            if (meanwhile == QLatin1String("connected"))
                QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
            else
                QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        };
    }
    m_answers.choices << MCReceiveCard::FileChoice{path, filter};
    m_page->on_btnParamImport_clicked();

    // All three kinds are offered in one dialog, joined by Qt's filter separator.
    QCOMPARE(m_answers.asked, QStringList{QStringLiteral("open|Select File|%1|%2;;%3;;%4")
                                              .arg(m_dir.path(), kModuleFilter, kDriveFilter, kDecodingFilter)});
    // The path is kept even when the import is refused afterwards.
    QCOMPARE(appSettings().lastOpenPath, path);
    QStringList written;
    QVariantList args;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        // Other calls, such as stopping detection, are logged too. The parameter writes are those
        // whose names end in "Param".
        if (simOpName(call.op).endsWith(QLatin1String("Param"))) {
            written << simOpName(call.op);
            args = call.args;
        }
    }
    if (op.isEmpty()) {
        QVERIFY(written.isEmpty());
        // A card that is gone gets its own text, so the user does not look for the fault in the
        // file.
        QCOMPARE(takeTips(), QStringList{meanwhile == QLatin1String("gone") ? QStringLiteral("The card Card1 is no longer connected.")
                                                                          : QStringLiteral("Import failed.")});
        // Equal to freshly made blocks: nothing at all reached the card.
        QCOMPARE(receivingCard(0, 0).params, SimParamBlocks());
        return;
    }
    QCOMPARE(written, QStringList{op});
    // 255 for port and module addresses all cards of the sending card.
    QCOMPARE(args.mid(0, 2), (QVariantList{255, 255}));
    // Argument 2 is the data itself, which is checked further down by what the card holds.
    QCOMPARE(args.mid(3), (QVariantList{true, 2000}));
    // Looks at the last card of the wall, which a write to a single first card would not reach.
    const SimParamBlocks params = receivingCard(1, 1).params;
    const QByteArray held = filter == kModuleFilter ? params.moduleParam
                            : filter == kDriveFilter ? params.driveICParam
                                                     : params.decodingICParam;
    QCOMPARE(held, bytes);
    QVERIFY(takeTips().isEmpty());
    // The file went to the card in use when the user asked; a card connected meanwhile got nothing.
    if (!meanwhile.isEmpty()) {
        QCOMPARE(receivingCard(1, 1, 3).params, SimParamBlocks());
        // The card connected meanwhile is the one in use and stays so, although the import went to
        // card 1.
        QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(3));
    }
}

void tst_ReceiveCard::paramExport()
{
    // cmp compares the files from outside the program, without using any of its own file code.
    if (QStandardPaths::findExecutable(QStringLiteral("cmp")).isEmpty())
        QSKIP("cmp is not installed");
    const QByteArray block = pattern(1024, 5);
    // The cards of the two ports hold different blocks, so the file shows which card was read.
    changeCard(1, 0, 0, [&](SimReceivingCard &card) { card.params.driveICParam = block; });
    changeCard(1, 1, 0, [&](SimReceivingCard &card) { card.params.driveICParam = pattern(1024, 9); });
    const QString path = m_dir.filePath(QStringLiteral("drive.bin"));
    const QString reference = m_dir.filePath(QStringLiteral("reference.bin"));
    // Longer-lived content in the target has to be replaced, not added to.
    QVERIFY(writeFile(path, "old content"));
    QVERIFY(writeFile(reference, block));

    m_answers.choices << MCReceiveCard::FileChoice{path, kDriveFilter};
    m_page->on_btnParamExport_clicked();
    // An export has to come from one card, and it is the first: port 0, card 0.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadDriveICParam).last().args, (QVariantList{0, 0, true, 2000}));
    QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {path, reference}), 0);
    QCOMPARE(appSettings().lastOpenPath, path);
    QVERIFY(m_answers.told.isEmpty());

    // Nothing read: no file. A file that cannot be opened: nothing written.
    SimWall::instance().faults().failNext(SimOp::ReadModuleParam);
    const QString other = m_dir.filePath(QStringLiteral("module.bin"));
    m_answers.choices << MCReceiveCard::FileChoice{other, kModuleFilter};
    m_page->on_btnParamExport_clicked();
    QVERIFY(!QFile::exists(other));
    // A directory can't be opened for writing as a file, which makes this a dependable way to
    // fail.
    m_answers.choices << MCReceiveCard::FileChoice{m_dir.path(), kModuleFilter};
    m_page->on_btnParamExport_clicked();
    QCOMPARE(m_answers.told, (QStringList{"Tip|Read failed.", "Tip|File open failed."}));
    QCOMPARE(m_answers.warned, m_answers.told);

    // A cancelled dialog keeps the last path.
    m_page->on_btnParamExport_clicked();
    // The directory from the failed export is still the last path, so the cancelled dialog did not
    // overwrite it.
    QCOMPARE(appSettings().lastOpenPath, m_dir.path());

    // The disk fills part way: the earlier export stays whole and nothing is left beside it.
    changeCard(1, 0, 0, [&](SimReceivingCard &card) { card.params.driveICParam = pattern(1024, 3); });
    const QStringList before = FileFaults::entries(m_dir.path());
    m_answers.choices << MCReceiveCard::FileChoice{path, kDriveFilter};
    {
        // The limit lasts as long as this object, so the block ends it before the checks that
        // follow need files again.
        const FileFaults::SizeLimit limit(100);
        // If the system did not accept the limit, the export would succeed and the test would say
        // nothing about a full disk.
        QVERIFY(limit.active());
        m_page->on_btnParamExport_clicked();
    }
    QCOMPARE(m_answers.told.last(), QStringLiteral("Tip|Export failed: the file could not be written whole."));
    // The card now holds another block, so agreement with the reference proves that the earlier
    // file survived.
    QCOMPARE(QProcess::execute(QStringLiteral("cmp"), {path, reference}), 0);
    // The same directory listing as before: no half-written temporary file stays behind.
    QCOMPARE(FileFaults::entries(m_dir.path()), before);
}

void tst_ReceiveCard::paramSave()
{
    // Puts a known value in the registers first. Writing alone does not save it; it appears in
    // savedRegisters after the save command.
    QCOMPARE(DAPI::WriteRCFPGARegister(1, 1, 147, QByteArray(1, '\1'), true, 2000), DAPI::ER_Success);
    takeCalls();
    click("btnParamSave");
    const QVector<SimCall> calls = takeCalls();
    // Saving, too, is framed by stopping and starting the detection.
    QCOMPARE(opNames(calls), (QStringList{"StopCurrentUsingItemDetectServer", "WriteSaveRCParam",
                                          "StartCurrentUsingItemDetectServer"}));
    QCOMPARE(calls.at(1).args, (QVariantList{255, 255, true, 2000}));
    QCOMPARE(receivingCard(1, 1).savedRegisters.mid(147, 1), QByteArray(1, '\1'));
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Save successfully!")});

    SimWall::instance().faults().failNext(SimOp::WriteSaveRCParam);
    click("btnParamSave");
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Save failed!")});
}

void tst_ReceiveCard::registerWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("broadcast");
    QTest::addColumn<QByteArray>("sent");
    // Three bytes are filled up with zeros to the length of 8.
    QTest::newRow("short text padded, every card") << "01 02 03" << 8 << true << QByteArray::fromHex("0102030000000000");
    // Of ten bytes the first eight are sent. With broadcast off, just the chosen card gets them.
    QTest::newRow("long text cut, one card") << "01 02 03 04 05 06 07 08 09 0A" << 8 << false
                                             << QByteArray::fromHex("0102030405060708");
    // Bytes are written with one or two digits, so a group of three can't be read and the whole
    // write is refused.
    QTest::newRow("refused text") << "123" << 3 << true << QByteArray();
    // Nothing read or typed: no zeros go over the block.
    QTest::newRow("empty text refused") << "" << 238 << true << QByteArray();
    QTest::newRow("blank text refused") << " \n " << 8 << false << QByteArray();
}

void tst_ReceiveCard::registerWrite()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QFETCH(bool, broadcast);
    QFETCH(QByteArray, sent);
    QSignalSpy gamma(m_page.get(), &MCReceiveCard::sig_sendGamma);
    setRegister(QStringLiteral("200"), length);
    // Broadcast is on in a new page, so this click turns it off.
    if (!broadcast)
        click("btnRegBroadCast");
    // Port and module are set in all rows; with broadcast on they must be ignored and 255 sent
    // instead.
    child<QSpinBox>("spinBoxRegPort")->setValue(1);
    child<QSpinBox>("spinBoxRegModule")->setValue(0);
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(text);
    takeCalls();
    click("btnRegWrite");

    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister);
    if (sent.isEmpty()) {
        QVERIFY(writes.isEmpty());
        QCOMPARE(takeTips(), QStringList{QStringLiteral("Operation failed.")});
        return;
    }
    QCOMPARE(writes.size(), 1);
    // The address text "200" arrives as 0x200, and the data already has the requested length.
    QCOMPARE(writes.first().args, (QVariantList{broadcast ? 255 : 1, broadcast ? 255 : 0, 0x200, sent, true, 2000}));
    QCOMPARE(receivingCard(1, 0).readRegisters(0x200, length), sent);
    // This card has the new bytes only after a broadcast; after a single write it still holds
    // zeros.
    QCOMPARE(receivingCard(0, 1).readRegisters(0x200, length), broadcast ? sent : QByteArray(length, '\0'));
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Successful operation.")});
    QCOMPARE(gamma.count(), 0);

    // A whole 9K block written makes the colour page send its gamma; a refused one does not.
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    // Address 0 with the store's full size makes a whole block. The short text still in the box is
    // padded up to it.
    setRegister(QStringLiteral("0"), DataManager9K::kSize);
    click("btnRegWrite");
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Operation failed.")});
    // The write was refused, so the gamma must not follow it.
    QCOMPARE(gamma.count(), 0);
    click("btnRegWrite");
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Successful operation.")});
    QCOMPARE(gamma.count(), 1);

    // This part acts during the overlay's hold: the hold keeps the program's own length meanwhile.
    const int shortHold = MaskWidget::setHoldTime(MaskWidget::kHoldMs);
    // A failed check returns from the slot at once; the guard restores the short hold even then.
    const auto restoreHold = qScopeGuard([shortHold] { MaskWidget::setHoldTime(shortHold); });
    // Another card comes into use while the overlay closes: the gamma, which goes to the card in
    // use, is not sent to it.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    // The timer fires as soon as an event loop runs, and that is the overlay's hold inside the
    // click below. So the other card connects after the write and before the gamma would go out.
    QTimer::singleShot(0, this, [] { QVERIFY(TestWall::connect(TestWall::uuidOf(3))); });
    click("btnRegWrite");
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(3));
    // Still the one signal from before: the write to card 1 succeeded, but its gamma was held
    // back.
    QCOMPARE(gamma.count(), 1);
    QCOMPARE(takeTips(), (QStringList{QStringLiteral("Successful operation."),
                                      QStringLiteral("The card written is no longer the card in use: its gamma was "
                                                     "not sent.")}));
}

void tst_ReceiveCard::boardSizeWrittenIsReadAgain_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("board");
    // The width is the two bytes at register 2 and the height the two at 4, low byte first: 20 00
    // is 0x0020 = 32.
    QTest::newRow("the size itself") << "2" << "20 00 20 00" << QSize(32, 32);
    // Starting at 0, the bytes 40 00 fall on register 2 and 10 00 on register 4, which makes 64 by
    // 16.
    QTest::newRow("the height within a longer block") << "0" << "00 00 40 00 10 00 00 00" << QSize(64, 16);
    // Register 0x200 is far from the size, which must stay the 64 by 32 written at the start of
    // the test.
    QTest::newRow("other registers") << "200" << "20 00 20 00" << QSize(64, 32);
}

// The LED-board size the correction pages cut a card's work by is read from its receiving cards
// and kept: registers written here that hold it are read again afterwards.
void tst_ReceiveCard::boardSizeWrittenIsReadAgain()
{
    QFETCH(QString, address);
    QFETCH(QString, text);
    QFETCH(QSize, board);
    const CardHandle card = CardHandle::inUse();
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    QCOMPARE(card.ReadConnection(true, 1000), DAPI::ER_Success);
    // Goes through the card handle and not the page, so the cards hold 64 by 32 before the page
    // does anything.
    QCOMPARE(card.WriteRCFPGARegister(0xFF, 0xFF, 2, QByteArray::fromHex("40002000"), true, 2000), DAPI::ER_Success);
    // An empty size makes the driver forget what it kept; the next question is then answered from
    // the cards. This fills the kept value that the page's write must renew.
    driver->setModuleSize(card, QSize(0, 0));
    QCOMPARE(driver->moduleSize(card), QSize(64, 32));
    const QByteArray bytes = VDLUIHelper::hexStrToByteArray(text);
    setRegister(address, bytes.size());
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(text);
    click("btnRegWrite");
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Successful operation.")});
    // No reset comes before this question: a page that left the kept size alone would still give
    // 64 by 32 in the first two rows.
    QCOMPARE(driver->moduleSize(card), board);
}

void tst_ReceiveCard::registerRead()
{
    QCOMPARE(DAPI::WriteRCFPGARegister(1, 1, 0x100, pattern(16), true, 2000), DAPI::ER_Success);
    setRegister(QStringLiteral("100"), 16);
    // A read needs one card, so port and module count here even though broadcast is still on.
    child<QSpinBox>("spinBoxRegPort")->setValue(1);
    child<QSpinBox>("spinBoxRegModule")->setValue(1);
    takeCalls();
    click("btnRegRead");
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister).last().args,
             (QVariantList{1, 1, 0x100, 16, true, 2000}));
    QCOMPARE(boxText(), VDLUIHelper::byteArrayToHexStr(pattern(16)));
    // A successful read also goes into the shared store, at the address it was read from.
    QCOMPARE(DataManager9K::instance()->get9kPara(0x100, 16), pattern(16));
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Successful operation.")});

    // A failed read after a good one shows nothing and leaves the store as it was, although the
    // library still holds the last block.
    SimWall::instance().faults().failNext(SimOp::ReadRCFPGARegister, SimFault::Timeout);
    // The address moves on by 16, so bytes stored by mistake would show up in a part of the store
    // that is still zero.
    setRegister(QStringLiteral("110"), 16);
    click("btnRegRead");
    QCOMPARE(boxText(), QString());
    // The library keeps the block of the last good read. The page has to judge by the result code,
    // or it would show these old bytes under the new address.
    QCOMPARE(DAPI::GetRCFPGARegister(), pattern(16));
    QCOMPARE(DataManager9K::instance()->get9kPara(0x110, 16), QByteArray(16, '\0'));
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Operation failed.")});

    // Past the store's end the box shows what was read; the store keeps the part inside it.
    QCOMPARE(DAPI::WriteRCFPGARegister(1, 1, 0x23F8, pattern(32, 3), true, 2000), DAPI::ER_Success);
    // The store ends at 0x2400 and the read starts at 0x23F8, so 8 of its 32 bytes fall inside.
    setRegister(QStringLiteral("23F8"), 32);
    click("btnRegRead");
    QCOMPARE(boxText(), VDLUIHelper::byteArrayToHexStr(pattern(32, 3)));
    QCOMPARE(DataManager9K::instance()->get9kPara(0x23F8, 8), pattern(32, 3).left(8));
}

void tst_ReceiveCard::registerImport_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("stored");
    // The block goes into the store when it is 9216 bytes long and the tool's address is 0. The
    // second row breaks the address, the last two the length.
    QTest::newRow("9K block at 00000000") << 9216 << "00000000" << 9216 << true;
    QTest::newRow("9K block at 0000001A") << 9216 << "0000001A" << 9216 << false;
    // The length box ends at 65535, so it shows that, while the text box still holds all 70000
    // bytes.
    QTest::newRow("70000 bytes") << 70000 << "0" << 65535 << false;
    QTest::newRow("5 bytes") << 5 << "0" << 5 << false;
}

void tst_ReceiveCard::registerImport()
{
    QFETCH(int, size);
    QFETCH(QString, address);
    QFETCH(int, length);
    QFETCH(bool, stored);
    const QByteArray bytes = pattern(size, 7);
    // The file lies in a subfolder, so the check of the last path can tell the folder from the
    // directory the dialog started in.
    const QString path = m_dir.filePath(QStringLiteral("registers/block.bin"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeFile(path, bytes));
    setRegister(address, 1);
    m_answers.choices << MCReceiveCard::FileChoice{path, QString()};
    m_page->on_btnRegImport_clicked();

    QCOMPARE(m_answers.asked.first(), QStringLiteral("open|Select File|%1|Register File(*.bin)").arg(m_dir.path()));
    // Here the folder is remembered, whereas the parameter import keeps the path of the file.
    QCOMPARE(appSettings().lastOpenPath, m_dir.filePath(QStringLiteral("registers")));
    QCOMPARE(boxText(), VDLUIHelper::byteArrayToHexStr(bytes));
    QCOMPARE(child<QSpinBox>("spinBoxRegLength")->value(), length);
    // Comparing with the flag also covers the rows in which the store has to stay as it was.
    QCOMPARE(DataManager9K::instance()->get9kPara(0, 9216) == bytes, stored);
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Import success.")});
    // An import fills the tool only; sending to the cards needs a separate write.
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister).isEmpty());

    // An empty file and a cancelled dialog.
    QVERIFY(writeFile(path, QByteArray()));
    m_answers.choices << MCReceiveCard::FileChoice{path, QString()};
    m_page->on_btnRegImport_clicked();
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Import failed.")});
    // No choice is left, so this dialog is cancelled: no tip, and no change to the box.
    m_page->on_btnRegImport_clicked();
    QVERIFY(takeTips().isEmpty());
    // Neither the empty file nor the cancel may clear what was imported before.
    QCOMPARE(boxText(), VDLUIHelper::byteArrayToHexStr(bytes));
}

void tst_ReceiveCard::registerExport()
{
    // Spaces and line breaks both separate bytes, and a single digit is a whole byte: "1" becomes
    // 01.
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(QStringLiteral("0a 1 ff\n00"));
    const QString path = m_dir.filePath(QStringLiteral("export.bin"));
    // The second choice is a directory, so the second export fails when it opens the file.
    m_answers.choices << MCReceiveCard::FileChoice{path, QString()} << MCReceiveCard::FileChoice{m_dir.path(), QString()};
    click("btnRegExport");
    QCOMPARE(readFile(path), QByteArray::fromHex("0a01ff00"));
    click("btnRegExport");
    QCOMPARE(m_answers.told, (QStringList{"Tip|Export success.", "Tip|File open failed."}));
    QCOMPARE(m_answers.warned, QStringList{"Tip|File open failed."});
    // Both over the page, not wherever a window without a parent opens.
    QCOMPARE(m_answers.over, (QList<QWidget *>{m_page.get(), m_page.get()}));
    QCOMPARE(appSettings().lastOpenPath, m_dir.path());

    // Cut part way: the earlier export stays whole.
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(QStringLiteral("5a ").repeated(200));
    const QStringList before = FileFaults::entries(m_dir.path());
    m_answers.choices << MCReceiveCard::FileChoice{path, QString()};
    {
        // The text is 200 bytes long, so writing breaks off half way under a limit of 100.
        const FileFaults::SizeLimit limit(100);
        QVERIFY(limit.active());
        click("btnRegExport");
    }
    QCOMPARE(m_answers.told.last(), QStringLiteral("Tip|Export failed: the file could not be written whole."));
    // The file still holds the four bytes of the first export.
    QCOMPARE(readFile(path), QByteArray::fromHex("0a01ff00"));
    QCOMPARE(FileFaults::entries(m_dir.path()), before);

    // Nothing to export: no dialog.
    child<QRegExpTextBrowser>("textBrowserReg")->clear();
    click("btnRegExport");
    // Three dialogs came from the exports above; the click with an empty box added none.
    QCOMPARE(m_answers.asked.size(), 3);
}

void tst_ReceiveCard::editing()
{
    auto *box = child<QRegExpTextBrowser>("textBrowserReg");
    setRegister(QStringLiteral("10"), 3);
    box->setPlainText(QStringLiteral("01 02 03"));
    // Opens the box for typing and exchanges the edit button for ok and cancel.
    click("btn_edit");
    QVERIFY(!box->isReadOnly());
    QVERIFY(child<QPushButton>("btn_edit")->isHidden());
    QVERIFY(!child<QPushButton>("btn_ok")->isHidden());

    // The length is 3. The first text has four bytes, the second a group of three digits; both are
    // refused, and the box must stay open so that the typing is not lost.
    for (const QString &text : {QStringLiteral("01 02 03 04"), QStringLiteral("01 02 034")}) {
        box->setPlainText(text);
        click("btn_ok");
        QVERIFY(!box->isReadOnly());
    }
    QCOMPARE(m_answers.told, (QStringList{QStringLiteral("Tip|The data length does not match"), QStringLiteral("Tip|The data length does not match")}));
    QCOMPARE(m_answers.warned, m_answers.told);

    box->setPlainText(QStringLiteral("  aa\nBB   cc "));
    // Cancel brings back the text from before the edit, not the last one typed or refused.
    click("btn_cancel");
    QCOMPARE(boxText(), QStringLiteral("01 02 03"));
    QVERIFY(box->isReadOnly());

    click("btn_edit");
    // Uneven spaces, a line break, small letters and a single digit are all accepted, and the box
    // then shows the same bytes in the uniform form "AA BB 0C".
    box->setPlainText(QStringLiteral("  aa\nBB   c "));
    click("btn_ok");
    QVERIFY(box->isReadOnly());
    QVERIFY(child<QPushButton>("btn_ok")->isHidden());
    QCOMPARE(DataManager9K::instance()->get9kPara(0x10, 3), QByteArray::fromHex("aabb0c"));
    QCOMPARE(boxText(), QStringLiteral("AA BB 0C"));
    // Ending an edit changes the store alone. The cards get it with a write.
    QVERIFY(SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister).isEmpty());
}

void tst_ReceiveCard::storeView()
{
    setRegister(QStringLiteral("10"), 4);
    DataManager9K *store = DataManager9K::instance();
    // The five bytes lie at 0x0E to 0x12 and the tool shows 0x10 to 0x13. So it starts with the
    // third byte, and its last one is the store's zero.
    store->set9kPara(QByteArray::fromHex("0102030405"), 0x0E, 5);
    QCOMPARE(boxText(), QStringLiteral("03 04 05 00"));
    emit store->sig_9KParaChanged(0x10, 0);
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(QStringLiteral("77"));
    // A change of length 0 covers no register, so the box must keep the typed text and not be
    // filled from the store.
    emit store->sig_9KParaChanged(0x10, 0);
    QCOMPARE(boxText(), QStringLiteral("77"));
    // A window reaching past the store is not refreshed from it.
    setRegister(QStringLiteral("23FE"), 4);
    // The window runs from 0x23FE to 0x2401, two bytes past the store's end at 0x2400. The store
    // could fill half of it only, so the box stays as it is.
    store->set9kPara(QByteArray::fromHex("0102"), 0x23FE, 2);
    QCOMPARE(boxText(), QStringLiteral("77"));
}

void tst_ReceiveCard::addressWarning()
{
    auto *address = child<QLineEdit>("lineEditRegAddr");
    const QString warning = QStringLiteral("Tip|The address is out of range. Please set a valid address.");
    // 0x23FF is the last register of the store, so this is still in range.
    address->setText(QStringLiteral("000023FF"));
    QVERIFY(m_answers.told.isEmpty());
    address->setText(QStringLiteral("00002400"));
    // The address was already out of range, so going from one bad value to the next does not warn
    // again.
    address->setText(QStringLiteral("00002401"));
    QCOMPARE(m_answers.told, QStringList{warning});
    QCOMPARE(m_answers.warned, m_answers.told);
    // The warning leaves the typed address in place and does not correct it.
    QCOMPARE(address->text(), QStringLiteral("00002401"));
    // The disconnect sets the address back to 0. Coming from a good value, the next bad one warns
    // once more.
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    address->setText(QStringLiteral("FFFFFFFF"));
    QCOMPARE(m_answers.told, (QStringList{warning, warning}));
}

void tst_ReceiveCard::cabinetPick()
{
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    emit scene->sig_receiveSettingChanged(0, 0);
    QCOMPARE(child<QSpinBox>("spinBoxRegPort")->value(), 0);
    QCOMPARE(child<QSpinBox>("spinBoxRegModule")->value(), 0);
    // Port and module are taken over unchanged, both counted from 0.
    emit scene->sig_receiveSettingChanged(2, 3);
    QCOMPARE(child<QSpinBox>("spinBoxRegPort")->value(), 2);
    QCOMPARE(child<QSpinBox>("spinBoxRegModule")->value(), 3);
    // -1 means that no cabinet is picked, and the last choice stays.
    emit scene->sig_receiveSettingChanged(-1, -1);
    QCOMPARE(child<QSpinBox>("spinBoxRegPort")->value(), 2);
}

void tst_ReceiveCard::importForGuide_data()
{
    // The cards' own image, the way a parameter export gives it: feature list and board size.
    const QByteArray image = receivingCard(1, 1).readRegisters(0, 9216);
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    // The register tool's address when the import starts.
    QTest::addColumn<QString>("toolAddress");
    // A second card comes into use while the file dialog is up.
    QTest::addColumn<bool>("otherCardMeanwhile");
    // The length is judged first, so a short file is told of its size and not of its contents.
    QTest::newRow("100 bytes of junk")
        << pattern(100) << "Operation failed.(A light-board parameter file holds exactly 9216 bytes)" << "0" << false;
    // With the right length, random bytes fail at the next step, the feature list.
    QTest::newRow("9216 bytes of junk")
        << pattern(9216) << "Operation failed.(The file holds no receiving-card feature list)" << "0" << false;
    // Bytes 2 and 3 hold the board width and, in the next row, bytes 4 and 5 the height. Either
    // one at zero is enough for a refusal.
    QTest::newRow("image without its board width")
        << QByteArray(image).replace(2, 2, QByteArray(2, '\0')) << "Operation failed.(The file gives no LED board size)"
        << "0" << false;
    QTest::newRow("image without its board height")
        << QByteArray(image).replace(4, 2, QByteArray(2, '\0')) << "Operation failed.(The file gives no LED board size)"
        << "0" << false;
    // 16 bytes at 0x200 are changed, so the file differs from what the cards already hold and the
    // comparison afterwards proves a write. Each accepted row uses its own seed for the same
    // reason.
    QTest::newRow("image") << QByteArray(image).replace(0x200, 16, pattern(16)) << "" << "0" << false;
    // The import always goes to address 0; the tool's address must neither shift it nor stay at
    // 100 afterwards.
    QTest::newRow("image, register tool at another address")
        << QByteArray(image).replace(0x200, 16, pattern(16, 5)) << "" << "100" << false;
    QTest::newRow("image, another card connected meanwhile")
        << QByteArray(image).replace(0x200, 16, pattern(16, 7)) << "" << "0" << true;
}

void tst_ReceiveCard::importForGuide()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QFETCH(QString, toolAddress);
    QFETCH(bool, otherCardMeanwhile);
    if (otherCardMeanwhile) {
        QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
        // Card 3 connects during the file dialog, after the guide has asked on behalf of card 1.
        m_answers.meanwhile = [] { QVERIFY(TestWall::connect(TestWall::uuidOf(3))); };
    }
    const QString path = m_dir.filePath(QStringLiteral("guide/param.bin"));
    QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
    QVERIFY(writeFile(path, bytes));
    child<QLineEdit>("lineEditRegAddr")->setText(toolAddress);
    // An operation of another page runs under the overlay meanwhile.
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    // The overlay belongs to another page's operation, so the import may neither hide it nor
    // change its text.
    mask->showMask(QStringLiteral("Another operation"));
    m_answers.choices << MCReceiveCard::FileChoice{path, QString()};
    m_page->ImportonModuleParam();
    QVERIFY(mask->isVisible());
    QCOMPARE(mask->busyWindow()->text(), QStringLiteral("Another operation"));
    // Ends that other operation, so the rest of the test runs without the overlay.
    mask->hideMask(true, QString());
    // The dialog names the kind of file it takes.
    const QString filter = m_answers.asked.value(0).section(QLatin1Char('|'), 3);
    if (!refusal.isEmpty()) {
        // Refused before anything is written.
        QVERIFY(opNames(SimWall::instance().callLog().entries()).filter(QRegularExpression("^Write")).isEmpty());
        QCOMPARE(takeTips(), QStringList{refusal});
        // The card itself confirms that no register was touched.
        QVERIFY(!receivingCard(1, 1).registersWritten);
        QCOMPARE(filter, QStringLiteral("Light-board Parameter File(*.bin)"));
        return;
    }
    // Exactly one write followed by the save; the pattern would also catch any other call whose
    // name starts with "Write".
    QCOMPARE(opNames(SimWall::instance().callLog().entries()).filter(QRegularExpression("^Write")),
             (QStringList{"WriteRCFPGARegister", "WriteSaveRCParam"}));
    // All cards are addressed, and the start is register 0 also in the row where the tool stood at
    // 100.
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister).first().args.mid(0, 3),
             (QVariantList{255, 255, 0}));
    // The saved registers are compared, not the live ones: the import has to last beyond a restart
    // of the card.
    QCOMPARE(receivingCard(1, 1).savedRegisters.left(9216), bytes);
    // The cards of the card in use when the guide asked got it, not those of a card connected since.
    if (otherCardMeanwhile) {
        QVERIFY(!receivingCard(1, 1, 3).registersWritten);
        QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(3));
    }
    // The register tool and the parameter store show what the cards now hold, where they hold it.
    QCOMPARE(child<QLineEdit>("lineEditRegAddr")->text(), QStringLiteral("0"));
    QCOMPARE(DataManager9K::instance()->get9kPara(0, 9216), bytes);
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Successful operation.")});
    QCOMPARE(filter, QStringLiteral("Light-board Parameter File(*.bin)"));

    // Cancelled: nothing at all. Unreadable: the import failed. Refused write: the parameter failed.
    SimWall::instance().callLog().clear();
    // The one prepared choice is used up, so this dialog counts as cancelled.
    m_page->ImportonModuleParam();
    QVERIFY(takeTips().isEmpty());
    m_answers.choices << MCReceiveCard::FileChoice{m_dir.filePath(QStringLiteral("missing.bin")), QString()};
    m_page->ImportonModuleParam();
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Operation failed.(Failed to import file)")});
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    m_answers.choices << MCReceiveCard::FileChoice{path, QString()};
    m_page->ImportonModuleParam();
    QCOMPARE(takeTips(), QStringList{QStringLiteral("Operation failed.(Failed to write parameter)")});
    // A refused write must not be followed by a save.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSaveRCParam), 0);
}

// Asks the driver through its interface and compares with the library's own answers, for an
// upgrade that runs, one that is refused and one the user has to allow.
void tst_ReceiveCard::upgradeDriverForwards()
{
    FileUpgradeDataDriver driver;
    IFileUpgradeManger &manager = driver;
    // Nothing is running, so there is nothing to cancel.
    QVERIFY(!manager.CancelUpgrade());
    const QString path = m_dir.filePath(QStringLiteral("fpga.bin"));
    // The line up to the break names the version, which the simulated card reports once the
    // upgrade is through.
    QVERIFY(writeFile(path, "VER:R9.9\nfirmware"));

    // Held, the upgrade stays running while the driver is asked about it.
    SimWall::instance().holdUpgrades(true);
    QCOMPARE(manager.UpgradeFile(0xF022, path, 1, 1, false, 2000), quint16(1));
    QVERIFY(manager.IsUpgradeStarted());
    QVERIFY(manager.IsUpgrading());
    QVERIFY(!manager.IsUpgradeFinished());
    QCOMPARE(manager.UpgradingFileType(), quint16(0xF022));
    QCOMPARE(manager.UpgradingPortIndex(), quint8(1));
    QCOMPARE(manager.UpgradingModuleIndex(), quint16(1));
    QCOMPARE(manager.IsUpgradeFile(), DAPI::IsUpgradeFile());
    // One upgrade at a time: while the first is held, a second one is turned away as busy and does
    // not queue.
    QCOMPARE(manager.UpgradeFile(0xF022, QByteArray("other"), false, 2000), quint16(DAPI::ER_Busy));
    SimWall::instance().holdUpgrades(false);
    QFuture<unsigned short> future = manager.UpgradeFuture();
    // Spins the event loop while it waits, for at most ten seconds.
    QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 10000);
    QCOMPARE(future.result(), quint16(DAPI::kUpgradeSucceeded));
    QCOMPARE(manager.UpgradeResult(), quint16(DAPI::kUpgradeSucceeded));
    QVERIFY(manager.IsUpgradeSend());
    QVERIFY(manager.IsUpgradeFinished());
    QCOMPARE(receivingCard(1, 1).fpgaVersion, QStringLiteral("R9.9"));
    // An empty path is no file; whatever code the library gives for it has to come through
    // unchanged.
    QCOMPARE(manager.UpgradeFile(0xF022, QString(), false, 2000), quint16(DAPI::UpgradeFile(0xF022, QString(), false, 2000)));

    // A package cut inside its version line is refused before anything is sent; one without a version
    // line goes out only on the user's word.
    const QString junk = m_dir.filePath(QStringLiteral("junk.bin"));
    // The version line has no line break, so it can't be told whether the version is complete.
    QVERIFY(writeFile(junk, "VER:R9.9"));
    const QString unmarked = m_dir.filePath(QStringLiteral("unmarked.bin"));
    QVERIFY(writeFile(unmarked, QByteArray(3000, '\xa5')));
    // Noted after the successful upgrade, so the comparison below counts just the calls made
    // since.
    const int sent = SimWall::instance().callLog().count(SimOp::UpgradeFile);
    QCOMPARE(manager.UpgradeFile(0xF022, junk, 1, 1, false, 2000), quint16(DAPI::ER_FileError));
    QCOMPARE(manager.UpgradeFile(0xF022, junk, false, 2000), quint16(DAPI::ER_FileError));
    {
        // One No for each of the two calls below, since both forms of UpgradeFile() ask the user.
        // The block removes this answerer before the next one is set up.
        MessageBoxAnswerer no({QMessageBox::No, QMessageBox::No});
        QCOMPARE(manager.UpgradeFile(0xF022, unmarked, 1, 1, false, 2000), quint16(DAPI::ER_Failed));
        QCOMPARE(manager.UpgradeFile(0xF022, unmarked, false, 2000), quint16(DAPI::ER_Failed));
        QCOMPARE(no.seen.size(), 2);
        QVERIFY(no.seen.first().startsWith(QStringLiteral("Upgrade|unmarked.bin carries no version line")));
    }
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), sent);
    QCOMPARE(receivingCard(1, 1).fpgaVersion, QStringLiteral("R9.9"));
    MessageBoxAnswerer yes({QMessageBox::Yes});
    QCOMPARE(manager.UpgradeFile(0xF022, unmarked, 1, 1, false, 2000), quint16(DAPI::ER_Success));
    QCOMPARE(yes.seen.size(), 1);
    future = manager.UpgradeFuture();
    QTRY_VERIFY_WITH_TIMEOUT(future.isFinished(), 10000);
    // A package without a version line still gives the card a version, the one the simulation
    // derives from its bytes.
    QCOMPARE(receivingCard(1, 1).fpgaVersion, SimUpgrade::versionOf(QByteArray(3000, '\xa5')));
}

// An upgrade cell must stay with the card its row was read from, even when another card comes into
// use or the rows are rebuilt while a dialog is open.
void tst_ReceiveCard::upgradeCellKeepsItsCard()
{
    struct FileAnswerer : ModalAnswererBase
    {
        std::function<void()> whileUp;
        std::function<void()> whileAsked;
        // Called for each modal window that comes up. Returning false leaves a window to others;
        // true says it has been dealt with.
        bool answerWindow(QWidget *window) override
        {
            // The question about an unmarked package is answered with Yes, after the prepared
            // action has run while it was still open.
            if (auto *question = qobject_cast<QMessageBox *>(window)) {
                note(window, QStringLiteral("asked"));
                if (whileAsked)
                    std::exchange(whileAsked, nullptr)();
                question->button(QMessageBox::Yes)->click();
                return true;
            }
            auto *files = qobject_cast<QFileDialog *>(window);
            if (!files)
                return false;
            note(window, QStringLiteral("file"));
            // Chosen first: the wait for the card lets the dialog's name field take the focus, and
            // a focused field is not filled.
            files->selectFile(fileToChoose);
            if (whileUp)
                std::exchange(whileUp, nullptr)();
            // QFileDialog makes accept() protected, while it is public in QDialog; the cast
            // reaches the same virtual function.
            static_cast<QDialog *>(files)->accept();
            return true;
        }
    } answerer;
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2)})));
    m_page->slot_ConnectItem();
    m_page->on_btnRCInfoRefresh_clicked();
    table()->showColumn(8);
    // Row 3 is port 1, module 1 of card 1, the card whose version is checked after the upgrade.
    auto *cell = qobject_cast<MCCusFileUpgradeWidget *>(table()->cellWidget(3, 8));
    QVERIFY(cell);
    QCOMPARE(int(cell->portIndex()), 1);
    QCOMPARE(int(cell->moduleIndex()), 1);

    answerer.fileToChoose = m_dir.filePath(QStringLiteral("cell.bin"));
    QVERIFY(writeFile(answerer.fileToChoose, "VER:R9.9\nfirmware"));
    // Card 2 comes into use while the file is being chosen. The upgrade must still go to card 1,
    // where the button was pressed.
    answerer.whileUp = [] { QVERIFY(TestWall::use(TestWall::uuidOf(2))); };
    // The button has no fixed name here and is found by its text. click() returns once the dialogs
    // it opens have been answered.
    for (QPushButton *button : cell->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Upgrade"))
            button->click();
    }
    // The action is emptied when it runs, so this proves that the file dialog came up.
    QVERIFY(!answerer.whileUp);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QTRY_VERIFY_WITH_TIMEOUT(!DAPI::IsUpgrading(), 10000);
    QCOMPARE(receivingCard(1, 1, 1).fpgaVersion, QStringLiteral("R9.9"));
    // The card that took over still has the version it started with.
    QCOMPARE(receivingCard(1, 1, 2).fpgaVersion, QStringLiteral("R1.0"));

    // A package nothing can be told of waits for the user's word; the rows are read again meanwhile
    // (an earlier upgrade ending, a refresh), and the cell pressed, with the bar that would show the
    // upgrade, goes with them: nothing is sent.
    m_page->on_btnRCInfoRefresh_clicked();
    answerer.fileToChoose = m_dir.filePath(QStringLiteral("unmarked.bin"));
    QVERIFY(writeFile(answerer.fileToChoose, QByteArray(3000, '\xa5')));
    // Refreshing while the question is open destroys the cell that asked it, so code running after
    // the answer must not touch the cell any more.
    answerer.whileAsked = [this] { m_page->on_btnRCInfoRefresh_clicked(); };
    // The refresh above rebuilt the rows and the old pointer is no longer valid, so the cell is
    // fetched again.
    cell = qobject_cast<MCCusFileUpgradeWidget *>(table()->cellWidget(3, 8));
    QVERIFY(cell);
    for (QPushButton *button : cell->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Upgrade"))
            button->click();
    }
    QVERIFY(!answerer.whileAsked);
    QCOMPARE(answerer.seen.count(QStringLiteral("asked")), 1);
    // Still the one upgrade from before: although the answer was Yes, nothing was sent for a cell
    // that had gone.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QCOMPARE(receivingCard(1, 1, 2).fpgaVersion, QStringLiteral("R1.0"));
}

// The page needs a full QApplication, which this macro sets up for a test that includes widgets.
QTEST_MAIN(tst_ReceiveCard)
#include "tst_receivecard.moc"

/*
 * Drives a file-upgrade cell through choosing a file, upgrading, cancelling or finishing and going
 * back, with no device attached. A fake manager logs the requests the cell makes and hands out a
 * future whose progress and end the test reports itself, so the log shows what was sent while the
 * state machine and the five widgets show how the cell reacted. File dialogs are modal, so their
 * answer is queued before the click that opens them. The state machine, the fades and the future's
 * reports advance through the event loop, so their effects are awaited with QTRY macros or a
 * signal spy.
 */
#include "ConnectionControl/MangerFactory.h"
#include "cuswidget/IFileUpgradeManger.h"
#include "cuswidget/MCCusFileUpgradeWidget.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFutureInterface>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QState>
#include <QStateMachine>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// Records what the cell asks of the device and answers from a future the test drives.
class FakeUpgradeManager : public IFileUpgradeManger
{
public:
    using IFileUpgradeManger::UpgradeFile;
    // Overriding one overload hides the others of that name; the using line above keeps them
    // callable.
    unsigned short UpgradeFile(unsigned short fileType, QString path, unsigned char port, unsigned short card,
                               bool flag, int timeoutMs) override
    {
        // File type and port are logged in hexadecimal and the card in decimal. The path is cut to
        // its file name so that the expected text does not depend on the temporary directory.
        calls << QStringLiteral("UpgradeFile %1 %2 %3 %4 %5 %6")
                     .arg(fileType, 0, 16)
                     .arg(QFileInfo(path).fileName())
                     .arg(port, 0, 16)
                     .arg(card)
                     .arg(flag)
                     .arg(timeoutMs);
        return startResult;
    }
    QFuture<unsigned short> UpgradeFuture() override
    {
        calls << QStringLiteral("UpgradeFuture");
        // The future shares its state with progress, so what a test reports there later still
        // reaches the cell that took the future earlier.
        return progress.future();
    }
    bool CancelUpgrade() override
    {
        calls << QStringLiteral("CancelUpgrade");
        return true;
    }
    bool IsUpgrading() override { return upgrading; }
    bool IsUpgradeSend() override { return sent; }
    unsigned char UpgradingPortIndex() override { return port; }
    unsigned short UpgradingModuleIndex() override { return card; }

    QStringList calls;
    unsigned short startResult = 1;
    QFutureInterface<unsigned short> progress;
    // These four describe an upgrade already under way on port 0x21, card 3. The file type is not
    // among them: UpgradingFileType is left to the interface, which answers 0xFFFF.
    bool upgrading = true;
    bool sent = true;
    unsigned char port = 0x21;
    unsigned short card = 3;
};

// Nothing overridden: the interface's own answers.
class DefaultUpgradeManager : public IFileUpgradeManger
{
};

struct CellParts
{
    QComboBox *combo;
    QPushButton *upgrade;
    QProgressBar *bar;
    QPushButton *cancel;
    QPushButton *back;
};

// Finds the children by layout position, so the order combo, Upgrade, bar, Cancel, Back is a
// precondition of these tests. A widget of another type comes back as null, which cellDefaults
// checks.
CellParts partsOf(MCCusFileUpgradeWidget &cell)
{
    auto *layout = qobject_cast<QHBoxLayout *>(cell.layout());
    return {qobject_cast<QComboBox *>(layout->itemAt(0)->widget()),
            qobject_cast<QPushButton *>(layout->itemAt(1)->widget()),
            qobject_cast<QProgressBar *>(layout->itemAt(2)->widget()),
            qobject_cast<QPushButton *>(layout->itemAt(3)->widget()),
            qobject_cast<QPushButton *>(layout->itemAt(4)->widget())};
}

// Which of combo, Upgrade, bar, Cancel, Back show, once the fades have ended.
QList<bool> shown(MCCusFileUpgradeWidget &cell)
{
    const CellParts p = partsOf(cell);
    QList<bool> result;
    for (QWidget *w : {static_cast<QWidget *>(p.combo), static_cast<QWidget *>(p.upgrade),
                       static_cast<QWidget *>(p.bar), static_cast<QWidget *>(p.cancel),
                       static_cast<QWidget *>(p.back)}) {
        // A half-faded widget counts as not shown: opacity 0.5 gives false even when the widget is
        // visible. Callers therefore poll until the fade ends. The cast expects an opacity effect
        // on each of the five widgets.
        const qreal opacity = static_cast<QGraphicsOpacityEffect *>(w->graphicsEffect())->opacity();
        // The tests leave the cell itself unshown, so isVisible() would be false for its children;
        // isVisibleTo() asks whether they would show if the cell did.
        const bool visible = w->isVisibleTo(&cell);
        result << (visible && qFuzzyCompare(opacity, 1.0));
    }
    return result;
}

QList<bool> row(bool a, bool b, bool c, bool d, bool e) { return {a, b, c, d, e}; }

// Answers the next file dialog with `path`, or cancels it when the path is empty.
void answerFileDialog(const QString &path, QString *caption = nullptr, QString *filter = nullptr)
{
    // Call this before the click that opens the dialog: the zero timer then fires inside the
    // dialog's own event loop. After the click it would come too late, as click() does not return
    // until the dialog closes. The two pointers are copied, so their targets have to live until
    // then.
    QTimer::singleShot(0, qApp, [=] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        if (caption)
            *caption = dialog->windowTitle();
        if (filter)
            *filter = dialog->nameFilters().join(";;");
        if (path.isEmpty()) {
            dialog->reject();
            return;
        }
        dialog->selectFile(path);
        // accept() is protected in QFileDialog but public in QDialog; it is virtual, so the file
        // dialog's version still runs.
        static_cast<QDialog *>(dialog)->accept();
    });
}

} // namespace

class tst_FileUpgradeWidget : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void interfaceDefaults();
    void cellDefaults();
    void prepareShows_data();
    void prepareShows();
    void upgradeRun();
    void cancelWhileRunning();
    void refusedOrAbandonedStart();
    void hostChangesWhileChoosing_data();
    void hostChangesWhileChoosing();
    void anyFileTypeDoesNothing();
    void noManagerDoesNothing();
    void startRefresh_data();
    void startRefresh();
    void refreshDelayDiesWithCell();

private:
    QTemporaryDir m_dir;
    QString m_file;
};

void tst_FileUpgradeWidget::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath("card.bin");
    // The QFile closes when it leaves scope, which writes the content out before another test
    // chooses the file.
    QFile file(m_file);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("firmware");
}

void tst_FileUpgradeWidget::interfaceDefaults()
{
    DefaultUpgradeManager manager;
    // An idle interface answers true here as well, so this flag alone does not tell that an
    // upgrade is running.
    QVERIFY(manager.IsUpgradeSend());
    QCOMPARE(manager.UpgradingFileType(), 0xFFFF);
    QCOMPARE(manager.UpgradingPortIndex(), 0);
    QCOMPARE(manager.UpgradingModuleIndex(), 0);
    QVERIFY(!manager.IsUpgradeStarted());
    QVERIFY(!manager.IsUpgrading());
    QVERIFY(!manager.IsUpgradeFile());
    QVERIFY(manager.IsUpgradeFinished());
    QVERIFY(manager.CancelUpgrade());
    QCOMPARE(manager.UpgradeResult(), 0xE005);
    // These are the flags of a default-constructed QFuture: it has already ended, so waiting on it
    // returns at once.
    const QFuture<unsigned short> future = manager.UpgradeFuture();
    QVERIFY(future.isStarted() && future.isFinished() && future.isCanceled());
    // The argument type picks the overload, content as QByteArray or a path as QString, each with
    // and without port and card.
    QCOMPARE(manager.UpgradeFile(0xF022, QByteArray("x"), 0, 0, false, 2000), 0xE000);
    QCOMPARE(manager.UpgradeFile(0xF022, QByteArray("x"), false, 2000), 0xE000);
    QCOMPARE(manager.UpgradeFile(0xF022, QString("p"), 0, 0, false, 2000), 0xE000);
    QCOMPARE(manager.UpgradeFile(0xF022, QString("p"), false, 2000), 0xE000);

    // The manager is on the stack, so the holder and its copy must not delete it.
    MangerFactory<IFileUpgradeManger> holder(&manager);
    QCOMPARE(holder.getPtr(), &manager);
    MangerFactory<IFileUpgradeManger> copy;
    QCOMPARE(copy.getPtr(), nullptr);
    copy = holder;
    QCOMPARE(copy.getPtr(), &manager);
}

void tst_FileUpgradeWidget::cellDefaults()
{
    MCCusFileUpgradeWidget cell(0xF022);
    QCOMPARE(cell.upgradeManager, nullptr);
    // 0xFF and 0xFFFF stand for a place not set yet; refusedOrAbandonedStart sees them logged as
    // ff and 65535.
    QCOMPARE(cell.portIndex(), 0xFF);
    QCOMPARE(cell.moduleIndex(), 0xFFFF);
    cell.setModuleIndex(3);
    cell.setPortIndex(0x21);
    QCOMPARE(cell.moduleIndex(), 3);
    QCOMPARE(cell.portIndex(), 0x21);

    const CellParts p = partsOf(cell);
    QVERIFY(p.combo && p.upgrade && p.bar && p.cancel && p.back);
    QCOMPARE(p.upgrade->text(), QString("Upgrade"));
    QCOMPARE(p.cancel->text(), QString("Cancel"));
    QCOMPARE(p.back->text(), QString("Back"));
    QCOMPARE(p.combo->count(), 0);
    QCOMPARE(p.bar->value(), 0);
    QCOMPARE(p.bar->format(), QString("0%"));
    QCOMPARE(p.bar->alignment(), Qt::AlignCenter);
    auto *layout = qobject_cast<QHBoxLayout *>(cell.layout());
    QCOMPARE(layout->contentsMargins(), QMargins(5, 2, 5, 2));
    QCOMPARE(layout->spacing(), 5);
    QCOMPARE(QList<int>({layout->stretch(0), layout->stretch(1), layout->stretch(2), layout->stretch(3),
                         layout->stretch(4)}),
             QList<int>({1, 0, 1, 0, 0}));
}

void tst_FileUpgradeWidget::prepareShows_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QList<bool>>("visible");
    QTest::newRow("any file type offers the combo box") << 0xFFFF << row(true, true, false, false, false);
    QTest::newRow("receiving-card file") << 0xF022 << row(false, true, false, false, false);
}

void tst_FileUpgradeWidget::prepareShows()
{
    QFETCH(int, fileType);
    QFETCH(QList<bool>, visible);
    MCCusFileUpgradeWidget cell(static_cast<unsigned short>(fileType));
    // The machine starts and the fades run through the event loop, so the first reading may not
    // match yet.
    QTRY_COMPARE(shown(cell), visible);
    QVERIFY(cell.stateMachine()->configuration().contains(cell.prepareState()));
}

void tst_FileUpgradeWidget::upgradeRun()
{
    FakeUpgradeManager manager;
    MCCusFileUpgradeWidget cell(0xF022);
    cell.upgradeManager = &manager;
    cell.setPortIndex(0x21);
    cell.setModuleIndex(3);
    // A state machine starts asynchronously and reacts to signals once it is running. A click
    // before that could start the upgrade without moving the cell to its next state.
    QTRY_VERIFY(cell.stateMachine()->isRunning());
    const CellParts p = partsOf(cell);
    QSignalSpy upgrading(&cell, &MCCusFileUpgradeWidget::sig_Upgrading);

    manager.progress.reportStarted();
    manager.progress.setProgressRange(0, 100);
    QString caption, filter;
    answerFileDialog(m_file, &caption, &filter);
    p.upgrade->click();
    // click() returns after the dialog has closed, so the caption, the filter and the log are
    // filled in by now and need no waiting.
    QCOMPARE(caption, QString("Select File"));
    QCOMPARE(filter, QString("Upgrade File(*.vkt *.bin)"));
    // The order of the log proves that the future is fetched after the start was accepted.
    QCOMPARE(manager.calls, QStringList({"UpgradeFile f022 card.bin 21 3 0 2000", "UpgradeFuture"}));
    QCOMPARE(upgrading.count(), 1);
    QTRY_COMPARE(shown(cell), row(false, false, true, true, false));

    // QFutureInterface ignores a value that is not above the last one, so reports within a test
    // have to rise, here 40 and then 100.
    manager.progress.setProgressValueAndText(40, "Sending");
    QTRY_COMPARE(p.bar->format(), QString::fromUtf8("Sending ,Progress：40%"));
    QCOMPARE(p.bar->value(), 40);
    manager.progress.setProgressValueAndText(100, "Written");
    QTRY_COMPARE(p.bar->value(), 100);
    QCOMPARE(p.bar->format(), QString::fromUtf8("Written ,Progress：100%"));

    // wait() needs the signal to arrive while it runs. That holds because the end of the future
    // reaches the cell through the event loop, not inside reportFinished().
    QSignalSpy back(&cell, &MCCusFileUpgradeWidget::sig_UpgradingBack);
    manager.progress.reportFinished();
    QVERIFY(back.wait());
    QTRY_COMPARE(shown(cell), row(false, false, true, false, true));
    QCOMPARE(p.bar->format(), QString::fromUtf8("Written ,Progress：100%"));
    // Progress that comes after the end shows the progress text alone.
    cell.updateUpgardeProgressBar();
    QCOMPARE(p.bar->format(), QString("Written"));

    p.back->click();
    QTRY_COMPARE(shown(cell), row(false, true, false, false, false));
    QVERIFY(cell.stateMachine()->configuration().contains(cell.prepareState()));
}

void tst_FileUpgradeWidget::cancelWhileRunning()
{
    FakeUpgradeManager manager;
    MCCusFileUpgradeWidget cell(0xF022);
    cell.upgradeManager = &manager;
    QTRY_VERIFY(cell.stateMachine()->isRunning());
    const CellParts p = partsOf(cell);
    manager.progress.reportStarted();
    manager.progress.setProgressRange(0, 100);
    answerFileDialog(m_file);
    p.upgrade->click();
    QTRY_VERIFY(cell.stateMachine()->configuration().contains(cell.upgradingState()));
    manager.progress.setProgressValueAndText(66, "Sending");
    QTRY_COMPARE(p.bar->format(), QString::fromUtf8("Sending ,Progress：66%"));

    p.cancel->click();
    // Cancelling is a request and does not end the run. The fake leaves its future running, so the
    // cell has to keep the disabled "Canceling" button until the future finishes.
    QCOMPARE(manager.calls.last(), QString("CancelUpgrade"));
    QCOMPARE(p.cancel->text(), QString("Canceling"));
    QVERIFY(!p.cancel->isEnabled());
    // The library's last words come as a report below the maximum, which the future may leave
    // unsignalled so soon after the one before: the end shows them all the same.
    manager.progress.setProgressValueAndText(67, "Upgrade canceled");
    // The last text has to be reported before this call, since a cancelled or finished future
    // drops further progress.
    manager.progress.reportCanceled();
    manager.progress.reportFinished();
    QTRY_VERIFY(cell.stateMachine()->configuration().contains(cell.backState()));
    QCOMPARE(p.cancel->text(), QString("Cancel"));
    QVERIFY(p.cancel->isEnabled());
    // After the end the text stands without the percentage that "Sending ,Progress：66%" carried,
    // while the bar still moves on to 67.
    QCOMPARE(p.bar->format(), QString("Upgrade canceled"));
    QCOMPARE(p.bar->value(), 67);
}

void tst_FileUpgradeWidget::refusedOrAbandonedStart()
{
    FakeUpgradeManager manager;
    manager.startResult = 0xE000;
    MCCusFileUpgradeWidget cell(0xF022);
    cell.upgradeManager = &manager;
    QSignalSpy upgrading(&cell, &MCCusFileUpgradeWidget::sig_Upgrading);
    const CellParts p = partsOf(cell);

    answerFileDialog(QString());
    p.upgrade->click();
    QVERIFY(manager.calls.isEmpty());

    answerFileDialog(m_file);
    p.upgrade->click();
    // Without an "UpgradeFuture" entry the log shows that a refused start is not followed up. The
    // abandoned dialog before it left the cell able to try again.
    QCOMPARE(manager.calls, QStringList({"UpgradeFile f022 card.bin ff 65535 0 2000"}));
    QCOMPARE(upgrading.count(), 0);
    QTRY_VERIFY(cell.stateMachine()->configuration().contains(cell.prepareState()));
}

void tst_FileUpgradeWidget::hostChangesWhileChoosing_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("manager taken away") << "no manager";
    QTest::newRow("manager replaced") << "other manager";
    QTest::newRow("cell moved to another card") << "other card";
    // The table that holds the cell is filled again while its dialog is up.
    QTest::newRow("cell deleted") << "deleted";
}

// The file dialog runs the event loop: what the cell was set up with when the user pressed Upgrade
// may be gone when a file is chosen. Nothing is sent then, to any manager.
void tst_FileUpgradeWidget::hostChangesWhileChoosing()
{
    QFETCH(QString, change);
    FakeUpgradeManager manager;
    FakeUpgradeManager other;
    // Allocated on the heap because one row deletes it in mid-click; the QPointer then turns null
    // and tells the rest of the test so.
    QPointer<MCCusFileUpgradeWidget> cell = new MCCusFileUpgradeWidget(0xF022);
    cell->upgradeManager = &manager;
    cell->setPortIndex(0x21);
    cell->setModuleIndex(3);
    QSignalSpy upgrading(cell.data(), &MCCusFileUpgradeWidget::sig_Upgrading);
    const QString file = m_file;
    // Capturing the locals by reference works because the lambda runs inside the click below,
    // before this function returns. The change is made first and the file accepted after it, so
    // the cell finds its setup altered when the dialog ends.
    QTimer::singleShot(0, qApp, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        QVERIFY(dialog);
        // Deleting the cell also deletes the dialog if the dialog is its child, so this pointer is
        // checked before the dialog is used again.
        const QPointer<QFileDialog> alive(dialog);
        if (change == QLatin1String("no manager"))
            cell->upgradeManager = nullptr;
        else if (change == QLatin1String("other manager"))
            cell->upgradeManager = &other;
        else if (change == QLatin1String("other card"))
            cell->setModuleIndex(4);
        else
            delete cell.data();
        if (!alive)
            return;
        dialog->selectFile(file);
        static_cast<QDialog *>(dialog)->accept();
    });
    // In the "deleted" row the button is destroyed while its own click() is running, so the cell
    // is not touched after this line without checking the QPointer.
    partsOf(*cell).upgrade->click();
    QCOMPARE(manager.calls, QStringList());
    QCOMPARE(other.calls, QStringList());
    QCOMPARE(cell.isNull(), change == QLatin1String("deleted"));
    if (cell) {
        QCOMPARE(upgrading.count(), 0);
        delete cell.data();
    }
}

void tst_FileUpgradeWidget::anyFileTypeDoesNothing()
{
    FakeUpgradeManager manager;
    MCCusFileUpgradeWidget cell;
    cell.upgradeManager = &manager;
    partsOf(cell).upgrade->click(); // a dialog here would block the test
    QVERIFY(manager.calls.isEmpty());
}

void tst_FileUpgradeWidget::noManagerDoesNothing()
{
    MCCusFileUpgradeWidget cell(0xF022);
    // With no manager, Upgrade has to return before opening a dialog, since nothing here would
    // answer one. Cancel must not change to "Canceling", as no future would end and change it
    // back.
    partsOf(cell).upgrade->click();
    partsOf(cell).cancel->click();
    QCOMPARE(partsOf(cell).cancel->text(), QString("Cancel"));
    QVERIFY(!cell.startRefresh());
}

void tst_FileUpgradeWidget::startRefresh_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<bool>("upgrading");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("card");
    QTest::addColumn<bool>("attached");
    QTest::addColumn<bool>("endsEarly"); // the upgrade ends within the refresh delay
    // The cell sits at port 0x21, card 3, and the fake reports the same port, so for type 0xF022
    // the card decides: 3 attaches, 4 does not.
    QTest::newRow("matching card") << 0xF022 << true << true << 3 << true << false;
    QTest::newRow("other card") << 0xF022 << true << true << 4 << false << false;
    QTest::newRow("nothing running") << 0xF022 << false << true << 3 << false << false;
    QTest::newRow("not sent") << 0xF022 << true << false << 3 << false << false;
    // A cell of type 0xFFFF attaches whatever the card is, here 9 against its own 3.
    QTest::newRow("any file type") << 0xFFFF << true << true << 9 << true << false;
    // The fake reports the same file type as in the first row, so what turns this cell away is its
    // own type.
    QTest::newRow("other file type") << 0xF021 << true << true << 3 << false << false;
    QTest::newRow("card, ends within the delay") << 0xF022 << true << true << 3 << true << true;
    QTest::newRow("any type, ends within the delay") << 0xFFFF << true << true << 9 << true << true;
}

void tst_FileUpgradeWidget::startRefresh()
{
    QFETCH(int, fileType);
    QFETCH(bool, upgrading);
    QFETCH(bool, sent);
    QFETCH(int, card);
    QFETCH(bool, attached);
    QFETCH(bool, endsEarly);
    FakeUpgradeManager manager;
    manager.upgrading = upgrading;
    manager.sent = sent;
    manager.card = static_cast<unsigned short>(card);
    manager.progress.reportStarted();
    MCCusFileUpgradeWidget cell(static_cast<unsigned short>(fileType));
    cell.upgradeManager = &manager;
    cell.setPortIndex(0x21);
    cell.setModuleIndex(3);
    QSignalSpy upgradingSpy(&cell, &MCCusFileUpgradeWidget::sig_Upgrading);
    // The answer comes at once, while sig_Upgrading follows after the refresh delay; hence the
    // count of 0 here and the wait further down.
    QCOMPARE(cell.startRefresh(), attached);
    QCOMPARE(upgradingSpy.count(), 0);
    if (!attached) {
        QVERIFY(!manager.calls.contains("UpgradeFuture"));
        return;
    }
    QCOMPARE(manager.calls, QStringList({"UpgradeFuture"}));
    // An end reported during the delay must not be lost: the cell still announces the upgrade and
    // then goes on to the back state.
    if (endsEarly) {
        manager.progress.reportFinished();
        QVERIFY(upgradingSpy.wait());
    } else {
        QVERIFY(upgradingSpy.wait());
        QTRY_VERIFY(cell.stateMachine()->configuration().contains(cell.upgradingState()));
        manager.progress.reportFinished();
    }
    QTRY_VERIFY(cell.stateMachine()->configuration().contains(cell.backState()));
}

void tst_FileUpgradeWidget::refreshDelayDiesWithCell()
{
    FakeUpgradeManager manager;
    auto *cell = new MCCusFileUpgradeWidget;
    cell->upgradeManager = &manager;
    QVERIFY(cell->startRefresh());
    delete cell;
    QTimer later;
    later.setSingleShot(true);
    QSignalSpy passed(&later, &QTimer::timeout);
    // Keeps the event loop running so that a timer outliving the cell would act on the freed
    // object here. The 700 ms have to exceed the cell's refresh delay, or the test would end
    // before that moment.
    later.start(700);
    QVERIFY(passed.wait());
}

QTEST_MAIN(tst_FileUpgradeWidget)
#include "tst_fileupgradewidget.moc"

#include "ProjectClient/AppSettings.h"
#include "calibration/convert/CorrectConverterFactory.h"
#include "calibration/convert/CorrectDataConvert.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/send/TestScreenHelper.h"
#include "shell/MainWindow.h"

#include "CorrectHelperTestKit.h"
#include "TestWall.h"

#include <cuswidget/RoundedMenu.h>

#include <QDeadlineTimer>
#include <QImage>
#include <QMutex>
#include <QPointer>
#include <QScopeGuard>
#include <QSemaphore>
#include <QThreadPool>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QWaitCondition>
#include <QtTest>

#include <set>

using namespace binkit;
using namespace helperkit;

namespace {

// Keeps every thread of the global pool busy until `free()`, so a conversion started meanwhile
// waits for a thread.
class PoolHeld
{
public:
    PoolHeld()
    {
        for (int k = 0; k < m_threads; ++k) {
            QThreadPool::globalInstance()->start([this] {
                m_busy.release();
                m_release.acquire();
            });
        }
        m_busy.acquire(m_threads);
    }
    ~PoolHeld() { free(); }
    void free()
    {
        m_release.release(m_threads);
        m_threads = 0;
    }

private:
    int m_threads = QThreadPool::globalInstance()->maxThreadCount();
    QSemaphore m_busy;
    QSemaphore m_release;
};

// The calibration page as the helper sees it: slots of these names, called queued.
class PageStub : public QObject
{
    Q_OBJECT
public:
    struct Call
    {
        QString name;
        QVariantList args;
    };
    QList<Call> calls;
    QStringList names() const
    {
        QStringList out;
        for (const Call &call : calls)
            out << call.name;
        return out;
    }

public slots:
    void singleAddCorrectFile(int index, QString path) { calls.append({"singleAddCorrectFile", {index, path}}); }
    void singleAddCorrectFile(int index, QString path, bool prefix)
    {
        calls.append({"singleAddCorrectFile", {index, path, prefix}});
    }
    void singleModifyCorrectData(QRect rect, QByteArray data)
    {
        calls.append({"singleModifyCorrectData", {rect, data}});
    }
    void singleDeleteCorrectFile(int index) { calls.append({"singleDeleteCorrectFile", {index}}); }
    void singleDeleteCorrectFile(int index, bool prefix) { calls.append({"singleDeleteCorrectFile", {index, prefix}}); }
    void singleErase() { calls.append(Call{"singleErase", {}}); }
    void singleReload() { calls.append(Call{"singleReload", {}}); }
    void singleReloadCorrectData(int index, bool ok) { calls.append({"singleReloadCorrectData", {index, ok}}); }
    void singleExportCorrectData(bool ok) { calls.append({"singleExportCorrectData", {ok}}); }
};

// What the file dialogs were asked and what they answer next.
struct DialogScript
{
    QList<CorrectDataHelper::FileChoice> answers;
    QStringList titles, filters, folders;
    QList<bool> saves;
};

struct ChooserScript
{
    int answer = 0;
    QList<QSize> grids, boards;
};

// The calibration data the receiving card of port 0, card 1 of a sender card holds and keeps.
SimCalibrationStore calibrationOf(int card)
{
    return SimWall::instance().read([card](const SimWallModel &model) {
        return model.card(TestWall::uuidOf(card))->receivingCards(0, 1).first()->calibration;
    });
}

QStringList texts(const QMenu *menu)
{
    QStringList out;
    for (const QAction *action : menu->actions())
        out << action->text();
    return out;
}

// The wait limit of sends that end by themselves: reached only by a send that hangs.
constexpr int kHangMs = 5 * 60 * 1000;

// Picture runs on show now.
int onShow()
{
    int shown = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        shown += qobject_cast<TestScreenHelper *>(widget) && widget->isVisible() ? 1 : 0;
    return shown;
}

// Picture runs as their windows show: the most on show at once, and the bytes each run shows of its
// first block.
class RunsOnShow : public QObject
{
public:
    int most = 0;
    QList<QByteArray> bytes;

    RunsOnShow() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *run = qobject_cast<TestScreenHelper *>(watched);
        if (run && event->type() == QEvent::Show) {
            most = std::max(most, onShow());
            bytes << run->results().value(0).second;
        }
        return false;
    }
};

// While it lives, every converter made is one that notes what it does: the converters that
// converted and those that drew pictures, and whether a converter was made while a conversion was
// under way (a send preparing while another send of the block still converts). A conversion may be
// held at its start: until released, until a converter is made meanwhile, or at most kHoldMs (so
// that a send waiting for it goes on).
class ConversionWatch
{
public:
    static constexpr int kHoldMs = 2000;

    ConversionWatch()
    {
        setCorrectConverterMaker([this](int code) { return std::make_unique<Watched>(code, this); });
    }
    ~ConversionWatch()
    {
        setCorrectConverterMaker({});
        release();
    }
    ConversionWatch(const ConversionWatch &) = delete;
    ConversionWatch &operator=(const ConversionWatch &) = delete;

    // The next conversions that begin are held; what was noted before is forgotten (a converter
    // gone may leave its address to another).
    void hold(int conversions)
    {
        QMutexLocker lock(&m_mutex);
        m_toHold = conversions;
        m_released = false;
        m_converted.clear();
        m_drew.clear();
    }
    void release()
    {
        QMutexLocker lock(&m_mutex);
        m_released = true;
        m_wake.wakeAll();
    }
    int begun() const
    {
        QMutexLocker lock(&m_mutex);
        return m_begun;
    }
    bool madeDuringAConversion() const
    {
        QMutexLocker lock(&m_mutex);
        return m_madeDuringAConversion;
    }
    // The converters that both converted and drew pictures: none when every conversion has a
    // converter of its own.
    std::set<const void *> convertedAndDrew() const
    {
        QMutexLocker lock(&m_mutex);
        std::set<const void *> both;
        for (const void *converter : m_converted) {
            if (m_drew.count(converter))
                both.insert(converter);
        }
        return both;
    }
    int conversions() const
    {
        QMutexLocker lock(&m_mutex);
        return int(m_converted.size());
    }

private:
    class Watched final : public TableCorrectDataConvert
    {
    public:
        Watched(int code, ConversionWatch *watch) : TableCorrectDataConvert(code), m_watch(watch)
        {
            m_watch->made();
        }
        QByteArray convertFile() const override
        {
            m_watch->begin(this);
            QByteArray converted = TableCorrectDataConvert::convertFile();
            m_watch->end();
            return converted;
        }
        QList<QImage> dataToImages(QByteArray converted) const override
        {
            m_watch->drew(this);
            return TableCorrectDataConvert::dataToImages(converted);
        }

    private:
        ConversionWatch *m_watch;
    };

    void made()
    {
        QMutexLocker lock(&m_mutex);
        if (m_underWay == 0)
            return;
        m_madeDuringAConversion = true;
        m_released = true;
        m_wake.wakeAll();
    }
    void begin(const void *converter)
    {
        QMutexLocker lock(&m_mutex);
        ++m_begun;
        ++m_underWay;
        m_converted.insert(converter);
        if (m_toHold <= 0)
            return;
        --m_toHold;
        QDeadlineTimer limit(kHoldMs);
        while (!m_released && !limit.hasExpired())
            m_wake.wait(&m_mutex, limit);
    }
    void end()
    {
        QMutexLocker lock(&m_mutex);
        --m_underWay;
    }
    void drew(const void *converter)
    {
        QMutexLocker lock(&m_mutex);
        m_drew.insert(converter);
    }

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    int m_toHold = 0;
    bool m_released = false;
    int m_begun = 0;
    int m_underWay = 0;
    bool m_madeDuringAConversion = false;
    std::set<const void *> m_converted, m_drew;
};

} // namespace

// The helper's menus, page notifications, device commands on the simulated wall and the
// single-block send with its passes.
class tst_CorrectHelperActions : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void menus();
    void addCorrectFile_data();
    void addCorrectFile();
    void addCancelledTellsNothing();
    void boardLoadWholeFile_data();
    void boardLoadWholeFile();
    void boardLoadFiles_data();
    void boardLoadFiles();
    void boardLoadWithoutBoard();
    void deleteCorrectFile();
    void deleteBoardFile();
    void deviceCommands_data();
    void deviceCommands();
    void deviceFailures_data();
    void deviceFailures();
    void exportCorrectData_data();
    void exportCorrectData();
    void sendNeedsFile();
    void sendShowsPictures();
    void sendAllLayers_data();
    void sendAllLayers();
    void passesShareTheData();
    void lateConversionLeavesTheBlock();
    void sendsBackToBack_data();
    void sendsBackToBack();
    void sendDc();
    void blockWritesReachItsCard();
    void blocksGoDuringUse_data();
    void blocksGoDuringUse();
    void convertWithoutData();

private:
    QString path(const QString &name) const { return m_dir->filePath(name); }
    // A 128 x 64 block on port 1, card 1, number 5, with 64 x 32 boards, loaded from a file.
    std::unique_ptr<CorrectDataHelper> blockHelper(int layers = 1);
    // The same, to be sent as DC_Lum to the receiving card of port 0, card 1.
    std::unique_ptr<CorrectDataHelper> dcBlockHelper();
    QString statusMessage() const { return m_window->statusBar()->currentMessage(); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<PageStub> m_page;
    std::shared_ptr<DialogScript> m_dialogs;
    std::shared_ptr<ChooserScript> m_chooser;
    Core::Internal::MainWindow *m_window = nullptr;
    QString m_settingsBefore;
};

std::unique_ptr<CorrectDataHelper> tst_CorrectHelperActions::blockHelper(int layers)
{
    const QSize size(128, 64);
    auto helper = std::make_unique<CorrectDataHelper>();
    helper->setConvertRect(QRect(QPoint(128, 64), size));
    helper->setPort(1);
    helper->setModuleIndex(1);
    helper->setBlockIndex(5);
    helper->setNotifyTarget(m_page.get());
    addBoards(*helper, QSize(64, 32));
    std::vector<CorrectCoefType> types(std::size_t(layers), CorrectCoefType(1));
    if (!writeHeadFile(path("block.bin"), size, types) || !helper->setConvertFilePath(path("block.bin")))
        return nullptr;
    return helper;
}

void tst_CorrectHelperActions::initTestCase()
{
    m_settingsBefore = settingsFilePath();
    QVERIFY(TestWall::loadAndConnect());
    m_window = new Core::Internal::MainWindow;
    // The window's first refresh of the card list ends with a status message: it is shown now,
    // not over the message a row checks. The detection's thread has ended the refresh (and posted
    // its end to the window) once it ran a later task.
    VDL::SCItem::VDLSCItemManager::getInstance()->checkCurrentItemNow();
    QCoreApplication::sendPostedEvents();
    QCOMPARE(statusMessage(), QStringLiteral("Refresh complete."));
}

void tst_CorrectHelperActions::cleanupTestCase()
{
    delete m_window;
    setSettingsFilePath(m_settingsBefore);
    CorrectDataHelper::setFileDialog({});
    CorrectDataHelper::setBoardPositionChooser({});
    setCurrentCorrectType(CorrectType_8P);
}

void tst_CorrectHelperActions::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    setSettingsFilePath(path("settings.ini"));
    appSettings().lastOpenPath = m_dir->path();
    m_page = std::make_unique<PageStub>();
    setCurrentCorrectType(CorrectType_8P);
    SimWall::instance().faults().clearAll();
    SimWall::instance().callLog().clear();
    m_window->statusBar()->clearMessage();
    TestScreenHelper::setStepInterval(5);
    CorrectDataHelper::setSendWaitLimit(10000);

    m_dialogs = std::make_shared<DialogScript>();
    CorrectDataHelper::setFileDialog([script = m_dialogs](bool save, const QString &title, const QString &folder,
                                                          const QString &filters) {
        script->saves << save;
        script->titles << title;
        script->folders << folder;
        script->filters << filters;
        return script->answers.isEmpty() ? CorrectDataHelper::FileChoice() : script->answers.takeFirst();
    });
    m_chooser = std::make_shared<ChooserScript>();
    CorrectDataHelper::setBoardPositionChooser([script = m_chooser](QSize grid, QSize board) {
        script->grids << grid;
        script->boards << board;
        return script->answer;
    });
}

void tst_CorrectHelperActions::cleanup()
{
    TestScreenHelper::setStepInterval(TestScreenHelper::kStepMs);
}

void tst_CorrectHelperActions::menus()
{
    CorrectDataHelper helper;
    const QStringList block{"Load Correct File",  "Delete Correct File", "Send Correct Data",  "Save Correct Data",
                            "Erase Correct Data", "Reload Correct File", "Export Correct File"};
    const QStringList board{"Load Correct File",  "Delete Correct File", "Send Correct Data",
                            "Save Correct Data",  "Erase Correct Data",  "Reload Correct File"};
    QCOMPARE(texts(helper.correctMenu()), block);
    QCOMPARE(texts(helper.pcbMenu()), board);
    QVERIFY(helper.correctMenu()->testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(helper.pcbMenu()->windowFlags() & Qt::FramelessWindowHint);
    // Send, save and reload are the same actions in both menus; load, delete and erase are not.
    const QList<QAction *> a = helper.correctMenu()->actions();
    const QList<QAction *> b = helper.pcbMenu()->actions();
    for (int k : {2, 3, 5})
        QCOMPARE(a.at(k), b.at(k));
    for (int k : {0, 1, 4})
        QVERIFY(a.at(k) != b.at(k));

    // Each action runs its slot: save, erase, reload reach the card; board delete with no board
    // under the menu does nothing.
    helper.setPort(0);
    helper.setModuleIndex(1);
    a.at(3)->trigger();
    b.at(4)->trigger();
    a.at(5)->trigger();
    const auto &log = SimWall::instance().callLog();
    QCOMPARE(log.count(SimOp::WriteCalibrationDataSave), 1);
    QCOMPARE(log.count(SimOp::WriteCalibrationDataErase), 1);
    QCOMPARE(log.count(SimOp::WriteCalibrationDataReload), 1);
    b.at(1)->trigger();
    a.at(2)->trigger();
    QCOMPARE(statusMessage(), QStringLiteral("Correct File Path is Empty."));
}

void tst_CorrectHelperActions::addCorrectFile_data()
{
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("kind");
    QTest::newRow("bin filter") << "Correction File(*.bin)" << 0;
    // The kind of the data follows the file loaded, not the filter the dialog showed.
    QTest::newRow("picture filter") << "Picture Correction File(*.png *.jpg *.bmp)" << 0;
}

void tst_CorrectHelperActions::addCorrectFile()
{
    QFETCH(QString, filter);
    QFETCH(int, kind);
    auto helper = blockHelper();
    QVERIFY(helper);
    QVERIFY(writeHeadFile(path("next.bin"), QSize(128, 64), {CorrectCoefType(1), CorrectCoefType(1)}));
    m_dialogs->answers << CorrectDataHelper::FileChoice{path("next.bin"), filter};
    QVERIFY(helper->addCorrectFile());
    QCOMPARE(m_dialogs->titles, QStringList{"Open Correction File"});
    QCOMPARE(m_dialogs->filters,
             QStringList{"Correction File(*.bin);;Picture Correction File(*.png *.jpg *.bmp)"});
    QCOMPARE(m_dialogs->folders, QStringList{m_dir->path()});
    QCOMPARE(appSettings().lastOpenPath, path("next.bin"));
    QVERIFY(QFile(path("settings.ini")).size() > 0);
    QCOMPARE(helper->sourceKind(), kind);
    QCOMPARE(int(helper->layerCount()), 2);
    QTRY_COMPARE(m_page->calls.size(), 2);
    QCOMPARE(m_page->calls.at(0).args, (QVariantList{5, path("next.bin")}));
    QCOMPARE(m_page->calls.at(1).name, QStringLiteral("singleModifyCorrectData"));
    QCOMPARE(m_page->calls.at(1).args, (QVariantList{QRect(128, 64, 128, 64), helper->workingData()}));

    // A file that does not fit the block: an empty path for the page, the block as it was.
    const QByteArray before = helper->workingData();
    QVERIFY(writeHeadFile(path("small.bin"), QSize(64, 64), {CorrectCoefType(1)}));
    m_dialogs->answers << CorrectDataHelper::FileChoice{path("small.bin"), filter};
    QVERIFY(!helper->addCorrectFile());
    QTRY_COMPARE(m_page->calls.size(), 3);
    QCOMPARE(m_page->calls.at(2).args, (QVariantList{5, QString()}));
    QCOMPARE(helper->workingData(), before);
    QCOMPARE(helper->convertFilePath(), path("next.bin"));
}

void tst_CorrectHelperActions::addCancelledTellsNothing()
{
    auto helper = blockHelper();
    QVERIFY(helper);
    QVERIFY(!helper->addCorrectFile());
    helper->setCurrentModule(2);
    QVERIFY(!helper->addCorrectFileFromPCB());
    QCOMPARE(helper->currentModule(), quint16(0xFFFF));
    QTest::qWait(0);
    QCoreApplication::processEvents();
    QVERIFY(m_page->calls.isEmpty());
    QCOMPARE(appSettings().lastOpenPath, m_dir->path());
}

void tst_CorrectHelperActions::boardLoadWholeFile_data()
{
    QTest::addColumn<int>("position");
    QTest::newRow("cancelled") << 0;
    QTest::newRow("position 4") << 4;
}

void tst_CorrectHelperActions::boardLoadWholeFile()
{
    QFETCH(int, position);
    auto helper = blockHelper();
    QVERIFY(helper);
    const QByteArray before = helper->workingData();
    QVERIFY(writeHeadFile(path("whole.bin"), QSize(128, 64), {CorrectCoefType(1)}, std::vector<uchar>(24, 0x33)));
    m_dialogs->answers << CorrectDataHelper::FileChoice{path("whole.bin"), QString()};
    m_chooser->answer = position;
    helper->setCurrentModule(1);
    SimWall::instance().callLog().clear();
    QCOMPARE(helper->addCorrectFileFromPCB(), position != 0);
    QCOMPARE(m_chooser->grids, QList<QSize>{QSize(2, 2)});
    QCOMPARE(m_chooser->boards, QList<QSize>{QSize(64, 32)});
    QCOMPARE(helper->currentModule(), quint16(0xFFFF));
    if (position == 0) {
        QTRY_COMPARE(m_page->calls.size(), 1);
        QCOMPARE(m_page->calls.at(0).args, (QVariantList{1, QStringLiteral("cancel"), false}));
        QCOMPARE(helper->workingData(), before);
        // Nothing was loaded: the file's registers stay off the cards.
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
        return;
    }
    QTRY_COMPARE(m_page->calls.size(), 2);
    QCOMPARE(m_page->calls.at(0).args, (QVariantList{1, path("whole.bin"), false}));
    QCOMPARE(m_page->calls.at(1).name, QStringLiteral("singleModifyCorrectData"));
    // Board 1 (top left) now holds the bottom-right quarter of the file.
    const QByteArray placed = area(helper->workingData(), 128, QRect(0, 0, 64, 32));
    QCOMPARE(origin(placed, 0), QPoint(64, 32));
    QVERIFY(helper->isUnexported());
    QCOMPARE(helper->boards().value(1).filePath, path("whole.bin"));
}

void tst_CorrectHelperActions::boardLoadFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("loads");
    QTest::newRow("board file") << "board.bin" << QSize(64, 32) << true;
    QTest::newRow("picture") << "board.png" << QSize(128, 64) << true;
    QTest::newRow("neither size") << "odd.bin" << QSize(32, 32) << false;
    QTest::newRow("missing picture") << "gone.png" << QSize() << false;
}

void tst_CorrectHelperActions::boardLoadFiles()
{
    QFETCH(QString, name);
    QFETCH(QSize, size);
    QFETCH(bool, loads);
    auto helper = blockHelper();
    QVERIFY(helper);
    if (name.endsWith(QLatin1String(".bin"))) {
        QVERIFY(writeHeadFile(path(name), size, {CorrectCoefType(1)}, std::vector<uchar>(24, 0x22)));
    } else if (size.isValid()) {
        QImage picture(size, QImage::Format_RGB888);
        picture.fill(Qt::red);
        QVERIFY(picture.save(path(name), "PNG"));
    }
    const QByteArray before = helper->workingData();
    m_dialogs->answers << CorrectDataHelper::FileChoice{path(name), QString()};
    helper->setCurrentModule(3);
    SimWall::instance().callLog().clear();
    QCOMPARE(helper->addCorrectFileFromPCB(), loads);
    QVERIFY(m_chooser->grids.isEmpty());
    QCOMPARE(helper->currentModule(), quint16(0xFFFF));
    QTRY_VERIFY(!m_page->calls.isEmpty());
    QCoreApplication::processEvents();
    QCOMPARE(m_page->calls.at(0).args, (QVariantList{3, loads ? path(name) : QString(), false}));
    if (!loads) {
        QCOMPARE(m_page->calls.size(), 1);
        QCOMPARE(helper->workingData(), before);
        QVERIFY(helper->boards().value(3).filePath.isEmpty());
        // A refused file's registers stay off the cards.
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
        return;
    }
    QCOMPARE(m_page->names(), (QStringList{"singleAddCorrectFile", "singleModifyCorrectData"}));
    QVERIFY(helper->workingData() != before);
    QCOMPARE(area(helper->workingData(), 128, QRect(0, 0, 128, 32)), area(before, 128, QRect(0, 0, 128, 32)));
}

void tst_CorrectHelperActions::boardLoadWithoutBoard()
{
    // No board chosen: nothing to load into, so no file is asked and nothing counts as done.
    auto helper = blockHelper();
    QVERIFY(helper);
    const QByteArray before = helper->workingData();
    const bool unexported = helper->isUnexported();
    QVERIFY(writeHeadFile(path("board.bin"), QSize(64, 32), {CorrectCoefType(1)}));
    m_dialogs->answers << CorrectDataHelper::FileChoice{path("board.bin"), QString()};
    QVERIFY(!helper->addCorrectFileFromPCB());
    QCOMPARE(m_dialogs->answers.size(), 1);
    QCOMPARE(helper->workingData(), before);
    QCOMPARE(helper->isUnexported(), unexported);
    QVERIFY(statusMessage() != CorrectDataHelper::boardsChangedRefusal());
    QCoreApplication::processEvents();
    QCOMPARE(m_page->names(), QStringList());
}

void tst_CorrectHelperActions::deleteCorrectFile()
{
    auto helper = blockHelper();
    QVERIFY(helper);
    ModuleCorrectInfo board = helper->boards().value(2);
    board.rates[4] = 0.5;
    board.filePath = QStringLiteral("b.bin");
    helper->setModuleInfo(2, board, false);
    QVERIFY(helper->deleteCorrectFile());
    QVERIFY(helper->workingData().isEmpty());
    QVERIFY(helper->baseData().isEmpty());
    QVERIFY(helper->convertFilePath().isEmpty());
    QVERIFY(!helper->isModified() && !helper->isUnexported() && !helper->hasSeamBackup());
    for (const ModuleCorrectInfo &entry : helper->boards()) {
        QVERIFY(entry.filePath.isEmpty());
        QVERIFY(entry.hasUnitRates());
    }
    QTRY_COMPARE(m_page->calls.size(), 2);
    QCOMPARE(m_page->calls.at(0).args, QVariantList{5});
    QCOMPARE(m_page->calls.at(1).args, (QVariantList{QRect(128, 64, 128, 64), QByteArray()}));
}

void tst_CorrectHelperActions::deleteBoardFile()
{
    auto helper = blockHelper();
    QVERIFY(helper);
    helper->setCurrentModule(4);
    QVERIFY(helper->deleteCorrectFileFromPCB());
    QCOMPARE(helper->currentModule(), quint16(0xFFFF));
    const QByteArray reset = area(helper->workingData(), 128, QRect(64, 32, 64, 32));
    for (int i = 0; i < 64 * 32; ++i)
        QVERIFY(isUnitRecord(reset, i));
    QTRY_COMPARE(m_page->calls.size(), 2);
    QCOMPARE(m_page->calls.at(0).args, (QVariantList{4, false}));
    QVERIFY(!helper->deleteCorrectFileFromPCB());
}

void tst_CorrectHelperActions::deviceCommands_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("save");
    QTest::addColumn<int>("erase");
    QTest::addColumn<int>("reload");
    QTest::newRow("8P") << int(CorrectType_8P) << int(SimOp::WriteCalibrationDataSave)
                        << int(SimOp::WriteCalibrationDataErase) << int(SimOp::WriteCalibrationDataReload);
    QTest::newRow("2P_LowGray") << int(CorrectType_2P_LowGray) << int(SimOp::WriteLowGrayCalibrationDataSave)
                                << int(SimOp::WriteLowGrayCalibrationDataErase)
                                << int(SimOp::WriteLowGrayCalibrationDataReload);
}

void tst_CorrectHelperActions::deviceCommands()
{
    QFETCH(int, type);
    QFETCH(int, save);
    QFETCH(int, erase);
    QFETCH(int, reload);
    setCurrentCorrectType(type);
    auto helper = blockHelper();
    QVERIFY(helper);
    helper->setPort(0x101);
    helper->setModuleIndex(0x100);
    QVERIFY(helper->saveCorrectData());
    QCOMPARE(statusMessage(), QStringLiteral("Successful operation."));
    QVERIFY(helper->eraseCorrectData());
    QVERIFY(helper->reloadCorrectData());
    const auto &log = SimWall::instance().callLog();
    for (const int op : {save, erase, reload}) {
        const auto calls = log.calls(SimOp(op));
        QCOMPARE(calls.size(), 1);
        // The low bytes of port and card, synchronous, 10 s.
        QCOMPARE(calls.first().args, (QVariantList{1, 0, true, 10000}));
    }
    QTRY_COMPARE(m_page->calls.size(), 3);
    QCOMPARE(m_page->names(), (QStringList{"singleErase", "singleReload", "singleReloadCorrectData"}));
    QCOMPARE(m_page->calls.at(2).args, (QVariantList{5, true}));
}

void tst_CorrectHelperActions::deviceFailures_data()
{
    QTest::addColumn<int>("op");
    QTest::newRow("save") << int(SimOp::WriteCalibrationDataSave);
    QTest::newRow("erase") << int(SimOp::WriteCalibrationDataErase);
    QTest::newRow("reload") << int(SimOp::WriteCalibrationDataReload);
}

void tst_CorrectHelperActions::deviceFailures()
{
    QFETCH(int, op);
    auto helper = blockHelper();
    QVERIFY(helper);
    helper->setPort(0);
    helper->setModuleIndex(0);
    const auto store = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            return model.card(TestWall::uuidOf(1))->receivingCards(0, 0).first()->calibration;
        });
    };
    SimWall::instance().write([](SimWallModel &model) {
        auto *card = model.card(TestWall::uuidOf(1))->receivingCards(0, 0).first();
        card->calibration.live = "live";
        card->calibration.saved = "saved";
    });
    const SimCalibrationStore before = store();
    SimWall::instance().faults().failNext(SimOp(op));
    bool result = false;
    if (op == int(SimOp::WriteCalibrationDataSave))
        result = !helper->saveCorrectData();
    else if (op == int(SimOp::WriteCalibrationDataErase))
        result = helper->eraseCorrectData();
    else
        result = helper->reloadCorrectData();
    QVERIFY(!result);
    QCOMPARE(statusMessage(), QStringLiteral("operation failed."));
    QVERIFY(store() == before);
    if (op == int(SimOp::WriteCalibrationDataReload)) {
        QTRY_COMPARE(m_page->calls.size(), 2);
        QCOMPARE(m_page->calls.at(1).args, (QVariantList{5, false}));
    }
}

void tst_CorrectHelperActions::exportCorrectData_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("layers");       // 0: a cabinet loaded from a measured picture
    QTest::addColumn<QString>("written");  // the file the export makes; empty for none
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("shortfall");  // why the file does not hold the cabinet; empty: exported
    const QString notExported = QStringLiteral("-");
    const QString colourOnly = QStringLiteral("The picture holds only each pixel's colour, not all of its "
                                              "coefficients: the cabinet is not exported. A .bin file keeps them.");
    QTest::newRow("bin") << "out.bin" << 1 << "out.bin" << true << QString();
    // The records of a ".bin" cabinet hold off-diagonal entries, which no picture holds.
    QTest::newRow("bin cabinet with off-diagonals as picture") << "out.png" << 1 << "out.png" << true << colourOnly;
    QTest::newRow("picture cabinet as .png") << "out.png" << 0 << "out.png" << true << QString();
    QTest::newRow("picture cabinet as .jpg")
        << "cabinet.jpg" << 0 << "cabinet.jpg" << true
        << "A jpg picture does not keep the coefficients exactly: the cabinet is not exported. A .bin, .png or .bmp "
           "file keeps them.";
    // The dialog showed "Correction File(*.bin)": a name typed there means that, every layer in it.
    QTest::newRow("name without suffix") << "cabinet1" << 3 << "cabinet1.bin" << true << QString();
    // A picture holds the layer the type edits; the others are in no file, so the cabinet is not
    // exported.
    QTest::newRow("three layers as picture")
        << "out.png" << 3 << "out.png" << true
        << "The picture holds only the layer being edited: the cabinet's other layers are not exported.";
    QTest::newRow("folder missing") << "none/out.png" << 1 << QString() << false << notExported;
    QTest::newRow("cancelled") << QString() << 1 << QString() << false << notExported;
    // The program empties its work folder: nothing goes there.
    QTest::newRow("work folder") << "CorrectData/my-cabinet-1.bin" << 1 << QString() << false << notExported;
}

void tst_CorrectHelperActions::exportCorrectData()
{
    QFETCH(QString, name);
    QFETCH(int, layers);
    QFETCH(QString, written);
    QFETCH(bool, ok);
    QFETCH(QString, shortfall);
    const bool exported = shortfall.isEmpty();
    // Three layers under 3L: the type edits and sends layer 2.
    setCurrentCorrectType(layers <= 1 ? CorrectType_8P : CorrectType_3L);
    const int edited = layers <= 1 ? 0 : 2;
    auto helper = blockHelper(std::max(layers, 1));
    QVERIFY(helper);
    const bool picture = layers == 0;
    if (picture) {
        // Colours varying from pixel to pixel, as measured.
        QImage measured(QSize(128, 64), QImage::Format_RGB888);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 128; ++x)
                measured.setPixelColor(x, y, QColor(128 + (x * 7 + y) % 128, 100 + (x + y * 3) % 150, 90 + (x * y) % 160));
        QVERIFY(measured.save(path("measured.png"), "PNG"));
        QVERIFY(helper->setConvertFilePath(path("measured.png")));
    }
    const QString filter = CorrectDataHelper::saveFilter(picture ? CorrectDataHelper::SourcePicture
                                                                 : CorrectDataHelper::SourceBin);
    ModuleCorrectInfo board = helper->boards().value(1);
    board.rates[0] = board.rates[4] = board.rates[8] = 0.5;
    helper->setModuleInfo(1, board, true);
    QVERIFY(helper->isUnexported());
    const int layerBytes = 128 * 64 * kRecord;
    const QByteArray editedLayer = helper->workingData().mid(edited * layerBytes, layerBytes);
    QVERIFY(editedLayer != helper->baseData().mid(edited * layerBytes, layerBytes));
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files);
    const bool workFolder = name.startsWith(QLatin1String("CorrectData/"));
    const QString workFolderPath = CorrectManger::CorrectDataHelperManger::correctDataFolder();
    if (workFolder) {
        QDir(workFolderPath).removeRecursively();
        QVERIFY(QDir().mkpath(workFolderPath));
    }
    const QString target = name.isEmpty() ? QString()
                           : workFolder   ? workFolderPath + name.mid(name.indexOf(QLatin1Char('/')))
                                          : path(name);
    m_dialogs->answers << CorrectDataHelper::FileChoice{target, QString()};
    QCOMPARE(helper->exportCorrectData(), ok);
    QCOMPARE(m_dialogs->titles, QStringList{"Save File"});
    QCOMPARE(m_dialogs->filters, QStringList{filter});
    QCOMPARE(helper->isUnexported(), !(ok && exported));
    QStringList made = QDir(m_dir->path()).entryList(QDir::Files);
    for (const QString &file : before + QStringList{QStringLiteral("settings.ini")})
        made.removeOne(file);
    QCOMPARE(made, written.isEmpty() ? QStringList() : QStringList{written});
    if (name.isEmpty()) {
        QCoreApplication::processEvents();
        QVERIFY(m_page->calls.isEmpty());
        return;
    }
    QTRY_COMPARE(m_page->calls.size(), 1);
    QCOMPARE(m_page->calls.at(0).args, QVariantList{ok});
    if (workFolder) {
        QVERIFY(!QFile::exists(target));
        QCOMPARE(statusMessage(), CorrectManger::CorrectDataHelperManger::correctDataFolderRefusal());
        QDir(workFolderPath).removeRecursively();
        return;
    }
    if (written.endsWith(QLatin1String(".bin"))) {
        const ReadBack back = readBack(path(written));
        QVERIFY(back.ok);
        QCOMPARE(back.layers.size(), layers);
        for (int k = 0; k < layers; ++k)
            QCOMPARE(back.layers.at(k), helper->workingData().mid(k * layerBytes, layerBytes));
    } else if (ok && !written.endsWith(QLatin1String(".jpg"))) {
        // The edited layer, not layer 0: its red is half the file's.
        const QImage image = QImage(path(written)).convertToFormat(QImage::Format_RGB888);
        QCOMPARE(image, CBinPixelData::correctDataToImage(editedLayer, helper->convertRect()));
        if (layers > 1)
            QCOMPARE(qRed(image.pixel(0, 0)), 64);
    }
    if (ok && !exported)
        QCOMPARE(statusMessage(), shortfall);
    // The next save dialog offers the kind of the data loaded, whatever the last export wrote.
    m_dialogs->answers << CorrectDataHelper::FileChoice{};
    helper->exportCorrectData();
    QCOMPARE(m_dialogs->filters.last(), filter);
    QCOMPARE(helper->sourceKind(), int(picture ? CorrectDataHelper::SourcePicture : CorrectDataHelper::SourceBin));
}

void tst_CorrectHelperActions::sendNeedsFile()
{
    auto helper = blockHelper();
    QVERIFY(helper);
    // Data built from board files has no whole-block path: a single send refuses it.
    QVERIFY(writeHeadFile(path("board.bin"), QSize(64, 32), {CorrectCoefType(1)}));
    helper->deleteCorrectFile();
    helper->setCurrentModule(1);
    ModuleCorrectInfo board = helper->boards().value(1);
    QVERIFY(helper->loadBoardFile(board, path("board.bin"), -1));
    QVERIFY(helper->hasCorrectData());
    QVERIFY(!helper->sendCorrectData());
    QCOMPARE(statusMessage(), QStringLiteral("Correct File Path is Empty."));
    QVERIFY(!helper->sendDialog());

    // A file without the layer the type sends: nothing goes out, and the status bar says why.
    setCurrentCorrectType(CorrectType_3L);
    auto two = blockHelper(2);
    QVERIFY(two);
    QVERIFY(!two->sendCorrectData());
    QCOMPARE(statusMessage(),
             QStringLiteral("Cabinet 5 holds no data of the layer this correction type sends. Nothing was sent."));
    QVERIFY(!two->sendDialog());
}

void tst_CorrectHelperActions::sendShowsPictures()
{
    setCurrentCorrectType(CorrectType_4P);
    auto helper = blockHelper();
    QVERIFY(helper);
    QSignalSpy finished(helper.get(), &CorrectDataHelper::showImageFinished);
    QList<int> shownCounts;
    QObject probe;
    connect(helper.get(), &CorrectDataHelper::showImageFinished, &probe, [&] {
        shownCounts << helper->sendDialog()->imageIndex();
    });
    QVERIFY(helper->sendCorrectData());
    QCOMPARE(finished.count(), 1);
    QCOMPARE(shownCounts, QList<int>{5});
    QCOMPARE(helper->converter()->typeCode(), int(CorrectType_4P));

    // A picture of half the cabinet's size (white left half, grey right half): what goes out is the
    // picture's own conversion, which scales it to the cabinet; no part of the cabinet is black.
    QImage halves(QSize(64, 32), QImage::Format_RGB888);
    halves.fill(Qt::white);
    for (int y = 0; y < 32; ++y)
        for (int x = 32; x < 64; ++x)
            halves.setPixelColor(x, y, QColor(0x80, 0x80, 0x80));
    QVERIFY(halves.save(path("half.png"), "PNG"));
    QVERIFY(helper->setConvertFilePath(path("half.png")));
    const std::unique_ptr<ICorrectDataConvert> reference = createCorrectDataConvert(CorrectType_4P);
    reference->setFilePath(path("half.png"));
    reference->setConvertRect(helper->convertRect());
    reference->setSourceKind(ICorrectDataConvert::SourcePicture);
    const QByteArray expected = reference->convert();
    QVERIFY(!expected.isEmpty());
    QCOMPARE(convertForSend(helper.get()).second, expected);
}

void tst_CorrectHelperActions::sendAllLayers_data()
{
    QTest::addColumn<int>("layers");
    QTest::addColumn<QList<int>>("types");
    QTest::addColumn<int>("typeChosenAfterPass1");  // -1: none
    QTest::addColumn<QString>("fileAfterPass1");    // "other file" loaded, "deleted", or "" untouched
    const QList<int> fiveLayers{CorrectType_1L, CorrectType_2L, CorrectType_3L, CorrectType_4L, CorrectType_CH};
    const QList<int> threeLayers{CorrectType_1L, CorrectType_2L, CorrectType_3L};
    QTest::newRow("three layers") << 3 << threeLayers << -1 << "";
    QTest::newRow("eight layers: up to the CH layer") << 8 << fiveLayers << -1 << "";
    // The page stays usable while the pictures show: a type chosen meanwhile is for the next send.
    QTest::newRow("8P chosen during the send") << 5 << fiveLayers << int(CorrectType_8P) << "";
    QTest::newRow("DC_Lum chosen during the send") << 5 << fiveLayers << int(CorrectType_DC_Lum) << "";
    // So is a file loaded or deleted meanwhile: every pass sends the data the send started with.
    QTest::newRow("another three-layer file loaded after pass 1") << 3 << threeLayers << -1 << "other file";
    QTest::newRow("the file deleted after pass 1") << 3 << threeLayers << -1 << "deleted";
}

void tst_CorrectHelperActions::sendAllLayers()
{
    QFETCH(int, layers);
    QFETCH(QList<int>, types);
    QFETCH(int, typeChosenAfterPass1);
    QFETCH(QString, fileAfterPass1);
    setCurrentCorrectType(CorrectType_ALL);
    auto helper = blockHelper(layers);
    QVERIFY(helper);
    // What each pass of the data loaded now converts to.
    QList<QByteArray> expectedBytes;
    {
        auto reference = blockHelper(layers);
        QVERIFY(reference);
        for (int layer = 0; layer < types.size(); ++layer) {
            reference->setCurrentLayer(quint8(layer));
            expectedBytes << convertForSend(reference.get()).second;
        }
    }
    // Another file of as many layers.
    const QString other = path("other.bin");
    QVERIFY(writeHeadFile(other, QSize(128, 64), std::vector<CorrectCoefType>(std::size_t(layers), CorrectCoefType(1)),
                          {}, 0x9000));
    QList<int> sentTypes, sentLayers;
    RunsOnShow runs;
    QObject probe;
    // A send that does not end is ended by choosing ALL again, so that the row fails rather than
    // hangs.
    const auto endRunaway = [] { setCurrentCorrectType(CorrectType_ALL); };
    connect(helper.get(), &CorrectDataHelper::showImageFinished, &probe, [&] {
        sentTypes << helper->converter()->typeCode();
        sentLayers << helper->currentLayer();
        if (sentTypes.size() == 1 && typeChosenAfterPass1 >= 0) {
            // As the page's type buttons do it.
            setCurrentCorrectType(typeChosenAfterPass1);
            helper->setChosenLayer(0);
        }
        if (sentTypes.size() == 1 && fileAfterPass1 == QLatin1String("other file")) {
            m_dialogs->answers << CorrectDataHelper::FileChoice{other, QString()};
            QVERIFY(helper->addCorrectFile());
        }
        if (sentTypes.size() == 1 && fileAfterPass1 == QLatin1String("deleted"))
            QVERIFY(helper->deleteCorrectFile());
        if (sentTypes.size() > 2 * types.size())
            endRunaway();
    });
    helperkit::whenReady(&probe, [] { return SimWall::instance().callLog().count(SimOp::UpgradeFile) > 1; }, endRunaway);
    QVERIFY(helper->sendCorrectData());
    QCOMPARE(sentTypes, types);
    QList<int> expectedLayers;
    for (int layer = 0; layer < types.size(); ++layer)
        expectedLayers << layer;
    QCOMPARE(sentLayers, expectedLayers);
    QCOMPARE(runs.bytes, expectedBytes);
    QCOMPARE(int(helper->currentLayer()), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    // What was loaded or deleted meanwhile stays for the next send.
    if (fileAfterPass1 == QLatin1String("other file"))
        QCOMPARE(helper->convertFilePath(), other);
    if (fileAfterPass1 == QLatin1String("deleted"))
        QVERIFY(!helper->hasCorrectData());
    // The send's turn is over: the batch send of the page may go.
    const TestScreenHelper::SendTurn batch;
    QVERIFY(batch.granted());
}

void tst_CorrectHelperActions::passesShareTheData()
{
    // Every pass of a send is prepared when it starts. A copy of each layer held from then on would
    // put every layer of every block of a large wall in memory twice for the whole send (some
    // 0.9 GB more for a 3840 x 2160 wall of five layers): the passes share the block's data, and
    // only a change of the block during the send copies them.
    setCurrentCorrectType(CorrectType_ALL);
    auto helper = blockHelper(5);
    QVERIFY(helper);
    const QByteArray before = helper->workingData();
    const QList<CorrectSendJob> passes = helper->prepareSendPasses(CorrectType_ALL);
    QCOMPARE(passes.size(), 5);
    for (const CorrectSendJob &job : passes) {
        QVERIFY(job.converter);
        QCOMPARE(job.converter->sourceData().size(), 0);
        QCOMPARE(static_cast<const void *>(job.source.constData()),
                 static_cast<const void *>(helper->workingData().constData()));
    }
    // The file deleted meanwhile: the passes still convert the layers the send started with.
    QVERIFY(helper->deleteCorrectFile());
    for (int layer = 0; layer < passes.size(); ++layer) {
        const auto reference = createCorrectDataConvert(passes.at(layer).drawType);
        reference->setConvertRect(QRect(QPoint(128, 64), QSize(128, 64)));
        reference->setSourceKind(ICorrectDataConvert::SourceCoefficientFile);
        reference->setSourceData(CorrectDataHelper::layerRecords(before, QSize(128, 64), layer));
        QCOMPARE(convertSendJob(passes.at(layer)).second, reference->convert());
    }
}

void tst_CorrectHelperActions::lateConversionLeavesTheBlock()
{
    // The send stops waiting at once: its conversion, held, outlasts it.
    ConversionWatch watch;
    CorrectDataHelper::setSendWaitLimit(0);
    setCurrentCorrectType(CorrectType_ALL);
    QByteArray expected;
    {
        auto reference = blockHelper(3);
        QVERIFY(reference);
        reference->setCurrentLayer(0);
        expected = convertForSend(reference.get()).second;
    }
    auto helper = blockHelper(3);
    QVERIFY(helper);
    helper->setChosenLayer(2);
    QCOMPARE(int(helper->currentLayer()), 2);
    const QByteArray data = helper->workingData();
    RunsOnShow runs;
    watch.hold(1);
    QVERIFY(!helper->sendCorrectData());
    // The page uses the block while the conversion runs.
    QCOMPARE(int(helper->currentLayer()), 2);
    watch.release();
    QTRY_COMPARE(runs.bytes.size(), 1);
    // The late pictures are those of the first pass, converted by a converter of the send's own:
    // the block's converter, which the page and the pictures use, converted nothing.
    QCOMPARE(runs.bytes, QList<QByteArray>{expected});
    QCOMPARE(watch.conversions(), 1);
    QVERIFY(watch.convertedAndDrew().empty());
    QCOMPARE(int(helper->currentLayer()), 2);
    QCOMPARE(int(helper->pixelData()->m_curSegmentIndex), 2);
    QCOMPARE(helper->workingData(), data);
    QCOMPARE(int(helper->layerCount()), 3);
    if (helper->sendDialog())
        helper->sendDialog()->cancel();
}

void tst_CorrectHelperActions::sendsBackToBack_data()
{
    QTest::addColumn<QString>("second");
    QTest::newRow("second Send while the first's conversion may still run") << "Send";
    // The first send stopped waiting: its pictures show late, and the second Send comes during them.
    QTest::newRow("second Send while the first's late pictures show") << "Send during late pictures";
    // Or the page's batch send shows its pictures before the first's conversion ends.
    QTest::newRow("batch send before the first's late pictures show") << "batch send";
}

void tst_CorrectHelperActions::sendsBackToBack()
{
    QFETCH(QString, second);
    const bool whileLatePicturesShow = second == QLatin1String("Send during late pictures");
    if (second == QLatin1String("batch send")) {
        // The cabinets of the manager over the demo wall's wiring, the first holding data.
        QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
        CorrectManger::CorrectDataHelperManger manager;
        QVERIFY(manager.initFromConnection(DAPI::GetConnection()));
        CorrectDataHelper *cabinet = manager.helperByKey(1);
        QVERIFY(cabinet);
        QVERIFY(writeHeadFile(path("cabinet.bin"), cabinet->convertRect().size(), {CorrectCoefType(1)}));
        QVERIFY(cabinet->setConvertFilePath(path("cabinet.bin")));
        setCurrentCorrectType(CorrectType_4P);
        auto helper = blockHelper();
        QVERIFY(helper);
        // The block's conversion waits for a thread of the pool: its send stops waiting at once.
        PoolHeld held;
        CorrectDataHelper::setSendWaitLimit(0);
        QVERIFY(!helper->sendCorrectData());
        held.free();
        CorrectDataHelper::setSendWaitLimit(10000);
        RunsOnShow runs;
        QSignalSpy batchFinished(&manager, &CorrectManger::CorrectDataHelperManger::showImageFinished);
        QVERIFY(manager.batchSendCorrectDataFile());
        // The batch send's own run went to its end, alone on the screen.
        QCOMPARE(batchFinished.size(), 1);
        QCOMPARE(runs.most, 1);
        QTRY_COMPARE(onShow(), 0);
        return;
    }
    CorrectDataHelper::setSendWaitLimit(0);
    // The pictures stay on their first one; or a run lasts long enough for the second Send to come
    // during the first's.
    TestScreenHelper::setStepInterval(whileLatePicturesShow ? 200 : 60 * 60 * 1000);
    setCurrentCorrectType(CorrectType_4P);
    ConversionWatch watch;
    auto helper = blockHelper();
    QVERIFY(helper);
    const QByteArray converted = convertForSend(helper.get()).second;
    const QImage expected = helper->converter()->dataToImages(converted).first();
    RunsOnShow runs;
    QSignalSpy finished(helper.get(), &CorrectDataHelper::showImageFinished);
    // The first send's conversion is held once it began; the second Send comes meanwhile.
    const int begunBefore = watch.begun();
    if (!whileLatePicturesShow)
        watch.hold(1);
    helper->sendCorrectData();
    if (whileLatePicturesShow) {
        QTRY_VERIFY(helper->sendDialog() && helper->sendDialog()->isShowing());
        CorrectDataHelper::setSendWaitLimit(10000);
        QVERIFY(helper->sendCorrectData());
        // It returned once its own run ended; the late one ended before its own showed.
        QCOMPARE(finished.size(), 1);
        QVERIFY(!helper->sendDialog() || !helper->sendDialog()->isShowing());
        QCOMPARE(runs.most, 1);
        QCOMPARE(onShow(), 0);
        return;
    }
    QTRY_COMPARE(watch.begun(), begunBefore + 1);
    helper->sendCorrectData();
    // The second send prepared its conversion once the first's had ended.
    QVERIFY(!watch.madeDuringAConversion());
    QTRY_VERIFY(helper->sendDialog() && helper->sendDialog()->isShowing());
    QCOMPARE(helper->converter()->typeCode(), int(CorrectType_4P));
    QCOMPARE(helper->sendDialog()->grab().toImage().convertToFormat(QImage::Format_RGB888),
             expected.convertToFormat(QImage::Format_RGB888));
    QCOMPARE(runs.most, 1);
    const QWidgetList shown = QApplication::topLevelWidgets();
    for (QWidget *widget : shown) {
        if (auto *run = qobject_cast<TestScreenHelper *>(widget))
            run->cancel();
    }
}

std::unique_ptr<CorrectDataHelper> tst_CorrectHelperActions::dcBlockHelper()
{
    setCurrentCorrectType(CorrectType_DC_Lum);
    // A DC pass ends with its upload; the limit only stops a send that hangs.
    CorrectDataHelper::setSendWaitLimit(kHangMs);
    auto helper = blockHelper();
    if (helper) {
        helper->setPort(0);
        helper->setModuleIndex(1);
    }
    return helper;
}

void tst_CorrectHelperActions::sendDc()
{
    auto helper = dcBlockHelper();
    QVERIFY(helper);
    QVERIFY(helper->sendCorrectData());
    const auto calls = SimWall::instance().callLog().calls(SimOp::UpgradeFile);
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls.first().args.at(0).toInt(), 0xF02B);
    QVERIFY(calibrationOf(1).live.startsWith("VKCorrectData"));
    QPointer<TestScreenHelper> first = helper->sendDialog();
    QVERIFY(first);
    QVERIFY(!first->isVisible());
    // The next send replaces the hidden dialog of the last one.
    QVERIFY(helper->sendCorrectData());
    QVERIFY(first.isNull());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 2);
    QPointer<TestScreenHelper> last = helper->sendDialog();
    // An upload the card refuses fails the send.
    SimWall::instance().faults().failNext(SimOp::UpgradeFile);
    QVERIFY(!helper->sendCorrectData());
    QVERIFY(last.isNull());
    last = helper->sendDialog();
    helper.reset();
    QVERIFY(last.isNull());
}

void tst_CorrectHelperActions::blockWritesReachItsCard()
{
    // Two classic cards driving walls built alike; the block is card 1's, card 1 in use.
    QVERIFY(TestWall::load(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 2)})));
    const auto restore = qScopeGuard([] { QVERIFY(TestWall::loadAndConnect()); });
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    auto helper = dcBlockHelper();
    QVERIFY(helper);
    helper->setCard(TestWall::uuidOf(1));
    // The conversion waits for a thread of the pool; meanwhile card 2 becomes the card in use (its
    // wiring is not read, so the block stays card 1's). The send then waits for its conversion and
    // its upload, however long they take.
    PoolHeld held;
    QTimer::singleShot(0, [&held] {
        const bool switched = TestWall::use(TestWall::uuidOf(2));
        held.free();
        QVERIFY(switched);
    });
    QVERIFY(helper->sendCorrectData());
    // The upload went to the block's card.
    QVERIFY(calibrationOf(2).live.isEmpty());
    QVERIFY(calibrationOf(1).live.startsWith("VKCorrectData"));

    // Card 2 still in use: the registers of a file loaded into the block reach card 1's receiving
    // cards.
    QVERIFY(writeHeadFile(path("registers.bin"), QSize(128, 64), {CorrectCoefType(1)}, std::vector<uchar>(24, 0x33)));
    QVERIFY(helper->setConvertFilePath(path("registers.bin")));
    const auto registersOf = [](int card) {
        return SimWall::instance().read([card](const SimWallModel &model) {
            return model.card(TestWall::uuidOf(card))->receivingCards(0, 1).first()->registers.mid(608, 4);
        });
    };
    QCOMPARE(registersOf(1), QByteArray(4, '\x33'));
    QCOMPARE(registersOf(2), QByteArray(4, '\0'));
    // So does its menu's "Save Correct Data".
    QVERIFY(helper->saveCorrectData());
    QCOMPARE(calibrationOf(1).saved, calibrationOf(1).live);
    QVERIFY(calibrationOf(2).saved.isEmpty());
}

void tst_CorrectHelperActions::blocksGoDuringUse_data()
{
    QTest::addColumn<QString>("use");
    QTest::newRow("picture send") << "picture send";
    QTest::newRow("DC send, during the upload") << "DC send";
    QTest::newRow("load dialog open") << "load dialog";
    QTest::newRow("export dialog open") << "export dialog";
    // A page's own helper (the gap page's detection), deleted by the page while it sends.
    QTest::newRow("picture send, helper deleted by its owner") << "owner deletes";
    QTest::newRow("DC send, helper deleted by its owner during the upload") << "owner deletes DC send";
}

void tst_CorrectHelperActions::blocksGoDuringUse()
{
    QFETCH(QString, use);
    // Blocks of the calibration manager over the demo wall's wiring.
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    CorrectManger::CorrectDataHelperManger manager;
    QVERIFY(manager.initFromConnection(DAPI::GetConnection()));
    const bool owned = use.startsWith(QLatin1String("owner deletes"));
    QPointer<CorrectDataHelper> helper = owned ? new CorrectDataHelper : manager.helperByKey(1);
    QVERIFY(helper);
    if (owned)
        helper->setConvertRect(manager.helperByKey(1)->convertRect());
    helper->setNotifyTarget(m_page.get());
    QVERIFY(writeHeadFile(path("block.bin"), helper->convertRect().size(), {CorrectCoefType(1)}));
    QVERIFY(helper->setConvertFilePath(path("block.bin")));
    QSignalSpy cleared(&manager, &CorrectManger::CorrectDataHelperManger::sig_blocksCleared);
    // The wiring read again with another layout drops every block meanwhile.
    const auto dropBlocks = [&] {
        if (owned)
            delete helper.data();
        else
            manager.clearHelpers();
        SimWall::instance().holdUpgrades(false);
    };
    const bool dialog = use.endsWith(QLatin1String("dialog"));
    if (dialog) {
        const bool load = use == QLatin1String("load dialog");
        CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
            dropBlocks();
            return CorrectDataHelper::FileChoice{path(load ? "block.bin" : "exported.bin"), QString()};
        });
        QVERIFY(load ? !helper->addCorrectFile() : !helper->exportCorrectData());
        // The file chosen is for none of the cabinets there are now: the user learns why nothing
        // was done.
        QCOMPARE(statusMessage(), CorrectDataHelper::blocksChangedRefusal());
        QVERIFY(!QFile::exists(path("exported.bin")));
    } else {
        const bool dc = use.endsWith(QLatin1String("DC send"));
        setCurrentCorrectType(dc ? CorrectType_DC_Lum : CorrectType_4P);
        SimWall::instance().holdUpgrades(true);
        // During the upload, or while the pictures are on show.
        whenReady(&manager, [&] {
            return dc ? !DAPI::IsUpgradeFinished() : helper->sendDialog() && helper->sendDialog()->isShowing();
        }, dropBlocks);
        QVERIFY(!helper->sendCorrectData());
    }
    QCOMPARE(cleared.size(), owned ? 0 : 1);
    QTRY_VERIFY(helper.isNull());
    QCoreApplication::processEvents();
    QVERIFY(m_page->calls.isEmpty());
    QTRY_VERIFY(DAPI::IsUpgradeFinished());
}

void tst_CorrectHelperActions::convertWithoutData()
{
    CorrectDataHelper helper;
    helper.setConvertRect(QRect(0, 0, 4, 2));
    const auto result = convertForSend(&helper);
    QCOMPARE(result.first, &helper);
    QVERIFY(result.second.isEmpty());
    QVERIFY(helper.converter()->filePath().isEmpty());
    QCOMPARE(helper.converter()->convertRect(), QRect());
}

QTEST_MAIN(tst_CorrectHelperActions)
#include "tst_correcthelperactions.moc"

#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/page/MCCorrect_newForm.h"

#include "CalibrationCanvasKit.h"
#include "GapTestKit.h"
#include "LogCapture.h"
#include "ManagerTestKit.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/helper/BatchRecord.h"
#include "shell/ProgressMessageWnd.h"

#include <GraphicsMenuBar.h>
#include <GraphicsWnd.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtTest>

using CorrectManger::CorrectDataHelperManger;

namespace {

const char *const kEntryNames[] = {"RR", "RG", "RB", "GR", "GG", "GB", "BR", "BG", "BB"};
using Rates = ModuleCorrectInfo::Rates;

} // namespace

Q_DECLARE_METATYPE(ModuleCorrectInfo::Rates)

// The calibration page's adjustment of LED boards on DemoSender_A's wall: step presets, the steps
// of one entry or of the marked entries, typed values, the senior boxes, and the lamp-panel
// records that the batch sliders write into the receiving cards.
class tst_CalibrationAdjust : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stepPresets_data();
    void stepPresets();
    void entrySteps_data();
    void entrySteps();
    void generalSteps();
    void firstSelectedOnly();
    void boardAfterEmptyPlace_data();
    void boardAfterEmptyPlace();
    void selectionChangesNothing();
    void ratesOnALayerTheCabinetLacks_data();
    void ratesOnALayerTheCabinetLacks();
    void ratesBeforeTheCabinetsData();
    void ratesOnAnotherLayerOverABoardFile_data();
    void ratesOnAnotherLayerOverABoardFile();
    void simulationFailureLogged();
    void seniorBoxes();
    void panels();

    void recordBytes();
    void dragWritesOnRelease();
    void typedGainWritesOnce();
    void unreadRecordKept_data();
    void unreadRecordKept();
    void slotLimit();
    void slotsFromTheCard_data();
    void slotsFromTheCard();
    void boardOfAnotherCardsBlock();
    void slotsOfASubPort();
    void refusedGainNotShown_data();
    void refusedGainNotShown();
    void clean_data();
    void clean();

private:
    CusGraphicsScene *scene() const { return m_page->m_graphicsWnd->getGraphicsScene(); }
    template <typename T = QWidget>
    T *child(const QString &name) const
    {
        return m_page->findChild<T *>(name);
    }
    // Selects the board cells of these module indexes and lets the page hear of the first.
    void select(const QList<int> &indexes);
    // The rates the board of that module index holds in its helper.
    Rates rates(int moduleIndex) const;
    QList<SimCall> batchWrites() const;
    // The nine gains the multi-batch panel's boxes show, RR to BB.
    BatchRecord::Gains panelGains() const;
    // The page over the wiring, in LED-board display; false when it does not show the demo wall's boards.
    bool openPage(VDLConnection *connection);
    // The manager builds its blocks anew: from DemoSender_B's wiring, then DemoSender_A's; or, for
    // a new start, from A's wiring under a new page.
    bool rebuildBlocks(bool newStart);
    // The texts of the tips the page shows, which go.
    QStringList takeTips();

    QTemporaryDir m_folder;
    std::unique_ptr<MCCorrect_new> m_page;
};

void tst_CalibrationAdjust::initTestCase()
{
    QVERIFY(m_folder.isValid());
    QVERIFY(managerkit::initServices());
    setSettingsFilePath(m_folder.filePath(QStringLiteral("settings.ini")));
    QFile settings(settingsFilePath());
    QVERIFY(settings.open(QIODevice::WriteOnly));
    settings.write("[CorrectAdjustStep]\nNormal=\"0.01,0.0159,0.02\"\nFinely=\"0.0001,0.005\"\n");
    settings.close();
    MCCorrect_new::setInstructionsDelay(0);
}

void tst_CalibrationAdjust::init()
{
    QFile::remove(m_folder.filePath(QStringLiteral("state.json")));
    VDLConnection *connection = calkit::loadDemoWall(m_folder.filePath(QStringLiteral("state.json")));
    QVERIFY(connection);
    QVERIFY(openPage(connection));
}

bool tst_CalibrationAdjust::openPage(VDLConnection *connection)
{
    m_page = std::make_unique<MCCorrect_new>();
    m_page->m_instructionsShown = true;
    m_page->slot_graphicsSceneModulesChanged(connection);
    m_page->enterPage();
    // The entry's busy window goes now, so that only the tests' own messages remain.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    emit scene()->operationMenuBar()->sig_moduleDisplayTypeChanged(GraphicsWnd::PcbDisplay);
    SimWall::instance().callLog().clear();
    return scene()->moduleItems().size() == 64;
}

bool tst_CalibrationAdjust::rebuildBlocks(bool newStart)
{
    CorrectDataHelperManger *manager = m_page->document();
    // As the demo wall was read first.
    const auto readWiring = [manager](const QUuid &card) {
        if (!TestWall::use(card) || CardHandle::of(card).ReadConnection(true, 2000) != DAPI::ER_Success)
            return false;
        if (ProjectClient::instance()->eventDriver())
            ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
        return manager->initFromConnection(DAPI::GetConnection());
    };
    if (!newStart)
        return readWiring(calkit::kDemoSenderB) && readWiring(calkit::kDemoSenderA);
    m_page.reset();
    manager->clearHelpers();
    return readWiring(calkit::kDemoSenderA) && openPage(DAPI::GetConnection());
}

QStringList tst_CalibrationAdjust::takeTips()
{
    QStringList tips;
    for (ProgressMessageWnd *tip : m_page->findChildren<ProgressMessageWnd *>()) {
        tips << tip->text();
        delete tip;
    }
    return tips;
}

void tst_CalibrationAdjust::cleanup()
{
    m_page.reset();
    // The marks live in the cards' documents, which outlive the page: each test starts without.
    CorrectManger::clearMarks();
    SimWall::instance().faults().clearAll();
}

void tst_CalibrationAdjust::select(const QList<int> &indexes)
{
    scene()->clearSelection();
    for (int index : indexes)
        calkit::cell(scene(), index)->setSelected(true);
    m_page->slot_ModuleItemSelectedChanged(indexes.isEmpty() ? nullptr : calkit::cell(scene(), indexes.first()));
}

Rates tst_CalibrationAdjust::rates(int moduleIndex) const
{
    const CusGraphicsRectItem *item = calkit::cell(scene(), moduleIndex);
    const CorrectDataHelper *helper = m_page->document()->helperAt(item->relativeSceneRect());
    return helper->boards().value(quint16(moduleIndex)).rates;
}

QList<SimCall> tst_CalibrationAdjust::batchWrites() const
{
    QList<SimCall> writes;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister)) {
        const quint32 address = call.args.at(2).toUInt();
        if (address >= BatchRecord::kFirstAddress && address < BatchRecord::kFirstAddress + BatchRecord::kBlockSize)
            writes.append(call);
    }
    return writes;
}

BatchRecord::Gains tst_CalibrationAdjust::panelGains() const
{
    const char *const boxes[] = {"spinBox_R",   "spinBox_R_G", "spinBox_R_B", "spinBox_G_R", "spinBox_G",
                                 "spinBox_G_B", "spinBox_B_R", "spinBox_B_G", "spinBox_B"};
    BatchRecord::Gains gains{};
    for (std::size_t i = 0; i < gains.size(); ++i)
        gains[i] = quint16(m_page->findChild<QSpinBox *>(QLatin1String(boxes[i]))->value());
    return gains;
}

void tst_CalibrationAdjust::stepPresets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("step");
    QTest::addColumn<bool>("editable");
    QTest::newRow("1.59 %") << "1.59%" << 0.0159 << false;
    QTest::newRow("not a number") << "abc%" << 0.0 << false;
    QTest::newRow("custom keeps the typed step") << "custom" << 0.0123 << true;
}

void tst_CalibrationAdjust::stepPresets()
{
    QFETCH(QString, text);
    QFETCH(double, step);
    QFETCH(bool, editable);
    auto *normal = child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_normal"));
    normal->setValue(0.0123);
    m_page->on_comboBox_Normal_currentTextChanged(text);
    QCOMPARE(normal->value(), step);
    QCOMPARE(normal->isEnabled(), editable);
    // The combo box's own items: the first preset, the last "custom".
    auto *finely = child<QComboBox>(QStringLiteral("comboBox_Finely"));
    finely->setCurrentIndex(1);
    QCOMPARE(child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_finely"))->value(), 0.005);
}

void tst_CalibrationAdjust::entrySteps_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("senior");
    QTest::addColumn<QString>("finely");
    QTest::addColumn<Rates>("expected");
    QTest::newRow("RR +, no senior box: the red row")
        << "btnPlus_RR" << "" << "" << Rates{1.01, 1.01, 1.01, 1, 1, 1, 1, 1, 1};
    QTest::newRow("RR +, senior box: RR alone")
        << "btnPlus_RR" << "checkBox_Change_RR" << "" << Rates{1.01, 1, 1, 1, 1, 1, 1, 1, 1};
    QTest::newRow("BB -, no senior box: the blue row")
        << "btnMinus_BB" << "" << "" << Rates{1, 1, 1, 1, 1, 1, 0.99, 0.99, 0.99};
    QTest::newRow("GG -, finely") << "btnMinus_GG" << "checkBox_Change_GG" << "checkBox_Particle_GG"
                                  << Rates{1, 1, 1, 1, 0.9999, 1, 1, 1, 1};
    QTest::newRow("GB +: its own entry") << "btnPlus_GB" << "" << "" << Rates{1, 1, 1, 1, 1, 1.01, 1, 1, 1};
    QTest::newRow("RG +, another entry's Finely box") << "btnPlus_RG" << "" << "checkBox_Particle_RR"
                                                      << Rates{1, 1.01, 1, 1, 1, 1, 1, 1, 1};
}

void tst_CalibrationAdjust::entrySteps()
{
    QFETCH(QString, button);
    QFETCH(QString, senior);
    QFETCH(QString, finely);
    QFETCH(Rates, expected);
    if (!senior.isEmpty())
        child<QCheckBox>(senior)->setChecked(true);
    if (!finely.isEmpty())
        child<QCheckBox>(finely)->setChecked(true);
    select({10});
    QMetaObject::invokeMethod(m_page.get(), qPrintable(QStringLiteral("on_%1_clicked").arg(button)));
    const Rates held = rates(10);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QVERIFY2(qFuzzyCompare(held[i], expected[i]), kEntryNames[i]);
        const auto *box = child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_%1").arg(QLatin1String(kEntryNames[i])));
        QVERIFY2(qFuzzyCompare(box->value(), expected[i]), kEntryNames[i]);
    }
}

void tst_CalibrationAdjust::generalSteps()
{
    select({10});
    m_page->on_btnPlus_GB_clicked();
    // The general buttons step what the last entry step marked, by the normal step.
    m_page->on_btnPlus_clicked();
    m_page->on_btnPlus_clicked();
    QVERIFY(qFuzzyCompare(rates(10)[5], 1.03));
    // Any Finely box makes it the fine step.
    child<QCheckBox>(QStringLiteral("checkBox_Particle_BR"))->setChecked(true);
    m_page->on_btnMinus_clicked();
    QVERIFY(qFuzzyCompare(rates(10)[5], 1.0299));
    // A custom step is taken as typed.
    child<QCheckBox>(QStringLiteral("checkBox_Particle_BR"))->setChecked(false);
    auto *normal = child<QComboBox>(QStringLiteral("comboBox_Normal"));
    normal->setCurrentIndex(normal->count() - 1);
    child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_normal"))->setValue(0.0123);
    m_page->on_btnPlus_clicked();
    QVERIFY(qFuzzyCompare(rates(10)[5], 1.0422));
    QVERIFY(qFuzzyCompare(rates(10)[0], 1.0));
}

void tst_CalibrationAdjust::firstSelectedOnly()
{
    // Boards 1 and 2 of one card, board 3 of the next.
    select({1, 2, 3});
    m_page->on_btnPlus_GB_clicked();
    QVERIFY(qFuzzyCompare(rates(1)[5], 1.01));
    QVERIFY(qFuzzyCompare(rates(2)[5], 1.0));
    QVERIFY(qFuzzyCompare(rates(3)[5], 1.0));

    // Typed values go to every selected board, as typed.
    child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_GR"))->setValue(0.8765);
    m_page->on_pushButton_adjust_clicked();
    for (int index : {1, 2, 3}) {
        QVERIFY(qFuzzyCompare(rates(index)[3], 0.8765));
        QVERIFY(qFuzzyCompare(rates(index)[5], 1.01));
    }
    QVERIFY(qFuzzyCompare(rates(4)[3], 1.0));
    // Without a selection nothing changes; the rows are off, the parameters as they were.
    QVERIFY(child(QStringLiteral("frame_param"))->isEnabled());
    select({});
    m_page->on_btnPlus_GB_clicked();
    QVERIFY(qFuzzyCompare(rates(1)[5], 1.01));
    QVERIFY(!child(QStringLiteral("frame_RR"))->isEnabled());
    QVERIFY(!child(QStringLiteral("frameRed"))->isEnabled());
    QVERIFY(child(QStringLiteral("frame_param"))->isEnabled());
}

void tst_CalibrationAdjust::boardAfterEmptyPlace_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed rates") << true;
    QTest::newRow("a step") << false;
}

// A wall of 2 x 2 cabinets without its top-right one: the canvas numbers its boards over the whole
// grid, the document only the boards there are. A board below the empty place shows its own rates
// when selected, and a step or typed rates reach it and no other board.
void tst_CalibrationAdjust::boardAfterEmptyPlace()
{
    QFETCH(bool, typed);
    m_page.reset();
    VDLConnection *connection =
        managerkit::loadWall(managerkit::withoutLastCabinetOf(managerkit::gridConnection(2, 2, QSize(128, 64)), 0),
                             QSize(64, 32));
    QVERIFY(connection);
    CorrectManger::clearDocuments();
    QVERIFY(CorrectManger::documentOf(CardHandle::inUse())->initFromConnection(connection));
    openPage(connection);
    m_page->document()->rebuildModuleData(64, 32);

    const QRectF place(0, 64, 64, 32);
    const QList<CusGraphicsRectItem *> items = scene()->moduleItems();
    const auto found = std::find_if(items.cbegin(), items.cend(),
                                    [&place](const CusGraphicsRectItem *item) { return item->relativeSceneRect() == place; });
    QVERIFY(found != items.cend());
    CusGraphicsRectItem *cell = *found;
    CorrectDataHelper *helper = m_page->document()->helperAt(place);
    QVERIFY(helper);
    // Every board of the wall with its rates, by its rectangle.
    const auto wallRates = [this] {
        QMap<QPair<int, int>, Rates> all;
        QSet<const CorrectDataHelper *> seen;
        for (const CusGraphicsRectItem *item : scene()->moduleItems()) {
            const CorrectDataHelper *h = m_page->document()->helperAt(item->relativeSceneRect());
            if (!h || seen.contains(h))
                continue;
            seen.insert(h);
            for (const ModuleCorrectInfo &board : h->boards())
                all.insert({int(board.rect.x()), int(board.rect.y())}, board.rates);
        }
        return all;
    };
    QCOMPARE(wallRates().size(), 12);
    ModuleCorrectInfo entry;
    for (const ModuleCorrectInfo &board : helper->boards()) {
        if (board.rect == place)
            entry = board;
    }
    QCOMPARE(entry.rect, place);
    entry.rates[0] = 1.125;
    helper->setModuleInfo(entry.number, entry, true);
    QMap<QPair<int, int>, Rates> expected = wallRates();

    scene()->clearSelection();
    cell->setSelected(true);
    m_page->slot_ModuleItemSelectedChanged(cell);
    QCOMPARE(child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_RR"))->value(), 1.125);
    if (typed) {
        child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_GR"))->setValue(0.8765);
        m_page->on_pushButton_adjust_clicked();
        expected[{0, 64}][3] = 0.8765;
    } else {
        m_page->on_btnPlus_GB_clicked();
        expected[{0, 64}][5] = 1.01;
    }
    const QMap<QPair<int, int>, Rates> after = wallRates();
    QCOMPARE(after.keys(), expected.keys());
    for (auto board = expected.cbegin(); board != expected.cend(); ++board) {
        for (std::size_t i = 0; i < board->size(); ++i)
            QVERIFY2(qFuzzyCompare(after.value(board.key())[i], (*board)[i]),
                     qPrintable(QStringLiteral("board at %1,%2 rate %3").arg(board.key().first).arg(board.key().second).arg(i)));
    }
}

// Selecting a board shows the rates of the layer the type edits and changes nothing: not the records
// of a file below the type's limits, nor a layer with the rates set on another, nor the marks.
void tst_CalibrationAdjust::selectionChangesNothing()
{
    CorrectDataHelper *helper =
        m_page->document()->helperAt(calkit::cell(scene(), 1)->relativeSceneRect());
    QVERIFY(helper);
    const QString file = m_folder.filePath(QStringLiteral("five.bin"));
    QVERIFY(binkit::writeHeadFile(file, helper->convertRect().size(), std::vector<CorrectCoefType>(5, CorrectCoefType(1))));
    QVERIFY(helper->setConvertFilePath(file));
    const auto typeBack = qScopeGuard([] { setCurrentCorrectType(CorrectType_8P); });
    const int layerBytes = helper->convertRect().width() * helper->convertRect().height() * binkit::kRecord;
    const auto layer = [helper, layerBytes](int index) { return helper->workingData().mid(index * layerBytes, layerBytes); };
    auto *red = child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_RR"));

    // The file's diagonal lies below 8P's minimum.
    setCurrentCorrectType(CorrectType_8P);
    const QByteArray loaded = helper->workingData();
    select({1});
    QCOMPARE(helper->workingData(), loaded);
    QVERIFY(!helper->isModified());
    QVERIFY(!helper->isUnexported());

    setCurrentCorrectType(CorrectType_2L);
    select({1});
    red->setValue(1.25);
    m_page->on_pushButton_adjust_clicked();
    QCOMPARE(binkit::entry(layer(1), 0, 0), quint16(0xA001));
    const QByteArray edited = helper->workingData();
    helper->markExported();

    setCurrentCorrectType(CorrectType_3L);
    select({1});
    QCOMPARE(helper->workingData(), edited);
    QVERIFY(!helper->isUnexported());
    QCOMPARE(red->value(), 1.0);
    red->setValue(1.1);
    m_page->on_pushButton_adjust_clicked();
    QVERIFY(layer(2) != edited.mid(2 * layerBytes, layerBytes));
    const QByteArray both = helper->workingData();

    setCurrentCorrectType(CorrectType_2L);
    select({1});
    QCOMPARE(helper->workingData(), both);
    QCOMPARE(binkit::entry(layer(1), 0, 0), quint16(0xA001));
    QCOMPARE(red->value(), 1.25);

    // The type changed with the board left selected: the panel shows that type's layer, and a rate
    // typed then leaves the 2L red on layer 1.
    m_page->on_radioBtn3L_clicked();
    QCOMPARE(red->value(), 1.1);
    child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_GG"))->setValue(1.2);
    m_page->on_pushButton_adjust_clicked();
    QCOMPARE(binkit::entry(layer(2), 0, 0), binkit::entry(both.mid(2 * layerBytes, layerBytes), 0, 0));
    QCOMPARE(binkit::entry(layer(1), 0, 0), quint16(0xA001));
}

void tst_CalibrationAdjust::ratesOnALayerTheCabinetLacks_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("typed rates") << true;
    QTest::newRow("a step") << false;
}

// A cabinet of three layers under CH, which scales the fifth: rates typed or stepped there would
// scale nothing. They are refused with a tip, the data stay, and the panel never shows them as held.
void tst_CalibrationAdjust::ratesOnALayerTheCabinetLacks()
{
    QFETCH(bool, typed);
    CorrectDataHelper *helper = m_page->document()->helperAt(calkit::cell(scene(), 1)->relativeSceneRect());
    QVERIFY(helper);
    const QString file = m_folder.filePath(QStringLiteral("three.bin"));
    QVERIFY(binkit::writeHeadFile(file, helper->convertRect().size(), std::vector<CorrectCoefType>(3, CorrectCoefType(1))));
    QVERIFY(helper->setConvertFilePath(file));
    const auto typeBack = qScopeGuard([] { setCurrentCorrectType(CorrectType_8P); });
    setCurrentCorrectType(CorrectType_CH);
    const QByteArray loaded = helper->workingData();
    select({1});
    takeTips();
    auto *blueRed = child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_BR"));
    if (typed) {
        blueRed->setValue(0.95);
        m_page->on_pushButton_adjust_clicked();
    } else {
        m_page->on_btnMinus_BB_clicked();
        QCOMPARE(blueRed->value(), 1.0);
    }
    QCOMPARE(takeTips().size(), 1);
    QCOMPARE(helper->workingData(), loaded);
    QVERIFY(!helper->isUnexported());
    select({1});
    QCOMPARE(blueRed->value(), 1.0);
    QVERIFY(helper->boardRates(1) == ModuleCorrectInfo::unitRates());
}

// Rates typed on a board of a cabinet without data scale nothing. The first board file gives the
// cabinet its data, unit records for the other boards: they show 1.0, what their data hold.
void tst_CalibrationAdjust::ratesBeforeTheCabinetsData()
{
    CorrectDataHelper *helper = m_page->document()->helperAt(calkit::cell(scene(), 1)->relativeSceneRect());
    QVERIFY(helper && helper->workingData().isEmpty());
    const QList<quint16> boards = helper->boards().keys();
    const auto other = std::find_if(boards.cbegin(), boards.cend(), [](quint16 key) { return key != 1; });
    QVERIFY(boards.contains(1) && other != boards.cend());
    select({1});
    auto *green = child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_GG"));
    green->setValue(0.8);
    m_page->on_pushButton_adjust_clicked();

    ModuleCorrectInfo entry = helper->boards().value(*other);
    const QString file = m_folder.filePath(QStringLiteral("board.bin"));
    QVERIFY(binkit::writeHeadFile(file, entry.rect.size().toSize(), std::vector<CorrectCoefType>(1, CorrectCoefType(1))));
    helper->setCurrentModule(*other);
    QVERIFY(helper->loadBoardFile(entry, file, -1));
    QVERIFY(!helper->workingData().isEmpty());
    select({1});
    QCOMPARE(green->value(), 1.0);
    QVERIFY(helper->boardRates(1) == ModuleCorrectInfo::unitRates());
}

void tst_CalibrationAdjust::ratesOnAnotherLayerOverABoardFile_data()
{
    QTest::addColumn<bool>("deleted");  // the cabinet's own "Delete Correct File" in place of the board file
    QTest::newRow("board file") << false;
    QTest::newRow("the cabinet's file deleted") << true;
}

// A cabinet of five layers: GG 0.8 typed under 1L (the first layer), then a board file of one
// layer loaded into the same board under 2L (the second). The file replaces the board's records of
// the second layer alone: back under 1L the board still holds, and shows, the 0.8 its records of
// the first layer hold. The cabinet's file deleted under 2L takes every layer with it: no rate is
// left to show on any layer.
void tst_CalibrationAdjust::ratesOnAnotherLayerOverABoardFile()
{
    QFETCH(bool, deleted);
    CorrectDataHelper *helper = m_page->document()->helperAt(calkit::cell(scene(), 1)->relativeSceneRect());
    QVERIFY(helper);
    const QString file = m_folder.filePath(QStringLiteral("five.bin"));
    QVERIFY(binkit::writeHeadFile(file, helper->convertRect().size(), std::vector<CorrectCoefType>(5, CorrectCoefType(1))));
    QVERIFY(helper->setConvertFilePath(file));
    const auto typeBack = qScopeGuard([] { setCurrentCorrectType(CorrectType_8P); });
    setCurrentCorrectType(CorrectType_1L);
    select({1});
    auto *green = child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_GG"));
    green->setValue(0.8);
    m_page->on_pushButton_adjust_clicked();
    const QByteArray rated = helper->workingData();

    setCurrentCorrectType(CorrectType_2L);
    if (deleted) {
        // The rate set is not exported: the delete asks first, and the user lets it go.
        gapkit::MessageAnswers answers({0});
        QVERIFY(helper->deleteCorrectFile());
        QCOMPARE(answers.texts.size(), 1);
        setCurrentCorrectType(CorrectType_1L);
        select({1});
        QCOMPARE(green->value(), 1.0);
        QVERIFY(helper->boardRates(1) == ModuleCorrectInfo::unitRates());
        return;
    }
    ModuleCorrectInfo entry = helper->boards().value(1);
    const QString board = m_folder.filePath(QStringLiteral("board.bin"));
    QVERIFY(binkit::writeHeadFile(board, entry.rect.size().toSize(), std::vector<CorrectCoefType>(1, CorrectCoefType(1))));
    helper->setCurrentModule(1);
    QVERIFY(helper->loadBoardFile(entry, board, -1));
    QVERIFY(helper->boardRates(1) == ModuleCorrectInfo::unitRates());

    setCurrentCorrectType(CorrectType_1L);
    const qint64 layerBytes = qint64(helper->convertRect().width()) * helper->convertRect().height() * binkit::kRecord;
    QCOMPARE(helper->workingData().left(int(layerBytes)), rated.left(int(layerBytes)));
    select({1});
    QCOMPARE(green->value(), 0.8);
    QCOMPARE(helper->boardRates(1)[4], 0.8);
}

void tst_CalibrationAdjust::simulationFailureLogged()
{
    // A simulation window that was never given an image refuses the rates: logged, the step stands.
    m_page->simulateWnd();
    select({10});
    {
        const LogCapture log;
        m_page->on_btnPlus_RB_clicked();
        QVERIFY(log.lines().contains(QStringLiteral("m_SimulateCoeffImage->updataImage error")));
    }
    QVERIFY(qFuzzyCompare(rates(10)[2], 1.01));
}

void tst_CalibrationAdjust::seniorBoxes()
{
    const auto shown = [this](const char *name) { return !child(QLatin1String(name))->isHidden(); };
    QVERIFY(!shown("doubleSpinBox_RG") && !shown("btnPlus_GB") && !shown("label_77"));
    m_page->on_checkBox_Change_GG_clicked(true);
    QVERIFY(shown("btnPlus_GB") && shown("label_73") && !shown("doubleSpinBox_RG") && !shown("label_77"));
    QVERIFY(child<QCheckBox>(QStringLiteral("checkBox_Change_GG"))->isChecked());
    // The red box switches all three rows.
    m_page->on_checkBox_Change_RR_clicked(true);
    for (const char *name : {"doubleSpinBox_RG", "label_70", "checkBox_Particle_GR", "btnMinus_BR", "label_77"})
        QVERIFY2(shown(name), name);
    for (const char *box : {"checkBox_Change_RR", "checkBox_Change_GG", "checkBox_Change_BB"})
        QVERIFY(child<QCheckBox>(QLatin1String(box))->isChecked());
    m_page->on_checkBox_Change_clicked(false);
    QVERIFY(!shown("doubleSpinBox_RB") && !shown("doubleSpinBox_GR") && !shown("doubleSpinBox_BG"));
}

void tst_CalibrationAdjust::panels()
{
    const auto shown = [this](const char *name) { return !child(QLatin1String(name))->isHidden(); };
    m_page->on_rdGreen_clicked();
    QVERIFY(shown("frameGreen") && !shown("frameRed") && !shown("frameBlue"));
    m_page->on_rdBlue_clicked();
    QVERIFY(shown("frameBlue") && !shown("frameRed") && !shown("frameGreen"));
    m_page->on_rdRed_clicked();
    QVERIFY(shown("frameRed") && !shown("frameGreen") && !shown("frameBlue"));

    // The low-gray type in the board view: no Finely box, the parameters shown unless low gray.
    child("frame_param")->hide();
    child("checkBox_Particle")->show();
    m_page->on_radioBtnLowGray_toggled(false);
    QVERIFY(shown("frame_param") && !shown("checkBox_Particle") && !shown("label_adjust"));
    m_page->m_displayType = GraphicsWnd::CabinetDisplay;
    child("checkBox_Particle")->show();
    m_page->on_radioBtnLowGray_toggled(false);
    QVERIFY(shown("checkBox_Particle"));
}

void tst_CalibrationAdjust::recordBytes()
{
    // Board 1 at (0, 0) of card 0 on port 0; 1000 typed into G_B.
    select({1});
    QVERIFY(!m_page->document()->holdsUnsavedBatches());
    child<QSpinBox>(QStringLiteral("spinBox_G_B"))->setValue(1000);
    QVERIFY(m_page->document()->holdsUnsavedBatches());
    QCOMPARE(child<QSlider>(QStringLiteral("slider_G_B"))->value(), 1000);
    const QList<SimCall> writes = batchWrites();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args.mid(0, 3), (QVariantList{0, 0, 640}));

    // Read from the saved wall state by an independent decoder.
    const QString python = QStringLiteral(TEST_PYTHON3);
    if (!QFile::exists(python))
        QSKIP("python3 (" TEST_PYTHON3 ") is not installed");
    const QString script = QStringLiteral(
        "import base64, json, struct, sys\n"
        "wall = json.load(open(sys.argv[1]))['wall']\n"
        "sender = [c for c in wall['senderCards'] if '0b7e5a52' in c['internalUuid']][0]\n"
        "port = [p for p in sender['ports'] if p['portByte'] == 0][0]\n"
        "registers = base64.b64decode(port['cards'][0]['registers'])\n"
        "fields = struct.unpack_from('<13H', registers, 640)\n"
        "print(' '.join(str(f) for f in fields))\n"
        "print(registers[640:666].hex(' ').upper())\n");
    QProcess process;
    process.start(python, {QStringLiteral("-c"), script, m_folder.filePath(QStringLiteral("state.json"))});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitCode(), 0);
    const QStringList lines = QString::fromLatin1(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    QCOMPARE(lines.at(0), QStringLiteral("0 0 64 32 65535 0 0 0 65535 1000 0 0 65535"));
    QCOMPARE(lines.at(1), QStringLiteral("00 00 00 00 40 00 20 00 FF FF 00 00 00 00 00 00 FF FF E8 03 00 00 00 00 FF FF"));
}

void tst_CalibrationAdjust::dragWritesOnRelease()
{
    select({2});
    auto *slider = child<QSlider>(QStringLiteral("slider_R_B"));
    slider->setSliderDown(true);
    slider->setValue(300);
    slider->setValue(400);
    QCOMPARE(child<QSpinBox>(QStringLiteral("spinBox_R_B"))->value(), 400);
    QVERIFY(batchWrites().isEmpty());
    slider->setSliderDown(false);
    const QList<SimCall> writes = batchWrites();
    QCOMPARE(writes.size(), 1);
    // Board 2 sits at (64, 0) of its card and takes the card's first slot.
    const QByteArray expected = BatchRecord{QRect(64, 0, 64, 32), {65535, 0, 400, 0, 65535, 0, 0, 0, 65535}}.encode();
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26), expected);
    // The pair stays connected: a later typed value writes again.
    child<QSpinBox>(QStringLiteral("spinBox_R_B"))->setValue(500);
    QCOMPARE(batchWrites().size(), 2);
}

// A gain typed into a box goes out once it is finished, not digit by digit; an arrow key writes the
// value it steps to at once.
void tst_CalibrationAdjust::typedGainWritesOnce()
{
    select({2});
    auto *box = child<QSpinBox>(QStringLiteral("spinBox_R"));
    box->selectAll();
    QTest::keyClicks(box, QStringLiteral("40000"));
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(batchWrites().size(), 1);
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26),
             (BatchRecord{QRect(64, 0, 64, 32), {40000, 0, 0, 0, 65535, 0, 0, 0, 65535}}.encode()));
    // Enter confirming the value unchanged writes nothing more.
    QTest::keyClick(box, Qt::Key_Return);
    QCOMPARE(batchWrites().size(), 1);
    QTest::keyClick(box, Qt::Key_Up);
    QCOMPARE(batchWrites().size(), 2);
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26),
             (BatchRecord{QRect(64, 0, 64, 32), {40001, 0, 0, 0, 65535, 0, 0, 0, 65535}}.encode()));
}

// Board 2's record did not come back as it was selected: a gain changed afterwards reads it again,
// and the card keeps the board's other gains; without an answer nothing is written, and the page
// says so.
void tst_CalibrationAdjust::unreadRecordKept_data()
{
    QTest::addColumn<int>("failedReads");
    QTest::newRow("read again") << 1;
    QTest::newRow("no answer") << 2;
}

void tst_CalibrationAdjust::unreadRecordKept()
{
    QFETCH(int, failedReads);
    auto *fromBlue = child<QSpinBox>(QStringLiteral("spinBox_R_B"));
    select({2});
    fromBlue->setValue(400);
    const QByteArray kept = BatchRecord{QRect(64, 0, 64, 32), {65535, 0, 400, 0, 65535, 0, 0, 0, 65535}}.encode();
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26), kept);
    select({1});
    SimWall::instance().faults().failNext(SimOp::ReadRCFPGARegister, SimFault::Timeout, failedReads);
    select({2});
    QCOMPARE(fromBlue->value(), 0);
    takeTips();
    child<QSpinBox>(QStringLiteral("spinBox_G_R"))->setValue(11);
    if (failedReads > 1) {
        QCOMPARE(calkit::cardRegisters(0, 0, 640, 26), kept);
        QCOMPARE(takeTips(), QStringList{m_page->batchUnreadRefusal(QStringLiteral("01-2"))});
        // Nothing was written: the panel shows what it showed before.
        QCOMPARE(child<QSpinBox>(QStringLiteral("spinBox_G_R"))->value(), 0);
        return;
    }
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26),
             (BatchRecord{QRect(64, 0, 64, 32), {65535, 0, 400, 11, 65535, 0, 0, 0, 65535}}.encode()));
    QCOMPARE(fromBlue->value(), 400);
}

// The slots are the card's: a board's gains go to the record naming it, a new board to a free one,
// whatever the page remembers; the manager built its blocks anew meanwhile.
void tst_CalibrationAdjust::slotsFromTheCard_data()
{
    QTest::addColumn<bool>("newStart");
    QTest::newRow("another card's wiring between") << false;
    QTest::newRow("new start") << true;
}

void tst_CalibrationAdjust::slotsFromTheCard()
{
    QFETCH(bool, newStart);
    select({2});
    child<QSpinBox>(QStringLiteral("spinBox_R_B"))->setValue(400);
    const QByteArray boardTwo = calkit::cardRegisters(0, 0, 640, 26);
    QVERIFY(rebuildBlocks(newStart));

    auto *gain = child<QSpinBox>(QStringLiteral("spinBox_G_R"));
    select({1});
    gain->setValue(11);
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26), boardTwo);
    QCOMPARE(calkit::cardRegisters(0, 0, 666, 26),
             (BatchRecord{QRect(0, 0, 64, 32), {65535, 0, 0, 11, 65535, 0, 0, 0, 65535}}.encode()));
    select({2});
    QCOMPARE(child<QSpinBox>(QStringLiteral("spinBox_R_B"))->value(), 400);

    // Four boards recorded before the blocks are built anew: a fifth gets the limit tip.
    for (int index : {9, 10}) {
        select({index});
        gain->setValue(index);
    }
    QVERIFY(rebuildBlocks(newStart));
    gain = child<QSpinBox>(QStringLiteral("spinBox_G_R"));
    takeTips();
    const QByteArray full = calkit::cardRegisters(0, 0, 640, 104);
    select({17});
    gain->setValue(99);
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 104), full);
    QCOMPARE(takeTips(), QStringList{QStringLiteral("The adjustable upper limit of the box has been reached, please "
                                                    "replace the light Operate after the position reaches the lamp "
                                                    "panel 01-2/01-1/01-3/01-4.")});
}

void tst_CalibrationAdjust::slotLimit()
{
    // Boards 1, 2, 9 and 10 (labels 01-1 .. 01-4) fill the four slots of card 0 on port 0.
    auto *gain = child<QSpinBox>(QStringLiteral("spinBox_G_R"));
    int value = 10;
    for (int index : {1, 2, 9, 10}) {
        select({index});
        gain->setValue(++value);
    }
    QList<quint32> addresses;
    for (const SimCall &call : batchWrites())
        addresses << call.args.at(2).toUInt();
    QCOMPARE(addresses, (QList<quint32>{640, 666, 692, 718}));
    // Each slot holds a board as the record names it: its rectangle on the card.
    const CorrectDataHelper *helper =
        m_page->document()->helperAt(calkit::cell(scene(), 1)->relativeSceneRect());
    QList<QRect> holders;
    for (int index : {1, 2, 9, 10})
        holders << helper->boards().value(quint16(index)).localRect.toRect();
    QList<QRect> named;
    for (const BatchRecord &record : BatchRecord::decodeBlock(calkit::cardRegisters(0, 0, 640, 104)))
        named << record.rect;
    QCOMPARE(named, holders);

    // A fifth board of that card: the tip names the four holders, nothing is written.
    select({17});
    gain->setValue(99);
    QCOMPARE(batchWrites().size(), 4);
    // Nothing was written: the panel shows what the card applies to the board, no record.
    QCOMPARE(gain->value(), 0);
    QStringList tips;
    for (const ProgressMessageWnd *tip : m_page->findChildren<ProgressMessageWnd *>())
        tips << tip->text();
    QCOMPARE(tips, QStringList{QStringLiteral("The adjustable upper limit of the box has been reached, please replace "
                                              "the light Operate after the position reaches the lamp panel "
                                              "01-1/01-2/01-3/01-4.")});
    // A board that holds a slot is still adjusted, in its own slot; a board of another card too.
    select({9});
    gain->setValue(77);
    QCOMPARE(batchWrites().last().args.at(2).toUInt(), 692u);
    select({3});
    gain->setValue(78);
    QCOMPARE(batchWrites().last().args.mid(0, 3), (QVariantList{0, 1, 640}));

    // A board keeps its slot whatever its label becomes (an import relabels the boards), and shows
    // the gains it was given last.
    calkit::cell(scene(), 1)->setText(QStringLiteral("04-1.bin"));
    select({1});
    gain->setValue(40);
    QCOMPARE(batchWrites().last().args.mid(0, 3), (QVariantList{0, 0, 640}));
    select({2});
    select({1});
    QCOMPARE(gain->value(), 40);
}

// DemoSender_B comes into use and the page shows it, while the blocks are still those DemoSender_A's
// wiring built (B's wiring not read for them): a board of B's canvas lies in one of A's blocks. Its
// gains are not read from A's receiving cards, a gain moved for it reaches no card, A's least of
// all, and the page says why; its rates do not change A's data.
// A card on a port byte with a sub-port (above the card's port count): its own records are read,
// shown and kept, not those of the first port's card.
void tst_CalibrationAdjust::slotsOfASubPort()
{
    m_page.reset();
    VDLConnection *connection =
        calkit::loadDemoWall(m_folder.filePath(QStringLiteral("state.json")), calkit::subPortDemoWall());
    QVERIFY(connection);
    QVERIFY(openPage(connection));
    // Two boards of card 0 on port byte 0x21.
    QList<int> boards;
    for (CusGraphicsRectItem *cell : scene()->moduleItems()) {
        const CorrectDataHelper *helper = m_page->document()->helperAt(cell->relativeSceneRect());
        if (helper && helper->port() == 0x21 && helper->moduleIndex() == 0)
            boards << cell->getModuleIndex();
    }
    QVERIFY(boards.size() > 1);
    const CorrectDataHelper *helper = m_page->document()->helperAt(calkit::cell(scene(), boards.at(0))->relativeSceneRect());
    const QRect boardX = helper->boards().value(quint16(boards.at(0))).localRect.toRect();
    const QRect boardY = helper->boards().value(quint16(boards.at(1))).localRect.toRect();
    const BatchRecord recordX{boardX, {65535, 0, 0, 0, 65535, 555, 0, 0, 65535}};
    calkit::writeCardRegisters(0x21, 0, 640, recordX.encode());

    select({boards.at(0)});
    QCOMPARE(panelGains(), recordX.gains);
    select({boards.at(1)});
    child<QSpinBox>(QStringLiteral("spinBox_G_R"))->setValue(12);
    QCOMPARE(calkit::cardRegisters(0x21, 0, 640, 26), recordX.encode());
    QCOMPARE(calkit::cardRegisters(0x21, 0, 666, 26),
             (BatchRecord{boardY, {65535, 0, 0, 12, 65535, 0, 0, 0, 65535}}.encode()));
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 52), QByteArray(52, '\0'));
}

void tst_CalibrationAdjust::boardOfAnotherCardsBlock()
{
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    QVERIFY(TestWall::use(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    emit scene()->operationMenuBar()->sig_moduleDisplayTypeChanged(GraphicsWnd::PcbDisplay);
    QVERIFY(!scene()->moduleItems().isEmpty());
    // The page turned to B shows B's own document: A's blocks stay in A's, none of them is B's page's.
    const QRectF cell = calkit::cell(scene(), 1)->relativeSceneRect();
    CorrectDataHelperManger *documentOfA = CorrectManger::documentOf(CardHandle::of(calkit::kDemoSenderA));
    QVERIFY(m_page->document() != documentOfA);
    const CorrectDataHelper *blockOfA = documentOfA->helperAt(cell);
    QVERIFY(blockOfA);
    const CorrectDataHelper *helper = m_page->document()->helperAt(cell);
    QVERIFY(!helper || helper->card() == calkit::kDemoSenderB);
    const bool unsavedOfA = documentOfA->hasUnsavedCorrectData();
    for (ProgressMessageWnd *tip : m_page->findChildren<ProgressMessageWnd *>())
        delete tip;
    m_page->document()->markBatchesUnsaved(false);
    SimWall::instance().callLog().clear();

    // A's receiving card holds gains for its board at (0, 0): they are not B's board's.
    const QByteArray recordOfA = BatchRecord{QRect(0, 0, 64, 32), {65535, 0, 0, 0, 65535, 777, 0, 0, 65535}}.encode();
    calkit::writeCardRegisters(0, 0, 640, recordOfA);
    select({1});
    QCOMPARE(child<QSpinBox>(QStringLiteral("spinBox_G_B"))->value(), 0);
    QVERIFY(SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister).isEmpty());
    child<QSpinBox>(QStringLiteral("spinBox_G_B"))->setValue(1000);
    QVERIFY(batchWrites().isEmpty());
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26), recordOfA);
    QVERIFY(!m_page->document()->holdsUnsavedBatches());

    // Nor are A's board's rates B's page's to change: a step and a typed value leave A's data alone.
    const Rates before = blockOfA->boards().value(1).rates;
    m_page->on_btnPlus_RR_clicked();
    child<QDoubleSpinBox>(QStringLiteral("doubleSpinBox_GG"))->setValue(1.5);
    m_page->on_doubleSpinBox_GG_editingFinished();
    QVERIFY(blockOfA->boards().value(1).rates == before);
    QCOMPARE(documentOfA->hasUnsavedCorrectData(), unsavedOfA);
}

// A gain the card refused to take: the panel shows what the card holds for the board, the record
// it has or none.
void tst_CalibrationAdjust::refusedGainNotShown_data()
{
    QTest::addColumn<bool>("recorded");
    QTest::newRow("a board with a record") << true;
    QTest::newRow("a board without") << false;
}

void tst_CalibrationAdjust::refusedGainNotShown()
{
    QFETCH(bool, recorded);
    select({2});
    if (recorded)
        child<QSpinBox>(QStringLiteral("spinBox_R_B"))->setValue(400);
    const QByteArray before = calkit::cardRegisters(0, 0, 640, 104);
    const BatchRecord::Gains held = panelGains();
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    child<QSpinBox>(QStringLiteral("spinBox_R_B"))->setValue(500);
    QCOMPARE(batchWrites().size(), recorded ? 2 : 1);
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 104), before);
    QCOMPARE(panelGains(), held);
    QCOMPARE(child<QSlider>(QStringLiteral("slider_R_B"))->value(), recorded ? 400 : 0);
}

void tst_CalibrationAdjust::clean_data()
{
    QTest::addColumn<bool>("writeFails");
    QTest::addColumn<bool>("otherCabinetFull");
    QTest::newRow("cleared") << false << false;
    QTest::newRow("write refused") << true << false;
    QTest::newRow("another cabinet's slots full") << false << true;
}

void tst_CalibrationAdjust::clean()
{
    QFETCH(bool, writeFails);
    QFETCH(bool, otherCabinetFull);
    const auto recordsOf = [](quint16 card) {
        return BatchRecord::decodeBlock(calkit::cardRegisters(0, card, 640, 104));
    };
    if (otherCabinetFull) {
        // Boards 1, 2, 9 and 10 hold the four slots of card 0 on port 0; Clean is pressed over a
        // board of card 1.
        auto *gain = child<QSpinBox>(QStringLiteral("spinBox_G_R"));
        int value = 10;
        for (int index : {1, 2, 9, 10}) {
            select({index});
            gain->setValue(++value);
        }
        QCOMPARE(BatchRecord::freeSlot(recordsOf(0)), -1);
    }
    const int board = otherCabinetFull ? 3 : 1;
    select({board});
    child<QSpinBox>(QStringLiteral("spinBox_G"))->setValue(1234);
    child<QSpinBox>(QStringLiteral("spinBox_B_G"))->setValue(55);
    const CorrectDataHelper *helper =
        m_page->document()->helperAt(calkit::cell(scene(), board)->relativeSceneRect());
    // Board 1 on card 0 of port 0, board 3 on card 1.
    const quint16 card = otherCabinetFull ? 1 : 0;
    const QRect named = helper->boards().value(quint16(board)).localRect.toRect();
    QCOMPARE(BatchRecord::matchingSlot(recordsOf(card), named), 0);
    m_page->document()->markBatchesUnsaved(false);
    if (writeFails)
        SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    SimWall::instance().callLog().clear();

    m_page->on_btnClean_clicked();
    const QList<SimCall> writes = batchWrites();
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args.mid(0, 4), (QVariantList{255, 255, 640, QByteArray(104, '\0')}));
    // The panel shows what a card without records applies; a refused write left the board's
    // record on its card, which the panel still shows.
    const BatchRecord::Gains shown =
        writeFails ? BatchRecord::Gains{65535, 0, 0, 0, 1234, 0, 0, 55, 65535} : BatchRecord::neutralGains();
    QCOMPARE(panelGains(), shown);
    QCOMPARE(m_page->document()->holdsUnsavedBatches(), !writeFails);
    QCOMPARE(BatchRecord::matchingSlot(recordsOf(card), named), writeFails ? 0 : -1);
    if (!writeFails)
        QCOMPARE(calkit::cardRegisters(1, 3, 640, 104), QByteArray(104, '\0'));

    if (otherCabinetFull) {
        // Every card's slots were cleared: a new board of card 0 takes slot 1, without the limit tip.
        select({17});
        child<QSpinBox>(QStringLiteral("spinBox_G_R"))->setValue(20);
        QCOMPARE(batchWrites().last().args.mid(0, 3), (QVariantList{0, 0, 640}));
        QVERIFY(m_page->findChildren<ProgressMessageWnd *>().isEmpty());
        return;
    }
    // The next move changes one gain and keeps the others full; a card Clean did not reach keeps
    // the board's others as it holds them.
    child<QSpinBox>(QStringLiteral("spinBox_R_G"))->setValue(10);
    const BatchRecord::Gains gains = writeFails ? BatchRecord::Gains{65535, 10, 0, 0, 1234, 0, 0, 55, 65535}
                                                : BatchRecord::Gains{65535, 10, 0, 0, 65535, 0, 0, 0, 65535};
    QCOMPARE(calkit::cardRegisters(0, 0, 640, 26), (BatchRecord{QRect(0, 0, 64, 32), gains}.encode()));
}

QTEST_MAIN(tst_CalibrationAdjust)
#include "tst_calibrationadjust.moc"

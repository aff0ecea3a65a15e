#include "calibration/page/MCCorrect_new.h"
#include "calibration/page/MCCorrect_newForm.h"

#include "BinPixelTestKit.h"
#include "CalibrationWorkflowKit.h"
#include "CorrectHelperTestKit.h"
#include "GapTestKit.h"
#include "LogCapture.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/send/TestScreenHelper.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include <GraphicsWnd.h>
#include <TestToolDlg.h>
#include <VDLUIHelper.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/RoundedMenu.h>

#include <QAction>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSettings>
#include <QStandardItemModel>
#include <QPointer>
#include <QTemporaryDir>
#include <QToolButton>
#include <QElapsedTimer>
#include <QTimer>
#include <QtTest>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

namespace {

using Cells = QMap<QString, QPoint>;
using calkit::Ops;
using calkit::opsOf;

constexpr QSize kScreen{512, 256};  // DemoSender_A: 4 columns and 2 rows of 128 x 128 cabinets
constexpr int kCabinets = 8;
// The library-written screen files hold position-coded values, far outside any real coefficient:
// the simulation of one says so before the import's own tip.
const QStringList kImportedScreenTips{"At present, the proportion of out-of-line pixels is adjusted to 100%!",
                                      "Import Sucess!"};
// Qt's coarse timers, which close the busy windows, may fire up to 5 % early.
constexpr qint64 earliest(qint64 milliseconds)
{
    return milliseconds * 95 / 100;
}

// The twelve type buttons of the senior layout in their cells.
Cells seniorCells()
{
    return {{"radioBtn4P", {0, 1}},    {"radioBtnSixPic", {0, 2}}, {"radioBtnEightPic", {0, 3}},
            {"radioBtn10Pic", {1, 1}}, {"radioBtnLowGray", {1, 2}}, {"radioBtn1L", {1, 3}},
            {"radioBtn2L", {2, 1}},    {"radioBtn3L", {2, 2}},     {"radioBtn4L", {2, 3}},
            {"radioBtnCH", {3, 1}},    {"radioBtnCHZIP", {3, 2}},  {"radioBtnALL", {3, 3}}};
}

Cells generalCells(bool lowGray)
{
    Cells cells{{"radioBtn4P", {0, 1}}, {"radioBtnSixPic", {0, 2}}, {"radioBtnEightPic", {0, 3}}, {"radioBtn10Pic", {1, 1}}};
    if (lowGray)
        cells.insert(QStringLiteral("radioBtnLowGray"), {1, 2});
    return cells;
}

// The cure's and the data commands' calls, in the order the wall took them.
QVector<SimCall> dataCalls()
{
    static const Ops ops{SimOp::WriteSaveRCParam,
                         SimOp::WriteGaryDataAutoErase,
                         SimOp::WriteCalibrationDataSave,
                         SimOp::WriteLowGrayCalibrationDataSave,
                         SimOp::WriteCalibrationDataReload,
                         SimOp::WriteLowGrayCalibrationDataReload,
                         SimOp::WriteCalibrationDataErase,
                         SimOp::WriteLowGrayCalibrationDataErase};
    return calkit::callsOf(ops);
}

// Gray tables on every receiving card of DemoSender_A.
void setGrayTables(const SimCalibrationStore &table, const QUuid &sender = calkit::kDemoSenderA)
{
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimPort &port : model.card(sender)->ports)
            for (SimReceivingCard &card : port.cards)
                card.grayData = table;
    });
}

QList<SimCalibrationStore> grayTables(const QUuid &sender = calkit::kDemoSenderA)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        QList<SimCalibrationStore> tables;
        for (const SimPort &port : model.card(sender)->ports)
            for (const SimReceivingCard &card : port.cards)
                tables << card.grayData;
        return tables;
    });
}

void setWaitKeys(int paramWait, int grayWait)
{
    QSettings settings(settingsFilePath(), QSettings::IniFormat);
    if (paramWait < 0) {
        settings.remove(QStringLiteral("SaveParam"));
    } else {
        settings.setValue(QStringLiteral("SaveParam/RCParam"), paramWait);
        settings.setValue(QStringLiteral("SaveParam/GaryData"), grayWait);
    }
    settings.sync();
}

} // namespace

Q_DECLARE_METATYPE(Cells)
Q_DECLARE_METATYPE(SimOp)
Q_DECLARE_METATYPE(Ops)

// The calibration page's data workflow on DemoSender_A's wall: the correction-type panel and its
// slots, the DC sender card, ImportALL of a library-written file, the import menu and its question,
// send, cure (order and waits by the wall's time stamps), reload and erase, Export and ExportALL
// read back by the library, the folder removal, and the manager's per-module reports.
class tst_CalibrationData : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void typeSlots_data();
    void typeSlots();
    void typeLayer_data();
    void typeLayer();
    void featureListItems();
    void senderCardClass_data();
    void senderCardClass();

    void importAll();
    void importAllRefused_data();
    void importAllRefused();
    void importWhileTheCardChanges_data();
    void importWhileTheCardChanges();
    void importAllOverATurnAndBack();
    void actionsWithNoCardShown_data();
    void actionsWithNoCardShown();
    void junkFilesRefusalStays_data();
    void junkFilesRefusalStays();
    void defaultData_data();
    void defaultData();
    void importAsksForEditsNotExported_data();
    void importAsksForEditsNotExported();
    void askForCorrectData_data();
    void askForCorrectData();
    void askForCorrectDataWhileTheCardChanges_data();
    void askForCorrectDataWhileTheCardChanges();
    void send();
    void sendWhileTheCardChanges_data();
    void sendWhileTheCardChanges();
    void cabinetsOfAnotherCard_data();
    void cabinetsOfAnotherCard();
    void cabinetLoadOfACardNotShown();
    void cabinetsOfTheCardInUseOnAPageOfAnother();

    void cure_data();
    void cure();
    void reloadAndErase_data();
    void reloadAndErase();

    void exportData_data();
    void exportData();
    void exportAllReadBack();
    void exportAllNothing();
    void exportAllOfCabinetFilesNamedApart();
    void exportIntoWorkFolder();
    void exportedMark_data();
    void exportedMark();
    void removeDirectoryTree();
    void moduleReports();

private:
    CusGraphicsScene *scene() const { return m_page->m_graphicsWnd->getGraphicsScene(); }
    MCCorrect_newForm &ui() const { return *m_page->m_ui; }
    QString path(const QString &name) const { return m_folder.filePath(name); }
    MaskWidget *mask() const { return PageNavigator::instance()->maskWidget(); }
    // The tips the page and the overlay showed since the last call.
    QStringList takeTips() const { return gapkit::takeTips(m_page.get()) + gapkit::takeTips(mask()); }
    // Whole-screen file of DemoSender_A written by the library, with these register bytes.
    QString writeScreenFile(const QString &name, const std::vector<uchar> &registers = {}) const;
    // Chooses this file in the next file dialogs, noting each dialog.
    void chooseFile(const QString &file);
    // ImportALL of a whole-screen file, its queued labels delivered.
    void importAll(const QString &file);
    // Rows: the page's card DemoSender_A goes (B in use beside it), or B comes into use.
    static void cardChangeRows(const QStringList &actions = {QString()});
    // DemoSender_A the page's card and the card in use; with aGone, B in use beside it.
    static bool useCardA(bool aGone);
    // The page comes to show DemoSender_B: A goes, or B is connected. True when that happened.
    bool turnToCardB(bool aGone);
    // As turnToCardB, and the connection page's rebuild of the cabinets from B's wiring.
    bool turnToCardBRewired(bool aGone);
    // The card taken into use and shown by the page, read as the main window has it read.
    bool showCard(const QUuid &card);
    // DemoSender_B connected and shown, its two cabinets' files (with these register bytes)
    // imported on the page: the page simulated them. True when B's data are loaded.
    bool importShownCardB(const std::vector<uchar> &registers = {});
    // A folder of B's two cabinet files (256 x 128), with these register bytes.
    QString writeCardBCabinets(const std::vector<uchar> &registers = {}) const;
    // What the page says when the import's wall, A's (taken while A was connected), is no longer
    // the one it shows.
    static QString otherWallTip(const CardHandle &cardA, bool aGone);
    QStringList labels() const;

    QTemporaryDir m_folder;
    VDLConnection *m_connection = nullptr;
    std::unique_ptr<MCCorrect_new> m_page;
    QStringList m_dialogs;
};

void tst_CalibrationData::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_folder.isValid());
    QVERIFY(calkit::initWorkflowRun(path(QStringLiteral("settings.ini"))));
}

void tst_CalibrationData::init()
{
    // Every test starts from empty work folders.
    m_connection = calkit::freshWorkflowWall(path(QStringLiteral("state.json")));
    QVERIFY(m_connection);
    m_page = std::make_unique<MCCorrect_new>();
    m_page->m_instructionsShown = true;
    m_page->slot_graphicsSceneModulesChanged(m_connection);
    m_page->enterPage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    takeTips();
    m_dialogs.clear();
    // The entry's own calls are not the tests' business.
    SimWall::instance().callLog().clear();
}

void tst_CalibrationData::cleanup()
{
    m_page.reset();
    calkit::resetWorkflow();
    takeTips();
}

QString tst_CalibrationData::writeScreenFile(const QString &name, const std::vector<uchar> &registers) const
{
    const QString file = path(name);
    return binkit::writeHeadFile(file, kScreen, {CorrectCoefType(1)}, registers) ? file : QString();
}

void tst_CalibrationData::chooseFile(const QString &file)
{
    CorrectDataHelper::setFileDialog([this, file](bool save, const QString &title, const QString &, const QString &filters) {
        m_dialogs << QStringLiteral("%1|%2|%3").arg(save ? "save" : "open", title, filters);
        return CorrectDataHelper::FileChoice{file, QString()};
    });
}

void tst_CalibrationData::importAll(const QString &file)
{
    chooseFile(file);
    m_page->on_btnImport_3_clicked();
    QCoreApplication::processEvents();
}

QStringList tst_CalibrationData::labels() const
{
    QStringList texts;
    for (int index = 1; index <= kCabinets; ++index)
        texts << calkit::cell(scene(), index)->getText();
    return texts;
}

// ---- correction type ----------------------------------------------------------------------------

void tst_CalibrationData::typeSlots_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("layer");  // -1: left as it was
    QTest::newRow("4P") << "on_radioBtn4P_clicked" << 0 << 0;
    QTest::newRow("6P") << "on_radioBtnSixPic_clicked" << 1 << 0;
    QTest::newRow("8P") << "on_radioBtnEightPic_clicked" << 2 << 0;
    QTest::newRow("10P") << "on_radioBtn10Pic_clicked" << 3 << 0;
    QTest::newRow("Low Gray") << "on_radioBtnLowGray_clicked" << 4 << 0;
    QTest::newRow("1L") << "on_radioBtn1L_clicked" << 5 << 0;
    QTest::newRow("2L") << "on_radioBtn2L_clicked" << 6 << 1;
    QTest::newRow("3L") << "on_radioBtn3L_clicked" << 7 << 2;
    QTest::newRow("4L") << "on_radioBtn4L_clicked" << 8 << 3;
    QTest::newRow("CH") << "on_radioBtnCH_clicked" << 9 << 4;
    QTest::newRow("CHZIP") << "on_radioBtnCHZIP_clicked" << 10 << 4;
    QTest::newRow("ALL") << "on_radioBtnALL_clicked" << 11 << 0;
    QTest::newRow("DC_Lum") << "on_radioBtnDC_Lum_clicked" << 12 << -1;
    QTest::newRow("DC_Chroma") << "on_radioBtnDC_Chroma_clicked" << 13 << -1;
}

void tst_CalibrationData::typeSlots()
{
    QFETCH(QString, slot);
    QFETCH(int, code);
    QFETCH(int, layer);
    CorrectDataHelperManger *manager = m_page->document();
    m_page->m_layerIndex = 3;
    manager->setLayerIndex(3);

    QVERIFY(QMetaObject::invokeMethod(m_page.get(), slot.toLatin1().constData()));
    QCOMPARE(currentCorrectType(), code);
    QCOMPARE(m_page->m_layerIndex, layer < 0 ? 3 : layer);
    QCOMPARE(int(manager->currentLayer()), layer < 0 ? 3 : layer);
}

void tst_CalibrationData::typeLayer_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("senior");
    QTest::addColumn<int>("chip");
    QTest::addColumn<bool>("advancedAllowed");
    QTest::addColumn<bool>("fullGrayAllowed");
    QTest::addColumn<Cells>("cells");
    QTest::addColumn<QString>("checked");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("layer");
    QTest::addColumn<bool>("refused");

    QTest::newRow("general") << 0 << false << 0x00 << true << true << generalCells(false) << "radioBtnEightPic" << 2 << 0
                             << false;
    for (int chip : {0xA1, 0xA2, 0xAD})
        QTest::addRow("general, chip %x", chip)
            << 0 << false << chip << true << true << generalCells(true) << "radioBtnEightPic" << 2 << 0 << false;
    QTest::newRow("general, chip a3") << 0 << false << 0xA3 << true << true << generalCells(false) << "radioBtnEightPic"
                                      << 2 << 0 << false;
    QTest::newRow("advanced colour") << 1 << false << 0xA1 << true << true
                                     << Cells{{"radioBtnCH", {0, 1}}, {"radioBtnCHZIP", {0, 2}}} << "radioBtnCH" << 9
                                     << 4 << false;
    QTest::newRow("brightness full gray") << 2 << false << 0 << true << false << Cells{{"radioBtnALL", {0, 1}}}
                                          << "radioBtnALL" << 8 << 3 << false;
    QTest::newRow("colour full gray") << 3 << false << 0 << false << true << Cells{{"radioBtnALL", {0, 1}}}
                                      << "radioBtnALL" << 11 << 0 << false;
    QTest::newRow("senior") << 2 << true << 0 << true << true << seniorCells() << "radioBtnEightPic" << 2 << 0 << false;
    QTest::newRow("senior, chip a3: Low Gray all the same") << 0 << true << 0xA3 << true << true << seniorCells()
                                                             << "radioBtnEightPic" << 2 << 0 << false;
    QTest::newRow("kind 255") << 255 << false << 0 << true << true << seniorCells() << "radioBtnEightPic" << 2 << 0
                              << false;
    QTest::newRow("kind -1") << -1 << false << 0 << true << true << seniorCells() << "radioBtnEightPic" << 2 << 0
                             << false;
    QTest::newRow("advanced colour refused") << 1 << false << 0xA2 << false << true << generalCells(true)
                                             << "radioBtnEightPic" << 2 << 0 << true;
    QTest::newRow("colour full gray refused") << 3 << false << 0 << true << false << generalCells(false)
                                              << "radioBtnEightPic" << 2 << 0 << true;
}

void tst_CalibrationData::typeLayer()
{
    QFETCH(int, kind);
    QFETCH(bool, senior);
    QFETCH(int, chip);
    QFETCH(bool, advancedAllowed);
    QFETCH(bool, fullGrayAllowed);
    QFETCH(Cells, cells);
    QFETCH(QString, checked);
    QFETCH(int, code);
    QFETCH(int, layer);
    QFETCH(bool, refused);

    // Another layout first, so that the kind's own must replace it.
    m_page->m_chipCode = 0xA1;
    m_page->setCorrectTypeLayer(255);
    m_page->m_advancedColorAllowed = advancedAllowed;
    m_page->m_fullGrayColorAllowed = fullGrayAllowed;
    m_page->m_chipCode = quint8(chip);
    m_page->m_typeIndex = 7;
    m_page->m_registerData = QByteArray(1024, '\x05');
    m_page->m_layerIndex = 2;
    ui().checkBox->setChecked(senior);

    m_page->setCorrectTypeLayer(kind);

    QGridLayout *grid = ui().gridLayout_2;
    const auto cellOf = [grid](QWidget *widget) {
        const int index = grid->indexOf(widget);
        if (index < 0)
            return QPoint(-1, -1);
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(index, &row, &column, &rows, &columns);
        return QPoint(row, column);
    };
    QVERIFY(!ui().label_send->isHidden());
    QCOMPARE(cellOf(ui().label_send), QPoint(0, 0));
    for (const QString &name : seniorCells().keys()) {
        auto *button = m_page->findChild<QRadioButton *>(name);
        QVERIFY2(button, qPrintable(name));
        if (cells.contains(name)) {
            QVERIFY2(!button->isHidden(), qPrintable(name));
            QCOMPARE(cellOf(button), cells.value(name));
        } else {
            QVERIFY2(button->isHidden(), qPrintable(name));
            QCOMPARE(cellOf(button), QPoint(-1, -1));
        }
    }
    QVERIFY(m_page->findChild<QRadioButton *>(checked)->isChecked());
    QCOMPARE(currentCorrectType(), code);
    QCOMPARE(m_page->m_layerIndex, layer);
    QCOMPARE(int(m_page->document()->currentLayer()), layer);
    QCOMPARE(int(m_page->m_typeIndex), refused ? 0 : 7);
    QCOMPARE(m_page->m_registerData, refused ? QByteArray(1, '\0') : QByteArray(1024, '\x05'));
}

void tst_CalibrationData::featureListItems()
{
    QComboBox *combo = ui().comboBox_Type;
    QCOMPARE(combo->count(), 4);
    const auto allowed = [combo](int index) {
        const auto *model = qobject_cast<QStandardItemModel *>(combo->model());
        return model->item(index)->isEnabled() && model->item(index)->isSelectable()
               && combo->itemData(index, Qt::BackgroundRole).value<QBrush>() == QBrush();
    };
    const auto refused = [combo](int index) {
        return combo->itemData(index, Qt::UserRole - 1).toInt() == 0
               && combo->itemData(index, Qt::BackgroundRole).value<QBrush>() == QBrush(QColor(212, 216, 220));
    };
    ReCardFeatureList *features = ReCardFeatureList::instance();

    // A valid list that refuses both chromaticity kinds: another card's refuses nothing here.
    QByteArray list(ReCardFeatureList::kSize, '\0');
    list.replace(0, 4, QByteArrayLiteral("\x55\xAA\xCC\x33"));
    features->setConnection(nullptr, CardHandle::of(calkit::kDemoSenderB));
    QVERIFY(features->decodeFeatureList(list));
    m_page->applyFeatureListToTypeItems();
    for (int index = 0; index < 4; ++index)
        QVERIFY(allowed(index));
    QVERIFY(m_page->m_advancedColorAllowed && m_page->m_fullGrayColorAllowed);
    features->setConnection(nullptr, m_page->pageCardHandle());
    QVERIFY(features->decodeFeatureList(list));
    QVERIFY(features->featureListIsValid());
    m_page->applyFeatureListToTypeItems();
    QVERIFY(allowed(0) && allowed(2));
    QVERIFY(refused(1) && refused(3));
    QVERIFY(!ui().radioBtnCH->isEnabled() && !ui().radioBtnCHZIP->isEnabled());
    QVERIFY(!m_page->m_advancedColorAllowed && !m_page->m_fullGrayColorAllowed);

    // Advanced colour (byte 121 bit 4) allowed, full gray (bit 5) not.
    list[121] = char(0x10);
    QVERIFY(features->decodeFeatureList(list));
    m_page->applyFeatureListToTypeItems();
    QVERIFY(allowed(1) && refused(3));
    QVERIFY(ui().radioBtnCH->isEnabled() && ui().radioBtnCHZIP->isEnabled());
    QVERIFY(m_page->m_advancedColorAllowed && !m_page->m_fullGrayColorAllowed);

    // No valid list: everything goes.
    features->decodeFeatureList(QByteArray(ReCardFeatureList::kSize, '\0'));
    QVERIFY(!features->featureListIsValid());
    m_page->applyFeatureListToTypeItems();
    for (int index = 0; index < 4; ++index)
        QVERIFY(allowed(index));
    QVERIFY(m_page->m_advancedColorAllowed && m_page->m_fullGrayColorAllowed);

    // The DC buttons are not the reset's to touch.
    ui().radioBtnDC_Lum->show();
    m_page->resetCorrectTypeButtons();
    QVERIFY(!ui().radioBtnDC_Lum->isHidden());
}

void tst_CalibrationData::senderCardClass_data()
{
    QTest::addColumn<QList<int>>("classes");  // cards in use, the first connected last
    QTest::addColumn<bool>("checkedAlone");    // the page looked at the first card while it was alone
    QTest::addColumn<bool>("firstShown");      // the first card is in use again and the page shows it
    QTest::addColumn<bool>("dc");
    QTest::newRow("one class-7 card") << QList<int>{7} << false << false << true;
    QTest::newRow("one class-2 card") << QList<int>{2} << false << false << false;
    QTest::newRow("a class-7 card and another") << QList<int>{7, 2} << false << false << false;
    // The DC type of the lone card does not outlast it: the type shown is the type sent.
    QTest::newRow("a class-7 card, then another") << QList<int>{7, 2} << true << false << false;
    // The card the page shows decides, whatever other cards are connected.
    QTest::newRow("a class-7 card in use beside a class-2 card") << QList<int>{7, 2} << false << true << true;
}

void tst_CalibrationData::senderCardClass()
{
    QFETCH(QList<int>, classes);
    QFETCH(bool, checkedAlone);
    QFETCH(bool, firstShown);
    QFETCH(bool, dc);
    QJsonArray cards;
    for (int i = 0; i < classes.size(); ++i)
        cards.append(TestWall::senderCard(i + 1, classes.at(i)));
    QVERIFY(TestWall::loadAndConnect(TestWall::wall(cards), 1));
    // The page has not read the new wall: it goes by the card in use.
    m_page->m_shownCard.clear();
    if (checkedAlone) {
        m_page->checkSenderCardClass();
        QCOMPARE(currentCorrectType(), int(CorrectType_DC_Lum));
    }
    for (int i = 2; i <= classes.size(); ++i)
        QVERIFY(TestWall::connect(TestWall::uuidOf(i)));
    QCOMPARE(VDL::SCItem::VDLSCItemManager::getInstance()->getUsingItemList().size(), classes.size());
    if (firstShown) {
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        m_page->m_shownCard.set(TestWall::uuidOf(1));
    }
    ui().radioBtnDC_Lum->show();
    ui().radioBtnDC_Chroma->show();

    m_page->checkSenderCardClass();
    QCOMPARE(ui().frame_18->isHidden(), dc);
    QCOMPARE(ui().frame_19->isHidden(), dc);
    QCOMPARE(currentCorrectType(), dc ? int(CorrectType_DC_Lum) : int(CorrectType_8P));
    if (!dc) {
        QVERIFY(ui().radioBtnDC_Lum->isHidden());
        QVERIFY(ui().radioBtnDC_Chroma->isHidden());
    }
}

// ---- import -------------------------------------------------------------------------------------

void tst_CalibrationData::importAll()
{
    std::vector<uchar> registers(24);
    for (std::size_t i = 0; i < registers.size(); ++i)
        registers[i] = uchar(0x10 + i);
    const QString file = writeScreenFile(QStringLiteral("screen.bin"), registers);
    QVERIFY(!file.isEmpty());
    // Files of an earlier import must go.
    const QString folder = CorrectDataHelperManger::correctDataFolder();
    QDir().mkpath(folder + QStringLiteral("/old"));
    QVERIFY(binkit::writeBytes(folder + QStringLiteral("/old/9.bin"), "stale"));

    importAll(file);
    QCOMPARE(m_dialogs, QStringList{"open|Open Correction File|Correction File(*.bin);;Picture Correction File(*.png *.jpg *.bmp)"});
    QCOMPARE(appSettings().lastOpenPath, file);
    QCOMPARE(takeTips(), kImportedScreenTips);
    QVERIFY(mask()->isHidden());

    // One file per cabinet, each holding the screen's pixels under that cabinet.
    QStringList files = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    std::sort(files.begin(), files.end(), &CBinPixelData::fileNumberLess);
    QCOMPARE(files, (QStringList{"1.bin", "2.bin", "3.bin", "4.bin", "5.bin", "6.bin", "7.bin", "8.bin"}));
    CorrectDataHelperManger *manager = m_page->document();
    for (const PortBlock &block : manager->blocks()) {
        const binkit::ReadBack back = binkit::readBack(QStringLiteral("%1/%2.bin").arg(folder).arg(block.index));
        QVERIFY(back.ok);
        QCOMPARE(binkit::origin(back.layers.at(0), 0), block.rect.topLeft().toPoint());
        QVERIFY(block.helper->hasCorrectData());
    }
    QCOMPARE(labels(), (QStringList{"01-1.bin", "02-2.bin", "03-3.bin", "04-4.bin", "05-5.bin", "06-6.bin", "07-7.bin",
                                    "08-8.bin"}));
    // The file's register bytes reach the manager and the receiving cards.
    QCOMPARE(manager->registerValues(), registers);
    QCOMPARE(calkit::cardRegisters(0, 0, CBinPixelData::kRegisterAddress, 24),
             CBinPixelData::registerPayload(registers));
    QVERIFY(m_page->m_simulateWnd && m_page->m_simulateWnd->isCoeffImageInit());

    // Under 3L a screen file of five layers: every cabinet keeps the five, and the 3L send takes
    // layer 2 of its own place.
    setCurrentCorrectType(CorrectType_3L);
    const QString five = path(QStringLiteral("five.bin"));
    QVERIFY(binkit::writeHeadFile(five, kScreen, std::vector<CorrectCoefType>(5, CorrectCoefType(1)), registers));
    importAll(five);
    QVERIFY(takeTips().contains(QStringLiteral("Import Sucess!")));
    const int cabinetLayer = 128 * 128 * binkit::kRecord;
    for (const PortBlock &block : manager->blocks()) {
        QCOMPARE(block.helper->dataLayers(), 5);
        block.helper->prepareSend(CorrectType_3L);
        QCOMPARE(int(block.helper->currentLayer()), 2);
        const QByteArray sent = block.helper->workingData().mid(2 * cabinetLayer, cabinetLayer);
        QCOMPARE(binkit::entry(sent, 0, 3), quint16(2));
        QCOMPARE(binkit::origin(sent, 0), block.rect.topLeft().toPoint());
    }
    // A cabinet's load reaches that simulation: it shows what one built anew shows, also of a file
    // whose register bytes are not those of the other cabinets'.
    const QImage simulated = m_page->m_simulateWnd->image().copy();
    const QString cabinetFile = path(QStringLiteral("cabinet-five.bin"));
    QVERIFY(binkit::writeHeadFile(cabinetFile, QSize(128, 128), std::vector<CorrectCoefType>(5, CorrectCoefType(1)),
                                  std::vector<uchar>(24, 0x77), 0x9000));
    CorrectDataHelper *first = manager->helperByKey(1);
    QVERIFY(first->setConvertFilePath(cabinetFile));
    // As the cabinet's load tells the page.
    m_page->singleModifyCorrectData(first->convertRect(), first->workingData());
    QVERIFY(m_page->m_simulateWnd->image() != simulated);
    const QImage updated = m_page->m_simulateWnd->image().copy();
    m_page->on_btnSimulateCoeffImage_clicked();
    QCOMPARE(takeTips(), QStringList{"Import Sucess!"});
    QCOMPARE(m_page->m_simulateWnd->image(), updated);

    // A wall that leaves a cabinet out numbers the cabinets after it anew: each still takes the part
    // of the file at its own place.
    setCurrentCorrectType(CorrectType_8P);
    QJsonObject wiring = m_connection->toJson();
    QJsonArray ports = wiring.value(QStringLiteral("ports")).toArray();
    QJsonObject port = ports.at(0).toObject();
    QJsonArray modules = port.value(QStringLiteral("modules")).toArray();
    modules.removeLast();
    port[QStringLiteral("modules")] = modules;
    ports[0] = port;
    wiring[QStringLiteral("ports")] = ports;
    VDLConnection partial;
    QString error;
    QVERIFY2(partial.fromJson(wiring, &error), qPrintable(error));
    QVERIFY(manager->initFromConnection(&partial));
    QCOMPARE(manager->blocks().size(), kCabinets - 1);
    importAll(file);
    QVERIFY(takeTips().contains(QStringLiteral("Import Sucess!")));
    for (const PortBlock &block : manager->blocks()) {
        QVERIFY(block.helper->hasCorrectData());
        QCOMPARE(binkit::origin(block.helper->workingData(), 0), block.rect.topLeft().toPoint());
    }

    // On that wall a folder of its cabinets' files, and default data, go into every cabinet there
    // is: the imports succeed.
    const QString chosen = path(QStringLiteral("partial"));
    QVERIFY(QDir().mkpath(chosen));
    for (const PortBlock &block : manager->blocks())
        QVERIFY(QFile::copy(QStringLiteral("%1/%2.bin").arg(folder).arg(block.index),
                            QStringLiteral("%1/%2.bin").arg(chosen).arg(block.index)));
    CorrectDataHelperManger::setFolderDialog([&chosen](const QString &, const QString &) { return chosen; });
    for (QAction *action : {m_page->m_actionCorrectData, m_page->m_actionDefaultData}) {
        action->trigger();
        QCoreApplication::processEvents();
        QCOMPARE(takeTips(), QStringList{"Import Sucess!"});
    }
    QCOMPARE(QDir(CorrectDataHelperManger::defaultCorrectDataFolder()).entryList(QDir::Files).size(), kCabinets - 1);
}

void tst_CalibrationData::importAllRefused_data()
{
    QTest::addColumn<QString>("file");  // "" cancelled, "junk" a file no cabinet can be cut from
    QTest::addColumn<bool>("blocks");
    QTest::addColumn<QStringList>("tips");
    QTest::newRow("cancelled") << "" << true << QStringList{"Import Fail!"};
    QTest::newRow("not a correction file")
        << "junk" << true
        << QStringList{"junk.bin: not a readable correction file, or it cannot be cut into cabinets of 128 x 128.",
                       "Import Fail!"};
    QTest::newRow("no wiring") << "screen" << false
                               << QStringList{"Modules without connection relationships!", "Import Fail!"};
    // A file of another screen than the wall's would put its parts where the cabinets are not.
    QTest::newRow("file larger")
        << "larger" << true
        << QStringList{"larger.bin is a screen of 1024 x 256, the wall's screen is 512 x 256: nothing was imported.",
                       "Import Fail!"};
    QTest::newRow("file smaller")
        << "smaller" << true
        << QStringList{"smaller.bin is a screen of 256 x 128, the wall's screen is 512 x 256: nothing was imported.",
                       "Import Fail!"};
    // The import empties the work folder before it splits: a file chosen in there is refused.
    QTest::newRow("a file in the work folder")
        << "work" << true << QStringList{CorrectDataHelperManger::correctDataFolderRefusal(), "Import Fail!"};
}

void tst_CalibrationData::importAllRefused()
{
    QFETCH(QString, file);
    QFETCH(bool, blocks);
    QFETCH(QStringList, tips);
    const QString folder = CorrectDataHelperManger::correctDataFolder();
    QDir().mkpath(folder);
    QVERIFY(binkit::writeBytes(folder + QStringLiteral("/1.bin"), "older import"));
    QString chosen;
    if (file == QLatin1String("junk")) {
        chosen = path(QStringLiteral("junk.bin"));
        QVERIFY(binkit::writeBytes(chosen, QByteArray(4000, 'j')));
    } else if (file == QLatin1String("screen")) {
        // Its registers belong to coefficients a refused import gives no card.
        chosen = writeScreenFile(QStringLiteral("screen.bin"), std::vector<uchar>(24, 0x77));
    } else if (file == QLatin1String("work")) {
        chosen = folder + QStringLiteral("/screen.bin");
        QVERIFY(binkit::writeHeadFile(chosen, kScreen, {CorrectCoefType(1)}));
    } else if (file == QLatin1String("larger") || file == QLatin1String("smaller")) {
        chosen = path(file + QStringLiteral(".bin"));
        const QSize size = file == QLatin1String("larger") ? QSize(1024, 256) : QSize(256, 128);
        QVERIFY(binkit::writeHeadFile(chosen, size, {CorrectCoefType(1)}, std::vector<uchar>(24, 0x77)));
    }
    VDLConnection unwired;
    if (!blocks)
        m_page->document()->initFromConnection(&unwired);

    importAll(chosen);
    QStringList shown = takeTips();
    std::sort(shown.begin(), shown.end());
    std::sort(tips.begin(), tips.end());
    QCOMPARE(shown, tips);
    const QStringList left = QDir(folder).entryList(QDir::Files);
    // A cancelled import and a file in the work folder touch nothing; a refused file leaves none of
    // the older files behind.
    const QStringList expected = file.isEmpty()                   ? QStringList{"1.bin"}
                                 : file == QLatin1String("junk") ? QStringList()
                                 : file == QLatin1String("work") ? QStringList{"1.bin", "screen.bin"}
                                                                 : left;
    QCOMPARE(left, expected);
    for (const PortBlock &block : m_page->document()->blocks())
        QVERIFY(!block.helper->hasCorrectData());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
}

void tst_CalibrationData::cardChangeRows(const QStringList &actions)
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("meanwhile");
    for (const QString &action : actions) {
        const QString prefix = action.isEmpty() ? QString() : action + QStringLiteral(", ");
        QTest::newRow(qPrintable(prefix + QStringLiteral("the page's card goes"))) << action << "A gone";
        QTest::newRow(qPrintable(prefix + QStringLiteral("another card comes into use"))) << action << "B connected";
    }
}

bool tst_CalibrationData::useCardA(bool aGone)
{
    return (!aGone || TestWall::connect(calkit::kDemoSenderB)) && TestWall::use(calkit::kDemoSenderA);
}

bool tst_CalibrationData::turnToCardB(bool aGone)
{
    bool changed = false;
    if (aGone) {
        changed = gapkit::unplug(calkit::kDemoSenderA);
        m_page->slot_DisConnectItem(calkit::kDemoSenderA);
    } else {
        changed = TestWall::connect(calkit::kDemoSenderB);
        m_page->slot_ConnectItem();
    }
    return changed;
}

bool tst_CalibrationData::turnToCardBRewired(bool aGone)
{
    const bool changed = turnToCardB(aGone);
    VDLConnection wiring =
        SimWall::instance().read([](const SimWallModel &model) { return model.card(calkit::kDemoSenderB)->connection; });
    m_page->document()->initFromConnection(&wiring);
    return changed;
}

bool tst_CalibrationData::showCard(const QUuid &card)
{
    const bool used = TestWall::use(card);
    m_page->slot_ConnectItem();
    return used && m_page->pageCard() == card;
}

bool tst_CalibrationData::importShownCardB(const std::vector<uchar> &registers)
{
    if (!TestWall::connect(calkit::kDemoSenderB) || !showCard(calkit::kDemoSenderB))
        return false;
    VDLConnection wiring =
        SimWall::instance().read([](const SimWallModel &model) { return model.card(calkit::kDemoSenderB)->connection; });
    m_page->document()->initFromConnection(&wiring);
    const QString folder = writeCardBCabinets(registers);
    CorrectDataHelperManger::setFolderDialog([folder](const QString &, const QString &) { return folder; });
    m_page->importWith(m_page->m_actionCorrectData);
    QCoreApplication::processEvents();
    return m_page->document()->hasLoadedCorrectData();
}

QString tst_CalibrationData::writeCardBCabinets(const std::vector<uchar> &registers) const
{
    const QString folder = path(QStringLiteral("b_cabinets"));
    QDir().mkpath(folder);
    for (const QString &name : {QStringLiteral("1.bin"), QStringLiteral("2.bin")}) {
        if (!binkit::writeHeadFile(folder + QLatin1Char('/') + name, QSize(256, 128), {CorrectCoefType(1)}, registers))
            return QString();
    }
    return folder;
}

QString tst_CalibrationData::otherWallTip(const CardHandle &cardA, bool aGone)
{
    return aGone ? cardA.goneText()
                 : QStringLiteral("The page now shows another sender card: nothing was imported.");
}

void tst_CalibrationData::importWhileTheCardChanges_data()
{
    cardChangeRows({QStringLiteral("ImportALL"), QStringLiteral("CorrectData")});
}

// While the file or folder is chosen the page comes to show DemoSender_B (2 cabinets of 256 x 128,
// a screen of 512 x 128): what was chosen for A's wall goes to no card's cabinets, and its register
// bytes to no card.
void tst_CalibrationData::importWhileTheCardChanges()
{
    QFETCH(QString, action);
    QFETCH(QString, meanwhile);
    const bool aGone = meanwhile == QLatin1String("A gone");
    const bool wholeScreen = action == QLatin1String("ImportALL");
    QVERIFY(useCardA(aGone));
    const std::vector<uchar> registers(24, 0x5a);
    const QString file = path(QStringLiteral("b_screen.bin"));
    QVERIFY(binkit::writeHeadFile(file, QSize(512, 128), {CorrectCoefType(1)}, registers));
    const QString folder = writeCardBCabinets(registers);
    QVERIFY(!folder.isEmpty());
    bool changed = false;
    const auto toCardB = [&] { changed = turnToCardBRewired(aGone); };
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        toCardB();
        return CorrectDataHelper::FileChoice{file, QString()};
    });
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        toCardB();
        return folder;
    });
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    const CardHandle cardA = CardHandle::of(calkit::kDemoSenderA);
    takeTips();
    SimWall::instance().callLog().clear();

    if (wholeScreen)
        m_page->on_btnImport_3_clicked();
    else
        m_page->importWith(m_page->m_actionCorrectData);
    QCoreApplication::processEvents();

    QVERIFY(changed);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QCOMPARE(m_page->document()->blocks().size(), 2);
    for (const PortBlock &block : m_page->document()->blocks())
        QVERIFY(!block.helper->hasCorrectData());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    QStringList tips = takeTips();
    std::sort(tips.begin(), tips.end());
    QCOMPARE(tips, (QStringList{QStringLiteral("Import Fail!"), otherWallTip(cardA, aGone)}));
}

// DemoSender_B's data were imported and simulated while the page showed B; A, with none, is shown.
// While A's whole-screen file is chosen B is shown and then A again: the file's register bytes go to
// A, the card the file was chosen for and whose cabinets took it.
void tst_CalibrationData::importAllOverATurnAndBack()
{
    QVERIFY(importShownCardB());
    QVERIFY(showCard(calkit::kDemoSenderA));
    QVERIFY(!m_page->document()->hasLoadedCorrectData());
    const QString file = writeScreenFile(QStringLiteral("a_screen.bin"), std::vector<uchar>(24, 0x5a));
    bool turned = false;
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        turned = showCard(calkit::kDemoSenderB) && showCard(calkit::kDemoSenderA);
        return CorrectDataHelper::FileChoice{file, QString()};
    });
    takeTips();
    SimWall::instance().callLog().clear();
    m_page->on_btnImport_3_clicked();
    QCoreApplication::processEvents();
    QVERIFY(turned);
    QVERIFY(m_page->document()->hasLoadedCorrectData());
    QVERIFY(takeTips().contains(QStringLiteral("Import Sucess!")));
    const QVector<SimCall> writes = SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister);
    // Each cabinet's part at its load, and the file's own bytes once the cabinets took it: all A's.
    QCOMPARE(writes.size(), kCabinets + 1);
    for (const SimCall &write : writes) {
        QCOMPARE(write.card, calkit::kDemoSenderA);
        QCOMPARE(write.args.value(3).toByteArray(), QByteArray(24, char(0x5a)));
    }
}

void tst_CalibrationData::actionsWithNoCardShown_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("Send") << "Send";
    QTest::newRow("Import, CorrectData") << "CorrectData";
    QTest::newRow("ImportALL") << "ImportALL";
}

// DemoSender_B's data were imported while the page showed B; A was shown next and went, B not in
// use: the page shows no card. B then comes into use before the page hears of it: the page's
// actions reach no card, as its cure, reload and erase do, and B's work stays as it was.
void tst_CalibrationData::actionsWithNoCardShown()
{
    QFETCH(QString, action);
    QVERIFY(importShownCardB(std::vector<uchar>(24, 0x5a)));
    CorrectDataHelperManger *ofB = m_page->document();
    QVERIFY(showCard(calkit::kDemoSenderA));
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(calkit::kDemoSenderB), DAPI::ER_Success);
    m_page->slot_DisConnectItem(calkit::kDemoSenderB);
    QVERIFY(gapkit::unplug(calkit::kDemoSenderA));
    m_page->slot_DisConnectItem(calkit::kDemoSenderA);
    QVERIFY(m_page->m_shownCard.isNull());
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    QCOMPARE(ShownCard::cardInUse(), calkit::kDemoSenderB);
    QList<QByteArray> before;
    for (const PortBlock &block : ofB->blocks())
        before << block.helper->workingData();
    const QString file = writeScreenFile(QStringLiteral("screen.bin"), std::vector<uchar>(24, 0x77));
    chooseFile(file);
    takeTips();
    SimWall::instance().callLog().clear();

    if (action == QLatin1String("Send"))
        m_page->on_btnSend_clicked();
    else if (action == QLatin1String("CorrectData"))
        m_page->importWith(m_page->m_actionCorrectData);
    else
        m_page->on_btnImport_3_clicked();
    QCoreApplication::processEvents();

    QStringList writes;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (simOpName(call.op).startsWith(QLatin1String("Write")))
            writes << simOpName(call.op) + QLatin1Char(' ') + call.card.toString();
    }
    QVERIFY2(writes.isEmpty(), qPrintable(writes.join(QLatin1String(", "))));
    QList<QByteArray> after;
    for (const PortBlock &block : ofB->blocks())
        after << block.helper->workingData();
    QVERIFY(after == before);
}

// Junk correction files: the refusal names each file with its reason, counts the files taken and
// refused apart, and stays until the user closes it.
void tst_CalibrationData::junkFilesRefusalStays_data()
{
    QTest::addColumn<bool>("wholeScreen");
    QTest::newRow("Import, CorrectData") << false;
    QTest::newRow("whole-screen import") << true;
}

void tst_CalibrationData::junkFilesRefusalStays()
{
    QFETCH(bool, wholeScreen);
    QTemporaryDir junk;
    QVERIFY(junk.isValid());
    QRandomGenerator random(124);
    const auto write = [&](const QString &name, int size) {
        QByteArray bytes(size, '\0');
        for (char &byte : bytes)
            byte = char(random.bounded(256));
        QVERIFY(binkit::writeBytes(junk.filePath(name), bytes));
    };
    write(QStringLiteral("1.png"), 5000);
    write(QStringLiteral("2.bin"), 3000);
    write(QStringLiteral("3.txt"), 100);
    CorrectDataHelper::setFileDialog([&](bool, const QString &, const QString &, const QString &) {
        return CorrectDataHelper::FileChoice{junk.filePath(QStringLiteral("2.bin")), QString()};
    });
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) { return junk.path(); });
    takeTips();
    if (wholeScreen)
        m_page->on_btnImport_3_clicked();
    else
        m_page->importWith(m_page->m_actionCorrectData);
    QList<ProgressMessageWnd *> refusals;
    for (ProgressMessageWnd *window : m_page->findChildren<ProgressMessageWnd *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (window->isVisible() && window->text() != QLatin1String("Import Fail!"))
            refusals << window;
    }
    QCOMPARE(refusals.size(), 1);
    QVERIFY(!refusals.first()->closesByItself());
    // The user closes it: its close button is there to press.
    auto *close = refusals.first()->findChild<QToolButton *>(QStringLiteral("toolBtnClose"));
    QVERIFY(close);
    QVERIFY(close->isVisible());
    const QPointer<ProgressMessageWnd> refusal(refusals.first());
    const QString text = refusal->text();
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!refusal || !refusal->isVisible());
    const QStringList lines = text.split(QLatin1Char('\n'));
    if (wholeScreen) {
        QVERIFY2(lines.first().startsWith(QStringLiteral("2.bin: not a readable correction file")), qPrintable(lines.first()));
    } else {
        QVERIFY2(lines.first().startsWith(QStringLiteral("0 files were imported, 2 were refused.")), qPrintable(lines.first()));
        QVERIFY(lines.size() >= 3);
    }
    takeTips();
}

void tst_CalibrationData::defaultData_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("layers");
    QTest::newRow("8P") << int(CorrectType_8P) << 1;
    QTest::newRow("ALL") << int(CorrectType_ALL) << 5;
}

void tst_CalibrationData::defaultData()
{
    QFETCH(int, type);
    QFETCH(int, layers);
    setCurrentCorrectType(type);
    // An earlier answer to the correction-data question left CorrectData the menu's active action:
    // the action the user triggers still decides.
    m_page->m_importMenu->setActiveAction(m_page->m_actionCorrectData);
    QCOMPARE(m_page->m_importMenu->activeAction(), m_page->m_actionCorrectData);
    QStringList folderDialogs;
    CorrectDataHelperManger::setFolderDialog([&](const QString &title, const QString &) {
        folderDialogs << title;
        return QString();
    });
    m_page->m_actionDefaultData->trigger();
    QCoreApplication::processEvents();
    QVERIFY(folderDialogs.isEmpty());
    QCOMPARE(takeTips(), QStringList{"Import Sucess!"});
    const QString folder = CorrectDataHelperManger::defaultCorrectDataFolder();
    QCOMPARE(QDir(folder).entryList(QDir::Files).size(), kCabinets);
    const binkit::ReadBack back = binkit::readBack(folder + QStringLiteral("/5.bin"));
    QVERIFY(back.ok);
    QCOMPARE(int(back.types.size()), layers);
    QCOMPARE(back.rect, CorrectRect(0, 0, 128, 128));
    QCOMPARE(labels(), (QStringList{"01-1.bin", "02-2.bin", "03-3.bin", "04-4.bin", "05-5.bin", "06-6.bin", "07-7.bin",
                                    "08-8.bin"}));
}

void tst_CalibrationData::importAsksForEditsNotExported_data()
{
    QTest::addColumn<QString>("action");  // "ImportALL", "CorrectData" or "DefaultData"
    QTest::addColumn<int>("edits");       // cabinets with a board rate set and not exported
    QTest::newRow("ImportALL, board rate not exported") << "ImportALL" << 1;
    QTest::newRow("CorrectData, board rate not exported") << "CorrectData" << 1;
    QTest::newRow("DefaultData, board rate not exported") << "DefaultData" << 1;
    QTest::newRow("DefaultData, nothing edited") << "DefaultData" << 0;
    QTest::newRow("ImportALL, two cabinets' rates not exported") << "ImportALL" << 2;
    // The edited cabinet's own "Load Correct File": it drops that cabinet's work only.
    QTest::newRow("cabinet's own load, board rate not exported") << "cabinet" << 1;
    QTest::newRow("cabinet's own load, two cabinets' rates not exported") << "cabinet" << 2;
    // A board's own "Load Correct File": it drops that board's rates on the layer it replaces.
    QTest::newRow("board's own load, its rate not exported") << "board" << 1;
    QTest::newRow("board's own load, nothing edited") << "board" << 0;
    QTest::newRow("board's own load, another board's rate not exported") << "other board" << 1;
    // Deleting a cabinet's or a board's file drops what loading one over it drops.
    QTest::newRow("cabinet's own delete, board rate not exported") << "cabinet delete" << 1;
    QTest::newRow("cabinet's own delete, nothing edited") << "cabinet delete" << 0;
    QTest::newRow("board's own delete, its rate not exported") << "board delete" << 1;
    QTest::newRow("board's own delete, nothing edited") << "board delete" << 0;
}

// An import replaces every cabinet's data: edits not exported are offered for export first, once;
// the question closed imports nothing. Data with nothing unexported are replaced without a question.
void tst_CalibrationData::importAsksForEditsNotExported()
{
    QFETCH(QString, action);
    QFETCH(int, edits);
    const QString file = writeScreenFile(QStringLiteral("edited.bin"));
    importAll(file);
    takeTips();
    CorrectDataHelperManger *manager = m_page->document();
    QVERIFY(manager->blocks().size() >= edits);
    for (const PortBlock &block : manager->blocks().values().mid(0, edits)) {
        CorrectDataHelper *helper = block.helper;
        const quint16 key = helper->boards().firstKey();
        ModuleCorrectInfo entry = helper->boards().value(key);
        entry.rates[0] = 1.25;
        helper->setModuleInfo(key, entry, true);
        QVERIFY(manager->hasUnsavedCorrectData());
    }
    const bool edited = edits > 0;
    QList<QByteArray> before;
    for (const PortBlock &block : manager->blocks())
        before << block.helper->workingData();
    int foldersAsked = 0;
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        ++foldersAsked;
        return QString();
    });
    m_dialogs.clear();

    gapkit::MessageAnswers answers({ProgressMessageWnd::kClosedResult});
    const bool boardLoad = action.endsWith(QLatin1String("board"));
    const bool deletion = action.endsWith(QLatin1String("delete"));
    bool singleDone = false;
    if (deletion) {
        CorrectDataHelper *helper = manager->blocks().first().helper;
        helper->setCurrentModule(helper->boards().firstKey());
        singleDone = action == QLatin1String("board delete") ? helper->deleteCorrectFileFromPCB()
                                                             : helper->deleteCorrectFile();
    } else if (boardLoad) {
        CorrectDataHelper *helper = manager->blocks().first().helper;
        const quint16 key = action == QLatin1String("board") ? helper->boards().firstKey() : helper->boards().lastKey();
        QVERIFY(key != helper->boards().firstKey() || action == QLatin1String("board"));
        const QString boardFile = path(QStringLiteral("board.bin"));
        QVERIFY(binkit::writeHeadFile(boardFile, helper->boards().value(key).rect.size().toSize(), {CorrectCoefType(1)}));
        chooseFile(boardFile);
        m_dialogs.clear();
        helper->setCurrentModule(key);
        singleDone = helper->addCorrectFileFromPCB();
    } else if (action == QLatin1String("cabinet")) {
        QVERIFY(!manager->blocks().first().helper->addCorrectFile());
    } else if (action == QLatin1String("ImportALL")) {
        m_page->on_btnImport_3_clicked();
    } else {
        m_page->importWith(action == QLatin1String("CorrectData") ? m_page->m_actionCorrectData
                                                                  : m_page->m_actionDefaultData);
    }
    QCoreApplication::processEvents();

    if (!edited || action == QLatin1String("other board")) {
        QVERIFY2(answers.texts.isEmpty(), qPrintable(answers.texts.join(QLatin1Char('\n'))));
        if (boardLoad || deletion)
            QVERIFY(singleDone);
        else
            QVERIFY(takeTips().contains(QStringLiteral("Import Sucess!")));
        return;
    }
    QVERIFY(!singleDone);
    // No Part gives this question: the guard's own, naming what would be lost on which card (not
    // the leave question's "…before leaving.").
    // The cabinets whose work the action drops: all for an import, the one for a cabinet's load or delete.
    const int lost = action == QLatin1String("cabinet") || boardLoad || deletion ? 1 : edits;
    QCOMPARE(answers.texts, QStringList{QStringLiteral("Calibration data adjusted on %1 cabinet(s) and not exported on "
                                                       "%2 would be lost.")
                                            .arg(lost)
                                            .arg(m_page->pageCardHandle().name())});
    QCOMPARE(answers.buttons.value(0), (QStringList{"Export", "Discard"}));
    QVERIFY(m_dialogs.isEmpty());
    QCOMPARE(foldersAsked, 0);
    QList<QByteArray> after;
    for (const PortBlock &block : manager->blocks())
        after << block.helper->workingData();
    QVERIFY(after == before);
    QVERIFY(manager->hasUnsavedCorrectData());
}

void tst_CalibrationData::askForCorrectData_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("loaded");  // the folder the labels' files come from, empty for none
    QTest::newRow("CorrectData") << 1 << "chosen";
    QTest::newRow("DefaultData") << 0 << "default";
    QTest::newRow("closed") << 255 << "";
    // The work folder is refused, and the user is told why.
    QTest::newRow("CorrectData from the work folder") << 1 << "work";
}

void tst_CalibrationData::askForCorrectData()
{
    QFETCH(int, answer);
    QFETCH(QString, loaded);
    // A folder of named cabinet files for CorrectData.
    const QString chosen = path(QStringLiteral("chosen"));
    QDir(chosen).removeRecursively();
    QDir().mkpath(chosen);
    const QString file = path(QStringLiteral("cabinet.bin"));
    QVERIFY(binkit::writeHeadFile(file, QSize(128, 128), {CorrectCoefType(1)}));
    for (int n = 1; n <= kCabinets; ++n)
        QVERIFY(QFile::copy(file, QStringLiteral("%1/wall_%2.bin").arg(chosen).arg(n)));
    QStringList folderDialogs;
    const bool refused = loaded == QLatin1String("work");
    const QString work = CorrectDataHelperManger::correctDataFolder();
    if (refused) {
        QDir().mkpath(work);
        QVERIFY(QFile::copy(file, work + QStringLiteral("/wall_1.bin")));
    }
    CorrectDataHelperManger::setFolderDialog([&](const QString &title, const QString &) {
        folderDialogs << title;
        return refused ? work : chosen;
    });

    gapkit::MessageAnswers answers({answer});
    m_page->askForCorrectData();
    QCoreApplication::processEvents();
    QCOMPARE(answers.texts, QStringList{"Need to import a full screen correction file before performing sewing operations"});
    QCOMPARE(answers.buttons.value(0), (QStringList{"CorrectData ", "DefaultData"}));
    QCOMPARE(folderDialogs, answer == 1 ? QStringList{"Open Full Screen Data Directory"} : QStringList());
    // Position-coded cabinet files are out of line too; only the import's own tip matters here.
    QStringList tips = takeTips();
    tips.erase(std::remove_if(tips.begin(), tips.end(),
                              [](const QString &tip) { return tip.startsWith(QLatin1String("At present,")); }),
               tips.end());
    if (refused) {
        QCOMPARE(tips, (QStringList{CorrectDataHelperManger::correctDataFolderRefusal(), "Import Fail!"}));
        QVERIFY(QFile::exists(work + QStringLiteral("/wall_1.bin")));
    } else {
        QCOMPARE(tips, loaded.isEmpty() ? QStringList() : QStringList{"Import Sucess!"});
    }
    const QString third = calkit::cell(scene(), 3)->getText();
    if (loaded == QLatin1String("chosen"))
        QCOMPARE(third, QStringLiteral("03-wall_3.bin"));
    else if (loaded == QLatin1String("default"))
        QCOMPARE(third, QStringLiteral("03-3.bin"));
    else
        QVERIFY(!third.endsWith(QLatin1String(".bin")));
}

void tst_CalibrationData::askForCorrectDataWhileTheCardChanges_data()
{
    cardChangeRows({QStringLiteral("DefaultData"), QStringLiteral("CorrectData")});
}

// The correction-data question was asked for DemoSender_A's wall; while it is up the page comes to
// show DemoSender_B: the answer imports nothing into B's cabinets, and the user is told why.
void tst_CalibrationData::askForCorrectDataWhileTheCardChanges()
{
    QFETCH(QString, action);
    QFETCH(QString, meanwhile);
    const bool aGone = meanwhile == QLatin1String("A gone");
    QVERIFY(useCardA(aGone));
    const QString folder = writeCardBCabinets();
    QVERIFY(!folder.isEmpty());
    QStringList folderDialogs;
    CorrectDataHelperManger::setFolderDialog([&](const QString &title, const QString &) {
        folderDialogs << title;
        return folder;
    });
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    const CardHandle cardA = CardHandle::of(calkit::kDemoSenderA);
    bool changed = false;
    gapkit::MessageAnswers answers({action == QLatin1String("CorrectData") ? 1 : 0},
                                   [&] { changed = turnToCardBRewired(aGone); });
    takeTips();

    m_page->askForCorrectData();
    QCoreApplication::processEvents();

    QVERIFY(changed);
    QCOMPARE(answers.texts.size(), 1);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QVERIFY(folderDialogs.isEmpty());
    QVERIFY(!m_page->document()->hasLoadedCorrectData());
    QCOMPARE(takeTips(), QStringList{otherWallTip(cardA, aGone)});
}

void tst_CalibrationData::send()
{
    const auto switchesOfA = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            const SimSenderCard *card = model.card(calkit::kDemoSenderA);
            return qMakePair(card->correctionSwitch, card->hdmiByPass);
        });
    };
    const auto shownSwitches = [this] {
        return qMakePair(ui().btnSwitchCorrect->isChecked(), ui().pushButton_ByPass->isChecked());
    };
    const auto cardBefore = switchesOfA();
    const auto shownBefore = shownSwitches();
    QVERIFY(!cardBefore.first);
    // Nothing loaded: the tip, nothing to cure, and the switches of the card and of the page as
    // they were.
    m_page->on_btnSend_clicked();
    QCOMPARE(takeTips(), QStringList{"The correction data is empty. Please import and try again."});
    QVERIFY(!m_page->document()->holdsUncured());
    QVERIFY(mask()->isHidden());
    QCOMPARE(switchesOfA(), cardBefore);
    QCOMPARE(shownSwitches(), shownBefore);

    m_page->m_actionDefaultData->trigger();
    QCoreApplication::processEvents();
    takeTips();
    m_page->on_btnSend_clicked();
    // A send that goes out switches the correction on.
    QVERIFY(switchesOfA().first);
    QVERIFY(ui().btnSwitchCorrect->isChecked());
    QVERIFY(m_page->document()->holdsUncured());
    QVERIFY(m_page->blockDisConnectItem());
    QVERIFY(mask()->isHidden());
    QVERIFY(takeTips().isEmpty());

    // The pictures stay on show over the wall's place while the manager reads the wiring again,
    // and their run ends as usual.
    QVERIFY(gapkit::sendsOnShow() > 0);
    m_page->document()->initFromConnection(m_connection);
    QTRY_COMPARE(gapkit::sendsOnShow(), 0);

    // Another send running: the tip names it, not empty data.
    m_page->document()->markUncured(false, CardMark::AllKinds);
    {
        const TestScreenHelper::SendTurn running;
        m_page->on_btnSend_clicked();
    }
    QCOMPARE(takeTips(), QStringList{"Another calibration data send is running. Please wait until it ends."});
    QVERIFY(!m_page->document()->holdsUncured());
    QVERIFY(mask()->isHidden());
}

void tst_CalibrationData::sendWhileTheCardChanges_data()
{
    cardChangeRows();
}

// The page comes to show DemoSender_B while A's data are on show: the data not cured are A's, and
// the page does not take them for B's (nor offer to cure B for them).
void tst_CalibrationData::sendWhileTheCardChanges()
{
    QFETCH(QString, meanwhile);
    const bool aGone = meanwhile == QLatin1String("A gone");
    QVERIFY(useCardA(aGone));
    m_page->m_actionDefaultData->trigger();
    QCoreApplication::processEvents();
    takeTips();

    bool changed = false;
    QTimer duringShow;
    QObject::connect(&duringShow, &QTimer::timeout, m_page.get(), [&] {
        if (gapkit::sendsOnShow() == 0)
            return;
        duringShow.stop();
        changed = turnToCardB(aGone);
    });
    duringShow.start(0);
    m_page->on_btnSend_clicked();
    QVERIFY(changed);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    QCOMPARE(m_page->uncuredCards(), aGone ? QList<QUuid>() : QList<QUuid>{calkit::kDemoSenderA});
    QVERIFY(!m_page->document()->holdsUncured());
    takeTips();
}

// The page still shows DemoSender_A when B, in use, has had its wiring (built like A's) read into
// the cabinets before the page heard of B: ImportALL on A's page writes no register bytes to A's
// receiving cards, whose cabinets are not those that would take the file.
void tst_CalibrationData::cabinetsOfTheCardInUseOnAPageOfAnother()
{
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *a = model.card(calkit::kDemoSenderA);
        SimSenderCard *b = model.card(calkit::kDemoSenderB);
        b->connection = a->connection;
        b->ports = a->ports;
    });
    const auto registersOf = [](const QUuid &sender) {
        return SimWall::instance().read([&sender](const SimWallModel &model) {
            QList<QByteArray> registers;
            for (const SimPort &port : model.card(sender)->ports)
                for (const SimReceivingCard &card : port.cards)
                    registers.append(card.readRegisters(CBinPixelData::kRegisterAddress, 24));
            return registers;
        });
    };
    const QList<QByteArray> before = registersOf(calkit::kDemoSenderA);
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    QVERIFY(TestWall::use(calkit::kDemoSenderB));
    QCOMPARE(DAPI::ReadConnection(true, 2000), DAPI::ER_Success);
    // B's wiring builds B's own document; the page still shows A's.
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    QVERIFY(manager->initFromConnection(DAPI::GetConnection()));
    QCOMPARE(manager->helperByKey(1)->card(), calkit::kDemoSenderB);
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderA);
    QVERIFY(m_page->document() != manager);
    const QList<QByteArray> beforeB = registersOf(calkit::kDemoSenderB);

    // An import on A's page is A's work: none of its bytes reach B's cards, nor A's while B is in use.
    importAll(writeScreenFile(QStringLiteral("screen.bin"), std::vector<uchar>(24, 0x44)));
    QCOMPARE(registersOf(calkit::kDemoSenderA), before);
    QCOMPARE(registersOf(calkit::kDemoSenderB), beforeB);
    QVERIFY(!manager->hasLoadedCorrectData());
}

void tst_CalibrationData::cabinetsOfAnotherCard_data()
{
    QTest::addColumn<QString>("action");  // a menu entry of cabinet 1, or an action of the page
    QTest::addColumn<bool>("overData");   // the cabinets hold A's data, with register bytes 0x33
    for (const char *action : {"Load Correct File", "Erase Correct Data", "Save Correct Data", "Reload Correct File",
                               "ImportALL", "CorrectData"})
        QTest::newRow(action) << QString::fromLatin1(action) << false;
    // B's file changes neither A's data nor the registers kept for A's cards.
    QTest::newRow("ImportALL over A's data") << QStringLiteral("ImportALL") << true;
    // A's data reach neither B's cards nor files chosen on B's page, and stay; A's cabinet exports
    // its own data to the file chosen from its menu.
    for (const char *action : {"Simulate", "ExportALL", "Export", "Export Correct File", "Delete Correct File"})
        QTest::newRow(action) << QString::fromLatin1(action) << true;
}

// DemoSender_B drives a wall built like A's. The page showed A, then B is connected: the page shows
// B's own document, which holds none of A's cabinets; A's stay in A's document. What A's cabinet
// (its menu still open) or B's page does reaches neither card with A's data, and A's data stay.
void tst_CalibrationData::cabinetsOfAnotherCard()
{
    QFETCH(QString, action);
    QFETCH(bool, overData);
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *a = model.card(calkit::kDemoSenderA);
        SimSenderCard *b = model.card(calkit::kDemoSenderB);
        b->connection = a->connection;
        b->ports = a->ports;
        for (SimPort &port : a->ports)
            for (SimReceivingCard &card : port.cards)
                card.calibration = SimCalibrationStore{"A live", "A saved"};
    });
    const auto cardsOfA = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            QList<QPair<QByteArray, QByteArray>> cards;
            for (const SimPort &port : model.card(calkit::kDemoSenderA)->ports)
                for (const SimReceivingCard &card : port.cards)
                    cards.append({card.calibration.live + '|' + card.calibration.saved,
                                  card.readRegisters(CBinPixelData::kRegisterAddress, 24)});
            return cards;
        });
    };
    if (overData) {
        importAll(writeScreenFile(QStringLiteral("a_screen.bin"), std::vector<uchar>(24, 0x33)));
        QVERIFY(m_page->document()->hasLoadedCorrectData());
    }
    // What the cabinets hold in memory: their data and the registers their cards are to take.
    const auto heldByCabinets = [] {
        QList<QPair<QByteArray, std::vector<uchar>>> held;
        const CorrectDataHelperManger *ofA = CorrectManger::documentOf(CardHandle::of(calkit::kDemoSenderA));
        for (const PortBlock &block : ofA->blocks()) {
            if (block.helper)
                held.append({block.helper->workingData(), block.helper->pixelData()->registerValues()});
        }
        return qMakePair(held, ofA->registerValues());
    };
    const auto heldBefore = heldByCabinets();
    const auto before = cardsOfA();
    QVERIFY(TestWall::connect(calkit::kDemoSenderB));
    m_page->slot_ConnectItem();
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::of(calkit::kDemoSenderA));
    QVERIFY(m_page->document() != manager);
    for (const PortBlock &block : m_page->document()->blocks())
        QVERIFY(block.helper->card() != calkit::kDemoSenderA);
    QCOMPARE(manager->blocks().size(), kCabinets);
    CorrectDataHelper *first = manager->helperByKey(1);
    QVERIFY(first);
    QCOMPARE(first->card(), calkit::kDemoSenderA);

    const std::vector<uchar> registers(24, 0x44);
    const QString cabinetFile = path(QStringLiteral("cabinet_1.bin"));
    QVERIFY(binkit::writeHeadFile(cabinetFile, QSize(calkit::kCabinet, calkit::kCabinet), {CorrectCoefType(1)},
                                  registers));
    takeTips();
    SimWall::instance().callLog().clear();
    LogCapture log;
    // Where an export would write.
    const QString written = path(QStringLiteral("written"));
    QDir().mkpath(written);
    const QString writtenFile = written + QStringLiteral("/screenB.bin");
    const QStringList pageActions{"ImportALL", "CorrectData", "Simulate", "ExportALL", "Export"};
    if (action == QLatin1String("ImportALL")) {
        importAll(writeScreenFile(QStringLiteral("b_screen.bin"), registers));
    } else if (action == QLatin1String("Simulate")) {
        m_page->on_btnSimulateCoeffImage_clicked();
    } else if (action == QLatin1String("ExportALL")) {
        chooseFile(writtenFile);
        m_page->on_btnExport_2_clicked();
    } else if (action == QLatin1String("Export")) {
        CorrectDataHelperManger::setFolderDialog([written](const QString &, const QString &) { return written; });
        m_page->on_btnExport_clicked();
    } else if (action == QLatin1String("CorrectData")) {
        const QString folder = path(QStringLiteral("b_cabinets"));
        QDir().mkpath(folder);
        for (int n = 1; n <= kCabinets; ++n)
            QVERIFY(QFile::copy(cabinetFile, QStringLiteral("%1/b_%2.bin").arg(folder).arg(n)));
        CorrectDataHelperManger::setFolderDialog([folder](const QString &, const QString &) { return folder; });
        m_page->importWith(m_page->m_actionCorrectData);
    } else {
        chooseFile(action.startsWith(QLatin1String("Export")) ? writtenFile : cabinetFile);
        QAction *entry = nullptr;
        for (QAction *candidate : first->correctMenu()->actions()) {
            if (candidate->text() == action)
                entry = candidate;
        }
        QVERIFY(entry);
        entry->trigger();
    }
    QCoreApplication::processEvents();

    QCOMPARE(cardsOfA(), before);
    QVERIFY(dataCalls().isEmpty());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    QCOMPARE(manager->hasLoadedCorrectData(), overData);
    QVERIFY(heldByCabinets() == heldBefore);
    if (action == QLatin1String("Export Correct File")) {
        // A file the user chose from A's own cabinet takes A's data: a file, nothing for a card,
        // whichever card is in use.
        QVERIFY(QFileInfo(writtenFile).size() > 0);
        QVERIFY(!log.all().contains(CorrectDataHelperManger::otherCardRefusal()));
        QVERIFY(QFile::remove(writtenFile));  // the rows share the folder
        return;
    }
    QVERIFY(QDir(written).isEmpty());
    // A's cabinet says why; B's page has no cabinet of A's to act on.
    if (!pageActions.contains(action))
        QVERIFY(log.all().contains(CorrectDataHelperManger::otherCardRefusal()));
}

// The page turned from A to B while A's cabinet menu was open, and A came into use again before the
// page heard of it. A's cabinet's own "Load Correct File" would replace A's work not exported: the
// page's question and export are B's, so neither asks about A's work in B's name nor exports B's
// data for it; the load is refused and A's work stays.
void tst_CalibrationData::cabinetLoadOfACardNotShown()
{
    importAll(writeScreenFile(QStringLiteral("a_screen.bin")));
    CorrectDataHelperManger *ofA = m_page->document();
    CorrectDataHelper *first = ofA->helperByKey(1);
    QVERIFY(first);
    const quint16 key = first->boards().firstKey();
    ModuleCorrectInfo entry = first->boards().value(key);
    entry.rates[0] = 1.25;
    first->setModuleInfo(key, entry, true);
    QVERIFY(first->holdsUnexportedWork());
    const QByteArray adjusted = first->workingData();
    QVERIFY(turnToCardB(false));
    QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
    // B's page holds data of its own, which an export would write.
    importAll(writeScreenFile(QStringLiteral("b_screen.bin")));
    QVERIFY(TestWall::use(calkit::kDemoSenderA));
    QCOMPARE(first->card(), calkit::kDemoSenderA);
    takeTips();
    int foldersAsked = 0;
    CorrectDataHelperManger::setFolderDialog([&](const QString &, const QString &) {
        ++foldersAsked;
        return path(QStringLiteral("exported"));
    });
    QVERIFY(QDir().mkpath(path(QStringLiteral("exported"))));
    const auto noDialog = qScopeGuard([] { CorrectDataHelperManger::setFolderDialog(nullptr); });
    const QString cabinetFile = path(QStringLiteral("cabinet_1.bin"));
    QVERIFY(binkit::writeHeadFile(cabinetFile, QSize(calkit::kCabinet, calkit::kCabinet), {CorrectCoefType(1)},
                                  std::vector<uchar>(24, 0x44)));
    chooseFile(cabinetFile);

    gapkit::MessageAnswers answers({1});  // "Export"
    QVERIFY(!first->addCorrectFile());
    QCoreApplication::processEvents();
    QVERIFY2(answers.texts.isEmpty(), qPrintable(answers.texts.join(QLatin1Char('\n'))));
    QCOMPARE(foldersAsked, 0);
    QCOMPARE(first->workingData(), adjusted);
    QVERIFY(first->holdsUnexportedWork());
    QVERIFY(takeTips().contains(QStringLiteral("The page shows another card now: nothing was done.")));
}

// ---- cure, reload, erase ------------------------------------------------------------------------

void tst_CalibrationData::cure_data()
{
    QTest::addColumn<int>("paramWait");  // -1: the keys are missing
    QTest::addColumn<int>("grayWait");
    QTest::addColumn<bool>("grayFine");
    QTest::addColumn<bool>("lowGray");
    QTest::addColumn<SimOp>("failing");  // an op that fails, or the save op itself for none
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<bool>("cured");
    QTest::addColumn<bool>("flagCleared");
    // B shown, its cards' Grayscale Fine off but their register block answered short; the switch
    // kept what it showed for A.
    QTest::addColumn<bool>("bShort");

    const Ops plain{SimOp::WriteSaveRCParam, SimOp::WriteCalibrationDataSave};
    const Ops fine{SimOp::WriteSaveRCParam, SimOp::WriteGaryDataAutoErase, SimOp::WriteCalibrationDataSave};
    const SimOp none = SimOp::ReadBrightness;
    QTest::newRow("waits") << 300 << 150 << false << false << none << plain << true << true << false;
    QTest::newRow("grayscale fine") << 300 << 150 << true << false << none << fine << true << true << false;
    QTest::newRow("no keys: no waits") << -1 << 0 << true << false << none << fine << true << true << false;
    QTest::newRow("low gray")
        << 0 << 0 << false << true << none << Ops{SimOp::WriteSaveRCParam, SimOp::WriteLowGrayCalibrationDataSave} << true
        << true << false;
    QTest::newRow("parameter save fails")
        << 0 << 0 << false << false << SimOp::WriteSaveRCParam << plain << false << true << false;
    QTest::newRow("auto-erase fails")
        << 0 << 0 << true << false << SimOp::WriteGaryDataAutoErase << fine << false << true << false;
    QTest::newRow("data save fails") << 0 << 0 << false << false << SimOp::WriteCalibrationDataSave << plain << false
                                     << false << false;
    QTest::newRow("another card's switch kept, this card's register block short")
        << 0 << 0 << true << false << none << plain << true << true << true;
}

void tst_CalibrationData::cure()
{
    QFETCH(int, paramWait);
    QFETCH(int, grayWait);
    QFETCH(bool, grayFine);
    QFETCH(bool, lowGray);
    QFETCH(SimOp, failing);
    QFETCH(Ops, ops);
    QFETCH(bool, cured);
    QFETCH(bool, flagCleared);
    QFETCH(bool, bShort);

    setWaitKeys(paramWait, grayWait);
    ui().pushButton_delicacy->setChecked(grayFine);
    m_page->document()->setGrayFine(grayFine);
    (lowGray ? ui().radioBtnLowGray : ui().radioBtnEightPic)->setChecked(true);
    const QUuid curedCard = bShort ? calkit::kDemoSenderB : calkit::kDemoSenderA;
    if (bShort) {
        SimWall::instance().write([](SimWallModel &model) {
            for (SimPort &port : model.card(calkit::kDemoSenderB)->ports)
                for (SimReceivingCard &card : port.cards)
                    card.registerReplyLimit = 100;
        });
        QVERIFY(TestWall::connect(calkit::kDemoSenderB));
        m_page->slot_ConnectItem();
        QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
        QVERIFY(ui().pushButton_delicacy->isChecked());
    }
    const SimCalibrationStore table{"gray table", "kept table"};
    setGrayTables(table, curedCard);
    SimWall::instance().faults().failNext(failing, SimFault::Fail);
    m_page->document()->markUncured(true, CardMark::NoKind);
    SimWall::instance().callLog().clear();

    // How many of the cure's calls the wall had taken whenever the event loop ran: a wait between
    // two calls runs it, no wait never does (the simulated calls do not run it themselves).
    QSet<int> takenWhileEventsRan;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] { takenWhileEventsRan.insert(dataCalls().size()); });
    probe.start(5);

    m_page->on_btnSave_clicked();
    probe.stop();
    const QVector<SimCall> calls = dataCalls();
    QCOMPARE(opsOf(calls), ops);
    for (const SimCall &call : calls)
        QCOMPARE(call.args.mid(0, 4), (QVariantList{255, 255, true, call.op == SimOp::WriteSaveRCParam
                                                                         || call.op == SimOp::WriteGaryDataAutoErase
                                                                     ? 2000
                                                                     : 10000}));
    // The gaps the settings ask for, measured by the wall's clock; none without the keys.
    const qint64 afterParams = calls.at(1).msecs - calls.at(0).msecs;
    QCOMPARE(takenWhileEventsRan.contains(1), paramWait > 0);
    if (paramWait > 0)
        QVERIFY2(afterParams >= paramWait, qPrintable(QString::number(afterParams)));
    if (ops.contains(SimOp::WriteGaryDataAutoErase)) {
        const qint64 afterGray = calls.at(2).msecs - calls.at(1).msecs;
        QCOMPARE(takenWhileEventsRan.contains(2), grayWait > 0);
        if (grayWait > 0)
            QVERIFY2(afterGray >= grayWait, qPrintable(QString::number(afterGray)));
    }
    const bool erased = grayFine && !bShort && failing != SimOp::WriteGaryDataAutoErase;
    for (const SimCalibrationStore &left : grayTables(curedCard))
        QCOMPARE(left, erased ? SimCalibrationStore() : table);
    QCOMPARE(takeTips(), QStringList{cured ? "Curing successful!" : "Curing failed!"});
    QCOMPARE(m_page->document()->holdsUncured(), !flagCleared);
}

void tst_CalibrationData::reloadAndErase_data()
{
    QTest::addColumn<bool>("erase");
    QTest::addColumn<int>("answer");  // the erase question's answer
    QTest::addColumn<bool>("lowGray");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<Ops>("ops");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<bool>("flagCleared");
    QTest::addColumn<QString>("setup");  // "B connected while asked", "low gray sent"; else the flag set by hand

    QTest::newRow("reload") << false << 1 << false << false << Ops{SimOp::WriteCalibrationDataReload}
                            << QStringList{"Reload successful!"} << true << QString();
    QTest::newRow("reload low gray") << false << 1 << true << false << Ops{SimOp::WriteLowGrayCalibrationDataReload}
                                     << QStringList{"Reload successful!"} << true << QString();
    QTest::newRow("reload fails") << false << 1 << false << true << Ops{SimOp::WriteCalibrationDataReload}
                                  << QStringList{"Reload failed!"} << false << QString();
    QTest::newRow("erase") << true << 1 << false << false << Ops{SimOp::WriteCalibrationDataErase}
                           << QStringList{"Erase successful!"} << true << QString();
    QTest::newRow("erase low gray") << true << 1 << true << false << Ops{SimOp::WriteLowGrayCalibrationDataErase}
                                    << QStringList{"Erase successful!"} << true << QString();
    QTest::newRow("erase fails") << true << 1 << false << true << Ops{SimOp::WriteCalibrationDataErase}
                                 << QStringList{"Erase failed!"} << false << QString();
    QTest::newRow("erase cancelled") << true << 0 << false << false << Ops{} << QStringList{} << false << QString();
    QTest::newRow("erase closed") << true << 255 << false << false << Ops{} << QStringList{} << false << QString();
    // The erase goes to the card asked about, as the kind chosen when asked: B, connected while
    // the question is up, puts the type buttons back to 8P.
    QTest::newRow("erase low gray, card B connected while asked")
        << true << 1 << true << false << Ops{SimOp::WriteLowGrayCalibrationDataErase} << QStringList{"Erase successful!"}
        << true << "B connected while asked";
    // The reload of normal data leaves the low-gray data sent uncured.
    QTest::newRow("reload normal data, low gray sent")
        << false << 1 << false << false << Ops{SimOp::WriteCalibrationDataReload} << QStringList{"Reload successful!"}
        << false << "low gray sent";
}

void tst_CalibrationData::reloadAndErase()
{
    QFETCH(bool, erase);
    QFETCH(int, answer);
    QFETCH(bool, lowGray);
    QFETCH(bool, fails);
    QFETCH(Ops, ops);
    QFETCH(QStringList, tips);
    QFETCH(bool, flagCleared);
    QFETCH(QString, setup);
    const bool bWhileAsked = setup == QLatin1String("B connected while asked");
    if (setup == QLatin1String("low gray sent")) {
        ui().radioBtnLowGray->setChecked(true);
        m_page->m_actionDefaultData->trigger();
        QCoreApplication::processEvents();
        m_page->on_btnSend_clicked();
        QTRY_COMPARE(gapkit::sendsOnShow(), 0);
        takeTips();
    } else {
        m_page->document()->markUncured(true, CardMark::NoKind);
    }
    if (bWhileAsked) {
        for (const QUuid &card : {calkit::kDemoSenderA, calkit::kDemoSenderB}) {
            gapkit::setStoresLive(card, &SimReceivingCard::calibration, QByteArrayLiteral("normal"));
            gapkit::setStoresLive(card, &SimReceivingCard::lowGrayCalibration, QByteArrayLiteral("low"));
        }
    }

    (lowGray ? ui().radioBtnLowGray : ui().radioBtnEightPic)->setChecked(true);
    if (fails)
        SimWall::instance().faults().failNext(ops.first(), SimFault::Timeout);
    SimWall::instance().callLog().clear();

    if (erase) {
        bool reloadEnabledMeanwhile = true;
        gapkit::MessageAnswers answers({answer}, [&] {
            reloadEnabledMeanwhile = ui().btnReload->isEnabled();
            if (bWhileAsked && m_page->pageCard() == calkit::kDemoSenderA)
                QVERIFY(turnToCardB(false));
        });
        m_page->on_btnErase_clicked();
        QCOMPARE(answers.texts,
                 QStringList{"Erasing will erase all calibration data on the screen. Are you sure you want to erase it?"});
        QVERIFY(!reloadEnabledMeanwhile);
        QVERIFY(ui().btnReload->isEnabled());
    } else {
        m_page->on_btnReload_clicked();
    }
    QCOMPARE(opsOf(dataCalls()), ops);
    QCOMPARE(takeTips(), tips);
    if (bWhileAsked) {
        // The page shows B, with the 8P type; A's low-gray data went, its normal data and B stayed.
        QCOMPARE(m_page->pageCard(), calkit::kDemoSenderB);
        QVERIFY(!ui().radioBtnLowGray->isChecked());
        const SimCalibrationStore none;
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, &SimReceivingCard::lowGrayCalibration).first(), none);
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderA, &SimReceivingCard::calibration).first(),
                 (SimCalibrationStore{"normal", {}}));
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderB, &SimReceivingCard::calibration).first(),
                 (SimCalibrationStore{"normal", {}}));
        QCOMPARE(gapkit::storesOf(calkit::kDemoSenderB, &SimReceivingCard::lowGrayCalibration).first(),
                 (SimCalibrationStore{"low", {}}));
        QVERIFY(!m_page->blockDisConnectItem());
        return;
    }
    // A cancelled or failed command keeps the guard on uncured data.
    QCOMPARE(m_page->document()->holdsUncured(), !flagCleared);
    QCOMPARE(m_page->blockDisConnectItem(), !flagCleared);
}

// ---- export -------------------------------------------------------------------------------------

void tst_CalibrationData::exportData_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<int>("result");
    QTest::addColumn<QStringList>("tips");
    QTest::addColumn<int>("files");
    QTest::newRow("exported") << "loaded" << 1 << QStringList{"Export successful!"} << kCabinets;
    QTest::newRow("cancelled") << "cancel" << 0 << QStringList() << 0;
    QTest::newRow("nothing loaded") << "empty" << 1
                                    << QStringList{"The correction data is empty. Please import and try again."} << 0;
    QTest::newRow("some files failed") << "blocked" << -1
                                       << QStringList{"A total of 8 files were exported, but 1 failed.\n"
                                                      "Cabinet 4: 4.bin could not be written"
                                                      " (Export failed: the correction data could not be written.)"}
                                       << 7;
    QTest::newRow("no wiring") << "unwired" << -1 << QStringList{"No calibration files that meet the specifications!"}
                               << 0;
}

void tst_CalibrationData::exportData()
{
    QFETCH(QString, setup);
    QFETCH(int, result);
    QFETCH(QStringList, tips);
    QFETCH(int, files);
    const QString target = path(QStringLiteral("export_%1").arg(setup));
    QDir().mkpath(target);
    CorrectDataHelperManger::setFolderDialog(
        [&](const QString &, const QString &) { return setup == QLatin1String("cancel") ? QString() : target; });
    if (setup != QLatin1String("empty") && setup != QLatin1String("unwired")) {
        m_page->m_actionDefaultData->trigger();
        QCoreApplication::processEvents();
        takeTips();
    }
    if (setup == QLatin1String("blocked"))
        QVERIFY(QDir().mkpath(target + QStringLiteral("/4.bin")));
    VDLConnection unwired;
    if (setup == QLatin1String("unwired"))
        m_page->document()->initFromConnection(&unwired);

    QCOMPARE(m_page->exportData(), result);
    QCOMPARE(takeTips(), tips);
    QCOMPARE(QDir(target).entryList(QDir::Files).size(), files);
}

void tst_CalibrationData::exportAllReadBack()
{
    const QString source = writeScreenFile(QStringLiteral("source.bin"));
    importAll(source);
    takeTips();
    const QStringList imported = labels();

    // Q's engineering buttons, then ExportALL.
    QTest::keyClick(m_page.get(), Qt::Key_Q);
    QVERIFY(!ui().btnExport_2->isHidden());
    const QString exported = path(QStringLiteral("exported.bin"));
    chooseFile(exported);
    m_dialogs.clear();
    m_page->on_btnExport_2_clicked();
    QCOMPARE(m_dialogs, QStringList{"save|Save File|Correction File(*.bin)"});
    QCOMPARE(appSettings().lastOpenPath, exported);
    QCOMPARE(takeTips(), QStringList{"Export successful!"});
    // The library reads the whole screen back as it was imported.
    const binkit::ReadBack back = binkit::readBack(exported);
    QVERIFY(back.ok);
    QCOMPARE(back.rect, CorrectRect(0, 0, kScreen.width(), kScreen.height()));
    QCOMPARE(back.layers.size(), 1);
    QCOMPARE(back.layers.at(0), binkit::screen(kScreen));

    // ImportALL of that file restores the labels on a fresh wall.
    m_page.reset();
    init();
    QVERIFY(labels() != imported);
    importAll(exported);
    QCOMPARE(takeTips(), kImportedScreenTips);
    QCOMPARE(labels(), imported);

    // The last cabinet from a picture: the screen file keeps the head form and the register bytes
    // of the other cabinets' files.
    const std::vector<uchar> registers(24, 0x21);
    importAll(writeScreenFile(QStringLiteral("registers.bin"), registers));
    takeTips();
    QImage grey(128, 128, QImage::Format_RGB888);
    grey.fill(QColor(0x80, 0x80, 0x80));
    QVERIFY(grey.save(path(QStringLiteral("grey.png"))));
    QVERIFY(m_page->document()->helperByKey(kCabinets)->setConvertFilePath(path(QStringLiteral("grey.png"))));
    chooseFile(exported);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{"Export successful!"});
    const binkit::ReadBack withPicture = binkit::readBack(exported);
    QVERIFY(withPicture.ok);
    QCOMPARE(withPicture.encrypted, 1);
    QCOMPARE(withPicture.registers, registers);

    // One cabinet's file holds other register bytes than the others': the export is refused naming
    // that cabinet's file, the one to load again, and the file exported before stays as it was.
    const QString odd = path(QStringLiteral("odd-registers.bin"));
    QVERIFY(binkit::writeHeadFile(odd, QSize(128, 128), {CorrectCoefType(1)}, std::vector<uchar>(24, 0x77)));
    QVERIFY(m_page->document()->helperByKey(2)->setConvertFilePath(odd));
    QFile before(exported);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray kept = before.readAll();
    before.close();
    chooseFile(exported);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{"Export failed!\nThe cabinets' files hold different register bytes (2.bin): one "
                                     "screen file cannot give the cards each cabinet's."});
    QFile after(exported);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), kept);
}

void tst_CalibrationData::exportAllOfCabinetFilesNamedApart()
{
    // Each cabinet loaded from a file of its own, named as the user likes (here in the reverse
    // order of the cabinets): the whole screen still holds each cabinet's data in its place.
    importAll(writeScreenFile(QStringLiteral("source.bin")));
    takeTips();
    const QString split = CorrectDataHelperManger::correctDataFolder();
    for (int n = 1; n <= kCabinets; ++n) {
        const QString own = path(QStringLiteral("cabinet-%1.bin").arg(QChar('a' + kCabinets - n)));
        QFile::remove(own);
        QVERIFY(QFile::copy(split + QStringLiteral("/%1.bin").arg(n), own));
        QVERIFY(m_page->document()->helperByKey(quint16(n))->setConvertFilePath(own));
    }
    QTest::keyClick(m_page.get(), Qt::Key_Q);
    const QString exported = path(QStringLiteral("apart.bin"));
    chooseFile(exported);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{"Export successful!"});
    const binkit::ReadBack back = binkit::readBack(exported);
    QVERIFY(back.ok);
    QCOMPARE(back.layers.size(), 1);
    QVERIFY(back.layers.at(0) == binkit::screen(kScreen));

    // Cabinets of three layers under 2L: the screen holds the layer the type edits, so an adjusted
    // cabinet is not exported by it, and the user hears why.
    setCurrentCorrectType(CorrectType_2L);
    const QString layered = path(QStringLiteral("layered.bin"));
    QVERIFY(binkit::writeHeadFile(layered, QSize(128, 128), std::vector<CorrectCoefType>(3, CorrectCoefType(1))));
    for (int n = 1; n <= kCabinets; ++n)
        QVERIFY(m_page->document()->helperByKey(quint16(n))->setConvertFilePath(layered));
    CorrectDataHelper *first = m_page->document()->helperByKey(1);
    QVERIFY(helperkit::adjustWork(*first));
    QVERIFY(first->isUnexported());
    chooseFile(exported);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{"The file holds only the layer being edited: the cabinets' other layers are not "
                                     "exported."});
    QVERIFY(first->isUnexported());
    QVERIFY(m_page->document()->hasUnsavedCorrectData());
    const binkit::ReadBack edited = binkit::readBack(exported);
    QCOMPARE(edited.layers.size(), 1);
    // That layer is layer 1 of every cabinet, the one 2L edits and sends.
    const QByteArray layer = edited.layers.at(0);
    int others = 0;
    for (int i = 0; i < layer.size() / binkit::kRecord; ++i)
        others += binkit::entry(layer, i, 3) != 1;
    QCOMPARE(others, 0);
}

void tst_CalibrationData::exportAllNothing()
{
    const QString exported = path(QStringLiteral("nothing.bin"));
    chooseFile(exported);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{"The correction data is empty. Please import and try again."});
    QVERIFY(!QFile::exists(exported));

    // Cancelled: nothing at all.
    chooseFile(QString());
    m_page->on_btnExport_2_clicked();
    QVERIFY(takeTips().isEmpty());

    // Files that do not make the screen: the assembly fails and says so.
    m_page->m_actionDefaultData->trigger();
    QCoreApplication::processEvents();
    takeTips();
    m_page->m_rows = 3;
    chooseFile(exported);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{"Export failed!\nThe cabinets' files do not fill the screen: 8 files for its 12 "
                                     "places."});
    QVERIFY(!QFile::exists(exported));
}

void tst_CalibrationData::exportIntoWorkFolder()
{
    m_page->m_actionDefaultData->trigger();
    QCoreApplication::processEvents();
    takeTips();
    const QString folder = CorrectDataHelperManger::correctDataFolder();
    const QString refusal = CorrectDataHelperManger::correctDataFolderRefusal();

    // The next import, export or simulation would delete a file written there: refused.
    const QString screen = folder + QStringLiteral("/screen.bin");
    chooseFile(screen);
    m_page->on_btnExport_2_clicked();
    QCOMPARE(takeTips(), QStringList{refusal});
    QVERIFY(!QFile::exists(screen));

    for (const QString &target : {folder, folder + QStringLiteral("/mine")}) {
        QVERIFY(QDir().mkpath(target));
        CorrectDataHelperManger::setFolderDialog([target](const QString &, const QString &) { return target; });
        QCOMPARE(m_page->exportData(), -1);
        QCOMPARE(takeTips(), QStringList{refusal});
        QVERIFY(QDir(target).entryList(QDir::Files).isEmpty());
    }
}

void tst_CalibrationData::exportedMark_data()
{
    QTest::addColumn<QString>("source");  // the changed block's data came from a "bin" or a "picture"
    QTest::addColumn<QString>("action");  // "export" to a chosen folder, "exportAll" to a chosen file, "simulation"
    QTest::addColumn<bool>("unsavedAfter");
    QTest::newRow("bin, Export") << "bin" << "export" << false;
    QTest::newRow("picture, Export") << "picture" << "export" << false;
    // A JPEG does not keep the coefficients exactly: written, but the cabinet is not exported.
    QTest::newRow("jpg picture, Export") << "jpg" << "export" << true;
    QTest::newRow("bin, ExportALL") << "bin" << "exportAll" << false;
    // The simulation writes into the work folder, which the next import or export empties.
    QTest::newRow("bin, simulation") << "bin" << "simulation" << true;
    QTest::newRow("picture, simulation") << "picture" << "simulation" << true;
}

void tst_CalibrationData::exportedMark()
{
    QFETCH(QString, source);
    QFETCH(QString, action);
    QFETCH(bool, unsavedAfter);
    m_page->m_actionDefaultData->trigger();
    QCoreApplication::processEvents();
    takeTips();
    CorrectDataHelperManger *manager = m_page->document();
    CorrectDataHelper *helper = manager->blocks().first().helper;
    if (source != QLatin1String("bin")) {
        // A measured picture of the cabinet.
        QImage measured(helper->convertRect().size(), QImage::Format_RGB888);
        for (int y = 0; y < measured.height(); ++y)
            for (int x = 0; x < measured.width(); ++x)
                measured.setPixelColor(x, y, QColor(128 + (x + y) % 128, 150 + x % 100, 140 + y % 110));
        const QString picture = path(QStringLiteral("1.") + (source == QLatin1String("jpg") ? "jpg" : "png"));
        QVERIFY(measured.save(picture));
        QVERIFY(helper->setConvertFilePath(picture));
    }
    const quint16 key = helper->boards().firstKey();
    ModuleCorrectInfo entry = helper->boards().value(key);
    entry.rates[0] = 1.25;
    helper->setModuleInfo(key, entry, true);
    QVERIFY(manager->hasUnsavedCorrectData());

    const QString target = path(QStringLiteral("marks_%1_%2").arg(source, action));
    QVERIFY(QDir().mkpath(target));
    if (action == QLatin1String("export")) {
        CorrectDataHelperManger::setFolderDialog([target](const QString &, const QString &) { return target; });
        if (unsavedAfter) {
            QCOMPARE(m_page->exportData(), -1);
            QCOMPARE(takeTips(), QStringList{"Cabinet 1: 1.jpg: A jpg picture does not keep the coefficients exactly: "
                                             "the cabinet is not exported. A .bin, .png or .bmp file keeps them."});
            QVERIFY(QFile::exists(target + QStringLiteral("/1.jpg")));
        } else {
            QCOMPARE(m_page->exportData(), 1);
            QCOMPARE(takeTips(), QStringList{"Export successful!"});
        }
    } else if (action == QLatin1String("exportAll")) {
        chooseFile(target + QStringLiteral("/screen.bin"));
        m_page->on_btnExport_2_clicked();
        QCOMPARE(takeTips(), QStringList{"Export successful!"});
    } else {
        m_page->on_btnSimulateCoeffImage_clicked();
        takeTips();
    }
    QCOMPARE(manager->hasUnsavedCorrectData(), unsavedAfter);
}

void tst_CalibrationData::removeDirectoryTree()
{
    const QString outside = path(QStringLiteral("outside"));
    QDir().mkpath(outside + QStringLiteral("/inner"));
    QVERIFY(binkit::writeBytes(outside + QStringLiteral("/keep.bin"), "kept"));
    QVERIFY(binkit::writeBytes(outside + QStringLiteral("/inner/keep.bin"), "kept"));

    const QString tree = path(QStringLiteral("tree"));
    QDir().mkpath(tree + QStringLiteral("/sub/deeper"));
    QVERIFY(binkit::writeBytes(tree + QStringLiteral("/a.bin"), "a"));
    QVERIFY(binkit::writeBytes(tree + QStringLiteral("/.hidden"), "h"));
    QVERIFY(binkit::writeBytes(tree + QStringLiteral("/sub/deeper/b.bin"), "b"));
    QVERIFY(QFile::link(outside + QStringLiteral("/keep.bin"), tree + QStringLiteral("/linked.bin")));
    QVERIFY(QFile::link(outside, tree + QStringLiteral("/sub/linked")));

    LogCapture log;
    MCCorrect_new::removeDirectoryTree(tree);
    QVERIFY(!QFileInfo::exists(tree));
    QVERIFY(log.lines().contains(QStringLiteral("目录") + tree + QStringLiteral("及其目录下的文件已成功删除。")));
    // What the links pointed at survives.
    QCOMPARE(binkit::fileBytes(outside + QStringLiteral("/keep.bin")), QByteArray("kept"));
    QCOMPARE(binkit::fileBytes(outside + QStringLiteral("/inner/keep.bin")), QByteArray("kept"));

    // The folder itself a link: the link goes, not the folder it names.
    const QString linkedFolder = path(QStringLiteral("linkedFolder"));
    QVERIFY(QFile::link(outside, linkedFolder));
    MCCorrect_new::removeDirectoryTree(linkedFolder);
    QVERIFY(!QFileInfo(linkedFolder).isSymLink());
    QCOMPARE(binkit::fileBytes(outside + QStringLiteral("/inner/keep.bin")), QByteArray("kept"));

    MCCorrect_new::removeDirectoryTree(tree);
    QVERIFY(log.lines().contains(QStringLiteral("目录") + tree + QStringLiteral("不存在。")));
}

void tst_CalibrationData::moduleReports()
{
    const auto post = [this](const char *slot, QGenericArgument a = QGenericArgument(),
                             QGenericArgument b = QGenericArgument(), QGenericArgument c = QGenericArgument()) {
        QVERIFY2(QMetaObject::invokeMethod(m_page.get(), slot, Qt::QueuedConnection, a, b, c), slot);
        QCoreApplication::processEvents();
    };
    // As the helpers call them: by name, queued, the defaults filled in.
    post("singleAddCorrectFile", Q_ARG(int, 3), Q_ARG(QString, QStringLiteral("/data/three.bin")));
    QCOMPARE(calkit::cell(scene(), 3)->getText(), QStringLiteral("03-three.bin"));
    post("singleDeleteCorrectFile", Q_ARG(int, 3));
    QCOMPARE(calkit::cell(scene(), 3)->getText(), QStringLiteral("03"));
    post("singleAddCorrectFile", Q_ARG(int, 4), Q_ARG(QString, QStringLiteral("cancel")), Q_ARG(bool, true));
    post("singleAddCorrectFile", Q_ARG(int, 4), Q_ARG(QString, QString()));
    QCOMPARE(takeTips(), QStringList{"Import failed! File length mismatch."});

    post("singleAddCorrectFile", Q_ARG(int, 5), Q_ARG(QString, QStringLiteral("/data/five.bin")));
    post("singleEraseCorrectData", Q_ARG(int, 5), Q_ARG(bool, true));
    QCOMPARE(calkit::cell(scene(), 5)->getText(), QStringLiteral("05"));
    post("singleEraseCorrectData", Q_ARG(int, 5), Q_ARG(bool, false));
    post("singleReloadCorrectData", Q_ARG(int, 5), Q_ARG(bool, true));
    post("singleReloadCorrectData", Q_ARG(int, 5), Q_ARG(bool, false));
    post("singleExportCorrectData", Q_ARG(bool, true));
    post("singleExportCorrectData", Q_ARG(bool, false));
    QCOMPARE(takeTips(), (QStringList{"Erase successful!", "Erase failed!", "Reload successful!", "Reload failed!",
                                      "Export successful!", "Export failed!"}));

    // The busy windows of a module's erase and reload.
    QStringList busy;
    QTimer probe;
    connect(&probe, &QTimer::timeout, this, [&] {
        for (ProgressMessageWnd *window : m_page->findChildren<ProgressMessageWnd *>()) {
            if (window->isVisible() && !busy.contains(window->text()))
                busy << window->text();
        }
    });
    probe.start(20);
    QElapsedTimer clock;
    clock.start();
    post("singleErase");
    QVERIFY(clock.elapsed() >= earliest(3000));
    clock.restart();
    post("singleReload");
    QVERIFY(clock.elapsed() >= earliest(2000));
    QCOMPARE(busy, (QStringList{"Erasing...", "Reloading..."}));

    // A module's changed coefficients reach the simulation once it exists.
    post("singleModifyCorrectData", Q_ARG(QRect, QRect(0, 0, 2, 2)), Q_ARG(QByteArray, QByteArray(4 * 22, '\0')));
    QVERIFY(!m_page->m_simulateWnd);
}

QTEST_MAIN(tst_CalibrationData)
#include "tst_calibrationdata.moc"

// The gamma table editor offscreen on the simulated wall: defaults, parameter changes, import,
// export, hand edits and the upload to the sender card.
#include "ProjectClient/AppSettings.h"
#include "monitor/gamma/GammaCurveGenerator.h"
#include "monitor/colour/MCColorCtrl.h"
#include "monitor/gamma/MCGammaTable.h"
#include "screen/page/MCScreen.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ShellPages.h"

#include "CatalogueKit.h"
#include "FileFaults.h"
#include "GammaTestKit.h"
#include "TestWall.h"

#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/SpinBoxDelegate.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <memory>

#include <VDLUIHelper.h>

using gammakit::Sandbox;

// The fault travels as a test column: addColumn and QFETCH store it in a QVariant, which takes a
// type of our own only once it is declared as a metatype, at global scope and before its first
// use.
Q_DECLARE_METATYPE(SimFault)

class tst_GammaTable : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls these four by their names: the first two once around the whole run, the last
    // two around each test function, and around each row of one that has a _data function. A test
    // therefore starts from a new editor but from the same wall, whose card keeps what earlier
    // tests wrote to it.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void defaults();
    void parameterChanges();
    void invalidParametersKeepTable();
    void levelChange();
    void rangesStayWithinTheLevel();
    void importFiles_data();
    void importFiles();
    void importedCellsTakeTheFilesValues();
    void importRefused_data();
    void importRefused();
    void importCancelled();
    void importAndSendKeepsItsCard();
    void exportWritesEdits();
    void exportFailures();
    void send_data();
    void send();
    void sendSwitchFailure();
    void failedUploadRestoresSwitches_data();
    void failedUploadRestoresSwitches();
    void catalogueWords();

private:
    // Looks a widget up by the object name it has in the editor's form. A name or type that
    // matches nothing gives null, and the callers use the result unchecked, so renaming a widget
    // there means renaming it here.
    template <typename T>
    T *child(const char *name) const
    {
        return m_editor->findChild<T *>(QLatin1String(name));
    }
    // The sender-card page's 24-bit switch, where the colour page shows it, and the card's value.
    MCCusSwitchButton *gammaSwitch() const
    {
        return PageNavigator::instance()->page("PageMCColorCtrl")->findChild<MCCusSwitchButton *>(
            QStringLiteral("btnSwitch24BitGamma"));
    }
    // Reads the simulated card's own state, not a widget, so a test can tell what reached the card
    // from what a page shows.
    static quint8 cardGamma24BitSwitch()
    {
        return SimWall::instance().read(
            [](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->gamma24BitSwitch; });
    }
    // A cell without an item reads as an empty text, so a comparison fails with a message instead
    // of the test crashing.
    QString cell(int row, int column) const
    {
        const QTableWidgetItem *item = child<QTableWidget>("tableWidget")->item(row, column);
        return item ? item->text() : QString();
    }
    QString path(const QString &name) const { return m_box->path(name); }
    // As the user corrects a cell: its editor opened, the number typed (none: the value kept), Enter.
    void editCell(int row, int column, const QString &typed)
    {
        // Going through the view's editor, and not setText, puts the column's delegate with its
        // range to work. The two QVERIFY lines return from this helper alone: after a failure the
        // calling test still runs on.
        auto *table = child<QTableWidget>("tableWidget");
        table->editItem(table->item(row, column));
        auto *editor = table->viewport()->findChild<QSpinBox *>();
        QVERIFY(editor);
        // With nothing typed, Enter commits the number the delegate loaded. A range too narrow for
        // the cell's value would change it on this way, which is what such a call looks for.
        if (!typed.isEmpty()) {
            editor->selectAll();
            QTest::keyClicks(editor, typed);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        // The view commits and closes the editor once the key is handled.
        QTRY_VERIFY(!table->viewport()->findChild<QSpinBox *>());
    }
    bool importedState() const
    {
        // The imported state has four signs, and they must agree: the file frame shown, "read
        // only" ticked, the gamma box disabled and the table closed to editing. isHidden is asked
        // because most tests never show the editor, and isVisible would then be false for the
        // frame in either state.
        return !child<QFrame>("Frame_ImportedFileSetting")->isHidden() && child<QCheckBox>("checkBox")->isChecked() &&
               !child<QWidget>("dpinBoxGamma")->isEnabled() &&
               child<QTableWidget>("tableWidget")->editTriggers() == QAbstractItemView::NoEditTriggers;
    }

    // The window lives from initTestCase to cleanupTestCase and is shared by all the tests; the
    // sandbox and the editor are made anew for each test or row.
    Core::Internal::MainWindow *m_window = nullptr;
    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<MCGammaTable> m_editor;
};

void tst_GammaTable::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    // The wall is connected before the window is built, so that there is a card in use for the
    // screen page to load.
    QVERIFY(TestWall::loadAndConnect());
    m_window = new Core::Internal::MainWindow;
    // The window enters the screen page, which reloads the card in use when the entry arrives.
    auto *screen = qobject_cast<MCScreen *>(PageNavigator::instance()->page(ShellPages::kScreen));
    QVERIFY(screen);
    // The entry arrives through the event loop, which this macro keeps running until the page is
    // ready or its time is up.
    QTRY_VERIFY(screen->isReady());
    // The colour page, which shows the card's 24-bit switch, as the shown window builds it.
    QVERIFY(PageNavigator::instance()->page("PageMCColorCtrl"));
}

void tst_GammaTable::cleanupTestCase()
{
    delete m_window;
}

void tst_GammaTable::init()
{
    // The sandbox is there before the editor and goes after it, as cleanup drops them the other
    // way round. If its folder is not valid, the check ends init and Qt Test does not run the
    // test.
    m_box = std::make_unique<Sandbox>();
    QVERIFY(m_box->dir.isValid());
    m_editor = std::make_unique<MCGammaTable>();
}

void tst_GammaTable::cleanup()
{
    m_editor.reset();
    m_box.reset();
}

void tst_GammaTable::defaults()
{
    GammaCurveGenerator *g = m_editor->generator();
    QCOMPARE(child<QDoubleSpinBox>("dpinBoxGamma")->value(), 2.8);
    QCOMPARE(child<QDoubleSpinBox>("dSpinBoxSlopeValue")->value(), 1.0);
    QCOMPARE(g->gammaNodeCount(), 256);
    QCOMPARE(g->dataBits(), 16);
    QCOMPARE(child<QComboBox>("comboBoxGrayScaleLv")->currentIndex(), 3);
    QCOMPARE(child<QComboBox>("comboBoxGrayScaleLv")->currentText(), QStringLiteral("13bit"));
    QCOMPARE(child<QSpinBox>("spinBoxMinGrayScale")->value(), 0);
    // The maximum stays within the 13-bit level.
    QCOMPARE(child<QSpinBox>("spinBoxMaxGrayScale")->value(), 8191);
    // The top of a level is 2^bits - 1, so 13 bits give 8191. The list starts at 10 bits, which
    // makes index 3 the 13-bit entry and index 6 the 16-bit one.
    QCOMPARE(child<QSpinBox>("spinBoxMaxGrayScale")->maximum(), 8191);
    QCOMPARE(g->grayScaleMax(), quint16(8191));
    QCOMPARE(g->outputMax(), quint16(8191));
    QVERIFY(child<QFrame>("Frame_ImportedFileSetting")->isHidden());

    auto *table = child<QTableWidget>("tableWidget");
    QCOMPARE(table->rowCount(), 256);
    QCOMPARE(table->columnCount(), 7);
    QCOMPARE(table->horizontalHeaderItem(2)->text(), QStringLiteral("R_Dec"));
    // These three nodes sit where the start ramp meets the curve. With slope 1 the ramp gives node
    // 37 the value 37, while 8191 * (37 / 255)^2.8 is only about 36.8. For node 38 the curve gives
    // about 39.67 and for node 39 about 42.66, and the cells hold 39 and 42: the fraction is cut,
    // not rounded.
    QCOMPARE(cell(37, 0), QStringLiteral("37"));
    QCOMPARE(cell(38, 1), QStringLiteral("39"));
    QCOMPARE(cell(39, 5), QStringLiteral("42"));
    QCOMPARE(cell(255, 3), QStringLiteral("8191"));
    QCOMPARE(cell(255, 4), QStringLiteral("0"));
    // After the node number the columns go in pairs, integer part then fraction, for red, green
    // and blue. Column 3 is green's integer part, held to the level's range, and column 6 is
    // blue's fraction, one byte from 0 to 255.
    auto *whole = qobject_cast<SpinBoxDelegate *>(table->itemDelegateForColumn(3));
    auto *fraction = qobject_cast<SpinBoxDelegate *>(table->itemDelegateForColumn(6));
    QVERIFY(whole && fraction);
    QCOMPARE(whole->minimum, 0);
    QCOMPARE(whole->maximum, 8191);
    QCOMPARE(fraction->maximum, 255);

    // The table's dump goes to the program's log folder, never into the working directory.
    QVERIFY(!QFile::exists(QDir::current().filePath(QStringLiteral("gammaData.csv"))));
    QFile csv(VDLUIHelper::appLogDataLocation() + QStringLiteral("/gammaData.csv"));
    QVERIFY(csv.open(QIODevice::ReadOnly | QIODevice::Text));
    // Empty parts are skipped because a newline after the last row would otherwise count as one
    // more line. Each line has the node number and then, for each colour, an empty field, the
    // integer part and the fraction.
    const QStringList lines = QString::fromLatin1(csv.readAll()).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 256);
    QCOMPARE(lines.at(38), QStringLiteral("38,,39,0,,39,0,,39,0"));
}

void tst_GammaTable::parameterChanges()
{
    // Shown on its own, as the receiving-card page shows it: Enter finishes the number typed and
    // presses no button.
    m_editor->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_editor.get()));
    // One spy for each push button below the editor shows whether Enter pressed it, as it would a
    // dialog's default button. A QSignalSpy cannot be copied, so the list holds shared pointers.
    QList<std::shared_ptr<QSignalSpy>> pressed;
    for (QPushButton *button : m_editor->findChildren<QPushButton *>())
        pressed << std::make_shared<QSignalSpy>(button, &QPushButton::clicked);
    // The level and the slope are moved off their defaults before Enter is pressed. Had Enter
    // pressed Reset, the checks below would find 8191 and 1.0 in place of 65535 and 2.0.
    child<QComboBox>("comboBoxGrayScaleLv")->setCurrentIndex(6);
    child<QDoubleSpinBox>("dSpinBoxSlopeValue")->setValue(2.0);
    auto *gamma = child<QDoubleSpinBox>("dpinBoxGamma");
    gamma->setFocus();
    gamma->selectAll();
    QTest::keyClicks(gamma, QStringLiteral("2.2"));
    QTest::keyClick(gamma, Qt::Key_Return);
    QCOMPARE(m_editor->generator()->gammaValue(), 2.2);
    QCOMPARE(m_editor->generator()->grayScaleMax(), quint16(65535));
    QCOMPARE(child<QDoubleSpinBox>("dSpinBoxSlopeValue")->value(), 2.0);
    for (const auto &spy : qAsConst(pressed))
        QCOMPARE(spy->count(), 0);
    m_editor->hide();
    // Level and slope go back to their defaults, but gamma stays at the 2.2 typed above until
    // Reset.
    child<QComboBox>("comboBoxGrayScaleLv")->setCurrentIndex(3);
    child<QDoubleSpinBox>("dSpinBoxSlopeValue")->setValue(1.0);
    const QString before = cell(100, 1);

    child<MCCusSwitchButton>("btnColorDepthBroaden")->click();
    QCOMPARE(m_editor->generator()->dataBits(), 24);
    // In 24-bit data a value is integer part * 256 + fraction, on a scale 16 times finer. Node 1
    // on a ramp of slope 1 is 16 * 1 = 16, so its integer part is 0 and its fraction 16.
    QCOMPARE(cell(1, 2), QStringLiteral("16"));

    child<MCCusSwitchButton>("btnHDR")->click();
    QCOMPARE(child<QTableWidget>("tableWidget")->rowCount(), 1024);
    QCOMPARE(cell(1023, 0), QStringLiteral("1023"));

    child<QSpinBox>("spinBoxMinGrayScale")->setValue(100);
    // 24-bit: 16 * 100 = 1600, integer part 6 and fraction 64.
    QCOMPARE(cell(0, 1), QStringLiteral("6"));
    QCOMPARE(cell(0, 2), QStringLiteral("64"));
    QCOMPARE(qobject_cast<SpinBoxDelegate *>(child<QTableWidget>("tableWidget")->itemDelegateForColumn(1))->minimum, 100);

    child<QPushButton>("btnReset")->click();
    QCOMPARE(child<QTableWidget>("tableWidget")->rowCount(), 256);
    QCOMPARE(m_editor->generator()->dataBits(), 16);
    QCOMPARE(m_editor->generator()->grayScaleMin(), quint16(0));
    QVERIFY(!child<MCCusSwitchButton>("btnHDR")->isChecked());
    // Node 38 at 39 also shows that Reset brought gamma back to 2.8: at 2.2 the curve would give
    // it about 124.
    QCOMPARE(cell(38, 1), QStringLiteral("39"));
    QVERIFY(before != QStringLiteral("39"));
}

void tst_GammaTable::invalidParametersKeepTable()
{
    // A copy, not a reference: the comparison below needs the nodes as they were before the
    // change.
    const std::vector<GammaNode> before = m_editor->generator()->gammaNodes();
    const QString shown = cell(200, 1);
    // Must stand before the change, since it waits for a message still to come. It also demands
    // it: the test fails if the generator does not log its refusal of the slope 0.
    QTest::ignoreMessage(QtDebugMsg, ":grayScaleSlope<=0.");
    child<QDoubleSpinBox>("dSpinBoxSlopeValue")->setValue(0.0);
    QVERIFY(m_editor->generator()->gammaNodes() == before);
    QCOMPARE(cell(200, 1), shown);
}

void tst_GammaTable::levelChange()
{
    auto *level = child<QComboBox>("comboBoxGrayScaleLv");
    auto *min = child<QSpinBox>("spinBoxMinGrayScale");
    auto *max = child<QSpinBox>("spinBoxMaxGrayScale");
    // A minimum above 0 shows both bounds at work after the level change: the minimum may go up to
    // 1023 - 1 = 1022, and the maximum may come down to 20 + 1 = 21. The first node then holds the
    // minimum and the last one the maximum.
    min->setValue(20);
    level->setCurrentIndex(0);  // 10 bits
    QCOMPARE(m_editor->generator()->grayScaleMax(), quint16(1023));
    // The minimum stays below the maximum.
    QCOMPARE(min->maximum(), 1022);
    QCOMPARE(max->minimum(), 21);
    QCOMPARE(max->maximum(), 1023);
    QCOMPARE(max->value(), 1023);
    QCOMPARE(cell(255, 1), QStringLiteral("1023"));
    QCOMPARE(cell(0, 1), QStringLiteral("20"));
}

void tst_GammaTable::rangesStayWithinTheLevel()
{
    auto *min = child<QSpinBox>("spinBoxMinGrayScale");
    auto *max = child<QSpinBox>("spinBoxMaxGrayScale");
    // Looks at the integer parts of all three colours in all the nodes, because a steep ramp can
    // pass the top in the middle of the table while the last node is still right.
    const auto highestNode = [this] {
        quint16 highest = 0;
        for (const GammaNode &node : m_editor->generator()->gammaNodes())
            highest = std::max({highest, node.rInt, node.gInt, node.bInt});
        return highest;
    };
    // After Reset (13 bits) a minimum of 9000 is held below the top: no inverted curve.
    child<QPushButton>("btnReset")->click();
    // QSpinBox cuts a value beyond its range to the nearest bound, so 9000 ends at whatever
    // maximum the editor has given this box.
    min->setValue(9000);
    QVERIFY(min->value() < max->value());
    QVERIFY(max->value() <= 8191);
    // This refers to the generator's own nodes, so it is read before the next Reset generates them
    // again.
    const std::vector<GammaNode> &nodes = m_editor->generator()->gammaNodes();
    QVERIFY(nodes.front().rInt <= nodes.back().rInt);
    QVERIFY(highestNode() <= 8191);

    // HDR with the steepest start ramp: no node above the top.
    child<QPushButton>("btnReset")->click();
    child<MCCusSwitchButton>("btnHDR")->click();
    // A ramp rising by 30 a node would pass 8191 at node 274 (274 * 30 = 8220), far from the last
    // of the 1024 nodes, so the generator has to hold the values at the top.
    child<QDoubleSpinBox>("dSpinBoxSlopeValue")->setValue(30.0);
    QCOMPARE(m_editor->generator()->gammaNodeCount(), 1024);
    QVERIFY2(highestNode() <= 8191, qPrintable(QString::number(highestNode())));

    // A later change to 10 bits brings both within the new level, the minimum below the maximum.
    child<QPushButton>("btnReset")->click();
    // The minimum is pushed as high as 13 bits allow before the level drops. The maximum's lower
    // bound has followed it up and lies above 1023, so the change to 10 bits must bring down the
    // bounds of both boxes, not only their values.
    min->setValue(9000);
    child<QComboBox>("comboBoxGrayScaleLv")->setCurrentIndex(0);
    QCOMPARE(max->maximum(), 1023);
    QCOMPARE(min->maximum(), 1022);
    QVERIFY(max->minimum() <= max->maximum());
    QVERIFY(min->value() < max->value());
    QVERIFY(highestNode() <= 1023);
    // Lowering the minimum gives the maximum room again.
    min->setValue(0);
    QCOMPARE(max->minimum(), 1);
    max->setValue(700);
    QCOMPARE(max->value(), 700);
    QVERIFY(highestNode() <= 700);
}

void tst_GammaTable::importFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("rows");
    QTest::addColumn<bool>("hdr");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("row9");
    QTest::addColumn<int>("sentType");   // the upgrade type Send uploads the table as

    // The three colours rise by 2, 3 and 4 a node and have the fractions 1, 3 and 5, so a swapped
    // colour or a lost fraction shows. Node 9 is 18, 27 and 36, which is the row each case expects
    // of it.
    GammaCurveGenerator g;
    g.setNodeBits(8);
    g.gammaNodes().resize(256);
    for (int i = 0; i < 256; ++i)
        g.gammaNodes()[size_t(i)] = GammaNode{quint16(i * 2), 1, quint16(i * 3), 3, quint16(i * 4), 5};
    // The image has the red, green and blue integer parts, two bytes each, and after them the
    // fractions, one byte each: 9 bytes a node, 2304 for 256 nodes. Its first 6 * 256 = 1536 bytes
    // are the old format, which has no fractions and comes back as 16-bit.
    const QByteArray bin = g.toBin();
    QTest::newRow("new bin, fractions") << "a.bin" << bin << MCGammaTable::binFilter() << 256 << false << true
                                        << "9,18,1,27,3,36,5" << 0xF028;
    QTest::newRow("old bin") << "old.bin" << bin.left(1536) << MCGammaTable::oldBinFilter() << 256 << false << false
                             << "9,18,0,27,0,36,0" << 0xF027;
    // The editor's own 24-bit export with every blue fraction typed to 0 comes back as 24-bit.
    for (GammaNode &node : g.gammaNodes())
        node.bDec = 0;
    QTest::newRow("24-bit export, blue fractions 0") << "b.bin" << g.toBin() << MCGammaTable::binFilter() << 256
                                                     << false << true << "9,18,1,27,3,36,0" << 0xF028;
    // The file's size says its node count, whatever HDR showed before.
    GammaCurveGenerator big;
    big.setNodeBits(10);
    big.gammaNodes().resize(1024);
    // Starting at 505 gives node 9 the value 514 and the last node 505 + 1023 = 1528. The 9216
    // bytes of the full image and the 6144 of the old one both mean 1024 nodes.
    for (int i = 0; i < 1024; ++i)
        big.gammaNodes()[size_t(i)] = GammaNode{quint16(505 + i), 2, quint16(505 + i), 2, quint16(505 + i), 2};
    const QByteArray bigBin = big.toBin();
    QTest::newRow("1024-node bin with HDR off") << "big.bin" << bigBin << MCGammaTable::binFilter() << 1024 << true
                                                << true << "9,514,2,514,2,514,2" << 0xF02A;
    QTest::newRow("1024-node old bin with HDR off") << "bigold.bin" << bigBin.left(6144) << MCGammaTable::oldBinFilter()
                                                    << 1024 << true << false << "9,514,0,514,0,514,0" << 0xF02A;
    // Each value equals its place in the list, so a cell tells which value it was read from. One
    // run of 1024 serves all three colours, while 3072 values are three runs one after the other:
    // node 9 takes 9, 1024 + 9 = 1033 and 2048 + 9 = 2057. With 768 values the runs are 256 long,
    // which gives 9, 265 and 521.
    QStringList values;
    for (int i = 0; i < 3072; ++i)
        values << QString::number(i);
    QTest::newRow("gamdat 1024") << "g.gamdat" << QByteArray("head#" + values.mid(0, 1024).join(',').toLatin1())
                                 << MCGammaTable::gamdatFilter() << 1024 << true << false << "9,9,0,9,0,9,0" << 0xF02A;
    QTest::newRow("gamdat 3072") << "h.gamdat" << QByteArray("head#" + values.join(',').toLatin1())
                                 << MCGammaTable::gamdatFilter() << 1024 << true << false << "9,9,0,1033,0,2057,0"
                                 << 0xF02A;
    QTest::newRow("gamdat 768") << "i.gamdat" << QByteArray("head#" + values.mid(0, 768).join(',').toLatin1())
                                << MCGammaTable::gamdatFilter() << 256 << false << false << "9,9,0,265,0,521,0"
                                << 0xF027;
}

void tst_GammaTable::importFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, filter);
    QFETCH(int, rows);
    QFETCH(bool, hdr);
    QFETCH(bool, wide);
    QFETCH(QString, row9);
    QFETCH(int, sentType);

    QVERIFY(gammakit::writeFile(path(name), bytes));
    // The answer names the filter as well as the path, because the two kinds of .bin file share
    // their extension and the chosen filter decides how the bytes are read.
    m_box->prompts.next = {path(name), filter};
    child<QPushButton>("btnImport")->click();

    QCOMPARE(m_box->prompts.asked,
             QStringList{QStringLiteral("open|Select File|Gamma File(*.bin);;Old Gamma File(*.bin);;GamDat Gamma File(*.gamdat)")});
    QVERIFY(m_box->prompts.told.isEmpty());
    QVERIFY(importedState());
    QCOMPARE(child<MCCusSwitchButton>("btnHDR")->isChecked(), hdr);
    QCOMPARE(child<MCCusSwitchButton>("btnColorDepthBroaden")->isChecked(), wide);
    QCOMPARE(child<QTableWidget>("tableWidget")->rowCount(), rows);
    QStringList shown;
    for (int c = 0; c < 7; ++c)
        shown << cell(9, c);
    QCOMPARE(shown.join(','), row9);
    QCOMPARE(appSettings().lastOpenPath, path(name));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Import Successfully."));

    // Send takes the table as the file gave it: its node count and data width, and the card's
    // 24-bit switch with them.
    child<QPushButton>("btnSend")->click();
    const auto uploaded = gammakit::uploadedGamma();
    QCOMPARE(int(uploaded.first), sentType);
    // A file of 9 bytes a node must go up byte for byte as it was read. The old .bin and .gamdat
    // files have another layout, so for them the upload is compared with the image built from the
    // nodes.
    QCOMPARE(uploaded.second, bytes.size() == 9 * rows ? bytes : m_editor->generator()->toBin());
    // Sending 1024 nodes does not write the 24-bit switch, so its value says something only after
    // a 256-node table.
    if (!hdr)
        QCOMPARE(cardGamma24BitSwitch(), quint8(wide ? 1 : 0));

    // Parameter changes regenerate the nodes but leave the displayed file alone.
    m_editor->generator()->setGammaValue(2.0);
    m_editor->refreshTable();
    // section takes the second field of the expected row, the red integer part: the cell still
    // shows the file's number although the generator was given another gamma.
    QCOMPARE(cell(9, 1), row9.section(',', 1, 1));

    // "Read only" off makes the table editable again; Reset leaves the imported state.
    child<QCheckBox>("checkBox")->click();
    QCOMPARE(child<QTableWidget>("tableWidget")->editTriggers(), QAbstractItemView::DoubleClicked);
    QVERIFY(child<QWidget>("btnColorDepthBroaden")->isEnabled());
    child<QPushButton>("btnReset")->click();
    QVERIFY(child<QFrame>("Frame_ImportedFileSetting")->isHidden());
    QCOMPARE(cell(38, 1), QStringLiteral("39"));
}

// A 16-bit table up to 65535 imported at the default 13-bit level: its cells keep the file's values
// when opened and confirmed, take any 16-bit value typed, and Send uploads them.
void tst_GammaTable::importedCellsTakeTheFilesValues()
{
    GammaCurveGenerator g;
    g.setNodeBits(8);
    g.gammaNodes().resize(256);
    // The step 257 spreads 256 nodes over the full 16 bits: 255 * 257 = 65535, and node 200 is
    // 51400. Both lie far above the 8191 of the default level.
    for (int i = 0; i < 256; ++i)
        g.gammaNodes()[size_t(i)] = GammaNode{quint16(i * 257), 0, quint16(i * 257), 0, quint16(i * 257), 0};
    QVERIFY(gammakit::writeFile(path("full.bin"), g.toBin()));
    m_box->prompts.next = {path("full.bin"), MCGammaTable::binFilter()};
    child<QPushButton>("btnImport")->click();
    QVERIFY(importedState());
    QCOMPARE(cell(255, 1), QStringLiteral("65535"));
    child<QCheckBox>("checkBox")->click();
    // Opened and confirmed without typing: a delegate still held to the 13-bit level would turn
    // 51400 into 8191.
    editCell(200, 3, QString());
    QCOMPARE(cell(200, 3), QStringLiteral("51400"));
    editCell(255, 1, QStringLiteral("60000"));
    QCOMPARE(cell(255, 1), QStringLiteral("60000"));

    child<QPushButton>("btnSend")->click();
    const QByteArray uploaded = gammakit::uploadedGamma().second;
    QCOMPARE(uploaded.size(), 2304);
    const auto *bytes = reinterpret_cast<const uchar *>(uploaded.constData());
    // Red starts at byte 0 and takes two bytes a node, so its node 255 is at 510. Green follows
    // after 2 * 256 = 512 bytes, which puts its node 200 at 912.
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * 255), quint16(60000));
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * 256 + 2 * 200), quint16(51400));
}

void tst_GammaTable::importRefused_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QStringList>("logged");   // the reader's debug lines
    QTest::addColumn<QString>("told");

    const QString failure = QStringLiteral("Tip|Import failure.");
    const QString count = QStringLiteral("Gamdat RawGammaData Count illegal.");
    const QString value = QStringLiteral("Gamdat RawGammaData value illegal.");
    const QString empty = QStringLiteral("Gamdat RawGammaData is Empty.");
    // 4608 bytes is twice a 256-node image and half a 1024-node one, and no table has that size.
    // The next row has a good size for the new format, 2304, but is opened with the old filter,
    // which wants 1536 or 6144.
    QTest::newRow("bin of no table's size") << "odd.bin" << QByteArray(4608, '\x02') << MCGammaTable::binFilter()
                                            << QStringList{"RawGammaData len not match."} << failure;
    QTest::newRow("old bin of a new size") << "old.bin" << QByteArray(2304, '\x02') << MCGammaTable::oldBinFilter()
                                           << QStringList{"old RawGammaData len not match."} << failure;
    QTest::newRow("gamdat ending with #") << "x.gamdat" << QByteArray("1,2,3#") << MCGammaTable::gamdatFilter()
                                          << QStringList{count, count, count, count} << failure;
    QTest::newRow("empty gamdat") << "e.gamdat" << QByteArray() << MCGammaTable::gamdatFilter()
                                  << QStringList{empty, empty, empty, empty} << failure;
    // Values written with decimals are no 16-bit numbers: the file is refused, not read as zeros.
    QStringList values;
    for (int i = 0; i < 256; ++i)
        values << QStringLiteral("%1.0").arg(i * 4);
    QTest::newRow("gamdat with decimals") << "d.gamdat" << QByteArray("head#" + values.join(',').toLatin1())
                                          << MCGammaTable::gamdatFilter() << QStringList{value, count, value, count} << failure;
    // Read whole, but no gamma table: values that do not rise from the first node to the last.
    const QString flat = QStringLiteral(
        "Tip|Import failure.\nThe values do not rise from the first node to the last: this is no gamma table.");
    // This row and the two after it have a good size or count, so the reader logs nothing. It is
    // the comparison of the ends that refuses them: 0 against 0, 65535 against 65535, and 255
    // falling to 0.
    QTest::newRow("1024-node image of zeros") << "zeros.bin" << QByteArray(9216, '\0') << MCGammaTable::binFilter()
                                              << QStringList() << flat;
    QTest::newRow("1024-node image of 65535") << "full.bin" << QByteArray(6144, '\xff') + QByteArray(3072, '\0')
                                              << MCGammaTable::binFilter() << QStringList() << flat;
    QStringList falling;
    for (int i = 0; i < 256; ++i)
        falling << QString::number(255 - i);
    QTest::newRow("gamdat falling to the end") << "f.gamdat" << QByteArray("head#" + falling.join(',').toLatin1())
                                               << MCGammaTable::gamdatFilter() << QStringList() << flat;
}

void tst_GammaTable::importRefused()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, filter);
    QFETCH(QStringList, logged);
    QFETCH(QString, told);
    QVERIFY(gammakit::writeFile(path(name), bytes));
    // The shown cell, the image and the card's switches are noted before the import, to prove
    // afterwards that the refusal changed none of them.
    const QString shown = cell(200, 1);
    const QByteArray table = m_editor->generator()->toBin();
    const auto switches = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            const SimSenderCard *card = model.card(TestWall::uuidOf(1));
            return QVector<int>{card->gamma24BitSwitch, card->tenBitSource, card->gammaTableType};
        });
    };
    const QVector<int> switchesBefore = switches();
    m_box->prompts.next = {path(name), filter};
    // One ignoreMessage takes one message, so a line the reader logs four times stands four times
    // in the list. A line that does not come fails the row.
    for (const QString &line : logged)
        QTest::ignoreMessage(QtDebugMsg, qPrintable(line));
    // As the receiving-card page's import-and-send asks for it: the refused file goes nowhere.
    SimWall::instance().callLog().clear();
    m_editor->slot_ImportFromExternalAndSend();
    QCOMPARE(m_box->prompts.told, QStringList{told});
    // A refusal is told as a warning.
    QCOMPARE(m_box->prompts.warned, QStringList{told});
    // The editor is not shown: the chooser and the box open over the window the import was asked in.
    QCOMPARE(m_box->prompts.over, (QList<QWidget *>{m_window, m_window}));
    QVERIFY(SimWall::instance().callLog().calls(SimOp::UpgradeFile).isEmpty());
    QCOMPARE(switches(), switchesBefore);
    QVERIFY(child<QFrame>("Frame_ImportedFileSetting")->isHidden());
    QVERIFY(!child<MCCusSwitchButton>("btnHDR")->isChecked());
    QCOMPARE(cell(200, 1), shown);
    // The table to send or export is still the one shown.
    QCOMPARE(m_editor->generator()->gammaNodeCount(), 256);
    QCOMPARE(m_editor->generator()->dataBits(), 16);
    QCOMPARE(m_editor->generator()->toBin(), table);
    // The file itself is untouched.
    QFile file(path(name));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
}

void tst_GammaTable::importCancelled()
{
    const QString before = appSettings().lastOpenPath;
    // An empty path makes the editor ask with the chooser, and with no answer prepared the chooser
    // counts as cancelled. A path that is given is opened directly, which is why a single question
    // is counted at the end.
    QVERIFY(!m_editor->importGammaFile(QString()));
    QVERIFY(m_box->prompts.told.isEmpty());
    QCOMPARE(appSettings().lastOpenPath, before);
    // A path that cannot be opened fails without a message.
    QVERIFY(!m_editor->importGammaFile(path("missing.bin")));
    QVERIFY(m_box->prompts.told.isEmpty());
    QCOMPARE(m_box->prompts.asked.size(), 1);
}

// The receiving-card page's import-and-send: the table goes to the card in use when it was asked
// for, never to one that came into use while the file was chosen.
void tst_GammaTable::importAndSendKeepsItsCard()
{
    GammaCurveGenerator g;
    g.setNodeBits(8);
    g.gammaNodes().resize(256);
    for (int i = 0; i < 256; ++i)
        g.gammaNodes()[size_t(i)] = GammaNode{quint16(i * 5), 0, quint16(i * 5), 0, quint16(i * 5), 0};
    QVERIFY(gammakit::writeFile(path("t.bin"), g.toBin()));
    // The sandbox's chooser is kept, both for the wrapper below to pass the question on and to be
    // put back for the last part of this test.
    const auto choose = MCGammaTable::prompts().chooseFile;
    bool switched = false;
    MCGammaTable::prompts().chooseFile = [&](QWidget *parent, bool save, const QString &title, const QString &folder,
                                             const QString &filters, const QString &selected) {
        // Changes the card while the chooser counts as open, between the request and the answer.
        switched = TestWall::use(TestWall::uuidOf(2));
        return choose(parent, save, title, folder, filters, selected);
    };
    m_box->prompts.next = {path("t.bin"), MCGammaTable::binFilter()};
    SimWall::instance().callLog().clear();
    m_editor->slot_ImportFromExternalAndSend();
    QVERIFY(switched);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    QCOMPARE(m_box->prompts.told, QStringList{QStringLiteral(
                                      "Tip|Another card came into use while the file was being chosen: the gamma "
                                      "table was not sent.")});

    // This part acts during the mask's hold: the hold keeps the program's own length meanwhile.
    const int shortHold = MaskWidget::setHoldTime(MaskWidget::kHoldMs);
    // The guard gives the short hold back on every way out, including the early return of a failed
    // check; otherwise the later tests would wait through the long one.
    const auto restoreHold = qScopeGuard([shortHold] { MaskWidget::setHoldTime(shortHold); });
    // The card in use changes while the sending's mask closes: the colour page turns to the other
    // card, and the switch the sent card was given is not shown as that card's.
    auto *colourPage = qobject_cast<MCColorCtrl *>(PageNavigator::instance()->page("PageMCColorCtrl"));
    QVERIFY(colourPage);
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    colourPage->slot_ConnectItem(TestWall::uuidOf(1));
    // Both cards and the shown switch start at off. If the switch is found on afterwards, that can
    // only be the value sent to card 1, shown while the page is on card 2.
    SimWall::instance().write([](SimWallModel &model) {
        model.card(TestWall::uuidOf(1))->gamma24BitSwitch = 0;
        model.card(TestWall::uuidOf(2))->gamma24BitSwitch = 0;
    });
    gammaSwitch()->setSwitchStatus(false);
    // Leaves the imported table behind, so that the 24-bit button works again and the sending
    // below writes a 1 to the card's switch.
    m_editor->reset();
    child<MCCusSwitchButton>("btnColorDepthBroaden")->click();
    // Once the table is on card 1, while the sending waits for the mask to close.
    const int uploads = SimWall::instance().callLog().count(SimOp::UpgradeFile);
    bool turned = false;
    QTimer turn;
    // The timer fires in the event loop that sendGamma runs while it waits. It holds back until a
    // new upload is counted and no upgrade is running any more, so the card changes after the
    // table has arrived but before the sending returns.
    QObject::connect(&turn, &QTimer::timeout, colourPage, [&] {
        if (SimWall::instance().callLog().count(SimOp::UpgradeFile) == uploads || DAPI::IsUpgrading())
            return;
        // Stopped before the card is changed, so the change is made once even if the calls after
        // it let events run.
        turn.stop();
        turned = TestWall::use(TestWall::uuidOf(2));
        colourPage->slot_ConnectItem(TestWall::uuidOf(2));
    });
    turn.start(1);
    m_editor->sendGamma();
    // Noted before the page goes back to card 1, because turning the page may change the switch.
    const bool shownAsOthers = gammaSwitch()->isChecked();
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    colourPage->slot_ConnectItem(TestWall::uuidOf(1));
    // Without this check the test could pass with no change of card at all, and the two checks
    // after it would prove nothing.
    QVERIFY(turned);
    QCOMPARE(cardGamma24BitSwitch(), quint8(1));
    QVERIFY(!shownAsOthers);

    // With the card it was asked for still in use, the table goes to it.
    MCGammaTable::prompts().chooseFile = choose;
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_box->prompts.next = {path("t.bin"), MCGammaTable::binFilter()};
    m_editor->slot_ImportFromExternalAndSend();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QCOMPARE(gammakit::uploadedGamma().second, g.toBin());
}

void tst_GammaTable::exportWritesEdits()
{
    // Node 128 corrected below node 127 in its cell.
    QCOMPARE(cell(127, 3), QStringLiteral("1163"));
    // One dip inside the table is allowed. The check for a gamma table compares the first node
    // with the last, so this one can still be exported and imported again.
    editCell(128, 3, QStringLiteral("1143"));
    auto *table = child<QTableWidget>("tableWidget");
    // setText goes past the delegate and its range, so the reading of the cells has to deal with
    // numbers and texts no user could type. 70000 - 65536 = 4464, and "abc" is read as 0, which
    // the image shows below at red's node 6.
    table->item(5, 3)->setText(QStringLiteral("70000"));  // cut to 16 bits: 4464
    table->item(6, 1)->setText(QStringLiteral("abc"));
    m_box->prompts.next = {path("out.bin"), MCGammaTable::binFilter()};
    m_editor->show();
    child<QPushButton>("btnExport")->click();
    QCOMPARE(m_box->prompts.asked, QStringList{QStringLiteral("save|Save File|Gamma File(*.bin)")});
    QCOMPARE(m_box->prompts.told, QStringList{QStringLiteral("Tip|Export success.")});
    // Shown, the editor is what the chooser and the box open over.
    QCOMPARE(m_box->prompts.over, (QList<QWidget *>{m_editor.get(), m_editor.get()}));

    QFile file(path("out.bin"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray image = file.readAll();
    QCOMPARE(image.size(), 2304);
    QCOMPARE(image, m_editor->generator()->toBin());
    const auto *bytes = reinterpret_cast<const uchar *>(image.constData());
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * 256 + 2 * 5), quint16(70000 & 0xFFFF));
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * 6), quint16(0));
    // Node 7 still has its ramp value 7: the bad text in the cell above it did not spoil its
    // neighbour.
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 2 * 7), quint16(7));

    // Imported again, the file gives the table as it was written, the values that fall included.
    const std::vector<GammaNode> written = m_editor->generator()->gammaNodes();
    QVERIFY(m_editor->importGammaFile(path("out.bin")));
    QVERIFY(importedState());
    QVERIFY(m_editor->generator()->gammaNodes() == written);
    QCOMPARE(m_editor->generator()->dataBits(), 16);
    QCOMPARE(cell(128, 3), QStringLiteral("1143"));
    QCOMPARE(cell(5, 3), QStringLiteral("4464"));
    // Still the one message of the export: importing the file again added none.
    QCOMPARE(m_box->prompts.told, QStringList{QStringLiteral("Tip|Export success.")});

    // The last node corrected down to the first node's value: a table the import refuses is neither
    // exported nor sent, for the same reason.
    child<QCheckBox>("checkBox")->click();
    // Only green is made flat. One colour that does not rise from the first node to the last is
    // enough to refuse the whole table.
    editCell(255, 3, cell(0, 3));
    const QByteArray uploadedBefore = gammakit::uploadedGamma().second;
    SimWall::instance().callLog().clear();
    m_box->prompts.told.clear();
    m_box->prompts.warned.clear();
    m_box->prompts.next = {path("flat.bin"), MCGammaTable::binFilter()};
    child<QPushButton>("btnExport")->click();
    child<QPushButton>("btnSend")->click();
    const QString noTable =
        QStringLiteral("Tip|The values do not rise from the first node to the last: this is no gamma table.");
    QCOMPARE(m_box->prompts.told, (QStringList{noTable, noTable}));
    QCOMPARE(m_box->prompts.warned, (QStringList{noTable, noTable}));
    QVERIFY(!QFile::exists(path("flat.bin")));
    // The refusal comes before any traffic with the card, so not even its switches are read.
    QCOMPARE(gammakit::gammaCalls(), QStringList());
    QCOMPARE(gammakit::uploadedGamma().second, uploadedBefore);
}

void tst_GammaTable::exportFailures()
{
    // Three answers but two messages: a folder that does not exist, a filter the export does not
    // know, and a cancelled chooser, which is no failure and says nothing.
    m_box->prompts.next = {path("none/out.bin"), MCGammaTable::binFilter()};
    m_editor->on_btnExport_clicked();
    m_box->prompts.next = {path("out.bin"), QStringLiteral("Other(*.*)")};
    m_editor->on_btnExport_clicked();
    m_box->prompts.next = {};
    m_editor->on_btnExport_clicked();
    QCOMPARE(m_box->prompts.told,
             (QStringList{QStringLiteral("Tip|File open failed."), QStringLiteral("Tip|Generate failure.")}));
    QVERIFY(!QFile::exists(path("out.bin")));

    // The disk fills part way: the earlier table and the earlier dump stay whole, nothing is left
    // beside them.
    const QString csv = VDLUIHelper::appLogDataLocation() + QStringLiteral("/gammaData.csv");
    const QByteArray earlier("earlier table");
    QVERIFY(FileFaults::putFile(path("out.bin"), earlier));
    QVERIFY(FileFaults::putFile(csv, earlier));
    const QStringList before = FileFaults::entries(m_box->dir.path());
    const QStringList logBefore = FileFaults::entries(VDLUIHelper::appLogDataLocation());
    m_box->prompts.told.clear();
    m_box->prompts.next = {path("out.bin"), MCGammaTable::binFilter()};
    {
        // The limit of 100 bytes is far below the 2304 of the image and holds to the end of this
        // block. Changing gamma inside it makes the editor write its log dump under the same
        // limit, and that failure adds no message to the export's own.
        const FileFaults::SizeLimit limit(100);
        QVERIFY(limit.active());
        m_editor->on_btnExport_clicked();
        child<QDoubleSpinBox>("dpinBoxGamma")->setValue(1.8);
    }
    QCOMPARE(m_box->prompts.told, QStringList{QStringLiteral("Tip|Export failed: the file could not be written whole.")});
    QCOMPARE(FileFaults::fileBytes(path("out.bin")), earlier);
    // Comparing the folder's entries catches a partly written or temporary file that a failed
    // export left behind, which the bytes of out.bin alone would not show.
    QCOMPARE(FileFaults::entries(m_box->dir.path()), before);
    QCOMPARE(FileFaults::fileBytes(csv), earlier);
    QCOMPARE(FileFaults::entries(VDLUIHelper::appLogDataLocation()), logBefore);
}

void tst_GammaTable::send_data()
{
    QTest::addColumn<bool>("hdr");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<int>("type");
    // The switches are read first, so that a failed upload can set them back.
    QTest::newRow("256 nodes, 16-bit") << false << false
                                       << QStringList{"ReadSC24BitGammaSwitch", "WriteSC10BitSource(0)",
                                                      "WriteSC24BitGammaSwitch(0)", "UpgradeFile(f027)",
                                                      "ReadSC24BitGammaSwitch"}
                                       << 0xF027;
    QTest::newRow("256 nodes, 24-bit") << false << true
                                       << QStringList{"ReadSC24BitGammaSwitch", "WriteSC10BitSource(0)",
                                                      "WriteSC24BitGammaSwitch(1)", "UpgradeFile(f028)",
                                                      "ReadSC24BitGammaSwitch"}
                                       << 0xF028;
    // A table of 1024 nodes turns the 10-bit source on and leaves the 24-bit switch unread and
    // unwritten. The read at the end of each row is the colour page's, which shows the card's
    // value again.
    QTest::newRow("1024 nodes") << true << true
                                << QStringList{"WriteSC10BitSource(1)", "UpgradeFile(f02a)", "ReadSC24BitGammaSwitch"}
                                << 0xF02A;
}

void tst_GammaTable::send()
{
    QFETCH(bool, hdr);
    QFETCH(bool, wide);
    QFETCH(QStringList, calls);
    QFETCH(int, type);
    if (hdr)
        child<MCCusSwitchButton>("btnHDR")->click();
    if (wide)
        child<MCCusSwitchButton>("btnColorDepthBroaden")->click();
    // The cell is typed after the two buttons, as each of them fills the table anew. Send must
    // read it from the table: node 3's blue integer part is 1234 in the upload.
    child<QTableWidget>("tableWidget")->item(3, 5)->setText(QStringLiteral("1234"));
    SimWall::instance().callLog().clear();

    child<QPushButton>("btnSend")->click();
    QCOMPARE(gammakit::gammaCalls(), calls);
    const auto uploaded = gammakit::uploadedGamma();
    QCOMPARE(int(uploaded.first), type);
    QCOMPARE(uploaded.second, m_editor->generator()->toBin());
    QCOMPARE(uploaded.second.size(), hdr ? 9216 : 2304);
    QCOMPARE(m_editor->generator()->gammaNodes()[3].bInt, quint16(1234));
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("Successful operation."));
    const auto &log = SimWall::instance().callLog();
    // Sending pauses the detection of the card in use and must start it again, once each.
    QCOMPARE(log.count(SimOp::StopCurrentUsingItemDetectServer), 1);
    QCOMPARE(log.count(SimOp::StartCurrentUsingItemDetectServer), 1);
    // The 24-bit switch the colour page shows reads the card back.
    QCOMPARE(gammaSwitch()->isChecked(), cardGamma24BitSwitch() != 0);
}

void tst_GammaTable::sendSwitchFailure()
{
    const auto before = gammakit::uploadedGamma();
    // A 256-node 16-bit table writes 0 to both switches, so they start at 1 to make the way back
    // visible. The refused 24-bit switch is written back too, although its own write failed.
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(1));
        card->tenBitSource = 1;
        card->gamma24BitSwitch = 1;
    });
    // A refused 24-bit switch skips the upload; the 10-bit source written before it goes back.
    SimWall::instance().faults().failNext(SimOp::WriteSC24BitGammaSwitch);
    m_editor->sendGamma();
    QCOMPARE(gammakit::gammaCalls(),
             (QStringList{"ReadSC24BitGammaSwitch", "WriteSC10BitSource(0)", "WriteSC24BitGammaSwitch(0)",
                          "WriteSC10BitSource(1)", "WriteSC24BitGammaSwitch(1)", "ReadSC24BitGammaSwitch"}));
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->tenBitSource; }),
             quint8(1));
    QCOMPARE(gammakit::uploadedGamma(), before);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StartCurrentUsingItemDetectServer), 1);

    // The second sending gets past both switches and fails at the upload itself. The log is
    // cleared first, and the table on the card must still be the earlier one.
    SimWall::instance().callLog().clear();
    SimWall::instance().faults().failNext(SimOp::UpgradeFile);
    m_editor->sendGamma();
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QCOMPARE(gammakit::uploadedGamma(), before);
}

void tst_GammaTable::failedUploadRestoresSwitches_data()
{
    QTest::addColumn<bool>("hdr");
    QTest::addColumn<SimFault>("fault");
    QTest::addColumn<bool>("otherUpgrade");   // a firmware upgrade of the card runs meanwhile
    // Each row changes one switch from 0 to 1, the one its name gives. With hdr false the 24-bit
    // button is pressed, so it is the 24-bit switch that has to go back.
    QTest::newRow("24-bit switch under the old 16-bit table") << false << SimFault::Fail << false;
    QTest::newRow("10-bit source under the old 2304-byte table") << true << SimFault::Fail << false;
    // An upload that timed out is stopped before the switches go back.
    QTest::newRow("upload timed out") << false << SimFault::Timeout << false;
    // ... and only that upload: the firmware upgrade goes on.
    QTest::newRow("upload timed out beside a firmware upgrade") << false << SimFault::Timeout << true;
}

void tst_GammaTable::failedUploadRestoresSwitches()
{
    QFETCH(bool, hdr);
    QFETCH(SimFault, fault);
    QFETCH(bool, otherUpgrade);
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(1));
        card->tenBitSource = 0;
        card->gamma24BitSwitch = 0;
    });
    if (hdr)
        child<MCCusSwitchButton>("btnHDR")->click();
    else
        child<MCCusSwitchButton>("btnColorDepthBroaden")->click();
    const auto before = gammakit::uploadedGamma();
    // The other upgrade is started before the fault is set and the log cleared. So it does not use
    // up the fault meant for the gamma upload, and its own UpgradeFile is not in the calls
    // compared below. Holding it keeps it running through the whole sending.
    if (otherUpgrade) {
        SimWall::instance().holdUpgrades(true);
        QCOMPARE(DAPI::UpgradeFile(DAPI::kUpgradeSenderMcu, QByteArray(64, '\x5a'), false, 30000), DAPI::ER_Success);
    }
    SimWall::instance().faults().failNext(SimOp::UpgradeFile, fault);
    SimWall::instance().callLog().clear();

    m_editor->sendGamma();
    if (otherUpgrade) {
        SimWall::instance().holdUpgrades(false);
        QTRY_VERIFY(DAPI::IsUpgradeFinished());
        // Success here proves that the failed sending did not cancel the other upgrade.
        QCOMPARE(DAPI::UpgradeResult(), DAPI::kUpgradeSucceeded);
    }
    QStringList upload;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (call.op == SimOp::UpgradeFile || call.op == SimOp::CancelUpgrade || call.op == SimOp::WriteSC24BitGammaSwitch
            || call.op == SimOp::WriteSC10BitSource)
            upload << simOpName(call.op);
    }
    // Only a switch that the sending changed is written back. A timed-out 24-bit upload gives the
    // 10-bit source, the 24-bit switch, the upload, its cancel and the 24-bit switch again. With
    // HDR it is the 10-bit source, the upload and the 10-bit source.
    const QString restore = hdr ? QStringLiteral("WriteSC10BitSource") : QStringLiteral("WriteSC24BitGammaSwitch");
    QStringList expected{QStringLiteral("WriteSC10BitSource")};
    if (!hdr)
        expected << restore;
    expected << QStringLiteral("UpgradeFile");
    // The cancel is expected only when the timed-out upload is alone, since it would also stop the
    // other upgrade.
    if (fault == SimFault::Timeout && !otherUpgrade)
        expected << QStringLiteral("CancelUpgrade");
    QCOMPARE(upload, expected << restore);

    // The card's switches are as they were before Send, and the failure says so.
    const auto switches = SimWall::instance().read([](const SimWallModel &model) {
        const SimSenderCard *card = model.card(TestWall::uuidOf(1));
        return qMakePair(int(card->tenBitSource), int(card->gamma24BitSwitch));
    });
    QCOMPARE(switches, qMakePair(0, 0));
    QCOMPARE(gammakit::uploadedGamma(), before);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
    QStringList tips;
    // The mask can still hold tips of earlier operations, so the text is looked for among all of
    // them.
    for (const ProgressMessageWnd *tip : PageNavigator::instance()->maskWidget()->findChildren<ProgressMessageWnd *>())
        tips << tip->text();
    QVERIFY2(tips.contains(QStringLiteral("Operation failed: the card's gamma switches are as before.")),
             qPrintable(tips.join('|')));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StartCurrentUsingItemDetectServer),
             SimWall::instance().callLog().count(SimOp::StopCurrentUsingItemDetectServer));
}

void tst_GammaTable::catalogueWords()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    REQUIRE_LINGUIST_TOOL("lconvert");
    {
        // The catalogue has to be in place before the editor is built, which is why a new editor
        // is made here and the one from init is not used. Both go at the end of this block, before
        // the Chinese words are looked at.
        const CatalogueKit::Installed english(QStringLiteral("en"));
        QVERIFY2(english.loaded(), qPrintable(english.error()));
        MCGammaTable editor;
        QCOMPARE(editor.findChild<QLabel *>(QStringLiteral("labelGrayScaleLv"))->text(), QStringLiteral("Grayscale level:"));
    }
    // The last argument is the source text the catalogue is searched for in the MCGammaTable
    // context, so it must be spelled exactly as it is there.
    QVERIFY(CatalogueKit::chineseTranslates(QStringLiteral("MCGammaTable"), QStringLiteral("GaryScaleLevel:")));
}

// Gives the test its QApplication and main. The .moc file is included after it because a class
// with Q_OBJECT defined in a .cpp file needs its generated code in the same file.
QTEST_MAIN(tst_GammaTable)
#include "tst_gammatable.moc"

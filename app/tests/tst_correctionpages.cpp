/*
 * Checks three helpers that the calibration pages share. Two are table-driven: Qt Test runs the
 * slot once per row added by the slot of the same name ending in _data. The third fills a
 * ScreenPrintDlg from the calibration document of the card in use, so its steps are ordered:
 * services, simulated wall, document, backup list, then the update that reads them.
 */
#include "ManagerTestKit.h"

#include "calibration/shared/CorrectionPages.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ScreenPrintDlg.h>

#include <QtTest>

using CorrectManger::CorrectDataHelperManger;

// What the calibration page and the gap page share: the simulation gamma, the picture's start
// position and the test pattern's cabinet list.
class tst_CorrectionPages : public QObject
{
    Q_OBJECT

private slots:
    void gammaFromText_data();
    void gammaFromText();
    void startPosition_data();
    void startPosition();
    void screenPrintModulesOfTwoPorts();
};

// A text that is no finite number above zero falls back to 2.2. Parsing success is not enough as a
// test: Qt's own text-to-float conversion accepts "nan", "inf", "0" and "-2.2".
void tst_CorrectionPages::gammaFromText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("gamma");
    QTest::newRow("setting's default") << QStringLiteral("2.2") << 2.2f;
    QTest::newRow("other value") << QStringLiteral(" 1.8 ") << 1.8f;
    QTest::newRow("not a number") << QStringLiteral("abc") << 2.2f;
    QTest::newRow("empty") << QString() << 2.2f;
    QTest::newRow("zero") << QStringLiteral("0") << 2.2f;
    QTest::newRow("negative") << QStringLiteral("-2.2") << 2.2f;
    QTest::newRow("nan") << QStringLiteral("nan") << 2.2f;
    QTest::newRow("infinite") << QStringLiteral("inf") << 2.2f;
}

void tst_CorrectionPages::gammaFromText()
{
    QFETCH(QString, text);
    QFETCH(float, gamma);
    QCOMPARE(CorrectionPages::gammaFromText(text), gamma);
}

// With fewer than two screens the start is (0, 0), even where the one screen begins at (100, 50).
// From two on it is the top left of the last screen in the list, negative coordinates included.
void tst_CorrectionPages::startPosition_data()
{
    QTest::addColumn<QList<QRect>>("screens");
    QTest::addColumn<QPoint>("start");
    QTest::newRow("no screen") << QList<QRect>{} << QPoint(0, 0);
    QTest::newRow("one screen") << QList<QRect>{QRect(100, 50, 1920, 1080)} << QPoint(0, 0);
    QTest::newRow("wall right of the desktop") << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(1920, 0, 3840, 2160)}
                                               << QPoint(1920, 0);
    QTest::newRow("wall left and above") << QList<QRect>{QRect(0, 0, 1920, 1080), QRect(-1280, -720, 1280, 720)}
                                         << QPoint(-1280, -720);
    QTest::newRow("three screens, the last") << QList<QRect>{QRect(0, 0, 800, 600), QRect(800, 0, 800, 600),
                                                             QRect(0, 600, 800, 600)}
                                             << QPoint(0, 600);
}

void tst_CorrectionPages::startPosition()
{
    QFETCH(QList<QRect>, screens);
    QFETCH(QPoint, start);
    QCOMPARE(CorrectionPages::startPosition(screens), start);
}

void tst_CorrectionPages::screenPrintModulesOfTwoPorts()
{
    QVERIFY(managerkit::initServices());
    // Two ports of two 64 x 32 cabinets each, cut into 32 x 16 boards; port 1 backs port 0 up.
    VDLConnection *connection = managerkit::loadWall(managerkit::gridConnection(2, 2, QSize(64, 32)), QSize(32, 16));
    QVERIFY(connection);
    CorrectDataHelperManger *manager = CorrectManger::documentOf(CardHandle::inUse());
    QVERIFY(manager->initFromConnection(connection));
    ConnectionDiagramScene::instance()->setBackupInfoList({{1, 0}});

    ScreenPrintDlg panel(QRectF(0, 0, 128, 64));
    CorrectionPages::updateScreenPrintModules(*CorrectManger::documentOf(CardHandle::inUse()), &panel);
    const tagScreenType *request = panel.GetScreenType();
    QCOMPARE(request->backupMap, (QMap<int, int>{{1, 0}}));
    QCOMPARE(request->modules.size(), 4);
    // In the manager's block order: top row first, left to right.
    const QList<QRect> rects{QRect(0, 0, 64, 32), QRect(64, 0, 64, 32), QRect(0, 32, 64, 32), QRect(64, 32, 64, 32)};
    // Each row of cabinets is one port's chain, so the numbers count from 1 and start again on
    // port 1.
    const QList<int> ports{0, 0, 1, 1};
    const QList<int> numbers{1, 2, 1, 2};
    for (int i = 0; i < 4; ++i) {
        const tagModule &module = request->modules.at(i);
        QCOMPARE(module.rect, rects.at(i));
        QCOMPARE(module.port, ports.at(i));
        QCOMPARE(module.index, numbers.at(i));
        // 64 / 32 = 2 boards across and 32 / 16 = 2 down.
        QCOMPARE(module.pcbs.size(), 4);
        // Boards numbered along the screen's rows: the first board of the second cabinet is 3.
        const tagPCB first = module.pcbs.first();
        // The map is ordered by board number, so its first entry is the cabinet's lowest number,
        // which belongs to its top left board.
        QCOMPARE(first.rect.topLeft(), QPointF(rects.at(i).topLeft()));
        QCOMPARE(ushort(first.number), module.pcbs.firstKey());
    }
    // A screen row holds 128 / 32 = 4 boards: 1 and 2 in the first cabinet, 3 and 4 in the second.
    QCOMPARE(request->modules.at(1).pcbs.firstKey(), ushort(3));

    // The same panel is updated again, so the four modules of the first call must be replaced by
    // none.
    manager->clearHelpers();
    CorrectionPages::updateScreenPrintModules(*CorrectManger::documentOf(CardHandle::inUse()), &panel);
    QVERIFY(panel.GetScreenType()->modules.isEmpty());
}

QTEST_MAIN(tst_CorrectionPages)
#include "tst_correctionpages.moc"

#include "ConnectionTestKit.h"

#include "connection/ConnectionFiles.h"

#include "ProjectClient/AppSettings.h"
#include "shell/MainWindow.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>

using namespace ConnectionTest;

// Connection files: what export writes in each form, that import reads it back to the same diagram
// and the same bytes, the dialogs, and files that are refused without touching the diagram.
class tst_ConnectionFiles : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void roundTrip_data();
    void roundTrip();
    void formByName_data();
    void formByName();
    void refusedFiles_data();
    void refusedFiles();
    void csvNumbersBeyondTheirFields();
    void failedExports();
    void dialogs();

private:
    static ConnectionDiagramScene &diagram() { return *ConnectionDiagramScene::instance(); }
    QString path(const QString &name) const { return m_dir.filePath(name); }
    QString statusText() const { return m_window->statusBar()->currentMessage(); }

    QTemporaryDir m_dir;
    Core::Internal::MainWindow *m_window = nullptr;
};

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Grids that match the cabinets they hold, as an imported file gives them.
Wall plainWall()
{
    return Wall{{{0, row(0, 0, 4)}, {1, {QRectF(384, 64, 128, 64), QRectF(256, 64, 128, 64), QRectF(128, 64, 128, 64)}}},
                0, {}, false, 2, 4, 128, 64};
}

} // namespace

void tst_ConnectionFiles::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(loadWall({}, 0));
    m_window = windowWithoutPages();
    // The dialogs of the Qt widget kind, which the test can answer.
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
}

void tst_ConnectionFiles::init()
{
    draw(diagram(), Wall());
    diagram().setBackupInfoList({});
}

void tst_ConnectionFiles::cleanupTestCase()
{
    delete m_window;
}

void tst_ConnectionFiles::roundTrip_data()
{
    QTest::addColumn<Wall>("wall");
    QTest::addColumn<QString>("suffix");

    const Wall plain = plainWall();
    Wall sub{{{0x00, row(0, 0, 2)}, {0x20, row(256, 0, 2)}, {0x41, row(0, 64, 4)}}, 0, {}, true, 2, 4, 128, 64};
    Wall internal{{{0, row(0, 0, 3)}, {1, row(0, 64, 3)}}, 1, {{4, 0}}, false, 2, 3, 128, 64};
    for (const QString &suffix : {QStringLiteral("ct"), QStringLiteral("csv")}) {
        QTest::addRow("ports, %s", qPrintable(suffix)) << plain << suffix;
        QTest::addRow("sub-ports, %s", qPrintable(suffix)) << sub << suffix;
    }
    QTest::newRow("internal backup, ct") << internal << QStringLiteral("ct");
}

void tst_ConnectionFiles::roundTrip()
{
    QFETCH(Wall, wall);
    QFETCH(QString, suffix);
    draw(diagram(), wall);
    const QString first = path(QStringLiteral("first.") + suffix);
    QVERIFY(ConnectionFiles::exportTo(first));
    QCOMPARE(statusText(), QStringLiteral("Connection relationship export successfully."));

    // Another wiring in between; the backup list stays, as the backup settings keep it.
    draw(diagram(), Wall{{{7, row(0, 0, 1)}}, 0, wall.backupMap, wall.subPorts, 9, 9, 10, 10});
    QSignalSpy changed(&diagram(), &ConnectionDiagramScene::sig_connectionChanged);
    QString message;
    QVERIFY(ConnectionFiles::importFrom(first, &message));
    QCOMPARE(message, QStringLiteral("Connection relationship import successfully."));
    QCOMPARE(chainsOf(diagram()), chainsOf(wall));
    QCOMPARE(diagram().rowCount(), wall.rows);
    QCOMPARE(diagram().columnCount(), wall.cols);
    QCOMPARE(diagram().moduleWidth(), wall.cabinetWidth);
    QCOMPARE(diagram().moduleHeight(), wall.cabinetHeight);
    QCOMPARE(int(diagram().backupType()), wall.backupType);
    QCOMPARE(diagram().portBackupList(), wall.backupMap);
    QCOMPARE(changed.size(), 1);

    const QString second = path(QStringLiteral("second.") + suffix);
    QVERIFY(ConnectionFiles::exportTo(second));
    QCOMPARE(contents(second), contents(first));
    QVERIFY(!contents(first).isEmpty());
}

void tst_ConnectionFiles::formByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("csv");
    QTest::newRow("csv") << "wall.csv" << true;
    QTest::newRow("ct") << "wall.ct" << false;
    QTest::newRow("json") << "wall.json" << false;
    QTest::newRow("upper-case CSV") << "wall.CSV" << false;
    QTest::newRow("no suffix") << "wall" << false;
}

void tst_ConnectionFiles::formByName()
{
    QFETCH(QString, name);
    QFETCH(bool, csv);
    draw(diagram(), plainWall());
    QCOMPARE(ConnectionFiles::isCsvPath(name), csv);
    QVERIFY(ConnectionFiles::exportTo(path(name)));
    const QByteArray bytes = contents(path(name));
    QCOMPARE(bytes.startsWith("1,0,1,0,0,128,64\n"), csv);
    QCOMPARE(bytes.startsWith("{"), !csv);
    // Whatever the name, the same file reads back.
    draw(diagram(), Wall());
    QString message;
    QVERIFY(ConnectionFiles::importFrom(path(name), &message));
    QCOMPARE(chainsOf(diagram()), chainsOf(plainWall()));
}

void tst_ConnectionFiles::refusedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");

    const QString csv = QStringLiteral("Invalid csv file.");
    const QString json = QStringLiteral("Invalid json file.");
    QTest::newRow("csv text") << "bad.csv" << QByteArray("port,subport,index\nnot,a,number\n") << csv;
    QTest::newRow("csv short line") << "short.csv" << QByteArray("1,0,1,0,0,128\n") << csv;
    QTest::newRow("csv port out of range") << "range.csv" << QByteArray("99,0,1,0,0,128,64\n") << csv;
    QTest::newRow("empty csv") << "empty.csv" << QByteArray() << csv;
    // Cabinet sides go to the wiring's 16-bit fields: a side beyond them is refused, not cut,
    // whether or not it is the cabinet the grid takes its size from (the diagram writes its
    // cabinets back in another order, and its own file must load again).
    QTest::newRow("csv cabinet wider than a wiring holds") << "wide.csv" << QByteArray("1,0,1,0,0,40000,64\n") << csv;
    QTest::newRow("csv cabinet taller than a wiring holds")
        << "tall.csv" << QByteArray("1,0,1,0,0,0,0\n1,0,2,0,0,128,32768\n") << csv;
    QTest::newRow("csv cabinet beyond a wiring after the grid's size")
        << "later.csv" << QByteArray("3,2,1,200,0,100,50\n3,1,1,2,11,50,81000\n2,2,1,0,0,100,50\n") << csv;
    // A grid goes to the wiring's row and column counts, which a JSON file holds up to 65535: a CSV
    // file of a wider grid is refused too, not taken into a diagram whose own JSON file fails.
    QTest::newRow("csv grid wider than a wiring holds") << "widegrid.csv" << QByteArray("1,0,1,0,0,1,1\n2,0,1,999000,0,1,1\n") << csv;
    // Whether a file loads does not hang on the order of its lines: with port 2's 100-pixel cabinet
    // first the grid has 9001 columns, but the same file begun by port 1's 10-pixel one (as the
    // diagram writes it back) has 90010.
    QTest::newRow("csv grid wider than a wiring holds in another line order")
        << "reordered.csv" << QByteArray("2,0,1,900000,0,100,100\n1,0,1,0,0,10,10\n") << csv;
    // The JSON form takes the cabinets the CSV form takes: a cabinet wider than a wiring holds, or
    // placed farther than a CSV file places one, would give a diagram whose own CSV file does not
    // load again, or whose wiring overflows its sums.
    QTest::newRow("json cabinet beyond a wiring after the grid's size")
        << "wide.ct"
        << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, 40100, 50], "modules": [)"
                      R"({"index": 0, "rect": [0, 0, 100, 50]}, {"index": 1, "rect": [100, 0, 40000, 50]}]}]})")
        << json;
    // A port's rectangle places its cabinets: one far out with its cabinets put back within it
    // overflowed the places the calibration question works out.
    QTest::newRow("json port beyond the places a file holds")
        << "farport.ct"
        << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, 128, 64], "modules": [{"index": 0, "rect": [0, 0, 128, 64]}]},)"
                      R"({"portByte": 1, "rect": [3000000000, 0, 128, 64], "modules": [)"
                      R"({"index": 0, "rect": [-2999999872, 0, 128, 64]}]}]})")
        << json;
    QTest::newRow("json port area beyond the places a file holds")
        << "fararea.ct"
        << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, 128, 64], "modules": [{"index": 0, "rect": [0, 0, 128, 64]}]}],)"
                      R"( "portRects": [[3000000000, 0, 768, 2160]]})")
        << json;
    // Pixels are whole, in a JSON file as in a CSV file.
    QTest::newRow("json cabinet of half a pixel")
        << "half.ct"
        << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, 100, 50], "modules": [{"index": 0, "rect": [0, 0, 100.5, 50]}]}]})")
        << json;
    QTest::newRow("json cabinet beyond the places a file holds")
        << "far.ct"
        << QByteArray(R"({"ports": [{"portByte": 0, "rect": [0, 0, 100, 50], "modules": [)"
                      R"({"index": 0, "rect": [0, 0, 100, 50]}, {"index": 1, "rect": [3000000000, 0, 100, 50]}]}]})")
        << json;
    // A chain goes to a wiring whose places in a chain are 16 bits: a longer one is refused, not
    // numbered round into negative places.
    QByteArray longCsv;
    QByteArray longJson = R"({"ports": [{"portByte": 0, "rect": [0, 0, 1000, 33], "modules": [)";
    for (int i = 0; i < 32769; ++i) {
        const QByteArray x = QByteArray::number(i % 1000);
        const QByteArray y = QByteArray::number(i / 1000);
        longCsv += "1,0," + QByteArray::number(i + 1) + ',' + x + ',' + y + ",1,1\n";
        longJson += (i ? ", " : "") + QByteArray(R"({"index": 0, "rect": [)") + x + ", " + y + ", 1, 1]}";
    }
    longJson += "]}]}";
    QTest::newRow("csv chain longer than a wiring numbers") << "long.csv" << longCsv << csv;
    QTest::newRow("json chain longer than a wiring numbers") << "long.ct" << longJson << json;
    QTest::newRow("json text") << "bad.ct" << QByteArray("{\"ports\": [") << json;
    QTest::newRow("json of the wrong shape") << "shape.ct" << QByteArray("{\"ports\": [{\"portByte\": \"one\"}]}") << json;
    QTest::newRow("json array") << "array.ct" << QByteArray("[1, 2]") << json;
    QTest::newRow("csv content under CSV") << "upper.CSV" << QByteArray("1,0,1,0,0,128,64\n") << json;
    QTest::newRow("missing file") << "" << QByteArray() << json;
}

void tst_ConnectionFiles::refusedFiles()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    const QString file = path(name.isEmpty() ? QStringLiteral("missing.ct") : name);
    if (!name.isEmpty())
        QVERIFY(writeFile(file, bytes));

    const Wall wall = plainWall();
    draw(diagram(), wall);
    QSignalSpy changed(&diagram(), &ConnectionDiagramScene::sig_connectionChanged);
    QSignalSpy setting(&diagram(), &ConnectionDiagramScene::sig_connectionSettingChanged);
    QString shown;
    QVERIFY(!ConnectionFiles::importFrom(file, &shown));
    QCOMPARE(shown, message);
    QCOMPARE(chainsOf(diagram()), chainsOf(wall));
    QCOMPARE(diagram().rowCount(), wall.rows);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(setting.size(), 0);
    if (!name.isEmpty())
        QCOMPARE(contents(file), bytes);
}

// Numbers of a CSV file beyond the fields they go to (a cabinet 124628 pixels high) are read without
// overflowing: the import either takes the file or says why not.
void tst_ConnectionFiles::csvNumbersBeyondTheirFields()
{
    const QString file = path(QStringLiteral("huge.csv"));
    QVERIFY(writeFile(file, QByteArray("2,2,2,128,62,124628,64\n1,3,1,0,001,28,64\n1,2,2,128,012,8,64\n\n")));
    QString shown;
    if (!ConnectionFiles::importFrom(file, &shown))
        QVERIFY(!shown.isEmpty());
}

void tst_ConnectionFiles::failedExports()
{
    draw(diagram(), plainWall());
    m_window->statusBar()->clearMessage();
    for (const QString &name : {QStringLiteral("no/such/folder/wall.csv"), QStringLiteral("no/such/folder/wall.ct")}) {
        QVERIFY(!ConnectionFiles::exportTo(path(name)));
        QCOMPARE(statusText(), QStringLiteral("operation failed."));
        QVERIFY(!QFile::exists(path(name)));
    }

    // A diagram whose cabinets lie beyond the places a connection file holds (the grid's 200
    // columns of 9999 pixels) is not written: its own import would refuse the file.
    draw(diagram(), Wall{{{0, {QRectF(0, 0, 9999, 64), QRectF(1989801, 0, 9999, 64)}}}, 0, {}, false, 1, 200, 9999, 64});
    for (const QString &name : {QStringLiteral("beyond.csv"), QStringLiteral("beyond.ct")}) {
        m_window->statusBar()->clearMessage();
        QVERIFY(!ConnectionFiles::exportTo(path(name)));
        QCOMPARE(statusText(), QStringLiteral("operation failed."));
        QVERIFY(!QFile::exists(path(name)));
    }

    // A diagram whose CSV file the reader would refuse (a grid of 9001 columns of 100 pixels, with a
    // 10-pixel cabinet the file begins with: 90010 columns) is not written, and the file already
    // there stays.
    const QString reordered = path(QStringLiteral("reordered.csv"));
    QVERIFY(writeFile(reordered, "1,0,1,0,0,128,64\n"));
    draw(diagram(), Wall{{{0, {QRectF(0, 0, 10, 10)}}, {1, {QRectF(900000, 0, 100, 100)}}}, 0, {}, false, 1, 9001, 100, 100});
    m_window->statusBar()->clearMessage();
    QVERIFY(!ConnectionFiles::exportTo(reordered));
    QCOMPARE(statusText(), QStringLiteral("operation failed."));
    QCOMPARE(contents(reordered), QByteArray("1,0,1,0,0,128,64\n"));
    QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files).filter(QStringLiteral("reordered")), QStringList{QStringLiteral("reordered.csv")});

    // Declining an overloaded port writes nothing and says nothing; an existing file stays.
    draw(diagram(), Wall{{{0, {QRectF(0, 0, 4096, 4096)}}}, 0, {}, false, 1, 1, 4096, 4096});
    const QString kept = path(QStringLiteral("kept.ct"));
    QVERIFY(writeFile(kept, "old"));
    m_window->statusBar()->clearMessage();
    MessageBoxAnswerer answerer(QMessageBox::No);
    QVERIFY(!ConnectionFiles::exportTo(kept));
    QCOMPARE(answerer.texts.size(), 1);
    QVERIFY(!statusText().contains(QStringLiteral("export")));
    QVERIFY(!statusText().contains(QStringLiteral("failed")));
    QCOMPARE(contents(kept), QByteArray("old"));
}

void tst_ConnectionFiles::dialogs()
{
    draw(diagram(), plainWall());
    QWidget page;
    appSettings().lastOpenPath = path(QStringLiteral("start.ct"));

    {
        FileDialogAnswerer cancel{QString()};
        ConnectionFiles::exportConnection(&page);
        QCOMPARE(cancel.titles, QStringList{QStringLiteral("Save File")});
        QCOMPARE(cancel.filters, QStringList{QStringLiteral("Connection File(*.ct *.csv)")});
        QCOMPARE(cancel.names, QStringList{QStringLiteral("connectionfile.ct")});
    }
    QCOMPARE(appSettings().lastOpenPath, path(QStringLiteral("start.ct")));

    const QString saved = path(QStringLiteral("chosen.csv"));
    {
        FileDialogAnswerer choose(saved);
        ConnectionFiles::exportConnection(&page);
        QCOMPARE(choose.titles.size(), 1);
    }
    QCOMPARE(appSettings().lastOpenPath, saved);
    QVERIFY(contents(saved).startsWith("1,0,1,"));

    draw(diagram(), Wall());
    {
        FileDialogAnswerer cancel{QString()};
        ConnectionFiles::importConnection(&page);
        QCOMPARE(cancel.titles, QStringList{QStringLiteral("Select File")});
        QCOMPARE(cancel.folders, QStringList{m_dir.path()});
    }
    QVERIFY(diagram().m_moduleItems.isEmpty());
    {
        FileDialogAnswerer choose(saved);
        ConnectionFiles::importConnection(&page);
        QCOMPARE(choose.titles.size(), 1);
    }
    QCOMPARE(chainsOf(diagram()), chainsOf(plainWall()));
    QCOMPARE(appSettings().lastOpenPath, saved);
}

QTEST_MAIN(tst_ConnectionFiles)
#include "tst_connectionfiles.moc"

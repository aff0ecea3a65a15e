// libFuzzer target over the connection files, through the steps the connection page's import and
// export take. Bit 0 of the first input byte picks the form: the CSV file (read by the connection
// model's CSV reader, loaded into the diagram, written by the diagram and read again) or the JSON
// connection object (read, its base information and port loads worked out, put into the diagram,
// written and read again). Invariant: a file that loads writes back to a file that loads to the same
// connection.

#include <ConnectionConverter.h>
#include <FuzzSupport.h>
#include <ConnectionDiagramScene.h>
#include <VDLConnection.h>
#include <VDL_CSVConnection.h>

#include <QApplication>
#include <QJsonDocument>
#include <QSet>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>

using fuzzsupport::fail;

namespace {

struct Fixture
{
    QApplication &app = fuzzsupport::application<QApplication>();
    QTemporaryDir dir;
    QString input = dir.filePath(QStringLiteral("input"));
    QString output = dir.filePath(QStringLiteral("output"));
};

struct CsvConnection
{
    QJsonObject info;
    QMap<int, QJsonArray> chains;
    // The grid takes its cabinet size from the first cabinet of the file that has one, so a file
    // whose cabinets differ in size gives a grid that follows the order of its lines, which the
    // diagram does not keep: the grids are compared only when every sized cabinet has one size.
    bool operator==(const CsvConnection &o) const
    {
        return chains == o.chains && (info == o.info || !oneCabinetSize());
    }
    bool oneCabinetSize() const
    {
        QSet<QPair<int, int>> sizes;
        for (const QJsonArray &chain : chains) {
            for (const QJsonValue &value : chain) {
                const QJsonObject cabinet = value.toObject();
                const int width = cabinet.value(QStringLiteral("width")).toInt();
                const int height = cabinet.value(QStringLiteral("height")).toInt();
                if (width > 0 && height > 0)
                    sizes.insert({width, height});
            }
        }
        return sizes.size() <= 1;
    }
    QByteArray dump() const
    {
        QJsonObject all{{QStringLiteral("info"), info}};
        for (auto it = chains.cbegin(); it != chains.cend(); ++it)
            all.insert(QString::number(it.key()), it.value());
        return QJsonDocument(all).toJson(QJsonDocument::Compact);
    }
};

bool readCsv(const QString &path, CsvConnection &out)
{
    VDL_CSVConnection reader;
    if (!reader.ReadCSVContent(path.toStdString())) {
        if (reader.errorString().isEmpty())
            fail("a CSV file was refused without a reason");
        return false;
    }
    reader.getCSVConnectionModuleBaseInfo_Json(out.info);
    reader.getCSVContentList_Json(out.chains);
    return true;
}

void csvFile(const Fixture &fixture)
{
    CsvConnection first;
    if (!readCsv(fixture.input, first))
        return;
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    if (!scene->creatConnectionByCSVFile(first.info, first.chains))
        return;
    if (!scene->connectionSaveAsCSV(fixture.output))
        fail("the diagram could not write the CSV file it loaded");
    CsvConnection second;
    if (!readCsv(fixture.output, second))
        fail("a CSV file written by the diagram does not load");
    if (!(second == first)) {
        std::fprintf(stderr, "loaded:  %s\nwritten: %s\n", first.dump().constData(), second.dump().constData());
        fail("a CSV file written again loads to another connection");
    }
}

void jsonFile(const Fixture &fixture)
{
    VDLConnection connection;
    connection.resetJsonData();
    if (!connection.readJsonFromFile(fixture.input, 0)) {
        if (connection.lastError().isEmpty())
            fail("a connection file was refused without a reason");
        return;
    }
    VDLConnection written = connection;
    if (!written.saveJsonAs(fixture.output, 0))
        fail("a connection that loaded cannot be written");
    VDLConnection again;
    again.resetJsonData();
    if (!again.readJsonFromFile(fixture.output, 0) || again != connection)
        fail("a connection file written again loads to another connection");
    connection.calculateBaseInfo();
    connection.checkPortLoadArea(connection.portList());
    connectionToScene(ConnectionDiagramScene::instance(), &connection);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > 256 * 1024)
        return 0;
    if (!fuzzsupport::writeFile(fixture.input, data + 1, size - 1))
        return 0;
    if (data[0] & 1)
        jsonFile(fixture);
    else
        csvFile(fixture);
    return 0;
}

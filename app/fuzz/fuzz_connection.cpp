// libFuzzer target over the connection files, through the connection page's own import and export.
// Bit 0 of the first input byte picks the form: the CSV file (imported into the diagram, exported by
// the diagram and read again by the connection model's CSV reader) or the JSON connection object
// (imported into the diagram; read, written and read again by the connection object). Invariants: the
// import takes a file exactly when its reader does, and says why not; a file that loads writes back
// to a file that loads to the same connection.

#include <ConnectionFiles.h>
#include <FuzzSupport.h>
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
    // The import and export take the form from the suffix.
    QString csvInput = dir.filePath(QStringLiteral("input.csv"));
    QString jsonInput = dir.filePath(QStringLiteral("input.ct"));
    QString csvOutput = dir.filePath(QStringLiteral("output.csv"));
    QString jsonOutput = dir.filePath(QStringLiteral("output.ct"));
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

// The page's import of a file its reader refused or took, with the reason it gives.
bool imported(const QString &path, bool readable)
{
    QString message;
    const bool taken = ConnectionFiles::importFrom(path, &message);
    if (!readable && (taken || message.isEmpty()))
        fail("the import took a file its reader refused, or refused it without a message");
    if (taken && message.isEmpty())
        fail("an import said nothing");
    return taken;
}

void csvFile(const Fixture &fixture)
{
    CsvConnection first;
    const bool readable = readCsv(fixture.csvInput, first);
    if (!imported(fixture.csvInput, readable))
        return;
    if (!ConnectionFiles::exportTo(fixture.csvOutput))
        fail("the diagram could not write the CSV file it loaded");
    CsvConnection second;
    if (!readCsv(fixture.csvOutput, second))
        fail("a CSV file written by the diagram does not load");
    if (!(second == first)) {
        std::fprintf(stderr, "loaded:  %s\nwritten: %s\n", first.dump().constData(), second.dump().constData());
        fail("a CSV file written again loads to another connection");
    }
    if (!imported(fixture.csvOutput, true))
        fail("a CSV file written by the diagram is not imported");
}

void jsonFile(const Fixture &fixture)
{
    VDLConnection connection;
    connection.resetJsonData();
    const bool readable = connection.readJsonFromFile(fixture.jsonInput, 0);
    if (!readable && connection.lastError().isEmpty())
        fail("a connection file was refused without a reason");
    if (!imported(fixture.jsonInput, readable) || !readable)
        return;
    VDLConnection written = connection;
    if (!written.saveJsonAs(fixture.jsonOutput, 0))
        fail("a connection that loaded cannot be written");
    VDLConnection again;
    again.resetJsonData();
    if (!again.readJsonFromFile(fixture.jsonOutput, 0) || again != connection)
        fail("a connection file written again loads to another connection");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > 256 * 1024)
        return 0;
    const bool json = data[0] & 1;
    if (!fuzzsupport::writeFile(json ? fixture.jsonInput : fixture.csvInput, data + 1, size - 1))
        return 0;
    if (json)
        jsonFile(fixture);
    else
        csvFile(fixture);
    return 0;
}

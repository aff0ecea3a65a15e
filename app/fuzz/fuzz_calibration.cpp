// libFuzzer target over the calibration side's readers of outside input. The first input byte picks
// the reader, the following bytes its settings, the rest is the input:
//   0  the naming-rule table of the calibration manager's folder import
//   1  the fine-gray radiance table (delimiter, four column numbers and header lines from the input)
//   2  a reply of the PR-740 colorimeter (status at the start or at the end of its first field)
//   3  the monitoring's ADC temperature table, read from a file
// Invariants: naming rules number cabinets from 1; the radiance table holds as many readings in each
// channel as gray levels; an accepted reply has its five fields; the temperature table is ordered and
// its lookup answers from the first range that holds a reading.

#include <CorrectNamingRules.h>
#include <FineGrayRawImp.h>
#include <FuzzSupport.h>
#include <GrevalinResult.h>
#include <MCMonitorTemperatureTable.h>
#include <Pr740Colorimeter.h>

#include <QApplication>
#include <QTemporaryDir>

#include <cstdint>

using fuzzsupport::fail;
using fuzzsupport::writeFile;

namespace {

struct Fixture
{
    QApplication &app = fuzzsupport::application<QApplication>();
    QTemporaryDir dir;
    QString path = dir.filePath(QStringLiteral("input"));
};

void namingRules(const QByteArray &table)
{
    const QMap<QString, int> numbers = correctNamingRules(QString::fromUtf8(table.constData(), table.size()));
    for (const int number : numbers) {
        if (number < 1)
            fail("a naming rule numbers a cabinet below 1");
    }
}

void radiance(const Fixture &fixture, const QByteArray &input)
{
    if (input.size() < 6 || !writeFile(fixture.path, input.mid(6)))
        return;
    const char delim = input.at(0);
    const std::vector<int> columns{qint8(input.at(1)), qint8(input.at(2)), qint8(input.at(3)), qint8(input.at(4))};
    const int headerLines = quint8(input.at(5)) % 8;
    LED::FineGrayRawImp table;
    const int result = table.LoadRadData(fixture.path.toStdString(), delim, columns, headerLines);
    const std::size_t count = table.grayLevels().size();
    if (int(count) != table.num_sample())
        fail("the radiance table counts other samples than it holds");
    for (int channel = 0; channel < 3; ++channel) {
        if (table.channel(channel).size() != count)
            fail("a radiance channel holds another count of readings than gray levels");
    }
    if (result == LED::kRadFileOpenFailed)
        fail("the radiance file that was written could not be opened");
    if (result == LED::kRadNumberInvalid && count != 0)
        fail("a radiance file refused for a field that is no number left samples");
}

void lookUpAll(const MCMonitorTemperatureTable &table)
{
    const QVector<MCMonitorTemperatureEntry> &entries = table.entries();
    for (int i = 1; i < entries.size(); ++i) {
        if (entries[i - 1].lo > entries[i].lo)
            fail("the temperature table is not ordered");
    }
    for (int raw = 0; raw < 256; ++raw) {
        int expected = -1;
        for (const MCMonitorTemperatureEntry &entry : entries) {
            if (entry.lo <= raw * 16 && raw * 16 <= entry.hi) {
                expected = entry.value;
                break;
            }
        }
        if (table.lookup(raw) != expected)
            fail("a temperature lookup does not answer from the first range holding the reading");
    }
}

void temperatureTable(const Fixture &fixture, const QByteArray &input)
{
    if (!writeFile(fixture.path, input))
        return;
    MCMonitorTemperatureTable table;
    if (table.load(fixture.path) == input.isEmpty())
        fail("a temperature table file was refused while not empty, or an empty one taken");
    lookUpAll(table);
}

} // namespace

struct Pr740ReplyFuzzing
{
    static void reply(const QByteArray &input, bool statusAtStart)
    {
        static Pr740Colorimeter colorimeter;
        Pr740Colorimeter::ParsedReply parsed;
        const auto where = statusAtStart ? Pr740Colorimeter::StatusAt::Start : Pr740Colorimeter::StatusAt::End;
        if (colorimeter.parseReply(QString::fromLatin1(input), where, parsed) && parsed.fields.size() < 5)
            fail("a reply of fewer than five fields was accepted");
    }
};

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > 256 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (data[0] % 5) {
    case 0:
        namingRules(input);
        break;
    case 1:
        radiance(fixture, input);
        break;
    case 2:
    case 3:
        Pr740ReplyFuzzing::reply(input, data[0] % 5 == 2);
        break;
    default:
        temperatureTable(fixture, input);
        break;
    }
    return 0;
}

// libFuzzer target over the coefficient text table (".txt", one line "x,y,m00,...,m22" per pixel),
// turned into a correction file. Bit 0 of the first input byte picks the file's form (old or with a
// head); the rest is the table. Invariant: a table that is taken gives a file of its screen, which the
// reader takes back with one record per pixel of that screen.

#include <Cadrell.h>
#include <FuzzSupport.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstdint>

using fuzzsupport::fail;

namespace {

struct Fixture
{
    QTemporaryDir dir;
    QString table = dir.filePath(QStringLiteral("table.txt"));
    QString output = dir.filePath(QStringLiteral("table.bin"));
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > (1 << 20) || !fuzzsupport::writeFile(fixture.table, data + 1, size - 1))
        return 0;
    QFile::remove(fixture.output);
    const int mode = data[0] & 1;
    Cadrell cadrell;
    if (cadrell.txtToBinSTD(fixture.table, fixture.output, mode) != 0)
        return 0;
    const QSize screen = cadrell.getResolution();
    if (screen.isEmpty() || !QFile::exists(fixture.output))
        fail("a table that was taken wrote no file of its screen");
    if (mode == 0) {
        QSize read;
        QByteArray records;
        if (!cadrell.readOldFile(fixture.output, read, records) || records.size() != screen.width() * screen.height() * 22)
            fail("the file written from a table does not read back with its screen");
    }
    return 0;
}

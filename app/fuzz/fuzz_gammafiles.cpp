// libFuzzer target over the gamma table files and the screen-parameter file. The first input byte
// picks the reader (".bin", old ".bin", ".gamdat" tried in the gamma editor's order of forms, or the
// screen-parameter JSON) and the table's form (256 or 1024 nodes, 16 or 24 data bits); the rest is
// the file. Invariants: a table read from a file writes the same ".bin" image that reads back to the
// same nodes (a new ".bin" image writes back byte for byte); a screen-parameter file (the advanced
// timing import) is refused with a reason, or it writes a file that reads to the same record.

#include <FuzzSupport.h>
#include <edid/ScreenParaFile.h>
#include <gamma/GammaCurveGenerator.h>

#include <cstdint>
#include <utility>

using fuzzsupport::fail;

namespace {

void checkImage(const GammaCurveGenerator &table, const QByteArray *original)
{
    const QByteArray image = table.toBin();
    if (image.size() != 9 * table.gammaNodeCount())
        fail("a table that was read writes an image of the wrong size");
    if (original && image != *original)
        fail("a .bin image read and written again differs");
    GammaCurveGenerator again;
    again.setNodeBits(table.nodeBits());
    again.setDataBits(table.dataBits());
    if (!again.fromBin(image) || again.gammaNodes() != table.gammaNodes())
        fail("a written .bin image reads back to other nodes");
}

void screenParameters(const QByteArray &contents)
{
    QString error;
    const std::optional<ScreenParaRecord> record = ScreenParaRecord::fromFile(contents, &error);
    if (!record) {
        if (error.isEmpty())
            fail("a screen-parameter file was refused without a reason");
        return;
    }
    const std::optional<ScreenParaRecord> again = ScreenParaRecord::fromFile(record->toFile(), &error);
    if (!again || !(*again == *record))
        fail("a screen-parameter file written again reads to another record");
    ScreenParaRecord copy;
    if (!copy.setBytes(record->bytes()) || !(copy == *record))
        fail("a screen-parameter record's bytes read back differently");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, std::size_t size)
{
    fuzzsupport::silence();
    if (size == 0 || size > 256 * 1024)
        return 0;
    const QByteArray file(reinterpret_cast<const char *>(input + 1), int(size - 1));
    const int reader = input[0] & 3;
    if (reader == 3) {
        screenParameters(file);
        return 0;
    }
    GammaCurveGenerator table;
    table.setNodeBits(input[0] & 4 ? 10 : 8);
    table.setDataBits(input[0] & 8 ? 24 : 16);
    if (reader == 0) {
        if (table.fromBin(file))
            checkImage(table, &file);
    } else if (reader == 1) {
        if (table.fromOldBin(file))
            checkImage(table, nullptr);
    } else {
        for (const auto &form : {std::pair<int, int>{8, 16}, {10, 16}, {8, 24}, {10, 24}}) {
            table.setNodeBits(form.first);
            table.setDataBits(form.second);
            if (table.fromGamdat(file)) {
                checkImage(table, nullptr);
                break;
            }
        }
    }
    return 0;
}

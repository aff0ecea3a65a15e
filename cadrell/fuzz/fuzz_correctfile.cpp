// libFuzzer target over the reader's entry points. The first input byte picks how the rest becomes a file
// (bit 0) and which deciphering entry point runs on it (bits 1 and 2; each one derives the key, which is
// most of an input's cost). Bit 0 clear: the bytes as they are; set: a 512-byte head followed by a plain
// data part that is enciphered here with the default key and whose checksum is stored in the head, so the
// fuzzer reaches the segment table and the unfolding behind the cipher.

#include <CorrectDataReader.h>
#include <core/Aes128Cbc.h>
#include <core/Checksum.h>

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

struct Fixture
{
    Fixture()
    {
        qInstallMessageHandler(quiet);
        const QByteArray text = CorrectDataReader::defaultKeyText().toUtf8();
        key = *cadrell::deriveKey(std::string_view(text.constData(), std::size_t(text.size())), {});
        path = dir.filePath(QStringLiteral("input.bin"));
    }
    QTemporaryDir dir;
    QString path;
    cadrell::Key128 key{};
};

QByteArray makeFile(const Fixture &fixture, const std::uint8_t *data, std::size_t size)
{
    if (size == 0 || data[0] % 2 == 0 || size < 1 + cadrell::kHeadSize)
        return QByteArray(reinterpret_cast<const char *>(data + (size ? 1 : 0)), int(size ? size - 1 : 0));
    QByteArray file(reinterpret_cast<const char *>(data + 1), int(cadrell::kHeadSize));
    std::memcpy(file.data(), cadrell::kFormName, cadrell::kFormNameLength + 1);
    // The head carries the plain part's checksum, as every writer stores it, so the reader goes past it.
    const std::uint16_t checksum = cadrell::checksum16(data + 1 + cadrell::kHeadSize, size - 1 - cadrell::kHeadSize);
    std::memcpy(file.data() + offsetof(File_Head, checksum), &checksum, sizeof checksum);
    const auto cipher = cadrell::encryptCbc(data + 1 + cadrell::kHeadSize, size - 1 - cadrell::kHeadSize, fixture.key);
    if (cipher)
        file.append(reinterpret_cast<const char *>(cipher->data()), int(cipher->size()));
    return file;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static Fixture fixture;
    if (size > (1 << 20))
        return 0;
    {
        QFile file(fixture.path);
        if (!file.open(QIODevice::WriteOnly))
            return 0;
        file.write(makeFile(fixture, data, size));
    }
    const std::string path = fixture.path.toStdString();
    const int deciphering = size ? (data[0] >> 1) & 3 : 0;
    CorrectDataReader reader;
    int encrypted = 0;
    reader.getFileIsEncrypt(path, encrypted);
    std::vector<uchar> registers;
    reader.getRegValue(path, registers);
    CorrectRect rect;
    std::vector<CorrectCoefType> types;
    const bool listed = reader.readFileSegmentInfo(path, rect, types) == 0 && types.size() <= 64;
    std::vector<CorrectData> elements(types.size());
    if (listed && deciphering == 0)
        reader.readFileContent(path, rect, elements, std::string());
    // A one-pixel rect inside the screen, from the input, reaches the sub-rect arithmetic.
    const int w = std::get<2>(rect);
    const int h = std::get<3>(rect);
    if (listed && deciphering == 1 && w > 0 && h > 0 && size > 2) {
        const CorrectRect inner(std::get<0>(rect) + data[size - 1] % w, std::get<1>(rect) + data[size - 2] % h, 1, 1);
        reader.readFileContent(path, inner, elements, std::string());
    }
    if (deciphering == 2 && reader.initByReadFile(fixture.path) == 0) {
        QByteArray block;
        const QSize screen = reader.getScreenSize();
        reader.getBlockData(QRect(0, 0, screen.width(), screen.height()), block);
        reader.getBlockData(QRect(0, 0, 1, 1), block);
    }
    if (deciphering == 3)
        reader.readRawData(fixture.path);
    QSize size2;
    QByteArray bytes;
    reader.readOldFile(fixture.path, size2, bytes);
    return 0;
}

// libFuzzer target over the HDMI side's readers of outside input. The first input byte picks the
// reader; the rest is the input:
//   0  an EDID image the card takes: the input's first four bytes are a resolution (two u16), the
//      rest the image, cut or padded to 256 bytes; a sound image then gets that resolution's timing
//   1  an EDID file as the import reads it, of any size
//   2  user-mode records the program stores on a card (each behind a u16 length), read by the card
//      and then by the program as a stored mode's window numbers
//   3  picture-in-picture modes and windows as a bus device answers them (ids and sources by bytes)
// Invariants: an image is refused with a reason, or it has the header, at most one extension block
// and the checksums of its blocks; an image given a timing still passes that check, with nothing but
// the timing, week, year and base checksum changed; a stored user mode builds the very record it was
// read from; a stored mode's window numbers keep every number given and give each 0 a number from 1
// up that no earlier window holds; the modes' and windows' maps hold every id once, as first given.

#include <CEDIDDataFunc.h>
#include <EdidImage.h>
#include <FuzzSupport.h>
#include <HDMIChipSettingCtrl.h>
#include <SimModel.h>
#include <UserModeRecord.h>

#include <QtEndian>

#include <cstdint>
#include <set>

using fuzzsupport::fail;

namespace {

quint8 checksumOf(const QByteArray &image, int block)
{
    unsigned sum = 0;
    for (int i = 0; i < EdidImage::kBlockSize - 1; ++i)
        sum += quint8(image.at(block * EdidImage::kBlockSize + i));
    return quint8(-sum & 0xFF);
}

void checkAccepted(const QByteArray &image)
{
    if (!EdidImage::problem(image).isEmpty())
        return;
    if (image.size() != EdidImage::kSize || !image.startsWith(QByteArray::fromHex("00ffffffffffff00")))
        fail("an EDID image without its header or size was taken");
    const int extensions = quint8(image.at(EdidImage::kExtensionCountByte));
    if (extensions > 1)
        fail("an EDID image naming more extension blocks than the card holds was taken");
    for (int block = 0; block <= extensions; ++block) {
        if (quint8(image.at(block * EdidImage::kBlockSize + EdidImage::kChecksumByte)) != checksumOf(image, block))
            fail("an EDID image with a wrong block checksum was taken");
    }
    const int descriptor = EdidImage::productNameDescriptor(image);
    if (descriptor >= 0 && image.mid(descriptor, 5) != QByteArray::fromHex("000000fc00"))
        fail("a product name descriptor was found where there is none");
}

void edidImage(const QByteArray &input)
{
    if (input.size() < 4)
        return;
    const auto *head = reinterpret_cast<const uchar *>(input.constData());
    EDIDTimingRequest request;
    request.width = qFromLittleEndian<quint16>(head);
    request.height = qFromLittleEndian<quint16>(head + 2);
    QByteArray image = input.mid(4, EdidImage::kSize);
    image.append(QByteArray(EdidImage::kSize - image.size(), '\0'));
    checkAccepted(image);
    if (!EdidImage::problem(image).isEmpty())
        return;
    QByteArray timed = image;
    if (!CEDIDDataFunc().FillDetailedTiming(request, reinterpret_cast<quint8 *>(timed.data()), timed.size())) {
        if (timed != image)
            fail("a timing that was refused changed the image");
        return;
    }
    if (!EdidImage::problem(timed).isEmpty())
        fail("an EDID image given a timing fails its own check");
    for (int i = 0; i < EdidImage::kSize; ++i) {
        const bool patched = i == 16 || i == 17 || (i >= 54 && i < 66) || i == 71 || i == EdidImage::kChecksumByte;
        if (!patched && timed.at(i) != image.at(i))
            fail("giving an EDID image a timing changed a byte outside the timing");
    }
}

void edidFile(const QByteArray &file)
{
    const QString problem = EdidImage::problem(file);
    if (file.size() != EdidImage::kSize && problem.isEmpty())
        fail("an EDID file of another size than 256 bytes was taken");
    checkAccepted(file);
}

void userModes(const QByteArray &input)
{
    SimSenderCard card;
    const auto *bytes = reinterpret_cast<const uchar *>(input.constData());
    for (int at = 0, records = 0; at + 2 <= input.size() && records < 8; ++records) {
        const int length = qFromLittleEndian<quint16>(bytes + at);
        const QByteArray record = input.mid(at + 2, length);
        at += 2 + length;
        const bool newMode = record.size() >= 2 && qFromLittleEndian<qint16>(record.constData()) == -1;
        quint8 id = 0;
        const int before = card.userModes.size();
        if (!card.storeUserMode(record, &id)) {
            if (card.userModes.size() != before)
                fail("a refused user mode changed the stored modes");
            continue;
        }
        const SimUserMode *stored = card.userMode(id);
        if (!stored || id == 0)
            fail("a stored user mode cannot be found by its id");
        QVector<UserModeRecord::Window> windows;
        QVector<int> numbers;
        for (const QVector<quint16> &w : stored->windows) {
            windows.append({QPoint(w.value(0), w.value(1)), QSize(w.value(2), w.value(3)), quint8(w.value(4)),
                            quint8(w.value(5))});
            numbers.append(w.value(5));
        }
        QByteArray expected = record;
        if (newMode)
            qToLittleEndian<qint16>(qint16(id), expected.data());
        if (UserModeRecord::build(qint16(id), stored->audio, windows, stored->name) != expected)
            fail("a stored user mode builds another record than it was read from");
        const QVector<int> filled = UserModeRecord::fillWindowNumbers(numbers, numbers.size());
        if (filled.size() != numbers.size())
            fail("a stored mode's window numbers were filled to another count");
        int taken = 0;
        for (int j = 0; j < filled.size(); ++j) {
            if (numbers.at(j) != 0) {
                if (filled.at(j) != numbers.at(j))
                    fail("a window number given by the card was changed");
                continue;
            }
            if (filled.at(j) < 1 || filled.at(j) < taken || filled.mid(0, j).contains(filled.at(j)))
                fail("a window without a number got one an earlier window holds, or below the last taken");
            taken = filled.at(j);
        }
    }
    std::set<int> ids;
    for (const SimUserMode &mode : card.userModes) {
        if (!ids.insert(mode.id).second)
            fail("two stored user modes share an id");
    }
    if (card.userModes.size() > SimSenderCard::kMaxUserModes)
        fail("a card stored more user modes than it holds");
}

template<class Record>
void checkMap(const std::vector<Record> &records, const QMap<int, Record> &map)
{
    std::set<int> ids;
    for (const Record &record : records)
        ids.insert(record.getId());
    if (std::size_t(map.size()) != ids.size())
        fail("a map of records holds another count than the distinct ids");
    for (const Record &record : records) {
        if (!map.contains(record.getId()))
            fail("a record's id is missing from its map");
    }
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        for (const Record &record : records) {
            if (record.getId() == it.key()) {
                if (record.getCreateTime() != it.value().getCreateTime())
                    fail("a map holds another record of an id than the first given");
                break;
            }
        }
    }
}

void pipRecords(const QByteArray &input)
{
    // Each three bytes: a window's id, its source and its mode's id (small, so that ids repeat).
    std::vector<WindowInfoEntity> windows;
    std::vector<PipModeEntity> modes;
    for (int i = 0; i + 3 <= input.size(); i += 3) {
        WindowInfoEntity window;
        window.setId(qint8(input.at(i)) % 8);
        window.setChannelId(quint8(input.at(i + 1)) % 8);
        window.setCreateTime(i);
        windows.push_back(window);
        PipModeEntity mode;
        mode.setId(qint8(input.at(i + 2)) % 6);
        mode.setCreateTime(i);
        mode.setWindowInfoList(windows);
        modes.push_back(mode);
    }
    QMap<int, WindowInfoEntity> windowMap;
    HDMIChipSettingCtrl::windowsToMap(&windows, &windowMap);
    checkMap(windows, windowMap);
    QMap<int, PipModeEntity> modeMap;
    HDMIChipSettingCtrl::pipModesToMap(&modes, &modeMap);
    checkMap(modes, modeMap);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    if (size == 0 || size > 64 * 1024)
        return 0;
    const QByteArray input(reinterpret_cast<const char *>(data + 1), int(size - 1));
    switch (data[0] % 4) {
    case 0:
        edidImage(input);
        break;
    case 1:
        edidFile(input);
        break;
    case 2:
        userModes(input);
        break;
    default:
        pipRecords(input);
        break;
    }
    return 0;
}

#include "EdidImage.h"

#include <QCoreApplication>

namespace EdidImage {

namespace {

// The four 18-byte descriptors of bytes 54-125; a display descriptor starts 00 00 00 <tag> 00.
constexpr int kDescriptorStarts[] = {54, 72, 90, 108};
constexpr quint8 kProductNameTag = 0xFC;
constexpr int kDescriptorHead = 5;

} // namespace

quint8 blockChecksum(const QByteArray &image, int block)
{
    unsigned sum = 0;
    for (int i = block * kBlockSize; i < block * kBlockSize + kBlockSize - 1; ++i)
        sum += quint8(image.at(i));
    return quint8((256 - sum % 256) % 256);
}

// The texts are the EDID dialog's, in its catalogue entries.
QString problem(const QByteArray &image)
{
    if (image.size() != kSize || image.left(8) != QByteArray::fromHex("00ffffffffffff00"))
        return QCoreApplication::translate(
            "MCEDIDSetting", "EDID not written: the file has no EDID header.");
    if (blockChecksum(image, 0) != quint8(image.at(kChecksumByte)))
        return QCoreApplication::translate(
            "MCEDIDSetting", "EDID not written: the checksum of the file's base block is wrong.");
    // A source reads as many blocks as the base block names: the card holds the base block and one.
    if (const int extensions = quint8(image.at(kExtensionCountByte)); extensions > 1)
        return QCoreApplication::translate(
                   "MCEDIDSetting",
                   "EDID not written: the file names %1 extension blocks; the card takes the base block and one.")
            .arg(extensions);
    if (image.at(kExtensionCountByte) != 0 && blockChecksum(image, 1) != quint8(image.at(kBlockSize + kChecksumByte)))
        return QCoreApplication::translate(
            "MCEDIDSetting", "EDID not written: the checksum of the file's extension block is wrong.");
    return QString();
}

int productNameDescriptor(const QByteArray &image)
{
    if (image.size() != kSize)
        return -1;
    QByteArray head(kDescriptorHead, '\0');
    head[3] = char(kProductNameTag);
    for (int start : kDescriptorStarts) {
        if (image.mid(start, kDescriptorHead) == head)
            return start;
    }
    return -1;
}

} // namespace EdidImage

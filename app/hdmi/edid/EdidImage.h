#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The 256-byte EDID image a sender card's HDMI input holds: a base block and at most one extension
// block of 128 bytes each, every block closed by the checksum that makes its bytes sum to 0.
namespace EdidImage {

constexpr int kSize = 256;
constexpr int kBlockSize = 128;
constexpr int kExtensionCountByte = 126;
constexpr int kChecksumByte = 127;

// The checksum byte that block `block` (0 or 1) of a whole image needs.
quint8 blockChecksum(const QByteArray &image, int block);
// Why bytes are no EDID image the card can take (not 256 bytes, no header, more than one extension
// block, or a block's checksum wrong), or an empty string when they are one.
QString problem(const QByteArray &image);
// Offset of the display descriptor holding the product name (tag 0xFC) among the four of bytes
// 54-125, or -1 when the image has none.
int productNameDescriptor(const QByteArray &image);

} // namespace EdidImage

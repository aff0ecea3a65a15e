#pragma once

// A plain 256-byte EDID image for the EDID tests (a base block with a timing, a range-limits and a
// name descriptor, and an empty CTA extension block, both with sound checksums), and the
// independent decoder run over an image.

#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QString>

namespace EdidTestKit {

inline const char *decoderPath()
{
    return "/usr/bin/edid-decode";
}

inline bool haveDecoder()
{
    return QFile::exists(QString::fromLatin1(decoderPath()));
}

inline void fixChecksum(QByteArray &image, int block)
{
    int sum = 0;
    for (int i = block * 128; i < block * 128 + 127; ++i)
        sum += quint8(image[i]);
    image[block * 128 + 127] = char((256 - sum % 256) % 256);
}

inline QByteArray baseImage()
{
    QByteArray image(256, '\0');
    const QByteArray header = QByteArray::fromHex("00ffffffffffff00");
    image.replace(0, 8, header);
    image.replace(8, 10, QByteArray::fromHex("5a5a3412785634120a1e"));  // id, code, serial, week 10, 2020
    image.replace(18, 2, QByteArray::fromHex("0103"));                   // version 1.3
    image.replace(20, 5, QByteArray::fromHex("8035207828"));             // digital, 53 x 32 cm
    image.replace(25, 10, QByteArray::fromHex("ee91a3544c99260f5054"));  // colour points
    image.replace(35, 3, QByteArray::fromHex("000000"));
    for (int i = 38; i < 54; ++i)
        image[i] = 0x01;                                                 // no standard timings
    // First descriptor: 1024 x 768 at 60 Hz, image size 531 x 299 mm, digital separate sync.
    image.replace(54, 18, QByteArray::fromHex("641900404100263018883600132b2100001e"));
    // Range limits 50-75 Hz, 30-160 kHz, 600 MHz.
    image.replace(72, 18, QByteArray::fromHex("000000fd00324b1ea03c000a202020202020"));
    // Product name.
    image.replace(90, 18, QByteArray::fromHex("000000fc0056515445535420570a20202020"));
    image.replace(108, 18, QByteArray::fromHex("000000100000000000000000000000000000"));
    image[126] = 1;                                                      // one extension
    fixChecksum(image, 0);
    image.replace(128, 4, QByteArray::fromHex("02030400"));
    fixChecksum(image, 1);
    return image;
}

// The decoder's text for the image, or an empty string when it could not run.
inline QString decode(const QByteArray &image, const QStringList &options = {})
{
    QProcess process;
    process.start(QString::fromLatin1(decoderPath()), options);
    if (!process.waitForStarted())
        return {};
    process.write(image);
    process.closeWriteChannel();
    if (!process.waitForFinished(30000))
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace EdidTestKit

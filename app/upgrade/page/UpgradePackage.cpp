/*
 * Decides from a file's size, first bytes and, for DC data, its digest whether it may be sent as
 * the chosen upgrade type. check() runs from cheap tests to costly ones and returns at the first
 * refusal; firmware types end after the version line, while correction data go on through header,
 * block size, length and digest. The outcome is carried in Check: a refusal text, a note on what
 * stayed unchecked, or a request to ask, which userAgrees() then puts to the user.
 */
#include "UpgradePackage.h"

#include "calibration/convert/ICorrectDataConvert.h"

#include <DAPITypes.h>

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMessageBox>

namespace {

const QByteArray kVersionMark("VER:");
// The longest version the cards keep.
constexpr int kMaxVersionLength = 32;

bool isFirmwareType(quint16 type)
{
    switch (type) {
    case DAPI::kUpgradeHdmi:
    case DAPI::kUpgradeSenderMcu:
    case DAPI::kUpgradeSenderFpga:
    case DAPI::kUpgradeReceiverMcu:
    case DAPI::kUpgradeReceiverFpga:
    case DAPI::kUpgradeDistributeCard:
    case DAPI::kUpgradeAndroid:
        return true;
    default:
        return false;
    }
}

// The version of a firmware package's first line: after "VER:", up to the line break (a carriage
// return before it allowed) or a zero byte; empty when the line is not whole within its length or
// holds anything but printable characters.
QString versionOf(const QByteArray &head)
{
    // Zero can stand for "no terminator found" because the search starts after the four-byte mark,
    // so a real hit is at 4 or later. The nearer of the two terminators wins. For "VER:1.2.3\r\n"
    // end is 10, the slice is "1.2.3\r", and chopping the carriage return leaves "1.2.3".
    int end = 0;
    for (const char terminator : {'\n', '\0'}) {
        const int at = head.indexOf(terminator, kVersionMark.size());
        if (at >= 0 && (end == 0 || at < end))
            end = at;
    }
    if (end == 0)
        return QString();
    QByteArray version = head.mid(kVersionMark.size(), end - kVersionMark.size());
    if (version.endsWith('\r'))
        version.chop(1);
    // Blanks around the version are dropped before the length is tested, so a line of blanks
    // counts as empty. Spaces inside the version remain and pass the printable test below.
    version = version.trimmed();
    if (version.isEmpty() || version.size() > kMaxVersionLength)
        return QString();
    for (const char c : qAsConst(version)) {
        if (c < 0x20 || c > 0x7e)
            return QString();
    }
    return QString::fromLatin1(version);
}

} // namespace

UpgradePackage::Check UpgradePackage::check(const QString &path, quint16 type, const QString &typeName)
{
    Check result;
    const QString name = QFileInfo(path).fileName();
    const bool dc = type == DAPI::kUpgradeCorrectData;
    // Types outside the list are refused before the file is opened, so a newly added firmware type
    // has to be entered in isFirmwareType() as well.
    if (!dc && !isFirmwareType(type)) {
        result.refusal = tr("%1 cannot be sent as %2: no package of that type can be checked.").arg(name, typeName);
        return result;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.refusal = tr("%1 cannot be read: %2").arg(name, file.errorString());
        return result;
    }
    if (file.size() == 0) {
        result.refusal = tr("%1 is empty.").arg(name);
        return result;
    }
    // Peeking leaves the read position at the start, and a file shorter than the header simply
    // yields fewer bytes, which the size test further down relies on.
    const QByteArray head = file.peek(ICorrectDataConvert::kDcHeaderBytes);
    const ICorrectDataConvert::DcHeader dcHeader = ICorrectDataConvert::readDcHeader(head);
    const bool firmware = head.startsWith(kVersionMark);

    if (!dc) {
        if (dcHeader.magic) {
            result.refusal = tr("%1 is DC correction data, not a %2 package.").arg(name, typeName);
        } else if (!firmware) {
            result.unchecked = tr("%1 carries no version line: that it is a %2 package, its version and that it "
                                  "arrived whole cannot be checked before it is sent.")
                                   .arg(name, typeName);
            // The only path that sets askFirst; a file with a readable version line gets just the
            // note.
            result.askFirst = true;
        } else if (const QString version = versionOf(head.left(kVersionMark.size() + kMaxVersionLength + 2));
                   version.isEmpty()) {
            result.refusal = tr("%1 is not a sound firmware package: its version line is cut short or damaged.").arg(name);
        } else {
            result.unchecked = tr("%1 carries version %2 and nothing more to check: that it is a %3 package and "
                                  "arrived whole cannot be checked before it is sent.")
                                   .arg(name, version, typeName);
        }
        return result;
    }

    if (firmware) {
        result.refusal = tr("%1 is a firmware package, not DC correction data.").arg(name);
        return result;
    }
    if (!dcHeader.magic) {
        result.refusal = tr("%1 is not DC correction data: it does not begin with the DC header.").arg(name);
        return result;
    }
    // Tested after the magic, so a short file that begins like DC data is reported as cut short
    // and any other as not DC data.
    if (head.size() < ICorrectDataConvert::kDcHeaderBytes) {
        result.refusal = tr("%1 is cut short: it ends inside its DC header.").arg(name);
        return result;
    }
    // Kind, size and body length are used only after this test, since a damaged header could hold
    // any values there.
    if (!dcHeader.checksumMatches) {
        result.refusal = tr("%1 has a damaged DC header: its checksum does not match.").arg(name);
        return result;
    }
    const int bytesPerPixel = ICorrectDataConvert::dcBytesPerPixel(dcHeader.kind);
    if (bytesPerPixel == 0) {
        result.refusal = tr("%1 holds DC correction data of an unknown kind (%2).").arg(name).arg(dcHeader.kind);
        return result;
    }
    // Widening the first factor makes the whole product 64-bit, so large dimensions do not
    // overflow int. At 2 bytes per pixel, a 128 × 64 block takes 16384 bytes, and bodyLength must
    // say the same.
    const qint64 blockBytes = qint64(dcHeader.size.width()) * dcHeader.size.height() * bytesPerPixel;
    // Zero is refused separately, because an empty block with an announced length of 0 would
    // otherwise agree with itself.
    if (blockBytes == 0 || blockBytes != qint64(dcHeader.bodyLength)) {
        result.refusal = tr("%1 has a DC header that does not add up: a block of %2 × %3 pixels takes %4 bytes, it "
                            "announces %5.")
                             .arg(name)
                             .arg(dcHeader.size.width())
                             .arg(dcHeader.size.height())
                             .arg(blockBytes)
                             .arg(dcHeader.bodyLength);
        return result;
    }
    const qint64 bodyBytes = file.size() - ICorrectDataConvert::kDcHeaderBytes;
    if (bodyBytes != qint64(dcHeader.bodyLength)) {
        result.refusal = (bodyBytes < qint64(dcHeader.bodyLength)
                              ? tr("%1 is cut short: its header announces %2 bytes of data, the file holds %3.")
                              : tr("%1 holds more than its header announces: %2 bytes of data announced, %3 held."))
                             .arg(name)
                             .arg(dcHeader.bodyLength)
                             .arg(bodyBytes);
        return result;
    }
    // The digest covers the body alone, hence the seek past the header; addData() then reads from
    // there to the end of the file and reports failure if it does not get that far.
    QCryptographicHash digest(QCryptographicHash::Md5);
    if (!file.seek(ICorrectDataConvert::kDcHeaderBytes) || !digest.addData(&file)) {
        result.refusal = tr("%1 cannot be read: %2").arg(name, file.errorString());
        return result;
    }
    if (digest.result() != dcHeader.bodyDigest)
        result.refusal = tr("%1 is damaged: its data do not match the digest in its header.").arg(name);
    return result;
}

bool UpgradePackage::userAgrees(const Check &check, QWidget *parent)
{
    // Also true for a refused file, whose askFirst is unset, so the caller must look at refusal
    // first.
    if (!check.askFirst)
        return true;
    // No is the default button, so pressing Enter by habit does not send the file.
    return QMessageBox::question(parent, tr("Upgrade"), check.unchecked + QLatin1Char('\n') + tr("Send it all the same?"),
                                 QMessageBox::Yes | QMessageBox::No, QMessageBox::No)
           == QMessageBox::Yes;
}

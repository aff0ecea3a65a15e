/*
 * Sends a package file over the bus as a sequence of chunks, each waiting for the device's verdict
 * before the next is read. sendFile checks the chunk size, takes the size and MD5 of the whole
 * file, compares that MD5 with the announced one and only then enters the loop. Every chunk
 * carries the whole file's size and MD5 beside its own offset, length and MD5. The first failure
 * ends the transfer, with the reason logged and handed back to the caller.
 */
#include "TransferTestHelper.h"

#include <BusEnums.h>
#include <ControlAdapter.h>
#include <TransferPackageEntity.h>
#include <UpgradeManager.h>
#include <zmq/ZbusProtocol.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QFile>

#include <array>
#include <mutex>
#include <utility>

namespace {

QString now()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QByteArray md5Hex(const std::vector<char> &bytes)
{
    QCryptographicHash md5(QCryptographicHash::Md5);
    md5.addData(bytes.data(), int(bytes.size()));
    return md5.result().toHex();
}

// At most size bytes from offset, read straight into the chunk's own buffer, which is no larger than
// that; none when the seek fails.
std::vector<char> readChunk(QFile &file, qint64 offset, qint64 size)
{
    std::vector<char> bytes;
    if (!file.seek(offset))
        return bytes;
    bytes.resize(size_t(size));
    const qint64 read = file.read(bytes.data(), size);
    // QFile::read returns -1 on an error, which as a size_t would be a huge length, so it is
    // clamped to 0. A short read shrinks the buffer, say from 4096 to 1000 bytes, and sendFile
    // notices by comparing sizes.
    bytes.resize(size_t(qMax<qint64>(read, 0)));
    return bytes;
}

} // namespace

TransferTestHelper *TransferTestHelper::instance()
{
    static std::mutex lock;
    // Never deleted, so the pointer handed out stays valid until the process ends.
    static TransferTestHelper *helper = nullptr;
    const std::lock_guard<std::mutex> guard(lock);
    if (!helper)
        helper = new TransferTestHelper;
    return helper;
}

// Types 1 and 6 share one name; a type outside 0 to 6, such as -1 or 7, gets the name of type 0.
QByteArray TransferTestHelper::programName(qint32 type)
{
    // Not the order of the bus's upgrade types: the devices expect these names.
    static constexpr std::array<const char *, 7> kNames{
        {"Hdmi", "AndroidFirmware", "FpgaSendCard", "FpgaReceiveCard", "McuRceiveCard", "FpgaDistributeCard",
         "AndroidFirmware"}};
    if (type < 0 || type >= qint32(kNames.size()))
        return QByteArrayLiteral("Hdmi");
    return QByteArray(kNames[size_t(type)]);
}

QByteArray TransferTestHelper::fileMd5(const QString &path)
{
    return UpgradeManager::fileMd5(path);
}

qint64 TransferTestHelper::fileSize(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    return file.size();
}

std::vector<char> TransferTestHelper::toCharVector(const QByteArray &bytes)
{
    return std::vector<char>(bytes.cbegin(), bytes.cend());
}

QByteArray TransferTestHelper::programOf(const OtaPackageInfo &package)
{
    return package.programName.isEmpty() ? programName(package.type) : package.programName;
}

bool TransferTestHelper::sendFile(OtaPackageInfo package, QString *why) const
{
    const qint32 chunkSize = package.packageSize;
    const QString path = QString::fromUtf8(package.filePath);
    const QByteArray program = programOf(package);
    // Returns false so that each error path can set the reason and leave in one statement.
    const auto fail = [why](const QString &reason) {
        if (why)
            *why = reason;
        return false;
    };
    // A chunk size that does not advance would send the first chunk for ever.
    if (chunkSize <= 0) {
        qWarning().noquote() << "dataTransfer: chunk size" << chunkSize << "of" << path << "is not positive";
        return fail(
            QCoreApplication::translate("TransferTestHelper", "chunk size %1 is not positive").arg(chunkSize));
    }
    if (chunkSize > Zbus::kMaxChunkBytes) {
        qWarning().noquote() << "dataTransfer: chunk size" << chunkSize << "of" << path << "is beyond the"
                             << Zbus::kMaxChunkBytes << "bytes one bus message carries";
        return fail(QCoreApplication::translate("TransferTestHelper",
                                                "chunk size %1 is beyond the %2 bytes one bus message carries")
                        .arg(chunkSize)
                        .arg(Zbus::kMaxChunkBytes));
    }

    qInfo().noquote() << "Start Time" << now();
    // Size and MD5 are taken once and describe the file for the whole transfer. If it shrinks
    // meanwhile, a chunk comes up short and the transfer stops; bytes appended later are not sent.
    const qint64 totalSize = fileSize(path);
    const QByteArray totalMd5 = fileMd5(path);
    // Unbuffered: each chunk is read from the file as it is now, not from bytes read ahead.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        qWarning().noquote() << "dataTransfer: cannot open" << path << file.errorString();
        return fail(
            QCoreApplication::translate("TransferTestHelper", "cannot open %1: %2").arg(path, file.errorString()));
    }
    // The download was checked, but the file may have changed since.
    if (!package.fileMd5.isEmpty() && totalMd5 != package.fileMd5.toLower()) {
        qWarning().noquote() << "dataTransfer: the MD5 of" << path << "is" << (totalMd5.isEmpty() ? "unreadable" : totalMd5)
                             << "but the service announced" << package.fileMd5;
        return fail(QCoreApplication::translate("TransferTestHelper", "the file is not the one announced (MD5)"));
    }

    int number = 0;
    // With 10000 bytes and a chunk size of 4096 the offsets are 0, 4096 and 8192, and the last
    // chunk has 1808 bytes. The 64-bit offset keeps files beyond 2 GB from overflowing.
    for (qint64 offset = 0; offset < totalSize; offset += chunkSize) {
        const qint64 expected = qMin<qint64>(chunkSize, totalSize - offset);
        std::vector<char> bytes = readChunk(file, offset, expected);
        const QByteArray chunkMd5 = md5Hex(bytes);
        // Kept in a variable because bytes is moved into the chunk further down and its size
        // cannot be relied on after that.
        const int read = int(bytes.size());
        // The tests' transferLog tells lines apart by their start: "dataTransfer" followed by a
        // space is a chunk, followed by a colon a failure. Logged before the length check, so a
        // short chunk appears too.
        qInfo().noquote() << "dataTransfer" << read << totalMd5 << totalSize << chunkMd5 << chunkSize << read << program
                          << number << offset;
        // Already counts this chunk, hence number - 1 in the messages below.
        ++number;
        if (read != expected) {
            qWarning().noquote() << "dataTransfer: read" << read << "of" << expected << "bytes at" << offset << "of" << path;
            return fail(QCoreApplication::translate("TransferTestHelper", "read %1 of %2 bytes at %3")
                            .arg(read)
                            .arg(expected)
                            .arg(offset));
        }

        TransferPackageEntity chunk;
        chunk.setTotalMd5(totalMd5.toStdString());
        chunk.setTotalSize(totalSize);
        chunk.setPackageOffset(offset);
        chunk.setPackageMd5(chunkMd5.toStdString());
        chunk.setPackageSize(read);
        chunk.setPackageData(std::move(bytes));
        chunk.setProgramName(program.toStdString());
        // Stays a failure unless the device's answer arrives in time.
        EnumTransferPackageResult result = EnumTransferPackageResult::TRANSACT_ERROR;
        // Blocks until the answer or the timeout, so a file of 3 chunks can take up to about 4.5
        // seconds. An answer alone is not enough: the result must also be SUCCESS.
        const bool answered = ControlAdapter::getInstance().dataTransfer(result, std::move(chunk), true, kChunkTimeoutMs);
        if (!answered || result != EnumTransferPackageResult::SUCCESS) {
            const QString answer =
                answered ? QString::fromStdString(ferrolink::enumToString(result)) : QStringLiteral("no answer");
            qWarning().noquote() << "dataTransfer: chunk" << number - 1 << "of" << path << "not accepted:" << answer;
            return fail(QCoreApplication::translate("TransferTestHelper", "chunk %1 at %2 not accepted: %3")
                            .arg(number - 1)
                            .arg(offset)
                            .arg(answer));
        }
    }
    file.close();
    qInfo().noquote() << "End Time" << now();
    return true;
}

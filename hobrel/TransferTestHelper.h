#pragma once

#include "UpgradeJsonHelper.h"

#include <QByteArray>
#include <QString>

#include <vector>

// Pushes downloaded package files to the test device chunk by chunk through the bus data-transfer
// call. Stateless; every call runs on the caller's thread and blocks it while the chunks go.
class TransferTestHelper
{
public:
    // Each bus call waits at most this long for the device's answer.
    static constexpr long long kChunkTimeoutMs = 1500;

    static TransferTestHelper *instance();

    // Sends the package's file in chunks of its packageSize to its program; true when every chunk
    // was accepted (an empty file sends nothing and counts as sent). A chunk size that is not
    // positive, or larger than one bus message carries, sends nothing. Stops at the first chunk that
    // is not accepted; why, when given, then says what went wrong.
    bool sendFile(OtaPackageInfo package, QString *why = nullptr) const;

    // Lower-case hexadecimal MD5 of the whole file; empty when it cannot be opened or read.
    static QByteArray fileMd5(const QString &path);
    // Size in bytes; -1 when the file cannot be opened.
    static qint64 fileSize(const QString &path);
    static std::vector<char> toCharVector(const QByteArray &bytes);
    // The program a package goes to: the one the device registered it for, else the name for its
    // type.
    static QByteArray programOf(const OtaPackageInfo &package);
    // The program name a package of that type goes under when the device named none.
    static QByteArray programName(qint32 type);

private:
    TransferTestHelper() = default;
};

#pragma once

#include "SimBusContext.h"

#include <BusEnums.h>
#include <TransferPackageEntity.h>

#include <QCryptographicHash>
#include <QTemporaryFile>

#include <map>
#include <memory>
#include <string>

// Upgrade packages arriving chunk by chunk over the data-transfer service, gathered per program
// name in a temporary file. When the last byte is in, the whole package's MD5 is checked and the
// program takes the package's version (the wall's rule for upgrades, SimUpgrade); progress goes out
// on "v1/upgrade/upgradeProgress" as the device sends it. A package is only ever read, never run.
// Chunks that arrive in order are hashed as they come, so the answer to the last one does not grow
// with the package; only a package sent out of order is read back whole at its end.
class SimBusTransfers
{
public:
    static constexpr const char *kProgressTopic = "v1/upgrade/upgradeProgress";

    explicit SimBusTransfers(SimBusContext &context);
    SimBusTransfers(const SimBusTransfers &) = delete;
    SimBusTransfers &operator=(const SimBusTransfers &) = delete;

    EnumTransferPackageResult receive(const TransferPackageEntity &chunk);

private:
    struct Gathering
    {
        std::string totalMd5;
        qint64 totalSize = 0;
        EnumUpgradeType type = EnumUpgradeType::HDMI;
        std::unique_ptr<QTemporaryFile> file;
        std::map<qint64, qint64> ranges; // received bytes: start -> end, never overlapping or touching
        qint64 covered = 0;
        // MD5 of the bytes [0, hashed), while every chunk has begun where the last ended; their SHA-1
        // too when the package does not begin with a version line, the version then being its hash.
        std::unique_ptr<QCryptographicHash> md5 = std::make_unique<QCryptographicHash>(QCryptographicHash::Md5);
        std::unique_ptr<QCryptographicHash> sha1;
        qint64 hashed = 0;
        bool inOrder = true;
    };

    EnumTransferPackageResult check(const TransferPackageEntity &chunk, const std::string &installedMd5) const;
    Gathering *gatheringFor(const TransferPackageEntity &chunk, EnumUpgradeType type);
    EnumTransferPackageResult finish(const std::string &programName, Gathering &gathering);
    void fail(const std::string &programName, EnumUpgradeType type, double progress, const std::string &reason);
    void publish(const std::string &programName, EnumUpgradeType type, EnumUpgradeStatus status, double progress,
                 const std::string &errorMsg) const;

    SimBusContext &m_context;
    std::map<std::string, Gathering> m_gatherings; // by program name
};

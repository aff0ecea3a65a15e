#pragma once

#include "SimBusContext.h"

#include <BusEnums.h>
#include <TransferPackageEntity.h>

#include <QTemporaryFile>

#include <map>
#include <memory>
#include <string>

// Upgrade packages arriving chunk by chunk over the data-transfer service, gathered per program
// name in a temporary file. When the last byte is in, the whole package's MD5 is checked and the
// program takes the package's version (the wall's rule for upgrades, SimUpgrade); progress goes out
// on "v1/upgrade/upgradeProgress" as the device sends it. A package is only ever read, never run.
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

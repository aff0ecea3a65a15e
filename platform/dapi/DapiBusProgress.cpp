/*
 * Turns one step or the end of a bus card's upgrade into a progress record and hands it to the
 * control adapter under the progress topic. A table maps the engine's upgrade type to the bus type
 * and program name, and the engine's status becomes one of three bus states, with the error text
 * passed along.
 */
#include "DapiUpgrade.h"

#include "DAPITypes.h"

#include <ControlAdapter.h>
#include <MsgBody.h>
#include <UpgradeProgressEntity.h>

namespace DAPI {
namespace Internal {

namespace {

constexpr const char *kProgressTopic = "v1/upgrade/upgradeProgress";

struct BusProgram
{
    quint16 upgradeType;
    const char *programName;
    EnumUpgradeType busType;
};

// The device program a bus card upgrades by upgrade type; other types report no program.
constexpr BusProgram kBusPrograms[] = {
    {kUpgradeHdmi, "Hdmi", EnumUpgradeType::HDMI},
    {kUpgradeSenderFpga, "FpgaSendCard", EnumUpgradeType::FPGA_SEND_CARD},
    {kUpgradeReceiverFpga, "FpgaReceiveCard", EnumUpgradeType::FPGA_RECEIVE_CARD},
    {kUpgradeDistributeCard, "FpgaDistributeCard", EnumUpgradeType::FPGA_DISTRIBUTE_CARD},
    {kUpgradeReceiverMcu, "McuRceiveCard", EnumUpgradeType::MCU_RECEIVE_CARD},
    {kUpgradeAndroid, "AndroidFirmware", EnumUpgradeType::FIRMWARE},
};

} // namespace

void publishBusProgress(quint16 upgradeType, int percent, BusUpgradeStatus status, const QString &error)
{
    UpgradeProgressEntity record;
    // Starting value for upgrade types the table lacks: they go out as FIRMWARE with no program
    // name set.
    record.setType(EnumUpgradeType::FIRMWARE);
    for (const BusProgram &program : kBusPrograms) {
        if (program.upgradeType == upgradeType) {
            record.setType(program.busType);
            record.setProgramName(program.programName);
        }
    }
    // Bus progress is a fraction: 42 percent becomes 0.42.
    record.setProgress(float(percent) / 100.0f);
    record.setStatus(status == BusUpgradeStatus::Running   ? EnumUpgradeStatus::UPGRADING
                     : status == BusUpgradeStatus::Success ? EnumUpgradeStatus::SUCCESS
                                                           : EnumUpgradeStatus::FAIL);
    record.setErrorMsg(error.toStdString());
    MsgBody message;
    message.name = kProgressTopic;
    // The message borrows the local record, so the pointer is good only until this function
    // returns.
    message.data = &record;
    ControlAdapter::getInstance().update(&message);
}

} // namespace Internal
} // namespace DAPI

// Chip versions of the card in use, and the observers of the bus devices' publications.
#include "DAPI.h"

#include "DapiInternal.h"
#include "VDLPackageInteCtrl.h"

#include <ControlAdapter.h>

namespace DAPI {

using namespace Internal;

namespace {

// The FPGA keeps its version text, NUL-padded, in registers from this address on.
constexpr int kFpgaVersionLength = 9;

// A version read: the text fetch gives goes to the cache, and a classic card posts it as the reply
// makeReply builds.
template <typename Fetch, typename MakeReply>
EResult readVersion(SimOp op, bool sync, int timeoutMs, QString KeptAnswers::*slot, Fetch &&fetch,
                    MakeReply &&makeReply)
{
    // The lambda runs against the card in use: version is set first because the reply is built
    // from it, and readAndKeep then puts the same text into the slot. It succeeds even with an
    // empty version.
    return readAndKeep(op, {sync, timeoutMs}, slot, [&](const SimSenderCard &card, QString &version) {
        version = fetch(card);
        postClassicReply(card, makeReply(version));
        return ER_Success;
    });
}

} // namespace

EResult ReadMCUAppVersion(bool sync, int timeoutMs)
{
    // The two callables are all that differs between the version reads: the first picks the text
    // from the card, the second wraps it in the package type of this command.
    return readVersion(
        SimOp::ReadMCUAppVersion, sync, timeoutMs, &KeptAnswers::mcuAppVersion,
        [](const SimSenderCard &card) { return card.mcuAppVersion; },
        [](const QString &version) { return VDLPackageInteCtrl_ReadMCUAppVersion::make(version); });
}

QString GetMCUAppVersion()
{
    return keptAnswer(&KeptAnswers::mcuAppVersion);
}

EResult ReadMCUBootVersion(bool sync, int timeoutMs)
{
    return readVersion(
        SimOp::ReadMCUBootVersion, sync, timeoutMs, &KeptAnswers::mcuBootVersion,
        [](const SimSenderCard &card) { return card.mcuBootVersion; },
        [](const QString &version) { return VDLPackageInteCtrl_ReadMCUBootVersion::make(version); });
}

QString GetMCUBootVersion()
{
    return keptAnswer(&KeptAnswers::mcuBootVersion);
}

QByteArray ReadSCFPGAVersion(bool sync, int timeoutMs)
{
    QByteArray bytes;
    readAndKeep(SimOp::ReadSCFPGAVersion, {sync, timeoutMs}, &KeptAnswers::scFpgaVersion,
                [&](const SimSenderCard &card, QString &version) {
                    // Reads the fixed 9 bytes, whatever the length of the text. This function does
                    // not use readVersion because it needs the raw bytes as well as the text.
                    bytes = card.readRegisters(SimSenderCard::kFpgaVersionAddress, kFpgaVersionLength);
                    // The text ends at the first NUL: a version of 4 characters is followed by 5
                    // NULs, and the kept text has 4 characters. Without a NUL, all 9 bytes are
                    // text.
                    const int end = bytes.indexOf('\0');
                    version = QString::fromLatin1(end < 0 ? bytes : bytes.left(end));
                    // The reply is that of a register read, so it carries the address and the
                    // untrimmed bytes, not the text.
                    postClassicReply(card,
                                     VDLPackageInteCtrl_ReadSCFPGARegister::make(SimSenderCard::kFpgaVersionAddress, bytes));
                    return ER_Success;
                });
    // Returns the bytes with their padding, while GetSCFPGAVersion gives the trimmed text. The
    // result code is dropped; bytes stays empty if the lambda was not run.
    return bytes;
}

QString GetSCFPGAVersion()
{
    return keptAnswer(&KeptAnswers::scFpgaVersion);
}

EResult ReadAndroidVersion(bool sync, int timeoutMs)
{
    // A card without Android gives an empty version and still succeeds, so callers must check the
    // text and not just the result. The empty text replaces the one kept from an earlier card.
    return readVersion(
        SimOp::ReadAndroidVersion, sync, timeoutMs, &KeptAnswers::androidVersion,
        [](const SimSenderCard &card) { return card.android ? card.androidVersion : QString(); },
        [](const QString &version) { return VDLPackageInteCtrl_ReadAndroidVersionNum::make(version); });
}

QString GetAndroidVersion()
{
    return keptAnswer(&KeptAnswers::androidVersion);
}

EResult ReadHDMIVersion(bool sync, int timeoutMs)
{
    return readVersion(
        SimOp::ReadHDMIVersion, sync, timeoutMs, &KeptAnswers::hdmiVersion,
        [](const SimSenderCard &card) {
            // No HDMI chip means an empty version with ER_Success, unlike ReadHDMIByPassStatus,
            // which answers ER_NotSupported in the same case.
            return card.hdmiChipType == UI::EHDMIChipType_None ? QString() : card.hdmiVersion;
        },
        [](const QString &version) {
            // This version has no package type of its own here: it travels as UTF-8 bytes in a
            // Penetrate package, and the sub-command marks it as the HDMI version.
            return VDLPackageInteCtrl_Penetrate::make(VDLPackageInteCtrl::kSubCommandHdmiVersion, version.toUtf8());
        });
}

QString GetHDMIVersion()
{
    return keptAnswer(&KeptAnswers::hdmiVersion);
}

void registerModuleObserver(int id, void *observer)
{
    // Both the id and the untyped pointer go unchanged to the shared ControlAdapter; no card is
    // involved and no result is reported.
    ControlAdapter::getInstance().registerModuleObserver(id, observer);
}

void removeModuleObserver(int id, void *observer)
{
    // Takes the id along with the pointer, so pass the same pair that was registered.
    ControlAdapter::getInstance().removeModuleObserver(id, observer);
}

} // namespace DAPI

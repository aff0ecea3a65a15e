/*
 * Adds the test rows for the upgrade manager and upgrade worker proxies. Each row pairs a proxy
 * call on a fixed sample record with the method name and request text it has to produce, a reply,
 * and the result text that reply has to give. The records come from upgradeVersion() and
 * transferPackage(), and the info and pkg strings spell out the same values, so a value changed on
 * one side has to change on the other.
 */
#include "ProxyTables.h"

#include <IUpgradeManager.h>
#include <IUpgradeWorker.h>

namespace {

UpgradeVersionEntity upgradeVersion()
{
    UpgradeVersionEntity info;
    info.setType(EnumUpgradeType::APP);
    info.setOtaKey("key");
    info.setVersionName("1.2");
    info.setVersionCode("12");
    info.setPlatform("android");
    info.setProgramName("player");
    return info;
}

TransferPackageEntity transferPackage()
{
    TransferPackageEntity pkg;
    pkg.setTotalMd5("aa");
    // Above 4294967295, the largest unsigned 32-bit number, so the size has to travel as i64; cut
    // to 32 bits it would arrive as 705032704.
    pkg.setTotalSize(5000000000LL);
    pkg.setPackageOffset(4096);
    pkg.setPackageMd5("bb");
    pkg.setPackageSize(3);
    pkg.setPackageData({1, 2, 3});
    pkg.setProgramName("player");
    return pkg;
}

} // namespace

// How an unusable reply ends depends on the return type. The void call ignores an unreadable body,
// a number sent as text gives no result, and dataTransfer turns a refused call into 5 and a
// missing, empty, non-text or unreadable result into 6, while an unknown non-empty name raises the
// decoder's error.
void addUpgradeRows()
{
    const QByteArray manager = "::IUpgradeManager::";
    const QByteArray worker = "::IUpgradeWorker::dataTransfer";
    // Keys stand in alphabetical order, not in the order of the setters, and type travels as its
    // name.
    const QString info = QStringLiteral("{info:{otaKey:str=\"key\",platform:str=\"android\",programName:str=\"player\","
                                        "type:str=\"APP\",versionCode:str=\"12\",versionName:str=\"1.2\"}}");
    const QString pkg = QStringLiteral("{pkg:{packageData:bin8=010203,packageMd5:str=\"bb\",packageOffset:i64=4096,"
                                       "packageSize:i32=3,programName:str=\"player\",totalMd5:str=\"aa\","
                                       "totalSize:i64=5000000000}}");

    PROXY_ROW("registerWorker", IUpgradeManagerProxy, registerWorker(upgradeVersion()),
              asyncConvertMsg_registerWorker(out, upgradeVersion()))
        << manager + "registerWorker" << info << "{'_return_': True}"
        << "void";
    PROXY_ROW("registerWorker, failed call", IUpgradeManagerProxy, registerWorker(upgradeVersion()),
              asyncConvertMsg_registerWorker(out, upgradeVersion()))
        << manager + "registerWorker" << info << "refuse"
        << "no result";
    // c1 is the one byte MessagePack leaves unassigned, so the body cannot be decoded; a void call
    // has nothing to read from it and still succeeds.
    PROXY_ROW("registerWorker, reply not MessagePack", IUpgradeManagerProxy, registerWorker(upgradeVersion()),
              asyncConvertMsg_registerWorker(out, upgradeVersion()))
        << manager + "registerWorker" << info << "hex:c1c1"
        << "void";
    PROXY_ROW("queryUpgradeNum", IUpgradeManagerProxy, queryUpgradeNum(), asyncConvertMsg_queryUpgradeNum(out))
        << manager + "queryUpgradeNum"
        << "{}"
        << "{'_return_': 3}"
        << "3";
    PROXY_ROW("queryUpgradeNum, a text", IUpgradeManagerProxy, queryUpgradeNum(), asyncConvertMsg_queryUpgradeNum(out))
        << manager + "queryUpgradeNum"
        << "{}"
        << "{'_return_': '3'}"
        << "no result";
    PROXY_ROW("getAndroidId", IUpgradeManagerProxy, getAndroidId(), asyncConvertMsg_getAndroidId(out))
        << manager + "getAndroidId"
        << "{}"
        << "{'_return_': 'f00d'}"
        << "\"f00d\"";

    // Each answer of the worker, and replies without one.
    PROXY_REPLY_ROWS("dataTransfer", IUpgradeWorkerProxy, dataTransfer(transferPackage()),
                     asyncConvertMsg_dataTransfer(out, transferPackage()), worker, pkg,
                     ({{"{'_return_': 'SUCCESS'}", "enum:0"},
                       {"{'_return_': 'REJECT'}", "enum:1"},
                       {"{'_return_': 'VERIFICATION_FAILED'}", "enum:2"},
                       {"{'_return_': 'PACKAGE_TOO_LARGE'}", "enum:3"},
                       {"{'_return_': 'FILE_EXISTED'}", "enum:4"},
                       {"{'_return_': ''}", "enum:6"},
                       {"{'result': 'SUCCESS'}", "enum:6"},
                       {"{'_return_': 0}", "enum:6"},
                       {"hex:c1", "enum:6"},
                       {"", "enum:6"},
                       {"refuse", "enum:5"},
                       {"{'_return_': 'success'}", "Invalid string for EnumTransferPackageResult"},
                       {"{'_return_': 'SUCCESS '}", "Invalid string for EnumTransferPackageResult"},
                       {"{'_return_': 'TRANSACT_ERROR'}", "Invalid string for EnumTransferPackageResult"}}));
}

void addUpgradeAlive()
{
    // The same names in the same order as kUpgrade in tst_controladapter.cpp, where they are
    // expected as alive probes in that order.
    ALIVE_ROW(IUpgradeManagerProxy, "IUpgradeManager", {"registerWorker", "queryUpgradeNum", "getAndroidId"});
    ALIVE_ROW(IUpgradeWorkerProxy, "IUpgradeWorker", {"dataTransfer"});
}

#pragma once

#include <QByteArray>
#include <QString>

#include <map>

// One upgradable device program: what the update service is asked under, what it answered, and
// where the downloaded package lies. Texts are UTF-8 bytes.
struct OtaPackageInfo
{
    qint32 type = 0;
    QByteArray otaKey;
    qint32 priority = 0;
    qint32 fileSize = 0;
    QByteArray filePath;
    QByteArray fileMd5;
    qint32 packageSize = 0;
    QByteArray programName;
    QByteArray versionCode;
    qint32 updateFailTimes = 0;
    QByteArray platform;
    QByteArray deviceMac;
    QByteArray downloadUrl;
    bool hasUpdate = false;
    QByteArray versionDesc;
    QByteArray priorityId;
    // MD5 of the file as the program's own download left it; empty while it downloaded none.
    QByteArray downloadedMd5;

    bool operator==(const OtaPackageInfo &other) const;
    bool operator!=(const OtaPackageInfo &other) const { return !(*this == other); }
};

// Keyed by otaKey, byte-wise order; an insertion never replaces a present record.
using OtaPackageList = std::map<QByteArray, OtaPackageInfo>;

struct OtaKeyConfig
{
    std::map<QByteArray, QByteArray> keyProgramNameMap;
    std::map<QByteArray, QByteArray> keyMap;
    std::map<QByteArray, qint32> priorityMap;
    std::map<QByteArray, qint32> sizeMap;
};

struct WindowsAppRsp
{
    QByteArray targetVersionCode;
    QByteArray originVersionCode;
    bool delta = false;
    QByteArray downloadUrl;
    bool isCheckUpdate = false;
    QByteArray fileMd5;
    QByteArray updateDesc;
    bool hasUpdate = false;
    QByteArray policyId;
    qint32 fileSize = 0;
    QByteArray updateStartTime;
    QByteArray name;
    bool isSilentDownload = false;
    bool isForceUpdate = false;
    QByteArray updateDependency;
    bool isSilentInstall = false;
};

struct AndroidAppRsp
{
    QByteArray versionCode;
    QByteArray versionName;
    QByteArray fileName;
    bool delta = false;
    QByteArray downloadUrl;
    bool isTest = false;
    QByteArray fileMd5;
    QByteArray fullFileMd5;
    QByteArray updateDesc;
    bool hasUpdate = false;
    QByteArray policyId;
    qint32 fileSize = 0;
    QByteArray name;
    bool isSilentDown = false;
    bool isForceUpdate = false;
    QByteArray updateDependency;
};

struct AndroidRomRsp
{
    QByteArray versionCode;
    QByteArray downloadUrl;
    QByteArray fileMd5;
    QByteArray updateDesc;
    bool hasUpdate = false;
    QByteArray policyId;
    qint32 fileSize = 0;
    QByteArray name;
    bool isSilentDownload = false;
    bool isForceUpdate = false;
};

struct InAppUpdateRsp
{
    QByteArray targetVersionCode;
    QByteArray srcVersionCode;
    QByteArray downloadUrl;
    QByteArray fileMd5;
    QByteArray versionDesc;
    bool hasUpdate = false;
    qint32 fileSize = 0;
    QByteArray resourceId;
    QByteArray resourceName;
};

// Converts between the package file, the key configuration, the service's answers and their records.
// Readers fill what they find (a text holding U+0000 counts as not found) and leave the target as
// prepared when the bytes are not JSON of the right shape; they return false then, with the reason in
// *error when given, so callers can tell it apart.
class UpgradeJsonHelper
{
public:
    static QString packageFilePath();   // documents folder + "/1.json"
    static QString keyConfigFilePath(); // documents folder + "/LumoraV4/ota_key_config.json"

    QByteArray packageListToJson(const OtaPackageList &list) const;
    bool packageListFromJson(const QByteArray &bytes, OtaPackageList &list, QString *error = nullptr) const;
    bool keyConfigFromJson(const QByteArray &bytes, OtaKeyConfig &config, QString *error = nullptr) const;

    bool parseWindowsAppRsp(const QByteArray &bytes, WindowsAppRsp &rsp, QString *error = nullptr) const;
    bool parseAndroidAppRsp(const QByteArray &bytes, AndroidAppRsp &rsp, QString *error = nullptr) const;
    bool parseAndroidRomRsp(const QByteArray &bytes, AndroidRomRsp &rsp, QString *error = nullptr) const;
    bool parseInAppUpdateRsp(const QByteArray &bytes, InAppUpdateRsp &rsp, QString *error = nullptr) const;
};

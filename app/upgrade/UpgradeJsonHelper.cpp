/*
 * Turns JSON bytes into plain records for the package list, the key configuration and four kinds
 * of service answer, and turns the package list back into bytes. Parsing has two stages: parseRoot
 * settles whether the bytes are JSON with the expected root, then the read overloads or readMap
 * copy single members, the overload being picked by the type of the target field. A rejected root
 * leaves the target untouched, while a missing or mistyped member of an answer costs only that
 * member. Nothing here holds state or opens a file: UpgradeManager moves the bytes to and from the
 * two paths.
 */
#include "UpgradeJsonHelper.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>

#include <cmath>
#include <limits>
#include <type_traits>

// Compares all the fields, downloadUrl included, so a record that carries an address differs from
// its own copy saved and loaded again. A field added to the struct has to be added here too.
bool OtaPackageInfo::operator==(const OtaPackageInfo &o) const
{
    return type == o.type && otaKey == o.otaKey && priority == o.priority && fileSize == o.fileSize
        && filePath == o.filePath && fileMd5 == o.fileMd5 && packageSize == o.packageSize
        && programName == o.programName && versionCode == o.versionCode
        && updateFailTimes == o.updateFailTimes && platform == o.platform && deviceMac == o.deviceMac
        && downloadUrl == o.downloadUrl && hasUpdate == o.hasUpdate && versionDesc == o.versionDesc
        && priorityId == o.priorityId && downloadedMd5 == o.downloadedMd5;
}

namespace {

// A value is taken only when its JSON type matches the field; a number must be a whole 32-bit value.
bool wholeInt(const QJsonValue &v, qint32 &out)
{
    // The result says whether v was a number at all, not whether it fitted. Without a number, out
    // keeps its earlier value.
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // The range is tested before the cast because converting a double that does not fit into
    // qint32 is undefined. A number that fails the test overwrites out with 0: 3.0 gives 3, but
    // 2.5 and 3000000000 both give 0. For a file size, matchesAnnouncement takes 0 as no size
    // announced.
    if (!std::isfinite(d) || d != std::trunc(d) || d < std::numeric_limits<qint32>::min()
        || d > std::numeric_limits<qint32>::max())
        out = 0;
    else
        out = static_cast<qint32>(d);
    return true;
}

// A text holding U+0000 is skipped like a value of the wrong type: no field of these records can hold
// one, and the JSON writer would cut the text there when the package list is saved.
void read(const QJsonObject &o, const char *key, QByteArray &field)
{
    // An absent key yields an undefined value, which is no string either, so absent and mistyped
    // members both leave the field as it was.
    const QJsonValue v = o.value(QLatin1String(key));
    if (!v.isString())
        return;
    const QString text = v.toString();
    if (!text.contains(QChar(0)))
        field = text.toUtf8();
}

void read(const QJsonObject &o, const char *key, bool &field)
{
    const QJsonValue v = o.value(QLatin1String(key));
    // No conversion is made: 1 or "true" leaves the default standing.
    if (v.isBool())
        field = v.toBool();
}

void read(const QJsonObject &o, const char *key, qint32 &field)
{
    // The result can be dropped, since a value that is no number has already left the field alone.
    wholeInt(o.value(QLatin1String(key)), field);
}

// Parses bytes whose root must be an object (or an array when wantArray).
bool parseRoot(const QByteArray &bytes, bool wantArray, QJsonDocument &doc, QString *error)
{
    QJsonParseError pe;
    doc = QJsonDocument::fromJson(bytes, &pe);
    QString why;
    // Tested ahead of the parser's own error, so that blank or whitespace-only bytes are reported
    // as empty rather than as a syntax error at some offset.
    if (bytes.trimmed().isEmpty())
        why = QStringLiteral("empty input");
    else if (pe.error != QJsonParseError::NoError)
        why = QStringLiteral("not JSON at offset %1: %2").arg(pe.offset).arg(pe.errorString());
    else if (wantArray && !doc.isArray())
        why = QStringLiteral("the root is not a JSON array");
    else if (!wantArray && !doc.isObject())
        why = QStringLiteral("the root is not a JSON object");
    // An empty reason is what marks success; *error is then left as the caller had it.
    if (why.isEmpty())
        return true;
    if (error)
        *error = why;
    return false;
}

// Shared path of the four answer parsers. fill runs only once the root is known to be an object,
// so on false rsp is exactly what the caller passed in.
template <typename Rsp, typename Fill>
bool parseRsp(const QByteArray &bytes, Rsp &rsp, QString *error, Fill fill)
{
    QJsonDocument doc;
    if (!parseRoot(bytes, false, doc, error))
        return false;
    fill(doc.object(), rsp);
    return true;
}

template <typename Value>
void readMap(const QJsonObject &root, const char *member, std::map<QByteArray, Value> &map)
{
    const QJsonValue v = root.value(QLatin1String(member));
    if (!v.isObject())
        return;
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        // Starts as an empty text or 0, and that is what gets stored when the member's type does
        // not match. Unlike read, the entry is still made: for numbers, {"A": 7, "B": "7"} gives A
        // 7 and B 0.
        Value value{};
        // Decided at compile time because each branch compiles only for its own value type.
        if constexpr (std::is_same_v<Value, QByteArray>) {
            if (it.value().isString())
                value = it.value().toString().toUtf8();
        } else {
            wholeInt(it.value(), value);
        }
        // Assignment, not insertion: a key already in the map takes the new value.
        map[it.key().toUtf8()] = value;
    }
}

} // namespace

QString UpgradeJsonHelper::packageFilePath()
{
    // A user may well own a file of this name, so savePackageList first checks an existing
    // non-blank file with packageListFromJson before writing over it.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/1.json");
}

QString UpgradeJsonHelper::keyConfigFilePath()
{
    // Read by loadKeyConfig, which starts from empty maps and keeps them when the file cannot be
    // opened.
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
        + QStringLiteral("/LumoraV4/ota_key_config.json");
}

QByteArray UpgradeJsonHelper::packageListToJson(const OtaPackageList &list) const
{
    QJsonArray array;
    // The map key is not written, since the reader rebuilds it from the record's otaKey. An empty
    // list becomes an empty array, which the reader accepts.
    for (const auto &entry : list) {
        const OtaPackageInfo &p = entry.second;
        const auto s = [](const QByteArray &b) { return QJsonValue(QString::fromUtf8(b)); };
        QJsonObject o;
        o.insert(QStringLiteral("type"), p.type);
        // Written even when empty: packageListFromJson refuses the whole file if one record lacks
        // this member.
        o.insert(QStringLiteral("otaKey"), s(p.otaKey));
        o.insert(QStringLiteral("priority"), p.priority);
        o.insert(QStringLiteral("fileSize"), p.fileSize);
        o.insert(QStringLiteral("filePath"), s(p.filePath));
        o.insert(QStringLiteral("fileMd5"), s(p.fileMd5));
        o.insert(QStringLiteral("packageSize"), p.packageSize);
        o.insert(QStringLiteral("programName"), s(p.programName));
        o.insert(QStringLiteral("versionCode"), s(p.versionCode));
        o.insert(QStringLiteral("updateFailTimes"), p.updateFailTimes);
        o.insert(QStringLiteral("platform"), s(p.platform));
        o.insert(QStringLiteral("deviceMac"), s(p.deviceMac));
        o.insert(QStringLiteral("downloadUrl"), s(p.downloadUrl));
        o.insert(QStringLiteral("hasUpdate"), p.hasUpdate);
        o.insert(QStringLiteral("versionDesc"), s(p.versionDesc));
        o.insert(QStringLiteral("priorityId"), s(p.priorityId));
        o.insert(QStringLiteral("downloadedMd5"), s(p.downloadedMd5));
        array.append(o);
    }
    return QJsonDocument(array).toJson(QJsonDocument::Indented);
}

bool UpgradeJsonHelper::packageListFromJson(const QByteArray &bytes, OtaPackageList &list,
                                            QString *error) const
{
    QJsonDocument doc;
    if (!parseRoot(bytes, true, doc, error))
        return false;
    // The file's name is a common one: only an array of records as this program writes them is a
    // package list, never a file of the user's that happens to be an array too.
    const QJsonArray array = doc.array();
    // All elements are checked before any is stored, so a bad last record cannot leave the list
    // half filled.
    for (const QJsonValue &element : array) {
        // Only the presence of otaKey is tested, not its type.
        if (!element.isObject() || !element.toObject().contains(QLatin1String("otaKey"))) {
            if (error)
                *error = element.isObject() ? QStringLiteral("not a package list: a record without \"otaKey\"")
                                            : QStringLiteral("not a package list: an element that is no record");
            return false;
        }
    }
    for (const QJsonValue &element : array) {
        const QJsonObject o = element.toObject();
        // A fresh record each time, so members not found get the defaults and not the values of
        // the previous element. Of two records with the same otaKey the first stays, as does one
        // the caller's list already held.
        OtaPackageInfo p;
        read(o, "type", p.type);
        read(o, "otaKey", p.otaKey);
        read(o, "priority", p.priority);
        read(o, "fileSize", p.fileSize);
        read(o, "filePath", p.filePath);
        read(o, "fileMd5", p.fileMd5);
        read(o, "packageSize", p.packageSize);
        read(o, "programName", p.programName);
        read(o, "versionCode", p.versionCode);
        read(o, "updateFailTimes", p.updateFailTimes);
        read(o, "platform", p.platform);
        read(o, "deviceMac", p.deviceMac);
        read(o, "hasUpdate", p.hasUpdate);
        read(o, "versionDesc", p.versionDesc);
        read(o, "priorityId", p.priorityId);
        read(o, "downloadedMd5", p.downloadedMd5);
        // The download address is only valid for the check that produced it.
        list.emplace(p.otaKey, p);
    }
    return true;
}

bool UpgradeJsonHelper::keyConfigFromJson(const QByteArray &bytes, OtaKeyConfig &config,
                                          QString *error) const
{
    QJsonDocument doc;
    if (!parseRoot(bytes, false, doc, error))
        return false;
    // The four maps are independent: one that is absent or no object stays as it was, and the
    // result is still true.
    const QJsonObject root = doc.object();
    readMap(root, "keyProgramNameMap", config.keyProgramNameMap);
    // rebuildPackageList looks up a worker's key here first, then uses the result to search
    // priorityMap and sizeMap, so those two are keyed by the values of this map.
    readMap(root, "keyMap", config.keyMap);
    readMap(root, "priorityMap", config.priorityMap);
    readMap(root, "sizeMap", config.sizeMap);
    return true;
}

bool UpgradeJsonHelper::parseWindowsAppRsp(const QByteArray &bytes, WindowsAppRsp &rsp, QString *error) const
{
    // takeAnswer copies updateDesc and policyId into the package's versionDesc and priorityId; the
    // same holds for both Android answers.
    return parseRsp(bytes, rsp, error, [](const QJsonObject &o, WindowsAppRsp &r) {
        read(o, "targetVersionCode", r.targetVersionCode);
        read(o, "originVersionCode", r.originVersionCode);
        read(o, "delta", r.delta);
        read(o, "downloadUrl", r.downloadUrl);
        read(o, "isCheckUpdate", r.isCheckUpdate);
        read(o, "fileMd5", r.fileMd5);
        read(o, "updateDesc", r.updateDesc);
        read(o, "hasUpdate", r.hasUpdate);
        read(o, "policyId", r.policyId);
        read(o, "fileSize", r.fileSize);
        read(o, "updateStartTime", r.updateStartTime);
        read(o, "name", r.name);
        read(o, "isSilentDownload", r.isSilentDownload);
        read(o, "isForceUpdate", r.isForceUpdate);
        read(o, "updateDependency", r.updateDependency);
        read(o, "isSilentInstall", r.isSilentInstall);
    });
}

bool UpgradeJsonHelper::parseAndroidAppRsp(const QByteArray &bytes, AndroidAppRsp &rsp, QString *error) const
{
    return parseRsp(bytes, rsp, error, [](const QJsonObject &o, AndroidAppRsp &r) {
        read(o, "versionCode", r.versionCode);
        read(o, "versionName", r.versionName);
        read(o, "fileName", r.fileName);
        read(o, "delta", r.delta);
        read(o, "downloadUrl", r.downloadUrl);
        read(o, "isTest", r.isTest);
        read(o, "fileMd5", r.fileMd5);
        read(o, "fullFileMd5", r.fullFileMd5);
        read(o, "updateDesc", r.updateDesc);
        read(o, "hasUpdate", r.hasUpdate);
        read(o, "policyId", r.policyId);
        read(o, "fileSize", r.fileSize);
        read(o, "name", r.name);
        // The member name is shorter here than in the Windows and ROM answers; the text must match
        // the JSON key exactly, or the field silently keeps false.
        read(o, "isSilentDown", r.isSilentDown);
        read(o, "isForceUpdate", r.isForceUpdate);
        read(o, "updateDependency", r.updateDependency);
    });
}

bool UpgradeJsonHelper::parseAndroidRomRsp(const QByteArray &bytes, AndroidRomRsp &rsp, QString *error) const
{
    return parseRsp(bytes, rsp, error, [](const QJsonObject &o, AndroidRomRsp &r) {
        read(o, "versionCode", r.versionCode);
        read(o, "downloadUrl", r.downloadUrl);
        read(o, "fileMd5", r.fileMd5);
        read(o, "updateDesc", r.updateDesc);
        read(o, "hasUpdate", r.hasUpdate);
        read(o, "policyId", r.policyId);
        read(o, "fileSize", r.fileSize);
        read(o, "name", r.name);
        read(o, "isSilentDownload", r.isSilentDownload);
        read(o, "isForceUpdate", r.isForceUpdate);
    });
}

bool UpgradeJsonHelper::parseInAppUpdateRsp(const QByteArray &bytes, InAppUpdateRsp &rsp, QString *error) const
{
    // This answer has versionDesc in place of updateDesc and reads no policyId, which is why
    // takeAnswer treats it in a branch of its own and leaves priorityId alone.
    return parseRsp(bytes, rsp, error, [](const QJsonObject &o, InAppUpdateRsp &r) {
        read(o, "targetVersionCode", r.targetVersionCode);
        read(o, "srcVersionCode", r.srcVersionCode);
        read(o, "downloadUrl", r.downloadUrl);
        read(o, "fileMd5", r.fileMd5);
        read(o, "versionDesc", r.versionDesc);
        read(o, "hasUpdate", r.hasUpdate);
        read(o, "fileSize", r.fileSize);
        read(o, "resourceId", r.resourceId);
        read(o, "resourceName", r.resourceName);
    });
}

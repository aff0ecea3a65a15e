/*
 * Works out the application's folders, keeps two process-wide settings and converts numbers and
 * bytes to and from text-like forms. Per-user folders are a standard location plus appName() and
 * are created on request, while shipped folders are only located through ProgramFiles. The version
 * text is shared under a mutex and the log switch is atomic, so both can be used from several
 * threads. The hexadecimal reader splits its text into groups and hands each one to appendGroup().
 */
#include "VDLUIHelper.h"

#include <ProgramFiles.h>

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QMutex>
#include <QStandardPaths>

#include <atomic>

namespace {

QMutex s_versionMutex;
QString s_version;
std::atomic_bool s_communicatLog{false};

const QString kFallbackName = QStringLiteral("VeltraQorin");

QString ensured(const QString &path)
{
    // mkpath() also makes missing parents and succeeds on an existing folder, so this can run on
    // every request.
    QDir().mkpath(path);
    return path;
}

QString userFolder(QStandardPaths::StandardLocation location)
{
    // The name is read anew each time, so the application name has to be set before the first
    // folder is asked for, or files end up under two names.
    return ensured(QStandardPaths::writableLocation(location) + QLatin1Char('/') + VDLUIHelper::appName());
}

} // namespace

void VDLUIHelper::setAppVersion(const QString &version, bool announce)
{
    {
        // The inner block ends the lock before the message is logged; a message handler that calls
        // appVersion() would otherwise block on this non-recursive mutex.
        QMutexLocker lock(&s_versionMutex);
        s_version = version;
    }
    if (announce)
        qInfo().noquote() << "VDL_Core: application version" << version;
}

QString VDLUIHelper::appVersion()
{
    QMutexLocker lock(&s_versionMutex);
    return s_version;
}

void VDLUIHelper::setEnableCommunicatLog(bool enabled)
{
    s_communicatLog = enabled;
}

bool VDLUIHelper::isCommunicatLogEnabled()
{
    return s_communicatLog;
}

QString VDLUIHelper::appName()
{
    const QString raw = QCoreApplication::applicationName();
    QString name;
    name.reserve(raw.size());
    for (const QChar c : raw) {
        // isLetterOrNumber() also accepts letters beyond ASCII, hence the limit of 128. Path
        // separators are replaced too, so the name stays one folder: "My App/2" becomes
        // "My_App_2".
        const bool safe = (c.unicode() < 128 && c.isLetterOrNumber()) || c == QLatin1Char('.')
            || c == QLatin1Char('-') || c == QLatin1Char('_');
        name.append(safe ? c : QLatin1Char('_'));
    }
    // A name of dots only would climb out of its parent folder.
    if (name.isEmpty() || name.count(QLatin1Char('.')) == name.size())
        return kFallbackName;
    return name;
}

QString VDLUIHelper::appConfigDataLocation()
{
    return userFolder(QStandardPaths::GenericConfigLocation);
}

QString VDLUIHelper::appDataLocation()
{
    return userFolder(QStandardPaths::GenericDataLocation);
}

QString VDLUIHelper::appLogDataLocation()
{
    return ensured(appDataLocation() + QStringLiteral("/log"));
}

QString VDLUIHelper::appDocumentsPath()
{
    return userFolder(QStandardPaths::DocumentsLocation);
}

QString VDLUIHelper::appPath()
{
    // applicationDirPath() needs the application object; before that exists the current folder
    // stands in.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QDir::currentPath();
}

QString VDLUIHelper::appLocalsLocation()
{
    return ProgramFiles::folder() + QStringLiteral("/translations");
}

QString VDLUIHelper::appParamDataLocation()
{
    return ProgramFiles::folder() + QStringLiteral("/Parameter");
}

QString VDLUIHelper::appDocLocation()
{
    return ProgramFiles::folder() + QStringLiteral("/doc");
}

QString VDLUIHelper::appMonitorTemperatureTableFileName()
{
    return QStringLiteral("Monitor/ADCTemperatureTable.txt");
}

quint32 VDLUIHelper::decimalToBCD(int decimal)
{
    if (decimal < 0)
        return 0;
    quint32 bcd = 0;
    // Each round puts the lowest decimal digit into the next four bits: 59 gives 9, then 5 << 4,
    // together 0x59. The shift limit ends the loop after eight digits, so 1234567890 gives
    // 0x34567890.
    for (int shift = 0; decimal > 0 && shift < 32; shift += 4) {
        bcd |= quint32(decimal % 10) << shift;
        decimal /= 10;
    }
    return bcd;
}

QString VDLUIHelper::byteArrayToHexStr(const QByteArray &bytes)
{
    static const char kDigits[] = "0123456789ABCDEF";
    if (bytes.isEmpty())
        return QString();
    // Two digits per byte and a blank between bytes: 2 bytes need 5 characters. The text starts
    // out all blanks, so the loop writes only the digits.
    QString text(bytes.size() * 3 - 1, QLatin1Char(' '));
    QChar *out = text.data();
    for (int i = 0; i < bytes.size(); ++i) {
        // Unsigned, because a negative char would give a negative index into the digit table.
        const auto byte = quint8(bytes.at(i));
        out[i * 3] = QLatin1Char(kDigits[byte >> 4]);
        out[i * 3 + 1] = QLatin1Char(kDigits[byte & 0x0F]);
    }
    return text;
}

namespace {

int hexValue(ushort c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Appends the bytes of one group of hex digits; false for an odd group longer than two digits.
bool appendGroup(const QChar *group, int length, QByteArray &out)
{
    // Happens for leading, trailing or repeated white space and for empty text.
    if (length == 0)
        return true;
    // A single digit is the low half of its byte: "7" gives 0x07.
    if (length <= 2) {
        int value = 0;
        for (int i = 0; i < length; ++i)
            value = value * 16 + hexValue(group[i].unicode());
        out.append(char(value));
        return true;
    }
    if (length % 2 != 0)
        return false;
    for (int i = 0; i < length; i += 2)
        out.append(char(hexValue(group[i].unicode()) * 16 + hexValue(group[i + 1].unicode())));
    return true;
}

} // namespace

QByteArray VDLUIHelper::hexStrToByteArray(const QString &text, bool *ok)
{
    QByteArray bytes;
    bytes.reserve(text.size() / 3 + 1);
    const QChar *chars = text.constData();
    const int size = text.size();
    int groupStart = 0;
    bool valid = true;
    // The extra round at i == size closes the last group, which has no white space after it. In
    // "55 A" the blank at 2 yields 0x55 and the end at 4 yields 0x0A.
    for (int i = 0; i <= size && valid; ++i) {
        if (i < size && hexValue(chars[i].unicode()) >= 0)
            continue;
        if (i < size && !chars[i].isSpace()) {
            valid = false;
            break;
        }
        valid = appendGroup(chars + groupStart, i - groupStart, bytes);
        groupStart = i + 1;
    }
    if (ok)
        *ok = valid;
    // Bytes of groups read before the bad one are dropped as well.
    return valid ? bytes : QByteArray();
}

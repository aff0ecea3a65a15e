// libFuzzer target over the update service's answers and the package list file. The first input byte
// picks the reader; the rest is the document (selector 6: a package's address, whose decoded file
// name the downloader writes to, or 7: the file name an answer announces). Invariants: every reader
// either takes the document or says why not; a package list that reads writes a file that reads to the
// same list; a download's name that is taken names a file inside the folder, not the folder, its
// parent or a place beyond.

#include <DownloadName.h>
#include <FuzzSupport.h>
#include <UpgradeJsonHelper.h>

#include <QDir>
#include <QUrl>

#include <cstdint>

using fuzzsupport::fail;

namespace {

template<class Rsp>
void answer(const QByteArray &bytes, bool (UpgradeJsonHelper::*parse)(const QByteArray &, Rsp &, QString *) const)
{
    const UpgradeJsonHelper helper;
    Rsp rsp;
    QString error;
    if (!(helper.*parse)(bytes, rsp, &error) && error.isEmpty())
        fail("an answer was refused without a reason");
}

void packageList(const QByteArray &bytes)
{
    const UpgradeJsonHelper helper;
    OtaPackageList list;
    QString error;
    if (!helper.packageListFromJson(bytes, list, &error)) {
        if (error.isEmpty())
            fail("a package list was refused without a reason");
        return;
    }
    OtaPackageList again;
    if (!helper.packageListFromJson(helper.packageListToJson(list), again, &error) || again != list)
        fail("a package list written again reads to another list");
}

void keyConfig(const QByteArray &bytes)
{
    const UpgradeJsonHelper helper;
    OtaKeyConfig config;
    QString error;
    if (!helper.keyConfigFromJson(bytes, config, &error) && error.isEmpty())
        fail("a key configuration was refused without a reason");
}

void downloadName(const QString &name)
{
    if (!isPlainDownloadName(name))
        return;
    const QString folder = QStringLiteral("/srv/packages");
    const QString path = QDir::cleanPath(folder + QLatin1Char('/') + name);
    if (QFileInfo(path).path() != folder || QFileInfo(path).fileName() != name)
        fail("a download's file name that was taken names no file inside the folder");
    // The file is opened by a name the system cuts at a zero character.
    if (name.contains(QChar(0)))
        fail("a download's file name holding a zero character was taken");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *input, std::size_t size)
{
    fuzzsupport::silence();
    if (size == 0 || size > 1024 * 1024)
        return 0;
    const QByteArray bytes(reinterpret_cast<const char *>(input + 1), int(size - 1));
    switch (input[0] % 8) {
    case 6:
        downloadName(QUrl(QString::fromUtf8(bytes)).fileName(QUrl::FullyDecoded));
        break;
    case 7:
        downloadName(QString::fromUtf8(bytes));
        break;
    case 0:
        packageList(bytes);
        break;
    case 1:
        keyConfig(bytes);
        break;
    case 2:
        answer(bytes, &UpgradeJsonHelper::parseWindowsAppRsp);
        break;
    case 3:
        answer(bytes, &UpgradeJsonHelper::parseAndroidAppRsp);
        break;
    case 4:
        answer(bytes, &UpgradeJsonHelper::parseAndroidRomRsp);
        break;
    default:
        answer(bytes, &UpgradeJsonHelper::parseInAppUpdateRsp);
        break;
    }
    return 0;
}

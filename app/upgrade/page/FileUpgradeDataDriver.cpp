/*
 * Passes upgrade calls on to the device library and the chosen card, and puts a package check
 * before each upgrade that starts from a file path. The status calls ask the library as a whole,
 * while the UpgradeFile calls go to the card set here or, without one, to the card in use. The
 * check may ask the user, and since much can change while the question is open, it looks at the
 * driver, card, table and file again before it lets the upgrade go on.
 */
#include "FileUpgradeDataDriver.h"

#include "device/DeviceLibrary.h"
#include "shell/ICore.h"
#include "upgrade/page/MCUpgrade.h"
#include "upgrade/page/UpgradePackage.h"

#include <DAPI.h>

#include <QAbstractItemView>
#include <QPointer>
#include <QWidget>

// The parent does more than own the driver: refusedPackage uses it as the parent of its question
// and, if it is an item view, watches its model.
FileUpgradeDataDriver::FileUpgradeDataDriver(QObject *parent)
    : QObject(parent)
{
}

FileUpgradeDataDriver::~FileUpgradeDataDriver() = default;

void FileUpgradeDataDriver::setCard(const CardHandle &card)
{
    m_card = card;
}

CardHandle FileUpgradeDataDriver::card() const
{
    // Looked up at each call, so without a set card the result follows the card in use and may
    // differ between two calls.
    return m_card.isNull() ? CardHandle::inUse() : m_card;
}

bool FileUpgradeDataDriver::IsUpgradeSend()
{
    return DeviceLibrary::IsUpgradeSend();
}

unsigned short FileUpgradeDataDriver::UpgradingFileType()
{
    return DeviceLibrary::UpgradingFileType();
}

unsigned char FileUpgradeDataDriver::UpgradingPortIndex()
{
    return DeviceLibrary::UpgradingPortIndex();
}

unsigned short FileUpgradeDataDriver::UpgradingModuleIndex()
{
    return DeviceLibrary::UpgradingModuleIndex();
}

bool FileUpgradeDataDriver::IsUpgradeStarted()
{
    return DeviceLibrary::IsUpgradeStarted();
}

bool FileUpgradeDataDriver::IsUpgrading()
{
    return DeviceLibrary::IsUpgrading();
}

bool FileUpgradeDataDriver::IsUpgradeFile()
{
    return DeviceLibrary::IsUpgradeFile();
}

bool FileUpgradeDataDriver::IsUpgradeFinished()
{
    return DeviceLibrary::IsUpgradeFinished();
}

bool FileUpgradeDataDriver::CancelUpgrade()
{
    return DeviceLibrary::CancelUpgrade();
}

unsigned short FileUpgradeDataDriver::UpgradeResult()
{
    return DeviceLibrary::UpgradeResult();
}

QFuture<unsigned short> FileUpgradeDataDriver::UpgradeFuture()
{
    return DeviceLibrary::UpgradeFuture();
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QByteArray data, unsigned char port,
                                                  unsigned short cardIndex, bool flag, int timeoutMs)
{
    // The package check works on a path, so data given as bytes goes straight to the card.
    return card().UpgradeFile(fileType, data, port, cardIndex, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QByteArray data, bool flag, int timeoutMs)
{
    return card().UpgradeFile(fileType, data, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QString path, unsigned char port,
                                                  unsigned short cardIndex, bool flag, int timeoutMs)
{
    // Taken once, so the card that was checked is the one that gets the file, even if the card in
    // use changes meanwhile.
    const CardHandle target = card();
    if (const quint16 refused = refusedPackage(fileType, path, target))
        return refused;
    return target.UpgradeFile(fileType, path, port, cardIndex, flag, timeoutMs);
}

unsigned short FileUpgradeDataDriver::UpgradeFile(unsigned short fileType, QString path, bool flag, int timeoutMs)
{
    const CardHandle target = card();
    // Zero lets the upgrade go on; any other value is the result the caller gets, and nothing is
    // sent.
    if (const quint16 refused = refusedPackage(fileType, path, target))
        return refused;
    return target.UpgradeFile(fileType, path, flag, timeoutMs);
}

// Returns 0 when the file may be sent, ER_FileError when the check refuses it, and ER_Failed when
// the user declines or the card or rows changed during the question.
quint16 FileUpgradeDataDriver::refusedPackage(unsigned short fileType, const QString &path, const CardHandle &target)
{
    // Kept as a lambda because the file is checked twice, before and after the question. It refers
    // to the path and not to the driver, so it does not depend on the driver's life.
    const auto check = [&] { return UpgradePackage::check(path, fileType, MCUpgrade::typeText(fileType)); };
    const auto refused = [](const QString &why, quint16 result) {
        Core::ICore::showStatusMessage(why + QLatin1Char(' ') + tr("Nothing was sent."));
        return result;
    };
    const UpgradePackage::Check package = check();
    if (!package.refusal.isEmpty())
        return refused(package.refusal, DAPI::ER_FileError);
    if (!package.askFirst)
        return 0;
    // The question runs the event loop: the driver, its table and the card may go meanwhile, and the
    // table's rows be read again: the row asked from goes, with the bar that would show the upgrade.
    const QPointer<FileUpgradeDataDriver> alive(this);
    bool rowsReadAgain = false;
    QMetaObject::Connection rowsWatch;
    if (const auto *table = qobject_cast<const QAbstractItemView *>(parent()); table && table->model()) {
        // Only a model reset sets the flag. Without an item view or model as parent nothing is
        // watched and it stays false.
        rowsWatch = connect(table->model(), &QAbstractItemModel::modelAboutToBeReset, this,
                            [&rowsReadAgain] { rowsReadAgain = true; });
    }
    const bool agreed = UpgradePackage::userAgrees(package, qobject_cast<QWidget *>(parent()));
    // The watcher writes to a local variable by reference, so it must be cut before this function
    // returns.
    QObject::disconnect(rowsWatch);
    if (!agreed)
        return refused(package.unchecked, DAPI::ER_Failed);
    // The test of alive has to stay first, because card() reads a member of the driver. An equal
    // card that has lost its connection is refused as well.
    if (!alive || card() != target || !target.connected())
        return refused(tr("The card changed while the upgrade waited for your word."), DAPI::ER_Failed);
    if (rowsReadAgain)
        return refused(tr("The receiving cards were read again while the upgrade waited for your word: press "
                          "Upgrade in the card's row again."),
                       DAPI::ER_Failed);
    // The file may have been replaced on disk while the question was open. Only a refusal counts
    // this time; the user is not asked again.
    if (const QString junk = check().refusal; !junk.isEmpty())
        return refused(junk, DAPI::ER_FileError);
    return 0;
}

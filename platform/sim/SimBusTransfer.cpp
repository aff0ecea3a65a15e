/*
 * Takes each chunk through one pass of receive: a scripted fault may answer first, then the
 * program is looked up on the card, check tests the chunk, gatheringFor finds or opens the
 * temporary file, and the bytes are written and counted. A chunk that leaves bytes missing ends
 * with a progress message; the one that closes the last gap goes on to finish, which verifies the
 * whole and updates the card. Between calls the state is one Gathering per program name. A refused
 * chunk of a known program, a failure or a finished package drops it, so the next chunk starts a
 * new file.
 */
#include "SimBusTransfer.h"

#include "DAPITypes.h"
#include "SimBusState.h"
#include "SimUpgrade.h"

#include <goodform/msgpack.h>

#include <QCryptographicHash>
#include <QDir>

namespace {

// Reading back in blocks of 1 MiB keeps the memory used independent of the package's size.
constexpr qint64 kReadBlock = 1 << 20;

QByteArray md5Hex(const char *data, std::size_t size)
{
    // fromRawData does not copy, so the bytes must stay alive until the hash is done. toHex gives
    // lower-case digits, which sameMd5 relies on.
    return QCryptographicHash::hash(QByteArray::fromRawData(data, int(size)), QCryptographicHash::Md5).toHex();
}

bool sameMd5(const std::string &a, const QByteArray &hex)
{
    // Only the first argument is lowered; the second must be lower case already.
    return QByteArray::fromStdString(a).toLower() == hex;
}

// Adds [start, end) to the disjoint ranges, merging neighbours; returns the bytes newly covered.
qint64 addRange(std::map<qint64, qint64> &ranges, qint64 start, qint64 end)
{
    // With 0-100 and 200-300 held, adding [50, 200) first joins the range from 0 and then the one
    // from 200, leaving 0-300. The sum goes from 200 to 300, so 100 is returned. Bytes received
    // twice add 0.
    qint64 before = 0;
    for (const auto &[from, to] : ranges)
        before += to - from;
    // This is the first range that begins after start. As the ranges are disjoint, only the one
    // just before it can contain or touch start.
    auto next = ranges.upper_bound(start);
    if (next != ranges.begin()) {
        auto previous = std::prev(next);
        if (previous->second >= start) {
            start = previous->first;
            end = std::max(end, previous->second);
            next = ranges.erase(previous);
        }
    }
    // The new range may reach over several later ones; each is swallowed, and end grows when one
    // of them reaches further. Using <= also joins ranges that merely touch.
    while (next != ranges.end() && next->first <= end) {
        end = std::max(end, next->second);
        next = ranges.erase(next);
    }
    ranges[start] = end;
    qint64 after = 0;
    for (const auto &[from, to] : ranges)
        after += to - from;
    return after - before;
}

} // namespace

SimBusTransfers::SimBusTransfers(SimBusContext &context)
    : m_context(context)
{
}

EnumTransferPackageResult SimBusTransfers::receive(const TransferPackageEntity &chunk)
{
    // Two layers are tested: whether the script has an entry for this chunk, and whether that
    // entry names a result. Only with both is the chunk answered here, with nothing stored or
    // published.
    if (const auto scripted = m_context.faults().nextTransfer(); scripted && *scripted)
        return **scripted;

    const std::string name = chunk.getProgramName();
    struct Found
    {
        bool known = false;
        UpgradeVersionEntity program;
        std::string installedMd5;
    };
    // What is needed is copied out in one read, so the hashing and file work below run outside it.
    const Found found = m_context.read<Found>([&](const SimSenderCard &card) {
        Found result;
        result.known = SimBusState::program(card, name, &result.program);
        const SimBusState::TextMap installed = SimBusState::get<SimBusState::InstalledMd5>(card);
        if (const auto it = installed.find(name); it != installed.end())
            result.installedMd5 = it->second;
        return result;
    });
    // Chunks are filed under the program they name; a name the card has no program of is refused.
    if (!found.known)
        return EnumTransferPackageResult::REJECT;
    const EnumUpgradeType type = found.program.getType();

    const EnumTransferPackageResult checked = check(chunk, found.installedMd5);
    if (checked == EnumTransferPackageResult::FILE_EXISTED) {
        // The program already holds this package, so any gathering under its name is dropped
        // without reporting a failure.
        m_gatherings.erase(name);
        return checked;
    }
    if (checked != EnumTransferPackageResult::SUCCESS) {
        // One bad chunk discards everything gathered for the program, and the sender has to begin
        // again.
        fail(name, type, 0.0, ferrolink::enumToString(checked));
        return checked;
    }

    Gathering *gathering = gatheringFor(chunk, type);
    const std::vector<char> &data = chunk.getPackageData();
    // The order matters: the null test guards the file, and the seek places the bytes before they
    // are written. A short write counts as a failure too.
    if (!gathering || !gathering->file->seek(chunk.getPackageOffset())
        || gathering->file->write(data.data(), qint64(data.size())) != qint64(data.size())) {
        fail(name, type, 0.0, "the package cannot be stored");
        return EnumTransferPackageResult::REJECT;
    }
    // Only newly covered bytes are counted, so a chunk sent twice cannot make the package look
    // complete.
    gathering->covered += addRange(gathering->ranges, chunk.getPackageOffset(), chunk.getPackageOffset() + qint64(data.size()));
    // Chunks of 100 bytes at 0, 100 and 200 move hashed to 100, 200 and 300. If the one at 200
    // comes straight after the one at 0, inOrder turns false for good and finish hashes the file
    // instead.
    if (gathering->inOrder && chunk.getPackageOffset() == gathering->hashed) {
        if (gathering->hashed == 0 && !QByteArray::fromRawData(data.data(), int(data.size())).startsWith("VER:"))
            gathering->sha1 = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha1);
        gathering->md5->addData(data.data(), int(data.size()));
        if (gathering->sha1)
            gathering->sha1->addData(data.data(), int(data.size()));
        gathering->hashed += qint64(data.size());
    } else {
        gathering->inOrder = false; // a gap or bytes written again: the hashes no longer say what the file holds
    }
    if (gathering->covered < gathering->totalSize) {
        // totalSize is above zero here, because covered is never negative and is smaller, so the
        // division is sound.
        publish(name, type, EnumUpgradeStatus::UPGRADING, double(gathering->covered) / double(gathering->totalSize), {});
        return EnumTransferPackageResult::SUCCESS;
    }
    // finish removes the gathering from the map, so it must not be used after this call.
    return finish(name, *gathering);
}

// What a chunk must be before anything of it is written.
EnumTransferPackageResult SimBusTransfers::check(const TransferPackageEntity &chunk, const std::string &installedMd5) const
{
    const qint64 totalSize = chunk.getTotalSize();
    const qint64 offset = chunk.getPackageOffset();
    const std::vector<char> &data = chunk.getPackageData();
    if (totalSize > m_context.options().transferLimit)
        return EnumTransferPackageResult::PACKAGE_TOO_LARGE;
    // Subtracting the size from the total avoids an overflow in offset + size. With a total of
    // 1000 and 200 bytes of data, offset 800 fits and 801 is refused; data larger than the total
    // makes the right side negative, which refuses every offset.
    if (totalSize < 0 || offset < 0 || chunk.getPackageSize() < 0 || std::size_t(chunk.getPackageSize()) != data.size()
        || offset > totalSize - qint64(data.size()))
        return EnumTransferPackageResult::REJECT;
    if (!sameMd5(chunk.getPackageMd5(), md5Hex(data.data(), data.size())))
        return EnumTransferPackageResult::VERIFICATION_FAILED;
    // The installed MD5 was lowered when finish stored it, so only the chunk's side is lowered
    // here. Every chunk carries totalMd5, so the first one is enough to find that the package is
    // already installed.
    if (!installedMd5.empty() && QByteArray::fromStdString(chunk.getTotalMd5()).toLower() == QByteArray::fromStdString(installedMd5))
        return EnumTransferPackageResult::FILE_EXISTED;
    return EnumTransferPackageResult::SUCCESS;
}

// The gathering of the chunk's package; another package of the same program starts afresh.
SimBusTransfers::Gathering *SimBusTransfers::gatheringFor(const TransferPackageEntity &chunk, EnumUpgradeType type)
{
    const std::string name = chunk.getProgramName();
    auto found = m_gatherings.find(name);
    // The MD5 and the size together tell whether the chunk continues the package being gathered.
    if (found != m_gatherings.end() && found->second.totalMd5 == chunk.getTotalMd5()
        && found->second.totalSize == chunk.getTotalSize())
        return &found->second;
    m_gatherings.erase(name);
    const QString folder = m_context.options().transferFolder.isEmpty() ? QDir::tempPath() : m_context.options().transferFolder;
    // QTemporaryFile replaces the XXXXXX with a unique part and deletes the file when it is
    // destroyed, so erasing a gathering also cleans up its file.
    auto file = std::make_unique<QTemporaryFile>(folder + QStringLiteral("/simbus-package-XXXXXX"));
    if (!file->open())
        return nullptr;
    Gathering gathering;
    gathering.totalMd5 = chunk.getTotalMd5();
    gathering.totalSize = chunk.getTotalSize();
    gathering.type = type;
    gathering.file = std::move(file);
    // Entries of a std::map stay where they are when others are added or removed, so the pointer
    // holds until this entry is erased.
    return &m_gatherings.emplace(name, std::move(gathering)).first->second;
}

// The last byte is in: the whole package must match its MD5, then the program takes its version.
EnumTransferPackageResult SimBusTransfers::finish(const std::string &programName, Gathering &gathering)
{
    // Copied because the gathering is gone by the time the result is published below.
    const EnumUpgradeType type = gathering.type;
    QTemporaryFile &file = *gathering.file;
    const bool streamed = gathering.inOrder && gathering.hashed == gathering.totalSize;
    QByteArray digest;
    if (streamed) {
        digest = gathering.md5->result().toHex();
    } else {
        QCryptographicHash md5(QCryptographicHash::Md5);
        // The last write left the position behind its bytes, so the reading must go back to the
        // start.
        file.seek(0);
        while (!file.atEnd()) {
            const QByteArray block = file.read(kReadBlock);
            // A read that fails before the end returns an empty block; without this the loop would
            // not stop.
            if (block.isEmpty())
                break;
            md5.addData(block);
        }
        digest = md5.result().toHex();
    }
    if (!sameMd5(gathering.totalMd5, digest)) {
        fail(programName, type, 1.0, "the package's MD5 differs from totalMd5");
        return EnumTransferPackageResult::VERIFICATION_FAILED;
    }
    file.seek(0);
    // A package with a version line is not read past it; one without, sent out of order, is read whole.
    const QString version = streamed && gathering.sha1 ? SimUpgrade::versionOf(file, gathering.sha1->result())
                                                       : SimUpgrade::versionOf(file);
    // Stored in lower case, the form check compares against.
    const std::string installedMd5 = QByteArray::fromStdString(gathering.totalMd5).toLower().toStdString();
    const quint16 applied = m_context.write<quint16>(
        [&](SimSenderCard &card) -> quint16 {
            SimBusState::TextMap installed = SimBusState::get<SimBusState::InstalledMd5>(card);
            installed[programName] = installedMd5;
            SimBusState::set<SimBusState::InstalledMd5>(card, installed);
            // A type with a wall counterpart follows the wall's own upgrade rule. For the others,
            // where it is 0, the version name is written into the program's bus record.
            if (const quint16 wallType = SimBusState::wallUpgradeType(type))
                return SimUpgrade::applyVersion(card, wallType, 0xff, 0xffff, version);
            std::vector<UpgradeVersionEntity> programs = SimBusState::get<SimBusState::Programs>(card);
            for (UpgradeVersionEntity &entry : programs) {
                if (entry.getProgramName() == programName)
                    entry.setVersionName(version.toStdString());
            }
            SimBusState::set<SimBusState::Programs>(card, programs);
            return DAPI::kUpgradeSucceeded;
        },
        DAPI::kUpgradeNoAnswer);
    m_gatherings.erase(programName);
    if (applied == DAPI::kUpgradeSucceeded)
        publish(programName, type, EnumUpgradeStatus::SUCCESS, 1.0, {});
    else
        publish(programName, type, EnumUpgradeStatus::FAIL, 1.0, "no receiving card took the package");
    // The answer speaks for the transfer, which did succeed. When no card took the version, only
    // the progress record says so.
    return EnumTransferPackageResult::SUCCESS;
}

void SimBusTransfers::fail(const std::string &programName, EnumUpgradeType type, double progress, const std::string &reason)
{
    // The gathering goes first, so it is already gone when the failure is published.
    m_gatherings.erase(programName);
    publish(programName, type, EnumUpgradeStatus::FAIL, progress, reason);
}

// The device's progress record: type and status as numbers, progress as a float 64 from 0 to 1.
void SimBusTransfers::publish(const std::string &programName, EnumUpgradeType type, EnumUpgradeStatus status,
                              double progress, const std::string &errorMsg) const
{
    ZbusBytes data;
    goodform::write(data, goodform::object{{"type", int(type)},
                                           {"status", int(status)},
                                           {"progress", progress},
                                           {"programName", programName},
                                           {"errorMsg", errorMsg}});
    m_context.publish(kProgressTopic, data);
}

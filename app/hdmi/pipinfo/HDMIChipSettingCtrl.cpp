/*
 * Wraps calls to a card handle in one pattern: preset the answer, make the call with a time limit,
 * log the answer, show the outcome. Two results come back from a write: whether the call succeeded
 * and what the device answered. The status bar needs both, while deletePip, setArea and setCurPip
 * return the device's answer alone. No card is remembered between calls, so the caller decides
 * each time which one is meant.
 */
#include "HDMIChipSettingCtrl.h"

#include "shell/ICore.h"

#include <QDebug>

#include <atomic>
#include <mutex>

namespace {

// Atomic because instance() reads it before taking the lock.
std::atomic<HDMIChipSettingCtrl *> s_instance{nullptr};
std::mutex s_creation;

void showResult(bool done)
{
    Core::ICore::showResultMessage(done ? 1 : 0, HDMIChipSettingCtrl::kStatusMs);
}

template<class Record>
void recordsToMap(const std::vector<Record> *records, QMap<int, Record> *map)
{
    if (!records || !map)
        return;
    for (const Record &record : *records) {
        // The check matters because QMap::insert replaces an existing value: for ids 6, 7, 6 it
        // keeps the first record of id 6.
        if (!map->contains(record.getId()))
            map->insert(record.getId(), record);
    }
}

QString text(const std::string &value)
{
    return QString::fromStdString(value);
}

} // namespace

HDMIChipSettingCtrl *HDMIChipSettingCtrl::instance()
{
    if (HDMIChipSettingCtrl *existing = s_instance.load())
        return existing;
    std::lock_guard<std::mutex> guard(s_creation);
    // Tested again under the lock: two callers may both have found null above, and the second must
    // take the object the first one made while it waited.
    if (!s_instance.load())
        s_instance.store(new HDMIChipSettingCtrl);
    return s_instance.load();
}

void HDMIChipSettingCtrl::setInitializing(bool initializing)
{
    m_initializing = initializing;
}

bool HDMIChipSettingCtrl::allPipOptions(const CardHandle &card, std::vector<PipModeEntity> &modes)
{
    const bool done = card.allPipOptions(modes, true, kTimeoutMs);
    // The listing also runs after a failed call, over whatever the vector then holds.
    for (const PipModeEntity &mode : modes) {
        qDebug() << "pip mode" << mode.getId() << text(mode.getName()) << text(mode.getAlias()) << mode.getDeleteEnable()
                 << mode.getCreateTime() << mode.getUpdateTime();
        for (const WindowInfoEntity &window : mode.getWindowInfoList()) {
            qDebug() << "  window" << window.getId() << window.getX() << window.getY() << window.getZ() << window.getWidth()
                     << window.getHeight() << window.getChannelId() << window.getCreateTime() << window.getUpdateTime()
                     << window.getTouchEnable() << window.getEditSizeEnable() << window.getEditChannelEnable();
        }
    }
    qDebug() << "void HDMIChipSettingCtrl::allPipOptions(std::vector<PipModeEntity>&)" << done;
    showResult(done);
    return done;
}

bool HDMIChipSettingCtrl::deletePip(const CardHandle &card, int pipId)
{
    // Starts as false, so the answer reads as a refusal unless the call sets it.
    bool deleted = false;
    const bool done = card.deletePip(deleted, pipId, true, kTimeoutMs);
    qDebug() << "bool HDMIChipSettingCtrl::deletePip(int)" << deleted;
    showResult(done && deleted);
    return deleted;
}

Resolution HDMIChipSettingCtrl::getArea(const CardHandle &card)
{
    // Stays without a size if no answer comes; the dialog's takeArea() ignores such an area and
    // keeps the one it has.
    Resolution area;
    const bool done = card.getArea(area, true, kTimeoutMs);
    qDebug() << "Resolution HDMIChipSettingCtrl::getArea()" << -1 << area.getWidth() << area.getHeight();
    showResult(done);
    return area;
}

int HDMIChipSettingCtrl::getCurPip(const CardHandle &card)
{
    // The preset doubles as the failure mark: refreshAll() counts -1 as a failed read.
    int pipId = -1;
    const bool done = card.getCurPip(pipId, true, kTimeoutMs);
    qDebug() << "int HDMIChipSettingCtrl::getCurPip()" << pipId;
    showResult(done);
    return pipId;
}

// The mode is taken by value, so no id comes back for one sent with id -1; the dialog's
// addPipMode() reads the list again and looks it up by name.
int HDMIChipSettingCtrl::insertPipInfo(const CardHandle &card, PipModeEntity mode)
{
    bool stored = false;
    const bool done = card.insertPipInfo(stored, mode, true, kTimeoutMs);
    // A call that succeeded with a refusal from the device still gives 0.
    const int result = done && stored ? 1 : 0;
    qDebug() << "int HDMIChipSettingCtrl::insertPipInfo(PipModeEntity)" << result;
    showResult(result == 1);
    return result;
}

bool HDMIChipSettingCtrl::setArea(const CardHandle &card, Resolution &area)
{
    bool set = false;
    const bool done = card.setArea(set, area, true, true, kTimeoutMs);
    qDebug() << "bool HDMIChipSettingCtrl::setArea(Resolution&)" << set;
    showResult(done && set);
    // On false the dialog keeps its windows drawn for the old area.
    return set;
}

bool HDMIChipSettingCtrl::setCurPip(const CardHandle &card, int pipId)
{
    bool set = false;
    const bool done = card.setCurPip(set, pipId, true, kTimeoutMs);
    qDebug() << "bool HDMIChipSettingCtrl::setCurPip(int)" << set;
    qDebug() << "^^^^^^^^^^^^^^^^^^^"
             << "ret: " << done << "setCurPip: " << pipId;
    // The dialog's callers drop the return value of this method, so this message is how a failed
    // switch reaches the user.
    showResult(done && set);
    return set;
}

void HDMIChipSettingCtrl::pipModesToMap(const std::vector<PipModeEntity> *modes, QMap<int, PipModeEntity> *map)
{
    recordsToMap(modes, map);
}

void HDMIChipSettingCtrl::windowsToMap(const std::vector<WindowInfoEntity> *windows, QMap<int, WindowInfoEntity> *map)
{
    // Windows of a mode just made all carry id -1, so only the first gets an entry until the modes
    // are read again.
    recordsToMap(windows, map);
}

// The picture-in-picture, window and channel services of a simulated bus device. A window id names
// one window of the device across all modes.
#include "SimBusServices.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

using namespace SimBusAccess;
using namespace SimBusState;

namespace {

// New modes are numbered above this, even when the list holds no mode that high.
constexpr int kLastBuiltInMode = 5;
// Longest side, in pixels, of a channel picture.
constexpr int kMaxPictureSide = 320;

using Modes = std::vector<PipModeEntity>;

// The pointer goes into the given vector: it is good only while that vector lives and is not
// resized. Callers that change a mode through it work on their own copy or on the list that change
// hands them.
PipModeEntity *findMode(Modes &modes, int pipId)
{
    const auto found = std::find_if(modes.begin(), modes.end(), [pipId](const PipModeEntity &mode) { return mode.getId() == pipId; });
    return found == modes.end() ? nullptr : &*found;
}

// Borrows the lookup above; the cast is harmless because nothing is written and the result is
// const again. When the list is a temporary, the result may only be compared within the same
// expression.
const PipModeEntity *findMode(const Modes &modes, int pipId)
{
    return findMode(const_cast<Modes &>(modes), pipId);
}

// Takes the card itself so that it can be called from inside a read or write that already holds
// one.
bool knownChannel(const SimSenderCard &card, int channelId)
{
    const std::vector<ChannelEntity> channels = get<Channels>(card);
    return std::any_of(channels.cbegin(), channels.cend(), [channelId](const ChannelEntity &channel) { return channel.getId() == channelId; });
}

// Tests for NaN and infinity only; the sign of a size is left to the caller.
bool finiteGeometry(const WindowInfoEntity &window)
{
    return std::isfinite(window.getX()) && std::isfinite(window.getY()) && std::isfinite(window.getWidth())
        && std::isfinite(window.getHeight());
}

// Gives 0 when there are no windows, so the first id handed out by callers, which add one, is 1.
int highestWindowId(const Modes &modes)
{
    int highest = 0;
    for (const PipModeEntity &mode : modes) {
        for (const WindowInfoEntity &window : mode.getWindowInfoList())
            highest = std::max(highest, window.getId());
    }
    return highest;
}

// Gives every window of the list an id of its own: one it has when no other mode uses it, else the
// next free one.
void assignWindowIds(const Modes &others, std::vector<WindowInfoEntity> &windows, int &nextId)
{
    // Starts with the ids of the other modes only. The ids of a mode that is being replaced are
    // not in it, which lets its windows keep theirs.
    std::set<int> taken;
    for (const PipModeEntity &mode : others) {
        for (const WindowInfoEntity &window : mode.getWindowInfoList())
            taken.insert(window.getId());
    }
    for (WindowInfoEntity &window : windows) {
        // With ids 1 and 2 in other modes and nextId 3, incoming windows 2, 2 and 0 become 3, 4
        // and 5.
        if (window.getId() <= 0 || taken.count(window.getId()) > 0)
            window.setId(nextId++);
        // Records the id just settled, so that a second window with the same id later in the list
        // is renumbered.
        taken.insert(window.getId());
    }
}

// Runs f on the mode of that id; false when there is none (or f refuses).
bool editMode(SimBusContext &context, int pipId, const std::function<bool(PipModeEntity &)> &f)
{
    // The lookup and the edit happen inside one change, on the same list, and the result of f is
    // passed on as the result of the change.
    return change<PipModes>(context, [&](Modes &modes) {
        PipModeEntity *mode = findMode(modes, pipId);
        return mode && f(*mode);
    });
}

// R cannot be deduced from a lambda passed as a std::function, so callers name it. An unknown mode
// gives a default R: false, 0, or an empty string or list. A caller cannot tell that from a mode
// that really holds such a value.
template<class R>
R readMode(const SimBusContext &context, int pipId, const std::function<R(const PipModeEntity &)> &f)
{
    // Kept in a local because the pointer found next goes into it and must stay good while f runs.
    const Modes modes = value<PipModes>(context);
    const PipModeEntity *mode = findMode(modes, pipId);
    return mode ? f(*mode) : R();
}

// Runs f on the window of that id, in whichever mode it is.
bool editWindow(SimBusContext &context, int windowId, const std::function<bool(WindowInfoEntity &)> &f)
{
    return change<PipModes>(context, [&](Modes &modes) {
        for (PipModeEntity &mode : modes) {
            // This is a copy of the mode's windows, so an edit to it has no effect until
            // setWindowInfoList puts it back.
            std::vector<WindowInfoEntity> windows = mode.getWindowInfoList();
            for (WindowInfoEntity &window : windows) {
                if (window.getId() != windowId)
                    continue;
                // A refusal ends the search before the list is put back, leaving the mode as it
                // was.
                if (!f(window))
                    return false;
                mode.setWindowInfoList(windows);
                return true;
            }
        }
        return false;
    });
}

// Looks through the modes in order and answers from the first window with that id. As with
// readMode, an unknown id gives a default R, so false or 0 may also mean that there is no such
// window.
template<class R>
R readWindow(const SimBusContext &context, int windowId, const std::function<R(const WindowInfoEntity &)> &f)
{
    for (const PipModeEntity &mode : value<PipModes>(context)) {
        for (const WindowInfoEntity &window : mode.getWindowInfoList()) {
            if (window.getId() == windowId)
                return f(window);
        }
    }
    return R();
}

std::vector<WindowInfoEntity> windowsOf(const SimBusContext &context, int pipId)
{
    return readMode<std::vector<WindowInfoEntity>>(context, pipId, [](const PipModeEntity &mode) { return mode.getWindowInfoList(); });
}

// A picture of a channel as the device sends it: a base64 PPM in the channel's own grey.
std::string channelPicture(int channelId, int width, int height)
{
    // The header is width, height and the highest sample value, 255; the samples follow as three
    // bytes per pixel. Callers keep both sides above 0 and at most 320, so the samples take no
    // more than 320 * 320 * 3 = 307200 bytes before base64 adds a third.
    QByteArray picture = QByteArrayLiteral("P6\n") + QByteArray::number(width) + ' ' + QByteArray::number(height) + "\n255\n";
    // All three colour bytes are equal, which makes the grey. Channel 0 gives 20, channel 2 gives
    // 100 and channel 5 gives 220; channel 6 starts again at 20.
    picture.append(QByteArray(width * height * 3, char(40 * (channelId % 6) + 20)));
    return picture.toBase64().toStdString();
}

} // namespace

std::vector<PipModeEntity> SimBusService<IPipService>::allPipOptions()
{
    return value<PipModes>(m_context);
}

std::vector<WindowInfoEntity> SimBusService<IPipService>::allWindowList(int pipId)
{
    return windowsOf(m_context, pipId);
}

int SimBusService<IPipService>::getCurPip()
{
    return value<CurrentPip>(m_context);
}

bool SimBusService<IPipService>::setCurPip(int pipId)
{
    // Only a mode that is in the list can become current; the check looks at the card the id is
    // stored on.
    return storeIf<CurrentPip>(m_context, pipId, [pipId](const SimSenderCard &card) { return findMode(get<PipModes>(card), pipId) != nullptr; });
}

PipModeEntity SimBusService<IPipService>::getPipInfo(int pipId)
{
    return readMode<PipModeEntity>(m_context, pipId, [](const PipModeEntity &mode) { return mode; });
}

// Id -1 (or any id below 1) stores a new mode under the next free id above the built-in ones; a
// known id is replaced, keeping whether it may be deleted. Windows without an id of their own get
// new ones. Answers 1 when stored.
int SimBusService<IPipService>::insertPipInfo(PipModeEntity pipModeInfo)
{
    std::vector<WindowInfoEntity> windows = pipModeInfo.getWindowInfoList();
    // One window with a NaN or infinite position or size refuses the whole mode, before anything
    // is changed.
    if (!std::all_of(windows.cbegin(), windows.cend(), finiteGeometry))
        return 0;
    const bool stored = change<PipModes>(m_context, [&](Modes &modes) {
        int id = pipModeInfo.getId();
        if (id <= 0) {
            // With modes 1 to 5 the new one gets 6; with a mode 8 in the list as well it gets 9.
            // An id above 0 skips this step and is used as it came, also when no mode has it yet.
            id = kLastBuiltInMode;
            for (const PipModeEntity &mode : modes)
                id = std::max(id, mode.getId());
            ++id;
        }
        // Taken over all modes, including one about to be replaced, so a newly given id is above
        // every stored window id.
        int nextWindowId = highestWindowId(modes) + 1;
        Modes others;
        // Leaves out the mode being replaced; otherwise its own windows would count as taken and
        // get new ids with each replacement.
        std::copy_if(modes.cbegin(), modes.cend(), std::back_inserter(others), [id](const PipModeEntity &mode) { return mode.getId() != id; });
        assignWindowIds(others, windows, nextWindowId);
        pipModeInfo.setId(id);
        pipModeInfo.setWindowInfoList(windows);
        // The deletion switch is copied from the stored mode before it is overwritten, so
        // replacing a mode cannot make a protected one deletable. A mode that is added keeps the
        // switch it came with.
        if (PipModeEntity *known = findMode(modes, id)) {
            pipModeInfo.setDeleteEnable(known->getDeleteEnable());
            *known = pipModeInfo;
        } else {
            modes.push_back(pipModeInfo);
        }
        return true;
    });
    return stored ? 1 : 0;
}

// Built-in modes (and any other whose deletion is switched off) stay.
bool SimBusService<IPipService>::deletePip(int pipId)
{
    // The mode list, the current mode and the edit locks refer to each other by id, so all three
    // are brought in line within a single write.
    return m_context.write<bool>(
        [pipId](SimSenderCard &card) {
            Modes modes = get<PipModes>(card);
            const PipModeEntity *mode = findMode(modes, pipId);
            if (!mode || !mode->getDeleteEnable())
                return false;
            // The pointer is turned into an index for the erase. It is no longer good afterwards,
            // so the steps below use the id.
            modes.erase(modes.begin() + (mode - modes.data()));
            set<PipModes>(card, modes);
            // Deleting the current mode makes the first remaining one current, so that the current
            // id does not name the deleted mode.
            if (get<CurrentPip>(card) == pipId && !modes.empty())
                set<CurrentPip>(card, modes.front().getId());
            // The lock must go with the mode, because ids come back: after deleting mode 9, the
            // highest, the next new mode is 9 again and would start locked.
            std::vector<int> locked = get<PipEditLocked>(card);
            locked.erase(std::remove(locked.begin(), locked.end(), pipId), locked.end());
            set<PipEditLocked>(card, locked);
            return true;
        },
        false);
}

bool SimBusService<IPipService>::setPipName(int pipId, std::string name)
{
    return editMode(m_context, pipId, [&name](PipModeEntity &mode) {
        mode.setName(name);
        return true;
    });
}

std::string SimBusService<IPipService>::getPipName(int pipId)
{
    return readMode<std::string>(m_context, pipId, [](const PipModeEntity &mode) { return mode.getName(); });
}

// This switch is what deletePip asks, and insertPipInfo keeps it when it replaces a mode.
bool SimBusService<IPipService>::setPipDeleteEnable(int pipId, bool enable)
{
    return editMode(m_context, pipId, [enable](PipModeEntity &mode) {
        mode.setDeleteEnable(enable);
        return true;
    });
}

bool SimBusService<IPipService>::isPipDeleteEnable(int pipId)
{
    return readMode<bool>(m_context, pipId, [](const PipModeEntity &mode) { return mode.getDeleteEnable(); });
}

bool SimBusService<IPipService>::setPipEditEnable(int pipId, bool enable)
{
    return m_context.write<bool>(
        [pipId, enable](SimSenderCard &card) {
            if (!findMode(get<PipModes>(card), pipId))
                return false;
            // The list holds the locked modes, so a mode is editable unless listed. The id is
            // removed first in either case, so locking twice leaves one entry and unlocking a mode
            // that is not locked changes nothing.
            std::vector<int> locked = get<PipEditLocked>(card);
            locked.erase(std::remove(locked.begin(), locked.end(), pipId), locked.end());
            if (!enable)
                locked.push_back(pipId);
            set<PipEditLocked>(card, locked);
            return true;
        },
        false);
}

bool SimBusService<IPipService>::isPipEditEnable(int pipId)
{
    return m_context.read<bool>([pipId](const SimSenderCard &card) {
        const std::vector<int> locked = get<PipEditLocked>(card);
        // An unknown mode is reported as not editable, although it is not in the lock list either.
        return findMode(get<PipModes>(card), pipId) && std::find(locked.cbegin(), locked.cend(), pipId) == locked.cend();
    });
}

std::vector<WindowInfoEntity> SimBusService<IPipService>::getPipWindowList(int pipId)
{
    return windowsOf(m_context, pipId);
}

// Searches this mode only: a window that belongs to another mode gives the same default window as
// an unknown id.
WindowInfoEntity SimBusService<IPipService>::getPipWindow(int pipId, int windowId)
{
    for (const WindowInfoEntity &window : windowsOf(m_context, pipId)) {
        if (window.getId() == windowId)
            return window;
    }
    return WindowInfoEntity();
}

// A window of the mode's own id is replaced; one without an id, or with another mode's, is added
// under a new id.
bool SimBusService<IPipService>::insertWindow(int pipId, WindowInfoEntity windowInfo)
{
    if (!finiteGeometry(windowInfo))
        return false;
    return change<PipModes>(m_context, [&](Modes &modes) {
        PipModeEntity *mode = findMode(modes, pipId);
        if (!mode)
            return false;
        std::vector<WindowInfoEntity> windows = mode->getWindowInfoList();
        const auto own = std::find_if(windows.begin(), windows.end(),
                                      [&](const WindowInfoEntity &window) { return window.getId() == windowInfo.getId(); });
        // An id of 0 or below never counts as a match, so such a window is always added and not
        // put over another.
        if (own != windows.end() && windowInfo.getId() > 0) {
            *own = windowInfo;
        } else {
            Modes others;
            std::copy_if(modes.cbegin(), modes.cend(), std::back_inserter(others), [pipId](const PipModeEntity &m) { return m.getId() != pipId; });
            // The mode itself goes back in, with its present windows, since an added window must
            // not share an id with them either. With windows 1 and 2 here and 3 in another mode,
            // inserting 2 replaces, inserting 3 adds it as 4, and inserting 9 adds it as 9.
            others.push_back(*mode);
            int nextWindowId = highestWindowId(modes) + 1;
            std::vector<WindowInfoEntity> added{windowInfo};
            assignWindowIds(others, added, nextWindowId);
            windows.push_back(added.front());
        }
        mode->setWindowInfoList(windows);
        return true;
    });
}

// The window has to be in the named mode; the id of another mode's window gives false and removes
// nothing.
bool SimBusService<IPipService>::deleteWindow(int pipId, int windowId)
{
    return editMode(m_context, pipId, [windowId](PipModeEntity &mode) {
        std::vector<WindowInfoEntity> windows = mode.getWindowInfoList();
        const auto end = std::remove_if(windows.begin(), windows.end(), [windowId](const WindowInfoEntity &window) { return window.getId() == windowId; });
        // Has to be tested before the erase, which would make this iterator useless.
        if (end == windows.end())
            return false;
        windows.erase(end, windows.end());
        mode.setWindowInfoList(windows);
        return true;
    });
}

bool SimBusService<IPipService>::setPipAudioSource(int pipId, int channelId)
{
    // Written on the card and not through editMode, because the channel list is needed too and
    // editMode hands over only the mode.
    return m_context.write<bool>(
        [pipId, channelId](SimSenderCard &card) {
            Modes modes = get<PipModes>(card);
            PipModeEntity *mode = findMode(modes, pipId);
            if (!mode || !knownChannel(card, channelId))
                return false;
            mode->setAudioId(channelId);
            // The pointer goes into the local copy, so the new audio source counts only once the
            // whole list is set again.
            set<PipModes>(card, modes);
            return true;
        },
        false);
}

int SimBusService<IPipService>::getPipAudioSource(int pipId)
{
    return readMode<int>(m_context, pipId, [](const PipModeEntity &mode) { return mode.getAudioId(); });
}

// Windows by id.

bool SimBusService<IWindowService>::update(int windowId, WindowInfoEntity windowInfo)
{
    if (!finiteGeometry(windowInfo))
        return false;
    // The id of the request wins over the one inside the record, so an update cannot renumber a
    // window or give it the id of another. All other fields are taken from the record.
    windowInfo.setId(windowId);
    return editWindow(m_context, windowId, [&windowInfo](WindowInfoEntity &window) {
        window = windowInfo;
        return true;
    });
}

bool SimBusService<IWindowService>::setSize(int windowId, float width, float height)
{
    // A size of 0 is accepted; negative, NaN and infinite sizes are refused before the window is
    // looked up.
    if (!std::isfinite(width) || !std::isfinite(height) || width < 0.0f || height < 0.0f)
        return false;
    return editWindow(m_context, windowId, [=](WindowInfoEntity &window) {
        window.setWidth(width);
        window.setHeight(height);
        return true;
    });
}

bool SimBusService<IWindowService>::setPos(int windowId, float x, float y)
{
    // Negative positions are accepted, unlike negative sizes.
    if (!std::isfinite(x) || !std::isfinite(y))
        return false;
    return editWindow(m_context, windowId, [=](WindowInfoEntity &window) {
        window.setX(x);
        window.setY(y);
        return true;
    });
}

bool SimBusService<IWindowService>::setTouchEnable(int windowId, bool enable)
{
    return editWindow(m_context, windowId, [enable](WindowInfoEntity &window) {
        window.setTouchEnable(enable);
        return true;
    });
}

// The device answers with the window's switch; the flag the request carries is not looked at.
bool SimBusService<IWindowService>::isTouchEnable(int windowId, bool)
{
    return readWindow<bool>(m_context, windowId, [](const WindowInfoEntity &window) { return window.getTouchEnable(); });
}

bool SimBusService<IWindowService>::setEditSizeEnable(int windowId, bool enable)
{
    return editWindow(m_context, windowId, [enable](WindowInfoEntity &window) {
        window.setEditSizeEnable(enable);
        return true;
    });
}

bool SimBusService<IWindowService>::isEditSizeEnable(int windowId)
{
    return readWindow<bool>(m_context, windowId, [](const WindowInfoEntity &window) { return window.getEditSizeEnable(); });
}

// Any value is taken as it is; the other windows are not moved up or down, so two may share one.
bool SimBusService<IWindowService>::setZIndex(int windowId, int zIndex)
{
    return editWindow(m_context, windowId, [zIndex](WindowInfoEntity &window) {
        window.setZ(zIndex);
        return true;
    });
}

int SimBusService<IWindowService>::getZIndex(int windowId)
{
    return readWindow<int>(m_context, windowId, [](const WindowInfoEntity &window) { return window.getZ(); });
}

// Input channels: the list with their aliases, and the channel each window shows.

std::vector<ChannelEntity> SimBusService<IChannelService>::getChannelList()
{
    return value<Channels>(m_context);
}

bool SimBusService<IChannelService>::changeChannel(int channelId, int windowId)
{
    // Checked beforehand because editWindow hands its function only the window, not the card with
    // the channel list.
    const bool known = m_context.read<bool>([channelId](const SimSenderCard &card) { return knownChannel(card, channelId); });
    return known && editWindow(m_context, windowId, [channelId](WindowInfoEntity &window) {
               window.setChannelId(channelId);
               return true;
           });
}

int SimBusService<IChannelService>::getChannel(int windowId)
{
    return readWindow<int>(m_context, windowId, [](const WindowInfoEntity &window) { return window.getChannelId(); });
}

ChannelPic SimBusService<IChannelService>::getChannelPic(int channelId, int width, int height)
{
    ChannelPic picture;
    const bool known = m_context.read<bool>([channelId](const SimSenderCard &card) { return knownChannel(card, channelId); });
    // An unknown channel or an empty size gives a default picture. This also keeps the division
    // below away from 0.
    if (!known || width <= 0 || height <= 0)
        return picture;
    // A small picture whatever size is asked for: the device scales its thumbnails down.
    const double scale = std::min(1.0, double(kMaxPictureSide) / double(std::max(width, height)));
    // The longer side is brought down to 320 and the other follows: 640 by 480 has scale 0.5 and
    // gives 320 by 240, while 200 by 100 stays as it is. A side that would round down to 0, such
    // as 640 by 1, is kept at 1 pixel.
    const int shownWidth = std::max(1, int(width * scale));
    const int shownHeight = std::max(1, int(height * scale));
    // The size reported is the one after scaling, not the one asked for, and must match the header
    // inside the picture data.
    picture.setWidth(shownWidth);
    picture.setHeight(shownHeight);
    picture.setData(channelPicture(channelId, shownWidth, shownHeight));
    return picture;
}

bool SimBusService<IChannelAliasService>::setAlias(int channelId, std::string name)
{
    // Changes the name kept in the channel list itself, so getChannelList shows it too. An unknown
    // channel gives false.
    return change<Channels>(m_context, [&](std::vector<ChannelEntity> &channels) {
        for (ChannelEntity &channel : channels) {
            if (channel.getId() == channelId) {
                channel.setAlias(name);
                return true;
            }
        }
        return false;
    });
}

// An unknown channel gives an empty string, the same as a channel whose alias is empty.
std::string SimBusService<IChannelAliasService>::getAlias(int channelId)
{
    for (const ChannelEntity &channel : value<Channels>(m_context)) {
        if (channel.getId() == channelId)
            return channel.getAlias();
    }
    return std::string();
}

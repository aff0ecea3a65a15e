#pragma once

#include "device/CardHandle.h"

#include <PipModeEntity.h>
#include <Resolution.h>
#include <WindowInfoEntity.h>

#include <QMap>

#include <vector>

// The path of the picture-in-picture mode dialog to a network-attached sender card: the seven bus
// operations it needs, each a blocking call of at most 1500 ms to the card named, that writes one
// debug line and shows its outcome on the status bar for 2500 ms. GUI thread only.
//
// A write (deletePip, insertPipInfo, setArea, setCurPip) is reported as done only when the call
// came back in time and the device said yes; a read, when the call came back in time.
class HDMIChipSettingCtrl
{
public:
    static constexpr long long kTimeoutMs = 1500;
    static constexpr int kStatusMs = 2500;

    static HDMIChipSettingCtrl *instance();

    // Kept for the callers that mark their quiet refreshes; nothing reads it.
    void setInitializing(bool initializing);
    bool initializing() const { return m_initializing; }

    // Fills modes; left as passed, and false, when the call fails.
    bool allPipOptions(const CardHandle &card, std::vector<PipModeEntity> &modes);
    bool deletePip(const CardHandle &card, int pipId);
    // A default record (no size) when the call fails.
    Resolution getArea(const CardHandle &card);
    // -1 when the call fails.
    int getCurPip(const CardHandle &card);
    // 1 when the device stored the mode, 0 otherwise (a time-out included).
    int insertPipInfo(const CardHandle &card, PipModeEntity mode);
    // The device keeps the area (isSave).
    bool setArea(const CardHandle &card, Resolution &area);
    bool setCurPip(const CardHandle &card, int pipId);

    // Each mode (window) under its id; the first of equal ids wins, keys already in the map keep
    // their entry, the map is not cleared. A null pointer changes nothing.
    static void pipModesToMap(const std::vector<PipModeEntity> *modes, QMap<int, PipModeEntity> *map);
    static void windowsToMap(const std::vector<WindowInfoEntity> *windows, QMap<int, WindowInfoEntity> *map);

private:
    HDMIChipSettingCtrl() = default;

    bool m_initializing = false;
};

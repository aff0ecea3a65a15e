#pragma once

#include <BusEnums.h>

#include <QByteArray>

#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A reply of the wrong shape: two or four frames, another protocol tag, or another service name.
enum class SimBusShape { TwoFrames, FourFrames, OtherHeader, OtherService };

// Failures injected into a simulated bus device, per wire name (the whole service name a request
// carries, a prefix included; "mmi.service" for the alive probes themselves). Tests set them; the
// device's threads read them.
class SimBusFaults
{
public:
    struct ForName
    {
        bool absent = false;                   // not served: probes answer "404", requests no answer
        bool silent = false;                   // served, never answered
        std::chrono::milliseconds delay{0};    // the answer is held this long
        std::optional<QByteArray> rawReply;    // this body in place of the answer
        std::optional<SimBusShape> shape;      // the answer's frames broken this way
        std::optional<std::string> probeAnswer; // what "mmi.service" answers about this name
        std::function<void()> work;             // run on the card's side before it answers: a card busy over the call
    };

    void setAbsent(const std::string &name, bool absent = true);
    void setSilent(const std::string &name, bool silent = true);
    void setDelay(const std::string &name, std::chrono::milliseconds delay);
    void setRawReply(const std::string &name, std::optional<QByteArray> body);
    void setShape(const std::string &name, std::optional<SimBusShape> shape);
    void setProbeAnswer(const std::string &name, std::optional<std::string> answer);
    void setWork(const std::string &name, std::function<void()> work);
    // While paused, the device sends its workers no heartbeats.
    void pauseHeartbeats(bool paused);
    // The answers of the next data-transfer chunks, in order: a result answered in place of
    // handling the chunk, or nothing for a chunk handled as usual.
    void scriptTransfers(std::vector<std::optional<EnumTransferPackageResult>> answers);
    void clear();

    ForName forName(const std::string &name) const;
    bool heartbeatsPaused() const;
    // The scripted answer of the next chunk, used up; nothing when none is scripted.
    std::optional<std::optional<EnumTransferPackageResult>> nextTransfer();

private:
    mutable std::mutex m_mutex;
    std::map<std::string, ForName> m_names;
    bool m_heartbeatsPaused = false;
    std::deque<std::optional<EnumTransferPackageResult>> m_transfers;
};

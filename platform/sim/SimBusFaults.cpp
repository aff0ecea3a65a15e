/*
 * Holds the injected failures behind one mutex, so that they can be changed while the device's
 * threads run. Each setter changes one field of a name's entry and creates the entry if needed, so
 * several faults on one name add up. Readers get copies and use them without the lock.
 */
#include "SimBusFaults.h"

void SimBusFaults::setAbsent(const std::string &name, bool absent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].absent = absent;
}

void SimBusFaults::setSilent(const std::string &name, bool silent)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].silent = silent;
}

void SimBusFaults::setDelay(const std::string &name, std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].delay = delay;
}

// An empty optional takes the fault back; the same holds for the shape and the probe answer.
void SimBusFaults::setRawReply(const std::string &name, std::optional<QByteArray> body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].rawReply = std::move(body);
}

void SimBusFaults::setShape(const std::string &name, std::optional<SimBusShape> shape)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].shape = shape;
}

void SimBusFaults::setProbeAnswer(const std::string &name, std::optional<std::string> answer)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].probeAnswer = std::move(answer);
}

void SimBusFaults::setWork(const std::string &name, std::function<void()> work)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names[name].work = std::move(work);
}

void SimBusFaults::pauseHeartbeats(bool paused)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_heartbeatsPaused = paused;
}

// Replaces whatever is left of an earlier script instead of adding to it.
void SimBusFaults::scriptTransfers(std::vector<std::optional<EnumTransferPackageResult>> answers)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transfers.assign(answers.begin(), answers.end());
}

void SimBusFaults::clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_names.clear();
    m_heartbeatsPaused = false;
    m_transfers.clear();
}

SimBusFaults::ForName SimBusFaults::forName(const std::string &name) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_names.find(name);
    // A name without an entry gets the defaults, which mean no fault, and is not added to the map.
    return found == m_names.end() ? ForName() : found->second;
}

bool SimBusFaults::heartbeatsPaused() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_heartbeatsPaused;
}

std::optional<std::optional<EnumTransferPackageResult>> SimBusFaults::nextTransfer()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_transfers.empty())
        return std::nullopt;
    // The outer optional says whether a script entry was there, the inner one what it holds. With
    // a script of nothing and then a result R, the first call returns a filled outer with an empty
    // inner, the second returns R, and the third returns an empty outer.
    std::optional<EnumTransferPackageResult> answer = m_transfers.front();
    m_transfers.pop_front();
    return answer;
}

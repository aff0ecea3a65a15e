#pragma once

#include "SimCallLog.h"
#include "SimFaults.h"
#include "SimModel.h"
#include "simwall_export.h"

#include <QJsonObject>
#include <QMutex>
#include <QRecursiveMutex>
#include <QWaitCondition>

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

// The one simulated wall behind the stand-ins of the closed device libraries: sender cards with
// their ports, receiving cards, registers and stores. The program's wall is a small demo wall (or
// the description that the environment variable SIMWALL_DESCRIPTION names) whose changes are saved
// in the application data folder, so a restarted program sees what it wrote. Tests load walls of
// their own, which are not saved unless they name a state file.
class SIMWALL_EXPORT SimWall
{
public:
    static constexpr const char *kDescriptionVariable = "SIMWALL_DESCRIPTION";

    static SimWall &instance();

    // Replaces the wall with the one described. With a state path, every change is saved there;
    // a state saved for this same description is loaded over it. On false (error says why) the
    // wall stays as it was.
    bool load(const QJsonObject &description, QString *error = nullptr, const QString &statePath = {});
    // The program's wall, as at start-up. A description that cannot be read is logged and the demo
    // wall is used instead.
    void loadDefault();
    static QJsonObject demoDescription();
    static QString defaultStatePath();

    QJsonObject toJson() const;
    QString statePath() const;
    // Grows with every load, so that libraries drop what they knew of the previous wall.
    quint64 generation() const;

    // Runs f on the model under the wall's lock. write saves the wall afterwards.
    template <typename F>
    auto read(F &&f) const
    {
        QMutexLocker lock(&m_mutex);
        ensureLoaded();
        return f(std::as_const(m_model));
    }
    template <typename F>
    auto write(F &&f)
    {
        QMutexLocker lock(&m_mutex);
        ensureLoaded();
        if constexpr (std::is_void_v<decltype(f(m_model))>) {
            f(m_model);
            save();
        } else {
            auto result = f(m_model);
            save();
            return result;
        }
    }

    SimFaults &faults() { return m_faults; }
    SimCallLog &callLog() { return m_callLog; }

    // Upgrade transfers take one step per percent; the delay between steps makes them visible in
    // the program (tests set 0).
    void setUpgradeStepDelay(int milliseconds) { m_upgradeStepDelay = milliseconds; }
    int upgradeStepDelay() const { return m_upgradeStepDelay; }
    // While held, running upgrades wait before their first step: tests look at a running upgrade
    // without racing it.
    void holdUpgrades(bool hold);
    void waitWhileUpgradesHeld(const std::function<bool()> &stop);
    // Wakes waiting upgrades to look at their stop condition again.
    void wakeUpgrades();

private:
    SimWall() = default;
    void ensureLoaded() const;
    void save() const;
    bool loadLocked(const QJsonObject &description, QString *error, const QString &statePath);

    mutable QRecursiveMutex m_mutex;
    SimWallModel m_model;
    QString m_statePath;
    QByteArray m_descriptionId;
    bool m_loaded = false;
    std::atomic<quint64> m_generation{0};
    SimFaults m_faults;
    SimCallLog m_callLog;
    std::atomic_int m_upgradeStepDelay{15};
    QMutex m_gateMutex;
    QWaitCondition m_gate;
    bool m_upgradesHeld = false;
};

// RapidCheck properties run so that a find always replays within the program's time.
//
// RapidCheck's own check shrinks a failing case for as long as shrinking finds smaller ones and
// prints what replays the case only once it has finished: a test stopped by its time limit while
// shrinking shows neither. Here the search runs the cases of the seed one by one; on the first
// failure it prints at once the seed, the case, its failure and RC_PARAMS="reproduce=..." that
// replays it as found, then shrinks only while the program has time left (its limit is the
// QTEST_FUNCTION_TIMEOUT CTest gives every test, or QtTest's own five minutes per function), and
// prints the smallest case found with the reproduce string that replays that one.
//
// RC_PARAMS is read at each check: seed, max_success, max_size, max_discard_ratio, noshrink and
// reproduce as RapidCheck reads them (a reproduce string replays the case it names, nothing else).
//
// A long property can be run in shares (Share): each share runs every n-th case of the same seed, so
// that the rows of one property run side by side in a program split in parts, and the shares
// together run the seed's cases, each with the size the whole run gives it.

#pragma once

#include <QDir>
#include <QTemporaryDir>
#include <QtGlobal>
#include <QtTest>

#include <rapidcheck.h>

#include <chrono>
#include <iostream>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace rc::detail {
// In the library, not in its installed headers.
std::string reproduceMapToString(const std::unordered_map<std::string, Reproduce> &reproduceMap);
} // namespace rc::detail

namespace propertycheck {

using Clock = std::chrono::steady_clock;

// The program's start, as near as a test sees it: the initialisation of its statics.
inline const Clock::time_point kProgramStart = Clock::now();

// The parameters of RC_PARAMS as it is now; what it leaves out as RapidCheck took it at its first
// use (a seed of its own choosing when none was given).
inline rc::detail::Configuration configurationNow()
{
    return rc::detail::configFromString(qgetenv("RC_PARAMS").toStdString(), rc::detail::configuration());
}

// When the run must have ended: CTest's limit counts from the program's start, QtTest's from the
// function's (five minutes unless QTEST_FUNCTION_TIMEOUT says otherwise).
inline Clock::time_point deadline(Clock::time_point functionStart)
{
    bool given = false;
    const qint64 ms = qgetenv("QTEST_FUNCTION_TIMEOUT").toLongLong(&given);
    const auto limit = std::chrono::milliseconds(given && ms > 0 ? ms : 5 * 60 * 1000);
    return given ? std::min(kProgramStart, functionStart) + limit : functionStart + limit;
}

inline std::string replayString(const std::string &id, const rc::detail::Reproduce &reproduce)
{
    return "RC_PARAMS=\"reproduce=" + rc::detail::reproduceMapToString({{id, reproduce}}) + "\"";
}

inline void printExample(const rc::detail::CaseDescription &description, std::ostream &os)
{
    for (const auto &item : description.example())
        os << item.first << ":" << std::endl << item.second << std::endl << std::endl;
}

// The size of the i-th case: rising to max_size over the run, then again from 0.
inline int sizeOf(const rc::detail::TestParams &params, int i)
{
    if (params.maxSize <= 0)
        return 0;
    if (params.maxSuccess > params.maxSize + 1)
        return i % (params.maxSize + 1);
    return params.maxSuccess <= 1 ? params.maxSize : i * params.maxSize / (params.maxSuccess - 1);
}

// The cases of a run one share takes: those whose place in the run, counted from 0, leaves `index`
// when divided by `count`. (A discarded case takes no place, so the shares run exactly the whole
// run's cases when none is discarded; the properties here discard none.)
struct Share
{
    int index = 0;
    int count = 1;
};

// Rows of a property's shares for its _data function: a column "share" (its index), rows "cases i of n".
inline void addShareRows(int count)
{
    QTest::addColumn<int>("share");
    for (int i = 0; i < count; ++i)
        QTest::newRow(qPrintable(QStringLiteral("cases %1 of %2").arg(i + 1).arg(count))) << i;
}

// Runs the property; true when it held. maxSuccess above 0 replaces RC_PARAMS' case count.
// propertiesLeft counts this property and those the program runs after it: a failure shrinks
// within its share of the time left, so that the later ones still run. A reproduce string is
// replayed by the first share only.
template <typename Testable>
bool check(const std::string &description, Testable &&testable, int maxSuccess = 0, int propertiesLeft = 1,
           Share share = {})
{
    using namespace rc::detail;
    using rc::Maybe;
    using rc::Random;
    using rc::Seq;
    using rc::Shrinkable;
    const Clock::time_point started = Clock::now();
    const Configuration config = configurationNow();
    TestParams params = config.testParams;
    if (maxSuccess > 0)
        params.maxSuccess = maxSuccess;
    const Property property = toProperty(std::forward<Testable>(testable));
    std::ostream &os = std::cerr;
    os << std::endl << "- " << description;
    if (share.count > 1)
        os << " (cases " << share.index + 1 << ", " << share.index + 1 + share.count << ", ... of "
           << params.maxSuccess << ")";
    os << std::endl;

    if (!config.reproduce.empty()) {
        const auto found = config.reproduce.find(description);
        if (found == config.reproduce.end()) {
            os << "Not the property to reproduce: not run." << std::endl;
            return true;
        }
        if (share.index != 0) {
            os << "Replayed by the first share: not run." << std::endl;
            return true;
        }
        Shrinkable<CaseDescription> replay = property(found->second.random, found->second.size);
        for (const std::size_t index : found->second.shrinkPath) {
            Maybe<Shrinkable<CaseDescription>> next;
            Seq<Shrinkable<CaseDescription>> shrinks = replay.shrinks();
            for (std::size_t i = 0; i <= index; ++i)
                next = shrinks.next();
            if (!next) {
                os << "The reproduce string does not fit this property." << std::endl;
                return false;
            }
            replay = *next;
        }
        const CaseDescription replayed = replay.value();
        const bool failed = replayed.result.type == CaseResult::Type::Failure;
        os << (failed ? "Reproduced:" : "Not reproduced: the case passes.") << std::endl;
        if (failed) {
            printExample(replayed, os);
            os << replayed.result.description << std::endl;
        }
        return !failed;
    }

    Random random(params.seed);
    // successes: the cases passed here or left to the other shares (their places in the run).
    int successes = 0, discards = 0, recentDiscards = 0, ownSuccesses = 0;
    while (successes < params.maxSuccess) {
        const int size = std::min(params.maxSize, sizeOf(params, successes) + recentDiscards / 10);
        const Random caseRandom = random.split();
        if (successes % share.count != share.index) {
            ++successes;
            recentDiscards = 0;
            continue;
        }
        const Shrinkable<CaseDescription> found = property(caseRandom, size);
        const CaseDescription outcome = found.value();
        if (outcome.result.type == CaseResult::Type::Success) {
            ++successes;
            ++ownSuccesses;
            recentDiscards = 0;
            continue;
        }
        if (outcome.result.type == CaseResult::Type::Discard) {
            ++discards;
            ++recentDiscards;
            if (discards * share.count > params.maxDiscardRatio * params.maxSuccess) {
                os << "Gave up after " << ownSuccesses << " cases: " << discards << " were discarded." << std::endl;
                return false;
            }
            continue;
        }

        // The find, at once and as found.
        os << "Falsifiable after " << ownSuccesses << " cases (seed " << params.seed << ", case "
           << successes + discards + 1 << ", size " << size << "):" << std::endl;
        printExample(outcome, os);
        os << outcome.result.description << std::endl;
        const std::string id = description;
        os << "Replays it as found: " << replayString(id, {caseRandom, size, {}}) << std::endl << std::flush;
        if (params.disableShrinking)
            return false;

        // Shrinking, within this property's share of the time left, less a reserve for the end.
        const Clock::time_point end = deadline(started);
        const auto left = end - Clock::now();
        const auto reserve = std::chrono::duration_cast<Clock::duration>((end - kProgramStart) / 20)
                             + std::chrono::seconds(10);
        const Clock::time_point shrinkEnd =
            left > reserve ? Clock::now() + (left - reserve) / std::max(1, propertiesLeft) : Clock::now();
        os << "Shrinking for at most "
           << std::chrono::duration_cast<std::chrono::seconds>(shrinkEnd - Clock::now()).count() << " s..."
           << std::endl << std::flush;
        Shrinkable<CaseDescription> best = found;
        CaseDescription bestOutcome = outcome;
        std::vector<std::size_t> path;
        Seq<Shrinkable<CaseDescription>> shrinks = best.shrinks();
        std::size_t index = 0;
        bool stopped = false;
        for (;;) {
            if (Clock::now() >= shrinkEnd) {
                stopped = true;
                break;
            }
            Maybe<Shrinkable<CaseDescription>> next = shrinks.next();
            if (!next)
                break;
            CaseDescription tried = next->value();
            if (tried.result.type == CaseResult::Type::Failure) {
                best = *next;
                bestOutcome = std::move(tried);
                shrinks = best.shrinks();
                path.push_back(index);
                index = 0;
            } else {
                ++index;
            }
        }
        os << (stopped ? "Shrinking stopped at the time limit after " : "Shrunk in ") << path.size()
           << " steps:" << std::endl;
        printExample(bestOutcome, os);
        os << bestOutcome.result.description << std::endl;
        os << "Replays it: " << replayString(id, {caseRandom, size, path}) << std::endl << std::flush;
        return false;
    }
    os << "OK, passed " << ownSuccesses << " cases";
    if (discards > 0)
        os << " (" << discards << " discarded)";
    os << std::endl;
    return true;
}

// A home folder of the program's own, made before the application: the correction data's work
// folder, the settings and the documents live under it, so that two copies run by hand with one
// HOME do not read each other's files. CTest gives each program its own HOME as well.
class OwnHome
{
public:
    OwnHome()
    {
        if (!m_dir.isValid())
            return;
        const QString home = m_dir.path();
        const std::pair<const char *, const char *> folders[] = {
            {"HOME", ""}, {"XDG_CONFIG_HOME", "/config"}, {"XDG_DATA_HOME", "/data"},
            {"XDG_CACHE_HOME", "/cache"}, {"XDG_RUNTIME_DIR", ""}};
        for (const auto &folder : folders) {
            QDir().mkpath(home + QLatin1String(folder.second));
            qputenv(folder.first, (home + QLatin1String(folder.second)).toLocal8Bit());
        }
    }
    bool isValid() const { return m_dir.isValid(); }

private:
    QTemporaryDir m_dir;
};

} // namespace propertycheck

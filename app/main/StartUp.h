#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

#include <functional>
#include <future>
#include <memory>

class QWidget;

// The steps of start-up and shut-down that reach beyond the program: ending a hung copy, restarting,
// and handing over to the self-update program.

// Reads the system's font configuration on a worker thread while the services come up. Qt reads
// it when the main window measures its first text, which is the longest single step of building
// the window; by then the worker has done it and Qt's own read returns at once. With an
// application object, the worker then fills Qt's list of the system's fonts from it, which the
// first text would otherwise fill on the main thread. Nothing else changes: the same configuration
// is read and the same list made either way. The future joins the worker when it goes; it is
// invalid when no thread could be started.
std::future<void> readFontConfigurationAhead();

// Has the style parse the application's style sheet, which it does for the first widget it styles
// and keeps for every widget after it. Parsing needs no font, so it is done while the worker above
// reads the font configuration, when the main thread has nothing else to do, and not in the
// window's constructor. The same sheet is parsed once either way; without an application object
// or a sheet nothing happens.
void parseStyleSheetAhead();

// The start's heap in large pages. Building and painting the first window touches a few thousand
// fresh pages of memory, each a trip through the kernel on first use, and such trips are dear on
// virtual machines. This grows the heap by a reserve at once, marked for transparent huge pages
// (one trip for 2 MB), and takes the allocations of up to the reserve's size (the window's backing
// store among them) from it. The allocator keeps its own rule for large blocks, which it follows
// from then on as if a block of the reserve's size had been freed. The returned function takes the
// mark off and returns what is free of the heap: call it once the window is up. Where the
// allocator is not glibc's, or the heap did not grow as asked, nothing is marked. Nor where the
// system's huge-page setting (read from hugePageSetting) is other than "madvise": set to "always",
// the heap has large pages without a mark, and taking a mark off would leave the reserve's range
// barred from them for the rest of the process.
std::function<void()> reserveStartUpHeap(const char *hugePageSetting = "/sys/kernel/mm/transparent_hugepage/enabled");

// How long after the main window's first paint the rest of start-up runs (the self-update check
// and the report of a crashed last run): by then the window is up and the card detection, which
// starts with the window, has had its first one-second round.
constexpr int kAfterShowMs = 1000;

// Shows `window` and runs `work` `delayMs` after its first paint, from the event loop: the window
// paints and answers meanwhile, and events posted before that paint are handled before `work`.
// Once the event loop has ended (a close or a restart within the delay), `work` is not run.
void showThen(QWidget *window, std::function<void()> work, int delayMs = kAfterShowMs);

// Shows a busy sign with `text` until `done` returns true or `timeoutMs` have passed, handling
// events meanwhile. True when `done` said so.
bool showBusyUntil(const QString &text, const std::function<bool()> &done, int timeoutMs);
// The same with a sign of the caller's, shown while it waits and gone at the end.
bool keepSignUntil(std::unique_ptr<QWidget> sign, const std::function<bool()> &done, int timeoutMs);

// The other processes of this user that run `executablePath` (compared exactly, after resolving
// links), never `selfPid`, found in a proc file system at `procRoot`.
QList<qint64> findOtherInstances(const QString &procRoot, const QString &executablePath, uint uid, qint64 selfPid);

// Ends the other copies of this program: SIGTERM, then SIGKILL for those still running after
// `graceMs`. Returns how many it ordered to end.
int killOtherInstances(const QString &executablePath, int graceMs = 2000);

// What a second start does with a running copy that did not confirm its message in time. A copy
// that is only busy for a few seconds does not confirm either, so it is never ended unasked: only
// when `userAgrees` says so, and the copy still does not answer `answersNow` after that, are the
// copies ended (`ended` gets how many) and true is returned, after which the caller goes on as the
// running copy. False: the caller ends and leaves them running.
bool endSilentCopyIfAsked(const QString &executablePath, const std::function<bool()> &userAgrees,
                          const std::function<bool()> &answersNow, int *ended = nullptr, int graceMs = 2000);

// The question `endSilentCopyIfAsked` puts to the user in the program: true for "Yes", end it.
bool askToEndSilentCopy();

// Starts `programPath` again, detached, with `arguments` (the program takes none), in
// `workingDirectory`; `pid` gets the new copy's process id.
bool restartDetached(const QString &programPath, const QString &workingDirectory, qint64 *pid = nullptr,
                     const QStringList &arguments = QStringList());

// The sign of a restart: "Restarting..." until the new copy `pid` of `programPath` answers
// (`answered` returns true), ends without answering, or `timeoutMs` have passed. True when it
// answered. `sign` is the sign already up, if any (the main window puts it up when the restart is
// asked for); it goes at the end.
bool showRestartSignUntilUp(qint64 pid, const QString &programPath, const std::function<bool()> &answered,
                            int timeoutMs, std::unique_ptr<QWidget> sign = nullptr);

// Starts the upgrade program named by the application property "upgradePath" (a command line,
// split into program and arguments; no shell) after releasing the instance lock, and waits for it
// to end. When it cannot be started the user is told and the program's folder is opened. Either
// way the application is then asked to quit. False when nothing ran.
bool runExternalUpgrade(const std::function<void()> &requestQuit = &QCoreApplication::quit);

// The self-update library asked to hand over: when the application property "upgrade" is set,
// cancels a running firmware upgrade, hides `mainWindow`, lets the library prepare to quit and
// runs the upgrade program.
void handOverToUpgrade(QWidget *mainWindow);

#include "Program.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/CommonServices.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/manager/WorkFiles.h"
#include "main/QtSingleApplication.h"
#include "main/StartUp.h"
#include "main/StartUpClock.h"
#include "screen/usermode/pageUsermode.h"
#include "shell/AfterFirstPaint.h"
#include "shell/MainWindow.h"

#include <ResultCode.h>
#include <SimBusDevices.h>
#include <Skyload.h>

#include <QDebug>
#include <QDir>
#include <QStandardPaths>

#include <memory>

namespace {
const QString kInstanceId = QStringLiteral("Lumora3");
const QString kRaiseMessage = QStringLiteral("raise_window_noop");
// Given to the copy a restart starts when the window was maximised: it opens maximised.
const QString kMaximizedArgument = QStringLiteral("--maximized");
constexpr int kRaiseTimeoutMs = 4000;
// How long a copy that replaced a hung one waits for its lock to come free.
constexpr int kTakeOverMs = 5000;
// How long the sign of a restart waits for the new copy to answer, and each question's time-out.
constexpr int kRestartSignMs = 60000;
constexpr int kRestartAskMs = 250;
} // namespace

int runProgram(int &argc, char *argv[], const ProgramHooks &hooks)
{
    StartUpClock::mark("loaded");
    const std::function<void()> usualHeap = reserveStartUpHeap();
    const QString workingDirectory = QDir::currentPath();

    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    auto app = std::make_unique<QtSingleApplication>(kInstanceId, argc, argv);
    // The program restarts itself by its resolved path: a relative or searched first argument could
    // name another file by the time of the restart.
    const QString programPath = QCoreApplication::applicationFilePath();

    if (app->isRunning()) {
        qDebug() << "this is already running";
        if (app->sendMessage(kRaiseMessage, kRaiseTimeoutMs))
            return 0;
        // The running copy may be hung or only busy: it is ended, and this one takes over as the
        // running copy, only when the user says so.
        if (!endSilentCopyIfAsked(programPath, askToEndSilentCopy,
                                  [&app] { return app->sendMessage(kRaiseMessage, kRaiseTimeoutMs); }))
            return 0;
        if (!app->takeOverInstance(kTakeOverMs))
            qWarning() << "the instance lock stays with the copy that was ended";
    }

    // Calibration work not exported outlives the process, in the program's data folder.
    CorrectManger::WorkFiles::setFolder(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)
                                        + QStringLiteral("/CalibrationWork"));
    // Started only now: beside the application object's own loading it would slow that down.
    const std::future<void> fontConfiguration = readFontConfigurationAhead();
    if (ProjectClient::instance()->init(*app) != ResultCode::kSuccess)
        qInfo() << "ProjectClient initialize fail...";
    StartUpClock::mark("project-client");
    // The bus cards of the simulated wall answer on loopback addresses of their own.
    SimBusDevices busDevices;
    busDevices.start();
    StartUpClock::mark("bus-devices");

    // Work that needs no font is done while the font configuration is read.
    pageUsermode::decodePlaceholderAhead();
    parseStyleSheetAhead();
    // The window's first text needs the font configuration: it waits for the read begun above
    // instead of making a second one beside it (fontconfig keeps whichever ends first).
    if (fontConfiguration.valid())
        fontConfiguration.wait();
    auto window = std::make_unique<Core::Internal::MainWindow>();
    StartUpClock::mark("main-window");
    app->setActivationWindow(window.get(), true);
    window->enterUserMode();
    StartUpClock::mark("user-mode");
    if (QCoreApplication::arguments().mid(1).contains(kMaximizedArgument)) {
        window->placeOnScreen();
        window->setWindowState(window->windowState() | Qt::WindowMaximized);
    }
    if (StartUpClock::enabled())
        runAfterFirstPaint(window.get(), [] { StartUpClock::mark("painted"); StartUpClock::report(); }, 0);
    // The rest of start-up runs once the window has painted and the first round of the card
    // detection has run, from the event loop: the window answers meanwhile.
    showThen(window.get(), [mainWindow = window.get(), application = app.get(), &hooks, &usualHeap] {
        usualHeap();
        ProjectClient::instance()->finishInit();
        if (hooks.whenUp)
            hooks.whenUp();
        if (Skyload *skyload = Skyload::instance()) {
            // Queued: the hand-over runs on the GUI thread whatever thread the library signals from.
            QObject::connect(
                skyload, &Skyload::sig_requestStartDetached, mainWindow,
                [mainWindow] { handOverToUpgrade(mainWindow); }, Qt::QueuedConnection);
            skyload->setSoftwareName(QStringLiteral("Lumora"));
            skyload->loadTranslations(application);
            skyload->setParent(mainWindow);
            skyload->setBaseData(QStringLiteral("1.0.0.4"), QString(), false);
            skyload->checkUpgrade(true);
        }
        // A crash of the last run is reported once the program is up, never from the crashing process.
        CommonServices::reportPreviousCrash();
    });

    const int exitCode = app->exec();

    Skyload::preQuit();
    saveAppSettings();
    const bool restart = app->property("restart").toBool();
    // Up since before the window hid.
    std::unique_ptr<QWidget> restartSign = window->takeRestartSign();
    if (restart)
        app->releaseInstanceLock();
    // The devices are let go of before a new copy starts, which takes them up at once: the simulated
    // bus devices' addresses, and the device library's detection and links (the main window's
    // destructor winds the library down).
    busDevices.stop();
    window.reset();
    if (restart) {
        // The new copy takes seconds to show its window: the sign stands until it answers or ends.
        qint64 copy = 0;
        QStringList arguments = hooks.restartArguments;
        if (app->property("restartMaximized").toBool())
            arguments << kMaximizedArgument;
        if (restartDetached(programPath, workingDirectory, &copy, arguments))
            showRestartSignUntilUp(
                copy, programPath, [&app] { return app->sendMessage(kRaiseMessage, kRestartAskMs); }, kRestartSignMs,
                std::move(restartSign));
    }
    restartSign.reset();
    app.reset();
    return exitCode;
}

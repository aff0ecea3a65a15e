#pragma once

// What the benchmarks of the program's pages share: a QApplication on the offscreen platform
// (unless one is chosen), the program's folders in test mode, a settings file of their own written
// as start-up writes it (a page reading an empty one would, say, step its coefficients by 0), and a
// silent log, so that the figures are about the work and not the log.

#include "ProjectClient/AppSettings.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

// Runs the program's benchmarks after prepare(), which builds what they share; finish(), when
// given, runs after them while the application still exists (to take down widgets kept aside).
inline int runPageBenchmarks(int argc, char **argv, const std::function<void()> &prepare,
                             const std::function<void()> &finish = {})
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The simulated wall and the documents folder live under the program's data folders: test ones.
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir settings;
    setSettingsFilePath(settings.filePath(QStringLiteral("settings.ini")));
    loadAppSettings();
    saveAppSettings();
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    prepare();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (finish)
        finish();
    return 0;
}

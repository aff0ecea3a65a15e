#include "PatternProgram.h"

#include <ProgramFiles.h>

#include <QApplication>

int main(int argc, char *argv[])
{
    // The patterns are laid out in device pixels of the wall; no scaling may move them.
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, false);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
    QApplication::setDesktopSettingsAware(true);
    QApplication app(argc, argv);
    // The window speaks the language of the main program that drives it.
    PatternProgram::installCatalogue(app, PatternProgram::mainProgramSettingsFile(),
                                     ProgramFiles::folder() + QStringLiteral("/translations"));

    const std::unique_ptr<BlinkDialog> window = PatternProgram::create(PatternProgram::startOrigin());
    return app.exec();
}

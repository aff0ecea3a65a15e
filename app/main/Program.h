#pragma once

#include <QStringList>

#include <functional>

// What a run of the program may be given beyond its command line: the program itself gives
// nothing; the start-up tests run it in a helper program that restarts as itself.
struct ProgramHooks
{
    // The arguments of the copy a restart starts.
    QStringList restartArguments;
    // Runs from the event loop once the main window is up.
    std::function<void()> whenUp;
};

// The program from its application object to its end: one copy per user, the services, the main
// window and the event loop, then the settings saved, the devices released and, when asked for, a
// new copy started. Returns the event loop's exit code, or 0 when another copy was asked to come
// forward.
int runProgram(int &argc, char *argv[], const ProgramHooks &hooks = ProgramHooks());

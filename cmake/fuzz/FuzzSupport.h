#pragma once

// What the libFuzzer targets share: a quiet message handler (a target's inputs make the readers log
// on nearly every run), the report of a broken invariant, an input written to a file, and the one
// application object of a target whose readers need one.

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>

namespace fuzzsupport {

inline void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

// Installs the quiet handler once; call it first in LLVMFuzzerTestOneInput.
inline void silence()
{
    static const bool installed = (qInstallMessageHandler(quiet), true);
    (void)installed;
}

// A broken invariant is a finding: libFuzzer keeps the input that showed it.
[[noreturn]] inline void fail(const char *what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

inline bool writeFile(const QString &path, const void *data, std::size_t size)
{
    return writeFile(path, QByteArray(static_cast<const char *>(data), int(size)));
}

// The application object App (QCoreApplication, or QApplication on the offscreen platform), made on
// first use and kept for the process.
template<class App>
App &application()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    static const bool offscreen = (qputenv("QT_QPA_PLATFORM", "offscreen"), true);
    (void)offscreen;
    static App app(argc, argv);
    return app;
}

} // namespace fuzzsupport

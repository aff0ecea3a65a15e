// simbusdevice [ADDRESS | random] [--wall FILE] [--state FILE] [--log FILE]
// Runs the simulated device of the first bus card of a wall (the demo wall's by default) on a
// loopback address (127.0.0.1 by default) until interrupted, or until its standard input closes when
// that is a pipe. Prints "READY <address>" once it answers.
#include "SimBusDevice.h"
#include "SimBusState.h"
#include "SimWall.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QSocketNotifier>
#include <QTimer>

#include <atomic>
#include <csignal>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Set in the signal handler and polled by the timer in main(). A handler interrupts arbitrary
// code, so it may only do something as small as an atomic store; calling QCoreApplication::quit()
// from it is not allowed.
std::atomic_bool s_interrupted{false};

void interrupt(int)
{
    s_interrupted = true;
}

int fail(const QString &message, int code)
{
    std::fprintf(stderr, "simbusdevice: %s\n", qPrintable(message));
    return code;
}

bool readWall(const QString &path, QJsonObject *wall, QString *error)
{
    // Without --wall the parser returns an empty path, which selects the demo wall.
    if (path.isEmpty()) {
        *wall = SimWall::demoDescription();
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A parse failure leaves a null document, so this one test catches broken JSON as well as
    // valid JSON whose top level is an array; parseError then decides which message is given.
    if (!document.isObject()) {
        *error = QStringLiteral("%1: %2").arg(path, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                                                : QStringLiteral("not a JSON object"));
        return false;
    }
    *wall = document.object();
    return true;
}

bool stdinIsPipe()
{
    struct stat info {};
    // A terminal or a redirect from /dev/null is no FIFO, so the end-of-input rule in main() does
    // not apply to it.
    return ::fstat(STDIN_FILENO, &info) == 0 && S_ISFIFO(info.st_mode);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("The simulated device of a bus card of a wall."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("address"), QStringLiteral("127.x.y.z, or random (default 127.0.0.1)"));
    const QCommandLineOption wallOption(QStringLiteral("wall"), QStringLiteral("Wall description (JSON)."), QStringLiteral("file"));
    const QCommandLineOption stateOption(QStringLiteral("state"), QStringLiteral("Keep the wall's state in this file."), QStringLiteral("file"));
    const QCommandLineOption logOption(QStringLiteral("log"), QStringLiteral("Append the request log as JSON lines."), QStringLiteral("file"));
    parser.addOptions({wallOption, stateOption, logOption});
    parser.process(app);
    const QStringList positional = parser.positionalArguments();
    if (positional.size() > 1)
        return fail(QStringLiteral("one address at most"), 2);
    const QString address = positional.value(0, QStringLiteral("127.0.0.1"));

    QJsonObject description;
    QString error;
    // The wall is loaded only when its description could be read, and both steps report through
    // the same error text. Exit code 2 marks a problem with arguments or files, 1 a device that
    // could not start.
    if (!readWall(parser.value(wallOption), &description, &error) || !SimWall::instance().load(description, &error, parser.value(stateOption)))
        return fail(error, 2);
    // The card is copied out, so it can be used after read() has returned; an empty optional means
    // that no bus card was found.
    const auto card = SimWall::instance().read([](const SimWallModel &model) -> std::optional<SimSenderCard> {
        for (const SimSenderCard &sender : model.senderCards) {
            if (sender.identity.isBus())
                return sender;
        }
        return std::nullopt;
    });
    if (!card)
        return fail(QStringLiteral("the wall has no bus card (class 9 or 16)"), 2);
    // An invalid bus part is only reported; the device still starts.
    if (!SimBusState::validate(card->busPart, &error))
        std::fprintf(stderr, "simbusdevice: the bus part reads as the defaults where it is not valid: %s\n", qPrintable(error));

    SimBusDevice device(card->identity.internalUuid);
    // The log file is set before start(), so that it is in place when the first request arrives.
    if (parser.isSet(logOption) && !device.log().setFile(parser.value(logOption), &error))
        return fail(error, 2);
    if (!device.start(address, &error))
        return fail(error, 1);
    // The address is taken from the device because "random" is settled only by start(). The flush
    // matters when stdout is a pipe: the line would otherwise stay in the buffer while the
    // starting program waits for it.
    std::printf("READY %s\n", qPrintable(device.address()));
    std::fflush(stdout);

    std::signal(SIGINT, interrupt);
    std::signal(SIGTERM, interrupt);
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, &app, [] {
        if (s_interrupted)
            QCoreApplication::quit();
    });
    watch.start(100);
    // Started by another program through a pipe: it ends when that program closes the pipe.
    std::unique_ptr<QSocketNotifier> input;
    if (stdinIsPipe()) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        QObject::connect(input.get(), &QSocketNotifier::activated, &app, [&input] {
            char buffer[256];
            // Data that arrives is thrown away; only 0 (pipe closed) or an error ends the program.
            // The notifier is switched off first because a closed pipe stays readable and would
            // keep firing.
            if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0) {
                input->setEnabled(false);
                QCoreApplication::quit();
            }
        });
    }
    const int code = app.exec();
    device.stop();
    return code;
}

#include "ConsoleAppender.h"
#include "FileAppender.h"
#include "Logger.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {

const char *const kConsoleChild = "LOGKIT_CONSOLE_CHILD";
const QString kFileFormat = QStringLiteral("[%{type:-7}]<%{time}> %{message}\n");
const QString kConsoleFormat = QStringLiteral("[%{type:-7}]<%{time}> <%{function}> %{message}\n");

// The child process of consoleAppenderWritesStandardError: logs through a console appender.
int runConsoleChild(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    auto *console = new ConsoleAppender;
    console->setFormat(kConsoleFormat);
    Logger::globalInstance()->registerAppender(console);
    qInfo("started");
    qWarning("careful %d", 3);
    Logger::globalInstance()->removeAllAppenders();
    return 0;
}

} // namespace

class tst_LogKit : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void format_data();
    void format();
    void fileAppenderReceivesQtMessages();
    void messagesFromOtherThreads();
    void unwritableFileIsHarmless();
    void consoleAppenderWritesStandardError();

private:
    QString readAll(const QString &path);
    QTemporaryDir m_dir;
};

QString tst_LogKit::readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void tst_LogKit::cleanup()
{
    Logger::globalInstance()->removeAllAppenders();
}

void tst_LogKit::format_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("expected");
    QTest::newRow("file lines") << kFileFormat << int(QtDebugMsg) << "[Debug  ]<2026-03-09T14:05:59.123> hello\n";
    QTest::newRow("console lines") << kConsoleFormat << int(QtWarningMsg)
                                   << "[Warning]<2026-03-09T14:05:59.123> <void Page::apply(int)> hello\n";
    QTest::newRow("critical reads Error") << QStringLiteral("%{type}|") << int(QtCriticalMsg) << "Error|";
    QTest::newRow("info, aligned right") << QStringLiteral("%{type:6}|") << int(QtInfoMsg) << "  Info|";
    QTest::newRow("time format of its own") << QStringLiteral("%{time:hh:mm} %{message}") << int(QtInfoMsg) << "14:05 hello";
    QTest::newRow("file, line and category") << QStringLiteral("%{file}:%{line} %{category}") << int(QtDebugMsg)
                                             << "page.cpp:42 app.page";
    QTest::newRow("unknown placeholder kept") << QStringLiteral("%{colour} %{message") << int(QtDebugMsg)
                                              << "%{colour} %{message";
}

void tst_LogKit::format()
{
    QFETCH(QString, format);
    QFETCH(int, type);
    QFETCH(QString, expected);
    ConsoleAppender appender;
    appender.setFormat(format);
    QCOMPARE(appender.format(), format);
    const QMessageLogContext context("page.cpp", 42, "void Page::apply(int)", "app.page");
    const QDateTime time(QDate(2026, 3, 9), QTime(14, 5, 59, 123));
    QCOMPARE(appender.formattedString(QtMsgType(type), context, QStringLiteral("hello"), time), expected);
}

void tst_LogKit::fileAppenderReceivesQtMessages()
{
    const QString path = m_dir.filePath(QStringLiteral("log/Veltra-log.txt"));
    auto *file = new FileAppender(path);
    file->setFormat(kFileFormat);
    QVERIFY(file->isOpen());
    Logger::globalInstance()->registerAppender(file);
    QCOMPARE(Logger::globalInstance()->appenderCount(), 1);
    qInfo() << "Starting" << 2;
    qWarning("Port 8600 is available");
    Logger::globalInstance()->removeAllAppenders();
    qDebug("not logged any more");

    const QStringList lines = readAll(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    const QRegularExpression info(QStringLiteral(R"(^\[Info   \]<\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}> Starting 2$)"));
    QVERIFY2(info.match(lines.at(0)).hasMatch(), qPrintable(lines.at(0)));
    QVERIFY(lines.at(1).startsWith(QStringLiteral("[Warning]<")));
    QVERIFY(lines.at(1).endsWith(QStringLiteral("> Port 8600 is available")));

    // A second appender on the same file adds to it.
    Logger::globalInstance()->registerAppender(new FileAppender(path));
    qInfo("again");
    Logger::globalInstance()->removeAllAppenders();
    QCOMPARE(readAll(path).count(QLatin1Char('\n')), 3);
}

void tst_LogKit::messagesFromOtherThreads()
{
    const QString path = m_dir.filePath(QStringLiteral("threads.txt"));
    auto *file = new FileAppender(path);
    file->setFormat(QStringLiteral("%{message}\n"));
    Logger::globalInstance()->registerAppender(file);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i)
                qDebug("thread %d line %d", t, i);
        });
    for (std::thread &thread : threads)
        thread.join();
    Logger::globalInstance()->removeAllAppenders();
    const QStringList lines = readAll(path).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 200);
    for (const QString &line : lines)
        QVERIFY2(QRegularExpression(QStringLiteral(R"(^thread \d line \d+$)")).match(line).hasMatch(), qPrintable(line));
}

void tst_LogKit::unwritableFileIsHarmless()
{
    // A folder where the file should be.
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("taken.txt")));
    auto *file = new FileAppender(m_dir.filePath(QStringLiteral("taken.txt")));
    QVERIFY(!file->isOpen());
    Logger::globalInstance()->registerAppender(file);
    qInfo("goes nowhere");
    Logger::globalInstance()->removeAllAppenders();
}

void tst_LogKit::consoleAppenderWritesStandardError()
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kConsoleChild), QStringLiteral("1"));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList());
    QVERIFY(child.waitForFinished(30000));
    QCOMPARE(child.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(child.readAllStandardError()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).startsWith(QStringLiteral("[Info   ]<")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(0).endsWith(QStringLiteral("> started")), qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).startsWith(QStringLiteral("[Warning]<")), qPrintable(lines.at(1)));
    QVERIFY2(lines.at(1).endsWith(QStringLiteral("> careful 3")), qPrintable(lines.at(1)));
    QVERIFY(child.readAllStandardOutput().isEmpty());
}

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsSet(kConsoleChild))
        return runConsoleChild(argc, argv);
    QCoreApplication application(argc, argv);
    tst_LogKit test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_logkit.moc"

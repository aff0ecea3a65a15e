// The program as installed: `cmake --install` into a scratch folder (DESTDIR) puts every file where
// the programs, which find their files from their own folder, and the desktop look for it; the
// installed main program starts from there and paints its window.

#include "shell/MainWindowHelpers.h"

#include <ProgramFiles.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The prefix given to `cmake --install`, which installed() also puts between the scratch folder
// and a path. Both must use the same value, or the checks look where nothing was written.
const QString kPrefix = QStringLiteral("/usr");
// Logged once the window has painted and the first round of the card detection has run.
const QString kUpLine = QStringLiteral("--------Start Detect 8600 Port---------");

// The value of a key of the desktop entry's main group, or a null string.
QString desktopValue(const QString &entryFile, const QString &key)
{
    QFile file(entryFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    // The equals sign is part of the match, so `Comment` does not hit a `Comment[zh_CN]=` line.
    // The first hit wins: `Icon=abc` gives `abc`, the text after the four letters and the sign. A
    // missing key ends in the same null string as a file that can't be opened.
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).trimmed();
    }
    return QString();
}
} // namespace

// The slots share one install tree. initTestCase() fills it once, and Qt Test runs none of the
// test functions if that step fails.
class tst_Install : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void filesWhereTheProgramLooks_data();
    void filesWhereTheProgramLooks();
    void desktopEntryFindsProgramAndIcons();
    void installedProgramStarts();

private:
    // With a scratch folder /tmp/x, the path `share` gives /tmp/x/usr/share. The folder macros
    // passed in must be string literals relative to the prefix.
    QString installed(const QString &path) const { return m_root.path() + kPrefix + QLatin1Char('/') + path; }
    QString programs() const { return installed(QStringLiteral(INSTALLED_PROGRAMS_DIR)); }

    // Deletes the folder and its contents when destroyed, so it is a member and outlives each slot
    // that reads the tree.
    QTemporaryDir m_root;
};

void tst_Install::initTestCase()
{
    QVERIFY(m_root.isValid());
    QProcess install;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // cmake puts DESTDIR in front of the prefix, so the files land below the scratch folder and
    // not in the system's own /usr.
    environment.insert(QStringLiteral("DESTDIR"), m_root.path());
    install.setProcessEnvironment(environment);
    // Errors join the normal output, so the failure message at the end shows both.
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(CMAKE_PROGRAM),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_DIR), QStringLiteral("--prefix"), kPrefix});
    QVERIFY(install.waitForStarted());
    QVERIFY2(install.waitForFinished(240000), "cmake --install did not end");
    // The exit code has no meaning after a crash, so the kind of exit is checked first.
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0, install.readAll().constData());
}

void tst_Install::filesWhereTheProgramLooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("madeByManualTarget");

    // The rows hold placeholders such as `<programs>/Seamwick`; filesWhereTheProgramLooks() puts
    // the real folders in.
    const auto programFile = [](const char *name) { return QStringLiteral("<programs>/") + QLatin1String(name); };
    QTest::newRow("main program") << programFile("VeltraQorinV2") << false;
    QTest::newRow("gap pattern program") << programFile("Seamwick") << false;
    QTest::newRow("bus test program") << programFile("Hobrel") << false;
    QTest::newRow("simulated bus device") << programFile("simbusdevice") << false;

    // The shipped files, as the program finds them from its own folder.
    const auto shipped = [](const QString &name) { return QStringLiteral("<files>/") + name; };
    QTest::newRow("product table") << shipped(QStringLiteral("Parameter/ProInfo/proInfo.csv")) << false;
    QTest::newRow("temperature table") << shipped(QStringLiteral("Parameter/Monitor/ADCTemperatureTable.txt")) << false;
    QTest::newRow("bus key file") << shipped(QStringLiteral("simbus-ota-key-config.json")) << false;
    QTest::newRow("notices") << shipped(QStringLiteral("doc/thirdpartylegalnotices.txt")) << false;
    for (const char *language : {"en", "zh_CN", "zh_TW"}) {
        QTest::addRow("catalogue %s", language)
            << shipped(QStringLiteral("translations/VeltraQorin V2_%1.qm").arg(QLatin1String(language))) << false;
        QTest::addRow("Qt catalogue %s", language)
            << shipped(QStringLiteral("translations/qt_%1.qm").arg(QLatin1String(language))) << false;
        // The name comes from the function in MainWindowHelpers, so this row follows a change of
        // the naming there.
        QTest::addRow("manual %s", language)
            << shipped(QStringLiteral("doc/") + MainWindowHelpers::manualFileName(QLatin1String(language))) << true;
    }
    for (const char *manual : {"Correct_Process_Manual", "Gap_Process_Manual"}) {
        // Two manuals with two suffixes give four rows, for example doc/Gap_Process_Manual.pdf and
        // doc/Gap_Process_Manual_en.pdf.
        for (const char *suffix : {"", "_en"})
            QTest::addRow("%s%s", manual, suffix) << shipped(QStringLiteral("doc/%1%2.pdf").arg(QLatin1String(manual), QLatin1String(suffix)))
                                                  << true;
    }
}

void tst_Install::filesWhereTheProgramLooks()
{
    QFETCH(QString, file);
    QFETCH(bool, madeByManualTarget);

    // The folder is worked out by ProgramFiles from the programs' folder and compared with the
    // install layout before any row uses it. The rows thus test the lookup as well as the install.
    const QString files = ProgramFiles::folderFor(programs());
    QCOMPARE(files, installed(QStringLiteral(INSTALLED_FILES_DIR)));
    file.replace(QStringLiteral("<files>"), files);
    file.replace(QStringLiteral("<programs>"), programs());
    // Skips only if the manual is missing from the build folder too. One that was built but not
    // installed goes on to fail below, so a gap in the install rules still shows.
    if (madeByManualTarget && !QFileInfo::exists(file)
        && !QFileInfo::exists(QStringLiteral(BUILD_DIR "/bin/doc/") + QFileInfo(file).fileName()))
        QSKIP("the manuals are made by the build's `manual` target, which this build has not run");
    QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    QVERIFY(QFileInfo(file).size() > 0);
}

void tst_Install::desktopEntryFindsProgramAndIcons()
{
    const QString entry = installed(QStringLiteral(INSTALLED_DATA_DIR "/applications/VeltraQorinV2.desktop"));
    QVERIFY2(QFileInfo::exists(entry), qPrintable(entry));

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    // A missing validator fails the test instead of skipping it, so the machine that runs it needs
    // the tool.
    QVERIFY2(!validator.isEmpty(), "desktop-file-validate (desktop-file-utils) is not installed");
    QProcess validate;
    validate.setProcessChannelMode(QProcess::MergedChannels);
    validate.start(validator, {entry});
    QVERIFY(validate.waitForFinished(60000));
    const QByteArray said = validate.readAll();
    // The entry must pass in silence: a warning printed with exit code 0 fails too.
    QVERIFY2(validate.exitCode() == 0 && said.trimmed().isEmpty(), said.constData());

    // Keeps the first word of the command, so `VeltraQorinV2 %f` would give `VeltraQorinV2`. The
    // name is then looked up in the programs' folder, so an absolute path in the entry would not
    // be found.
    const QString program = desktopValue(entry, QStringLiteral("Exec")).section(QLatin1Char(' '), 0, 0);
    QVERIFY(QFileInfo(programs() + QLatin1Char('/') + program).isExecutable());
    const QString icon = desktopValue(entry, QStringLiteral("Icon"));
    QVERIFY(!icon.isEmpty());
    for (const int size : {16, 24, 32, 48, 64, 128, 256}) {
        // The first arg() fills both places of %1: size 16 gives icons/hicolor/16x16/apps/ and the
        // icon's name.
        const QString file = installed(QStringLiteral(INSTALLED_DATA_DIR "/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(icon));
        // The image is null if the file is missing or can't be decoded, so one check covers both;
        // the size check then catches a picture put in the wrong folder.
        const QImage picture(file);
        QVERIFY2(!picture.isNull(), qPrintable(file));
        QCOMPARE(picture.size(), QSize(size, size));
    }
    for (const char *language : {"zh_CN", "zh_TW"})
        QVERIFY(!desktopValue(entry, QStringLiteral("Comment[%1]").arg(QLatin1String(language))).isEmpty());
}

void tst_Install::installedProgramStarts()
{
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Qt's offscreen platform lets the window paint on a machine without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("LANGUAGE"), QStringLiteral("zh_CN"));
    // Nothing found through the build tree: the installed program finds its library and files alone.
    environment.remove(QStringLiteral("LD_LIBRARY_PATH"));
    program.setProcessEnvironment(environment);
    program.setProcessChannelMode(QProcess::MergedChannels);
    // Away from the build folder, a path relative to the working directory can't find the build's
    // files by chance.
    program.setWorkingDirectory(m_root.path());
    QString said;
    connect(&program, &QProcess::readyRead, this, [&] { said += QString::fromUtf8(program.readAll()); });
    program.start(programs() + QStringLiteral("/VeltraQorinV2"), QStringList());
    QVERIFY2(program.waitForStarted(), qPrintable(program.errorString()));
    // The wait runs the event loop, which delivers readyRead and fills `said`. It also ends when
    // the process stops, so a crash at startup fails at once and not after 120 seconds.
    QTRY_VERIFY2_WITH_TIMEOUT(said.contains(kUpLine) || program.state() == QProcess::NotRunning, qPrintable(said), 120000);
    // Taken before the kill: the program is ended by force, so its exit status says nothing about
    // the start.
    const bool up = said.contains(kUpLine);
    program.kill();
    program.waitForFinished();
    QVERIFY2(up, qPrintable(said));

    // With the multiline option `$` matches at the end of each line, so the capture is the rest of
    // that one line and not of the whole log.
    const QRegularExpression filesLine(QStringLiteral("shipped files = (.*)$"), QRegularExpression::MultilineOption);
    const QRegularExpressionMatch match = filesLine.match(said);
    QVERIFY2(match.hasMatch(), qPrintable(said));
    QCOMPARE(match.captured(1).trimmed(), installed(QStringLiteral(INSTALLED_FILES_DIR)));
    QVERIFY2(!said.contains(QStringLiteral("translator load fail")), qPrintable(said));
}

QTEST_MAIN(tst_Install)
#include "tst_install.moc"

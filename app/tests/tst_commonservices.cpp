#include "ProjectClient/AppSettings.h"
#include "ProjectClient/CommonServices.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/ICore.h"

#include "LinguistTools.h"

#include <AbstractAppender.h>
#include <Logger.h>
#include <MsgHandler.h>
#include <VDLUIHelper.h>

#include <QApplication>
#include <QFontInfo>
#include <QSettings>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

namespace {

// Keeps every log line the program writes.
class CaptureAppender : public AbstractAppender
{
public:
    explicit CaptureAppender(QStringList *lines)
        : m_lines(lines)
    {
    }
    void write(QtMsgType, const QMessageLogContext &, const QString &message, const QDateTime &) override
    {
        m_lines->append(message);
    }

private:
    QStringList *m_lines;
};

} // namespace

// The service layer's start: the project client with its three services, and the set-up steps of
// the common services with their log lines.
class tst_CommonServices : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void projectClientStartsEverything();
    void withoutFileLog();
    void portProbe_data();
    void portProbe();
    void portHeldByAListener();
    void portTablesReadAhead();
    void languageList();
    void translatorsInOrder();
    void crashMessage();
    void cleanupTestCase();

private:
    QString logFile() const { return QDir(VDLUIHelper::appLogDataLocation()).filePath(QStringLiteral("Veltra-log.txt")); }
    QStringList m_lines;
};

void tst_CommonServices::initTestCase()
{
    // A fresh installation: no settings file and no log from an earlier run.
    QFile::remove(CommonServices::settingsPathFor(VDLUIHelper::appConfigDataLocation(), VDLUIHelper::appName()));
    QFile::remove(logFile());
    Logger::globalInstance()->removeAllAppenders();
}

void tst_CommonServices::projectClientStartsEverything()
{
    ProjectClient *client = ProjectClient::instance();
    QVERIFY(!client->eventDriver());
    QCOMPARE(client->init(*qApp), quint16(1));
    QVERIFY(client->eventDriver());
    QVERIFY(client->commonServices());
    QVERIFY(client->msgHandler());
    QCOMPARE(ProjectClient::instance(), client);

    // Settings file where the platform keeps configuration, written whole at start.
    const QString ini = CommonServices::settingsPathFor(VDLUIHelper::appConfigDataLocation(), VDLUIHelper::appName());
    QCOMPARE(settingsFilePath(), ini);
    QSettings settings(ini, QSettings::IniFormat);
    QCOMPARE(settings.value(QStringLiteral("SaveParam/RCParam")).toInt(), 10000);
    QCOMPARE(settings.value(QStringLiteral("CorrectConfig/Support")).toInt(), 1);
    // The empty language was filled from the system's first UI language and saved.
    QCOMPARE(appSettings().lastLanguage, QStringLiteral("fr_FR"));
    QCOMPARE(settings.value(QStringLiteral("UIParam/LastLanguage")).toString(), QStringLiteral("fr_FR"));

    // The file log is on by default, with its own line format. The port probe is logged once the
    // window has painted, not on the way to it.
    const auto logText = [this] {
        QFile log(logFile());
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    };
    QVERIFY(logText().contains(QStringLiteral("device pixel ratio =")));
    QVERIFY(!logText().contains(QStringLiteral("Port 8600")));
    client->finishInit();
    const QString text = logText();
    QVERIFY(QRegularExpression(QStringLiteral("^\\[Info   \\]<[^>]+> Starting VeltraQorin V2 version 0.0.0$"),
                               QRegularExpression::MultilineOption)
                .match(text)
                .hasMatch());
    for (const char *line : {"number of logical cores =", "locale =", "install dir =", "device pixel ratio =",
                             "--------Start Detect 8600 Port---------", "Port 8600 status:", "normal.css Open success",
                             "translator load fail fr_FR"})
        QVERIFY2(text.contains(QLatin1String(line)), line);
    QVERIFY(text.contains(QStringLiteral("Port 8600 is available")) || text.contains(QStringLiteral("Port 8600 is occupied")));

    QCOMPARE(QApplication::font().family(), QApplication::font().family());
    QCOMPARE(QFont(QStringLiteral("Microsoft YaHei")).family(), QApplication::font().family());
    // Without the family, the font of the same build that the installation brings stands in.
    QCOMPARE(QFontInfo(QApplication::font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
    // The program's style sheet first, the widget library's appended after it.
    const QString sheet = qApp->styleSheet();
    QVERIFY(sheet.startsWith(QStringLiteral("/* The program's own style sheet")));
    QVERIFY(sheet.indexOf(QStringLiteral("toolBtnMaxSize")) < sheet.lastIndexOf(QStringLiteral("QToolButton#btnModules")));
    QVERIFY(QDir(CommonServices::dumpFolder()).exists());
}

void tst_CommonServices::withoutFileLog()
{
    Logger::globalInstance()->removeAllAppenders();
    QFile::remove(logFile());
    appSettings().enableLog = false;
    appSettings().enableCommunicatLog = true;
    saveAppSettings();
    VDLUIHelper::setEnableCommunicatLog(false);

    CommonServices services;
    services.systemInit(*qApp);
    QVERIFY(!QFile::exists(logFile()));
    // Only with the file log does the device library log its communication.
    QVERIFY(!VDLUIHelper::isCommunicatLogEnabled());
    QCOMPARE(Logger::globalInstance()->appenderCount(), 1);  // the console
    Logger::globalInstance()->removeAllAppenders();
    appSettings().enableLog = true;
    saveAppSettings();
}

void tst_CommonServices::portProbe_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<int>("lines");
    const QString head = QStringLiteral("  sl  local_address rem_address   st tx_queue rx_queue\n");
    QTest::newRow("listener on 8600") << head + "   0: 0100007F:2198 00000000:0000 0A 00000000:00000000\n" << 1;
    QTest::newRow("connection to 8600") << head + "   1: 0100007F:D431 0100007F:2198 01 00000000:00000000\n" << 1;
    QTest::newRow("other ports only") << head + "   0: 00000000:1F90 00000000:0000 0A 00000000:00000000\n" << 0;
    QTest::newRow("port 86000 is not 8600") << head + "   0: 00000000:14FF0 00000000:0000 0A 0:0\n" << 0;
    QTest::newRow("ipv6") << head + "   0: 00000000000000000000000001000000:2198 00000000000000000000000000000000:0000 0A 0\n"
                          << 1;
    QTest::newRow("empty") << QString() << 0;
}

void tst_CommonServices::portProbe()
{
    QFETCH(QString, table);
    QFETCH(int, lines);
    QCOMPARE(CommonServices::portLines(table, 8600).size(), lines);
}

void tst_CommonServices::portHeldByAListener()
{
    auto *capture = new CaptureAppender(&m_lines);
    Logger::globalInstance()->registerAppender(capture);
    m_lines.clear();
    {
        // Its own loopback address: port 8600 is fixed, the address keeps parallel runs apart.
        QTcpServer listener;
        if (!listener.listen(QHostAddress(QStringLiteral("127.0.0.86")), 8600))
            QSKIP("127.0.0.86:8600 is taken on this machine");
        QVERIFY(CommonServices::probePort(8600));
        QVERIFY2(m_lines.contains(QStringLiteral("Port 8600 is occupied")), qPrintable(m_lines.join('\n')));
        QVERIFY(m_lines.first().startsWith(QStringLiteral("Port 8600 status: ")));
        QVERIFY(m_lines.first().contains(QStringLiteral("5600007F:2198")));
    }
    // Nothing else of ours on that port: a missing socket table is reported, not guessed.
    m_lines.clear();
    QVERIFY(!CommonServices::probePort(8600, QStringLiteral("/nonexistent")));
    QCOMPARE(m_lines, QStringList({"Failed to read the socket tables"}));
    Logger::globalInstance()->removeAllAppenders();
}

void tst_CommonServices::portTablesReadAhead()
{
    auto *capture = new CaptureAppender(&m_lines);
    Logger::globalInstance()->registerAppender(capture);
    QTcpServer listener;
    if (!listener.listen(QHostAddress(QStringLiteral("127.0.0.86")), 8600))
        QSKIP("127.0.0.86:8600 is taken on this machine");
    // The set-up logs the probe from the tables its worker threads read, as if it had read them.
    m_lines.clear();
    {
        CommonServices services;
        services.startReadingSocketTables();
        services.systemInit(*qApp);
        // Left for later: the set-up does not wait for the reads.
        QCOMPARE(m_lines.indexOf(QRegularExpression(QStringLiteral(".*8600.*"))), -1);
        services.finishPortProbe();
        services.finishPortProbe();
    }
    QCOMPARE(m_lines.filter(QStringLiteral("Start Detect 8600")).size(), 1);
    const int status = m_lines.indexOf(QRegularExpression(QStringLiteral("Port 8600 status: .*")));
    QVERIFY2(status > 0 && m_lines.at(status - 1) == QStringLiteral("--------Start Detect 8600 Port---------"),
             qPrintable(m_lines.join('\n')));
    QVERIFY(m_lines.at(status).contains(QStringLiteral("5600007F:2198")));
    QCOMPARE(m_lines.value(status + 1), QStringLiteral("Port 8600 is occupied"));

    m_lines.clear();
    {
        CommonServices services;
        services.startReadingSocketTables(QStringLiteral("/nonexistent"));
        services.systemInit(*qApp);
        services.finishPortProbe();
    }
    QVERIFY2(m_lines.contains(QStringLiteral("Failed to read the socket tables")), qPrintable(m_lines.join('\n')));
    QCOMPARE(m_lines.indexOf(QRegularExpression(QStringLiteral("Port 8600 .*"))), -1);
    Logger::globalInstance()->removeAllAppenders();
}

void tst_CommonServices::languageList()
{
    appSettings().lastLanguage.clear();
    QCOMPARE(CommonServices::languageList({QStringLiteral("de-DE"), QStringLiteral("en")}),
             QStringList({"de_DE", "de-DE", "en"}));
    QCOMPARE(appSettings().lastLanguage, QStringLiteral("de_DE"));
    appSettings().lastLanguage = QStringLiteral("zh_TW");
    QCOMPARE(CommonServices::languageList({QStringLiteral("en")}), QStringList({"zh_TW", "en"}));
    QCOMPARE(CommonServices::programCatalogueName(QStringLiteral("zh_TW")), QStringLiteral("VeltraQorin V2_zh_TW.qm"));
}

void tst_CommonServices::translatorsInOrder()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    QTemporaryDir dir;
    const auto catalogue = [&dir](const QString &name, const QByteArray &context, const QByteArray &source,
                                  const QByteArray &translation) {
        const QString ts = dir.filePath(name + QStringLiteral(".ts"));
        QVERIFY(LinguistTools::writeFile(ts, "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                                             "<TS version=\"2.1\" language=\"zh_TW\"><context><name>" + context
                                                 + "</name><message><source>" + source + "</source><translation>"
                                                 + translation + "</translation></message></context></TS>\n"));
        QString error;
        QVERIFY2(LinguistTools::run(QStringLiteral("lrelease"), {ts, QStringLiteral("-qm"), dir.filePath(name + ".qm")},
                                    nullptr, &error),
                 qPrintable(error));
    };
    catalogue(QStringLiteral("VeltraQorin V2_zh_TW"), "Core::ICore", "operation failed.", "操作失敗。");
    catalogue(QStringLiteral("qt_zh_TW"), "QDialogButtonBox", "Close", "關閉");

    auto *capture = new CaptureAppender(&m_lines);
    Logger::globalInstance()->registerAppender(capture);
    m_lines.clear();
    qApp->setProperty("app_locale", QVariant());
    {
        CommonServices services;
        // The saved language has no catalogue: one failure line, then the next language.
        QCOMPARE(services.installTranslators(*qApp, {QStringLiteral("ja_JP"), QStringLiteral("zh-TW")}, dir.path()),
                 QStringLiteral("zh_TW"));
        QCOMPARE(m_lines.filter(QStringLiteral("translator load fail ")), QStringList({"translator load fail ja_JP"}));
        QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("zh_TW"));
        QCOMPARE(Core::ICore::resultText(0), QStringLiteral("操作失敗。"));
        QCOMPARE(QCoreApplication::translate("QDialogButtonBox", "Close"), QStringLiteral("關閉"));
    }
    // Gone with the services.
    QCOMPARE(Core::ICore::resultText(0), QStringLiteral("operation failed."));

    m_lines.clear();
    qApp->setProperty("app_locale", QVariant());
    {
        CommonServices none;
        // Neither language, nor the English fallback, has a catalogue here.
        QCOMPARE(none.installTranslators(*qApp, {QStringLiteral("ko"), QStringLiteral("ru")}, dir.path()), QString());
        QCOMPARE(m_lines.filter(QStringLiteral("translator load fail ")),
                 QStringList({"translator load fail ko", "translator load fail ru", "translator load fail en"}));
        QVERIFY(!qApp->property("app_locale").isValid());
    }

    // A locale without a catalogue of the program takes the English one, never the untranslated
    // source texts beside English ones; the saved language stays as it is.
    catalogue(QStringLiteral("VeltraQorin V2_en"), "Core::Internal::MainWindow", "组控", "Group control");
    appSettings().lastLanguage = QStringLiteral("C");
    QVERIFY(saveAppSettings());
    {
        CommonServices english;
        QCOMPARE(english.installTranslators(*qApp, {QStringLiteral("C"), QStringLiteral("C")}, dir.path()),
                 QStringLiteral("en"));
        QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("Core::Internal::MainWindow", "组控"), QStringLiteral("Group control"));
        QCOMPARE(appSettings().lastLanguage, QStringLiteral("C"));
        QCOMPARE(QSettings(settingsFilePath(), QSettings::IniFormat).value("UIParam/LastLanguage").toString(),
                 QStringLiteral("C"));
    }
    // The user's language whose catalogue cannot be read this once: the system's language serves
    // this run, and the user's choice is tried first again next time.
    QVERIFY(QFile::remove(dir.filePath(QStringLiteral("VeltraQorin V2_zh_TW.qm"))));
    appSettings().lastLanguage = QStringLiteral("zh_TW");
    QVERIFY(saveAppSettings());
    {
        CommonServices english;
        QCOMPARE(english.installTranslators(*qApp, {QStringLiteral("zh_TW"), QStringLiteral("en-US")}, dir.path()),
                 QStringLiteral("en"));
        QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("en"));
        QCOMPARE(appSettings().lastLanguage, QStringLiteral("zh_TW"));
        QCOMPARE(QSettings(settingsFilePath(), QSettings::IniFormat).value("UIParam/LastLanguage").toString(),
                 QStringLiteral("zh_TW"));
    }
    // The catalogue in use names the saved language: a system's or an older run's "en_US" loads the
    // English catalogue, and is saved as "en", the name the language menu and the manuals know.
    appSettings().lastLanguage = QStringLiteral("en_US");
    {
        CommonServices english;
        QCOMPARE(english.installTranslators(*qApp, {QStringLiteral("en_US"), QStringLiteral("en-US")}, dir.path()),
                 QStringLiteral("en"));
        QCOMPARE(qApp->property("app_locale").toString(), QStringLiteral("en"));
        QCOMPARE(appSettings().lastLanguage, QStringLiteral("en"));
        QCOMPARE(QSettings(settingsFilePath(), QSettings::IniFormat).value("UIParam/LastLanguage").toString(),
                 QStringLiteral("en"));
    }
    qApp->setProperty("app_locale", QVariant());
    Logger::globalInstance()->removeAllAppenders();
}

void tst_CommonServices::crashMessage()
{
    QCOMPARE(CommonServices::crashMessage(QStringLiteral("/data/dump/assit_1_2.dmp")),
             QStringLiteral("<h2>Ah ooooooooooooooo!</h2><h4>Sorry! VeltraQorin V2 crashed. Crash file:</h4><br/>"
                            "/data/dump/assit_1_2.dmp<br/>"));
    // No crash pending: nothing is shown.
    QFile::remove(CommonServices::crashMarkerFile());
    CommonServices::reportPreviousCrash();
}

void tst_CommonServices::cleanupTestCase()
{
    Logger::globalInstance()->removeAllAppenders();
}

QTEST_MAIN(tst_CommonServices)
#include "tst_commonservices.moc"

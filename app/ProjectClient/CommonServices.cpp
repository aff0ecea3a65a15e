#include "CommonServices.h"

#include "AppSettings.h"
#include "BuildInfo.h"
#include "CrashHandler.h"
#include "ShellResources.h"

#include <ConsoleAppender.h>
#include <FileAppender.h>
#include <Logger.h>
#include <ProgramFiles.h>
#include <Quillet.h>
#include <VDLUIHelper.h>

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QLocale>
#include <QMessageBox>
#include <QSysInfo>
#include <QThread>
#include <QTranslator>

#include <future>
#include <optional>
#include <system_error>
#include <vector>

namespace {

const QString kLogName = QStringLiteral("Veltra");
const QString kFileFormat = QStringLiteral("[%{type:-7}]<%{time}> %{message}\n");
const QString kConsoleFormat = QStringLiteral("[%{type:-7}]<%{time}> <%{function}> %{message}\n");
const QString kStyleSheet = QStringLiteral(":/css/Core/normal.css");
const QString kFallbackLanguage = QStringLiteral("en");
constexpr quint16 kProbedPort = 8600;
const char *const kSocketTables[] = {"tcp", "tcp6", "udp", "udp6"};

QString applicationTitle()
{
    return QString::fromLatin1(BuildInfo::kApplicationTitle);
}

std::optional<QByteArray> readSocketTable(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// The tables joined, or nothing when none of them could be read.
std::optional<QString> joinSocketTables(const std::vector<std::optional<QByteArray>> &tables)
{
    std::optional<QString> joined;
    for (const std::optional<QByteArray> &table : tables) {
        if (!table)
            continue;
        if (!joined)
            joined.emplace();
        *joined += QString::fromLatin1(*table);
    }
    return joined;
}

bool logPortStatus(quint16 port, const std::optional<QString> &tables)
{
    if (!tables) {
        qInfo() << "Failed to read the socket tables";
        return false;
    }
    const QString output = CommonServices::portLines(*tables, port).join(QLatin1Char('\n'));
    qInfo().noquote() << QStringLiteral("Port %1 status:").arg(port) << output;
    if (output.isEmpty())
        qInfo().noquote() << QStringLiteral("Port %1 is available").arg(port);
    else
        qInfo().noquote() << QStringLiteral("Port %1 is occupied").arg(port);
    return true;
}

} // namespace

// Reading a TCP table walks the kernel's whole connection hash, which takes milliseconds even
// when the machine has hardly any sockets: each table is read on a thread of its own while the
// steps before the probe run.
struct CommonServices::SocketTableReads
{
    std::vector<std::future<std::optional<QByteArray>>> reads;
};

CommonServices::CommonServices()
    : m_quillet(std::make_shared<Quillet>())
    , m_programTranslator(std::make_shared<QTranslator>())
    , m_qtTranslator(std::make_shared<QTranslator>())
{
}

CommonServices::~CommonServices()
{
    // The project client can outlive the application object; its translators went with it then.
    if (!QCoreApplication::instance())
        return;
    QCoreApplication::removeTranslator(m_programTranslator.get());
    QCoreApplication::removeTranslator(m_qtTranslator.get());
}

std::shared_ptr<CommonServices> CommonServices::create(QApplication &application)
{
    auto services = std::make_shared<CommonServices>();
    services->startReadingSocketTables();
    services->systemInit(application);
    services->m_quillet->loadTranslations(application);
    return services;
}

QString CommonServices::settingsPathFor(const QString &configFolder, const QString &appName)
{
    return QStringLiteral("%1/%2.ini").arg(configFolder, appName);
}

void CommonServices::systemInit(QApplication &application)
{
    VDLUIHelper::setAppVersion(QStringLiteral("0.0.0"), true);

    setSettingsFilePath(settingsPathFor(VDLUIHelper::appConfigDataLocation(), VDLUIHelper::appName()));
    loadAppSettings();
    saveAppSettings();

    setUpLogging();
    logStartUp(application);

    // Tables still being read are not waited for here, on the way to the main window.
    if (!m_socketTableReads)
        finishPortProbe();

    // Where the family is missing, a font of the same build stands in (both have Han characters and
    // narrow Latin letters, for which the forms are laid out); fontconfig's own choice is wider.
    for (const QString &family : {QStringLiteral("Microsoft YaHei"), QStringLiteral("黑体"), QStringLiteral("SimHei")})
        QFont::insertSubstitutions(family, {QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK SC")});
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei")));
    loadStyleSheet(application);

    const QStringList languages = languageList(QLocale::system().uiLanguages());
    installTranslators(application, languages, VDLUIHelper::appLocalsLocation());

    if (!CrashHandler::install(dumpFolder(), QString::fromLatin1(BuildInfo::kRevision), crashMarkerFile()))
        qWarning() << "crash dumps are off: cannot create" << dumpFolder();
}

void CommonServices::setUpLogging()
{
    Logger *logger = Logger::globalInstance();
    const AppSettings &settings = appSettings();
    if (settings.enableLog) {
        // The device library's own communication log follows the file log, never alone.
        VDLUIHelper::setEnableCommunicatLog(settings.enableCommunicatLog);
        const QString file = QDir(VDLUIHelper::appLogDataLocation()).filePath(QStringLiteral("%1-log.txt").arg(kLogName));
        auto *appender = new FileAppender(file);
        appender->setFormat(kFileFormat);
        logger->registerAppender(appender);
    }
    auto *console = new ConsoleAppender;
    console->setFormat(kConsoleFormat);
    logger->registerAppender(console);
}

void CommonServices::logStartUp(QApplication &application)
{
    qInfo().noquote() << QStringLiteral("Starting %1 version").arg(applicationTitle()) << "0.0.0";
    qInfo().noquote() << QSysInfo::productType() + QLatin1Char(' ') + QSysInfo::productVersion();
    qInfo() << "number of logical cores =" << QThread::idealThreadCount();
    qInfo().noquote() << "locale =" << QLocale().name();
    qInfo().noquote() << "install dir =" << QCoreApplication::applicationDirPath();
    qInfo().noquote() << "shipped files =" << ProgramFiles::folder();
    qInfo() << "device pixel ratio =" << application.devicePixelRatio();
}

QStringList CommonServices::portLines(const QString &socketTable, quint16 port)
{
    QStringList lines;
    const QStringList rows = socketTable.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &row : rows) {
        const QStringList fields = row.simplified().split(QLatin1Char(' '));
        // "sl local_address rem_address st ...": addresses are HEXADDR:HEXPORT
        if (fields.size() < 3)
            continue;
        const auto portOf = [](const QString &address) {
            bool ok = false;
            const uint value = address.section(QLatin1Char(':'), -1).toUInt(&ok, 16);
            return ok ? value : 0u;
        };
        if (portOf(fields.at(1)) == port || portOf(fields.at(2)) == port)
            lines << row.trimmed();
    }
    return lines;
}

bool CommonServices::probePort(quint16 port, const QString &procNetFolder)
{
    std::vector<std::optional<QByteArray>> tables;
    for (const char *name : kSocketTables)
        tables.push_back(readSocketTable(procNetFolder + QLatin1Char('/') + QLatin1String(name)));
    return logPortStatus(port, joinSocketTables(tables));
}

void CommonServices::startReadingSocketTables(const QString &procNetFolder)
{
    auto pending = std::make_unique<SocketTableReads>();
    try {
        for (const char *name : kSocketTables)
            pending->reads.push_back(
                std::async(std::launch::async, readSocketTable, procNetFolder + QLatin1Char('/') + QLatin1String(name)));
    } catch (const std::system_error &) {
        // No thread to spare: the probe step reads the tables itself.
        return;
    }
    m_socketTableReads = std::move(pending);
}

void CommonServices::finishPortProbe()
{
    if (m_portProbed)
        return;
    m_portProbed = true;
    qInfo() << "--------Start Detect 8600 Port---------";
    if (m_socketTableReads) {
        std::vector<std::optional<QByteArray>> tables;
        for (auto &read : m_socketTableReads->reads)
            tables.push_back(read.get());
        m_socketTableReads.reset();
        logPortStatus(kProbedPort, joinSocketTables(tables));
    } else {
        probePort(kProbedPort);
    }
}

void CommonServices::loadStyleSheet(QApplication &application)
{
    ShellResources::init();
    QString sheet;
    QFile file(kStyleSheet);
    if (file.open(QIODevice::ReadOnly)) {
        qInfo() << "normal.css Open success";
        sheet = QString::fromUtf8(file.readAll());
    } else {
        qInfo() << "default.css Open failed";
    }
    // The widget library's after the program's, so that its rules win over the program's of equal
    // specificity; set once, as every change of the application's style sheet styles anew.
    application.setStyleSheet(sheet + Quillet::styleSheet());
}

QStringList CommonServices::languageList(const QStringList &systemLanguages)
{
    AppSettings &settings = appSettings();
    if (settings.lastLanguage.isEmpty() && !systemLanguages.isEmpty()) {
        settings.lastLanguage = QLocale(systemLanguages.first()).name();
        saveAppSettings();
    }
    QStringList languages = systemLanguages;
    if (!settings.lastLanguage.isEmpty())
        languages.prepend(settings.lastLanguage);
    return languages;
}

QString CommonServices::programCatalogueName(const QString &locale)
{
    return QStringLiteral("%1_%2.qm").arg(applicationTitle(), locale);
}

QString CommonServices::installTranslators(QApplication &application, const QStringList &languages, const QString &folder)
{
    const QString saved = appSettings().lastLanguage;
    QStringList tried;
    QString installed;
    bool forSaved = false;
    for (const QString &language : languages) {
        const QString name = QLocale(language).name();
        installed = installTranslator(application, name, folder);
        if (!installed.isEmpty()) {
            forSaved = !saved.isEmpty() && name == QLocale(saved).name();
            break;
        }
        qInfo().noquote().nospace() << "translator load fail " << language;
        tried.append(name);
    }
    // Without a catalogue for the locale, the texts written in Chinese would show beside English
    // ones: English is taken instead.
    if (installed.isEmpty() && !tried.contains(kFallbackLanguage)) {
        installed = installTranslator(application, kFallbackLanguage, folder);
        if (installed.isEmpty())
            qInfo().noquote().nospace() << "translator load fail " << kFallbackLanguage;
    }
    // The language menu and the manuals know the languages by their catalogues' names: the saved
    // one takes the name of its own catalogue ("en_US" is "en"). A catalogue taken for another
    // language (the saved one could not be read this time) serves this run only, and the user's
    // choice is tried first again next time.
    if (forSaved && saved != installed) {
        appSettings().lastLanguage = installed;
        saveAppSettings();
    }
    return installed;
}

QString CommonServices::installTranslator(QApplication &application, const QString &name, const QString &folder)
{
    // The translator falls back from "<title>_en_US.qm" to "<title>_en.qm"; the file it took names
    // the language in use.
    const QString prefix = applicationTitle() + QLatin1Char('_');
    const QString suffix = QStringLiteral(".qm");
    QString loaded;
    if (m_programTranslator->load(programCatalogueName(name), folder)) {
        const QString file = QFileInfo(m_programTranslator->filePath()).fileName();
        if (file.startsWith(prefix) && file.endsWith(suffix))
            loaded = file.mid(prefix.size(), file.size() - prefix.size() - suffix.size());
    }
    if (loaded.isEmpty()) {
        (void)m_programTranslator->load(QString());
        return QString();
    }
    QCoreApplication::installTranslator(m_programTranslator.get());
    if (m_qtTranslator->load(QStringLiteral("qt_%1.qm").arg(loaded), folder))
        QCoreApplication::installTranslator(m_qtTranslator.get());
    application.setProperty("app_locale", loaded);
    return loaded;
}

void CommonServices::collectTranslations(const QString &locale, QString &fileName, QString &folder)
{
    m_quillet->translationsPath(locale, fileName, folder);
}

QString CommonServices::dumpFolder()
{
    return VDLUIHelper::appDataLocation() + QStringLiteral("/dump/");
}

QString CommonServices::crashMarkerFile()
{
    return VDLUIHelper::appDataLocation() + QStringLiteral("/crash-pending");
}

QString CommonServices::crashMessage(const QString &dumpPath)
{
    return QStringLiteral("<h2>%1</h2><h4>%2</h4><br/>%3<br/>")
        .arg(QObject::tr("Ah ooooooooooooooo!"),
             QObject::tr("Sorry! %1 crashed. Crash file:").arg(applicationTitle()), dumpPath.toHtmlEscaped());
}

void CommonServices::reportPreviousCrash()
{
    const QString dump = CrashHandler::takePendingReport(crashMarkerFile());
    if (dump.isEmpty())
        return;
    QMessageBox::critical(nullptr, QObject::tr("Error"), crashMessage(dump), QMessageBox::Ok);
}

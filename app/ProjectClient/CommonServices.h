#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QApplication;
class QTranslator;
class Quillet;

// The one-time set-up of the running program: settings file, log, start-up lines, port probe,
// font, style sheet, translators and crash dumps.
class CommonServices
{
public:
    // Constructs the services, starts reading the socket tables, runs systemInit, then loads the
    // widget library's translations. The port probe is logged by finishPortProbe, which start-up
    // calls once the main window has painted.
    static std::shared_ptr<CommonServices> create(QApplication &application);
    CommonServices();
    virtual ~CommonServices();

    void systemInit(QApplication &application);

    // After the user picked another language: loads the widget library's catalogue for it at once
    // and reports where it lives.
    void collectTranslations(const QString &locale, QString &fileName, QString &folder);

    // Tries the languages in order and installs the program's and Qt's catalogues of the first
    // that has a program catalogue in `folder`, English when none has one. The locale the installed
    // catalogue names ("en" also for "en_US") becomes the application property "app_locale" and
    // the saved language. Returns it, empty when nothing loaded.
    QString installTranslators(QApplication &application, const QStringList &languages, const QString &folder);
    // The saved language first (an empty one is filled from the system's first UI language and
    // saved), then the system's UI languages.
    static QStringList languageList(const QStringList &systemLanguages);

    // Lines of the socket tables (/proc/net/tcp, tcp6, udp, udp6 text) whose local or remote port
    // is `port`.
    static QStringList portLines(const QString &socketTable, quint16 port);
    // Logs whether a local socket uses `port`; true when the tables could be read.
    static bool probePort(quint16 port, const QString &procNetFolder = QStringLiteral("/proc/net"));
    // Starts reading the socket tables on worker threads; systemInit then leaves the probe to
    // finishPortProbe, which logs it from them.
    void startReadingSocketTables(const QString &procNetFolder = QStringLiteral("/proc/net"));
    // Logs whether a local socket uses the probed port, once: from the tables being read (waiting
    // for them), or read now when no read was started. systemInit calls it when none was started.
    void finishPortProbe();

    // Where crash dumps go, and the note that names the dump of a crash not yet reported.
    static QString dumpFolder();
    static QString crashMarkerFile();
    static QString crashMessage(const QString &dumpPath);
    // Shows the crash of the last run, when there was one; call once the program is up.
    static void reportPreviousCrash();

    static QString settingsPathFor(const QString &configFolder, const QString &appName);
    static QString programCatalogueName(const QString &locale);

    QTranslator *programTranslator() const { return m_programTranslator.get(); }
    QTranslator *qtTranslator() const { return m_qtTranslator.get(); }
    Quillet *quillet() const { return m_quillet.get(); }

private:
    void setUpLogging();
    void logStartUp(QApplication &application);
    void loadStyleSheet(QApplication &application);
    // Installs the catalogues of one locale name and returns the locale of the program catalogue
    // that served it (one of the language alone serves each of its countries); empty, with the
    // program translator emptied, when the program has no catalogue for it.
    QString installTranslator(QApplication &application, const QString &name, const QString &folder);

    struct SocketTableReads;

    std::shared_ptr<Quillet> m_quillet;
    std::shared_ptr<QTranslator> m_programTranslator;
    std::shared_ptr<QTranslator> m_qtTranslator;
    std::unique_ptr<SocketTableReads> m_socketTableReads;
    bool m_portProbed = false;
};

#pragma once

#include "skyload_export.h"

#include <QString>
#include <QWidget>

class QCoreApplication;

// The self-update library. It is absent from this build: instance() is null, and the program runs
// without self-update. A test installs an instance of its own (setInstance), which records what the
// program asks of it and can offer an upgrade the way the library does.
class SKYLOAD_EXPORT Skyload : public QWidget
{
    Q_OBJECT

public:
    explicit Skyload(QWidget *parent = nullptr);
    ~Skyload() override;

    static Skyload *instance();
    static void setInstance(Skyload *instance);
    // Prepares the library to quit; callable also without an instance.
    static void preQuit();
    static int preQuitCount();

    void setSoftwareName(const QString &name);
    void loadTranslations(QCoreApplication *application);
    // The meaning of the second and third argument is the library's; they are kept as given.
    void setBaseData(const QString &baseVersion, const QString &channel, bool flag);
    // atStartUp: true for the check at start-up, false for one the user asked for.
    void checkUpgrade(bool atStartUp);

    QString softwareName() const { return m_softwareName; }
    QString baseVersion() const { return m_baseVersion; }
    QString channel() const { return m_channel; }
    bool translationsLoaded() const { return m_translationsLoaded; }
    int checkCount() const { return m_checkCount; }
    bool lastCheckAtStartUp() const { return m_lastCheckAtStartUp; }
    bool baseFlag() const { return m_baseFlag; }

    // As the library does when the user accepts an upgrade: sets the application properties
    // "upgrade" (true) and "upgradePath" (the upgrade program's command line), then asks the program
    // to hand over.
    void offerUpgrade(const QString &commandLine);

signals:
    void sig_requestStartDetached(const QString &reason);

private:
    QString m_softwareName;
    QString m_baseVersion;
    QString m_channel;
    bool m_baseFlag = false;
    bool m_translationsLoaded = false;
    int m_checkCount = 0;
    bool m_lastCheckAtStartUp = false;
};

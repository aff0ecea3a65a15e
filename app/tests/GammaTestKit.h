#pragma once

// Shared by the gamma editor and colour page tests: answers to the editor's file prompts, and
// the simulated wall's record of gamma uploads.

#include "ProjectClient/AppSettings.h"
#include "monitor/gamma/MCGammaTable.h"

#include "SimWall.h"
#include "VDLSCItemManager.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QStringList>

namespace gammakit {

// Answers the editor's prompts: the next file choice (empty path = cancelled) and a record of
// every box told ("<title>|<text>").
struct Prompts
{
    MCGammaTable::FileChoice next;
    QStringList asked;
    QStringList told;
    // Of what was told, what was told as not done.
    QStringList warned;
    // The window each prompt, asked or told, opened over.
    QList<QWidget *> over;

    void install()
    {
        MCGammaTable::prompts().chooseFile = [this](QWidget *parent, bool save, const QString &title, const QString &,
                                                    const QString &filters, const QString &) {
            asked << QStringLiteral("%1|%2|%3").arg(save ? "save" : "open", title, filters);
            over << parent;
            return next;
        };
        MCGammaTable::prompts().inform = [this](QWidget *parent, const QString &title, const QString &text) {
            told << title + QLatin1Char('|') + text;
            over << parent;
        };
        MCGammaTable::prompts().warn = [this](QWidget *parent, const QString &title, const QString &text) {
            MCGammaTable::prompts().inform(parent, title, text);
            warned << told.last();
        };
    }
    ~Prompts()
    {
        MCGammaTable::prompts().chooseFile = nullptr;
        MCGammaTable::prompts().inform = nullptr;
        MCGammaTable::prompts().warn = nullptr;
    }
};

// One test's surroundings: a temporary folder that is also the working directory (where the editor
// must write nothing) and holds the settings and the program's data folders (its log folder takes the
// editor's table dump), the editor's prompts answered, and a clean wall log.
struct Sandbox
{
    QTemporaryDir dir;
    QString cwdBefore = QDir::currentPath();
    QString settingsBefore = settingsFilePath();
    bool dataHomeWasSet = qEnvironmentVariableIsSet("XDG_DATA_HOME");
    QByteArray dataHomeBefore = qgetenv("XDG_DATA_HOME");
    Prompts prompts;

    Sandbox()
    {
        QDir::setCurrent(dir.path());
        setSettingsFilePath(path(QStringLiteral("settings.ini")));
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toLocal8Bit());
        appSettings().lastOpenPath = dir.path();
        prompts.install();
        SimWall::instance().faults().clearAll();
        SimWall::instance().callLog().clear();
    }
    ~Sandbox()
    {
        QDir::setCurrent(cwdBefore);
        setSettingsFilePath(settingsBefore);
        if (dataHomeWasSet)
            qputenv("XDG_DATA_HOME", dataHomeBefore);
        else
            qunsetenv("XDG_DATA_HOME");
    }
    QString path(const QString &name) const { return dir.filePath(name); }
};

inline bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// The gamma table the card in use received last, and its upload type.
inline QPair<quint16, QByteArray> uploadedGamma()
{
    return SimWall::instance().read([](const SimWallModel &model) {
        const SimSenderCard *card = model.card(VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid());
        return card ? qMakePair(card->gammaTableType, card->gammaTable) : qMakePair(quint16(0), QByteArray());
    });
}

// The ops of the gamma send, in order, with their first argument.
inline QStringList gammaCalls()
{
    QStringList out;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        switch (call.op) {
        case SimOp::WriteSC10BitSource:
        case SimOp::WriteSC24BitGammaSwitch:
        case SimOp::UpgradeFile:
            out << QStringLiteral("%1(%2)").arg(simOpName(call.op)).arg(call.args.value(0).toInt(), 0, 16);
            break;
        case SimOp::ReadSC24BitGammaSwitch:
            out << simOpName(call.op);
            break;
        default:
            break;
        }
    }
    return out;
}

} // namespace gammakit

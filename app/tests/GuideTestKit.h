#pragma once

// What the tests of the setup guide share: answerers for the pages' modal windows and the guide's prompts,
// a stand-in for the guide frame's status bar, firmware files, the call log in short form and the
// settings file as python's configparser reads it.

#include "ProjectClient/AppSettings.h"

#include "cuswidget/SelectPortAndReceiverForm.h"
#include "shell/WarningSCRestartDialog.h"

#include "SimWall.h"
#include "TestWall.h"
#include "VDLAbstractSCItem.h"

#include "ModalAnswererBase.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <utility>

namespace GuideKit {

// Answers the pages' modal windows and notes each: "file|caption|filter|directory" and
// "chooser|sub-ports shown|receivers shown".
class ModalAnswerer : public ModalAnswererBase
{
public:
    bool chooserAccepts = true;
    // Runs once while the next window of that kind is up, before it is answered (a card connected
    // meanwhile).
    enum class Window { File, Chooser };
    std::function<void()> meanwhile;
    Window meanwhileIn = Window::File;

private:
    bool answerWindow(QWidget *window) override
    {
        auto *chooser = qobject_cast<SelectPortAndReceiverForm *>(window);
        const Window kind = chooser ? Window::Chooser : Window::File;
        if (meanwhile && kind == meanwhileIn && (chooser || qobject_cast<QFileDialog *>(window)))
            std::exchange(meanwhile, nullptr)();
        if (!chooser)
            return false;
        const bool subPorts = !chooser->findChild<QWidget *>("spinBox_SubPortIndex")->isHidden();
        const bool receivers = !chooser->findChild<QWidget *>("spinBox_ReceiverIndex")->isHidden();
        note(window, QStringLiteral("chooser|%1|%2").arg(subPorts).arg(receivers));
        chooser->findChild<QPushButton *>(chooserAccepts ? "pushButton_OK" : "pushButton_Cancel")->click();
        return true;
    }
};

// Answers the guide's prompts and notes each: restart prompts as
// "restart|<text>|<Later shown>|<Restart Complete shown>|<seconds left>", message boxes as
// "box|<title>|<text>|<frameless>".
class PromptAnswerer : public ModalAnswererBase
{
public:
    enum class Restart { Close, Later, Complete };
    Restart restartAnswer = Restart::Close;
    QMessageBox::StandardButton boxAnswer = QMessageBox::No;

private:
    bool answerWindow(QWidget *window) override
    {
        if (auto *prompt = qobject_cast<Core::WarningSCRestartDialog *>(window)) {
            note(window, QStringLiteral("restart|%1|%2|%3|%4")
                             .arg(prompt->labelText())
                             .arg(!prompt->laterButton()->isHidden())
                             .arg(!prompt->completeButton()->isHidden())
                             .arg(prompt->secondsLeft()));
            if (restartAnswer == Restart::Later)
                prompt->laterButton()->click();
            else if (restartAnswer == Restart::Complete)
                prompt->completeButton()->click();
            else
                prompt->reject();
            return true;
        }
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            note(window, QStringLiteral("box|%1|%2|%3")
                             .arg(box->windowTitle(), box->text())
                             .arg(box->windowFlags().testFlag(Qt::FramelessWindowHint)));
            box->button(boxAnswer)->click();
            return true;
        }
        return false;
    }
};

// Stands in for the guide frame: the status bar the guide pages report on.
class GuideBodyStandIn : public QWidget
{
public:
    GuideBodyStandIn() { m_bar = new QStatusBar(this); }
    QString message() const { return m_bar->currentMessage(); }
    void clear() { m_bar->clearMessage(); }

private:
    QStatusBar *m_bar;
};

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// "Op(arg0,arg1,...)" for every logged call, in order.
inline QStringList calls(const QList<SimOp> &only = {})
{
    QStringList lines;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (!only.isEmpty() && !only.contains(call.op))
            continue;
        QStringList args;
        for (const QVariant &arg : call.args)
            args << arg.toString();
        lines << QStringLiteral("%1(%2)").arg(simOpName(call.op), args.join(QLatin1Char(',')));
    }
    return lines;
}

inline int detectionPauseDepth()
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth();
}

// Every key=value of the settings file as python's configparser reads it: "<section>/<key>=<value>".
inline QStringList iniAsPythonReadsIt(const QString &path)
{
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import configparser, sys\n"
                                 "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                                 "c.optionxform = str\n"
                                 "c.read(sys.argv[1], encoding='utf-8')\n"
                                 "for s in c.sections():\n"
                                 "    for k, v in c.items(s):\n"
                                 "        print(s + '/' + k + '=' + v)\n"),
                  path});
    if (!python.waitForFinished(10000) || python.exitCode() != 0)
        return {};
    return QString::fromUtf8(python.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline QString valueOf(const QStringList &lines, const QString &key)
{
    for (const QString &line : lines) {
        if (line.startsWith(key + QLatin1Char('=')))
            return line.mid(key.size() + 1).remove(QLatin1Char('"'));
    }
    return QString();
}

} // namespace GuideKit

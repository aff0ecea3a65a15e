#pragma once

// What the main-window tests share: pages that record what the window asks of them, a group
// dialog and a start window that stand in for the ones still to come, and a helper that answers
// the modal questions the window asks.

#include "shell/AbstractWidget.h"
#include "shell/GroupControl.h"
#include "shell/MainWindow.h"
#include "shell/ShellPages.h"
#include "shell/StartWindow.h"

#include "ProjectClient/AppSettings.h"

#include <ConnectionControl/ConnectionControl.h>
#include <ConnectionControl/ConnectionFrame.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

// One journal for all pages of a window: "<page> <operation>[ <argument>]", in call order.
using Journal = std::shared_ptr<QStringList>;

// A page as the later subsystems will write it: the virtual operations of AbstractWidget plus the
// operations and signals the main window reaches by name.
class TestPage : public AbstractWidget
{
    Q_OBJECT
public:
    TestPage(const QByteArray &name, Journal journal, QWidget *parent)
        : AbstractWidget(parent)
        , name(name)
        , m_journal(std::move(journal))
    {
        setObjectName(QString::fromLatin1(name));
        // Room for the connection diagram, as the pages with a diagram have.
        frameLeft = new QFrame(this);
        frameLeft->setObjectName(QStringLiteral("frame_left"));
    }

    using AbstractWidget::slot_ConnectItem;
    void slot_ConnectItem() override { note(QStringLiteral("connect")); }
    void slot_DisConnectItem(QUuid internalUuid) override { note(QStringLiteral("disconnect"), internalUuid.toString()); }

    QByteArray name;
    QFrame *frameLeft = nullptr;
    int leaveAnswer = -1;   // what leavePage() answers: -1 not active, 0 stay, 1 left

signals:
    void sig_questSwitchConnectionPage();
    void sig_setUIEnabled(bool enabled);
    void sig_mangerResetDone();
    void sig_ImportFromExternalAndSend();

public slots:
    void slot_EnterNavigatPage() override { note(QStringLiteral("entered")); }
    void slot_ConnectItem(QUuid internalUuid) { note(QStringLiteral("connect"), internalUuid.toString()); }
    void slot_ConnectItemInOtherPage(QUuid internalUuid) { note(QStringLiteral("connectInOtherPage"), internalUuid.toString()); }
    int leavePage()
    {
        note(QStringLiteral("leavePage"));
        return leaveAnswer;
    }
    void enterPage() { note(QStringLiteral("enterPage")); }
    void refresh() { note(QStringLiteral("refresh")); }
    void setCurrentPage(int index) { note(QStringLiteral("setCurrentPage"), QString::number(index)); }
    void slot_mangerResetDone() { note(QStringLiteral("mangerResetDone")); }
    void slot_MasterSettingChecked(bool checked) { note(QStringLiteral("masterSetting"), QString::number(checked)); }
    void slot_OtherSettingChangePage(int mode) { note(QStringLiteral("otherSetting"), QString::number(mode)); }
    void slot_OtherSettingChangePage(int mode, QUuid card)
    {
        note(QStringLiteral("otherSetting"), QString::number(mode) + QLatin1Char(' ') + card.toString());
    }
    void ImportonModuleParam() { note(QStringLiteral("importModuleParam")); }
    void showVideoSettingDialog() { note(QStringLiteral("videoSetting")); }

private:
    void note(const QString &operation, const QString &argument = QString())
    {
        QString line = QString::fromLatin1(name) + QLatin1Char(' ') + operation;
        if (!argument.isEmpty())
            line += QLatin1Char(' ') + argument;
        m_journal->append(line);
    }

    Journal m_journal;
};

// The group dialog until the screen page brings the real one.
class TestGroupControl : public GroupControl
{
public:
    QDialog *dialog() override
    {
        if (!m_dialog)
            m_dialog = new QDialog;
        return m_dialog;
    }
    void setGroupNameMap(const QMap<QString, QString> &names) override
    {
        given.append(names);
        m_names = names;
    }
    QMap<QString, QString> groupNameMap() const override { return m_names; }
    void refreshGroupList() override { ++refreshed; }
    ~TestGroupControl() override { delete m_dialog; }

    // What the user does in the dialog.
    void edit(const QMap<QString, QString> &names) { m_names = names; }

    QList<QMap<QString, QString>> given;
    int refreshed = 0;

private:
    QPointer<QDialog> m_dialog;
    QMap<QString, QString> m_names;
};

// The start window until the setup guide brings the real one.
class TestStartWindow : public StartWindow
{
    Q_OBJECT
public:
    void setMainWindow(QWidget *window) override { mainWindow = window; }
    void init() override { ++inits; }
    void showPage(int page) override { pages.append(page); }
    void authorize() { emit sig_AuthorizeToDebugMode(); }

    QWidget *mainWindow = nullptr;
    int inits = 0;
    QList<int> pages;
};

// Answers the next modal windows as they come: each one is noted ("<title>|<text>") and closed
// with the button of the given role (QDialogButtonBox::YesRole, NoRole, ...), or accepted.
class ModalAnswers : public QObject
{
    Q_OBJECT
public:
    explicit ModalAnswers(QObject *parent = nullptr)
        : QObject(parent)
    {
        connect(&m_poll, &QTimer::timeout, this, &ModalAnswers::poll);
        m_poll.start(10);
    }

    // Answer every question with Yes (true) or No (false).
    void answerYes(bool yes) { m_yes = yes; }

    QStringList seen;
    QList<bool> frameless;
    // The window each one opened over.
    QList<QWidget *> parents;

private:
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == m_last)
            return;
        m_last = modal;
        frameless.append(modal->windowFlags().testFlag(Qt::FramelessWindowHint));
        parents.append(modal->parentWidget());
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            seen.append(box->windowTitle() + QLatin1Char('|') + box->text());
            box->done(m_yes ? QMessageBox::Yes : QMessageBox::No);
            return;
        }
        QString text;
        if (const auto *label = modal->findChild<QLabel *>(QStringLiteral("text")))
            text = label->text();
        seen.append(QStringLiteral("message|") + text);
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(m_yes ? QDialog::Accepted : QDialog::Rejected);
    }

    QTimer m_poll;
    QPointer<QWidget> m_last;
    bool m_yes = true;
};

// A main window built with recording pages, stand-in dialogs and a fixed clock.
struct TestWindow
{
    Journal journal = std::make_shared<QStringList>();
    TestGroupControl groupControl;
    QList<QByteArray> created;
    bool diagramBeforePages = false;
    QPointer<TestStartWindow> startWindow;
    int quits = 0;
    std::unique_ptr<Core::Internal::MainWindow> window;

    Core::Internal::MainWindow::Parts parts(const QDateTime &clock = QDateTime(QDate(2026, 3, 9), QTime(14, 5, 7)))
    {
        Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
        parts.createPage = [this](const QByteArray &name, QWidget *parent) -> AbstractWidget * {
            if (created.isEmpty())
                diagramBeforePages = ConnectionControl::instance() && ConnectionFrame::instance();
            created.append(name);
            return new TestPage(name, journal, parent);
        };
        parts.createStartWindow = [this] {
            auto *window = new TestStartWindow;
            startWindow = window;
            return window;
        };
        parts.groupControl = [this] { return &groupControl; };
        parts.clock = [clock] { return clock; };
        parts.quit = [this] { ++quits; };
        return parts;
    }

    Core::Internal::MainWindow *build()
    {
        Core::Internal::MainWindow::setMode(0);
        window = std::make_unique<Core::Internal::MainWindow>(parts());
        return window.get();
    }

    TestPage *page(const char *name) const { return qobject_cast<TestPage *>(window->page(name)); }

    // Journal lines that start with `prefix`, then forgets the journal.
    QStringList take(const QString &prefix = QString())
    {
        QStringList lines;
        for (const QString &line : qAsConst(*journal)) {
            if (line.startsWith(prefix))
                lines.append(line);
        }
        journal->clear();
        return lines;
    }
};

// Settings written by the window go to a file of the test.
struct TestSettings
{
    QTemporaryDir folder;
    TestSettings() { apply(); }
    // Again after something set another path (the project client's set-up does).
    void apply() { setSettingsFilePath(folder.filePath(QStringLiteral("settings.ini"))); }
};

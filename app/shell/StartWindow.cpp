/*
 * Asks for the password that opens professional mode. The main window's signal leads to showPage,
 * which builds the body on first use, empties the fields and raises the window. From there accept
 * checks the password and switches the main window over, while cancel hides this window and may
 * return the main window to user mode.
 */
#include "StartWindow.h"

#include "ICore.h"
#include "MainWindow.h"

#include "ProjectClient/AppSettings.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PasswordStartWindow::PasswordStartWindow(QWidget *parent)
    : StartWindow(parent)
{
    setObjectName(QStringLiteral("PasswordStartWindow"));
    // Makes this a window of its own even when it has a parent; without the flag it would be drawn
    // inside the parent.
    setWindowFlag(Qt::Window, true);
    setAttribute(Qt::WA_StyledBackground, true);
    setWindowTitle(Core::ICore::applicationTitle());
}

void PasswordStartWindow::setMainWindow(QWidget *mainWindow)
{
    m_mainWindow = mainWindow;
    // A widget of another type is stored but not connected, and accept and cancel then only deal
    // with this window.
    if (auto *window = qobject_cast<Core::Internal::MainWindow *>(mainWindow)) {
        connect(window, &Core::Internal::MainWindow::sig_guiMainwindowshow, this, [this] { showPage(1); });
    }
}

void PasswordStartWindow::init()
{
    // The password field doubles as the mark that the body is built, so init can be called again
    // without adding a second layout and a second set of widgets.
    if (m_password)
        return;
    auto *layout = new QVBoxLayout(this);
    auto *note = new QLabel(tr("The setup guide is not built yet: the right password leads straight to the "
                               "professional pages."),
                            this);
    note->setWordWrap(true);
    layout->addWidget(note);
    layout->addWidget(new QLabel(tr("Professional mode password:"), this));
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("lineEditPassword"));
    m_password->setEchoMode(QLineEdit::Password);
    layout->addWidget(m_password);
    m_result = new QLabel(this);
    m_result->setObjectName(QStringLiteral("labelResult"));
    layout->addWidget(m_result);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &PasswordStartWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &PasswordStartWindow::cancel);
    // This is a plain QWidget, without the default button handling of a QDialog, so Return in the
    // field needs its own connection.
    connect(m_password, &QLineEdit::returnPressed, this, &PasswordStartWindow::accept);
    setMinimumWidth(420);
    adjustSize();
}

void PasswordStartWindow::showPage(int /*page*/)
{
    // Must come first: the field and the result label used below exist only once init has run.
    init();
    m_password->clear();
    m_result->clear();
    Core::ICore::centerAndRaise(this);
    m_password->setFocus();
}

void PasswordStartWindow::accept()
{
    // The password may have been changed in the file while the program runs.
    loadAppSettings();
    if (!checkPassword(m_password->text())) {
        m_password->clear();
        m_result->setText(tr("Wrong password."));
        return;
    }
    m_password->clear();
    // Emitted before the window hides and before the main window changes, so directly connected
    // slots run ahead of both.
    emit sig_AuthorizeToDebugMode();
    hide();
    if (auto *window = qobject_cast<Core::Internal::MainWindow *>(m_mainWindow)) {
        window->restoreSenderCardList();
        window->enterProfessionalMode();
        Core::ICore::bringToFront(window);
    }
}

void PasswordStartWindow::cancel()
{
    m_password->clear();
    hide();
    auto *window = qobject_cast<Core::Internal::MainWindow *>(m_mainWindow);
    // When the main window is still shown, cancelling leaves its mode alone.
    if (window && window->isHidden()) {
        // Left professional mode by closing the main window: back to user mode.
        window->leaveProfessionalMode();
        Core::ICore::bringToFront(window);
    }
}

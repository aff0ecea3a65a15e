#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;

// What the main window needs of the setup guide's start window: the window that asks for the
// professional-mode password, offers the guide or the professional pages, and shows itself when
// the main window emits sig_guiMainwindowshow. The guide's start window derives from it.
class StartWindow : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    // Keeps the main window and shows itself whenever it emits sig_guiMainwindowshow.
    virtual void setMainWindow(QWidget *mainWindow) = 0;
    // Builds the window's body.
    virtual void init() = 0;
    // 1 is the password page.
    virtual void showPage(int page) = 0;

signals:
    // The professional-mode password was accepted.
    void sig_AuthorizeToDebugMode();
};

// The start window until the setup guide is built: the password page alone. A right password
// leads straight to the professional pages; cancelling while the main window is hidden goes back
// to user mode.
class PasswordStartWindow : public StartWindow
{
    Q_OBJECT
public:
    explicit PasswordStartWindow(QWidget *parent = nullptr);

    void setMainWindow(QWidget *mainWindow) override;
    void init() override;
    void showPage(int page) override;

    QLineEdit *passwordEdit() const { return m_password; }

private:
    void accept();
    void cancel();

    QWidget *m_mainWindow = nullptr;
    QLineEdit *m_password = nullptr;
    QLabel *m_result = nullptr;
};

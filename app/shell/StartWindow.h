#pragma once

#include <QWidget>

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

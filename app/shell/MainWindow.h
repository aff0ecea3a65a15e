#pragma once

#include "CFramelessWindow.h"

class QFrame;
class QLabel;
class QToolButton;

namespace Core {
class ICore;

namespace Internal {

// The program's one top-level window. For now it carries the title area, the page area with the
// navigator's stack and busy overlay, the LAN warning row and the status bar; the sender-card list,
// the pages and the modes come with the full main window.
class MainWindow : public CFramelessWindow
{
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // Sets the application property "restart" and closes the window once control returns to the
    // event loop; start-up then starts the program again.
    void requestRestart();
    void showLanWarning();
    void enterUserMode();

    QFrame *contentFrame() const { return m_content; }
    QLabel *lanWarning() const { return m_lanWarning; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void on_toolBtnMinSize_clicked();
    void on_toolBtnMaxSize_clicked();
    void on_toolBtnClose_clicked();

private:
    void buildUi();

    ICore *m_core = nullptr;
    QFrame *m_title = nullptr;
    QToolButton *m_maxButton = nullptr;
    QLabel *m_lanWarning = nullptr;
    QFrame *m_content = nullptr;
};

} // namespace Internal
} // namespace Core

#pragma once

#include "ItemManagerLinks.h"

#include "shell/StartWindow.h"

#include <QList>
#include <QPoint>
#include <QString>

#include <functional>
#include <memory>

struct GuideMainWindowForm;
class GuideBody;
class QLabel;
class QLineEdit;

namespace Core {
namespace Internal {
class MainWindow;
}
} // namespace Core

// The small start window between the user mode and the program's two other ways of working: it
// guards the professional mode with a password (page 1) and then offers the setup guide or the
// professional pages (page 0). Page 2 changes the stored password; its entry button stays hidden.
class GuideMainWindow : public StartWindow
{
    Q_OBJECT
public:
    // quit ends the program when the window is closed on page 0 or destroyed (QCoreApplication::quit
    // when empty).
    explicit GuideMainWindow(std::function<void()> quit = {});
    ~GuideMainWindow() override;

    void setMainWindow(QWidget *mainWindow) override;
    void init() override;
    void showPage(int page) override;

    const GuideMainWindowForm &form() const { return *ui; }
    GuideBody *body() const { return guideBody.get(); }

signals:
    void sig_GuideWndHide(QWidget *aw, bool activateOnMessage = true);
    void sig_WhenCancelUpdate();

public slots:
    void on_btnGuide_clicked();
    void on_btnDebug_clicked();
    void on_toolBtnClose_clicked();
    void slot_guidewndhide();
    void slot_whenPasswordTextEdited(const QString &text);
    void on_btnOK_clicked();
    void on_btnPasswordVisibility_clicked();
    void on_btnChangedOK_clicked();
    void on_btnChangePassword_clicked();
    void on_btnReturnPasswordPage_clicked();
    void restartToBodyPage();
    void slot_guiMainwindowshow();

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Core::Internal::MainWindow *mainWindowPtr() const;
    // Steps shared by "professional-debug" and the guide's finish: the professional pages take the
    // diagram, the sender-card list and the item manager's signals back.
    void handOverToMainWindow();
    void showCapsLockState();
    // The remembered entry is still the stored password or the master password.
    bool rememberedStillHolds() const;
    void validatePasswordField(QLineEdit *edit);
    void validateNewPassword(QLineEdit *edit);
    static void setStatus(QLabel *label, const QString &status, const QString &toolTip);
    QList<QLineEdit *> changeEdits() const;

    std::unique_ptr<GuideMainWindowForm> ui;
    QWidget *mainWindow = nullptr;
    std::unique_ptr<GuideBody> guideBody;
    // While the guide holds the item manager's signals: a card that goes still leaves the main
    // window's pages and its list.
    ItemManagerLinks m_mainWindowDisconnects;
    bool dragging = false;
    QPoint dragStart;
    // The last accepted entry while "Remember" was checked; kept for this run only, never written.
    QString m_rememberedPassword;
    std::function<void()> m_quit;
};

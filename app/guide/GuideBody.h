#pragma once

#include "ConnectionDiagramScene.h"
#include "SCItemTypes.h"
#include "shell/WarningSCRestartDialog.h"

#include <QPoint>
#include <QWidget>

#include <memory>

struct GuideBodyForm;
class GuideConnection;
class GuideReceiveCard;
class GuideSenderCard;
class QStackedLayout;
class QStatusBar;

// The setup guide's window: leads the user through the sender card (index 0), the wiring (1) and
// the receiving cards (2) with Previous, Next and Finish, reports the pages' results on its own
// status bar and keeps a warning button up while a sender card waits to be restarted by hand.
// It talks to no window of its own: the start window connects its signals.
class GuideBody : public QWidget
{
    Q_OBJECT
public:
    explicit GuideBody(QWidget *parent = nullptr);
    ~GuideBody() override;

    QStatusBar *statusBar() const { return statusBarWidget; }
    GuideConnection *connectionPage() const { return pageConnection; }
    GuideSenderCard *senderCardPage() const { return pageSenderCard; }
    GuideReceiveCard *receiveCardPage() const { return pageReceiveCard; }
    int currentIndex() const;
    bool restartPending() const { return m_restartPending; }
    const GuideBodyForm &form() const { return *ui; }

    // The pages link the item manager's signals again and are told of the sender card in use.
    void connectItemManagerSignals();
    void disconnectItemManagerSignals();

signals:
    void display(int index);
    void sig_ResetFrameMode(ConnectionDiagramScene::Mode mode);
    void sig_hideWnd();
    void sig_ImportFile(bool isGammaFile);
    void sig_ImportFile();
    void sig_guiMainwindowshow();
    void sig_questHDMISetting();

public slots:
    void on_btnNextStep_clicked();
    void on_btnGuideFinish_clicked();
    void on_toolBtnClose_clicked();
    void on_toolBtnMinSize_clicked();
    void on_btnPreStep_clicked();
    // kind: the restart prompt's kind (Core::WarningSCRestartDialog).
    void slot_RestartFromSubPage(VDL::SCItem::tagNetInfo info, int kind = 0);
    void on_toolBtnWarning_clicked();
    void slot_hideBtnRestartWarning();
    void slot_SCUpgradeChipState(bool bUpgrading);
    void on_toolBtnMaxSize_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;

private:
    // At least the guide's own size, more where its pages need it in this system's font; it follows
    // the pages as their layouts change.
    void fitMinimumToPages();
    // "Later" in a restart prompt: Next stays off until the user confirms the restart.
    void restartPostponed();
    // The answer of a prompt the guide opened.
    void takeRestartAnswer(Core::WarningSCRestartDialog::Answer answer);
    void enterConnectionPage();

    std::unique_ptr<GuideBodyForm> ui;
    GuideConnection *pageConnection = nullptr;
    GuideSenderCard *pageSenderCard = nullptr;
    GuideReceiveCard *pageReceiveCard = nullptr;
    QStackedLayout *pageStack = nullptr;
    QStatusBar *statusBarWidget = nullptr;
    bool dragging = false;
    QPoint dragStart;
    bool m_restartPending = false;
};

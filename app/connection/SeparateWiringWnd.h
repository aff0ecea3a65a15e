#pragma once

#include "shell/FramlessDialog.h"

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

// The connection diagram in a resizable window of its own with the system frame. It borrows the
// process-wide diagram scene and frame on each showConnectionScene; its owner takes them back
// when the window is closed (rejected).
class SeparateWiringWnd : public FramlessDialog
{
    Q_OBJECT
public:
    explicit SeparateWiringWnd(QWidget *parent = nullptr);

    void showConnectionScene();

    QVBoxLayout *verticalLayout = nullptr;
    QHBoxLayout *TitleBarLayout = nullptr;
    QFrame *frameCentralView = nullptr;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitDiagram();
};

#pragma once

#include "shell/FramlessDialog.h"

class MCCusSwitchButton;
class QVBoxLayout;

// Step-by-step operating instructions of the calibration (mode 1) and gap (mode 0) pages. The
// switches it offers are not written from here: they are handed to the page as requests.
class OperatingInstructionsDlg : public FramlessDialog
{
    Q_OBJECT
public:
    enum Mode { GapMode = 0, CorrectMode = 1 };

    OperatingInstructionsDlg(QWidget *parent, int mode, int step);

    int mode() const { return m_mode; }
    int step() const { return m_step; }

signals:
    void sig_switchOnCorrectByDialog(bool on);
    void sig_switchOnByPassByDialog(bool on);
    void sig_questSwitchConnectionPage();
    void sig_switchOnGapByDialog(bool on);

private:
    void buildUi();
    MCCusSwitchButton *addSwitchStep(const QString &name, const QString &text);

    QVBoxLayout *m_stepsLayout = nullptr;
    int m_mode = GapMode;
    int m_step = 0;  // the step the instructions open at; the steps are all shown
};

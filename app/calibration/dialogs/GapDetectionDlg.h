#pragma once

#include <QDialog>

class QLabel;
class QRadioButton;
class QStackedWidget;

// The small wizard the gap page runs before seam correction to learn which corrections the wall
// applies now: the user starts the detection, the page shows its patterns, the user picks the
// pattern the wall shows, and the dialog leads to reloading, importing or initialising data or to
// a failure page. It does no device work: every decision leaves as a signal.
class GapDetectionDlg : public QDialog
{
    Q_OBJECT
public:
    explicit GapDetectionDlg(QWidget *parent = nullptr);

    int reDetectionCount() const { return m_reDetections; }
    // Told while "Start Detection" is handled: the detection did not start (no pattern went to the
    // wall), so the wizard stays at its start and asks for no finding.
    void refuseStart() { m_startRefused = true; }

signals:
    void sig_StartDetection();
    void sig_ReloadGapData(bool withGap);
    void sig_CorrectionData(bool fromFile);
    void sig_ResetGapData(bool initialise);
    void sig_ResultDetection(bool success);
    void sig_switchOnCorrectByDialog(bool on);
    void sig_switchOnGapByDialog(bool on);
    void sig_switchOnByPassByDialog(bool on);
    void sig_questSwitchConnectionPage();

public slots:
    void on_pushButton_Cancel_1_clicked();
    void on_pushButton_StartDetection_clicked();
    void on_pushButton_ReDetection_3_clicked();
    void on_pushButton_OK_3_clicked();
    void on_pushButton_NoCorrectionData_clicked();
    void on_pushButton_CorrectionData_clicked();
    void on_pushButton_Cancel_5_clicked();
    void on_pushButton_Reset_clicked();
    void on_pushButton_CheckConfig_clicked();
    void on_pushButton_ReDetection_6_clicked();
    void on_pushButton_Cancel_7_clicked();
    void on_pushButton_OK_7_clicked();

private:
    enum Page { StartPage, WaitPage, PatternPage, ImportPage, SuccessPage, RetryPage, FailedPage };

    void buildUi();
    // Header icon by the "mode" property (through the style sheet) and the step title.
    void setMode(const char *mode, const char *title);
    void showWait(const char *mode, const char *title, const char *tips);
    void startOver();
    bool chosen(const char *radioName) const;

    QStackedWidget *m_stack = nullptr;
    QLabel *m_icon = nullptr;
    QLabel *m_describe = nullptr;
    QLabel *m_waitTips = nullptr;
    int m_reDetections = 0;
    bool m_startRefused = false;
};

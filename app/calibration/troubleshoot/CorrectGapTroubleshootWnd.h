#pragma once

#include <QWidget>

class EToolBox;

// Side panel "Troubleshoot" beside the canvas of the calibration and gap pages: typical problems of
// seam and calibration adjustment, each a collapsible page with its answer, and the operating
// instructions. It touches no device; the switches of the instructions reach the page as signals.
class CorrectGapTroubleshootWnd : public QWidget
{
    Q_OBJECT
public:
    explicit CorrectGapTroubleshootWnd(QWidget *parent = nullptr);

    // The mode the instructions open in: 1 calibration, 0 gap.
    void setType(int type) { m_type = type; }
    int type() const { return m_type; }
    // Hides the child of that object name and drops its page from the tool box.
    void hidePage(const QString &objectName);
    EToolBox *toolBox() const { return m_toolBox; }

signals:
    void sig_closeTroubleshoot();
    void sig_switchOnCorrectByDialog(bool on);
    void sig_switchOnGapByDialog(bool on);
    void sig_switchOnByPassByDialog(bool on);
    void sig_questSwitchConnectionPage();

public slots:
    void on_btnCloseTroubleshoot_clicked();
    void slot_onTroubleshootCurrentPageChanged(int index);
    void on_btnInstructions_clicked();

private:
    void buildUi();

    EToolBox *m_toolBox = nullptr;
    int m_type = 0;
};

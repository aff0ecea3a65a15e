#pragma once

#include "device/CardHandle.h"

#include <QDialog>
#include <QPoint>
#include <QPointer>

#include <functional>

class MCCusSwitchButton;
class QCheckBox;
class QMouseEvent;
class QPushButton;
class QStackedWidget;
class VDLConnection;
class ZoomableDlg;

// Step-by-step guide shown before calibration (mode 1) or gap correction (mode 0): a checklist of
// the switches the program controls, each with the state read from the sender card and a switch
// to put it right, then six pages of display settings of the video source with pictures. What the
// user switched reaches the opener as signals. The switches read and written are those of the card
// in use when the dialog opened, also once another card is chosen.
class OperatingInstructionsDlg : public QDialog
{
    Q_OBJECT
public:
    enum Mode { GapMode = 0, CorrectMode = 1 };

    // Fills the device library's connection object from the connection diagram; false when that
    // failed or the user declined. Installed by whoever owns the diagram-to-connection converter.
    using ConnectionFiller = std::function<bool(VDLConnection *connection)>;
    static void setConnectionFiller(ConnectionFiller filler);

    // unused: kept for the openers, which pass 0.
    OperatingInstructionsDlg(QWidget *parent, int mode, int unused = 0);
    ~OperatingInstructionsDlg() override;

    int mode() const { return m_mode; }
    // The card whose switches the dialog reads and writes: the card in use when it opened.
    const CardHandle &card() const { return m_card; }
    // Connects a switch signal to `apply`, which runs only while the dialog's card is the card in
    // use: the openers' switches show that card, not the one the dialog was opened for before.
    template <typename Apply>
    void onSwitchOfCardInUse(void (OperatingInstructionsDlg::*signal)(bool), const QObject *context, Apply apply)
    {
        connect(this, signal, context, [this, apply](bool on) {
            if (m_card.isCurrent())
                apply(on);
        });
    }
    ZoomableDlg *pictureViewer() const;

signals:
    void sig_switchOnCorrectByDialog(bool on);
    void sig_switchOnByPassByDialog(bool on);
    void sig_questSwitchConnectionPage();
    void sig_switchOnGapByDialog(bool on);

public slots:
    void on_btnDetail_clicked();
    void on_btnClose_clicked();
    void on_btnCancel_clicked();
    void on_btnFinish_clicked();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void on_btnBypass_clicked();
    void on_btnCorrect_clicked();
    void on_btnConnection_clicked();
    void on_btnGap_clicked();
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void buildUi();
    void readStates();
    bool connectionConfigured();
    void setPageButtons(bool cancel, bool prev, bool next, bool finish);

    QStackedWidget *m_stack = nullptr;
    QCheckBox *m_cbCorrect = nullptr;
    QCheckBox *m_cbByPass = nullptr;
    QCheckBox *m_cbConnection = nullptr;
    QCheckBox *m_cbGap = nullptr;
    MCCusSwitchButton *m_btnCorrect = nullptr;
    MCCusSwitchButton *m_btnBypass = nullptr;
    MCCusSwitchButton *m_btnGap = nullptr;
    QPushButton *m_btnConnection = nullptr;
    QPushButton *m_btnCancel = nullptr;
    QPushButton *m_btnPrev = nullptr;
    QPushButton *m_btnNext = nullptr;
    QPushButton *m_btnFinish = nullptr;
    QPointer<ZoomableDlg> m_viewer;
    QPoint m_pressGlobal;
    QPoint m_pressWindow;
    int m_mode = GapMode;
    CardHandle m_card;  // the card whose switches the dialog shows
};

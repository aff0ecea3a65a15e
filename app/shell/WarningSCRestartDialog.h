#pragma once

#include <QProgressDialog>

class QProgressBar;
class QPushButton;
class QTimer;

namespace Core {

// Tells the user that a sender card restarts and, by kind, waits for the card to report back
// (3), counts down to a close (4), or leaves the confirmation to the user (0, 1, 2).
class WarningSCRestartDialog : public QProgressDialog
{
    Q_OBJECT
public:
    // The user's answer; only the window that opened the prompt acts on it.
    enum class Answer { None, Later, RestartComplete };

    WarningSCRestartDialog(QWidget *parent, const QString &text, int milliseconds, int kind);

    Answer answer() const { return m_answer; }

    void startCountdown(int milliseconds);
    void tick();
    void onRestartComplete();

    int secondsLeft() const { return m_secondsLeft; }
    QPushButton *completeButton() const { return m_completeButton; }
    QPushButton *laterButton() const { return m_laterButton; }
    QProgressBar *busyBar() const { return m_busyBar; }
    QTimer *countdownTimer() const { return m_countdown; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void placeCompleteButton();

    QTimer *m_countdown = nullptr;
    int m_secondsLeft = 0;
    QPushButton *m_completeButton = nullptr;
    QPushButton *m_laterButton = nullptr;
    bool m_waitingForDevice = true;
    QString m_baseText;
    QProgressBar *m_busyBar = nullptr;
    bool m_completed = false;
    Answer m_answer = Answer::None;
};

} // namespace Core

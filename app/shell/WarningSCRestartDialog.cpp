/*
 * Shows a restart prompt whose buttons, busy bar and countdown the constructor picks by kind. A
 * one-second timer drives tick(), which counts m_secondsLeft down and acts at zero: kind 3 gives
 * way to a manual confirmation if ICore has not signalled completion by then. The completion
 * signal reuses the same timer for a short delay before closing. A click on the confirming or
 * postponing button stores the answer for the opener and notifies ICore from the event loop.
 */
#include "WarningSCRestartDialog.h"

#include "ICore.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace Core {

namespace {
constexpr int kTickMs = 1000;
constexpr int kCompleteCloseSeconds = 3;
constexpr int kButtonGap = 8;

// The dialog's texts are translated under the context "Core::WarningDialog".
struct WarningDialog
{
    // Gives a static tr() with this fixed context; the dialog's own tr() would look the texts up
    // under its class name and miss the translations.
    Q_DECLARE_TR_FUNCTIONS(Core::WarningDialog)
};

} // namespace

WarningSCRestartDialog::WarningSCRestartDialog(QWidget *parent, const QString &text, int milliseconds, int kind)
    : QProgressDialog(parent)
    , m_countdown(new QTimer(this))
    , m_completeButton(new QPushButton(WarningDialog::tr("Restart Complete"), this))
    , m_laterButton(new QPushButton(WarningDialog::tr("Later")))
    , m_baseText(text)
    , m_busyBar(new QProgressBar(this))
{
    setMinimumSize(380, 140);
    setWindowTitle(WarningDialog::tr("Restart Warning"));
    setWindowModality(Qt::WindowModal);
    setRange(0, 0);
    setLabelText(text);
    setStyleSheet(QStringLiteral("QProgressDialog{color: #0F2C67;}"));
    // The dialog takes ownership here and connects the button to its canceled() signal, which
    // hides the dialog; that is why the handlers for this button below never call close().
    setCancelButton(m_laterButton);
    m_completeButton->setContentsMargins(15, 2, 15, 2);
    m_countdown->setInterval(kTickMs);
    m_busyBar->setOrientation(Qt::Horizontal);
    m_busyBar->setRange(0, 0);
    setBar(m_busyBar);
    m_busyBar->hide();
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    switch (kind) {
    case 1:
        m_busyBar->hide();
        m_completeButton->show();
        m_laterButton->hide();
        setAutoClose(false);
        break;
    case 2:
        m_busyBar->show();
        m_completeButton->hide();
        m_laterButton->hide();
        break;
    case 3:
        m_busyBar->show();
        m_completeButton->hide();
        m_laterButton->hide();
        m_waitingForDevice = true;
        // The first tick() runs inside this call, before the timer is connected below; later ones
        // need the event loop, so none is lost.
        startCountdown(milliseconds);
        break;
    case 4:
        m_laterButton->show();
        m_laterButton->setText(WarningDialog::tr("Got it"));
        startCountdown(milliseconds);
        break;
    default:
        m_busyBar->hide();
        m_completeButton->show();
        m_laterButton->show();
        break;
    }

    ICore *core = ICore::instance();
    if (core) {
        connect(core, &ICore::sig_RestartComplete, this, &WarningSCRestartDialog::onRestartComplete);
        connect(core, &ICore::sig_StartRestart, this, [this] { setLabelText(WarningDialog::tr("Start Restart...")); });
    }
    connect(m_countdown, &QTimer::timeout, this, &WarningSCRestartDialog::tick);
    connect(m_laterButton, &QPushButton::clicked, m_countdown, &QTimer::stop);
    connect(m_completeButton, &QPushButton::clicked, this, [this] {
        m_answer = Answer::RestartComplete;
        // Queued with ICore as context, the signal goes out after this click is handled and even
        // if the dialog is gone by then. Without an ICore only the answer is kept.
        if (ICore *owner = ICore::instance())
            QTimer::singleShot(0, owner, [owner] { emit owner->sig_ManualRestartComplete(); });
        close();
    });
    // For kind 4 the button merely acknowledges the message: answer() stays None and ICore is not
    // told.
    if (kind != 4) {
        connect(m_laterButton, &QPushButton::clicked, this, [this] {
            m_answer = Answer::Later;
            if (ICore *owner = ICore::instance())
                QTimer::singleShot(0, owner, [owner] { emit owner->sig_RestartLater(); });
        });
    }
    placeCompleteButton();
}

// Whole seconds count: 5999 ms gives 5. The immediate tick() leaves 4, the next four timeouts
// bring it to 0 and the fifth ends the wait, five seconds after the start. The value must not be
// negative, as tick() ends only at exactly zero.
void WarningSCRestartDialog::startCountdown(int milliseconds)
{
    m_countdown->stop();
    m_secondsLeft = milliseconds / 1000;
    tick();
    m_countdown->start();
}

void WarningSCRestartDialog::tick()
{
    if (m_secondsLeft == 0) {
        m_countdown->stop();
        if (m_waitingForDevice && !m_completed) {
            // The dialog stays open for the user to confirm, and a late completion signal is still
            // handled.
            setLabelText(WarningDialog::tr("Restart failed, please restart manually."));
            m_busyBar->hide();
            m_completeButton->show();
            m_laterButton->hide();
            setAutoClose(false);
            placeCompleteButton();
        } else {
            close();
        }
        return;
    }
    if (!m_waitingForDevice)
        setLabelText(WarningDialog::tr("%1 in %2 seconds").arg(m_baseText).arg(m_secondsLeft));
    --m_secondsLeft;
}

void WarningSCRestartDialog::onRestartComplete()
{
    m_busyBar->hide();
    m_countdown->stop();
    // The tick() below takes this to 2, so the dialog closes at the third timeout. m_completed
    // must be set by then, or tick() would report a failure instead of closing.
    m_secondsLeft = kCompleteCloseSeconds;
    tick();
    m_countdown->start();
    m_completed = true;
    setLabelText(WarningDialog::tr("Restart Complete."));
}

void WarningSCRestartDialog::resizeEvent(QResizeEvent *event)
{
    // The base class places the cancel button here, and placeCompleteButton() copies its position,
    // so this has to run first.
    QProgressDialog::resizeEvent(event);
    placeCompleteButton();
    m_completeButton->updateGeometry();
}

void WarningSCRestartDialog::placeCompleteButton()
{
    const QMargins margins = m_completeButton->contentsMargins();
    const int width = QFontMetrics(m_completeButton->font()).boundingRect(m_completeButton->text()).width()
        + margins.left() + margins.right();
    const QRect later = m_laterButton->geometry();
    // isVisibleTo() also works before the dialog is shown. With the other button at x 280, 90
    // wide, and a width of 130 here, x is 280 - 130 - 8 = 142 beside it, or 280 + 90 - 130 - 8 =
    // 232 in its place when it is hidden.
    const int x = m_laterButton->isVisibleTo(this) ? later.x() - width - kButtonGap
                                                   : later.x() + later.width() - width - kButtonGap;
    m_completeButton->setGeometry(x, later.y(), width, later.height());
}

} // namespace Core

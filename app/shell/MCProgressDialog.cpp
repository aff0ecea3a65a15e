/*
 * Sets up a window-modal busy dialog without a cancel button and resets it after a timed wait.
 */
#include "MCProgressDialog.h"

#include "LocalWait.h"

MCProgressDialog::MCProgressDialog(QWidget *parent)
    : QProgressDialog(parent)
{
    setWindowTitle(tr("Processing ..."));
    setWindowModality(Qt::WindowModal);
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Equal bounds make the bar show activity, not a percentage.
    setRange(0, 0);
    setStyleSheet(QStringLiteral("QProgressDialog{color: #0F2C67;}"));
    setCancelButtonText(QString());
}

void MCProgressDialog::waitFor(int milliseconds)
{
    // Any result but -1 skips the reset.
    if (spinLocalLoop(milliseconds) == -1)
        reset();
}

/*
 * Lays out four numbered instruction steps with a close button below them. The mode given to the
 * constructor decides which switch step 2 offers, and the rows with switches come from one helper
 * that appends to a shared layout. Clicks leave the dialog as signals, so whoever opens it must
 * connect to them before running it.
 */
#include "OperatingInstructionsDlg.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>

// m_mode must be set before buildUi() runs, as it selects the switch of step 2.
OperatingInstructionsDlg::OperatingInstructionsDlg(QWidget *parent, int mode, int step)
    : FramlessDialog(parent, 1)
    , m_mode(mode)
    , m_step(step)
{
    setObjectName(QStringLiteral("OperatingInstructionsDlg"));
    setWindowTitle(tr("Operating Instructions"));
    buildUi();
}

void OperatingInstructionsDlg::buildUi()
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 12);
    outer->addWidget(m_titleBar);

    // Has to exist before the first addSwitchStep(), which appends its row here; the order of the
    // calls is therefore the order of the steps on screen.
    m_stepsLayout = new QVBoxLayout;
    QVBoxLayout *steps = m_stepsLayout;
    steps->setContentsMargins(20, 8, 20, 0);
    steps->setSpacing(14);
    outer->addLayout(steps);

    auto *connection = new QHBoxLayout;
    auto *connectionText = new QLabel(tr("1. Set up the connection of the screen on the connection page."), this);
    connectionText->setWordWrap(true);
    connection->addWidget(connectionText, 1);
    auto *toConnection = new QPushButton(tr("Connection"), this);
    toConnection->setObjectName(QStringLiteral("btnConnectionPage"));
    connect(toConnection, &QPushButton::clicked, this, [this] {
        // The request goes out while the dialog is still open; accept() then closes it so that the
        // user can get to the other page.
        emit sig_questSwitchConnectionPage();
        accept();
    });
    connection->addWidget(toConnection);
    steps->addLayout(connection);

    // Any mode other than CorrectMode gets the gap switch: 1 builds switchCorrect, 0 or 2 builds
    // switchGap.
    if (m_mode == CorrectMode) {
        auto *correct = addSwitchStep(QStringLiteral("switchCorrect"), tr("2. Turn the calibration switch on."));
        connect(correct, &MCCusSwitchButton::clicked, this, &OperatingInstructionsDlg::sig_switchOnCorrectByDialog);
    } else {
        auto *gap = addSwitchStep(QStringLiteral("switchGap"), tr("2. Turn the gap switch on."));
        connect(gap, &MCCusSwitchButton::clicked, this, &OperatingInstructionsDlg::sig_switchOnGapByDialog);
    }
    auto *byPass = addSwitchStep(QStringLiteral("switchByPass"),
                                 tr("3. Turn the bypass switch on, so the picture reaches the screen unchanged."));
    connect(byPass, &MCCusSwitchButton::clicked, this, &OperatingInstructionsDlg::sig_switchOnByPassByDialog);
    steps->addWidget(new QLabel(tr("4. Adjust on the page and solidify the result."), this));

    auto *close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("btnClose"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    buttons->setContentsMargins(20, 0, 20, 0);
    outer->addLayout(buttons);
}

// Returns the switch unconnected, leaving the caller to tie it to the signal of its step. The
// dialog is its parent and deletes it.
MCCusSwitchButton *OperatingInstructionsDlg::addSwitchStep(const QString &name, const QString &text)
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(text, this);
    label->setWordWrap(true);
    row->addWidget(label, 1);
    auto *button = new MCCusSwitchButton(this);
    button->setObjectName(name);
    row->addWidget(button);
    m_stepsLayout->addLayout(row);
    return button;
}

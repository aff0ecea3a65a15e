#pragma once

#include <QBoxLayout>
#include <QDialog>

// What the strategy dialogs share: their device time-out, the title bar on top, and the dialogs
// they make on demand and drop again.
namespace StrategyDialogKit {

constexpr int kDeviceTimeoutMs = 2000;
// The pause the busy window keeps after a run of writes, so that the card settles before a read.
constexpr int kSettleMs = 500;

// The dialog's top layout, holding the title bar in "TitleBarLayout" first.
inline QVBoxLayout *topLayout(QDialog *dialog, QWidget *titleBar)
{
    auto *top = new QVBoxLayout(dialog);
    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("TitleBarLayout"));
    titleRow->addWidget(titleBar);
    top->addLayout(titleRow);
    return top;
}

// Closes and deletes a dialog made on demand, and forgets it.
template <typename Dialog>
void closeAndDelete(Dialog *&dialog)
{
    if (!dialog)
        return;
    dialog->close();
    delete dialog;
    dialog = nullptr;
}

} // namespace StrategyDialogKit

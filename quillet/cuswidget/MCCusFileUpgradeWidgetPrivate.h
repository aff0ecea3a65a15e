/*
 * Holds what one upgrade cell works with: its child widgets, the target of the upgrade and the
 * watcher on the running one. MCCusFileUpgradeWidget creates it, wires up its members and deletes
 * it.
 */
#pragma once

#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QObject>
#include <QProgressBar>
#include <QPushButton>

class MCCusFileUpgradeWidget;

// Widgets and upgrade target of one upgrade cell.
class MCCusFileUpgradeWidgetPrivate : public QObject
{
    Q_OBJECT
public:
    MCCusFileUpgradeWidgetPrivate(unsigned short fileType, MCCusFileUpgradeWidget *owner);

    QHBoxLayout *layout;
    QComboBox *comboBox;
    QProgressBar *progressBar;
    QPushButton *upgradeButton;
    QPushButton *cancelButton;
    QPushButton *backButton;
    unsigned short fileType;
    // Port and card keep these values until the cell's setters are called.
    unsigned char port = 0xFF;
    unsigned short cardIndex = 0xFFFF;
    QFutureWatcher<unsigned short> watcher;
    MCCusFileUpgradeWidget *q;
};

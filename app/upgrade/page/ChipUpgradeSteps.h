#pragma once

#include "device/CardHandle.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QString>

class HasErrorProgressBar;

// Steps the pages that upgrade the sender card's chips share (the upgrade page, the setup guide's
// card pages): asking for the chip versions, and showing the progress of the device library's
// upgrade future on a bar.
namespace ChipUpgradeSteps {

// What the upgrade future of a successful upgrade ends with.
constexpr quint16 kUpgradeSucceeded = 0xF033;

// The chip versions the card in use answered; a read that failed leaves its text empty, so that no
// earlier answer, perhaps another card's, stands in for it.
struct Versions
{
    QString mcuApp;
    QString mcuBoot;
    QString fpga;
    QString android;
    QString hdmi;
};

// Asks the card for its chip versions: the MCU application and boot loader, the FPGA and Android
// versions without waiting (a classic card's replies come later as packages), then the HDMI chip's
// version, waited for.
Versions requestVersions(const CardHandle &card);
// The same of the card in use.
Versions requestVersions();

// True for the FPGA register replies that carry the version: address 2, or 824 on some cards.
bool isFpgaVersionAddress(quint32 address);

// True when the ended upgrade succeeded; a future without result (cancelled, never run) did not.
bool succeeded(const QFuture<quint16> &future);

// The watched upgrade on its bar: the progress value; while it runs "<progress text> ,Progress：n%"
// without the error look; once it has ended as showEnd draws it. The library's progress texts are
// shown translated.
void showProgress(HasErrorProgressBar *bar, const QFutureWatcher<quint16> &watcher);

// The ended upgrade on its bar, from its result: succeeded, canceled, no answer or failed, in words,
// with the error look unless it succeeded, and its last progress value. The library's last progress
// report may never have been signalled (a future signals at most 25 a second), so the end is drawn
// from the result, not from the reports.
void showEnd(HasErrorProgressBar *bar, const QFuture<quint16> &future);

} // namespace ChipUpgradeSteps

/*
 * Turns a published progress fraction into a whole percentage and passes it to the bars handed
 * over at construction. update() takes the record out of the message body, rowBarFor() maps its
 * program name to an object name, and bars bearing neither that name nor the bus bar's are left
 * alone. Bars are matched by object name only, so renaming one in the UI without changing the
 * table cuts it off.
 */
#include "ProgressWindow.h"

#include "MCUpgrade.h"

#include <MsgBody.h>
#include <UpgradeProgressEntity.h>

#include <QDebug>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *kBusBar = "progressBar3rd";

struct ProgramBar
{
    const char *program;
    const char *bar;
};

// Matched letter for letter against the record's program name, so altering a string here,
// "McuRceiveCard" included, stops that row's bar.
constexpr ProgramBar kProgramBars[] = {
    {"FpgaSendCard", "SendCardUpgradeProgressBar"},
    {"Hdmi", "HDMIUpgradeProgressBar"},
    {"FpgaReceiveCard", "ReceiveCardUpgradeProgressBar"},
    {"FpgaDistributeCard", "DistributeCardUpgradeProgressBar"},
    {"McuRceiveCard", "ReceiveCardMCUDescUpgradeProgressBar"},
    {"AndroidFirmware", "AndroidSystemDescUpgradeProgressBar"},
};

} // namespace

ProgressWindow::ProgressWindow(const QList<QProgressBar *> &bars)
{
    for (QProgressBar *bar : bars)
        m_bars.append(bar);
}

QString ProgressWindow::rowBarFor(const std::string &programName)
{
    for (const ProgramBar &row : kProgramBars) {
        if (programName == row.program)
            return QLatin1String(row.bar);
    }
    return QString();
}

void ProgressWindow::update(void *variantData)
{
    const auto *message = static_cast<const MsgBody *>(variantData);
    if (!message || !message->data)
        return;
    m_record = static_cast<UpgradeProgressEntity *>(message->data);
    // The percentage is truncated, not rounded: 0.999 shows 99, so 100 appears only once the
    // fraction reaches 1; 1.7 also ends as 100.
    const float progress = m_record->getProgress();
    // A device's fraction outside 0..1 (or not a number) must not push a bar past its range; it is
    // clamped before it is made an integer, which a value far out of range cannot become.
    const int value = std::isnan(progress) ? 0 : int(std::trunc(std::clamp(progress, 0.0f, 1.0f) * 100.0f));
    const QString rowBar = rowBarFor(m_record->getProgramName());
    for (const QPointer<QProgressBar> &bar : qAsConst(m_bars)) {
        // A bar destroyed since construction reads as null through its QPointer.
        if (!bar)
            continue;
        qDebug() << "ProgressWindow::update(void *variantData)" << value
                 << MCUpgrade::upgradeTypeName(int(m_record->getType()))
                 << MCUpgrade::upgradeStatusName(int(m_record->getStatus()))
                 << QString::fromStdString(m_record->getProgramName()) << QString::fromStdString(m_record->getErrorMsg());
        const QString name = bar->objectName();
        if (name != QLatin1String(kBusBar) && name != rowBar)
            continue;
        // The value is copied into the queued event and set later by the event loop of the bar's
        // own thread.
        QMetaObject::invokeMethod(bar, "setValue", Qt::QueuedConnection, Q_ARG(int, value));
    }
    m_record = nullptr;
}

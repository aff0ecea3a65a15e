/*
 * Carries sender-card settings between page widgets and a card. writeOf binds a card to one of its
 * write calls, and writeSwitch and writeResolution invoke the resulting function without knowing
 * which setting it sends. No state is kept between calls.
 */
#include "SenderCardSettings.h"

#include "shell/ICore.h"
#include "shell/ShownCard.h"

#include "cuswidget/MCCusSwitchButton.h"

#include <QComboBox>

namespace SenderCardSettings {

namespace {
constexpr int kResultMs = 2500;
}

SwitchWrite writeOf(const CardHandle &card, DAPI::EResult (CardHandle::*write)(quint8 on, bool sync, int timeoutMs) const)
{
    // The lambda captures the handle by value, so it can outlive the reference passed in.
    return [card, write](quint8 on, bool sync, int timeoutMs) { return (card.*write)(on, sync, timeoutMs); };
}

bool readProtocolType(const CardHandle &card, MCCusSwitchButton *button, int timeoutMs)
{
    if (card.ReadSCProtocolType(true, timeoutMs).isEmpty())
        return false;
    button->setSwitchStatus(card.GetSCProtocolType() != 0);
    return true;
}

DAPI::EResult writeSwitch(MCCusSwitchButton *button, const SwitchWrite &write, int timeoutMs)
{
    const DAPI::EResult result = write(button->isChecked() ? 1 : 0, true, timeoutMs);
    // isChecked() already holds the new state, so its negation is the state before the change.
    if (result != DAPI::ER_Success)
        button->setSwitchStatus(!button->isChecked());
    Core::ICore::showResultMessage(result, kResultMs);
    return result;
}

void addResolutions(QComboBox *box)
{
    // The item data is the value the card takes; the value it answers is the item index.
    box->addItem(QStringLiteral("3840 * 2160"), 0);
    box->addItem(QStringLiteral("1920 * 1080"), 1);
}

DAPI::EResult writeResolution(const QComboBox *box, int index, const SwitchWrite &write, int timeoutMs)
{
    // Without this check, index -1 would give empty item data, which converts to 0, the value of
    // 3840 * 2160.
    if (index < 0 || index >= box->count())
        return DAPI::ER_InvalidParam;
    return write(quint8(box->itemData(index).toUInt()), true, timeoutMs);
}

} // namespace SenderCardSettings

#include "SenderCardSettings.h"

#include "shell/ICore.h"

#include "cuswidget/MCCusSwitchButton.h"

#include <QComboBox>

namespace SenderCardSettings {

namespace {
constexpr int kResultMs = 2500;
}

bool readProtocolType(const CardHandle &card, MCCusSwitchButton *button, int timeoutMs)
{
    if (card.ReadSCProtocolType(true, timeoutMs).isEmpty())
        return false;
    button->setSwitchStatus(card.GetSCProtocolType() != 0);
    return true;
}

DAPI::EResult writeSwitch(const CardHandle &card, MCCusSwitchButton *button, SwitchWrite write, int timeoutMs)
{
    const DAPI::EResult result = (card.*write)(button->isChecked() ? 1 : 0, true, timeoutMs);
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

DAPI::EResult writeResolution(const CardHandle &card, const QComboBox *box, int index, int timeoutMs)
{
    if (index < 0 || index >= box->count())
        return DAPI::ER_InvalidParam;
    return card.WriteSCNT68400Resolution(quint8(box->itemData(index).toUInt()), true, timeoutMs);
}

} // namespace SenderCardSettings

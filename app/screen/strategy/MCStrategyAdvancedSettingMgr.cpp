/*
 * Moves the three advanced values between the spin boxes of a host widget and 16-bit numbers or
 * record bytes. The boxes are found by name at each call, so the host may create them after this
 * object.
 */
#include "MCStrategyAdvancedSettingMgr.h"

#include "MCCusStrategyListItemMgr.h"

#include <QSpinBox>

namespace {
const char *const kNames[3] = { "spinBoxBrightnessVarRange", "spinBoxTimeVarRange", "spinBoxDefaultBrightness" };
} // namespace

// The host is not made the parent, so whoever creates this object has to delete it.
MCStrategyAdvancedSettingMgr::MCStrategyAdvancedSettingMgr(QWidget *host)
    : m_host(host)
{
}

void MCStrategyAdvancedSettingMgr::setValues(quint16 brightnessVar, quint16 timeVar, quint16 defaultBrightness)
{
    const quint16 values[3] = { brightnessVar, timeVar, defaultBrightness };
    for (int i = 0; i < 3; ++i) {
        if (auto *box = m_host ? m_host->findChild<QSpinBox *>(QLatin1String(kNames[i])) : nullptr)
            box->setValue(values[i]);
    }
}

bool MCStrategyAdvancedSettingMgr::getValues(quint16 &brightnessVar, quint16 &timeVar, quint16 &defaultBrightness) const
{
    // Values follow the order of kNames. An argument whose box is missing keeps what it held
    // before.
    quint16 *values[3] = { &brightnessVar, &timeVar, &defaultBrightness };
    for (int i = 0; i < 3; ++i) {
        if (const auto *box = m_host ? m_host->findChild<QSpinBox *>(QLatin1String(kNames[i])) : nullptr)
            *values[i] = quint16(box->value());
    }
    // A variation of zero makes the values unusable for a record; a default brightness of zero is
    // accepted.
    return brightnessVar != 0 && timeVar != 0;
}

void MCStrategyAdvancedSettingMgr::saveValues()
{
    // The result is ignored, so zeros are saved too.
    getValues(m_brightnessVar, m_timeVar, m_defaultBrightness);
}

void MCStrategyAdvancedSettingMgr::restoreValues()
{
    setValues(m_brightnessVar, m_timeVar, m_defaultBrightness);
}

QByteArray MCStrategyAdvancedSettingMgr::toByteArray() const
{
    quint16 brightnessVar = 0;
    quint16 timeVar = 0;
    quint16 defaultBrightness = 0;
    if (!getValues(brightnessVar, timeVar, defaultBrightness))
        return {};
    QByteArray bytes;
    for (quint16 value : { brightnessVar, timeVar, defaultBrightness })
        MCCusStrategyListItemMgr::appendU16(bytes, value);
    return bytes;
}

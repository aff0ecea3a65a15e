#pragma once

#include "shell/FramlessDialog.h"

#include <QByteArray>

class MCStrategyAdvancedSettingMgr;

// The three values every strategy of one "Implement" run shares: brightness variation, time
// variation and default brightness. "Save" keeps what is shown; any other close goes back to the
// values the dialog had when it was opened.
class MCBrightnessStrategyAdvancedSetting : public FramlessDialog
{
    Q_OBJECT

public:
    explicit MCBrightnessStrategyAdvancedSetting(QWidget *parent = nullptr);
    ~MCBrightnessStrategyAdvancedSetting() override;

    // The 6 bytes the stored record ends with, or empty when a variation is 0.
    QByteArray advancedData() const;
    void saveCurrentValues();

private:
    void setupUi();

    MCStrategyAdvancedSettingMgr *m_mgr = nullptr;
};

#include "VideoSettingDialogs.h"

#include "hdmi/chip/MCHDMIChipAdvSetting.h"

namespace VideoSettingDialogs {

QWidget *createHdmiChipDialog()
{
    return new MCHDMIChipAdvSetting;
}

} // namespace VideoSettingDialogs

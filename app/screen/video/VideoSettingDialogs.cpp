/*
 * Keeps both dialog classes' headers out of the callers, which see only QWidget pointers.
 */
#include "VideoSettingDialogs.h"

#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "hdmi/pipinfo/HDMIChipSettingDlg.h"

namespace VideoSettingDialogs {

QWidget *createHdmiChipDialog()
{
    return new MCHDMIChipAdvSetting;
}

QWidget *createPipModeDialog()
{
    return new HDMIChipSettingDlg;
}

} // namespace VideoSettingDialogs

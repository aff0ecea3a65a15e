#pragma once

class QWidget;

// Makes the video-setting dialogs of the screen page. The page and the main window reach them by
// name (initFromDevice(), setRefreshGuards(bool), updateSceneRect(), selectInputSource(int),
// QWidget *groupBoxSplitScreen(), sig_comboBoxScreen1TextChanged(); setInitializing(bool),
// on_RefreshBtn_clicked(), on_pushButtonRefresh_clicked(), showTitleBar(), hideTitleBar()), so they
// are handed out as plain widgets without parent; the caller owns them.
namespace VideoSettingDialogs {

// The HDMI chip dialog for sender cards that are not on the bus.
QWidget *createHdmiChipDialog();
// The picture-in-picture mode dialog for bus sender cards.
QWidget *createPipModeDialog();

} // namespace VideoSettingDialogs

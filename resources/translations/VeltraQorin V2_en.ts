<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en_US">
<context>
    <name>AdvanceScreenPara</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PixelClock overflow, please reset parameters!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The timing shown was read for another sender card: nothing was sent. Read it from this card first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same ScreenParameters,please modify...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Success, sendcard restart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSyncWidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSyncBackPorch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HSyncFrontPorch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VSyncWidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VSyncBackPorch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VSyncFrontPorch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>minPixelClk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VFreq</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HPolar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>VPolar</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TotalPixelWidth</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TotalPixelHeight</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TotalPixelClk</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another sender card came into use while the file was being chosen: nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AdvancedColorSetting</name>
    <message>
        <source>This feature is not supported!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> RGB Component Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Background Color Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grayscale Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grayscale Priority</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading ReceiveCard Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading SendCard Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting ReceiveCard Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting SendCard Failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The receiving card is not connected, please connect the receiving card!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Success!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh Failed!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>AutoConnection</name>
    <message>
        <source>Connection relationship send failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No received card found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving card %1 of port %2 reports no cabinet size: no connection was built.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receiving card %1 of port %2 reports a cabinet of %3 x %4 pixels, more than the %5 a side a wiring holds: no connection was built.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BackUpSettingsDlg</name>
    <message>
        <source>Back Up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Internal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Between</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting the source network port will also delete the backup network port. Do you want to confirm the deletion?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid backup data.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BlinkDialog</name>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BottomImage</name>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>BrightnessRangeSettingWnd</name>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full range display indicates that the brightness of the receiving card screen removes the minimum brightness limit.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The &apos;Restricted&apos; range indicates that there is a minimum brightness value limit for the receiving card screen brightness, to avoid accidental operation of turning the screen completely black.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CBinPixelData</name>
    <message>
        <source>%1 has no layer %2.</source>
        <translation>%1 has no layer %2.</translation>
    </message>
    <message>
        <source>The cabinets&apos; files make a screen of %1 x %2 pixels, not %3 x %4.</source>
        <translation>The cabinets&apos; files make a screen of %1 x %2 pixels, not %3 x %4.</translation>
    </message>
    <message>
        <source>Two cabinets&apos; files have one number.</source>
        <translation>Two cabinets&apos; files have one number.</translation>
    </message>
    <message>
        <source>The cabinets&apos; files hold different register bytes (%1): one screen file cannot give the cards each cabinet&apos;s.</source>
        <translation>The cabinets&apos; files hold different register bytes (%1): one screen file cannot give the cards each cabinet&apos;s.</translation>
    </message>
    <message>
        <source>%1 is not a readable correction file of the size and layers of the other cabinets&apos; files.</source>
        <translation>%1 is not a readable correction file of the size and layers of the other cabinets&apos; files.</translation>
    </message>
    <message>
        <source>The cabinets&apos; files do not fill the screen: %1 files for its %2 places.</source>
        <translation>The cabinets&apos; files do not fill the screen: %1 files for its %2 places.</translation>
    </message>
    <message>
        <source>Export failed: the correction data could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 of %2 block files were written; these were not:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CardHandle</name>
    <message>
        <source>The calibration data held are those of the sender card %1: they are not written to the sender card %2.</source>
        <translation>The calibration data held are those of the sender card %1: they are not written to the sender card %2.</translation>
    </message>
    <message>
        <source>No sender card is connected.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card %1 is no longer connected.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ChipUpgradeSteps</name>
    <message>
        <source>%1 ,Progress：%2%</source>
        <translation>%1 ,Progress:%2%</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade succeeded</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No answer from the card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade failed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionFiles</name>
    <message>
        <source>Connection relationship export successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection File(*.ct *.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship import successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid csv file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid json file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender card changed meanwhile: the file was not imported.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionWiring</name>
    <message>
        <source>Connection relationship read successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship send failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another card came into use meanwhile: the wiring read was not shown.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core::ICore</name>
    <message>
        <source>Successful operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Based on Qt %1 (%2, %3 bit)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core::Internal::MainWindow</name>
    <message>
        <source>please input ip,name,ip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please keep the sending card on the same LAN as the computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Professional mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>User mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The language change will take effect after restart</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The manual is not installed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No program to show the manual was found: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updates cannot be checked: the update service is not installed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave professional debugging and go back to the start window?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Core::WarningDialog</name>
    <message>
        <source>Restart Complete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Later</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Warning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Got it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Restart...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart failed, please restart manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 in %2 seconds</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restart Complete.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorrectDataHelper</name>
    <message>
        <source>Layers in the cabinet: %1; under ALL the rates scale the layers from the fifth on: %2.</source>
        <translation>Layers in the cabinet: %1; under ALL the rates scale the layers from the fifth on: %2.</translation>
    </message>
    <message>
        <source>the file of board %1 was not deleted</source>
        <translation>the file of board %1 was not deleted</translation>
    </message>
    <message>
        <source>Layers in the cabinet: %1, none of them layer %2, which the type sends: %3.</source>
        <translation>Layers in the cabinet: %1, none of them layer %2, which the type sends: %3.</translation>
    </message>
    <message>
        <source>Layer %1, which the type sends, is not in both</source>
        <translation>Layer %1, which the type sends, is not in both</translation>
    </message>
    <message>
        <source>Under ALL each layer of the cabinet takes its own</source>
        <translation>Under ALL each layer of the cabinet takes its own</translation>
    </message>
    <message>
        <source>Layers in %1: %2, in the cabinet: %3. %4: it was not loaded.</source>
        <translation>Layers in %1: %2, in the cabinet: %3. %4: it was not loaded.</translation>
    </message>
    <message>
        <source>%1 could not be read in full: it was not loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is of the size of neither the board (%2 x %3) nor the cabinet (%4 x %5), or could not be read in full: it was not loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was not loaded</source>
        <translation>%1 was not loaded</translation>
    </message>
    <message>
        <source>Load Correct File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Correct File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Correct Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Correct Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase Correct Data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Correct File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export Correct File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Correction File(*.png *.jpg *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Correction File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct File Path is Empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture holds only the layer being edited: the cabinet&apos;s other layers are not exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds %2 x %3 pixels, the cabinet is %4 x %5: it was not loaded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A %1 picture does not keep the coefficients exactly: the cabinet is not exported. A .bin, .png or .bmp file keeps them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture holds only each pixel&apos;s colour, not all of its coefficients: the cabinet is not exported. A .bin file keeps them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cabinets changed while the dialog was open. Nothing was done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The LED boards were cut anew while the dialog was open. Nothing was loaded.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorrectGapTroubleshootWnd</name>
    <message>
        <source>What is the 100% ratio?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Maintain consistent resolution between the computer output source and the sending card input source; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Keep the input source of the sending card consistent with the output source of the sending card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About screen offset issue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the display connected to the sending card is a duplicate screen, if the starting position of the screen display is not set, it is prone to position deviation. Therefore, it is necessary to set the display connected to the sending card as an extended screen.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The screen does not respond after adjusting the gap data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the gapparameters are adjusted, the screen does not respond due to the following reasons:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. The gap switch is not turned on; </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Incorrect GPU settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Flower screen during adjustment of gap parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>During the process of adjusting the Gap parameters, the screen image was blurred due to the following reasons:  </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. The bypass switch on the upper computer is not turned on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>About reset and recovery functions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Reset: Reset the data of the gaps on the screen to 1.0;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Note: If the adjustment of the sewing data is completed, click &quot;Solidify&quot; to save the screen coefficient to avoid restoring the previous adjustment coefficient when the screen is powered off and restarted, which may cause the sewing coefficient to be lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Recovery: Reload to the last solidified data, with the screen display effect as the main focus, and the software repair coefficient is the latest software modification value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Unable to switch PCB mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When the light panel parameters are not configured/connected to the device, it is not supported to enter the light panel mode to adjust the coefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Regarding Erasure and Reload Functionality</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1. Erasure: Restores the calibration data on the screen to default values. The erasure time varies depending on the receiving card model. If performing the erasure-reload/erasure-power off-power on operation, the calibration data will still remain on the screen. Please resend the erasure command and wait for 10 seconds before performing other operations.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2. Reload: Restores the calibration data on the screen to the last solidified value.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CorrectManger::CorrectDataHelperManger</name>
    <message>
        <source>The calibration data went with their wiring while the folder was chosen: nothing was exported.</source>
        <translation>The calibration data went with their wiring while the folder was chosen: nothing was exported.</translation>
    </message>
    <message>
        <source>The page now shows another sender card: nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Full Screen Data Directory</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 files were imported, %2 were refused. %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its name does not begin with &quot;%2&quot; like the files before it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: unreadable, or not the size of cabinet %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabinet %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabinet %1: %2: %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: the wiring has no cabinet %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: no cabinet number at the end of its name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 was taken for cabinet %2, %3 of the same number was left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: its name is not in the naming rules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reason for failure: File name or size mismatch!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modules without connection relationships!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is no exists.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No calibration files that meet the specifications!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The correction data is empty. Please import and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A total of %1 files were exported, but %2 failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabinet %1: %2 is already written for cabinet %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabinet %1: %2 could not be written</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>This folder is the program&apos;s work folder (%1), which it empties. Please choose another folder.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LED boards of %1 x %2 pixels would cut the wall into %3 boards, more than the %4 it can number: the cabinets are not cut into them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cabinet layout changed: calibration data adjusted on %1 cabinet(s) and not exported was dropped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration data adjusted on %1 cabinet(s) and not exported</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cabinet %1 holds no data of the layer this correction type sends. Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The cabinets changed during the send. The send stopped.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The calibration data are those of another sender card&apos;s wall. Read the wiring of the card in use first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the wall shown</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source> (moved aside as %1)</source>
        <translation> (moved aside as %1)</translation>
    </message>
    <message>
        <source>The calibration data of %1 kept in %2 while another card was shown could not be read back for %3 cabinet(s): the file is damaged or gone and was not read%4. %5 cabinet(s) took their work not exported back from the card&apos;s work file; %6 cabinet(s) with such work lost it; the others hold no data until their files are loaded again.</source>
        <translation>The calibration data of %1 kept in %2 while another card was shown could not be read back for %3 cabinet(s): the file is damaged or gone and was not read%4. %5 cabinet(s) took their work not exported back from the card&apos;s work file; %6 cabinet(s) with such work lost it; the others hold no data until their files are loaded again.</translation>
    </message>
</context>
<context>
    <name>CorrectionPages</name>
    <message>
        <source>LED boards of %1 x %2 pixels do not divide cabinets of %3 x %4 pixels: the cabinets are not cut into them.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No sender card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender card: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Need to import a full screen correction file before performing sewing operations</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CorrectData </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The question was about the switches of %1, which the page no longer shows: nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The question was asked while no sender card was in use: nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CustomScreenInfo</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIP Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter Quantity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PIP Screen Number:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The input name cannot be empty</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>DisconnectRequest</name>
    <message>
        <source>The card %1 stays connected. %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>A page holds work on it that the cards do not keep yet.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FilePrompt</name>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade File(*.vkt *.bin)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GapDetectionDlg</name>
    <message>
        <source>Prior to operation, verify the on-screen display effect and select the appropriate graphic pattern to confirm proper seam correction performance.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReDetection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please choose the import method to ensure the accuracy of the current screen data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No corrected data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection successful. Please initialize the data and proceed with seam correction.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection failed, please retest or check the graphics card configuration again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Check Config</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReDetction</source>
        <translation>Detect again</translation>
    </message>
    <message>
        <source>Detection failed, please replace the computer and try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detecting in progress, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Current LED Pattern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloading</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloading in progress, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DetectionSuccess</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Correction Data file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DetectionFailed</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsPosTipWnd</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coordinate Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width * Height:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GroupSetting</name>
    <message>
        <source>OffLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Android Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Onlie</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>unKnow</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>组控</source>
        <translation>Group control</translation>
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Press and hold Ctrl to select multiple groups.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>组控工具</source>
        <translation>Group control tools</translation>
    </message>
    <message>
        <source>name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP adress</source>
        <translation>IP address</translation>
    </message>
    <message>
        <source>Dvice status</source>
        <translation>Device status</translation>
    </message>
    <message>
        <source>Inline status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Group control setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SetGroupInfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeleteGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AddGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeleteMultipleGroups</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ResetGroupName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Yes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete group: %1？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to delete groups: %1？</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>For inline groups where the master is not online, it is recommended to delete the rebuild or view the master status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inline groups with multiple masters are recommended to be deleted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cards did not take the setting: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cards did not delete the group: %1. Delete it again once they answer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideBody</name>
    <message>
        <source>《Previous</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next》</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version upgrade succeeded, preparing to restart the sender card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version upgrade succeeded, please restart the sender card manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please restart the sender card manually and press this button to end the disabling operation before proceeding to the next step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm whether the sender card is restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave the setup guide and go back to the start window?</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideConnection</name>
    <message>
        <source>Connection relationship read successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship send failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection File(*.ct *.csv)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship export successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship import successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid csv file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Invalid json format</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lightboard information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen pop-up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adapter Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideMainWindow</name>
    <message>
        <source>Caps lock turned on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter the correct password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Password cannot be empty!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original password error!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Inconsistent with new password!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>There are incorrect inputs!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully modified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modification failed. Please try again later.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>screen-navigation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>professional-debug</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please input a password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Remember</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Apply to each mode switch in this run</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>New password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Confirm password: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show password</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log in</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Back</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close the program?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The password in the settings file was refused: a password is 1 to 20 letters and digits.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The master password in the settings file was refused: a password is 1 to 20 letters and digits.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideReceiveCard</name>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard-MCU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard-FPGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light-board Param Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DistributeCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive card info refresh completion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Opening file path...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GuideSenderCard</name>
    <message>
        <source>The MCU chip will be forced to reboot immediately after the upgrade, and the last upgrade is recommended.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCardList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCU:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Android:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCardFPGA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.0 System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA Video Resolutions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh complete.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade of %1 ended: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Version of %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HDMIChipSettingDlg</name>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMIChip Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please delete previous PIP mode!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save canceled</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No PIP mode to copy, please refresh.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The display area must be 1 x 1 to %1 x %2 pixels.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The device restarts by itself after a resolution is set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split screen settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dual screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triple screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quad screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quintuple screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4:3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>16:9</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Window</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Z:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit channel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Touch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SetEDID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen %1 shows %2, which the sources of the other windows do not allow: choose another source.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>HdmiChipTables</name>
    <message>
        <source>The card in use is not the card this dialog shows: nothing was written. Press Refresh to show the card in use.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ImportTipDialog</name>
    <message>
        <source>&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;System identification that &lt;/font&gt;&lt;font color=&apos;#0085FF&apos; style=&quot;line-height: 5;&quot;&gt;you need to continue to select the position of the light board of the source of the imported file &lt;/font&gt;&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;before you can import the box correction data to the light board. Please click to select the light board.&lt;/font&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>LampDataTip</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategy</name>
    <message>
        <source>Brightness Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BrightnessStrategyList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(Up to 30 policies can be supported.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EditMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add New Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Update Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScreenMiniBrightness(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScreenMaxiBrightness(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EnvironmentMiniBrightness(Lux)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EnvironmentMaxiBrightness(Lux)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BrightnessVariationRange(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeVariationRange(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefauleBrightness(%)</source>
        <translation>Default brightness (%)</translation>
    </message>
    <message>
        <source>Refresh succeeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No strategys to delete.</source>
        <translation>No strategies to delete.</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Deleting...(Succeeded: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete succeeded.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Delete failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No strategys to update.</source>
        <translation>No strategies to update.</translation>
    </message>
    <message>
        <source>Updated.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Updating...(Succeeded: %1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The list was of another card: it was read again from the card in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The strategies of the card in use could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategyAdvancedSetting</name>
    <message>
        <source>Advanced Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness Variation Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time Variation Range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategySetting</name>
    <message>
        <source>Policy settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>If the default brightness is inconsistent for different time periods, please set them separately.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sensor type: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Implement</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+ Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>- Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum number of policy setting items: %1   There are currently %2 in total</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter a valid device name first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing strategy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These strategies were made for a card that is no longer the one in use: nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCColorCtrl</name>
    <message>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ColorGamut</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AdvancedColor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import/Export Operation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optioans</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>CorrectCoefficient</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No maximum gray value can be read from %1: no gamma was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show or hide the colour gamut settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading the wiring of the card in use...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The receiving cards of %1 could not be read: no gamma was sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCConnection</name>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Row:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Column:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Current</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Add</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Create</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum bandwidth:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>All sender</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Main Recard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Backup Recard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sendcard Back up</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adapter Port</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another card came into use meanwhile: the edit was not taken.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCorrect_new</name>
    <message>
        <source>the rates were not set</source>
        <translation>the rates were not set</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1: not a readable correction file, or it cannot be cut into cabinets of %2 x %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a screen of %2 x %3, the wall&apos;s screen is %4 x %5: nothing was imported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>At present, the proportion of out-of-line pixels is adjusted to %1%!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed! File length mismatch.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The adjustable upper limit of the box has been reached, please replace the light Operate after the position reaches the lamp panel %1/%2/%3/%4.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The lamp-panel gains of %1 could not be read from its receiving card: nothing was written, so that the card keeps the board&apos;s other gains. Please try again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CorrectData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MultiBatchAdjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct Deal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Grayscale Fine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hyper bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma linked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In the PCB mode, it supports quick adjustment of the correction coefficient.After the coefficient adjustment is completed, it needs to be sent to take effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Pos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finely</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>senior</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BG</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal Step：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finely Step：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R_R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R_G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R_B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G_R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G_G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G_B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B_R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B_G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B_B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>类型</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>4P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>4L</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CHZIP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC_Lum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC_Chroma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ExportALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ImportALL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray AutoErase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Erase</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>网口</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>箱体</source>
        <translation>Cabinet</translation>
    </message>
    <message>
        <source>广播</source>
        <translation>Broadcast</translation>
    </message>
    <message>
        <source>第一段</source>
        <translation>First segment</translation>
    </message>
    <message>
        <source>拉伸系数</source>
        <translation>Stretch factor</translation>
    </message>
    <message>
        <source>第三段</source>
        <translation>Third segment</translation>
    </message>
    <message>
        <source>第二段</source>
        <translation>Second segment</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>End</translation>
    </message>
    <message>
        <source>起始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>Correct data is not solidified, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct data is not solidified on %1, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solidify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The adjustment parameters for multiple batches of light panels have not been saved yet. Please save before leaving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The adjustment parameters for multiple batches of light panels on %1 have not been saved yet. Please save before leaving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High gray correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R64 series high-precision chromaticity correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low gray correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>First stage brightness correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Second stage brightness correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Third stage brightness correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fourth stage brightness correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromatic correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chromaticity compression correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full grayscale correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Medium gray correction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>通用色度</source>
        <translation>General chromaticity</translation>
    </message>
    <message>
        <source>高精度色度</source>
        <translation>High-precision chromaticity</translation>
    </message>
    <message>
        <source>亮度全灰阶</source>
        <translation>Full-grayscale luminance</translation>
    </message>
    <message>
        <source>色度全灰阶</source>
        <translation>Full-grayscale chromaticity</translation>
    </message>
    <message>
        <source>Curing failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing will erase all calibration data on the screen. Are you sure you want to erase it?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds only the layer being edited: the cabinets&apos; other layers are not exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Sucess!</source>
        <translation>Import succeeded!</translation>
    </message>
    <message>
        <source>Reload failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloading...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open gray file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>graybin files(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gray table holds %1 bytes; the receiving cards take 12288 or 16384 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>invalid parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoErase Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoErase successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AutoErase failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erase successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct data should be solidified and exported, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The correct data of %1 should be solidified and the data exported, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solidify and export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The corrected data has been modified. Please export before leaving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next, start exporting the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing successful! %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing failed! %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Calibration affects screen display. Please turn off simulation first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation mode affects display. Turn off calibration first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off calibration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The segment table read cannot be shown: a stretch value is out of range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The segment table shown is of %1, not of %2: nothing was written. Read the table of %2 first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its correction data on the Correct page is not solidified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its multi-batch adjustment parameters on the Correct page are not saved.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page shows another card now: nothing was done.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCusSCListItemWidget</name>
    <message>
        <source>StandBy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Android Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Online</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Offline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SingleSystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DoubleSys Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DoubleSys Backup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IP info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hotspot setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutout settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Link Info.:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sender card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BackupType:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Details</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sub-card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DisConnect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Network error, please check and reconnect.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Change the send card name: &quot;%1&quot;, confirm?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it does not answer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no longer found</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender card %1 could not be connected: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Click to make this card the one in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>it is no longer connected</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The sender card %1 could not be made the card in use: %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCusStrategyListItemMgr</name>
    <message>
        <source>Invalid time range.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time range overlaps.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCusStrategyListItemWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-brightness Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Brightness Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Environment Brightness Limit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCusUpdateStrategyListItemWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCEDIDSetting</name>
    <message>
        <source>Enter text, up to 13 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter text, 3 letters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter text, up to 4 characters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enter text, up to 8 numbers</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Partial Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>InputSource</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ChannelID:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only some HDMI programs support. If fails, please check the program information.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Width</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pixel Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Product Name </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manufacture Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Product Code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Week of Manufacture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Year of Manufacture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set EDID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please enter 3 upper letter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the file has no EDID header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the checksum of the file&apos;s base block is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the file names %1 extension blocks; the card takes the base block and one.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the checksum of the file&apos;s extension block is wrong.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the card&apos;s EDID could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not saved: the card&apos;s EDID could not be read.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not saved: %1 could not be written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: there is no timing for %1 x %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the card&apos;s EDID has no product name descriptor.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the manufacturer needs 3 letters.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 not written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting EDID...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card in use is not the card this dialog was opened for: nothing was done. Open the dialog again to work on the card in use.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the file holds %1 bytes; the card takes an EDID of %2 bytes.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the card stopped taking it after %1 of its %2 pieces. Its previous EDID was written back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EDID not written: the card stopped taking it after %1 of its %2 pieces, and its EDID is left incomplete. Write the EDID again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCGammaTable</name>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Options</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDR</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Color Depth Broaden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>GaryScaleLevel:</source>
        <translation>Grayscale level:</translation>
    </message>
    <message>
        <source>MinGrayScale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxGrayScale:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imported file properties:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read only</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Node</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R_Int</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R_Dec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G_Int</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G_Dec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B_Int</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B_Dec</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1bit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Importing gamma file...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The values do not rise from the first node to the last: this is no gamma table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Generate failure.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sending Gamma...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed: the card&apos;s gamma switches are as before.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed: the card&apos;s gamma switches could not be set back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another card came into use while the file was being chosen: the gamma table was not sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCHDMIChipAdvSetting</name>
    <message>
        <source>Applying the user mode, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMIChip Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Same Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI Out</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DP Out:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>please set HDMI load information and split screen after updating the screen Parameter file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Are you sure to reset?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Customize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the screen window first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced  Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI On-load</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preset Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Split screen settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dual screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Triple screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quardruple Screen</source>
        <translation>Quad screen</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Full</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Original</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen %1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Audio Source:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SaveUserMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DelUserMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModifyName</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OutSource settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI Out 1:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI Out 2:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SetEDID</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable Pixel Width * Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>In use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>addCustom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please rename the custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card cannot keep these letters of the name: %1. Please rename the custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The HDMI settings of the card in use could not be read: nothing was written. Press Refresh to read them again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No display area was sent: no preset resolution fits %1 x %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No display area was sent: %1 x %2 has a side of 0.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCMonitor</name>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PortIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>ModulePackageLoseRate(Max)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleBitErrorRate(Max)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PortPackageLoseRate(Max)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PortBitErrorRate(Max)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCardType</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DisplayDriverStatus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PowerStatus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CheckMonitorInfo Failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>celsius</source>
        <translation> °C</translation>
    </message>
    <message>
        <source>MainCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BackeUpCard</source>
        <translation>Backup card</translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCMonitorPage</name>
    <message>
        <source>Click for more information &gt;&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>return</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-PackageLoseRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-BitErrorRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ErrorBitRateClean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Power Status</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Only view alarm data</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Alarm Configuration</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*When exceeding the set range,the monitoring value will display an alarm status in red font</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PackageLoseRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BitErrorRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>or</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PortIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tempature</source>
        <translation>Temperature</translation>
    </message>
    <message>
        <source>LVDS%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>celsius</source>
        <translation> °C</translation>
    </message>
    <message>
        <source>Package Lose Rate: %1
Bit Error Rate: %2
Receive Packages: %3
Correct Packages: %4
Total Packages: %5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCMonitorTables</name>
    <message>
        <source>Bad reply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCParaEngine</name>
    <message>
        <source>Assignment Register</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>When a specified register is enabled, the read and send processes the specified address, length, network port, and container information</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>导入灯板参数</source>
        <translation>Import LED Board Parameters</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>Send</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>固化</source>
        <translation>Cure</translation>
    </message>
    <message>
        <source>SenderCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Getting data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card %1 came into use during the export: the file saved may hold its parameters instead of those of the card %2. Export again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its module parameters are being exported on the ParameterEngine page.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCProgressDialog</name>
    <message>
        <source>Processing ...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCReceiveCard</name>
    <message>
        <source>Param Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCardNUm</source>
        <translation>Receiving cards</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BroadCast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Edit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address(Hex):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length(Dec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CheckReceiveCardInfo Failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive card info refresh completion.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save successfully!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Writing parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.(Failed to write parameter)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.(Failed to import file)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reading parameters...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data length does not match</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The address is out of range. Please set a valid address.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.(A light-board parameter file holds exactly %1 bytes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light-board Parameter File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.(The file holds no receiving-card feature list)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operation failed.(The file gives no LED board size)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card written is no longer the card in use: its gamma was not sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCScreen</name>
    <message>
        <source>Getting data...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Could not read the card&apos;s data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PreviewMonitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CancelPreview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No connection was detected. Please confirm that the connection has been drawn.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Detected that no pre stored image has been imported. Please import the image.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was set: the card still shows every cabinet on the first one, as it did not take its own wiring back. Set the single box again once it has taken it.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be loaded: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save succeed, But setting failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The brightness range cannot be read from the card. Nothing was changed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card&apos;s own wiring could not be given back: it still shows every cabinet on the first one. It is sent again when the next display ends or the page is left.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card the range was read from is no longer in use: nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pictures (*.bmp *.jpg *.jpeg *.png *.heic)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card %1 is no longer connected: it keeps showing every cabinet on the first one until it is connected again, when it gets its own wiring back.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The single box was not set: the card&apos;s own wiring could not be read, so it could not be given back afterwards.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCSenderCard</name>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Switch</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3.0 System</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lock screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low delay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10Bit Source</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>24Bit Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SCS</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ErrorBitRateClean</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FPGA Video Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolutions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cutout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ZoomMode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Zoom Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register Read/Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Address(Hex):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Length(Dec):</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Write</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Register File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Black</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Right Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Left Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient Red</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient Green</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient Blue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gradient White</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Horizontal line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vertical line</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Slash</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Custom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Test Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCard Test</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lamp board positioning</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speed: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Space：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Pos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen not identified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Box width and height not identified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Light board width and height not identified</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The receiving cards call for the other setting of: %1. Click the switch to send it.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCSplitWindowItem3rd</name>
    <message>
        <source>Screen %1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCUpdateBrightnessStrategy</name>
    <message>
        <source>Update</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScreenMiniBrightness(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ScreenMaxiBrightness(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EnvironmentMiniBrightness(Lux)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>EnvironmentMaxiBrightness(Lux)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BrightnessVariationRange(%)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TimeVariationRange(s)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefauleBrightness(%)</source>
        <translation>Default brightness (%)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing strategy...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Execute failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These strategies are of a card that is no longer the one in use: nothing was written.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCUpgrade</name>
    <message>
        <source>Another card came into use while the upgrade waited for your word: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade type or file changed while the upgrade waited for your word: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCard-MCU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCard-FPGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard-MCU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard-FPGA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI Decoding Chip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC correct File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>System Version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCU:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Android:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCard FPGA:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Type:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FilePath:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Status:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Program Name:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error Message:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OTA</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DistributeCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>updateing</source>
        <translation>Updating</translation>
    </message>
    <message>
        <source>updateing success</source>
        <translation>Update succeeded</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select the upgrade type.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DC correct File(*.vkc *.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade File(*.vkt *.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version upgrade succeeded, please restart the sender card manually.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The version upgrade succeeded, preparing to restart the sender card.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please restart the sender card manually and press this button to end the disabling operation before proceeding to the next step.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please confirm whether the sender card is restarted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another card came into use while the receiving cards were being chosen: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade type or file changed while the receiving cards were being chosen: nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The upgrade type changed while the file was being chosen: choose the file again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another card came into use while the file was being chosen: choose the file again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choose another file.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card %1 is not on the network: it cannot be asked to register its programs.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ConnectionEdit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SenderCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ColorControl</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ParameterEngine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>组控</source>
        <translation>Group control</translation>
    </message>
    <message>
        <source>SenderCardList</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Search:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>search</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide the sender card list</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Show the sender card list</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MaskWidget</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Syncing, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>OperatingInstructionsDlg</name>
    <message>
        <source>Display Settings - 1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensure that the resolution of the computer output source, sending card input source, and sending card output source are consistent;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings - 2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ensure that the refresh rate of the sending card is 60p or 30p;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings - 3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select all video input ranges;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings - 4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The test screen turns black, and the text content needs to be switched on/off;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings - 5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The color depth should be 8-bit and the color encoding format should be RGB;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings - 6</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Night mode needs to be turned off;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Operating instructions</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Controllable settings on the upper computer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is the Correct switch on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is the bypass switch on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is the connection configured?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Is the Gap switch on?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Prev</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Finish</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File does not exist!(%1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Manual</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ProgressMessageWnd</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restarting...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unable to open the ADC temperature acquisition curve value table.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Open Correction File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ah ooooooooooooooo!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Sorry! %1 crashed. Crash file:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Failed to start %1, please run the program manually...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The program is already running but does not answer: it may be busy. Ending it loses the work not saved in it. End it and start anew?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correction File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Erasing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Picture Correction File(*.png *.jpg *.bmp)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reloading...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>RCStatusTable</name>
    <message>
        <source>PortIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HardWareVer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SoftwareVer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MCUVer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ProtocolVer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PackageLoseRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BitErrorRate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Receive Packages:%1
Total Packages:%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Correct Packages:%1
Total Packages:%2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ResetPCBDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ResetPCBSize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset PCBSize Success!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ScreenParaRecord</name>
    <message>
        <source>The file is not JSON: %1 at byte %2.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The file holds no &quot;Param&quot; object.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number from 0 to %2.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SeparateWiringWnd</name>
    <message>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>SetHotspotDlg</name>
    <message>
        <source>热点设置</source>
        <translation>Hotspot setting</translation>
    </message>
    <message>
        <source>无线热点开关</source>
        <translation>Wireless hotspot</translation>
    </message>
    <message>
        <source>SSID：</source>
        <translation>SSID:</translation>
    </message>
    <message>
        <source>输入密码：</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>Show password</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SetSingleSenderIpDlg</name>
    <message>
        <source>IP地址(I)：</source>
        <translation>IP address(I):</translation>
    </message>
    <message>
        <source>子网掩码(U)：</source>
        <translation>Subnet mask(U):</translation>
    </message>
    <message>
        <source>网关(D)：</source>
        <translation>Gateway(D):</translation>
    </message>
    <message>
        <source>DNS1：</source>
        <translation>DNS1:</translation>
    </message>
    <message>
        <source>DNS2：</source>
        <translation>DNS2:</translation>
    </message>
    <message>
        <source>IP信息</source>
        <translation>IP information</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>Obtain an IP address automatically</translation>
    </message>
    <message>
        <source>使用下面IP地址</source>
        <translation>Use the following IP address</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>SwitchTipsDlg</name>
    <message>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tips</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestPositionWnd</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestScreenHelper</name>
    <message>
        <source>%1-%2-%3 : send correct data failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-%2-%3 : send correct data timeout</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-%2-%3 : send correct data succeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send correct data succeed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1-%2-%3 : send progress: %4%</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Another calibration data send is running. Please wait until it ends.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Close</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradeCard</name>
    <message>
        <source>Another card came into use while the upgrade was being prepared: nothing was sent to %1.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradeManagerDlg</name>
    <message>
        <source>SendCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DistributeCard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ReceiveCardMCU</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>AndroidSystem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CheckUpgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DownLoad</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The package file is missing or damaged, please download it again.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>VersionDialog</name>
    <message>
        <source>About %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br/&gt;Version %1-%2&lt;br/&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;%2&lt;br/&gt;%3%4%5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&lt;br/&gt;The birth of %1 is inseparable from &lt;a href=&quot;%2&quot;&gt;&lt;font color = white&gt;%3&lt;/a&gt;.&lt;/br&gt;</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>open source software</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>File open failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed: the file could not be written whole.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed: pictures cannot be written in this format.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed: the file name is too long.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ZoomableDlg</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>addGroup</name>
    <message>
        <source>AddGroup</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>IsInline</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The combination cannot be set to an inline group</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>SetGroupInfo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Master</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>hint</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot add a main control equipment in some group!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>These cards did not take the group: %1. Set the group again once they answer.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>brightnessRangeSettingWnd</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness range</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Complete </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mcScreen</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warm</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cool</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>RGB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CCT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Hide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Warm(Rad)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Default(White)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cool(Blue)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>G</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>B</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>InputSource:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Android</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DP</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Windows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>radioBtnHide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>2560 x 1440(1440P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1920 x 1080(1080P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1600 x 900(900P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1280 x 720(720P)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Input Signal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Load Signal:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PassiveScreenDisplay</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PreStored</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HDMI Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness Strategy</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>BlackScreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>LastFrame</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Please select an image!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>*Support image formats such as. bmp. jpg. jpeg. png. heic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>SingleBox</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fit:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Centered</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Stretching</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coor:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Preview</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mute</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness range</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>mcgap_new</name>
    <message>
        <source>Data sent and not solidified</source>
        <translation>Data sent and not solidified</translation>
    </message>
    <message>
        <source>The screen of the detection&apos;s card is not known: the detection picture was not sent.</source>
        <translation>The screen of the detection&apos;s card is not known: the detection picture was not sent.</translation>
    </message>
    <message>
        <source>Initialize to factory parameters</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper-left value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom-right value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap detection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enable ByPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Common</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-precision</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CorrectData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Disable ByPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Locking...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Number</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mark</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Screen Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send Type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>6P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>8P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Low Gray</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CH</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Start Pos</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Coefficient Adjustment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>extremity</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Form:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standard</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>High-pre...</source>
        <translation>High-precision</translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1-4</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↑</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>↓</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>/</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upper-left</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Average</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Bottom-right</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reload</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solidify</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import Sucess!</source>
        <translation>Import succeeded!</translation>
    </message>
    <message>
        <source>Import Fail!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap affects screen display. Please turn off simulation first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off simulation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Continue</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simulation mode affects display. Turn off Gap first.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Turn off Gap</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovering...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Successfully restored, please refer to the actual screen effect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Recovery failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executing...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Data should be solidified and exported, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The gap data of %1 should be solidified and the data exported, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Solidify and export</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap data is not solidified, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap data is not solidified on %1, are you sure you want to leave?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The data has been modified. Please export before leaving.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Leave</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Next, start exporting the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing successful! %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Curing failed! %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gap File(*.png)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>File loading failed!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Import successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization will restore the [currently selected seam data] to factory settings. Are you sure you want to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initialization will restore the [entire screen data] to factory settings. Are you sure you want to proceed?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Initializing, please wait...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Reset successful!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wall is still in gap-test mode: its receiving cards did not take the change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Its seams on the Gap page are not solidified.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The page shows another card now: nothing was done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No wall is shown: nothing was exported.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>No wall is shown: nothing was reset.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, the wall %3 x %4: it holds no seam values of this wall.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wall is %1 x %2 pixels, more than the %3 pixels a side the gap pattern window shows: no seam pattern or gap picture of it can be made.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The wall of %1 is still in gap-test mode: its receiving cards did not take the change.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Seam values set in gap mode and not exported</source>
        <translation>Seam values set in gap mode and not exported</translation>
    </message>
    <message>
        <source>Calibration data adjusted on %1 cabinet(s) and seam values set in gap mode, not exported</source>
        <translation>Calibration data adjusted on %1 cabinet(s) and seam values set in gap mode, not exported</translation>
    </message>
    <message>
        <source>the wall shown</source>
        <translation>the wall shown</translation>
    </message>
</context>
<context>
    <name>mcscothersetting</name>
    <message>
        <source>Set</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>pageUsermode</name>
    <message>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>FileUpgradeDataDriver</name>
    <message>
        <source>The card changed while the upgrade waited for your word.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The receiving cards were read again while the upgrade waited for your word: press Upgrade in the card&apos;s row again.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReceiverBit</name>
    <message>
        <source>These receiving cards did not report their register and were left as they were: %1.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>port %1 card %2</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>UpgradePackage</name>
    <message>
        <source>%1 carries no version line: that it is a %2 package, its version and that it arrived whole cannot be checked before it is sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Send it all the same?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 cannot be sent as %2: no package of that type can be checked.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 carries version %2 and nothing more to check: that it is a %3 package and arrived whole cannot be checked before it is sent.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a DC header that does not add up: a block of %2 × %3 pixels takes %4 bytes, it announces %5.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 has a damaged DC header: its checksum does not match.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds DC correction data of an unknown kind (%2).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 holds more than its header announces: %2 bytes of data announced, %3 held.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is DC correction data, not a %2 package.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is a firmware package, not DC correction data.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is cut short: it ends inside its DC header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is cut short: its header announces %2 bytes of data, the file holds %3.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is damaged: its data do not match the digest in its header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not DC correction data: it does not begin with the DC header.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is not a sound firmware package: its version line is cut short or damaged.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>Trimwise</name>
    <message>
        <source>Export failed: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Gray Fine</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HyperBit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>HyperBit2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Module Param</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ModuleParam File(*.bin)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PCB category: %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Save File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Smart Setting</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tip</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>PageNavigator</name>
    <message>
        <source>Loading the page...</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ShownCard</name>
    <message>
        <source>The page shows no sender card yet: nothing was done.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The card %1 is no longer the card in use: nothing was done.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>WorkGuard</name>
    <message>
        <source>Discard</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>%1 on %2 would be lost.</source>
        <translation>%1 on %2 would be lost.</translation>
    </message>
</context>
<context>
    <name>CorrectManger::WorkFiles</name>
    <message>
        <source>The calibration work on %1 that was not exported could not be kept in %2: %3</source>
        <translation>The calibration work on %1 that was not exported could not be kept in %2: %3</translation>
    </message>
    <message>
        <source>The calibration work file of %1 is damaged and was not read; it was moved aside as %2.</source>
        <translation>The calibration work file of %1 is damaged and was not read; it was moved aside as %2.</translation>
    </message>
    <message>
        <source>The calibration work file of %1 is damaged and was not read; it could not be moved aside (%2) and is left as it is, %3: the work on this card is not kept until it can be moved.</source>
        <translation>The calibration work file of %1 is damaged and was not read; it could not be moved aside (%2) and is left as it is, %3: the work on this card is not kept until it can be moved.</translation>
    </message>
    <message>
        <source>The calibration work file of %1, %2, could not be removed (%3): its work, exported or let go, would come back as not exported after a restart.</source>
        <translation>The calibration work file of %1, %2, could not be removed (%3): its work, exported or let go, would come back as not exported after a restart.</translation>
    </message>
</context>
</TS>

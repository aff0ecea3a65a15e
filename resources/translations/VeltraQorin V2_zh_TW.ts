<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>AdvanceScreenPara</name>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Advanced Video Settings</source>
        <translation>進階視訊設定</translation>
    </message>
    <message>
        <source>import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Read failed!</source>
        <translation>讀取失敗！</translation>
    </message>
    <message>
        <source>Read Success!</source>
        <translation>讀取成功！</translation>
    </message>
    <message>
        <source>PixelClock overflow, please reset parameters!</source>
        <translation>像素時脈超出範圍，請重新設定參數！</translation>
    </message>
    <message>
        <source>Send failed!</source>
        <translation>傳送失敗！</translation>
    </message>
    <message>
        <source>The timing shown was read for another sender card: nothing was sent. Read it from this card first.</source>
        <translation>顯示的時序是為另一張發送卡讀取的：未傳送任何內容。請先從本卡讀取。</translation>
    </message>
    <message>
        <source>Same ScreenParameters,please modify...</source>
        <translation>螢幕參數相同，請修改……</translation>
    </message>
    <message>
        <source>Send Success, sendcard restart...</source>
        <translation>傳送成功，發送卡正在重新啟動……</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>未選擇檔案。</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>無法開啟檔案：%1</translation>
    </message>
    <message>
        <source>Import success.</source>
        <translation>匯入成功。</translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation>匯入失敗。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>匯出成功。</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>匯出失敗。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>HSyncWidth</source>
        <translation>行同步寬度</translation>
    </message>
    <message>
        <source>HSyncBackPorch</source>
        <translation>行同步後沿</translation>
    </message>
    <message>
        <source>HSyncFrontPorch</source>
        <translation>行同步前沿</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>VSyncWidth</source>
        <translation>場同步寬度</translation>
    </message>
    <message>
        <source>VSyncBackPorch</source>
        <translation>場同步後沿</translation>
    </message>
    <message>
        <source>VSyncFrontPorch</source>
        <translation>場同步前沿</translation>
    </message>
    <message>
        <source>minPixelClk</source>
        <translation>最小像素時脈</translation>
    </message>
    <message>
        <source>VFreq</source>
        <translation>場頻</translation>
    </message>
    <message>
        <source>HPolar</source>
        <translation>行極性</translation>
    </message>
    <message>
        <source>VPolar</source>
        <translation>場極性</translation>
    </message>
    <message>
        <source>TotalPixelWidth</source>
        <translation>總像素寬度</translation>
    </message>
    <message>
        <source>TotalPixelHeight</source>
        <translation>總像素高度</translation>
    </message>
    <message>
        <source>TotalPixelClk</source>
        <translation>總像素時脈</translation>
    </message>
    <message>
        <source>Another sender card came into use while the file was being chosen: nothing was imported.</source>
        <translation>選擇檔案期間另一張發送卡已投入使用：未匯入任何內容。</translation>
    </message>
</context>
<context>
    <name>AdvancedColorSetting</name>
    <message>
        <source>This feature is not supported!</source>
        <translation>不支援此功能！</translation>
    </message>
    <message>
        <source> RGB Component Adjustment</source>
        <translation> RGB分量調節</translation>
    </message>
    <message>
        <source>Background Color Setting</source>
        <translation>背景色設定</translation>
    </message>
    <message>
        <source>Grayscale Mode</source>
        <translation>灰階模式</translation>
    </message>
    <message>
        <source>Contrast Priority</source>
        <translation>對比度優先</translation>
    </message>
    <message>
        <source>Grayscale Priority</source>
        <translation>灰階優先</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Reading ReceiveCard Failed!</source>
        <translation>讀取接收卡失敗！</translation>
    </message>
    <message>
        <source>Reading SendCard Failed!</source>
        <translation>讀取發送卡失敗！</translation>
    </message>
    <message>
        <source>Setting ReceiveCard Failed!</source>
        <translation>設定接收卡失敗！</translation>
    </message>
    <message>
        <source>Setting SendCard Failed!</source>
        <translation>設定發送卡失敗！</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>The receiving card is not connected, please connect the receiving card!</source>
        <translation>接收卡未連接，請連接接收卡！</translation>
    </message>
    <message>
        <source>Refresh Success!</source>
        <translation>重新整理成功！</translation>
    </message>
    <message>
        <source>Refresh Failed!</source>
        <translation>重新整理失敗！</translation>
    </message>
</context>
<context>
    <name>AutoConnection</name>
    <message>
        <source>Connection relationship send failed.</source>
        <translation>連接關係發送失敗。</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>No received card found</source>
        <translation>未找到接收卡</translation>
    </message>
    <message>
        <source>Receiving card %1 of port %2 reports no cabinet size: no connection was built.</source>
        <translation>埠 %2 的接收卡 %1 未報告箱體尺寸：未建立連接關係。</translation>
    </message>
    <message>
        <source>Receiving card %1 of port %2 reports a cabinet of %3 x %4 pixels, more than the %5 a side a wiring holds: no connection was built.</source>
        <translation>埠 %2 的接收卡 %1 報告的箱體為 %3 x %4 像素，超過連接關係每邊可容納的 %5：未建立連接關係。</translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation>連接關係讀取失敗。</translation>
    </message>
</context>
<context>
    <name>BackUpSettingsDlg</name>
    <message>
        <source>Back Up</source>
        <translation>備份</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>備份</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>內部</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>卡間</translation>
    </message>
    <message>
        <source>Current backup</source>
        <translation>當前備份</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主卡</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>備卡</translation>
    </message>
    <message>
        <source>Operation type:</source>
        <translation>操作方式：</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自動</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手動</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>網口</translation>
    </message>
    <message>
        <source>Master:</source>
        <translation>主：</translation>
    </message>
    <message>
        <source>Backup:</source>
        <translation>備：</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Deleting the source network port will also delete the backup network port. Do you want to confirm the deletion?</source>
        <translation>刪除源網口將同時刪除其備份網口，確認刪除嗎？</translation>
    </message>
    <message>
        <source>Invalid backup data.</source>
        <translation>無效的備份資料。</translation>
    </message>
</context>
<context>
    <name>BlinkDialog</name>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
</context>
<context>
    <name>BottomImage</name>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
</context>
<context>
    <name>BrightnessRangeSettingWnd</name>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Full range display indicates that the brightness of the receiving card screen removes the minimum brightness limit.</source>
        <translation>全範圍顯示表示接收卡屏幕亮度取消最低亮度限制。</translation>
    </message>
    <message>
        <source>The &apos;Restricted&apos; range indicates that there is a minimum brightness value limit for the receiving card screen brightness, to avoid accidental operation of turning the screen completely black.</source>
        <translation>「受限」範圍表示接收卡屏幕亮度有最低亮度限制，以避免誤操作使屏幕完全變黑。</translation>
    </message>
</context>
<context>
    <name>CBinPixelData</name>
    <message>
        <source>%1 has no layer %2.</source>
        <translation>%1 沒有第 %2 層。</translation>
    </message>
    <message>
        <source>The cabinets&apos; files make a screen of %1 x %2 pixels, not %3 x %4.</source>
        <translation>箱體檔案拼成的螢幕為 %1 x %2 像素，而不是 %3 x %4。</translation>
    </message>
    <message>
        <source>Two cabinets&apos; files have one number.</source>
        <translation>兩個箱體檔案的編號相同。</translation>
    </message>
    <message>
        <source>The cabinets&apos; files hold different register bytes (%1): one screen file cannot give the cards each cabinet&apos;s.</source>
        <translation>箱體檔案的暫存器位元組各不相同（%1）：一個整屏檔案無法給各卡各箱體自己的暫存器位元組。</translation>
    </message>
    <message>
        <source>%1 is not a readable correction file of the size and layers of the other cabinets&apos; files.</source>
        <translation>%1 不是與其他箱體檔案尺寸和層數相同的可讀校正檔案。</translation>
    </message>
    <message>
        <source>The cabinets&apos; files do not fill the screen: %1 files for its %2 places.</source>
        <translation>箱體檔案填不滿螢幕：%1 個檔案，螢幕有 %2 個位置。</translation>
    </message>
    <message>
        <source>Export failed: the correction data could not be written.</source>
        <translation>匯出失敗：無法寫入校正資料。</translation>
    </message>
    <message>
        <source>%1 of %2 block files were written; these were not:</source>
        <translation>已寫入 %2 個分塊檔案中的 %1 個，以下檔案未寫入：</translation>
    </message>
</context>
<context>
    <name>CardHandle</name>
    <message>
        <source>The calibration data held are those of the sender card %1: they are not written to the sender card %2.</source>
        <translation>目前的校正資料屬於發送卡 %1：不會寫入發送卡 %2。</translation>
    </message>
    <message>
        <source>No sender card is connected.</source>
        <translation>未連接發送卡。</translation>
    </message>
    <message>
        <source>The card %1 is no longer connected.</source>
        <translation>發送卡 %1 已不再連接。</translation>
    </message>
</context>
<context>
    <name>ChipUpgradeSteps</name>
    <message>
        <source>%1 ,Progress：%2%</source>
        <translation>%1 ,進度：%2%</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>準備中</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>發送中</translation>
    </message>
    <message>
        <source>Upgrade succeeded</source>
        <translation>升級成功</translation>
    </message>
    <message>
        <source>Upgrade canceled</source>
        <translation>升級已取消</translation>
    </message>
    <message>
        <source>No answer from the card</source>
        <translation>板卡無應答</translation>
    </message>
    <message>
        <source>Upgrade failed</source>
        <translation>升級失敗</translation>
    </message>
</context>
<context>
    <name>ConnectionFiles</name>
    <message>
        <source>Connection relationship export successfully.</source>
        <translation>連接關係匯出成功。</translation>
    </message>
    <message>
        <source>Connection File(*.ct *.csv)</source>
        <translation>連接檔案(*.ct *.csv)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Connection relationship import successfully.</source>
        <translation>連接關係匯入成功。</translation>
    </message>
    <message>
        <source>Invalid csv file.</source>
        <translation>無效的csv檔案。</translation>
    </message>
    <message>
        <source>Invalid json file.</source>
        <translation>無效的json檔案。</translation>
    </message>
    <message>
        <source>The sender card changed meanwhile: the file was not imported.</source>
        <translation>其間發送卡已變更：檔案未匯入。</translation>
    </message>
</context>
<context>
    <name>ConnectionWiring</name>
    <message>
        <source>Connection relationship read successfully.</source>
        <translation>連接關係讀取成功。</translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation>連接關係讀取失敗。</translation>
    </message>
    <message>
        <source>Connection relationship send failed.</source>
        <translation>連接關係發送失敗。</translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation>連接關係發送成功。</translation>
    </message>
    <message>
        <source>Another card came into use meanwhile: the wiring read was not shown.</source>
        <translation>其間另一張發送卡已開始使用：讀取的連接關係未顯示。</translation>
    </message>
</context>
<context>
    <name>Core::ICore</name>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>operation failed.</source>
        <translation>操作失敗。</translation>
    </message>
    <message>
        <source>Based on Qt %1 (%2, %3 bit)</source>
        <translation>基於 Qt %1（%2，%3 位元）</translation>
    </message>
</context>
<context>
    <name>Core::Internal::MainWindow</name>
    <message>
        <source>please input ip,name,ip</source>
        <translation>請輸入 IP 或名稱</translation>
    </message>
    <message>
        <source>Getting data...</source>
        <translation>正在取得資料...</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>Refresh complete.</source>
        <translation>重新整理完成。</translation>
    </message>
    <message>
        <source>Please keep the sending card on the same LAN as the computer</source>
        <translation>請確保發送卡與電腦位於同一區域網路</translation>
    </message>
    <message>
        <source>Professional mode</source>
        <translation>專業模式</translation>
    </message>
    <message>
        <source>User mode</source>
        <translation>使用者模式</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>語言</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>The language change will take effect after restart</source>
        <translation>語言切換將在重新啟動後生效</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>使用手冊</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>關於 %1</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>檢查更新</translation>
    </message>
    <message>
        <source>Close the program?</source>
        <translation>關閉程式？</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>The manual is not installed: %1</source>
        <translation>未安裝使用手冊：%1</translation>
    </message>
    <message>
        <source>No program to show the manual was found: %1</source>
        <translation>未找到可開啟使用手冊的程式：%1</translation>
    </message>
    <message>
        <source>Updates cannot be checked: the update service is not installed.</source>
        <translation>無法檢查更新：未安裝更新服務。</translation>
    </message>
    <message>
        <source>Leave professional debugging and go back to the start window?</source>
        <translation>退出專業除錯並返回開始視窗？</translation>
    </message>
</context>
<context>
    <name>Core::WarningDialog</name>
    <message>
        <source>Restart Complete</source>
        <translation>重新啟動完成</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍後</translation>
    </message>
    <message>
        <source>Restart Warning</source>
        <translation>重新啟動提醒</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>Start Restart...</source>
        <translation>開始重新啟動...</translation>
    </message>
    <message>
        <source>Restart failed, please restart manually.</source>
        <translation>重新啟動失敗，請手動重新啟動。</translation>
    </message>
    <message>
        <source>%1 in %2 seconds</source>
        <translation>%1，剩餘 %2 秒</translation>
    </message>
    <message>
        <source>Restart Complete.</source>
        <translation>重新啟動完成。</translation>
    </message>
</context>
<context>
    <name>CorrectDataHelper</name>
    <message>
        <source>Layers in the cabinet: %1; under ALL the rates scale the layers from the fifth on: %2.</source>
        <translation>箱體中的層數：%1；ALL 類型下係數作用於第五層及以後的層：%2。</translation>
    </message>
    <message>
        <source>the file of board %1 was not deleted</source>
        <translation>燈板 %1 的檔案未刪除</translation>
    </message>
    <message>
        <source>Layers in the cabinet: %1, none of them layer %2, which the type sends: %3.</source>
        <translation>箱體中的層數：%1，其中沒有該類型傳送的第 %2 層：%3。</translation>
    </message>
    <message>
        <source>Layer %1, which the type sends, is not in both</source>
        <translation>該類型傳送的第 %1 層不在兩者之中</translation>
    </message>
    <message>
        <source>Under ALL each layer of the cabinet takes its own</source>
        <translation>在 ALL 下箱體的每一層取其自己的層</translation>
    </message>
    <message>
        <source>Layers in %1: %2, in the cabinet: %3. %4: it was not loaded.</source>
        <translation>%1 中的層數：%2，箱體中的層數：%3。%4：未載入。</translation>
    </message>
    <message>
        <source>%1 could not be read in full: it was not loaded.</source>
        <translation>%1 無法完整讀取：未載入。</translation>
    </message>
    <message>
        <source>%1 is of the size of neither the board (%2 x %3) nor the cabinet (%4 x %5), or could not be read in full: it was not loaded.</source>
        <translation>%1 的尺寸既不是燈板的（%2 x %3）也不是箱體的（%4 x %5），或無法完整讀取：未載入。</translation>
    </message>
    <message>
        <source>%1 was not loaded</source>
        <translation>%1 未載入</translation>
    </message>
    <message>
        <source>Load Correct File</source>
        <translation>載入校正檔案</translation>
    </message>
    <message>
        <source>Delete Correct File</source>
        <translation>刪除校正檔案</translation>
    </message>
    <message>
        <source>Send Correct Data</source>
        <translation>發送校正資料</translation>
    </message>
    <message>
        <source>Save Correct Data</source>
        <translation>固化校正資料</translation>
    </message>
    <message>
        <source>Erase Correct Data</source>
        <translation>擦除校正資料</translation>
    </message>
    <message>
        <source>Reload Correct File</source>
        <translation>回讀校正資料</translation>
    </message>
    <message>
        <source>Export Correct File</source>
        <translation>匯出校正檔案</translation>
    </message>
    <message>
        <source>Correction File(*.bin)</source>
        <translation>校正檔案(*.bin)</translation>
    </message>
    <message>
        <source>Picture Correction File(*.png *.jpg *.bmp)</source>
        <translation>圖片校正檔案(*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Open Correction File</source>
        <translation>開啟校正檔案</translation>
    </message>
    <message>
        <source>Correct File Path is Empty.</source>
        <translation>校正檔案路徑為空。</translation>
    </message>
    <message>
        <source>The picture holds only the layer being edited: the cabinet&apos;s other layers are not exported.</source>
        <translation>圖片只包含正在編輯的層：箱體的其他層未匯出。</translation>
    </message>
    <message>
        <source>%1 holds %2 x %3 pixels, the cabinet is %4 x %5: it was not loaded.</source>
        <translation>%1 為 %2 x %3 像素，箱體為 %4 x %5：未載入。</translation>
    </message>
    <message>
        <source>A %1 picture does not keep the coefficients exactly: the cabinet is not exported. A .bin, .png or .bmp file keeps them.</source>
        <translation>%1 圖片無法準確保存係數：箱體未匯出。.bin、.png 或 .bmp 檔案可以保存。</translation>
    </message>
    <message>
        <source>The picture holds only each pixel&apos;s colour, not all of its coefficients: the cabinet is not exported. A .bin file keeps them.</source>
        <translation>圖片只包含每個像素的顏色，而非其全部係數：箱體未匯出。.bin 檔案可以保存。</translation>
    </message>
    <message>
        <source>The cabinets changed while the dialog was open. Nothing was done.</source>
        <translation>對話框開啟期間箱體已變化。未執行任何操作。</translation>
    </message>
    <message>
        <source>The LED boards were cut anew while the dialog was open. Nothing was loaded.</source>
        <translation>對話框開啟期間燈板已重新劃分。未載入任何檔案。</translation>
    </message>
</context>
<context>
    <name>CorrectGapTroubleshootWnd</name>
    <message>
        <source>What is the 100% ratio?</source>
        <translation>什麼是100%比例？</translation>
    </message>
    <message>
        <source>1. Maintain consistent resolution between the computer output source and the sending card input source; </source>
        <translation>1. 保持電腦輸出源與發送卡輸入源的解析度一致；</translation>
    </message>
    <message>
        <source>2. Keep the input source of the sending card consistent with the output source of the sending card</source>
        <translation>2. 保持發送卡的輸入源與發送卡的輸出源一致</translation>
    </message>
    <message>
        <source>About screen offset issue</source>
        <translation>關於畫面偏移問題</translation>
    </message>
    <message>
        <source>When the display connected to the sending card is a duplicate screen, if the starting position of the screen display is not set, it is prone to position deviation. Therefore, it is necessary to set the display connected to the sending card as an extended screen.</source>
        <translation>當發送卡所接的顯示器為複製螢幕時，若未設定螢幕顯示的起始位置，容易出現位置偏差。因此，需要將發送卡所接的顯示器設定為延伸螢幕。</translation>
    </message>
    <message>
        <source>The screen does not respond after adjusting the gap data</source>
        <translation>調整縫隙資料後螢幕無反應</translation>
    </message>
    <message>
        <source>If the gapparameters are adjusted, the screen does not respond due to the following reasons:  </source>
        <translation>調整縫隙參數後螢幕無反應，原因如下：</translation>
    </message>
    <message>
        <source>1. The gap switch is not turned on; </source>
        <translation>1. 未開啟縫隙開關；</translation>
    </message>
    <message>
        <source>2. Incorrect GPU settings</source>
        <translation>2. 顯示卡設定不正確</translation>
    </message>
    <message>
        <source>Flower screen during adjustment of gap parameters</source>
        <translation>調整縫隙參數時花屏</translation>
    </message>
    <message>
        <source>During the process of adjusting the Gap parameters, the screen image was blurred due to the following reasons:  </source>
        <translation>調整縫隙參數過程中畫面花屏，原因如下：</translation>
    </message>
    <message>
        <source>1. The bypass switch on the upper computer is not turned on</source>
        <translation>1. 上位機未開啟旁路開關</translation>
    </message>
    <message>
        <source>About reset and recovery functions</source>
        <translation>關於重置與恢復功能</translation>
    </message>
    <message>
        <source>1. Reset: Reset the data of the gaps on the screen to 1.0;</source>
        <translation>1. 重置：將螢幕上縫隙的資料重置為1.0；</translation>
    </message>
    <message>
        <source>Note: If the adjustment of the sewing data is completed, click &quot;Solidify&quot; to save the screen coefficient to avoid restoring the previous adjustment coefficient when the screen is powered off and restarted, which may cause the sewing coefficient to be lost</source>
        <translation>注意：縫隙資料調整完成後，請點擊「固化」儲存螢幕係數，以免螢幕斷電重啟後恢復為之前的調整係數，導致縫隙係數遺失</translation>
    </message>
    <message>
        <source>2. Recovery: Reload to the last solidified data, with the screen display effect as the main focus, and the software repair coefficient is the latest software modification value.</source>
        <translation>2. 恢復：重新載入到上次固化的資料，以螢幕顯示效果為準，軟體修復係數為軟體最新修改值。</translation>
    </message>
    <message>
        <source>Unable to switch PCB mode</source>
        <translation>無法切換燈板模式</translation>
    </message>
    <message>
        <source>When the light panel parameters are not configured/connected to the device, it is not supported to enter the light panel mode to adjust the coefficient</source>
        <translation>未設定燈板參數或未連接裝置時，不支援進入燈板模式調整係數</translation>
    </message>
    <message>
        <source>Regarding Erasure and Reload Functionality</source>
        <translation>關於擦除與重新載入功能</translation>
    </message>
    <message>
        <source>1. Erasure: Restores the calibration data on the screen to default values. The erasure time varies depending on the receiving card model. If performing the erasure-reload/erasure-power off-power on operation, the calibration data will still remain on the screen. Please resend the erasure command and wait for 10 seconds before performing other operations.</source>
        <translation>1. 擦除：將螢幕上的校正資料恢復為預設值。擦除時間因接收卡型號而異。若執行擦除-重新載入或擦除-斷電-上電操作後校正資料仍留在螢幕上，請重新發送擦除命令，並等待10秒後再進行其他操作。</translation>
    </message>
    <message>
        <source>2. Reload: Restores the calibration data on the screen to the last solidified value.</source>
        <translation>2. 重新載入：將螢幕上的校正資料恢復為上次固化的值。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation>故障排查</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>操作說明</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>CorrectManger::CorrectDataHelperManger</name>
    <message>
        <source>The calibration data went with their wiring while the folder was chosen: nothing was exported.</source>
        <translation>選擇資料夾期間校正資料已隨其連接關係一起移除：未匯出任何內容。</translation>
    </message>
    <message>
        <source>The page now shows another sender card: nothing was imported.</source>
        <translation>頁面現在顯示的是另一張發送卡：未匯入任何資料。</translation>
    </message>
    <message>
        <source>Open Full Screen Data Directory</source>
        <translation>開啟全螢幕資料目錄</translation>
    </message>
    <message>
        <source>%1 files were imported, %2 were refused. %3</source>
        <translation>匯入了%1個檔案，拒絕了%2個。%3</translation>
    </message>
    <message>
        <source>%1: its name does not begin with &quot;%2&quot; like the files before it</source>
        <translation>%1：檔名不是以「%2」開頭，與之前的檔案不一致</translation>
    </message>
    <message>
        <source>%1: unreadable, or not the size of cabinet %2</source>
        <translation>%1：無法讀取，或與箱體%2的尺寸不符</translation>
    </message>
    <message>
        <source>Cabinet %1: %2</source>
        <translation>箱體%1：%2</translation>
    </message>
    <message>
        <source>Cabinet %1: %2: %3</source>
        <translation>箱體%1：%2：%3</translation>
    </message>
    <message>
        <source>%1: the wiring has no cabinet %2</source>
        <translation>%1：連接關係中沒有箱體%2</translation>
    </message>
    <message>
        <source>%1: no cabinet number at the end of its name</source>
        <translation>%1：檔名末尾沒有箱體編號</translation>
    </message>
    <message>
        <source>%1 was taken for cabinet %2, %3 of the same number was left</source>
        <translation>箱體%2採用了%1，編號相同的%3未採用</translation>
    </message>
    <message>
        <source>%1: its name is not in the naming rules</source>
        <translation>%1：檔名不在命名規則中</translation>
    </message>
    <message>
        <source>Reason for failure: File name or size mismatch!</source>
        <translation>失敗原因：檔案名稱或尺寸不符！</translation>
    </message>
    <message>
        <source>Modules without connection relationships!</source>
        <translation>模組沒有連接關係！</translation>
    </message>
    <message>
        <source>%1 is no exists.</source>
        <translation>%1 不存在。</translation>
    </message>
    <message>
        <source>No calibration files that meet the specifications!</source>
        <translation>沒有符合規範的校正檔案！</translation>
    </message>
    <message>
        <source>The correction data is empty. Please import and try again.</source>
        <translation>校正資料為空，請匯入後重試。</translation>
    </message>
    <message>
        <source>A total of %1 files were exported, but %2 failed.</source>
        <translation>共匯出%1個檔案，其中%2個失敗。</translation>
    </message>
    <message>
        <source>Cabinet %1: %2 is already written for cabinet %3</source>
        <translation>箱體%1：%2已為箱體%3寫入</translation>
    </message>
    <message>
        <source>Cabinet %1: %2 could not be written</source>
        <translation>箱體%1：無法寫入%2</translation>
    </message>
    <message>
        <source>This folder is the program&apos;s work folder (%1), which it empties. Please choose another folder.</source>
        <translation>該資料夾是程式的工作資料夾（%1），程式會清空它。請選擇其他資料夾。</translation>
    </message>
    <message>
        <source>LED boards of %1 x %2 pixels would cut the wall into %3 boards, more than the %4 it can number: the cabinets are not cut into them.</source>
        <translation>%1 x %2 像素的燈板會把屏體切成 %3 塊燈板，超過它能編號的 %4 塊：箱體不按此切分。</translation>
    </message>
    <message>
        <source>The cabinet layout changed: calibration data adjusted on %1 cabinet(s) and not exported was dropped.</source>
        <translation>箱體佈局已改變：%1 個箱體上調整過但未匯出的校正資料已被捨棄。</translation>
    </message>
    <message>
        <source>Calibration data adjusted on %1 cabinet(s) and not exported</source>
        <translation>%1 個箱體上調整過但未匯出的校正資料</translation>
    </message>
    <message>
        <source>Cabinet %1 holds no data of the layer this correction type sends. Nothing was sent.</source>
        <translation>箱體 %1 沒有該校正類型所發送層的資料，未發送任何資料。</translation>
    </message>
    <message>
        <source>The cabinets changed during the send. The send stopped.</source>
        <translation>發送過程中箱體已改變，發送已停止。</translation>
    </message>
    <message>
        <source>The calibration data are those of another sender card&apos;s wall. Read the wiring of the card in use first.</source>
        <translation>這些校正資料屬於另一張發送卡所帶的屏體。請先讀取目前使用的發送卡的連接關係。</translation>
    </message>
    <message>
        <source>the wall shown</source>
        <translation>目前顯示的屏體</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>匯出成功！</translation>
    </message>
    <message>
        <source> (moved aside as %1)</source>
        <translation> （已移至 %1）</translation>
    </message>
    <message>
        <source>The calibration data of %1 kept in %2 while another card was shown could not be read back for %3 cabinet(s): the file is damaged or gone and was not read%4. %5 cabinet(s) took their work not exported back from the card&apos;s work file; %6 cabinet(s) with such work lost it; the others hold no data until their files are loaded again.</source>
        <translation>%1 在顯示其他卡期間保存在 %2 中的校正資料，有 %3 個箱體無法讀回：該檔案已損壞或不存在，未被讀取%4。%5 個箱體已從該卡的工作檔案中取回其未匯出的工作；%6 個箱體的此類工作已遺失；其餘箱體在重新載入其檔案之前不含資料。</translation>
    </message>
</context>
<context>
    <name>CorrectionPages</name>
    <message>
        <source>LED boards of %1 x %2 pixels do not divide cabinets of %3 x %4 pixels: the cabinets are not cut into them.</source>
        <translation>%1 x %2 像素的燈板不能整除 %3 x %4 像素的箱體：箱體不按此切分。</translation>
    </message>
    <message>
        <source>No sender card</source>
        <translation>沒有發送卡</translation>
    </message>
    <message>
        <source>Sender card: %1</source>
        <translation>發送卡：%1</translation>
    </message>
    <message>
        <source>Need to import a full screen correction file before performing sewing operations</source>
        <translation>進行縫隙操作前需要匯入整屏校正檔案</translation>
    </message>
    <message>
        <source>CorrectData </source>
        <translation>校正資料</translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation>預設資料</translation>
    </message>
    <message>
        <source>The question was about the switches of %1, which the page no longer shows: nothing was changed.</source>
        <translation>該提問針對的是 %1 的開關，頁面已不再顯示該卡：未做任何更改。</translation>
    </message>
    <message>
        <source>The question was asked while no sender card was in use: nothing was changed.</source>
        <translation>該提問是在沒有使用發送卡時提出的：未做任何更改。</translation>
    </message>
</context>
<context>
    <name>CustomScreenInfo</name>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation>輸入名稱</translation>
    </message>
    <message>
        <source>PIP Name:</source>
        <translation>子母畫面名稱：</translation>
    </message>
    <message>
        <source>Enter Quantity</source>
        <translation>輸入數量</translation>
    </message>
    <message>
        <source>PIP Screen Number:</source>
        <translation>子母畫面視窗數：</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The input name cannot be empty</source>
        <translation>輸入的名稱不能為空</translation>
    </message>
</context>
<context>
    <name>DisconnectRequest</name>
    <message>
        <source>The card %1 stays connected. %2</source>
        <translation>發送卡 %1 保持連接。%2</translation>
    </message>
    <message>
        <source>A page holds work on it that the cards do not keep yet.</source>
        <translation>某個頁面在其上有尚未儲存到卡上的工作。</translation>
    </message>
</context>
<context>
    <name>FilePrompt</name>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Upgrade File(*.vkt *.bin)</source>
        <translation>升級檔案(*.vkt *.bin)</translation>
    </message>
</context>
<context>
    <name>GapDetectionDlg</name>
    <message>
        <source>Prior to operation, verify the on-screen display effect and select the appropriate graphic pattern to confirm proper seam correction performance.</source>
        <translation>操作前請確認螢幕顯示效果，並選擇對應的圖案，以確認拼縫校正效果正常。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Detection</source>
        <translation>開始檢測</translation>
    </message>
    <message>
        <source>ReDetection</source>
        <translation>重新檢測</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Please choose the import method to ensure the accuracy of the current screen data.</source>
        <translation>請選擇匯入方式，以確保目前螢幕資料準確。</translation>
    </message>
    <message>
        <source>No corrected data</source>
        <translation>無校正資料</translation>
    </message>
    <message>
        <source>Correction data file</source>
        <translation>校正資料檔案</translation>
    </message>
    <message>
        <source>Detection successful. Please initialize the data and proceed with seam correction.</source>
        <translation>檢測成功，請初始化資料後進行拼縫校正。</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Detection failed, please retest or check the graphics card configuration again.</source>
        <translation>檢測失敗，請重新檢測或再次檢查顯示卡配置。</translation>
    </message>
    <message>
        <source>Check Config</source>
        <translation>檢查配置</translation>
    </message>
    <message>
        <source>ReDetction</source>
        <translation>重新檢測</translation>
    </message>
    <message>
        <source>Detection failed, please replace the computer and try again.</source>
        <translation>檢測失敗，請更換電腦後重試。</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>檢測</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Detecting</source>
        <translation>檢測中</translation>
    </message>
    <message>
        <source>Detecting in progress, please wait...</source>
        <translation>正在檢測，請稍候...</translation>
    </message>
    <message>
        <source>Select Current LED Pattern</source>
        <translation>選擇目前LED屏顯示的圖案</translation>
    </message>
    <message>
        <source>Reloading</source>
        <translation>重新載入</translation>
    </message>
    <message>
        <source>Reloading in progress, please wait...</source>
        <translation>正在重新載入，請稍候...</translation>
    </message>
    <message>
        <source>DetectionSuccess</source>
        <translation>檢測成功</translation>
    </message>
    <message>
        <source>Import Correction Data file</source>
        <translation>匯入校正資料檔案</translation>
    </message>
    <message>
        <source>DetectionFailed</source>
        <translation>檢測失敗</translation>
    </message>
</context>
<context>
    <name>GraphicsPosTipWnd</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>Coordinate X:</source>
        <translation>座標X：</translation>
    </message>
    <message>
        <source>Coordinate Y:</source>
        <translation>座標Y：</translation>
    </message>
    <message>
        <source>Width * Height:</source>
        <translation>寬 * 高：</translation>
    </message>
</context>
<context>
    <name>GroupSetting</name>
    <message>
        <source>OffLine</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>待機</translation>
    </message>
    <message>
        <source>Android Online</source>
        <translation>安卓在線</translation>
    </message>
    <message>
        <source>Onlie</source>
        <translation>在線</translation>
    </message>
    <message>
        <source>unKnow</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>组控</source>
        <translation>組控</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Press and hold Ctrl to select multiple groups.</source>
        <translation>按住 Ctrl 鍵可選擇多個分組。</translation>
    </message>
    <message>
        <source>组控工具</source>
        <translation>組控工具</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <source>IP adress</source>
        <translation>IP 位址</translation>
    </message>
    <message>
        <source>Dvice status</source>
        <translation>設備狀態</translation>
    </message>
    <message>
        <source>Inline status</source>
        <translation>級聯狀態</translation>
    </message>
    <message>
        <source>Group control setting</source>
        <translation>組控設定</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>對比度：</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>暖色</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>冷色</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>Temperature:</source>
        <translation>色溫：</translation>
    </message>
    <message>
        <source>SetGroupInfo</source>
        <translation>設定分組資訊</translation>
    </message>
    <message>
        <source>DeleteGroup</source>
        <translation>刪除分組</translation>
    </message>
    <message>
        <source>AddGroup</source>
        <translation>新增分組</translation>
    </message>
    <message>
        <source>DeleteMultipleGroups</source>
        <translation>刪除多個分組</translation>
    </message>
    <message>
        <source>ResetGroupName</source>
        <translation>重新命名分組</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>是</translation>
    </message>
    <message>
        <source>No</source>
        <translation>否</translation>
    </message>
    <message>
        <source>unknow</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Are you sure to delete group: %1？</source>
        <translation>確定刪除分組：%1？</translation>
    </message>
    <message>
        <source>Are you sure to delete groups: %1？</source>
        <translation>確定刪除分組：%1？</translation>
    </message>
    <message>
        <source>For inline groups where the master is not online, it is recommended to delete the rebuild or view the master status</source>
        <translation>級聯分組的主控不在線，建議刪除後重建，或查看主控狀態</translation>
    </message>
    <message>
        <source>Inline groups with multiple masters are recommended to be deleted</source>
        <translation>級聯分組有多個主控，建議刪除</translation>
    </message>
    <message>
        <source>These cards did not take the setting: %1</source>
        <translation>以下卡未接受該設定：%1</translation>
    </message>
    <message>
        <source>These cards did not delete the group: %1. Delete it again once they answer.</source>
        <translation>以下卡未刪除該分組：%1。請在它們恢復應答後再次刪除。</translation>
    </message>
</context>
<context>
    <name>GuideBody</name>
    <message>
        <source>《Previous</source>
        <translation>《上一步</translation>
    </message>
    <message>
        <source>Next》</source>
        <translation>下一步》</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, preparing to restart the sender card.</source>
        <translation>版本升級成功，準備重啟發送卡。</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, please restart the sender card manually.</source>
        <translation>版本升級成功，請手動重啟發送卡。</translation>
    </message>
    <message>
        <source>Please restart the sender card manually and press this button to end the disabling operation before proceeding to the next step.</source>
        <translation>請手動重啟發送卡，並按下此按鈕結束禁用操作後再進行下一步。</translation>
    </message>
    <message>
        <source>Please confirm whether the sender card is restarted.</source>
        <translation>請確認發送卡是否已重啟。</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Leave the setup guide and go back to the start window?</source>
        <translation>退出設定精靈並返回開始視窗？</translation>
    </message>
</context>
<context>
    <name>GuideConnection</name>
    <message>
        <source>Connection relationship read successfully.</source>
        <translation>連接關係讀取成功。</translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation>連接關係讀取失敗。</translation>
    </message>
    <message>
        <source>Connection relationship send failed.</source>
        <translation>連接關係傳送失敗。</translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation>連接關係傳送成功。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Connection File(*.ct *.csv)</source>
        <translation>連接檔案(*.ct *.csv)</translation>
    </message>
    <message>
        <source>Connection relationship export successfully.</source>
        <translation>連接關係匯出成功。</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Connection relationship import successfully.</source>
        <translation>連接關係匯入成功。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Invalid csv file</source>
        <translation>無效的csv檔案</translation>
    </message>
    <message>
        <source>Invalid json format</source>
        <translation>無效的json格式</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>欄：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Lightboard information</source>
        <translation>燈板資訊</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>解析度：</translation>
    </message>
    <message>
        <source>Screen pop-up</source>
        <translation>螢幕彈出</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>網口</translation>
    </message>
    <message>
        <source>Adapter Port</source>
        <translation>轉接網口</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
</context>
<context>
    <name>GuideMainWindow</name>
    <message>
        <source>Caps lock turned on</source>
        <translation>大寫鎖定已開啟</translation>
    </message>
    <message>
        <source>Please enter the correct password</source>
        <translation>請輸入正確的密碼</translation>
    </message>
    <message>
        <source>Password cannot be empty!</source>
        <translation>密碼不能為空！</translation>
    </message>
    <message>
        <source>Original password error!</source>
        <translation>原密碼錯誤！</translation>
    </message>
    <message>
        <source>Inconsistent with new password!</source>
        <translation>與新密碼不一致！</translation>
    </message>
    <message>
        <source>There are incorrect inputs!</source>
        <translation>存在錯誤的輸入！</translation>
    </message>
    <message>
        <source>Successfully modified.</source>
        <translation>修改成功。</translation>
    </message>
    <message>
        <source>Modification failed. Please try again later.</source>
        <translation>修改失敗，請稍後重試。</translation>
    </message>
    <message>
        <source>screen-navigation</source>
        <translation>螢幕精靈</translation>
    </message>
    <message>
        <source>professional-debug</source>
        <translation>專業除錯</translation>
    </message>
    <message>
        <source>Please input a password</source>
        <translation>請輸入密碼</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>記住</translation>
    </message>
    <message>
        <source>Apply to each mode switch in this run</source>
        <translation>本次執行中的每次模式切換均適用</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密碼</translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation>舊密碼：</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>新密碼：</translation>
    </message>
    <message>
        <source>Confirm password: </source>
        <translation>確認密碼：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登入</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close the program?</source>
        <translation>關閉程式？</translation>
    </message>
    <message>
        <source>The password in the settings file was refused: a password is 1 to 20 letters and digits.</source>
        <translation>設定檔中的密碼被拒絕：密碼須為 1 到 20 個字母和數字。</translation>
    </message>
    <message>
        <source>The master password in the settings file was refused: a password is 1 to 20 letters and digits.</source>
        <translation>設定檔中的主密碼被拒絕：密碼須為 1 到 20 個字母和數字。</translation>
    </message>
</context>
<context>
    <name>GuideReceiveCard</name>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>ReceiveCard-MCU</source>
        <translation>接收卡-MCU</translation>
    </message>
    <message>
        <source>ReceiveCard-FPGA</source>
        <translation>接收卡-FPGA</translation>
    </message>
    <message>
        <source>ReceiveCard Info</source>
        <translation>接收卡資訊</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>監控</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation>其他設定</translation>
    </message>
    <message>
        <source>Light-board Param Import</source>
        <translation>燈板參數匯入</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>DistributeCard</source>
        <translation>分配卡</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>Receive card info refresh completion.</source>
        <translation>接收卡資訊重新整理完成。</translation>
    </message>
    <message>
        <source>Opening file path...</source>
        <translation>正在開啟檔案路徑...</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未傳送任何內容。</translation>
    </message>
</context>
<context>
    <name>GuideSenderCard</name>
    <message>
        <source>The MCU chip will be forced to reboot immediately after the upgrade, and the last upgrade is recommended.</source>
        <translation>MCU晶片升級後將立即強制重新啟動，建議最後升級。</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>SenderCardList</source>
        <translation>發送卡列表</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>系統版本</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>MCU:</source>
        <translation>MCU：</translation>
    </message>
    <message>
        <source>Android:</source>
        <translation>安卓：</translation>
    </message>
    <message>
        <source>SenderCardFPGA:</source>
        <translation>發送卡FPGA：</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI：</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系統設定</translation>
    </message>
    <message>
        <source>3.0 System</source>
        <translation>3.0系統</translation>
    </message>
    <message>
        <source>FPGA Video Resolutions</source>
        <translation>FPGA視訊解析度</translation>
    </message>
    <message>
        <source>Refresh complete.</source>
        <translation>重新整理完成。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>正在取消...</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>The upgrade of %1 ended: %2</source>
        <translation>%1 的升級已結束：%2</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未傳送任何內容。</translation>
    </message>
    <message>
        <source>System Version of %1</source>
        <translation>%1 的系統版本</translation>
    </message>
</context>
<context>
    <name>HDMIChipSettingDlg</name>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>HDMIChip Setting</source>
        <translation>HDMI晶片設定</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Please delete previous PIP mode!</source>
        <translation>請先刪除之前的子母畫面模式！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save canceled</source>
        <translation>已取消儲存</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No PIP mode to copy, please refresh.</source>
        <translation>沒有可複製的子母畫面模式，請重新整理。</translation>
    </message>
    <message>
        <source>The display area must be 1 x 1 to %1 x %2 pixels.</source>
        <translation>顯示區域須為 1 x 1 至 %1 x %2 像素。</translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation>區域設定</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>寬度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>The device restarts by itself after a resolution is set</source>
        <translation>設定解析度後裝置將自動重新啟動</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Split screen settings</source>
        <translation>分割畫面設定</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Dual screen</source>
        <translation>雙畫面</translation>
    </message>
    <message>
        <source>Triple screen</source>
        <translation>三畫面</translation>
    </message>
    <message>
        <source>Quad screen</source>
        <translation>四畫面</translation>
    </message>
    <message>
        <source>Quintuple screen</source>
        <translation>五畫面</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>縮放：</translation>
    </message>
    <message>
        <source>4:3</source>
        <translation>4:3</translation>
    </message>
    <message>
        <source>16:9</source>
        <translation>16:9</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Audio Source:</source>
        <translation>音訊來源：</translation>
    </message>
    <message>
        <source>Delete Window</source>
        <translation>刪除視窗</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>螢幕：</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Z:</source>
        <translation>Z：</translation>
    </message>
    <message>
        <source>Edit size</source>
        <translation>編輯大小</translation>
    </message>
    <message>
        <source>Edit channel</source>
        <translation>編輯通道</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>觸控啟用</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>EDID settings</source>
        <translation>EDID設定</translation>
    </message>
    <message>
        <source>SetEDID</source>
        <translation>設定EDID</translation>
    </message>
    <message>
        <source>Screen %1 shows %2, which the sources of the other windows do not allow: choose another source.</source>
        <translation>螢幕 %1 顯示 %2，其他視窗的訊號源不允許此訊號源：請選擇其他訊號源。</translation>
    </message>
</context>
<context>
    <name>HdmiChipTables</name>
    <message>
        <source>The card in use is not the card this dialog shows: nothing was written. Press Refresh to show the card in use.</source>
        <translation>正在使用的卡不是此對話框顯示的卡：未寫入任何內容。請按「重新整理」顯示正在使用的卡。</translation>
    </message>
</context>
<context>
    <name>ImportTipDialog</name>
    <message>
        <source>&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;System identification that &lt;/font&gt;&lt;font color=&apos;#0085FF&apos; style=&quot;line-height: 5;&quot;&gt;you need to continue to select the position of the light board of the source of the imported file &lt;/font&gt;&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;before you can import the box correction data to the light board. Please click to select the light board.&lt;/font&gt;</source>
        <translation>&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;系統識別到&lt;/font&gt;&lt;font color=&apos;#0085FF&apos; style=&quot;line-height: 5;&quot;&gt;需要繼續選擇匯入檔案所對應的燈板位置&lt;/font&gt;&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;，才能將箱體校正資料匯入到燈板。請點擊選擇燈板。&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
</context>
<context>
    <name>LampDataTip</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategy</name>
    <message>
        <source>Brightness Strategy</source>
        <translation>亮度策略</translation>
    </message>
    <message>
        <source>BrightnessStrategyList</source>
        <translation>亮度策略列表</translation>
    </message>
    <message>
        <source>(Up to 30 policies can be supported.)</source>
        <translation>（最多支援30條策略。）</translation>
    </message>
    <message>
        <source>EditMode</source>
        <translation>編輯模式</translation>
    </message>
    <message>
        <source>Add New Strategy</source>
        <translation>新增策略</translation>
    </message>
    <message>
        <source>Delete Strategy</source>
        <translation>刪除策略</translation>
    </message>
    <message>
        <source>Update Strategy</source>
        <translation>更新策略</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>ScreenMiniBrightness(%)</source>
        <translation>屏體最小亮度(%)</translation>
    </message>
    <message>
        <source>ScreenMaxiBrightness(%)</source>
        <translation>屏體最大亮度(%)</translation>
    </message>
    <message>
        <source>EnvironmentMiniBrightness(Lux)</source>
        <translation>環境最小亮度(Lux)</translation>
    </message>
    <message>
        <source>EnvironmentMaxiBrightness(Lux)</source>
        <translation>環境最大亮度(Lux)</translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation>設備名稱</translation>
    </message>
    <message>
        <source>BrightnessVariationRange(%)</source>
        <translation>亮度變化範圍(%)</translation>
    </message>
    <message>
        <source>TimeVariationRange(s)</source>
        <translation>時間變化範圍(s)</translation>
    </message>
    <message>
        <source>DefauleBrightness(%)</source>
        <translation>預設亮度(%)</translation>
    </message>
    <message>
        <source>Refresh succeeded.</source>
        <translation>重新整理成功。</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>No strategys to delete.</source>
        <translation>沒有要刪除的策略。</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>正在刪除...</translation>
    </message>
    <message>
        <source>Deleting...(Succeeded: %1)</source>
        <translation>正在刪除...（成功：%1）</translation>
    </message>
    <message>
        <source>Delete succeeded.</source>
        <translation>刪除成功。</translation>
    </message>
    <message>
        <source>Delete failed.</source>
        <translation>刪除失敗。</translation>
    </message>
    <message>
        <source>No strategys to update.</source>
        <translation>沒有要更新的策略。</translation>
    </message>
    <message>
        <source>Updated.</source>
        <translation>已更新。</translation>
    </message>
    <message>
        <source>Updating...(Succeeded: %1)</source>
        <translation>正在更新...（成功：%1）</translation>
    </message>
    <message>
        <source>The list was of another card: it was read again from the card in use.</source>
        <translation>該列表屬於另一張卡：已從目前使用的卡重新讀取。</translation>
    </message>
    <message>
        <source>The strategies of the card in use could not be read.</source>
        <translation>無法讀取目前使用的卡的策略。</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategyAdvancedSetting</name>
    <message>
        <source>Advanced Setting</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>Brightness Variation Range</source>
        <translation>亮度變化範圍</translation>
    </message>
    <message>
        <source>Time Variation Range</source>
        <translation>時間變化範圍</translation>
    </message>
    <message>
        <source>Default Brightness</source>
        <translation>預設亮度</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategySetting</name>
    <message>
        <source>Policy settings</source>
        <translation>策略設定</translation>
    </message>
    <message>
        <source>If the default brightness is inconsistent for different time periods, please set them separately.</source>
        <translation>如果不同時段的預設亮度不一致，請分別設定。</translation>
    </message>
    <message>
        <source>Sensor type: </source>
        <translation>感測器類型：</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>Implement</source>
        <translation>執行</translation>
    </message>
    <message>
        <source>+ Add</source>
        <translation>+ 新增</translation>
    </message>
    <message>
        <source>- Delete</source>
        <translation>- 刪除</translation>
    </message>
    <message>
        <source>Maximum number of policy setting items: %1   There are currently %2 in total</source>
        <translation>最多可設定策略條數：%1   目前共 %2 條</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please enter a valid device name first.</source>
        <translation>請先輸入有效的設備名稱。</translation>
    </message>
    <message>
        <source>Executing strategy...</source>
        <translation>正在執行策略...</translation>
    </message>
    <message>
        <source>Execute failed.</source>
        <translation>執行失敗。</translation>
    </message>
    <message>
        <source>These strategies were made for a card that is no longer the one in use: nothing was written.</source>
        <translation>這些策略是為已不是目前使用的卡而設的：未寫入任何內容。</translation>
    </message>
</context>
<context>
    <name>MCColorCtrl</name>
    <message>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message>
        <source>ColorGamut</source>
        <translation>色域</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>AdvancedColor</source>
        <translation>進階顏色</translation>
    </message>
    <message>
        <source>Import/Export Operation</source>
        <translation>匯入/匯出操作</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Optioans</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>CorrectCoefficient</source>
        <translation>校正係數</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No maximum gray value can be read from %1: no gamma was sent.</source>
        <translation>無法從 %1 讀取最大灰階值：未傳送Gamma。</translation>
    </message>
    <message>
        <source>Show or hide the colour gamut settings</source>
        <translation>顯示或隱藏色域設定</translation>
    </message>
    <message>
        <source>Reading the wiring of the card in use...</source>
        <translation>正在讀取目前發送卡的連接關係...</translation>
    </message>
    <message>
        <source>The receiving cards of %1 could not be read: no gamma was sent.</source>
        <translation>無法讀取 %1 的接收卡：未傳送Gamma。</translation>
    </message>
</context>
<context>
    <name>MCConnection</name>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Row:</source>
        <translation>行：</translation>
    </message>
    <message>
        <source>Column:</source>
        <translation>列：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>All</source>
        <translation>全部</translation>
    </message>
    <message>
        <source>Current</source>
        <translation>目前</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>新增</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>建立</translation>
    </message>
    <message>
        <source>Minimum bandwidth:</source>
        <translation>最小頻寬：</translation>
    </message>
    <message>
        <source>All sender</source>
        <translation>所有發送卡</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>ReceiveCard Type</source>
        <translation>接收卡類型</translation>
    </message>
    <message>
        <source>Main Recard</source>
        <translation>主接收卡</translation>
    </message>
    <message>
        <source>Backup Recard</source>
        <translation>備份接收卡</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>網口</translation>
    </message>
    <message>
        <source>Sendcard Back up</source>
        <translation>發送卡備份</translation>
    </message>
    <message>
        <source>Adapter Port</source>
        <translation>轉接網口</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>點亮</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>發送</translation>
    </message>
    <message>
        <source>Another card came into use meanwhile: the edit was not taken.</source>
        <translation>其間另一張發送卡已開始使用：此次編輯未被採用。</translation>
    </message>
</context>
<context>
    <name>MCCorrect_new</name>
    <message>
        <source>the rates were not set</source>
        <translation>未設定係數</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation>故障排查</translation>
    </message>
    <message>
        <source>%1: not a readable correction file, or it cannot be cut into cabinets of %2 x %3.</source>
        <translation>%1：不是可讀取的校正檔案，或無法切分為 %2 x %3 的箱體。</translation>
    </message>
    <message>
        <source>%1 is a screen of %2 x %3, the wall&apos;s screen is %4 x %5: nothing was imported.</source>
        <translation>%1 為 %2 x %3 的屏體，當前屏體為 %4 x %5：未匯入任何資料。</translation>
    </message>
    <message>
        <source>Coefficient Adjustment</source>
        <translation>係數調整</translation>
    </message>
    <message>
        <source>Screen settings</source>
        <translation>螢幕設定</translation>
    </message>
    <message>
        <source>At present, the proportion of out-of-line pixels is adjusted to %1%!</source>
        <translation>目前調整後的越界像素比例為%1%！</translation>
    </message>
    <message>
        <source>Import failed! File length mismatch.</source>
        <translation>匯入失敗！檔案長度不符。</translation>
    </message>
    <message>
        <source>The adjustable upper limit of the box has been reached, please replace the light Operate after the position reaches the lamp panel %1/%2/%3/%4.</source>
        <translation>該箱體可調整的燈板數量已達上限，請在燈板%1/%2/%3/%4位置更換燈板後再操作。</translation>
    </message>
    <message>
        <source>The lamp-panel gains of %1 could not be read from its receiving card: nothing was written, so that the card keeps the board&apos;s other gains. Please try again.</source>
        <translation>無法從接收卡讀取%1的燈板增益：未寫入任何內容，接收卡保留該燈板的其他增益。請重試。</translation>
    </message>
    <message>
        <source>CorrectData</source>
        <translation>校正資料</translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation>預設資料</translation>
    </message>
    <message>
        <source>Executing...</source>
        <translation>執行中...</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>開關</translation>
    </message>
    <message>
        <source>Screen Print</source>
        <translation>螢幕列印</translation>
    </message>
    <message>
        <source>Screen display</source>
        <translation>螢幕顯示</translation>
    </message>
    <message>
        <source>Coefficient Adjust</source>
        <translation>係數調整</translation>
    </message>
    <message>
        <source>MultiBatchAdjustment</source>
        <translation>多批次調整</translation>
    </message>
    <message>
        <source>Correct Type</source>
        <translation>校正類型</translation>
    </message>
    <message>
        <source>Send type</source>
        <translation>傳送類型</translation>
    </message>
    <message>
        <source>Correct Deal</source>
        <translation>校正處理</translation>
    </message>
    <message>
        <source>Grayscale Fine</source>
        <translation>灰度精細</translation>
    </message>
    <message>
        <source>Hyper bit</source>
        <translation>超位</translation>
    </message>
    <message>
        <source>Gamma linked</source>
        <translation>Gamma連動</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>標記</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation>旁路</translation>
    </message>
    <message>
        <source>Screen</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>模擬</translation>
    </message>
    <message>
        <source>In the PCB mode, it supports quick adjustment of the correction coefficient.After the coefficient adjustment is completed, it needs to be sent to take effect</source>
        <translation>在燈板模式下，支援快速調整校正係數。係數調整完成後，需要傳送才能生效</translation>
    </message>
    <message>
        <source>Start Pos</source>
        <translation>起始位置</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Finely</source>
        <translation>精細</translation>
    </message>
    <message>
        <source>senior</source>
        <translation>進階</translation>
    </message>
    <message>
        <source>RR</source>
        <translation>RR</translation>
    </message>
    <message>
        <source>RG</source>
        <translation>RG</translation>
    </message>
    <message>
        <source>RB</source>
        <translation>RB</translation>
    </message>
    <message>
        <source>GR</source>
        <translation>GR</translation>
    </message>
    <message>
        <source>GG</source>
        <translation>GG</translation>
    </message>
    <message>
        <source>GB</source>
        <translation>GB</translation>
    </message>
    <message>
        <source>BR</source>
        <translation>BR</translation>
    </message>
    <message>
        <source>BG</source>
        <translation>BG</translation>
    </message>
    <message>
        <source>BB</source>
        <translation>BB</translation>
    </message>
    <message>
        <source>Adjust</source>
        <translation>調整</translation>
    </message>
    <message>
        <source>Normal Step：</source>
        <translation>普通步長：</translation>
    </message>
    <message>
        <source>Finely Step：</source>
        <translation>精細步長：</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍</translation>
    </message>
    <message>
        <source>R_R</source>
        <translation>R_R</translation>
    </message>
    <message>
        <source>R_G</source>
        <translation>R_G</translation>
    </message>
    <message>
        <source>R_B</source>
        <translation>R_B</translation>
    </message>
    <message>
        <source>G_R</source>
        <translation>G_R</translation>
    </message>
    <message>
        <source>G_G</source>
        <translation>G_G</translation>
    </message>
    <message>
        <source>G_B</source>
        <translation>G_B</translation>
    </message>
    <message>
        <source>B_R</source>
        <translation>B_R</translation>
    </message>
    <message>
        <source>B_G</source>
        <translation>B_G</translation>
    </message>
    <message>
        <source>B_B</source>
        <translation>B_B</translation>
    </message>
    <message>
        <source>类型</source>
        <translation>類型</translation>
    </message>
    <message>
        <source>4P</source>
        <translation>4P</translation>
    </message>
    <message>
        <source>6P</source>
        <translation>6P</translation>
    </message>
    <message>
        <source>8P</source>
        <translation>8P</translation>
    </message>
    <message>
        <source>10P</source>
        <translation>10P</translation>
    </message>
    <message>
        <source>Low Gray</source>
        <translation>低灰</translation>
    </message>
    <message>
        <source>1L</source>
        <translation>1L</translation>
    </message>
    <message>
        <source>2L</source>
        <translation>2L</translation>
    </message>
    <message>
        <source>3L</source>
        <translation>3L</translation>
    </message>
    <message>
        <source>4L</source>
        <translation>4L</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>CHZIP</source>
        <translation>CHZIP</translation>
    </message>
    <message>
        <source>ALL</source>
        <translation>ALL</translation>
    </message>
    <message>
        <source>DC_Lum</source>
        <translation>DC_Lum</translation>
    </message>
    <message>
        <source>DC_Chroma</source>
        <translation>DC_Chroma</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>儲存</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新載入</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>ExportALL</source>
        <translation>全部匯出</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>擦除</translation>
    </message>
    <message>
        <source>ImportALL</source>
        <translation>全部匯入</translation>
    </message>
    <message>
        <source>Gray Write</source>
        <translation>灰度寫入</translation>
    </message>
    <message>
        <source>Gray AutoErase</source>
        <translation>灰度自動擦除</translation>
    </message>
    <message>
        <source>Gray Import</source>
        <translation>灰度匯入</translation>
    </message>
    <message>
        <source>Gray Save</source>
        <translation>灰度儲存</translation>
    </message>
    <message>
        <source>Gray Erase</source>
        <translation>灰度擦除</translation>
    </message>
    <message>
        <source>Gray Reload</source>
        <translation>灰度重新載入</translation>
    </message>
    <message>
        <source>网口</source>
        <translation>網口</translation>
    </message>
    <message>
        <source>箱体</source>
        <translation>箱體</translation>
    </message>
    <message>
        <source>广播</source>
        <translation>廣播</translation>
    </message>
    <message>
        <source>第一段</source>
        <translation>第一段</translation>
    </message>
    <message>
        <source>拉伸系数</source>
        <translation>拉伸係數</translation>
    </message>
    <message>
        <source>第三段</source>
        <translation>第三段</translation>
    </message>
    <message>
        <source>第二段</source>
        <translation>第二段</translation>
    </message>
    <message>
        <source>结束</source>
        <translation>結束</translation>
    </message>
    <message>
        <source>起始</source>
        <translation>起始</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Correct data is not solidified, are you sure you want to leave?</source>
        <translation>校正資料尚未固化，確定要離開嗎？</translation>
    </message>
    <message>
        <source>Correct data is not solidified on %1, are you sure you want to leave?</source>
        <translation>%1 的校正資料尚未固化，確定要離開嗎？</translation>
    </message>
    <message>
        <source>Solidify</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>The adjustment parameters for multiple batches of light panels have not been saved yet. Please save before leaving.</source>
        <translation>多批次燈板的調整參數尚未儲存，請儲存後再離開。</translation>
    </message>
    <message>
        <source>The adjustment parameters for multiple batches of light panels on %1 have not been saved yet. Please save before leaving.</source>
        <translation>%1 的多批次燈板調整參數尚未儲存，請儲存後再離開。</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>High gray correction</source>
        <translation>高灰校正</translation>
    </message>
    <message>
        <source>R64 series high-precision chromaticity correction</source>
        <translation>R64系列高精度色度校正</translation>
    </message>
    <message>
        <source>Low gray correction</source>
        <translation>低灰校正</translation>
    </message>
    <message>
        <source>First stage brightness correction</source>
        <translation>第一段亮度校正</translation>
    </message>
    <message>
        <source>Second stage brightness correction</source>
        <translation>第二段亮度校正</translation>
    </message>
    <message>
        <source>Third stage brightness correction</source>
        <translation>第三段亮度校正</translation>
    </message>
    <message>
        <source>Fourth stage brightness correction</source>
        <translation>第四段亮度校正</translation>
    </message>
    <message>
        <source>Chromatic correction</source>
        <translation>色度校正</translation>
    </message>
    <message>
        <source>Chromaticity compression correction</source>
        <translation>色度壓縮校正</translation>
    </message>
    <message>
        <source>Full grayscale correction</source>
        <translation>全灰階校正</translation>
    </message>
    <message>
        <source>Medium gray correction</source>
        <translation>中灰校正</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>通用色度</source>
        <translation>通用色度</translation>
    </message>
    <message>
        <source>高精度色度</source>
        <translation>高精度色度</translation>
    </message>
    <message>
        <source>亮度全灰阶</source>
        <translation>亮度全灰階</translation>
    </message>
    <message>
        <source>色度全灰阶</source>
        <translation>色度全灰階</translation>
    </message>
    <message>
        <source>Curing failed!</source>
        <translation>固化失敗！</translation>
    </message>
    <message>
        <source>Curing successful!</source>
        <translation>固化成功！</translation>
    </message>
    <message>
        <source>Curing...</source>
        <translation>固化中...</translation>
    </message>
    <message>
        <source>Erase failed!</source>
        <translation>擦除失败！</translation>
    </message>
    <message>
        <source>Erase successful!</source>
        <translation>擦除成功！</translation>
    </message>
    <message>
        <source>Erasing will erase all calibration data on the screen. Are you sure you want to erase it?</source>
        <translation>擦除将清除屏幕上所有校正数据，确定要擦除吗？</translation>
    </message>
    <message>
        <source>Erasing...</source>
        <translation>擦除中...</translation>
    </message>
    <message>
        <source>Export failed!</source>
        <translation>匯出失敗！</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>匯出成功！</translation>
    </message>
    <message>
        <source>The file holds only the layer being edited: the cabinets&apos; other layers are not exported.</source>
        <translation>檔案只包含正在編輯的層：箱體的其他層未匯出。</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>导出中...</translation>
    </message>
    <message>
        <source>Import Fail!</source>
        <translation>匯入失敗！</translation>
    </message>
    <message>
        <source>Import Sucess!</source>
        <translation>匯入成功！</translation>
    </message>
    <message>
        <source>Reload failed!</source>
        <translation>重载失败！</translation>
    </message>
    <message>
        <source>Reload successful!</source>
        <translation>重载成功！</translation>
    </message>
    <message>
        <source>Reloading...</source>
        <translation>重载中...</translation>
    </message>
    <message>
        <source>open gray file</source>
        <translation>開啟灰度檔案</translation>
    </message>
    <message>
        <source>graybin files(*.bin)</source>
        <translation>灰度檔案(*.bin)</translation>
    </message>
    <message>
        <source>Import failed!</source>
        <translation>匯入失敗！</translation>
    </message>
    <message>
        <source>The gray table holds %1 bytes; the receiving cards take 12288 or 16384 bytes.</source>
        <translation>灰度表有 %1 位元組；接收卡只接受 12288 或 16384 位元組。</translation>
    </message>
    <message>
        <source>Import successful!</source>
        <translation>匯入成功！</translation>
    </message>
    <message>
        <source>Write Param</source>
        <translation>寫入參數</translation>
    </message>
    <message>
        <source>invalid parameter</source>
        <translation>無效參數</translation>
    </message>
    <message>
        <source>Write successfully!</source>
        <translation>寫入成功！</translation>
    </message>
    <message>
        <source>Write failed!</source>
        <translation>寫入失敗！</translation>
    </message>
    <message>
        <source>AutoErase Param</source>
        <translation>自動擦除參數</translation>
    </message>
    <message>
        <source>AutoErase successfully!</source>
        <translation>自動擦除成功！</translation>
    </message>
    <message>
        <source>AutoErase failed!</source>
        <translation>自動擦除失敗！</translation>
    </message>
    <message>
        <source>Save Param</source>
        <translation>儲存參數</translation>
    </message>
    <message>
        <source>Save successfully!</source>
        <translation>儲存成功！</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>儲存失敗！</translation>
    </message>
    <message>
        <source>Erase Param</source>
        <translation>擦除參數</translation>
    </message>
    <message>
        <source>Erase successfully!</source>
        <translation>擦除成功！</translation>
    </message>
    <message>
        <source>Reload Param</source>
        <translation>重載參數</translation>
    </message>
    <message>
        <source>Reload successfully!</source>
        <translation>重載成功！</translation>
    </message>
    <message>
        <source>Correct data should be solidified and exported, are you sure you want to leave?</source>
        <translation>校正資料應先固化並匯出，確定要離開嗎？</translation>
    </message>
    <message>
        <source>The correct data of %1 should be solidified and the data exported, are you sure you want to leave?</source>
        <translation>%1 的校正資料應先固化並匯出資料，確定要離開嗎？</translation>
    </message>
    <message>
        <source>Solidify and export</source>
        <translation>固化並匯出</translation>
    </message>
    <message>
        <source>The corrected data has been modified. Please export before leaving.</source>
        <translation>校正資料已修改，請在離開前匯出。</translation>
    </message>
    <message>
        <source>Next, start exporting the file</source>
        <translation>接下來開始匯出檔案</translation>
    </message>
    <message>
        <source>Curing successful! %1</source>
        <translation>固化成功！%1</translation>
    </message>
    <message>
        <source>Curing failed! %1</source>
        <translation>固化失敗！%1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Calibration affects screen display. Please turn off simulation first.</source>
        <translation>校正會影響螢幕顯示，請先關閉模擬。</translation>
    </message>
    <message>
        <source>Turn off simulation</source>
        <translation>關閉模擬</translation>
    </message>
    <message>
        <source>Simulation mode affects display. Turn off calibration first.</source>
        <translation>模擬模式會影響顯示，請先關閉校正。</translation>
    </message>
    <message>
        <source>Turn off calibration</source>
        <translation>關閉校正</translation>
    </message>
    <message>
        <source>Executing successful!</source>
        <translation>執行成功！</translation>
    </message>
    <message>
        <source>Executing failed!</source>
        <translation>執行失敗！</translation>
    </message>
    <message>
        <source>The segment table read cannot be shown: a stretch value is out of range.</source>
        <translation>讀取的分段表無法顯示：拉伸係數超出範圍。</translation>
    </message>
    <message>
        <source>The segment table shown is of %1, not of %2: nothing was written. Read the table of %2 first.</source>
        <translation>顯示的分段表屬於 %1，而非 %2：未寫入任何資料。請先讀取 %2 的分段表。</translation>
    </message>
    <message>
        <source>Its correction data on the Correct page is not solidified.</source>
        <translation>其在「校正」頁面上的校正資料尚未固化。</translation>
    </message>
    <message>
        <source>Its multi-batch adjustment parameters on the Correct page are not saved.</source>
        <translation>其在「校正」頁面上的多批次調整參數尚未儲存。</translation>
    </message>
    <message>
        <source>The page shows another card now: nothing was done.</source>
        <translation>頁面現在顯示的是另一張發送卡：未執行任何操作。</translation>
    </message>
</context>
<context>
    <name>MCCusSCListItemWidget</name>
    <message>
        <source>StandBy</source>
        <translation>待機</translation>
    </message>
    <message>
        <source>Android Online</source>
        <translation>Android 線上</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>SingleSystem</source>
        <translation>單系統</translation>
    </message>
    <message>
        <source>DoubleSys Master</source>
        <translation>雙系統主卡</translation>
    </message>
    <message>
        <source>DoubleSys Backup</source>
        <translation>雙系統備卡</translation>
    </message>
    <message>
        <source>IP info</source>
        <translation>IP資訊</translation>
    </message>
    <message>
        <source>Hotspot setting</source>
        <translation>熱點設定</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主卡</translation>
    </message>
    <message>
        <source>FPGA Video Settings</source>
        <translation>FPGA 視訊設定</translation>
    </message>
    <message>
        <source>Cutout settings</source>
        <translation>裁剪設定</translation>
    </message>
    <message>
        <source>Device Status:</source>
        <translation>裝置狀態：</translation>
    </message>
    <message>
        <source>Link Info.:</source>
        <translation>連線資訊：</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>裝置類型：</translation>
    </message>
    <message>
        <source>Sender card</source>
        <translation>發送卡</translation>
    </message>
    <message>
        <source>BackupType:</source>
        <translation>備份類型：</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>裝置名稱：</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>詳細資訊</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Sub-card</source>
        <translation>從卡</translation>
    </message>
    <message>
        <source>DisConnect</source>
        <translation>中斷連線</translation>
    </message>
    <message>
        <source>Network error, please check and reconnect.</source>
        <translation>網路錯誤，請檢查後重新連線。</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>Change the send card name: &quot;%1&quot;, confirm?</source>
        <translation>確認將發送卡名稱修改為「%1」？</translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation>讀取失敗。</translation>
    </message>
    <message>
        <source>it does not answer</source>
        <translation>它沒有應答</translation>
    </message>
    <message>
        <source>it is no longer found</source>
        <translation>已找不到它</translation>
    </message>
    <message>
        <source>The sender card %1 could not be connected: %2</source>
        <translation>無法連接發送卡 %1：%2</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Click to make this card the one in use.</source>
        <translation>點擊以使用此卡。</translation>
    </message>
    <message>
        <source>it is no longer connected</source>
        <translation>它已不再連線</translation>
    </message>
    <message>
        <source>The sender card %1 could not be made the card in use: %2</source>
        <translation>無法將發送卡 %1 設為使用中的卡：%2</translation>
    </message>
</context>
<context>
    <name>MCCusStrategyListItemMgr</name>
    <message>
        <source>Invalid time range.</source>
        <translation>無效的時間範圍。</translation>
    </message>
    <message>
        <source>Time range overlaps.</source>
        <translation>時間範圍重疊。</translation>
    </message>
</context>
<context>
    <name>MCCusStrategyListItemWidget</name>
    <message>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
    <message>
        <source>Auto-brightness Time</source>
        <translation>自動亮度時間</translation>
    </message>
    <message>
        <source>Screen Brightness Limit</source>
        <translation>螢幕亮度限制</translation>
    </message>
    <message>
        <source>Environment Brightness Limit</source>
        <translation>環境亮度限制</translation>
    </message>
    <message>
        <source>Minimum: </source>
        <translation>最小值：</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>最大值：</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>最小值：</translation>
    </message>
    <message>
        <source>Lux</source>
        <translation>Lux</translation>
    </message>
    <message>
        <source>Maximum: </source>
        <translation>最大值：</translation>
    </message>
</context>
<context>
    <name>MCCusUpdateStrategyListItemWidget</name>
    <message>
        <source>Form</source>
        <translation>視窗</translation>
    </message>
</context>
<context>
    <name>MCEDIDSetting</name>
    <message>
        <source>Enter text, up to 13 characters</source>
        <translation>請輸入文字，最多 13 個字元</translation>
    </message>
    <message>
        <source>Enter text, 3 letters</source>
        <translation>請輸入文字，3 個字母</translation>
    </message>
    <message>
        <source>Enter text, up to 4 characters</source>
        <translation>請輸入文字，最多 4 個字元</translation>
    </message>
    <message>
        <source>Enter text, up to 8 numbers</source>
        <translation>請輸入文字，最多 8 個數字</translation>
    </message>
    <message>
        <source>EDID Setting</source>
        <translation>EDID 設定</translation>
    </message>
    <message>
        <source>Import Setting</source>
        <translation>匯入設定</translation>
    </message>
    <message>
        <source>Partial Setting</source>
        <translation>部分設定</translation>
    </message>
    <message>
        <source>InputSource</source>
        <translation>輸入源</translation>
    </message>
    <message>
        <source>ChannelID:</source>
        <translation>通道號：</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>檔案名稱</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Only some HDMI programs support. If fails, please check the program information.</source>
        <translation>僅部分 HDMI 程式支援。若失敗，請檢查程式資訊。</translation>
    </message>
    <message>
        <source>Pixel Width</source>
        <translation>像素寬度</translation>
    </message>
    <message>
        <source>Pixel Height</source>
        <translation>像素高度</translation>
    </message>
    <message>
        <source>Display Product Name </source>
        <translation>顯示器產品名稱 </translation>
    </message>
    <message>
        <source>Manufacture Name</source>
        <translation>廠商名稱</translation>
    </message>
    <message>
        <source>Product Code</source>
        <translation>產品代碼</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序號</translation>
    </message>
    <message>
        <source>Week of Manufacture</source>
        <translation>生產週</translation>
    </message>
    <message>
        <source>Year of Manufacture</source>
        <translation>生產年份</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Set EDID</source>
        <translation>設定 EDID</translation>
    </message>
    <message>
        <source>Please enter 3 upper letter</source>
        <translation>請輸入 3 個大寫字母</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>EDID File(*.bin)</source>
        <translation>EDID 檔案(*.bin)</translation>
    </message>
    <message>
        <source>EDID not written: the file has no EDID header.</source>
        <translation>EDID 未寫入：檔案沒有 EDID 檔頭。</translation>
    </message>
    <message>
        <source>EDID not written: the checksum of the file&apos;s base block is wrong.</source>
        <translation>EDID 未寫入：檔案基本區塊的校驗和錯誤。</translation>
    </message>
    <message>
        <source>EDID not written: the file names %1 extension blocks; the card takes the base block and one.</source>
        <translation>未寫入 EDID：檔案宣告了 %1 個擴充區塊；發送卡只接受基本區塊和一個擴充區塊。</translation>
    </message>
    <message>
        <source>EDID not written: the checksum of the file&apos;s extension block is wrong.</source>
        <translation>EDID 未寫入：檔案擴充區塊的校驗和錯誤。</translation>
    </message>
    <message>
        <source>EDID not written: the card&apos;s EDID could not be read.</source>
        <translation>EDID 未寫入：無法讀取發送卡的 EDID。</translation>
    </message>
    <message>
        <source>EDID not saved: the card&apos;s EDID could not be read.</source>
        <translation>EDID 未儲存：無法讀取發送卡的 EDID。</translation>
    </message>
    <message>
        <source>EDID not saved: %1 could not be written.</source>
        <translation>EDID 未儲存：無法寫入 %1。</translation>
    </message>
    <message>
        <source>EDID not written: there is no timing for %1 x %2.</source>
        <translation>EDID 未寫入：%1 x %2 沒有可用的時序。</translation>
    </message>
    <message>
        <source>EDID not written: the card&apos;s EDID has no product name descriptor.</source>
        <translation>EDID 未寫入：發送卡的 EDID 沒有產品名稱描述符。</translation>
    </message>
    <message>
        <source>EDID not written: the manufacturer needs 3 letters.</source>
        <translation>EDID 未寫入：廠商名稱需要 3 個字母。</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>解析度</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>校驗和</translation>
    </message>
    <message>
        <source>%1 not written.</source>
        <translation>%1 未寫入。</translation>
    </message>
    <message>
        <source>Setting EDID...</source>
        <translation>正在設定 EDID……</translation>
    </message>
    <message>
        <source>The card in use is not the card this dialog was opened for: nothing was done. Open the dialog again to work on the card in use.</source>
        <translation>正在使用的卡不是開啟此對話框時的卡：未做任何操作。請重新開啟對話框以操作正在使用的卡。</translation>
    </message>
    <message>
        <source>EDID not written: the file holds %1 bytes; the card takes an EDID of %2 bytes.</source>
        <translation>EDID 未寫入：檔案有 %1 位元組；發送卡接受 %2 位元組的 EDID。</translation>
    </message>
    <message>
        <source>EDID not written: the card stopped taking it after %1 of its %2 pieces. Its previous EDID was written back.</source>
        <translation>EDID 未寫入：發送卡在接收 %2 段中的 %1 段後停止接收。已寫回其原來的 EDID。</translation>
    </message>
    <message>
        <source>EDID not written: the card stopped taking it after %1 of its %2 pieces, and its EDID is left incomplete. Write the EDID again.</source>
        <translation>EDID 未寫入：發送卡在接收 %2 段中的 %1 段後停止接收，其 EDID 不完整。請重新寫入 EDID。</translation>
    </message>
</context>
<context>
    <name>MCGammaTable</name>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>選項</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>Color Depth Broaden</source>
        <translation>色深擴展</translation>
    </message>
    <message>
        <source>Gamma:</source>
        <translation>Gamma：</translation>
    </message>
    <message>
        <source>Slope:</source>
        <translation>斜率：</translation>
    </message>
    <message>
        <source>GaryScaleLevel:</source>
        <translation>灰階等級：</translation>
    </message>
    <message>
        <source>MinGrayScale:</source>
        <translation>最小灰階：</translation>
    </message>
    <message>
        <source>MaxGrayScale:</source>
        <translation>最大灰階：</translation>
    </message>
    <message>
        <source>Imported file properties:</source>
        <translation>匯入檔案屬性：</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>唯讀</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>節點</translation>
    </message>
    <message>
        <source>R_Int</source>
        <translation>R_整數</translation>
    </message>
    <message>
        <source>R_Dec</source>
        <translation>R_小數</translation>
    </message>
    <message>
        <source>G_Int</source>
        <translation>G_整數</translation>
    </message>
    <message>
        <source>G_Dec</source>
        <translation>G_小數</translation>
    </message>
    <message>
        <source>B_Int</source>
        <translation>B_整數</translation>
    </message>
    <message>
        <source>B_Dec</source>
        <translation>B_小數</translation>
    </message>
    <message>
        <source>%1bit</source>
        <translation>%1位元</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Importing gamma file...</source>
        <translation>正在匯入Gamma檔案...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>匯入失敗。</translation>
    </message>
    <message>
        <source>The values do not rise from the first node to the last: this is no gamma table.</source>
        <translation>數值沒有從第一個節點升到最後一個節點：這不是伽瑪表。</translation>
    </message>
    <message>
        <source>Import Successfully.</source>
        <translation>匯入成功。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Generate failure.</source>
        <translation>產生失敗。</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>匯出成功。</translation>
    </message>
    <message>
        <source>Sending Gamma...</source>
        <translation>正在傳送Gamma...</translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>操作失敗。</translation>
    </message>
    <message>
        <source>Operation failed: the card&apos;s gamma switches are as before.</source>
        <translation>操作失敗：發送卡的Gamma開關已恢復原狀。</translation>
    </message>
    <message>
        <source>Operation failed: the card&apos;s gamma switches could not be set back.</source>
        <translation>操作失敗：發送卡的Gamma開關未能恢復原狀。</translation>
    </message>
    <message>
        <source>Another card came into use while the file was being chosen: the gamma table was not sent.</source>
        <translation>選擇檔案期間另一張卡已投入使用：未發送Gamma表。</translation>
    </message>
</context>
<context>
    <name>MCHDMIChipAdvSetting</name>
    <message>
        <source>Applying the user mode, please wait...</source>
        <translation>正在套用使用者模式，請稍候...</translation>
    </message>
    <message>
        <source>HDMIChip Setting</source>
        <translation>HDMI晶片設定</translation>
    </message>
    <message>
        <source>Same Screen</source>
        <translation>同屏</translation>
    </message>
    <message>
        <source>HDMI Out</source>
        <translation>HDMI輸出</translation>
    </message>
    <message>
        <source>DP Out:</source>
        <translation>DP輸出：</translation>
    </message>
    <message>
        <source>Send failed!</source>
        <translation>傳送失敗！</translation>
    </message>
    <message>
        <source>please set HDMI load information and split screen after updating the screen Parameter file</source>
        <translation>更新螢幕參數檔案後，請重新設定HDMI帶載資訊和分割畫面</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
    <message>
        <source>Are you sure to reset?</source>
        <translation>確定要重設嗎？</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>螢幕 %1</translation>
    </message>
    <message>
        <source>Please select the screen window first.</source>
        <translation>請先選擇螢幕視窗。</translation>
    </message>
    <message>
        <source>Resolution settings</source>
        <translation>解析度設定</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Advanced  Settings</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>HDMI On-load</source>
        <translation>HDMI帶載</translation>
    </message>
    <message>
        <source>Preset Resolution</source>
        <translation>預設解析度</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>解析度：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬：</translation>
    </message>
    <message>
        <source>Split screen settings</source>
        <translation>分割畫面設定</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>Dual screen</source>
        <translation>雙畫面</translation>
    </message>
    <message>
        <source>Triple screen</source>
        <translation>三畫面</translation>
    </message>
    <message>
        <source>Quardruple Screen</source>
        <translation>四畫面</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>縮放：</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>滿版</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Screen %1:</source>
        <translation>螢幕 %1：</translation>
    </message>
    <message>
        <source>Audio Source:</source>
        <translation>音訊來源：</translation>
    </message>
    <message>
        <source>SaveUserMode</source>
        <translation>儲存使用者模式</translation>
    </message>
    <message>
        <source>DelUserMode</source>
        <translation>刪除使用者模式</translation>
    </message>
    <message>
        <source>ModifyName</source>
        <translation>修改名稱</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>OutSource settings</source>
        <translation>輸出來源設定</translation>
    </message>
    <message>
        <source>HDMI Out 1:</source>
        <translation>HDMI輸出1：</translation>
    </message>
    <message>
        <source>HDMI Out 2:</source>
        <translation>HDMI輸出2：</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重設</translation>
    </message>
    <message>
        <source>SetEDID</source>
        <translation>設定EDID</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Enable Pixel Width * Height</source>
        <translation>有效像素寬 * 高</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>addCustom</source>
        <translation>新增自訂</translation>
    </message>
    <message>
        <source>Please rename the custom</source>
        <translation>請重新命名自訂模式</translation>
    </message>
    <message>
        <source>The card cannot keep these letters of the name: %1. Please rename the custom</source>
        <translation>發送卡無法保存名稱中的這些字元：%1。請重新命名自訂模式</translation>
    </message>
    <message>
        <source>The HDMI settings of the card in use could not be read: nothing was written. Press Refresh to read them again.</source>
        <translation>無法讀取正在使用的卡的 HDMI 設定：未寫入任何內容。請按「重新整理」重新讀取。</translation>
    </message>
    <message>
        <source>No display area was sent: no preset resolution fits %1 x %2.</source>
        <translation>未傳送顯示區域：沒有適合 %1 x %2 的預設解析度。</translation>
    </message>
    <message>
        <source>No display area was sent: %1 x %2 has a side of 0.</source>
        <translation>未傳送顯示區域：%1 x %2 有一邊為 0。</translation>
    </message>
</context>
<context>
    <name>MCMonitor</name>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>PortIndex</source>
        <translation>網口序號</translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation>箱體序號</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Tempature</source>
        <translation>溫度</translation>
    </message>
    <message>
        <source>ModulePackageLoseRate(Max)</source>
        <translation>箱體丟包率(最大)</translation>
    </message>
    <message>
        <source>ModuleBitErrorRate(Max)</source>
        <translation>箱體誤碼率(最大)</translation>
    </message>
    <message>
        <source>PortPackageLoseRate(Max)</source>
        <translation>網口丟包率(最大)</translation>
    </message>
    <message>
        <source>PortBitErrorRate(Max)</source>
        <translation>網口誤碼率(最大)</translation>
    </message>
    <message>
        <source>ReceiveCardType</source>
        <translation>接收卡類型</translation>
    </message>
    <message>
        <source>DisplayDriverStatus</source>
        <translation>顯示驅動狀態</translation>
    </message>
    <message>
        <source>PowerStatus</source>
        <translation>電源狀態</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>CheckMonitorInfo Failed.</source>
        <translation>監控資訊校驗失敗。</translation>
    </message>
    <message>
        <source>celsius</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>MainCard</source>
        <translation>主卡</translation>
    </message>
    <message>
        <source>BackeUpCard</source>
        <translation>備份卡</translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation>離線</translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation>線上</translation>
    </message>
    <message>
        <source>Power1</source>
        <translation>電源1</translation>
    </message>
    <message>
        <source>Power2</source>
        <translation>電源2</translation>
    </message>
</context>
<context>
    <name>MCMonitorPage</name>
    <message>
        <source>Click for more information &gt;&gt;</source>
        <translation>點擊查看更多資訊 &gt;&gt;</translation>
    </message>
    <message>
        <source>return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>-PackageLoseRate</source>
        <translation>-丟包率</translation>
    </message>
    <message>
        <source>-BitErrorRate</source>
        <translation>-誤碼率</translation>
    </message>
    <message>
        <source>Module Info</source>
        <translation>箱體資訊</translation>
    </message>
    <message>
        <source>Port Info</source>
        <translation>網口資訊</translation>
    </message>
    <message>
        <source>ErrorBitRateClean</source>
        <translation>誤碼率清零</translation>
    </message>
    <message>
        <source>Monitor Configuration</source>
        <translation>監控配置</translation>
    </message>
    <message>
        <source>Power Status</source>
        <translation>電源狀態</translation>
    </message>
    <message>
        <source>Only view alarm data</source>
        <translation>僅查看告警資料</translation>
    </message>
    <message>
        <source>Alarm Configuration</source>
        <translation>告警配置</translation>
    </message>
    <message>
        <source>*When exceeding the set range,the monitoring value will display an alarm status in red font</source>
        <translation>*超出設定範圍時，監控值將以紅色字體顯示告警狀態</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>電壓</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>溫度</translation>
    </message>
    <message>
        <source>PackageLoseRate</source>
        <translation>丟包率</translation>
    </message>
    <message>
        <source>BitErrorRate</source>
        <translation>誤碼率</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>PortIndex</source>
        <translation>網口序號</translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation>箱體序號</translation>
    </message>
    <message>
        <source>Tempature</source>
        <translation>溫度</translation>
    </message>
    <message>
        <source>LVDS%1</source>
        <translation>LVDS%1</translation>
    </message>
    <message>
        <source>celsius</source>
        <translation>°C</translation>
    </message>
    <message>
        <source>Package Lose Rate: %1
Bit Error Rate: %2
Receive Packages: %3
Correct Packages: %4
Total Packages: %5</source>
        <translation>丟包率：%1
誤碼率：%2
接收包數：%3
正確包數：%4
總包數：%5</translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>operation failed.</source>
        <translation>操作失敗。</translation>
    </message>
</context>
<context>
    <name>MCMonitorTables</name>
    <message>
        <source>Bad reply</source>
        <translation>應答無效</translation>
    </message>
</context>
<context>
    <name>MCParaEngine</name>
    <message>
        <source>Assignment Register</source>
        <translation>指定暫存器</translation>
    </message>
    <message>
        <source>When a specified register is enabled, the read and send processes the specified address, length, network port, and container information</source>
        <translation>啟用指定暫存器時，讀取和發送將按指定的位址、長度、網口和箱體資訊進行處理</translation>
    </message>
    <message>
        <source>导入灯板参数</source>
        <translation>匯入燈板參數</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>發送</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>固化</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>SenderCard</source>
        <translation>發送卡</translation>
    </message>
    <message>
        <source>ReceiveCard</source>
        <translation>接收卡</translation>
    </message>
    <message>
        <source>Getting data...</source>
        <translation>正在取得資料...</translation>
    </message>
    <message>
        <source>The card %1 came into use during the export: the file saved may hold its parameters instead of those of the card %2. Export again.</source>
        <translation>匯出期間卡 %1 成為目前使用的卡：所存檔案儲存的可能是它的參數，而不是卡 %2 的參數。請重新匯出。</translation>
    </message>
    <message>
        <source>Its module parameters are being exported on the ParameterEngine page.</source>
        <translation>其模組參數正在 ParameterEngine 頁面匯出。</translation>
    </message>
</context>
<context>
    <name>MCProgressDialog</name>
    <message>
        <source>Processing ...</source>
        <translation>正在處理...</translation>
    </message>
</context>
<context>
    <name>MCReceiveCard</name>
    <message>
        <source>Param Import</source>
        <translation>參數導入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>導出</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>導入</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>Gamma</source>
        <translation>Gamma</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>資訊</translation>
    </message>
    <message>
        <source>ReceiveCardNUm</source>
        <translation>接收卡數量</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>監控</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>BroadCast</source>
        <translation>廣播</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>編輯</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Address(Hex):</source>
        <translation>位址(十六進位):</translation>
    </message>
    <message>
        <source>Length(Dec):</source>
        <translation>長度(十進位):</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>網口:</translation>
    </message>
    <message>
        <source>Module:</source>
        <translation>箱體:</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在重新整理...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>CheckReceiveCardInfo Failed.</source>
        <translation>接收卡資訊與連接關係不一致。</translation>
    </message>
    <message>
        <source>Receive card info refresh completion.</source>
        <translation>接收卡資訊重新整理完成。</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔</translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation>導入失敗。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation>讀取失敗。</translation>
    </message>
    <message>
        <source>Save successfully!</source>
        <translation>固化成功！</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>固化失敗！</translation>
    </message>
    <message>
        <source>Writing parameters...</source>
        <translation>正在寫入參數...</translation>
    </message>
    <message>
        <source>Operation failed.(Failed to write parameter)</source>
        <translation>操作失敗。(參數寫入失敗)</translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>Operation failed.(Failed to import file)</source>
        <translation>操作失敗。(檔案導入失敗)</translation>
    </message>
    <message>
        <source>Reading parameters...</source>
        <translation>正在讀取參數...</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>操作失敗。</translation>
    </message>
    <message>
        <source>Register File(*.bin)</source>
        <translation>暫存器檔案(*.bin)</translation>
    </message>
    <message>
        <source>Import success.</source>
        <translation>導入成功。</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>導出成功。</translation>
    </message>
    <message>
        <source>The data length does not match</source>
        <translation>資料長度不符</translation>
    </message>
    <message>
        <source>The address is out of range. Please set a valid address.</source>
        <translation>位址超出範圍，請設定有效位址。</translation>
    </message>
    <message>
        <source>Operation failed.(A light-board parameter file holds exactly %1 bytes)</source>
        <translation>操作失敗。(燈板參數檔案應為 %1 位元組)</translation>
    </message>
    <message>
        <source>Light-board Parameter File(*.bin)</source>
        <translation>燈板參數檔案(*.bin)</translation>
    </message>
    <message>
        <source>Operation failed.(The file holds no receiving-card feature list)</source>
        <translation>操作失敗。(檔案中沒有接收卡功能列表)</translation>
    </message>
    <message>
        <source>Operation failed.(The file gives no LED board size)</source>
        <translation>操作失敗。(檔案中沒有燈板尺寸)</translation>
    </message>
    <message>
        <source>The card written is no longer the card in use: its gamma was not sent.</source>
        <translation>寫入的發送卡已不是目前使用的發送卡：未傳送其 Gamma。</translation>
    </message>
</context>
<context>
    <name>MCScreen</name>
    <message>
        <source>Getting data...</source>
        <translation>正在獲取數據...</translation>
    </message>
    <message>
        <source>Could not read the card&apos;s data.</source>
        <translation>無法讀取該卡的資料。</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation>連接關係傳送成功。</translation>
    </message>
    <message>
        <source>PreviewMonitor</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>CancelPreview</source>
        <translation>取消預覽</translation>
    </message>
    <message>
        <source>No connection was detected. Please confirm that the connection has been drawn.</source>
        <translation>未偵測到連接關係，請確認已繪製連接關係。</translation>
    </message>
    <message>
        <source>Detected that no pre stored image has been imported. Please import the image.</source>
        <translation>偵測到尚未匯入預存圖片，請匯入圖片。</translation>
    </message>
    <message>
        <source>Nothing was set: the card still shows every cabinet on the first one, as it did not take its own wiring back. Set the single box again once it has taken it.</source>
        <translation>未進行任何設定：該卡仍將所有箱體顯示在第一個箱體上，因為它沒有接受回自己的連接關係。請在它接受後再設定單箱。</translation>
    </message>
    <message>
        <source>The picture cannot be loaded: %1</source>
        <translation>無法載入圖片：%1</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>儲存失敗！</translation>
    </message>
    <message>
        <source>Save succeed, But setting failed!</source>
        <translation>儲存成功，但設定失敗！</translation>
    </message>
    <message>
        <source>The brightness range cannot be read from the card. Nothing was changed.</source>
        <translation>無法從卡讀取亮度範圍，未做任何變更。</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded: %2</source>
        <translation>無法載入圖片「%1」：%2</translation>
    </message>
    <message>
        <source>The card&apos;s own wiring could not be given back: it still shows every cabinet on the first one. It is sent again when the next display ends or the page is left.</source>
        <translation>無法恢復該卡原有的連接關係：所有箱體仍顯示在第一個箱體上。下次顯示結束或離開本頁面時將再次傳送。</translation>
    </message>
    <message>
        <source>The card the range was read from is no longer in use: nothing was written.</source>
        <translation>讀取該亮度範圍的卡已不在使用中：未寫入任何內容。</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>開啟圖片</translation>
    </message>
    <message>
        <source>Pictures (*.bmp *.jpg *.jpeg *.png *.heic)</source>
        <translation>圖片 (*.bmp *.jpg *.jpeg *.png *.heic)</translation>
    </message>
    <message>
        <source>The card %1 is no longer connected: it keeps showing every cabinet on the first one until it is connected again, when it gets its own wiring back.</source>
        <translation>卡 %1 已中斷連接：在重新連接之前，它的所有箱體仍顯示在第一個箱體上；重新連接後將恢復其原有的連接關係。</translation>
    </message>
    <message>
        <source>The single box was not set: the card&apos;s own wiring could not be read, so it could not be given back afterwards.</source>
        <translation>未設定單箱體：無法讀取該卡自身的連接關係，之後無法將其恢復。</translation>
    </message>
</context>
<context>
    <name>MCSenderCard</name>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>開關</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>旁路</translation>
    </message>
    <message>
        <source>3.0 System</source>
        <translation>3.0系統</translation>
    </message>
    <message>
        <source>Black screen</source>
        <translation>黑屏</translation>
    </message>
    <message>
        <source>Lock screen</source>
        <translation>鎖屏</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>箱縫</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主控</translation>
    </message>
    <message>
        <source>Low delay</source>
        <translation>低延時</translation>
    </message>
    <message>
        <source>10Bit Source</source>
        <translation>10位源</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>24Bit Gamma</source>
        <translation>24位伽馬</translation>
    </message>
    <message>
        <source>SCS</source>
        <translation>展頻</translation>
    </message>
    <message>
        <source>ErrorBitRateClean</source>
        <translation>誤碼統計清零</translation>
    </message>
    <message>
        <source>FPGA Video Settings</source>
        <translation>FPGA視訊設定</translation>
    </message>
    <message>
        <source>Resolutions</source>
        <translation>解析度</translation>
    </message>
    <message>
        <source>Cutout</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>ZoomMode</source>
        <translation>縮放模式</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>發送</translation>
    </message>
    <message>
        <source>Zoom Width:</source>
        <translation>縮放寬度：</translation>
    </message>
    <message>
        <source>Zoom Height:</source>
        <translation>縮放高度：</translation>
    </message>
    <message>
        <source>Register Read/Write</source>
        <translation>暫存器讀寫</translation>
    </message>
    <message>
        <source>Address(Hex):</source>
        <translation>位址(十六進位)：</translation>
    </message>
    <message>
        <source>Length(Dec):</source>
        <translation>長度(十進位)：</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>讀取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>寫入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Register File(*.bin)</source>
        <translation>暫存器檔案(*.bin)</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>匯出成功。</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>紅</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>綠</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>藍</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>黑</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白</translation>
    </message>
    <message>
        <source>Horizontal Slash</source>
        <translation>橫線</translation>
    </message>
    <message>
        <source>Vertical Slash</source>
        <translation>豎線</translation>
    </message>
    <message>
        <source>Right Slash</source>
        <translation>右斜線</translation>
    </message>
    <message>
        <source>Left Slash</source>
        <translation>左斜線</translation>
    </message>
    <message>
        <source>Gradient Red</source>
        <translation>紅色漸變</translation>
    </message>
    <message>
        <source>Gradient Green</source>
        <translation>綠色漸變</translation>
    </message>
    <message>
        <source>Gradient Blue</source>
        <translation>藍色漸變</translation>
    </message>
    <message>
        <source>Gradient White</source>
        <translation>白色漸變</translation>
    </message>
    <message>
        <source>Horizontal line</source>
        <translation>水平線</translation>
    </message>
    <message>
        <source>Vertical line</source>
        <translation>垂直線</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>斜線</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自訂</translation>
    </message>
    <message>
        <source>Test Mode</source>
        <translation>測試模式</translation>
    </message>
    <message>
        <source>SenderCard Test</source>
        <translation>發送卡測試</translation>
    </message>
    <message>
        <source>Box positioning</source>
        <translation>箱體定位</translation>
    </message>
    <message>
        <source>Lamp board positioning</source>
        <translation>燈板定位</translation>
    </message>
    <message>
        <source>Speed: </source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Space：</source>
        <translation>間距：</translation>
    </message>
    <message>
        <source>Start Pos</source>
        <translation>起始位置</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Screen not identified</source>
        <translation>未識別到螢幕</translation>
    </message>
    <message>
        <source>Box width and height not identified</source>
        <translation>未識別到箱體寬高</translation>
    </message>
    <message>
        <source>Light board width and height not identified</source>
        <translation>未識別到燈板寬高</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <source>The receiving cards call for the other setting of: %1. Click the switch to send it.</source>
        <translation>接收卡要求以下開關取另一設定：%1。點擊該開關即可傳送。</translation>
    </message>
</context>
<context>
    <name>MCSplitWindowItem3rd</name>
    <message>
        <source>Screen %1:</source>
        <translation>螢幕%1：</translation>
    </message>
</context>
<context>
    <name>MCUpdateBrightnessStrategy</name>
    <message>
        <source>Update</source>
        <translation>更新</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>時間</translation>
    </message>
    <message>
        <source>ScreenMiniBrightness(%)</source>
        <translation>屏體最小亮度(%)</translation>
    </message>
    <message>
        <source>ScreenMaxiBrightness(%)</source>
        <translation>屏體最大亮度(%)</translation>
    </message>
    <message>
        <source>EnvironmentMiniBrightness(Lux)</source>
        <translation>環境最小亮度(Lux)</translation>
    </message>
    <message>
        <source>EnvironmentMaxiBrightness(Lux)</source>
        <translation>環境最大亮度(Lux)</translation>
    </message>
    <message>
        <source>BrightnessVariationRange(%)</source>
        <translation>亮度變化範圍(%)</translation>
    </message>
    <message>
        <source>TimeVariationRange(s)</source>
        <translation>時間變化範圍(s)</translation>
    </message>
    <message>
        <source>DefauleBrightness(%)</source>
        <translation>預設亮度(%)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Executing strategy...</source>
        <translation>正在執行策略...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Execute failed.</source>
        <translation>執行失敗。</translation>
    </message>
    <message>
        <source>These strategies are of a card that is no longer the one in use: nothing was written.</source>
        <translation>這些策略所屬的卡已不是目前使用的卡：未寫入任何內容。</translation>
    </message>
</context>
<context>
    <name>MCUpgrade</name>
    <message>
        <source>Another card came into use while the upgrade waited for your word: nothing was sent.</source>
        <translation>等待您確認期間另一張卡已開始使用：未發送任何內容。</translation>
    </message>
    <message>
        <source>The upgrade type or file changed while the upgrade waited for your word: nothing was sent.</source>
        <translation>等待您確認期間升級類型或檔案已變更：未發送任何內容。</translation>
    </message>
    <message>
        <source>SenderCard-MCU</source>
        <translation>發送卡-MCU</translation>
    </message>
    <message>
        <source>SenderCard-FPGA</source>
        <translation>發送卡-FPGA</translation>
    </message>
    <message>
        <source>ReceiveCard-MCU</source>
        <translation>接收卡-MCU</translation>
    </message>
    <message>
        <source>ReceiveCard-FPGA</source>
        <translation>接收卡-FPGA</translation>
    </message>
    <message>
        <source>HDMI Decoding Chip</source>
        <translation>HDMI解碼晶片</translation>
    </message>
    <message>
        <source>DC correct File</source>
        <translation>DC校正檔案</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>系統版本</translation>
    </message>
    <message>
        <source>MCU:</source>
        <translation>MCU：</translation>
    </message>
    <message>
        <source>Android:</source>
        <translation>安卓：</translation>
    </message>
    <message>
        <source>SenderCard FPGA:</source>
        <translation>發送卡FPGA：</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI：</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>類型：</translation>
    </message>
    <message>
        <source>FilePath:</source>
        <translation>檔案路徑：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>File</source>
        <translation>檔案</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>狀態：</translation>
    </message>
    <message>
        <source>Program Name:</source>
        <translation>程式名稱：</translation>
    </message>
    <message>
        <source>Error Message:</source>
        <translation>錯誤訊息：</translation>
    </message>
    <message>
        <source>OTA</source>
        <translation>OTA</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>%1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>0%</source>
        <translation>0%</translation>
    </message>
    <message>
        <source>DistributeCard</source>
        <translation>分配卡</translation>
    </message>
    <message>
        <source>updateing</source>
        <translation>正在更新</translation>
    </message>
    <message>
        <source>updateing success</source>
        <translation>更新成功</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please select the upgrade type.</source>
        <translation>請選擇升級類型。</translation>
    </message>
    <message>
        <source>DC correct File(*.vkc *.bin)</source>
        <translation>DC校正檔案(*.vkc *.bin)</translation>
    </message>
    <message>
        <source>Upgrade File(*.vkt *.bin)</source>
        <translation>升級檔案(*.vkt *.bin)</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>正在取消...</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, please restart the sender card manually.</source>
        <translation>版本升級成功，請手動重啟發送卡。</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, preparing to restart the sender card.</source>
        <translation>版本升級成功，準備重啟發送卡。</translation>
    </message>
    <message>
        <source>Please restart the sender card manually and press this button to end the disabling operation before proceeding to the next step.</source>
        <translation>請手動重啟發送卡，並按下此按鈕結束禁用操作後再進行下一步。</translation>
    </message>
    <message>
        <source>Please confirm whether the sender card is restarted.</source>
        <translation>請確認發送卡是否已重啟。</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Another card came into use while the receiving cards were being chosen: nothing was sent.</source>
        <translation>選擇接收卡期間另一張卡已投入使用：未發送任何內容。</translation>
    </message>
    <message>
        <source>The upgrade type or file changed while the receiving cards were being chosen: nothing was sent.</source>
        <translation>選擇接收卡期間升級類型或檔案已變更：未發送任何內容。</translation>
    </message>
    <message>
        <source>The upgrade type changed while the file was being chosen: choose the file again.</source>
        <translation>選擇檔案期間升級類型已變更：請重新選擇檔案。</translation>
    </message>
    <message>
        <source>Another card came into use while the file was being chosen: choose the file again.</source>
        <translation>選擇檔案期間另一張卡已投入使用：請重新選擇檔案。</translation>
    </message>
    <message>
        <source>Choose another file.</source>
        <translation>請選擇其他檔案。</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未傳送任何內容。</translation>
    </message>
    <message>
        <source>The card %1 is not on the network: it cannot be asked to register its programs.</source>
        <translation>卡 %1 不在網路上：無法請它登記其程式。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Screen</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>ConnectionEdit</source>
        <translation>連接編輯</translation>
    </message>
    <message>
        <source>SenderCard</source>
        <translation>發送卡</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>縫隙</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>ColorControl</source>
        <translation>色彩控制</translation>
    </message>
    <message>
        <source>ParameterEngine</source>
        <translation>參數引擎</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>監控</translation>
    </message>
    <message>
        <source>组控</source>
        <translation>組控</translation>
    </message>
    <message>
        <source>SenderCardList</source>
        <translation>發送卡列表</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Search:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;搜尋：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜尋</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>說明</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>重新整理</translation>
    </message>
    <message>
        <source>Hide the sender card list</source>
        <translation>隱藏發送卡列表</translation>
    </message>
    <message>
        <source>Show the sender card list</source>
        <translation>顯示發送卡列表</translation>
    </message>
</context>
<context>
    <name>MaskWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Syncing, please wait...</source>
        <translation>正在同步，請稍候...</translation>
    </message>
</context>
<context>
    <name>OperatingInstructionsDlg</name>
    <message>
        <source>Display Settings - 1</source>
        <translation>顯示設定 - 1</translation>
    </message>
    <message>
        <source>Ensure that the resolution of the computer output source, sending card input source, and sending card output source are consistent;</source>
        <translation>確保電腦輸出源、發送卡輸入源與發送卡輸出源的解析度一致；</translation>
    </message>
    <message>
        <source>Display Settings - 2</source>
        <translation>顯示設定 - 2</translation>
    </message>
    <message>
        <source>Ensure that the refresh rate of the sending card is 60p or 30p;</source>
        <translation>確保發送卡的更新率為60p或30p；</translation>
    </message>
    <message>
        <source>Display Settings - 3</source>
        <translation>顯示設定 - 3</translation>
    </message>
    <message>
        <source>Select all video input ranges;</source>
        <translation>視訊輸入範圍選擇全部；</translation>
    </message>
    <message>
        <source>Display Settings - 4</source>
        <translation>顯示設定 - 4</translation>
    </message>
    <message>
        <source>The test screen turns black, and the text content needs to be switched on/off;</source>
        <translation>測試畫面變黑，需要切換文字內容的開/關；</translation>
    </message>
    <message>
        <source>Display Settings - 5</source>
        <translation>顯示設定 - 5</translation>
    </message>
    <message>
        <source>The color depth should be 8-bit and the color encoding format should be RGB;</source>
        <translation>色彩深度應為8位元，色彩編碼格式應為RGB；</translation>
    </message>
    <message>
        <source>Display Settings - 6</source>
        <translation>顯示設定 - 6</translation>
    </message>
    <message>
        <source>Night mode needs to be turned off;</source>
        <translation>需要關閉夜間模式；</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Operating instructions</source>
        <translation>操作說明</translation>
    </message>
    <message>
        <source>Controllable settings on the upper computer</source>
        <translation>上位機可控設定</translation>
    </message>
    <message>
        <source>Is the Correct switch on?</source>
        <translation>校正開關是否開啟？</translation>
    </message>
    <message>
        <source>Is the bypass switch on?</source>
        <translation>旁路開關是否開啟？</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <source>Is the connection configured?</source>
        <translation>是否已配置連接？</translation>
    </message>
    <message>
        <source>Is the Gap switch on?</source>
        <translation>拼縫開關是否開啟？</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>上一步</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>下一步</translation>
    </message>
    <message>
        <source>Finish</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>File does not exist!(%1)</source>
        <translation>檔案不存在！(%1)</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>使用手冊</translation>
    </message>
</context>
<context>
    <name>ProgressMessageWnd</name>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文字標籤</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>預設</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Restarting...</source>
        <translation>正在重新啟動...</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unable to open the ADC temperature acquisition curve value table.</source>
        <translation>無法開啟ADC溫度採集曲線值表。</translation>
    </message>
    <message>
        <source>Open Correction File</source>
        <translation>開啟校正檔案</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Ah ooooooooooooooo!</source>
        <translation>哎呀！</translation>
    </message>
    <message>
        <source>Sorry! %1 crashed. Crash file:</source>
        <translation>抱歉！%1 已當機。當機檔案：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>錯誤</translation>
    </message>
    <message>
        <source>Failed to start %1, please run the program manually...</source>
        <translation>無法啟動 %1，請手動執行該程式...</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The program is already running but does not answer: it may be busy. Ending it loses the work not saved in it. End it and start anew?</source>
        <translation>程式已在執行，但沒有回應：它可能正忙。結束它會遺失其中未儲存的工作。要結束它並重新啟動嗎？</translation>
    </message>
    <message>
        <source>Correction File(*.bin)</source>
        <translation>校正檔案(*.bin)</translation>
    </message>
    <message>
        <source>Erasing...</source>
        <translation>擦除中...</translation>
    </message>
    <message>
        <source>Picture Correction File(*.png *.jpg *.bmp)</source>
        <translation>圖片校正檔案(*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Reloading...</source>
        <translation>重载中...</translation>
    </message>
</context>
<context>
    <name>RCStatusTable</name>
    <message>
        <source>PortIndex</source>
        <translation>網口序號</translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation>箱體序號</translation>
    </message>
    <message>
        <source>HardWareVer</source>
        <translation>硬體版本</translation>
    </message>
    <message>
        <source>SoftwareVer</source>
        <translation>軟體版本</translation>
    </message>
    <message>
        <source>MCUVer</source>
        <translation>MCU版本</translation>
    </message>
    <message>
        <source>ProtocolVer</source>
        <translation>協定版本</translation>
    </message>
    <message>
        <source>PackageLoseRate</source>
        <translation>丟包率</translation>
    </message>
    <message>
        <source>BitErrorRate</source>
        <translation>誤碼率</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>Receive Packages:%1
Total Packages:%2</source>
        <translation>接收包數:%1
總包數:%2</translation>
    </message>
    <message>
        <source>Correct Packages:%1
Total Packages:%2</source>
        <translation>正確包數:%1
總包數:%2</translation>
    </message>
</context>
<context>
    <name>ResetPCBDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>ResetPCBSize</source>
        <translation>重設燈板尺寸</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>寬：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Reset PCBSize Success!</source>
        <translation>燈板尺寸重設成功！</translation>
    </message>
</context>
<context>
    <name>ScreenParaRecord</name>
    <message>
        <source>The file is not JSON: %1 at byte %2.</source>
        <translation>檔案不是 JSON：第 %2 位元組處%1。</translation>
    </message>
    <message>
        <source>The file holds no &quot;Param&quot; object.</source>
        <translation>檔案中沒有 &quot;Param&quot; 物件。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number from 0 to %2.</source>
        <translation>&quot;%1&quot; 必須是 0 到 %2 之間的整數。</translation>
    </message>
</context>
<context>
    <name>SeparateWiringWnd</name>
    <message>
        <source>Connection</source>
        <translation>連接</translation>
    </message>
</context>
<context>
    <name>SetHotspotDlg</name>
    <message>
        <source>热点设置</source>
        <translation>熱點設定</translation>
    </message>
    <message>
        <source>无线热点开关</source>
        <translation>無線熱點開關</translation>
    </message>
    <message>
        <source>SSID：</source>
        <translation>SSID：</translation>
    </message>
    <message>
        <source>输入密码：</source>
        <translation>輸入密碼：</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>顯示密碼</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SetSingleSenderIpDlg</name>
    <message>
        <source>IP地址(I)：</source>
        <translation>IP位址(I)：</translation>
    </message>
    <message>
        <source>子网掩码(U)：</source>
        <translation>子網路遮罩(U)：</translation>
    </message>
    <message>
        <source>网关(D)：</source>
        <translation>閘道(D)：</translation>
    </message>
    <message>
        <source>DNS1：</source>
        <translation>DNS1：</translation>
    </message>
    <message>
        <source>DNS2：</source>
        <translation>DNS2：</translation>
    </message>
    <message>
        <source>IP信息</source>
        <translation>IP資訊</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>自動取得IP</translation>
    </message>
    <message>
        <source>使用下面IP地址</source>
        <translation>使用下列IP位址</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>SwitchTipsDlg</name>
    <message>
        <source>Dialog</source>
        <translation>對話方塊</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>TestPositionWnd</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
</context>
<context>
    <name>TestScreenHelper</name>
    <message>
        <source>%1-%2-%3 : send correct data failed</source>
        <translation>%1-%2-%3 : 發送校正資料失敗</translation>
    </message>
    <message>
        <source>%1-%2-%3 : send correct data timeout</source>
        <translation>%1-%2-%3 : 發送校正資料逾時</translation>
    </message>
    <message>
        <source>%1-%2-%3 : send correct data succeed</source>
        <translation>%1-%2-%3 : 發送校正資料成功</translation>
    </message>
    <message>
        <source>send correct data succeed</source>
        <translation>發送校正資料成功</translation>
    </message>
    <message>
        <source>%1-%2-%3 : send progress: %4%</source>
        <translation>%1-%2-%3 : 發送進度：%4%</translation>
    </message>
    <message>
        <source>Another calibration data send is running. Please wait until it ends.</source>
        <translation>另一次校正資料傳送正在進行中，請等待其結束。</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>還原</translation>
    </message>
    <message>
        <source>Maximize</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>關閉</translation>
    </message>
</context>
<context>
    <name>UpgradeCard</name>
    <message>
        <source>Another card came into use while the upgrade was being prepared: nothing was sent to %1.</source>
        <translation>準備升級期間另一張卡已投入使用：未向 %1 發送任何內容。</translation>
    </message>
</context>
<context>
    <name>UpgradeManagerDlg</name>
    <message>
        <source>SendCard</source>
        <translation>發送卡</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>ReceiveCard</source>
        <translation>接收卡</translation>
    </message>
    <message>
        <source>DistributeCard</source>
        <translation>分配卡</translation>
    </message>
    <message>
        <source>ReceiveCardMCU</source>
        <translation>接收卡MCU</translation>
    </message>
    <message>
        <source>AndroidSystem</source>
        <translation>安卓系統</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>CheckUpgrade</source>
        <translation>檢查升級</translation>
    </message>
    <message>
        <source>DownLoad</source>
        <translation>下載</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The package file is missing or damaged, please download it again.</source>
        <translation>升級包檔案缺失或已損壞，請重新下載。</translation>
    </message>
</context>
<context>
    <name>VersionDialog</name>
    <message>
        <source>About %1</source>
        <translation>關於 %1</translation>
    </message>
    <message>
        <source>&lt;br/&gt;Version %1-%2&lt;br/&gt;</source>
        <translation>&lt;br/&gt;版本 %1-%2&lt;br/&gt;</translation>
    </message>
    <message>
        <source>&lt;h3&gt;%1&lt;/h3&gt;%2&lt;br/&gt;%3%4%5</source>
        <translation>&lt;h3&gt;%1&lt;/h3&gt;%2&lt;br/&gt;%3%4%5</translation>
    </message>
    <message>
        <source>&lt;br/&gt;The birth of %1 is inseparable from &lt;a href=&quot;%2&quot;&gt;&lt;font color = white&gt;%3&lt;/a&gt;.&lt;/br&gt;</source>
        <translation>&lt;br/&gt;%1 的誕生離不開&lt;a href=&quot;%2&quot;&gt;&lt;font color = white&gt;%3&lt;/a&gt;。&lt;/br&gt;</translation>
    </message>
    <message>
        <source>open source software</source>
        <translation>開源軟體</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>File open failed.</source>
        <translation>檔案開啟失敗。</translation>
    </message>
    <message>
        <source>Export failed: the file could not be written whole.</source>
        <translation>匯出失敗：檔案未能完整寫入。</translation>
    </message>
    <message>
        <source>Export failed: pictures cannot be written in this format.</source>
        <translation>匯出失敗：無法以此格式寫入圖片。</translation>
    </message>
    <message>
        <source>Export failed: the file name is too long.</source>
        <translation>匯出失敗：檔案名稱太長。</translation>
    </message>
</context>
<context>
    <name>ZoomableDlg</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
</context>
<context>
    <name>addGroup</name>
    <message>
        <source>AddGroup</source>
        <translation>新增分組</translation>
    </message>
    <message>
        <source>IsInline</source>
        <translation>是否級聯</translation>
    </message>
    <message>
        <source>The combination cannot be set to an inline group</source>
        <translation>該組合不能設為級聯分組</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>確定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SetGroupInfo</source>
        <translation>設定分組資訊</translation>
    </message>
    <message>
        <source>%1%2</source>
        <translation>%1%2</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主控</translation>
    </message>
    <message>
        <source>hint</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Cannot add a main control equipment in some group!</source>
        <translation>不能把已是級聯分組主控的設備加入分組！</translation>
    </message>
    <message>
        <source>These cards did not take the group: %1. Set the group again once they answer.</source>
        <translation>以下卡未接受該分組：%1。請在它們恢復應答後重新設定該分組。</translation>
    </message>
</context>
<context>
    <name>brightnessRangeSettingWnd</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Brightness range</source>
        <translation>亮度範圍</translation>
    </message>
    <message>
        <source>Restricted</source>
        <translation>受限</translation>
    </message>
    <message>
        <source>Complete </source>
        <translation>完整 </translation>
    </message>
</context>
<context>
    <name>mcScreen</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
    <message>
        <source>Common Setting</source>
        <translation>常用設定</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>對比度：</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>飽和度：</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>色溫</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>暖色</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>Cool</source>
        <translation>冷色</translation>
    </message>
    <message>
        <source>RGB</source>
        <translation>RGB</translation>
    </message>
    <message>
        <source>CCT</source>
        <translation>色溫</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
    <message>
        <source>Warm(Rad)</source>
        <translation>暖色(紅)</translation>
    </message>
    <message>
        <source>Default(White)</source>
        <translation>默認(白)</translation>
    </message>
    <message>
        <source>Cool(Blue)</source>
        <translation>冷色(藍)</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>G</source>
        <translation>G</translation>
    </message>
    <message>
        <source>B</source>
        <translation>B</translation>
    </message>
    <message>
        <source>InputSource:</source>
        <translation>輸入源：</translation>
    </message>
    <message>
        <source>Android</source>
        <translation>Android</translation>
    </message>
    <message>
        <source>HDMI1</source>
        <translation>HDMI1</translation>
    </message>
    <message>
        <source>HDMI2</source>
        <translation>HDMI2</translation>
    </message>
    <message>
        <source>HDMI3</source>
        <translation>HDMI3</translation>
    </message>
    <message>
        <source>DP</source>
        <translation>DP</translation>
    </message>
    <message>
        <source>Windows</source>
        <translation>Windows</translation>
    </message>
    <message>
        <source>radioBtnHide</source>
        <translation>radioBtnHide</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>2560 x 1440(1440P)</source>
        <translation>2560 x 1440(1440P)</translation>
    </message>
    <message>
        <source>1920 x 1080(1080P)</source>
        <translation>1920 x 1080(1080P)</translation>
    </message>
    <message>
        <source>1600 x 900(900P)</source>
        <translation>1600 x 900(900P)</translation>
    </message>
    <message>
        <source>1280 x 720(720P)</source>
        <translation>1280 x 720(720P)</translation>
    </message>
    <message>
        <source>Input Signal:</source>
        <translation>輸入信號：</translation>
    </message>
    <message>
        <source>Load Signal:</source>
        <translation>帶載信號：</translation>
    </message>
    <message>
        <source>PassiveScreenDisplay</source>
        <translation>被動屏顯</translation>
    </message>
    <message>
        <source>PreStored</source>
        <translation>預存畫面</translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation>其他設置</translation>
    </message>
    <message>
        <source>HDMI Setting</source>
        <translation>HDMI設置</translation>
    </message>
    <message>
        <source>Brightness Strategy</source>
        <translation>亮度策略</translation>
    </message>
    <message>
        <source>Module Param</source>
        <translation>模組參數</translation>
    </message>
    <message>
        <source>BlackScreen</source>
        <translation>黑屏</translation>
    </message>
    <message>
        <source>LastFrame</source>
        <translation>最後一幀</translation>
    </message>
    <message>
        <source>Please select an image!</source>
        <translation>請選擇圖片！</translation>
    </message>
    <message>
        <source>*Support image formats such as. bmp. jpg. jpeg. png. heic</source>
        <translation>*支援 bmp、jpg、jpeg、png、heic 等圖片格式</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>效果：</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <source>SingleBox</source>
        <translation>單箱體</translation>
    </message>
    <message>
        <source>Fit:</source>
        <translation>適配：</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>平鋪</translation>
    </message>
    <message>
        <source>Centered</source>
        <translation>置中</translation>
    </message>
    <message>
        <source>Stretching</source>
        <translation>拉伸</translation>
    </message>
    <message>
        <source>Coor:</source>
        <translation>座標：</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>預覽</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>靜音</translation>
    </message>
    <message>
        <source>Brightness range</source>
        <translation>亮度範圍</translation>
    </message>
</context>
<context>
    <name>mcgap_new</name>
    <message>
        <source>Data sent and not solidified</source>
        <translation>已傳送但未固化的資料</translation>
    </message>
    <message>
        <source>The screen of the detection&apos;s card is not known: the detection picture was not sent.</source>
        <translation>檢測所用發送卡的螢幕未知：未傳送檢測圖片。</translation>
    </message>
    <message>
        <source>Initialize to factory parameters</source>
        <translation>初始化為出廠參數</translation>
    </message>
    <message>
        <source>Upper-left value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation>所選縫隙的左上值：滾動滾輪、拖曳或按上下方向鍵調整</translation>
    </message>
    <message>
        <source>Average value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation>所選縫隙的平均值：滾動滾輪、拖曳或按上下方向鍵調整</translation>
    </message>
    <message>
        <source>Bottom-right value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation>所選縫隙的右下值：滾動滾輪、拖曳或按上下方向鍵調整</translation>
    </message>
    <message>
        <source>Gap detection</source>
        <translation>縫隙檢測</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation>故障排查</translation>
    </message>
    <message>
        <source>Enable gap</source>
        <translation>開啟縫隙</translation>
    </message>
    <message>
        <source>Enable ByPass</source>
        <translation>開啟旁路</translation>
    </message>
    <message>
        <source>Fast</source>
        <translation>快速</translation>
    </message>
    <message>
        <source>Common</source>
        <translation>普通</translation>
    </message>
    <message>
        <source>High-precision</source>
        <translation>高精度</translation>
    </message>
    <message>
        <source>CorrectData</source>
        <translation>校正資料</translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation>預設資料</translation>
    </message>
    <message>
        <source>Disable gap</source>
        <translation>關閉縫隙</translation>
    </message>
    <message>
        <source>Disable ByPass</source>
        <translation>關閉旁路</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>Locking...</source>
        <translation>鎖定中...</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>顯示設定</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>編號</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>縫隙</translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation>旁路</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>標記</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Screen Print</source>
        <translation>測試畫面</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>模擬</translation>
    </message>
    <message>
        <source>Send Type</source>
        <translation>傳送類型</translation>
    </message>
    <message>
        <source>6P</source>
        <translation>6P</translation>
    </message>
    <message>
        <source>8P</source>
        <translation>8P</translation>
    </message>
    <message>
        <source>10P</source>
        <translation>10P</translation>
    </message>
    <message>
        <source>Low Gray</source>
        <translation>低灰</translation>
    </message>
    <message>
        <source>CH</source>
        <translation>CH</translation>
    </message>
    <message>
        <source>Start Pos</source>
        <translation>起始位置</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X：</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y：</translation>
    </message>
    <message>
        <source>Coefficient Adjustment</source>
        <translation>係數調整</translation>
    </message>
    <message>
        <source>extremity</source>
        <translation>端點</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>方式：</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>標準</translation>
    </message>
    <message>
        <source>High-pre...</source>
        <translation>高精度</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>1-4</source>
        <translation>1-4</translation>
    </message>
    <message>
        <source>↑</source>
        <translation>↑</translation>
    </message>
    <message>
        <source>↓</source>
        <translation>↓</translation>
    </message>
    <message>
        <source>/</source>
        <translation>/</translation>
    </message>
    <message>
        <source>Upper-left</source>
        <translation>左上</translation>
    </message>
    <message>
        <source>Average</source>
        <translation>平均</translation>
    </message>
    <message>
        <source>Bottom-right</source>
        <translation>右下</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>恢復</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>匯入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>匯出</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>傳送</translation>
    </message>
    <message>
        <source>Solidify</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>Import Sucess!</source>
        <translation>匯入成功！</translation>
    </message>
    <message>
        <source>Import Fail!</source>
        <translation>匯入失敗！</translation>
    </message>
    <message>
        <source>Gap affects screen display. Please turn off simulation first.</source>
        <translation>縫隙會影響螢幕顯示，請先關閉模擬。</translation>
    </message>
    <message>
        <source>Turn off simulation</source>
        <translation>關閉模擬</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>繼續</translation>
    </message>
    <message>
        <source>Simulation mode affects display. Turn off Gap first.</source>
        <translation>模擬模式會影響顯示，請先關閉縫隙。</translation>
    </message>
    <message>
        <source>Turn off Gap</source>
        <translation>關閉縫隙</translation>
    </message>
    <message>
        <source>Curing...</source>
        <translation>固化中...</translation>
    </message>
    <message>
        <source>Curing successful!</source>
        <translation>固化成功！</translation>
    </message>
    <message>
        <source>Curing failed!</source>
        <translation>固化失敗！</translation>
    </message>
    <message>
        <source>Recovering...</source>
        <translation>恢復中...</translation>
    </message>
    <message>
        <source>Successfully restored, please refer to the actual screen effect</source>
        <translation>恢復成功，請以螢幕實際效果為準</translation>
    </message>
    <message>
        <source>Recovery failed!</source>
        <translation>恢復失敗！</translation>
    </message>
    <message>
        <source>Executing...</source>
        <translation>執行中...</translation>
    </message>
    <message>
        <source>Data should be solidified and exported, are you sure you want to leave?</source>
        <translation>資料需要固化並匯出，確定要離開嗎？</translation>
    </message>
    <message>
        <source>The gap data of %1 should be solidified and the data exported, are you sure you want to leave?</source>
        <translation>%1 的縫隙資料應先固化並匯出資料，確定要離開嗎？</translation>
    </message>
    <message>
        <source>Solidify and export</source>
        <translation>固化並匯出</translation>
    </message>
    <message>
        <source>Gap data is not solidified, are you sure you want to leave?</source>
        <translation>縫隙資料未固化，確定要離開嗎？</translation>
    </message>
    <message>
        <source>Gap data is not solidified on %1, are you sure you want to leave?</source>
        <translation>%1 的縫隙資料未固化，確定要離開嗎？</translation>
    </message>
    <message>
        <source>The data has been modified. Please export before leaving.</source>
        <translation>資料已修改，請在離開前匯出。</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>離開</translation>
    </message>
    <message>
        <source>Next, start exporting the file</source>
        <translation>接下來開始匯出檔案</translation>
    </message>
    <message>
        <source>Curing successful! %1</source>
        <translation>固化成功！%1</translation>
    </message>
    <message>
        <source>Curing failed! %1</source>
        <translation>固化失敗！%1</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>匯出成功！</translation>
    </message>
    <message>
        <source>Export failed!</source>
        <translation>匯出失敗！</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>選擇檔案</translation>
    </message>
    <message>
        <source>Gap File(*.png)</source>
        <translation>縫隙檔案(*.png)</translation>
    </message>
    <message>
        <source>File loading failed!</source>
        <translation>檔案載入失敗！</translation>
    </message>
    <message>
        <source>Import successful!</source>
        <translation>匯入成功！</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Initialization will restore the [currently selected seam data] to factory settings. Are you sure you want to proceed?</source>
        <translation>初始化將把[目前選取的縫隙資料]恢復為出廠設定，確定要繼續嗎？</translation>
    </message>
    <message>
        <source>Initialization will restore the [entire screen data] to factory settings. Are you sure you want to proceed?</source>
        <translation>初始化將把[整屏資料]恢復為出廠設定，確定要繼續嗎？</translation>
    </message>
    <message>
        <source>Initializing, please wait...</source>
        <translation>正在初始化，請稍候...</translation>
    </message>
    <message>
        <source>Reset successful!</source>
        <translation>重置成功！</translation>
    </message>
    <message>
        <source>The wall is still in gap-test mode: its receiving cards did not take the change.</source>
        <translation>屏體仍處於縫隙測試模式：其接收卡未接受此變更。</translation>
    </message>
    <message>
        <source>Its seams on the Gap page are not solidified.</source>
        <translation>其在「縫隙」頁面上的縫隙資料尚未固化。</translation>
    </message>
    <message>
        <source>The page shows another card now: nothing was done.</source>
        <translation>頁面現在顯示的是另一張發送卡：未執行任何操作。</translation>
    </message>
    <message>
        <source>No wall is shown: nothing was exported.</source>
        <translation>未顯示屏體：未匯出任何內容。</translation>
    </message>
    <message>
        <source>No wall is shown: nothing was reset.</source>
        <translation>未顯示屏體：未重置任何內容。</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, the wall %3 x %4: it holds no seam values of this wall.</source>
        <translation>圖片為 %1 x %2 像素，屏體為 %3 x %4：它不含此屏體的拼縫值。</translation>
    </message>
    <message>
        <source>The wall is %1 x %2 pixels, more than the %3 pixels a side the gap pattern window shows: no seam pattern or gap picture of it can be made.</source>
        <translation>屏體為 %1 x %2 像素，超過拼縫圖案視窗每邊最多顯示的 %3 像素：無法為其產生拼縫圖案或拼縫圖片。</translation>
    </message>
    <message>
        <source>The wall of %1 is still in gap-test mode: its receiving cards did not take the change.</source>
        <translation>%1 的屏體仍處於拼縫測試模式：其接收卡未接受此更改。</translation>
    </message>
    <message>
        <source>Seam values set in gap mode and not exported</source>
        <translation>在縫隙模式下設定但未匯出的縫隙值</translation>
    </message>
    <message>
        <source>Calibration data adjusted on %1 cabinet(s) and seam values set in gap mode, not exported</source>
        <translation>%1 個箱體上調整過的校正資料及在縫隙模式下設定的縫隙值，均未匯出</translation>
    </message>
    <message>
        <source>the wall shown</source>
        <translation>目前顯示的屏體</translation>
    </message>
</context>
<context>
    <name>mcscothersetting</name>
    <message>
        <source>Set</source>
        <translation>設定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>pageUsermode</name>
    <message>
        <source>Form</source>
        <translation>窗體</translation>
    </message>
</context>
<context>
    <name>FileUpgradeDataDriver</name>
    <message>
        <source>The card changed while the upgrade waited for your word.</source>
        <translation>等待您確認期間卡已變更。</translation>
    </message>
    <message>
        <source>The receiving cards were read again while the upgrade waited for your word: press Upgrade in the card&apos;s row again.</source>
        <translation>等待您確認期間接收卡已重新讀取：請在該卡所在列再次點擊「升級」。</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未傳送任何內容。</translation>
    </message>
</context>
<context>
    <name>ReceiverBit</name>
    <message>
        <source>These receiving cards did not report their register and were left as they were: %1.</source>
        <translation>這些接收卡未回報其暫存器，已保持原樣：%1。</translation>
    </message>
    <message>
        <source>port %1 card %2</source>
        <translation>網口 %1 接收卡 %2</translation>
    </message>
</context>
<context>
    <name>UpgradePackage</name>
    <message>
        <source>%1 carries no version line: that it is a %2 package, its version and that it arrived whole cannot be checked before it is sent.</source>
        <translation>%1 沒有版本行：發送前無法檢查它是否為 %2 升級包、它的版本以及是否完整。</translation>
    </message>
    <message>
        <source>Send it all the same?</source>
        <translation>仍然發送嗎？</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>無法讀取 %1：%2</translation>
    </message>
    <message>
        <source>%1 cannot be sent as %2: no package of that type can be checked.</source>
        <translation>%1 不能作為 %2 傳送：無法檢查該類型的升級包。</translation>
    </message>
    <message>
        <source>%1 carries version %2 and nothing more to check: that it is a %3 package and arrived whole cannot be checked before it is sent.</source>
        <translation>%1 帶有版本 %2，除此之外無可檢查：傳送前無法檢查它是否為 %3 升級包以及是否完整。</translation>
    </message>
    <message>
        <source>%1 has a DC header that does not add up: a block of %2 × %3 pixels takes %4 bytes, it announces %5.</source>
        <translation>%1 的 DC 檔頭不一致：%2 × %3 像素的區塊需要 %4 位元組，它宣告了 %5。</translation>
    </message>
    <message>
        <source>%1 has a damaged DC header: its checksum does not match.</source>
        <translation>%1 的 DC 檔頭已損壞：校驗和不符。</translation>
    </message>
    <message>
        <source>%1 holds DC correction data of an unknown kind (%2).</source>
        <translation>%1 含有未知類型（%2）的 DC 校正資料。</translation>
    </message>
    <message>
        <source>%1 holds more than its header announces: %2 bytes of data announced, %3 held.</source>
        <translation>%1 的內容多於其檔頭宣告：宣告 %2 位元組資料，實際含 %3 位元組。</translation>
    </message>
    <message>
        <source>%1 is DC correction data, not a %2 package.</source>
        <translation>%1 是 DC 校正資料，不是 %2 升級包。</translation>
    </message>
    <message>
        <source>%1 is a firmware package, not DC correction data.</source>
        <translation>%1 是韌體升級包，不是 DC 校正資料。</translation>
    </message>
    <message>
        <source>%1 is cut short: it ends inside its DC header.</source>
        <translation>%1 不完整：在其 DC 檔頭內就結束了。</translation>
    </message>
    <message>
        <source>%1 is cut short: its header announces %2 bytes of data, the file holds %3.</source>
        <translation>%1 不完整：檔頭宣告 %2 位元組資料，檔案只有 %3 位元組。</translation>
    </message>
    <message>
        <source>%1 is damaged: its data do not match the digest in its header.</source>
        <translation>%1 已損壞：資料與檔頭中的摘要不符。</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 是空檔案。</translation>
    </message>
    <message>
        <source>%1 is not DC correction data: it does not begin with the DC header.</source>
        <translation>%1 不是 DC 校正資料：它不以 DC 檔頭開頭。</translation>
    </message>
    <message>
        <source>%1 is not a sound firmware package: its version line is cut short or damaged.</source>
        <translation>%1 不是完好的韌體升級包：其版本行不完整或已損壞。</translation>
    </message>
</context>
<context>
    <name>Trimwise</name>
    <message>
        <source>Export failed: %1</source>
        <translation>匯出失敗：%1</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>匯出成功。</translation>
    </message>
    <message>
        <source>Gray Fine</source>
        <translation>灰階精調</translation>
    </message>
    <message>
        <source>HyperBit</source>
        <translation>HyperBit</translation>
    </message>
    <message>
        <source>HyperBit2</source>
        <translation>HyperBit2</translation>
    </message>
    <message>
        <source>Module Param</source>
        <translation>模組參數</translation>
    </message>
    <message>
        <source>ModuleParam File(*.bin)</source>
        <translation>模組參數檔案(*.bin)</translation>
    </message>
    <message>
        <source>PCB category: %1</source>
        <translation>PCB 類別：%1</translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation>讀取失敗。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>儲存檔案</translation>
    </message>
    <message>
        <source>Smart Setting</source>
        <translation>智慧設定</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
</context>
<context>
    <name>PageNavigator</name>
    <message>
        <source>Loading the page...</source>
        <translation>正在載入頁面...</translation>
    </message>
</context>
<context>
    <name>ShownCard</name>
    <message>
        <source>The page shows no sender card yet: nothing was done.</source>
        <translation>頁面尚未顯示任何發送卡：未執行任何操作。</translation>
    </message>
    <message>
        <source>The card %1 is no longer the card in use: nothing was done.</source>
        <translation>卡 %1 已不是正在使用的卡：未執行任何操作。</translation>
    </message>
</context>
<context>
    <name>WorkGuard</name>
    <message>
        <source>Discard</source>
        <translation>捨棄</translation>
    </message>
    <message>
        <source>%1 on %2 would be lost.</source>
        <translation>%2 上的%1將會遺失。</translation>
    </message>
</context>
<context>
    <name>CorrectManger::WorkFiles</name>
    <message>
        <source>The calibration work on %1 that was not exported could not be kept in %2: %3</source>
        <translation>未匯出的 %1 校正工作無法儲存到 %2：%3</translation>
    </message>
    <message>
        <source>The calibration work file of %1 is damaged and was not read; it was moved aside as %2.</source>
        <translation>%1 的校正工作檔案已損壞，未被讀取；已移至 %2。</translation>
    </message>
    <message>
        <source>The calibration work file of %1 is damaged and was not read; it could not be moved aside (%2) and is left as it is, %3: the work on this card is not kept until it can be moved.</source>
        <translation>%1 的校正工作檔案已損壞，未被讀取；無法將其移開（%2），已原樣保留在 %3：在能移開之前，此卡上的工作不會被儲存。</translation>
    </message>
    <message>
        <source>The calibration work file of %1, %2, could not be removed (%3): its work, exported or let go, would come back as not exported after a restart.</source>
        <translation>%1 的校正工作檔案 %2 無法刪除（%3）：其工作（已匯出或已放棄）在重新啟動後會作為未匯出的工作再次出現。</translation>
    </message>
</context>
</TS>

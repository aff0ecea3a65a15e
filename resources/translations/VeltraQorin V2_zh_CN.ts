<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>AdvanceScreenPara</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Advanced Video Settings</source>
        <translation>高级视频设置</translation>
    </message>
    <message>
        <source>import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Read failed!</source>
        <translation>读取失败！</translation>
    </message>
    <message>
        <source>Read Success!</source>
        <translation>读取成功！</translation>
    </message>
    <message>
        <source>PixelClock overflow, please reset parameters!</source>
        <translation>像素时钟超出范围，请重新设置参数！</translation>
    </message>
    <message>
        <source>Send failed!</source>
        <translation>发送失败！</translation>
    </message>
    <message>
        <source>The timing shown was read for another sender card: nothing was sent. Read it from this card first.</source>
        <translation>显示的时序是为另一张发送卡读取的：未发送任何内容。请先从本卡读取。</translation>
    </message>
    <message>
        <source>Same ScreenParameters,please modify...</source>
        <translation>屏幕参数相同，请修改……</translation>
    </message>
    <message>
        <source>Send Success, sendcard restart...</source>
        <translation>发送成功，发送卡正在重启……</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>No file was chosen.</source>
        <translation>未选择文件。</translation>
    </message>
    <message>
        <source>The file cannot be opened: %1</source>
        <translation>无法打开文件：%1</translation>
    </message>
    <message>
        <source>Import success.</source>
        <translation>导入成功。</translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation>导入失败。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <source>Export failed.</source>
        <translation>导出失败。</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>HSyncWidth</source>
        <translation>行同步宽度</translation>
    </message>
    <message>
        <source>HSyncBackPorch</source>
        <translation>行同步后沿</translation>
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
        <translation>场同步宽度</translation>
    </message>
    <message>
        <source>VSyncBackPorch</source>
        <translation>场同步后沿</translation>
    </message>
    <message>
        <source>VSyncFrontPorch</source>
        <translation>场同步前沿</translation>
    </message>
    <message>
        <source>minPixelClk</source>
        <translation>最小像素时钟</translation>
    </message>
    <message>
        <source>VFreq</source>
        <translation>场频</translation>
    </message>
    <message>
        <source>HPolar</source>
        <translation>行极性</translation>
    </message>
    <message>
        <source>VPolar</source>
        <translation>场极性</translation>
    </message>
    <message>
        <source>TotalPixelWidth</source>
        <translation>总像素宽度</translation>
    </message>
    <message>
        <source>TotalPixelHeight</source>
        <translation>总像素高度</translation>
    </message>
    <message>
        <source>TotalPixelClk</source>
        <translation>总像素时钟</translation>
    </message>
    <message>
        <source>Another sender card came into use while the file was being chosen: nothing was imported.</source>
        <translation>选择文件期间另一张发送卡已投入使用：未导入任何内容。</translation>
    </message>
</context>
<context>
    <name>AdvancedColorSetting</name>
    <message>
        <source>This feature is not supported!</source>
        <translation>不支持此功能！</translation>
    </message>
    <message>
        <source> RGB Component Adjustment</source>
        <translation> RGB分量调节</translation>
    </message>
    <message>
        <source>Background Color Setting</source>
        <translation>背景色设置</translation>
    </message>
    <message>
        <source>Grayscale Mode</source>
        <translation>灰度模式</translation>
    </message>
    <message>
        <source>Contrast Priority</source>
        <translation>对比度优先</translation>
    </message>
    <message>
        <source>Grayscale Priority</source>
        <translation>灰度优先</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reading ReceiveCard Failed!</source>
        <translation>读取接收卡失败！</translation>
    </message>
    <message>
        <source>Reading SendCard Failed!</source>
        <translation>读取发送卡失败！</translation>
    </message>
    <message>
        <source>Setting ReceiveCard Failed!</source>
        <translation>设置接收卡失败！</translation>
    </message>
    <message>
        <source>Setting SendCard Failed!</source>
        <translation>设置发送卡失败！</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>The receiving card is not connected, please connect the receiving card!</source>
        <translation>接收卡未连接，请连接接收卡！</translation>
    </message>
    <message>
        <source>Refresh Success!</source>
        <translation>刷新成功！</translation>
    </message>
    <message>
        <source>Refresh Failed!</source>
        <translation>刷新失败！</translation>
    </message>
</context>
<context>
    <name>AutoConnection</name>
    <message>
        <source>Connection relationship send failed.</source>
        <translation>连接关系发送失败。</translation>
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
        <translation>端口 %2 的接收卡 %1 未报告箱体尺寸：未建立连接关系。</translation>
    </message>
    <message>
        <source>Receiving card %1 of port %2 reports a cabinet of %3 x %4 pixels, more than the %5 a side a wiring holds: no connection was built.</source>
        <translation>端口 %2 的接收卡 %1 报告的箱体为 %3 x %4 像素，超过连接关系每边可容纳的 %5：未建立连接关系。</translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation>连接关系读取失败。</translation>
    </message>
</context>
<context>
    <name>BackUpSettingsDlg</name>
    <message>
        <source>Back Up</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Back up</source>
        <translation>备份</translation>
    </message>
    <message>
        <source>Internal</source>
        <translation>内部</translation>
    </message>
    <message>
        <source>Between</source>
        <translation>卡间</translation>
    </message>
    <message>
        <source>Current backup</source>
        <translation>当前备份</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主卡</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>备卡</translation>
    </message>
    <message>
        <source>Operation type:</source>
        <translation>操作方式：</translation>
    </message>
    <message>
        <source>Auto</source>
        <translation>自动</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>手动</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>网口</translation>
    </message>
    <message>
        <source>Master:</source>
        <translation>主：</translation>
    </message>
    <message>
        <source>Backup:</source>
        <translation>备：</translation>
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
        <translation>删除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Deleting the source network port will also delete the backup network port. Do you want to confirm the deletion?</source>
        <translation>删除源网口将同时删除其备份网口，确认删除吗？</translation>
    </message>
    <message>
        <source>Invalid backup data.</source>
        <translation>无效的备份数据。</translation>
    </message>
</context>
<context>
    <name>BlinkDialog</name>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
</context>
<context>
    <name>BottomImage</name>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
</context>
<context>
    <name>BrightnessRangeSettingWnd</name>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Full range display indicates that the brightness of the receiving card screen removes the minimum brightness limit.</source>
        <translation>全范围显示表示接收卡屏幕亮度取消最低亮度限制。</translation>
    </message>
    <message>
        <source>The &apos;Restricted&apos; range indicates that there is a minimum brightness value limit for the receiving card screen brightness, to avoid accidental operation of turning the screen completely black.</source>
        <translation>“受限”范围表示接收卡屏幕亮度有最低亮度限制，以避免误操作使屏幕完全变黑。</translation>
    </message>
</context>
<context>
    <name>CBinPixelData</name>
    <message>
        <source>%1 has no layer %2.</source>
        <translation>%1 没有第 %2 层。</translation>
    </message>
    <message>
        <source>The cabinets&apos; files make a screen of %1 x %2 pixels, not %3 x %4.</source>
        <translation>箱体文件拼成的屏幕为 %1 x %2 像素，而不是 %3 x %4。</translation>
    </message>
    <message>
        <source>Two cabinets&apos; files have one number.</source>
        <translation>两个箱体文件的编号相同。</translation>
    </message>
    <message>
        <source>The cabinets&apos; files hold different register bytes (%1): one screen file cannot give the cards each cabinet&apos;s.</source>
        <translation>箱体文件的寄存器字节各不相同（%1）：一个整屏文件无法给各卡各箱体自己的寄存器字节。</translation>
    </message>
    <message>
        <source>%1 is not a readable correction file of the size and layers of the other cabinets&apos; files.</source>
        <translation>%1 不是与其他箱体文件尺寸和层数相同的可读校正文件。</translation>
    </message>
    <message>
        <source>The cabinets&apos; files do not fill the screen: %1 files for its %2 places.</source>
        <translation>箱体文件填不满屏幕：%1 个文件，屏幕有 %2 个位置。</translation>
    </message>
    <message>
        <source>Export failed: the correction data could not be written.</source>
        <translation>导出失败：无法写入校正数据。</translation>
    </message>
    <message>
        <source>%1 of %2 block files were written; these were not:</source>
        <translation>已写入 %2 个分块文件中的 %1 个，以下文件未写入：</translation>
    </message>
</context>
<context>
    <name>CardHandle</name>
    <message>
        <source>The calibration data held are those of the sender card %1: they are not written to the sender card %2.</source>
        <translation>当前的校正数据属于发送卡 %1：不会写入发送卡 %2。</translation>
    </message>
    <message>
        <source>No sender card is connected.</source>
        <translation>未连接发送卡。</translation>
    </message>
    <message>
        <source>The card %1 is no longer connected.</source>
        <translation>发送卡 %1 已不再连接。</translation>
    </message>
</context>
<context>
    <name>ChipUpgradeSteps</name>
    <message>
        <source>%1 ,Progress：%2%</source>
        <translation>%1 ,进度：%2%</translation>
    </message>
    <message>
        <source>Preparing</source>
        <translation>准备中</translation>
    </message>
    <message>
        <source>Sending</source>
        <translation>发送中</translation>
    </message>
    <message>
        <source>Upgrade succeeded</source>
        <translation>升级成功</translation>
    </message>
    <message>
        <source>Upgrade canceled</source>
        <translation>升级已取消</translation>
    </message>
    <message>
        <source>No answer from the card</source>
        <translation>板卡无应答</translation>
    </message>
    <message>
        <source>Upgrade failed</source>
        <translation>升级失败</translation>
    </message>
</context>
<context>
    <name>ConnectionFiles</name>
    <message>
        <source>Connection relationship export successfully.</source>
        <translation>连接关系导出成功。</translation>
    </message>
    <message>
        <source>Connection File(*.ct *.csv)</source>
        <translation>连接文件(*.ct *.csv)</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Connection relationship import successfully.</source>
        <translation>连接关系导入成功。</translation>
    </message>
    <message>
        <source>Invalid csv file.</source>
        <translation>无效的csv文件。</translation>
    </message>
    <message>
        <source>Invalid json file.</source>
        <translation>无效的json文件。</translation>
    </message>
    <message>
        <source>The sender card changed meanwhile: the file was not imported.</source>
        <translation>其间发送卡已变更：文件未导入。</translation>
    </message>
</context>
<context>
    <name>ConnectionWiring</name>
    <message>
        <source>Connection relationship read successfully.</source>
        <translation>连接关系读取成功。</translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation>连接关系读取失败。</translation>
    </message>
    <message>
        <source>Connection relationship send failed.</source>
        <translation>连接关系发送失败。</translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation>连接关系发送成功。</translation>
    </message>
    <message>
        <source>Another card came into use meanwhile: the wiring read was not shown.</source>
        <translation>其间另一张发送卡已开始使用：读取的连接关系未显示。</translation>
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
        <translation>操作失败。</translation>
    </message>
    <message>
        <source>Based on Qt %1 (%2, %3 bit)</source>
        <translation>基于 Qt %1（%2，%3 位）</translation>
    </message>
</context>
<context>
    <name>Core::Internal::MainWindow</name>
    <message>
        <source>please input ip,name,ip</source>
        <translation>请输入 IP 或名称</translation>
    </message>
    <message>
        <source>Getting data...</source>
        <translation>正在获取数据...</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>Refresh complete.</source>
        <translation>刷新完成。</translation>
    </message>
    <message>
        <source>Please keep the sending card on the same LAN as the computer</source>
        <translation>请确保发送卡与电脑处于同一局域网</translation>
    </message>
    <message>
        <source>Professional mode</source>
        <translation>专业模式</translation>
    </message>
    <message>
        <source>User mode</source>
        <translation>用户模式</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言</translation>
    </message>
    <message>
        <source>Tip:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>The language change will take effect after restart</source>
        <translation>语言切换将在重启后生效</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>使用手册</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
    </message>
    <message>
        <source>Check For Updates</source>
        <translation>检查更新</translation>
    </message>
    <message>
        <source>Close the program?</source>
        <translation>关闭程序？</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>The manual is not installed: %1</source>
        <translation>未安装使用手册：%1</translation>
    </message>
    <message>
        <source>No program to show the manual was found: %1</source>
        <translation>未找到可打开使用手册的程序：%1</translation>
    </message>
    <message>
        <source>Updates cannot be checked: the update service is not installed.</source>
        <translation>无法检查更新：未安装更新服务。</translation>
    </message>
    <message>
        <source>Leave professional debugging and go back to the start window?</source>
        <translation>退出专业调试并返回开始窗口？</translation>
    </message>
</context>
<context>
    <name>Core::WarningDialog</name>
    <message>
        <source>Restart Complete</source>
        <translation>重启完成</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>稍后</translation>
    </message>
    <message>
        <source>Restart Warning</source>
        <translation>重启提醒</translation>
    </message>
    <message>
        <source>Got it</source>
        <translation>知道了</translation>
    </message>
    <message>
        <source>Start Restart...</source>
        <translation>开始重启...</translation>
    </message>
    <message>
        <source>Restart failed, please restart manually.</source>
        <translation>重启失败，请手动重启。</translation>
    </message>
    <message>
        <source>%1 in %2 seconds</source>
        <translation>%1，剩余 %2 秒</translation>
    </message>
    <message>
        <source>Restart Complete.</source>
        <translation>重启完成。</translation>
    </message>
</context>
<context>
    <name>CorrectDataHelper</name>
    <message>
        <source>Layers in the cabinet: %1; under ALL the rates scale the layers from the fifth on: %2.</source>
        <translation>箱体中的层数：%1；ALL 类型下系数作用于第五层及以后的层：%2。</translation>
    </message>
    <message>
        <source>the file of board %1 was not deleted</source>
        <translation>灯板 %1 的文件未删除</translation>
    </message>
    <message>
        <source>Layers in the cabinet: %1, none of them layer %2, which the type sends: %3.</source>
        <translation>箱体中的层数：%1，其中没有该类型发送的第 %2 层：%3。</translation>
    </message>
    <message>
        <source>Layer %1, which the type sends, is not in both</source>
        <translation>该类型发送的第 %1 层不在两者之中</translation>
    </message>
    <message>
        <source>Under ALL each layer of the cabinet takes its own</source>
        <translation>在 ALL 下箱体的每一层取其自己的层</translation>
    </message>
    <message>
        <source>Layers in %1: %2, in the cabinet: %3. %4: it was not loaded.</source>
        <translation>%1 中的层数：%2，箱体中的层数：%3。%4：未加载。</translation>
    </message>
    <message>
        <source>%1 could not be read in full: it was not loaded.</source>
        <translation>%1 无法完整读取：未加载。</translation>
    </message>
    <message>
        <source>%1 is of the size of neither the board (%2 x %3) nor the cabinet (%4 x %5), or could not be read in full: it was not loaded.</source>
        <translation>%1 的尺寸既不是灯板的（%2 x %3）也不是箱体的（%4 x %5），或无法完整读取：未加载。</translation>
    </message>
    <message>
        <source>%1 was not loaded</source>
        <translation>%1 未加载</translation>
    </message>
    <message>
        <source>Load Correct File</source>
        <translation>加载校正文件</translation>
    </message>
    <message>
        <source>Delete Correct File</source>
        <translation>删除校正文件</translation>
    </message>
    <message>
        <source>Send Correct Data</source>
        <translation>发送校正数据</translation>
    </message>
    <message>
        <source>Save Correct Data</source>
        <translation>固化校正数据</translation>
    </message>
    <message>
        <source>Erase Correct Data</source>
        <translation>擦除校正数据</translation>
    </message>
    <message>
        <source>Reload Correct File</source>
        <translation>回读校正数据</translation>
    </message>
    <message>
        <source>Export Correct File</source>
        <translation>导出校正文件</translation>
    </message>
    <message>
        <source>Correction File(*.bin)</source>
        <translation>校正文件(*.bin)</translation>
    </message>
    <message>
        <source>Picture Correction File(*.png *.jpg *.bmp)</source>
        <translation>图片校正文件(*.png *.jpg *.bmp)</translation>
    </message>
    <message>
        <source>Open Correction File</source>
        <translation>打开校正文件</translation>
    </message>
    <message>
        <source>Correct File Path is Empty.</source>
        <translation>校正文件路径为空。</translation>
    </message>
    <message>
        <source>The picture holds only the layer being edited: the cabinet&apos;s other layers are not exported.</source>
        <translation>图片只包含正在编辑的层：箱体的其他层未导出。</translation>
    </message>
    <message>
        <source>%1 holds %2 x %3 pixels, the cabinet is %4 x %5: it was not loaded.</source>
        <translation>%1 为 %2 x %3 像素，箱体为 %4 x %5：未加载。</translation>
    </message>
    <message>
        <source>A %1 picture does not keep the coefficients exactly: the cabinet is not exported. A .bin, .png or .bmp file keeps them.</source>
        <translation>%1 图片无法准确保存系数：箱体未导出。.bin、.png 或 .bmp 文件可以保存。</translation>
    </message>
    <message>
        <source>The picture holds only each pixel&apos;s colour, not all of its coefficients: the cabinet is not exported. A .bin file keeps them.</source>
        <translation>图片只包含每个像素的颜色，而非其全部系数：箱体未导出。.bin 文件可以保存。</translation>
    </message>
    <message>
        <source>The cabinets changed while the dialog was open. Nothing was done.</source>
        <translation>对话框打开期间箱体已变化。未执行任何操作。</translation>
    </message>
    <message>
        <source>The LED boards were cut anew while the dialog was open. Nothing was loaded.</source>
        <translation>对话框打开期间灯板已重新划分。未加载任何文件。</translation>
    </message>
</context>
<context>
    <name>CorrectGapTroubleshootWnd</name>
    <message>
        <source>What is the 100% ratio?</source>
        <translation>什么是100%比例？</translation>
    </message>
    <message>
        <source>1. Maintain consistent resolution between the computer output source and the sending card input source; </source>
        <translation>1. 保持电脑输出源与发送卡输入源的分辨率一致；</translation>
    </message>
    <message>
        <source>2. Keep the input source of the sending card consistent with the output source of the sending card</source>
        <translation>2. 保持发送卡的输入源与发送卡的输出源一致</translation>
    </message>
    <message>
        <source>About screen offset issue</source>
        <translation>关于画面偏移问题</translation>
    </message>
    <message>
        <source>When the display connected to the sending card is a duplicate screen, if the starting position of the screen display is not set, it is prone to position deviation. Therefore, it is necessary to set the display connected to the sending card as an extended screen.</source>
        <translation>当发送卡所接的显示器为复制屏时，若未设置屏幕显示的起始位置，容易出现位置偏差。因此，需要将发送卡所接的显示器设置为扩展屏。</translation>
    </message>
    <message>
        <source>The screen does not respond after adjusting the gap data</source>
        <translation>调整缝隙数据后屏幕无反应</translation>
    </message>
    <message>
        <source>If the gapparameters are adjusted, the screen does not respond due to the following reasons:  </source>
        <translation>调整缝隙参数后屏幕无反应，原因如下：</translation>
    </message>
    <message>
        <source>1. The gap switch is not turned on; </source>
        <translation>1. 未打开缝隙开关；</translation>
    </message>
    <message>
        <source>2. Incorrect GPU settings</source>
        <translation>2. 显卡设置不正确</translation>
    </message>
    <message>
        <source>Flower screen during adjustment of gap parameters</source>
        <translation>调整缝隙参数时花屏</translation>
    </message>
    <message>
        <source>During the process of adjusting the Gap parameters, the screen image was blurred due to the following reasons:  </source>
        <translation>调整缝隙参数过程中画面花屏，原因如下：</translation>
    </message>
    <message>
        <source>1. The bypass switch on the upper computer is not turned on</source>
        <translation>1. 上位机未打开旁路开关</translation>
    </message>
    <message>
        <source>About reset and recovery functions</source>
        <translation>关于重置与恢复功能</translation>
    </message>
    <message>
        <source>1. Reset: Reset the data of the gaps on the screen to 1.0;</source>
        <translation>1. 重置：将屏幕上缝隙的数据重置为1.0；</translation>
    </message>
    <message>
        <source>Note: If the adjustment of the sewing data is completed, click &quot;Solidify&quot; to save the screen coefficient to avoid restoring the previous adjustment coefficient when the screen is powered off and restarted, which may cause the sewing coefficient to be lost</source>
        <translation>注意：缝隙数据调整完成后，请点击“固化”保存屏幕系数，以免屏幕断电重启后恢复为之前的调整系数，导致缝隙系数丢失</translation>
    </message>
    <message>
        <source>2. Recovery: Reload to the last solidified data, with the screen display effect as the main focus, and the software repair coefficient is the latest software modification value.</source>
        <translation>2. 恢复：重新加载到上次固化的数据，以屏幕显示效果为准，软件修复系数为软件最新修改值。</translation>
    </message>
    <message>
        <source>Unable to switch PCB mode</source>
        <translation>无法切换灯板模式</translation>
    </message>
    <message>
        <source>When the light panel parameters are not configured/connected to the device, it is not supported to enter the light panel mode to adjust the coefficient</source>
        <translation>未配置灯板参数或未连接设备时，不支持进入灯板模式调整系数</translation>
    </message>
    <message>
        <source>Regarding Erasure and Reload Functionality</source>
        <translation>关于擦除与重新加载功能</translation>
    </message>
    <message>
        <source>1. Erasure: Restores the calibration data on the screen to default values. The erasure time varies depending on the receiving card model. If performing the erasure-reload/erasure-power off-power on operation, the calibration data will still remain on the screen. Please resend the erasure command and wait for 10 seconds before performing other operations.</source>
        <translation>1. 擦除：将屏幕上的校正数据恢复为默认值。擦除时间因接收卡型号而异。若执行擦除-重新加载或擦除-断电-上电操作后校正数据仍留在屏幕上，请重新发送擦除命令，并等待10秒后再进行其他操作。</translation>
    </message>
    <message>
        <source>2. Reload: Restores the calibration data on the screen to the last solidified value.</source>
        <translation>2. 重新加载：将屏幕上的校正数据恢复为上次固化的值。</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation>故障排查</translation>
    </message>
    <message>
        <source>Instructions</source>
        <translation>操作说明</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>CorrectManger::CorrectDataHelperManger</name>
    <message>
        <source>The calibration data went with their wiring while the folder was chosen: nothing was exported.</source>
        <translation>选择文件夹期间校正数据已随其连接关系一起移除：未导出任何内容。</translation>
    </message>
    <message>
        <source>The page now shows another sender card: nothing was imported.</source>
        <translation>页面现在显示的是另一张发送卡：未导入任何数据。</translation>
    </message>
    <message>
        <source>Open Full Screen Data Directory</source>
        <translation>打开全屏数据目录</translation>
    </message>
    <message>
        <source>%1 files were imported, %2 were refused. %3</source>
        <translation>导入了%1个文件，拒绝了%2个。%3</translation>
    </message>
    <message>
        <source>%1: its name does not begin with &quot;%2&quot; like the files before it</source>
        <translation>%1：文件名不是以“%2”开头，与之前的文件不一致</translation>
    </message>
    <message>
        <source>%1: unreadable, or not the size of cabinet %2</source>
        <translation>%1：无法读取，或与箱体%2的尺寸不符</translation>
    </message>
    <message>
        <source>Cabinet %1: %2</source>
        <translation>箱体%1：%2</translation>
    </message>
    <message>
        <source>Cabinet %1: %2: %3</source>
        <translation>箱体%1：%2：%3</translation>
    </message>
    <message>
        <source>%1: the wiring has no cabinet %2</source>
        <translation>%1：连接关系中没有箱体%2</translation>
    </message>
    <message>
        <source>%1: no cabinet number at the end of its name</source>
        <translation>%1：文件名末尾没有箱体编号</translation>
    </message>
    <message>
        <source>%1 was taken for cabinet %2, %3 of the same number was left</source>
        <translation>箱体%2采用了%1，编号相同的%3未采用</translation>
    </message>
    <message>
        <source>%1: its name is not in the naming rules</source>
        <translation>%1：文件名不在命名规则中</translation>
    </message>
    <message>
        <source>Reason for failure: File name or size mismatch!</source>
        <translation>失败原因：文件名或尺寸不匹配！</translation>
    </message>
    <message>
        <source>Modules without connection relationships!</source>
        <translation>模组没有连接关系！</translation>
    </message>
    <message>
        <source>%1 is no exists.</source>
        <translation>%1 不存在。</translation>
    </message>
    <message>
        <source>No calibration files that meet the specifications!</source>
        <translation>没有符合规范的校正文件！</translation>
    </message>
    <message>
        <source>The correction data is empty. Please import and try again.</source>
        <translation>校正数据为空，请导入后重试。</translation>
    </message>
    <message>
        <source>A total of %1 files were exported, but %2 failed.</source>
        <translation>共导出%1个文件，其中%2个失败。</translation>
    </message>
    <message>
        <source>Cabinet %1: %2 is already written for cabinet %3</source>
        <translation>箱体%1：%2已为箱体%3写入</translation>
    </message>
    <message>
        <source>Cabinet %1: %2 could not be written</source>
        <translation>箱体%1：无法写入%2</translation>
    </message>
    <message>
        <source>This folder is the program&apos;s work folder (%1), which it empties. Please choose another folder.</source>
        <translation>该文件夹是程序的工作文件夹（%1），程序会清空它。请选择其他文件夹。</translation>
    </message>
    <message>
        <source>LED boards of %1 x %2 pixels would cut the wall into %3 boards, more than the %4 it can number: the cabinets are not cut into them.</source>
        <translation>%1 x %2 像素的灯板会把屏体切成 %3 块灯板，超过它能编号的 %4 块：箱体不按此切分。</translation>
    </message>
    <message>
        <source>The cabinet layout changed: calibration data adjusted on %1 cabinet(s) and not exported was dropped.</source>
        <translation>箱体布局已改变：%1 个箱体上调整过但未导出的校正数据已被丢弃。</translation>
    </message>
    <message>
        <source>Calibration data adjusted on %1 cabinet(s) and not exported</source>
        <translation>%1 个箱体上调整过但未导出的校正数据</translation>
    </message>
    <message>
        <source>Cabinet %1 holds no data of the layer this correction type sends. Nothing was sent.</source>
        <translation>箱体 %1 没有该校正类型所发送层的数据，未发送任何数据。</translation>
    </message>
    <message>
        <source>The cabinets changed during the send. The send stopped.</source>
        <translation>发送过程中箱体已改变，发送已停止。</translation>
    </message>
    <message>
        <source>The calibration data are those of another sender card&apos;s wall. Read the wiring of the card in use first.</source>
        <translation>这些校正数据属于另一张发送卡所带的屏体。请先读取当前使用的发送卡的连接关系。</translation>
    </message>
    <message>
        <source>the wall shown</source>
        <translation>当前显示的屏体</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source> (moved aside as %1)</source>
        <translation> （已移至 %1）</translation>
    </message>
    <message>
        <source>The calibration data of %1 kept in %2 while another card was shown could not be read back for %3 cabinet(s): the file is damaged or gone and was not read%4. %5 cabinet(s) took their work not exported back from the card&apos;s work file; %6 cabinet(s) with such work lost it; the others hold no data until their files are loaded again.</source>
        <translation>%1 在显示其他卡期间保存在 %2 中的校正数据，有 %3 个箱体无法读回：该文件已损坏或不存在，未被读取%4。%5 个箱体已从该卡的工作文件中取回其未导出的工作；%6 个箱体的此类工作已丢失；其余箱体在重新加载其文件之前不含数据。</translation>
    </message>
</context>
<context>
    <name>CorrectionPages</name>
    <message>
        <source>LED boards of %1 x %2 pixels do not divide cabinets of %3 x %4 pixels: the cabinets are not cut into them.</source>
        <translation>%1 x %2 像素的灯板不能整除 %3 x %4 像素的箱体：箱体不按此切分。</translation>
    </message>
    <message>
        <source>No sender card</source>
        <translation>没有发送卡</translation>
    </message>
    <message>
        <source>Sender card: %1</source>
        <translation>发送卡：%1</translation>
    </message>
    <message>
        <source>Need to import a full screen correction file before performing sewing operations</source>
        <translation>进行缝隙操作前需要导入整屏校正文件</translation>
    </message>
    <message>
        <source>CorrectData </source>
        <translation>校正数据</translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation>默认数据</translation>
    </message>
    <message>
        <source>The question was about the switches of %1, which the page no longer shows: nothing was changed.</source>
        <translation>该提问针对的是 %1 的开关，页面已不再显示该卡：未做任何更改。</translation>
    </message>
    <message>
        <source>The question was asked while no sender card was in use: nothing was changed.</source>
        <translation>该提问是在没有使用发送卡时提出的：未做任何更改。</translation>
    </message>
</context>
<context>
    <name>CustomScreenInfo</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Enter Name</source>
        <translation>输入名称</translation>
    </message>
    <message>
        <source>PIP Name:</source>
        <translation>画中画名称：</translation>
    </message>
    <message>
        <source>Enter Quantity</source>
        <translation>输入数量</translation>
    </message>
    <message>
        <source>PIP Screen Number:</source>
        <translation>画中画窗口数：</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The input name cannot be empty</source>
        <translation>输入的名称不能为空</translation>
    </message>
</context>
<context>
    <name>DisconnectRequest</name>
    <message>
        <source>The card %1 stays connected. %2</source>
        <translation>发送卡 %1 保持连接。%2</translation>
    </message>
    <message>
        <source>A page holds work on it that the cards do not keep yet.</source>
        <translation>某个页面在其上有尚未保存到卡上的工作。</translation>
    </message>
</context>
<context>
    <name>FilePrompt</name>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Upgrade File(*.vkt *.bin)</source>
        <translation>升级文件(*.vkt *.bin)</translation>
    </message>
</context>
<context>
    <name>GapDetectionDlg</name>
    <message>
        <source>Prior to operation, verify the on-screen display effect and select the appropriate graphic pattern to confirm proper seam correction performance.</source>
        <translation>操作前请确认屏幕显示效果，并选择对应的图案，以确认拼缝校正效果正常。</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Start Detection</source>
        <translation>开始检测</translation>
    </message>
    <message>
        <source>ReDetection</source>
        <translation>重新检测</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please choose the import method to ensure the accuracy of the current screen data.</source>
        <translation>请选择导入方式，以确保当前屏幕数据准确。</translation>
    </message>
    <message>
        <source>No corrected data</source>
        <translation>无校正数据</translation>
    </message>
    <message>
        <source>Correction data file</source>
        <translation>校正数据文件</translation>
    </message>
    <message>
        <source>Detection successful. Please initialize the data and proceed with seam correction.</source>
        <translation>检测成功，请初始化数据后进行拼缝校正。</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Detection failed, please retest or check the graphics card configuration again.</source>
        <translation>检测失败，请重新检测或再次检查显卡配置。</translation>
    </message>
    <message>
        <source>Check Config</source>
        <translation>检查配置</translation>
    </message>
    <message>
        <source>ReDetction</source>
        <translation>重新检测</translation>
    </message>
    <message>
        <source>Detection failed, please replace the computer and try again.</source>
        <translation>检测失败，请更换电脑后重试。</translation>
    </message>
    <message>
        <source>Detection</source>
        <translation>检测</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Detecting</source>
        <translation>检测中</translation>
    </message>
    <message>
        <source>Detecting in progress, please wait...</source>
        <translation>正在检测，请稍候...</translation>
    </message>
    <message>
        <source>Select Current LED Pattern</source>
        <translation>选择当前LED屏显示的图案</translation>
    </message>
    <message>
        <source>Reloading</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>Reloading in progress, please wait...</source>
        <translation>正在重新加载，请稍候...</translation>
    </message>
    <message>
        <source>DetectionSuccess</source>
        <translation>检测成功</translation>
    </message>
    <message>
        <source>Import Correction Data file</source>
        <translation>导入校正数据文件</translation>
    </message>
    <message>
        <source>DetectionFailed</source>
        <translation>检测失败</translation>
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
        <translation>坐标X：</translation>
    </message>
    <message>
        <source>Coordinate Y:</source>
        <translation>坐标Y：</translation>
    </message>
    <message>
        <source>Width * Height:</source>
        <translation>宽 * 高：</translation>
    </message>
</context>
<context>
    <name>GroupSetting</name>
    <message>
        <source>OffLine</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>StandBy</source>
        <translation>待机</translation>
    </message>
    <message>
        <source>Android Online</source>
        <translation>安卓在线</translation>
    </message>
    <message>
        <source>Onlie</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>unKnow</source>
        <translation>未知</translation>
    </message>
    <message>
        <source>组控</source>
        <translation>组控</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Press and hold Ctrl to select multiple groups.</source>
        <translation>按住 Ctrl 键可选择多个分组。</translation>
    </message>
    <message>
        <source>组控工具</source>
        <translation>组控工具</translation>
    </message>
    <message>
        <source>name</source>
        <translation>名称</translation>
    </message>
    <message>
        <source>IP adress</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Dvice status</source>
        <translation>设备状态</translation>
    </message>
    <message>
        <source>Inline status</source>
        <translation>级联状态</translation>
    </message>
    <message>
        <source>Group control setting</source>
        <translation>组控设置</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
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
        <translation>色温：</translation>
    </message>
    <message>
        <source>SetGroupInfo</source>
        <translation>设置分组信息</translation>
    </message>
    <message>
        <source>DeleteGroup</source>
        <translation>删除分组</translation>
    </message>
    <message>
        <source>AddGroup</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>DeleteMultipleGroups</source>
        <translation>删除多个分组</translation>
    </message>
    <message>
        <source>ResetGroupName</source>
        <translation>重命名分组</translation>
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
        <translation>确定删除分组：%1？</translation>
    </message>
    <message>
        <source>Are you sure to delete groups: %1？</source>
        <translation>确定删除分组：%1？</translation>
    </message>
    <message>
        <source>For inline groups where the master is not online, it is recommended to delete the rebuild or view the master status</source>
        <translation>级联分组的主控不在线，建议删除后重建，或查看主控状态</translation>
    </message>
    <message>
        <source>Inline groups with multiple masters are recommended to be deleted</source>
        <translation>级联分组有多个主控，建议删除</translation>
    </message>
    <message>
        <source>These cards did not take the setting: %1</source>
        <translation>以下卡未接受该设置：%1</translation>
    </message>
    <message>
        <source>These cards did not delete the group: %1. Delete it again once they answer.</source>
        <translation>以下卡未删除该分组：%1。请在它们恢复应答后再次删除。</translation>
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
        <translation>版本升级成功，准备重启发送卡。</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, please restart the sender card manually.</source>
        <translation>版本升级成功，请手动重启发送卡。</translation>
    </message>
    <message>
        <source>Please restart the sender card manually and press this button to end the disabling operation before proceeding to the next step.</source>
        <translation>请手动重启发送卡，并按下此按钮结束禁用操作后再进行下一步。</translation>
    </message>
    <message>
        <source>Please confirm whether the sender card is restarted.</source>
        <translation>请确认发送卡是否已重启。</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Leave the setup guide and go back to the start window?</source>
        <translation>退出设置向导并返回开始窗口？</translation>
    </message>
</context>
<context>
    <name>GuideConnection</name>
    <message>
        <source>Connection relationship read successfully.</source>
        <translation>连接关系读取成功。</translation>
    </message>
    <message>
        <source>Connection relationship read failed.</source>
        <translation>连接关系读取失败。</translation>
    </message>
    <message>
        <source>Connection relationship send failed.</source>
        <translation>连接关系发送失败。</translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation>连接关系发送成功。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Connection File(*.ct *.csv)</source>
        <translation>连接文件(*.ct *.csv)</translation>
    </message>
    <message>
        <source>Connection relationship export successfully.</source>
        <translation>连接关系导出成功。</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Connection relationship import successfully.</source>
        <translation>连接关系导入成功。</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Invalid csv file</source>
        <translation>无效的csv文件</translation>
    </message>
    <message>
        <source>Invalid json format</source>
        <translation>无效的json格式</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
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
        <translation>宽：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Lightboard information</source>
        <translation>灯板信息</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Screen pop-up</source>
        <translation>屏幕弹出</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>网口</translation>
    </message>
    <message>
        <source>Adapter Port</source>
        <translation>转接网口</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
</context>
<context>
    <name>GuideMainWindow</name>
    <message>
        <source>Caps lock turned on</source>
        <translation>大写锁定已打开</translation>
    </message>
    <message>
        <source>Please enter the correct password</source>
        <translation>请输入正确的密码</translation>
    </message>
    <message>
        <source>Password cannot be empty!</source>
        <translation>密码不能为空！</translation>
    </message>
    <message>
        <source>Original password error!</source>
        <translation>原密码错误！</translation>
    </message>
    <message>
        <source>Inconsistent with new password!</source>
        <translation>与新密码不一致！</translation>
    </message>
    <message>
        <source>There are incorrect inputs!</source>
        <translation>存在错误的输入！</translation>
    </message>
    <message>
        <source>Successfully modified.</source>
        <translation>修改成功。</translation>
    </message>
    <message>
        <source>Modification failed. Please try again later.</source>
        <translation>修改失败，请稍后重试。</translation>
    </message>
    <message>
        <source>screen-navigation</source>
        <translation>屏幕向导</translation>
    </message>
    <message>
        <source>professional-debug</source>
        <translation>专业调试</translation>
    </message>
    <message>
        <source>Please input a password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>Remember</source>
        <translation>记住</translation>
    </message>
    <message>
        <source>Apply to each mode switch in this run</source>
        <translation>本次运行中的每次模式切换均适用</translation>
    </message>
    <message>
        <source>Change Password</source>
        <translation>修改密码</translation>
    </message>
    <message>
        <source>Old password: </source>
        <translation>旧密码：</translation>
    </message>
    <message>
        <source>New password: </source>
        <translation>新密码：</translation>
    </message>
    <message>
        <source>Confirm password: </source>
        <translation>确认密码：</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Show password</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>Log in</source>
        <translation>登录</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>Close the program?</source>
        <translation>关闭程序？</translation>
    </message>
    <message>
        <source>The password in the settings file was refused: a password is 1 to 20 letters and digits.</source>
        <translation>设置文件中的密码被拒绝：密码须为 1 到 20 个字母和数字。</translation>
    </message>
    <message>
        <source>The master password in the settings file was refused: a password is 1 to 20 letters and digits.</source>
        <translation>设置文件中的主密码被拒绝：密码须为 1 到 20 个字母和数字。</translation>
    </message>
</context>
<context>
    <name>GuideReceiveCard</name>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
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
        <translation>接收卡信息</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>监控</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>Light-board Param Import</source>
        <translation>灯板参数导入</translation>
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
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>Receive card info refresh completion.</source>
        <translation>接收卡信息刷新完成。</translation>
    </message>
    <message>
        <source>Opening file path...</source>
        <translation>正在打开文件路径...</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未发送任何内容。</translation>
    </message>
</context>
<context>
    <name>GuideSenderCard</name>
    <message>
        <source>The MCU chip will be forced to reboot immediately after the upgrade, and the last upgrade is recommended.</source>
        <translation>MCU芯片升级后将立即强制重启，建议最后升级。</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>SenderCardList</source>
        <translation>发送卡列表</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>系统版本</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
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
        <translation>发送卡FPGA：</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI：</translation>
    </message>
    <message>
        <source>System Setting</source>
        <translation>系统设置</translation>
    </message>
    <message>
        <source>3.0 System</source>
        <translation>3.0系统</translation>
    </message>
    <message>
        <source>FPGA Video Resolutions</source>
        <translation>FPGA视频分辨率</translation>
    </message>
    <message>
        <source>Refresh complete.</source>
        <translation>刷新完成。</translation>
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
        <translation>刷新</translation>
    </message>
    <message>
        <source>The upgrade of %1 ended: %2</source>
        <translation>%1 的升级已结束：%2</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未发送任何内容。</translation>
    </message>
    <message>
        <source>System Version of %1</source>
        <translation>%1 的系统版本</translation>
    </message>
</context>
<context>
    <name>HDMIChipSettingDlg</name>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>HDMIChip Setting</source>
        <translation>HDMI芯片设置</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Please delete previous PIP mode!</source>
        <translation>请先删除之前的画中画模式！</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Save canceled</source>
        <translation>已取消保存</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No PIP mode to copy, please refresh.</source>
        <translation>没有可复制的画中画模式，请刷新。</translation>
    </message>
    <message>
        <source>The display area must be 1 x 1 to %1 x %2 pixels.</source>
        <translation>显示区域须为 1 x 1 至 %1 x %2 像素。</translation>
    </message>
    <message>
        <source>Area settings</source>
        <translation>区域设置</translation>
    </message>
    <message>
        <source>Width</source>
        <translation>宽度</translation>
    </message>
    <message>
        <source>Height</source>
        <translation>高度</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>The device restarts by itself after a resolution is set</source>
        <translation>设置分辨率后设备将自动重启</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Split screen settings</source>
        <translation>分屏设置</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Dual screen</source>
        <translation>双屏</translation>
    </message>
    <message>
        <source>Triple screen</source>
        <translation>三屏</translation>
    </message>
    <message>
        <source>Quad screen</source>
        <translation>四屏</translation>
    </message>
    <message>
        <source>Quintuple screen</source>
        <translation>五屏</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>缩放：</translation>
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
        <translation>全屏</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Audio Source:</source>
        <translation>音频源：</translation>
    </message>
    <message>
        <source>Delete Window</source>
        <translation>删除窗口</translation>
    </message>
    <message>
        <source>Screen:</source>
        <translation>屏幕：</translation>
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
        <translation>宽：</translation>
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
        <translation>编辑大小</translation>
    </message>
    <message>
        <source>Edit channel</source>
        <translation>编辑通道</translation>
    </message>
    <message>
        <source>Touch</source>
        <translation>触摸使能</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>EDID settings</source>
        <translation>EDID设置</translation>
    </message>
    <message>
        <source>SetEDID</source>
        <translation>设置EDID</translation>
    </message>
    <message>
        <source>Screen %1 shows %2, which the sources of the other windows do not allow: choose another source.</source>
        <translation>屏幕 %1 显示 %2，其他窗口的信号源不允许此信号源：请选择其他信号源。</translation>
    </message>
</context>
<context>
    <name>HdmiChipTables</name>
    <message>
        <source>The card in use is not the card this dialog shows: nothing was written. Press Refresh to show the card in use.</source>
        <translation>正在使用的卡不是此对话框显示的卡：未写入任何内容。请按“刷新”显示正在使用的卡。</translation>
    </message>
</context>
<context>
    <name>ImportTipDialog</name>
    <message>
        <source>&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;System identification that &lt;/font&gt;&lt;font color=&apos;#0085FF&apos; style=&quot;line-height: 5;&quot;&gt;you need to continue to select the position of the light board of the source of the imported file &lt;/font&gt;&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;before you can import the box correction data to the light board. Please click to select the light board.&lt;/font&gt;</source>
        <translation>&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;系统识别到&lt;/font&gt;&lt;font color=&apos;#0085FF&apos; style=&quot;line-height: 5;&quot;&gt;需要继续选择导入文件所对应的灯板位置&lt;/font&gt;&lt;font color=&apos;#AAB1BA&apos; style=&quot;line-height: 5;&quot;&gt;，才能将箱体校正数据导入到灯板。请点击选择灯板。&lt;/font&gt;</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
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
        <translation>继续</translation>
    </message>
</context>
<context>
    <name>LampDataTip</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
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
        <translation>（最多支持30条策略。）</translation>
    </message>
    <message>
        <source>EditMode</source>
        <translation>编辑模式</translation>
    </message>
    <message>
        <source>Add New Strategy</source>
        <translation>新增策略</translation>
    </message>
    <message>
        <source>Delete Strategy</source>
        <translation>删除策略</translation>
    </message>
    <message>
        <source>Update Strategy</source>
        <translation>更新策略</translation>
    </message>
    <message>
        <source>Index</source>
        <translation>序号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>ScreenMiniBrightness(%)</source>
        <translation>屏体最小亮度(%)</translation>
    </message>
    <message>
        <source>ScreenMaxiBrightness(%)</source>
        <translation>屏体最大亮度(%)</translation>
    </message>
    <message>
        <source>EnvironmentMiniBrightness(Lux)</source>
        <translation>环境最小亮度(Lux)</translation>
    </message>
    <message>
        <source>EnvironmentMaxiBrightness(Lux)</source>
        <translation>环境最大亮度(Lux)</translation>
    </message>
    <message>
        <source>DeviceName</source>
        <translation>设备名称</translation>
    </message>
    <message>
        <source>BrightnessVariationRange(%)</source>
        <translation>亮度变化范围(%)</translation>
    </message>
    <message>
        <source>TimeVariationRange(s)</source>
        <translation>时间变化范围(s)</translation>
    </message>
    <message>
        <source>DefauleBrightness(%)</source>
        <translation>默认亮度(%)</translation>
    </message>
    <message>
        <source>Refresh succeeded.</source>
        <translation>刷新成功。</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>No strategys to delete.</source>
        <translation>没有要删除的策略。</translation>
    </message>
    <message>
        <source>Deleting...</source>
        <translation>正在删除...</translation>
    </message>
    <message>
        <source>Deleting...(Succeeded: %1)</source>
        <translation>正在删除...（成功：%1）</translation>
    </message>
    <message>
        <source>Delete succeeded.</source>
        <translation>删除成功。</translation>
    </message>
    <message>
        <source>Delete failed.</source>
        <translation>删除失败。</translation>
    </message>
    <message>
        <source>No strategys to update.</source>
        <translation>没有要更新的策略。</translation>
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
        <translation>该列表属于另一张卡：已从当前使用的卡重新读取。</translation>
    </message>
    <message>
        <source>The strategies of the card in use could not be read.</source>
        <translation>无法读取当前使用的卡的策略。</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategyAdvancedSetting</name>
    <message>
        <source>Advanced Setting</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Brightness Variation Range</source>
        <translation>亮度变化范围</translation>
    </message>
    <message>
        <source>Time Variation Range</source>
        <translation>时间变化范围</translation>
    </message>
    <message>
        <source>Default Brightness</source>
        <translation>默认亮度</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>MCBrightnessStrategySetting</name>
    <message>
        <source>Policy settings</source>
        <translation>策略设置</translation>
    </message>
    <message>
        <source>If the default brightness is inconsistent for different time periods, please set them separately.</source>
        <translation>如果不同时间段的默认亮度不一致，请分别设置。</translation>
    </message>
    <message>
        <source>Sensor type: </source>
        <translation>传感器类型：</translation>
    </message>
    <message>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <source>Implement</source>
        <translation>执行</translation>
    </message>
    <message>
        <source>+ Add</source>
        <translation>+ 添加</translation>
    </message>
    <message>
        <source>- Delete</source>
        <translation>- 删除</translation>
    </message>
    <message>
        <source>Maximum number of policy setting items: %1   There are currently %2 in total</source>
        <translation>最多可设置策略条数：%1   当前共 %2 条</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Please enter a valid device name first.</source>
        <translation>请先输入有效的设备名称。</translation>
    </message>
    <message>
        <source>Executing strategy...</source>
        <translation>正在执行策略...</translation>
    </message>
    <message>
        <source>Execute failed.</source>
        <translation>执行失败。</translation>
    </message>
    <message>
        <source>These strategies were made for a card that is no longer the one in use: nothing was written.</source>
        <translation>这些策略是为已不是当前使用的卡而设的：未写入任何内容。</translation>
    </message>
</context>
<context>
    <name>MCColorCtrl</name>
    <message>
        <source>Select</source>
        <translation>选择</translation>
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
        <translation>高级颜色</translation>
    </message>
    <message>
        <source>Import/Export Operation</source>
        <translation>导入/导出操作</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Optioans</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>CorrectCoefficient</source>
        <translation>校正系数</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>No maximum gray value can be read from %1: no gamma was sent.</source>
        <translation>无法从 %1 读取最大灰度值：未发送Gamma。</translation>
    </message>
    <message>
        <source>Show or hide the colour gamut settings</source>
        <translation>显示或隐藏色域设置</translation>
    </message>
    <message>
        <source>Reading the wiring of the card in use...</source>
        <translation>正在读取当前发送卡的连接关系...</translation>
    </message>
    <message>
        <source>The receiving cards of %1 could not be read: no gamma was sent.</source>
        <translation>无法读取 %1 的接收卡：未发送Gamma。</translation>
    </message>
</context>
<context>
    <name>MCConnection</name>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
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
        <translation>宽：</translation>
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
        <translation>当前</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>添加</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>创建</translation>
    </message>
    <message>
        <source>Minimum bandwidth:</source>
        <translation>最小带宽：</translation>
    </message>
    <message>
        <source>All sender</source>
        <translation>所有发送卡</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>ReceiveCard Type</source>
        <translation>接收卡类型</translation>
    </message>
    <message>
        <source>Main Recard</source>
        <translation>主接收卡</translation>
    </message>
    <message>
        <source>Backup Recard</source>
        <translation>备份接收卡</translation>
    </message>
    <message>
        <source>Port</source>
        <translation>网口</translation>
    </message>
    <message>
        <source>Sendcard Back up</source>
        <translation>发送卡备份</translation>
    </message>
    <message>
        <source>Adapter Port</source>
        <translation>转接网口</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>选项</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>点亮</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Another card came into use meanwhile: the edit was not taken.</source>
        <translation>其间另一张发送卡已开始使用：此次编辑未被采用。</translation>
    </message>
</context>
<context>
    <name>MCCorrect_new</name>
    <message>
        <source>the rates were not set</source>
        <translation>未设置系数</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation>故障排查</translation>
    </message>
    <message>
        <source>%1: not a readable correction file, or it cannot be cut into cabinets of %2 x %3.</source>
        <translation>%1：不是可读取的校正文件，或无法切分为 %2 x %3 的箱体。</translation>
    </message>
    <message>
        <source>%1 is a screen of %2 x %3, the wall&apos;s screen is %4 x %5: nothing was imported.</source>
        <translation>%1 为 %2 x %3 的屏体，当前屏体为 %4 x %5：未导入任何数据。</translation>
    </message>
    <message>
        <source>Coefficient Adjustment</source>
        <translation>系数调整</translation>
    </message>
    <message>
        <source>Screen settings</source>
        <translation>屏幕设置</translation>
    </message>
    <message>
        <source>At present, the proportion of out-of-line pixels is adjusted to %1%!</source>
        <translation>当前调整后的越界像素比例为%1%！</translation>
    </message>
    <message>
        <source>Import failed! File length mismatch.</source>
        <translation>导入失败！文件长度不匹配。</translation>
    </message>
    <message>
        <source>The adjustable upper limit of the box has been reached, please replace the light Operate after the position reaches the lamp panel %1/%2/%3/%4.</source>
        <translation>该箱体可调整的灯板数量已达上限，请在灯板%1/%2/%3/%4位置更换灯板后再操作。</translation>
    </message>
    <message>
        <source>The lamp-panel gains of %1 could not be read from its receiving card: nothing was written, so that the card keeps the board&apos;s other gains. Please try again.</source>
        <translation>无法从接收卡读取%1的灯板增益：未写入任何内容，接收卡保留该灯板的其他增益。请重试。</translation>
    </message>
    <message>
        <source>CorrectData</source>
        <translation>校正数据</translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation>默认数据</translation>
    </message>
    <message>
        <source>Executing...</source>
        <translation>执行中...</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>开关</translation>
    </message>
    <message>
        <source>Screen Print</source>
        <translation>屏幕打印</translation>
    </message>
    <message>
        <source>Screen display</source>
        <translation>屏幕显示</translation>
    </message>
    <message>
        <source>Coefficient Adjust</source>
        <translation>系数调整</translation>
    </message>
    <message>
        <source>MultiBatchAdjustment</source>
        <translation>多批次调整</translation>
    </message>
    <message>
        <source>Correct Type</source>
        <translation>校正类型</translation>
    </message>
    <message>
        <source>Send type</source>
        <translation>发送类型</translation>
    </message>
    <message>
        <source>Correct Deal</source>
        <translation>校正处理</translation>
    </message>
    <message>
        <source>Grayscale Fine</source>
        <translation>灰度精细</translation>
    </message>
    <message>
        <source>Hyper bit</source>
        <translation>超位</translation>
    </message>
    <message>
        <source>Gamma linked</source>
        <translation>Gamma联动</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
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
        <translation>屏幕</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>In the PCB mode, it supports quick adjustment of the correction coefficient.After the coefficient adjustment is completed, it needs to be sent to take effect</source>
        <translation>在灯板模式下，支持快速调整校正系数。系数调整完成后，需要发送才能生效</translation>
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
        <translation>精细</translation>
    </message>
    <message>
        <source>senior</source>
        <translation>高级</translation>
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
        <translation>调整</translation>
    </message>
    <message>
        <source>Normal Step：</source>
        <translation>普通步长：</translation>
    </message>
    <message>
        <source>Finely Step：</source>
        <translation>精细步长：</translation>
    </message>
    <message>
        <source>Clean</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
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
        <translation>类型</translation>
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
        <translation>导出</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Reload</source>
        <translation>重新加载</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>ExportALL</source>
        <translation>全部导出</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>擦除</translation>
    </message>
    <message>
        <source>ImportALL</source>
        <translation>全部导入</translation>
    </message>
    <message>
        <source>Gray Write</source>
        <translation>灰度写入</translation>
    </message>
    <message>
        <source>Gray AutoErase</source>
        <translation>灰度自动擦除</translation>
    </message>
    <message>
        <source>Gray Import</source>
        <translation>灰度导入</translation>
    </message>
    <message>
        <source>Gray Save</source>
        <translation>灰度保存</translation>
    </message>
    <message>
        <source>Gray Erase</source>
        <translation>灰度擦除</translation>
    </message>
    <message>
        <source>Gray Reload</source>
        <translation>灰度重新加载</translation>
    </message>
    <message>
        <source>网口</source>
        <translation>网口</translation>
    </message>
    <message>
        <source>箱体</source>
        <translation>箱体</translation>
    </message>
    <message>
        <source>广播</source>
        <translation>广播</translation>
    </message>
    <message>
        <source>第一段</source>
        <translation>第一段</translation>
    </message>
    <message>
        <source>拉伸系数</source>
        <translation>拉伸系数</translation>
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
        <translation>结束</translation>
    </message>
    <message>
        <source>起始</source>
        <translation>起始</translation>
    </message>
    <message>
        <source>写入</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Correct data is not solidified, are you sure you want to leave?</source>
        <translation>校正数据尚未固化，确定要离开吗？</translation>
    </message>
    <message>
        <source>Correct data is not solidified on %1, are you sure you want to leave?</source>
        <translation>%1 的校正数据尚未固化，确定要离开吗？</translation>
    </message>
    <message>
        <source>Solidify</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>The adjustment parameters for multiple batches of light panels have not been saved yet. Please save before leaving.</source>
        <translation>多批次灯板的调整参数尚未保存，请保存后再离开。</translation>
    </message>
    <message>
        <source>The adjustment parameters for multiple batches of light panels on %1 have not been saved yet. Please save before leaving.</source>
        <translation>%1 的多批次灯板调整参数尚未保存，请保存后再离开。</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>离开</translation>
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
        <translation>色度压缩校正</translation>
    </message>
    <message>
        <source>Full grayscale correction</source>
        <translation>全灰阶校正</translation>
    </message>
    <message>
        <source>Medium gray correction</source>
        <translation>中灰校正</translation>
    </message>
    <message>
        <source>custom</source>
        <translation>自定义</translation>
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
        <translation>亮度全灰阶</translation>
    </message>
    <message>
        <source>色度全灰阶</source>
        <translation>色度全灰阶</translation>
    </message>
    <message>
        <source>Curing failed!</source>
        <translation>固化失败！</translation>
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
        <translation>导出失败！</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>The file holds only the layer being edited: the cabinets&apos; other layers are not exported.</source>
        <translation>文件只包含正在编辑的层：箱体的其他层未导出。</translation>
    </message>
    <message>
        <source>Exporting...</source>
        <translation>导出中...</translation>
    </message>
    <message>
        <source>Import Fail!</source>
        <translation>导入失败！</translation>
    </message>
    <message>
        <source>Import Sucess!</source>
        <translation>导入成功！</translation>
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
        <translation>打开灰度文件</translation>
    </message>
    <message>
        <source>graybin files(*.bin)</source>
        <translation>灰度文件(*.bin)</translation>
    </message>
    <message>
        <source>Import failed!</source>
        <translation>导入失败！</translation>
    </message>
    <message>
        <source>The gray table holds %1 bytes; the receiving cards take 12288 or 16384 bytes.</source>
        <translation>灰度表有 %1 字节；接收卡只接受 12288 或 16384 字节。</translation>
    </message>
    <message>
        <source>Import successful!</source>
        <translation>导入成功！</translation>
    </message>
    <message>
        <source>Write Param</source>
        <translation>写入参数</translation>
    </message>
    <message>
        <source>invalid parameter</source>
        <translation>无效参数</translation>
    </message>
    <message>
        <source>Write successfully!</source>
        <translation>写入成功！</translation>
    </message>
    <message>
        <source>Write failed!</source>
        <translation>写入失败！</translation>
    </message>
    <message>
        <source>AutoErase Param</source>
        <translation>自动擦除参数</translation>
    </message>
    <message>
        <source>AutoErase successfully!</source>
        <translation>自动擦除成功！</translation>
    </message>
    <message>
        <source>AutoErase failed!</source>
        <translation>自动擦除失败！</translation>
    </message>
    <message>
        <source>Save Param</source>
        <translation>保存参数</translation>
    </message>
    <message>
        <source>Save successfully!</source>
        <translation>保存成功！</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Erase Param</source>
        <translation>擦除参数</translation>
    </message>
    <message>
        <source>Erase successfully!</source>
        <translation>擦除成功！</translation>
    </message>
    <message>
        <source>Reload Param</source>
        <translation>重载参数</translation>
    </message>
    <message>
        <source>Reload successfully!</source>
        <translation>重载成功！</translation>
    </message>
    <message>
        <source>Correct data should be solidified and exported, are you sure you want to leave?</source>
        <translation>校正数据应先固化并导出，确定要离开吗？</translation>
    </message>
    <message>
        <source>The correct data of %1 should be solidified and the data exported, are you sure you want to leave?</source>
        <translation>%1 的校正数据应先固化并导出数据，确定要离开吗？</translation>
    </message>
    <message>
        <source>Solidify and export</source>
        <translation>固化并导出</translation>
    </message>
    <message>
        <source>The corrected data has been modified. Please export before leaving.</source>
        <translation>校正数据已修改，请在离开前导出。</translation>
    </message>
    <message>
        <source>Next, start exporting the file</source>
        <translation>接下来开始导出文件</translation>
    </message>
    <message>
        <source>Curing successful! %1</source>
        <translation>固化成功！%1</translation>
    </message>
    <message>
        <source>Curing failed! %1</source>
        <translation>固化失败！%1</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Calibration affects screen display. Please turn off simulation first.</source>
        <translation>校正会影响屏幕显示，请先关闭模拟。</translation>
    </message>
    <message>
        <source>Turn off simulation</source>
        <translation>关闭模拟</translation>
    </message>
    <message>
        <source>Simulation mode affects display. Turn off calibration first.</source>
        <translation>模拟模式会影响显示，请先关闭校正。</translation>
    </message>
    <message>
        <source>Turn off calibration</source>
        <translation>关闭校正</translation>
    </message>
    <message>
        <source>Executing successful!</source>
        <translation>执行成功！</translation>
    </message>
    <message>
        <source>Executing failed!</source>
        <translation>执行失败！</translation>
    </message>
    <message>
        <source>The segment table read cannot be shown: a stretch value is out of range.</source>
        <translation>读取的分段表无法显示：拉伸系数超出范围。</translation>
    </message>
    <message>
        <source>The segment table shown is of %1, not of %2: nothing was written. Read the table of %2 first.</source>
        <translation>显示的分段表属于 %1，而非 %2：未写入任何数据。请先读取 %2 的分段表。</translation>
    </message>
    <message>
        <source>Its correction data on the Correct page is not solidified.</source>
        <translation>其在“校正”页面上的校正数据尚未固化。</translation>
    </message>
    <message>
        <source>Its multi-batch adjustment parameters on the Correct page are not saved.</source>
        <translation>其在“校正”页面上的多批次调整参数尚未保存。</translation>
    </message>
    <message>
        <source>The page shows another card now: nothing was done.</source>
        <translation>页面现在显示的是另一张发送卡：未执行任何操作。</translation>
    </message>
</context>
<context>
    <name>MCCusSCListItemWidget</name>
    <message>
        <source>StandBy</source>
        <translation>待机</translation>
    </message>
    <message>
        <source>Android Online</source>
        <translation>安卓在线</translation>
    </message>
    <message>
        <source>Online</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Offline</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>SingleSystem</source>
        <translation>单系统</translation>
    </message>
    <message>
        <source>DoubleSys Master</source>
        <translation>双系统主卡</translation>
    </message>
    <message>
        <source>DoubleSys Backup</source>
        <translation>双系统备卡</translation>
    </message>
    <message>
        <source>IP info</source>
        <translation>IP信息</translation>
    </message>
    <message>
        <source>Hotspot setting</source>
        <translation>热点设置</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主卡</translation>
    </message>
    <message>
        <source>FPGA Video Settings</source>
        <translation>FPGA 视频设置</translation>
    </message>
    <message>
        <source>Cutout settings</source>
        <translation>裁剪设置</translation>
    </message>
    <message>
        <source>Device Status:</source>
        <translation>设备状态：</translation>
    </message>
    <message>
        <source>Link Info.:</source>
        <translation>连接信息：</translation>
    </message>
    <message>
        <source>Device Type:</source>
        <translation>设备类型：</translation>
    </message>
    <message>
        <source>Sender card</source>
        <translation>发送卡</translation>
    </message>
    <message>
        <source>BackupType:</source>
        <translation>备份类型：</translation>
    </message>
    <message>
        <source>Device Name:</source>
        <translation>设备名称：</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>详情</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Sub-card</source>
        <translation>从卡</translation>
    </message>
    <message>
        <source>DisConnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Network error, please check and reconnect.</source>
        <translation>网络错误，请检查后重新连接。</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Change the send card name: &quot;%1&quot;, confirm?</source>
        <translation>确认将发送卡名称修改为“%1”？</translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation>读取失败。</translation>
    </message>
    <message>
        <source>it does not answer</source>
        <translation>它没有应答</translation>
    </message>
    <message>
        <source>it is no longer found</source>
        <translation>已找不到它</translation>
    </message>
    <message>
        <source>The sender card %1 could not be connected: %2</source>
        <translation>无法连接发送卡 %1：%2</translation>
    </message>
    <message>
        <source>In use</source>
        <translation>使用中</translation>
    </message>
    <message>
        <source>Click to make this card the one in use.</source>
        <translation>点击以使用此卡。</translation>
    </message>
    <message>
        <source>it is no longer connected</source>
        <translation>它已不再连接</translation>
    </message>
    <message>
        <source>The sender card %1 could not be made the card in use: %2</source>
        <translation>无法将发送卡 %1 设为使用中的卡：%2</translation>
    </message>
</context>
<context>
    <name>MCCusStrategyListItemMgr</name>
    <message>
        <source>Invalid time range.</source>
        <translation>无效的时间范围。</translation>
    </message>
    <message>
        <source>Time range overlaps.</source>
        <translation>时间范围重叠。</translation>
    </message>
</context>
<context>
    <name>MCCusStrategyListItemWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Auto-brightness Time</source>
        <translation>自动亮度时间</translation>
    </message>
    <message>
        <source>Screen Brightness Limit</source>
        <translation>屏体亮度限制</translation>
    </message>
    <message>
        <source>Environment Brightness Limit</source>
        <translation>环境亮度限制</translation>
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
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>MCEDIDSetting</name>
    <message>
        <source>Enter text, up to 13 characters</source>
        <translation>请输入文本，最多 13 个字符</translation>
    </message>
    <message>
        <source>Enter text, 3 letters</source>
        <translation>请输入文本，3 个字母</translation>
    </message>
    <message>
        <source>Enter text, up to 4 characters</source>
        <translation>请输入文本，最多 4 个字符</translation>
    </message>
    <message>
        <source>Enter text, up to 8 numbers</source>
        <translation>请输入文本，最多 8 个数字</translation>
    </message>
    <message>
        <source>EDID Setting</source>
        <translation>EDID 设置</translation>
    </message>
    <message>
        <source>Import Setting</source>
        <translation>导入设置</translation>
    </message>
    <message>
        <source>Partial Setting</source>
        <translation>部分设置</translation>
    </message>
    <message>
        <source>InputSource</source>
        <translation>输入源</translation>
    </message>
    <message>
        <source>ChannelID:</source>
        <translation>通道号：</translation>
    </message>
    <message>
        <source>File Name</source>
        <translation>文件名</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Only some HDMI programs support. If fails, please check the program information.</source>
        <translation>仅部分 HDMI 程序支持。若失败，请检查程序信息。</translation>
    </message>
    <message>
        <source>Pixel Width</source>
        <translation>像素宽度</translation>
    </message>
    <message>
        <source>Pixel Height</source>
        <translation>像素高度</translation>
    </message>
    <message>
        <source>Display Product Name </source>
        <translation>显示器产品名称 </translation>
    </message>
    <message>
        <source>Manufacture Name</source>
        <translation>厂商名称</translation>
    </message>
    <message>
        <source>Product Code</source>
        <translation>产品代码</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>序列号</translation>
    </message>
    <message>
        <source>Week of Manufacture</source>
        <translation>生产周</translation>
    </message>
    <message>
        <source>Year of Manufacture</source>
        <translation>生产年份</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Set EDID</source>
        <translation>设置 EDID</translation>
    </message>
    <message>
        <source>Please enter 3 upper letter</source>
        <translation>请输入 3 个大写字母</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>EDID File(*.bin)</source>
        <translation>EDID 文件(*.bin)</translation>
    </message>
    <message>
        <source>EDID not written: the file has no EDID header.</source>
        <translation>EDID 未写入：文件没有 EDID 文件头。</translation>
    </message>
    <message>
        <source>EDID not written: the checksum of the file&apos;s base block is wrong.</source>
        <translation>EDID 未写入：文件基本块的校验和错误。</translation>
    </message>
    <message>
        <source>EDID not written: the file names %1 extension blocks; the card takes the base block and one.</source>
        <translation>未写入 EDID：文件声明了 %1 个扩展块；发送卡只接受基本块和一个扩展块。</translation>
    </message>
    <message>
        <source>EDID not written: the checksum of the file&apos;s extension block is wrong.</source>
        <translation>EDID 未写入：文件扩展块的校验和错误。</translation>
    </message>
    <message>
        <source>EDID not written: the card&apos;s EDID could not be read.</source>
        <translation>EDID 未写入：无法读取发送卡的 EDID。</translation>
    </message>
    <message>
        <source>EDID not saved: the card&apos;s EDID could not be read.</source>
        <translation>EDID 未保存：无法读取发送卡的 EDID。</translation>
    </message>
    <message>
        <source>EDID not saved: %1 could not be written.</source>
        <translation>EDID 未保存：无法写入 %1。</translation>
    </message>
    <message>
        <source>EDID not written: there is no timing for %1 x %2.</source>
        <translation>EDID 未写入：%1 x %2 没有可用的时序。</translation>
    </message>
    <message>
        <source>EDID not written: the card&apos;s EDID has no product name descriptor.</source>
        <translation>EDID 未写入：发送卡的 EDID 没有产品名称描述符。</translation>
    </message>
    <message>
        <source>EDID not written: the manufacturer needs 3 letters.</source>
        <translation>EDID 未写入：厂商名称需要 3 个字母。</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Checksum</source>
        <translation>校验和</translation>
    </message>
    <message>
        <source>%1 not written.</source>
        <translation>%1 未写入。</translation>
    </message>
    <message>
        <source>Setting EDID...</source>
        <translation>正在设置 EDID……</translation>
    </message>
    <message>
        <source>The card in use is not the card this dialog was opened for: nothing was done. Open the dialog again to work on the card in use.</source>
        <translation>正在使用的卡不是打开此对话框时的卡：未做任何操作。请重新打开对话框以操作正在使用的卡。</translation>
    </message>
    <message>
        <source>EDID not written: the file holds %1 bytes; the card takes an EDID of %2 bytes.</source>
        <translation>EDID 未写入：文件有 %1 字节；发送卡接受 %2 字节的 EDID。</translation>
    </message>
    <message>
        <source>EDID not written: the card stopped taking it after %1 of its %2 pieces. Its previous EDID was written back.</source>
        <translation>EDID 未写入：发送卡在接收 %2 段中的 %1 段后停止接收。已写回其原来的 EDID。</translation>
    </message>
    <message>
        <source>EDID not written: the card stopped taking it after %1 of its %2 pieces, and its EDID is left incomplete. Write the EDID again.</source>
        <translation>EDID 未写入：发送卡在接收 %2 段中的 %1 段后停止接收，其 EDID 不完整。请重新写入 EDID。</translation>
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
        <translation>选项</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>Color Depth Broaden</source>
        <translation>色深扩展</translation>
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
        <translation>灰度等级：</translation>
    </message>
    <message>
        <source>MinGrayScale:</source>
        <translation>最小灰度：</translation>
    </message>
    <message>
        <source>MaxGrayScale:</source>
        <translation>最大灰度：</translation>
    </message>
    <message>
        <source>Imported file properties:</source>
        <translation>导入文件属性：</translation>
    </message>
    <message>
        <source>Read only</source>
        <translation>只读</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Node</source>
        <translation>节点</translation>
    </message>
    <message>
        <source>R_Int</source>
        <translation>R_整数</translation>
    </message>
    <message>
        <source>R_Dec</source>
        <translation>R_小数</translation>
    </message>
    <message>
        <source>G_Int</source>
        <translation>G_整数</translation>
    </message>
    <message>
        <source>G_Dec</source>
        <translation>G_小数</translation>
    </message>
    <message>
        <source>B_Int</source>
        <translation>B_整数</translation>
    </message>
    <message>
        <source>B_Dec</source>
        <translation>B_小数</translation>
    </message>
    <message>
        <source>%1bit</source>
        <translation>%1位</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Importing gamma file...</source>
        <translation>正在导入Gamma文件...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Import failure.</source>
        <translation>导入失败。</translation>
    </message>
    <message>
        <source>The values do not rise from the first node to the last: this is no gamma table.</source>
        <translation>数值没有从第一个节点升到最后一个节点：这不是伽马表。</translation>
    </message>
    <message>
        <source>Import Successfully.</source>
        <translation>导入成功。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Generate failure.</source>
        <translation>生成失败。</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <source>Sending Gamma...</source>
        <translation>正在发送Gamma...</translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>操作失败。</translation>
    </message>
    <message>
        <source>Operation failed: the card&apos;s gamma switches are as before.</source>
        <translation>操作失败：发送卡的Gamma开关已恢复原状。</translation>
    </message>
    <message>
        <source>Operation failed: the card&apos;s gamma switches could not be set back.</source>
        <translation>操作失败：发送卡的Gamma开关未能恢复原状。</translation>
    </message>
    <message>
        <source>Another card came into use while the file was being chosen: the gamma table was not sent.</source>
        <translation>选择文件期间另一张卡已投入使用：未发送Gamma表。</translation>
    </message>
</context>
<context>
    <name>MCHDMIChipAdvSetting</name>
    <message>
        <source>Applying the user mode, please wait...</source>
        <translation>正在应用用户模式，请稍候...</translation>
    </message>
    <message>
        <source>HDMIChip Setting</source>
        <translation>HDMI芯片设置</translation>
    </message>
    <message>
        <source>Same Screen</source>
        <translation>同屏</translation>
    </message>
    <message>
        <source>HDMI Out</source>
        <translation>HDMI输出</translation>
    </message>
    <message>
        <source>DP Out:</source>
        <translation>DP输出：</translation>
    </message>
    <message>
        <source>Send failed!</source>
        <translation>发送失败！</translation>
    </message>
    <message>
        <source>please set HDMI load information and split screen after updating the screen Parameter file</source>
        <translation>更新屏幕参数文件后，请重新设置HDMI带载信息和分屏</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>询问</translation>
    </message>
    <message>
        <source>Are you sure to reset?</source>
        <translation>确定要重置吗？</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>Customize</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Screen %1</source>
        <translation>屏幕 %1</translation>
    </message>
    <message>
        <source>Please select the screen window first.</source>
        <translation>请先选择屏幕窗口。</translation>
    </message>
    <message>
        <source>Resolution settings</source>
        <translation>分辨率设置</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Advanced  Settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>HDMI On-load</source>
        <translation>HDMI带载</translation>
    </message>
    <message>
        <source>Preset Resolution</source>
        <translation>预设分辨率</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>分辨率：</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽：</translation>
    </message>
    <message>
        <source>Split screen settings</source>
        <translation>分屏设置</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Dual screen</source>
        <translation>双屏</translation>
    </message>
    <message>
        <source>Triple screen</source>
        <translation>三屏</translation>
    </message>
    <message>
        <source>Quardruple Screen</source>
        <translation>四屏</translation>
    </message>
    <message>
        <source>Customer</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Zoom:</source>
        <translation>缩放：</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Original</source>
        <translation>原始</translation>
    </message>
    <message>
        <source>Screen %1:</source>
        <translation>屏幕 %1：</translation>
    </message>
    <message>
        <source>Audio Source:</source>
        <translation>音频源：</translation>
    </message>
    <message>
        <source>SaveUserMode</source>
        <translation>保存用户模式</translation>
    </message>
    <message>
        <source>DelUserMode</source>
        <translation>删除用户模式</translation>
    </message>
    <message>
        <source>ModifyName</source>
        <translation>修改名称</translation>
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
        <translation>输出源设置</translation>
    </message>
    <message>
        <source>HDMI Out 1:</source>
        <translation>HDMI输出1：</translation>
    </message>
    <message>
        <source>HDMI Out 2:</source>
        <translation>HDMI输出2：</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>SetEDID</source>
        <translation>设置EDID</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Enable Pixel Width * Height</source>
        <translation>有效像素宽 * 高</translation>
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
        <translation>添加自定义</translation>
    </message>
    <message>
        <source>Please rename the custom</source>
        <translation>请重命名自定义模式</translation>
    </message>
    <message>
        <source>The card cannot keep these letters of the name: %1. Please rename the custom</source>
        <translation>发送卡无法保存名称中的这些字符：%1。请重命名自定义模式</translation>
    </message>
    <message>
        <source>The HDMI settings of the card in use could not be read: nothing was written. Press Refresh to read them again.</source>
        <translation>无法读取正在使用的卡的 HDMI 设置：未写入任何内容。请按“刷新”重新读取。</translation>
    </message>
    <message>
        <source>No display area was sent: no preset resolution fits %1 x %2.</source>
        <translation>未发送显示区域：没有适合 %1 x %2 的预设分辨率。</translation>
    </message>
    <message>
        <source>No display area was sent: %1 x %2 has a side of 0.</source>
        <translation>未发送显示区域：%1 x %2 有一边为 0。</translation>
    </message>
</context>
<context>
    <name>MCMonitor</name>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>PortIndex</source>
        <translation>网口序号</translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation>箱体序号</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Tempature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>ModulePackageLoseRate(Max)</source>
        <translation>箱体丢包率(最大)</translation>
    </message>
    <message>
        <source>ModuleBitErrorRate(Max)</source>
        <translation>箱体误码率(最大)</translation>
    </message>
    <message>
        <source>PortPackageLoseRate(Max)</source>
        <translation>网口丢包率(最大)</translation>
    </message>
    <message>
        <source>PortBitErrorRate(Max)</source>
        <translation>网口误码率(最大)</translation>
    </message>
    <message>
        <source>ReceiveCardType</source>
        <translation>接收卡类型</translation>
    </message>
    <message>
        <source>DisplayDriverStatus</source>
        <translation>显示驱动状态</translation>
    </message>
    <message>
        <source>PowerStatus</source>
        <translation>电源状态</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>CheckMonitorInfo Failed.</source>
        <translation>监控信息校验失败。</translation>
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
        <translation>备份卡</translation>
    </message>
    <message>
        <source>OffLine</source>
        <translation>离线</translation>
    </message>
    <message>
        <source>OnLine</source>
        <translation>在线</translation>
    </message>
    <message>
        <source>Power1</source>
        <translation>电源1</translation>
    </message>
    <message>
        <source>Power2</source>
        <translation>电源2</translation>
    </message>
</context>
<context>
    <name>MCMonitorPage</name>
    <message>
        <source>Click for more information &gt;&gt;</source>
        <translation>点击查看更多信息 &gt;&gt;</translation>
    </message>
    <message>
        <source>return</source>
        <translation>返回</translation>
    </message>
    <message>
        <source>-PackageLoseRate</source>
        <translation>-丢包率</translation>
    </message>
    <message>
        <source>-BitErrorRate</source>
        <translation>-误码率</translation>
    </message>
    <message>
        <source>Module Info</source>
        <translation>箱体信息</translation>
    </message>
    <message>
        <source>Port Info</source>
        <translation>网口信息</translation>
    </message>
    <message>
        <source>ErrorBitRateClean</source>
        <translation>误码率清零</translation>
    </message>
    <message>
        <source>Monitor Configuration</source>
        <translation>监控配置</translation>
    </message>
    <message>
        <source>Power Status</source>
        <translation>电源状态</translation>
    </message>
    <message>
        <source>Only view alarm data</source>
        <translation>仅查看告警数据</translation>
    </message>
    <message>
        <source>Alarm Configuration</source>
        <translation>告警配置</translation>
    </message>
    <message>
        <source>*When exceeding the set range,the monitoring value will display an alarm status in red font</source>
        <translation>*超出设定范围时，监控值将以红色字体显示告警状态</translation>
    </message>
    <message>
        <source>Voltage</source>
        <translation>电压</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>温度</translation>
    </message>
    <message>
        <source>PackageLoseRate</source>
        <translation>丢包率</translation>
    </message>
    <message>
        <source>BitErrorRate</source>
        <translation>误码率</translation>
    </message>
    <message>
        <source>or</source>
        <translation>或</translation>
    </message>
    <message>
        <source>PortIndex</source>
        <translation>网口序号</translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation>箱体序号</translation>
    </message>
    <message>
        <source>Tempature</source>
        <translation>温度</translation>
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
        <translation>丢包率：%1
误码率：%2
接收包数：%3
正确包数：%4
总包数：%5</translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>operation failed.</source>
        <translation>操作失败。</translation>
    </message>
</context>
<context>
    <name>MCMonitorTables</name>
    <message>
        <source>Bad reply</source>
        <translation>应答无效</translation>
    </message>
</context>
<context>
    <name>MCParaEngine</name>
    <message>
        <source>Assignment Register</source>
        <translation>指定寄存器</translation>
    </message>
    <message>
        <source>When a specified register is enabled, the read and send processes the specified address, length, network port, and container information</source>
        <translation>启用指定寄存器时，读取和发送将按指定的地址、长度、网口和箱体信息进行处理</translation>
    </message>
    <message>
        <source>导入灯板参数</source>
        <translation>导入灯板参数</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>发送</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>固化</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>SenderCard</source>
        <translation>发送卡</translation>
    </message>
    <message>
        <source>ReceiveCard</source>
        <translation>接收卡</translation>
    </message>
    <message>
        <source>Getting data...</source>
        <translation>正在获取数据...</translation>
    </message>
    <message>
        <source>The card %1 came into use during the export: the file saved may hold its parameters instead of those of the card %2. Export again.</source>
        <translation>导出期间卡 %1 成为当前使用的卡：所存文件保存的可能是它的参数，而不是卡 %2 的参数。请重新导出。</translation>
    </message>
    <message>
        <source>Its module parameters are being exported on the ParameterEngine page.</source>
        <translation>其模组参数正在 ParameterEngine 页面导出。</translation>
    </message>
</context>
<context>
    <name>MCProgressDialog</name>
    <message>
        <source>Processing ...</source>
        <translation>正在处理...</translation>
    </message>
</context>
<context>
    <name>MCReceiveCard</name>
    <message>
        <source>Param Import</source>
        <translation>参数导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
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
        <translation>信息</translation>
    </message>
    <message>
        <source>ReceiveCardNUm</source>
        <translation>接收卡数量</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>监控</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>BroadCast</source>
        <translation>广播</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>编辑</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Address(Hex):</source>
        <translation>地址(十六进制):</translation>
    </message>
    <message>
        <source>Length(Dec):</source>
        <translation>长度(十进制):</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>网口:</translation>
    </message>
    <message>
        <source>Module:</source>
        <translation>箱体:</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Refreshing...</source>
        <translation>正在刷新...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>CheckReceiveCardInfo Failed.</source>
        <translation>接收卡信息与连接关系不一致。</translation>
    </message>
    <message>
        <source>Receive card info refresh completion.</source>
        <translation>接收卡信息刷新完成。</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Import failed.</source>
        <translation>导入失败。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation>读取失败。</translation>
    </message>
    <message>
        <source>Save successfully!</source>
        <translation>固化成功！</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>固化失败！</translation>
    </message>
    <message>
        <source>Writing parameters...</source>
        <translation>正在写入参数...</translation>
    </message>
    <message>
        <source>Operation failed.(Failed to write parameter)</source>
        <translation>操作失败。(参数写入失败)</translation>
    </message>
    <message>
        <source>Successful operation.</source>
        <translation>操作成功。</translation>
    </message>
    <message>
        <source>Operation failed.(Failed to import file)</source>
        <translation>操作失败。(文件导入失败)</translation>
    </message>
    <message>
        <source>Reading parameters...</source>
        <translation>正在读取参数...</translation>
    </message>
    <message>
        <source>Operation failed.</source>
        <translation>操作失败。</translation>
    </message>
    <message>
        <source>Register File(*.bin)</source>
        <translation>寄存器文件(*.bin)</translation>
    </message>
    <message>
        <source>Import success.</source>
        <translation>导入成功。</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <source>The data length does not match</source>
        <translation>数据长度不匹配</translation>
    </message>
    <message>
        <source>The address is out of range. Please set a valid address.</source>
        <translation>地址超出范围，请设置有效地址。</translation>
    </message>
    <message>
        <source>Operation failed.(A light-board parameter file holds exactly %1 bytes)</source>
        <translation>操作失败。(灯板参数文件应为 %1 字节)</translation>
    </message>
    <message>
        <source>Light-board Parameter File(*.bin)</source>
        <translation>灯板参数文件(*.bin)</translation>
    </message>
    <message>
        <source>Operation failed.(The file holds no receiving-card feature list)</source>
        <translation>操作失败。(文件中没有接收卡功能列表)</translation>
    </message>
    <message>
        <source>Operation failed.(The file gives no LED board size)</source>
        <translation>操作失败。(文件中没有灯板尺寸)</translation>
    </message>
    <message>
        <source>The card written is no longer the card in use: its gamma was not sent.</source>
        <translation>写入的发送卡已不是当前使用的发送卡：未发送其 Gamma。</translation>
    </message>
</context>
<context>
    <name>MCScreen</name>
    <message>
        <source>Getting data...</source>
        <translation>正在获取数据...</translation>
    </message>
    <message>
        <source>Could not read the card&apos;s data.</source>
        <translation>无法读取该卡的数据。</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
    </message>
    <message>
        <source>Connection relationship send successfully.</source>
        <translation>连接关系发送成功。</translation>
    </message>
    <message>
        <source>PreviewMonitor</source>
        <translation>预览</translation>
    </message>
    <message>
        <source>CancelPreview</source>
        <translation>取消预览</translation>
    </message>
    <message>
        <source>No connection was detected. Please confirm that the connection has been drawn.</source>
        <translation>未检测到连接关系，请确认已绘制连接关系。</translation>
    </message>
    <message>
        <source>Detected that no pre stored image has been imported. Please import the image.</source>
        <translation>检测到尚未导入预存图片，请导入图片。</translation>
    </message>
    <message>
        <source>Nothing was set: the card still shows every cabinet on the first one, as it did not take its own wiring back. Set the single box again once it has taken it.</source>
        <translation>未进行任何设置：该卡仍将所有箱体显示在第一个箱体上，因为它没有接受回自己的连接关系。请在它接受后再设置单箱。</translation>
    </message>
    <message>
        <source>The picture cannot be loaded: %1</source>
        <translation>无法加载图片：%1</translation>
    </message>
    <message>
        <source>Save failed!</source>
        <translation>保存失败！</translation>
    </message>
    <message>
        <source>Save succeed, But setting failed!</source>
        <translation>保存成功，但设置失败！</translation>
    </message>
    <message>
        <source>The brightness range cannot be read from the card. Nothing was changed.</source>
        <translation>无法从卡读取亮度范围，未做任何更改。</translation>
    </message>
    <message>
        <source>The picture &quot;%1&quot; cannot be loaded: %2</source>
        <translation>无法加载图片“%1”：%2</translation>
    </message>
    <message>
        <source>The card&apos;s own wiring could not be given back: it still shows every cabinet on the first one. It is sent again when the next display ends or the page is left.</source>
        <translation>无法恢复该卡原有的连接关系：所有箱体仍显示在第一个箱体上。下次显示结束或离开本页面时将再次发送。</translation>
    </message>
    <message>
        <source>The card the range was read from is no longer in use: nothing was written.</source>
        <translation>读取该亮度范围的卡已不在使用中：未写入任何内容。</translation>
    </message>
    <message>
        <source>Open Picture</source>
        <translation>打开图片</translation>
    </message>
    <message>
        <source>Pictures (*.bmp *.jpg *.jpeg *.png *.heic)</source>
        <translation>图片 (*.bmp *.jpg *.jpeg *.png *.heic)</translation>
    </message>
    <message>
        <source>The card %1 is no longer connected: it keeps showing every cabinet on the first one until it is connected again, when it gets its own wiring back.</source>
        <translation>卡 %1 已断开连接：在重新连接之前，它的所有箱体仍显示在第一个箱体上；重新连接后将恢复其原有的连接关系。</translation>
    </message>
    <message>
        <source>The single box was not set: the card&apos;s own wiring could not be read, so it could not be given back afterwards.</source>
        <translation>未设置单箱体：无法读取该卡自身的连接关系，之后无法将其恢复。</translation>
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
        <translation>开关</translation>
    </message>
    <message>
        <source>Bypass</source>
        <translation>旁路</translation>
    </message>
    <message>
        <source>3.0 System</source>
        <translation>3.0系统</translation>
    </message>
    <message>
        <source>Black screen</source>
        <translation>黑屏</translation>
    </message>
    <message>
        <source>Lock screen</source>
        <translation>锁屏</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>箱缝</translation>
    </message>
    <message>
        <source>Master</source>
        <translation>主控</translation>
    </message>
    <message>
        <source>Low delay</source>
        <translation>低延时</translation>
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
        <translation>24位伽马</translation>
    </message>
    <message>
        <source>SCS</source>
        <translation>展频</translation>
    </message>
    <message>
        <source>ErrorBitRateClean</source>
        <translation>误码统计清零</translation>
    </message>
    <message>
        <source>FPGA Video Settings</source>
        <translation>FPGA视频设置</translation>
    </message>
    <message>
        <source>Resolutions</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Cutout</source>
        <translation>裁剪</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <source>Set</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>ZoomMode</source>
        <translation>缩放模式</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Zoom Width:</source>
        <translation>缩放宽度：</translation>
    </message>
    <message>
        <source>Zoom Height:</source>
        <translation>缩放高度：</translation>
    </message>
    <message>
        <source>Register Read/Write</source>
        <translation>寄存器读写</translation>
    </message>
    <message>
        <source>Address(Hex):</source>
        <translation>地址(十六进制)：</translation>
    </message>
    <message>
        <source>Length(Dec):</source>
        <translation>长度(十进制)：</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Register File(*.bin)</source>
        <translation>寄存器文件(*.bin)</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>正常</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝</translation>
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
        <translation>横线</translation>
    </message>
    <message>
        <source>Vertical Slash</source>
        <translation>竖线</translation>
    </message>
    <message>
        <source>Right Slash</source>
        <translation>右斜线</translation>
    </message>
    <message>
        <source>Left Slash</source>
        <translation>左斜线</translation>
    </message>
    <message>
        <source>Gradient Red</source>
        <translation>红色渐变</translation>
    </message>
    <message>
        <source>Gradient Green</source>
        <translation>绿色渐变</translation>
    </message>
    <message>
        <source>Gradient Blue</source>
        <translation>蓝色渐变</translation>
    </message>
    <message>
        <source>Gradient White</source>
        <translation>白色渐变</translation>
    </message>
    <message>
        <source>Horizontal line</source>
        <translation>水平线</translation>
    </message>
    <message>
        <source>Vertical line</source>
        <translation>垂直线</translation>
    </message>
    <message>
        <source>Slash</source>
        <translation>斜线</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>自定义</translation>
    </message>
    <message>
        <source>Test Mode</source>
        <translation>测试模式</translation>
    </message>
    <message>
        <source>SenderCard Test</source>
        <translation>发送卡测试</translation>
    </message>
    <message>
        <source>Box positioning</source>
        <translation>箱体定位</translation>
    </message>
    <message>
        <source>Lamp board positioning</source>
        <translation>灯板定位</translation>
    </message>
    <message>
        <source>Speed: </source>
        <translation>速度：</translation>
    </message>
    <message>
        <source>Space：</source>
        <translation>间距：</translation>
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
        <translation>未识别到屏幕</translation>
    </message>
    <message>
        <source>Box width and height not identified</source>
        <translation>未识别到箱体宽高</translation>
    </message>
    <message>
        <source>Light board width and height not identified</source>
        <translation>未识别到灯板宽高</translation>
    </message>
    <message>
        <source>Advanced settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>The receiving cards call for the other setting of: %1. Click the switch to send it.</source>
        <translation>接收卡要求以下开关取另一设置：%1。点击该开关即可发送。</translation>
    </message>
</context>
<context>
    <name>MCSplitWindowItem3rd</name>
    <message>
        <source>Screen %1:</source>
        <translation>屏幕%1：</translation>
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
        <translation>时间</translation>
    </message>
    <message>
        <source>ScreenMiniBrightness(%)</source>
        <translation>屏体最小亮度(%)</translation>
    </message>
    <message>
        <source>ScreenMaxiBrightness(%)</source>
        <translation>屏体最大亮度(%)</translation>
    </message>
    <message>
        <source>EnvironmentMiniBrightness(Lux)</source>
        <translation>环境最小亮度(Lux)</translation>
    </message>
    <message>
        <source>EnvironmentMaxiBrightness(Lux)</source>
        <translation>环境最大亮度(Lux)</translation>
    </message>
    <message>
        <source>BrightnessVariationRange(%)</source>
        <translation>亮度变化范围(%)</translation>
    </message>
    <message>
        <source>TimeVariationRange(s)</source>
        <translation>时间变化范围(s)</translation>
    </message>
    <message>
        <source>DefauleBrightness(%)</source>
        <translation>默认亮度(%)</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Executing strategy...</source>
        <translation>正在执行策略...</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Execute failed.</source>
        <translation>执行失败。</translation>
    </message>
    <message>
        <source>These strategies are of a card that is no longer the one in use: nothing was written.</source>
        <translation>这些策略所属的卡已不是当前使用的卡：未写入任何内容。</translation>
    </message>
</context>
<context>
    <name>MCUpgrade</name>
    <message>
        <source>Another card came into use while the upgrade waited for your word: nothing was sent.</source>
        <translation>等待您确认期间另一张卡已开始使用：未发送任何内容。</translation>
    </message>
    <message>
        <source>The upgrade type or file changed while the upgrade waited for your word: nothing was sent.</source>
        <translation>等待您确认期间升级类型或文件已变更：未发送任何内容。</translation>
    </message>
    <message>
        <source>SenderCard-MCU</source>
        <translation>发送卡-MCU</translation>
    </message>
    <message>
        <source>SenderCard-FPGA</source>
        <translation>发送卡-FPGA</translation>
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
        <translation>HDMI解码芯片</translation>
    </message>
    <message>
        <source>DC correct File</source>
        <translation>DC校正文件</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>System Version</source>
        <translation>系统版本</translation>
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
        <translation>发送卡FPGA：</translation>
    </message>
    <message>
        <source>HDMI:</source>
        <translation>HDMI：</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>类型：</translation>
    </message>
    <message>
        <source>FilePath:</source>
        <translation>文件路径：</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>File</source>
        <translation>文件</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>状态：</translation>
    </message>
    <message>
        <source>Program Name:</source>
        <translation>程序名称：</translation>
    </message>
    <message>
        <source>Error Message:</source>
        <translation>错误信息：</translation>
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
        <translation>请选择升级类型。</translation>
    </message>
    <message>
        <source>DC correct File(*.vkc *.bin)</source>
        <translation>DC校正文件(*.vkc *.bin)</translation>
    </message>
    <message>
        <source>Upgrade File(*.vkt *.bin)</source>
        <translation>升级文件(*.vkt *.bin)</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Canceling...</source>
        <translation>正在取消...</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, please restart the sender card manually.</source>
        <translation>版本升级成功，请手动重启发送卡。</translation>
    </message>
    <message>
        <source>The version upgrade succeeded, preparing to restart the sender card.</source>
        <translation>版本升级成功，准备重启发送卡。</translation>
    </message>
    <message>
        <source>Please restart the sender card manually and press this button to end the disabling operation before proceeding to the next step.</source>
        <translation>请手动重启发送卡，并按下此按钮结束禁用操作后再进行下一步。</translation>
    </message>
    <message>
        <source>Please confirm whether the sender card is restarted.</source>
        <translation>请确认发送卡是否已重启。</translation>
    </message>
    <message>
        <source>(%1)</source>
        <translation>(%1)</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Another card came into use while the receiving cards were being chosen: nothing was sent.</source>
        <translation>选择接收卡期间另一张卡已投入使用：未发送任何内容。</translation>
    </message>
    <message>
        <source>The upgrade type or file changed while the receiving cards were being chosen: nothing was sent.</source>
        <translation>选择接收卡期间升级类型或文件已更改：未发送任何内容。</translation>
    </message>
    <message>
        <source>The upgrade type changed while the file was being chosen: choose the file again.</source>
        <translation>选择文件期间升级类型已更改：请重新选择文件。</translation>
    </message>
    <message>
        <source>Another card came into use while the file was being chosen: choose the file again.</source>
        <translation>选择文件期间另一张卡已投入使用：请重新选择文件。</translation>
    </message>
    <message>
        <source>Choose another file.</source>
        <translation>请选择其他文件。</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未发送任何内容。</translation>
    </message>
    <message>
        <source>The card %1 is not on the network: it cannot be asked to register its programs.</source>
        <translation>卡 %1 不在网络上：无法请它登记其程序。</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Screen</source>
        <translation>屏幕</translation>
    </message>
    <message>
        <source>ConnectionEdit</source>
        <translation>连接编辑</translation>
    </message>
    <message>
        <source>SenderCard</source>
        <translation>发送卡</translation>
    </message>
    <message>
        <source>Correct</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>缝隙</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>ColorControl</source>
        <translation>色彩控制</translation>
    </message>
    <message>
        <source>ParameterEngine</source>
        <translation>参数引擎</translation>
    </message>
    <message>
        <source>Monitor</source>
        <translation>监控</translation>
    </message>
    <message>
        <source>组控</source>
        <translation>组控</translation>
    </message>
    <message>
        <source>SenderCardList</source>
        <translation>发送卡列表</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Search:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;搜索：&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>search</source>
        <translation>搜索</translation>
    </message>
    <message>
        <source>reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>帮助</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>Hide the sender card list</source>
        <translation>隐藏发送卡列表</translation>
    </message>
    <message>
        <source>Show the sender card list</source>
        <translation>显示发送卡列表</translation>
    </message>
</context>
<context>
    <name>MaskWidget</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Syncing, please wait...</source>
        <translation>正在同步，请稍候...</translation>
    </message>
</context>
<context>
    <name>OperatingInstructionsDlg</name>
    <message>
        <source>Display Settings - 1</source>
        <translation>显示设置 - 1</translation>
    </message>
    <message>
        <source>Ensure that the resolution of the computer output source, sending card input source, and sending card output source are consistent;</source>
        <translation>确保电脑输出源、发送卡输入源与发送卡输出源的分辨率一致；</translation>
    </message>
    <message>
        <source>Display Settings - 2</source>
        <translation>显示设置 - 2</translation>
    </message>
    <message>
        <source>Ensure that the refresh rate of the sending card is 60p or 30p;</source>
        <translation>确保发送卡的刷新率为60p或30p；</translation>
    </message>
    <message>
        <source>Display Settings - 3</source>
        <translation>显示设置 - 3</translation>
    </message>
    <message>
        <source>Select all video input ranges;</source>
        <translation>视频输入范围选择全部；</translation>
    </message>
    <message>
        <source>Display Settings - 4</source>
        <translation>显示设置 - 4</translation>
    </message>
    <message>
        <source>The test screen turns black, and the text content needs to be switched on/off;</source>
        <translation>测试画面变黑，需要切换文字内容的开/关；</translation>
    </message>
    <message>
        <source>Display Settings - 5</source>
        <translation>显示设置 - 5</translation>
    </message>
    <message>
        <source>The color depth should be 8-bit and the color encoding format should be RGB;</source>
        <translation>颜色深度应为8位，颜色编码格式应为RGB；</translation>
    </message>
    <message>
        <source>Display Settings - 6</source>
        <translation>显示设置 - 6</translation>
    </message>
    <message>
        <source>Night mode needs to be turned off;</source>
        <translation>需要关闭夜间模式；</translation>
    </message>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Operating instructions</source>
        <translation>操作说明</translation>
    </message>
    <message>
        <source>Controllable settings on the upper computer</source>
        <translation>上位机可控设置</translation>
    </message>
    <message>
        <source>Is the Correct switch on?</source>
        <translation>校正开关是否打开？</translation>
    </message>
    <message>
        <source>Is the bypass switch on?</source>
        <translation>旁路开关是否打开？</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Is the connection configured?</source>
        <translation>是否已配置连接？</translation>
    </message>
    <message>
        <source>Is the Gap switch on?</source>
        <translation>拼缝开关是否打开？</translation>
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
        <translation>文件不存在！(%1)</translation>
    </message>
    <message>
        <source>Manual</source>
        <translation>使用手册</translation>
    </message>
</context>
<context>
    <name>ProgressMessageWnd</name>
    <message>
        <source>Dialog</source>
        <translation>对话框</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>文本标签</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Restarting...</source>
        <translation>正在重新启动...</translation>
    </message>
</context>
<context>
    <name>QApplication</name>
    <message>
        <source>Unable to open the ADC temperature acquisition curve value table.</source>
        <translation>无法打开ADC温度采集曲线值表。</translation>
    </message>
    <message>
        <source>Open Correction File</source>
        <translation>打开校正文件</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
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
        <translation>抱歉！%1 已崩溃。崩溃文件：</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>Failed to start %1, please run the program manually...</source>
        <translation>无法启动 %1，请手动运行该程序...</translation>
    </message>
    <message>
        <source>Tips</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The program is already running but does not answer: it may be busy. Ending it loses the work not saved in it. End it and start anew?</source>
        <translation>程序已在运行，但没有响应：它可能正忙。结束它会丢失其中未保存的工作。要结束它并重新启动吗？</translation>
    </message>
    <message>
        <source>Correction File(*.bin)</source>
        <translation>校正文件(*.bin)</translation>
    </message>
    <message>
        <source>Erasing...</source>
        <translation>擦除中...</translation>
    </message>
    <message>
        <source>Picture Correction File(*.png *.jpg *.bmp)</source>
        <translation>图片校正文件(*.png *.jpg *.bmp)</translation>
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
        <translation>网口序号</translation>
    </message>
    <message>
        <source>ModuleIndex</source>
        <translation>箱体序号</translation>
    </message>
    <message>
        <source>HardWareVer</source>
        <translation>硬件版本</translation>
    </message>
    <message>
        <source>SoftwareVer</source>
        <translation>软件版本</translation>
    </message>
    <message>
        <source>MCUVer</source>
        <translation>MCU版本</translation>
    </message>
    <message>
        <source>ProtocolVer</source>
        <translation>协议版本</translation>
    </message>
    <message>
        <source>PackageLoseRate</source>
        <translation>丢包率</translation>
    </message>
    <message>
        <source>BitErrorRate</source>
        <translation>误码率</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Receive Packages:%1
Total Packages:%2</source>
        <translation>接收包数:%1
总包数:%2</translation>
    </message>
    <message>
        <source>Correct Packages:%1
Total Packages:%2</source>
        <translation>正确包数:%1
总包数:%2</translation>
    </message>
</context>
<context>
    <name>ResetPCBDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>ResetPCBSize</source>
        <translation>重设灯板尺寸</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>宽：</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>高：</translation>
    </message>
    <message>
        <source>Reset PCBSize Success!</source>
        <translation>灯板尺寸重设成功！</translation>
    </message>
</context>
<context>
    <name>ScreenParaRecord</name>
    <message>
        <source>The file is not JSON: %1 at byte %2.</source>
        <translation>文件不是 JSON：第 %2 字节处%1。</translation>
    </message>
    <message>
        <source>The file holds no &quot;Param&quot; object.</source>
        <translation>文件中没有 &quot;Param&quot; 对象。</translation>
    </message>
    <message>
        <source>&quot;%1&quot; must be a whole number from 0 to %2.</source>
        <translation>&quot;%1&quot; 必须是 0 到 %2 之间的整数。</translation>
    </message>
</context>
<context>
    <name>SeparateWiringWnd</name>
    <message>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
</context>
<context>
    <name>SetHotspotDlg</name>
    <message>
        <source>热点设置</source>
        <translation>热点设置</translation>
    </message>
    <message>
        <source>无线热点开关</source>
        <translation>无线热点开关</translation>
    </message>
    <message>
        <source>SSID：</source>
        <translation>SSID：</translation>
    </message>
    <message>
        <source>输入密码：</source>
        <translation>输入密码：</translation>
    </message>
    <message>
        <source>显示密码</source>
        <translation>显示密码</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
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
        <translation>IP地址(I)：</translation>
    </message>
    <message>
        <source>子网掩码(U)：</source>
        <translation>子网掩码(U)：</translation>
    </message>
    <message>
        <source>网关(D)：</source>
        <translation>网关(D)：</translation>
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
        <translation>IP信息</translation>
    </message>
    <message>
        <source>自动获取IP</source>
        <translation>自动获取IP</translation>
    </message>
    <message>
        <source>使用下面IP地址</source>
        <translation>使用下面IP地址</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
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
        <translation>对话框</translation>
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
        <translation>确定</translation>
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
        <translation>%1-%2-%3 : 发送校正数据失败</translation>
    </message>
    <message>
        <source>%1-%2-%3 : send correct data timeout</source>
        <translation>%1-%2-%3 : 发送校正数据超时</translation>
    </message>
    <message>
        <source>%1-%2-%3 : send correct data succeed</source>
        <translation>%1-%2-%3 : 发送校正数据成功</translation>
    </message>
    <message>
        <source>send correct data succeed</source>
        <translation>发送校正数据成功</translation>
    </message>
    <message>
        <source>%1-%2-%3 : send progress: %4%</source>
        <translation>%1-%2-%3 : 发送进度：%4%</translation>
    </message>
    <message>
        <source>Another calibration data send is running. Please wait until it ends.</source>
        <translation>另一次校正数据发送正在进行中，请等待其结束。</translation>
    </message>
</context>
<context>
    <name>TitleBar</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>还原</translation>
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
        <translation>关闭</translation>
    </message>
</context>
<context>
    <name>UpgradeCard</name>
    <message>
        <source>Another card came into use while the upgrade was being prepared: nothing was sent to %1.</source>
        <translation>准备升级期间另一张卡已投入使用：未向 %1 发送任何内容。</translation>
    </message>
</context>
<context>
    <name>UpgradeManagerDlg</name>
    <message>
        <source>SendCard</source>
        <translation>发送卡</translation>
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
        <translation>安卓系统</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>CheckUpgrade</source>
        <translation>检查升级</translation>
    </message>
    <message>
        <source>DownLoad</source>
        <translation>下载</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The package file is missing or damaged, please download it again.</source>
        <translation>升级包文件缺失或已损坏，请重新下载。</translation>
    </message>
</context>
<context>
    <name>VersionDialog</name>
    <message>
        <source>About %1</source>
        <translation>关于 %1</translation>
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
        <translation>&lt;br/&gt;%1 的诞生离不开&lt;a href=&quot;%2&quot;&gt;&lt;font color = white&gt;%3&lt;/a&gt;。&lt;/br&gt;</translation>
    </message>
    <message>
        <source>open source software</source>
        <translation>开源软件</translation>
    </message>
</context>
<context>
    <name>WholeFile</name>
    <message>
        <source>File open failed.</source>
        <translation>文件打开失败。</translation>
    </message>
    <message>
        <source>Export failed: the file could not be written whole.</source>
        <translation>导出失败：文件未能完整写入。</translation>
    </message>
    <message>
        <source>Export failed: pictures cannot be written in this format.</source>
        <translation>导出失败：无法以此格式写入图片。</translation>
    </message>
    <message>
        <source>Export failed: the file name is too long.</source>
        <translation>导出失败：文件名太长。</translation>
    </message>
</context>
<context>
    <name>ZoomableDlg</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>addGroup</name>
    <message>
        <source>AddGroup</source>
        <translation>添加分组</translation>
    </message>
    <message>
        <source>IsInline</source>
        <translation>是否级联</translation>
    </message>
    <message>
        <source>The combination cannot be set to an inline group</source>
        <translation>该组合不能设为级联分组</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>SetGroupInfo</source>
        <translation>设置分组信息</translation>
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
        <translation>不能把已是级联分组主控的设备加入分组！</translation>
    </message>
    <message>
        <source>These cards did not take the group: %1. Set the group again once they answer.</source>
        <translation>以下卡未接受该分组：%1。请在它们恢复应答后重新设置该分组。</translation>
    </message>
</context>
<context>
    <name>brightnessRangeSettingWnd</name>
    <message>
        <source>Form</source>
        <translation>窗体</translation>
    </message>
    <message>
        <source>Brightness range</source>
        <translation>亮度范围</translation>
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
        <translation>窗体</translation>
    </message>
    <message>
        <source>Common Setting</source>
        <translation>常用设置</translation>
    </message>
    <message>
        <source>Brightness:</source>
        <translation>亮度：</translation>
    </message>
    <message>
        <source>Contrast:</source>
        <translation>对比度：</translation>
    </message>
    <message>
        <source>Volume:</source>
        <translation>音量：</translation>
    </message>
    <message>
        <source>Saturation:</source>
        <translation>饱和度：</translation>
    </message>
    <message>
        <source>Temperature</source>
        <translation>色温</translation>
    </message>
    <message>
        <source>Warm</source>
        <translation>暖色</translation>
    </message>
    <message>
        <source>Normal</source>
        <translation>标准</translation>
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
        <translation>色温</translation>
    </message>
    <message>
        <source>Hide</source>
        <translation>隐藏</translation>
    </message>
    <message>
        <source>Warm(Rad)</source>
        <translation>暖色(红)</translation>
    </message>
    <message>
        <source>Default(White)</source>
        <translation>默认(白)</translation>
    </message>
    <message>
        <source>Cool(Blue)</source>
        <translation>冷色(蓝)</translation>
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
        <translation>输入源：</translation>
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
        <translation>输入信号：</translation>
    </message>
    <message>
        <source>Load Signal:</source>
        <translation>带载信号：</translation>
    </message>
    <message>
        <source>PassiveScreenDisplay</source>
        <translation>被动屏显</translation>
    </message>
    <message>
        <source>PreStored</source>
        <translation>预存画面</translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>HDMI Setting</source>
        <translation>HDMI设置</translation>
    </message>
    <message>
        <source>Brightness Strategy</source>
        <translation>亮度策略</translation>
    </message>
    <message>
        <source>Module Param</source>
        <translation>模组参数</translation>
    </message>
    <message>
        <source>BlackScreen</source>
        <translation>黑屏</translation>
    </message>
    <message>
        <source>LastFrame</source>
        <translation>最后一帧</translation>
    </message>
    <message>
        <source>Please select an image!</source>
        <translation>请选择图片！</translation>
    </message>
    <message>
        <source>*Support image formats such as. bmp. jpg. jpeg. png. heic</source>
        <translation>*支持 bmp、jpg、jpeg、png、heic 等图片格式</translation>
    </message>
    <message>
        <source>Effect:</source>
        <translation>效果：</translation>
    </message>
    <message>
        <source>FullScreen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>SingleBox</source>
        <translation>单箱体</translation>
    </message>
    <message>
        <source>Fit:</source>
        <translation>适配：</translation>
    </message>
    <message>
        <source>Tile</source>
        <translation>平铺</translation>
    </message>
    <message>
        <source>Centered</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Stretching</source>
        <translation>拉伸</translation>
    </message>
    <message>
        <source>Coor:</source>
        <translation>坐标：</translation>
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
        <translation>预览</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>静音</translation>
    </message>
    <message>
        <source>Brightness range</source>
        <translation>亮度范围</translation>
    </message>
</context>
<context>
    <name>mcgap_new</name>
    <message>
        <source>Data sent and not solidified</source>
        <translation>已发送但未固化的数据</translation>
    </message>
    <message>
        <source>The screen of the detection&apos;s card is not known: the detection picture was not sent.</source>
        <translation>检测所用发送卡的屏幕未知：未发送检测图片。</translation>
    </message>
    <message>
        <source>Initialize to factory parameters</source>
        <translation>初始化为出厂参数</translation>
    </message>
    <message>
        <source>Upper-left value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation>所选缝隙的左上值：滚动滚轮、拖动或按上下方向键调整</translation>
    </message>
    <message>
        <source>Average value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation>所选缝隙的平均值：滚动滚轮、拖动或按上下方向键调整</translation>
    </message>
    <message>
        <source>Bottom-right value of the selected seams: turn the wheel, drag it or press Up or Down</source>
        <translation>所选缝隙的右下值：滚动滚轮、拖动或按上下方向键调整</translation>
    </message>
    <message>
        <source>Gap detection</source>
        <translation>缝隙检测</translation>
    </message>
    <message>
        <source>Troubleshoot</source>
        <translation>故障排查</translation>
    </message>
    <message>
        <source>Enable gap</source>
        <translation>开启缝隙</translation>
    </message>
    <message>
        <source>Enable ByPass</source>
        <translation>开启旁路</translation>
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
        <translation>校正数据</translation>
    </message>
    <message>
        <source>DefaultData</source>
        <translation>默认数据</translation>
    </message>
    <message>
        <source>Disable gap</source>
        <translation>关闭缝隙</translation>
    </message>
    <message>
        <source>Disable ByPass</source>
        <translation>关闭旁路</translation>
    </message>
    <message>
        <source>Form</source>
        <translation>表单</translation>
    </message>
    <message>
        <source>Locking...</source>
        <translation>锁定中...</translation>
    </message>
    <message>
        <source>Display Settings</source>
        <translation>显示设置</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Gap</source>
        <translation>缝隙</translation>
    </message>
    <message>
        <source>ByPass</source>
        <translation>旁路</translation>
    </message>
    <message>
        <source>Mark</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Screen Print</source>
        <translation>测试画面</translation>
    </message>
    <message>
        <source>Simulate</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Send Type</source>
        <translation>发送类型</translation>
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
        <translation>系数调整</translation>
    </message>
    <message>
        <source>extremity</source>
        <translation>端点</translation>
    </message>
    <message>
        <source>Form:</source>
        <translation>方式：</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>标准</translation>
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
        <translation>恢复</translation>
    </message>
    <message>
        <source>Initialize</source>
        <translation>初始化</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>导入</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>发送</translation>
    </message>
    <message>
        <source>Solidify</source>
        <translation>固化</translation>
    </message>
    <message>
        <source>Import Sucess!</source>
        <translation>导入成功！</translation>
    </message>
    <message>
        <source>Import Fail!</source>
        <translation>导入失败！</translation>
    </message>
    <message>
        <source>Gap affects screen display. Please turn off simulation first.</source>
        <translation>缝隙会影响屏幕显示，请先关闭模拟。</translation>
    </message>
    <message>
        <source>Turn off simulation</source>
        <translation>关闭模拟</translation>
    </message>
    <message>
        <source>Continue</source>
        <translation>继续</translation>
    </message>
    <message>
        <source>Simulation mode affects display. Turn off Gap first.</source>
        <translation>模拟模式会影响显示，请先关闭缝隙。</translation>
    </message>
    <message>
        <source>Turn off Gap</source>
        <translation>关闭缝隙</translation>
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
        <translation>固化失败！</translation>
    </message>
    <message>
        <source>Recovering...</source>
        <translation>恢复中...</translation>
    </message>
    <message>
        <source>Successfully restored, please refer to the actual screen effect</source>
        <translation>恢复成功，请以屏幕实际效果为准</translation>
    </message>
    <message>
        <source>Recovery failed!</source>
        <translation>恢复失败！</translation>
    </message>
    <message>
        <source>Executing...</source>
        <translation>执行中...</translation>
    </message>
    <message>
        <source>Data should be solidified and exported, are you sure you want to leave?</source>
        <translation>数据需要固化并导出，确定要离开吗？</translation>
    </message>
    <message>
        <source>The gap data of %1 should be solidified and the data exported, are you sure you want to leave?</source>
        <translation>%1 的缝隙数据应先固化并导出数据，确定要离开吗？</translation>
    </message>
    <message>
        <source>Solidify and export</source>
        <translation>固化并导出</translation>
    </message>
    <message>
        <source>Gap data is not solidified, are you sure you want to leave?</source>
        <translation>缝隙数据未固化，确定要离开吗？</translation>
    </message>
    <message>
        <source>Gap data is not solidified on %1, are you sure you want to leave?</source>
        <translation>%1 的缝隙数据未固化，确定要离开吗？</translation>
    </message>
    <message>
        <source>The data has been modified. Please export before leaving.</source>
        <translation>数据已修改，请在离开前导出。</translation>
    </message>
    <message>
        <source>Leave</source>
        <translation>离开</translation>
    </message>
    <message>
        <source>Next, start exporting the file</source>
        <translation>接下来开始导出文件</translation>
    </message>
    <message>
        <source>Curing successful! %1</source>
        <translation>固化成功！%1</translation>
    </message>
    <message>
        <source>Curing failed! %1</source>
        <translation>固化失败！%1</translation>
    </message>
    <message>
        <source>Export successful!</source>
        <translation>导出成功！</translation>
    </message>
    <message>
        <source>Export failed!</source>
        <translation>导出失败！</translation>
    </message>
    <message>
        <source>Select File</source>
        <translation>选择文件</translation>
    </message>
    <message>
        <source>Gap File(*.png)</source>
        <translation>缝隙文件(*.png)</translation>
    </message>
    <message>
        <source>File loading failed!</source>
        <translation>文件加载失败！</translation>
    </message>
    <message>
        <source>Import successful!</source>
        <translation>导入成功！</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Initialization will restore the [currently selected seam data] to factory settings. Are you sure you want to proceed?</source>
        <translation>初始化将把[当前选中的缝隙数据]恢复为出厂设置，确定要继续吗？</translation>
    </message>
    <message>
        <source>Initialization will restore the [entire screen data] to factory settings. Are you sure you want to proceed?</source>
        <translation>初始化将把[整屏数据]恢复为出厂设置，确定要继续吗？</translation>
    </message>
    <message>
        <source>Initializing, please wait...</source>
        <translation>正在初始化，请稍候...</translation>
    </message>
    <message>
        <source>Reset successful!</source>
        <translation>重置成功！</translation>
    </message>
    <message>
        <source>The wall is still in gap-test mode: its receiving cards did not take the change.</source>
        <translation>屏体仍处于缝隙测试模式：其接收卡未接受此更改。</translation>
    </message>
    <message>
        <source>Its seams on the Gap page are not solidified.</source>
        <translation>其在“缝隙”页面上的缝隙数据尚未固化。</translation>
    </message>
    <message>
        <source>The page shows another card now: nothing was done.</source>
        <translation>页面现在显示的是另一张发送卡：未执行任何操作。</translation>
    </message>
    <message>
        <source>No wall is shown: nothing was exported.</source>
        <translation>未显示屏体：未导出任何内容。</translation>
    </message>
    <message>
        <source>No wall is shown: nothing was reset.</source>
        <translation>未显示屏体：未重置任何内容。</translation>
    </message>
    <message>
        <source>The picture is %1 x %2 pixels, the wall %3 x %4: it holds no seam values of this wall.</source>
        <translation>图片为 %1 x %2 像素，屏体为 %3 x %4：它不含此屏体的拼缝值。</translation>
    </message>
    <message>
        <source>The wall is %1 x %2 pixels, more than the %3 pixels a side the gap pattern window shows: no seam pattern or gap picture of it can be made.</source>
        <translation>屏体为 %1 x %2 像素，超过拼缝图案窗口每边最多显示的 %3 像素：无法为其生成拼缝图案或拼缝图片。</translation>
    </message>
    <message>
        <source>The wall of %1 is still in gap-test mode: its receiving cards did not take the change.</source>
        <translation>%1 的屏体仍处于拼缝测试模式：其接收卡未接受此更改。</translation>
    </message>
    <message>
        <source>Seam values set in gap mode and not exported</source>
        <translation>在缝隙模式下设置但未导出的缝隙值</translation>
    </message>
    <message>
        <source>Calibration data adjusted on %1 cabinet(s) and seam values set in gap mode, not exported</source>
        <translation>%1 个箱体上调整过的校正数据及在缝隙模式下设置的缝隙值，均未导出</translation>
    </message>
    <message>
        <source>the wall shown</source>
        <translation>当前显示的屏体</translation>
    </message>
</context>
<context>
    <name>mcscothersetting</name>
    <message>
        <source>Set</source>
        <translation>设置</translation>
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
        <translation>窗体</translation>
    </message>
</context>
<context>
    <name>FileUpgradeDataDriver</name>
    <message>
        <source>The card changed while the upgrade waited for your word.</source>
        <translation>等待您确认期间卡已变更。</translation>
    </message>
    <message>
        <source>The receiving cards were read again while the upgrade waited for your word: press Upgrade in the card&apos;s row again.</source>
        <translation>等待您确认期间接收卡已重新读取：请在该卡所在行再次点击“升级”。</translation>
    </message>
    <message>
        <source>Nothing was sent.</source>
        <translation>未发送任何内容。</translation>
    </message>
</context>
<context>
    <name>ReceiverBit</name>
    <message>
        <source>These receiving cards did not report their register and were left as they were: %1.</source>
        <translation>这些接收卡未报告其寄存器，已保持原样：%1。</translation>
    </message>
    <message>
        <source>port %1 card %2</source>
        <translation>网口 %1 接收卡 %2</translation>
    </message>
</context>
<context>
    <name>UpgradePackage</name>
    <message>
        <source>%1 carries no version line: that it is a %2 package, its version and that it arrived whole cannot be checked before it is sent.</source>
        <translation>%1 没有版本行：发送前无法检查它是否为 %2 升级包、它的版本以及是否完整。</translation>
    </message>
    <message>
        <source>Send it all the same?</source>
        <translation>仍然发送吗？</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>%1 cannot be read: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>%1 cannot be sent as %2: no package of that type can be checked.</source>
        <translation>%1 不能作为 %2 发送：无法检查该类型的升级包。</translation>
    </message>
    <message>
        <source>%1 carries version %2 and nothing more to check: that it is a %3 package and arrived whole cannot be checked before it is sent.</source>
        <translation>%1 带有版本 %2，除此之外无可检查：发送前无法检查它是否为 %3 升级包以及是否完整。</translation>
    </message>
    <message>
        <source>%1 has a DC header that does not add up: a block of %2 × %3 pixels takes %4 bytes, it announces %5.</source>
        <translation>%1 的 DC 文件头不一致：%2 × %3 像素的块需要 %4 字节，它声明了 %5。</translation>
    </message>
    <message>
        <source>%1 has a damaged DC header: its checksum does not match.</source>
        <translation>%1 的 DC 文件头已损坏：校验和不匹配。</translation>
    </message>
    <message>
        <source>%1 holds DC correction data of an unknown kind (%2).</source>
        <translation>%1 含有未知类型（%2）的 DC 校正数据。</translation>
    </message>
    <message>
        <source>%1 holds more than its header announces: %2 bytes of data announced, %3 held.</source>
        <translation>%1 的内容多于其文件头声明：声明 %2 字节数据，实际含 %3 字节。</translation>
    </message>
    <message>
        <source>%1 is DC correction data, not a %2 package.</source>
        <translation>%1 是 DC 校正数据，不是 %2 升级包。</translation>
    </message>
    <message>
        <source>%1 is a firmware package, not DC correction data.</source>
        <translation>%1 是固件升级包，不是 DC 校正数据。</translation>
    </message>
    <message>
        <source>%1 is cut short: it ends inside its DC header.</source>
        <translation>%1 不完整：在其 DC 文件头内就结束了。</translation>
    </message>
    <message>
        <source>%1 is cut short: its header announces %2 bytes of data, the file holds %3.</source>
        <translation>%1 不完整：文件头声明 %2 字节数据，文件只有 %3 字节。</translation>
    </message>
    <message>
        <source>%1 is damaged: its data do not match the digest in its header.</source>
        <translation>%1 已损坏：数据与文件头中的摘要不符。</translation>
    </message>
    <message>
        <source>%1 is empty.</source>
        <translation>%1 是空文件。</translation>
    </message>
    <message>
        <source>%1 is not DC correction data: it does not begin with the DC header.</source>
        <translation>%1 不是 DC 校正数据：它不以 DC 文件头开头。</translation>
    </message>
    <message>
        <source>%1 is not a sound firmware package: its version line is cut short or damaged.</source>
        <translation>%1 不是完好的固件升级包：其版本行不完整或已损坏。</translation>
    </message>
</context>
<context>
    <name>Trimwise</name>
    <message>
        <source>Export failed: %1</source>
        <translation>导出失败：%1</translation>
    </message>
    <message>
        <source>Export success.</source>
        <translation>导出成功。</translation>
    </message>
    <message>
        <source>Gray Fine</source>
        <translation>灰度精调</translation>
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
        <translation>模组参数</translation>
    </message>
    <message>
        <source>ModuleParam File(*.bin)</source>
        <translation>模组参数文件(*.bin)</translation>
    </message>
    <message>
        <source>PCB category: %1</source>
        <translation>PCB 类别：%1</translation>
    </message>
    <message>
        <source>Read failed.</source>
        <translation>读取失败。</translation>
    </message>
    <message>
        <source>Save File</source>
        <translation>保存文件</translation>
    </message>
    <message>
        <source>Smart Setting</source>
        <translation>智能设置</translation>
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
        <translation>正在加载页面...</translation>
    </message>
</context>
<context>
    <name>ShownCard</name>
    <message>
        <source>The page shows no sender card yet: nothing was done.</source>
        <translation>页面尚未显示任何发送卡：未执行任何操作。</translation>
    </message>
    <message>
        <source>The card %1 is no longer the card in use: nothing was done.</source>
        <translation>卡 %1 已不是正在使用的卡：未执行任何操作。</translation>
    </message>
</context>
<context>
    <name>WorkGuard</name>
    <message>
        <source>Discard</source>
        <translation>丢弃</translation>
    </message>
    <message>
        <source>%1 on %2 would be lost.</source>
        <translation>%2 上的%1将会丢失。</translation>
    </message>
</context>
<context>
    <name>CorrectManger::WorkFiles</name>
    <message>
        <source>The calibration work on %1 that was not exported could not be kept in %2: %3</source>
        <translation>未导出的 %1 校正工作无法保存到 %2：%3</translation>
    </message>
    <message>
        <source>The calibration work file of %1 is damaged and was not read; it was moved aside as %2.</source>
        <translation>%1 的校正工作文件已损坏，未被读取；已移至 %2。</translation>
    </message>
    <message>
        <source>The calibration work file of %1 is damaged and was not read; it could not be moved aside (%2) and is left as it is, %3: the work on this card is not kept until it can be moved.</source>
        <translation>%1 的校正工作文件已损坏，未被读取；无法将其移开（%2），已原样保留在 %3：在能移开之前，此卡上的工作不会被保存。</translation>
    </message>
    <message>
        <source>The calibration work file of %1, %2, could not be removed (%3): its work, exported or let go, would come back as not exported after a restart.</source>
        <translation>%1 的校正工作文件 %2 无法删除（%3）：其工作（已导出或已放弃）在重新启动后会作为未导出的工作再次出现。</translation>
    </message>
</context>
</TS>

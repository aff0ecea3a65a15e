<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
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
        <source>Confirm to exit professional debugging?</source>
        <translation>確認退出專業除錯？</translation>
    </message>
    <message>
        <source>Confirm to exit User Mode?</source>
        <translation>確認退出使用者模式？</translation>
    </message>
    <message>
        <source>Tips:</source>
        <translation>提示：</translation>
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
    <name>GroupControl</name>
    <message>
        <source>Group control</source>
        <translation>組控</translation>
    </message>
    <message>
        <source>Group control is not built yet.</source>
        <translation>組控尚未完成。</translation>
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
</context>
<context>
    <name>MCProgressDialog</name>
    <message>
        <source>Processing ...</source>
        <translation>正在處理...</translation>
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
</context>
<context>
    <name>MaskWidget</name>
    <message>
        <source>Form</source>
        <translation>表單</translation>
    </message>
    <message>
        <source>syncing,please wait...</source>
        <translation>正在同步，請稍候...</translation>
    </message>
</context>
<context>
    <name>NotBuiltPage</name>
    <message>
        <source>Screen</source>
        <translation>螢幕</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>連接</translation>
    </message>
    <message>
        <source>Sender card</source>
        <translation>發送卡</translation>
    </message>
    <message>
        <source>Receiving card</source>
        <translation>接收卡</translation>
    </message>
    <message>
        <source>Calibration</source>
        <translation>校正</translation>
    </message>
    <message>
        <source>Gap correction</source>
        <translation>縫隙校正</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升級</translation>
    </message>
    <message>
        <source>User mode</source>
        <translation>使用者模式</translation>
    </message>
    <message>
        <source>Colour control</source>
        <translation>色彩控制</translation>
    </message>
    <message>
        <source>Parameter engine</source>
        <translation>參數引擎</translation>
    </message>
    <message>
        <source>Monitoring</source>
        <translation>監控</translation>
    </message>
    <message>
        <source>%1: this page is not built yet.</source>
        <translation>%1：此頁面尚未完成。</translation>
    </message>
</context>
<context>
    <name>PasswordStartWindow</name>
    <message>
        <source>The setup guide is not built yet: the right password leads straight to the professional pages.</source>
        <translation>設定精靈尚未完成：輸入正確的密碼即可直接進入專業頁面。</translation>
    </message>
    <message>
        <source>Professional mode password:</source>
        <translation>專業模式密碼：</translation>
    </message>
    <message>
        <source>Wrong password.</source>
        <translation>密碼錯誤。</translation>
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
</context>
<context>
    <name>SetHotspotDlg</name>
    <message>
        <source>IP信息</source>
        <translation>IP資訊</translation>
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
</TS>

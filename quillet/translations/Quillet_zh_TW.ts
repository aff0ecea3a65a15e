<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>SelectPortAndReceiverForm</name>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Select port and receiver index</source>
        <translation>選擇網口和接收卡序號</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Port Index</source>
        <translation>網口序號</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>broadcast</source>
        <translation>廣播</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Subport Index</source>
        <translation>子網口序號</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Receiver Index</source>
        <translation>接收卡序號</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>MCCusFileUpgradeWidget</name>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>Select File</source>
        <translation>選擇檔</translation>
    </message>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>Canceling</source>
        <translation>取消中</translation>
    </message>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>%1 ,Progress：%2%</source>
        <translation>%1 ，進度：%2%</translation>
    </message>
</context>
<context>
    <name>MCCusFileUpgradeWidgetPrivate</name>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>0%</source>
        <translation>0%</translation>
    </message>
</context>
<context>
    <name>MCCusDataTime</name>
    <message>
        <location filename="../Edit/mccustimeedit/MCCusTimeEdit.cpp"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../Edit/mccustimeedit/MCCusTimeEdit.cpp"/>
        <source>H:mm:ss</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TimeRangeSelectDlg</name>
    <message>
        <location filename="../cuswidget/TimeRangeSelectDlg.cpp"/>
        <source>Dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/TimeRangeSelectDlg.cpp"/>
        <source>ok</source>
        <translation>確定</translation>
    </message>
    <message>
        <location filename="../cuswidget/TimeRangeSelectDlg.cpp"/>
        <source>cancel</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>TotalItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Total 0 bars</source>
        <translation>共 0 條</translation>
    </message>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Total %1 bars </source>
        <translation>共 %1 條</translation>
    </message>
</context>
<context>
    <name>EachPageItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>%1 bar/page</source>
        <translation>%1 條/頁</translation>
    </message>
</context>
<context>
    <name>GotoPageItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Goto</source>
        <translation>前往</translation>
    </message>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>page</source>
        <translation>頁</translation>
    </message>
</context>
<context>
    <name>ConnectionDiagramScene</name>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Does the network port &apos;%1&apos; subnet &apos;%2&apos; beyond the range, is there any?</source>
        <translation>網口&apos;%1&apos;子網口&apos;%2&apos;的帶載超出範圍，是否繼續？</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Does the network port &apos;%1&apos; beyond the range, is there any?</source>
        <translation>網口&apos;%1&apos;的帶載超出範圍，是否繼續？</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Question</source>
        <translation>詢問</translation>
    </message>
</context>
<context>
    <name>ConnectionFrame</name>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Pointer Mode</source>
        <translation>指標模式</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Sel</source>
        <translation>選擇</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Drag</source>
        <translation>拖動</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Connect</source>
        <translation>連線</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Connection</source>
        <translation>連接</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>revoke</source>
        <translation>撤銷</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Correct</source>
        <translation>校正</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Antialiasing</source>
        <translation>抗鋸齒</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Fit Screen</source>
        <translation>適應螢幕</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Print</source>
        <translation>列印</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Del</source>
        <translation>刪除</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Delete all empty boxes</source>
        <translation>刪除所有空箱體</translation>
    </message>
</context>
<context>
    <name>posTipWnd</name>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>x:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>1000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>w:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/posTipWnd.cpp"/>
        <source>h:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ModuleItemRectInfoDlg</name>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Module Info</source>
        <translation>箱體資訊</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Base Info</source>
        <translation>基本資訊</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Port:</source>
        <translation>網口：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Module Index:</source>
        <translation>箱體序號：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Pos Info</source>
        <translation>位置資訊</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>X:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Y:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Size Info</source>
        <translation>尺寸資訊</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Width:</source>
        <translation>寬度：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Accept</source>
        <translation>確定</translation>
    </message>
</context>
<context>
    <name>MCSplitWindowItem</name>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Save Item</source>
        <translation>儲存視窗</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Save All Item</source>
        <translation>儲存所有視窗</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Screen %1:</source>
        <translation>螢幕%1：</translation>
    </message>
</context>
<context>
    <name>CusGraphicsScene</name>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>deselect</source>
        <translation>取消選取</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Adapt to current location</source>
        <translation>適應目前位置</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>1: 1 Display</source>
        <translation>1:1 顯示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Full screen display</source>
        <translation>全螢幕顯示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Selected gap adaptive screen</source>
        <translation>選取縫隙適應螢幕</translation>
    </message>
</context>
<context>
    <name>CusGraphicsFrame</name>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Pointer Mode</source>
        <translation>指標模式</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Sel</source>
        <translation>選擇</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Select</source>
        <translation>選擇</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Drag</source>
        <translation>拖動</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>revoke</source>
        <translation>撤銷</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Antialiasing</source>
        <translation>抗鋸齒</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Fit Screen</source>
        <translation>適應螢幕</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Print</source>
        <translation>列印</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Delete</source>
        <translation>刪除</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Delete all empty boxes</source>
        <translation>刪除所有空箱體</translation>
    </message>
</context>
<context>
    <name>GraphicsMenuBar</name>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Modules</source>
        <translation>箱體</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>PCB</source>
        <translation>燈板</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Ranks</source>
        <translation>行列</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Rows</source>
        <translation>行</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Cols</source>
        <translation>列</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Enlarge Canvas</source>
        <translation>放大畫布</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Shrink the canvas</source>
        <translation>縮小畫布</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(－)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Equal proportion</source>
        <translation>等比例顯示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Full screen</source>
        <translation>全螢幕</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Adjust</source>
        <translation>選取適應</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F12)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GraphicsMouseOperationTipWnd</name>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>Tip</source>
        <translation>提示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>MID + RIGHT</source>
        <translation>中鍵 + 右鍵</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>1. Click the mouse button &quot;middle+right&quot; to turn on/off the topology window lock.
2. After opening, the adjustment coefficient of the up and down rolling rollers.
3. In endpoint mode, click the &quot;middle button&quot; to switch endpoint options.</source>
        <translation>1. 點擊滑鼠「中鍵+右鍵」開啟/關閉拓撲視窗鎖定。
2. 開啟後，上下滾動滾輪調整係數。
3. 在端點模式下，點擊「中鍵」切換端點選項。</translation>
    </message>
</context>
<context>
    <name>ScreenPrintDlg</name>
    <message>
        <location filename="../CusGraphics/ScreenPrintDlg.cpp"/>
        <source>Form</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/ScreenPrintDlg.cpp"/>
        <source>(Tab)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/ScreenPrintDlg.cpp"/>
        <source>(R)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/ScreenPrintDlg.cpp"/>
        <source>(G)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/ScreenPrintDlg.cpp"/>
        <source>(B)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/ScreenPrintDlg.cpp"/>
        <source>(W)</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TestToolDlg</name>
    <message>
        <location filename="../CusGraphics/TestToolDlg.cpp"/>
        <source>Hide</source>
        <translation>隱藏</translation>
    </message>
</context>
</TS>

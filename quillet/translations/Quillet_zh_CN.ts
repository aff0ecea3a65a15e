<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
<context>
    <name>SelectPortAndReceiverForm</name>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Select port and receiver index</source>
        <translation>选择网口和接收卡序号</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Port Index</source>
        <translation>网口序号</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>broadcast</source>
        <translation>广播</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Subport Index</source>
        <translation>子网口序号</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Receiver Index</source>
        <translation>接收卡序号</translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Ok</source>
        <translation>确定</translation>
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
        <translation>选择文件</translation>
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
        <translation>%1 ，进度：%2%</translation>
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
        <translation>确定</translation>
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
        <translation>共 0 条</translation>
    </message>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Total %1 bars </source>
        <translation>共 %1 条</translation>
    </message>
</context>
<context>
    <name>EachPageItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>%1 bar/page</source>
        <translation>%1 条/页</translation>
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
        <translation>页</translation>
    </message>
</context>
<context>
    <name>ConnectionDiagramScene</name>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Does the network port &apos;%1&apos; subnet &apos;%2&apos; beyond the range, is there any?</source>
        <translation>网口&apos;%1&apos;子网口&apos;%2&apos;的带载超出范围，是否继续？</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Does the network port &apos;%1&apos; beyond the range, is there any?</source>
        <translation>网口&apos;%1&apos;的带载超出范围，是否继续？</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Question</source>
        <translation>询问</translation>
    </message>
</context>
<context>
    <name>ConnectionFrame</name>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Pointer Mode</source>
        <translation>指针模式</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Sel</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Drag</source>
        <translation>拖动</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Connect</source>
        <translation>连线</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Connection</source>
        <translation>连接</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>revoke</source>
        <translation>撤销</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Correct</source>
        <translation>校正</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Antialiasing</source>
        <translation>抗锯齿</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Fit Screen</source>
        <translation>适应屏幕</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Del</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Delete all empty boxes</source>
        <translation>删除所有空箱体</translation>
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
        <translation>箱体信息</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Base Info</source>
        <translation>基本信息</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Port:</source>
        <translation>网口：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Module Index:</source>
        <translation>箱体序号：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Pos Info</source>
        <translation>位置信息</translation>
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
        <translation>尺寸信息</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Width:</source>
        <translation>宽度：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Height:</source>
        <translation>高度：</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Accept</source>
        <translation>确定</translation>
    </message>
</context>
<context>
    <name>MCSplitWindowItem</name>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Save Item</source>
        <translation>保存窗口</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Save All Item</source>
        <translation>保存所有窗口</translation>
    </message>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Screen %1:</source>
        <translation>屏幕%1：</translation>
    </message>
</context>
<context>
    <name>CusGraphicsScene</name>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>deselect</source>
        <translation>取消选中</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Adapt to current location</source>
        <translation>适应当前位置</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>1: 1 Display</source>
        <translation>1:1 显示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Full screen display</source>
        <translation>全屏显示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Selected gap adaptive screen</source>
        <translation>选中缝隙适应屏幕</translation>
    </message>
</context>
<context>
    <name>CusGraphicsFrame</name>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Pointer Mode</source>
        <translation>指针模式</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Sel</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Select</source>
        <translation>选择</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Drag</source>
        <translation>拖动</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>revoke</source>
        <translation>撤销</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Antialiasing</source>
        <translation>抗锯齿</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Fit Screen</source>
        <translation>适应屏幕</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Reset</source>
        <translation>重置</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Print</source>
        <translation>打印</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Delete</source>
        <translation>删除</translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Delete all empty boxes</source>
        <translation>删除所有空箱体</translation>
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
        <translation>箱体</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>PCB</source>
        <translation>灯板</translation>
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
        <translation>放大画布</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Shrink the canvas</source>
        <translation>缩小画布</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(－)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Equal proportion</source>
        <translation>等比例显示</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Full screen</source>
        <translation>全屏</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Adjust</source>
        <translation>选中适应</translation>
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
        <translation>中键 + 右键</translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>1. Click the mouse button &quot;middle+right&quot; to turn on/off the topology window lock.
2. After opening, the adjustment coefficient of the up and down rolling rollers.
3. In endpoint mode, click the &quot;middle button&quot; to switch endpoint options.</source>
        <translation>1. 点击鼠标“中键+右键”打开/关闭拓扑窗口锁定。
2. 打开后，上下滚动滚轮调整系数。
3. 在端点模式下，点击“中键”切换端点选项。</translation>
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
        <translation>隐藏</translation>
    </message>
</context>
</TS>

<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>SelectPortAndReceiverForm</name>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Select port and receiver index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Port Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>broadcast</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Subport Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Receiver Index</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Ok</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/SelectPortAndReceiverForm.cpp"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCusFileUpgradeWidget</name>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>Select File</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>Canceling</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>%1 ,Progress：%2%</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCCusFileUpgradeWidgetPrivate</name>
    <message>
        <location filename="../cuswidget/MCCusFileUpgradeWidget.cpp"/>
        <source>0%</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/TimeRangeSelectDlg.cpp"/>
        <source>cancel</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TotalItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Total 0 bars</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Total %1 bars </source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>EachPageItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>%1 bar/page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>GotoPageItem</name>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>Goto</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../cuswidget/Pagination.cpp"/>
        <source>page</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionDiagramScene</name>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Does the network port &apos;%1&apos; subnet &apos;%2&apos; beyond the range, is there any?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Does the network port &apos;%1&apos; beyond the range, is there any?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionDiagramScene.cpp"/>
        <source>Question</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ConnectionFrame</name>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Pointer Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Sel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Connect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Connection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>revoke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Correct</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Antialiasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Fit Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Clear</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Del</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ConnectionFrame.cpp"/>
        <source>Delete all empty boxes</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Base Info</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Port:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Module Index:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Pos Info</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Width:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Height:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Cancel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/ModuleItemRectInfoDlg.cpp"/>
        <source>Accept</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>MCSplitWindowItem</name>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Save Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Save All Item</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../ConnectionControl/MCSplitWindowItem.cpp"/>
        <source>Screen %1:</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CusGraphicsScene</name>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>deselect</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Adapt to current location</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>1: 1 Display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Full screen display</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsScene.cpp"/>
        <source>Selected gap adaptive screen</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CusGraphicsFrame</name>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Pointer Mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Sel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Select</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Drag</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>revoke</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Antialiasing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>OpenGL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Fit Screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Reset</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Print</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Delete</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/CusGraphicsFrame.cpp"/>
        <source>Delete all empty boxes</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F1)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>PCB</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Ranks</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F3)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Rows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F4)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Cols</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F5)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Enlarge Canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(+)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Shrink the canvas</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(－)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Equal proportion</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Full screen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>(F11)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMenuBar.cpp"/>
        <source>Adjust</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>MID + RIGHT</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="../CusGraphics/GraphicsMouseOperationTipWnd.cpp"/>
        <source>1. Click the mouse button &quot;middle+right&quot; to turn on/off the topology window lock.
2. After opening, the adjustment coefficient of the up and down rolling rollers.
3. In endpoint mode, click the &quot;middle button&quot; to switch endpoint options.</source>
        <translation type="unfinished"></translation>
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
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

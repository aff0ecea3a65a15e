<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_TW" sourcelanguage="en_US">
<context>
    <name>DeviceForm</name>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Apply</source>
        <translation>套用</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Write to the card</source>
        <translation>寫入接收卡</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Picture</source>
        <translation>畫面</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Advanced</source>
        <translation>進階</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Advanced settings</source>
        <translation>進階設定</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Name</source>
        <translation>名稱</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Gamma</source>
        <translation>伽瑪</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Press &quot;OK&quot;</source>
        <translation>按「確定」</translation>
    </message>
</context>
<context>
    <name>NestedForm</name>
    <message>
        <location filename="nestedform.cpp"/>
        <source>Apply</source>
        <translation>確認</translation>
    </message>
</context>
</TS>

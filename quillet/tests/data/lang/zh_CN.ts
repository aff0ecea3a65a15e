<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en_US">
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
        <translation>应用</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Write to the card</source>
        <translation>写入接收卡</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Picture</source>
        <translation>画面</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Basic</source>
        <translation>基本</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Advanced</source>
        <translation>高级</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Advanced settings</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Name</source>
        <translation>名称</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Gamma</source>
        <translation>伽马</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Saved</source>
        <translation>已保存</translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Press &quot;OK&quot;</source>
        <translation>按“确定”</translation>
    </message>
</context>
<context>
    <name>NestedForm</name>
    <message>
        <location filename="nestedform.cpp"/>
        <source>Apply</source>
        <translation>确认</translation>
    </message>
</context>
</TS>

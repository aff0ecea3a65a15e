<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="en_US">
<context>
    <name>DeviceForm</name>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Brightness</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Write to the card</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Basic</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Advanced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Advanced settings</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Name</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Gamma</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Saved</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <location filename="devicesform.cpp"/>
        <source>Press &quot;OK&quot;</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>NestedForm</name>
    <message>
        <location filename="nestedform.cpp"/>
        <source>Apply</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>

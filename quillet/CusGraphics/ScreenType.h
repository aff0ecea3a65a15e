#pragma once

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QRect>
#include <QRectF>

// One LED board of a cabinet on the test pattern.
struct tagPCB {
    QRectF rect;
    int number = 0;
};

// One cabinet to outline on the test pattern: rectangle relative to the pattern window, its port
// (from 0), its number as the page gives it, and its boards by key.
struct tagModule {
    QRect rect;
    int port = 0;
    int index = 0;
    QMap<ushort, tagPCB> pcbs;
};

// A test-pattern request. Codes: 0 red, 1 green, 2 blue, 3 red+green, 4 green+blue, 5 red+blue,
// 6 white, 7 none (window hidden), 8 cabinet outlines, 9 board outlines.
struct tagScreenType {
    int type = 7;
    QRectF rect;
    int level = 255;
    QList<tagModule> modules;
    QMap<int, int> backupMap;
    int moduleFlag = 1;
};

Q_DECLARE_METATYPE(tagScreenType)

#pragma once

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QRect>

// What the pattern window composes and how long it stays up. Plain ints on the wire, so a value
// outside the list is carried as it is and behaves like the reference-and-patches pattern.
enum EScreenType : int {
    eScreenGapValues = 1,   // reference pattern, then the patches; one pass, reports its ready state
    eScreenBlinkSeams = 2,  // grey image whose patch rectangles blink black and white
    eScreenPicture = 3,     // reference pattern, then a picture file; one pass
    eScreenGrey = 4,        // reference pattern, then every patch in grey 128; one pass
};

// Whether the gap page adjusts whole seams or their two ends apart; stored, read by nobody here.
enum EDataType : int {
    eDataLineEnds = 1,
    eDataWholeLine = 2,
};

// A rectangle as a map key, ordered by top, then left, then bottom, then right. Kept apart from
// QRect itself so no process-wide operator< on QRect can clash with another ordering.
struct RectKey {
    QRect rect;

    RectKey() = default;
    RectKey(const QRect &r) : rect(r) {}  // NOLINT: implicit on purpose, keys read as rectangles

    friend bool operator<(const RectKey &a, const RectKey &b)
    {
        if (a.rect.top() != b.rect.top())
            return a.rect.top() < b.rect.top();
        if (a.rect.left() != b.rect.left())
            return a.rect.left() < b.rect.left();
        if (a.rect.bottom() != b.rect.bottom())
            return a.rect.bottom() < b.rect.bottom();
        return a.rect.right() < b.rect.right();
    }
    friend bool operator==(const RectKey &a, const RectKey &b) { return a.rect == b.rect; }
};

// Rectangle in window pixels to an RGB triple (byte 0 red, 1 green, 2 blue).
using RectValueMap = QMap<RectKey, QByteArray>;

Q_DECLARE_METATYPE(EScreenType)
Q_DECLARE_METATYPE(EDataType)

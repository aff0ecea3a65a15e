#pragma once

#include <QByteArray>
#include <QLineF>

#include <array>

// One seam line of the gap page in pattern-window pixels: the end point lies one past the last
// pixel, and the line is vertical or horizontal. `value` holds the start-pixel, run and end-pixel
// values (128 untouched); records that only carry their line leave it empty.
struct GapLineRecord
{
    QLineF line;
    QByteArray value;
};
Q_DECLARE_TYPEINFO(GapLineRecord, Q_MOVABLE_TYPE);

// The three bytes a seam value becomes in the colour channels a step adjusts: all three, or only
// red (0), green (1) or blue (2) with the others 0. One array per value, shared by every seam that
// carries it: a step over thousands of seams hands on one array, not thousands.
class GapValueTriples
{
public:
    explicit GapValueTriples(int channelMode = -1) : m_channelMode(channelMode) {}

    const QByteArray &of(char value)
    {
        QByteArray &triple = m_triples[quint8(value)];
        if (triple.isEmpty()) {
            if (m_channelMode < 0 || m_channelMode > 2) {
                triple = QByteArray(3, value);
            } else {
                triple = QByteArray(3, '\0');
                triple[m_channelMode] = value;
            }
        }
        return triple;
    }

private:
    int m_channelMode;
    std::array<QByteArray, 256> m_triples;
};

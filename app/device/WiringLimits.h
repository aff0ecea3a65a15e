#pragma once

// What a wiring (the device library's connection object) holds, one rule for a card's wiring read or
// sent and for the connection files.

#include <QRectF>
#include <QString>

#include <limits>

#include <QtGlobal>

class VDLConnection;

// The largest cabinet side the wiring's cabinet width and height hold.
constexpr int kMaxWiringCabinetSide = std::numeric_limits<qint16>::max();
// The most cabinets a wiring numbers on one port (places 0 to 32767, 16 bits).
constexpr int kMaxChainCabinets = std::numeric_limits<qint16>::max() + 1;

// Whether a cabinet is one a wiring holds and both forms of the connection file take: whole pixels, sides within
// the wiring's 16-bit fields, placed where a CSV file places cabinets (so the diagram's own file of
// it loads again, and sums of places and sides stay far within an int).
bool cabinetFitsWiring(const QRectF &rect);
// Why a wiring, read from a card or a file, is none the program takes: a cabinet that does not fit,
// a port's rectangle or area (which place its cabinets) beyond where they can lie, or more cabinets on one
// port than a wiring numbers. Empty when it is one.
QString wiringRefusal(const VDLConnection &wiring);

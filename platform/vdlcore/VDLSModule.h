#pragma once

#include "vdlcore_export.h"

#include <QRectF>

// One cabinet of a chain: its place in the chain and its rectangle relative to the top-left corner
// of its port's rectangle.
class VDLCORE_EXPORT VDLSModule
{
public:
    VDLSModule() = default;
    VDLSModule(short index, const QRectF &rect) : m_index(index), m_rect(rect) {}

    short index() const { return m_index; }
    void setIndex(short index) { m_index = index; }
    QRectF rect() const { return m_rect; }
    void setRect(const QRectF &rect) { m_rect = rect; }

    bool operator==(const VDLSModule &other) const { return m_index == other.m_index && m_rect == other.m_rect; }

private:
    short m_index = 0;
    QRectF m_rect;
};

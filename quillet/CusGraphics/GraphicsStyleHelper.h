/*
 * Stores drawing settings and nothing more: each setter only overwrites a member, with no signal
 * and no repaint, so a change has no effect until someone reads the getter again. GraphicsWnd sets
 * the numbering direction here just before it has the scene build cells. The tip window is the one
 * setting that is not a plain value, and it is held without ownership.
 */
#pragma once

#include "quillet_export.h"

#include <QColor>
#include <QObject>
#include <QPointer>

class GraphicsToolTipWnd;

// Default sizes, colours and text settings that the canvas scene hands to every new cell.
class QUILLET_EXPORT GraphicsStyleHelper : public QObject
{
    Q_OBJECT
public:
    // Which way the module numbers run through the grid.
    enum EModuleIndexAlignOrientation { AlongRows = 0, DownColumns = 1 };

    explicit GraphicsStyleHelper(QObject *parent = nullptr);

    int getModuleFontSize() const { return m_moduleFontSize; }
    void setModuleFontSize(int size) { m_moduleFontSize = size; }
    int getBorderSize() const { return m_borderSize; }
    void setBorderSize(int size) { m_borderSize = size; }
    QColor getModuleItemColor() const { return m_moduleItemColor; }
    void setModuleItemColor(const QColor &color) { m_moduleItemColor = color; }
    QColor getModuleBorderColor() const { return m_moduleBorderColor; }
    void setModuleBorderColor(const QColor &color) { m_moduleBorderColor = color; }
    QColor getModuleTextColor() const { return m_moduleTextColor; }
    void setModuleTextColor(const QColor &color) { m_moduleTextColor = color; }
    EModuleIndexAlignOrientation getModuleIndecAlignOrientation() const { return m_orientation; }
    void setModuleIndecAlignOrientation(EModuleIndexAlignOrientation orientation) { m_orientation = orientation; }
    GraphicsToolTipWnd *getGraphicsToolTipWnd() const;
    void setGraphicsToolTipWnd(GraphicsToolTipWnd *wnd);
    QColor getLineFillColor() const { return m_lineFillColor; }
    void setLineFillColor(const QColor &color) { m_lineFillColor = color; }
    QColor getLineHoverFillColor() const { return m_lineHoverFillColor; }
    void setLineHoverFillColor(const QColor &color) { m_lineHoverFillColor = color; }
    QColor getLineSelectedFillColor() const { return m_lineSelectedFillColor; }
    void setLineSelectedFillColor(const QColor &color) { m_lineSelectedFillColor = color; }
    bool isModuleIndexVisibled() const { return m_moduleIndexVisible; }
    void setModuleIndexVisibled(bool visible) { m_moduleIndexVisible = visible; }
    int getModuleTextFlags() const { return m_moduleTextFlags; }
    void setModuleTextFlags(int flags) { m_moduleTextFlags = flags; }

private:
    int m_moduleFontSize = 35;
    int m_borderSize = 2;
    QColor m_moduleItemColor{"#AFEEEE"};
    QColor m_moduleBorderColor{"#E1FFFF"};
    // Qt reads eight hex digits as #AARRGGBB, so the first FF is the alpha and this is opaque
    // white.
    QColor m_moduleTextColor{"#FFFFFFFF"};
    // The direction GraphicsWnd uses for cabinets; it switches to AlongRows before building
    // boards.
    EModuleIndexAlignOrientation m_orientation = DownColumns;
    // The page owns the tip window; a weak pointer keeps a destroyed one from being handed out.
    QPointer<GraphicsToolTipWnd> m_toolTipWnd;
    QColor m_lineFillColor{"#797979"};
    QColor m_lineHoverFillColor{"#E1FFFF"};
    QColor m_lineSelectedFillColor{"#0085FF"};
    bool m_moduleIndexVisible = false;
    // An int because it joins Qt::TextFlag and Qt::AlignmentFlag bits. TextWrapAnywhere lets a
    // long label without spaces break at any character.
    int m_moduleTextFlags = Qt::TextWrapAnywhere | Qt::AlignLeft;
};

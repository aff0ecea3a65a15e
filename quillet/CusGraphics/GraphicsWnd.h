#pragma once

#include "quillet_export.h"

#include "CusGraphicsScene.h"

#include <QList>
#include <QPointer>
#include <QRectF>
#include <QStackedLayout>
#include <QWidget>

class CusGraphicsFrame;
class QFrame;
class QGraphicsLineItem;


// The one object through which a page owns and drives a module canvas: scene, frame and view,
// the wall's geometry as cabinets and as LED boards, the switch between them and the fitting.
class QUILLET_EXPORT GraphicsWnd : public QWidget
{
    Q_OBJECT
public:
    enum ModuleDisplayType { CabinetDisplay = 0, PcbDisplay = 1 };

    explicit GraphicsWnd(QWidget *parent = nullptr, ushort gridStepX = 30, ushort gridStepY = 30);
    ~GraphicsWnd() override;

    CusGraphicsScene *getGraphicsScene() const { return m_scene; }
    CusGraphicsFrame *getGraphicsFrame() const { return m_frame; }
    QStackedLayout *getStackedLayout() const { return m_layout.data(); }
    int displayType() const { return m_displayType; }
    void setModuleIndexVisibled(bool visible) { m_moduleIndexVisible = visible; }

    void setExternalFrame(QFrame *frame);
    void setGridlinesVisibility(bool visible);
    void addModule(int rows, int cols, int width, int height, bool pcb);
    void directionalAddModules(int rows, int cols, int width, int height, bool pcb,
                               CusGraphicsScene::modulesAlign align, bool zoomOneToOne, bool addBordure);
    void updateSubModuleText();
    void resetGraphicsWnd();
    bool autoAdjustModulesLocation();
    bool isAutoFit() const { return m_autoFit; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void switchModuleDisplayTypeDone(int type);

public slots:
    void switchModuleDisplayType(int type);

private:
    struct Geometry {
        int rows = 0;
        int cols = 0;
        int width = 0;
        int height = 0;
    };
    void storeGeometry(int rows, int cols, int width, int height, bool pcb);
    void drawLines(int stepX, int stepY);
    void numberPcbCells(int pcbRows, int pcbCols, int cabinetRows, int cabinetCols);
    QRectF getFitInViewRect(int visibleW, int visibleH) const;

    QPointer<QStackedLayout> m_layout; // owned by the page's frame once installed there
    CusGraphicsScene *m_scene = nullptr;
    CusGraphicsFrame *m_frame = nullptr;
    bool m_gridWanted = true;
    QPointer<QFrame> m_externalFrame;
    QList<QGraphicsLineItem *> m_gridLines;  // drawn by drawLines, owned by the scene
    QRectF m_firstFitRect;
    bool m_autoFit = false;
    Geometry m_cabinet;
    Geometry m_pcb;
    bool m_buildSeams = false;
    int m_lastGeometryKind = 0;
    int m_displayType = CabinetDisplay;
    bool m_moduleIndexVisible = false;
};

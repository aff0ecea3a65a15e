/*
 * Declares a frame that holds a view and its tool buttons as child widgets and works on a scene it
 * is given. Mode changes enter through setCurrentMode or the pointer buttons' slot, and the two
 * signals pass on what the view reports.
 */
#pragma once

#include "quillet_export.h"

#include "CusGraphicsScene.h"

#include <QFrame>

class InteractiveViewBase;
class QButtonGroup;
class QGridLayout;
class QLabel;
class QPrinter;
class QToolButton;

// Canvas frame: a small tool bar over the view, wiring view, scene and the scene's menu bar together.
class QUILLET_EXPORT CusGraphicsFrame : public QFrame
{
    Q_OBJECT
public:
    enum ZoomMode { Enlarge = 0, Shrink = 1 };
    Q_ENUM(ZoomMode)

    explicit CusGraphicsFrame(CusGraphicsScene *scene, QWidget *parent = nullptr);

    InteractiveViewBase *view() const { return m_view; }
    // The mode last asked for; the scene may have been given PlainMode instead.
    CusGraphicsScene::BaseMode currentMode() const { return m_mode; }
    void setCurrentMode(CusGraphicsScene::BaseMode mode);
    void setOperationsVisibled(bool visible);
    // Renders the whole view onto a printer's page, keeping the aspect ratio.
    void printOn(QPrinter *printer);

signals:
    void sig_requestFocusSwitch();
    void sig_focusModeStartStateChanged(bool close);

public slots:
    void resetView();
    void setResetButtonEnabled();
    void revokeButtonClicked();
    void togglePointerMode();
    void toggleOpenGL();
    void toggleFitInView();
    void toggleAntialiasing();
    void print();
    void clearScene();
    // Zooms to one half and shows the scene's origin, without touching the reset button itself;
    // resetView also disables that button.
    void resetAll();
    void zoomToOne();
    bool SpecifyAnchorPointZoom(CusGraphicsFrame::ZoomMode mode);

private:
    QToolButton *addToolButton(const QString &text, const char *name, bool checkable);
    void applyMode(CusGraphicsScene::BaseMode mode);
    void onRubberBandChanged(QRect viewportRect, QPointF fromScenePoint, QPointF toScenePoint);

    InteractiveViewBase *m_view = nullptr;
    // Not owned and may be null; it is a plain pointer, so the scene has to outlive its use here.
    CusGraphicsScene *m_scene = nullptr;
    CusGraphicsScene::BaseMode m_mode = CusGraphicsScene::EditMode;
    QGridLayout *m_grid = nullptr;
    QLabel *m_pointerLabel = nullptr;
    QToolButton *m_selectButton = nullptr;
    QToolButton *m_dragButton = nullptr;
    QToolButton *m_revokeButton = nullptr;
    QToolButton *m_antialiasButton = nullptr;
    QToolButton *m_openGlButton = nullptr;
    QToolButton *m_fitButton = nullptr;
    QToolButton *m_resetButton = nullptr;
    QToolButton *m_printButton = nullptr;
    QToolButton *m_deleteButton = nullptr;
    QButtonGroup *m_pointerGroup = nullptr;
    // In scene coordinates; kept from the last drag change for when the band ends.
    QRectF m_bandRect;
};

/*
 * Declares a bar that reports choices and leaves acting on them to its owner. The ids in the two
 * button groups double as signal values: 0 or 1 for the display type, 0 to 2 for the selection
 * range. Zoom and fit requests carry no value and leave no state behind.
 */
#pragma once

#include "quillet_export.h"

#include <QPoint>
#include <QWidget>

class QButtonGroup;
class QFrame;
class QLabel;
class QToolButton;

// Draggable bar over the canvas: display type, selection range, zoom and fitting requests.
class QUILLET_EXPORT GraphicsMenuBar : public QWidget
{
    Q_OBJECT
public:
    explicit GraphicsMenuBar(QWidget *parent = nullptr);

    void resetAll();
    void setAdjustBtnVisible(bool visible);
    void setBtnPCBEnabled(bool enabled);
    void setSelectModeBtnVisible(bool visible);

    // The bar owns both groups; callers can read the current mode from the checked id.
    QButtonGroup *displayGroup() const { return m_displayGroup; }
    QButtonGroup *selectionGroup() const { return m_selectionGroup; }

signals:
    void sig_requestSelectedObjectRange(int range);
    void sig_requestToZoomIn();
    void sig_requestToZoomOut();
    void sig_requestToZoomToOne();
    void sig_requestToFitInView();
    void sig_moduleDisplayTypeChanged(int type);
    void sig_selectedItemsFitInView();

public slots:
    // Found by name at run time: renaming one of these five slots or its button drops the
    // connection without a compile error.
    void on_bnFullScreen_clicked();
    void on_btnAdjust_clicked();
    void on_btnZoomIn_clicked();
    void on_btnZoomOut_clicked();
    void on_btnEqualProportion_clicked();
    void ClassifyBtnClicked(int id);
    void SelectModeBtnClicked(int id);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void buildForm();
    QFrame *addGroupFrame(QWidget *host, const char *name, int minimumWidth);
    QToolButton *addButton(QFrame *group, int column, const char *name, const QString &toolTip,
                           const char *labelName, const QString &labelText);
    void switchTo(QButtonGroup *group, int id);
    bool onButton(const QPoint &pos) const;

    QButtonGroup *m_displayGroup = nullptr;
    QButtonGroup *m_selectionGroup = nullptr;
    bool m_dragging = false;
    // Pointer position on screen minus pos(), taken at the press; meaningful only while m_dragging
    // is true.
    QPoint m_pressOffset;
};

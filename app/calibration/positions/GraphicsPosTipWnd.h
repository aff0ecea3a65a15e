#pragma once

#include <GraphicsToolTipWnd.h>

// The canvas tip of the calibration page: the position and size in screen pixels of the cabinet
// or board cell under the pointer.
class GraphicsPosTipWnd : public GraphicsToolTipWnd
{
    Q_OBJECT
public:
    explicit GraphicsPosTipWnd(QWidget *parent = nullptr);

    // Cells fill in their values; any other item (a seam line) leaves them as they were.
    void updateGraphicsItem(QGraphicsItem *item) override;

private:
    void buildForm();
    void setValue(const char *label, const QString &text);
};

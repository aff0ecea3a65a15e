#pragma once

#include "quillet_export.h"

#include <QWidget>

class ModuleItem;

namespace Ui {
class posTipWnd;
}

// The small tip that shows a cabinet's x, y, width and height while the pointer rests on it.
class QUILLET_EXPORT posTipWnd : public QWidget
{
    Q_OBJECT

public:
    posTipWnd(ModuleItem *item, QWidget *parent = nullptr);
    ~posTipWnd() override;

    void setValues(int x, int y, int width, int height);
    ModuleItem *moduleItem() const { return m_item; }

protected:
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    Ui::posTipWnd *ui;
    ModuleItem *m_item;
};

#pragma once

#include "quillet_export.h"

#include <QDialog>
#include <QPoint>

class ModuleItem;

namespace Ui {
class ModuleItemRectInfoDlg;
}

// Edits one cabinet's position and size; a cabinet on no port can be deleted from here.
class QUILLET_EXPORT ModuleItemRectInfoDlg : public QDialog
{
    Q_OBJECT

public:
    ModuleItemRectInfoDlg(ModuleItem *item, QWidget *parent = nullptr);
    ~ModuleItemRectInfoDlg() override;

    // Delete was chosen. The dialog runs inside the cabinet's own event handler, so the cabinet
    // removes itself once that handler is done rather than while the dialog still refers to it.
    bool isDeleteRequested() const { return m_deleteRequested; }
    // The cabinet left the diagram while the dialog was open; the dialog then closed itself.
    bool isCabinetGone() const { return m_cabinetGone; }
    // Called by the cabinet as it is deleted.
    void cabinetGone();

private slots:
    void on_btn_Cancel_clicked();
    void on_btn_Accept_clicked();
    void on_btn_Delete_clicked();
    void on_toolBtnClose_clicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Ui::ModuleItemRectInfoDlg *ui;
    ModuleItem *m_item;
    bool m_deleteRequested = false;
    bool m_cabinetGone = false;
    bool m_dragging = false;
    QPoint m_pressPos;
};

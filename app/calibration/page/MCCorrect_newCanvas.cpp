// The calibration page's screen grid: cabinets and LED boards on the canvas, the display types,
// labels, selection, and the test pattern with its start position.
//
// Not built yet apart from resetScreenPrintButtons: the page's construction and entry already run
// these steps, which do nothing until the grid is built here.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QToolButton>

void MCCorrect_new::slot_graphicsSceneDisplayModeChanged(int /*type*/)
{
}

void MCCorrect_new::slot_ModuleItemSelectedChanged(CusGraphicsRectItem * /*item*/)
{
}

void MCCorrect_new::slot_contextMenuQuest(QGraphicsItem * /*item*/, const QPoint & /*pos*/)
{
}

void MCCorrect_new::slot_mouseMove(const QPoint & /*pos*/)
{
}

void MCCorrect_new::slot_paintStartPosChanged()
{
}

void MCCorrect_new::slot_ScreenType(tagScreenType /*type*/)
{
}

void MCCorrect_new::slot_screenModeBtnClicked()
{
}

void MCCorrect_new::slot_pixelOutofRate(float /*rate*/)
{
}

void MCCorrect_new::buildModuleGrid()
{
}

void MCCorrect_new::applyPCBGeometry()
{
}

void MCCorrect_new::updateResetPCBSize()
{
}

void MCCorrect_new::resetScreenPrintButtons()
{
    m_ui->btnScreenPrint->setSwitchStatus(false);
    for (QToolButton *button : {m_ui->btnR, m_ui->btnG, m_ui->btnB, m_ui->btnWhite})
        button->setChecked(false);
}

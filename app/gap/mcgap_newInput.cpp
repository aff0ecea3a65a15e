// Keys, wheel and focus: the number keys choose the colour channel of the seam values and put the
// focus on the average wheel, whose Up and Down keys step it; in the canvas's focus mode the mouse
// wheel steps the wheel button of the current kind.

#include "mcgap_new.h"

#include "GapDataHelper.h"
#include "mcgap_newForm.h"

#include "calibration/dialogs/ResetPCBDlg.h"

#include <CusGraphicsFrame.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>
#include <InteractiveViewBase.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/WheelAnimationButton.h>

#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QSpinBox>
#include <QWheelEvent>

namespace {

// 0 red, 1 green, 2 blue, 3 all for the keys 1 to 4; -1 for any other key.
int channelOfKey(int key)
{
    return key >= Qt::Key_1 && key <= Qt::Key_4 ? key - Qt::Key_1 : -1;
}

} // namespace

WheelAnimationButton *mcgap_new::wheelButton(int kind) const
{
    switch (kind) {
    case UpperLeft:
        return ui->btnUpperleft;
    case Average:
        return ui->btnAverage;
    case BottomRight:
        return ui->btnBottomright;
    default:
        return nullptr;
    }
}

QWidget *mcgap_new::wheelFrame(int kind) const
{
    switch (kind) {
    case UpperLeft:
        return ui->upperleftFrame;
    case Average:
        return ui->averageFrame;
    case BottomRight:
        return ui->bottomrightFrame;
    default:
        return nullptr;
    }
}

void mcgap_new::keyPressEvent(QKeyEvent *event)
{
    const int channel = channelOfKey(event->key());
    if (channel >= 0) {
        m_pGapDataHelper->m_nChannelMode = channel;
        ui->btnAverage->setFocus(Qt::OtherFocusReason);
        return;
    }
    clearFocus();
    if (CusGraphicsFrame *frame = m_pGraphicsWnd->getGraphicsFrame())
        frame->view()->setFocus();
}

void mcgap_new::keyReleaseEvent(QKeyEvent *event)
{
    // Typing a number into the board size or the start position keeps the focus where it is.
    const QWidget *focus = QApplication::focusWidget();
    if (focus) {
        const ResetPCBDlg *resetPcb = ResetPCBDlg::instance();
        const QList<const QWidget *> editors{
            resetPcb->findChild<QSpinBox *>(QStringLiteral("spinBox_Width")),
            resetPcb->findChild<QSpinBox *>(QStringLiteral("spinBox_Height")), ui->spinBoxStartX, ui->spinBoxStartY};
        if (editors.contains(focus))
            return;
    }
    if (channelOfKey(event->key()) < 0)
        return;
    clearFocus();
    if (CusGraphicsFrame *frame = m_pGraphicsWnd->getGraphicsFrame())
        frame->view()->setFocus();
}

void mcgap_new::wheelEvent(QWheelEvent *event)
{
    // A turn over a control that takes turns for a value of its own (a wheel button, the brightness
    // slider, a spin box) was meant for that control, and one over the settings panel for the panel:
    // it only travels on up to here when they could not use it (a slider, or the panel, at its end),
    // and never steps a seam.
    bool notForSeams = false;
    for (const QWidget *under = childAt(event->position().toPoint()); under && under != this;
         under = under->parentWidget()) {
        if (under == ui->stackedWidget
            || (under->isEnabled()
                && (qobject_cast<const WheelAnimationButton *>(under) || qobject_cast<const QAbstractSlider *>(under)
                    || qobject_cast<const QAbstractSpinBox *>(under) || qobject_cast<const QComboBox *>(under)))) {
            notForSeams = true;
            break;
        }
    }
    WheelAnimationButton *button = m_bFocusMode && !notForSeams ? wheelButton(m_nFocusKind) : nullptr;
    const QWidget *frame = wheelFrame(m_nFocusKind);
    if (!button || !frame || !frame->isEnabled()) {
        AbstractWidget::wheelEvent(event);
        return;
    }
    button->updateRollControl(event->angleDelta().y());
}

bool mcgap_new::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress || type == QEvent::Wheel) {
        for (int kind : {Average, BottomRight, UpperLeft}) {
            if (watched == wheelButton(kind) && wheelFrame(kind)->isEnabled())
                m_nFocusKind = kind;
        }
    } else if (type == QEvent::Leave && watched == scene()) {
        scene()->resetLineItemsFocusState();
    }
    return AbstractWidget::eventFilter(watched, event);
}

void mcgap_new::slot_switchParameterAdjustmentBtnFocus()
{
    if (!ui->btnSwitchExtremity->isChecked() || !ui->btnSwitchExtremity->isEnabled()) {
        ui->btnAverage->setFocus(Qt::OtherFocusReason);
        m_nFocusKind = Average;
        return;
    }
    // Average, upper-left, bottom-right, and round again.
    const int next = m_nFocusKind == Average ? UpperLeft : m_nFocusKind == UpperLeft ? BottomRight : Average;
    if (WheelAnimationButton *current = wheelButton(m_nFocusKind))
        current->clearFocus();
    wheelButton(next)->setFocus(Qt::OtherFocusReason);
    m_nFocusKind = next;
}

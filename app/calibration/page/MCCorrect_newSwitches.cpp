// The calibration page's device switches, register tools and gray data, the PCB category and the
// PCB size taken from the 9K parameters or the shared reset-PCB widget.
//
// Not built yet: the construction wires these slots, the entry runs updatePCBCategory,
// slot_connect and slot_ResetPCBSize, and the type panel the feature-list enabling of its buttons;
// they do nothing until the switches are built here.
#include "MCCorrect_new.h"

void MCCorrect_new::slot_Cancel()
{
}

void MCCorrect_new::slot_OK()
{
}

void MCCorrect_new::slot_SCCorrectionSwitch(bool /*isCorrect*/)
{
}

void MCCorrect_new::slot_HDMIByPassStatus(bool /*isByPass*/)
{
}

void MCCorrect_new::slot_9KParaChanged(quint32 /*address*/, quint16 /*length*/)
{
}

void MCCorrect_new::slot_IsShow(bool /*show*/)
{
}

void MCCorrect_new::slot_connect(bool /*connected*/)
{
}

void MCCorrect_new::slot_ResetPCBSize(QSize & /*size*/)
{
}

void MCCorrect_new::updatePCBCategory()
{
}

void MCCorrect_new::applyFeatureListToPicButtons()
{
}

void MCCorrect_new::applyFeatureListToLayerButtons()
{
}

void MCCorrect_new::applyFeatureListToLowGrayButton()
{
}

// The calibration page's coefficient adjustment (the 3 x 3 matrix of the selected modules) and
// multi-batch adjustment (lamp-panel gains in the receiving cards' registers).
//
// Not built yet: the construction calls the senior handlers and wires the nine slider pairs to
// these slots, which do nothing until the adjustment is built here.
#include "MCCorrect_new.h"

void MCCorrect_new::on_checkBox_Change_RR_clicked(bool /*checked*/)
{
}

void MCCorrect_new::on_checkBox_Change_GG_clicked(bool /*checked*/)
{
}

void MCCorrect_new::on_checkBox_Change_BB_clicked(bool /*checked*/)
{
}

void MCCorrect_new::slot_RValueChanged(int /*value*/) {}
void MCCorrect_new::slot_RGValueChanged(int /*value*/) {}
void MCCorrect_new::slot_RBValueChanged(int /*value*/) {}
void MCCorrect_new::slot_GValueChanged(int /*value*/) {}
void MCCorrect_new::slot_GRValueChanged(int /*value*/) {}
void MCCorrect_new::slot_GBValueChanged(int /*value*/) {}
void MCCorrect_new::slot_BValueChanged(int /*value*/) {}
void MCCorrect_new::slot_BRValueChanged(int /*value*/) {}
void MCCorrect_new::slot_BGValueChanged(int /*value*/) {}

void MCCorrect_new::slot_RSliderReleased() {}
void MCCorrect_new::slot_RGSliderReleased() {}
void MCCorrect_new::slot_RBSliderReleased() {}
void MCCorrect_new::slot_GSliderReleased() {}
void MCCorrect_new::slot_GRSliderReleased() {}
void MCCorrect_new::slot_GBSliderReleased() {}
void MCCorrect_new::slot_BSliderReleased() {}
void MCCorrect_new::slot_BRSliderReleased() {}
void MCCorrect_new::slot_BGSliderReleased() {}

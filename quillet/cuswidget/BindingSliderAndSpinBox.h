#pragma once

#include "quillet_export.h"

#include <QObject>

class QSlider;
class QSpinBox;

// Keeps a slider and a spin box in step. sig_valueChanged reports each value while the handle is
// dragged; sig_singleShotValueChange reports settled values: the release of a drag, a click on
// the groove, a key on the slider, a step of the spin box, or an entry typed into it once it is
// finished.
class QUILLET_EXPORT BindingSliderAndSpinBox : public QObject
{
    Q_OBJECT

public:
    // With a null slider or spin box the object connects nothing and never emits.
    BindingSliderAndSpinBox(QSlider *slider, QSpinBox *spinBox, QWidget *parent);
    ~BindingSliderAndSpinBox() override;

    // Shows the pair's value as unknown: the spin box one below the slider's range, reading "-",
    // and neither taking input; or gives them back their range and input (the value is the
    // caller's to set). Emits nothing.
    static void showUnknown(QSlider *slider, QSpinBox *spinBox, bool unknown);

signals:
    void sig_valueChanged(int value);
    void sig_singleShotValueChange(int value);
};

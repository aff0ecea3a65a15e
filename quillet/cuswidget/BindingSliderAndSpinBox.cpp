#include "BindingSliderAndSpinBox.h"

#include <QPointer>
#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

BindingSliderAndSpinBox::BindingSliderAndSpinBox(QSlider *slider, QSpinBox *spinBox, QWidget *parent)
    : QObject(parent)
{
    if (!slider || !spinBox)
        return;
    // A value typed into the box is reported once it is finished (Enter, or the focus leaving the
    // box), not at every keystroke: the owners write each report to the card. Steps, arrow keys
    // and setValue still report at once.
    spinBox->setKeyboardTracking(false);
    // The connections end with the sending widget or with this object; each one reaches the other
    // widget only while it lives.
    const QPointer<QSlider> guardedSlider(slider);
    const QPointer<QSpinBox> guardedSpinBox(spinBox);
    connect(
        slider, &QSlider::valueChanged, this,
        [this, slider, guardedSpinBox](int value) {
            if (guardedSpinBox) {
                const bool wasBlocked = guardedSpinBox->blockSignals(true);
                guardedSpinBox->setValue(value);
                guardedSpinBox->blockSignals(wasBlocked);
            }
            if (slider->isSliderDown())
                emit sig_valueChanged(value);
            else
                emit sig_singleShotValueChange(value);
        },
        Qt::DirectConnection);
    connect(
        spinBox, QOverload<int>::of(&QSpinBox::valueChanged), this,
        [guardedSlider](int value) {
            if (guardedSlider)
                guardedSlider->setValue(value);
        },
        Qt::DirectConnection);
    connect(
        slider, &QSlider::sliderReleased, this, [this, slider] { emit sig_singleShotValueChange(slider->value()); },
        Qt::DirectConnection);
}

BindingSliderAndSpinBox::~BindingSliderAndSpinBox() = default;

void BindingSliderAndSpinBox::showUnknown(QSlider *slider, QSpinBox *spinBox, bool unknown)
{
    const QSignalBlocker sliderQuiet(slider);
    const QSignalBlocker boxQuiet(spinBox);
    spinBox->setMinimum(slider->minimum() - (unknown ? 1 : 0));
    spinBox->setSpecialValueText(unknown ? QStringLiteral("-") : QString());
    if (unknown) {
        spinBox->setValue(spinBox->minimum());
        slider->setValue(slider->minimum());
    }
    spinBox->setEnabled(!unknown);
    slider->setEnabled(!unknown);
}

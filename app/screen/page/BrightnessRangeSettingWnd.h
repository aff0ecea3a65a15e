#pragma once

#include <QDialog>

class QAbstractButton;
class QComboBox;
class QDialogButtonBox;
class QLabel;

// The small dialog in which the user chooses the brightness range of the receiving cards:
// restricted (the cards keep a minimum brightness, so the screen cannot go completely black by
// accident) or complete. The screen page hands it the range read from the card and writes the one
// it reports.
class BrightnessRangeSettingWnd : public QDialog
{
    Q_OBJECT
public:
    explicit BrightnessRangeSettingWnd(QWidget *parent = nullptr);
    ~BrightnessRangeSettingWnd() override;

    // 0 restricted, 1 complete; a value of 2 or more is ignored.
    void setRange(uchar range);

signals:
    void rangeSelected(uchar range);

private slots:
    void on_comboBox_range_currentIndexChanged(int index);
    void on_buttonBox_clicked(QAbstractButton *button);

private:
    struct Form;
    void showTip(int index);

    Form *form = nullptr;
};

/*
 * Lets the user pick one of two brightness ranges and reports the pick by signal, without touching
 * a card itself. Form builds the widgets and wires the slots by object name; the dialog then
 * drives them. The combo box index is the range value throughout: setRange puts it in,
 * rangeSelected carries it out, and showTip picks the explaining text from it.
 */
#include "BrightnessRangeSettingWnd.h"

#include "shell/FramlessDialog.h"
#include "shell/NamedWidget.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kCompleteRange = 1;
constexpr int kTipPointSize = 15;

} // namespace

// The form's own texts are translated in the context "brightnessRangeSettingWnd".
struct BrightnessRangeSettingWnd::Form
{
    // Gives this plain struct its own tr(). The macro ends in private access, so the public label
    // after it is needed for the dialog to reach the members.
    Q_DECLARE_TR_FUNCTIONS(brightnessRangeSettingWnd)

public:
    QVBoxLayout *verticalLayout = nullptr;
    QGridLayout *gridLayout_2 = nullptr;
    QLabel *label = nullptr;
    QComboBox *comboBox_range = nullptr;
    QLabel *label_tip = nullptr;
    QDialogButtonBox *buttonBox = nullptr;

    void setupUi(QDialog *dialog)
    {
        dialog->setObjectName(QStringLiteral("brightnessRangeSettingWnd"));
        dialog->resize(446, 199);
        dialog->setWindowTitle(tr("Form"));
        verticalLayout = new QVBoxLayout(dialog);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        gridLayout_2 = new QGridLayout;
        gridLayout_2->setObjectName(QStringLiteral("gridLayout_2"));
        label = named<QLabel>(dialog, "label");
        label->setText(tr("Brightness range"));
        gridLayout_2->addWidget(label, 0, 0);
        comboBox_range = named<QComboBox>(dialog, "comboBox_range");
        // The order of the items is the value reported: index 0 is restricted, index 1 is complete
        // and must match kCompleteRange.
        comboBox_range->addItem(tr("Restricted"));
        // The trailing space is part of the translation key; without it the lookup finds no match.
        comboBox_range->addItem(tr("Complete "));
        gridLayout_2->addWidget(comboBox_range, 0, 1);
        label_tip = named<QLabel>(dialog, "label_tip");
        QFont font = label_tip->font();
        font.setPointSize(kTipPointSize);
        label_tip->setFont(font);
        label_tip->setWordWrap(true);
        label_tip->setAlignment(Qt::AlignLeading | Qt::AlignLeft | Qt::AlignTop);
        gridLayout_2->addWidget(label_tip, 1, 1);
        gridLayout_2->setColumnStretch(0, 1);
        gridLayout_2->setColumnStretch(1, 3);
        verticalLayout->addLayout(gridLayout_2);
        buttonBox = named<QDialogButtonBox>(dialog, "buttonBox");
        buttonBox->setStandardButtons(QDialogButtonBox::Apply | QDialogButtonBox::Cancel);
        buttonBox->setCenterButtons(true);
        verticalLayout->addWidget(buttonBox);
        // Runs before the slots are connected, so the tip stays empty until setRange or a change
        // by the user fills it.
        comboBox_range->setCurrentIndex(kCompleteRange);
        QMetaObject::connectSlotsByName(dialog);
    }
};

BrightnessRangeSettingWnd::BrightnessRangeSettingWnd(QWidget *parent)
    : QDialog(parent)
    , form(new Form)
{
    form->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    FramlessDialog::outline(this);
    form->buttonBox->button(QDialogButtonBox::Apply)->setText(tr("OK"));
    form->buttonBox->button(QDialogButtonBox::Cancel)->setText(tr("Cancel"));
}

BrightnessRangeSettingWnd::~BrightnessRangeSettingWnd()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete form;
}

void BrightnessRangeSettingWnd::setRange(uchar range)
{
    if (range >= form->comboBox_range->count())
        return;
    form->comboBox_range->setCurrentIndex(range);
    // Needed when the index does not change: with range 1 the box already stands at 1, emits
    // nothing, and the tip would stay empty.
    showTip(range);
}

void BrightnessRangeSettingWnd::on_comboBox_range_currentIndexChanged(int index)
{
    showTip(index);
}

void BrightnessRangeSettingWnd::on_buttonBox_clicked(QAbstractButton *button)
{
    // An Apply button does not make the box emit accepted(), so its role is tested here.
    if (form->buttonBox->buttonRole(button) == QDialogButtonBox::ApplyRole) {
        // Emitted before accept(), so directly connected receivers finish before exec() returns.
        emit rangeSelected(uchar(form->comboBox_range->currentIndex()));
        accept();
    } else {
        reject();
    }
}

void BrightnessRangeSettingWnd::showTip(int index)
{
    form->label_tip->setText(index == kCompleteRange
                                 ? tr("Full range display indicates that the brightness of the receiving card screen "
                                      "removes the minimum brightness limit.")
                                 : tr("The 'Restricted' range indicates that there is a minimum brightness value limit "
                                      "for the receiving card screen brightness, to avoid accidental operation of "
                                      "turning the screen completely black."));
}

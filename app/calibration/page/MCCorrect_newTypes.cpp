// The calibration page's correction-type panel: the four kinds of comboBox_Type and, within a kind,
// the radio buttons of frame_19 that pick the type code and layer the data workflow uses.
#include "MCCorrect_new.h"

#include "MCCorrect_newForm.h"

#include "calibration/coefimage/SimulateCoeffImage.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "shell/ReCardFeatureList.h"

#include <GraphicsWnd.h>
#include <VDLAbstractSCItem.h>
#include <VDLSCItemManager.h>

#include <QBrush>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace {

using Form = MCCorrect_newForm;

// Kinds of comboBox_Type.
constexpr int kGeneralKind = 0;
constexpr int kAdvancedColorKind = 1;
constexpr int kBrightnessFullGrayKind = 2;
constexpr int kColorFullGrayKind = 3;

// The sender-card class whose walls take DC correction data only.
constexpr int kDcSenderCardClass = 7;

const QColor kRefusedItemColor(212, 216, 220);

// The combo box's model keeps an item's flags under this role; 0 disables the item.
constexpr int kItemFlagsRole = Qt::UserRole - 1;

// The layer slots leave alone.
constexpr int kLayerUnchanged = -1;

struct TypeCell
{
    QRadioButton *Form::*button;
    int row;
    int column;
};

// Every type button of the senior layout, in its cell of gridLayout_2.
const TypeCell kSeniorCells[] = {
    {&Form::radioBtn4P, 0, 1},  {&Form::radioBtnSixPic, 0, 2}, {&Form::radioBtnEightPic, 0, 3},
    {&Form::radioBtn10Pic, 1, 1}, {&Form::radioBtnLowGray, 1, 2}, {&Form::radioBtn1L, 1, 3},
    {&Form::radioBtn2L, 2, 1},  {&Form::radioBtn3L, 2, 2},     {&Form::radioBtn4L, 2, 3},
    {&Form::radioBtnCH, 3, 1},  {&Form::radioBtnCHZIP, 3, 2},  {&Form::radioBtnALL, 3, 3},
};

// The general kind: the four picture types.
const TypeCell kGeneralCells[] = {
    {&Form::radioBtn4P, 0, 1}, {&Form::radioBtnSixPic, 0, 2}, {&Form::radioBtnEightPic, 0, 3}, {&Form::radioBtn10Pic, 1, 1}};

const TypeCell kAdvancedColorCells[] = {{&Form::radioBtnCH, 0, 1}, {&Form::radioBtnCHZIP, 0, 2}};
const TypeCell kFullGrayCells[] = {{&Form::radioBtnALL, 0, 1}};

template <std::size_t N>
void placeTypeButtons(Form &form, const TypeCell (&cells)[N])
{
    for (const TypeCell &cell : cells) {
        QRadioButton *button = form.*cell.button;
        form.gridLayout_2->addWidget(button, cell.row, cell.column);
        button->show();
    }
}

void setTypeItemAllowed(QComboBox *combo, int index, bool allowed)
{
    if (allowed) {
        combo->setItemData(index, int(Qt::ItemIsSelectable | Qt::ItemIsEnabled), kItemFlagsRole);
        combo->setItemData(index, QBrush(), Qt::BackgroundRole);
    } else {
        combo->setItemData(index, 0, kItemFlagsRole);
        combo->setItemData(index, QBrush(kRefusedItemColor), Qt::BackgroundRole);
    }
}

// The Low Gray button is offered for these driver chips only.
bool offersLowGray(quint8 chipCode)
{
    return chipCode == 0xA1 || chipCode == 0xA2 || chipCode == 0xAD;
}

} // namespace

void MCCorrect_new::selectCorrectType(int code, int layer)
{
    if (layer != kLayerUnchanged) {
        m_layerIndex = layer;
        document()->setLayerIndex(quint8(layer));
    }
    setCurrentCorrectType(code);
    // The board panel shows what the layer of this type holds for the board left selected: a rate
    // typed next goes onto that layer with the rates it holds, not with another layer's.
    if (m_displayType == GraphicsWnd::PcbDisplay) {
        const QList<CusGraphicsRectItem *> cells = selectedCells();
        if (!cells.isEmpty())
            loadSelectedModuleCoefficients(cells.first());
    }
    // A simulation window made later takes the current type when it renders.
    if (layer != kLayerUnchanged && m_simulateWnd)
        m_simulateWnd->setConvertType(code);
}

void MCCorrect_new::on_radioBtn4P_clicked()
{
    selectCorrectType(CorrectType_4P, 0);
}

void MCCorrect_new::on_radioBtnSixPic_clicked()
{
    selectCorrectType(CorrectType_6P, 0);
}

void MCCorrect_new::on_radioBtnEightPic_clicked()
{
    selectCorrectType(CorrectType_8P, 0);
}

void MCCorrect_new::on_radioBtn10Pic_clicked()
{
    selectCorrectType(CorrectType_10P, 0);
}

void MCCorrect_new::on_radioBtnLowGray_clicked()
{
    selectCorrectType(CorrectType_2P_LowGray, 0);
}

void MCCorrect_new::on_radioBtn1L_clicked()
{
    selectCorrectType(CorrectType_1L, 0);
}

void MCCorrect_new::on_radioBtn2L_clicked()
{
    selectCorrectType(CorrectType_2L, 1);
}

void MCCorrect_new::on_radioBtn3L_clicked()
{
    selectCorrectType(CorrectType_3L, 2);
}

void MCCorrect_new::on_radioBtn4L_clicked()
{
    selectCorrectType(CorrectType_4L, 3);
}

void MCCorrect_new::on_radioBtnCH_clicked()
{
    selectCorrectType(CorrectType_CH, 4);
}

void MCCorrect_new::on_radioBtnCHZIP_clicked()
{
    selectCorrectType(CorrectType_CHZIP, 4);
}

void MCCorrect_new::on_radioBtnALL_clicked()
{
    selectCorrectType(CorrectType_ALL, 0);
}

void MCCorrect_new::on_radioBtnDC_Lum_clicked()
{
    selectCorrectType(CorrectType_DC_Lum, kLayerUnchanged);
}

void MCCorrect_new::on_radioBtnDC_Chroma_clicked()
{
    selectCorrectType(CorrectType_DC_Chroma, kLayerUnchanged);
}

void MCCorrect_new::enableAllCorrectTypeItems()
{
    for (int index = 0; index < m_ui->comboBox_Type->count(); ++index)
        setTypeItemAllowed(m_ui->comboBox_Type, index, true);
    m_ui->radioBtnCH->setEnabled(true);
    m_ui->radioBtnCHZIP->setEnabled(true);
    m_advancedColorAllowed = true;
    m_fullGrayColorAllowed = true;
}

void MCCorrect_new::applyFeatureListToTypeItems()
{
    ReCardFeatureList *features = ReCardFeatureList::instance();
    if (!features->featureListIsValidFor(pageCardHandle())) {
        enableAllCorrectTypeItems();
        return;
    }
    m_advancedColorAllowed = features->showAdvancedColor();
    setTypeItemAllowed(m_ui->comboBox_Type, kAdvancedColorKind, m_advancedColorAllowed);
    m_ui->radioBtnCH->setEnabled(m_advancedColorAllowed);
    m_ui->radioBtnCHZIP->setEnabled(m_advancedColorAllowed);

    m_fullGrayColorAllowed = features->showFullGrayColor();
    setTypeItemAllowed(m_ui->comboBox_Type, kColorFullGrayKind, m_fullGrayColorAllowed);
}

void MCCorrect_new::resetCorrectTypeButtons()
{
    for (QRadioButton *button : {m_ui->radioBtn4P, m_ui->radioBtnSixPic, m_ui->radioBtnEightPic, m_ui->radioBtn10Pic})
        button->show();
    for (QWidget *widget :
         {static_cast<QWidget *>(m_ui->radioBtnLowGray), static_cast<QWidget *>(m_ui->radioBtn1L),
          static_cast<QWidget *>(m_ui->radioBtn2L), static_cast<QWidget *>(m_ui->radioBtn3L),
          static_cast<QWidget *>(m_ui->radioBtn4L), static_cast<QWidget *>(m_ui->radioBtnCH),
          static_cast<QWidget *>(m_ui->radioBtnCHZIP), static_cast<QWidget *>(m_ui->radioBtnALL),
          static_cast<QWidget *>(m_ui->label_send)})
        widget->hide();
    for (const TypeCell &cell : kSeniorCells)
        m_ui->gridLayout_2->removeWidget(m_ui.get()->*cell.button);
    m_ui->gridLayout_2->removeWidget(m_ui->label_send);
}

void MCCorrect_new::offerLowGray()
{
    if (!offersLowGray(m_chipCode))
        return;
    // The senior layout has placed it already.
    if (m_ui->gridLayout_2->indexOf(m_ui->radioBtnLowGray) < 0)
        m_ui->gridLayout_2->addWidget(m_ui->radioBtnLowGray, 1, 2);
    m_ui->radioBtnLowGray->show();
    applyFeatureListToLowGrayButton();
}

void MCCorrect_new::setCorrectTypeLayer(int type)
{
    resetCorrectTypeButtons();
    m_ui->label_send->show();
    m_ui->gridLayout_2->addWidget(m_ui->label_send, 0, 0);

    // A kind the cards' feature list refuses falls back to the general kind.
    if ((type == kAdvancedColorKind && !m_advancedColorAllowed) || (type == kColorFullGrayKind && !m_fullGrayColorAllowed)) {
        m_registerData = QByteArray(1, '\0');
        m_typeIndex = 0;
        type = kGeneralKind;
    }

    if (m_ui->checkBox->isChecked() || type < kGeneralKind || type > kColorFullGrayKind) {
        placeTypeButtons(*m_ui, kSeniorCells);
        m_ui->radioBtnEightPic->setChecked(true);
        offerLowGray();
        on_radioBtnEightPic_clicked();
        applyFeatureListToLayerButtons();
        applyFeatureListToPicButtons();
        return;
    }

    // The other kinds show their own buttons only.
    if (type != kGeneralKind) {
        for (const TypeCell &cell : kGeneralCells)
            (m_ui.get()->*cell.button)->hide();
    }
    switch (type) {
    case kGeneralKind:
        placeTypeButtons(*m_ui, kGeneralCells);
        m_ui->radioBtnEightPic->setChecked(true);
        applyFeatureListToPicButtons();
        offerLowGray();
        on_radioBtnEightPic_clicked();
        break;
    case kAdvancedColorKind:
        placeTypeButtons(*m_ui, kAdvancedColorCells);
        m_ui->radioBtnCH->setChecked(true);
        selectCorrectType(CorrectType_CH, 4);
        break;
    case kBrightnessFullGrayKind:
        placeTypeButtons(*m_ui, kFullGrayCells);
        m_ui->radioBtnALL->setChecked(true);
        selectCorrectType(CorrectType_4L, 3);
        break;
    default:
        placeTypeButtons(*m_ui, kFullGrayCells);
        m_ui->radioBtnALL->setChecked(true);
        selectCorrectType(CorrectType_ALL, 0);
        break;
    }
}

void MCCorrect_new::checkSenderCardClass()
{
    // The card the page shows decides, whatever other cards are connected.
    const QUuid card = pageCard();
    const VDL::SCItem::VDLAbstractSCItem *item =
        card.isNull() ? nullptr : VDL::SCItem::VDLSCItemManager::getInstance()->getItemByInternalUuid(card);
    if (item && item->senderCardClass() == kDcSenderCardClass) {
        setCurrentCorrectType(CorrectType_DC_Lum);
        m_ui->frame_18->hide();
        m_ui->frame_19->hide();
        return;
    }
    m_ui->frame_18->show();
    m_ui->frame_19->show();
    m_ui->radioBtnDC_Lum->hide();
    m_ui->radioBtnDC_Chroma->hide();
    // The DC type of a lone DC card goes with it: the type buttons shown decide what is sent.
    const int type = currentCorrectType();
    if (type != CorrectType_DC_Lum && type != CorrectType_DC_Chroma)
        return;
    QAbstractButton *checked = m_correctTypeGroup->checkedButton();
    const int checkedType = m_correctTypeGroup->checkedId();
    if (checked && checked->isEnabled() && checkedType != CorrectType_DC_Lum && checkedType != CorrectType_DC_Chroma) {
        checked->click();
        return;
    }
    m_ui->radioBtnEightPic->setChecked(true);
    on_radioBtnEightPic_clicked();
}

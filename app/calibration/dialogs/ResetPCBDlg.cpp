#include "ResetPCBDlg.h"

#include "shell/ICore.h"

#include <cuswidget/MCCusSwitchButton.h>

#include <QBoxLayout>
#include <QDebug>
#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>

namespace {

// Boards of any side that divides the cabinet's are taken (fitsCabinet keeps the divisor from 0);
// the box shows the side in force, however small.
constexpr int kMinBoardSide = 1;
constexpr int kFirstBoardSide = 32;
constexpr int kMaxBoardSide = 65535;

QFont pointFont(const QFont &base, int pointSize, int weight = -1)
{
    QFont font = base;
    font.setPointSize(pointSize);
    if (weight >= 0)
        font.setWeight(weight);
    return font;
}

} // namespace

bool ResetPCBDlg::fitsCabinet(int side, int cabinetSide)
{
    return side > 0 && side <= cabinetSide && cabinetSide % side == 0;
}

ResetPCBDlg *ResetPCBDlg::instance()
{
    // A page that owned the widget may have taken it along when it went: a new one is made then.
    static QPointer<ResetPCBDlg> s_instance;
    static QMutex s_mutex;
    if (!s_instance) {
        QMutexLocker lock(&s_mutex);
        if (!s_instance)
            s_instance = new ResetPCBDlg;
    }
    return s_instance;
}

ResetPCBDlg::ResetPCBDlg(QWidget *parent)
    : QWidget(parent)
{
    buildUi();
    QMetaObject::connectSlotsByName(this);
}

void ResetPCBDlg::buildUi()
{
    setObjectName(QStringLiteral("ResetPCBDlg"));
    resize(180, 44);
    setWindowTitle(tr("Form"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    auto *title = new QFrame(this);
    title->setObjectName(QStringLiteral("frame_Title"));
    m_titleRow = new QHBoxLayout(title);
    QHBoxLayout *titleRow = m_titleRow;
    titleRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    titleRow->setContentsMargins(0, 0, 0, 0);
    auto *radio = new QRadioButton(title);
    radio->setObjectName(QStringLiteral("radioButton_ResetPCBDlg"));
    titleRow->addWidget(radio);
    m_caption = new QLabel(tr("ResetPCBSize"), title);
    m_caption->setObjectName(QStringLiteral("label_ResetPCBSize"));
    titleRow->addWidget(m_caption);
    restoreHeadingStyle();
    titleRow->addStretch(1);
    m_switch = new MCCusSwitchButton(title);
    m_switch->setObjectName(QStringLiteral("btnSwitchEnable"));
    m_switch->setFont(pointFont(m_switch->font(), 12));
    titleRow->addWidget(m_switch);
    layout->addWidget(title);

    m_sizeFrame = new QFrame(this);
    m_sizeFrame->setObjectName(QStringLiteral("frame_PCBSize"));
    auto *sizeRow = new QHBoxLayout(m_sizeFrame);
    sizeRow->setObjectName(QStringLiteral("horizontalLayout"));
    sizeRow->setSpacing(0);
    sizeRow->setContentsMargins(0, 0, 0, 0);
    const auto addSide = [this, sizeRow](const char *labelName, const QString &text, const char *boxName) {
        auto *label = new QLabel(text, m_sizeFrame);
        label->setObjectName(QString::fromLatin1(labelName));
        label->setMinimumWidth(50);
        label->setFont(pointFont(label->font(), 12));
        sizeRow->addWidget(label);
        auto *box = new QSpinBox(m_sizeFrame);
        box->setObjectName(QString::fromLatin1(boxName));
        box->setMinimumWidth(45);
        box->setAlignment(Qt::AlignCenter);
        box->setRange(kMinBoardSide, kMaxBoardSide);
        box->setValue(kFirstBoardSide);
        sizeRow->addWidget(box);
        return box;
    };
    sizeRow->addStretch(1);
    m_width = addSide("label_Width", tr("Width:"), "spinBox_Width");
    sizeRow->addStretch(1);
    m_height = addSide("label_Height", tr("Height:"), "spinBox_Height");
    sizeRow->addStretch(1);
    layout->addWidget(m_sizeFrame);
}

void ResetPCBDlg::setHeadingStyle(const QFont &font, int spacing)
{
    m_caption->setFont(font);
    m_titleRow->setSpacing(spacing);
}

void ResetPCBDlg::restoreHeadingStyle()
{
    m_caption->setFont(pointFont(font(), 15, 75));
    m_titleRow->setSpacing(0);
}

void ResetPCBDlg::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        restoreHeadingStyle();
    QWidget::changeEvent(event);
}

void ResetPCBDlg::setSizes(QSize moduleSize, QSize pcbSize)
{
    m_moduleSize = moduleSize;
    // While the custom size is in force the pages cut by it and hand it here: the size the switch
    // gives back when turned off stays the wall's own.
    if (!m_switch->isChecked())
        m_defaultPCBSize = pcbSize;
    m_resetSize = pcbSize;
    if (pcbSize.width() == 0 || pcbSize.height() == 0)
        m_resetSize = moduleSize;
    m_width->setValue(m_resetSize.width());
    m_height->setValue(m_resetSize.height());
}

void ResetPCBDlg::showCardSizes(QSize moduleSize, QSize pcbSize)
{
    if (m_switch->isChecked() && pcbSize != m_resetSize) {
        m_switch->setSwitchStatus(false);
        m_width->setEnabled(true);
        m_height->setEnabled(true);
    }
    setSizes(moduleSize, pcbSize);
    // Also with the switch left on (the card is cut by the size it shows), the size it gives back
    // is this card's: the one kept was the card shown before.
    setCardBoardSize(pcbSize);
}

void ResetPCBDlg::on_spinBox_Width_editingFinished()
{
    const int value = m_width->value();
    if (fitsCabinet(value, m_moduleSize.width()))
        m_resetSize.setWidth(value);
    else
        m_width->setValue(m_resetSize.width());
}

void ResetPCBDlg::on_spinBox_Height_editingFinished()
{
    const int value = m_height->value();
    if (fitsCabinet(value, m_moduleSize.height())) {
        m_resetSize.setHeight(value);
        if (m_switch->isChecked())
            qDebug() << "ResetPCBDlg reset height =" << value;
    } else {
        m_height->setValue(m_resetSize.height());
    }
}

void ResetPCBDlg::on_btnSwitchEnable_clicked()
{
    const bool on = m_switch->isChecked();
    m_switch->setSwitchStatus(on);
    m_width->setEnabled(!on);
    m_height->setEnabled(!on);
    // Receivers get a copy: the widget's own sizes stay its own.
    QSize size = on ? m_resetSize : m_defaultPCBSize;
    emit sig_ResetPCBSize(size);
    // A page that refused the size put the switch back (undoSwitch): nothing was taken.
    if (m_switch->isChecked() != on)
        return;
    if (QStatusBar *bar = Core::ICore::statusBar())
        bar->showMessage(tr("Reset PCBSize Success!"), 1000);
}

void ResetPCBDlg::undoSwitch()
{
    const bool on = !m_switch->isChecked();
    m_switch->setSwitchStatus(on);
    m_width->setEnabled(!on);
    m_height->setEnabled(!on);
}

void ResetPCBDlg::on_radioButton_ResetPCBDlg_clicked()
{
    m_sizeFrame->setVisible(m_sizeFrame->isHidden());
}

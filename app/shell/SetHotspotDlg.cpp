/*
 * Lets the user edit a hotspot record in a small window and writes it to one card. The constructor
 * builds the widgets, fills them from the record and then connects the slots by name; setRecord
 * can refill them later. OK takes the merged record from record(), sends it to the card in m_card,
 * has the result shown and closes the window. The constructor takes no card, so setCard has to
 * come before OK if anything is to be written.
 */
#include "SetHotspotDlg.h"

#include "device/CardHandle.h"
#include "ICore.h"
#include "MainWindowHelpers.h"
#include "ShownCard.h"

#include <DAPI.h>

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {
constexpr int kHotspotTimeoutMs = 2000;
constexpr int kHotspotResultMs = 2500;
} // namespace

// connectSlotsByName pairs on_..._clicked slots with children by object name, so it has to run
// after buildUi has created them.
SetHotspotDlg::SetHotspotDlg(VDL::HotspotInfo info, QWidget *parent)
    : QWidget(parent)
    , m_info(std::move(info))
{
    buildUi();
    setRecord(m_info);
    QMetaObject::connectSlotsByName(this);
}

void SetHotspotDlg::setRecord(const VDL::HotspotInfo &info)
{
    // The whole record is kept, not just the three values shown, because record() starts from it
    // to give back the fields that have no widget.
    m_info = info;
    // Any non-zero switch byte ticks the box, but record() writes a ticked box as 1: a byte read
    // as 2 goes back as 1 even when the user changes nothing.
    m_checkBoxAuto->setChecked(m_info.ucSwitch != 0);
    m_lineEditSSID->setText(m_info.strSSID);
    m_lineEditPassWord->setText(m_info.strPassword);
}

void SetHotspotDlg::buildUi()
{
    setObjectName(QStringLiteral("SetHotspotDlg"));
    // A plain window: the style sheet gives it the program's surface only when it draws its background.
    setAttribute(Qt::WA_StyledBackground);
    resize(320, 340);
    setWindowTitle(tr("热点设置"));
    auto *column = new QVBoxLayout(this);
    m_checkBoxAuto = new QCheckBox(tr("无线热点开关"), this);
    m_checkBoxAuto->setObjectName(QStringLiteral("checkBoxAuto"));
    column->addWidget(m_checkBoxAuto);

    auto *grid = new QGridLayout;
    m_labelSSID = new QLabel(tr("SSID："), this);
    m_labelSSID->setObjectName(QStringLiteral("labelSSID"));
    m_labelSSID->setMinimumWidth(100);
    m_labelSSID->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_lineEditSSID = new QLineEdit(this);
    m_lineEditSSID->setObjectName(QStringLiteral("lineEditSSID"));
    m_labelPassWord = new QLabel(tr("输入密码："), this);
    m_labelPassWord->setObjectName(QStringLiteral("labelPassWord"));
    m_labelPassWord->setMinimumWidth(100);
    m_labelPassWord->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Hidden while typed, shown on request: the hotspot password is a secret of the card.
    m_lineEditPassWord = new QLineEdit(this);
    m_lineEditPassWord->setObjectName(QStringLiteral("lineEditPassWord"));
    m_lineEditPassWord->setEchoMode(QLineEdit::Password);
    m_checkBoxShowPassword = new QCheckBox(tr("显示密码"), this);
    m_checkBoxShowPassword->setObjectName(QStringLiteral("checkBoxShowPassword"));
    // Only the display changes here: the text stays in the editor, so record() returns the same
    // password in either echo mode.
    connect(m_checkBoxShowPassword, &QCheckBox::toggled, this, [this](bool shown) {
        m_lineEditPassWord->setEchoMode(shown ? QLineEdit::Normal : QLineEdit::Password);
    });
    grid->addWidget(m_labelSSID, 0, 0);
    grid->addWidget(m_lineEditSSID, 0, 1);
    grid->addWidget(m_labelPassWord, 1, 0);
    grid->addWidget(m_lineEditPassWord, 1, 1);
    grid->addWidget(m_checkBoxShowPassword, 2, 1);
    column->addLayout(grid);
    column->addStretch();

    MainWindowHelpers::addOkCancelRow(this, column, m_btnOK, tr("确定"), m_btnCancel, tr("取消"));
}

VDL::HotspotInfo SetHotspotDlg::record() const
{
    // Whether the SSID is broadcast and how the hotspot is secured are the card's: the dialog shows
    // neither, so both go back as read.
    VDL::HotspotInfo info = m_info;
    info.ucSwitch = m_checkBoxAuto->isChecked() ? 1 : 0;
    info.strSSID = m_lineEditSSID->text();
    info.strPassword = m_lineEditPassWord->text();
    return info;
}

void SetHotspotDlg::on_btnOK_clicked()
{
    // The dialog's card, or none when it is no longer connected.
    const DAPI::EResult result = CardHandle::of(m_card).WriteHotspotInfo(record(), false, kHotspotTimeoutMs);
    // The window closes whether the write succeeded or failed, so this message is what tells the
    // user of a failure.
    Core::ICore::showCardListResult(result, kHotspotResultMs);
    close();
}

void SetHotspotDlg::on_btnCancel_clicked()
{
    close();
}

void SetHotspotDlg::keyPressEvent(QKeyEvent *event)
{
    // Escape with a modifier, such as Shift+Escape, does not count as Cancel and goes to QWidget's
    // own handling.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        on_btnCancel_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

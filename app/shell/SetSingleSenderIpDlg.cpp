#include "SetSingleSenderIpDlg.h"

#include "device/CardHandle.h"
#include "ICore.h"
#include "MainWindowHelpers.h"
#include "ShownCard.h"

#include <DAPI.h>
#include <cuswidget/QIPLineEdit.h>

#include <QCheckBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int kTimeoutMs = 2000;
constexpr int kResultMs = 2500;
// Mode byte of the record: the card's own values for an automatic and a fixed address.
constexpr quint8 kAutomaticMode = 1;
constexpr quint8 kFixedMode = 2;

// Editor rows in the order of the record's address fields.
struct AddressRow
{
    const char *labelName;
    const char *editorName;
    const char *text;
    QIPLineEdit *SetSingleSenderIpDlg::*editor;
};

// The editor takes only a valid address and keeps its fields otherwise: they are emptied first,
// so that a record without that address shows none rather than what the editor held before.
void showAddress(QIPLineEdit *editor, const QString &address)
{
    for (QLineEdit *field : editor->findChildren<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly))
        field->clear();
    editor->setText(address);
}

// An editor left empty gives an empty address, not the bare dots between its fields.
QString addressOf(const QIPLineEdit *editor)
{
    const QString text = editor->text();
    return text == QLatin1String("...") ? QString() : text;
}

} // namespace

SetSingleSenderIpDlg::SetSingleSenderIpDlg(VDL::SingleSenderIPInfo info, QWidget *parent)
    : QWidget(parent)
    , m_stuSingleSenderIPInfo(std::move(info))
{
    buildUi();
    setRecord(m_stuSingleSenderIPInfo);
    QMetaObject::connectSlotsByName(this);
}

void SetSingleSenderIpDlg::setRecord(const VDL::SingleSenderIPInfo &info)
{
    m_stuSingleSenderIPInfo = info;
    const bool fixed = m_stuSingleSenderIPInfo.ucFixedIP != 0;
    m_checkBoxAuto->setChecked(false);
    m_checkBoxManual->setChecked(fixed);
    setEditorsEnabled(fixed);
    (fixed ? m_checkBoxManual : m_checkBoxAuto)->setChecked(true);
    const QStringList values = {m_stuSingleSenderIPInfo.strIP, m_stuSingleSenderIPInfo.strSubnetMask,
                                m_stuSingleSenderIPInfo.strGateway, m_stuSingleSenderIPInfo.strDNS1,
                                m_stuSingleSenderIPInfo.strDNS2};
    const QList<QIPLineEdit *> fields = editors();
    for (int i = 0; i < fields.size(); ++i)
        showAddress(fields.at(i), values.at(i));
}

void SetSingleSenderIpDlg::buildUi()
{
    static const AddressRow rows[] = {
        {"labelIP", "lineEditIP", QT_TR_NOOP("IP地址(I)："), &SetSingleSenderIpDlg::m_lineEditIP},
        {"labelSubNetMask", "lineEditSubNetMask", QT_TR_NOOP("子网掩码(U)："), &SetSingleSenderIpDlg::m_lineEditSubNetMask},
        {"labelGateWay", "lineEditGateWay", QT_TR_NOOP("网关(D)："), &SetSingleSenderIpDlg::m_lineEditGateWay},
        {"labelDNS1", "lineEditDNS1", QT_TR_NOOP("DNS1："), &SetSingleSenderIpDlg::m_lineEditDNS1},
        {"labelDNS2", "lineEditDNS2", QT_TR_NOOP("DNS2："), &SetSingleSenderIpDlg::m_lineEditDNS2},
    };
    setObjectName(QStringLiteral("SetSingleSenderIpDlg"));
    // A plain window: the style sheet gives it the program's surface only when it draws its background.
    setAttribute(Qt::WA_StyledBackground);
    resize(320, 340);
    setWindowTitle(tr("IP信息"));
    auto *column = new QVBoxLayout(this);
    m_checkBoxAuto = new QCheckBox(tr("自动获取IP"), this);
    m_checkBoxAuto->setObjectName(QStringLiteral("checkBoxAuto"));
    m_checkBoxManual = new QCheckBox(tr("使用下面IP地址"), this);
    m_checkBoxManual->setObjectName(QStringLiteral("checkBoxManual"));
    column->addWidget(m_checkBoxAuto);
    column->addWidget(m_checkBoxManual);

    auto *grid = new QGridLayout;
    int line = 0;
    for (const AddressRow &row : rows) {
        auto *label = new QLabel(tr(row.text), this);
        label->setObjectName(QString::fromLatin1(row.labelName));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        auto *editor = new QIPLineEdit(this);
        editor->setObjectName(QString::fromLatin1(row.editorName));
        this->*row.editor = editor;
        grid->addWidget(label, line, 0);
        grid->addWidget(editor, line, 1);
        ++line;
    }
    column->addLayout(grid);
    column->addStretch();

    MainWindowHelpers::addOkCancelRow(this, column, m_btnOK, tr("确定"), m_btnCancel, tr("取消"));
}

QList<QIPLineEdit *> SetSingleSenderIpDlg::editors() const
{
    return {m_lineEditIP, m_lineEditSubNetMask, m_lineEditGateWay, m_lineEditDNS1, m_lineEditDNS2};
}

void SetSingleSenderIpDlg::setEditorsEnabled(bool enabled)
{
    for (QIPLineEdit *editor : editors())
        editor->setEnabled(enabled);
}

VDL::SingleSenderIPInfo SetSingleSenderIpDlg::record() const
{
    VDL::SingleSenderIPInfo info;
    if (m_checkBoxAuto->isChecked()) {
        info.ucMode = kAutomaticMode;
        info.ucFixedIP = 0;
    } else {
        info.ucMode = kFixedMode;
        info.ucFixedIP = 1;
        info.strIP = addressOf(m_lineEditIP);
        info.strSubnetMask = addressOf(m_lineEditSubNetMask);
        info.strGateway = addressOf(m_lineEditGateWay);
        info.strDNS1 = addressOf(m_lineEditDNS1);
        info.strDNS2 = addressOf(m_lineEditDNS2);
    }
    info.strRandomCode = m_stuSingleSenderIPInfo.strRandomCode;
    return info;
}

void SetSingleSenderIpDlg::on_btnOK_clicked()
{
    // The record code names the card's address record; it stays out of the log.
    const VDL::SingleSenderIPInfo info = record();
    qDebug() << "SetSingleSenderIpDlg: writing the address record, fixed =" << info.ucFixedIP;
    // The dialog's card, or none when it is no longer connected.
    const DAPI::EResult result = CardHandle::of(m_card).WriteDeviceIPInfo(info, false, kTimeoutMs);
    Core::ICore::showCardListResult(result, kResultMs);
    close();
}

void SetSingleSenderIpDlg::on_btnCancel_clicked()
{
    close();
}

void SetSingleSenderIpDlg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        on_btnCancel_clicked();
        return;
    }
    QWidget::keyPressEvent(event);
}

void SetSingleSenderIpDlg::on_checkBoxAuto_clicked(bool checked)
{
    m_checkBoxManual->setChecked(!checked);
    setEditorsEnabled(!checked);
}

void SetSingleSenderIpDlg::on_checkBoxManual_clicked(bool checked)
{
    m_checkBoxAuto->setChecked(!checked);
    setEditorsEnabled(checked);
}

/*
 * Lets the user edit a port byte and a card index through spin boxes and two broadcast check
 * boxes. The constructor decodes the caller's values into the widgets, and the OK slot encodes
 * them back before it accepts; Cancel leaves them untouched. Both pointers must be non-null and
 * stay valid as long as the dialog can be confirmed.
 */
#include "SelectPortAndReceiverForm.h"

#include "ui_SelectPortAndReceiverForm.h"

#include <PortByte.h>

SelectPortAndReceiverForm::SelectPortAndReceiverForm(unsigned char *port, unsigned short *index,
                                                     EDisplayType type, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::SelectPortAndReceiverForm)
    , m_port(port)
    , m_index(index)
{
    // setupUi also connects the on_..._clicked slots by name, so a slot and its widget must be
    // renamed together.
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    const bool portRowOnly = type == DisplayPortRowOnly;
    ui->label_subPort->setVisible(!portRowOnly);
    ui->spinBox_SubPortIndex->setVisible(!portRowOnly);
    // DisplaySubPortRow leaves the receiver row as setupUi made it.
    if (type != DisplaySubPortRow) {
        ui->label_receiver->setVisible(!portRowOnly);
        ui->spinBox_ReceiverIndex->setVisible(!portRowOnly);
        ui->checkBox_Broadcast_Receiver->setVisible(!portRowOnly);
    }

    const unsigned char byte = *m_port;
    // Low five bits of 31 name no single port the chooser offers: read them as all ports.
    const bool allPorts = PortByte::port(byte) == PortByte::kPortMask;
    // The boxes count from 1 and the stored values from 0, so port 0 shows as 1.
    ui->spinBox_PortIndex->setValue(allPorts ? 1 : PortByte::port(byte) + 1);
    ui->spinBox_SubPortIndex->setValue(allPorts ? 1 : PortByte::subPort(byte) + 1);
    ui->checkBox_Broadcast_Port->setChecked(allPorts);
    // setChecked does not emit clicked, so the slots below do not run here and the enabled state
    // is set directly.
    ui->spinBox_PortIndex->setEnabled(!allPorts);
    ui->spinBox_SubPortIndex->setEnabled(!allPorts);

    const bool allCards = *m_index == PortByte::kAllReceivingCards;
    ui->spinBox_ReceiverIndex->setValue(allCards ? 1 : *m_index + 1);
    ui->checkBox_Broadcast_Receiver->setChecked(allCards);
    ui->spinBox_ReceiverIndex->setEnabled(!allCards);
}

SelectPortAndReceiverForm::~SelectPortAndReceiverForm()
{
    delete ui;
}

void SelectPortAndReceiverForm::on_pushButton_OK_clicked()
{
    // Hidden rows are read too, so both values are written whichever rows are shown.
    const int port = ui->spinBox_PortIndex->value() - 1;
    const int subPort = ui->spinBox_SubPortIndex->value() - 1;
    const int card = ui->spinBox_ReceiverIndex->value() - 1;
    *m_port = ui->checkBox_Broadcast_Port->isChecked() ? PortByte::kAllPorts : PortByte::make(port, subPort);
    *m_index = ui->checkBox_Broadcast_Receiver->isChecked() ? PortByte::kAllReceivingCards
                                                            : static_cast<unsigned short>(card);
    accept();
}

void SelectPortAndReceiverForm::on_pushButton_Cancel_clicked()
{
    reject();
}

void SelectPortAndReceiverForm::on_checkBox_Broadcast_Port_clicked(bool checked)
{
    ui->spinBox_PortIndex->setEnabled(!checked);
    ui->spinBox_SubPortIndex->setEnabled(!checked);
}

void SelectPortAndReceiverForm::on_checkBox_Broadcast_Receiver_clicked(bool checked)
{
    ui->spinBox_ReceiverIndex->setEnabled(!checked);
}

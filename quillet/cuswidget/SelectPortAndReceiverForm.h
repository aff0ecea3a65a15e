#pragma once

#include "quillet_export.h"

#include <QDialog>

namespace Ui {
class SelectPortAndReceiverForm;
}

// Which rows the chooser shows: 2 only the port row, anything else all three.
enum EDisplayType : int { DisplayAllRows = 0, DisplaySubPortRow = 1, DisplayPortRowOnly = 2 };

// Modal chooser of the sender-card port, sub-port and receiving card an upgrade goes to. It edits
// the caller's port byte and card index, and writes them only when the user presses Ok.
class QUILLET_EXPORT SelectPortAndReceiverForm : public QDialog
{
    Q_OBJECT
public:
    SelectPortAndReceiverForm(unsigned char *port, unsigned short *index, EDisplayType type,
                              QWidget *parent = nullptr);
    ~SelectPortAndReceiverForm() override;

private slots:
    void on_pushButton_OK_clicked();
    void on_pushButton_Cancel_clicked();
    void on_checkBox_Broadcast_Port_clicked(bool checked);
    void on_checkBox_Broadcast_Receiver_clicked(bool checked);

private:
    Ui::SelectPortAndReceiverForm *ui;
    unsigned char *m_port;
    unsigned short *m_index;
};

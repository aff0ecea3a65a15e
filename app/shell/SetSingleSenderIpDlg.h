#pragma once

#include <DAPITypes.h>

#include <QList>
#include <QUuid>
#include <QWidget>

class QCheckBox;
class QKeyEvent;
class QIPLineEdit;
class QLabel;
class QPushButton;

// Edits the network address of a network-attached sender card: automatic, or a fixed address
// with mask, gateway and two DNS servers. The row of the card opens it with the record read from
// the card; OK writes what is shown to that card, with the card's own record code.
class SetSingleSenderIpDlg : public QWidget
{
    Q_OBJECT
public:
    explicit SetSingleSenderIpDlg(VDL::SingleSenderIPInfo info, QWidget *parent = nullptr);

    // The record the dialog would write now.
    VDL::SingleSenderIPInfo record() const;
    // Shows a record just read from the card, with its record code.
    void setRecord(const VDL::SingleSenderIPInfo &info);
    // The card OK writes to; without one, or when it is no longer in use, OK writes nothing.
    void setCard(const QUuid &card) { m_card = card; }

    QCheckBox *autoBox() const { return m_checkBoxAuto; }
    QCheckBox *manualBox() const { return m_checkBoxManual; }
    // IP address, subnet mask, gateway, DNS1, DNS2.
    QList<QIPLineEdit *> editors() const;

protected:
    // Escape closes the window as Cancel does.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();
    void on_checkBoxAuto_clicked(bool checked);
    void on_checkBoxManual_clicked(bool checked);

private:
    void buildUi();
    void setEditorsEnabled(bool enabled);

    VDL::SingleSenderIPInfo m_stuSingleSenderIPInfo;
    QUuid m_card;
    QCheckBox *m_checkBoxAuto = nullptr;
    QCheckBox *m_checkBoxManual = nullptr;
    QIPLineEdit *m_lineEditIP = nullptr;
    QIPLineEdit *m_lineEditSubNetMask = nullptr;
    QIPLineEdit *m_lineEditGateWay = nullptr;
    QIPLineEdit *m_lineEditDNS1 = nullptr;
    QIPLineEdit *m_lineEditDNS2 = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
};

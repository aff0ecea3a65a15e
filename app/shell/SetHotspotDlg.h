#pragma once

#include <DAPITypes.h>

#include <QUuid>
#include <QWidget>

class QCheckBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;

// Edits the Wi-Fi hotspot of a network-attached sender card: switch, SSID and password. The row
// of the card opens it with the record read from the card; OK writes what is shown to that card,
// with the record's hidden-SSID and encryption bytes as the card gave them.
class SetHotspotDlg : public QWidget
{
    Q_OBJECT
public:
    explicit SetHotspotDlg(VDL::HotspotInfo info, QWidget *parent = nullptr);

    // The record the dialog would write now.
    VDL::HotspotInfo record() const;
    // Shows a record just read from the card.
    void setRecord(const VDL::HotspotInfo &info);
    // The card OK writes to; without one, or when it is no longer in use, OK writes nothing.
    void setCard(const QUuid &card) { m_card = card; }

    QCheckBox *switchBox() const { return m_checkBoxAuto; }
    QLineEdit *ssidEdit() const { return m_lineEditSSID; }
    QLineEdit *passwordEdit() const { return m_lineEditPassWord; }
    QCheckBox *showPasswordBox() const { return m_checkBoxShowPassword; }

protected:
    // Escape closes the window as Cancel does.
    void keyPressEvent(QKeyEvent *event) override;

private slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    void buildUi();

    VDL::HotspotInfo m_info;
    QUuid m_card;
    QCheckBox *m_checkBoxAuto = nullptr;
    QLabel *m_labelSSID = nullptr;
    QLineEdit *m_lineEditSSID = nullptr;
    QLabel *m_labelPassWord = nullptr;
    QLineEdit *m_lineEditPassWord = nullptr;
    QCheckBox *m_checkBoxShowPassword = nullptr;
    QPushButton *m_btnOK = nullptr;
    QPushButton *m_btnCancel = nullptr;
};

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// Small frameless popup that asks before a switch is changed against another function that is
// on. The owner sets the message and button texts, places it beside the switch and shows it; the
// answer comes back as one of three signals. A click outside closes it without an answer.
class SwitchTipsDlg : public QDialog
{
    Q_OBJECT
public:
    explicit SwitchTipsDlg(QWidget *parent = nullptr);

    void setText(const QString &text);
    void setOkText(const QString &text);
    void setCancelText(const QString &text);

signals:
    void sig_Close();
    void sig_Cancel();
    void sig_OK();

public slots:
    void on_btnCancel_clicked();
    void on_btnOK_clicked();
    void on_btnClose_clicked();

private:
    void buildUi();

    QLabel *m_text = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};

#pragma once

#include "shell/FramlessDialog.h"

#include <QString>

class QDialogButtonBox;
class QLineEdit;
class QSpinBox;

// Asks for the name and the window count (1 to 5) of a new custom picture-in-picture mode; the
// count names the built-in layout the new mode copies. Modal; OK needs a name that is not empty.
class CustomScreenInfo : public FramlessDialog
{
    Q_OBJECT
public:
    explicit CustomScreenInfo(QWidget *parent = nullptr);

    // What was entered, stored on OK; read them after an accepted exec().
    QString pipName() const { return m_pipName; }
    int screenNumber() const { return m_screenNum; }

    QLineEdit *nameEdit() const { return m_name; }
    QSpinBox *numberBox() const { return m_number; }
    QDialogButtonBox *buttonBox() const { return m_buttons; }

public slots:
    void accept() override;

private slots:
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();

private:
    QString m_pipName;
    int m_screenNum = 1;
    QLineEdit *m_name = nullptr;
    QSpinBox *m_number = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};

/*
 * Builds a small form in code and hands its two entries to the caller through stored copies.
 * Pressing OK runs two slots in the order they were connected: accept() checks the name and ends
 * the dialog, then on_buttonBox_accepted() copies the fields. Both run within the same click, so
 * the copies are in place when exec() returns.
 */
#include "CustomScreenInfo.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QVBoxLayout>

CustomScreenInfo::CustomScreenInfo(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    setObjectName(QStringLiteral("CustomScreenInfo"));
    resize(234, 166);
    setWindowTitle(tr("Dialog"));
    auto *outer = new QVBoxLayout(this);
    outer->setObjectName(QStringLiteral("verticalLayout"));
    outer->setSpacing(0);
    outer->setContentsMargins(1, 1, 1, 9);
    auto *titleBarLayout = new QVBoxLayout;
    titleBarLayout->setObjectName(QStringLiteral("TitleBarLayout"));
    titleBarLayout->addWidget(m_titleBar);
    outer->addLayout(titleBarLayout);

    // Puts one labelled field in a titled box and adds the box to the dialog's layout. The fields
    // are created without a parent; the box becomes their owner, so they are freed with the
    // dialog.
    const auto group = [&](const char *name, const QString &title, const char *labelName, const QString &label,
                           QWidget *field) {
        auto *box = new QGroupBox(title, this);
        box->setObjectName(QLatin1String(name));
        auto *row = new QHBoxLayout(box);
        auto *text = new QLabel(label, box);
        text->setObjectName(QLatin1String(labelName));
        row->addWidget(text);
        field->setParent(box);
        row->addWidget(field);
        outer->addWidget(box);
    };
    m_name = new QLineEdit;
    m_name->setObjectName(QStringLiteral("lineEdit_PIPName"));
    m_name->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    group("groupBox", tr("Enter Name"), "label", tr("PIP Name:"), m_name);
    m_number = new QSpinBox;
    m_number->setObjectName(QStringLiteral("spinBox_ScreenNum"));
    // The spin box itself holds the count within 1 to 5, which is why accept() checks the name
    // alone.
    m_number->setRange(1, 5);
    m_number->setValue(1);
    group("groupBox_2", tr("Enter Quantity"), "label_2", tr("PIP Screen Number:"), m_number);

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    outer->addWidget(m_buttons);
    // accept() decides first; the by-name slots then store what was entered.
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CustomScreenInfo::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CustomScreenInfo::reject);
    // Finds the slots by object name, so it must come after "buttonBox" is named and parented.
    // Renaming that object would leave the entries unstored.
    QMetaObject::connectSlotsByName(this);
}

void CustomScreenInfo::accept()
{
    if (m_name->text().isEmpty()) {
        QMessageBox::warning(this, tr("Tip"), tr("The input name cannot be empty"), QMessageBox::Ok);
        // Returning without the base call keeps the dialog open for another try.
        return;
    }
    FramlessDialog::accept();
}

void CustomScreenInfo::on_buttonBox_accepted()
{
    // Runs after a refused OK too and then stores the empty name; the next OK overwrites it.
    m_pipName = m_name->text();
    m_screenNum = m_number->value();
}

void CustomScreenInfo::on_buttonBox_rejected()
{
    // reject() has already run by now. The stored entries stay as they were.
    close();
}

/*
 * Builds a small popup with a message, two answer buttons and an X, and reports which of them was
 * pressed. buildUi creates and names the widgets, and the constructor then connects the click
 * slots to them by those names. The text setters only change widgets that buildUi has made, so
 * they work at any time after construction. Each answer slot emits its own signal first and closes
 * the popup second.
 */
#include "SwitchTipsDlg.h"

#include "DialogStyle.h"

#include <QBoxLayout>
#include <QGraphicsDropShadowEffect>
#include <QLabel>
#include <QPushButton>
#include <QSpacerItem>
#include <QToolButton>

SwitchTipsDlg::SwitchTipsDlg(QWidget *parent)
    : QDialog(parent)
{
    buildUi();
    setWindowFlags(Qt::Popup | Qt::FramelessWindowHint);
    auto *shadow = new QGraphicsDropShadowEffect(this);
    shadow->setBlurRadius(15);
    shadow->setOffset(3, 3);
    shadow->setColor(QColor(255, 255, 255, 128));
    setGraphicsEffect(shadow);
    // Has to come after buildUi: the lookup goes by object name, so on_btnOK_clicked is connected
    // only if a child named btnOK already exists.
    QMetaObject::connectSlotsByName(this);
}

void SwitchTipsDlg::buildUi()
{
    setObjectName(QStringLiteral("SwitchTipsDlg"));
    resize(250, 150);
    setWindowTitle(tr("Dialog"));
    setStyleSheet(DialogStyle::tipsStyle(QStringLiteral("SwitchTipsDlg"), {QStringLiteral("btnOK")}));
    auto *layout = new QVBoxLayout(this);

    auto *top = new QHBoxLayout;
    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label_Icon"));
    icon->setMinimumSize(22, 22);
    top->addWidget(icon);
    auto *tips = new QLabel(tr("Tips"), this);
    tips->setObjectName(QStringLiteral("label_Tips"));
    top->addWidget(tips);
    top->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *close = new QToolButton(this);
    close->setObjectName(QStringLiteral("btnClose"));
    close->setText(QStringLiteral("X"));
    top->addWidget(close);
    layout->addLayout(top);

    m_text = new QLabel(this);
    m_text->setObjectName(QStringLiteral("label_Text"));
    m_text->setMinimumHeight(60);
    m_text->setWordWrap(true);
    layout->addWidget(m_text);

    auto *bottom = new QHBoxLayout;
    m_cancel = new QPushButton(tr("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("btnCancel"));
    bottom->addWidget(m_cancel);
    m_ok = new QPushButton(tr("OK"), this);
    m_ok->setObjectName(QStringLiteral("btnOK"));
    bottom->addWidget(m_ok);
    layout->addLayout(bottom);
}

void SwitchTipsDlg::setText(const QString &text)
{
    m_text->setText(text);
}

void SwitchTipsDlg::setOkText(const QString &text)
{
    m_ok->setText(text);
}

void SwitchTipsDlg::setCancelText(const QString &text)
{
    m_cancel->setText(text);
}

// A directly connected receiver runs before close(), while the popup is still open, so it must not
// delete the popup outright; deleteLater does no harm there.
void SwitchTipsDlg::on_btnCancel_clicked()
{
    emit sig_Cancel();
    close();
}

void SwitchTipsDlg::on_btnOK_clicked()
{
    emit sig_OK();
    close();
}

void SwitchTipsDlg::on_btnClose_clicked()
{
    emit sig_Close();
    close();
}

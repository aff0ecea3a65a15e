/*
 * Builds a frameless dialog around a page stack with Set and Cancel below it. The caller inserts
 * its pages, then picks one with setPage. The buttons only end the dialog with accept or reject.
 */
#include "mcscothersetting.h"

#include "shell/FramlessDialog.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

mcscothersetting::mcscothersetting(QWidget *parent)
    : QDialog(parent)
    , ui(new Form)
{
    setObjectName(QStringLiteral("mcscothersetting"));
    resize(380, 174);
    setWindowTitle(QStringLiteral("Dialog"));

    ui->verticalLayout = new QVBoxLayout(this);
    ui->frame_Content = new QFrame(this);
    ui->frame_Content->setObjectName(QStringLiteral("frame_Content"));
    auto *content = new QVBoxLayout(ui->frame_Content);
    content->setContentsMargins(0, 0, 0, 0);
    ui->stackedWidget = new QStackedWidget(ui->frame_Content);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    content->addWidget(ui->stackedWidget);
    ui->verticalLayout->addWidget(ui->frame_Content, 1);

    ui->buttonRow = new QHBoxLayout;
    ui->buttonRow->addStretch(1);
    ui->btnOK = new QPushButton(tr("Set"), this);
    ui->btnOK->setObjectName(QStringLiteral("btnOK"));
    ui->btnCancel = new QPushButton(tr("Cancel"), this);
    ui->btnCancel->setObjectName(QStringLiteral("btnCancel"));
    ui->buttonRow->addWidget(ui->btnOK);
    ui->buttonRow->addWidget(ui->btnCancel);
    ui->verticalLayout->addLayout(ui->buttonRow);
    // Connects the on_btnOK_clicked and on_btnCancel_clicked slots by object name, so both buttons
    // must exist and be named before this call.
    QMetaObject::connectSlotsByName(this);

    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    FramlessDialog::outline(this);
}

mcscothersetting::~mcscothersetting()
{
    // Frees only the struct of pointers; the widgets and layouts go with the dialog as their Qt
    // parent.
    delete ui;
}

void mcscothersetting::insertPage(int index, QWidget *widget)
{
    if ((index != 0 && index != 1) || !widget)
        return;
    // The stack becomes the page's parent, so the page is destroyed with the dialog unless it is
    // reparented first.
    ui->stackedWidget->insertWidget(index, widget);
}

bool mcscothersetting::setPage(int mode)
{
    // The unsigned cast turns -1 into a huge value, so one comparison rejects both ends. As
    // currentPageIndex starts at 0, setPage(0) on a new dialog returns false.
    if (mode == currentPageIndex || unsigned(mode) > 1)
        return false;
    currentPageIndex = mode;
    ui->stackedWidget->setCurrentIndex(mode);
    return true;
}

int mcscothersetting::currentPage() const
{
    // Asks the stack itself, which gives -1 while no page is inserted.
    return ui->stackedWidget->currentIndex();
}

void mcscothersetting::on_btnOK_clicked()
{
    accept();
}

void mcscothersetting::on_btnCancel_clicked()
{
    reject();
}

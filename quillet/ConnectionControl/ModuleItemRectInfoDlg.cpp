#include "ModuleItemRectInfoDlg.h"

#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"
#include "ui_ModuleItemRectInfoDlg.h"

#include <QMouseEvent>

#include <cmath>
#include <limits>

namespace {

// The farthest from the origin a connection file places a cabinet.
constexpr int kMaxPlace = 1000000;

} // namespace

ModuleItemRectInfoDlg::ModuleItemRectInfoDlg(ModuleItem *item, QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::ModuleItemRectInfoDlg)
    , m_item(item)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);

    // Read-only: they show the cabinet's port and place in the chain as they are.
    ui->spinBox_Port->setRange(0, std::numeric_limits<int>::max());
    ui->spinBox_ModuleIndex->setRange(0, std::numeric_limits<int>::max());
    // A cabinet lies where a connection file places one: its place shows as it is, and stays as it
    // is when only its size is edited.
    for (QSpinBox *box : {ui->spinBox_X, ui->spinBox_Y})
        box->setRange(-kMaxPlace, kMaxPlace);
    // A cabinet's sides go to a wiring's 16-bit fields: a larger one could be neither sent whole
    // nor read back from the diagram's own connection file.
    for (QSpinBox *box : {ui->spinBox_Width, ui->spinBox_Height})
        box->setRange(0, std::numeric_limits<qint16>::max());

    if (m_item) {
        m_item->m_rectDialog = this;
        const QPointF pos = m_item->scenePos();
        const QRectF r = m_item->rect();
        ui->spinBox_Port->setValue(m_item->port() + 1);
        ui->spinBox_ModuleIndex->setValue(m_item->moduleIndex() + 1);
        ui->spinBox_X->setValue(int(std::lround(pos.x())));
        ui->spinBox_Y->setValue(int(std::lround(pos.y())));
        ui->spinBox_Width->setValue(int(r.width()));
        ui->spinBox_Height->setValue(int(r.height()));
    }
    ui->btn_Delete->setVisible(ui->spinBox_Port->value() == 0 && ui->spinBox_ModuleIndex->value() == 0);
}

ModuleItemRectInfoDlg::~ModuleItemRectInfoDlg()
{
    if (m_item && m_item->m_rectDialog == this)
        m_item->m_rectDialog = nullptr;
    delete ui;
}

void ModuleItemRectInfoDlg::cabinetGone()
{
    m_item = nullptr;
    m_cabinetGone = true;
    reject();
}

void ModuleItemRectInfoDlg::on_btn_Cancel_clicked()
{
    reject();
}

void ModuleItemRectInfoDlg::on_btn_Accept_clicked()
{
    if (!m_item) {
        // Its cabinet is gone: there is nothing to write the rectangle into.
        reject();
        return;
    }
    const QRectF before = m_item->rect();
    // A place the user left as shown stays exactly where the cabinet lies: it is not moved to the
    // rounded value, nor into the diagram's area when a file placed it beyond.
    const QPointF pos = m_item->scenePos();
    const auto place = [](const QSpinBox *box, qreal now) { return box->value() == std::lround(now) ? now : qreal(box->value()); };
    m_item->setRect(QRectF(place(ui->spinBox_X, pos.x()), place(ui->spinBox_Y, pos.y()), ui->spinBox_Width->value(),
                           ui->spinBox_Height->value()));
    if (auto *diagram = qobject_cast<ConnectionDiagramScene *>(m_item->scene()); diagram && m_item->rect() != before)
        diagram->announceCabinetsMoved({m_item});
    accept();
}

void ModuleItemRectInfoDlg::on_btn_Delete_clicked()
{
    m_deleteRequested = true;
    reject();
}

void ModuleItemRectInfoDlg::on_toolBtnClose_clicked()
{
    close();
}

void ModuleItemRectInfoDlg::mousePressEvent(QMouseEvent *event)
{
    const QRect titleArea(QPoint(0, 0), ui->titleBar->size());
    if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && titleArea.contains(event->pos())) {
        m_dragging = true;
        m_pressPos = event->pos();
    }
    QDialog::mousePressEvent(event);
}

void ModuleItemRectInfoDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        move(pos() + (event->pos() - m_pressPos));
    QDialog::mouseMoveEvent(event);
}

void ModuleItemRectInfoDlg::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QDialog::mouseReleaseEvent(event);
}

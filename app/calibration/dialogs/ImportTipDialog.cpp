/*
 * Shows a frameless dialog in which the user clicks one board in a LampDataTip grid, and wraps it
 * in a function that returns the board's number. chooseBoardPosition() sets the grid, runs the
 * dialog modally and reads the choice while the dialog still exists. The number is kept by the
 * picker's scene, so the dialog only passes it on. With no title bar to hold, the window is
 * dragged by presses on its own surface.
 */
#include "ImportTipDialog.h"

#include "LampDataTip.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

namespace {

const char kDialogStyle[] = "QDialog {\n    background-color: rgb(42, 60, 82);\n\tborder-radius: 3px;\n}\n\n"
                            "QWidget#ImportTipDialog { border-radius: 10px; }";

const char kCancelStyle[] = "QPushButton { background-color: rgb(39, 55, 77); border: 2px solid rgb(67, 92, 126); "
                            "color: #A2AEBD; border-radius: 16px; font-size: 15px; }\n"
                            "QPushButton:hover { border-color: rgb(69, 121, 242); }";

const char kContinueStyle[] = "QPushButton { background-color: rgb(0, 133, 255); border: 2px solid rgb(67, 92, 126); "
                              "color: white; border-radius: 16px; font-size: 15px; }\n"
                              "QPushButton:hover { border-color: rgb(69, 121, 242); }";

const char kExplanation[] = QT_TRANSLATE_NOOP(
    "ImportTipDialog",
    "<font color='#AAB1BA' style=\"line-height: 5;\">System identification that </font><font color='#0085FF' "
    "style=\"line-height: 5;\">you need to continue to select the position of the light board of the source of the "
    "imported file </font><font color='#AAB1BA' style=\"line-height: 5;\">before you can import the box correction "
    "data to the light board. Please click to select the light board.</font>");

} // namespace

ImportTipDialog::ImportTipDialog(QWidget *parent)
    : QDialog(parent)
{
    // The children must exist and carry their object names before connectSlotsByName() runs, since
    // it pairs pushButton with on_pushButton_clicked() by name.
    buildUi();
    setWindowFlags(Qt::FramelessWindowHint);
    QMetaObject::connectSlotsByName(this);
}

void ImportTipDialog::buildUi()
{
    setObjectName(QStringLiteral("ImportTipDialog"));
    setFixedSize(400, 380);
    setWindowTitle(tr("Dialog"));
    setStyleSheet(QString::fromLatin1(kDialogStyle));

    auto *icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("label"));
    icon->setGeometry(32, 32, 20, 20);
    icon->setStyleSheet(QStringLiteral("border-image: url(:/Resources/Normal/icon/icon_tip.svg);"));

    auto *title = new QLabel(tr("Tips"), this);
    title->setObjectName(QStringLiteral("label_2"));
    title->setGeometry(60, 32, 40, 20);
    title->setFont(QFont(QStringLiteral("黑体"), 14));
    title->setStyleSheet(QStringLiteral("color: white;"));

    auto *explanation = new QLabel(tr(kExplanation), this);
    explanation->setObjectName(QStringLiteral("label_3"));
    explanation->setGeometry(32, 78, 338, 44);
    explanation->setWordWrap(true);
    explanation->setFont(QFont(QStringLiteral("黑体"), 10));

    m_picker = new LampDataTip(this);
    m_picker->setObjectName(QStringLiteral("widget"));
    m_picker->setGeometry(75, 142, 250, 140);

    // The name ties a button to its slot: a changed name leaves its clicks unanswered.
    const auto addButton = [this](const char *name, const QString &text, int x, const char *style) {
        auto *button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setGeometry(x, 320, 90, 32);
        button->setMinimumSize(90, 32);
        button->setStyleSheet(QString::fromLatin1(style));
    };
    addButton("pushButton", tr("Cancel"), 100, kCancelStyle);
    addButton("pushButton_2", tr("Continue"), 200, kContinueStyle);
}

// The width of counts holds the rows: QSize(2, 3) gives 2 rows of 3, and the first board of the
// second row is number 4. The picker keeps its previous grid when a count is 0.
void ImportTipDialog::setBoardGrid(QSize counts, QSize cap)
{
    m_picker->setGrid(counts, cap);
}

unsigned int ImportTipDialog::selectedPosition() const
{
    return unsigned(m_picker->selectedPosition());
}

void ImportTipDialog::on_pushButton_clicked()
{
    reject();
}

// Continue is accepted with no cell chosen too; the position is then 0, the same answer as Cancel
// gives.
void ImportTipDialog::on_pushButton_2_clicked()
{
    accept();
}

void ImportTipDialog::mousePressEvent(QMouseEvent *event)
{
    m_pressGlobal = event->globalPos();
    m_pressWindow = pos();
    QDialog::mousePressEvent(event);
}

void ImportTipDialog::mouseMoveEvent(QMouseEvent *event)
{
    // Pressed at (500, 300) with the window at (200, 100), a move to (520, 310) puts the window at
    // (220, 110).
    if (event->buttons() & Qt::LeftButton)
        move(m_pressWindow + event->globalPos() - m_pressGlobal);
    QDialog::mouseMoveEvent(event);
}

int chooseBoardPosition(QSize grid, QSize boardSize)
{
    ImportTipDialog dialog;
    dialog.setBoardGrid(grid, boardSize);
    // A cancel gives 0 even if a cell was marked before it.
    if (dialog.exec() != QDialog::Accepted)
        return 0;
    return int(dialog.selectedPosition());
}

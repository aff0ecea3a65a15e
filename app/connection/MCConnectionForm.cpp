/*
 * Builds the connection page's widget tree in code and leaves the pointers in the form's fields,
 * where the page finds them. setupUi works from the outside in: the diagram's frame on the left,
 * the scroll area on the right, then the settings box and the options box that fill the area's
 * contents. The tab order comes last, because it chains widgets from both boxes and the scroll
 * area itself. The widgets belong to their Qt parents, so the form holds plain pointers and
 * deletes nothing.
 */
#include "MCConnectionForm.h"

#include "shell/ScrollPanel.h"
#include "shell/NamedWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// Makes a named box that counts from 0 to maximum. Zero is a value the user can leave in the box,
// so the code that reads a row count or a width has to cope with it.
QSpinBox *spinBox(QWidget *parent, const QString &name, int maximum, int value = 0)
{
    auto *box = withName(new QSpinBox(parent), name);
    // The range goes first: a new QSpinBox ends at 99 and setValue() clamps to the range, so the
    // 300 of spinBox_minwidth would become 99 if the value were set before it.
    box->setRange(0, maximum);
    box->setValue(value);
    return box;
}

} // namespace

// Runs once for a form and a page: a second run would append another set of buttons to portButtons
// and subPortButtons, and the page can take one top-level layout. No signal is connected and no
// radio button is checked here; the boxes start at 0 except spinBox_minwidth.
void MCConnectionForm::setupUi(QWidget *page)
{
    page->setWindowTitle(QStringLiteral("MCConnection"));
    page->resize(1307, 730);
    auto *root = new QHBoxLayout(page);

    // The navigator puts the diagram into this frame when the page is entered, in a box of its own.
    frame_left = withName(new QFrame(page), QStringLiteral("frame_left"));
    frame_left->setFrameShape(QFrame::StyledPanel);
    frame_left->setFrameShadow(QFrame::Raised);
    // The stretch factors 12 and 5 share the width: at about 1700 pixels the diagram gets 1200 and
    // the panel 500. From about 2210 pixels on, the panel stays at its maximum of 650 and the rest
    // goes to the diagram.
    root->addWidget(frame_left, 12);

    scrollArea = withName(new QScrollArea(page), QStringLiteral("scrollArea"));
    // Lets the contents follow the width of the area, so the panel's layout stretches and shrinks
    // with the window instead of keeping its size hint.
    scrollArea->setWidgetResizable(true);
    scrollArea->setMinimumWidth(300);
    scrollArea->setMaximumWidth(650);
    root->addWidget(scrollArea, 5);
    // Made without a parent: it becomes the scroll area's when setWidget() takes it near the end.
    auto *contents = withName(new QWidget, QStringLiteral("scrollAreaWidgetContents"));
    auto *panel = new QVBoxLayout(contents);

    groupBox = withName(new QGroupBox(contents), QStringLiteral("groupBox"));
    auto *settings = new QVBoxLayout(groupBox);
    label_title_2 = withName(new QLabel(tr("Setting"), groupBox), QStringLiteral("label_title_2"));
    settings->addWidget(label_title_2);
    comboBox = withName(new QComboBox(groupBox), QStringLiteral("comboBox"));
    // In an editable box, typed text reports through currentTextChanged just as a choice from the
    // list does, so a slot on that signal also sees half-typed names.
    comboBox->setEditable(true);
    comboBox->setMinimumHeight(28);
    settings->addWidget(comboBox);

    auto *grid = new QGridLayout;
    // Puts a label and its box side by side. One column of the form covers two columns of the
    // grid: "Height:" at row 1, column 1 has its label in grid column 2 and its box in grid column
    // 3. The label pointer comes by reference, because the form's field is filled here.
    const auto addBox = [&](QLabel *&label, const QString &labelName, const QString &text, QSpinBox *box, int row,
                            int column) {
        label = withName(new QLabel(text, groupBox), labelName);
        grid->addWidget(label, row, column * 2);
        grid->addWidget(box, row, column * 2 + 1);
    };
    spinBoxRow = spinBox(groupBox, QStringLiteral("spinBoxRow"), 200);
    spinBoxCol = spinBox(groupBox, QStringLiteral("spinBoxCol"), 200);
    spinBoxWidth = spinBox(groupBox, QStringLiteral("spinBoxWidth"), 9999);
    spinBoxHeight = spinBox(groupBox, QStringLiteral("spinBoxHeight"), 9999);
    spinBoxX = spinBox(groupBox, QStringLiteral("spinBoxX"), 9999);
    spinBoxY = spinBox(groupBox, QStringLiteral("spinBoxY"), 9999);
    addBox(label_Row, QStringLiteral("label_Row"), tr("Row:"), spinBoxRow, 0, 0);
    addBox(label_Col, QStringLiteral("label_Col"), tr("Column:"), spinBoxCol, 0, 1);
    addBox(label_Width, QStringLiteral("label_Width"), tr("Width:"), spinBoxWidth, 1, 0);
    addBox(label_Height, QStringLiteral("label_Height"), tr("Height:"), spinBoxHeight, 1, 1);
    addBox(label_X, QStringLiteral("label_X"), tr("X:"), spinBoxX, 2, 0);
    addBox(label_Y, QStringLiteral("label_Y"), tr("Y:"), spinBoxY, 2, 1);
    settings->addLayout(grid);

    // One exclusive set: they share their parent.
    auto *operations = new QHBoxLayout;
    ModuleAll = withName(new QRadioButton(tr("All"), groupBox), QStringLiteral("ModuleAll"));
    ModuleCur = withName(new QRadioButton(tr("Current"), groupBox), QStringLiteral("ModuleCur"));
    btn_Add = withName(new QRadioButton(tr("Add"), groupBox), QStringLiteral("btn_Add"));
    operations->addWidget(ModuleAll);
    operations->addWidget(ModuleCur);
    operations->addWidget(btn_Add);
    settings->addLayout(operations);
    btn_Create = withName(new QPushButton(tr("Create"), groupBox), QStringLiteral("btn_Create"));
    settings->addWidget(btn_Create);

    MinWidthFrame = withName(new QFrame(groupBox), QStringLiteral("MinWidthFrame"));
    auto *minWidth = new QHBoxLayout(MinWidthFrame);
    minWidth->setContentsMargins(0, 0, 0, 0);
    label = withName(new QLabel(tr("Minimum bandwidth:"), MinWidthFrame), QStringLiteral("label"));
    spinBox_minwidth = spinBox(MinWidthFrame, QStringLiteral("spinBox_minwidth"), 1024, 300);
    checkBox_minToAll = withName(new QCheckBox(tr("All sender"), MinWidthFrame), QStringLiteral("checkBox_minToAll"));
    pushButton = withName(new QPushButton(tr("Set"), MinWidthFrame), QStringLiteral("pushButton"));
    minWidth->addWidget(label);
    minWidth->addWidget(spinBox_minwidth);
    minWidth->addWidget(checkBox_minToAll);
    minWidth->addWidget(pushButton);
    settings->addWidget(MinWidthFrame);

    // Shown only while a wall of dual-receiver cards is read.
    frame_recardClass = withName(new QFrame(groupBox), QStringLiteral("frame_recardClass"));
    auto *sides = new QHBoxLayout(frame_recardClass);
    sides->setContentsMargins(0, 0, 0, 0);
    label_receivecardType = withName(new QLabel(tr("ReceiveCard Type"), frame_recardClass), QStringLiteral("label_receivecardType"));
    // These two have frame_recardClass as parent, not groupBox, so they form an exclusive pair of
    // their own and choosing a side leaves All, Current and Add as they are.
    radioButton_mainRecardConn =
        withName(new QRadioButton(tr("Main Recard"), frame_recardClass), QStringLiteral("radioButton_mainRecardConn"));
    radioButton_backupRecardConn =
        withName(new QRadioButton(tr("Backup Recard"), frame_recardClass), QStringLiteral("radioButton_backupRecardConn"));
    sides->addWidget(label_receivecardType);
    sides->addWidget(radioButton_mainRecardConn);
    sides->addWidget(radioButton_backupRecardConn);
    // An explicit hide() outlasts the showing of the page: the row stays away until it is shown by
    // a call of its own.
    frame_recardClass->hide();
    settings->addWidget(frame_recardClass);

    auto *portTitle = new QHBoxLayout;
    label_title = withName(new QLabel(tr("Port"), groupBox), QStringLiteral("label_title"));
    btnBackUpSetting = withName(new QPushButton(tr("Sendcard Back up"), groupBox), QStringLiteral("btnBackUpSetting"));
    portTitle->addWidget(label_title);
    // The stretch between the two keeps the title at the left edge and pushes the backup button to
    // the right one.
    portTitle->addStretch();
    portTitle->addWidget(btnBackUpSetting);
    settings->addLayout(portTitle);
    auto *ports = new QGridLayout;
    // Names and captions count from 1, the list from 0: btnPort6 is portButtons.at(5). Four
    // buttons go in a row, so number 6 lands in row 1, column 1, and the 20 buttons fill five
    // rows.
    for (int n = 1; n <= kPortButtons; ++n) {
        auto *button = withName(new QPushButton(QString::number(n), groupBox), QStringLiteral("btnPort%1").arg(n));
        ports->addWidget(button, (n - 1) / 4, (n - 1) % 4);
        portButtons.append(button);
    }
    settings->addLayout(ports);

    // The wrapper holds the titled box with its buttons, so hiding this one widget takes the whole
    // adapter part out of the panel.
    widget_SubPort = withName(new QWidget(groupBox), QStringLiteral("widget_SubPort"));
    auto *subPortLayout = new QVBoxLayout(widget_SubPort);
    subPortLayout->setContentsMargins(0, 0, 0, 0);
    groupBox_4 = withName(new QGroupBox(tr("Adapter Port"), widget_SubPort), QStringLiteral("groupBox_4"));
    auto *subPorts = new QGridLayout(groupBox_4);
    // Numbered and placed like the port buttons: number 5 is at index 4 and starts the second row.
    for (int n = 1; n <= kSubPortButtons; ++n) {
        auto *button = withName(new QPushButton(QString::number(n), groupBox_4), QStringLiteral("pushButton_SubPort%1").arg(n));
        subPorts->addWidget(button, (n - 1) / 4, (n - 1) % 4);
        subPortButtons.append(button);
    }
    subPortLayout->addWidget(groupBox_4);
    settings->addWidget(widget_SubPort);
    panel->addWidget(groupBox);

    groupBox_3 = withName(new QGroupBox(tr("Options"), contents), QStringLiteral("groupBox_3"));
    auto *options = new QGridLayout(groupBox_3);
    btnExport = withName(new QPushButton(tr("Export"), groupBox_3), QStringLiteral("btnExport"));
    btnImport = withName(new QPushButton(tr("Import"), groupBox_3), QStringLiteral("btnImport"));
    btnLight = withName(new QPushButton(tr("Light"), groupBox_3), QStringLiteral("btnLight"));
    btnConnectionRead = withName(new QPushButton(tr("Read"), groupBox_3), QStringLiteral("btnConnectionRead"));
    btnConnectionSend = withName(new QPushButton(tr("Send"), groupBox_3), QStringLiteral("btnConnectionSend"));
    options->addWidget(btnExport, 0, 0);
    options->addWidget(btnImport, 0, 1);
    options->addWidget(btnLight, 1, 0, 1, 2);
    options->addWidget(btnConnectionRead, 2, 0);
    options->addWidget(btnConnectionSend, 2, 1);
    panel->addWidget(groupBox_3);
    // Takes up the spare height below the boxes, which would otherwise be spread among them.
    panel->addStretch();
    // Comes after the layout has been filled, as QScrollArea asks, and hands the contents to the
    // area as their owner.
    scrollArea->setWidget(contents);
    keepPanelWhole(scrollArea);

    // The chain runs row, column, width, height, the port buttons, the sub-port buttons, export,
    // import and the scroll area. It is built after setWidget(), because setTabOrder() needs both
    // widgets in one window and the contents were a window of their own before that.
    QList<QWidget *> order{spinBoxRow, spinBoxCol, spinBoxWidth, spinBoxHeight};
    for (QPushButton *button : qAsConst(portButtons))
        order.append(button);
    for (QPushButton *button : qAsConst(subPortButtons))
        order.append(button);
    order << btnExport << btnImport << scrollArea;
    // Links neighbours in pairs, starting at the second entry: 35 widgets give 34 links.
    for (int i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order.at(i - 1), order.at(i));
}

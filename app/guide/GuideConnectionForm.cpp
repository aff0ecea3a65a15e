/*
 * Builds the widgets and nested layouts of the wiring page and leaves pointers to them in the form
 * struct. The small helpers at the top each make one kind of control, and setupUi calls them while
 * it fills three columns from left to right. Qt's parent-child tree owns the widgets, so the
 * struct's pointers hold only as long as the page does. No signal is connected here, and the combo
 * box and the resolution value start empty, to be filled by the code that uses the form.
 */
#include "GuideConnectionForm.h"

#include "shell/NamedWidget.h"
#include "shell/ScrollPanel.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSpacerItem>
#include <QSpinBox>

namespace {

// The range runs from 0 to maximum inclusive. It has to be set explicitly because a QSpinBox stops
// at 99 by default, which would cut off the grid sizes and pixel sizes used here.
QSpinBox *spinBox(QWidget *parent, const char *name, int maximum)
{
    auto *box = named<QSpinBox>(parent, name);
    box->setRange(0, maximum);
    box->setValue(0);
    return box;
}

QLabel *textLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *widget = named<QLabel>(parent, name);
    widget->setText(text);
    return widget;
}

// Checkable buttons "1" .. count named pattern.arg(n), four to a row from the grid's given rows.
QList<QPushButton *> makePortButtons(QWidget *parent, QGridLayout *grid, const QString &pattern, int count,
                                 const QList<int> &rows)
{
    // Filled in number order, so button n sits at index n - 1.
    QList<QPushButton *> buttons;
    for (int n = 1; n <= count; ++n) {
        auto *button = new QPushButton(QString::number(n), parent);
        button->setObjectName(pattern.arg(n));
        button->setCheckable(true);
        // Integer division picks the group of four and the remainder picks the column. With rows
        // {0, 2, 3, 4, 5}, button 5 gives index 4 / 4 = 1, so grid row 2, column 0. A group beyond
        // the end of the list falls back to its own index as the row.
        grid->addWidget(button, rows.value((n - 1) / 4, (n - 1) / 4), (n - 1) % 4);
        buttons.append(button);
    }
    return buttons;
}

} // namespace

// Meant to run once for a page: it creates everything anew and installs the page's top layout. The
// texts are looked up under the GuideConnection translation context, which the struct declares.
void GuideConnectionForm::setupUi(QWidget *page)
{
    page->setObjectName(QStringLiteral("GuideConnection"));
    auto *root = new QHBoxLayout(page);
    root->setContentsMargins(4, 4, 4, 4);

    // Left: grid, product and the total resolution.
    auto *left = new QVBoxLayout;
    groupBox_Setting_2 = named<QGroupBox>(page, "groupBox_Setting_2");
    auto *settings = new QGridLayout(groupBox_Setting_2);
    this->label = textLabel(groupBox_Setting_2, "label", tr("Setting"));
    settings->addWidget(this->label, 0, 0, 1, 2);
    comboBox = named<QComboBox>(groupBox_Setting_2, "comboBox");
    // Text outside the list can be typed too, so currentTextChanged also fires while the user is
    // still editing.
    comboBox->setEditable(true);
    comboBox->setMinimumSize(110, 25);
    settings->addWidget(comboBox, 1, 0, 1, 2);
    spinBoxRow = spinBox(groupBox_Setting_2, "spinBoxRow", 200);
    spinBoxCol = spinBox(groupBox_Setting_2, "spinBoxCol", 200);
    spinBoxWidth = spinBox(groupBox_Setting_2, "spinBoxWidth", 9999);
    spinBoxHeight = spinBox(groupBox_Setting_2, "spinBoxHeight", 9999);
    label_9 = textLabel(groupBox_Setting_2, "label_9", tr("Row:"));
    label_10 = textLabel(groupBox_Setting_2, "label_10", tr("Column:"));
    label_11 = textLabel(groupBox_Setting_2, "label_11", tr("Width:"));
    label_12 = textLabel(groupBox_Setting_2, "label_12", tr("Height:"));
    // Rows 0 and 1 are taken by the heading and the combo box, both spanning two columns; the four
    // pairs below fill rows 2 to 5.
    int row = 2;
    for (const auto &pair : {qMakePair(label_9, spinBoxRow), qMakePair(label_10, spinBoxCol),
                             qMakePair(label_11, spinBoxWidth), qMakePair(label_12, spinBoxHeight)}) {
        settings->addWidget(pair.first, row, 0);
        settings->addWidget(pair.second, row, 1);
        ++row;
    }
    left->addWidget(groupBox_Setting_2);
    groupBoxBrightness_3 = named<QGroupBox>(page, "groupBoxBrightness_3");
    groupBoxBrightness_3->setTitle(tr("Lightboard information"));
    auto *information = new QHBoxLayout(groupBoxBrightness_3);
    labelResolution = textLabel(groupBoxBrightness_3, "labelResolution", tr("Resolution:"));
    information->addWidget(labelResolution);
    labelResolutionVer = named<QLabel>(groupBoxBrightness_3, "labelResolutionVer");
    information->addWidget(labelResolutionVer, 1);
    left->addWidget(groupBoxBrightness_3);
    btnPopUp = named<QPushButton>(page, "btnPopUp");
    btnPopUp->setText(tr("Screen pop-up"));
    btnPopUp->setMinimumWidth(150);
    left->addWidget(btnPopUp);
    // The stretch takes the spare height, keeping the groups and the button at the top of the
    // column.
    left->addStretch();
    root->addLayout(left);

    // Middle: the host of the diagram.
    horizontalFrame_2 = named<QFrame>(page, "horizontalFrame_2");
    // At least 341 wide, and as wide as the diagram's tool row needs: a minimum width set on the
    // frame itself would squeeze that row's buttons below their texts.
    horizontalFrame_2->setMinimumHeight(311);
    // Without margins or spacing, the diagram's host fills the frame and the zero-height spacer
    // below it adds no gap.
    auto *middle = new QVBoxLayout(horizontalFrame_2);
    middle->setContentsMargins(0, 0, 0, 0);
    middle->setSpacing(0);
    frameCentralView_2 = named<QFrame>(horizontalFrame_2, "frameCentralView_2");
    middle->addWidget(frameCentralView_2);
    // A vertical layout is as wide as its widest item demands, so this spacer sets a floor of 341
    // while a diagram needing, say, 400 still raises the minimum to 400.
    middle->addItem(new QSpacerItem(341, 0, QSizePolicy::Minimum, QSizePolicy::Minimum));
    // The only column with a stretch factor, so extra page width goes to the diagram first.
    root->addWidget(horizontalFrame_2, 1);

    // Right: ports, adapter ports and the file and device actions.
    scrollArea_2 = named<QScrollArea>(page, "scrollArea_2");
    // Lets the contents follow the width of the visible area, which the limits below keep between
    // 200 and 400 for the whole scroll area.
    scrollArea_2->setWidgetResizable(true);
    scrollArea_2->setMinimumSize(200, 160);
    scrollArea_2->setMaximumWidth(400);
    scrollAreaWidgetContents_guide = named<QWidget>(scrollArea_2, "scrollAreaWidgetContents_guide");
    auto *panel = new QVBoxLayout(scrollAreaWidgetContents_guide);
    groupBox_Port = named<QGroupBox>(scrollAreaWidgetContents_guide, "groupBox_Port");
    groupBox_Port->setTitle(tr("Port"));
    auto *ports = new QGridLayout(groupBox_Port);
    portButtons = makePortButtons(groupBox_Port, ports, QStringLiteral("btnPort%1_2"), kPortButtons, {0, 2, 3, 4, 5});
    panel->addWidget(groupBox_Port);
    widget_SubPort_ = named<QWidget>(scrollAreaWidgetContents_guide, "widget_SubPort_");
    auto *subPortBox = new QVBoxLayout(widget_SubPort_);
    // Zero margins line the wrapped group up with the groups placed directly in the panel.
    subPortBox->setContentsMargins(0, 0, 0, 0);
    groupBox_AdapterPort = named<QGroupBox>(widget_SubPort_, "groupBox_AdapterPort");
    groupBox_AdapterPort->setTitle(tr("Adapter Port"));
    auto *subPorts = new QGridLayout(groupBox_AdapterPort);
    subPortButtons = makePortButtons(groupBox_AdapterPort, subPorts, QStringLiteral("pushButton_SubPort%1_2"),
                                   kSubPortButtons, {0, 1});
    subPortBox->addWidget(groupBox_AdapterPort);
    panel->addWidget(widget_SubPort_);
    groupBox_Options = named<QGroupBox>(scrollAreaWidgetContents_guide, "groupBox_Options");
    groupBox_Options->setTitle(tr("Options"));
    auto *options = new QHBoxLayout(groupBox_Options);
    btnExport = named<QPushButton>(groupBox_Options, "btnExport");
    btnExport->setText(tr("Export"));
    btnImport = named<QPushButton>(groupBox_Options, "btnImport");
    btnImport->setText(tr("Import"));
    btnConnectionRead = named<QPushButton>(groupBox_Options, "btnConnectionRead");
    btnConnectionRead->setText(tr("Read"));
    btnConnectionSend = named<QPushButton>(groupBox_Options, "btnConnectionSend");
    btnConnectionSend->setText(tr("Send"));
    for (QPushButton *button : {btnExport, btnImport, btnConnectionRead, btnConnectionSend})
        options->addWidget(button);
    panel->addWidget(groupBox_Options);
    panel->addStretch();
    // Until this call the contents are just a child of the scroll area; it hands them to the
    // viewport so that they scroll.
    scrollArea_2->setWidget(scrollAreaWidgetContents_guide);
    keepPanelWhole(scrollArea_2);
    root->addWidget(scrollArea_2);
}

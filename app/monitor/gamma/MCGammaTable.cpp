#include "MCGammaTable.h"

#include "GammaCurveGenerator.h"
#include "ProjectClient/AppSettings.h"
#include "device/CardHandle.h"
#include "device/DeviceLibrary.h"
#include "monitor/colour/MCColorCtrl.h"
#include "shell/FilePrompt.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ShownCard.h"
#include "shell/TitleBar.h"

#include <DAPI.h>
#include <VDLUIHelper.h>
#include <WholeFile.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/SpinBoxDelegate.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <vector>

namespace {

constexpr int kColumns = 7;
constexpr int kRowHeight = 40;
constexpr int kDeviceTimeoutMs = 2000;
constexpr int kUploadTimeoutMs = 30000;
constexpr int kLowestLevel = 10;
constexpr int kHighestLevel = 16;
constexpr int kDefaultLevelIndex = 3;
// The table's dump goes to the program's log folder: never into the working directory, where it
// would replace a user's own file of that name.
constexpr char kCsvFile[] = "/gammaData.csv";

QString csvLine(int index, const GammaNode &n)
{
    return QStringLiteral("%1,,%2,%3,,%4,%5,,%6,%7")
        .arg(index)
        .arg(n.rInt)
        .arg(n.rDec)
        .arg(n.gInt)
        .arg(n.gDec)
        .arg(n.bInt)
        .arg(n.bDec);
}

void showStatus(const QString &text, int milliseconds)
{
    if (QStatusBar *bar = Core::ICore::statusBar())
        bar->showMessage(text, milliseconds);
}

MCGammaTable::FileChoice askForFile(QWidget *parent, bool save, const QString &title, const QString &folder,
                                    const QString &filters, const QString &selectedFilter)
{
    const FilePrompt::Choice choice = FilePrompt::ask(parent, save, title, folder, filters, selectedFilter);
    return MCGammaTable::FileChoice{choice.path, choice.filter};
}

void informBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Information, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void warnBox(QWidget *parent, const QString &title, const QString &text)
{
    QMessageBox box(QMessageBox::Warning, title, text, QMessageBox::Ok, parent);
    box.exec();
}

// The folder the file dialogs start in: the last path used, or its folder when it names a file.
QString lastFolder()
{
    const QString last = appSettings().lastOpenPath;
    const QFileInfo info(last);
    return info.isFile() ? info.absolutePath() : last;
}

} // namespace

MCGammaTable::Prompts &MCGammaTable::prompts()
{
    static Prompts prompts{askForFile, informBox, warnBox};
    return prompts;
}

QString MCGammaTable::binFilter() { return QStringLiteral("Gamma File(*.bin)"); }
QString MCGammaTable::oldBinFilter() { return QStringLiteral("Old Gamma File(*.bin)"); }
QString MCGammaTable::gamdatFilter() { return QStringLiteral("GamDat Gamma File(*.gamdat)"); }

MCGammaTable::MCGammaTable(QWidget *parent)
    : FramlessDialog(parent, 1)
    , m_generator(std::make_unique<GammaCurveGenerator>())
{
    buildUi();
    setWindowFlags((windowFlags() & ~Qt::WindowContextHelpButtonHint) | Qt::FramelessWindowHint);
    setUpTable();
    setUpControls();
    reset();
    regenerateAndRefresh();
}

MCGammaTable::~MCGammaTable() = default;

QWidget *MCGammaTable::promptParent()
{
    return isVisible() ? this : Core::ICore::dialogParent();
}

void MCGammaTable::buildUi()
{
    setObjectName(QStringLiteral("MCGammaTable"));
    setWindowTitle(QStringLiteral("Dialog"));
    resize(911, 614);

    auto *top = new QVBoxLayout(this);
    top->setContentsMargins(1, 1, 1, 1);
    auto *titleRow = new QHBoxLayout;
    titleRow->setObjectName(QStringLiteral("TitleBarLayout"));
    titleRow->addWidget(m_titleBar, 1);
    m_toolBtnMinSize = new QToolButton(this);
    m_toolBtnMinSize->setObjectName(QStringLiteral("toolBtnMinSize"));
    m_toolBtnClose = new QToolButton(this);
    m_toolBtnClose->setObjectName(QStringLiteral("toolBtnClose"));
    TitleBar::nameWindowButtons(m_toolBtnMinSize, m_toolBtnClose);
    titleRow->addWidget(m_toolBtnMinSize);
    titleRow->addWidget(m_toolBtnClose);
    top->addLayout(titleRow);

    m_groupBox = new QGroupBox(tr("Gamma"), this);
    m_groupBox->setObjectName(QStringLiteral("groupBox"));
    auto *body = new QHBoxLayout(m_groupBox);
    m_table = new QTableWidget(m_groupBox);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    body->addWidget(m_table, 1);

    m_options = new QGroupBox(tr("Options"), m_groupBox);
    m_options->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(m_options);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(12);
    const auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    m_btnHDR = new MCCusSwitchButton(tr("HDR"), m_options);
    named(m_btnHDR, "btnHDR");
    m_btnColorDepthBroaden = new MCCusSwitchButton(tr("Color Depth Broaden"), m_options);
    named(m_btnColorDepthBroaden, "btnColorDepthBroaden");
    m_labelGamma = new QLabel(tr("Gamma:"), m_options);
    named(m_labelGamma, "labelGamma");
    m_gamma = new QDoubleSpinBox(m_options);
    named(m_gamma, "dpinBoxGamma");
    m_labelSlope = new QLabel(tr("Slope:"), m_options);
    named(m_labelSlope, "labelSlope");
    m_slope = new QDoubleSpinBox(m_options);
    named(m_slope, "dSpinBoxSlopeValue");
    m_labelLevel = new QLabel(tr("GaryScaleLevel:"), m_options);
    named(m_labelLevel, "labelGrayScaleLv");
    m_level = new QComboBox(m_options);
    named(m_level, "comboBoxGrayScaleLv");
    m_labelMin = new QLabel(tr("MinGrayScale:"), m_options);
    named(m_labelMin, "labelMinGrayScale");
    m_min = new QSpinBox(m_options);
    named(m_min, "spinBoxMinGrayScale");
    m_labelMax = new QLabel(tr("MaxGrayScale:"), m_options);
    named(m_labelMax, "labelMaxGrayScale");
    m_max = new QSpinBox(m_options);
    named(m_max, "spinBoxMaxGrayScale");
    m_importedFrame = new QFrame(m_options);
    named(m_importedFrame, "Frame_ImportedFileSetting");
    m_importedFrame->setMinimumHeight(32);
    auto *frameRow = new QHBoxLayout(m_importedFrame);
    frameRow->setContentsMargins(0, 0, 0, 0);
    m_importedLabel = new QLabel(tr("Imported file properties:"), m_importedFrame);
    named(m_importedLabel, "label");
    m_readOnly = new QCheckBox(tr("Read only"), m_importedFrame);
    named(m_readOnly, "checkBox");
    frameRow->addWidget(m_importedLabel);
    frameRow->addWidget(m_readOnly);
    m_btnReset = new QPushButton(tr("Reset"), m_options);
    named(m_btnReset, "btnReset");
    m_btnImport = new QPushButton(tr("Import"), m_options);
    named(m_btnImport, "btnImport");
    m_btnExport = new QPushButton(tr("Export"), m_options);
    named(m_btnExport, "btnExport");
    m_btnSend = new QPushButton(tr("Send"), m_options);
    named(m_btnSend, "btnSend");
    // Enter finishes a number or a cell; it must not press a button (the first would be Reset).
    for (QPushButton *button : {m_btnReset, m_btnImport, m_btnExport, m_btnSend})
        button->setAutoDefault(false);

    grid->addWidget(m_btnHDR, 0, 0);
    grid->addWidget(m_btnColorDepthBroaden, 0, 1);
    grid->addWidget(m_labelGamma, 1, 0);
    grid->addWidget(m_gamma, 1, 1);
    grid->addWidget(m_labelSlope, 2, 0);
    grid->addWidget(m_slope, 2, 1);
    grid->addWidget(m_labelLevel, 3, 0);
    grid->addWidget(m_level, 3, 1);
    grid->addWidget(m_labelMin, 4, 0);
    grid->addWidget(m_min, 4, 1);
    grid->addWidget(m_labelMax, 5, 0);
    grid->addWidget(m_max, 5, 1);
    grid->addWidget(m_importedFrame, 6, 0, 1, 2);
    grid->addWidget(m_btnReset, 7, 0);
    grid->addWidget(m_btnImport, 8, 0);
    grid->addWidget(m_btnExport, 9, 0);
    grid->addWidget(m_btnSend, 10, 0);
    body->addWidget(m_options);
    top->addWidget(m_groupBox, 1);

    connect(m_toolBtnMinSize, &QToolButton::clicked, this, &MCGammaTable::on_toolBtnMinSize_clicked);
    connect(m_toolBtnClose, &QToolButton::clicked, this, &MCGammaTable::on_toolBtnClose_clicked);
    connect(m_btnHDR, &QAbstractButton::clicked, this, &MCGammaTable::on_btnHDR_clicked);
    connect(m_btnColorDepthBroaden, &QAbstractButton::clicked, this, &MCGammaTable::on_btnColorDepthBroaden_clicked);
    connect(m_btnReset, &QPushButton::clicked, this, &MCGammaTable::on_btnReset_clicked);
    connect(m_btnImport, &QPushButton::clicked, this, &MCGammaTable::on_btnImport_clicked);
    connect(m_btnExport, &QPushButton::clicked, this, &MCGammaTable::on_btnExport_clicked);
    connect(m_btnSend, &QPushButton::clicked, this, &MCGammaTable::on_btnSend_clicked);
    connect(m_readOnly, &QCheckBox::clicked, this, &MCGammaTable::on_checkBox_clicked);
}

void MCGammaTable::setUpTable()
{
    m_table->setMouseTracking(true);
    m_table->setEditTriggers(QAbstractItemView::DoubleClicked);
    m_table->setColumnCount(kColumns);
    m_table->setHorizontalHeaderLabels(
        {tr("Node"), tr("R_Int"), tr("R_Dec"), tr("G_Int"), tr("G_Dec"), tr("B_Int"), tr("B_Dec")});
    m_table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    m_table->horizontalHeader()->setDefaultSectionSize(150);
    m_table->setColumnWidth(0, 40);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setDefaultSectionSize(kRowHeight);

    m_intDelegate = new SpinBoxDelegate(this);
    m_decDelegate = new SpinBoxDelegate(this);
    m_decDelegate->minimum = 0;
    m_decDelegate->maximum = 255;
    for (int column : {1, 3, 5})
        m_table->setItemDelegateForColumn(column, m_intDelegate);
    for (int column : {2, 4, 6})
        m_table->setItemDelegateForColumn(column, m_decDelegate);
}

void MCGammaTable::setUpControls()
{
    m_gamma->setDecimals(1);
    m_gamma->setSingleStep(0.1);
    m_gamma->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    m_gamma->setRange(1.0, 4.0);
    m_slope->setDecimals(4);
    m_slope->setStepType(QAbstractSpinBox::AdaptiveDecimalStepType);
    m_slope->setRange(0.0, 30.0);
    m_min->setRange(0, 65535);
    m_max->setRange(0, 65535);
    for (int bits = kLowestLevel; bits <= kHighestLevel; ++bits)
        m_level->addItem(tr("%1bit").arg(bits), bits);

    connect(m_gamma, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        m_generator->setGammaValue(value);
        regenerateAndRefresh();
    });
    connect(m_slope, qOverload<double>(&QDoubleSpinBox::valueChanged), this, [this](double value) {
        m_generator->setGrayScaleSlope(value);
        regenerateAndRefresh();
    });
    // The minimum stays below the maximum, so that the curve rises.
    connect(m_min, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        m_max->setMinimum(value + 1);
        m_generator->setGrayScaleMin(quint16(value));
        m_intDelegate->minimum = value;
        regenerateAndRefresh();
    });
    connect(m_max, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        m_min->setMaximum(value - 1);
        m_generator->setGrayScaleMax(quint16(value));
        m_intDelegate->maximum = value;
        regenerateAndRefresh();
    });
    connect(m_level, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &MCGammaTable::slot_comboBoxGrayScaleLv_IndexChanged);
}

void MCGammaTable::regenerate()
{
    if (m_generator->isValid())
        m_generator->generate();
}

void MCGammaTable::regenerateAndRefresh()
{
    regenerate();
    refreshTable();
}

void MCGammaTable::reset()
{
    m_importedFrame->hide();
    m_readOnly->setChecked(false);
    setParamsEnabled(true);

    m_gamma->setValue(2.8);
    m_generator->setGammaValue(m_gamma->value());
    m_slope->setValue(1.0);
    m_generator->setGrayScaleSlope(m_slope->value());

    m_btnHDR->setChecked(false);
    m_generator->setNodeBits(8);
    regenerateAndRefresh();

    m_btnColorDepthBroaden->setChecked(false);
    m_generator->setDataBits(16);
    regenerateAndRefresh();

    {
        const QSignalBlocker block(m_level);
        m_level->setCurrentIndex(kDefaultLevelIndex);
    }
    slot_comboBoxGrayScaleLv_IndexChanged(kDefaultLevelIndex);

    // The whole range of the level: minimum 0, maximum the level's top.
    m_min->setValue(0);
    m_max->setValue(m_max->maximum());
    // The spin boxes stay silent when they already show these values.
    m_generator->setGrayScaleMin(quint16(m_min->value()));
    m_generator->setGrayScaleMax(quint16(m_max->value()));
    m_intDelegate->minimum = m_min->value();
    m_intDelegate->maximum = m_max->value();

    regenerateAndRefresh();
}

void MCGammaTable::slot_comboBoxGrayScaleLv_IndexChanged(int index)
{
    const QVariant data = m_level->itemData(index);
    if (!data.isValid())
        return;
    m_generator->setGrayScaleLevel(data.toInt());
    // Minimum and maximum within the level, the minimum below the maximum; a minimum beyond the new
    // top comes down to just below it.
    const int top = m_generator->grayScaleMax();
    m_min->setRange(0, top - 1);
    m_max->setRange(m_min->value() + 1, top);
    m_max->setValue(top);
    m_generator->setGrayScaleMin(quint16(m_min->value()));
    m_generator->setGrayScaleMax(quint16(m_max->value()));
    m_intDelegate->minimum = m_min->value();
    m_intDelegate->maximum = m_max->value();
    regenerateAndRefresh();
}

void MCGammaTable::on_btnHDR_clicked()
{
    m_generator->setNodeBits(m_btnHDR->isChecked() ? 10 : 8);
    regenerateAndRefresh();
}

void MCGammaTable::on_btnColorDepthBroaden_clicked()
{
    m_generator->setDataBits(m_btnColorDepthBroaden->isChecked() ? 24 : 16);
    regenerateAndRefresh();
}

void MCGammaTable::on_btnReset_clicked()
{
    reset();
}

void MCGammaTable::on_btnImport_clicked()
{
    importGammaFile(QString());
}

void MCGammaTable::on_btnSend_clicked()
{
    // On the colour page the Send sits beside the 24-bit switch, which shows and writes the card the
    // page shows: the table goes to that card too, also once another card came into use before the
    // page heard of it. On its own the editor sends to the card in use.
    auto *page = qobject_cast<MCColorCtrl *>(PageNavigator::instance()->builtPage("PageMCColorCtrl"));
    if (!page || !page->isAncestorOf(this)) {
        sendGamma();
        return;
    }
    const CardHandle card = CardHandle::of(page->shownCard());
    if (ShownCard::refusedWithNoneShown(card))
        return;
    sendGamma(card);
}

void MCGammaTable::on_checkBox_clicked(bool checked)
{
    m_btnColorDepthBroaden->setEnabled(!checked);
    setTableEditable(!checked);
}

void MCGammaTable::on_toolBtnMinSize_clicked()
{
    showMinimized();
}

void MCGammaTable::on_toolBtnClose_clicked()
{
    close();
}

void MCGammaTable::slot_ImportFromExternalAndSend()
{
    // The file dialog runs the event loop: the table goes to the card in use when it was asked for,
    // never to one that came into use meanwhile.
    const CardHandle card = CardHandle::inUse();
    if (!importGammaFile(QString()))
        return;
    if (!card.isNull() && !card.connected()) {
        prompts().warn(promptParent(), tr("Tip"), card.goneText());
        return;
    }
    if (CardHandle::inUse() != card) {
        prompts().warn(promptParent(), tr("Tip"),
                       tr("Another card came into use while the file was being chosen: the gamma table was not sent."));
        return;
    }
    sendGamma();
}

void MCGammaTable::setTableEditable(bool editable)
{
    m_table->setEditTriggers(editable ? QAbstractItemView::DoubleClicked : QAbstractItemView::NoEditTriggers);
}

void MCGammaTable::setParamsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{m_btnHDR, m_btnColorDepthBroaden, m_level, m_gamma, m_slope, m_max, m_min})
        w->setEnabled(enabled);
    setTableEditable(enabled);
}

void MCGammaTable::refreshTable()
{
    if (!m_importedFrame->isHidden())
        return;
    const int count = m_generator->gammaNodeCount();
    const std::vector<GammaNode> &nodes = m_generator->gammaNodes();
    m_table->clearContents();
    m_table->setRowCount(count);

    QStringList lines;
    lines.reserve(count);
    const auto cell = [](int value) {
        auto *item = new QTableWidgetItem(QString::number(value));
        item->setTextAlignment(Qt::AlignCenter);
        return item;
    };
    for (int row = 0; row < count; ++row) {
        const GammaNode node = size_t(row) < nodes.size() ? nodes[size_t(row)] : GammaNode{};
        const int values[kColumns] = {row, node.rInt, node.rDec, node.gInt, node.gDec, node.bInt, node.bDec};
        for (int column = 0; column < kColumns; ++column)
            m_table->setItem(row, column, cell(values[column]));
        m_table->setRowHeight(row, kRowHeight);
        lines << csvLine(row, node);
    }

    // The text as a QTextStream on the file would write it: in the locale's encoding, lines ended
    // in the platform's way (the Text mode).
    QByteArray text;
    for (const QString &line : qAsConst(lines))
        text += line.toLocal8Bit() + '\n';
    WholeFile(VDLUIHelper::appLogDataLocation() + QLatin1String(kCsvFile)).write(text, QIODevice::Text);
}

void MCGammaTable::applyTableEdits()
{
    std::vector<GammaNode> &nodes = m_generator->gammaNodes();
    if (!m_generator->isValid() || nodes.size() != size_t(m_table->rowCount()))
        return;
    const auto value = [this](int row, int column) {
        const QTableWidgetItem *item = m_table->item(row, column);
        bool ok = false;
        const uint v = item ? item->text().toUInt(&ok, 10) : 0;
        return ok ? v : 0u;
    };
    for (int row = 0; row < m_table->rowCount(); ++row) {
        GammaNode &node = nodes[size_t(row)];
        node.rInt = quint16(value(row, 1));
        node.rDec = quint8(value(row, 2));
        node.gInt = quint16(value(row, 3));
        node.gDec = quint8(value(row, 4));
        node.bInt = quint16(value(row, 5));
        node.bDec = quint8(value(row, 6));
    }
}

bool MCGammaTable::importGammaFile(const QString &givenPath)
{
    QString type = binFilter();
    QString path = givenPath;
    const QString suffix = QFileInfo(path).suffix();
    if (suffix == QLatin1String("bin"))
        type = binFilter();
    else if (suffix == QLatin1String("gamdat"))
        type = gamdatFilter();

    if (path.isEmpty()) {
        const QString filters = QStringLiteral("%1;;%2;;%3").arg(binFilter(), oldBinFilter(), gamdatFilter());
        const FileChoice choice =
            prompts().chooseFile(promptParent(), false, tr("Select File"), lastFolder(), filters, type);
        if (choice.path.isEmpty())
            return false;
        path = choice.path;
        if (!choice.filter.isEmpty())
            type = choice.filter;
        showStatus(tr("Importing gamma file..."), 2000);
        appSettings().lastOpenPath = path;
        saveAppSettings();
    }

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();

    // What the table held before, given back when the file is refused after it was read.
    const int nodeBitsBefore = m_generator->nodeBits();
    const int dataBitsBefore = m_generator->dataBits();
    const std::vector<GammaNode> nodesBefore = m_generator->gammaNodes();
    bool read = false;
    if (type == binFilter() || type == oldBinFilter()) {
        // The image's size says its node count, as a .gamdat's values do: HDR follows the file.
        const bool old = type == oldBinFilter();
        const int bytesPerNode = old ? 6 : 9;
        const int nodeBits = m_generator->nodeBits();
        if (bytes.size() == bytesPerNode * 1024)
            m_generator->setNodeBits(10);
        else if (bytes.size() == bytesPerNode * 256)
            m_generator->setNodeBits(8);
        read = old ? m_generator->fromOldBin(bytes) : m_generator->fromBin(bytes);
        if (!read)
            m_generator->setNodeBits(nodeBits);
    } else if (type == gamdatFilter()) {
        // Each attempt reshapes the table; a file that fits none gives the table back as it was,
        // so a later send or export does not carry a blank table the user never saw.
        const int nodeBits = m_generator->nodeBits();
        const int dataBits = m_generator->dataBits();
        const std::vector<GammaNode> nodes = m_generator->gammaNodes();
        for (const auto &form : {std::pair<int, int>{8, 16}, {10, 16}, {8, 24}, {10, 24}}) {
            m_generator->setNodeBits(form.first);
            m_generator->setDataBits(form.second);
            if (m_generator->fromGamdat(bytes)) {
                read = true;
                break;
            }
        }
        if (!read) {
            m_generator->setNodeBits(nodeBits);
            m_generator->setDataBits(dataBits);
            m_generator->gammaNodes() = nodes;
        }
    }

    if (!read) {
        prompts().warn(promptParent(), tr("Tip"), tr("Import failure."));
        return false;
    }
    // Read whole, yet no gamma table.
    if (const QString reason = noTableReason(); !reason.isEmpty()) {
        m_generator->setNodeBits(nodeBitsBefore);
        m_generator->setDataBits(dataBitsBefore);
        m_generator->gammaNodes() = nodesBefore;
        prompts().warn(promptParent(), tr("Tip"), tr("Import failure.") + QLatin1Char('\n') + reason);
        return false;
    }

    m_btnHDR->setChecked(m_generator->gammaNodeCount() == 1024);
    m_btnColorDepthBroaden->setChecked(m_generator->dataBits() == 24);
    // An imported table is the file's: its cells take every value the file format holds, whatever
    // the level, minimum and maximum show; they bound the cells again once the table is generated.
    m_intDelegate->minimum = 0;
    m_intDelegate->maximum = 65535;
    m_importedFrame->hide();
    refreshTable();
    m_importedFrame->show();
    m_importedLabel->show();
    m_readOnly->show();
    m_readOnly->setChecked(true);
    setParamsEnabled(false);
    showStatus(tr("Import Successfully."), 1000);
    return true;
}

QString MCGammaTable::noTableReason() const
{
    if (m_generator->rises())
        return QString();
    return tr("The values do not rise from the first node to the last: this is no gamma table.");
}

void MCGammaTable::on_btnExport_clicked()
{
    applyTableEdits();
    // What the import would refuse is not written.
    if (const QString reason = noTableReason(); !reason.isEmpty()) {
        prompts().warn(promptParent(), tr("Tip"), reason);
        return;
    }
    const FileChoice choice =
        prompts().chooseFile(promptParent(), true, tr("Save File"), lastFolder(), binFilter(), binFilter());
    if (choice.path.isEmpty())
        return;
    appSettings().lastOpenPath = choice.path;
    saveAppSettings();

    const QByteArray image = choice.filter == binFilter() ? m_generator->toBin() : QByteArray();
    if (image.isEmpty()) {
        prompts().warn(promptParent(), tr("Tip"), tr("Generate failure."));
        return;
    }
    WholeFile file(choice.path);
    if (file.write(image))
        prompts().inform(promptParent(), tr("Tip"), tr("Export success."));
    else
        prompts().warn(promptParent(), tr("Tip"), file.errorString());
}

void MCGammaTable::sendGamma()
{
    // The card in use when the sending starts.
    sendGamma(CardHandle::inUse());
}

void MCGammaTable::sendGamma(const CardHandle &card)
{
    // A card that went before the sending (during a routine or a question on the way) is named.
    if (!card.connected()) {
        prompts().warn(promptParent(), tr("Tip"), card.goneText());
        return;
    }
    applyTableEdits();
    // A table corrected down to a flat one would black the card out: nothing is sent, no switch set.
    if (const QString reason = noTableReason(); !reason.isEmpty()) {
        prompts().warn(promptParent(), tr("Tip"), reason);
        return;
    }
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    mask->showMask(tr("Sending Gamma..."));
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    // The card's switch is read back after the mask's wait, for a colour page that still shows it.

    const QByteArray image = m_generator->toBin();
    // The card's switches the table needs: its 10-bit source, and without HDR its 24-bit gamma
    // switch. Each is read first, so that a failed upload can leave the card as it was.
    struct Switch
    {
        QByteArray (CardHandle::*read)(bool, int) const;
        DAPI::EResult (CardHandle::*write)(quint8, bool, int) const;
        quint8 wanted;
        // A refused write ends the sending; the 10-bit source's answer is not looked at.
        bool decides;
        quint8 before;
    };
    const bool hdr = m_btnHDR->isChecked();
    const bool wide = m_btnColorDepthBroaden->isChecked();
    std::vector<Switch> switches{
        {&CardHandle::ReadSC10BitSource, &CardHandle::WriteSC10BitSource, quint8(hdr ? 1 : 0), false, 0}};
    if (!hdr)
        switches.push_back(
            {&CardHandle::ReadSC24BitGammaSwitch, &CardHandle::WriteSC24BitGammaSwitch, quint8(wide ? 1 : 0), true, 0});
    const quint16 type = hdr ? DAPI::kUpgradeGamma1024 : wide ? DAPI::kUpgradeGamma24Bit : DAPI::kUpgradeGamma16Bit;

    int result = DAPI::ER_Success;
    for (Switch &change : switches) {
        const QByteArray state = (card.*change.read)(true, kDeviceTimeoutMs);
        if (state.isEmpty()) {
            result = DAPI::ER_Failed;
            break;
        }
        change.before = quint8(state.at(0));
    }
    size_t written = 0;
    for (; result == DAPI::ER_Success && written < switches.size(); ++written) {
        const Switch &change = switches[written];
        const DAPI::EResult switched = (card.*change.write)(change.wanted, true, kDeviceTimeoutMs);
        if (change.decides && switched != DAPI::ER_Success)
            result = switched;
    }
    if (result == DAPI::ER_Success) {
        result = card.UpgradeFile(type, image, true, kUploadTimeoutMs);
        // Given up: the upload is stopped, so that the card takes no table after the send said it
        // failed and before its switches go back. An upgrade of another kind that runs meanwhile
        // (a firmware upgrade) is not this upload and goes on.
        if (result == DAPI::ER_Timeout
            && (!DeviceLibrary::IsUpgrading() || DeviceLibrary::UpgradingFileType() == type))
            DeviceLibrary::CancelUpgrade();
    }

    const bool success = result == DAPI::ER_Success;
    QString message = success ? tr("Successful operation.") : tr("Operation failed.");
    if (!success && written > 0) {
        // The card keeps its old table: it gets its old switches back.
        bool restored = true;
        for (size_t i = 0; i < written; ++i) {
            const Switch &change = switches[i];
            if (change.before != change.wanted)
                restored = (card.*change.write)(change.before, true, kDeviceTimeoutMs) == DAPI::ER_Success && restored;
        }
        message = restored ? tr("Operation failed: the card's gamma switches are as before.")
                           : tr("Operation failed: the card's gamma switches could not be set back.");
    }
    mask->hideMask(success, message);

    // A colour page not built yet reads the switch when it is; one that turned to another card during
    // the mask's wait shows that card's.
    auto *page = qobject_cast<MCColorCtrl *>(PageNavigator::instance()->builtPage("PageMCColorCtrl"));
    if (page && page->shownCard() == card.id()) {
        if (auto *gammaSwitch = page->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitch24BitGamma"))) {
            if (!card.ReadSC24BitGammaSwitch(true, kDeviceTimeoutMs).isEmpty())
                gammaSwitch->setSwitchStatus(card.GetSC24BitGammaSwitch() != 0);
        }
    }
    Core::ICore::showResultMessage(result, 1000);
    DAPI::StartCurrentUsingItemDetectServer(true, 30000);
}

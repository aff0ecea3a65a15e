/*
 * Gathers colour controls of other pages into one page and sends the receiving cards a gamma table
 * that fits their chip. Construction moves the borrowed widgets into a stack, gamut at index 0 and
 * gamma at index 1, and from then on they are looked up by object name beneath this page. When a
 * card comes into use, slot_ConnectItem reads its wiring and lets the feature list decide which
 * stack page to show; slot_DisConnectItem lets go of that card again. sendGammaForHyperBit is a
 * separate path: it reads the chip registers through the wiring, picks a table by chip and hands
 * it to the gamma editor.
 */
#include "MCColorCtrl.h"

#include "AdvancedColorSetting.h"
#include "monitor/gamma/MCGammaTable.h"
#include "shell/MCProgressDialog.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include <DAPI.h>
#include <ProgramFiles.h>
#include <VDLConnection.h>
#include <VDLSCItemManager.h>
#include <VDLUIHelper.h>
#include <cuswidget/MCCusSwitchButton.h>

#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QTextStream>
#include <QThread>
#include <QVBoxLayout>

namespace {

constexpr char kScreenPage[] = "PageMCScreen";
constexpr char kReceiveCardPage[] = "PageMCReceiveCard";
constexpr char kSenderCardPage[] = "PageMCSenderCard";
constexpr char kDownIcon[] = ":/Defaluat/Resources/Default/TestMode/Down.png";
constexpr char kUpIcon[] = ":/Defaluat/Resources/Default/TestMode/Up.png";
constexpr int kColourDeviceTimeoutMs = 2000;
constexpr int kDetectTimeoutMs = 30000;
constexpr int kConnectionTimeoutMs = 5000;
constexpr int kConnectionTries = 5;
// Bytes asked for in one register read and also the least a reply must hold, so that the two
// offsets below, 19 and 102, can be indexed without a further check.
constexpr int kRegisterBlock = 255;
constexpr int kChipByte = 19;
constexpr int kDepthByte = 102;
constexpr int kRgbMaxGray = 0x7C00;
// The three type indexes are positions: they must match the order of m_typeNames in initSelectors
// and of the rows of kButtons in transfer. Change one and the import button presses the wrong
// hidden button.
constexpr int kGamutTypeIndex = 0;
constexpr int kGammaTypeIndex = 1;
constexpr int kCoefficientTypeIndex = 2;

QWidget *pageNamed(const char *name)
{
    return PageNavigator::instance()->page(QByteArray(name));
}

// Searches the whole tree below root by type and object name. A null root gives null, so callers
// can pass a page or dialog that was not found and test just the result.
template <typename T>
T *descendant(const QObject *root, const char *name)
{
    return root ? root->findChild<T *>(QLatin1String(name)) : nullptr;
}

// Asks the card for its wiring anew and hands out the connection object only when that read
// succeeded, so a failed read does not pass off an earlier wiring as current.
VDLConnection *readConnection(const CardHandle &card)
{
    return card.ReadConnection(true, kConnectionTimeoutMs) == DAPI::ER_Success ? card.GetConnection() : nullptr;
}

} // namespace

// One set of folders for the whole program, created empty at the first call. It is returned by
// reference, so what a caller assigns holds for every later path lookup.
MCColorCtrl::GammaFolders &MCColorCtrl::gammaFolders()
{
    static GammaFolders folders;
    return folders;
}

// The order matters. buildUi makes the containers that the two init steps fill, and
// hideGamutButtons searches below this page, so it finds the panel's buttons only once
// initColorGamutPage has moved the panel here. The advanced dialog gets no parent widget:
// m_advanced owns it.
MCColorCtrl::MCColorCtrl(QWidget *parent)
    : AbstractWidget(parent)
{
    buildUi();
    setStyleSheet(QStringLiteral("QStackedWidget#stackedWidget{background:transparent;border:2px solid black;}"));
    m_stack->setCurrentIndex(0);
    initColorGamutPage();
    initGammaPage();
    initSelectors();
    hideGamutButtons();
    if (!m_advanced)
        m_advanced = std::make_shared<AdvancedColorSetting>(nullptr);
}

MCColorCtrl::~MCColorCtrl() = default;

// The object names set here are part of the page's working: the style sheet selects the stack by
// its name. Note that btnImport and btnExport are also names inside the gamma editor, which
// transfer has to allow for.
void MCColorCtrl::buildUi()
{
    setObjectName(QString::fromLatin1("PageMCColorCtrl"));
    setWindowTitle(QStringLiteral("Form"));
    auto *root = new QHBoxLayout(this);

    m_stack = new QStackedWidget(this);
    m_stack->setObjectName(QStringLiteral("stackedWidget"));
    auto *gamutPage = new QWidget(m_stack);
    gamutPage->setObjectName(QStringLiteral("colorgamutpage"));
    auto *gamutPageLayout = new QVBoxLayout(gamutPage);
    m_scrollArea = new QScrollArea(gamutPage);
    m_scrollArea->setObjectName(QStringLiteral("scrollArea"));
    auto *contents = new QWidget;
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    m_scrollArea->setWidget(contents);
    gamutPageLayout->addWidget(m_scrollArea);
    auto *gammaPage = new QWidget(m_stack);
    gammaPage->setObjectName(QStringLiteral("gammapage"));
    auto *gammaPageLayout = new QVBoxLayout(gammaPage);
    // The page's own margin already frames it: the options' switches need the width.
    gammaPageLayout->setContentsMargins(0, 0, 0, 0);
    m_gammaFrame = new QFrame(gammaPage);
    m_gammaFrame->setObjectName(QStringLiteral("frame_2"));
    gammaPageLayout->addWidget(m_gammaFrame);
    // The order of these two calls fixes the stack indexes used as plain numbers elsewhere: 0 is
    // colour gamut, 1 is gamma.
    m_stack->addWidget(gamutPage);
    m_stack->addWidget(gammaPage);
    root->addWidget(m_stack, 1);

    auto *side = new QFrame(this);
    side->setObjectName(QStringLiteral("frame"));
    side->setMaximumWidth(650);
    auto *sideLayout = new QVBoxLayout(side);
    auto *select = new QGroupBox(tr("Select"), side);
    select->setObjectName(QStringLiteral("groupBox"));
    auto *selectLayout = new QVBoxLayout(select);
    m_btnColorGamut = new QPushButton(tr("ColorGamut"), select);
    m_btnColorGamut->setObjectName(QStringLiteral("btn_ColorGamut"));
    m_btnGamma = new QPushButton(tr("Gamma"), select);
    m_btnGamma->setObjectName(QStringLiteral("btn_Gamma"));
    m_btnAdvancedColor = new QPushButton(tr("AdvancedColor"), select);
    m_btnAdvancedColor->setObjectName(QStringLiteral("btn_AdvancedColor"));
    selectLayout->addWidget(m_btnColorGamut);
    selectLayout->addWidget(m_btnGamma);
    selectLayout->addWidget(m_btnAdvancedColor);
    sideLayout->addWidget(select);

    auto *transfer = new QGroupBox(tr("Import/Export Operation"), side);
    transfer->setObjectName(QStringLiteral("groupBox_2"));
    auto *grid = new QGridLayout(transfer);
    grid->setObjectName(QStringLiteral("gridLayout_4"));
    auto *typeLabel = new QLabel(tr("Type:"), transfer);
    typeLabel->setObjectName(QStringLiteral("labelPortType"));
    m_type = new QComboBox(transfer);
    m_type->setObjectName(QStringLiteral("comboBoxPortType"));
    m_type->setItemDelegate(new QStyledItemDelegate(m_type));
    m_btnImport = new QPushButton(tr("Import"), transfer);
    m_btnImport->setObjectName(QStringLiteral("btnImport"));
    m_btnExport = new QPushButton(tr("Export"), transfer);
    m_btnExport->setObjectName(QStringLiteral("btnExport"));
    grid->addWidget(typeLabel, 0, 0);
    grid->addWidget(m_type, 0, 1, 1, 2);
    grid->addWidget(m_btnImport, 2, 0);
    grid->addWidget(m_btnExport, 2, 2);
    sideLayout->addWidget(transfer);
    sideLayout->addStretch();
    root->addWidget(side);

    connect(m_btnImport, &QPushButton::clicked, this, &MCColorCtrl::on_btnImport_clicked);
    connect(m_btnExport, &QPushButton::clicked, this, &MCColorCtrl::on_btnExport_clicked);
    connect(m_btnColorGamut, &QPushButton::clicked, this, &MCColorCtrl::on_btn_ColorGamut_clicked);
    connect(m_btnGamma, &QPushButton::clicked, this, &MCColorCtrl::on_btn_Gamma_clicked);
    connect(m_btnAdvancedColor, &QPushButton::clicked, this, &MCColorCtrl::on_btn_AdvancedColor_clicked);
}

QWidget *MCColorCtrl::moduleParamDialog() const
{
    return PageLinks::ask<QWidget *>(pageNamed(kScreenPage), "moduleParamDialog").value_or(nullptr);
}

MCGammaTable *MCColorCtrl::gammaEditor() const
{
    return PageLinks::ask<MCGammaTable *>(pageNamed(kReceiveCardPage), "gammaTable").value_or(nullptr);
}

// The path returned need not exist. A missing ini file then yields default values and a missing
// gamdat file yields no maximum, which sendGammaForHyperBit reports with this path.
QString MCColorCtrl::icnFile(const QString &name) const
{
    const GammaFolders &folders = gammaFolders();
    const QString written = (folders.written.isEmpty() ? VDLUIHelper::appDataLocation() : folders.written)
        + QLatin1Char('/') + name;
    const QString shipped = (folders.shipped.isEmpty() ? ProgramFiles::folder() : folders.shipped) + QLatin1Char('/') + name;
    return !QFileInfo::exists(written) && QFileInfo::exists(shipped) ? shipped : written;
}

QString MCColorCtrl::paramDataFolder() const
{
    const QString folder = gammaFolders().paramData;
    return folder.isEmpty() ? VDLUIHelper::appParamDataLocation() : folder;
}

// Takes the gamut panel apart and lays it out again: picture, right-hand part, fold button,
// foldable frame, then the rest of the panel, hidden. Parts the panel lacks are left out. Without
// the screen page, its dialog or the panel it stops early and m_foldButton stays null, with
// nothing connected to toggleFold.
void MCColorCtrl::initColorGamutPage()
{
    m_scrollArea->setWidgetResizable(true);
    m_gamutLayout = new QVBoxLayout(m_scrollArea->widget());
    m_gamutLayout->setContentsMargins(0, 0, 0, 9);

    if (!pageNamed(kScreenPage))
        return;
    m_trimwise = moduleParamDialog();
    if (!m_trimwise)
        return;
    // Queued, so the slot runs from the event loop after the dialog's emitting code has returned;
    // the slot may call back into that same dialog and can block for seconds.
    PageLinks::connect(m_trimwise, "creatGamma(QString)", this, "slot_creatGamma(QString)", Qt::QueuedConnection);
    QWidget *panel = PageLinks::ask<QWidget *>(m_trimwise, "getColorGamut").value_or(nullptr);
    if (!panel)
        return;

    if (auto *picture = descendant<QWidget>(panel, "widget_leftPicture")) {
        auto *box = new QGroupBox(m_scrollArea->widget());
        auto *row = new QHBoxLayout(box);
        row->addStretch();
        row->addWidget(picture);
        row->addStretch();
        m_gamutLayout->addWidget(box);
    }
    if (auto *right = descendant<QWidget>(panel, "widget_right"))
        m_gamutLayout->addWidget(right);
    m_foldButton = new QPushButton(m_scrollArea->widget());
    m_foldButton->setCheckable(true);
    m_foldButton->setToolTip(tr("Show or hide the colour gamut settings"));
    m_foldButton->setChecked(false);
    m_foldButton->setIcon(QIcon(QString::fromLatin1(kDownIcon)));
    m_gamutLayout->addWidget(m_foldButton);
    // The button's place above the frame, kept so that toggleFold can put it back. It depends on
    // what was found: 2 when both picture and right-hand part are there, 1 when one is missing.
    m_foldIndex = m_gamutLayout->indexOf(m_foldButton);
    m_frameClose = descendant<QFrame>(panel, "frameClose");
    if (m_frameClose) {
        m_frameClose->setMinimumHeight(630);
        m_gamutLayout->addWidget(m_frameClose);
    }
    // The remains of the panel stay in the layout although hidden. That keeps them children of
    // this page, where hideGamutButtons and transfer look for the import and export buttons.
    m_gamutLayout->addWidget(panel);
    panel->hide();
    connect(m_foldButton, &QPushButton::clicked, this, &MCColorCtrl::toggleFold);
}

// Unfolding moves the button to the end of the layout, below the frame it opened; folding inserts
// it again at m_foldIndex, above the frame. Taking it out of the layout first does not delete it,
// it stays a child of the scrolled widget.
void MCColorCtrl::toggleFold(bool checked)
{
    m_gamutLayout->removeWidget(m_foldButton);
    if (checked) {
        m_foldButton->setIcon(QIcon(QString::fromLatin1(kUpIcon)));
        if (m_frameClose)
            m_frameClose->show();
        m_gamutLayout->addWidget(m_foldButton);
        if (QScrollBar *bar = m_scrollArea->verticalScrollBar()) {
            m_scrollArea->ensureWidgetVisible(m_foldButton, 50, 50);
            // The layout works out the new height later, so the bar may still have the range of
            // the folded page. Raising the maximum to 1000 first lets setValue scroll past that
            // old end instead of being clipped to it.
            bar->setMaximum(1000);
            bar->setValue(bar->maximum());
        }
    } else {
        m_foldButton->setIcon(QIcon(QString::fromLatin1(kDownIcon)));
        if (m_frameClose)
            m_frameClose->hide();
        m_gamutLayout->insertWidget(m_foldIndex, m_foldButton);
    }
}

// Lifts single controls out of the gamma editor and the sender-card page into one grid. Their
// parent changes from the editor to this page's frame, so later code must look for them from this
// page, not from the editor. The editor keeps working on them through its own pointers or
// connections only as long as it lives, so it is moved here too.
void MCColorCtrl::initGammaPage()
{
    m_gammaLayout = new QVBoxLayout(m_gammaFrame);
    m_gammaLayout->setContentsMargins(0, 0, 0, 0);
    auto *options = new QGroupBox(tr("Optioans"), m_gammaFrame);
    auto *grid = new QGridLayout(options);

    m_receiveCardPage = pageNamed(kReceiveCardPage);
    PageLinks::connect(m_receiveCardPage, "sig_sendGamma()", this, "slot_sendGamma()");
    m_gammaTable = gammaEditor();
    if (!m_gammaTable)
        return;

    if (auto *table = descendant<QWidget>(m_gammaTable, "tableWidget"))
        m_gammaLayout->addWidget(table);
    struct Place
    {
        QWidget *widget;
        int row, column, rowSpan, columnSpan;
    };
    const auto editorChild = [this](const char *name) { return descendant<QWidget>(m_gammaTable.data(), name); };
    QWidget *gammaSwitch = descendant<MCCusSwitchButton>(pageNamed(kSenderCardPage), "btnSwitch24BitGamma");
    // Every name is looked up while the array is being filled, before the loop moves the first of
    // these widgets, so moving one cannot hide another from the search. A name that is not found
    // gives null and its cell stays empty.
    const Place places[] = {{editorChild("btnHDR"), 0, 0, 1, 1},
                            {editorChild("btnColorDepthBroaden"), 0, 1, 1, 1},
                            {gammaSwitch, 0, 2, 1, 1},
                            {editorChild("labelGamma"), 1, 0, 1, 1},
                            {editorChild("dpinBoxGamma"), 1, 1, 1, 1},
                            {editorChild("labelSlope"), 1, 2, 1, 1},
                            {editorChild("dSpinBoxSlopeValue"), 1, 3, 1, 1},
                            {editorChild("labelGrayScaleLv"), 2, 0, 1, 1},
                            {editorChild("comboBoxGrayScaleLv"), 2, 1, 1, 1},
                            {editorChild("labelMinGrayScale"), 3, 0, 1, 1},
                            {editorChild("spinBoxMinGrayScale"), 3, 1, 1, 1},
                            {editorChild("labelMaxGrayScale"), 3, 2, 1, 1},
                            {editorChild("spinBoxMaxGrayScale"), 3, 3, 1, 1},
                            {editorChild("Frame_ImportedFileSetting"), 4, 0, 1, 2},
                            {editorChild("btnReset"), 5, 0, 1, 1},
                            {editorChild("btnSend"), 5, 2, 1, 1}};
    for (const Place &place : places) {
        if (place.widget)
            grid->addWidget(place.widget, place.row, place.column, place.rowSpan, place.columnSpan);
    }
    m_gammaLayout->addWidget(options);
    m_gammaLayout->addWidget(m_gammaTable);
    // Hides what is left inside the editor. The controls placed in the grid are no longer its
    // children and stay visible.
    m_gammaTable->hide();
}

void MCColorCtrl::initSelectors()
{
    if (QWidget *dialog = moduleParamDialog()) {
        // Clicks on these two boxes of the dialog start the gamma sending for the card in use; the
        // checked state they pass on is ignored.
        for (const char *name : {"checkBox_2", "checkBox_3"}) {
            if (auto *box = descendant<QAbstractButton>(dialog, name))
                connect(box, &QAbstractButton::clicked, this, &MCColorCtrl::slot_HyperBitClicked);
        }
    }
    m_btnColorGamut->show();
    m_typeNames = QStringList{tr("ColorGamut"), tr("Gamma"), tr("CorrectCoefficient")};
    m_type->clear();
    m_type->addItems(m_typeNames);
    m_type->setCurrentIndex(kGamutTypeIndex);
}

// The page's own import and export buttons stand in for these. Hiding does not disable them:
// transfer still emits their clicked signal, so they must not be deleted.
void MCColorCtrl::hideGamutButtons()
{
    for (const char *name : {"pushButtonImport", "pushButtonExport", "pushButtonImportCoefficient", "pushButtonExportCoefficient"}) {
        if (auto *button = descendant<QPushButton>(this, name))
            button->hide();
    }
    if (auto *row = descendant<QHBoxLayout>(this, "horizontalLayout_2")) {
        for (int i = 0; i < row->count(); ++i) {
            // Spacers and nested layouts have no widget and are passed over.
            if (QWidget *widget = row->itemAt(i)->widget())
                widget->hide();
        }
    }
}

// The null id is fine here because slot_ConnectItem ignores its argument and asks for the card in
// use itself.
void MCColorCtrl::enterPage()
{
    slot_ConnectItem(QUuid());
}

void MCColorCtrl::showColorGamutPage()
{
    m_btnColorGamut->show();
    m_type->setCurrentIndex(kGamutTypeIndex);
    m_stack->setCurrentIndex(0);
}

// Makes the page follow the card in use. Without a valid feature list for the card it falls back
// to the gamut page. With a valid list and a wiring read, the list chooses: gamut conversion shows
// the gamut page, otherwise the gamut button is hidden and the gamma page comes up. With a valid
// list but no wiring, the stack stays as it is.
void MCColorCtrl::slot_ConnectItem(QUuid)
{
    const QUuid inUse = ShownCard::cardInUse();
    // Must be worked out before takeCardInUse, which replaces the id it compares with.
    const bool otherCard = !inUse.isNull() && inUse != m_shownCard.id();
    m_shownCard.takeCardInUse();
    // Detection is paused for the reads below and started again in the last line. A return added
    // in between would leave it stopped.
    DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    m_connection = readConnection(m_shownCard.card());

    ReCardFeatureList *features = ReCardFeatureList::instance();
    if (!features->featureListIsValidFor(m_shownCard.card())) {
        showColorGamutPage();
    } else if (m_connection) {
        if (features->showColorGamutConver()) {
            showColorGamutPage();
        } else {
            m_btnColorGamut->hide();
            m_type->setCurrentIndex(kGammaTypeIndex);
            m_stack->setCurrentIndex(1);
            refresh24BitSwitch(otherCard);
        }
    }

    qDebug() << "MCColorCtrl::slot_EnterNavigatPage()";
    if (m_trimwise) {
        // The connection is passed on even when the read failed and it is null, so the dialog does
        // not go on with the wiring of an earlier card.
        PageLinks::call(m_trimwise.data(), "SetConnection", m_connection);
        if (!PageLinks::ask<bool>(m_trimwise.data(), "updataColorGamut").value_or(false))
            qDebug() << "MCColorCtrl::slot_EnterNavigatPage() updataColorGamut error";
    } else {
        qDebug() << "MCColorCtrl::slot_EnterNavigatPage() trimwisePtr is null";
    }
    // Asked for again after use, so a dialog that did not exist when this page was built is served
    // from the next call on.
    m_trimwise = moduleParamDialog();
    DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
}

// An empty reply counts as a failed read. On success any value but 0 shows as on and the switch is
// enabled. On failure with the same card the switch keeps its last state, which is what
// on_btn_Gamma_clicked gets through the default argument.
void MCColorCtrl::refresh24BitSwitch(bool otherCard)
{
    auto *gammaSwitch = descendant<MCCusSwitchButton>(this, "btnSwitch24BitGamma");
    if (!gammaSwitch)
        return;
    const CardHandle card = m_shownCard.card();
    if (!card.ReadSC24BitGammaSwitch(true, kColourDeviceTimeoutMs).isEmpty()) {
        gammaSwitch->setSwitchStatus(card.GetSC24BitGammaSwitch() != 0);
        gammaSwitch->setEnabled(true);
    } else if (otherCard) {
        // What the switch showed was another card's.
        gammaSwitch->setSwitchStatus(false);
    }
}

void MCColorCtrl::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the page goes on showing its own, still in use.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    // The sections were shown or hidden by the features of the card that went. They are all shown
    // again until on_btn_AdvancedColor_clicked sets them for the next card.
    if (m_advanced) {
        m_advanced->setRGBComponentVisible(true);
        m_advanced->setBackgroundColorVisible(true);
        m_advanced->setGrayscaleModeVisible(true);
    }
    showColorGamutPage();
    // Another card stays in use: the page shows that one, read afresh.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (!next.isNull())
        slot_ConnectItem(next);
}

void MCColorCtrl::transfer(bool import)
{
    // The hidden buttons that do the work, by type: the colour-gamut panel's, the gamma editor's
    // and the panel's coefficient buttons.
    static const char *const kButtons[][2] = {{"pushButtonImport", "pushButtonExport"},
                                              {"btnImport", "btnExport"},
                                              {"pushButtonImportCoefficient", "pushButtonExportCoefficient"}};
    const int type = m_type->currentIndex();
    // A combo box without a selection reports -1; this keeps the index inside the three rows of
    // kButtons.
    if (type < 0 || type > kCoefficientTypeIndex)
        return;
    QObject *root = this;
    // The gamma buttons are searched from the editor, because this page has its own btnImport and
    // btnExport. Found from here, the page's button could be the one pressed, which would call
    // transfer again without end.
    if (type == kGammaTypeIndex) {
        root = gammaEditor();
        if (!root)
            return;
    }
    // Emits the signal instead of calling click(), which does nothing on a disabled button. Type 1
    // with import false, for example, takes kButtons[1][1] and so runs the editor's btnExport.
    if (auto *button = descendant<QPushButton>(root, kButtons[type][import ? 0 : 1]))
        emit button->clicked(false);
}

void MCColorCtrl::on_btnImport_clicked()
{
    transfer(true);
}

void MCColorCtrl::on_btnExport_clicked()
{
    transfer(false);
}

void MCColorCtrl::on_btn_ColorGamut_clicked()
{
    m_type->setCurrentIndex(kGamutTypeIndex);
    m_stack->setCurrentIndex(0);
}

void MCColorCtrl::on_btn_Gamma_clicked()
{
    m_type->setCurrentIndex(kGammaTypeIndex);
    m_stack->setCurrentIndex(1);
    refresh24BitSwitch();
}

void MCColorCtrl::on_btn_AdvancedColor_clicked()
{
    // The dialog reads and writes the card in use. It is opened for the card the page shows: when
    // that card went, or another came into use, before the page heard of it, the dialog stays as
    // it was and the user learns why.
    // A page that let go of its card as every card went shows none until it hears of the next: a
    // click then is for no card.
    if (m_shownCard.refusesAction())
        return;
    const QString refusal = m_shownCard.refusalForCardInUse();
    if (!refusal.isEmpty()) {
        ProgressMessageWnd::showTip(this, refusal, 1);
        return;
    }
    m_type->setCurrentIndex(kCoefficientTypeIndex);
    // The result is not used: the dialog opens after a failed read as well, and shows for itself
    // which values are unknown.
    m_advanced->refresh();
    if (VDL::SCItem::VDLSCItemManager::getInstance()->getCurrentUsingItem()) {
        ReCardFeatureList *features = ReCardFeatureList::instance();
        const bool valid = features->featureListIsValidFor(m_shownCard.card());
        // A section is hidden only when a valid feature list says the card lacks it; without a
        // valid list all three are shown.
        m_advanced->setRGBComponentVisible(!valid || features->showRgbComponen());
        m_advanced->setBackgroundColorVisible(!valid || features->showBaseColor());
        m_advanced->setGrayscaleModeVisible(!valid || features->showGammaMode());
    }
    m_advanced->updateTipsVisible();
    m_advanced->show();
}

void MCColorCtrl::slot_creatGamma(QString)
{
    slot_HyperBitClicked(true);
}

void MCColorCtrl::slot_sendGamma()
{
    slot_HyperBitClicked(true);
}

// A failed import ends here without sending, since the editor could still hold a table meant for
// something else.
void MCColorCtrl::importAndSendGamma(const QString &path, const CardHandle &card)
{
    MCGammaTable *editor = gammaEditor();
    if (editor && editor->importGammaFile(path))
        editor->sendGamma(card);
}

// Walks back from the end to the first line that is not blank and lets that line alone decide. A
// last line "0,512,16383" gives 16383; "65536" or "-1" does not fit 16 bits unsigned and gives
// nothing, and no earlier line is tried instead.
std::optional<int> MCColorCtrl::readGamdatMaxGray(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    // The last line that holds anything: a text file ends with a line break.
    const QStringList lines = QTextStream(&file).readAll().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        if (line->trimmed().isEmpty())
            continue;
        bool ok = false;
        // Empty parts are kept so that a line ending in a comma, such as "10,20,", has an empty
        // last field and fails, rather than passing off 20 as the maximum. It also means the list
        // has at least one entry for last().
        const quint16 value = line->split(QLatin1Char(','), Qt::KeepEmptyParts).last().trimmed().toUShort(&ok, 10);
        return ok ? std::optional<int>(value) : std::nullopt;
    }
    return std::nullopt;
}

void MCColorCtrl::slot_HyperBitClicked(bool)
{
    sendGammaForHyperBit(CardHandle::inUse());
}

void MCColorCtrl::hyperBitClickedFor(const QUuid &card)
{
    sendGammaForHyperBit(CardHandle::of(card));
}

// Works in four steps: get the card's wiring, read the register block through the first port that
// answers whole, decode chip and colour depth from it, then prepare the editor's table for that
// chip and send it. The card is fixed by the caller and used throughout, so reads and sending
// concern the same one. It runs in the calling thread and can hold it for many seconds.
void MCColorCtrl::sendGammaForHyperBit(const CardHandle &card)
{
    QWidget *receiveCardPage = pageNamed(kReceiveCardPage);
    if (pageNamed(kScreenPage))
        m_trimwise = moduleParamDialog();
    if (receiveCardPage)
        m_gammaTable = gammaEditor();
    // Either one is enough to go on: the dialog runs the chip routines, the editor builds and
    // sends the table.
    if (!m_gammaTable && !m_trimwise)
        return;

    // The card's ports. The library's connection object holds whatever wiring some page read last:
    // it is taken only while it is this card's, else read for it, which with a silent card takes up
    // to five time-outs, under a busy sign. The table goes to the card whose chip was read, also
    // once another card came into use meanwhile.
    QByteArray reply;
    m_connection = card.GetConnection();
    if (!m_connection && !card.isNull()) {
        MCProgressDialog busy(this);
        busy.setLabelText(tr("Reading the wiring of the card in use..."));
        busy.show();
        // Stops at the first success. A silent card costs at most 5 tries of 5000 ms, about 25
        // seconds.
        for (int attempt = 0; attempt < kConnectionTries && !m_connection; ++attempt)
            m_connection = readConnection(card);
        busy.hide();
    }
    // A reply cut short on one port does not hide a later port that answers whole.
    if (m_connection) {
        for (const VDLSPort &port : m_connection->portList()) {
            reply = card.ReadRCFPGARegister(port.portByte, 0, 0, kRegisterBlock, true, kColourDeviceTimeoutMs);
            if (reply.size() >= kRegisterBlock)
                break;
        }
    }
    // Also the bounds check for the two at() calls below. No card, no wiring and no port that
    // answered in full all end up here, as reply is then empty or short.
    if (reply.size() < kRegisterBlock) {
        // Without the chip's registers no table can be chosen for it: say so, as when the chip's
        // gamma file has no maximum (with no card at all there is nothing to name).
        if (!card.isNull())
            MCGammaTable::prompts().warn(
                this, tr("Tip"), card.connected()
                               ? tr("The receiving cards of %1 could not be read: no gamma was sent.").arg(card.name())
                               : card.goneText());
        return;
    }

    // Bit 0x80 marks broadened depth. Bit 0x40 means 16 levels outright; otherwise the low four
    // bits plus one give the number. So 0x0D is 14 levels, 0x8D is 14 levels broadened, and 0x40
    // is 16.
    const quint8 depth = quint8(reply.at(kDepthByte));
    const bool broadened = (depth & 0x80) != 0;
    int levels = (depth & 0x40) ? 16 : (depth & 0x0F) + 1;
    int maxGray = 0;
    QString file;
    bool import = false;

    const quint8 chip = quint8(reply.at(kChipByte));
    // The first four chips have a routine in the dialog that produces a gamdat file. The next two
    // use a ready table from the parameter folder. For other chips nothing is sent and no message
    // appears.
    switch (chip) {
    case 0xA8:
    case 0xA9:
    case 0xAA:
    case 0xAE: {
        if (m_trimwise) {
            const char *routine = chip == 0xA8   ? "icicnd2165SendGamma"
                                  : chip == 0xA9 ? "icicnd1065SSendGamma"
                                  : chip == 0xAA ? "icicnd1069SendGamma"
                                                 : "icicnd1065LSendGamma";
            PageLinks::call(m_trimwise.data(), routine);
        }
        // The chip routine writes its gamma file in the background; give it a moment.
        QThread::msleep(1000);
        // Read after the wait, since group and width form the name of the file to look for: 2 and
        // 128 give ICN2055_2_128.gamdat. A missing ini file or key counts as 0. The key names must
        // stay exactly as the file has them, odd spelling included.
        const QSettings ini(icnFile(QStringLiteral("icn_gamma.ini")), QSettings::IniFormat);
        const int group = ini.value(QStringLiteral("PARAM/GROPU_NUMBER"), 0).toInt();
        const int width = ini.value(QStringLiteral("PARAM/WIDTH_TOTAL"), 0).toInt();
        file = icnFile(QStringLiteral("ICN2055_%1_%2.gamdat").arg(group).arg(width));
        qDebug().noquote() << file;
        // Without the file's maximum the table would be the one the editor held before, sent as if
        // it were this chip's.
        const std::optional<int> maximum = readGamdatMaxGray(file);
        if (!maximum) {
            MCGammaTable::prompts().warn(this, tr("Tip"),
                                         tr("No maximum gray value can be read from %1: no gamma was sent.")
                                             .arg(QDir::toNativeSeparators(file)));
            return;
        }
        // At normal depth the file itself is the table: it is imported, sent, and the work is
        // done. At broadened depth only its maximum is used, and the editor makes the table from
        // the settings applied further down.
        if (!broadened) {
            if (auto *max = descendant<QSpinBox>(this, "spinBoxMaxGrayScale"))
                max->setValue(*maximum);
            importAndSendGamma(file, card);
            return;
        }
        maxGray = *maximum;
        break;
    }
    case 0xA1:
    case 0xA2:
        file = paramDataFolder() + (broadened ? QStringLiteral("/Qmfr/RGBGammaData-HighColorDepth.bin")
                                              : QStringLiteral("/Qmfr/RGBGammaData-normal.bin"));
        // Replaces the number decoded from the depth byte; for these chips the depth only chooses
        // between the two files.
        levels = 16;
        maxGray = kRgbMaxGray;
        import = true;
        break;
    default:
        return;
    }

    // Reached without an editor when only the dialog was found: a chip routine may have run by
    // then, but there is no table to send.
    if (!m_gammaTable)
        return;
    // Comes before the settings below so that they are applied on top of the reset and not undone
    // by it.
    m_gammaTable->reset();
    if (auto *level = descendant<QComboBox>(this, "comboBoxGrayScaleLv")) {
        // Entry 0 of the combo box stands for 10 levels and entry 6 for 16, so 14 levels select
        // entry 4. A number outside 10 to 16, such as 6 from a depth byte of 0x05, falls back to
        // entry 6.
        const int index = (levels >= 10 && levels <= 16) ? levels - 10 : 6;
        if (index != level->currentIndex())
            level->setCurrentIndex(index);
    }
    if (auto *max = descendant<QSpinBox>(this, "spinBoxMaxGrayScale"))
        max->setValue(maxGray);
    if (auto *depthSwitch = descendant<MCCusSwitchButton>(this, "btnColorDepthBroaden"))
        depthSwitch->setChecked(broadened);
    // Called directly once levels, maximum and switch are set, so that the editor takes up the new
    // depth before a table is imported or sent.
    m_gammaTable->on_btnColorDepthBroaden_clicked();
    // With a ready file the table is sent only if the import worked; otherwise the editor sends
    // the one that follows from the settings just made.
    if (import) {
        if (m_gammaTable->importGammaFile(file))
            m_gammaTable->sendGamma(card);
    } else {
        m_gammaTable->sendGamma(card);
    }
}

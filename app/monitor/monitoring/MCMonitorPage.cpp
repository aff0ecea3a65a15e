/*
 * Shows the monitor view's tables beside the alarm settings and picks the table that suits the
 * card in use. The tables belong to MCMonitor at first; adoptMonitorTables moves them into this
 * page's stack, and showView tries again if one is still absent. A refresh signal from the monitor
 * fills the two detail tables, judged by the limits this page holds. A changed setting goes
 * through applySetting into both the page and the monitor, and limit edits pass applyLimit first,
 * which falls back to the last settled text when the new one is no number.
 */
#include "MCMonitorPage.h"

#include "MCMonitor.h"
#include "MCMonitorInfoListItemWidget.h"

#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/MaskWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ShellPages.h"
#include "ProjectClient/ShellResources.h"

#include "DAPI.h"
#include "VDLAbstractSCItem.h"
#include "VDLSCItemManager.h"

#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QValidator>
#include <QSpacerItem>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableWidget>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>

using namespace MCMonitorTables;

namespace {

constexpr int kDetailRowHeight = 60;
constexpr int kPageHeaderHeight = 23;
constexpr int kModuleLinkColumns = 4;
constexpr int kPortLinkColumns = 12;
constexpr int kPageDetectTimeoutMs = 30000;
constexpr int kSwitchOnTimeoutMs = 2000;
constexpr int kSwitchOffTimeoutMs = 3000;
// The card needs this long with the switch on to clear its counters.
constexpr unsigned long kClearHoldMs = 1000;

// The tables are looked up by these object names, in the monitor view before they are moved and in
// this page afterwards, so the names have to match those the monitor gives its tables.
const char kThirdTable[] = "tableWidget_3rd";
const char kDualTable[] = "tableWidget_T58DualRec";
const char kCommonTable[] = "tableWidget";
const char kDualReceiverCategory[] = "T58DualRec";

QLabel *namedLabel(const char *name, const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

// What a limit edit lets be typed: digits, decimal separators, and for degrees a leading minus.
// A separator is never swallowed, since the digits on both sides of it would join into another
// number: volts and rates take a decimal comma as the point, and a text that is no number of the
// edit's kind (degrees with decimals, two points) stays as typed, marked, the last limit kept.
enum class LimitKind { Decimal, Whole };

// Answers Acceptable or Invalid and never Intermediate, because QLineEdit holds back
// editingFinished while its text is not acceptable. An empty text is acceptable too, so a limit
// can be cleared to get its default. "1.2.3" also passes here; applyLimit is what refuses it as a
// number.
class LimitValidator : public QValidator
{
public:
    LimitValidator(LimitKind kind, QObject *parent)
        : QValidator(parent)
        , m_kind(kind)
    {
    }

    State validate(QString &input, int &) const override
    {
        static const QRegularExpression decimal(QStringLiteral("^[0-9.,]*$"));
        static const QRegularExpression whole(QStringLiteral("^-?[0-9.,]*$"));
        // The input is changed in place, so the edit itself shows "1.5" after "1,5" is typed or
        // pasted. This has to happen before the match and only for decimals: in a whole-number
        // edit the comma stays and makes the later integer reading fail.
        if (m_kind == LimitKind::Decimal)
            input.replace(QLatin1Char(','), QLatin1Char('.'));
        return (m_kind == LimitKind::Decimal ? decimal : whole).match(input).hasMatch() ? Acceptable : Invalid;
    }

private:
    LimitKind m_kind;
};

void acceptOnly(QLineEdit *edit, LimitKind kind)
{
    // setValidator does not take ownership, so the edit is made the validator's parent and the two
    // go together.
    edit->setValidator(new LimitValidator(kind, edit));
}

// Marks a limit edit as being changed by the user from the first key, paste or drop on until the
// change is finished, before its text changes: the validator's own rewrites of the text (a comma
// made a point) would otherwise look like the program's.
constexpr char kUserEditing[] = "userEditing";

// An event filter runs before the edit handles the event, which is what puts the mark ahead of the
// text change. Mouse presses and the context menu count because a paste can start from them. The
// event is passed on unchanged, and the mark stays until editingFinished takes it off.
class UserEditWatch : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::InputMethod:
        case QEvent::Drop:
        case QEvent::ContextMenu:
        case QEvent::MouseButtonPress:
            watched->setProperty(kUserEditing, true);
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

QVBoxLayout *flatColumn(QWidget *widget)
{
    auto *layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

} // namespace

// The widgets are owned by their Qt parents, so this struct holds plain pointers that stay valid
// as long as the page. Deleting it in the destructor frees the struct alone.
struct MCMonitorPage::Form
{
    QFrame *frame_mid = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_common = nullptr;
    QWidget *page_common_T58DualRec = nullptr;
    QWidget *page_common_3rd = nullptr;
    QWidget *page_more = nullptr;
    QPushButton *btnViewMore = nullptr;
    QPushButton *btnReturn = nullptr;
    QTabWidget *tabWidget = nullptr;
    QTableWidget *tableWidget_moduleinfo = nullptr;
    QTableWidget *tableWidget_portinfo = nullptr;
    QFrame *frame_right = nullptr;
    QVBoxLayout *verticalLayout_8 = nullptr;
    QPushButton *btnErrorBitRateClean = nullptr;
    QCheckBox *checkBox_powerStatus = nullptr;
    QCheckBox *checkBox_viewAlarmData = nullptr;
    QCheckBox *checkBox_voltage = nullptr;
    QCheckBox *checkBox_temperature = nullptr;
    QCheckBox *checkBox_packageLoseRate = nullptr;
    QCheckBox *checkBox_bitErrorRate = nullptr;
    QLineEdit *lineEdit_lessVoltage = nullptr;
    QLineEdit *lineEdit_moreVoltage = nullptr;
    QLineEdit *lineEdit_lessTemperature = nullptr;
    QLineEdit *lineEdit_moreTemperature = nullptr;
    QLineEdit *lineEdit_packageLoseRate = nullptr;
    QLineEdit *lineEdit_bitErrorRate = nullptr;
    QList<QWidget *> errorRateRow;  // the packet-loss and bit-error rows of the alarm grid
};

MCMonitorPage::MCMonitorPage(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new Form)
{
    // A PortInfoEntityList can be carried by a queued signal only once its type is registered.
    qRegisterMetaType<PortInfoEntityList>("PortInfoEntityList");
    ShellResources::init();
    buildUi();
    // Connects each on_<object name>_<signal> slot to the child of that name, so it has to follow
    // buildUi. Renaming a widget there without its slot silently cuts the connection.
    QMetaObject::connectSlotsByName(this);
    setStyleSheet(QStringLiteral("QFrame#frame_mid{background:transparent;border:2px solid black;}"));

    adoptMonitorTables();
    MCMonitor *monitor = monitorView();
    if (monitor) {
        if (auto *refresh = monitor->findChild<QPushButton *>(QStringLiteral("pushButton"))) {
            // The button goes just ahead of the first layout item that is no widget. buildUi
            // leaves the settings frame at 0, the clear button at 1 and the spacer at 2, so the
            // loop stops at 2 and the refresh button lands under the clear button, above the
            // stretching space.
            int spacer = 0;
            while (spacer < ui->verticalLayout_8->count() && ui->verticalLayout_8->itemAt(spacer)->widget())
                ++spacer;
            ui->verticalLayout_8->insertWidget(spacer, refresh);
        }
        connect(monitor, &MCMonitor::refreshDetailInfo3rd, this, &MCMonitorPage::refreshDetailInfo3rd);
    }
    // setChecked sends toggled but not clicked, so on_checkBox_powerStatus_clicked does not run
    // and the monitor's m_PowerStatus is not written here.
    ui->checkBox_powerStatus->setChecked(true);
}

MCMonitorPage::~MCMonitorPage()
{
    delete ui;
}

// Creates the whole widget tree with its object names, which the slot connection and the style
// sheet in the constructor rely on. No monitor table is needed yet: the first three stack pages
// get a layout here and receive their tables in adoptMonitorTables.
void MCMonitorPage::buildUi()
{
    setObjectName(QString::fromLatin1(ShellPages::kMonitor));
    setWindowTitle(QStringLiteral("Form"));
    resize(1278, 655);
    auto *root = new QHBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);

    ui->frame_mid = new QFrame(this);
    ui->frame_mid->setObjectName(QStringLiteral("frame_mid"));
    ui->frame_mid->setFrameShape(QFrame::StyledPanel);
    ui->frame_mid->setFrameShadow(QFrame::Raised);
    ui->stackedWidget = new QStackedWidget(ui->frame_mid);
    ui->stackedWidget->setObjectName(QStringLiteral("stackedWidget"));
    flatColumn(ui->frame_mid)->addWidget(ui->stackedWidget);

    const auto stackPage = [this](const char *name) {
        auto *page = new QWidget(ui->stackedWidget);
        page->setObjectName(QLatin1String(name));
        ui->stackedWidget->addWidget(page);
        return page;
    };
    ui->page_common = stackPage("page_common");
    ui->page_common_T58DualRec = stackPage("page_common_T58DualRec");
    ui->page_common_3rd = stackPage("page_common_3rd");
    ui->page_more = stackPage("page_more");
    flatColumn(ui->page_common);
    flatColumn(ui->page_common_T58DualRec);

    auto *moreRow = new QHBoxLayout;
    moreRow->addStretch();
    ui->btnViewMore = new QPushButton(tr("Click for more information >>"), ui->page_common_3rd);
    ui->btnViewMore->setObjectName(QStringLiteral("btnViewMore"));
    moreRow->addWidget(ui->btnViewMore);
    // The button row enters the column first, so the table adopted later is placed below it.
    flatColumn(ui->page_common_3rd)->addLayout(moreRow);

    auto *topRow = new QHBoxLayout;
    topRow->setSpacing(10);
    ui->btnReturn = new QPushButton(QIcon(QStringLiteral(":/Resources/Default/Button/return/return.svg")), tr("return"),
                                    ui->page_more);
    ui->btnReturn->setObjectName(QStringLiteral("btnReturn"));
    topRow->addWidget(ui->btnReturn);
    topRow->addStretch();
    const auto legendIcon = [this](const char *name, const char *image) {
        QLabel *icon = namedLabel(name, QString(), ui->page_more);
        icon->setFixedSize(16, 16);
        icon->setStyleSheet(QStringLiteral("image: url(%1);").arg(QLatin1String(image)));
        return icon;
    };
    topRow->addWidget(legendIcon("label", ":/Resources/Normal/icon/PackageLoseRate.svg"));
    topRow->addWidget(namedLabel("label_icontip", tr("-PackageLoseRate"), ui->page_more));
    topRow->addWidget(legendIcon("label_3", ":/Resources/Normal/icon/BitErrorRate.svg"));
    topRow->addWidget(namedLabel("label_icontip2", tr("-BitErrorRate"), ui->page_more));
    QVBoxLayout *moreColumn = flatColumn(ui->page_more);
    moreColumn->addLayout(topRow);
    ui->tabWidget = new QTabWidget(ui->page_more);
    ui->tabWidget->setObjectName(QStringLiteral("tabWidget"));
    ui->tabWidget->setTabPosition(QTabWidget::South);
    const auto tab = [this](const char *tabName, const char *tableName, const QString &title) {
        auto *page = new QWidget(ui->tabWidget);
        page->setObjectName(QLatin1String(tabName));
        auto *table = new QTableWidget(page);
        table->setObjectName(QLatin1String(tableName));
        flatColumn(page)->addWidget(table);
        ui->tabWidget->addTab(page, title);
        return table;
    };
    ui->tableWidget_moduleinfo = tab("tab_moduleinfo", "tableWidget_moduleinfo", tr("Module Info"));
    ui->tableWidget_portinfo = tab("tab_portinfo", "tableWidget_portinfo", tr("Port Info"));
    moreColumn->addWidget(ui->tabWidget);
    ui->stackedWidget->setCurrentWidget(ui->page_more);

    ui->frame_right = new QFrame(this);
    ui->frame_right->setObjectName(QStringLiteral("frame_right"));
    ui->frame_right->setFrameShape(QFrame::StyledPanel);
    ui->frame_right->setFrameShadow(QFrame::Raised);
    ui->frame_right->setMaximumWidth(650);
    ui->verticalLayout_8 = new QVBoxLayout(ui->frame_right);
    ui->verticalLayout_8->setObjectName(QStringLiteral("verticalLayout_8"));
    ui->verticalLayout_8->addWidget(buildAlarmConfig());
    ui->btnErrorBitRateClean = new QPushButton(tr("ErrorBitRateClean"), ui->frame_right);
    ui->btnErrorBitRateClean->setObjectName(QStringLiteral("btnErrorBitRateClean"));
    ui->verticalLayout_8->addWidget(ui->btnErrorBitRateClean);
    // The expanding spacer takes the spare height and keeps the settings at the top. It is also
    // the mark by which the constructor finds the place for the refresh button, so it has to stay
    // the first item that is no widget.
    ui->verticalLayout_8->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));

    // The width is shared 12 to 5 until the right frame meets its maximum of 650, at a page width
    // of about 2210 (2210 * 5 / 17 = 650); beyond that the middle takes the rest.
    root->addWidget(ui->frame_mid, 12);
    root->addWidget(ui->frame_right, 5);
}

// Builds the two settings groups and returns their frame for the caller to place. The edits start
// empty and the alarm boxes unticked, which agrees with the initial values of
// MCMonitorAlarmConfig, so nothing has to be copied into the widgets at start.
QWidget *MCMonitorPage::buildAlarmConfig()
{
    auto *frame = new QFrame(ui->frame_right);
    frame->setObjectName(QStringLiteral("frame_T58Monitor"));
    QVBoxLayout *column = flatColumn(frame);

    auto *monitorConfig = new QGroupBox(tr("Monitor Configuration"), frame);
    monitorConfig->setObjectName(QStringLiteral("groupBox_monitprConfig"));
    auto *monitorLayout = new QVBoxLayout(monitorConfig);
    const auto checkBox = [](const char *name, const QString &text, QWidget *parent) {
        auto *box = new QCheckBox(text, parent);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    ui->checkBox_powerStatus = checkBox("checkBox_powerStatus", tr("Power Status"), monitorConfig);
    ui->checkBox_viewAlarmData = checkBox("checkBox_viewAlarmData", tr("Only view alarm data"), monitorConfig);
    monitorLayout->addWidget(ui->checkBox_powerStatus);
    monitorLayout->addWidget(ui->checkBox_viewAlarmData);
    column->addWidget(monitorConfig);

    auto *alarmConfig = new QGroupBox(tr("Alarm Configuration"), frame);
    alarmConfig->setObjectName(QStringLiteral("groupBox_alarmConfig"));
    auto *grid = new QGridLayout(alarmConfig);
    grid->setObjectName(QStringLiteral("gridLayout"));
    QLabel *hint = namedLabel(
        "label_hint", tr("*When exceeding the set range,the monitoring value will display an alarm status in red font"),
        alarmConfig);
    hint->setWordWrap(true);
    grid->addWidget(hint, 0, 0, 1, 8);

    const auto edit = [alarmConfig](const char *name) {
        auto *lineEdit = new QLineEdit(alarmConfig);
        lineEdit->setObjectName(QLatin1String(name));
        return lineEdit;
    };
    ui->checkBox_voltage = checkBox("checkBox_voltage", tr("Voltage"), alarmConfig);
    ui->checkBox_temperature = checkBox("checkBox_temperature", tr("Temperature"), alarmConfig);
    ui->checkBox_packageLoseRate = checkBox("checkBox_packageLoseRate", tr("PackageLoseRate"), alarmConfig);
    ui->checkBox_bitErrorRate = checkBox("checkBox_bitErrorRate", tr("BitErrorRate"), alarmConfig);
    ui->lineEdit_lessVoltage = edit("lineEdit_lessVoltage");
    ui->lineEdit_moreVoltage = edit("lineEdit_moreVoltage");
    ui->lineEdit_lessTemperature = edit("lineEdit_lessTemperature");
    ui->lineEdit_moreTemperature = edit("lineEdit_moreTemperature");
    ui->lineEdit_packageLoseRate = edit("lineEdit_packageLoseRate");
    ui->lineEdit_bitErrorRate = edit("lineEdit_bitErrorRate");
    for (QLineEdit *decimal : {ui->lineEdit_lessVoltage, ui->lineEdit_moreVoltage, ui->lineEdit_packageLoseRate,
                               ui->lineEdit_bitErrorRate})
        acceptOnly(decimal, LimitKind::Decimal);
    acceptOnly(ui->lineEdit_lessTemperature, LimitKind::Whole);
    acceptOnly(ui->lineEdit_moreTemperature, LimitKind::Whole);
    // A limit the user finished (Enter, or the focus leaving) is the one later edits fall back to.
    for (QLineEdit *limit : {ui->lineEdit_lessVoltage, ui->lineEdit_moreVoltage, ui->lineEdit_lessTemperature,
                             ui->lineEdit_moreTemperature, ui->lineEdit_packageLoseRate, ui->lineEdit_bitErrorRate}) {
        limit->installEventFilter(new UserEditWatch(limit));
        connect(limit, &QLineEdit::editingFinished, this, [this, limit] {
            // The style sheet serves as the state of the edit: applyLimit sets a red border on a
            // refused text and an empty sheet on a good one. A refused text is therefore not
            // settled and the edit still counts as being changed. Giving these edits a style sheet
            // elsewhere would stop their texts from being settled.
            if (limit->styleSheet().isEmpty()) {
                m_settledLimitText[limit] = limit->text();
                limit->setProperty(kUserEditing, false);
            }
        });
    }

    struct Cell
    {
        int row;
        int column;
        QWidget *widget;
    };
    // Each entry is a grid row, a grid column and the widget for it; row 0 is taken by the hint.
    // The row number also decides below whether a widget can be hidden.
    const Cell cells[] = {
        {1, 0, ui->checkBox_voltage},
        {1, 1, namedLabel("label_2", QStringLiteral("<"), alarmConfig)},
        {1, 2, ui->lineEdit_lessVoltage},
        {1, 3, namedLabel("label_9", QStringLiteral("V"), alarmConfig)},
        {1, 4, namedLabel("label_10", tr("or"), alarmConfig)},
        {1, 5, namedLabel("label_4", QStringLiteral(">"), alarmConfig)},
        {1, 6, ui->lineEdit_moreVoltage},
        {1, 7, namedLabel("label_5", QStringLiteral("V"), alarmConfig)},
        {2, 0, ui->checkBox_temperature},
        {2, 1, namedLabel("label_6", QStringLiteral("<"), alarmConfig)},
        {2, 2, ui->lineEdit_lessTemperature},
        {2, 3, namedLabel("label_11", QStringLiteral("\u00B0C"), alarmConfig)},
        {2, 4, namedLabel("label_12", tr("or"), alarmConfig)},
        {2, 5, namedLabel("label_7", QStringLiteral(">"), alarmConfig)},
        {2, 6, ui->lineEdit_moreTemperature},
        {2, 7, namedLabel("label_8", QStringLiteral("\u00B0C"), alarmConfig)},
        {3, 0, ui->checkBox_packageLoseRate},
        {3, 1, namedLabel("label_13", QStringLiteral(">"), alarmConfig)},
        {3, 2, ui->lineEdit_packageLoseRate},
        {3, 3, namedLabel("label_15", QStringLiteral("PPM"), alarmConfig)},
        {4, 0, ui->checkBox_bitErrorRate},
        {4, 1, namedLabel("label_14", QStringLiteral(">"), alarmConfig)},
        {4, 2, ui->lineEdit_bitErrorRate},
        {4, 3, namedLabel("label_16", QStringLiteral("PPM"), alarmConfig)},
    };
    for (const Cell &cell : cells) {
        grid->addWidget(cell.widget, cell.row, cell.column);
        // Rows 3 and 4 hold the link rates, eight widgets in all, which setErrorRateAlarmVisible
        // shows or hides together. A setting that should stay visible for other cards has to be
        // given a row below 3.
        if (cell.row >= 3)
            ui->errorRateRow.append(cell.widget);
    }
    column->addWidget(alarmConfig);
    return frame;
}

bool MCMonitorPage::receiveCardPageRegistered() const
{
    return PageNavigator::instance()->page(ShellPages::kReceiveCard) != nullptr;
}

// Looks the view up afresh at each call, so a receive card page registered later is found and no
// pointer is kept past its life. Callers have to expect null.
MCMonitor *MCMonitorPage::monitorView() const
{
    QWidget *receiveCard = PageNavigator::instance()->page(ShellPages::kReceiveCard);
    if (!receiveCard)
        return nullptr;
    // An answer given as QWidget* is final: if the widget is not an MCMonitor the cast returns
    // null. The typed question after it is put only when this one has no answer.
    if (auto view = PageLinks::ask<QWidget *>(receiveCard, "monitor"))
        return qobject_cast<MCMonitor *>(*view);
    return PageLinks::ask<MCMonitor *>(receiveCard, "monitor").value_or(nullptr);
}

// Moves the monitor's tables into the stack pages. It can be called again: addWidget gives a table
// a new parent, so findChild on the monitor no longer meets it and a second call moves just what
// was left behind. Without a monitor view it ends early and a later call can finish the work.
void MCMonitorPage::adoptMonitorTables()
{
    // The third-generation page already holds the row with the "more" button.
    for (QWidget *page : {ui->page_common, ui->page_common_T58DualRec, ui->page_common_3rd}) {
        if (!page->layout())
            flatColumn(page);
    }
    MCMonitor *monitor = monitorView();
    if (!monitor)
        return;
    const struct
    {
        const char *table;
        QWidget *page;
    } homes[] = {{kCommonTable, ui->page_common}, {kDualTable, ui->page_common_T58DualRec}, {kThirdTable, ui->page_common_3rd}};
    bool third = false;
    for (const auto &home : homes) {
        if (auto *table = monitor->findChild<QTableWidget *>(QLatin1String(home.table))) {
            home.page->layout()->addWidget(table);
            third = third || home.page == ui->page_common_3rd;
        }
    }
    // Tied to a third-generation table found in this very call, so the detail headers are set at
    // the moment of adoption and not again on later calls.
    if (third) {
        setupModuleInfoTable();
        setupPortInfoTable();
    }
}

void MCMonitorPage::setupModuleInfoTable()
{
    // Columns 0 to 3 describe the card and 4 to 7 its links. fillModuleInfo passes 4 as the first
    // link column and kModuleLinkColumns as their number, so a column added here has to be matched
    // there.
    setUpTable(ui->tableWidget_moduleinfo, {tr("PortIndex"), tr("ModuleIndex"), tr("Voltage"), tr("Tempature"),
                                            tr("LVDS%1").arg(1), tr("LVDS%1").arg(2),
                                            tr("LVDS%1").arg(3), tr("LVDS%1").arg(4)});
    ui->tableWidget_moduleinfo->horizontalHeader()->setFixedHeight(kPageHeaderHeight);
}

void MCMonitorPage::setupPortInfoTable()
{
    // One port column and 12 link columns make 13, and fillPortInfo starts its links at column 1
    // accordingly.
    QStringList headers{tr("PortIndex")};
    for (int link = 1; link <= kPortLinkColumns; ++link)
        headers.append(tr("LVDS%1").arg(link));
    setUpTable(ui->tableWidget_portinfo, headers);
}

// Hiding the rows leaves their check boxes and limits as they are, so they come back unchanged
// with the next third-generation card.
void MCMonitorPage::setErrorRateAlarmVisible(bool visible)
{
    for (QWidget *widget : qAsConst(ui->errorRateRow))
        widget->setVisible(visible);
}

// findChild searches all descendants of this page, so the answer turns true once the table has
// been moved here from the monitor view.
bool MCMonitorPage::holdsTable(const char *objectName) const
{
    return findChild<QTableWidget *>(QLatin1String(objectName)) != nullptr;
}

// Brings up one stack page and fits the settings to it. The mode is 1 for the common table, 2 for
// the dual one and 3 for the third generation; the monitor receives the same number, so page and
// monitor agree on which table is on show. The power box appears in mode 2 alone, the clear button
// and rate limits with the third generation.
void MCMonitorPage::showView(QWidget *stackPage, const char *tableName, bool thirdGeneration, int mode)
{
    if (!holdsTable(tableName))
        adoptMonitorTables();
    ui->stackedWidget->setCurrentWidget(stackPage);
    ui->btnErrorBitRateClean->setVisible(thirdGeneration);
    ui->checkBox_powerStatus->setVisible(mode == 2);
    setErrorRateAlarmVisible(thirdGeneration);
    if (MCMonitor *monitor = monitorView())
        monitor->m_DisplayMode = mode;
}

// Runs on entering the page and again whenever a card comes or the shown one goes. The cards are
// compared before m_shownCard takes the new one, since the change could not be seen afterwards.
// The sender card's class is tested first; the PCB category matters only when it is not third
// generation.
void MCMonitorPage::slot_EnterNavigatPage()
{
    // Readings of another card are not shown under this card's view.
    if (ShownCard::cardInUse() != m_shownCard.id())
        clearTables();
    m_shownCard.takeCardInUse();
    if (isThirdGeneration(VDL::SCItem::VDLSCItemManager::getInstance()->getCurrentUsingItem())) {
        showView(ui->page_common_3rd, kThirdTable, true, 3);
        return;
    }
    // The shared pointer keeps the driver alive during the call. With no driver, m_PCBCategory
    // keeps the value it had, and the choice below is made from that.
    if (const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver())
        m_PCBCategory = driver->getPCBCategory();
    if (m_PCBCategory == QLatin1String(kDualReceiverCategory))
        showView(ui->page_common_T58DualRec, kDualTable, false, 2);
    else
        showView(ui->page_common, kCommonTable, false, 1);
}

void MCMonitorPage::slot_ConnectItem()
{
    slot_EnterNavigatPage();
}

// A disconnect that does not concern the shown card leaves its readings and view alone.
void MCMonitorPage::slot_DisConnectItem(QUuid internalUuid)
{
    if (!m_shownCard.lostWith(internalUuid))
        return;
    // Every table that showed the card that went is emptied, and the view is chosen afresh for the
    // card now in use, as an entry does: its readings go to the table then shown.
    clearTables();
    // Forgetting the card before the entry below means the view is chosen with no trace of the one
    // that went.
    m_shownCard.clear();
    slot_EnterNavigatPage();
}

// The three adopted tables can still be absent, hence the null test; the two detail tables exist
// from buildUi on. Headers survive, as only contents and rows go. m_AlarmRows is emptied with them
// because its numbers point at rows that no longer exist.
void MCMonitorPage::clearTables()
{
    for (QTableWidget *table : {findChild<QTableWidget *>(QLatin1String(kCommonTable)),
                                findChild<QTableWidget *>(QLatin1String(kDualTable)),
                                findChild<QTableWidget *>(QLatin1String(kThirdTable)), ui->tableWidget_moduleinfo,
                                ui->tableWidget_portinfo}) {
        if (table) {
            table->clearContents();
            table->setRowCount(0);
        }
    }
    m_AlarmRows.clear();
}

// Only the page is switched. The detail tables are filled by refreshDetailInfo3rd whether they are
// on show or not, so they already hold the last readings.
void MCMonitorPage::on_btnViewMore_clicked()
{
    ui->stackedWidget->setCurrentWidget(ui->page_more);
}

void MCMonitorPage::on_btnReturn_clicked()
{
    if (!holdsTable(kThirdTable))
        adoptMonitorTables();
    ui->stackedWidget->setCurrentWidget(ui->page_common_3rd);
}

// Both tables are filled from one list and so show the same set of readings. Each fill empties
// m_AlarmRows and filters its own table before returning, so afterwards the set describes the port
// table alone.
void MCMonitorPage::refreshDetailInfo3rd(PortInfoEntityList list, MCMonitorTemperatureTable *)
{
    fillModuleInfo(list);
    fillPortInfo(list);
}

void MCMonitorPage::fillModuleInfo(const PortInfoEntityList &list)
{
    fillDetailTable(ui->tableWidget_moduleinfo, list, 0, 4, kModuleLinkColumns);
}

void MCMonitorPage::fillPortInfo(const PortInfoEntityList &list)
{
    fillDetailTable(ui->tableWidget_portinfo, list, 1, 1, kPortLinkColumns);
}

// Gives each port an equal block of rows, as many as the fullest port has cards, writes the cards
// of the wanted type into it and trims the unused rows at the end. Type 0 cards also get a card
// number, voltage and temperature; other types go straight from the port number to the links.
void MCMonitorPage::fillDetailTable(QTableWidget *table, const PortInfoEntityList &list, int endPointType,
                                    int firstLinkColumn, int linkColumns)
{
    table->clearContents();
    m_AlarmRows.clear();
    int maxCards = 0;
    for (const PortInfoEntity &port : list)
        maxCards = std::max(maxCards, int(port.getCards().size()));
    table->setRowCount(int(list.size()) * maxCards);

    for (int p = 0; p < int(list.size()); ++p) {
        const PortInfoEntity &port = list.at(size_t(p));
        // A local vector keeps the card references below valid whatever getCards returns.
        const std::vector<EndPointInfoEntity> cards = port.getCards();
        for (int e = 0; e < int(cards.size()); ++e) {
            const EndPointInfoEntity &card = cards.at(size_t(e));
            // With ports of 3 and 1 cards, maxCards is 3 and there are 6 rows: the second port's
            // card lands in row 1 * 3 + 0 = 3, and rows 4 and 5 stay empty until they are removed.
            const int row = p * maxCards + e;
            table->setRowHeight(row, kDetailRowHeight);
            // A card of the other type leaves its row without items, which makes removeEmptyRows
            // drop it.
            if (card.getType() != endPointType)
                continue;
            // Port and card numbers are shown counting from 1. Widening before the addition keeps
            // the largest 32-bit value from wrapping to 0.
            table->setItem(row, 0, centredItem(QString::number(qint64(port.getPortNum()) + 1)));
            if (endPointType == 0) {
                table->setItem(row, 1, centredItem(QString::number(qint64(card.getCardNum()) + 1)));
                addBusCardReadings(table, row, 2, card, *this, tr("celsius"), m_AlarmRows);
            }
            const std::vector<PacketCalculateEntity> &packets = card.getPackets();
            // Links beyond the columns are left out and missing ones leave their cells empty: 6
            // packet entries in the module table show the first 4, in columns 4 to 7.
            const int shown = std::min(int(packets.size()), linkColumns);
            for (int k = 0; k < shown; ++k)
                addLinkCell(table, row, firstLinkColumn + k, packets.at(size_t(k)));
        }
    }
    // The filter has to run before any row is removed, because m_AlarmRows holds the numbers given
    // during the fill. If row 3 is abnormal and rows 1 and 2 are empty, it becomes row 1 after the
    // removal and would be hidden by a later filter.
    filterRows(table, m_ViewAlarmData, m_AlarmRows);
    removeEmptyRows(table);
}

// Turns the counters of one link into two rates, each with its text and its own alarm. Either
// alarm keeps the row in the filtered view. Counters that cannot be right read "Bad reply" and
// raise no alarm, so such a row is hidden when only alarms are shown, unless another cell marks
// it.
void MCMonitorPage::addLinkCell(QTableWidget *table, int row, int column, const PacketCalculateEntity &packets)
{
    const Rate loss = packetLoss(packets);
    const Rate errors = bitErrors(packets);
    const QString lossText = rateText(loss);
    const QString errorText = rateText(errors);
    const bool lossAlarm = packageLoseAlarm(loss);
    const bool errorAlarm = bitErrorAlarm(errors);
    if (lossAlarm || errorAlarm)
        m_AlarmRows.insert(row);

    // This item has no text and so does not count for removeEmptyRows; the port number in column 0
    // is what keeps the row.
    table->setItem(row, column, centredItem(QString()));
    auto *cell = new MCMonitorInfoListItemWidget;
    cell->setPackageLoseRate(lossText, lossAlarm);
    cell->setBitErrorRate(errorText, errorAlarm);
    // The two rate texts are put in by one arg call, so a percent sign in the first could not be
    // taken for a place marker; the counters then fill %3 to %5 in order.
    cell->setToolTip(tr("Package Lose Rate: %1\nBit Error Rate: %2\nReceive Packages: %3\nCorrect Packages: %4\nTotal "
                        "Packages: %5")
                         .arg(lossText, errorText)
                         .arg(packets.getPacketReceiveTotal())
                         .arg(packets.getPacketRightTotal())
                         .arg(packets.getPacketSendTotal()));
    // The table takes ownership of the widget, which is why it was created without a parent.
    table->setCellWidget(row, column, cell);
}

// Writes one field, named by a member pointer, into the page's copy and the monitor's, so the two
// cannot be set to different values here. Nothing is refilled: the cells and the row filter follow
// with the next fill.
template <typename T>
void MCMonitorPage::applySetting(T MCMonitorAlarmConfig::*field, T value)
{
    this->*field = value;
    if (MCMonitor *monitor = monitorView())
        monitor->*field = value;
}

// m_PowerStatus is no field of MCMonitorAlarmConfig, so it is written to the monitor directly
// instead of through applySetting.
void MCMonitorPage::on_checkBox_powerStatus_clicked(bool checked)
{
    if (MCMonitor *monitor = monitorView())
        monitor->m_PowerStatus = checked;
}

// This and the other check box slots answer clicked, which a setChecked from the program does not
// send. Code that ticks a box has to apply the setting itself.
void MCMonitorPage::on_checkBox_viewAlarmData_clicked(bool checked)
{
    applySetting(&MCMonitorAlarmConfig::m_ViewAlarmData, checked);
}

void MCMonitorPage::on_checkBox_voltage_clicked(bool checked)
{
    applySetting(&MCMonitorAlarmConfig::m_VoltageCheck, checked);
}

void MCMonitorPage::on_checkBox_temperature_clicked(bool checked)
{
    applySetting(&MCMonitorAlarmConfig::m_TemperatureCheck, checked);
}

void MCMonitorPage::on_checkBox_packageLoseRate_clicked(bool checked)
{
    applySetting(&MCMonitorAlarmConfig::m_PackageLoseRateCheck, checked);
}

void MCMonitorPage::on_checkBox_bitErrorRate_clicked(bool checked)
{
    applySetting(&MCMonitorAlarmConfig::m_BitErrorRateCheck, checked);
}

namespace {

// An empty edit restores the default; a text that is not wholly a number of the edit's kind is no
// limit at all.
std::optional<float> floatSetting(const QString &text, float empty)
{
    if (text.isEmpty())
        return empty;
    bool ok = false;
    // QString reads numbers in the C locale, with a point for decimals, which is why the validator
    // rewrites commas. "1.2.3" or a lone "." fails and gives no value.
    const float value = text.toFloat(&ok);
    return ok ? std::optional<float>(value) : std::nullopt;
}

std::optional<qint32> intSetting(const QString &text, qint32 empty)
{
    if (text.isEmpty())
        return empty;
    bool ok = false;
    // The whole text has to fit: "12.5", "99999999999" and a lone "-" all give no value, so a
    // negative limit is briefly marked while its minus stands alone.
    const qint32 value = text.toInt(&ok, 10);
    return ok ? std::optional<qint32>(value) : std::nullopt;
}

// Each limit edit's reading, with the default an emptied edit gives.
std::optional<float> lessVoltage(const QString &text) { return floatSetting(text, 0.0f); }
// These defaults repeat the initial values in MCMonitorAlarmConfig, so an edit never touched and
// one emptied again mean the same limit. Change them together.
std::optional<float> moreVoltage(const QString &text) { return floatSetting(text, 36.0f); }
std::optional<qint32> lessTemperature(const QString &text) { return intSetting(text, 0); }
std::optional<qint32> moreTemperature(const QString &text) { return intSetting(text, 65535); }
std::optional<float> rateLimit(const QString &text) { return floatSetting(text, 100000000.0f); }

} // namespace

// Applies a limit edit's text on each change, not just at the end. With "36" settled, typing "4.5"
// applies 4.5 at once; going on to "4.5." is refused, the border turns red and the limit returns
// to 36, not to 4.5. The text left in the edit is not touched.
template <typename T>
void MCMonitorPage::applyLimit(QLineEdit *edit, T MCMonitorAlarmConfig::*field, std::optional<T> (*parse)(const QString &))
{
    const QString text = edit->text();
    const std::optional<T> value = parse(text);
    // A text the program set is settled at once; one the user types only once finished.
    if (value && !edit->property(kUserEditing).toBool())
        m_settledLimitText[edit] = text;
    // A text that is not a limit keeps the limit held before the user began changing it, never a
    // number typed on the way, and the edit shows it is not taken.
    edit->setStyleSheet(value ? QString() : QStringLiteral("QLineEdit{border:1px solid red;}"));
    // An edit with nothing settled yet looks up an empty text, which parses to the default, so the
    // fallback still finds a limit.
    if (value)
        applySetting(field, *value);
    else if (const std::optional<T> before = parse(m_settledLimitText.value(edit)))
        applySetting(field, *before);
}

// textChanged also reports texts set by the program, so these slots run for both; the mark left by
// UserEditWatch tells applyLimit which kind it has.
void MCMonitorPage::on_lineEdit_lessVoltage_textChanged(const QString & /*text*/)
{
    applyLimit(ui->lineEdit_lessVoltage, &MCMonitorAlarmConfig::m_LessVoltage, lessVoltage);
}

void MCMonitorPage::on_lineEdit_moreVoltage_textChanged(const QString & /*text*/)
{
    applyLimit(ui->lineEdit_moreVoltage, &MCMonitorAlarmConfig::m_MoreVoltage, moreVoltage);
}

void MCMonitorPage::on_lineEdit_lessTemperature_textChanged(const QString & /*text*/)
{
    applyLimit(ui->lineEdit_lessTemperature, &MCMonitorAlarmConfig::m_LessTemperature, lessTemperature);
}

void MCMonitorPage::on_lineEdit_moreTemperature_textChanged(const QString & /*text*/)
{
    applyLimit(ui->lineEdit_moreTemperature, &MCMonitorAlarmConfig::m_MoreTemperature, moreTemperature);
}

void MCMonitorPage::on_lineEdit_packageLoseRate_textChanged(const QString & /*text*/)
{
    applyLimit(ui->lineEdit_packageLoseRate, &MCMonitorAlarmConfig::m_PackageLoseRate, rateLimit);
}

void MCMonitorPage::on_lineEdit_bitErrorRate_textChanged(const QString & /*text*/)
{
    applyLimit(ui->lineEdit_bitErrorRate, &MCMonitorAlarmConfig::m_BitErrorRate, rateLimit);
}

// Clears the card's error counters by turning the statistics switch on, holding it and turning it
// off. Detection is stopped and the mask shown for that time, and both are undone on success and
// failure alike; a return added in between would leave them as they are. The thread that runs this
// is held up for at least kClearHoldMs once the switch is on.
void MCMonitorPage::on_btnErrorBitRateClean_clicked()
{
    MaskWidget *mask = PageNavigator::instance()->maskWidget();
    if (mask)
        mask->showMask(QString());
    DAPI::StopCurrentUsingItemDetectServer(false, kPageDetectTimeoutMs);
    // The counters cleared are those of the card whose rates the page shows.
    const CardHandle card = m_shownCard.card();
    const bool cleared = card.WriteSCErrorBitRateStatisticalSwitch(1, true, kSwitchOnTimeoutMs) == DAPI::ER_Success;
    // The switch is turned off only if turning it on succeeded; otherwise the wait is skipped too
    // and the failure is reported at once.
    if (cleared) {
        QThread::msleep(kClearHoldMs);
        card.WriteSCErrorBitRateStatisticalSwitch(0, true, kSwitchOffTimeoutMs);
    }
    // A card gone before the page heard of it is named.
    if (mask)
        mask->hideMask(cleared, cleared            ? tr("Successful operation.")
                                : card.connected() ? tr("operation failed.")
                                                   : card.goneText());
    DAPI::StartCurrentUsingItemDetectServer(false, kPageDetectTimeoutMs);
}

/*
 * Builds the upgrade window from a fixed row table and ties each row to the service keys whose
 * program name its frame's object name contains. Object names carry most of the wiring: the
 * clicked slots are connected by name, and a refresh finds a row's labels by name. A reloaded
 * package list enables the matching rows and stores their keys, and a row's Upgrade button later
 * checks the shown file against that same list before handing it on. Registration, bus access and
 * the upgrade itself are reached through callbacks the owner sets.
 */
#include "UpgradeManagerDlg.h"

#include "UpgradeManager.h"
#include "testUpgradeManager.h"

#include <QFileInfo>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QVBoxLayout>

#include <array>
#include <utility>
#include <vector>

namespace {

// Five rounds pause for 5 s in total, and the requests may add up to 5 × 1500 ms of waiting, so
// one check takes at most about 12.5 s when each request keeps its limit.
constexpr int kCheckRounds = 5;
constexpr long long kCheckTimeoutMs = 1500;
constexpr unsigned long kCheckPauseMs = 1000;

// One row per program kind, top to bottom: the stem of its object names, its name and upgrade type.
struct RowLine
{
    // Prefix of the row's object names: "HDMI" gives "HDMIFrame", "HDMIName", "HDMIDesc" and the
    // button "btnHDMI". Changing it breaks both the slot connection and the match with program
    // names.
    const char *stem;
    const char *name;
    // The upgrade bar of two rows carries "Desc" in its name.
    const char *upgradeBar;
    // Handed to the row action together with the file path.
    quint16 type;
};

// The order is a contract: ui->rows uses the same indexes, and the on_btn slots name their row by
// number. A row that moves needs its slot's index changed too.
constexpr std::array<RowLine, 6> kRows{{
    {"SendCard", QT_TRANSLATE_NOOP("UpgradeManagerDlg", "SendCard"), "SendCardUpgradeProgressBar", 0xF012},
    {"HDMI", QT_TRANSLATE_NOOP("UpgradeManagerDlg", "HDMI"), "HDMIUpgradeProgressBar", 0xF001},
    {"ReceiveCard", QT_TRANSLATE_NOOP("UpgradeManagerDlg", "ReceiveCard"), "ReceiveCardUpgradeProgressBar", 0xF022},
    {"DistributeCard", QT_TRANSLATE_NOOP("UpgradeManagerDlg", "DistributeCard"), "DistributeCardUpgradeProgressBar",
     0xF030},
    // The receiving-card MCU row sends the sender-card MCU type, as the devices expect.
    {"ReceiveCardMCU", QT_TRANSLATE_NOOP("UpgradeManagerDlg", "ReceiveCardMCU"), "ReceiveCardMCUDescUpgradeProgressBar",
     0xF011},
    {"AndroidSystem", QT_TRANSLATE_NOOP("UpgradeManagerDlg", "AndroidSystem"), "AndroidSystemDescUpgradeProgressBar",
     0xF032},
}};

QString named(const char *stem, const char *suffix)
{
    return QLatin1String(stem) + QLatin1String(suffix);
}

// The object name must be set before connectSlotsByName runs, since a button is tied to its
// on_<name>_clicked slot by it.
QPushButton *namedButton(const char *name, const QString &text, QWidget *parent)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumWidth(35);
    return button;
}

// A bar of three spaced items.
QFrame *spacedBar(const char *name, QPushButton *first, QPushButton *second, QWidget *parent)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QLatin1String(name));
    auto *layout = new QHBoxLayout(frame);
    layout->addStretch();
    // Adding a button to the layout makes the frame its parent, whatever parent it was created
    // with; the search for slots by name still finds it, as it goes through all descendants.
    layout->addWidget(first);
    layout->addStretch();
    layout->addWidget(second);
    layout->addStretch();
    return frame;
}

// The workers offered on the bus: the host may call any of them for as long as the process lives.
std::vector<testUpgradeManager *> &offeredWorkers()
{
    // Allocated once and not deleted, so the list is not destroyed at exit while a bus thread may
    // still call a worker in it.
    static auto *workers = new std::vector<testUpgradeManager *>;
    return *workers;
}

} // namespace

// The widgets of one row that are used after building; the others are found by object name when
// needed.
struct UpgradeManagerDlg::Row
{
    QFrame *frame = nullptr;
    QLabel *desc = nullptr;
    QProgressBar *downloadBar = nullptr;
};

// Holds plain pointers only: the widgets belong to the Qt parent tree, and rows has one entry for
// each line of kRows.
struct UpgradeManagerDlg::Form
{
    QPushButton *CheckUpgradBtn = nullptr;
    QPushButton *DownLoadBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QPushButton *OKBtn = nullptr;
    std::array<Row, kRows.size()> rows;
};

UpgradeManagerDlg::UpgradeManagerDlg(const QString &address, QWidget *parent)
    : QWidget(parent)
    , ui(new Form)
    , m_address(address)
{
    // The widgets must exist and bear their names before the slots are connected by name, and the
    // rows start disabled until a loaded package list enables them.
    buildUi();
    QMetaObject::connectSlotsByName(this);
    setRowsEnabled(false);

    UpgradeManager *manager = UpgradeManager::instance();
    manager->loadKeyConfig();
    const std::map<QByteArray, QByteArray> names = manager->getOtaKeyConfig().keyProgramNameMap;
    for (const auto &entry : names) {
        // The first row whose frame name contains the program name wins. "ReceiveCard" is found in
        // "ReceiveCardFrame" at index 2 before "ReceiveCardMCUFrame" at index 4 is tried, while
        // "ReceiveCardMCU" fits only the latter. The comparison is case-sensitive, and several
        // keys may share one row.
        for (const Row &row : ui->rows) {
            if (!row.frame->objectName().contains(QString::fromUtf8(entry.second)))
                continue;
            rowProgressBars.emplace(entry.first.toStdString(), row.downloadBar);
            rowFrames.emplace(entry.first, row.frame);
            break;
        }
    }
    // The first fill is done directly, so the window shows the stored list at once; later ones are
    // queued and run from the event loop rather than inside the manager's emit.
    slot_UpdateUpgradeInfo();
    connect(manager, &UpgradeManager::signal_UpdateUpgradeInfo, this, &UpgradeManagerDlg::slot_UpdateUpgradeInfo,
            Qt::QueuedConnection);
}

UpgradeManagerDlg::~UpgradeManagerDlg()
{
    // Frees only the struct of pointers; the widgets go with the window as its children.
    delete ui;
}

void UpgradeManagerDlg::buildUi()
{
    setObjectName(QStringLiteral("Form"));
    setWindowTitle(tr("Form"));
    resize(800, 360);
    auto *layout = new QVBoxLayout(this);

    ui->CheckUpgradBtn = namedButton("CheckUpgradBtn", tr("CheckUpgrade"), this);
    ui->DownLoadBtn = namedButton("DownLoadBtn", tr("DownLoad"), this);
    layout->addWidget(spacedBar("CheckUpgradeFrame", ui->CheckUpgradBtn, ui->DownLoadBtn, this));

    auto *upgradeFrame = new QFrame(this);
    upgradeFrame->setObjectName(QStringLiteral("UpgradeFrame"));
    auto *grid = new QGridLayout(upgradeFrame);
    for (size_t i = 0; i < kRows.size(); ++i) {
        const RowLine &line = kRows[i];
        Row &row = ui->rows[i];
        row.frame = new QFrame(upgradeFrame);
        row.frame->setObjectName(named(line.stem, "Frame"));
        auto *rowLayout = new QHBoxLayout(row.frame);

        auto *radio = new QRadioButton(row.frame);
        radio->setObjectName(named(line.stem, "RadioBtn"));
        auto *name = new QLabel(tr(line.name), row.frame);
        name->setObjectName(named(line.stem, "Name"));
        // At least as wide as the other rows' names, and wider for a long program name.
        name->setMinimumWidth(100);
        row.desc = new QLabel(row.frame);
        row.desc->setObjectName(named(line.stem, "Desc"));
        row.desc->setFixedWidth(180);
        // This is the bar the manager fills while downloading, which is why the row keeps it; the
        // upgrade bar beside it is only reachable by its object name.
        row.downloadBar = new QProgressBar(row.frame);
        row.downloadBar->setObjectName(named(line.stem, "ProgressBar"));
        row.downloadBar->setValue(0);
        row.downloadBar->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        auto *upgradeBar = new QProgressBar(row.frame);
        upgradeBar->setObjectName(QLatin1String(line.upgradeBar));
        upgradeBar->setValue(0);
        auto *button = new QPushButton(tr("Upgrade"), row.frame);
        // "btn" comes first here, so the stem "SendCard" gives "btnSendCard" and the slot
        // on_btnSendCard_clicked.
        button->setObjectName(named("btn", line.stem));

        rowLayout->addWidget(radio);
        rowLayout->addWidget(name);
        rowLayout->addWidget(row.desc);
        rowLayout->addWidget(row.downloadBar);
        rowLayout->addWidget(upgradeBar);
        rowLayout->addWidget(button);
        grid->addWidget(row.frame, int(i), 0);
    }
    layout->addWidget(upgradeFrame);

    ui->CancelBtn = namedButton("CancelBtn", tr("Cancel"), this);
    ui->OKBtn = namedButton("OKBtn", tr("Ok"), this);
    layout->addWidget(spacedBar("TaskFrame", ui->CancelBtn, ui->OKBtn, this));
}

void UpgradeManagerDlg::setRowsEnabled(bool enabled)
{
    // Disabling a frame disables everything in it, the Upgrade button included.
    for (const Row &row : ui->rows)
        row.frame->setEnabled(enabled);
}

void UpgradeManagerDlg::on_CheckUpgradBtn_clicked()
{
    // A device that cannot be asked registers nothing: the rows keep what they offer.
    if (m_checkPermit && !m_checkPermit())
        return;
    // The rows stay disabled until a refresh finds their packages in the list again.
    setRowsEnabled(false);
    // Each check that goes ahead makes a worker of its own, which stays alive for good because the
    // bus may call it later.
    auto *worker = new testUpgradeManager;
    offeredWorkers().push_back(worker);
    // The callback captures the worker and not the window, so a registration that arrives after
    // the window has closed still has a valid target. The offer precedes the requests so that
    // there is a worker to answer to.
    if (m_registryOffer)
        m_registryOffer(m_address, [worker](UpgradeVersionEntity info) { worker->registerWorker(std::move(info)); });
    if (!m_registrationRequest)
        return;
    for (int round = 0; round < kCheckRounds; ++round) {
        m_registrationRequest(kCheckTimeoutMs);
        QThread::msleep(kCheckPauseMs);
    }
}

void UpgradeManagerDlg::on_DownLoadBtn_clicked()
{
    UpgradeManager *manager = UpgradeManager::instance();
    // The check must come first: the download works with the addresses that the last check
    // brought.
    manager->checkForUpdates();
    manager->downloadPackages(rowProgressBars);
}

void UpgradeManagerDlg::on_CancelBtn_clicked()
{
    close();
}

void UpgradeManagerDlg::on_OKBtn_clicked()
{
    if (m_okAction)
        m_okAction();
    else
        close();
}

void UpgradeManagerDlg::slot_UpdateUpgradeInfo()
{
    // A copy is kept so that the check in upgradeRow judges a file by the same entry whose path
    // the row shows.
    m_packageList = UpgradeManager::instance()->loadPackageList();
    for (const auto &entry : m_packageList) {
        // A package whose key matched no row is skipped, and a row without a package in the list
        // keeps its state.
        const auto frame = rowFrames.find(entry.first);
        if (frame == rowFrames.end())
            continue;
        const OtaPackageInfo &package = entry.second;
        QWidget *rowFrame = frame->second;
        rowFrame->setEnabled(true);
        // When two keys share a row, the later one in key order overwrites both the texts and this
        // key, so the two stay in step.
        m_rowPackages[rowFrame] = entry.first;
        for (QLabel *label : rowFrame->findChildren<QLabel *>()) {
            if (label->objectName().contains(QLatin1String("Name")))
                label->setText(QString::fromUtf8(package.programName));
            if (label->objectName().contains(QLatin1String("Desc"))) {
                // The label is also the source of the path that upgradeRow reads, so it must hold
                // the plain, unshortened path; the tooltip shows what the fixed width cuts off.
                label->setText(QString::fromUtf8(package.filePath));
                label->setToolTip(QString::fromUtf8(package.filePath));
            }
        }
        // Radio buttons exclude each other only within one parent, and each has its own frame, so
        // several rows can be checked at once.
        for (QRadioButton *radio : rowFrame->findChildren<QRadioButton *>()) {
            if (radio->objectName().contains(QLatin1String("RadioBtn")))
                radio->setChecked(true);
        }
    }
}

// Row number and type come from the same index: button 4, the receiving-card MCU, passes 0xF011.
void UpgradeManagerDlg::on_btnSendCard_clicked() { upgradeRow(0, kRows[0].type); }
void UpgradeManagerDlg::on_btnHDMI_clicked() { upgradeRow(1, kRows[1].type); }
void UpgradeManagerDlg::on_btnReceiveCard_clicked() { upgradeRow(2, kRows[2].type); }
void UpgradeManagerDlg::on_btnDistributeCard_clicked() { upgradeRow(3, kRows[3].type); }
void UpgradeManagerDlg::on_btnReceiveCardMCU_clicked() { upgradeRow(4, kRows[4].type); }
void UpgradeManagerDlg::on_btnAndroidSystem_clicked() { upgradeRow(5, kRows[5].type); }

void UpgradeManagerDlg::upgradeRow(int row, quint16 type)
{
    if (!m_rowUpgradeAction)
        return;
    const Row &target = ui->rows[size_t(row)];
    const QString path = target.desc->text();
    // No entry means that the row has not shown a package yet, and it is refused like a damaged
    // file.
    const auto shown = m_rowPackages.find(target.frame);
    // A device takes the file as it is: only what the service announced goes on.
    if (shown == m_rowPackages.end() || !packageFileIntact(shown->second, path)) {
        QMessageBox::warning(this, tr("Tip"), tr("The package file is missing or damaged, please download it again."));
        return;
    }
    m_rowUpgradeAction(type, path);
}

// False for a key that is not in the last loaded list and for an empty path, so neither gets as
// far as the file check.
bool UpgradeManagerDlg::packageFileIntact(const QByteArray &key, const QString &path) const
{
    // The rule the manager applied when the download ended, so that a package it kept is taken here.
    const auto package = m_packageList.find(key);
    if (package == m_packageList.end() || path.isEmpty())
        return false;
    return UpgradeManager::isDownloadedPackage(package->second, path);
}

#include "MCConnection.h"

#include "AutoConnection.h"
#include "BackUpSettingsDlg.h"
#include "ConnectionConverter.h"
#include "ConnectionFiles.h"
#include "ConnectionPanel.h"
#include "ConnectionWiring.h"

#include "ProjectClient/DataManager.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/manager/WiringChange.h"
#include "shell/DiagramHost.h"
#include "shell/ICore.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ShownCard.h"
#include "ProjectClient/ShellResources.h"

#include "ConnectionDiagramScene.h"
#include "ConnectionFrame.h"
#include "DAPI.h"
#include "ModuleItem.h"
#include "VDLAbstractSCItem.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSpinBox>

namespace {

enum ModuleOperation { RebuildGrid = 1, ResizeCurrent = 2, AddBlock = 3 };

// Sender cards of this class have adapter ports (sub-ports).
constexpr int kSubPortCardClass = ConnectionPanel::kSubPortCardClass;
// How long the status bar says why an edit by hand was not taken.
constexpr int kEditRefusalMs = 8000;
// Receiving cards of this category report their place in the chain, which the automatic
// connection reads.
const QString kAutoWiringCategory = QStringLiteral("K42");
const QString kBackupIcon = QStringLiteral(":/Resources/Default/Button/BackUp/backup.svg");

MaskWidget *pageMask()
{
    return PageNavigator::instance()->maskWidget();
}

// Why an edit asked about for `card` was not taken: another card came into use, or the card went.
void tellEditNotTaken(const CardHandle &card)
{
    Core::ICore::showStatusMessage(card.connected()
                                       ? MCConnection::tr("Another card came into use meanwhile: the edit was not taken.")
                                       : card.goneText(),
                                   kEditRefusalMs);
}

} // namespace

MCConnection::MCConnection(QWidget *parent)
    : AbstractWidget(parent)
    , ui(new MCConnectionForm)
{
    ShellResources::init();
    setObjectName(QStringLiteral("PageMCConnection"));
    ui->setupUi(this);
    connectForm();

    m_scene = ConnectionDiagramScene::instance();
    m_frame = ConnectionFrame::instance();

    fillProducts();
    ui->groupBox->setStyleSheet(QStringLiteral("QGroupBox{padding-top:15px; margin-top:-15px}"));
    ui->comboBox->setView(new QListView(ui->comboBox));
    ui->comboBox->setMaxVisibleItems(5);
    connect(ui->comboBox, &QComboBox::editTextChanged, this, &MCConnection::on_comboBox_currentTextChanged);

    m_portGroup = buttonGroup(QStringLiteral("btnPort%1"), MCConnectionForm::kPortButtons);
    const QList<QAbstractButton *> ports = m_portGroup->buttons();
    for (QAbstractButton *button : ports) {
        const int id = m_portGroup->id(button);
        connect(button, &QAbstractButton::clicked, this, [this, id] {
            QAbstractButton *clicked = m_portGroup->button(id);
            // A backup port is not checkable: clicking it leaves the operating port as it was.
            if (clicked && clicked->isCheckable())
                m_scene->setOperatPort(m_portGroup->checkedId());
        });
    }
    if (QAbstractButton *first = m_portGroup->button(0))
        first->setChecked(true);
    m_subPortGroup = buttonGroup(QStringLiteral("pushButton_SubPort%1"), MCConnectionForm::kSubPortButtons);
    const QList<QAbstractButton *> subPorts = m_subPortGroup->buttons();
    for (QAbstractButton *button : subPorts)
        connect(button, &QAbstractButton::clicked, this, &MCConnection::slot_OperatSubportClicked);
    if (QAbstractButton *first = m_subPortGroup->button(0))
        first->setChecked(true);
    ui->widget_SubPort->setVisible(m_subPortExist);

    // The program-wide wheel rule keeps the boxes' values; the filter gives them the focus policies.
    for (QSpinBox *box : {ui->spinBoxRow, ui->spinBoxCol, ui->spinBoxWidth, ui->spinBoxHeight})
        box->installEventFilter(this);
    ui->ModuleAll->setChecked(true);
    updateModuleInputs();
    m_moduleOperation = RebuildGrid;
    ui->MinWidthFrame->hide();
    ui->label_title_2->installEventFilter(this);

    ConnectionWiring::Widgets widgets;
    widgets.page = this;
    widgets.sideFrame = ui->frame_recardClass;
    widgets.mainSide = ui->radioButton_mainRecardConn;
    widgets.backupSide = ui->radioButton_backupRecardConn;
    widgets.portGroup = m_portGroup;
    m_wiring = new ConnectionWiring(widgets, this);
    m_wiring->m_mainConnectionUpdate = std::make_unique<VDLConnection>();
    m_wiring->m_backupConnectionUpdate = std::make_unique<VDLConnection>();
    m_wiring->m_DoubleConnection = std::make_unique<VDLConnection>();
    connect(m_wiring, &ConnectionWiring::sig_wiringRead, this, &MCConnection::wiringRead);
    connect(m_wiring, &ConnectionWiring::sig_applySendBackupType, this, &MCConnection::applySendBackupType);
    connect(m_wiring, &ConnectionWiring::sig_updatePortBackupIcons, this, &MCConnection::updatePortBackupIcons);
    connect(m_wiring, &ConnectionWiring::sig_backupDialogMade, this, &MCConnection::backupDialogMade);
    connect(m_wiring, &ConnectionWiring::sig_mangerResetStart, this, &MCConnection::sig_mangerResetStart);
    connect(m_wiring, &ConnectionWiring::sig_mangerResetDone, this, &MCConnection::sig_mangerResetDone);
    connect(m_wiring, &ConnectionWiring::sig_connectionChanged, this, &MCConnection::sig_connectionChanged);
    m_autoConnection = new AutoConnection(this, m_wiring, this);

    connect(m_scene, &ConnectionDiagramScene::sig_operatPortChanged, this, &MCConnection::slot_OperatPortChanged);
    connect(m_scene, &ConnectionDiagramScene::sig_connectionSettingChanged, this,
            &MCConnection::slot_updateConnectionSetting);
    connect(m_scene, &ConnectionDiagramScene::sig_connectionSettingModuleItem, this, &MCConnection::cabinetPressed);
    connect(m_scene, &ConnectionDiagramScene::sig_connectionChanged, this, &MCConnection::diagramChanged);
    ui->btnLight->hide();
}

MCConnection::~MCConnection()
{
    delete ui;
}

void MCConnection::connectForm()
{
    connect(ui->btnImport, &QPushButton::clicked, this, &MCConnection::on_btnImport_clicked);
    connect(ui->btnExport, &QPushButton::clicked, this, &MCConnection::on_btnExport_clicked);
    connect(ui->btnConnectionRead, &QPushButton::clicked, this, &MCConnection::on_btnConnectionRead_clicked);
    connect(ui->btnConnectionSend, &QPushButton::clicked, this, &MCConnection::on_btnConnectionSend_clicked);
    connect(ui->btnBackUpSetting, &QPushButton::clicked, this, &MCConnection::on_btnBackUpSetting_clicked);
    connect(ui->btnLight, &QPushButton::clicked, this, &MCConnection::on_btnLight_clicked);
    connect(ui->ModuleCur, &QRadioButton::clicked, this, &MCConnection::on_ModuleCur_clicked);
    connect(ui->ModuleAll, &QRadioButton::clicked, this, &MCConnection::on_ModuleAll_clicked);
    connect(ui->btn_Add, &QRadioButton::clicked, this, &MCConnection::on_btn_Add_clicked);
    connect(ui->btn_Create, &QPushButton::clicked, this, &MCConnection::on_btn_Create_clicked);
    connect(ui->comboBox, &QComboBox::currentTextChanged, this, &MCConnection::on_comboBox_currentTextChanged);
    connect(ui->pushButton, &QPushButton::clicked, this, &MCConnection::on_pushButton_clicked);
    connect(ui->radioButton_mainRecardConn, &QRadioButton::clicked, this,
            &MCConnection::on_radioButton_mainRecardConn_clicked);
    connect(ui->radioButton_backupRecardConn, &QRadioButton::clicked, this,
            &MCConnection::on_radioButton_backupRecardConn_clicked);
}

// Products by name, each with its cabinet (width, height) as item data. The first item already
// puts its size into the boxes.
void MCConnection::fillProducts()
{
    ConnectionPanel::fillProducts(ui->comboBox);
}

QButtonGroup *MCConnection::buttonGroup(const QString &pattern, int count)
{
    return ConnectionPanel::makeGroup(this, pattern, count);
}

void MCConnection::updateModuleInputs()
{
    const bool grid = !ui->ModuleCur->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(ui->label_Row), static_cast<QWidget *>(ui->spinBoxRow),
                            static_cast<QWidget *>(ui->label_Col), static_cast<QWidget *>(ui->spinBoxCol)})
        widget->setVisible(grid);
    const bool position = ui->btn_Add->isChecked();
    for (QWidget *widget : {static_cast<QWidget *>(ui->label_X), static_cast<QWidget *>(ui->spinBoxX),
                            static_cast<QWidget *>(ui->label_Y), static_cast<QWidget *>(ui->spinBoxY)})
        widget->setVisible(position);
}

void MCConnection::on_ModuleAll_clicked()
{
    updateModuleInputs();
    m_moduleOperation = RebuildGrid;
}

void MCConnection::on_ModuleCur_clicked()
{
    updateModuleInputs();
    m_moduleOperation = ResizeCurrent;
}

void MCConnection::on_btn_Add_clicked()
{
    updateModuleInputs();
    m_moduleOperation = AddBlock;
}

bool MCConnection::confirmCreate(int row, int col, int width, int height)
{
    const CardHandle card = m_wiring->card();
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(card);
    bool changes = true;   // a grid built afresh has no chains, and its blocks go
    if (m_moduleOperation == ResizeCurrent) {
        const ModuleItem *item = m_scene->m_pressedItem;
        changes = item && item->isConnected() && item->rect().size() != QSizeF(width, height);
    } else if (m_moduleOperation == AddBlock) {
        changes = !manager->fitsGrid(row, col, width, height);
    }
    // The question lets cards come and go: a grid for a card the page no longer shows once it was
    // answered (the card went, or the page read another) is not made, nothing of the card asked
    // about is dropped, and the user learns why.
    bool cardChanged = false;
    const bool agreed = !changes
                        || CorrectManger::confirmWiringChange([this] { return m_wiring->card(); }, nullptr,
                                                              [] { return true; }, &cardChanged);
    if (cardChanged)
        tellEditNotTaken(card);
    return agreed;
}

void MCConnection::on_btn_Create_clicked()
{
    if (m_wiring->refusesAction())
        return;
    const int row = ui->spinBoxRow->value();
    const int col = ui->spinBoxCol->value();
    const int width = ui->spinBoxWidth->value();
    const int height = ui->spinBoxHeight->value();
    if (!confirmCreate(row, col, width, height))
        return;
    switch (m_moduleOperation) {
    case ResizeCurrent:
        m_scene->setModuleRect(width, height);
        break;
    case AddBlock:
        m_scene->addModules(ui->spinBoxX->value(), ui->spinBoxY->value(), row, col, width, height);
        break;
    default:
        // The whole grid is the user's own anew: nothing another page drew is left in it.
        if (m_wiring->m_drawnElsewhere)
            takeBackCardsSettings();
        m_scene->setModuleHeightAll(row, col, width, height);
        m_wiring->m_drawnElsewhere = false;
        break;
    }
    // The side being edited is taken over from the library's object at the next side switch.
    m_wiring->m_mainConnectionChanged = true;
    m_wiring->m_backupConnectionChanged = true;
    if (ui->radioButton_mainRecardConn->isChecked())
        m_wiring->m_mainConnection = nullptr;
    else if (ui->radioButton_backupRecardConn->isChecked())
        m_wiring->m_backupConnection = nullptr;
}

void MCConnection::on_comboBox_currentTextChanged(QString /*arg1*/)
{
    const QPair<int, int> size = ConnectionPanel::productSize(ui->comboBox);
    ui->spinBoxWidth->setValue(size.first);
    ui->spinBoxHeight->setValue(size.second);
}

void MCConnection::on_pushButton_clicked()
{
    if (m_wiring->refusesAction())
        return;
    m_wiring->card().setMinPortBandwidth(quint16(ui->spinBox_minwidth->value()), ui->checkBox_minToAll->isChecked());
}

bool MCConnection::eventFilter(QObject *watched, QEvent *event)
{
    for (QSpinBox *box : {ui->spinBoxRow, ui->spinBoxCol, ui->spinBoxWidth, ui->spinBoxHeight}) {
        if (watched == box)
            box->setFocusPolicy(box->hasFocus() ? Qt::WheelFocus : Qt::StrongFocus);
    }
    if (watched == ui->label_title_2 && event->type() == QEvent::MouseButtonDblClick) {
        m_minWidthFrameShown = !m_minWidthFrameShown;
        ui->MinWidthFrame->setVisible(m_minWidthFrameShown);
    }
    return AbstractWidget::eventFilter(watched, event);
}

void MCConnection::slot_OperatSubportClicked()
{
    if (m_subPortGroup)
        m_scene->SetOperatSubport(m_subPortGroup->checkedId());
}

void MCConnection::slot_OperatPortChanged(int port)
{
    ConnectionPanel::follow(port, m_portGroup, m_subPortGroup, m_scene);
}

bool MCConnection::ownDiagramEdit() const
{
    return m_wiring->m_drawing || DiagramHost::holdsDiagram(this);
}

bool MCConnection::followsDiagram() const
{
    // The diagram is the process's one. While another page or window holds it (the setup guide),
    // a grid set or a cabinet pressed there is that page's, for its own card: nothing of this
    // page's card, whose boxes and calibration data stay as they are. What this page draws itself
    // is its card's, also while the diagram is shown elsewhere (a card's wiring read as it is
    // connected), and so is the diagram elsewhere while this page's card is the card in use, the
    // one the guide works on.
    return m_scene && (ownDiagramEdit() || m_wiring->card().isCurrent());
}

void MCConnection::cabinetPressed(int row, int col, int width, int height)
{
    if (followsDiagram())
        slot_updateConnectionModuleItem(row, col, width, height);
}

void MCConnection::slot_updateConnectionSetting()
{
    if (!followsDiagram())
        return;
    const bool ownEdit = ownDiagramEdit();
    const int rows = m_scene->rowCount();
    const int columns = m_scene->columnCount();
    const int width = m_scene->moduleWidth();
    const int height = m_scene->moduleHeight();
    slot_updateConnectionModuleItem(rows, columns, width, height);
    // The calibration data of another grid no longer fits; a wiring read again with the grid it
    // had keeps them (the diagram's change handler then checks the cabinets themselves). An emptied
    // diagram (a page, here or in the setup guide, whose card went) is no card's layout: the work
    // waits in its card's document for the next wiring taken. A grid set elsewhere was asked about
    // by no one: its drop waits for the question of the chains it changed (diagramChanged), and a
    // grid without chains changed no wiring of the card's.
    const bool emptied = rows <= 0 || columns <= 0 || width <= 0 || height <= 0;
    const CardHandle card = m_wiring->card();
    CorrectManger::CorrectDataHelperManger *manager = CorrectManger::documentOf(card);
    if (ownEdit && !emptied && !manager->fitsGrid(rows, columns, width, height))
        manager->dropBlocks();
    // The pages that hear of the grid take it as the card in use's, as they take the wiring: a grid
    // of a card that is no longer the card in use (drawn by a send for it after another came into
    // use) is told once that card's wiring is read again.
    if (card.isNull() || card.isCurrent())
        emit sig_graphicsSceneModulesChanged(rows, columns, width, height);
    else
        m_wiring->m_untold = true;
}

void MCConnection::slot_updateConnectionModuleItem(int row, int col, int width, int height)
{
    ui->spinBoxRow->setValue(row);
    ui->spinBoxCol->setValue(col);
    ui->spinBoxWidth->setValue(width);
    ui->spinBoxHeight->setValue(height);
}

VDLConnection *MCConnection::libraryConnection()
{
    if (VDLConnection *connection = m_wiring->card().GetConnection())
        return connection;
    // One object of the page serves every change until the library has its own: listeners may keep
    // the pointer they were given.
    if (!m_emptyConnection)
        m_emptyConnection = std::make_unique<VDLConnection>();
    return m_emptyConnection.get();
}

VDLConnection MCConnection::diagramWiring()
{
    VDLConnection drawn;
    m_diagramWiring.fill(m_scene, &drawn, VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
    return drawn;
}

void MCConnection::diagramChanged()
{
    // The diagram shows a card that is no longer the card in use (another came into use before the
    // page heard of it, e.g. while a send for it draws its merged sides): the pages that follow the
    // card in use, and the calibration data, do not take its wiring. That card's is read and told
    // once it is in use again.
    const CardHandle shown = m_wiring->card();
    if (!shown.isNull() && !shown.isCurrent()) {
        // What another page holding the diagram draws there is that page's, not this card's.
        if (ownDiagramEdit())
            m_wiring->m_untold = true;
        else
            m_wiring->m_drawnElsewhere = true;
        return;
    }
    VDLConnection *connection = libraryConnection();
    // An edit by hand leaves the diagram unlike the wiring it was drawn from: when it drops
    // calibration data adjusted and not exported, the user is asked first, and a "No" draws the
    // diagram back as it was. What the page draws itself (a read, a side, a send) is no such edit.
    VDLConnection edited = diagramWiring();
    if (!m_wiring->m_drawing && !(edited == *connection)) {
        // Asked already, or about to be: not asked again.
        if (m_pendingEdit && edited == *m_pendingEdit)
            return;
        if (CorrectManger::documentOf(shown)->adjustedDroppedBy(&edited) > 0) {
            // The diagram as it was before this edit.
            askLater(m_taken ? *m_taken : *connection, edited);
            return;
        }
    }
    takeDiagram(connection);
}

void MCConnection::takeDiagram(VDLConnection *connection)
{
    emit sig_mangerResetStart();
    // A diagram taken while the page shows no card is the card in use's wiring: the page shows that
    // card from now on, so that a later edit, after another card came into use before the page
    // heard of it, stays that card's and reaches neither the other card's wiring nor its document.
    if (m_wiring->m_shownCard.isNull()) {
        if (const QUuid card = m_wiring->card().id(); !card.isNull())
            m_wiring->m_shownCard.set(card);
    }
    m_diagramWiring.fill(m_scene, connection, VDL::SCItem::VDLSCItemManager::getInstance(nullptr));
    m_cardSubPorts = m_scene->m_subportExist;
    m_wiring->m_untold = false;
    m_wiring->m_drawnElsewhere = false;
    m_taken = std::make_unique<VDLConnection>(*connection);
    if (m_wiring->rebuildCalibration && m_wiring->rebuildCalibration(connection))
        emit sig_mangerResetDone();
    emit sig_connectionChanged(connection);
}

void MCConnection::askLater(const VDLConnection &before, const VDLConnection &edited)
{
    // The edit was announced from the event of the cabinet that made it (a drag, an arrow key, its
    // rectangle dialog), whose handler goes on once this returns. A question is a nested event loop
    // in which a card may come and its wiring be drawn, deleting every cabinet; drawing back
    // deletes them too. So the user is asked, and the diagram drawn back, once that handler has
    // ended.
    m_pendingEdit = std::make_unique<VDLConnection>(edited);
    // The edit is of the card in use the page shows now; it is taken for that card only while it
    // is still both once the user answered.
    const CardHandle card = m_wiring->card();
    QMetaObject::invokeMethod(
        this,
        [this, before, card] {
            if (!m_pendingEdit)
                return;
            const VDLConnection edit = *m_pendingEdit;
            // Drawn anew meanwhile (a wiring read, a card gone): that drawing stays.
            const auto stillShown = [this, &edit] { return diagramWiring() == edit; };
            // Another card came into use before the page heard of it: the edit is no wiring of
            // the card in use, and the work asked about stays.
            const auto stillCards = [this, &card] {
                if (m_wiring->card().id() == card.id() && card.isCurrent())
                    return true;
                tellEditNotTaken(card);
                return false;
            };
            bool agreed = false;
            if (stillShown() && stillCards()) {
                VDLConnection asked = edit;
                const QPointer<MCConnection> self(this);
                agreed = CorrectManger::documentOf(card)->confirmWiringChange(&asked, [&self, &stillCards] {
                    return self && stillCards();
                });
                if (!self)
                    return;
            }
            m_pendingEdit.reset();
            // The question let other events in: a drawing made during it stays as it is.
            if (!stillShown())
                return;
            if (agreed) {
                takeDiagram(libraryConnection());
                return;
            }
            VDLConnection wiring = before;
            // The change the drawing announces in turn is taken as is.
            const QScopedValueRollback<bool> drawingBack(m_wiring->m_drawing, true);
            connectionToScene(m_scene, &wiring);
        },
        Qt::QueuedConnection);
}

void MCConnection::on_btnConnectionRead_clicked()
{
    m_wiring->on_btnConnectionRead_clicked();
}

void MCConnection::on_btnConnectionSend_clicked()
{
    m_wiring->on_btnConnectionSend_clicked();
}

void MCConnection::on_radioButton_mainRecardConn_clicked(bool checked)
{
    m_wiring->on_radioButton_mainRecardConn_clicked(checked);
}

void MCConnection::on_radioButton_backupRecardConn_clicked(bool checked)
{
    m_wiring->on_radioButton_backupRecardConn_clicked(checked);
}

void MCConnection::on_btnLight_clicked()
{
    m_autoConnection->on_btnLight_clicked();
}

void MCConnection::on_btnExport_clicked()
{
    ConnectionFiles::exportConnection(this);
}

void MCConnection::on_btnImport_clicked()
{
    // The file's wiring replaces the whole diagram, as a grid made anew does: nothing another page
    // drew there is left in it, nor what a file does not say of that page's card (a CSV file names
    // no backup). A card let go while the file was chosen takes nothing back; a file not imported
    // leaves the other page's drawing as it was, settings and all, unless the other page drew anew
    // meanwhile (the question before the import lets it): that drawing keeps its own.
    if (m_wiring->refusesAction())
        return;
    std::function<void()> putBack;
    // The file becomes the wiring of the card the page shows once it was chosen (the dialog kept
    // the event loop running: the page's card may have gone, and the page read another's), while
    // the page still shows that card once the question about its work was answered.
    const bool imported = ConnectionFiles::importConnection(this, [this, &putBack] {
        // The card may have gone while the file was chosen: refused as it would have been before.
        if (m_wiring->refusesAction())
            return false;
        if (!m_wiring->m_drawnElsewhere)
            return true;
        const bool subports = m_scene->subportExist();
        const int portByte = m_scene->operatPortAndSubPort();
        const int port = m_portGroup->checkedId();
        const int subport = m_subPortGroup->checkedId();
        const ConnectionDiagramScene::BackUpType type = m_scene->backupType();
        const QMap<int, int> backups = m_scene->backupInfoList();
        const QMap<int, int> backupPorts = m_scene->portBackupList();
        const quint64 drawing = m_scene->drawing();
        putBack = [=] {
            if (m_scene->drawing() != drawing)
                return;
            m_scene->setSubportExist(subports);
            for (const auto &[group, id] : {std::pair(m_portGroup, port), std::pair(m_subPortGroup, subport)}) {
                if (QAbstractButton *button = group->button(id))
                    button->setChecked(true);
            }
            m_scene->setOperatPortAndSubport(portByte);
            m_scene->setBackupInfoList(backups);
            m_scene->setBackUpType(type);
            m_scene->setPortBackupList(backupPorts);
        };
        takeBackCardsSettings();
        return true;
    }, [this] { return m_wiring->card(); });
    if (imported)
        m_wiring->m_drawnElsewhere = false;
    else if (putBack && m_wiring->m_drawnElsewhere)
        putBack();
}

void MCConnection::on_btnBackUpSetting_clicked()
{
    BackUpSettingsDlg *dialog = m_wiring->m_backUpSettingsDlg;
    if (!dialog)
        dialog = m_wiring->makeBackupDialog(false, BackUpSettingsDlg::kPortItems);
    if (!dialog->isHidden())
        return;
    dialog->setMaxPortCount(m_wiring->card().MaxPortCount());
    dialog->initUi();
    dialog->raise();
    dialog->show();
}

// A read usually makes the dialog before the button does; either way its answers are heard once.
void MCConnection::backupDialogMade(BackUpSettingsDlg *dialog)
{
    connect(dialog, &QDialog::accepted, this, &MCConnection::backupAccepted);
    connect(dialog, &QDialog::rejected, this, &MCConnection::backupRejected);
}

void MCConnection::backupAccepted()
{
    if (m_wiring->m_backUpSettingsDlg)
        takeCardsBackupSettings();
    updatePortBackupIcons();
}

// What another page drew there for its card is replaced by this page's own drawing: the diagram
// takes back this card's adapter ports and backup settings, and draws on its first port and
// adapter port (the port buttons show this card's, not those the other card's wiring left chosen).
void MCConnection::takeBackCardsSettings()
{
    m_scene->setSubportExist(m_cardSubPorts);
    checkFirstButton(m_portGroup, &ConnectionDiagramScene::setOperatPort);
    checkFirstButton(m_subPortGroup, &ConnectionDiagramScene::SetOperatSubport);
    takeCardsBackupSettings();
}

// The backup settings of the card shown, as read from it or set in the dialog since (none without
// a dialog), into the diagram.
void MCConnection::takeCardsBackupSettings()
{
    BackUpSettingsDlg *dialog = m_wiring->m_backUpSettingsDlg;
    if (dialog)
        m_scene->setBackUpType(ConnectionDiagramScene::BackUpType(dialog->currentBackUpType()));
    m_scene->setBackupInfoList(dialog ? dialog->backUpInfoList() : QMap<int, int>());
}

void MCConnection::backupRejected()
{
    // With backup still on the diagram keeps its backup settings.
    BackUpSettingsDlg *dialog = m_wiring->m_backUpSettingsDlg;
    if (dialog && !dialog->isBackUpOn())
        m_scene->setBackupInfoList({});
    updatePortBackupIcons();
}

void MCConnection::updatePortBackupIcons()
{
    const int type = int(m_scene->backupType());
    for (int i = 0; i < m_portGroup->buttons().size(); ++i) {
        auto *button = qobject_cast<QPushButton *>(m_portGroup->button(i));
        if (!button)
            break;
        if ((type == 1 || type == 2) && m_scene->portBackupList().contains(i)) {
            button->setIcon(QIcon(kBackupIcon));
            button->setCheckable(false);
            // A backup port inside the card carries no chain of its own.
            if (type == 1)
                m_scene->clearModuleConnection(i);
        } else {
            button->setIcon(QIcon());
            button->setCheckable(true);
        }
    }
}

void MCConnection::wiringRead()
{
    // Reading never writes to the card: its backup type stays what it is until one is sent.
    m_sentBackupType = int(m_scene->backupType());
    if (VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(m_wiring->m_shownCard.id()))
        emit sig_setBakeupType(item);
}

void MCConnection::applySendBackupType(const QUuid &card)
{
    // The card whose wiring was sent, which need not be the first in use.
    VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(card);
    if (!item)
        return;
    // A wiring sent as it was read carries no backup type of its own: the card keeps its type.
    if (int(m_scene->backupType()) != m_sentBackupType) {
        m_sentBackupType = int(m_scene->backupType());
        item->setSendBakeupType(sendBackupType(m_sentBackupType));
    }
    emit sig_setBakeupType(item);
}

DAPI::UI::ESENDBakeupType MCConnection::sendBackupType(int backupType)
{
    DAPI::UI::ESENDBakeupType sendType = DAPI::UI::ESENDBakeup_None;
    switch (backupType) {
    case 1:
        sendType = DAPI::UI::ESENDBakeup_SingleSystem;
        break;
    case 2:
        sendType = DAPI::UI::ESENDBakeup_DoubleSysBackup;
        break;
    case 3:
        sendType = DAPI::UI::ESENDBakeup_DoubleSysMaster;
        break;
    default:
        break;
    }
    return sendType;
}

void MCConnection::checkFirstButton(QButtonGroup *group, void (ConnectionDiagramScene::*operate)(int))
{
    ConnectionPanel::checkFirst(group, m_scene, operate);
}

void MCConnection::fitButtons(QButtonGroup *group, int count, void (ConnectionDiagramScene::*operate)(int))
{
    ConnectionPanel::fit(group, count, m_scene, operate);
}

void MCConnection::slot_ConnectItem()
{
    if (MaskWidget *overlay = pageMask())
        overlay->showMask();
    m_wiring->m_pcbCategory.clear();
    // The card read; the panel fits its ports and adapter ports.
    const CardHandle card = CardHandle::inUse();
    // The diagram keeps what it shows when the card cannot be read, but not another card's wiring:
    // neither that of another card shown, nor one another page drew there meanwhile.
    const ShownCard &shown = m_wiring->m_shownCard;
    if (!m_wiring->readConnection() && !shown.isNull()
        && (shown.id() != ShownCard::cardInUse() || m_wiring->m_drawnElsewhere))
        letGoOfShownCard();

    const int count = card.MaxPortCount();
    m_scene->setMaxPortCount(static_cast<unsigned short>(qMax(count, 0)));
    // A side switch of a dual-receiver wall disables the other side's ports; a new card starts
    // with all of them usable.
    const QList<QAbstractButton *> ports = m_portGroup->buttons();
    for (QAbstractButton *button : ports)
        button->setEnabled(true);
    fitButtons(m_portGroup, count, &ConnectionDiagramScene::setOperatPort);
    fitButtons(m_subPortGroup, card.SubPortCount(), &ConnectionDiagramScene::SetOperatSubport);

    // The card read: with several in use, the one last connected, whose adapter ports the diagram
    // must show rather than those of another card.
    if (const VDL::SCItem::VDLAbstractSCItem *item = DAPI::GetItemByInternalUuid(card.id()))
        m_subPortExist = item->senderCardClass() == kSubPortCardClass;
    ui->widget_SubPort->setVisible(m_subPortExist);
    // The diagram draws on the sub-port the panel shows as chosen.
    checkFirstButton(m_subPortGroup, &ConnectionDiagramScene::SetOperatSubport);
    m_scene->setSubportExist(m_subPortExist);
    m_cardSubPorts = m_subPortExist;

    // Light only for receiving cards that report their place in the chain: shown for cards read
    // before, it would build and write a wiring from what other cards report.
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    ui->btnLight->setVisible(driver && driver->getPCBCategory() == kAutoWiringCategory);
    if (MaskWidget *overlay = pageMask())
        overlay->hideMask(true, QString());
}

void MCConnection::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the diagram keeps the wiring of the card it shows, which is still in use,
    // with that card's adapter ports, and draws on the port and adapter port this page shows as
    // chosen.
    if (!m_wiring->m_shownCard.lostWith(internalUuid)) {
        if (!m_wiring->m_shownCard.isNull() && m_wiring->card().isCurrent()) {
            m_scene->setSubportExist(m_cardSubPorts);
            if (m_portGroup->checkedId() >= 0)
                m_scene->setOperatPort(m_portGroup->checkedId());
            if (m_subPortGroup->checkedId() >= 0)
                m_scene->SetOperatSubport(m_subPortGroup->checkedId());
        }
        tellUntold();
        return;
    }
    letGoOfShownCard();
    // Another card stays in use: the diagram shows that one, read afresh.
    if (!ShownCard::cardInUse().isNull())
        slot_ConnectItem();
}

void MCConnection::tellUntold()
{
    // The card shown is the card in use again without being read anew (the card that came into
    // use before the page heard of it went): what the diagram drew for it meanwhile is told now,
    // grid first, as a drawing tells it.
    if (!(m_wiring->m_untold || m_wiring->m_drawnElsewhere) || !m_wiring->card().isCurrent())
        return;
    // The diagram holds another card's wiring drawn elsewhere meanwhile: the card's own is read,
    // and a card that cannot be read is let go rather than shown with that wiring.
    if (m_wiring->m_drawnElsewhere) {
        m_wiring->m_untold = false;
        slot_ConnectItem();
        return;
    }
    m_wiring->m_untold = false;
    emit sig_graphicsSceneModulesChanged(m_scene->rowCount(), m_scene->columnCount(), m_scene->moduleWidth(),
                                         m_scene->moduleHeight());
    diagramChanged();
}

void MCConnection::letGoOfShownCard()
{
    m_wiring->letGo();
    // The diagram taken last was that card's: no later edit is drawn back to it.
    m_taken.reset();
    for (QButtonGroup *group : {m_portGroup, m_subPortGroup}) {
        const QList<QAbstractButton *> buttons = group->buttons();
        for (QAbstractButton *button : buttons) {
            button->show();
            button->setEnabled(true);
        }
    }
    m_subPortExist = false;
    ui->widget_SubPort->hide();
    slot_updateConnectionModuleItem(0, 0, 0, 0);
    m_scene->setSubportExist(false);
    m_cardSubPorts = false;
    m_scene->resetSceneView();
    // The backup settings were that card's: none of them goes to another card with a later send.
    m_scene->setBackupInfoList({});
    m_sentBackupType = int(m_scene->backupType());
    if (BackUpSettingsDlg *dialog = m_wiring->m_backUpSettingsDlg)
        dialog->resetData();
    // The backup ports of the card let go are ordinary ports again, so the first can be chosen.
    updatePortBackupIcons();
    checkFirstButton(m_portGroup, &ConnectionDiagramScene::setOperatPort);
    checkFirstButton(m_subPortGroup, &ConnectionDiagramScene::SetOperatSubport);
    ui->btnLight->hide();
}

void MCConnection::slot_EnterNavigatPage()
{
    m_frame->setCurrentMode(ConnectionDiagramScene::ConnectionMode);
}

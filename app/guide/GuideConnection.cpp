#include "GuideConnection.h"

#include "GuideConnectionForm.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/DataManager.h"
#include "connection/ConnectionConverter.h"
#include "connection/ConnectionFiles.h"
#include "connection/ConnectionPanel.h"
#include "connection/SeparateWiringWnd.h"
#include "device/DetectionPause.h"
#include "shell/DiagramHost.h"
#include "shell/ICore.h"
#include "shell/MainWindow.h"

#include "ConnectionControl.h"
#include "ConnectionFrame.h"
#include "device/CardHandle.h"
#include "VDLAbstractSCItem.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>

namespace {

constexpr int kGuideBarMs = 1000;

VDL::SCItem::VDLSCItemManager *itemManager()
{
    return VDL::SCItem::VDLSCItemManager::getInstance(nullptr);
}

} // namespace

GuideConnection::GuideConnection(QWidget *parent)
    : AbstractWidget(parent)
    , ui(std::make_unique<GuideConnectionForm>())
{
    ui->setupUi(this);
    connectForm();
    for (QPushButton *button : {ui->btnExport, ui->btnImport, ui->btnConnectionRead, ui->btnConnectionSend})
        button->setStyleSheet(QStringLiteral("padding:0px"));

    m_scene = ConnectionDiagramScene::instance();
    m_frame = ConnectionFrame::instance();
    if (m_scene) {
        connect(m_scene, &ConnectionDiagramScene::sig_operatPortChanged, this, &GuideConnection::slot_OperatPortChanged);
        connect(m_scene, &ConnectionDiagramScene::sig_connectionSettingChanged, this,
                &GuideConnection::slot_updateConnectionSetting);
    }

    // The first product puts its size into the boxes before they are linked to the diagram.
    ConnectionPanel::fillProducts(ui->comboBox);
    ui->groupBox_Setting_2->setStyleSheet(QStringLiteral("QGroupBox{padding-top:15px; margin-top:-15px}"));
    ui->comboBox->setView(new QListView(ui->comboBox));
    ui->comboBox->setMaxVisibleItems(6);
    // A typed name that is no product stays a search text, not a product without a size.
    ui->comboBox->setInsertPolicy(QComboBox::NoInsert);

    m_portGroup = ConnectionPanel::makeGroup(this, QStringLiteral("btnPort%1_2"), GuideConnectionForm::kPortButtons);
    for (QAbstractButton *button : m_portGroup->buttons())
        connect(button, &QAbstractButton::clicked, this, &GuideConnection::slot_OperatPortClicked);
    if (QAbstractButton *first = m_portGroup->button(0))
        first->setChecked(true);
    m_subPortGroup = ConnectionPanel::makeGroup(this, QStringLiteral("pushButton_SubPort%1_2"),
                                                GuideConnectionForm::kSubPortButtons);
    for (QAbstractButton *button : m_subPortGroup->buttons())
        connect(button, &QAbstractButton::clicked, this, &GuideConnection::slot_OperatSubportClicked);
    if (QAbstractButton *first = m_subPortGroup->button(0))
        first->setChecked(true);
    ui->widget_SubPort_->setVisible(m_subPortExists);

    if (m_scene) {
        connect(ui->spinBoxRow, QOverload<int>::of(&QSpinBox::valueChanged), m_scene.data(),
                &ConnectionDiagramScene::setRowCount);
        connect(ui->spinBoxCol, QOverload<int>::of(&QSpinBox::valueChanged), m_scene.data(),
                &ConnectionDiagramScene::setColumnCount);
        connect(ui->spinBoxWidth, QOverload<int>::of(&QSpinBox::valueChanged), m_scene.data(),
                &ConnectionDiagramScene::setModuleWidth);
        connect(ui->spinBoxHeight, QOverload<int>::of(&QSpinBox::valueChanged), m_scene.data(),
                &ConnectionDiagramScene::setModuleHeight);
    }
    connectItemManagerSignals();
}

GuideConnection::~GuideConnection()
{
    delete m_separateWnd;
    releaseDiagram();
}

QSize GuideConnection::minimumSizeHint() const
{
    return AbstractWidget::minimumSizeHint().expandedTo(QSize(739, 331));
}

void GuideConnection::releaseDiagram()
{
    // The diagram outlives the page: scene and frame go back to the main window, where the next page
    // that shows the diagram finds them.
    DiagramHost::releaseDiagramFrom(ui->frameCentralView_2, Core::ICore::mainWindow());
}

void GuideConnection::connectForm()
{
    connect(ui->btnExport, &QPushButton::clicked, this, &GuideConnection::on_btnExport_clicked);
    connect(ui->btnImport, &QPushButton::clicked, this, &GuideConnection::on_btnImport_clicked);
    connect(ui->btnConnectionRead, &QPushButton::clicked, this, &GuideConnection::on_btnConnectionRead_clicked);
    connect(ui->btnConnectionSend, &QPushButton::clicked, this, &GuideConnection::on_btnConnectionSend_clicked);
    connect(ui->btnPopUp, &QPushButton::clicked, this, &GuideConnection::on_btnPopUp_clicked);
    // Only a product chosen sets the cabinet size: typing in the box to look for one rebuilds no grid.
    connect(ui->comboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            [this] { on_comboBox_currentTextChanged(ui->comboBox->currentText()); });
}

void GuideConnection::connectItemManagerSignals()
{
    m_itemManagerLinks.link(&ItemManagerRelay::sig_ConnectItem, this,
                            QOverload<QUuid>::of(&GuideConnection::slot_ConnectItem));
    m_itemManagerLinks.link(&ItemManagerRelay::sig_DisConnectItem, this, &GuideConnection::slot_DisConnectItem);
}

void GuideConnection::disconnectItemManagerSignals()
{
    m_itemManagerLinks.clear();
}

void GuideConnection::showConnectionScene()
{
    // The diagram's stack travels between box layouts, as the pages of the main window take it.
    DiagramHost::placeDiagramIn(ui->frameCentralView_2);
    if (ConnectionFrame *frame = ConnectionFrame::instance())
        frame->setCurrentMode(ConnectionDiagramScene::ConnectionMode);
}

void GuideConnection::showOnGuideBar(const QString &text)
{
    QStatusBar *bar = Core::ICore::guideStatusBar();
    if (bar && !text.isEmpty())
        bar->showMessage(text, kGuideBarMs);
}

// Sender card ---------------------------------------------------------------------------------------

void GuideConnection::slot_ConnectItem(QUuid /*internalUuid*/)
{
    // The page works on the card in use, whichever card the notice names.
    m_shownCard.takeCardInUse();
    m_itemConnected = true;
    showCardInUse();
}

void GuideConnection::slot_EnterNavigatPage()
{
    if (!showCardInUse())
        return;
    // A card connected in the guide, or another card's wiring left in the diagram: the step shows
    // the wiring of the card in use as it opens, or says why it cannot. A diagram of this card's,
    // read or drawn, stays as it is.
    const CardHandle card = m_shownCard.card();
    if (!diagramIsForCard(card))
        showOnGuideBar(readWiring(card, false));
}

bool GuideConnection::showCardInUse()
{
    slot_updateConnectionSetting();
    if (!m_itemConnected || !m_scene)
        return false;
    if (!m_shownCard.stillInUse()) {
        letGoOfGoneCard();
        return false;
    }
    const CardHandle card = m_shownCard.card();
    // The ports are laid out a turn of the event loop at a time: the card may go, or another
    // entry lay them out afresh, in one of those turns.
    const auto stillThisCard = [this, &card] { return m_itemConnected && m_shownCard.id() == card.id(); };
    const bool laidOut = ConnectionPanel::fit(m_portGroup, card.MaxPortCount(), m_scene,
                                              &ConnectionDiagramScene::setOperatPort, [this, &stillThisCard] {
                                                  return stillThisCard() && m_shownCard.stillInUse();
                                              });
    if (!laidOut) {
        if (stillThisCard())
            letGoOfGoneCard();
        return false;
    }
    ConnectionPanel::fit(m_subPortGroup, card.SubPortCount(), m_scene, &ConnectionDiagramScene::SetOperatSubport);
    // The ports shown are the card in use's, whatever other cards are in use beside it.
    if (const VDL::SCItem::VDLAbstractSCItem *item = itemManager()->getCurrentUsingItem())
        m_subPortExists = item->senderCardClass() == ConnectionPanel::kSubPortCardClass;
    ui->widget_SubPort_->setVisible(m_subPortExists);
    if (QAbstractButton *first = m_subPortGroup->button(0))
        first->setChecked(true);
    m_scene->setSubportExist(m_subPortExists);
    if (ConnectionControl *control = ConnectionControl::instance())
        control->fitInView(m_scene->moduleBoundingRect(), Qt::KeepAspectRatio);
    return true;
}

void GuideConnection::letGoOfGoneCard()
{
    // The card went, and its notice is still on the way: the page lets go of it as the notice
    // would, and asks it nothing. With no card left in use the user learns why the page is empty.
    const CardHandle gone = m_shownCard.card();
    slot_DisConnectItem(gone.id());
    if (!m_itemConnected)
        showOnGuideBar(gone.goneText());
}

void GuideConnection::slot_DisConnectItem(QUuid internalUuid)
{
    // Another card went: the diagram keeps what was drawn or read for the card shown.
    if (!m_shownCard.letGoWith(internalUuid))
        return;
    m_itemConnected = false;
    for (QButtonGroup *group : {m_portGroup, m_subPortGroup}) {
        for (QAbstractButton *button : group->buttons())
            button->show();
        if (QAbstractButton *first = group->button(0))
            first->setChecked(true);
    }
    m_subPortExists = false;
    ui->widget_SubPort_->hide();
    // The zeros reach the diagram through the boxes.
    for (QSpinBox *box : {ui->spinBoxRow, ui->spinBoxCol, ui->spinBoxWidth, ui->spinBoxHeight})
        box->setValue(0);
    ui->labelResolutionVer->clear();
    if (m_scene) {
        m_scene->setSubportExist(false);
        m_scene->resetSceneView();
    }
    m_wiringCard = QUuid();
    m_chainsRead.clear();
    // Another card stays in use: the page shows that one, with the wiring read from it. An emptied
    // diagram shown for it would be sent over its own wiring.
    const QUuid next = ShownCard::cardInUseAfter(internalUuid);
    if (next.isNull())
        return;
    showOnGuideBar(readWiring(CardHandle::of(next), false));
    slot_ConnectItem(next);
}

// Diagram and panel ---------------------------------------------------------------------------------

void GuideConnection::slot_updateConnectionSetting()
{
    m_scene = ConnectionDiagramScene::instance();
    m_frame = ConnectionFrame::instance();
    if (!m_scene)
        return;
    const int rows = m_scene->rowCount();
    const int columns = m_scene->columnCount();
    const int width = m_scene->moduleWidth();
    const int height = m_scene->moduleHeight();
    ui->spinBoxRow->setValue(rows);
    ui->spinBoxCol->setValue(columns);
    ui->spinBoxWidth->setValue(width);
    ui->spinBoxHeight->setValue(height);
    ui->labelResolutionVer->setText(QString::number(width * columns) + QLatin1Char('*') + QString::number(height * rows));
}

void GuideConnection::on_comboBox_currentTextChanged(const QString & /*arg1*/)
{
    const QPair<int, int> size = ConnectionPanel::productSize(ui->comboBox);
    ui->spinBoxWidth->setValue(size.first);
    ui->spinBoxHeight->setValue(size.second);
}

void GuideConnection::slot_ResetFrameMode(ConnectionDiagramScene::Mode mode)
{
    if (m_frame)
        m_frame->setCurrentMode(mode);
}

void GuideConnection::slot_OperatPortClicked()
{
    if (m_scene)
        m_scene->setOperatPort(m_portGroup->checkedId());
}

void GuideConnection::slot_OperatSubportClicked()
{
    if (m_scene)
        m_scene->SetOperatSubport(m_subPortGroup->checkedId());
}

void GuideConnection::slot_OperatPortChanged(int port)
{
    ConnectionPanel::follow(port & 0xff, m_portGroup, m_subPortGroup, m_scene);
}

void GuideConnection::on_btnPopUp_clicked()
{
    if (!m_separateWnd) {
        m_separateWnd = new SeparateWiringWnd(this);
        // Closed: the diagram comes back to the page in draw mode.
        connect(m_separateWnd, &QDialog::rejected, this, &GuideConnection::showConnectionScene);
    }
    m_separateWnd->showConnectionScene();
}

// Sender card's wiring ------------------------------------------------------------------------------

void GuideConnection::on_btnConnectionRead_clicked()
{
    showOnGuideBar(readWiring(CardHandle::inUse(), true));
}

QString GuideConnection::readWiring(const CardHandle &card, bool askFirst)
{
    DetectionPause pause;
    const auto failed = [&card] {
        return card.connected() ? tr("Connection relationship read failed.") : card.goneText();
    };
    if (card.ReadConnection(true, 1000) != DAPI::ER_Success)
        return failed();
    VDLConnection *connection = card.GetConnection();
    if (!connection)
        return QString();
    // The question lets cards come and go and other pages read their wiring into the library's
    // object: what is drawn is the wiring read here, for this card while it is still in use.
    VDLConnection read = *connection;
    const auto show = [&] {
        if (!card.isCurrent())
            return false;
        connectionToScene(m_scene, &read);
        m_shownCard.set(card.id());
        m_wiringCard = card.id();
        m_chainsRead = drawnChains();
        return true;
    };
    bool declined = false;
    const auto stillRead = [&card, connection] { return card.GetConnection() == connection; };
    if (askFirst ? confirmReadWiring(m_scene, connection, connection, show, declined, stillRead) : show())
        return tr("Connection relationship read successfully.");
    return declined ? QString() : failed();
}

QMap<ushort, QList<QRectF>> GuideConnection::drawnChains() const
{
    QMap<ushort, QList<QRectF>> chains;
    if (!m_scene)
        return chains;
    const QMap<ushort, QList<ModuleItem *>> items = m_scene->GetAllConnectModuleItem();
    for (auto chain = items.cbegin(); chain != items.cend(); ++chain) {
        for (const ModuleItem *item : chain.value())
            chains[chain.key()].append(item->rect());
    }
    return chains;
}

bool GuideConnection::diagramIsForCard(const CardHandle &card) const
{
    if (!m_scene || card.isNull())
        return false;
    if (card.id() == m_wiringCard)
        return true;
    // An empty diagram was read from no card. Chains as another card's read left them are that
    // card's wiring; chains drawn or imported by the user since are the user's.
    const QMap<ushort, QList<QRectF>> chains = drawnChains();
    return !chains.isEmpty() && (m_wiringCard.isNull() || chains != m_chainsRead);
}

void GuideConnection::on_btnConnectionSend_clicked()
{
    // A page that let go of its card sends nothing to a card it has not heard of yet.
    const CardHandle card = CardHandle::of(m_shownCard.idForAction());
    if (ShownCard::refusedWithNoneShown(card))
        return;
    DetectionPause pause;
    QString message = tr("Connection relationship send failed.");
    // The wiring goes from a copy: an overloaded port is put to the user (a No sends nothing), and
    // while the question is up other pages may read their card's wiring into the library's object.
    VDLConnection *connection = diagramIsForCard(card) ? card.GetConnection() : nullptr;
    if (connection) {
        VDLConnection wiring = *connection;
        if (sceneToConnection(m_scene, &wiring, false, itemManager(), card.id()) && m_shownCard.idForAction() == card.id()
            && card.WriteConnection(&wiring, true, 5000) == DAPI::ER_Success) {
            m_wiringCard = card.id();
            message = tr("Connection relationship send successfully.");
        }
    }
    if (!card.isNull() && !card.connected())
        message = card.goneText();
    showOnGuideBar(message);
}

// Connection files ----------------------------------------------------------------------------------

void GuideConnection::on_btnExport_clicked()
{
    const QString path = QFileDialog::getSaveFileName(this, tr("Save File"), QStringLiteral("connectionfile.ct"),
                                                      tr("Connection File(*.ct *.csv)"));
    if (path.isEmpty())
        return;
    appSettings().lastOpenPath = path;
    saveAppSettings();
    switch (ConnectionFiles::writeFile(path)) {
    case ConnectionFiles::Result::Done:
        showOnGuideBar(tr("Connection relationship export successfully."));
        break;
    case ConnectionFiles::Result::Declined:
        break;
    default:
        showOnGuideBar(Core::ICore::resultText(0));
        break;
    }
}

void GuideConnection::on_btnImport_clicked()
{
    const QString path = QFileDialog::getOpenFileName(this, tr("Select File"), appSettings().lastOpenPath,
                                                      tr("Connection File(*.ct *.csv)"));
    if (path.isEmpty())
        return;
    appSettings().lastOpenPath = path;
    saveAppSettings();
    // The file becomes the wiring of the card the page shows once it was chosen, which its Send
    // writes: what the file would drop is asked of that card's work, not of a card that came into
    // use before the page heard of it, and the file is not taken when the page's card changed
    // while that was asked.
    const auto card = [this]() -> CardHandle {
        const QUuid shown = m_shownCard.idForAction();
        return shown.isNull() ? CardHandle::inUse() : CardHandle::of(shown);
    };
    switch (ConnectionFiles::readFile(path, card)) {
    case ConnectionFiles::Result::Done:
        showOnGuideBar(tr("Connection relationship import successfully."));
        break;
    case ConnectionFiles::Result::CardChanged:
        showOnGuideBar(ConnectionFiles::cardChangedText());
        break;
    case ConnectionFiles::Result::Declined:
        break;
    case ConnectionFiles::Result::InvalidCsv:
        QMessageBox::warning(this, tr("Tip"), tr("Invalid csv file"));
        break;
    case ConnectionFiles::Result::InvalidJson:
        QMessageBox::warning(this, tr("Tip"), tr("Invalid json format"));
        break;
    default:
        showOnGuideBar(Core::ICore::resultText(0));
        break;
    }
}

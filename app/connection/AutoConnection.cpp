#include "AutoConnection.h"

#include "ConnectionConverter.h"
#include "ConnectionDiagramScene.h"
#include "ConnectionWiring.h"
#include "DAPI.h"
#include "VDLConnection.h"
#include "VDLSCItemManager.h"
#include "calibration/manager/WiringChange.h"
#include "shell/MCProgressDialog.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "device/CardHandle.h"

#include <QDebug>
#include <QPointer>
#include <QStatusBar>

#include "shell/ICore.h"

namespace {

constexpr int kProvisionalCards = 20;
constexpr int kProvisionalCabinet = 256;
constexpr int kDetectTimeoutMs = 30000;
constexpr int kProgressCloseMs = 500;
constexpr int kRefusalMs = 2500;

void showStatus(const QString &text, int milliseconds)
{
    if (QStatusBar *bar = Core::ICore::statusBar())
        bar->showMessage(text, milliseconds);
}

MaskWidget *mask()
{
    return PageNavigator::instance()->maskWidget();
}

void showMask()
{
    if (MaskWidget *widget = mask())
        widget->showMask(QString());
}

void hideMask(bool success, const QString &message)
{
    if (MaskWidget *widget = mask())
        widget->hideMask(success, message);
}

int divideRoundingUp(int value, int divisor)
{
    return divisor == 0 ? 0 : value / divisor + (value % divisor ? 1 : 0);
}

int changes(const QList<int> &list)
{
    int count = 0;
    for (int i = 1; i < list.size(); ++i)
        count += list.at(i) != list.at(i - 1) ? 1 : 0;
    return count;
}

// One card's move in the chain: advance to the next column, step before and after placing
// (in cells; 0 none).
struct Step
{
    bool down;
    int previous;
    int current;
    bool nextColumn;
    int before;
    int after;
};

// A port that starts at the top places and then steps along a downward run and steps up before
// placing along an upward run; one that starts at the bottom the other way round. A change of
// direction continues one column to the right on the row of the last cabinet placed.
constexpr Step kSteps[] = {
    {true, 1, 1, false, 0, +1},  {true, 1, 0, true, -1, 0},  {true, 0, 0, false, -1, 0},
    {true, 0, 1, true, 0, +1},   {false, 0, 0, false, 0, -1}, {false, 0, 1, true, +1, 0},
    {false, 1, 0, true, 0, -1},  {false, 1, 1, false, +1, 0},
};

// Why no grid can be built of the cards' cabinets, for the first card whose size cannot make one:
// none reported (a grid of such cells would be 0 x 0), or a side beyond the wiring's fields (it
// would wrap negative). Empty when every card's size can.
QString unusableCabinetSize(const QMap<int, QList<VDL::RC::tagRCStatusInfo>> &status)
{
    for (const QList<VDL::RC::tagRCStatusInfo> &cards : status) {
        for (const VDL::RC::tagRCStatusInfo &card : cards) {
            const int width = card.cabinetWidth();
            const int height = card.cabinetHeight();
            if (width == 0 || height == 0)
                return AutoConnection::tr("Receiving card %1 of port %2 reports no cabinet size: no connection was built.")
                    .arg(int(card.cardIndex) + 1)
                    .arg(int(card.portIndex) + 1);
            if (width > kMaxWiringCabinetSide || height > kMaxWiringCabinetSide)
                return AutoConnection::tr("Receiving card %1 of port %2 reports a cabinet of %3 x %4 pixels, more "
                                          "than the %5 a side a wiring holds: no connection was built.")
                    .arg(int(card.cardIndex) + 1)
                    .arg(int(card.portIndex) + 1)
                    .arg(width)
                    .arg(height)
                    .arg(kMaxWiringCabinetSide);
        }
    }
    return QString();
}

} // namespace

AutoWiringLayout autoWiringLayout(const QMap<int, QList<VDL::RC::tagRCStatusInfo>> &status)
{
    AutoWiringLayout layout;
    layout.cell = QSize(0, 0);
    layout.portCount = status.isEmpty() ? 0 : qMax(0, status.lastKey() + 1);
    for (int p = 0; p < layout.portCount; ++p) {
        const QList<VDL::RC::tagRCStatusInfo> cards = status.value(p);
        if (cards.isEmpty())
            continue;
        QList<int> directions{cards.first().chainDirection};
        for (const VDL::RC::tagRCStatusInfo &card : cards) {
            qDebug() << "mapSRCStatusInfo.size()" << status.size();
            layout.cell.setWidth(qMax(layout.cell.width(), int(card.cabinetWidth())));
            layout.cell.setHeight(qMax(layout.cell.height(), int(card.cabinetHeight())));
            directions.append(card.chainDirection);
        }
        layout.directions.insert(p, directions);
    }
    for (auto it = layout.directions.cbegin(); it != layout.directions.cend(); ++it) {
        const int portColumns = 1 + changes(it.value());
        const int portCards = it.value().size() - 1;
        layout.columns += portColumns - 1;
        layout.cards += portCards;
        layout.shapes.insert(it.key(), QPoint(divideRoundingUp(portCards, portColumns), portColumns));
    }
    layout.rows = divideRoundingUp(layout.cards, layout.columns);
    return layout;
}

std::unique_ptr<VDLConnection> autoWiringConnection(const AutoWiringLayout &layout)
{
    auto connection = std::make_unique<VDLConnection>();
    connection->resetJsonData();
    connection->setRow(layout.rows);
    connection->setCol(layout.columns);
    connection->setModuleWidth(quint16(layout.cell.width()));
    connection->setModuleHeight(quint16(layout.cell.height()));
    const int w = layout.cell.width();
    const int h = layout.cell.height();
    int x = 0;
    for (int p = 0; p < layout.portCount; ++p) {
        const QList<int> directions = layout.directions.value(p);
        const bool down = directions.isEmpty() || directions.first() == 1;
        int y = down ? 0 : h * (layout.shapes.value(p).x() - 1);
        connection->addPort(VDLSPort(quint8(p), QRectF(0, 0, w, h)));
        if (directions.isEmpty())
            continue;
        VDLSPort &port = connection->port(qint8(p));
        // A card reporting neither direction gets no cabinet; the next card steps on from the last
        // direction that was placed instead of being lost with it.
        int previous = directions.first();
        for (int k = 0; k + 1 < directions.size(); ++k) {
            const int current = directions.at(k + 1);
            for (const Step &step : kSteps) {
                if (step.down != down || step.previous != previous || step.current != current)
                    continue;
                previous = current;
                x += step.nextColumn ? w : 0;
                y += step.before * h;
                port.addModule(VDLSModule(short(k), QRectF(x, y, w, h)));
                y += step.after * h;
                break;
            }
        }
        x += w;
    }
    return connection;
}

std::unique_ptr<VDLConnection> provisionalWiring(int portCount)
{
    auto connection = std::make_unique<VDLConnection>();
    connection->resetJsonData();
    connection->setRow(1);
    connection->setCol(portCount);
    connection->setModuleWidth(kProvisionalCabinet);
    connection->setModuleHeight(kProvisionalCabinet);
    for (int p = 0; p < portCount; ++p) {
        connection->addPort(VDLSPort(quint8(p), QRectF(0, 0, kProvisionalCabinet, kProvisionalCabinet)));
        VDLSPort &port = connection->port(qint8(p));
        for (int i = 0; i < kProvisionalCards; ++i)
            port.addModule(VDLSModule(short(i), QRectF(i * kProvisionalCabinet, p * kProvisionalCabinet,
                                                       kProvisionalCabinet, kProvisionalCabinet)));
    }
    return connection;
}

AutoConnection::AutoConnection(QWidget *page, ConnectionWiring *wiring, QObject *parent)
    : QObject(parent), m_page(page), m_wiring(wiring)
{
}

AutoConnection::~AutoConnection() = default;

bool AutoConnection::restoreWiring(const CardHandle &card, const VDLConnection *onCard, const VDLConnection *shown)
{
    bool restored = true;
    if (onCard) {
        VDLConnection previous = *onCard;
        DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
        restored = card.WriteConnection(&previous, true, 5000) == DAPI::ER_Success;
        DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    }
    if (shown) {
        VDLConnection diagramBefore = *shown;
        connectionToScene(ConnectionDiagramScene::instance(), &diagramBefore);
    }
    return restored;
}

void AutoConnection::autoConnection()
{
    // The run replaces the diagram by a provisional wiring at once: calibration data adjusted and
    // not exported are asked about first, and a "keep" starts nothing. Let go, they still go only
    // when the run leaves the card other cabinets; a run that gives up keeps them.
    // The run works on the card in use. The click is for the card the page shows: when that card
    // went, or another came into use, before the page heard of it, nothing is asked, written or
    // drawn, and the user learns why.
    const ShownCard &shown = m_wiring->m_shownCard;
    if (shown.refusesAction())
        return;
    if (const QString refusal = shown.refusalForCardInUse(); !refusal.isEmpty()) {
        showStatus(refusal, kRefusalMs);
        return;
    }
    const CardHandle clicked = CardHandle::inUse();
    const QPointer<AutoConnection> self(this);
    CorrectManger::confirmWiringRun(clicked, [this, self, &clicked]() -> VDLConnection * {
        // The question let other events in: a page gone, or another card in use, starts nothing.
        if (!self || !clicked.isCurrent()) {
            showStatus(tr("Connection relationship send failed."), 1000);
            return nullptr;
        }
        return run();
    });
}

VDLConnection *AutoConnection::run()
{
    ConnectionDiagramScene *diagram = ConnectionDiagramScene::instance();
    auto *itemManager = VDL::SCItem::VDLSCItemManager::getInstance(nullptr);
    const QString sendFailed = tr("Connection relationship send failed.");

    MCProgressDialog progress(m_page);
    progress.setLabelText(tr("Refreshing..."));
    progress.show();
    // The run's waits let other events in: a card that goes meanwhile, or stops being the card in
    // use, ends the run, and nothing built from its receiving cards is written to it or to the card
    // in use after it.
    const CardHandle card = CardHandle::inUse();
    const auto cardGone = [&card] { return !card.isCurrent(); };

    // What the diagram shows before the run (it may hold edits not yet sent), for a run that
    // builds nothing.
    VDLConnection shown;
    sceneToConnection(diagram, &shown, true, itemManager);
    m_provisionalConnection = provisionalWiring(card.MaxPortCount());
    connectionToScene(diagram, m_provisionalConnection.get());

    DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    showMask();
    // Ends a run before the card got anything: the diagram gets back what it showed.
    const auto abandon = [&](const QString &failure) {
        restoreWiring(card, nullptr, &shown);
        progress.waitFor(kProgressCloseMs);
        showStatus(failure, 1000);
        DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
        hideMask(false, failure);
    };
    // What the card holds before the provisional wiring goes out: the library's object follows the
    // diagram, so it is read from the card. Without it nothing is written.
    if (card.ReadConnection(true, 1000) != DAPI::ER_Success || !card.GetConnection()) {
        abandon(tr("Connection relationship read failed."));
        return nullptr;
    }
    VDLConnection *connection = card.GetConnection();
    const VDLConnection onCard = *connection;
    bool provisionalWritten = false;
    // Filled apart: the pages keep the library's object as the card's wiring, which a write the
    // card refuses leaves as it was.
    VDLConnection provisional = onCard;
    if (sceneToConnection(diagram, &provisional, true, itemManager)) {
        if (card.WriteConnection(&provisional, true, 10000) != DAPI::ER_Success) {
            abandon(sendFailed);
            return nullptr;
        }
        // A step of the run, not its outcome: only the final send says how the run went.
        provisionalWritten = true;
        DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    }
    DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    DAPI::StopCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    // The records by port are those of this read; after a read that brought nothing the library
    // still keeps an earlier one's, possibly of another card.
    const bool answered = !card.ReadRCStatusInfo(true, 2000).isEmpty();
    hideMask(true, QString());
    DAPI::StartCurrentUsingItemDetectServer(false, kDetectTimeoutMs);
    if (cardGone()) {
        progress.waitFor(kProgressCloseMs);
        showStatus(sendFailed, 1000);
        return nullptr;
    }

    const QMap<int, QList<VDL::RC::tagRCStatusInfo>> status =
        answered ? card.GetAllRCStatusInfo() : QMap<int, QList<VDL::RC::tagRCStatusInfo>>();
    const QString unusable = unusableCabinetSize(status);
    if (status.isEmpty() || !unusable.isEmpty()) {
        // Nothing can be built: the card gets back the wiring it held, the diagram what it showed.
        const bool restored = restoreWiring(card, provisionalWritten ? &onCard : nullptr, &shown);
        progress.waitFor(kProgressCloseMs);
        showStatus(unusable.isEmpty() ? tr("No received card found") : unusable, 2500);
        if (!restored)
            showStatus(sendFailed, 2500);
        return nullptr;
    }
    m_autoConnection = autoWiringConnection(autoWiringLayout(status));
    connectionToScene(diagram, m_autoConnection.get());
    connection = card.GetConnection();
    if (connection && sceneToConnection(diagram, connection, true, itemManager))
        card.WriteConnection(connection, true, 5000);

    progress.waitFor(kProgressCloseMs);
    if (cardGone()) {
        showStatus(sendFailed, 1000);
        return nullptr;
    }
    showMask();
    DAPI::StopCurrentUsingItemDetectServer(true, -1);
    const bool ok =
        m_wiring->isDualReceiver(card) ? m_wiring->sendDoubleConnection(card) : m_wiring->sendSingleConnection(card);
    if (!ok) {
        // The writes before the send (the provisional wiring, the built one) must not stay on the
        // card when the send itself was declined or refused: it gets back the wiring it held. A
        // card that went meanwhile gets nothing, and neither does the card in use after it.
        if (!cardGone())
            restoreWiring(card, &onCard, nullptr);
        showStatus(sendFailed, 1000);
        hideMask(false, sendFailed);
        DAPI::StartCurrentUsingItemDetectServer(true, kDetectTimeoutMs);
        return nullptr;
    }
    return card.isCurrent() ? card.GetConnection() : nullptr;
}

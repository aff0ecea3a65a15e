#pragma once

#include <functional>

#include "CorrectHelperTestKit.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "shell/ProgressMessageWnd.h"

#include "ConnectionDiagramScene.h"
#include "ModuleItem.h"
#include "VDLConnection.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Walls drawn in the connection diagram for the connection tests: chains of cabinets by port byte,
// the backup settings, and the diagram's chains read back in the same form.
namespace ConnectionTest {

struct Chain
{
    int portByte = 0;
    QList<QRectF> cabinets;
};

struct Wall
{
    QList<Chain> chains;
    int backupType = 0;
    QMap<int, int> backupMap; // backup port byte to source port byte
    bool subPorts = false;
    int rows = 0;
    int cols = 0;
    int cabinetWidth = 0;
    int cabinetHeight = 0;
};

// A row of `count` cabinets of w x h starting at (x, y).
inline QList<QRectF> row(qreal x, qreal y, int count, qreal w = 128, qreal h = 64)
{
    QList<QRectF> rects;
    for (int i = 0; i < count; ++i)
        rects.append(QRectF(x + i * w, y, w, h));
    return rects;
}

inline ModuleItem *addCabinet(ConnectionDiagramScene &scene, const QRectF &rect)
{
    auto *item = new ModuleItem(nullptr);
    item->setRect(rect);
    scene.addItem(item);
    scene.m_moduleItems.append(item);
    return item;
}

inline void draw(ConnectionDiagramScene &scene, const Wall &wall)
{
    scene.clearModuleItem();
    scene.m_subportExist = wall.subPorts;
    scene.setBackupInfoList(wall.backupMap);
    scene.setBackUpType(ConnectionDiagramScene::BackUpType(wall.backupType));
    scene.m_backUpSC = wall.backupType == 2;
    scene.m_rowCount = wall.rows;
    scene.m_columnCount = wall.cols;
    scene.m_moduleWidth = wall.cabinetWidth;
    scene.m_moduleHeight = wall.cabinetHeight;
    for (const Chain &chain : wall.chains) {
        scene.setOperatPortAndSubport(chain.portByte);
        for (const QRectF &rect : chain.cabinets)
            scene.addItemConnection(addCabinet(scene, rect));
    }
}

// The diagram's chains: port byte to cabinet rectangles in chain order.
inline QMap<int, QList<QRectF>> chainsOf(const ConnectionDiagramScene &scene)
{
    QMap<int, QList<QRectF>> chains;
    const QMap<ushort, QList<ModuleItem *>> items = scene.GetAllConnectModuleItem();
    for (auto it = items.cbegin(); it != items.cend(); ++it) {
        for (const ModuleItem *item : it.value())
            chains[it.key()].append(item->rect());
    }
    return chains;
}

inline QMap<int, QList<QRectF>> chainsOf(const Wall &wall)
{
    QMap<int, QList<QRectF>> chains;
    for (const Chain &chain : wall.chains)
        chains[chain.portByte] = chain.cabinets;
    return chains;
}

// A port as the converter writes it: rectangle, backup fields and (index, relative rectangle) of
// each cabinet.
inline VDLSPort port(int byte, const QRectF &rect, const QList<QRectF> &relative, const QList<int> &indexes,
                     bool backup = false, int source = VDLSPort::kNoBackupSource)
{
    VDLSPort p(quint8(byte), rect);
    p.setBackupEnable(backup);
    p.setSrcBackupPort(quint8(source));
    for (int i = 0; i < relative.size(); ++i)
        p.addModule(VDLSModule(short(indexes.at(i)), relative.at(i)));
    return p;
}

// Two chains of two 128 x 64 cabinets, on ports 0 and 2.
inline VDLConnection twoChains()
{
    VDLConnection wiring;
    wiring.setRow(2);
    wiring.setCol(2);
    wiring.setModuleWidth(128);
    wiring.setModuleHeight(64);
    wiring.addPort(port(0, QRectF(0, 0, 256, 64), row(0, 0, 2), {0, 1}));
    wiring.addPort(port(2, QRectF(0, 64, 256, 64), row(0, 0, 2), {0, 1}));
    return wiring;
}

// Three 128 x 64 cabinets in a row on port 1: another layout than twoChains().
inline VDLConnection wideWiring()
{
    VDLConnection wide;
    wide.setRow(1);
    wide.setCol(3);
    wide.setModuleWidth(128);
    wide.setModuleHeight(64);
    wide.addPort(port(0, QRectF(0, 0, 384, 64), row(0, 0, 3), {0, 1, 2}));
    return wide;
}

// Gives a calibration block data loaded and adjusted, not exported, as the calibration pages leave
// them; false when the block cannot hold data.
inline bool adjustCalibration(CorrectDataHelper *helper)
{
    QByteArray records;
    if (!helper || !CBinPixelData::makeDefaultCorrectData(helper->convertRect().size(), records, 1))
        return false;
    helper->setCorrectData(QStringLiteral("cabinet.bin"), records);
    return helper->hasCorrectData() && helperkit::adjustWork(*helper);
}

// Answers the question whether work not exported may go (the program's own message window):
// Save keeps it (its first button), Yes lets it go, No closes the question.
inline bool answerWorkQuestion(QWidget *modal, QMessageBox::StandardButton answer, QStringList *texts = nullptr)
{
    auto *window = qobject_cast<ProgressMessageWnd *>(modal);
    if (!window)
        return false;
    if (texts)
        texts->append(window->text());
    const QLatin1String name(answer == QMessageBox::Save  ? "btnOK"
                             : answer == QMessageBox::Yes ? "btnCancel"
                                                          : "toolBtnClose");
    window->findChild<QAbstractButton *>(name)->click();
    return true;
}

// Answers every message box, and every question whether work not exported may go, that opens
// while it lives with `answer` and records the texts.
class MessageBoxAnswerer : public QObject
{
public:
    explicit MessageBoxAnswerer(QMessageBox::StandardButton answer) : m_answer(answer)
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            if (answerWorkQuestion(modal, m_answer, &texts)) {
                m_last = modal;
                return;
            }
            auto *box = qobject_cast<QMessageBox *>(modal);
            if (!box)
                return;
            texts.append(box->text());
            titles.append(box->windowTitle());
            parents.append(box->parentWidget());
            box->button(m_answer)->click();
        });
        m_timer.start(0);
    }

    QStringList texts;
    QStringList titles;
    QList<QWidget *> parents;

private:
    QMessageBox::StandardButton m_answer;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// Picks `file` in the next file dialog, or cancels it when empty; records the folder it opened in.
class FileDialogAnswerer : public QObject
{
public:
    // `meanwhile` runs while the dialog is up, before the file is chosen.
    explicit FileDialogAnswerer(const QString &file, std::function<void()> meanwhile = {})
        : m_file(file), m_meanwhile(std::move(meanwhile))
    {
        connect(&m_timer, &QTimer::timeout, this, [this] {
            auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            m_timer.stop();
            if (m_meanwhile)
                m_meanwhile();
            titles.append(dialog->windowTitle());
            folders.append(dialog->directory().absolutePath());
            filters.append(dialog->nameFilters().join(QLatin1Char(';')));
            const auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            names.append(name ? name->text() : QString());
            if (m_file.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(m_file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        m_timer.start(0);
    }

    QStringList titles;
    QStringList folders;
    QStringList filters;
    QStringList names;

private:
    QString m_file;
    std::function<void()> m_meanwhile;
    QTimer m_timer;
};

} // namespace ConnectionTest

Q_DECLARE_METATYPE(ConnectionTest::Wall)

#include "connection/ConnectionWiring.h"
#include "shell/MainWindow.h"
#include "DAPI.h"
#include "SimWall.h"
#include "VDLSCItemManager.h"

#include <QButtonGroup>
#include <QJsonArray>
#include <QJsonObject>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <algorithm>

namespace ConnectionTest {

inline QUuid cardUuid(int index)
{
    return QUuid(QStringLiteral("{00000000-0000-4000-8000-0000000000%1}").arg(index, 2, 10, QLatin1Char('0')));
}

// A sender card of the simulated wall whose wiring is the given connection.
inline QJsonObject senderCard(int index, const VDLConnection &wiring, int maxPortCount = 16, int cardClass = 2)
{
    return QJsonObject{{QStringLiteral("internalUuid"), cardUuid(index).toString()},
                       {QStringLiteral("class"), cardClass},
                       {QStringLiteral("communType"), 1},
                       {QStringLiteral("status"), 3},
                       {QStringLiteral("ip"), QStringLiteral("192.0.2.%1").arg(10 + index)},
                       {QStringLiteral("port"), 5200},
                       {QStringLiteral("deviceName"), QStringLiteral("Card%1").arg(index)},
                       {QStringLiteral("maxPortCount"), maxPortCount},
                       {QStringLiteral("connection"), wiring.toJson()}};
}

// Bounds a wait for the card manager's thread only against a hang: a loaded machine may take long.
constexpr int kManagerWaitMs = 30000;

// Runs start(), then waits until `signal` of the card manager, emitted on the manager's own thread,
// has been delivered to this thread with done() true at its delivery. The delivery is queued, as
// the main window's is, and comes after the window's: once it is here, the window has had the
// signal too, so nothing of it arrives later in the middle of a test.
template <typename Signal, typename Start, typename Done>
bool managerSignalDelivered(Signal signal, Start &&start, Done &&done)
{
    QObject receiver;
    bool delivered = false;
    QObject::connect(VDL::SCItem::VDLSCItemManager::getInstance(nullptr), signal, &receiver,
                     [&delivered, &done] { delivered = delivered || done(); }, Qt::QueuedConnection);
    return start() && QTest::qWaitFor([&delivered] { return delivered; }, kManagerWaitMs);
}

// Puts a detected card in use; it becomes the current one.
inline bool connectCard(const QUuid &uuid)
{
    return managerSignalDelivered(
        &VDL::SCItem::VDLSCItemManager::sig_ConnectItem,
        [&uuid] { return DAPI::ConnectItemByInternalUuid(uuid) == DAPI::ER_Success; }, [] { return true; });
}

// Loads the wall afresh, detects its cards and puts the given one in use.
inline bool loadWall(const QJsonArray &cards, int inUse = 1)
{
    SimWall &sim = SimWall::instance();
    QString error;
    if (!sim.load(QJsonObject{{QStringLiteral("name"), QStringLiteral("connection test wall")},
                              {QStringLiteral("senderCards"), cards}},
                  &error)) {
        qWarning() << "test wall:" << error;
        return false;
    }
    sim.faults().clearAll();
    sim.callLog().clear();
    // A detection that another part of the program started before the wall was loaded may end
    // after it, having found the cards of the wall before: the wait is over once a detection has
    // found every card of this wall.
    const auto allFound = [&cards] {
        for (const QJsonValue &card : cards) {
            const QJsonObject json = card.toObject();
            if (json.value(QStringLiteral("present")).toBool(true)
                && !DAPI::GetItemByInternalUuid(QUuid(json.value(QStringLiteral("internalUuid")).toString())))
                return false;
        }
        return true;
    };
    const auto detect = [] {
        DAPI::StartDetectServer(1000, 30000, 2);
        DAPI::StoptDetectServer();
        return true;
    };
    if (!managerSignalDelivered(&VDL::SCItem::VDLSCItemManager::sig_DetectComplit, detect, allFound))
        return false;
    return inUse <= 0 || connectCard(cardUuid(inUse));
}

inline VDLConnection cardWiring(int index)
{
    return SimWall::instance().read([index](const SimWallModel &model) { return model.card(cardUuid(index))->connection; });
}

// A main window (status bar, page-area overlay) without pages: the connection page would otherwise
// read the wiring itself whenever a card is connected and follow every change of the diagram.
inline Core::Internal::MainWindow *windowWithoutPages()
{
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    return new Core::Internal::MainWindow(parts);
}

// The ids of the group's buttons that are not hidden, in ascending order.
inline QList<int> visibleIds(QButtonGroup *group)
{
    QList<int> ids;
    for (QAbstractButton *button : group->buttons()) {
        if (!button->isHidden())
            ids.append(group->id(button));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The widgets a connection page hands its wiring: the side frame, the two side switches and one
// port button per port byte 0 to 7, all children of the page.
inline ConnectionWiring::Widgets pageWidgets(QWidget *page)
{
    ConnectionWiring::Widgets widgets;
    widgets.page = page;
    widgets.sideFrame = new QWidget(page);
    widgets.mainSide = new QRadioButton(page);
    widgets.backupSide = new QRadioButton(page);
    widgets.portGroup = new QButtonGroup(page);
    for (int byte = 0; byte < 8; ++byte)
        widgets.portGroup->addButton(new QRadioButton(page), byte);
    return widgets;
}

} // namespace ConnectionTest

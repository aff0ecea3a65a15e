#pragma once

// What the picture-in-picture tests share: the bus card (class 16, HDMI chip type 2) in use with
// its simulated device on a random loopback address and the control adapter pointed at it, a main
// window whose status bar the controller reports to, the device's modes set and read directly, and
// request bodies decoded by python3-msgpack.

#include "StatusMessages.h"
#include "TestWall.h"

#include "shell/MainWindow.h"
#include "shell/AbstractWidget.h"

#include <ControlAdapter.h>
#include <PipModeEntity.h>
#include <SimBusDevice.h>
#include <SimBusState.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStatusBar>

#include <memory>
#include <vector>

namespace PipTestKit {

inline QUuid busCard()
{
    return TestWall::uuidOf(1);
}

inline WindowInfoEntity window(int id, float x, float y, float width, float height, int z = 0, int channel = 1)
{
    WindowInfoEntity value;
    value.setId(id);
    value.setX(x);
    value.setY(y);
    value.setWidth(width);
    value.setHeight(height);
    value.setZ(z);
    value.setChannelId(channel);
    return value;
}

inline PipModeEntity mode(int id, const std::string &name, std::vector<WindowInfoEntity> windows, int audioId = 1,
                          bool deleteEnable = false)
{
    PipModeEntity value;
    value.setId(id);
    value.setName(name);
    value.setAlias(name);
    value.setWindowInfoList(std::move(windows));
    value.setAudioId(audioId);
    value.setDeleteEnable(deleteEnable);
    return value;
}

// The modes the device keeps, and the current one.
inline std::vector<PipModeEntity> deviceModes()
{
    return SimWall::instance().read(
        [](const SimWallModel &model) { return SimBusState::get<SimBusState::PipModes>(*model.card(busCard())); });
}

inline void setDeviceModes(const std::vector<PipModeEntity> &modes, int current = 1)
{
    SimWall::instance().write([&](SimWallModel &model) {
        SimBusState::set<SimBusState::PipModes>(*model.card(busCard()), modes);
        SimBusState::set<SimBusState::CurrentPip>(*model.card(busCard()), current);
    });
}

inline int deviceCurrentPip()
{
    return SimWall::instance().read(
        [](const SimWallModel &model) { return SimBusState::get<SimBusState::CurrentPip>(*model.card(busCard())); });
}

inline QSize deviceArea()
{
    return SimWall::instance().read([](const SimWallModel &model) { return model.card(busCard())->hdmi.displayArea; });
}

inline void setDeviceArea(const QSize &area)
{
    SimWall::instance().write([&](SimWallModel &model) { model.card(busCard())->hdmi.displayArea = area; });
}

// A body as python3-msgpack reads it, as JSON; null when it cannot be read.
inline QJsonValue decoded(const QByteArray &body)
{
    QProcess python;
    python.start(QStringLiteral(TEST_PYTHON3),
                 {QStringLiteral("-c"),
                  QStringLiteral("import json, msgpack, sys\n"
                                 "print(json.dumps(msgpack.unpackb(bytes.fromhex(sys.argv[1]), raw=False)))"),
                  QString::fromLatin1(body.toHex())});
    if (!python.waitForFinished(10000) || python.exitCode() != 0)
        return QJsonValue();
    const QJsonDocument document = QJsonDocument::fromJson("[" + python.readAllStandardOutput() + "]");
    return document.array().first();
}

// The main window (without pages) whose status bar the results go to.
inline std::unique_ptr<Core::Internal::MainWindow> statusWindow()
{
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    return std::make_unique<Core::Internal::MainWindow>(parts);
}

// The bus card in use and its device.
class Bench
{
public:
    Bench()
        : m_device(busCard())
    {
    }

    bool start()
    {
        QJsonObject card = TestWall::senderCard(1, 16);
        card.insert(QStringLiteral("hdmiChipType"), 2);
        if (!TestWall::loadAndConnect(TestWall::wall({card}), 1) || !m_device.start(QStringLiteral("random")))
            return false;
        answerForTheCard();
        ControlAdapter::getInstance().setRemoteIP(m_device.address().toStdString());
        return true;
    }

    // The device answers for the bus card of the wall loaded now: naming the card on the bus
    // (which the card handle does for each of its bus calls) points the bus at the device.
    void answerForTheCard()
    {
        SimWall::instance().write([this](SimWallModel &model) { model.card(busCard())->busAddress = m_device.address(); });
    }

    SimBusDevice &device() { return m_device; }
    // Before each test: no faults, and the program's bus deadlines stretched, so that an answer the
    // device gives at once is not taken for silence while the machine is busy.
    void reset()
    {
        m_device.faults().clear();
        ControlAdapter::setTimeoutScale(8);
    }
    // The device does not answer that method; the program waits for it only its own time.
    void silence(const std::string &method)
    {
        ControlAdapter::setTimeoutScale(1);
        m_device.faults().setSilent(method);
    }
    // The deadlines stretched again, the silenced methods kept silent: the calls after a given-up one
    // that the device answers are not given up too while the machine is busy (a silenced call then
    // waits the stretched time).
    void stretch() { ControlAdapter::setTimeoutScale(8); }
    // The bodies of the requests of that method ("::IPipService::insertPipInfo"), decoded.
    QJsonArray requests(const QString &name) const
    {
        QJsonArray bodies;
        for (const QByteArray &body : m_device.log().bodiesOf(name))
            bodies.append(decoded(body));
        return bodies;
    }

private:
    mutable SimBusDevice m_device;
};

} // namespace PipTestKit

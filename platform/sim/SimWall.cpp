/*
 * Holds the simulated wall: builds it from a JSON description, takes a saved state instead when
 * that state came from the same description, and writes the state back. ensureLoaded() loads the
 * default wall on first use, under m_mutex. It still holds that mutex when loadDefault() locks it
 * again, so the mutex has to be recursive. Upgrades are held back with a mutex and wait condition
 * of their own, apart from the one for the model.
 */
#include "SimWall.h"

#include "SimWallJson.h"
#include "VDLUIHelper.h"
#include "WholeFile.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <mutex>

namespace {

const QString kDescriptionId = QStringLiteral("descriptionId");
const QString kWall = QStringLiteral("wall");

// QJsonObject sorts its keys and compact output has no spacing, so reformatting a description or
// reordering its keys keeps the id. A changed value gives another id, and so a fresh state.
QByteArray descriptionId(const QJsonObject &description)
{
    return QCryptographicHash::hash(QJsonDocument(description).toJson(QJsonDocument::Compact), QCryptographicHash::Sha256)
        .toHex();
}

// error must not be null, as each failure writes to it unchecked; success leaves it alone.
std::optional<QJsonObject> readJsonObject(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return std::nullopt;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    // JSON such as [1] parses without an error but is no object, so it needs a message of its own.
    if (parseError.error != QJsonParseError::NoError || !document.isObject()) {
        *error = QStringLiteral("%1: %2").arg(path, parseError.error != QJsonParseError::NoError ? parseError.errorString()
                                                                                                : QStringLiteral("not a JSON object"));
        return std::nullopt;
    }
    return document.object();
}

// A state file that cannot be used is moved aside, never overwritten: it may be all the user has.
void setAside(const QString &path)
{
    const QString aside = path + QStringLiteral(".unreadable-") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss"));
    QFile::rename(path, aside);
    qWarning().noquote() << "SimWall: kept the unreadable state file as" << aside;
}

} // namespace

SimWall &SimWall::instance()
{
    static SimWall wall;
    return wall;
}

bool SimWall::load(const QJsonObject &description, QString *error, const QString &statePath)
{
    QMutexLocker lock(&m_mutex);
    return loadLocked(description, error, statePath);
}

// The caller holds m_mutex. Members change only once the description has been parsed, so a bad
// description leaves the present wall, state path and generation as they were.
bool SimWall::loadLocked(const QJsonObject &description, QString *error, const QString &statePath)
{
    SimWallModel model;
    QString problem;
    if (!simWallFromJson(description, model, &problem)) {
        if (error)
            *error = problem;
        return false;
    }
    const QByteArray id = descriptionId(description);
    if (!statePath.isEmpty() && QFileInfo::exists(statePath)) {
        QString stateError;
        const auto state = readJsonObject(statePath, &stateError);
        // The state is parsed into a separate model, so one that fails half way cannot mix with
        // the description's values.
        SimWallModel saved;
        if (!state) {
            qWarning().noquote() << "SimWall: cannot read the saved state:" << stateError;
            setAside(statePath);
        } else if (state->value(kDescriptionId).toString().toLatin1() != id) {
            // A state without an id ends up here too. Its file stays in place until the next
            // save() to this path replaces it.
            qInfo().noquote() << "SimWall: the saved state belongs to another wall description; starting afresh";
        } else if (!simWallFromJson(state->value(kWall).toObject(), saved, &stateError)) {
            qWarning().noquote() << "SimWall: the saved state is not valid:" << stateError;
            setAside(statePath);
        } else {
            model = saved;
        }
    }
    m_model = model;
    m_statePath = statePath;
    m_descriptionId = id;
    m_loaded = true;
    // Rises with each successful load, even of the same description, so comparing generation()
    // values shows that the model was replaced.
    ++m_generation;
    return true;
}

void SimWall::loadDefault()
{
    QMutexLocker lock(&m_mutex);
    const QString path = qEnvironmentVariable(kDescriptionVariable);
    if (!path.isEmpty()) {
        QString error;
        const auto description = readJsonObject(path, &error);
        // error now holds either the reading failure or the one from loadLocked(), so the warning
        // below fits both.
        if (description && loadLocked(*description, &error, defaultStatePath()))
            return;
        qWarning().noquote() << "SimWall: cannot use the wall description" << path << "-" << error << "- using the demo wall";
    }
    QString error;
    // If this fails as well, m_loaded is not set, and on a wall never loaded the next
    // ensureLoaded() tries again.
    if (!loadLocked(demoDescription(), &error, defaultStatePath()))
        qCritical().noquote() << "SimWall: the built-in demo wall is not valid:" << error;
}

// A static build of this library drops its resources unless something refers to them.
static void initSimWallResource()
{
    // The macro declares an external function and cannot be used inside a namespace, so this
    // function is static at file level.
    Q_INIT_RESOURCE(simwall);
}

QJsonObject SimWall::demoDescription()
{
    static std::once_flag once;
    std::call_once(once, initSimWallResource);
    QString error;
    const auto description = readJsonObject(QStringLiteral(":/simwall/demo-wall.json"), &error);
    // A failed read gives an empty object and drops the message; loadLocked() then judges that
    // object like any other description.
    return description.value_or(QJsonObject());
}

QString SimWall::defaultStatePath()
{
    const QString folder = VDLUIHelper::appDataLocation() + QStringLiteral("/simwall");
    // Creates the folder as a side effect, so that a later save() has somewhere to write.
    QDir().mkpath(folder);
    return folder + QStringLiteral("/state.json");
}

QJsonObject SimWall::toJson() const
{
    return read([](const SimWallModel &model) { return simWallToJson(model); });
}

// Does not load the wall, unlike generation(), so the path is empty before the first load.
QString SimWall::statePath() const
{
    QMutexLocker lock(&m_mutex);
    return m_statePath;
}

quint64 SimWall::generation() const
{
    ensureLoaded();
    return m_generation;
}

void SimWall::holdUpgrades(bool hold)
{
    QMutexLocker lock(&m_gateMutex);
    m_upgradesHeld = hold;
    m_gate.wakeAll();
}

// stop() runs with m_gateMutex held, so it must not call holdUpgrades() or wakeUpgrades(), which
// would deadlock. The wait releases the mutex, and the loop tests both conditions again after each
// wake-up.
void SimWall::waitWhileUpgradesHeld(const std::function<bool()> &stop)
{
    QMutexLocker lock(&m_gateMutex);
    while (m_upgradesHeld && !stop())
        m_gate.wait(&m_gateMutex);
}

// To be called after something has made a waiter's stop() true, since the waiter does not poll.
// Taking the mutex keeps the wake-up from falling between its test and its wait, where it would be
// lost.
void SimWall::wakeUpgrades()
{
    QMutexLocker lock(&m_gateMutex);
    m_gate.wakeAll();
}

void SimWall::ensureLoaded() const
{
    QMutexLocker lock(&m_mutex);
    if (!m_loaded)
        const_cast<SimWall *>(this)->loadDefault();
}

// Takes no lock although it reads the model, so the caller must hold m_mutex. An empty state path
// means the wall lives in memory only.
void SimWall::save() const
{
    if (m_statePath.isEmpty())
        return;
    const QJsonObject state{{kDescriptionId, QString::fromLatin1(m_descriptionId)}, {kWall, simWallToJson(m_model)}};
    const QByteArray bytes = QJsonDocument(state).toJson(QJsonDocument::Compact);
    // A save that fails part way keeps the state saved before.
    WholeFile file(m_statePath);
    const bool saved = file.writeWith([&bytes](QIODevice &device) {
        // The state holds what the cards keep, the hotspot password among it: for the user only.
        auto *stateFile = qobject_cast<QFileDevice *>(&device);
        // The permissions are set before the first byte is written. A device that is not a file,
        // refused permissions or a short write each make the save fail.
        return stateFile && stateFile->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
               && device.write(bytes) == bytes.size();
    });
    if (!saved)
        qWarning().noquote() << "SimWall: cannot save the wall state to" << m_statePath << file.systemError();
}

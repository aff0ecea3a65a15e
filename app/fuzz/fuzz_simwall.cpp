// libFuzzer target over the simulated wall's files. The first input byte picks the file; the rest is
// its text:
//   0  a wall description (the JSON file SIMWALL_DESCRIPTION names)
//   1  the saved state of the demo wall's first card (its description id is put in, when the text is an object,
//      so that the state is read and not passed over as another wall's)
// Invariants: a description is taken, or refused with a reason; a wall that was taken writes a
// description that is taken as the same wall. A state is loaded over the wall when its wall reads,
// and otherwise moved aside with its bytes as they were, never overwritten, the wall staying the
// description's.

#include <FuzzSupport.h>
#include <SimWall.h>
#include <SimWallJson.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cstdint>

using fuzzsupport::fail;
using fuzzsupport::writeFile;

namespace {

struct Fixture
{
    Fixture()
    {
        fuzzsupport::application<QCoreApplication>();
        // The demo wall's first card alone: the whole wall takes a hundredth of a second to read.
        description = SimWall::demoDescription();
        description.insert(QStringLiteral("senderCards"),
                           QJsonArray{description.value(QStringLiteral("senderCards")).toArray().first()});
        id = QCryptographicHash::hash(QJsonDocument(description).toJson(QJsonDocument::Compact),
                                      QCryptographicHash::Sha256)
                 .toHex();
        QString error;
        if (!simWallFromJson(description, demo, &error))
            fail("the demo wall does not read");
    }
    QTemporaryDir dir;
    QJsonObject description;
    QByteArray id;
    SimWallModel demo;
    int files = 0;
};

void wallDescription(const QByteArray &text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return;
    SimWallModel model;
    QString error;
    if (!simWallFromJson(document.object(), model, &error)) {
        if (error.isEmpty())
            fail("a wall description was refused without a reason");
        return;
    }
    const QJsonObject written = simWallToJson(model);
    SimWallModel again;
    if (!simWallFromJson(written, again, &error))
        fail("a wall that was taken writes a description that is refused");
    if (simWallToJson(again) != written)
        fail("a wall that was taken writes a description of another wall");
}

void wallState(Fixture &fixture, const QByteArray &text)
{
    QByteArray bytes = text;
    QJsonDocument document = QJsonDocument::fromJson(text);
    QJsonObject state;
    if (document.isObject()) {
        state = document.object();
        state.insert(QStringLiteral("descriptionId"), QString::fromLatin1(fixture.id));
        bytes = QJsonDocument(state).toJson();
    }
    const QString path = fixture.dir.filePath(QStringLiteral("state-%1.json").arg(++fixture.files));
    if (!writeFile(path, bytes))
        return;
    QString error;
    if (!SimWall::instance().load(fixture.description, &error, path))
        fail("the demo wall was refused beside a state file");
    SimWallModel saved;
    const bool readable = document.isObject() && simWallFromJson(state.value(QStringLiteral("wall")).toObject(), saved, &error);
    const QJsonObject wall = SimWall::instance().toJson();
    const QStringList aside = QDir(fixture.dir.path()).entryList({QFileInfo(path).fileName() + QStringLiteral(".unreadable-*")});
    if (readable) {
        if (wall != simWallToJson(saved))
            fail("a state whose wall reads was not loaded");
        if (!aside.isEmpty() || !QFile::exists(path))
            fail("a state that was loaded was moved aside");
    } else {
        if (wall != simWallToJson(fixture.demo))
            fail("a state that does not read changed the wall");
        QFile moved(fixture.dir.filePath(aside.value(0)));
        if (aside.size() != 1 || QFile::exists(path) || !moved.open(QIODevice::ReadOnly) || moved.readAll() != bytes)
            fail("a state that does not read was not moved aside as it was");
    }
    for (const QString &name : aside)
        QFile::remove(fixture.dir.filePath(name));
    QFile::remove(path);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    fuzzsupport::silence();
    static Fixture fixture;
    if (size == 0 || size > 256 * 1024)
        return 0;
    const QByteArray text(reinterpret_cast<const char *>(data + 1), int(size - 1));
    if (data[0] % 2 == 0)
        wallDescription(text);
    else
        wallState(fixture, text);
    return 0;
}

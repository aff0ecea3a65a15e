#pragma once

#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QRect>
#include <QString>
#include <QVector>

// Wire format of the gap pattern commands: a QDataStream (Qt 5.15 version, big-endian) holding the
// command name as a QString followed at once by its payload fields. There is no length prefix, so a
// receiver knows where a message ends only by decoding it; MessageReader does that over a byte stream.
namespace GapProtocol {

constexpr quint16 kPort = 9999;
// Far above the largest real message (tens of thousands of seam rectangles stay under 1 MiB) and
// low enough that a broken or hostile peer cannot make a reader hold much.
constexpr int kMaxMessageBytes = 8 * 1024 * 1024;
constexpr int kMaxNameBytes = 64;

// Commands to the program.
inline const QString kRectBackGround = QStringLiteral("RectBackGround");
inline const QString kRectGeometry = QStringLiteral("RectGeometry");
inline const QString kFilePath = QStringLiteral("FilePath");
inline const QString kPushVecRect = QStringLiteral("PushVecRect");
inline const QString kPushRect = QStringLiteral("PushRect");
inline const QString kPopVecData = QStringLiteral("PopVecData");
inline const QString kPopRect = QStringLiteral("PopRect");
inline const QString kScreenDisplay = QStringLiteral("ScreenDisplay");
inline const QString kTimeMsec = QStringLiteral("TimeMsec");
inline const QString kImageMsec = QStringLiteral("ImageMsec");
inline const QString kFPGAShowImage = QStringLiteral("FPGAShowImage");
inline const QString kBlinkTimes = QStringLiteral("BlinkTimes");
inline const QString kGetVecData = QStringLiteral("GetVecData");
inline const QString kScreenType = QStringLiteral("ScreenType");
inline const QString kDataType = QStringLiteral("DataType");
inline const QString kGetFilePath = QStringLiteral("GetFilePath");
inline const QString kUpdateLineList = QStringLiteral("UpdateLineList");
inline const QString kGetUpdateGapData = QStringLiteral("GetUpdateGapData");
inline const QString kRequestGapData = QStringLiteral("RequestGapData");
// Messages from the program ("GetUpdateGapData" and "RequestGapData" answer under their own names).
inline const QString kSendVecRect = QStringLiteral("SendVecRect");

// Which side a stream comes from: the same name carries another payload in each direction.
enum class Direction { ToProgram, FromProgram };

enum class Payload { None, Rect, String, Bool, Int, BoolInt, RectValue, Rects, RectsValues };

// One decoded message; only the fields its payload names are set.
struct Message {
    QString name;
    Payload payload = Payload::None;
    QRect rect;
    QString text;
    QByteArray value;
    QVector<QRect> rects;
    QVector<QByteArray> values;
    bool flag = false;
    int number = 0;
};

// The payload a name carries in a direction; false for a name that is not in the table.
bool payloadOf(Direction direction, const QString &name, Payload *payload);

// "GetFilePath" names a picture in this folder of the pattern program's own, the only place it
// writes; the program answers with the name once the picture is there, and the main program takes
// it from there to where the user wants it.
QString pictureFolder();
// Why name is not a plain picture name for that folder (a file name of its own, no separators, no
// "..", an image suffix); empty when it is one.
QString pictureNameProblem(const QString &name);

template<typename... Fields>
QByteArray encode(const QString &name, const Fields &...fields)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << name;
    if constexpr (sizeof...(Fields) > 0)
        (stream << ... << fields);
    return bytes;
}

// Splits a byte stream into messages. Bytes may arrive in any pieces: a message that is not complete
// yet waits for more, several in one piece are taken one after another. Nothing in the format lets a
// reader find the next message after a broken one, so an error drops everything buffered.
class MessageReader
{
public:
    enum class Status { Message, NeedMore, Error };

    explicit MessageReader(Direction direction) : m_direction(direction) {}

    void append(const QByteArray &bytes);
    // Takes the next whole message. On Error, `error` says why and the buffer is empty.
    Status next(Message *message, QString *error);
    // Bytes of an incomplete message still waiting for the rest.
    int pendingBytes() const { return m_buffer.size() - m_offset; }
    void clear();

private:
    Direction m_direction;
    QByteArray m_buffer;
    int m_offset = 0;      // start of the first message not yet taken
    qint64 m_needed = 0;   // the last attempt needed at least this many pending bytes
};

} // namespace GapProtocol

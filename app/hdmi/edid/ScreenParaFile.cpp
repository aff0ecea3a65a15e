/*
 * Translates one timing record between three forms: single field values, the raw byte block and
 * the JSON text of a file. One table gives each field its key, offset, width and limit, and both
 * directions go through it, so the two formats cannot drift apart. fromFile fills a new record and
 * hands it out only after the last field has passed, so a bad file never yields a half-filled one.
 */
#include "ScreenParaFile.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cmath>

namespace {

// Indexed by Field, so the rows must keep the order of the enum. The offsets leave no gap: 4
// bytes, nine fields of 2 and two of 1 make the 24 of kSize.
const ScreenParaRecord::FieldInfo kFields[ScreenParaRecord::FieldCount] = {
    {"clock-frequency", 0, 4, 999999999},
    {"hactive", 4, 2, 65535},
    {"vactive", 6, 2, 65535},
    {"vfrequency", 8, 2, 65535},
    {"hsync-len", 10, 2, 65535},
    {"hfront-porch", 12, 2, 65535},
    {"hback-porch", 14, 2, 65535},
    {"vsync-len", 16, 2, 65535},
    {"vfront-porch", 18, 2, 65535},
    {"vback-porch", 20, 2, 65535},
    {"hsync-polarity", 22, 1, 1},
    {"vsync-polarity", 23, 1, 1},
};

const QString kParam = QStringLiteral("Param");

} // namespace

const ScreenParaRecord::FieldInfo &ScreenParaRecord::info(Field field)
{
    return kFields[field];
}

quint32 ScreenParaRecord::value(Field field) const
{
    const FieldInfo &f = info(field);
    const quint8 *at = m_bytes.data() + f.offset;
    switch (f.bytes) {
    case 4:
        // Reads byte by byte order, whatever the host's own: 80 07 at offset 4 gives 0x0780, a
        // width of 1920.
        return qFromLittleEndian<quint32>(at);
    case 2:
        return qFromLittleEndian<quint16>(at);
    default:
        return *at;
    }
}

void ScreenParaRecord::setValue(Field field, quint64 value)
{
    const FieldInfo &f = info(field);
    quint8 *at = m_bytes.data() + f.offset;
    switch (f.bytes) {
    case 4:
        qToLittleEndian(quint32(value), at);
        break;
    case 2:
        // The cast keeps the low 16 bits: 65537 would be stored as 1. Range checks are the
        // caller's part, as in fromFile.
        qToLittleEndian(quint16(value), at);
        break;
    default:
        *at = quint8(value);
    }
}

QByteArray ScreenParaRecord::bytes() const
{
    return QByteArray(reinterpret_cast<const char *>(m_bytes.data()), kSize);
}

bool ScreenParaRecord::setBytes(const QByteArray &bytes)
{
    // The copy below trusts this length, since the array cannot grow.
    if (bytes.size() != kSize)
        return false;
    std::copy(bytes.cbegin(), bytes.cend(), m_bytes.begin());
    return true;
}

QByteArray ScreenParaRecord::toFile() const
{
    QJsonObject param;
    for (int i = 0; i < FieldCount; ++i)
        param.insert(QLatin1String(kFields[i].fileKey), double(value(Field(i))));
    return QJsonDocument(QJsonObject{{kParam, param}}).toJson(QJsonDocument::Indented);
}

std::optional<ScreenParaRecord> ScreenParaRecord::fromFile(const QByteArray &contents, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QJsonParseError parse;
    const QJsonDocument document = QJsonDocument::fromJson(contents, &parse);
    if (parse.error != QJsonParseError::NoError)
        return fail(tr("The file is not JSON: %1 at byte %2.").arg(parse.errorString()).arg(parse.offset));
    // For a document that is an array, object() is empty and the value undefined, so the test
    // below can follow the lookup.
    const QJsonValue param = document.object().value(kParam);
    if (!document.isObject() || !param.isObject())
        return fail(tr("The file holds no \"Param\" object."));
    const QJsonObject object = param.toObject();
    ScreenParaRecord record;
    for (int i = 0; i < FieldCount; ++i) {
        const QString key = QLatin1String(kFields[i].fileKey);
        const QJsonValue item = object.value(key);
        const double number = item.toDouble(-1);
        // A missing key or a quoted "60" fails isDouble(); 1920.5 fails because its floor is 1920.
        // What passes fits the field's width, so setValue cuts nothing.
        if (!item.isDouble() || number < 0 || number > kFields[i].max || std::floor(number) != number)
            return fail(tr("\"%1\" must be a whole number from 0 to %2.").arg(key).arg(kFields[i].max));
        record.setValue(Field(i), quint64(number));
    }
    return record;
}

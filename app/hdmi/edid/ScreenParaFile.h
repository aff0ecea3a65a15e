#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <array>
#include <optional>

// The 24-byte output timing record of the HDMI chip (little-endian), its twelve fields and the
// screen-parameter file {"Param": {...}} that holds them by name.
class ScreenParaRecord
{
    Q_DECLARE_TR_FUNCTIONS(ScreenParaRecord)

public:
    static constexpr int kSize = 24;

    enum Field {
        PixelClock,
        Width,
        Height,
        VFreq,
        HSyncWidth,
        HSyncFrontPorch,
        HSyncBackPorch,
        VSyncWidth,
        VSyncFrontPorch,
        VSyncBackPorch,
        HPolar,
        VPolar,
        FieldCount
    };

    struct FieldInfo
    {
        const char *fileKey;
        int offset;
        int bytes;
        quint32 max;   // largest value the dialog's box takes
    };
    static const FieldInfo &info(Field field);

    quint32 value(Field field) const;
    // Stores the value cut to the field's width.
    void setValue(Field field, quint64 value);

    QByteArray bytes() const;
    // False, and nothing changed, unless exactly 24 bytes.
    bool setBytes(const QByteArray &bytes);

    // The screen-parameter file: indented JSON, keys sorted.
    QByteArray toFile() const;
    // The record a file holds, or nothing with *error saying why: not JSON, no "Param" object, or
    // a key missing or not a whole number within its box's range.
    static std::optional<ScreenParaRecord> fromFile(const QByteArray &contents, QString *error);

    bool operator==(const ScreenParaRecord &other) const { return m_bytes == other.m_bytes; }

private:
    std::array<quint8, kSize> m_bytes{};
};

#include "VDLFileTransferChecker.h"

#include <QtEndian>

#include <array>
#include <utility>

namespace {

// Hardware codes of the simulated wall's boards (bytes 16 and 17 of a card's status record, little
// endian) and the categories they stand for. The codes are this stand-in's own: a test wall gets a
// category by putting its code into the card's "pcbBlock" (0x0082 for "Pm81P", for instance).
constexpr std::array<std::pair<quint16, const char *>, 9> kCategories = {{
    {0x0010, "S10Rec"},
    {0x0030, "T30Rec"},
    {0x0042, "K42"},
    {0x0058, "T58DualRec"},
    {0x0070, "Pm70"},
    {0x0075, "A75Rec"},
    {0x0080, "Pm80"},
    {0x0081, "Pm81"},
    {0x0082, "Pm81P"},
}};

} // namespace

QString VDLFileTransferChecker::pcbCategory(const QByteArray &hardwareBlock)
{
    if (hardwareBlock.size() != 8)
        return {};
    const quint16 code = qFromLittleEndian<quint16>(hardwareBlock.constData());
    if (code == 0)
        return {};
    for (const auto &[known, name] : kCategories) {
        if (known == code)
            return QString::fromLatin1(name);
    }
    return QStringLiteral("PCB_%1").arg(code, 4, 16, QLatin1Char('0'));
}

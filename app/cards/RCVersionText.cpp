#include "RCVersionText.h"

namespace {

// Nine version bytes b0..b8 in the form the flag names.
QString versionText(const char (&bytes)[9], quint8 versionForm)
{
    const auto b = [&bytes](int i) { return quint8(bytes[i]); };
    if (versionForm != 0) {
        // b3: bits 0-4 the major number, bit 5 a debug build, bits 6-7 the build kind.
        static const char *const kKinds[] = {"N", "G", "T", "N"};
        return QStringLiteral("20%1-%2-%3 %4.%5.%6%7(%8)")
            .arg(QString::number(b(0)), QString::number(b(1)), QString::number(b(2)), QString::number(b(3) & 0x1F),
                 QString::number(b(4)), QString::number(b(5)), QLatin1String((b(3) & 0x20) ? "D" : "P"),
                 QLatin1String(kKinds[b(3) >> 6]));
    }
    QString text = QStringLiteral("20__-__-__ _ _._");
    int next = 0;
    for (QChar &c : text) {
        if (c == QLatin1Char('_'))
            c = QChar(b(next++));
    }
    return text;
}

} // namespace

QString rcMcuVersionText(const VDL::RC::tagRCStatusInfo &record)
{
    return versionText(record.mcuVersion, record.versionForm);
}

QString rcSoftwareVersionText(const VDL::RC::tagRCStatusInfo &record)
{
    return versionText(record.softwareVersion, record.versionForm);
}

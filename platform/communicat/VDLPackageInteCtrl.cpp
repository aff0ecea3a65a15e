/*
 * Encodes and decodes the replies whose data has a 16-bit length or sub-command in front. Each
 * make() writes the little-endian header and appends the payload, and the getters read it back
 * from the shared data bytes after checking the size.
 */
#include "VDLPackageInteCtrl.h"

#include <QtEndian>

namespace {

// 4 address bytes and 2 length bytes.
constexpr int kRegisterHeader = 6;

} // namespace

VDLPackageInteCtrl_ReadSCFPGARegister VDLPackageInteCtrl_ReadSCFPGARegister::make(quint32 address, const QByteArray &bytes)
{
    QByteArray data(kRegisterHeader, '\0');
    qToLittleEndian(address, data.data());
    // The same limit cuts the bytes below, so the stored length always matches what is appended.
    qToLittleEndian(quint16(qMin(bytes.size(), 0xffff)), data.data() + 4);
    return VDLPackageInteCtrl_ReadSCFPGARegister(data + bytes.left(0xffff));
}

bool VDLPackageInteCtrl_ReadSCFPGARegister::isValid() const
{
    // Surplus bytes are accepted: length 3 needs at least 9 bytes.
    return m_data.size() >= kRegisterHeader && m_data.size() - kRegisterHeader >= getLength();
}

quint32 VDLPackageInteCtrl_ReadSCFPGARegister::getAddress() const
{
    return m_data.size() >= 4 ? qFromLittleEndian<quint32>(m_data.constData()) : 0;
}

quint16 VDLPackageInteCtrl_ReadSCFPGARegister::getLength() const
{
    return m_data.size() >= kRegisterHeader ? qFromLittleEndian<quint16>(m_data.constData() + 4) : 0;
}

QByteArray VDLPackageInteCtrl_ReadSCFPGARegister::getReplyData() const
{
    // mid() returns what is there when data is short, and nothing past the end.
    return m_data.mid(kRegisterHeader, getLength());
}

VDLPackageInteCtrl_ReadAndroidVersionNum VDLPackageInteCtrl_ReadAndroidVersionNum::make(const QString &version)
{
    // The length counts UTF-8 bytes, not characters.
    const QByteArray text = version.toUtf8().left(0xffff);
    QByteArray data(2, '\0');
    qToLittleEndian(quint16(text.size()), data.data());
    return VDLPackageInteCtrl_ReadAndroidVersionNum(data + text);
}

bool VDLPackageInteCtrl_ReadAndroidVersionNum::isValid() const
{
    return m_data.size() >= 2 && m_data.size() - 2 >= qFromLittleEndian<quint16>(m_data.constData());
}

QString VDLPackageInteCtrl_ReadAndroidVersionNum::getVersion() const
{
    if (m_data.size() < 2)
        return {};
    return QString::fromUtf8(m_data.mid(2, qFromLittleEndian<quint16>(m_data.constData())));
}

VDLPackageInteCtrl_Penetrate VDLPackageInteCtrl_Penetrate::make(quint16 subCommand, const QByteArray &reply)
{
    QByteArray data(2, '\0');
    qToLittleEndian(subCommand, data.data());
    return VDLPackageInteCtrl_Penetrate(data + reply);
}

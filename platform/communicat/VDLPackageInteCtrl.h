#pragma once

#include "VDLEnginePackage.h"
#include "communicat_export.h"

#include <QString>

// The reply packages of the integrated-control commands. Each one is built either empty (to name
// its kind when registering a receiver), from the data of a received package (a page decodes the
// bytes it was handed), or by its make() builder. Decoders check the length of the data: what is
// missing reads as 0 or empty and isValid() is false.

namespace VDLPackageInteCtrl {
constexpr quint8 kSenderCardReply = 0x21;   // replies about the sender card itself
constexpr quint8 kVideoSourceReply = 0x22;  // replies of the video-source (HDMI) chip
constexpr quint8 kPenetrateReply = 0x2F;    // replies passed through from a chip behind the card
constexpr quint16 kSubCommandHdmiVersion = 0xD001;
} // namespace VDLPackageInteCtrl

template <quint8 CommandByte, quint16 CommandNumber>
class VDLTypedPackage : public VDLEnginePackage
{
public:
    static constexpr quint8 kCommandByte = CommandByte;
    static constexpr quint16 kCommandNumber = CommandNumber;

    explicit VDLTypedPackage(const QByteArray &data = {}) : VDLEnginePackage(CommandByte, CommandNumber, data) {}
};

// Packages whose data is one value byte.
template <quint8 CommandByte, quint16 CommandNumber>
class VDLByteValuePackage : public VDLTypedPackage<CommandByte, CommandNumber>
{
public:
    using VDLTypedPackage<CommandByte, CommandNumber>::VDLTypedPackage;
    bool isValid() const { return !this->m_data.isEmpty(); }

protected:
    quint8 value() const { return this->m_data.isEmpty() ? 0 : quint8(this->m_data.at(0)); }
    static QByteArray encode(quint8 value) { return QByteArray(1, char(value)); }
};

// Packages whose data is a version text behind its length byte.
template <quint8 CommandByte, quint16 CommandNumber>
class VDLVersionPackage : public VDLTypedPackage<CommandByte, CommandNumber>
{
public:
    using VDLTypedPackage<CommandByte, CommandNumber>::VDLTypedPackage;
    static VDLVersionPackage make(const QString &version);
    bool isValid() const;
    QString getVersion() const;
};

class COMMUNICAT_EXPORT VDLPackageInteCtrl_SCReadBrightness
    : public VDLByteValuePackage<VDLPackageInteCtrl::kSenderCardReply, 0xC106>
{
public:
    using VDLByteValuePackage::VDLByteValuePackage;
    static VDLPackageInteCtrl_SCReadBrightness make(quint8 brightness) { return VDLPackageInteCtrl_SCReadBrightness(encode(brightness)); }
    quint8 getBrightness() const { return value(); }
};

class COMMUNICAT_EXPORT VDLPackageInteCtrl_ReadVideoSourceBrightness
    : public VDLByteValuePackage<VDLPackageInteCtrl::kVideoSourceReply, 0xC21E>
{
public:
    using VDLByteValuePackage::VDLByteValuePackage;
    static VDLPackageInteCtrl_ReadVideoSourceBrightness make(quint8 brightness)
    {
        return VDLPackageInteCtrl_ReadVideoSourceBrightness(encode(brightness));
    }
    quint8 getBrightness() const { return value(); }
};

class COMMUNICAT_EXPORT VDLPackageInteCtrl_ReadVideoSourceContrast
    : public VDLByteValuePackage<VDLPackageInteCtrl::kVideoSourceReply, 0xC216>
{
public:
    using VDLByteValuePackage::VDLByteValuePackage;
    static VDLPackageInteCtrl_ReadVideoSourceContrast make(quint8 contrast) { return VDLPackageInteCtrl_ReadVideoSourceContrast(encode(contrast)); }
    quint8 getContrast() const { return value(); }
};

class COMMUNICAT_EXPORT VDLPackageInteCtrl_ReadVideoSourceColortemperature
    : public VDLByteValuePackage<VDLPackageInteCtrl::kVideoSourceReply, 0xC21A>
{
public:
    using VDLByteValuePackage::VDLByteValuePackage;
    static VDLPackageInteCtrl_ReadVideoSourceColortemperature make(quint8 code)
    {
        return VDLPackageInteCtrl_ReadVideoSourceColortemperature(encode(code));
    }
    quint8 getColortemperature() const { return value(); }
};

class COMMUNICAT_EXPORT VDLPackageInteCtrl_ReadVideoSourceSaturation
    : public VDLByteValuePackage<VDLPackageInteCtrl::kVideoSourceReply, 0xC258>
{
public:
    using VDLByteValuePackage::VDLByteValuePackage;
    static VDLPackageInteCtrl_ReadVideoSourceSaturation make(quint8 saturation)
    {
        return VDLPackageInteCtrl_ReadVideoSourceSaturation(encode(saturation));
    }
    quint8 getSaturation() const { return value(); }
};

// Data: register address (32-bit), length (16-bit), both little-endian, then the register bytes.
class COMMUNICAT_EXPORT VDLPackageInteCtrl_ReadSCFPGARegister
    : public VDLTypedPackage<VDLPackageInteCtrl::kSenderCardReply, 0xC016>
{
public:
    using VDLTypedPackage::VDLTypedPackage;
    static VDLPackageInteCtrl_ReadSCFPGARegister make(quint32 address, const QByteArray &bytes);
    bool isValid() const;
    quint32 getAddress() const;
    quint16 getLength() const;
    QByteArray getReplyData() const;
};

using VDLPackageInteCtrl_ReadMCUAppVersion = VDLVersionPackage<VDLPackageInteCtrl::kSenderCardReply, 0xC13E>;
using VDLPackageInteCtrl_ReadMCUBootVersion = VDLVersionPackage<VDLPackageInteCtrl::kSenderCardReply, 0xC140>;

// Data: the version text's length (16-bit little-endian), then the text in UTF-8.
class COMMUNICAT_EXPORT VDLPackageInteCtrl_ReadAndroidVersionNum
    : public VDLTypedPackage<VDLPackageInteCtrl::kSenderCardReply, 0xC312>
{
public:
    using VDLTypedPackage::VDLTypedPackage;
    static VDLPackageInteCtrl_ReadAndroidVersionNum make(const QString &version);
    bool isValid() const;
    QByteArray getReplyData() const { return m_data; }
    QString getVersion() const;
};

// Data: the sub-command (16-bit little-endian) that says what answered, then its reply.
class COMMUNICAT_EXPORT VDLPackageInteCtrl_Penetrate : public VDLTypedPackage<VDLPackageInteCtrl::kPenetrateReply, 0xC012>
{
public:
    using VDLTypedPackage::VDLTypedPackage;
    static VDLPackageInteCtrl_Penetrate make(quint16 subCommand, const QByteArray &reply);
    bool isValid() const { return m_data.size() >= 2; }
    quint16 getSubCommand() const { return subCommand(); }
    QByteArray getReplyData() const { return m_data.mid(2); }
};

template <quint8 CommandByte, quint16 CommandNumber>
VDLVersionPackage<CommandByte, CommandNumber> VDLVersionPackage<CommandByte, CommandNumber>::make(const QString &version)
{
    const QByteArray text = version.toUtf8().left(255);
    return VDLVersionPackage(QByteArray(1, char(text.size())) + text);
}

template <quint8 CommandByte, quint16 CommandNumber>
bool VDLVersionPackage<CommandByte, CommandNumber>::isValid() const
{
    return !this->m_data.isEmpty() && this->m_data.size() >= 1 + quint8(this->m_data.at(0));
}

template <quint8 CommandByte, quint16 CommandNumber>
QString VDLVersionPackage<CommandByte, CommandNumber>::getVersion() const
{
    if (this->m_data.isEmpty())
        return {};
    return QString::fromUtf8(this->m_data.mid(1, quint8(this->m_data.at(0))));
}

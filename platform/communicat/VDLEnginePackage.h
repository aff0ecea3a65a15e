#pragma once

#include "communicat_export.h"

#include <QByteArray>

// A reply package of the communication engine: the command byte and 16-bit command number that
// name its kind, and its data. The typed packages (VDLPackageInteCtrl_...) are views over the same
// three fields that decode the data.
class COMMUNICAT_EXPORT VDLEnginePackage
{
public:
    VDLEnginePackage() = default;
    VDLEnginePackage(quint8 commandByte, quint16 commandNumber, const QByteArray &data = {});
    virtual ~VDLEnginePackage();
    VDLEnginePackage(const VDLEnginePackage &) = default;
    VDLEnginePackage &operator=(const VDLEnginePackage &) = default;

    quint8 commandByte() const { return m_commandByte; }
    quint16 commandNumber() const { return m_commandNumber; }
    // The 16-bit word at the start of the data (little-endian); 0 when the data is shorter.
    quint16 subCommand() const;
    const QByteArray &data() const { return m_data; }

protected:
    quint8 m_commandByte = 0;
    quint16 m_commandNumber = 0;
    QByteArray m_data;
};

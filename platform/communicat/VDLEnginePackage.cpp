/*
 * Builds a reply package from its command byte, number and data, and reads the leading word only
 * when both bytes exist.
 */
#include "VDLEnginePackage.h"

#include <QtEndian>

VDLEnginePackage::VDLEnginePackage(quint8 commandByte, quint16 commandNumber, const QByteArray &data)
    : m_commandByte(commandByte), m_commandNumber(commandNumber), m_data(data)
{
}

VDLEnginePackage::~VDLEnginePackage() = default;

quint16 VDLEnginePackage::subCommand() const
{
    return m_data.size() >= 2 ? qFromLittleEndian<quint16>(m_data.constData()) : 0;
}

/*
 * Keeps the latest result per request name in holders created once by the constructor; storing
 * copies into a holder, and reading hands out a pointer to its contents.
 */
#include "DataBuffer.h"

#include <ByteBufferEntity.h>
#include <FullConnectionInfoEntity.h>
#include <LevelConfigEntity.h>

DataBuffer::DataBuffer()
{
    // Filled from a std::vector<LevelConfigEntity>, but read back as a
    // std::vector<std::unique_ptr<LevelConfigEntity>>.
    m_handlers.emplace("IMaintaince::getMaintainOptions", std::make_unique<StructVecDataHandler<LevelConfigEntity>>());
    m_handlers.emplace("IMaintaince::getCurrentMaintainOption",
                       std::make_unique<StructObjDataHandler<LevelConfigEntity>>());
    m_handlers.emplace("IConnectionService::getConnectionInfo",
                       std::make_unique<StructObjDataHandler<FullConnectionInfoEntity>>());
    m_handlers.emplace("IBaseControlSystem::getSendPointRegister",
                       std::make_unique<StructObjDataHandler<ByteBufferEntity>>());
    m_handlers.emplace("IBaseControlSystem::sendData2EndPoint", std::make_unique<StructObjDataHandler<ByteBufferEntity>>());
}

DataBuffer::~DataBuffer() = default;

void DataBuffer::DataHandlerByType(const std::string &name, void *data)
{
    const auto found = m_handlers.find(name);
    // The holder casts data unchecked, so it must point to the type registered under this name.
    if (found != m_handlers.end())
        found->second->assignFrom(data);
}

void *DataBuffer::getDataByType(const std::string &name) const
{
    const auto found = m_handlers.find(name);
    // Before the first store this is a default-constructed record or empty list, not null; the
    // buffer keeps ownership.
    return found == m_handlers.end() ? nullptr : found->second->valuePtr();
}

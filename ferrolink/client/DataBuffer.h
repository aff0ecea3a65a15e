#pragma once

#include "ferrolink_export.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Holder of one result of an asynchronous request.
class FERROLINK_EXPORT IDataHandler
{
public:
    virtual ~IDataHandler() = default;
    // Takes a copy of what the pointer points to; a null pointer changes nothing.
    virtual void assignFrom(void *data) = 0;
    virtual void *valuePtr() = 0;
};

// One record, default-constructed at first.
template<class T>
class StructObjDataHandler : public IDataHandler
{
public:
    void assignFrom(void *data) override
    {
        if (data)
            *m_value = *static_cast<const T *>(data);
    }
    void *valuePtr() override { return m_value.get(); }

private:
    std::shared_ptr<T> m_value = std::make_shared<T>();
};

// A list of records (assigned from a std::vector<T>), empty at first.
template<class T>
class StructVecDataHandler : public IDataHandler
{
public:
    void assignFrom(void *data) override
    {
        if (!data)
            return;
        const auto &source = *static_cast<const std::vector<T> *>(data);
        m_values.clear();
        for (const T &value : source)
            m_values.push_back(std::make_unique<T>(value));
    }
    void *valuePtr() override { return &m_values; }

private:
    std::vector<std::unique_ptr<T>> m_values;
};

// Results of asynchronous requests by request name.
class FERROLINK_EXPORT DataBuffer
{
public:
    DataBuffer();
    ~DataBuffer();
    DataBuffer(const DataBuffer &) = delete;
    DataBuffer &operator=(const DataBuffer &) = delete;

    // Nothing happens for a name without holder.
    void DataHandlerByType(const std::string &name, void *data);
    // Null for a name without holder.
    void *getDataByType(const std::string &name) const;

private:
    std::map<std::string, std::unique_ptr<IDataHandler>> m_handlers;
};

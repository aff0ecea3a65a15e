#pragma once

#include "ferrolink_export.h"

#include <string>

// What a publication observer receives: the topic and the record decoded from the publication. data is
// borrowed from the deliverer and valid only during the observer call; MsgBody never copies or frees it.
struct FERROLINK_EXPORT MsgBody
{
    MsgBody() = default;
    MsgBody(const MsgBody &other) = default;
    MsgBody &operator=(const MsgBody &other) = default;
    // Takes over name, leaving the source's name empty, and shares data.
    MsgBody(MsgBody &&other) noexcept;
    MsgBody &operator=(MsgBody &&other) noexcept;
    ~MsgBody() = default;

    void *Data() const { return data; }

    std::string name;
    void *data = nullptr;
};

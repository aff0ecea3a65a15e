#include "PartialReply.h"

#include <cstdint>
#include <optional>

namespace ferrolink::proxy {

namespace {

// The length of the one complete, readable MessagePack value at the front of the bytes, or nothing
// when it is cut short or holds a type byte the bus refuses (0xc1, the extension types). Containers
// are counted, not descended into, so a huge announced count costs nothing but the walk.
std::optional<std::size_t> valueLength(const unsigned char *p, std::size_t size)
{
    std::size_t pos = 0;
    std::uint64_t pending = 1;
    const auto take = [&](std::size_t width, std::uint64_t &n) {
        if (size - pos < width)
            return false;
        n = 0;
        for (std::size_t i = 0; i < width; ++i)
            n = (n << 8) | p[pos++];
        return true;
    };
    const auto skip = [&](std::uint64_t n) {
        if (size - pos < n)
            return false;
        pos += std::size_t(n);
        return true;
    };
    while (pending > 0) {
        if (pos == size)
            return std::nullopt;
        --pending;
        const unsigned char b = p[pos++];
        std::uint64_t n = 0;
        bool ok = true;
        if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3)
            continue;
        if ((b & 0xe0) == 0xa0)
            ok = skip(b & 0x1f);
        else if ((b & 0xf0) == 0x80)
            pending += 2 * std::uint64_t(b & 0x0f);
        else if ((b & 0xf0) == 0x90)
            pending += b & 0x0f;
        else {
            switch (b) {
            case 0xc4: case 0xd9: ok = take(1, n) && skip(n); break;
            case 0xc5: case 0xda: ok = take(2, n) && skip(n); break;
            case 0xc6: case 0xdb: ok = take(4, n) && skip(n); break;
            case 0xcc: case 0xd0: ok = skip(1); break;
            case 0xcd: case 0xd1: ok = skip(2); break;
            case 0xca: case 0xce: case 0xd2: ok = skip(4); break;
            case 0xcb: case 0xcf: case 0xd3: ok = skip(8); break;
            case 0xdc: ok = take(2, n); pending += n; break;
            case 0xdd: ok = take(4, n); pending += n; break;
            case 0xde: ok = take(2, n); pending += 2 * n; break;
            case 0xdf: ok = take(4, n); pending += 2 * n; break;
            default: ok = false; // 0xc1 and the extension types
            }
        }
        // Every value takes at least a byte: more pending values than bytes left is a cut-off message.
        if (!ok || pending > size - pos)
            return std::nullopt;
    }
    return pos;
}

bool isText(unsigned char b)
{
    return (b & 0xe0) == 0xa0 || b == 0xd9 || b == 0xda || b == 0xdb;
}

// The complete entries of a broken top-level map, as a map of their own; nothing when the reply does
// not start as a map.
std::optional<ZbusBytes> completeEntries(const ZbusBytes &reply)
{
    const unsigned char *p = reply.data();
    const std::size_t size = reply.size();
    std::size_t pos = 1;
    std::uint64_t announced = 0;
    if ((p[0] & 0xf0) == 0x80) {
        announced = p[0] & 0x0f;
    } else if (p[0] == 0xde || p[0] == 0xdf) {
        const std::size_t width = p[0] == 0xde ? 2 : 4;
        if (size < 1 + width)
            return std::nullopt;
        for (std::size_t i = 0; i < width; ++i)
            announced = (announced << 8) | p[pos++];
    } else {
        return std::nullopt;
    }
    const std::size_t first = pos;
    std::uint32_t entries = 0;
    for (; entries < announced && pos < size && isText(p[pos]); ++entries) {
        const auto key = valueLength(p + pos, size - pos);
        if (!key)
            break;
        const auto value = valueLength(p + pos + *key, size - pos - *key);
        if (!value)
            break;
        pos += *key + *value;
    }
    ZbusBytes map{0xdf, std::uint8_t(entries >> 24), std::uint8_t(entries >> 16), std::uint8_t(entries >> 8),
                  std::uint8_t(entries)};
    map.insert(map.end(), p + first, p + pos);
    return map;
}

} // namespace

goodform::form decodePartialReply(const ZbusBytes &reply)
{
    try {
        return goodform::decode(reply);
    } catch (const goodform::decode_error &) {
    }
    try {
        if (const auto entries = completeEntries(reply))
            return goodform::decode(*entries);
    } catch (const goodform::decode_error &) {
        // What the walk let through and the decoder still refuses carries no result either.
    }
    return goodform::form();
}

} // namespace ferrolink::proxy

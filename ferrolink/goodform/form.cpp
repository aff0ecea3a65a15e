#include "goodform/form.h"
#include "goodform/msgpack.h"

#include <msgpack.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <istream>
#include <limits>

namespace goodform {

namespace {

const msgpack::object *obj(const node *n)
{
    return reinterpret_cast<const msgpack::object *>(n);
}

const node *asNode(const msgpack::object *o)
{
    return reinterpret_cast<const node *>(o);
}

bool isType(const node *n, msgpack::type::object_type type)
{
    return n && obj(n)->type == type;
}

// Equality of n bytes; keys up to 16 bytes (nearly all) are compared as two overlapping words each,
// without a library call.
bool sameBytes(const char *a, const char *b, std::size_t n)
{
    const auto equalAt = [a, b](std::size_t offset, auto word) {
        decltype(word) x, y;
        std::memcpy(&x, a + offset, sizeof(x));
        std::memcpy(&y, b + offset, sizeof(y));
        return x == y;
    };
    if (n > 16)
        return std::memcmp(a, b, n) == 0;
    if (n >= 8)
        return equalAt(0, std::uint64_t()) && equalAt(n - 8, std::uint64_t());
    if (n >= 4)
        return equalAt(0, std::uint32_t()) && equalAt(n - 4, std::uint32_t());
    for (std::size_t i = 0; i < n; ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

bool sameKey(const msgpack::object_str &key, std::string_view wanted)
{
    return key.size == wanted.size() && sameBytes(key.ptr, wanted.data(), wanted.size());
}

// Integers of any wire form and integral floats, when the value is exactly representable as T.
template<class T>
std::optional<T> integral(const node *n)
{
    if (!n)
        return std::nullopt;
    const msgpack::object &o = *obj(n);
    switch (o.type) {
    case msgpack::type::POSITIVE_INTEGER:
        if (o.via.u64 <= std::uint64_t(std::numeric_limits<T>::max()))
            return T(o.via.u64);
        return std::nullopt;
    case msgpack::type::NEGATIVE_INTEGER:
        if constexpr (std::is_signed_v<T>) {
            if (o.via.i64 >= std::int64_t(std::numeric_limits<T>::min()))
                return T(o.via.i64);
        }
        return std::nullopt;
    case msgpack::type::FLOAT32:
    case msgpack::type::FLOAT64: {
        // Bounds as powers of two, which doubles hold exactly: [-2^digits, 2^digits) for signed T.
        const double d = o.via.f64;
        const double upper = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lower = std::is_signed_v<T> ? -upper : 0.0;
        if (!(d >= lower && d < upper) || std::trunc(d) != d)
            return std::nullopt;
        return T(d);
    }
    default:
        return std::nullopt;
    }
}

// Any number as F; a float 64 becomes a float 32 only when no precision is lost.
template<class F>
std::optional<F> floating(const node *n)
{
    if (!n)
        return std::nullopt;
    const msgpack::object &o = *obj(n);
    switch (o.type) {
    case msgpack::type::POSITIVE_INTEGER:
        return F(o.via.u64);
    case msgpack::type::NEGATIVE_INTEGER:
        return F(o.via.i64);
    case msgpack::type::FLOAT32:
        return F(o.via.f64);
    case msgpack::type::FLOAT64: {
        const double d = o.via.f64;
        if constexpr (std::is_same_v<F, float>) {
            // Out of float range the conversion itself would be undefined; infinities pass unchanged.
            if (std::isnan(d) || (std::isfinite(d) && std::fabs(d) > double(std::numeric_limits<float>::max())))
                return std::nullopt;
            if (double(float(d)) != d)
                return std::nullopt;
        }
        return F(d);
    }
    default:
        return std::nullopt;
    }
}

// Everything the unpacker below would allocate for is bounded here first: each string, bin or
// extension length, and the elements that containers announce, must fit in the bytes that remain
// (every value takes at least one byte). Returns the length of the first value.
std::size_t checkValue(const unsigned char *p, std::size_t size)
{
    std::size_t pos = 0;
    std::size_t pending = 1;
    const auto remaining = [&] { return size - pos; };
    const auto need = [&](std::size_t n) {
        if (remaining() < n)
            throw decode_error("MessagePack value truncated");
    };
    const auto length = [&](int width) {
        need(std::size_t(width));
        std::size_t n = 0;
        for (int i = 0; i < width; ++i)
            n = (n << 8) | p[pos++];
        return n;
    };
    const auto skip = [&](std::size_t n) {
        need(n);
        pos += n;
    };
    const auto children = [&](std::size_t n) {
        if (n > remaining() || pending > remaining() - n)
            throw decode_error("MessagePack container larger than its message");
        pending += n;
    };

    while (pending > 0) {
        need(1);
        --pending;
        const unsigned char b = p[pos++];
        if ((b & 0xe0) == 0xa0) {   // fixstr, every key of a record
            skip(b & 0x1f);
            continue;
        }
        if (b <= 0x7f || b >= 0xe0 || b == 0xc0 || b == 0xc2 || b == 0xc3)
            continue;
        if ((b & 0xf0) == 0x80) {
            children(2 * std::size_t(b & 0x0f));
            continue;
        }
        if ((b & 0xf0) == 0x90) {
            children(b & 0x0f);
            continue;
        }
        switch (b) {
        case 0xc4: case 0xd9: skip(length(1)); break;
        case 0xc5: case 0xda: skip(length(2)); break;
        case 0xc6: case 0xdb: skip(length(4)); break;
        case 0xcc: case 0xd0: skip(1); break;
        case 0xcd: case 0xd1: skip(2); break;
        case 0xca: case 0xce: case 0xd2: skip(4); break;
        case 0xcb: case 0xcf: case 0xd3: skip(8); break;
        case 0xdc: children(length(2)); break;
        case 0xdd: children(length(4)); break;
        case 0xde: children(2 * length(2)); break;
        case 0xdf: children(2 * length(4)); break;
        case 0xc1:
            throw decode_error("MessagePack type byte 0xc1 is reserved");
        default: // 0xc7..0xc9, 0xd4..0xd8
            throw decode_error("MessagePack extension types are not part of the bus protocol");
        }
    }
    return pos;
}

} // namespace

bool sub_form::is_nil() const { return isType(m_node, msgpack::type::NIL); }
bool sub_form::is_map() const { return isType(m_node, msgpack::type::MAP); }
bool sub_form::is_array() const { return isType(m_node, msgpack::type::ARRAY); }
bool sub_form::is_string() const { return isType(m_node, msgpack::type::STR); }
bool sub_form::is_binary() const { return isType(m_node, msgpack::type::BIN); }

sub_form sub_form::operator[](std::string_view key) const
{
    if (!isType(m_node, msgpack::type::MAP))
        return {};
    // Entries count up to the first key that is not a string; a key given twice takes its later value.
    const msgpack::object_map &map = obj(m_node)->via.map;
    const msgpack::object *found = nullptr;
    for (std::uint32_t i = 0; i < map.size; ++i) {
        const msgpack::object &k = map.ptr[i].key;
        if (k.type != msgpack::type::STR)
            break;
        if (sameKey(k.via.str, key))
            found = &map.ptr[i].val;
    }
    return sub_form(asNode(found));
}

void sub_form::lookup(const std::string_view *keys, std::size_t count, sub_form *found) const
{
    std::fill(found, found + count, sub_form());
    if (!isType(m_node, msgpack::type::MAP))
        return;
    // The same entries as operator[], each matched against the wanted keys: first the key after the
    // previous match, which is the next entry's key when the map is sorted, then by bisection.
    const msgpack::object_map &map = obj(m_node)->via.map;
    const std::string_view *const end = keys + count;
    const std::string_view *next = keys;
    for (std::uint32_t i = 0; i < map.size; ++i) {
        const msgpack::object &k = map.ptr[i].key;
        if (k.type != msgpack::type::STR)
            break;
        const std::string_view key(k.via.str.ptr, k.via.str.size);
        const std::string_view *match = nullptr;
        if (next != end && sameKey(k.via.str, *next)) {
            match = next;
        } else {
            const std::string_view *place = std::lower_bound(keys, end, key);
            if (place != end && *place == key)
                match = place;
            next = place;
        }
        if (match) {
            found[match - keys] = sub_form(asNode(&map.ptr[i].val));
            next = match + 1;
        }
    }
}

sub_form sub_form::at(std::size_t index) const
{
    if (!isType(m_node, msgpack::type::ARRAY) || index >= obj(m_node)->via.array.size)
        return {};
    return sub_form(asNode(&obj(m_node)->via.array.ptr[index]));
}

std::size_t sub_form::size() const
{
    if (isType(m_node, msgpack::type::ARRAY))
        return obj(m_node)->via.array.size;
    if (isType(m_node, msgpack::type::MAP))
        return obj(m_node)->via.map.size;
    return 0;
}

namespace {

template<class T>
bool deliver(const std::optional<T> &value, T &out)
{
    if (value)
        out = *value;
    return value.has_value();
}

} // namespace

bool sub_form::get(bool &out) const
{
    if (!isType(m_node, msgpack::type::BOOLEAN))
        return false;
    out = obj(m_node)->via.boolean;
    return true;
}

bool sub_form::get(std::int8_t &out) const { return deliver(integral<std::int8_t>(m_node), out); }
bool sub_form::get(std::uint8_t &out) const { return deliver(integral<std::uint8_t>(m_node), out); }
bool sub_form::get(std::int32_t &out) const { return deliver(integral<std::int32_t>(m_node), out); }
bool sub_form::get(std::int64_t &out) const { return deliver(integral<std::int64_t>(m_node), out); }
bool sub_form::get(float &out) const { return deliver(floating<float>(m_node), out); }
bool sub_form::get(double &out) const { return deliver(floating<double>(m_node), out); }

std::optional<std::string_view> sub_form::string_view() const
{
    if (!isType(m_node, msgpack::type::STR))
        return std::nullopt;
    const msgpack::object_str &s = obj(m_node)->via.str;
    return std::string_view(s.ptr, s.size);
}

std::optional<std::string> sub_form::string() const
{
    if (const auto view = string_view())
        return std::string(*view);
    return std::nullopt;
}

std::optional<bytes_view> sub_form::binary() const
{
    if (!isType(m_node, msgpack::type::BIN))
        return std::nullopt;
    const msgpack::object_bin &b = obj(m_node)->via.bin;
    return bytes_view{b.ptr, b.size};
}

form::form() = default;
form::form(form &&other) noexcept = default;
form &form::operator=(form &&other) noexcept = default;
form::~form() = default;

sub_form form::root() const
{
    return sub_form(m_root);
}

form decode(const char *data, std::size_t size)
{
    form result;
    if (size == 0)
        return result;
    const std::size_t length = checkValue(reinterpret_cast<const unsigned char *>(data), size);
    auto zone = std::make_unique<msgpack::zone>();
    // The message is copied once into the zone and the strings and byte vectors of the tree point into
    // that copy: one copy in place of one per value, and the form still owns everything it hands out.
    char *message = static_cast<char *>(zone->allocate_no_align(length));
    std::memcpy(message, data, length);
    auto *root = static_cast<msgpack::object *>(zone->allocate_align(sizeof(msgpack::object), alignof(msgpack::object)));
    const auto intoMessage = [](msgpack::type::object_type, std::size_t, void *) { return true; };
    try {
        *root = msgpack::unpack(*zone, message, length, intoMessage);
    } catch (const msgpack::unpack_error &e) {
        throw decode_error(std::string("MessagePack value refused: ") + e.what());
    }
    result.m_zone = {zone.release(), [](void *z) { delete static_cast<msgpack::zone *>(z); }};
    result.m_root = asNode(root);
    return result;
}

form decode(std::string_view bytes)
{
    return decode(bytes.data(), bytes.size());
}

form decode(const std::vector<char> &bytes)
{
    return decode(bytes.data(), bytes.size());
}

form decode(const std::vector<unsigned char> &bytes)
{
    return decode(reinterpret_cast<const char *>(bytes.data()), bytes.size());
}

form read(std::istream &in)
{
    std::string bytes;
    char chunk[4096];
    while (in.read(chunk, sizeof(chunk)) || in.gcount() > 0)
        bytes.append(chunk, std::size_t(in.gcount()));
    return decode(bytes.data(), bytes.size());
}

} // namespace goodform

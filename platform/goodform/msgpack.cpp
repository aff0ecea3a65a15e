/*
 * Encodes trees of std::any values as MessagePack. The public functions narrow down to
 * encodeInto(), which puts a BufferedSink between the msgpack packer and the output bytes and
 * flushes it at the end. packValue() finds the type held in an std::any and passes it to packAs(),
 * which writes the matching form and calls back into packValue() for array elements and, through
 * packObject(), for map values. Lengths are checked before their header is written, and an
 * unsupported type throws encode_error.
 */
#include "goodform/msgpack.h"

#include <msgpack.hpp>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <typeinfo>

namespace goodform {

namespace {

// Gathers the packer's many small writes (headers, numbers, keys) before they reach the output;
// large bodies go straight through, with room kept behind them so that the small writes after a large
// byte vector do not copy it into a bigger buffer again.
template<class Bytes>
class BufferedSink
{
public:
    explicit BufferedSink(Bytes &bytes) : m_bytes(bytes) {}

    void write(const char *data, std::size_t size)
    {
        if (size == 0)   // an empty body may come with a null pointer
            return;
        // Buffered bytes go out first to keep the order. With 500 of 512 bytes used, a 300-byte
        // body flushes and is appended directly, as it exceeds 256; a 100-byte one flushes and
        // starts the empty buffer again.
        if (size > sizeof(m_buffer) - m_used) {
            flush();
            if (size > sizeof(m_buffer) / 2) {
                const std::size_t needed = m_bytes.size() + size + sizeof(m_buffer);
                // Growing to at least twice the capacity keeps a run of large bodies from
                // reallocating on each one, as reserving the exact need would.
                if (needed > m_bytes.capacity())
                    m_bytes.reserve(std::max(needed, 2 * m_bytes.capacity()));
                m_bytes.insert(m_bytes.end(), data, data + size);
                return;
            }
        }
        std::memcpy(m_buffer + m_used, data, size);
        m_used += size;
    }

    void flush()
    {
        m_bytes.insert(m_bytes.end(), m_buffer, m_buffer + m_used);
        m_used = 0;
    }

private:
    Bytes &m_bytes;
    char m_buffer[512];
    std::size_t m_used = 0;
};

std::uint32_t checkedLength(std::size_t size, const char *what)
{
    // Tested before the cast: a length of 2^32 + 5 would otherwise be written as 5, and the bytes
    // after it would be read as further values.
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw encode_error(std::string(what) + " too long for MessagePack");
    return std::uint32_t(size);
}

template<class Packer>
void packValue(Packer &pk, const std::any &value);

// Integers in the fixed form of their own width and signedness.
template<class Packer, class T>
void packFixed(Packer &pk, T v)
{
    // The pack_fix calls keep the full width where pack_int would shorten: int 5 becomes d2 00 00
    // 00 05, not 05.
    constexpr bool isSigned = std::is_signed_v<T>;
    if constexpr (sizeof(T) == 1)
        isSigned ? pk.pack_fix_int8(std::int8_t(v)) : pk.pack_fix_uint8(std::uint8_t(v));
    else if constexpr (sizeof(T) == 2)
        isSigned ? pk.pack_fix_int16(std::int16_t(v)) : pk.pack_fix_uint16(std::uint16_t(v));
    else if constexpr (sizeof(T) == 4)
        isSigned ? pk.pack_fix_int32(std::int32_t(v)) : pk.pack_fix_uint32(std::uint32_t(v));
    else
        isSigned ? pk.pack_fix_int64(std::int64_t(v)) : pk.pack_fix_uint64(std::uint64_t(v));
}

template<class Packer>
void packObject(Packer &pk, const object &map)
{
    pk.pack_map(checkedLength(map.size(), "map"));
    // A map of "a" to the int 1 gives 81 a1 61 d2 00 00 00 01.
    for (const auto &[key, value] : map) {
        pk.pack_str(checkedLength(key.size(), "key"));
        pk.pack_str_body(key.data(), std::uint32_t(key.size()));
        packValue(pk, value);
    }
}

template<class T, class Packer>
void packAs(Packer &pk, const std::any &value)
{
    const T *v = &std::any_cast<const T &>(value);
    if constexpr (std::is_same_v<T, object>) {
        packObject(pk, *v);
    } else if constexpr (std::is_same_v<T, std::string>) {
        pk.pack_str(checkedLength(v->size(), "string"));
        pk.pack_str_body(v->data(), std::uint32_t(v->size()));
    } else if constexpr (std::is_same_v<T, binary>) {
        pk.pack_bin(checkedLength(v->size(), "byte vector"));
        pk.pack_bin_body(v->data(), std::uint32_t(v->size()));
    } else if constexpr (std::is_same_v<T, array>) {
        pk.pack_array(checkedLength(v->size(), "array"));
        for (const std::any &element : *v)
            packValue(pk, element);
    } else if constexpr (std::is_same_v<T, bool>) {
        *v ? pk.pack_true() : pk.pack_false();
    } else if constexpr (std::is_same_v<T, char>) {
        // The cast fixes the sign where char is unsigned: byte c8 is -56 and goes out as d0 c8.
        pk.pack_int8(static_cast<std::int8_t>(*v));
    } else if constexpr (std::is_same_v<T, float>) {
        pk.pack_float(*v);
    } else if constexpr (std::is_same_v<T, double>) {
        pk.pack_double(*v);
    } else if constexpr (std::is_same_v<T, std::nullptr_t>) {
        pk.pack_nil();
    } else {
        // The integer types end here; a new non-integer type in packWith() needs its own branch
        // above.
        packFixed(pk, *v);
    }
}

// Finds the held type among Types. The first round compares type_info addresses only, which is what
// the types of one process share; comparing by name, which a failed std::any_cast does for every
// candidate, costs more than the packing itself.
template<bool sameObject, class Packer, class... Types>
bool packKnown(Packer &pk, const std::any &value, const std::type_info &type)
{
    const auto matches = [&type](const std::type_info &candidate) {
        return sameObject ? &type == &candidate : type == candidate;
    };
    // The fold stops at the first match; the comma makes packAs(), which returns nothing, count as
    // true.
    return ((matches(typeid(Types)) && (packAs<Types>(pk, value), true)) || ...);
}

// The kinds records use most come first.
template<bool sameObject, class Packer>
bool packWith(Packer &pk, const std::any &value, const std::type_info &type)
{
    // Order affects speed, not output, since a value has one type. const char * is not listed, so
    // a string literal must be stored as std::string or packValue() throws.
    return packKnown<sameObject, Packer, object, std::string, int, bool, array, float, long long, char,
                     unsigned char, binary, double, long, signed char, short, unsigned short, unsigned int,
                     unsigned long, unsigned long long, std::nullptr_t>(pk, value, type);
}

template<class Packer>
void packValue(Packer &pk, const std::any &value)
{
    if (!value.has_value()) {
        pk.pack_nil();
        return;
    }
    const std::type_info &type = value.type();
    // The second round runs when no address matched, as can happen when another library has its
    // own copy of a type_info.
    if (packWith<true>(pk, value, type) || packWith<false>(pk, value, type))
        return;
    throw encode_error(std::string("no MessagePack form for type ") + type.name());
}

template<class Out, class Value>
void packInto(Out &out, const Value &value)
{
    msgpack::packer<Out> pk(out);
    if constexpr (std::is_same_v<Value, object>)
        packObject(pk, value);
    else
        packValue(pk, value);
}

template<class Bytes, class Value>
void encodeInto(Bytes &bytes, const Value &value)
{
    BufferedSink<Bytes> sink(bytes);
    packInto(sink, value);
    // The sink has no flushing destructor, so without this up to 512 final bytes, or a whole small
    // record, would be lost.
    sink.flush();
}

template<class Value>
void writeTo(std::ostream &out, const Value &value)
{
    // Encoded in full first, so an encode_error leaves the stream untouched.
    std::string bytes;
    encodeInto(bytes, value);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

template<class Value>
std::vector<char> encodeValue(const Value &value)
{
    std::vector<char> bytes;
    encodeInto(bytes, value);
    return bytes;
}

} // namespace

void write(std::ostream &out, const std::any &value) { writeTo(out, value); }
void write(std::ostream &out, const object &value) { writeTo(out, value); }
void write(std::vector<char> &out, const object &value) { encodeInto(out, value); }
void write(std::vector<unsigned char> &out, const object &value) { encodeInto(out, value); }
std::vector<char> encode(const std::any &value) { return encodeValue(value); }
std::vector<char> encode(const object &value) { return encodeValue(value); }

} // namespace goodform

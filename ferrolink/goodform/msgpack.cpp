#include "goodform/msgpack.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <typeinfo>

namespace goodform {

// Runs one writer call: a packer over the output, drained into it at the end.
struct encoder
{
    template<class Out, class Value>
    static void run(Out &out, const Value &value)
    {
        packer pk(&out, &appendTo<Out>);
        pk.value(value);
        pk.drain();
    }

private:
    // spare: room to keep behind a large body, so that the small writes after it do not copy it into
    // a bigger buffer again.
    template<class Out>
    static void appendTo(void *target, const char *data, std::size_t size, std::size_t spare)
    {
        Out &out = *static_cast<Out *>(target);
        if constexpr (std::is_base_of_v<std::ostream, Out>) {
            out.write(data, std::streamsize(size));
        } else {
            const std::size_t needed = out.size() + size + spare;
            if (spare > 0 && needed > out.capacity())
                out.reserve(std::max(needed, 2 * out.capacity()));
            // As the output's own byte type, so that the insert is one memmove, not a converting loop.
            const auto *bytes = reinterpret_cast<const typename Out::value_type *>(data);
            out.insert(out.end(), bytes, bytes + size);
        }
    }
};

namespace {

std::uint32_t checkedLength(std::size_t size, const char *what)
{
    if (size > std::numeric_limits<std::uint32_t>::max())
        throw encode_error(std::string(what) + " too long for MessagePack");
    return std::uint32_t(size);
}

template<class T>
void packAs(packer &pk, const std::any &value)
{
    pk.value(std::any_cast<const T &>(value));
}

// Finds the held type among Types. The first round compares type_info addresses only, which is what
// the types of one process share; comparing by name, which a failed std::any_cast does for every
// candidate, costs more than the packing itself.
template<bool sameObject, class... Types>
bool packKnown(packer &pk, const std::any &value, const std::type_info &type)
{
    const auto matches = [&type](const std::type_info &candidate) {
        return sameObject ? &type == &candidate : type == candidate;
    };
    return ((matches(typeid(Types)) && (packAs<Types>(pk, value), true)) || ...);
}

// The kinds records and argument maps use most come first.
template<bool sameObject>
bool packWith(packer &pk, const std::any &value, const std::type_info &type)
{
    return packKnown<sameObject, object, writable, std::string, int, bool, array, float, long long, char,
                     unsigned char, binary, double, long, signed char, short, unsigned short, unsigned int,
                     unsigned long, unsigned long long, std::nullptr_t>(pk, value, type);
}

template<class Value>
std::vector<char> encodeValue(const Value &value)
{
    std::vector<char> bytes;
    encoder::run(bytes, value);
    return bytes;
}

} // namespace

void packer::drain()
{
    m_append(m_out, m_buffer, std::size_t(m_next - m_buffer), 0);
    m_next = m_buffer;
}

void packer::header(std::size_t count, unsigned char type16, const char *what)
{
    if (count <= 0xffff)
        fixed(type16, std::uint16_t(count));
    else
        fixed(std::uint8_t(type16 + 1), checkedLength(count, what));
}

void packer::body(const char *data, std::size_t size)
{
    if (size == 0)   // an empty body may come with a null pointer
        return;
    if (size > std::size_t(m_end - m_next)) {
        drain();
        if (size > sizeof(m_buffer) / 2) {
            m_append(m_out, data, size, sizeof(m_buffer));
            return;
        }
    }
    std::memcpy(m_next, data, size);
    m_next += size;
}

void packer::string(std::string_view text)
{
    const std::size_t size = text.size();
    if (size < 32)
        *room(1) = char(0xa0 | size);
    else if (size <= 0xff)
        fixed(0xd9, std::uint8_t(size));
    else if (size <= 0xffff)
        fixed(0xda, std::uint16_t(size));
    else
        fixed(0xdb, checkedLength(size, "string"));
    body(text.data(), size);
}

void packer::bin(const char *data, std::size_t size)
{
    if (size <= 0xff)
        fixed(0xc4, std::uint8_t(size));
    else if (size <= 0xffff)
        fixed(0xc5, std::uint16_t(size));
    else
        fixed(0xc6, checkedLength(size, "byte vector"));
    body(data, size);
}

void packer::value(const array &elements)
{
    array_header(elements.size());
    for (const std::any &element : elements)
        value(element);
}

void packer::value(const object &map)
{
    map_header(map.size());
    for (const auto &[key, v] : map) {
        value(std::string_view(key));
        value(v);
    }
}

void packer::value(const std::any &v)
{
    if (!v.has_value()) {
        value(nullptr);
        return;
    }
    const std::type_info &type = v.type();
    if (packWith<true>(*this, v, type) || packWith<false>(*this, v, type))
        return;
    throw encode_error(std::string("no MessagePack form for type ") + type.name());
}

void write(std::ostream &out, const std::any &value) { encoder::run(out, value); }
void write(std::ostream &out, const object &value) { encoder::run(out, value); }
void write(std::ostream &out, const writable &value) { encoder::run(out, value); }
void write(std::vector<char> &out, const object &value) { encoder::run(out, value); }
void write(std::vector<unsigned char> &out, const object &value) { encoder::run(out, value); }
void write(std::vector<char> &out, const writable &value) { encoder::run(out, value); }
void write(std::vector<unsigned char> &out, const writable &value) { encoder::run(out, value); }
std::vector<char> encode(const std::any &value) { return encodeValue(value); }
std::vector<char> encode(const object &value) { return encodeValue(value); }

} // namespace goodform

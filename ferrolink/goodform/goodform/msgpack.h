#pragma once

#include "goodform/form.h"

#include <any>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace goodform {

// The value tree the writer takes: maps with text keys, arrays and byte vectors of std::any.
using object = std::map<std::string, std::any>;
using array = std::vector<std::any>;
using binary = std::vector<char>;

class packer;

// A value that writes itself: the writer hands it the packer instead of looking at what it holds, so
// a value with a writer of its own (a bus record) goes out straight from where it lives, with no tree
// built for it first. It refers to its source and does not own it: the source must outlive every write
// of the tree holding it.
class writable
{
public:
    using write_function = void (*)(const void *source, packer &out);

    writable(const void *source, write_function write) noexcept : m_source(source), m_write(write) {}

    void write(packer &out) const { m_write(m_source, out); }

private:
    const void *m_source;
    write_function m_write;
};

// Raised by the writer for a value it cannot represent: a type outside the table below, or a string,
// byte vector, array or map longer than MessagePack can count (2^32 - 1). A programming error, not
// bad input.
class GOODFORM_EXPORT encode_error : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Writes MessagePack values one after another into the output of one writer call; writables receive
// it. value() gives each C++ type the form the table below gives it when a std::any holds it, so a
// value written here and the same value written from a tree are the same bytes. A container is its
// header followed by exactly that many values, two per map entry (key, then value), which the caller
// writes in order: keys of a map in ascending byte order.
//
// The forms are written here by hand: numbers must keep the width of their type whatever the value,
// which no general MessagePack writer promises (msgpack-cxx writes an integral float as an integer).
// Small values gather in a buffer inside the packer, so that a record's many small writes cost no
// call each; large bodies go to the output directly.
class GOODFORM_EXPORT packer
{
public:
    packer(const packer &) = delete;
    packer &operator=(const packer &) = delete;

    void map_header(std::size_t entries)
    {
        if (entries < 16)
            *room(1) = char(0x80 | entries);
        else
            header(entries, 0xde, "map");
    }
    void array_header(std::size_t elements)
    {
        if (elements < 16)
            *room(1) = char(0x90 | elements);
        else
            header(elements, 0xdc, "array");
    }
    void bin(const char *data, std::size_t size);

    void value(bool v) { *room(1) = char(v ? 0xc3 : 0xc2); }
    // The one compact number: a char is a signed byte, a fixint for -32..127 and int 8 otherwise.
    void value(char v)
    {
        if (static_cast<signed char>(v) >= -32)
            *room(1) = v;
        else
            fixed(0xd0, std::uint8_t(v));
    }
    void value(signed char v) { integer(v); }
    void value(unsigned char v) { integer(v); }
    void value(short v) { integer(v); }
    void value(unsigned short v) { integer(v); }
    void value(int v) { integer(v); }
    void value(unsigned int v) { integer(v); }
    void value(long v) { integer(v); }
    void value(unsigned long v) { integer(v); }
    void value(long long v) { integer(v); }
    void value(unsigned long long v) { integer(v); }
    void value(float v) { fixed(0xca, bitsOf<std::uint32_t>(v)); }
    void value(double v) { fixed(0xcb, bitsOf<std::uint64_t>(v)); }
    void value(std::nullptr_t) { *room(1) = char(0xc0); }
    void value(std::string_view text)
    {
        if (text.size() < 32 && std::size_t(m_end - m_next) > 32) {   // fixstr: every key of a record
            m_next[0] = char(0xa0 | text.size());
            copySmall(m_next + 1, text.data(), text.size());
            m_next += 1 + text.size();
        } else {
            string(text);
        }
    }
    void value(const std::string &text) { value(std::string_view(text)); }
    void value(const char *text) { value(std::string_view(text)); }
    void value(const binary &bytes) { bin(bytes.data(), bytes.size()); }
    void value(const array &elements);
    void value(const object &map);
    void value(const writable &v) { v.write(*this); }
    void value(const std::any &v);

private:
    friend struct encoder;
    using append_function = void (*)(void *out, const char *data, std::size_t size, std::size_t spare);

    packer(void *out, append_function append) : m_out(out), m_append(append) {}

    template<class U, class F>
    static U bitsOf(F v)
    {
        static_assert(sizeof(U) == sizeof(F));
        U bits;
        std::memcpy(&bits, &v, sizeof(bits));
        return bits;
    }

    // Copies fewer than 32 bytes without a library call: two overlapping copies of fixed size, each
    // inside both ranges.
    static void copySmall(char *to, const char *from, std::size_t n)
    {
        if (n >= 16) {
            std::memcpy(to, from, 16);
            std::memcpy(to + n - 16, from + n - 16, 16);
        } else if (n >= 8) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n > 0) {
            to[0] = from[0];
            to[n / 2] = from[n / 2];
            to[n - 1] = from[n - 1];
        }
    }

    // A type byte and the value's bytes, big-endian.
    template<class U>
    void fixed(unsigned char type, U bits)
    {
        char *p = room(1 + sizeof(U));
        p[0] = char(type);
        for (std::size_t i = 0; i < sizeof(U); ++i)
            p[1 + i] = char(bits >> (8 * (sizeof(U) - 1 - i)));
    }

    // Integers in the fixed form of their own width and signedness.
    template<class T>
    void integer(T v)
    {
        static constexpr unsigned char signedType[] = {0xd0, 0xd1, 0, 0xd2, 0, 0, 0, 0xd3};
        static constexpr unsigned char unsignedType[] = {0xcc, 0xcd, 0, 0xce, 0, 0, 0, 0xcf};
        using U = std::make_unsigned_t<T>;
        fixed((std::is_signed_v<T> ? signedType : unsignedType)[sizeof(T) - 1], U(v));
    }

    // Room for n more bytes (n at most 9) in the buffer.
    char *room(std::size_t n)
    {
        if (std::size_t(m_end - m_next) < n)
            drain();
        char *p = m_next;
        m_next += n;
        return p;
    }

    // The header of a map or array of 16 or more: type16 and 2 bytes, or type16 + 1 and 4 bytes.
    void header(std::size_t count, unsigned char type16, const char *what);
    void string(std::string_view text);
    void body(const char *data, std::size_t size);
    // Hands what the buffer holds to the output.
    void drain();

    void *m_out;
    append_function m_append;
    char m_buffer[512];
    char *m_next = m_buffer;
    char *const m_end = m_buffer + sizeof(m_buffer);
};

// Writes one value as MessagePack. Numbers keep the width of their C++ type and are never shortened:
//   int d2 + 4 bytes, long long / long d3 + 8, short d1 + 2, signed char d0 + 1,
//   unsigned char cc, unsigned short cd, unsigned int ce, unsigned long (long) cf,
//   float ca, double cb, bool c2/c3, an empty std::any or nullptr c0;
//   char alone is written compactly as a signed byte: a fixint for -32..127, d0 + byte otherwise.
// std::string is str, binary is bin, array is array, object is map (keys in ascending byte order),
// a writable writes itself; strings, byte vectors, arrays and maps take the shortest header for their
// length. On encode_error the output may already hold the part written before the refused value.
GOODFORM_EXPORT void write(std::ostream &out, const std::any &value);
GOODFORM_EXPORT void write(std::ostream &out, const object &value);
GOODFORM_EXPORT void write(std::ostream &out, const writable &value);
// Append to a bus body, whichever byte type it holds.
GOODFORM_EXPORT void write(std::vector<char> &out, const object &value);
GOODFORM_EXPORT void write(std::vector<unsigned char> &out, const object &value);
GOODFORM_EXPORT void write(std::vector<char> &out, const writable &value);
GOODFORM_EXPORT void write(std::vector<unsigned char> &out, const writable &value);
GOODFORM_EXPORT std::vector<char> encode(const std::any &value);
GOODFORM_EXPORT std::vector<char> encode(const object &value);

// Decodes the first MessagePack value of the bytes; bytes after it are ignored. An empty input decodes
// to no value (root() is absent). Truncated bytes, the reserved type 0xc1, extension types, and any
// length or element count larger than the bytes that remain raise decode_error, before anything is
// allocated for them.
GOODFORM_EXPORT form decode(const char *data, std::size_t size);
GOODFORM_EXPORT form decode(std::string_view bytes);
GOODFORM_EXPORT form decode(const std::vector<char> &bytes);
GOODFORM_EXPORT form decode(const std::vector<unsigned char> &bytes);
// Reads the rest of the stream and decodes it as above.
GOODFORM_EXPORT form read(std::istream &in);

} // namespace goodform

#pragma once

#include "BusEnums.h"
#include "ferrolink_export.h"

#include <goodform/form.h>
#include <goodform/msgpack.h>

#include <any>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

// The one mechanism behind every bus record. A record is described once, as a table of rows
//     FIELD(member type, member name = wire key, Name for the accessors, form)
// and FERROLINK_DECLARE_RECORD / FERROLINK_DEFINE_RECORD turn the table into a plain value class:
// private members in table order (numbers zero, bools false, enums their first value), a getter and a
// setter per member, copy and move, a virtual destructor, readFrom, serialization (the map from wire
// key to held value that goodform writes, keys in byte order) and deserialization (members read in
// table order from one decoded map).
//
// The same table gives each record a direct writer, Codec<R>::write, which writes the bytes of the
// record's map straight from its members, keys in byte order, nested records and lists of them
// included, without building the map: what the bus sends. Put a record (or a list of records, or any
// member-like value) into an argument map as direct(value) and the map's writer takes that path:
//     goodform::object arguments;
//     arguments.emplace("info", ferrolink::record::direct(info));   // a braced list would copy it
//     goodform::write(body, arguments);
// direct() refers to the value, which must outlive the writing of the map. serialization() stays for
// callers that want the map itself; both give the same bytes.
//
// The form says how a member travels:
//   Plain          the usual form of its type: int as int 32, long long as int 64, char as a one-byte
//                  integer, unsigned char as uint 8, float as float 32, bool, string, a nested record
//                  as a map, a vector as an array of its elements
//   Binary         a byte vector written as bin and read only from bin (a non-empty array where the
//                  bin belongs is a malformed record: std::bad_any_cast)
//   BinaryOrBytes  a byte vector written as bin, read from an array of one-byte integers or from bin
//   ByteArray      a byte vector written and read as an array of one-byte integers (bin read too)
//   LowByte        a char, or vector of char, read as 32-bit integers keeping their low 8 bits
//   EnumName       an enum travelling as its wire name; the empty name ends the reading of the record
//                  (the members after it keep their values), an unknown name throws std::runtime_error
//
// Missing or unacceptable values never raise: strings read as empty, bools as false, numbers as 0,
// vectors get nothing appended, nested records read as from an empty map. Vectors are appended to and
// never emptied first.
//
// Codec<R>::fits tells beforehand whether a value reads whole as R: a map in which every key of R that
// is present holds a value of its member's kind (in range, every element of a list included); keys
// that are missing keep their defaults. The proxies refuse replies that do not fit.

namespace ferrolink::record {

template<class T, class = void>
struct IsRecord : std::false_type
{
};

template<class T>
struct IsRecord<T, std::void_t<decltype(std::declval<T &>().serialization()),
                               decltype(std::declval<T &>().deserialization(goodform::sub_form()))>>
    : std::true_type
{
};

// The direct writer of record R, declared beside the record by FERROLINK_DECLARE_RECORD: its keys, the
// order they go on the wire, and write(), which packs the record's map from its members.
template<class R>
struct Codec;

// The keys of a record in ascending byte order (the order of its map on the wire) and the way back to
// declaration order, worked out by the compiler from the table.
template<std::size_t N>
struct KeyOrder
{
    static constexpr std::size_t size = N;
    std::array<std::string_view, N> sorted{};
    std::array<std::size_t, N> field{};   // declaration index of sorted[i]
    std::array<std::size_t, N> slot{};    // index in sorted of the i-th declared key
};

template<std::size_t N>
constexpr KeyOrder<N> keyOrder(const std::string_view (&keys)[N])
{
    KeyOrder<N> order;
    for (std::size_t i = 0; i < N; ++i) {
        std::size_t rank = 0;
        for (std::size_t j = 0; j < N; ++j)
            rank += keys[j] < keys[i] ? 1 : 0;
        order.sorted[rank] = keys[i];
        order.field[rank] = i;
        order.slot[i] = rank;
    }
    return order;
}

template<std::size_t N>
constexpr std::size_t indexOf(const std::string_view (&keys)[N], std::string_view key)
{
    for (std::size_t i = 0; i < N; ++i) {
        if (keys[i] == key)
            return i;
    }
    return N;
}

// One value in the form its type takes when the map holds it: a record through its direct writer,
// anything else as goodform writes the held type.
template<class T>
void pack(const T &value, goodform::packer &out)
{
    if constexpr (IsRecord<T>::value)
        Codec<T>::write(value, out);
    else
        out.value(value);
}

// One value of a non-record type: how the map holds it and how it is read back.
template<class T>
struct Scalar;

#define FERROLINK_RECORD_SCALAR(Type, reader)                                                       \
    template<>                                                                                      \
    struct Scalar<Type>                                                                             \
    {                                                                                               \
        using type = Type;                                                                          \
        static std::any hold(type value) { return value; }                                          \
        static type read(goodform::sub_form form) { return type(form.reader().value_or(type())); }  \
        static bool fits(goodform::sub_form form) { return form.reader().has_value(); }             \
    };

FERROLINK_RECORD_SCALAR(int, int32)
FERROLINK_RECORD_SCALAR(long long, int64)
FERROLINK_RECORD_SCALAR(char, int8)
FERROLINK_RECORD_SCALAR(unsigned char, uint8)
FERROLINK_RECORD_SCALAR(float, float32)
FERROLINK_RECORD_SCALAR(bool, boolean)

#undef FERROLINK_RECORD_SCALAR

template<>
struct Scalar<std::string>
{
    static std::any hold(const std::string &value) { return value; }
    static std::string read(goodform::sub_form form) { return std::string(form.string_view().value_or(std::string_view())); }
    static bool fits(goodform::sub_form form) { return form.string_view().has_value(); }
};

// Whether a present value reads whole as T (a record: as Codec<T>::fits says).
template<class T>
bool fitsValue(goodform::sub_form form)
{
    if constexpr (IsRecord<T>::value)
        return Codec<T>::fits(form);
    else
        return Scalar<T>::fits(form);
}

// Whether an array's every element is one that `fitsElement` takes; false for anything but an array.
template<class F>
bool fitsEach(goodform::sub_form array, F &&fitsElement)
{
    if (!array.is_array())
        return false;
    bool fit = true;
    array.for_each([&](goodform::sub_form element, std::size_t) { fit = fit && fitsElement(element); });
    return fit;
}

// Appends one array element read as T: a record is read into a fresh record, a value that is not
// accepted is appended as the empty value. The proxies read their list results with it.
template<class T>
void appendElement(goodform::sub_form element, std::vector<T> &out)
{
    if constexpr (IsRecord<T>::value) {
        T fresh;
        fresh.deserialization(element);
        out.push_back(std::move(fresh));
    } else {
        out.push_back(Scalar<T>::read(element));
    }
}

// Appends every element of an array; nothing when the value is not an array.
template<class T>
void appendElements(goodform::sub_form array, std::vector<T> &out)
{
    array.for_each([&out](goodform::sub_form element, std::size_t) { appendElement(element, out); });
}

template<class T>
std::any hold(T &value)
{
    if constexpr (IsRecord<T>::value)
        return value.serialization();
    else
        return Scalar<T>::hold(value);
}

template<class T>
struct Plain
{
    static std::any write(T &value) { return hold(value); }
    static void pack(const T &value, goodform::packer &out) { record::pack(value, out); }
    static bool read(goodform::sub_form form, T &member)
    {
        if constexpr (IsRecord<T>::value) {
            T fresh;
            fresh.deserialization(form);
            member = std::move(fresh);
        } else if constexpr (std::is_same_v<T, std::string>) {
            member.assign(form.string_view().value_or(std::string_view()));
        } else {
            member = Scalar<T>::read(form);
        }
        return true;
    }
    static bool fits(goodform::sub_form form) { return !form.exists() || fitsValue<T>(form); }
};

template<class T>
struct Plain<std::vector<T>>
{
    static_assert(!std::is_same_v<T, char>, "a byte vector names its form: Binary, BinaryOrBytes or ByteArray");

    static std::any write(std::vector<T> &value)
    {
        std::vector<std::any> elements;
        elements.reserve(value.size());
        for (auto &&element : value) {
            if constexpr (std::is_same_v<T, bool>)
                elements.push_back(bool(element));   // std::vector<bool> hands out proxies
            else
                elements.push_back(hold(element));
        }
        return elements;
    }
    static void pack(const std::vector<T> &value, goodform::packer &out)
    {
        out.array_header(value.size());
        for (auto &&element : value) {
            if constexpr (std::is_same_v<T, bool>)
                out.value(bool(element));
            else
                record::pack(element, out);
        }
    }
    static bool read(goodform::sub_form form, std::vector<T> &member)
    {
        appendElements(form, member);
        return true;
    }
    static bool fits(goodform::sub_form form) { return !form.exists() || fitsEach(form, fitsValue<T>); }
};

using Bytes = std::vector<char>;

// Byte vectors read from an array take each element as a signed byte (0 where one is not accepted);
// a bin value gives its bytes.
inline bool fitsBytes(goodform::sub_form form)
{
    return !form.exists() || form.is_binary()
           || fitsEach(form, [](goodform::sub_form element) { return element.int8().has_value(); });
}

inline void appendBytes(goodform::sub_form form, Bytes &member)
{
    if (const auto bin = form.binary()) {
        member.insert(member.end(), bin->data, bin->data + bin->size);
        return;
    }
    form.for_each([&member](goodform::sub_form element, std::size_t) {
        member.push_back(char(element.int8().value_or(0)));
    });
}

template<class T>
struct Binary
{
    static_assert(std::is_same_v<T, Bytes>);
    static std::any write(const Bytes &value) { return value; }
    static void pack(const Bytes &value, goodform::packer &out) { out.bin(value.data(), value.size()); }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        if (const auto bin = form.binary())
            member.insert(member.end(), bin->data, bin->data + bin->size);
        else if (form.is_array() && form.size() > 0)
            throw std::bad_any_cast();
        return true;
    }
    static bool fits(goodform::sub_form form)
    {
        return !form.exists() || form.is_binary() || (form.is_array() && form.size() == 0);
    }
};

template<class T>
struct BinaryOrBytes
{
    static_assert(std::is_same_v<T, Bytes>);
    static std::any write(const Bytes &value) { return value; }
    static void pack(const Bytes &value, goodform::packer &out) { Binary<Bytes>::pack(value, out); }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        appendBytes(form, member);
        return true;
    }
    static bool fits(goodform::sub_form form) { return fitsBytes(form); }
};

template<class T>
struct ByteArray
{
    static_assert(std::is_same_v<T, Bytes>);
    static std::any write(const Bytes &value)
    {
        return std::vector<std::any>(value.begin(), value.end());
    }
    static void pack(const Bytes &value, goodform::packer &out)
    {
        out.array_header(value.size());
        for (const char byte : value)
            out.value(byte);
    }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        appendBytes(form, member);
        return true;
    }
    static bool fits(goodform::sub_form form) { return fitsBytes(form); }
};

inline char lowByte(goodform::sub_form form)
{
    return char(std::uint8_t(form.int32().value_or(0) & 0xff));
}

template<class T>
struct LowByte
{
    static_assert(std::is_same_v<T, char>);
    static std::any write(char value) { return value; }
    static void pack(char value, goodform::packer &out) { out.value(value); }
    static bool read(goodform::sub_form form, char &member)
    {
        member = lowByte(form);
        return true;
    }
    static bool fits(goodform::sub_form form) { return !form.exists() || form.int32().has_value(); }
};

template<>
struct LowByte<Bytes>
{
    static std::any write(const Bytes &value) { return ByteArray<Bytes>::write(value); }
    static void pack(const Bytes &value, goodform::packer &out) { ByteArray<Bytes>::pack(value, out); }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        form.for_each([&member](goodform::sub_form element, std::size_t) { member.push_back(lowByte(element)); });
        return true;
    }
    static bool fits(goodform::sub_form form)
    {
        return !form.exists() || fitsEach(form, [](goodform::sub_form element) { return element.int32().has_value(); });
    }
};

template<class E>
struct EnumName
{
    static_assert(std::is_enum_v<E>);
    static std::any write(E value) { return enumToString(value); }
    static void pack(E value, goodform::packer &out) { out.value(enumToString(value)); }
    static bool read(goodform::sub_form form, E &member)
    {
        const std::string text = form.string().value_or(std::string());
        if (text.empty())
            return false;
        member = enumFromString<E>(text);
        return true;
    }
    static bool fits(goodform::sub_form form)
    {
        if (!form.exists())
            return true;
        const std::optional<std::string> text = form.string();
        if (!text)
            return false;
        if (text->empty())
            return true;
        try {
            (void)enumFromString<E>(*text);
            return true;
        } catch (const std::runtime_error &) {
            return false;
        }
    }
};

// A value for an argument map that the map's writer writes straight from where it lives, in the form
// Form gives it (Plain: a record as its map, a list of records as an array of maps). value must outlive
// the writing of the map; temporaries are refused for that reason.
template<template<class> class Form = Plain, class T>
goodform::writable direct(const T &value)
{
    return goodform::writable(&value, [](const void *source, goodform::packer &out) {
        Form<T>::pack(*static_cast<const T *>(source), out);
    });
}

template<template<class> class Form = Plain, class T>
goodform::writable direct(const T &&value) = delete;

} // namespace ferrolink::record

#define FERROLINK_RECORD_ACCESSORS(Type, name, Name, Form)                                           \
    Type get##Name() const { return name; }                                                          \
    void set##Name(Type newValue) { name = std::move(newValue); }

#define FERROLINK_RECORD_MEMBER(Type, name, Name, Form) Type name{};

#define FERROLINK_RECORD_WRITE(Type, name, Name, Form)                                               \
    map.emplace(#name, ::ferrolink::record::Form<Type>::write(name));

#define FERROLINK_RECORD_KEY(Type, name, Name, Form) #name,

#define FERROLINK_RECORD_PACK(Type, name, Name, Form)                                                \
    case ::ferrolink::record::indexOf(keys, #name):                                                  \
        ::ferrolink::record::Form<Type>::pack(record.name, out);                                     \
        break;

#define FERROLINK_RECORD_READ(Type, name, Name, Form)                                                \
    if (!::ferrolink::record::Form<Type>::read(found[Codec::order.slot[field++]], name))             \
        return;

#define FERROLINK_RECORD_FITS(Type, name, Name, Form)                                                \
    if (!::ferrolink::record::Form<Type>::fits(found[order.slot[field++]]))                          \
        return false;

#define FERROLINK_DECLARE_RECORD(Class, FIELDS)                                                      \
    class Class;                                                                                     \
    namespace ferrolink::record {                                                                    \
    template<>                                                                                       \
    struct FERROLINK_EXPORT Codec<::Class>                                                           \
    {                                                                                                \
        static constexpr std::string_view keys[] = {FIELDS(FERROLINK_RECORD_KEY)};                   \
        static constexpr KeyOrder<std::size(keys)> order = keyOrder(keys);                           \
        static void write(const ::Class &record, goodform::packer &out);                             \
        static bool fits(goodform::sub_form form);                                                   \
    };                                                                                               \
    }                                                                                                \
    class FERROLINK_EXPORT Class                                                                     \
    {                                                                                                \
    public:                                                                                          \
        Class();                                                                                     \
        Class(const Class &other);                                                                   \
        Class(Class &&other) noexcept;                                                               \
        Class &operator=(const Class &other);                                                        \
        Class &operator=(Class &&other) noexcept;                                                    \
        virtual ~Class();                                                                            \
        void readFrom(const Class &other);                                                           \
        std::map<std::string, std::any> serialization();                                             \
        void deserialization(goodform::sub_form form);                                               \
        FIELDS(FERROLINK_RECORD_ACCESSORS)                                                           \
    private:                                                                                         \
        friend struct ::ferrolink::record::Codec<Class>;                                             \
        FIELDS(FERROLINK_RECORD_MEMBER)                                                              \
    };

#define FERROLINK_DEFINE_RECORD(Class, FIELDS)                                                       \
    Class::Class() = default;                                                                        \
    Class::Class(const Class &) = default;                                                           \
    Class::Class(Class &&) noexcept = default;                                                       \
    Class &Class::operator=(const Class &) = default;                                                 \
    Class &Class::operator=(Class &&) noexcept = default;                                             \
    Class::~Class() = default;                                                                       \
    void Class::readFrom(const Class &other) { *this = other; }                                      \
    std::map<std::string, std::any> Class::serialization()                                           \
    {                                                                                                \
        std::map<std::string, std::any> map;                                                         \
        FIELDS(FERROLINK_RECORD_WRITE)                                                               \
        return map;                                                                                  \
    }                                                                                                \
    void Class::deserialization(goodform::sub_form form)                                             \
    {                                                                                                \
        using Codec = ::ferrolink::record::Codec<Class>;                                             \
        goodform::sub_form found[Codec::order.size];                                                 \
        form.lookup(Codec::order.sorted.data(), Codec::order.size, found);                           \
        std::size_t field = 0;                                                                       \
        FIELDS(FERROLINK_RECORD_READ)                                                                \
    }                                                                                                \
    bool ferrolink::record::Codec<Class>::fits(goodform::sub_form form)                              \
    {                                                                                                \
        if (!form.is_map())                                                                          \
            return false;                                                                            \
        goodform::sub_form found[order.size];                                                        \
        form.lookup(order.sorted.data(), order.size, found);                                         \
        std::size_t field = 0;                                                                       \
        FIELDS(FERROLINK_RECORD_FITS)                                                                \
        return true;                                                                                 \
    }                                                                                                \
    void ferrolink::record::Codec<Class>::write(const Class &record, goodform::packer &out)          \
    {                                                                                                \
        /* Unrolled, the loop becomes the members' writes in key order, with nothing looked up. */   \
        out.map_header(order.size);                                                                  \
        _Pragma("GCC unroll 64") for (std::size_t i = 0; i < order.size; ++i)                        \
        {                                                                                            \
            out.value(order.sorted[i]);                                                              \
            switch (order.field[i]) {                                                                \
                FIELDS(FERROLINK_RECORD_PACK)                                                        \
            }                                                                                        \
        }                                                                                            \
    }

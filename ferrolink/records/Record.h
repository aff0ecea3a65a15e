#pragma once

#include "BusEnums.h"
#include "ferrolink_export.h"

#include <goodform/form.h>

#include <any>
#include <cstdint>
#include <map>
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
};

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
    static bool read(goodform::sub_form form, T &member)
    {
        if constexpr (IsRecord<T>::value) {
            T fresh;
            fresh.deserialization(form);
            member = std::move(fresh);
        } else {
            member = Scalar<T>::read(form);
        }
        return true;
    }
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
    static bool read(goodform::sub_form form, std::vector<T> &member)
    {
        appendElements(form, member);
        return true;
    }
};

using Bytes = std::vector<char>;

// Byte vectors read from an array take each element as a signed byte (0 where one is not accepted);
// a bin value gives its bytes.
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
    static bool read(goodform::sub_form form, Bytes &member)
    {
        if (const auto bin = form.binary())
            member.insert(member.end(), bin->data, bin->data + bin->size);
        else if (form.is_array() && form.size() > 0)
            throw std::bad_any_cast();
        return true;
    }
};

template<class T>
struct BinaryOrBytes
{
    static_assert(std::is_same_v<T, Bytes>);
    static std::any write(const Bytes &value) { return value; }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        appendBytes(form, member);
        return true;
    }
};

template<class T>
struct ByteArray
{
    static_assert(std::is_same_v<T, Bytes>);
    static std::any write(const Bytes &value)
    {
        return std::vector<std::any>(value.begin(), value.end());
    }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        appendBytes(form, member);
        return true;
    }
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
    static bool read(goodform::sub_form form, char &member)
    {
        member = lowByte(form);
        return true;
    }
};

template<>
struct LowByte<Bytes>
{
    static std::any write(const Bytes &value) { return ByteArray<Bytes>::write(value); }
    static bool read(goodform::sub_form form, Bytes &member)
    {
        form.for_each([&member](goodform::sub_form element, std::size_t) { member.push_back(lowByte(element)); });
        return true;
    }
};

template<class E>
struct EnumName
{
    static_assert(std::is_enum_v<E>);
    static std::any write(E value) { return enumToString(value); }
    static bool read(goodform::sub_form form, E &member)
    {
        const std::string text = form.string().value_or(std::string());
        if (text.empty())
            return false;
        member = enumFromString<E>(text);
        return true;
    }
};

} // namespace ferrolink::record

#define FERROLINK_RECORD_ACCESSORS(Type, name, Name, Form)                                           \
    Type get##Name() const { return name; }                                                          \
    void set##Name(Type newValue) { name = std::move(newValue); }

#define FERROLINK_RECORD_MEMBER(Type, name, Name, Form) Type name{};

#define FERROLINK_RECORD_WRITE(Type, name, Name, Form)                                               \
    map.emplace(#name, ::ferrolink::record::Form<Type>::write(name));

#define FERROLINK_RECORD_READ(Type, name, Name, Form)                                                \
    if (!::ferrolink::record::Form<Type>::read(form[#name], name))                                   \
        return;

#define FERROLINK_DECLARE_RECORD(Class, FIELDS)                                                      \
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
        FIELDS(FERROLINK_RECORD_READ)                                                                \
    }

#pragma once

#include "goodform_export.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace goodform {

// Raised by the decoders for bytes that are not one complete, well-formed MessagePack value. It is the
// only error the decoders raise for bad input; callers catch it and treat the message as unreadable.
class GOODFORM_EXPORT decode_error : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

struct node;

// The bytes of a decoded bin value; they live as long as the form they came from.
struct bytes_view
{
    const char *data = nullptr;
    std::size_t size = 0;
};

// A read-only view of one decoded value, or of no value at all (a missing key, an index past the end,
// a lookup in something that is not a map). Every reader answers with an empty optional when the value
// is absent or of a kind it does not accept, so callers never test the kind first. A view is only valid
// while the form it came from lives.
class GOODFORM_EXPORT sub_form
{
public:
    sub_form() = default;

    bool exists() const { return m_node != nullptr; }
    bool is_nil() const;
    bool is_map() const;
    bool is_array() const;
    bool is_string() const;
    bool is_binary() const;

    // Map lookup. Entries are taken in wire order up to the first one whose key is not a string; a key
    // that appears twice takes its later value.
    sub_form operator[](std::string_view key) const;
    // Many keys in one pass over the map: found[i] becomes (*this)[keys[i]] for each of the count keys.
    // The keys must be distinct and in ascending byte order; a map written in that order too (as this
    // kit writes) then costs one key comparison per entry.
    void lookup(const std::string_view *keys, std::size_t count, sub_form *found) const;
    // Array element, absent past the end or when this is not an array.
    sub_form at(std::size_t index) const;
    // Elements of an array, entries of a map, 0 for anything else.
    std::size_t size() const;

    // Numbers are accepted whatever their wire form (any integer width, float 32 or float 64) when the
    // value fits the target exactly: 3.0 reads as the integer 3, 3.5 does not; a float 64 reads as a
    // float 32 only when no precision is lost.
    std::optional<bool> boolean() const { return read<bool>(); }
    std::optional<std::int8_t> int8() const { return read<std::int8_t>(); }
    std::optional<std::uint8_t> uint8() const { return read<std::uint8_t>(); }
    std::optional<std::int32_t> int32() const { return read<std::int32_t>(); }
    std::optional<std::int64_t> int64() const { return read<std::int64_t>(); }
    std::optional<float> float32() const { return read<float>(); }
    std::optional<double> float64() const { return read<double>(); }
    std::optional<std::string> string() const;
    std::optional<std::string_view> string_view() const;
    std::optional<bytes_view> binary() const;

    // Calls f(element, index) for each element of an array, in order; nothing for any other value.
    template<class F>
    void for_each(F &&f) const
    {
        if (!is_array())
            return;
        const std::size_t count = size();
        for (std::size_t i = 0; i < count; ++i)
            f(at(i), i);
    }

private:
    friend class form;
    explicit sub_form(const node *n) : m_node(n) {}

    // The readers above are built here, in the caller, from a plain result: a small optional returned
    // from a library call comes back through memory, which costs more than the reading itself.
    template<class T>
    std::optional<T> read() const
    {
        T value{};
        if (get(value))
            return value;
        return std::nullopt;
    }
    bool get(bool &out) const;
    bool get(std::int8_t &out) const;
    bool get(std::uint8_t &out) const;
    bool get(std::int32_t &out) const;
    bool get(std::int64_t &out) const;
    bool get(float &out) const;
    bool get(double &out) const;

    const node *m_node = nullptr;
};

// Owns one decoded MessagePack value; hands out views of it.
class GOODFORM_EXPORT form
{
public:
    form();
    form(form &&other) noexcept;
    form &operator=(form &&other) noexcept;
    ~form();

    // The decoded value; absent when nothing was decoded (an empty input).
    sub_form root() const;
    sub_form operator[](std::string_view key) const { return root()[key]; }

private:
    friend GOODFORM_EXPORT form decode(const char *data, std::size_t size);

    const node *m_root = nullptr;
    std::unique_ptr<void, void (*)(void *)> m_zone{nullptr, nullptr};
};

} // namespace goodform

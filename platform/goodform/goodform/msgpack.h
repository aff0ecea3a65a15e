#pragma once

#include "goodform/form.h"

#include <any>
#include <iosfwd>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace goodform {

// The value tree the writer takes: maps with text keys, arrays and byte vectors of std::any.
using object = std::map<std::string, std::any>;
using array = std::vector<std::any>;
using binary = std::vector<char>;

// Raised by the writer for a value it cannot represent: a type outside the table below, or a string,
// byte vector, array or map longer than MessagePack can count (2^32 - 1). A programming error, not
// bad input.
class GOODFORM_EXPORT encode_error : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// Writes one value as MessagePack. Numbers keep the width of their C++ type and are never shortened:
//   int d2 + 4 bytes, long long / long d3 + 8, short d1 + 2, signed char d0 + 1,
//   unsigned char cc, unsigned short cd, unsigned int ce, unsigned long (long) cf,
//   float ca, double cb, bool c2/c3, an empty std::any or nullptr c0;
//   char alone is written compactly as a signed byte: a fixint for -32..127, d0 + byte otherwise.
// std::string is str, binary is bin, array is array, object is map (keys in ascending byte order);
// strings, byte vectors, arrays and maps take the shortest header for their length.
GOODFORM_EXPORT void write(std::ostream &out, const std::any &value);
GOODFORM_EXPORT void write(std::ostream &out, const object &value);
// Append to a bus body, whichever byte type it holds.
GOODFORM_EXPORT void write(std::vector<char> &out, const object &value);
GOODFORM_EXPORT void write(std::vector<unsigned char> &out, const object &value);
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

#include "FineGrayRawImp.h"

#include "GrevalinResult.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string_view>

namespace LED {

namespace {

const std::vector<int> kDefaultColumns{0, 5, 10, 15};

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a field that is wholly a decimal number (white space around it allowed, a leading '+' or
// '-', a fraction and an exponent), independent of the process locale, which a Qt client sets from
// the environment (a comma locale would otherwise cut "12.5" to 12). False for an empty field, one
// with anything else in it ("0x10", "12abc"), and a number that is not finite or does not fit a float.
bool parseField(std::string_view field, float &out)
{
    std::size_t first = 0;
    while (first < field.size() && isCSpace(field[first]))
        ++first;
    std::size_t last = field.size();
    while (last > first && isCSpace(field[last - 1]))
        --last;
    const char *begin = field.data() + first;
    const char *end = field.data() + last;
    if (begin < end && *begin == '+') {
        ++begin;
        if (begin < end && (*begin == '+' || *begin == '-'))
            return false;
    }
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::general);
    if (error != std::errc() || stop != end)
        return false;
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX))
        return false;
    out = static_cast<float>(value);
    return true;
}

// Splits at every delimiter; consecutive delimiters give empty fields, a trailing one no extra field.
void splitLine(std::string_view line, char delim, std::vector<std::string_view> &fields)
{
    fields.clear();
    std::size_t start = 0;
    while (start < line.size()) {
        const std::size_t pos = line.find(delim, start);
        if (pos == std::string_view::npos) {
            fields.push_back(line.substr(start));
            return;
        }
        fields.push_back(line.substr(start, pos - start));
        start = pos + 1;
    }
}

} // namespace

FineGrayRawImp::FineGrayRawImp() = default;
FineGrayRawImp::FineGrayRawImp(const FineGrayRawImp &other) = default;
FineGrayRawImp::~FineGrayRawImp() = default;
FineGrayRawImp &FineGrayRawImp::operator=(const FineGrayRawImp &other) = default;

int FineGrayRawImp::LoadRadData(std::string path, char delim, std::vector<int> cols, int headerLines)
{
    const std::vector<int> &columns = cols.size() == 4 ? cols : kDefaultColumns;

    // A folder opens as a stream that reads nothing, which would pass for an empty file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error))
        return kRadFileOpenFailed;
    std::ifstream in(path);
    if (!in.is_open())
        return kRadFileOpenFailed;
    // A file that opens replaces the table: coefficients computed over two files' samples would mix
    // two measurements.
    const auto clearTable = [this] {
        gray.clear();
        for (std::vector<float> &channel : ch)
            channel.clear();
        sampleCount = 0;
    };
    clearTable();

    std::string line;
    int attempts = 0;
    while (in.good() && attempts < headerLines) {
        std::getline(in, line);
        ++attempts;
    }
    if (attempts < headerLines - 1)
        return kRadHeaderTooShort;

    // A field that is no number refuses the whole file: none of its lines stay.
    const auto refuseFile = [&clearTable] {
        clearTable();
        return kRadNumberInvalid;
    };
    int previousLevel = 0;
    std::vector<std::string_view> fields;
    float values[4] = {};
    while (in.good()) {
        if (!std::getline(in, line))
            break;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        splitLine(line, delim, fields);
        for (int c = 0; c < 4; ++c) {
            const int column = columns[std::size_t(c)];
            if (column < 0 || std::size_t(column) >= fields.size()) {
                sampleCount = int(gray.size());
                return kRadColumnMissing;
            }
            if (!parseField(fields[std::size_t(column)], values[c]))
                return refuseFile();
        }
        if (float(previousLevel) > values[0]) {
            sampleCount = int(gray.size());
            return kRadGrayDecreasing;
        }
        // Past here the gray value is >= 0; it must also fit the integer level it is cut to.
        if (values[0] >= 2147483648.0f)
            return refuseFile();
        previousLevel = static_cast<int>(values[0]);
        gray.push_back(float(previousLevel));
        ch[0].push_back(values[1]);
        ch[1].push_back(values[2]);
        ch[2].push_back(values[3]);
    }
    sampleCount = int(gray.size());
    return kGrevalinOk;
}

int FineGrayRawImp::num_sample() const
{
    return sampleCount;
}

int FineGrayRawImp::max_gray_scale() const
{
    if (sampleCount <= 0)
        return -1;
    return static_cast<int>(gray[std::size_t(sampleCount) - 1]);
}

} // namespace LED

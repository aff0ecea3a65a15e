#include "FineGrayRawImp.h"

#include "GrevalinResult.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <fstream>
#include <string_view>

namespace LED {

namespace {

const std::vector<int> kDefaultColumns{0, 5, 10, 15};

bool isCSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Reads a field the way atof does in the C locale: leading white space skipped, the longest numeric
// prefix taken, 0 when there is none. Independent of the process locale, which a Qt client sets
// from the environment (a comma locale would otherwise cut "12.5" to 12). False when the number is
// not finite or does not fit a float.
bool parseField(std::string_view field, float &out)
{
    std::size_t i = 0;
    while (i < field.size() && isCSpace(field[i]))
        ++i;
    const char *begin = field.data() + i;
    const char *end = field.data() + field.size();
    if (begin < end && *begin == '+' && !(begin + 1 < end && (begin[1] == '-' || begin[1] == '+')))
        ++begin;
    double value = 0.0;
    const auto result = std::from_chars(begin, end, value);
    if (result.ec == std::errc::invalid_argument)
        value = 0.0;
    else if (result.ec != std::errc())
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

    std::ifstream in(path);
    if (!in.is_open())
        return kRadFileOpenFailed;

    std::string line;
    int attempts = 0;
    while (in.good() && attempts < headerLines) {
        std::getline(in, line);
        ++attempts;
    }
    if (attempts < headerLines - 1)
        return kRadHeaderTooShort;

    // Samples of earlier loads stay; only the lines of this load must not step down.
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
            if (!parseField(fields[std::size_t(column)], values[c])) {
                sampleCount = int(gray.size());
                return kRadNumberInvalid;
            }
        }
        if (float(previousLevel) > values[0]) {
            sampleCount = int(gray.size());
            return kRadGrayDecreasing;
        }
        // Past here the gray value is >= 0; it must also fit the integer level it is cut to.
        if (values[0] >= 2147483648.0f) {
            sampleCount = int(gray.size());
            return kRadNumberInvalid;
        }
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

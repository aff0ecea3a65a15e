#include "GrevalinImp.h"

#include "FineGrayRawImp.h"
#include "GrevalinResult.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>

namespace LED {

namespace {

// Brightness ratios are kept between half and full brightness (NaN counts as below).
float clampRatio(float ratio)
{
    if (ratio > 1.0f)
        return 1.0f;
    if (!(ratio >= 0.5f))
        return 0.5f;
    return ratio;
}

} // namespace

GrevalinImp::GrevalinImp() = default;
GrevalinImp::~GrevalinImp() = default;

GrevalinImp &GrevalinImp::operator=(const GrevalinImp &)
{
    return *this;
}

int GrevalinImp::CalcFineGrayCoef(const FineGrayRawImp *raw, std::vector<std::vector<float>> &coefs, int level,
                                  std::vector<float> ratios)
{
    float channelRatio[3] = {1.0f, 1.0f, 1.0f};
    switch (ratios.size()) {
    case 0:
        break;
    case 1:
        std::fill(std::begin(channelRatio), std::end(channelRatio), clampRatio(ratios[0]));
        break;
    case 3:
        for (std::size_t c = 0; c < 3; ++c)
            channelRatio[c] = clampRatio(ratios[c]);
        break;
    default:
        return kBadRatioCount;
    }
    if (!raw)
        return kGrayRangeTooShort;

    // A level the caller's memory cannot hold is reported like data the offsets cannot come from:
    // no exception leaves the library.
    try {
        std::vector<float> lists[3];
        for (std::size_t c = 0; c < 3; ++c) {
            const int result = CalcSingleChannelCoef(raw->gray, raw->ch[c], lists[c], level, channelRatio[c]);
            if (result != kGrevalinOk)
                return result;
        }
        std::vector<std::vector<float>> result(std::make_move_iterator(std::begin(lists)),
                                               std::make_move_iterator(std::end(lists)));
        coefs.swap(result);
    } catch (const std::bad_alloc &) {
        return kOffsetsUnavailable;
    }
    return kGrevalinOk;
}

int GrevalinImp::CalcSingleChannelCoef(const std::vector<float> &gray, const std::vector<float> &values,
                                       std::vector<float> &coef, int level, float ratio)
{
    const std::size_t n = gray.size();
    if (n == 0 || gray[n - 1] < static_cast<float>(std::int64_t(level) + 1))
        return kGrayRangeTooShort;
    if (values.size() != n)
        return kChannelLengthMismatch;
    if (level < 0)
        return kOffsetsUnavailable;
    ratio = clampRatio(ratio);

    // Target: a straight line from black to ratio x the top reading; gray[n - 1] >= level + 1 >= 1.
    const double scale = double(values[n - 1]) * double(ratio) / double(gray[n - 1]);

    // For each sample up to the first one above level: the measured segment [j, j + 1] that holds the
    // sample's target value, the one nearest in gray level when several do (earliest on ties).
    // Segment 0 stands in only when none does.
    const std::size_t tableSize = std::size_t(level) + 2;
    std::vector<std::size_t> bracket(std::min(tableSize, n), 0);
    std::size_t filled = 0;
    for (std::size_t k = 0; k + 1 < n; ++k) {
        if (k >= tableSize)
            return kOffsetsUnavailable; // more samples at or below level than gray levels
        const double g = gray[k];
        const double t = g * scale;
        std::size_t best = 0;
        bool holds = false;
        for (std::size_t j = 0; j + 1 < n; ++j) {
            if (double(values[j]) <= t && t < double(values[j + 1])
                && (!holds || std::fabs(double(gray[best]) - g) > std::fabs(double(gray[j]) - g))) {
                best = j;
                holds = true;
            }
        }
        bracket[k] = best;
        filled = k + 1;
        if (g > double(level))
            break;
    }

    // Offsets by gray level: for every integer gray level m from the first sample up to the first
    // level above `level`, how far along the gray axis the measured curve reaches m's target value.
    const std::size_t levels = std::size_t(level) + 2;
    std::vector<float> offsets(levels, 0.0f);
    std::vector<bool> reached(levels, false);
    bool reachedTop = false;
    for (std::size_t i = 0; i <= std::size_t(level) + 1 && !reachedTop; ++i) {
        // Data that ends at level + 1, or repeats a gray level where the table stopped, leaves
        // no segment to interpolate on.
        if (i + 1 >= n || i >= filled)
            return kOffsetsUnavailable;
        const std::size_t j0 = bracket[i];
        const double g0 = gray[j0];
        const double g1 = gray[j0 + 1];
        const double v0 = values[j0];
        const double v1 = values[j0 + 1];
        for (std::int64_t m = std::int64_t(gray[i]); double(m) < double(gray[i + 1]); ++m) {
            if (m < 0 || std::uint64_t(m) >= levels || reached[std::size_t(m)])
                return kOffsetsUnavailable;
            const double x = double(m) * scale;
            const double input = g0 + (x - v0) / (v1 - v0) * (g1 - g0);
            offsets[std::size_t(m)] = static_cast<float>(input - double(m));
            reached[std::size_t(m)] = true;
            if (m > level) {
                reachedTop = true;
                break;
            }
        }
    }

    // Each offset goes to its own level's slots, so every level from 1 to level + 1 needs one (level 0's
    // is 0 by definition): data starting above gray 1 has none below its first sample, and a flat
    // measured segment gives no finite one. Neither may reach the output as a plausible number.
    for (std::size_t m = 1; m < levels; ++m) {
        if (!reached[m] || !std::isfinite(offsets[m]))
            return kOffsetsUnavailable;
    }

    // 0, o1, o1, o2, o2, ..., o(level), o(level), o(level + 1).
    coef.assign(2 * std::size_t(level) + 2, 0.0f);
    for (std::size_t m = 1; m + 1 < levels; ++m) {
        coef[2 * m - 1] = offsets[m];
        coef[2 * m] = offsets[m];
    }
    coef.back() = offsets[levels - 1];
    return kGrevalinOk;
}

} // namespace LED

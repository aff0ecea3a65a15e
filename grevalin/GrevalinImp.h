#pragma once

#include "grevalin_export.h"

#include <vector>

namespace LED {

class FineGrayRawImp;

// The fine-grayscale algorithm: per channel, the gray-level offsets that bring the measured curve
// onto a straight line from black to the channel's (ratio-scaled) top reading.
class GREVALIN_EXPORT GrevalinImp
{
public:
    GrevalinImp();
    ~GrevalinImp();
    GrevalinImp &operator=(const GrevalinImp &other);

    // coefs receives three lists of 2 x level + 2 floats, or stays untouched on failure.
    int CalcFineGrayCoef(const FineGrayRawImp *raw, std::vector<std::vector<float>> &coefs, int level,
                         std::vector<float> ratios);

private:
    int CalcSingleChannelCoef(const std::vector<float> &gray, const std::vector<float> &values,
                              std::vector<float> &coef, int level, float ratio);
};

} // namespace LED

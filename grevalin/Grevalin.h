#pragma once

#include "grevalin_export.h"

#include <vector>

namespace LED {

class FineGrayRaw;
class GrevalinImp;

// Public face of the fine-grayscale algorithm; holds no state and can be reused.
class GREVALIN_EXPORT Grevalin
{
public:
    Grevalin();
    Grevalin(const Grevalin &other);
    Grevalin &operator=(const Grevalin &other);
    ~Grevalin();

    int CalcFineGrayCoef(const FineGrayRaw &raw, std::vector<std::vector<float>> &coefs, int level,
                         std::vector<float> ratios);

private:
    GrevalinImp *m_imp;
};

} // namespace LED

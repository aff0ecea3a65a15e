#pragma once

#include "grevalin_export.h"

#include <string>
#include <vector>

namespace LED {

class FineGrayRawImp;
class Grevalin;

// Public face of the radiance table; each object owns its own table (copies copy it).
class GREVALIN_EXPORT FineGrayRaw
{
public:
    FineGrayRaw();
    FineGrayRaw(const FineGrayRaw &other);
    FineGrayRaw &operator=(const FineGrayRaw &other);
    ~FineGrayRaw();

    int LoadRadData(std::string path, char delim, std::vector<int> cols, int headerLines);

private:
    friend class Grevalin;
    FineGrayRawImp *m_imp;
};

} // namespace LED

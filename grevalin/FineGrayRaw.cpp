/*
 * Forwards the public class to a heap-allocated implementation that the constructors create and
 * the destructor deletes, so assignment copies the table into the existing object instead of
 * allocating another.
 */
#include "FineGrayRaw.h"

#include "FineGrayRawImp.h"

namespace LED {

FineGrayRaw::FineGrayRaw()
    : m_imp(new FineGrayRawImp)
{
}

FineGrayRaw::FineGrayRaw(const FineGrayRaw &other)
    : m_imp(new FineGrayRawImp(*other.m_imp))
{
}

FineGrayRaw &FineGrayRaw::operator=(const FineGrayRaw &other)
{
    if (this != &other)
        *m_imp = *other.m_imp;
    return *this;
}

FineGrayRaw::~FineGrayRaw()
{
    delete m_imp;
}

int FineGrayRaw::LoadRadData(std::string path, char delim, std::vector<int> cols, int headerLines)
{
    return m_imp->LoadRadData(std::move(path), delim, std::move(cols), headerLines);
}

} // namespace LED

/*
 * Forwards the public calculation to a GrevalinImp that the object creates and deletes itself.
 */
#include "Grevalin.h"

#include "FineGrayRaw.h"
#include "GrevalinImp.h"

namespace LED {

Grevalin::Grevalin()
    : m_imp(new GrevalinImp)
{
}

// Sharing the pointer instead would make both destructors delete the same object.
Grevalin::Grevalin(const Grevalin &)
    : m_imp(new GrevalinImp)
{
}

Grevalin &Grevalin::operator=(const Grevalin &)
{
    return *this;
}

Grevalin::~Grevalin()
{
    delete m_imp;
}

int Grevalin::CalcFineGrayCoef(const FineGrayRaw &raw, std::vector<std::vector<float>> &coefs, int level,
                               std::vector<float> ratios)
{
    return m_imp->CalcFineGrayCoef(raw.m_imp, coefs, level, std::move(ratios));
}

} // namespace LED

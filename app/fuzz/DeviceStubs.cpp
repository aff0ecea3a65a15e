// The device calls that the feature list's reading makes before it decodes a block. The fuzz target
// hands blocks to the decoder itself and never reads a card, so these only satisfy the linker (the
// device library would bring the whole bus library and the simulated wall with it).

#include <DAPI.h>

#include <cstdlib>

namespace DAPI {

QByteArray ReadRCFPGARegister(quint8, quint8, quint32, quint16, bool, int)
{
    std::abort();
}

QByteArray GetRCFPGARegister()
{
    std::abort();
}

} // namespace DAPI

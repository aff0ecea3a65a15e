// The device calls that the feature list's reading makes before it decodes a block. The fuzz target
// hands blocks to the decoder itself and never reads a card, so these only satisfy the linker (the
// device library would bring the whole bus library and the simulated wall with it).

#include <device/CardHandle.h>

#include <cstdlib>

QByteArray CardHandle::ReadRCFPGARegister(quint8, quint8, quint32, quint16, bool, int) const
{
    std::abort();
}

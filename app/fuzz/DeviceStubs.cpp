// The device calls that the feature list's reading makes before it decodes a block. The fuzz target
// hands blocks to the decoder itself and never reads a card, so these only satisfy the linker (the
// device library would bring the whole bus library and the simulated wall with it).

#include <device/CardHandle.h>

#include <cstdlib>

QByteArray CardHandle::ReadRCFPGARegister(quint8, quint8, quint32, quint16, bool, int) const
{
    std::abort();
}

// The picture-in-picture controller's calls to the card, which the HDMI target never makes: it hands
// the controller's record maps the records itself.
bool CardHandle::allPipOptions(std::vector<PipModeEntity> &, bool, long long) const
{
    std::abort();
}

bool CardHandle::insertPipInfo(bool &, const PipModeEntity &, bool, long long) const
{
    std::abort();
}

bool CardHandle::deletePip(bool &, int, bool, long long) const
{
    std::abort();
}

bool CardHandle::setCurPip(bool &, int, bool, long long) const
{
    std::abort();
}

bool CardHandle::getCurPip(int &, bool, long long) const
{
    std::abort();
}

bool CardHandle::setArea(bool &, const Resolution &, bool, bool, long long) const
{
    std::abort();
}

bool CardHandle::getArea(Resolution &, bool, long long) const
{
    std::abort();
}

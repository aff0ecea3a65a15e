#include "NavigatorReplies.h"

#include "AbstractWidget.h"
#include "PageNavigator.h"

NavigatorReplies::NavigatorReplies(PageNavigator *navigator)
    : m_navigator(navigator)
{
}

QByteArray NavigatorReplies::currentName() const
{
    return m_navigator->currentName();
}

void NavigatorReplies::deliver(const QByteArray &name, Reply reply, const QByteArray &data)
{
    auto *page = qobject_cast<AbstractWidget *>(m_navigator->page(name));
    if (!page)
        return;
    switch (reply) {
    case Reply::HdmiVersion:
        page->onParseReadHDMIVersion(data);
        break;
    case Reply::SCFPGARegister:
        page->onParseReadSCFPGARegister(data);
        break;
    case Reply::Brightness:
        page->onParseReadBrightness(data);
        break;
    case Reply::MCUAppVersion:
        page->onParseReadMCUAppVersion(data);
        break;
    case Reply::MCUBootVersion:
        page->onParseReadMCUBootVersion(data);
        break;
    case Reply::Contrast:
        page->onParseReadContrast(data);
        break;
    case Reply::ColorTemperature:
        page->onParseReadColorTemperature(data);
        break;
    case Reply::Saturation:
        page->onParseReadSaturation(data);
        break;
    case Reply::AndroidVersion:
        page->onParseReadAndroidVersion(data);
        break;
    }
}

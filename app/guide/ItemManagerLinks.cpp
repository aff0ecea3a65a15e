/*
 * Disconnects each recorded link, then forgets them, so a repeated clear does nothing.
 */
#include "ItemManagerLinks.h"

void ItemManagerLinks::clear()
{
    for (const QMetaObject::Connection &link : qAsConst(m_links))
        QObject::disconnect(link);
    m_links.clear();
}

/*
 * Keeps one process-wide byte image; callers copy ranges out and write ranges in under a mutex,
 * and each successful write is followed by a signal.
 */
#include "DataManager9K.h"

#include <algorithm>

DataManager9K *DataManager9K::instance()
{
    static DataManager9K manager;
    return &manager;
}

DataManager9K::DataManager9K(QObject *parent) : QObject(parent), m_image(kSize, '\0')
{
}

QByteArray DataManager9K::get9kPara(uint address, ushort length) const
{
    QByteArray bytes(length, '\0');
    QMutexLocker lock(&m_mutex);
    if (address < uint(kSize)) {
        // From address 9210 with length 10, 6 bytes are copied and the last 4 stay 0.
        const int available = qMin(int(length), kSize - int(address));
        bytes.replace(0, available, m_image.constData() + address, available);
    }
    return bytes;
}

bool DataManager9K::set9kPara(const QByteArray &data, uint address, ushort length)
{
    if (address >= uint(kSize))
        return false;
    const int count = std::min({int(length), data.size(), kSize - int(address)});
    if (count <= 0)
        return false;
    {
        QMutexLocker lock(&m_mutex);
        m_image.replace(int(address), count, data.constData(), count);
    }
    // Sent after the lock is released: a directly connected slot that calls get9kPara would
    // otherwise deadlock on the non-recursive mutex.
    emit sig_9KParaChanged(address, ushort(count));
    return true;
}

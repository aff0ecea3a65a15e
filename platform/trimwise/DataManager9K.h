#pragma once

#include "trimwise_export.h"

#include <QByteArray>
#include <QMutex>
#include <QObject>

// The program-wide image of the receiving cards' parameter registers, addresses 0 to 9215. Pages
// read and fill it; every change is announced with its place.
class TRIMWISE_EXPORT DataManager9K : public QObject
{
    Q_OBJECT

public:
    static constexpr int kSize = 9216;

    static DataManager9K *instance();

    // length bytes from address; bytes beyond the image read as 0.
    QByteArray get9kPara(uint address, ushort length) const;
    // Stores the first length bytes of data at address (no more than data holds, and nothing beyond
    // the image) and announces the change; false when nothing could be stored.
    bool set9kPara(const QByteArray &data, uint address, ushort length);

signals:
    void sig_9KParaChanged(uint address, ushort length);

private:
    explicit DataManager9K(QObject *parent = nullptr);

    mutable QMutex m_mutex;
    QByteArray m_image;
};

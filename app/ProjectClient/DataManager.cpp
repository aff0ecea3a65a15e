#include "DataManager.h"

#include <VDLUIHelper.h>

#include <QDebug>
#include <QFile>
#include <QStringList>

DataManager::DataManager(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<QPair<int, int>>();
    loadFile(productTablePath());
}

DataManager *DataManager::instance()
{
    static DataManager manager;
    return &manager;
}

QString DataManager::productTablePath()
{
    return VDLUIHelper::appParamDataLocation() + QStringLiteral("/ProInfo/proInfo.csv");
}

bool DataManager::loadFile(const QString &fileName)
{
    m_products.clear();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        // A last line without a line break is a line too. The text is read whole: QString::fromUtf8()
        // of a QByteArray ends at its first zero byte.
        const QByteArray bytes = file.readAll();
        const QStringList lines =
            QString::fromUtf8(bytes.constData(), bytes.size()).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
        for (QString line : lines) {
            line.remove(QLatin1Char('\r'));
            const QStringList fields = line.split(QLatin1Char(','));
            // A short or blank line names no product.
            if (fields.size() < 3)
                continue;
            // A header, or a size that is no positive number, gives no product rather than one of
            // 0 pixels.
            bool widthRead = false;
            bool heightRead = false;
            const int width = fields.at(1).toInt(&widthRead, 10);
            const int height = fields.at(2).toInt(&heightRead, 10);
            if (!widthRead || !heightRead || width <= 0 || height <= 0) {
                qWarning().noquote() << QStringLiteral("product table: no cabinet size in \"%1\", line skipped").arg(line);
                continue;
            }
            m_products.insert(fields.at(0), qMakePair(width, height));
        }
        file.close();
    }
    if (m_products.isEmpty()) {
        qDebug() << "file data get failed";
        return false;
    }
    return true;
}

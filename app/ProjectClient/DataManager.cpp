#include "DataManager.h"

#include <QCoreApplication>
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
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Parameter/ProInfo/proInfo.csv");
}

bool DataManager::loadFile(const QString &fileName)
{
    m_products.clear();
    QFile file(fileName);
    if (file.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::KeepEmptyParts);
        // The text after the last line break is not a line of the table.
        for (int i = 0; i + 1 < lines.size(); ++i) {
            QString line = lines.at(i);
            line.remove(QLatin1Char('\r'));
            const QStringList fields = line.split(QLatin1Char(','));
            // A short or blank line names no product.
            if (fields.size() < 3)
                continue;
            m_products.insert(fields.at(0), qMakePair(fields.at(1).toInt(nullptr, 10), fields.at(2).toInt(nullptr, 10)));
        }
        file.close();
    }
    if (m_products.isEmpty()) {
        qDebug() << "file data get failed";
        return false;
    }
    return true;
}

#pragma once

#include <QMap>
#include <QObject>
#include <QPair>
#include <QString>

// The cabinet products a wall can be built from, with their cabinet width and height in pixels,
// read from "<program folder>/Parameter/ProInfo/proInfo.csv" (name, width, height per line).
class DataManager : public QObject
{
    Q_OBJECT
public:
    explicit DataManager(QObject *parent = nullptr);
    static DataManager *instance();

    // Replaces the products with those of `fileName`; false when it cannot be read or holds none.
    bool loadFile(const QString &fileName);
    // By name, ascending; each value is (width, height), offered as combo-box item data.
    const QMap<QString, QPair<int, int>> &products() const { return m_products; }
    static QString productTablePath();

private:
    QMap<QString, QPair<int, int>> m_products;
};

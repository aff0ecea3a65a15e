/*
 * Receives a device program's upgrade record from the bus, converts it into the manager's own
 * worker record and passes it on, while the two queries give fixed answers. Each call leaves a
 * trace on standard output.
 */
#include "testUpgradeManager.h"

#include "UpgradeManager.h"

#include <iostream>

void testUpgradeManager::registerWorker(UpgradeVersionEntity info)
{
    // The strings are copied into byte arrays, so the worker no longer depends on info once this
    // call returns.
    OtaWorkerInfo worker;
    worker.type = qint32(info.getType());
    worker.otaKey = QByteArray::fromStdString(info.getOtaKey());
    worker.versionName = QByteArray::fromStdString(info.getVersionName());
    worker.versionCode = QByteArray::fromStdString(info.getVersionCode());
    worker.platform = QByteArray::fromStdString(info.getPlatform());
    worker.programName = QByteArray::fromStdString(info.getProgramName());

    std::cout << "SERVICE - registerWorker!!!!!" << std::endl
              << "Type:" << worker.type << std::endl
              << "otaKey:" << worker.otaKey.toStdString() << std::endl
              << "versionName:" << worker.versionName.toStdString() << std::endl
              << "versionCode:" << worker.versionCode.toStdString() << std::endl
              << "platform:" << worker.platform.toStdString() << std::endl
              << "programName:" << worker.programName.toStdString() << std::endl;

    // The manager takes the record on its own thread; at exit it may be gone already.
    UpgradeManager::addWorkerFromBus(worker);
}

// The answer is always 3, however many workers have been registered.
int testUpgradeManager::queryUpgradeNum()
{
    std::cout << "SERVICE - queryUpgradeNum!!!!!" << std::endl;
    return 3;
}

// Callers always get an empty string.
std::string testUpgradeManager::getAndroidId()
{
    std::cout << "SERVICE - getAndroidId!!!!!" << std::endl;
    return std::string();
}

#include "DataDriver.h"

std::shared_ptr<DataDriver> DataDriver::create()
{
    auto driver = std::make_shared<DataDriver>();
    driver->init();
    return driver;
}

void DataDriver::init() {}

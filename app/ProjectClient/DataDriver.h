#pragma once

#include "EventDriver.h"

#include <QObject>

#include <memory>

// The device-operation driver. For now it carries no operations of its own: it exists so that the
// service layer starts complete, and grows the device operations and the reply routing next.
class DataDriver : public QObject, public EventDriver
{
    Q_OBJECT
public:
    static std::shared_ptr<DataDriver> create();

    void init() override;
};

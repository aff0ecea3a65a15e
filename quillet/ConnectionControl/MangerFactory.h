#pragma once

#include "quillet_export.h"
#include "ConnectionControl/HDMISettingManger.h"
#include "cuswidget/IFileUpgradeManger.h"

// Holds a pointer to a host-owned manager.
template <typename T>
class QUILLET_EXPORT MangerFactory
{
public:
    MangerFactory(T *manager = nullptr) : m_manager(manager) {}
    T *getPtr() const { return m_manager; }

private:
    T *m_manager;
};

// The instantiations the library offers its hosts.
extern template class MangerFactory<IFileUpgradeManger>;
extern template class MangerFactory<HDMISettingManger>;

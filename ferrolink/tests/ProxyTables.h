#pragma once

// The operation tables of the service proxy test (tst_proxies), one source per service: each add*Rows()
// adds a row per case to the operations table, each add*Alive() the all-alive order of a proxy.

#include "ProxyTesting.h"

void addBaseControlSystemRows();
void addBaseControlSystemAlive();
void addPipServiceRows();
void addPipServiceAlive();
void addUpgradeRows();
void addUpgradeAlive();
void addMaintenanceRows();
void addMaintenanceAlive();
void addWindowRows();
void addWindowAlive();
void addControlSystemRows();
void addControlSystemAlive();
void addDeviceRows();
void addDeviceAlive();

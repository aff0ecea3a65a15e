#pragma once

// The operation tables of the picture, audio and display proxies (tst_pictureproxies), one source per
// group of services: each add*Rows() adds a row per case to the operations table, each add*Alive()
// the all-alive order of its proxies.

#include "ProxyTesting.h"

void addPictureRows();
void addPictureAlive();
void addDisplayRows();
void addDisplayAlive();
void addSwitchRows();
void addSwitchAlive();

// Reply literals most rows share.
inline const QString kYes = QStringLiteral("{'_return_': True}");
inline const QString kNo = QStringLiteral("{'_return_': False}");

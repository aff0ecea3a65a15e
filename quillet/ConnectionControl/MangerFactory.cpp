/*
 * Emits the holder code that the header only declares extern.
 */
#include "MangerFactory.h"

template class MangerFactory<IFileUpgradeManger>;
template class MangerFactory<HDMISettingManger>;

#pragma once

#include <QString>

// The master password, which opens the professional mode as the stored password does. A setting
// like that one ("UIParam/masterPassword"): kept only as a salted hash, its default hashed on first
// use, a clear value from an older file replaced by its hash; loaded and saved with the others.
bool checkMasterPassword(const QString &entry);
QString defaultMasterPassword();
// The hash in force, as the settings hold it now.
QString masterPasswordHash();

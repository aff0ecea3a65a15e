#pragma once

// How a wall's sender cards back each other up, numbered as the wiring and the backup settings
// dialog store it.
enum BackupType { NoBackup = 0, InternalBackup = 1, BackupCard = 2, MasterCard = 3 };

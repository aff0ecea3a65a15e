#pragma once

#include <QString>
#include <QtGlobal>

// The program's user choices, feature switches and calibration defaults, mirrored from one ini
// file. Pages read and change the fields directly and call saveAppSettings() after a change; the
// whole table is written each time.
struct AppSettings
{
    // UIParam
    QString lastOpenPath;
    QString lastLanguage;
    QString lastConnectSCItemNetIp;
    quint16 lastConnectSCItemNetPort = 0;
    // UIControl
    quint64 maxPortLoadPoint = 650000;
    bool showRegister = true;
    bool enableLog = true;
    bool enableCommunicatLog = false;
    bool restartFromGuide = false;
    bool showAdvancedVideoSettings = false;
    // host[:port] of the update service, asked over plain HTTP; empty: no update check is sent
    QString updateServerHost;
    // CorrectAdjustStep
    QString correctAdjustStepNormal = QStringLiteral("0.01,0.0159,0.02,0.039,0.05");
    QString correctAdjustStepFinely = QStringLiteral("0.0001,0.0002,0.0004,0.005");
    // UINewReCardFeatureList
    bool featureListIsValid = true;
    bool isReadConfig = false;
    bool showDualReceiverBackup = false;
    bool showPointMapping = false;
    bool showDeepColorGamma = false;
    bool show10Bit = false;
    bool showGammaMode = false;
    bool showColorGamutConver = false;
    bool showGrayScale = false;
    quint8 hyperBitType = 0;
    quint8 gapType = 0;
    bool sendCorrectionCoeff = false;
    bool showCorrectData4P = false;
    bool showCorrectData6P = false;
    bool showCorrectData8P = false;
    bool showCorrectData10P = false;
    bool showAdvancedColor = false;
    bool showFullGrayColor = false;
    bool showLowGray = false;
    qint32 fullGrayLayer = 0;
    bool showPreviewScreen = false;
    bool showMultiBatchAdjust = false;
    bool showRgbComponen = false;
    bool showBaseColor = false;
    QString gammaValue = QStringLiteral("2.2");
    bool readWriteRePosition = false;  // read, never written: only a hand-made entry sets it
    qint8 maxBlinkCount = 5;
    qint16 blinkTimeMsec = 1000;
    // DefaultCorrectData: the 3 x 3 matrix of the default correction data, row by row
    quint16 defaultRr = 52428;
    quint16 defaultRg = 10;
    quint16 defaultRb = 10;
    quint16 defaultGr = 10;
    quint16 defaultGg = 52428;
    quint16 defaultGb = 10;
    quint16 defaultBr = 10;
    quint16 defaultBg = 10;
    quint16 defaultBb = 52428;
    // CorrectDataLimit
    QString limitCT4P = QStringLiteral("32767,65535,0,8191");
    QString limitCT6P = QStringLiteral("32767,65535,0,8191");
    QString limitCT8P = QStringLiteral("32767,65535,0,8191");
    QString limitCT10P = QStringLiteral("0,65535,1,65535");
    QString limitCT2PLowgray = QStringLiteral("0,255,0,255");
    QString limitCTDefault = QStringLiteral("0,65535,0,65535");

    // The professional-mode password, kept only as a salted hash ("pbkdf2-sha256$..."); empty means
    // the built-in default, whose hash is made on first use.
    QString passwordHash;
};

// The one instance of the program.
AppSettings &appSettings();

// "config.ini" in the user's configuration folder until start-up sets
// "<configuration folder>/<application name>.ini".
QString settingsFilePath();
// An empty path goes back to the default.
void setSettingsFilePath(const QString &path);

// Validates, then loads the sound file into the fields.
void loadAppSettings();
// Writes every field (not ReadWriteRePosition nor CorrectConfig); other keys stay as they are.
// False when the file could not be written.
bool saveAppSettings();
// True when the file may be loaded. A missing, empty or unreadable file is written again from the
// fields (false); a key with an empty value gets its default back, alone.
bool validateSettingsFile();
// Writes the whole table, then CorrectConfig/Support = 1.
void rewriteSettingsFile();

// The professional-mode password: an entry is checked against the stored hash; a new one is
// stored hashed (call saveAppSettings() to keep it).
bool checkPassword(const QString &entry);
void setPassword(const QString &password);
// The default password of a fresh installation, a setting like any other.
QString defaultPassword();
// True while a password line of the settings file (the password or the master password) is refused
// because it is not 1 to 20 letters and digits: the line stays as written for the user to correct,
// and the default of its key does not stand in for it.
bool settingsPasswordRefused();
// Each line apart: the password's, and the master password's.
bool passwordLineRefused();
bool masterPasswordLineRefused();

#pragma once

#include "ProjectClient/AppSettings.h"
#include "device/CardHandle.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QSettings;
class VDLConnection;

// What the wall's receiving cards can do, from the 1024-byte feature list in their FPGA: read once
// per connection from the first card that answers, decoded into switches and small values, and
// written into the settings file. Pages ask it which controls to show. With
// UINewReCardFeatureList/IsReadConfig set, the answers come from the settings file instead and
// reads from the cards change nothing.
class ReCardFeatureList
{
public:
    static constexpr quint32 kAddress = 0x1000;
    static constexpr int kSize = 1024;

    static ReCardFeatureList *instance();
    // A block of the list's size that starts with its magic.
    static bool hasMagic(const QByteArray &block);

    // The program uses instance(); a test may make one of its own.
    ReCardFeatureList();
    ~ReCardFeatureList();
    ReCardFeatureList(const ReCardFeatureList &) = delete;
    ReCardFeatureList &operator=(const ReCardFeatureList &) = delete;

    // The connection whose ports are read, and the card it was read from, whose receiving cards
    // are asked; not owned.
    void setConnection(VDLConnection *connection, const CardHandle &card = CardHandle::inUse());
    // The card whose receiving cards the list is asked of.
    CardHandle card() const { return m_card; }
    // Reads the list from card 0 of the first answering port and decodes it. False when no
    // 1024-byte block came (the switches then stay as they were).
    bool readFeatureList();
    // The second half of readFeatureList: decodes a block as a card gave it.
    bool decodeFeatureList(const QByteArray &block);

    // The last block starts with its magic, and the settings do not mark the list invalid.
    bool featureListIsValid();
    // The same, of a list read behind `card`: a list of another card's receiving cards tells
    // nothing of this card's, and counts as none.
    bool featureListIsValidFor(const CardHandle &card);
    // "2.0", "3.2", "3.3", or empty before the first list that named one.
    QString protocolVersion() const { return m_protocolVersion; }

    bool showDualReceiverBackup();
    bool showPointMapping();
    bool show10Bit();
    bool showGammaMode();
    bool showColorGamutConver();
    bool showGrayScale();
    bool sendCorrectionCoeff();
    bool showCorrectData_4P();
    bool showCorrectData_6P();
    bool showCorrectData_8P();
    bool showCorrectData_10P();
    bool showAdvancedColor();
    bool showFullGrayColor();
    bool showLowGray();
    bool showPreviewScreen();
    bool showMultiBatchAdjust();
    bool showRgbComponen();
    bool showBaseColor();
    quint8 hyperBitType();
    quint8 gapType();
    int fullGrayLayer();

private:
    // Reloads the program's settings and the read-config flag, as every question does.
    void refresh();
    bool flag(bool AppSettings::*member);
    // A key of the feature group as the settings file holds it, read by the program's settings
    // rules (call loadAppSettings first); `missing` when the file has no such key.
    template <typename T>
    T stored(const char *key, T AppSettings::*member, T missing);

    std::unique_ptr<QSettings> m_settings;
    QByteArray m_raw;
    QString m_protocolVersion;
    bool m_valid = false;
    // The decoded switches and values, in the settings fields of the same keys; only the feature
    // fields are used, all off until the first decode.
    AppSettings m_decoded;
    bool m_readConfig = false;
    VDLConnection *m_connection = nullptr;
    CardHandle m_card;
};

#pragma once

// The chip-version replies that the upgrade page and the setup guide's sender-card page decode
// alike for a card that is not on the bus: a table of replies with the label each one fills, and
// the call of the page's handler for a row.

#include "VDLPackageInteCtrl.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QtTest>

namespace ChipVersionReplies {

// Columns: handler key, reply bytes, handler result, label, text shown ("before" when the reply
// leaves the label as it was).
inline void addRows()
{
    QTest::addColumn<QByteArray>("handler");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::newRow("FPGA register 824") << QByteArray("fpga") << VDLPackageInteCtrl_ReadSCFPGARegister::make(824, "x").data()
                                       << 1 << "labelSCFPGAVer" << "F3.0.2";
    QTest::newRow("FPGA register 5: not the version") << QByteArray("fpga")
                                                      << VDLPackageInteCtrl_ReadSCFPGARegister::make(5, "x").data() << 0
                                                      << "labelSCFPGAVer" << "before";
    QTest::newRow("Android, five bytes") << QByteArray("android") << QByteArray("\x05\x00" "A7.1x", 7) << 1
                                         << "labelAndroidVer" << "A7.1x";
    QTest::newRow("Android, UTF-8") << QByteArray("android")
                                    << VDLPackageInteCtrl_ReadAndroidVersionNum::make(QStringLiteral("A7 \u00e9")).data()
                                    << 1 << "labelAndroidVer" << QStringLiteral("A7 \u00e9");
    QTest::newRow("Android, fewer bytes than told") << QByteArray("android") << QByteArray("\x09\x00" "A7", 4) << 1
                                                    << "labelAndroidVer" << "before";
    QTest::newRow("MCU application") << QByteArray("mcuApp") << VDLPackageInteCtrl_ReadMCUAppVersion::make("V3").data()
                                     << 1 << "labelMCUVer" << "V3";
    QTest::newRow("MCU boot loader") << QByteArray("mcuBoot") << VDLPackageInteCtrl_ReadMCUBootVersion::make("B3").data()
                                     << 1 << "labelMCUBootVer" << "(B3)";
    QTest::newRow("HDMI reply shows nothing")
        << QByteArray("hdmi") << VDLPackageInteCtrl_Penetrate::make(0xD001, "H5").data() << 0 << "labelHDMIVer"
        << "before";
}

// Hands the reply to the page's handler of that key.
template <typename Page>
int parse(Page *page, const QByteArray &handler, const QByteArray &data)
{
    const QMap<QByteArray, quint16 (Page::*)(const QByteArray &)> handlers{
        {"fpga", &Page::onParseReadSCFPGARegister}, {"android", &Page::onParseReadAndroidVersion},
        {"mcuApp", &Page::onParseReadMCUAppVersion}, {"mcuBoot", &Page::onParseReadMCUBootVersion},
        {"hdmi", &Page::onParseReadHDMIVersion}};
    return int((page->*handlers.value(handler))(data));
}

} // namespace ChipVersionReplies

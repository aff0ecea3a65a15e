/*
 * Checks how the package list, the key configuration and the update service's answers are turned
 * from JSON into structs, and the list back into JSON, all on bytes in memory. Two kinds of bad
 * input are kept apart. Input that is not JSON or has the wrong root makes a reader return false
 * and leave its target as it was. A member of the wrong type does not fail the call; its field
 * just keeps a default. Many targets are therefore filled beforehand, so that an unwanted change
 * shows.
 */
#include "upgrade/UpgradeJsonHelper.h"

#include <QtTest>

class TestUpgradeJson : public QObject
{
    Q_OBJECT

private slots:
    void packageListRoundTrip();
    void packageListOddInput_data();
    void packageListOddInput();
    void malformedInputIsRefused_data();
    void malformedInputIsRefused();
    void keyConfigTypes();
    void answerTypes();
};

// The fields get distinct values other than the defaults, so one that is dropped or swapped on the
// way shows up in the comparison. The key also goes into filePath, which keeps two samples apart.
static OtaPackageInfo sample(const QByteArray &key)
{
    OtaPackageInfo p;
    p.type = 0xF032;
    p.otaKey = key;
    p.priority = 3;
    p.fileSize = 123456;
    p.filePath = "/tmp/d/pkg-" + key + ".zip";
    p.fileMd5 = "0123456789abcdef0123456789abcdef";
    p.packageSize = 4096;
    // Text outside ASCII, to show that UTF-8 survives the round trip.
    p.programName = QStringLiteral("程序").toUtf8();
    p.versionCode = "1.2.3";
    p.updateFailTimes = 5;
    p.platform = "android_rom";
    p.deviceMac = "AA-BB-CC-DD-EE-FF";
    p.downloadUrl = "http://host/pkg.zip";
    p.hasUpdate = true;
    p.versionDesc = "fixes";
    p.priorityId = "policy-7";
    return p;
}

void TestUpgradeJson::packageListRoundTrip()
{
    UpgradeJsonHelper helper;
    // The keys are given out of order and one entry holds only defaults, so sorting and unset
    // fields are covered as well.
    OtaPackageList list{{"b", sample("b")}, {"a", sample("a")}, {"", OtaPackageInfo()}};
    const QByteArray bytes = helper.packageListToJson(list);

    OtaPackageList back;
    QString error;
    QVERIFY(helper.packageListFromJson(bytes, back, &error));
    QCOMPARE(back.size(), list.size());
    for (auto &entry : list) {
        OtaPackageInfo expected = entry.second;
        expected.downloadUrl.clear(); // not kept across a reload
        // at() throws on a missing key; checking count() first turns that into an ordinary test
        // failure.
        QVERIFY(back.count(entry.first));
        QVERIFY(back.at(entry.first) == expected);
    }
    // Written in key order as an indented array.
    const QJsonArray array = QJsonDocument::fromJson(bytes).array();
    QCOMPARE(array.size(), 3);
    QCOMPARE(array.at(1).toObject().value("otaKey").toString(), QStringLiteral("a"));
    // The address is written to the file even though reading the list does not take it back.
    QCOMPARE(array.at(1).toObject().value("downloadUrl").toString(), QStringLiteral("http://host/pkg.zip"));
    // Compact JSON would hold no line break, since those inside texts are escaped.
    QVERIFY(bytes.contains('\n'));

    // An empty list is valid and is written as an empty array, whereas empty input is refused.
    QVERIFY(helper.packageListFromJson(helper.packageListToJson({}), back));
    QCOMPARE(QJsonDocument::fromJson(helper.packageListToJson({})).array().size(), 0);
}

void TestUpgradeJson::packageListOddInput_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<int>("firstSize");

    QTest::newRow("duplicate key keeps the first")
        << QByteArray(R"([{"otaKey":"k","fileSize":1},{"otaKey":"k","fileSize":2}])") << QStringList{"k"} << 1;
    // Nothing is converted: the text "9" does not become 9, and the text "true" does not become
    // true.
    QTest::newRow("wrong types are skipped")
        << QByteArray(R"([{"otaKey":"k","fileSize":"9","hasUpdate":"true"}])") << QStringList{"k"} << 0;
    // 3.5 is not cut to 3.
    QTest::newRow("fraction reads as zero")
        << QByteArray(R"([{"otaKey":"k","fileSize":3.5}])") << QStringList{"k"} << 0;
    // 4294967296 is 2^32, while an int ends at 2147483647.
    QTest::newRow("beyond 32 bits reads as zero")
        << QByteArray(R"([{"otaKey":"k","fileSize":4294967296}])") << QStringList{"k"} << 0;
    // Only the key's text is dropped. The entry itself stays and is listed under an empty key.
    QTest::newRow("text holding U+0000 is skipped")
        << QByteArray(R"([{"otaKey":"k\u0000"}])") << QStringList{""} << 0;
}

void TestUpgradeJson::packageListOddInput()
{
    QFETCH(QByteArray, json);
    QFETCH(QStringList, keys);
    QFETCH(int, firstSize);
    OtaPackageList list;
    QVERIFY(UpgradeJsonHelper().packageListFromJson(json, list));
    QStringList got;
    for (const auto &entry : list)
        got << QString::fromUtf8(entry.first);
    QCOMPARE(got, keys);
    // begin() is valid here: each data row expects one key, and the comparison above has already
    // ended the test if the list is empty.
    QCOMPARE(list.begin()->second.fileSize, firstSize);
    QCOMPARE(list.begin()->second.hasUpdate, false);
}

void TestUpgradeJson::malformedInputIsRefused_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("reason");
    QTest::newRow("empty") << QByteArray() << "empty input";
    QTest::newRow("truncated") << QByteArray(R"([{"otaKey":"k")") << "not JSON";
    QTest::newRow("garbage") << QByteArray("\x01\x02zz") << "not JSON";
    QTest::newRow("object root") << QByteArray(R"({"otaKey":"k"})") << "not a JSON array";
    // One good object does not save the list; a single element of another kind refuses it whole.
    QTest::newRow("non-object element") << QByteArray(R"([3,"x",{"otaKey":"k"}])") << "not a package list";
}

void TestUpgradeJson::malformedInputIsRefused()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, reason);
    UpgradeJsonHelper helper;
    // Filled beforehand to show that a refused input neither clears nor extends the list.
    OtaPackageList list{{"keep", sample("keep")}};
    QString error;
    QVERIFY(!helper.packageListFromJson(json, list, &error));
    QVERIFY2(error.contains(reason), qPrintable(error));
    QCOMPARE(list.size(), size_t(1));
    QVERIFY(list.at("keep") == sample("keep"));

    // The other readers leave their targets as prepared too.
    OtaKeyConfig config;
    config.keyMap["x"] = "y";
    // An object is the root these two readers expect, so the "object root" row is no malformed
    // input for them and is left out.
    if (!json.startsWith('{')) {
        QVERIFY(!helper.keyConfigFromJson(json, config, &error));
        AndroidAppRsp rsp;
        QVERIFY(!helper.parseAndroidAppRsp(json, rsp, &error));
        QCOMPARE(rsp.hasUpdate, false);
    }
    QCOMPARE(config.keyMap.size(), size_t(1));
}

void TestUpgradeJson::keyConfigTypes()
{
    const QByteArray json = R"({"keyProgramNameMap":{"svc":"Player","n":5},"keyMap":{"dev":"svc"},
        "priorityMap":{"a":"3","b":3.5,"c":3,"d":-2},"sizeMap":[1,2]})";
    OtaKeyConfig config;
    // "old" must outlast the array given for sizeMap, and "before" must give way to the value in
    // the JSON.
    config.sizeMap["old"] = 7;
    config.keyMap["dev"] = "before";
    QVERIFY(UpgradeJsonHelper().keyConfigFromJson(json, config));
    QCOMPARE(config.keyProgramNameMap.at("svc"), QByteArray("Player"));
    // A value of the wrong type still creates its key, with an empty text. at() would throw if the
    // key had been skipped.
    QCOMPARE(config.keyProgramNameMap.at("n"), QByteArray());
    QCOMPARE(config.keyMap.at("dev"), QByteArray("svc")); // present keys are overwritten
    // The text "3" and the fraction 3.5 both read as 0, while whole numbers are kept, negative
    // ones too.
    QCOMPARE(config.priorityMap.at("a"), 0);
    QCOMPARE(config.priorityMap.at("b"), 0);
    QCOMPARE(config.priorityMap.at("c"), 3);
    QCOMPARE(config.priorityMap.at("d"), -2);
    QCOMPARE(config.sizeMap.size(), size_t(1)); // an array member leaves its map alone
}

void TestUpgradeJson::answerTypes()
{
    UpgradeJsonHelper helper;
    AndroidAppRsp app;
    const QByteArray appJson = R"({"hasUpdate":"true","isSilentDown":true,"isSilentDownload":false,
        "updateDesc":"d","fileSize":77,"policyId":"p","nested":{"fileMd5":"x"}})";
    QVERIFY(helper.parseAndroidAppRsp(appJson, app));
    QCOMPARE(app.hasUpdate, false);
    // The similarly named isSilentDownload is false in the same answer and must not affect this
    // field.
    QCOMPARE(app.isSilentDown, true);
    QCOMPARE(app.updateDesc, QByteArray("d"));
    QCOMPARE(app.fileSize, 77);
    // The only fileMd5 sits inside "nested", so this shows that just the top level is read.
    QCOMPARE(app.fileMd5, QByteArray());

    WindowsAppRsp win;
    const QByteArray winJson = R"({"originVersionCode":"1","srcVersionCode":"2","hasUpdate":true,
        "downloadUrl":"http://h/a.exe","isSilentInstall":true})";
    QVERIFY(helper.parseWindowsAppRsp(winJson, win));
    QCOMPARE(win.originVersionCode, QByteArray("1"));
    QCOMPARE(win.hasUpdate, true);
    QCOMPARE(win.isSilentInstall, true);

    AndroidRomRsp rom;
    // An object without members is a valid answer and leaves the defaults in place.
    QVERIFY(helper.parseAndroidRomRsp("{}", rom));
    QCOMPARE(rom.hasUpdate, false);
    QCOMPARE(rom.downloadUrl, QByteArray());

    InAppUpdateRsp inApp;
    QVERIFY(helper.parseInAppUpdateRsp(R"({"versionDesc":"v","updateDesc":"u","srcVersionCode":"s"})", inApp));
    // updateDesc is present too, but versionDesc takes its own member.
    QCOMPARE(inApp.versionDesc, QByteArray("v"));
    QCOMPARE(inApp.srcVersionCode, QByteArray("s"));
    QVERIFY(!helper.parseInAppUpdateRsp("[]", inApp));
}

// Runs with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestUpgradeJson)
#include "tst_upgradejson.moc"

#include "VDLPackageDispatcher.h"
#include "VDLPackageEvent.h"
#include "VDLPackageInteCtrl.h"

#include <QMutex>
#include <QTest>
#include <QThread>

#include <functional>

using PackageCheck = std::function<bool(const QByteArray &)>;
Q_DECLARE_METATYPE(PackageCheck)
Q_DECLARE_METATYPE(VDLEnginePackage)

// Records the reply packages posted to it and the thread they arrived on.
class PackageReceiver : public QObject
{
public:
    bool event(QEvent *event) override
    {
        if (event->type() == VDLPackageEvent::s_disPatcherPackage_eventType) {
            QMutexLocker lock(&m_mutex);
            m_packages.append(static_cast<VDLPackageEvent *>(event)->package());
            m_threads.append(QThread::currentThread());
            return true;
        }
        return QObject::event(event);
    }
    int count() const
    {
        QMutexLocker lock(&m_mutex);
        return m_packages.size();
    }
    VDLEnginePackage last() const
    {
        QMutexLocker lock(&m_mutex);
        return m_packages.last();
    }
    QThread *lastThread() const
    {
        QMutexLocker lock(&m_mutex);
        return m_threads.last();
    }

private:
    mutable QMutex m_mutex;
    QList<VDLEnginePackage> m_packages;
    QList<QThread *> m_threads;
};

class tst_Packages : public QObject
{
    Q_OBJECT

private slots:
    void commandNumbers_data();
    void commandNumbers();
    void registerRefusesDuplicates();
    void repliesArrivePosted();
    void repliesArriveOnReceiverThread();
    void unregisteredAndDeletedReceiversGetNothing();
    void decodersCheckLength_data();
    void decodersCheckLength();
    void builtPackagesDecode();
};

void tst_Packages::commandNumbers_data()
{
    QTest::addColumn<VDLEnginePackage>("package");
    QTest::addColumn<int>("number");
    QTest::newRow("HDMI version through the chip") << VDLEnginePackage(VDLPackageInteCtrl_Penetrate()) << 0xC012;
    QTest::newRow("sender-card register") << VDLEnginePackage(VDLPackageInteCtrl_ReadSCFPGARegister()) << 0xC016;
    QTest::newRow("sender-card brightness") << VDLEnginePackage(VDLPackageInteCtrl_SCReadBrightness()) << 0xC106;
    QTest::newRow("MCU application version") << VDLEnginePackage(VDLPackageInteCtrl_ReadMCUAppVersion()) << 0xC13E;
    QTest::newRow("MCU boot version") << VDLEnginePackage(VDLPackageInteCtrl_ReadMCUBootVersion()) << 0xC140;
    QTest::newRow("contrast") << VDLEnginePackage(VDLPackageInteCtrl_ReadVideoSourceContrast()) << 0xC216;
    QTest::newRow("colour temperature") << VDLEnginePackage(VDLPackageInteCtrl_ReadVideoSourceColortemperature()) << 0xC21A;
    QTest::newRow("video-source brightness") << VDLEnginePackage(VDLPackageInteCtrl_ReadVideoSourceBrightness()) << 0xC21E;
    QTest::newRow("saturation") << VDLEnginePackage(VDLPackageInteCtrl_ReadVideoSourceSaturation()) << 0xC258;
    QTest::newRow("Android version") << VDLEnginePackage(VDLPackageInteCtrl_ReadAndroidVersionNum()) << 0xC312;
}

void tst_Packages::commandNumbers()
{
    QFETCH(VDLEnginePackage, package);
    QFETCH(int, number);
    QCOMPARE(int(package.commandNumber()), number);
    QVERIFY(package.data().isEmpty());
}

void tst_Packages::registerRefusesDuplicates()
{
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    PackageReceiver first;
    PackageReceiver second;
    const VDLPackageInteCtrl_SCReadBrightness brightness;
    QVERIFY(dispatcher->registerPackage(brightness, &first));
    QVERIFY(dispatcher->registerPackage(brightness, &second));
    QVERIFY(dispatcher->registerPackage(VDLPackageInteCtrl_ReadVideoSourceBrightness(), &first));
    QTest::ignoreMessage(QtDebugMsg, "VDLPackageDispatcher registerPackage failed cmd name : 33   cmd number : c106 is existed");
    QVERIFY(!dispatcher->registerPackage(brightness, &first));
    QCOMPARE(dispatcher->receiverCount(brightness), 2);
    QVERIFY(!dispatcher->registerPackage(brightness, nullptr));

    QVERIFY(dispatcher->unregisterPackage(brightness, &first));
    QVERIFY(!dispatcher->unregisterPackage(brightness, &first));
    QVERIFY(dispatcher->unregisterPackage(brightness, &second));
    QVERIFY(dispatcher->unregisterPackage(VDLPackageInteCtrl_ReadVideoSourceBrightness(), &first));
}

void tst_Packages::repliesArrivePosted()
{
    PackageReceiver receiver;
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    QVERIFY(dispatcher->registerPackage(VDLPackageInteCtrl_ReadVideoSourceContrast(), &receiver));
    QCOMPARE(dispatcher->dispatch(VDLPackageInteCtrl_ReadVideoSourceContrast::make(42)), 1);
    // Never inside the call: the reply comes with the event loop.
    QCOMPARE(receiver.count(), 0);
    QTRY_COMPARE(receiver.count(), 1);
    QCOMPARE(VDLPackageInteCtrl_ReadVideoSourceContrast(receiver.last().data()).getContrast(), quint8(42));
    QCOMPARE(receiver.lastThread(), QThread::currentThread());
    QCOMPARE(dispatcher->dispatch(VDLPackageInteCtrl_ReadVideoSourceSaturation::make(1)), 0);
    dispatcher->unregisterPackage(VDLPackageInteCtrl_ReadVideoSourceContrast(), &receiver);
}

void tst_Packages::repliesArriveOnReceiverThread()
{
    QThread thread;
    auto *receiver = new PackageReceiver;
    receiver->moveToThread(&thread);
    connect(&thread, &QThread::finished, receiver, &QObject::deleteLater);
    thread.start();
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    QVERIFY(dispatcher->registerPackage(VDLPackageInteCtrl_ReadMCUAppVersion(), receiver));
    QCOMPARE(dispatcher->dispatch(VDLPackageInteCtrl_ReadMCUAppVersion::make(QStringLiteral("V1.2"))), 1);
    QTRY_COMPARE(receiver->count(), 1);
    QCOMPARE(receiver->lastThread(), &thread);
    dispatcher->unregisterPackage(VDLPackageInteCtrl_ReadMCUAppVersion(), receiver);
    thread.quit();
    QVERIFY(thread.wait(5000));
}

void tst_Packages::unregisteredAndDeletedReceiversGetNothing()
{
    VDLPackageDispatcher *dispatcher = VDLPackageDispatcher::instance();
    const VDLPackageInteCtrl_ReadMCUBootVersion kind;
    PackageReceiver kept;
    auto *gone = new PackageReceiver;
    QVERIFY(dispatcher->registerPackage(kind, &kept));
    QVERIFY(dispatcher->registerPackage(kind, gone));
    delete gone;
    QCOMPARE(dispatcher->receiverCount(kind), 1);
    QCOMPARE(dispatcher->dispatch(VDLPackageInteCtrl_ReadMCUBootVersion::make(QStringLiteral("B1"))), 1);
    QVERIFY(dispatcher->unregisterPackage(kind, &kept));
    QCOMPARE(dispatcher->dispatch(VDLPackageInteCtrl_ReadMCUBootVersion::make(QStringLiteral("B2"))), 0);
    QTRY_COMPARE(kept.count(), 1);
    QCoreApplication::processEvents();
    QCOMPARE(kept.count(), 1);
}

void tst_Packages::decodersCheckLength_data()
{
    QTest::addColumn<PackageCheck>("valid");
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<bool>("expected");
    using Valid = PackageCheck;
    const Valid brightness = [](const QByteArray &d) {
        const VDLPackageInteCtrl_ReadVideoSourceBrightness p(d);
        return p.isValid() && p.getBrightness() == 9;
    };
    const Valid version = [](const QByteArray &d) {
        const VDLPackageInteCtrl_ReadMCUAppVersion p(d);
        return p.isValid() && p.getVersion() == QStringLiteral("V1");
    };
    const Valid android = [](const QByteArray &d) {
        const VDLPackageInteCtrl_ReadAndroidVersionNum p(d);
        return p.isValid() && p.getVersion() == QStringLiteral("11");
    };
    const Valid registers = [](const QByteArray &d) {
        const VDLPackageInteCtrl_ReadSCFPGARegister p(d);
        return p.isValid() && p.getAddress() == 2 && p.getReplyData() == QByteArray("ab");
    };
    const Valid penetrate = [](const QByteArray &d) {
        const VDLPackageInteCtrl_Penetrate p(d);
        return p.isValid() && p.getSubCommand() == VDLPackageInteCtrl::kSubCommandHdmiVersion;
    };
    QTest::newRow("brightness") << brightness << QByteArray("\x09", 1) << true;
    QTest::newRow("brightness, empty") << brightness << QByteArray() << false;
    QTest::newRow("version") << version << QByteArray("\x02V1") << true;
    QTest::newRow("version, text cut short") << version << QByteArray("\x05V1") << false;
    QTest::newRow("version, empty") << version << QByteArray() << false;
    QTest::newRow("Android") << android << QByteArray("\x02\x00" "11", 4) << true;
    QTest::newRow("Android, one byte") << android << QByteArray("\x02", 1) << false;
    QTest::newRow("Android, text cut short") << android << QByteArray("\x09\x00" "11", 4) << false;
    QTest::newRow("register") << registers << QByteArray("\x02\x00\x00\x00\x02\x00" "ab", 8) << true;
    QTest::newRow("register, header cut") << registers << QByteArray("\x02\x00\x00", 3) << false;
    QTest::newRow("register, bytes cut") << registers << QByteArray("\x02\x00\x00\x00\x04\x00" "ab", 8) << false;
    QTest::newRow("penetrate") << penetrate << QByteArray("\x01\xd0", 2) << true;
    QTest::newRow("penetrate, one byte") << penetrate << QByteArray("\x01", 1) << false;
}

void tst_Packages::decodersCheckLength()
{
    QFETCH(PackageCheck, valid);
    QFETCH(QByteArray, data);
    QFETCH(bool, expected);
    QCOMPARE(valid(data), expected);
}

void tst_Packages::builtPackagesDecode()
{
    // A page builds the video-source package from the bytes of a sender-card brightness reply.
    const VDLPackageInteCtrl_SCReadBrightness brightness = VDLPackageInteCtrl_SCReadBrightness::make(77);
    QCOMPARE(VDLPackageInteCtrl_ReadVideoSourceBrightness(brightness.data()).getBrightness(), quint8(77));

    const auto registers = VDLPackageInteCtrl_ReadSCFPGARegister::make(824, QByteArray::fromHex("0102ff"));
    const VDLPackageInteCtrl_ReadSCFPGARegister decoded(registers.data());
    QCOMPARE(decoded.getAddress(), quint32(824));
    QCOMPARE(decoded.getLength(), quint16(3));
    QCOMPARE(decoded.getReplyData(), QByteArray::fromHex("0102ff"));

    const auto penetrate = VDLPackageInteCtrl_Penetrate::make(VDLPackageInteCtrl::kSubCommandHdmiVersion, "H1");
    QCOMPARE(penetrate.subCommand(), VDLPackageInteCtrl::kSubCommandHdmiVersion);
    QCOMPARE(VDLPackageInteCtrl_Penetrate(penetrate.data()).getReplyData(), QByteArray("H1"));

    const QString text = QStringLiteral("11.0 Γ");
    QCOMPARE(VDLPackageInteCtrl_ReadAndroidVersionNum(VDLPackageInteCtrl_ReadAndroidVersionNum::make(text).data()).getVersion(), text);
    QCOMPARE(VDLPackageInteCtrl_ReadMCUBootVersion(VDLPackageInteCtrl_ReadMCUBootVersion::make(text).data()).getVersion(), text);
}

QTEST_GUILESS_MAIN(tst_Packages)
#include "tst_packages.moc"

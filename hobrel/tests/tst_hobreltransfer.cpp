// Package files pushed chunk by chunk through the bus data-transfer call, against zbus_peer.py in
// client-peer mode; python3-msgpack reads what went over the wire.
#include "HobrelTesting.h"

#include "MessageBoxAnswerer.h"
#include "UpgradeManagerDlg.h"

#include <QApplication>
#include <QFrame>
#include <QProgressBar>
#include <QRadioButton>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtConcurrent>

using namespace HobrelTesting;

namespace {

// Sets the peak of the resident memory back to what is resident now, so that the next reading of
// the peak shows what came after; false where the system does not allow it.
bool resetMemoryPeak()
{
    // The byte is flushed when clearRefs is destroyed on return, so the reset has been requested
    // before the caller takes its next reading.
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

// A memory figure of this process from /proc/self/status ("VmRSS", "VmHWM"), in KiB; -1 if missing.
qint64 memoryStatusKiB(const char *field)
{
    // Files under /proc report a size of 0, so the text is taken with readAll() and split
    // afterwards instead of being looped over with atEnd().
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // The colon makes the field match as a whole, so a name that merely begins another field's
    // name does not pick up the wrong line.
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        // For "VmRSS:    1234 kB" the rest of the line simplifies to "1234 kB", whose first word
        // gives 1234.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).simplified().split(' ').value(0).toLongLong();
    }
    return -1;
}

} // namespace

// Qt Test runs the private slots in order of declaration, a test with a _data partner once per
// row. They share one temporary directory and one peer in the device's place. Answers are normally
// queued with m_device.answer() before sendFile(), which blocks until its chunks are answered or
// time out. received() hands over the requests and takes them off the device's list, so requests a
// test leaves unread make the next init() fail.
class tst_HobrelTransfer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void chunksOnTheWire_data();
    void chunksOnTheWire();
    void serviceByType_data();
    void serviceByType();
    void outcomes_data();
    void outcomes();
    void unansweredChunk();
    void fileShrinksWhileSent();
    void fileHelpers();
    void okSendsByPriority();

private:
    QString path(const QString &name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    TransferDevice m_device;
};

void tst_HobrelTransfer::initTestCase()
{
    // A failure in this function makes Qt Test skip the test functions, so none runs without the
    // directory or the peer.
    QVERIFY(m_dir.isValid());
    START_PEER(m_device);
}

// Runs before each test function and each row of its data; a failure here keeps that row from
// being judged on another row's requests.
void tst_HobrelTransfer::init()
{
    // Nothing left over from the previous test.
    QCOMPARE(m_device.received(0).size(), 0);
}

// Each row: the file's size, the chunk size, and the chunks that go on the wire (none: refused,
// for the reason given).
void tst_HobrelTransfer::chunksOnTheWire_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunk");
    QTest::addColumn<QList<int>>("sizes");
    QTest::addColumn<QString>("refusal");
    const int busMessage = 64 * 1024 * 1024;
    // 10000 = 4096 + 4096 + 1808, so the file ends inside the third chunk.
    QTest::newRow("three chunks, the last one short") << 10000 << 4096 << QList<int>{4096, 4096, 1808} << QString();
    // The buffer holds what is left of the file, not the chunk size.
    QTest::newRow("a whole bus message's chunk, 10-byte file") << 10 << busMessage << QList<int>{10} << QString();
    // One byte above the limit of 64 * 1024 * 1024 = 67108864. The chunk size alone decides: the
    // 10-byte file itself would fit easily.
    QTest::newRow("chunk beyond a bus message") << 10 << busMessage + 1 << QList<int>{}
                                                << "chunk size 67108865 is beyond the 67108864 bytes one bus message carries";
}

void tst_HobrelTransfer::chunksOnTheWire()
{
    QFETCH(int, size);
    QFETCH(int, chunk);
    QFETCH(QList<int>, sizes);
    QFETCH(QString, refusal);
    const QByteArray bytes = content(size);
    const QString file = path(QStringLiteral("send-card.bin"));
    writeFile(file, bytes);
    const QByteArray service("FPGA_SEND_CARD::IUpgradeWorker::dataTransfer");
    // One answer per expected chunk, queued beforehand because sendFile() waits for each answer on
    // this thread. A refused row queues none, as an unused answer would be left for a later test.
    for (int i = 0; i < sizes.size(); ++i)
        m_device.answer(service, QStringLiteral("SUCCESS"));

    // A chunk size far above the file's must not cost memory of its size.
    const bool bigChunk = chunk > 1024 * 1024;
    // The reset must come before the first reading, and it is attempted just for the big chunk. A
    // buffer of the full chunk size would raise the peak by up to 65536 KiB once filled, well past
    // the 16384 KiB allowed below; the 10 bytes needed do not show.
    const bool measured = bigChunk && resetMemoryPeak();
    const qint64 residentBefore = memoryStatusKiB("VmRSS");
    // Captures from here on, so the log compared below holds the messages of this one transfer.
    QtMessageCapture log;
    QString why;
    QCOMPARE(TransferTestHelper::instance()->sendFile(package(2, file, chunk, md5(bytes)), &why), refusal.isEmpty());
    QCOMPARE(why, refusal);
    if (measured)
        QVERIFY2(memoryStatusKiB("VmHWM") - residentBefore < 16 * 1024,
                 qPrintable(QStringLiteral("the resident memory grew from %1 KiB to a peak of %2 KiB")
                                .arg(residentBefore)
                                .arg(memoryStatusKiB("VmHWM"))));

    // With an empty sizes list this also proves that a refused file put nothing on the wire.
    const QList<TransferDevice::Request> requests = m_device.received(sizes.size());
    QCOMPARE(requests.size(), sizes.size());
    // The refusal comes before the transfer is logged as started, so "fail" stands alone. The code
    // below relies on there being at least one chunk, hence the return.
    if (sizes.isEmpty()) {
        QCOMPARE(transferLog(log.lines()), QStringList{"fail"});
        return;
    }
    QList<QByteArray> bodies;
    for (const TransferDevice::Request &request : requests) {
        QCOMPARE(request.service, service);
        bodies << request.body;
    }
    // The file is passed along so that the bytes and the whole-file MD5 in each message can be
    // compared with what is on disk.
    const QList<QJsonObject> chunks = readChunks(bodies, file);
    QCOMPARE(chunks.size(), sizes.size());
    // Offsets advance by the chunk size, not by the bytes sent: 0, 4096, 8192 for the first row.
    // The two differ just after the last chunk, where the offset is no longer used.
    qint64 offset = 0;
    for (int i = 0; i < sizes.size(); offset += chunk, ++i) {
        const QJsonObject &sent = chunks.at(i);
        QCOMPARE(sent.value("keys").toArray(), QJsonArray{QStringLiteral("pkg")});
        QCOMPARE(qint64(sent.value("offset").toDouble()), offset);
        // Both fields carry the bytes of this chunk, 1808 for the short last one, while totalSize
        // stays at the size of the file.
        QCOMPARE(sent.value("size").toInt(), sizes[i]);
        QCOMPARE(sent.value("length").toInt(), sizes[i]);
        QCOMPARE(sent.value("totalSize").toInt(), size);
        QCOMPARE(sent.value("programName").toString(), QStringLiteral("FpgaSendCard"));
        QVERIFY(sent.value("bin").toBool());
        QVERIFY(sent.value("packageMd5").toBool());
        QVERIFY(sent.value("totalMd5Matches").toBool());
        QVERIFY(sent.value("bytesMatch").toBool());
    }

    QStringList expectedLog{"start"};
    for (int i = 0; i < sizes.size(); ++i)
        expectedLog << "chunk";
    QCOMPARE(transferLog(log.lines()), expectedLog << "end");
    // For the first row last is 2 and lastOffset 2 * 4096 = 8192. The product is taken in 64 bits,
    // as offsets are on the wire.
    const int last = sizes.size() - 1;
    const qint64 lastOffset = qint64(last) * chunk;
    // arg() replaces each occurrence of the lowest marker, so the first call fills %1 in both
    // places. The first row expects 1808, the file's MD5, 10000, the MD5 of the last 1808 bytes,
    // 4096, 1808 again, the program, 2 and 8192. The chunk index counts from 0.
    QCOMPARE(log.linesContaining(QStringLiteral("dataTransfer ")).value(last),
             QStringLiteral("dataTransfer %1 %2 %3 %4 %5 %1 FpgaSendCard %6 %7")
                 .arg(sizes[last])
                 .arg(QString::fromLatin1(md5(bytes)))
                 .arg(size)
                 .arg(QString::fromLatin1(md5(bytes.mid(int(lastOffset)))))
                 .arg(chunk)
                 .arg(last)
                 .arg(lastOffset));
    // The skip comes last, so the wire and log checks have already run where the peak cannot be
    // reset.
    if (bigChunk && !measured)
        QSKIP("the peak of the resident memory cannot be reset (/proc/self/clear_refs): memory not checked");
}

void tst_HobrelTransfer::serviceByType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("service");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QByteArray>("registered"); // the program the device registered the package for
    // With no registered name the type decides. Types 0, 7 and -1 all end at Hdmi, so numbers
    // outside the known range fall back to FIRMWARE. Types 3 and 5 share a service and are told
    // apart by the program name alone.
    QTest::newRow("0") << 0 << QByteArray("FIRMWARE") << "Hdmi" << QByteArray();
    QTest::newRow("1") << 1 << QByteArray("FIRMWARE") << "AndroidFirmware" << QByteArray();
    QTest::newRow("2") << 2 << QByteArray("FPGA_SEND_CARD") << "FpgaSendCard" << QByteArray();
    QTest::newRow("3") << 3 << QByteArray("FPGA_RECEIVE_CARD") << "FpgaReceiveCard" << QByteArray();
    // The program name is compared letter by letter with what went over the wire, so a change of
    // spelling has to be made on both sides.
    QTest::newRow("4") << 4 << QByteArray("MCU_RECEIVE_CARD") << "McuRceiveCard" << QByteArray();
    QTest::newRow("5") << 5 << QByteArray("FPGA_RECEIVE_CARD") << "FpgaDistributeCard" << QByteArray();
    QTest::newRow("6") << 6 << QByteArray("FIRMWARE") << "AndroidFirmware" << QByteArray();
    QTest::newRow("7") << 7 << QByteArray("FIRMWARE") << "Hdmi" << QByteArray();
    QTest::newRow("-1") << -1 << QByteArray("FIRMWARE") << "Hdmi" << QByteArray();
    // The device's own program names, whatever the type's number says.
    QTest::newRow("distribute card, type 4") << 4 << QByteArray("FPGA_RECEIVE_CARD") << "FpgaDistributeCard"
                                             << QByteArray("FpgaDistributeCard");
    // By its number alone type 7 would go to FIRMWARE as Hdmi, as the row "7" shows; the
    // registered name overrides both the service and the program.
    QTest::newRow("receiving card's MCU, type 7") << 7 << QByteArray("MCU_RECEIVE_CARD") << "McuRceiveCard"
                                                  << QByteArray("McuRceiveCard");
}

void tst_HobrelTransfer::serviceByType()
{
    QFETCH(int, type);
    QFETCH(QByteArray, service);
    QFETCH(QString, program);
    QFETCH(QByteArray, registered);
    const QString file = path(QStringLiteral("one-byte.bin"));
    // One byte with a chunk size of 64 gives exactly one request, which is enough to see the
    // service and the program.
    writeFile(file, "x");
    // QFETCH made a local copy, so the row's short service name can be extended to the full method
    // name here.
    service += "::IUpgradeWorker::dataTransfer";
    m_device.answer(service, QStringLiteral("SUCCESS"));
    OtaPackageInfo info = package(type, file, 64);
    info.programName = registered;
    QVERIFY(TransferTestHelper::instance()->sendFile(info));
    const QList<TransferDevice::Request> requests = m_device.received(1);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().service, service);
    // value(0) yields an empty object if nothing could be read, so the comparison fails instead of
    // indexing an empty list.
    QCOMPARE(readChunks({requests.first().body}).value(0).value("programName").toString(), program);
}

void tst_HobrelTransfer::outcomes_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("chunk");
    // An empty text announces no MD5, and the file then goes without that check.
    QTest::addColumn<QString>("announced"); // "file": the file's MD5 in upper case, else as given
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<bool>("sent");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QStringList>("log");
    const QStringList ok{"SUCCESS", "SUCCESS", "SUCCESS"};
    // 8192 is exactly 2 * 4096: no empty third chunk may follow.
    QTest::newRow("whole chunks") << 8192 << 4096 << "file" << ok << true << 2
                                  << QStringList{"start", "chunk", "chunk", "end"};
    QTest::newRow("chunk larger than the file") << 100 << 65536 << "" << ok << true << 1
                                                << QStringList{"start", "chunk", "end"};
    // An empty file counts as sent although no request is made, whereas a missing one (size -1)
    // fails after the start is logged.
    QTest::newRow("empty file") << 0 << 4096 << "" << ok << true << 0 << QStringList{"start", "end"};
    QTest::newRow("missing file") << -1 << 4096 << "" << ok << false << 0 << QStringList{"start", "fail"};
    QTest::newRow("chunk size 0") << 100 << 0 << "" << ok << false << 0 << QStringList{"fail"};
    QTest::newRow("chunk size -1") << 100 << -1 << "" << ok << false << 0 << QStringList{"fail"};
    // The MD5 is compared after the start is logged but before the first chunk, so the device sees
    // nothing of a changed file.
    QTest::newRow("file changed since announced") << 100 << 4096 << "0123456789abcdef0123456789abcdef" << ok << false
                                                  << 0 << QStringList{"start", "fail"};
    // 10000 bytes need three chunks; the refusal of the second ends the transfer, so the third is
    // not requested. The refused chunk still appears in the log.
    const QStringList second{"SUCCESS", "REJECT"};
    QTest::newRow("REJECT on chunk 2") << 10000 << 4096 << "file" << second << false << 2
                                       << QStringList{"start", "chunk", "chunk", "fail"};
    // Anything but SUCCESS ends the transfer at once, an empty or unknown reply included. The
    // empty one gets a readable row name.
    for (const char *result : {"VERIFICATION_FAILED", "PACKAGE_TOO_LARGE", "FILE_EXISTED", "TRANSACT_ERROR", "", "BOGUS"})
        QTest::addRow("%s", *result ? result : "empty reply")
            << 10000 << 4096 << "" << QStringList{QString::fromLatin1(result)} << false << 1
            << QStringList{"start", "chunk", "fail"};
}

void tst_HobrelTransfer::outcomes()
{
    QFETCH(int, size);
    QFETCH(int, chunk);
    QFETCH(QString, announced);
    QFETCH(QStringList, answers);
    QFETCH(bool, sent);
    QFETCH(int, requests);
    QFETCH(QStringList, log);
    const QString file = path(QStringLiteral("package.bin"));
    // The rows share one file name, so the file of the previous row has to go or the missing-file
    // row would find it.
    QFile::remove(file);
    const QByteArray bytes = content(qMax(size, 0), 3);
    if (size >= 0)
        writeFile(file, bytes);
    // Upper case checks that the announced MD5 is compared without regard to case, since md5() is
    // what the file gives.
    const QByteArray fileMd5 = announced == QLatin1String("file") ? md5(bytes).toUpper() : announced.toLatin1();
    const QByteArray service("FPGA_RECEIVE_CARD::IUpgradeWorker::dataTransfer");
    // Only as many answers as requests are queued; the spare SUCCESS entries of a row stay out of
    // the device's queue.
    for (int i = 0; i < requests; ++i)
        m_device.answer(service, answers.value(i));

    QtMessageCapture capture;
    QCOMPARE(TransferTestHelper::instance()->sendFile(package(3, file, chunk, fileMd5)), sent);
    QCOMPARE(m_device.received(requests).size(), requests);
    QCOMPARE(transferLog(capture.lines()), log);
}

// The first file would need two chunks, 4096 and 904 bytes. Its first chunk is held without an
// answer, so sendFile() must give up after kChunkTimeoutMs and leave the device usable for the
// next file.
void tst_HobrelTransfer::unansweredChunk()
{
    const QString first = path(QStringLiteral("first.bin"));
    const QString second = path(QStringLiteral("second.bin"));
    writeFile(first, content(5000));
    writeFile(second, content(10));
    const QByteArray service("FIRMWARE::IUpgradeWorker::dataTransfer");
    m_device.answer(service, QStringLiteral("hold"));
    m_device.answer(service, QStringLiteral("SUCCESS"));

    QElapsedTimer clock;
    clock.start();
    QVERIFY(!TransferTestHelper::instance()->sendFile(package(0, first, 4096)));
    QVERIFY(clock.elapsed() >= TransferTestHelper::kChunkTimeoutMs);
    // No retry of the chunk; the next file goes.
    QVERIFY(TransferTestHelper::instance()->sendFile(package(0, second, 4096)));
    const QList<TransferDevice::Request> requests = m_device.received(2);
    QCOMPARE(requests.size(), 2);
    // A retry or a second chunk of the first file would arrive as request two with a total of
    // 5000; 10 shows that it belongs to the second file.
    QCOMPARE(readChunks({requests.at(0).body, requests.at(1).body}).value(1).value("totalSize").toInt(), 10);
}

void tst_HobrelTransfer::fileShrinksWhileSent()
{
    const QString file = path(QStringLiteral("shrinking.bin"));
    writeFile(file, content(10000));
    // sendFile() blocks, so it runs on a pool thread while this one changes the file between a
    // request and its answer. No answer is queued yet, which holds the sender at its first chunk.
    QFuture<bool> sending = QtConcurrent::run(
        [file] { return TransferTestHelper::instance()->sendFile(package(2, file, 4096)); });
    // The first chunk is at the device: the file loses its end before the answer comes back.
    QCOMPARE(m_device.received(1).size(), 1);
    // The second chunk was to carry bytes 4096 to 8191, but 904 remain after the cut to 5000. The
    // transfer must fail rather than send a short chunk.
    QVERIFY(QFile::resize(file, 5000));
    // The answer has to come after the resize and within kChunkTimeoutMs; a timeout would also
    // return false and hide what is tested.
    m_device.answer("FPGA_SEND_CARD::IUpgradeWorker::dataTransfer", QStringLiteral("SUCCESS"));
    sending.waitForFinished();
    QVERIFY(!sending.result());
    QCOMPARE(m_device.received(0).size(), 0);
}

void tst_HobrelTransfer::fileHelpers()
{
    const QString abc = path(QStringLiteral("abc.txt"));
    const QString empty = path(QStringLiteral("empty.txt"));
    writeFile(abc, "abc");
    writeFile(empty, QByteArray());
    QCOMPARE(TransferTestHelper::fileMd5(abc), QByteArray("900150983cd24fb0d6963f7d28e17f72"));
    QCOMPARE(TransferTestHelper::fileMd5(empty), QByteArray("d41d8cd98f00b204e9800998ecf8427e"));
    // A missing file and a directory give an empty result, distinct from the MD5 of an empty file
    // above. fileSize() keeps the same distinction with -1 and 0.
    QCOMPARE(TransferTestHelper::fileMd5(path(QStringLiteral("missing"))), QByteArray());
    QCOMPARE(TransferTestHelper::fileMd5(m_dir.path()), QByteArray());
    QCOMPARE(TransferTestHelper::fileSize(abc), qint64(3));
    QCOMPARE(TransferTestHelper::fileSize(empty), qint64(0));
    QCOMPARE(TransferTestHelper::fileSize(path(QStringLiteral("missing"))), qint64(-1));
    // The explicit length keeps the zero byte, at which a plain C string would end. The outer
    // parentheses protect the commas in the braces from the macro.
    QCOMPARE(TransferTestHelper::toCharVector(QByteArray("a\0b", 3)), (std::vector<char>{'a', '\0', 'b'}));
    QVERIFY(TransferTestHelper::toCharVector(QByteArray()).empty());

    // One instance, whichever thread asks first.
    QList<QFuture<TransferTestHelper *>> asks;
    for (int i = 0; i < 8; ++i)
        asks << QtConcurrent::run([] { return TransferTestHelper::instance(); });
    for (QFuture<TransferTestHelper *> &ask : asks)
        QCOMPARE(ask.result(), TransferTestHelper::instance());
}

// "Ok" of the program's window: the package list by priority, a failed file not stopping the next,
// then the window closes. Without a key configuration the rows stay disabled.
void tst_HobrelTransfer::okSendsByPriority()
{
    // Another test or run may have left a key configuration, and the rows are expected to be
    // disabled.
    QFile::remove(UpgradeJsonHelper::keyConfigFilePath());
    writeSettings(m_device.address());
    struct Entry
    {
        const char *key;
        qint32 priority;
        qint32 type;
        int size;
    };
    // Priority 3 twice: both go, "k0" first in key order.
    const Entry entries[] = {{"k1", 2, 2, 10}, {"k2", 1, 3, 5000}, {"k3", 3, 0, 20}, {"k0", 3, 5, 30}};
    OtaPackageList packages;
    for (const Entry &entry : entries) {
        const QString file = path(QStringLiteral("%1.bin").arg(QLatin1String(entry.key)));
        writeFile(file, content(entry.size));
        // The empty braces leave the announced MD5 out, so downloadedMd5 is what ties the package
        // to the file on disk.
        OtaPackageInfo info = package(entry.type, file, 4096, {}, entry.priority);
        info.otaKey = entry.key;
        // Announced without an MD5: the list names what the program's download left.
        info.downloadedMd5 = TransferTestHelper::fileMd5(file);
        packages.emplace(info.otaKey, info);
    }
    // A package whose download failed, and whose name a file of the user's took since: never sent.
    const QString usersFile = path(QStringLiteral("k5.bin"));
    writeFile(usersFile, "firmware of another wall, kept by the user");
    // downloadedMd5 stays unset: the existence of a file under that name is not enough to send it.
    OtaPackageInfo failed = package(1, usersFile, 4096, {}, 4);
    failed.otaKey = "k5";
    failed.programName = "Player";
    packages.emplace(failed.otaKey, failed);
    // Marked as downloaded, but not the package announced by its MD5: never sent.
    const QString marked = path(QStringLiteral("k6.bin"));
    writeFile(marked, "bytes that are not the announced package");
    // The announced MD5 is that of another file, so it disagrees with downloadedMd5 although the
    // latter matches the file on disk.
    OtaPackageInfo unannounced = package(1, marked, 4096, TransferTestHelper::fileMd5(usersFile), 5);
    unannounced.otaKey = "k6";
    unannounced.programName = "Kiosk";
    unannounced.downloadedMd5 = TransferTestHelper::fileMd5(marked);
    packages.emplace(unannounced.otaKey, unannounced);
    writePackageList(packages);
    // Priority 1 is refused on its second chunk; priorities 2 and 3 still go.
    m_device.answer("FPGA_RECEIVE_CARD::IUpgradeWorker::dataTransfer", QStringLiteral("SUCCESS"));
    // The answers are queued in sending order. The receiving card's service is used by k2 for two
    // chunks and then by k0, so its third answer, SUCCESS, belongs to k0.
    m_device.answer("FPGA_RECEIVE_CARD::IUpgradeWorker::dataTransfer", QStringLiteral("REJECT"));
    m_device.answer("FPGA_SEND_CARD::IUpgradeWorker::dataTransfer", QStringLiteral("SUCCESS"));
    m_device.answer("FPGA_RECEIVE_CARD::IUpgradeWorker::dataTransfer", QStringLiteral("SUCCESS"));
    m_device.answer("FIRMWARE::IUpgradeWorker::dataTransfer", QStringLiteral("SUCCESS"));

    std::unique_ptr<UpgradeManagerDlg> window = Hobrel::createWindow();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    int rows = 0;
    for (QFrame *row : window->findChildren<QFrame *>()) {
        // A row is a frame with a radio button as its direct child; a search through deeper levels
        // would also count frames that merely contain rows.
        if (row->findChild<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly)) {
            ++rows;
            QVERIFY2(!row->isEnabled(), qPrintable(row->objectName()));
        }
    }
    // Four entries plus k5 and k6: packages that cannot be sent are still listed.
    QCOMPARE(rows, 6);
    auto *ok = window->findChild<QPushButton *>(QStringLiteral("OKBtn"));
    QVERIFY(ok);
    // Must exist before the click, because the message box opens while mouseClick() is still
    // running and would wait there for an answer.
    MessageBoxAnswerer answerer;
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // The user is told what went and what did not.
    QCOMPARE(answerer.seen, QStringList{QStringLiteral("Packages sent|FpgaReceiveCard: failed, chunk 1 at 4096 not "
                                                       "accepted: REJECT\nFpgaSendCard: sent\nFpgaDistributeCard: "
                                                       "sent\nHdmi: sent\nPlayer: not downloaded, nothing sent\n"
                                                       "Kiosk: not downloaded, nothing sent")});

    // Two requests for k2 and one each for k1, k0 and k3; none for k5 and k6.
    const QList<TransferDevice::Request> requests = m_device.received(5);
    QCOMPARE(requests.size(), 5);
    QList<QByteArray> bodies;
    for (const TransferDevice::Request &request : requests)
        bodies << request.body;
    QStringList sent;
    // Gives texts such as "FpgaReceiveCard@4096/5000": program, offset and file size, enough to
    // check the order across files and chunks in one comparison.
    for (const QJsonObject &chunk : readChunks(bodies))
        sent << QStringLiteral("%1@%2/%3").arg(chunk.value("programName").toString()).arg(chunk.value("offset").toInt())
                    .arg(chunk.value("totalSize").toInt());
    QCOMPARE(sent, (QStringList{"FpgaReceiveCard@0/5000", "FpgaReceiveCard@4096/5000", "FpgaSendCard@0/10",
                                "FpgaDistributeCard@0/30", "Hdmi@0/20"}));
}

QTEST_MAIN(tst_HobrelTransfer)
#include "tst_hobreltransfer.moc"

// Correction-data library against its limits: the checksum against memcpy, the cipher against raw EVP
// calls, and a whole five-segment 1920 x 1080 screen written and read against openssl enc + cat on the
// same bytes. Peak memory is reported per benchmark; run one benchmark per process to read it alone:
//   build-bench/bench/bench_cadrell --benchmark_filter=BM_ReadScreen
#include "BenchCheck.h"

#include <CorrectDataReader.h>
#include <DataEncrypt.h>
#include <core/Aes128Cbc.h>
#include <core/Checksum.h>

#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

constexpr std::size_t k64MiB = std::size_t(64) << 20;
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kSegments = 5;
constexpr std::size_t kPlainBytes = std::size_t(kWidth) * kHeight * 18 * kSegments;
// The cipher text of the data part: a whole block of padding after a multiple of 16 bytes.
constexpr std::size_t kCipherBytes = kPlainBytes + 16;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

std::vector<std::uint8_t> filled(std::size_t size)
{
    std::vector<std::uint8_t> bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = std::uint8_t(i * 131 + (i >> 12));
    return bytes;
}

void reportPeak(benchmark::State &state, double plainBytes)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MiB"] = double(usage.ru_maxrss) / 1024.0;
    state.counters["peak_per_plain"] = double(usage.ru_maxrss) * 1024.0 / plainBytes;
}

QString workDir()
{
    const QString dir = QDir::temp().filePath(QStringLiteral("bench_cadrell"));
    QDir().mkpath(dir);
    return dir;
}

cadrell::Key128 defaultKey()
{
    const QByteArray text = CorrectDataReader::defaultKeyText().toUtf8();
    return *cadrell::deriveKey(std::string_view(text.constData(), std::size_t(text.size())), {});
}

// The screen file and its plain data part, named apart from the files of earlier builds, whose heads
// carried no checksum.
QString plainFile()
{
    return workDir() + QStringLiteral("/screen_summed.plain");
}

// The screen file, and its plain data part, made in slices so that making them costs no peak memory.
const QString &screenFiles()
{
    static const QString path = [] {
        const QString file = workDir() + QStringLiteral("/screen_summed.bin");
        const QString plainFile = ::plainFile();
        if (QFile::exists(file) && QFile::exists(plainFile))
            return file;
        File_Head head;
        head.width = kWidth;
        head.height = kHeight;
        head.dataLength = std::uint32_t(kPlainBytes);
        head.grayScaleNum = kSegments;
        const std::uint32_t segment = std::uint32_t(kPlainBytes / kSegments);
        for (int k = 0; k < kSegments; ++k)
            head.grayData[k] = {std::uint16_t(k), 0, 1, std::uint32_t(k) * segment, std::uint32_t(k + 1) * segment};
        QFile out(file);
        QFile plainOut(plainFile);
        if (!out.open(QIODevice::WriteOnly) || !plainOut.open(QIODevice::WriteOnly))
            std::abort();
        out.write(reinterpret_cast<const char *>(&head), sizeof head);
        cadrell::CbcCipher cipher(cadrell::CbcCipher::Mode::Encrypt, defaultKey());
        const std::vector<std::uint8_t> slice = filled(std::size_t(4) << 20);
        std::vector<std::uint8_t> buffer(slice.size() + 16);
        cadrell::Checksum16 checksum;
        for (std::size_t at = 0; at < kPlainBytes; at += slice.size()) {
            const std::size_t n = std::min(slice.size(), kPlainBytes - at);
            plainOut.write(reinterpret_cast<const char *>(slice.data()), qint64(n));
            checksum.add(slice.data(), n);
            const auto written = cipher.update(slice.data(), n, buffer.data());
            out.write(reinterpret_cast<const char *>(buffer.data()), qint64(*written));
        }
        const auto tail = cipher.finish(buffer.data());
        out.write(reinterpret_cast<const char *>(buffer.data()), qint64(*tail));
        // The reader compares the head's checksum with the data: the head goes in again with it.
        head.checksum = checksum.value();
        if (!out.seek(0))
            std::abort();
        out.write(reinterpret_cast<const char *>(&head), sizeof head);
        return file;
    }();
    return path;
}

std::string keyHex()
{
    static const std::string hex = [] {
        const cadrell::Key128 key = defaultKey();
        std::string out;
        char byte[3];
        for (const std::uint8_t b : key) {
            std::snprintf(byte, sizeof byte, "%02x", b);
            out += byte;
        }
        return out;
    }();
    return hex;
}

void BM_Checksum(benchmark::State &state)
{
    const std::vector<std::uint8_t> data = filled(k64MiB);
    std::uint16_t sum = 0;
    for (auto _ : state) {
        sum = cadrell::checksum16(data.data(), data.size());
        benchmark::DoNotOptimize(sum);
    }
    cadrell::Checksum16 pieces;
    pieces.add(data.data(), data.size() / 3);
    pieces.add(data.data() + data.size() / 3, data.size() - data.size() / 3);
    requireWork(sum == pieces.value(), __func__, "the checksum is not the one of the data");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

void BM_Memcpy(benchmark::State &state)
{
    const std::vector<std::uint8_t> data = filled(k64MiB);
    std::vector<std::uint8_t> target(data.size());
    for (auto _ : state) {
        std::memcpy(target.data(), data.data(), data.size());
        benchmark::ClobberMemory();
    }
    requireWork(target == data, __func__, "the copy is not the data");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(data.size()));
}

void BM_KeyDerivation(benchmark::State &state)
{
    std::optional<cadrell::Key128> key;
    for (auto _ : state) {
        key = cadrell::deriveKey("vt40517926pwhd", {});
        benchmark::DoNotOptimize(key);
    }
    requireWork(key.has_value(), __func__, "no key was derived");
}

void BM_DataEncrypt(benchmark::State &state)
{
    const bool decrypt = state.range(0) == 1;
    DataEncrypt cipher;
    cipher.setKey(CorrectDataReader::defaultKeyText());
    const std::vector<std::uint8_t> bytes = filled(k64MiB);
    const QByteArray plain(reinterpret_cast<const char *>(bytes.data()), int(bytes.size()));
    const QByteArray enciphered = cipher.encrypt_r(plain);
    QByteArray out;
    for (auto _ : state) {
        out = decrypt ? cipher.decrypt_r(enciphered) : cipher.encrypt_r(plain);
        benchmark::DoNotOptimize(out);
    }
    requireWork(out == (decrypt ? plain : enciphered) && !out.isEmpty(), __func__,
                "the cipher did not give the expected text");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(k64MiB));
}

// The same work done with bare EVP calls and a key derived once: the ceiling DataEncrypt is held to.
// fresh:1 writes into a newly allocated buffer each time, as a function returning its result must.
void BM_RawEvp(benchmark::State &state)
{
    const bool decrypt = state.range(0) == 1;
    const bool fresh = state.range(1) == 1;
    const cadrell::Key128 key = defaultKey();
    const std::uint8_t iv[16] = {};
    const std::vector<std::uint8_t> plain = filled(k64MiB);
    std::vector<std::uint8_t> cipherText(plain.size() + 16);
    std::vector<std::uint8_t> out(plain.size() + 32);
    int n = 0;
    int tail = 0;
    EVP_CIPHER_CTX *ctx = EVP_CIPHER_CTX_new();
    EVP_EncryptInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv);
    EVP_EncryptUpdate(ctx, cipherText.data(), &n, plain.data(), int(plain.size()));
    EVP_EncryptFinal_ex(ctx, cipherText.data() + n, &tail);
    for (auto _ : state) {
        if (fresh)
            out = std::vector<std::uint8_t>(plain.size() + 32);
        EVP_CipherInit_ex(ctx, EVP_aes_128_cbc(), nullptr, key.data(), iv, decrypt ? 0 : 1);
        if (decrypt)
            EVP_CipherUpdate(ctx, out.data(), &n, cipherText.data(), int(cipherText.size()));
        else
            EVP_CipherUpdate(ctx, out.data(), &n, plain.data(), int(plain.size()));
        EVP_CipherFinal_ex(ctx, out.data() + n, &tail);
        benchmark::ClobberMemory();
    }
    EVP_CIPHER_CTX_free(ctx);
    const std::vector<std::uint8_t> &expected = decrypt ? plain : cipherText;
    requireWork(std::size_t(n + tail) == expected.size()
                    && std::equal(expected.begin(), expected.end(), out.begin()),
                __func__, "the cipher did not give the expected text");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(k64MiB));
}

// Build a five-segment 1920 x 1080 screen and write it as a head-form file.
void BM_WriteScreen(benchmark::State &state)
{
    const CorrectRect rect(0, 0, kWidth, kHeight);
    const std::vector<CorrectCoefType> types(kSegments, CorrectCoefType::Full);
    std::vector<CorrectData> elements;
    for (int k = 0; k < kSegments; ++k)
        elements.push_back({CorrectCoefType::Full, filled(std::size_t(kWidth) * kHeight * 18)});
    const std::string path = (workDir() + QStringLiteral("/written.bin")).toStdString();
    QFile::remove(QString::fromStdString(path));
    int failed = 0;
    for (auto _ : state) {
        CorrectDataReader writer;
        failed += writer.initScreenInfo(rect, types, 1) != 0 || writer.writeCorrectFile(path, rect, elements) != 0;
    }
    requireWork(failed == 0, __func__, "a write failed");
    requireWork(QFileInfo(QString::fromStdString(path)).size() == qint64(sizeof(File_Head) + kCipherBytes), __func__,
                "the file written is not a head and the whole screen");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPlainBytes));
    reportPeak(state, double(kPlainBytes));
}

// Read it back the way the main program loads a file: registers, segment table, contents.
void BM_ReadScreen(benchmark::State &state)
{
    const std::string path = screenFiles().toStdString();
    int failed = 0;
    std::size_t bytesRead = 0;
    for (auto _ : state) {
        CorrectDataReader reader;
        std::vector<uchar> registers;
        reader.getRegValue(path, registers);
        CorrectRect rect;
        std::vector<CorrectCoefType> types;
        std::vector<CorrectData> data;
        if (reader.readFileSegmentInfo(path, rect, types) == 0) {
            data.resize(types.size());
            failed += reader.readFileContent(path, rect, data, std::string()) != 0;
        } else {
            ++failed;
        }
        benchmark::DoNotOptimize(data);
        bytesRead = 0;
        for (const CorrectData &segment : data)
            bytesRead += segment.data.size();
    }
    requireWork(failed == 0 && bytesRead > 0, __func__, "the screen was not read");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPlainBytes));
    reportPeak(state, double(kPlainBytes));
}

// The crypto and disk limit: openssl enc over the same plain bytes into a file, and back through a
// pipe (wc reading it as cat would, and counting what arrived: the shell gives a pipe the status of
// its last command only). synced:1 also syncs the written file to disk, as the library's writes do
// before they replace a file.
void BM_OpensslEncCat(benchmark::State &state)
{
    const bool decrypt = state.range(0) == 1;
    const bool synced = state.range(1) == 1;
    const std::string screen = screenFiles().toStdString();
    const std::string dir = workDir().toStdString();
    const std::string cipherFile = dir + "/screen_summed.cipher";
    const std::string output = dir + (decrypt ? "/openssl.count" : "/openssl.bin");
    const std::string command =
        decrypt ? "openssl enc -d -aes-128-cbc -K " + keyHex() + " -iv 0 -in " + cipherFile + " | wc -c > " + output
                : "openssl enc -aes-128-cbc -K " + keyHex() + " -iv 0 -in " + plainFile().toStdString() + " -out "
                      + output + (synced ? " && sync " + output : "");
    requireWork(!decrypt
                    || std::system(("tail -c +" + std::to_string(sizeof(File_Head) + 1) + " " + screen + " > " + cipherFile)
                                       .c_str())
                           == 0,
                __func__, "the cipher text was not cut from the screen file");
    QFile::remove(QString::fromStdString(output));
    int failed = 0;
    for (auto _ : state)
        failed += std::system(command.c_str()) != 0;
    requireWork(failed == 0, __func__, "openssl failed");
    QFile result(QString::fromStdString(output));
    const bool whole = decrypt ? result.open(QIODevice::ReadOnly) && result.readAll().trimmed().toULongLong() == kPlainBytes
                               : result.size() == qint64(kCipherBytes);
    requireWork(whole, __func__, "openssl did not go through the whole screen");
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(kPlainBytes));
}

} // namespace

BENCHMARK(BM_Checksum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KeyDerivation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataEncrypt)->ArgName("decrypt")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawEvp)->ArgNames({"decrypt", "fresh"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OpensslEncCat)
    ->ArgNames({"decrypt", "synced"})
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char **argv)
{
    qInstallMessageHandler(quiet);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

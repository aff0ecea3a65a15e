// Encode and decode of bus records through the record mechanism and goodform, against plain msgpack-cxx
// packing and unpacking the same maps with the same wire forms.
#include <ByteBufferEntity.h>
#include <Record.h>

#include <goodform/msgpack.h>

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <cstring>
#include <malloc.h>
#include <string_view>

#define BENCH_RECORD_FIELDS(FIELD)                                                                 \
    FIELD(int, id, Id, Plain)                                                                      \
    FIELD(std::string, name, Name, Plain)                                                          \
    FIELD(std::string, alias, Alias, Plain)                                                        \
    FIELD(float, x, X, Plain)                                                                      \
    FIELD(float, y, Y, Plain)                                                                      \
    FIELD(bool, enabled, Enabled, Plain)                                                           \
    FIELD(long long, createTime, CreateTime, Plain)                                                \
    FIELD(long long, updateTime, UpdateTime, Plain)                                                \
    FIELD(int, channelId, ChannelId, Plain)                                                        \
    FIELD(unsigned char, level, Level, Plain)

FERROLINK_DECLARE_RECORD(BenchRecord, BENCH_RECORD_FIELDS)
FERROLINK_DEFINE_RECORD(BenchRecord, BENCH_RECORD_FIELDS)

namespace {

// The same ten members as a plain struct for the msgpack-cxx side.
struct PlainRecord
{
    int id = 0;
    std::string name, alias;
    float x = 0, y = 0;
    bool enabled = false;
    long long createTime = 0, updateTime = 0;
    int channelId = 0;
    unsigned char level = 0;
};

BenchRecord makeRecord()
{
    BenchRecord r;
    r.setId(42);
    r.setName("window-main-output");
    r.setAlias("Main");
    r.setX(0.5F);
    r.setY(10.25F);
    r.setEnabled(true);
    r.setCreateTime(1700000000000LL);
    r.setUpdateTime(1700000000500LL);
    r.setChannelId(3);
    r.setLevel(200);
    return r;
}

PlainRecord makePlain()
{
    return {42, "window-main-output", "Main", 0.5F, 10.25F, true, 1700000000000LL, 1700000000500LL, 3, 200};
}

template<class Packer>
void packKey(Packer &pk, std::string_view key)
{
    pk.pack_str(uint32_t(key.size()));
    pk.pack_str_body(key.data(), uint32_t(key.size()));
}

template<class Packer>
void packString(Packer &pk, const std::string &s)
{
    pk.pack_str(uint32_t(s.size()));
    pk.pack_str_body(s.data(), uint32_t(s.size()));
}

// Keys in byte order, numbers in their fixed widths: the bytes the record writes.
void packPlain(msgpack::sbuffer &buffer, const PlainRecord &r)
{
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    pk.pack_map(10);
    packKey(pk, "alias"); packString(pk, r.alias);
    packKey(pk, "channelId"); pk.pack_fix_int32(r.channelId);
    packKey(pk, "createTime"); pk.pack_fix_int64(r.createTime);
    packKey(pk, "enabled"); r.enabled ? pk.pack_true() : pk.pack_false();
    packKey(pk, "id"); pk.pack_fix_int32(r.id);
    packKey(pk, "level"); pk.pack_fix_uint8(r.level);
    packKey(pk, "name"); packString(pk, r.name);
    packKey(pk, "updateTime"); pk.pack_fix_int64(r.updateTime);
    packKey(pk, "x"); pk.pack_float(r.x);
    packKey(pk, "y"); pk.pack_float(r.y);
}

PlainRecord unpackPlain(const char *data, std::size_t size)
{
    PlainRecord r;
    const msgpack::object_handle handle = msgpack::unpack(data, size);
    const msgpack::object &map = handle.get();
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv &kv = map.via.map.ptr[i];
        const std::string_view key(kv.key.via.str.ptr, kv.key.via.str.size);
        if (key == "alias") r.alias = kv.val.as<std::string>();
        else if (key == "channelId") r.channelId = kv.val.as<int>();
        else if (key == "createTime") r.createTime = kv.val.as<long long>();
        else if (key == "enabled") r.enabled = kv.val.as<bool>();
        else if (key == "id") r.id = kv.val.as<int>();
        else if (key == "level") r.level = kv.val.as<unsigned char>();
        else if (key == "name") r.name = kv.val.as<std::string>();
        else if (key == "updateTime") r.updateTime = kv.val.as<long long>();
        else if (key == "x") r.x = kv.val.as<float>();
        else if (key == "y") r.y = kv.val.as<float>();
    }
    return r;
}

constexpr std::size_t kMiB = 1 << 20;

ByteBufferEntity makeBuffer()
{
    ByteBufferEntity b;
    std::vector<char> data(kMiB);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = char(i * 31);
    b.setData(std::move(data));
    b.setLength(int(kMiB));
    return b;
}

struct PlainBuffer
{
    std::vector<char> data;
    int length = 0;
};

PlainBuffer makePlainBuffer()
{
    const ByteBufferEntity record = makeBuffer();
    return {record.getData(), record.getLength()};
}

void packPlainBuffer(msgpack::sbuffer &buffer, const PlainBuffer &r)
{
    msgpack::packer<msgpack::sbuffer> pk(buffer);
    pk.pack_map(2);
    packKey(pk, "data");
    pk.pack_bin(uint32_t(r.data.size()));
    pk.pack_bin_body(r.data.data(), uint32_t(r.data.size()));
    packKey(pk, "length");
    pk.pack_fix_int32(r.length);
}

PlainBuffer unpackPlainBuffer(const char *data, std::size_t size)
{
    PlainBuffer r;
    const msgpack::object_handle handle = msgpack::unpack(data, size);
    const msgpack::object &map = handle.get();
    for (uint32_t i = 0; i < map.via.map.size; ++i) {
        const msgpack::object_kv &kv = map.via.map.ptr[i];
        const std::string_view key(kv.key.via.str.ptr, kv.key.via.str.size);
        if (key == "data")
            r.data = kv.val.as<std::vector<char>>();
        else if (key == "length")
            r.length = kv.val.as<int>();
    }
    return r;
}

// What one case measures: the record through its map and goodform, and msgpack-cxx on the same keys
// and wire forms straight from a plain struct holding the same values.
template<class Record, class Plain>
struct Case
{
    Record (*make)();
    Plain (*makePlain)();
    void (*pack)(msgpack::sbuffer &, const Plain &);
    Plain (*unpack)(const char *, std::size_t);
};

const Case<BenchRecord, PlainRecord> kTenKeys{makeRecord, makePlain, packPlain, unpackPlain};
const Case<ByteBufferEntity, PlainBuffer> kOneMiBBin{makeBuffer, makePlainBuffer, packPlainBuffer, unpackPlainBuffer};

template<class Record, class Plain>
std::size_t encodedSize(const Case<Record, Plain> &c)
{
    Record record = c.make();
    return goodform::encode(record.serialization()).size();
}

// serialization() and the writer, as a proxy sends a record.
template<class Record, class Plain>
void recordEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    Record record = c.make();
    for (auto _ : state)
        benchmark::DoNotOptimize(goodform::encode(record.serialization()).data());
    state.SetBytesProcessed(int64_t(state.iterations() * encodedSize(c)));
}

// The writer alone, from the map the record hands it.
template<class Record, class Plain>
void writerEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    Record record = c.make();
    const goodform::object map = record.serialization();
    for (auto _ : state)
        benchmark::DoNotOptimize(goodform::encode(map).data());
    state.SetBytesProcessed(int64_t(state.iterations() * encodedSize(c)));
}

template<class Record, class Plain>
void plainEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    const Plain record = c.makePlain();
    for (auto _ : state) {
        msgpack::sbuffer buffer;
        c.pack(buffer, record);
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations() * encodedSize(c)));
}

// The checked decoder and deserialization(), as a proxy reads a reply.
template<class Record, class Plain>
void recordDecode(benchmark::State &state, const Case<Record, Plain> &c)
{
    Record source = c.make();
    const std::vector<char> bytes = goodform::encode(source.serialization());
    for (auto _ : state) {
        const goodform::form decoded = goodform::decode(bytes);
        Record record;
        record.deserialization(decoded.root());
        benchmark::DoNotOptimize(&record);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}

template<class Record, class Plain>
void plainDecode(benchmark::State &state, const Case<Record, Plain> &c)
{
    msgpack::sbuffer buffer;
    c.pack(buffer, c.makePlain());
    for (auto _ : state) {
        const Plain record = c.unpack(buffer.data(), buffer.size());
        benchmark::DoNotOptimize(&record);
    }
    state.SetBytesProcessed(int64_t(state.iterations() * buffer.size()));
}

BENCHMARK_CAPTURE(recordEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(writerEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(plainEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(recordDecode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(plainDecode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(recordEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(writerEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(recordDecode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainDecode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);

} // namespace

// Large buffers would otherwise go back to the kernel after each iteration and come back as fresh
// pages, and the figures would measure page faults in whatever order the allocator's history gives
// them, not the codec. Both sides run on the same warm heap.
int main(int argc, char **argv)
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

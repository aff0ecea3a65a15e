// Bus records encoded and decoded the way the proxies do it, against plain msgpack-cxx packing and
// unpacking the same maps: the same keys in the same order, every value in the same wire form, into a
// buffer allocated once at the final size (the best msgpack-cxx can do). main() checks that both sides
// give the same bytes and read the same values before anything is timed.
#include <ByteBufferEntity.h>
#include <Record.h>

#include <goodform/msgpack.h>

#include <benchmark/benchmark.h>
#include <msgpack.hpp>

#include <cstdio>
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

using Body = std::vector<unsigned char>;   // a bus body
using Packer = msgpack::packer<msgpack::sbuffer>;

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

void packString(Packer &pk, std::string_view s)
{
    pk.pack_str(uint32_t(s.size()));
    pk.pack_str_body(s.data(), uint32_t(s.size()));
}

// Keys in byte order, numbers in their fixed widths: the bytes the record writes.
void packPlain(Packer &pk, const PlainRecord &r)
{
    pk.pack_map(10);
    packString(pk, "alias"); packString(pk, r.alias);
    packString(pk, "channelId"); pk.pack_fix_int32(r.channelId);
    packString(pk, "createTime"); pk.pack_fix_int64(r.createTime);
    packString(pk, "enabled"); r.enabled ? pk.pack_true() : pk.pack_false();
    packString(pk, "id"); pk.pack_fix_int32(r.id);
    packString(pk, "level"); pk.pack_fix_uint8(r.level);
    packString(pk, "name"); packString(pk, r.name);
    packString(pk, "updateTime"); pk.pack_fix_int64(r.updateTime);
    packString(pk, "x"); pk.pack_float(r.x);
    packString(pk, "y"); pk.pack_float(r.y);
}

PlainRecord readPlain(const msgpack::object &map)
{
    PlainRecord r;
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

void packPlainBuffer(Packer &pk, const PlainBuffer &r)
{
    pk.pack_map(2);
    packString(pk, "data");
    pk.pack_bin(uint32_t(r.data.size()));
    pk.pack_bin_body(r.data.data(), uint32_t(r.data.size()));
    packString(pk, "length");
    pk.pack_fix_int32(r.length);
}

PlainBuffer readPlainBuffer(const msgpack::object &map)
{
    PlainBuffer r;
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

// One record shape: the record and its plain twin holding the same values, and the plain side's
// packing and reading of its map.
template<class Record, class Plain>
struct Case
{
    Record (*make)();
    Plain (*makePlain)();
    void (*pack)(Packer &, const Plain &);
    Plain (*read)(const msgpack::object &);
};

const Case<BenchRecord, PlainRecord> kTenKeys{makeRecord, makePlain, packPlain, readPlain};
const Case<ByteBufferEntity, PlainBuffer> kOneMiBBin{makeBuffer, makePlainBuffer, packPlainBuffer, readPlainBuffer};

// A request of one argument, as a proxy sends a record, and the reply that returns one.
constexpr std::string_view kArgumentKey = "info";
constexpr std::string_view kReturnKey = "_return_";

template<class Record>
Body recordBody(const Record &record)
{
    Body body;
    goodform::write(body, ferrolink::record::direct(record));
    return body;
}

// A map of one entry holding the record, as a proxy builds its arguments: emplaced, since an
// initializer list would copy every value into the map once more.
template<class Record>
Body mapBody(const Record &record, std::string_view key)
{
    goodform::object map;
    map.emplace(key, ferrolink::record::direct(record));
    Body body;
    goodform::write(body, map);
    return body;
}

// msgpack-cxx packing the record's map, alone or as the one entry of a map under key.
template<class Record, class Plain>
void packPlainBody(msgpack::sbuffer &buffer, const Case<Record, Plain> &c, const Plain &plain, std::string_view key)
{
    Packer pk(buffer);
    if (!key.empty()) {
        pk.pack_map(1);
        packString(pk, key);
    }
    c.pack(pk, plain);
}

template<class Record, class Plain>
std::size_t plainSize(const Case<Record, Plain> &c, std::string_view key)
{
    msgpack::sbuffer buffer;
    packPlainBody(buffer, c, c.makePlain(), key);
    return buffer.size();
}

// The work of one iteration of each benchmark, kept out of line so that instructions can be counted
// per call where wall times are noisy: run under `valgrind --tool=callgrind`, then
// `callgrind_annotate --tree=calling --inclusive=yes` gives each *Once function's inclusive cost and,
// under its caller, how many times it ran.

// The record's own bytes, straight from its members into a bus body: what a publication carries.
template<class Record>
[[gnu::noinline]] void recordEncodeOnce(const Record &record)
{
    const Body body = recordBody(record);
    benchmark::DoNotOptimize(body.data());
}

template<class Record, class Plain>
[[gnu::noinline]] void plainEncodeOnce(const Case<Record, Plain> &c, const Plain &plain, std::size_t size, std::string_view key)
{
    msgpack::sbuffer buffer(size);
    packPlainBody(buffer, c, plain, key);
    benchmark::DoNotOptimize(buffer.data());
}

// A request body as a proxy builds it: the argument map holding the record, written into a bus body.
template<class Record>
[[gnu::noinline]] void argumentsEncodeOnce(const Record &record)
{
    const Body body = mapBody(record, kArgumentKey);
    benchmark::DoNotOptimize(body.data());
}

// The same argument map with the record's serialization() map in it: the compatible route.
template<class Record>
[[gnu::noinline]] void serializationEncodeOnce(Record &record)
{
    goodform::object arguments;
    arguments.emplace(kArgumentKey, record.serialization());
    Body body;
    goodform::write(body, arguments);
    benchmark::DoNotOptimize(body.data());
}

// A reply as a proxy reads it: the checked decoder, the result's key, deserialization().
template<class Record>
[[gnu::noinline]] void replyDecodeOnce(const Body &bytes)
{
    const goodform::form decoded = goodform::decode(bytes);
    Record record;
    record.deserialization(decoded[kReturnKey]);
    benchmark::DoNotOptimize(&record);
}

template<class Plain>
Plain readPlainReply(const char *data, std::size_t size, Plain (*read)(const msgpack::object &))
{
    const msgpack::object_handle handle = msgpack::unpack(data, size);
    const msgpack::object &reply = handle.get();
    for (uint32_t i = 0; i < reply.via.map.size; ++i) {
        const msgpack::object_kv &kv = reply.via.map.ptr[i];
        if (std::string_view(kv.key.via.str.ptr, kv.key.via.str.size) == kReturnKey)
            return read(kv.val);
    }
    return {};
}

template<class Plain>
[[gnu::noinline]] void plainReplyDecodeOnce(const msgpack::sbuffer &bytes, Plain (*read)(const msgpack::object &))
{
    const Plain record = readPlainReply(bytes.data(), bytes.size(), read);
    benchmark::DoNotOptimize(&record);
}

template<class Record, class Plain>
void recordEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    const Record record = c.make();
    for (auto _ : state)
        recordEncodeOnce(record);
    state.SetBytesProcessed(int64_t(state.iterations() * plainSize(c, {})));
}

template<class Record, class Plain>
void plainEncode(benchmark::State &state, const Case<Record, Plain> &c, std::string_view key)
{
    const Plain plain = c.makePlain();
    const std::size_t size = plainSize(c, key);
    for (auto _ : state)
        plainEncodeOnce(c, plain, size, key);
    state.SetBytesProcessed(int64_t(state.iterations() * size));
}

template<class Record, class Plain>
void plainRecordEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    plainEncode(state, c, {});
}

template<class Record, class Plain>
void argumentsEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    const Record record = c.make();
    for (auto _ : state)
        argumentsEncodeOnce(record);
    state.SetBytesProcessed(int64_t(state.iterations() * plainSize(c, kArgumentKey)));
}

template<class Record, class Plain>
void plainArgumentsEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    plainEncode(state, c, kArgumentKey);
}

template<class Record, class Plain>
void serializationEncode(benchmark::State &state, const Case<Record, Plain> &c)
{
    Record record = c.make();
    for (auto _ : state)
        serializationEncodeOnce(record);
    state.SetBytesProcessed(int64_t(state.iterations() * plainSize(c, kArgumentKey)));
}

template<class Record, class Plain>
void replyDecode(benchmark::State &state, const Case<Record, Plain> &c)
{
    const Body bytes = mapBody(c.make(), kReturnKey);
    for (auto _ : state)
        replyDecodeOnce<Record>(bytes);
    state.SetBytesProcessed(int64_t(state.iterations() * bytes.size()));
}

template<class Record, class Plain>
void plainReplyDecode(benchmark::State &state, const Case<Record, Plain> &c)
{
    msgpack::sbuffer buffer;
    packPlainBody(buffer, c, c.makePlain(), kReturnKey);
    for (auto _ : state)
        plainReplyDecodeOnce(buffer, c.read);
    state.SetBytesProcessed(int64_t(state.iterations() * buffer.size()));
}

BENCHMARK_CAPTURE(recordEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(plainRecordEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(argumentsEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(plainArgumentsEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(serializationEncode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(replyDecode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(plainReplyDecode, ten_keys, kTenKeys);
BENCHMARK_CAPTURE(recordEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainRecordEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(argumentsEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainArgumentsEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(serializationEncode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(replyDecode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(plainReplyDecode, one_MiB_bin, kOneMiBBin)->Unit(benchmark::kMicrosecond);

bool sameBytes(const char *what, const Body &ours, const msgpack::sbuffer &plain)
{
    if (ours.size() == plain.size() && std::memcmp(ours.data(), plain.data(), plain.size()) == 0)
        return true;
    std::fprintf(stderr, "%s: the record side and msgpack-cxx write different bytes\n", what);
    return false;
}

// Both sides write the same bytes, in each of the three shapes timed, and read the same values back.
template<class Record, class Plain>
bool sameWork(const char *name, const Case<Record, Plain> &c)
{
    Record record = c.make();
    const Plain plain = c.makePlain();
    bool same = true;
    for (const std::string_view key : {std::string_view(), kArgumentKey, kReturnKey}) {
        msgpack::sbuffer expected;
        packPlainBody(expected, c, plain, key);
        const Body ours = key.empty() ? recordBody(record) : mapBody(record, key);
        same = sameBytes(name, ours, expected) && same;
        if (key == kArgumentKey) {
            Body compatible;
            goodform::write(compatible, goodform::object{{std::string(key), record.serialization()}});
            same = sameBytes(name, compatible, expected) && same;
        }
    }

    // What each side reads from the reply, written again the plain way, is the reply.
    msgpack::sbuffer reply;
    packPlainBody(reply, c, plain, kReturnKey);
    const goodform::form decoded = goodform::decode(reply.data(), reply.size());
    Record readRecord;
    readRecord.deserialization(decoded[kReturnKey]);
    msgpack::sbuffer plainRead;
    packPlainBody(plainRead, c, readPlainReply(reply.data(), reply.size(), c.read), kReturnKey);
    const Body readBack = mapBody(readRecord, kReturnKey);
    same = sameBytes(name, readBack, reply) && sameBytes(name, readBack, plainRead) && same;
    return same;
}

} // namespace

// Large buffers would otherwise go back to the kernel after each iteration and come back as fresh
// pages, and the figures would measure page faults in whatever order the allocator's history gives
// them, not the codec. Both sides run on the same warm heap.
int main(int argc, char **argv)
{
    mallopt(M_MMAP_THRESHOLD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 256 << 20);
    if (!sameWork("ten keys", kTenKeys) || !sameWork("one MiB bin", kOneMiBBin))
        return 1;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

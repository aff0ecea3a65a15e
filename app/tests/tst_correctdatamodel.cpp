// A cabinet's calibration data against a reference model: random sequences of cabinet and board
// loads, deletions, colour rates, seams, type and layer choices and exports, applied to a real
// CorrectDataHelper and to the small model below. After every command both must agree on the
// records a Send converts in each pass, the data, what the receiving cards were given, the marks,
// and an export's bytes read back.
//
// The model holds one cabinet of 8 x 4 pixels at (8, 4) on the screen with four LED boards of 4 x 2:
// the data a board's adjustments start from (`base`), the data with the boards' colour rates (`adj`),
// and the seam applications made over them. It is kept small on purpose: each rule is a few lines
// that can be checked by reading.
//
// make test runs a fixed seed and case count (well under a minute on two cores). Longer or other
// runs: RC_PARAMS="seed=1234 max_success=2000" build-dev/tests/tst_correctdatamodel; a failing run
// prints the shrunk command sequence and the RC_PARAMS="reproduce=..." that replays it.

#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"

#include "CorrectHelperTestKit.h"
#include "TestWall.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <array>
#include <cmath>
#include <optional>
#include <set>
#include <sstream>

namespace {

using Rec = std::array<quint16, 9>;
using Layer = std::vector<Rec>;
using Data = std::vector<Layer>;
using Registers = std::vector<uchar>;

constexpr int kW = 8;
constexpr int kH = 4;
const QPoint kCorner(8, 4);
constexpr int kBoardW = 4;
constexpr int kBoardH = 2;
constexpr int kBoards = 4;

QRect boardPlace(int board)
{
    return {((board - 1) % 2) * kBoardW, ((board - 1) / 2) * kBoardH, kBoardW, kBoardH};
}

Rec unitRecord()
{
    return {0xFFFF, 0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
}

bool isDiagonal(int e)
{
    return e % 4 == 0;
}

// ---- the fixture files, and what each holds ----

enum class Kind { Bin, Picture, Damaged };

struct FixtureFile
{
    QString name;
    Kind kind = Kind::Bin;
    QSize size;      // the rectangle the file holds
    Data data;       // its records (pictures: one layer)
    Data scaled;     // a picture's records scaled to the cabinet
    Registers registers;
    bool whole = true; // a .bin file that reads whole
};

std::vector<FixtureFile> &files()
{
    static std::vector<FixtureFile> all;
    return all;
}

quint16 mixed(int file, int layer, int x, int y, int e)
{
    quint32 h = quint32(file * 7919 + layer * 104729 + x * 31 + y * 1009 + e * 65537);
    h ^= h >> 13;
    h *= 0x5bd1e995u;
    h ^= h >> 15;
    // Diagonals from below the 8P minimum to near the top; others from 0 (below every minimum) to
    // above the 10P maximum.
    return isDiagonal(e) ? quint16(0x7000 + h % 0x8FFF) : quint16(h % 0x1400);
}

Data makeData(int file, QSize size, int layers)
{
    Data data(std::size_t(layers), Layer(std::size_t(size.width() * size.height())));
    for (int l = 0; l < layers; ++l)
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                for (int e = 0; e < 9; ++e)
                    data[std::size_t(l)][std::size_t(y * size.width() + x)][std::size_t(e)] = mixed(file, l, x, y, e);
    return data;
}

QByteArray recordsOf(const Layer &layer, QSize size)
{
    QByteArray out(int(layer.size()) * binkit::kRecord, '\0');
    for (int i = 0; i < int(layer.size()); ++i) {
        const int x = i % size.width();
        const int y = i / size.width();
        char *r = out.data() + i * binkit::kRecord;
        r[0] = char(y / 256);
        r[1] = char(x / 256);
        r[2] = char(y % 256);
        r[3] = char(x % 256);
        for (int e = 0; e < 9; ++e)
            binkit::setEntry(out, i, e, layer[std::size_t(i)][std::size_t(e)]);
    }
    return out;
}

Layer layerOf(const QByteArray &records)
{
    Layer layer(std::size_t(records.size() / binkit::kRecord));
    for (int i = 0; i < int(layer.size()); ++i)
        for (int e = 0; e < 9; ++e)
            layer[std::size_t(i)][std::size_t(e)] = binkit::entry(records, i, e);
    return layer;
}

bool writeBin(const QString &path, QSize size, const Data &data, const Registers &registers)
{
    CorrectDataReader writer;
    const CorrectRect rect(0, 0, size.width(), size.height());
    if (writer.initScreenInfo(rect, std::vector<CorrectCoefType>(data.size(), CorrectCoefType(1)), 1) != 0)
        return false;
    if (!registers.empty() && writer.setRegValue(registers) != 0)
        return false;
    std::vector<CorrectData> out;
    for (const Layer &layer : data) {
        const QByteArray bytes = recordsOf(layer, size);
        out.push_back({CorrectCoefType(1), std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend())});
    }
    return writer.writeCorrectFile(path.toStdString(), rect, out) == 0;
}

QColor pictureColour(int file, int x, int y)
{
    // No channel 0: a zero diagonal entry draws white in a picture export.
    return QColor(1 + mixed(file, 0, x, y, 0) % 255, 1 + mixed(file, 0, x, y, 4) % 255, 1 + mixed(file, 0, x, y, 8) % 255);
}

bool writePicture(const QString &path, int file, QSize size, Data &data)
{
    QImage picture(size, QImage::Format_RGB888);
    data.assign(1, Layer(std::size_t(size.width() * size.height())));
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const QColor c = pictureColour(file, x, y);
            picture.setPixelColor(x, y, c);
            // A picture's colour c gives the diagonal entry c x 257, the other entries 0.
            data[0][std::size_t(y * size.width() + x)] = {quint16(c.red() * 257), 0, 0, 0, quint16(c.green() * 257),
                                                          0, 0, 0, quint16(c.blue() * 257)};
        }
    }
    return picture.save(path);
}

bool makeFixtures(const QDir &dir)
{
    files().clear();
    int id = 0;
    const auto bin = [&](const char *name, QSize size, int layers, Registers registers) {
        FixtureFile f{QString::fromLatin1(name), Kind::Bin, size, makeData(++id, size, layers), {}, registers, true};
        if (!writeBin(dir.filePath(f.name), size, f.data, registers))
            return false;
        files().push_back(f);
        return true;
    };
    const auto picture = [&](const char *name, QSize size) {
        FixtureFile f{QString::fromLatin1(name), Kind::Picture, size, {}, {}, {}, true};
        if (!writePicture(dir.filePath(f.name), ++id, size, f.data))
            return false;
        // A picture of another size loads scaled to the cabinet, pixel by nearest pixel.
        const QImage scaled = QImage(dir.filePath(f.name))
                                  .convertToFormat(QImage::Format_RGB888)
                                  .scaled(QSize(kW, kH), Qt::IgnoreAspectRatio, Qt::FastTransformation);
        f.scaled.assign(1, Layer());
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                const QColor c = scaled.pixelColor(x, y);
                f.scaled[0].push_back(
                    {quint16(c.red() * 257), 0, 0, 0, quint16(c.green() * 257), 0, 0, 0, quint16(c.blue() * 257)});
            }
        }
        files().push_back(f);
        return true;
    };
    const Registers r33(24, 0x33), r44(24, 0x44), r55(24, 0x55), r66(24, 0x66);
    bool ok = bin("cabinet1.bin", QSize(kW, kH), 1, r33) && bin("cabinet3.bin", QSize(kW, kH), 3, {})
              && bin("cabinet5.bin", QSize(kW, kH), 5, r44) && bin("tall.bin", QSize(kH, kW), 1, r66)
              && bin("square.bin", QSize(kH, kH), 1, {}) && bin("board1.bin", QSize(kBoardW, kBoardH), 1, r55)
              && bin("board3.bin", QSize(kBoardW, kBoardH), 3, {})
              && bin("board5.bin", QSize(kBoardW, kBoardH), 5, r66) && picture("cabinet.png", QSize(kW, kH))
              && picture("cabinet.bmp", QSize(kW, kH)) && picture("small.png", QSize(kBoardW, kBoardH))
              && picture("large.png", QSize(2 * kW, 2 * kH));
    if (!ok)
        return false;
    // A correction file cut short: not a file of any size.
    QByteArray whole = binkit::fileBytes(dir.filePath(QStringLiteral("cabinet1.bin")));
    if (!binkit::writeBytes(dir.filePath(QStringLiteral("short.bin")), whole.left(whole.size() - 40)))
        return false;
    files().push_back({QStringLiteral("short.bin"), Kind::Bin, QSize(kW, kH), {}, {}, {}, false});
    if (!binkit::writeBytes(dir.filePath(QStringLiteral("damaged.png")), QByteArray(300, '\x5A')))
        return false;
    files().push_back({QStringLiteral("damaged.png"), Kind::Damaged, QSize(), {}, {}, {}, false});
    return true;
}

// ---- the model ----

// The type's limits of the diagonal and of the other entries (checked on their own by
// tst_correctdatahelper::limits).
using Limits = std::pair<CBinPixelData::MatrixLimits, CBinPixelData::MatrixLimits>;

Limits limitsOf(int type)
{
    return CorrectDataHelper::matrixLimits(type);
}

quint16 limit(double v, std::pair<int, int> range)
{
    if (double(range.first) >= v)
        return quint16(range.first);
    if (double(range.second) <= v)
        return quint16(range.second);
    return quint16(v);
}

// A colour rate: the product in single precision, rounded half away from zero, then held within limits.
Rec rated(const Rec &r, const ModuleCorrectInfo::Rates &rates, int type)
{
    const Limits limits = limitsOf(type);
    Rec out;
    for (int e = 0; e < 9; ++e) {
        const double v = double(std::round(float(double(r[std::size_t(e)]) * rates[std::size_t(e)])));
        out[std::size_t(e)] = limit(v, isDiagonal(e) ? limits.first : limits.second);
    }
    return out;
}

// A seam code: the factor B / 128 below 128, else 1 + (B - 128) / 127; the product rounded as a double.
Rec seamed(const Rec &r, quint8 code, int type)
{
    const double factor = code < 128 ? code / 128.0 : 1.0 + (code - 128) / 127.0;
    const Limits limits = limitsOf(type);
    Rec out;
    for (int e = 0; e < 9; ++e) {
        const double v = std::round(double(r[std::size_t(e)]) * factor);
        out[std::size_t(e)] = limit(v, isDiagonal(e) ? limits.first : limits.second);
    }
    return out;
}

struct Seam
{
    QRect rect; // within the cabinet
    quint8 code;
    std::vector<int> layers;
    int type;
};

const std::vector<int> &allTypes()
{
    static const std::vector<int> types{CorrectType_8P, CorrectType_10P, CorrectType_1L, CorrectType_2L,
                                        CorrectType_3L, CorrectType_CH, CorrectType_ALL};
    return types;
}

QString typeName(int type)
{
    switch (type) {
    case CorrectType_8P: return QStringLiteral("8P");
    case CorrectType_10P: return QStringLiteral("10P");
    case CorrectType_1L: return QStringLiteral("1L");
    case CorrectType_2L: return QStringLiteral("2L");
    case CorrectType_3L: return QStringLiteral("3L");
    case CorrectType_CH: return QStringLiteral("CH");
    case CorrectType_ALL: return QStringLiteral("ALL");
    default: return QString::number(type);
    }
}

struct Model
{
    int type = CorrectType_8P;
    int chosen = 0;
    bool cabinetFile = false;       // a whole-cabinet file or picture is loaded
    std::array<bool, kBoards + 1> boardFile{}; // [1..4]
    Data base, adj;                 // empty: no data
    std::vector<Seam> seams;
    bool modified = false, unexported = false;
    std::optional<Registers> cards; // what this cabinet's files gave the receiving cards
    std::set<Registers> exportRegisters{Registers()}; // what a .bin export may carry (empty: none)
    // The file the last export wrote and what it holds: every layer (.bin) or the picture's one.
    struct Exported
    {
        QString suffix;
        Data data;
        std::set<Registers> registers;
    };
    std::optional<Exported> exported;
    int exports = 0;

    int layers() const { return int(base.size()); }
    // The layer the type edits and sends: a layer type's own, else the chosen one; a cabinet of
    // one layer has only layer 0.
    int typeLayer() const
    {
        if (layers() <= 1)
            return 0;
        if (type >= CorrectType_1L && type <= CorrectType_CH)
            return type - CorrectType_1L;
        return chosen;
    }
    bool hasData() const
    {
        return layers() > 0 && (cabinetFile || std::any_of(boardFile.cbegin(), boardFile.cend(), [](bool b) { return b; }));
    }
    // The layers a colour rate scales: the type's own; under ALL the fifth layer on (a cabinet of
    // one layer: that layer, which ALL sends).
    std::vector<int> rateLayers() const
    {
        std::vector<int> out;
        if (type == CorrectType_ALL) {
            if (layers() == 1)
                out.push_back(0);
            for (int l = 4; l < layers(); ++l)
                out.push_back(l);
        } else if (typeLayer() < layers()) {
            out.push_back(typeLayer());
        }
        return out;
    }
    // The layers a seam, a board file or a board reset goes into: every layer under ALL, else the type's.
    std::vector<int> typeLayers() const
    {
        std::vector<int> out;
        if (type == CorrectType_ALL) {
            for (int l = 0; l < layers(); ++l)
                out.push_back(l);
        } else if (typeLayer() < layers()) {
            out.push_back(typeLayer());
        }
        return out;
    }
    Data working() const
    {
        Data w = adj;
        for (const Seam &s : seams) {
            for (int l : s.layers) {
                if (l >= int(w.size()))
                    continue;
                for (int y = s.rect.top(); y <= s.rect.bottom(); ++y)
                    for (int x = s.rect.left(); x <= s.rect.right(); ++x) {
                        Rec &r = w[std::size_t(l)][std::size_t(y * kW + x)];
                        r = seamed(r, s.code, s.type);
                    }
            }
        }
        return w;
    }
    // The layers a Send converts, pass by pass; an empty layer: the pass sends nothing of the cabinet.
    std::vector<Layer> sendPasses() const
    {
        const Data w = working();
        std::vector<Layer> passes;
        if (type == CorrectType_ALL) {
            const int count = layers() <= 1 ? 1 : std::min(layers(), kAllTypeLayerCount);
            for (int p = 0; p < count; ++p)
                passes.push_back(hasData() && p < layers() ? w[std::size_t(p)] : Layer());
        } else {
            passes.push_back(hasData() && typeLayer() < layers() ? w[std::size_t(typeLayer())] : Layer());
        }
        return passes;
    }
    void mark()
    {
        modified = unexported = true;
    }
};

// ---- the real cabinet ----

struct Sut
{
    Sut()
    {
        helper = std::make_unique<CorrectDataHelper>();
        helper->setConvertRect(QRect(kCorner, QSize(kW, kH)));
        helperkit::addBoards(*helper, QSize(kBoardW, kBoardH));
    }
    std::unique_ptr<CorrectDataHelper> helper;
};

QDir &fixtureDir()
{
    static QDir dir;
    return dir;
}

QString fixturePath(int file)
{
    return fixtureDir().filePath(files()[std::size_t(file)].name);
}

QString exportPath(int number, const QString &suffix)
{
    return fixtureDir().filePath(QStringLiteral("export%1%2").arg(number).arg(suffix));
}

QString s_nextPath;
int s_nextPosition = 0;
QByteArray s_cardsBefore;

QByteArray cardRegisters()
{
    return SimWall::instance().read([](const SimWallModel &model) {
        return model.card(TestWall::uuidOf(1))->receivingCards(0, 1).first()->registers.mid(
            int(CBinPixelData::kRegisterAddress), 32);
    });
}

std::string show(const Rec &r)
{
    std::ostringstream os;
    os << std::hex;
    for (quint16 v : r)
        os << v << ' ';
    return os.str();
}

void same(const Layer &want, const Layer &got, const std::string &what)
{
    if (want.size() != got.size())
        RC_FAIL(what + ": " + std::to_string(got.size()) + " records, model " + std::to_string(want.size()));
    for (std::size_t i = 0; i < want.size(); ++i) {
        if (want[i] != got[i])
            RC_FAIL(what + ": pixel (" + std::to_string(i % kW) + "," + std::to_string(i / kW) + ") is " + show(got[i])
                    + ", model " + show(want[i]));
    }
}

void expect(bool ok, const std::string &what)
{
    if (!ok)
        RC_FAIL(what);
}

// Everything the model and the cabinet must agree on after a command.
void compare(const Model &m, Sut &s)
{
    CorrectDataHelper &h = *s.helper;
    const Data w = m.working();
    const QByteArray data = h.workingData();
    expect(h.hasCorrectData() == m.hasData(),
           "hasCorrectData " + std::to_string(h.hasCorrectData()) + ", model " + std::to_string(m.hasData()));
    expect(data.size() == m.layers() * kW * kH * binkit::kRecord,
           "data of " + std::to_string(data.size()) + " bytes, model " + std::to_string(m.layers()) + " layers");
    for (int l = 0; l < m.layers(); ++l)
        same(w[std::size_t(l)], layerOf(data.mid(l * kW * kH * binkit::kRecord, kW * kH * binkit::kRecord)),
             "layer " + std::to_string(l));
    if (m.hasData()) {
        expect(h.isUnexported() == m.unexported,
               "not exported " + std::to_string(h.isUnexported()) + ", model " + std::to_string(m.unexported));
        const bool adjusted = h.isModified() && h.isUnexported();
        expect(adjusted == (m.modified && m.unexported),
               "adjusted " + std::to_string(adjusted) + ", model " + std::to_string(m.modified && m.unexported));
    }
    // The records each Send pass converts, positions within the cabinet.
    const std::vector<Layer> passes = m.sendPasses();
    for (int p = 0; p < int(passes.size()); ++p) {
        if (m.type == CorrectType_ALL)
            h.setCurrentLayer(quint8(p));
        const CorrectSendJob job = h.prepareSend(m.type);
        // The conversion takes them from the data the job shares with the cabinet.
        const QByteArray records =
            job.converter ? CorrectDataHelper::layerRecords(job.source, job.size, job.layer) : QByteArray();
        const std::string pass = "send pass " + std::to_string(p + 1) + " of " + typeName(m.type).toStdString();
        same(passes[std::size_t(p)], layerOf(records), pass);
        for (int i = 0; i < records.size() / binkit::kRecord; ++i)
            expect(binkit::position(records, i) == QPoint(i % kW, i / kW), pass + ": a record's position");
    }
    h.setChosenLayer(quint8(m.chosen));
    // The receiving cards hold the register bytes of this cabinet's last file that had any.
    const QByteArray cards = cardRegisters();
    if (m.cards) {
        const QByteArray payload = CBinPixelData::registerPayload(*m.cards);
        expect(cards.startsWith(payload), "the receiving cards' register bytes are not those of the file given last");
    } else {
        expect(cards == s_cardsBefore, "the receiving cards were given register bytes");
    }
}

using Cmd = rc::state::Command<Model, Sut>;

// Runs the command on the cabinet, then compares it with the model that took the same command.
template <typename C>
void runAndCompare(const C &command, const Model &before, Sut &s)
{
    Model after = before;
    command.apply(after);
    command.act(before, s);
    compare(after, s);
}

const std::vector<int> &cabinetLoads()
{
    static const std::vector<int> indices = [] {
        std::vector<int> out;
        for (int i = 0; i < int(files().size()); ++i)
            out.push_back(i);
        return out;
    }();
    return indices;
}

// A .bin file of the cabinet's size, or any picture.
bool takesCabinet(const FixtureFile &f)
{
    return f.whole && (f.kind == Kind::Picture || (f.kind == Kind::Bin && f.size == QSize(kW, kH)));
}

struct LoadCabinet : Cmd
{
    int file = *rc::gen::elementOf(cabinetLoads());

    void apply(Model &m) const override
    {
        const FixtureFile &f = files()[std::size_t(file)];
        if (!takesCabinet(f))
            return;
        m.base = m.adj = f.kind == Kind::Picture ? f.scaled : f.data;
        m.seams.clear();
        m.boardFile.fill(false);
        m.cabinetFile = true;
        m.modified = m.unexported = false;
        if (f.kind == Kind::Bin) {
            if (!f.registers.empty())
                m.cards = f.registers;
            m.exportRegisters = {f.registers};
        } else {
            // A picture holds no register bytes: an export may carry those the cards keep, or none.
            m.exportRegisters.insert(Registers());
        }
    }
    void act(const Model &, Sut &s) const
    {
        s_nextPath = fixturePath(file);
        const bool loaded = s.helper->addCorrectFile();
        const bool want = takesCabinet(files()[std::size_t(file)]);
        expect(loaded == want, "the load " + std::string(loaded ? "took" : "refused") + " the file");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "LoadCabinet(" << files()[std::size_t(file)].name.toStdString() << ")"; }
};

// A board file: a board-size file or picture, a cabinet-size picture, or a block of a cabinet file.
struct LoadBoard : Cmd
{
    int board = *rc::gen::inRange(1, kBoards + 1);
    int file = *rc::gen::elementOf(cabinetLoads());
    int position = *rc::gen::inRange(0, kBoards + 1); // 0: the board position is not chosen

    // The board's records per layer of what the file gives, or nothing when it does not fit.
    std::optional<Data> boardData() const
    {
        const FixtureFile &f = files()[std::size_t(file)];
        if (!f.whole || f.kind == Kind::Damaged)
            return std::nullopt;
        QRect from;
        if (f.kind == Kind::Picture) {
            // The board's own place in the picture, which must cover it.
            from = boardPlace(board);
            if (!QRect(QPoint(0, 0), f.size).contains(from))
                return std::nullopt;
        } else if (f.size == QSize(kBoardW, kBoardH)) {
            from = QRect(0, 0, kBoardW, kBoardH);
        } else if (f.size == QSize(kW, kH) && position > 0) {
            from = boardPlace(position);
        } else {
            return std::nullopt;
        }
        Data out(f.data.size(), Layer());
        for (std::size_t l = 0; l < f.data.size(); ++l)
            for (int y = from.top(); y <= from.bottom(); ++y)
                for (int x = from.left(); x <= from.right(); ++x)
                    out[l].push_back(f.data[l][std::size_t(y * f.size.width() + x)]);
        return out;
    }
    void checkPreconditions(const Model &m) const override
    {
        const std::optional<Data> d = boardData();
        if (!d || m.layers() == 0)
            return;
        const int layers = int(d->size());
        // Left open: one layer onto a cabinet of more under ALL; a layer the cabinet lacks; a file of
        // several layers, not the cabinet's count, cut under a layer type.
        RC_PRE(!(m.type == CorrectType_ALL && layers == 1 && m.layers() > 1));
        RC_PRE(m.type == CorrectType_ALL || m.typeLayer() < m.layers());
        RC_PRE(layers == 1 || layers == m.layers());
    }
    bool fits(const Model &m) const
    {
        const std::optional<Data> d = boardData();
        return d && (m.layers() == 0 || int(d->size()) == 1 || int(d->size()) == m.layers());
    }
    void apply(Model &m) const override
    {
        if (!fits(m))
            return;
        const Data d = *boardData();
        const FixtureFile &f = files()[std::size_t(file)];
        std::vector<int> into = m.typeLayers();
        if (m.layers() == 0) {
            // A cabinet without data starts from unit records in as many layers as its first board,
            // which fills all of them.
            m.base = m.adj = Data(d.size(), Layer(std::size_t(kW * kH), unitRecord()));
            into.clear();
            for (int l = 0; l < m.layers(); ++l)
                into.push_back(l);
        }
        const QRect place = boardPlace(board);
        for (int l : into) {
            const Layer &src = d[d.size() == 1 ? 0 : std::size_t(l)];
            for (int y = 0; y < kBoardH; ++y)
                for (int x = 0; x < kBoardW; ++x) {
                    const std::size_t at = std::size_t((place.top() + y) * kW + place.left() + x);
                    m.base[std::size_t(l)][at] = m.adj[std::size_t(l)][at] = src[std::size_t(y * kBoardW + x)];
                }
        }
        m.boardFile[std::size_t(board)] = true;
        m.mark();
        if (f.kind == Kind::Bin && !f.registers.empty()) {
            m.cards = f.registers;
            m.exportRegisters.insert(f.registers);
        }
    }
    void act(const Model &m, Sut &s) const
    {
        s_nextPath = fixturePath(file);
        s_nextPosition = position;
        s.helper->setCurrentModule(quint16(board));
        const bool loaded = s.helper->addCorrectFileFromPCB();
        expect(loaded == fits(m), "the board load " + std::string(loaded ? "took" : "refused") + " the file");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "LoadBoard(board " << board << ", " << files()[std::size_t(file)].name.toStdString();
        if (files()[std::size_t(file)].kind == Kind::Bin && files()[std::size_t(file)].size == QSize(kW, kH))
            os << ", block " << position;
        os << ")";
    }
};

struct DeleteCabinet : Cmd
{
    void apply(Model &m) const override
    {
        m.base.clear();
        m.adj.clear();
        m.seams.clear();
        m.boardFile.fill(false);
        m.cabinetFile = false;
        m.modified = m.unexported = false;
        // Nothing of the deleted file stays in what the cabinet writes.
        m.exportRegisters = {Registers()};
    }
    void act(const Model &, Sut &s) const { s.helper->deleteCorrectFile(); }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "DeleteCabinet"; }
};

struct DeleteBoard : Cmd
{
    int board = *rc::gen::inRange(1, kBoards + 1);

    void checkPreconditions(const Model &m) const override
    {
        RC_PRE(m.layers() == 0 || m.type == CorrectType_ALL || m.typeLayer() < m.layers());
    }
    void apply(Model &m) const override
    {
        m.boardFile[std::size_t(board)] = false;
        // A cabinet without data stays so, unmarked.
        if (m.layers() == 0)
            return;
        const QRect place = boardPlace(board);
        for (int l : m.typeLayers())
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x)
                    m.base[std::size_t(l)][std::size_t(y * kW + x)] = m.adj[std::size_t(l)][std::size_t(y * kW + x)] =
                        unitRecord();
        m.mark();
    }
    void act(const Model &, Sut &s) const
    {
        s.helper->setCurrentModule(quint16(board));
        s.helper->deleteCorrectFileFromPCB();
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "DeleteBoard(" << board << ")"; }
};

struct SetRates : Cmd
{
    int board = *rc::gen::inRange(1, kBoards + 1);
    ModuleCorrectInfo::Rates rates = *rc::gen::oneOf(
        rc::gen::just(ModuleCorrectInfo::unitRates()),
        rc::gen::map(rc::gen::container<std::vector<double>>(9, rc::gen::element(1.0, 0.5, 0.9, 1.2, 1.25, 1.5)),
                     [](const std::vector<double> &v) {
                         ModuleCorrectInfo::Rates r;
                         std::copy(v.cbegin(), v.cend(), r.begin());
                         return r;
                     }));

    void apply(Model &m) const override
    {
        const Data before = m.working();
        const QRect place = boardPlace(board);
        // The board's records of the layers the type scales are made anew from its unadjusted ones;
        // the other layers keep what they hold.
        for (int l : m.rateLayers())
            for (int y = place.top(); y <= place.bottom(); ++y)
                for (int x = place.left(); x <= place.right(); ++x) {
                    const std::size_t at = std::size_t(y * kW + x);
                    m.adj[std::size_t(l)][at] = rated(m.base[std::size_t(l)][at], rates, m.type);
                }
        // Any edit that changes the data marks them; one that changes nothing leaves the marks.
        if (m.working() != before)
            m.mark();
    }
    void act(const Model &, Sut &s) const
    {
        ModuleCorrectInfo entry = s.helper->boards().value(quint16(board));
        entry.rates = rates;
        s.helper->setModuleInfo(quint16(board), entry, true);
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "SetRates(board " << board << ",";
        for (double r : rates)
            os << ' ' << r;
        os << ")";
    }
};

struct ApplySeam : Cmd
{
    int level = *rc::gen::inRange(0, 2);
    int x = *rc::gen::inRange(0, kW);
    int y = *rc::gen::inRange(0, kH);
    int w = *rc::gen::inRange(1, kW + 1);
    int h = *rc::gen::inRange(1, kH + 1);
    quint8 code = *rc::gen::element<quint8>(64, 100, 160, 200, 255);

    QRect rect() const { return QRect(x, y, std::min(w, kW - x), std::min(h, kH - y)); }
    void apply(Model &m) const override
    {
        if (m.layers() == 0)
            return;
        m.seams.push_back({rect(), code, m.typeLayers(), m.type});
        m.mark();
    }
    void act(const Model &, Sut &s) const
    {
        QMap<QRectF, QByteArray> seams;
        seams.insert(QRectF(rect()), QByteArray(3, char(code)));
        s.helper->assembleModuleData(QRect(QPoint(0, 0), QSize(kW, kH)), quint8(level), seams);
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "ApplySeam(level " << level << ", " << rect().x() << "," << rect().y() << " " << rect().width() << "x"
           << rect().height() << ", code " << int(code) << ")";
    }
};

// The gap page's Initialize: every seam leaves the data.
struct ClearSeams : Cmd
{
    void apply(Model &m) const override { m.seams.clear(); }
    void act(const Model &, Sut &s) const { s.helper->restoreBackup(); }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "ClearSeams"; }
};

struct ChooseType : Cmd
{
    int type = *rc::gen::elementOf(allTypes());
    int layer = *rc::gen::inRange(0, 5);

    void apply(Model &m) const override
    {
        m.type = type;
        m.chosen = layer;
    }
    void act(const Model &, Sut &s) const
    {
        s.helper->setChosenLayer(quint8(layer));
        setCurrentCorrectType(type);
        s.helper->setChosenLayer(quint8(layer));
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "ChooseType(" << typeName(type).toStdString() << ", layer " << layer << ")"; }
};

struct Export : Cmd
{
    QString suffix = *rc::gen::element(QStringLiteral(".bin"), QStringLiteral(".png"), QStringLiteral(".bmp"),
                                       QStringLiteral(".jpg"));

    bool written(const Model &m) const
    {
        return m.layers() > 0 && (suffix == QLatin1String(".bin") || m.typeLayer() < m.layers());
    }
    // A picture keeps only the diagonal, to a step of 257, of one layer; a lossy one not even that.
    bool keepsEverything(const Model &m) const
    {
        if (suffix == QLatin1String(".bin"))
            return true;
        if (suffix == QLatin1String(".jpg") || m.layers() != 1)
            return false;
        const Data w = m.working();
        for (const Rec &r : w[0]) {
            if (r[0] == 0)
                return false;
            // A picture loads the other entries as 0, which any rate or seam holds at 1.
            for (int e = 0; e < 9; ++e)
                if (!isDiagonal(e) && r[std::size_t(e)] > 1)
                    return false;
        }
        return true;
    }
    void apply(Model &m) const override
    {
        ++m.exports;
        m.exported.reset();
        if (!written(m))
            return;
        const Data w = m.working();
        if (suffix == QLatin1String(".bin")) {
            m.exported = Model::Exported{suffix, w, m.exportRegisters};
        } else if (suffix != QLatin1String(".jpg")) {
            // Each channel to the nearest of 256 steps; a record without m00 draws white.
            Layer picture;
            for (const Rec &r : w[std::size_t(m.typeLayer())]) {
                Rec p{};
                for (int k = 0; k < 3; ++k)
                    p[std::size_t(4 * k)] = quint16(r[0] == 0 ? 0xFFFF : (r[std::size_t(4 * k)] + 128) / 257 * 257);
                picture.push_back(p);
            }
            m.exported = Model::Exported{suffix, Data{picture}, {}};
        }
        if (keepsEverything(m))
            m.unexported = false;
    }
    void act(const Model &m, Sut &s) const
    {
        const QString path = exportPath(m.exports + 1, suffix);
        s_nextPath = path;
        const bool ok = s.helper->exportCorrectData();
        if (suffix == QLatin1String(".jpg"))
            return;
        expect(ok == written(m), "the export " + std::string(ok ? "wrote" : "refused") + " the file");
        if (!ok)
            return;
        const Data w = m.working();
        if (suffix == QLatin1String(".bin")) {
            const binkit::ReadBack back = binkit::readBack(path);
            expect(back.ok && back.layers.size() == m.layers(), "the exported file does not read back whole");
            for (int l = 0; l < m.layers(); ++l)
                same(w[std::size_t(l)], layerOf(back.layers.at(l)), "exported layer " + std::to_string(l));
            expect(m.exportRegisters.count(back.registers) == 1,
                   "the exported file carries register bytes of no file the cabinet's data came with ("
                       + std::to_string(back.registers.size()) + " bytes, first "
                       + (back.registers.empty() ? std::string("-") : std::to_string(int(back.registers[0]))) + ")");
        } else {
            const QImage picture(path);
            expect(picture.size() == QSize(kW, kH), "the exported picture is not the cabinet's size");
            const Layer &layer = w[std::size_t(m.typeLayer())];
            for (int i = 0; i < kW * kH; ++i) {
                const QColor c = picture.pixelColor(i % kW, i / kW);
                const int got[3] = {c.red(), c.green(), c.blue()};
                for (int k = 0; k < 3; ++k) {
                    const int want = layer[std::size_t(i)][0] == 0 ? 0xFFFF : layer[std::size_t(i)][std::size_t(4 * k)];
                    expect(std::abs(got[k] * 257 - want) <= 257, "the exported picture's pixel " + std::to_string(i)
                                                                       + " is more than a colour step off");
                }
            }
        }
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "Export(" << suffix.toStdString() << ")"; }
};


// The file the last export wrote, loaded back into the cabinet.
struct LoadExport : Cmd
{
    void checkPreconditions(const Model &m) const override
    {
        RC_PRE(m.exported.has_value());
        // Which register bytes a .bin export carries may be left open: then it is not loaded back.
        RC_PRE(m.exported->registers.size() <= 1);
    }
    void apply(Model &m) const override
    {
        const Model::Exported e = *m.exported;
        m.base = m.adj = e.data;
        m.seams.clear();
        m.boardFile.fill(false);
        m.cabinetFile = true;
        m.modified = m.unexported = false;
        if (e.suffix == QLatin1String(".bin")) {
            const Registers registers = e.registers.empty() ? Registers() : *e.registers.begin();
            if (!registers.empty())
                m.cards = registers;
            m.exportRegisters = {registers};
        } else {
            m.exportRegisters.insert(Registers());
        }
    }
    void act(const Model &m, Sut &s) const
    {
        s_nextPath = exportPath(m.exports, m.exported->suffix);
        expect(s.helper->addCorrectFile(), "the exported file does not load back");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "LoadExport"; }
};

} // namespace

// Random command sequences on a real cabinet and on the model, compared after every command.
class tst_CorrectDataModel : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void cabinetAgreesWithModel();

private:
    QTemporaryDir m_dir;
};

void tst_CorrectDataModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(TestWall::loadAndConnect());
    fixtureDir() = QDir(m_dir.path());
    QVERIFY(makeFixtures(fixtureDir()));
    CorrectDataHelper::setFileDialog([](bool, const QString &, const QString &, const QString &) {
        return CorrectDataHelper::FileChoice{s_nextPath, QString()};
    });
    CorrectDataHelper::setBoardPositionChooser([](QSize, QSize) { return s_nextPosition; });
}

void tst_CorrectDataModel::cleanupTestCase()
{
    setCurrentCorrectType(CorrectType_8P);
}

void tst_CorrectDataModel::cabinetAgreesWithModel()
{
    const bool ok = rc::check("a cabinet's calibration data agree with the model after every command", [] {
        setCurrentCorrectType(CorrectType_8P);
        s_cardsBefore = cardRegisters();
        Model model;
        Sut sut;
        rc::state::check(model, sut,
                         rc::state::gen::execOneOfWithArgs<LoadCabinet, LoadCabinet, LoadBoard, LoadBoard, DeleteCabinet,
                                                           DeleteBoard, SetRates, SetRates, ApplySeam, ClearSeams,
                                                           ChooseType, ChooseType, Export, Export, LoadExport>());
    });
    QVERIFY(ok);
}

int main(int argc, char **argv)
{
    // A fixed seed and case count unless RC_PARAMS says otherwise.
    if (qEnvironmentVariableIsEmpty("RC_PARAMS"))
        qputenv("RC_PARAMS", "seed=113 max_success=300 max_size=40");
    QApplication app(argc, argv);
    tst_CorrectDataModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_correctdatamodel.moc"

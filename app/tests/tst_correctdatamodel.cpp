// Calibration data against a reference model, in two properties.
//
// A cabinet: random sequences of cabinet and board loads, deletions, colour rates, seams, type and
// layer choices and exports, applied to a real CorrectDataHelper and to the small model below. After
// every command both must agree on the records a Send converts in each pass, the data, what the
// receiving cards were given, the marks, and an export's bytes read back. The model holds one cabinet
// of 8 x 4 pixels at (8, 4) on the screen with four LED boards of 4 x 2: the data a board's
// adjustments start from (`base`), the data with the boards' colour rates (`adj`), and the seam
// applications made over them.
//
// A wall: 2 x 2 such cabinets on the simulated wall through the calibration manager, or the same
// wall with a cabinet left out: cabinet loads through the cabinet's menu, board files through a
// board's menu (also the first of a cabinet without data, and a cabinet's file whose board the
// board-position dialog asks for), folder imports, ImportALL
// of a screen file, ExportALL read back, the gap page's cabinet and board seams followed by LED
// boards cut anew, cabinet edges set and committed one at a time on the cabinet map (their values
// stay set until the map starts afresh or the cabinet's data are loaded anew), type and layer
// choices, and the Send of every cabinet with its picture runs. After every command each cabinet's
// data and mark must be the model's, and a Send's runs show each cabinet's records of the pass.
// The calibration page is there too, not entered, so that it shows the card in use: its guard asks
// before a cabinet's own load replaces that cabinet's work not exported, and its own commands select
// boards on its canvas (its nine boxes then show the rates of the board selected), type their rates
// or press a step button, and import over work not exported: ImportALL of a screen file, and the
// import menu's DefaultData and CorrectData (by the naming rules, from a folder the user picks).
// Every action that would drop such work asks exactly once,
// naming the count and the card, answered closed (nothing happens), Discard or Export (the action
// goes on only when the export, read back, kept all of it).
//
// Each model is kept small on purpose: each rule is a few lines that can be checked by reading.
//
// Each property runs in rows of its cases ("cases 1 of 4": the 1st, 5th, 9th, ... of the seed's run),
// which the program's parts run side by side; the program run whole runs them all.
// make test runs a fixed seed and case count (within a minute or two on two cores). Longer or other
// runs: RC_PARAMS="seed=1234 max_success=2000" build-dev/tests/tst_correctdatamodel (one property
// alone: add its name, e.g. wallAgreesWithModel; QTEST_FUNCTION_TIMEOUT in ms for more than QtTest's
// five minutes). A failing case is printed at once with the RC_PARAMS="reproduce=..." that replays
// it, then shrunk while the program's time lasts and printed again with its own.
// A shrunk case of the wall's property is kept as a row of wallSequences: its walls and commands
// written out, run as the property runs them.

#include "calibration/convert/CorrectType.h"
#include "calibration/dialogs/ImportTipDialog.h"
#include "calibration/dialogs/LampDataTip.h"
#include "calibration/dialogs/MyGraphicsView.h"
#include "calibration/dialogs/MyRectItem.h"
#include "calibration/dialogs/MyScene.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/helper/RectOrder.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/manager/WorkFiles.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/page/MCCorrect_newForm.h"
#include "calibration/send/TestScreenHelper.h"
#include "calibration/shared/CorrectionPages.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"

#include "CorrectHelperTestKit.h"
#include "GapTestKit.h"
#include "ManagerTestKit.h"
#include "PropertyCheck.h"
#include "TestWall.h"

#include <CusGraphicsRectItem.h>
#include <CusGraphicsScene.h>
#include <GraphicsWnd.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <rapidcheck.h>
#include <rapidcheck/state.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <sstream>

using CorrectManger::CorrectDataHelperManger;
using CorrectManger::PortBlock;

// Random command sequences on a real cabinet and on the model, compared after every command.
class tst_CorrectDataModel : public QObject
{
    Q_OBJECT
public:
    // The calibration page the wall's page commands drive, reached as its friend: its ImportALL and
    // the two actions of its import menu; the boards at these places selected on its canvas one
    // after the other (the wall cut into boards of `board`), false when a place has no cell there;
    // the nine rates its boxes show; the nine rates typed and applied; a step button pressed (entry
    // 0-8 its own plus or minus, -1 the general one) with the senior, Finely and entry boxes and the
    // two steps set first as given, false when a control is not there; its tips let go, their texts
    // given.
    static void importAllOnPage();
    static void importMenuOnPage(bool defaultData);
    static bool selectOnPage(QSize board, const QList<QRect> &boards);
    static ModuleCorrectInfo::Rates shownRates();
    static bool typeRatesOnPage(const ModuleCorrectInfo::Rates &rates);
    static bool stepOnPage(int entry, int sign, const std::array<bool, 3> &senior, const std::array<bool, 9> &finely,
                           const std::array<bool, 9> &marks, double normal, double fine);
    static QStringList dropPageTips();

private slots:
    void initTestCase();
    void cleanupTestCase();
    // Each property in kShares rows of its cases (as many as the program's parts), so that the parts
    // deal one share of each to every process.
    void cabinetAgreesWithModel_data();
    void cabinetAgreesWithModel();
    void wallAgreesWithModel_data();
    void wallAgreesWithModel();
    void wallSequences_data();
    void wallSequences();

private:
    // The wall's property's set-up: made by its first row and kept for the rows after it (a second
    // set-up in one process does not start from the state the first one does), let go at the end.
    bool setUpWall();
    void tearDownWall();

    QTemporaryDir m_dir;
    std::unique_ptr<MCCorrect_new> m_wallPage;
    int m_holdBefore = 0;
    static MCCorrect_new *s_page;
};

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

// Whether a picture of one layer holds these data whole: every record's first entry set, and none
// of the entries off the diagonal above 1 (a picture loads them as 0, which any rate or seam holds
// at 1).
bool pictureHolds(const Data &w)
{
    for (const Rec &r : w[0]) {
        if (r[0] == 0)
            return false;
        for (int e = 0; e < 9; ++e)
            if (!isDiagonal(e) && r[std::size_t(e)] > 1)
                return false;
    }
    return true;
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

// Each layer stored in its coefficient kind (1 full matrices, 2 diagonals, 3 the diagonals' low
// bytes; none given: full matrices); the data must be what the kind holds.
bool writeBin(const QString &path, QSize size, const Data &data, const Registers &registers,
              std::vector<int> kinds = {})
{
    kinds.resize(data.size(), 1);
    std::vector<CorrectCoefType> types;
    for (int kind : kinds)
        types.push_back(CorrectCoefType(kind));
    CorrectDataReader writer;
    const CorrectRect rect(0, 0, size.width(), size.height());
    if (writer.initScreenInfo(rect, types, 1) != 0)
        return false;
    if (!registers.empty() && writer.setRegValue(registers) != 0)
        return false;
    std::vector<CorrectData> out;
    for (std::size_t l = 0; l < data.size(); ++l) {
        const QByteArray bytes = recordsOf(data[l], size);
        out.push_back({types[l], std::vector<std::uint8_t>(bytes.cbegin(), bytes.cend())});
    }
    return writer.writeCorrectFile(path.toStdString(), rect, out) == 0;
}

// The records a layer of that coefficient kind holds: the diagonal alone (kind 2), its low bytes
// (kind 3).
void shapeTo(Layer &layer, int kind)
{
    for (Rec &r : layer)
        for (int e = 0; e < 9; ++e)
            if (kind != 1)
                r[std::size_t(e)] = !isDiagonal(e) ? 0 : kind == 3 ? r[std::size_t(e)] & 0xFF : r[std::size_t(e)];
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

// A whole JPEG of twice the cabinet's size, which loads scaled as every picture, and the same cut
// in its pixel data. Its reader ends a stream cut short itself and fills the rest grey: the fault
// the cut one must find is such a picture loaded as coefficients (for a cabinet or a board)
// instead of refused with the cabinet and its boards as they were.
// A picture of another size loads scaled to the cabinet, pixel by nearest pixel.
Data scaledToCabinet(const QString &path)
{
    const QImage scaled = QImage(path).convertToFormat(QImage::Format_RGB888).scaled(QSize(kW, kH), Qt::IgnoreAspectRatio,
                                                                                     Qt::FastTransformation);
    Data data(1, Layer());
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            const QColor c = scaled.pixelColor(x, y);
            data[0].push_back({quint16(c.red() * 257), 0, 0, 0, quint16(c.green() * 257), 0, 0, 0, quint16(c.blue() * 257)});
        }
    }
    return data;
}

bool makeJpegs(const QDir &dir)
{
    const QSize size(2 * kW, 2 * kH);
    Data unused;
    const QString whole = dir.filePath(QStringLiteral("cabinet.jpg"));
    if (!writePicture(dir.filePath(QStringLiteral("lossless.png")), 90, size, unused))
        return false;
    if (!QImage(dir.filePath(QStringLiteral("lossless.png"))).save(whole, "JPG", 90))
        return false;
    FixtureFile f{QStringLiteral("cabinet.jpg"), Kind::Picture, size, {}, {}, {}, true};
    f.scaled = scaledToCabinet(whole);
    files().push_back(f);
    // Cut halfway between the start of the scan and the end of the file.
    const QByteArray bytes = binkit::fileBytes(whole);
    const int scan = bytes.indexOf(QByteArray("\xFF\xDA", 2));
    const QString cut = dir.filePath(QStringLiteral("cut.jpg"));
    if (scan < 0 || !binkit::writeBytes(cut, bytes.left(scan + (bytes.size() - scan) / 2)) || QImage(cut).isNull())
        return false;
    files().push_back({QStringLiteral("cut.jpg"), Kind::Damaged, size, {}, {}, {}, false});
    return true;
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
        f.scaled = scaledToCabinet(dir.filePath(f.name));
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
    // A picture cut short: its header names the cabinet's size, its pixels do not decode.
    const QByteArray png = binkit::fileBytes(dir.filePath(QStringLiteral("cabinet.png")));
    const QString cut = dir.filePath(QStringLiteral("cut.png"));
    if (!binkit::writeBytes(cut, png.left(png.size() / 2)) || !QImageReader(cut).canRead()
        || !QImage(cut).isNull())
        return false;
    files().push_back({QStringLiteral("cut.png"), Kind::Damaged, QSize(kW, kH), {}, {}, {}, false});
    // Files whose layers are stored as diagonals or their low bytes: an export must still give back
    // whatever a board file, a rate or a seam put beyond what that kind holds.
    const auto kinds = [&](const char *name, QSize size, std::vector<int> stored, Registers registers) {
        FixtureFile f{QString::fromLatin1(name), Kind::Bin, size, makeData(++id, size, int(stored.size())), {}, registers, true};
        for (std::size_t l = 0; l < stored.size(); ++l)
            shapeTo(f.data[l], stored[l]);
        if (!writeBin(dir.filePath(f.name), size, f.data, registers, stored))
            return false;
        files().push_back(f);
        return true;
    };
    if (!kinds("diagonal.bin", QSize(kW, kH), {2}, r44) || !kinds("lowbyte.bin", QSize(kW, kH), {3}, {})
        || !kinds("kinds3.bin", QSize(kW, kH), {2, 3, 1}, r66) || !kinds("boardlow.bin", QSize(kBoardW, kBoardH), {3}, {}))
        return false;
    return makeJpegs(dir);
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
    // The register bytes a .bin export carries (empty: none): those of the cabinet's whole file,
    // the .bin loaded into it last (none when it had none), which a picture loaded over it leaves
    // as they are; a cabinet without a whole file takes those of its last board file that had any.
    // Delete Correct File drops them with the file.
    Registers fileRegisters;
    std::optional<Data> inFile;     // the data as the file loaded or exported last holds them
    // The file the last export wrote and what it holds: every layer (.bin) or the picture's one.
    struct Exported
    {
        QString suffix;
        Data data;
        Registers registers;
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

int fileIndex(const char *name)
{
    for (int i = 0; i < int(files().size()); ++i)
        if (files()[std::size_t(i)].name == QLatin1String(name))
            return i;
    return -1;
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

// A board's nine rates: all 1.0, or each one of these values.
rc::Gen<ModuleCorrectInfo::Rates> ratesOf(std::vector<double> values)
{
    return rc::gen::oneOf(rc::gen::just(ModuleCorrectInfo::unitRates()),
                          rc::gen::map(rc::gen::container<std::vector<double>>(9, rc::gen::elementOf(values)),
                                       [](const std::vector<double> &v) {
                                           ModuleCorrectInfo::Rates r;
                                           std::copy(v.cbegin(), v.cend(), r.begin());
                                           return r;
                                       }));
}

void showRates(std::ostream &os, const ModuleCorrectInfo::Rates &rates)
{
    for (double r : rates)
        os << ' ' << r;
    os << ")";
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
        m.inFile = m.base;
        m.seams.clear();
        m.boardFile.fill(false);
        m.cabinetFile = true;
        m.modified = m.unexported = false;
        if (f.kind == Kind::Bin) {
            if (!f.registers.empty())
                m.cards = f.registers;
            m.fileRegisters = f.registers;
        }
    }
    void act(const Model &, Sut &s) const
    {
        s_nextPath = fixturePath(file);
        const bool loaded = s.helper->addCorrectFile();
        const bool want = takesCabinet(files()[std::size_t(file)]);
        expect(loaded == want, "the load " + std::string(loaded ? "took" : "refused") + " the file");
        // Every file refused says why: one cut short, unreadable or of another size.
        if (!loaded)
            expect(!s.helper->loadError().isEmpty(), "the cabinet's load was refused without a reason");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "LoadCabinet(" << files()[std::size_t(file)].name.toStdString() << ")"; }
};

// The records of `from` in every layer of data of that size.
Data cutOut(const Data &source, QSize size, const QRect &from)
{
    Data out(source.size(), Layer());
    for (std::size_t l = 0; l < source.size(); ++l)
        for (int y = from.top(); y <= from.bottom(); ++y)
            for (int x = from.left(); x <= from.right(); ++x)
                out[l].push_back(source[l][std::size_t(y * size.width() + x)]);
    return out;
}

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
        const Data *source = &f.data;
        QSize sourceSize = f.size;
        if (f.kind == Kind::Picture && f.size == QSize(kBoardW, kBoardH)) {
            // A picture of the board's own size is the board's, pixel for pixel.
            from = QRect(0, 0, kBoardW, kBoardH);
        } else if (f.kind == Kind::Picture) {
            // A picture of the cabinet, read as the cabinet's load reads it: scaled to the cabinet,
            // then the board's own place in it.
            from = boardPlace(board);
            source = &f.scaled;
            sourceSize = QSize(kW, kH);
        } else if (f.size == QSize(kBoardW, kBoardH)) {
            from = QRect(0, 0, kBoardW, kBoardH);
        } else if (f.size == QSize(kW, kH) && position > 0) {
            from = boardPlace(position);
        } else {
            return std::nullopt;
        }
        return cutOut(*source, sourceSize, from);
    }
    // The file's layer each layer of the cabinet takes; nothing when the file is refused. A cabinet
    // without data takes every layer of the file, ALL each layer into its own of as many; a layer
    // type takes the layer it sends into the cabinet's layer it sends, which both must hold: the
    // file's of several layers cut for the board is its own layer of the type, a board-size file
    // holds one layer or the cabinet's count.
    std::map<int, int> takes(const Model &m) const
    {
        const std::optional<Data> d = boardData();
        if (!d)
            return {};
        const int fileLayers = int(d->size());
        std::map<int, int> out;
        if (m.layers() == 0 || m.type == CorrectType_ALL) {
            if (m.layers() == 0 || fileLayers == m.layers())
                for (int l = 0; l < fileLayers; ++l)
                    out[l] = l;
            return out;
        }
        const int into = m.typeLayer();
        const FixtureFile &f = files()[std::size_t(file)];
        const bool cut = f.kind == Kind::Bin && f.size == QSize(kW, kH);
        const int typeLayer = m.type >= CorrectType_1L && m.type <= CorrectType_CH ? m.type - CorrectType_1L : m.chosen;
        int from = -1;
        if (fileLayers == 1)
            from = 0;
        else if (cut)
            from = typeLayer;
        else if (fileLayers == m.layers())
            from = into;
        if (into < m.layers() && from >= 0 && from < fileLayers)
            out[into] = from;
        return out;
    }
    bool fits(const Model &m) const { return !takes(m).empty(); }
    void apply(Model &m) const override
    {
        const std::map<int, int> layers = takes(m);
        if (layers.empty())
            return;
        const Data d = *boardData();
        const FixtureFile &f = files()[std::size_t(file)];
        if (m.layers() == 0) {
            // A cabinet without data starts from unit records in as many layers as its first board,
            // which fills all of them.
            m.base = m.adj = Data(d.size(), Layer(std::size_t(kW * kH), unitRecord()));
        }
        const QRect place = boardPlace(board);
        for (const auto &[l, from] : layers) {
            const Layer &src = d[std::size_t(from)];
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
            if (!m.cabinetFile)
                m.fileRegisters = f.registers;
        }
    }
    void act(const Model &m, Sut &s) const
    {
        s_nextPath = fixturePath(file);
        s_nextPosition = position;
        s.helper->setCurrentModule(quint16(board));
        const bool loaded = s.helper->addCorrectFileFromPCB();
        expect(loaded == fits(m), "the board load " + std::string(loaded ? "took" : "refused") + " the file");
        // Every file refused says why: one of another layer count, size or none, cut short or
        // unreadable (the fault: a refusal, or a load that changes nothing, without a word). Only a
        // cabinet's file whose board position is not chosen is dropped without one.
        const FixtureFile &f = files()[std::size_t(file)];
        const bool cancelled = f.whole && f.kind == Kind::Bin && f.size == QSize(kW, kH) && position == 0;
        if (!loaded && !cancelled)
            expect(!s.helper->loadError().isEmpty(), "the board's load was refused without a reason");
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
        m.inFile.reset();
        // Nothing of the deleted file stays in what the cabinet writes.
        m.fileRegisters.clear();
    }
    void act(const Model &, Sut &s) const { s.helper->deleteCorrectFile(); }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "DeleteCabinet"; }
};

struct DeleteBoard : Cmd
{
    int board = *rc::gen::inRange(1, kBoards + 1);

    // Under a layer type the cabinet's data lack: refused, the board keeps its file and records.
    static bool refused(const Model &m)
    {
        return m.layers() > 0 && m.type != CorrectType_ALL && m.typeLayer() >= m.layers();
    }
    void apply(Model &m) const override
    {
        if (refused(m))
            return;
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
    void act(const Model &m, Sut &s) const
    {
        s.helper->setCurrentModule(quint16(board));
        const bool deleted = s.helper->deleteCorrectFileFromPCB();
        if (refused(m))
            expect(!deleted && !s.helper->loadError().isEmpty(),
                   "the board's file was deleted under a layer type the cabinet lacks, or its refusal said nothing");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "DeleteBoard(" << board << ")"; }
};

struct SetRates : Cmd
{
    int board = *rc::gen::inRange(1, kBoards + 1);
    ModuleCorrectInfo::Rates rates = *ratesOf({1.0, 0.5, 0.9, 1.2, 1.25, 1.5});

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
        showRates(os, rates);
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

// The gap page's Initialize: every seam leaves the data, which are in no file unless the file loaded
// or exported last holds them.
struct ClearSeams : Cmd
{
    void apply(Model &m) const override
    {
        const Data before = m.working();
        m.seams.clear();
        if (m.working() == before)
            return;
        if (m.inFile && m.working() == *m.inFile)
            m.unexported = false;
        else
            m.mark();
    }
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
        return pictureHolds(m.working());
    }
    void apply(Model &m) const override
    {
        ++m.exports;
        m.exported.reset();
        if (!written(m))
            return;
        const Data w = m.working();
        if (suffix == QLatin1String(".bin")) {
            m.exported = Model::Exported{suffix, w, m.fileRegisters};
        } else if (suffix != QLatin1String(".jpg")) {
            // Each channel to the nearest of 256 steps; a record without m00 draws white.
            Layer picture;
            for (const Rec &r : w[std::size_t(m.typeLayer())]) {
                Rec p{};
                for (int k = 0; k < 3; ++k)
                    p[std::size_t(4 * k)] = quint16(r[0] == 0 ? 0xFFFF : (r[std::size_t(4 * k)] + 128) / 257 * 257);
                picture.push_back(p);
            }
            m.exported = Model::Exported{suffix, Data{picture}, Registers()};
        }
        if (keepsEverything(m)) {
            m.unexported = false;
            m.inFile = m.working();
        }
    }
    void act(const Model &m, Sut &s) const
    {
        const QString path = exportPath(m.exports + 1, suffix);
        s_nextPath = path;
        const bool ok = s.helper->exportCorrectData();
        expect(ok == written(m), "the export " + std::string(ok ? "wrote" : "refused") + " the file");
        if (!ok)
            return;
        // A lossy picture: only its size is sure.
        if (suffix == QLatin1String(".jpg")) {
            expect(QImage(path).size() == QSize(kW, kH), "the exported JPEG is not a picture of the cabinet's size");
            return;
        }
        const Data w = m.working();
        if (suffix == QLatin1String(".bin")) {
            const binkit::ReadBack back = binkit::readBack(path);
            expect(back.ok && back.layers.size() == m.layers(), "the exported file does not read back whole");
            for (int l = 0; l < m.layers(); ++l)
                same(w[std::size_t(l)], layerOf(back.layers.at(l)), "exported layer " + std::to_string(l));
            const auto describe = [](const Registers &r) {
                return std::to_string(r.size()) + " bytes, first "
                       + (r.empty() ? std::string("-") : std::to_string(int(r[0])));
            };
            expect(back.registers == m.fileRegisters, "the exported file carries register bytes (" + describe(back.registers)
                                                          + ") other than the cabinet's file's ("
                                                          + describe(m.fileRegisters) + ")");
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
        // Only a file written is there to load.
        RC_PRE(m.exported.has_value());
    }
    void apply(Model &m) const override
    {
        const Model::Exported e = *m.exported;
        m.base = m.adj = e.data;
        m.inFile = e.data;
        m.seams.clear();
        m.boardFile.fill(false);
        m.cabinetFile = true;
        m.modified = m.unexported = false;
        if (e.suffix == QLatin1String(".bin")) {
            if (!e.registers.empty())
                m.cards = e.registers;
            m.fileRegisters = e.registers;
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


// ---- a small wall through the calibration manager ----
//
// 2 x 2 cabinets of the cabinet's size on one sender card (a chain per row), cut into boards; or the
// same wall with the top-right cabinet left out. Cabinets are numbered down the columns. The model
// keeps, per cabinet, its records without seams, the values set on its seam lines (cabinet edges,
// level 0; board edges, level 1) as the gap page's maps hold them, and its not-exported mark.

namespace wall {

constexpr int kColumns = 2;
constexpr int kRows = 2;
const QSize kScreen(kColumns * kW, kRows * kH);
const QPoint kLeftOut(kW, 0);
// The sender-card class whose cabinets a naming-rule table names.
constexpr int kNamedCabinetsClass = 7;

struct Cabinet
{
    QPoint corner; // on the screen
    int number = 0;
    Data base, adj; // the records boards' rates start from, and with the rates
    // The seam values folded into the data, in their order: each pixel of a commit's lines scaled
    // once in the layers and type of the commit (level 0 cabinet edges, 1 board edges).
    struct Folded
    {
        std::map<int, quint8> codes; // by pixel within the cabinet
        std::vector<int> layers;
        int type = CorrectType_8P;
        int level = 0;
    };
    std::vector<Folded> folded;
    // The values set on the cabinet's edges since the cabinet map started afresh, and the layers
    // and type of their last commit, which applies them all anew over the data as they were when
    // the map started (after every value folded before). A line set on a cabinet without data
    // stays set.
    std::vector<std::pair<QRect, quint8>> live;
    std::vector<int> liveLayers;
    int liveType = CorrectType_8P;
    bool unexported = false;
    Data inFile; // the data as the file loaded or exported last holds them
    // The register bytes its file gives an export, as for one cabinet: a .bin file's own, which a
    // picture leaves; data made by board files alone, those of the last board file that had any.
    Registers registers;
    // The name of the file its data came from, which an export into a folder writes it under.
    QString file;
    // The rates set last on each board, by the board's corner within the cabinet and the layer they
    // scaled; 1.0 where none was set since the cabinet's data came from a file or its boards were
    // cut anew.
    std::map<std::tuple<int, int, int>, ModuleCorrectInfo::Rates> rates;
    // The data were made by board files alone, no file of the whole cabinet.
    bool fromBoards = false;

    int layers() const { return int(base.size()); }
};

// One card's document: its wall's shape, its cabinets' work and the LED boards they are cut into,
// its layer choice, and what the card's receiving cards hold (live, saved), by chain and place in
// it: the cabinet of column c in row r is the card at place c of chain r. Each card starts with
// stores no other card has, so that bytes can be traced to their card.
struct Document
{
    bool leftOut = false;
    std::vector<Cabinet> cabinets; // by number
    QSize board{kBoardW, kBoardH};
    int chosen = 0;
    std::map<std::pair<int, int>, std::pair<QByteArray, QByteArray>> cards;

    Document() = default;
    Document(bool left, int card) : leftOut(left)
    {
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                cards[{r, c}] = {QByteArray("live ") + char('0' + card) + char('0' + r) + char('0' + c),
                                 QByteArray("saved ") + char('0' + card) + char('0' + r) + char('0' + c)};
        build();
    }
    // The cabinets of the wall's shape, without data, numbered down the columns: x first, then y.
    void build()
    {
        cabinets.clear();
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                if (!(leftOut && QPoint(c * kW, r * kH) == kLeftOut)) {
                    Cabinet cabinet;
                    cabinet.corner = QPoint(c * kW, r * kH);
                    cabinet.number = int(cabinets.size()) + 1;
                    cabinets.push_back(cabinet);
                }
    }
    // Work that would be lost with the cabinets: data adjusted and not exported.
    int adjusted() const
    {
        return int(std::count_if(cabinets.cbegin(), cabinets.cend(),
                                 [](const Cabinet &c) { return c.layers() > 0 && c.unexported; }));
    }
};

// Two cards, each with its own document; the page shows the card in use. The type is the
// program's one.
struct Model : Document
{
    int type = CorrectType_8P;
    int inUse = 0; // 0: card 1, 1: card 2
    Document away; // the other card's

    Model() = default;
    Model(bool left, bool awayLeft) : Document(left, 1), away(awayLeft, 2) {}
    int typeLayer(const Cabinet &c) const
    {
        if (c.layers() <= 1)
            return 0;
        if (type >= CorrectType_1L && type <= CorrectType_CH)
            return type - CorrectType_1L;
        return chosen;
    }
    std::vector<int> typeLayers(const Cabinet &c) const
    {
        std::vector<int> out;
        for (int l = 0; l < c.layers(); ++l)
            if (type == CorrectType_ALL || l == typeLayer(c))
                out.push_back(l);
        return out;
    }
    // The layers a colour rate scales: the type's own; under ALL the fifth layer on (a cabinet of
    // one layer: that layer).
    std::vector<int> rateLayers(const Cabinet &c) const
    {
        std::vector<int> out;
        if (type == CorrectType_ALL) {
            if (c.layers() == 1)
                out.push_back(0);
            for (int l = 4; l < c.layers(); ++l)
                out.push_back(l);
        } else if (typeLayer(c) < c.layers()) {
            out.push_back(typeLayer(c));
        }
        return out;
    }
    // The rates a board (its place within the cabinet) holds for the type chosen now: those set last
    // on the first layer the type scales, 1.0 where none was set or the type scales no layer.
    ModuleCorrectInfo::Rates boardRates(const Cabinet &c, const QRect &local) const
    {
        const std::vector<int> layers = rateLayers(c);
        if (layers.empty())
            return ModuleCorrectInfo::unitRates();
        const auto set = c.rates.find({local.x(), local.y(), layers.front()});
        return set == c.rates.end() ? ModuleCorrectInfo::unitRates() : set->second;
    }
    static Data working(const Cabinet &c)
    {
        Data w = c.adj;
        if (w.empty())
            return w;
        const auto scale = [&w](const std::map<int, quint8> &codes, const std::vector<int> &layers, int type) {
            for (int l : layers)
                for (const auto &pixel : codes) {
                    Rec &r = w[std::size_t(l)][std::size_t(pixel.first)];
                    r = seamed(r, pixel.second, type);
                }
        };
        for (const Cabinet::Folded &f : c.folded)
            scale(f.codes, f.layers, f.type);
        scale(codesOf(c.live), c.liveLayers, c.liveType);
        return w;
    }
    // A file's data taken whole: the seams go, the cabinet counts as exported; a .bin file gives
    // its register bytes, a picture (none given) leaves those the cabinet had.
    static void take(Cabinet &c, const Data &data, std::optional<Registers> registers, const QString &file)
    {
        c.file = file;
        c.fromBoards = false;
        c.base = c.adj = c.inFile = data;
        c.folded.clear();
        c.live.clear();
        c.rates.clear();
        c.unexported = false;
        if (registers)
            c.registers = *registers;
    }
    // Each pixel of the lines once: a pixel two lines share (their ends at a corner) takes the
    // value of the line later in the canvas's row order.
    static std::map<int, quint8> codesOf(std::vector<std::pair<QRect, quint8>> lines)
    {
        std::stable_sort(lines.begin(), lines.end(),
                         [](const auto &a, const auto &b) { return rectLessThan(QRectF(a.first), QRectF(b.first)); });
        std::map<int, quint8> codes;
        for (const auto &line : lines)
            for (int y = line.first.top(); y <= line.first.bottom(); ++y)
                for (int x = line.first.left(); x <= line.first.right(); ++x)
                    codes[y * kW + x] = line.second;
        return codes;
    }
    // A value set on a cabinet edge: the line's own replaced, another line's kept.
    static void setLive(Cabinet &c, const QRect &local, quint8 code)
    {
        const auto same = std::find_if(c.live.begin(), c.live.end(), [&local](const auto &v) { return v.first == local; });
        if (same != c.live.end())
            same->second = code;
        else
            c.live.push_back({local, code});
    }
};

// The screen files an ImportALL may choose: the wall's screen in one and in five layers, and a
// screen of another size.
struct ScreenFile
{
    QString name;
    QSize size;
    Data data;
};

std::vector<ScreenFile> &screens()
{
    static std::vector<ScreenFile> all;
    return all;
}

bool makeScreens(const QDir &dir)
{
    screens() = {{QStringLiteral("screen1.bin"), kScreen, makeData(101, kScreen, 1)},
                 {QStringLiteral("screen5.bin"), kScreen, makeData(105, kScreen, 5)},
                 {QStringLiteral("half.bin"), QSize(kScreen.width(), kH), makeData(107, QSize(kScreen.width(), kH), 1)}};
    for (const ScreenFile &s : screens())
        if (!writeBin(dir.filePath(s.name), s.size, s.data, {}))
            return false;
    return true;
}

// The cabinet's part of a screen's layers.
Data regionOf(const ScreenFile &s, QPoint corner)
{
    Data out(s.data.size(), Layer());
    for (std::size_t l = 0; l < s.data.size(); ++l)
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                out[l].push_back(s.data[l][std::size_t((corner.y() + y) * s.size.width() + corner.x() + x)]);
    return out;
}

// The wirings of the two walls, read once from the simulated wall.
struct Wirings
{
    std::unique_ptr<VDLConnection> full, leftOut;
};

Wirings &wirings()
{
    static Wirings w;
    return w;
}

VDLConnection *wiringOf(const Document &d)
{
    return d.leftOut ? wirings().leftOut.get() : wirings().full.get();
}

// The sender card of the model's card index (0 or 1).
QUuid cardOf(int index)
{
    return TestWall::uuidOf(index + 1);
}

CorrectDataHelperManger &manager()
{
    return *CorrectManger::documentOf(CardHandle::inUse());
}

CorrectDataHelper *helperOf(const Model &m, int number)
{
    Q_UNUSED(m);
    return manager().helperByKey(quint16(number));
}

// Every picture run of a send, seen when its dialog shows: for each block, the bytes it shows.
class RunWatcher : public QObject
{
public:
    QList<QMap<CorrectDataHelper *, QByteArray>> runs;
    RunWatcher() { qApp->installEventFilter(this); }
    ~RunWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<TestScreenHelper *>(watched);
        if (!dialog || event->type() != QEvent::Show)
            return false;
        QMap<CorrectDataHelper *, QByteArray> run;
        for (const TestScreenHelper::Result &result : dialog->results())
            run[result.first] = result.second;
        runs.append(run);
        return false;
    }
};

// What a card's receiving cards hold, by chain and place, as the model names them.
std::map<std::pair<int, int>, std::pair<QByteArray, QByteArray>> cardStores(const QUuid &sender)
{
    return SimWall::instance().read([&sender](const SimWallModel &model) {
        std::map<std::pair<int, int>, std::pair<QByteArray, QByteArray>> out;
        const SimSenderCard *card = model.card(sender);
        for (int r = 0; card && r < card->ports.size(); ++r)
            for (int c = 0; c < card->ports.at(r).cards.size(); ++c)
                out[{r, c}] = {card->ports.at(r).cards.at(c).calibration.live,
                               card->ports.at(r).cards.at(c).calibration.saved};
        return out;
    });
}

void seedCardStores(const Document &d, const QUuid &sender)
{
    SimWall::instance().write([&d, &sender](SimWallModel &model) {
        SimSenderCard *card = model.card(sender);
        for (const auto &store : d.cards) {
            SimCalibrationStore &target = card->ports[store.first.first].cards[store.first.second].calibration;
            target.live = store.second.first;
            target.saved = store.second.second;
        }
    });
}

// One card's document and receiving cards against the model's.
void compare(const Document &d, const QUuid &sender)
{
    const std::string card = "card " + std::to_string(sender == cardOf(0) ? 1 : 2) + ": ";
    expect(cardStores(sender) == d.cards, card + "a receiving card holds other calibration data than the model's");
    const CorrectDataHelperManger &document = *CorrectManger::documentOf(CardHandle::of(sender));
    const CorrectDataHelperManger::Blocks &blocks = document.blocks();
    expect(blocks.size() == int(d.cabinets.size()), card + "the wall has " + std::to_string(blocks.size()) + " cabinets");
    for (const Cabinet &c : d.cabinets) {
        const std::string name = card + "cabinet " + std::to_string(c.number);
        CorrectDataHelper *h = document.helperByKey(quint16(c.number));
        expect(h && h->convertRect() == QRect(c.corner, QSize(kW, kH)), name + " is not at its place");
        const QByteArray data = h->workingData();
        expect(h->hasCorrectData() == (c.layers() > 0), name + ": hasCorrectData " + std::to_string(h->hasCorrectData()));
        expect(data.size() == c.layers() * kW * kH * binkit::kRecord,
               name + ": data of " + std::to_string(data.size()) + " bytes, model " + std::to_string(c.layers()) + " layers");
        const Data w = Model::working(c);
        for (int l = 0; l < c.layers(); ++l)
            same(w[std::size_t(l)], layerOf(data.mid(l * kW * kH * binkit::kRecord, kW * kH * binkit::kRecord)),
                 name + " layer " + std::to_string(l));
        if (c.layers() > 0)
            expect(h->isUnexported() == c.unexported,
                   name + ": not exported " + std::to_string(h->isUnexported()) + ", model " + std::to_string(c.unexported));
        const int boards = (kW / d.board.width()) * (kH / d.board.height());
        expect(h->boards().size() == boards, name + ": " + std::to_string(h->boards().size()) + " boards, model " + std::to_string(boards));
        for (const ModuleCorrectInfo &board : h->boards())
            expect(board.rect.size() == QSizeF(d.board), name + ": a board of another size than the wall's");
    }
}

// Everything the model and the wall must agree on after a command: the card in use's document
// and receiving cards, and the other card's, which no command on the card in use may touch.
void compare(const Model &m)
{
    expect(CardHandle::inUse().id() == cardOf(m.inUse), "another card than the model's is in use");
    compare(m, cardOf(m.inUse));
    compare(m.away, cardOf(1 - m.inUse));
}

// The wall under test is the calibration manager's, one for the process.
struct Sut
{
};

using Cmd = rc::state::Command<Model, Sut>;

template <typename C>
void runAndCompare(const C &command, const Model &before, Sut &)
{
    Model after = before;
    command.apply(after);
    command.act(before);
    compare(after);
}

int cabinetIndex(const Model &m, int pick)
{
    return pick % int(m.cabinets.size());
}

// The answer to the one question asked before an action drops work not exported: closed (the user
// stays with the work and nothing happens), Discard (the action goes on without it), or Export (the
// page's export into a folder the user picks; the action goes on only when it kept the work).
enum class Answer { Close, Discard, Export };

rc::Gen<Answer> anyAnswer()
{
    return rc::gen::element(Answer::Close, Answer::Discard, Answer::Export);
}

const char *nameOf(Answer answer)
{
    return answer == Answer::Close ? "question closed" : answer == Answer::Discard ? "Discard" : "Export";
}

// Whether the file an export into a folder writes for the cabinet keeps all of its data: a .bin
// file does; a lossless picture of one layer only while the data hold no more than a picture does.
bool exportKeeps(const Cabinet &c)
{
    const QString suffix = c.file.mid(c.file.lastIndexOf(QLatin1Char('.'))).toLower();
    if (suffix == QLatin1String(".bin"))
        return true;
    if ((suffix != QLatin1String(".png") && suffix != QLatin1String(".bmp")) || c.layers() != 1)
        return false;
    return pictureHolds(Model::working(c));
}

// The cabinets in the order an export goes through them: along the screen's rows.
template <typename M>
auto inRowOrder(M &m)
{
    std::vector<decltype(&m.cabinets.front())> out;
    for (auto &c : m.cabinets)
        out.push_back(&c);
    std::stable_sort(out.begin(), out.end(), [](const auto *a, const auto *b) {
        return a->corner.y() != b->corner.y() ? a->corner.y() < b->corner.y() : a->corner.x() < b->corner.x();
    });
    return out;
}

// The export the question offers: every cabinet holding data written under the name of its file,
// along the screen's rows; one whose name an earlier one took, or whose file would not keep all of
// it, stays not exported. True when every one was exported: then the action goes on.
bool exportOnQuestion(Model &m)
{
    std::set<QString> taken;
    bool all = true;
    for (Cabinet *cabinet : inRowOrder(m)) {
        Cabinet &c = *cabinet;
        if (c.layers() == 0)
            continue;
        if (!taken.insert(c.file).second || !exportKeeps(c)) {
            all = false;
            continue;
        }
        c.unexported = false;
        c.inFile = Model::working(c);
    }
    return all;
}

// The guard before a page action that replaces every cabinet's data: with work not exported on
// any cabinet it asks once; the action goes on when nothing was asked, when the work was let go
// (Discard), or when the export chosen kept all of it. The export marks what it kept as exported,
// whether or not the action goes on.
bool passGuard(Model &m, Answer answer)
{
    if (m.adjusted() == 0 || answer == Answer::Discard)
        return true;
    return answer == Answer::Export && exportOnQuestion(m);
}

// The question's side of a command: answered as the command says, the export chosen on it going
// into a folder of its own.
struct Question
{
    explicit Question(Answer answer)
        : answers({answer == Answer::Close ? int(ProgressMessageWnd::kClosedResult) : answer == Answer::Discard ? 0 : 1})
    {
        static int questions = 0;
        folder = fixtureDir().filePath(QStringLiteral("asked%1").arg(++questions));
        QDir().mkpath(folder);
        const QString chosen = folder;
        CorrectDataHelperManger::setFolderDialog([chosen](const QString &, const QString &) { return chosen; });
    }
    ~Question()
    {
        CorrectDataHelperManger::setFolderDialog({});
        tst_CorrectDataModel::dropPageTips();
    }
    // Exactly one question when `cabinets` (the model's count of the work the action drops) is
    // not 0: the guard's own, naming that count and the card in use, with Export and Discard.
    void expectAsked(int cabinets, const Model &m, const std::string &action) const
    {
        const std::string asked = "\"" + answers.texts.join(QStringLiteral(" | ")).toStdString() + "\"";
        expect(answers.texts.size() == (cabinets > 0 ? 1 : 0), action + " with " + std::to_string(cabinets)
                                                                   + " cabinet(s) holding work not exported asked " + asked);
        if (cabinets == 0)
            return;
        const CardHandle card = CardHandle::of(cardOf(m.inUse));
        expect(answers.texts.value(0) == CorrectDataHelperManger::adjustedQuestion(cabinets, card.id()).text
                   && answers.texts.value(0).contains(card.name()),
               action + " asked " + asked + ", not about " + std::to_string(cabinets) + " cabinet(s) of " + card.name().toStdString());
        expect(answers.buttons.value(0) == QStringList({QStringLiteral("Export"), QStringLiteral("Discard")}),
               action + "'s question does not offer Export and Discard");
    }
    // After Export: the folder holds each cabinet the export writes, a .bin file its data.
    void expectExported(const Model &before) const
    {
        std::set<QString> taken;
        for (const Cabinet *cabinet : inRowOrder(before)) {
            const Cabinet &c = *cabinet;
            if (c.layers() == 0 || !taken.insert(c.file).second)
                continue;
            const QString path = QDir(folder).filePath(c.file);
            expect(QFileInfo::exists(path), "the export on the question did not write " + c.file.toStdString() + " of cabinet "
                                                + std::to_string(c.number));
            if (!c.file.endsWith(QLatin1String(".bin")))
                continue;
            const binkit::ReadBack back = binkit::readBack(path);
            expect(back.ok && back.layers.size() == c.layers(), "the export on the question wrote " + c.file.toStdString()
                                                                   + " of cabinet " + std::to_string(c.number) + " short");
            const Data w = Model::working(c);
            for (int l = 0; l < c.layers(); ++l)
                same(w[std::size_t(l)], layerOf(back.layers.at(l)),
                     "cabinet " + std::to_string(c.number) + "'s exported layer " + std::to_string(l));
        }
    }

    gapkit::MessageAnswers answers;
    QString folder;
};

// The board-position dialog a cabinet's file loaded into one board opens, answered as the user
// does: the board of that number clicked (again while the dialog shows another choice, as the view
// may still be laid out) and Continue, or Cancel (0). Each time it shows, the number of boards it
// offers, numbered from 1 without a gap (-1 otherwise).
class PositionAnswer : public QObject
{
public:
    explicit PositionAnswer(int position)
    {
        connect(&m_poll, &QTimer::timeout, this, [this, position] {
            auto *dialog = qobject_cast<ImportTipDialog *>(QApplication::activeModalWidget());
            if (!dialog || dialog == m_answered)
                return;
            std::map<int, MyRectItem *> cells;
            for (QGraphicsItem *item : dialog->picker()->scene()->items())
                if (auto *cell = dynamic_cast<MyRectItem *>(item))
                    cells[cell->text().toInt()] = cell;
            if (dialog != m_seen) {
                m_seen = dialog;
                m_clicks = 0;
                const bool numbered = !cells.empty() && cells.cbegin()->first == 1 && cells.crbegin()->first == int(cells.size());
                shown << (numbered ? int(cells.size()) : -1);
            }
            const auto cell = cells.find(position);
            if (position > 0 && cell != cells.cend() && int(dialog->selectedPosition()) != position && m_clicks++ < 100) {
                MyRectItem *item = cell->second;
                const QPointF centre = item->pos() + item->boundingRect().center();
                QTest::mouseClick(dialog->picker()->view()->viewport(), Qt::LeftButton, Qt::NoModifier,
                                  dialog->picker()->view()->mapFromScene(centre));
                return;
            }
            m_answered = dialog;
            const char *button = position > 0 ? "pushButton_2" : "pushButton";
            dialog->findChild<QAbstractButton *>(QLatin1String(button))->click();
        });
        m_poll.start(5);
    }

    QList<int> shown;

private:
    QTimer m_poll;
    QPointer<ImportTipDialog> m_seen, m_answered;
    int m_clicks = 0;
};

// A cabinet's own file into it through its menu's load. It replaces the cabinet's data: work on it
// not exported is asked about first, once, naming that cabinet alone (the page's guard, as the
// calibration page installs it). The fault it must find: the load replacing such work without the
// question, or after an Export that did not keep it.
struct LoadCabinet : Cmd
{
    int pick = *rc::gen::inRange(0, 4);
    int file = *rc::gen::element(0, 1, 2, 3); // cabinet1, cabinet3, cabinet5, tall
    Answer answer = *anyAnswer();

    LoadCabinet() = default;
    // A kept sequence's load, the file given by name.
    LoadCabinet(int cabinet, const char *name, Answer given) : pick(cabinet), file(fileIndex(name)), answer(given) {}
    bool asked(const Model &m) const
    {
        const Cabinet &c = m.cabinets[std::size_t(cabinetIndex(m, pick))];
        return c.layers() > 0 && c.unexported;
    }
    // The load goes on: nothing was asked, or the work was let go or exported whole.
    bool goesOn(const Model &m) const
    {
        Model exported = m;
        return !asked(m) || answer == Answer::Discard || (answer == Answer::Export && exportOnQuestion(exported));
    }
    void apply(Model &m) const override
    {
        const bool go = goesOn(m);
        if (asked(m) && answer == Answer::Export)
            exportOnQuestion(m);
        const FixtureFile &f = files()[std::size_t(file)];
        if (go && f.size == QSize(kW, kH))
            Model::take(m.cabinets[std::size_t(cabinetIndex(m, pick))], f.data, f.registers, f.name);
    }
    void act(const Model &m) const
    {
        const FixtureFile &f = files()[std::size_t(file)];
        s_nextPath = fixturePath(file);
        const Question question(answer);
        const bool loaded = helperOf(m, m.cabinets[std::size_t(cabinetIndex(m, pick))].number)->addCorrectFile();
        question.expectAsked(asked(m) ? 1 : 0, m, "a cabinet's own load");
        if (asked(m) && answer == Answer::Export)
            question.expectExported(m);
        const bool want = goesOn(m) && f.size == QSize(kW, kH);
        expect(loaded == want, "the load " + std::string(loaded ? "took" : "refused") + " the file");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "LoadCabinet(pick " << pick << ", " << files()[std::size_t(file)].name.toStdString() << ", "
           << nameOf(answer) << ")";
    }
};

// A folder of files named by cabinet number, imported.
struct ImportFolder : Cmd
{
    // Per number 1..4: no file, or one of the fixtures (cabinet1, cabinet3, tall, cabinet.png, a
    // whole and a cut JPEG).
    std::vector<int> chosen = *rc::gen::container<std::vector<int>>(
        4, rc::gen::element(-1, 0, 1, 3, 8, fileIndex("cabinet.jpg"), fileIndex("cut.jpg")));

    static bool fits(int file) { return file >= 0 && takesCabinet(files()[std::size_t(file)]); }
    static QString suffixOf(int file)
    {
        const QString &name = files()[std::size_t(file)].name;
        return name.mid(name.lastIndexOf(QLatin1Char('.')));
    }
    static Data dataOf(int file)
    {
        const FixtureFile &f = files()[std::size_t(file)];
        return f.kind == Kind::Picture ? f.scaled : f.data;
    }
    void apply(Model &m) const override
    {
        for (Cabinet &c : m.cabinets) {
            const int file = chosen[std::size_t(c.number - 1)];
            if (fits(file))
                Model::take(c, dataOf(file),
                            files()[std::size_t(file)].kind == Kind::Bin ? std::optional<Registers>(files()[std::size_t(file)].registers)
                                                                         : std::nullopt,
                            QString::number(c.number) + suffixOf(file));
        }
    }
    void act(const Model &m) const
    {
        static int folders = 0;
        const QDir folder(fixtureDir().filePath(QStringLiteral("folder%1").arg(++folders)));
        QDir().mkpath(folder.path());
        int listed = 0, taking = 0;
        for (int n = 1; n <= 4; ++n) {
            const int file = chosen[std::size_t(n - 1)];
            if (file < 0)
                continue;
            ++listed;
            const QString source = fixturePath(file);
            QFile::copy(source, folder.filePath(QString::number(n) + source.mid(source.lastIndexOf(QLatin1Char('.')))));
            const bool there = std::any_of(m.cabinets.cbegin(), m.cabinets.cend(), [n](const Cabinet &c) { return c.number == n; });
            taking += there && fits(file) ? 1 : 0;
        }
        QString message;
        const int loaded = manager().importCorrectFiles(message, folder.path());
        if (listed == 0)
            return;
        expect(loaded == taking, "the folder import loaded " + std::to_string(loaded) + " files, model " + std::to_string(taking));
        expect(message.isEmpty() == (taking == listed), "the folder import's message: \"" + message.toStdString() + "\"");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "ImportFolder(";
        for (int n = 0; n < 4; ++n)
            os << (n ? ", " : "") << n + 1 << ": " << (chosen[std::size_t(n)] < 0 ? std::string("-") : files()[std::size_t(chosen[std::size_t(n)])].name.toStdString());
        os << ")";
    }
};

// The import by the naming-rule table of the card class that names its cabinets: a table of the
// wall's 2 x 2 cells, as a spreadsheet saves it (a final line break or none, an empty line or a
// line of empty cells after it, names in quotes, carriage returns), and files named by some of
// its names. Each line holding cells is a row, whether or not a line break ends it; empty lines at
// the end are none; the cell in row r and column c names the cabinet numbered r + 1 + 2c, also on
// the wall with a cabinet left out (numbered down its columns, it has no 4: a file named for 4 is
// counted as failed); a name met twice keeps its last cell. The faults it must find: a table without its final line break (or ended by an
// empty line) reading its rows short, so that files go into other cabinets or are refused.
struct ImportByRules : Cmd
{
    std::vector<int> cells = *rc::gen::container<std::vector<int>>(4, rc::gen::inRange(0, 5)); // names a..e
    int ending = *rc::gen::inRange(0, 5);
    bool quoted = *rc::gen::arbitrary<bool>();
    // Per name a..d: no file, or one of the fixtures.
    std::vector<int> chosen = *rc::gen::container<std::vector<int>>(
        4, rc::gen::element(-1, 0, 1, 3, 8, fileIndex("cabinet.jpg"), fileIndex("cut.jpg")));

    static QString name(int cell) { return QString(QChar('a' + cell)); }
    QByteArray table() const
    {
        static const char *const endings[] = {"", "\n", "\r\n", "\n\n", "\r\n,\r\n"};
        QByteArray out;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < kColumns; ++c) {
                const QByteArray cell = name(cells[std::size_t(r * kColumns + c)]).toLatin1();
                out += (c ? "," : "") + (quoted ? "\"" + cell + "\"" : cell);
            }
            if (r + 1 < kRows)
                out += quoted ? "\r\n" : "\n";
        }
        return out + endings[ending];
    }
    // The cabinet number each name stands for.
    std::map<QString, int> numbers() const
    {
        std::map<QString, int> out;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kColumns; ++c)
                out[name(cells[std::size_t(r * kColumns + c)])] = r + 1 + c * kRows;
        return out;
    }
    // The file each cabinet number takes.
    std::map<int, int> mapped() const
    {
        std::map<int, int> out;
        const std::map<QString, int> n = numbers();
        for (int f = 0; f < 4; ++f)
            if (chosen[std::size_t(f)] >= 0 && n.count(name(f)))
                out[n.at(name(f))] = chosen[std::size_t(f)];
        return out;
    }
    // The name of the file each cabinet number takes.
    std::map<int, QString> namesTaken() const
    {
        std::map<int, QString> out;
        const std::map<QString, int> n = numbers();
        for (int f = 0; f < 4; ++f)
            if (chosen[std::size_t(f)] >= 0 && n.count(name(f)))
                out[n.at(name(f))] = name(f) + ImportFolder::suffixOf(chosen[std::size_t(f)]);
        return out;
    }
    void apply(Model &m) const override
    {
        const std::map<int, int> byNumber = mapped();
        for (Cabinet &c : m.cabinets) {
            const auto file = byNumber.find(c.number);
            if (file == byNumber.end() || !ImportFolder::fits(file->second))
                continue;
            const FixtureFile &f = files()[std::size_t(file->second)];
            Model::take(c, ImportFolder::dataOf(file->second),
                        f.kind == Kind::Bin ? std::optional<Registers>(f.registers) : std::nullopt,
                        namesTaken().at(c.number));
        }
    }
    // The files chosen put into the folder under their names, and the table written: how many files.
    int placeFiles(const QString &folder) const
    {
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        int listed = 0;
        for (int f = 0; f < 4; ++f) {
            const int file = chosen[std::size_t(f)];
            if (file < 0)
                continue;
            ++listed;
            const QString source = fixturePath(file);
            QFile::copy(source, folder + QLatin1Char('/') + name(f) + source.mid(source.lastIndexOf(QLatin1Char('.'))));
        }
        expect(binkit::writeBytes(manager().namingRulesPath(), table()), "the naming rules were not written");
        return listed;
    }
    void act(const Model &m) const
    {
        const int listed = placeFiles(CorrectDataHelperManger::correctDataFolder());
        // A cell whose number no cabinet has (the wall with a cabinet left out has three) names
        // nothing: its file is skipped and only counted as failed.
        int taking = 0;
        for (const auto &entry : mapped()) {
            const int n = entry.first;
            const bool there = std::any_of(m.cabinets.cbegin(), m.cabinets.cend(), [n](const Cabinet &c) { return c.number == n; });
            taking += there && ImportFolder::fits(entry.second) ? 1 : 0;
        }
        QString message;
        const int loaded = manager().importCorrectFilesByRules(message, true);
        if (listed == 0)
            return;
        if (mapped().empty()) {
            expect(loaded == 0 && !message.isEmpty(), "an import naming no cabinet loaded files or said nothing");
            return;
        }
        expect(loaded == taking, "the rules import loaded " + std::to_string(loaded) + " files, model " + std::to_string(taking));
        expect(message.isEmpty() == (taking == listed), "the rules import's message: \"" + message.toStdString() + "\"");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "ImportByRules(table \"" << QString::fromLatin1(table()).replace(QLatin1Char('\n'), QLatin1String("\\n"))
                                              .replace(QLatin1Char('\r'), QLatin1String("\\r")).toStdString() << "\"";
        for (int f = 0; f < 4; ++f)
            os << ", " << name(f).toStdString() << ": "
               << (chosen[std::size_t(f)] < 0 ? std::string("-") : files()[std::size_t(chosen[std::size_t(f)])].name.toStdString());
        os << ")";
    }
};

// ImportALL: the screen file cut at every cabinet's place, each cabinet taking its part in every
// layer; a file of another screen changes nothing.
struct ImportAll : Cmd
{
    int screen = *rc::gen::inRange(0, 3);

    void apply(Model &m) const override
    {
        const ScreenFile &s = screens()[std::size_t(screen)];
        if (s.size != kScreen)
            return;
        for (Cabinet &c : m.cabinets)
            Model::take(c, regionOf(s, c.corner), Registers(), QString::number(c.number) + QStringLiteral(".bin"));
    }
    void act(const Model &m) const
    {
        // The calibration page's ImportALL, after its file dialog and its card checks.
        const ScreenFile &s = screens()[std::size_t(screen)];
        const QString folder = CorrectDataHelperManger::correctDataFolder();
        QDir(folder).removeRecursively();
        QDir().mkpath(folder);
        QMap<int, QRect> regions;
        for (const PortBlock &block : manager().blocks())
            regions.insert(block.index, block.rect.toRect());
        CBinPixelData loader;
        loader.setCard(cardOf(m.inUse));
        loader.holdRegisters(true);
        QSize fileScreen;
        const bool split = loader.RegionExport(fixtureDir().filePath(s.name), kScreen, regions, folder, &fileScreen);
        expect(split == (s.size == kScreen), "the screen file was " + std::string(split ? "" : "not ") + "cut");
        if (!split)
            return;
        expect(loader.blockFilesFailure().isEmpty(), "a cabinet's part was not written");
        QString message;
        const int loaded = manager().importCorrectFiles(message, folder);
        expect(loaded == int(m.cabinets.size()) && message.isEmpty(),
               "ImportALL loaded " + std::to_string(loaded) + " cabinets: \"" + message.toStdString() + "\"");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "ImportAll(" << screens()[std::size_t(screen)].name.toStdString() << ")"; }
};

// ExportALL: the whole screen in the layers the type assembles, read back.
struct ExportAll : Cmd
{
    // The layers every cabinet holding data gives: its type's layer, or all of them under ALL.
    static std::vector<std::vector<int>> layersOf(const Model &m)
    {
        std::vector<std::vector<int>> out;
        for (const Cabinet &c : m.cabinets) {
            std::vector<int> layers;
            for (int l = 0; l < c.layers(); ++l)
                if (m.type == CorrectType_ALL || l == m.typeLayer(c))
                    layers.push_back(l);
            out.push_back(layers);
        }
        return out;
    }
    // The register bytes the cabinets' files hold, those without any left out: one screen file
    // carries one set.
    static std::set<Registers> registersOf(const Model &m)
    {
        std::set<Registers> out;
        for (const Cabinet &c : m.cabinets)
            if (!c.registers.empty())
                out.insert(c.registers);
        return out;
    }
    // Every place of the grid holds a cabinet with data and the type's layer; under ALL, every
    // layer of each, so all hold as many; the cabinets' files do not hold different register bytes.
    static bool assembles(const Model &m)
    {
        std::set<int> counts;
        for (const Cabinet &c : m.cabinets) {
            counts.insert(c.layers());
            if (m.type != CorrectType_ALL && m.typeLayer(c) >= c.layers())
                return false;
        }
        return !m.leftOut && counts.count(0) == 0 && (m.type != CorrectType_ALL || counts.size() == 1)
               && registersOf(m).size() <= 1;
    }
    void apply(Model &m) const override
    {
        if (!assembles(m))
            return;
        const int layers = int(layersOf(m).front().size());
        for (Cabinet &c : m.cabinets) {
            if (c.layers() <= layers) {
                c.unexported = false;
                c.inFile = Model::working(c);
            }
        }
    }
    void act(const Model &m) const
    {
        static int exports = 0;
        const QString file = fixtureDir().filePath(QStringLiteral("wall%1.bin").arg(++exports));
        CBinPixelData loader;
        loader.setCard(cardOf(m.inUse));
        QByteArray scratch;
        QString message;
        const CorrectionPages::ScreenAssembly result =
            CorrectionPages::assembleScreenFile(manager(), loader, kRows, kColumns, QSize(kW, kH), scratch, file, message);
        const bool assembled = result == CorrectionPages::ScreenAssembly::Assembled;
        expect(assembled == assembles(m), "ExportALL " + std::string(assembled ? "assembled" : "did not assemble")
                                              + " the screen: \"" + message.toStdString() + "\"");
        // A screen it cannot make is refused with the reason.
        expect(assembled || !message.isEmpty(), "ExportALL was refused without a reason");
        if (!assembled)
            return;
        const qint64 screenLayer = qint64(kScreen.width()) * kScreen.height() * binkit::kRecord;
        manager().markCorrectDataExported(int(scratch.size() / screenLayer));
        const binkit::ReadBack back = binkit::readBack(file);
        const std::set<Registers> registers = registersOf(m);
        expect(back.registers == (registers.empty() ? Registers() : *registers.begin()),
               "the screen file does not carry the register bytes of the cabinets' files");
        const std::vector<std::vector<int>> layers = layersOf(m);
        expect(back.ok && back.layers.size() == int(layers.front().size()),
               "the screen file holds " + std::to_string(back.layers.size()) + " layers, model "
                   + std::to_string(layers.front().size()));
        for (std::size_t k = 0; k < m.cabinets.size(); ++k) {
            const Cabinet &c = m.cabinets[k];
            const Data w = Model::working(c);
            for (std::size_t i = 0; i < layers[k].size(); ++i) {
                Layer part;
                const Layer screen = layerOf(back.layers.at(int(i)));
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        part.push_back(screen[std::size_t((c.corner.y() + y) * kScreen.width() + c.corner.x() + x)]);
                same(w[std::size_t(layers[k][i])], part,
                     "the screen file's layer " + std::to_string(i) + " at cabinet " + std::to_string(c.number));
            }
        }
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "ExportAll"; }
};

// The board (on the screen) of a pick among the boards of every cabinet.
QRect pickedBoard(const Model &m, int pick)
{
    const int perCabinet = (kW / m.board.width()) * (kH / m.board.height());
    const int k = pick % (perCabinet * int(m.cabinets.size()));
    const Cabinet &c = m.cabinets[std::size_t(k / perCabinet)];
    const int j = k % perCabinet;
    const int columns = kW / m.board.width();
    return QRect(c.corner + QPoint((j % columns) * m.board.width(), (j / columns) * m.board.height()), m.board);
}

// The nine rates the page's boxes show against the model's, to the boxes' four decimals.
void expectShown(const ModuleCorrectInfo::Rates &want, const std::string &after)
{
    const ModuleCorrectInfo::Rates shown = tst_CorrectDataModel::shownRates();
    std::ostringstream os;
    bool same = true;
    for (std::size_t i = 0; i < want.size(); ++i) {
        same = same && std::abs(shown[i] - want[i]) <= 0.00005 + 1e-9;
        os << ' ' << shown[i] << '/' << want[i];
    }
    expect(same, "after " + after + " the rate boxes show (shown/model)" + os.str());
}

// A board's colour rates set on the board page.
struct SetRates : Cmd
{
    int board = *rc::gen::inRange(0, 16);
    ModuleCorrectInfo::Rates rates = *ratesOf({1.0, 0.5, 1.25});

    template <typename M>
    static auto &cabinetOf(M &m, const QRect &place)
    {
        return *std::find_if(m.cabinets.begin(), m.cabinets.end(),
                             [&place](const Cabinet &c) { return QRect(c.corner, QSize(kW, kH)).contains(place); });
    }
    // The board's records of the layers the type scales made anew from its unadjusted ones.
    static void rate(Model &m, const QRect &place, const ModuleCorrectInfo::Rates &rates)
    {
        Cabinet &c = cabinetOf(m, place);
        const Data before = Model::working(c);
        const QRect local = place.translated(-c.corner);
        for (int l : m.rateLayers(c)) {
            c.rates[{local.x(), local.y(), l}] = rates;
            for (int y = local.top(); y <= local.bottom(); ++y)
                for (int x = local.left(); x <= local.right(); ++x) {
                    const std::size_t at = std::size_t(y * kW + x);
                    c.adj[std::size_t(l)][at] = rated(c.base[std::size_t(l)][at], rates, m.type);
                }
        }
        if (Model::working(c) != before)
            c.unexported = true;
    }
    void apply(Model &m) const override { rate(m, pickedBoard(m, board), rates); }
    void act(const Model &m) const
    {
        const QRect place = pickedBoard(m, board);
        CorrectDataHelper *h = helperOf(m, cabinetOf(m, place).number);
        bool found = false;
        for (ModuleCorrectInfo entry : h->boards()) {
            if (entry.rect != QRectF(place))
                continue;
            entry.rates = rates;
            h->setModuleInfo(entry.number, entry, true);
            found = true;
        }
        expect(found, "no board of the cabinet at the board picked");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "SetRates(board pick " << board << ",";
        showRates(os, rates);
    }
};

// A file loaded into one board through the board's menu: a .bin file of the board's size (one,
// three or five layers, or one stored as the diagonals' low bytes), a picture of the board's size
// (taken pixel for pixel) or of the cabinet's (scaled to the cabinet, the board taking its place in
// it), or a .bin file of the cabinet's size, for which the board-position dialog asks which of the
// cabinet's boards (as cut now, numbered along the rows from 1) the file's records are taken from:
// a board picked and Continue takes that board's records, Cancel takes nothing and says nothing.
// A cabinet without data takes every layer of its first board file into unit records of as many
// layers, and every one of its boards then holds and shows 1.0: rates typed or stepped there before
// scaled nothing. A cabinet with data takes, under ALL, a file of its own layer count into every
// layer; under another type, a file of one layer, a cabinet's file's layer of the type, or a board
// file of its own count's layer of the type into the layer the type sends, which it must hold. The
// board's records of the layers taken are the file's (the seams set over them go over them again),
// its rates there start at 1.0 and its rates on the layers not taken stay, as their records do; the
// cabinet holds work not exported. Data no cabinet file gave carry the register bytes of their
// last board file that had any, and an export into a folder writes them under the cabinet's
// number. Another file is refused with the reason, and nothing changes. The faults it must find:
// rates typed before the cabinet had data shown (or stepped from) over the unit records its first
// board file makes; a board file dropping the rates its board holds on a layer it did not replace
// (the type chosen for the load and back again); a board file taken into the wrong layers or
// board, from another board of a cabinet's file than the one picked, or refused without a word; a
// load dropping the board's rates not exported on the layers it replaces without one question
// first, or asking when it drops nothing.
struct LoadBoard : Cmd
{
    int board = *rc::gen::inRange(0, 16);
    int file = *rc::gen::element(fileIndex("board1.bin"), fileIndex("board3.bin"), fileIndex("board5.bin"),
                                 fileIndex("boardlow.bin"), fileIndex("small.png"), fileIndex("cabinet.png"),
                                 fileIndex("cabinet1.bin"), fileIndex("cabinet3.bin"));
    // The type the user chooses just before the load (-1: none), and whether the one before is
    // chosen again right after it: rates set under one layer, a board file under another.
    int type = *rc::gen::element(-1, -1, int(CorrectType_1L), int(CorrectType_2L), int(CorrectType_3L), int(CorrectType_ALL));
    bool back = *rc::gen::arbitrary<bool>();
    Answer answer = *anyAnswer();
    // The board-position dialog's answer for a cabinet's file: 0 Cancel, else a board (taken
    // round the boards the cabinet is cut into now) and Continue.
    int position = *rc::gen::inRange(0, 9);

    // Half the time, when there is one, a board of a cabinet of several layers holding rates on
    // the layer the type chosen now scales, loaded under a layer type of another layer that the
    // cabinet holds, and the type chosen before chosen again: otherwise the rates on one layer and
    // a load into another seldom meet on one board.
    explicit LoadBoard(const Model &m)
    {
        const int columns = kW / m.board.width();
        const int perCabinet = columns * (kH / m.board.height());
        std::vector<std::pair<int, int>> rated; // the board's pick, the layer of its rates
        for (std::size_t i = 0; i < m.cabinets.size(); ++i) {
            const Cabinet &c = m.cabinets[i];
            const std::vector<int> scaled = m.rateLayers(c);
            if (c.layers() < 2 || scaled.size() != 1)
                continue;
            for (const auto &[key, rates] : c.rates) {
                const int x = std::get<0>(key);
                const int y = std::get<1>(key);
                if (std::get<2>(key) == scaled.front() && rates != ModuleCorrectInfo::unitRates()
                    && x % m.board.width() == 0 && y % m.board.height() == 0)
                    rated.emplace_back(int(i) * perCabinet + (y / m.board.height()) * columns + x / m.board.width(),
                                       scaled.front());
            }
        }
        if (rated.empty() || !*rc::gen::arbitrary<bool>())
            return;
        const std::pair<int, int> picked = *rc::gen::elementOf(rated);
        const Cabinet &c = SetRates::cabinetOf(m, pickedBoard(m, picked.first));
        std::vector<int> others;
        for (int t : {int(CorrectType_1L), int(CorrectType_2L), int(CorrectType_3L)})
            if (t - CorrectType_1L != picked.second && t - CorrectType_1L < c.layers())
                others.push_back(t);
        board = picked.first;
        type = *rc::gen::elementOf(others);
        back = true;
    }
    // A kept sequence's load of a board file (no board-position dialog), the file given by name.
    LoadBoard(int pick, const char *name, int chosenType, bool chosenBack, Answer given)
        : board(pick), file(fileIndex(name)), type(chosenType), back(chosenBack), answer(given), position(0)
    {
    }

    // A .bin file of the cabinet's size: the position dialog asks which board it is for.
    static bool cabinetsFile(const FixtureFile &f) { return f.kind == Kind::Bin && f.size == QSize(kW, kH); }
    // The board picked in the position dialog, numbered along the rows from 1 among the boards the
    // cabinet is cut into now; 0: cancelled.
    int cellOf(const Model &m) const
    {
        const int count = (kW / m.board.width()) * (kH / m.board.height());
        return position == 0 ? 0 : 1 + (position - 1) % count;
    }
    // The board's records per layer of the file, or nothing for a file of neither size or a board
    // position not chosen.
    static std::optional<Data> boardData(const Model &m, const FixtureFile &f, const QRect &local, int cell)
    {
        QRect from(QPoint(0, 0), m.board);
        const Data *source = &f.data;
        QSize sourceSize = f.size;
        if (f.kind == Kind::Picture && f.size != m.board) {
            from = local;
            source = &f.scaled;
            sourceSize = QSize(kW, kH);
        } else if (cabinetsFile(f)) {
            if (cell <= 0)
                return std::nullopt;
            const int columns = kW / m.board.width();
            from = QRect(QPoint(((cell - 1) % columns) * m.board.width(), ((cell - 1) / columns) * m.board.height()),
                         m.board);
        } else if (f.size != m.board) {
            return std::nullopt;
        }
        return cutOut(*source, sourceSize, from);
    }
    // The file's layer each layer of the cabinet takes; nothing when the file is refused.
    static std::map<int, int> takes(const Model &m, const Cabinet &c, int fileLayers, bool cabinetFile)
    {
        std::map<int, int> out;
        if (c.layers() == 0 || (m.type == CorrectType_ALL && fileLayers == c.layers())) {
            for (int l = 0; l < fileLayers; ++l)
                out[l] = l;
            return out;
        }
        if (m.type == CorrectType_ALL)
            return out;
        const int into = m.typeLayer(c);
        const int own = m.type >= CorrectType_1L && m.type <= CorrectType_CH ? m.type - CorrectType_1L : m.chosen;
        const int from = fileLayers == 1 ? 0 : cabinetFile ? own : fileLayers == c.layers() ? into : -1;
        if (into < c.layers() && from >= 0 && from < fileLayers)
            out[into] = from;
        return out;
    }
    std::map<int, int> takes(const Model &m) const
    {
        const QRect place = pickedBoard(m, board);
        const Cabinet &c = SetRates::cabinetOf(m, place);
        const FixtureFile &f = files()[std::size_t(file)];
        const std::optional<Data> d = boardData(m, f, place.translated(-c.corner), cellOf(m));
        return d ? takes(m, c, int(d->size()), cabinetsFile(f)) : std::map<int, int>();
    }
    // The model as the load meets it: under the type chosen for it.
    Model typed(const Model &m) const
    {
        Model at = m;
        if (type >= 0)
            at.type = type;
        return at;
    }
    // The board holds rates not exported on a layer a load under the type chosen now replaces: the
    // question comes first, once, before the file is chosen. Rates on a cabinet without data
    // scaled nothing, and rates on another layer or another board stay.
    static bool asked(const Model &m, const QRect &place)
    {
        const Cabinet &c = SetRates::cabinetOf(m, place);
        if (c.layers() == 0 || !c.unexported)
            return false;
        const QRect local = place.translated(-c.corner);
        const int into = m.typeLayer(c);
        for (const auto &[key, rates] : c.rates)
            if (std::get<0>(key) == local.x() && std::get<1>(key) == local.y()
                && (m.type == CorrectType_ALL || std::get<2>(key) == into) && rates != ModuleCorrectInfo::unitRates())
                return true;
        return false;
    }
    // The load goes on: nothing was asked, or the work was let go or exported whole.
    bool goesOn(const Model &m) const
    {
        Model exported = m;
        return !asked(m, pickedBoard(m, board)) || answer == Answer::Discard
               || (answer == Answer::Export && exportOnQuestion(exported));
    }
    void apply(Model &m) const override
    {
        const int before = m.type;
        if (type >= 0)
            m.type = type;
        const auto chosenBack = qScopeGuard([&] {
            if (back)
                m.type = before;
        });
        const bool go = goesOn(m);
        if (asked(m, pickedBoard(m, board)) && answer == Answer::Export)
            exportOnQuestion(m);
        const std::map<int, int> layers = takes(m);
        if (!go || layers.empty())
            return;
        const QRect place = pickedBoard(m, board);
        Cabinet &c = SetRates::cabinetOf(m, place);
        const QRect local = place.translated(-c.corner);
        const FixtureFile &f = files()[std::size_t(file)];
        const Data d = *boardData(m, f, local, cellOf(m));
        if (c.layers() == 0) {
            c.base = c.adj = Data(d.size(), Layer(std::size_t(kW * kH), unitRecord()));
            c.rates.clear();
            c.fromBoards = true;
            c.file = QString::number(c.number) + QStringLiteral(".bin");
        }
        for (const auto &[l, from] : layers) {
            const Layer &source = d[std::size_t(from)];
            for (int y = 0; y < local.height(); ++y)
                for (int x = 0; x < local.width(); ++x) {
                    const std::size_t at = std::size_t((local.top() + y) * kW + local.left() + x);
                    c.base[std::size_t(l)][at] = c.adj[std::size_t(l)][at] = source[std::size_t(y * local.width() + x)];
                }
            c.rates.erase({local.x(), local.y(), l});
        }
        c.unexported = true;
        if (c.fromBoards && f.kind == Kind::Bin && !f.registers.empty())
            c.registers = f.registers;
    }
    void act(const Model &before) const
    {
        const Model m = typed(before);
        if (type >= 0)
            setCurrentCorrectType(type);
        const QRect place = pickedBoard(m, board);
        CorrectDataHelper *h = helperOf(m, SetRates::cabinetOf(m, place).number);
        quint16 number = CorrectDataHelper::kNoBoard;
        for (const ModuleCorrectInfo &entry : h->boards())
            if (entry.rect == QRectF(place))
                number = entry.number;
        expect(number != CorrectDataHelper::kNoBoard, "no board of the cabinet at the board picked");
        s_nextPath = fixturePath(file);
        h->setCurrentModule(number);
        const Question question(answer);
        const PositionAnswer dialog(cellOf(m));
        const bool loaded = h->addCorrectFileFromPCB();
        const bool wasAsked = asked(m, place);
        question.expectAsked(wasAsked ? 1 : 0, m, "a board's own load");
        if (wasAsked && answer == Answer::Export)
            question.expectExported(m);
        // A cabinet's file asks once which board it is for, showing the cabinet's boards as cut now.
        const bool cabinetFile = cabinetsFile(files()[std::size_t(file)]);
        const int boards = (kW / m.board.width()) * (kH / m.board.height());
        expect(dialog.shown == (cabinetFile && goesOn(m) ? QList<int>{boards} : QList<int>()),
               "the board-position dialog showed " + std::to_string(dialog.shown.size()) + " time(s), its boards "
                   + (dialog.shown.isEmpty() ? std::string("none") : std::to_string(dialog.shown.first())) + " of "
                   + std::to_string(boards));
        const bool fits = !takes(m).empty();
        expect(loaded == (goesOn(m) && fits), "the board load " + std::string(loaded ? "took" : "refused") + " the file");
        if (!loaded && goesOn(m) && !(cabinetFile && cellOf(m) == 0))
            expect(!h->loadError().isEmpty(), "the board's load was refused without a reason");
        if (back)
            setCurrentCorrectType(before.type);
        // The rates the board holds for the type chosen now: 1.0 on the layers the file gave, those
        // set before on the others.
        Model after = before;
        apply(after);
        const Cabinet &c = SetRates::cabinetOf(after, place);
        if (c.layers() > 0)
            expect(h->boardRates(number) == after.boardRates(c, place.translated(-c.corner)),
                   "after the board's load it holds other rates than the model's for " + typeName(after.type).toStdString());
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "LoadBoard(board pick " << board << ", " << files()[std::size_t(file)].name.toStdString();
        if (cabinetsFile(files()[std::size_t(file)]))
            os << (position == 0 ? ", position cancelled" : ", position pick " + std::to_string(position));
        if (type >= 0)
            os << ", under " << typeName(type).toStdString() << (back ? " and back" : "");
        os << ", " << nameOf(answer) << ")";
    }
};

// The calibration page's own commands. The page is never told of a card of its own: it shows the
// card in use, whose document its commands act on.

// One or two boards picked (among every cabinet's boards as cut now), in the order the user selects
// them on the page's canvas.
QList<QRect> pickedBoards(const Model &m, int first, int second)
{
    QList<QRect> places{pickedBoard(m, first)};
    if (second >= 0 && pickedBoard(m, second) != places.first())
        places.append(pickedBoard(m, second));
    return places;
}

// The boards selected one after the other on the page's canvas: the nine boxes show the rates of
// the board selected last, those set last on the layer the type scales (1.0 where none were), and
// the selection changes no data. The fault it must find: the boxes showing another board's rates,
// another layer's, the rates of the board selected before, or the rates as typed last whatever the
// layer. A cabinet whose data hold no layer its rates scale shows 1.0: rates there are refused.
// A board of a cabinet without data shows the rates typed or stepped last, which no data hold and
// no send takes: not checked.
void selectAndCheck(const Model &m, const QList<QRect> &places)
{
    expect(tst_CorrectDataModel::selectOnPage(m.board, places), "a board selected has no cell on the page's canvas");
    const Cabinet &c = SetRates::cabinetOf(m, places.last());
    if (c.layers() > 0)
        expectShown(m.boardRates(c, places.last().translated(-c.corner)), "selecting a board");
}

// Rates on a cabinet whose data hold no layer they scale (a layer type the data lack, ALL on two to
// four layers) would scale nothing: they are refused, the data and the board's rates as they were.
bool refusesRates(const Model &m, const Cabinet &c)
{
    return c.layers() > 0 && m.rateLayers(c).empty();
}

// A refusal of the page's rates is told in one tip for the action, saying the rates were not set;
// rates taken are not called refused (the page may still tell how many pixels went out of range).
void expectRefusal(bool refused, const std::string &what)
{
    const QStringList tips = tst_CorrectDataModel::dropPageTips();
    const int refusals = int(std::count_if(tips.cbegin(), tips.cend(), [](const QString &tip) {
        return tip.contains(QLatin1String("the rates were not set"));
    }));
    expect(refusals == (refused ? 1 : 0), what + (refused ? " refused" : " taken") + " with the tips \""
                                              + tips.join(QStringLiteral(" | ")).toStdString() + "\"");
}

// One or two boards selected on the page's canvas (its boards as cut now) and the nine rates typed
// and applied: they go to every board selected, as SetRates gives them, and to no other board or
// card; a selected board's cabinet whose data hold no layer they scale refuses them, in one tip.
// The faults it must find: typed rates reaching only the first board selected, another board than
// the one selected, or the other card's document; a refusal without a word.
struct PageRates : Cmd
{
    int first = *rc::gen::inRange(0, 16);
    int second = *rc::gen::inRange(-1, 16); // -1: one board selected
    ModuleCorrectInfo::Rates rates = *ratesOf({1.0, 0.5, 1.25});

    void apply(Model &m) const override
    {
        for (const QRect &place : pickedBoards(m, first, second))
            SetRates::rate(m, place, rates);
    }
    void act(const Model &m) const
    {
        const QList<QRect> places = pickedBoards(m, first, second);
        selectAndCheck(m, places);
        tst_CorrectDataModel::dropPageTips();
        expect(tst_CorrectDataModel::typeRatesOnPage(rates), "the page has no rate boxes");
        const bool refused = std::any_of(places.cbegin(), places.cend(), [&m](const QRect &place) {
            return refusesRates(m, SetRates::cabinetOf(m, place));
        });
        expectRefusal(refused, "typed rates");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "PageRates(board picks " << first;
        if (second >= 0)
            os << " and " << second;
        os << ",";
        showRates(os, rates);
    }
};

std::array<bool, 9> anyFlags9()
{
    const std::vector<int> v = *rc::gen::container<std::vector<int>>(9, rc::gen::inRange(0, 2));
    std::array<bool, 9> out{};
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = v[i] != 0;
    return out;
}

// A step button pressed with one or two boards selected: an entry's own plus or minus, or the
// general one. Only the first selected board in the canvas's order (its columns from the left, each
// from the top) is stepped: the step is added to the rates it holds for the type (as the boxes
// show them after selecting it) on the entries marked, and the board takes them as if typed. An
// entry's own button marks that entry alone, but a diagonal entry whose senior box is off marks
// its whole row (an entry off the diagonal shows its buttons only with its row's senior box on);
// its step is the fine one when its Finely box is checked. The general button steps the entries
// the user marked, by the fine step when any Finely box is checked. The boxes then show the
// stepped rates; a cabinet whose data hold no layer the rates scale refuses the step in one tip,
// the boxes as they were. The faults it must find: a step from the rates of another layer, board
// or of the boxes, reaching every selected board, the wrong entries or step, the marks not
// followed; a refusal without a word.
struct PageStep : Cmd
{
    int first = *rc::gen::inRange(0, 16);
    int second = *rc::gen::inRange(-1, 16);
    int entry = *rc::gen::inRange(-1, 9); // -1: the general button
    int sign = *rc::gen::element(-1, 1);
    std::array<bool, 3> senior = [] {
        const std::array<bool, 9> f = anyFlags9();
        return std::array<bool, 3>{f[0], f[1], f[2]};
    }();
    std::array<bool, 9> finely = *rc::gen::weightedElement<int>({{3, 0}, {1, 1}}) ? anyFlags9() : std::array<bool, 9>{};
    std::array<bool, 9> marks = anyFlags9();
    double normal = *rc::gen::element(0.01, 0.0159, 0.05);
    double fine = *rc::gen::element(0.0001, 0.005);

    PageStep() { seniorForEntry(); }
    // A kept sequence's step with the Finely and entry boxes off, and the senior ones as the entry
    // needs them.
    PageStep(int firstPick, int secondPick, int button, int direction, double normalStep, double fineStep)
        : first(firstPick), second(secondPick), entry(button), sign(direction), senior{}, finely{}, marks{},
          normal(normalStep), fine(fineStep)
    {
        seniorForEntry();
    }
    // The buttons of an entry off the diagonal show only while its row's senior box is on.
    void seniorForEntry()
    {
        if (entry >= 0 && entry % 4 != 0)
            senior[std::size_t(entry / 3)] = true;
    }
    // The entries the step moves.
    std::array<bool, 9> stepped() const
    {
        if (entry < 0)
            return marks;
        std::array<bool, 9> out{};
        const int row = entry / 3;
        if (entry % 4 == 0 && !senior[std::size_t(row)])
            out[std::size_t(row * 3)] = out[std::size_t(row * 3 + 1)] = out[std::size_t(row * 3 + 2)] = true;
        else
            out[std::size_t(entry)] = true;
        return out;
    }
    double step() const
    {
        const bool anyFine = std::any_of(finely.cbegin(), finely.cend(), [](bool f) { return f; });
        return (entry >= 0 ? finely[std::size_t(entry)] : anyFine) ? fine : normal;
    }
    // The board stepped and its rates after the step.
    std::pair<QRect, ModuleCorrectInfo::Rates> result(const Model &m) const
    {
        QList<QRect> places = pickedBoards(m, first, second);
        const QRect place = *std::min_element(places.cbegin(), places.cend(), [](const QRect &a, const QRect &b) {
            return a.x() != b.x() ? a.x() < b.x() : a.y() < b.y();
        });
        const Cabinet &c = SetRates::cabinetOf(m, place);
        ModuleCorrectInfo::Rates rates = m.boardRates(c, place.translated(-c.corner));
        const std::array<bool, 9> moved = stepped();
        for (std::size_t i = 0; i < rates.size(); ++i)
            if (moved[i])
                rates[i] += sign * step();
        return {place, rates};
    }
    void apply(Model &m) const override
    {
        const auto done = result(m);
        SetRates::rate(m, done.first, done.second);
    }
    void act(const Model &m) const
    {
        selectAndCheck(m, pickedBoards(m, first, second));
        const ModuleCorrectInfo::Rates selected = tst_CorrectDataModel::shownRates();
        tst_CorrectDataModel::dropPageTips();
        expect(tst_CorrectDataModel::stepOnPage(entry, sign, senior, finely, marks, normal, fine),
               "a step control is not on the page");
        // A step on a cabinet whose data hold no layer the rates scale is refused: the boxes stay.
        const auto done = result(m);
        const Cabinet &stepped = SetRates::cabinetOf(m, done.first);
        expectRefusal(refusesRates(m, stepped), "the step");
        if (stepped.layers() > 0)
            expectShown(refusesRates(m, stepped) ? selected : done.second, "the step");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        static const char *const names[] = {"RR", "RG", "RB", "GR", "GG", "GB", "BR", "BG", "BB"};
        const auto flags = [&os](const char *what, const auto &set) {
            os << ", " << what;
            for (bool f : set)
                os << (f ? '1' : '0');
        };
        os << "PageStep(board picks " << first;
        if (second >= 0)
            os << " and " << second;
        os << ", " << (sign > 0 ? "plus " : "minus ") << (entry >= 0 ? names[entry] : "general");
        flags("senior ", senior);
        flags("finely ", finely);
        flags("marks ", marks);
        os << ", steps " << normal << " " << fine << ")";
    }
};

// The page's ImportALL of a screen file of the wall: it replaces every cabinet's data, so work not
// exported on any of them is asked about first, once, naming the count and the card; closed,
// nothing is imported; Export goes on only when the export kept all of it. The fault it must find:
// the import replacing work not exported without the question (or asking when there is none, or
// naming another card), or going on after an Export that did not keep the work.
struct PageImportAll : Cmd
{
    int screen = *rc::gen::inRange(0, 2);
    Answer answer = *anyAnswer();

    void apply(Model &m) const override
    {
        if (!passGuard(m, answer))
            return;
        for (Cabinet &c : m.cabinets)
            Model::take(c, regionOf(screens()[std::size_t(screen)], c.corner), Registers(),
                        QString::number(c.number) + QStringLiteral(".bin"));
    }
    void act(const Model &m) const
    {
        s_nextPath = fixtureDir().filePath(screens()[std::size_t(screen)].name);
        const Question question(answer);
        tst_CorrectDataModel::importAllOnPage();
        question.expectAsked(m.adjusted(), m, "the page's ImportALL");
        if (m.adjusted() > 0 && answer == Answer::Export)
            question.expectExported(m);
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "PageImportAll(" << screens()[std::size_t(screen)].name.toStdString() << ", " << nameOf(answer) << ")";
    }
};

// The import menu's DefaultData: every cabinet takes a file of the neutral matrix the settings
// give (52428 on the diagonal, 10 elsewhere, on every pixel), in five layers under ALL and one
// otherwise, named by its number, as from a file: nothing of it is work not exported, its seams
// and rates go. Work not exported is asked about first, as for ImportALL. The fault it must find:
// the defaults replacing such work without the question, or after an Export that did not keep it;
// a cabinet left with its old data, layers or marks; the other card's document touched.
struct PageImportDefault : Cmd
{
    Answer answer = *anyAnswer();

    static Data defaults(int layers)
    {
        const Rec neutral{52428, 10, 10, 10, 52428, 10, 10, 10, 52428};
        return Data(std::size_t(layers), Layer(std::size_t(kW * kH), neutral));
    }
    void apply(Model &m) const override
    {
        if (!passGuard(m, answer))
            return;
        const int layers = m.type == CorrectType_ALL ? kAllTypeLayerCount : 1;
        for (Cabinet &c : m.cabinets)
            Model::take(c, defaults(layers), Registers(), QString::number(c.number) + QStringLiteral(".bin"));
    }
    void act(const Model &m) const
    {
        const Question question(answer);
        tst_CorrectDataModel::importMenuOnPage(true);
        question.expectAsked(m.adjusted(), m, "the page's DefaultData import");
        if (m.adjusted() > 0 && answer == Answer::Export)
            question.expectExported(m);
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "PageImportDefault(" << nameOf(answer) << ")"; }
};

// The import menu's CorrectData: the import by the naming rules (ImportByRules's table and files)
// from a folder the user picks, after the guard's question as for ImportALL; the folder dialog
// cancelled imports nothing. The export the question offers picks its own folder first. The fault
// it must find: the import replacing work not exported without the question, or after an Export
// that did not keep it, or asking for its folder when it does not go on.
struct PageImportByRules : ImportByRules
{
    Answer answer = *anyAnswer();
    bool cancelled = *rc::gen::weightedElement<bool>({{5, false}, {1, true}});

    void apply(Model &m) const override
    {
        if (passGuard(m, answer) && !cancelled)
            ImportByRules::apply(m);
    }
    void act(const Model &m) const
    {
        static int folders = 0;
        const QString folder = fixtureDir().filePath(QStringLiteral("picked%1").arg(++folders));
        placeFiles(folder);
        const Question question(answer);
        const bool exporting = m.adjusted() > 0 && answer == Answer::Export;
        Model guarded = m;
        const bool goesOn = passGuard(guarded, answer);
        QStringList picks;
        if (exporting)
            picks << question.folder;
        picks << (cancelled ? QString() : folder);
        auto dialogs = std::make_shared<int>(0);
        CorrectDataHelperManger::setFolderDialog(
            [picks, dialogs](const QString &, const QString &) { return picks.value((*dialogs)++); });
        tst_CorrectDataModel::importMenuOnPage(false);
        question.expectAsked(m.adjusted(), m, "the page's CorrectData import");
        if (exporting)
            question.expectExported(m);
        const int want = (exporting ? 1 : 0) + (goesOn ? 1 : 0);
        expect(*dialogs == want, "the CorrectData import asked for " + std::to_string(*dialogs) + " folders, model "
                                     + std::to_string(want));
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "PageImportByRules(" << nameOf(answer) << (cancelled ? ", folder dialog cancelled, " : ", ");
        ImportByRules::show(os);
        os << ")";
    }
};

// The gap page's round on the wall: every seam put back, a cabinet edge and a board edge set and
// merged, then possibly the LED boards cut anew.
struct SeamsThenBoards : Cmd
{
    int cabinet = *rc::gen::inRange(0, 4);
    int cabinetEdge = *rc::gen::inRange(0, 4);
    quint8 cabinetCode = *rc::gen::element<quint8>(64, 160, 255);
    int board = *rc::gen::inRange(0, 16);
    int boardEdge = *rc::gen::inRange(0, 4);
    quint8 boardCode = *rc::gen::element<quint8>(100, 200);
    QSize recut = *rc::gen::element(QSize(), QSize(kBoardW, kBoardH), QSize(kW, kBoardH), QSize(kBoardW, kH));

    static QRect edge(const QRect &r, int which)
    {
        switch (which) {
        case 0: return {r.left(), r.top(), r.width(), 1};
        case 1: return {r.left(), r.bottom(), r.width(), 1};
        case 2: return {r.left(), r.top(), 1, r.height()};
        default: return {r.right(), r.top(), 1, r.height()};
        }
    }
    QRect cabinetLine(const Model &m) const
    {
        return edge(QRect(m.cabinets[std::size_t(cabinetIndex(m, cabinet))].corner, QSize(kW, kH)), cabinetEdge);
    }
    QRect boardRect(const Model &m) const { return pickedBoard(m, board); }
    void apply(Model &m) const override
    {
        // One line merged at each level, folded in for good as the canvas leaves it: the next
        // commit applies it no more.
        const auto add = [&m](const QRect &line, quint8 code, int level) {
            for (Cabinet &c : m.cabinets) {
                const QRect mine = line.intersected(QRect(c.corner, QSize(kW, kH)));
                if (mine.isEmpty() || c.layers() == 0)
                    continue;
                c.folded.push_back({Model::codesOf({{mine.translated(-c.corner), code}}), m.typeLayers(c), m.type, level});
                c.unexported = true;
            }
        };
        // Initialize first: data it changes are in no file unless the file loaded or exported last
        // holds them.
        for (Cabinet &c : m.cabinets) {
            const Data before = Model::working(c);
            c.folded.clear();
            c.live.clear();
            if (Model::working(c) != before)
                c.unexported = Model::working(c) != c.inFile;
        }
        add(cabinetLine(m), cabinetCode, 0);
        add(edge(boardRect(m), boardEdge), boardCode, 1);
        if (recut.isValid() && recut != m.board) {
            // Boards cut anew: the old boards' seams leave the data, the cabinets' stay; the new
            // boards' rates start at 1.0 from the data as the old ones' rates left them.
            m.board = recut;
            for (Cabinet &c : m.cabinets) {
                c.base = c.adj;
                c.rates.clear();
            }
            // Data the old boards' seams leave as the file holds them are in that file.
            for (Cabinet &c : m.cabinets) {
                const Data before = Model::working(c);
                c.folded.erase(std::remove_if(c.folded.begin(), c.folded.end(), [](const auto &f) { return f.level == 1; }),
                               c.folded.end());
                if (Model::working(c) != before)
                    c.unexported = Model::working(c) != c.inFile;
            }
        }
    }
    void act(const Model &m) const
    {
        CorrectDataHelperManger &w = manager();
        w.clearCalculatedData();
        const Cabinet &c = m.cabinets[std::size_t(cabinetIndex(m, cabinet))];
        w.setGapBlockDataA(quint16(c.number), cabinetLine(m), QByteArray(3, char(cabinetCode)));
        QMap<QRectF, QByteArray> values;
        w.collectGapRectsA(values);
        w.mergeGapBlocksA(values);
        quint16 number = 0xFFFF;
        for (const auto &entry : w.seamMapB())
            if (entry.rect == QRectF(boardRect(m)))
                number = entry.number;
        expect(number != 0xFFFF, "no board of the seam map at the board picked");
        w.setGapBlockDataB(number, edge(boardRect(m), boardEdge), QByteArray(3, char(boardCode)));
        values.clear();
        w.collectGapRectsB(values);
        w.mergeGapBlocksB(values);
        // The canvas switched away from each map starts it afresh.
        w.resetGapBlocksA();
        w.resetGapBlocksB();
        if (recut.isValid())
            w.rebuildModuleData(quint16(recut.width()), quint16(recut.height()));
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "SeamsThenBoards(cabinet pick " << cabinet << " edge " << cabinetEdge << " code " << int(cabinetCode)
           << ", board pick " << board << " edge " << boardEdge << " code " << int(boardCode);
        if (recut.isValid())
            os << ", boards " << recut.width() << "x" << recut.height();
        os << ")";
    }
};

// A value set on one cabinet edge on the gap page showing cabinets, and the page's commit: the
// values set on every edge since the map started afresh stay and are applied anew with it over the
// data as they were then; a cabinet whose data were loaded since starts with none of its own edges
// set. The fault it must find: a cabinet's own load leaving its edges' values set, so that the
// next commit folds them into the new data.
struct CabinetSeam : Cmd
{
    int pick = *rc::gen::inRange(0, 4);
    int side = *rc::gen::inRange(0, 4);
    quint8 code = *rc::gen::element<quint8>(64, 160, 255);

    static QRect local(int side) { return SeamsThenBoards::edge(QRect(QPoint(0, 0), QSize(kW, kH)), side); }
    void apply(Model &m) const override
    {
        Model::setLive(m.cabinets[std::size_t(cabinetIndex(m, pick))], local(side), code);
        // The commit folds in the values of every cabinet holding data, in the type's layers; each
        // such cabinet holds work not exported.
        for (Cabinet &c : m.cabinets) {
            if (c.layers() == 0 || c.live.empty())
                continue;
            c.liveLayers = m.typeLayers(c);
            c.liveType = m.type;
            c.unexported = true;
        }
    }
    void act(const Model &m) const
    {
        const Cabinet &c = m.cabinets[std::size_t(cabinetIndex(m, pick))];
        manager().setGapBlockDataA(quint16(c.number), local(side).translated(c.corner), QByteArray(3, char(code)));
        QMap<QRectF, QByteArray> values;
        manager().collectGapRectsA(values);
        manager().mergeGapBlocksA(values);
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << "CabinetSeam(pick " << pick << " edge " << side << " code " << int(code) << ")";
    }
};

// A cabinet's menu: save, erase or reload its receiving card's calibration data.
struct CardCommand : Cmd
{
    int pick = *rc::gen::inRange(0, 4);
    int what = *rc::gen::inRange(0, 3); // save, erase, reload

    void apply(Model &m) const override
    {
        const Cabinet &c = m.cabinets[std::size_t(cabinetIndex(m, pick))];
        auto &store = m.cards[{c.corner.y() / kH, c.corner.x() / kW}];
        if (what == 0)
            store.second = store.first;
        else if (what == 1)
            store = {};
        else
            store.first = store.second;
    }
    void act(const Model &m) const
    {
        CorrectDataHelper *h = helperOf(m, m.cabinets[std::size_t(cabinetIndex(m, pick))].number);
        const bool done = what == 0 ? h->saveCorrectData() : what == 1 ? h->eraseCorrectData() : h->reloadCorrectData();
        expect(done, "the card command failed");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override
    {
        os << (what == 0 ? "Save" : what == 1 ? "Erase" : "Reload") << "(pick " << pick << ")";
    }
};

// The page turned to the other card and taken into use, its wiring read into its own document as
// a card taken into use has it read: the document shows that card's work as it was left, and
// nothing of either card's work goes or is asked about. The faults it must find: one card's work
// shown, sent or exported for the other, or dropped or marked when the page turns away and back.
struct TurnCard : Cmd
{
    void apply(Model &m) const override
    {
        std::swap(static_cast<Document &>(m), m.away);
        m.inUse = 1 - m.inUse;
    }
    void act(const Model &m) const
    {
        expect(TestWall::use(cardOf(1 - m.inUse)), "the other card was not taken into use");
        VDLConnection *wiring = wiringOf(m.away);
        gapkit::MessageAnswers answers({0});
        // The program's LED-board size is the one the card's boards were cut by (the commands here
        // cut them without it): the read cuts nothing anew.
        EventDriver *driver = ProjectClient::instance()->eventDriver().get();
        const QSize size = driver->moduleSize();
        driver->setModuleSize(m.away.board);
        const bool read = manager().confirmWiringChange(wiring, [wiring] { return manager().initFromConnection(wiring); });
        driver->setModuleSize(size);
        expect(read, "the card's own wiring was not read into its document");
        expect(answers.texts.isEmpty(),
               "turning to the card asked \"" + answers.texts.join(QStringLiteral(" | ")).toStdString() + "\"");
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "TurnCard"; }
};

// The card in use's wiring changed to the other shape of wall (a cabinet more or fewer), as the
// connection page's Read or send does it: data adjusted and not exported on its cabinets are asked
// about once, with the guard's question naming the card, and go only when the user lets them
// (Discard); the question closed keeps them and the wiring the document was built from. Nothing
// is asked when nothing adjusted would go. The other card's work is not asked about and stays.
// The fault it must find: work not exported dropped without the question, or a question for work
// that is not there.
struct Rewire : Cmd
{
    bool close = *rc::gen::arbitrary<bool>();

    void apply(Model &m) const override
    {
        if (m.adjusted() > 0 && close)
            return;
        m.leftOut = !m.leftOut;
        m.build();
        m.board = QSize(kBoardW, kBoardH);
    }
    void act(const Model &m) const
    {
        Document rewired = m;
        rewired.leftOut = !m.leftOut;
        VDLConnection *wiring = wiringOf(rewired);
        gapkit::MessageAnswers answers({close ? 255 : 0});
        const bool changed = manager().confirmWiringChange(wiring, [wiring] { return manager().initFromConnection(wiring); });
        const int adjusted = m.adjusted();
        const std::string asked = "\"" + answers.texts.join(QStringLiteral(" | ")).toStdString() + "\"";
        expect(answers.texts.size() == (adjusted > 0 ? 1 : 0), "the wiring change with " + std::to_string(adjusted)
                                                                   + " cabinet(s) adjusted and not exported asked " + asked);
        expect(adjusted == 0 || answers.texts.value(0).contains(CardHandle::of(cardOf(m.inUse)).name()),
               "the question does not name the card: " + asked);
        expect(changed == !(adjusted > 0 && close), "the wiring change " + std::string(changed ? "went on" : "was refused"));
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "Rewire(" << (close ? "question closed" : "Discard") << ")"; }
};

// The page's type and layer buttons.
struct ChooseType : Cmd
{
    int type = *rc::gen::elementOf(allTypes());
    int layer = *rc::gen::inRange(0, 5);

    void apply(Model &m) const override
    {
        m.type = type;
        m.chosen = layer;
    }
    void act(const Model &) const
    {
        manager().setLayerIndex(quint8(layer));
        setCurrentCorrectType(type);
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "ChooseType(" << typeName(type).toStdString() << ", layer " << layer << ")"; }
};

// The page's Send of every cabinet: its picture runs, one per pass, each cabinet holding data shown
// with the records of its layer for the pass.
struct Send : Cmd
{
    // The layer of each pass for a cabinet: -1 when it sends nothing in that pass.
    static std::vector<int> passes(const Model &m, const Cabinet &c)
    {
        if (c.layers() == 0)
            return {};
        if (m.type != CorrectType_ALL)
            return {m.typeLayer(c)};
        std::vector<int> out;
        for (int l = 0; l < std::min(c.layers(), kAllTypeLayerCount); ++l)
            out.push_back(l);
        return out;
    }
    void apply(Model &) const override {}
    void act(const Model &m) const
    {
        std::size_t count = 0;
        // A cabinet holding data without the type's layer refuses the send before anything shows.
        bool lacking = false;
        for (const Cabinet &c : m.cabinets) {
            count = std::max(count, passes(m, c).size());
            lacking = lacking || (c.layers() > 0 && m.type != CorrectType_ALL && m.typeLayer(c) >= c.layers());
        }
        RunWatcher watcher;
        const bool sent = manager().batchSendCorrectDataFile();
        expect(sent == (count > 0 && !lacking), "the send " + std::string(sent ? "went out" : "was refused") + ": \""
                                        + manager().sendFailure().toStdString() + "\"");
        if (!sent) {
            expect(watcher.runs.isEmpty(), "a refused send showed pictures");
            return;
        }
        expect(std::size_t(watcher.runs.size()) == count,
               std::to_string(watcher.runs.size()) + " picture runs, model " + std::to_string(count));
        for (const Cabinet &c : m.cabinets) {
            CorrectDataHelper *h = helperOf(m, c.number);
            const std::vector<int> layers = passes(m, c);
            const Data w = Model::working(c);
            const QList<CorrectSendJob> jobs = h->prepareSendPasses(m.type);
            for (std::size_t p = 0; p < count; ++p) {
                const std::string pass = "cabinet " + std::to_string(c.number) + " in pass " + std::to_string(p + 1);
                const QByteArray shown = watcher.runs.at(int(p)).value(h);
                if (p >= layers.size()) {
                    expect(shown.isEmpty(), pass + " shows pictures");
                    continue;
                }
                expect(int(p) < jobs.size() && jobs.at(int(p)).converter, pass + ": nothing to convert");
                const CorrectSendJob &job = jobs.at(int(p));
                same(w[std::size_t(layers[p])], layerOf(CorrectDataHelper::layerRecords(job.source, job.size, job.layer)),
                     pass);
                expect(shown == convertSendJob(jobs.at(int(p))).second, pass + " shows other bytes than its records give");
            }
        }
        manager().setLayerIndex(quint8(m.chosen));
    }
    void run(const Model &m, Sut &s) const override { runAndCompare(*this, m, s); }
    void show(std::ostream &os) const override { os << "Send"; }
};

// A case's start: the program's type 8P and the wall's LED-board size, each card's document built
// from its wiring afresh (card 1 in use), and the model of both agreeing with them.
Model start(bool leftOut, bool secondLeftOut)
{
    setCurrentCorrectType(CorrectType_8P);
    // The program's LED-board size, which a wiring read cuts by: the wall's.
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(kBoardW, kBoardH));
    Model model(leftOut, secondLeftOut);
    for (int card : {1, 0}) {
        const Document &d = card == 0 ? static_cast<const Document &>(model) : model.away;
        RC_ASSERT(TestWall::use(cardOf(card)));
        CorrectDataHelperManger &document = manager();
        document.clearHelpers();
        RC_ASSERT(document.initFromConnection(wiringOf(d)));
        document.setLayerIndex(0);
        seedCardStores(d, cardOf(card));
    }
    compare(model);
    return model;
}

using Commands = rc::state::Commands<Cmd>;

} // namespace wall

} // namespace

// Set when RC_PARAMS was not given: the fixed seed and case count of make test.
static bool s_ciRun = false;
// The wall's commands cost several times a cabinet's: make test runs fewer of its cases.
constexpr int kWallCases = 200;

void tst_CorrectDataModel::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // With CARDWALK_WORKFILES the work files are kept, as the program keeps them: documents not shown
    // then let their data go and read them back, which the checks after each step see.
    if (qEnvironmentVariableIsSet("CARDWALK_WORKFILES"))
        CorrectManger::WorkFiles::setFolder(m_dir.filePath(QStringLiteral("work")));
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
    tearDownWall();
    setCurrentCorrectType(CorrectType_8P);
}

MCCorrect_new *tst_CorrectDataModel::s_page = nullptr;

void tst_CorrectDataModel::importAllOnPage()
{
    s_page->on_btnImport_3_clicked();
    // The cabinets' labels come queued.
    QCoreApplication::processEvents();
}

void tst_CorrectDataModel::importMenuOnPage(bool defaultData)
{
    (defaultData ? s_page->m_actionDefaultData : s_page->m_actionCorrectData)->trigger();
    // The cabinets' labels come queued.
    QCoreApplication::processEvents();
}

bool tst_CorrectDataModel::selectOnPage(QSize board, const QList<QRect> &boards)
{
    MCCorrect_new &page = *s_page;
    // The canvas shows the boards as the document cuts them now.
    if (page.m_pcbWidth != board.width() || page.m_pcbHeight != board.height()) {
        page.m_pcbWidth = quint16(board.width());
        page.m_pcbHeight = quint16(board.height());
        page.m_graphicsWnd->switchModuleDisplayType(GraphicsWnd::PcbDisplay);
        page.buildModuleGrid();
    }
    CusGraphicsScene *scene = page.m_graphicsWnd->getGraphicsScene();
    if (!scene)
        return false;
    scene->clearSelection();
    for (const QRect &place : boards) {
        const QList<CusGraphicsRectItem *> items = scene->moduleItems();
        const auto cell = std::find_if(items.cbegin(), items.cend(), [&place](const CusGraphicsRectItem *item) {
            return item->relativeSceneRect() == QRectF(place);
        });
        if (cell == items.cend())
            return false;
        (*cell)->setSelected(true);
        page.slot_ModuleItemSelectedChanged(*cell);
    }
    return true;
}

namespace {
const char *const kEntryNames[] = {"RR", "RG", "RB", "GR", "GG", "GB", "BR", "BG", "BB"};
}

ModuleCorrectInfo::Rates tst_CorrectDataModel::shownRates()
{
    ModuleCorrectInfo::Rates shown{};
    for (std::size_t i = 0; i < shown.size(); ++i) {
        const auto *box = s_page->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_") + QLatin1String(kEntryNames[i]));
        shown[i] = box ? box->value() : std::nan("");
    }
    return shown;
}

bool tst_CorrectDataModel::typeRatesOnPage(const ModuleCorrectInfo::Rates &rates)
{
    for (std::size_t i = 0; i < rates.size(); ++i) {
        auto *box = s_page->findChild<QDoubleSpinBox *>(QStringLiteral("doubleSpinBox_") + QLatin1String(kEntryNames[i]));
        if (!box)
            return false;
        box->setValue(rates[i]);
    }
    s_page->on_pushButton_adjust_clicked();
    return true;
}

bool tst_CorrectDataModel::stepOnPage(int entry, int sign, const std::array<bool, 3> &senior,
                                      const std::array<bool, 9> &finely, const std::array<bool, 9> &marks, double normal,
                                      double fine)
{
    MCCorrect_new &page = *s_page;
    MCCorrect_newForm &ui = *page.m_ui;
    // Each senior box clicked: the first one switches all three rows, so it goes first.
    page.on_checkBox_Change_RR_clicked(senior[0]);
    page.on_checkBox_Change_GG_clicked(senior[1]);
    page.on_checkBox_Change_BB_clicked(senior[2]);
    for (std::size_t i = 0; i < finely.size(); ++i) {
        auto *box = page.findChild<QCheckBox *>(QStringLiteral("checkBox_Particle_") + QLatin1String(kEntryNames[i]));
        auto *mark = page.findChild<QCheckBox *>(QStringLiteral("checkBox_") + QChar(kEntryNames[i][0]) + QLatin1Char('_')
                                                 + QChar(kEntryNames[i][1]));
        if (!box || !mark)
            return false;
        box->setChecked(finely[i]);
        mark->setChecked(marks[i]);
    }
    // Both steps typed: each preset set to "custom", its last item, which lets the box be typed in.
    ui.comboBox_Normal->setCurrentIndex(ui.comboBox_Normal->count() - 1);
    ui.comboBox_Finely->setCurrentIndex(ui.comboBox_Finely->count() - 1);
    ui.doubleSpinBox_normal->setValue(normal);
    ui.doubleSpinBox_finely->setValue(fine);
    const QString name = QStringLiteral("btn") + (sign > 0 ? QStringLiteral("Plus") : QStringLiteral("Minus"))
                         + (entry >= 0 ? QLatin1Char('_') + QLatin1String(kEntryNames[entry]) : QString());
    auto *button = page.findChild<QPushButton *>(name);
    if (!button)
        return false;
    button->click();
    return true;
}

QStringList tst_CorrectDataModel::dropPageTips()
{
    QStringList tips;
    if (s_page)
        tips = gapkit::takeTips(s_page);
    return tips + gapkit::takeTips(PageNavigator::instance()->maskWidget());
}

// The rows each property's cases are dealt to: as many as the program's parts (PARTS in calhelper.cmake).
constexpr int kShares = 4;

void tst_CorrectDataModel::cabinetAgreesWithModel_data()
{
    propertycheck::addShareRows(kShares);
}

void tst_CorrectDataModel::cabinetAgreesWithModel()
{
    QFETCH(int, share);
    // The wall's property runs after this one: a find here shrinks within half the time left.
    const bool ok = propertycheck::check("a cabinet's calibration data agree with the model after every command", [] {
        setCurrentCorrectType(CorrectType_8P);
        s_cardsBefore = cardRegisters();
        Model model;
        Sut sut;
        rc::state::check(model, sut,
                         rc::state::gen::execOneOfWithArgs<LoadCabinet, LoadCabinet, LoadBoard, LoadBoard, DeleteCabinet,
                                                           DeleteBoard, SetRates, SetRates, ApplySeam, ClearSeams,
                                                           ChooseType, ChooseType, Export, Export, LoadExport>());
    }, 0, 2, {share, kShares});
    QVERIFY(ok);
}

void tst_CorrectDataModel::wallAgreesWithModel_data()
{
    propertycheck::addShareRows(kShares);
}

bool tst_CorrectDataModel::setUpWall()
{
    if (m_wallPage)
        return true;
    if (!managerkit::initServices() || !wall::makeScreens(fixtureDir()))
        return false;
    VDLConnection *read =
        managerkit::loadWall(managerkit::gridConnection(wall::kColumns, wall::kRows, QSize(kW, kH)), QSize(kBoardW, kBoardH),
                             wall::kNamedCabinetsClass, 2);
    if (!read)
        return false;
    // The same wiring without the top-right cabinet: the first chain ends a cabinet early.
    const QJsonObject wiring = read->toJson();
    wall::wirings().full = std::make_unique<VDLConnection>();
    QString error;
    if (!wall::wirings().full->fromJson(wiring, &error))
        return false;
    wall::wirings().leftOut = std::make_unique<VDLConnection>();
    if (!wall::wirings().leftOut->fromJson(managerkit::withoutLastCabinetOf(wiring, 0), &error))
        return false;
    TestScreenHelper::setStepInterval(1);
    CorrectDataHelper::setSendWaitLimit(60 * 60 * 1000);
    // The calibration page, as the program has it: its guard asks before a cabinet's own load
    // replaces work not exported, and its own commands act on the card in use's document.
    m_holdBefore = MaskWidget::setHoldTime(1);
    m_wallPage = std::make_unique<MCCorrect_new>();
    s_page = m_wallPage.get();
    m_wallPage->m_instructionsShown = true;
    // Not the target of the cabinets' own reports: its busy windows after a cabinet's erase or
    // reload hold the run for seconds each and show nothing the model looks at.
    CorrectManger::WorkDocuments::relay()->setPage(nullptr);
    // A cabinet's file loaded into one board asks with the page's own board-position dialog.
    CorrectDataHelper::setBoardPositionChooser(chooseBoardPosition);
    m_wallPage->slot_redrawGraphicsScene(wall::kRows, wall::kColumns, kW, kH);
    m_wallPage->buildModuleGrid();
    return true;
}

void tst_CorrectDataModel::tearDownWall()
{
    if (!m_wallPage)
        return;
    s_page = nullptr;
    m_wallPage.reset();
    ProjectClient::instance()->eventDriver()->setModuleSize(QSize(0, 0));
    MaskWidget::setHoldTime(m_holdBefore);
    wall::manager().clearHelpers();
    TestScreenHelper::setStepInterval(TestScreenHelper::kStepMs);
    CorrectDataHelper::setSendWaitLimit(10000);
}

void tst_CorrectDataModel::wallAgreesWithModel()
{
    QFETCH(int, share);
    QVERIFY(setUpWall());

    const bool ok = propertycheck::check("a wall's calibration data agree with the model after every command", [] {
        const bool leftOut = *rc::gen::arbitrary<bool>();
        const bool secondLeftOut = *rc::gen::arbitrary<bool>();
        const wall::Model model = wall::start(leftOut, secondLeftOut);
        wall::Sut sut;
        rc::state::check(model, sut,
                         rc::state::gen::execOneOfWithArgs<wall::LoadCabinet, wall::LoadCabinet, wall::ImportFolder, wall::ImportAll,
                                                           wall::ImportAll, wall::ImportByRules, wall::ExportAll, wall::ExportAll,
                                                           wall::SeamsThenBoards, wall::SeamsThenBoards,
                                                           wall::CabinetSeam, wall::CabinetSeam,
                                                           wall::ChooseType, wall::Send, wall::CardCommand,
                                                           wall::SetRates, wall::SetRates, wall::TurnCard,
                                                           wall::TurnCard, wall::Rewire, wall::PageRates,
                                                           wall::PageImportAll, wall::PageImportAll, wall::PageStep,
                                                           wall::PageStep, wall::PageImportDefault,
                                                           wall::PageImportByRules, wall::LoadBoard,
                                                           wall::LoadBoard>());
    }, s_ciRun ? kWallCases : 0, 1, {share, kShares});
    QVERIFY(ok);
}

Q_DECLARE_METATYPE(wall::Commands)

// Sequences of the wall's property, kept as rows: the two walls' shapes (a cabinet left out of
// card 1's, of card 2's) and the commands.
void tst_CorrectDataModel::wallSequences_data()
{
    QTest::addColumn<bool>("leftOut");
    QTest::addColumn<bool>("secondLeftOut");
    QTest::addColumn<wall::Commands>("commands");
    // RR stepped on a board of a cabinet of five layers under 8P (the first layer), then a board
    // file of one layer loaded into that board under 2L, and 8P chosen again: the file replaced the
    // board's records of the second layer alone, and the board still holds the rates its records of
    // the first layer hold.
    QTest::newRow("boardFileKeepsTheRatesOfTheLayersItLeaves")
        << false << false
        << wall::Commands{std::make_shared<wall::LoadCabinet>(1, "cabinet5.bin", wall::Answer::Close),
                          std::make_shared<wall::PageStep>(3, 4, 0, 1, 0.01, 0.0001),
                          std::make_shared<wall::LoadBoard>(4, "board1.bin", int(CorrectType_2L), true,
                                                            wall::Answer::Close)};
}

void tst_CorrectDataModel::wallSequences()
{
    QFETCH(bool, leftOut);
    QFETCH(bool, secondLeftOut);
    QFETCH(wall::Commands, commands);
    QVERIFY(setUpWall());
    try {
        wall::Sut sut;
        rc::state::runAll(commands, wall::start(leftOut, secondLeftOut), sut);
    } catch (const rc::detail::CaseResult &result) {
        QFAIL(result.description.c_str());
    }
}

int main(int argc, char **argv)
{
    // A fixed seed and case count unless RC_PARAMS says otherwise.
    s_ciRun = qEnvironmentVariableIsEmpty("RC_PARAMS");
    if (s_ciRun)
        qputenv("RC_PARAMS", "seed=113 max_success=300 max_size=40");
    const propertycheck::OwnHome home;
    if (!home.isValid())
        return 1;
    QApplication app(argc, argv);
    tst_CorrectDataModel test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_correctdatamodel.moc"

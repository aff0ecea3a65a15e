#include "CBinPixelData.h"

#include "PixelRecords.h"
#include "calibration/convert/CorrectType.h"
#include "device/CardHandle.h"
#include "shell/ICore.h"

#include "CorrectDataReader.h"
#include "VDLUIHelper.h"
#include "WholeFile.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QDebug>
#include <QFileInfo>
#include <QThread>

#include <cmath>

using namespace pixelrecords;

namespace {

constexpr quint8 kAllPorts = 255;
constexpr quint8 kAllCards = 255;
constexpr int kRegisterTimeoutMs = 2000;
constexpr int kResultShownMs = 2500;
constexpr std::size_t kRegisterGroup = 8;
constexpr std::size_t kMinRegisterBytes = 24;

bool hasBinSuffix(const QString &path)
{
    return path.right(4).toLower() == QLatin1String(".bin");
}

// Whether a layer stored in this kind gives its `count` records back: the diagonal kinds keep no
// off-diagonal entry (one of 1, the least a scaled entry is held to, would come back as 0), the
// low-byte kind no diagonal entry above 255 either.
bool kindHoldsRecords(CorrectCoefType kind, const char *records, qint64 count)
{
    if (kind != CorrectCoefType::Diagonal && kind != CorrectCoefType::DiagonalLow)
        return true;
    for (qint64 i = 0; i < count; ++i) {
        const char *record = records + i * kRecordSize;
        for (int e = 0; e < kEntries; ++e) {
            const quint16 value = entry(record, e);
            if (isDiagonal(e) ? kind == CorrectCoefType::DiagonalLow && value > 0xFF : value != 0)
                return false;
        }
    }
    return true;
}

} // namespace

CBinPixelData::CBinPixelData(QObject *parent)
    : QObject(parent)
{
}

CBinPixelData::~CBinPixelData() = default;

std::vector<int> CBinPixelData::selectedLayers() const
{
    if (currentCorrectType() != CorrectType_ALL && !m_everyLayer)
        return {int(m_curSegmentIndex)};
    std::vector<int> layers(m_state.layerCount);
    for (int k = 0; k < int(layers.size()); ++k)
        layers[std::size_t(k)] = k;
    return layers;
}

QSize CBinPixelData::takeScreenSize(const QByteArray &screen)
{
    m_state.screenSize = sizeFromRecords(screen);
    return m_state.screenSize;
}

QByteArray CBinPixelData::registerPayload(const std::vector<uchar> &values)
{
    QByteArray payload;
    if (values.size() < kMinRegisterBytes)
        return payload;
    // A count that is no multiple of eight leaves a partial last group: it is not sent.
    for (std::size_t offset = 0; offset + kRegisterGroup <= values.size(); offset += kRegisterGroup) {
        const uchar *group = values.data() + offset;
        payload.append(reinterpret_cast<const char *>(group), 4);
        const quint16 lo = qFromLittleEndian<quint16>(group);
        const quint16 hi = qFromLittleEndian<quint16>(group + 2);
        if (hi == lo) {
            payload.append(reinterpret_cast<const char *>(group + 4), 4);
            continue;
        }
        // The cards take the step of the two values as a 32-bit fixed-point reciprocal.
        const double step = 65536.0 * 65536.0 / double(int(hi) - int(lo));
        char bytes[4];
        qToLittleEndian<quint32>(quint32(std::int64_t(step)), bytes);
        payload.append(bytes, 4);
    }
    return payload;
}

void CBinPixelData::sendRegisters(const std::vector<uchar> &values) const
{
    const QByteArray payload = registerPayload(values);
    if (payload.isEmpty())
        return;
    const CardHandle card = m_card.isNull() ? CardHandle::inUse() : CardHandle::of(m_card);
    QString refusal;
    const int result = card.writeWorkRegister(m_workOwner, kAllPorts, kAllCards, kRegisterAddress, payload, true,
                                              kRegisterTimeoutMs, &refusal);
    const auto report = [result, refusal] {
        if (refusal.isEmpty())
            Core::ICore::showResultMessage(result, kResultShownMs);
        else
            Core::ICore::showStatusMessage(refusal, kResultShownMs);
    };
    // The status bar belongs to the GUI thread; a load on another thread reports there.
    if (QCoreApplication::instance() && QThread::currentThread() != QCoreApplication::instance()->thread())
        QMetaObject::invokeMethod(QCoreApplication::instance(), report, Qt::QueuedConnection);
    else
        report();
}

void CBinPixelData::keepPlainCopy(const QString &path, const QByteArray &data) const
{
    const QString folder = VDLUIHelper::appDocumentsPath() + QStringLiteral("/Correct/");
    if (!QFileInfo(folder).isDir())
        return;
    const QString copy = folder + QFileInfo(path).fileName();
    // A file read from the copy folder is its own copy's place: replacing it would strip its head,
    // layers and registers.
    if (QFileInfo(copy).canonicalFilePath() == QFileInfo(path).canonicalFilePath())
        return;
    WholeFile(copy).write(data);
}

QByteArray CBinPixelData::ReadCorrectDataFromFile(const QString &path)
{
    if (!hasBinSuffix(path)) {
        m_state.layerCount = 1;
        m_curSegmentIndex = 0;
        m_state.screenSize = m_state.fileSize = QSize(0, 0);
        return {};
    }
    const std::string file = path.toStdString();
    CorrectDataReader reader;
    State next = m_state;
    next.registerValues.clear();
    next.layerTypes.clear();
    if (reader.getRegValue(file, next.registerValues) != 0)
        next.registerValues.clear();

    CorrectRect tuple{0, 0, 0, 0};
    reader.readFileSegmentInfo(file, tuple, next.layerTypes);
    std::vector<CorrectData> elements(next.layerTypes.size());
    for (std::size_t k = 0; k < elements.size(); ++k)
        elements[k].coefType = next.layerTypes[k];
    if (!elements.empty())
        reader.readFileContent(file, tuple, elements, std::string());

    const auto [x, y, width, height] = tuple;
    const qint64 layerLength = qint64(std::max(width, 0)) * std::max(height, 0) * kRecordSize;
    const qint64 total = layerLength * qint64(elements.size());
    if (elements.empty() || elements.size() > 255 || layerLength == 0 || total > kMaxBytes) {
        qWarning() << "no correction layers in" << path << "layers" << elements.size() << "layer bytes" << layerLength;
        return {};
    }
    // A layer the library could not read keeps the object as it was: sizes, data, types and
    // registers stay those of the file read before.
    QByteArray result(int(total), Qt::Uninitialized);
    for (std::size_t k = 0; k < elements.size(); ++k) {
        if (qint64(elements[k].data.size()) != layerLength) {
            qWarning() << "correction layer" << k << "of" << path << "could not be read";
            return {};
        }
        std::memcpy(result.data() + qint64(k) * layerLength, elements[k].data.data(), std::size_t(layerLength));
    }
    if (reader.getFileIsEncrypt(file, next.encrypted) != 0)
        return {};

    next.fileRect = QRect(x, y, width, height);
    next.fileRectTuple = tuple;
    next.layerCount = quint8(elements.size());
    next.layerLength = quint32(layerLength);
    next.screenSize = next.fileSize = QSize(width, height);
    next.screenData = next.fileData = result;
    // The registers belong to the coefficients: they go to the cards only with a file that was read whole.
    if (!m_holdRegisters)
        sendRegisters(next.registerValues);
    m_state = std::move(next);
    keepPlainCopy(path, result);
    return result;
}

bool CBinPixelData::WriteCorrectDataFromFile(const QString &path, const QByteArray &data, QString *error)
{
    const auto refuse = [error] {
        if (error)
            *error = tr("Export failed: the correction data could not be written.");
        return false;
    };
    if (data.isEmpty())
        return refuse();
    if (m_state.encrypted == 0) {
        WholeFile file(path);
        if (file.write(data))
            return true;
        if (error)
            *error = file.errorString();
        return false;
    }

    const qint64 layerLength = m_state.layerLength;
    std::vector<CorrectData> elements;
    std::vector<CorrectCoefType> types;
    // A layer goes out in the kind its file stored it in while that kind holds its records; records
    // edited beyond it (board files, rates) make it full matrices, so that no coefficient is cut.
    const auto take = [&](CorrectCoefType stored, qint64 offset) {
        const char *layer = data.constData() + offset;
        const CorrectCoefType type =
            kindHoldsRecords(stored, layer, layerLength / kRecordSize) ? stored : CorrectCoefType::Full;
        elements.push_back({type, std::vector<std::uint8_t>(layer, layer + layerLength)});
        types.push_back(type);
    };
    // The layers held now: data built on after the file was read (board files of more layers into
    // a cabinet whose file went) hold more than the file had. Those are written as the full
    // matrices the records are.
    const qint64 layers = m_state.layerCount;
    const auto layerType = [this](qint64 layer) {
        return layer < qint64(m_state.layerTypes.size()) ? m_state.layerTypes[std::size_t(layer)]
                                                          : CorrectCoefType::Full;
    };
    const bool all = currentCorrectType() == CorrectType_ALL;
    // Data that holds every layer is written whole whatever layer the type edits: a file saved with
    // the edited layer alone would lose the others, also over the file it was read from. A single
    // layer (a block cut for one type) is the selected layer, which must be one of the file's.
    const bool everyLayer = all || (layers > 1 && data.size() >= layers * layerLength);
    if (!everyLayer) {
        qDebug() << "m_curSegmentIndex" << m_curSegmentIndex << "WriteCorrectDataFromFile";
        if (m_curSegmentIndex >= layers || layerLength == 0 || data.size() < layerLength) {
            qWarning() << "WriteCorrectDataFromFile: no layer" << m_curSegmentIndex << "of" << layers
                       << "or data of" << data.size() << "bytes below" << layerLength;
            return refuse();
        }
    }
    if (everyLayer) {
        if (layers == 0 || layerLength == 0 || data.size() < layers * layerLength) {
            qWarning() << "WriteCorrectDataFromFile: data of" << data.size() << "bytes for" << layers << "layers of"
                       << layerLength;
            return refuse();
        }
        for (qint64 k = 0; k < layers; ++k)
            take(layerType(k), k * layerLength);
    } else {
        take(layerType(m_curSegmentIndex), 0);
    }

    CorrectDataReader writer;
    if (writer.initScreenInfo(m_state.fileRectTuple, types, 1) != 0)
        return refuse();
    if (!m_state.registerValues.empty() && writer.setRegValue(m_state.registerValues) != 0)
        return refuse();
    return writer.writeCorrectFile(path.toStdString(), m_state.fileRectTuple, elements) == 0 || refuse();
}

void CBinPixelData::takeHeadForm(QSize block, quint8 layers)
{
    m_state.encrypted = 1;
    m_state.fileRectTuple = CorrectRect(0, 0, block.width(), block.height());
    m_state.layerCount = layers;
    m_state.layerLength = quint32(block.width()) * quint32(block.height()) * kRecordSize;
    m_state.layerTypes.assign(layers, CorrectCoefType::Full);
}

QByteArray CBinPixelData::form() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    const auto [x, y, width, height] = m_state.fileRectTuple;
    out << m_state.fileSize << qint32(m_state.numberingOrder) << m_state.fileRect << qint32(x) << qint32(y)
        << qint32(width) << qint32(height) << m_state.layerCount << m_state.layerLength << qint32(m_state.encrypted)
        << QByteArray(reinterpret_cast<const char *>(m_state.registerValues.data()), int(m_state.registerValues.size()))
        << quint32(m_state.layerTypes.size());
    for (const CorrectCoefType type : m_state.layerTypes)
        out << qint32(type);
    return bytes;
}

bool CBinPixelData::setForm(const QByteArray &bytes)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    State state;
    qint32 order = 0, x = 0, y = 0, width = 0, height = 0, encrypted = 0;
    QByteArray registers;
    quint32 types = 0;
    in >> state.fileSize >> order >> state.fileRect >> x >> y >> width >> height >> state.layerCount
        >> state.layerLength >> encrypted >> registers >> types;
    if (in.status() != QDataStream::Ok || types > 64)
        return false;
    for (quint32 k = 0; k < types; ++k) {
        qint32 type = 0;
        in >> type;
        if (type < int(CorrectCoefType::Full) || type > int(CorrectCoefType::DiagonalLow))
            return false;
        state.layerTypes.push_back(CorrectCoefType(type));
    }
    if (in.status() != QDataStream::Ok || !in.atEnd())
        return false;
    state.numberingOrder = order;
    state.fileRectTuple = CorrectRect(x, y, width, height);
    state.encrypted = encrypted;
    state.registerValues.assign(registers.cbegin(), registers.cend());
    m_state = std::move(state);
    return true;
}

bool CBinPixelData::makeDefaultCorrectData(QSize size, QByteArray &out, int layers)
{
    if (size.width() <= 0 || size.height() <= 0)
        return false;
    const qint64 layerBytes = qint64(size.width()) * size.height() * kRecordSize;
    const qint64 total = layerBytes * std::max(layers, 0);
    if (total > kMaxBytes)
        return false;
    QByteArray layer(int(layerBytes), '\0');
    char *record = layer.data();
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column, record += kRecordSize) {
            setPixelPos(record, QPoint(column, row));
            for (const int diagonal : {0, 4, 8})
                setEntry(record, diagonal, 0xFFFF);
        }
    }
    out = layers >= 1 ? layer.repeated(layers) : QByteArray();
    return true;
}

int CBinPixelData::compareFileSize(const QString &path, QSize first, QSize second)
{
    if (first.isNull())
        return -1;
    // Read aside: the file loaded here stays what exports write back in, and a file that is then
    // refused (or whose board position is not chosen) sends no registers.
    CBinPixelData probe;
    probe.holdRegisters(true);
    // A file that cannot be read fits neither size, whatever was read before it.
    if (probe.ReadCorrectDataFromFile(path).isEmpty())
        return -1;
    if (probe.fileSize() == first)
        return 1;
    if (probe.fileSize() == second)
        return 0;
    return -1;
}

bool CBinPixelData::setPixelPos(char *record, QPoint point)
{
    record[1] = char(point.x() / 256);
    record[3] = char(point.x() % 256);
    record[0] = char(point.y() / 256);
    record[2] = char(point.y() % 256);
    return true;
}

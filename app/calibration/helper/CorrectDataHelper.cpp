#include "CorrectDataHelper.h"

#include "calibration/convert/CorrectConverterFactory.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/send/TestScreenHelper.h"

#include <WholeFile.h>
#include <cuswidget/RoundedMenu.h>

#include <QCryptographicHash>
#include <QDataStream>
#include <QDebug>
#include <QFileInfo>
#include <QImageReader>
#include <QMutex>
#include <QRegularExpression>
#include <QScopeGuard>

#include <algorithm>
#include <iterator>

namespace {

constexpr int kRecord = CBinPixelData::kRecordSize;

bool hasBinSuffix(const QString &path)
{
    return path.right(4).toLower() == QLatin1String(".bin");
}

// A picture the block or a board could take its diagonal from.
bool isReadablePicture(const QString &path)
{
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return reader.canRead();
}

// Picture kinds that keep eight bits per channel exactly.
bool isLosslessPicture(const QString &name)
{
    const QString suffix = QFileInfo(name).suffix().toLower();
    return suffix == QLatin1String("png") || suffix == QLatin1String("bmp");
}

} // namespace

std::atomic<int> CorrectDataHelper::s_heldCount{0};

CorrectDataHelper::CorrectDataHelper(QObject *parent)
    : QObject(parent), m_converter(createCorrectDataConvert(CorrectType_8P)),
      m_pixelData(std::make_unique<CBinPixelData>())
{
}

void CorrectDataHelper::setCard(const QUuid &card)
{
    m_card = card;
    // A file's register bytes go to the receiving cards of the block's card, whose work they are.
    m_pixelData->setCard(card);
    m_pixelData->setWorkOwner(CardHandle::of(card).itemUuid());
}

CorrectDataHelper::InUse::InUse(CorrectDataHelper *helper)
    : m_helper(helper)
{
    if (m_helper) {
        m_helper->noteHeld();
        ++m_helper->m_useCount;
    }
}

CorrectDataHelper::InUse::InUse(InUse &&other) noexcept
    : m_helper(other.m_helper)
{
    other.m_helper.clear();
}

CorrectDataHelper::InUse::~InUse()
{
    if (!m_helper)
        return;
    // Later: the last user may still be on the stack below an event loop of this helper.
    if (--m_helper->m_useCount == 0 && m_helper->m_retired)
        m_helper->deleteLater();
}

void CorrectDataHelper::retire()
{
    noteHeld();
    m_retired = true;
    if (m_waitLoop)
        m_waitLoop->quit();
    if (m_sendDialog)
        m_sendDialog->cancel();
}

CorrectDataHelper::~CorrectDataHelper()
{
    if (m_held)
        --s_heldCount;
    // A send waiting for this helper's pictures ends its wait, and sees the helper gone.
    if (m_waitLoop)
        m_waitLoop->quit();
    // A conversion of a send that stopped waiting may still run: it reads nothing of this helper and
    // ends on its own, its results unseen.
    // A running picture run ends and deletes its dialog by itself; during a send, the dialog goes
    // once its uploads (which may be waiting below this) have returned.
    if (m_sendDialog && !m_sendDialog->isShowing()) {
        if (m_waitLoop)
            m_sendDialog->deleteWhenIdle();
        else
            delete m_sendDialog;
    }
    delete m_correctMenu;
    delete m_boardMenu;
}

std::pair<CBinPixelData::MatrixLimits, CBinPixelData::MatrixLimits> CorrectDataHelper::matrixLimits(int typeCode)
{
    switch (typeCode) {
    case CorrectType_4P:
    case CorrectType_6P:
    case CorrectType_8P:
        return {{0x7FFF, 0xFFFF}, {1, 0x1FFF}};
    case CorrectType_10P:
        return {{1, 0xFFFF}, {1, 0x0FFF}};
    default:
        return {{1, 0xFFFF}, {1, 0x1FFF}};
    }
}

quint8 CorrectDataHelper::layerOfType(int type, quint8 chosenLayer)
{
    if (type >= CorrectType_1L && type <= CorrectType_CH)
        return quint8(type - CorrectType_1L);
    return chosenLayer;
}

quint8 CorrectDataHelper::typeLayer(int type) const
{
    return m_layerCount <= 1 ? 0 : layerOfType(type, m_chosenLayer);
}

void CorrectDataHelper::followType()
{
    m_currentLayer = typeLayer(currentCorrectType());
    m_pixelData->m_curSegmentIndex = m_currentLayer;
}

void CorrectDataHelper::setChosenLayer(quint8 layer)
{
    m_chosenLayer = layer;
    followType();
}

int CorrectDataHelper::allTypePasses() const
{
    return m_layerCount == 1 ? 1 : std::min<int>(m_layerCount, kAllTypeLayerCount);
}

bool CorrectDataHelper::hasLayerToSend(int type) const
{
    if (!hasCorrectData())
        return false;
    return type != CorrectType_ALL || m_currentLayer < allTypePasses();
}

void CorrectDataHelper::selectConverter(int code)
{
    noteHeld();
    // An ALL send sets the layer of each pass itself; every other send takes the layer the edits
    // work on.
    if (code != CorrectType_ALL) {
        m_currentLayer = typeLayer(code);
        m_pixelData->m_curSegmentIndex = m_currentLayer;
    }
    int layer = m_currentLayer;
    selectCorrectConverter(m_converter, code, m_layerCount, layer);
    m_currentLayer = quint8(layer);
}

QByteArray CorrectDataHelper::defaultData(QSize size, int layers) const
{
    // The cabinets of a wall are mostly of one size: their helpers share the bytes of the last
    // default made (implicitly shared, copied only when a helper writes to them).
    static QMutex mutex;
    static QSize lastSize;
    static int lastLayers = -1;
    static QByteArray last;
    QMutexLocker lock(&mutex);
    if (size != lastSize || layers != lastLayers) {
        QByteArray data;
        CBinPixelData::makeDefaultCorrectData(size, data, layers);
        lastSize = size;
        lastLayers = layers;
        last = data;
    }
    return last;
}

CorrectDataHelper::LoadState CorrectDataHelper::loadState() const
{
    return {blockData().working, blockData().base, m_sourceKind, m_modified, m_unexported, m_layerCount, m_currentLayer,
            m_layerBytes};
}

void CorrectDataHelper::restoreLoadState(const LoadState &state)
{
    blockData().working = state.workingData;
    blockData().base = state.baseData;
    m_sourceKind = state.sourceKind;
    m_modified = state.modified;
    m_unexported = state.unexported;
    m_layerCount = state.layerCount;
    m_currentLayer = state.currentLayer;
    m_layerBytes = state.layerBytes;
}

void CorrectDataHelper::takeLayerState()
{
    m_layerCount = m_pixelData->layerCount();
    m_currentLayer = m_pixelData->m_curSegmentIndex;
    m_layerBytes = int(m_pixelData->layerLength());
}

void CorrectDataHelper::dropSeamBackups()
{
    m_backupTaken = false;
    m_levelTaken[0] = m_levelTaken[1] = false;
    m_seamLog.clear();
}

bool CorrectDataHelper::holdsLayer(const QByteArray &data, QSize size, int layer)
{
    const qint64 layerBytes = qint64(size.width()) * size.height() * kRecord;
    return layerBytes > 0 && layer >= 0 && data.size() % layerBytes == 0 && (layer + 1) * layerBytes <= data.size();
}

QByteArray CorrectDataHelper::layerRecords(const QByteArray &data, QSize size, int layer)
{
    if (!holdsLayer(data, size, layer))
        return {};
    const qint64 layerBytes = qint64(size.width()) * size.height() * kRecord;
    QByteArray records = data.mid(int(layer * layerBytes), int(layerBytes));
    char *record = records.data();
    for (int row = 0; row < size.height(); ++row) {
        for (int column = 0; column < size.width(); ++column, record += kRecord)
            CBinPixelData::setPixelPos(record, QPoint(column, row));
    }
    return records;
}

QByteArray CorrectDataHelper::sendRecords() const
{
    return layerRecords(blockData().working, m_convertRect.size(), m_currentLayer);
}

bool CorrectDataHelper::setConvertFilePath(QString path, quint16)
{
    noteHeld();
    const LoadState before = loadState();
    // The file is read into a fresh access object, so a refused one leaves the form of the file
    // loaded before (which exports write back in) and the helper's data as they were.
    auto candidate = std::make_unique<CBinPixelData>();
    candidate->m_curSegmentIndex = m_pixelData->m_curSegmentIndex;
    candidate->setRegisterValues(m_pixelData->registerValues());
    // The file's registers go to the cards only once the file is taken.
    candidate->holdRegisters(true);
    candidate->setCard(m_card);
    std::swap(candidate, m_pixelData);

    const bool bin = hasBinSuffix(path);
    m_sourceKind = bin ? SourceBin : SourcePicture;
    m_unexported = false;
    emit workChanged();
    m_loadError.clear();
    QByteArray loaded;
    // The file's own rectangle: one of another size holding as many pixels would load with its
    // rows wrapped.
    QSize fileSize;
    if (bin) {
        loaded = m_pixelData->ReadCorrectDataFromFile(path);
        fileSize = m_pixelData->fileSize();
    } else if (isReadablePicture(path)) {
        m_modified = false;
        m_layerCount = 1;
        // A picture of another size is scaled to the block, as its send showed it: no pixel of the
        // block is left black or out.
        loaded = m_pixelData->scaledImageToCorrectData(path, blockSize());
        fileSize = blockSize();
    }
    takeLayerState();

    const qint64 expected = qint64(blockSize().width()) * blockSize().height() * m_layerCount * kRecord;
    if (loaded.isEmpty() || loaded.size() != expected || fileSize != blockSize()) {
        qWarning() << "setConvertFilePath: refused" << path << "of" << fileSize << loaded.size()
                   << "bytes for a block of" << blockSize() << "with" << m_layerCount << "layers";
        std::swap(candidate, m_pixelData);
        restoreLoadState(before);
        if (fileSize.isValid() && !fileSize.isEmpty() && fileSize != blockSize()) {
            m_loadError = tr("%1 holds %2 x %3 pixels, the cabinet is %4 x %5: it was not loaded.")
                              .arg(QFileInfo(path).fileName())
                              .arg(fileSize.width())
                              .arg(fileSize.height())
                              .arg(blockSize().width())
                              .arg(blockSize().height());
        } else {
            m_loadError = unreadableFile(path);
        }
        return false;
    }
    m_pixelData->holdRegisters(false);
    if (bin)
        m_pixelData->sendHeldRegisters();
    // A picture brings no form or register bytes of its own: data that had the head form keep it,
    // so an export still carries the register bytes the cards were given.
    else if (candidate->encryptedFlag() == 1)
        m_pixelData->takeHeadForm(blockSize(), 1);
    blockData().working = blockData().base = blockData().inFile = loaded;
    dropSeamBackups();
    followType();
    startBoardsAnew();
    m_filePath = path;
    return true;
}

bool CorrectDataHelper::loadCorrectData(QString path, QByteArray &out)
{
    noteHeld();
    if (hasBinSuffix(path)) {
        if (!m_converter->checkSourceLength(path, m_convertRect))
            return false;
        out = m_pixelData->ReadCorrectDataFromFile(path);
    } else {
        qDebug() << "loadCorrectData" << path << m_convertRect;
        // Scaled to the block, as a whole-block load takes it.
        out = isReadablePicture(path) ? m_pixelData->scaledImageToCorrectData(path, blockSize()) : QByteArray();
    }
    return !out.isEmpty();
}

QString CorrectDataHelper::saveFilter(int sourceKind)
{
    return sourceKind == SourcePicture ? QStringLiteral("Picture Correction File(*.png *.jpg *.bmp)")
                                       : QStringLiteral("Correction File(*.bin)");
}

QString CorrectDataHelper::exportName(const QString &path) const
{
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // The first pattern of the filter the save dialog showed: a name typed there without suffix
    // means the kind of file it offered.
    static const QRegularExpression firstPattern(QStringLiteral("\\*(\\.\\w+)"));
    return path + firstPattern.match(saveFilter(m_sourceKind)).captured(1);
}

int CorrectDataHelper::dataLayers() const
{
    const qint64 layerBytes = qint64(blockSize().width()) * blockSize().height() * kRecord;
    return layerBytes > 0 ? int(workingSize() / layerBytes) : 0;
}

QString CorrectDataHelper::exportShortfall(const QString &path) const
{
    const QString name = exportName(path);
    if (hasBinSuffix(name))
        return QString();
    if (dataLayers() > 1)
        return tr("The picture holds only the layer being edited: the cabinet's other layers are not exported.");
    if (!isLosslessPicture(name))
        return tr("A %1 picture does not keep the coefficients exactly: the cabinet is not exported. A .bin, .png "
                  "or .bmp file keeps them.")
            .arg(QFileInfo(name).suffix());
    if (!CBinPixelData::pictureKeepsRecords(blockData().working))
        return tr("The picture holds only each pixel's colour, not all of its coefficients: the cabinet is not "
                  "exported. A .bin file keeps them.");
    return QString();
}

bool CorrectDataHelper::exportTo(QString path, QString *error)
{
    noteHeld();
    if (path.isEmpty())
        return false;
    const QString name = exportName(path);
    // The layer the current type edits and sends; a ".bin" file holds every layer all the same.
    followType();
    // The data stay what was loaded, whatever form they are written in.
    if (hasBinSuffix(name))
        return m_pixelData->WriteCorrectDataFromFile(name, blockData().working, error);
    if (blockData().working.isEmpty())
        return false;
    const QByteArray layer = sendRecords();
    if (layer.isEmpty()) {
        qWarning() << "exportTo: no layer" << m_currentLayer << "in" << blockData().working.size() << "bytes";
        return false;
    }
    const QImage picture = CBinPixelData::correctDataToImage(layer, m_convertRect);
    // A picture that could not be written is not an export.
    WholeFile file(name);
    if (!file.writeImage(picture, QFileInfo(name).suffix().toLatin1().constData())) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

void CorrectDataHelper::setCorrectData(QString path, QByteArray data)
{
    noteHeld();
    m_sourceKind = hasBinSuffix(path) ? SourceBin : SourcePicture;
    blockData().working = blockData().base = blockData().inFile = data;
    m_modified = m_unexported = false;
    emit workChanged();
    m_filePath = path;
    dropSeamBackups();
    startBoardsAnew();
}

void CorrectDataHelper::startBoardsAnew()
{
    // The boards' rates and files were those of the data replaced.
    for (ModuleCorrectInfo &board : m_boards) {
        board.resetRates();
        board.filePath.clear();
        board.data.clear();
    }
}

namespace {

constexpr qint32 kWorkVersion = 1;

void writeRates(QDataStream &out, const ModuleCorrectInfo::Rates &rates)
{
    for (const double rate : rates)
        out << rate;
}

void readRates(QDataStream &in, ModuleCorrectInfo::Rates &rates)
{
    for (double &rate : rates)
        in >> rate;
}

} // namespace

QByteArray CorrectDataHelper::unexportedWork() const
{
    if (!holdsUnexportedWork())
        return QByteArray();
    // The data as in their file are mostly those before the rates: kept once then.
    const bool inFileIsBase = blockData().inFile == blockData().base;
    // Made at its whole size at once, not grown over the records.
    QByteArray work;
    work.reserve(blockData().working.size() + blockData().base.size()
                 + (inFileIsBase ? 0 : blockData().inFile.size()) + int(m_registerValues.size())
                 + m_filePath.size() * 2 + 256 + m_boards.size() * 512);
    QDataStream out(&work, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << kWorkVersion << blockSize() << qint32(m_sourceKind) << m_filePath << blockData().working << blockData().base
        << inFileIsBase << (inFileIsBase ? QByteArray() : blockData().inFile) << m_layerCount << m_currentLayer << qint32(m_layerBytes)
        << QByteArray(reinterpret_cast<const char *>(m_registerValues.data()), int(m_registerValues.size()))
        << m_pixelData->form() << quint32(m_boards.size());
    for (const ModuleCorrectInfo &board : m_boards) {
        out << board.localRect << board.filePath;
        writeRates(out, board.rates);
        out << quint32(board.layerRates.size());
        for (auto layer = board.layerRates.cbegin(); layer != board.layerRates.cend(); ++layer) {
            out << qint32(layer.key());
            writeRates(out, *layer);
        }
    }
    return work;
}

bool CorrectDataHelper::restoreWork(const QByteArray &work)
{
    QDataStream in(work);
    in.setVersion(QDataStream::Qt_5_15);
    qint32 version = 0, kind = 0, layerBytes = 0;
    QSize size;
    QString path;
    QByteArray working, base, inFile, registers, form;
    quint8 layers = 0, current = 0;
    quint32 boardCount = 0;
    in >> version >> size;
    if (in.status() != QDataStream::Ok || version != kWorkVersion || size != blockSize())
        return false;
    bool inFileIsBase = false;
    in >> kind >> path >> working >> base >> inFileIsBase >> inFile >> layers >> current >> layerBytes >> registers >> form
        >> boardCount;
    const qint64 expected = qint64(size.width()) * size.height() * layers * kRecord;
    if (in.status() != QDataStream::Ok || layers == 0 || working.size() != expected || base.size() != expected
        || (kind != SourceBin && kind != SourcePicture) || boardCount > quint32(expected))
        return false;
    struct Board
    {
        QString filePath;
        ModuleCorrectInfo::Rates rates;
        QMap<int, ModuleCorrectInfo::Rates> layerRates;
    };
    QMap<QRectF, Board> boards;
    for (quint32 k = 0; k < boardCount && in.status() == QDataStream::Ok; ++k) {
        QRectF local;
        Board board;
        quint32 rated = 0;
        in >> local >> board.filePath;
        readRates(in, board.rates);
        in >> rated;
        for (quint32 n = 0; n < rated && n < 256 && in.status() == QDataStream::Ok; ++n) {
            qint32 layer = 0;
            in >> layer;
            readRates(in, board.layerRates[layer]);
        }
        if (rated >= 256)
            return false;
        boards.insert(local, board);
    }
    auto pixelData = std::make_unique<CBinPixelData>();
    if (in.status() != QDataStream::Ok || !in.atEnd() || !pixelData->setForm(form))
        return false;
    noteHeld();
    pixelData->m_curSegmentIndex = current;
    pixelData->setCard(m_card);
    m_pixelData = std::move(pixelData);
    m_sourceKind = kind;
    m_filePath = path;
    blockData().working = working;
    blockData().base = base;
    blockData().inFile = inFileIsBase ? base : inFile;
    m_layerCount = layers;
    m_currentLayer = current;
    m_layerBytes = layerBytes;
    m_registerValues.assign(registers.cbegin(), registers.cend());
    // Kept from before the restart: not exported, and changed since the file it came from.
    m_modified = m_unexported = true;
    dropSeamBackups();
    for (ModuleCorrectInfo &board : m_boards) {
        const auto kept = boards.constFind(board.localRect);
        if (kept == boards.cend())
            continue;
        board.filePath = kept->filePath;
        board.rates = kept->rates;
        board.layerRates = kept->layerRates;
    }
    return true;
}

namespace {

constexpr qint32 kAwayVersion = 1;

QByteArray awayDigest(const QByteArray &bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

} // namespace

bool CorrectDataHelper::holdsData() const
{
    return !m_away
        && !(m_data.working.isEmpty() && m_data.base.isEmpty() && m_data.seamBackup.isEmpty()
             && m_data.inFile.isEmpty() && m_data.level[0].isEmpty() && m_data.level[1].isEmpty());
}

QByteArray CorrectDataHelper::awayBytes() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_5_15);
    out << kAwayVersion << m_convertRect.size();
    // An array sharing its bytes with one before it (the base and file data of a block not
    // adjusted) is kept once: the number of that one stands for it, and it comes back shared.
    const QByteArray *arrays[] = {&m_data.working, &m_data.seamBackup, &m_data.base,
                                  &m_data.inFile,  &m_data.level[0],   &m_data.level[1]};
    for (int k = 0; k < int(std::size(arrays)); ++k) {
        qint8 shared = -1;
        for (int before = 0; before < k && shared < 0; ++before) {
            if (arrays[k]->isSharedWith(*arrays[before]))
                shared = qint8(before);
        }
        out << shared;
        if (shared < 0)
            out << *arrays[k];
    }
    return bytes;
}

QByteArray CorrectDataHelper::digestOf(const QByteArray &awayBytes)
{
    return awayDigest(awayBytes);
}

void CorrectDataHelper::letDataGo(const QByteArray &digest)
{
    if (!holdsData())
        return;
    m_awayDigest = digest;
    m_dataKept = false;
    m_awayWorkingSize = m_data.working.size();
    m_data = Data();
    // The file reader's copy of the records: no path of a block reads it again.
    m_pixelData->releaseRecords();
    m_away = true;
}

bool CorrectDataHelper::takeDataBack(const QByteArray &bytes)
{
    if (!m_away || awayDigest(bytes) != m_awayDigest)
        return false;
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_5_15);
    qint32 version = 0;
    QSize size;
    in >> version >> size;
    Data back;
    QByteArray *arrays[] = {&back.working, &back.seamBackup, &back.base, &back.inFile, &back.level[0], &back.level[1]};
    for (int k = 0; k < int(std::size(arrays)) && in.status() == QDataStream::Ok; ++k) {
        qint8 shared = -1;
        in >> shared;
        if (shared >= k)
            return false;
        if (shared >= 0)
            *arrays[k] = *arrays[shared];
        else
            in >> *arrays[k];
    }
    if (in.status() != QDataStream::Ok || !in.atEnd() || version != kAwayVersion || size != m_convertRect.size()
        || back.working.size() != m_awayWorkingSize)
        return false;
    m_data = std::move(back);
    m_away = false;
    // The bytes stay those of the data until an access may write them (blockData()).
    m_dataKept = true;
    return true;
}

void CorrectDataHelper::loseAwayData()
{
    if (!m_away)
        return;
    m_away = false;
    m_awayDigest.clear();
    m_dataKept = false;
    m_data = Data();
    m_filePath.clear();
    m_sourceKind = SourceBin;
    m_modified = m_unexported = false;
    m_backupTaken = m_restoreRequest = false;
    m_levelTaken[0] = m_levelTaken[1] = false;
    m_levelMark[0] = m_levelMark[1] = 0;
    m_seamLog.clear();
    m_layerCount = 0;
    m_currentLayer = 0;
    m_layerBytes = 0;
    for (ModuleCorrectInfo &board : m_boards)
        board.filePath.clear();
    emit workChanged();
}

void CorrectDataHelper::bringBack() const
{
    // The document's read-back gives the data back, or says why it could not and leaves the block
    // without them (loseAwayData): never away after it.
    if (m_bringBack)
        m_bringBack();
    if (m_away)
        const_cast<CorrectDataHelper *>(this)->loseAwayData();
}

void CorrectDataHelper::setConvertRect(QRect rect)
{
    m_convertRect = rect;
    if (blockData().working.isEmpty()) {
        blockData().working = blockData().base = defaultData(rect.size(), m_layerCount);
        if (!blockData().working.isEmpty())
            noteHeld();
    }
}

bool CorrectDataHelper::isBlank() const
{
    // Data that went are data held.
    return !m_away && m_data.working.isEmpty() && m_data.base.isEmpty() && m_filePath.isEmpty() && m_boards.isEmpty()
        && m_data.seamBackup.isEmpty() && m_seamLog.isEmpty() && !m_levelTaken[0] && !m_levelTaken[1] && !m_modified
        && !m_unexported && !m_backupTaken && !m_restoreRequest && m_layerCount == 0 && m_registerValues.empty()
        && m_currentBoard == kNoBoard && m_sourceKind == SourceBin && m_useCount == 0
        && !m_retired && m_data.inFile.isEmpty();
}

int CorrectDataHelper::heldCount()
{
    return s_heldCount;
}

void CorrectDataHelper::noteHeld()
{
    if (!m_held.exchange(true))
        ++s_heldCount;
}

int CorrectDataHelper::number() const
{
    if (m_numbering)
        m_numbering();
    return m_blockIndex;
}

bool CorrectDataHelper::hasCorrectData() const
{
    // Asked of documents not shown too (the questions before work is dropped): their data stay away.
    if (workingSize() == 0)
        return false;
    if (!m_filePath.isEmpty())
        return true;
    return std::any_of(m_boards.cbegin(), m_boards.cend(),
                       [](const ModuleCorrectInfo &board) { return !board.filePath.isEmpty(); });
}

void CorrectDataHelper::setBlockIndex(int number)
{
    m_blockIndex = number;
    // Not gone through when empty: a helper without boards would get a map of its own.
    if (m_boards.isEmpty())
        return;
    for (ModuleCorrectInfo &board : m_boards)
        board.blockIndex = qint16(number);
}

void CorrectDataHelper::setCurrentModule(quint16 number)
{
    noteHeld();
    m_currentBoard = m_boards.contains(number) ? number : kNoBoard;
    m_currentBoardCut = m_boardCut;
}

ModuleCorrectInfo *CorrectDataHelper::currentBoardEntry()
{
    const auto found = m_boards.find(m_currentBoard);
    return found == m_boards.end() ? nullptr : &found.value();
}

void CorrectDataHelper::setModuleInfo(quint16 number, const ModuleCorrectInfo &entry, bool apply)
{
    noteHeld();
    m_boards[number] = entry;
    if (!apply)
        return;
    // The block's data start at its cabinet's corner, which need not lie on a multiple of its size.
    const QRect rect = entry.rect.toRect().translated(-m_convertRect.topLeft());
    if (!QRect(QPoint(0, 0), blockSize()).contains(rect)) {
        qWarning() << "setModuleInfo: board" << number << entry.rect << "lies outside its cabinet" << m_convertRect;
        return;
    }
    // The layer and the limits of the type chosen now, which the next send converts with.
    followType();
    const auto limits = matrixLimits(currentCorrectType());
    // The layers the rates scale are put back first, and only those: an edit made on another layer
    // (under a layer type, when ALL scales the layers from the fifth on) stays, with its rates.
    const std::vector<int> layers = m_pixelData->matrixFactorLayers();
    // Rates are held only for a layer the data have: no board shows rates that scale nothing.
    for (const int layer : layers)
        if (blockData().working.isEmpty() || layer < m_layerCount)
            m_boards[number].layerRates.insert(layer, entry.rates);
    const QByteArray before = blockData().working;
    m_pixelData->copyRect(rect, blockData().base, blockData().working, layers);
    m_pixelData->applyMatrixFactors(rect, blockData().working, entry.rates, QString(), limits.first, limits.second);
    if (m_backupTaken)
        reapplySeams(rect, layers);
    // Whatever the rates, data that changed are in no file yet (rates set back to 1.0 undo an
    // edit an export may have taken).
    if (blockData().working != before) {
        m_modified = m_unexported = true;
        emit workChanged();
    }
}

ModuleCorrectInfo::Rates CorrectDataHelper::boardRates(quint16 number)
{
    followType();
    const std::vector<int> layers = m_pixelData->matrixFactorLayers();
    if (layers.empty())
        return ModuleCorrectInfo::unitRates();
    return m_boards.value(number).layerRates.value(layers.front(), ModuleCorrectInfo::unitRates());
}

void CorrectDataHelper::reapplySeams(const QRect &board, const std::vector<int> &remade)
{
    // The board's records as just made are its records before the seams: the seams applied since
    // go over them again, on this board alone, and each level's backup takes the board as it was
    // before that level's first application. The next restore and Initialize then find the board
    // with its rates, and no seam is applied twice. Each application goes again where it went: on
    // the layers made anew that it was applied to, within the limits of its type.
    m_pixelData->copyRect(board, blockData().working, blockData().seamBackup, remade);
    QByteArray data = blockData().seamBackup;
    const QRectF area(board);
    for (int k = 0; k <= m_seamLog.size(); ++k) {
        for (int level = 0; level < 2; ++level) {
            if (m_levelTaken[level] && m_levelMark[level] == k)
                m_pixelData->copyRect(board, data, blockData().level[level], remade);
        }
        if (k == m_seamLog.size())
            break;
        const SeamApplication &applied = m_seamLog.at(k);
        QMap<QRectF, QByteArray> onBoard;
        for (auto seam = applied.seams.cbegin(); seam != applied.seams.cend(); ++seam) {
            const QRectF piece = seam.key().intersected(area);
            if (!piece.isEmpty())
                onBoard.insert(piece, seam.value());
        }
        std::vector<int> layers;
        std::copy_if(applied.layers.cbegin(), applied.layers.cend(), std::back_inserter(layers), [&remade](int layer) {
            return std::find(remade.cbegin(), remade.cend(), layer) != remade.cend();
        });
        const auto limits = matrixLimits(applied.type);
        m_pixelData->applyRegionScales(onBoard, data, limits.first, limits.second, layers);
    }
    m_pixelData->copyRect(board, data, blockData().working, remade);
}

bool CorrectDataHelper::holdsBoardSeams() const
{
    return m_backupTaken
           && std::any_of(m_seamLog.cbegin(), m_seamLog.cend(), [](const SeamApplication &applied) { return applied.level != 0; });
}

void CorrectDataHelper::dropBoardSeams()
{
    // A later board seam starts from the data as they are then.
    m_levelTaken[1] = false;
    if (!holdsBoardSeams())
        return;
    // The data before the seams with the cabinet seams alone applied again, in their order; the
    // cabinet level's backup is taken where it was, without the board seams before it.
    QByteArray data = blockData().seamBackup;
    QList<SeamApplication> kept;
    int keptMark = 0;
    for (int k = 0; k <= m_seamLog.size(); ++k) {
        if (m_levelTaken[0] && m_levelMark[0] == k) {
            blockData().level[0] = data;
            keptMark = kept.size();
        }
        if (k == m_seamLog.size())
            break;
        const SeamApplication &applied = m_seamLog.at(k);
        if (applied.level != 0)
            continue;
        const auto limits = matrixLimits(applied.type);
        m_pixelData->applyRegionScales(applied.seams, data, limits.first, limits.second, applied.layers);
        kept.append(applied);
    }
    m_levelMark[0] = keptMark;
    m_seamLog = kept;
    if (data != blockData().working) {
        blockData().working = data;
        markAgainstFile();
    }
}

QList<ModuleCorrectInfo> CorrectDataHelper::takeBoards()
{
    noteHeld();
    const QList<ModuleCorrectInfo> taken = m_boards.values();
    dropBoardSeams();
    // What the rates of the old boards did to the data is where the new boards start from: a rate
    // set on a new board then adds to it instead of undoing it. That is the data as adjusted
    // without the seams, each rate on the layer it was set on.
    blockData().base = m_backupTaken ? blockData().seamBackup : blockData().working;
    m_boards.clear();
    ++m_boardCut;
    // A board chosen for its menu or dialog went with the cut, which the action says; with none
    // chosen, nothing was lost.
    if (m_currentBoard == kNoBoard)
        m_currentBoardCut = m_boardCut;
    m_currentBoard = kNoBoard;
    return taken;
}

bool CorrectDataHelper::boardLoadDropsWork(quint16 number) const
{
    // A cabinet without data takes its first board file whole: rates set before scaled nothing.
    if (blockData().working.isEmpty() || !holdsUnexportedWork())
        return false;
    const auto board = m_boards.constFind(number);
    if (board == m_boards.cend())
        return false;
    const int type = currentCorrectType();
    for (auto rated = board->layerRates.cbegin(); rated != board->layerRates.cend(); ++rated)
        if ((type == CorrectType_ALL || rated.key() == typeLayer(type)) && *rated != ModuleCorrectInfo::unitRates())
            return true;
    return false;
}

bool CorrectDataHelper::loadBoardFile(ModuleCorrectInfo &entry, const QString &path, int blockInFile)
{
    noteHeld();
    m_loadError.clear();
    // A reset of a board of a block without data: the block stays without data, and its first
    // board file still decides its layers.
    if (path.isEmpty() && blockData().working.isEmpty()) {
        entry.filePath.clear();
        entry.resetRates();
        entry.data.clear();
        m_boards[entry.number] = entry;
        return true;
    }
    // The layer of the type chosen now: a type chosen on the gap page, or before the page handed
    // its layer over, has not moved the block's layer yet.
    followType();
    // A block without data takes every layer of its first board, whatever the type.
    const bool fresh = blockData().working.isEmpty();
    const ModuleCorrectInfo *current = currentBoardEntry();
    // Without a board under the menu (the reset of every board) the entry's own size serves.
    const QRect boardRect = (current ? current->rect : entry.rect).toRect();
    const QSize boardSize = boardRect.size();
    const QSize block = blockSize();
    const auto handLayers = [this] {
        m_pixelData->setLayerCount(m_layerCount);
        m_pixelData->m_curSegmentIndex = m_currentLayer;
        m_pixelData->setLayerLength(quint32(m_layerBytes));
    };
    handLayers();
    const QString fileName = QFileInfo(path).fileName();
    const int type = currentCorrectType();
    // Under a layer type the board takes the layer the type sends; a cabinet without it would take
    // nothing.
    if (!path.isEmpty()) {
        m_loadError = missingTypeLayer(tr("%1 was not loaded").arg(fileName));
        if (!m_loadError.isEmpty())
            return false;
    }
    const auto layerRefusal = [&](int fileLayers) {
        m_loadError = tr("Layers in %1: %2, in the cabinet: %3. %4: it was not loaded.")
                          .arg(fileName)
                          .arg(fileLayers)
                          .arg(m_layerCount)
                          .arg(type == CorrectType_ALL ? tr("Under ALL each layer of the cabinet takes its own")
                                                       : tr("Layer %1, which the type sends, is not in both")
                                                             .arg(layerOfType(type, m_chosenLayer) + 1));
        return false;
    };
    // Board files are read aside: the block's access object keeps the form, layers and registers
    // of the block's file, which its exports write back in. The board file's registers go to the
    // cards once the board is taken. A file of several layers gives the layer the type sends, also
    // to a cabinet of one.
    CBinPixelData boardFile;
    boardFile.holdRegisters(true);
    boardFile.setCard(m_card);
    boardFile.m_curSegmentIndex = layerOfType(type, m_chosenLayer);
    boardFile.selectEveryLayer(fresh);

    QByteArray boardData = entry.data;
    if (blockInFile < 0 && !path.isEmpty()) {
        if (hasBinSuffix(path)) {
            boardData = boardFile.ReadCorrectDataFromFile(path);
        } else if (isReadablePicture(path) && !block.isEmpty()) {
            if (QImageReader(path).size() == boardSize) {
                // A picture of the board's own size is the board's, pixel for pixel, as a board-size
                // file would be.
                boardData = boardFile.scaledImageToCorrectData(path, boardSize);
            } else {
                // The board's place in the picture of its cabinet, read as a load of the whole
                // cabinet reads it: a picture of another size is scaled to the cabinet first, so
                // every board lies inside it and none reads black. A picture whose pixels do not
                // decode gives nothing.
                const QPoint place = boardRect.topLeft() - m_convertRect.topLeft();
                boardData = boardFile.scaledImageToCorrectData(path, block, QRect(place, boardSize));
            }
        } else {
            boardData.clear();
        }
        if (boardData.isEmpty()) {
            // A file that cannot be read leaves the board and the block as they were.
            qWarning() << "loadBoardFile: cannot read" << path;
            m_loadError = unreadableFile(path);
            return false;
        }
    } else if (blockInFile < 0 || (current && path.isEmpty())) {
        boardData = defaultData(boardSize, m_layerCount);
    } else if (current) {
        QByteArray cut;
        if (!boardFile.BlockExport(path, boardSize, blockInFile, cut, QString(), 0) || cut.isEmpty()) {
            qWarning() << "loadBoardFile: no block" << blockInFile << "in" << path;
            // A file without the type's layer is told by its layer count.
            CBinPixelData probe;
            probe.holdRegisters(true);
            if (probe.ReadCorrectDataFromFile(path).isEmpty())
                m_loadError = unreadableFile(path);
            else
                layerRefusal(probe.layerCount());
            return false;
        }
        boardData = cut;
    }
    // One layer of a file into several of the cabinet under ALL, or a board-size file of another
    // layer count, would write the file's layer over others or nothing at all.
    const qint64 boardLayerBytes = qint64(boardSize.width()) * boardSize.height() * kRecord;
    const int boardLayers = boardLayerBytes > 0 ? int(boardData.size() / boardLayerBytes) : 0;
    if (!fresh && !path.isEmpty() && boardLayers != m_layerCount
        && (type == CorrectType_ALL || boardLayers != 1))
        return layerRefusal(boardLayers);

    qDebug() << "loadBoardFile" << blockInFile << path;
    const LoadState before = loadState();
    if (fresh) {
        // The block's data start here: unit records in as many layers as the first board brings
        // (under ALL, the program's own board files have five), which the boards fill in.
        const qint64 boardLayer = qint64(boardSize.width()) * boardSize.height() * kRecord;
        const int layers = boardLayer > 0 ? std::max(1, int(boardData.size() / boardLayer)) : 1;
        blockData().working = blockData().base = defaultData(block, layers);
        m_layerCount = quint8(layers);
        m_layerBytes = block.width() * block.height() * kRecord;
        followType();
    }
    handLayers();
    m_pixelData->selectEveryLayer(fresh);
    const auto selectedLayers = qScopeGuard([this] { m_pixelData->selectEveryLayer(false); });
    QByteArray result;
    // A board file of another number of layers (or off the block's grid) does not fit: nothing
    // changes. A board reset always takes.
    if (!m_pixelData->replaceData(entry.boardIndex, blockData().working, boardData, result) && !path.isEmpty()) {
        qWarning() << "loadBoardFile: board" << entry.boardIndex << "does not fit the block" << path;
        restoreLoadState(before);
        handLayers();
        return false;
    }
    // Only a board file read holds registers: otherwise this sends nothing.
    boardFile.sendHeldRegisters();
    // Data built from board files are written in the head form with the registers the cards were
    // given with the last of them, not in the form or with those of a file the block no longer holds.
    if (m_filePath.isEmpty() && !path.isEmpty()) {
        if (!boardFile.registerValues().empty())
            m_pixelData->setRegisterValues(boardFile.registerValues());
        m_pixelData->takeHeadForm(block, m_layerCount);
    }
    entry.filePath = path;
    entry.data = boardData;
    // The board's records of the layers the file gave start at 1.0; those of its other layers keep
    // the rates they were made with, which it still shows there.
    entry.rates = ModuleCorrectInfo::unitRates();
    for (const int layer : m_pixelData->selectedLayers())
        entry.layerRates.remove(layer);
    // Rates set while the cabinet had no data scaled nothing: every board starts at 1.0.
    if (fresh) {
        entry.resetRates();
        for (ModuleCorrectInfo &board : m_boards)
            board.resetRates();
    }
    m_modified = m_unexported = true;
    emit workChanged();
    // The other boards keep their rates and seams in the data as edited, and stay without them in
    // the data their adjustments start from: a later adjustment applies them once.
    QByteArray base;
    if (blockData().base.size() != blockData().working.size()
        || !m_pixelData->replaceData(entry.boardIndex, blockData().base, boardData, base))
        base = result;
    blockData().working = result;
    blockData().base = base;
    if (m_backupTaken)
        reapplySeams(boardRect.translated(-m_convertRect.topLeft()), m_pixelData->selectedLayers());
    m_boards[entry.number] = entry;
    return true;
}

QString CorrectDataHelper::rateRefusal(const QString &outcome)
{
    followType();
    if (blockData().working.isEmpty())
        return QString();
    const QString missing = missingTypeLayer(outcome);
    if (!missing.isEmpty() || !m_pixelData->matrixFactorLayers().empty())
        return missing;
    return tr("Layers in the cabinet: %1; under ALL the rates scale the layers from the fifth on: %2.")
        .arg(m_layerCount)
        .arg(outcome);
}

QString CorrectDataHelper::missingTypeLayer(const QString &outcome) const
{
    if (blockData().working.isEmpty() || currentCorrectType() == CorrectType_ALL || m_currentLayer < m_layerCount)
        return QString();
    return tr("Layers in the cabinet: %1, none of them layer %2, which the type sends: %3.")
        .arg(m_layerCount)
        .arg(m_currentLayer + 1)
        .arg(outcome);
}

QString CorrectDataHelper::unreadableFile(const QString &path)
{
    return tr("%1 could not be read in full: it was not loaded.").arg(QFileInfo(path).fileName());
}

namespace {

// The value each pixel of a fold takes: the later piece's, unless it has none.
QMap<QRectF, QByteArray> pieceValues(const QList<CorrectDataHelper::SeamPiece> &pieces)
{
    QMap<QRectF, QByteArray> values;
    for (const CorrectDataHelper::SeamPiece &piece : pieces) {
        if (piece.value.isEmpty() && values.contains(piece.piece))
            continue;
        values[piece.piece] = piece.value;
    }
    return values;
}

} // namespace

void CorrectDataHelper::assembleModuleData(QRect area, quint8 level, const QMap<QRectF, QByteArray> &seams)
{
    QList<SeamPiece> pieces;
    for (auto seam = seams.cbegin(); seam != seams.cend(); ++seam)
        pieces.append({seam.key(), seam.key(), seam.value()});
    foldSeamPieces(area, level, pieces);
}

void CorrectDataHelper::foldSeamPieces(QRect area, quint8 level, const QList<SeamPiece> &pieces)
{
    noteHeld();
    const QMap<QRectF, QByteArray> seams = pieceValues(pieces);
    qDebug() << "assembleModuleData" << area << level << seams.size();
    if (!m_pixelData)
        return;
    // No data yet: nothing takes the seams, and no backup may stand for data that come later (a
    // board file), which the next application would otherwise put back as nothing.
    if (blockData().working.isEmpty()) {
        m_restoreRequest = false;
        return;
    }
    followType();
    const auto limits = matrixLimits(currentCorrectType());
    if (!m_backupTaken) {
        blockData().seamBackup = blockData().working;
        m_seamLog.clear();
    }
    const int own = level == 0 ? 0 : 1;
    if (!m_levelTaken[own]) {
        blockData().level[own] = blockData().working;
        m_levelTaken[own] = true;
        m_levelMark[own] = m_seamLog.size();
    }
    if (m_restoreRequest) {
        m_restoreRequest = false;
        blockData().working = blockData().level[own];
        // The applications since that backup are gone from the data; the other level's backup, if
        // taken among them, holds some of them and is taken afresh at its next application.
        m_seamLog.erase(m_seamLog.begin() + m_levelMark[own], m_seamLog.end());
        const int other = 1 - own;
        if (m_levelTaken[other] && m_levelMark[other] > m_levelMark[own])
            m_levelTaken[other] = false;
    }
    const std::vector<int> layers = m_pixelData->regionScaleLayers(blockData().working);
    m_pixelData->applyRegionScales(seams, blockData().working, limits.first, limits.second, layers);
    m_seamLog.append({pieces, seams, layers, currentCorrectType(), quint8(own)});
    m_backupTaken = true;
    // Lines put back alone bring the data back to before their level's seams, which may be the
    // file's.
    if (std::all_of(pieces.cbegin(), pieces.cend(), [](const SeamPiece &piece) { return piece.value.isEmpty(); })) {
        markAgainstFile();
        return;
    }
    m_modified = m_unexported = true;
    emit workChanged();
}

void CorrectDataHelper::restoreBackup()
{
    noteHeld();
    if (!m_backupTaken)
        return;
    dropSeamBackups();
    if (blockData().working == blockData().seamBackup)
        return;
    blockData().working = blockData().seamBackup;
    markAgainstFile();
}

void CorrectDataHelper::markAgainstFile()
{
    // Data that seams were taken out of are in a file only when they are what it holds.
    if (blockData().working == blockData().inFile)
        m_unexported = false;
    else
        m_modified = m_unexported = true;
    emit workChanged();
}

void CorrectDataHelper::forgetSeamLevel(quint8 level)
{
    noteHeld();
    m_levelTaken[level == 0 ? 0 : 1] = false;
}

bool CorrectDataHelper::putBackSeamLines(const QList<QRectF> &lines)
{
    noteHeld();
    if (!m_backupTaken || !m_pixelData)
        return false;
    bool removed = false;
    for (SeamApplication &applied : m_seamLog) {
        const auto goes = [&lines](const SeamPiece &piece) { return lines.contains(piece.line); };
        const auto from = std::remove_if(applied.pieces.begin(), applied.pieces.end(), goes);
        if (from == applied.pieces.end())
            continue;
        applied.pieces.erase(from, applied.pieces.end());
        applied.seams = pieceValues(applied.pieces);
        removed = true;
    }
    if (!removed)
        return false;
    // The data before the seams with the applications left, in their order; each level's backup
    // is taken where it was.
    QByteArray data = blockData().seamBackup;
    for (int k = 0; k <= m_seamLog.size(); ++k) {
        for (int level = 0; level < 2; ++level) {
            if (m_levelTaken[level] && m_levelMark[level] == k)
                blockData().level[level] = data;
        }
        if (k == m_seamLog.size())
            break;
        const SeamApplication &applied = m_seamLog.at(k);
        const auto limits = matrixLimits(applied.type);
        m_pixelData->applyRegionScales(applied.seams, data, limits.first, limits.second, applied.layers);
    }
    if (data != blockData().working) {
        blockData().working = data;
        markAgainstFile();
    }
    return true;
}

void CorrectDataHelper::readRectData(const QList<QRectF> &rects, QMap<QRectF, QByteArray> &out)
{
    readRects(blockData().working, rects, out);
}

void CorrectDataHelper::readLevelStartData(const QList<QRectF> &rects, quint8 level, QMap<QRectF, QByteArray> &out)
{
    const int own = level == 0 ? 0 : 1;
    readRects(m_levelTaken[own] ? blockData().level[own] : blockData().working, rects, out);
}

void CorrectDataHelper::readRects(const QByteArray &data, const QList<QRectF> &rects, QMap<QRectF, QByteArray> &out)
{
    noteHeld();
    out.clear();
    if (!m_pixelData)
        return;
    for (const QRectF &rect : rects) {
        QByteArray records;
        m_pixelData->extractRect(rect, data, records);
        out[rect] = records;
    }
}

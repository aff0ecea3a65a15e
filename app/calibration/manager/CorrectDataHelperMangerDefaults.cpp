// Neutral correction files, one per cabinet, for walls without real coefficients yet: the same
// matrix from the settings on every pixel, written through the correction-data library.

#include "CorrectDataHelperManger.h"

#include "ProjectClient/AppSettings.h"

#include "CorrectDataReader.h"
#include "VDLUIHelper.h"

#include <QDebug>
#include <QDir>
#include <QtEndian>

namespace CorrectManger {

namespace {

constexpr int kRecordBytes = 22;

// One layer of records, row by row: y high, x high, y low, x low, then the nine matrix values.
std::vector<std::uint8_t> defaultLayer(QSize size)
{
    const AppSettings &s = appSettings();
    const quint16 matrix[9] = {s.defaultRr, s.defaultRg, s.defaultRb, s.defaultGr, s.defaultGg,
                               s.defaultGb, s.defaultBr, s.defaultBg, s.defaultBb};
    std::vector<std::uint8_t> layer(std::size_t(size.width()) * std::size_t(size.height()) * kRecordBytes);
    std::uint8_t *record = layer.data();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x, record += kRecordBytes) {
            record[0] = std::uint8_t(y / 256);
            record[1] = std::uint8_t(x / 256);
            record[2] = std::uint8_t(y % 256);
            record[3] = std::uint8_t(x % 256);
            for (int e = 0; e < 9; ++e)
                qToLittleEndian<quint16>(matrix[e], record + 4 + 2 * e);
        }
    }
    return layer;
}

} // namespace

QString CorrectDataHelperManger::defaultCorrectDataFolder()
{
    return VDLUIHelper::appDocumentsPath() + QStringLiteral("/DefaultCorrectData/");
}

int CorrectDataHelperManger::writeDefaultCorrectFiles(QSize cabinetSize, quint16 count, quint8 layers)
{
    if (cabinetSize.width() <= 0 || cabinetSize.height() <= 0) {
        qWarning() << "moduleSize: " << cabinetSize;
        return -1;
    }
    // The matrix as the settings file holds it now.
    loadAppSettings();
    const std::vector<std::uint8_t> layer = defaultLayer(cabinetSize);
    const std::vector<CorrectData> elements(layers, CorrectData{CorrectCoefType::Full, layer});
    const std::vector<CorrectCoefType> types(layers, CorrectCoefType::Full);
    const CorrectRect rect(0, 0, cabinetSize.width(), cabinetSize.height());

    CorrectDataReader writer;
    const int prepared = writer.initScreenInfo(rect, types, 1);
    if (prepared != 0) {
        qWarning() << "initScreenInfo error : " << prepared;
        return prepared;
    }
    const QString folder = defaultCorrectDataFolder();
    if (QDir(folder).exists())
        clearFolderFiles(folder);
    else
        QDir().mkpath(folder);
    for (int n = 1; n <= count; ++n) {
        const int written =
            writer.writeCorrectFile((folder + QString::number(n) + QStringLiteral(".bin")).toUtf8().toStdString(), rect,
                                    elements);
        if (written != 0) {
            qWarning() << "writeCorrectFile:" << n << "error : " << written;
            return written;
        }
    }
    return 0;
}

} // namespace CorrectManger

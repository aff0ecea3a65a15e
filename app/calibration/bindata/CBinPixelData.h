#pragma once

#include "CorrectData.h"
#include "ICorrectDataReader.h"

#include <QByteArray>
#include <QDir>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPoint>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QUuid>

#include <array>
#include <utility>
#include <vector>

// One screen's correction coefficients as they are edited: every layer of a correction-data file
// unfolded into whole-screen 22-byte pixel records, layer after layer. Files are read and written
// through the correction-data library, in the form they were read in; blocks are cut out of and put
// back into screens, and the 3 x 3 matrices of pixels are scaled in place.
//
// Operations that edit or write layers work on every layer when the process-wide correction type
// is ALL, otherwise on layer m_curSegmentIndex alone. One thread at a time, its owner's.
class CBinPixelData : public QObject
{
    Q_OBJECT
public:
    // Factors of the nine matrix entries in row order m00, m01, m02, m10 ... m22.
    using MatrixFactors = std::array<double, 9>;
    // (minimum, maximum) a scaled entry is held within.
    using MatrixLimits = std::pair<int, int>;

    static constexpr int kRecordSize = 22;
    // Receiving-card FPGA address the register bytes of a file head are written to.
    static constexpr quint32 kRegisterAddress = 608;

    explicit CBinPixelData(QObject *parent = nullptr);
    ~CBinPixelData() override;

    // ---- file access ----

    // All layers of a ".bin" file as 22-byte records; once the file is read, also sends its register
    // bytes to every receiving card and keeps a plain copy in the documents folder's "Correct" folder
    // (never over the file read). Empty when the file is not ".bin" or cannot be read; a file that
    // cannot be read changes nothing here and sends nothing.
    QByteArray ReadCorrectDataFromFile(const QString &path);
    // Writes data in the form of the file read last: raw records after an old-form file, through
    // the library (head, segments, registers) after a head-form one, each layer in the coefficient
    // kind the file stored it in unless that kind would cut its records (then as full matrices). Data holding every layer of the
    // file is written whole under any type; one layer is written as the selected one. Refuses data
    // shorter than the layers it has to take. `error`, when given, says why nothing was written.
    bool WriteCorrectDataFromFile(const QString &path, const QByteArray &data, QString *error = nullptr);
    // `layers` screens of unit-matrix records of `size`; false (out untouched) for an empty size.
    static bool makeDefaultCorrectData(QSize size, QByteArray &out, int layers);
    // Reads the file aside; 1 when its size is `first`, 0 when it is `second`, -1 otherwise or when
    // `first` is null. Neither this object nor the cards change: the file is only measured.
    int compareFileSize(const QString &path, QSize first, QSize second);
    // While held, a file read keeps its register bytes for sendHeldRegisters instead of sending
    // them: for a caller that may still refuse the file once it is read.
    void holdRegisters(bool hold) { m_holdRegisters = hold; }
    // While set, the operations that work on the selected layers work on every layer whatever the
    // type: for a file read aside whose every layer is taken.
    void selectEveryLayer(bool every) { m_everyLayer = every; }
    // Sends the register bytes of the file read last to every receiving card.
    void sendHeldRegisters() const { sendRegisters(m_state.registerValues); }
    // The sender card whose receiving cards take the register bytes; none (the default): the card
    // in use when they are sent.
    void setCard(const QUuid &card) { m_card = card; }
    QUuid card() const { return m_card; }
    // The card whose calibration work the data read are (its itemUuid()); null: no card's, and
    // any card takes their register bytes. Another card's are refused by the card handle.
    void setWorkOwner(const QUuid &owner) { m_workOwner = owner; }
    QUuid workOwner() const { return m_workOwner; }
    // The bytes sent to the cards for the register bytes of a file head: each whole group of eight
    // keeps its first four bytes and, when its two 16-bit values differ, replaces the last four by
    // 2^32 / (hi - lo). Empty below 24 register bytes.
    static QByteArray registerPayload(const std::vector<uchar> &values);

    // ---- blocks ----

    // Cuts the file into numbered blocks of blockSize, written as "<n>.bin" into outputFolder (or
    // a new CorrectData folder in it when it is not empty), and hands block `number` out (unit
    // matrices when there is no such block). No files without an output folder.
    bool BlockExport(const QString &sourceFile, QSize blockSize, int number, QByteArray &blockOut,
                     const QString &outputFolder, int order);
    // The block files the last BlockExport was to write, and the ones it could not: each of those
    // keeps what it held before.
    struct BlockFiles
    {
        int total = 0;
        QStringList notWritten;   // "<n>.bin: why"
    };
    const BlockFiles &blockFiles() const { return m_blockFiles; }
    // What a user reads about block files not written; empty when every one was.
    QString blockFilesFailure() const;
    // Cuts every layer of the file's screen at each region (its place on that screen) and writes
    // region n as "<n>.bin" into outputFolder, in the form of the file, its registers sent at the end
    // unless held. False, with no file written, when the file cannot be read, its screen is not
    // screenSize (readSize, when given, then tells the file's size) or a region leaves it.
    // blockFiles() names the files that could not be written.
    bool RegionExport(const QString &sourceFile, QSize screenSize, const QMap<int, QRect> &regions,
                      const QString &outputFolder, QSize *readSize = nullptr);
    // Assembles a folder of numbered block files (grid columns x rows) into one screen and writes it
    // to outputFile when one is given, in the head form and with the register bytes of the block
    // files that hold them. False, with screenFailure() saying why, when the files do not make the
    // screen, hold different register bytes (unless refuseMixedRegisters(false): then the file holds
    // none) or the file cannot be written.
    bool importFullScreenData(QSize screenSize, QSize grid, const QDir &folder, QByteArray &screenOut,
                              const QString &outputFile, int order);
    // A screen file the user keeps gives the cards one set of register bytes: block files holding
    // different ones are refused (the default). A working copy, which reaches no card, is not.
    void refuseMixedRegisters(bool refuse) { m_refuseMixedRegisters = refuse; }
    // Why the last importFullScreenData made no screen, for the user; empty after one that did.
    QString screenFailure() const { return m_screenFailure; }
    // Puts block `number` (row by row from 1) back into screen: a block of one layer into every
    // selected layer, a block of the screen's layer count layer by layer. out is the new screen, or
    // the screen unchanged when the arrays are empty, the number is off the grid or the block holds
    // another number of layers.
    bool replaceData(int number, const QByteArray &screen, const QByteArray &block, QByteArray &out);
    // Block files first by their number when both names are numbers, else by name.
    static bool fileNumberLess(const QString &a, const QString &b);

    // ---- pixel edits and pictures ----

    // The records of the first layer under rect (whole pixels), zeros where the rect leaves the screen.
    void extractRect(const QRectF &rect, const QByteArray &screen, QByteArray &out);
    // Copies the records under rect of the selected layers from source to the same places in target.
    void copyRect(const QRect &rect, const QByteArray &source, QByteArray &target);
    // The same on the given layers.
    void copyRect(const QRect &rect, const QByteArray &source, QByteArray &target, const std::vector<int> &layers);
    // The layers applyMatrixFactors scales: under ALL layer 0 of one layer, else the layers from the
    // fifth on; under any other type m_curSegmentIndex.
    std::vector<int> matrixFactorLayers() const;
    // Scales the matrices under rect (of the file when one is named, which is then written back).
    bool applyMatrixFactors(const QRect &rect, QByteArray &screen, const MatrixFactors &factors, const QString &file,
                            const MatrixLimits &diagonalLimits, const MatrixLimits &otherLimits);
    static bool scalePixelMatrix(char *record, const MatrixFactors &factors, const MatrixLimits &diagonalLimits,
                                 const MatrixLimits &otherLimits);
    // Scales the records under each rect by the factor its first scale code stands for, in the
    // layers the type sends: every layer for ALL, else layer m_curSegmentIndex. A fourth byte of
    // 0, 1 or 2 names the one colour row (red, green, blue) scaled; without it all nine entries are.
    void applyRegionScales(const QMap<QRectF, QByteArray> &regions, QByteArray &screen,
                           const MatrixLimits &diagonalLimits, const MatrixLimits &otherLimits);
    // The same on the given layers of the screen.
    void applyRegionScales(const QMap<QRectF, QByteArray> &regions, QByteArray &screen,
                           const MatrixLimits &diagonalLimits, const MatrixLimits &otherLimits,
                           const std::vector<int> &layers);
    // The layers applyRegionScales scales in screen.
    std::vector<int> regionScaleLayers(const QByteArray &screen);
    QByteArray imageToCorrectData(const QString &pictureFile, const QRect &rect);
    // The whole picture scaled to exactly size (aspect ratio ignored, nearest pixel), as a picture
    // sent to a block of another size was shown, read as imageToCorrectData at rect of it (all of
    // it when rect is null). Empty when the picture does not decode or its file is cut short.
    QByteArray scaledImageToCorrectData(const QString &pictureFile, QSize size, const QRect &rect = QRect());
    // Red, green and blue from m00, m11 and m22 to the nearest eighth bit; white where m00 is 0.
    static QImage correctDataToImage(const QByteArray &records, const QRect &rect);
    // A lossless picture of the records (correctDataToImage) loads back as them, each diagonal
    // entry within one colour step: no record has an off-diagonal entry above 1 (the least a scaled
    // entry is held to) or a zero m00.
    static bool pictureKeepsRecords(const QByteArray &records);
    static bool setPixelPos(char *record, QPoint point);
    // Factor a scale code stands for: B / 128 below 128, 1 + (B - 128) / 127 from 128 on.
    static double scaleCodeFactor(quint8 code);

    // The layers the operations that edit layers pick: all of them for type ALL (or while
    // selectEveryLayer), else m_curSegmentIndex.
    std::vector<int> selectedLayers() const;

    // ---- state ----

    QSize screenSize() const { return m_state.screenSize; }
    QByteArray screenData() const { return m_state.screenData; }
    QSize fileSize() const { return m_state.fileSize; }
    QByteArray fileData() const { return m_state.fileData; }
    QRect fileRect() const { return m_state.fileRect; }
    CorrectRect fileRectTuple() const { return m_state.fileRectTuple; }
    int numberingOrder() const { return m_state.numberingOrder; }
    quint8 layerCount() const { return m_state.layerCount; }
    void setLayerCount(quint8 count) { m_state.layerCount = count; }
    quint32 layerLength() const { return m_state.layerLength; }
    void setLayerLength(quint32 bytes) { m_state.layerLength = bytes; }
    std::vector<uchar> registerValues() const { return m_state.registerValues; }
    void setRegisterValues(std::vector<uchar> values) { m_state.registerValues = std::move(values); }
    std::vector<CorrectCoefType> layerTypes() const { return m_state.layerTypes; }
    // 1 when the file read last was in the head form.
    int encryptedFlag() const { return m_state.encrypted; }
    // Data without a file of their own (built from board files) are written in the head form, every
    // layer as the full matrices of a block of that size, with the register values set.
    void takeHeadForm(QSize block, quint8 layers);
    // The form exports write the records in (encryption, rectangle, layers and their kinds, register
    // bytes), without records: data kept over a restart are exported as the file they came from.
    QByteArray form() const;
    // False, nothing changed, for bytes form() did not make.
    bool setForm(const QByteArray &bytes);

    // Lets go of the records of the file read last (a block's data kept elsewhere while its card is
    // not shown): the blocks read them from their own data, never from here.
    void releaseRecords()
    {
        m_state.screenData.clear();
        m_state.fileData.clear();
    }

    // The selected layer; the calibration manager sets it directly (0 to 4).
    quint8 m_curSegmentIndex = 0;

signals:
    void signal_finished();

private:
    // Everything a load replaces, kept together so a failed operation can put it back whole.
    struct State
    {
        QSize screenSize{0, 0};
        QByteArray screenData;
        QSize fileSize{0, 0};
        QByteArray fileData;
        int numberingOrder = 0;
        QRect fileRect;
        CorrectRect fileRectTuple{0, 0, 0, 0};
        quint8 layerCount = 1;
        quint32 layerLength = 0;
        std::vector<uchar> registerValues;
        std::vector<CorrectCoefType> layerTypes;
        int encrypted = 0;
    };

    // Takes the screen size from the first and last records of an array that other code hands in.
    QSize takeScreenSize(const QByteArray &screen);
    void sendRegisters(const std::vector<uchar> &values) const;
    void keepPlainCopy(const QString &path, const QByteArray &data) const;
    QString chooseExportFolder(const QString &outputFolder) const;
    // The records of rect of the picture (black outside it); the state becomes one layer of them.
    QByteArray pictureRecords(const QImage &picture, const QRect &rect);
    // Pads every layer of the screen with unit matrices to paddedSize in memory; the layer types,
    // registers and form of the file stay, so the blocks of a padded screen are written like others.
    bool padScreen(QSize paddedSize);

    State m_state;
    QUuid m_card;
    QUuid m_workOwner;
    bool m_holdRegisters = false;
    bool m_everyLayer = false;
    bool m_refuseMixedRegisters = true;
    BlockFiles m_blockFiles;
    QString m_screenFailure;
};

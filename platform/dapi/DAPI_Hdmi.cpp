// Output timing of the HDMI chip and the EDID images of its inputs.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

namespace {

// Stores the HDMI chip's timing record and the EDID images on the simulated sender card. A timing
// record is replaced as a whole, and each write also keeps a copy with a flag for
// GetHDMIAdvanceScreenParaTotal(). An EDID image can be written whole, in 16-byte pieces or byte
// by byte; pieces and single bytes go to kClassicChannel, and edidImage() first makes sure that
// the image has its full size.
constexpr int kTimingRecordSize = 24;
constexpr int kEdidSize = 256;
constexpr int kEdidPieceSize = 16;
constexpr int kEdidPieces = kEdidSize / kEdidPieceSize;
constexpr int kClassicChannel = 1;

// Returns the stored image for changing. One of the wrong size is replaced by 256 zero bytes, so
// callers can write at any offset from 0 to 255.
QByteArray &edidImage(SimSenderCard &card, int channel)
{
    QByteArray &image = card.edidImages[channel];
    if (image.size() != kEdidSize)
        image = QByteArray(kEdidSize, '\0');
    return image;
}

EResult writePiece(SimOp op, const QVariantList &args, int piece, const QByteArray &data, int length)
{
    return writeCurrent(op, args, [&](SimSenderCard &card) {
        // A piece must be exactly 16 bytes and its number 0 to 15, or replace() could change the
        // image's size.
        if (piece < 0 || piece >= kEdidPieces || length != kEdidPieceSize || data.size() != kEdidPieceSize)
            return ER_InvalidParam;
        // Piece 3 covers bytes 48 to 63.
        edidImage(card, kClassicChannel).replace(piece * kEdidPieceSize, kEdidPieceSize, data);
        return ER_Success;
    });
}

} // namespace

EResult ReadHDIMIAdvanceScreenPara(bool sync, int timeoutMs)
{
    return readAndKeep(SimOp::ReadHDIMIAdvanceScreenPara, {sync, timeoutMs}, &KeptAnswers::advanceScreenPara,
                       [](const SimSenderCard &card, QByteArray &record) {
                           if (card.hdmiChipType == UI::EHDMIChipType_None)
                               return ER_NotSupported;
                           record = card.advanceScreenPara;
                           return ER_Success;
                       });
}

QByteArray GetHDIMIAdvanceScreenPara()
{
    return keptAnswer(&KeptAnswers::advanceScreenPara);
}

EResult WriteHDIMIAdvanceScreenPara(const QByteArray &record, bool sync, int timeoutMs)
{
    QByteArray total;
    const EResult result = writeCurrent(SimOp::WriteHDIMIAdvanceScreenPara, {record, sync, timeoutMs}, [&](SimSenderCard &card) {
        if (card.hdmiChipType == UI::EHDMIChipType_None)
            return ER_NotSupported;
        if (record.size() != kTimingRecordSize)
            return ER_InvalidParam;
        // Compared before the record is stored; afterwards the two would always be equal.
        const bool same = card.advanceScreenPara == record;
        card.advanceScreenPara = record;
        // The 24 bytes plus one flag byte, 1 if the card already held this record, so 25 bytes in
        // all.
        total = record + QByteArray(1, same ? '\1' : '\0');
        return ER_Success;
    });
    if (result == ER_Success)
        kept([&](KeptAnswers &answers) { answers.advanceScreenParaTotal = total; });
    return result;
}

QByteArray GetHDMIAdvanceScreenParaTotal()
{
    return keptAnswer(&KeptAnswers::advanceScreenParaTotal);
}

QByteArray GetEDIDData(int channel)
{
    QByteArray image;
    readCurrent(SimOp::GetEDIDData, {channel}, [&](const SimSenderCard &card) {
        if (channel < 0 || channel > 255)
            return ER_InvalidParam;
        image = card.edidImages.value(channel);
        // A channel without a full image reads as 256 zero bytes, and nothing is stored on the
        // card.
        if (image.size() != kEdidSize)
            image = QByteArray(kEdidSize, '\0');
        return ER_Success;
    });
    return image;
}

quint16 writeHDMIEDID(int channelOrPiece, const QByteArray &data, int length)
{
    const QVariantList args{channelOrPiece, data, length};
    // The length decides what the first parameter means: with 256 it is a channel, with any other
    // length a piece number.
    if (length != kEdidSize)
        return writePiece(SimOp::writeHDMIEDID, args, channelOrPiece, data, length);
    return writeCurrent(SimOp::writeHDMIEDID, args, [&](SimSenderCard &card) {
        if (channelOrPiece < 0 || channelOrPiece > 255 || data.size() != kEdidSize)
            return ER_InvalidParam;
        edidImage(card, channelOrPiece) = data;
        return ER_Success;
    });
}

EResult writeFacTest_UpdateEDID(quint8 piece, const QByteArray &data, int length, bool sync, int timeoutMs)
{
    return writePiece(SimOp::writeFacTest_UpdateEDID, {piece, data, length, sync, timeoutMs}, piece, data, length);
}

EResult writeEDIDStr(quint8 address, quint8 value, bool sync, int timeoutMs)
{
    return writeCurrent(SimOp::writeEDIDStr, {address, value, sync, timeoutMs}, [&](SimSenderCard &card) {
        // A quint8 address reaches 255 at most, so it always falls inside the 256-byte image.
        edidImage(card, kClassicChannel)[address] = char(value);
        return ER_Success;
    });
}

} // namespace DAPI

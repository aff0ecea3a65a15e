// Parameter blocks of the receiving cards and the command that makes the cards keep them.
#include "DAPI.h"

#include "DapiInternal.h"

namespace DAPI {

using namespace Internal;

namespace {

using Block = QByteArray SimParamBlocks::*;

// Serves the three block reads; the member pointer picks the block. It goes through the receiving
// cards at the address in order and takes the block of the first one that answers. The result of
// readCurrent is dropped, so an empty array is the caller's sign of failure, whatever the cause.
QByteArray readBlock(SimOp op, Block block, quint8 port, quint8 card, bool sync, int timeoutMs)
{
    QByteArray read;
    readCurrent(op, {port, card, sync, timeoutMs}, [&](const SimSenderCard &sender) {
        const QVector<const SimReceivingCard *> targets = sender.receivingCards(port, card);
        for (const SimReceivingCard *target : targets) {
            if (!target->answers)
                continue;
            // A card without such parameters answers with nothing.
            read = target->params.*block;
            // The search ends at the first answering card even when its block is empty; later
            // cards are not asked.
            return read.isEmpty() ? ER_Failed : ER_Success;
        }
        // An address that matches no receiving card is a wrong parameter, whereas cards that are
        // there but stay silent count as a timeout.
        return targets.isEmpty() ? ER_InvalidParam : ER_Timeout;
    });
    return read;
}

// fixedSize 0: any size but empty.
EResult writeBlock(SimOp op, Block block, int fixedSize, quint8 port, quint8 card, const QByteArray &data, bool sync,
                   int timeoutMs)
{
    const QVariantList args{port, card, data, sync, timeoutMs};
    // The size is checked before a card is touched. A refused call still goes through libraryCall
    // with the same op and arguments as an accepted one.
    if (data.isEmpty() || (fixedSize > 0 && data.size() != fixedSize))
        return libraryCall(op, args, [] { return ER_InvalidParam; });
    return writeCurrent(op, args, [&](SimSenderCard &sender) {
        // Each card handed to the lambda has its whole block replaced, not merged with the old
        // one.
        return forReceivingCards(sender, port, card, [&](SimReceivingCard &target) {
            target.params.*block = data;
            return ER_Success;
        });
    });
}

} // namespace

QByteArray ReadModuleParam(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return readBlock(SimOp::ReadModuleParam, &SimParamBlocks::moduleParam, port, card, sync, timeoutMs);
}

EResult WriteModuleParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs)
{
    // Module blocks must have exactly kFixedSize bytes; a shorter or longer one is refused with
    // ER_InvalidParam.
    return writeBlock(SimOp::WriteModuleParam, &SimParamBlocks::moduleParam, SimParamBlocks::kFixedSize, port, card,
                      data, sync, timeoutMs);
}

QByteArray ReadDriveICParam(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return readBlock(SimOp::ReadDriveICParam, &SimParamBlocks::driveICParam, port, card, sync, timeoutMs);
}

EResult WriteDriveICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs)
{
    return writeBlock(SimOp::WriteDriveICParam, &SimParamBlocks::driveICParam, SimParamBlocks::kFixedSize, port, card,
                      data, sync, timeoutMs);
}

QByteArray ReadDecodingICParam(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    return readBlock(SimOp::ReadDecodingICParam, &SimParamBlocks::decodingICParam, port, card, sync, timeoutMs);
}

EResult WriteDecodingICParam(quint8 port, quint8 card, const QByteArray &data, bool sync, int timeoutMs)
{
    // The 0 switches off the length check, so a decoding block may have any length above zero.
    return writeBlock(SimOp::WriteDecodingICParam, &SimParamBlocks::decodingICParam, 0, port, card, data, sync,
                      timeoutMs);
}

EResult WriteSaveRCParam(quint8 port, quint8 card, bool sync, int timeoutMs)
{
    // Carries no data: it calls saveParameters on the addressed cards, so the blocks have to be
    // written before this call.
    return writeCurrent(SimOp::WriteSaveRCParam, {port, card, sync, timeoutMs}, [&](SimSenderCard &sender) {
        return forReceivingCards(sender, port, card, [](SimReceivingCard &target) {
            target.saveParameters();
            return ER_Success;
        });
    });
}

} // namespace DAPI

/*
 * Supplies the test table with calls of the IBaseControlSystem proxy. A row holds the call on the
 * proxy, the same call through its message converter, the method's full name, the expected
 * parameters with their wire types, the reply to play back, and the printed result. The parameters
 * are written in alphabetical order of their names, whatever the order in the call. Beside plain
 * successes, some rows send replies of the wrong type, empty ones or a refusal and expect "no
 * result".
 */
#include "ProxyTables.h"

#include <IBaseControlSystem.h>

// Rows that return a buffer expect the printed form of this record, such as
// {data=bytes:0a0b0c,length=3}.
DUMP_RECORD(ByteBufferEntity)

namespace {

// Called twice in its row, once for the proxy and once for the converter, so it has to build the
// same values each time.
RemoteParamsEntity remoteParams()
{
    RemoteParamsEntity params;
    params.setLanIndex(0);
    params.setCardIndex(1);
    params.setCmd(0x10);
    params.setNeedRead(true);
    params.setStartAddress(256);
    params.setReadLen(4);
    // The cast is needed where char is signed: 0xaa is 170, which does not fit, and braces reject
    // a narrowing conversion.
    params.setSendData({char(0xaa)});
    return params;
}

} // namespace

void addBaseControlSystemRows()
{
    const QString buffer = QStringLiteral("buffer:{data:bin8=0102,length:i32=2}");
    const ByteBufferEntity data = byteBuffer("\x01\x02", 2);
    // The doubled backslashes leave \x0a as four characters in the text, so that the reply's own
    // notation turns them into one byte.
    const QString bufferReply = QStringLiteral("{'_return_': {'data': b'\\x0a\\x0b\\x0c', 'length': 3}}");
    const QString bufferResult = QStringLiteral("{data=bytes:0a0b0c,length=3}");
    const QString noBuffer = QStringLiteral("{data=bytes:,length=0}");
    const QString yes = QStringLiteral("{'_return_': True}");

    PROXY_ROW("setSendPointRegister", IBaseControlSystemProxy, setSendPointRegister(5, data),
              asyncConvertMsg_setSendPointRegister(out, 5, data))
        << QByteArray("::IBaseControlSystem::setSendPointRegister") << "{" + buffer + ",startAddress:i32=5}" << yes
        << "true";
    // A bool result is not converted from a number: 1 gives no result where True gives true.
    PROXY_ROW("setSendPointRegister, _return_ 1", IBaseControlSystemProxy, setSendPointRegister(5, data),
              asyncConvertMsg_setSendPointRegister(out, 5, data))
        << QByteArray("::IBaseControlSystem::setSendPointRegister") << "{" + buffer + ",startAddress:i32=5}"
        << "{'_return_': 1}"
        << "no result";
    // The call passes the start address first and the length second; 16 and 4 differ so that a
    // swap would show.
    PROXY_ROW("getSendPointRegister", IBaseControlSystemProxy, getSendPointRegister(16, 4),
              asyncConvertMsg_getSendPointRegister(out, 16, 4))
        << QByteArray("::IBaseControlSystem::getSendPointRegister") << "{length:i32=4,startAddress:i32=16}"
        << bufferReply << bufferResult;
    // The same three values as in bufferReply, 10, 11 and 12, but as an array of numbers instead
    // of bytes, which is not accepted for data.
    PROXY_ROW("getSendPointRegister, data as plain array", IBaseControlSystemProxy, getSendPointRegister(16, 4),
              asyncConvertMsg_getSendPointRegister(out, 16, 4))
        << QByteArray("::IBaseControlSystem::getSendPointRegister") << "{length:i32=4,startAddress:i32=16}"
        << "{'_return_': {'data': [10, 11, 12], 'length': 3}}"
        << "no result";
    PROXY_ROW("write2SendPointRegisterBit", IBaseControlSystemProxy, write2SendPointRegisterBit(32, 7, 1),
              asyncConvertMsg_write2SendPointRegisterBit(out, 32, 7, 1))
        << QByteArray("::IBaseControlSystem::write2SendPointRegisterBit")
        << "{bitPos:i32=7,data:i32=1,startAddress:i32=32}" << yes << "true";
    // This method returns a number, so the reply 1 that fails for a bool is right here.
    PROXY_ROW("getSendPointRegisterBit", IBaseControlSystemProxy, getSendPointRegisterBit(32, 7),
              asyncConvertMsg_getSendPointRegisterBit(out, 32, 7))
        << QByteArray("::IBaseControlSystem::getSendPointRegisterBit") << "{bitPos:i32=7,startAddress:i32=32}"
        << "{'_return_': 1}"
        << "1";
    PROXY_ROW("getSendPointRegisterBit, empty reply", IBaseControlSystemProxy, getSendPointRegisterBit(32, 7),
              asyncConvertMsg_getSendPointRegisterBit(out, 32, 7))
        << QByteArray("::IBaseControlSystem::getSendPointRegisterBit") << "{bitPos:i32=7,startAddress:i32=32}"
        << ""
        << "no result";
    // cmd is a plain int in this method and goes out as i32. In sendData2EndPoint and
    // readDataFromSendPoint the same value 16 is expected as a one-byte fixint, so the width
    // follows the declared type and not the value.
    PROXY_ROW("sendBuffer2SendPoint: cmd as int", IBaseControlSystemProxy, sendBuffer2SendPoint(16, data),
              asyncConvertMsg_sendBuffer2SendPoint(out, 16, data))
        << QByteArray("::IBaseControlSystem::sendBuffer2SendPoint") << "{" + buffer + ",cmd:i32=16}" << yes << "true";
    PROXY_ROW("sendData2EndPoint", IBaseControlSystemProxy, sendData2EndPoint(remoteParams()),
              asyncConvertMsg_sendData2EndPoint(out, remoteParams()))
        << QByteArray("::IBaseControlSystem::sendData2EndPoint")
        << "{params:{cardIndex:i32=1,cmd:fixint=16,lanIndex:i32=0,needRead:bool=true,readLen:i32=4,"
           "sendData:bin8=aa,startAddress:i32=256}}"
        << bufferReply << bufferResult;
    // The reply holds a string where a buffer record belongs, which ends as no result and not as
    // an empty buffer.
    PROXY_ROW("readDataFromSendPoint: cmd as one byte", IBaseControlSystemProxy, readDataFromSendPoint(0x10, 0, 4),
              asyncConvertMsg_readDataFromSendPoint(out, 0x10, 0, 4))
        << QByteArray("::IBaseControlSystem::readDataFromSendPoint")
        << "{cmd:fixint=16,length:i32=4,startAddress:i32=0}"
        << "{'_return_': 'no record'}" << "no result";
    // Here the peer refuses the call instead of answering; the caller sees the same outcome as for
    // an unusable reply.
    PROXY_ROW("writeSpiRawData", IBaseControlSystemProxy, writeSpiRawData(data),
              asyncConvertMsg_writeSpiRawData(out, data))
        << QByteArray("::IBaseControlSystem::writeSpiRawData") << "{" + buffer + "}"
        << "refuse"
        << "no result";
    PROXY_ROW("readSpiRawData", IBaseControlSystemProxy, readSpiRawData(data, 3),
              asyncConvertMsg_readSpiRawData(out, data, 3))
        << QByteArray("::IBaseControlSystem::readSpiRawData") << "{" + buffer + ",length:i32=3}" << bufferReply
        << bufferResult;
}

void addBaseControlSystemAlive()
{
    // Names the same nine methods that have rows above; a method added there belongs in this list
    // by the same pattern.
    ALIVE_ROW(IBaseControlSystemProxy, "IBaseControlSystem",
              {"setSendPointRegister", "getSendPointRegister", "write2SendPointRegisterBit", "getSendPointRegisterBit",
               "sendBuffer2SendPoint", "sendData2EndPoint", "readDataFromSendPoint", "writeSpiRawData",
               "readSpiRawData"});
}

/*
 * Declares a service for reading and writing a sender card's registers, buffers and SPI data, from
 * one table of operations. The table applies OP to one row per operation and passes S through
 * untouched. Each row gives the result type, two spellings of the name, two mode words and the
 * parameters; every row here says Frame, where the audio and backlight tables say Partial.
 */
#pragma once

#include "ProxyTable.h"

#include <ByteBufferEntity.h>
#include <RemoteParamsEntity.h>

// The sender card's registers (bytes and single bits), command buffers, raw SPI data and requests
// passed on to one receiving card. "cmd" is a char in readDataFromSendPoint and an int in
// sendBuffer2SendPoint, as the device expects.
#define FERROLINK_IBaseControlSystem_OPERATIONS(OP, S)                                                               \
    OP(S, bool, setSendPointRegister, SetSendPointRegister, Alive, Frame,                                            \
       ((int, startAddress))((ByteBufferEntity, buffer)))                                                            \
    OP(S, ByteBufferEntity, getSendPointRegister, GetSendPointRegister, Alive, Frame,                                \
       ((int, startAddress))((int, length)))                                                                         \
    OP(S, bool, write2SendPointRegisterBit, Write2SendPointRegisterBit, Alive, Frame,                                \
       ((int, startAddress))((int, bitPos))((int, data)))                                                            \
    OP(S, int, getSendPointRegisterBit, GetSendPointRegisterBit, Alive, Frame, ((int, startAddress))((int, bitPos))) \
    OP(S, bool, sendBuffer2SendPoint, SendBuffer2SendPoint, Alive, Frame, ((int, cmd))((ByteBufferEntity, buffer)))  \
    OP(S, ByteBufferEntity, sendData2EndPoint, SendData2EndPoint, Alive, Frame, ((RemoteParamsEntity, params)))      \
    OP(S, ByteBufferEntity, readDataFromSendPoint, ReadDataFromSendPoint, Alive, Frame,                              \
       ((char, cmd))((int, startAddress))((int, length)))                                                            \
    OP(S, bool, writeSpiRawData, WriteSpiRawData, Alive, Frame, ((ByteBufferEntity, buffer)))                        \
    OP(S, ByteBufferEntity, readSpiRawData, ReadSpiRawData, Alive, Frame, ((ByteBufferEntity, buffer))((int, length)))

// The table's name goes in without arguments, so it stays unexpanded until it is given an OP.
// Parameter pairs stand side by side in their own parentheses, which shield their commas: the two
// of setSendPointRegister reach OP as one seventh argument.
FERROLINK_DECLARE_SERVICE(IBaseControlSystem, FERROLINK_IBaseControlSystem_OPERATIONS)

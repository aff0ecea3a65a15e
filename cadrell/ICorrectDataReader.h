/*
 * Defines the abstract interface through which callers load, change and save correction-data files
 * without depending on the implementing class. One group of operations takes Qt types such as
 * QString and QRect, the other standard types such as std::string and CorrectRect. Both exchange
 * the head, segment and pixel types that the format headers define.
 */
#pragma once

#include "CorrectData.h"
#include "core/CorrectFormat.h"

#include <cadrell_export.h>

#include <QByteArray>
#include <QRect>
#include <QSize>
#include <QString>

#include <string>
#include <tuple>
#include <vector>

// Screen rectangle as x, y, width, height.
using CorrectRect = std::tuple<int, int, int, int>;

// The file operations of the correction-data library. The slot order is part of the library's binary
// interface: new operations go at the end.
class CADRELL_EXPORT ICorrectDataReader
{
public:
    ICorrectDataReader() = default;
    ICorrectDataReader(const ICorrectDataReader &) = default;
    ICorrectDataReader &operator=(const ICorrectDataReader &) = default;
    // Virtual, so that deleting an implementation through a pointer to this interface also runs
    // its own destructor.
    virtual ~ICorrectDataReader();

    // Callers built against this header reach each operation by its position in the virtual table,
    // so inserting, removing or reordering one would make them call the wrong function.
    virtual void initKey(QString key) = 0;
    virtual int initResolution(QRect rect) = 0;
    virtual int initByReadFile(const QString &path) = 0;
    virtual int getBlockData(QRect rect, QByteArray &out) = 0;
    virtual int setBlockData(QRect rect, QByteArray &data) = 0;
    virtual int writeFile(const QString &path, QRect rect, int mode) = 0;
    virtual File_Head getFileHead() = 0;
    virtual void setFileHead(File_Head head) = 0;
    virtual bool getFiletype() = 0;
    virtual QSize getResolution() = 0;
    virtual void setGrayCount(int count) = 0;
    virtual int getGrayCount() = 0;
    virtual void setGrayData(int index, grayData_Define entry) = 0;
    virtual void getGrayData(int index, grayData_Define &entry) = 0;
    virtual void setMutiStorageMode(int mode) = 0;
    virtual int getMutiStorageMode() = 0;
    virtual void initCorrectKey(const std::string &key) = 0;
    // The coefficient types set the bytes per pixel: a 10 x 10 segment takes 1800 bytes as Full,
    // 600 as Diagonal and 300 as DiagonalLow.
    virtual int initScreenInfo(const CorrectRect &rect, const std::vector<CorrectCoefType> &types, int storage) = 0;
    virtual int setRegValue(const std::vector<uchar> &values) = 0;
    virtual int getRegValue(const std::string &path, std::vector<uchar> &values) = 0;
    virtual int writeCorrectFile(const std::string &path, const CorrectRect &rect,
                                 const std::vector<CorrectData> &data) = 0;
    // The key text comes with the call here, whereas writeCorrectFile has no parameter for one.
    virtual int readFileContent(const std::string &path, const CorrectRect &rect, std::vector<CorrectData> &data,
                                const std::string &key) = 0;
    virtual int readFileSegmentInfo(const std::string &path, CorrectRect &rect,
                                    std::vector<CorrectCoefType> &types) = 0;
    virtual int getFileIsEncrypt(const std::string &path, int &encrypted) = 0;
};

#pragma once

#include "ICorrectDataConvert.h"

namespace correctlayout {
struct TypeInfo;
}

// The converters share one body driven by their row of the layout table; each correction type
// keeps its own class so the type a helper holds can be told by its class and code.
class TableCorrectDataConvert : public ICorrectDataConvert
{
public:
    int pictureCount() const override;
    QList<QImage> dataToImages(QByteArray converted) const override;
    QImage markerImage(int plane, const QRect &rect) const override;
    QByteArray convertFile() const override;
    QByteArray convertPicture() const override;

protected:
    explicit TableCorrectDataConvert(int typeCode);

private:
    const correctlayout::TypeInfo &m_layout;
};

class CorrectDataConvert_4P final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_4P();
};

class CorrectDataConvert_6P final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_6P();
};

class CorrectDataConvert_8P final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_8P();
};

class CorrectDataConvert_10P final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_10P();
};

// Its converted data (3 bytes a pixel) is also what its source check accepts; its coefficient-file
// conversion still reads 22-byte records.
class CorrectDataConvert_2P_LowGray final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_2P_LowGray();
    bool checkSourceLength(const QString &path, const QRect &rect) const override;
};

class CorrectDataConvert_1L final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_1L();
};

class CorrectDataConvert_2L final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_2L();
};

class CorrectDataConvert_3L final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_3L();
};

class CorrectDataConvert_4L final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_4L();
};

class CorrectDataConvert_CH final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_CH();
};

class CorrectDataConvert_CHZIP final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_CHZIP();
};

class CorrectDataConvert_ALL final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_ALL();
};

class CorrectDataConvert_DC_Lum final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_DC_Lum();
};

class CorrectDataConvert_DC_Chroma final : public TableCorrectDataConvert
{
public:
    CorrectDataConvert_DC_Chroma();
};

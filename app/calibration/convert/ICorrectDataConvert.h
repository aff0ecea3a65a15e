#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Turns the coefficients of one port block into the device layout of one correction type. The
// source is the block's 22-byte pixel records (handed over or read from `filePath`) or a picture
// whose colours stand for the diagonal. Plain object without locks: a send fills one on the GUI
// thread for each block's conversion task, which then runs it alone.
class ICorrectDataConvert
{
public:
    enum SourceKind { SourceCoefficientFile = 0, SourcePicture = 1 };
    // The DC kind handed to writeDcHeader; the header stores it plus one.
    enum DcKind { DcLuminance = 0, DcChroma = 1 };
    static constexpr int kDcHeaderBytes = 256;

    virtual ~ICorrectDataConvert();

    virtual int pictureCount() const = 0;
    // The pictures to show for converted data, in order; empty when the data does not fit the type.
    virtual QList<QImage> dataToImages(QByteArray converted) const = 0;
    virtual bool checkSourceLength(const QString &path, const QRect &rect) const;
    virtual QImage markerImage(int plane, const QRect &rect) const = 0;
    virtual QByteArray convertFile() const = 0;
    virtual QByteArray convertPicture() const = 0;

    int typeCode() const { return m_typeCode; }
    int sourceKind() const { return m_sourceKind; }
    void setSourceKind(int kind) { m_sourceKind = kind; }
    QRect convertRect() const { return m_convertRect; }
    void setConvertRect(const QRect &rect) { m_convertRect = rect; }
    QString filePath() const { return m_filePath; }
    void setFilePath(const QString &path) { m_filePath = path; }
    QByteArray sourceData() const { return m_sourceData; }
    QImage sourceImage() const { return m_sourceImage; }

    // convertPicture() for a picture source, convertFile() for anything else.
    QByteArray convert() const;
    // Kept only while the source kind matches; the other kind's source is ignored.
    void setSourceData(const QByteArray &data);
    void setSourceImage(const QImage &image);

    // The handed-over records when there are any, else the whole file at path.
    QByteArray readSourceData(const QString &path, const QRect &rect) const;
    // The picture at filePath (format told by its content) as 24-bit RGB; the handed-over picture
    // when there is no path; a null picture when the file cannot be read.
    QImage loadSourcePicture() const;

    // A rect-sized 24-bit RGB picture over rows of width * 3 bytes. It uses the bytes in place (the
    // caller keeps them alive) unless copy is set or the picture format would pad the rows.
    static QImage imageFromRgbData(const uchar *bytes, const QRect &rect, bool copy);
    // out = the 256-byte "VKCorrectData" header followed by body, stamped with the local time now.
    static void writeDcHeader(const QByteArray &body, const QSize &size, QByteArray &out, int kind);
    static void writeDcHeader(const QByteArray &body, const QSize &size, QByteArray &out, int kind,
                              const QDateTime &stamp);

    // The fields of a DC header as writeDcHeader lays them out, read from the first bytes of a
    // file image; magic is false for bytes that do not begin with the header's magic, and
    // checksumMatches is false also for fewer than kDcHeaderBytes bytes.
    struct DcHeader
    {
        bool magic = false;
        bool checksumMatches = false;
        int kind = 0;  // as stored: 1 luminance, 2 chroma
        QSize size;
        quint32 bodyLength = 0;
        QByteArray bodyDigest;  // MD5
    };
    static DcHeader readDcHeader(const QByteArray &head);
    // Bytes a pixel takes in the body of a DC image of that stored kind; 0 for an unknown kind.
    static int dcBytesPerPixel(int storedKind);

    // Pixels of a rectangle; 0 for an empty or inverted one.
    static qint64 pixelCount(const QRect &rect);

protected:
    explicit ICorrectDataConvert(int typeCode);
    ICorrectDataConvert(const ICorrectDataConvert &) = delete;
    ICorrectDataConvert &operator=(const ICorrectDataConvert &) = delete;

    // The source check with the type's own bytes per pixel.
    bool sourceLengthMatches(const QString &path, const QRect &rect, int bytesPerPixel) const;
    // The source records of the block when there are exactly expectedBytes of them, else empty with
    // the reason logged. A file of the wrong size is never read whole.
    QByteArray readCheckedSource(const QString &path, const QRect &rect, qint64 expectedBytes) const;

private:
    const int m_typeCode;
    int m_sourceKind = SourceCoefficientFile;
    QRect m_convertRect;
    QString m_filePath;
    QByteArray m_sourceData;
    QImage m_sourceImage;
};

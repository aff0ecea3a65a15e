#pragma once

#include "ICorrectDataReader.h"

#include <QPoint>

#include <functional>
#include <memory>
#include <mutex>

class DataEncrypt;

// Reads and writes correction-data files and holds one whole screen in memory: a head, the plain data
// part (segments, or whole screens of 22-byte records) and the screen size. Results are 0 / -1, bool or an
// empty array; every failure leaves a line on the Qt debug log, and nothing is thrown across the library.
class CADRELL_EXPORT CorrectDataReader : public ICorrectDataReader
{
public:
    CorrectDataReader();
    ~CorrectDataReader() override;
    CorrectDataReader(const CorrectDataReader &) = delete;
    CorrectDataReader &operator=(const CorrectDataReader &) = delete;

    // The key text files are enciphered with when the program hands over no other (its settings default).
    static QString defaultKeyText();

    void initKey(QString key) override;
    int initResolution(QRect rect) override;
    int initByReadFile(const QString &path) override;
    int getBlockData(QRect rect, QByteArray &out) override;
    int setBlockData(QRect rect, QByteArray &data) override;
    int writeFile(const QString &path, QRect rect, int mode) override;
    File_Head getFileHead() override;
    void setFileHead(File_Head head) override;
    bool getFiletype() override;
    QSize getResolution() override;
    void setGrayCount(int count) override;
    int getGrayCount() override;
    void setGrayData(int index, grayData_Define entry) override;
    void getGrayData(int index, grayData_Define &entry) override;
    void setMutiStorageMode(int mode) override;
    int getMutiStorageMode() override;
    void initCorrectKey(const std::string &key) override;
    int initScreenInfo(const CorrectRect &rect, const std::vector<CorrectCoefType> &types, int storage) override;
    int setRegValue(const std::vector<uchar> &values) override;
    int getRegValue(const std::string &path, std::vector<uchar> &values) override;
    int writeCorrectFile(const std::string &path, const CorrectRect &rect,
                         const std::vector<CorrectData> &data) override;
    int readFileContent(const std::string &path, const CorrectRect &rect, std::vector<CorrectData> &data,
                        const std::string &key) override;
    int readFileSegmentInfo(const std::string &path, CorrectRect &rect, std::vector<CorrectCoefType> &types) override;
    int getFileIsEncrypt(const std::string &path, int &encrypted) override;

    static quint16 calculateChecksum(const QByteArray &data);
    bool readOldFile(const QString &path, QSize &size, QByteArray &data);
    QByteArray readRawData(const QString &path);
    QByteArray getScreenData();
    QSize getScreenSize();
    bool BlockExport_ModifyPos(tagBinPixel_Inside *record, QPoint pos);

private:
    struct HeadRead;
    // Reads up to 512 bytes of head; false (after "open file error") when the file cannot be opened.
    static bool readHead(const QString &path, HeadRead &read);
    // Deciphers everything after the 512-byte head in slices, handing the plain bytes to `sink` in order;
    // false on any failure. plainLength and checksum tell what came out, for the test of the head.
    using PlainSink = std::function<void(const std::uint8_t *, std::size_t)>;
    bool readDataPart(const QString &path, const QString &keyText, const PlainSink &sink, qint64 &plainLength,
                      std::uint16_t &checksum);
    // True when the data part deciphered has the head's length and checksum; otherwise logs which
    // differs (lengthLine for the length, both checksums for the checksum).
    static bool dataPartMatches(const File_Head &head, bool deciphered, qint64 plainLength, std::uint16_t checksum,
                                const QString &lengthLine);
    bool readOldScreen(const QString &path, QSize &size, cadrell::Bytes &data);
    // Writes head (when given) and the data, enciphered when a key is given, through a temporary file.
    bool saveFile(const QString &path, const File_Head *head, const std::uint8_t *data, std::size_t size,
                  bool encipher);

    // True when a head's segments are whole screens of 22-byte records, one after the other.
    static bool holdsRecordScreens(const File_Head &head);
    // The block operations work on records only; false (logged) while the screen is held in segments.
    bool checkRecordScreen() const;

    int cpyPixel22CorrectData(const cadrell::PixelRect &rect, std::uint64_t base, int coefType,
                              const std::uint8_t *src);
    int cpyPixelCorrectData(const cadrell::PixelRect &rect, std::uint64_t base, int coefType, int pixelBytes,
                            const std::uint8_t *src);
    int writeCorrectFileLocked(const QString &path, const cadrell::PixelRect &rect,
                               const std::vector<CorrectData> &data);

    std::unique_ptr<DataEncrypt> m_cipher;
    cadrell::Bytes m_screenData;
    QSize m_screenSize;
    File_Head m_fileHead;
    int writeSegmentStart = 0;
    int m_storage = 1;
    // The screen data are whole screens of 22-byte records (the record screen of the block operations).
    bool m_recordScreen = false;
    QString m_keyText;
    std::mutex m_lock;
};

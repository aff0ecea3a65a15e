#pragma once

#include <QDate>
#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class QFile;

// The process-wide exchange log of the colorimeter: each entry goes to the debug output, to
// signal_AddLog (emitted on the logging thread) and to Documents/Kelt_Correct/LowGrayMeasure/
// log_yyyy-MM-dd.txt, a new file each day. Entries follow each other without line ends.
class CLog : public QObject
{
    Q_OBJECT

public:
    static CLog *instance();
    ~CLog() override;

    // False when the entry could not be written to the day's file (it still goes to the debug output
    // and the signal).
    bool AddLog(const QString &text);
    // Opens the day's file unless it is already open and still there; false when it cannot be opened.
    bool checkLogFile();
    // The file today's entries go to.
    static QString filePath();

signals:
    void signal_AddLog(QString strLog);

private:
    CLog();

    QString logFilePath;
    QDate logDate;
    std::unique_ptr<QFile> logFile;
    QMutex m_mutex;
};

#include "CLog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>

CLog::CLog() = default;
CLog::~CLog() = default;

CLog *CLog::instance()
{
    // Several measuring threads may log first at once: a function-local static is created once.
    static CLog log;
    return &log;
}

namespace {

QString logFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
           + QStringLiteral("/Kelt_Correct/LowGrayMeasure/");
}

} // namespace

QString CLog::filePath()
{
    return logFolder() + QStringLiteral("log_%1.txt").arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
}

bool CLog::checkLogFile()
{
    const QDate today = QDate::currentDate();
    // A file removed while it is open would swallow every later entry: it is opened again.
    if (logDate == today && logFile && logFile->isOpen() && QFileInfo::exists(logFilePath))
        return true;
    logFile.reset();
    if (!QDir().mkpath(logFolder()))
        return false;
    logDate = today;
    logFilePath = filePath();
    logFile = std::make_unique<QFile>(logFilePath);
    return logFile->open(QIODevice::WriteOnly | QIODevice::Append);
}

bool CLog::AddLog(const QString &text)
{
    qDebug().noquote() << text;
    emit signal_AddLog(text);
    QMutexLocker lock(&m_mutex);
    if (!checkLogFile())
        return false;
    QTextStream stream(logFile.get());
    stream.setCodec("UTF-8");
    stream << QStringLiteral("%1 %2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                          text);
    stream.flush();
    return stream.status() == QTextStream::Ok;
}

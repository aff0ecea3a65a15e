#include "CLog.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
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

bool CLog::checkLogFile()
{
    const QDate today = QDate::currentDate();
    if (logDate == today && logFile && logFile->isOpen())
        return true;
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Kelt_Correct/LowGrayMeasure/");
    if (!QDir().mkpath(folder))
        return false;
    logDate = today;
    logFilePath = folder + QStringLiteral("log_%1.txt").arg(today.toString(QStringLiteral("yyyy-MM-dd")));
    logFile = std::make_unique<QFile>(logFilePath);
    return logFile->open(QIODevice::WriteOnly | QIODevice::Append);
}

void CLog::AddLog(const QString &text)
{
    qDebug().noquote() << text;
    emit signal_AddLog(text);
    QMutexLocker lock(&m_mutex);
    if (!checkLogFile())
        return;
    QTextStream stream(logFile.get());
    stream.setCodec("UTF-8");
    stream << QStringLiteral("%1 %2").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                                          text);
}

#include "FileAppender.h"

#include <QDir>
#include <QFileInfo>

FileAppender::FileAppender(const QString &fileName) : m_file(fileName)
{
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    // Opened here and not per line, so that a failure shows once (isOpen) and lines cost no open.
    m_file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text);
}

FileAppender::~FileAppender() = default;

bool FileAppender::isOpen() const
{
    QMutexLocker lock(&m_fileMutex);
    return m_file.isOpen();
}

void FileAppender::write(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time)
{
    const QByteArray line = formattedString(type, context, message, time).toUtf8();
    QMutexLocker lock(&m_fileMutex);
    if (!m_file.isOpen())
        return;
    m_file.write(line);
    m_file.flush();
}

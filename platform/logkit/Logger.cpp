/*
 * Routes Qt's messages to the appenders. handleMessage(), installed as the Qt message handler,
 * passes them to the single instance, whose write() hands them on in order of registration.
 * m_mutex guards the list and the handler state.
 */
#include "Logger.h"

#include "AbstractAppender.h"

#include <QDateTime>

Logger *Logger::globalInstance()
{
    static Logger logger;
    return &logger;
}

void Logger::registerAppender(AbstractAppender *appender)
{
    if (!appender)
        return;
    QMutexLocker lock(&m_mutex);
    m_appenders.emplace_back(appender);
    // Installed once: a second install would return handleMessage itself as the previous handler,
    // and removeAllAppenders() would then restore that.
    if (!m_installed) {
        m_previousHandler = qInstallMessageHandler(&Logger::handleMessage);
        m_installed = true;
    }
}

void Logger::removeAllAppenders()
{
    QMutexLocker lock(&m_mutex);
    if (m_installed) {
        qInstallMessageHandler(m_previousHandler);
        m_installed = false;
    }
    m_appenders.clear();
}

int Logger::appenderCount() const
{
    QMutexLocker lock(&m_mutex);
    return int(m_appenders.size());
}

void Logger::write(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // An appender that logs while writing would come back here: its message is dropped instead.
    static thread_local bool writing = false;
    if (writing)
        return;
    writing = true;
    // Taken once, so the appenders get the same time for a message.
    const QDateTime now = QDateTime::currentDateTime();
    {
        QMutexLocker lock(&m_mutex);
        for (const auto &appender : m_appenders)
            appender->write(type, context, message, now);
    }
    writing = false;
}

void Logger::handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    globalInstance()->write(type, context, message);
}

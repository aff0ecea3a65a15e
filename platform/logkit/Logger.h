#pragma once

#include "logkit_export.h"

#include <QMutex>
#include <QString>
#include <QtGlobal>

#include <memory>
#include <vector>

class AbstractAppender;

// Hands every message of the Qt message log to the registered appenders. The Logger takes over the
// Qt message handler when the first appender is registered and gives it back when the last one is
// removed.
class LOGKIT_EXPORT Logger
{
public:
    static Logger *globalInstance();

    // Takes ownership of the appender.
    void registerAppender(AbstractAppender *appender);
    void removeAllAppenders();
    int appenderCount() const;
    void write(QtMsgType type, const QMessageLogContext &context, const QString &message);

private:
    Logger() = default;
    static void handleMessage(QtMsgType type, const QMessageLogContext &context, const QString &message);

    mutable QMutex m_mutex;
    std::vector<std::unique_ptr<AbstractAppender>> m_appenders;
    QtMessageHandler m_previousHandler = nullptr;
    bool m_installed = false;
};

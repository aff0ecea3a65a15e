#pragma once

#include "AbstractStringAppender.h"
#include "logkit_export.h"

#include <QFile>
#include <QMutex>

// Appends the formatted lines to a file, creating it and its folder when missing.
class LOGKIT_EXPORT FileAppender : public AbstractStringAppender
{
public:
    explicit FileAppender(const QString &fileName);
    ~FileAppender() override;

    QString fileName() const { return m_file.fileName(); }
    bool isOpen() const;
    void write(QtMsgType type, const QMessageLogContext &context, const QString &message, const QDateTime &time) override;

private:
    mutable QMutex m_fileMutex;
    QFile m_file;
};

#pragma once

#include "colorimeter_export.h"

#include <QList>
#include <QString>
#include <QThread>

#include <memory>

class AbstractColorimeter;

// Runs the fixed measuring sequence on a thread of its own: remote mode, three averaged M1
// collections, the nine values through measureFinished, remote mode left. A collection without a
// reading ends the run with a message instead; log entries or table rows that could not be written
// are reported too. The driver and its serial port are created and used only on this thread;
// connect queued to show the messages.
class COLORIMETER_EXPORT CMeasureThread : public QThread
{
    Q_OBJECT

public:
    explicit CMeasureThread(QObject *parent = nullptr);
    // Asks a running sequence to stop at its next step and waits for it.
    ~CMeasureThread() override;

    void PreprocessData(double *values, int count);
    // One measurement of up to `count` readings (at most two attempts), their mean into values[index]
    // to values[index + 2]; false, values untouched, when no attempt gave a reading.
    bool CollectData(AbstractColorimeter *colorimeter, int index, double *values, int count);

signals:
    void measureFinished(QList<double> values);
    void showMessageBox(const QString &message);

protected:
    void run() override;
    // The driver of a run; a new one each run.
    virtual AbstractColorimeter *createColorimeter();

private:
    bool stopRequested() const;

    std::unique_ptr<AbstractColorimeter> colorimeter;
};

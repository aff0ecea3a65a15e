#include "CMeasureThread.h"

#include "Pr740Colorimeter.h"

#include <QDir>
#include <QMetaType>

CMeasureThread::CMeasureThread(QObject *parent)
    : QThread(parent)
{
    qRegisterMetaType<QList<double>>("QList<double>");
}

CMeasureThread::~CMeasureThread()
{
    requestInterruption();
    wait();
}

AbstractColorimeter *CMeasureThread::createColorimeter()
{
    return new Pr740Colorimeter;
}

bool CMeasureThread::stopRequested() const
{
    return QThread::currentThread() == this && isInterruptionRequested();
}

void CMeasureThread::run()
{
    double values[10] = {};
    PreprocessData(values, 1);
    // The port was opened on this thread and must be closed here, not by whichever thread
    // deletes the driver later.
    if (colorimeter)
        colorimeter->closePort();
}

void CMeasureThread::PreprocessData(double *values, int count)
{
    colorimeter.reset();
    colorimeter.reset(createColorimeter());
    if (!colorimeter->checkOpen()) {
        emit showMessageBox(tr("The serial port failed to be opened! %1").arg(colorimeter->lastError()));
        return;
    }
    colorimeter->OpenRemoteMode();
    const ColorimeterTiming timing = colorimeter->timing();
    AbstractColorimeter::settle(timing.remoteSettleMs);

    // A collection without a reading ends the run: a calibration built on it would be wrong everywhere.
    bool collected = true;
    for (int index : {0, 3, 6}) {
        if (stopRequested())
            break;
        if (!CollectData(colorimeter.get(), index, values, count)) {
            emit showMessageBox(tr("Data collection failed: measurement %1 got no reading. %2")
                                    .arg(index / 3 + 1)
                                    .arg(colorimeter->lastError()));
            collected = false;
            break;
        }
    }
    const bool completed = collected && !stopRequested();
    if (completed) {
        QList<double> results;
        for (int i = 0; i < 9; ++i)
            results << values[i];
        emit measureFinished(results);
    }
    colorimeter->ExitRemoteMode();
    // Before the run says it is done, which would read as nothing left to look at.
    const QMap<QString, int> unwritten = colorimeter->unwrittenRecords();
    for (auto it = unwritten.cbegin(); it != unwritten.cend(); ++it)
        emit showMessageBox(tr("%1 records could not be written to %2")
                                .arg(it.value())
                                .arg(QDir::toNativeSeparators(QDir::cleanPath(it.key()))));
    if (completed)
        emit showMessageBox(tr("Data collection completed"));
    AbstractColorimeter::settle(timing.exitSettleMs);
}

bool CMeasureThread::CollectData(AbstractColorimeter *meter, int index, double *values, int count)
{
    tagMeasureOrderItem item;
    item.command = QStringLiteral("M1");
    double sums[3] = {};
    int succeeded = 0;
    for (int attempt = 0; attempt < 2 && succeeded < count && !stopRequested(); ++attempt) {
        tagResponseCommandD1 response;
        if (!meter->Measure_PR740_CommandM_1(item, response))
            continue;
        ++succeeded;
        sums[0] += response.luminance;
        sums[1] += response.cx;
        sums[2] += response.cy;
    }
    // The mean of the readings taken: a failed attempt is no reading of 0.
    if (succeeded == 0)
        return false;
    for (int i = 0; i < 3; ++i)
        values[index + i] = sums[i] / succeeded;
    return true;
}

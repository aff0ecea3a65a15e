#include "CMeasureThread.h"

#include "Pr740Colorimeter.h"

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
        emit showMessageBox(tr("The serial port failed to be opened!"));
        return;
    }
    colorimeter->OpenRemoteMode();
    const ColorimeterTiming timing = colorimeter->timing();
    AbstractColorimeter::settle(timing.remoteSettleMs);

    for (int index : {0, 3, 6}) {
        if (stopRequested())
            break;
        CollectData(colorimeter.get(), index, values, count);
    }
    if (!stopRequested()) {
        QList<double> results;
        for (int i = 0; i < 9; ++i)
            results << values[i];
        emit measureFinished(results);
        emit showMessageBox(tr("Data collection completed"));
    }
    colorimeter->ExitRemoteMode();
    AbstractColorimeter::settle(timing.exitSettleMs);
}

void CMeasureThread::CollectData(AbstractColorimeter *meter, int index, double *values, int count)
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
    // Divided by the readings asked for, not those taken: a failed reading counts as 0.
    for (int i = 0; i < 3; ++i)
        values[index + i] = count > 0 ? sums[i] / count : 0.0;
}

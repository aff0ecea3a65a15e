#pragma once

#include "AbstractColorimeter.h"

#include <memory>

class MeasureCsvFile;

// The PR-740 spectroradiometer: remote mode ("PHOTO" ... "Q") and the M1 luminance and chromaticity
// measurement, each successful one added to the day's measurement table. A serial port counts as a
// PR-740 when, in remote mode, it answers "D2" with the instrument's status code.
class COLORIMETER_EXPORT Pr740Colorimeter : public AbstractColorimeter
{
public:
    Pr740Colorimeter();
    ~Pr740Colorimeter() override;

    bool Online() override;
    QString GetDeviceType() override;
    void initialize() override;
    void OpenRemoteMode() override;
    void ExitRemoteMode() override;
    // Blocks for the exchange and the settle time after it: call it off the GUI thread.
    bool Measure_PR740_CommandM_1(const tagMeasureOrderItem &item, tagResponseCommandD1 &response) override;
    // Shows a modal box on an instrument error: GUI thread only.
    bool Measure_PR740_CommandD_2(const tagMeasureOrderItem &item, tagResponseCommandD2 &response);
    void ShowErrorMessageBox(int code);

    // The user text of an instrument error code.
    static QString errorText(int code);

private:
    // Where the status field must hold "00000": M1 checks its end, D2 its start.
    enum class StatusAt { Start, End };
    struct ParsedReply
    {
        QStringList fields;
        QString status;
        QString text;
        double luminance = 0.0;
        double cx = 0.0;
        double cy = 0.0;
    };
    // Splits a reply (line end removed) into fields, checks the status and reads luminance, x and y;
    // false with lastError() set when the reply is no successful measurement.
    bool parseReply(const QString &reply, StatusAt statusAt, ParsedReply &parsed);
    // The libFuzzer target over the instrument's replies (app/fuzz) calls parseReply directly.
    friend struct Pr740ReplyFuzzing;

    std::unique_ptr<MeasureCsvFile> csvFile;
};

#pragma once

#include "quillet_export.h"

#include <QByteArray>
#include <QComboBox>
#include <QPointer>

class QListWidget;
class TimeRangeSelectDlg;

// A combo box whose drop-down is a time-range dialog. A confirmed range shows in the closed box as
// "hh:mm:ss - hh:mm:ss" and is reported, with the range it replaces, as 3-byte times.
class QUILLET_EXPORT TimeRangeSelectBox : public QComboBox
{
    Q_OBJECT

public:
    explicit TimeRangeSelectBox(QWidget *parent = nullptr);
    ~TimeRangeSelectBox() override;

    QByteArray getStartTime() const;
    QByteArray getEndTime() const;
    void setStartTime(const QByteArray &time);
    void setEndTime(const QByteArray &time);

signals:
    void sig_AddNewTimeRange(const QByteArray &startTime, const QByteArray &endTime);
    void sig_UpdateTimeRange(const QByteArray &startTime, const QByteArray &endTime);
    // Emitted by the owner to preset the dialog's editors with "hh:mm:ss" texts.
    void sig_setTime(const QString &startTime, const QString &endTime);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void init();
    void pickRange(const QString &text, const QByteArray &start, const QByteArray &end);

    QByteArray m_startTime;
    QByteArray m_endTime;
    QPointer<QListWidget> m_list;
};

#pragma once

#include "quillet_export.h"

#include <QDialog>

#include <memory>

class MCCusTimeEdit;
class QFrame;
class QHBoxLayout;
class QPushButton;
class QSpacerItem;
class QVBoxLayout;

// The drop-down of the time-range box: start and end time editors with "ok" and "cancel". A
// confirm reports the range as text and as 3-byte times (hour, minute, second); it neither
// checks the order of the two times nor closes the dialog.
class QUILLET_EXPORT TimeRangeSelectDlg : public QDialog
{
    Q_OBJECT

public:
    explicit TimeRangeSelectDlg(QWidget *parent = nullptr);
    ~TimeRangeSelectDlg() override;

public slots:
    // Presets the editors with "hh:mm:ss" texts; an empty text leaves its editor as it is.
    void setTime(const QString &startTime, const QString &endTime);

signals:
    void sig_Time(const QString &strTime, const QByteArray &strStartTime, const QByteArray &strEndTime);
    void sig_cancel();

private:
    // The objects of the form "TimeRangeSelectDlg".
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QFrame *frame = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        MCCusTimeEdit *wdgStart = nullptr;
        MCCusTimeEdit *wdgEnd = nullptr;
        QFrame *horizontalFrame = nullptr;
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QSpacerItem *horizontalSpacer = nullptr;
        QPushButton *btnOK = nullptr;
        QPushButton *btnCancel = nullptr;

        void setupUi(QDialog *dialog);
        void retranslateUi(QDialog *dialog);
    };

    void initPage();
    void confirm();

    std::unique_ptr<Form> m_ui;
};

#pragma once

#include "quillet_export.h"

#include <QTime>
#include <QWidget>

#include <memory>

class QHBoxLayout;
class QTimeEdit;
class QVBoxLayout;
class TimeScrollBar;

// Edits a time of day two ways kept in step: a time edit on top and three painted number columns
// (hours, minutes, seconds) below it. Text exchange format "hh:mm:ss".
class QUILLET_EXPORT MCCusTimeEdit : public QWidget
{
    Q_OBJECT

public:
    explicit MCCusTimeEdit(QWidget *parent = nullptr);
    ~MCCusTimeEdit() override;

    QString getCusTime() const;
    // Ignores a text that does not read as "hh:mm:ss".
    void setCusTime(const QString &text);

signals:
    void sig_timeChanged(int nValue, QWidget *pWidget);

private slots:
    void slot_timeChangeFromScrollBar(int nValue, QWidget *pWidget);
    void slot_timeChange(QTime time);

private:
    // The objects of the form "MCCusDataTime".
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QTimeEdit *timeEdit = nullptr;
        QHBoxLayout *horizontalLayout = nullptr;
        QWidget *widgetHour = nullptr;
        QWidget *widgetMin = nullptr;
        QWidget *widgetSec = nullptr;

        void setupUi(QWidget *form);
        void retranslateUi(QWidget *form);
    };

    void initPage();
    void followTimeEdit(bool follow);

    std::unique_ptr<Form> m_ui;
    QTime m_lastTime;
};

#pragma once

#include <QByteArray>
#include <QDialog>

// Reads and writes the three advanced values of a strategy (brightness variation, time variation,
// default brightness) in the spin boxes of its host, and keeps a saved copy to go back to.
class MCStrategyAdvancedSettingMgr : public QDialog
{
    Q_OBJECT

public:
    explicit MCStrategyAdvancedSettingMgr(QWidget *host);

    void setValues(quint16 brightnessVar, quint16 timeVar, quint16 defaultBrightness);
    bool getValues(quint16 &brightnessVar, quint16 &timeVar, quint16 &defaultBrightness) const;
    void saveValues();
    void restoreValues();
    QByteArray toByteArray() const;

private:
    QWidget *m_host = nullptr;
    quint16 m_brightnessVar = 10;
    quint16 m_timeVar = 1;
    quint16 m_defaultBrightness = 50;
};

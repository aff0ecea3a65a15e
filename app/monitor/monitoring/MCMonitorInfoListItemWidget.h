#pragma once

#include <QWidget>

class QLabel;

// The cell of one data link in the third-generation detail tables: its packet-loss and bit-error
// rates, each beside its icon, red when beyond the alarm limit.
class MCMonitorInfoListItemWidget : public QWidget
{
    Q_OBJECT
public:
    explicit MCMonitorInfoListItemWidget(QWidget *parent = nullptr);

    void setPackageLoseRate(const QString &text, bool alarm);
    void setBitErrorRate(const QString &text, bool alarm);

    QString packageLoseRate() const;
    QString bitErrorRate() const;

private:
    QLabel *m_packageLoseRate = nullptr;
    QLabel *m_bitErrorRate = nullptr;
};

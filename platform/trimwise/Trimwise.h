#pragma once

#include "trimwise_export.h"

#include "VDLConnection.h"

#include <QDialog>
#include <QString>

class QLabel;

// The module-parameter dialog of the receiving cards. The screen page makes it and hands it the
// PCB category of the receiving cards; the colour page shows its colour-gamut panel and asks it for
// the chip-specific gamma files. Here the dialog shows the category, its colour-gamut panel is
// plain, and the operations the pages call only log that they were called.
class TRIMWISE_EXPORT Trimwise : public QDialog
{
    Q_OBJECT
public:
    explicit Trimwise(QWidget *parent = nullptr);

    void setPCBCategory(const QString &category);
    QString pcbCategory() const { return m_category; }

    // The colour-gamut panel: "widget_leftPicture", "widget_right" and "frameClose" inside.
    Q_INVOKABLE QWidget *getColorGamut() const { return m_colorGamut; }
    Q_INVOKABLE void SetConnection(VDLConnection *connection);
    Q_INVOKABLE bool updataColorGamut();
    Q_INVOKABLE void icicnd2165SendGamma();
    Q_INVOKABLE void icicnd1065SSendGamma();
    Q_INVOKABLE void icicnd1069SendGamma();
    Q_INVOKABLE void icicnd1065LSendGamma();

signals:
    // A chip-specific gamma file was written.
    void creatGamma(QString fileName);

private:
    QString m_category;
    QLabel *m_categoryLabel = nullptr;
    QWidget *m_colorGamut = nullptr;
};

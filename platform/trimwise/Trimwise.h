#pragma once

#include "trimwise_export.h"

#include "VDLConnection.h"

#include <QDialog>
#include <QString>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPushButton;

// The module-parameter dialog of the receiving cards. The screen page makes it and hands it the
// PCB category of the receiving cards; the colour page shows its colour-gamut panel and asks it for
// the chip-specific gamma files; the parameter engine page hosts it, hands it the connection and
// the feature switches and has it export the module-parameter block. Here the dialog shows the
// category and the switches it was given, its colour-gamut panel is plain, and the gamma routines
// only log that they were called.
class TRIMWISE_EXPORT Trimwise : public QDialog
{
    Q_OBJECT
public:
    explicit Trimwise(QWidget *parent = nullptr);

    // How the dialog asks the user; tests put their own answers in.
    struct Prompts
    {
        // The file to save to; empty when cancelled.
        std::function<QString(QWidget *parent, const QString &title, const QString &filter)> chooseSaveFile;
        std::function<void(QWidget *parent, const QString &text)> inform;
    };
    static Prompts &prompts();

    void setPCBCategory(const QString &category);
    QString pcbCategory() const { return m_category; }

    VDLConnection *connection() const { return m_connection; }
    bool futureListValid() const { return m_futureListValid; }

    // The colour-gamut panel: "widget_leftPicture", "widget_right" and "frameClose" inside.
    Q_INVOKABLE QWidget *getColorGamut() const { return m_colorGamut; }
    // The connection is the device library's; the dialog only keeps the pointer.
    Q_INVOKABLE void SetConnection(VDLConnection *connection);
    Q_INVOKABLE bool updataColorGamut();
    Q_INVOKABLE void icicnd2165SendGamma();
    Q_INVOKABLE void icicnd1065SSendGamma();
    Q_INVOKABLE void icicnd1069SendGamma();
    Q_INVOKABLE void icicnd1065LSendGamma();

    // Whether the receiving cards' feature list was valid when the switches below were set.
    Q_INVOKABLE void setFutureListValid(bool valid);
    Q_INVOKABLE void setSmartSettingBtnVisible(bool visible);
    Q_INVOKABLE void setGrayFineVisibility(bool visible);
    Q_INVOKABLE void setHyperBitEnabled(bool enabled);
    Q_INVOKABLE void setHyperBitIsChecked(bool checked);
    Q_INVOKABLE void setHyperBit2Enabled(bool enabled);
    Q_INVOKABLE void setHyperBit2IsChecked(bool checked);
    // Reads the module-parameter block of the receiving cards and saves it, raw, to a ".bin" file
    // the user picks. A failed read or write leaves no file behind and is reported; false then, and
    // when the user cancels.
    Q_INVOKABLE bool ExportonModuleParam();

signals:
    // A chip-specific gamma file was written.
    void creatGamma(QString fileName);

private:
    QString m_category;
    VDLConnection *m_connection = nullptr;
    bool m_futureListValid = false;
    QLabel *m_categoryLabel = nullptr;
    QWidget *m_colorGamut = nullptr;
    QPushButton *m_smartSetting = nullptr;
    QCheckBox *m_grayFine = nullptr;
    QCheckBox *m_hyperBit = nullptr;
    QCheckBox *m_hyperBit2 = nullptr;
};

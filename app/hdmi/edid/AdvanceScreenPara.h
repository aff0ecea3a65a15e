#pragma once

#include "ScreenParaFile.h"

#include "device/CardHandle.h"

#include "shell/FramlessDialog.h"

#include <QByteArray>
#include <QSize>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QSpinBox;

// Edits the video timing the HDMI chip of a classic sender card puts out: reads it from the card,
// sends it, and saves or loads it as a screen-parameter file. Shows the totals of what is entered
// and refuses to send a timing whose total pixel clock exceeds the card's limit.
class AdvanceScreenPara : public FramlessDialog
{
    Q_OBJECT
public:
    static constexpr int kTotalRecordSize = 25;

    // Works on the card in use until setCard names another.
    explicit AdvanceScreenPara(QWidget *parent = nullptr);

    // The card the timing is read from and sent to.
    void setCard(const CardHandle &card);

    void setPixelClockLimit(int limit);
    // Asked before Send writes to the card; false stops it, and the guard says why.
    void setSendGuard(std::function<bool()> guard) { m_sendGuard = std::move(guard); }
    // Reads without the success tip; true when the card gave its whole record.
    bool readSilently();
    // Sends without the success tips; true when the card took the record.
    bool sendSilently();
    ushort paraWidth() const;
    ushort paraHeight() const;
    bool imported() const { return m_imported; }

    const ScreenParaRecord &record() const { return m_record; }
    QByteArray totalRecord() const { return m_total; }
    QSpinBox *box(ScreenParaRecord::Field field) const { return m_boxes[field]; }
    // VFreq x total height x total width / 10, in Hz.
    quint64 totalPixelClock() const;

signals:
    void sig_advanceScreenParaHide();
    void sig_updateScreenParaUI(ushort width, ushort height);

public slots:
    void on_btn_readPara_clicked();
    void on_btn_sendPara_clicked();
    void on_spinBox_Width_valueChanged(int value);
    void on_spinBox_Height_valueChanged(int value);
    void on_spinBox_PClk_valueChanged(int value);
    void on_spinBox_HSyncFrontPorch_valueChanged(int value);
    void on_spinBox_HSyncWidth_valueChanged(int value);
    void on_spinBox_HSyncBackPorch_valueChanged(int value);
    void on_spinBox_VSyncFrontPorch_valueChanged(int value);
    void on_spinBox_VSyncWidth_valueChanged(int value);
    void on_spinBox_VSyncBackPorch_valueChanged(int value);
    void on_spinBox_VFreq_valueChanged(int value);
    void on_spinBox_HPolar_valueChanged(int value);
    void on_spinBox_VPolar_valueChanged(int value);
    void on_btn_import_clicked();
    // Imports a screen-parameter file chosen over `over`, the window the user asked from, which
    // shows the result; a refusal stays there until the user closes it.
    void importOver(QWidget *over);
    void on_btn_export_clicked();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void buildUi();
    bool readRecord();
    bool sendRecord();
    void store(ScreenParaRecord::Field field, int value);
    void updateTotals();
    QSize totalSize() const;
    int boxValue(ScreenParaRecord::Field field) const;
    void setBoxes(const ScreenParaRecord &record, std::initializer_list<ScreenParaRecord::Field> order);
    // Empty on success, else why the import failed.
    QString importFile(QWidget *over);
    static QString noFileChosenText();
    // False when nothing was written; `error` then says why, unless the user cancelled.
    bool exportFile(QString &error);

    ScreenParaRecord m_record;
    QByteArray m_total = QByteArray(kTotalRecordSize, '\0');
    quint32 m_pixelClockLimit = 0;
    bool m_silentRead = false;
    bool m_silentSend = false;
    bool m_imported = false;
    std::function<bool()> m_sendGuard;
    CardHandle m_card;
    // The card whose timing the boxes hold (read, imported or typed for it): Send writes it to no other.
    CardHandle m_recordCard;

    std::array<QSpinBox *, ScreenParaRecord::FieldCount> m_boxes{};
    QLabel *m_totalWidth = nullptr;
    QLabel *m_totalHeight = nullptr;
    QLabel *m_totalClock = nullptr;
};

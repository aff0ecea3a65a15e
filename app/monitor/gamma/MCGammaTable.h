#pragma once

#include "shell/FramlessDialog.h"

#include "device/CardHandle.h"

#include <QString>

#include <functional>
#include <memory>

class GammaCurveGenerator;
class MCCusSwitchButton;
class SpinBoxDelegate;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QTableWidget;
class QToolButton;

// The gamma table editor: the nodes of one gamma curve in a table, the curve parameters, import and
// export of gamma files, hand edits of single nodes and the upload of the table to the sender card.
// The receiving-card page owns it; the colour page borrows its table and option controls, which it
// finds by their object names, so those names are an interface.
class MCGammaTable : public FramlessDialog
{
    Q_OBJECT
public:
    explicit MCGammaTable(QWidget *parent = nullptr);
    ~MCGammaTable() override;

    // The file prompts the editor raises; tests put their own answers in.
    struct FileChoice
    {
        QString path;
        QString filter;
    };
    struct Prompts
    {
        // Each opens over `parent`: the editor when it is shown, else the window the user works in.
        std::function<FileChoice(QWidget *parent, bool save, const QString &title, const QString &folder,
                                 const QString &filters, const QString &selectedFilter)>
            chooseFile;
        std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
        // What was not done.
        std::function<void(QWidget *parent, const QString &title, const QString &text)> warn;
    };
    static Prompts &prompts();

    // The file types of the dialogs, also the format names.
    static QString binFilter();
    static QString oldBinFilter();
    static QString gamdatFilter();

    // An empty path asks for the file; true when a file was read into the table.
    bool importGammaFile(const QString &path);
    // Sends the table, with the switches it needs, to the card in use, or to `card`.
    void sendGamma();
    void sendGamma(const CardHandle &card);
    void refreshTable();
    void applyTableEdits();
    void setParamsEnabled(bool enabled);
    void reset();

    GammaCurveGenerator *generator() const { return m_generator.get(); }

public slots:
    void on_btnHDR_clicked();
    void on_btnColorDepthBroaden_clicked();
    void on_btnReset_clicked();
    void on_btnImport_clicked();
    void on_btnExport_clicked();
    void on_btnSend_clicked();
    void slot_comboBoxGrayScaleLv_IndexChanged(int index);
    void on_checkBox_clicked(bool checked);
    void on_toolBtnMinSize_clicked();
    void on_toolBtnClose_clicked();
    void slot_ImportFromExternalAndSend();

private:
    // What the prompts open over: the editor when shown, else the window the import was asked in
    // (the receiving-card page and the parameter engine import without showing the editor).
    QWidget *promptParent();
    void buildUi();
    void setUpTable();
    void setUpControls();
    void regenerate();
    void regenerateAndRefresh();
    void setTableEditable(bool editable);
    // The reason a table that does not rise is no gamma table (it would black the wall out), or
    // empty for one that does: no such table is imported, exported or sent.
    QString noTableReason() const;

    std::unique_ptr<GammaCurveGenerator> m_generator;
    SpinBoxDelegate *m_intDelegate = nullptr;
    SpinBoxDelegate *m_decDelegate = nullptr;

    QToolButton *m_toolBtnMinSize = nullptr;
    QToolButton *m_toolBtnClose = nullptr;
    QGroupBox *m_groupBox = nullptr;
    QTableWidget *m_table = nullptr;
    QGroupBox *m_options = nullptr;
    MCCusSwitchButton *m_btnHDR = nullptr;
    MCCusSwitchButton *m_btnColorDepthBroaden = nullptr;
    QLabel *m_labelGamma = nullptr;
    QDoubleSpinBox *m_gamma = nullptr;
    QLabel *m_labelSlope = nullptr;
    QDoubleSpinBox *m_slope = nullptr;
    QLabel *m_labelLevel = nullptr;
    QComboBox *m_level = nullptr;
    QLabel *m_labelMin = nullptr;
    QSpinBox *m_min = nullptr;
    QLabel *m_labelMax = nullptr;
    QSpinBox *m_max = nullptr;
    QFrame *m_importedFrame = nullptr;
    QLabel *m_importedLabel = nullptr;
    QCheckBox *m_readOnly = nullptr;
    QPushButton *m_btnReset = nullptr;
    QPushButton *m_btnImport = nullptr;
    QPushButton *m_btnExport = nullptr;
    QPushButton *m_btnSend = nullptr;
};

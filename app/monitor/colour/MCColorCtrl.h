#pragma once

#include "device/CardHandle.h"
#include "shell/AbstractWidget.h"
#include "shell/ShownCard.h"

#include <QPointer>
#include <QStringList>

#include <memory>
#include <optional>

class AdvancedColorSetting;
class MCGammaTable;
class VDLConnection;
class QComboBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

// The device page "PageMCColorCtrl": the colour-gamut panel of the screen page's module-parameter
// dialog, the gamma table editor of the receiving-card page and the advanced colour dialog in one
// place, with one import and one export for colour gamut, gamma and correction coefficients, and
// the chip-specific gamma sending. It owns neither the panel nor the editor: it moves their widgets
// into its layouts and drives them by object name. It finds the other pages by name, so it is
// built after them. The pages and the dialog are reached through these operations, by name:
// screen page "moduleParamDialog()" -> QWidget*; module-parameter dialog "getColorGamut()" ->
// QWidget*, "SetConnection(VDLConnection*)", "updataColorGamut()" -> bool, the four chip routines
// and the signal "creatGamma(QString)"; receiving-card page "gammaTable()" -> MCGammaTable* and the
// signal "sig_sendGamma()".
class MCColorCtrl : public AbstractWidget
{
    Q_OBJECT
public:
    explicit MCColorCtrl(QWidget *parent = nullptr);
    ~MCColorCtrl() override;

    using AbstractWidget::slot_ConnectItem;
    void slot_DisConnectItem(QUuid internalUuid) override;

    // Imports a gamma file into the receiving-card page's editor and sends it to `card` when that
    // worked.
    void importAndSendGamma(const QString &path, const CardHandle &card);
    // The last comma-separated field of the file's last line that holds anything, an unsigned
    // 16-bit number; nothing when the file cannot be read or that field is no such number.
    static std::optional<int> readGamdatMaxGray(const QString &path);

    // Where the chip-specific sending finds its files; empty = the program's folders. Tests point
    // them at their own folders. The ICN chip routine writes its files into the user's data folder
    // (an installed program's folder is not writable); a copy shipped with the program is read
    // when it wrote none.
    struct GammaFolders
    {
        QString shipped;   // the program's shipped files
        QString paramData; // its shipped parameter tables
        QString written;   // the user's data folder
    };
    static GammaFolders &gammaFolders();

    AdvancedColorSetting *advancedColorSetting() const { return m_advanced.get(); }
    // The card whose values the page shows (the card in use before it read one; none once its card
    // went with none left in use, until it hears of the next); the sender-card page writes the
    // 24-bit gamma switch the page holds to it.
    Q_INVOKABLE QUuid shownCard() const { return m_shownCard.idForAction(); }
    VDLConnection *connection() const { return m_connection; }

public slots:
    // Called by the main window right after it makes the page current.
    void enterPage();

    void on_btnImport_clicked();
    void on_btnExport_clicked();
    void on_btn_ColorGamut_clicked();
    void on_btn_Gamma_clicked();
    void on_btn_AdvancedColor_clicked();
    // The gamma that follows the hyper bit, read from and sent to the card in use, or to `card`
    // (a page that wrote the hyper bit of the card it shows).
    void slot_HyperBitClicked(bool checked);
    Q_INVOKABLE void hyperBitClickedFor(const QUuid &card);
    void slot_creatGamma(QString fileName);
    void slot_sendGamma();
    void slot_ConnectItem(QUuid internalUuid);

private:
    void buildUi();
    void initColorGamutPage();
    void initGammaPage();
    void initSelectors();
    void hideGamutButtons();
    void toggleFold(bool checked);
    // A read that fails after the card in use changed (otherCard) turns the switch off.
    void refresh24BitSwitch(bool otherCard = false);
    void showColorGamutPage();
    // Presses the hidden import (or export) button of the chosen type.
    void transfer(bool import);

    void sendGammaForHyperBit(const CardHandle &card);
    QWidget *moduleParamDialog() const;
    MCGammaTable *gammaEditor() const;
    // The ICN chip file of this name: the one written in the user's data folder, else the shipped
    // copy, else (neither there) the written one's path.
    QString icnFile(const QString &name) const;
    QString paramDataFolder() const;

    QStringList m_typeNames;
    QVBoxLayout *m_gamutLayout = nullptr;
    QVBoxLayout *m_gammaLayout = nullptr;
    std::shared_ptr<AdvancedColorSetting> m_advanced;
    QPointer<MCGammaTable> m_gammaTable;
    QPointer<QWidget> m_trimwise;
    QPointer<QWidget> m_receiveCardPage;
    VDLConnection *m_connection = nullptr;

    QStackedWidget *m_stack = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    QFrame *m_gammaFrame = nullptr;
    QPushButton *m_btnColorGamut = nullptr;
    QPushButton *m_btnGamma = nullptr;
    QPushButton *m_btnAdvancedColor = nullptr;
    QComboBox *m_type = nullptr;
    QPushButton *m_btnImport = nullptr;
    QPushButton *m_btnExport = nullptr;
    QPushButton *m_foldButton = nullptr;
    QPointer<QWidget> m_frameClose;
    int m_foldIndex = -1;
    // The card the page was read from.
    ShownCard m_shownCard;
};

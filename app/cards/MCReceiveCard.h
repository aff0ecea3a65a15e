#pragma once

#include "shell/AbstractWidget.h"
#include "shell/FilePrompt.h"
#include "shell/ShownCard.h"

#include "DAPITypes.h"
#include "PortInfoEntity.h"

#include <QFutureWatcher>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QVector>

#include <functional>
#include <vector>

class AnimationHeaderView;
class FileUpgradeDataDriver;
class MCCusSwitchButton;
class MCGammaTable;
class MCMonitor;
class QRegExpTextBrowser;
class QFrame;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QTableWidget;
class QVBoxLayout;
class ConnectionDiagramScene;

// The receiving-card page ("PageMCReceiveCard"): beside the connection diagram, the receiving cards'
// parameter files, the gamma editor button, a table of every receiving card with its versions and
// packet statistics, and the register tool that reads and writes a block of a card's FPGA registers
// through the 9K parameter store. It owns the monitor view and the gamma table editor that the
// monitoring and colour pages borrow (monitor(), gammaTable()); the parameter engine page moves the
// register group "groupBox_3" into its own tab and the upgrade page takes "groupBox_2", so the
// object names of both groups are an interface.
class MCReceiveCard : public AbstractWidget
{
    Q_OBJECT
public:
    explicit MCReceiveCard(QWidget *parent = nullptr);
    ~MCReceiveCard() override;

    // The file and information prompts of the page; tests put their own answers in.
    using FileChoice = FilePrompt::Choice;
    struct Prompts
    {
        std::function<FileChoice(QWidget *parent, bool save, const QString &title, const QString &folder,
                                 const QString &filters, const QString &selectedFilter)>
            chooseFile;
        // A box over `parent` with one OK button.
        std::function<void(QWidget *parent, const QString &title, const QString &text)> inform;
        // The same box for something that was not done: its icon is the warning's.
        std::function<void(QWidget *parent, const QString &title, const QString &text)> warn;
    };
    static Prompts &prompts();

    Q_INVOKABLE MCGammaTable *gammaTable();
    Q_INVOKABLE MCMonitor *monitor();

    // Loads a register file into the register tool: code 1, 0xE002 when the file cannot be read
    // (or is empty), 0xE003 when no file was chosen.
    bool importRegisterFile(quint16 &code);
    // The parameter engine's import of the light-board parameters: the file is checked as the
    // guide's import checks it and, when sound, put into the register tool at address 0 and the
    // parameter store; nothing reaches a card until Send. A refusal says why until it is closed.
    Q_INVOKABLE void importLightBoardParams();
    // The light-board parameter file the user chooses, checked as the cards' whole parameter image:
    // false when none was chosen; otherwise `refusal` says why it is refused, empty when sound.
    // The chooser opens over `over`, by default this page.
    bool chooseLightBoardParams(QByteArray &bytes, QString &refusal, QWidget *over = nullptr);
    // The two halves of it: the file's bytes (empty unless the code is 1), and the tool taking them.
    // The dialog offers `filter`, by default register files.
    QByteArray chooseRegisterFile(quint16 &code, const QString &filter = QString(), QWidget *over = nullptr);
    void loadRegisterBytes(const QByteArray &bytes);
    // Writes the tool's bytes, exactly its length, to its address on the receiving cards behind
    // `sender`; shows and returns the result.
    quint16 writeRegister(const CardHandle &sender);
    // Reads the block at the tool's address and length from the boxes' port and card into the box,
    // keeps what lies inside the 9K store there, shows the result and returns the bytes read.
    QByteArray readRegisterBlock();

    void slot_ConnectItem() override;
    void slot_DisConnectItem(QUuid internalUuid) override;
    // The page that shows the information rows (the upgrade page, beside its card's versions)
    // turned to `card`: the rows of another card go, and the table is that card's until refreshed.
    Q_INVOKABLE void informationFor(const QUuid &card);

signals:
    void sig_ImportFromExternalAndSend();
    // After every write of a 9216-byte register block: the colour page sends its gamma.
    void sig_sendGamma();

public slots:
    void slot_EnterNavigatPage() override;
    void ImportonModuleParam();
    void Ask2ImportGamma();
    void slot_receiveModuleItemChanged(int port, int moduleIndex);
    void on_btnParamImport_clicked();
    void on_btnParamExport_clicked();
    void on_btnParamSave_clicked();
    void on_btnGamma_clicked();
    void on_btnRCUpgradeAll_clicked();
    void on_btnRCInfoRefresh_clicked();
    void on_btnRegRead_clicked();
    void on_btnRegWrite_clicked();
    void on_btnRegImport_clicked();
    void on_btnRegExport_clicked();
    void on_btn_edit_clicked();
    void on_btn_ok_clicked();
    void on_btn_cancel_clicked();
    void slot_9KParaChanged(uint addr, ushort length);
    void on_btnRegBroadCast_clicked();
    void on_lineEditRegAddr_textChanged(const QString &text);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Form
    {
        QHBoxLayout *horizontalLayout_2 = nullptr;
        QFrame *frame_left = nullptr;
        QScrollArea *scrollArea = nullptr;
        QWidget *scrollAreaWidgetContents = nullptr;
        QVBoxLayout *verticalLayout = nullptr;
        QGroupBox *groupBox_6 = nullptr;
        QPushButton *btnParamExport = nullptr;
        QPushButton *btnParamImport = nullptr;
        QPushButton *btnParamSave = nullptr;
        QGroupBox *groupBox = nullptr;
        QPushButton *btnGamma = nullptr;
        QGroupBox *groupBox_2 = nullptr;
        QLabel *labelReceiveCardNUm = nullptr;
        QLabel *lineEditReceiveCardNUm = nullptr;
        QTableWidget *tableWidgetSRCInfo = nullptr;
        QPushButton *btnRCUpgradeAll = nullptr;
        QPushButton *btnRCInfoRefresh = nullptr;
        QGroupBox *groupBox_3 = nullptr;
        QGridLayout *gridLayout_3 = nullptr;
        QRegExpTextBrowser *textBrowserReg = nullptr;
        QPushButton *btnRegImport = nullptr;
        QPushButton *btnRegExport = nullptr;
        MCCusSwitchButton *btnRegBroadCast = nullptr;
        QPushButton *btn_edit = nullptr;
        QPushButton *btn_ok = nullptr;
        QPushButton *btn_cancel = nullptr;
        QLabel *labelRegAddr = nullptr;
        QLineEdit *lineEditRegAddr = nullptr;
        QLabel *labelRegLength = nullptr;
        QSpinBox *spinBoxRegLength = nullptr;
        QLabel *labelRegPort = nullptr;
        QSpinBox *spinBoxRegPort = nullptr;
        QLabel *labelRegModule = nullptr;
        QSpinBox *spinBoxRegModule = nullptr;
        QPushButton *btnRegRead = nullptr;
        QPushButton *btnRegWrite = nullptr;
    };

    void buildUi();
    QGroupBox *buildRegisterGroup(QWidget *parent);
    void connectForm();
    void setUpInfoTable();
    void clearCardInformation();
    void clearInformationTable();
    void fillStatusTable(const QList<VDL::RC::tagRCStatusInfo> &records);
    void fillBusCardTable(const std::vector<PortInfoEntity> &ports);
    void cleanErrorStatistics(int section);

    quint32 registerAddress() const;
    quint16 registerLength() const;
    // The box shows these bytes; the part of them inside the 9K store goes there without refilling
    // the box from the store.
    void showAndStore(const QByteArray &bytes, quint32 address, quint16 length);
    void showRegisterBytes(const QByteArray &bytes);
    void setEditing(bool editing);

    Form *ui = nullptr;
    QPointer<MCMonitor> m_Monitor;
    QPointer<MCGammaTable> m_GammaTable;
    ConnectionDiagramScene *m_Scene = nullptr;
    FileUpgradeDataDriver *m_UpgradeDriver = nullptr;
    QString m_RegTextBackup;
    QMap<int, QVector<int>> m_PortModules;
    QMap<int, QVector<int>> m_PortModules3rd;
    bool m_AddrWarnArmed = true;
    AnimationHeaderView *m_header = nullptr;
    bool m_storingOwnBytes = false;
    // The card the table shows.
    ShownCard m_shownCard;
    // The card the upgrade page turned to while an upgrade kept the rows: they follow it once the
    // upgrade ends (null: nothing awaited).
    QUuid m_rowsAfterUpgrade;
    QFutureWatcher<quint16> m_upgradeEnd;
};

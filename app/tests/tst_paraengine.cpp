// The parameter engine page with the real card pages on the simulated wall and a screen page whose
// module-parameter dialog records what it is asked: the register groups it takes over, its buttons
// on either tab, the refresh that feeds the dialog, and the program's shutdown with the real
// dialog hosted.
#include "cards/MCParaEngine.h"
#include "cards/MCReceiveCard.h"
#include "cards/MCSenderCard.h"
#include "shell/AbstractWidget.h"
#include "shell/DisconnectRequest.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageLinks.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"

#include "LogCapture.h"
#include "TestWall.h"

#include <Trimwise.h>

#include <VDLConnection.h>
#include <VDLSCItemManager.h>
#include <VDLUIHelper.h>
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/QRegExpTextBrowser.h>

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

QString onOff(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// What the dialog is told when its switches go back to their defaults: all shown and enabled,
// both hyper-bit boxes unchecked.
QStringList switchResets()
{
    return {"setSmartSettingBtnVisible true", "setGrayFineVisibility true", "setHyperBitEnabled true",
            "setHyperBitIsChecked false",     "setHyperBit2Enabled true",   "setHyperBit2IsChecked false"};
}

} // namespace

// The module-parameter dialog as the page drives it: every operation is noted in call order. It
// carries the controls the page hides, and optionally the row "horizontalLayout_2".
class RecordingDialog : public QWidget
{
    Q_OBJECT
public:
    RecordingDialog(bool withRow, QWidget *parent)
        : QWidget(parent)
    {
        for (const char *name : {"SavepushButton", "pushButton_4", "pushButton_ImportonModuleParam", "ButtonColorGamdat",
                                 "pushButtonKept"})
            (new QPushButton(QString::fromLatin1(name), this))->setObjectName(QLatin1String(name));
        if (withRow) {
            auto *row = new QHBoxLayout(this);
            row->setObjectName(QStringLiteral("horizontalLayout_2"));
            for (const char *name : {"rowButton", "rowLabel"}) {
                auto *widget = new QPushButton(this);
                widget->setObjectName(QLatin1String(name));
                row->addWidget(widget);
            }
        }
    }

    Q_INVOKABLE void SetConnection(VDLConnection *connection)
    {
        calls << QStringLiteral("SetConnection ") + (connection ? QStringLiteral("connection") : QStringLiteral("null"));
    }
    Q_INVOKABLE void setFutureListValid(bool on) { note("setFutureListValid", on); }
    Q_INVOKABLE void setSmartSettingBtnVisible(bool on) { note("setSmartSettingBtnVisible", on); }
    Q_INVOKABLE void setGrayFineVisibility(bool on) { note("setGrayFineVisibility", on); }
    Q_INVOKABLE void setHyperBitEnabled(bool on) { note("setHyperBitEnabled", on); }
    Q_INVOKABLE void setHyperBitIsChecked(bool on) { note("setHyperBitIsChecked", on); }
    Q_INVOKABLE void setHyperBit2Enabled(bool on) { note("setHyperBit2Enabled", on); }
    Q_INVOKABLE void setHyperBit2IsChecked(bool on) { note("setHyperBit2IsChecked", on); }
    // As the dialog's export does: its file dialog lets events in, then it reads the card in use,
    // then its message on the saved file lets events in again.
    Q_INVOKABLE bool ExportonModuleParam()
    {
        calls << QStringLiteral("ExportonModuleParam");
        if (whileChoosingFile)
            whileChoosingFile();
        const bool saved = !DAPI::ReadModuleParam(0, 0, true, 2000).isEmpty();
        if (whileTellingSaved)
            whileTellingSaved();
        return saved;
    }

    QStringList calls;
    std::function<void()> whileChoosingFile;
    std::function<void()> whileTellingSaved;

private:
    void note(const char *operation, bool on) { calls << QLatin1String(operation) + QLatin1Char(' ') + onOff(on); }
};

// The screen page as far as this page uses it: it makes the dialog once and hands it out by name.
class StubScreenPage : public AbstractWidget
{
    Q_OBJECT
public:
    explicit StubScreenPage(bool withRow)
        : m_withRow(withRow)
    {
    }
    Q_INVOKABLE QWidget *moduleParamDialog()
    {
        if (!dialog)
            dialog = new RecordingDialog(m_withRow, this);
        return dialog;
    }
    QPointer<RecordingDialog> dialog;

private:
    bool m_withRow;
};

class tst_ParaEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void construction();
    void dialogRowSearch_data();
    void dialogRowSearch();
    void withoutOtherPages();
    void buttons_data();
    void buttons();
    void importParameters_data();
    void importParameters();
    void exportFollowsSwitch();
    void refresh_data();
    void refresh();
    void refreshWithoutCard();
    void disconnection();
    void programShutdown();

private:
    // The screen page (unless `screen` is false), the real card pages (unless `cards` is false) and
    // then the page under test, all registered by name.
    void build(bool screen = true, bool cards = true, bool dialogRow = true);
    template <typename T>
    T *child(const QObject *root, const char *name) const
    {
        T *found = root ? root->findChild<T *>(QLatin1String(name)) : nullptr;
        if (!found)
            qWarning() << "no" << name;
        return found;
    }
    QWidget *tab(const char *title) const;
    void click(const char *name) { QMetaObject::invokeMethod(child<QAbstractButton>(m_page.get(), name), "click"); }
    // The register tool of a tab, set to an address, length and text.
    void setRegisterTool(QWidget *tab, const QString &address, int length, const QString &text = QString());
    QStringList dialogCalls() const { return m_screen && m_screen->dialog ? m_screen->dialog->calls : QStringList(); }
    // "<operation> <arguments>" of the device calls since the last call, data bytes in hex.
    QStringList takeCalls(std::initializer_list<SimOp> ops);

    QTemporaryDir m_dir;
    const MCReceiveCard::Prompts m_realReceivePrompts = MCReceiveCard::prompts();
    const MCSenderCard::Prompts m_realSenderPrompts = MCSenderCard::prompts();
    QStringList m_told;
    // The window each message opened over (nullptr: none).
    QList<QWidget *> m_over;
    QList<QString> m_choices;
    std::unique_ptr<StubScreenPage> m_screen;
    std::unique_ptr<MCSenderCard> m_sender;
    std::unique_ptr<MCReceiveCard> m_receive;
    std::unique_ptr<MCParaEngine> m_page;
};

void tst_ParaEngine::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
}

void tst_ParaEngine::init()
{
    QVERIFY(TestWall::loadAndConnect());
    m_told.clear();
    m_over.clear();
    m_choices.clear();
    MCReceiveCard::prompts().chooseFile = [this](QWidget *, bool, const QString &, const QString &, const QString &,
                                                 const QString &) {
        return MCReceiveCard::FileChoice{m_choices.isEmpty() ? QString() : m_choices.takeFirst(), QString()};
    };
    MCReceiveCard::prompts().inform = [this](QWidget *parent, const QString &, const QString &text) {
        m_told << text;
        m_over << parent;
    };
    MCReceiveCard::prompts().warn = MCReceiveCard::prompts().inform;
    MCSenderCard::prompts().chooseSaveFile = [this](QWidget *, const QString &, const QString &, const QString &) {
        return MCSenderCard::FileChoice{m_choices.isEmpty() ? QString() : m_choices.takeFirst(), QString()};
    };
    MCSenderCard::prompts().inform = [this](QWidget *parent, const QString &text) {
        m_told << text;
        m_over << parent;
    };
    MCSenderCard::prompts().warn = MCSenderCard::prompts().inform;
}

void tst_ParaEngine::cleanup()
{
    m_page.reset();
    m_receive.reset();
    m_sender.reset();
    m_screen.reset();
    MCReceiveCard::prompts() = m_realReceivePrompts;
    MCSenderCard::prompts() = m_realSenderPrompts;
}

void tst_ParaEngine::build(bool screen, bool cards, bool dialogRow)
{
    PageNavigator *navigator = PageNavigator::instance();
    if (screen) {
        m_screen = std::make_unique<StubScreenPage>(dialogRow);
        QVERIFY(navigator->addPage("PageMCScreen", m_screen.get(), false));
    }
    if (cards) {
        m_sender = std::make_unique<MCSenderCard>();
        m_receive = std::make_unique<MCReceiveCard>();
        QVERIFY(navigator->addPage("PageMCSenderCard", m_sender.get(), false));
        QVERIFY(navigator->addPage("PageMCReceiveCard", m_receive.get(), false));
    }
    m_page = std::make_unique<MCParaEngine>();
    QVERIFY(navigator->addPage("PageMCParaEngine", m_page.get(), false));
    SimWall::instance().callLog().clear();
}

QWidget *tst_ParaEngine::tab(const char *title) const
{
    auto *tabs = child<QTabWidget>(m_page.get(), "tabWidget");
    for (int i = 0; tabs && i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QLatin1String(title))
            return tabs->widget(i);
    }
    return nullptr;
}

void tst_ParaEngine::setRegisterTool(QWidget *tab, const QString &address, int length, const QString &text)
{
    child<QLineEdit>(tab, "lineEditRegAddr")->setText(address);
    child<QSpinBox>(tab, "spinBoxRegLength")->setValue(length);
    child<QRegExpTextBrowser>(tab, "textBrowserReg")->setPlainText(text);
}

QStringList tst_ParaEngine::takeCalls(std::initializer_list<SimOp> ops)
{
    QStringList out;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (std::find(ops.begin(), ops.end(), call.op) == ops.end())
            continue;
        QStringList parts{simOpName(call.op)};
        for (const QVariant &arg : call.args)
            parts << (arg.type() == QVariant::ByteArray ? QString::fromLatin1(arg.toByteArray().toHex()) : arg.toString());
        out << parts.join(QLatin1Char(' '));
    }
    SimWall::instance().callLog().clear();
    return out;
}

// Both register groups move into the tabs with their own buttons hidden; the dialog fills the left
// side without the controls the page's buttons replace.
void tst_ParaEngine::construction()
{
    {
        const LogCapture log;
        build();
        QVERIFY(log.lines().contains(QStringLiteral("m_RCLineEditRegAddr && m_RCSpinBoxRegLength geted sucess")));
    }

    auto *tabs = child<QTabWidget>(m_page.get(), "tabWidget");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 2);
    QVERIFY(tabs->isMovable());
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("ReceiveCard"));
    QWidget *senderTab = tab("SenderCard");
    QWidget *receiveTab = tab("ReceiveCard");
    QVERIFY(senderTab && receiveTab);

    // Each group sits in its tab and no longer in its page; its slots stay with the page.
    QVERIFY(!m_sender->findChild<QGroupBox *>(QStringLiteral("groupBox_3")));
    QVERIFY(!m_receive->findChild<QGroupBox *>(QStringLiteral("groupBox_3")));
    auto *senderGroup = child<QGroupBox>(senderTab, "groupBox_3");
    auto *receiveGroup = child<QGroupBox>(receiveTab, "groupBox_3");
    QVERIFY(senderGroup && receiveGroup);
    QCOMPARE(senderGroup->title(), QStringLiteral("Register Read/Write"));
    QVERIFY(receiveGroup->findChild<QPushButton *>(QStringLiteral("btnRegImport")));

    for (QGroupBox *group : {senderGroup, receiveGroup}) {
        for (const char *name : {"btnRegRead", "btnRegWrite", "btnRegExport", "btnRegImport"}) {
            if (auto *button = group->findChild<QPushButton *>(QLatin1String(name)))
                QVERIFY2(button->isHidden(), name);
        }
        // The rest of the tool stays usable.
        for (const char *name : {"lineEditRegAddr", "spinBoxRegLength", "textBrowserReg"})
            QVERIFY2(!child<QWidget>(group, name)->isHidden(), name);
    }
    QVERIFY(!child<QWidget>(receiveGroup, "btn_edit")->isHidden());

    // Right side: the switch is off and the register frame and tip wait for it.
    auto *regSwitch = child<MCCusSwitchButton>(m_page.get(), "btn_regSwitch");
    QVERIFY(!regSwitch->isChecked());
    QVERIFY(child<QFrame>(m_page.get(), "frame_reg")->isHidden());
    QVERIFY(child<QFrame>(m_page.get(), "frame_tip")->isHidden());
    QCOMPARE(child<QLabel>(m_page.get(), "label_icon")->pixmap(Qt::ReturnByValue).size(), QSize(15, 15));
    QStringList texts;
    for (const char *name : {"btn_Import_Para", "btn_read", "btn_send", "btn_export_para", "btn_save"})
        texts << child<QPushButton>(m_page.get(), name)->text();
    QCOMPARE(texts, (QStringList{"导入灯板参数", "读取", "发送", "导出", "固化"}));

    regSwitch->click();
    QVERIFY(!child<QFrame>(m_page.get(), "frame_reg")->isHidden());
    QVERIFY(!child<QFrame>(m_page.get(), "frame_tip")->isHidden());
    // The note under the tools reads at the size of the page's other texts.
    auto *note = child<QLabel>(m_page.get(), "label_regTiip");
    QVERIFY(note->wordWrap());
    QCOMPARE(note->font().pointSizeF(), child<QLabel>(m_page.get(), "label")->font().pointSizeF());
    regSwitch->click();
    QVERIFY(child<QFrame>(m_page.get(), "frame_reg")->isHidden());
    QVERIFY(child<QFrame>(m_page.get(), "frame_tip")->isHidden());

    // Left side: the screen page's dialog, in this page now, without its own save and the buttons
    // the page replaces.
    RecordingDialog *dialog = m_screen->dialog;
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), child<QFrame>(m_page.get(), "frame_mid"));
    for (const char *name : {"SavepushButton", "pushButton_4", "pushButton_ImportonModuleParam", "ButtonColorGamdat"})
        QVERIFY2(child<QWidget>(dialog, name)->isHidden(), name);
    QVERIFY(!child<QWidget>(dialog, "pushButtonKept")->isHidden());
}

void tst_ParaEngine::dialogRowSearch_data()
{
    QTest::addColumn<bool>("dialogHasRow");
    QTest::newRow("dialog with the row") << true;
    QTest::newRow("dialog without the row") << false;
}

// The dialog's row "horizontalLayout_2" is hidden; a register group's row of that name is not,
// whether or not the dialog has one.
void tst_ParaEngine::dialogRowSearch()
{
    QFETCH(bool, dialogHasRow);
    // A register group whose own row carries the name, as a designer form may give it.
    m_receive = std::make_unique<MCReceiveCard>();
    auto *group = child<QGroupBox>(m_receive.get(), "groupBox_3");
    auto *rowHost = new QWidget(group);
    auto *groupRow = new QHBoxLayout(rowHost);
    groupRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    auto *groupRowButton = new QPushButton(rowHost);
    groupRow->addWidget(groupRowButton);
    std::unique_ptr<MCReceiveCard> receive = std::move(m_receive);

    m_screen = std::make_unique<StubScreenPage>(dialogHasRow);
    QVERIFY(PageNavigator::instance()->addPage("PageMCScreen", m_screen.get(), false));
    QVERIFY(PageNavigator::instance()->addPage("PageMCReceiveCard", receive.get(), false));
    m_page = std::make_unique<MCParaEngine>();
    m_receive = std::move(receive);

    QVERIFY(!groupRowButton->isHidden());
    if (dialogHasRow) {
        QVERIFY(child<QWidget>(m_screen->dialog, "rowButton")->isHidden());
        QVERIFY(child<QWidget>(m_screen->dialog, "rowLabel")->isHidden());
    }
}

// Without the screen and card pages the page still comes up; its buttons find nothing and do
// nothing, and the refresh still pauses and resumes the detection.
void tst_ParaEngine::withoutOtherPages()
{
    {
        const LogCapture log;
        build(false, false);
        QVERIFY(log.lines().contains(QStringLiteral("m_RCLineEditRegAddr && m_RCSpinBoxRegLength geted fail")));
    }
    QVERIFY(child<QFrame>(m_page.get(), "frame_mid")->children().size() == 1); // its empty layout
    for (bool switchOn : {false, true}) {
        child<MCCusSwitchButton>(m_page.get(), "btn_regSwitch")->setChecked(switchOn);
        for (const char *name : {"btn_Import_Para", "btn_read", "btn_send", "btn_export_para", "btn_save"})
            click(name);
    }
    QVERIFY(SimWall::instance().callLog().entries().isEmpty());

    m_page->refresh();
    QCOMPARE(takeCalls({SimOp::StopCurrentUsingItemDetectServer, SimOp::ReadConnection,
                        SimOp::StartCurrentUsingItemDetectServer}),
             (QStringList{"StopCurrentUsingItemDetectServer false 30000", "ReadConnection true 5000",
                          "StartCurrentUsingItemDetectServer false 30000"}));
    QVERIFY(m_page->connection());
}

void tst_ParaEngine::buttons_data()
{
    QTest::addColumn<QString>("tabTitle");
    QTest::addColumn<bool>("switchOn");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("calls");
    // The page showed card 1, which then went ("gone") or stopped being the card in use ("another in
    // use") before the page heard of it: nothing reaches card 3, which came into use, and a tip says why.
    QTest::addColumn<QString>("meanwhile");
    const QStringList none;
    QTest::newRow("read, receiving cards, switch off") << "ReceiveCard" << false << "btn_read"
                                                       << QStringList{"ReadRCFPGARegister 0 0 256 16 true 2000"} << "";
    QTest::newRow("send, receiving cards, its card gone") << "ReceiveCard" << true << "btn_send" << none << "gone";
    QTest::newRow("read, receiving cards, its card gone") << "ReceiveCard" << true << "btn_read" << none << "gone";
    QTest::newRow("send, sender card, another in use") << "SenderCard" << true << "btn_send" << none
                                                       << "another in use";
    QTest::newRow("save, its card gone") << "SenderCard" << true << "btn_save" << none << "gone";
    // Every card went and the page let go of card 1; card 3 comes into use before the page heard of
    // it: the click is for no card and reaches none.
    QTest::newRow("save, none shown as another comes") << "SenderCard" << true << "btn_save" << none << "none shown";
    // The dialog's export would save the parameters of the card in use as the file of the card shown.
    QTest::newRow("export, switch off, another in use") << "ReceiveCard" << false << "btn_export_para" << none
                                                        << "another in use";
    // Card 1 stops answering while the export's file is chosen: the detection does not turn the
    // read to card 3 before the dialog reads.
    QTest::newRow("export, switch off, its card dropped while the file is chosen")
        << "ReceiveCard" << false << "btn_export_para" << none << "dropped while choosing";
    // Card 1 is to be disconnected (its list row's network check lost it) while the file is chosen,
    // or once its parameters were read, while the dialog says the file was saved: the card holds
    // until the export is done, and the file holds its parameters.
    QTest::newRow("export, switch off, its card disconnected while the file is chosen")
        << "ReceiveCard" << false << "btn_export_para" << none << "disconnected while choosing";
    QTest::newRow("export, switch off, its card disconnected once read")
        << "ReceiveCard" << false << "btn_export_para" << none << "disconnected once read";
    // Card 3 comes into use while the file is chosen: the dialog's read reaches it, and the user is
    // told the file may hold card 3's parameters.
    QTest::newRow("export, switch off, another card used while the file is chosen")
        << "ReceiveCard" << false << "btn_export_para" << none << "another used while choosing";
    // ... and card 1 is chosen again from the card list while the dialog says the file was saved:
    // the file still holds card 3's parameters.
    QTest::newRow("export, switch off, another card used while the file is chosen, its own once read")
        << "ReceiveCard" << false << "btn_export_para" << none << "another used while choosing, back once read";
    // ... and card 3 is unplugged and forgotten by the next scan meanwhile: the tip still names it.
    QTest::newRow("export, switch off, another card used while the file is chosen, gone once read")
        << "ReceiveCard" << false << "btn_export_para" << none << "another used while choosing, gone once read";
    QTest::newRow("send, receiving cards") << "ReceiveCard" << true << "btn_send"
                                           << QStringList{"WriteRCFPGARegister 255 255 256 0a0b0c000000000000000000"
                                                          "00000000 true 2000"} << "";
    QTest::newRow("read, sender card") << "SenderCard" << true << "btn_read"
                                       << QStringList{"ReadSCFPGARegister 256 16 true 2000"} << "";
    QTest::newRow("send, sender card, switch off") << "SenderCard" << false << "btn_send"
                                                   << QStringList{"WriteSCFPGARegister 256 0a0b0c00000000000000000000"
                                                                  "000000 true 2000"} << "";
    QTest::newRow("save, either tab") << "SenderCard" << false << "btn_save"
                                      << QStringList{"WriteSaveRCParam 255 255 true 2000"} << "";
}

// Read and send press the hidden buttons of the tab in front, with the values of its moved boxes,
// whatever the switch shows; save is the receiving-card page's Save.
void tst_ParaEngine::buttons()
{
    QFETCH(QString, tabTitle);
    QFETCH(bool, switchOn);
    QFETCH(QString, button);
    QFETCH(QStringList, calls);
    QFETCH(QString, meanwhile);
    if (!meanwhile.isEmpty()) {
        QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
        QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    }
    build();
    for (const char *title : {"SenderCard", "ReceiveCard"})
        setRegisterTool(tab(title), QStringLiteral("100"), 16, QStringLiteral("0A 0B 0C"));
    child<QTabWidget>(m_page.get(), "tabWidget")->setCurrentWidget(tab(tabTitle.toLatin1().constData()));
    child<MCCusSwitchButton>(m_page.get(), "btn_regSwitch")->setChecked(switchOn);
    const bool duringExport = meanwhile.endsWith(QLatin1String("while choosing"))
                              || meanwhile.endsWith(QLatin1String("once read"));
    // As the card list does: the card is chosen, and the page shown hears of it.
    const auto choose = [this](int index) {
        QVERIFY(TestWall::use(TestWall::uuidOf(index)));
        m_page->slot_ConnectItem(TestWall::uuidOf(index));
    };
    if (meanwhile == QLatin1String("gone")) {
        m_page->refresh();
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    } else if (meanwhile == QLatin1String("none shown")) {
        m_page->refresh();
        for (int index : {3, 1})
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(index)), DAPI::ER_Success);
        m_page->slot_DisConnectItem(TestWall::uuidOf(1));
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    } else if (duringExport) {
        m_page->refresh();
        m_screen->moduleParamDialog();
        std::function<void()> event;
        if (meanwhile == QLatin1String("disconnected while choosing")) {
            // As the card list asks: another card goes, the card exported stays and the user learns why.
            event = [] {
                DisconnectRequest other(TestWall::uuidOf(3));
                QCOMPARE(other.run(), quint16(DAPI::ER_Success));
                DisconnectRequest exported(TestWall::uuidOf(1));
                QCOMPARE(exported.run(), quint16(DAPI::ER_Blocked));
                QCOMPARE(exported.refusal(), QStringLiteral("The card Card1 stays connected. Its module parameters "
                                                            "are being exported on the ParameterEngine page."));
            };
        } else if (meanwhile.startsWith(QLatin1String("disconnected"))) {
            event = [] { QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Blocked); };
        } else if (meanwhile.endsWith(QLatin1String("back once read"))) {
            m_screen->dialog->whileChoosingFile = [choose] { choose(3); };
            m_screen->dialog->whileTellingSaved = [choose] { choose(1); };
        } else if (meanwhile.endsWith(QLatin1String("gone once read"))) {
            m_screen->dialog->whileChoosingFile = [choose] { choose(3); };
            // Card 1 is chosen again and card 3 unplugged: the next scan forgets card 3.
            m_screen->dialog->whileTellingSaved = [choose] {
                choose(1);
                SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(3))->present = false; });
                QVERIFY(TestWall::detect());
                QVERIFY(!VDL::SCItem::VDLSCItemManager::getInstance()->getItemByInternalUuid(TestWall::uuidOf(3)));
            };
        } else if (meanwhile.startsWith(QLatin1String("another"))) {
            event = [] { QVERIFY(TestWall::use(TestWall::uuidOf(3))); };
        } else {
            event = [] {
                SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->answers = false; });
                VDL::SCItem::VDLSCItemManager::getInstance()->checkCurrentItemNow();
            };
        }
        if (event && meanwhile.endsWith(QLatin1String("once read")))
            m_screen->dialog->whileTellingSaved = event;
        else if (event)
            m_screen->dialog->whileChoosingFile = event;
    } else if (!meanwhile.isEmpty()) {
        m_page->refresh();
        QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    }
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(),
             TestWall::uuidOf(meanwhile.isEmpty() || duringExport ? 1 : 3));
    SimWall::instance().callLog().clear();
    qDeleteAll(m_page->findChildren<ProgressMessageWnd *>());

    click(button.toLatin1().constData());
    if (duringExport) {
        QVERIFY(dialogCalls().contains(QStringLiteral("ExportonModuleParam")));
        QStringList tips;
        for (const ProgressMessageWnd *tip : m_page->findChildren<ProgressMessageWnd *>())
            tips << tip->text();
        const QVector<SimCall> reads = SimWall::instance().callLog().calls(SimOp::ReadModuleParam);
        QCOMPARE(reads.size(), 1);
        if (meanwhile.startsWith(QLatin1String("another"))) {
            QCOMPARE(reads.constFirst().card, TestWall::uuidOf(3));
            QCOMPARE(tips, QStringList{QStringLiteral("The card Card3 came into use during the export: the file saved "
                                                      "may hold its parameters instead of those of the card Card1. "
                                                      "Export again.")});
            return;
        }
        QCOMPARE(reads.constFirst().card, TestWall::uuidOf(1));
        QVERIFY(tips.isEmpty());
        if (meanwhile.startsWith(QLatin1String("disconnected"))) {
            QVERIFY(VDL::SCItem::VDLSCItemManager::getInstance()->isUsing(TestWall::uuidOf(1)));
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        }
        return;
    }
    QCOMPARE(takeCalls({SimOp::ReadRCFPGARegister, SimOp::WriteRCFPGARegister, SimOp::ReadSCFPGARegister,
                        SimOp::WriteSCFPGARegister, SimOp::WriteSaveRCParam}),
             calls);
    if (meanwhile.isEmpty() || meanwhile == QLatin1String("none shown"))
        return;
    QVERIFY(!dialogCalls().contains(QStringLiteral("ExportonModuleParam")));
    QStringList tips;
    for (const ProgressMessageWnd *tip : m_page->findChildren<ProgressMessageWnd *>())
        tips << tip->text();
    QCOMPARE(tips, QStringList{meanwhile == QLatin1String("gone")
                                   ? QStringLiteral("The card Card1 is no longer connected.")
                                   : QStringLiteral("The card Card1 is no longer the card in use: nothing was done.")});
}

// "导入灯板参数" is the receiving-card register group's Import, on either tab.
// "Import LED Board Parameters" takes a light-board parameter image as the guide's import does: a
// file that is none is refused with the reason (a box that stays until closed), and a sound one goes
// into the receiving-card register box; no card is written before Send.
void tst_ParaEngine::importParameters_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal"); // empty: taken
    TestWall::loadAndConnect();
    const QByteArray image = SimWall::instance().read(
        [](const SimWallModel &model) { return model.senderCards.first().ports.first().cards.first().readRegisters(0, 9216); });
    QByteArray random(9216, '\0');
    quint32 seed = 99;
    for (char &byte : random) {
        seed = seed * 1103515245u + 12345u;
        byte = char(seed >> 16);
    }
    QTest::newRow("random bytes of the image's size")
        << random << QStringLiteral("Operation failed.(The file holds no receiving-card feature list)");
    QTest::newRow("a short file") << QByteArray::fromHex("a1b2c3")
                                  << QStringLiteral("Operation failed.(A light-board parameter file holds exactly 9216 bytes)");
    QTest::newRow("an image without its board size") << QByteArray(image).replace(2, 4, QByteArray(4, '\0'))
                                                     << QStringLiteral("Operation failed.(The file gives no LED board size)");
    QTest::newRow("a sound image") << QByteArray(image).replace(0x200, 4, QByteArray::fromHex("5a5a5a5a")) << QString();
}

void tst_ParaEngine::importParameters()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    build();
    child<QTabWidget>(m_page.get(), "tabWidget")->setCurrentWidget(tab("SenderCard"));
    const QString path = m_dir.filePath(QStringLiteral("board.bin"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    setRegisterTool(tab("ReceiveCard"), QStringLiteral("0"), 3, QStringLiteral("01 02 03"));
    QVERIFY(!child<MCCusSwitchButton>(m_page.get(), "btn_regSwitch")->isChecked());

    m_choices << path;
    click("btn_Import_Para");
    const QString shown = child<QRegExpTextBrowser>(tab("ReceiveCard"), "textBrowserReg")->toPlainText().simplified();
    if (refusal.isEmpty()) {
        QVERIFY(m_told.isEmpty());
        QCOMPARE(VDLUIHelper::hexStrToByteArray(shown), bytes);
    } else {
        QCOMPARE(m_told, QStringList{refusal});
        // Over the tab the import was made in, not over the hidden receiving-card page or nothing.
        QVERIFY(m_over.constFirst() && m_page->isAncestorOf(m_over.constFirst()));
        QCOMPARE(shown, QStringLiteral("01 02 03"));
    }
    QVERIFY(child<QRegExpTextBrowser>(tab("SenderCard"), "textBrowserReg")->toPlainText().isEmpty());
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    if (refusal.isEmpty()) {
        // Imported with the sender card's tab in front: Send sends the image shown to the receiving
        // cards, not the sender card's register tool to the sender card.
        QCOMPARE(child<QTabWidget>(m_page.get(), "tabWidget")->currentWidget(), tab("ReceiveCard"));
        SimWall::instance().callLog().clear();
        click("btn_send");
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCFPGARegister), 0);
        QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 1);
    }
}

// With the switch off "导出" is the dialog's export; with it on, the register export of the tab
// in front: here the sender card's registers as read, saved to a file.
void tst_ParaEngine::exportFollowsSwitch()
{
    build();
    SimWall::instance().write([](SimWallModel &model) {
        model.card(TestWall::uuidOf(1))->writeRegisters(0x100, QByteArray::fromHex("11223344"));
    });
    QSignalSpy senderExport(child<QPushButton>(tab("SenderCard"), "btnRegExport"), &QPushButton::clicked);
    QSignalSpy receiveExport(child<QPushButton>(tab("ReceiveCard"), "btnRegExport"), &QPushButton::clicked);

    click("btn_export_para");
    QCOMPARE(dialogCalls(), QStringList{"ExportonModuleParam"});
    QCOMPARE(senderExport.count() + receiveExport.count(), 0);

    child<QTabWidget>(m_page.get(), "tabWidget")->setCurrentWidget(tab("SenderCard"));
    setRegisterTool(tab("SenderCard"), QStringLiteral("100"), 4);
    click("btn_read");
    click("btn_regSwitch");
    const QString path = m_dir.filePath(QStringLiteral("sender.bin"));
    m_choices << path;
    click("btn_export_para");
    QCOMPARE(senderExport.count(), 1);
    QCOMPARE(receiveExport.count(), 0);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromHex("11223344"));
    QCOMPARE(dialogCalls(), QStringList{"ExportonModuleParam"});

    child<QTabWidget>(m_page.get(), "tabWidget")->setCurrentWidget(tab("ReceiveCard"));
    click("btn_export_para");
    QCOMPARE(receiveExport.count(), 1);
}

void tst_ParaEngine::refresh_data()
{
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint8>("features"); // bit 0 point mapping, bit 1 gray scale, bit 2 hyper bit
    QTest::addColumn<bool>("connectionFails");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("otherCardsList");  // the list was read behind another card in use
    const QStringList resets = switchResets();
    QTest::newRow("valid list, all on") << true << quint8(7) << false
                                        << QStringList{"SetConnection connection", "setFutureListValid true",
                                                       "setSmartSettingBtnVisible true", "setGrayFineVisibility true",
                                                       "setHyperBitIsChecked true", "setHyperBit2IsChecked true"}
                                        << false;
    QTest::newRow("valid list, all off") << true << quint8(0) << false
                                         << QStringList{"SetConnection connection", "setFutureListValid true",
                                                        "setSmartSettingBtnVisible false", "setGrayFineVisibility false",
                                                        "setHyperBitIsChecked false", "setHyperBit2IsChecked false"}
                                         << false;
    QTest::newRow("invalid list") << false << quint8(7) << false
                                  << QStringList{"SetConnection connection", "setFutureListValid false"} + resets
                                  << false;
    QTest::newRow("connection read fails") << false << quint8(0) << true
                                           << QStringList{"SetConnection null", "setFutureListValid false"} + resets
                                           << false;
    // A valid list of card 3's receiving cards tells nothing of card 1's: the dialog shows no list.
    QTest::newRow("valid list of another card") << true << quint8(7) << false
                                                << QStringList{"SetConnection connection", "setFutureListValid false"}
                                                       + resets
                                                << true;
}

// The refresh hands the dialog the connection and the feature switches, with the detection paused.
void tst_ParaEngine::refresh()
{
    QFETCH(bool, valid);
    QFETCH(quint8, features);
    QFETCH(bool, connectionFails);
    QFETCH(QStringList, calls);
    QFETCH(bool, otherCardsList);
    const QUuid listOf = TestWall::uuidOf(otherCardsList ? 3 : 1);
    if (otherCardsList) {
        QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
        QVERIFY(TestWall::connect(listOf));
    }
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(listOf));
    QByteArray block(ReCardFeatureList::kSize, '\0');
    if (valid)
        block.replace(0, 4, QByteArrayLiteral("\x55\xAA\xCC\x33"));
    block[114] = char(features & 1);
    block[117] = char((features >> 1) & 1);
    block[118] = char((features >> 2) & 1);
    ReCardFeatureList::instance()->decodeFeatureList(block);
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    build();
    if (connectionFails)
        SimWall::instance().faults().failNext(SimOp::ReadConnection);

    QVERIFY(PageLinks::call(m_page.get(), "refresh"));
    QCOMPARE(dialogCalls(), calls);
    QCOMPARE(m_page->connection() != nullptr, !connectionFails);
    QCOMPARE(takeCalls({SimOp::StopCurrentUsingItemDetectServer, SimOp::ReadConnection,
                        SimOp::StartCurrentUsingItemDetectServer}),
             (QStringList{"StopCurrentUsingItemDetectServer false 30000", "ReadConnection true 5000",
                          "StartCurrentUsingItemDetectServer false 30000"}));
    QVERIFY(PageNavigator::instance()->maskWidget()->isHidden());
}

// Without a sender card in use the refresh does nothing at all.
void tst_ParaEngine::refreshWithoutCard()
{
    build();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QTRY_VERIFY(DAPI::GetUsingItemList().isEmpty());
    SimWall::instance().callLog().clear();
    QVERIFY(PageLinks::call(m_page.get(), "slot_ConnectItem", TestWall::uuidOf(1)));
    QVERIFY(dialogCalls().isEmpty());
    QVERIFY(takeCalls({SimOp::StopCurrentUsingItemDetectServer, SimOp::ReadConnection}).isEmpty());
}

// A disconnection resets the dialog's switches once a refresh has taken the dialog, not before.
void tst_ParaEngine::disconnection()
{
    build();
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(dialogCalls().isEmpty());

    m_page->refresh();
    m_screen->dialog->calls.clear();
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(dialogCalls(), switchResets());

    // Cards 1 and 3 in use, card 3 the page's: card 1 going leaves the dialog as card 3 set it.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->refresh();
    m_screen->dialog->calls.clear();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(dialogCalls().isEmpty());
    // Card 1 in use again, then card 3 gone: the dialog shows card 1, read afresh.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->refresh();
    m_screen->dialog->calls.clear();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_page->slot_DisConnectItem(TestWall::uuidOf(3));
    QCOMPARE(dialogCalls().mid(0, 6), switchResets());
    QCOMPARE(dialogCalls().value(6), QStringLiteral("SetConnection connection"));
    QCOMPARE(takeCalls({SimOp::ReadConnection}).size(), 1);
}

// The program builds the page after the pages it takes from; the real dialog, hosted here and fed
// by a refresh, goes with the window exactly once (AddressSanitizer watches the shutdown).
void tst_ParaEngine::programShutdown()
{
    Core::Internal::MainWindow::setMode(0);
    auto window = std::make_unique<Core::Internal::MainWindow>();
    auto *page = qobject_cast<MCParaEngine *>(window->page("PageMCParaEngine"));
    QVERIFY(page);
    QWidget *screen = window->page("PageMCScreen");
    const QPointer<QWidget> dialog = PageLinks::ask<QWidget *>(screen, "moduleParamDialog").value_or(nullptr);
    QVERIFY(dialog);
    QVERIFY(page->isAncestorOf(dialog));
    QVERIFY(page->findChild<QGroupBox *>(QStringLiteral("groupBox_3")));
    QVERIFY(!window->page("PageMCSenderCard")->findChild<QGroupBox *>(QStringLiteral("groupBox_3")));

    page->refresh();
    QVERIFY(qobject_cast<Trimwise *>(dialog.data())->connection());
    QVERIFY(PageLinks::ask<QWidget *>(screen, "moduleParamDialog").value_or(nullptr) == dialog);
    window.reset();
    QVERIFY(!dialog);
}

QTEST_MAIN(tst_ParaEngine)
#include "tst_paraengine.moc"

// The sender-card page on the simulated wall: its form, the switches (refresh, write, refusal), the
// receiving cards' feature list, the card classes, the test patterns with their speed and the
// position display, the DC self test, the register tool and the other-settings dialog.
#include "FileFaults.h"
#include "ProgramStyleKit.h"
#include "StatusMessages.h"
#include "TestWall.h"

#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/positions/TestPositionWnd.h"
#include "cards/MCSenderCard.h"
#include "cards/mcscothersetting.h"
#include "device/CardHandle.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include "ProjectClient/AppSettings.h"
#include "SimWall.h"
#include "VDLUIHelper.h"
#include <cuswidget/MCCusSwitchButton.h>
#include <cuswidget/QRegExpTextBrowser.h>

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <tuple>

namespace {

using CardState = std::function<bool(const SimSenderCard &)>;
using SetCardState = std::function<void(SimSenderCard &, bool)>;

void changeCard(const std::function<void(SimSenderCard &)> &change, int index = 1)
{
    SimWall::instance().write([&](SimWallModel &model) { change(*model.card(TestWall::uuidOf(index))); });
}

SimSenderCard cardOf(int index = 1)
{
    return SimWall::instance().read([index](const SimWallModel &model) { return *model.card(TestWall::uuidOf(index)); });
}

QStringList opNames(const QVector<SimCall> &calls)
{
    QStringList names;
    for (const SimCall &call : calls)
        names << simOpName(call.op);
    return names;
}

// A feature list as the receiving cards hold it: the magic, the protocol byte and the 10-bit flag.
QByteArray featureBlock(bool valid, quint8 protocol, bool tenBit)
{
    QByteArray block(ReCardFeatureList::kSize, '\0');
    if (valid)
        block.replace(0, 4, QByteArray::fromHex("55AACC33"));
    block[112] = char(protocol);
    block[115] = char(tenBit ? 0x02 : 0x00);
    return block;
}

QByteArray pythonPack(const QString &format, int first, int second)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"), QStringLiteral("import struct,sys; sys.stdout.buffer.write(struct.pack('%1', %2, %3))")
                                            .arg(format)
                                            .arg(first)
                                            .arg(second)});
    if (!python.waitForFinished(10000))
        return QByteArray();
    return python.readAllStandardOutput();
}

} // namespace

Q_DECLARE_METATYPE(CardState)
Q_DECLARE_METATYPE(SetCardState)
Q_DECLARE_METATYPE(SimOp)

class tst_SenderCard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void construction();
    void borrowedByOtherPages();
    void switchRows_data();
    void switchRows();
    void masterIsInverse();
    void featureList_data();
    void featureList();
    void adviceFromTheCardsOwnList();
    void cardEventsWriteNothing_data();
    void cardEventsWriteNothing();
    void cardClasses_data();
    void cardClasses();
    void disconnect();
    void zoom();
    void patternRead();
    void patternClicks();
    void noCardShownActions_data();
    void noCardShownActions();
    void heights_data();
    void heights();
    void patternTilesWhole_data();
    void patternTilesWhole();
    void speedOnRelease();
    void positionDisplay();
    void paintDeletesDisplay();
    void normalAfterPaintGoesToItsCard_data();
    void normalAfterPaintGoesToItsCard();
    void dcSelfTest();
    void registerTool_data();
    void registerTool();
    void registerRead();
    void registerExport();
    void cutoutRecord();
    void otherSettings();
    void otherSettingsStayWithTheirCard_data();
    void otherSettingsStayWithTheirCard();
    void setPage_data();
    void setPage();
    void destructorDeletesDisplay();

private:
    template <typename T>
    T *child(const char *name) const
    {
        T *found = m_page->findChild<T *>(QLatin1String(name));
        if (!found && m_page->otherSettingDialog())
            found = m_page->otherSettingDialog()->findChild<T *>(QLatin1String(name));
        if (!found)
            qWarning() << "no" << name;
        return found;
    }
    MCCusSwitchButton *switchNamed(const char *name) const { return child<MCCusSwitchButton>(name); }
    void click(const char *name) { child<QAbstractButton>(name)->click(); }
    QVector<SimCall> takeCalls()
    {
        const QVector<SimCall> calls = SimWall::instance().callLog().entries();
        SimWall::instance().callLog().clear();
        return calls;
    }
    QVector<SimCall> callsOf(SimOp op) const { return SimWall::instance().callLog().calls(op); }
    // Sets the calibration blocks from the wall's wiring, as the connection page does on a connect.
    void rebuildBlocks();

    QTemporaryDir m_dir;
    Core::Internal::MainWindow *m_window = nullptr;
    std::unique_ptr<MCSenderCard> m_page;
    std::unique_ptr<StatusMessages> m_status;
    QStringList m_told;
    // Of what was told, what was told as not done: the boxes with the warning's icon.
    QStringList m_warned;
    // The window each box opened over: "page" for the page, "none" without a parent.
    QStringList m_over;
    QStringList m_asked;
    QList<MCSenderCard::FileChoice> m_choices;
    const MCSenderCard::Prompts m_realPrompts = MCSenderCard::prompts();
};

void tst_SenderCard::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    QVERIFY(TestWall::loadAndConnect());
    m_window = new Core::Internal::MainWindow;
}

void tst_SenderCard::cleanupTestCase()
{
    delete m_window;
}

void tst_SenderCard::init()
{
    QVERIFY(TestWall::loadAndConnect());
    // The window's own answer to the connect runs first.
    QCoreApplication::processEvents();
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(false, 0, false));
    appSettings().lastOpenPath = m_dir.path();
    m_told.clear();
    m_warned.clear();
    m_over.clear();
    m_asked.clear();
    m_choices.clear();
    MCSenderCard::prompts().inform = [this](QWidget *parent, const QString &text) {
        m_told << text;
        m_over << (parent == m_page.get() ? "page" : parent ? parent->objectName() : "none");
    };
    MCSenderCard::prompts().warn = [this](QWidget *parent, const QString &text) {
        MCSenderCard::prompts().inform(parent, text);
        m_warned << m_told.last();
    };
    MCSenderCard::prompts().chooseSaveFile = [this](QWidget *, const QString &title, const QString &folder,
                                                    const QString &filter) {
        m_asked << QStringLiteral("%1|%2|%3").arg(title, folder, filter);
        return m_choices.isEmpty() ? MCSenderCard::FileChoice() : m_choices.takeFirst();
    };
    m_page = std::make_unique<MCSenderCard>();
    m_status = std::make_unique<StatusMessages>(m_window->statusBar());
    SimWall::instance().callLog().clear();
}

void tst_SenderCard::cleanup()
{
    m_status.reset();
    m_page.reset();
    MCSenderCard::prompts() = m_realPrompts;
}

void tst_SenderCard::rebuildBlocks()
{
    QCOMPARE(DAPI::ReadConnection(true, 1000), DAPI::ER_Success);
    QVERIFY(CorrectManger::documentOf(CardHandle::inUse())->initFromConnection(DAPI::GetConnection()));
}

// Form --------------------------------------------------------------------------------------------

void tst_SenderCard::construction()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("MCSenderCard"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Form"));
    QCOMPARE(m_page->size(), QSize(772, 655));
    auto *frame = child<QFrame>("frame_left");
    QVERIFY(frame && !frame->layout());
    auto *row = qobject_cast<QHBoxLayout *>(m_page->layout());
    QVERIFY(row);
    QCOMPARE(row->stretch(0), 12);
    QCOMPARE(row->stretch(1), 5);

    const QList<QPair<const char *, QString>> shown = {
        {"btnSwitchBypass", "Bypass"},       {"btnSwitch3_0Sys", "3.0 System"},     {"btnSwitchBlackScreen", "Black screen"},
        {"btnSwitchLockScreen", "Lock screen"}, {"btnLowDelay", "Low delay"},     {"btn10bitSource", "10Bit Source"},
        {"btnSwitch24BitGamma", "24Bit Gamma"}};
    for (const auto &entry : shown) {
        QCOMPARE(switchNamed(entry.first)->text(), entry.second);
        QVERIFY2(!switchNamed(entry.first)->isHidden(), entry.first);
    }
    for (const char *name : {"btnSwitchCorrect", "btnSwitchMaster", "btnSwitchSCS", "btnSwitchGap", "btnSwitchErrorBitRateClean"})
        QVERIFY2(switchNamed(name)->isHidden(), name);
    QVERIFY(child<QGroupBox>("groupBox_ZoomMode")->isHidden());
    QVERIFY(child<QPushButton>("CutoutSetpushButton")->isHidden());
    QCOMPARE(child<QGroupBox>("groupBox_3")->title(), QStringLiteral("Register Read/Write"));
    QCOMPARE(child<QSpinBox>("spinBoxRegLength")->minimum(), 1);
    QCOMPARE(child<QSpinBox>("CutoutWidthspinBox")->maximum(), 65535);
    QCOMPARE(child<QSpinBox>("CutoutHeightspinBox")->maximum(), 65535);

    // The other-settings dialog holds the video settings and the cutout.
    mcscothersetting *dialog = m_page->otherSettingDialog();
    QVERIFY(dialog && dialog->parent() == m_page.get());
    QCOMPARE(dialog->size(), QSize(380, 174));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Dialog"));
    QVERIFY(dialog->windowFlags() & Qt::FramelessWindowHint);
    auto *stack = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QCOMPARE(stack->widget(0)->objectName(), QStringLiteral("groupBox_FPGAVideoSetting"));
    QCOMPARE(stack->widget(1)->objectName(), QStringLiteral("groupBox_CutOut"));
    auto *resolutions = child<QComboBox>("comboBoxNT68400Resolutions");
    QCOMPARE(resolutions->itemText(0), QStringLiteral("3840 * 2160"));
    QCOMPARE(resolutions->itemData(1).toInt(), 1);
    QCOMPARE(child<QPushButton>("btnOK")->text(), QStringLiteral("Set"));

    // The position display: made without parent, the position buttons off until the blocks exist.
    QVERIFY(m_page->testPositionWindow());
    QVERIFY(!m_page->testPositionWindow()->parent());
    QVERIFY(!child<QPushButton>("btnTestModulePosition")->isEnabled());
    QVERIFY(!child<QPushButton>("btnTestLightbordPosition")->isEnabled());

    // After a refresh: icons, tool tips and the folded area.
    m_page->refreshPage();
    auto *red = child<QPushButton>("btnTestRed");
    QCOMPARE(red->toolTip(), QStringLiteral("Red"));
    QCOMPARE(red->iconSize(), QSize(40, 40));
    QVERIFY(!red->icon().pixmap(40, 40).isNull());
    QVERIFY(!child<QPushButton>("btn_TestAdvancedSetting")->icon().pixmap(16, 16).isNull());
    QCOMPARE(child<QFrame>("frameTestSet")->maximumHeight(), 180);
    QVERIFY(child<MCCusSwitchButton>("btnSwitchSCTestMode")->isChecked());
    QVERIFY(child<MCCusSwitchButton>("btnSwitchSCTestMode")->isHidden());
}

void tst_SenderCard::borrowedByOtherPages()
{
    QWidget *page = PageNavigator::instance()->page("PageMCSenderCard");
    QVERIFY(qobject_cast<MCSenderCard *>(page));
    // The colour page holds the 24-bit switch; the click still writes through this page.
    auto *gammaSwitch = PageNavigator::instance()->page("PageMCColorCtrl")->findChild<MCCusSwitchButton *>(
        QStringLiteral("btnSwitch24BitGamma"));
    QVERIFY(gammaSwitch);
    QVERIFY(!page->isAncestorOf(gammaSwitch));
    SimWall::instance().callLog().clear();
    gammaSwitch->click();
    QCOMPARE(callsOf(SimOp::WriteSC24BitGammaSwitch).size(), 1);
    QCOMPARE(cardOf().gamma24BitSwitch, quint8(gammaSwitch->isChecked() ? 1 : 0));
    gammaSwitch->click();

    // The colour page shows card 1's switch, and card 3 came into use since (connected while the
    // colour page showed, which it is not told): the click is for card 1, as every other control
    // of that page.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QCoreApplication::processEvents();
    QWidget *colour = PageNavigator::instance()->page("PageMCColorCtrl");
    QVERIFY(QMetaObject::invokeMethod(colour, "slot_ConnectItem", Q_ARG(QUuid, TestWall::uuidOf(1))));
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(3));
    gammaSwitch = colour->findChild<MCCusSwitchButton *>(QStringLiteral("btnSwitch24BitGamma"));
    const quint8 third = cardOf(3).gamma24BitSwitch;
    gammaSwitch->click();
    QCOMPARE(cardOf(1).gamma24BitSwitch, quint8(gammaSwitch->isChecked() ? 1 : 0));
    QCOMPARE(cardOf(3).gamma24BitSwitch, third);

    // The colour page heard that card 1 went, with no card left in use, and card 1 was connected
    // again before it heard of it: the colour page shows no card, and the click reaches none.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QVERIFY(qobject_cast<AbstractWidget *>(colour));
    static_cast<AbstractWidget *>(colour)->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(DAPI::ConnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);   // its notice not handled yet
    gammaSwitch->setSwitchStatus(false);
    SimWall::instance().callLog().clear();
    m_status->take();
    gammaSwitch->click();
    QVERIFY(callsOf(SimOp::WriteSC24BitGammaSwitch).isEmpty());
    QVERIFY(!gammaSwitch->isChecked());
    const QStringList told = m_status->take();
    QVERIFY2(told.contains(QStringLiteral("The page shows no sender card yet: nothing was done.")), qPrintable(told.join('|')));
    // Once it hears of card 1, the click is for card 1 again.
    const auto colourShows = [colour] {
        QUuid shown;
        QMetaObject::invokeMethod(colour, "shownCard", Q_RETURN_ARG(QUuid, shown));
        return shown;
    };
    QTRY_COMPARE(colourShows(), TestWall::uuidOf(1));
    gammaSwitch->setSwitchStatus(false);
    gammaSwitch->click();
    QCOMPARE(callsOf(SimOp::WriteSC24BitGammaSwitch).size(), 1);
    QCOMPARE(callsOf(SimOp::WriteSC24BitGammaSwitch).first().card, TestWall::uuidOf(1));

    // The colour page shown in the window: card 1 goes, with none left, and is connected again
    // while the page is shown. The page hears of it, and the click is for card 1.
    Core::Internal::MainWindow::setMode(1);
    m_window->findChild<QPushButton *>(QStringLiteral("btnColour"))->click();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    QTRY_VERIFY(colourShows().isNull());
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QTRY_COMPARE(colourShows(), TestWall::uuidOf(1));
    gammaSwitch->setSwitchStatus(false);
    SimWall::instance().callLog().clear();
    gammaSwitch->click();
    QCOMPARE(callsOf(SimOp::WriteSC24BitGammaSwitch).size(), 1);
    QCOMPARE(callsOf(SimOp::WriteSC24BitGammaSwitch).first().card, TestWall::uuidOf(1));
    Core::Internal::MainWindow::setMode(0);

    QVERIFY(TestWall::loadAndConnect());
    QCoreApplication::processEvents();
    for (const char *slot : {"slot_MasterSettingChecked(bool)", "slot_OtherSettingChangePage(int)", "slot_mangerResetStart()",
                             "slot_mangerResetDone()", "slot_EnterNavigatPage()"})
        QVERIFY2(page->metaObject()->indexOfSlot(slot) >= 0, slot);
}

// Switches ----------------------------------------------------------------------------------------

void tst_SenderCard::switchRows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<SimOp>("write");
    QTest::addColumn<CardState>("state");
    QTest::addColumn<SetCardState>("set");
    QTest::addColumn<bool>("refreshed");
    const auto settingsRow = [](const char *name, SimOp op, bool SimSenderSettings::*field) {
        QTest::newRow(name) << QString::fromLatin1(name) << op
                            << CardState([field](const SimSenderCard &card) { return card.settings.*field; })
                            << SetCardState([field](SimSenderCard &card, bool on) { card.settings.*field = on; }) << true;
    };
    const auto cardRow = [](const char *name, SimOp op, bool SimSenderCard::*field) {
        QTest::newRow(name) << QString::fromLatin1(name) << op
                            << CardState([field](const SimSenderCard &card) { return card.*field; })
                            << SetCardState([field](SimSenderCard &card, bool on) { card.*field = on; }) << true;
    };
    const auto byteRow = [](const char *name, SimOp op, quint8 SimSenderCard::*field, bool refreshed) {
        QTest::newRow(name) << QString::fromLatin1(name) << op
                            << CardState([field](const SimSenderCard &card) { return card.*field != 0; })
                            << SetCardState([field](SimSenderCard &card, bool on) { card.*field = on ? 1 : 0; })
                            << refreshed;
    };
    cardRow("btnSwitchBypass", SimOp::WriteHDMIByPassStatus, &SimSenderCard::hdmiByPass);
    settingsRow("btnSwitchBlackScreen", SimOp::WriteSCScreenBlack, &SimSenderSettings::screenBlack);
    settingsRow("btnSwitchLockScreen", SimOp::WriteSCScreenLock, &SimSenderSettings::screenLock);
    settingsRow("btnLowDelay", SimOp::WriteSCLowDelay, &SimSenderSettings::lowDelay);
    settingsRow("btnSwitchSCS", SimOp::WriteSCSpreadSpectrumSwitch, &SimSenderSettings::spreadSpectrum);
    cardRow("btnSwitchCorrect", SimOp::WriteSCCorrectionSwitch, &SimSenderCard::correctionSwitch);
    cardRow("btnSwitchGap", SimOp::WriteSCGapSwitch, &SimSenderCard::gapSwitch);
    byteRow("btn10bitSource", SimOp::WriteSC10BitSource, &SimSenderCard::tenBitSource, true);
    byteRow("btnSwitchErrorBitRateClean", SimOp::WriteSCErrorBitRateStatisticalSwitch, &SimSenderCard::errorStatisticsSwitch,
            true);
    byteRow("btnSwitch24BitGamma", SimOp::WriteSC24BitGammaSwitch, &SimSenderCard::gamma24BitSwitch, false);
    QTest::newRow("btnSwitch3_0Sys") << QStringLiteral("btnSwitch3_0Sys") << SimOp::WriteSCProtocolType
                                     << CardState([](const SimSenderCard &card) { return card.settings.protocolType != 0; })
                                     << SetCardState([](SimSenderCard &card, bool on) { card.settings.protocolType = on; })
                                     << true;
}

void tst_SenderCard::switchRows()
{
    QFETCH(QString, name);
    QFETCH(SimOp, write);
    QFETCH(CardState, state);
    QFETCH(SetCardState, set);
    QFETCH(bool, refreshed);
    MCCusSwitchButton *button = switchNamed(name.toLatin1().constData());

    // The refresh shows the card's state.
    changeCard([&](SimSenderCard &card) { set(card, true); });
    m_page->refreshPage();
    QCOMPARE(button->isChecked(), refreshed);
    QVERIFY(callsOf(write).isEmpty());
    if (!refreshed)
        button->setSwitchStatus(true);

    // A click writes the new state, with detection paused around it.
    m_status->take();
    takeCalls();
    button->click();
    QVERIFY(!button->isChecked());
    QVERIFY(!state(cardOf()));
    const QVector<SimCall> calls = takeCalls();
    QCOMPARE(opNames(calls), (QStringList{"StopCurrentUsingItemDetectServer", simOpName(write), "StartCurrentUsingItemDetectServer"}));
    QCOMPARE(calls.at(1).args, (QVariantList{0, true, 3000}));
    QCOMPARE(m_status->take(), QStringList{"Successful operation."});

    // A refused write puts the switch back and says so.
    SimWall::instance().faults().failNext(write);
    button->click();
    QVERIFY(!button->isChecked());
    QVERIFY(!state(cardOf()));
    QCOMPARE(m_status->take(), QStringList{"operation failed."});

    // Card 1 came into use since the page showed card 3, and the page was not told: the click is
    // for card 3, whose switch the page shows (also the 24-bit switch while the page holds it).
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->refreshPage();
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    button->setSwitchStatus(false);
    takeCalls();
    button->click();
    QVERIFY(state(cardOf(3)));
    QVERIFY(!state(cardOf(1)));
    QCOMPARE(callsOf(write).size(), 1);
    QCOMPARE(callsOf(write).at(0).card, TestWall::uuidOf(3));

    // A click that reaches neither card: the switch stays off, and the status bar says why.
    const auto refused = [&](const QString &why) {
        button->setSwitchStatus(false);
        m_status->take();
        takeCalls();
        button->click();
        QVERIFY(!button->isChecked());
        QVERIFY(!state(cardOf(1)));
        QVERIFY(callsOf(write).isEmpty());
        const QStringList told = m_status->take();
        QVERIFY2(told.contains(why), qPrintable(told.join('|')));
    };

    // Card 3 went before the page heard of it: nothing reaches card 1.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    refused(QStringLiteral("The card Card3 is no longer connected."));
    if (QTest::currentTestFailed())
        return;

    // The page heard that card 3 went, with no card left in use, and card 1 was connected since
    // before the page heard of it: the page shows no card, and the click reaches none.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(3));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    refused(QStringLiteral("The page shows no sender card yet: nothing was done."));
}

void tst_SenderCard::masterIsInverse()
{
    auto *master = switchNamed("btnSwitchMaster");
    // Default card value 1: not the master.
    m_page->refreshPage();
    QVERIFY(!master->isChecked());
    changeCard([](SimSenderCard &card) { card.settings.masterSwitch = 0; });
    m_page->refreshPage();
    QVERIFY(master->isChecked());

    takeCalls();
    master->click();
    QCOMPARE(cardOf().settings.masterSwitch, quint8(1));
    QCOMPARE(opNames(takeCalls()), QStringList{"WriteSCMasterSwitch"});   // no pause
    SimWall::instance().faults().failNext(SimOp::WriteSCMasterSwitch);
    master->click();
    QVERIFY(!master->isChecked());
    QCOMPARE(cardOf().settings.masterSwitch, quint8(1));
    QCOMPARE(m_status->take().last(), QStringLiteral("operation failed."));

    // The page heard that its card went, and the card was connected again before the page heard
    // of it: the page shows no card, and the click reaches none.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    takeCalls();
    m_status->take();
    master->click();
    QVERIFY(callsOf(SimOp::WriteSCMasterSwitch).isEmpty());
    QVERIFY(!master->isChecked());
    QVERIFY(m_status->take().contains(QStringLiteral("The page shows no sender card yet: nothing was done.")));

    // A sender-card row's master menu only shows the state.
    takeCalls();
    m_page->slot_MasterSettingChecked(true);
    QVERIFY(master->isChecked());
    QVERIFY(callsOf(SimOp::WriteSCMasterSwitch).isEmpty());
}

void tst_SenderCard::featureList_data()
{
    QTest::addColumn<QByteArray>("block");
    QTest::addColumn<bool>("threeZeroEnabled");
    QTest::addColumn<QString>("advice");
    // The card runs the 3.0 system without the 10-bit source. The switches show that; where the
    // receiving cards call for other settings the page says so, and nothing is written.
    QTest::newRow("2.0, 10 bits") << featureBlock(true, 0, true) << true
                                  << "The receiving cards call for the other setting of: 10Bit Source, 3.0 System. "
                                     "Click the switch to send it.";
    // The card runs the system the cards call for, which is the only one they take.
    QTest::newRow("3.3") << featureBlock(true, 2, false) << false << "";
    QTest::newRow("invalid") << featureBlock(false, 2, true) << true << "";
}

void tst_SenderCard::featureList()
{
    QFETCH(QByteArray, block);
    QFETCH(bool, threeZeroEnabled);
    QFETCH(QString, advice);
    changeCard([](SimSenderCard &card) { card.settings.protocolType = 1; });
    ReCardFeatureList::instance()->decodeFeatureList(block);
    StatusMessages shown(m_window->statusBar(), StatusMessages::Count::EachShown);
    m_page->refreshPage();

    auto *threeZeroSwitch = switchNamed("btnSwitch3_0Sys");
    QVERIFY(threeZeroSwitch->isChecked());
    QCOMPARE(threeZeroSwitch->isEnabled(), threeZeroEnabled);
    QVERIFY(!switchNamed("btn10bitSource")->isChecked());
    QVERIFY(switchNamed("btn10bitSource")->isEnabled());
    QVERIFY(callsOf(SimOp::WriteSC10BitSource).isEmpty());
    QVERIFY(callsOf(SimOp::WriteSCProtocolType).isEmpty());
    QCOMPARE(callsOf(SimOp::ReadSCProtocolType).size(), 1);
    QCOMPARE(callsOf(SimOp::ReadSC10BitSource).size(), 1);
    QCOMPARE(shown.take(), advice.isEmpty() ? QStringList() : QStringList{advice});
    // The user sends what the cards call for.
    if (threeZeroEnabled) {
        threeZeroSwitch->click();
        QCOMPARE(cardOf().settings.protocolType, quint8(0));
    }

    // A valid list with no card in use leaves both switches as they are and writes nothing.
    if (!advice.isEmpty()) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        takeCalls();
        threeZeroSwitch->setSwitchStatus(true);
        m_page->refreshPage();
        QVERIFY(threeZeroSwitch->isChecked());
        QVERIFY(callsOf(SimOp::WriteSCProtocolType).isEmpty());
        QVERIFY(callsOf(SimOp::WriteSC10BitSource).isEmpty());
    }
}

// The advice names what the receiving cards behind the card shown call for: a list read behind
// another card says nothing about this card's receiving cards.
void tst_SenderCard::adviceFromTheCardsOwnList()
{
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    // Card 1's receiving cards call for the 3.0 system and the 10-bit source; neither card runs them.
    changeCard([](SimSenderCard &card) { card.settings.protocolType = 0; }, 3);
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(1)));
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, 2, true));
    StatusMessages shown(m_window->statusBar(), StatusMessages::Count::EachShown);
    m_page->refreshPage();
    QCOMPARE(shown.take().filter(QStringLiteral("call for")).size(), 1);

    // Card 3 connected, its wiring not read (so its receiving cards were never asked): the list is
    // still card 1's.
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout);
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCOMPARE(ReCardFeatureList::instance()->card().id(), TestWall::uuidOf(1));
    QVERIFY(ReCardFeatureList::instance()->featureListIsValid());
    m_page->slot_ConnectItem();
    QCOMPARE(shown.take().filter(QStringLiteral("call for")), QStringList());
    QVERIFY(callsOf(SimOp::WriteSCProtocolType).isEmpty());
}

void tst_SenderCard::cardEventsWriteNothing_data()
{
    QTest::addColumn<QString>("event");
    QTest::newRow("page entered") << "enter";
    QTest::newRow("refresh") << "refresh";
    QTest::newRow("another card connected") << "connect";
    QTest::newRow("another card gone, A left in use") << "disconnect";
    QTest::newRow("a read that fails") << "timeout";
}

// Whatever happens to the cards, the page only reads: the switches show the cards' own values,
// also where the receiving cards' feature list calls for other ones.
void tst_SenderCard::cardEventsWriteNothing()
{
    QFETCH(QString, event);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    // The cards call for the 3.0 system and the 10-bit source; card 1 (A) runs neither.
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, 2, true));
    m_page->refreshPage();
    if (event == QLatin1String("disconnect")) {
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
        m_page->slot_ConnectItem();
    }
    const auto registersOf = [](int index) {
        const SimSenderCard card = cardOf(index);
        return std::make_tuple(card.settings, card.tenBitSource, card.gamma24BitSwitch, card.hdmiByPass,
                               card.correctionSwitch, card.gapSwitch, card.errorStatisticsSwitch, card.scRegisters);
    };
    const auto before = registersOf(1);
    takeCalls();

    if (event == QLatin1String("enter")) {
        m_page->slot_EnterNavigatPage();
    } else if (event == QLatin1String("refresh")) {
        m_page->refreshPage();
    } else if (event == QLatin1String("connect")) {
        QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
        m_page->slot_ConnectItem();
    } else if (event == QLatin1String("disconnect")) {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
        m_page->slot_DisConnectItem(TestWall::uuidOf(3));
        QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(1));
    } else {
        SimWall::instance().faults().failNext(SimOp::ReadSC10BitSource, SimFault::Timeout);
        m_page->refreshPage();
    }

    QVERIFY(registersOf(1) == before);
    const QStringList writes = opNames(takeCalls()).filter(QRegularExpression(QStringLiteral("^Write")));
    QVERIFY2(writes.isEmpty(), qPrintable(writes.join(QLatin1Char(' '))));
    if (event != QLatin1String("connect")) {
        QVERIFY(!switchNamed("btnSwitch3_0Sys")->isChecked());
        QVERIFY(switchNamed("btnSwitch3_0Sys")->isEnabled());
    }
}

void tst_SenderCard::cardClasses_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<bool>("secondCard");
    QTest::addColumn<bool>("blackAndLowDelay");
    QTest::addColumn<bool>("dcPage");
    QTest::newRow("16") << 16 << false << false << false;
    QTest::newRow("9") << 9 << false << false << false;
    QTest::newRow("2") << 2 << false << true << false;
    QTest::newRow("7") << 7 << false << true << true;
    // The card in use decides, whatever other card is in use beside it.
    QTest::newRow("7 in use with another card") << 7 << true << true << true;
}

void tst_SenderCard::cardClasses()
{
    QFETCH(int, cardClass);
    QFETCH(bool, secondCard);
    QFETCH(bool, blackAndLowDelay);
    QFETCH(bool, dcPage);
    changeCard([cardClass](SimSenderCard &card) { card.identity.senderCardClass = cardClass; });
    if (secondCard) {
        changeCard([](SimSenderCard &card) { card.identity.senderCardClass = 2; }, 2);
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
        QCOMPARE(DAPI::GetUsingItemList().size(), 2);
    }
    m_page->refreshPage();
    for (const char *name : {"btnSwitchBlackScreen", "btnLowDelay"}) {
        QCOMPARE(switchNamed(name)->isEnabled(), blackAndLowDelay);
        QCOMPARE(switchNamed(name)->isCheckable(), blackAndLowDelay);
    }
    QCOMPARE(child<QStackedWidget>("stackedWidge_TestMode")->currentIndex(), dcPage ? 1 : 0);
    QCOMPARE(child<QGroupBox>("groupBox_Switch")->isHidden(), dcPage);
    QCOMPARE(child<QFrame>("frameTestSet")->maximumHeight(), dcPage ? QWIDGETSIZE_MAX : 180);
    QCOMPARE(child<QWidget>("radioButton_DC_Custom")->isHidden(), !dcPage);

    // No card in use: both usable again.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    if (secondCard)
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    m_page->refreshPage();
    QVERIFY(switchNamed("btnSwitchBlackScreen")->isEnabled());
    QVERIFY(switchNamed("btnLowDelay")->isCheckable());
}

void tst_SenderCard::disconnect()
{
    changeCard([](SimSenderCard &card) {
        card.hdmiByPass = true;
        card.settings.screenBlack = true;
        card.settings.masterSwitch = 0;
    });
    m_page->refreshPage();
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(QStringLiteral("01 02"));
    child<QLineEdit>("lineEditRegAddr")->setText(QStringLiteral("2A"));
    child<QSpinBox>("spinBoxRegLength")->setValue(9);
    child<QSpinBox>("CutoutWidthspinBox")->setValue(100);
    m_page->slot_OtherSettingChangePage(1);
    QVERIFY(m_page->otherSettingDialog()->isVisible());
    click("btnTestRed");
    takeCalls();

    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(takeCalls().isEmpty());
    QVERIFY(switchNamed("btnSwitchBypass")->isChecked());
    for (const char *name : {"btnSwitchBlackScreen", "btnSwitchMaster", "btnSwitch3_0Sys"})
        QVERIFY2(!switchNamed(name)->isChecked(), name);
    QVERIFY(child<QRegExpTextBrowser>("textBrowserReg")->toPlainText().isEmpty());
    QCOMPARE(child<QLineEdit>("lineEditRegAddr")->text(), QStringLiteral("0"));
    QCOMPARE(child<QSpinBox>("spinBoxRegLength")->value(), 1);
    QCOMPARE(child<QSpinBox>("CutoutWidthspinBox")->value(), 0);
    QVERIFY(child<QPushButton>("btnTestNormal")->isChecked());
    QVERIFY(m_page->otherSettingDialog()->isHidden());
    QVERIFY(!m_page->testPositionWindow());
    QVERIFY(!child<QPushButton>("btnTestModulePosition")->isEnabled());

    // Cards 1 and 3 in use, card 3 the page's: card 1 going leaves the page showing card 3.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    changeCard([](SimSenderCard &card) { card.settings.screenBlack = true; }, 3);
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->refreshPage();
    QVERIFY(switchNamed("btnSwitchBlackScreen")->isChecked());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(switchNamed("btnSwitchBlackScreen")->isChecked());
    // Card 1 in use again, then card 3 gone: the page shows card 1, read afresh.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->refreshPage();
    changeCard([](SimSenderCard &card) { card.settings.screenLock = true; }, 1);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(3));
    QVERIFY(!switchNamed("btnSwitchBlackScreen")->isChecked());
    QVERIFY(switchNamed("btnSwitchLockScreen")->isChecked());
    // Card 3 in use again and the page entered, its lock and bypass reads unanswered: the switches
    // show nothing of card 1.
    changeCard([](SimSenderCard &card) { card.hdmiByPass = true; }, 1);
    m_page->refreshPage();
    QVERIFY(switchNamed("btnSwitchBypass")->isChecked());
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    SimWall::instance().faults().failNext(SimOp::ReadSCScreenLock, SimFault::Timeout);
    SimWall::instance().faults().failNext(SimOp::ReadHDMIByPassStatus, SimFault::Timeout);
    m_page->refreshPage();
    QVERIFY(!switchNamed("btnSwitchLockScreen")->isChecked());
    QVERIFY(!switchNamed("btnSwitchBypass")->isChecked());
}

void tst_SenderCard::zoom()
{
    changeCard([](SimSenderCard &card) {
        card.settings.zoomMode = true;
        card.settings.zoomSize = QSize(640, 480);
    });
    m_page->refreshPage();
    QVERIFY(switchNamed("btnSwitchZoomMode")->isChecked());
    QVERIFY(!child<QSpinBox>("spinBoxZoomWidht")->isHidden());
    QCOMPARE(child<QSpinBox>("spinBoxZoomWidht")->value(), 640);
    QCOMPARE(child<QSpinBox>("spinBoxZoomHeight")->value(), 480);

    child<QSpinBox>("spinBoxZoomHeight")->setValue(400);
    takeCalls();
    click("btnZoomSizeSend");
    QCOMPARE(opNames(takeCalls()), QStringList{"WriteSCZoomSize"});
    QCOMPARE(cardOf().settings.zoomSize, QSize(640, 400));

    SimWall::instance().faults().failNext(SimOp::WriteSCZoomMode);
    click("btnSwitchZoomMode");
    QVERIFY(switchNamed("btnSwitchZoomMode")->isChecked());
    QVERIFY(child<QSpinBox>("spinBoxZoomWidht")->isHidden());   // the row follows the click
    click("btnSwitchZoomMode");
    QVERIFY(!cardOf().settings.zoomMode);

    // Card 3 comes into use, its zoom on and its zoom size, or its zoom, unread: card 1's size is
    // not offered as card 3's, nor sent to it.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    for (const int card : {1, 3}) {
        changeCard([card](SimSenderCard &sender) {
            sender.settings.zoomMode = true;
            sender.settings.zoomSize = card == 1 ? QSize(640, 400) : QSize(320, 240);
        }, card);
    }
    m_page->refreshPage();
    QCOMPARE(child<QSpinBox>("spinBoxZoomHeight")->value(), 400);
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    for (const SimOp unread : {SimOp::ReadSCZoomSize, SimOp::ReadSCZoomMode}) {
        SimWall::instance().faults().failNext(unread, SimFault::Timeout);
        m_page->refreshPage();
        QVERIFY2(child<QPushButton>("btnZoomSizeSend")->isHidden(), qPrintable(simOpName(unread)));
        QVERIFY(child<QSpinBox>("spinBoxZoomWidht")->isHidden());
    }
    // Switched off and on again with the size unread: still not offered; read, card 3's own.
    QVERIFY(switchNamed("btnSwitchZoomMode")->isChecked());
    click("btnSwitchZoomMode");
    SimWall::instance().faults().failNext(SimOp::ReadSCZoomSize, SimFault::Timeout);
    click("btnSwitchZoomMode");
    QVERIFY(cardOf(3).settings.zoomMode);
    QVERIFY(child<QPushButton>("btnZoomSizeSend")->isHidden());
    QCOMPARE(cardOf(3).settings.zoomSize, QSize(320, 240));
    m_page->refreshPage();
    QCOMPARE(child<QSpinBox>("spinBoxZoomWidht")->value(), 320);
    QVERIFY(!child<QPushButton>("btnZoomSizeSend")->isHidden());
}

// Test patterns -----------------------------------------------------------------------------------

void tst_SenderCard::patternRead()
{
    changeCard([](SimSenderCard &card) {
        card.settings.selfTestMode = 204;
        card.settings.selfTestSpeed = 2;
    });
    m_page->refreshPage();
    QVERIFY(child<QPushButton>("btnTestLeftSlash")->isChecked());
    // A moving pattern: its speed is shown as the user counts it, without being written back.
    QCOMPARE(child<QSpinBox>("spinBoxSpeed")->value(), 5);
    QVERIFY(callsOf(SimOp::WriteSCSelfTestModeSpeed).isEmpty());

    // A code that names no pattern checks nothing.
    MCSenderCard fresh;
    changeCard([](SimSenderCard &card) { card.settings.selfTestMode = 7; });
    fresh.refreshPage();
    QCOMPARE(fresh.findChild<QPushButton *>(QStringLiteral("btnTestNormal"))->group()->checkedId(), -1);
}

void tst_SenderCard::patternClicks()
{
    m_page->refreshPage();
    takeCalls();
    click("btnTestRed");
    QCOMPARE(opNames(takeCalls()), QStringList{"WriteSCSelfTestMode"});
    QCOMPARE(cardOf().settings.selfTestMode, quint8(194));
    QCOMPARE(m_status->take(), QStringList{"Successful operation."});

    // With the card's test mode off only Normal goes out.
    child<MCCusSwitchButton>("btnSwitchSCTestMode")->setChecked(false);
    click("btnTestGreen");
    QVERIFY(takeCalls().isEmpty());
    QVERIFY(child<QPushButton>("btnTestGreen")->isChecked());
    click("btnTestNormal");
    QCOMPARE(cardOf().settings.selfTestMode, quint8(255));

    // Turning the test mode on sends the checked pattern, and a moving one's speed.
    click("btnTestVerticalSlash");
    child<QSpinBox>("spinBoxSpeed")->blockSignals(true);
    child<QSpinBox>("spinBoxSpeed")->setValue(6);
    child<QSpinBox>("spinBoxSpeed")->blockSignals(false);
    takeCalls();
    click("btnSwitchSCTestMode");
    QCOMPARE(opNames(takeCalls()), (QStringList{"WriteSCSelfTestMode", "WriteSCSelfTestModeSpeed"}));
    QCOMPARE(cardOf().settings.selfTestMode, quint8(200));
    QCOMPARE(cardOf().settings.selfTestSpeed, quint8(1));

    SimWall::instance().faults().failNext(SimOp::WriteSCSelfTestMode);
    m_status->take();
    click("btnTestBlue");
    QVERIFY(child<QPushButton>("btnTestBlue")->isChecked());
    QCOMPARE(m_status->take(), QStringList{"operation failed."});

    // The page heard that its card went, and the card was connected again before the page heard
    // of it: Normal, which always goes out, reaches no card while the page shows none.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    takeCalls();
    m_status->take();
    click("btnTestNormal");
    QVERIFY(callsOf(SimOp::WriteSCSelfTestMode).isEmpty());
    const QStringList told = m_status->take();
    QVERIFY2(told.contains(QStringLiteral("The page shows no sender card yet: nothing was done.")), qPrintable(told.join('|')));
}

void tst_SenderCard::noCardShownActions_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<SimOp>("write");
    QTest::newRow("zoom size send") << "zoomSize" << SimOp::WriteSCZoomSize;
    QTest::newRow("zoom switch") << "zoomMode" << SimOp::WriteSCZoomMode;
    QTest::newRow("test-mode switch") << "testMode" << SimOp::WriteSCSelfTestMode;
    QTest::newRow("test speed") << "speed" << SimOp::WriteSCSelfTestModeSpeed;
    QTest::newRow("DC self test") << "dcTest" << SimOp::WriteDCSelfTestMode;
}

// The page heard that its card went, with no card left in use, and the card was connected again
// before the page heard of it: the page shows no card, and what the user does there reaches none.
// Once the page hears of the card, the same action reaches it.
void tst_SenderCard::noCardShownActions()
{
    QFETCH(QString, action);
    QFETCH(SimOp, write);
    changeCard([&action](SimSenderCard &card) {
        card.settings.zoomMode = false;
        card.settings.selfTestMode = 200;   // a moving pattern: its speed goes with it
        if (action == QLatin1String("dcTest"))
            card.identity.senderCardClass = 7;
    });
    m_page->refreshPage();
    click("btn_TestAdvancedSetting");

    const auto act = [&] {
        if (action == QLatin1String("zoomSize")) {
            click("btnZoomSizeSend");
        } else if (action == QLatin1String("zoomMode")) {
            switchNamed("btnSwitchZoomMode")->setSwitchStatus(false);
            click("btnSwitchZoomMode");
        } else if (action == QLatin1String("testMode")) {
            switchNamed("btnSwitchSCTestMode")->setSwitchStatus(false);
            click("btnSwitchSCTestMode");
        } else if (action == QLatin1String("speed")) {
            switchNamed("btnSwitchSCTestMode")->setSwitchStatus(true);
            auto *speed = child<QSpinBox>("spinBoxSpeed");
            speed->setValue(speed->value() == 3 ? 4 : 3);
        } else {
            click(child<QRadioButton>("radioButton_DC_Horizontal")->isChecked() ? "radioButton_DC_R"
                                                                                : "radioButton_DC_Horizontal");
        }
    };

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    takeCalls();
    m_status->take();
    act();
    QVERIFY(callsOf(write).isEmpty());
    const QStringList told = m_status->take();
    QVERIFY2(told.contains(QStringLiteral("The page shows no sender card yet: nothing was done.")), qPrintable(told.join('|')));
    if (action == QLatin1String("zoomMode") || action == QLatin1String("testMode"))
        QVERIFY(!switchNamed(action == QLatin1String("zoomMode") ? "btnSwitchZoomMode" : "btnSwitchSCTestMode")->isChecked());

    m_page->slot_ConnectItem();
    takeCalls();
    act();
    QCOMPARE(callsOf(write).size(), 1);
    QCOMPARE(callsOf(write).first().card, TestWall::uuidOf(1));
}

void tst_SenderCard::heights_data()
{
    QTest::addColumn<bool>("unfold");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("speedRow");
    QTest::newRow("folded, colour") << false << QStringLiteral("btnTestRed") << 180 << false;
    QTest::newRow("folded, moving") << false << QStringLiteral("btnTestLeftSlash") << 180 << false;
    QTest::newRow("unfolded, colour") << true << QStringLiteral("btnTestRed") << 280 << false;
    QTest::newRow("unfolded, moving") << true << QStringLiteral("btnTestVerticalSlash") << 314 << true;
    QTest::newRow("unfolded, gradient") << true << QStringLiteral("btnTestGradientWhite") << 280 << false;
}

void tst_SenderCard::heights()
{
    QFETCH(bool, unfold);
    QFETCH(QString, pattern);
    QFETCH(int, height);
    QFETCH(bool, speedRow);
    m_page->refreshPage();
    if (unfold) {
        click("btn_TestAdvancedSetting");
        QVERIFY(!child<QFrame>("gridFrame_More")->isHidden());
    }
    click(pattern.toLatin1().constData());
    QCOMPARE(child<QFrame>("frameTestSet")->maximumHeight(), height);
    QCOMPARE(!child<QFrame>("gridFrame_TestSetting")->isHidden(), speedRow);
    QVERIFY(child<QWidget>("hSliderSpace")->isHidden());

    // Folding hides the extra rows; the next refresh folds again.
    if (unfold) {
        click("btn_TestAdvancedSetting");
        QCOMPARE(child<QFrame>("frameTestSet")->maximumHeight(), 180);
        QVERIFY(child<QFrame>("gridFrame_TestSetting")->isHidden());
        click("btn_TestAdvancedSetting");
        m_page->refreshPage();
        QVERIFY(!child<QPushButton>("btn_TestAdvancedSetting")->isChecked());
        QVERIFY(child<QFrame>("gridFrame_More")->isHidden());
    }
}

void tst_SenderCard::patternTilesWhole_data()
{
    QTest::addColumn<bool>("unfold");
    QTest::addColumn<QString>("pattern");
    QTest::newRow("folded") << false << QStringLiteral("btnTestRed");
    QTest::newRow("unfolded, colour") << true << QStringLiteral("btnTestRed");
    QTest::newRow("unfolded, moving") << true << QStringLiteral("btnTestVerticalSlash");
}

// Drawn as the user sees it, the test area is tall enough for every row of pattern tiles it shows:
// no tile lies over another or is cut by the area's edge.
void tst_SenderCard::patternTilesWhole()
{
    QFETCH(bool, unfold);
    QFETCH(QString, pattern);
    const ProgramStyle style;
    QVERIFY(style.loaded);
    m_page->resize(1000, 700);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->refreshPage();
    if (unfold)
        click("btn_TestAdvancedSetting");
    click(pattern.toLatin1().constData());
    auto *area = child<QFrame>("frameTestSet");
    QTRY_VERIFY(area->height() <= area->maximumHeight() && !area->testAttribute(Qt::WA_PendingResizeEvent));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QStringList cut;
    QList<QRect> before;
    for (QPushButton *tile : area->findChildren<QPushButton *>()) {
        if (!tile->isVisible() || !tile->objectName().startsWith(QLatin1String("btnTest")))
            continue;
        const QRect placed(tile->mapTo(area, QPoint()), tile->size());
        const bool covered = std::any_of(before.cbegin(), before.cend(), [&placed](const QRect &other) { return other.intersects(placed); });
        if (covered || !area->rect().contains(placed))
            cut << QStringLiteral("%1 at %2,%3 %4 x %5 in %6 high").arg(tile->objectName()).arg(placed.x()).arg(placed.y())
                       .arg(placed.width()).arg(placed.height()).arg(area->height());
        before << placed;
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void tst_SenderCard::speedOnRelease()
{
    m_page->refreshPage();
    click("btn_TestAdvancedSetting");
    click("btnTestVerticalSlash");
    auto *slider = child<QSlider>("hSliderSpeed");
    takeCalls();
    slider->setSliderDown(true);
    for (int value : {1, 2, 3})
        slider->setValue(value);
    QVERIFY(callsOf(SimOp::WriteSCSelfTestModeSpeed).isEmpty());
    QCOMPARE(child<QSpinBox>("spinBoxSpeed")->value(), 3);
    slider->setSliderDown(false);
    QCOMPARE(callsOf(SimOp::WriteSCSelfTestModeSpeed).size(), 1);
    QCOMPARE(callsOf(SimOp::WriteSCSelfTestModeSpeed).first().args, (QVariantList{4, false, 2000}));

    // Typed into the box: written at once; 7 is the card's 0.
    takeCalls();
    child<QSpinBox>("spinBoxSpeed")->setValue(7);
    QCOMPARE(callsOf(SimOp::WriteSCSelfTestModeSpeed).size(), 1);
    QCOMPARE(cardOf().settings.selfTestSpeed, quint8(0));
    QCOMPARE(slider->value(), 7);
}

void tst_SenderCard::positionDisplay()
{
    m_page->refreshPage();
    // Before the connection page has built the blocks: no screen.
    child<QPushButton>("btnTestModulePosition")->setEnabled(true);
    click("btnTestModulePosition");
    QCOMPARE(m_told, QStringList{"Screen not identified"});
    QCOMPARE(m_warned, m_told);
    QCOMPARE(m_over, QStringList{"page"});
    QVERIFY(m_page->testPositionWindow()->isHidden());
    child<QPushButton>("btnTestModulePosition")->setChecked(false);
    m_told.clear();

    rebuildBlocks();
    m_page->slot_mangerResetStart();
    m_page->slot_mangerResetDone();
    TestPositionWnd *display = m_page->testPositionWindow();
    QVERIFY(display && child<QPushButton>("btnTestLightbordPosition")->isEnabled());
    if (display->lightBoardCount() < 1) {
        click("btnTestLightbordPosition");
        QCOMPARE(m_told, QStringList{"Light board width and height not identified"});
        QVERIFY(display->isHidden());
        child<QPushButton>("btnTestLightbordPosition")->setChecked(false);
        m_told.clear();
    }

    // With the green pattern on, the display shows; once it has painted, the wall goes back to
    // Normal.
    click("btnTestGreen");
    child<QSpinBox>("spinBox_startX")->setValue(10);
    click("btnTestModulePosition");
    QVERIFY(m_told.isEmpty());
    QVERIFY(display->isVisible());
    QCOMPARE(display->pos(), QPoint(10, 0));
    QVERIFY(child<QPushButton>("btnTestModulePosition")->isChecked());
    QVERIFY(!child<QFrame>("gridFrame_testPCSet")->isHidden());
    QCOMPARE(child<QFrame>("frameTestSet")->maximumHeight(), 180 + 34);
    QTRY_VERIFY(child<QPushButton>("btnTestNormal")->isChecked());
    QCOMPARE(cardOf().settings.selfTestMode, quint8(255));
    QCOMPARE(callsOf(SimOp::WriteSCSelfTestMode).last().args, (QVariantList{255, true, 2000}));
    // Further paints change nothing.
    const int writes = callsOf(SimOp::WriteSCSelfTestMode).size();
    QSignalSpy painted(display, &TestPositionWnd::paintDone);
    display->repaint();
    QCOMPARE(painted.count(), 1);
    // The page hears the paint through a queued call: a call queued after it has run once that one has.
    bool heard = false;
    QMetaObject::invokeMethod(m_page.get(), [&heard] { heard = true; }, Qt::QueuedConnection);
    QTRY_VERIFY(heard);
    QCOMPARE(callsOf(SimOp::WriteSCSelfTestMode).size(), writes);

    // A pattern choice hides the display; a new wiring closes it.
    click("btnTestRed");
    QVERIFY(display->isHidden());
    QVERIFY(!child<QPushButton>("btnTestModulePosition")->isChecked());
    const QPointer<TestPositionWnd> closed(display);
    m_page->slot_mangerResetStart();
    QVERIFY(!m_page->testPositionWindow());
    QVERIFY(!child<QPushButton>("btnTestModulePosition")->isEnabled());
    QTRY_VERIFY(!closed);

    // Blocks dropped without a new wiring (another grid typed on the connection page) close it
    // the same way: it has nothing left to show.
    rebuildBlocks();
    m_page->slot_mangerResetDone();
    click("btnTestModulePosition");
    const QPointer<TestPositionWnd> emptied(m_page->testPositionWindow());
    QVERIFY(emptied && emptied->isVisible());
    CorrectManger::documentOf(CardHandle::inUse())->dropBlocks();
    QVERIFY(!m_page->testPositionWindow());
    QVERIFY(!child<QPushButton>("btnTestModulePosition")->isEnabled());
    QVERIFY(!child<QPushButton>("btnTestLightbordPosition")->isEnabled());
    QTRY_VERIFY(!emptied);
}

void tst_SenderCard::paintDeletesDisplay()
{
    m_page->refreshPage();
    rebuildBlocks();
    m_page->slot_mangerResetDone();
    click("btnTestGreen");
    const QPointer<TestPositionWnd> display(m_page->testPositionWindow());
    // The card in use goes while the page waits after the display's paint.
    bool disconnected = false;
    connect(display.data(), &TestPositionWnd::paintDone, this, [&] {
        QTimer::singleShot(20, m_page.get(), [&] {
            m_page->slot_DisConnectItem(TestWall::uuidOf(1));
            disconnected = true;
        });
    });
    click("btnTestModulePosition");
    QTRY_VERIFY(disconnected);
    QTRY_VERIFY(!display);
    QVERIFY(!m_page->testPositionWindow());
    // The page's wait after the paint ends with the normal pattern chosen, the display gone.
    QTRY_VERIFY(child<QPushButton>("btnTestNormal")->isChecked());
}

void tst_SenderCard::normalAfterPaintGoesToItsCard_data()
{
    QTest::addColumn<bool>("pageTurns");
    QTest::newRow("card 3 comes into use") << false;
    // As the main window has the page do when it is the page shown: the page shows card 3's pattern.
    QTest::newRow("card 3 comes into use, the page turns to it") << true;
}

void tst_SenderCard::normalAfterPaintGoesToItsCard()
{
    QFETCH(bool, pageTurns);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    changeCard([](SimSenderCard &card) { card.settings.selfTestMode = 194; }, 3);
    m_page->refreshPage();
    rebuildBlocks();
    m_page->slot_mangerResetDone();
    click("btnTestGreen");
    // Card 3 comes into use while the page waits after the display's paint.
    bool connected = false;
    connect(m_page->testPositionWindow(), &TestPositionWnd::paintDone, this, [&] {
        QTimer::singleShot(20, m_page.get(), [&] {
            connected = TestWall::connect(TestWall::uuidOf(3));
            if (pageTurns)
                m_page->slot_ConnectItem();
        });
    });
    click("btnTestModulePosition");
    QTRY_VERIFY(connected);
    QTRY_COMPARE(cardOf(1).settings.selfTestMode, quint8(255));
    QCOMPARE(cardOf(3).settings.selfTestMode, quint8(194));
    QVERIFY(child<QPushButton>(pageTurns ? "btnTestRed" : "btnTestNormal")->isChecked());
}

void tst_SenderCard::dcSelfTest()
{
    changeCard([](SimSenderCard &card) {
        card.identity.senderCardClass = 7;
        card.settings.dcSelfTestOn = true;
        card.settings.dcSelfTestMode = 0;
        card.settings.dcSelfTestValues = {1, 2, 3};
    });
    m_page->refreshPage();
    QVERIFY(child<QRadioButton>("radioButton_DC_Custom")->isChecked());
    QVERIFY(!child<QWidget>("widgetDcCustomValue")->isHidden());
    QCOMPARE(child<QSpinBox>("spinBoxBrightness_YorG")->value(), 2);
    QCOMPARE(child<QSlider>("hSliderBrightness_ZorB")->value(), 3);
    QVERIFY(callsOf(SimOp::WriteDCSelfTestMode).isEmpty());

    // One write per value change, with the twin following.
    child<QSlider>("hSliderBrightness_XorR")->setValue(1000);
    QCOMPARE(callsOf(SimOp::WriteDCSelfTestMode).size(), 1);
    QCOMPARE(callsOf(SimOp::WriteDCSelfTestMode).first().args, (QVariantList{true, 0, 1000, 2, 3, true, 2000}));
    QCOMPARE(child<QSpinBox>("spinBoxBrightness_XorR")->value(), 1000);

    takeCalls();
    click("radioButton_DC_Horizontal");
    QVERIFY(child<QWidget>("widgetDcCustomValue")->isHidden());
    QCOMPARE(cardOf().settings.dcSelfTestMode, quint8(5));
    click("radioButton_DC_Normal");
    QVERIFY(!cardOf().settings.dcSelfTestOn);
    QCOMPARE(cardOf().settings.dcSelfTestMode, quint8(1));

    // Card 1 runs a custom test; card 2 (class 7, its picture) comes into use and its read times
    // out: the controls show nothing of card 1's test, and a slider move carries none of it to card 2.
    changeCard([](SimSenderCard &card) {
        card.settings.dcSelfTestOn = true;
        card.settings.dcSelfTestMode = 0;
        card.settings.dcSelfTestValues = {100, 200, 300};
    });
    m_page->refreshPage();
    QVERIFY(child<QRadioButton>("radioButton_DC_Custom")->isChecked());
    changeCard([](SimSenderCard &card) { card.identity.senderCardClass = 7; }, 2);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    SimWall::instance().faults().failNext(SimOp::ReadDCSelfTestMode, SimFault::Timeout);
    m_page->slot_ConnectItem();
    QVERIFY(child<QRadioButton>("radioButton_DC_Normal")->isChecked());
    QVERIFY(child<QWidget>("widgetDcCustomValue")->isHidden());
    QCOMPARE(child<QSpinBox>("spinBoxBrightness_XorR")->value(), 0);
    QCOMPARE(child<QSlider>("hSliderBrightness_ZorB")->value(), 0);
    child<QSlider>("hSliderBrightness_YorG")->setValue(250);
    const SimSenderSettings second = cardOf(2).settings;
    QVERIFY(!second.dcSelfTestOn || second.dcSelfTestMode != 0);
    for (quint16 value : second.dcSelfTestValues)
        QVERIFY(value != 100 && value != 300);
    QCOMPARE(cardOf(1).settings.dcSelfTestValues, (std::array<quint16, 3>{100, 200, 300}));

    // Card 1 back in use while the page still shows card 2: the DC test goes on to card 2 alone.
    QCOMPARE(DAPI::SetUsingItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    takeCalls();
    click("radioButton_DC_Custom");
    child<QSpinBox>("spinBoxBrightness_ZorB")->setValue(700);
    QCOMPARE(callsOf(SimOp::WriteDCSelfTestMode).size(), 2);
    QVERIFY(cardOf(2).settings.dcSelfTestOn);
    QCOMPARE(cardOf(2).settings.dcSelfTestMode, quint8(0));
    QCOMPARE(cardOf(2).settings.dcSelfTestValues, (std::array<quint16, 3>{0, 250, 700}));
    QVERIFY(cardOf(1).settings.dcSelfTestOn);
    QCOMPARE(cardOf(1).settings.dcSelfTestMode, quint8(0));
    QCOMPARE(cardOf(1).settings.dcSelfTestValues, (std::array<quint16, 3>{100, 200, 300}));
}

// Register tool -----------------------------------------------------------------------------------

void tst_SenderCard::registerTool_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("text");
    QTest::addColumn<quint32>("written");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("padded") << QStringLiteral("10") << 4 << QStringLiteral("01 02") << 16u << QByteArray::fromHex("01020000");
    QTest::newRow("cut") << QStringLiteral("10") << 4 << QStringLiteral("01 02 03\n04 05") << 16u << QByteArray::fromHex("01020304");
    QTest::newRow("hex address") << QStringLiteral("2A") << 1 << QStringLiteral("ff") << 42u << QByteArray::fromHex("ff");
    QTest::newRow("empty address") << QStringLiteral("") << 2 << QStringLiteral("7 8") << 0u << QByteArray::fromHex("0708");
}

void tst_SenderCard::registerTool()
{
    QFETCH(QString, address);
    QFETCH(int, length);
    QFETCH(QString, text);
    QFETCH(quint32, written);
    QFETCH(QByteArray, bytes);
    child<QLineEdit>("lineEditRegAddr")->setText(address);
    child<QSpinBox>("spinBoxRegLength")->setValue(length);
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(text);
    click("btnRegWrite");
    QCOMPARE(callsOf(SimOp::WriteSCFPGARegister).size(), 1);
    QCOMPARE(callsOf(SimOp::WriteSCFPGARegister).first().args.value(0).toUInt(), written);
    QCOMPARE(cardOf().readRegisters(written, bytes.size()), bytes);
    QCOMPARE(m_status->take(), QStringList{"Successful operation."});

    // A text that is no whole bytes, or holds none, sends nothing.
    for (const QString &refused : {QStringLiteral("123"), QString(), QStringLiteral(" \n ")}) {
        takeCalls();
        child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(refused);
        click("btnRegWrite");
        QVERIFY2(callsOf(SimOp::WriteSCFPGARegister).isEmpty(), qPrintable(refused));
        QCOMPARE(m_status->take(), QStringList{"operation failed."});
    }
}

void tst_SenderCard::registerRead()
{
    changeCard([](SimSenderCard &card) { card.writeRegisters(0x2A, QByteArray::fromHex("80073804")); });
    child<QLineEdit>("lineEditRegAddr")->setText(QStringLiteral("2a"));
    child<QSpinBox>("spinBoxRegLength")->setValue(4);
    click("btnRegRead");
    QCOMPARE(child<QRegExpTextBrowser>("textBrowserReg")->toPlainText(), VDLUIHelper::byteArrayToHexStr(QByteArray::fromHex("80073804")));
    QCOMPARE(m_status->take(), QStringList{"Successful operation."});
    QCOMPARE(callsOf(SimOp::ReadSCFPGARegister).first().args, (QVariantList{42u, 4, true, 2000}));

    SimWall::instance().faults().failNext(SimOp::ReadSCFPGARegister, SimFault::Timeout);
    child<QSpinBox>("spinBoxRegLength")->setValue(16);
    click("btnRegRead");
    QVERIFY(child<QRegExpTextBrowser>("textBrowserReg")->toPlainText().isEmpty());
    QCOMPARE(m_status->take(), QStringList{"operation failed."});
}

void tst_SenderCard::registerExport()
{
    // Nothing to export: no dialog.
    click("btnRegExport");
    QVERIFY(m_asked.isEmpty());

    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(QStringLiteral("01 02 ff"));
    const QString path = m_dir.filePath(QStringLiteral("reg.bin"));
    m_choices = {MCSenderCard::FileChoice{path, {}}};
    click("btnRegExport");
    QCOMPARE(m_asked, QStringList{QStringLiteral("Save File|%1|Register File(*.bin)").arg(m_dir.path())});
    QCOMPARE(appSettings().lastOpenPath, m_dir.path());
    QCOMPARE(m_told, QStringList{"Export success."});
    QVERIFY(m_warned.isEmpty());
    QCOMPARE(m_over, QStringList{"page"});
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray::fromHex("0102ff"));

    // A file that cannot be opened, or not written whole: the earlier export stays as it was.
    m_told.clear();
    m_choices = {MCSenderCard::FileChoice{m_dir.filePath(QStringLiteral("absent/reg.bin")), {}},
                 MCSenderCard::FileChoice{path, {}}};
    click("btnRegExport");
    child<QRegExpTextBrowser>("textBrowserReg")->setPlainText(QStringLiteral("aa ").repeated(64));
    const QStringList before = FileFaults::entries(m_dir.path());
    {
        const FileFaults::SizeLimit limit(16);
        QVERIFY(limit.active());
        click("btnRegExport");
    }
    QCOMPARE(m_told, (QStringList{"File open failed.", "Export failed: the file could not be written whole."}));
    QCOMPARE(m_warned, m_told);
    QCOMPARE(FileFaults::fileBytes(path), QByteArray::fromHex("0102ff"));
    QCOMPARE(FileFaults::entries(m_dir.path()), before);
}

// Other settings ----------------------------------------------------------------------------------

void tst_SenderCard::cutoutRecord()
{
    child<QSpinBox>("CutoutWidthspinBox")->setValue(1920);
    child<QSpinBox>("CutoutHeightspinBox")->setValue(1080);
    m_page->slot_OtherSettingChangePage(1);
    click("btnOK");
    QVERIFY(m_page->otherSettingDialog()->isHidden());
    const QByteArray record = cardOf().readRegisters(42, 4);
    QCOMPARE(record, pythonPack(QStringLiteral("<HH"), 1920, 1080));
    QCOMPARE(record, QByteArray::fromHex("80073804"));
    QCOMPARE(m_status->take(), QStringList{"Successful operation."});

    // The boxes stop at what the record holds.
    child<QSpinBox>("CutoutWidthspinBox")->setValue(70000);
    QCOMPARE(child<QSpinBox>("CutoutWidthspinBox")->value(), 65535);
    m_page->slot_OtherSettingChangePage(1);
    click("btnOK");
    QCOMPARE(cardOf().readRegisters(42, 4), pythonPack(QStringLiteral("<HH"), 65535, 1080));
}

void tst_SenderCard::otherSettings()
{
    // The refresh shows the card's resolution without writing it back.
    changeCard([](SimSenderCard &card) { card.settings.nt68400Resolution = 1; });
    m_page->refreshPage();
    auto *resolutions = child<QComboBox>("comboBoxNT68400Resolutions");
    QCOMPARE(resolutions->currentIndex(), 1);
    QVERIFY(callsOf(SimOp::WriteSCNT68400Resolution).isEmpty());

    // A choice in the box goes out at once.
    resolutions->setCurrentIndex(0);
    QCOMPARE(callsOf(SimOp::WriteSCNT68400Resolution).size(), 1);
    QCOMPARE(cardOf().settings.nt68400Resolution, quint8(0));

    // Set on page 0 writes the current item even unchanged, without a status message; Cancel writes
    // nothing.
    m_page->slot_OtherSettingChangePage(0);
    QVERIFY(m_page->otherSettingDialog()->isVisible());
    m_status->take();
    takeCalls();
    click("btnOK");
    QCOMPARE(opNames(takeCalls()), QStringList{"WriteSCNT68400Resolution"});
    QVERIFY(m_status->take().isEmpty());
    m_page->slot_OtherSettingChangePage(0);
    click("btnCancel");
    QVERIFY(takeCalls().isEmpty());

    // Card 1 runs 1920 * 1080; card 2 (3840 * 2160) comes into use and its reads time out (the
    // refresh's, and the dialog's own when it opens): the box shows no resolution, and Set writes
    // none to card 2.
    resolutions->setCurrentIndex(1);
    changeCard([](SimSenderCard &card) { card.settings.nt68400Resolution = 0; }, 2);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    SimWall::instance().faults().failNext(SimOp::ReadSCNT68400Resolution, SimFault::Timeout);
    m_page->slot_ConnectItem();
    QCOMPARE(resolutions->currentIndex(), -1);
    SimWall::instance().faults().failNext(SimOp::ReadSCNT68400Resolution, SimFault::Timeout);
    m_page->slot_OtherSettingChangePage(0);
    QCOMPARE(resolutions->currentIndex(), -1);
    SimWall::instance().faults().clearAll();
    takeCalls();
    click("btnOK");
    QVERIFY(callsOf(SimOp::WriteSCNT68400Resolution).isEmpty());
    QCOMPARE(cardOf(2).settings.nt68400Resolution, quint8(0));
    QCOMPARE(cardOf(1).settings.nt68400Resolution, quint8(1));

    // Card 1's row opens the dialog while card 2 stays in use: it shows card 1's resolution, and
    // the choice and the cutout go to card 1.
    m_page->slot_OtherSettingChangePage(0, TestWall::uuidOf(1));
    QCOMPARE(resolutions->currentIndex(), 1);
    resolutions->setCurrentIndex(0);
    m_page->slot_OtherSettingChangePage(1, TestWall::uuidOf(1));
    child<QSpinBox>("CutoutWidthspinBox")->setValue(1920);
    child<QSpinBox>("CutoutHeightspinBox")->setValue(1080);
    click("btnOK");
    QCOMPARE(cardOf(1).settings.nt68400Resolution, quint8(0));
    QCOMPARE(cardOf(1).readRegisters(42, 4), pythonPack(QStringLiteral("<HH"), 1920, 1080));
    QVERIFY(cardOf(2).readRegisters(42, 4) != cardOf(1).readRegisters(42, 4));
    QCOMPARE(DAPI::GetCurrentUsingItem()->internalUuid(), TestWall::uuidOf(2));

    // The dialog of card 2, in use, after card 1's: it shows card 2's resolution, read again, and
    // Set writes it to card 2.
    m_page->slot_OtherSettingChangePage(0);
    QCOMPARE(resolutions->currentIndex(), 0);
    QCOMPARE(resolutions->currentText(), QStringLiteral("3840 * 2160"));
    changeCard([](SimSenderCard &card) { card.settings.nt68400Resolution = 1; }, 2);
    takeCalls();
    click("btnOK");
    QCOMPARE(callsOf(SimOp::WriteSCNT68400Resolution).size(), 1);
    QCOMPARE(cardOf(2).settings.nt68400Resolution, quint8(0));
    QCOMPARE(cardOf(1).settings.nt68400Resolution, quint8(0));
}

void tst_SenderCard::otherSettingsStayWithTheirCard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<SimOp>("write");
    QTest::newRow("resolution") << 0 << SimOp::WriteSCNT68400Resolution;
    QTest::newRow("cutout") << 1 << SimOp::WriteSCFPGARegister;
}

void tst_SenderCard::otherSettingsStayWithTheirCard()
{
    QFETCH(int, mode);
    QFETCH(SimOp, write);
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    m_page->refreshPage();
    mcscothersetting *dialog = m_page->otherSettingDialog();

    // Card 1's dialog stays open while the page is entered again; card 2 then comes into use from
    // the card list while another page shows, so this page is not told: Set writes to card 1.
    m_page->slot_OtherSettingChangePage(mode, TestWall::uuidOf(1));
    m_page->slot_EnterNavigatPage();
    QVERIFY(dialog->isVisible());
    QVERIFY(TestWall::use(TestWall::uuidOf(2)));
    takeCalls();
    click("btnOK");
    const QVector<SimCall> writes = callsOf(write);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.constFirst().card, TestWall::uuidOf(1));

    // Card 1 gone: its dialog closes, and asked for again it stays closed and says why.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(dialog->isHidden());
    m_status->take();
    m_page->slot_OtherSettingChangePage(mode, TestWall::uuidOf(1));
    QVERIFY(dialog->isHidden());
    QCOMPARE(m_status->take(), QStringList{CardHandle::of(TestWall::uuidOf(1)).goneText()});
}

void tst_SenderCard::setPage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("current");
    QTest::newRow("0 at start") << 0 << false << 0;
    QTest::newRow("1") << 1 << true << 1;
    QTest::newRow("2") << 2 << false << 0;
    QTest::newRow("-1") << -1 << false << 0;
}

void tst_SenderCard::setPage()
{
    QFETCH(int, mode);
    QFETCH(bool, changed);
    QFETCH(int, current);
    mcscothersetting *dialog = m_page->otherSettingDialog();
    QCOMPARE(dialog->setPage(mode), changed);
    QCOMPARE(dialog->currentPage(), current);
    // Asked through the page, the dialog shows on the page chosen.
    m_page->slot_OtherSettingChangePage(mode);
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->currentPage(), current);
    dialog->hide();
    if (changed) {
        QVERIFY(dialog->setPage(0));
        m_page->slot_OtherSettingChangePage(1);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->currentPage(), 1);
        dialog->hide();
    }
    // Nothing to insert: nothing changes.
    const int pages = dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->count();
    dialog->insertPage(2, new QWidget(dialog));
    dialog->insertPage(0, nullptr);
    QCOMPARE(dialog->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->count(), pages);
}

void tst_SenderCard::destructorDeletesDisplay()
{
    const QPointer<TestPositionWnd> display(m_page->testPositionWindow());
    QVERIFY(display);
    m_page.reset();
    QVERIFY(!display);
}

QTEST_MAIN(tst_SenderCard)
#include "tst_sendercard.moc"

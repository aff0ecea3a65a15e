// The colour page offscreen on the simulated wall, with stand-ins for the screen, receiving-card and
// sender-card pages it borrows from: its layout of the borrowed widgets, the page refresh, import
// and export by type, the advanced colour dialog and the chip-specific gamma sending.
#include "ProjectClient/AppSettings.h"
#include "monitor/colour/AdvancedColorSetting.h"
#include "monitor/colour/MCColorCtrl.h"
#include "monitor/gamma/GammaCurveGenerator.h"
#include "monitor/gamma/MCGammaTable.h"
#include "shell/AbstractWidget.h"
#include "shell/MainWindow.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ProgressMessageWnd.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ShownCard.h"

#include "CatalogueKit.h"
#include "GammaTestKit.h"
#include "TestWall.h"

#include <VDLUIHelper.h>

#include <cuswidget/MCCusSwitchButton.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QHBoxLayout>
#include <QLabel>
#include <QStatusBar>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>

using gammakit::Sandbox;

// The module-parameter dialog as far as the colour page uses it.
class StubTrimwise : public QWidget
{
    Q_OBJECT
public:
    StubTrimwise()
    {
        m_gamut = new QWidget(this);
        for (const char *name : {"widget_leftPicture", "widget_right"})
            (new QWidget(m_gamut))->setObjectName(QLatin1String(name));
        auto *frame = new QFrame(m_gamut);
        frame->setObjectName(QStringLiteral("frameClose"));
        auto *row = new QHBoxLayout(frame);
        row->setObjectName(QStringLiteral("horizontalLayout_2"));
        for (const char *name : {"pushButtonImport", "pushButtonExport", "pushButtonImportCoefficient",
                                 "pushButtonExportCoefficient", "pushButtonOther"}) {
            auto *button = new QPushButton(QString::fromLatin1(name), frame);
            button->setObjectName(QLatin1String(name));
            if (QByteArray(name) == "pushButtonOther")
                row->addWidget(button);
            connect(button, &QPushButton::clicked, this, [this, name] { journal << QString::fromLatin1(name); });
        }
        for (const char *name : {"checkBox_2", "checkBox_3"})
            (new QCheckBox(this))->setObjectName(QLatin1String(name));
    }

    Q_INVOKABLE QWidget *getColorGamut() { return m_gamut; }
    Q_INVOKABLE void SetConnection(VDLConnection *connection) { journal << QStringLiteral("SetConnection %1").arg(connection != nullptr); }
    Q_INVOKABLE bool updataColorGamut()
    {
        journal << QStringLiteral("updataColorGamut");
        return true;
    }
    Q_INVOKABLE void icicnd2165SendGamma()
    {
        journal << QStringLiteral("2165");
        if (whileWriting)
            whileWriting();
    }
    Q_INVOKABLE void icicnd1065SSendGamma() { journal << QStringLiteral("1065S"); }
    Q_INVOKABLE void icicnd1069SendGamma() { journal << QStringLiteral("1069"); }
    Q_INVOKABLE void icicnd1065LSendGamma() { journal << QStringLiteral("1065L"); }

    QStringList journal;
    // Runs while the chip routine writes its file (it may run the event loop meanwhile).
    std::function<void()> whileWriting;

signals:
    void creatGamma(QString fileName);

private:
    QWidget *m_gamut = nullptr;
};

class StubScreenPage : public AbstractWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE QWidget *moduleParamDialog() { return &trimwise; }
    StubTrimwise trimwise;
};

class StubReceiveCardPage : public AbstractWidget
{
    Q_OBJECT
public:
    StubReceiveCardPage() { m_editor = new MCGammaTable(this); }
    Q_INVOKABLE MCGammaTable *gammaTable() { return m_editor; }

signals:
    void sig_sendGamma();

private:
    QPointer<MCGammaTable> m_editor;
};

class StubSenderCardPage : public AbstractWidget
{
    Q_OBJECT
public:
    StubSenderCardPage() { (new MCCusSwitchButton(this))->setObjectName(QStringLiteral("btnSwitch24BitGamma")); }
};

namespace {

// Writes bytes into the register space of every receiving card of the card in use.
void setReceivingCardRegister(quint32 address, const QByteArray &bytes)
{
    const QUuid uuid = VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid();
    SimWall::instance().write([&](SimWallModel &model) {
        for (SimReceivingCard *card : model.card(uuid)->receivingCards(255, 0xFFFF))
            card->writeRegisters(address, bytes);
    });
}

QByteArray receivingCardRegister(quint32 address)
{
    const QUuid uuid = VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid();
    return SimWall::instance().read([&](const SimWallModel &model) {
        return model.card(uuid)->receivingCards(0, 0).value(0)->readRegisters(address, 1);
    });
}

template <typename F>
void onSenderCard(F &&f)
{
    const QUuid uuid = VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid();
    SimWall::instance().write([&](SimWallModel &model) { f(*model.card(uuid)); });
}

// A feature list block: valid or not, with the colour-gamut conversion and the advanced colour
// switches as given.
QByteArray featureBlock(bool valid, bool colourGamut, bool rgb = true, bool base = true, bool mode = true)
{
    QByteArray block(1024, '\0');
    if (valid)
        block.replace(0, 4, QByteArrayLiteral("\x55\xAA\xCC\x33"));
    block[116] = colourGamut ? 1 : 0;
    block[115] = char(mode ? 0x04 : 0);
    block[124] = char((rgb ? 0x04 : 0) | (base ? 0x08 : 0));
    return block;
}

// The values written to one sender-card register address, in order.
QList<QByteArray> scWrites(quint32 address)
{
    QList<QByteArray> out;
    for (const SimCall &call : SimWall::instance().callLog().calls(SimOp::WriteSCFPGARegister)) {
        if (call.args.value(0).toUInt() == address)
            out << call.args.value(1).toByteArray();
    }
    return out;
}

// A sender card of the test wall whose wiring holds only the given port.
QJsonObject wiredOnPort(int index, int port)
{
    QJsonObject card = TestWall::senderCard(index, 2);
    QJsonObject connection = card.value(QStringLiteral("connection")).toObject();
    QJsonArray ports;
    for (const QJsonValue &wired : connection.value(QStringLiteral("ports")).toArray()) {
        if (wired.toObject().value(QStringLiteral("portByte")).toInt() == port)
            ports.append(wired);
    }
    connection.insert(QStringLiteral("ports"), ports);
    card.insert(QStringLiteral("connection"), connection);
    return card;
}

// Notes every busy dialog shown and hidden, with its label and the wiring reads made until then.
class BusySigns : public QObject
{
public:
    BusySigns() { qApp->installEventFilter(this); }
    ~BusySigns() override { qApp->removeEventFilter(this); }

    QStringList seen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *busy = qobject_cast<QProgressDialog *>(watched);
        if (busy && (event->type() == QEvent::Show || event->type() == QEvent::Hide))
            seen << QStringLiteral("%1|%2|%3 reads")
                        .arg(event->type() == QEvent::Show ? "shown" : "hidden", busy->labelText())
                        .arg(SimWall::instance().callLog().count(SimOp::ReadConnection));
        return false;
    }
};

// Every tip the dialog showed.
QStringList tipsOf(const QWidget *dialog)
{
    QStringList texts;
    for (const ProgressMessageWnd *tip : dialog->findChildren<ProgressMessageWnd *>())
        texts << tip->text();
    return texts;
}

} // namespace

class tst_ColourPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Advanced colour dialog.
    void advancedRefreshShowsRegisters();
    void advancedGainWrites();
    void advancedBackgroundAndMode();
    void advancedVisibility();
    void advancedWithoutReceivingCards();
    void advancedFailedReads();
    void advancedWritesTheCardItShows();

    // Colour page.
    void borrowedWidgets();
    void foldToggle();
    void refreshByFeatureList();
    void featureListOfAnotherCard();
    void gammaSendForTheCardShown();
    void importExportByType();
    void advancedColourEntry();
    void disconnection();

    // Chip-specific gamma sending.
    void chipSending_data();
    void chipSending();
    void chipSendingEndsSilently_data();
    void chipSendingEndsSilently();
    void chipSendingTriggers();
    void chipSendingReadsTheCardsOwnWiring();
    void chipSendingGoesToTheCardRead();
    void chipSendingWithoutMaximum_data();
    void chipSendingWithoutMaximum();
    void chipFileFolders_data();
    void chipFileFolders();
    void readGamdatMaxGray();
    void catalogueWords();

private:
    void buildPage();
    QString path(const QString &name) const { return m_box->path(name); }
    template <typename T>
    T *pageChild(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }

    Core::Internal::MainWindow *m_window = nullptr;
    std::unique_ptr<Sandbox> m_box;
    std::unique_ptr<StubScreenPage> m_screen;
    std::unique_ptr<StubReceiveCardPage> m_receive;
    std::unique_ptr<StubSenderCardPage> m_sender;
    std::unique_ptr<MCColorCtrl> m_page;
    QStringList m_boxes;
};

void tst_ColourPage::initTestCase()
{
    // What the pages do while the mask holds them after an operation is not what these rows look
    // at: a short hold still runs its event loop.
    MaskWidget::setHoldTime(50);
    QVERIFY(TestWall::loadAndConnect());
    // A window without pages: the test registers its own under the page names.
    Core::Internal::MainWindow::Parts parts = Core::Internal::MainWindow::Parts::program();
    parts.createPage = [](const QByteArray &, QWidget *) -> AbstractWidget * { return nullptr; };
    m_window = new Core::Internal::MainWindow(parts);
    AdvancedColorSetting::messageBoxRunner() = [this](QMessageBox &box) {
        m_boxes << box.windowTitle() + QLatin1Char('|') + box.text();
        return int(QMessageBox::Yes);
    };
}

void tst_ColourPage::cleanupTestCase()
{
    delete m_window;
    AdvancedColorSetting::messageBoxRunner() = [](QMessageBox &box) { return box.exec(); };
}

void tst_ColourPage::init()
{
    m_box = std::make_unique<Sandbox>();
    QVERIFY(m_box->dir.isValid());
    // The chip routine's files stay in the user's data folder (this test's own XDG folders).
    MCColorCtrl::gammaFolders() = {m_box->dir.path(), m_box->dir.path(), QString()};
    m_boxes.clear();
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(1)));
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(false, false));
}

void tst_ColourPage::cleanup()
{
    m_page.reset();
    m_receive.reset();
    m_sender.reset();
    m_screen.reset();
    m_box.reset();
    MCColorCtrl::gammaFolders() = {};
}

void tst_ColourPage::buildPage()
{
    m_screen = std::make_unique<StubScreenPage>();
    m_receive = std::make_unique<StubReceiveCardPage>();
    m_sender = std::make_unique<StubSenderCardPage>();
    PageNavigator *navigator = PageNavigator::instance();
    QVERIFY(navigator->addPage("PageMCScreen", m_screen.get(), false));
    QVERIFY(navigator->addPage("PageMCReceiveCard", m_receive.get(), false));
    QVERIFY(navigator->addPage("PageMCSenderCard", m_sender.get(), false));
    m_page = std::make_unique<MCColorCtrl>();
    QVERIFY(navigator->addPage("PageMCColorCtrl", m_page.get(), false));
}

void tst_ColourPage::advancedRefreshShowsRegisters()
{
    onSenderCard([](SimSenderCard &card) {
        card.writeRegisters(20, QByteArray("\x00\x64\xC8", 3));
        card.writeRegisters(57, QByteArray("\x34\x12", 2));
    });
    setReceivingCardRegister(102, QByteArray(1, '\x61'));

    AdvancedColorSetting dialog;
    const auto spin = [&dialog](const char *name) { return dialog.findChild<QSpinBox *>(QLatin1String(name))->value(); };
    const auto slider = [&dialog](const char *name) { return dialog.findChild<QSlider *>(QLatin1String(name))->value(); };
    // Built while a card is in use: the constructor's refresh has already read the registers.
    QCOMPARE(spin("spinBoxR"), 255);
    QCOMPARE(slider("RedColor"), 255);
    QCOMPARE(spin("spinBoxG"), 100);
    QCOMPARE(slider("BlueColor"), 200);
    QCOMPARE(spin("spinBoxBack"), 4660);
    QCOMPARE(slider("BackgroundColor"), 4660);
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());
    QVERIFY(m_boxes.isEmpty());
    // Nothing was written by showing the values, and detection was paused and resumed.
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCFPGARegister), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::StopCurrentUsingItemDetectServer),
             SimWall::instance().callLog().count(SimOp::StartCurrentUsingItemDetectServer));

    setReceivingCardRegister(102, QByteArray(1, '\x41'));
    QVERIFY(dialog.refresh());
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->isChecked());
}

void tst_ColourPage::advancedGainWrites()
{
    AdvancedColorSetting dialog;
    SimWall::instance().callLog().clear();

    // A number typed goes to the card once, when Enter finishes it, and not again when Enter confirms
    // it unchanged; Enter presses no button of the shown dialog.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy refreshed(dialog.findChild<QPushButton *>(QStringLiteral("btn_Refresh")), &QPushButton::clicked);
    auto *green = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxG"));
    green->setFocus();
    green->selectAll();
    QTest::keyClicks(green, QStringLiteral("128"));
    QVERIFY(scWrites(21).isEmpty());
    QTest::keyClick(green, Qt::Key_Return);
    QTest::keyClick(green, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(scWrites(21), QList<QByteArray>{QByteArray(1, char(128))});
    QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("GreenColor"))->value(), 128);
    QCOMPARE(refreshed.count(), 0);
    QCOMPARE(green->value(), 128);
    auto *background = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxBack"));
    background->setFocus();
    background->selectAll();
    QTest::keyClicks(background, QStringLiteral("65535"));
    QTest::keyClick(background, Qt::Key_Return);
    QCOMPARE(scWrites(57), QList<QByteArray>{QByteArray("\xff\xff", 2)});
    // Escape drops a number still being typed: nothing of it reaches the card, and the box shows
    // its value again.
    green->setFocus();
    green->selectAll();
    QTest::keyClicks(green, QStringLiteral("2"));
    QTest::keyClick(green, Qt::Key_Escape);
    QVERIFY(dialog.isHidden());
    QCOMPARE(scWrites(21), QList<QByteArray>{QByteArray(1, char(128))});
    dialog.show();
    QCOMPARE(green->text(), QStringLiteral("128"));
    dialog.hide();

    // Dragging writes nothing until the release, then the final value once.
    auto *red = dialog.findChild<QSlider *>(QStringLiteral("RedColor"));
    red->setValue(10);
    SimWall::instance().callLog().clear();
    red->setSliderDown(true);
    for (int v : {50, 120, 200})
        red->setValue(v);
    QCOMPARE(dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxR"))->value(), 200);
    QVERIFY(scWrites(20).isEmpty());
    red->setSliderDown(false);
    QCOMPARE(scWrites(20), QList<QByteArray>{QByteArray(1, char(200))});
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) {
                 return model.card(VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid())->readRegisters(20, 1);
             }),
             QByteArray(1, char(200)));

    // A refused write leaves the new value shown.
    SimWall::instance().faults().failNext(SimOp::WriteSCFPGARegister);
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxB"))->setValue(77);
    QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("BlueColor"))->value(), 77);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("operation failed."));
}

void tst_ColourPage::advancedBackgroundAndMode()
{
    onSenderCard([](SimSenderCard &card) { card.writeRegisters(57, QByteArray(2, '\0')); });
    AdvancedColorSetting dialog;
    SimWall::instance().callLog().clear();
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxBack"))->setValue(4660);
    QCOMPARE(scWrites(57), QList<QByteArray>{QByteArray("\x34\x12", 2)});
    QCOMPARE(dialog.findChild<QSlider *>(QStringLiteral("BackgroundColor"))->value(), 4660);

    setReceivingCardRegister(102, QByteArray(1, '\x41'));
    dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->click();
    QCOMPARE(receivingCardRegister(102), QByteArray(1, '\x61'));
    const auto writes = SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args.mid(0, 4), (QVariantList{255, 255, 102, QByteArray(1, '\x61')}));
    dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->click();
    QCOMPARE(receivingCardRegister(102), QByteArray(1, '\x41'));
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->isChecked());
}

void tst_ColourPage::advancedVisibility()
{
    AdvancedColorSetting dialog;
    dialog.show();
    auto *tips = dialog.findChild<QFrame *>(QStringLiteral("frame_Tips"));
    QVERIFY(tips->isHidden());
    dialog.setRGBComponentVisible(false);
    dialog.setBackgroundColorVisible(false);
    QVERIFY(tips->isHidden());
    dialog.setGrayscaleModeVisible(false);
    QVERIFY(tips->isVisible());
    QCOMPARE(dialog.findChild<QLabel *>(QStringLiteral("label_Tips"))->text(), QStringLiteral("This feature is not supported!"));
    QVERIFY(dialog.findChild<QPushButton *>(QStringLiteral("btn_Refresh"))->isVisible());
    dialog.setGrayscaleModeVisible(true);
    QVERIFY(tips->isHidden());
}

void tst_ColourPage::advancedWithoutReceivingCards()
{
    // A card with no ports: no receiving card answers and no port is read.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2, 0, 0)})));
    AdvancedColorSetting dialog;
    QCOMPARE(m_boxes, QStringList{QStringLiteral(
                          "Tips:|The receiving card is not connected, please connect the receiving card!")});
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadRCFPGARegister), 0);
    // No mode was read: neither is shown as the cards'.
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->isChecked());
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());

    dialog.findChild<QPushButton *>(QStringLiteral("btn_Refresh"))->click();
    QCOMPARE(m_boxes.size(), 2);
    bool failedTip = false;
    for (auto *tip : dialog.findChildren<ProgressMessageWnd *>())
        failedTip = failedTip || tip->text() == QStringLiteral("Refresh Failed!");
    QVERIFY(failedTip);
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::advancedFailedReads()
{
    // The receiving cards hold 0 to 254 from address 0, the mode register 0x41 at 102; the gamma
    // sending's read of the whole block is the library's last answer.
    QByteArray block(255, '\0');
    for (int i = 0; i < block.size(); ++i)
        block[i] = char(i);
    block[102] = '\x41';
    setReceivingCardRegister(0, block);
    onSenderCard([](SimSenderCard &card) {
        card.writeRegisters(20, QByteArray("\xC8\x64\x96", 3));
        card.writeRegisters(57, QByteArray("\x34\x12", 2));
    });
    AdvancedColorSetting dialog;
    QCOMPARE(DAPI::ReadRCFPGARegister(0, 0, 0, 255, true, 2000).size(), 255);

    // Card (0,0) goes silent: the grayscale mode reads port 1's first card and writes the one byte.
    onSenderCard([](SimSenderCard &card) { card.ports[0].cards[0].answers = false; });
    SimWall::instance().callLog().clear();
    dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->click();
    const auto writes = SimWall::instance().callLog().calls(SimOp::WriteRCFPGARegister);
    QCOMPARE(writes.size(), 1);
    QCOMPARE(writes.first().args.mid(0, 4), (QVariantList{255, 255, 102, QByteArray(1, '\x61')}));
    const QByteArray registers = SimWall::instance().read([](const SimWallModel &model) {
        return model.card(VDL::SCItem::VDLSCItemManager::getInstance()->currentInternalUuid())
            ->ports[1].cards[0].readRegisters(102, 4);
    });
    QCOMPARE(registers, QByteArray("\x61\x67\x68\x69", 4));
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());
    // A refused write leaves the cards, and the radios, at grayscale priority.
    SimWall::instance().faults().failNext(SimOp::WriteRCFPGARegister);
    dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->click();
    QVERIFY(tipsOf(&dialog).contains(QStringLiteral("Setting ReceiveCard Failed!")));
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());

    // No receiving card answers: nothing is written, the dialog says the read failed, and no
    // card counts as present.
    onSenderCard([](SimSenderCard &card) {
        for (SimReceivingCard *rc : card.receivingCards(255, 0xFFFF))
            rc->answers = false;
    });
    SimWall::instance().callLog().clear();
    dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    QVERIFY(tipsOf(&dialog).contains(QStringLiteral("Reading ReceiveCard Failed!")));
    // The radios show the mode the cards hold: still grayscale priority.
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->isChecked());
    m_boxes.clear();
    QVERIFY(!dialog.refresh());
    QCOMPARE(m_boxes, QStringList{QStringLiteral(
                          "Tips:|The receiving card is not connected, please connect the receiving card!")});

    // A gain read that times out shows no other register's bytes and does not succeed.
    QVERIFY(TestWall::loadAndConnect());
    onSenderCard([](SimSenderCard &card) {
        card.writeRegisters(20, QByteArray("\xC8\x64\x96", 3));
        card.writeRegisters(57, QByteArray("\x34\x12", 2));
    });
    QVERIFY(dialog.refresh());
    SimWall::instance().faults().failNext(SimOp::ReadSCFPGARegister, SimFault::Timeout);
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Refresh"))->click();
    const auto gain = [&dialog](const char *name) { return dialog.findChild<QSpinBox *>(QLatin1String(name))->value(); };
    QCOMPARE((QList<int>{gain("spinBoxR"), gain("spinBoxG"), gain("spinBoxB")}), (QList<int>{200, 100, 150}));
    QVERIFY(tipsOf(&dialog).contains(QStringLiteral("Refresh Failed!")));
    QVERIFY(!tipsOf(&dialog).contains(QStringLiteral("Refresh Success!")));
}

void tst_ColourPage::advancedWritesTheCardItShows()
{
    // Two classic cards in use; the dialog was opened for the first.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    const auto registerOf = [](int card, quint32 address) {
        return SimWall::instance().read(
            [&](const SimWallModel &model) { return model.card(TestWall::uuidOf(card))->readRegisters(address, 1); });
    };
    const auto modeOf = [](int card) {
        return SimWall::instance().read([&](const SimWallModel &model) {
            return model.card(TestWall::uuidOf(card))->receivingCards(0, 0).value(0)->readRegisters(102, 1);
        });
    };
    SimWall::instance().write([](SimWallModel &model) {
        for (const int card : {1, 3}) {
            model.card(TestWall::uuidOf(card))->writeRegisters(20, QByteArray("\x64\x64\x64", 3));
            for (SimReceivingCard *rc : model.card(TestWall::uuidOf(card))->receivingCards(255, 0xFFFF))
                rc->writeRegisters(102, QByteArray(1, '\x41'));
        }
    });
    AdvancedColorSetting dialog;

    // The user makes the other card the one in use; the dialog still shows the first card's values,
    // and its changes go to that card.
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxR"))->setValue(77);
    dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->click();
    QCOMPARE(registerOf(1, 20), QByteArray(1, char(77)));
    QCOMPARE(modeOf(1), QByteArray(1, '\x61'));
    QCOMPARE(registerOf(3, 20), QByteArray(1, char(100)));
    QCOMPARE(modeOf(3), QByteArray(1, '\x41'));
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(3));

    // Its card gone, the dialog writes nothing to the card now in use.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxG"))->setValue(66);
    dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCFPGARegister), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteRCFPGARegister), 0);
    QVERIFY(tipsOf(&dialog).contains(QStringLiteral("Setting SendCard Failed!")));
    QCOMPARE(registerOf(3, 21), QByteArray(1, char(100)));

    // A refresh shows the card in use, and the dialog acts on it from then on.
    QVERIFY(dialog.refresh());
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxB"))->setValue(55);
    QCOMPARE(registerOf(3, 22), QByteArray(1, char(55)));

    // Another card comes into use and none of its reads answers: the dialog shows none of card 3's
    // values as its own, and no key press sends a value derived from them to it.
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(1));
    for (const SimOp read : {SimOp::ReadSCFPGARegister, SimOp::ReadRCFPGARegister})
        SimWall::instance().faults().failAlways(read, SimFault::Timeout);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    dialog.findChild<QPushButton *>(QStringLiteral("btn_Refresh"))->click();
    SimWall::instance().faults().clearAll();
    QVERIFY(tipsOf(&dialog).contains(QStringLiteral("Refresh Failed!")));
    const QStringList unknownChannels = {"spinBoxR", "spinBoxG", "spinBoxB", "spinBoxBack"};
    const auto channelTexts = [&dialog, &unknownChannels] {
        QStringList texts;
        for (const QString &name : unknownChannels) {
            const auto *box = dialog.findChild<QSpinBox *>(name);
            texts << box->text() + (box->isEnabled() ? "" : " (off)");
        }
        return texts;
    };
    QCOMPARE(channelTexts(), (QStringList{"- (off)", "- (off)", "- (off)", "- (off)"}));
    for (const char *slider : {"RedColor", "GreenColor", "BlueColor", "BackgroundColor"})
        QVERIFY2(!dialog.findChild<QSlider *>(QLatin1String(slider))->isEnabled(), slider);
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbContrast"))->isChecked());
    QVERIFY(!dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());
    SimWall::instance().callLog().clear();
    auto *blue = dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxB"));
    blue->setFocus();
    QTest::keyClick(blue, Qt::Key_Up);
    QTest::keyClick(dialog.findChild<QSlider *>(QStringLiteral("BlueColor")), Qt::Key_Right);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCFPGARegister), 0);
    // Read at last, card 1's own values show and can be changed again.
    QVERIFY(dialog.refresh());
    QCOMPARE(channelTexts(), (QStringList{"77", "100", "100", "0"}));
    QVERIFY(dialog.findChild<QRadioButton *>(QStringLiteral("rbGrayscale"))->isChecked());
    blue->setValue(56);
    QCOMPARE(registerOf(1, 22), QByteArray(1, char(56)));
    dialog.hide();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);

    // Refreshed with no card in use, the dialog shows no card: when its former card comes back
    // beside another card in use, it writes to neither until a refresh reads one.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    QVERIFY(!dialog.refresh());
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    SimWall::instance().callLog().clear();
    dialog.findChild<QSpinBox *>(QStringLiteral("spinBoxR"))->setValue(44);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::WriteSCFPGARegister), 0);
    QCOMPARE(registerOf(3, 20), QByteArray(1, char(100)));
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::borrowedWidgets()
{
    buildPage();
    // The editor's controls now live in the page; the editor stays alive, hidden, inside it.
    for (const char *name : {"tableWidget", "btnHDR", "btnColorDepthBroaden", "dpinBoxGamma", "comboBoxGrayScaleLv",
                             "spinBoxMaxGrayScale", "Frame_ImportedFileSetting", "btnReset", "btnSend"})
        QVERIFY2(m_page->findChild<QWidget *>(QLatin1String(name)), name);
    MCGammaTable *editor = m_receive->gammaTable();
    QVERIFY(editor->isHidden());
    QVERIFY(m_page->isAncestorOf(editor));
    QVERIFY(pageChild<MCCusSwitchButton>("btnSwitch24BitGamma"));

    // The moved controls still drive the editor.
    pageChild<QDoubleSpinBox>("dpinBoxGamma")->setValue(2.2);
    QCOMPARE(editor->generator()->gammaValue(), 2.2);

    // Colour gamut: the panel's parts moved in, its own buttons and the button row hidden.
    QVERIFY(pageChild<QWidget>("widget_leftPicture"));
    QVERIFY(pageChild<QWidget>("widget_right"));
    QVERIFY(pageChild<QFrame>("frameClose"));
    for (const char *name : {"pushButtonImport", "pushButtonExport", "pushButtonImportCoefficient",
                             "pushButtonExportCoefficient", "pushButtonOther"})
        QVERIFY2(pageChild<QPushButton>(name)->isHidden(), name);
    QVERIFY(m_screen->trimwise.getColorGamut()->isHidden());

    QCOMPARE(pageChild<QComboBox>("comboBoxPortType")->count(), 3);
    QCOMPARE(pageChild<QComboBox>("comboBoxPortType")->itemText(2), QStringLiteral("CorrectCoefficient"));
    QCOMPARE(pageChild<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QVERIFY(m_page->advancedColorSetting());
}

void tst_ColourPage::foldToggle()
{
    buildPage();
    auto *frame = pageChild<QFrame>("frameClose");
    QVBoxLayout *layout = qobject_cast<QVBoxLayout *>(pageChild<QWidget>("scrollAreaWidgetContents")->layout());
    QVERIFY(layout);
    QPushButton *fold = nullptr;
    for (int i = 0; i < layout->count() && !fold; ++i) {
        auto *button = qobject_cast<QPushButton *>(layout->itemAt(i)->widget());
        if (button && button->isCheckable())
            fold = button;
    }
    QVERIFY(fold);
    const int index = layout->indexOf(fold);
    frame->hide();
    fold->click();
    QVERIFY(!frame->isHidden());
    QCOMPARE(layout->indexOf(fold), layout->count() - 1);
    fold->click();
    QVERIFY(frame->isHidden());
    QCOMPARE(layout->indexOf(fold), index);
}

void tst_ColourPage::refreshByFeatureList()
{
    buildPage();
    onSenderCard([](SimSenderCard &card) { card.gamma24BitSwitch = 1; });
    auto *gamut = pageChild<QPushButton>("btn_ColorGamut");
    auto *stack = pageChild<QStackedWidget>("stackedWidget");
    auto *type = pageChild<QComboBox>("comboBoxPortType");
    auto *gammaSwitch = pageChild<MCCusSwitchButton>("btnSwitch24BitGamma");

    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, false));
    m_page->enterPage();
    QVERIFY(gamut->isHidden());
    QCOMPARE(stack->currentIndex(), 1);
    QCOMPARE(type->currentIndex(), 1);
    QVERIFY(gammaSwitch->isChecked());
    QVERIFY(m_page->connection());
    QCOMPARE(m_screen->trimwise.journal, (QStringList{"SetConnection 1", "updataColorGamut"}));

    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, true));
    m_page->enterPage();
    QVERIFY(!gamut->isHidden());
    QCOMPARE(stack->currentIndex(), 0);

    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(false, false));
    m_page->on_btn_Gamma_clicked();
    m_page->enterPage();
    QVERIFY(!gamut->isHidden());
    QCOMPARE(stack->currentIndex(), 0);
    QCOMPARE(type->currentIndex(), 0);

    // A connection that cannot be read leaves none.
    SimWall::instance().faults().failNext(SimOp::ReadConnection);
    m_page->enterPage();
    QVERIFY(!m_page->connection());
    QCOMPARE(m_screen->trimwise.journal.mid(m_screen->trimwise.journal.size() - 2), (QStringList{"SetConnection 0", "updataColorGamut"}));
    const auto &log = SimWall::instance().callLog();
    QCOMPARE(log.count(SimOp::StopCurrentUsingItemDetectServer), log.count(SimOp::StartCurrentUsingItemDetectServer));

    // Another card in use and its switch read unanswered: the switch shows nothing of card 1.
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, false));
    m_page->enterPage();
    QVERIFY(gammaSwitch->isChecked());
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(3)));
    SimWall::instance().faults().failNext(SimOp::ReadSC24BitGammaSwitch, SimFault::Timeout);
    m_page->enterPage();
    QVERIFY(!gammaSwitch->isChecked());
    QVERIFY(TestWall::loadAndConnect());
}

// Card 3's receiving cards gave a list without colour gamut conversion and without the advanced
// colour groups; card 1's own list is not read. Card 1's page shows all it would without a list.
void tst_ColourPage::featureListOfAnotherCard()
{
    buildPage();
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    const auto restore = qScopeGuard([] { QVERIFY(TestWall::loadAndConnect()); });
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(3)));
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, false, false, false, false));
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));

    m_page->enterPage();
    QVERIFY(!pageChild<QPushButton>("btn_ColorGamut")->isHidden());
    QCOMPARE(pageChild<QStackedWidget>("stackedWidget")->currentIndex(), 0);

    m_page->on_btn_AdvancedColor_clicked();
    AdvancedColorSetting *dialog = m_page->advancedColorSetting();
    for (const char *name : {"groupBox", "groupBox_2", "groupBox_3"})
        QVERIFY2(!dialog->findChild<QGroupBox *>(QLatin1String(name))->isHidden(), name);
    dialog->hide();
}

// The editor's Send sits beside the 24-bit switch, which writes the card the page shows: it sends
// to that card too, also once another card came into use without the page being told; when that
// card went, nothing goes to the card now in use and the user learns why.
void tst_ColourPage::gammaSendForTheCardShown()
{
    buildPage();
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->gamma24BitSwitch = 1; });
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, false));
    m_page->enterPage();
    QVERIFY(pageChild<MCCusSwitchButton>("btnSwitch24BitGamma")->isChecked());
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    const auto cardsOf = [](SimOp op) {
        QList<QUuid> cards;
        for (const SimCall &call : SimWall::instance().callLog().calls(op))
            cards << call.card;
        return cards;
    };
    // Each Send says whether the table went out.
    const auto shownTips = [] {
        QStringList texts;
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (auto *tip = qobject_cast<ProgressMessageWnd *>(window); tip && tip->isVisible())
                texts << tip->text();
        }
        return texts;
    };
    SimWall::instance().callLog().clear();
    pageChild<QPushButton>("btnSend")->click();
    QCOMPARE(cardsOf(SimOp::UpgradeFile), QList<QUuid>{TestWall::uuidOf(1)});
    QCOMPARE(cardsOf(SimOp::WriteSC24BitGammaSwitch), QList<QUuid>{TestWall::uuidOf(1)});
    QVERIFY(!pageChild<MCCusSwitchButton>("btnSwitch24BitGamma")->isChecked());
    QTRY_VERIFY(shownTips().contains(QStringLiteral("Successful operation.")));
    SimWall::instance().faults().failNext(SimOp::UpgradeFile, SimFault::Timeout);
    pageChild<QPushButton>("btnSend")->click();
    QTRY_VERIFY(shownTips().contains(QStringLiteral("Operation failed: the card's gamma switches are as before.")));

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_box->prompts.told.clear();
    pageChild<QPushButton>("btnSend")->click();
    QCOMPARE(cardsOf(SimOp::UpgradeFile), QList<QUuid>{});
    QCOMPARE(cardsOf(SimOp::WriteSC24BitGammaSwitch), QList<QUuid>{});
    QCOMPARE(m_box->prompts.told, QStringList{QStringLiteral("Tip|The card Card1 is no longer connected.")});

    // The page heard that card 1 went, with no card left in use, and card 1 was connected again
    // before it heard of it: the page shows no card, and the Send reaches none.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    SimWall::instance().callLog().clear();
    m_box->prompts.told.clear();
    pageChild<QPushButton>("btnSend")->click();
    QCOMPARE(cardsOf(SimOp::UpgradeFile), QList<QUuid>{});
    QCOMPARE(cardsOf(SimOp::WriteSC24BitGammaSwitch), QList<QUuid>{});
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::importExportByType()
{
    buildPage();
    // The page's own buttons, beside the editor's of the same names.
    QWidget *side = m_page->findChild<QFrame *>(QStringLiteral("frame"), Qt::FindDirectChildrenOnly);
    QVERIFY(side);
    auto *import = side->findChild<QPushButton *>(QStringLiteral("btnImport"));
    auto *exportButton = side->findChild<QPushButton *>(QStringLiteral("btnExport"));
    auto *type = pageChild<QComboBox>("comboBoxPortType");
    type->setCurrentIndex(0);
    import->click();
    type->setCurrentIndex(2);
    exportButton->click();
    import->click();
    QCOMPARE(m_screen->trimwise.journal,
             (QStringList{"pushButtonImport", "pushButtonExportCoefficient", "pushButtonImportCoefficient"}));

    type->setCurrentIndex(1);
    import->click();
    QCOMPARE(m_box->prompts.asked,
             QStringList{QStringLiteral("open|Select File|Gamma File(*.bin);;Old Gamma File(*.bin);;GamDat Gamma File(*.gamdat)")});
    m_box->prompts.next = {path("x.bin"), MCGammaTable::binFilter()};
    exportButton->click();
    QCOMPARE(m_box->prompts.told, QStringList{QStringLiteral("Tip|Export success.")});
    QVERIFY(QFile::exists(path("x.bin")));
}

void tst_ColourPage::advancedColourEntry()
{
    buildPage();
    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(true, true, false, true, false));
    m_page->enterPage();
    m_page->on_btn_AdvancedColor_clicked();
    AdvancedColorSetting *dialog = m_page->advancedColorSetting();
    QCOMPARE(pageChild<QComboBox>("comboBoxPortType")->currentIndex(), 2);
    QVERIFY(dialog->isVisible());
    QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"))->isHidden());
    QVERIFY(!dialog->findChild<QGroupBox *>(QStringLiteral("groupBox_2"))->isHidden());
    QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("groupBox_3"))->isHidden());

    ReCardFeatureList::instance()->decodeFeatureList(featureBlock(false, false, false, false, false));
    m_page->on_btn_AdvancedColor_clicked();
    for (const char *name : {"groupBox", "groupBox_2", "groupBox_3"})
        QVERIFY(!dialog->findChild<QGroupBox *>(QLatin1String(name))->isHidden());
    dialog->hide();

    // The page shows card 1; card 3 comes into use before the page hears of it. The dialog is for
    // the card the page shows: it neither opens on card 3 nor writes to it, and the user learns why.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    m_page->enterPage();
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(3));
    SimWall::instance().callLog().clear();
    m_page->on_btn_AdvancedColor_clicked();
    QVERIFY(dialog->isHidden());
    dialog->findChild<QSpinBox *>(QStringLiteral("spinBoxR"))->setValue(12);
    for (const SimCall &call : SimWall::instance().callLog().entries())
        QVERIFY2(call.card != TestWall::uuidOf(3), qPrintable(simOpName(call.op)));
    QCOMPARE(tipsOf(m_page.get()), QStringList{QStringLiteral("The card Card1 is no longer the card in use: nothing was done.")});

    // Every card went and the page heard that its card went, with none left in use; card 1 comes
    // into use again before the page hears of it: the page shows no card, and the dialog opens on none.
    for (int index : {3, 1})
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(index)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(1));
    SimWall::instance().callLog().clear();
    m_page->on_btn_AdvancedColor_clicked();
    QVERIFY(dialog->isHidden());
    QCOMPARE(SimWall::instance().callLog().entries().size(), 0);
    QCOMPARE(m_window->statusBar()->currentMessage(), QStringLiteral("The page shows no sender card yet: nothing was done."));
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::disconnection()
{
    buildPage();
    AdvancedColorSetting *dialog = m_page->advancedColorSetting();
    dialog->setRGBComponentVisible(false);
    dialog->setGrayscaleModeVisible(false);
    m_page->on_btn_Gamma_clicked();
    pageChild<QPushButton>("btn_ColorGamut")->hide();
    m_page->slot_DisConnectItem(QUuid());
    QVERIFY(!dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"))->isHidden());
    QVERIFY(!dialog->findChild<QGroupBox *>(QStringLiteral("groupBox_3"))->isHidden());
    QVERIFY(!pageChild<QPushButton>("btn_ColorGamut")->isHidden());
    QCOMPARE(pageChild<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(pageChild<QComboBox>("comboBoxPortType")->currentIndex(), 0);

    // Cards 1 and 3 in use, card 3 the page's: card 1 going leaves the page as card 3 set it.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->slot_ConnectItem(QUuid());
    dialog->setRGBComponentVisible(false);
    m_page->on_btn_Gamma_clicked();
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"))->isHidden());
    QCOMPARE(pageChild<QStackedWidget>("stackedWidget")->currentIndex(), 1);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 0);
    // Card 1 in use again, then card 3 gone: the page shows card 1, read afresh.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    QVERIFY(TestWall::use(TestWall::uuidOf(3)));
    m_page->slot_ConnectItem(QUuid());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(3)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();
    m_page->slot_DisConnectItem(TestWall::uuidOf(3));
    QVERIFY(!dialog->findChild<QGroupBox *>(QStringLiteral("groupBox"))->isHidden());
    QCOMPARE(pageChild<QStackedWidget>("stackedWidget")->currentIndex(), 0);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 1);
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::chipSending_data()
{
    QTest::addColumn<int>("chip");
    QTest::addColumn<int>("depth");
    QTest::addColumn<int>("levelIndex");
    QTest::addColumn<int>("maxGray");
    QTest::addColumn<bool>("wide");
    QTest::addColumn<QString>("source");   // the file whose table is sent, or "generated"
    QTest::addColumn<int>("uploadType");
    QTest::addColumn<QString>("routine");

    QTest::newRow("A1, high colour depth") << 0xA1 << 0x85 << 6 << 31744 << true << "Qmfr/RGBGammaData-HighColorDepth.bin"
                                           << 0xF028 << "";
    QTest::newRow("A2, normal") << 0xA2 << 0x05 << 6 << 31744 << false << "Qmfr/RGBGammaData-normal.bin" << 0xF027 << "";
    // 10 bits: the maximum from the file is held to the level's range.
    QTest::newRow("A8, broadened: generated table") << 0xA8 << 0x89 << 0 << 1023 << true << "generated" << 0xF028
                                                    << "2165";
    QTest::newRow("AE, broadened, level nibble 3") << 0xAE << 0x83 << 6 << 4000 << true << "generated" << 0xF028 << "1065L";
    QTest::newRow("A9, ICN file imported") << 0xA9 << 0x00 << 3 << 4000 << false << "ICN2055_4_960.gamdat" << 0xF027
                                           << "1065S";
}

void tst_ColourPage::chipSending()
{
    QFETCH(int, chip);
    QFETCH(int, depth);
    QFETCH(int, levelIndex);
    QFETCH(int, maxGray);
    QFETCH(bool, wide);
    QFETCH(QString, source);
    QFETCH(int, uploadType);
    QFETCH(QString, routine);

    // The gamma files the sending looks for.
    QVERIFY(QDir(m_box->dir.path()).mkpath(QStringLiteral("Qmfr")));
    GammaCurveGenerator file;
    file.setNodeBits(8);
    file.gammaNodes().resize(256);
    for (int i = 0; i < 256; ++i)
        file.gammaNodes()[size_t(i)] = GammaNode{quint16(i * 100), quint8(wide ? 7 : 0), quint16(i * 100),
                                                 quint8(wide ? 7 : 0), quint16(i * 100), quint8(wide ? 7 : 0)};
    QVERIFY(gammakit::writeFile(path("Qmfr/RGBGammaData-HighColorDepth.bin"), file.toBin()));
    QVERIFY(gammakit::writeFile(path("Qmfr/RGBGammaData-normal.bin"), file.toBin()));
    QVERIFY(gammakit::writeFile(path("icn_gamma.ini"), "[PARAM]\nGROPU_NUMBER=4\nWIDTH_TOTAL=960\n"));
    QStringList values;
    for (int i = 0; i < 256; ++i)
        values << QString::number(i * 15);
    values.last() = QStringLiteral("4000");
    QVERIFY(gammakit::writeFile(path("ICN2055_4_960.gamdat"), "ICN2055 group 4#" + values.join(',').toLatin1()));

    buildPage();
    QByteArray block(255, '\0');
    block[19] = char(chip);
    block[102] = char(depth);
    setReceivingCardRegister(0, block);
    // A changed parameter shows whether the editor was reset first.
    pageChild<QDoubleSpinBox>("dpinBoxGamma")->setValue(3.5);
    SimWall::instance().callLog().clear();

    m_page->slot_HyperBitClicked(false);

    MCGammaTable *editor = m_receive->gammaTable();
    if (chip != 0xA9) {
        QCOMPARE(pageChild<QComboBox>("comboBoxGrayScaleLv")->currentIndex(), levelIndex);
        QCOMPARE(pageChild<QSpinBox>("spinBoxMaxGrayScale")->value(), maxGray);
        QCOMPARE(pageChild<MCCusSwitchButton>("btnColorDepthBroaden")->isChecked(), wide);
        QCOMPARE(editor->generator()->gammaValue(), 2.8);
    } else {
        QCOMPARE(editor->generator()->gammaValue(), 3.5);
        QCOMPARE(pageChild<QSpinBox>("spinBoxMaxGrayScale")->value(), maxGray);
    }
    QCOMPARE(m_screen->trimwise.journal, routine.isEmpty() ? QStringList() : QStringList{routine});

    const auto uploaded = gammakit::uploadedGamma();
    QCOMPARE(int(uploaded.first), uploadType);
    if (source == QLatin1String("generated")) {
        QCOMPARE(uploaded.second, editor->generator()->toBin());
        QVERIFY(pageChild<QFrame>("Frame_ImportedFileSetting")->isHidden());
    } else if (source.endsWith(QLatin1String(".bin"))) {
        QCOMPARE(uploaded.second, file.toBin());
        QVERIFY(!pageChild<QFrame>("Frame_ImportedFileSetting")->isHidden());
    } else {
        GammaCurveGenerator icn;
        icn.setNodeBits(8);
        QVERIFY(icn.fromGamdat("#" + values.join(',').toLatin1()));
        QCOMPARE(uploaded.second, icn.toBin());
    }
    // The register block came from the first port's first card, read once.
    const auto reads = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister);
    QCOMPARE(reads.size(), 1);
    QCOMPARE(reads.first().args.mid(0, 4), (QVariantList{0, 0, 0, 255}));
}

void tst_ColourPage::chipSendingEndsSilently_data()
{
    QTest::addColumn<QByteArray>("block");
    QByteArray unknown(255, '\0');
    unknown[19] = char(0xB0);
    QTest::newRow("unknown chip") << unknown;
    QByteArray shortBlock(200, '\0');
    shortBlock[19] = char(0xA1);
    QTest::newRow("short reply") << shortBlock;
    QByteArray missing(255, '\0');
    missing[19] = char(0xA2);
    QTest::newRow("RGB file missing") << missing;
}

void tst_ColourPage::chipSendingEndsSilently()
{
    QFETCH(QByteArray, block);
    buildPage();
    if (block.size() < 255) {
        // The card answers with fewer bytes than asked.
        onSenderCard([](SimSenderCard &card) {
            for (SimReceivingCard *rc : card.receivingCards(255, 0xFFFF))
                rc->registers.truncate(200);
        });
    }
    setReceivingCardRegister(0, block);
    const auto before = gammakit::uploadedGamma();
    SimWall::instance().callLog().clear();
    m_page->slot_HyperBitClicked(true);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    QCOMPARE(gammakit::uploadedGamma(), before);
    QVERIFY(m_box->prompts.told.isEmpty());
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::chipSendingTriggers()
{
    QVERIFY(gammakit::writeFile(path("icn_gamma.ini"), "[PARAM]\nGROPU_NUMBER=4\nWIDTH_TOTAL=960\n"));
    QVERIFY(gammakit::writeFile(path("ICN2055_4_960.gamdat"), "ICN2055 group 4#1,2,3,4000\n"));
    buildPage();
    QByteArray block(255, '\0');
    block[19] = char(0xA8);
    block[102] = char(0x80);
    setReceivingCardRegister(0, block);
    SimWall::instance().callLog().clear();

    // The module-parameter dialog's signal arrives queued; the receiving-card page's directly.
    emit m_screen->trimwise.creatGamma(QStringLiteral("ignored.gamdat"));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
    QTRY_COMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    emit m_receive->sig_sendGamma();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 2);
    m_screen->trimwise.findChild<QCheckBox *>(QStringLiteral("checkBox_3"))->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 3);
    QCOMPARE(m_screen->trimwise.journal, (QStringList{"2165", "2165", "2165"}));
}

void tst_ColourPage::chipSendingReadsTheCardsOwnWiring()
{
    // The first card is wired on port 0, the second on port 1 only: it has no receiving card on
    // port 0.
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({wiredOnPort(1, 0), wiredOnPort(3, 1)})));
    buildPage();
    m_page->enterPage();
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QVERIFY(QDir(m_box->dir.path()).mkpath(QStringLiteral("Qmfr")));
    GammaCurveGenerator file;
    file.setNodeBits(8);
    file.gammaNodes().resize(256);
    for (int i = 0; i < 256; ++i)
        file.gammaNodes()[size_t(i)] = GammaNode{quint16(i * 100), 0, quint16(i * 100), 0, quint16(i * 100), 0};
    QVERIFY(gammakit::writeFile(path("Qmfr/RGBGammaData-normal.bin"), file.toBin()));
    QByteArray block(255, '\0');
    block[19] = char(0xA2);
    setReceivingCardRegister(0, block);
    SimWall::instance().callLog().clear();
    // The second card answers its wiring read only at the third try: the page shows it is busy
    // while it waits.
    SimWall::instance().faults().failNext(SimOp::ReadConnection, SimFault::Timeout, 2);
    const QString reading = QStringLiteral("Reading the wiring of the card in use...");
    auto busy = std::make_unique<BusySigns>();

    m_page->slot_HyperBitClicked(true);

    QCOMPARE(busy->seen, (QStringList{"shown|" + reading + "|0 reads", "hidden|" + reading + "|3 reads"}));
    // The register block came from the second card's own wired port, and the table was sent.
    const auto reads = SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister);
    QVERIFY(!reads.isEmpty());
    QCOMPARE(reads.last().args.mid(0, 4), (QVariantList{1, 0, 0, 255}));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QCOMPARE(gammakit::uploadedGamma().second, file.toBin());

    // Triggered again with the same card in use: its wiring is not read again, and nothing waits.
    SimWall::instance().callLog().clear();
    busy = std::make_unique<BusySigns>();
    m_page->slot_HyperBitClicked(true);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::ReadConnection), 0);
    QCOMPARE(busy->seen, QStringList());
    QCOMPARE(SimWall::instance().callLog().calls(SimOp::ReadRCFPGARegister).value(0).args.mid(0, 4),
             (QVariantList{1, 0, 0, 255}));
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 1);
    QVERIFY(TestWall::loadAndConnect());
}

// The table made from one card's chip goes to that card, also when another card came into use while
// the chip routine wrote its file; a page that names its card never sends to the card in use.
void tst_ColourPage::chipSendingGoesToTheCardRead()
{
    QVERIFY(gammakit::writeFile(path("icn_gamma.ini"), "[PARAM]\nGROPU_NUMBER=4\nWIDTH_TOTAL=960\n"));
    QVERIFY(gammakit::writeFile(path("ICN2055_4_960.gamdat"), "ICN2055 group 4#1,2,3,4000\n"));
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(3, 2)})));
    QVERIFY(TestWall::connect(TestWall::uuidOf(3)));
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    buildPage();
    QByteArray block(255, '\0');
    block[19] = char(0xA8);
    block[102] = char(0x80);
    setReceivingCardRegister(0, block);
    const auto cardsOf = [](SimOp op) {
        QList<QUuid> cards;
        for (const SimCall &call : SimWall::instance().callLog().calls(op))
            cards << call.card;
        return cards;
    };

    m_screen->trimwise.whileWriting = [] { QVERIFY(TestWall::use(TestWall::uuidOf(3))); };
    SimWall::instance().callLog().clear();
    m_page->slot_HyperBitClicked(true);
    QCOMPARE(cardsOf(SimOp::WriteSC10BitSource), QList<QUuid>{TestWall::uuidOf(1)});
    QCOMPARE(cardsOf(SimOp::UpgradeFile), QList<QUuid>{TestWall::uuidOf(1)});

    // Asked for card 1 while card 3 is in use: nothing of card 3's chip reaches card 3.
    m_screen->trimwise.whileWriting = nullptr;
    SimWall::instance().callLog().clear();
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "hyperBitClickedFor", Q_ARG(QUuid, TestWall::uuidOf(1))));
    QCOMPARE(cardsOf(SimOp::UpgradeFile).count(TestWall::uuidOf(3)), 0);
    QCOMPARE(cardsOf(SimOp::WriteSC10BitSource).count(TestWall::uuidOf(3)), 0);

    // Card 1's receiving cards do not answer: nothing is sent, and the user is told so.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    SimWall::instance().faults().failAlways(SimOp::ReadRCFPGARegister, SimFault::Timeout);
    SimWall::instance().callLog().clear();
    m_box->prompts.told.clear();
    m_box->prompts.over.clear();
    m_page->slot_HyperBitClicked(true);
    SimWall::instance().faults().clearAll();
    QVERIFY(cardsOf(SimOp::UpgradeFile).isEmpty());
    QVERIFY(cardsOf(SimOp::WriteSC10BitSource).isEmpty());
    QCOMPARE(m_box->prompts.told.size(), 1);
    // Over the page, not wherever a window without a parent opens.
    QCOMPARE(m_box->prompts.over, QList<QWidget *>{m_page.get()});
    const QString name = CardHandle::of(TestWall::uuidOf(1)).name();
    QVERIFY2(m_box->prompts.told.first().contains(name), qPrintable(m_box->prompts.told.first()));

    // The first port's receiving card answers short, the second's whole: the chip is read from the
    // second, and the table sent.
    onSenderCard([](SimSenderCard &card) { card.ports[0].cards[0].registerReplyLimit = 20; });
    SimWall::instance().callLog().clear();
    m_box->prompts.told.clear();
    m_page->slot_HyperBitClicked(true);
    onSenderCard([](SimSenderCard &card) { card.ports[0].cards[0].registerReplyLimit = -1; });
    QCOMPARE(m_box->prompts.told, QStringList());
    QCOMPARE(cardsOf(SimOp::UpgradeFile), QList<QUuid>{TestWall::uuidOf(1)});

    // The card goes while the chip's routine runs, or has gone before the click (the calibration
    // page asks for its own card): nothing is sent, and the user learns that the card is gone.
    for (const int index : {1, 3}) {
        const CardHandle card = CardHandle::of(TestWall::uuidOf(index));
        const auto disconnect = [index] {
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(index)), DAPI::ER_Success);
        };
        if (index == 1)
            m_screen->trimwise.whileWriting = disconnect;
        else
            disconnect();
        SimWall::instance().callLog().clear();
        m_box->prompts.told.clear();
        QVERIFY(QMetaObject::invokeMethod(m_page.get(), "hyperBitClickedFor", Q_ARG(QUuid, card.id())));
        m_screen->trimwise.whileWriting = nullptr;
        QVERIFY(cardsOf(SimOp::UpgradeFile).isEmpty());
        QVERIFY(cardsOf(SimOp::WriteSC10BitSource).isEmpty());
        QCOMPARE(m_box->prompts.told, QStringList{"Tip|" + card.goneText()});
    }
    QVERIFY(TestWall::loadAndConnect());
}

void tst_ColourPage::chipSendingWithoutMaximum_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<QByteArray>("gamdat");   // the ICN gamma file; empty: none
    QTest::addColumn<int>("maxGray");         // 0: nothing is sent

    QStringList values;
    for (int i = 0; i < 256; ++i)
        values << QString::number(i * 3);
    const QByteArray text = "ICN2055 group 4#" + values.join(',').toLatin1();
    QTest::newRow("broadened, no file") << 0x89 << QByteArray() << 0;
    QTest::newRow("broadened, last line not a number") << 0x89 << QByteArray(text + "\nend") << 0;
    QTest::newRow("not broadened, no file") << 0x09 << QByteArray() << 0;
    // A text file ends with a line break: the maximum is in the last line that holds one.
    QTest::newRow("broadened, file ends with a line break") << 0x89 << QByteArray(text + "\n") << 765;
}

void tst_ColourPage::chipSendingWithoutMaximum()
{
    QFETCH(int, depth);
    QFETCH(QByteArray, gamdat);
    QFETCH(int, maxGray);
    QVERIFY(gammakit::writeFile(path("icn_gamma.ini"), "[PARAM]\nGROPU_NUMBER=4\nWIDTH_TOTAL=960\n"));
    if (!gamdat.isEmpty())
        QVERIFY(gammakit::writeFile(path("ICN2055_4_960.gamdat"), gamdat));
    buildPage();
    QByteArray block(255, '\0');
    block[19] = char(0xA8);
    block[102] = char(depth);
    setReceivingCardRegister(0, block);
    onSenderCard([](SimSenderCard &card) { card.gamma24BitSwitch = 0; });
    const auto before = gammakit::uploadedGamma();
    SimWall::instance().callLog().clear();

    m_page->slot_HyperBitClicked(true);

    if (maxGray == 0) {
        // Nothing switched or sent, and the user is told why.
        QCOMPARE(gammakit::gammaCalls(), QStringList());
        QCOMPARE(gammakit::uploadedGamma(), before);
        QCOMPARE(m_box->prompts.told.size(), 1);
        QVERIFY2(m_box->prompts.told.first().contains(QStringLiteral("ICN2055_4_960.gamdat")),
                 qPrintable(m_box->prompts.told.first()));
    } else {
        QCOMPARE(pageChild<QSpinBox>("spinBoxMaxGrayScale")->value(), maxGray);
        QCOMPARE(int(gammakit::uploadedGamma().first), 0xF028);
        QVERIFY(m_box->prompts.told.isEmpty());
    }
}

void tst_ColourPage::chipFileFolders_data()
{
    QTest::addColumn<int>("written");   // maximum of the chip file in the user's data folder; 0: none
    QTest::addColumn<int>("shipped");   // of the copy shipped with the program; 0: none
    QTest::addColumn<int>("maxGray");

    QTest::newRow("written by the chip routine") << 4000 << 0 << 4000;
    QTest::newRow("written, and a shipped copy") << 4000 << 3000 << 4000;
    QTest::newRow("shipped copy only") << 0 << 3000 << 3000;
}

// The chip routine writes its files where the user may write (an installed program's folder is
// not); a copy shipped with the program is read when it wrote none.
void tst_ColourPage::chipFileFolders()
{
    QFETCH(int, written);
    QFETCH(int, shipped);
    QFETCH(int, maxGray);
    QDir userData(VDLUIHelper::appDataLocation());
    const auto clear = [&] {
        userData.remove(QStringLiteral("icn_gamma.ini"));
        userData.remove(QStringLiteral("ICN2055_4_960.gamdat"));
        return !userData.exists(QStringLiteral("ICN2055_4_960.gamdat"));
    };
    QVERIFY(clear());
    const auto place = [](const QString &folder, int maximum) {
        QStringList values;
        for (int i = 0; i < 256; ++i)
            values << QString::number(i * maximum / 255);
        return gammakit::writeFile(folder + QStringLiteral("/icn_gamma.ini"), "[PARAM]\nGROPU_NUMBER=4\nWIDTH_TOTAL=960\n")
               && gammakit::writeFile(folder + QStringLiteral("/ICN2055_4_960.gamdat"), "ICN2055 group 4#" + values.join(',').toLatin1());
    };
    if (written)
        QVERIFY(place(userData.path(), written));
    if (shipped)
        QVERIFY(place(m_box->dir.path(), shipped));
    buildPage();
    QByteArray block(255, '\0');
    block[19] = char(0xA9);
    setReceivingCardRegister(0, block);

    m_page->slot_HyperBitClicked(false);
    QVERIFY(clear());

    QCOMPARE(pageChild<QSpinBox>("spinBoxMaxGrayScale")->value(), maxGray);
    QVERIFY(m_box->prompts.told.isEmpty());
}

void tst_ColourPage::readGamdatMaxGray()
{
    QVERIFY(gammakit::writeFile(path("a.gamdat"), "head#1,2,3\n4,5,1234"));
    QCOMPARE(MCColorCtrl::readGamdatMaxGray(path("a.gamdat")).value_or(-1), 1234);
    // A text file ends with a line break: the last line that holds anything counts.
    QVERIFY(gammakit::writeFile(path("b.gamdat"), "head#1,2,3\n4,5,1234\n\n"));
    QCOMPARE(MCColorCtrl::readGamdatMaxGray(path("b.gamdat")).value_or(-1), 1234);
    QVERIFY(gammakit::writeFile(path("c.gamdat"), "head#1,2,3\n4,5,12.5\n"));
    QVERIFY(!MCColorCtrl::readGamdatMaxGray(path("c.gamdat")));
    QVERIFY(!MCColorCtrl::readGamdatMaxGray(path("missing.gamdat")));
}

void tst_ColourPage::catalogueWords()
{
    REQUIRE_LINGUIST_TOOL("lrelease");
    REQUIRE_LINGUIST_TOOL("lconvert");
    {
        const CatalogueKit::Installed english(QStringLiteral("en"));
        QVERIFY2(english.loaded(), qPrintable(english.error()));
        buildPage();
        auto *options = qobject_cast<QGroupBox *>(pageChild<QWidget>("btnHDR")->parentWidget());
        QVERIFY(options);
        QCOMPARE(options->title(), QStringLiteral("Options"));
    }
    QVERIFY(CatalogueKit::chineseTranslates(QStringLiteral("MCColorCtrl"), QStringLiteral("Optioans")));
}

QTEST_MAIN(tst_ColourPage)
#include "tst_colourpage.moc"

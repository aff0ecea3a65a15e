// The screen page offscreen on the simulated wall: its form, the writes each user action makes,
// the reload of a card's picture values, the device replies, the source and colour buttons, the
// brightness range window, the strategy, module-parameter and video-setting dialogs. The page's
// waits are recorded (events still flow), so no test sleeps.
#include "MessageBoxAnswerer.h"
#include "TestWall.h"

#include "DAPI_Picture.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/DataDriver.h"
#include "ProjectClient/EventDriver.h"
#include "ProjectClient/ProjectClient.h"
#include "device/CardHandle.h"
#include "hdmi/chip/MCHDMIChipAdvSetting.h"
#include "screen/page/BrightnessRangeSettingWnd.h"
#include "screen/page/MCScreen.h"
#include "screen/strategy/MCBrightnessStrategy.h"
#include "shell/MaskWidget.h"
#include "shell/NavigatorReplies.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"
#include "shell/ShownCard.h"

#include "Trimwise.h"
#include "VDLPackageInteCtrl.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QSignalSpy>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtTest>

namespace {

const QUuid kCard = TestWall::uuidOf(1);

QJsonArray sources(const QList<std::pair<const char *, int>> &entries)
{
    QJsonArray array;
    for (const auto &[name, code] : entries)
        array.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("source"), code}});
    return array;
}

// Whether the widget, drawn as the program's style sheet draws it, shows the colour anywhere.
bool shows(QWidget *widget, const char *colour)
{
    const QImage image = widget->grab().toImage();
    const QRgb wanted = QColor(QLatin1String(colour)).rgb();
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == wanted)
                return true;
    return false;
}

// A card of the class with a full picture: brightness 80 and the values below.
QJsonObject pictureCard(int index, int cardClass)
{
    QJsonObject card = TestWall::senderCard(index, cardClass);
    card.insert(QStringLiteral("hdmiChipType"), 0);
    card.insert(QStringLiteral("brightness"), 80);
    card.insert(QStringLiteral("contrast"), 55);
    card.insert(QStringLiteral("saturation"), 45);
    card.insert(QStringLiteral("hasSaturation"), true);
    card.insert(QStringLiteral("volume"), 30);
    card.insert(QStringLiteral("colourTemperature"), 2);
    card.insert(QStringLiteral("rgbGains"), QJsonArray{90, 85, 95});
    card.insert(QStringLiteral("inputSource"), 3);
    card.insert(QStringLiteral("inputSignal"), QStringLiteral("1920x1080@60Hz"));
    card.insert(QStringLiteral("hasBrightnessRange"), true);
    card.insert(QStringLiteral("brightnessRange"), 1);
    card.insert(QStringLiteral("sources"), sources({{"HDMI1", 2}, {"HDMI2", 3}, {"DP", 5}, {"PC", 1}}));
    return card;
}

struct Call
{
    QString op;
    QVariantList args;
};

QList<Call> calls(const QList<SimOp> &ops)
{
    QList<Call> found;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (ops.contains(call.op))
            found.append({simOpName(call.op), call.args});
    }
    return found;
}

QList<QVariantList> argsOf(SimOp op)
{
    QList<QVariantList> found;
    for (const Call &call : calls({op}))
        found.append(call.args);
    return found;
}

// Every write the page can make.
const QList<SimOp> kWrites = {SimOp::WriteBrightness,          SimOp::WriteHDMIImageContrast, SimOp::WriteHDMIImageSaturation,
                              SimOp::WriteHDIMIAudioVolume,    SimOp::WriteHDMIImageColorTtemperature,
                              SimOp::WriteHDMIRGBGain,         SimOp::WriteHDMIInputSource,   SimOp::writeBrightnessRange};

int writeCount()
{
    return calls(kWrites).size();
}

void clearLog()
{
    SimWall::instance().callLog().clear();
}

int pauseDepth()
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth();
}

} // namespace

class tst_ScreenPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void formAndSourceIds();
    void reloadShowsTheCard();
    void writesPerUserAction();
    void nothingWrittenBeforeReloadOrAfterDisconnection();
    void volumeAndMute();
    void reloadOfMutedCard();
    void nextCardShowsItself_data();
    void nextCardShowsItself();
    void anotherCardGoes_data();
    void anotherCardGoes();
    void shownCardGoesBeforeThePageHears_data();
    void shownCardGoesBeforeThePageHears();
    void failedReadShowsNoOtherCard_data();
    void failedReadShowsNoOtherCard();
    void saturationOfTheCardInUse_data();
    void saturationOfTheCardInUse();
    void repliesWriteNothing();
    void sourceButtons_data();
    void sourceButtons();
    void sourceChoiceWritesAndUnknownSourceHides();
    void sourceOfAnotherCardLeavesTheChipDialog();
    void colourReplies_data();
    void colourReplies();
    void colourButtonsAndGains();
    void registerAndShortReplies();
    void busCardTakesCachedValues();
    void classSevenReadsNothing_data();
    void classSevenReadsNothing();
    void noCardInUseReadsNothing();
    void silentCardKeepsControls();
    void strategyButtonAndDialog();
    void rangeWindowAlone();
    void rangeButton();
    void moduleParamDialog();
    void videoSettingDialog();
    void groupBoxesGoBack();

private:
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    // Connects card `index` and tells the page; with `beside`, that card is connected first and
    // stays connected beside it.
    bool connectCard(const QJsonArray &cards, int index = 1, int beside = 0);
    void newPage();
    // Answers the next modal range window with OK after choosing `index`, or Cancel with -1, after
    // `inspect` has looked at it; the returned timer waits for that window until it is deleted.
    QTimer *answerRangeWindow(int index, std::function<void(QWidget *)> inspect = {});

    QTemporaryDir m_dir;
    std::unique_ptr<MCScreen> m_page;
    std::unique_ptr<PageNavigator> m_navigator;
    std::unique_ptr<NavigatorReplies> m_replies;
    std::unique_ptr<DataDriver> m_driver;
    QList<int> m_waits;
};

void tst_ScreenPage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("settings.ini")));
    qRegisterMetaType<QUuid>();
}

// A fresh page, reached by the replies of the cards through a driver of its own.
void tst_ScreenPage::newPage()
{
    m_driver.reset();
    m_replies.reset();
    m_navigator.reset();
    m_page.reset();
    m_page = std::make_unique<MCScreen>();
    m_page->setWaitFunction([this](int milliseconds) {
        m_waits.append(milliseconds);
        QCoreApplication::processEvents();
    });
    m_navigator = std::make_unique<PageNavigator>();
    QVERIFY(m_navigator->addPage("PageMCScreen", m_page.get(), false));
    m_replies = std::make_unique<NavigatorReplies>(m_navigator.get());
    m_driver = std::make_unique<DataDriver>(m_replies.get());
    m_driver->init();
}

void tst_ScreenPage::init()
{
    m_waits.clear();
    QVERIFY(TestWall::load(TestWall::wall({pictureCard(1, 2)})));
    newPage();
}

void tst_ScreenPage::cleanup()
{
    QCOMPARE(pauseDepth(), 0);
}

void tst_ScreenPage::cleanupTestCase()
{
    m_driver.reset();
    m_replies.reset();
    m_navigator.reset();
    m_page.reset();
}

bool tst_ScreenPage::connectCard(const QJsonArray &cards, int index, int beside)
{
    if (!TestWall::loadAndConnect(TestWall::wall(cards), beside ? beside : index))
        return false;
    if (beside && (!TestWall::connect(TestWall::uuidOf(index)) || DAPI::GetUsingItemList().size() != 2
                   || ShownCard::cardInUse() != TestWall::uuidOf(index)))
        return false;
    m_page->slot_ConnectItem(TestWall::uuidOf(index));
    // The replies of the reads arrive as events.
    QCoreApplication::processEvents();
    return true;
}

QTimer *tst_ScreenPage::answerRangeWindow(int index, std::function<void(QWidget *)> inspect)
{
    // Polled until the window is up: the page may turn the event loop while it reads the card, and
    // how often depends on how fast the machine answers.
    auto *poll = new QTimer(this);
    connect(poll, &QTimer::timeout, poll, [poll, index, inspect] {
        auto *window = qobject_cast<BrightnessRangeSettingWnd *>(QApplication::activeModalWidget());
        if (!window || !window->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        if (inspect)
            inspect(window);
        auto *buttons = window->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
        if (index < 0) {
            buttons->button(QDialogButtonBox::Cancel)->click();
            return;
        }
        window->findChild<QComboBox *>(QStringLiteral("comboBox_range"))->setCurrentIndex(index);
        buttons->button(QDialogButtonBox::Apply)->click();
    });
    poll->start(5);
    return poll;
}

void tst_ScreenPage::formAndSourceIds()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("mcScreen"));
    const QStringList boxes = {"groupBoxGeneral", "groupBoxColor", "groupBoxVideoSet",
                               "groupBoxResolution", "groupBox", "groupBoxOtherSet"};
    auto *layout = child<QWidget>("scrollAreaWidgetContents")->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_4"));
    QVERIFY(layout);
    for (int i = 0; i < boxes.size(); ++i)
        QCOMPARE(layout->itemAt(i)->widget()->objectName(), boxes.at(i));
    QVERIFY(!QPixmap(QStringLiteral(":/Resources/Default/CustomButton/Edit/edit.png")).isNull());
    QVERIFY(!child<QToolButton>("btnBrightnessRangeSetting")->icon().isNull());
    // The gains' letters in their own colours, as the program's style sheet gives them.
    QVERIFY(qApp->styleSheet().contains(QLatin1String("labelColorR")));
    QVERIFY(shows(child<QLabel>("labelColorR"), "#FF7A7A"));
    QVERIFY(shows(child<QLabel>("labelColorG"), "#5BE37D"));
    QVERIFY(shows(child<QLabel>("labelColorB"), "#7AB4FF"));

    // Source ids follow the grid: seven sources, then the hidden "none".
    const QStringList names = {"radioBtnSrc1", "radioBtnSrc2", "radioBtnSrc3", "radioBtnSrc4",
                               "radioBtnSrc5", "radioBtnSrc6", "radioBtnSrc7", "radioBtnHide"};
    QButtonGroup *group = child<QRadioButton>("radioBtnSrc1")->group();
    QVERIFY(group);
    for (int id = 0; id < names.size(); ++id) {
        QVERIFY(group->button(id));
        QCOMPARE(group->button(id)->objectName(), names.at(id));
    }
    QVERIFY(child<QRadioButton>("radioBtnHide")->isHidden());

    // Hidden at the start: everything that needs a card, the unused and the user-less controls.
    for (const char *name : {"btnBrightnessStrategy", "btnBrightnessRangeSetting", "btnModuleParam", "rdPreStored",
                             "radioBtnCCT", "radioButtonHide2", "hSliderColorTemp", "frameColorRGB"})
        QVERIFY2(child<QWidget>(name)->isHidden(), name);
    QVERIFY(child<QToolButton>("btnMute")->isCheckable());
    QVERIFY(!child<QToolButton>("btnMute")->isChecked());
    QVERIFY(!m_page->isReady());
    // The two tool buttons show a picture, not a blank square; mute shows whether it is on.
    QVERIFY(!child<QToolButton>("btnBrightnessRangeSetting")->icon().isNull());
    const QIcon mute = child<QToolButton>("btnMute")->icon();
    const QImage sounding = mute.pixmap(16, 16, QIcon::Normal, QIcon::Off).toImage();
    QVERIFY(!sounding.isNull());
    QVERIFY(mute.pixmap(16, 16, QIcon::Normal, QIcon::On).toImage() != sounding);
}

void tst_ScreenPage::reloadShowsTheCard()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    QVERIFY(m_page->isReady());
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 80);
    QCOMPARE(child<QSlider>("hSliderContrast")->value(), 55);
    QCOMPARE(child<QSlider>("hSliderSaturation")->value(), 45);
    QCOMPARE(child<QSlider>("hSliderVolumn")->value(), 30);
    QVERIFY(child<QRadioButton>("radioBtnWarm")->isChecked());
    QVERIFY(child<QRadioButton>("radioBtnSrc2")->isChecked());    // HDMI2, the second entry
    QCOMPARE(child<QRadioButton>("radioBtnSrc4")->text(), QStringLiteral("PC"));
    QCOMPARE(child<QLabel>("labelInputSignalDisplay")->text(), QStringLiteral("1920x1080@60Hz"));
    QCOMPARE(child<QLabel>("labelLoadSignalDisplay")->text(), QStringLiteral("1920X1080"));
    QVERIFY(!child<QWidget>("btnBrightnessRangeSetting")->isHidden());
    QVERIFY(!child<QWidget>("btnBrightnessStrategy")->isHidden());
    QVERIFY(!child<QWidget>("hSliderSaturation")->isHidden());
    // The overlay closed after its 500 ms, detection resumed, and the reload wrote nothing back.
    QCOMPARE(m_waits, QList<int>{500});
    QVERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    QCOMPARE(argsOf(SimOp::StopCurrentUsingItemDetectServer).size(), argsOf(SimOp::StartCurrentUsingItemDetectServer).size());
    QCOMPARE(writeCount(), 0);
    // The input source is read twice.
    QCOMPARE(argsOf(SimOp::ReadHDMIInputSource).size(), 2);

    // Disconnection: zeros, empty labels, no write.
    clearLog();
    m_page->slot_DisConnectItem(kCard);
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 0);
    QCOMPARE(child<QSpinBox>("spinBoxVolumn")->value(), 0);
    QVERIFY(child<QLabel>("labelInputSignalDisplay")->text().isEmpty());
    QVERIFY(child<QLabel>("labelLoadSignalDisplay")->text().isEmpty());
    QVERIFY(child<QWidget>("btnBrightnessStrategy")->isHidden());
    QVERIFY(child<QWidget>("btnBrightnessRangeSetting")->isHidden());
    QVERIFY(child<QRadioButton>("radioBtnHide")->isChecked());
    QCOMPARE(m_page->senderCardClass(), 0);
    QCOMPARE(writeCount(), 0);
}

void tst_ScreenPage::writesPerUserAction()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    QSlider *slider = child<QSlider>("hSliderBrightness");
    clearLog();
    // A drag writes once, at the release, with the final value.
    slider->setSliderDown(true);
    for (int value = 10; value <= 80; value += 10)
        slider->setValue(value);
    QCOMPARE(writeCount(), 0);
    slider->setSliderDown(false);
    QCOMPARE(argsOf(SimOp::WriteBrightness), (QList<QVariantList>{{80, false, 2000, false}}));
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 80);

    // A number typed into a box goes to the card once, when the entry is finished: never its first
    // digits on the way.
    const struct
    {
        const char *box;
        SimOp write;
    } typed[] = {{"spinBoxBrightness", SimOp::WriteBrightness},
                 {"spinBoxContrast", SimOp::WriteHDMIImageContrast},
                 {"spinBoxSaturation", SimOp::WriteHDMIImageSaturation},
                 {"spinBoxVolumn", SimOp::WriteHDIMIAudioVolume}};
    for (const auto &entry : typed) {
        clearLog();
        auto *box = child<QSpinBox>(entry.box);
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("75"));
        QTest::keyClick(box, Qt::Key_Enter);
        QStringList written;
        for (const QVariantList &args : argsOf(entry.write))
            written.append(args.value(0).toString());
        QCOMPARE(written.join(QLatin1Char(',')), QStringLiteral("75"));
    }

    // A step of the box writes at once.
    clearLog();
    child<QSpinBox>("spinBoxBrightness")->setValue(55);
    QCOMPARE(argsOf(SimOp::WriteBrightness), (QList<QVariantList>{{55, false, 2000, false}}));
    QCOMPARE(slider->value(), 55);
    child<QSpinBox>("spinBoxContrast")->setValue(12);
    child<QSpinBox>("spinBoxSaturation")->setValue(13);
    QCOMPARE(argsOf(SimOp::WriteHDMIImageContrast), (QList<QVariantList>{{12, false, 2000, false}}));
    QCOMPARE(argsOf(SimOp::WriteHDMIImageSaturation), (QList<QVariantList>{{13, false, 2000, false}}));
    // Each write is inside one pause of the card's detection.
    const QList<QVariantList> threePauses = {{false, 30000}, {false, 30000}, {false, 30000}};
    QCOMPARE(argsOf(SimOp::StopCurrentUsingItemDetectServer), threePauses);
    QCOMPARE(argsOf(SimOp::StartCurrentUsingItemDetectServer), threePauses);

    // The card keeps the value: connected again, the page shows it.
    m_page->slot_DisConnectItem(kCard);
    m_page->slot_ConnectItem(kCard);
    QCoreApplication::processEvents();
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 55);
}

void tst_ScreenPage::nothingWrittenBeforeReloadOrAfterDisconnection()
{
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({pictureCard(1, 2)}), 1));
    clearLog();
    child<QSpinBox>("spinBoxBrightness")->setValue(40);
    child<QSlider>("hSliderContrast")->setValue(41);
    child<QSpinBox>("spinBoxVolumn")->setValue(42);
    QCOMPARE(writeCount(), 0);

    m_page->slot_ConnectItem(kCard);
    QCoreApplication::processEvents();
    m_page->slot_DisConnectItem(kCard);
    clearLog();
    child<QSlider>("hSliderBrightness")->setValue(70);
    child<QSpinBox>("spinBoxContrast")->setValue(71);
    child<QSlider>("hSliderVolumn")->setSliderDown(true);
    child<QSlider>("hSliderVolumn")->setValue(72);
    child<QSlider>("hSliderVolumn")->setSliderDown(false);
    QCOMPARE(writeCount(), 0);
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 70);   // the slider still drives its box
}

void tst_ScreenPage::volumeAndMute()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    auto *mute = child<QToolButton>("btnMute");
    auto *volume = child<QSpinBox>("spinBoxVolumn");
    clearLog();
    volume->setValue(0);
    QVERIFY(mute->isChecked());
    QCOMPARE(argsOf(SimOp::WriteHDIMIAudioVolume), (QList<QVariantList>{{0, 0, false, 2000}}));

    // The bar is marked muted while muted (the style sheet's grey for its filled part), unmarked
    // once the mute is released.
    clearLog();
    volume->setValue(30);
    QCOMPARE(writeCount(), 0);
    auto *slider = child<QSlider>("hSliderVolumn");
    QCOMPARE(slider->value(), 30);
    QVERIFY(slider->property("muted").toBool());
    mute->click();
    QVERIFY(!mute->isChecked());
    QVERIFY(!slider->property("muted").toBool());
    QCOMPARE(argsOf(SimOp::WriteHDIMIAudioVolume), (QList<QVariantList>{{30, 0, false, 2000}}));
    const int cardVolume = SimWall::instance().read([](const SimWallModel &model) { return model.card(kCard)->volume; });
    QCOMPARE(cardVolume, 30);
}

void tst_ScreenPage::reloadOfMutedCard()
{
    QJsonObject card = pictureCard(1, 2);
    card.insert(QStringLiteral("volume"), 0);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({card}), 1));
    clearLog();
    m_page->slot_ConnectItem(kCard);
    QCoreApplication::processEvents();
    // A card at volume 0 shows its volume, not a mute that could only be released to 0 again: the
    // volume the user raises reaches the card.
    auto *mute = child<QToolButton>("btnMute");
    QVERIFY(!mute->isChecked());
    QCOMPARE(child<QSpinBox>("spinBoxVolumn")->value(), 0);
    QCOMPARE(writeCount(), 0);
    child<QSpinBox>("spinBoxVolumn")->setValue(25);
    QCOMPARE(argsOf(SimOp::WriteHDIMIAudioVolume), (QList<QVariantList>{{25, 0, false, 2000}}));
    // A page muted for this card does not ask the card's volume again.
    mute->click();
    QVERIFY(mute->isChecked());
    clearLog();
    m_page->reloadFromDevice();
    QVERIFY(argsOf(SimOp::ReadHDIMIAudioVolume).isEmpty());
    QCOMPARE(writeCount(), 0);
}

// Card 1 shown, then card 2 connected and in use: the page shows card 2 as itself, and a change
// writes card 2's own values.
void tst_ScreenPage::nextCardShowsItself_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("gains") << "gains";
    QTest::newRow("mute") << "mute";
}

void tst_ScreenPage::nextCardShowsItself()
{
    QFETCH(QString, kind);
    QJsonObject first = pictureCard(1, 2);
    QJsonObject second = pictureCard(2, 2);
    for (QJsonObject *card : {&first, &second})
        card->insert(QStringLiteral("colourTemperature"), 4);
    second.insert(QStringLiteral("rgbGains"), QJsonArray{40, 50, 60});
    QVERIFY(connectCard({first, second}, 1));
    QCOMPARE(child<QSpinBox>("spinBoxColorR")->value(), 90);
    // The user mutes card 1.
    if (kind == QLatin1String("mute"))
        child<QToolButton>("btnMute")->click();
    QCOMPARE(child<QToolButton>("btnMute")->isChecked(), kind == QLatin1String("mute"));
    const QUuid secondCard = TestWall::uuidOf(2);
    QVERIFY(TestWall::connect(secondCard));
    clearLog();
    m_page->slot_ConnectItem(secondCard);
    QCoreApplication::processEvents();
    QCOMPARE(writeCount(), 0);
    const auto cardOf = [](const QUuid &card, auto field) {
        return SimWall::instance().read([&](const SimWallModel &model) { return field(*model.card(card)); });
    };
    if (kind == QLatin1String("gains")) {
        QCOMPARE(child<QSpinBox>("spinBoxColorR")->value(), 40);
        QCOMPARE(child<QSpinBox>("spinBoxColorG")->value(), 50);
        QCOMPARE(child<QSpinBox>("spinBoxColorB")->value(), 60);
        child<QSpinBox>("spinBoxColorR")->setValue(35);
        QCOMPARE(cardOf(secondCard, [](const SimSenderCard &card) { return QList<int>{card.gainRed, card.gainGreen, card.gainBlue}; }),
                 (QList<int>{35, 50, 60}));
    } else {
        QVERIFY(!child<QToolButton>("btnMute")->isChecked());
        QCOMPARE(child<QSpinBox>("spinBoxVolumn")->value(), 30);
        child<QSpinBox>("spinBoxVolumn")->setValue(25);
        QCOMPARE(cardOf(secondCard, [](const SimSenderCard &card) { return card.volume; }), 25);
    }
    QCOMPARE(cardOf(kCard, [](const SimSenderCard &card) { return QList<int>{card.gainRed, card.volume}; }),
             (QList<int>{90, kind == QLatin1String("mute") ? 0 : 30}));
}

// Card 2 connected, then card 1 (in use, brightness 70); one of them goes.
void tst_ScreenPage::anotherCardGoes_data()
{
    QTest::addColumn<int>("gone");
    QTest::addColumn<int>("shown");     // the card the page shows afterwards
    QTest::addColumn<int>("brightness");
    QTest::newRow("another card goes: the page stays with its card") << 2 << 1 << 70;
    QTest::newRow("the card shown goes: the page shows the other") << 1 << 2 << 80;
}

void tst_ScreenPage::anotherCardGoes()
{
    QFETCH(int, gone);
    QFETCH(int, shown);
    QFETCH(int, brightness);
    QJsonObject first = pictureCard(1, 2);
    first.insert(QStringLiteral("brightness"), 70);
    QVERIFY(connectCard({first, pictureCard(2, 2)}, 2));
    QVERIFY(TestWall::connect(kCard));
    m_page->slot_ConnectItem(kCard);
    QCoreApplication::processEvents();
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 70);

    const QUuid goneCard = TestWall::uuidOf(gone);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(goneCard), DAPI::ER_Success);
    m_page->slot_DisConnectItem(goneCard);
    QCoreApplication::processEvents();
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), brightness);
    QVERIFY(!child<QWidget>("btnBrightnessRangeSetting")->isHidden());
    clearLog();
    child<QSpinBox>("spinBoxBrightness")->setValue(40);
    QCOMPARE(SimWall::instance().read([&](const SimWallModel &model) { return model.card(TestWall::uuidOf(shown))->brightness; }), 40);
    QCOMPARE(SimWall::instance().read([&](const SimWallModel &model) { return model.card(goneCard)->brightness; }),
             gone == 1 ? 70 : 80);
}

// The card shown goes and another comes into use, but the page has not heard of it yet (the
// detection tells it through the event queue): the user's action is for the card shown, and
// writes nothing to the card that came into use.
void tst_ScreenPage::shownCardGoesBeforeThePageHears_data()
{
    QTest::addColumn<QByteArray>("control");
    QTest::newRow("colour temperature normal") << QByteArray("radioBtnNormal");
    QTest::newRow("colour temperature warm") << QByteArray("radioBtnWarm");
    QTest::newRow("brightness") << QByteArray("spinBoxBrightness");
    QTest::newRow("volume") << QByteArray("spinBoxVolumn");
}

void tst_ScreenPage::shownCardGoesBeforeThePageHears()
{
    QFETCH(QByteArray, control);
    QVERIFY(connectCard({pictureCard(1, 2), pictureCard(2, 2)}, 2));
    QVERIFY(TestWall::connect(kCard));
    m_page->slot_ConnectItem(kCard);
    QCoreApplication::processEvents();
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 80);

    QCOMPARE(DAPI::DisconnectItemByInternalUuid(kCard), DAPI::ER_Success);
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(2));
    clearLog();
    if (auto *radio = qobject_cast<QRadioButton *>(child<QWidget>(control.constData())))
        radio->click();
    else
        child<QSpinBox>(control.constData())->setValue(41);
    QStringList other;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (kWrites.contains(call.op) && call.card != kCard)
            other.append(simOpName(call.op));
    }
    QCOMPARE(other, QStringList());
}

// Card 1 shown, then card 2 (other values) in use: connected and told to the page, or chosen while
// another window showed and the page then entered. One read of card 2 fails: the control it fills
// shows nothing of card 1's, and a value control shows no number ("-") and takes no key until a
// read of card 2 succeeds.
void tst_ScreenPage::failedReadShowsNoOtherCard_data()
{
    QTest::addColumn<int>("op");
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("entered");
    const QString unread = QStringLiteral("- (off)");
    for (const bool entered : {false, true}) {
        const QByteArray path = entered ? ", page entered" : "";
        const auto row = [&path](const char *name) -> QTestData & { return QTest::newRow(QByteArray(name + path).constData()); };
        row("input source") << int(SimOp::ReadHDMIInputSource) << 2 << "source" << "radioBtnHide" << entered;
        row("colour temperature") << int(SimOp::ReadHDMIImageColorTtemperature) << 2 << "colour" << "radioButtonHide2"
                                  << entered;
        row("input signal") << int(SimOp::ReadHDMIInputSignalInfo) << 2 << "signal" << "" << entered;
        row("display area") << int(SimOp::ReadHDIMIDisplayArea) << 2 << "area" << "" << entered;
        row("volume") << int(SimOp::ReadHDIMIAudioVolume) << 2 << "spinBoxVolumn" << unread << entered;
        row("brightness") << int(SimOp::ReadBrightness) << 2 << "spinBoxBrightness" << unread << entered;
        row("contrast") << int(SimOp::ReadHDMIImageContrast) << 2 << "spinBoxContrast" << unread << entered;
        row("bus card's brightness") << int(SimOp::ReadBrightness) << 16 << "spinBoxBrightness" << unread << entered;
        row("bus card's contrast") << int(SimOp::ReadHDMIImageContrast) << 16 << "spinBoxContrast" << unread << entered;
        row("gains") << int(SimOp::ReadHDMIRGBGain) << 2 << "spinBoxColorG" << unread << entered;
    }
}

void tst_ScreenPage::failedReadShowsNoOtherCard()
{
    QFETCH(int, op);
    QFETCH(int, cardClass);
    QFETCH(QString, control);
    QFETCH(QString, shown);
    QFETCH(bool, entered);
    QJsonObject first = pictureCard(1, cardClass);
    first.insert(QStringLiteral("hdmi"), QJsonObject{{QStringLiteral("displayArea"), QJsonArray{1920, 1080}}});
    QJsonObject second = pictureCard(2, cardClass);
    second.insert(QStringLiteral("brightness"), 60);
    second.insert(QStringLiteral("contrast"), 35);
    second.insert(QStringLiteral("volume"), 70);
    second.insert(QStringLiteral("colourTemperature"), 3);
    second.insert(QStringLiteral("inputSource"), 5);
    second.insert(QStringLiteral("inputSignal"), QStringLiteral("3840x2160@30Hz"));
    second.insert(QStringLiteral("hdmi"), QJsonObject{{QStringLiteral("displayArea"), QJsonArray{1280, 720}}});
    second.insert(QStringLiteral("rgbGains"), QJsonArray{40, 50, 60});
    // The gains show in the free-gain mode only.
    if (control == QLatin1String("spinBoxColorG")) {
        for (QJsonObject *card : {&first, &second})
            card->insert(QStringLiteral("colourTemperature"), 4);
    }
    QVERIFY(connectCard({first, second}, 1));
    auto *box = control.startsWith(QLatin1String("spinBox")) ? child<QSpinBox>(control.toLatin1().constData()) : nullptr;
    const auto state = [&] {
        if (box)
            return box->text() + (box->isEnabled() ? "" : " (off)");
        if (control == QLatin1String("source"))
            return child<QRadioButton>("radioBtnSrc1")->group()->checkedButton()->objectName();
        if (control == QLatin1String("colour"))
            return child<QRadioButton>("radioBtnWarm")->group()->checkedButton()->objectName();
        if (control == QLatin1String("signal"))
            return child<QLabel>("labelInputSignalDisplay")->text();
        return child<QLabel>("labelLoadSignalDisplay")->text();
    };
    const QString firstShown = state();
    QVERIFY(firstShown != shown);

    const QUuid secondCard = TestWall::uuidOf(2);
    QVERIFY(TestWall::connect(secondCard));
    SimWall::instance().faults().failAlways(SimOp(op));
    auto unfail = qScopeGuard([op] { SimWall::instance().faults().clear(SimOp(op)); });
    clearLog();
    if (entered)
        m_page->slot_EnterNavigatPage();
    else
        m_page->slot_ConnectItem(secondCard);
    QCoreApplication::processEvents();
    QCOMPARE(state(), shown);
    if (box) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Up);
    }
    // Nor does the mute's release give the card a volume it did not tell.
    if (control == QLatin1String("spinBoxVolumn")) {
        child<QToolButton>("btnMute")->click();
        child<QToolButton>("btnMute")->click();
    }
    QCOMPARE(writeCount(), 0);

    // Read at last, card 2's own value shows and takes keys again.
    unfail.dismiss();
    SimWall::instance().faults().clear(SimOp(op));
    m_page->reloadFromDevice();
    QCoreApplication::processEvents();
    QVERIFY(state() != shown);
    QVERIFY(state() != firstShown);
    if (box) {
        box->setValue(box->value() - 1);
        QCOMPARE(writeCount(), 1);
    }
}

// Card 1 has a saturation, card 2 has none; with the cards connected and one of them in use, the
// page is entered, or hears of the card's connection while another page shows (user mode shows
// the row as that left it).
void tst_ScreenPage::saturationOfTheCardInUse_data()
{
    QTest::addColumn<QList<int>>("connected");
    QTest::addColumn<int>("inUse");
    QTest::addColumn<bool>("entered");
    QTest::addColumn<bool>("shown");
    QTest::newRow("a card with saturation") << QList<int>{1} << 1 << true << true;
    QTest::newRow("a card without") << QList<int>{2} << 2 << true << false;
    QTest::newRow("two cards, the one in use without") << QList<int>{1, 2} << 2 << true << false;
    QTest::newRow("two cards, the one in use with it") << QList<int>{2, 1} << 1 << true << true;
    QTest::newRow("a card without, connected elsewhere") << QList<int>{1, 2} << 2 << false << false;
}

void tst_ScreenPage::saturationOfTheCardInUse()
{
    QFETCH(QList<int>, connected);
    QFETCH(int, inUse);
    QFETCH(bool, entered);
    QFETCH(bool, shown);
    QJsonObject without = pictureCard(2, 16);
    without.insert(QStringLiteral("hasSaturation"), false);
    QVERIFY(TestWall::load(TestWall::wall({pictureCard(1, 2), without})));
    QVERIFY(TestWall::detect());
    for (int index : connected)
        QVERIFY(TestWall::connect(TestWall::uuidOf(index)));
    QVERIFY(TestWall::use(TestWall::uuidOf(inUse)));
    if (entered)
        m_page->slot_EnterNavigatPage();
    else
        m_page->slot_ConnectItemInOtherPage(TestWall::uuidOf(inUse));
    for (const char *name : {"labelSaturation", "hSliderSaturation", "spinBoxSaturation"})
        QVERIFY2(child<QWidget>(name)->isHidden() != shown, name);
}

// A reply is shown, never written back: it may answer a read made while another page shows, or a
// read of another card than the one in use.
void tst_ScreenPage::repliesWriteNothing()
{
    QJsonObject other = pictureCard(2, 2);
    other.insert(QStringLiteral("brightness"), 30);
    other.insert(QStringLiteral("contrast"), 20);
    other.insert(QStringLiteral("saturation"), 10);
    QVERIFY(connectCard({pictureCard(1, 2), other}));
    const auto picture = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            const SimSenderCard *card = model.card(kCard);
            return QList<int>{card->brightness, card->contrast, card->saturation};
        });
    };

    // A card connected while another page shows: its saturation is read for the row.
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->saturation = 70; });
    clearLog();
    m_page->slot_ConnectItemInOtherPage(kCard);
    QTRY_COMPARE(child<QSpinBox>("spinBoxSaturation")->value(), 70);
    QCOMPARE(writeCount(), 0);

    // Another card's values, read through its own handle while card 1 stays in use.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QVERIFY(TestWall::use(kCard));
    clearLog();
    const CardHandle second = CardHandle::of(TestWall::uuidOf(2));
    QCOMPARE(second.ReadBrightness(true, 2000), DAPI::ER_Success);
    QCOMPARE(second.ReadHDMIImageContrast(true, 2000), DAPI::ER_Success);
    QCOMPARE(second.ReadHDMIImageSaturation(true, 2000), DAPI::ER_Success);
    QTRY_COMPARE(child<QSpinBox>("spinBoxSaturation")->value(), 10);
    QCOMPARE(writeCount(), 0);
    QCOMPARE(picture(), (QList<int>{80, 55, 70}));
}

void tst_ScreenPage::sourceButtons_data()
{
    QTest::addColumn<QJsonArray>("cards");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("beside");   // a card connected beside the one in use (0: none)
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("lastCode");
    const QStringList three = {"HDMI1", "HDMI2", "DP"};
    QTest::newRow("class 2") << QJsonArray{pictureCard(1, 2)} << 1 << 0 << three + QStringList{"PC"} << 1;
    QTest::newRow("class 8 alone") << QJsonArray{pictureCard(1, 8)} << 1 << 0 << three + QStringList{"HDMI4"} << 1;
    // The card in use names its sources, whatever other cards are connected.
    QTest::newRow("class 8 in use beside a class-2 card")
        << QJsonArray{pictureCard(1, 8), pictureCard(2, 2)} << 1 << 2 << three + QStringList{"HDMI4"} << 1;
    QTest::newRow("class 2 in use beside a class-8 card")
        << QJsonArray{pictureCard(1, 2), pictureCard(2, 8)} << 1 << 2 << three + QStringList{"PC"} << 1;
    QTest::newRow("class 9") << QJsonArray{pictureCard(1, 9)} << 1 << 0 << three + QStringList{"Windows"} << 1;
    QTest::newRow("class 16") << QJsonArray{pictureCard(1, 16)} << 1 << 0 << three + QStringList{"Windows"} << 1;
    // Every button shows a source; the seventh source has a button of its own.
    QJsonObject seven = pictureCard(1, 2);
    seven.insert(QStringLiteral("sources"), sources({{"HDMI1", 2}, {"HDMI2", 3}, {"HDMI3", 4}, {"DP", 5}, {"PC", 1},
                                                     {"HDMI1 loop", 2}, {"Android", 0}}));
    QTest::newRow("seven sources") << QJsonArray{seven} << 1 << 0
                                   << QStringList{"HDMI1", "HDMI2", "HDMI3", "DP", "PC", "HDMI1 loop", "Android"} << 0;
}

void tst_ScreenPage::sourceButtons()
{
    QFETCH(QJsonArray, cards);
    QFETCH(int, index);
    QFETCH(int, beside);
    QFETCH(QStringList, texts);
    QFETCH(int, lastCode);
    QVERIFY(connectCard(cards, index, beside));
    QButtonGroup *group = child<QRadioButton>("radioBtnSrc1")->group();
    for (int id = 0; id < 7; ++id) {
        QAbstractButton *button = group->button(id);
        QVERIFY(button != child<QRadioButton>("radioBtnHide"));
        QCOMPARE(button->isHidden(), id >= texts.size());
        QCOMPARE(button->text(), id < texts.size() ? texts.at(id) : QString());
        QCOMPARE(button->isCheckable(), id < texts.size());
    }
    QVERIFY(child<QRadioButton>("radioBtnHide")->isHidden());
    // The last source checks its own button; a code the list lacks checks no visible button.
    m_page->onParseReadVideoSource(quint8(lastCode));
    QCOMPARE(group->checkedId(), texts.size() - 1);
    m_page->onParseReadVideoSource(9);
    QVERIFY(child<QRadioButton>("radioBtnHide")->isChecked());
    for (QAbstractButton *button : group->buttons())
        QVERIFY2(!button->isChecked() || button->isHidden(), qPrintable(button->objectName()));
    // A disconnection gives the buttons back their own names.
    m_page->slot_DisConnectItem(TestWall::uuidOf(index));
    QCOMPARE(child<QRadioButton>("radioBtnHide")->text(), QStringLiteral("radioBtnHide"));
    QVERIFY(child<QRadioButton>("radioBtnHide")->isHidden());
}

void tst_ScreenPage::sourceChoiceWritesAndUnknownSourceHides()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    clearLog();
    child<QRadioButton>("radioBtnSrc4")->click();   // PC
    QCOMPARE(argsOf(SimOp::WriteHDMIInputSource), (QList<QVariantList>{{1, false, 2000}}));
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return int(model.card(kCard)->inputSource); }), 1);

    // A code the list lacks checks the hidden button, so no visible source is checked.
    m_page->onParseReadVideoSource(4);
    QVERIFY(child<QRadioButton>("radioBtnHide")->isChecked());
    QVERIFY(!child<QRadioButton>("radioBtnSrc4")->isChecked());
    m_page->onParseReadVideoSource(5);
    QVERIFY(child<QRadioButton>("radioBtnSrc3")->isChecked());

    // The HDMI chip dialog changed its first window's source: the page reads it back.
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->inputSource = 2; });
    emit qobject_cast<MCHDMIChipAdvSetting *>(m_page->hdmiChipAdvSetting())->sig_comboBoxScreen1TextChanged();
    QVERIFY(child<QRadioButton>("radioBtnSrc1")->isChecked());
}

// The HDMI chip dialog shows card 1's windows; the page then shows card 2, and a source chosen
// there is card 2's: the dialog, card 1's until it is read again, keeps card 1's first window.
void tst_ScreenPage::sourceOfAnotherCardLeavesTheChipDialog()
{
    QVERIFY(connectCard({pictureCard(1, 2), pictureCard(2, 2)}, 1));
    auto *chip = qobject_cast<MCHDMIChipAdvSetting *>(m_page->hdmiChipAdvSetting());
    chip->setWaitFunction([](int, MCHDMIChipAdvSetting::WaitKind) {});
    m_page->showVideoSettingDialog();
    const auto hide = qScopeGuard([chip] { chip->hide(); });
    QVERIFY(chip->isVisible());
    auto *firstWindow = chip->findChild<QComboBox *>(QStringLiteral("comboBoxScreen1"));
    QVERIFY(firstWindow);
    // Chosen on the page for card 1, the source shows in the dialog's first window too.
    child<QRadioButton>("radioBtnSrc3")->click();   // DP
    QCOMPARE(firstWindow->currentText(), QStringLiteral("DP"));
    const QString before = firstWindow->currentText();

    const QUuid secondCard = TestWall::uuidOf(2);
    QVERIFY(TestWall::connect(secondCard));
    m_page->slot_ConnectItem(secondCard);
    QCoreApplication::processEvents();
    child<QRadioButton>("radioBtnSrc4")->click();   // PC
    QCOMPARE(SimWall::instance().read([&](const SimWallModel &model) { return int(model.card(secondCard)->inputSource); }), 1);
    QCOMPARE(firstWindow->currentText(), before);
}

void tst_ScreenPage::colourReplies_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("checked");   // empty: nothing changes and the colour controls hide
    for (int cardClass : {1, 2}) {
        const bool swapped = cardClass == 1;
        const QByteArray tag = "class " + QByteArray::number(cardClass) + ", code ";
        QTest::newRow(tag + "0") << cardClass << 0 << QString();
        QTest::newRow(tag + "1") << cardClass << 1 << "radioBtnNormal";
        QTest::newRow(tag + "2") << cardClass << 2 << (swapped ? "radioBtnCool" : "radioBtnWarm");
        QTest::newRow(tag + "3") << cardClass << 3 << (swapped ? "radioBtnWarm" : "radioBtnCool");
        QTest::newRow(tag + "4") << cardClass << 4 << "radioBtnRGB";
        QTest::newRow(tag + "5") << cardClass << 5 << QString();
    }
}

void tst_ScreenPage::colourReplies()
{
    QFETCH(int, cardClass);
    QFETCH(int, code);
    QFETCH(QString, checked);
    QJsonObject card = pictureCard(1, cardClass);
    card.insert(QStringLiteral("colourTemperature"), 1);
    QVERIFY(connectCard({card}));
    QVERIFY(child<QRadioButton>("radioBtnNormal")->isChecked());
    const quint16 result = m_page->onParseReadColorTemperature(VDLPackageInteCtrl_ReadVideoSourceColortemperature::make(quint8(code)).data());
    QCOMPARE(result, quint16(1));
    if (checked.isEmpty()) {
        QVERIFY(child<QRadioButton>("radioBtnNormal")->isChecked());
        QVERIFY(child<QWidget>("frameColorRGB")->isHidden());
        QVERIFY(child<QWidget>("hSliderColorTemp")->isHidden());
        QVERIFY(child<QWidget>("labelDefault")->isHidden());
    } else {
        QVERIFY(child<QRadioButton>(qPrintable(checked))->isChecked());
        QCOMPARE(child<QWidget>("frameColorRGB")->isHidden(), code != 4);
    }
    // A reply chooses; it writes no colour temperature.
    QVERIFY(argsOf(SimOp::WriteHDMIImageColorTtemperature).isEmpty());
}

void tst_ScreenPage::colourButtonsAndGains()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    clearLog();
    child<QRadioButton>("radioBtnCool")->click();
    child<QRadioButton>("radioBtnNormal")->click();
    child<QRadioButton>("radioBtnWarm")->click();
    QCOMPARE(argsOf(SimOp::WriteHDMIImageColorTtemperature),
             (QList<QVariantList>{{3, false, 2000, false}, {1, false, 2000, false}, {2, false, 2000, false}}));

    // "RGB": the card's gains come onto the controls (and, as any change of them, go back to the
    // card), then user mode is written with the sync flag.
    clearLog();
    child<QRadioButton>("radioBtnRGB")->click();
    QCOMPARE(argsOf(SimOp::WriteHDMIImageColorTtemperature), (QList<QVariantList>{{4, true, 2000, false}}));
    QVERIFY(!child<QWidget>("frameColorRGB")->isHidden());
    QCOMPARE(child<QSpinBox>("spinBoxColorR")->value(), 90);
    QCOMPARE(child<QSpinBox>("spinBoxColorG")->value(), 85);
    QCOMPARE(child<QSpinBox>("spinBoxColorB")->value(), 95);
    QCOMPARE(argsOf(SimOp::WriteHDMIRGBGain),
             (QList<QVariantList>{{90, -1, -1, false, 2000}, {-1, 85, -1, false, 2000}, {-1, -1, 95, false, 2000}}));

    // A gain typed in is written alone.
    clearLog();
    child<QSpinBox>("spinBoxColorG")->setValue(40);
    QCOMPARE(argsOf(SimOp::WriteHDMIRGBGain), (QList<QVariantList>{{-1, 40, -1, false, 2000}}));

    // A gain typed into the box goes to the card once, when the entry is finished.
    clearLog();
    auto *red = child<QSpinBox>("spinBoxColorR");
    red->selectAll();
    QTest::keyClicks(red, QStringLiteral("75"));
    QTest::keyClick(red, Qt::Key_Enter);
    QCOMPARE(argsOf(SimOp::WriteHDMIRGBGain), (QList<QVariantList>{{75, -1, -1, false, 2000}}));

    // A card that answers another number of gains leaves the controls as they are.
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->gainAnswer = {1, 2}; });
    child<QRadioButton>("radioBtnRGB")->click();
    QCOMPARE(child<QSpinBox>("spinBoxColorR")->value(), 75);
    QCOMPARE(child<QSpinBox>("spinBoxColorG")->value(), 40);
}

void tst_ScreenPage::registerAndShortReplies()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    QCOMPARE(m_page->onParseReadSCFPGARegister(VDLPackageInteCtrl_ReadSCFPGARegister::make(2, "\x01\x02").data()), quint16(1));
    QCOMPARE(m_page->onParseReadSCFPGARegister(VDLPackageInteCtrl_ReadSCFPGARegister::make(3, "\x01\x02").data()), quint16(0));
    QCOMPARE(m_page->onParseReadSCFPGARegister(QByteArray("\x02", 1)), quint16(0));
    for (auto handler : {&MCScreen::onParseReadMCUAppVersion, &MCScreen::onParseReadMCUBootVersion,
                         &MCScreen::onParseReadAndroidVersion})
        QCOMPARE((m_page.get()->*handler)(QByteArray()), quint16(1));

    // A reply that differs from the page is shown; nothing goes back to the card.
    clearLog();
    QCOMPARE(m_page->onParseReadBrightness(QByteArray(1, char(33))), quint16(1));
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 33);
    // Short replies read as 0 and nothing past their end, and no 0 reaches the card.
    QCOMPARE(m_page->onParseReadContrast(QByteArray()), quint16(1));
    QCOMPARE(child<QSlider>("hSliderContrast")->value(), 0);
    QCOMPARE(m_page->onParseReadSaturation(QByteArray()), quint16(1));
    QCOMPARE(m_page->onParseReadColorTemperature(QByteArray()), quint16(1));
    QVERIFY(child<QWidget>("frameColorRGB")->isHidden());
    QCOMPARE(calls({SimOp::WriteBrightness, SimOp::WriteHDMIImageContrast, SimOp::WriteHDMIImageSaturation}).size(), 0);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(kCard)->contrast; }), 55);
}

void tst_ScreenPage::busCardTakesCachedValues()
{
    QJsonObject bus = pictureCard(2, 16);
    bus.insert(QStringLiteral("brightness"), 70);
    bus.insert(QStringLiteral("contrast"), 60);
    QVERIFY(connectCard({TestWall::senderCard(1, 2), bus}, 2));
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 70);
    QCOMPARE(child<QSlider>("hSliderContrast")->value(), 60);
    QVERIFY(child<QWidget>("btnBrightnessStrategy")->isHidden());
    QCOMPARE(child<QRadioButton>("radioBtnSrc4")->text(), QStringLiteral("Windows"));
    QCOMPARE(writeCount(), 0);
}

void tst_ScreenPage::classSevenReadsNothing_data()
{
    QTest::addColumn<QJsonArray>("cards");
    QTest::addColumn<int>("beside");
    QTest::newRow("alone") << QJsonArray{pictureCard(1, 7)} << 0;
    // The card in use decides, whatever other cards are connected.
    QTest::newRow("in use beside a class-2 card") << QJsonArray{pictureCard(1, 7), pictureCard(2, 2)} << 2;
}

void tst_ScreenPage::classSevenReadsNothing()
{
    QFETCH(QJsonArray, cards);
    QFETCH(int, beside);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall(cards), beside ? beside : 1));
    if (beside)
        QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCOMPARE(ShownCard::cardInUse(), TestWall::uuidOf(1));
    clearLog();
    m_page->reloadFromDevice();
    QVERIFY(SimWall::instance().callLog().entries().isEmpty());
    for (const char *name : {"groupBoxGeneral", "groupBoxVideoSet", "groupBoxColor", "groupBoxResolution",
                             "btnVideoSetting", "groupBox", "groupBoxOtherSet"})
        QVERIFY2(child<QWidget>(name)->isHidden(), name);
    QVERIFY(!m_page->isReady());
    QVERIFY(m_waits.isEmpty());

    // A card of another class has them again.
    QVERIFY(connectCard({pictureCard(1, 2)}));
    QVERIFY(!child<QWidget>("groupBoxGeneral")->isHidden());
}

void tst_ScreenPage::noCardInUseReadsNothing()
{
    // Start-up enters the page before any card is in use: nothing to read, no busy overlay.
    QVERIFY(DAPI::GetUsingItemList().isEmpty());
    clearLog();
    m_page->slot_EnterNavigatPage();
    m_page->reloadFromDevice();
    QVERIFY(SimWall::instance().callLog().entries().isEmpty());
    QVERIFY(m_waits.isEmpty());
    QVERIFY(PageNavigator::instance()->maskWidget()->isHidden());
}

void tst_ScreenPage::silentCardKeepsControls()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->answers = false; });
    m_waits.clear();
    m_page->reloadFromDevice();
    QCoreApplication::processEvents();
    QCOMPARE(child<QSpinBox>("spinBoxBrightness")->value(), 80);
    QVERIFY(child<QRadioButton>("radioBtnWarm")->isChecked());
    QCOMPARE(m_waits, QList<int>{500});
    QVERIFY(PageNavigator::instance()->maskWidget()->isHidden());
    QVERIFY(m_page->isReady());
}

void tst_ScreenPage::strategyButtonAndDialog()
{
    QVERIFY(connectCard({pictureCard(1, 3), pictureCard(2, 5)}, 1));
    QVERIFY(child<QWidget>("btnBrightnessStrategy")->isHidden());
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    m_page->slot_ConnectItemInOtherPage(TestWall::uuidOf(2));
    QVERIFY(!child<QWidget>("btnBrightnessStrategy")->isHidden());

    child<QPushButton>("btnBrightnessStrategy")->click();
    MCBrightnessStrategy *dialog = m_page->brightnessStrategyDialog();
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), m_page.get());
    QVERIFY(dialog->isVisible());
    dialog->hide();
    child<QPushButton>("btnBrightnessStrategy")->click();
    QCOMPARE(m_page->brightnessStrategyDialog(), dialog);
    QVERIFY(dialog->isVisible());
    QCOMPARE(m_page->findChildren<MCBrightnessStrategy *>().size(), 1);
    dialog->hide();

    m_page->slot_DisConnectItem(TestWall::uuidOf(2));
    QVERIFY(child<QWidget>("btnBrightnessStrategy")->isHidden());
}

void tst_ScreenPage::rangeWindowAlone()
{
    BrightnessRangeSettingWnd window;
    QCOMPARE(window.objectName(), QStringLiteral("brightnessRangeSettingWnd"));
    QCOMPARE(window.size(), QSize(446, 199));
    QVERIFY(window.windowFlags() & Qt::FramelessWindowHint);
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("comboBox_range"));
    auto *tip = window.findChild<QLabel *>(QStringLiteral("label_tip"));
    auto *buttons = window.findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    QCOMPARE(combo->itemText(0), QStringLiteral("Restricted"));
    QCOMPARE(combo->itemText(1), QStringLiteral("Complete "));
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(tip->text().isEmpty());
    QCOMPARE(buttons->button(QDialogButtonBox::Apply)->text(), QStringLiteral("OK"));
    QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));

    // 2 is not a range: still "Complete " with no tip. 1 on a fresh window shows the full-range tip.
    window.setRange(2);
    QCOMPARE(combo->currentIndex(), 1);
    QVERIFY(tip->text().isEmpty());
    window.setRange(1);
    QVERIFY(tip->text().startsWith(QLatin1String("Full range display")));
    combo->setCurrentIndex(0);
    QVERIFY(tip->text().startsWith(QLatin1String("The 'Restricted' range")));

    QSignalSpy selected(&window, &BrightnessRangeSettingWnd::rangeSelected);
    window.show();
    buttons->button(QDialogButtonBox::Cancel)->click();
    QVERIFY(selected.isEmpty());
    QCOMPARE(window.result(), int(QDialog::Rejected));
    window.show();
    buttons->button(QDialogButtonBox::Apply)->click();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().first().value<uchar>(), uchar(0));
    QVERIFY(!window.isVisible());
    QCOMPARE(window.result(), int(QDialog::Accepted));
}

void tst_ScreenPage::rangeButton()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    auto *button = child<QToolButton>("btnBrightnessRangeSetting");
    QVERIFY(!button->isHidden());
    clearLog();
    answerRangeWindow(0);
    button->click();
    QCOMPARE(argsOf(SimOp::ReadBrightnessRange), (QList<QVariantList>{{false, 2000}}));
    QCOMPARE(argsOf(SimOp::writeBrightnessRange), (QList<QVariantList>{{0, false, 2000}}));
    QVERIFY(button->isEnabled());

    // Opened again, the window shows the card's choice; Cancel writes nothing.
    clearLog();
    int shown = -1;
    const auto shownRange = [&shown](QWidget *window) {
        shown = window->findChild<QComboBox *>(QStringLiteral("comboBox_range"))->currentIndex();
    };
    answerRangeWindow(-1, shownRange);
    button->click();
    QCOMPARE(shown, 0);
    QVERIFY(argsOf(SimOp::writeBrightnessRange).isEmpty());

    // A failed read is said, and no range is offered as the card's: no window, nothing written.
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->brightnessRange = 1; });
    SimWall::instance().faults().failNext(SimOp::ReadBrightnessRange);
    clearLog();
    shown = -1;
    {
        MessageBoxAnswerer answers;
        const std::unique_ptr<QTimer> waiting(answerRangeWindow(0, shownRange));
        button->click();
        QCOMPARE(answers.seen, QStringList{"Tips:|The brightness range cannot be read from the card. Nothing was changed."});
    }
    QCOMPARE(shown, -1);
    QVERIFY(argsOf(SimOp::writeBrightnessRange).isEmpty());
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return int(model.card(kCard)->brightnessRange); }), 1);
    QVERIFY(button->isEnabled());

    // While the window is open, another card is connected, or the card read goes: the choice goes
    // to the card it was read from, or nowhere, never to another card in use.
    for (const bool goes : {false, true}) {
        QJsonObject other = pictureCard(2, 2);
        other.insert(QStringLiteral("brightnessRange"), 1);
        QVERIFY(connectCard({pictureCard(1, 2), other}, 1));
        const QUuid otherCard = TestWall::uuidOf(2);
        clearLog();
        MessageBoxAnswerer answers;
        answerRangeWindow(0, [goes, otherCard](QWidget *) {
            if (goes)
                QCOMPARE(DAPI::DisconnectItemByInternalUuid(kCard), DAPI::ER_Success);
            else
                QVERIFY(TestWall::connect(otherCard));
        });
        button->click();
        const auto rangeOf = [](const QUuid &uuid) {
            return SimWall::instance().read([&](const SimWallModel &model) { return int(model.card(uuid)->brightnessRange); });
        };
        QCOMPARE(rangeOf(otherCard), 1);
        QCOMPARE(rangeOf(kCard), goes ? 1 : 0);
        QCOMPARE(answers.seen, goes ? QStringList{"Tips:|The card the range was read from is no longer in use: nothing was written."}
                                    : QStringList());
    }

    // A card without the setting has no button.
    QJsonObject card = pictureCard(1, 2);
    card.insert(QStringLiteral("hasBrightnessRange"), false);
    QVERIFY(connectCard({card}));
    QVERIFY(button->isHidden());
}

void tst_ScreenPage::moduleParamDialog()
{
    const std::shared_ptr<EventDriver> driver = ProjectClient::instance()->eventDriver();
    driver->setPCBCategory(QStringLiteral("Pm80"));
    auto *dialog = qobject_cast<Trimwise *>(m_page->moduleParamDialog());
    QVERIFY(dialog);
    QCOMPARE(dialog->parentWidget(), m_page.get());
    QCOMPARE(dialog->pcbCategory(), QStringLiteral("Pm80"));
    QCOMPARE(m_page->moduleParamDialog(), dialog);
    QVERIFY(dialog->getColorGamut()->findChild<QWidget *>(QStringLiteral("widget_right")));

    // Without a valid feature list, receiving cards of a kind that stores pictures offer
    // "PreStored"; other kinds leave it as it is; a disconnection hides it.
    QVERIFY(!ReCardFeatureList::instance()->featureListIsValid());
    QVERIFY(connectCard({pictureCard(1, 2)}));
    QVERIFY(child<QWidget>("rdPreStored")->isHidden());   // the wall's cards are "T58DualRec"
    driver->setPCBCategory(QStringLiteral("Pm80"));
    m_page->reloadFromDevice();
    QVERIFY(!child<QWidget>("rdPreStored")->isHidden());
    driver->setPCBCategory(QStringLiteral("T58DualRec"));
    m_page->reloadFromDevice();
    QVERIFY(!child<QWidget>("rdPreStored")->isHidden());
    // A list without the stored picture decides it for the card whose receiving cards gave it, and
    // for no other card.
    {
        ReCardFeatureList *features = ReCardFeatureList::instance();
        const auto forget = qScopeGuard([features] { features->decodeFeatureList(QByteArray()); });
        QByteArray block(ReCardFeatureList::kSize, '\0');
        block.replace(0, 4, QByteArrayLiteral("\x55\xAA\xCC\x33"));
        features->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(2)));
        QVERIFY(features->decodeFeatureList(block));
        driver->setPCBCategory(QStringLiteral("Pm80"));
        m_page->reloadFromDevice();
        QVERIFY(!child<QWidget>("rdPreStored")->isHidden());
        features->setConnection(nullptr, CardHandle::of(kCard));
        QVERIFY(features->decodeFeatureList(block));
        m_page->reloadFromDevice();
        QVERIFY(child<QWidget>("rdPreStored")->isHidden());
        driver->setPCBCategory(QStringLiteral("T58DualRec"));
        features->decodeFeatureList(QByteArray());
        m_page->reloadFromDevice();
    }
    m_page->slot_DisConnectItem(kCard);
    QVERIFY(child<QWidget>("rdPreStored")->isHidden());
    m_page->reloadFromDevice();
    QVERIFY(child<QWidget>("rdPreStored")->isHidden());
    driver->setPCBCategory(QString());

    // The demo wall's second card drives "Pm80" receiving cards: it offers the stored picture.
    const QUuid demoCard(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c02}"));
    QVERIFY(TestWall::load(SimWall::demoDescription()) && TestWall::detect() && TestWall::connect(demoCard));
    m_page->slot_ConnectItem(demoCard);
    QCoreApplication::processEvents();
    QVERIFY(!child<QWidget>("rdPreStored")->isHidden());
}

void tst_ScreenPage::videoSettingDialog()
{
    QVERIFY(connectCard({pictureCard(1, 2)}));
    auto *chip = qobject_cast<MCHDMIChipAdvSetting *>(m_page->hdmiChipAdvSetting());
    chip->setWaitFunction([](int, MCHDMIChipAdvSetting::WaitKind) {});
    clearLog();
    m_page->showVideoSettingDialog();
    QVERIFY(chip->isVisible());
    QVERIFY(SimWall::instance().callLog().count(SimOp::ReadHDMIMultiScreenMode) > 0);

    // Already shown: only the display area is read.
    clearLog();
    SimWall::instance().write([](SimWallModel &model) { model.card(kCard)->hdmi.displayArea = QSize(1280, 720); });
    child<QPushButton>("btnVideoSetting")->click();
    QList<SimOp> ops;
    for (const SimCall &call : SimWall::instance().callLog().entries())
        ops.append(call.op);
    QCOMPARE(ops, QList<SimOp>{SimOp::ReadHDIMIDisplayArea});
    QCOMPARE(child<QLabel>("labelLoadSignalDisplay")->text(), QStringLiteral("1280X720"));
    chip->hide();

    // The quiet refresh reads the dialog again while it is hidden.
    clearLog();
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "HdmiInit"));
    QVERIFY(!chip->isVisible());
    QVERIFY(SimWall::instance().callLog().count(SimOp::ReadHDMIMultiScreenMode) > 0);
}

void tst_ScreenPage::groupBoxesGoBack()
{
    QWidget borrower;
    auto *layout = new QVBoxLayout(&borrower);
    for (const char *getter : {"groupBoxVideoSet", "groupBoxGeneral", "groupBoxColor"}) {
        QWidget *box = nullptr;
        QVERIFY(QMetaObject::invokeMethod(m_page.get(), getter, Q_RETURN_ARG(QWidget *, box)));
        layout->addWidget(box);
    }
    QWidget *split = nullptr;
    QVERIFY(QMetaObject::invokeMethod(m_page->hdmiChipAdvSetting(), "groupBoxSplitScreen", Q_RETURN_ARG(QWidget *, split)));
    layout->addWidget(split);
    QVERIFY(QMetaObject::invokeMethod(m_page.get(), "restoreGroupBoxes"));
    auto *boxes = child<QWidget>("scrollAreaWidgetContents")->findChild<QVBoxLayout *>(QStringLiteral("verticalLayout_4"));
    QCOMPARE(boxes->itemAt(0)->widget()->objectName(), QStringLiteral("groupBoxGeneral"));
    QCOMPARE(boxes->itemAt(1)->widget()->objectName(), QStringLiteral("groupBoxColor"));
    QCOMPARE(boxes->itemAt(2)->widget()->objectName(), QStringLiteral("groupBoxVideoSet"));
    // The split box goes back among the dialog's scrolled rows, under the resolution rows.
    auto *rows = m_page->hdmiChipAdvSetting()->findChild<QVBoxLayout *>(QStringLiteral("rowsLayout"));
    QVERIFY(rows);
    QCOMPARE(rows->itemAt(2)->widget(), split);
    QCOMPARE(layout->count(), 0);
}

QTEST_MAIN(tst_ScreenPage)
#include "tst_screenpage.moc"

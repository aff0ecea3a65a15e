// The user-mode page offscreen: the stack page chosen by the card in use, the lent boxes (twice,
// incomplete, null), the HDMI chip box's frames stacked and put back side by side on and off the
// bus, the placeholder kept a centred square, and the whole round trip through the main window.
#include "LegibilityKit.h"
#include "PipTestKit.h"
#include "StatusMessages.h"
#include "TestWall.h"
#include "device/CardHandle.h"
#include "hdmi/pipinfo/HDMIChipSettingDlg.h"
#include "hdmi/pipinfo/HDMIChipSettingDlgForm.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/ProjectClient.h"
#include "screen/group/GroupSetting.h"
#include "screen/usermode/PlaceholderLabel.h"
#include "screen/usermode/pageUsermode.h"
#include "shell/MainWindow.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include <ConnectionControl/ConnectionDiagramScene.h>
#include <ConnectionControl/ConnectionFrame.h>
#include <ConnectionControl/InteractiveView.h>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFormLayout>
#include <QFrame>
#include <QGraphicsView>
#include <QGroupBox>
#include <QLabel>
#include <QPixmapCache>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// A split-screen box as the video dialogs build it, with the parts asked for.
struct SplitBox
{
    QWidget owner;
    QGroupBox *box = nullptr;
    QWidget *holder = nullptr;
    QFrame *view = nullptr;
    QFrame *settings = nullptr;

    SplitBox(bool withHolder, bool withFormLayout, bool withView)
    {
        auto *ownerLayout = new QVBoxLayout(&owner);
        box = new QGroupBox(&owner);
        box->setObjectName(QStringLiteral("groupBoxSplitScreen"));
        ownerLayout->addWidget(box);
        auto *boxLayout = new QVBoxLayout(box);
        QWidget *parent = box;
        QFormLayout *form = nullptr;
        if (withHolder) {
            holder = new QWidget(box);
            holder->setObjectName(QStringLiteral("horizontalWidget"));
            boxLayout->addWidget(holder);
            parent = holder;
            if (withFormLayout)
                form = new QFormLayout(holder);
            else
                new QHBoxLayout(holder);
        }
        settings = new QFrame(parent);
        settings->setObjectName(QStringLiteral("frameScreenSetting"));
        if (withView) {
            view = new QFrame(parent);
            view->setObjectName(QStringLiteral("frameView"));
        }
        if (form)
            form->setWidget(0, QFormLayout::LabelRole, settings);
        if (form && view)
            form->setWidget(0, QFormLayout::FieldRole, view);
    }
};

// Where the frame sits in the box's form layout: "row,label" or "row,field"; empty when not there.
QString cellOf(QWidget *holder, QWidget *frame)
{
    auto *form = qobject_cast<QFormLayout *>(holder->layout());
    int row = -1;
    QFormLayout::ItemRole role = QFormLayout::SpanningRole;
    form->getWidgetPosition(frame, &row, &role);
    if (row < 0)
        return QString();
    return QStringLiteral("%1,%2").arg(row).arg(role == QFormLayout::LabelRole ? "label" : "field");
}

// The part of the view's viewport the display area is drawn in.
QSize drawingOf(const QGraphicsView *view)
{
    return view->mapFromScene(view->sceneRect()).boundingRect().intersected(view->viewport()->rect()).size();
}

// The view shown within the widget; null when none is.
QGraphicsView *shownViewIn(const QWidget *within)
{
    for (QGraphicsView *view : within->findChildren<QGraphicsView *>()) {
        if (view->isVisible())
            return view;
    }
    return nullptr;
}

// The demo wall's bus card, C.
const QUuid kBusCard(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c03}"));

// The demo wall detected, its bus card answering from the device given (made for kBusCard), with
// the bus calls' time-outs stretched for a loaded machine; the caller puts the scale back to 1.
bool loadDemoWall(SimBusDevice &device)
{
    if (!TestWall::load(SimWall::demoDescription()) || !TestWall::detect() || !device.start(QStringLiteral("random")))
        return false;
    SimWall::instance().write([&device](SimWallModel &model) { model.card(kBusCard)->busAddress = device.address(); });
    ControlAdapter::getInstance().setRemoteIP(device.address().toStdString());
    ControlAdapter::setTimeoutScale(8);
    return true;
}

} // namespace

class tst_UsermodePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void stackPageByCard_data();
    void stackPageByCard();
    void pipBoxLentTwice();
    void hdmiBoxNeedsItsParts_data();
    void hdmiBoxNeedsItsParts();
    void framesBackSideBySide_data();
    void framesBackSideBySide();
    void placeholderCentredSquare_data();
    void placeholderCentredSquare();
    void placeholderDecodedAhead();
    void placeholderScaledAheadPaintsAsALabel_data();
    void placeholderScaledAheadPaintsAsALabel();
    void roundTripThroughTheMainWindow();
    void splitViewsLentAfterFirstPaint_data();
    void splitViewsLentAfterFirstPaint();
    void previewAsReadableAsTheDialog();
    void busPreviewAsLargeAsTheClassic();
    void busBoxFillsThePageOnItsFirstLend();
    void splitGroupReadAfterProfessionalMode_data();
    void splitGroupReadAfterProfessionalMode();
    void diagramWholeAfterUserMode();

private:
    QStackedWidget *stack() const { return m_page->findChild<QStackedWidget *>(QStringLiteral("stackedWidget")); }
    QLayout *pageLayout(const char *name) const { return m_page->findChild<QWidget *>(QLatin1String(name))->layout(); }

    QTemporaryDir m_dir;
    std::unique_ptr<pageUsermode> m_page;
};

void tst_UsermodePage::initTestCase()
{
    QVERIFY(m_dir.isValid());
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
    // The device-operation driver, which hands the classic cards' replies to the screen page.
    QCOMPARE(ProjectClient::instance()->init(*qApp), quint16(1));
    setSettingsFilePath(m_dir.filePath(QStringLiteral("config.ini")));
}

void tst_UsermodePage::init()
{
    QVERIFY(TestWall::load(TestWall::twoCards()));
    m_page = std::make_unique<pageUsermode>();
}

void tst_UsermodePage::cleanup()
{
    m_page.reset();
}

void tst_UsermodePage::stackPageByCard_data()
{
    QTest::addColumn<int>("cardClass");   // 0: no card in use
    QTest::addColumn<int>("earlierClass"); // a card connected before it and still connected; 0: none
    QTest::addColumn<int>("stackPage");
    QTest::newRow("no card") << 0 << 0 << 0;
    for (const int cardClass : {2, 4, 8})
        QTest::newRow(qPrintable(QStringLiteral("class %1").arg(cardClass))) << cardClass << 0 << 1;
    QTest::newRow("class 16") << 16 << 0 << 2;
    QTest::newRow("class 7") << 7 << 0 << 0;
    // The card in use decides, not the first one connected.
    QTest::newRow("class 16 in use after class 2") << 16 << 2 << 2;
    QTest::newRow("class 5 in use after class 2") << 5 << 2 << 0;
    QTest::newRow("class 2 in use after class 16") << 2 << 16 << 1;
}

void tst_UsermodePage::stackPageByCard()
{
    QFETCH(int, cardClass);
    QFETCH(int, earlierClass);
    QFETCH(int, stackPage);
    // The form starts on the picture-in-picture page, with the placeholder picture loaded.
    QCOMPARE(stack()->currentIndex(), 2);
    const QPixmap placeholder = m_page->findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue);
    QCOMPARE(placeholder.size(), QSize(256, 256));
    if (cardClass != 0 && earlierClass == 0)
        QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, cardClass)})));
    if (earlierClass != 0) {
        QVERIFY(TestWall::loadAndConnect(
            TestWall::wall({TestWall::senderCard(1, earlierClass), TestWall::senderCard(2, cardClass)})));
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
        QCOMPARE(DAPI::GetUsingItemList().size(), 2);
    }
    m_page->slot_EnterNavigatPage();
    QCOMPARE(stack()->currentIndex(), stackPage);
}

void tst_UsermodePage::pipBoxLentTwice()
{
    SplitBox pip(false, false, true);
    QWidget video, general, colour;
    m_page->addScreenGroupBoxes(&video, &general, &colour);
    QLayout *left = m_page->findChild<QFrame *>(QStringLiteral("frame_left"))->layout();
    QCOMPARE(left->count(), 3);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(left->itemAt(i)->widget(), (QList<QWidget *>{&video, &general, &colour}).at(i));
    // Given back before the widgets on the stack go.
    const auto giveBack = qScopeGuard([&] {
        for (QWidget *widget : {&video, &general, &colour})
            widget->setParent(nullptr);
    });

    m_page->setCurrentPage(0);
    m_page->setPipSplitScreen(nullptr);
    QCOMPARE(stack()->currentIndex(), 0);
    for (int round = 0; round < 2; ++round) {
        m_page->setPipSplitScreen(pip.box);
        QLayout *layout = pageLayout("page_HDMI3rd");
        QCOMPARE(layout->count(), 2);
        QCOMPARE(layout->itemAt(0)->widget(), pip.box);
        QVERIFY(layout->itemAt(1)->spacerItem());
        QCOMPARE(layout->itemAt(1)->spacerItem()->sizeHint(), QSize(20, 40));
        QCOMPARE(stack()->currentIndex(), 2);
        QVERIFY(!pip.box->isHidden());
    }
    QCOMPARE(m_page->findChildren<QGroupBox *>(QStringLiteral("groupBoxSplitScreen")).size(), 1);
    pip.box->setParent(&pip.owner);
}

void tst_UsermodePage::hdmiBoxNeedsItsParts_data()
{
    QTest::addColumn<bool>("holder");
    QTest::addColumn<bool>("formLayout");
    QTest::addColumn<bool>("view");
    QTest::addColumn<bool>("taken");
    QTest::newRow("complete") << true << true << true << true;
    QTest::newRow("no horizontalWidget") << false << false << true << false;
    QTest::newRow("horizontalWidget without form layout") << true << false << true << false;
    QTest::newRow("no frameView") << true << true << false << false;
}

void tst_UsermodePage::hdmiBoxNeedsItsParts()
{
    QFETCH(bool, holder);
    QFETCH(bool, formLayout);
    QFETCH(bool, view);
    QFETCH(bool, taken);
    SplitBox hdmi(holder, formLayout, view);
    m_page->setCurrentPage(2);
    m_page->setHdmiSplitScreen(hdmi.box);
    QCOMPARE(hdmi.box->parentWidget() != &hdmi.owner, taken);
    QCOMPARE(pageLayout("page_HDMI")->count(), taken ? 1 : 0);
    QCOMPARE(stack()->currentIndex(), taken ? 0 : 2);
    if (taken) {
        // The view above the settings.
        QCOMPARE(cellOf(hdmi.holder, hdmi.view), QStringLiteral("0,field"));
        QCOMPARE(cellOf(hdmi.holder, hdmi.settings), QStringLiteral("1,field"));
        hdmi.box->setParent(&hdmi.owner);
    }
}

void tst_UsermodePage::framesBackSideBySide_data()
{
    QTest::addColumn<bool>("bus");
    QTest::newRow("classic card") << false;
    QTest::newRow("bus card") << true;
}

void tst_UsermodePage::framesBackSideBySide()
{
    QFETCH(bool, bus);
    SplitBox pip(false, false, true);
    SplitBox hdmi(true, true, true);
    m_page->setPipSplitScreen(pip.box);
    m_page->setHdmiSplitScreen(hdmi.box);
    QVERIFY(TestWall::loadAndConnect(TestWall::twoCards(), bus ? 2 : 1));
    QCOMPARE(DAPI::isZBUS(), bus);
    m_page->restoreSplitScreenLayout();
    QCOMPARE(cellOf(hdmi.holder, hdmi.view), QStringLiteral("0,field"));
    QCOMPARE(cellOf(hdmi.holder, hdmi.settings), bus ? QStringLiteral("1,field") : QStringLiteral("0,label"));
    QCOMPARE(qobject_cast<QFormLayout *>(hdmi.holder->layout())->rowCount(), bus ? 2 : 1);
    pip.box->setParent(&pip.owner);
    hdmi.box->setParent(&hdmi.owner);
}

void tst_UsermodePage::placeholderCentredSquare_data()
{
    QTest::addColumn<QSize>("pageSize");
    QTest::newRow("wide") << QSize(1400, 500);
    QTest::newRow("tall") << QSize(500, 1200);
}

void tst_UsermodePage::placeholderCentredSquare()
{
    QFETCH(QSize, pageSize);
    m_page->resize(pageSize);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->setCurrentPage(0);
    auto *picturePage = m_page->findChild<QWidget *>(QStringLiteral("page_Pic"));
    auto *label = m_page->findChild<QLabel *>(QStringLiteral("label"));
    // A square of the page's shorter side (less the side margins across a tall page), centred, once
    // the layout has placed it.
    const auto centredSquare = [&] {
        const QRect placed = label->geometry();
        const int shorter = qMin(picturePage->width() - 18, picturePage->height());
        return placed.width() == shorter && placed.height() == shorter && picturePage->rect().contains(placed)
            && qAbs(placed.center().x() - picturePage->rect().center().x()) <= 1
            && qAbs(placed.center().y() - picturePage->rect().center().y()) <= 1;
    };
    QTRY_VERIFY2(centredSquare(), qPrintable(QStringLiteral("%1 x %2 at %3, %4 in %5 x %6")
                                                 .arg(label->width()).arg(label->height()).arg(label->x()).arg(label->y())
                                                 .arg(picturePage->width()).arg(picturePage->height())));
    QVERIFY(label->width() > 100);

    // It follows the page as it is resized.
    m_page->resize(pageSize.transposed());
    QTRY_VERIFY(centredSquare());
}

void tst_UsermodePage::placeholderDecodedAhead()
{
    // A start decodes the picture while it waits for the font configuration: the page built next
    // shows that very picture, and a page whose cache lost it loads the same one itself.
    const QPixmap ahead = pageUsermode::decodePlaceholderAhead();
    QCOMPARE(ahead.size(), QSize(256, 256));
    const auto shown = [](const pageUsermode &page) {
        return page.findChild<QLabel *>(QStringLiteral("label"))->pixmap(Qt::ReturnByValue);
    };
    const pageUsermode page;
    QCOMPARE(shown(page).cacheKey(), ahead.cacheKey());
    QPixmapCache::clear();
    const pageUsermode fresh;
    QVERIFY(shown(fresh).cacheKey() != ahead.cacheKey());
    QCOMPARE(shown(fresh).toImage(), ahead.toImage());
}

void tst_UsermodePage::placeholderScaledAheadPaintsAsALabel_data()
{
    // What happens to the label between the scaling ahead and its first paint.
    QTest::addColumn<QString>("between");
    QTest::addColumn<bool>("keptAhead");
    QTest::newRow("nothing") << QString() << true;
    QTest::newRow("disabled") << QStringLiteral("disabled") << true;
    QTest::newRow("another size") << QStringLiteral("resized") << false;
    QTest::newRow("another picture") << QStringLiteral("picture") << false;
}

void tst_UsermodePage::placeholderScaledAheadPaintsAsALabel()
{
    QFETCH(QString, between);
    QFETCH(bool, keptAhead);
    // The label beside a plain one with the same picture, name and size, under the program's sheet.
    QWidget holder;
    holder.setStyleSheet(QStringLiteral("QLabel#label { background: #203040; border: 3px solid #a0b0c0; }"));
    holder.resize(900, 500);
    const QPixmap picture = pageUsermode::decodePlaceholderAhead();
    auto *ahead = new PlaceholderLabel(&holder);
    auto *plain = new QLabel(&holder);
    for (QLabel *label : {static_cast<QLabel *>(ahead), plain}) {
        label->setObjectName(QStringLiteral("label"));
        label->setScaledContents(true);
        label->setPixmap(picture);
        label->setGeometry(label == plain ? 450 : 0, 0, 446, 446);
    }
    ahead->scaleAhead();
    if (between == QLatin1String("disabled")) {
        ahead->setEnabled(false);
        plain->setEnabled(false);
    } else if (between == QLatin1String("resized")) {
        ahead->resize(300, 300);
        plain->resize(300, 300);
    } else if (between == QLatin1String("picture")) {
        QPixmap other = picture.copy();
        other.fill(Qt::darkGreen);
        ahead->setPixmap(other);
        plain->setPixmap(other);
    }
    holder.show();
    QVERIFY(QTest::qWaitForWindowExposed(&holder));
    // Pixel for pixel what the label paints from its own scaling, at its first paint and after it.
    for (int paint = 0; paint < 2; ++paint)
        QCOMPARE(ahead->grab().toImage(), plain->grab().toImage());
    // The picture scaled ahead is what the label painted by, where it still fits.
    const QSize pixels = keptAhead ? QSize(440, 440) * ahead->devicePixelRatioF() : QSize();
    QCOMPARE(ahead->scaledAheadSize(), pixels);
}

void tst_UsermodePage::roundTripThroughTheMainWindow()
{
    // Card A (classic) and card C (bus), each with its own picture and sources.
    const auto withPicture = [](QJsonObject card, int brightness, const QList<std::pair<const char *, int>> &sources) {
        QJsonArray list;
        for (const auto &[name, code] : sources)
            list.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("source"), code}});
        card.insert(QStringLiteral("brightness"), brightness);
        card.insert(QStringLiteral("sources"), list);
        card.insert(QStringLiteral("inputSource"), sources.last().second);
        return card;
    };
    // Card A shows its own red, green and blue gains.
    QJsonObject cardA = withPicture(TestWall::senderCard(1, 2), 70, {{"HDMI1", 2}, {"DP", 5}});
    cardA.insert(QStringLiteral("colourTemperature"), 4);
    cardA.insert(QStringLiteral("rgbGains"), QJsonArray{90, 85, 95});
    const QJsonObject cardC = withPicture(TestWall::senderCard(2, 16), 40, {{"Android", 0}, {"HDMI1", 2}, {"HDMI2", 3}, {"PC", 1}});
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({cardA, cardC}), 1));
    auto *window = new Core::Internal::MainWindow;
    const auto done = qScopeGuard([window] { delete window; });
    PageNavigator *navigator = PageNavigator::instance();
    auto *usermode = qobject_cast<pageUsermode *>(navigator->page("PageUsermode"));
    QVERIFY(usermode);
    QWidget *screen = navigator->page("PageMCScreen");
    QVERIFY(screen);
    const QStringList boxes = {"groupBoxVideoSet", "groupBoxGeneral", "groupBoxColor"};

    // As a start enters it, with no event-loop turn after the window is made.
    window->enterUserMode();
    QCOMPARE(navigator->currentName(), QByteArray("PageUsermode"));
    // The screen page, which the first picture does not show, is not styled on the way to it: the
    // boxes it lends are styled once, in user mode.
    QVERIFY(!screen->testAttribute(Qt::WA_WState_Polished));
    QCoreApplication::processEvents();
    // The screen page starts by writing its own brightness to the card in use.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(1))->brightness = 70; });
    auto *left = usermode->findChild<QFrame *>(QStringLiteral("frame_left"));
    for (const QString &name : boxes)
        QVERIFY2(usermode->findChild<QWidget *>(name) && left->isAncestorOf(usermode->findChild<QWidget *>(name)),
                 qPrintable(name));
    // The video-setting dialogs are not made on the way to the first picture, which shows none of
    // their views; user mode takes those once the window has painted.
    const auto videoDialogs = [] {
        int made = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            made += widget->inherits("MCHDMIChipAdvSetting") || widget->inherits("HDMIChipSettingDlg");
        return made;
    };
    QCOMPARE(videoDialogs(), 0);
    QVERIFY(usermode->findChildren<QWidget *>(QStringLiteral("groupBoxSplitScreen")).isEmpty());
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Card A is classic: the HDMI chip's box on its page, the picture-in-picture box on the other.
    QTRY_COMPARE(usermode->findChildren<QWidget *>(QStringLiteral("groupBoxSplitScreen")).size(), 2);
    QCOMPARE(videoDialogs(), 2);
    auto *stack = usermode->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QTRY_COMPARE(stack->currentIndex(), 1);
    // Tab leaves the Brightness box and goes through the common settings in reading order, and
    // the control that has the focus looks other than it does without it.
    const auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };
    QStringList settingBoxes;
    for (const char *name : {"spinBoxBrightness", "spinBoxContrast", "spinBoxVolumn", "spinBoxSaturation"}) {
        if (usermode->findChild<QSpinBox *>(QLatin1String(name))->isVisible())
            settingBoxes << QLatin1String(name);
    }
    QVERIFY(settingBoxes.size() >= 3);
    auto *first = usermode->findChild<QSpinBox *>(settingBoxes.first());
    // Another window of the run may have taken the activation meanwhile: the box takes the focus
    // once this window is active again.
    QTRY_VERIFY((window->activateWindow(), first->setFocus(Qt::TabFocusReason),
                 window->isActiveWindow() && first->hasFocus()));
    QStringList reached = {settingBoxes.first()};
    QStringList path;
    QStringList unmarked;
    while (path.size() < 12 && reached.size() < settingBoxes.size()) {
        QWidget *before = QApplication::focusWidget();
        const QImage focused = before->grab().toImage();
        QTest::keyClick(before, Qt::Key_Tab);
        QTRY_VERIFY(!before->hasFocus() || path.size() > 10);
        path << focusName();
        if (before->grab().toImage() == focused)
            unmarked << before->objectName();
        if (settingBoxes.contains(path.last()) && path.last() != reached.last())
            reached << path.last();
    }
    QVERIFY2(reached == settingBoxes, qPrintable(path.join(QLatin1Char(' '))));
    QVERIFY2(unmarked.isEmpty(), qPrintable(unmarked.join(QLatin1Char(' '))));
    // Brightness, then Tab and Up twice: the arrows change Contrast, the next field, and not
    // Brightness (a button between them sent the focus back on Up).
    auto *contrast = usermode->findChild<QSpinBox *>(QStringLiteral("spinBoxContrast"));
    QTRY_VERIFY((window->activateWindow(), first->setFocus(Qt::TabFocusReason),
                 window->isActiveWindow() && first->hasFocus()));
    const int brightnessBefore = first->value();
    const int contrastBefore = contrast->value();
    for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Up, Qt::Key_Up})
        QTest::keyClick(QApplication::focusWidget(), key);
    QVERIFY2(contrast->hasFocus(), qPrintable(focusName()));
    QCOMPARE(contrast->value(), contrastBefore + 2);
    QCOMPARE(first->value(), brightnessBefore);
    // Card C connected beside it shows its own box and values; once it is gone again, card A's
    // show, read afresh.
    auto *brightness = usermode->findChild<QSpinBox *>(QStringLiteral("spinBoxBrightness"));
    const auto sourceTexts = [usermode] {
        QStringList texts;
        for (const char *name : {"radioBtnSrc1", "radioBtnSrc2", "radioBtnSrc3", "radioBtnSrc4"}) {
            const auto *button = usermode->findChild<QRadioButton *>(QLatin1String(name));
            texts << (button->isHidden() ? QStringLiteral("-") : button->text() + (button->isChecked() ? "*" : ""));
        }
        return texts;
    };
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QTRY_COMPARE(stack->currentIndex(), 2);
    QTRY_COMPARE(brightness->value(), 40);
    QTRY_COMPARE(sourceTexts(), (QStringList{"Android", "HDMI1", "HDMI2", "Windows*"}));
    // Card A's receiving cards call for the 10-bit source, which card A does not run. The Sender
    // Card page, built but not shown, reads card A afresh once card C goes: its advice names
    // switches that user mode does not show, and is not given.
    QVERIFY(navigator->page("PageMCSenderCard"));
    QByteArray features(ReCardFeatureList::kSize, '\0');
    features.replace(0, 4, QByteArray::fromHex("55AACC33"));
    features[112] = char(2);
    features[115] = char(0x02);
    ReCardFeatureList::instance()->setConnection(nullptr, CardHandle::of(TestWall::uuidOf(1)));
    ReCardFeatureList::instance()->decodeFeatureList(features);
    StatusMessages shown(window->statusBar());
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    QTRY_COMPARE(stack->currentIndex(), 1);
    QTRY_COMPARE(sourceTexts(), (QStringList{"HDMI1", "DP*", "-", "-"}));
    for (const QString &text : shown.take())
        QVERIFY2(!text.contains(QStringLiteral("call for the other setting")), qPrintable(text));
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray(ReCardFeatureList::kSize, '\0'));
    QTRY_COMPARE(brightness->value(), 70);
    // The values reach card A again.
    brightness->setValue(55);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->brightness; }), 55);
    // Card C shown, then gone while card A comes into use, before the page hears of it: a change
    // meant for card C reaches card A not at all, and the status bar says why; then card A shows.
    QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    QTRY_COMPARE(brightness->value(), 40);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    StatusMessages told(window->statusBar());
    brightness->setValue(33);
    QVERIFY2(told.take().filter(QStringLiteral("no longer connected")).size() == 1, "the refused change was not told");
    QTRY_COMPARE(brightness->value(), 55);
    QCOMPARE(SimWall::instance().read([](const SimWallModel &model) { return model.card(TestWall::uuidOf(1))->brightness; }), 55);

    // A group's settings reach card A while the group control is open: once it closes, user mode
    // shows card A's brightness and gains as they are now.
    const auto gains = [usermode] {
        QList<int> values;
        for (const char *name : {"spinBoxColorR", "spinBoxColorG", "spinBoxColorB"})
            values << usermode->findChild<QSpinBox *>(QLatin1String(name))->value();
        return values;
    };
    QTRY_COMPARE(gains(), (QList<int>{90, 85, 95}));
    window->form().pushButton->click();
    QDialog *group = GroupSetting::instance()->dialog();
    QTRY_VERIFY(group->isVisible());
    SimWall::instance().write([](SimWallModel &model) {
        SimSenderCard *card = model.card(TestWall::uuidOf(1));
        card->brightness = 30;
        card->gainRed = 20;
        card->gainGreen = 30;
        card->gainBlue = 40;
    });
    group->reject();
    QTRY_COMPARE(brightness->value(), 30);
    QTRY_COMPARE(gains(), (QList<int>{20, 30, 40}));

    window->enterProfessionalMode();
    for (const QString &name : boxes)
        QVERIFY2(!usermode->findChild<QWidget *>(name) && screen->findChild<QWidget *>(name), qPrintable(name));
    QVERIFY(usermode->findChildren<QWidget *>(QStringLiteral("groupBoxSplitScreen")).isEmpty());
}

void tst_UsermodePage::splitViewsLentAfterFirstPaint_data()
{
    QTest::addColumn<QString>("beforePaint");
    QTest::addColumn<int>("stackPage");
    // User mode entered twice before the first paint: the video-setting dialogs, made on the first
    // lend, wait on the card in use while the second lend is due.
    QTest::newRow("left and entered again") << "again" << 1;
    QTest::newRow("left") << "left" << 1;
    // The bus card's refresh makes the dialogs before their views are lent.
    QTest::newRow("bus card connected") << "connect" << 2;
    // Professional mode entered while the dialogs, made for the lend, wait on the card.
    QTest::newRow("left while the dialogs are made") << "leftWhileMade" << 1;
}

void tst_UsermodePage::splitViewsLentAfterFirstPaint()
{
    QFETCH(QString, beforePaint);
    QFETCH(int, stackPage);
    QVERIFY(TestWall::loadAndConnect(TestWall::wall({TestWall::senderCard(1, 2), TestWall::senderCard(2, 16)}), 1));
    auto *window = new Core::Internal::MainWindow;
    const auto done = qScopeGuard([window] { delete window; });
    auto *usermode = qobject_cast<pageUsermode *>(PageNavigator::instance()->page("PageUsermode"));
    QVERIFY(usermode);
    auto *stack = usermode->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    const auto lent = [usermode] {
        return usermode->findChildren<QWidget *>(QStringLiteral("groupBoxSplitScreen")).size();
    };
    const auto videoDialogs = [] {
        int made = 0;
        for (QWidget *widget : QApplication::topLevelWidgets())
            made += widget->inherits("MCHDMIChipAdvSetting") || widget->inherits("HDMIChipSettingDlg");
        return made;
    };

    QObject *screen = PageNavigator::instance()->page("PageMCScreen");
    const auto dialogsMade = [screen] {
        bool made = false;
        QMetaObject::invokeMethod(screen, "hdmiDialogsMade", Q_RETURN_ARG(bool, made));
        return made;
    };
    QTimer whileMade;
    if (beforePaint == QLatin1String("leftWhileMade")) {
        connect(&whileMade, &QTimer::timeout, window, [&] {
            if (videoDialogs() > 0 && !dialogsMade()) {
                whileMade.stop();
                window->enterProfessionalMode();
            }
        });
        whileMade.start(0);
    }

    window->enterUserMode();
    if (beforePaint == QLatin1String("connect")) {
        QVERIFY(TestWall::connect(TestWall::uuidOf(2)));
    } else if (beforePaint == QLatin1String("leftWhileMade")) {
        window->show();
        QTRY_VERIFY(dialogsMade());
        if (whileMade.isActive())
            QSKIP("the dialogs were made without waiting on the card");
        // Nothing lent to the page that was left: the screen page's dialogs keep their views.
        QCOMPARE(lent(), 0);
        window->leaveProfessionalMode();
    } else {
        window->enterProfessionalMode();
        if (beforePaint == QLatin1String("again"))
            window->leaveProfessionalMode();
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    if (beforePaint == QLatin1String("left"))
        window->leaveProfessionalMode();
    // Each view lent once, from the one pair of dialogs, on the page of the card in use.
    QTRY_COMPARE(lent(), 2);
    QTRY_COMPARE(stack->currentIndex(), stackPage);
    QCOMPARE(videoDialogs(), 2);
    // Professional mode takes them back, user mode lends them again.
    window->enterProfessionalMode();
    QTRY_COMPARE(lent(), 0);
    window->leaveProfessionalMode();
    QTRY_COMPARE(lent(), 2);
    QTRY_COMPARE(stack->currentIndex(), stackPage);
    QCOMPARE(videoDialogs(), 2);
}

// At the window's opening size the HDMI chip's split preview of a classic card reads at least as
// well as in the card's own video-setting dialog: the page's room below it goes to the drawing.
void tst_UsermodePage::previewAsReadableAsTheDialog()
{
    // The demo wall's card A: its chip in the custom layout, with the user-mode rows under the view.
    QVERIFY(TestWall::load(SimWall::demoDescription()));
    QVERIFY(TestWall::detect());
    QVERIFY(TestWall::connect(QUuid(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}"))));
    auto *window = new Core::Internal::MainWindow;
    const auto done = qScopeGuard([window] { delete window; });
    auto *usermode = qobject_cast<pageUsermode *>(PageNavigator::instance()->page("PageUsermode"));
    QVERIFY(usermode);
    const auto shownView = [usermode] { return shownViewIn(usermode); };
    window->enterUserMode();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize opening = window->size();
    QTRY_VERIFY(shownView());
    QGraphicsView *view = shownView();
    QTRY_VERIFY(drawingOf(view).height() > 1);
    QCoreApplication::processEvents();
    const QSize inUserMode = drawingOf(view);

    // The same view back in its dialog, shown at the size it opens at.
    window->enterProfessionalMode();
    QTRY_VERIFY(!usermode->isAncestorOf(view));
    QWidget *dialog = view->window();
    QVERIFY(dialog && dialog->inherits("MCHDMIChipAdvSetting"));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    QTRY_VERIFY(drawingOf(view).height() > 1);
    QCoreApplication::processEvents();
    const QSize inDialog = drawingOf(view);
    dialog->hide();
    QVERIFY2(inUserMode.height() >= inDialog.height(),
             qPrintable(QStringLiteral("window %1 x %2: user mode %3 x %4, dialog %5 x %6")
                            .arg(opening.width()).arg(opening.height()).arg(inUserMode.width()).arg(inUserMode.height())
                            .arg(inDialog.width()).arg(inDialog.height())));
}

// At the window's opening size the bus card's preview is drawn in the wall's proportions and at
// least as large as the classic card's, and the buttons beside and under it keep their room.
void tst_UsermodePage::busPreviewAsLargeAsTheClassic()
{
    // The demo wall's cards A (classic) and C (bus), C answering from its simulated device.
    SimBusDevice device(kBusCard);
    QVERIFY(loadDemoWall(device));
    const QUuid classicCard(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}"));
    const QUuid busCard = kBusCard;
    QVERIFY(TestWall::connect(classicCard));
    auto *window = new Core::Internal::MainWindow;
    const auto done = qScopeGuard([window] {
        delete window;
        ControlAdapter::setTimeoutScale(1);
    });
    auto *usermode = qobject_cast<pageUsermode *>(PageNavigator::instance()->page("PageUsermode"));
    QVERIFY(usermode);
    auto *stack = usermode->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    // The view of the page shown, once the card's windows are drawn in it.
    const auto shownView = [stack]() -> QGraphicsView * {
        QGraphicsView *view = shownViewIn(stack->currentWidget());
        return view && view->scene() && view->scene()->items().size() > 2 ? view : nullptr;
    };
    window->enterUserMode();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QSize opening = window->size();
    QTRY_COMPARE(stack->currentIndex(), 1);
    QTRY_VERIFY(shownView() && drawingOf(shownView()).height() > 1);
    QCoreApplication::processEvents();
    const QSize classic = drawingOf(shownView());

    QVERIFY(TestWall::connect(busCard));
    QTRY_COMPARE(stack->currentIndex(), 2);
    QTRY_VERIFY(shownView() && drawingOf(shownView()).height() > 1);
    QCoreApplication::processEvents();
    QGraphicsView *view = shownView();
    const QSize bus = drawingOf(view);
    const QSize box = view->viewport()->size();
    const QString sizes = QStringLiteral("window %1 x %2: classic %3 x %4, bus %5 x %6 in a box of %7 x %8")
                              .arg(opening.width()).arg(opening.height()).arg(classic.width()).arg(classic.height())
                              .arg(bus.width()).arg(bus.height()).arg(box.width()).arg(box.height());
    QVERIFY2(bus.width() >= classic.width() && bus.height() >= classic.height(), qPrintable(sizes));
    // The box has the wall's proportions: the drawing fills it across and down.
    QVERIFY2(bus.width() * 10 >= box.width() * 9 && bus.height() * 10 >= box.height() * 9, qPrintable(sizes));

    // Every button is as large as it asks to be, apart from its neighbours, and inside the page.
    const QRect page = stack->currentWidget()->rect();
    QList<QPushButton *> actions;
    for (const char *name : {"RefreshBtn", "DeleteBtn", "SaveBtn", "SendBtn"})
        actions << stack->currentWidget()->findChild<QPushButton *>(QLatin1String(name));
    for (const char *name : {"btnFullScreen", "btnDoubleScreen", "btnTripleScreen", "btnQuardrupleScreen", "btnQuintupleScrenn"}) {
        auto *button = stack->currentWidget()->findChild<QPushButton *>(QLatin1String(name));
        QVERIFY2(button && button->isVisible(), name);
        QVERIFY2(button->height() >= button->sizeHint().height(),
                 qPrintable(QStringLiteral("%1: %2 high").arg(QLatin1String(name)).arg(button->height())));
    }
    for (int i = 0; i < actions.size(); ++i) {
        QPushButton *button = actions.at(i);
        QVERIFY(button && button->isVisible());
        const QRect placed(button->mapTo(stack->currentWidget(), QPoint()), button->size());
        const QString where = QStringLiteral("%1 at %2, %3, %4 x %5 in %6 wide").arg(button->objectName())
                                  .arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height()).arg(page.width());
        QVERIFY2(placed.width() >= button->sizeHint().width() && placed.right() <= page.right() - 4, qPrintable(where));
        QVERIFY2(button->width() - Legibility::textNeed(button).width() >= 12, qPrintable(where));
        if (i > 0) {
            const QRect before(actions.at(i - 1)->mapTo(stack->currentWidget(), QPoint()), actions.at(i - 1)->size());
            QVERIFY2(placed.left() - before.right() > 6, qPrintable(where));
        }
    }

    // Back in its dialog, the box has the buttons, the view and the editors side by side again.
    window->enterProfessionalMode();
    QTRY_VERIFY(!usermode->isAncestorOf(view));
    auto *splitter = view->window()->findChild<QSplitter *>(QStringLiteral("splitter"));
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Horizontal);
    QStringList panes;
    for (int index = 0; index < splitter->count(); ++index) {
        if (!splitter->widget(index)->isHidden())
            panes << splitter->widget(index)->objectName();
    }
    QCOMPARE(panes, (QStringList{"frameScreenSetting", "frameView", "frame_2"}));
    QCOMPARE(view->maximumWidth(), QWIDGETSIZE_MAX);
}

// The bus card's box lent for the first time, from a dialog never shown: the view spans the page
// in the display area's proportions, however large the dialog's never-shown parts were left.
void tst_UsermodePage::busBoxFillsThePageOnItsFirstLend()
{
    HDMIChipSettingDlg dialog;
    m_page->resize(900, 620);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->setPipSplitScreen(dialog.form().groupBoxSplitScreen);
    const auto giveBack = qScopeGuard([&dialog] { dialog.form().groupBoxSplitScreen->setParent(&dialog); });
    QGraphicsView *view = dialog.form().SplitScreengraphicsView;
    QSplitter *splitter = dialog.form().splitter;
    QTRY_VERIFY(view->isVisible() && splitter->width() > 400);
    QCoreApplication::processEvents();
    const QSize drawing = drawingOf(view);
    const QString sizes = QStringLiteral("drawing %1 x %2 in a box %3 wide").arg(drawing.width()).arg(drawing.height()).arg(splitter->width());
    QVERIFY2(drawing.width() * 10 >= splitter->width() * 9, qPrintable(sizes));
    QVERIFY2(std::abs(drawing.width() * 9 - drawing.height() * 16) <= 16 * 2, qPrintable(sizes));

    // The user drags the handle up, then back: the view is as wide as before, not left as narrow as
    // the short share made it.
    const QList<int> shares = splitter->sizes();
    splitter->setSizes({shares.at(0) / 4, shares.at(0) - shares.at(0) / 4 + shares.at(1)});
    QTRY_VERIFY(view->viewport()->height() < drawing.height() / 2);
    splitter->setSizes(shares);
    QTRY_COMPARE(splitter->sizes(), shares);
    QCoreApplication::processEvents();
    const QSize back = drawingOf(view);
    QVERIFY2(back.width() * 10 >= splitter->width() * 9,
             qPrintable(QStringLiteral("after the handle went back: drawing %1 x %2 in a box %3 wide")
                            .arg(back.width()).arg(back.height()).arg(splitter->width())));
}

void tst_UsermodePage::splitGroupReadAfterProfessionalMode_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("stackPage");
    QTest::newRow("classic card") << 2 << 1;
    QTest::newRow("bus card") << 16 << 2;
}

// An installer sets the wall up in professional mode and hands it over in user mode: the split
// group shows the card connected meanwhile, though its video-setting dialog was never opened.
void tst_UsermodePage::splitGroupReadAfterProfessionalMode()
{
    QFETCH(int, cardClass);
    QFETCH(int, stackPage);
    QJsonObject card = TestWall::senderCard(1, cardClass);
    card.insert(QStringLiteral("hdmiChipType"), 2);
    if (cardClass == 2) {
        QJsonArray sources;
        for (const auto &[name, id] : {std::pair<const char *, int>{"HDMI1", 2}, {"HDMI2", 3}, {"DP", 5}})
            sources.append(QJsonObject{{QStringLiteral("name"), QLatin1String(name)}, {QStringLiteral("source"), id}});
        card.insert(QStringLiteral("sources"), sources);
        card.insert(QStringLiteral("hdmi"), QJsonObject{{QStringLiteral("multiScreenMode"), 3},
                                                        {QStringLiteral("displayArea"), QJsonArray{1920, 1080}}});
    }
    QVERIFY(TestWall::load(TestWall::wall({card})));
    QVERIFY(TestWall::detect());
    // The bus card answers from its simulated device.
    PipTestKit::Bench bus;
    if (cardClass == 16) {
        QVERIFY(bus.device().start(QStringLiteral("random")));
        bus.answerForTheCard();
        bus.reset();
        ControlAdapter::getInstance().setRemoteIP(bus.device().address().toStdString());
    }
    auto *window = new Core::Internal::MainWindow;
    const auto done = qScopeGuard([window] { delete window; });
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    Core::Internal::MainWindow::setMode(1);
    window->enterProfessionalMode();
    // The video-setting dialogs are made, and read no card, before the card comes.
    QObject *screen = PageNavigator::instance()->page("PageMCScreen");
    QVERIFY(screen);
    QWidget *dialog = nullptr;
    QMetaObject::invokeMethod(screen, cardClass == 2 ? "hdmiChipAdvSetting" : "hdmiChipSettingDlg",
                              Q_RETURN_ARG(QWidget *, dialog));
    QVERIFY(dialog);
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QTRY_VERIFY(!DAPI::GetUsingItemList().isEmpty());
    QCoreApplication::processEvents();

    window->leaveProfessionalMode();
    auto *usermode = qobject_cast<pageUsermode *>(PageNavigator::instance()->page("PageUsermode"));
    QVERIFY(usermode);
    auto *stack = usermode->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"));
    QTRY_COMPARE(stack->currentIndex(), stackPage);
    const auto shownView = [stack] { return shownViewIn(stack->currentWidget()); };
    QTRY_VERIFY(shownView());
    // The card's windows drawn over its display area, and their sources listed.
    QTRY_VERIFY2(shownView()->scene() && shownView()->scene()->items().size() > 2,
                 qPrintable(QString::number(shownView()->scene() ? shownView()->scene()->items().size() : -1)));
    const QStringList sourceBoxes = cardClass == 2 ? QStringList{"comboBoxScreen1", "comboBoxScreen2"}
                                                   : QStringList{"comboBoxScreen"};
    for (const QString &name : sourceBoxes) {
        auto *sources = stack->currentWidget()->findChild<QComboBox *>(name);
        QVERIFY2(sources && sources->isVisible(), qPrintable(name));
        QVERIFY2(!sources->currentText().isEmpty(), qPrintable(name));
    }
}

QTEST_MAIN(tst_UsermodePage)
// The bus card connected in user mode, then professional mode: the Screen page's diagram opens with
// the whole wiring in sight, as a fit at its shown size puts it, not at a size it had while hidden.
void tst_UsermodePage::diagramWholeAfterUserMode()
{
    SimBusDevice device(kBusCard);
    QVERIFY(loadDemoWall(device));
    auto *window = new Core::Internal::MainWindow;
    const auto done = qScopeGuard([window] {
        delete window;
        Core::Internal::MainWindow::setMode(0);
        ControlAdapter::setTimeoutScale(1);
    });
    window->enterUserMode();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    ConnectionDiagramScene *scene = ConnectionDiagramScene::instance();
    QVERIFY(TestWall::connect(kBusCard));
    QTRY_VERIFY(!scene->moduleBoundingRect().isEmpty());

    Core::Internal::MainWindow::setMode(1);
    window->enterProfessionalMode();
    QWidget *screen = PageNavigator::instance()->page("PageMCScreen");
    QVERIFY(screen);
    QGraphicsView *view = ConnectionFrame::instance()->view();
    QTRY_VERIFY(screen->isAncestorOf(view) && view->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    // The cabinets' outlines reach a pixel past the scene's edge, where no view goes.
    const QRectF wiring = scene->moduleBoundingRect().intersected(view->sceneRect());
    const auto where = [view, &wiring] {
        const QRect drawn = view->mapFromScene(wiring).boundingRect();
        return QStringLiteral("wiring drawn at %1, %2, %3 x %4 in a viewport of %5 x %6, scroll %7")
            .arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())
            .arg(view->viewport()->width()).arg(view->viewport()->height()).arg(view->horizontalScrollBar()->value());
    };
    const QString opened = where();
    QVERIFY2(view->viewport()->rect().adjusted(-1, -1, 1, 1).contains(view->mapFromScene(wiring).boundingRect()),
             qPrintable(opened));
    // Where a fit at this size puts it, as connecting from the page itself does.
    const QTransform transform = view->transform();
    const int scroll = view->horizontalScrollBar()->value();
    view->fitInView(scene->moduleBoundingRect(), Qt::KeepAspectRatio);
    QVERIFY2(qFuzzyCompare(view->transform().m11(), transform.m11()), qPrintable(opened + " / fitted: " + where()));
    QVERIFY2(std::abs(view->horizontalScrollBar()->value() - scroll) <= 1, qPrintable(opened + " / fitted: " + where()));
}

#include "tst_usermodepage.moc"

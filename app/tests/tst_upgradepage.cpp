#include "upgrade/UpgradeManagerDlg.h"
#include "upgrade/page/MCUpgrade.h"
#include "upgrade/page/ProgressWindow.h"
#include "upgrade/UpgradeJsonHelper.h"

#include "ProjectClient/AppSettings.h"
#include "ProjectClient/DataDriver.h"
#include "device/CardHandle.h"
#include "shell/ICore.h"
#include "shell/PageNavigator.h"
#include "shell/WarningSCRestartDialog.h"

#include "calibration/convert/ICorrectDataConvert.h"
#include "cuswidget/HasErrorProgressBar.h"
#include "cuswidget/SelectPortAndReceiverForm.h"

#include "SimUpgrade.h"
#include "TestWall.h"
#include "VDLAbstractSCItem.h"
#include "VDLPackageInteCtrl.h"

#include "CatalogueKit.h"
#include "ChipVersionReplies.h"
#include "LegibilityKit.h"
#include "ModalAnswererBase.h"

#include <MsgBody.h>
#include <UpgradeProgressEntity.h>

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProgressBar>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QtTest>

#include <functional>
#include <limits>
#include <memory>
#include <thread>
#include <utility>

namespace {

// Answers the page's modal windows and notes each: "box|title|text", "restart|kind|text",
// "chooser|display type", "file|caption|filter|directory".
class ModalAnswerer : public ModalAnswererBase
{
public:
    bool restartComplete = true;  // else "Later"
    QMessageBox::StandardButton boxAnswer = QMessageBox::Yes;
    // Of the boxes seen, those with the warning's icon: what was not done.
    QStringList warned;
    // The window each box opened over, by object name ("none" without a parent).
    QStringList boxParents;
    // Run while the chooser or the file dialog is up, before it is answered.
    std::function<void()> whileChooserUp;
    std::function<void()> whileFileDialogUp;
    std::function<void()> whileRestartUp;

private:
    bool answerWindow(QWidget *window) override
    {
        if (auto *box = qobject_cast<QMessageBox *>(window)) {
            note(window, "box|" + box->windowTitle() + "|" + box->text());
            if (box->icon() == QMessageBox::Warning)
                warned.append(seen.last());
            boxParents.append(box->parentWidget() ? box->parentWidget()->objectName() : QStringLiteral("none"));
            if (QAbstractButton *button = box->button(boxAnswer))
                button->click();
            else
                box->done(boxAnswer);
        } else if (auto *restart = qobject_cast<Core::WarningSCRestartDialog *>(window)) {
            note(window, QStringLiteral("restart|%1|%2").arg(restart->laterButton()->isHidden() ? 1 : 0)
                             .arg(restart->labelText()));
            if (whileRestartUp)
                std::exchange(whileRestartUp, nullptr)();
            (restartComplete ? restart->completeButton() : restart->laterButton())->click();
        } else if (auto *chooser = qobject_cast<SelectPortAndReceiverForm *>(window)) {
            const bool subPorts = !chooser->findChild<QWidget *>("spinBox_SubPortIndex")->isHidden();
            const bool receivers = !chooser->findChild<QWidget *>("spinBox_ReceiverIndex")->isHidden();
            note(window, QStringLiteral("chooser|sub-ports %1|receivers %2").arg(subPorts).arg(receivers));
            if (whileChooserUp)
                std::exchange(whileChooserUp, nullptr)();
            chooser->findChild<QPushButton *>("pushButton_OK")->click();
        } else {
            // A file dialog is answered by the base.
            if (qobject_cast<QFileDialog *>(window) && whileFileDialogUp)
                std::exchange(whileFileDialogUp, nullptr)();
            return false;
        }
        return true;
    }
};

// Stands in for the receiving-card page: the information group the upgrade page takes over.
class ReceiveCardStandIn : public QWidget
{
public:
    ReceiveCardStandIn()
    {
        auto *group = new QGroupBox(this);
        group->setObjectName(QStringLiteral("groupBox_2"));
        auto *table = new QTableWidget(0, 9, group);
        table->setObjectName(QStringLiteral("tableWidgetSRCInfo"));
        auto *upgradeAll = new QPushButton(QStringLiteral("Upgrade all"), group);
        upgradeAll->setObjectName(QStringLiteral("btnRCUpgradeAll"));
    }
};

using ChipVersionReplies::card;

// Marks every text of the chip-upgrade steps it is asked for: what reaches the user untranslated
// shows without the marks.
class MarkingTranslator : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *source, const char * /*disambiguation*/,
                      int /*n*/) const override
    {
        if (qstrcmp(context, "ChipUpgradeSteps") != 0)
            return QString();
        return QStringLiteral("<%1>").arg(QString::fromUtf8(source));
    }
};

// Cards 1 to 7 of the classes the page tells apart.
const int kClasses[] = {2, 16, 9, 7, 4, 5, 11};

// DC luminance data of a 2 x 1 block as the calibration page converts them: the header, then 12
// bytes of data.
QByteArray dcImage()
{
    QByteArray image;
    ICorrectDataConvert::writeDcHeader(QByteArray("\x11\x11\x22\x22\x33\x33\x44\x44\x55\x55\x66\x66", 12), QSize(2, 1),
                                       image, ICorrectDataConvert::DcLuminance);
    return image;
}

int detectionPauseDepth()
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth();
}

} // namespace

// The firmware upgrade page on the simulated wall: types and bars by card class, versions, file
// upgrades with progress and restart prompt, the bus progress and the bus upgrade dialog's bars.
class tst_UpgradePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void layoutAndTakeOver();
    void typesFollowTheCard();
    void fileFollowsTheType();
    void chooserDisplayType_data();
    void chooserDisplayType();
    void versions();
    void refreshAcrossItsPause_data();
    void refreshAcrossItsPause();
    void replyHandlers_data();
    void replyHandlers();
    void fileChooser();
    void packagesCheckedBeforeSending_data();
    void packagesCheckedBeforeSending();
    void uncheckedPackageSaidBesideTheButton_data();
    void uncheckedPackageSaidBesideTheButton();
    void promptKinds_data();
    void promptKinds();
    void upgradeEnds_data();
    void upgradeEnds();
    void restartLater();
    void restartWaitEndsWithItsCard_data();
    void restartWaitEndsWithItsCard();
    void progressTextsTranslated();
    void refusedStart();
    void cancel();
    void busUpgrade();
    void dialogForACardGone();
    void reattachesOnlyItsOwnUpgrade();
    void disconnect();
    void progressWindowAcrossThreads_data();
    void progressWindowAcrossThreads();

private:
    // Makes the card the one in use and tells the page, as the main window does.
    void use(int index);
    QString firmware(const QByteArray &content);
    // Starts an upgrade of that type from the page and waits for its end (the button back at "Upgrade").
    void upgrade(const QString &typeText, const QString &path);
    template <typename T>
    T *child(const char *name) const
    {
        return m_page->findChild<T *>(QLatin1String(name));
    }
    QString text(const char *label) const { return child<QLabel>(label)->text(); }
    void selectType(const QString &text)
    {
        auto *types = child<QComboBox>("comboBoxUpgradeType");
        types->setCurrentIndex(types->findText(text));
    }
    QPushButton *upgradeButton() const { return child<QPushButton>("btnUpgrade"); }

    QTemporaryDir m_dir;
    // The shell's core, which carries the restart prompt's answers to the page.
    Core::ICore m_core{nullptr};
    std::unique_ptr<DataDriver> m_driver;
    std::unique_ptr<ReceiveCardStandIn> m_receiveCard;
    std::unique_ptr<MCUpgrade> m_page;
    std::unique_ptr<ModalAnswerer> m_modals;
};

void tst_UpgradePage::initTestCase()
{
    m_driver = std::make_unique<DataDriver>();
    m_driver->init();
}

void tst_UpgradePage::init()
{
    QJsonArray cards;
    for (int i = 0; i < int(std::size(kClasses)); ++i)
        cards.append(card(i + 1, kClasses[i]));
    QVERIFY(TestWall::load(TestWall::wall(cards)));
    for (VDL::SCItem::VDLAbstractSCItem *item : DAPI::GetUsingItemList())
        DAPI::DisconnectItemByInternalUuid(item->internalUuid());
    QVERIFY(TestWall::detect());
    appSettings().lastOpenPath = m_dir.path();

    m_receiveCard = std::make_unique<ReceiveCardStandIn>();
    PageNavigator *pages = PageNavigator::instance();
    QVERIFY(pages->addPage("PageMCReceiveCard", m_receiveCard.get(), false));
    m_page = std::make_unique<MCUpgrade>();
    QVERIFY(pages->addPage("PageMCUpgrade", m_page.get(), false));
    QVERIFY(pages->switchTo("PageMCUpgrade"));
    m_modals = std::make_unique<ModalAnswerer>();
}

void tst_UpgradePage::cleanup()
{
    SimWall::instance().holdUpgrades(false);
    if (DAPI::IsUpgrading()) {
        QFutureWatcher<quint16> watcher;
        QSignalSpy finished(&watcher, &QFutureWatcher<quint16>::finished);
        watcher.setFuture(DAPI::UpgradeFuture());
        QVERIFY(watcher.isFinished() || finished.wait(60000));
    }
    m_page.reset();
    m_receiveCard.reset();
    m_modals.reset();
}

void tst_UpgradePage::use(int index)
{
    const QUuid uuid = TestWall::uuidOf(index);
    QVERIFY(TestWall::use(uuid));
    m_page->slot_ConnectItem(uuid);
}

QString tst_UpgradePage::firmware(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("firmware-%1.bin").arg(qHash(content)));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void tst_UpgradePage::upgrade(const QString &typeText, const QString &path)
{
    selectType(typeText);
    child<QLabel>("labelFilePathInfo")->setText(path);
    upgradeButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!DAPI::IsUpgrading(), 60000);
}

void tst_UpgradePage::layoutAndTakeOver()
{
    QCOMPARE(m_page->objectName(), QStringLiteral("PageMCUpgrade"));
    auto *group = m_page->findChild<QGroupBox *>("groupBox_2");
    QVERIFY(group);
    QCOMPARE(group->parentWidget(), child<QWidget>("frame_mid"));
    QCOMPARE(child<QPushButton>("btnRCUpgradeAll")->maximumWidth(), 0);
    QCOMPARE(child<QFrame>("frame")->parentWidget()->parentWidget(), child<QWidget>("frame_mid"));
    QVERIFY(child<QWidget>("frame_UpgradeInfo3rd")->isHidden());
    QVERIFY(child<QWidget>("btnOTA")->isHidden());
    QVERIFY(child<QWidget>("toolBtnWarning")->isHidden());
    QCOMPARE(child<QComboBox>("comboBoxUpgradeType")->currentIndex(), -1);
    QCOMPARE(m_page->upgradeType(), 0);

    // The bus dialog: no address, hidden, its upgrade bars observed.
    UpgradeManagerDlg *dialog = m_page->upgradeDialog();
    QVERIFY(dialog && dialog->isWindow() && !dialog->isVisible());
    child<QPushButton>("btnOTA")->click();
    QVERIFY(dialog->isVisible());
    dialog->close();

    // Without the receiving-card page the page still builds.
    m_page.reset();
    m_receiveCard.reset();
    MCUpgrade alone;
    QVERIFY(!alone.findChild<QGroupBox *>("groupBox_2"));
}

void tst_UpgradePage::typesFollowTheCard()
{
    auto *types = child<QComboBox>("comboBoxUpgradeType");
    const QStringList fixed{"SenderCard-MCU", "SenderCard-FPGA", "ReceiveCard-MCU", "ReceiveCard-FPGA",
                            "HDMI Decoding Chip", "DC correct File"};
    const auto items = [types] {
        QStringList list;
        for (int i = 0; i < types->count(); ++i)
            list << QStringLiteral("%1=%2").arg(types->itemText(i)).arg(types->itemData(i).toInt(), 0, 16);
        return list;
    };
    QCOMPARE(items().size(), 6);
    auto *table = child<QTableWidget>("tableWidgetSRCInfo");

    // A bus card (class 9): the distribute card once, the bus bar, three table columns hidden.
    use(3);
    m_page->slot_EnterNavigatPage();
    m_page->slot_EnterNavigatPage();
    QCOMPARE(m_page->cardClass(), 9);
    QCOMPARE(items().size(), 7);
    QCOMPARE(items().last(), QStringLiteral("DistributeCard=f030"));
    QVERIFY(!child<QWidget>("progressBar3rd")->isHidden());
    QVERIFY(child<QWidget>("progressBarUpgrade")->isHidden());
    for (int column = 0; column < 9; ++column)
        QCOMPARE(table->isColumnHidden(column), column >= 5 && column <= 7);

    // A classic card (class 2) takes them away again.
    use(1);
    QCOMPARE(m_page->cardClass(), 2);
    QCOMPARE(items().size(), 6);
    for (int i = 0; i < 6; ++i)
        QVERIFY(items().at(i).startsWith(fixed.at(i) + "="));
    QCOMPARE(items().at(4), QStringLiteral("HDMI Decoding Chip=f001"));
    QVERIFY(child<QWidget>("progressBar3rd")->isHidden());
    QVERIFY(!child<QWidget>("progressBarUpgrade")->isHidden());
    for (int column = 0; column < 9; ++column)
        QVERIFY(!table->isColumnHidden(column));
}

void tst_UpgradePage::fileFollowsTheType()
{
    // The distribute card and its file chosen on the class-16 card ...
    use(2);
    m_page->slot_EnterNavigatPage();
    selectType("DistributeCard");
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:D1.2\n"));

    // ... then a classic card is connected on another page: the type goes, and its file with it.
    QVERIFY(TestWall::use(TestWall::uuidOf(1)));
    m_page->slot_EnterNavigatPage();
    QCOMPARE(child<QComboBox>("comboBoxUpgradeType")->currentIndex(), -1);
    QCOMPARE(m_page->upgradeType(), 0);
    QCOMPARE(text("labelFilePathInfo"), QString());
    const int started = SimWall::instance().callLog().count(SimOp::UpgradeFile);
    upgradeButton()->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), started);

    // A file chosen for one type is dropped when another is chosen.
    selectType("ReceiveCard-FPGA");
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:R3\n"));
    selectType("DC correct File");
    QCOMPARE(m_page->upgradeType(), 0xF02B);
    QCOMPARE(text("labelFilePathInfo"), QString());

    // The same type on the card connected elsewhere: card 1 (class 2) shown with its FPGA file,
    // card 5 (class 4, which offers the type too) connected on another page. Entering the page
    // again with the same card keeps the file; with the other card it lets go of it.
    const auto fpgaOf = [](int index) {
        return SimWall::instance().read([index](const SimWallModel &model) { return model.card(TestWall::uuidOf(index))->fpgaVersion; });
    };
    use(1);
    selectType("SenderCard-FPGA");
    const QString card1File = firmware("VER:X7.7\ncard1-fpga");
    child<QLabel>("labelFilePathInfo")->setText(card1File);
    m_page->slot_EnterNavigatPage();
    QCOMPARE(text("labelFilePathInfo"), card1File);
    QVERIFY(TestWall::use(TestWall::uuidOf(5)));
    m_page->slot_EnterNavigatPage();
    QCOMPARE(m_page->upgradeType(), 0xF012);
    QCOMPARE(text("labelFilePathInfo"), QString());
    const int before = SimWall::instance().callLog().count(SimOp::UpgradeFile);
    upgradeButton()->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), before);
    QCOMPARE(fpgaOf(1), QStringLiteral("F3.0.2"));
    QCOMPARE(fpgaOf(5), QStringLiteral("F3.0.2"));
}

void tst_UpgradePage::chooserDisplayType_data()
{
    QTest::addColumn<QList<int>>("cards");
    QTest::addColumn<int>("displayType");
    QTest::newRow("one card with sub-ports") << QList<int>{4} << 1;
    QTest::newRow("one bus card, class 16") << QList<int>{2} << 2;
    QTest::newRow("one bus card, class 9") << QList<int>{3} << 2;
    QTest::newRow("one classic card") << QList<int>{1} << 0;
    // The upgrade goes to the card in use: its rows, whatever other card is in use beside it.
    QTest::newRow("two cards, the bus card in use") << QList<int>{4, 2} << 2;
    QTest::newRow("two cards, the one with sub-ports in use") << QList<int>{2, 4} << 1;
    QTest::newRow("two cards, a classic card in use") << QList<int>{4, 1} << 0;
}

void tst_UpgradePage::chooserDisplayType()
{
    QFETCH(QList<int>, cards);
    QFETCH(int, displayType);
    for (int index : cards)
        use(index);
    QCOMPARE(MCUpgrade::chooserDisplayType(), displayType);
}

void tst_UpgradePage::versions()
{
    // A classic card's replies reach the current upgrade page through the reply routing.
    use(1);
    QTRY_COMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    QTRY_COMPARE(text("labelMCUBootVer"), QStringLiteral("(B1.0.3)"));
    QTRY_COMPARE(text("labelSCFPGAVer"), QStringLiteral("F3.0.2"));
    QCOMPARE(child<QLabel>("labelSCFPGAVer")->toolTip(), QStringLiteral("F3.0.2"));
    QCOMPARE(text("labelHDMIVer"), QStringLiteral("H1.2.0"));
    QCOMPARE(text("labelAndroidVer"), QString());
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Upgrade"));
    QCOMPARE(detectionPauseDepth(), 0);

    // A bus card posts nothing: the cached versions show.
    use(2);
    QCOMPARE(text("labelMCUVer"), QString());
    QCOMPARE(text("labelAndroidVer"), QStringLiteral("A5.1"));
    QCOMPARE(text("labelSCFPGAVer"), QStringLiteral("F3.0.2"));
    QCOMPARE(text("labelHDMIVer"), QStringLiteral("H1.2.0"));

    // Refresh reads again and says so.
    SimWall::instance().write([](SimWallModel &model) { model.card(TestWall::uuidOf(2))->hdmiVersion = "H9.9"; });
    child<QPushButton>("btnRefresh")->click();
    QTRY_COMPARE(text("labelHDMIVer"), QStringLiteral("H9.9"));
    QCOMPARE(text("labelstate"), QStringLiteral("updateing success"));
    QTRY_COMPARE(text("labelstate"), QString());
    QCOMPARE(detectionPauseDepth(), 0);

    // A read that fails leaves its label empty: what card 1 answered before is not card 2's.
    use(1);
    QCOMPARE(text("labelHDMIVer"), QStringLiteral("H1.2.0"));
    for (SimOp op : {SimOp::ReadHDMIVersion, SimOp::ReadSCFPGAVersion, SimOp::ReadAndroidVersion})
        SimWall::instance().faults().failNext(op, SimFault::Timeout);
    use(2);
    QCOMPARE(text("labelHDMIVer"), QString());
    QCOMPARE(text("labelSCFPGAVer"), QString());
    QCOMPARE(text("labelAndroidVer"), QString());
}

void tst_UpgradePage::refreshAcrossItsPause_data()
{
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("the page closes") << "page closes";
    QTest::newRow("its card goes") << "card goes";
    QTest::newRow("an upgrade is refused") << "refusal";
    QTest::newRow("an upgrade starts") << "upgrade";
}

// Refresh pauses before it reads: what happens meanwhile is seen when the pause ends, and the
// refresh neither reaches a page that is gone nor says "success" over what happened.
void tst_UpgradePage::refreshAcrossItsPause()
{
    QFETCH(QString, meanwhile);
    use(2);
    use(1);
    const QUuid card = TestWall::uuidOf(1);
    const QString gone = CardHandle::of(card).goneText();
    const auto reads = [] { return SimWall::instance().callLog().count(SimOp::ReadHDMIVersion); };
    const int readBefore = reads();
    QString said;
    bool done = false;
    QTimer::singleShot(50, this, [&] {
        if (meanwhile == "page closes") {
            m_page.reset();
        } else if (meanwhile == "card goes") {
            QCOMPARE(DAPI::DisconnectItemByInternalUuid(card), DAPI::ER_Success);
            m_page->slot_DisConnectItem(card);
        } else if (meanwhile == "upgrade") {
            SimWall::instance().holdUpgrades(true);
            selectType("HDMI Decoding Chip");
            child<QLabel>("labelFilePathInfo")->setText(firmware("VER:H1.3.0\nhdmi"));
            upgradeButton()->click();
        } else {
            selectType("SenderCard-MCU");
            child<QLabel>("labelFilePathInfo")->setText(m_dir.filePath("missing.bin"));
            upgradeButton()->click();
            said = text("labelstate");
        }
        done = true;
    });
    child<QPushButton>("btnRefresh")->click();
    QTRY_VERIFY(done);

    if (meanwhile == "page closes") {
        // A refresh begun after it on a new page has ended: the first one's time is over too.
        m_page = std::make_unique<MCUpgrade>();
        QVERIFY(PageNavigator::instance()->addPage("PageMCUpgrade", m_page.get(), false));
        use(1);
        child<QPushButton>("btnRefresh")->click();
        QTRY_COMPARE(text("labelstate"), QStringLiteral("updateing success"));
        QTRY_COMPARE(text("labelstate"), QString());
    } else if (meanwhile == "card goes") {
        // The page turned to the card still in use and read it then; the refresh was for the card gone.
        QTRY_COMPARE(text("labelstate"), gone);
        QCOMPARE(m_page->cardClass(), kClasses[1]);
    } else if (meanwhile == "upgrade") {
        // The card being upgraded is not read, and no "success" stands beside its progress.
        QTRY_COMPARE(text("labelstate"), QString());
        QCOMPARE(reads(), readBefore);
        QCOMPARE(upgradeButton()->text(), QStringLiteral("Cancel"));
        SimWall::instance().holdUpgrades(false);
        QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    } else {
        QVERIFY2(said.endsWith("Nothing was sent."), qPrintable(said));
        QTRY_VERIFY(reads() > readBefore);
        QCOMPARE(text("labelstate"), said);
    }
}

void tst_UpgradePage::replyHandlers_data()
{
    ChipVersionReplies::addRows();
}

void tst_UpgradePage::replyHandlers()
{
    QFETCH(QByteArray, handler);
    QFETCH(QByteArray, data);
    QFETCH(int, result);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QVERIFY(TestWall::connect(TestWall::uuidOf(1)));
    QCOMPARE(DAPI::ReadSCFPGAVersion(true, 2000).isEmpty(), false);
    child<QLabel>(qPrintable(label))->setText(QStringLiteral("before"));
    QCOMPARE(ChipVersionReplies::parse(m_page.get(), handler, data), result);
    QCOMPARE(text(qPrintable(label)), shown);
}

void tst_UpgradePage::fileChooser()
{
    // Without a type nothing opens but the tip.
    child<QPushButton>("btnSelectFile")->click();
    QTRY_COMPARE(m_modals->seen, QStringList{"box|Tip|Please select the upgrade type."});
    QCOMPARE(m_modals->warned, m_modals->seen);
    // Over the page, not wherever a window without a parent opens.
    QCOMPARE(m_modals->boxParents, QStringList{"PageMCUpgrade"});

    const QString dcFile = firmware(dcImage());
    m_modals->fileToChoose = dcFile;
    selectType("DC correct File");
    QCOMPARE(m_page->upgradeType(), 0xF02B);
    child<QPushButton>("btnSelectFile")->click();
    QCOMPARE(m_modals->seen.last(), "file|Select File|DC correct File(*.vkc *.bin)|" + m_dir.path());
    QCOMPARE(text("labelFilePathInfo"), dcFile);
    QCOMPARE(appSettings().lastOpenPath, dcFile);

    const QString mcuFile = firmware("VER:M1\n");
    m_modals->fileToChoose = mcuFile;
    selectType("SenderCard-MCU");
    child<QPushButton>("btnSelectFile")->click();
    QVERIFY(m_modals->seen.last().startsWith("file|Select File|Upgrade File(*.vkt *.bin)|"));
    QCOMPARE(text("labelFilePathInfo"), mcuFile);
    m_modals->fileToChoose.clear();
    child<QPushButton>("btnSelectFile")->click();
    QCOMPARE(text("labelFilePathInfo"), mcuFile); // cancelled: nothing changes
    // On the page as the main window sizes it, a path that wraps shows every line: the file's name
    // is its last.
    m_page->resize(950, 600);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    auto *path = child<QLabel>("labelFilePathInfo");
    QTRY_VERIFY2(path->heightForWidth(path->width()) > path->fontMetrics().height(),
                 qPrintable(QStringLiteral("%1 px wide").arg(path->width())));
    QTRY_VERIFY2(path->height() >= path->heightForWidth(path->width()),
                 qPrintable(QStringLiteral("%1 of %2 px").arg(path->height()).arg(path->heightForWidth(path->width()))));
    m_page->hide();

    child<QPushButton>("btnClearFilePath")->click();
    QCOMPARE(text("labelFilePathInfo"), QString());

    // A classic card comes into use while a file is chosen for the bus card's distribute card: the
    // type goes with it, and the file is not taken without it.
    use(2);
    selectType("DistributeCard");
    m_modals->fileToChoose = firmware("VER:D2\n");
    m_modals->whileFileDialogUp = [this] { use(1); };
    child<QPushButton>("btnSelectFile")->click();
    QCOMPARE(m_page->upgradeType(), 0);
    QCOMPARE(text("labelFilePathInfo"), QString());
    QCOMPARE(text("labelstate"),
             QStringLiteral("The upgrade type changed while the file was being chosen: choose the file again."));

    // Another card of the same types comes into use meanwhile: the file was chosen for the card the
    // page showed, and a later "Upgrade" must not send it to the one it shows now.
    selectType("SenderCard-FPGA");
    m_modals->fileToChoose = firmware("VER:F3\n");
    m_modals->whileFileDialogUp = [this] { use(5); };
    child<QPushButton>("btnSelectFile")->click();
    QCOMPARE(m_page->upgradeType(), 0xF012);
    QCOMPARE(text("labelFilePathInfo"), QString());
    QCOMPARE(text("labelstate"),
             QStringLiteral("Another card came into use while the file was being chosen: choose the file again."));
}

// Packages of each kind against the types: a file that is not a package of the type chosen, or
// whose header or data do not hold, is refused by name when it is chosen and again on "Upgrade",
// before anything is sent; a sound one is sent, and what could not be checked of it was said when it
// was chosen.
void tst_UpgradePage::packagesCheckedBeforeSending_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("said");  // %1: the file's name
    QTest::addColumn<bool>("sent");
    // What the file holds once the receiving cards were chosen; empty: it stays as chosen.
    QTest::addColumn<QByteArray>("changedWhileChoosing");
    // Whether the user's word is asked before sending; it is given when the file is sent.
    QTest::addColumn<bool>("asked");

    QByteArray random(4096, '\0');
    QRandomGenerator generator(124);
    for (char &byte : random)
        byte = char(generator.bounded(256));
    QByteArray damaged = dcImage();
    damaged[damaged.size() - 1] = char(damaged.at(damaged.size() - 1) ^ 1);

    const QString noVersionLine = QStringLiteral("%1 carries no version line: that it is a SenderCard-MCU package, its "
                                                 "version and that it arrived whole cannot be checked before it is sent.");
    QTest::newRow("a package without a version line, confirmed")
        << "SenderCard-MCU" << random << noVersionLine << true << QByteArray() << true;
    QTest::newRow("a package without a version line, not confirmed")
        << "SenderCard-MCU" << random << noVersionLine << false << QByteArray() << true;
    QTest::newRow("random bytes as DC correct File")
        << "DC correct File" << random << "%1 is not DC correction data: it does not begin with the DC header."
        << false << QByteArray() << false;
    QTest::newRow("DC correction data as SenderCard-FPGA")
        << "SenderCard-FPGA" << dcImage() << "%1 is DC correction data, not a SenderCard-FPGA package."
        << false << QByteArray() << false;
    QTest::newRow("a firmware package as DC correct File")
        << "DC correct File" << QByteArray("VER:M9\nmcu") << "%1 is a firmware package, not DC correction data."
        << false << QByteArray() << false;
    QTest::newRow("a firmware package cut inside its version line")
        << "SenderCard-MCU" << QByteArray("VER:M9.9")
        << "%1 is not a sound firmware package: its version line is cut short or damaged." << false << QByteArray() << false;
    QTest::newRow("DC correction data cut short")
        << "DC correct File" << dcImage().chopped(4)
        << "%1 is cut short: its header announces 12 bytes of data, the file holds 8." << false << QByteArray() << false;
    QTest::newRow("DC correction data with a changed byte")
        << "DC correct File" << damaged << "%1 is damaged: its data do not match the digest in its header."
        << false << QByteArray() << false;
    QTest::newRow("a sound firmware package")
        << "SenderCard-MCU" << QByteArray("VER:M9\nmcu")
        << "%1 carries version M9 and nothing more to check: that it is a SenderCard-MCU package and arrived whole "
           "cannot be checked before it is sent."
        << true << QByteArray() << false;
    QTest::newRow("sound DC correction data") << "DC correct File" << dcImage() << QString() << true << QByteArray() << false;
    QTest::newRow("sound DC correction data turned to junk while the receiving cards are chosen")
        << "DC correct File" << dcImage() << "%1 is not DC correction data: it does not begin with the DC header."
        << false << random << false;
}

void tst_UpgradePage::packagesCheckedBeforeSending()
{
    QFETCH(QString, type);
    QFETCH(QByteArray, content);
    QFETCH(QString, said);
    QFETCH(bool, sent);
    QFETCH(QByteArray, changedWhileChoosing);
    QFETCH(bool, asked);
    const bool changes = !changedWhileChoosing.isEmpty();
    // The card's versions and its receiving cards' correction data.
    const auto cardState = [] {
        return SimWall::instance().read([](const SimWallModel &model) {
            const SimSenderCard *card = model.card(TestWall::uuidOf(1));
            QByteArrayList state{card->mcuAppVersion.toLatin1(), card->fpgaVersion.toLatin1()};
            for (const SimReceivingCard *rc : card->receivingCards(255, 0xFFFF))
                state << rc->calibration.live;
            return state;
        });
    };
    use(1);
    selectType(type);
    const QString path = firmware(content);
    const QString name = QFileInfo(path).fileName();
    m_modals->fileToChoose = path;
    child<QPushButton>("btnSelectFile")->click();
    QCOMPARE(text("labelFilePathInfo"), sent || changes || asked ? path : QString());
    if (changes) {
        m_modals->whileChooserUp = [path, changedWhileChoosing] {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            QCOMPARE(file.write(changedWhileChoosing), qint64(changedWhileChoosing.size()));
        };
    } else {
        QCOMPARE(text("labelstate"), sent || asked ? said.arg(name) : said.arg(name) + " Choose another file.");
    }

    // "Upgrade" with the file as it is then, also one that changed after it was chosen.
    child<QLabel>("labelFilePathInfo")->setText(path);
    const QByteArrayList before = cardState();
    const int started = SimWall::instance().callLog().count(SimOp::UpgradeFile);
    m_modals->seen.clear();
    m_modals->boxAnswer = sent ? QMessageBox::Yes : QMessageBox::No;
    upgradeButton()->click();
    const QString question = "box|Upgrade|" + said.arg(name) + "\nSend it all the same?";
    QCOMPARE(m_modals->seen.contains(question), asked);
    if (!sent) {
        QCOMPARE(text("labelstate"), said.arg(name) + " Nothing was sent.");
        QCOMPARE(m_modals->seen.size(), (changes ? 1 : 0) + (asked ? 1 : 0));
        QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), started);
        QCOMPARE(upgradeButton()->text(), QStringLiteral("Upgrade"));
        QCOMPARE(cardState(), before);
        QCOMPARE(detectionPauseDepth(), 0);
        return;
    }
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(!DAPI::IsUpgrading(), 60000);
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), started + 1);
    QByteArrayList after = before;
    if (type == QLatin1String("SenderCard-MCU"))
        after[0] = SimUpgrade::versionOf(content).toLatin1();
    for (int i = 2; i < after.size() && type == QLatin1String("DC correct File"); ++i)
        after[i] = content;
    QCOMPARE(cardState(), after);
}

void tst_UpgradePage::uncheckedPackageSaidBesideTheButton_data()
{
    QTest::addColumn<bool>("readFails");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("language");
    QTest::newRow("the card answers the read after the upgrade") << false << "V9.9.9" << "en";
    // A card busy restarting: what it held before the upgrade is not shown as its version.
    QTest::newRow("the card does not answer the read after the upgrade") << true << QString() << "en";
    QTest::newRow("simplified Chinese") << false << "V9.9.9" << "zh_CN";
    QTest::newRow("traditional Chinese") << false << "V9.9.9" << "zh_TW";
}

// What cannot be checked of a package is said whole under the Upgrade button; after the upgrade the
// page shows the card's new version.
void tst_UpgradePage::uncheckedPackageSaidBesideTheButton()
{
    QFETCH(bool, readFails);
    QFETCH(QString, shown);
    QFETCH(QString, language);
    const CatalogueKit::Installed catalogue(language);
    QVERIFY2(catalogue.loaded(), qPrintable(catalogue.error()));
    use(1);
    // The page's share of the main window at its opening size.
    m_page->resize(1010, 560);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    selectType(QStringLiteral("SenderCard-MCU"));

    QByteArray content("VER:V9.9.9\n");
    QRandomGenerator generator(159);
    for (int i = 0; i < 65536; ++i)
        content.append(char(generator.bounded(256)));
    // In a folder whose path takes several lines beside the buttons.
    const QString folder = m_dir.filePath(QStringLiteral("firmware packages as the maker delivered them/sender card/MCU"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/ver-random.bin");
    QFile::remove(path);
    QVERIFY(QFile::rename(firmware(content), path));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QRect buttonBefore(upgradeButton()->mapTo(m_page.get(), QPoint()), upgradeButton()->size());
    m_modals->fileToChoose = path;
    child<QPushButton>("btnSelectFile")->click();
    QCOMPARE(text("labelFilePathInfo"), path);
    const QString english = QFileInfo(path).fileName()
                            + " carries version V9.9.9 and nothing more to check: that it is a SenderCard-MCU package "
                              "and arrived whole cannot be checked before it is sent.";
    if (language == QLatin1String("en")) {
        QCOMPARE(text("labelstate"), english);
    } else {
        QVERIFY(text("labelstate") != english);
        QVERIFY2(text("labelstate").contains(QFileInfo(path).fileName()) && text("labelstate").contains("V9.9.9"),
                 qPrintable(text("labelstate")));
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    auto *note = child<QLabel>("labelstate");
    QVERIFY(note->isVisible());
    QCOMPARE(Legibility::cutOff(note, m_page.get()), QString());
    // The button stays where the user found it; the path shows whole.
    QCOMPARE(QRect(upgradeButton()->mapTo(m_page.get(), QPoint()), upgradeButton()->size()), buttonBefore);
    auto *shownPath = child<QLabel>("labelFilePathInfo");
    QVERIFY(shownPath->heightForWidth(shownPath->width()) > shownPath->fontMetrics().height());
    QCOMPARE(Legibility::cutOff(shownPath, m_page.get()), QString());
    if (language != QLatin1String("en"))
        return;

    QTRY_COMPARE(text("labelMCUVer"), QStringLiteral("V2.1.0"));
    SimWall::instance().holdUpgrades(true);
    upgradeButton()->click();
    if (readFails) {
        for (SimOp op : {SimOp::ReadMCUAppVersion, SimOp::ReadMCUBootVersion})
            SimWall::instance().faults().failNext(op, SimFault::Timeout);
    }
    SimWall::instance().holdUpgrades(false);
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QTRY_COMPARE(text("labelMCUVer"), shown);
    if (readFails)
        QCOMPARE(text("labelMCUBootVer"), QString());
}

void tst_UpgradePage::promptKinds_data()
{
    QTest::addColumn<int>("cardClass");
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("kind");
    QTest::newRow("class 0, HDMI") << 0 << 0xF001 << 1;
    QTest::newRow("class 0, sender FPGA") << 0 << 0xF012 << 0;
    QTest::newRow("class 2, sender MCU") << 2 << 0xF011 << 1;
    QTest::newRow("class 4, sender FPGA") << 4 << 0xF012 << 1;
    QTest::newRow("class 5, sender MCU") << 5 << 0xF011 << -1;
    QTest::newRow("class 11, sender MCU") << 11 << 0xF011 << -1;
    QTest::newRow("class 5, HDMI") << 5 << 0xF001 << 1;
    QTest::newRow("class 11, sender FPGA") << 11 << 0xF012 << 0;
    QTest::newRow("receiving-card FPGA") << 2 << 0xF022 << -1;
    QTest::newRow("correction data") << 4 << 0xF02B << -1;
}

void tst_UpgradePage::promptKinds()
{
    QFETCH(int, cardClass);
    QFETCH(int, type);
    QFETCH(int, kind);
    QCOMPARE(MCUpgrade::restartPromptKind(cardClass, type), kind);
}

void tst_UpgradePage::upgradeEnds_data()
{
    QTest::addColumn<int>("card");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("modals");
    QTest::addColumn<bool>("connectedHere");
    QTest::addColumn<int>("connectedWhileChoosing"); // a card connected while the chooser is up; 0: none
    const QString restart = QStringLiteral("The version upgrade succeeded, preparing to restart the sender card.");
    const QString manual = QStringLiteral("The version upgrade succeeded, please restart the sender card manually.");
    QTest::newRow("HDMI, class 2") << 1 << "HDMI Decoding Chip" << QStringList{"restart|1|" + restart} << true << 0;
    QTest::newRow("sender FPGA, class 2") << 1 << "SenderCard-FPGA" << QStringList{"restart|0|" + manual} << true << 0;
    QTest::newRow("sender FPGA, class 4") << 5 << "SenderCard-FPGA" << QStringList{"restart|1|" + restart} << true << 0;
    QTest::newRow("sender MCU, class 5") << 6 << "SenderCard-MCU" << QStringList{} << true << 0;
    QTest::newRow("receiving FPGA, chooser at its defaults")
        << 1 << "ReceiveCard-FPGA" << QStringList{"chooser|sub-ports 1|receivers 1"} << true << 0;
    // The usual order: the card is connected on another page, then the upgrade page is opened.
    QTest::newRow("sender FPGA, class 4, connected elsewhere")
        << 5 << "SenderCard-FPGA" << QStringList{"restart|1|" + restart} << false << 0;
    QTest::newRow("sender MCU, class 5, connected elsewhere") << 6 << "SenderCard-MCU" << QStringList{} << false << 0;
    // The page turns to the card connected meanwhile and lets go of its file: nothing is sent.
    QTest::newRow("card connected while the chooser is up")
        << 1 << "ReceiveCard-FPGA" << QStringList{"chooser|sub-ports 1|receivers 1"} << true << 5;
}

void tst_UpgradePage::upgradeEnds()
{
    QFETCH(int, card);
    QFETCH(QString, type);
    QFETCH(QStringList, modals);
    QFETCH(bool, connectedHere);
    QFETCH(int, connectedWhileChoosing);
    if (connectedHere) {
        use(card);
    } else {
        QVERIFY(TestWall::use(TestWall::uuidOf(card)));
        m_page->slot_EnterNavigatPage();
    }
    QSignalSpy uiEnabled(m_page.get(), &MCUpgrade::sig_setUIEnabled);
    const QString path = firmware("VER:X7.7\nfirmware");
    SimWall::instance().holdUpgrades(true);
    selectType(type);
    child<QLabel>("labelFilePathInfo")->setText(path);
    if (connectedWhileChoosing) {
        const auto receivingFirmware = [](int index) {
            return SimWall::instance().read([index](const SimWallModel &model) {
                QStringList versions;
                for (const SimReceivingCard *rc : model.card(TestWall::uuidOf(index))->receivingCards(255, 0xFFFF))
                    versions << rc->fpgaVersion;
                return versions;
            });
        };
        const QStringList before = receivingFirmware(card) + receivingFirmware(connectedWhileChoosing);
        m_modals->whileChooserUp = [this, connectedWhileChoosing] { use(connectedWhileChoosing); };
        upgradeButton()->click();
        QCOMPARE(m_modals->seen, modals);
        QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);
        QCOMPARE(receivingFirmware(card) + receivingFirmware(connectedWhileChoosing), before);
        QCOMPARE(text("labelstate"),
                 QStringLiteral("Another card came into use while the receiving cards were being chosen: nothing was sent."));
        QCOMPARE(upgradeButton()->text(), QStringLiteral("Upgrade"));
        QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
        QCOMPARE(detectionPauseDepth(), 0);
        return;
    }
    upgradeButton()->click();

    // Running: "Cancel", the page's controls off, the library's text with the percent.
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Cancel"));
    QVERIFY(!child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(uiEnabled.first().first().toBool(), false);
    auto *bar = child<HasErrorProgressBar>("progressBarUpgrade");
    // About 3 s of sending: the page shows the running state when the GUI thread gets to a progress
    // report while the run lasts, which a loaded machine can put off for a while.
    const int stepDelay = SimWall::instance().upgradeStepDelay();
    SimWall::instance().setUpgradeStepDelay(30);
    SimWall::instance().holdUpgrades(false);
    const QRegularExpression running(QStringLiteral("^Sending ,Progress：(\\d+)%$"));
    QTRY_VERIFY2_WITH_TIMEOUT(running.match(bar->format()).hasMatch(), qPrintable(bar->format()), 60000);
    QCOMPARE(running.match(bar->format()).captured(1).toInt(), bar->value());
    SimWall::instance().setUpgradeStepDelay(stepDelay);

    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QTRY_COMPARE(m_modals->seen, modals);
    QCOMPARE(bar->format(), QStringLiteral("Upgrade succeeded"));
    QCOMPARE(bar->value(), 100);
    QVERIFY(!bar->hasError());
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(uiEnabled.last().first().toBool(), true);
    QCOMPARE(detectionPauseDepth(), 0);
    const SimCall call = SimWall::instance().callLog().calls(SimOp::UpgradeFile).last();
    QCOMPARE(call.args.mid(2), (QVariantList{255, 0xFFFF, false, 2000}));
}

// The device library's progress texts reach the bar through the catalogues, while the upgrade runs
// and at its end.
void tst_UpgradePage::progressTextsTranslated()
{
    MarkingTranslator marking;
    QVERIFY(QCoreApplication::installTranslator(&marking));
    use(6);
    SimWall::instance().holdUpgrades(true);
    selectType(QStringLiteral("SenderCard-MCU"));
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:M2.0\nmcu"));
    upgradeButton()->click();
    auto *bar = child<HasErrorProgressBar>("progressBarUpgrade");
    SimWall::instance().setUpgradeStepDelay(10);
    SimWall::instance().holdUpgrades(false);
    QTRY_VERIFY2(bar->format().startsWith(QStringLiteral("<<Sending> ,Progress：")), qPrintable(bar->format()));
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 10000);
    QCOMPARE(bar->format(), QStringLiteral("<Upgrade succeeded>"));
    QCoreApplication::removeTranslator(&marking);
}

void tst_UpgradePage::restartLater()
{
    // The answers of a prompt another part of the program opened (the setup guide's) leave the page
    // and the main window as they are.
    const auto answerOtherPrompt = [this](bool complete) {
        QSignalSpy answered(&m_core, complete ? &Core::ICore::sig_ManualRestartComplete : &Core::ICore::sig_RestartLater);
        m_modals->restartComplete = complete;
        Core::WarningSCRestartDialog other(nullptr, QStringLiteral("another prompt"), 0, 0);
        other.exec();
        QTRY_COMPARE(answered.size(), 1);
    };
    use(1);
    auto *warning = child<QToolButton>("toolBtnWarning");
    QSignalSpy uiEnabled(m_page.get(), &MCUpgrade::sig_setUIEnabled);
    answerOtherPrompt(false);
    QVERIFY(warning->isHidden());
    QCOMPARE(uiEnabled.size(), 0);
    QVERIFY(child<QPushButton>("btnRefresh")->isEnabled());
    m_modals->seen.clear();

    // "Class 2", "HDMI Decoding Chip", "VER:H1.3.0": the bar counts up, then the restart prompt.
    m_modals->restartComplete = false;
    upgrade("HDMI Decoding Chip", firmware("VER:H1.3.0\nhdmi"));
    QTRY_COMPARE(m_modals->seen.size(), 1);
    QTRY_VERIFY(!warning->isHidden());
    // The one way out of the wait is seen: it shows a picture, as the setup guide's does.
    QVERIFY(Legibility::showsPicture(warning));
    QCOMPARE(warning->toolTip(), QStringLiteral("Please restart the sender card manually and press this button to end "
                                                "the disabling operation before proceeding to the next step."));
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QVERIFY(child<QPushButton>("btnSelectFile")->isEnabled());
    QVERIFY(!child<QPushButton>("btnClearFilePath")->isEnabled());
    QVERIFY(!child<QPushButton>("btnRefresh")->isEnabled());
    QCOMPARE(uiEnabled.last().first().toBool(), false);

    // Another prompt's "Restart Complete" does not end the page's wait.
    uiEnabled.clear();
    answerOtherPrompt(true);
    QVERIFY(!warning->isHidden());
    QVERIFY(!child<QPushButton>("btnRefresh")->isEnabled());
    QCOMPARE(uiEnabled.size(), 0);

    m_modals->restartComplete = true;
    warning->click();
    QCOMPARE(m_modals->seen.last(), QStringLiteral("restart|1|Please confirm whether the sender card is restarted."));
    QTRY_VERIFY(warning->isHidden());
    QVERIFY(child<QPushButton>("btnRefresh")->isEnabled());
    m_page->updateUpgrade();
    QCOMPARE(text("labelHDMIVer"), QStringLiteral("H1.3.0"));
}

void tst_UpgradePage::restartWaitEndsWithItsCard_data()
{
    QTest::addColumn<bool>("otherCard");  // another card stays in use
    QTest::addColumn<QString>("goes");  // while the upgrade runs, while the prompt is up, after "Later"
    QTest::newRow("gone while the prompt is up, another card in use") << true << "prompt";
    QTest::newRow("gone while the prompt is up, no card left") << false << "prompt";
    QTest::newRow("gone after Later, another card in use") << true << "later";
    // The page turned to the other card before the prompt came: the prompt is still the card
    // upgraded's.
    QTest::newRow("gone while the upgrade runs, another card in use") << true << "upgrade";
}

// "Later" holds the page back until the card upgraded is restarted; once that card has gone, the
// page holds nothing back for it, whether it went before the answer or after.
void tst_UpgradePage::restartWaitEndsWithItsCard()
{
    QFETCH(bool, otherCard);
    QFETCH(QString, goes);
    if (otherCard)
        use(2);
    use(1);
    const QUuid card = TestWall::uuidOf(1);
    const auto letGo = [this, card] {
        QCOMPARE(DAPI::DisconnectItemByInternalUuid(card), DAPI::ER_Success);
        m_page->slot_DisConnectItem(card);
    };
    m_modals->restartComplete = false;
    if (goes == "prompt")
        m_modals->whileRestartUp = letGo;
    if (goes == "upgrade") {
        SimWall::instance().holdUpgrades(true);
        QTimer::singleShot(0, this, [letGo] {
            letGo();
            SimWall::instance().holdUpgrades(false);
        });
    }
    upgrade("SenderCard-FPGA", firmware("VER:X7.7\nfirmware"));
    QTRY_COMPARE(m_modals->seen.size(), 1);
    QVERIFY(m_modals->seen.first().startsWith(QStringLiteral("restart|0|")));
    if (goes == "later") {
        QTRY_VERIFY(child<QToolButton>("toolBtnWarning")->isVisibleTo(m_page.get()));
        letGo();
    }
    QCOMPARE(m_page->cardClass(), otherCard ? kClasses[1] : 0);
    QVERIFY(!child<QToolButton>("toolBtnWarning")->isVisibleTo(m_page.get()));
    for (const char *name : {"btnRefresh", "btnClearFilePath", "btnSelectFile"})
        QVERIFY2(child<QPushButton>(name)->isEnabled(), name);
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
}

void tst_UpgradePage::refusedStart()
{
    use(1);
    upgrade("HDMI Decoding Chip", firmware("VER:H1.4.0\n"));
    QTRY_COMPARE(m_modals->seen.size(), 1);

    // A refused start watches nothing: the finished upgrade before it prompts no second restart.
    SimWall::instance().faults().failNext(SimOp::UpgradeFile);
    upgradeButton()->click();
    QCoreApplication::processEvents();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Upgrade"));
    QVERIFY(child<HasErrorProgressBar>("progressBarUpgrade")->hasError());
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(m_modals->seen.size(), 1);
    QCOMPARE(detectionPauseDepth(), 0);

    // A failed transfer: the error look and the library's text, no prompt.
    SimWall::instance().faults().failNext(SimOp::UpgradeTransfer);
    upgrade("HDMI Decoding Chip", firmware("VER:H1.5.0\n"));
    auto *bar = child<HasErrorProgressBar>("progressBarUpgrade");
    QTRY_VERIFY(bar->hasError());
    QTRY_COMPARE(bar->format(), QStringLiteral("Upgrade failed"));
    QCOMPARE(m_modals->seen.size(), 1);
    // Nothing happens without a file.
    child<QLabel>("labelFilePathInfo")->clear();
    upgradeButton()->click();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Upgrade"));
}

void tst_UpgradePage::cancel()
{
    use(1);
    SimWall::instance().holdUpgrades(true);
    selectType("SenderCard-MCU");
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:M2\n"));
    upgradeButton()->click();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Cancel"));
    upgradeButton()->click();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Canceling..."));
    QVERIFY(!upgradeButton()->isEnabled());
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QVERIFY(upgradeButton()->isEnabled());
    QVERIFY(child<HasErrorProgressBar>("progressBarUpgrade")->hasError());
    QVERIFY(m_modals->seen.isEmpty());
    QCOMPARE(detectionPauseDepth(), 0);

    // Cancelled mid-way: the library's last word may come unheard (a future reports at most 25
    // times a second), yet the bar ends in words. About 3 s of sending, so that a loaded machine
    // still sees it run.
    SimWall::instance().holdUpgrades(false);
    SimWall::instance().setUpgradeStepDelay(30);
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:M2.5\n"));
    upgradeButton()->click();
    auto *bar = child<HasErrorProgressBar>("progressBarUpgrade");
    QTRY_VERIFY_WITH_TIMEOUT(bar->format().startsWith(QStringLiteral("Sending")), 60000);
    upgradeButton()->click();
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QVERIFY(bar->hasError());
    QCOMPARE(bar->format(), QStringLiteral("Upgrade canceled"));
    SimWall::instance().setUpgradeStepDelay(0);

    // The card goes while its upgrade runs: "Cancel" still stops the upgrade.
    SimWall::instance().holdUpgrades(true);
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:M3\n"));
    upgradeButton()->click();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QVERIFY(DAPI::IsUpgrading());
    upgradeButton()->click();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Canceling..."));
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QVERIFY(!DAPI::IsUpgrading());
    QCOMPARE(detectionPauseDepth(), 0);
}

// A row of the bus dialog upgrades the card the page shows, and its check asks that card: one gone
// before the page heard of it gets nothing, and the user learns why.
void tst_UpgradePage::dialogForACardGone()
{
    QStandardPaths::setTestModeEnabled(true);
    const auto realPaths = qScopeGuard([] {
        QFile::remove(UpgradeJsonHelper::keyConfigFilePath());
        QFile::remove(UpgradeJsonHelper::packageFilePath());
        QStandardPaths::setTestModeEnabled(false);
    });
    const auto write = [](const QString &path, const QByteArray &bytes) {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
    };
    const QByteArray content("VER:H1.3.0\nfirmware");
    const QJsonObject package{
        {"otaKey", "a2"},
        {"programName", "Hdmi"},
        {"filePath", firmware(content)},
        {"fileSize", content.size()},
        {"fileMd5", QString::fromLatin1(QCryptographicHash::hash(content, QCryptographicHash::Md5).toHex())}};
    QVERIFY(write(UpgradeJsonHelper::keyConfigFilePath(), R"({"keyProgramNameMap": {"a2": "HDMI"}, "keyMap": {}})"));
    QVERIFY(write(UpgradeJsonHelper::packageFilePath(), QJsonDocument(QJsonArray{package}).toJson()));
    // The dialog reads its rows as it is built.
    m_page = std::make_unique<MCUpgrade>();
    use(2);
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(2)), DAPI::ER_Success);
    SimWall::instance().callLog().clear();

    const QString gone = "box|Tip|" + CardHandle::of(TestWall::uuidOf(2)).goneText();
    m_page->upgradeDialog()->findChild<QPushButton *>("btnHDMI")->click();
    QTRY_COMPARE(m_modals->seen, QStringList{gone});
    QCOMPARE(SimWall::instance().callLog().count(SimOp::UpgradeFile), 0);

    // "CheckUpgrade" asks the card to have its programs register: a card gone is not asked, the
    // user learns why, and the rows shown stay usable.
    m_page->upgradeDialog()->findChild<QPushButton *>("CheckUpgradBtn")->click();
    QTRY_COMPARE(m_modals->seen, (QStringList{gone, gone}));
    QCOMPARE(m_modals->warned, m_modals->seen);
    QVERIFY(m_page->upgradeDialog()->findChild<QPushButton *>("btnHDMI")->parentWidget()->isEnabled());

    // A classic card is not on the bus: it cannot be asked either, and its rows stay usable.
    use(1);
    m_modals->seen.clear();
    m_modals->warned.clear();
    m_page->upgradeDialog()->findChild<QPushButton *>("CheckUpgradBtn")->click();
    QTRY_COMPARE(m_modals->seen, QStringList{"box|Tip|The card Card1 is not on the network: it cannot be asked to "
                                             "register its programs."});
    QCOMPARE(m_modals->warned, m_modals->seen);
    QVERIFY(m_page->upgradeDialog()->findChild<QPushButton *>("btnHDMI")->parentWidget()->isEnabled());
}

void tst_UpgradePage::busUpgrade()
{
    // The class-16 card offers the distribute card; its upgrade takes the bus bar to 100.
    use(2);
    upgrade("DistributeCard", firmware("VER:D1.1\n"));
    QCOMPARE(m_modals->seen, QStringList{"chooser|sub-ports 0|receivers 0"});
    QTRY_COMPARE(child<QProgressBar>("progressBar3rd")->value(), 100);
    auto *dialogBar = m_page->upgradeDialog()->findChild<QProgressBar *>("DistributeCardUpgradeProgressBar");
    QTRY_COMPARE(dialogBar->value(), 100);
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(detectionPauseDepth(), 0);

    // "Cancel" of a bus upgrade asks the library to stop; the page stays busy until the upgrade
    // has ended, and the card keeps its firmware.
    const auto fpgaOfCard = [] {
        return SimWall::instance().read(
            [](const SimWallModel &model) { return model.card(TestWall::uuidOf(2))->fpgaVersion; });
    };
    const QString fpgaBefore = fpgaOfCard();
    SimWall::instance().holdUpgrades(true);
    selectType("SenderCard-FPGA");
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:F9.9.9\n"));
    upgradeButton()->click();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Cancel"));
    upgradeButton()->click();
    QCOMPARE(SimWall::instance().callLog().count(SimOp::CancelUpgrade), 1);
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Canceling..."));
    QVERIFY(!upgradeButton()->isEnabled());
    QVERIFY(!child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(detectionPauseDepth(), 1);
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QVERIFY(!DAPI::IsUpgrading());
    QVERIFY(upgradeButton()->isEnabled());
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(detectionPauseDepth(), 0);
    QCOMPARE(fpgaOfCard(), fpgaBefore);
    QCOMPARE(m_modals->seen.size(), 1);
    // The bar a bus card's upgrade shows ends in words too, and the next run starts without them.
    auto *busBar = child<QProgressBar>("progressBar3rd");
    QCOMPARE(busBar->format(), QStringLiteral("Upgrade canceled"));

    // A bus upgrade of the sender card's FPGA that succeeds ends in its restart prompt.
    SimWall::instance().holdUpgrades(false);
    upgrade("SenderCard-FPGA", firmware("VER:F9.9.9\nfpga"));
    QTRY_COMPARE(m_modals->seen.size(), 2);
    QVERIFY(m_modals->seen.last().startsWith(QStringLiteral("restart|0|")));
    QCOMPARE(fpgaOfCard(), QStringLiteral("F9.9.9"));
    QCOMPARE(busBar->format(), QStringLiteral("Upgrade succeeded"));
    QCOMPARE(busBar->value(), 100);
}

void tst_UpgradePage::reattachesOnlyItsOwnUpgrade()
{
    use(1);
    SimWall::instance().holdUpgrades(true);
    selectType("SenderCard-FPGA");
    child<QLabel>("labelFilePathInfo")->setText(firmware("VER:F4\n"));
    upgradeButton()->click();
    // Entering the page again while its upgrade runs watches it again.
    m_page->slot_EnterNavigatPage();
    QCOMPARE(upgradeButton()->text(), QStringLiteral("Cancel"));
    QCOMPARE(detectionPauseDepth(), 1);

    // Another page's view of the same upgrade stays idle.
    MCUpgrade other;
    other.updateUpgrade();
    QCOMPARE(other.findChild<QPushButton *>("btnUpgrade")->text(), QStringLiteral("Upgrade"));

    SimWall::instance().holdUpgrades(false);
    QTRY_COMPARE_WITH_TIMEOUT(upgradeButton()->text(), QStringLiteral("Upgrade"), 60000);
    QTRY_COMPARE(m_modals->seen.size(), 1);
    QCOMPARE(detectionPauseDepth(), 0);
}

void tst_UpgradePage::disconnect()
{
    use(1);
    use(3);
    selectType("DistributeCard");
    child<QLabel>("labelFilePathInfo")->setText(QStringLiteral("/some/file"));
    m_page->setUIEnabled(false);
    const QString fpga = text("labelSCFPGAVer");
    QVERIFY(!fpga.isEmpty());

    // Another card goes: the page keeps its own card, its choice and its busy state.
    QCOMPARE(DAPI::DisconnectItemByInternalUuid(TestWall::uuidOf(1)), DAPI::ER_Success);
    m_page->slot_DisConnectItem(TestWall::uuidOf(1));
    QCOMPARE(text("labelFilePathInfo"), QStringLiteral("/some/file"));
    QCOMPARE(child<QComboBox>("comboBoxUpgradeType")->currentText(), QStringLiteral("DistributeCard"));
    QCOMPARE(text("labelSCFPGAVer"), fpga);
    QCOMPARE(m_page->cardClass(), kClasses[2]);
    QVERIFY(!child<QComboBox>("comboBoxUpgradeType")->isEnabled());

    // Its own card goes: everything is reset.
    m_page->slot_DisConnectItem(TestWall::uuidOf(3));
    for (const char *label : {"labelHDMIVer", "labelMCUVer", "labelSCFPGAVer", "labelFilePathInfo"})
        QCOMPARE(text(label), QString());
    QCOMPARE(child<QComboBox>("comboBoxUpgradeType")->currentIndex(), -1);
    QCOMPARE(m_page->upgradeType(), 0);
    QCOMPARE(m_page->cardClass(), 0);
    QVERIFY(child<QComboBox>("comboBoxUpgradeType")->isEnabled());
    QCOMPARE(child<QProgressBar>("progressBarUpgrade")->format(), QStringLiteral("0%"));
}

void tst_UpgradePage::progressWindowAcrossThreads_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<float>("progress");
    QTest::addColumn<bool>("nullRecord");
    QTest::addColumn<QList<int>>("values"); // bus bar, Android bar, HDMI bar
    QTest::newRow("Android firmware at one half") << "AndroidFirmware" << 0.5f << false << QList<int>{50, 50, 0};
    QTest::newRow("unknown program: the bus bar only") << "Mystery" << 0.3f << false << QList<int>{30, 0, 0};
    QTest::newRow("past the end, clamped") << "Hdmi" << 1.7f << false << QList<int>{100, 0, 100};
    QTest::newRow("below zero, clamped") << "Hdmi" << -0.5f << false << QList<int>{0, 0, 0};
    // Far out of range: clamped before the bar's integer is made from it.
    QTest::newRow("1e30, clamped") << "Hdmi" << 1e30f << false << QList<int>{100, 0, 100};
    QTest::newRow("infinity, clamped") << "Hdmi" << std::numeric_limits<float>::infinity() << false
                                       << QList<int>{100, 0, 100};
    QTest::newRow("not a number, read as 0") << "Hdmi" << std::numeric_limits<float>::quiet_NaN() << false
                                                << QList<int>{0, 0, 0};
    QTest::newRow("no record") << "Hdmi" << 0.9f << true << QList<int>{0, 0, 0};
}

void tst_UpgradePage::progressWindowAcrossThreads()
{
    QFETCH(QString, program);
    QFETCH(float, progress);
    QFETCH(bool, nullRecord);
    QFETCH(QList<int>, values);
    QList<QProgressBar *> bars;
    QWidget host;
    for (const char *name : {"progressBar3rd", "AndroidSystemDescUpgradeProgressBar", "HDMIUpgradeProgressBar"}) {
        bars << new QProgressBar(&host);
        bars.last()->setObjectName(QLatin1String(name));
        bars.last()->setValue(0);
    }
    bars << nullptr;
    ProgressWindow window(bars);
    QVERIFY(window.isHidden());

    UpgradeProgressEntity record;
    record.setProgramName(program.toStdString());
    record.setProgress(progress);
    MsgBody message;
    message.name = "v1/upgrade/upgradeProgress";
    message.data = nullRecord ? nullptr : &record;
    std::thread delivery([&] { window.update(&message); });
    delivery.join();
    QCOMPARE(bars.at(0)->value(), 0); // only through the event loop
    QTRY_COMPARE(bars.at(0)->value(), values.at(0));
    QCOMPARE(bars.at(1)->value(), values.at(1));
    QCOMPARE(bars.at(2)->value(), values.at(2));
}

QTEST_MAIN(tst_UpgradePage)
#include "tst_upgradepage.moc"

/*
 * Tests a modal dialog that edits a port byte and a receiver card index through pointers the
 * caller owns. The dialog reads both when it is built, shows them as numbers counted from 1 or as
 * ticked broadcast boxes, and writes them back on OK, while cancelling or closing leaves them
 * alone. The helpers find widgets by object name and run exec() with a queued callback that plays
 * the user. The last test loads the Chinese catalogues through an application property.
 */
#include "Quillet.h"
#include "cuswidget/SelectPortAndReceiverForm.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWheelEvent>
#include <QtTest>

#include <functional>

namespace {

// A missing widget ends the program through qFatal(), so callers use the result without testing
// for null. The lookup is by object name, which makes those names part of what is tested.
template <typename T>
T *child(QDialog &dialog, const char *name)
{
    auto *found = dialog.findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("missing child %s", name);
    return found;
}

// Runs the dialog modally; `inside` acts on it once it is open.
int runDialog(SelectPortAndReceiverForm &dialog, const std::function<void()> &inside)
{
    // exec() blocks, so the callback has to be queued first; it runs once the dialog's event loop
    // starts. `inside` must close the dialog, or exec() never returns.
    QTimer::singleShot(0, &dialog, inside);
    return dialog.exec();
}

} // namespace

// Each test declares the port and card variables before the dialog, so they outlive it and the
// pointers it holds stay valid.
class tst_SelectPortForm : public QObject
{
    Q_OBJECT
private slots:
    void layout();
    void opens_data();
    void opens();
    void okWrites_data();
    void okWrites();
    void cancelKeepsValues();
    void broadcastBoxes();
    void wheelLeavesBoxes();
    void chineseCatalogue_data();
    void chineseCatalogue();
};

void tst_SelectPortForm::layout()
{
    // All bits set in both values means broadcast, so the dialog opens with both boxes ticked.
    unsigned char port = 0xFF;
    unsigned short index = 0xFFFF;
    SelectPortAndReceiverForm dialog(&port, &index, DisplayAllRows, nullptr);
    QCOMPARE(dialog.objectName(), QString("SelectPortAndReceiverForm"));
    QCOMPARE(dialog.size(), QSize(369, 151));
    QCOMPARE(dialog.windowTitle(), QString("Select port and receiver index"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    QVERIFY(dialog.windowFlags() & Qt::WindowCloseButtonHint);
    QCOMPARE(child<QPushButton>(dialog, "pushButton_OK")->text(), QString("Ok"));
    QCOMPARE(child<QPushButton>(dialog, "pushButton_Cancel")->text(), QString("Cancel"));
    QCOMPARE(child<QCheckBox>(dialog, "checkBox_Broadcast_Port")->text(), QString("broadcast"));
    QCOMPARE(child<QLabel>(dialog, "label_subPort")->text(), QString("Subport Index"));
    // A single port never reaches 32: its byte would read back as all ports.
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_PortIndex")->maximum(), 31);
    // The sub-port has three bits of the byte, which hold 0 to 7 and are shown as 1 to 8.
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_SubPortIndex")->maximum(), 8);
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_ReceiverIndex")->maximum(), 128);
    QCOMPARE(child<QSpinBox>(dialog, "spinBox_ReceiverIndex")->minimum(), 1);

    const QStringList expected({"spinBox_PortIndex", "checkBox_Broadcast_Port", "spinBox_SubPortIndex",
                                "spinBox_ReceiverIndex", "checkBox_Broadcast_Receiver", "pushButton_OK",
                                "pushButton_Cancel"});
    QStringList tabOrder;
    // The focus chain is a ring that also passes through labels and inner widgets, so other names
    // are skipped. If an expected widget were missing from the ring, the walk would meet the port
    // box again, collect repeated names and still end, and the comparison would fail.
    for (QWidget *w = child<QSpinBox>(dialog, "spinBox_PortIndex"); tabOrder.size() < expected.size();
         w = w->nextInFocusChain()) {
        if (expected.contains(w->objectName()))
            tabOrder << w->objectName();
    }
    QCOMPARE(tabOrder, expected);
}

// The byte keeps port - 1 in its low five bits and sub-port - 1 in the top three. 0x22 is 001
// 00010: low bits 2 give port 3, high bits 1 give sub-port 2. The card index also counts from 0,
// so 4 is shown as 5.
void tst_SelectPortForm::opens_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("boxes");      // port, sub-port, card
    QTest::addColumn<QList<bool>>("checked");   // port and card broadcast
    QTest::addColumn<QList<bool>>("shown");     // sub-port row, receiver row
    // Under broadcast there is no single number to show, so the disabled boxes start at 1.
    QTest::newRow("all ports, all cards") << 0xFF << 0xFFFF << 0 << QList<int>({1, 1, 1})
                                          << QList<bool>({true, true}) << QList<bool>({true, true});
    QTest::newRow("port 3, sub-port 2, card 5") << 0x22 << 4 << 1 << QList<int>({3, 2, 5})
                                                << QList<bool>({false, false}) << QList<bool>({true, true});
    // Only the low five bits decide about broadcast: the sub-port bits are 0 here, yet the port
    // box is ticked just as for 0xFF.
    QTest::newRow("low bits 31 read as all ports") << 0x1F << 0 << 0 << QList<int>({1, 1, 1})
                                                   << QList<bool>({true, false}) << QList<bool>({true, true});
    // Type 2 hides the sub-port and receiver rows, but their boxes are still filled from the
    // values.
    QTest::newRow("port row only") << 0x22 << 4 << 2 << QList<int>({3, 2, 5})
                                   << QList<bool>({false, false}) << QList<bool>({false, false});
    // 500 would be shown as 501, so the spin box cuts it to its maximum of 128. Type 7 shows the
    // same rows as 0 and 1.
    QTest::newRow("card beyond the box") << 0x00 << 500 << 7 << QList<int>({1, 1, 128})
                                         << QList<bool>({false, false}) << QList<bool>({true, true});
}

void tst_SelectPortForm::opens()
{
    QFETCH(int, byte);
    QFETCH(int, index);
    QFETCH(int, type);
    QFETCH(QList<int>, boxes);
    QFETCH(QList<bool>, checked);
    QFETCH(QList<bool>, shown);
    unsigned char port = static_cast<unsigned char>(byte);
    unsigned short card = static_cast<unsigned short>(index);
    SelectPortAndReceiverForm dialog(&port, &card, EDisplayType(type), nullptr);
    auto *portBox = child<QSpinBox>(dialog, "spinBox_PortIndex");
    auto *subBox = child<QSpinBox>(dialog, "spinBox_SubPortIndex");
    auto *cardBox = child<QSpinBox>(dialog, "spinBox_ReceiverIndex");
    QCOMPARE(QList<int>({portBox->value(), subBox->value(), cardBox->value()}), boxes);
    QCOMPARE(QList<bool>({child<QCheckBox>(dialog, "checkBox_Broadcast_Port")->isChecked(),
                          child<QCheckBox>(dialog, "checkBox_Broadcast_Receiver")->isChecked()}),
             checked);
    QCOMPARE(portBox->isEnabled(), !checked[0]);
    // The sub-port has no broadcast box of its own and follows the one for the port.
    QCOMPARE(subBox->isEnabled(), !checked[0]);
    QCOMPARE(cardBox->isEnabled(), !checked[1]);
    // The dialog is never shown in this test, so isVisible() would be false for each child.
    // isVisibleTo() tells whether the widget would appear together with the dialog.
    QCOMPARE(subBox->isVisibleTo(&dialog), shown[0]);
    QCOMPARE(child<QLabel>(dialog, "label_subPort")->isVisibleTo(&dialog), shown[0]);
    QCOMPARE(cardBox->isVisibleTo(&dialog), shown[1]);
    QCOMPARE(child<QCheckBox>(dialog, "checkBox_Broadcast_Receiver")->isVisibleTo(&dialog), shown[1]);
    QCOMPARE(child<QLabel>(dialog, "label_receiver")->isVisibleTo(&dialog), shown[1]);
    QVERIFY(portBox->isVisibleTo(&dialog));
}

void tst_SelectPortForm::okWrites_data()
{
    QTest::addColumn<int>("startByte");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("type");
    QTest::addColumn<QList<int>>("choice");    // port, sub-port, card; 0 leaves the box as opened
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("index");
    // Opening and confirming without a change must give back the same two values, for broadcast as
    // well as for single numbers.
    QTest::newRow("unchanged broadcast") << 0xFF << 0xFFFF << 0 << QList<int>({0, 0, 0}) << 0xFF << 0xFFFF;
    QTest::newRow("unchanged single") << 0x22 << 4 << 0 << QList<int>({0, 0, 0}) << 0x22 << 4;
    // (3 - 1) * 32 + (5 - 1) = 68, which is 0x44, and card 12 becomes index 11.
    QTest::newRow("port 5, sub-port 3, card 12") << 0x00 << 0 << 0 << QList<int>({5, 3, 12}) << 0x44 << 11;
    // 7 * 32 + 30 = 254, or 0xFE. The low bits stop at 30, one short of the 31 that means all
    // ports.
    QTest::newRow("highest port and sub-port") << 0x00 << 0 << 0 << QList<int>({31, 8, 128}) << 0xFE << 127;
    // Only the port changes, to 32 + 6 = 38, or 0x26. Sub-port 2 and card index 4 come back from
    // rows the user cannot see.
    QTest::newRow("hidden rows still write") << 0x22 << 4 << 2 << QList<int>({7, 0, 0}) << 0x26 << 4;
}

void tst_SelectPortForm::okWrites()
{
    QFETCH(int, startByte);
    QFETCH(int, startIndex);
    QFETCH(int, type);
    QFETCH(QList<int>, choice);
    QFETCH(int, byte);
    QFETCH(int, index);
    unsigned char port = static_cast<unsigned char>(startByte);
    unsigned short card = static_cast<unsigned short>(startIndex);
    SelectPortAndReceiverForm dialog(&port, &card, EDisplayType(type), nullptr);
    const int result = runDialog(dialog, [&] {
        const char *boxes[] = {"spinBox_PortIndex", "spinBox_SubPortIndex", "spinBox_ReceiverIndex"};
        for (int i = 0; i < 3; ++i)
            if (choice[i])
                child<QSpinBox>(dialog, boxes[i])->setValue(choice[i]);
        // Checked after the edits and before OK: changing the boxes must not write through the
        // pointer straight away.
        QCOMPARE(int(port), startByte);
        QTest::mouseClick(child<QPushButton>(dialog, "pushButton_OK"), Qt::LeftButton);
    });
    // 1 is QDialog::Accepted; a dialog closed in any other way returns 0.
    QCOMPARE(result, 1);
    QCOMPARE(int(port), byte);
    QCOMPARE(int(card), index);
}

void tst_SelectPortForm::cancelKeepsValues()
{
    // The Cancel button and closing the window are separate paths out of the dialog, and both must
    // count as rejection.
    for (bool viaClose : {false, true}) {
        unsigned char port = 0x22;
        unsigned short card = 4;
        SelectPortAndReceiverForm dialog(&port, &card, DisplayAllRows, nullptr);
        const int result = runDialog(dialog, [&] {
            // Both values are changed first, so the checks after exec() would notice a dialog that
            // stored them anyway.
            child<QSpinBox>(dialog, "spinBox_PortIndex")->setValue(9);
            child<QCheckBox>(dialog, "checkBox_Broadcast_Receiver")->click();
            if (viaClose)
                dialog.close();
            else
                QTest::mouseClick(child<QPushButton>(dialog, "pushButton_Cancel"), Qt::LeftButton);
        });
        QCOMPARE(result, 0);
        QCOMPARE(int(port), 0x22);
        QCOMPARE(int(card), 4);
    }
}

void tst_SelectPortForm::broadcastBoxes()
{
    unsigned char port = 0x22;
    unsigned short card = 4;
    SelectPortAndReceiverForm dialog(&port, &card, DisplayAllRows, nullptr);
    const int result = runDialog(dialog, [&] {
        auto *portBroadcast = child<QCheckBox>(dialog, "checkBox_Broadcast_Port");
        auto *cardBroadcast = child<QCheckBox>(dialog, "checkBox_Broadcast_Receiver");
        portBroadcast->click();
        cardBroadcast->click();
        QVERIFY(!child<QSpinBox>(dialog, "spinBox_PortIndex")->isEnabled());
        QVERIFY(!child<QSpinBox>(dialog, "spinBox_SubPortIndex")->isEnabled());
        QVERIFY(!child<QSpinBox>(dialog, "spinBox_ReceiverIndex")->isEnabled());
        // Ticking broadcast disables the box but keeps its number, so unticking brings back the
        // earlier choice.
        QCOMPARE(child<QSpinBox>(dialog, "spinBox_PortIndex")->value(), 3);
        // The second click withdraws the card broadcast; its box still holds 5, so index 4 is
        // written below.
        cardBroadcast->click();
        QVERIFY(child<QSpinBox>(dialog, "spinBox_ReceiverIndex")->isEnabled());
        child<QPushButton>(dialog, "pushButton_OK")->click();
    });
    QCOMPARE(result, 1);
    // Broadcast fills the whole byte. Setting the low bits alone would keep the old sub-port and
    // give 0x3F.
    QCOMPARE(int(port), 0xFF);
    QCOMPARE(int(card), 4);
}

// A plain spin box steps when the wheel turns over it, so scrolling could change a port unnoticed.
// These boxes must ignore it.
void tst_SelectPortForm::wheelLeavesBoxes()
{
    unsigned char port = 0x22;
    unsigned short card = 4;
    SelectPortAndReceiverForm dialog(&port, &card, DisplayAllRows, nullptr);
    for (const char *name : {"spinBox_PortIndex", "spinBox_SubPortIndex", "spinBox_ReceiverIndex"}) {
        auto *box = child<QSpinBox>(dialog, name);
        const int before = box->value();
        // 120 is one notch upwards. The values 3, 2 and 5 are all below their maximum, so a step
        // would show.
        QWheelEvent turn(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                         Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(box, &turn);
        QCOMPARE(box->value(), before);
    }
}

void tst_SelectPortForm::chineseCatalogue_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("port");
    QTest::newRow("zh_CN") << "zh_CN" << QString::fromUtf8("选择网口和接收卡序号") << QString::fromUtf8("网口序号");
    QTest::newRow("zh_TW") << "zh_TW" << QString::fromUtf8("選擇網口和接收卡序號") << QString::fromUtf8("網口序號");
}

void tst_SelectPortForm::chineseCatalogue()
{
    QFETCH(QString, locale);
    QFETCH(QString, title);
    QFETCH(QString, port);
    // Set before the library loads its translations, since the property is how this test picks the
    // language.
    qApp->setProperty("app_locale", locale);
    {
        Quillet library;
        library.loadTranslations(*qApp);
        unsigned char byte = 0xFF;
        unsigned short card = 0xFFFF;
        // Built after the catalogue is loaded, so the texts are already translated when the dialog
        // sets them.
        SelectPortAndReceiverForm dialog(&byte, &card, DisplayAllRows, nullptr);
        QCOMPARE(dialog.windowTitle(), title);
        QCOMPARE(child<QLabel>(dialog, "label_port")->text(), port);
    }
    // An invalid QVariant removes a dynamic property, so the next row does not inherit this
    // locale.
    qApp->setProperty("app_locale", QVariant());
}

QTEST_MAIN(tst_SelectPortForm)
#include "tst_selectportform.moc"

/*
 * Checks the toasts that a Message manager shows on a host widget: how one MessageItem looks,
 * where several are placed, and when they go. The tests push texts into the manager, get the items
 * back through items() and wait for their geometry, since a toast may still be on its way to its
 * place. Expected places follow from a smallest size of 400 x 70, centring on the host's width,
 * and a 20-pixel gap above each toast. The host is declared before the manager, so it is destroyed
 * after it.
 */
#include "Quillet.h"
#include "cuswidget/Message.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QtTest>

#include <stdexcept>

class tst_Message : public QObject
{
    Q_OBJECT
private slots:
    void parentMustBeWidget();
    void toastLook_data();
    void toastLook();
    void styledByLibrarySheet_data();
    void styledByLibrarySheet();
    void stacking();
    void restackAfterFade();
    void durations();
    void hostWidthTakenOnce();
};

void tst_Message::parentMustBeWidget()
{
    QObject plain;
    for (QObject *parent : {static_cast<QObject *>(nullptr), &plain}) {
        try {
            Message message(parent);
            // Reached only when the constructor did not throw.
            QFAIL("a toast manager without a host widget was built");
        } catch (const std::runtime_error &error) {
            QCOMPARE(QString(error.what()), QString("message structure error!"));
        }
    }
    // The constructor was given this object as parent and then threw; no half-built child may
    // remain in it.
    QCOMPARE(plain.children().size(), 0);
}

void tst_Message::toastLook_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("icon");
    QTest::newRow("success") << 32 << "success" << ":/skin/type_success.png";
    QTest::newRow("error") << 33 << "error" << ":/skin/type_error.png";
    QTest::newRow("warning") << 34 << "warning" << ":/skin/type_warning.png";
    QTest::newRow("information") << 35 << "info" << ":/skin/type_infomation.png";
    QTest::newRow("dangerous") << 36 << "dangerous" << ":/skin/type_dangerous.png";
    // A number beyond the listed types falls back to the information look instead of failing.
    QTest::newRow("unknown reads as information") << 37 << "info" << ":/skin/type_infomation.png";
}

void tst_Message::toastLook()
{
    QFETCH(int, type);
    QFETCH(QString, property);
    QFETCH(QString, icon);
    QCOMPARE(MessageItem::iconPath(MessageType(type)), icon);

    QWidget host;
    MessageItem item(&host, MessageType(type), "short");
    QCOMPARE(item.objectName(), QString("message_item"));
    QCOMPARE(item.property("type").toString(), property);
    auto *content = item.findChild<QLabel *>("MessageItem_content");
    QVERIFY(content);
    QCOMPARE(content->property("type").toString(), property);
    QCOMPARE(content->text(), QString("short"));
    QVERIFY(item.findChild<QLabel *>("MessageItem_icon"));
    // An item built directly stays hidden; the manager shows it when it is pushed.
    QVERIFY(item.isHidden());
    QCOMPARE(item.size(), QSize(400, 70));
    // The text starts at x 64 and is centred vertically: a label 20 high would sit at y 25.
    QCOMPARE(content->pos(), QPoint(64, (70 - content->height()) / 2));
    QCOMPARE(item.duration(), 3000);
    // Runs the painting code once; the picture is not compared.
    item.grab();
}

void tst_Message::styledByLibrarySheet_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QColor>("text");
    QTest::newRow("success") << 32 << QColor(103, 194, 58);
    QTest::newRow("error") << 33 << QColor(245, 108, 108);
    QTest::newRow("warning") << 34 << QColor(230, 162, 60);
    QTest::newRow("information") << 35 << QColor(144, 147, 153);
    QTest::newRow("dangerous") << 36 << QColor(245, 108, 108);
    QTest::newRow("unknown") << 99 << QColor(144, 147, 153);
}

// The toast's type property meets the library style sheet and its icons.
void tst_Message::styledByLibrarySheet()
{
    QFETCH(int, type);
    QFETCH(QColor, text);
    // The sheet is set on the whole application, so the former one is kept and put back at the end
    // for the tests that follow.
    const QString hostSheet = qApp->styleSheet();
    Quillet library;
    library.LoadStyleFile(*qApp);
    QWidget host;
    MessageItem item(&host, MessageType(type), "styled");
    auto *content = item.findChild<QLabel *>("MessageItem_content");
    auto *icon = item.findChild<QLabel *>("MessageItem_icon");
    // The style sheet is applied when a widget is polished, which normally happens on first
    // showing. These stay hidden, so without this call the palette would not have the sheet's
    // colours yet.
    item.ensurePolished();
    content->ensurePolished();
    QCOMPARE(content->palette().color(QPalette::WindowText), text);
    QVERIFY(!icon->pixmap(Qt::ReturnByValue).isNull());
    qApp->setStyleSheet(hostSheet);
}

void tst_Message::stacking()
{
    QWidget host;
    host.resize(1000, 600);
    Message message(&host);
    message.Push(MessageType::Success, "first");
    // Long enough to exceed 400 in width and, with three lines, 70 in height, so the toast after
    // it shows that stacking uses the real height.
    const QString lines = QStringLiteral("a long text that is wider than the smallest toast: ").repeated(3) + "\nsecond line\nthird";
    message.Push(MessageType::Warning, lines);
    message.Push(MessageType::Error, "third");
    const std::vector<MessageItem *> items = message.items();
    QCOMPARE(items.size(), size_t(3));

    const QSize big = items[1]->size();
    QVERIFY(big.width() > 400 && big.height() > 70);
    QCOMPARE(items[0]->parentWidget(), &host);
    // x is (1000 - 400) / 2 = 300. The next toast starts at 20 + 70 + 20 = 110.
    QTRY_COMPARE(items[0]->geometry(), QRect(300, 20, 400, 70));
    QTRY_COMPARE(items[1]->geometry(), QRect((1000 - big.width()) / 2, 110, big.width(), big.height()));
    QTRY_COMPARE(items[2]->geometry(), QRect(300, 110 + big.height() + 20, 400, 70));
    QVERIFY(items[0]->isVisibleTo(&host));
}

void tst_Message::restackAfterFade()
{
    QWidget host;
    host.resize(800, 600);
    Message message(&host);
    // With 0 the toasts do not run out, so only Close() removes one.
    message.SetDuration(0);
    message.Push(MessageType::Information, "one");
    message.Push(MessageType::Information, "two");
    message.Push(MessageType::Information, "three");
    std::vector<MessageItem *> items = message.items();
    // The third toast settles at 20 + 2 * (70 + 20) = 200.
    QTRY_COMPARE(items[2]->y(), 200);

    QPointer<MessageItem> first = items[0];
    // The spy is set up before Close() so that the signal cannot be missed.
    QSignalSpy removed(first.data(), &MessageItem::itemRemoved);
    first->Close();
    QVERIFY(removed.wait());
    QTRY_VERIFY(first.isNull());
    QCOMPARE(message.items().size(), size_t(2));
    // items is a copy from before the close, so index 1 is still the second toast, which has now
    // moved up to the first place. items[0] is deleted by then and must not be used.
    QTRY_COMPARE(items[1]->geometry(), QRect(200, 20, 400, 70));
    QTRY_COMPARE(items[2]->geometry(), QRect(200, 110, 400, 70));

    // A new toast goes below the restacked ones.
    message.Push(MessageType::Success, "four");
    QTRY_COMPARE(message.items().back()->y(), 200);
}

void tst_Message::durations()
{
    QWidget host;
    host.resize(800, 600);
    Message message(&host);
    // A negative time is taken as 0, which means the toast stays.
    message.SetDuration(-5);
    message.Push(MessageType::Warning, "stays");
    QPointer<MessageItem> staying = message.items().front();
    QCOMPARE(staying->duration(), 0);

    // A short display time runs out and the toast fades on its own.
    message.SetDuration(5);
    message.Push(MessageType::Warning, "goes");
    QPointer<MessageItem> going = message.items().back();
    QSignalSpy ready(going.data(), &MessageItem::itemReadyRemoved);
    QVERIFY(ready.wait());
    QTRY_VERIFY(going.isNull());
    QVERIFY(!staying.isNull());
    QCOMPARE(message.items().size(), size_t(1));
    QTRY_COMPARE(staying->y(), 20);
}

void tst_Message::hostWidthTakenOnce()
{
    QWidget host;
    host.resize(1000, 600);
    Message message(&host);
    host.resize(500, 600);
    message.Push(MessageType::Success, "centred on the old width");
    // Still (1000 - 400) / 2 = 300: the width is read when the manager is built. With the new
    // width it would be 50.
    QTRY_COMPARE(message.items().front()->x(), 300);
}

QTEST_MAIN(tst_Message)
#include "tst_message.moc"

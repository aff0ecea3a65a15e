/*
 * Runs a modal dialog that asks for a screen number and a name through its real exec() loop. Since
 * exec() blocks, the tests that run it queue their clicks beforehand on zero-length timers and
 * read the result code and the getters once it has returned. An accepted name comes back as typed,
 * while a cancelled one leaves pipName() empty.
 */
#include "hdmi/pipinfo/CustomScreenInfo.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QtTest>

#include <functional>

namespace {

// Runs the steps one after another once the dialog's own event loop runs.
void whenOpen(QList<std::function<void()>> steps)
{
    // Ends the recursion; takeFirst() must not be called on an empty list.
    if (steps.isEmpty())
        return;
    // The list is captured by value because the parameter is gone when the timer fires, and
    // mutable lets takeFirst() shorten that copy.
    QTimer::singleShot(0, [steps]() mutable {
        const auto step = steps.takeFirst();
        step();
        // Queued only after the step has returned, so a step that opens a nested modal loop holds
        // back the later ones until that loop ends.
        whenOpen(steps);
    });
}

QPushButton *button(CustomScreenInfo &dialog, QDialogButtonBox::StandardButton which)
{
    return dialog.buttonBox()->button(which);
}

} // namespace

class TestCustomScreenInfo : public QObject
{
    Q_OBJECT

private slots:
    void form();
    void okNeedsAName();
    void namesAreKeptAsTyped_data();
    void namesAreKeptAsTyped();
    void cancelReturnsZero();
};

void TestCustomScreenInfo::form()
{
    CustomScreenInfo dialog;
    QCOMPARE(dialog.objectName(), QStringLiteral("CustomScreenInfo"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Dialog"));
    QCOMPARE(dialog.size(), QSize(234, 166));
    QCOMPARE(dialog.screenNumber(), 1);
    QVERIFY(dialog.pipName().isEmpty());
    // The box clamps instead of refusing: 9 becomes 5 and 0 becomes 1, so the range is 1 to 5.
    dialog.numberBox()->setValue(9);
    QCOMPARE(dialog.numberBox()->value(), 5);
    dialog.numberBox()->setValue(0);
    QCOMPARE(dialog.numberBox()->value(), 1);
}

void TestCustomScreenInfo::okNeedsAName()
{
    CustomScreenInfo dialog;
    QStringList tips;
    bool stillOpen = false;
    whenOpen({[&] { button(dialog, QDialogButtonBox::Ok)->click(); },
              [&] {},
              [&] {},
              [&] {
                  stillOpen = dialog.isVisible();
                  dialog.nameEdit()->setText(QStringLiteral("Stage"));
                  dialog.numberBox()->setValue(3);
                  button(dialog, QDialogButtonBox::Ok)->click();
              }});
    // The information box runs its own loop: answer it from there.
    QTimer answer;
    connect(&answer, &QTimer::timeout, [&] {
        // The dialog under test is modal too, so the cast picks out the message box; ticks without
        // one do nothing.
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            tips.append(box->windowTitle() + QLatin1Char('|') + box->text());
            QCOMPARE(box->standardButtons(), QMessageBox::StandardButtons(QMessageBox::Ok));
            // Ends the box's own loop, which lets the first step's click() return and the next
            // step be queued.
            box->done(QMessageBox::Ok);
        }
    });
    answer.start(0);
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(tips, QStringList{QStringLiteral("Tip|The input name cannot be empty")});
    QVERIFY(stillOpen);
    QCOMPARE(dialog.pipName(), QStringLiteral("Stage"));
    QCOMPARE(dialog.screenNumber(), 3);
}

void TestCustomScreenInfo::namesAreKeptAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("blanks") << QStringLiteral("   ");
    QTest::newRow("spaces around") << QStringLiteral(" Hall A ");
    QTest::newRow("non-Latin") << QStringLiteral("大厅");
}

void TestCustomScreenInfo::namesAreKeptAsTyped()
{
    QFETCH(QString, name);
    CustomScreenInfo dialog;
    whenOpen({[&] {
        dialog.nameEdit()->setText(name);
        dialog.numberBox()->setValue(5);
        button(dialog, QDialogButtonBox::Ok)->click();
    }});
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(dialog.pipName(), name);
    QCOMPARE(dialog.screenNumber(), 5);
}

void TestCustomScreenInfo::cancelReturnsZero()
{
    CustomScreenInfo dialog;
    whenOpen({[&] {
        dialog.nameEdit()->setText(QStringLiteral("Unused"));
        button(dialog, QDialogButtonBox::Cancel)->click();
    }});
    QCOMPARE(dialog.exec(), 0);
    QVERIFY(dialog.pipName().isEmpty());
    QVERIFY(!dialog.isVisible());
    // Closing the window, on a second run of the same dialog, must give the same result as Cancel.
    whenOpen({[&] { dialog.close(); }});
    QCOMPARE(dialog.exec(), 0);
}

QTEST_MAIN(TestCustomScreenInfo)
#include "tst_customscreeninfo.moc"

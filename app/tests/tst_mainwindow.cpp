#include "shell/MainWindow.h"

#include <QtTest>

class tst_MainWindow : public QObject
{
    Q_OBJECT
private slots:
    void title();
};

void tst_MainWindow::title()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.windowTitle(), QStringLiteral("VeltraQorin V2"));
}

QTEST_MAIN(tst_MainWindow)
#include "tst_mainwindow.moc"

#pragma once

// Takes the keyboard focus away from a widget while a key is still held there, as a user does
// with Alt+Tab or a click elsewhere: the key's release then goes to another widget or window.
#include <QApplication>
#include <QLineEdit>
#include <QtTest>

namespace focustest {

// The two ways the focus leaves, as the rows of a data table.
inline void addLeavingRows()
{
    QTest::addColumn<bool>("otherWindow"); // Alt+Tab, else a click into another widget of the window
    QTest::newRow("focus moves to another widget") << false;
    QTest::newRow("another window is activated") << true;
}

class FocusThief
{
public:
    explicit FocusThief(QWidget *window)
        : m_sameWindow(window)
    {
    }

    // Shows the window active with the focus on `target`; false when the focus did not arrive.
    static bool focus(QWidget *window, QWidget *target)
    {
        window->show();
        QApplication::setActiveWindow(window);
        target->setFocus();
        return QTest::qWaitFor([target] { return target->hasFocus(); });
    }

    // Moves the focus from `target`; false when it stayed.
    bool takeFrom(QWidget *target, bool otherWindow)
    {
        if (otherWindow) {
            m_elsewhere.show();
            QApplication::setActiveWindow(&m_elsewhere);
        } else {
            m_sameWindow.show();
            m_sameWindow.setFocus();
        }
        return QTest::qWaitFor([target] { return !target->hasFocus(); });
    }

private:
    QLineEdit m_sameWindow;
    QLineEdit m_elsewhere;
};

} // namespace focustest

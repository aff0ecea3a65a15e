#pragma once

#include "ScreenType.h"

#include <QColor>
#include <QWidget>

// The one test-pattern window of the process, placed exactly over the wall's area of the desktop.
class TestToolDlg : public QWidget
{
    Q_OBJECT
public:
    using ScreenType = tagScreenType;

    // Created on first use; never null.
    static TestToolDlg *instance();

    bool isPatternVisible() const { return m_visible; }
    void setPatternVisible(bool visible);
    const ScreenType &currentRequest() const { return m_request; }
    int keyboardLevel() const { return m_keyboardLevel; }
    QRectF patternRect() const { return m_rect; }
    QColor fillColor() const { return QColor(m_red, m_green, m_blue); }
    // The port text a cabinet on `port` shows, with the backup partner when it has one.
    static QString portLabel(int port, const QMap<int, int> &backupMap);

signals:
    void sig_repaint();

public slots:
    void on_repaint();
    void ScreenPrint(TestToolDlg::ScreenType type);
    void paintEvent(QPaintEvent *event) override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    TestToolDlg();
    static void destroyInstance();

    QRectF m_rect;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    int m_keyboardLevel = 255;
    ScreenType m_request;
    bool m_visible = false;
    QPoint m_pressGlobalPos;
    QPoint m_pressWindowPos;
};

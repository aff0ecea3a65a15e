#include "TestToolDlg.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGuiApplication>
#include <QHash>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QMutex>
#include <QPainter>
#include <QSet>

namespace {
TestToolDlg *s_instance = nullptr;
QMutex s_instanceMutex;

Qt::WindowFlags patternWindowFlags()
{
    // X11 gives tool-tip windows no keyboard focus, and the window's own keys must work:
    // there a frameless tool window that stays on top looks and behaves the same.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        return Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint;
    return Qt::ToolTip;
}
} // namespace

TestToolDlg::TestToolDlg()
    : QWidget(nullptr, patternWindowFlags())
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    move(m_rect.topLeft().toPoint());
    setFixedSize(m_rect.size().toSize());
    connect(this, &TestToolDlg::sig_repaint, this, &TestToolDlg::on_repaint, Qt::QueuedConnection);
}

TestToolDlg *TestToolDlg::instance()
{
    if (s_instance)
        return s_instance;
    // Waits for the lock instead of handing out none: every caller needs the window.
    QMutexLocker lock(&s_instanceMutex);
    if (!s_instance) {
        s_instance = new TestToolDlg;
        qAddPostRoutine(&TestToolDlg::destroyInstance);
    }
    return s_instance;
}

void TestToolDlg::destroyInstance()
{
    delete s_instance;
    s_instance = nullptr;
}

void TestToolDlg::setPatternVisible(bool visible)
{
    m_visible = visible;
    setVisible(visible);
}

void TestToolDlg::on_repaint()
{
    repaint();
}

void TestToolDlg::ScreenPrint(ScreenType type)
{
    m_request = type;
    // Which channels each code lights, at the request's level; 7 and unknown codes show nothing.
    struct Channels {
        bool red, green, blue;
    };
    static const Channels kChannels[] = {
        {true, false, false}, {false, true, false}, {false, false, true}, {true, true, false}, {false, true, true},
        {true, false, true},  {true, true, true},   {false, false, false}, {true, true, true}, {true, true, true},
    };
    if (type.type < 0 || type.type > 9 || type.type == 7) {
        m_visible = false;
        hide();
        return;
    }
    const Channels lit = kChannels[type.type];
    m_red = lit.red ? type.level : 0;
    m_green = lit.green ? type.level : 0;
    m_blue = lit.blue ? type.level : 0;
    m_rect = type.rect;
    move(m_rect.topLeft().toPoint());
    setFixedSize(m_rect.size().toSize());
    update();
    emit sig_repaint();
}

QString TestToolDlg::portLabel(int port, const QMap<int, int> &backupMap)
{
    for (auto it = backupMap.cbegin(); it != backupMap.cend(); ++it) {
        if (it.value() == port)
            return QStringLiteral("%1|%2").arg(it.value() + 1).arg(it.key() + 1);
    }
    const auto own = backupMap.constFind(port);
    if (own != backupMap.cend())
        return QStringLiteral("%1|%2").arg(own.value() + 1).arg(own.key() + 1);
    return QString::number(port + 1);
}

void TestToolDlg::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    const QRect area(0, 0, int(m_rect.width()), int(m_rect.height()));
    if (m_request.type != 8 && m_request.type != 9) {
        painter.fillRect(area, fillColor());
        return;
    }
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(area, Qt::black);
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("Arial"), 16));
    for (const tagModule &module : qAsConst(m_request.modules)) {
        const QString port = portLabel(module.port, m_request.backupMap);
        if (m_request.moduleFlag) {
            qDebug() << "Pattern cabinet" << module.index << module.rect;
            painter.drawRect(module.rect);
            painter.drawText(module.rect, Qt::AlignCenter, QStringLiteral("%1-%2").arg(port).arg(module.index));
            continue;
        }
        for (const tagPCB &pcb : module.pcbs) {
            qDebug() << "Pattern board" << module.index << pcb.number << pcb.rect;
            painter.drawRect(pcb.rect);
            painter.drawText(pcb.rect, Qt::AlignCenter,
                             QStringLiteral("%1-%2-%3").arg(port).arg(module.index).arg(pcb.number));
        }
    }
}

void TestToolDlg::keyPressEvent(QKeyEvent *event)
{
    static const QHash<int, int> kCodeKeys{
        {Qt::Key_R, 0}, {Qt::Key_G, 1}, {Qt::Key_B, 2}, {Qt::Key_Y, 3}, {Qt::Key_O, 4},
        {Qt::Key_U, 5}, {Qt::Key_W, 6}, {Qt::Key_M, 8}, {Qt::Key_P, 9},
    };
    static const QHash<int, QPoint> kMoveKeys{
        {Qt::Key_Left, {-1, 0}}, {Qt::Key_Up, {0, -1}}, {Qt::Key_Right, {1, 0}}, {Qt::Key_Down, {0, 1}},
    };
    static const QSet<int> kKeyboardStateKeys{
        Qt::Key_Shift,   Qt::Key_Control, Qt::Key_Meta,     Qt::Key_Alt,      Qt::Key_AltGr,
        Qt::Key_Super_L, Qt::Key_Super_R, Qt::Key_NumLock, Qt::Key_CapsLock, Qt::Key_ScrollLock,
    };
    const int key = event->key();
    // A modifier goes down before the key it changes ("+" needs Shift on many layouts) and a lock
    // key only changes how later keys type (Num Lock before the keypad's "+"): neither is a key of
    // the window's, and neither may take the pattern down.
    if (kKeyboardStateKeys.contains(key))
        return;
    ScreenType next = m_request;
    if (kMoveKeys.contains(key)) {
        // Nudging the window changes where the pattern lies, not how bright it is.
        m_rect = QRectF(m_rect.toRect().translated(kMoveKeys.value(key)));
        next.rect = m_rect;
        ScreenPrint(next);
        return;
    }
    // '+' and '-' step the level shown, which after a choice on the panel is the panel's: from the
    // keyboard's older level, '+' would darken a pattern the panel shows at full level. A colour key
    // keeps that level too.
    const int shown = qBound(0, m_request.level, 255);
    next.level = m_keyboardLevel;
    if (key == Qt::Key_Plus || event->text() == QLatin1String("+")) {
        m_keyboardLevel = qMin(shown + 1, 255);
        next.level = m_keyboardLevel;
    } else if (key == Qt::Key_Minus || event->text() == QLatin1String("-")) {
        m_keyboardLevel = qMax(shown - 1, 0);
        next.level = m_keyboardLevel;
    } else if (kCodeKeys.contains(key)) {
        next.type = kCodeKeys.value(key);
        next.level = shown;
    } else {
        next.type = 7; // any other key takes the pattern down
    }
    next.rect = m_rect;
    ScreenPrint(next);
}

void TestToolDlg::mousePressEvent(QMouseEvent *event)
{
    m_pressGlobalPos = event->globalPos();
    m_pressWindowPos = pos();
    QWidget::mousePressEvent(event);
}

void TestToolDlg::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPoint target = m_pressWindowPos + (event->globalPos() - m_pressGlobalPos);
    move(target);
    m_rect = QRectF(QRect(target, m_rect.size().toSize()));
    m_request.rect = m_rect;
}

void TestToolDlg::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    menu.setStyleSheet(QStringLiteral("background-color: #1F344D; color:QColor(250,250,250)"));
    menu.addAction(tr("Hide"), this, [this] { setPatternVisible(false); });
    menu.exec(event->globalPos());
}

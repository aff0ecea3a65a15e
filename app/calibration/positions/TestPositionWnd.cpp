/*
 * Paints numbered outlines of calibration blocks or their boards on a black window. An update
 * copies the block list, the window size and the port backups, and painting works from these
 * copies alone. Moving the window applies the size of the last update, so the update has to come
 * first. Blocks are held by guarded pointers, and a cleared-blocks signal for the same document
 * empties the window.
 */
#include "TestPositionWnd.h"

#include "calibration/manager/CorrectDataHelperManger.h"

#include <ConnectionDiagramScene.h>

#include <QAction>
#include <QPainter>

TestPositionWnd::TestPositionWnd(bool showBox, QWidget *parent)
    : QWidget(parent, Qt::FramelessWindowHint), m_showBox(showBox)
{
    setObjectName(QStringLiteral("TestPositionWnd"));
    resize(400, 300);
    setWindowTitle(tr("Form"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    m_hideAction = new QAction(QStringLiteral("Hide"), this);
    addAction(m_hideAction);
    connect(m_hideAction, &QAction::triggered, this, &TestPositionWnd::menuClick);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    // The relay reports for any document, so the pointer is compared first. It serves only for
    // this comparison and is not dereferenced later.
    connect(CorrectManger::WorkDocuments::relay(), &CorrectManger::WorkDocuments::blocksCleared, this,
            [this](const CorrectManger::CorrectDataHelperManger *document) {
                if (document == m_document)
                    dropBlocks();
            });
}

void TestPositionWnd::updatePositions(const CorrectManger::CorrectDataHelperManger *manager)
{
    m_document = manager;
    QList<CorrectDataHelper *> helpers;
    manager->blockEntries(helpers);
    m_helpers.clear();
    for (CorrectDataHelper *helper : qAsConst(helpers))
        m_helpers.append(helper);
    m_boxCount = m_helpers.size();
    const QRectF screen = manager->screenRect();
    // The size runs from the origin to the far edge because blocks are painted at their own
    // unshifted coordinates: a screen at x 100 and 400 wide gives 500.
    m_screenSize = QSize(int(screen.width() + screen.x()), int(screen.height() + screen.y()));
    resize(m_screenSize);
    m_backups = ConnectionDiagramScene::instance()->portBackupList();
}

void TestPositionWnd::dropBlocks()
{
    m_helpers.clear();
    m_boxCount = 0;
    m_screenSize = QSize(0, 0);
    update();
}

quint16 TestPositionWnd::lightBoardCount() const
{
    quint16 count = 0;
    for (const QPointer<CorrectDataHelper> &helper : m_helpers) {
        if (helper)
            count = quint16(count + qAsConst(*helper).boards().size());
    }
    return count;
}

void TestPositionWnd::moveTo(int x, int y)
{
    setGeometry(x, y, m_screenSize.width(), m_screenSize.height());
}

void TestPositionWnd::setShowBox(bool showBox)
{
    if (showBox == m_showBox)
        return;
    m_showBox = showBox;
    update();
}

void TestPositionWnd::menuClick()
{
    hide();
}

// The map's key is the backup port and its value the source. With 3 mapped to 0, ports 0 and 3
// both read "1|4" and port 2 reads "3". A port that is both is labelled as a source.
QString TestPositionWnd::portLabel(int port, const QMap<int, int> &backups)
{
    const QString pair = QStringLiteral("%1|%2");
    // A source port: its own number and that of the first port backing it up.
    for (auto it = backups.cbegin(); it != backups.cend(); ++it) {
        if (it.value() == port)
            return pair.arg(port + 1).arg(it.key() + 1);
    }
    if (backups.contains(port))
        return pair.arg(backups.value(port) + 1).arg(port + 1);
    return QString::number(port + 1);
}

void TestPositionWnd::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), QColor(0, 0, 0, 255));
    painter.setPen(Qt::white);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(16);
    painter.setFont(font);
    for (const QPointer<CorrectDataHelper> &helper : qAsConst(m_helpers)) {
        if (!helper)
            continue;
        const QString port = portLabel(helper->port(), m_backups);
        const int box = helper->moduleIndex() + 1;
        if (m_showBox) {
            const QRect block = helper->convertRect();
            painter.drawRect(block);
            painter.drawText(block, Qt::AlignCenter, QStringLiteral("%1-%2").arg(port).arg(box));
            continue;
        }
        // The board index is printed as stored, while port and box are raised by one.
        for (const ModuleCorrectInfo &board : qAsConst(*helper).boards()) {
            painter.drawRect(board.rect);
            painter.drawText(board.rect, Qt::AlignCenter,
                             QStringLiteral("%1-%2-%3").arg(port).arg(box).arg(board.boardIndex));
        }
    }
    // Emitted after each paint, even with no blocks; the painter stays open on the window until
    // this function returns.
    emit paintDone(this);
}

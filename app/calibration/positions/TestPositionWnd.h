#pragma once

#include <QList>
#include <QMap>
#include <QPointer>
#include <QSize>
#include <QWidget>

class CorrectDataHelper;
class QAction;

namespace CorrectManger {
class CorrectDataHelperManger;
}

// A black frameless window the sender-card page lays over the wall's part of the PC output: every
// calibration block, or every LED board, outlined and labelled with its port, box and board
// numbers, so the installer sees on the wall which output feeds which cabinet and board.
class TestPositionWnd : public QWidget
{
    Q_OBJECT
public:
    explicit TestPositionWnd(bool showBox, QWidget *parent = nullptr);

    // Takes the blocks of a card's calibration work and the backup ports of the connection diagram.
    // When that work drops its blocks the window lets go of them and shows none.
    void updatePositions(const CorrectManger::CorrectDataHelperManger *document);
    QSize screenSize() const { return m_screenSize; }
    int boxCount() const { return m_boxCount; }
    quint16 lightBoardCount() const;
    void moveTo(int x, int y);
    void setShowBox(bool showBox);
    bool showBox() const { return m_showBox; }

    // The label of a port counted from 0: its number, or for a port and its backup both numbers.
    static QString portLabel(int port, const QMap<int, int> &backups);

signals:
    void paintDone(QObject *window);

public slots:
    void menuClick();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void dropBlocks();

    bool m_showBox;
    QAction *m_hideAction = nullptr;
    QSize m_screenSize{0, 0};
    int m_boxCount = 0;
    QList<QPointer<CorrectDataHelper>> m_helpers;
    // The work whose blocks are shown.
    const CorrectManger::CorrectDataHelperManger *m_document = nullptr;
    QMap<int, int> m_backups;
};

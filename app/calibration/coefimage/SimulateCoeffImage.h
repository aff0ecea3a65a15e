#pragma once

#include "CoefRender.h"
#include "CusGraphicsScene.h"

#include <QGraphicsView>
#include <QImage>
#include <QMutex>
#include <QRectF>
#include <QVector>

#include <map>
#include <memory>

class Miravafacotry;
class QGraphicsLineItem;
class QGraphicsPixmapItem;
class QTimer;

// The calibration coefficients of the whole wall, rendered into a picture and shown in a borderless
// window over the wall's part of the desktop, so the engineer sees them on the wall itself before
// sending. Rectangles of interest get blinking corner marks; a cursor arrow can be placed on the
// picture. A picture file of the correction can be shown in the same window instead.
//
// Operations that need a set-up image, called before initCoeffImage() or initPictureImage(), only
// write "SimulateCoeffImage init unsuccessful" to the debug log (and return -1 where they return).
class SimulateCoeffImage : public QGraphicsView
{
    Q_OBJECT
public:
    static constexpr char kCursorArrow[] = ":/Normal/Resources/Normal/CursorArrow.svg";

    explicit SimulateCoeffImage(QWidget *parent = nullptr);
    ~SimulateCoeffImage() override;

    void resetInitState();
    // rect in desktop pixels; the renderer's result, 0 on success.
    int initCoeffImage(const QRectF &rect, const QByteArray &coef, float gamma, int displayChannel, int level,
                       int correctType);
    int initPictureImage(const QRectF &rect, const QImage &picture);
    int setDisplayChannel(int channel);
    void setConvertType(int correctType);
    // rect in image pixels; rates r0..r8 for the matrix entries m0..m8.
    int applyColorRate(const QRectF &rect, double r0, double r1, double r2, double r3, double r4, double r5, double r6,
                       double r7, double r8);
    struct RectRates
    {
        QRectF rect;
        coefimage::Rates rates;
    };
    // applyColorRate on each rectangle in turn, with one refresh at the end: a step over thousands
    // of seams converts the whole picture once, not once a seam. Ends at the first failure and
    // returns it; the rectangles before it stay applied and are shown.
    int applyColorRates(const QVector<RectRates> &entries);
    int updateRectCoefData(const QRectF &rect, const QByteArray &coef);
    struct RectCoefData
    {
        QRectF rect;
        QByteArray coef;
    };
    // updateRectCoefData on each rectangle in turn, with one refresh at the end. Ends at the first
    // failure and returns it.
    int updateRectsCoefData(const QVector<RectCoefData> &entries);
    void resetCoeffAdjust();
    void refreshImage();
    void setSimulateVisible(bool visible);
    void hideImage();
    void moveTopLeft(const QPoint &topLeft);
    void setCursorPos(const QPoint &pos);
    void markRect(const QRectF &rect, bool clearFirst);
    void markRects(const QVector<QRectF> &rects, bool clearFirst);
    void clearRectMarks();
    void setBlinkEnabled(bool enabled);

    // What the pages and tests look at.
    bool isCoeffImageInit() const { return m_coeffInit; }
    bool isPictureImageInit() const { return m_pictureInit; }
    bool isSimulateVisible() const { return m_visible; }
    const QImage &image() const { return m_image; }
    // The picture as the window shows it, from its last refresh.
    QImage shownImage() const;
    QRectF windowRect() const { return m_windowRect; }
    Miravafacotry *renderer() const { return m_renderer.get(); }
    QPointF cursorPos() const;
    int markCount() const { return int(m_marks.size()); }
    QVector<QGraphicsLineItem *> markItems(const QRectF &rect) const;
    bool marksEnabled() const { return m_marksEnabled; }
    bool marksShown() const { return m_marksShown; }
    int maxBlinkCount() const { return m_maxBlinkCount; }
    int blinkPeriod() const { return m_blinkPeriod; }

signals:
    void sig_pixelOutofRate(float rate);

public slots:
    void menuClick();
    void toggleBlink(bool isHide);

private:
    // Marked rectangles by top, then left, then right, then bottom: the canvas's row order.
    using MarkMap = std::map<QRectF, QVector<QGraphicsLineItem *>, CusGraphicsScene::RowOrder>;

    bool isInit() const;
    bool checkInit() const;
    bool checkCoeffMode() const;
    void placeWindow(const QRectF &rect);
    // The image scaled to the window's whole-pixel size; null for an empty rectangle or one too
    // large for an image.
    static QImage scaledToWindow(const QImage &image, const QRectF &rect);
    void showMarks(bool visible);
    void blinkTick();

    QGraphicsScene *m_scene = nullptr;
    QGraphicsPixmapItem *m_imageItem = nullptr;
    QGraphicsPixmapItem *m_cursorItem = nullptr;
    QImage m_image;
    QImage m_unmasked;
    QRectF m_windowRect;
    std::unique_ptr<Miravafacotry> m_renderer;
    bool m_coeffInit = false;
    bool m_pictureInit = false;
    bool m_visible = false;
    MarkMap m_marks;
    QMutex m_blinkMutex;
    // Wider than the settings value, so any blink count ends.
    int m_blinkCounter = 0;
    int m_maxBlinkCount = 5;
    int m_blinkPeriod = 1000;
    bool m_marksEnabled = true;
    bool m_marksShown = true;
    QTimer *m_blinkTimer = nullptr;
};

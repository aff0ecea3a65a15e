/*
 * A frameless window that shows either rendered coefficients or a given picture, with blinking
 * corner marks and a movable cursor on top. An init call scales m_image to the rectangle and sets
 * the mode flag that drawing and marking depend on; in coefficient mode the renderer draws
 * straight into m_image. Changed pixels reach the screen when refreshImage() copies m_image into
 * the scene item, places the window and shows or hides it. Marks are kept per rectangle in
 * m_marks, and a timer toggles them a limited number of times under m_blinkMutex.
 */
#include "SimulateCoeffImage.h"

#include "Miravafacotry.h"
#include "ProjectClient/AppSettings.h"

#include <QAction>
#include <QDebug>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QMutexLocker>
#include <QPen>
#include <QPixmap>
#include <QTimer>

#include <array>
#include <cmath>
#include <limits>
#include <mutex>

// Resources compiled into the static library are dropped by the linker unless something refers to them.
static void initCoefImageResource()
{
    Q_INIT_RESOURCE(coefimage);
}

namespace {

// Kept apart from the function above because Q_INIT_RESOURCE must not be used inside a namespace.
// call_once lets further windows skip the registration.
void initCoefImageResources()
{
    static std::once_flag once;
    std::call_once(once, initCoefImageResource);
}

const char kInitUnsuccessful[] = "SimulateCoeffImage init unsuccessful";
const QColor kMarkColour(255, 0, 0);

// Corner marks of a rectangle, two lines per corner: a 1-pixel tick 3 pixels in from the corner
// and a 7-pixel stroke 1 pixel outside the edge running further inwards. Wide rectangles carry
// them on the top and bottom edges, others on the left and right edges.
QVector<QLineF> cornerMarks(const QRectF &rect)
{
    struct Corner
    {
        QPointF at;
        double inX;  // +1 where the rectangle lies to the right of the corner
        double inY;  // +1 where it lies below
    };
    const std::array<Corner, 4> corners{{{rect.topLeft(), 1, 1},
                                         {rect.topRight(), -1, 1},
                                         {rect.bottomLeft(), 1, -1},
                                         {rect.bottomRight(), -1, -1}}};
    // A rectangle at (10, 20) of 30 x 10 is wide; its top left corner gives the tick (13, 20)-(13,
    // 19) and the stroke (13, 19)-(20, 19).
    const bool wide = rect.width() > rect.height();
    QVector<QLineF> lines;
    for (const Corner &c : corners) {
        const double x = c.at.x();
        const double y = c.at.y();
        if (wide) {
            const QPointF outside(x + 3 * c.inX, y - c.inY);
            lines << QLineF(QPointF(x + 3 * c.inX, y), outside)
                  << QLineF(outside, QPointF(x + 10 * c.inX, y - c.inY));
        } else {
            const QPointF outside(x - c.inX, y + 3 * c.inY);
            lines << QLineF(QPointF(x, y + 3 * c.inY), outside)
                  << QLineF(outside, QPointF(x - c.inX, y + 10 * c.inY));
        }
    }
    return lines;
}

} // namespace

SimulateCoeffImage::SimulateCoeffImage(QWidget *parent)
    : QGraphicsView(parent)
    , m_image(100, 100, QImage::Format_ARGB32)
{
    initCoefImageResources();
    setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    setAttribute(Qt::WA_QuitOnClose, false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // the picture covers the window pixel for pixel
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *hideAction = new QAction(QStringLiteral("Hide"), this);
    addAction(hideAction);
    setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(hideAction, &QAction::triggered, this, &SimulateCoeffImage::menuClick);

    m_image.fill(Qt::black);
    m_scene = new QGraphicsScene(this);
    setScene(m_scene);
    m_imageItem = m_scene->addPixmap(QPixmap::fromImage(m_image));
    m_cursorItem = m_scene->addPixmap(QPixmap(QString::fromLatin1(kCursorArrow)));
    m_cursorItem->setPos(0, 0);
    // Stacking order: the picture at 0, the marks at 1, the cursor at 2.
    m_cursorItem->setZValue(2);

    loadAppSettings();
    const AppSettings &settings = appSettings();
    m_maxBlinkCount = settings.maxBlinkCount;
    // a period of 0 or less would spin or never start; the shortest one the timer keeps is 1 ms
    m_blinkPeriod = qMax(1, int(settings.blinkTimeMsec));
    // The order of the texts fixes their type codes, 0 to 4. The settings have to be loaded before
    // they are read here.
    m_renderer = std::make_unique<Miravafacotry>(QStringList{settings.limitCT4P, settings.limitCT6P,
                                                             settings.limitCT8P, settings.limitCT10P,
                                                             settings.limitCT2PLowgray});
    connect(m_renderer.get(), &Miravafacotry::sig_pixelOutofRate, this, &SimulateCoeffImage::sig_pixelOutofRate);

    m_blinkTimer = new QTimer(this);
    m_blinkTimer->setObjectName(QStringLiteral("blinkTimer"));
    connect(m_blinkTimer, &QTimer::timeout, this, &SimulateCoeffImage::blinkTick);
    // Runs from the start even without marks; blinkTick() stops it after its count and markRect()
    // starts it again.
    m_blinkTimer->start(m_blinkPeriod);
}

// Defaulted here, where Miravafacotry is a complete type, as std::unique_ptr needs to delete it.
SimulateCoeffImage::~SimulateCoeffImage() = default;

bool SimulateCoeffImage::isInit() const
{
    return m_coeffInit || m_pictureInit;
}

bool SimulateCoeffImage::checkInit() const
{
    if (isInit())
        return true;
    qDebug() << kInitUnsuccessful;
    return false;
}

// Stricter than checkInit(): a picture also counts as initialised, but then the renderer's records
// do not belong to what m_image holds.
bool SimulateCoeffImage::checkCoeffMode() const
{
    if (!checkInit())
        return false;
    if (!m_coeffInit)
        qDebug() << "SimulateCoeffImage shows a picture, not coefficients";
    return m_coeffInit;
}

void SimulateCoeffImage::resetInitState()
{
    m_coeffInit = false;
    m_pictureInit = false;
}

int SimulateCoeffImage::initCoeffImage(const QRectF &rect, const QByteArray &coef, float gamma, int displayChannel,
                                       int level, int correctType)
{
    // Only the size and the 32-bit format matter here; the first render overwrites the pixels.
    const QImage scaled = scaledToWindow(m_image, rect);
    if (scaled.isNull()) {
        qDebug() << "SimulateCoeffImage: no coefficient image for" << rect;
        return -1;
    }
    m_coeffInit = false;
    m_image = scaled;
    // The renderer keeps this address and draws into m_image on later calls too, so the member may
    // be replaced only by an image of the same size and depth, or with m_coeffInit cleared.
    const int result = m_renderer->initCoeffData(coef, &m_image, gamma, displayChannel, level, correctType);
    if (result != 0)
        return result;
    m_coeffInit = true;
    placeWindow(rect);
    return 0;
}

QImage SimulateCoeffImage::scaledToWindow(const QImage &image, const QRectF &rect)
{
    // A null image never scales back up: a rectangle that is empty, or too large for an image (Qt's
    // scaling does not survive those), is refused before anything changes.
    const double width = std::trunc(rect.width());
    const double height = std::trunc(rect.height());
    // Four bytes per pixel have to stay within int: 20000 x 20000 needs 1600000000 and passes,
    // 30000 x 30000 needs 3600000000 and is refused.
    if (image.isNull() || width < 1.0 || height < 1.0 || width * height * 4.0 > double(std::numeric_limits<int>::max()))
        return QImage();
    return image.scaled(int(width), int(height), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32);
}

int SimulateCoeffImage::initPictureImage(const QRectF &rect, const QImage &picture)
{
    const QImage scaled = scaledToWindow(picture, rect);
    if (scaled.isNull()) {
        qDebug() << "SimulateCoeffImage: no picture to show in" << rect;
        return -1;
    }
    m_pictureInit = true;
    m_coeffInit = false;
    m_image = scaled;
    m_unmasked = m_image;
    placeWindow(rect);
    return 0;
}

// An init flag must be set before this call, since refreshImage() at the end does nothing
// otherwise. The marks go because they were placed for the previous window rectangle.
void SimulateCoeffImage::placeWindow(const QRectF &rect)
{
    clearRectMarks();
    m_windowRect = rect;
    qDebug() << "SimulateCoeffImage window" << rect;
    move(int(rect.x()), int(rect.y()));
    setFixedSize(int(rect.width()), int(rect.height()));
    m_scene->setSceneRect(0, 0, rect.width(), rect.height());
    refreshImage();
}

int SimulateCoeffImage::setDisplayChannel(int channel)
{
    if (!checkInit())
        return -1;
    if (m_coeffInit) {
        const int result = m_renderer->setDisplayChannel(channel);
        if (result != 0)
            return result;
    } else {
        // A mask keeps the alpha and one colour byte: 0xFF336699 with the green mask becomes
        // 0xFF006600. Each call starts from m_unmasked because a second mask on the same pixels
        // would leave black; a channel outside 0 to 2 shows the picture in full.
        static const std::array<QRgb, 3> masks{0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        m_image = m_unmasked.copy();
        if (channel >= 0 && channel < int(masks.size())) {
            const QRgb mask = masks[size_t(channel)];
            for (int y = 0; y < m_image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(m_image.scanLine(y));
                for (int x = 0; x < m_image.width(); ++x)
                    line[x] &= mask;
            }
        }
    }
    refreshImage();
    return 0;
}

void SimulateCoeffImage::setConvertType(int correctType)
{
    // Changes the limits for later renders; the pixels on screen stay as they are.
    if (checkCoeffMode())
        m_renderer->selectLimit(correctType);
}

int SimulateCoeffImage::applyColorRate(const QRectF &rect, double r0, double r1, double r2, double r3, double r4,
                                       double r5, double r6, double r7, double r8)
{
    return applyColorRates({{rect, {r0, r1, r2, r3, r4, r5, r6, r7, r8}}});
}

int SimulateCoeffImage::applyColorRates(const QVector<RectRates> &entries)
{
    if (!checkCoeffMode())
        return -1;
    int result = 0;
    bool rendered = false;
    // Stops at the first failing rectangle and returns its code; those rendered before it stay and
    // are shown.
    for (const RectRates &entry : entries) {
        result = m_renderer->renderRect(entry.rect, entry.rates, false);
        if (result != 0)
            break;
        rendered = true;
    }
    if (rendered)
        refreshImage();
    return result;
}

int SimulateCoeffImage::updateRectCoefData(const QRectF &rect, const QByteArray &coef)
{
    return updateRectsCoefData({{rect, coef}});
}

int SimulateCoeffImage::updateRectsCoefData(const QVector<RectCoefData> &entries)
{
    if (!checkCoeffMode())
        return -1;
    int result = 0;
    bool updated = false;
    // Entries before a failing one remain in the renderer's data and are shown.
    for (const RectCoefData &entry : entries) {
        result = m_renderer->updateRectCoefData(entry.rect, entry.coef);
        if (result != 0)
            break;
        updated = true;
    }
    if (updated)
        refreshImage();
    return result;
}

void SimulateCoeffImage::resetCoeffAdjust()
{
    // Renders into m_image alone; the window takes the result over at the next refreshImage().
    if (checkCoeffMode())
        m_renderer->resetAdjust();
}

void SimulateCoeffImage::refreshImage()
{
    if (!checkInit())
        return;
    // Dropping the fraction keeps the stored rectangle and the window in agreement: 10.7 becomes
    // 10.
    const QPoint topLeft(int(m_windowRect.x()), int(m_windowRect.y()));
    m_windowRect.moveTopLeft(topLeft);
    move(topLeft);
    // The pixmap is a copy, so later drawing into m_image stays unseen until this runs again.
    m_imageItem->setPixmap(QPixmap::fromImage(m_image));
    viewport()->update();
    if (m_visible)
        show();
    else
        hide();
}

QImage SimulateCoeffImage::shownImage() const
{
    // Reads the scene item, thus the state of the last refresh, without marks or cursor.
    return m_imageItem->pixmap().toImage();
}

void SimulateCoeffImage::setSimulateVisible(bool visible)
{
    // Takes effect at the next refreshImage().
    m_visible = visible;
}

void SimulateCoeffImage::hideImage()
{
    // m_visible keeps its value, so a later refresh can bring the window back.
    hide();
}

void SimulateCoeffImage::moveTopLeft(const QPoint &topLeft)
{
    // The stored rectangle has to follow, or the next refreshImage() would move the window back.
    m_windowRect.moveTopLeft(topLeft);
    move(topLeft);
}

void SimulateCoeffImage::setCursorPos(const QPoint &pos)
{
    if (isInit())
        m_cursorItem->setPos(pos);
}

QPointF SimulateCoeffImage::cursorPos() const
{
    return m_cursorItem->pos();
}

void SimulateCoeffImage::markRect(const QRectF &rect, bool clearFirst)
{
    if (!checkInit())
        return;
    // Without clearing, a rectangle already marked is left alone: overwriting its entry would lose
    // the pointers to lines still in the scene.
    if (clearFirst)
        clearRectMarks();
    else if (m_marks.count(rect) != 0)
        return;

    QPen pen(kMarkColour);
    pen.setWidth(1);
    QVector<QGraphicsLineItem *> items;
    for (const QLineF &line : cornerMarks(rect)) {
        QGraphicsLineItem *item = m_scene->addLine(line, pen);
        item->setZValue(1);
        item->setVisible(m_marksEnabled);
        items << item;
    }
    m_marks[rect] = items;

    {
        // The enclosing braces release the lock before refreshImage() runs.
        QMutexLocker lock(&m_blinkMutex);
        m_blinkCounter = 1;
        m_marksShown = true;
        // every mark starts its blinking afresh, together with the new one
        if (m_marksEnabled)
            showMarks(true);
        if (!m_blinkTimer->isActive())
            m_blinkTimer->start(m_blinkPeriod);
    }
    refreshImage();
}

void SimulateCoeffImage::markRects(const QVector<QRectF> &rects, bool clearFirst)
{
    if (!checkInit())
        return;
    // Clearing once here and passing false below keeps all the rectangles; clearing for each mark
    // would leave only the last.
    if (clearFirst)
        clearRectMarks();
    for (const QRectF &rect : rects)
        markRect(rect, false);
}

void SimulateCoeffImage::clearRectMarks()
{
    for (auto &entry : m_marks) {
        for (QGraphicsLineItem *item : qAsConst(entry.second)) {
            // removeItem() hands ownership back to the caller, so the item has to be deleted here.
            m_scene->removeItem(item);
            delete item;
        }
    }
    m_marks.clear();
}

QVector<QGraphicsLineItem *> SimulateCoeffImage::markItems(const QRectF &rect) const
{
    const auto it = m_marks.find(rect);
    return it == m_marks.end() ? QVector<QGraphicsLineItem *>() : it->second;
}

// Takes no lock itself; its callers already hold m_blinkMutex.
void SimulateCoeffImage::showMarks(bool visible)
{
    for (const auto &entry : m_marks)
        for (QGraphicsLineItem *item : entry.second)
            item->setVisible(visible);
}

void SimulateCoeffImage::setBlinkEnabled(bool enabled)
{
    // An unchanged state returns early, so a running blink period is not restarted.
    if (!checkInit() || enabled == m_marksEnabled)
        return;
    QMutexLocker lock(&m_blinkMutex);
    m_marksEnabled = enabled;
    m_marksShown = enabled;
    showMarks(enabled);
    if (enabled)
        m_blinkTimer->start(m_blinkPeriod);
    else
        m_blinkTimer->stop();
}

void SimulateCoeffImage::toggleBlink(bool isHide)
{
    QMutexLocker lock(&m_blinkMutex);
    if (!m_marksEnabled)
        return;
    // isHide forces the marks off; otherwise each call flips them. The blink counter is not
    // touched.
    m_marksShown = isHide ? false : !m_marksShown;
    showMarks(m_marksShown);
}

void SimulateCoeffImage::blinkTick()
{
    QMutexLocker lock(&m_blinkMutex);
    ++m_blinkCounter;
    // With m_maxBlinkCount 3, markRect() sets the counter to 1 with the marks visible; the ticks
    // to 2, 4 and 6 hide them, those to 3 and 5 show them, and the tick to 7 stops the timer with
    // the marks hidden. That makes three visible phases.
    if (m_blinkCounter > 2 * m_maxBlinkCount) {
        m_blinkTimer->stop();
        m_blinkCounter = 1;
        if (m_marksEnabled) {
            m_marksShown = false;
            showMarks(false);
        }
    } else if (m_marksEnabled) {
        m_marksShown = !m_marksShown;
        showMarks(m_marksShown);
    }
}

void SimulateCoeffImage::menuClick()
{
    hide();
}

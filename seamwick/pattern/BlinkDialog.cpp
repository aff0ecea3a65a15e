#include "BlinkDialog.h"

#include "BottomImage.h"
#include "PatternImages.h"
#include "WholeFile.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QKeyEvent>
#include <QMenu>
#include <QMutex>
#include <QMutexLocker>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>

namespace {

constexpr int kPatchGreyLevel = 128;      // screen type 4 shows every patch in this grey
constexpr int kCompareGreyLevel = 200;
constexpr int kBlinkPaints = 6;
constexpr int kRunningTickMs = 100;       // types that do not end by themselves
constexpr int kMainProgramPassMs = 500;
constexpr int kMainProgramRunningTickMs = 1;
constexpr int kPauseSliceMs = 100;

} // namespace

BlinkDialog::BlinkDialog(Build build)
    : QDialog(nullptr, Qt::ToolTip | Qt::WindowStaysOnTopHint)
    , m_build(build)
{
    qRegisterMetaType<EScreenType>("EScreenType");
    qRegisterMetaType<EDataType>("EDataType");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setStyleSheet(QStringLiteral("background: transparent;"));
    m_pBlinkTimer = new QTimer(this);
    connect(m_pBlinkTimer, &QTimer::timeout, this, &BlinkDialog::onBlinkTimer);
    m_pBottomImage = std::make_unique<BottomImage>(m_rectWindow, m_rectImage, kCompareGreyLevel);
}

BlinkDialog::~BlinkDialog()
{
    m_pBottomImage->hide();
}

BlinkDialog *BlinkDialog::instance()
{
    static QMutex mutex;
    static BlinkDialog *window = nullptr;
    QMutexLocker lock(&mutex);
    if (!window)
        window = new BlinkDialog(Build::MainProgram);
    return window;
}

bool BlinkDialog::acceptableRect(const QRect &rect, const char *command)
{
    // Sizes from the wire's corners in 64 bits: QRect::width() overflows for far-apart corners.
    const qint64 width = qint64(rect.right()) - rect.left() + 1;
    const qint64 height = qint64(rect.bottom()) - rect.top() + 1;
    if (width >= 1 && height >= 1 && width <= kMaxSide && height <= kMaxSide)
        return true;
    qWarning().noquote() << QStringLiteral("Gap pattern: %1 ignored, %2 x %3 is not a window size from 1 to %4")
                                .arg(QLatin1String(command)).arg(width).arg(height).arg(kMaxSide);
    return false;
}

void BlinkDialog::slot_SendRectBackGround(QRect &rect)
{
    if (!acceptableRect(rect, "RectBackGround"))
        return;
    // The program keeps where the images sit inside the window; the main program draws them at its corner.
    m_rectImage = m_build == Build::StandAlone ? rect : QRect(QPoint(0, 0), rect.size());
    m_rectWindow.setSize(rect.size());
}

void BlinkDialog::slot_SendRectGeometry(QRect &rect)
{
    if (!acceptableRect(rect, "RectGeometry"))
        return;
    m_rectWindow = rect;
    setGeometry(m_rectWindow);
    m_rectImage = QRect(QPoint(0, 0), rect.size());
    m_pBottomImage->setArea(m_rectWindow, m_rectImage, m_nGreyLevel);
}

void BlinkDialog::slot_SendFilePath(QString &filePath)
{
    m_strFilePath = filePath;
    composePattern();
}

void BlinkDialog::slot_SendPushVecRect(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray)
{
    m_mapPatch.clear();
    for (int i = 0; i < vecRect.size(); ++i) {
        const QByteArray value = i < vecrgbByteArray.size() ? vecrgbByteArray.at(i) : QByteArray(3, '\0');
        m_mapPatch.insert(vecRect.at(i), value);
        if (m_eScreenType == eScreenGapValues)
            m_mapValue.insert(vecRect.at(i), value);
    }
    // The main program only stores the seams while they blink; its page shows them itself.
    if (m_build == Build::StandAlone || m_eScreenType != eScreenBlinkSeams)
        composePattern();
}

void BlinkDialog::slot_SendPushRect(QRect &rect, QByteArray &rgbByteArray)
{
    m_mapPatch.insert(rect, rgbByteArray);
    m_mapValue.insert(rect, rgbByteArray);
    composePattern();
}

void BlinkDialog::slot_SendPopVecData()
{
    m_mapPatch.clear();
}

void BlinkDialog::slot_SendPopRect(QRect &rect)
{
    m_mapPatch.remove(rect);
}

void BlinkDialog::slot_SendScreenDisplay(bool isShow)
{
    if (!isShow) {
        hideWindows();
        m_pBlinkTimer->stop();
        return;
    }
    showAndStartPass();
}

void BlinkDialog::slot_SendTimeMsec(int msec)
{
    if (msec < 0) {
        qWarning() << "Gap pattern: TimeMsec" << msec << "ignored, an interval cannot be negative";
        return;
    }
    m_nTimeMsec = msec;
}

void BlinkDialog::slot_SendImageMsec(int msec)
{
    m_nImageMsec = msec;
}

// The level is not applied: the background stays at the grey the patterns are judged against.
void BlinkDialog::slot_SendFPGAShowImage(bool isShowImage, int level)
{
    Q_UNUSED(level)
    m_bFPGAShowImage = isShowImage;
    m_pBottomImage->setArea(m_rectWindow, m_rectImage, m_nGreyLevel);
}

void BlinkDialog::slot_SendBlinkTimes(int blinkTimes)
{
    // The countdown runs towards 0: a negative count would blink for ever.
    if (blinkTimes < 0) {
        qWarning() << "Gap pattern: BlinkTimes" << blinkTimes << "ignored, a blink count cannot be negative";
        return;
    }
    m_nBlinkCount = blinkTimes;
}

void BlinkDialog::slot_ScreenType(EScreenType eScreenType)
{
    m_eScreenType = eScreenType;
}

void BlinkDialog::slot_DataType(EDataType eDataType)
{
    m_eDataType = eDataType;
}

void BlinkDialog::slot_GetFilePath(QString strFilePath)
{
    // The values every seam holds, whatever the window shows now: a grey pattern of some seams
    // has put its grey into their values already.
    const QImage image = PatternImages::buildPatchImage(m_rectImage.size(), m_mapValue);
    // The format follows the suffix, so only image files can be written this way. An earlier
    // picture is replaced only by a whole one.
    const bool saved = WholeFile(strFilePath).writeImage(image);
    if (!saved)
        qWarning().noquote() << QStringLiteral("Gap pattern: could not save the gap image to \"%1\"").arg(strFilePath);
    // The page, or the client through the program's answer, learns the path only of a picture that is there.
    if (saved)
        emit signal_SendGetFilePath(strFilePath);
    else
        emit signal_SaveImageFailed(strFilePath);
}

void BlinkDialog::slot_SendUpdateLineList(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray)
{
    m_mapLine.clear();
    m_mapValue.clear();
    for (int i = 0; i < vecRect.size(); ++i) {
        const QByteArray value = i < vecrgbByteArray.size() ? vecrgbByteArray.at(i) : QByteArray(3, char(128));
        m_mapLine.insert(vecRect.at(i), value);
        m_mapValue.insert(vecRect.at(i), value);
    }
}

QVector<QByteArray> BlinkDialog::valuesFor(const RectValueMap &map, const QVector<QRect> &rects)
{
    QVector<QByteArray> values;
    for (const QRect &rect : rects) {
        const auto it = map.constFind(rect);
        if (it != map.constEnd())
            values.append(it.value());
    }
    return values;
}

void BlinkDialog::slot_GetVecData(QVector<QRect> &vecRect)
{
    QVector<QByteArray> values = valuesFor(m_mapValue, vecRect);
    emit signal_SendVecData(vecRect, values);
}

void BlinkDialog::slot_GetUpdateGapData(QVector<QRect> &vecRect)
{
    QVector<QByteArray> values = valuesFor(m_mapLine, vecRect);
    emit signal_GetUpdateGapData(vecRect, values);
}

void BlinkDialog::slot_RequestGapData()
{
    emit signal_RequestGapData(m_bImageReady);
}

bool BlinkDialog::isOnePass() const
{
    return m_eScreenType == eScreenGapValues || m_eScreenType == eScreenPicture || m_eScreenType == eScreenGrey;
}

// Screen type 4 shows the patches in grey and remembers that grey as their values; with no patches
// the whole image is grey, and so is every value. Any other type gets the plain grey image.
QImage BlinkDialog::buildGreyImage(int level)
{
    const QSize size = m_rectImage.size();
    if (m_eScreenType != eScreenGrey)
        return PatternImages::buildGreyImage(size, level);
    const QByteArray grey(3, char(level));
    if (m_mapPatch.isEmpty()) {
        for (QByteArray &value : m_mapValue)
            value = grey;
        return PatternImages::buildGreyImage(size, level);
    }
    for (auto it = m_mapPatch.begin(); it != m_mapPatch.end(); ++it) {
        it.value() = grey;
        m_mapValue.insert(it.key(), grey);
    }
    return PatternImages::buildPatchImage(size, m_mapPatch);
}

void BlinkDialog::composePattern()
{
    m_listImage.clear();
    const QSize size = m_rectImage.size();
    switch (m_eScreenType) {
    case eScreenGapValues:
        m_nBlinkCount = 0;
        m_bImageReady = true;
        m_listImage << PatternImages::buildBasePattern(size) << PatternImages::buildPatchImage(size, m_mapPatch);
        // Before the window shows: showing may paint at once, and the paint's pause between images
        // runs timer ticks that can end the pass and report false, which must come after this.
        emit signal_RequestGapData(true);
        break;
    case eScreenBlinkSeams:
        m_nBlinkCount = kBlinkPaints;
        m_bImageReady = false;
        m_listImage << buildGreyImage(m_nGreyLevel);
        break;
    case eScreenPicture:
        m_nBlinkCount = 0;
        m_listImage << PatternImages::buildBasePattern(size) << PatternImages::loadPicture(size, m_strFilePath);
        break;
    case eScreenGrey:
        m_nBlinkCount = 0;
        m_listImage << PatternImages::buildBasePattern(size) << buildGreyImage(kPatchGreyLevel);
        break;
    default:
        m_nBlinkCount = 0;
        m_listImage << PatternImages::buildBasePattern(size) << PatternImages::buildPatchImage(size, m_mapPatch);
        break;
    }
    showAndStartPass();
    update();
}

// The main program shows the window before its pass starts; the stand-alone program starts the pass
// first, so its first image is ready when the window appears.
void BlinkDialog::showAndStartPass()
{
    if (m_build == Build::MainProgram) {
        showWindows();
        startPass();
    } else {
        startPass();
        showWindows();
    }
}

void BlinkDialog::startPass()
{
    m_nTickCount = 0;
    int interval = 0;
    if (m_build == Build::StandAlone)
        interval = isOnePass() ? m_nTimeMsec : kRunningTickMs;
    else
        interval = isOnePass() ? kMainProgramPassMs : kMainProgramRunningTickMs;
    m_pBlinkTimer->start(interval);
}

void BlinkDialog::showWindows()
{
    setGeometry(m_rectWindow);
    show();
    raise();
    if (m_build == Build::StandAlone) {
        m_pBottomImage->show();
        m_pBottomImage->raise();
    }
}

void BlinkDialog::hideWindows()
{
    m_pBottomImage->hide();
    hide();
}

void BlinkDialog::onBlinkTimer()
{
    ++m_nTickCount;
    if (m_nTickCount > m_listImage.size() && isOnePass()) {
        const bool report = m_eScreenType == eScreenGapValues;
        m_bImageReady = false;
        hide();
        m_pBlinkTimer->stop();
        if (report)
            emit signal_RequestGapData(false);
        return;
    }
    if (m_eScreenType == eScreenBlinkSeams) {
        if (m_nBlinkCount == 0) {
            if (m_build == Build::MainProgram)
                hide();
            return;
        }
        --m_nBlinkCount;
    }
    update();
}

void BlinkDialog::pauseBetweenImages()
{
    QElapsedTimer elapsed;
    elapsed.start();
    QEventLoop loop;
    QTimer slice;
    slice.setSingleShot(true);
    connect(&slice, &QTimer::timeout, &loop, &QEventLoop::quit);
    for (qint64 left = m_nImageMsec; left > 0; left = m_nImageMsec - elapsed.elapsed()) {
        slice.start(int(qMin<qint64>(left, kPauseSliceMs)));
        loop.exec();
    }
}

void BlinkDialog::fillPatches(QPainter &painter, const QColor &colour)
{
    for (auto it = m_mapPatch.constBegin(); it != m_mapPatch.constEnd(); ++it)
        painter.fillRect(it.key().rect, colour);
}

void BlinkDialog::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    if (m_bPainting) {
        m_bRepaintSkipped = true;
        return;
    }
    QScopedValueRollback<bool> painting(m_bPainting, true);
    m_bRepaintSkipped = false;
    {
        QPainter painter(this);
        if (m_build == Build::MainProgram && isOnePass()) {
            // One image per timer interval, then nothing until the pass ends.
            if (m_nTickCount < m_listImage.size())
                painter.drawImage(m_rectImage, m_listImage.at(m_nTickCount));
            if (m_nBlinkCount != 0)
                fillPatches(painter, Qt::white);
            return;
        }
        // A pause lets commands run and change the list, so its length is read again each time.
        for (int i = 0; i < m_listImage.size(); ++i) {
            const QImage image = m_listImage.at(i);
            if (!image.isNull())
                painter.fillRect(m_rectImage, QBrush(image));
            if (m_build == Build::StandAlone && isOnePass() && i + 1 < m_listImage.size())
                pauseBetweenImages();
        }
        if (m_nBlinkCount != 0) {
            const bool black = m_build == Build::StandAlone && m_nBlinkCount % 2 == 0;
            fillPatches(painter, black ? Qt::black : Qt::white);
        } else if (!m_listImage.isEmpty()) {
            painter.drawImage(m_rectImage, m_listImage.last());
        }
    }
    if (m_bRepaintSkipped)
        update();
}

// Clicks and moves over the pattern only keep it from reaching what lies under it.
void BlinkDialog::mousePressEvent(QMouseEvent *event)
{
    event->accept();
}

void BlinkDialog::mouseMoveEvent(QMouseEvent *event)
{
    event->accept();
}

void BlinkDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        hideWindows();
        return;
    }
    QDialog::keyPressEvent(event);
}

void BlinkDialog::contextMenuEvent(QContextMenuEvent *event)
{
    QMenu menu(this);
    connect(menu.addAction(tr("Hide")), &QAction::triggered, this, &BlinkDialog::hideWindows);
    menu.exec(event->globalPos());
}

#pragma once

#include "GapPatternTypes.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QRect>
#include <QVector>

#include <memory>

class BottomImage;
class QTimer;

// The borderless, see-through, always-on-top window that shows the gap test patterns on the wall,
// over a grey background window of the same size. The gap pattern program feeds it from its command
// server; the main program keeps one instance in process (`instance`) and calls the slots directly.
// Answers to requests leave as the four signals; the program turns them into messages.
class BlinkDialog : public QDialog
{
    Q_OBJECT
public:
    // The two programs show the same patterns with different timing and the main program never
    // shows the background window.
    enum class Build { StandAlone, MainProgram };

    // Largest window or image side taken from a client; beyond it no image could be held anyway.
    static constexpr int kMaxSide = 16384;

    explicit BlinkDialog(Build build = Build::StandAlone);
    ~BlinkDialog() override;

    // The main program's one window, created on first use and never destroyed.
    static BlinkDialog *instance();

    Build build() const { return m_build; }
    BottomImage *bottomImage() const { return m_pBottomImage.get(); }
    QRect imageRect() const { return m_rectImage; }
    QRect windowRect() const { return m_rectWindow; }

signals:
    void signal_SendVecData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void signal_SendGetFilePath(QString &strFilePath);
    void signal_GetUpdateGapData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void signal_RequestGapData(bool isSendData);
    // The picture asked for by slot_GetFilePath could not be written there.
    void signal_SaveImageFailed(QString &strFilePath);

public slots:
    void slot_SendRectBackGround(QRect &rect);
    void slot_SendRectGeometry(QRect &rect);
    void slot_SendFilePath(QString &filePath);
    void slot_SendPushVecRect(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void slot_SendPushRect(QRect &rect, QByteArray &rgbByteArray);
    void slot_SendPopVecData();
    void slot_SendPopRect(QRect &rect);
    void slot_SendScreenDisplay(bool isShow);
    void slot_SendTimeMsec(int msec);
    void slot_SendImageMsec(int msec);
    void slot_SendFPGAShowImage(bool isShowImage, int level);
    void slot_SendBlinkTimes(int blinkTimes);
    void slot_ScreenType(EScreenType eScreenType);
    void slot_DataType(EDataType eDataType);
    void slot_GetFilePath(QString strFilePath);
    void slot_SendUpdateLineList(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void slot_GetVecData(QVector<QRect> &vecRect);
    void slot_GetUpdateGapData(QVector<QRect> &vecRect);
    void slot_RequestGapData();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void composePattern();
    // The plain grey image; with screen type 4 it turns every patch grey instead (see the .cpp).
    QImage buildGreyImage(int level);
    void onBlinkTimer();
    void startPass();
    void showWindows();
    void showAndStartPass();
    void hideWindows();
    bool isOnePass() const;
    void pauseBetweenImages();
    void fillPatches(QPainter &painter, const QColor &colour);
    static bool acceptableRect(const QRect &rect, const char *command);
    static QVector<QByteArray> valuesFor(const RectValueMap &map, const QVector<QRect> &rects);

    const Build m_build;
    RectValueMap m_mapPatch;
    RectValueMap m_mapValue;
    QRect m_rectImage{0, 0, 100, 100};
    QRect m_rectWindow{0, 0, 100, 100};
    int m_nBlinkCount = 6;
    QTimer *m_pBlinkTimer = nullptr;
    QString m_strFilePath;
    QList<QImage> m_listImage;
    int m_nTimeMsec = 500;
    int m_nImageMsec = 500;
    bool m_bFPGAShowImage = false;
    int m_nGreyLevel = 200;
    int m_nTickCount = 0;
    int m_eScreenType = eScreenGapValues;
    int m_eDataType = eDataLineEnds;
    std::unique_ptr<BottomImage> m_pBottomImage;
    RectValueMap m_mapLine;
    bool m_bImageReady = false;
    // The stand-alone paint waits between images with events running; a paint asked for meanwhile
    // cannot draw into the same window, so it is remembered and done after.
    bool m_bPainting = false;
    bool m_bRepaintSkipped = false;
};

#pragma once

#include "GapPatternTypes.h"

#include <QByteArray>
#include <QMap>
#include <QRect>
#include <QString>
#include <QVector>
#include <QWidget>

class Client;

// The gap page's front to the gap pattern window: one sender per pattern command and four slots
// for the window's answers. The main program drives its one in-process window directly; the
// separate pattern program over TCP is an option that stays off in the program.
class GapData : public QWidget
{
    Q_OBJECT
public:
    enum class Link { InProcess, SeparateProgram };

    explicit GapData(Link link = Link::InProcess);
    ~GapData() override;

    bool isExternalProgram() const { return m_bExternalProgram; }
    Client *client() const { return m_pClient; }

    // The answers last received.
    const QVector<QRect> &vecRect() const { return m_vecRect; }
    const QVector<QByteArray> &vecRgb() const { return m_vecRgb; }
    const QString &filePath() const { return m_strFilePath; }
    // The screen type last sent to the window; it starts on gap values.
    int screenType() const { return m_nScreenType; }

    void sendRectGeometry(QRect rect);
    void sendRectBackGround(QRect rect);
    void sendFilePath(QString path);
    void sendPushVecRect(QVector<QRect> rects, QVector<QByteArray> values);
    void sendUpdateLineList(QVector<QRect> rects, QVector<QByteArray> values);
    void sendScreenDisplay(bool show);
    void sendTimeMsec(int msec);
    void sendImageMsec(int msec);
    void sendFPGAShowImage(bool show, int level);
    void sendBlinkTimes(int times);
    void sendScreenType(int screenType);
    void sendDataType(int dataType);
    // Has the picture of the seam values written to path. The separate program writes only into
    // its own folder: the picture is taken from there once it answers.
    void sendGetFilePath(QString path);

    void connectServer(bool connect);

signals:
    void signal_RequestGapData(bool isSendData);
    // The pattern window could not write the picture asked for with sendGetFilePath.
    void signal_SaveImageFailed(QString path);

public slots:
    void slot_SendVecData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void slot_SendGetFilePath(QString &strFilePath);
    void slot_GetUpdateGapData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray);
    void slot_RequestGapData(bool isSendData);
    void slot_SaveImageFailed(QString &strFilePath);

private:
    // Sends one command either way: `local` calls the in-process window's slot, the rest is the
    // command's TCP payload.
    template<typename Local, typename... Fields>
    void send(const QString &command, Local &&local, const Fields &...fields);

    Client *m_pClient = nullptr;
    QVector<QRect> m_vecRect;
    QVector<QByteArray> m_vecRgb;
    QRect m_rectBackGround;
    QString m_strFilePath;
    int m_nScreenType = eScreenGapValues;
    bool m_bExternalProgram = false;
    // Pictures asked of the separate program: name in its folder to the user's path.
    QMap<QString, QString> m_pendingPictures;
};

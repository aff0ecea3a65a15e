/*
 * Routes each pattern command to one of two places, chosen once in the constructor: the
 * BlinkDialog in this process, or a separate program reached through Client. Answers from either
 * come back to the same slots, which store them or pass them on as signals. Pictures need an extra
 * step with the separate program: sendGetFilePath records a generated name in m_pendingPictures,
 * and slot_SendGetFilePath uses it to bring the finished file to the user's path.
 */
#include "GapData.h"

#include "BlinkDialog.h"
#include "Client.h"
#include "GapProtocol.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <WholeFile.h>

GapData::GapData(Link link)
{
    m_bExternalProgram = link == Link::SeparateProgram;
    if (m_bExternalProgram) {
        m_pClient = new Client;
        connect(m_pClient, &Client::signal_SendVecData, this, &GapData::slot_SendVecData);
        connect(m_pClient, &Client::signal_SendGetFilePath, this, &GapData::slot_SendGetFilePath);
        connect(m_pClient, &Client::signal_GetUpdateGapData, this, &GapData::slot_GetUpdateGapData);
        connect(m_pClient, &Client::signal_RequestGapData, this, &GapData::slot_RequestGapData);
        // Returning here keeps the separate link from calling BlinkDialog::instance().
        return;
    }
    BlinkDialog *window = BlinkDialog::instance();
    connect(window, &BlinkDialog::signal_SendVecData, this, &GapData::slot_SendVecData);
    connect(window, &BlinkDialog::signal_SendGetFilePath, this, &GapData::slot_SendGetFilePath);
    connect(window, &BlinkDialog::signal_GetUpdateGapData, this, &GapData::slot_GetUpdateGapData);
    connect(window, &BlinkDialog::signal_RequestGapData, this, &GapData::slot_RequestGapData);
    // Only the window reports a failed picture by signal; with the separate program
    // slot_SendGetFilePath finds the failure itself.
    connect(window, &BlinkDialog::signal_SaveImageFailed, this, &GapData::slot_SaveImageFailed);
}

GapData::~GapData()
{
    // The client is created without a parent, so it is deleted here; it is null on the in-process
    // link.
    delete m_pClient;
}

template<typename Local, typename... Fields>
void GapData::send(const QString &command, Local &&local, const Fields &...fields)
{
    // local runs before send returns, so the senders' lambdas may capture their arguments by
    // reference. For example, sendTimeMsec(500) either calls slot_SendTimeMsec(500) on the window
    // or sends kTimeMsec encoded with 500.
    if (!m_bExternalProgram) {
        local(BlinkDialog::instance());
        return;
    }
    if (m_pClient)
        m_pClient->Send_Data(GapProtocol::encode(command, fields...));
}

void GapData::sendRectGeometry(QRect rect)
{
    send(GapProtocol::kRectGeometry, [&](BlinkDialog *w) { w->slot_SendRectGeometry(rect); }, rect);
}

void GapData::sendRectBackGround(QRect rect)
{
    if (m_bExternalProgram)
        m_rectBackGround = rect;
    send(GapProtocol::kRectBackGround, [&](BlinkDialog *w) { w->slot_SendRectBackGround(rect); }, rect);
}

void GapData::sendFilePath(QString path)
{
    send(GapProtocol::kFilePath, [&](BlinkDialog *w) { w->slot_SendFilePath(path); }, path);
}

void GapData::sendPushVecRect(QVector<QRect> rects, QVector<QByteArray> values)
{
    send(GapProtocol::kPushVecRect, [&](BlinkDialog *w) { w->slot_SendPushVecRect(rects, values); }, rects, values);
}

void GapData::sendUpdateLineList(QVector<QRect> rects, QVector<QByteArray> values)
{
    send(GapProtocol::kUpdateLineList, [&](BlinkDialog *w) { w->slot_SendUpdateLineList(rects, values); }, rects,
         values);
}

void GapData::sendScreenDisplay(bool show)
{
    send(GapProtocol::kScreenDisplay, [&](BlinkDialog *w) { w->slot_SendScreenDisplay(show); }, show);
}

void GapData::sendTimeMsec(int msec)
{
    send(GapProtocol::kTimeMsec, [&](BlinkDialog *w) { w->slot_SendTimeMsec(msec); }, msec);
}

void GapData::sendImageMsec(int msec)
{
    send(GapProtocol::kImageMsec, [&](BlinkDialog *w) { w->slot_SendImageMsec(msec); }, msec);
}

void GapData::sendFPGAShowImage(bool show, int level)
{
    send(GapProtocol::kFPGAShowImage, [&](BlinkDialog *w) { w->slot_SendFPGAShowImage(show, level); }, show, level);
}

void GapData::sendBlinkTimes(int times)
{
    send(GapProtocol::kBlinkTimes, [&](BlinkDialog *w) { w->slot_SendBlinkTimes(times); }, times);
}

void GapData::sendScreenType(int screenType)
{
    // Remembered on both links before sending, so screenType() gives the last requested type
    // whether or not the command arrives.
    m_nScreenType = screenType;
    send(GapProtocol::kScreenType, [&](BlinkDialog *w) { w->slot_ScreenType(EScreenType(screenType)); }, screenType);
}

void GapData::sendDataType(int dataType)
{
    send(GapProtocol::kDataType, [&](BlinkDialog *w) { w->slot_DataType(EDataType(dataType)); }, dataType);
}

void GapData::sendGetFilePath(QString path)
{
    if (!m_bExternalProgram) {
        BlinkDialog::instance()->slot_GetFilePath(path);
        return;
    }
    // The UUID keeps requests apart even when they share a target path. A path ending in
    // "Seam.PNG" gives "gap-", the UUID and ".png".
    QString name = QStringLiteral("gap-%1.%2").arg(QUuid::createUuid().toString(QUuid::WithoutBraces),
                                                   QFileInfo(path).suffix().toLower());
    // A suffix the protocol does not accept is replaced by png, so the name sent does not depend
    // on what the user typed.
    if (!GapProtocol::pictureNameProblem(name).isEmpty())
        name = QStringLiteral("gap-%1.png").arg(QUuid::createUuid().toString(QUuid::WithoutBraces));
    // Recorded before the request goes out, because the answer carries only this name and the
    // target is looked up by it.
    m_pendingPictures.insert(name, path);
    if (m_pClient)
        m_pClient->Send_Data(GapProtocol::encode(GapProtocol::kGetFilePath, name));
}

void GapData::connectServer(bool connect)
{
    // Does nothing on the in-process link. With the separate program, connecting can hold up the
    // caller for as long as Client::Connect waits.
    if (m_bExternalProgram && m_pClient)
        m_pClient->Connect(connect);
}

void GapData::slot_SendVecData(QVector<QRect> &vecRect, QVector<QByteArray> &vecrgbByteArray)
{
    m_vecRect = vecRect;
    m_vecRgb = vecrgbByteArray;
}

void GapData::slot_SendGetFilePath(QString &strFilePath)
{
    if (!m_bExternalProgram) {
        m_strFilePath = strFilePath;
        return;
    }
    // The separate program names the picture in its folder; another client's is none of ours.
    const QString target = m_pendingPictures.take(strFilePath);
    // take() gives an empty string for an unknown name and removes a known one, so a repeated
    // answer also ends here.
    if (target.isEmpty())
        return;
    const QString source = GapProtocol::pictureFolder() + QLatin1Char('/') + strFilePath;
    QFile in(source);
    const bool read = in.open(QIODevice::ReadOnly);
    // The target is written only if the source could be opened; a failed open leaves the user's
    // file untouched.
    const bool placed = read && WholeFile(target).write(in.readAll());
    if (!read)
        qWarning().noquote() << "gap picture" << source << "not placed at" << target << ":" << in.errorString();
    // Closed before removal, since Windows does not delete a file that is still open in this way.
    in.close();
    // Removed even when placing failed, so pictures do not pile up in the folder; another try
    // needs a new request.
    QFile::remove(source);
    // On failure m_strFilePath keeps the last picture that was placed, and the signal names the
    // user's path rather than the generated one.
    if (placed)
        m_strFilePath = target;
    else
        emit signal_SaveImageFailed(target);
}

void GapData::slot_GetUpdateGapData(QVector<QRect> &, QVector<QByteArray> &) {}

void GapData::slot_RequestGapData(bool isSendData)
{
    emit signal_RequestGapData(isSendData);
}

void GapData::slot_SaveImageFailed(QString &strFilePath)
{
    emit signal_SaveImageFailed(strFilePath);
}

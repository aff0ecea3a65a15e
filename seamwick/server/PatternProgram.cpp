/*
 * Builds the stand-alone pattern window together with the command server that drives it, and picks
 * the language of its texts. create() makes the window, hands it the server as a child and joins
 * the two through wire(): commands arrive as server signals that run window slots, and the
 * window's answers are encoded and sent back to the clients. server() finds that child again, so a
 * caller has to keep nothing but the window. startOrigin() and installCatalogue() do not depend on
 * a window.
 */
#include "PatternProgram.h"

#include "Server.h"

#include <QDebug>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLocale>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTranslator>

namespace PatternProgram {
namespace {

// Side in pixels of both the window and its image until a client sends other rectangles.
constexpr int kStartSide = 100;
// The main program's file names: its settings folder and file, and the prefix of its catalogues.
const char kMainProgramName[] = "VeltraQorinV2";
// Prefix of the catalogue file names; it is spelled with a space, unlike the settings name above,
// so the two cannot share one constant.
const char kCatalogueTitle[] = "VeltraQorin V2";
const char kFallbackLanguage[] = "en";

// Several of these signals pass their payload by non-const reference. That works only while the
// connections are direct, so window and server have to live in the same thread.
void wire(BlinkDialog *window, Server *server)
{
    QObject::connect(server, &Server::signal_SendRectBackGround, window, &BlinkDialog::slot_SendRectBackGround);
    QObject::connect(server, &Server::signal_SendRectGeometry, window, &BlinkDialog::slot_SendRectGeometry);
    QObject::connect(server, &Server::signal_SendFilePath, window, &BlinkDialog::slot_SendFilePath);
    QObject::connect(server, &Server::signal_SendPushVecRect, window, &BlinkDialog::slot_SendPushVecRect);
    QObject::connect(server, &Server::signal_SendUpdateLineList, window, &BlinkDialog::slot_SendUpdateLineList);
    QObject::connect(server, &Server::signal_SendPushRect, window, &BlinkDialog::slot_SendPushRect);
    QObject::connect(server, &Server::signal_SendPopVecData, window, &BlinkDialog::slot_SendPopVecData);
    QObject::connect(server, &Server::signal_SendPopRect, window, &BlinkDialog::slot_SendPopRect);
    QObject::connect(server, &Server::signal_SendScreenDisplay, window, &BlinkDialog::slot_SendScreenDisplay);
    QObject::connect(server, &Server::signal_SendTimeMsec, window, &BlinkDialog::slot_SendTimeMsec);
    QObject::connect(server, &Server::signal_SendImageMsec, window, &BlinkDialog::slot_SendImageMsec);
    QObject::connect(server, &Server::signal_SendFPGAShowImage, window, &BlinkDialog::slot_SendFPGAShowImage);
    QObject::connect(server, &Server::signal_SendBlinkTimes, window, &BlinkDialog::slot_SendBlinkTimes);
    QObject::connect(server, &Server::signal_ScreenType, window, &BlinkDialog::slot_ScreenType);
    QObject::connect(server, &Server::signal_DataType, window, &BlinkDialog::slot_DataType);
    QObject::connect(server, &Server::signal_GetFilePath, window, &BlinkDialog::slot_GetFilePath);
    QObject::connect(server, &Server::signal_GetVecData, window, &BlinkDialog::slot_GetVecData);
    QObject::connect(server, &Server::signal_GetUpdateGapData, window, &BlinkDialog::slot_GetUpdateGapData);
    QObject::connect(server, &Server::signal_RequestGapData, window, &BlinkDialog::slot_RequestGapData);

    // Answers go to every client. A saved picture is reported by its name in the picture folder,
    // where the client takes it from.
    QObject::connect(window, &BlinkDialog::signal_SendGetFilePath, server, [server](QString &path) {
        server->Send_Data(GapProtocol::encode(GapProtocol::kGetFilePath, QFileInfo(path).fileName()));
    });
    // The vectors belong to the emitter and are encoded during the call; nothing here may keep a
    // reference to them afterwards.
    QObject::connect(window, &BlinkDialog::signal_SendVecData, server,
                     [server](QVector<QRect> &rects, QVector<QByteArray> &values) {
                         server->Send_Data(GapProtocol::encode(GapProtocol::kSendVecRect, rects, values));
                     });
    QObject::connect(window, &BlinkDialog::signal_GetUpdateGapData, server,
                     [server](QVector<QRect> &rects, QVector<QByteArray> &values) {
                         server->Send_Data(GapProtocol::encode(GapProtocol::kGetUpdateGapData, rects, values));
                     });
    QObject::connect(window, &BlinkDialog::signal_RequestGapData, server, [server](bool ready) {
        server->Send_Data(GapProtocol::encode(GapProtocol::kRequestGapData, ready));
    });
}

} // namespace

QPoint startOrigin()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    // The choice goes by position in Qt's screen list, not by place on the desktop. With a second
    // screen to the right of one 1920 pixels wide the result is (1920, 0).
    if (screens.size() >= 2)
        return screens.last()->geometry().topLeft();
    return QPoint(0, 0);
}

std::unique_ptr<BlinkDialog> create(const QPoint &origin, const QHostAddress &address, quint16 port)
{
    auto window = std::make_unique<BlinkDialog>(BlinkDialog::Build::StandAlone);
    auto *commandServer = new Server(address, port);
    // Until this line nothing owns the server; from here on it is deleted with the window.
    commandServer->setParent(window.get());
    // Listening before wire() loses no command, because clients are accepted from the event loop,
    // which cannot run before this function returns. A failure to listen is only logged, and the
    // window is returned all the same; isListening() on the server tells.
    commandServer->Listen(true);
    wire(window.get(), commandServer);

    QRect geometry(origin, QSize(kStartSide, kStartSide));
    QRect image(0, 0, kStartSide, kStartSide);
    // The geometry goes first because it also resets the image rectangle to the window's size; the
    // background rectangle then has the last word on the image.
    window->slot_SendRectGeometry(geometry);
    window->slot_SendRectBackGround(image);
    return window;
}

Server *server(const BlinkDialog *window)
{
    // Searches by type among the direct children, so it gives null for a window that was not made
    // by create().
    return window->findChild<Server *>(QString(), Qt::FindDirectChildrenOnly);
}

QString mainProgramSettingsFile()
{
    const QString name = QString::fromLatin1(kMainProgramName);
    // The name fills both %2 places, the folder and the file. Passing both arguments in one arg()
    // call keeps a percent sign in the path from being taken for a place marker.
    return QStringLiteral("%1/%2/%2.ini").arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation), name);
}

QTranslator *installCatalogue(QCoreApplication &app, const QString &settingsFile, const QString &folder)
{
    QStringList languages;
    if (QFileInfo::exists(settingsFile)) {
        QSettings settings(settingsFile, QSettings::IniFormat);
        // Has to come before the first value is read, or the saved text would be decoded with the
        // default codec.
        settings.setIniCodec("UTF-8");   // as the main program keeps it
        const QString saved = settings.value(QStringLiteral("UIParam/LastLanguage")).toString();
        if (!saved.isEmpty())
            languages << saved;
    }
    // The order is the priority: the saved language, then the system's in their own order, then
    // English as the last resort.
    languages << QLocale::system().uiLanguages() << QString::fromLatin1(kFallbackLanguage);
    auto translator = std::make_unique<QTranslator>();
    for (const QString &language : qAsConst(languages)) {
        // QLocale brings short and long forms to one spelling: both "de" and "de-DE" give a name
        // ending in "_de_DE.qm".
        const QString file = QStringLiteral("%1_%2.qm").arg(QLatin1String(kCatalogueTitle), QLocale(language).name());
        if (translator->load(file, folder)) {
            // The application becomes the owner before release() lets go, so the translator
            // outlives this function. On every other path the unique_ptr deletes it.
            translator->setParent(&app);
            QCoreApplication::installTranslator(translator.get());
            return translator.release();
        }
    }
    qInfo().noquote() << "no catalogue of" << languages.join(QStringLiteral(", ")) << "in" << folder
                      << ": the pattern window stays in English";
    return nullptr;
}

} // namespace PatternProgram

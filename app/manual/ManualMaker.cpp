// Makes the manuals: takes a picture of each page of the running program on the demo wall, in the
// manual's language, then sets the manual's Markdown text with those pictures into a PDF.
//
//   manualmaker --language en|zh_CN --text <folder of the language's .md files>
//               --pictures <folder> --out <folder> [--only-pictures]
//
// Runs offscreen, with a home and XDG folders of its own and LANGUAGE set to the manual's language
// (the `manual` target gives them), so the demo wall starts fresh and the program speaks the
// manual's language. The pictures: user mode at the window's opening size with no card in
// use ("usermode.png"); then professional mode with the wall's first card connected, one picture
// per page in the order of the navigation ("<page object name>.png"). Each Markdown file
// <name>.md becomes <out>/<PDF name> as named in kDocuments; a picture named in the text as
// "pictures/<file>" is taken from the pictures folder and scaled to the text width, and each
// second-level heading starts a new page.

#include "ManualPdf.h"
#include "StillPicture.h"
#include "WholeFile.h"
#include "ProjectClient/ProjectClient.h"
#include "shell/MCCusSCListItemWidget.h"
#include "shell/MainWindow.h"
#include "shell/MainWindowForm.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"

#include <SimBusDevices.h>
#include <VDLSCItemManager.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <filesystem>
#include <functional>

using Core::Internal::MainWindow;

namespace {

// The wall's first card, DemoSender_A.
const QUuid kFirstCard(QStringLiteral("{0b7e5a52-3c1d-4f0e-9a57-1d2f3a4b5c01}"));
constexpr int kWaitMs = 60000;
// A page's picture is taken once the window has looked the same for this long.
constexpr int kStillMs = 1200;

struct Document
{
    const char *source;  // <name>.md in the language's folder
    const char *english; // PDF names the program opens
    const char *chinese;
};
const Document kDocuments[] = {
    {"manual.md", "VeltraQorin V2_Manual_en.pdf", "VeltraQorin V2_Manual.pdf"},
    {"correct.md", "Correct_Process_Manual_en.pdf", "Correct_Process_Manual.pdf"},
    {"gap.md", "Gap_Process_Manual_en.pdf", "Gap_Process_Manual.pdf"},
};

void say(const QString &text)
{
    std::fprintf(stderr, "manualmaker: %s\n", qPrintable(text));
}

// Makes `folder` and those above it, before minutes go into the pictures; says which and why when it
// cannot (a file in the way, no permission).
bool makeFolder(const QString &folder, const QString &what)
{
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(QFile::encodeName(folder).toStdString()), error);
    if (!error)
        return true;
    say(QStringLiteral("cannot make the %1 folder %2: %3").arg(what, folder, QString::fromLocal8Bit(error.message().c_str())));
    return false;
}

// Runs `act` and waits until `done` holds, closing what opens over the window meanwhile (also a
// question that `act` asks at once).
bool waitOver(QWidget *window, const std::function<bool()> &done, const std::function<void()> &act = {})
{
    return waitFor(
        [&] {
            closeDialogsOver(window);
            return done();
        },
        kWaitMs, act);
}

// The window's picture once it has stood still, without the busy mask; null when it did not.
QImage pagePicture(QWidget *window)
{
    return stillPicture(window, kStillMs, kWaitMs, [window] {
        closeDialogsOver(window);
        MaskWidget *mask = PageNavigator::instance()->maskWidget();
        return mask && mask->isVisible();
    });
}

// The page's picture once it stands still, written whole; `page` names it in what is said.
bool savePicture(QWidget *window, const QString &page, const QString &file)
{
    const QImage picture = pagePicture(window);
    if (picture.isNull()) {
        say(QStringLiteral("the page %1 did not stand still within %2 s: no picture of it").arg(page).arg(kWaitMs / 1000));
        return false;
    }
    WholeFile out(file);
    if (!out.writeImage(picture)) {
        say(QStringLiteral("cannot write %1: %2").arg(file, out.systemError()));
        return false;
    }
    say(QStringLiteral("took %1").arg(file));
    return true;
}

bool takePictures(const QString &folder)
{
    SimBusDevices busDevices;
    busDevices.start();
    MainWindow window;
    window.enterUserMode();
    window.show();
    bool ok = savePicture(&window, QStringLiteral("user mode"), folder + QStringLiteral("/usermode.png"));

    const auto enterProfessionalMode = [&] {
        MainWindow::setMode(1);
        window.enterProfessionalMode();
    };
    if (!waitOver(&window, [&] { return MCCusSCListItemWidget::rowOf(window.form().listSenderCard, kFirstCard) != nullptr; },
                  enterProfessionalMode)) {
        say(QStringLiteral("the demo wall's first card was not found"));
        return false;
    }
    // The card as its row's Connect does it.
    if (!waitOver(&window, [&] { return VDL::SCItem::VDLSCItemManager::getInstance()->getCurrentUsingItem() != nullptr; },
                  [&] {
                      if (MCCusSCListItemWidget *row = MCCusSCListItemWidget::rowOf(window.form().listSenderCard, kFirstCard))
                          row->connectButton()->click();
                  })) {
        say(QStringLiteral("the demo wall's first card did not come into use"));
        return false;
    }
    for (const NavigationEntry &entry : navigationEntries()) {
        if (!waitOver(&window, [&] { return PageNavigator::instance()->currentName() == entry.page; },
                      [&] { (window.form().*entry.button)->click(); })) {
            say(QStringLiteral("the page %1 did not open").arg(QLatin1String(entry.page)));
            return false;
        }
        ok = savePicture(&window, QLatin1String(entry.page), folder + QLatin1Char('/') + QLatin1String(entry.page) + QStringLiteral(".png"))
             && ok;
    }
    // Hidden, not closed: closing asks whether to quit, and nobody answers here.
    window.hide();
    busDevices.stop();
    return ok;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption language(QStringLiteral("language"), QStringLiteral("en or zh_CN"), QStringLiteral("name"));
    const QCommandLineOption textFolder(QStringLiteral("text"), QStringLiteral("the language's Markdown"), QStringLiteral("folder"));
    const QCommandLineOption pictures(QStringLiteral("pictures"), QStringLiteral("pictures' folder"), QStringLiteral("folder"));
    const QCommandLineOption out(QStringLiteral("out"), QStringLiteral("PDFs' folder"), QStringLiteral("folder"));
    const QCommandLineOption onlyPictures(QStringLiteral("only-pictures"), QStringLiteral("take the pictures only"));
    parser.addOptions({language, textFolder, pictures, out, onlyPictures});
    parser.addHelpOption();
    parser.process(app);
    if (!parser.isSet(language) || !parser.isSet(pictures) || (!parser.isSet(onlyPictures) && (!parser.isSet(textFolder) || !parser.isSet(out))))
        parser.showHelp(2);

    const QString name = parser.value(language);
    if (name != QLatin1String("en") && name != QLatin1String("zh_CN")) {
        say(QStringLiteral("no manual in %1").arg(name));
        return 2;
    }
    if (!makeFolder(parser.value(pictures), QStringLiteral("pictures'"))
        || (!parser.isSet(onlyPictures) && !makeFolder(parser.value(out), QStringLiteral("PDFs'"))))
        return 1;
    if (ProjectClient::instance()->init(app) != 0)
        say(QStringLiteral("the program's services did not all start"));
    if (!takePictures(parser.value(pictures)))
        return 1;
    if (parser.isSet(onlyPictures))
        return 0;
    bool ok = true;
    for (const Document &document : kDocuments) {
        const QString pdf = QString::fromUtf8(name == QLatin1String("en") ? document.english : document.chinese);
        ok = ManualPdf::write(QDir(parser.value(textFolder)).filePath(QLatin1String(document.source)), parser.value(pictures),
                              QDir(parser.value(out)).filePath(pdf), name, say)
             && ok;
    }
    return ok ? 0 : 1;
}

#pragma once

#include "AbstractWidget.h"

#include <QByteArray>
#include <QList>

// The fixed names of the pages and how the main window builds them. The shell knows the names only:
// the list and the builder are the program's (app/main), which knows the pages.
namespace ShellPages {

constexpr char kScreen[] = "PageMCScreen";
constexpr char kConnection[] = "PageMCConnection";
constexpr char kSenderCard[] = "PageMCSenderCard";
constexpr char kReceiveCard[] = "PageMCReceiveCard";
constexpr char kCorrect[] = "PageMCCorrect";
constexpr char kGap[] = "PageMCGap";
constexpr char kUpgrade[] = "PageMCUpgrade";
constexpr char kUsermode[] = "PageUsermode";
constexpr char kColorCtrl[] = "PageMCColorCtrl";
constexpr char kParaEngine[] = "PageMCParaEngine";
constexpr char kMonitor[] = "PageMCMonitor";

// The eleven pages of the main window, in the order it builds and registers them.
const QList<QByteArray> &mainWindowPages();

// The page registered under `name`, a child of `parent`; null for a name of no page.
AbstractWidget *createPage(const QByteArray &name, QWidget *parent);

} // namespace ShellPages

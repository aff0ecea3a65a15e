/*
 * Prepares a menu window for rounded corners, adding to QMenu's own flags so it stays a popup.
 */
#include "RoundedMenu.h"

RoundedMenu::RoundedMenu(QWidget *parent)
    : QMenu(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setFont(QFont(QStringLiteral("Microsoft YaHei"), 12));
}

RoundedMenu::~RoundedMenu() = default;

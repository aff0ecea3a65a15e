#pragma once

#include "quillet_export.h"

#include <QMenu>

// A frameless menu with a translucent background, so corners rounded by the style sheet show
// the window behind them.
class QUILLET_EXPORT RoundedMenu : public QMenu
{
    Q_OBJECT

public:
    explicit RoundedMenu(QWidget *parent = nullptr);
    ~RoundedMenu() override;
};

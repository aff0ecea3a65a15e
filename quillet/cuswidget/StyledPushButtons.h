#pragma once

#include "QSSPropertyBtn.h"
#include "quillet_export.h"

// Push buttons that exist to give the application's style sheet a class name to select on.

// First-level navigation button of the main window.
class QUILLET_EXPORT NavigateBarFirstBtn : public QSSPropertyBtn
{
    Q_OBJECT
public:
    using QSSPropertyBtn::QSSPropertyBtn;
    ~NavigateBarFirstBtn() override;
};

// Second-level navigation button.
class QUILLET_EXPORT NavigateBarSecondBtn : public QSSPropertyBtn
{
    Q_OBJECT
public:
    using QSSPropertyBtn::QSSPropertyBtn;
    ~NavigateBarSecondBtn() override;
};

// The blue action button.
class QUILLET_EXPORT BluePushButton : public QSSPropertyBtn
{
    Q_OBJECT
public:
    using QSSPropertyBtn::QSSPropertyBtn;
    ~BluePushButton() override;
};

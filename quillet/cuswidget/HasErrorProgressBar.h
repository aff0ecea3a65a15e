#pragma once

#include "quillet_export.h"

#include <QProgressBar>

// A progress bar that can show an error state through the style sheet, which selects on the
// property hasError.
class QUILLET_EXPORT HasErrorProgressBar : public QProgressBar
{
    Q_OBJECT
    Q_PROPERTY(bool hasError READ hasError WRITE setHasError DESIGNABLE true SCRIPTABLE true STORED true)

public:
    explicit HasErrorProgressBar(QWidget *parent = nullptr);
    ~HasErrorProgressBar() override;

    bool hasError() const;
    // Restyles the bar at once.
    void setHasError(bool hasError);

private:
    bool m_hasError = false;
};

#pragma once

#include <PipModeEntity.h>

#include <QPushButton>

// A mode button of the picture-in-picture mode dialog: a push button carrying the mode it stands for.
class PipModeButton : public QPushButton
{
    Q_OBJECT
public:
    explicit PipModeButton(QWidget *parent = nullptr);
    PipModeButton(const QString &text, QWidget *parent = nullptr);

    void setPipMode(const PipModeEntity &mode);
    PipModeEntity pipMode() const { return m_pipMode; }

private:
    PipModeEntity m_pipMode;
};

#pragma once

#include "quillet_export.h"

#include <QFrame>

// The frame of one sender-card list entry, a class name for the style sheet.
class QUILLET_EXPORT SCListItemFrame : public QFrame
{
    Q_OBJECT

public:
    explicit SCListItemFrame(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~SCListItemFrame() override;
};

#pragma once

#include "shell/AbstractWidget.h"

class QLabel;
class QPixmap;
class QStackedWidget;
class QVBoxLayout;
struct PageUsermodeForm;

// The page "PageUsermode" that user mode shows in place of the professional pages. It keeps no
// settings of its own: the main window lends it three group boxes of the screen page (left) and the
// split-screen boxes of the two video dialogs, and the right side shows, by the class of the card
// in use, a placeholder picture (0), the HDMI chip's split screen (1) or the picture-in-picture
// split screen (2). The boxes go home through the screen page's restoreGroupBoxes.
class pageUsermode : public AbstractWidget
{
    Q_OBJECT
public:
    explicit pageUsermode(QWidget *parent = nullptr);
    ~pageUsermode() override;

    // Decodes the placeholder picture ahead of the page and keeps it in the application's pixmap
    // cache, where the page's constructor takes it from: a start calls this while its main thread
    // waits for the font configuration, as the picture needs no font. Needs the application object.
    static QPixmap decodePlaceholderAhead();

    // Called by the main window by name.
    Q_INVOKABLE void addScreenGroupBoxes(QWidget *video, QWidget *general, QWidget *colour);
    Q_INVOKABLE void setPipSplitScreen(QWidget *box);
    Q_INVOKABLE void setHdmiSplitScreen(QWidget *box);
    // Puts the HDMI chip box's view and settings back side by side (classic cards only).
    Q_INVOKABLE void restoreSplitScreenLayout();
    Q_INVOKABLE void setCurrentPage(int index);

public slots:
    void slot_EnterNavigatPage() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    // Keeps the placeholder a centred picture of its own proportions on page 0.
    void fitPlaceholder();

    PageUsermodeForm *form = nullptr;
    QVBoxLayout *leftLayout = nullptr;
    int aspect = 0;
};

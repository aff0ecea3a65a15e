#pragma once

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

class MaskWidget;

// The one registry of named pages: shows one page at a time in its stacked layout, remembers the
// current name and owns the busy overlay of the page area. Pages reach each other only through
// it, by name. It deletes nothing: the stack goes to the main window's content frame, the mask is
// re-parented to the main window and pages belong to whoever created them.
class PageNavigator
{
public:
    // The program uses instance(); a test may run a navigator of its own.
    PageNavigator();
    ~PageNavigator();
    PageNavigator(const PageNavigator &) = delete;
    PageNavigator &operator=(const PageNavigator &) = delete;

    static PageNavigator *instance();

    // Refuses a name already present: the first registration wins. A page that has been destroyed
    // (its window is gone), or a registration without a page, no longer holds its name: a name
    // must not stay blocked by a page that cannot be shown.
    bool addPage(const QByteArray &name, QWidget *page, bool addToStack);
    QWidget *page(const QByteArray &name) const;

    // Makes the page current and tells it one event-loop turn later (slot_EnterNavigatPage, queued).
    bool switchTo(const QByteArray &name);
    // As switchTo; with flag 1 the connection diagram first moves into the page's "frame_left".
    bool enterPage(const QByteArray &name, int flag);

    QByteArray currentName() const { return m_currentName; }
    // The stack and the mask go with the window that adopted them; a later window gets new ones.
    QStackedLayout *layout() const;
    MaskWidget *maskWidget() const;

private:
    QWidget *registeredPage(const QByteArray &name) const;
    void makeCurrent(const QByteArray &name, QWidget *page);
    static void moveDiagramInto(QWidget *page);

    QByteArray m_currentName;
    mutable QPointer<QStackedLayout> m_stack;
    QMap<QByteArray, QPointer<QWidget>> m_pages;
    mutable QPointer<MaskWidget> m_mask;
};

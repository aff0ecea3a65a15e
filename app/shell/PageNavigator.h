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

    // Refuses a name already present: the first registration wins.
    bool addPage(const QByteArray &name, QWidget *page, bool addToStack);
    QWidget *page(const QByteArray &name) const;

    // Makes the page current and tells it one event-loop turn later (slot_EnterNavigatPage, queued).
    bool switchTo(const QByteArray &name);
    // As switchTo; with flag 1 the connection diagram first moves into the page's "frame_left".
    bool enterPage(const QByteArray &name, int flag);

    QByteArray currentName() const { return m_currentName; }
    QStackedLayout *layout() const { return m_stack; }
    MaskWidget *maskWidget() const { return m_mask; }

private:
    QWidget *registeredPage(const QByteArray &name) const;
    void makeCurrent(const QByteArray &name, QWidget *page);
    static void moveDiagramInto(QWidget *page);

    QByteArray m_currentName;
    QPointer<QStackedLayout> m_stack;
    QMap<QByteArray, QPointer<QWidget>> m_pages;
    QPointer<MaskWidget> m_mask;
};

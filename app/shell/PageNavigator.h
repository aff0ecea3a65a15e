#pragma once

#include <QByteArray>
#include <QMap>
#include <QPointer>
#include <QStackedLayout>
#include <QWidget>

#include <functional>

class MaskWidget;

// The one registry of named pages: shows one page at a time in its stacked layout, remembers the
// current name and owns the busy overlay of the page area. Pages reach each other only through
// it, by name. A page may be registered by its builder: it is built the first time anyone asks for
// it (by name, or to show it), so that a page nobody opens costs nothing. It deletes nothing: the
// stack goes to the main window's content frame, the mask is re-parented to the main window and
// pages belong to whoever created them.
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
    // Registers `name` for a page that `build` makes when the page is first asked for. The offer
    // holds while `owner` lives and refuses later builders; a page registered by addPage before
    // the offer has built takes the name. A stacked page takes its place in the stack in the order
    // of registration, whenever it is built.
    using Builder = std::function<QWidget *()>;
    bool addPageBuilder(const QByteArray &name, QObject *owner, Builder build, bool addToStack);
    // The page registered under `name`, built now when it is not yet; null for a name of no page,
    // and for a page asked for while it is being built.
    QWidget *page(const QByteArray &name);
    // The page, only when it is built.
    QWidget *builtPage(const QByteArray &name) const;
    // Withdraws the builders `owner` registered: pages not built by now are not built any more.
    void dropBuilders(const QObject *owner);

    // Makes the page current and tells it one event-loop turn later (slot_EnterNavigatPage, queued).
    bool switchTo(const QByteArray &name);
    // As switchTo; with flag 1 the connection diagram first moves into the page's "frame_left".
    bool enterPage(const QByteArray &name, int flag);

    QByteArray currentName() const { return m_currentName; }
    // The stack and the mask go with the window that adopted them; a later window gets new ones.
    QStackedLayout *layout() const;
    MaskWidget *maskWidget() const;

private:
    struct Entry
    {
        QPointer<QWidget> page;
        Builder build;
        QPointer<QObject> owner;
        bool stacked = false;
        bool building = false;
        // Holds the name: a live page, or a builder whose owner lives.
        bool holdsName() const { return !page.isNull() || (build && !owner.isNull()); }
    };

    // As page(); a page built for the user to see shows a busy sign meanwhile.
    QWidget *page(const QByteArray &name, bool signWhileBuilt);
    void insert(const QByteArray &name, Entry entry);
    void stack(const QByteArray &name, QWidget *page);
    void makeCurrent(const QByteArray &name, QWidget *page);
    static void moveDiagramInto(QWidget *page);

    QByteArray m_currentName;
    mutable QPointer<QStackedLayout> m_stack;
    QMap<QByteArray, Entry> m_pages;
    // Names in the order of their registration, which is the order of the stack.
    QList<QByteArray> m_order;
    mutable QPointer<MaskWidget> m_mask;
};

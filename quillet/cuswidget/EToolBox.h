#pragma once

#include "quillet_export.h"

#include <QAbstractButton>
#include <QFrame>
#include <QIcon>
#include <QStyleOptionToolBox>

class EToolBoxPrivate;

// Header button of one tool-box page.
class EToolBox;

class QUILLET_EXPORT EToolBoxButton : public QAbstractButton
{
    Q_OBJECT
public:
    explicit EToolBoxButton(QWidget *parent = nullptr);

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected) { m_selected = selected; }
    int indexInPage() const { return m_indexInPage; }
    void setIndexInPage(int index) { m_indexInPage = index; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // A title without an icon wraps onto more lines where the header is narrower than the title.
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The tool box the header belongs to (the header sits in its page's container), if any.
    EToolBox *toolBox() const;
    QStyleOptionToolBox tabOption() const;
    // Where the style puts the title of a header without an icon.
    QRect titleRect(const QStyleOptionToolBox &option) const;

    bool m_selected = false;
    int m_indexInPage = -1;
};

// A column of pages, each a header button over a scrolling content area inside its own container
// ("pageWidget"); only the current page shows its content.
class QUILLET_EXPORT EToolBox : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex NOTIFY currentChanged)
    Q_PROPERTY(int count READ count)
public:
    explicit EToolBox(QWidget *parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~EToolBox() override;

    int addItem(QWidget *widget, const QIcon &icon, const QString &text);
    int addItem(QWidget *widget, const QString &text);
    int insertItem(int index, QWidget *widget, const QIcon &icon, const QString &text);
    int insertItem(int index, QWidget *widget, const QString &text);
    void removeItem(int index);

    int count() const;
    int currentIndex() const;
    QWidget *currentWidget() const;
    QWidget *widget(int index) const;
    QWidget *pageWidget(int index) const;
    int indexOf(QWidget *widget) const;

    bool isItemEnabled(int index) const;
    void setItemEnabled(int index, bool enabled);
    QString itemText(int index) const;
    void setItemText(int index, const QString &text);
    QIcon itemIcon(int index) const;
    void setItemIcon(int index, const QIcon &icon);
    QString itemToolTip(int index) const;
    void setItemToolTip(int index, const QString &toolTip);
    void setItemLayoutDirection(int index, Qt::LayoutDirection direction);
    void setLayoutSpacing(int spacing);

signals:
    void currentChanged(int index);

public slots:
    void setCurrentIndex(int index);
    void setCurrentWidget(QWidget *widget);

private slots:
    void _q_buttonClicked();
    void _q_widgetDestroyed(QObject *object);

protected:
    virtual void itemInserted(int index);
    virtual void itemRemoved(int index);
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    friend class EToolBoxPrivate;
    EToolBoxPrivate *d = nullptr;
};

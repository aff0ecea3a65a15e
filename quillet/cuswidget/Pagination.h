#pragma once

#include "quillet_export.h"

#include <QList>
#include <QWidget>

class EachPageItem;
class GotoPageItem;
class QHBoxLayout;
class QPushButton;
class TotalItem;

// A page navigator for long tables: total count, rows per page, previous and next, up to seven
// numbered page buttons with ellipses for the pages between, and a go-to entry. It owns no data:
// it reports the chosen page and rows per page, and its owner loads the rows.
class QUILLET_EXPORT Pagination : public QWidget
{
    Q_OBJECT

public:
    explicit Pagination(QWidget *parent = nullptr);
    ~Pagination() override;

    // Shows a total of 0 or more and recomputes the page count; the buttons follow on Refresh().
    void SetTotalItem(int total);
    // Replaces the rows-per-page options with the first `count` values (see EachPageItem).
    void SetItemPerPage(int *values, int count);
    // Rebuilds the buttons; a current page past the new count moves to the last, with PageChanged.
    void Refresh();

signals:
    void PageChanged(int nPage);
    void NumberPerPageChanged(int nCount);

protected:
    void Init();
    void paintEvent(QPaintEvent *event) override;

private:
    void Reload();
    void ChangeView(int page);
    void ClearPage();
    QPushButton *FindPage(int page);
    QPushButton *GetPageItem(int index);

    void recompute(int total);
    QPushButton *newButton(const QString &text);
    void createPageButtons();
    void goTo(int page);

private slots:
    void btn_page_clicked();
    void slot_GotoPage(int nPage);
    void slot_EachPageItemChanged(int nCount);
    void slot_GotoPrePage();
    void slot_GotoNextPage();
    void slot_OmitFront();
    void slot_OmitBack();

private:
    QHBoxLayout *m_mainLayout = nullptr;
    QHBoxLayout *m_pageLayout = nullptr;
    QPushButton *m_previous = nullptr;
    QPushButton *m_next = nullptr;
    QPushButton *m_omitFront = nullptr;
    QPushButton *m_omitBack = nullptr;
    TotalItem *m_totalItem = nullptr;
    EachPageItem *m_perPageItem = nullptr;
    GotoPageItem *m_gotoItem = nullptr;
    int m_current = 1;
    int m_pageCount = 1;
    int m_shown = 0;
    QList<QPushButton *> m_pages;
};

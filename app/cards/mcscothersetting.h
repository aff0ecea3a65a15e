#pragma once

#include <QDialog>

class QFrame;
class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

// The sender card's other settings, opened from a sender-card row's menu: a frameless dialog over
// two pages the sender-card page lends it, page 0 the FPGA video settings and page 1 the cutout.
// Set accepts and Cancel rejects; what Set writes is the page's business.
class mcscothersetting : public QDialog
{
    Q_OBJECT
public:
    explicit mcscothersetting(QWidget *parent = nullptr);
    ~mcscothersetting() override;

    // Puts a page at index 0 or 1; any other index, or no widget, changes nothing.
    void insertPage(int index, QWidget *widget);
    // Shows page 0 or 1. False, changing nothing, when that page is already the one chosen last or
    // the mode is no page.
    bool setPage(int mode);
    int currentPage() const;

public slots:
    void on_btnOK_clicked();
    void on_btnCancel_clicked();

private:
    struct Form
    {
        QVBoxLayout *verticalLayout = nullptr;
        QFrame *frame_Content = nullptr;
        QStackedWidget *stackedWidget = nullptr;
        QHBoxLayout *buttonRow = nullptr;
        QPushButton *btnOK = nullptr;
        QPushButton *btnCancel = nullptr;
    };

    Form *ui = nullptr;
    int currentPageIndex = 0;
};

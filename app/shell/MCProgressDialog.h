#pragma once

#include <QProgressDialog>

// Busy "Processing ..." dialog for dialogs that send several records in a row.
class MCProgressDialog : public QProgressDialog
{
    Q_OBJECT
public:
    explicit MCProgressDialog(QWidget *parent = nullptr);

    // Always waits the full time, keeping the interface live, then hides the dialog.
    void waitFor(int milliseconds);
};

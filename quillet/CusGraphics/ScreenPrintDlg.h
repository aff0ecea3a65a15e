#pragma once

#include "quillet_export.h"

#include "ScreenType.h"

#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QKeyEvent;
class QRadioButton;

// Control panel of the test-pattern window: a row of radio buttons through which a page picks
// the pattern painted over the wall's area of the desktop.
class QUILLET_EXPORT ScreenPrintDlg : public QWidget
{
    Q_OBJECT
public:
    explicit ScreenPrintDlg(QRectF rect, QWidget *parent = nullptr);

    void SetRect(const QRectF &rect);
    void SetClient(const QRectF &rect);
    void ShowScreen();
    void HideScreen();
    tagScreenType *GetScreenType() { return &m_request; }
    void setModuleInfo(const QList<tagModule> &modules);
    void setBackupList(const QMap<int, int> &backupMap);
    QButtonGroup *buttonGroup() const { return m_group; }

signals:
    void signal_IsShow(bool show);
    void signal_ScreenType(tagScreenType type);

public slots:
    void onButtonClicked(QAbstractButton *button);
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void slot_keyPressEvent(QKeyEvent *keyEvent);

private:
    void buildForm();
    QRadioButton *addChoice(int column, const char *buttonName, int id, const char *labelName, const QString &text);
    void choose(QAbstractButton *button, int code);

    QButtonGroup *m_group = nullptr;
    tagScreenType m_request;
    int m_tabCount = 0;
};

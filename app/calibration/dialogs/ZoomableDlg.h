#pragma once

#include <QWidget>

class ZoomableLabel;

// The picture viewer: a frameless, translucent window with one enlarged picture that the wheel
// zooms; the window follows the picture's size. Closing only hides it.
class ZoomableDlg : public QWidget
{
    Q_OBJECT
public:
    explicit ZoomableDlg(QWidget *parent = nullptr);

    void setPixmap(const QPixmap &pixmap);
    ZoomableLabel *label() const { return m_label; }

public slots:
    void slot_resize(QSize &size);
    void slot_close();
    void on_btnClose_clicked();

private:
    void buildUi();

    ZoomableLabel *m_label = nullptr;
};

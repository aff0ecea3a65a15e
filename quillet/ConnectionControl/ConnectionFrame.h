#pragma once

#include "quillet_export.h"

#include "ConnectionDiagramScene.h"

#include <QFrame>

class InteractiveView;
class QButtonGroup;
class QLabel;
class QPrinter;
class QToolButton;

// The widget that shows the connection diagram: tool buttons that switch the interaction mode and
// act on the view, above the zoomable view. One per process, re-parented into whichever page
// shows the diagram.
class QUILLET_EXPORT ConnectionFrame : public QFrame
{
    Q_OBJECT

public:
    static ConnectionFrame *instance();
    // The frame if it is made already; makes nothing.
    static ConnectionFrame *made() { return s_connectionView; }
    static void creatConnectionFrame(QWidget *parent);
    ~ConnectionFrame() override;

    InteractiveView *view() const { return m_view; }
    ConnectionDiagramScene::Mode currentMode() const { return m_currentMode; }
    void setCurrentMode(ConnectionDiagramScene::Mode mode);

    // Renders the whole view onto the printer's page; print() does this after its dialog.
    void renderToPrinter(QPrinter *printer);

    QToolButton *selectButton() const { return m_selectButton; }
    QToolButton *dragButton() const { return m_dragButton; }
    QToolButton *connectButton() const { return m_connectButton; }
    QToolButton *revokeButton() const { return m_revokeButton; }
    QToolButton *correctButton() const { return m_correctButton; }
    QToolButton *antialiasButton() const { return m_antialiasButton; }
    QToolButton *openGlButton() const { return m_openGlButton; }
    QToolButton *fitButton() const { return m_fitButton; }
    QToolButton *resetButton() const { return m_resetButton; }
    QToolButton *printButton() const { return m_printButton; }
    QToolButton *clearButton() const { return m_clearButton; }
    QToolButton *deleteButton() const { return m_deleteButton; }

public slots:
    void setResetButtonEnabled();

private slots:
    void resetView();
    void revokeButtonClicked();
    void togglePointerMode();
    void toggleOpenGL();
    void toggleFitInView();
    void toggleAntialiasing();
    void print();
    void clearScene();
    void deleteAllEmptyBoxes();
    void resetAll();

private:
    explicit ConnectionFrame(QWidget *parent = nullptr);
    // Which mode buttons show, which is checked and how the view drags, for one mode.
    void applyMode(ConnectionDiagramScene::Mode mode, bool setChecks);

    InteractiveView *m_view = nullptr;
    QLabel *m_label = nullptr;
    QToolButton *m_selectButton = nullptr;
    QToolButton *m_dragButton = nullptr;
    QToolButton *m_connectButton = nullptr;
    QToolButton *m_revokeButton = nullptr;
    QToolButton *m_correctButton = nullptr;
    QToolButton *m_antialiasButton = nullptr;
    QToolButton *m_openGlButton = nullptr;
    QToolButton *m_fitButton = nullptr;
    QToolButton *m_resetButton = nullptr;
    QToolButton *m_printButton = nullptr;
    QToolButton *m_clearButton = nullptr;
    QToolButton *m_deleteButton = nullptr;
    QButtonGroup *m_pointerModeGroup = nullptr;
    ConnectionDiagramScene::Mode m_currentMode = ConnectionDiagramScene::SelectMode;

    static ConnectionFrame *s_connectionView;
};

/*
 * Fills a tool tip with three caption and value rows and refreshes the values from the graphics
 * item it is handed. The rows are built once at construction, with each value starting at 0 and
 * each value label given an object name. Later updates reach the labels only through those names,
 * so the row table and the update must spell them alike.
 */
#include "GraphicsPosTipWnd.h"

#include <CusGraphicsRectItem.h>

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

GraphicsPosTipWnd::GraphicsPosTipWnd(QWidget *parent)
    : GraphicsToolTipWnd(parent)
{
    buildForm();
    m_bValid = true;
}

void GraphicsPosTipWnd::buildForm()
{
    setObjectName(QStringLiteral("GraphicsPosTipWnd"));
    resize(240, 148);
    setStyleSheet(QString());
    setWindowTitle(tr("Form"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(24, 24, 24, 24);
    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("frame"));
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setStyleSheet(QString());
    verticalLayout->addWidget(frame);
    auto *gridLayout = new QGridLayout(frame);
    gridLayout->setObjectName(QStringLiteral("gridLayout"));
    gridLayout->setHorizontalSpacing(14);
    gridLayout->setContentsMargins(0, 0, 0, 0);

    const struct
    {
        const char *name;
        QString text;
        const char *valueName;
    } rows[] = {
        {"label_5", tr("Coordinate X:"), "label_valueX"},
        {"label_4", tr("Coordinate Y:"), "label_valueY"},
        {"label_6", tr("Width * Height:"), "label_valueWH"},
    };
    int row = 0;
    for (const auto &entry : rows) {
        auto *caption = new QLabel(entry.text, frame);
        caption->setObjectName(QLatin1String(entry.name));
        auto *value = new QLabel(QStringLiteral("0"), frame);
        value->setObjectName(QLatin1String(entry.valueName));
        gridLayout->addWidget(caption, row, 0);
        gridLayout->addWidget(value, row, 1);
        ++row;
    }
}

void GraphicsPosTipWnd::setValue(const char *label, const QString &text)
{
    // The labels sit inside the frame, not directly under the window; findChild searches all
    // descendants by default, so it still reaches them. A name that matches no label changes
    // nothing.
    if (auto *value = findChild<QLabel *>(QLatin1String(label)))
        value->setText(text);
}

void GraphicsPosTipWnd::updateGraphicsItem(QGraphicsItem *item)
{
    GraphicsToolTipWnd::updateGraphicsItem(item);
    if (!item || item->type() != CusGraphicsRectItem::Type)
        return;
    // The type check above is what permits this static_cast. toRect rounds to whole pixels, so an
    // x of 10.6 is shown as 11.
    const QRect r = static_cast<CusGraphicsRectItem *>(item)->relativeSceneRect().toRect();
    setValue("label_valueX", QString::number(r.x()));
    setValue("label_valueY", QString::number(r.y()));
    setValue("label_valueWH", QStringLiteral("%1*%2").arg(r.width()).arg(r.height()));
}

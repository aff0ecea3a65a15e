#pragma once

#include "quillet_export.h"

#include <QColor>
#include <QFont>
#include <QGraphicsTextItem>
#include <QHash>

#include <memory>

// The texts a canvas's seam labels show, each laid out once: a step of the gap page gives thousands
// of labels the same new text, and a text document laid out per label is most of such a step.
// Every face is an item of its own, outside any scene, with the labels' font and colour and one text.
class QUILLET_EXPORT SeamLabelFaces
{
public:
    SeamLabelFaces(const QFont &font, const QColor &color);
    ~SeamLabelFaces();

    const QFont &font() const { return m_font; }
    const QColor &color() const { return m_color; }
    // The face of this text, made on first use.
    QGraphicsTextItem *face(const QString &text);

private:
    QFont m_font;
    QColor m_color;
    QHash<QString, QGraphicsTextItem *> m_faces;
    QGraphicsTextItem *m_last = nullptr;
    QString m_lastText;
};

// One value label of a seam, numbered 1 (start), 2 (middle) or 3 (end). It draws, measures and
// hit-tests as the shared face of its text; a document of its own, with its font, colour and text,
// is made only when somebody may read or write it: CusGraphicsLineItem::userObject() and
// userObjects() hand the text over (syncText()), and so do the text and look calls below. A wall's
// labels are thousands of items, most never read, and a step gives each of them a new text
// (showText()). The text item's own calls, reached through a QGraphicsTextItem pointer, know
// nothing of a shown text: reach a label through those two, or hold it as a SeamLabel, to touch its
// text or look. A text set on its document (setPlainText) replaces a shown one.
class QUILLET_EXPORT SeamLabel : public QGraphicsTextItem
{
    Q_OBJECT

public:
    SeamLabel(int number, const QString &text, std::shared_ptr<SeamLabelFaces> faces);

    int number() const { return m_number; }
    // Shows `text` at once; cheap, since the face is shared, unless the label was given a look of
    // its own, which only its document has.
    void showText(const QString &text);
    // Hands a shown text to the label's own document, made with the faces' look when first needed.
    void syncText();
    bool hasShownText() const { return m_face != nullptr; }

    // The text item's calls, for the text the label shows.
    void setPlainText(const QString &text);
    void setHtml(const QString &html);
    QString toPlainText() const;
    QString toHtml() const;
    QTextDocument *document() const;
    void setFont(const QFont &font);
    QFont font() const;
    void setDefaultTextColor(const QColor &color);
    QColor defaultTextColor() const;

    QRectF boundingRect() const override;
    QPainterPath shape() const override;
    bool contains(const QPointF &point) const override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

protected:
    // The text item's own handling of mouse, keys and the like needs its document.
    bool sceneEvent(QEvent *event) override;

private:
    void dropShownText();

    int m_number;
    std::shared_ptr<SeamLabelFaces> m_faces;
    QGraphicsTextItem *m_face = nullptr;
    bool m_hasDocument = false;
    // A font or colour set on the label: the shared faces no longer look like it.
    bool m_ownLook = false;
};

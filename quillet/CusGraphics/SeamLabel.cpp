/*
 * Lets many labels share one laid-out text item per distinct text, and gives a label a document of
 * its own only when its text or look is touched. While m_face is set, measuring, hit-testing and
 * painting go to that face; once syncText() has moved the text over, m_face is null and the base
 * class answers. showText() puts a label back on a face, unless it has a font or colour of its
 * own.
 */
#include "SeamLabel.h"

#include <QPainterPath>
#include <QTextDocument>

SeamLabelFaces::SeamLabelFaces(const QFont &font, const QColor &color) : m_font(font), m_color(color) {}

SeamLabelFaces::~SeamLabelFaces()
{
    // The faces belong to no scene, so they are deleted here. Each label holds a shared pointer to
    // this object, which keeps its face alive as long as the label.
    qDeleteAll(m_faces);
}

QGraphicsTextItem *SeamLabelFaces::face(const QString &text)
{
    // A step asks for one text once per label.
    if (m_last && m_lastText == text)
        return m_last;
    // A new text gets a null entry; `face` refers to that entry, so the assignment below also
    // stores the new item in the hash.
    QGraphicsTextItem *&face = m_faces[text];
    if (!face) {
        face = new QGraphicsTextItem(text);
        face->setDefaultTextColor(m_color);
        face->setFont(m_font);
    }
    m_last = face;
    m_lastText = text;
    return face;
}

SeamLabel::SeamLabel(int number, const QString &text, std::shared_ptr<SeamLabelFaces> faces)
    : m_number(number)
    , m_faces(std::move(faces))
    , m_face(m_faces->face(text))
{
    setData(0, number);
}

void SeamLabel::showText(const QString &text)
{
    // A look of its own is set only after syncText() has cleared m_face, and this branch keeps it
    // null from then on.
    if (m_ownLook) {
        QGraphicsTextItem::setPlainText(text);
        return;
    }
    QGraphicsTextItem *face = m_faces->face(text);
    if (face == m_face)
        return;
    // The scene must hear of new bounds before they change. Without a face the old bounds are the
    // document's, so they are announced without comparing.
    if (!m_face || face->boundingRect() != m_face->boundingRect())
        prepareGeometryChange();
    m_face = face;
    update();
}

void SeamLabel::syncText()
{
    if (!m_face)
        return;
    const QString text = m_face->toPlainText();
    // From the face's measure to the document's, which may not exist yet.
    prepareGeometryChange();
    // Cleared before the document is touched: setting its text emits contentsChanged, and
    // dropShownText() then finds nothing to drop.
    m_face = nullptr;
    if (!m_hasDocument) {
        // Guards the connection below as well, which must be made only once per label.
        m_hasDocument = true;
        // The faces' order of set-up, so that a text looks the same either way.
        QGraphicsTextItem::setDefaultTextColor(m_faces->color());
        QGraphicsTextItem::setFont(m_faces->font());
        connect(QGraphicsTextItem::document(), &QTextDocument::contentsChanged, this, &SeamLabel::dropShownText);
    }
    QGraphicsTextItem::setPlainText(text);
}

void SeamLabel::setPlainText(const QString &text)
{
    syncText();
    QGraphicsTextItem::setPlainText(text);
}

void SeamLabel::setHtml(const QString &html)
{
    syncText();
    QGraphicsTextItem::setHtml(html);
}

QString SeamLabel::toPlainText() const
{
    return m_face ? m_face->toPlainText() : QGraphicsTextItem::toPlainText();
}

QString SeamLabel::toHtml() const
{
    return m_face ? m_face->toHtml() : QGraphicsTextItem::toHtml();
}

QTextDocument *SeamLabel::document() const
{
    // Whoever holds the document may change it: it gets the text shown first.
    const_cast<SeamLabel *>(this)->syncText();
    return QGraphicsTextItem::document();
}

void SeamLabel::setFont(const QFont &font)
{
    syncText();
    m_ownLook = true;
    QGraphicsTextItem::setFont(font);
}

QFont SeamLabel::font() const
{
    // Until the document is set up, the base class does not know the faces' font.
    return m_hasDocument ? QGraphicsTextItem::font() : m_faces->font();
}

void SeamLabel::setDefaultTextColor(const QColor &color)
{
    syncText();
    m_ownLook = true;
    QGraphicsTextItem::setDefaultTextColor(color);
}

QColor SeamLabel::defaultTextColor() const
{
    return m_hasDocument ? QGraphicsTextItem::defaultTextColor() : m_faces->color();
}

// Runs when the document's content changes. If a face is being shown at that moment, the
// document's text takes its place.
void SeamLabel::dropShownText()
{
    if (!m_face)
        return;
    // The document may already measure its new text: announce the change whatever the sizes.
    prepareGeometryChange();
    m_face = nullptr;
    update();
}

QRectF SeamLabel::boundingRect() const
{
    return m_face ? m_face->boundingRect() : QGraphicsTextItem::boundingRect();
}

QPainterPath SeamLabel::shape() const
{
    if (!m_face)
        return QGraphicsTextItem::shape();
    QPainterPath path;
    path.addRect(m_face->boundingRect());
    return path;
}

bool SeamLabel::contains(const QPointF &point) const
{
    return m_face ? m_face->boundingRect().contains(point) : QGraphicsTextItem::contains(point);
}

bool SeamLabel::sceneEvent(QEvent *event)
{
    syncText();
    return QGraphicsTextItem::sceneEvent(event);
}

void SeamLabel::paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget)
{
    if (m_face)
        m_face->paint(painter, option, widget);
    else
        QGraphicsTextItem::paint(painter, option, widget);
}

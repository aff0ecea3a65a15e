#pragma once

// What a user can read of a window as it is drawn: every text against the colour it is drawn on,
// and every label, button and field wide and tall enough for its whole text.

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QStyleOptionGroupBox>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace Legibility {

// The least contrast between a text and its background that a user reads comfortably.
constexpr double kMinimumContrast = 4.5;

inline double luminance(const QColor &colour)
{
    const auto channel = [](int value) {
        const double v = value / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.red()) + 0.7152 * channel(colour.green()) + 0.0722 * channel(colour.blue());
}

inline double contrast(const QColor &a, const QColor &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline QString plainText(const QString &text)
{
    QString plain = text;
    // "&&" shows an ampersand, "&x" underlines x.
    plain.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    plain.remove(QLatin1Char('&'));
    plain.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain;
}

inline bool isRichLabel(const QLabel *label)
{
    return label->textFormat() == Qt::RichText
           || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
}

// The text a widget shows the user; empty for a widget showing none (or only a picture).
inline QString shownText(const QWidget *widget)
{
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        if (!label->pixmap(Qt::ReturnByValue).isNull() || label->movie())
            return QString();
        if (isRichLabel(label)) {
            QTextDocument document;
            document.setHtml(label->text());
            return document.toPlainText().trimmed();
        }
        return label->text().trimmed();
    }
    if (const auto *tool = qobject_cast<const QToolButton *>(widget)) {
        if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull())
            return QString();
        return plainText(tool->text()).trimmed();
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget))
        return plainText(button->text()).trimmed();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return plainText(box->title()).trimmed();
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget))
        return edit->displayText();
    if (const auto *combo = qobject_cast<const QComboBox *>(widget))
        return combo->isEditable() ? QString() : combo->currentText();
    return QString();
}

inline QString describe(const QWidget *widget)
{
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), shownText(widget));
}

// The part of the widget its ancestors up to the window leave to be drawn, in the window's coordinates.
inline QRect drawnRect(const QWidget *widget, const QWidget *window)
{
    QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget())
        rect &= QRect(parent->mapTo(window, QPoint(0, 0)), parent->size());
    return rect & window->rect();
}

// The part of the widget a user can bring into view: as drawnRect, but a scrolled view clips only in
// the directions it cannot scroll. In a direction it scrolls, the widget shows whole when it is no
// larger than what can be seen of the view itself, wherever the view stands in its own scroll area
// or window.
inline QRect reachableRect(const QWidget *widget, const QWidget *window)
{
    QRect rect(widget->mapTo(window, QPoint(0, 0)), widget->size());
    for (const QWidget *parent = widget->parentWidget(); parent && parent != window; parent = parent->parentWidget()) {
        const QRect clip(parent->mapTo(window, QPoint(0, 0)), parent->size());
        const auto *area = parent->parentWidget() ? qobject_cast<const QAbstractScrollArea *>(parent->parentWidget()) : nullptr;
        const bool acrossScrolls = area && area->viewport() == parent && area->horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        const bool downScrolls = area && area->viewport() == parent && area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
        if (!acrossScrolls && !downScrolls) {
            rect &= clip;
            continue;
        }
        const QRect view = reachableRect(parent, window);
        if (acrossScrolls)
            rect.setWidth(std::min(rect.width(), view.width()));
        else
            rect = QRect(QPoint(std::max(rect.left(), view.left()), rect.top()),
                         QPoint(std::min(rect.right(), view.right()), rect.bottom()));
        if (downScrolls)
            rect.setHeight(std::min(rect.height(), view.height()));
        else
            rect = QRect(QPoint(rect.left(), std::max(rect.top(), view.top())),
                         QPoint(rect.right(), std::min(rect.bottom(), view.bottom())));
        return rect;
    }
    return rect & window->rect();
}

// The widgets of the window that show a text to the user now.
inline QList<QWidget *> textWidgets(QWidget *window)
{
    QList<QWidget *> found;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        if (widget->window() != window || !widget->isVisibleTo(window) || shownText(widget).isEmpty())
            continue;
        // A spin box's or combo box's own field is judged as the field it is.
        if (drawnRect(widget, window).isEmpty())
            continue;
        found.append(widget);
    }
    return found;
}

// The rectangle a group box draws its title in, in its own coordinates.
inline QRect groupBoxTitle(const QGroupBox *box)
{
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.subControls = QStyle::SC_GroupBoxLabel | (box->isCheckable() ? QStyle::SC_GroupBoxCheckBox : QStyle::SC_None);
    option.textAlignment = box->alignment();
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

// A button's text, icon and icon size as the style is given them.
inline QStyleOptionButton buttonOption(const QAbstractButton *button)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    return option;
}

// The rectangle the widget's text is drawn in, in its own coordinates.
inline QRect textArea(const QWidget *widget)
{
    QStyle *style = widget->style();
    if (const auto *box = qobject_cast<const QGroupBox *>(widget))
        return groupBoxTitle(box);
    if (const auto *check = qobject_cast<const QCheckBox *>(widget)) {
        const QStyleOptionButton option = buttonOption(check);
        return style->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
    }
    if (const auto *radio = qobject_cast<const QRadioButton *>(widget)) {
        const QStyleOptionButton option = buttonOption(radio);
        return style->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
    }
    if (const auto *push = qobject_cast<const QPushButton *>(widget)) {
        QStyleOptionButton option = buttonOption(push);
        if (push->isFlat())
            option.features |= QStyleOptionButton::Flat;
        return style->subElementRect(QStyle::SE_PushButtonContents, &option, push);
    }
    if (const auto *edit = qobject_cast<const QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(edit);
        option.lineWidth = edit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, edit) : 0;
        QRect area = style->subElementRect(QStyle::SE_LineEditContents, &option, edit);
        const QMargins margins = edit->textMargins();
        // The line edit keeps two pixels on each side of its text.
        return area.adjusted(margins.left() + 2, margins.top(), -margins.right() - 2, -margins.bottom());
    }
    if (const auto *combo = qobject_cast<const QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.editable = combo->isEditable();
        option.currentText = combo->currentText();
        option.frame = combo->hasFrame();
        return style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo);
    }
    return widget->contentsRect();
}

// What the text needs, or an empty size when the widget's own measure is what counts (labels, tool
// buttons, group boxes).
inline QSize textNeed(const QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    const QString text = shownText(widget);
    int width = metrics.horizontalAdvance(text);
    if (const auto *button = qobject_cast<const QAbstractButton *>(widget)) {
        if (!button->icon().isNull())
            width += button->iconSize().width() + 4;
    }
    return QSize(width, metrics.ascent() + metrics.descent());
}

// "needs W x H, has W x H" when the widget shows less than its whole text; empty when it all shows.
inline QString cutOff(const QWidget *widget, const QWidget *window)
{
    QSize need;
    QSize has;
    if (const auto *label = qobject_cast<const QLabel *>(widget)) {
        has = widget->size();
        if (label->wordWrap()) {
            need = QSize(0, label->heightForWidth(label->width()));
        } else {
            need = label->minimumSizeHint();
        }
    } else if (qobject_cast<const QAbstractButton *>(widget) && widget->hasHeightForWidth()) {
        // A button that wraps its text to its width needs the height its text takes there.
        has = widget->size();
        need = QSize(0, widget->heightForWidth(widget->width()));
    } else if (const auto *tool = qobject_cast<const QToolButton *>(widget)) {
        has = tool->size();
        need = tool->sizeHint();
    } else if (const auto *box = qobject_cast<const QGroupBox *>(widget)) {
        const QRect label = groupBoxTitle(box);
        has = QSize(std::min(label.right(), box->width() - 1) - std::max(label.left(), 0) + 1, box->height());
        // The style sizes a title's rectangle by the pixels the text inks, and draws it there; its
        // advance can be wider than those (a full-width colon's blank half, the rounded advances of
        // a large font), so the ink is what has to fit.
        need = QSize(box->fontMetrics().boundingRect(shownText(box)).width(), 0);
    } else {
        has = textArea(widget).size();
        need = textNeed(widget);
    }
    QStringList problems;
    if (has.width() < need.width() || has.height() < need.height())
        problems << QStringLiteral("needs %1 x %2, has %3 x %4").arg(need.width()).arg(need.height()).arg(has.width()).arg(has.height());
    // Cut by an ancestor, where the user cannot scroll to the rest.
    const QRect whole(widget->mapTo(window, QPoint(0, 0)), widget->size());
    const QRect reachable = reachableRect(widget, window);
    if (reachable != whole)
        problems << QStringLiteral("cut by its parents to %1 x %2").arg(reachable.width()).arg(reachable.height());
    return problems.join(QStringLiteral("; "));
}

// The colours a widget's text is drawn in: its palette's text colour, and those a rich-text label
// sets for its parts.
inline QList<QColor> textColours(const QWidget *widget)
{
    QList<QColor> colours{widget->palette().color(QPalette::Active, widget->foregroundRole())};
    if (qobject_cast<const QLineEdit *>(widget) || qobject_cast<const QComboBox *>(widget))
        colours = {widget->palette().color(QPalette::Active, QPalette::Text)};
    if (const auto *label = qobject_cast<const QLabel *>(widget); label && isRichLabel(label)) {
        QTextDocument document;
        document.setHtml(label->text());
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            for (auto it = block.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat format = it.fragment().charFormat();
                if (format.foreground().style() != Qt::NoBrush && !it.fragment().text().trimmed().isEmpty())
                    colours.append(format.foreground().color());
            }
        }
    }
    return colours;
}

// The colour most pixels of the text's area show in the window's picture: the background it is
// drawn on, the strokes of the text being thin.
inline QColor backgroundIn(const QImage &picture, const QRect &area)
{
    QHash<QRgb, int> counts;
    const QRect inside = area & picture.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        const QRgb *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[line[x] | 0xFF000000u];
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    return QColor::fromRgb(best);
}

// The window as the user sees it now: every readable text whose contrast against its background
// is below kMinimumContrast ("<widget>: 1.35 (#000000 on #1a2533)").
inline QStringList lowContrast(QWidget *window)
{
    const QImage picture = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal ratio = picture.devicePixelRatio();
    QStringList found;
    for (QWidget *widget : textWidgets(window)) {
        if (!widget->isEnabled())
            continue;   // a disabled control is not there to be read
        QRect area = textArea(widget).translated(widget->mapTo(window, QPoint(0, 0))) & drawnRect(widget, window);
        if (area.isEmpty())
            continue;
        area = QRect(QPoint(int(area.left() * ratio), int(area.top() * ratio)), area.size() * ratio);
        const QColor background = backgroundIn(picture, area);
        for (const QColor &colour : textColours(widget)) {
            const double value = contrast(colour, background);
            if (value < kMinimumContrast)
                found << QStringLiteral("%1: %2 (%3 on %4)")
                             .arg(describe(widget))
                             .arg(value, 0, 'f', 2)
                             .arg(colour.name(), background.name());
        }
    }
    return found;
}

// Every text of the window that shows only in part ("<widget>: needs ..., has ...").
inline QStringList cutTexts(QWidget *window)
{
    QStringList found;
    for (QWidget *widget : textWidgets(window)) {
        const QString problem = cutOff(widget, window);
        if (!problem.isEmpty())
            found << describe(widget) + QStringLiteral(": ") + problem;
    }
    return found;
}

} // namespace Legibility

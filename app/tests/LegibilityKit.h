#pragma once

// What a user can read of a window as it is drawn: every text against the colour it is drawn on,
// every label, button, field, view cell and header section wide and tall enough for its whole text,
// and every button showing a text, or a picture with a tool tip.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QHeaderView>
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
#include <QStyleOptionHeader>
#include <QStyleOptionViewItem>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QTreeView>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <memory>

namespace Legibility {

// The least contrast between a text and its background that a user reads comfortably.
constexpr double kMinimumContrast = 4.5;
// The fewest characters a wrapped text's lines must hold to be read as lines.
constexpr int kShortestLine = 6;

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
            // A wrapped text needs its height at its width, and lines of a few characters at least:
            // one squeezed to a column of single letters cannot be read.
            const QString text = shownText(label);
            const int line = label->fontMetrics().horizontalAdvance(text.left(kShortestLine));
            need = QSize(line, label->heightForWidth(label->width()));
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

// The item views and header bars of the window the user sees now.
template<typename View>
QList<View *> shownViews(QWidget *window)
{
    QList<View *> found;
    for (View *view : window->findChildren<View *>()) {
        if (view->window() == window && view->isVisibleTo(window) && !drawnRect(view, window).isEmpty())
            found.append(view);
    }
    return found;
}

// The cells of a view a user can reach: every row of a list or table, and the rows of a tree whose
// parents are open.
inline QModelIndexList reachableCells(const QAbstractItemView *view, const QModelIndex &parent = QModelIndex())
{
    QModelIndexList cells;
    const QAbstractItemModel *model = view->model();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    const QHeaderView *columns = tree ? tree->header() : nullptr;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        if (tree && tree->isRowHidden(row, parent))
            continue;
        for (int column = 0; column < model->columnCount(parent); ++column) {
            if (columns && columns->isSectionHidden(column))
                continue;
            cells.append(model->index(row, column, parent));
        }
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            cells << reachableCells(view, first);
    }
    return cells;
}

// A cell's or section's text that shows in part is readable when its tool tip gives it whole.
inline bool tipGivesWhole(const QVariant &tip, const QString &text)
{
    return tip.toString().contains(text);
}

// The cells of the view that show less than their text and give no tool tip of it
// ("<view>: cell 2,1 \"Demo...\" needs 120, has 64").
inline QStringList cutCells(const QAbstractItemView *view)
{
    QStringList found;
    QAbstractItemDelegate *delegate = view->itemDelegate();
    if (!view->model() || !delegate)
        return found;
    for (const QModelIndex &cell : reachableCells(view)) {
        const QString text = cell.data(Qt::DisplayRole).toString();
        const QRect rect = view->visualRect(cell);
        if (text.trimmed().isEmpty() || rect.isEmpty() || view->indexWidget(cell)
            || tipGivesWhole(cell.data(Qt::ToolTipRole), text))
            continue;
        QStyleOptionViewItem option;
        option.initFrom(view);
        option.widget = view;
        option.font = view->font();
        option.fontMetrics = view->fontMetrics();
        option.rect = rect;
        const int icon = view->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, view);
        option.decorationSize = view->iconSize().isValid() ? view->iconSize() : QSize(icon, icon);
        option.decorationPosition = QStyleOptionViewItem::Left;
        option.displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
        option.textElideMode = view->textElideMode();
        const QSize need = delegate->sizeHint(option, cell);
        if (need.width() > rect.width())
            found << QStringLiteral("%1 %2: cell %3,%4 \"%5\" needs %6, has %7")
                         .arg(QString::fromLatin1(view->metaObject()->className()), view->objectName())
                         .arg(cell.row())
                         .arg(cell.column())
                         .arg(text)
                         .arg(need.width())
                         .arg(rect.width());
    }
    return found;
}

// The sections of a header bar narrower than their title, which give no tool tip of it.
inline QStringList cutSections(const QHeaderView *header)
{
    QStringList found;
    const QAbstractItemModel *model = header->model();
    if (!model)
        return found;
    const int count = header->orientation() == Qt::Horizontal ? model->columnCount(header->rootIndex())
                                                              : model->rowCount(header->rootIndex());
    for (int section = 0; section < count; ++section) {
        const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
        if (header->isSectionHidden(section) || text.trimmed().isEmpty()
            || tipGivesWhole(model->headerData(section, header->orientation(), Qt::ToolTipRole), text))
            continue;
        QStyleOptionHeader option;
        option.initFrom(header);
        option.section = section;
        option.text = text;
        option.orientation = header->orientation();
        option.textAlignment = header->defaultAlignment();
        const QSize need = header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header);
        const int length = header->orientation() == Qt::Horizontal ? need.width() : need.height();
        if (length > header->sectionSize(section))
            found << QStringLiteral("%1 %2: section %3 \"%4\" needs %5, has %6")
                         .arg(QString::fromLatin1(header->metaObject()->className()), header->objectName())
                         .arg(section)
                         .arg(text)
                         .arg(length)
                         .arg(header->sectionSize(section));
    }
    return found;
}

// Every text of the window that shows only in part ("<widget>: needs ..., has ..."), in its
// widgets, the cells of its views and their header sections.
inline QStringList cutTexts(QWidget *window)
{
    QStringList found;
    for (QWidget *widget : textWidgets(window)) {
        const QString problem = cutOff(widget, window);
        if (!problem.isEmpty())
            found << describe(widget) + QStringLiteral(": ") + problem;
    }
    for (const QAbstractItemView *view : shownViews<QAbstractItemView>(window))
        found << cutCells(view);
    for (const QHeaderView *header : shownViews<QHeaderView>(window))
        found << cutSections(header);
    return found;
}

// Whether a button without a text draws a picture of its own: an icon, an arrow, or an image its
// style sheet gives it by its name, class or properties. A bare button of the same kind, size and
// state beside it, which no such rule reaches, is drawn alike when it draws none.
inline bool showsPicture(QAbstractButton *button)
{
    if (!button->icon().isNull())
        return true;
    QAbstractButton *bare = nullptr;
    if (qobject_cast<QToolButton *>(button))
        bare = new QToolButton(button->parentWidget());
    else
        bare = new QPushButton(button->parentWidget());
    const std::unique_ptr<QAbstractButton> owned(bare);
    bare->setObjectName(QStringLiteral("legibilityBareButton"));
    bare->setCheckable(button->isCheckable());
    bare->setChecked(button->isChecked());
    bare->setEnabled(button->isEnabled());
    bare->resize(button->size());
    return button->grab().toImage() != bare->grab().toImage();
}

// The buttons of the window that say nothing of what they do: no text to read and no tool tip, or
// neither a text nor a picture to see.
inline QStringList unnamedButtons(QWidget *window)
{
    QStringList found;
    for (QAbstractButton *button : shownViews<QAbstractButton>(window)) {
        // A check box or radio button without a text is named by the label beside it; a button
        // that takes no click is a picture.
        const bool pressed = (qobject_cast<QPushButton *>(button) || qobject_cast<QToolButton *>(button))
                             && !button->testAttribute(Qt::WA_TransparentForMouseEvents);
        if (!pressed || !shownText(button).isEmpty())
            continue;
        const QString name =
            QStringLiteral("%1 %2").arg(QString::fromLatin1(button->metaObject()->className()), button->objectName());
        if (button->toolTip().trimmed().isEmpty())
            found << name + QStringLiteral(": no text and no tool tip");
        else if (!showsPicture(button))
            found << name + QStringLiteral(": no text and no picture");
    }
    return found;
}

} // namespace Legibility

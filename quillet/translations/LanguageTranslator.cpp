#include "LanguageTranslator.h"

#include <ProgramFiles.h>

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QTabBar>
#include <QTranslator>
#include <QWidget>

#include <algorithm>
#include <cstring>

namespace {

const char *const kTextProperties[] = {"text", "title", "toolTip"};

QString tsPath(const QString &folder, const QString &baseName)
{
    return QStringLiteral("%1/%2.ts").arg(folder, baseName);
}

// A class name without its namespaces, as tr() contexts of the library's classes read.
QByteArray shortClassName(const QObject *object)
{
    const QByteArray name = object->metaObject()->className();
    const int at = name.lastIndexOf("::");
    return at < 0 ? name : name.mid(at + 2);
}

// Whether the user can type into the view's cells at all. Items carry the editable flag by default
// whatever the view lets the user do: a combo box's list takes typing only when its combo box is
// editable, any other view only through its edit triggers.
bool viewTakesTyping(const QAbstractItemView *view)
{
    for (const QObject *up = view->parent(); up; up = up->parent()) {
        if (const auto *combo = qobject_cast<const QComboBox *>(up)) {
            if (combo->view() == view)
                return combo->isEditable();
            break;
        }
    }
    return view->editTriggers() != QAbstractItemView::NoEditTriggers;
}

// The model whose cells a chain of proxy models shows.
const QAbstractItemModel *sourceOf(const QAbstractItemModel *model)
{
    while (const auto *proxy = qobject_cast<const QAbstractProxyModel *>(model)) {
        if (!proxy->sourceModel())
            break;
        model = proxy->sourceModel();
    }
    return model;
}

// Whether the user can type into the model's cells in any view that shows them, directly or
// through proxy models: a read-only view of a model (a combo box offering names typed into a table,
// a filtered list of a table's cells) shows the user's texts all the same. Headers show no cells.
bool modelTakesTyping(const QAbstractItemModel *model)
{
    const QAbstractItemModel *source = sourceOf(model);
    const QList<QWidget *> widgets = QApplication::allWidgets();
    return std::any_of(widgets.cbegin(), widgets.cend(), [source](const QWidget *widget) {
        const auto *view = qobject_cast<const QAbstractItemView *>(widget);
        return view && !qobject_cast<const QHeaderView *>(view) && view->model()
               && sourceOf(view->model()) == source && viewTakesTyping(view);
    });
}

// The combo box whose list `view` is, if any.
const QComboBox *comboOfList(const QAbstractItemView *view)
{
    for (const QObject *up = view->parent(); up; up = up->parent()) {
        if (const auto *combo = qobject_cast<const QComboBox *>(up))
            return combo->view() == view ? combo : nullptr;
    }
    return nullptr;
}

} // namespace

LanguageTranslator::LanguageTranslator()
    : QObject(nullptr)
    , appTranslator(std::make_shared<QTranslator>())
    , qtTranslator(std::make_shared<QTranslator>())
{
}

// Destroying a QTranslator takes it out of the application.
LanguageTranslator::~LanguageTranslator()
{
    qtTranslator.reset();
    appTranslator.reset();
    qmTranslators.clear();
}

void LanguageTranslator::init(const QMultiHash<QString, QString> &files)
{
    QStringList sources;
    for (auto it = files.cbegin(); it != files.cend(); ++it)
        sources.append(tsPath(it.value(), it.key()));
    loadContexts(sources);
    loadLanguageTranslations(sources);
    changeLanguageByQMFile(files);
}

bool LanguageTranslator::changeLanguage(const QString &locale)
{
    return switchByLocale(locale);
}

bool LanguageTranslator::changeLanguageByQMFile(const QMultiHash<QString, QString> &files)
{
    if (QCoreApplication *app = QCoreApplication::instance()) {
        const QList<QTranslator *> installed = app->findChildren<QTranslator *>();
        for (QTranslator *translator : installed)
            QCoreApplication::removeTranslator(translator);
    }
    qmTranslators.clear();

    QStringList sources;
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        auto translator = std::make_shared<QTranslator>();
        if (!translator->load(it.key(), it.value()))
            continue;
        qmTranslators.append(translator);
        QCoreApplication::installTranslator(translator.get());
        sources.append(tsPath(it.value(), it.key()));
    }
    if (sources.isEmpty())
        return switchByLocale(QString());
    switchTexts(sources);
    return true;
}

bool LanguageTranslator::switchByLocale(const QString &preferred)
{
    QStringList candidates = QLocale::system().uiLanguages();
    if (!preferred.isEmpty())
        candidates.prepend(preferred);
    const QString folder = ProgramFiles::folder() + QStringLiteral("/translations");

    for (const QString &candidate : qAsConst(candidates)) {
        const QString name = QLocale(candidate).name();
        // Loaded into a fresh translator, so that the language shown stays installed until
        // another one has actually loaded.
        auto next = std::make_shared<QTranslator>();
        if (!next->load(name, folder)) {
            qDebug().noquote() << "translator load fail ";
            continue;
        }
        QCoreApplication::removeTranslator(appTranslator.get());
        appTranslator = next;
        QCoreApplication::installTranslator(appTranslator.get());

        QCoreApplication::removeTranslator(qtTranslator.get());
        if (qtTranslator->load(QStringLiteral("qt_") + name, folder))
            QCoreApplication::installTranslator(qtTranslator.get());

        if (QCoreApplication *app = QCoreApplication::instance())
            app->setProperty("app_locale", name);
        switchTexts({tsPath(folder, name)});
        return true;
    }
    return false;
}

// The order matters: the new sources name the contexts, the widgets are translated while the
// reverse indexes still describe the language shown so far, and only then do those indexes move
// on to the new language, ready for the next switch.
void LanguageTranslator::switchTexts(const QStringList &sources)
{
    loadContexts(sources);
    filterWidgetsByContextNames();
    loadLanguageTranslations(sources);
}

void LanguageTranslator::filterWidgetsByContextNames()
{
    QList<QPointer<QWidget>> forms;
    const QList<QWidget *> widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (contextNames.contains(widget->objectName()))
            forms.append(widget);
    }
    for (const QPointer<QWidget> &form : qAsConst(forms)) {
        if (!form)
            continue;
        const QByteArray context = shortClassName(form);
        const QByteArray objectName = form->objectName().toUtf8();
        translate(context.constData(), form, appTranslator.get(), objectName.constData());
    }
}

void LanguageTranslator::translate(const char *context, QWidget *widget, QTranslator *translator,
                                   const char *objectName)
{
    widget->blockSignals(true);
    if (auto *tabBar = qobject_cast<QTabBar *>(widget))
        translateTabs(tabBar, context, nullptr);
    else
        translateProperties(widget, context, objectName);

    // A form nested right inside this one gets a pass of its own, with its own context, whichever
    // of the two passes runs first.
    const QObjectList children = widget->children();
    for (QObject *child : children) {
        if (!widgetContextNames.contains(child->objectName()))
            do_translate(context, child, translator, objectName);
    }
    // Unblocked afterwards whatever the state before: forms are not expected to sit blocked.
    widget->blockSignals(false);
}

void LanguageTranslator::do_translate(const char *context, QObject *object, QTranslator *translator,
                                      const char *objectName)
{
    object->blockSignals(true);
    // A combo box's entries are translated through its model: Qt makes its list only when first
    // needed, so a list never opened is not there to walk. The list itself, once made, is passed over.
    auto *combo = qobject_cast<QComboBox *>(object);
    auto *view = qobject_cast<QAbstractItemView *>(object);
    QAbstractItemModel *model = combo ? combo->model() : view && !comboOfList(view) ? view->model() : nullptr;
    if (model) {
        const int columns = model->columnCount();
        const int rows = model->rowCount();
        const Qt::ItemDataRole roles[] = {Qt::DisplayRole, Qt::ToolTipRole};
        const bool takesTyping = (combo && combo->isEditable()) || modelTakesTyping(model);
        for (int column = 0; column < columns; ++column) {
            for (const Qt::ItemDataRole role : roles) {
                const QString shown = model->headerData(column, Qt::Horizontal, role).toString();
                const QString t = shownTranslation(context, shown, objectName);
                if (!t.isEmpty() && t != shown)
                    model->setHeaderData(column, Qt::Horizontal, t, role);
            }
        }
        for (int row = 0; row < rows; ++row) {
            for (int column = 0; column < columns; ++column) {
                const QModelIndex index = model->index(row, column);
                // A cell the user can edit shows what the user typed there.
                const bool typed = takesTyping && (model->flags(index) & Qt::ItemIsEditable);
                for (const Qt::ItemDataRole role : roles) {
                    if (typed && role == Qt::DisplayRole)
                        continue;
                    const QString shown = model->data(index, role).toString();
                    const QString t = shownTranslation(context, shown, objectName);
                    if (!t.isEmpty() && t != shown)
                        model->setData(index, t, role);
                }
            }
        }
    }
    if (auto *tabBar = qobject_cast<QTabBar *>(object))
        translateTabs(tabBar, context, objectName);
    else if (!view)
        translateProperties(object, context, objectName);

    const QString ownClass = QString::fromUtf8(object->metaObject()->className());
    const bool ownContext = otherContextNames.contains(ownClass);
    const QByteArray ownClassContext = shortClassName(object);
    const QByteArray ownObjectName = object->objectName().toUtf8();
    const QObjectList children = object->children();
    for (QObject *child : children) {
        // A nested form gets a pass of its own.
        if (widgetContextNames.contains(child->objectName()))
            continue;
        if (ownContext)
            do_translate(ownClassContext.constData(), child, translator, ownObjectName.constData());
        else
            do_translate(context, child, translator, objectName);
    }
    object->blockSignals(false);
}

void LanguageTranslator::translateProperties(QObject *object, const char *context, const char *otherContext)
{
    // What the user typed is no text of the program's: a writable line edit keeps it.
    const auto *edit = qobject_cast<QLineEdit *>(object);
    const bool typed = edit && !edit->isReadOnly();
    for (const char *property : kTextProperties) {
        if (typed && std::strcmp(property, "text") == 0)
            continue;
        const QVariant value = object->property(property);
        if (!value.isValid())
            continue;
        const QString shown = value.toString();
        const QString t = shownTranslation(context, shown, otherContext);
        if (!t.isEmpty() && t != shown)
            object->setProperty(property, t);
    }
}

void LanguageTranslator::translateTabs(QTabBar *tabBar, const char *context, const char *otherContext)
{
    for (int i = 0; i < tabBar->count(); ++i) {
        const QString text = shownTranslation(context, tabBar->tabText(i), otherContext);
        if (!text.isEmpty())
            tabBar->setTabText(i, text);
        const QString toolTip = shownTranslation(context, tabBar->tabToolTip(i), otherContext);
        if (!toolTip.isEmpty())
            tabBar->setTabToolTip(i, toolTip);
    }
}

// What to write back for a shown text: its translation, or the text itself when nothing
// translates (never the entity form the lookup works with).
QString LanguageTranslator::shownTranslation(const char *context, const QString &shown, const char *otherContext) const
{
    const QString t = getTranslation(context, shown, otherContext);
    if (t != shown && t == QString::fromStdString(convertToHtmlEntities(shown.toStdString())))
        return shown;
    return t;
}

#include "pageUsermode.h"

#include "PlaceholderLabel.h"

#include "device/CardHandle.h"
#include "hdmi/chip/MCHDMIChipAdvSettingForm.h"
#include "shell/MainWindowHelpers.h"
#include "shell/NamedWidget.h"

#include "DAPI.h"
#include "VDLAbstractSCItem.h"

#include <QBoxLayout>
#include <QDebug>
#include <QFormLayout>
#include <QFrame>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QSpacerItem>
#include <QStackedWidget>

#include <tuple>

// Resources compiled into a static library are dropped by the linker unless something refers to
// them. Q_INIT_RESOURCE must stand outside any namespace.
static void initUsermodeResources()
{
    static const bool registered = [] {
        Q_INIT_RESOURCE(usermode);
        return true;
    }();
    Q_UNUSED(registered)
}

namespace {

const char kPlaceholder[] = ":/Resources/Default/Area/pageNull.png";
// The placeholder decoded ahead, in the pixmap cache.
const char kPlaceholderKey[] = "pageUsermode/placeholder";
constexpr int kPlaceholderSideMargin = 9;

// Empties a layout, deleting its items and the widgets still in them.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// The split-screen box's two frames and the form layout that arranges them; null parts when the box
// lacks any of them.
struct SplitParts
{
    QWidget *view = nullptr;
    QWidget *settings = nullptr;
    QFormLayout *form = nullptr;

    explicit SplitParts(const QWidget *box)
    {
        auto *holder = box->findChild<QWidget *>(QStringLiteral("horizontalWidget"));
        view = box->findChild<QWidget *>(QStringLiteral("frameView"));
        settings = box->findChild<QWidget *>(QStringLiteral("frameScreenSetting"));
        form = holder ? qobject_cast<QFormLayout *>(holder->layout()) : nullptr;
    }
    bool complete() const { return view && settings && form; }

    // Moves both frames to the given cells of the form layout; rows left empty are dropped.
    void place(int viewRow, QFormLayout::ItemRole viewRole, int settingsRow, QFormLayout::ItemRole settingsRole)
    {
        form->removeWidget(view);
        form->removeWidget(settings);
        for (int row = form->rowCount() - 1; row >= 0; --row) {
            if (!form->itemAt(row, QFormLayout::LabelRole) && !form->itemAt(row, QFormLayout::FieldRole)
                && !form->itemAt(row, QFormLayout::SpanningRole))
                form->removeRow(row);
        }
        form->setWidget(viewRow, viewRole, view);
        form->setWidget(settingsRow, settingsRole, settings);
        MCHDMIChipAdvSettingForm::arrangeWindowRows(settings, viewRow != settingsRow);
    }
};

} // namespace

struct PageUsermodeForm
{
    QHBoxLayout *horizontalLayout = nullptr;
    QFrame *frame_left = nullptr;
    QFrame *frame_right = nullptr;
    QVBoxLayout *verticalLayout = nullptr;
    QStackedWidget *stackedWidget = nullptr;
    QWidget *page_Pic = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    PlaceholderLabel *label = nullptr;
    QWidget *page_HDMI = nullptr;
    QVBoxLayout *verticalLayout_3 = nullptr;
    QWidget *page_HDMI3rd = nullptr;
    QVBoxLayout *verticalLayout_4 = nullptr;

    void setupUi(QWidget *page)
    {
        page->setObjectName(QStringLiteral("pageUsermode"));
        page->resize(657, 477);
        page->setWindowTitle(QCoreApplication::translate("pageUsermode", "Form"));
        horizontalLayout = new QHBoxLayout(page);
        horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
        horizontalLayout->setSpacing(10);
        horizontalLayout->setContentsMargins(9, 0, 0, 0);
        frame_left = named<QFrame>(page, "frame_left");
        frame_right = named<QFrame>(page, "frame_right");
        for (QFrame *frame : {frame_left, frame_right}) {
            frame->setFrameShape(QFrame::StyledPanel);
            frame->setFrameShadow(QFrame::Raised);
            horizontalLayout->addWidget(frame, 1);
        }
        verticalLayout = new QVBoxLayout(frame_right);
        verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
        verticalLayout->setContentsMargins(0, 0, 0, 0);
        stackedWidget = named<QStackedWidget>(frame_right, "stackedWidget");
        verticalLayout->addWidget(stackedWidget);

        const auto stackPage = [this](const char *name, const char *layoutName, int topAndBottom) {
            auto *held = named<QWidget>(stackedWidget, name);
            auto *layout = new QVBoxLayout(held);
            layout->setObjectName(QLatin1String(layoutName));
            layout->setContentsMargins(topAndBottom ? 9 : 0, topAndBottom, topAndBottom ? 9 : 0, topAndBottom);
            stackedWidget->addWidget(held);
            return std::make_pair(held, layout);
        };
        std::tie(page_Pic, verticalLayout_2) = stackPage("page_Pic", "verticalLayout_2", 88);
        std::tie(page_HDMI, verticalLayout_3) = stackPage("page_HDMI", "verticalLayout_3", 0);
        std::tie(page_HDMI3rd, verticalLayout_4) = stackPage("page_HDMI3rd", "verticalLayout_4", 0);
        label = named<PlaceholderLabel>(page_Pic, "label");
        label->setScaledContents(true);
        label->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
        // The margins alone size it, down to a small page.
        label->setMinimumSize(1, 1);
        verticalLayout_2->addWidget(label);
        stackedWidget->setCurrentIndex(2);
    }
};

pageUsermode::pageUsermode(QWidget *parent)
    : AbstractWidget(parent)
    , form(new PageUsermodeForm)
{
    initUsermodeResources();
    form->setupUi(this);
    leftLayout = new QVBoxLayout(form->frame_left);
    leftLayout->setContentsMargins(2, 2, 2, 2);
    QPixmap placeholder;
    if (!QPixmapCache::find(QString::fromLatin1(kPlaceholderKey), &placeholder))
        placeholder.load(QString::fromLatin1(kPlaceholder));
    form->label->setPixmap(placeholder);
    aspect = placeholder.height() == 0 ? 0 : placeholder.width() / placeholder.height();
}

pageUsermode::~pageUsermode()
{
    delete form;
}

QPixmap pageUsermode::decodePlaceholderAhead()
{
    initUsermodeResources();
    const QPixmap placeholder(QString::fromLatin1(kPlaceholder));
    if (!placeholder.isNull())
        QPixmapCache::insert(QString::fromLatin1(kPlaceholderKey), placeholder);
    return placeholder;
}

void pageUsermode::addScreenGroupBoxes(QWidget *video, QWidget *general, QWidget *colour)
{
    for (QWidget *box : {video, general, colour}) {
        if (box)
            leftLayout->addWidget(box);
    }
}

void pageUsermode::setPipSplitScreen(QWidget *box)
{
    qDebug() << "pageUsermode::setPipSplitScreen" << box;
    if (!box)
        return;
    MainWindowHelpers::takeOutOfLayouts(box);
    box->setParent(nullptr);
    // What page 2 held goes, so that a box lent again is there once.
    clearLayout(form->verticalLayout_4);
    // The box takes the page's height: its view grows with it.
    form->verticalLayout_4->addWidget(box, 1);
    form->verticalLayout_4->addItem(new QSpacerItem(20, 40, QSizePolicy::Minimum, QSizePolicy::Expanding));
    box->show();
    form->stackedWidget->setCurrentIndex(2);
}

void pageUsermode::setHdmiSplitScreen(QWidget *box)
{
    if (!box)
        return;
    SplitParts parts(box);
    if (!parts.complete())
        return;
    // The view above the settings, for the narrow right side of this page.
    parts.place(0, QFormLayout::FieldRole, 1, QFormLayout::FieldRole);
    MainWindowHelpers::takeOutOfLayouts(box);
    form->verticalLayout_3->addWidget(box);
    box->show();
    form->stackedWidget->setCurrentIndex(0);
}

void pageUsermode::restoreSplitScreenLayout()
{
    if (CardHandle::inUse().isBus())
        return;
    // Both lent boxes share the name; the HDMI chip's is the one with the form layout.
    for (QWidget *box : findChildren<QWidget *>(QStringLiteral("groupBoxSplitScreen"))) {
        SplitParts parts(box);
        if (parts.complete())
            parts.place(0, QFormLayout::FieldRole, 0, QFormLayout::LabelRole);
    }
}

void pageUsermode::setCurrentPage(int index)
{
    form->stackedWidget->setCurrentIndex(index);
    if (index == 0)
        fitPlaceholder();
}

void pageUsermode::slot_EnterNavigatPage()
{
    const QList<VDL::SCItem::VDLAbstractSCItem *> using_ = DAPI::GetUsingItemList();
    if (using_.isEmpty()) {
        setCurrentPage(0);
        return;
    }
    // The card in use, not the first one connected: with several connected the others' boxes are
    // not this card's.
    const VDL::SCItem::VDLAbstractSCItem *current = DAPI::GetCurrentUsingItem();
    if (!current)
        return;
    setCurrentPage(MainWindowHelpers::userModeStackPage(current->senderCardClass()));
}

void pageUsermode::fitPlaceholder()
{
    QWidget *page = form->page_Pic;
    const int width = page->width() - 2 * kPlaceholderSideMargin;
    const int height = page->height();
    // The largest picture of the placeholder's proportions that fits, centred.
    int side = height;
    int across = height * aspect;
    if (width < across) {
        across = width;
        side = aspect > 0 ? width / aspect : height;
    }
    side = qMax(side, 1);
    across = qMax(across, 1);
    const int sides = qMax(kPlaceholderSideMargin, (page->width() - across) / 2);
    if (QLayout *layout = page->layout())
        layout->setContentsMargins(sides, (height - side) / 2, sides, (height - side) / 2);
    form->label->setMaximumSize(across, side);
    form->label->resize(across, side);
    form->label->scaleAhead();
}

void pageUsermode::resizeEvent(QResizeEvent *event)
{
    if (form->stackedWidget->currentIndex() == 0)
        fitPlaceholder();
    AbstractWidget::resizeEvent(event);
}

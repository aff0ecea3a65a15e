/*
 * Builds the About box: the title bar on top and, below it, a grid with the icon, the program
 * text, the legal text and a Close button. The constructor takes both texts from static functions,
 * which need no dialog to work. The legal text carries the link made by legalNoticeUrl(), and a
 * click on it hands the link to the desktop to open.
 */
#include "VersionDialog.h"

#include "ICore.h"
#include "ProjectClient/ShellResources.h"

#include <VDLUIHelper.h>

#include <QBoxLayout>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QUrl>

namespace {
// Together these equal Qt::TextBrowserInteraction, which the style sheet writes to the same
// property when a label is polished; change both or neither.
const Qt::TextInteractionFlags kTextFlags = Qt::TextSelectableByMouse | Qt::LinksAccessibleByMouse
    | Qt::LinksAccessibleByKeyboard;
}

VersionDialog::VersionDialog(QWidget *parent)
    : FramlessDialog(parent, 1)
{
    ShellResources::init();
    setWindowTitle(tr("About %1").arg(Core::ICore::applicationTitle()));

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 9);
    outer->addWidget(m_titleBar);
    auto *grid = new QGridLayout;
    grid->setSizeConstraint(QLayout::SetFixedSize);
    const QMargins defaults = grid->contentsMargins();
    grid->setContentsMargins(14, defaults.top(), 14, defaults.bottom());
    grid->setColumnStretch(0, 0);
    grid->setColumnStretch(1, 1);
    grid->setVerticalSpacing(0);
    grid->setHorizontalSpacing(20);
    outer->addLayout(grid);

    setStyleSheet(QStringLiteral("QLabel { font-family: Microsoft YaHei; font-size: 14px; color: #9bacc2; "
                                 "qproperty-textInteractionFlags: 'TextBrowserInteraction'; }"));

    auto *logo = new QLabel(this);
    logo->setPixmap(QPixmap(ShellResources::kProgramIcon).scaled(128, 128, Qt::KeepAspectRatio, Qt::FastTransformation));
    grid->addWidget(logo, 0, 0);

    m_mainLabel = new QLabel(mainText(), this);
    m_mainLabel->setOpenExternalLinks(true);
    m_mainLabel->setTextInteractionFlags(kTextFlags);
    grid->addWidget(m_mainLabel, 0, 1);

    m_legalLabel = new QLabel(legalText(VDLUIHelper::appDocLocation()), this);
    m_legalLabel->setWordWrap(true);
    m_legalLabel->setTextInteractionFlags(kTextFlags);
    // linkActivated is emitted only while openExternalLinks is off, so this label leaves it off,
    // unlike the one above.
    connect(m_legalLabel, &QLabel::linkActivated, this, [](const QString &link) { QDesktopServices::openUrl(QUrl(link)); });
    grid->addWidget(m_legalLabel, 1, 1);

    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    grid->addWidget(buttons, 2, 1);
}

QString VersionDialog::legalNoticeUrl(const QString &docFolder)
{
    // Percent-encoding turns the folder C:/My Docs into C:/My%20Docs within the link.
    return QUrl::fromLocalFile(docFolder + QStringLiteral("/thirdpartylegalnotices.txt")).toString(QUrl::FullyEncoded);
}

QString VersionDialog::mainText()
{
    const QString versionLine = tr("<br/>Version %1-%2<br/>").arg(Core::ICore::buildStamp(), Core::ICore::revision());
    const QString version = versionLine.isEmpty() ? QString() : QStringLiteral("<br/>") + versionLine + QStringLiteral("<br/>");
    // The empty strings use up %3 and %4, so that the version block lands on %5.
    return tr("<h3>%1</h3>%2<br/>%3%4%5")
        .arg(Core::ICore::applicationTitle(), Core::ICore::versionString(), QString(), QString(), version);
}

QString VersionDialog::legalText(const QString &docFolder)
{
    // A single arg() call fills the markers in one pass, so a %20 inside the encoded link is not
    // taken for a marker. The encoding leaves an ampersand as it is, hence the HTML escape.
    return tr("<br/>The birth of %1 is inseparable from <a href=\"%2\"><font color = white>%3</a>.</br>")
        .arg(Core::ICore::applicationTitle(), legalNoticeUrl(docFolder).toHtmlEscaped(), tr("open source software"));
}

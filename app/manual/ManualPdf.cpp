/*
 * Parses a Markdown manual into a text document, adjusts it and prints it as an A4 PDF. One pass
 * over the blocks sets page breaks at once but only gathers the new formats for code and pictures;
 * these are applied after the pass, and printing follows. The output grows under a ".part" name
 * and takes the target's place at the end, so a picture that cannot be loaded leaves an earlier
 * PDF as it was. Messages reach the caller through `say`, on success too.
 */
#include "ManualPdf.h"

#include <QAbstractTextDocumentLayout>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QImage>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

#include <algorithm>

namespace ManualPdf {

bool write(const QString &markdownFile, const QString &pictures, const QString &pdfFile, const QString &language,
           const std::function<void(const QString &)> &say)
{
    QFile source(markdownFile);
    if (!source.open(QIODevice::ReadOnly | QIODevice::Text)) {
        say(QStringLiteral("cannot read %1").arg(markdownFile));
        return false;
    }
    const QString text = QString::fromUtf8(source.readAll());

    QPdfWriter writer(pdfFile + QStringLiteral(".part"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 16, 18, 16), QPageLayout::Millimeter);
    writer.setResolution(300);
    writer.setTitle(QFileInfo(pdfFile).completeBaseName());
    writer.setCreator(QStringLiteral("VeltraQorin V2"));

    QTextDocument document;
    // A prefix test, so "zh" and "zh_CN" alike get the font that has Chinese letters.
    QFont font(language.startsWith(QLatin1String("zh")) ? QStringLiteral("WenQuanYi Micro Hei") : QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    // The writer's page margins already leave the border; a document margin would add to it.
    document.setDocumentMargin(0);
    // Laid out in points' worth of screen pixels (96 per inch) on the page's printable area.
    const QSizeF pagePoints = writer.pageLayout().paintRect(QPageLayout::Point).size();
    // A4 less the margins is about 493 by 751 points, which makes a page of about 657 by 1002
    // units here. Picture sizes below are in the same units.
    const QSizeF page(pagePoints.width() * 96.0 / 72.0, pagePoints.height() * 96.0 / 72.0);
    document.setPageSize(page);
    document.setMarkdown(text, QTextDocument::MarkdownDialectGitHub);

    bool ok = true;
    bool firstSection = true;
    QList<QPair<QTextCursor, QTextImageFormat>> images;
    QList<QPair<QTextCursor, QTextCharFormat>> codes;
    const QString fixedFamily = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // The first second-level heading stays on the page of the title and introduction; the
        // break is set from the second one on.
        if (block.blockFormat().headingLevel() == 2) {
            if (!firstSection) {
                QTextCursor cursor(block);
                QTextBlockFormat format = block.blockFormat();
                format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
                cursor.setBlockFormat(format);
            }
            firstSection = false;
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // File names, paths and commands (the Markdown's code, set in the platform's fixed font,
            // which may be a proportional one): in a fixed-pitch font, whose letters a reader copies
            // out as written (a proportional font joins "fi" into one ligature glyph).
            const bool code = fragment.charFormat().fontFixedPitch() || fragment.charFormat().fontFamily() == fixedFamily;
            if (code && !fragment.charFormat().isImageFormat()) {
                QTextCharFormat format = fragment.charFormat();
                format.setFontFamily(QStringLiteral("Liberation Mono"));
                // The body font comes second, so letters the fixed font lacks, Chinese ones for
                // instance, are still drawn.
                format.setFontFamilies({QStringLiteral("Liberation Mono"), font.family()});
                format.setFontFixedPitch(true);
                QTextCursor cursor(&document);
                cursor.setPosition(fragment.position());
                cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
                // Only noted here: a new character format can split or join fragments, which would
                // upset the iterator walking over them.
                codes.append({cursor, format});
                continue;
            }
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat format = fragment.charFormat().toImageFormat();
            const QString name = format.name();
            // Only the file name counts, so "pictures/a.png" and "a.png" both lead to a.png in the
            // pictures folder.
            const QImage picture(QDir(pictures).filePath(QFileInfo(name).fileName()));
            if (picture.isNull()) {
                // The pass goes on, so one run names each picture that is missing.
                say(QStringLiteral("%1: no picture %2").arg(markdownFile, name));
                ok = false;
                continue;
            }
            // Stored under the name exactly as the text writes it, since the layout asks for the
            // picture by that name.
            document.addResource(QTextDocument::ImageResource, QUrl(name), picture);
            // The text width, or less for a small picture; never taller than two thirds of a page.
            qreal width = std::min<qreal>(page.width(), picture.width());
            qreal height = width * picture.height() / picture.width();
            // On a page of 657 by 1002, a picture of 600 by 1500 starts at that size, is cut to a
            // height of 668 and so gets a width of about 267; both steps keep its proportions.
            if (height > page.height() * 2 / 3) {
                height = page.height() * 2 / 3;
                width = height * picture.width() / picture.height();
            }
            format.setWidth(width);
            format.setHeight(height);
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            images.append({cursor, format});
        }
    }
    // Character formats leave the text's length alone, so the selections gathered above still fit.
    for (auto &image : images)
        image.first.setCharFormat(image.second);
    for (auto &code : codes)
        code.first.setCharFormat(code.second);
    document.print(&writer);
    if (!ok)
        return false;
    // QFile::rename does not overwrite, so the earlier PDF has to go first.
    QFile::remove(pdfFile);
    if (!QFile::rename(pdfFile + QStringLiteral(".part"), pdfFile)) {
        say(QStringLiteral("cannot write %1").arg(pdfFile));
        return false;
    }
    say(QStringLiteral("wrote %1").arg(pdfFile));
    return true;
}

} // namespace ManualPdf

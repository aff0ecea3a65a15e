#pragma once

#include <QString>

#include <functional>

// Sets a manual's Markdown text with its pictures into a PDF: a picture named in the text as
// "pictures/<file>" is taken from the pictures folder and scaled to the text width, each
// second-level heading starts a new page, and the PDF replaces an earlier one only when whole.
// What goes wrong is told through `say`; false then.
namespace ManualPdf {

bool write(const QString &markdownFile, const QString &pictures, const QString &pdfFile, const QString &language,
           const std::function<void(const QString &)> &say);

} // namespace ManualPdf

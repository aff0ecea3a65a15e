#pragma once

#include "FramlessDialog.h"

class QLabel;

// The About box: program icon, name, Qt and compiler, build stamp and revision, and the link to
// the notices of the open source software the program is built on.
class VersionDialog : public FramlessDialog
{
    Q_OBJECT
public:
    explicit VersionDialog(QWidget *parent = nullptr);

    // "file:///..." link to the notices file in `docFolder`, encoded so that no character of the
    // folder can break out of the link.
    static QString legalNoticeUrl(const QString &docFolder);
    static QString mainText();
    static QString legalText(const QString &docFolder);

    QLabel *mainLabel() const { return m_mainLabel; }
    QLabel *legalLabel() const { return m_legalLabel; }

private:
    QLabel *m_mainLabel = nullptr;
    QLabel *m_legalLabel = nullptr;
};

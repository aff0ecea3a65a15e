#pragma once

// What the HDMI and EDID dialog tests share: a wall whose card in use has an HDMI chip, file
// dialogs answered by the test, settings in the test's folder, and the tips a dialog showed.

#include "TestWall.h"

#include "hdmi/edid/HdmiFileDialog.h"

#include "ProjectClient/AppSettings.h"
#include "shell/ProgressMessageWnd.h"

#include <QStringList>
#include <QTemporaryDir>

namespace HdmiDialogTestKit {

// A classic card (class 2) with an HDMI chip and a bus card (class 16), the one at `index` in use.
inline bool loadWall(int index = 1)
{
    QJsonObject classic = TestWall::senderCard(1, 2);
    classic.insert(QStringLiteral("hdmiChipType"), 1);
    return TestWall::loadAndConnect(TestWall::wall({classic, TestWall::senderCard(2, 16)}), index);
}

// Answers the next file dialogs with `path` and remembers what they were asked.
struct FileDialogs
{
    QString answer;
    QList<HdmiFileDialog::Kind> kinds;
    QStringList starts;
    QStringList filters;
    QList<QWidget *> parents;

    FileDialogs()
    {
        HdmiFileDialog::setChooser([this](HdmiFileDialog::Kind kind, QWidget *parent, const QString &, const QString &start,
                                          const QString &filter) {
            kinds.append(kind);
            starts.append(start);
            filters.append(filter);
            parents.append(parent);
            return answer;
        });
    }
    ~FileDialogs() { HdmiFileDialog::setChooser({}); }
};

// The texts of the tips shown over `parent`, oldest first; the tips are closed.
inline QStringList takeTips(QWidget *parent)
{
    QStringList texts;
    for (ProgressMessageWnd *tip : parent->findChildren<ProgressMessageWnd *>(QString(), Qt::FindDirectChildrenOnly)) {
        texts.append(tip->text());
        delete tip;
    }
    return texts;
}

inline QByteArray edidOfCard(int channel, int index = 1)
{
    return SimWall::instance().read([&](const SimWallModel &model) {
        const SimSenderCard *card = model.card(TestWall::uuidOf(index));
        return card ? card->edidImages.value(channel) : QByteArray();
    });
}

} // namespace HdmiDialogTestKit

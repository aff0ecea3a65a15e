#pragma once

// What the tests of the setup guide's card pages share: an answerer for the pages' modal windows,
// a stand-in for the guide frame's status bar, firmware files and the call log in short form.

#include "ProjectClient/AppSettings.h"

#include "cuswidget/SelectPortAndReceiverForm.h"

#include "DAPI.h"
#include "SimWall.h"
#include "TestWall.h"
#include "VDLAbstractSCItem.h"

#include "ModalAnswererBase.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>

namespace GuideKit {

// Answers the pages' modal windows and notes each: "file|caption|filter|directory" and
// "chooser|sub-ports shown|receivers shown".
class ModalAnswerer : public ModalAnswererBase
{
public:
    bool chooserAccepts = true;

private:
    bool answerWindow(QWidget *window) override
    {
        auto *chooser = qobject_cast<SelectPortAndReceiverForm *>(window);
        if (!chooser)
            return false;
        const bool subPorts = !chooser->findChild<QWidget *>("spinBox_SubPortIndex")->isHidden();
        const bool receivers = !chooser->findChild<QWidget *>("spinBox_ReceiverIndex")->isHidden();
        note(window, QStringLiteral("chooser|%1|%2").arg(subPorts).arg(receivers));
        chooser->findChild<QPushButton *>(chooserAccepts ? "pushButton_OK" : "pushButton_Cancel")->click();
        return true;
    }
};

// Stands in for the guide frame: the status bar the guide pages report on.
class GuideBodyStandIn : public QWidget
{
public:
    GuideBodyStandIn() { m_bar = new QStatusBar(this); }
    QString message() const { return m_bar->currentMessage(); }
    void clear() { m_bar->clearMessage(); }

private:
    QStatusBar *m_bar;
};

inline QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

// "Op(arg0,arg1,...)" for every logged call, in order.
inline QStringList calls(const QList<SimOp> &only = {})
{
    QStringList lines;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (!only.isEmpty() && !only.contains(call.op))
            continue;
        QStringList args;
        for (const QVariant &arg : call.args)
            args << arg.toString();
        lines << QStringLiteral("%1(%2)").arg(simOpName(call.op), args.join(QLatin1Char(',')));
    }
    return lines;
}

// Makes the card the one in use: connected when it is not yet, else chosen among the connected.
inline bool useCard(const QUuid &uuid)
{
    const QList<VDL::SCItem::VDLAbstractSCItem *> using_ = DAPI::GetUsingItemList();
    const bool inUse = std::any_of(using_.cbegin(), using_.cend(), [&](auto *item) { return item->internalUuid() == uuid; });
    return inUse ? DAPI::SetUsingItemByInternalUuid(uuid) == DAPI::ER_Success : TestWall::connect(uuid);
}

inline int detectionPauseDepth()
{
    return VDL::SCItem::VDLSCItemManager::getInstance()->detectionPauseDepth();
}

} // namespace GuideKit

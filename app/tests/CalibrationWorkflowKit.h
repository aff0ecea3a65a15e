#pragma once

// Fixtures of the calibration page tests that run the data workflow on DemoSender_A's wall: the
// quick waits of the whole run, a fresh wall and empty work folders for each test, and what a test
// leaves behind put back.

#include "CalibrationCanvasKit.h"

#include "ProjectClient/AppSettings.h"
#include "calibration/convert/CorrectType.h"
#include "calibration/helper/CorrectDataHelper.h"
#include "calibration/manager/CorrectDataHelperManger.h"
#include "calibration/page/MCCorrect_new.h"
#include "calibration/send/TestScreenHelper.h"
#include "shell/MaskWidget.h"
#include "shell/PageNavigator.h"
#include "shell/ReCardFeatureList.h"

#include <TestToolDlg.h>

#include <QDir>
#include <QFile>

namespace calkit {

using Ops = QList<SimOp>;

// The calls made since the wall's log was cleared, of these kinds only.
inline QVector<SimCall> callsOf(const Ops &ops)
{
    QVector<SimCall> calls;
    for (const SimCall &call : SimWall::instance().callLog().entries()) {
        if (ops.contains(call.op))
            calls.append(call);
    }
    return calls;
}

inline Ops opsOf(const QVector<SimCall> &calls)
{
    Ops ops;
    for (const SimCall &call : calls)
        ops.append(call.op);
    return ops;
}

// Once a run: the services, the run's settings file, and no waits but the ones a test sets.
inline bool initWorkflowRun(const QString &settingsPath)
{
    if (!managerkit::initServices())
        return false;
    setSettingsFilePath(settingsPath);
    MCCorrect_new::setInstructionsDelay(0);
    TestScreenHelper::setStepInterval(1);
    CorrectDataHelper::setSendWaitLimit(0);
    return true;
}

// Before each test: the demo wall afresh (its state kept in statePath), the 8P type and empty
// work folders; the wall's wiring, or null.
inline VDLConnection *freshWorkflowWall(const QString &statePath)
{
    QFile::remove(statePath);
    setCurrentCorrectType(CorrectType_8P);
    VDLConnection *connection = loadDemoWall(statePath);
    QDir(CorrectManger::CorrectDataHelperManger::correctDataFolder()).removeRecursively();
    QDir(CorrectManger::CorrectDataHelperManger::defaultCorrectDataFolder()).removeRecursively();
    return connection;
}

// After each test, once the page is gone: no pattern, faults, dialogs or feature list left over.
inline void resetWorkflow()
{
    TestToolDlg::instance()->setPatternVisible(false);
    SimWall::instance().faults().clearAll();
    CorrectDataHelper::setFileDialog({});
    CorrectManger::CorrectDataHelperManger::setFolderDialog({});
    setCurrentCorrectType(CorrectType_8P);
    ReCardFeatureList::instance()->decodeFeatureList(QByteArray(ReCardFeatureList::kSize, '\0'));
    PageNavigator::instance()->maskWidget()->hide();
    // The marks live in the cards' documents, which outlive the page: each test starts without.
    CorrectManger::clearMarks();
}

} // namespace calkit

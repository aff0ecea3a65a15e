#include "WorkGuard.h"

#include "shell/ProgressMessageWnd.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QPointer>

namespace WorkGuard {

namespace {

// OK and Cancel with the close button; the first text goes to OK.
constexpr int kTwoButtons = 3;

} // namespace

Question lossQuestion(const QString &lost, const QString &cardName, const QString &keep)
{
    return {QCoreApplication::translate("WorkGuard", "%1 on %2 would be lost.").arg(lost, cardName), keep, QCoreApplication::translate("WorkGuard", "Discard")};
}

Answer ask(QWidget *parent, const Question &question, const std::function<bool()> &keep,
           const std::function<bool()> &stillOnCard)
{
    // A question asked without a page (none shown yet) goes on whatever closes meanwhile.
    const QPointer<QWidget> page(parent);
    const auto pageGone = [parent, &page] { return parent && !page; };
    const int answer =
        ProgressMessageWnd::showMessage(parent, question.text, QPixmap(), kTwoButtons, {question.keep, question.drop});
    if (pageGone() || !stillOnCard())
        return Answer::NotKept;
    if (answer == ProgressMessageWnd::kClosedResult)
        return Answer::Closed;
    if (answer != 1)
        return Answer::Dropped;
    const bool kept = keep();
    return !pageGone() && stillOnCard() && kept ? Answer::Kept : Answer::NotKept;
}

} // namespace WorkGuard

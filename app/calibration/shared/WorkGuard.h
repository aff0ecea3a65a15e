#pragma once

#include <QString>

#include <functional>

class QWidget;

// The one question asked before an action replaces or drops calibration or seam work that was not
// exported or not cured: an import of any kind, a new board size, the detection wizard's reload,
// another card's wiring. Every such action asks through here, once, and goes on only when the work
// was kept (exported, cured) or the user let it go.
namespace WorkGuard {

struct Question
{
    QString text;
    QString keep;  // the first button: export, cure
    QString drop;  // the second: the action goes on without the work
};

enum class Answer {
    Closed,   // the question was closed: the user stays with the work
    Dropped,  // the user let the work go
    Kept,     // the work was exported or cured
    NotKept,  // the export or cure asked for did not keep it, or the page turned to another card
};

// For actions no page question covers: what would be lost, on which card, and the way to keep it.
Question lossQuestion(const QString &lost, const QString &cardName, const QString &keep);

// Asks `question` once. The first button runs `keep`, which says whether it kept the work asked
// about. The question and `keep` run event loops: `stillOnCard` is asked after each (and tells the
// user when it says no), so that nothing goes on for a card the page no longer shows.
Answer ask(QWidget *parent, const Question &question, const std::function<bool()> &keep,
           const std::function<bool()> &stillOnCard);

// The action may go on: the work was kept, or the user let it go.
inline bool goesOn(Answer answer)
{
    return answer == Answer::Kept || answer == Answer::Dropped;
}

} // namespace WorkGuard

// The memory application's own window: the matches of the current search with their
// differences and origin, the concordance the editing window asks for, the segment's terms,
// and the memory itself (find, edit, delete with undo, statistics). A view over Corvane's
// session: what it shows is computed in Corvane, what it does goes through the editing
// window's own commands or through the memory the editing run uses.
//
// While the editing window is shown modally the memory window stands beside it as a window it
// owns, so that it can still be used; otherwise it is a window of its own.
#pragma once
#include <QWidget>

#include "automation/Ref.h"

class QTabWidget;

namespace corvane {
class CorvaneApplication;
struct ConcordanceResults;
}  // namespace corvane

namespace forms {
class Form;
}

namespace qtview {

class FormView;
class MatchesPane;
class ConcordancePane;
class TermsPane;
class UnitsPane;

class MemoryWindow : public QWidget {
public:
    // `language` is the interface language code.
    MemoryWindow(corvane::CorvaneApplication& application, int language);
    ~MemoryWindow() override;

    // Shows what the session holds now (matches, terms); queued after each change of the
    // session, so several changes in one step cost one refresh.
    void Refresh();
    void ShowConcordance(const corvane::ConcordanceResults& results);

    MatchesPane& matches() const { return *matches_; }
    ConcordancePane& concordance() const { return *concordance_; }
    TermsPane& terms() const { return *terms_; }
    UnitsPane& units() const { return *units_; }
    QTabWidget& tabs() const { return *tabs_; }

private:
    void QueueRefresh();
    void FollowFormWindow(forms::Form& form, FormView* view);
    void Rehome(QWidget* owner);

    corvane::CorvaneApplication& application_;
    QTabWidget* tabs_;
    MatchesPane* matches_;
    ConcordancePane* concordance_;
    TermsPane* terms_;
    UnitsPane* units_;
    bool refreshQueued_ = false;
    int watch_ = -1;
};

}  // namespace qtview

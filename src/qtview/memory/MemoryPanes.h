// The four pages of the memory window.
#pragma once
#include <QWidget>
#include <vector>

#include "corvane/MatchListing.h"
#include "corvane/MemoryStore.h"
#include "corvane/MtLookup.h"
#include "corvane/MtRtf.h"
#include "corvane/ServerState.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTextBrowser;
class QTimer;

namespace corvane {
class CorvaneApplication;
class MemorySession;
}  // namespace corvane

namespace qtview {

// Every match of the current search; the current one marked and selected as the editing
// window's match display moves; Enter, a double-click or the button insert the selected one.
// Under the matches, once it has come, the segment's machine translation: marked as such with
// its provider, without a percentage; inserted the same way, in place of the target.
class MatchesPane : public QWidget {
public:
    MatchesPane(corvane::CorvaneApplication& application, int language);
    void Show(const corvane::MemorySession* session);
    // Makes the selected match current through the editing window's match display, then
    // Get Translation; the machine translation's row puts the suggestion in the target. False
    // when there is no editing window or nothing selected.
    bool InsertSelected();
    // Takes in what machine translation has sent back (the pane's timer calls it while a
    // suggestion is awaited); true when the list changed.
    bool PollMachineTranslation();
    // The row of the machine translation; -1 while there is none.
    int machineTranslationRow() const { return mtRow_; }
    QTableWidget& table() const { return *table_; }
    QTextBrowser& details() const { return *details_; }
    const std::vector<corvane::MatchRow>& rows() const { return rows_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowDetails();
    void LookUpMachineTranslation(const corvane::MemorySession& session);
    // The suggestion for the segment shown, when it has come and is a translation.
    const corvane::MtSuggestion* ShownSuggestion() const;
    void ShowSuggestionRow();

    corvane::CorvaneApplication& application_;
    int language_;
    QLabel* status_;
    QTableWidget* table_;
    QTextBrowser* details_;
    QPushButton* insert_;
    QTimer* mtTimer_;
    std::vector<corvane::MatchRow> rows_;
    int currentRow_ = -1;
    int mtRow_ = -1;
    std::string mtLookedUp_;        // the searched segment's RTF machine translation was asked for
    corvane::MtRtfSource mtSource_;  // its formats, for the suggestion's RTF
};

// The concordance results for a phrase, source and target with the phrase marked; a field to
// search again; Enter or the button insert the selected part of a translation (the whole
// translation of the row the cursor is in when nothing is selected).
class ConcordancePane : public QWidget {
public:
    ConcordancePane(corvane::CorvaneApplication& application, int language);
    void Show(const corvane::ConcordanceResults& results);
    void SearchAgain();
    bool InsertSelection();
    QLineEdit& phrase() const { return *phrase_; }
    QTextBrowser& results() const { return *results_; }
    std::size_t hitCount() const { return hits_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    corvane::CorvaneApplication& application_;
    int language_;
    QLineEdit* phrase_;
    QTextBrowser* results_;
    std::vector<std::string> targets_;
    std::vector<corvane::ConcordanceHit> hits_;
};

// The glossary terms of the segment; Enter, a double-click or the button insert the selected
// one as Get Current Term does.
class TermsPane : public QWidget {
public:
    TermsPane(corvane::CorvaneApplication& application, int language);
    void Show(const corvane::MemorySession* session);
    bool InsertSelected();
    QTableWidget& table() const { return *table_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    corvane::CorvaneApplication& application_;
    QTableWidget* table_;
    std::vector<corvane::TermRow> rows_;
};

// The memory itself: units found by source, translation, creator and days; edit, delete and
// undo of this run's deletions and edits; the statistics in a fixed-pitch font.
class UnitsPane : public QWidget {
public:
    UnitsPane(corvane::CorvaneApplication& application, int language);
    void Find();
    // Gives the selected unit these texts; false when nothing was changed (a refusal is told).
    bool EditSelected(const std::string& source, const std::string& target);
    // The same with the texts a dialog asks for.
    bool EditSelectedInDialog();
    bool DeleteSelected();
    bool Undo();
    void ShowStatistics();

    QLineEdit& sourceField() const { return *source_; }
    QLineEdit& targetField() const { return *target_; }
    QLineEdit& creatorField() const { return *creator_; }
    QLineEdit& fromField() const { return *from_; }
    QLineEdit& toField() const { return *to_; }
    QTableWidget& table() const { return *table_; }
    QPlainTextEdit& statistics() const { return *statistics_; }
    std::size_t undoDepth() const { return undo_.size(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const corvane::UnitRecord* Selected() const;
    // Runs a change of the memory; a refusal is told in a message box and changes nothing.
    bool Change(const std::function<void()>& change);

    corvane::CorvaneApplication& application_;
    int language_;
    QLineEdit *source_, *target_, *creator_, *from_, *to_;
    QTableWidget* table_;
    QLabel* status_;
    QPlainTextEdit* statistics_;
    std::vector<corvane::UnitRecord> found_;
    std::vector<corvane::UnitRecord> undo_;  // the units as they were before each change, last on top
};

}  // namespace qtview

// The memory window's matches page.
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include "corvane/CorvaneApplication.h"
#include "corvane/Dates.h"
#include "qtview/RowListTable.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/memory/EnterKey.h"
#include "qtview/memory/MarkedText.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryTexts.h"

namespace qtview {
namespace {

// Lists the memory's matches for the searched segment, explains the selected one and inserts it
// into the editing window. Show() rebuilds rows_ and the table together, with the same row numbers
// in both. A machine translation gets a row of its own below them, known by mtRow_ and with no
// entry in rows_. It may arrive later: Show() starts the lookup, and a timer polls until there is
// an answer for the same text. The details and the insertion both test for that row before they
// use rows_.
enum Column { kValue, kSource, kTarget, kOrigin, kGlossary, kColumns };

// How often the pane looks for the machine translation it waits for; the engine works on its
// own thread, so the interface never waits for it.
constexpr int kMtPollMilliseconds = 50;

// Puts the unit's own source together again. Inserted pieces are left out because they stand only
// in the searched segment, and a Changed piece gives its old words: "a " kept and "red" changed to
// "blue" show as "a red".
QString PlainSource(const std::vector<corvane::DifferencePiece>& pieces) {
    std::string text;
    for (const auto& piece : pieces)
        if (piece.kind != corvane::DifferenceKind::Inserted) text += piece.text;
    return QString::fromStdString(text).trimmed();
}

// "who, when" with what is known of either; a dash when neither is.
QString PersonAndDate(const std::string& who, const std::string& when) {
    QStringList parts;
    if (!who.empty()) parts << QString::fromStdString(who);
    if (!when.empty()) parts << QString::fromStdString(corvane::ShownTmxDate(when));
    return parts.isEmpty() ? QString::fromUtf8("\u2014") : parts.join(", ");
}

QString OriginOf(const corvane::MatchRow& row) {
    // One known part of the change is enough to use it: with only a change date, that date is
    // shown without a name, and the creator is not put in its place.
    return row.changedAt.empty() && row.changedBy.empty() ? PersonAndDate(row.createdBy, row.createdAt)
                                                          : PersonAndDate(row.changedBy, row.changedAt);
}

// Which numbers went into the translation offered, or why none did, in the interface language;
// empty when the match differs from the segment in more than numbers.
QString NumbersNote(const corvane::NumberTransfer& transfer, int language) {
    using Placement = corvane::NumberChange::Placement;
    if (transfer.outcome == corvane::NumberTransfer::Outcome::None) return {};
    QStringList parts;
    for (const corvane::NumberChange& change : transfer.changes) {
        const QString from = QString::fromStdString(change.from);
        switch (change.placement) {
        case Placement::Replaced:
            // Listed only when the numbers really went into the translation; otherwise the note
            // names just the repeated and missing ones.
            if (transfer.Replaced()) parts << from + QString::fromUtf8(" \u2192 ") + QString::fromStdString(change.to);
            break;
        case Placement::Repeated: parts << MemoryString(MemoryText::NumberRepeated, language).arg(from); break;
        case Placement::Missing: parts << MemoryString(MemoryText::NumberMissing, language).arg(from); break;
        }
    }
    const MemoryText heading = transfer.Replaced() ? MemoryText::NumbersReplaced : MemoryText::NumbersNotReplaced;
    return MemoryString(heading, language) + parts.join(", ");
}

}  // namespace

MatchesPane::MatchesPane(corvane::CorvaneApplication& application, int language)
    : application_(application), language_(language), status_(new QLabel), table_(new QTableWidget(0, kColumns)),
      details_(new QTextBrowser), insert_(new QPushButton(MemoryString(MemoryText::Insert, language))),
      mtTimer_(new QTimer(this)) {
    mtTimer_->setInterval(kMtPollMilliseconds);
    connect(mtTimer_, &QTimer::timeout, this, [this] { PollMachineTranslation(); });
    table_->setObjectName("matchTable");
    details_->setObjectName("matchDetails");
    insert_->setObjectName("insertMatch");
    table_->setHorizontalHeaderLabels({MemoryString(MemoryText::Value, language), MemoryString(MemoryText::Source, language),
                                       MemoryString(MemoryText::Translation, language),
                                       MemoryString(MemoryText::Origin, language),
                                       MemoryString(MemoryText::Glossary, language)});
    MakeRowList(*table_);
    // Without a section this sets all columns, so it has to come before the two calls that let the
    // text columns share the remaining width.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setSectionResizeMode(kSource, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(kTarget, QHeaderView::Stretch);
    // Lets eventFilter() take Enter as an insertion while the table has the focus.
    table_->installEventFilter(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(status_);
    layout->addWidget(table_, 2);
    layout->addWidget(details_, 3);
    layout->addWidget(new QLabel(MemoryString(MemoryText::Legend, language)));
    layout->addWidget(insert_);
    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { ShowDetails(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { InsertSelected(); });
    connect(insert_, &QPushButton::clicked, this, [this] { InsertSelected(); });
    // Comes last because it uses the widgets and the timer made above. It leaves an empty table
    // and the text for no search.
    Show(nullptr);
}

void MatchesPane::Show(const corvane::MemorySession* session) {
    // A null or closed session counts as no matches, so the pane can be cleared by the same path
    // that fills it.
    rows_ = session && session->IsOpen() ? corvane::ListMatches(*session) : std::vector<corvane::MatchRow>{};
    const bool searched = session && session->IsOpen() && session->Searched();
    status_->setText(!searched        ? MemoryString(MemoryText::NoSearch, language_)
                     : rows_.empty() ? MemoryString(MemoryText::NoMatches, language_)
                                     : QString::fromStdString(session->SearchedText()));
    // Comes before the rows are built, so that a suggestion already at hand for this text is added
    // by ShowSuggestionRow() below without waiting for the timer.
    if (searched) LookUpMachineTranslation(*session);
    // Filling and selecting would otherwise call ShowDetails() while the table is half built. The
    // signals stay off until the function returns, which is why it calls ShowDetails() itself at
    // the end.
    QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(rows_.size()));
    currentRow_ = -1;
    // The old suggestion row is no longer valid once the table is rebuilt; ShowSuggestionRow()
    // sets the index again if there is something to show.
    mtRow_ = -1;
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const corvane::MatchRow& row = rows_[static_cast<std::size_t>(r)];
        const QStringList cells{QString::number(row.score) + "%", PlainSource(row.source), QString::fromStdString(row.offered),
                                OriginOf(row), row.glossaryHit ? MemoryString(MemoryText::Yes, language_) : QString()};
        for (int c = 0; c < kColumns; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            QFont font = item->font();
            font.setBold(row.current);  // the match Get Translation takes
            item->setFont(font);
            // The table takes ownership of the item and deletes the one it replaces.
            table_->setItem(r, c, item);
        }
        if (row.current) currentRow_ = r;
    }
    if (currentRow_ >= 0) table_->selectRow(currentRow_);
    ShowSuggestionRow();
    insert_->setEnabled(table_->rowCount() > 0);
    ShowDetails();
}

void MatchesPane::LookUpMachineTranslation(const corvane::MemorySession& session) {
    corvane::MtLookup& mt = application_.MachineTranslation();
    // The same segment is not looked up twice in a row, so Show() can be called again for one
    // search without a new request.
    if (!mt.Enabled() || session.SearchedRtf() == mtLookedUp_) return;
    mtLookedUp_ = session.SearchedRtf();
    // Kept for later as well: its text tells whether an answer belongs to this segment, and
    // InsertSelected() needs it to build the RTF.
    mtSource_ = corvane::MtSourceOfRtf(mtLookedUp_);
    const auto info = session.memory().Info();
    mt.LookUp(mtSource_.segment, info.sourceLanguage, info.targetLanguage);
    // Starting a timer that already runs only begins its interval anew, so a new segment needs no
    // stop first.
    mtTimer_->start();
}

const corvane::MtSuggestion* MatchesPane::ShownSuggestion() const {
    if (mtLookedUp_.empty()) return nullptr;
    const corvane::MtLookup& mt = application_.MachineTranslation();
    const corvane::MtSuggestion* suggestion = mt.Suggestion();
    // A suggestion for any other text is not shown, for instance one still held from an earlier
    // segment. The comparison uses the segment's plain text, not its RTF.
    if (!suggestion || mt.SourceText() != mtSource_.segment.Text()) return nullptr;
    // An answer with another status counts as none, so it never gets a row.
    return suggestion->status == corvane::MtStatus::Translated ? suggestion : nullptr;
}

// Returns true only for the poll that adds the row; while waiting, after a failed answer or once
// the row stands, it returns false.
bool MatchesPane::PollMachineTranslation() {
    corvane::MtLookup& mt = application_.MachineTranslation();
    mt.Poll();
    const corvane::MtSuggestion* suggestion = mt.Suggestion();
    if (suggestion && mt.SourceText() == mtSource_.segment.Text()) mtTimer_->stop();  // answered, one way or another
    // A set mtRow_ means that the suggestion has its row already; without this test a further poll
    // would add a second one.
    if (mtRow_ >= 0 || !ShownSuggestion()) return false;
    {
        // The block ends the silence before selectRow() below, so that a selection made there is
        // signalled as usual.
        QSignalBlocker quiet(table_);
        ShowSuggestionRow();
    }
    insert_->setEnabled(true);
    // A row the user already has selected is kept; the suggestion is selected only when there is
    // no current row.
    if (table_->currentRow() < 0) table_->selectRow(mtRow_);
    ShowDetails();
    return true;
}

// Below the memory's matches, in italics, with no value: it is no match.
void MatchesPane::ShowSuggestionRow() {
    const corvane::MtSuggestion* suggestion = ShownSuggestion();
    if (!suggestion) return;
    // The count before growing is the index of the new row: below three matches, rows 0 to 2, the
    // suggestion gets row 3.
    mtRow_ = table_->rowCount();
    table_->setRowCount(mtRow_ + 1);
    const QString origin = MemoryString(MemoryText::MachineTranslation, language_) + " (" +
                           QString::fromStdString(suggestion->provider) + ")";
    const QStringList cells{QString(), QString::fromStdString(mtSource_.segment.Text()).trimmed(),
                            QString::fromStdString(suggestion->target.Text()), origin, QString()};
    for (int c = 0; c < kColumns; ++c) {
        auto* item = new QTableWidgetItem(cells[c]);
        QFont font = item->font();
        font.setItalic(true);
        item->setFont(font);
        table_->setItem(mtRow_, c, item);
    }
}

void MatchesPane::ShowDetails() {
    const int r = table_->currentRow();
    // Both values are -1 when nothing is selected and there is no suggestion, hence the test for r
    // >= 0. This row has to be handled before the check against rows_, which has no entry for it.
    if (r >= 0 && r == mtRow_) {
        const corvane::MtSuggestion* suggestion = ShownSuggestion();
        if (!suggestion) return;
        QString html = "<p><i>" + (MemoryString(MemoryText::MachineTranslation, language_) + " (" +
                                   QString::fromStdString(suggestion->provider) + ")").toHtmlEscaped() + "</i></p>";
        html += "<p>" + QString::fromStdString(suggestion->target.Text()).toHtmlEscaped() + "</p>";
        if (!suggestion->message.empty())
            html += "<p style='color:#555'>" + QString::fromStdString(suggestion->message).toHtmlEscaped() + "</p>";
        details_->setHtml(html);
        return;
    }
    // With no usable row the details are emptied, so they do not go on describing a match that is
    // gone.
    if (r < 0 || r >= static_cast<int>(rows_.size())) {
        details_->clear();
        return;
    }
    const corvane::MatchRow& row = rows_[static_cast<std::size_t>(r)];
    QString html = "<p><b>" + QString::number(row.score) + "%</b>";
    if (row.glossaryHit) html += " &nbsp; " + MemoryString(MemoryText::Glossary, language_).toHtmlEscaped();
    html += "</p><p>" + DifferencesHtml(row.source) + "</p>";
    // The translation as Get Translation inserts it, the segment's numbers marked in it.
    html += "<p>" + ReplacedNumbersHtml(row.offered, row.replacedNumbers) + "</p>";
    const QString numbers = NumbersNote(row.numbers, language_);
    if (!numbers.isEmpty()) html += "<p style='color:#246'>" + numbers.toHtmlEscaped() + "</p>";
    html += "<p style='color:#555'>" + MemoryString(MemoryText::Created, language_).toHtmlEscaped() + ": " +
            PersonAndDate(row.createdBy, row.createdAt).toHtmlEscaped();
    // A change date equal to the creation date adds nothing and is left out, so the second line
    // appears only for units changed later.
    if (!row.changedAt.empty() && row.changedAt != row.createdAt)
        html += "<br>" + MemoryString(MemoryText::Changed, language_).toHtmlEscaped() + ": " +
                PersonAndDate(row.changedBy, row.changedAt).toHtmlEscaped();
    html += "<br>" + QString::fromStdString(row.file).toHtmlEscaped() + "</p>";
    details_->setHtml(html);
}

bool MatchesPane::InsertSelected() {
    const int r = table_->currentRow();
    if (r >= 0 && r == mtRow_) {
        const corvane::MtSuggestion* suggestion = ShownSuggestion();
        // The memory's match display has no entry for a machine translation, so it is not stepped
        // to but put in place of all the target box holds.
        return suggestion && EditingWindowLink::ReplaceTarget(corvane::RtfOfSuggestion(mtSource_, suggestion->target));
    }
    if (r < 0 || r >= static_cast<int>(rows_.size()) || !EditingWindowLink::Available()) return false;
    // Through the editing window's match display, so its captions follow, then Get Translation.
    const int steps = currentRow_ < 0 ? 0 : r - currentRow_;
    // If the window or its button is not found, "Get" is not clicked, as it would take a match
    // other than the selected one.
    if (steps != 0 && !EditingWindowLink::StepMatches(steps)) return false;
    return EditingWindowLink::ClickMemoryButton("Get");
}

bool MatchesPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && IsEnterPress(*event)) {
        InsertSelected();
        // Enter is used up whether or not the insertion worked, so the table does not handle it
        // too.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qtview

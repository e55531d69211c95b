// The memory window's terms page.
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "corvane/CorvaneApplication.h"
#include "qtview/RowListTable.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/memory/EnterKey.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryTexts.h"

namespace qtview {

// Lists the session's glossary terms in a table and puts the selected one into the editing
// window's target. Show refills rows_ and the table together, so a table row number is also an
// index into rows_. A double-click, the button and Enter all end in InsertSelected, which depends
// on that match.
TermsPane::TermsPane(corvane::CorvaneApplication& application, int language)
    : application_(application), table_(new QTableWidget(0, 4)) {
    table_->setObjectName("termTable");
    table_->setHorizontalHeaderLabels({MemoryString(MemoryText::Term, language), MemoryString(MemoryText::Translation, language),
                                       MemoryString(MemoryText::PartOfSpeech, language),
                                       MemoryString(MemoryText::Note, language)});
    MakeRowList(*table_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    // Key presses go to the focused table, not to this pane, so Enter has to be caught by a
    // filter.
    table_->installEventFilter(this);
    auto* insert = new QPushButton(MemoryString(MemoryText::Insert, language));
    insert->setObjectName("insertTerm");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(insert);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { InsertSelected(); });
    connect(insert, &QPushButton::clicked, this, [this] { InsertSelected(); });
}

// A null or closed session empties the list.
void TermsPane::Show(const corvane::MemorySession* session) {
    rows_ = session && session->IsOpen() ? corvane::ListTerms(*session) : std::vector<corvane::TermRow>{};
    QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (int r = 0; r < static_cast<int>(rows_.size()); ++r) {
        const corvane::TermRow& row = rows_[static_cast<std::size_t>(r)];
        const QStringList cells{QString::fromStdString(row.source), QString::fromStdString(row.target),
                                QString::fromStdString(row.partOfSpeech), QString::fromStdString(row.note)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            QFont font = item->font();
            font.setBold(row.current);
            item->setFont(font);
            table_->setItem(r, c, item);
        }
        // A row that is still current after the refill keeps its place; the session's current term
        // is selected only when the table has no current row.
        if (row.current && table_->currentRow() < 0) table_->selectRow(r);
    }
}

bool TermsPane::InsertSelected() {
    const int r = table_->currentRow();
    if (r < 0 || r >= static_cast<int>(rows_.size()) || !EditingWindowLink::Available()) return false;
    auto memory = application_.TranslationMemory();
    if (!memory) return false;
    // The chosen term becomes the current one, then Get Current Term types it as its button does.
    int current = 0;
    // With no row marked current, stepping starts from row 0.
    for (int i = 0; i < static_cast<int>(rows_.size()); ++i)
        if (rows_[static_cast<std::size_t>(i)].current) current = i;
    auto terms = memory->SearchResult()->Terms();
    // At most one of the two loops runs: from row 1 to row 3 takes two MoveNext calls, from 3 to 1
    // two MovePrevious calls. This needs rows_ in the order in which Terms steps.
    for (int i = current; i < r; ++i) terms->MoveNext();
    for (int i = current; i > r; --i) terms->MovePrevious();
    if (EditingWindowLink::ClickMemoryButton("CurrentTerm")) return true;
    // The button follows the memory every two seconds; until it does, the term is typed alike.
    return EditingWindowLink::TypeIntoTarget(rows_[static_cast<std::size_t>(r)].target);
}

bool TermsPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && IsEnterPress(*event)) {
        InsertSelected();
        // Enter is consumed even when nothing could be inserted, so the table never handles it
        // itself.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qtview

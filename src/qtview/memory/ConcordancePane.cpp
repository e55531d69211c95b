// The memory window's concordance page.
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextTable>
#include <QVBoxLayout>

#include "automation/Error.h"
#include "corvane/CorvaneApplication.h"
#include "qtview/memory/EditingWindowLink.h"
#include "qtview/memory/EnterKey.h"
#include "qtview/memory/MarkedText.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryTexts.h"

namespace qtview {

// Searches the memory for a phrase and types a found translation into the editing window.
// SearchAgain() only starts a search; the page fills when Show() is handed the results, which sets
// the table and targets_ in the same order. InsertSelection() relies on that pairing when nothing
// is selected, so the two have to change together. The button and Enter in the results both lead
// to it, while Return in the phrase field searches.
ConcordancePane::ConcordancePane(corvane::CorvaneApplication& application, int language)
    : application_(application), language_(language), phrase_(new QLineEdit), results_(new QTextBrowser) {
    phrase_->setObjectName("concordancePhrase");
    results_->setObjectName("concordanceResults");
    auto* search = new QPushButton(MemoryString(MemoryText::Search, language));
    auto* insert = new QPushButton(MemoryString(MemoryText::InsertSelection, language));
    insert->setObjectName("insertFragment");
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(MemoryString(MemoryText::Phrase, language));
    label->setBuddy(phrase_);
    row->addWidget(label);
    row->addWidget(phrase_, 1);
    row->addWidget(search);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(results_, 1);
    layout->addWidget(insert);
    // Enter is to insert while the results have the focus, so eventFilter() has to see the key
    // before the browser does.
    results_->installEventFilter(this);
    connect(phrase_, &QLineEdit::returnPressed, this, [this] { SearchAgain(); });
    connect(search, &QPushButton::clicked, this, [this] { SearchAgain(); });
    connect(insert, &QPushButton::clicked, this, [this] { InsertSelection(); });
    results_->setPlainText(MemoryString(MemoryText::NoConcordance, language));
}

void ConcordancePane::Show(const corvane::ConcordanceResults& results) {
    phrase_->setText(QString::fromStdString(results.phrase));
    hits_ = results.hits;
    // Emptied before the test for no hits, so that a search without matches leaves no translations
    // of the previous one behind.
    targets_.clear();
    if (hits_.empty()) {
        results_->setPlainText(MemoryString(MemoryText::NoMatches, language_));
        return;
    }
    QString html = "<table width='100%' cellspacing='0' cellpadding='4' border='1' style='border-color:#bbb'><tr><th>" +
                   MemoryString(MemoryText::Source, language_).toHtmlEscaped() + "</th><th>" +
                   MemoryString(MemoryText::Translation, language_).toHtmlEscaped() + "</th></tr>";
    for (const corvane::ConcordanceHit& hit : hits_) {
        const std::string& source = hit.unit.source.text;
        const std::string& target = hit.unit.target.text;
        // The phrase is looked for in both languages, and MarkedHtml() escapes the texts, so they
        // can go straight into the table cells.
        html += "<tr><td>" + MarkedHtml(source, corvane::PhraseOccurrences(source, results.phrase)) + "</td><td>" +
                MarkedHtml(target, corvane::PhraseOccurrences(target, results.phrase)) + "</td></tr>";
        // The plain text, without marks or escapes, is what gets typed. Entry n belongs to table
        // row n + 1, below the headings.
        targets_.push_back(target);
    }
    results_->setHtml(html + "</table>");
}

void ConcordancePane::SearchAgain() {
    const std::string phrase = phrase_->text().trimmed().toStdString();
    if (phrase.empty()) return;
    try {
        // Without a memory nothing happens and the old results stay. An automation::Error shows
        // its description in their place; other exceptions pass through to the caller.
        if (auto memory = application_.TranslationMemory()) memory->ConcordanceSearch(phrase);
    } catch (const automation::Error& error) {
        results_->setPlainText(QString::fromStdString(error.description()));
    }
}

bool ConcordancePane::InsertSelection() {
    QTextCursor cursor = results_->textCursor();
    // Qt gives paragraph breaks in a selection as U+2029; they become spaces, so that text
    // selected across paragraphs is typed as one.
    std::string fragment = cursor.selectedText().replace(QChar::ParagraphSeparator, ' ').trimmed().toStdString();
    if (fragment.empty()) {
        // No selection: the translation in the row the cursor is in.
        QTextTable* table = cursor.currentTable();
        if (!table) return false;
        // In the first hit's row, row() is 1 and the index 0. In the headings the index is -1,
        // which the next test turns away.
        const int row = table->cellAt(cursor).row() - 1;  // the first row holds the headings
        if (row < 0 || row >= static_cast<int>(targets_.size())) return false;
        fragment = targets_[static_cast<std::size_t>(row)];
    }
    return EditingWindowLink::TypeIntoTarget(fragment);
}

bool ConcordancePane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == results_ && IsEnterPress(*event)) {
        InsertSelection();
        // The key is used up even when nothing could be inserted, so the browser does not act on
        // it as well.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qtview

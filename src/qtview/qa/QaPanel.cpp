// The quality checks' window: running the checks, the findings' table, going to a finding.
#include "qtview/qa/QaPanel.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>

namespace qtview {
namespace {

// The numeric value of each enumerator picks its row in QaString's table, so both lists must keep
// the same order, and a new text needs a row at the matching position.
enum class QaText { Title, Run, Check, Severity, Slide, Place, Message, Findings };
using Row = std::array<const char*, 4>;  // en, fr, de, es

QString QaString(QaText text, int language) {
    static const std::array<Row, 8> table{{
        {"Quality Checks", "Contrôle qualité", "Qualitätsprüfung", "Control de calidad"},
        {"&Run Checks", "&Lancer le contrôle", "&Prüfen", "&Comprobar"},
        {"Check", "Contrôle", "Prüfung", "Control"},
        {"Severity", "Gravité", "Schwere", "Gravedad"},
        {"Slide", "Diapositive", "Folie", "Diapositiva"},
        {"Place", "Emplacement", "Stelle", "Lugar"},
        {"Message", "Message", "Meldung", "Mensaje"},
        {"%1 findings", "%1 résultats", "%1 Befunde", "%1 resultados"},
    }};
    // Codes 1, 2 and 4 select columns 1, 2 and 3; every other code, 3 included, falls back to
    // English in column 0.
    const int column = language == 1 ? 1 : language == 2 ? 2 : language == 4 ? 3 : 0;
    return QString::fromUtf8(table[static_cast<std::size_t>(text)][static_cast<std::size_t>(column)]);
}

// The order must match the header labels set in the constructor. kColumns stays last, so that its
// value, 5, is the table's column count.
enum Column { kCheck, kSeverity, kSlide, kPlace, kMessage, kColumns };
constexpr int kRowIndexRole = Qt::UserRole + 1;  // the row's index into Rows(), kept through sorting

}  // namespace

// The table and the label start without a parent; the layout installed on this widget adopts them,
// and they are then deleted with it. The language is kept because Show words the summary anew
// after each run.
QaPanel::QaPanel(QaPanelLink link, int language)
    : QWidget(nullptr, Qt::Window), link_(std::move(link)), language_(language), table_(new QTableWidget(0, kColumns)),
      summary_(new QLabel) {
    setObjectName("qaPanel");
    setWindowTitle(QaString(QaText::Title, language));
    table_->setHorizontalHeaderLabels({QaString(QaText::Check, language), QaString(QaText::Severity, language),
                                       QaString(QaText::Slide, language), QaString(QaText::Place, language),
                                       QaString(QaText::Message, language)});
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setStretchLastSection(true);
    table_->setSortingEnabled(true);
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { OpenRow(row); });
    auto* run = new QPushButton(QaString(QaText::Run, language));
    run->setObjectName("runChecks");
    connect(run, &QPushButton::clicked, this, [this] { RunChecks(); });
    auto* top = new QHBoxLayout;
    top->addWidget(run);
    top->addWidget(summary_, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(table_);
    resize(720, 320);
}

// Without a run function nothing happens, and the findings already shown stay.
void QaPanel::RunChecks() {
    if (link_.run) Show(link_.run());
}

void QaPanel::Show(std::vector<QaRow> rows) {
    rows_ = std::move(rows);
    // With sorting on, setting an item in the sorted column could move its row at once, and the
    // remaining cells for r would land in another finding's row.
    table_->setSortingEnabled(false);  // rows filled in order, then sorted as the header says
    table_->clearContents();
    table_->setRowCount(static_cast<int>(rows_.size()));
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const QaRow& row = rows_[i];
        const int r = static_cast<int>(i);
        auto* check = new QTableWidgetItem(row.check);
        check->setData(kRowIndexRole, r);
        table_->setItem(r, kCheck, check);
        table_->setItem(r, kSeverity, new QTableWidgetItem(row.severity));
        auto* slide = new QTableWidgetItem;
        // Stored as an int, slide 10 sorts after slide 9; as text, "10" would come before "9".
        slide->setData(Qt::DisplayRole, row.slide);  // sorted as a number
        table_->setItem(r, kSlide, slide);
        table_->setItem(r, kPlace, new QTableWidgetItem(row.place));
        table_->setItem(r, kMessage, new QTableWidgetItem(row.message));
    }
    // This sorts at once by the header's current column, so from here on a table row number no
    // longer equals an index into rows_.
    table_->setSortingEnabled(true);
    table_->resizeColumnsToContents();
    summary_->setText(QaString(QaText::Findings, language_).arg(rows_.size()));
}

// Translates the visible row through the index stored in its check cell: if sorting put finding 3
// at the top, row 0 opens rows_[3]. A row without an item, or a missing open function, does
// nothing.
void QaPanel::OpenRow(int tableRow) {
    const QTableWidgetItem* item = table_->item(tableRow, kCheck);
    if (!item || !link_.open) return;
    const int index = item->data(kRowIndexRole).toInt();
    if (index >= 0 && index < static_cast<int>(rows_.size())) link_.open(rows_[static_cast<std::size_t>(index)]);
}

}  // namespace qtview

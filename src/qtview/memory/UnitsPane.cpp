// The memory window's page for the memory itself.
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <stdexcept>

#include "automation/Error.h"
#include "corvane/CorvaneApplication.h"
#include "corvane/Dates.h"
#include "corvane/MemoryUnits.h"
#include "qtview/RowListTable.h"
#include "qtview/memory/MemoryPanes.h"
#include "qtview/memory/MemoryTexts.h"

namespace qtview {
namespace {

constexpr std::size_t kShownUnits = 500;  // units listed at most; a narrower search finds the rest
// The header labels and the cells that Find fills follow this order. kColumns is not a column but
// their count, 5, so a new column goes before it and needs a label and a cell at the same place.
enum Column { kSource, kTarget, kCreator, kCreated, kChanged, kColumns };

// "2026-12-29" or "20261229" as YYYYMMDD; empty stays empty.
std::string DayOf(const QString& field) {
    QString digits = field.trimmed();
    digits.remove('-');
    return digits.toStdString();
}

QLineEdit* Field(const char* name) {
    auto* field = new QLineEdit;
    field->setObjectName(name);
    field->setClearButtonEnabled(true);
    return field;
}

}  // namespace

// The widgets and inner layouts are made without parents and belong to the pane once they are
// added to the QVBoxLayout made with `this`. Anything new has to go into one of these layouts too,
// or it is neither shown in the pane nor deleted with it.
UnitsPane::UnitsPane(corvane::CorvaneApplication& application, int language)
    : application_(application), language_(language), source_(Field("unitSource")), target_(Field("unitTarget")),
      creator_(Field("unitCreator")), from_(Field("unitFrom")), to_(Field("unitTo")), table_(new QTableWidget(0, kColumns)),
      status_(new QLabel), statistics_(new QPlainTextEdit) {
    from_->setPlaceholderText(MemoryString(MemoryText::DayFormat, language));
    to_->setPlaceholderText(MemoryString(MemoryText::DayFormat, language));
    auto* fields = new QGridLayout;
    // Each label and field take two grid cells: column 1 puts the label in cell 2 and the field in
    // cell 3. The day range fills cells 2 and 3 of row 1 by hand, because two fields and a label
    // share one cell there.
    auto addField = [&](int row, int column, MemoryText label, QLineEdit* field) {
        auto* caption = new QLabel(MemoryString(label, language));
        caption->setBuddy(field);
        fields->addWidget(caption, row, column * 2);
        fields->addWidget(field, row, column * 2 + 1);
    };
    addField(0, 0, MemoryText::SourceContains, source_);
    addField(0, 1, MemoryText::TargetContains, target_);
    addField(1, 0, MemoryText::Creator, creator_);
    auto* days = new QHBoxLayout;
    days->addWidget(from_);
    auto* toLabel = new QLabel(MemoryString(MemoryText::To, language));
    toLabel->setBuddy(to_);
    days->addWidget(toLabel);
    days->addWidget(to_);
    auto* fromLabel = new QLabel(MemoryString(MemoryText::From, language));
    fromLabel->setBuddy(from_);
    fields->addWidget(fromLabel, 1, 2);
    fields->addLayout(days, 1, 3);

    table_->setObjectName("unitTable");
    table_->setHorizontalHeaderLabels({MemoryString(MemoryText::Source, language), MemoryString(MemoryText::Translation, language),
                                       MemoryString(MemoryText::Creator, language).remove(':').trimmed(),
                                       MemoryString(MemoryText::Created, language),
                                       MemoryString(MemoryText::Changed, language)});
    MakeRowList(*table_);
    // The call without a section sets the mode of all columns, so it comes before the two that let
    // source and target share the spare width; after them it would undo the stretching.
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    table_->horizontalHeader()->setSectionResizeMode(kSource, QHeaderView::Stretch);
    table_->horizontalHeader()->setSectionResizeMode(kTarget, QHeaderView::Stretch);
    // Delete, Undo and Return are typed while the table has the focus, so the pane watches the
    // table's events in eventFilter.
    table_->installEventFilter(this);

    statistics_->setObjectName("memoryStatistics");
    statistics_->setReadOnly(true);
    statistics_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    statistics_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* find = new QPushButton(MemoryString(MemoryText::Find, language));
    auto* edit = new QPushButton(MemoryString(MemoryText::Edit, language));
    auto* remove = new QPushButton(MemoryString(MemoryText::Delete, language));
    auto* undo = new QPushButton(MemoryString(MemoryText::Undo, language));
    auto* statistics = new QPushButton(MemoryString(MemoryText::Statistics, language));
    find->setDefault(true);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {find, edit, remove, undo, statistics}) buttons->addWidget(b);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addWidget(status_);
    layout->addWidget(table_, 3);
    layout->addWidget(statistics_, 2);
    for (QLineEdit* field : {source_, target_, creator_, from_, to_})
        connect(field, &QLineEdit::returnPressed, this, [this] { Find(); });
    connect(find, &QPushButton::clicked, this, [this] { Find(); });
    connect(edit, &QPushButton::clicked, this, [this] { EditSelectedInDialog(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { EditSelectedInDialog(); });
    connect(remove, &QPushButton::clicked, this, [this] { DeleteSelected(); });
    connect(undo, &QPushButton::clicked, this, [this] { Undo(); });
    connect(statistics, &QPushButton::clicked, this, [this] { ShowStatistics(); });
}

// Fills found_ and the table from the search fields. Row r of the table shows found_[r], and
// Selected depends on that match, so the two must be replaced together.
void UnitsPane::Find() {
    auto memory = application_.TranslationMemory();
    if (!memory) return;
    const corvane::UnitFilter filter{source_->text().toStdString(), target_->text().toStdString(),
                                     creator_->text().trimmed().toStdString(), DayOf(from_->text()), DayOf(to_->text())};
    corvane::FoundUnits found;
    try {
        // The result goes into a local first: when the search throws, found_ and the table still
        // hold the last list that worked, and only the status line changes.
        found = corvane::FindUnits(memory->session().memory(), filter, kShownUnits);
    } catch (const std::exception& error) {
        status_->setText(QString::fromUtf8(error.what()));
        return;
    }
    found_ = std::move(found.units);
    // When there are more matches than the limit, the status says so instead of giving a number,
    // since 500 would look like the whole count.
    status_->setText(found.more ? MemoryString(MemoryText::MoreUnits, language_) : QString::number(found_.size()));
    // Keeps the table's own signals from running slots while its rows are only partly replaced.
    QSignalBlocker quiet(table_);
    table_->setRowCount(static_cast<int>(found_.size()));
    for (int r = 0; r < static_cast<int>(found_.size()); ++r) {
        const corvane::UnitRecord& unit = found_[static_cast<std::size_t>(r)];
        const QStringList cells{QString::fromStdString(unit.source.text), QString::fromStdString(unit.target.text),
                                QString::fromStdString(unit.createdBy),
                                QString::fromStdString(corvane::ShownTmxDate(unit.createdAt)),
                                QString::fromStdString(unit.changedBy + " " + corvane::ShownTmxDate(unit.changedAt))};
        for (int c = 0; c < kColumns; ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (!found_.empty()) table_->selectRow(0);
}

// Null when no row is current. The pointer leads into found_ and goes stale when Find replaces the
// list, so callers take what they need from it before that.
const corvane::UnitRecord* UnitsPane::Selected() const {
    const int r = table_->currentRow();
    return r >= 0 && r < static_cast<int>(found_.size()) ? &found_[static_cast<std::size_t>(r)] : nullptr;
}

// Runs one change to the memory and then searches again, so the table shows what the memory now
// holds. Edit, delete and undo all pass through here; false means the change threw and the user
// has been told, and the list stays as it was.
bool UnitsPane::Change(const std::function<void()>& change) {
    try {
        change();
    } catch (const std::exception& error) {
        // ReadOnlyError, StoreError and the application's own errors: nothing was changed.
        QMessageBox::warning(this, MemoryString(MemoryText::CannotChange, language_), QString::fromUtf8(error.what()));
        return false;
    }
    // Read before Find, which selects row 0. If deleting row 2 of five leaves four rows, row 2 is
    // selected again and holds the next unit; if row 4 was deleted, 4 is not below the new row
    // count and the first row stays selected.
    const int row = table_->currentRow();
    Find();
    if (row >= 0 && row < table_->rowCount()) table_->selectRow(row);
    return true;
}

bool UnitsPane::EditSelected(const std::string& source, const std::string& target) {
    const corvane::UnitRecord* unit = Selected();
    auto memory = application_.TranslationMemory();
    if (!unit || !memory) return false;
    const corvane::UnitId id = unit->id;
    return Change([&] {
        // EditUnit's result goes on the undo stack, and Undo later hands it to RestoreUnit. If
        // EditUnit throws, push_back is not reached, so no entry stands for an edit that failed.
        undo_.push_back(corvane::EditUnit(memory->session().memory(), id, source, target, application_.settings().userName,
                                          corvane::NowTmxDate()));
    });
}

bool UnitsPane::EditSelectedInDialog() {
    const corvane::UnitRecord* unit = Selected();
    if (!unit) return false;
    QDialog dialog(this);
    dialog.setWindowTitle(MemoryString(MemoryText::EditUnit, language_));
    auto* source = new QPlainTextEdit(QString::fromStdString(unit->source.text));
    auto* target = new QPlainTextEdit(QString::fromStdString(unit->target.text));
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    auto* form = new QFormLayout(&dialog);
    form->addRow(MemoryString(MemoryText::SourceContains, language_), source);
    form->addRow(MemoryString(MemoryText::TargetContains, language_), target);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    dialog.resize(520, 300);
    if (dialog.exec() != QDialog::Accepted) return false;
    // EditSelected asks for the selected unit again, so the pointer taken before the dialog's
    // event loop ran is not used after it.
    return EditSelected(source->toPlainText().toStdString(), target->toPlainText().toStdString());
}

bool UnitsPane::DeleteSelected() {
    const corvane::UnitRecord* unit = Selected();
    auto memory = application_.TranslationMemory();
    if (!unit || !memory) return false;
    const corvane::UnitId id = unit->id;
    return Change([&] {
        undo_.push_back(corvane::DeleteUnit(memory->session().memory(), id, application_.settings().userName,
                                            corvane::NowTmxDate()));
    });
}

bool UnitsPane::Undo() {
    auto memory = application_.TranslationMemory();
    if (undo_.empty() || !memory) return false;
    // Copied here and popped only after Change succeeds: a restore that throws leaves the entry on
    // the stack for another try.
    const corvane::UnitRecord before = undo_.back();
    if (!Change([&] { corvane::RestoreUnit(memory->session().memory(), before); })) return false;
    undo_.pop_back();
    return true;
}

void UnitsPane::ShowStatistics() {
    auto memory = application_.TranslationMemory();
    if (!memory) return;
    try {
        // The figures are for the whole memory; the search fields are not passed on.
        statistics_->setPlainText(QString::fromStdString(corvane::StatisticsAsText(corvane::StatisticsOf(memory->session().memory()))));
    } catch (const std::exception& error) {
        statistics_->setPlainText(QString::fromUtf8(error.what()));
    }
}

// Returning true keeps a handled key from the table; other events go on to the base class. Return
// is taken for editing, so it does not travel on to a surrounding dialog, where it would press the
// default button.
bool UnitsPane::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Delete) {
            DeleteSelected();
            return true;
        }
        if (key->matches(QKeySequence::Undo)) {
            Undo();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            EditSelectedInDialog();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qtview

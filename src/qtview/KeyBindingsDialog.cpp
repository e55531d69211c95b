// The second-keys dialog.
#include "qtview/KeyBindingsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <array>
#include <map>

#include "qtview/RowListTable.h"
#include "qtview/ViewMetrics.h"

namespace qtview {
namespace {

// Each value needs a row in the table of TextOf, which looks it up with at(): a value without a
// row throws std::out_of_range when its text is first asked for.
enum class Text { Title, Command, TableKey, SecondKey, Change, Remove, Defaults, Close, Press, Refused };

QString TextOf(Text text, int language) {
    using Row = std::array<const char*, 4>;  // en, fr, de, es
    // Built once, on the first call. The strings are UTF-8, so they go through fromUtf8 and keep
    // their accents.
    static const std::map<Text, Row> table{
        {Text::Title, {"Keys", "Touches", "Tasten", "Teclas"}},
        {Text::Command, {"Command", "Commande", "Befehl", "Comando"}},
        {Text::TableKey, {"Key", "Touche", "Taste", "Tecla"}},
        {Text::SecondKey, {"Second key", "Seconde touche", "Zweite Taste", "Segunda tecla"}},
        {Text::Change, {"&Change...", "&Modifier...", "Ä&ndern...", "&Cambiar..."}},
        {Text::Remove, {"&Remove", "&Supprimer", "&Entfernen", "&Quitar"}},
        {Text::Defaults, {"&Defaults", "&Par défaut", "&Standard", "&Predeterminadas"}},
        {Text::Close, {"Close", "Fermer", "Schließen", "Cerrar"}},
        {Text::Press,
         {"Press the new key with Ctrl or Alt (Esc: keep the old one).",
          "Appuyez sur la nouvelle touche avec Ctrl ou Alt (Échap : garder l'ancienne).",
          "Drücken Sie die neue Taste mit Strg oder Alt (Esc: die alte behalten).",
          "Pulse la nueva tecla con Ctrl o Alt (Esc: conservar la anterior)."}},
        {Text::Refused, {"Key not changed", "Touche non modifiée", "Taste nicht geändert", "Tecla no cambiada"}},
    };
    // The language number is not the column: 1 gives column 1 (French), 2 column 2 (German), but 4
    // gives column 3 (Spanish). Other numbers, 3 included, fall back to column 0, English.
    const std::size_t column = language == 1 ? 1 : language == 2 ? 2 : language == 4 ? 3 : 0;
    return QString::fromUtf8(table.at(text)[column]);
}

// A modifier held for a chord arrives as a key press of its own: Ctrl+K sends Key_Control first
// and then Key_K with the Ctrl modifier set.
bool IsModifierKey(int key) {
    return key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Shift || key == Qt::Key_Meta ||
           key == Qt::Key_AltGr;
}

}  // namespace

// The table and the prompt are made without a parent; adding them to the dialog's layout makes
// them its children, so the dialog deletes them.
KeyBindingsDialog::KeyBindingsDialog(KeyBindingCallbacks callbacks, int language, QWidget* parent)
    : QDialog(parent), callbacks_(std::move(callbacks)), language_(language), table_(new QTableWidget(0, 3)),
      prompt_(new QLabel) {
    setObjectName("keyBindingsDialog");
    setWindowTitle(TextOf(Text::Title, language));
    table_->setObjectName("keyTable");
    table_->setHorizontalHeaderLabels(
        {TextOf(Text::Command, language), TextOf(Text::TableKey, language), TextOf(Text::SecondKey, language)});
    // In-place editing is off in such a list, which leaves the double-click free to start a
    // capture.
    MakeRowList(*table_);
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table_->horizontalHeader()->setStretchLastSection(true);
    auto* change = new QPushButton(TextOf(Text::Change, language));
    auto* remove = new QPushButton(TextOf(Text::Remove, language));
    auto* defaults = new QPushButton(TextOf(Text::Defaults, language));
    // Push buttons in a QDialog are auto-default, so without this Enter could press Change, Remove
    // or Defaults.
    for (QPushButton* b : {change, remove, defaults}) b->setAutoDefault(false);
    auto* close = new QDialogButtonBox(QDialogButtonBox::Close);
    // The program loads no Qt translations, so the standard button gets the interface's word.
    close->button(QDialogButtonBox::Close)->setText(TextOf(Text::Close, language));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(change);
    buttons->addWidget(remove);
    buttons->addWidget(defaults);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(table_, 1);
    layout->addWidget(prompt_);
    layout->addLayout(buttons);
    connect(change, &QPushButton::clicked, this, [this] { BeginCapture(); });
    connect(table_, &QTableWidget::cellDoubleClicked, this, [this](int, int) { BeginCapture(); });
    connect(remove, &QPushButton::clicked, this, [this] { RemoveSelected(); });
    connect(defaults, &QPushButton::clicked, this, [this] { ResetAll(); });
    // Closing has nothing to save or undo: each change went to the callbacks when it was made.
    connect(close, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The rows must exist before one can be selected. On this first call Fill finds no current row
    // and selects none, so the first row is chosen below.
    Fill();
    if (table_->rowCount() > 0) table_->selectRow(0);
    resize(640, 560);
}

// Reads all rows again instead of patching one. The row index is what Apply hands to the
// callbacks, so the table must keep the order in which rows() returns them.
void KeyBindingsDialog::Fill() {
    const int selected = table_->currentRow();
    const std::vector<KeyBindingRow> rows = callbacks_.rows();
    table_->setRowCount(static_cast<int>(rows.size()));
    for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
        const KeyBindingRow& row = rows[static_cast<std::size_t>(r)];
        const QStringList cells{row.command, row.tableKey, row.secondKey};
        // The table owns its items and deletes the one that was in the cell before.
        for (int c = 0; c < 3; ++c) table_->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    if (selected >= 0 && selected < table_->rowCount()) table_->selectRow(selected);
}

// Only sets the waiting state; keyPressEvent ends it. Without a selected row there is nothing to
// bind, so no capture starts.
void KeyBindingsDialog::BeginCapture() {
    if (table_->currentRow() < 0) return;
    capturing_ = true;
    prompt_->setText(TextOf(Text::Press, language_));
    // The dialog itself must have the focus, or the table would take arrows and letters for its
    // own navigation before keyPressEvent sees them.
    setFocus();
}

// An empty string from set means success. On a refusal the table is not filled again, since it
// still shows the rows as they stand.
void KeyBindingsDialog::Apply(int16_t key, int16_t modifiers) {
    const QString refusal = callbacks_.set(table_->currentRow(), key, modifiers);
    if (!refusal.isEmpty()) {
        QMessageBox::warning(this, TextOf(Text::Refused, language_), refusal);
        return;
    }
    Fill();
}

void KeyBindingsDialog::RemoveSelected() {
    // Key 0 is the callback's sign for no second key, so removing takes the same path, refusals
    // included.
    if (table_->currentRow() >= 0) Apply(0, 0);
}

void KeyBindingsDialog::ResetAll() {
    callbacks_.reset();
    Fill();
}

void KeyBindingsDialog::keyPressEvent(QKeyEvent* event) {
    // Outside a capture the keys keep their dialog meaning, such as Esc to close.
    if (!capturing_) return QDialog::keyPressEvent(event);
    if (IsModifierKey(event->key())) return;  // the chord is not complete yet
    // The first key that is not a modifier ends the capture, whether it is then taken, ignored or
    // refused. This comes before Apply, whose message box runs an event loop of its own.
    capturing_ = false;
    prompt_->clear();
    // Only a bare Esc cancels; with a modifier held it goes on as a candidate like other keys.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) return;
    const ModelKey key = ModelKeyOf(*event);
    // Key code 0 means the models have no such key; passing it on would remove the second key
    // instead of keeping it.
    if (key.keyCode == 0) return;
    Apply(key.keyCode, key.shift);
}

}  // namespace qtview

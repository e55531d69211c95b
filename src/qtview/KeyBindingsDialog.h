// The desktop's dialog for the second keys of the editing window's commands: every command
// with its table key and its second key; Change takes the next key pressed, Remove takes the
// second key away, Defaults brings every default back. The rules live in the model behind
// the callbacks: a refused key is told in a message box and nothing changes.
#pragma once
#include <QDialog>
#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace qtview {

struct KeyBindingRow {
    QString command;
    QString tableKey;   // the shortcut table's key, which stays
    QString secondKey;  // "" for none
};

struct KeyBindingCallbacks {
    // Sets the row's second key (key 0: none); the refusal, or "" when it was set.
    std::function<QString(int row, int16_t key, int16_t modifiers)> set;
    // The rows as they stand now.
    std::function<std::vector<KeyBindingRow>()> rows;
    std::function<void()> reset;
};

class KeyBindingsDialog : public QDialog {
public:
    KeyBindingsDialog(KeyBindingCallbacks callbacks, int language, QWidget* parent = nullptr);

    QTableWidget& table() const { return *table_; }
    // Waits for the next key pressed in the dialog to become the selected row's second key.
    void BeginCapture();
    bool Capturing() const { return capturing_; }
    void RemoveSelected();
    void ResetAll();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void Fill();
    void Apply(int16_t key, int16_t modifiers);

    KeyBindingCallbacks callbacks_;
    int language_;
    QTableWidget* table_;
    QLabel* prompt_;
    bool capturing_ = false;
};

}  // namespace qtview

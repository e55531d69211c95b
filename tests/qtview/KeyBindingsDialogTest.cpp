// The desktop's dialog for the second keys, driven by Qt's key events: a key pressed after
// Change becomes the command's second key, is stored, and runs the command in the next editing
// window; a key another command has is refused in a message box and changes nothing.
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "QtEditingRun.h"
#include "component/modSettings.h"
#include "qtview/KeyBindingsDialog.h"
#include "window/SecondBindings.h"

namespace {

using qtviewtest::AnsweredBox;
using qtviewtest::ClickInNextBox;
using qtviewtest::QtEditingRun;

class KeyBindingsDialogRun : public QtEditingRun {
protected:
    // Wired as the desktop program wires it.
    std::unique_ptr<qtview::KeyBindingsDialog> OpenDialog() {
        bindings = std::make_shared<window::SecondBindings>(window::SecondBindings::Load());
        auto b = bindings;
        qtview::KeyBindingCallbacks callbacks{
            [b](int row, int16_t key, int16_t modifiers) {
                return QString::fromStdString(b->Set(window::KeyCommands().at(static_cast<std::size_t>(row)).command, {key, modifiers}));
            },
            [b] {
                std::vector<qtview::KeyBindingRow> rows;
                for (const auto& row : b->Rows())
                    rows.push_back({QString::fromStdString(row.command), QString::fromStdString(row.tableKey),
                                    QString::fromStdString(row.secondKey)});
                return rows;
            },
            [b] { b->Reset(); }};
        auto dialog = std::make_unique<qtview::KeyBindingsDialog>(callbacks, 0);
        dialog->show();
        return dialog;
    }
    static int RowOf(const QTableWidget& table, const QString& command) {
        for (int r = 0; r < table.rowCount(); ++r)
            if (table.item(r, 0)->text() == command) return r;
        return -1;
    }
    std::shared_ptr<window::SecondBindings> bindings;
};

TEST_F(KeyBindingsDialogRun, ANewKeyIsStoredAndRunsTheCommandAConflictingOneIsRefused) {
    auto dialog = OpenDialog();
    QTableWidget& table = dialog->table();
    const int row = RowOf(table, "Set/Close Next Open/Get");
    ASSERT_GE(row, 0);
    EXPECT_EQ(table.item(row, 1)->text(), "Alt+Num +");
    EXPECT_EQ(table.item(row, 2)->text(), "Alt+N");

    table.selectRow(row);
    QTest::mouseClick(dialog->findChild<QPushButton*>(), Qt::LeftButton);  // Change..., the first button
    ASSERT_TRUE(dialog->Capturing());
    QTest::keyClick(dialog.get(), Qt::Key_Control, Qt::ControlModifier);  // a modifier alone is not the key yet
    QTest::keyClick(dialog.get(), Qt::Key_F9, Qt::ControlModifier);
    EXPECT_EQ(table.item(row, 2)->text(), "Ctrl+F9");
    EXPECT_EQ(component::ReadSetting("VADirazo", "Keys", "SetCloseOpenGet", ""), "Ctrl+F9");

    // Alt+O is Open/Get's second key already.
    std::optional<AnsweredBox> refusal;
    QObject context;
    dialog->BeginCapture();
    ClickInNextBox(QMessageBox::Ok, refusal, &context);
    QTest::keyClick(dialog.get(), Qt::Key_O, Qt::AltModifier);
    ASSERT_TRUE(refusal.has_value());
    EXPECT_NE(refusal->text.indexOf("Open/Get"), -1) << refusal->text.toStdString();
    EXPECT_EQ(table.item(row, 2)->text(), "Ctrl+F9");
    dialog->close();

    // The next editing window runs the command on the new key, pressed on the target box.
    StoreUnit("Good morning.", "Guten Morgen.");
    Begin("Good morning.", "Guten Morgen.");
    Queue("Next one.");
    ShowWhile([&] {
        QTest::keyClick(TargetView(), Qt::Key_F9, Qt::ControlModifier);
        EXPECT_EQ(SourceText(), "Next one.\r");
        ClickTool("ToolsCorvane", "Close");
    });
    ASSERT_FALSE(SavedTexts().empty());
    EXPECT_EQ(SavedTexts().front(), "Guten Morgen.") << "Set/Close Next Open/Get saved the first segment";
}

}  // namespace

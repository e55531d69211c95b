// Message boxes as Qt message boxes, parented to the active window.
#include "platform/qt/QtDialogs.h"

#include <QApplication>
#include <QLayout>
#include <QFontDatabase>
#include <QMessageBox>
#include <QRegularExpression>
#include <QPushButton>

#include <utility>
#include <vector>

namespace platform {
namespace {

using Answer = std::pair<QMessageBox::StandardButton, MsgBoxResult>;

// Pairs each Qt button with the answer it stands for. The order matters: the first pair becomes
// the default button, and it agrees with what DefaultAnswer gives on the headless platform. The
// list is never empty, which MessageBox relies on when it calls front().
std::vector<Answer> AnswersOf(MsgBoxButtons buttons) {
    switch (buttons) {
    case MsgBoxButtons::OK: return {{QMessageBox::Ok, MsgBoxResult::OK}};
    case MsgBoxButtons::OKCancel: return {{QMessageBox::Ok, MsgBoxResult::OK}, {QMessageBox::Cancel, MsgBoxResult::Cancel}};
    case MsgBoxButtons::AbortRetryIgnore:
        return {{QMessageBox::Abort, MsgBoxResult::Abort},
                {QMessageBox::Retry, MsgBoxResult::Retry},
                {QMessageBox::Ignore, MsgBoxResult::Ignore}};
    case MsgBoxButtons::YesNoCancel:
        return {{QMessageBox::Yes, MsgBoxResult::Yes},
                {QMessageBox::No, MsgBoxResult::No},
                {QMessageBox::Cancel, MsgBoxResult::Cancel}};
    case MsgBoxButtons::YesNo: return {{QMessageBox::Yes, MsgBoxResult::Yes}, {QMessageBox::No, MsgBoxResult::No}};
    case MsgBoxButtons::RetryCancel:
        return {{QMessageBox::Retry, MsgBoxResult::Retry}, {QMessageBox::Cancel, MsgBoxResult::Cancel}};
    }
    // A value outside the cases above gets a plain OK box.
    return {{QMessageBox::Ok, MsgBoxResult::OK}};
}

QMessageBox::Icon QtIconOf(MsgBoxIcon icon) {
    switch (icon) {
    case MsgBoxIcon::Critical: return QMessageBox::Critical;
    case MsgBoxIcon::Question: return QMessageBox::Question;
    case MsgBoxIcon::Exclamation: return QMessageBox::Warning;
    case MsgBoxIcon::Information: return QMessageBox::Information;
    case MsgBoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

// What closing the box without a button (Escape, the title bar) answers: Cancel where there
// is one, otherwise the one button of an OK box, otherwise nothing closes it.
QMessageBox::StandardButton EscapeOf(const std::vector<Answer>& answers) {
    for (const auto& answer : answers)
        if (answer.second == MsgBoxResult::Cancel) return answer.first;
    // A lone button can only mean one answer. Abort/Retry/Ignore and Yes/No have several and no
    // Cancel, so they end at NoButton.
    if (answers.size() == 1) return answers.front().first;
    return QMessageBox::NoButton;
}

// Text laid out in columns with runs of blanks (a report's table) lines up only in a font whose
// characters are all as wide.
bool AlignedInColumns(const QString& text) {
    int aligned = 0;
    for (const QString& line : text.split(QRegularExpression("[\r\n]")))
        if (line.contains(QRegularExpression("\\S {2,}\\S"))) ++aligned;
    return aligned >= 2;
}

// The box no narrower than its title, which the window manager would otherwise cut.
void FitTitle(QMessageBox& box) {
    constexpr int kFramePixels = 120;  // the title bar's buttons and icon, about
    const int title = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kFramePixels;
    if (auto* layout = box.layout()) layout->setSizeConstraint(QLayout::SetMinimumSize);
    box.setMinimumWidth(title);
}

}  // namespace

MsgBoxResult QtDialogs::MessageBox(const MessageBoxRequest& request) {
    const std::vector<Answer> answers = AnswersOf(request.buttons);
    QMessageBox box(QtIconOf(request.icon), QString::fromStdString(request.title),
                    QString::fromStdString(request.text), QMessageBox::NoButton, QApplication::activeWindow());
    for (const auto& answer : answers) box.addButton(answer.first);
    box.setDefaultButton(answers.front().first);
    if (const auto escape = EscapeOf(answers); escape != QMessageBox::NoButton) box.setEscapeButton(escape);
    if (request.foreground) box.setWindowFlag(Qt::WindowStaysOnTopHint);
    if (AlignedInColumns(box.text())) {
        // Preformatted: a fixed-pitch font, and rows that are never wrapped.
        QString text = box.text().toHtmlEscaped();
        text.replace("\r\n", "\n").replace('\r', '\n');
        box.setTextFormat(Qt::RichText);
        // The desktop's own fixed-pitch family, not the Courier a bare <pre> asks for, which a
        // machine without it would set in a proportional font.
        const QString family = QFontDatabase::systemFont(QFontDatabase::FixedFont).family().toHtmlEscaped();
        box.setText("<pre style=\"font-family:'" + family + "'\">" + text + "</pre>");
    }
    FitTitle(box);
    box.exec();
    const auto pressed = box.standardButton(box.clickedButton());
    for (const auto& answer : answers)
        if (answer.first == pressed) return answer.second;
    return answers.size() == 1 ? answers.front().second : MsgBoxResult::Cancel;
}

}  // namespace platform

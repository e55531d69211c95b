// The quality checks' window beside the slide: a button that runs the checks on the open deck,
// the findings in a table sortable by each column (check, severity, slide, place, message), and
// a double-click that goes to the finding's segment. What the checks are and how a segment is
// opened are the desktop's, handed in as functions, so the window only shows and forwards.
#pragma once
#include <QString>
#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QTableWidget;

namespace qtview {

struct QaRow {
    QString check;
    QString severity;
    int slide = 0;  // 0 off the slides
    QString place;
    QString message;
    QString location;  // the segment's place for the add-in; empty for a box
};

struct QaPanelLink {
    std::function<std::vector<QaRow>()> run;
    std::function<void(const QaRow&)> open;
};

class QaPanel : public QWidget {
public:
    // `language` is the interface language code.
    QaPanel(QaPanelLink link, int language);

    // Runs the checks and shows their findings.
    void RunChecks();
    const std::vector<QaRow>& Rows() const { return rows_; }
    QTableWidget& Table() const { return *table_; }
    // Goes to the finding in the table's row (as a double-click does).
    void OpenRow(int tableRow);

private:
    void Show(std::vector<QaRow> rows);

    QaPanelLink link_;
    int language_;
    QTableWidget* table_;
    QLabel* summary_;
    std::vector<QaRow> rows_;
};

}  // namespace qtview

// The tables the windows list entries in: read only, picked one whole row at a time.
#pragma once

class QTableWidget;

namespace qtview {

// Selects whole rows, one at a time, edits nothing in place and hides the row numbers.
void MakeRowList(QTableWidget& table);

}  // namespace qtview

// Setting up a table as a list of rows.
#include "qtview/RowListTable.h"

#include <QHeaderView>
#include <QTableWidget>

namespace qtview {

void MakeRowList(QTableWidget& table) {
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.verticalHeader()->hide();
}

}  // namespace qtview

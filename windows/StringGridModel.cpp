/*
 * Stores grid texts by column and grid row and presents them to Qt views, with grid row 0 as the
 * horizontal header and grid row r as model row r - 1. Writes go into storage that grows on
 * demand, while a separate row count decides what views see and which writes are announced.
 * Between BeginUpdate and EndUpdate, writes only widen a range of grid rows, which EndUpdate turns
 * into signals.
 */
#include "StringGridModel.h"

#include <QRect>

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TStringGridModel::SetRowCount(int rowCount) {
    // The heading row always counts, so rowCount() cannot go negative.
    rowCount = std::max(rowCount, 1);
    if (rowCount == rowCount_)
        return;
    // Model rows are grid rows 1.. (row 0 is the header).
    if (rowCount > rowCount_) {
        // Growing from 1 to 4 inserts model rows 0 to 2. The count must change between the begin
        // and end calls, because views read rowCount() on either side.
        beginInsertRows({}, rowCount_ - 1, rowCount - 2);
        rowCount_ = rowCount;
        endInsertRows();
    } else {
        // Shrinking from 4 to 2 removes model rows 1 to 2; cells_ is left alone.
        beginRemoveRows({}, rowCount - 1, rowCount_ - 2);
        rowCount_ = rowCount;
        endRemoveRows();
    }
}

QString TStringGridModel::Cell(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 ||
        static_cast<std::size_t>(row) >= cells_.size())
        return {};
    return cells_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void TStringGridModel::SetCell(int column, int row, const QString& text) {
    if (column < 0 || column >= kColumns || row < 0)
        return;
    const auto r = static_cast<std::size_t>(row);
    // A row beyond the row count is stored too, but not announced until the count reaches it.
    if (r >= cells_.size())
        cells_.resize(r + 1);
    cells_[r][static_cast<std::size_t>(column)] = text;
    if (updating_) {
        // A last row below the first marks an empty range, so the first write sets both ends.
        firstChanged_ = lastChanged_ < firstChanged_ ? row : std::min(firstChanged_, row);
        lastChanged_ = std::max(lastChanged_, row);
    } else if (row == 0)
        emit headerDataChanged(Qt::Horizontal, column, column);
    else if (row < rowCount_)
        emit dataChanged(index(row - 1, column), index(row - 1, column), {Qt::DisplayRole});
}

void TStringGridModel::BeginUpdate() {
    updating_ = true;
    firstChanged_ = 0;
    lastChanged_ = -1;
}

void TStringGridModel::EndUpdate() {
    updating_ = false;
    if (lastChanged_ < firstChanged_)
        return;
    if (firstChanged_ == 0)
        emit headerDataChanged(Qt::Horizontal, 0, kColumns - 1);
    // Clips the range to visible body rows. Writes to grid rows 0 to 5 with a count of 4 give 1 to
    // 3, announced as model rows 0 to 2; a write to the heading alone gives 1 to 0 and no body
    // signal.
    const int first = std::max(firstChanged_, 1);
    const int last = std::min(lastChanged_, rowCount_ - 1);
    if (first <= last)
        emit dataChanged(index(first - 1, 0), index(last - 1, kColumns - 1), {Qt::DisplayRole});
}

QString TStringGridModel::TabSeparated(const QItemSelection& selection) const {
    if (selection.isEmpty())
        return {};
    QRect range;
    // QRect corners are inclusive, so top() to bottom() and left() to right() are the exact cell
    // indexes.
    for (const QItemSelectionRange& part : selection)
        range |= QRect(QPoint(part.left(), part.top()), QPoint(part.right(), part.bottom()));
    QString text;
    for (int row = range.top(); row <= range.bottom(); ++row) {
        for (int column = range.left(); column <= range.right(); ++column) {
            const QModelIndex cell = index(row, column);
            if (selection.contains(cell))
                text += data(cell, Qt::DisplayRole).toString();
            // The separator is added for unselected cells too, which keeps the columns aligned.
            // The last line also ends with a line break.
            text += column < range.right() ? u'\t' : u'\n';
        }
    }
    return text;
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    // A table's cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : rowCount_ - 1;
}

int TStringGridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kColumns;
}

QVariant TStringGridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Cell(index.column(), index.row() + 1);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

QVariant TStringGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return Cell(section, 0);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags TStringGridModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

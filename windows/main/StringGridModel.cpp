/*
 * Keeps the plateau numbers of one ramp and hands them to Qt views as text on demand. Grid rows
 * count the heading as row 0 while model rows start just below it, so model row 0 is grid row 1
 * and rows_[0]. A ramp goes through BeginRamp, SetRow and EndRamp in that order, and SetRow itself
 * signals nothing. Display and copying both get their text through data and Cell.
 */
#include "main/StringGridModel.h"

#include <QRect>
#include <algorithm>

TStringGridModel::TStringGridModel(QObject* parent) : QAbstractTableModel(parent) {}

void TStringGridModel::SetRowCount(int rowCount) {
    // The heading row stays, so rowCount() cannot go negative.
    rowCount = std::max(rowCount, 1);
    if (rowCount == rowCount_)
        return;
    // Model rows are grid rows 1.. (row 0 is the header).
    if (rowCount > rowCount_) {
        // Growing from 3 to 5 grid rows inserts model rows 2 to 3. The count must change between
        // the begin and end calls, where Qt expects it.
        beginInsertRows({}, rowCount_ - 1, rowCount - 2);
        rowCount_ = rowCount;
        endInsertRows();
    } else {
        beginRemoveRows({}, rowCount - 1, rowCount_ - 2);
        rowCount_ = rowCount;
        endRemoveRows();
    }
}

QString TStringGridModel::Cell(int column, int row) const {
    if (column < 0 || column >= kColumns || row < 0 || row >= rowCount_)
        return {};
    if (row == 0)
        return headings_[static_cast<std::size_t>(column)];
    const auto place = static_cast<std::size_t>(row - 1);
    if (place >= rows_.size() || !rows_[place])
        return {};
    return QString::number((*rows_[place])[static_cast<std::size_t>(column)]);
}

void TStringGridModel::SetHeading(int column, const QString& text) {
    if (column < 0 || column >= kColumns)
        return;
    headings_[static_cast<std::size_t>(column)] = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void TStringGridModel::BeginRamp(int rowCount) {
    shownBefore_ = static_cast<int>(rows_.size());
    // Cleared before the count changes, so a view reading cells during the insert or remove
    // signals finds blanks, and rows_ cannot outgrow the model's rows.
    rows_.clear();
    SetRowCount(rowCount);
}

void TStringGridModel::SetRow(int row, const TRow& values) {
    if (row < 1 || row >= rowCount_)
        return;
    const auto place = static_cast<std::size_t>(row - 1);
    // Grows only as far as the highest row written; rows jumped over stay empty and show as blank.
    if (place >= rows_.size())
        rows_.resize(place + 1);
    rows_[place] = values;
}

void TStringGridModel::EndRamp() {
    // When 500 rows were written last time and 200 now, in a grid of 1000, model rows 0 to 499 are
    // announced, so the 300 old ones turn blank on screen too. A grid cut to 301 rows caps this at
    // 300.
    const int changed =
        std::min(std::max(shownBefore_, static_cast<int>(rows_.size())), rowCount_ - 1);
    if (changed > 0)
        emit dataChanged(index(0, 0), index(changed - 1, kColumns - 1), {Qt::DisplayRole});
}

QString TStringGridModel::TabSeparated(const QItemSelection& selection) const {
    if (selection.isEmpty())
        return {};
    QRect range;
    for (const QItemSelectionRange& part : selection)
        range |= QRect(QPoint(part.left(), part.top()), QPoint(part.right(), part.bottom()));
    QString text;
    // Rows past a fault or past the panel's stop hold no plateau and are left out: a copy of a
    // million selected rows of which a few thousand were written holds those few thousand.
    const int lastWritten = static_cast<int>(rows_.size()) - 1;
    // With nothing written lastWritten is -1 and the loop does not run.
    for (int row = range.top(); row <= std::min(range.bottom(), lastWritten); ++row) {
        if (!rows_[static_cast<std::size_t>(row)])
            continue;
        for (int column = range.left(); column <= range.right(); ++column) {
            const QModelIndex cell = index(row, column);
            if (selection.contains(cell))
                text += data(cell, Qt::DisplayRole).toString();
            text += column < range.right() ? u'\t' : u'\n';
        }
    }
    return text;
}

int TStringGridModel::rowCount(const QModelIndex& parent) const {
    // A valid parent is a cell, and cells of a flat table have no children.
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

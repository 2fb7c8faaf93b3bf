#pragma once

#include <QAbstractTableModel>
#include <QItemSelection>
#include <array>
#include <vector>

// A string grid: a fixed heading row (shown as the horizontal header) over rows of cell texts.
// Cell texts live apart from the row count, so rows cut off by a smaller count show their old
// texts again when the count grows.
class TStringGridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumns = 3;

    explicit TStringGridModel(QObject* parent = nullptr);

    // Row counts include the heading row, as the grid's own row count does.
    int RowCountWithHeading() const { return rowCount_; }
    void SetRowCount(int rowCount);
    QString Cell(int column, int row) const;
    void SetCell(int column, int row, const QString& text);
    // Cell writes between BeginUpdate and EndUpdate are announced once, as one changed range,
    // so views do their work once for a whole ramp.
    void BeginUpdate();
    void EndUpdate();
    // The selection's bounding range as spreadsheets paste a table: tab-separated cells, one line
    // per row; unselected cells inside the range stay empty.
    QString TabSeparated(const QItemSelection& selection) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    int rowCount_ = 1;
    bool updating_ = false;
    int firstChanged_ = 0; // grid rows written while updating
    int lastChanged_ = -1;
    std::vector<std::array<QString, kColumns>> cells_; // by grid row, grown on write
};

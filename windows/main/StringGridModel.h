#pragma once

#include <QAbstractTableModel>
#include <QItemSelection>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The plateau table: a fixed heading row (shown as the horizontal header) over the rows of one
// ramp. A row keeps its three numbers and becomes text only when it is shown or copied, so a
// million rows cost 16 bytes each and starting the next ramp forgets the last one at once.
class TStringGridModel final : public QAbstractTableModel {
    Q_OBJECT

public:
    static constexpr int kColumns = 3;
    using TRow = std::array<std::int32_t, kColumns>;

    explicit TStringGridModel(QObject* parent = nullptr);

    // Row counts include the heading row, as the grid's own row count does.
    int RowCountWithHeading() const { return rowCount_; }
    QString Cell(int column, int row) const;
    void SetHeading(int column, const QString& text);
    // Starts a ramp of `rowCount` rows, heading included: every row below the heading is blank
    // until written. Rows written before EndRamp are announced once, with every row the last
    // ramp left, as one changed range, so views do their work once for a whole ramp.
    void BeginRamp(int rowCount);
    void SetRow(int row, const TRow& values);
    void EndRamp();
    // The selection's bounding range as spreadsheets paste a table: tab-separated cells, one line
    // per row that holds a plateau; unselected cells inside the range stay empty.
    QString TabSeparated(const QItemSelection& selection) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void SetRowCount(int rowCount);

    int rowCount_ = 1;
    int shownBefore_ = 0; // grid rows below the heading that the last ramp wrote
    std::array<QString, kColumns> headings_;
    // By grid row less one; trivially destructible, so clearing costs nothing per row.
    std::vector<std::optional<TRow>> rows_;
};

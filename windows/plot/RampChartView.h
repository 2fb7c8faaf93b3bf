#pragma once

#include <QChartView>
#include <memory>

class TLegendStrip;

// The curve window's view of a ramp chart: the plot takes the view's width, with the legend
// in rows below it, each entry whole, and as many ticks on each axis as leave every label
// whole at the view's size.
class TRampChartView final : public QChartView {
public:
    explicit TRampChartView(QWidget* parent = nullptr);
    ~TRampChartView() override;

    // Shows `chart` in place of the one shown, its legend named `legendName`.
    void ShowChart(std::unique_ptr<QChart> chart, const QString& legendName);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void LayOut();

    TLegendStrip* legend_;
};

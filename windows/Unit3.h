#pragma once

#include "RampRecord.h"

#include <QWidget>
#include <optional>

class QChartView;
class QLabel;
class QPlainTextEdit;

// The curve window: the ramp's speed over time beside a summary of its quantities and totals,
// with warnings. It shows whatever ramp it is given and never takes the focus on its own.
class TForm3 final : public QWidget {
    Q_OBJECT

public:
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    void ShowRamp(const std::optional<TRampRecord>& ramp);
    const std::optional<TRampRecord>& Ramp() const { return ramp_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the plateau whose step, or the area under it, is at `at` in the plot's viewport.
    void PointAt(QPoint at);

    QChartView* cht1;
    QLabel* lblPlateau; // the plateau pointed at, over the plot
    QPlainTextEdit* mmo1;
    std::optional<TRampRecord> ramp_;
};

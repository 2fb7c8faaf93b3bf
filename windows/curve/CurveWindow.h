#pragma once

#include "curve/CurvePlot.h"
#include "curve/RampRecord.h"
#include "formats/TableOptions.h"

#include <QWidget>
#include <optional>

class QAbstractScrollArea;
class QAction;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The curve window: the ramp's speed over time, in front of earlier ramps to compare it with,
// beside a summary of its quantities and totals, with warnings and the change from the previous
// ramp, and an optional timer whose ticks the summary and the exports add. It shows whatever
// ramps it is given and never takes the focus on its own.
class TCurveWindow final : public QWidget {
    Q_OBJECT

public:
    // `plot` draws the ramp; it outlives the window.
    explicit TCurveWindow(const ICurvePlot& plot, QWidget* parent = nullptr);
    ~TCurveWindow() override;

    // Shows `ramp` in front of the `earlier` ones, the most recent first.
    void ShowRamp(const std::optional<TRampRecord>& ramp, const TEarlierRamps& earlier);
    // Keeps the ramp shown and tells what would mend the Calculate that stopped before it.
    void ShowStopped(const TStoppedCalculate& stopped);
    // Tells, or no longer tells, that the main window's entries have changed since the ramp
    // shown was calculated.
    void ShowEntriesChanged(bool changed);
    QSize sizeHint() const override;
    const std::optional<TRampRecord>& Ramp() const { return ramp_; }

signals:
    // The user asked to clear the earlier ramps; their keeper answers with ShowRamp.
    void clearEarlierRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Shows the plateau whose step, or the area under it, is at `at` in the plot's viewport.
    void PointAt(QPoint at);
    // Reads the timer fields, with the ramp's decimal separator, and shows the summary anew.
    void ReadTimer();
    void ShowSummary();

    const ICurvePlot& plot_;
    QAbstractScrollArea* cht1;
    QLabel* lblPlateau; // the plateau pointed at, over the plot
    QPlainTextEdit* mmo1;
    QLineEdit* edtClock;
    QSpinBox* edtPrescaler;
    QLabel* lblClockNote; // a clock that cannot be read
    QAction* actClearEarlier;
    std::optional<TRampRecord> ramp_;
    TEarlierRamps earlier_;
    std::optional<formats::TTimer> timer_;
    QString hint_; // for the Calculate that stopped after the ramp shown
    bool entriesChanged_ = false;
};

#pragma once

#include "RampRecord.h"
#include "formats/TableOptions.h"

#include <QWidget>
#include <optional>

class ICurvePlot;
class QAbstractScrollArea;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// The curve window: the ramp's speed over time beside a summary of its quantities and totals,
// with warnings, and an optional timer whose ticks the summary and the exports add. It shows
// whatever ramp it is given and never takes the focus on its own.
class TForm3 final : public QWidget {
    Q_OBJECT

public:
    // `plot` draws the ramp; it outlives the window.
    explicit TForm3(const ICurvePlot& plot, QWidget* parent = nullptr);
    ~TForm3() override;

    void ShowRamp(const std::optional<TRampRecord>& ramp);
    // Keeps the ramp shown and tells what would mend the Calculate that stopped before it.
    void ShowStopped(const TStoppedCalculate& stopped);
    // Tells, or no longer tells, that the main window's entries have changed since the ramp
    // shown was calculated.
    void ShowEntriesChanged(bool changed);
    QSize sizeHint() const override;
    const std::optional<TRampRecord>& Ramp() const { return ramp_; }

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
    std::optional<TRampRecord> ramp_;
    std::optional<formats::TTimer> timer_;
    QString hint_; // for the Calculate that stopped after the ramp shown
    bool entriesChanged_ = false;
};

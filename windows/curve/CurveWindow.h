#pragma once

#include "application/Calculation.h"
#include "curve/CurvePlot.h"
#include "formats/TableOptions.h"

#include <QWidget>
#include <optional>

class QAbstractScrollArea;
class QAction;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class TSummaryText;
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
    // Keeps the ramp shown and tells what would mend the Calculate that stopped before it, whose
    // texts were read in `separator`.
    void ShowStopped(const application::TOutcome& stopped, char32_t separator);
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
    // Words every text of the window, the plot's among them, in the windows' language.
    void Retranslate();
    // Shows the plateau whose step, or the area under it, is at `at` in the plot's viewport.
    void PointAt(QPoint at);
    // Reads the timer fields, with the ramp's decimal separator, and shows the summary anew.
    void ReadTimer();
    // The choices of the register's value and the field width, worded anew.
    void FillChoices();
    void ShowSummary();

    const ICurvePlot& plot_;
    QAbstractScrollArea* cht1;
    QLabel* lblPlateau; // the plateau pointed at, over the plot
    TSummaryText* mmo1;
    QLineEdit* edtClock;
    QSpinBox* edtPrescaler; // 0 is "auto": the smallest that fits the field width
    QComboBox* edtReload;   // the timer's period, or its top
    QComboBox* edtWidth;    // none, 16 or 32 bits
    QLabel* lblClockNote;   // a clock that cannot be read, an automatic prescaler without a width
    QAction* actClearEarlier;
    QFormLayout* timerFields_;
    std::optional<TRampRecord> ramp_;
    TEarlierRamps earlier_;
    // The timer as the fields give it, for the summary and the exports.
    formats::TTableOptions timerOptions_;
    // What would mend the Calculate that stopped after the ramp shown.
    std::optional<application::TFaultHint> hint_;
    char32_t hintSeparator_ = U'.';
    bool entriesChanged_ = false;
};

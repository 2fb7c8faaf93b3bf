#pragma once

#include "application/Comparison.h"
#include "application/RampRecord.h"
#include "application/Texts.h"

#include <QSize>
#include <QString>
#include <QtPlugin>
#include <memory>
#include <optional>
#include <vector>

// The size a curve is drawn at when nothing else decides it: every exported picture (so saved
// plots compare across sessions, whichever window asks) and the curve window at first.
inline constexpr QSize kPlotSize{960, 540};

class QAbstractScrollArea;
class QIODevice;
class QImage;
class QPoint;
class QWidget;

using application::TEarlierRamp;
using application::TEarlierRamps;
using application::TRampRecord;

// The plot of a ramp, from a module of its own: the chart library it draws with costs a
// noticeable part of the start-up when the program is linked against it, and most sessions
// never plot. The module is loaded when a plot is first needed.
class ICurvePlot {
public:
    virtual ~ICurvePlot() = default;

    // A view of the speed over time, with its empty axes until a ramp is shown; its texts in
    // `language`, as those of everything below.
    virtual QAbstractScrollArea* CreateView(QWidget* parent,
                                            application::TLanguage language) const = 0;
    // Shows `ramp` in front of the `earlier` ones, the most recent first.
    virtual void ShowRamp(QAbstractScrollArea& view, const std::optional<TRampRecord>& ramp,
                          const TEarlierRamps& earlier, application::TLanguage language) const = 0;
    // The delivered plateau, by its place in the record, whose step or the area under it is at
    // `at` in the view's viewport, with `grace` pixels about the step's line.
    virtual std::optional<std::size_t> PlateauAt(QAbstractScrollArea& view, const TRampRecord& ramp,
                                                 QPoint at, int grace) const = 0;
    // The plot as a picture of `size` on white, and as an SVG document of that size.
    virtual QImage Picture(const TRampRecord& ramp, const TEarlierRamps& earlier, QSize size,
                           application::TLanguage language) const = 0;
    virtual bool WriteSvg(QIODevice& device, const TRampRecord& ramp, const TEarlierRamps& earlier,
                          QSize size, application::TLanguage language) const = 0;
};

#define ICurvePlot_iid "org.tarvik.CurvePlot/3"
Q_DECLARE_INTERFACE(ICurvePlot, ICurvePlot_iid)

// The plot module, loaded on first use: linked in (tests), else beside the program or in the
// program's library folder. Null when it cannot be loaded; `whyNot` then says why.
const ICurvePlot* CurvePlot(QString* whyNot = nullptr);

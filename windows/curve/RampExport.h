#pragma once

#include "curve/CurvePlot.h"
#include "formats/TableOptions.h"

#include <optional>

class QMenu;
class QWidget;

// Adds the items that save or copy `ramp`: the speed table in the c format (.h or .inc), CSV
// and JSON, each as tarvik-ramp prints it for the ramp's texts and separator (and the timer,
// register and width of `options`), and the plot as PNG or SVG, the `earlier` ramps behind it as
// the curve window draws them; with a timer also the table of timer ticks. Files are written
// whole or not at all; a failure shows a box with the system's reason, a document that no
// prescaler to choose from fits a box that says so. The items are disabled while there is no
// ramp, or no such format.
void AddRampExportActions(QMenu& menu, QWidget* parent, const std::optional<TRampRecord>& ramp,
                          const TEarlierRamps& earlier, const formats::TTableOptions& options = {});

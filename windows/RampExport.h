#pragma once

#include "RampRecord.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <optional>
#include <string_view>

class QIODevice;
class QMenu;
class QWidget;

// What a ramp can be saved or copied as.
enum class TRampExport { SpeedTable, Csv, Json, Png, Svg };

// The name of the output format a document export uses; nothing for the plot's pictures.
std::optional<std::string_view> ExportFormatName(TRampExport what);

// The document of output format `formatName` for the ramp's texts and separator, as tarvik-ramp
// prints it; nothing when no such format exists.
std::optional<QByteArray> RampDocument(const TRampRecord& ramp, std::string_view formatName);

// Writes `path` whole or not at all. On failure shows a box with the system's reason, leaves
// no file behind and returns false.
bool SaveAtomically(QWidget* parent, const QString& path,
                    const std::function<bool(QIODevice&)>& write);

// Asks where to save the ramp as `what`, then saves it there.
void SaveRamp(QWidget* parent, const TRampRecord& ramp, TRampExport what);
// Puts the ramp as `what` on the clipboard: documents as text, the plot as an image.
void CopyRamp(const TRampRecord& ramp, TRampExport what);

// The save and copy items; disabled while there is no ramp, or no format for them.
void AddRampExportActions(QMenu& menu, QWidget* parent, const std::optional<TRampRecord>& ramp);

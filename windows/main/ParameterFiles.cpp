#include "main/ParameterFiles.h"

#include "application/ParameterFileTexts.h"
#include "application/ParameterFileWording.h"
#include "common/ErrorBoxes.h"
#include "common/FileDialogs.h"
#include "common/Language.h"
#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <vector>

namespace {

using application::TText;

// The window has entries for the eight texts alone: the timer and the braking table of a
// command-line file are not taken.
std::vector<std::string_view> EntryKeys() {
    std::vector<std::string_view> keys;
    for (const formats::TInput& text : formats::RampTexts())
        keys.push_back(text.Key);
    return keys;
}

} // namespace

std::optional<ramp::TRampParams> ReadParameterFile(QWidget* parent, const QString& path,
                                                   const ramp::TRampParams& current,
                                                   char32_t separator) {
    const formats::TParameterFile file =
        formats::ReadParameterFile(QFile::encodeName(path).toStdString());
    const auto texts = application::EntryTextsOf(file, EntryKeys(), separator);
    if (const auto* refusal = std::get_if<application::TFileRefusal>(&texts)) {
        ShowStopBox(parent, Tr(TText::ParameterFileCaption),
                    Tr(TText::ParameterFileMessage)
                        .arg(QDir::toNativeSeparators(path),
                             Utf8(application::FileRefusalText(*refusal, WindowLanguage()))));
        return std::nullopt;
    }
    ramp::TRampParams params = current;
    for (const auto& [key, value] : std::get<application::TEntryTexts>(texts))
        params.*formats::FindInput(key)->Field = value;
    return params;
}

QString AskParameterFileToOpen(QWidget* parent) {
    return AskFileToOpen(parent, Tr(TText::OpenParametersTitle), LastFolder(TFileKind::Parameters),
                         {Tr(TText::ParameterFileFilter), Tr(TText::AllFilesFilter)});
}

void SaveParameterFile(QWidget* parent, const ramp::TRampParams& params, char32_t separator) {
    const QString path =
        AskFileToSave(parent, Tr(TText::SaveParametersTitle), LastFolder(TFileKind::Parameters),
                      {Tr(TText::ParameterFileFilter)}, "motor.json");
    if (path.isEmpty())
        return;
    const std::string document = formats::ParametersDocument(params, separator);
    SaveAtomically(parent, path, [&document](QIODevice& device) {
        const auto size = static_cast<qint64>(document.size());
        return device.write(document.data(), size) == size;
    });
}

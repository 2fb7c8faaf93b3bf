/*
 * Moves parameter texts between files and the main window. Reading parses the file, picks out the
 * texts that the window and its shape dialog hold, and returns them or shows a box with the
 * refusal. Saving builds the whole document in memory first, then asks for a place and then
 * writes, so a refused request or a cancelled dialog leaves the disk untouched.
 */
#include "main/ParameterFiles.h"

#include "application/ParameterFileWording.h"
#include "application/Wording.h"
#include "common/ErrorBoxes.h"
#include "common/FileDialogs.h"
#include "common/Language.h"
#include "formats/Inputs.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <vector>

namespace {

using application::TText;

// The window has entries for the eight texts and the ramp's shape alone: the timer and the
// braking table of a command-line file are not taken.
std::vector<std::string_view> EntryKeys() {
    std::vector<std::string_view> keys;
    for (const auto inputs : {formats::RampTexts(), formats::ShapeOptions()})
        for (const formats::TInput& input : inputs)
            keys.push_back(input.Key);
    return keys;
}

} // namespace

std::optional<application::TEntryTexts> ReadParameterFile(QWidget* parent, const QString& path,
                                                          char32_t separator) {
    const formats::TParameterFile file =
        formats::ReadParameterFile(QFile::encodeName(path).toStdString());
    const auto texts = application::EntryTextsOf(file, EntryKeys(), separator);
    // `texts` holds either a refusal or the texts. A file that did not read is passed on in `file`
    // unchecked, so its failure comes out here too, in the same box.
    if (const auto* refusal = std::get_if<application::TFileRefusal>(&texts)) {
        ShowStopBox(parent, Tr(TText::ParameterFileCaption),
                    Tr(TText::ParameterFileMessage)
                        .arg(QDir::toNativeSeparators(path),
                             Utf8(application::FileRefusalText(*refusal, WindowLanguage()))));
        return std::nullopt;
    }
    return std::get<application::TEntryTexts>(texts);
}

QString AskParameterFileToOpen(QWidget* parent) {
    return AskFileToOpen(parent, Tr(TText::OpenParametersTitle), LastFolder(TFileKind::Parameters),
                         {Tr(TText::ParameterFileFilter), Tr(TText::AllFilesFilter)});
}

void SaveParameterFile(QWidget* parent, const application::TGivenTexts& given, char32_t separator) {
    // Texts that make no request would not open again as they stand: say why before asking
    // where.
    const auto document = application::ParametersDocument(given, separator);
    if (const auto* error = std::get_if<application::TRequestError>(&document)) {
        // OutcomeBox words whole outcomes, so the bare error is wrapped in a refused one; `box` is
        // then read at once, which relies on a refused outcome having a box.
        application::TOutcome refused;
        refused.Kind = application::TOutcome::TKind::Refused;
        refused.RequestError = *error;
        const auto box = application::OutcomeBox(refused, WindowLanguage(), separator);
        ShowStopBox(parent, Tr(TText::SaveParametersTitle), Utf8(box->Message), Utf8(box->Detail));
        return;
    }
    const QString path =
        AskFileToSave(parent, Tr(TText::SaveParametersTitle), LastFolder(TFileKind::Parameters),
                      {Tr(TText::ParameterFileFilter)}, "motor.json");
    if (path.isEmpty())
        return;
    // The text is captured by reference, not copied: `document` stays alive until this function
    // returns.
    SaveAtomically(parent, path, [&text = std::get<std::string>(document)](QIODevice& device) {
        // Counted in bytes. A short write, say 200 of 512, or the -1 of a failed one differs from
        // `size` and so reports failure.
        const auto size = static_cast<qint64>(text.size());
        return device.write(text.data(), size) == size;
    });
}

/*
 * Loads a parameter file into a copy of the caller's parameters, and saves parameters through
 * SaveAtomically. Loading is all or nothing: a reader's error or a text with a line break shows a
 * box and returns nothing, so the caller's values stay as they were. Reals are rewritten from the
 * file's decimal separator to the caller's on the way in.
 */
#include "ParameterFiles.h"

#include "ErrorBoxes.h"
#include "FileDialogs.h"
#include "formats/DocumentOptions.h"
#include "formats/DocumentParameters.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/RampParameters.h"
#include "ramp/Utf8.h"

#include <QDir>
#include <QFile>
#include <QIODevice>

namespace {

const QString kFilter = "参数文件 (*.json)";

// One string serves both the open and the save dialog for the life of the process.
QString& LastFolder() {
    static QString folder = QDir::homePath();
    return folder;
}

// A text of the file as a box shows it: no control character steers the box's layout.
QString Shown(std::string_view text) {
    return QString::fromStdString(formats::Printable(text));
}

QString ChineseText(const formats::TParameterFileError& error) {
    using TKind = formats::TParameterFileError::TKind;
    const QString key = Shown(error.Key);
    switch (error.Kind) {
    case TKind::Unreadable:
        return Shown(error.Reason);
    case TKind::TooLarge:
        // Integer division: a limit that is not a whole number of MiB would show rounded down,
        // 1572864 bytes as 1.
        return QString("参数没有在文件的前 %1 MiB 之内结束")
            .arg(formats::kMaxParameterFileBytes / (1024 * 1024));
    case TKind::NotUtf8:
        return QString("第 %1 行第 %2 列不是 UTF-8 文本").arg(error.Line).arg(error.Column);
    case TKind::NotJson:
        // The file's own text goes in last. Each chained arg fills the lowest marker left, so a
        // "%2" inside text inserted earlier would be taken for a marker.
        return QString("不是 JSON 文档：第 %1 行第 %2 列：%3")
            .arg(error.Line)
            .arg(error.Column)
            .arg(Shown(error.Reason));
    case TKind::NotAnObject:
        return "不是 JSON 对象";
    case TKind::ParametersNotAnObject:
        return "“parameters”不是 JSON 对象";
    case TKind::NoParameters:
        return "这是没有记录参数（“parameters”）的计算结果文档";
    case TKind::UnknownKey:
        return QString("未知的参数名“%1”").arg(key);
    case TKind::DuplicateKey:
        return QString("参数“%1”出现了两次").arg(key);
    case TKind::NotAString:
        return QString("参数“%1”的值不是字符串").arg(key);
    case TKind::NulCharacter:
        return QString("参数“%1”的值含有 NUL 字符").arg(key);
    case TKind::BadSeparator:
        return QString("小数点“%1”必须是一个可打印字符，且不能是数字、正负号或指数字母")
            .arg(Shown(error.Value));
    }
    // Reached only by a Kind outside the cases above; with no default label, a compiler can warn
    // when a new kind has no text.
    return {};
}

void ShowUnread(QWidget* parent, const QString& path, const QString& reason) {
    // The two-argument arg fills both markers in one pass, so a path containing "%2" is shown
    // unchanged.
    ShowStopBox(parent, "无法打开参数文件",
                QString("无法读取参数文件“%1”：\n%2").arg(QDir::toNativeSeparators(path), reason));
}

// `text` read with `from` as its decimal separator, written to read alike with `to`: the two
// characters trade places, so a text that did not read as a real still does not.
std::string WithSeparator(const std::string& text, char32_t from, char32_t to) {
    // Both separators are compared as UTF-8 bytes, since one character may take several.
    std::string fromText, toText;
    ramp::AppendUtf8(fromText, from);
    ramp::AppendUtf8(toText, to);
    std::string out;
    // A single pass, because two replacements in a row would turn the first one's output back.
    // From ',' to '.', "1.234,5" becomes "1,234.5".
    for (std::size_t at = 0; at < text.size();) {
        if (text.compare(at, fromText.size(), fromText) == 0) {
            out += toText;
            at += fromText.size();
        } else if (text.compare(at, toText.size(), toText) == 0) {
            out += fromText;
            at += toText.size();
        } else {
            out += text[at++];
        }
    }
    return out;
}

} // namespace

std::optional<ramp::TRampParams> ReadParameterFile(QWidget* parent, const QString& path,
                                                   const ramp::TRampParams& current,
                                                   char32_t separator) {
    const formats::TParameterFile file =
        formats::ReadParameterFile(QFile::encodeName(path).toStdString());
    if (file.Error) {
        ShowUnread(parent, path, ChineseText(*file.Error));
        return std::nullopt;
    }
    // Starts as the caller's separator, so a file that names none is taken unconverted. The search
    // has its own loop because the separator's entry may follow the reals it governs.
    char32_t fileSeparator = separator;
    for (const auto& [key, value] : file.Texts)
        if (key == formats::kDecimalSeparatorKey)
            fileSeparator = *formats::UsableDecimalSeparator(value);
    // The timer and the braking table have no entries here: their texts are not taken.
    ramp::TRampParams params = current;
    // Parameters the file does not mention keep their current text, and a key that matches no
    // table entry is passed over.
    for (const auto& [key, value] : file.Texts) {
        for (const ramp::TRampParameter& parameter : ramp::kRampParameters) {
            if (parameter.Key != key)
                continue;
            // A one-line entry keeps only a text's first line.
            if (value.find_first_of("\r\n") != std::string::npos) {
                ShowUnread(parent, path,
                           QString("参数“%1”的值含有换行，输入框无法容纳").arg(Shown(key)));
                // Entries already copied into params are dropped with it, so no half-loaded set
                // gets out.
                return std::nullopt;
            }
            // Only reals are converted, and only when the separators differ: "0,5" from a ',' file
            // becomes "0.5" for a caller using '.'.
            params.*parameter.Field = parameter.Real && fileSeparator != separator
                                          ? WithSeparator(value, fileSeparator, separator)
                                          : value;
        }
    }
    return params;
}

QString AskParameterFileToOpen(QWidget* parent) {
    return AskFileToOpen(parent, "打开参数", LastFolder(), {kFilter, "所有文件 (*)"});
}

void SaveParameterFile(QWidget* parent, const ramp::TRampParams& params, char32_t separator) {
    const QString path = AskFileToSave(parent, "保存参数", LastFolder(), {kFilter}, "motor.json");
    if (path.isEmpty())
        return;
    const std::string document = formats::ParametersDocument(params, separator);
    // The document can be captured by reference because SaveAtomically runs the function before it
    // returns. A short write returns false, which makes it discard the file.
    SaveAtomically(parent, path, [&document](QIODevice& device) {
        const auto size = static_cast<qint64>(document.size());
        return device.write(document.data(), size) == size;
    });
}

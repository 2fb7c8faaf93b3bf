#include "main/ParameterFiles.h"

#include "common/ErrorBoxes.h"
#include "common/FileDialogs.h"
#include "formats/DocumentParameters.h"
#include "formats/Inputs.h"
#include "formats/ParameterFile.h"
#include "formats/Utf8Text.h"
#include "ramp/Utf8.h"

#include <QDir>
#include <QFile>
#include <QIODevice>
#include <cerrno>

namespace {

const QString kFilter = "参数文件 (*.json)";

// A text of the file as a box shows it: no control character steers the box's layout.
QString Shown(std::string_view text) {
    return QString::fromStdString(formats::Printable(text));
}

// The system's reason a file cannot be read.
QString SystemReason(int number) {
    switch (number) {
    case ENOENT:
        return "文件不存在";
    case EACCES:
    case EPERM:
        return "没有读取这个文件的权限";
    case EISDIR:
        return "这是一个文件夹，不是文件";
    case ENOTDIR:
        return "路径中有一部分不是文件夹";
    case ENAMETOOLONG:
        return "文件名太长";
    case ELOOP:
        return "符号链接的层数太多";
    case EIO:
        return "读取时发生输入输出错误";
    case ENOMEM:
        return "内存不足";
    case EMFILE:
    case ENFILE:
        return "打开的文件太多";
    case ENXIO:
    case ENODEV:
        return "文件所在的设备不存在";
    }
    return QString("系统无法读取这个文件（错误号 %1）").arg(number);
}

// A character as a box shows it: itself too when it shows as one.
QString CharacterName(char32_t character) {
    const QString code =
        QString("U+%1").arg(static_cast<uint>(character), 4, 16, QChar(u'0')).toUpper();
    std::string text;
    ramp::AppendUtf8(text, character);
    return formats::IsPrintable(text)
               ? QString("字符“%1”（%2）").arg(QString::fromStdString(text), code)
               : QString("字符 %1").arg(code);
}

QString TokenName(formats::TJsonSyntax::TToken token, char32_t character) {
    using T = formats::TJsonSyntax::TToken;
    switch (token) {
    case T::String:
        return "字符串";
    case T::Number:
        return "数字";
    case T::BeginArray:
        return "“[”";
    case T::BeginObject:
        return "“{”";
    case T::EndArray:
        return "“]”";
    case T::EndObject:
        return "“}”";
    case T::NameSeparator:
        return "“:”";
    case T::ValueSeparator:
        return "“,”";
    case T::ValueSeparatorOrEndObject:
        return "“,”或“}”";
    case T::ValueSeparatorOrEndArray:
        return "“,”或“]”";
    case T::EndOfInput:
        return "文件结尾";
    case T::Value:
        return "值";
    case T::Character:
        return CharacterName(character);
    case T::None:
        break;
    }
    return "无法识别的内容";
}

QString ContextName(formats::TJsonSyntax::TContext context) {
    using C = formats::TJsonSyntax::TContext;
    switch (context) {
    case C::Value:
        return "值";
    case C::ObjectKey:
        return "对象的键";
    case C::ObjectSeparator:
        return "键后的冒号";
    case C::Object:
        return "对象";
    case C::Array:
        return "数组";
    case C::None:
        break;
    }
    return {};
}

// What the parser met, worded from its facts.
QString SyntaxText(const formats::TJsonSyntax& syntax) {
    using P = formats::TJsonSyntax::TProblem;
    switch (syntax.Problem) {
    case P::Unexpected:
        return QString("读取%1时遇到了意外的%2，这里应为%3")
            .arg(ContextName(syntax.Context), TokenName(syntax.Found, syntax.Character),
                 TokenName(syntax.Expected, 0));
    case P::InvalidLiteral:
        return "无效的字面量（只能是 true、false 或 null，文本须加双引号）";
    case P::InvalidNumber:
        return "无效的数字";
    case P::NumberOverflow:
        return "数字超出范围";
    case P::UnclosedString:
        return "字符串缺少结尾的双引号";
    case P::InvalidEscape:
        return "字符串中有无效的转义序列";
    case P::UnpairedSurrogate:
        return "字符串中的 \\u 转义只有代理对的一半";
    case P::ControlCharacter:
        return QString("字符串中的控制字符 U+%1 必须转义")
            .arg(QString::number(static_cast<uint>(syntax.Character), 16)
                     .toUpper()
                     .rightJustified(4, u'0'));
    case P::Other:
        break;
    }
    return "语法错误";
}

QString ChineseText(const formats::TParameterFileError& error) {
    using TKind = formats::TParameterFileError::TKind;
    const QString key = Shown(error.Key);
    switch (error.Kind) {
    case TKind::Unreadable:
        return SystemReason(error.SystemError);
    case TKind::TooLarge:
        return QString("参数没有在文件的前 %1 MiB 之内结束")
            .arg(formats::kMaxParameterFileBytes / (1024 * 1024));
    case TKind::NotUtf8:
        return QString("第 %1 行第 %2 列不是 UTF-8 文本").arg(error.Line).arg(error.Column);
    case TKind::NotJson:
        return QString("不是 JSON 文档：第 %1 行第 %2 列：%3")
            .arg(error.Line)
            .arg(error.Column)
            .arg(SyntaxText(error.Syntax));
    case TKind::NotAnObject:
        return "不是 JSON 对象";
    case TKind::ParametersNotAnObject:
        return "“parameters”不是 JSON 对象";
    case TKind::ParametersNotFirst:
        return "“parameters”必须是第一个成员，如同计算结果文档中那样";
    case TKind::ParametersTwice:
        return "“parameters”出现了两次";
    case TKind::AfterParameters:
        return QString("“parameters”之后的“%1”既不在参数之中，也不是计算结果文档的成员").arg(key);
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
    return {};
}

void ShowUnread(QWidget* parent, const QString& path, const QString& reason) {
    ShowStopBox(parent, "无法打开参数文件",
                QString("无法读取参数文件“%1”：\n%2").arg(QDir::toNativeSeparators(path), reason));
}

// `text` read with `from` as its decimal separator, written to read alike with `to`: the two
// characters trade places, so a text that did not read as a real still does not.
std::string WithSeparator(const std::string& text, char32_t from, char32_t to) {
    std::string fromText, toText;
    ramp::AppendUtf8(fromText, from);
    ramp::AppendUtf8(toText, to);
    std::string out;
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
    char32_t fileSeparator = separator;
    for (const auto& [key, value] : file.Texts)
        if (key == formats::kDecimalSeparatorKey)
            fileSeparator = *formats::UsableDecimalSeparator(value);
    // The timer and the braking table have no entries here: their texts are not taken.
    ramp::TRampParams params = current;
    for (const auto& [key, value] : file.Texts) {
        for (const formats::TInput& parameter : formats::RampTexts()) {
            if (parameter.Key != key)
                continue;
            // A one-line entry keeps only a text's first line.
            if (value.find_first_of("\r\n") != std::string::npos) {
                ShowUnread(parent, path,
                           QString("参数“%1”的值含有换行，输入框无法容纳").arg(Shown(key)));
                return std::nullopt;
            }
            params.*parameter.Field =
                parameter.Kind == formats::TInputKind::Real && fileSeparator != separator
                    ? WithSeparator(value, fileSeparator, separator)
                    : value;
        }
    }
    return params;
}

QString AskParameterFileToOpen(QWidget* parent) {
    return AskFileToOpen(parent, "打开参数", LastFolder(TFileKind::Parameters),
                         {kFilter, "所有文件 (*)"});
}

void SaveParameterFile(QWidget* parent, const ramp::TRampParams& params, char32_t separator) {
    const QString path = AskFileToSave(parent, "保存参数", LastFolder(TFileKind::Parameters),
                                       {kFilter}, "motor.json");
    if (path.isEmpty())
        return;
    const std::string document = formats::ParametersDocument(params, separator);
    SaveAtomically(parent, path, [&document](QIODevice& device) {
        const auto size = static_cast<qint64>(document.size());
        return device.write(document.data(), size) == size;
    });
}

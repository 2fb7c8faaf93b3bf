// The application layer as the page calls it, bound with embind. One module, instantiated three
// times: a worker calculates ramps, another writes documents and reads parameter files, and the
// page's own instance keeps the ramps shown, words every outcome, and writes the lines of the
// rows on screen. A calculation or a document's outcome crosses from a worker to the page as
// bytes that only this file reads.
#include "application/Calculation.h"
#include "application/Comparison.h"
#include "application/ModelCurve.h"
#include "application/NumberText.h"
#include "application/ParameterFileTexts.h"
#include "application/ParameterFileWording.h"
#include "application/RampHistory.h"
#include "application/Summary.h"
#include "application/Wording.h"
#include "formats/Inputs.h"
#include "formats/OutputFormats.h"
#include "formats/ParameterFile.h"
#include "ramp/DecimalSeparator.h"
#include "ramp/Trim.h"
#include "ramp/Utf8.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <emscripten.h>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using application::TLanguage;
using emscripten::val;

// Points of the model curve a plot draws, from 0 to Ta.
constexpr int kModelSamples = 200;

// The separator of the environment (the browser's language), as the native faces take theirs.
char32_t SeparatorOf(const std::string& text) {
    return ramp::SeparatorFromLocaleText(text);
}

// The texts of the page's entries, {key: text}: the eight texts of the ramp as they stand, the
// options only when filled in, as a blank option means none.
application::TGivenTexts GivenTexts(const val& texts) {
    application::TGivenTexts given;
    for (const formats::TInput& input : formats::Inputs()) {
        const val text = texts[std::string(input.Key)];
        if (!text.isString())
            continue;
        std::string value = text.as<std::string>();
        if (input.Field == nullptr && ramp::TrimBlanks(value).empty())
            continue;
        given.Give(input.Key, std::move(value));
    }
    return given;
}

val Box(const application::TBoxText& box) {
    val out = val::object();
    out.set("caption", box.Caption);
    out.set("message", box.Message);
    out.set("detail", box.Detail);
    return out;
}

val OptionalBox(const std::optional<application::TBoxText>& box) {
    return box ? Box(*box) : val::null();
}

// A copy of `size` bytes at `data` as a Uint8Array of JavaScript's own.
val BytesCopy(const char* data, std::size_t size) {
    return val(emscripten::typed_memory_view(size, reinterpret_cast<const unsigned char*>(data)))
        .call<val>("slice");
}

std::string SeparatorText(char32_t separator) {
    std::string text;
    ramp::AppendUtf8(text, separator);
    return text;
}

// --- a calculation as bytes, from the worker to the page --------------------------------------

class TFactsWriter {
public:
    void Number(std::int64_t value) { Raw(&value, sizeof value); }
    void Real(double value) { Raw(&value, sizeof value); }
    void Text(std::string_view text) {
        Number(static_cast<std::int64_t>(text.size()));
        bytes_.append(text);
    }
    void Raw(const void* data, std::size_t size) {
        bytes_.append(static_cast<const char*>(data), size);
    }
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class TFactsReader {
public:
    explicit TFactsReader(std::string bytes) : bytes_(std::move(bytes)) {}

    std::int64_t Number() { return Raw<std::int64_t>(); }
    double Real() { return Raw<double>(); }
    std::string Text() {
        const auto size = static_cast<std::size_t>(Number());
        std::string text = bytes_.substr(at_, size);
        at_ += size;
        return text;
    }
    // A key of the table of inputs, as the table holds it.
    std::string_view Key() {
        const std::string key = Text();
        const formats::TInput* input = formats::FindInput(key);
        return input != nullptr ? input->Key : std::string_view();
    }
    template <typename T> T Raw() {
        T value;
        std::memcpy(&value, bytes_.data() + at_, sizeof value);
        at_ += sizeof value;
        return value;
    }

private:
    std::string bytes_;
    std::size_t at_ = 0;
};

// A fault is its kind with its text, or with the figures of a value refused.
void WriteFault(TFactsWriter& out, const std::optional<ramp::ERampError>& fault) {
    out.Number(fault ? 1 : 0);
    if (fault) {
        out.Number(static_cast<int>(fault->Kind()));
        out.Number(fault->Refusal() ? 1 : 0);
        if (fault->Refusal())
            out.Raw(&*fault->Refusal(), sizeof *fault->Refusal());
        else
            out.Text(fault->Text());
    }
}

std::optional<ramp::ERampError> ReadFault(TFactsReader& in) {
    if (in.Number() == 0)
        return std::nullopt;
    const auto kind = static_cast<ramp::ERampError::TKind>(in.Number());
    if (in.Number() != 0)
        return ramp::ERampError(kind, in.Raw<ramp::TRefusal>());
    return ramp::ERampError(kind, in.Text());
}

void WriteOutcome(TFactsWriter& out, const application::TOutcome& outcome) {
    out.Number(static_cast<int>(outcome.Kind));
    out.Number(static_cast<std::int64_t>(outcome.MissingKeys.size()));
    for (const std::string_view key : outcome.MissingKeys)
        out.Text(key);
    WriteFault(out, outcome.Fault);
    out.Number(static_cast<int>(outcome.FaultTable));
    out.Number(outcome.PrescalerRefusal ? 1 : 0);
    if (outcome.PrescalerRefusal)
        out.Raw(&*outcome.PrescalerRefusal, sizeof *outcome.PrescalerRefusal);
    out.Number(outcome.Hint ? 1 : 0);
    if (outcome.Hint) {
        out.Number(static_cast<int>(outcome.Hint->Kind));
        out.Text(outcome.Hint->Key);
        out.Real(outcome.Hint->Limit);
    }
    out.Number(outcome.RequestError ? 1 : 0);
    if (const auto& error = outcome.RequestError) {
        out.Number(static_cast<int>(error->Kind));
        out.Text(error->Key);
        out.Text(error->Needed);
        out.Text(error->Text);
        out.Text(error->Origin);
        out.Text(error->Format);
    }
    out.Number(static_cast<std::int64_t>(outcome.Warnings.size()));
    for (const formats::TRampWarning& warning : outcome.Warnings)
        out.Raw(&warning, sizeof warning);
}

application::TOutcome ReadOutcome(TFactsReader& in) {
    application::TOutcome outcome;
    outcome.Kind = static_cast<application::TOutcome::TKind>(in.Number());
    for (std::int64_t n = in.Number(); n > 0; --n)
        outcome.MissingKeys.push_back(in.Key());
    outcome.Fault = ReadFault(in);
    outcome.FaultTable = static_cast<formats::TTable>(in.Number());
    if (in.Number() != 0)
        outcome.PrescalerRefusal = in.Raw<formats::TPrescalerRefusal>();
    if (in.Number() != 0) {
        const auto kind = static_cast<application::TFaultHint::TKind>(in.Number());
        const std::string_view key = in.Key();
        outcome.Hint = application::TFaultHint{kind, key, in.Real()};
    }
    if (in.Number() != 0) {
        application::TRequestError error{};
        error.Kind = static_cast<application::TRequestError::TKind>(in.Number());
        error.Key = in.Key();
        error.Needed = in.Key();
        error.Text = in.Text();
        error.Origin = in.Text();
        const formats::TOutputFormat* format = formats::FindOutputFormat(in.Text());
        error.Format = format != nullptr ? format->Name : std::string_view();
        outcome.RequestError = std::move(error);
    }
    for (std::int64_t n = in.Number(); n > 0; --n)
        outcome.Warnings.push_back(in.Raw<formats::TRampWarning>());
    return outcome;
}

// The calculation without its request, which the page reads again from the same texts.
std::string CalculationFacts(const application::TCalculation& calculation) {
    TFactsWriter out;
    WriteOutcome(out, calculation.Outcome);
    out.Number(calculation.Ramp ? 1 : 0);
    if (const auto& ramp = calculation.Ramp) {
        out.Raw(&ramp->Shape, sizeof ramp->Shape);
        WriteFault(out, ramp->Fault);
        out.Number(ramp->Excess ? 1 : 0);
        if (ramp->Excess)
            out.Raw(&*ramp->Excess, sizeof *ramp->Excess);
        out.Number(static_cast<std::int64_t>(ramp->Plateaus.size()));
        out.Raw(ramp->Plateaus.data(), ramp->Plateaus.size() * sizeof(ramp::TPlateau));
    }
    return out.Bytes();
}

std::optional<application::TRampRecord> ReadRamp(TFactsReader& in, application::TRequest request) {
    if (in.Number() == 0)
        return std::nullopt;
    application::TRampRecord ramp{std::move(request), in.Raw<ramp::TRampShape>(), {}, {}, {}};
    ramp.Fault = ReadFault(in);
    if (in.Number() != 0)
        ramp.Excess = in.Raw<ramp::TAccelerationExcess>();
    ramp.Plateaus.resize(static_cast<std::size_t>(in.Number()));
    for (ramp::TPlateau& plateau : ramp.Plateaus)
        plateau = in.Raw<ramp::TPlateau>();
    return ramp;
}

// --- the worker's calls ------------------------------------------------------------------------

// Tells the host how far a calculation has come, a few times a second.
class TProgressSink final : public ramp::TRampSink {
public:
    explicit TProgressSink(val progress) : progress_(std::move(progress)) {}

    void BeginTable(const ramp::TRampShape& shape) override { total_ = shape.PlateauCount; }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view) override {
        if ((plateau.Index & 0x3FFF) != 0)
            return;
        const double now = emscripten_get_now();
        if (now - reported_ < 100)
            return;
        reported_ = now;
        progress_(plateau.Index, total_);
    }

private:
    val progress_;
    std::int32_t total_ = 0;
    double reported_ = emscripten_get_now();
};

// The ramp of `texts` for the page's table, as bytes for Page.adopt.
val Calculate(const val& texts, const std::string& environmentSeparator, val progress) {
    TProgressSink sink(std::move(progress));
    const application::TCalculation calculation =
        application::Calculate(GivenTexts(texts), SeparatorOf(environmentSeparator), &sink);
    const std::string facts = CalculationFacts(calculation);
    return BytesCopy(facts.data(), facts.size());
}

// The document of `format` for `texts`, handed to `take` in pieces of a few megabytes, as the
// command line prints it: {written, outcome, separator}, whether it was written, its outcome as
// bytes for Page.documentBox and the separator to word it in; {error} for a format unknown.
val WriteDocument(const val& texts, const std::string& environmentSeparator,
                  const std::string& format, val take) {
    val out = val::object();
    out.set("written", false);
    const formats::TOutputFormat* writer = formats::FindOutputFormat(format);
    if (writer == nullptr) {
        out.set("error", "no such format: " + format);
        return out;
    }
    const char32_t environment = SeparatorOf(environmentSeparator);
    const auto request = application::ReadRequest(GivenTexts(texts), environment);
    const auto answer = [&](const application::TOutcome& outcome, char32_t separator) {
        TFactsWriter facts;
        WriteOutcome(facts, outcome);
        out.set("outcome", BytesCopy(facts.Bytes().data(), facts.Bytes().size()));
        out.set("separator", SeparatorText(separator));
        return out;
    };
    if (const auto* error = std::get_if<application::TRequestError>(&request)) {
        application::TOutcome refused;
        refused.Kind = application::TOutcome::TKind::Refused;
        refused.RequestError = *error;
        return answer(refused, environment);
    }
    const application::TRequest& read = std::get<application::TRequest>(request);
    constexpr std::size_t kPiece = 4 << 20;
    std::string piece;
    const auto flush = [&] {
        take(BytesCopy(piece.data(), piece.size()));
        piece.clear();
    };
    const application::TOutcome outcome =
        application::WriteDocument(*writer, read, [&](std::string_view bytes) {
            piece.append(bytes);
            if (piece.size() >= kPiece)
                flush();
        });
    if (!piece.empty())
        flush();
    using TKind = application::TOutcome::TKind;
    // A prescaler refused is a fault before the first byte: there is no document.
    out.set("written", outcome.Kind == TKind::Delivered ||
                           (outcome.Kind == TKind::Fault && !outcome.PrescalerRefusal));
    return answer(outcome, read.DecimalSeparator);
}

// The separator the page takes from its browser's `text`: as the entry shows it.
std::string UsableSeparator(const std::string& text) {
    return SeparatorText(SeparatorOf(text));
}

// Reads a parameter file through `readSlice(offset, size)`, which answers its bytes there, only
// as far as its parameters go: {texts: [[key, text], ...]} for the entries, or {box}.
val ReadParameterFile(val readSlice, const std::string& name, const std::string& language) {
    std::size_t offset = 0;
    const formats::TParameterFile file =
        formats::ReadParameters([&](std::span<char> buffer) -> formats::TSourceRead {
            const val bytes = readSlice(static_cast<double>(offset), buffer.size());
            if (bytes.isNull())
                return {0, EIO};
            const auto size = std::min(bytes["length"].as<std::size_t>(), buffer.size());
            val(emscripten::typed_memory_view(size,
                                              reinterpret_cast<unsigned char*>(buffer.data())))
                .call<void>("set", bytes.call<val>("subarray", 0, size));
            offset += size;
            return {size, 0};
        });
    std::vector<std::string_view> keys;
    for (const formats::TInput& input : formats::Inputs())
        keys.push_back(input.Key);
    const auto texts = application::EntryTextsOf(file, keys, std::nullopt);
    val out = val::object();
    if (const auto* refusal = std::get_if<application::TFileRefusal>(&texts)) {
        const TLanguage words = application::LanguageNamed(language).value_or(TLanguage::Chinese);
        out.set(
            "box",
            Box({std::string(application::Text(application::TText::ParameterFileCaption, words)),
                 application::Format(
                     application::Text(application::TText::ParameterFileMessage, words),
                     {name, application::FileRefusalText(*refusal, words)}),
                 {}}));
        return out;
    }
    val pairs = val::array();
    for (const auto& [key, text] : std::get<application::TEntryTexts>(texts)) {
        val pair = val::array();
        pair.call<void>("push", std::string(key), text);
        pairs.call<void>("push", pair);
    }
    out.set("texts", pairs);
    return out;
}

// --- the page's own instance -------------------------------------------------------------------

// The ramp the page shows, the ramps kept before it and the last calculation's outcome, worded
// in the page's language.
class TPage {
public:
    void SetLanguage(const std::string& name) {
        language_ = application::LanguageNamed(name).value_or(TLanguage::Chinese);
    }

    // Takes a calculation from the worker, made of `texts`: its ramp, when it reached the table,
    // becomes the one shown. Answers whether it did.
    bool Adopt(const val& texts, const std::string& environmentSeparator, std::string facts) {
        const char32_t environment = SeparatorOf(environmentSeparator);
        TFactsReader in(std::move(facts));
        outcome_ = ReadOutcome(in);
        auto request = application::ReadRequest(GivenTexts(texts), environment);
        outcomeSeparator_ = environment;
        if (auto* read = std::get_if<application::TRequest>(&request)) {
            outcomeSeparator_ = read->DecimalSeparator;
            if (std::optional<application::TRampRecord> ramp = ReadRamp(in, std::move(*read))) {
                shown_ = std::move(ramp);
                history_.Add(*shown_);
                lines_.emplace(*shown_);
                return true;
            }
        }
        return false;
    }

    // The box of the last outcome, or null for a delivered ramp.
    val OutcomeBox() const {
        return outcome_
                   ? OptionalBox(application::OutcomeBox(*outcome_, language_, outcomeSeparator_))
                   : val::null();
    }

    // The box of a document's outcome from the worker, in `separator`, or null: worded here, so
    // that a language switched to words it again without the document written again.
    val DocumentBox(std::string facts, const std::string& separator) const {
        TFactsReader in(std::move(facts));
        return OptionalBox(application::OutcomeBox(
            ReadOutcome(in), language_, ramp::SingleCodePoint(separator).value_or(U'.')));
    }

    // The blank entries of an incomplete request, in the order they are read.
    val MissingKeys() const {
        val keys = val::array();
        if (outcome_)
            for (const std::string_view key : outcome_->MissingKeys)
                keys.call<void>("push", std::string(key));
        return keys;
    }

    // The warnings of the last outcome and what would mend its fault, a line each.
    std::string Status() const {
        std::string status;
        if (!outcome_)
            return status;
        for (const formats::TRampWarning& warning : outcome_->Warnings)
            status.append(status.empty() ? "" : "\n")
                .append(application::WarningText(warning, language_, outcomeSeparator_));
        if (outcome_->Hint)
            status.append(status.empty() ? "" : "\n")
                .append(application::Text(application::TText::HintHeading, language_))
                .append(application::HintText(*outcome_->Hint, language_, outcomeSeparator_));
        return status;
    }

    // The summary beside the curve: {warnings, body}.
    val Summary() const {
        // The timer as the ramp shown was asked for, its prescaler chosen to fit when asked.
        const formats::TTableOptions timer =
            shown_ ? shown_->Request.Table : formats::TTableOptions{};
        const application::TRampSummaryText text = application::SummaryText(
            shown_, application::EarlierRamps(history_, shown_, language_), timer, language_);
        val out = val::object();
        out.set("warnings", text.Warnings);
        out.set("body", text.Body);
        return out;
    }

    // Whether `texts` still make the request of the ramp shown.
    bool EntriesMatch(const val& texts, const std::string& environmentSeparator) const {
        if (!shown_)
            return true;
        const auto request =
            application::ReadRequest(GivenTexts(texts), SeparatorOf(environmentSeparator));
        const auto* read = std::get_if<application::TRequest>(&request);
        return read != nullptr && application::SameTexts(shown_->Request, *read);
    }

    int Count() const { return shown_ ? static_cast<int>(shown_->Plateaus.size()) : 0; }

    // Rows from `first`, as [number, speed, steps] each, in one Int32Array.
    val Rows(int first, int count) const {
        std::vector<std::int32_t> cells;
        for (int i = std::max(first, 0); i < std::min(first + count, Count()); ++i) {
            const ramp::TPlateau& plateau = shown_->Plateaus[static_cast<std::size_t>(i)];
            cells.insert(cells.end(), {plateau.Index, plateau.Speed, plateau.Steps});
        }
        return val(emscripten::typed_memory_view(cells.size(), cells.data())).call<val>("slice");
    }

    // The speed-table lines from `first`, each with its line break.
    std::string Lines(int first, int count) {
        std::string text;
        for (int i = std::max(first, 0); i < std::min(first + count, Count()); ++i)
            text.append(lines_->Line(static_cast<std::size_t>(i))).push_back('\n');
        return text;
    }

    // The bytes of those lines, for a download built in pieces.
    val LineBytes(int first, int count) {
        const std::string text = Lines(first, count);
        return BytesCopy(text.data(), text.size());
    }

    // The length of the whole speed table in UTF-16 code units, as a JavaScript string of it
    // would be.
    double TextLength() {
        double length = 0;
        for (int i = 0; i < Count(); ++i) {
            std::string_view line = lines_->Line(static_cast<std::size_t>(i));
            // A line is well-formed UTF-8: a code point a lead byte, two units from four bytes.
            for (const char c : line) {
                const auto byte = static_cast<unsigned char>(c);
                length += (byte & 0xC0) == 0x80 ? 0 : byte >= 0xF0 ? 2 : 1;
            }
            length += 1;
        }
        return length;
    }

    // The plateau at `place`, in words, for the curve's readout.
    std::string Readout(int place) const {
        return application::ReadoutText(shown_->Plateaus.at(static_cast<std::size_t>(place)),
                                        language_);
    }

    // What the curve draws: the ramp shown with its model and target, the earlier ones with
    // their labels, each with its slice time and speeds; null before the first ramp.
    val Curve() const {
        if (!shown_)
            return val::null();
        val out = val::object();
        out.set("shown", RampFigures(*shown_, true));
        val earlier = val::array();
        for (const application::TEarlierRamp& ramp :
             application::EarlierRamps(history_, shown_, language_)) {
            val figures = RampFigures(*ramp.Ramp, false);
            figures.set("label", ramp.Label);
            earlier.call<void>("push", figures);
        }
        out.set("earlier", earlier);
        return out;
    }

    // A figure of the ramp shown, in its decimal separator: an axis's tick.
    std::string Figure(double value) const {
        return application::TNumberText(shown_ ? shown_->Request.DecimalSeparator : U'.')
            .Exact(value);
    }

    // The parameter file of `texts` as they stand: {document} or {box}.
    val ParametersDocument(const val& texts, const std::string& environmentSeparator) const {
        const char32_t environment = SeparatorOf(environmentSeparator);
        const auto document = application::ParametersDocument(GivenTexts(texts), environment);
        val out = val::object();
        if (const auto* error = std::get_if<application::TRequestError>(&document)) {
            application::TOutcome refused;
            refused.Kind = application::TOutcome::TKind::Refused;
            refused.RequestError = *error;
            out.set("box", OptionalBox(application::OutcomeBox(refused, language_, environment)));
            return out;
        }
        out.set("document", std::get<std::string>(document));
        return out;
    }

private:
    // A ramp's slice time and speeds; for the ramp shown, `modelled`, also the profile's model
    // from 0 to Ta as [t, speed] pairs, what the legend calls it, and the target M·F. Speeds are
    // in microsteps: without M there is neither model nor target to draw.
    static val RampFigures(const application::TRampRecord& ramp, bool modelled) {
        const auto finite = [](double value) {
            return std::isfinite(value) ? val(value) : val::null();
        };
        const ramp::TRampShape& shape = ramp.Shape;
        val out = val::object();
        out.set("sliceTime", finite(shape.SliceTime));
        if (modelled) {
            val model = val::null();
            if (shape.Microsteps && std::isfinite(shape.RampTime) && shape.RampTime > 0) {
                std::vector<double> samples;
                for (int k = 0; k <= kModelSamples; ++k) {
                    const double t = shape.RampTime * k / kModelSamples;
                    samples.push_back(t);
                    samples.push_back(*shape.Microsteps * application::ModelSpeed(shape, t));
                }
                model = val(emscripten::typed_memory_view(samples.size(), samples.data()))
                            .call<val>("slice");
            }
            out.set("model", model);
            out.set("modelLegend",
                    std::string(application::TextName(application::ModelLegend(shape))));
            out.set("target", shape.Microsteps ? finite(*shape.Microsteps * shape.RunningFrequency)
                                               : val::null());
        }
        std::vector<std::int32_t> speeds;
        speeds.reserve(ramp.Plateaus.size());
        for (const ramp::TPlateau& plateau : ramp.Plateaus)
            speeds.push_back(plateau.Speed);
        out.set(
            "speeds",
            val(emscripten::typed_memory_view(speeds.size(), speeds.data())).call<val>("slice"));
        return out;
    }

    TLanguage language_ = TLanguage::Chinese;
    application::TRampHistory history_;
    std::optional<application::TRampRecord> shown_;
    std::optional<application::TRampLines> lines_;
    std::optional<application::TOutcome> outcome_;
    char32_t outcomeSeparator_ = U'.';
};

} // namespace

EMSCRIPTEN_BINDINGS(tarvik) {
    emscripten::function("calculate", &Calculate);
    emscripten::function("writeDocument", &WriteDocument);
    emscripten::function("readParameterFile", &ReadParameterFile);
    emscripten::function("usableSeparator", &UsableSeparator);
    emscripten::class_<TPage>("Page")
        .constructor<>()
        .function("setLanguage", &TPage::SetLanguage)
        .function("adopt", &TPage::Adopt)
        .function("outcomeBox", &TPage::OutcomeBox)
        .function("documentBox", &TPage::DocumentBox)
        .function("missingKeys", &TPage::MissingKeys)
        .function("status", &TPage::Status)
        .function("summary", &TPage::Summary)
        .function("entriesMatch", &TPage::EntriesMatch)
        .function("count", &TPage::Count)
        .function("rows", &TPage::Rows)
        .function("lines", &TPage::Lines)
        .function("lineBytes", &TPage::LineBytes)
        .function("textLength", &TPage::TextLength)
        .function("readout", &TPage::Readout)
        .function("curve", &TPage::Curve)
        .function("figure", &TPage::Figure)
        .function("parametersDocument", &TPage::ParametersDocument);
}

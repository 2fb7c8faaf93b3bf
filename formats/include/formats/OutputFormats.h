#pragma once

#include "ramp/RampTypes.h"

#include <cstdio>
#include <optional>
#include <string>

namespace formats {

enum class OutputFormat { Lines, Tsv, Json, C };

// Writes a ramp to a stream as it is delivered, in one of the output formats; Finish closes
// the document after the calculation, successful or not.
class FormattedOutput final : public ramp::TRampSink {
public:
    FormattedOutput(OutputFormat format, const ramp::TRampParams& params, std::FILE* out);

    void BeginTable(std::int32_t plateauCount) override;
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override;
    void Finish(std::optional<std::string_view> errorMessage);

private:
    void Start();
    void Flush();

    OutputFormat format_;
    const ramp::TRampParams& params_;
    std::FILE* out_;
    bool started_ = false;
    bool anyPlateau_ = false;
    std::string buffer_;
};

// A failed write to the output; what() says why.
class OutputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace formats

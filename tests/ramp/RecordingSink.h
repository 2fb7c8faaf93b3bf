/*
 * Copies what CalculateRamp reports and checks the order of the calls as they come. BeginTable has
 * to come first and once, plateaus follow numbered from 1, and an excess may be told once at most.
 * A breach is a non-fatal failure, so recording goes on.
 */
#pragma once

#include "ramp/RampTypes.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

// Records what a calculation delivers, to compare with the expected plateaus.
struct RecordingSink : ramp::TRampSink {
    struct Row {
        ramp::TPlateau plateau;
        std::string line;
    };
    std::optional<std::int32_t> begun; // N, once BeginTable has been called
    std::optional<ramp::TRampShape> shape;
    std::vector<Row> rows;
    std::optional<ramp::TAccelerationExcess> excess;
    std::size_t rowsBeforeExcess = 0; // the plateaus delivered when the excess was told

    void BeginTable(const ramp::TRampShape& ramp) override {
        EXPECT_FALSE(begun.has_value()) << "BeginTable called twice";
        EXPECT_TRUE(rows.empty()) << "BeginTable after a plateau";
        begun = ramp.PlateauCount;
        shape = ramp;
    }
    void AddPlateau(const ramp::TPlateau& plateau, std::string_view line) override {
        EXPECT_TRUE(begun.has_value()) << "plateau before BeginTable";
        EXPECT_EQ(plateau.Index, static_cast<std::int32_t>(rows.size() + 1));
        // The line arrives as a view, so its text is copied to outlive the call.
        rows.push_back({plateau, std::string(line)});
    }
    void AccelerationExceeded(const ramp::TAccelerationExcess& told) override {
        EXPECT_TRUE(begun.has_value()) << "excess before BeginTable";
        EXPECT_FALSE(excess.has_value()) << "a second excess";
        excess = told;
        // Places the excess among the plateaus: 3 means it was told after the third.
        rowsBeforeExcess = rows.size();
    }
};

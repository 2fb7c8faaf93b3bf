// The profiles of the ramp against their MPFR model (ProfileModel.h), on the arithmetic this
// test is built on: it is built once for each arithmetic the build has.
#include "ProfileModel.h"
#include "RecordingSink.h"
#include "ramp/CalculateRamp.h"
#include "ramp/RampSummary.h"
#include "ramp/SpeedTableLine.h"

#include <cmath>
#include <cstdio>
#include <gtest/gtest.h>
#include <random>

namespace {

using profile_model::TInputs;
using ramp::TProfile;
using TKind = ramp::ERampError::TKind;

constexpr TProfile kLinear = TProfile::Linear;
constexpr TProfile kSCurve = TProfile::SCurve;
constexpr TProfile kExponential = TProfile::Exponential;

// The worked example's motor: X = 3183.0988618379065 Hz, T = 0.1 s, F = 2500 Hz.
TInputs Worked(TProfile profile, std::optional<std::string> s = std::nullopt,
               std::optional<std::string> a = std::nullopt, std::int32_t n = 10) {
    return {"50", "2", "1.8", "2500", "0.1", n, 8, profile, std::move(s), std::move(a)};
}

// What the engine delivers for `in`, as the model states it.
struct TEngineRamp {
    RecordingSink Sink;
    std::optional<ramp::ERampError> Fault;
};

std::unique_ptr<TEngineRamp> Run(const TInputs& in) {
    auto run = std::make_unique<TEngineRamp>();
    try {
        EXPECT_TRUE(ramp::CalculateRamp(in.Params(), run->Sink, U'.', in.Profiles()));
    } catch (const ramp::ERampError& fault) {
        run->Fault = fault;
    }
    return run;
}

std::string Describe(const TInputs& in) {
    return "H=" + in.Holding + " D=" + in.Detent + " A=" + in.StepAngle + " F=" + in.Frequency +
           " T=" + in.TimeConstant + " N=" + std::to_string(in.Plateaus) +
           " M=" + std::to_string(in.Microsteps) + " " +
           std::string(ramp::ProfileName(in.Profile)) + " S=" + in.StartSpeed.value_or("-") +
           " a=" + in.Acceleration.value_or("-");
}

void ExpectSameExcess(const std::optional<ramp::TAccelerationExcess>& got,
                      const std::optional<ramp::TAccelerationExcess>& expected) {
    ASSERT_EQ(got.has_value(), expected.has_value());
    if (!got)
        return;
    EXPECT_EQ(got->Plateau, expected->Plateau);
    EXPECT_EQ(got->Speed, expected->Speed);
    EXPECT_EQ(got->Asked, expected->Asked);
    EXPECT_EQ(got->Allowed, expected->Allowed);
}

// The engine gives the model's ramp: shape, plateaus, fault and excess, bit for bit; and the
// prepared ramp gives the same plateaus and tells the same excess.
void ExpectModel(const TInputs& in) {
    SCOPED_TRACE(Describe(in));
    const profile_model::TRamp model = profile_model::Calculate(in);
    const auto engine = Run(in);
    const RecordingSink& sink = engine->Sink;
    ASSERT_EQ(engine->Fault.has_value(), model.Fault.has_value())
        << (engine->Fault ? engine->Fault->what() : "no fault");
    if (model.Fault) {
        EXPECT_EQ(engine->Fault->Kind(), *model.Fault) << engine->Fault->what();
        EXPECT_EQ(engine->Fault->Refusal(), model.Refusal);
    }
    ASSERT_EQ(sink.shape.has_value(), model.Shape.has_value());
    if (!model.Shape)
        return;
    const ramp::TRampShape& shape = *sink.shape;
    const ramp::TRampShape& expected = *model.Shape;
    EXPECT_EQ(shape.Theta, expected.Theta);
    EXPECT_EQ(shape.LimitFrequency, expected.LimitFrequency);
    EXPECT_EQ(shape.TimeConstant, expected.TimeConstant);
    EXPECT_EQ(shape.RunningFrequency, expected.RunningFrequency);
    EXPECT_EQ(shape.RampTime, expected.RampTime);
    EXPECT_EQ(shape.SliceTime, expected.SliceTime);
    EXPECT_EQ(shape.PlateauCount, expected.PlateauCount);
    EXPECT_EQ(shape.Profile, expected.Profile);
    EXPECT_EQ(shape.StartSpeed, expected.StartSpeed);
    EXPECT_EQ(shape.Acceleration, expected.Acceleration);
    EXPECT_EQ(shape.DefaultAcceleration, expected.DefaultAcceleration);

    ASSERT_EQ(sink.rows.size(), model.Plateaus.size());
    for (std::size_t i = 0; i < model.Plateaus.size(); ++i) {
        const ramp::TPlateau& got = sink.rows[i].plateau;
        const ramp::TPlateau& want = model.Plateaus[i];
        ASSERT_EQ(got.Speed, want.Speed) << "plateau " << want.Index;
        ASSERT_EQ(got.Steps, want.Steps) << "plateau " << want.Index;
        ASSERT_EQ(got.Wrapped, want.Wrapped) << "plateau " << want.Index;
        ASSERT_EQ(sink.rows[i].line, ramp::FormatSpeedTableLine("M", want.Speed, want.Steps));
    }
    ExpectSameExcess(sink.excess, model.Excess);
    if (sink.excess) {
        EXPECT_EQ(sink.rowsBeforeExcess, static_cast<std::size_t>(sink.excess->Plateau - 1))
            << "told right before the plateau it names";
    }

    const std::optional<ramp::TPreparedRamp> prepared =
        ramp::TPreparedRamp::Prepare(in.Params(), U'.', in.Profiles());
    ASSERT_TRUE(prepared.has_value());
    std::optional<ramp::TAccelerationExcess> first;
    for (std::size_t i = model.Plateaus.size(); i >= 1; --i) { // in reverse, as braking lists
        const auto index = static_cast<std::int32_t>(i);
        const ramp::TPlateau plateau = prepared->Plateau(index);
        ASSERT_EQ(plateau.Speed, model.Plateaus[i - 1].Speed) << "prepared plateau " << i;
        ASSERT_EQ(plateau.Steps, model.Plateaus[i - 1].Steps) << "prepared plateau " << i;
        if (const auto excess = prepared->AccelerationExcess(index))
            first = excess;
    }
    ExpectSameExcess(first, model.Excess);
    if (model.Plateaus.size() < static_cast<std::size_t>(std::max(expected.PlateauCount, 0))) {
        const auto faulty = static_cast<std::int32_t>(model.Plateaus.size() + 1);
        EXPECT_THROW(prepared->Plateau(faulty), ramp::ERampError);
        EXPECT_EQ(prepared->AccelerationExcess(faulty), std::nullopt);
    }
}

TEST(Profiles, MatchTheModelOnHardCases) {
    const TInputs cases[] = {
        // The worked example's motor, from standstill and from 500 Hz.
        Worked(kExponential),
        Worked(kLinear),
        Worked(kSCurve),
        Worked(kExponential, "500"),
        Worked(kLinear, "500"),
        Worked(kSCurve, "500"),
        Worked(kExponential, "0"),
        Worked(kLinear, "0", "2000", 1000),
        Worked(kSCurve, "2499.9", std::nullopt, 1000),
        // Speeds a hair below whole numbers: Δt = 0.3 lies below 3/10, so v = 1 × (10 × Δt)
        // lies below 3 and the last plateau truncates to 2, short of F.
        {"50", "2", "1.8", "3", "0.1", 10, 1, kLinear, std::nullopt, "1"},
        {"50", "2", "1.8", "3", "0.1", 10, 1, kSCurve, std::nullopt, "1.875"},
        {"50", "2", "1.8", "3", "0.1", 10, 1, kSCurve, "0.7", "1.875"},
        // The S-curve's last plateau, its x = N Δt / Ta a hair off 1, and one plateau at x = 1.
        Worked(kSCurve, std::nullopt, std::nullopt, 3),
        Worked(kSCurve, std::nullopt, std::nullopt, 7),
        Worked(kSCurve, std::nullopt, std::nullopt, 1),
        Worked(kLinear, std::nullopt, std::nullopt, 1),
        Worked(kSCurve, "1234.5678", "777.7", 49),
        // Asking more than the model: a above the model's 6831 Hz/s at F, a peak above its
        // 19331 Hz/s at half of F, a negative time constant, whose model gives nothing.
        Worked(kLinear, std::nullopt, "10000"),
        Worked(kSCurve, std::nullopt, "20000", 100),
        {"50", "2", "1.8", "2500", "-0.1", 10, 8, kLinear, std::nullopt, "5000"},
        {"50", "2", "1.8", "2500", "-0.1", 10, 8, kExponential, "100", std::nullopt},
        // The check cannot tell: T = 0, or Ta and Δt 0 (D / a below a double's denormals).
        {"50", "2", "1.8", "2500", "0", 10, 8, kLinear, std::nullopt, "5000"},
        {"50", "2", "1.8", "1e-20", "0.1", 5, 8, kLinear, std::nullopt, "1e308"},
        {"50", "2", "1.8", "1e-20", "0.1", 5, 8, kSCurve, std::nullopt, "1e308"}, // 0 / 0 at 1
        // Denormal slice times and ramp times, and accelerations beyond a double's range.
        {"50", "2", "1.8", "2500", "0.1", 100000, 8, kLinear, std::nullopt, "1e308"},
        {"50", "2", "1.8", "2500", "0.1", 1000, 8, kSCurve, "1", "1e308"},
        {"50", "2", "1.8", "0.001", "0.1", 3, 8, kSCurve, std::nullopt, "1e308"},
        {"50", "2", "1.8", "2500", "1e-300", 1000, 8, kLinear},
        {"50", "2", "1.8", "2500", "4e-320", 10, 8, kLinear, std::nullopt, "1e10"},
        {"50", "2", "1.8", "2500", "1e-310", 10, 8, kLinear}, // a = (X - F) / T overflows
        // Excesses whose figures lie beyond a double: the model's at a denormal -T; the S-curve
        // overshooting F as its x = i Δt / Ta runs past 1 (Ta is 3 denormal units, Δt 1).
        {"50", "2", "1.8", "2500", "-4e-320", 10, 8, kLinear, std::nullopt, "5000"},
        {"50", "2", "1.8", "1.42e-15", "5e-306", 5, 8, kSCurve, std::nullopt,
         "1.7976931348623157e308"},
        {"50", "2", "1.8", "1.42e-15", "2e-305", 5, 8, kSCurve, std::nullopt,
         "1.7976931348623157e308"},
        {"50", "2", "1.8", "2500", "0.1", 10, 8, kLinear, std::nullopt, "1e400"},
        {"50", "2", "1.8", "2500", "0.1", 10, 8, kSCurve, "1e400"},
        // Mid-ramp faults: a speed beyond 64 bits at plateau 2, step counts beyond 64 bits.
        {"50", "1e17", "1.8", "2e19", "0.1", 4, 1, kLinear},
        {"50", "1e17", "1.8", "2e19", "0.1", 4, 1, kSCurve, "1e18"},
        {"50", "1e17", "1.8", "2e19", "0.1", 4, 1, kLinear, std::nullopt, "1e30"}, // exceeding
        {"50", "2", "1.8", "2500", "0.1", 10, 8, kLinear, std::nullopt, "1e-300"},
        {"50", "2", "1.8", "2500", "0.1", 10, 8, kSCurve, std::nullopt, "1e-15"},
        // Speeds that keep only their low 32 bits.
        {"50", "2", "1.8", "2500", "0.1", 10, 1000000, kSCurve, "100"},
        // Refusals, and the faults before and after them.
        Worked(kLinear, "-1"),
        Worked(kSCurve, "2500"),
        {"50", "2", "1.8", "4000", "0.1", 10, 8, kLinear},
        {"50", "2", "1.8", "4000", "-0.1", 10, 8, kLinear}, // a > 0: the model check tells
        {"50", "2", "1.8", "2500", "0", 10, 8, kSCurve},
        {"50", "2", "1.8", "3183.0988618379065", "0", 10, 8, kLinear},
        {"50", "2", "1.8", "4000", "0.1", 10, 8, kExponential, "100"},
        {"50", "2", "1.8", "2500", "0.1", 0, 8, kLinear, "100"},
    };
    for (const TInputs& in : cases)
        ExpectModel(in);
}

// A decimal text of 1 to 19 significant digits around 10^decade.
std::string RandomReal(std::mt19937_64& random, double decade, double spread) {
    const int digits = 1 + static_cast<int>(random() % 19);
    std::string mantissa;
    for (int i = 0; i < digits; ++i)
        mantissa.push_back(static_cast<char>('0' + (i == 0 ? 1 + random() % 9 : random() % 10)));
    const double uniform = static_cast<double>(random() >> 11) * 0x1p-53;
    const int exponent = static_cast<int>(std::lround(decade + spread * (2 * uniform - 1)));
    return mantissa + "e" + std::to_string(exponent - digits + 1);
}

// `value` to 1 to 17 significant digits.
std::string Decimal(std::mt19937_64& random, double value) {
    char text[40];
    std::snprintf(text, sizeof text, "%.*e", static_cast<int>(random() % 17), value);
    return text;
}

double Uniform(std::mt19937_64& random) {
    return static_cast<double>(random() >> 11) * 0x1p-53;
}

TEST(Profiles, MatchTheModelOnRandomCases) {
    std::mt19937_64 random(11);
    for (int set = 0; set < 3000; ++set) {
        TInputs in{RandomReal(random, 1.5, 1.5),
                   RandomReal(random, 0.5, 1.5),
                   RandomReal(random, 0.3, 1),
                   "",
                   RandomReal(random, -1, 2),
                   1 + static_cast<std::int32_t>(random() % (random() % 8 == 0 ? 3000 : 80)),
                   1 << (random() % 9),
                   static_cast<TProfile>(random() % 3)};
        // F mostly below X, now and then near it; S mostly below F; a around the model's at F.
        const double x = std::stod(in.Detent) * std::stod(in.Holding) /
                         (std::stod(in.StepAngle) / 180 * 3.141592653589793);
        const double f = x * (random() % 16 == 0 ? 0.99 + 0.02 * Uniform(random) : Uniform(random));
        in.Frequency = Decimal(random, f);
        if (random() % 2 == 0)
            in.StartSpeed = random() % 16 == 0 ? "0" : Decimal(random, f * 1.1 * Uniform(random));
        if (random() % 2 == 0) {
            const double model = (x - f) / std::stod(in.TimeConstant);
            in.Acceleration = Decimal(random, model * std::pow(10, 2 * Uniform(random) - 1));
        }
        ExpectModel(in);
        if (HasFatalFailure())
            return;
    }
}

TEST(Profiles, ExponentialFromStandstillIsTheRampAsEver) {
    // No start speed and a start speed of 0 give every plateau and fault of the call without a
    // profile, whatever acceleration text comes along: the exponential reads none.
    std::mt19937_64 random(12);
    for (int set = 0; set < 2000; ++set) {
        ramp::TRampParams params{
            RandomReal(random, 1.5, 1.5),     RandomReal(random, 0.5, 1.5),
            RandomReal(random, 0.3, 1),       RandomReal(random, 3, 1.5),
            RandomReal(random, -1, 2),        std::to_string(1 + random() % 200),
            random() % 20 == 0 ? "8.0" : "8", "M"};
        if (random() % 20 == 0)
            params.TimeConstant = "0";
        SCOPED_TRACE(params.HoldingTorque + " " + params.DetentTorque + " " + params.StepAngle +
                     " " + params.RunningFrequency + " " + params.TimeConstant);
        RecordingSink plain;
        std::optional<std::string> plainFault;
        try {
            ramp::CalculateRamp(params, plain);
        } catch (const ramp::ERampError& fault) {
            plainFault = fault.what();
        }
        for (const ramp::TProfileTexts& profile :
             {ramp::TProfileTexts{}, ramp::TProfileTexts{kExponential, "0", "not read"},
              ramp::TProfileTexts{kExponential, " 0e5 ", std::nullopt}}) {
            RecordingSink sink;
            std::optional<std::string> fault;
            try {
                ramp::CalculateRamp(params, sink, U'.', profile);
            } catch (const ramp::ERampError& error) {
                fault = error.what();
            }
            ASSERT_EQ(fault, plainFault);
            ASSERT_EQ(sink.rows.size(), plain.rows.size());
            for (std::size_t i = 0; i < sink.rows.size(); ++i) {
                ASSERT_EQ(sink.rows[i].plateau.Speed, plain.rows[i].plateau.Speed);
                ASSERT_EQ(sink.rows[i].plateau.Steps, plain.rows[i].plateau.Steps);
                ASSERT_EQ(sink.rows[i].line, plain.rows[i].line);
            }
            EXPECT_FALSE(sink.excess.has_value());
            if (plain.shape) {
                EXPECT_EQ(sink.shape->RampTime, plain.shape->RampTime);
            }
        }
    }
}

struct TRefusalCase {
    const char* name;
    TInputs in;
    TKind kind;
    std::optional<ramp::TRefusal> refusal;
};

TEST(Profiles, RefuseAStartSpeedOrAnAccelerationOutOfRangeBeforeTheTable) {
    using std::nullopt;
    constexpr double kX = 3183.0988618379065;
    const auto with = [](TInputs in, auto change) {
        change(in);
        return in;
    };
    const TRefusalCase cases[] = {
        {"S below 0", Worked(kLinear, "-1"), TKind::StartSpeedOutOfRange,
         ramp::TRefusal{-1, nullopt, 2500}},
        {"S at F", Worked(kExponential, " 2500 "), TKind::StartSpeedOutOfRange,
         ramp::TRefusal{2500, nullopt, 2500}},
        {"S above F", Worked(kSCurve, "2500.5"), TKind::StartSpeedOutOfRange,
         ramp::TRefusal{2500.5, nullopt, 2500}},
        {"S of 0 with F negative",
         with(Worked(kExponential, "0"), [](TInputs& in) { in.Frequency = "-100"; }),
         TKind::StartSpeedOutOfRange, ramp::TRefusal{0, nullopt, -100}},
        {"S of 0 with F = 0", with(Worked(kLinear, "0"), [](TInputs& in) { in.Frequency = "0"; }),
         TKind::StartSpeedOutOfRange, ramp::TRefusal{0, nullopt, 0}},
        {"a of 0", Worked(kLinear, nullopt, "0"), TKind::AccelerationNotPositive,
         ramp::TRefusal{0, nullopt, nullopt}},
        {"a below 0", Worked(kSCurve, nullopt, "-5e3"), TKind::AccelerationNotPositive,
         ramp::TRefusal{-5000, nullopt, nullopt}},
        {"a a denormal below 0", Worked(kSCurve, nullopt, "-1e-400"),
         TKind::AccelerationNotPositive, ramp::TRefusal{-0.0, nullopt, nullopt}},
        {"default a with F = X",
         with(Worked(kLinear), [](TInputs& in) { in.Frequency = "3183.0988618379065"; }),
         TKind::AccelerationNotPositive, ramp::TRefusal{0, kX, kX}},
        {"default a with F above X",
         with(Worked(kSCurve), [](TInputs& in) { in.Frequency = "4000"; }),
         TKind::AccelerationNotPositive,
         ramp::TRefusal{profile_model::StoreDouble(profile_model::Div(kX - 4000, 0.1)), kX, 4000}},
        {"default a with T below 0",
         with(Worked(kLinear), [](TInputs& in) { in.TimeConstant = "-0.1"; }),
         TKind::AccelerationNotPositive,
         ramp::TRefusal{profile_model::StoreDouble(profile_model::Div(kX - 2500, -0.1)), kX, 2500}},
        // Faults of the operations come first, and the texts converted before.
        {"default a with T = 0", with(Worked(kLinear), [](TInputs& in) { in.TimeConstant = "0"; }),
         TKind::DivisionByZero, nullopt},
        {"default a with T = 0 and F = X",
         with(Worked(kSCurve),
              [](TInputs& in) {
                  in.TimeConstant = "0";
                  in.Frequency = "3183.0988618379065";
              }),
         TKind::InvalidOperation, nullopt},
        {"F's text before S", with(Worked(kLinear, "-1"), [](TInputs& in) { in.Frequency = "f"; }),
         TKind::NotReal, nullopt},
        {"S's text", Worked(kLinear, "1 Hz", "0"), TKind::NotReal, nullopt},
        {"a blank S", Worked(kExponential, " "), TKind::NotReal, nullopt},
        {"a blank a", Worked(kLinear, nullopt, ""), TKind::NotReal, nullopt},
        {"S beyond a double", Worked(kLinear, "1e400"), TKind::Overflow, nullopt},
        {"a beyond a double", Worked(kLinear, nullopt, "-1e400"), TKind::Overflow, nullopt},
        {"S before a", Worked(kLinear, "-1", "a"), TKind::StartSpeedOutOfRange,
         ramp::TRefusal{-1, nullopt, 2500}},
        {"S before the logarithms",
         with(Worked(kExponential, "5000"), [](TInputs& in) { in.Frequency = "4000"; }),
         TKind::StartSpeedOutOfRange, ramp::TRefusal{5000, nullopt, 4000}},
        {"a before N", with(Worked(kLinear, "1", "0"), [](TInputs& in) { in.Plateaus = 0; }),
         TKind::AccelerationNotPositive, ramp::TRefusal{0, nullopt, nullopt}},
    };
    for (const TRefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        try {
            ramp::CalculateRamp(c.in.Params(), sink, U'.', c.in.Profiles());
            ADD_FAILURE() << "no fault";
        } catch (const ramp::ERampError& fault) {
            EXPECT_EQ(fault.Kind(), c.kind) << fault.what();
            EXPECT_EQ(fault.Refusal(), c.refusal);
        }
        EXPECT_FALSE(sink.begun.has_value());
        EXPECT_THROW(ramp::TPreparedRamp::Prepare(c.in.Params(), U'.', c.in.Profiles()),
                     ramp::ERampError);
    }
}

TEST(Profiles, TakeTheirTextsAsTheEntriesAre) {
    const struct {
        const char* name;
        TInputs in;
        char32_t separator;
        double startSpeed, acceleration;
        bool byDefault;
    } cases[] = {
        {"the exponential reads no acceleration", Worked(kExponential, "0", "not a number"), U'.',
         0, 0, false},
        {"a start speed of -0 is at least 0", Worked(kLinear, "-0", "1e3"), U'.', -0.0, 1000,
         false},
        {"blanks around, a decimal comma", Worked(kSCurve, "\t1,5 ", " 2,5e3\n"), U',', 1.5, 2500,
         false},
        {"the model's at F by default", Worked(kLinear, "500"), U'.', 500,
         profile_model::StoreDouble(profile_model::Div(3183.0988618379065 - 2500, 0.1)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        ramp::TRampParams params = c.in.Params();
        if (c.separator == U',') {
            params.StepAngle = "1,8";
            params.TimeConstant = "0,1";
        }
        ASSERT_TRUE(ramp::CalculateRamp(params, sink, c.separator, c.in.Profiles()));
        EXPECT_EQ(std::signbit(sink.shape->StartSpeed), std::signbit(c.startSpeed));
        EXPECT_EQ(sink.shape->StartSpeed, c.startSpeed);
        EXPECT_EQ(sink.shape->Acceleration, c.acceleration);
        EXPECT_EQ(sink.shape->DefaultAcceleration, c.byDefault);
        EXPECT_EQ(sink.rows.size(), 10u);
    }
}

// The first plateau of a linear or S-curve ramp that asks more than the model, from the
// profile's curve in doubles: the check's definition, apart from the arithmetic, for cases far
// from its rounding.
std::int32_t FirstExcessInDoubles(const ramp::TRampShape& ramp) {
    const double x = ramp.LimitFrequency, f = ramp.RunningFrequency, s = ramp.StartSpeed;
    const auto speed = [&](std::int32_t i) {
        const double time = i * ramp.SliceTime;
        switch (ramp.Profile) {
        case kLinear:
            return s + ramp.Acceleration * time;
        case kSCurve: {
            const double p = time / ramp.RampTime;
            return s + (f - s) * p * p * p * (10 - 15 * p + 6 * p * p);
        }
        case kExponential:
            break;
        }
        ADD_FAILURE() << "the exponential is not held to the model";
        return 0.0;
    };
    for (std::int32_t i = 1; i <= ramp.PlateauCount; ++i)
        if ((speed(i) - speed(i - 1)) / ramp.SliceTime > (x - speed(i - 1)) / ramp.TimeConstant)
            return i;
    return 0;
}

TEST(Profiles, TellTheFirstPlateauThatAsksMoreThanTheModel) {
    const struct {
        const char* name;
        TInputs in;
        std::int32_t plateau; // 0 for none
    } cases[] = {
        // At 8000 Hz/s a linear ramp passes the model's limit above X - 800 Hz: plateau 97 is the
        // first whose step starts above it, at 2400 Hz.
        {"linear above the model at F", Worked(kLinear, std::nullopt, "8000", 100), 97},
        {"S-curve peak above the model at F / 2", Worked(kSCurve, std::nullopt, "20000", 100), 50},
        {"S-curve from 2000 Hz", Worked(kSCurve, "2000", "12000", 40), 16},
        {"a negative T allows nothing",
         {"50", "2", "1.8", "2500", "-0.1", 10, 8, kLinear, std::nullopt, "5000"},
         1},
        {"the linear ramp at the model's at F", Worked(kLinear, std::nullopt, std::nullopt, 1000),
         0},
        {"the same from 500 Hz", Worked(kLinear, "500", std::nullopt, 100000), 0},
        {"the S-curve at the model's at F", Worked(kSCurve, "10", std::nullopt, 10000), 0},
        {"the exponential follows the model", Worked(kExponential, "2000", "1", 100000), 0},
        {"the exponential of a negative T too",
         {"50", "2", "1.8", "2500", "-0.1", 10, 8, kExponential, "100"},
         0},
        // Where the check's divisions could not be made: T = 0, Δt = 0 (D / a below a double).
        {"T = 0", {"50", "2", "1.8", "2500", "0", 10, 8, kLinear, std::nullopt, "5000"}, 0},
        {"Δt = 0", {"50", "2", "1.8", "1e-20", "0.1", 5, 8, kLinear, std::nullopt, "1e308"}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingSink sink;
        ASSERT_TRUE(ramp::CalculateRamp(c.in.Params(), sink, U'.', c.in.Profiles()));
        EXPECT_EQ(sink.rows.size(), static_cast<std::size_t>(c.in.Plateaus));
        EXPECT_EQ(sink.excess ? sink.excess->Plateau : 0, c.plateau);
        if (c.in.Profile != kExponential && sink.shape->SliceTime != 0 &&
            sink.shape->TimeConstant != 0) {
            EXPECT_EQ(FirstExcessInDoubles(*sink.shape), c.plateau);
        }
        if (sink.excess) {
            EXPECT_EQ(sink.rowsBeforeExcess, static_cast<std::size_t>(c.plateau - 1));
            EXPECT_GT(*sink.excess->Asked, *sink.excess->Allowed);
        }
    }
}

TEST(Profiles, AStepExactlyAtTheModelsLimitDoesNotExceedIt) {
    // F = X / 2 and a = X with T = 1: Ta = 1/2, Δt = 1/8 and v_i = i X / 8, all exact. The
    // first step asks X, exactly the model's (X - 0) / 1; the second asks X of its 7/8 X.
    const double x = 3183.0988618379065;
    const TInputs in{"50", "2", "1.8",   "1591.54943091895325", "1",
                     4,    8,   kLinear, std::nullopt,          "3183.0988618379065"};
    RecordingSink sink;
    ASSERT_TRUE(ramp::CalculateRamp(in.Params(), sink, U'.', in.Profiles()));
    ASSERT_EQ(sink.shape->LimitFrequency, x);
    ASSERT_EQ(sink.shape->SliceTime, 0.125);
    ASSERT_TRUE(sink.excess.has_value());
    EXPECT_EQ(sink.excess->Plateau, 2);
    EXPECT_EQ(sink.excess->Speed, x / 4);
    EXPECT_EQ(sink.excess->Asked, x);
    EXPECT_EQ(sink.excess->Allowed, x / 8 * 7);
}

TEST(Profiles, TheLinearRampAtTheModelsAccelerationExceedsItByRoundingAtMost) {
    // In exact arithmetic every step asks (X - F) / T and the model allows (X - v) / T, no less
    // for v ≤ F. The default a is rounded to a double, and the steps of many plateaus lose the
    // last bits of their speeds, so that where F lies far below X (a margin (F - v) / (X - F) as
    // small) a step may still be told; by less than (10 N F / (F - S) + 4 F / (X - F) + 2^12)
    // units of 2^-64 of the model's acceleration.
    const struct {
        const char* detent;
        const char* frequency;
        std::optional<std::string> start;
        std::int32_t plateaus;
        bool told;
    } cases[] = {
        {"2e6", "1", std::nullopt, 100000, true}, {"2e6", "1", std::nullopt, 1000, false},
        {"2e9", "100", "0", 100000, true},        {"2e9", "100", "0", 1000, false},
        {"2e9", "3000", "1500", 100000, true},    {"2e9", "3000", "1500", 100, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.detent) + " " + c.frequency + " " + std::to_string(c.plateaus));
        const TInputs in{"50",       c.detent, "1.8",   c.frequency, "0.1",
                         c.plateaus, 1,        kLinear, c.start};
        RecordingSink sink;
        ASSERT_TRUE(ramp::CalculateRamp(in.Params(), sink, U'.', in.Profiles()));
        ASSERT_EQ(sink.excess.has_value(), c.told);
        if (!sink.excess)
            continue;
        const ramp::TRampShape& ramp = *sink.shape;
        const double f = ramp.RunningFrequency, x = ramp.LimitFrequency;
        // The bound, and the rounding of the two figures to doubles.
        const double bound =
            (10 * c.plateaus * f / (f - ramp.StartSpeed) + 4 * f / (x - f) + 0x1p13) * 0x1p-64;
        EXPECT_LT(*sink.excess->Asked / *sink.excess->Allowed - 1, bound);
    }
}

} // namespace

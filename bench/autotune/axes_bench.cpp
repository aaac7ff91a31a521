// pellam_autotune_bench: the auto-tune's identification and design over simulated axes, on
// the simulated drive's motor model stepped directly (no serial line, no workbench): the
// drive's own PI loop runs as pellam-sim runs it. For each axis:
//
//   1. the step test at the default gains (KpV 1000, KiV 50), captured three times at cycle 1
//      as the drive allows (two channels each: VREF with VFDB, with IqREF, with IqFDB) and
//      aligned on the reference's edge;
//   2. the mechanics fit (a, b, c) and the controller's scale, against the model's true values;
//   3. gains designed for "medium" and 5 % overshoot, written, and the step test captured
//      again: the overshoot as the step figures give it;
//   4. the frequency response from a square wave planned to fill the window with whole
//      periods, against the identified model's closed loop below its bandwidth.
//
// Prints a Markdown table (bench/README.md keeps the last one). No timing: the figures depend
// on the arithmetic only, and are the same on every run for the same seeds.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "drive_registers.h"
#include "motor_model.h"
#include "scope/step_response.h"
#include "tuning/controller_scale.h"
#include "tuning/frequency_response.h"
#include "tuning/loop_design.h"
#include "tuning/mechanics_fit.h"

namespace {

using namespace pellam;
using sim::Axis;
using sim::DriveRegisters;
using sim::MotorModel;

constexpr std::chrono::microseconds kBase{80};
constexpr double kBaseSeconds = 80e-6;
constexpr int kSamples = 251;
constexpr double kIdentifyAmplitude = 300;   // raw: 55 rpm, the current well below ILimit
constexpr int kVerifyingCaptures = 8;        // averaged for the measured overshoot
constexpr int kLeadSamples = 20;             // a capture starts this many samples before an edge
constexpr int kSwitchingUnits = 200;         // 16 ms half-periods
constexpr double kMaxStepCurrentShare = 0.9; // the verifying step's P kick against ILimit

struct AxisCase {
    const char* name;
    Axis axis;
};

const AxisCase kAxes[] = {
    {"motor alone (defaults)", {}},
    {"inertia 0.2, low friction",
     {.inertiaRatio = 0.2, .viscousFriction = 0.05, .coulombFriction = 0.01}},
    {"inertia 1, high friction",
     {.inertiaRatio = 1, .viscousFriction = 0.5, .coulombFriction = 0.15}},
    {"inertia 5, noise", {.inertiaRatio = 5, .speedQuantum = 1, .speedNoise = 2}},
    {"inertia 10, low friction",
     {.inertiaRatio = 10, .viscousFriction = 0.05, .coulombFriction = 0.01}},
    {"inertia 10, high friction, noise",
     {.inertiaRatio = 10, .viscousFriction = 0.5, .coulombFriction = 0.15, .speedNoise = 2}},
    {"inertia 3, resonance 250 Hz",
     {.inertiaRatio = 3, .resonanceHz = 250, .resonanceDamping = 0.05}},
};

// The drive in speed mode 4, running the step test at these gains.
struct Drive {
    MotorModel model;
    DriveRegisters regs;
    std::int64_t sinceArmed = 0; // base periods since the step test was armed
    int switchingUnits = 0;

    explicit Drive(const Axis& axis) : model(kBase, 7, axis) {
        model.setRunning(true);
        setGains(1000, 50);
        stepTest(kIdentifyAmplitude, kSwitchingUnits);
    }
    void setGains(int kpv, int kiv) {
        regs.set(sim::reg::KpV, static_cast<std::int16_t>(kpv));
        regs.set(sim::reg::KiV, static_cast<std::int16_t>(kiv));
    }
    // As the tool writes it in mode 4: the time scaled like a speed, plus 16384.
    void stepTest(double amplitude, int units) {
        regs.set(sim::reg::StepAmplitude, static_cast<std::int16_t>(std::lround(amplitude)));
        regs.set(sim::reg::StepTime, static_cast<std::int16_t>(units * 16384 / 3000 + 16384));
        model.startStepTest();
        sinceArmed = 0;
        switchingUnits = units;
    }
    void advance(std::int64_t periods) {
        model.advancePeriods(periods, regs);
        sinceArmed += periods;
    }
    void run(double seconds) { advance(std::llround(seconds / kBaseSeconds)); }
    // On to `samples` x cycle base periods before a rising edge of the step test (the
    // workbench times its capture after arming the test the same way).
    void runToBeforeRisingEdge(int samples, int cycle) {
        const std::int64_t period = 2 * switchingUnits; // 80 us units = base periods here
        const std::int64_t lead = static_cast<std::int64_t>(samples) * cycle;
        const std::int64_t phase = (sinceArmed + lead) % period;
        advance(phase == 0 ? 0 : period - phase);
    }
    // Two channels, 251 samples, one every `cycle` base periods.
    std::pair<std::vector<double>, std::vector<double>> capture(int ch1, int ch2, int cycle) {
        std::pair<std::vector<double>, std::vector<double>> out;
        for (int i = 0; i < kSamples; ++i) {
            out.first.push_back(model.signal(ch1, regs));
            out.second.push_back(model.signal(ch2, regs));
            advance(cycle);
        }
        return out;
    }
};

std::optional<std::size_t> firstEdge(const std::vector<double>& vref) {
    const auto edges = tuning::referenceEdges(vref);
    return edges.empty() ? std::nullopt : std::optional<std::size_t>(edges.front());
}

// Three captures at cycle 1, each with VREF, aligned on their first edge of the reference.
std::optional<tuning::AxisTrace> identificationTrace(Drive& d) {
    using namespace sim::channel;
    d.run(0.1);
    d.runToBeforeRisingEdge(kLeadSamples, 1);
    const auto [vref, vfdb] = d.capture(SpeedRef, SpeedFdb, 1);
    d.runToBeforeRisingEdge(kLeadSamples, 1);
    const auto [ref2, iqref] = d.capture(SpeedRef, IqRef, 1);
    d.runToBeforeRisingEdge(kLeadSamples, 1);
    const auto [ref3, iqfdb] = d.capture(SpeedRef, IqFdb, 1);
    const auto e1 = firstEdge(vref);
    const auto e2 = firstEdge(ref2);
    const auto e3 = firstEdge(ref3);
    if (!e1 || !e2 || !e3) {
        return std::nullopt;
    }
    const std::size_t before = std::min({*e1, *e2, *e3});
    const std::size_t after = std::min({vref.size() - *e1, ref2.size() - *e2, ref3.size() - *e3});
    tuning::AxisTrace t;
    t.samplePeriod = kBaseSeconds;
    for (std::size_t i = 0; i < before + after; ++i) {
        t.vref.push_back(vref[*e1 - before + i]);
        t.vfdb.push_back(vfdb[*e1 - before + i]);
        t.iqref.push_back(iqref[*e2 - before + i]);
        t.iqfdb.push_back(iqfdb[*e3 - before + i]);
    }
    return t;
}

std::string refusalName(tuning::Refusal r) {
    return tuning::refusalText(r).why.english;
}

struct Row {
    std::string name;
    double trueA = 0;
    double identifyAmplitude = 0;
    double verifyAmplitude = 0;
    sim::AxisPlant truth{};
    std::optional<tuning::Mechanics> mechanics;
    std::optional<double> fitA;
    std::optional<double> kpScale;
    std::optional<double> kiScale;
    std::optional<tuning::Design> design;
    std::optional<double> measuredOvershoot;
    std::optional<double> measuredBandwidth;
    double worstGainError = 0;  // share, below the bandwidth
    double worstPhaseError = 0; // degrees
    std::string outcome;
};

// The step figures' overshoot of the mean of `captures` captures of VREF and VFDB at this
// cycle, each started the same time before a rising edge (the mean keeps the speed's noise
// out of the peak).
std::optional<double> stepOvershoot(Drive& d, int cycle, int captures = 1) {
    std::vector<double> ref(kSamples, 0);
    std::vector<double> fdb(kSamples, 0);
    for (int i = 0; i < captures; ++i) {
        d.runToBeforeRisingEdge(kLeadSamples, cycle);
        const auto [vref, vfdb] = d.capture(sim::channel::SpeedRef, sim::channel::SpeedFdb, cycle);
        for (std::size_t k = 0; k < ref.size(); ++k) {
            ref[k] += vref[k] / captures;
            fdb[k] += vfdb[k] / captures;
        }
    }
    std::vector<std::int32_t> refWire;
    std::vector<std::int32_t> fdbWire;
    for (std::size_t k = 0; k < ref.size(); ++k) {
        refWire.push_back(static_cast<std::int32_t>(std::lround(ref[k])));
        fdbWire.push_back(static_cast<std::int32_t>(std::lround(fdb[k])));
    }
    const auto f = scope::stepResponseFigures(refWire, fdbWire, cycle * 80.0);
    return f ? std::optional<double>(f->overshootPercent) : std::nullopt;
}

void measureFrequencyResponse(Drive& d, const tuning::Plant& plant, const tuning::LoopGains& gains,
                              double amplitude, Row& row) {
    const auto planned = tuning::planExcitation(row.design->targetBandwidthHz / 10, kBaseSeconds);
    const auto* plan = std::get_if<tuning::ExcitationPlan>(&planned);
    if (!plan) {
        return;
    }
    d.stepTest(amplitude, plan->switchingUnits);
    d.run(0.3);
    const auto [vref, vfdb] =
        d.capture(sim::channel::SpeedRef, sim::channel::SpeedFdb, plan->cycle);
    const auto measured = tuning::measureResponse(vref, vfdb, plan->cycle * kBaseSeconds,
                                                  plan->windowSamples, plan->periods);
    std::vector<double> hz;
    for (const auto& p : measured) {
        hz.push_back(p.hz);
    }
    const auto model = tuning::modelResponse(plant, gains, hz);
    if (const auto bw = tuning::bandwidthHz(measured)) {
        row.measuredBandwidth = *bw;
    }
    const double below = tuning::bandwidthHz(model).value_or(0);
    for (std::size_t i = 0; i < measured.size(); ++i) {
        if (measured[i].hz > below) {
            break;
        }
        const double ratio = std::pow(10.0, (measured[i].gainDb - model[i].gainDb) / 20);
        row.worstGainError = std::max(row.worstGainError, std::abs(ratio - 1));
        row.worstPhaseError =
            std::max(row.worstPhaseError, std::abs(measured[i].phaseDeg - model[i].phaseDeg));
    }
}

Row tuneAxis(const AxisCase& c) {
    Row row;
    row.name = c.name;
    row.truth = sim::plantOf(c.axis);
    row.trueA = row.truth.a;
    Drive d(c.axis);
    const double limit = d.regs.get(sim::reg::ILimit);
    // As the refusal's remedy says: a smaller step while the current reaches its limit.
    std::optional<tuning::AxisTrace> trace;
    std::variant<tuning::Mechanics, tuning::Refusal> mechanics = tuning::Refusal::noEdge;
    for (double amplitude = kIdentifyAmplitude; amplitude >= 10; amplitude /= 2) {
        d.stepTest(amplitude, kSwitchingUnits);
        trace = identificationTrace(d);
        if (!trace) {
            row.outcome = "no edge in a capture";
            return row;
        }
        mechanics = tuning::fitMechanics(*trace, limit);
        row.identifyAmplitude = amplitude;
        if (!std::holds_alternative<tuning::Refusal>(mechanics) ||
            std::get<tuning::Refusal>(mechanics) != tuning::Refusal::currentAtLimit) {
            break;
        }
    }
    const auto* m = std::get_if<tuning::Mechanics>(&mechanics);
    if (!m) {
        row.outcome = "refused: " + refusalName(std::get<tuning::Refusal>(mechanics));
        return row;
    }
    row.fitA = m->a;
    row.mechanics = *m;
    const auto learned = tuning::learnControllerScale(*trace, {1000, 50, 0}, limit);
    const auto* scale = std::get_if<tuning::ControllerScale>(&learned);
    if (!scale) {
        row.outcome = "refused: " + refusalName(std::get<tuning::Refusal>(learned));
        return row;
    }
    row.kpScale = scale->kp;
    row.kiScale = scale->ki;
    const tuning::Plant plant{m->a, m->b, m->c, m->currentLagSeconds.value_or(0.25e-3),
                              kBaseSeconds};
    // The verifying step: its first proportional kick within half of ILimit.
    const double targetRad =
        2 * 3.14159265358979 * tuning::bandwidthFor(tuning::Stiffness::medium, plant);
    const double kick = 2 * targetRad / plant.a;
    const double amplitude = std::min(kIdentifyAmplitude, kMaxStepCurrentShare * limit / kick);
    row.verifyAmplitude = amplitude;
    const tuning::StepSetting step{amplitude, kSwitchingUnits * 80e-6, limit};
    const auto designed =
        tuning::designGains(plant, *scale, {tuning::Stiffness::medium, 0, 5}, step);
    if (const auto* r = std::get_if<tuning::Refusal>(&designed)) {
        row.outcome = "refused: " + refusalName(*r);
        return row;
    }
    row.design = std::get<tuning::Design>(designed);
    d.setGains(row.design->gains.kpv, row.design->gains.kiv);
    d.stepTest(amplitude, kSwitchingUnits);
    d.run(0.2);
    row.measuredOvershoot = stepOvershoot(d, 2, kVerifyingCaptures);
    const tuning::LoopGains gains{row.design->gains.kpv * scale->kp,
                                  row.design->gains.kiv * scale->ki};
    measureFrequencyResponse(d, plant, gains, amplitude, row);
    // Predicted against measured: beyond 2 points the model does not hold for this axis, and
    // the gains go back.
    if (!row.measuredOvershoot ||
        std::abs(*row.measuredOvershoot - row.design->predictedOvershootPercent) > 2) {
        d.setGains(1000, 50);
        row.outcome = "refused after measuring: the response departs from the model; gains "
                      "put back";
    } else {
        row.outcome = "tuned";
    }
    return row;
}

std::string fmt(const char* format, double v) {
    char text[64];
    std::snprintf(text, sizeof text, format, v);
    return text;
}

std::string opt(const char* format, const std::optional<double>& v) {
    return v ? fmt(format, *v) : "-";
}

// The default axis's step figures at KpV 1000 and 2000 (KiV 50) for a few step amplitudes,
// as the workbench measures them (cycle 2, 16 ms half-periods).
void defaultsOvershoot() {
    std::printf("Default axis, step figures' overshoot (cycle 2, switching time 200 x 80 us):\n\n");
    std::printf("| amplitude | KpV 1000 | KpV 2000 |\n|---|---|---|\n");
    for (double amplitude : {100.0, 200.0, 500.0, 1000.0}) {
        std::string cells;
        for (int kpv : {1000, 2000}) {
            Drive d(Axis{});
            d.setGains(kpv, 50);
            d.stepTest(amplitude, kSwitchingUnits);
            d.run(0.2);
            cells += " | " + opt("%.1f %%", stepOvershoot(d, 2));
        }
        std::printf("| %.0f raw (%.0f rpm)%s |\n", amplitude, amplitude * 3000 / 16384,
                    cells.c_str());
    }
    std::printf("\n");
}

} // namespace

int main() {
    defaultsOvershoot();
    std::printf("| axis | a true | a fitted (error) | b, c fitted (true) | KpV scale (error) | "
                "KiV scale (error) | step identify / verify | target bandwidth | KpV, KiV | "
                "overshoot predicted / measured | bandwidth measured | worst gain / phase "
                "error below it | outcome |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|---|\n");
    for (const auto& c : kAxes) {
        const Row r = tuneAxis(c);
        const auto err = [](std::optional<double> got, double truth) {
            return got ? fmt("%+.1f %%", 100 * (*got / truth - 1)) : std::string("-");
        };
        std::string line = "| " + r.name + " | " + fmt("%.3f", r.trueA) + " | " +
                           opt("%.3f", r.fitA) + " (" + err(r.fitA, r.trueA) + ") | ";
        line += r.mechanics
                    ? fmt("%.2f", r.mechanics->b) + ", " + fmt("%.0f", r.mechanics->c) + " (" +
                          fmt("%.2f", r.truth.b) + ", " + fmt("%.0f", r.truth.c) + ")"
                    : "-";
        line += " | " + opt("%.5f", r.kpScale) + " (" + err(r.kpScale, 0.01) + ") | " +
                opt("%.2f", r.kiScale) + " (" + err(r.kiScale, 100) + ") | " +
                fmt("%.0f", r.identifyAmplitude) + " / " + fmt("%.0f raw", r.verifyAmplitude) +
                " | ";
        if (r.design) {
            line +=
                fmt("%.0f Hz", r.design->targetBandwidthHz) + " | " +
                std::to_string(r.design->gains.kpv) + ", " + std::to_string(r.design->gains.kiv) +
                " | " + fmt("%.1f", r.design->predictedOvershootPercent) + " / " +
                opt("%.1f %%", r.measuredOvershoot) + " | " + opt("%.0f Hz", r.measuredBandwidth) +
                " | " + fmt("%.0f %%", 100 * r.worstGainError) + " / " +
                fmt("%.0f deg", r.worstPhaseError);
        } else {
            line += "- | - | - | - | -";
        }
        line += " | " + r.outcome + " |";
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

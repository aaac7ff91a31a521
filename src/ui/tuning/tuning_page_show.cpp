// showTuningPage: the workbench as the tuning page shows it. The edits show the workbench's
// values (an edit is rewritten only when it holds another number: text still being typed
// stays); the chart shows the last row's trace over the reference row's, or the two rows
// compared (B over A); the figures table shows the figures side by side with their
// difference; the history table shows every row with a small picture of its trace.

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "form/conversions.h"
#include "form/texts.h"
#include "scope/shared_scale.h"
#include "tuning/step_measurement.h"
#include "ui/frm_main.h"

namespace pellam::ui {
namespace {

using form::TextPair;

constexpr const char* kNone = "—"; // a figure a measurement lacks

std::string withNumber(const TextPair& text, bool english, long long n) {
    std::string out = text.in(english);
    const auto at = out.find("{n}");
    return at == std::string::npos ? out : out.replace(at, 3, std::to_string(n));
}

// The figure keys of tuning::compareFigures, in its order, with their names and decimals.
struct FigureRow {
    const char* key;
    const TextPair& name;
    int decimals;
};
const FigureRow kFigureRows[] = {
    {"rise_ms", form::texts::TuneFigureRise, 2},
    {"overshoot_pct", form::texts::TuneFigureOvershoot, 1},
    {"settle_ms", form::texts::TuneFigureSettling, 2},
    {"error", form::texts::TuneFigureError, 0},
    {"iae", form::texts::TuneFigureIae, 0},
};

std::string number(const std::optional<double>& value, int decimals) {
    if (!value || !std::isfinite(*value)) {
        return kNone;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, *value);
    return std::string(text) == "-0" ? "0" : text;
}

// The figures of a row in the figures' order; nothing where the row has none.
std::vector<std::optional<double>> figuresOf(const tuning::HistoryRow* row) {
    std::vector<std::optional<double>> out(std::size(kFigureRows));
    if (row == nullptr || !row->figures) {
        return out;
    }
    const auto compared = tuning::compareFigures(*row->figures, *row->figures);
    for (std::size_t i = 0; i < out.size() && i < compared.size(); ++i) {
        out[i] = compared[i].a;
    }
    return out;
}

// Rewrites an edit only when it holds another number than the workbench, or none it could
// hold (a text being typed is left alone).
void showNumber(form::Edit& edit, double value) {
    try {
        if (form::StrToFloat(edit.Text) == value) {
            return;
        }
    } catch (const std::exception&) {
        return;
    }
    edit.Text = form::FloatToStr(value);
}

void plot(form::ChartSeries& series, const std::vector<std::int32_t>& samples) {
    std::vector<form::ChartPoint> points;
    points.reserve(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i) {
        points.push_back({static_cast<double>(samples[i]), std::to_string(i), series.Color});
    }
    series.Points = std::move(points);
}

bool samePoints(const form::ChartSeries& series, const std::vector<std::int32_t>& samples) {
    if (series.Points.size() != samples.size()) {
        return false;
    }
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (series.Points[i].Y != static_cast<double>(samples[i])) {
            return false;
        }
    }
    return true;
}

// The chart's front trace and the one behind it (drawn light), with their row numbers.
struct ChartRows {
    const tuning::HistoryRow* front = nullptr;
    const tuning::HistoryRow* behind = nullptr;
    std::size_t frontIndex = 0;
    std::size_t behindIndex = 0;
    bool comparing = false;
};

ChartRows chartRows(const TuningWorkbench& t) {
    ChartRows rows;
    const auto& h = t.History;
    if (t.ComparedRows && t.ComparedRows->first < h.size() && t.ComparedRows->second < h.size()) {
        rows.comparing = true;
        rows.behindIndex = t.ComparedRows->first;
        rows.frontIndex = t.ComparedRows->second;
    } else {
        if (!h.empty()) {
            rows.frontIndex = h.size() - 1;
        }
        if (t.ReferenceRow && *t.ReferenceRow < h.size()) {
            rows.behindIndex = *t.ReferenceRow;
            rows.behind = &h[rows.behindIndex];
        }
    }
    if (!h.empty()) {
        rows.front = &h[rows.frontIndex];
    }
    if (rows.comparing) {
        rows.behind = &h[rows.behindIndex];
    }
    return rows;
}

void showChart(TFrmMain& w, const ChartRows& rows) {
    form::Chart& chart = w.TuneChart;
    const bool english = w.EnglishUi;
    chart.Title = form::texts::TuneChartTitle.in(english);
    static const std::vector<std::int32_t> none;
    const auto& front1 = rows.front != nullptr ? rows.front->channel1 : none;
    const auto& front2 = rows.front != nullptr ? rows.front->channel2 : none;
    const auto& behind1 = rows.behind != nullptr ? rows.behind->channel1 : none;
    const auto& behind2 = rows.behind != nullptr ? rows.behind->channel2 : none;
    if (!samePoints(chart.Series1, front1) || !samePoints(chart.Series2, front2) ||
        !samePoints(chart.ReferenceSeries1, behind1) ||
        !samePoints(chart.ReferenceSeries2, behind2)) {
        plot(chart.Series1, front1);
        plot(chart.Series2, front2);
        plot(chart.ReferenceSeries1, behind1);
        plot(chart.ReferenceSeries2, behind2);
        ++chart.Revision;
    }
    const double periodUs = rows.front != nullptr ? rows.front->samplePeriodUs : 0;
    chart.MillisecondsPerSample = periodUs > 0 ? periodUs / 1000 : 0;
    chart.MillisecondAxisTitle = form::texts::MillisecondAxisTitle.in(english);
    chart.BottomAxisTitle = form::texts::MillisecondAxisTitle.in(english);
    std::string legend;
    if (rows.front != nullptr) {
        legend = withNumber(rows.comparing ? form::texts::TuneLegendCompareB
                                           : form::texts::TuneLegendLast,
                            english, static_cast<long long>(rows.frontIndex) + 1);
    }
    if (rows.behind != nullptr) {
        legend += "\n" + withNumber(rows.comparing ? form::texts::TuneLegendCompareA
                                                   : form::texts::TuneLegendReference,
                                    english, static_cast<long long>(rows.behindIndex) + 1);
    }
    chart.Notes = legend;
    // Feedback over reference on one scale, whatever the two axes would fit on their own.
    chart.SharedScale = scope::sharedScale(true, chart);
}

// Figure, front, behind, front - behind (B, A, B - A while comparing).
void showFigures(TFrmMain& w, const ChartRows& rows) {
    const bool english = w.EnglishUi;
    form::Grid& grid = w.TuneFiguresGrid;
    const bool comparing = rows.comparing;
    grid.Columns = {{form::texts::TuneFigureColumn.in(english), 78},
                    {comparing ? "B" : form::texts::TuneThisColumn.in(english), 44},
                    {comparing ? "A" : form::texts::TuneReferenceColumn.in(english), 44},
                    {comparing ? "B−A" : form::texts::TuneDifferenceColumn.in(english), 44}};
    const auto front = figuresOf(rows.front);
    const auto behind = figuresOf(rows.behind);
    grid.Rows.clear();
    for (std::size_t i = 0; i < std::size(kFigureRows); ++i) {
        const FigureRow& f = kFigureRows[i];
        std::optional<double> difference;
        if (front[i] && behind[i]) {
            difference = *front[i] - *behind[i];
        }
        grid.Rows.push_back({f.name.in(english), number(front[i], f.decimals),
                             number(behind[i], f.decimals), number(difference, f.decimals)});
    }
}

// The clock time of a row's "2026-12-14 06:01:02".
std::string clockTime(const std::string& time) {
    const auto blank = time.rfind(' ');
    return blank == std::string::npos ? time : time.substr(blank + 1);
}

void showHistory(TFrmMain& w) {
    const bool english = w.EnglishUi;
    using namespace form::texts;
    form::Grid& grid = w.TuneHistoryGrid;
    // The result says whether the guard stopped the drive on that measurement.
    grid.Columns = {{TuneHistoryTime.in(english), 56},
                    {"KpV", 44},
                    {"KiV", 38},
                    {"KdV", 36},
                    {"ILimit", 42},
                    {TuneHistoryRise.in(english), 52},
                    {TuneHistoryOvershoot.in(english), 46},
                    {TuneHistorySettling.in(english), 58},
                    {TuneHistoryError.in(english), 42},
                    {"IAE", 46},
                    {ReportResult.in(english), 52},
                    {TuneHistoryTrace.in(english), 80}};
    grid.PictureColumn = 11;
    grid.Rows.clear();
    grid.Pictures.clear();
    for (const tuning::HistoryRow& row : w.Tuning.History) {
        std::vector<std::string> cells = {
            clockTime(row.time), std::to_string(row.gains.kpv), std::to_string(row.gains.kiv),
            std::to_string(row.gains.kdv), std::to_string(row.gains.ilimit)};
        const auto figures = figuresOf(&row);
        for (std::size_t i = 0; i < std::size(kFigureRows); ++i) {
            cells.push_back(number(figures[i], kFigureRows[i].decimals));
        }
        cells.push_back(row.tripped ? TuneTripped.in(english) : "");
        cells.push_back(TuneTracePicture.in(english));
        grid.Rows.push_back(std::move(cells));
        form::GridPicture picture;
        for (std::int32_t v : row.channel2) {
            picture.Front.push_back(v);
        }
        for (std::int32_t v : row.channel1) {
            picture.Behind.push_back(v);
        }
        grid.Pictures.push_back(std::move(picture));
    }
    std::erase_if(grid.Selected, [&](int r) { return r >= static_cast<int>(grid.Rows.size()); });
}

void showEdits(TFrmMain& w) {
    const TuningWorkbench& t = w.Tuning;
    showNumber(w.TuneKpVEdit, t.Gains.kpv);
    showNumber(w.TuneKiVEdit, t.Gains.kiv);
    showNumber(w.TuneKdVEdit, t.Gains.kdv);
    showNumber(w.TuneILimitEdit, t.Gains.ilimit);
    showNumber(w.TuneAmplitudeEdit, t.StepAmplitudeRpm);
    showNumber(w.TuneSwitchingEdit, t.SwitchingTimeMs);
    showNumber(w.TuneCycleEdit, t.Cycle);
    w.TuneCH1ComboBox.ItemIndex = t.Channel1Index;
    w.TuneCH2ComboBox.ItemIndex = t.Channel2Index;
    const bool english = w.EnglishUi;
    w.TuneAmplitudeDriveLabel.Caption =
        withNumber(form::texts::TuneDriveUnits, english, t.amplitudeDrive());
    w.TuneSwitchingDriveLabel.Caption =
        withNumber(form::texts::TuneTimeUnits, english, t.switchingDrive());
    w.TuneCycleUnitLabel.Caption = w.Label84.Caption; // the capture's base period
}

} // namespace

void TFrmMain::showTuningPage() {
    const TuningWorkbench& t = Tuning;
    showEdits(*this);
    TuneApplyButton.Enabled = !t.busy();
    TuneRevertButton.Enabled = !t.busy();
    TuneProgressBar.Position = t.Progress;
    TuneStatusLabel.Caption = t.Status.in(EnglishUi);
    TuneGuardLabel.Caption = t.GuardEvent.in(EnglishUi);
    TuneRefClearButton.Enabled = t.ReferenceRow.has_value();
    TuneCompareClearButton.Enabled = t.ComparedRows.has_value();
    showHistory(*this);
    const ChartRows rows = chartRows(t);
    showChart(*this, rows);
    showFigures(*this, rows);
}

} // namespace pellam::ui

/*
 * Builds the standalone HTML session report as one string. Page collects the markup: it picks the
 * English or Chinese side of each TextPair and sends all report text through escapeHtml, while raw
 * appends markup unchanged. buildReportHtml writes the head with the inline style, then the facts
 * table and the sections in a fixed order: parameters, changes, alarms, link statistics, traces,
 * events. Every section except the facts and link statistics shows the muted "none" note when its
 * list is empty.
 */
#include "record/session_report.h"

#include <map>
#include <string_view>

#include "form/texts.h"
#include "record/event_line.h"
#include "record/html_text.h"

namespace pellam::record {
namespace {

namespace t = form::texts;

// The page's own style: plain tables, a picture per trace, and for paper no background
// colours lost and no table row or picture cut between two pages.
constexpr std::string_view kStyle = R"(
body { font-family: "Noto Sans CJK SC", "Source Han Sans SC", "Microsoft YaHei", sans-serif;
       color: #1b1b1b; font-size: 14px; line-height: 1.45; max-width: 1080px; margin: 24px auto;
       padding: 0 16px; }
h1 { font-size: 22px; margin: 0 0 12px; }
h2 { font-size: 17px; margin: 28px 0 8px; padding-bottom: 3px; border-bottom: 2px solid #2b5797; }
table { border-collapse: collapse; width: 100%; }
th, td { border: 1px solid #c9ced6; padding: 3px 7px; text-align: left; vertical-align: top; }
th { background: #eef2f8; font-weight: 600; }
td.value { text-align: right; font-variant-numeric: tabular-nums; white-space: nowrap; }
td.stamp { white-space: nowrap; font-variant-numeric: tabular-nums; }
tr.changed td { background: #fff4d6; }
table.facts { width: auto; }
table.facts th, table.facts td { border: none; background: none; padding: 1px 18px 1px 0; }
.none { color: #6b6b6b; font-style: italic; }
.warn { color: #b00020; font-weight: 600; }
ul.lines { list-style: none; padding: 0; margin: 0; }
figure { margin: 14px 0; }
figure img { max-width: 100%; border: 1px solid #c9ced6; }
figcaption { color: #444; font-size: 13px; }
@media print {
  body { max-width: none; margin: 0; padding: 0; font-size: 10.5pt; }
  * { -webkit-print-color-adjust: exact; print-color-adjust: exact; }
  h2 { break-after: avoid; }
  tr, figure { break-inside: avoid; }
  thead { display: table-header-group; }
  @page { margin: 14mm; }
}
)";

class Page {
public:
    explicit Page(bool english) : english_(english) {}

    // The language is fixed for the whole page when the Page is made.
    const char* text(const form::TextPair& pair) const { return pair.in(english_); }
    // Appends without escaping, so only literal markup and base64 text are passed here.
    void raw(std::string_view html) { html_ += html; }
    void escaped(std::string_view text) { html_ += escapeHtml(text); }
    void heading(const form::TextPair& pair) {
        raw("<h2>");
        escaped(text(pair));
        raw("</h2>\n");
    }
    // A paragraph in the muted style of "nothing here" notes.
    void note(std::string_view line) {
        raw("<p class=\"none\">");
        escaped(line);
        raw("</p>\n");
    }
    void none() { note(text(t::ReportNone)); }
    // How many older entries the page leaves out, when any.
    void leftOut(const form::TextPair& pair, std::size_t count) {
        // Writes nothing for zero. Otherwise the number follows the text directly, for example the
        // text then "12", with no separator added here.
        if (count > 0) {
            note(text(pair) + std::to_string(count));
        }
    }
    void headerRow(std::initializer_list<const form::TextPair*> columns) {
        raw("<thead><tr>");
        for (const form::TextPair* column : columns) {
            raw("<th>");
            escaped(text(*column));
            raw("</th>");
        }
        raw("</tr></thead>\n");
    }
    // One cell; `cls` names its style class ("" for none).
    void cell(std::string_view content, std::string_view cls = "") {
        // The class name goes into the attribute unescaped, so callers pass only literal names
        // such as "value", "stamp" or "warn".
        raw(cls.empty() ? "<td>" : "<td class=\"" + std::string(cls) + "\">");
        escaped(content);
        raw("</td>");
    }
    // Moves the markup out, so this is called once, after the page is complete.
    std::string take() { return std::move(html_); }

private:
    bool english_;
    std::string html_;
};

std::string oldToNew(const std::optional<std::string>& before, const std::string& after) {
    // An unknown earlier value shows as "?", for example "? → 1200".
    return before.value_or("?") + " → " + after;
}

// Per key, what the session did: the value the drive had before the first change, the last
// value written, and whether that last write was confirmed.
struct KeyChange {
    // Set only from the first change of the key.
    std::optional<std::string> before;
    std::string after;
    bool confirmed = false;
};

// Changes arrive oldest first. The first change of a key sets before; each later one overwrites
// after and confirmed. Key P1 written 100→200 unconfirmed and then 200→300 confirmed gives before
// 100, after 300, confirmed true.
std::map<std::string, KeyChange> changesByKey(const std::vector<ReportChange>& changes) {
    std::map<std::string, KeyChange> byKey;
    for (const ReportChange& change : changes) {
        // try_emplace inserts a default entry only when the key is new, and first says which case
        // happened.
        const auto [entry, first] = byKey.try_emplace(change.key);
        if (first) {
            entry->second.before = change.before;
        }
        entry->second.after = change.after;
        entry->second.confirmed = change.confirmed;
    }
    return byKey;
}

void writeFacts(Page& page, const SessionReport& report) {
    page.raw("<table class=\"facts\">\n");
    const auto fact = [&page](const form::TextPair& name, const std::string& value) {
        page.raw("<tr><th>");
        page.escaped(page.text(name));
        page.raw("</th>");
        page.cell(value);
        page.raw("</tr>\n");
    };
    // Timestamps in the tables keep the first 19 characters of localTimestamp's text; the title
    // keeps 16.
    fact(t::ReportCreated, localTimestamp(report.created).substr(0, 19));
    // An empty port shows "-", followed by the open or closed text in parentheses.
    fact(t::ReportPort, (report.port.empty() ? std::string("-") : report.port) + " (" +
                            page.text(report.portOpen ? t::ReportPortOpen : t::ReportPortClosed) +
                            ")");
    fact(t::ReportDriveVersion,
         report.driveVersion.empty() ? page.text(t::ReportNotRead) : report.driveVersion);
    page.raw("</table>\n");
}

void writeParameters(Page& page, const SessionReport& report) {
    page.heading(t::ReportParametersHeading);
    if (report.parameters.empty()) {
        page.none();
        return;
    }
    // Built once, so each parameter row costs one map lookup. Rows with a change get the "changed"
    // class, which the style highlights.
    const auto changed = changesByKey(report.changes);
    page.raw("<table>\n");
    page.headerRow({&t::ReportKey, &t::ReportName, &t::ReportShownValue, &t::ReportDriveValue,
                    &t::ReportUnit, &t::ReportChangedColumn});
    page.raw("<tbody>\n");
    for (const ReportParameter& p : report.parameters) {
        const auto change = changed.find(p.key);
        page.raw(change == changed.end() ? "<tr>" : "<tr class=\"changed\">");
        page.cell(p.key);
        page.cell(p.caption);
        page.cell(p.shown, "value");
        // A parameter the drive never reported shows "-".
        page.cell(p.drive.value_or("-"), "value");
        page.cell(p.unit);
        if (change == changed.end()) {
            // An empty cell keeps every row at six columns.
            page.cell("");
        } else {
            page.raw("<td>");
            page.escaped(oldToNew(change->second.before, change->second.after));
            // Only the last write of the key decides whether the warning is shown.
            if (!change->second.confirmed) {
                page.raw(" <span class=\"warn\">");
                page.escaped(page.text(t::ReportNotConfirmed));
                page.raw("</span>");
            }
            page.raw("</td>");
        }
        page.raw("</tr>\n");
    }
    page.raw("</tbody></table>\n");
}

void writeChanges(Page& page, const SessionReport& report) {
    page.heading(t::ReportChangesHeading);
    if (report.changes.empty()) {
        page.none();
        return;
    }
    // Pointers into report.parameters, used only during this call. With a duplicate key the last
    // parameter wins. A change whose key is not among the parameters gets empty caption and unit
    // cells.
    std::map<std::string, const ReportParameter*> byKey;
    for (const ReportParameter& p : report.parameters) {
        byKey[p.key] = &p;
    }
    page.raw("<table>\n");
    page.headerRow({&t::ReportTime, &t::ReportKey, &t::ReportName, &t::ReportOldNew, &t::ReportUnit,
                    &t::ReportResult});
    page.raw("<tbody>\n");
    for (const ReportChange& c : report.changes) {
        const auto found = byKey.find(c.key);
        const ReportParameter* p = found == byKey.end() ? nullptr : found->second;
        page.raw("<tr>");
        page.cell(localTimestamp(c.time).substr(0, 19), "stamp");
        page.cell(c.key);
        page.cell(p != nullptr ? p->caption : std::string());
        page.cell(oldToNew(c.before, c.after), "value");
        page.cell(p != nullptr ? p->unit : std::string());
        // A confirmed result has no class; an unconfirmed one is styled as a warning.
        page.cell(page.text(c.confirmed ? t::ReportConfirmed : t::ReportNotConfirmed),
                  c.confirmed ? "" : "warn");
        page.raw("</tr>\n");
    }
    page.raw("</tbody></table>\n");
}

void writeAlarms(Page& page, const SessionReport& report) {
    page.heading(t::AlarmHistoryHeading);
    if (report.alarms.empty()) {
        page.none();
        return;
    }
    page.raw("<table>\n");
    page.headerRow({&t::ReportAlarm, &t::ReportRaised, &t::ReportCleared, &t::ReportDuration});
    page.raw("<tbody>\n");
    for (const AlarmEntry& alarm : report.alarms) {
        page.raw("<tr>");
        page.cell(alarm.name);
        page.cell(localTimestamp(alarm.raised).substr(0, 19), "stamp");
        if (alarm.cleared) {
            page.cell(localTimestamp(*alarm.cleared).substr(0, 19), "stamp");
        } else {
            // An alarm without a clearing time shows the still-on text in the warning style
            // instead of a time.
            page.cell(page.text(t::AlarmStillOn), "warn");
        }
        page.cell(durationText(alarmDuration(alarm, report.created)), "value");
        page.raw("</tr>\n");
    }
    page.raw("</tbody></table>\n");
}

void writeLinkStatistics(Page& page, const SessionReport& report) {
    page.heading(t::LinkStatisticsHeading);
    page.raw("<ul class=\"lines\">\n");
    // Each newline-separated line becomes one item: "a\nb\n" gives two items with no empty third,
    // while "a\n\nb" gives an empty middle item. Empty statistics give an empty list, not the none
    // note.
    std::string_view rest = report.linkStatistics;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        page.raw("<li>");
        page.escaped(rest.substr(0, end));
        page.raw("</li>\n");
        // Without a further newline the last piece has been written, so the loop ends.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    page.raw("</ul>\n");
}

void writeTraces(Page& page, const SessionReport& report) {
    page.heading(t::ReportTracesHeading);
    if (report.traces.empty()) {
        page.none();
        return;
    }
    // The left-out count is written above the figures, not after them.
    page.leftOut(t::ReportTracesLeftOut, report.tracesLeftOut);
    for (const ReportTrace& trace : report.traces) {
        const std::string caption =
            localTimestamp(trace.time).substr(0, 19) + "  " + trace.settings;
        page.raw("<figure>");
        // A trace without PNG bytes still gets its figure and caption, with a note in place of the
        // picture.
        if (trace.png.empty()) {
            page.raw("<p class=\"none\">");
            page.escaped(page.text(t::ReportNoPicture));
            page.raw("</p>");
        } else {
            page.raw("<img alt=\"");
            page.escaped(caption);
            // The picture is embedded as a base64 data address, so the page needs no outside file.
            page.raw("\" src=\"data:image/png;base64,");
            page.raw(base64(trace.png));
            page.raw("\">");
        }
        page.raw("<figcaption>");
        page.escaped(caption);
        page.raw("</figcaption></figure>\n");
    }
}

void writeEvents(Page& page, const SessionReport& report) {
    page.heading(t::LogEventsHeading);
    if (report.events.empty()) {
        page.none();
        return;
    }
    page.leftOut(t::ReportEventsLeftOut, report.eventsLeftOut);
    page.raw("<table>\n");
    page.headerRow({&t::ReportTime, &t::ReportKind, &t::ReportDetails});
    page.raw("<tbody>\n");
    for (const Event& event : report.events) {
        page.raw("<tr>");
        // Event times are written in full, unlike the 19-character stamps of the other tables.
        page.cell(localTimestamp(event.time), "stamp");
        // Kind names follow the page's language through report.english.
        page.cell(kindName(event.kind, report.english));
        page.cell(event.text);
        page.raw("</tr>\n");
    }
    page.raw("</tbody></table>\n");
}

} // namespace

std::string buildReportHtml(const SessionReport& report) {
    Page page(report.english);
    // The product name stays in every language; only the word for the report is translated.
    const std::string title = std::string("Pellam Servo ") + page.text(t::ReportTitle);
    page.raw("<!DOCTYPE html>\n<html lang=\"");
    page.raw(report.english ? "en" : "zh-CN");
    page.raw("\">\n<head>\n<meta charset=\"utf-8\">\n<title>");
    // The browser title adds the first 16 characters of the creation timestamp to the heading
    // text.
    page.escaped(title + " " + localTimestamp(report.created).substr(0, 16));
    page.raw("</title>\n<style>");
    page.raw(kStyle);
    page.raw("</style>\n</head>\n<body>\n<h1>");
    page.escaped(title);
    page.raw("</h1>\n");
    writeFacts(page, report);
    writeParameters(page, report);
    writeChanges(page, report);
    writeAlarms(page, report);
    writeLinkStatistics(page, report);
    writeTraces(page, report);
    writeEvents(page, report);
    page.raw("</body>\n</html>\n");
    // The page is returned only after the closing tags are written.
    return page.take();
}

} // namespace pellam::record

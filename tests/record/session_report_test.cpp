// The session report's page, built from a plain value: text from outside shown as text, the
// changes made in the session, an empty session, and nothing the page needs from outside.
#include <gtest/gtest.h>

#include <string>

#include "record/html_text.h"
#include "record/session_report.h"

namespace pellam::testing {
namespace {

using record::Clock;

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    // The search restarts one character past each match, so overlapping matches count: "aa" occurs
    // twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
        ++n;
    }
    return n;
}

// Nothing that would make a browser fetch or run anything.
void expectSelfContained(const std::string& html) {
    // Each marker goes into the failure message, so a failing run names which outside reference
    // was found.
    for (const char* outside : {"http:", "https:", "<link", "<script", "url(", "@import"}) {
        EXPECT_EQ(html.find(outside), std::string::npos) << outside;
    }
}

// The cases cover inputs that leave zero, one and two bytes over a multiple of three, so both
// padding forms and the unpadded form are checked.
TEST(HtmlText, Base64OfEveryTailLength) {
    const struct {
        std::string bytes;
        const char* text;
    } cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {std::string("\x89PNG\r\n\x1a\n\xff\0", 10), "iVBORw0KGgr/AA=="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(record::base64(c.bytes), c.text) << c.text;
    }
}

TEST(SessionReportPage, TextFromOutsideIsShownAsText) {
    record::SessionReport report;
    report.port = "/dev/<tty>&\"1\"";
    report.driveVersion = "2.03";
    report.parameters = {{"KpV", "KpV", "", "1<2", std::string("3>2")}};
    // The three image bytes "PNG" encode to "UE5H", the data URL checked below.
    report.traces = {{Clock::now(), "CH1 'a'", "PNG"}};
    report.events = {{Clock::now(), record::EventKind::FileSaved, "/tmp/<script>alert(1)</script>"},
                     {Clock::now(), record::EventKind::Capture, "a & b"}};
    const std::string html = record::buildReportHtml(report);

    // All four of <, >, & and the double quote must come out as entities in one piece.
    EXPECT_NE(html.find("/dev/&lt;tty&gt;&amp;&quot;1&quot;"), std::string::npos);
    EXPECT_NE(html.find("1&lt;2"), std::string::npos);
    EXPECT_NE(html.find("3&gt;2"), std::string::npos);
    // Single quotes are escaped too, as &#39;.
    EXPECT_NE(html.find("CH1 &#39;a&#39;"), std::string::npos);
    EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
    EXPECT_NE(html.find("a &amp; b"), std::string::npos);
    // The raw port text must appear nowhere, not even in a second, unescaped copy.
    EXPECT_EQ(html.find("<tty>"), std::string::npos);
    EXPECT_NE(html.find("src=\"data:image/png;base64,UE5H\""), std::string::npos);
    expectSelfContained(html);
}

TEST(SessionReportPage, ChangesAreListedAndMarkedInTheSet) {
    record::SessionReport report;
    // The English flag selects the headings and words the searches below look for.
    report.english = true;
    report.parameters = {{"KpV", "Speed gain", "", "130", std::string("120")},
                         {"ILimit", "ILimit", "%", "150", std::string("150")},
                         {"KiV", "KiV", "", "7", std::nullopt}};
    const auto at = Clock::now();
    report.changes = {{at, "KpV", std::string("100"), "120", true},
                      {at, "ILimit", std::nullopt, "150", true},
                      {at, "KpV", std::string("120"), "130", false}};
    const std::string html = record::buildReportHtml(report);

    // Each write in the changes table, in order, with its result.
    const auto table = html.find("<h2>Changes this session</h2>");
    // The searches start at the changes heading, so arrows in the parameter table are not found
    // first.
    const auto first = html.find("100 → 120", table);
    const auto unknown = html.find("? → 150", table);
    const auto last = html.find("120 → 130", table);
    // These are asserts because npos compares greater than any position and would make the
    // ordering checks meaningless.
    ASSERT_NE(table, std::string::npos);
    ASSERT_NE(first, std::string::npos);
    EXPECT_LT(first, unknown);
    EXPECT_LT(unknown, last);
    EXPECT_NE(html.find("<td class=\"warn\">not confirmed</td>"), std::string::npos);
    // Exactly the two writes marked true show as confirmed; the third shows the warning cell
    // checked above.
    EXPECT_EQ(occurrences(html, "<td>confirmed</td>"), 2u);
    // In the set: the session's whole change per key, the last write's result beside it; an
    // unchanged parameter is not marked, a value never reported is "-".
    EXPECT_NE(html.find("<td>100 → 130 <span class=\"warn\">not confirmed</span></td>"),
              std::string::npos);
    EXPECT_EQ(occurrences(html, "<tr class=\"changed\">"), 2u);
    EXPECT_NE(html.find("<td>KiV</td><td>KiV</td><td class=\"value\">7</td><td "
                        "class=\"value\">-</td>"),
              std::string::npos);
    EXPECT_NE(html.find("<td>Speed gain</td><td class=\"value\">120 → 130</td>"),
              std::string::npos);
}

TEST(SessionReportPage, AnEmptySessionSaysSoInEachSection) {
    // The same empty report is checked in both languages, each with its own "none" and "not read"
    // wording.
    for (const bool english : {false, true}) {
        record::SessionReport report;
        report.english = english;
        const std::string html = record::buildReportHtml(report);
        // An rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(html.rfind("<!DOCTYPE html>", 0), 0u);
        EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
        EXPECT_NE(html.find("@media print"), std::string::npos);
        // Parameters, changes, alarms, traces and events: none of each.
        EXPECT_EQ(occurrences(html, english ? ">None<" : ">无<"), 5u);
        EXPECT_NE(html.find(english ? "not read" : "未读取"), std::string::npos);
        // With nothing recorded there is no trace image and no table.
        EXPECT_EQ(html.find("<img"), std::string::npos);
        EXPECT_EQ(html.find("<table>"), std::string::npos);
        EXPECT_NE(html.find("</html>"), std::string::npos);
        expectSelfContained(html);
    }
}

} // namespace
} // namespace pellam::testing

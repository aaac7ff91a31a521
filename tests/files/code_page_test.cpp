#include <gtest/gtest.h>

#include <string>

#include "files/code_page.h"

namespace pellam::files {
namespace {

TEST(CodePage, ConvertsBetweenGbkAndUtf8) {
    const struct {
        std::string utf8;
        std::string gbk;
    } cases[] = {
        {"Soft version:1.6\r\n", "Soft version:1.6\r\n"},
        {"(波形文件)*.osc", "(\xB2\xA8\xD0\xCE\xCE\xC4\xBC\xFE)*.osc"},
        {"KpP=省线式 1", "KpP=\xCA\xA1\xCF\xDF\xCA\xBD 1"},
        {"\xE2\x82\xAC", "\x80"}, // the euro sign of the Windows code page
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8ToGbk(c.utf8), c.gbk) << c.utf8;
        EXPECT_EQ(gbkToUtf8(c.gbk), c.utf8) << c.utf8;
    }
}

TEST(CodePage, WhatDoesNotConvertIsMarkedAndTheRestKept) {
    // A byte that starts no GBK character, and a lead byte cut off at the end.
    EXPECT_EQ(gbkToUtf8("a\xFF"
                        "b"),
              "a\xEF\xBF\xBD"
              "b");
    EXPECT_EQ(gbkToUtf8("ab\xB2"), "ab\xEF\xBF\xBD");
    // A character GBK lacks, and bytes that are not UTF-8, each become one "?".
    EXPECT_EQ(utf8ToGbk("x\xF0\x9F\x98\x80y"), "x?y");
    EXPECT_EQ(utf8ToGbk("\xE4"
                        "A\xB2"),
              "?A?");
}

} // namespace
} // namespace pellam::files

/*
 * Checks the start-up text and layout helpers by calling each one directly with fixed inputs and
 * comparing the result, so no window or server is needed. The banner and version-text tests check
 * string shape. The reply test feeds raw site answers together with an installed version and
 * checks both the returned kind and the site version written through the pointer. The layout test
 * checks the box geometry against itself rather than fixing every coordinate.
 */
#include "mainwin/layout.h"
#include "mainwin/start_text.h"

#include <gtest/gtest.h>

using kolde_sub::VersionReply;

namespace {

TEST(ViewStartText, BannerKeepsItsLinesAndVersion)
{
    // The rule must be 48 characters; the assert below checks this string itself before the banner
    // is compared with it.
    const QString rule = QStringLiteral("_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/");
    ASSERT_EQ(rule.size(), 48);
    const QString banner = kolde_sub::banner_text(QStringLiteral("4.31"));
    // Banner lines are separated by a lone CR; only the version line ends in CR LF.
    EXPECT_TRUE(banner.startsWith(rule + QStringLiteral("\r\r   KOLDE / AVIATION WEATHER AUTOMATIC DECODER   \r\r       ")));
    EXPECT_TRUE(banner.endsWith(QStringLiteral("Version 4.31\r\n\r") + rule));
    // Splitting on CR gives the rule, an empty piece, the title, another empty piece and then this
    // notice line at index 4.
    const QString notice = banner.section(u'\r', 4, 4);
    EXPECT_TRUE(notice.startsWith(QStringLiteral("       ")));
    // The notice is indented by exactly seven spaces: its eighth character is text.
    EXPECT_NE(notice.at(7), u' ');
}

TEST(ViewStartText, VersionShowsAsShortestDecimal)
{
    // Trailing zeros and the point are dropped: 5.0f shows as "5", not "5.00", and zero shows as
    // "0".
    EXPECT_EQ(kolde_sub::version_display_text(4.32f), QStringLiteral("4.32"));
    EXPECT_EQ(kolde_sub::version_display_text(5.0f), QStringLiteral("5"));
    EXPECT_EQ(kolde_sub::version_display_text(4.3f), QStringLiteral("4.3"));
    EXPECT_EQ(kolde_sub::version_display_text(0.0f), QStringLiteral("0"));
}

TEST(ViewStartText, VersionReplyIsReadAgainstTheInstalledVersion)
{
    // A trailing CR LF, a leading byte-order mark, or a lone number still read as a version. A
    // missing reply and a page that looks like HTML count as no answer. A sign, an exponent or
    // trailing letters count as no version.
    const struct {
        std::optional<QString> answer;
        float installed;
        VersionReply kind;
        float site;
    } rows[] = {
        {QStringLiteral("4.31,1.10,2.05"), 4.31f, VersionReply::Same, 4.31f},
        {QStringLiteral("4.32,1.10,2.05\r\n"), 4.31f, VersionReply::Differs, 4.32f},
        {QStringLiteral("5"), 4.31f, VersionReply::Differs, 5.0f},
        {QString(QChar(0xFEFF)) + QStringLiteral("4.32"), 4.31f, VersionReply::Differs, 4.32f},
        // No answer: none at all, or an error page.
        {std::nullopt, 4.31f, VersionReply::NoAnswer, 0.0f},
        {QStringLiteral("<html>"), 4.31f, VersionReply::NoAnswer, 0.0f},
        // An answer that announces no version, whatever its leading number.
        {QString(), 0.0f, VersionReply::NoVersion, 0.0f},
        {QStringLiteral("\r\n"), 0.0f, VersionReply::NoVersion, 0.0f},
        {QStringLiteral("abc"), 4.31f, VersionReply::NoVersion, 0.0f},
        {QStringLiteral("-4.31,1.10,2.05"), 4.31f, VersionReply::NoVersion, 0.0f},
        {QStringLiteral("1e3,1.10,2.05"), 4.31f, VersionReply::NoVersion, 0.0f},
        {QStringLiteral("4.32x,1.10,2.05"), 4.31f, VersionReply::NoVersion, 0.0f},
        {QString::fromLatin1("\xFF\xFE" "4\0.\0" "3\0" "2\0", 10), 4.31f, VersionReply::NoVersion, 0.0f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.answer.value_or(QStringLiteral("(none)")).toStdString());
        // The site value starts at -1, so each row shows that the function writes it, and writes
        // zero whenever it finds no version.
        float site = -1;
        EXPECT_EQ(kolde_sub::classify_version_reply(row.answer, row.installed, &site), row.kind);
        EXPECT_EQ(site, row.site);
    }
}

TEST(ViewLayout, ConsoleSitsInItsBoxAndThePadMeetsItsRightEdge)
{
    const kolde_sub::ConsoleLayout l = kolde_sub::console_layout(12000, 9000, 300, 360, 12240, 6980);
    // The arguments give textbox1 as (30, 460, 11940, 8240), and the console textbox0 must lie
    // inside it.
    EXPECT_EQ(l.textbox1, QRect(30, 460, 11940, 8240));
    EXPECT_TRUE(l.textbox1.contains(l.textbox0));
    // The cover box spans the console's right edge, centred on its height.
    EXPECT_LT(l.textbox2.left(), l.textbox0.right());
    EXPECT_GE(l.textbox2.right(), l.textbox0.right());
    EXPECT_EQ(l.textbox2.top() - l.textbox1.top(), l.textbox1.bottom() - l.textbox2.bottom());
    // QRect's right edge is left + width - 1, so textbox1 ends at 11969. The pad starting at 6980
    // must then be 11970 - 6980 = 4990 wide.
    EXPECT_EQ(6980 + l.padshape_width, l.textbox1.right() + 1);
    // The pad label is centred in the pad: the gap on its left equals the gap on its right.
    EXPECT_EQ(l.padlbl_left - 6980, 6980 + l.padshape_width - (l.padlbl_left + l.padlbl_width));
    // The go button sits 50 units to the right of the input box's end.
    EXPECT_EQ(l.go_left, l.input_left + l.input_width + 50);
    EXPECT_EQ(l.line_x2, 12240);
}

}  // namespace

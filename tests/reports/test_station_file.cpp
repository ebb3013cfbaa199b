// Reading station report files, the display's labels and headers, and the
// observation block of the Japanese and sequence displays.
#include "reports/station_file.h"

#include <gtest/gtest.h>

using namespace kolde_sub;

namespace {

// A station file: a "yyyy/MM/dd hh:mm" stamp line, then the report line, ended by LF.
const QString metar_reply = QStringLiteral("2011/11/30 05:30\nRJTT 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG\n");
// The continuation lines are indented by six blanks, and TEMPO and BECMG are followed by one blank
// each; the re-spacing works on both.
const QString taf_reply = QStringLiteral(
    "2011/11/30 05:00\nTAF RJTT 300500Z 3006/0112 34010KT 9999 FEW030\n"
    "      TEMPO 3009/3012 SHRA\n      BECMG 3100/3102 18005KT\n");

}  // namespace

TEST(StationFile, ErrorPageAndChangeKey)
{
    // Only an HTML page counts as an error page; an empty reply does not.
    EXPECT_TRUE(is_error_page(QStringLiteral("<html><body>404</body></html>")));
    EXPECT_FALSE(is_error_page(metar_reply));
    EXPECT_FALSE(is_error_page(QString()));
    // The key is the time part of the stamp line.
    EXPECT_EQ(change_key(metar_reply), QStringLiteral("05:30"));
    // The stamp line, whatever the report line holds.
    EXPECT_EQ(change_key(QStringLiteral("2010/06/10 08:20\nTAF AMD RJFF 100820Z 1008/1112\n")), QStringLiteral("08:20"));
    // The time is taken as written, so "5:3" is not padded or read as a clock time.
    EXPECT_EQ(change_key(QStringLiteral("2011/11/30 5:3\n")), QStringLiteral("5:3"));
    // A reply too short to hold a stamp line gives an empty key.
    EXPECT_EQ(change_key(QStringLiteral("short")), QString());
}

TEST(StationFile, TimeLabelInUtcAndLocalTime)
{
    // Without the local flag the stamp's hour and minute are shown with Z, and the offset is not
    // used.
    StationTime t = station_time_label(metar_reply, false, QStringLiteral("+9"));
    EXPECT_EQ(t.label, QStringLiteral("0530Z"));
    EXPECT_EQ(t.zone, QStringLiteral("Z"));

    // An offset of "9" counts as +9: 05:30 + 9 = 14:30, shown with zone letter I.
    t = station_time_label(metar_reply, true, QStringLiteral("9"));
    EXPECT_EQ(t.label, QStringLiteral("1430I"));
    EXPECT_EQ(t.zone, QStringLiteral("I"));

    // 03:10 - 8 = -4:50 wraps back to 19:10 the day before, with zone letter U.
    t = station_time_label(QStringLiteral("2011/11/30 03:10\nRJTT 300310Z\n"), true, QStringLiteral("-8"));
    EXPECT_EQ(t.label, QStringLiteral("1910U"));

    // 20:00 + 9 = 29:00 wraps to 05:00 of the next day.
    t = station_time_label(QStringLiteral("2011/11/30 20:00\nRJTT 302000Z\n"), true, QStringLiteral("+9"));
    EXPECT_EQ(t.label, QStringLiteral("0500I"));

    // A forecast is timed by its stamp line in the same way: 08:20 + 9 = 17:20.
    t = station_time_label(QStringLiteral("2010/06/10 08:20\nTAF AMD RJFF 100820Z\n"), true, QStringLiteral("+9"));
    EXPECT_EQ(t.label, QStringLiteral("1720I"));
}

TEST(StationFile, TimeLabelWithZeroOrNoNumberTimeDifferenceStaysUtc)
{
    // An offset of zero, or one with no number in it, keeps the UTC label and Z.
    EXPECT_EQ(station_time_label(metar_reply, true, QStringLiteral("±0")).label, QStringLiteral("0530Z"));
    EXPECT_EQ(station_time_label(metar_reply, true, QStringLiteral("xyz")).label, QStringLiteral("0530Z"));
}

// The text starts at the blank before the time group; a forecast's mark
// before its code stays in front of the time group, where the re-spacing
// and the colouring find it, and the code is shown only in the label line,
// unless the file holds another station's report.
TEST(StationFile, ReportTextStartsAtTheTimeGroupAndKeepsTheForecastsMark)
{
    const QString stamp = QStringLiteral("2010/06/10 08:20\n");
    struct Case {
        const char* name;
        QString reply;
        bool forecast;
        const char* code;
        QString text;
    };
    // Each case gives the reply, whether it is a forecast, the requested code and the expected
    // text. Every text ends in six blanks from the re-spacing.
    const Case cases[] = {
            {"observation", metar_reply, false, "RJTT",
             QStringLiteral(" 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG      ")},
            {"forecast", stamp + QStringLiteral("TAF RJFF 100820Z 1009/1112 29004KT CAVOK\n"), true, "RJFF",
             QStringLiteral(" 100820Z 1009/1112 29004KT CAVOK      ")},
            {"amended", stamp + QStringLiteral("TAF AMD RJFF 100820Z 1008/1112 29004KT CAVOK\n"), true, "RJFF",
             QStringLiteral(" AMD   100820Z 1008/1112 29004KT CAVOK      ")},
            {"corrected", stamp + QStringLiteral("TAF COR RJFF 100820Z 1009/1112 29004KT CAVOK\n"), true, "RJFF",
             QStringLiteral(" COR   100820Z 1009/1112 29004KT CAVOK      ")},
            {"no TAF word", stamp + QStringLiteral("RJFF 100820Z 1009/1112\n"), true, "RJFF",
             QStringLiteral(" 100820Z 1009/1112      ")},
            {"mark and nothing else", stamp + QStringLiteral("TAF AMD\n"), true, "RJFF", QStringLiteral(" AMD      ")},
            {"stamp only", stamp, true, "RJFF", QStringLiteral("      ")},
            {"requested in small letters", metar_reply, false, "rjtt",
             QStringLiteral(" 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG      ")},
            {"observation of another station", stamp + QStringLiteral("RJFF 100820Z 29004KT CAVOK\n"), false, "RJFS",
             QStringLiteral(" RJFF 100820Z 29004KT CAVOK      ")},
            {"forecast of another station", stamp + QStringLiteral("TAF RJFF 100820Z 1009/1112\n"), true, "RJFS",
             QStringLiteral(" RJFF 100820Z 1009/1112      ")},
            {"amended forecast of another station", stamp + QStringLiteral("TAF AMD RJFF 100820Z 1008/1112\n"), true,
             "RJFS", QStringLiteral(" AMD   RJFF 100820Z 1008/1112      ")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(station_report_text(c.reply, c.forecast, QString::fromLatin1(c.code)), c.text) << c.name;
}

TEST(StationFile, ForecastTextIsReSpaced)
{
    // The first line's TAF and code are dropped, so the text opens at the time group.
    const QString text = station_report_text(taf_reply, true, QStringLiteral("RJTT"));
    EXPECT_TRUE(text.startsWith(QStringLiteral(" 300500Z 3006/0112")));
    // Continuation indents of six blanks go to five and back to six; TEMPO and
    // BECMG gain two blanks, three in all before the next group.
    EXPECT_TRUE(text.contains(QStringLiteral("FEW030\n      TEMPO   3009/3012 SHRA\n      BECMG   3100/3102")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("18005KT      ")));
}

TEST(StationFile, ReplacementsRunInOrderWithoutOverlap)
{
    // The head already holds TAF and the code, so everything after it is subject to the re-spacing
    // steps alone.
    const QString head = QStringLiteral("2011/11/30 05:00\nTAF RJTT");
    const QString code = QStringLiteral("RJTT");
    // AMD gains two blanks, then the blanks after it collapse in the later steps.
    EXPECT_EQ(station_report_text(head + QStringLiteral(" AMD 300500Z\n"), true, code),
              QStringLiteral(" AMD   300500Z      "));
    // Seven blanks become five, then the four-blank rule adds one back.
    EXPECT_EQ(station_report_text(head + QStringLiteral(" A       B\n"), true, code), QStringLiteral(" A      B      "));
    // Eight blanks: seven become five and the remaining one joins them (six),
    // which the six-blank rule makes five, and the four-blank rule six.
    EXPECT_EQ(station_report_text(head + QStringLiteral(" A        B\n"), true, code), QStringLiteral(" A      B      "));
    // COR gains two blanks just as AMD does, and the TRD after it is left as it stands.
    EXPECT_EQ(station_report_text(head + QStringLiteral(" COR TRD\n"), true, code), QStringLiteral(" COR   TRD      "));
}

TEST(StationFile, ShortRepliesGiveShortTexts)
{
    // Only the appended blanks are left (five, made six by the re-spacing).
    EXPECT_EQ(station_report_text(QString(), false, QStringLiteral("RJTT")), QStringLiteral("      "));
    // Nothing follows the code, so only the appended blanks remain.
    EXPECT_EQ(station_report_text(QStringLiteral("2011/11/30 05:30\nRJTT"), false, QStringLiteral("RJTT")), QStringLiteral("      "));
    // A single character after the code is kept, with its leading blank.
    EXPECT_EQ(station_report_text(QStringLiteral("2011/11/30 05:30\nRJTT 3\n"), false, QStringLiteral("RJTT")), QStringLiteral(" 3      "));
}

TEST(StationFile, RoutineMinutes)
{
    // In these cases minutes 0, 30 and from 50 on are routine; 49, 31 and the others between are
    // not.
    for (int m : {0, 30, 50, 55, 59})
        EXPECT_TRUE(is_routine_minutes(m)) << m;
    for (int m : {1, 12, 15, 20, 29, 31, 49})
        EXPECT_FALSE(is_routine_minutes(m)) << m;
    // The label's minutes are read from its third and fourth characters: "0530Z" gives 30, "0515Z"
    // gives 15, and the zone letter does not matter.
    EXPECT_TRUE(is_routine_time_label(QStringLiteral("0530Z")));
    EXPECT_FALSE(is_routine_time_label(QStringLiteral("0515Z")));
    EXPECT_TRUE(is_routine_time_label(QStringLiteral("1450I")));
    // Both labels are two blanks, the kind and one blank, so they line up after a four-letter
    // code.
    EXPECT_EQ(observation_label(true), QStringLiteral("  METAR "));
    EXPECT_EQ(observation_label(false), QStringLiteral("  SPECI "));
}

TEST(StationFile, ForecastLogLineByMarkWithAmdFirst)
{
    const QString code = QStringLiteral("RJTT");
    // AMD is looked for before COR, and COR before TRD, wherever each stands in the text.
    EXPECT_EQ(taf_log_text(code, QStringLiteral(" AMD   300500Z COR")), QStringLiteral("RJTT TAF(AMD) RECEIVED"));
    EXPECT_EQ(taf_log_text(code, QStringLiteral(" COR   300500Z TRD")), QStringLiteral("RJTT TAF(COR) RECEIVED"));
    EXPECT_EQ(taf_log_text(code, QStringLiteral(" TRD   300500Z")), QStringLiteral("RJTT TAF(TRD) RECEIVED"));
    // A mark in small letters is not taken as a mark; the line gets three blanks where the mark
    // would stand.
    EXPECT_EQ(taf_log_text(code, QStringLiteral(" 300500Z amd")), QStringLiteral("RJTT TAF   RECEIVED"));
    // A text of NO FORECAST gives no log line at all.
    EXPECT_EQ(taf_log_text(code, QStringLiteral("      NO FORECAST")), QString());
}

TEST(StationFile, DisplayHeaders)
{
    const QString route = QStringLiteral("RJTT RJAA");
    // In these cases the group must be each route code's last two letters in route order (RJTT,
    // RJAA -> TTAA). Reversed (AATT), another name, or a route of one code is not a company route.
    EXPECT_TRUE(is_company_route(route, QStringLiteral("TTAA")));
    EXPECT_FALSE(is_company_route(route, QStringLiteral("NRT")));
    EXPECT_FALSE(is_company_route(route, QStringLiteral("AATT")));
    EXPECT_FALSE(is_company_route(QStringLiteral("RJTT"), QStringLiteral("TTAA")));

    // The company header names the two codes. A group that does not match the route is named as a
    // group format instead. The auto-decode flag takes precedence over the company flag, and with
    // neither set the route is printed as given.
    EXPECT_EQ(display_header(route, true, false, QStringLiteral("TTAA")),
              QStringLiteral("*** RJTT - RJAA COMPANY ROUTINE ROUTE OBSERVATION AND FORECASTS ***\r\n"));
    EXPECT_EQ(display_header(route, true, false, QStringLiteral("NRT")),
              QStringLiteral("*** NRT - GROUP FORMAT OBSERVATION AND FORECASTS ***\r\n"));
    EXPECT_EQ(display_header(route, false, true, QStringLiteral("TTAA")),
              QStringLiteral("*** AUTO DECODE - WEATHER OBSERVATION AND FORECASTS ***\r\n"));
    EXPECT_EQ(display_header(route, false, false, QString()),
              QStringLiteral("*** RJTT RJAA - WEATHER OBSERVATION AND FORECASTS ***\r\n"));
    // A stored route is read code by code, not at fixed places.
    EXPECT_EQ(display_header(QStringLiteral("RJTT  RJAA"), true, false, QStringLiteral("TTAA")),
              QStringLiteral("*** RJTT - RJAA COMPANY ROUTINE ROUTE OBSERVATION AND FORECASTS ***\r\n"));
}

TEST(StationFile, JapaneseHeaderAndNotFoundBlock)
{
    // The flag chooses whether the header starts without a leading CR LF (true) or with one
    // (false).
    EXPECT_EQ(japanese_header(QStringLiteral("RJTT"), true),
              QStringLiteral("*** RJTT - JAPANESE TRANSLATION WEATHER OBSERVATION ***\r\n"));
    EXPECT_EQ(japanese_header(QStringLiteral("RJAA"), false),
              QStringLiteral("\r\n*** RJAA - JAPANESE TRANSLATION WEATHER OBSERVATION ***\r\n"));
    EXPECT_EQ(not_found_block(QStringLiteral("RJXX")), QStringLiteral("\r\nRJXX  NOT FOUND\r\n"));
}

TEST(ObservationBlock, UtcBlockLabelledByTheReportsOwnMinutes)
{
    QString time_text;
    // The arguments after the code are the latest flag, then the local flag. With both false, the
    // offset is not used.
    const QString block = observation_block(QStringLiteral("RJTT 300520Z 34005KT 9999"), QStringLiteral("RJTT"),
                                            false, false, QStringLiteral("+9"), &time_text);
    // Minute 20 makes it SPECI. The time comes from the report's own day-time group, 300520Z
    // giving 0520Z, and the body follows six blanks without the code.
    EXPECT_EQ(block, QStringLiteral("\r\nRJTT  SPECI 0520Z\r\n      300520Z 34005KT 9999"));
    EXPECT_EQ(time_text, QStringLiteral("0520Z"));
    // Minute 00 gives METAR; an empty offset does not matter in UTC.
    EXPECT_TRUE(observation_block(QStringLiteral("RJTT 300500Z 34005KT"), QStringLiteral("RJTT"), false, false,
                                  QString())
                    .contains(QStringLiteral("  METAR 0500Z")));
}

TEST(ObservationBlock, LocalTimeAndLatestMark)
{
    QString time_text;
    // 20:30 + 9 = 29:30 wraps to 0530I, and the latest flag adds "(LATEST ISSUED)" to both the
    // time text and the block's header.
    const QString block = observation_block(QStringLiteral("RJTT 302030Z 34005KT"), QStringLiteral("RJTT"), true,
                                            true, QStringLiteral("+9"), &time_text);
    EXPECT_EQ(time_text, QStringLiteral("0530I (LATEST ISSUED)"));
    EXPECT_EQ(block, QStringLiteral("\r\nRJTT  METAR 0530I (LATEST ISSUED)\r\n      302030Z 34005KT"));

    // Local time without the latest mark: 02:00 - 5 = -3:00 wraps to 2100R.
    observation_block(QStringLiteral("KJFK 300200Z 00000KT"), QStringLiteral("KJFK"), false, true,
                      QStringLiteral("-5"), &time_text);
    EXPECT_EQ(time_text, QStringLiteral("2100R"));
    observation_block(QStringLiteral("RJTT 300530Z"), QStringLiteral("RJTT"), false, true, QStringLiteral("±0"),
                      &time_text);
    EXPECT_EQ(time_text, QStringLiteral("0530Z"));
}

TEST(ObservationBlock, FileLineFeedBecomesConsoleLineBreak)
{
    // The report's final LF becomes CR LF, with no LF left before the CR.
    const QString block = observation_block(QStringLiteral("RJTT 300530Z 34005KT\n"), QStringLiteral("RJTT"), false,
                                            false, QString());
    EXPECT_TRUE(block.endsWith(QStringLiteral("34005KT\r\n")));
    EXPECT_FALSE(block.contains(QStringLiteral("\n\r")));
}

// The body handed to the translation begins at the group after the
// day-time group, and the time text holds nothing past that group's end.
TEST(ObservationBlock, BodyAndTimeAreTakenFromTheReportsOwnGroups)
{
    const struct {
        const char* report;
        const char* body;
        const char* time;
    } cases[] = {
        {"RJTT 300520Z 34005KT 9999", "34005KT 9999", "0520Z"},
        {"HHAS 060300 07006KT 9999", "07006KT 9999", "0300Z"},  // no "Z"
        {"RJTT 1403\n", "", "03Z"},                                 // cut inside the time group
        {"RJTT", "", "Z"},
        {"", "", "Z"},
    };
    for (const auto& c : cases) {
        const QString report = QString::fromLatin1(c.report);
        QString time_text;
        observation_block(report, QStringLiteral("RJTT"), false, false, QString(), &time_text);
        EXPECT_EQ(observation_body(report), QString::fromLatin1(c.body)) << c.report;
        EXPECT_EQ(time_text, QString::fromLatin1(c.time)) << c.report;
    }
}

// A "JP " request typed on the console: each observation shown with its
// Japanese translation, read with the served airport catalogue, the two
// dictionaries and the time settings.
#include "view_fixture.h"

#include "reports/request.h"
#include "core/shared.h"

#include <QTest>
#include <QTextEdit>

#include <ostream>

using platform::Value;
using kolde_test::stations;

// Test failures show texts as text.
static void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

// RJTT's report carries a trend group and remarks, so its expected translation has two more lines
// than RJAA's; each served file is a date-time line followed by the report line.
const char rjtt_metar[] =
    "2011/11/30 05:30\nRJTT 300530Z 34005KT 9999 -SHRA FEW030 15/08 Q1020 BECMG TL0630 3000 RMK 1CU030 A3012\n";
// A special report at minute 15, with a weather group the translation dictionary lacks, so its
// codes are spelled out one by one.
const char rjaa_speci[] = "2011/11/30 05:15\nRJAA 300515Z 36010KT 3000 -TSGS BR BKN008 12/11 Q1018\n";

// Joins the items as UTF-8, each followed by CR LF, so an empty item becomes a blank line and the
// text ends in CR LF; for example {"a", ""} gives "a\r\n\r\n".
QString lines(std::initializer_list<const char*> items)
{
    QString out;
    for (const char* s : items)
        out += QString::fromUtf8(s) + QStringLiteral("\r\n");
    return out;
}

class JapaneseDisplay : public kolde_test::ViewFixture {
protected:
    void SetUp() override
    {
        // A fatal failure in the base setup leaves the fixture unusable, so setup stops there and
        // the test reports that failure.
        ViewFixture::SetUp();
        if (HasFatalFailure())
            return;
        use_report_folder();
        switches({kolde_sub::key::top_line, kolde_sub::key::stop_on_manual_input, kolde_sub::key::update_done_alarm, kolde_sub::key::update_done_message, kolde_sub::key::print_on_update}, {kolde_sub::key::clear_screen});
        kolde_sub::set_code_history(QStringLiteral(" "));
        // Both station files are served under the stations path, where the JP request fetches them
        // by code.
        serve(stations + "RJTT.TXT", rjtt_metar);
        serve(stations + "RJAA.TXT", rjaa_speci);
    }
};

// With local time on and a difference of +9, 0530Z shows as 14時30分(I), 0515Z as 14時15分(I), and
// TL0630 as 15時30分(I).
TEST_F(JapaneseDisplay, EachObservationIsFollowedByItsTranslationInLocalTime)
{
    set(kolde_sub::key::local_time, Value::boolean(true));
    set(kolde_sub::key::time_difference, Value(QStringLiteral("+9")));
    view v;
    v.console_enter(QStringLiteral("JP RJTT RJAA"));

    const QString rjtt = lines({"*** 東京国際空港 定時飛行場実況通報 14時30分(I) 発表 ***", "",
                                "風向/風速　　： 340°方向から 5ノット", "地上視程　　 ： 10キロメートル以上",
                                "現在天気　　 ： 弱いしゅう雨", "雲量/高度　　： 3000フィートに少量の積雲 (Cumulus)",
                                "地上気温　　 ： 15℃", "露点温度　　 ： 8℃", "地上気圧　　 ： 1020.0ヘクトパスカル",
                                "着陸予報　　 ： 15時30分(I)までに、地上視程 3000メートル に序々に変化",
                                "備　　考　　 ： 高度計規正値 30.12インチ水銀柱"});
    // -TSGS is no word of the translation dictionary: its codes come from
    // the weather abbreviations.
    const QString rjaa = lines({"*** 成田国際空港 特別飛行場実況通報 14時15分(I) 発表 ***", "",
                                "風向/風速　　： 360°方向から 10ノット", "地上視程　　 ： 3000メートル",
                                "現在天気　　 ： -TSGS / 弱い(-) 雷電(TS) 氷あられ・雪あられ(GS)  もや",
                                "雲量/高度　　： 800フィートに多量の雲", "地上気温　　 ： 12℃", "露点温度　　 ： 11℃",
                                "地上気圧　　 ： 1018.0ヘクトパスカル"});
    // Each station gets a header and its kind with the local time, then the report indented
    // without its station code, then the translation. A blank line separates the stations, and the
    // prompt follows the last one.
    EXPECT_EQ(v.console_text(),
              QStringLiteral("*** RJTT - JAPANESE TRANSLATION WEATHER OBSERVATION ***\r\n"
                             "\r\nRJTT  METAR 1430I\r\n      300530Z 34005KT 9999 -SHRA FEW030 15/08 Q1020 BECMG TL0630 "
                             "3000 RMK 1CU030 A3012\r\n\r\n") +
                  rjtt +
                  QStringLiteral("\r\n*** RJAA - JAPANESE TRANSLATION WEATHER OBSERVATION ***\r\n"
                                 "\r\nRJAA  SPECI 1415I\r\n      300515Z 36010KT 3000 -TSGS BR BKN008 12/11 Q1018\r\n\r\n") +
                  rjaa + QStringLiteral("\r\nREADY / PRESS ESC TO EXIT"));
    // The request is kept as it was typed, with both codes in their order.
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("JP RJTT RJAA"));
}

// With local time off the times stay in UTC, marked Z: 0530Z shows as 05時30分 and TL0630 as 06時30分.
TEST_F(JapaneseDisplay, UtcTimesWhenLocalTimeIsOff)
{
    set(kolde_sub::key::local_time, Value::boolean(false));
    set(kolde_sub::key::time_difference, Value(QStringLiteral("±0")));
    view v;
    v.console_enter(QStringLiteral("JP RJTT"));
    const QString text = v.console_text();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n*** 東京国際空港 定時飛行場実況通報 05時30分(Z) 発表 ***\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n着陸予報　　 ： 06時30分(Z)までに、地上視程 3000メートル に序々に変化\r\n")))
        << text.toStdString();
}

// The translation reads the report from the group after its time group,
// whatever that group's length. Whose report it is and its kind come from
// the report: a file may hold another station's report, and a kind said
// before the code decides over the minutes.
TEST_F(JapaneseDisplay, TheTranslationReadsTheReportsOwnGroups)
{
    set(kolde_sub::key::local_time, Value::boolean(false));
    // Each case puts one report file in RJTT's place and names one line that its translation must
    // contain.
    const struct {
        const char* name;
        const char* file;
        const char* line;  // a line of the translation
    } cases[] = {
            {"time group without its Z, knots", "2011/11/30 03:00\nRJTT 300300 07006KT 9999 FEW020 10/09 Q1026 NOSIG\n",
             "\r\n風向/風速　　： 070°方向から 6ノット\r\n"},
            {"time group without its Z, metres a second",
             "2011/11/30 05:00\nRJTT 300500 29002MPS 9999 FEW026 05/04 Q1005 NOSIG\n", "\r\n風向/風速　　： 290°方向から 2"},
            {"another station's report", "2011/11/30 05:30\nRJTF 300530Z 36010KT\n",
             "\r\nRJTT  METAR 0530Z\r\n      RJTF 300530Z 36010KT\r\n\r\n*** 調布飛行場 定時飛行場実況通報 05時30分(Z) 発表 ***"},
            {"a special", "2011/11/30 05:07\nSPECI RJTT 300507Z 36010KT\n",
             "\r\nRJTT  SPECI 0507Z\r\n      300507Z 36010KT\r\n\r\n*** 東京国際空港 特別飛行場実況通報 05時07分(Z) 発表 ***"},
            {"a special at a routine minute", "2011/11/30 05:30\nSPECI RJTF 300530Z 36010KT\n",
             "\r\nRJTT  SPECI 0530Z\r\n      RJTF 300530Z 36010KT\r\n\r\n*** 調布飛行場 特別飛行場実況通報 05時30分(Z) 発表 ***"},
            {"a routine report at another minute", "2011/11/30 05:45\nMETAR RJTT 300545Z 36010KT\n",
             "\r\nRJTT  METAR 0545Z\r\n      300545Z 36010KT\r\n\r\n*** 東京国際空港 定時飛行場実況通報 05時45分(Z) 発表 ***"},
    };
    // Each case replaces RJTT.TXT and opens a new view, so no text carries over from the case
    // before.
    for (const auto& c : cases) {
        serve(stations + "RJTT.TXT", c.file);
        view v;
        v.show();
        // Keys typed into a window that is not exposed may not arrive, so the case stops here
        // instead of failing on an empty console.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
        QTest::keyClicks(drive(v).console(), QStringLiteral("JP RJTT"));
        QTest::keyClick(drive(v).console(), Qt::Key_Return);
        // Each case checks that its line is in the console; the case name and the full console
        // text are printed on failure.
        EXPECT_TRUE(v.console_text().contains(QString::fromUtf8(c.line))) << c.name << "\n" << v.console_text().toStdString();
    }
}

}  // namespace

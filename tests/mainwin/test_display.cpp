// The report display against a local report server: normal, Japanese and
// sequence displays, their work files and log lines, the retry of a
// sequence display, and a code list typed on the console.
#include "view_fixture.h"

#include "core/clock.h"
#include "mainwin/console_text.h"
#include "mainwin/request_rules.h"
#include "platform/transfer.h"
#include "reports/station_file.h"
#include "reports/heartbeat.h"
#include "reports/report_reply.h"
#include "reports/request.h"
#include "reports/sequence_files.h"
#include "reports/zone.h"
#include "sidewin/datachange.h"
#include "startup/notices.h"
#include "core/shared.h"

#include <QApplication>
#include <QFileInfo>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTime>

#include <functional>

using platform::Value;

using kolde_test::forecasts;
using kolde_test::stations;

namespace {

// Prompt that closes every finished display; the expected console texts below are the display's
// text followed by this.
const QString ready = QStringLiteral("\r\nREADY / PRESS ESC TO EXIT");

// Each served station or forecast body is a timestamp line followed by the report lines. The
// console shows the time group from the report and not the date on that first line.
const char rjtt_metar[] = "2011/11/30 05:30\nRJTT 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG\n";
const char rjtt_taf[] = "2011/11/30 05:00\nTAF RJTT 300500Z 3006/0112 34008KT 9999 FEW030\n      TEMPO 3009/3012 -SHRA\n";
// No forecast file is served for RJAA, so its forecast fetch fails and its block ends with NO
// FORECAST.
const char rjaa_speci[] = "2011/11/30 05:15\nRJAA 300515Z 36010KT 3000 BR BKN008 12/11 Q1018\n";

// The console blocks of the files above.
const QString rjtt_block = QStringLiteral(
        "\r\nRJTT  METAR 0530Z\r\n 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG      "
        "\r\nRJTT  TAF   0500Z\r\n 300500Z 3006/0112 34008KT 9999 FEW030\r\n      TEMPO   3009/3012 -SHRA      \r\n");
// Shows how a missing forecast looks: a label line with no time and a NO FORECAST line. It appears
// wherever RJAA's forecast is absent or unusable.
const QString rjaa_block = QStringLiteral(
        "\r\nRJAA  SPECI 0515Z\r\n 300515Z 36010KT 3000 BR BKN008 12/11 Q1018      "
        "\r\nRJAA  TAF   \r\n      NO FORECAST\r\n");

// Calls back on every event of the application.
class EventSpy : public QObject {
public:
    // The callback runs for each event the filter sees; the callback decides what to record.
    explicit EventSpy(std::function<void(QObject*, QEvent*)> f) : f_(std::move(f)) {}
    // Returns false so the event still reaches its target: the spy only watches and never changes
    // what the application does.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        f_(watched, event);
        return false;
    }

private:
    // Called synchronously from eventFilter, so anything it captures by reference must outlive the
    // installed filter.
    std::function<void(QObject*, QEvent*)> f_;
};

// Fixture for a view over the local report server. Each test starts with RJTT's observation and
// forecast and RJAA's observation served, a three-hour sequence window and a code history holding
// a single space.
class Display : public kolde_test::ViewFixture {
protected:
    // The fixture's base must be set up first, because the report folder and the switches below
    // depend on its server and settings.
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Kept so tests can locate files the display writes under the report folder.
        base = use_report_folder();
        // The first list is the group that later tests turn on one by one (top line, local time,
        // update alarms). The second holds clear_screen and sequence, which tests such as
        // KeepingThePreviousScreen and FromTheSequenceFile turn off.
        switches({kolde_sub::key::local_time, kolde_sub::key::top_line, kolde_sub::key::stop_on_manual_input, kolde_sub::key::update_done_alarm, kolde_sub::key::update_done_message, kolde_sub::key::print_on_update},
                 {kolde_sub::key::clear_screen, kolde_sub::key::sequence});
        set(kolde_sub::key::sequence_hours, Value(3));
        // History entries are matched with a space on each side, as in the " RJAA " check further
        // down. A lone space makes an empty history that such checks can still search.
        kolde_sub::set_code_history(QStringLiteral(" "));
        serve(stations + "RJTT.TXT", rjtt_metar);
        serve(forecasts + "RJTT.TXT", rjtt_taf);
        serve(stations + "RJAA.TXT", rjaa_speci);
    }

    // ASSERT_TRUE returns from the function it is in, so it is wrapped in a void helper. A failed
    // write then stops the test at once instead of going on with a missing file.
    static void write_file(const QString& path, const QByteArray& bytes)
    {
        ASSERT_TRUE(kolde_test::write_file(path, bytes));
    }

    QString base;
};

// ------------------------------------------------------------ normal display

TEST_F(Display, TwoStationsGiveLabelledBlocksLogLinesAndSequenceRecords)
{
    set(kolde_sub::key::top_line, Value::boolean(true));
    // Each test builds its own view, so display state such as the retry timer and the mode flags
    // starts fresh.
    view v;
    v.console_enter(QStringLiteral("RJTT RJAA"));

    // The header names the codes in the order typed. Each station block then follows directly,
    // with the observation before the forecast.
    const QString staged = QStringLiteral("*** RJTT RJAA - WEATHER OBSERVATION AND FORECASTS ***\r\n") + rjtt_block +
                           rjaa_block;
    EXPECT_EQ(v.console_text(), staged + ready);
    // The staged text is kept in the edit control's form. It is converted back before comparing,
    // and it holds the display without the ready prompt.
    EXPECT_EQ(kolde_sub::from_edit_text(drive(v).staged_text()), staged);
    // Started by Enter: the caret stays at the end.
    EXPECT_EQ(drive(v).console()->textCursor().position(), drive(v).console()->document()->characterCount() - 1);

    const QStringList log = log_texts();
    // RJAA's observation is a SPECI and is logged under that type. RJAA's forecast has no RECEIVED
    // line, because no file was served for it.
    for (const char* line : {"MANUAL DECODE", "RJTT METAR RECEIVED", "RJTT TAF   RECEIVED", "RJAA SPECI RECEIVED"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(line))) << line;
    EXPECT_FALSE(log.join(u'|').contains(QStringLiteral("RJAA TAF")));

    // The sequence record gets only the observation blocks, each closed by a blank line. The
    // forecasts are left out.
    QFile record(kolde_sub::sequence_file_path());
    ASSERT_TRUE(record.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(record.readAll()),
              QStringLiteral("RJTT  METAR 0530Z\r\n 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG      \r\n\r\n"
                             "RJAA  SPECI 0515Z\r\n 300515Z 36010KT 3000 BR BKN008 12/11 Q1018      \r\n\r\n"));

    // Three rows for two stations: rows 1 and 2 hold the stations, with the observation time and
    // then the forecast time.
    ASSERT_EQ(kolde_sub::current_request().stations().size(), 3u);
    EXPECT_EQ(kolde_sub::current_request().stations()[1], (kolde_sub::StationRow{"RJTT", "05:30", "05:00"}));
    // RJAA's forecast stamp is empty because its forecast never arrived.
    EXPECT_EQ(kolde_sub::current_request().stations()[2], (kolde_sub::StationRow{"RJAA", "05:15", ""}));
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("RJTT RJAA"));
    // After the display the request is no longer new, so a repeat with display_reports fetches
    // again without counting as a fresh request.
    EXPECT_FALSE(drive(v).new_request());
    EXPECT_TRUE(kolde_sub::code_history().contains(QStringLiteral(" RJAA ")));
    // Only the fixed prefix is checked; the time of the last update follows it.
    EXPECT_TRUE(drive(v).status_panel_text().startsWith(QStringLiteral("自動デコード作動　　最終更新  ")));

    // A display that Enter did not start is shown from its first line.
    v.display_reports();
    // A display started without Enter, such as display_reports here, puts the caret at 0. This
    // differs from the Enter case checked above.
    EXPECT_EQ(drive(v).console()->textCursor().position(), 0);
}

// An amended forecast keeps its mark in front of the time group and names
// its station only in the label line, unless the files hold another
// station's reports.
TEST_F(Display, AnAmendedForecastKeepsItsMark)
{
    // Each case gives the RJTT observation and forecast bodies and the block expected on the
    // console.
    const struct {
        const char* name;
        const char* observation;
        const char* forecast;
        const char* shown;
    } cases[] = {
            {"own station", rjtt_metar, "2011/11/30 05:40\nTAF AMD RJTT 300540Z 3006/0112 34008KT 9999 FEW030\n",
             "\r\nRJTT  TAF   0540Z\r\n AMD   300540Z 3006/0112 34008KT 9999 FEW030      \r\n"},
            {"another station", "2011/11/30 05:30\nRJFF 300530Z 29004KT CAVOK\n",
             "2011/11/30 05:40\nTAF AMD RJFF 300540Z 3006/0112 29004KT CAVOK\n",
             "\r\nRJTT  METAR 0530Z\r\n RJFF 300530Z 29004KT CAVOK      "
             "\r\nRJTT  TAF   0540Z\r\n AMD   RJFF 300540Z 3006/0112 29004KT CAVOK      \r\n"},
    };
    // Each case overwrites RJTT's files and builds a new view. The log is not cleared between
    // cases.
    for (const auto& c : cases) {
        serve(stations + "RJTT.TXT", c.observation);
        serve(forecasts + "RJTT.TXT", c.forecast);
        view v;
        v.console_enter(QStringLiteral("RJTT"));
        EXPECT_TRUE(v.console_text().contains(QString::fromUtf8(c.shown))) << c.name << v.console_text().toStdString();
        // The log accumulates across cases, so case i expects i + 1 AMD lines. For example, the
        // second case, at index 1, expects 2.
        EXPECT_EQ(log_texts().count(QStringLiteral("RJTT TAF(AMD) RECEIVED")), &c - cases + 1) << c.name;
    }
}

// The forecast fetch depends on the observation: a station whose observation file is missing is
// not asked for its forecast.
TEST_F(Display, UnknownStationIsNotFoundAndItsForecastNotFetched)
{
    view v;
    v.console_enter(QStringLiteral("RJXX"));
    EXPECT_EQ(v.console_text(),
              QStringLiteral("*** RJXX - WEATHER OBSERVATION AND FORECASTS ***\r\n\r\nRJXX  NOT FOUND\r\n") + ready);
    // served counts requests per path: one request for the station file, none for the forecast.
    EXPECT_EQ(served(stations + "RJXX.TXT"), 1);
    EXPECT_EQ(served(forecasts + "RJXX.TXT"), 0);

    // A repeat logs the missing station again but nothing received.
    serve(stations + "RJXX.TXT", rjtt_metar);
    v.display_reports();
    const QStringList log = log_texts();
    EXPECT_EQ(log.count(QStringLiteral("NOT FOUND RJXX")), 1);
    EXPECT_FALSE(log.join(u'|').contains(QStringLiteral("RECEIVED")));
}

// An error page and an empty body are both answers from the server. They are treated like an
// absent file, not like a lost network.
TEST_F(Display, FailedTransfersCountAsMissingFiles)
{
    server->set_fault((stations + "RJTT.TXT").toStdString(), kolde_site::Fault::ErrorPage);
    server->set_fault((forecasts + "RJAA.TXT").toStdString(), kolde_site::Fault::Empty);
    view v;
    v.console_enter(QStringLiteral("RJTT RJAA"));
    // The faults are cleared right after console_enter, so the display has already finished
    // fetching by then.
    server->clear_faults();

    // RJTT shows NOT FOUND and nothing else. RJAA's empty forecast gives the same NO FORECAST
    // block as an unserved one.
    EXPECT_EQ(v.console_text(), QStringLiteral("*** RJTT RJAA - WEATHER OBSERVATION AND FORECASTS ***\r\n"
                                               "\r\nRJTT  NOT FOUND\r\n") +
                                        rjaa_block + ready);
    EXPECT_TRUE(log_texts().contains(QStringLiteral("NOT FOUND RJTT")));
    // A failed fetch leaves the observation stamp empty in RJTT's row.
    EXPECT_EQ(kolde_sub::current_request().stations()[1][kolde_sub::station_metar_stamp], QString());
}

// No answer at all (refused, timed out) is no network, not a missing
// station: the console answers as offline and the connection counts as lost.
TEST_F(Display, NoAnswerAtAllIsANetworkFailure)
{
    // Turns on only the disconnect notices, so the NETWORK DISCONNECTED log line below can appear.
    switches({kolde_sub::key::disconnect_message, kolde_sub::key::disconnect_alarm});
    // Plain, Japanese and sequence requests must all react the same way to a dead network.
    for (const char* line : {"RJTT RJAA", "JP RJTT", "SQ RJTT"}) {
        for (const bool refused : {true, false}) {
            SCOPED_TRACE(std::string(line) + (refused ? " refused" : " timed out"));
            // Each round starts online with an empty request list, so the offline state and
            // request counts belong to this round only.
            kolde_sub::set_online(true);
            server->clear_requests();
            view v;
            // A short timeout makes the stalled fetch fail quickly instead of blocking the test.
            drive(v).display_transfer()->set_request_timeout(1);
            v.set_console_text(QStringLiteral("SYSTEM INITIALIZED\r\n"));
            v.console_caret_to_end();
            if (refused) {
                // Refused case: the server is down, so the connection itself fails. In the other
                // case the server is up but stalls the RJTT station file until the timeout.
                ASSERT_TRUE(server->set_down(true));
            }
            server->set_fault((stations + "RJTT.TXT").toStdString(), kolde_site::Fault::Stall);
            // The line is typed and entered through real key events, so the Enter handling path is
            // exercised, not console_enter.
            QTest::keyClicks(drive(v).console(), QString::fromUtf8(line));
            QTest::keyClick(drive(v).console(), Qt::Key_Return);
            // The server is restored before the checks, so a failed assertion here cannot leave it
            // down for later rounds.
            ASSERT_TRUE(server->set_down(false));
            server->clear_faults();

            const QString text = v.console_text();
            EXPECT_TRUE(text.startsWith(QStringLiteral("SYSTEM INITIALIZED\r\n"))) << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("\r\nNO NETWORK CONNECTION\r\n") + ready));
            // Neither the display header nor any station block is written: the display stops
            // before producing output.
            EXPECT_FALSE(text.contains(QStringLiteral("NOT FOUND")) || text.contains(QStringLiteral("OBSERVATION")));
            // RJAA is never asked for: the first network failure ends the whole request.
            EXPECT_EQ(served(stations + "RJAA.TXT"), 0);
            EXPECT_FALSE(kolde_sub::is_online());
            EXPECT_TRUE(log_texts().contains(QStringLiteral("SYSTEM NO NETWORK CONNECTION")));
            EXPECT_TRUE(log_texts().contains(QStringLiteral("NETWORK DISCONNECTED")));
        }
    }
}

// An endless station file is read up to the limit, with a log row, and the
// console gets the part that came; a binary body's control characters are
// left out.
TEST_F(Display, OversizedAndBinaryStationFiles)
{
    server->set_fault((stations + "RJTT.TXT").toStdString(), kolde_site::Fault::Endless);
    // The body contains C0 controls, an escape sequence, a NUL, DEL and a byte above 0x7f.
    const char binary[] = "2011/11/30 05:15\nRJAA 300515Z 36010KT\x01\x1b[2J 3000\x00 BR\x7f\x85 BKN008\n";
    // sizeof - 1 drops the literal's terminator while keeping the embedded NUL in the body.
    serve(stations + "RJAA.TXT", QByteArray(binary, sizeof binary - 1));
    view v;
    // The endless body needs time to reach the size limit, hence a longer timeout than in the
    // no-answer test.
    drive(v).display_transfer()->set_request_timeout(10);
    v.console_enter(QStringLiteral("RJTT RJAA"));

    const QString text = v.console_text();
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nRJTT  METAR 0530Z\r\n 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG")));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\nRJTT  TAF   0500Z\r\n 300500Z 3006/0112")));
    // The console holds only the part read before the limit, so its length stays well under twice
    // the limit.
    EXPECT_LT(text.size(), 2 * kolde_sub::station_file_limit);
    EXPECT_TRUE(log_texts().contains(
            kolde_sub::cut_off_log_text(kolde_sub::addresses().observations + "RJTT.TXT", kolde_sub::station_file_limit)));
    // Only the control bytes are dropped; the printable "[2J" after the escape stays. So
    // "36010KT\x01\x1b[2J 3000\x00 BR\x7f\x85" becomes "36010KT[2J 3000 BR".
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n 300515Z 36010KT[2J 3000 BR BKN008      \r\n")));
}

TEST_F(Display, LocalTimeShiftsTheLabels)
{
    // The view exists before the settings change, so the offset is read when the display runs, not
    // when the view is built.
    view v;
    set(kolde_sub::key::local_time, Value::boolean(true));
    set(kolde_sub::key::time_difference, Value("+9"));
    v.console_enter(QStringLiteral("RJTT"));
    EXPECT_TRUE(v.console_text().contains(QStringLiteral("RJTT  METAR 1430I\r\n")));
    EXPECT_TRUE(v.console_text().contains(QStringLiteral("RJTT  TAF   1400I\r\n")));
    // fetch_station_file reads from the current URL, so it is pointed at the observations address
    // before being called directly.
    drive(v).current_url() = kolde_sub::addresses().observations;
    EXPECT_EQ(v.fetch_station_file(QStringLiteral("RJTT")).label, QStringLiteral("1430I"));

    // The zero offset the time-zone query writes reads as UTC.
    set(kolde_sub::key::time_difference, Value("±0"));
    v.console_enter(QStringLiteral("RJTT"));
    EXPECT_TRUE(v.console_text().contains(QStringLiteral("RJTT  METAR 0530Z\r\n")));
    drive(v).current_url() = kolde_sub::addresses().observations;
    EXPECT_EQ(v.fetch_station_file(QStringLiteral("RJTT")).label, QStringLiteral("0530Z"));
    EXPECT_TRUE(drive(v).status_panel_text().endsWith(QStringLiteral("(Z)")));
}

// With clear_screen off the second display is appended after two line breaks. Only one ready
// prompt remains, at the very end.
TEST_F(Display, KeepingThePreviousScreenJoinsDisplaysWithASeparator)
{
    set(kolde_sub::key::clear_screen, Value::boolean(false));
    view v;
    v.console_enter(QStringLiteral("RJTT"));
    v.console_enter(QStringLiteral("RJAA"));
    EXPECT_EQ(v.console_text(), QStringLiteral("*** RJTT - WEATHER OBSERVATION AND FORECASTS ***\r\n") + rjtt_block +
                                        QStringLiteral("\r\n\r\n*** RJAA - WEATHER OBSERVATION AND FORECASTS ***\r\n") +
                                        rjaa_block + ready);
}

TEST_F(Display, AutomaticDecode)
{
    view v;
    // An empty list shows only the header and fetches nothing.
    fill_table(kolde_sub::rs_autodecode(), {QStringLiteral("ICAOコード"), QStringLiteral("飛行場名")}, {});
    server->clear_requests();
    kolde_sub::current_request().set_codes(QString());
    // auto_mode with new_request makes display_reports take its codes from the auto-decode table,
    // not from the stored request.
    drive(v).auto_mode() = drive(v).new_request() = true;
    v.display_reports();
    EXPECT_EQ(v.console_text(), QStringLiteral("*** AUTO DECODE - WEATHER OBSERVATION AND FORECASTS ***\r\n") + ready);
    EXPECT_TRUE(server->requests().empty());

    // A restart after a sequence request shows the list, not the old station.
    fill_table(kolde_sub::rs_autodecode(), {QStringLiteral("ICAOコード"), QStringLiteral("飛行場名")},
               {{Value("RJAA"), Value("成田")}});
    kolde_sub::current_request().set_codes(QStringLiteral("SQ JP RJTT"));
    // The sequence and Japanese flags are set as if a sequence request had been running. The auto
    // restart must ignore them and show normal blocks.
    drive(v).auto_mode() = drive(v).new_request() = drive(v).sequence_mode() = drive(v).japanese_mode() = true;
    v.display_reports();
    EXPECT_EQ(v.console_text(),
              QStringLiteral("*** AUTO DECODE - WEATHER OBSERVATION AND FORECASTS ***\r\n") + rjaa_block + ready);
    // The stored request is replaced by the list from the table.
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("RJAA"));
}

TEST_F(Display, NewReportsRingOnlyWithARingFileAndShowTheNotice)
{
    set(kolde_sub::key::update_done_alarm, Value::boolean(true));
    set(kolde_sub::key::update_done_message, Value::boolean(true));
    view v;
    v.console_enter(QStringLiteral("RJTT"));
    // timer_run marks the display as a timed update rather than a manual one. Only then do the
    // new-report actions below run.
    drive(v).timer_run() = true;
    v.display_reports();
    // With the alarm switched on but no ring file present, nothing rings. The log text keeps its
    // own spelling.
    EXPECT_FALSE(log_texts().contains(QStringLiteral("RING ARARM")));
    EXPECT_TRUE(log_texts().contains(QStringLiteral("DISPLAY DATA CHANGED MESSAGE")));
    int notices = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        notices += qobject_cast<kolde_sub::datachange*>(w) && w->isVisible();
    EXPECT_EQ(notices, 1);

    // A tenth of a second of silence, 8 kHz 8-bit mono.
    QByteArray wave("RIFF");
    // Packs a 32-bit value in the host's byte order. WAV sizes are little-endian.
    const auto le32 = [](quint32 n) { return QByteArray(reinterpret_cast<const char*>(&n), 4); };
    // The RIFF size is 36 header bytes plus 800 data bytes. 800 bytes of 0x80, the 8-bit PCM
    // midpoint, at 8000 samples a second make the tenth of a second.
    wave += le32(36 + 800) + "WAVEfmt " + le32(16) + QByteArray::fromHex("01000100401f0000401f000001000800") +
            "data" + le32(800) + QByteArray(800, '\x80');
    write_file(folder.file(QStringLiteral("sound/ring.wav")), wave);
    // With the ring file now present, this repeat rings once.
    v.display_reports();
    EXPECT_EQ(log_texts().count(QStringLiteral("RING ARARM")), 1);
    // The repeat received nothing new.
    EXPECT_EQ(log_texts().count(QStringLiteral("RJTT METAR RECEIVED")), 1);
}

// A display that waits on a stalled station is not joined by a second one:
// Enter and the sequence retry during the wait change nothing (the keys wait
// for the display's end), and the display ends normally once the station
// answers.
TEST_F(Display, NoSecondDisplayStartsWhileOneWaits)
{
    // The stalled station file keeps the first display waiting until the fault is cleared inside
    // the callback.
    const std::string stalled = (stations + "RJTT.TXT").toStdString();
    server->set_fault(stalled, kolde_site::Fault::Stall);
    view v;
    // Long enough that the display is still waiting while the callback runs its keys and timer.
    drive(v).display_transfer()->set_request_timeout(30);
    // The first lambda runs while the RJTT station request is outstanding, which its
    // display_running check confirms. The second lambda starts the display. waited reports that
    // the first lambda got its turn.
    const bool waited = while_requested(stations + "RJTT.TXT", [&] {
        EXPECT_TRUE(v.display_running());
        drive(v).enter_pressed() = false;  // set by the Enter that started the display
        QTest::keyClicks(drive(v).console(), QStringLiteral("RJAA"));
        QTest::keyClick(drive(v).console(), Qt::Key_Return);
        // The retry timer is started and its slot called directly, as if it had fired during the
        // wait.
        drive(v).sequence_retry_timer()->start();
        v.Timer4_Timer();
        // Whatever Enter queued arrives now.
        QCoreApplication::processEvents();
        EXPECT_FALSE(drive(v).enter_pressed());
        // The retry slot during the wait neither ran a display nor stopped the timer.
        EXPECT_TRUE(drive(v).sequence_retry_timer()->isActive());
        // Lets the stalled fetch finish, so the waiting display can end normally.
        server->clear_fault(stalled);
    }, [&] { v.console_enter(QStringLiteral("RJTT")); });
    // Stopped so the timer cannot fire later in the test and start a sequence display.
    drive(v).sequence_retry_timer()->stop();

    EXPECT_TRUE(waited);
    EXPECT_EQ(v.console_text(), QStringLiteral("*** RJTT - WEATHER OBSERVATION AND FORECASTS ***\r\n") + rjtt_block +
                                        ready);
    // The RJAA typed during the wait never reached the server, and RJTT was fetched only once.
    EXPECT_EQ(served(stations + "RJAA.TXT"), 0);
    EXPECT_EQ(served(stations + "RJTT.TXT"), 1);
    EXPECT_EQ(served(forecasts + "RJTT.TXT"), 1);
    // No hourly cycle file was requested, so the retry fetched nothing.
    for (const std::string& r : server->requests())
        EXPECT_EQ(r.find("/cycles/"), std::string::npos) << r;
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("RJTT"));
    EXPECT_FALSE(log_texts().join(u'|').contains(QStringLiteral("NOT FOUND")));
    EXPECT_EQ(log_texts().count(QStringLiteral("MANUAL DECODE")), 1);
    EXPECT_FALSE(v.display_running());
    // What the keys do afterwards: Console.LinesTypedDuringDisplaysRunInTurnAfterThem.
}

// What follows new reports (here the data-updated notice) sees the whole
// request, not the last station of the loop.
TEST_F(Display, NewReportsActionsSeeTheWholeRequest)
{
    set(kolde_sub::key::update_done_message, Value::boolean(true));
    view v;
    v.console_enter(QStringLiteral("RJTT RJAA"));

    QString at_notice;
    // Records the request's codes at the moment a data-changed notice is shown.
    EventSpy spy([&](QObject* watched, QEvent* event) {
        if (event->type() == QEvent::Show && qobject_cast<kolde_sub::datachange*>(watched))
            at_notice = kolde_sub::current_request().codes();
    });
    // Installed on the application so it sees the Show event of a top-level notice, whichever
    // widget it is.
    qApp->installEventFilter(&spy);
    drive(v).timer_run() = true;
    v.display_reports();
    // Removed before the spy leaves scope, since the filter holds references to locals.
    qApp->removeEventFilter(&spy);
    // Seeing only "RJAA" here would mean the notice used the loop's last station instead of the
    // whole request.
    EXPECT_EQ(at_notice, QStringLiteral("RJTT RJAA"));
}

// ---------------------------------------------------------- Japanese display

TEST_F(Display, JapaneseDisplayTranslatesFoundObservationsOnly)
{
    view v;
    // A Japanese display must leave the status panel as it was.
    drive(v).set_status_panel_text(QStringLiteral("待機"));
    v.console_enter(QStringLiteral("JP RJTT RJXX"));
    // Each station gets its own header. A found observation shows its raw block and then the
    // translation; a missing station shows only NOT FOUND.
    EXPECT_EQ(v.console_text(),
              QStringLiteral("*** RJTT - JAPANESE TRANSLATION WEATHER OBSERVATION ***\r\n"
                             "\r\nRJTT  METAR 0530Z\r\n      300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG\r\n"
                             "\r\n*** 東京国際空港 定時飛行場実況通報 05時30分(Z) 発表 ***\r\n\r\n"
                             "風向/風速　　： 340°方向から 5ノット\r\n地上視程　　 ： 10キロメートル以上\r\n"
                             "雲量/高度　　： 3000フィートに少量の雲\r\n地上気温　　 ： 15℃\r\n露点温度　　 ： 8℃\r\n"
                             "地上気圧　　 ： 1020.0ヘクトパスカル\r\n補足記事　　 ： 顕著な天候変化なし\r\n"
                             "\r\n*** RJXX - JAPANESE TRANSLATION WEATHER OBSERVATION ***\r\n\r\nRJXX  NOT FOUND\r\n") +
                      ready);
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("JP RJTT RJXX"));
    EXPECT_TRUE(log_texts().contains(QStringLiteral("CALL JAPANESE DECODE RJTT RJXX")));
    EXPECT_EQ(drive(v).status_panel_text(), QStringLiteral("待機"));
    EXPECT_TRUE(drive(v).japanese_mode());
    // The Japanese display fetches no forecasts.
    EXPECT_EQ(served(forecasts + "RJTT.TXT"), 0);
}

// ------------------------------------------------------------- typed line

TEST(DisplayRequestRules, CodeLists)
{
    using kolde_sub::is_station_code_list;
    // Codes are four letters separated by single spaces; lowercase letters are accepted.
    for (const char* good : {"RJTT", "RJTT RJAA", "rjtt ROAH RJCC"})
        EXPECT_TRUE(is_station_code_list(QString::fromUtf8(good))) << good;
    // Rejected: empty input, three or five letters, a double space, a digit, a full-width letter,
    // a comma, or a trailing space.
    for (const char* bad : {"", "RJT", "RJTTX", "RJTT  RJAA", "RJTT RJA", "RJ1T", "ＲJTT", "RJTT,RJAA", "RJTT "})
        EXPECT_FALSE(is_station_code_list(QString::fromUtf8(bad))) << bad;

    // The prefixes must come as SQ and then JP, followed by a code list. The reversed order and a
    // bare SQ are rejected.
    const auto sq = kolde_sub::typed_request(QStringLiteral("SQ JP RJTT"));
    ASSERT_TRUE(sq);
    EXPECT_TRUE(sq->sequence && sq->japanese);
    EXPECT_EQ(sq->list, QStringLiteral("RJTT"));
    EXPECT_FALSE(kolde_sub::typed_request(QStringLiteral("JP SQ RJTT")));
    EXPECT_FALSE(kolde_sub::typed_request(QStringLiteral("SQ")));
}

TEST_F(Display, TypedCodesAndEnterEndWithTheReadyPrompt)
{
    set(kolde_sub::key::top_line, Value::boolean(true));
    view v;
    v.set_console_text(QStringLiteral("SYSTEM INITIALIZED\r\n"));
    v.console_caret_to_end();
    QTest::keyClicks(drive(v).console(), QStringLiteral("RJTT RJAA"));
    QTest::keyClick(drive(v).console(), Qt::Key_Return);
    // The prompt, then the line break of the Enter itself.
    EXPECT_TRUE(v.console_text().endsWith(ready + QStringLiteral("\r\n")));
    EXPECT_TRUE(v.console_text().startsWith(QStringLiteral("*** RJTT RJAA - WEATHER")));
    EXPECT_TRUE(log_texts().contains(QStringLiteral("MANUAL DECODE")));
    // Started by Enter: the caret stays at the end.
    EXPECT_EQ(drive(v).console()->textCursor().position(), drive(v).console()->document()->characterCount() - 1);
    // The Enter flag is cleared once the display it started has ended.
    EXPECT_FALSE(drive(v).enter_pressed());

    // Anything that is not a code list is left alone.
    server->clear_requests();
    // A line that is not a code list starts no fetch at all.
    v.console_enter(QStringLiteral("RJTT1"));
    EXPECT_TRUE(server->requests().empty());
}

// ---------------------------------------------------------- sequence display

class SequenceDisplay : public Display {
protected:
    void SetUp() override
    {
        Display::SetUp();
        // 11:10Z: the window of three hours back holds the hours 08 to 11.
        kolde_sub::set_clock(QDateTime(QDate(2011, 11, 30), QTime(11, 10), Qt::UTC));
    }
    // Writes the local copy of the hourly file for UTC hour h, which the sequence display reads.
    void write_copy(int h, const QByteArray& text) { write_file(kolde_sub::cycle_copy_path(h), text); }
};

TEST_F(SequenceDisplay, HourlyFilesOldestFirstThenTheLatestReport)
{
    // The latest observation, at 10:30, closes the sequence as the LATEST ISSUED block.
    serve(stations + "RJTT.TXT", "2011/11/30 10:30\nRJTT 301030Z 34005KT 9999 FEW030 16/08 Q1020\n");
    view v;
    drive(v).set_status_panel_text(QStringLiteral("待機"));
    const char metar0900[] = "RJTT 300900Z 34005KT 9999 FEW030 15/08 Q1020\n";
    // The hour-08 and hour-10 copies both contain the 0900Z RJTT report. The expected text shows
    // it once.
    write_copy(8, QByteArray("RJAA 300900Z 36010KT 9999 FEW020 12/11 Q1018\n") + metar0900);
    write_copy(9, "RJAA 301000Z 36010KT 9999 FEW020 12/11 Q1018\n");
    write_copy(10, QByteArray(metar0900) + "RJTT 301020Z 34010KT 4000 BR FEW008 15/14 Q1019\n");
    write_copy(11, "RJAA 301100Z 36010KT 9999 FEW020 12/11 Q1018\n");
    v.console_enter(QStringLiteral("SQ RJTT"));
    // Expected: the 0900Z METAR, one NO DATA line, the 1020Z report labelled SPECI, then the
    // latest. The hour-11 copy, which holds only RJAA, adds no line.
    EXPECT_EQ(v.console_text(),
              QStringLiteral("*** RJTT - SEQUENCE WEATHER OBSERVATION ***\r\n"
                             "\r\nRJTT  METAR 0900Z\r\n      300900Z 34005KT 9999 FEW030 15/08 Q1020\r\n"
                             "\r\nRJTT  NO DATA AT 0900Z\r\n"
                             "\r\nRJTT  SPECI 1020Z\r\n      301020Z 34010KT 4000 BR FEW008 15/14 Q1019\r\n"
                             "\r\nRJTT  METAR 1030Z (LATEST ISSUED)\r\n      301030Z 34005KT 9999 FEW030 16/08 Q1020\r\n") +
                      ready);
    // Every hour had a copy, so no retry is scheduled.
    EXPECT_FALSE(drive(v).sequence_retry_timer()->isActive());
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("SQ RJTT"));
    EXPECT_TRUE(log_texts().contains(QStringLiteral("CALL SEQUENCE RJTT")));
    EXPECT_EQ(drive(v).status_panel_text(), QStringLiteral("待機"));
    // The sequence flag does not outlast the display, although the stored codes keep SQ.
    EXPECT_FALSE(drive(v).sequence_mode());
}

// An hourly file that does not come (error page, then no answer) is fetched
// again at the next slot; the current hour keeps the copy it had.
TEST_F(SequenceDisplay, AnHourlyFileThatDidNotComeIsFetchedAgainAtTheNextSlot)
{
    const QString cycles = QStringLiteral("/pub/data/observations/metar/cycles/");
    view v;
    // The pattern fails every hourly file with an error page.
    server->set_fault((cycles + "*").toStdString(), kolde_site::Fault::ErrorPage);
    v.fetch_hourly_cycles();
    // Forgetting the slot lets the next fetch run in the same slot instead of being skipped.
    kolde_sub::current_request().forget_cycle_slot();
    ASSERT_TRUE(server->set_down(true));
    // Second failure: the server is down, so there is no answer at all.
    v.fetch_hourly_cycles();
    ASSERT_TRUE(server->set_down(false));
    server->clear_faults();
    // Hours 08 to 11 are now served. Each body is one RJTT report at that hour, for example "RJTT
    // 300800Z 34005KT".
    for (int h = 8; h <= 11; ++h)
        serve(cycles + QStringLiteral("%1Z.TXT").arg(h, 2, 10, QChar(u'0')),
              QStringLiteral("RJTT 30%1").arg(h, 2, 10, QChar(u'0')).toLatin1() + "00Z 34005KT\n");
    // 11:20 is a new slot, so the earlier failed hours are fetched again.
    kolde_sub::set_clock(QDateTime(QDate(2011, 11, 30), QTime(11, 20), Qt::UTC));
    v.fetch_hourly_cycles();
    kolde_sub::set_clock(QDateTime(QDate(2011, 11, 30), QTime(11, 30), Qt::UTC));
    // At 11:30 every hourly file comes back empty. The current hour keeps the copy fetched at
    // 11:20.
    server->set_fault((cycles + "*").toStdString(), kolde_site::Fault::Empty);
    v.fetch_hourly_cycles();

    v.console_enter(QStringLiteral("SQ RJTT"));
    const QString text = v.console_text();
    for (const char* block : {"RJTT  METAR 0800Z", "RJTT  METAR 0900Z", "RJTT  METAR 1000Z", "RJTT  METAR 1100Z"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(block))) << block;
    // All four hours have copies, so no slot shows NO DATA or LOADING.
    EXPECT_FALSE(text.contains(QStringLiteral("NO DATA AT")) || text.contains(QStringLiteral("LOADING")));
}

TEST_F(SequenceDisplay, MissingHoursAreRetriedABoundedNumberOfTimes)
{
    view v;
    v.console_enter(QStringLiteral("SQ RJTT"));
    // No hourly copies exist, so all four hours, 08 to 11, show as loading and a retry is
    // scheduled.
    EXPECT_EQ(v.console_text().count(QStringLiteral("RJTT  LOADING SEQUENCE DATA AT ")), 4);
    ASSERT_TRUE(drive(v).sequence_retry_timer()->isActive());

    int retries = 0;
    // Fires the retry by hand until the timer stops. The 1000 bound keeps a timer that never stops
    // from hanging the test.
    while (drive(v).sequence_retry_timer()->isActive() && retries < 1000) {
        v.Timer4_Timer();
        ++retries;
    }
    // The number of retries is capped by a count derived from the update interval.
    EXPECT_EQ(retries, kolde_sub::sequence_retry_cap(kolde_sub::update_interval()));
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("SQ RJTT"));

    // A new request counts afresh; a plain one cancels a pending retry.
    v.console_enter(QStringLiteral("SQ RJTT"));
    // A second sequence request restarts the retry with a fresh count.
    EXPECT_TRUE(drive(v).sequence_retry_timer()->isActive());
    v.console_enter(QStringLiteral("RJTT"));
    // A plain request stops any pending sequence retry.
    EXPECT_FALSE(drive(v).sequence_retry_timer()->isActive());
}

// Keys typed on the shown window while the retry's display waits on the
// station are typed once that display has ended, without another key: the
// line entered meanwhile runs, and the line not entered follows its prompt.
TEST_F(SequenceDisplay, KeysTypedDuringTheRetryAreTypedWhenItEnds)
{
    view v;
    // The keys must reach a shown, exposed window so they are typed as a user would type them.
    v.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&v));
    v.console_enter(QStringLiteral("SQ RJTT"));
    ASSERT_TRUE(drive(v).sequence_retry_timer()->isActive());
    // No heartbeat cycle comes in between.
    drive(v).heartbeat_timer()->stop();
    // The retry fires from the event loop, soon.
    drive(v).sequence_retry_timer()->setInterval(20);
    drive(v).display_transfer()->set_request_timeout(30);
    const QString latest = stations + "RJTT.TXT";
    server->set_fault(latest.toStdString(), kolde_site::Fault::Stall);
    server->clear_requests();
    QTextEdit* console = drive(v).console();
    // During the stalled retry, RJAA is typed and entered, then RJ is typed without Enter, and the
    // stall is cleared.
    const bool typed = while_requested(latest, [&] {
        EXPECT_TRUE(v.display_running());
        QTest::keyClicks(console, QStringLiteral("RJAA"));
        QTest::keyClick(console, Qt::Key_Return);
        QTest::keyClicks(console, QStringLiteral("RJ"));
        server->clear_fault(latest.toStdString());
    }, [&] {
        // Bounded wait for the keys that waited (not a timing check).
        EXPECT_TRUE(QTest::qWaitFor([&] { return drive(v).typed_line() == QStringLiteral("RJ") && !v.display_running(); }));
    });
    ASSERT_TRUE(typed);
    // The retry fetched the latest RJTT file once, and the queued RJAA line fetched its file once.
    EXPECT_EQ(served(latest), 1);
    EXPECT_EQ(served(stations + "RJAA.TXT"), 1);
    // The RJAA display replaced the console, so its header comes first.
    EXPECT_TRUE(v.console_text().startsWith(QStringLiteral("*** RJAA - WEATHER OBSERVATION AND FORECASTS ***")))
            << v.console_text().toStdString();
    // The prompt, the line break of the Enter, then the line not entered.
    EXPECT_TRUE(v.console_text().endsWith(ready + QStringLiteral("\r\nRJ"))) << v.console_text().toStdString();
    // The line entered was a new request: the retry of the old one is off.
    EXPECT_FALSE(drive(v).sequence_retry_timer()->isActive());
}

// The hours are UTC hours and the local times UTC plus the time difference,
// whether the computer's clock runs at UTC, at Japan time or elsewhere.
TEST_F(SequenceDisplay, HoursAndLabelsComeFromUtcWhateverTheComputersZone)
{
    set(kolde_sub::key::local_time, Value::boolean(true));
    set(kolde_sub::key::time_difference, "+9");
    // At 12:10Z the window is hours 09 to 12. Plus 9 hours, the labels are 1800I to 2100I.
    kolde_sub::set_clock(QDateTime(QDate(2011, 11, 30), QTime(12, 10), Qt::UTC));
    for (const char* zone : {"UTC", "Asia/Tokyo", "America/New_York"}) {
        SCOPED_TRACE(zone);
        // Sets the process time zone for this round only, so the view is built and run under that
        // zone.
        const kolde_test::TimeZoneAt tz(zone);
        view v;
        v.console_enter(QStringLiteral("SQ RJTT"));
        // No copies exist, so a retry would be pending. It is stopped so it cannot fire in a later
        // round.
        drive(v).sequence_retry_timer()->stop();
        QStringList loading;
        for (const QString& line : v.console_text().split(QStringLiteral("\r\n")))
            if (line.contains(QStringLiteral("LOADING")))
                loading << line.right(5);
        EXPECT_EQ(loading, QStringList({"1800I", "1900I", "2000I", "2100I"}));

        kolde_sub::current_request().forget_cycle_slot();
        server->clear_requests();
        v.fetch_hourly_cycles();
        QStringList fetched;
        for (const std::string& r : server->requests())
            if (r.find("/cycles/") != std::string::npos)
                fetched << QString::fromStdString(r.substr(r.find("/cycles/") + 8, 2));
        EXPECT_EQ(fetched, QStringList({"09", "10", "11", "12"}));

        v.console_enter(QStringLiteral("RJTT"));
        // 12:10Z plus 9 hours gives 21:10, marked (I).
        EXPECT_EQ(drive(v).status_panel_text(), QStringLiteral("自動デコード作動　　最終更新  21:10(I)"));
    }
}

TEST_F(SequenceDisplay, FromTheSequenceFile)
{
    set(kolde_sub::key::sequence, Value::boolean(false));
    view v;
    // Nothing shown yet: the console gains the line.
    v.set_console_text(QStringLiteral("SQ RJTT\r\n"));
    v.console_enter(QStringLiteral("SQ RJTT"));
    // No display has written the record yet, so NO SEQUENCE DATA appears under the typed line. The
    // stored codes lose the SQ prefix.
    EXPECT_EQ(v.console_text(), QStringLiteral("SQ RJTT\r\n\r\nNO SEQUENCE DATA\r\n") + ready);
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("RJTT"));

    // This normal display writes RJTT's observation to the record, and RJAA's too.
    v.console_enter(QStringLiteral("RJTT RJAA"));
    v.console_enter(QStringLiteral("SQ RJTT ROAH"));
    // RJTT's block comes from the record in its original form. ROAH has no record entry and shows
    // NO SEQUENCE DATA under its own header.
    EXPECT_EQ(v.console_text(),
              QStringLiteral("*** RJTT - SEQUENCE WEATHER OBSERVATION ***\r\n"
                             "\r\nRJTT  METAR 0530Z\r\n 300530Z 34005KT 9999 FEW030 15/08 Q1020 NOSIG      \r\n"
                             "\r\n*** ROAH - SEQUENCE WEATHER OBSERVATION ***\r\n\r\nROAH  NO SEQUENCE DATA\r\n") +
                      ready);
    // When the record answers, the full typed line, SQ prefix included, is kept as the request.
    EXPECT_EQ(kolde_sub::current_request().codes(), QStringLiteral("SQ RJTT ROAH"));
}

}  // namespace

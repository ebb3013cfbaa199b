// The communication log: start rows, order, limit, colour rule, hidden
// writes, unload and the echo to standard error.
#include "core/clock.h"
#include "core/database.h"
#include "core/log.h"
#include "core/settings.h"
#include "core/shared.h"
#include "sidewin/log_window.h"
#include "sidewin/open_windows.h"
#include "support/fixtures.h"

#include <gtest/gtest.h>

#include <tuple>

#include <QHeaderView>
#include <QPointer>
#include <QRegularExpression>
#include <QTableView>
#include <QTest>

using namespace kolde_sub;

namespace {

// Grey is what the start rows and any text matching no colour rule are painted in; black is what
// plain METAR and TAF receipts get.
const QColor grey(0x80, 0x80, 0x80);
const QColor black(0, 0, 0);

// What the window's grid shows in a cell.
QVariant shown(int row, int column, int role)
{
    // Reads through the grid's own model, so the tests see exactly what the view would draw for
    // that role. log_window() is called on every read, so a helper used after an unload works on a
    // freshly created log.
    const QAbstractItemModel* model = log_window()->grid->model();
    return model->data(model->index(row, column), role);
}

// An index outside the model yields an invalid variant, which turns into an empty string here.
QString cell(int row, int column) { return shown(row, column, Qt::DisplayRole).toString(); }

// Like the other helpers, this goes through log_window(). After a close or an unload it therefore
// counts the three start rows of a new log, not zero.
int rows() { return log_window()->grid->model()->rowCount(); }

// The colour a row is painted in; invalid when its three cells disagree.
QColor row_colour(int row)
{
    // Columns 1 and 2 are compared with column 0. Any mismatch returns a default QColor, which is
    // invalid and so fails every comparison with a real colour.
    const QColor first = shown(row, 0, Qt::ForegroundRole).value<QColor>();
    for (int c = 1; c < 3; ++c)
        if (shown(row, c, Qt::ForegroundRole).value<QColor>() != first)
            return {};
    return first;
}

Qt::Alignment horizontal_alignment(int row, int column)
{
    // The alignment role carries the flags as an int. Masking keeps only the horizontal part, so a
    // vertical flag such as AlignVCenter cannot spoil the comparison.
    return Qt::Alignment(shown(row, column, Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask;
}

// A fresh window for every test.
class Log : public ::testing::Test {
protected:
    // Any log left over by an earlier test is unloaded and the side window is marked closed, so
    // each test starts from the three start rows with the window not open.
    void SetUp() override
    {
        kolde_test::ensure_app();
        unload_log();
        mark_side_window(SideWindowId::log, false);
    }
    // The clock is reset because several tests pin it with set_clock. Without the reset, later
    // tests would stamp rows with that fixed moment.
    void TearDown() override
    {
        unload_log();
        reset_clock();
    }
};

}  // namespace

TEST_F(Log, FreshLogHoldsTheThreeStartRowsInGrey)
{
    // Asking for the window alone is enough to load the log. It is loaded but not shown.
    kolde_sub::log* w = log_window();
    ASSERT_TRUE(log_loaded());
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), QStringLiteral(" 通信ログ"));
    QTableView* grid = w->grid;
    ASSERT_EQ(grid->model()->rowCount(), 3);
    ASSERT_EQ(grid->model()->columnCount(), 3);
    EXPECT_TRUE(grid->horizontalHeader()->isHidden());
    EXPECT_TRUE(grid->verticalHeader()->isHidden());
    EXPECT_EQ(grid->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(grid->toolTip(), QStringLiteral(" クリックすると閉じます "));
    EXPECT_EQ(grid->font().family(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(grid->font().pointSize(), 9);
    EXPECT_EQ(grid->columnWidth(0), 67);
    EXPECT_EQ(grid->columnWidth(1), 67);
    EXPECT_EQ(grid->columnWidth(2), 313);
    EXPECT_EQ(w->size(), QSize(450, 562));
    // The grid fills the whole client area of the window.
    EXPECT_EQ(grid->geometry(), w->rect());

    EXPECT_EQ(cell(0, 2), QStringLiteral("SYSTEM  CONNECTED  ZEL  DATABASE"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("SYSTEM  LOGIN"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("SYSTEM  LOAD"));
    // Dates read month-day-year, as the cases below show with 12-31-2024.
    const QRegularExpression date(QStringLiteral("^\\d\\d-\\d\\d-\\d{4}$"));
    const QRegularExpression time(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$"));
    for (int r = 0; r < 3; ++r) {
        EXPECT_TRUE(date.match(cell(r, 0)).hasMatch()) << qPrintable(cell(r, 0));
        EXPECT_TRUE(time.match(cell(r, 1)).hasMatch()) << qPrintable(cell(r, 1));
        EXPECT_EQ(row_colour(r), grey) << r;
        EXPECT_EQ(horizontal_alignment(r, 0), Qt::AlignHCenter);
        EXPECT_EQ(horizontal_alignment(r, 1), Qt::AlignHCenter);
        EXPECT_EQ(horizontal_alignment(r, 2), Qt::AlignLeft);
    }
    // The first start row is dated from today_text(), so it follows the program clock.
    EXPECT_EQ(cell(0, 0), today_text());
}

TEST_F(Log, NewestOnTopAndAtMostThousandRows)
{
    write_log(QStringLiteral("FIRST"));
    write_log(QStringLiteral("SECOND"));
    ASSERT_EQ(rows(), 5);
    EXPECT_EQ(cell(0, 2), QStringLiteral("SECOND"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("FIRST"));
    EXPECT_EQ(cell(2, 2), QStringLiteral("SYSTEM  CONNECTED  ZEL  DATABASE"));
    EXPECT_EQ(cell(4, 2), QStringLiteral("SYSTEM  LOAD"));

    // 3 start rows + 2 + 995 = 1000 lines; the next one pushes the oldest out.
    for (int i = 0; i < 995; ++i)
        write_log(QStringLiteral("LINE %1").arg(i));
    ASSERT_EQ(rows(), 1000);
    // The start rows keep their order CONNECTED, LOGIN, LOAD from the top, so LOAD is the bottom
    // row and the first to drop out.
    EXPECT_EQ(cell(999, 2), QStringLiteral("SYSTEM  LOAD"));
    write_log(QStringLiteral("NEWEST"));
    ASSERT_EQ(rows(), 1000);
    EXPECT_EQ(cell(0, 2), QStringLiteral("NEWEST"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("LINE 994"));
    EXPECT_EQ(cell(999, 2), QStringLiteral("SYSTEM  LOGIN"));
    for (int i = 0; i < 5; ++i)
        write_log(QStringLiteral("MORE"));
    EXPECT_EQ(rows(), 1000);
}

// Rows stay in the order they were written, newest on top, each showing the
// local time at which it was written; after a change of 時差 the earlier rows
// show their times at the new offset, so the times read in that order too.
TEST_F(Log, RowsKeepTheOrderTheyWereWrittenIn)
{
    // Two writes, older then newer: each at its UTC moment and 時差, and the
    // date and time each row shows afterwards.
    struct Case {
        const char* name;
        const char* older_utc;
        const char* older_difference;
        const char* newer_utc;
        const char* newer_difference;
        const char* older_shown;
        const char* newer_shown;
    };
    // Traced by hand. In the first case the older row was written at 03:30Z at +9, i.e. 12:30, but
    // it shows 11:30 because the +8 set for the newer write now applies to it too. In the second
    // case NEWER shows 12:20 above OLDER's 12:30, so rows are ordered by when they were written,
    // not by time. In the third case 14:59:59Z and 15:00:01Z at +9 fall on either side of the new
    // year. In the fourth case 15:30Z at +9 would be 00:30 on June 2, but at -5 it shows 10:30 on
    // June 1.
    const Case cases[] = {
        {"時差 +9 to +8", "2024-06-01T03:30:00Z", "+9", "2024-06-01T03:40:00Z", "+8", "06-01-2024 11:30:00",
         "06-01-2024 11:40:00"},
        {"clock moved back", "2024-06-01T03:30:00Z", "+9", "2024-06-01T03:20:00Z", "+9", "06-01-2024 12:30:00",
         "06-01-2024 12:20:00"},
        {"past midnight into a new year", "2024-12-31T14:59:59Z", "+9", "2024-12-31T15:00:01Z", "+9",
         "12-31-2024 23:59:59", "01-01-2025 00:00:01"},
        {"時差 back over midnight", "2024-06-01T15:30:00Z", "+9", "2024-06-01T15:31:00Z", "-5", "06-01-2024 10:30:00",
         "06-01-2024 10:31:00"},
    };
    // 時差 is a stored setting, so a seed database must be installed and opened before set_setting
    // can succeed.
    kolde_test::ProgramFolder home;
    ASSERT_TRUE(home.install_seed_database());
    ASSERT_TRUE(open_database());
    // This lambda hides the file-level shown(). It joins the date, time and text cells of a row
    // with spaces.
    const auto shown = [&](int r) { return cell(r, 0) + u' ' + cell(r, 1) + u' ' + cell(r, 2); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh log, so two writes always give five rows.
        unload_log();
        for (const auto& [at, difference, text] : {std::tuple{c.older_utc, c.older_difference, "OLDER"},
                                                   std::tuple{c.newer_utc, c.newer_difference, "NEWER"}}) {
            // The offset is set before the clock for each write, so each row is stamped with its
            // own 時差.
            ASSERT_TRUE(set_setting(key::time_difference, platform::Value(difference)));
            set_clock(QDateTime::fromString(QString::fromLatin1(at), Qt::ISODate));
            write_log(QString::fromLatin1(text));
        }
        ASSERT_EQ(rows(), 5);
        EXPECT_EQ(shown(0), QString::fromLatin1(c.newer_shown) + QStringLiteral(" NEWER"));
        EXPECT_EQ(shown(1), QString::fromLatin1(c.older_shown) + QStringLiteral(" OLDER"));
        EXPECT_EQ(cell(2, 2), QStringLiteral("SYSTEM  CONNECTED  ZEL  DATABASE"));
    }
    unload_log();  // before the store goes with the folder
}

TEST_F(Log, ColourRule)
{
    const long long speci = 8388863;  // &H8000FF
    // bgr_color reads the value with red in the lowest byte. 0x8000FF therefore gives red 0xFF,
    // green 0x00 and blue 0x80.
    const QColor speci_colour = bgr_color(speci);
    EXPECT_EQ(speci_colour, QColor(0xff, 0x00, 0x80));
    // The rule is checked one text at a time. SPECI, AMD, COR and TRD get the SPECI colour, and
    // TRD wins even next to HOMEPAGE. METAR or TAF followed by RECEIVED gets black. Other HOMEPAGE
    // texts and commands get grey. Matching is case-sensitive, and an empty text is grey.
    EXPECT_EQ(log_row_colour(QStringLiteral("RJTT TAF SPECI"), speci), speci_colour);
    EXPECT_EQ(log_row_colour(QStringLiteral("METAR HOMEPAGE"), speci), grey);
    EXPECT_EQ(log_row_colour(QStringLiteral("DISPLAY KOLDE HOMEPAGE"), speci), grey);
    EXPECT_EQ(log_row_colour(QStringLiteral("RJTT METAR RECEIVED"), speci), black);
    EXPECT_EQ(log_row_colour(QStringLiteral("RJTT TAF   RECEIVED"), speci), black);
    EXPECT_EQ(log_row_colour(QStringLiteral("RJTT SPECI RECEIVED"), speci), speci_colour);
    EXPECT_EQ(log_row_colour(QStringLiteral("TAF AMD"), speci), speci_colour);
    EXPECT_EQ(log_row_colour(QStringLiteral("COR"), speci), speci_colour);
    EXPECT_EQ(log_row_colour(QStringLiteral("TRD HOMEPAGE"), speci), speci_colour);
    EXPECT_EQ(log_row_colour(QStringLiteral("PRINT COMMAND"), speci), grey);
    EXPECT_EQ(log_row_colour(QStringLiteral("SYSTEM INITIALIZED"), speci), grey);
    EXPECT_EQ(log_row_colour(QStringLiteral("rjtt metar received"), speci), grey);
    EXPECT_EQ(log_row_colour(QStringLiteral("speci"), speci), grey);
    EXPECT_EQ(log_row_colour(QString(), speci), grey);
}

TEST_F(Log, RowsTakeTheRuleAcrossAllThreeCells)
{
    // The leading space does not stop the row from turning black.
    write_log(QStringLiteral(" METAR RECEIVED"));
    EXPECT_EQ(row_colour(0), black);
    write_log(QStringLiteral("PRINT COMMAND"));
    EXPECT_EQ(row_colour(0), grey);
    write_log(QStringLiteral("metar"));
    EXPECT_EQ(row_colour(0), grey);
    // METAR inside a HOMEPAGE text does not make the row black.
    write_log(QStringLiteral("DISPLAY METAR HOMEPAGE"));
    EXPECT_EQ(row_colour(0), grey);
    // Three writes later, the first row is now row 3 and still black.
    EXPECT_EQ(row_colour(3), black);
}

TEST_F(Log, ChangedSpeciColourRecoloursEarlierRows)
{
    kolde_test::ProgramFolder home;
    ASSERT_TRUE(home.install_seed_database());
    ASSERT_TRUE(open_database());
    // The seed database's SPECI colour is the same value the colour-rule test uses.
    const long long first = setting_int(key::speci_colour);
    EXPECT_EQ(first, 8388863);

    write_log(QStringLiteral("RJTT SPECI RECEIVED"));
    write_log(QStringLiteral("RJTT TAF   RECEIVED"));
    EXPECT_EQ(row_colour(1), bgr_color(first));
    EXPECT_EQ(row_colour(0), black);

    const long long changed = 0x00ff8000;  // blue 0xff, green 0x80, red 0
    ASSERT_TRUE(set_setting(key::speci_colour, platform::Value(changed)));
    EXPECT_EQ(row_colour(1), bgr_color(first));  // nothing until the next write
    write_log(QStringLiteral("PRINT COMMAND"));
    // 0x00ff8000 read as BGR gives red 0x00, green 0x80 and blue 0xff. The SPECI row, now at row
    // 2, takes that colour only once the next write happens.
    EXPECT_EQ(row_colour(2), QColor(0x00, 0x80, 0xff));
    EXPECT_EQ(row_colour(1), black);
    EXPECT_EQ(row_colour(0), grey);
    unload_log();  // before the store goes with the folder
}

TEST_F(Log, HiddenWritesStayHiddenAndClearTheMessage)
{
    // Writing does not show the window or mark it open.
    write_log(QStringLiteral("SYSTEM UPDATE COMMAND"));
    EXPECT_EQ(cell(0, 2), QStringLiteral("SYSTEM UPDATE COMMAND"));
    EXPECT_FALSE(log_window()->isVisible());
    EXPECT_FALSE(side_window_open(SideWindowId::log));

    log_window()->show();
    EXPECT_TRUE(side_window_open(SideWindowId::log));
    EXPECT_TRUE(log_window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // A click on a cell hides the window; it stays loaded with its rows.
    emit log_window()->grid->clicked(log_window()->grid->model()->index(0, 2));
    EXPECT_FALSE(side_window_open(SideWindowId::log));
    EXPECT_FALSE(log_window()->isVisible());
    ASSERT_TRUE(log_loaded());
    // One row was written on top of the three start rows.
    EXPECT_EQ(rows(), 4);

    // A write made while hidden neither shows the window again nor marks it open.
    write_log(QStringLiteral("WHILE HIDDEN"));
    EXPECT_FALSE(log_window()->isVisible());
    EXPECT_FALSE(side_window_open(SideWindowId::log));
    EXPECT_EQ(rows(), 5);
}

TEST_F(Log, UnloadStartsAFreshLog)
{
    write_log(QStringLiteral("ONE"));
    write_log(QStringLiteral("TWO"));
    EXPECT_EQ(rows(), 5);
    unload_log();
    EXPECT_FALSE(log_loaded());
    // The write reloads a new log with only the three start rows, so ONE and TWO are gone and the
    // count is four, not six.
    write_log(QStringLiteral("THREE"));
    ASSERT_TRUE(log_loaded());
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(cell(0, 2), QStringLiteral("THREE"));
    EXPECT_EQ(cell(1, 2), QStringLiteral("SYSTEM  CONNECTED  ZEL  DATABASE"));
    EXPECT_EQ(cell(3, 2), QStringLiteral("SYSTEM  LOAD"));
}

TEST_F(Log, WindowShowsTheRowsWrittenBeforeIt)
{
    write_log(QStringLiteral("RJTT SPECI RECEIVED"));
    ASSERT_TRUE(log_loaded());
    ASSERT_EQ(rows(), 4);
    EXPECT_EQ(cell(0, 2), QStringLiteral("RJTT SPECI RECEIVED"));
    EXPECT_EQ(row_colour(0), bgr_color(setting_int(key::speci_colour)));
    EXPECT_EQ(cell(3, 2), QStringLiteral("SYSTEM  LOAD"));

    // The window goes with the rows.
    const QPointer<kolde_sub::log> window = log_window();
    unload_log();
    EXPECT_TRUE(window.isNull());
}

TEST_F(Log, CloseReleasesTheWindow)
{
    write_log(QStringLiteral("ONE"));
    log_window()->show();
    // Unlike a click, which only hides the window, close unloads the log.
    log_window()->close();
    EXPECT_FALSE(log_loaded());
    // rows() loads a new log, so only the three start rows remain and ONE is gone.
    EXPECT_EQ(rows(), 3);
}

TEST_F(Log, EchoGoesToStandardError)
{
    // Echo is switched on by this environment variable. Each write then emits LOG|date|time|text
    // followed by a newline.
    qputenv("KOLDE_LOG_ECHO", "1");
    testing::internal::CaptureStderr();
    write_log(QStringLiteral("RJTT METAR RECEIVED"));
    const std::string err = testing::internal::GetCapturedStderr();
    // The variable is cleared right after the capture, so the second write below runs with echo
    // off.
    qunsetenv("KOLDE_LOG_ECHO");
    const QString expected = QStringLiteral("LOG|") + cell(0, 0) + u'|' + cell(0, 1) + QStringLiteral("|RJTT METAR RECEIVED\n");
    // The text is searched for rather than matched whole, because stderr may also carry other
    // output.
    EXPECT_NE(QString::fromStdString(err).indexOf(expected), -1) << err;

    testing::internal::CaptureStderr();
    // With the variable unset, no LOG| line may appear.
    write_log(QStringLiteral("QUIET"));
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("LOG|"), std::string::npos);
}

TEST_F(Log, ClickOnTheEmptyGridAreaHides)
{
    log_window()->show();
    ASSERT_TRUE(side_window_open(SideWindowId::log));
    QWidget* viewport = log_window()->grid->viewport();
    // Five pixels above the bottom of the viewport is below the three short rows; the assert
    // confirms no cell is there.
    const QPoint empty(viewport->width() / 2, viewport->height() - 5);  // below the three rows
    ASSERT_FALSE(log_window()->grid->indexAt(empty).isValid());
    // A real mouse click on empty space, rather than the clicked signal, still hides the window
    // and keeps the log loaded.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, empty);
    EXPECT_FALSE(side_window_open(SideWindowId::log));
    EXPECT_FALSE(log_window()->isVisible());
    EXPECT_TRUE(log_loaded());
}

TEST_F(Log, FullLogKeepsColoursWhileRowsScrollOut)
{
    // Together with the three start rows this writes far past the 1000-row cap.
    for (int i = 0; i < 1100; ++i)
        write_log(i % 3 == 0 ? QStringLiteral("RJTT SPECI RECEIVED") : QStringLiteral("PRINT COMMAND"));
    for (int i = 0; i < 100; ++i)
        write_log(QStringLiteral("RJTT METAR RECEIVED"));
    EXPECT_EQ(rows(), 1000);
    EXPECT_EQ(row_colour(0), black);
    // Row 999 is the 900th newest of the first 1100 writes, i = 200. 200 % 3 is 2, so that row is
    // PRINT COMMAND and grey.
    EXPECT_EQ(row_colour(999), grey);
}

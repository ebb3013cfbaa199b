/*
 * Recognises the irregular group forms of raw reports, one whitespace-free group at a time, using
 * shared digit, slash and capital-letter helpers. Each reader is independent and keeps no state:
 * predicates say whether a form matches, and extractors return a view that points into the given
 * group, so that view is valid only while the group's text lives. Lengths are checked before any
 * character is indexed.
 */
#include "translate/report_forms.h"

#include "translate/group_forms.h"
#include "translate/group_text.h"

#include <algorithm>
#include <array>

namespace kolde_sub::jp {

namespace {

// Each cover is three letters; leading_cloud_layer relies on this when it starts its count at 3.
constexpr std::array<QStringView, 4> covers = {u"FEW", u"SCT", u"BKN", u"OVC"};
// Each type is two letters, which is why a match advances the layer by 2.
constexpr std::array<QStringView, 9> cloud_types = {u"CI", u"CC", u"CS", u"AC", u"AS", u"NS", u"SC", u"ST", u"CU"};

// How many digits g holds from position at on (at most max).
qsizetype digits_at(QStringView g, qsizetype at, qsizetype max = 1000)
{
    qsizetype n = 0;
    // Stops at the group's end, at max or at the first non-digit; a start past the end gives 0.
    while (at + n < g.size() && n < max && is_ascii_digit(g[at + n]))
        ++n;
    return n;
}

bool digits_only(QStringView g, qsizetype count)
{
    // A count of zero with an empty group is true, so callers pass a nonzero count.
    return g.size() == count && digits_at(g, 0) == count;
}

bool slashes_only(QStringView g)
{
    return !g.isEmpty() && std::all_of(g.begin(), g.end(), [](QChar c) { return c == u'/'; });
}

bool starts_with_cover(QStringView g)
{
    return std::any_of(covers.begin(), covers.end(), [g](QStringView c) { return g.startsWith(c); });
}

bool capital(QChar c) { return c >= u'A' && c <= u'Z'; }

}  // namespace

QStringView leading_cloud_layer(QStringView g)
{
    if (!starts_with_cover(g))
        return {};
    // Worked case: BKN010CB/// gives n = 3, then 6 after the height, 8 after CB and 11 after the
    // slashes, so the whole group is the layer.
    qsizetype n = 3;
    if (digits_at(g, n, 3) == 3)
        n += 3;
    else if (g.sliced(n).startsWith(u"///"))
        n += 3;
    else
        return {};
    // A digit right after the height makes it another one (FEW0014); a
    // character after the type is no part of the layer (SCT025CB3W).
    if (n < g.size() && is_ascii_digit(g[n]))
        return {};
    const QStringView rest = g.sliced(n);
    if (rest.startsWith(u"CB")) {
        n += 2;
    } else if (rest.startsWith(u"TCU")) {
        n += 3;
    } else if (!starts_with_cover(rest)) {
        const auto type = std::find_if(cloud_types.begin(), cloud_types.end(),
                                       [rest](QStringView t) { return rest.startsWith(t); });
        if (type != cloud_types.end())
            n += 2;
    }
    if (g.sliced(n).startsWith(u"///"))
        n += 3;
    return g.first(n);
}

QStringView leading_wind(QStringView g)
{
    // Only the first occurrence of each unit is tried. 12006KT5000 gives at 5, end 7 and rest
    // 5000, so it returns 12006KT.
    for (const QStringView unit : {QStringView(u"KT"), QStringView(u"MPS")}) {
        const qsizetype at = g.indexOf(unit);
        if (at < 0)
            continue;
        const qsizetype end = at + unit.size();
        const QStringView rest = g.sliced(end);
        if ((rest == u"CAVOK" || digits_only(rest, 4)) && wind_group(g.first(end)))
            return g.first(end);
    }
    return {};
}

bool wind_without_direction(QStringView g)
{
    if (!g.startsWith(u"///"))
        return false;
    const qsizetype speed = digits_at(g, 3, 3);
    // One speed digit is not enough (///5KT fails), and nothing may follow the unit.
    if (speed < 2)
        return false;
    const QStringView unit = g.sliced(3 + speed);
    return unit == u"KT" || unit == u"MPS";
}

bool stray_time_group(QStringView g)
{
    // The sizes span a bare minute and Z (500Z) up to a full day-time group (060000Z).
    return g.size() >= 4 && g.size() <= 7 && g.endsWith(u'Z') && digits_at(g, 0) == g.size() - 1;
}

bool station_code(QStringView g)
{
    return g.size() == 4 && std::all_of(g.begin(), g.end(), capital);
}

bool trend_time(QStringView g)
{
    if (!g.startsWith(u"TL") && !g.startsWith(u"FM") && !g.startsWith(u"AT"))
        return false;
    const QStringView time = g.sliced(2);
    return digits_only(time, 4) || (time.size() == 5 && digits_at(time, 0) == 4 && time.back() == u'Z');
}

bool remark_cloud_layer(QStringView g, QStringView& type, qsizetype& height_at)
{
    // The amount digit must be 1 to 8.
    if (g.isEmpty() || g[0] < u'1' || g[0] > u'8')
        return false;
    static constexpr std::array<QStringView, 11> types = {u"TCU", u"CB", u"ST", u"SC", u"NS", u"CU",
                                                          u"AS",  u"CI", u"CC", u"CS", u"AC"};
    const QStringView rest = g.sliced(1);
    for (const QStringView t : types) {
        if (rest.startsWith(t) && digits_only(rest.sliced(t.size()), 3)) {
            type = t;
            // For 3SC030 the type is SC and height_at is 3, so g.sliced(3) is 030.
            height_at = 1 + t.size();
            return true;
        }
    }
    return false;
}

bool hourly_precipitation(QStringView g)
{
    return g.size() == 5 && g[0] == u'P' && (digits_only(g.sliced(1), 4) || g.sliced(1) == u"////");
}

bool period_precipitation(QStringView g)
{
    return g.size() == 5 && (g[0] == u'6' || g[0] == u'7') && (digits_only(g.sliced(1), 4) || g.sliced(1) == u"////");
}

bool extreme_temperature(QStringView g, QChar first)
{
    // 10142 passes with sign digit 0; 1//// passes through the slash branch.
    return g.size() == 5 && g[0] == first &&
           (((g[1] == u'0' || g[1] == u'1') && digits_only(g.sliced(2), 3)) || slashes_only(g.sliced(1)));
}

bool pressure_tendency(QStringView g)
{
    return g.size() == 5 && g[0] == u'5' && (digits_only(g.sliced(1), 4) || slashes_only(g.sliced(1)));
}

bool daily_extremes(QStringView g)
{
    // 401001015 passes: sign 0 and 100, then sign 1 and 015.
    return g.size() == 9 && g[0] == u'4' && (g[1] == u'0' || g[1] == u'1') && (g[5] == u'0' || g[5] == u'1') &&
           digits_only(g.sliced(2, 3), 3) && digits_only(g.sliced(6), 3);
}

bool sea_level_pressure(QStringView g)
{
    return g.size() == 6 && g.startsWith(u"SLP") && digits_only(g.sliced(3), 3);
}

bool sea_level_pressure_missing(QStringView g) { return g == u"SLPNO" || g == u"SLP///"; }

QStringView wind_shear_runway(QStringView g)
{
    // RWY is tested first because it also begins with R.
    const QStringView runway = g.startsWith(u"RWY") ? g.sliced(3) : g.startsWith(u'R') ? g.sliced(1) : QStringView();
    const bool side = runway.size() == 3 && (runway[2] == u'L' || runway[2] == u'R' || runway[2] == u'C');
    // RWY34L gives 34L and R24 gives 24; R2 and R2X fail the two-digit test.
    if ((runway.size() == 2 || side) && digits_at(runway, 0) == 2)
        return runway;
    return {};
}

QList<WeatherEvent> weather_events(QStringView g)
{
    QList<WeatherEvent> events;
    QStringView phenomenon;
    qsizetype at = 0;
    while (at < g.size()) {
        // Letters up to a "B" or "E" with digits after it name a new
        // phenomenon, two letters a code.
        qsizetype letters = 0;
        // TSB1215E30 stops at the B, giving phenomenon TS, hour 12 and minute 15. The E30 that
        // follows has no letters before it, so TS carries over and it ends at minute 30.
        while (at + letters < g.size() && capital(g[at + letters]) &&
               !((g[at + letters] == u'B' || g[at + letters] == u'E') && digits_at(g, at + letters + 1) > 0))
            ++letters;
        if (letters > 0) {
            // An odd letter count cannot split into two-letter codes, so the whole group is
            // rejected.
            if (letters % 2 != 0)
                return {};
            phenomenon = g.sliced(at, letters);
            at += letters;
        }
        if (phenomenon.isEmpty() || at >= g.size() || (g[at] != u'B' && g[at] != u'E'))
            return {};
        const qsizetype n = digits_at(g, at + 1);
        // The digit run is unbounded, so B123 (3) or B12345 (5) fails rather than being cut short.
        if (n != 2 && n != 4)
            return {};
        WeatherEvent e;
        e.phenomenon = phenomenon;
        e.began = g[at] == u'B';
        e.hour = n == 4 ? g.sliced(at + 1, 2) : QStringView();
        // The minute is always the last two digits of the run.
        e.minute = g.sliced(at + 1 + n - 2, 2);
        const int hour = e.hour.isEmpty() ? 0 : e.hour.toInt();
        // Hour 24 is accepted; a minute above 59 rejects the whole group.
        if (hour > 24 || e.minute.toInt() > 59)
            return {};
        events << e;
        at += 1 + n;
    }
    return events;
}

bool mile_fraction_of_visibility(QStringView g)
{
    const qsizetype slash = g.indexOf(u'/');
    // The digits must fill the text before and after the slash exactly: 3/4 has the slash at 1.
    if (slash < 1 || slash > 2 || digits_at(g, 0) != slash || digits_at(g, slash + 1) != g.size() - slash - 1)
        return false;
    const int numerator = g.first(slash).toInt();
    const QStringView denominator = g.sliced(slash + 1);
    if (denominator == u"2")
        return numerator == 1;
    if (denominator == u"4")
        return numerator == 1 || numerator == 3;
    if (denominator == u"8" || denominator == u"16")
        return numerator >= 1 && numerator < denominator.toInt();
    return false;
}

RemarkVisibility remark_visibility(QStringView g)
{
    if (digits_only(g, 4) || (g.size() == 5 && digits_at(g, 0) == 4 && g.back() == u'M'))
        return RemarkVisibility::metres;
    if (g.endsWith(u"KM") && (digits_only(g.chopped(2), 1) || digits_only(g.chopped(2), 2)))
        return RemarkVisibility::kilometres;
    // Without SM, bare one- or two-digit groups count as miles; four digits were already taken as
    // metres.
    const QStringView miles = g.endsWith(u"SM") ? g.chopped(2) : g;
    if (digits_only(miles, 1) || digits_only(miles, 2))
        return RemarkVisibility::miles;
    // A fraction, or whole miles with one glued after them (11/2 is 1 1/2).
    if (mile_fraction_of_visibility(miles) ||
        (miles.size() > 1 && is_ascii_digit(miles[0]) && mile_fraction_of_visibility(miles.sliced(1))))
        return RemarkVisibility::miles;
    return RemarkVisibility::none;
}

}  // namespace kolde_sub::jp

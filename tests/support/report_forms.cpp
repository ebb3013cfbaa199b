/*
 * Reads single report groups by their written form with regular expressions and turns the numbers
 * they hold into string items, so tests can compare them with what a translation or explanation
 * shows. Each group reader matches the whole group through whole() and returns nothing when the
 * form differs. Otherwise it builds its items with number_key, time_key or layer_key. number_keys
 * and time_keys go the other way and pull items out of shown text, and fits decides whether a
 * shown cloud layer may stand for a held one. Patterns live in function statics, so each is
 * compiled once, on its function's first call.
 */
#include "support/report_forms.h"

#include <QRegularExpression>

#include <cmath>
#include <string>

namespace kolde_test::forms {

namespace {

// Literals here hold Japanese text, so they must be decoded as UTF-8, not Latin-1.
QString u8(const char* s) { return QString::fromUtf8(s); }

QRegularExpression whole(const char* pattern)
{
    // The non-capturing group makes the anchors bind to the whole alternation: "A|B" becomes
    // "^(?:A|B)$", while "^A|B$" would accept any text starting with A.
    return QRegularExpression(QStringLiteral("^(?:%1)$").arg(QString::fromUtf8(pattern)));
}

double number(QStringView digits) { return digits.toString().toDouble(); }

// Heights are written in hundreds of feet: "025" gives 25 * 100, the item "2500".
QString hundreds(QStringView digits) { return number_key(number(digits) * 100); }

// Tenths with a sign digit before them: "1" and "012" give -1.2.
QString signed_tenths(QStringView sign, QStringView digits)
{
    // Any sign other than "1" counts as positive: sign "0" with "123" gives 12.3.
    return number_key((sign == u"1" ? -1 : 1) * number(digits) / 10);
}

// Anything not FEW, SCT or BKN, OVC included, takes the last word; cloud_layers only passes these
// four codes.
QString amount_word(QStringView code)
{
    if (code == u"FEW")
        return u8("少量");
    if (code == u"SCT")
        return u8("散在");
    if (code == u"BKN")
        return u8("多量");
    return u8("全天");
}

// Octas 1–2, 3–4, 5–7 and 8 map to the four amount words; remark_layer only passes 1 to 8.
QString octas_word(int octas)
{
    if (octas <= 2)
        return u8("少量");
    if (octas <= 4)
        return u8("散在");
    if (octas <= 7)
        return u8("多量");
    return u8("全天");
}

// Only CB and TCU are kept as types, since fits treats "-" as naming no such type.
QString type_class(QStringView type)
{
    return type == u"CB" || type == u"TCU" ? type.toString() : QStringLiteral("-");
}

}  // namespace

QString number_key(double v)
{
    // Minus zero compares equal to 0, so "M00" yields "0", never "-0".
    if (v == 0)
        return QStringLiteral("0");
    // Ten significant digits in 'g' form drop trailing zeros and hide binary rounding: 1000 + 1.3
    // prints "1001.3", and 2500.0 prints "2500".
    return QString::number(v, 'g', 10);
}

QStringList number_keys(QStringView text)
{
    // Only a "マイナス" prefix makes a number negative; a "-" sign is ignored. A fraction is read as
    // two numbers: "1/2SM" gives "1" and "2".
    static const QRegularExpression re(u8("(マイナス ?)?(\\d+(?:\\.\\d+)?)"));
    QStringList out;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out << number_key((m.hasCaptured(1) ? -1 : 1) * number(m.capturedView(2)));
    }
    return out;
}

QStringList time_keys(QStringView text, QString* rest)
{
    // Hour, minute and the zone inside the brackets are captured; they are kept as written, so
    // "06時30分(Z)" becomes "06:30(Z)" without any padding.
    static const QRegularExpression re(u8("(\\d+)時(\\d+)分\\(([^)]*)\\)"));
    QStringList out;
    QString left;
    qsizetype from = 0;
    for (auto it = re.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        out << time_key(m.capturedView(1), m.capturedView(2), m.capturedView(3));
        // A blank takes each time's place, so digits on both sides of a removed time stay two
        // numbers: "5", then a time, then "7" gives "5 7", not "57".
        left += text.sliced(from, m.capturedStart() - from);
        left += u' ';
        from = m.capturedEnd();
    }
    left += text.sliced(from);
    // Times come first, then the numbers of the remaining text, so a time's digits are never
    // counted again as numbers.
    out += number_keys(left);
    if (rest)
        *rest = left;
    return out;
}

QString time_key(QStringView hour, QStringView minute, QStringView zone)
{
    return hour.toString() + u':' + minute.toString() + u'(' + zone.toString() + u')';
}

QString moved_hour(QStringView hh, int difference)
{
    // With no shift the text is returned untouched, so "24" or "7" stay as written rather than
    // wrapped or padded.
    if (difference == 0)
        return hh.toString();
    // The double modulo keeps the hour in 0..23 even when the sum is negative: "02" with -9 gives
    // -7, which becomes 17; "23" with 9 gives 32, which becomes 8, shown as "08".
    const int h = ((static_cast<int>(number(hh)) + difference) % 24 + 24) % 24;
    return QStringLiteral("%1").arg(h, 2, 10, QLatin1Char('0'));
}

QString layer_key(QStringView amount, QStringView height, QStringView type)
{
    // fits splits items on single blanks, so none of the three parts may hold a blank.
    return amount.toString() + u' ' + height.toString() + u' ' + type.toString();
}

bool fits(const QString& held, const QString& shown)
{
    if (held == shown)
        return true;
    // A held item and a shown item that differ must both be three-part layers with the same amount
    // and height.
    const QStringList h = held.split(u' '), s = shown.split(u' ');
    if (h.size() != 3 || s.size() != 3 || h[0] != s[0] || h[1] != s[1])
        return false;
    // Only a shown "-" may stand for another type: held "… 2500 CB" accepts shown "… 2500 -", but
    // not the other way round.
    return s[2] == u"-";
}

// Only one trailing "=" is removed.
QString without_end(const QString& group) { return group.endsWith(u'=') ? group.chopped(1) : group; }

// ---------------------------------------------------------------- observation

std::optional<QStringList> wind(const QString& g)
{
    // The captures are the direction or VRB, a P flag, the speed, a gust P flag, the gust, and the
    // unit; "KTS" is accepted here but not in speed_only.
    static const QRegularExpression re = whole("(\\d{3}|VRB)(P?)(\\d{2,3})(?:G(P?)(\\d{2,3}))?(KT|KTS|MPS)");
    // The speed without its direction.
    static const QRegularExpression speed_only = whole("///(\\d{2,3})(?:KT|MPS)");
    // This is checked first, because "///" cannot match re: "///15KT" gives only "15".
    if (const auto m = speed_only.match(g); m.hasMatch())
        return QStringList{number_key(number(m.capturedView(1)))};
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    // Calm is recognised only in exactly this spelling; "000000KT" is read as direction 0 and
    // speed 0.
    if (g == u"00000KT")
        return QStringList{QStringLiteral("0.4")};
    if (g == u"00000MPS")
        return QStringList{};
    // A P flag replaces the speed with this bound: "240P99KT" gives "240", "100", and the same
    // group in MPS gives "50".
    const QString above = m.captured(6) == u"MPS" ? QStringLiteral("50") : QStringLiteral("100");
    QStringList out;
    // VRB adds no direction: "VRB03KT" gives only "3".
    if (m.captured(1) != u"VRB")
        out << number_key(number(m.capturedView(1)));
    out << (m.captured(2).isEmpty() ? number_key(number(m.capturedView(3))) : above);
    // "24015G25KT" gives "240", "15", "25".
    if (m.hasCaptured(5))
        out << (m.captured(4).isEmpty() ? number_key(number(m.capturedView(5))) : above);
    return out;
}

bool wind_not_reported(const QString& g)
{
    static const QRegularExpression re = whole("/{5,6}(?:KT|MPS)");
    return re.match(g).hasMatch();
}

std::optional<QStringList> wind_range(const QString& g)
{
    static const QRegularExpression re = whole("(\\d{3})V(\\d{3})");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringList{number_key(number(m.capturedView(1))), number_key(number(m.capturedView(2)))};
}

std::optional<QStringList> prevailing_visibility(const QString& g)
{
    static const QRegularExpression metres = whole("(\\d{4})(?:NDV)?");
    static const QRegularExpression km = whole("(\\d{1,2})KM");
    static const QRegularExpression miles = whole("[PM]?\\d{1,3}(?:/\\d{1,2})?SM");
    // "9999" becomes 10; other values keep their metres, so "0800" gives "800" and NDV is dropped.
    if (const auto m = metres.match(g); m.hasMatch())
        return m.captured(1) == u"9999" ? QStringList{QStringLiteral("10")} : number_keys(m.capturedView(1));
    // The whole group goes through number_keys: "5KM" gives "5", "P6SM" gives "6", and "1/2SM"
    // gives "1" and "2".
    if (km.match(g).hasMatch() || miles.match(g).hasMatch())
        return number_keys(g);
    return std::nullopt;
}

std::optional<QStringList> directional_visibility(const QString& g)
{
    static const QRegularExpression re = whole("(\\d{4})(?:N|NE|E|SE|S|SW|W|NW)");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    return number_keys(m.capturedView(1));
}

bool whole_miles(const QString& g)
{
    // One or two bare digits: the whole-mile part that a separate fraction group may follow, as in
    // "1" then "1/2".
    static const QRegularExpression re = whole("\\d{1,2}");
    return re.match(g).hasMatch();
}

// The fractions a visibility is given in: halves, quarters, eighths and
// sixteenths below one.
const char* const fraction = "(?:1/2|[13]/4|[1-7]/8|(?:1[0-5]|[1-9])/16)";

bool mile_fraction(const QString& g)
{
    // "3/4SM" fits but "2/4SM" does not, because halves are written only as 1/2.
    static const QRegularExpression re = whole((fraction + std::string("SM")).c_str());
    return re.match(g).hasMatch();
}

std::optional<QStringList> runway_visual_range(const QString& g)
{
    // The captures are the runway digits, the value and the upper value of a V range; L/R/C, P/M,
    // FT and the trend letter are dropped. A slashed value gives the runway alone:
    // "R24L/1200V1800FT/U" gives "24", "1200", "1800".
    static const QRegularExpression re = whole(
        "R(\\d\\d)[LRC]?/(?:/{3,}[UDN]?|[PM]?(\\d{4})(?:V[PM]?(\\d{4}))?(?:FT)?/?[UDN]?)");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList out{number_key(number(m.capturedView(1)))};
    for (int i : {2, 3})
        if (m.hasCaptured(i))
            out << number_key(number(m.capturedView(i)));
    return out;
}

// (?!SCT) keeps "FEW020SCT040" from reading "SC" as the first layer's type and losing the second
// layer.
std::optional<QStringList> cloud_layers(const QString& g)
{
    // A layer: amount, height (or "///"), cloud type, a type not observed
    // ("///"); a direction may follow ("FEW025CB(E)", "FEW025CBNE",
    // "BKN010CB/SE"). A group that begins with layers says them whatever
    // follows (BKN010CBV/S), but a digit after one makes its height
    // another (FEW0014).
    static const QString layer =
        QStringLiteral("(FEW|SCT|BKN|OVC)(\\d{3}|///)((?!SCT)(?:CB|TCU|CI|CC|CS|AC|AS|NS|SC|ST|CU))?/{0,3}");
    static const QString point = QStringLiteral("[NSEW]{1,3}");
    // Only the start is anchored, so front.captured(0) holds just the leading layers and anything
    // after them is ignored.
    static const QRegularExpression form(
        QStringLiteral("^(?:%1(?![0-9])(?:[(/]?%2(?:-%2)?(?![A-Z0-9])\\)?)?)+").arg(layer, point));
    static const QRegularExpression one(layer);
    const auto front = form.match(g);
    if (!front.hasMatch())
        return std::nullopt;
    QStringList out;
    // Each layer in the front gives one item: "FEW025CB" gives FEW's word, "2500" and "CB".
    for (auto it = one.globalMatch(front.captured(0)); it.hasNext();) {
        const auto m = it.next();
        // An unobserved height "///" becomes "?".
        const QString height = m.captured(2) == u"///" ? QStringLiteral("?") : hundreds(m.capturedView(2));
        out << layer_key(amount_word(m.capturedView(1)), height, type_class(m.capturedView(3)));
    }
    return out;
}

std::optional<QStringList> vertical_visibility(const QString& g)
{
    static const QRegularExpression re = whole("VV(\\d{3}|///)");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    // "VV///" is still a vertical visibility group, so it gives an empty list rather than no
    // match.
    if (m.captured(1) == u"///")
        return QStringList{};
    return QStringList{hundreds(m.capturedView(1))};
}

std::optional<Temperatures> temperatures(const QString& g)
{
    // A dew point not reported, or written in no known form, holds nothing.
    static const QRegularExpression re = whole("(M?)(\\d\\d)/(?:(M?)(\\d\\d)|/*|(?!\\d+$)[^/]{1,4})");
    const auto m = re.match(g);
    // The dew point's last alternative would also take "11/2SM" or "12/34KT", so those endings are
    // rejected.
    if (!m.hasMatch() || g.endsWith(QStringLiteral("SM")) || g.endsWith(QStringLiteral("KT")))
        return std::nullopt;
    Temperatures t;
    // An M prefix negates: "M02/M05" gives air "-2" and dew "-5".
    t.air << number_key((m.captured(1).isEmpty() ? 1 : -1) * number(m.capturedView(2)));
    // A slashed or unknown dew point leaves dew empty.
    if (m.hasCaptured(4))
        t.dew << number_key((m.captured(3).isEmpty() ? 1 : -1) * number(m.capturedView(4)));
    return t;
}

std::optional<QStringList> altimeter(const QString& g)
{
    static const QRegularExpression re = whole("A(\\d{4})");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    // "A2992" gives 29.92.
    return QStringList{number_key(number(m.capturedView(1)) / 100)};
}

std::optional<QStringList> qnh(const QString& g)
{
    static const QRegularExpression re = whole("Q(\\d{4})");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringList{number_key(number(m.capturedView(1)))};
}

std::optional<DayTime> day_time(const QString& g)
{
    // Day 01–31, hour 00–24 and minute 00–59 are kept as text: "251230Z" gives "25", "12", "30".
    static const QRegularExpression re = whole("(0[1-9]|[12]\\d|3[01])([01]\\d|2[0-4])([0-5]\\d)Z");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    return DayTime{m.captured(1), m.captured(2), m.captured(3)};
}

// ---------------------------------------------------------------- remarks

std::optional<QStringList> sea_level_pressure(const QString& g)
{
    static const QRegularExpression re = whole("SLP(\\d{3})");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    const double tenths = number(m.capturedView(1)) / 10;
    // A first digit of 0–4 takes a 1000 base, otherwise 900: "SLP013" gives 1001.3 and "SLP982"
    // gives 998.2.
    return QStringList{number_key((m.captured(1)[0] <= u'4' ? 1000 : 900) + tenths)};
}

std::optional<Temperatures> remark_temperatures(const QString& g)
{
    // The maintenance mark may be glued to the group (T01220117$).
    static const QRegularExpression re = whole("T([01])(\\d{3})(?:([01])(\\d{3}))?\\$?");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    Temperatures t;
    // "T01230056" gives air 12.3 and dew 5.6; the dew part is optional.
    t.air << signed_tenths(m.capturedView(1), m.capturedView(2));
    if (m.hasCaptured(4))
        t.dew << signed_tenths(m.capturedView(3), m.capturedView(4));
    return t;
}

std::optional<QStringList> hourly_precipitation(const QString& g)
{
    static const QRegularExpression re = whole("P(\\d{4})");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    const double hundredths = number(m.capturedView(1));
    // "P0000" gives "trace" and "P0012" gives 0.12.
    return QStringList{hundredths == 0 ? QStringLiteral("trace") : number_key(hundredths / 100)};
}

std::optional<QStringList> period_precipitation(const QString& g, const QString& day_time)
{
    static const QRegularExpression re = whole("([67])(\\d{4}|////)");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    // An amount not reported: "?".
    const QString amount =
        m.captured(2) == u"////" ? QStringLiteral("?") : number_key(number(m.capturedView(2)) / 100);
    if (m.captured(1) == u"7")
        return QStringList{QStringLiteral("24 ") + amount};
    // When the report time cannot be read (an empty string included), both periods are offered
    // below.
    if (const auto t = forms::day_time(day_time)) {
        // The time is rounded to the nearest hour: 17:50 becomes 18, so "6"; 23:50 wraps to 0, so
        // "6"; 14:10 stays 14, so both periods.
        const int nearest = (t->hour.toInt() + (t->minute.toInt() >= 30 ? 1 : 0)) % 24;
        if (nearest % 6 == 0)
            return QStringList{QStringLiteral("6 ") + amount};
        if (nearest % 6 == 3)
            return QStringList{QStringLiteral("3 ") + amount};
    }
    return QStringList{QStringLiteral("3 ") + amount, QStringLiteral("6 ") + amount};
}

bool weather_group(const QString& g)
{
    static const QRegularExpression re = whole(
        "(?:[-+]|VC|RE)?(?:MI|BC|PR|DR|BL|SH|TS|FZ){0,2}(?:DZ|RA|SN|SG|IC|PL|GR|GS|UP|BR|FG|FU|VA|DU|SA|HZ|PO|SQ|FC|SS|DS){0,3}|NSW");
    // The pattern is all optional and would match "", "+", "-", or "RE" or "VC" alone, none of
    // which is a group by itself.
    return g.size() >= 2 && g != u"RE" && g != u"VC" && re.match(g).hasMatch();
}

std::optional<QStringList> extreme_temperatures(const QString& g)
{
    // A first digit of 1 names the high, 2 the low; then come a sign digit and tenths: "21012"
    // gives the low, 6, -1.2.
    static const QRegularExpression six = whole("([12])([01])(\\d{3})");
    static const QRegularExpression six_missing = whole("([12])////");
    static const QRegularExpression day = whole("4([01])(\\d{3})([01])(\\d{3})");
    if (const auto m = six_missing.match(g); m.hasMatch())
        return QStringList{m.captured(1) == u"1" ? u8("高 6 ?") : u8("低 6 ?")};
    if (const auto m = six.match(g); m.hasMatch())
        return QStringList{(m.captured(1) == u"1" ? u8("高 6 ") : u8("低 6 ")) +
                           signed_tenths(m.capturedView(2), m.capturedView(3))};
    if (const auto m = day.match(g); m.hasMatch())
        return QStringList{u8("高 24 ") + signed_tenths(m.capturedView(1), m.capturedView(2)),
                           u8("低 24 ") + signed_tenths(m.capturedView(3), m.capturedView(4))};
    return std::nullopt;
}

std::optional<QStringList> pressure_tendency(const QString& g)
{
    static const QRegularExpression re = whole("5[0-8](\\d{3})");
    // The missing form is tested exactly, since re needs digits; the tendency digit is dropped, so
    // "52015" gives "3 1.5".
    if (g == u"5////")
        return QStringList{QStringLiteral("3 ?")};
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringList{QStringLiteral("3 ") + number_key(number(m.capturedView(1)) / 10)};
}

std::optional<RemarkLayer> remark_layer(const QString& g)
{
    static const QRegularExpression re = whole("([1-8])(CB|TCU|ST|SC|NS|CU|AS|CI|CC|CS|AC)(\\d{3})");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    // The amount digit is 1–8, which octas_word maps to a word and which is also returned.
    const int octas = m.captured(1).toInt();
    return RemarkLayer{layer_key(octas_word(octas), hundreds(m.capturedView(3)), type_class(m.capturedView(2))),
                       octas};
}

std::optional<QStringList> precipitation_times(const QString& g, QStringView report_hour, int difference,
                                               QStringView zone)
{
    // Kinds of precipitation (or thunder) each followed by begin and end
    // times, hhmm or mm: "RAB1159E12SNB12".
    static const QRegularExpression form = whole("[-+]?(?:[A-Z]{2,6}(?:[BE](?:\\d{4}|\\d{2}))+)+");
    // (?!\d) stops a two-digit read at the start of a longer run of digits.
    static const QRegularExpression time(QStringLiteral("[BE](\\d{4}|\\d{2})(?!\\d)"));
    if (!form.match(g).hasMatch())
        return std::nullopt;
    QStringList out;
    for (auto it = time.globalMatch(g); it.hasNext();) {
        const QString t = it.next().captured(1);
        // Four digits are an hour, shifted by difference, and minutes; two digits are minutes
        // under report_hour, used unshifted. "B1159E12" with hour "12" and difference 9 gives
        // "20:59" and "12:12".
        if (t.size() == 4)
            out << time_key(moved_hour(QStringView(t).first(2), difference), QStringView(t).sliced(2), zone);
        else
            out << time_key(report_hour, t, zone);
    }
    return out;
}

bool direction(const QString& g)
{
    static const QRegularExpression re = whole("[NSEW]{1,3}(?:-[NSEW]{1,3})?");
    return re.match(g).hasMatch();
}

std::optional<QStringList> ceiling(const QString& g)
{
    // g is the height group alone: "010V015" gives 1000 and 1500.
    static const QRegularExpression re = whole("(\\d{3})(?:V(\\d{3}))?");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    QStringList out{hundreds(m.capturedView(1))};
    if (m.hasCaptured(2))
        out << hundreds(m.capturedView(2));
    return out;
}

std::optional<QStringList> wind_shear_runway(const QString& g)
{
    // The runway letter is dropped: "RWY24L" gives "24".
    static const QRegularExpression re = whole("R(?:WY)?(\\d\\d)[LRC]?");
    const auto m = re.match(g);
    if (!m.hasMatch())
        return std::nullopt;
    return QStringList{number_key(number(m.capturedView(1)))};
}

std::optional<QString> remark_visibility(const QString& g, const QString& next)
{
    static const QRegularExpression metres = whole("(\\d{4})");
    static const QRegularExpression km = whole("(\\d{1,2})KM");
    static const QRegularExpression miles =
        whole(("\\d{1,2}(?:SM)?|\\d?" + std::string(fraction) + "(?:SM)?").c_str());
    // Metres are tried first; none of the mile forms takes four digits.
    if (const auto m = metres.match(g); m.hasMatch())
        return number_key(number(m.capturedView(1))) + u8(" メートル");
    if (const auto m = km.match(g); m.hasMatch())
        return number_key(number(m.capturedView(1))) + u8(" キロメートル");
    static const QRegularExpression joined = whole(("(\\d)(" + std::string(fraction) + ")").c_str());
    if (miles.match(g).hasMatch()) {
        QStringList n = number_keys(g);
        // The next group counts only as a bare fraction, as "SM" is appended before testing: "1"
        // then "1/2" gives "1_1_2".
        if (whole_miles(g) && mile_fraction(next + QStringLiteral("SM")))
            n += number_keys(next);
        QString out = n.join(u'_') + u8(" 陸マイル");
        // "11/2" may stand for 1 1/2.
        if (const auto m = joined.match(g); m.hasMatch())
            out += u'|' + (QStringList{m.captured(1)} + number_keys(m.captured(2))).join(u'_') + u8(" 陸マイル");
        return out;
    }
    return std::nullopt;
}

}  // namespace kolde_test::forms

/*
 * Reads a Japanese translation of a weather report into kinds of line and comparable items, reads
 * the report body's own groups into the items each kind may and must show, and compares the two.
 * shown_lines splits the translation into lines, carries the current label over indented
 * continuation lines, and classifies each line through read_line and read_remark. held_items
 * splits the body into groups, cuts it into observation, trend and remark sections, and fills
 * Held.allowed and Held.required section by section. check_numbers uses up allowed items through
 * take as lines show them, then looks for each required item among everything shown.
 * no_longer_shown applies the same readings to two translations of one body.
 */
#include "support/report_numbers.h"

#include "support/report_forms.h"

#include <QRegularExpression>

#include <algorithm>

namespace kolde_test {

using namespace forms;

namespace {

QString u8(const char* s) { return QString::fromUtf8(s); }

QRegularExpression re(const char* pattern) { return QRegularExpression(QString::fromUtf8(pattern)); }

// Continuation lines start with this run of ideographic spaces and keep the label of the line
// above them.
const QString& indent()
{
    static const QString s = u8("　　　　　　　　");
    return s;
}

bool blank(QStringView s)
{
    // An empty view also counts as blank, so a label with nothing after it marks its line empty.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c == u' ' || c == u'　'; });
}

// The cloud layers of a line: "2500フィートに少量の積乱雲",
// "雲低高度不明な多量の雲", and the type a remark gave it.
QStringList layers_shown(QStringView text)
{
    static const QRegularExpression with_height = re("(\\d+)フィートに(少量|散在|多量|全天)");
    static const QRegularExpression without = re("雲低高度不明な(少量|散在|多量|全天)");
    // The type is taken from the whole line, so a CB or TCU named anywhere types the first layer;
    // "-" stands for a plain cloud.
    const QString type = text.contains(u8("積乱雲")) ? QStringLiteral("CB")
                         : text.contains(u8("塔状積雲")) ? QStringLiteral("TCU")
                                                         : QStringLiteral("-");
    // Only the first layer with a height becomes a layer key; any numbers after it are kept as
    // plain number keys. For "2500フィートに少量の積乱雲", the key is built from "少量", number_key(2500) and
    // "CB".
    if (const auto m = with_height.match(text); m.hasMatch()) {
        QStringList out{layer_key(m.capturedView(2), number_key(m.captured(1).toDouble()), type)};
        out += number_keys(text.sliced(m.capturedEnd()));
        return out;
    }
    // A layer without a base gets "?" as its height.
    if (const auto m = without.match(text); m.hasMatch())
        return QStringList{layer_key(m.capturedView(1), u"?", type)} + number_keys(text.sliced(m.capturedEnd()));
    // A line in neither form yields "?" followed by every number in it.
    return QStringList{QStringLiteral("?")} + number_keys(text);
}

// "過去6時間の降水量 0.12インチ" and the like: the period, a blank and the
// value make one item.
QStringList period_and_value(const QRegularExpressionMatch& m, int period, int value_from)
{
    // The period and the first value form one item. For a period of 6 and a value of "0.12インチ", it
    // is "6 " followed by the first key of the value. "6 ?" is used when the value holds no
    // number, and further values follow as separate items.
    const QStringList values = number_keys(m.capturedView(value_from));
    QStringList out;
    const QString head = m.captured(period) + u' ';
    out << head + (values.isEmpty() ? QStringLiteral("?") : values.front());
    for (qsizetype i = 1; i < values.size(); ++i)
        out << values[i];
    return out;
}

// A remark line's kind and items, by what it tells.
void read_remark(ShownLine& line, const QString& c)
{
    // The tests run in the order below and the first match wins. A remark starting with "地上気温 " is
    // therefore read as a temperature even if it also holds a time, and the cloud pattern, which
    // is tested late, only claims lines that no earlier form took.
    static const QRegularExpression hourly = re("^過去1時間あたりの降水量 (.*)$");
    static const QRegularExpression period = re("^過去(\\d+)時間の降水量 (.*)$");
    static const QRegularExpression extreme = re("^過去(\\d+)時間以内の最(高|低)気温 (.*)$");
    static const QRegularExpression tendency = re("^過去(\\d+)時間の気圧変化 (.*)$");
    static const QRegularExpression time = re("\\d+時\\d+分\\(");
    static const QRegularExpression seen = re("^(空港の|空港で|遠方に)");
    static const QRegularExpression visibility = re("視程は (.*?) ?(キロメートル|メートル|陸マイル)(.*)$");
    static const QRegularExpression layer = re("フィートに(少量の|散在した|多量の|全天を覆う)|^雲低高度不明な");
    const auto kind = [&](const char* k) { line.kind = u8("備考:") + u8(k); };
    QRegularExpressionMatch m;
    if (c.startsWith(u8("高度計規正値 "))) {
        kind("高度計規正値");
        line.items = number_keys(c);
    } else if (c.endsWith(u8("自動観測装置による観測"))) {
        kind("自動観測");
        line.items = number_keys(c);
    } else if (c.startsWith(u8("海面水位圧力 "))) {
        kind("海面気圧");
        // A missing sea-level pressure yields the item "欠測", which matches what held_items allows
        // for SLPNO and SLP///.
        line.items = c == u8("海面水位圧力 欠測") ? QStringList{u8("欠測")} : number_keys(c);
    } else if (m = hourly.match(c); m.hasMatch()) {
        kind("1時間降水量");
        line.items = m.captured(1) == u8("0.01インチ以下") ? QStringList{QStringLiteral("trace")}
                                                        : number_keys(m.capturedView(1));
    } else if (m = period.match(c); m.hasMatch()) {
        kind("降水量");
        line.items = period_and_value(m, 1, 2);
    } else if (m = extreme.match(c); m.hasMatch()) {
        kind("最高最低気温");
        line.items = period_and_value(m, 1, 3);
        // The first item becomes "高 " or "低 ", then the period, a blank and the value, so a high
        // and a low of the same period stay distinct.
        line.items.front().prepend(m.captured(2) + u' ');
    } else if (m = tendency.match(c); m.hasMatch()) {
        kind("気圧変化");
        line.items = period_and_value(m, 1, 2);
    } else if (c.startsWith(u8("地上気圧が急速に"))) {
        kind("気圧急変");
        line.items = number_keys(c);
    } else if (c.startsWith(u8("地上気温 "))) {
        kind("気温");
        line.items = number_keys(c);
    } else if (c.startsWith(u8("露点温度 "))) {
        kind("露点温度");
        line.items = number_keys(c);
    } else if (time.match(c).hasMatch()) {
        kind("降水時刻");
        line.items = time_keys(c);
    } else if (c.endsWith(u8("にウィンドシァー警報"))) {
        kind("ウィンドシア");
        line.items = number_keys(c);
    } else if (m = visibility.match(c); m.hasMatch()) {
        kind("視程");
        // The first item joins the value's numbers with "_", adds a blank and the unit, and then
        // the numbers before the match and after the unit follow as separate items.
        line.items = QStringList{number_keys(m.capturedView(1)).join(u'_') + u' ' + m.captured(2)} +
                     number_keys(c.first(m.capturedStart())) + number_keys(m.capturedView(3));
    } else if (c.startsWith(u8("雲底高度 "))) {
        kind("雲底高度");
        line.items = number_keys(c);
    } else if (c.startsWith(u8("最大風速 "))) {
        kind("最大風速");
        line.items = number_keys(c);
    } else if (c == u8("黄砂を観測") || c == u8("自動観測装置のメンテナンスが必要")) {
        kind("黄砂・保守");
        line.items = number_keys(c);
    } else if (c.endsWith(u8("上に霧を観測"))) {
        kind("滑走路の霧");
        line.items = number_keys(c);
    } else if (layer.match(c).hasMatch()) {
        kind("雲");
        line.items = layers_shown(c);
    } else if (seen.match(c).hasMatch()) {
        kind("方向");
        line.items = number_keys(c);
    } else {
        kind("その他");
        line.items = number_keys(c);
    }
}

// The items of a landing forecast line: its cloud layers ("1500フィートに
// 多量の積乱雲"), vertical visibility ("鉛直 200", "鉛直 欠測"), times and
// other numbers.
QStringList trend_items(const QString& c)
{
    static const QRegularExpression layer =
        re("(\\d+)フィートに(少量|散在|多量|全天)(?:の|する|を覆う)(積乱雲|塔状積雲|雲)");
    static const QRegularExpression vertical = re("鉛直視程 (?:(\\d+) ?フィート|(欠測))");
    QStringList out;
    QString rest = c;
    // Each layer is typed by its own cloud word, unlike layers_shown, which types by the whole
    // line.
    for (auto it = layer.globalMatch(c); it.hasNext();) {
        const auto m = it.next();
        const QString type = m.captured(3) == u8("積乱雲")     ? QStringLiteral("CB")
                             : m.captured(3) == u8("塔状積雲") ? QStringLiteral("TCU")
                                                               : QStringLiteral("-");
        out << layer_key(m.capturedView(2), number_key(m.captured(1).toDouble()), type);
    }
    for (auto it = vertical.globalMatch(c); it.hasNext();) {
        const auto m = it.next();
        // The item matches the form held_items uses for the trend: "鉛直 " followed by the height,
        // or by "欠測" when missing.
        out << u8("鉛直 ") + (m.hasCaptured(1) ? number_key(m.captured(1).toDouble()) : m.captured(2));
    }
    // Layers and vertical visibility are blanked out of a copy, so only the rest is read by
    // time_keys and their heights are not read again.
    rest.replace(layer, QStringLiteral(" "));
    rest.replace(vertical, QStringLiteral(" "));
    return out + time_keys(rest);
}

// The items of a line of the given label.
void read_line(ShownLine& line, const QString& label, const QString& c)
{
    line.kind = label;
    if (label == u8("雲量/高度")) {
        line.items = layers_shown(c);
    } else if (label == u8("着陸予報")) {
        // Nothing but times before the change word; or the trend's groups
        // as the report has them.
        static const QRegularExpression nothing =
            re("^(?:\\d+時\\d+分\\([^)]*\\)(?:までに|以降)、)*に(序々|一時的)に変化$");
        static const QRegularExpression groups = re("^(?:BECMG|TEMPO)(?: |$)");
        // A line already marked blank stays empty, and a trend line of nothing but times and the
        // change word is also marked empty.
        line.empty = line.empty || nothing.match(c).hasMatch();
        // A trend shown as its raw BECMG or TEMPO groups keeps its whole text as its only word and
        // has no items. check_numbers then looks for that text as a run of the body's groups.
        line.groups = groups.match(c).hasMatch();
        if (line.groups) {
            line.words << c;
            return;
        }
        line.items = trend_items(c);
        // The words of its pieces without numbers (霧, 雷電(TS)), for the
        // lines lost.
        for (const QString& w : c.split(u' ', Qt::SkipEmptyParts))
            if (std::none_of(w.begin(), w.end(), [](QChar ch) { return ch.isDigit(); }) &&
                !nothing.match(w).hasMatch())
                line.words << w;
        return;
    } else if (label == u8("備考")) {
        read_remark(line, c);
    } else {
        line.items = number_keys(c);
    }
    // Words are only gathered for a line that yielded no items and is not empty.
    if (!line.items.isEmpty() || line.empty)
        return;
    if (line.kind == u8("備考:方向")) {
        // What was seen and each direction it was seen in.
        static const QRegularExpression seen = re("(稲光|塔状積雲|積乱雲|霧|雨)を観測$");
        // The two-letter points come first among the alternatives, so "北東" is not read as "北".
        static const QRegularExpression point = re("北東|北西|南東|南西|北|南|東|西");
        line.words << seen.match(c).captured(1);
        for (auto it = point.globalMatch(c); it.hasNext();)
            if (const QString p = it.next().captured(0); !line.words.contains(p))
                line.words << p;
        return;
    }
    if (label != u8("現在天気")) {
        line.words << c;
        return;
    }
    // "-SHRA /  弱い(-) しゅう雨(SH)": the group, then its parts; a
    // dictionary word joins the line after two blanks.
    const QStringList pieces = c.split(QStringLiteral("  "), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (pieces[i].endsWith(QStringLiteral(" /"))) {
            line.words << pieces[i].chopped(2);
            ++i;
        } else {
            line.words << pieces[i].trimmed();
        }
    }
}

void add(std::map<QString, QStringList>& to, const QString& kind, const QStringList& items)
{
    // Appends, creating an empty list the first time a kind is seen.
    to[kind] += items;
}

}  // namespace

bool control_character(QChar c)
{
    const char16_t u = c.unicode();
    // C0 controls, DEL, C1 controls, and the Unicode line and paragraph separators.
    return u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0x2028 || u == 0x2029;
}

QList<ShownLine> shown_lines(const QString& translation)
{
    QList<ShownLine> out;
    // Lines are split only at CRLF, so a lone LF stays inside its line and marks it as control,
    // since 0x0A is below 0x20.
    const QStringList raw = translation.split(QStringLiteral("\r\n"));
    QString label;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QString& l = raw[i];
        // The header, the blank line after it and the end of the text.
        if ((i == 1 || i == raw.size() - 1) && l.isEmpty())
            continue;
        ShownLine line;
        line.text = l;
        line.control = std::any_of(l.begin(), l.end(), control_character);
        QString content;
        // Only the first line can be the header, and its items are its times.
        if (i == 0 && l.startsWith(u"*** ")) {
            line.kind = u8("見出し");
            line.items = time_keys(l);
            out << line;
            continue;
        }
        if (l.startsWith(indent())) {
            content = l.mid(indent().size());
        } else if (const qsizetype colon = l.indexOf(u8("： ")); colon >= 0) {
            // The label is the text before "： " with ideographic and ASCII spaces removed. It
            // stays in effect for the indented lines that follow.
            label = QString(l.first(colon)).remove(u'　').remove(u' ');
            content = l.mid(colon + 2);
        } else {
            label = u8("(ラベルなし)");
            content = l;
        }
        line.empty = blank(content);
        read_line(line, label, content);
        out << line;
    }
    return out;
}

// Where the held weather words are kept.
const QString weather_words = QStringLiteral("#weather");

namespace {

// The body's groups as they stand, one blank apart, with a blank before and
// after.
QString groups_as_they_stand(const QString& body)
{
    // Leading and trailing blanks let a caller test " " + run + " " as a sequence of whole groups,
    // as check_numbers does for raw trend lines.
    static const QRegularExpression blanks(QStringLiteral("[\\s\\p{Cc}\\p{Cf}]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    QString out = QStringLiteral(" ");
    for (const QString& g : body.split(blanks, Qt::SkipEmptyParts))
        out += without_end(g) + u' ';
    return out;
}

}  // namespace

Held held_items(const QString& body, const ReportContext& context)
{
    // Control and format characters part groups as blanks do.
    static const QRegularExpression blanks(QStringLiteral("[\\s\\p{Cc}\\p{Cf}]+"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    // A visibility or CAVOK glued to the wind (12006KT5000) is a group of
    // its own; a gust may be written in lower case.
    static const QRegularExpression glued_wind(
        QStringLiteral("^((?:\\d{3}|VRB)P?\\d{2,3}(?:[Gg]P?\\d{2,3})?(?:KTS?|MPS))(\\d{4}|CAVOK)?$"));
    static const QRegularExpression spaced_time(QStringLiteral("^(\\d{4})Z?$"));
    static const QRegularExpression trend_time = re("^(?:TL|FM|AT)(\\d\\d)(\\d\\d)$");
    static const QRegularExpression trend_visibility = re("^\\d{4}$");
    QStringList groups;
    for (const QString& raw : body.split(blanks, Qt::SkipEmptyParts)) {
        const QString g = without_end(raw);
        const auto w = glued_wind.match(g);
        // The word of a trend time and its time apart (FM 0550Z, TL 1800).
        const auto t = spaced_time.match(g);
        // "12006KT5000" becomes "12006KT" and "5000". A lower-case gust letter "g" is made upper
        // case so the wind reads like any other.
        if (w.hasMatch()) {
            groups << w.captured(1).replace(u'g', u'G');
            if (w.hasCaptured(2))
                groups << w.captured(2);
        } else if (t.hasMatch() && !groups.isEmpty() &&
                   (groups.back() == u"FM" || groups.back() == u"TL" || groups.back() == u"AT")) {
            groups.back() += t.captured(1);
        } else {
            groups << g;
        }
    }
    // A second report run on in the same line is not this one's; the words
    // alone are no report ("NO SPECI").
    static const QRegularExpression station = re("^[A-Z][A-Z0-9]{3}$");
    // The search starts at 1, so a leading METAR or SPECI is kept. A following station-like group
    // is required, so "NO SPECI" does not cut the groups.
    for (qsizetype i = 1; i + 1 < groups.size(); ++i)
        if ((groups[i] == u"METAR" || groups[i] == u"SPECI") && station.match(groups[i + 1]).hasMatch()) {
            groups.resize(i);
            break;
        }
    // Returns `to` when none of the words occurs. Without RMK, rmk is n and the remark loop is
    // empty. Without BECMG or TEMPO before RMK, trend_start equals rmk and the trend loop is
    // empty.
    const auto index_of = [&](std::initializer_list<const char*> words, qsizetype from, qsizetype to) {
        for (qsizetype i = from; i < to; ++i)
            for (const char* w : words)
                if (groups[i] == QLatin1String(w))
                    return i;
        return to;
    };
    const qsizetype n = groups.size();
    const qsizetype rmk = index_of({"RMK"}, 0, n);
    const qsizetype observation_end = index_of({"BECMG", "TEMPO", "NOSIG", "RMK"}, 0, n);
    const qsizetype trend_start = index_of({"BECMG", "TEMPO"}, 0, rmk);
    qsizetype temperature_at = 0;
    // temperature_at ends up at the first temperature group of the observation, or at
    // observation_end if there is none.
    while (temperature_at < observation_end && !temperatures(groups[temperature_at]))
        ++temperature_at;

    Held held;
    const auto both = [&](const QString& kind, const QStringList& items) {
        add(held.allowed, kind, items);
        add(held.required, kind, items);
    };
    // Numbers from a dictionary meaning are only allowed, never required.
    const auto dictionary_numbers = [&](const QString& kind, const QString& g) {
        if (context.dictionary)
            add(held.allowed, kind, number_keys(context.dictionary(g)));
    };

    if (const auto t = day_time(context.day_time))
        add(held.allowed, u8("見出し"),
            {time_key(moved_hour(t->hour, context.difference), t->minute, context.zone)});

    // The observation: wind, visibility, runway visual range, cloud and
    // vertical visibility before the temperatures; the pressure after them.
    bool wind_read = false, range_read = false, visibility_read = false;
    // Only the first wind, the first wind range and the first visibility count. Later groups of
    // the same form are ignored.
    for (qsizetype i = 0; i < temperature_at; ++i) {
        const QString& g = groups[i];
        const QString next = i + 1 < n ? groups[i + 1] : QString();
        if (const auto w = wind(g); w && !wind_read) {
            wind_read = true;
            add(held.allowed, u8("風向/風速"), *w);
            // A variable wind's gust is not told.
            add(held.required, u8("風向/風速"), g.startsWith(u"VRB") && g.contains(u'G') ? w->mid(0, 1) : *w);
        } else if (const auto r = wind_range(g); r && !range_read) {
            range_read = true;
            both(u8("風向/風速"), *r);
        } else if (!visibility_read && (prevailing_visibility(g) || directional_visibility(g) ||
                                        (whole_miles(g) && mile_fraction(next)))) {
            visibility_read = true;
            QStringList v;
            // Whole miles followed by a fraction, as in "1 1/2SM", are read as one value from both
            // groups, and the fraction group is consumed.
            if (whole_miles(g)) {
                v = number_keys(QString(g + u' ' + next));
                ++i;
            } else {
                v = prevailing_visibility(g) ? *prevailing_visibility(g) : *directional_visibility(g);
            }
            // Directional visibilities that follow are added to the same value, stopping at the
            // temperatures.
            for (; i + 1 < temperature_at && directional_visibility(groups[i + 1]); ++i)
                v += *directional_visibility(groups[i + 1]);
            both(u8("地上視程"), v);
        } else if (const auto r = runway_visual_range(g)) {
            // A value above the range may be told once for both ends.
            add(held.allowed, u8("滑走路視距離"), *r);
            // Allowed keeps duplicate RVR items, so two shown values pass, while required needs
            // each distinct one shown only once.
            QStringList once = *r;
            once.removeDuplicates();
            add(held.required, u8("滑走路視距離"), once);
        } else if (const auto c = cloud_layers(g)) {
            both(u8("雲量/高度"), *c);
        } else if (const auto vv = vertical_visibility(g)) {
            both(u8("鉛直視程"), *vv);
        }
    }
    if (temperature_at < observation_end) {
        const Temperatures t = *temperatures(groups[temperature_at]);
        both(u8("地上気温"), t.air);
        both(u8("露点温度"), t.dew);
    }
    // Only the first altimeter or QNH group of the observation counts.
    for (qsizetype i = 0; i < observation_end; ++i) {
        if (const auto a = altimeter(groups[i])) {
            both(u8("高度計規正値"), *a);
            break;
        }
        if (const auto q = qnh(groups[i])) {
            both(u8("地上気圧"), *q);
            break;
        }
    }
    // The weather: numbers of the dictionary's meanings; the groups, their
    // meanings and the sky words for the lines lost.
    for (qsizetype i = 0; i < observation_end; ++i) {
        const QString& g = groups[i];
        dictionary_numbers(u8("現在天気"), g);
        // Each observation group adds its dictionary meaning, or else the group itself if it has
        // the weather form, to the weather words that no_longer_shown compares lines without
        // numbers against.
        const QString meaning = context.dictionary ? context.dictionary(g) : QString();
        if (!meaning.isEmpty())
            add(held.allowed, weather_words, {meaning});
        else if (weather_group(g))
            add(held.allowed, weather_words, {g});
        if (g == u"SKC")
            add(held.allowed, weather_words, {u8("快晴")});
        if (g == u"CAVOK")
            add(held.allowed, weather_words, {u8("晴れ")});
    }

    // The landing forecast.
    for (qsizetype i = trend_start; i < rmk; ++i) {
        const QString& g = groups[i];
        const QString kind = u8("着陸予報");
        const QString next = i + 1 < rmk ? groups[i + 1] : QString();
        if (const auto m = trend_time.match(g); m.hasMatch()) {
            add(held.allowed, kind,
                {time_key(moved_hour(m.capturedView(1), context.difference), m.capturedView(2), context.zone)});
        } else if ((g == u"TL" || g == u"FM" || g == u"AT") && trend_visibility.match(next).hasMatch()) {
            // "TL 1800": the time written apart.
            add(held.allowed, kind,
                {time_key(moved_hour(QStringView(next).first(2), context.difference), QStringView(next).sliced(2),
                          context.zone)});
            ++i;
        } else if (const auto w = wind(g)) {
            add(held.allowed, kind, *w);
        } else if (const auto c = cloud_layers(g)) {
            add(held.allowed, kind, *c);
        } else if (const auto vv = vertical_visibility(g)) {
            // A VV group with no height reads as "欠測", matching trend_items.
            add(held.allowed, kind, {u8("鉛直 ") + (vv->isEmpty() ? u8("欠測") : vv->front())});
        } else if (trend_visibility.match(g).hasMatch()) {
            add(held.allowed, kind, number_keys(g));
        }
        dictionary_numbers(kind, g);
    }

    // The remarks. A number between words ("BTN 10000 AND 7000FT") is of
    // plain language, no coded group.
    const auto plain_language = [&](qsizetype i) {
        // i is never below rmk + 1 here, so groups[i - 1] exists.
        const QString before = groups[i - 1], after = i + 1 < n ? groups[i + 1] : QString();
        return before == u"BTN" || before == u"AND" || after == u"AND" || after.endsWith(u"FT");
    };
    // Without a day-time group the hour is empty, and precipitation_times gets no report hour.
    const QString report_hour =
        day_time(context.day_time) ? moved_hour(day_time(context.day_time)->hour, context.difference) : QString();
    // Each remark group takes the first form it matches. Only the altimeter, sea-level pressure,
    // remark temperatures and the ceiling are required; the rest are only allowed.
    for (qsizetype i = rmk + 1; i < n; ++i) {
        const QString& g = groups[i];
        const QString next = i + 1 < n ? groups[i + 1] : QString();
        if (const auto a = altimeter(g))
            both(u8("備考:高度計規正値"), *a);
        else if (const auto p = sea_level_pressure(g))
            both(u8("備考:海面気圧"), *p);
        else if (g == u"SLPNO" || g == u"SLP///")
            add(held.allowed, u8("備考:海面気圧"), {u8("欠測")});
        else if (const auto t = remark_temperatures(g)) {
            both(u8("備考:気温"), t->air);
            both(u8("備考:露点温度"), t->dew);
        } else if (const auto h = hourly_precipitation(g))
            add(held.allowed, u8("備考:1時間降水量"), *h);
        else if (const auto p = period_precipitation(g, context.day_time))
            add(held.allowed, u8("備考:降水量"), *p);
        else if (const auto e = extreme_temperatures(g); e && !plain_language(i))
            add(held.allowed, u8("備考:最高最低気温"), *e);
        else if (const auto p = pressure_tendency(g); p && !plain_language(i))
            add(held.allowed, u8("備考:気圧変化"), *p);
        else if (const auto l = remark_layer(g)) {
            // A remark cloud layer may be shown either on the remark line or on the cloud line.
            add(held.allowed, u8("備考:雲"), {l->layer});
            add(held.allowed, u8("雲量/高度"), {l->layer});
        } else if (const auto t = precipitation_times(g, report_hour, context.difference, context.zone))
            add(held.allowed, u8("備考:降水時刻"), *t);
        else if (g == u"VIS" && direction(next)) {
            // A word may stand between the direction and the value ("VIS S
            // QUAD 3/4").
            static const QRegularExpression word = re("^[A-Z]+$");
            // For "VIS S QUAD 3/4", at starts on "QUAD", skips it as a word, and reads "3/4" with
            // the group after it. The value's alternatives are split at '|'.
            qsizetype at = i + 2;
            if (at + 1 < n && word.match(groups[at]).hasMatch())
                ++at;
            if (at < n)
                if (const auto v = remark_visibility(groups[at], at + 1 < n ? groups[at + 1] : QString()))
                    add(held.allowed, u8("備考:視程"), v->split(u'|'));
        } else if (g == u"CIG") {
            if (const auto c = ceiling(next))
                both(u8("備考:雲底高度"), *c);
        }
    }
    // Remarks read anywhere in the body.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        if (groups[i] == u"WS")
            if (const auto r = wind_shear_runway(groups[i + 1]))
                add(held.allowed, u8("備考:ウィンドシア"), *r);
        if (i + 2 < n && groups[i] == u"MAX" && groups[i + 1] == u"WIND")
            add(held.allowed, u8("備考:最大風速"), number_keys(groups[i + 2]));
        if (i + 2 < n && groups[i] == u"FOG" && groups[i + 1] == u"ON")
            add(held.allowed, u8("備考:滑走路の霧"), number_keys(groups[i + 2]));
    }
    return held;
}

namespace {

// The items of wanted that no item of pool stands for; those that do are
// taken from pool.
QStringList take(const QStringList& wanted, QStringList& pool)
{
    QStringList left;
    QList<bool> done(wanted.size(), false);
    // Equal items first, so that a layer with its type is not used up for
    // one without.
    for (qsizetype i = 0; i < wanted.size(); ++i)
        if (const qsizetype at = pool.indexOf(wanted[i]); at >= 0) {
            pool.removeAt(at);
            done[i] = true;
        }
    for (qsizetype i = 0; i < wanted.size(); ++i) {
        if (done[i])
            continue;
        // The second pass pairs each remaining wanted item with the first pool item that fits it.
        // Every pool item is removed once used, so it stands for one wanted item at most.
        const auto at = std::find_if(pool.begin(), pool.end(), [&](const QString& p) { return fits(p, wanted[i]); });
        if (at == pool.end())
            left << wanted[i];
        else
            pool.erase(at);
    }
    return left;
}

}  // namespace

// pool is taken by value, so the caller's list is left unchanged.
QStringList unmatched(const QStringList& wanted, QStringList pool) { return take(wanted, pool); }

namespace {

// Without a day-time group the header's time stands for the report's (the
// header itself is then not checked).
ReportContext with_time(const ReportContext& context, const QString& translation)
{
    static const QRegularExpression header = re("^\\*\\*\\* .*(\\d\\d)時(\\d\\d)分\\(([^)]*)\\) 発表");
    // A given day-time group is kept unchanged, and the header is then checked as a line.
    if (!context.day_time.isEmpty())
        return context;
    ReportContext out = context;
    if (const auto m = header.match(translation); m.hasMatch()) {
        // The hour and minute come from the header, the day from the fixed "01", and the zone from
        // the parentheses. The difference is 0 because the header already shows the time as
        // translated.
        out.day_time = QStringLiteral("01") + m.captured(1) + m.captured(2) + u'Z';
        out.difference = 0;
        out.zone = m.captured(3);
    }
    return out;
}

}  // namespace

NumberCheck check_numbers(const QString& body, const QString& translation, const ReportContext& given)
{
    const ReportContext context = with_time(given, translation);
    const QList<ShownLine> lines = shown_lines(translation);
    const Held held = held_items(body, context);
    NumberCheck out;
    const auto note = [](QStringList& kinds, const QString& kind) {
        if (!kinds.contains(kind))
            kinds << kind;
    };
    // pool starts as a copy of allowed and shrinks as lines use it up. shown gathers every item
    // per kind for the required check.
    std::map<QString, QStringList> pool = held.allowed, shown;
    const QString own_groups = groups_as_they_stand(body);
    for (const ShownLine& line : lines) {
        if (line.empty)
            note(out.empty, line.kind);
        if (line.control)
            note(out.control, line.kind);
        // The trend's groups shown as they stand are a run of the report's.
        if (line.groups && !own_groups.contains(u' ' + line.words.value(0) + u' ')) {
            note(out.foreign, line.kind);
            out.foreign_details << LineFault{line.kind, line.text, line.words.value(0)};
        }
        shown[line.kind] += line.items;
        // When the header supplied the time, its own items would only match themselves, so they
        // are not taken from the pool.
        if (line.kind == u8("見出し") && given.day_time.isEmpty())
            continue;
        // What a line shows is used up for the lines after it.
        for (const QString& item : take(line.items, pool[line.kind])) {
            note(out.foreign, line.kind);
            out.foreign_details << LineFault{line.kind, line.text, item};
        }
    }
    // Required items are matched against everything shown for their kind, in any order and across
    // all lines.
    for (const auto& [kind, items] : held.required)
        for (const QString& item : unmatched(items, shown[kind])) {
            note(out.lost, kind);
            out.lost_details << LineFault{kind, QString(), item};
        }
    return out;
}

std::map<QString, QStringList> no_longer_shown(const QString& body, const QString& before, const QString& now,
                                               const ReportContext& context)
{
    const Held held = held_items(body, context);
    // With own_only, the items and weather words that take cannot draw from the report's pool are
    // removed. The earlier translation thus keeps only the report's own items.
    const auto items_by_kind = [&](const QString& text, bool own_only) {
        std::map<QString, QStringList> out;
        std::map<QString, QStringList> pool = held.allowed;
        for (const ShownLine& line : shown_lines(text)) {
            QStringList items = line.items;
            if (own_only)
                for (const QString& f : take(line.items, pool[line.kind]))
                    items.removeOne(f);
            out[line.kind] += items;
            QStringList words = line.words;
            if (own_only && line.kind == u8("現在天気"))
                for (const QString& f : take(line.words, pool[weather_words]))
                    words.removeOne(f);
            out[line.kind] += words;
        }
        return out;
    };
    const auto then = items_by_kind(before, true);
    // The current translation keeps all its items, so anything it still shows can match.
    auto current = items_by_kind(now, false);
    // A trend shown as its groups stand loses nothing of them.
    QStringList whole;
    // Kinds that now show a raw trend line lose nothing, since the groups themselves stand in for
    // their items.
    for (const ShownLine& line : shown_lines(now))
        if (line.groups)
            whole << line.kind;
    std::map<QString, QStringList> out;
    for (const auto& [kind, items] : then)
        if (const QStringList gone = unmatched(items, current[kind]); !gone.isEmpty() && !whole.contains(kind))
            out[kind] = gone;
    return out;
}

}  // namespace kolde_test

#include "reports/station_file.h"

#include "platform/value.h"
#include "reports/request.h"
#include "reports/zone.h"
#include "core/shared.h"

#include <algorithm>
#include <cmath>

namespace kolde_sub {

namespace {

const QString crlf = QStringLiteral("\r\n");

int number_of(const QString& text)
{
    return static_cast<int>(std::lround(platform::leading_number(text)));
}

QString two_digits(int n)
{
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// A report taken from a file may end in the file's bare line feed; the
// console breaks lines with CR LF only.
QString with_crlf_breaks(QString text)
{
    text.replace(crlf, QStringLiteral("\n"));
    text.replace(u'\n', crlf);
    return text;
}

}  // namespace

bool is_error_page(const QString& reply)
{
    return reply.startsWith(u'<');
}

namespace {

// Where the group that begins at or after from ends: the blank or line
// break after it, or the end of the text.
qsizetype group_end(const QString& s, qsizetype from)
{
    while (from < s.size() && s[from].isSpace())
        ++from;
    while (from < s.size() && !s[from].isSpace())
        ++from;
    return from;
}

}  // namespace

QString change_key(const QString& reply)
{
    return reply.mid(11, 5).trimmed();
}

StationTime station_time_label(const QString& reply, bool local, const QString& time_difference)
{
    int hours = number_of(reply.mid(11, 2));
    const QString minutes = reply.mid(14, 2);
    StationTime t;
    if (local) {
        const int diff = time_difference_hours(time_difference);
        hours = wrap_day_hour(hours + diff);
        t.zone = zone_letter(diff);
    } else {
        t.zone = QStringLiteral("Z");
    }
    t.label = (hours < 10 ? QStringLiteral("0") : QString()) + QString::number(hours) + minutes + t.zone;
    return t;
}

namespace {

// Where the report of a station file begins: after the stamp line and its
// line feed.
constexpr qsizetype report_start = 17;

// The marks an amended, corrected or otherwise marked forecast may carry
// between "TAF" and its code.
bool is_forecast_mark(QStringView group)
{
    return group == u"AMD" || group == u"COR" || group == u"TRD";
}

// The groups in front of the report's time group: a forecast's marks before
// its code ("TAF AMD CCCC"), each with the blank in front of it, then the
// code when it is not the one requested (a file that holds another
// station's report shows whose it is). "TAF" and the requested code are
// left out. from is set to the blank after the code, where the console's
// text goes on.
QString report_head(const QString& reply, bool forecast, const QString& code, qsizetype& from)
{
    QString head;
    qsizetype at = std::min(report_start, reply.size());
    if (const qsizetype taf_end = group_end(reply, at);
        forecast && QStringView(reply).mid(at, taf_end - at).trimmed() == u"TAF")
        at = taf_end;
    QStringView group;
    for (;;) {
        const qsizetype end = group_end(reply, at);
        group = QStringView(reply).mid(at, end - at).trimmed();
        at = end;
        if (!forecast || !is_forecast_mark(group))
            break;
        head += u' ';
        head += group;
    }
    if (!group.isEmpty() && group.compare(code, Qt::CaseInsensitive) != 0) {
        head += u' ';
        head += group;
    }
    from = at;
    return head;
}

}  // namespace

QString station_report_text(const QString& reply, bool forecast, const QString& code)
{
    // From the blank after the code, what stands before it in front; the
    // final line feed is left out.
    qsizetype from = 0;
    QString text = report_head(reply, forecast, code, from);
    const qsizetype length = reply.size() - from - 1;
    if (length > 0)
        text += reply.mid(from, length);
    text += QStringLiteral("     ");

    text.replace(QStringLiteral("TRD"), QStringLiteral("TRD  "));
    text.replace(QStringLiteral("AMD"), QStringLiteral("AMD  "));
    text.replace(QStringLiteral("COR"), QStringLiteral("COR  "));
    text.replace(QStringLiteral("       "), QStringLiteral("     "));
    text.replace(QStringLiteral("      "), QStringLiteral("     "));
    text.replace(QStringLiteral("    "), QStringLiteral("     "));
    text.replace(QStringLiteral("BECMG"), QStringLiteral("BECMG  "));
    text.replace(QStringLiteral("TEMPO"), QStringLiteral("TEMPO  "));
    return text;
}

bool is_routine_minutes(int minutes)
{
    return minutes >= 50 || minutes == 0 || minutes == 30;
}

bool is_routine_time_label(const QString& time_label)
{
    return is_routine_minutes(number_of(time_label.mid(2, 2)));
}

QString observation_label(bool routine)
{
    return QString::fromLatin1(routine ? metar_label : speci_label);
}

QString taf_log_text(const QString& code, const QString& forecast_text)
{
    if (forecast_text == QLatin1String(no_forecast_text))
        return QString();
    if (forecast_text.contains(QStringLiteral("AMD")))
        return code + QStringLiteral(" TAF(AMD) RECEIVED");
    if (forecast_text.contains(QStringLiteral("COR")))
        return code + QStringLiteral(" TAF(COR) RECEIVED");
    if (forecast_text.contains(QStringLiteral("TRD")))
        return code + QStringLiteral(" TAF(TRD) RECEIVED");
    return code + QStringLiteral(" TAF   RECEIVED");
}

bool is_company_route(const QString& list, const QString& group)
{
    const QStringList codes = request_codes(list);
    return group.size() == 4 && codes.size() >= 2 && codes[0].mid(2, 2) == group.mid(0, 2) &&
           codes[1].mid(2, 2) == group.mid(2, 2);
}

QString display_header(const QString& list, bool group_mode, bool auto_mode, const QString& current_group)
{
    if (group_mode && is_company_route(list, current_group)) {
        const QStringList codes = request_codes(list);
        return QStringLiteral("*** ") + codes[0] + QStringLiteral(" - ") + codes[1] +
               QStringLiteral(" COMPANY ROUTINE ROUTE OBSERVATION AND FORECASTS ***") + crlf;
    }
    if (group_mode)
        return QStringLiteral("*** ") + current_group + QStringLiteral(" - GROUP FORMAT OBSERVATION AND FORECASTS ***") +
               crlf;
    if (auto_mode)
        return QStringLiteral("*** AUTO DECODE - WEATHER OBSERVATION AND FORECASTS ***") + crlf;
    return QStringLiteral("*** ") + list + QStringLiteral(" - WEATHER OBSERVATION AND FORECASTS ***") + crlf;
}

QString japanese_header(const QString& code, bool first)
{
    return (first ? QString() : crlf) + QStringLiteral("*** ") + code +
           QStringLiteral(" - JAPANESE TRANSLATION WEATHER OBSERVATION ***") + crlf;
}

QString not_found_block(const QString& code)
{
    return crlf + code + QString::fromLatin1(not_found_text) + crlf;
}

namespace {

qsizetype skip_blanks(const QString& s, qsizetype from)
{
    while (from < s.size() && s[from].isSpace())
        ++from;
    return from;
}

}  // namespace

ObservationHead observation_head(const QString& report)
{
    ObservationHead head;
    head.code_at = skip_blanks(report, 0);
    qsizetype code_end = group_end(report, head.code_at);
    const QStringView first = QStringView(report).mid(head.code_at, code_end - head.code_at);
    if (first == u"METAR" || first == u"SPECI") {
        head.routine = first == u"METAR";
        head.code_at = skip_blanks(report, code_end);
        code_end = group_end(report, head.code_at);
    }
    head.code = report.mid(head.code_at, code_end - head.code_at);
    head.time_at = skip_blanks(report, code_end);
    return head;
}

QString observation_block(const QString& report, const QString& code, bool latest, bool local,
                          const QString& time_difference, QString* time_text_out)
{
    const ObservationHead head = observation_head(report);
    const bool routine = head.routine.value_or(is_routine_minutes(number_of(report.mid(head.time_at + 4, 2))));
    // The hour and minute of the day-time group, and nothing past its end
    // (a report cut inside its time group brings no line break along).
    const qsizetype hhmm = std::clamp<qsizetype>(group_end(report, head.time_at) - head.time_at - 2, 0, 4);
    QString time_text = report.mid(head.time_at + 2, hhmm);
    if (local) {
        const int diff = time_difference_hours(time_difference);
        const int hour = wrap_day_hour(number_of(time_text.left(2)) + diff);
        time_text = two_digits(hour) + time_text.mid(2, 2) + zone_letter(diff);
    } else {
        time_text += u'Z';
    }
    if (latest)
        time_text += QStringLiteral(" (LATEST ISSUED)");
    if (time_text_out)
        *time_text_out = time_text;
    // Past the code and the blank after it, as the plain display shows the
    // report; another station's report keeps its code in front.
    const bool own = head.code.compare(code, Qt::CaseInsensitive) == 0;
    const QString line = own ? report.mid(head.code_at + head.code.size() + 1) : report.mid(head.code_at);
    return crlf + code + observation_label(routine) + time_text + crlf + QString::fromLatin1(report_indent) +
           with_crlf_breaks(line);
}

QString observation_body(const QString& report)
{
    // The day-time group, then the body.
    return report.mid(skip_blanks(report, group_end(report, observation_head(report).time_at)));
}

}  // namespace kolde_sub

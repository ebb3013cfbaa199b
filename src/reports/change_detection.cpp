/*
 * Decides whether a station file fetched again is a new version of it. detection_key drops failed
 * transfers and error pages and takes the file's stamp. check_file writes a differing stamp into
 * the station row, then reports a change only when is_newer_stamp finds the file newer than the
 * one last shown. It builds a pad and log mark only when the pad does not hold the code yet.
 * check_observation and check_forecast differ only in the row column they use and in how the mark
 * is built.
 */
#include "reports/change_detection.h"

#include "platform/value.h"
#include "reports/station_file.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace kolde_sub {

std::optional<QString> detection_key(bool transfer_ok, const QString& reply)
{
    if (!transfer_ok || reply.isEmpty() || is_error_page(reply))
        return std::nullopt;
    return change_key(reply);
}

ChangeMark observation_change(const QString& code, const QString& key)
{
    ChangeMark m;
    // The key is "HH:MM", so mid(3, 2) is the minutes: "12:35" gives 35, a special; "12:50" gives
    // 50, routine.
    m.routine = is_routine_minutes(static_cast<int>(std::lround(platform::leading_number(key.mid(3, 2)))));
    if (m.routine) {
        m.pad = code + QStringLiteral(" ");
        m.log = code + QStringLiteral(" METAR CHANGED");
    } else {
        m.pad = code + QStringLiteral("(SPECI) ");
        m.log = code + QStringLiteral(" SPECI RECEIVED");
    }
    return m;
}

ChangeMark forecast_change(const QString& code, const QString& reply)
{
    ChangeMark m;
    // The order sets which mark wins: a reply holding both AMD and COR is marked AMD.
    for (const char* word : {"AMD", "COR", "TRD"}) {
        const QString w = QString::fromLatin1(word);
        if (reply.contains(w)) {
            m.pad = code + u'(' + w + QStringLiteral(") ");
            m.log = code + QStringLiteral(" TAF(") + w + QStringLiteral(") RECEIVED");
            return m;
        }
    }
    m.pad = code + QStringLiteral(" ");
    m.log = code + QStringLiteral(" TAF   CHANGED");
    return m;
}

QString file_stamp(const QString& reply)
{
    // A stamp line shorter than 16 characters is cut at its line feed, so no report text follows
    // it into the stamp.
    QString stamp = reply.left(16);
    const qsizetype line_end = stamp.indexOf(u'\n');
    if (line_end >= 0)
        stamp.truncate(line_end);
    return stamp.trimmed();
}

namespace {

bool readable_stamp(const QString& stamp)
{
    // Only the exact "yyyy/MM/dd HH:mm" layout passes, which is what makes the string comparison
    // below follow time order.
    return stamp.size() == 16 && stamp.at(10) == u' ' &&
           QDate::fromString(stamp.left(10), QStringLiteral("yyyy/MM/dd")).isValid() &&
           QTime::fromString(stamp.mid(11), QStringLiteral("HH:mm")).isValid();
}

FileCheck check_file(StationRow& row, StationColumn column, const QString& code, bool transfer_ok,
                     const QString& reply, const QString& pad, const QString& last_shown)
{
    FileCheck check;
    const std::optional<QString> key = detection_key(transfer_ok, reply);
    if (!key || *key == row[column])
        return check;
    // The stamp is recorded before the newer check, so the table follows the file even when the
    // change is not shown.
    row[column] = *key;
    if (!is_newer_stamp(file_stamp(reply), last_shown))
        return check;
    check.changed = true;
    if (!pad.contains(code))
        check.mark = column == station_metar_stamp ? observation_change(code, *key) : forecast_change(code, reply);
    return check;
}

}  // namespace

bool is_newer_stamp(const QString& stamp, const QString& last_shown)
{
    if (last_shown.isEmpty())
        return true;
    // Written alike, two readable stamps sort as their times do.
    if (readable_stamp(stamp) && readable_stamp(last_shown))
        return stamp > last_shown;
    // When either stamp is unreadable, any difference counts as newer.
    return stamp != last_shown;
}

FileCheck check_observation(StationRow& row, const QString& code, bool transfer_ok, const QString& reply,
                            const QString& pad, const QString& last_shown)
{
    return check_file(row, station_metar_stamp, code, transfer_ok, reply, pad, last_shown);
}

FileCheck check_forecast(StationRow& row, const QString& code, bool transfer_ok, const QString& reply,
                         const QString& pad, const QString& last_shown)
{
    return check_file(row, station_taf_stamp, code, transfer_ok, reply, pad, last_shown);
}

}  // namespace kolde_sub

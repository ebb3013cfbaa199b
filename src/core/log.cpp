/*
 * Keeps the program's log as a Qt table model of rows, newest first, created on first access by
 * log_book and deleted by unload_log. write_log stamps each row from one local clock reading,
 * gives it a kind from its text, and passes it to log_model::add. add puts the row on top and
 * trims the log to max_rows. When the new row's UTC offset differs from the stored one, add also
 * restamps every earlier row at the new offset. Colours are not stored: data() works them out from
 * each row's kind and the special-report colour held by the model, which every add refreshes from
 * the settings.
 */
#include "core/log.h"

#include "core/clock.h"
#include "core/settings.h"
#include "core/shared.h"

#include <QDateTime>
#include <QPointer>

#include <cstdio>

namespace kolde_sub {


namespace {

// The one instance of the rows; cleared as soon as they are released.
QPointer<log_model> log_instance;

const QColor grey_colour(0x80, 0x80, 0x80);

// Read afresh at each write, so a changed colour setting reaches every row at the next write.
long long speci_setting() { return setting_int(key::speci_colour); }

// A row stamped with the local date and time of one clock reading, so that a
// row written as midnight passes cannot show the old day's date with the new
// day's time.
log_row make_row(const QDateTime& now, const QString& text)
{
    // Date, time and kind all come from the one reading, e.g. 23:59:59 on the 31st gives
    // "12-31-yyyy" and "23:59:59" together.
    return {date_text(now.date()), now.time().toString(QStringLiteral("HH:mm:ss")), text, log_row_kind(text), now};
}

}  // namespace

log_kind log_row_kind(const QString& text)
{
    // Special is tested first, so "METAR COR" counts as special rather than report; "HOMEPAGE"
    // only rules out the report kind, so "SPECI HOMEPAGE" stays special.
    if (text.contains(QLatin1String("TRD")) || text.contains(QLatin1String("COR"))
        || text.contains(QLatin1String("AMD")) || text.contains(QLatin1String("SPECI")))
        return log_kind::special;
    if ((text.contains(QLatin1String("TAF")) || text.contains(QLatin1String("METAR")))
        && !text.contains(QLatin1String("HOMEPAGE")))
        return log_kind::report;
    return log_kind::plain;
}

QColor log_kind_colour(log_kind kind, long long speci_colour)
{
    switch (kind) {
    case log_kind::report:
        return QColor(0, 0, 0);
    case log_kind::special:
        // The value is 0x00BBGGRR, so 0x0000FF gives red and 0xFF0000 gives blue.
        return bgr_color(speci_colour);
    case log_kind::plain:
        break;
    }
    return grey_colour;
}

QColor log_row_colour(const QString& text, long long speci_colour)
{
    return log_kind_colour(log_row_kind(text), speci_colour);
}

// ------------------------------------------------------------------ rows

log_model::log_model(long long speci_colour)
    : speci_colour_(speci_colour)
{
    const QDateTime now = now_local();
    // Remembered so that add can tell when a later row runs at another offset.
    offset_ = now.offsetFromUtc();
    rows_.push_back(make_row(now, QStringLiteral("SYSTEM  CONNECTED  ZEL  DATABASE")));
    rows_.push_back(make_row(now, QStringLiteral("SYSTEM  LOGIN")));
    rows_.push_back(make_row(now, QStringLiteral("SYSTEM  LOAD")));
}

int log_model::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int log_model::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : column_count; }

QVariant log_model::data(const QModelIndex& index, int role) const
{
    // row() does no bounds check, so out-of-range indexes must stop here.
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= column_count)
        return {};
    const log_row& r = row(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? r.date : index.column() == 1 ? r.time : r.text;
    case Qt::ForegroundRole:
        return log_kind_colour(r.kind, speci_colour_);
    case Qt::TextAlignmentRole:
        return static_cast<int>(index.column() == 2 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    default:
        return {};
    }
}

Qt::ItemFlags log_model::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

bool log_model::removeRows(int row, int count, const QModelIndex& parent)
{
    // Example: with 1005 rows, removeRows(1000, 5) succeeds and removeRows(1000, 6) fails; a
    // negative start or count also fails.
    if (parent.isValid() || row < 0 || count < 0 || row + count > rowCount())
        return false;
    if (count == 0)
        return true;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(rows_.begin() + row, rows_.begin() + row + count);
    endRemoveRows();
    return true;
}

void log_model::add(log_row row, long long speci_colour)
{
    // A row without a valid moment keeps the current offset, so it never triggers restamping.
    const int offset = row.at.isValid() ? row.at.offsetFromUtc() : offset_;
    // Example: rows written at +9 and a new row at +8; an earlier 10:00:00 is shown again as
    // 09:00:00, perhaps on the previous date. Only the date and time change, so the signal covers
    // columns 0 to 1.
    if (offset != offset_ && !rows_.empty()) {
        for (log_row& r : rows_) {
            if (r.at.isValid())
                r = make_row(r.at.toOffsetFromUtc(offset), r.text);
        }
        emit dataChanged(index(0, 0), index(rowCount() - 1, 1), {Qt::DisplayRole});
    }
    offset_ = offset;
    // Inserting at position 0 keeps row 0 as the newest, as row() expects.
    beginInsertRows(QModelIndex(), 0, 0);
    rows_.push_front(std::move(row));
    endInsertRows();
    // The oldest lines go.
    if (rowCount() > max_rows)
        removeRows(max_rows, rowCount() - max_rows);
    // Colours are derived in data(), so a changed colour only needs the views told that every
    // row's foreground changed.
    if (speci_colour != speci_colour_) {
        speci_colour_ = speci_colour;
        emit dataChanged(index(0, 0), index(rowCount() - 1, column_count - 1), {Qt::ForegroundRole});
    }
}

// ------------------------------------------------------------------ the log

void write_log(const QString& text)
{
    const log_row row = make_row(now_local(), text);

    // The first write creates the model, so the three start rows stand below this row.
    log_book()->add(row, speci_setting());

    // Only the exact value "1" turns the echo on.
    if (qEnvironmentVariable("KOLDE_LOG_ECHO") == QLatin1String("1")) {
        const QByteArray line = (QStringLiteral("LOG|") + row.date + u'|' + row.time + u'|' + text + u'\n').toUtf8();
        std::fwrite(line.constData(), 1, static_cast<size_t>(line.size()), stderr);
        std::fflush(stderr);
    }
}

log_model* log_book()
{
    // The QPointer also goes null if the model is deleted elsewhere, so a fresh one is created
    // then too.
    if (log_instance.isNull())
        log_instance = new log_model(speci_setting());
    return log_instance.data();
}

bool log_loaded() { return !log_instance.isNull(); }

void unload_log()
{
    // The shared pointer is cleared before the delete, so log_loaded reports false from then on;
    // with no log loaded, this deletes a null pointer, which does nothing.
    log_model* rows = log_instance.data();
    log_instance.clear();
    delete rows;
}

}  // namespace kolde_sub

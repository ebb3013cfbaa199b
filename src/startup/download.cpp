#include "download.h"

#include "core/database.h"
#include "core/files.h"
#include "core/logging.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kolde_sub {

bool is_answer(const QString& reply) { return !reply.isEmpty() && !reply.startsWith(u'<'); }

bool is_error_page(const QByteArray& body)
{
    if (!body.startsWith('<'))
        return false;
    // A binary file (the encrypted database, the update program) begins
    // with that byte by chance now and then; its head holds control bytes
    // that no page of text has.
    for (const char c : body.left(512)) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return false;
    }
    return true;
}

bool is_good_download(const platform::TransferResult& r)
{
    return r.ok && !r.body.isEmpty() && !is_error_page(r.body);
}

std::optional<QString> probe_answer(const platform::TransferResult& r)
{
    if (!r.ok || r.body.isEmpty())
        return std::nullopt;
    QString text = platform::decode_text(r.body);
    if (!is_answer(text) && !text.isEmpty())
        return std::nullopt;
    return text;
}

Download download_to(platform::Transfer& transfer, const QString& url, const QString& target)
{
    const platform::TransferResult r = transfer.get(url);
    if (!is_good_download(r)) {
        qCWarning(lc_startup) << "download of" << url << "failed:"
                              << (!r.ok ? r.error
                                        : r.body.isEmpty() ? QStringLiteral("empty reply")
                                                           : QStringLiteral("an error page, status %1").arg(r.status));
        // A body over the size limit came whole up to there: it is what was
        // served, not a transfer that broke.
        return r.ok || r.cut_off ? Download::not_a_file : Download::failed;
    }
    if (!write_file_atomically(target, r.body)) {
        qCWarning(lc_startup) << "download of" << url << "could not be stored in" << target;
        return Download::not_written;
    }
    return Download::stored;
}

namespace {

// Opens a file that came from the network: nothing of its own schema runs.
bool open_untrusted(platform::Connection& conn, const QString& path)
{
    if (conn.open(path, QString::fromLatin1(database_password), platform::Connection::Schema::untrusted))
        return true;
    qCWarning(lc_startup) << "database" << path << "does not open:" << conn.last_error();
    return false;
}

// Whether the database open on conn passes the engine's integrity check and
// holds its settings row.
bool database_sound(platform::Connection& conn)
{
    if (!conn.check_integrity()) {
        qCWarning(lc_startup) << "database" << conn.path() << "is damaged:" << conn.last_error();
        return false;
    }
    platform::Recordset settings;
    return settings.open(conn, QStringLiteral("設定")) && settings.record_count() > 0;
}

}  // namespace

bool database_file_usable(const QString& path)
{
    platform::Connection conn;
    return open_untrusted(conn, path) && database_sound(conn);
}

namespace {

// Whether a schema entry is of a kind the program's own files hold: a table
// or an index. An entry builds what its text begins with (the engine writes
// that head itself), whatever its type column says.
bool plain_entry(const platform::Connection::SchemaEntry& e)
{
    const auto starts = [&](const char* head) { return e.sql.startsWith(QLatin1String(head), Qt::CaseInsensitive); };
    if (e.type == QLatin1String("table"))
        return starts("CREATE TABLE ");
    // An index the engine made for a constraint has no text.
    return e.type == QLatin1String("index") &&
           (e.sql.isEmpty() || starts("CREATE INDEX ") || starts("CREATE UNIQUE INDEX "));
}

}  // namespace

bool strip_schema_code(platform::Connection& conn)
{
    const QString path = conn.path();
    const auto before = conn.schema();
    // Triggers first: dropping a view takes its triggers along.
    const bool dropped = before && conn.transaction([&] {
        for (const char* type : {"trigger", "view"}) {
            for (const auto& e : *before) {
                if (e.type == QLatin1String(type) &&
                    !conn.execute(QStringLiteral("DROP %1 %2").arg(QString::fromLatin1(type).toUpper(),
                                                                   platform::Connection::quote(e.name))))
                    return false;
            }
        }
        return true;
    });
    const auto after = dropped ? conn.schema() : std::nullopt;
    if (!after) {
        qCWarning(lc_startup) << "database" << path << "keeps triggers or views:" << conn.last_error();
        return false;
    }
    QStringList tables;
    for (const auto& e : *after) {
        if (!plain_entry(e)) {
            qCWarning(lc_startup) << "database" << path << "holds a schema entry of its own:" << e.type << e.name;
            return false;
        }
        if (e.type == QLatin1String("table"))
            tables << e.name;
    }
    for (const QString& t : store_tables()) {
        if (!tables.contains(t)) {
            qCWarning(lc_startup) << "database" << path << "has no table" << t;
            return false;
        }
    }
    return true;
}

namespace {

// The columns of table to copy from the served file: each declared column
// under the name the served file gives it, with the declared name. None when
// a list table lacks one; a settings field the file lacks is left out.
std::optional<std::pair<QStringList, QStringList>> columns_to_copy(const platform::Connection& from,
                                                                   const QString& table)
{
    const QStringList served = from.column_names(table);
    QStringList read, write;
    for (const StoreColumn& c : store_columns(table)) {
        const auto found = std::find_if(served.begin(), served.end(), [&](const QString& s) {
            return platform::Connection::same_name(s, c.name);
        });
        if (found != served.end()) {
            read << *found;
            write << c.name;
        } else if (table != QStringLiteral("設定")) {
            qCWarning(lc_startup) << "database" << from.path() << "lacks the column" << c.name << "of the table" << table;
            return std::nullopt;
        }
    }
    return std::pair{read, write};
}

// Makes target, a new file, of the program's own tables, left open on to,
// and copies the rows of from into it (see fetch_served_database). All or
// nothing: unless copied, no target is left.
ServedDatabase copy_into_store_schema(const platform::Connection& from, const QString& target,
                                      platform::Connection& to)
{
    if (!to.create(target, QString::fromLatin1(database_password)))
        return ServedDatabase::not_stored;
    const QString settings = QStringLiteral("設定");
    ServedDatabase failure = ServedDatabase::not_stored;
    const bool copied = to.transaction([&] {
        for (const QString& table : store_tables()) {
            if (!to.execute(store_table_sql(table)))
                return false;
            const auto columns = columns_to_copy(from, table);
            const auto rows = columns ? from.read_columns(table, columns->first, table == settings ? 1 : -1)
                                      : std::nullopt;
            if (!rows || (table == settings && rows->isEmpty())) {
                qCWarning(lc_startup) << "database" << from.path() << "gives no rows of" << table << from.last_error();
                failure = ServedDatabase::refused;
                return false;
            }
            if (!platform::save_list(to, table, columns->second, *rows))
                return false;
        }
        return true;
    });
    if (copied)
        return ServedDatabase::fetched;
    qCWarning(lc_startup) << "database" << from.path() << "could not be copied into the program's tables";
    to.close();
    remove_database_file(target);
    return failure;
}

}  // namespace

ServedDatabase fetch_served_database(platform::Transfer& transfer, const QString& url, const QString& target,
                                     const std::function<bool(platform::Connection&)>& prepare)
{
    // The download keeps a name of its own until it is copied: a file that
    // ran its own schema is never what becomes target.
    const QString served = target + QStringLiteral(".served");
    if (!remove_database_file(served) || !remove_database_file(target)) {
        qCWarning(lc_startup) << "the remains of an earlier download stay; no database is fetched";
        return ServedDatabase::not_stored;
    }
    switch (download_to(transfer, url, served)) {
    case Download::stored:
        break;
    case Download::failed:
        return ServedDatabase::not_fetched;
    case Download::not_a_file:
        qCWarning(lc_startup) << "the database served at" << url << "is refused";
        return ServedDatabase::refused;
    case Download::not_written:
        return ServedDatabase::not_stored;
    }
    // One connection to each file: every open of one costs the derivation of
    // its key.
    ServedDatabase outcome = ServedDatabase::refused;
    {
        platform::Connection from;
        platform::Connection to;
        if (open_untrusted(from, served) && database_sound(from) && strip_schema_code(from))
            outcome = copy_into_store_schema(from, target, to);
        if (outcome == ServedDatabase::fetched && prepare && !(prepare(to) && database_sound(to)))
            outcome = ServedDatabase::not_prepared;
    }
    remove_database_file(served);
    if (outcome != ServedDatabase::fetched) {
        if (outcome == ServedDatabase::refused)
            qCWarning(lc_startup) << "the database served at" << url << "is refused";
        remove_database_file(target);
    }
    return outcome;
}

bool remove_database_file(const QString& path)
{
    bool gone = true;
    for (const QString& file : QStringList{path} + platform::companion_files(path)) {
        const QFileInfo fi(file);
        if ((fi.exists() || fi.isSymLink()) && !QFile::remove(file)) {
            qCWarning(lc_startup) << "cannot delete" << file;
            gone = false;
        }
    }
    return gone;
}

}  // namespace kolde_sub

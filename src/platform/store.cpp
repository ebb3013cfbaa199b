// The connection to an encrypted store file (see store.h), and save_list.
#include "store.h"
#include "store_statement.h"

#include "logging.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <exception>

namespace platform {

namespace store_detail {

// Long statements are cut short in diagnostics.
QString sql_for_log(const QString& sql)
{
    // A 500-character statement is logged as its first 200 characters followed by "...".
    constexpr qsizetype limit = 200;
    return sql.size() <= limit ? sql : sql.left(limit) + QStringLiteral("...");
}

// Leaves a trace of a failed store operation with the engine's message.
void warn_failure(const QString& what, const QString& message)
{
    // noquote keeps the message from being wrapped in quotes in the log.
    qCWarning(lc_store).noquote() << what << "failed:" << message;
}

QString engine_message(sqlite3* db)
{
    // Used after a failed call; with no handle there is no engine message to fetch.
    return db != nullptr ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("no connection");
}

namespace {

// Switches an engine setting off; it holds only when the engine, asked
// back, reports it off.
template <int option>
bool switch_off(sqlite3* db)
{
    // now starts at -1, so if the engine does not report the setting back, the check fails.
    // Passing 0 asks for the switch to be off, and the engine writes its resulting state into now.
    int now = -1;
    return sqlite3_db_config(db, option, 0, &now) == SQLITE_OK && now == 0;
}

// Refuses every access that a view or a trigger makes.
int refuse_schema_access(void*, int, const char*, const char*, const char*, const char* view_or_trigger)
{
    // The engine passes the name of the innermost trigger or view behind an access as the last
    // argument, and null for SQL run directly. Plain statements therefore pass, and any access
    // made from inside a view or trigger is denied.
    return view_or_trigger != nullptr ? SQLITE_DENY : SQLITE_OK;
}

bool refuse_views_and_triggers(sqlite3* db)
{
    return sqlite3_set_authorizer(db, refuse_schema_access, nullptr) == SQLITE_OK;
}

// This engine has no "trusted schema" or defensive switch of its own; the
// authorizer stands in for them.
constexpr SchemaGuard untrusted[] = {
    {"triggers", switch_off<SQLITE_DBCONFIG_ENABLE_TRIGGER>},
    {"extension loading", switch_off<SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION>},
    {"views and triggers", refuse_views_and_triggers},
};

}  // namespace

// Applied in order: triggers off, extension loading off, then the authorizer.
std::span<const SchemaGuard> untrusted_guards() { return untrusted; }

// Opens the file, sets its key, reads the schema table to prove the key, then applies each guard.
// On any failure, error names the step, a warning is logged, the handle is closed and *out stays
// null. On success the caller owns the handle in *out.
bool open_handle(const QString& path, const QString& password, int flags, std::span<const SchemaGuard> guards,
                 sqlite3** out, QString& error)
{
    *out = nullptr;
    sqlite3* db = nullptr;
    const QByteArray p = path.toUtf8();
    // Each failure below closes the handle after taking its message.
    auto fail = [&](const QString& what) {
        error = what;
        warn_failure(what, engine_message(db));
        // The message is taken before the handle is closed, because closing would lose it. Closing
        // a null handle does nothing.
        sqlite3_close(db);
        return false;
    };
    if (sqlite3_open_v2(p.constData(), &db, flags, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("cannot open ") + path);
    const QByteArray key = password.toUtf8();
    // The key is the UTF-8 bytes of the password, passed with an explicit length.
    if (sqlite3_key(db, key.constData(), static_cast<int>(key.size())) != SQLITE_OK)
        return fail(QStringLiteral("cannot set the key"));
    // The key is only checked when the first page is read.
    if (sqlite3_exec(db, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail(QStringLiteral("not a database or wrong password: ") + path);
    // A file whose schema would run unguarded is not opened at all.
    for (const SchemaGuard& guard : guards) {
        // The guards run only after the key has proved right, so they act on a readable schema.
        if (!guard.apply(db))
            return fail(QStringLiteral("cannot shut out %1 of %2").arg(QString::fromUtf8(guard.what), path));
    }
    *out = db;
    return true;
}

}  // namespace store_detail

using namespace store_detail;

// ---------------------------------------------------------------- Connection

Connection::~Connection() { close(); }

// Embedded double quotes are doubled, so my"tab becomes "my""tab" and the name cannot end the
// quoted identifier early.
QString Connection::quote(const QString& name)
{
    QString q = name;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

bool Connection::same_name(const QString& a, const QString& b)
{
    // Only A to Z are folded, so "Table" and "TABLE" match while other letters must agree exactly.
    // The size check comes first so that std::equal never reads past b.
    const auto fold = [](QChar c) { return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + (u'a' - u'A')) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](QChar x, QChar y) {
               return fold(x) == fold(y);
           });
}

void Connection::set_error(const QString& what)
{
    // The engine's message is added only while a handle is open.
    error_ = what;
    if (db_ != nullptr)
        error_ += QStringLiteral(": ") + QString::fromUtf8(sqlite3_errmsg(db_));
}

bool Connection::open_with(const QString& path, const QString& password, int flags, Schema schema)
{
    // Any earlier connection is closed first, so a failed open leaves this object closed.
    // open_handle writes its reason into error_.
    close();
    error_.clear();
    const auto guards = schema == Schema::untrusted ? untrusted_guards() : std::span<const SchemaGuard>{};
    sqlite3* db = nullptr;
    if (!open_handle(path, password, flags, guards, &db, error_))
        return false;
    // A locked file is retried for up to 2000 ms before a call reports busy.
    sqlite3_busy_timeout(db, 2000);
    db_ = db;
    path_ = path;
    // The savepoint depth starts again at zero for the new handle.
    depth_ = 0;
    return true;
}

bool Connection::open(const QString& path, const QString& password, Schema schema)
{
    const QFileInfo fi(path);
    // Requiring an existing regular file rejects directories and missing paths before the engine
    // is asked. The read-write flag carries no create flag.
    if (!fi.exists() || !fi.isFile()) {
        close();
        error_ = QStringLiteral("no such file: ") + path;
        warn_failure(QStringLiteral("opening ") + path, QStringLiteral("no such file"));
        return false;
    }
    return open_with(path, password, SQLITE_OPEN_READWRITE, schema);
}

bool Connection::create(const QString& path, const QString& password)
{
    // NewOnly below also fails if the file appears between this check and the open.
    if (QFileInfo::exists(path)) {
        close();
        error_ = QStringLiteral("file exists: ") + path;
        warn_failure(QStringLiteral("creating ") + path, QStringLiteral("the file exists"));
        return false;
    }
    // The file is made first, readable and writable by its owner only; the
    // engine gives its journal the same mode.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner)) {
        close();
        error_ = QStringLiteral("cannot create ") + path;
        warn_failure(QStringLiteral("creating ") + path, file.errorString());
        return false;
    }
    file.close();
    // No schema argument is given here, so open_with's default applies. If opening fails, the
    // empty file just made is removed again.
    if (!open_with(path, password, SQLITE_OPEN_READWRITE)) {
        QFile::remove(path);
        return false;
    }
    return true;
}

void Connection::close()
{
    if (db_ != nullptr) {
        // close_v2 lets the engine finish the close once any statements still open are finalized.
        sqlite3_close_v2(db_);
        db_ = nullptr;
    }
    depth_ = 0;
}

bool Connection::execute(const QString& sql)
{
    if (db_ == nullptr) {
        error_ = QStringLiteral("connection is closed");
        return false;
    }
    char* msg = nullptr;
    const QByteArray utf8 = sql.toUtf8();
    // The engine allocates msg, and sqlite3_free releases it. When no message is given, the fixed
    // text "error" is stored instead.
    if (sqlite3_exec(db_, utf8.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        error_ = QString::fromUtf8(msg != nullptr ? msg : "error");
        sqlite3_free(msg);
        warn_failure(QStringLiteral("running \"%1\"").arg(sql_for_log(sql)), error_);
        return false;
    }
    return true;
}

bool Connection::transaction(const std::function<bool()>& body)
{
    if (db_ == nullptr)
        return false;
    // The name carries the depth, so a transaction inside another uses kolde_sp1 within kolde_sp0
    // and each release targets its own level.
    const QString name = QStringLiteral("kolde_sp%1").arg(depth_);
    if (!execute(QStringLiteral("SAVEPOINT ") + name))
        return false;
    ++depth_;
    bool ok = false;
    // An exception thrown by body is caught here and treated like a false return, so the savepoint
    // is still undone.
    try {
        ok = body();
    } catch (const std::exception& e) {
        warn_failure(QStringLiteral("a transaction"), QString::fromUtf8(e.what()));
        ok = false;
    } catch (...) {
        warn_failure(QStringLiteral("a transaction"), QStringLiteral("unknown exception"));
        ok = false;
    }
    --depth_;
    // If body succeeds but the release fails, the path below rolls back and reports the release's
    // error.
    if (ok && execute(QStringLiteral("RELEASE ") + name))
        return true;
    // The rollback's own failures are warned about by execute(); the caller
    // sees the first failure.
    const QString saved = error_;
    // ROLLBACK TO undoes the changes but keeps the savepoint open, so the RELEASE that follows is
    // needed to remove it.
    static_cast<void>(execute(QStringLiteral("ROLLBACK TO ") + name));
    static_cast<void>(execute(QStringLiteral("RELEASE ") + name));
    error_ = saved;
    return false;
}

bool Connection::check_integrity()
{
    // The argument 1 limits the check to a single report row. A sound file yields the one row
    // "ok".
    Statement st(db_, QStringLiteral("PRAGMA integrity_check(1)"));
    if (!st.ok()) {
        set_error(QStringLiteral("cannot check the file"));
        return false;
    }
    const int rc = sqlite3_step(st.get());
    const QString verdict = rc == SQLITE_ROW ? st.column(0).to_text() : QString();
    if (verdict == QLatin1String("ok"))
        return true;
    // A returned row other than "ok" describes the damage. No row at all means the check itself
    // failed, so the engine's message is used.
    if (rc == SQLITE_ROW)
        error_ = QStringLiteral("damaged: ") + verdict;
    else
        set_error(QStringLiteral("the check failed"));
    warn_failure(QStringLiteral("checking ") + path_, error_);
    return false;
}

QStringList Connection::table_names() const
{
    QStringList out;
    // Returns the names in alphabetical order. A failed prepare gives an empty list, the same as a
    // file with no tables.
    Statement st(db_, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name"));
    if (!st.ok())
        return out;
    while (sqlite3_step(st.get()) == SQLITE_ROW)
        out << st.column(0).to_text();
    return out;
}

// nullopt marks a failure, which keeps it apart from an empty schema.
std::optional<QList<Connection::SchemaEntry>> Connection::schema() const
{
    Statement st(db_, QStringLiteral("SELECT type, name, sql FROM sqlite_master"));
    if (!st.ok())
        return std::nullopt;
    QList<SchemaEntry> out;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW)
        out << SchemaEntry{st.column(0).to_text(), st.column(1).to_text(), st.column(2).to_text()};
    // A step error also ends the loop, so only SQLITE_DONE counts as a full read.
    if (rc != SQLITE_DONE) {
        warn_failure(QStringLiteral("reading the schema of ") + path_, engine_message(db_));
        return std::nullopt;
    }
    return out;
}

QStringList Connection::column_names(const QString& table) const
{
    QStringList out;
    // LIMIT 0 prepares the query without reading rows; the column names come from the prepared
    // statement. An unknown table fails to prepare and gives an empty list.
    Statement st(db_, QStringLiteral("SELECT * FROM ") + quote(table) + QStringLiteral(" LIMIT 0"));
    if (!st.ok())
        return out;
    const int n = sqlite3_column_count(st.get());
    for (int i = 0; i < n; ++i)
        out << QString::fromUtf8(sqlite3_column_name(st.get(), i));
    return out;
}

std::optional<QList<QList<Value>>> Connection::read_columns(const QString& table, const QStringList& columns,
                                                            int limit) const
{
    QStringList names;
    for (const QString& c : columns)
        names << quote(c);
    QString sql = QStringLiteral("SELECT ") + names.join(u',') + QStringLiteral(" FROM ") + quote(table);
    // A negative limit means no limit.
    if (limit >= 0)
        sql += QStringLiteral(" LIMIT %1").arg(limit);
    Statement st(db_, sql);
    // An empty column list gives nullopt, as does a failed prepare.
    if (columns.isEmpty() || !st.ok())
        return std::nullopt;
    QList<QList<Value>> rows;
    int rc = SQLITE_OK;
    while ((rc = sqlite3_step(st.get())) == SQLITE_ROW) {
        QList<Value> row;
        row.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            row << st.column(i);
        rows << row;
    }
    if (rc != SQLITE_DONE) {
        warn_failure(QStringLiteral("reading ") + table + QStringLiteral(" of ") + path_, engine_message(db_));
        return std::nullopt;
    }
    return rows;
}

QStringList companion_files(const QString& path)
{
    // The names the engine uses beside a database file: a.db gives a.db-journal, a.db-wal and
    // a.db-shm.
    return {path + QStringLiteral("-journal"), path + QStringLiteral("-wal"), path + QStringLiteral("-shm")};
}

// ---------------------------------------------------------------- save_list

bool save_list(Connection& conn, const QString& table, const QStringList& columns,
               const QList<QList<Value>>& rows, bool skip_failed_rows)
{
    if (!conn.is_open())
        return false;
    // The whole table is replaced inside one transaction, so on failure the DELETE is undone
    // together with any inserts.
    return conn.transaction([&]() {
        if (!conn.execute(QStringLiteral("DELETE FROM ") + Connection::quote(table)))
            return false;
        QStringList names, marks;
        for (const QString& c : columns) {
            names << Connection::quote(c);
            marks << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO ") + Connection::quote(table) + QStringLiteral(" (") +
                            names.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') + u')';
        Statement st(conn.handle(), sql);
        if (!st.ok()) {
            conn.set_error(QStringLiteral("cannot prepare the insert"));
            return false;
        }
        for (const QList<Value>& row : rows) {
            // Reset and clear before each row, so no earlier row's values carry over into the
            // next.
            sqlite3_reset(st.get());
            sqlite3_clear_bindings(st.get());
            bool ok = true;
            for (int i = 0; ok && i < columns.size(); ++i)
                ok = st.bind(i + 1, i < row.size() ? row[i] : Value());
            ok = ok && sqlite3_step(st.get()) == SQLITE_DONE;
            if (!ok) {
                conn.set_error(QStringLiteral("cannot insert a row"));
                warn_failure(QStringLiteral("saving a row of ") + table, conn.last_error());
                // When failed rows are skipped, the bad row is logged and left out, and the other
                // rows are still committed.
                if (!skip_failed_rows)
                    return false;
            }
        }
        return true;
    });
}

}  // namespace platform

/*
 * Keeps the program's single connection and seven recordsets in one lazily built Store. store()
 * creates it on first use, and release_store() closes and destroys it so the next call builds a
 * fresh one. The table names and column declarations come from list_tables plus the settings
 * fields. open_database pairs these tables by position with its recordsets. Saves write rows
 * through platform::save_list, then reopen the recordset with open_table so it is sorted again.
 */
#include "core/database.h"

#include "core/settings.h"
#include "core/shared.h"

#include <memory>

namespace kolde_sub {

namespace {

struct Store {
    platform::Connection conn;
    platform::Recordset airport, autodecode, company, abbrev, translation, data, settings;
};

std::unique_ptr<Store>& store_holder()
{
    // A function-local static pointer: it is empty until store() fills it, and release_store()
    // resets it so the next store() call makes a new Store.
    static std::unique_ptr<Store> store;
    return store;
}

Store& store()
{
    auto& s = store_holder();
    if (!s)
        s = std::make_unique<Store>();
    return *s;
}

const QString sort_column = QStringLiteral("順位");

// The six lists share one layout: 順位, then two columns.
struct ListTable {
    const char* name;
    const char* second;
    const char* third;
    const char* third_type;
};
// Order matters. store_tables() lists these names in this order with the settings table last, and
// open_database pairs each name by index with its recordset array.
constexpr ListTable list_tables[] = {
    {"飛行場情報", "ICAOコード", "飛行場名", "TEXT"}, {"自動デコード", "ICAOコード", "飛行場名", "TEXT"},
    {"カンパニー", "id", "route", "TEXT"},             {"気象略語", "略語", "意味", "TEXT"},
    {"日本語解析", "略語", "意味", "TEXT"},             {"データ", "名称", "データ", "BLOB"},
};
constexpr char settings_table[] = "設定";

// Version falls through to an empty type, so store_table_sql writes that column as a bare name
// with no declared type.
QString declared_type(SettingType t)
{
    switch (t) {
    case SettingType::Boolean:
    case SettingType::Integer:
    case SettingType::Colour:
        return QStringLiteral("INTEGER");
    case SettingType::Text:
    case SettingType::Date:
        return QStringLiteral("TEXT");
    case SettingType::Version:
        // A version text ("4.31") and the number 0 are both kept as written.
        break;
    }
    return QString();
}

}  // namespace

QStringList store_tables()
{
    QStringList out;
    for (const ListTable& t : list_tables)
        out << QString::fromUtf8(t.name);
    out << QString::fromUtf8(settings_table);
    return out;
}

QList<StoreColumn> store_columns(const QString& table)
{
    QList<StoreColumn> out;
    // Any name that is neither the settings table nor one of list_tables falls through to the
    // empty list at the end.
    if (table == QString::fromUtf8(settings_table)) {
        for (const SettingField& f : settings_fields())
            out << StoreColumn{QString::fromUtf8(f.name), declared_type(f.type)};
        return out;
    }
    for (const ListTable& t : list_tables) {
        if (table == QString::fromUtf8(t.name))
            return {{sort_column, QStringLiteral("INTEGER")},
                    {QString::fromUtf8(t.second), QStringLiteral("TEXT")},
                    {QString::fromUtf8(t.third), QString::fromLatin1(t.third_type)}};
    }
    return out;
}

QString store_table_sql(const QString& table)
{
    QStringList columns;
    for (const StoreColumn& c : store_columns(table))
        columns << (c.type.isEmpty() ? platform::Connection::quote(c.name)
                                     : platform::Connection::quote(c.name) + u' ' + c.type);
    return QStringLiteral("CREATE TABLE ") + platform::Connection::quote(table) + QStringLiteral(" (") +
           columns.join(QStringLiteral(", ")) + u')';
}

platform::Connection& db_conn() { return store().conn; }
platform::Recordset& rs_airport() { return store().airport; }
platform::Recordset& rs_autodecode() { return store().autodecode; }
platform::Recordset& rs_company() { return store().company; }
platform::Recordset& rs_abbrev() { return store().abbrev; }
platform::Recordset& rs_translation() { return store().translation; }
platform::Recordset& rs_data() { return store().data; }
platform::Recordset& rs_settings() { return store().settings; }

bool open_table(platform::Recordset& rs, platform::Connection& conn, const QString& table)
{
    if (!rs.open(conn, table))
        return false;
    // The settings recordset is only placed on its first row. The list tables are sorted by 順位
    // instead.
    if (table == QStringLiteral("設定"))
        rs.move_first();
    else
        rs.set_sort(sort_column);
    return true;
}

bool open_database()
{
    Store& s = store();
    if (!s.conn.open(program_path(QStringLiteral("kolde.mdb")), QString::fromLatin1(database_password)))
        return false;
    // This array must follow store_tables() order, airport through data and then settings; there
    // are seven pointers for seven names.
    platform::Recordset* const order[] = {&s.airport, &s.autodecode, &s.company, &s.abbrev,
                                          &s.translation, &s.data, &s.settings};
    const QStringList tables = store_tables();
    // The first table that fails to open returns false at once. The connection stays open and the
    // later recordsets stay closed.
    for (int i = 0; i < tables.size(); ++i) {
        if (!open_table(*order[i], s.conn, tables[i]))
            return false;
    }
    return true;
}

void close_database()
{
    auto& holder = store_holder();
    // If no Store exists yet, nothing happens, so closing never creates a Store just to close it.
    if (!holder)
        return;
    Store& s = *holder;
    for (platform::Recordset* rs :
         {&s.airport, &s.autodecode, &s.company, &s.abbrev, &s.translation, &s.data, &s.settings})
        rs->close();
    s.conn.close();
}

void release_store()
{
    close_database();
    store_holder().reset();
}

bool save_shared_list(platform::Recordset& rs, const QStringList& other_columns,
                      const QList<QList<platform::Value>>& rows)
{
    QList<QList<platform::Value>> numbered;
    numbered.reserve(rows.size());
    int n = 0;
    // Prepends a running 順位: rows {A, x} and {B, y} become {1, A, x} and {2, B, y}.
    for (const auto& row : rows) {
        QList<platform::Value> r{platform::Value(++n)};
        r += row;
        numbered << r;
    }
    return save_ranked_list(rs, other_columns, numbered);
}

bool save_ranked_list(platform::Recordset& rs, const QStringList& other_columns,
                      const QList<QList<platform::Value>>& ranked_rows)
{
    const QString table = rs.table();
    // Returns false without writing when the recordset was never opened on a table or the
    // connection is closed.
    if (table.isEmpty() || !db_conn().is_open())
        return false;
    QStringList columns{sort_column};
    columns += other_columns;
    if (!platform::save_list(db_conn(), table, columns, ranked_rows))
        return false;
    // This reopen is reached only after a successful save. It reloads the new rows sorted by 順位.
    return open_table(rs, db_conn(), table);
}

QByteArray registered_picture(platform::Recordset& pictures, const QString& name)
{
    // A linear scan from the first row: the first row whose non-null 名称 equals name wins. The
    // cursor is left on that row, or at eof if none matches.
    pictures.move_first();
    while (!pictures.eof()) {
        const platform::Value v = pictures.field(QStringLiteral("名称"));
        if (!v.is_null() && v.to_text() == name) {
            const qint64 size = pictures.actual_size(QStringLiteral("データ"));
            // A size of zero or less gives empty bytes without reading the field.
            return size > 0 ? pictures.get_chunk(QStringLiteral("データ"), size) : QByteArray();
        }
        pictures.move_next();
    }
    return QByteArray();
}

}  // namespace kolde_sub

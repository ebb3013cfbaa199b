// Storing what the update site sends. A download replaces its target only
// when it is sound: the transfer completed, the body is not empty and is not
// an error page (text beginning with "<"). It is written to a temporary
// file beside the target and renamed over it, so a target is never left
// half written.
#pragma once

#include "platform/store.h"
#include "platform/transfer.h"

#include <QString>

#include <functional>
#include <optional>

namespace kolde_sub {

// A text reply counts as an answer when it is not empty and does not begin
// with "<".
[[nodiscard]] bool is_answer(const QString& reply);
// A reply is an error page when it is text beginning with "<"; a binary
// file whose first byte happens to be "<" is not.
[[nodiscard]] bool is_error_page(const QByteArray& body);
[[nodiscard]] bool is_good_download(const platform::TransferResult& r);
// The probe's reply: its text when it is an answer (the transfer completed
// and the body is neither empty nor an error page), none otherwise. A body
// that is only a byte-order mark is an answer with no text.
[[nodiscard]] std::optional<QString> probe_answer(const platform::TransferResult& r);

// What came of a download.
enum class Download {
    stored,       // target holds the body
    failed,       // the transfer failed: no connection, an error status, the time-out
    not_a_file,   // an answer came that is no file: empty, an error page, or longer
                  // than the transfer's size limit
    not_written,  // the body could not be written to target
};
// Fetches url as bytes and stores it in target when the download is good.
// Unless stored, target is as it was.
[[nodiscard]] Download download_to(platform::Transfer& transfer, const QString& url, const QString& target);

// True when path is a database that opens with the password, passes the
// engine's integrity check and holds its settings row.
[[nodiscard]] bool database_file_usable(const QString& path);

// Readies a downloaded database, open on conn (untrusted), to become the
// store. The program's own schema is tables alone, so every trigger and view
// the file brings is dropped (on an untrusted connection: none of them runs
// meanwhile). False when the file must not become the store: one cannot be
// dropped, anything but plain tables and their indexes is left, or a table
// the store opens is missing (a view stood in its place).
[[nodiscard]] bool strip_schema_code(platform::Connection& conn);

// What came of fetching the served database.
enum class ServedDatabase {
    fetched,       // target holds it, in the program's own tables
    not_fetched,   // the transfer failed; nothing was stored
    refused,       // what came is no database the program may use; nothing was stored
    not_stored,    // a file of the program folder could not be removed or written;
                   // nothing was stored
    not_prepared,  // the step given failed, or the file was damaged after it; no target
};
// Fetches the served database from url and makes target of it: it must open
// with the password, be sound, keep its settings row, run no code of its own
// (strip_schema_code) and copy whole into the program's own tables (the
// columns and types the store declares, nothing more). A column is found
// under its name as the engine finds it (ID is id); a list table that lacks
// one of its columns refuses the file, a settings field the file lacks stays
// empty. Anything else the file brings (constraints, indexes, options, other
// columns and tables) stays behind, and of the settings only the first row
// comes. The file is opened once; so is target, and when prepare is given it
// runs on target's connection once the rows are in, after which target must
// still pass the integrity check.
[[nodiscard]] ServedDatabase fetch_served_database(platform::Transfer& transfer, const QString& url,
                                                  const QString& target,
                                                  const std::function<bool(platform::Connection&)>& prepare = {});

// Removes the database file path together with its companions (journal,
// write-ahead log, shared-memory index), so that nothing of an earlier
// process can be rolled into a file written there later. True when none of
// them is left.
bool remove_database_file(const QString& path);

}  // namespace kolde_sub

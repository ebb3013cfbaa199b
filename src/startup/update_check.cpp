/*
 * Runs the on-request update check: it fetches the site's version file, decides from the reply and
 * the stored installed version what is on offer, logs that and tells the user in a message box.
 * run_update_check drives the flow, read_update_offer and version_reply_head classify the reply,
 * and the text functions build the messages. settings_readable must hold before any comparison is
 * made.
 */
#include "startup/update_check.h"

#include "startup/startup_sequence.h"
#include "platform/msg_box.h"
#include "platform/transfer.h"
#include "core/database.h"
#include "core/log.h"
#include "core/logging.h"
#include "core/settings.h"
#include "core/shared.h"

namespace kolde_sub {

namespace {

// The setting holding the installed program version, read both for the comparison and for the
// message text.
const SettingKey installed_field = key::program_version;

// The installed version as the user is told it: a stored text as it
// stands, a stored number as its shortest decimal text.
QString installed_version_text(const platform::Value& v)
{
    if (v.kind() == platform::Value::Kind::Text)
        return v.to_text();
    return version_text_of(version_number(v));
}

// True only when the settings recordset is open, has at least one record and has the
// installed-version field; otherwise the check fails instead of comparing against nothing.
bool settings_readable()
{
    platform::Recordset& rs = rs_settings();
    return rs.is_open() && rs.record_count() > 0 && rs.has_field(QString::fromUtf8(installed_field.name()));
}

// Shared failure path: logs the cancel, shows the failure notice and reports Failed.
UpdateCheckOutcome fail(QWidget* parent)
{
    write_log(QStringLiteral("CANCEL DOWNLOAD DUE TO NETWORK UNRELIABLE"));
    platform::msg_box(parent, platform::MsgIcon::Information, QStringLiteral(" 確認"), update_failed_text());
    return UpdateCheckOutcome::Failed;
}

}  // namespace

QString version_reply_head(const QString& reply)
{
    QString head = reply.left(4);
    // A four-character cut can end on the first half of a surrogate pair; dropping it keeps the
    // head whole, so "4.3" plus a high surrogate gives "4.3".
    if (head.size() == 4 && head.back().isHighSurrogate())
        head.chop(1);
    return head;
}

UpdateOffer read_update_offer(const QString& reply, float installed)
{
    // An error page or a first item that is no plain version is NoVersionFile before any number is
    // compared; otherwise only the head's number meets the installed one, through versions_equal.
    if (reply.startsWith(u'<') || !is_plain_version(parse_version_file(reply).program))
        return UpdateOffer::NoVersionFile;
    return versions_equal(version_number(version_reply_head(reply)), installed) ? UpdateOffer::SameVersion
                                                                              : UpdateOffer::OtherVersion;
}

QString latest_installed_text() { return QStringLiteral("最新版の KOLDE がインストールされています　　"); }

QString latest_installed_text(const QString& installed_version)
{
    return latest_installed_text() + QStringLiteral("\r\r                Version ") + installed_version;
}

QString update_offer_text(const QString& version)
{
    return QStringLiteral("KOLDE は Version ") + version + QStringLiteral(" にアップデートされています　　") +
           QStringLiteral("\r\r最新版はシステムのパッケージマネージャーからインストールしてください　　");
}

QString update_failed_text()
{
    return QStringLiteral("ネットワーク回線が不安定なため、ダウンロードすることができませんでした　　");
}

UpdateCheckOutcome run_update_check(platform::Transfer& transfer, const QString& base_url, QWidget* parent,
                                    const std::function<bool()>& abandoned)
{
    const platform::TransferResult result = transfer.get(base_url + QStringLiteral("/data/version.dat"));
    // The transfer is ended right after the reply and before abandoned() is asked, so nothing
    // stays under way on any path that follows.
    transfer.cancel();
    if (abandoned && abandoned())
        return UpdateCheckOutcome::Abandoned;
    // The site's error page, whatever its status, says that it has no
    // version file; only no reply at all (or any other unsuccessful one) is
    // a failure.
    const QString reply = platform::decode_text(result.body);
    const bool answered = result.ok || (result.status != 0 && reply.startsWith(u'<'));
    if (!answered || !settings_readable())
        return fail(parent);

    const QString head = version_reply_head(reply);
    // Read once: its number drives the comparison, its stored form (text or number) the
    // SameVersion message.
    const platform::Value installed = setting(installed_field);
    switch (read_update_offer(reply, version_number(installed))) {
    case UpdateOffer::NoVersionFile:
        write_log(QStringLiteral("NOT FOUND FILES ON FTP SERVER"));
        platform::msg_box(parent, platform::MsgIcon::Information, QStringLiteral(" 情報"), latest_installed_text());
        return UpdateCheckOutcome::Told;
    case UpdateOffer::SameVersion:
        write_log(QStringLiteral("ALREADY INSTALLED LATEST VERSION"));
        platform::msg_box(parent, platform::MsgIcon::Information, QStringLiteral(" 情報"),
                          latest_installed_text(installed_version_text(installed)));
        return UpdateCheckOutcome::Told;
    case UpdateOffer::OtherVersion:
        break;
    }
    write_log(QStringLiteral("FOUND LATEST VERSION ON FTP SERVER"));
    // The version shown is the reply's head, the same text whose number was compared, not the
    // parsed first item.
    platform::msg_box(parent, platform::MsgIcon::Information, QStringLiteral(" 確認"), update_offer_text(head));
    return UpdateCheckOutcome::Told;
}

}  // namespace kolde_sub

/*
 * Builds the texts and checks used when the main window starts: the list of work files left by an
 * earlier run and their removal, the banner, the display form of a version number, the reading of
 * the update site's version reply, and the console notice of a newer version. The functions keep
 * no state between calls. The version that classify_version_reply writes to site_version can be
 * turned into text with version_display_text and then passed to the notice.
 */
#include "start_text.h"

#include "core/shared.h"
#include "startup/startup_sequence.h"

#include <QFile>

#include <charconv>

namespace kolde_sub {

QStringList work_file_names()
{
    QStringList names{QStringLiteral("data/sequence.dat"), QStringLiteral("data/figure.dat")};
    // The hours 0 to 23 are padded to two digits, so h = 7 gives data/07.dat and the list holds 26
    // names in all.
    for (int h = 0; h < 24; ++h)
        names << QStringLiteral("data/%1.dat").arg(h, 2, 10, QLatin1Char('0'));
    return names;
}

void delete_work_files()
{
    for (const QString& name : work_file_names()) {
        const QString path = program_path(name);
        if (file_exists(path))
            QFile::remove(path);
    }
}

QString banner_text(const QString& version)
{
    const QString rule = QStringLiteral("_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/_/");
    return rule + QStringLiteral("\r\r") + QStringLiteral("   KOLDE / AVIATION WEATHER AUTOMATIC DECODER   ") +
           QStringLiteral("\r\r") + QStringLiteral("       Weather reports for Japan    Version ") + version +
           QStringLiteral("\r\n\r") + rule;
}

QString version_display_text(float version)
{
    char buf[64];
    // With no format given, to_chars writes the shortest text that reads back as the same float,
    // so 4.32f gives 4.32. Upper-casing changes only an exponent letter: 1e+20 becomes 1E+20.
    const auto res = std::to_chars(buf, buf + sizeof buf, version);
    if (res.ec != std::errc())
        return QString::number(static_cast<double>(version));
    return QString::fromLatin1(buf, res.ptr - buf).toUpper();
}

VersionReply classify_version_reply(const std::optional<QString>& answer, float installed, float* site_version)
{
    // Zeroed first, so every early return leaves 0 in it.
    if (site_version)
        *site_version = 0.0f;
    if (!answer || answer->startsWith(u'<'))
        return VersionReply::NoAnswer;
    // Only a plain number announces a version, as at the start-up and in the
    // update check: a garbled file is not read as version 0, -4.31 or 1000.
    QString program = parse_version_file(*answer).program;
    if (!is_plain_version(program))
        return VersionReply::NoVersion;
    if (program.startsWith(QChar(0xFEFF)))
        program.remove(0, 1);
    const float site = version_number(program);
    if (site_version)
        *site_version = site;
    return versions_equal(site, installed) ? VersionReply::Same : VersionReply::Differs;
}

QString update_notice_text(const QString& version)
{
    return QStringLiteral("\r\nNow you can download a latest version ") + version +
           QStringLiteral("\r\nTo install it, use the package manager of the system.") +
           QStringLiteral("\r\n\r\nTo continue, hit ENTER key. \r\n");
}

}  // namespace kolde_sub

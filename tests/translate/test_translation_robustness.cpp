// Reports as they may come off the network: real-looking observations with
// groups cut, doubled, swapped, truncated and filled with junk. Every one
// must end with a translation (never the fixed failure text), within a
// number of steps bounded by its groups, without reading out of range (the
// sanitizer build runs this too, on fewer inputs).
#include "translation_support.h"

#include "report_sim.h"
#include "translate/translation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC signals an AddressSanitizer build through __SANITIZE_ADDRESS__ and Clang through
// __has_feature, so each branch checks one of the two, and a compiler offering neither gets the
// full count.
constexpr int default_inputs = 60000;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr int default_inputs = 60000;
#else
constexpr int default_inputs = 200000;
#endif
#else
constexpr int default_inputs = 200000;
#endif

// KOLDE_TRANSLATION_INPUTS overrides the number of inputs.
int input_count()
{
    // A value that atoi reads as zero or less, including one that is not a number, falls back to
    // the default count.
    if (const char* env = std::getenv("KOLDE_TRANSLATION_INPUTS")) {
        const int n = std::atoi(env);
        if (n > 0)
            return n;
    }
    return default_inputs;
}

// Long reports with trends, remarks and several runway ranges, so that cut and swapped groups land
// among many kinds of neighbour.
const char* const hand_made[] = {
    "27010KT 240V300 0800 R34L/1200U R16R/0600V1000U -SHRA BR FEW/// BKN015CB M02/M05 Q1008 BECMG TL0630 27015G25KT "
    "TSRA 3000 RMK 1CU015 3SC030 1TCU020 A2992 SLP013 TSB1215 RAB05E30 LIGHTNING NE VIS SW-NW 3000",
    "AUTO VRB03KT CAVOK 15/08 A2992 RMK AO2 P0012 60025 T01230045 10150 20100 56012 401501010 P/RR WS R34L "
    "CIG 005V010 $ MAX WIND 35KT FOG ON 34L YELLOW SAND",
    "CALM 3SM R28L/1000V1600FT R28R/P6000FT +TSRA VCSH SCT008 OVC015TCU 25/24 A2970 TEMPO FM0800 TL0900 4000 TSRA "
    "RMK 5CB008 RAE0610 SNB05 DZE45 TCU SW CB OHD FG S RA N",
    "05005MPS 5KM NSC 10/05 Q1010 NOSIG RMK A2990",
    "00000KT SKC 05/M01 Q1030 FCST BECMG 3000",
    "34005KT 0100 FG VV001 10/10 Q1010 BECMG 0800 BR",
    "15003G12MPS 9999 0400W R05/P6000FT/N R31/1300VP1800U FG R06/0600N 01/M01 Q0992 TEMPO -SHRA CAVOK "
    "RMK FG ON RWY34R VIS REDUCED TO EAST OVER ANGEL B773",
    "VRB02MPS 1 1/2SM BR 15/14 A2992",
};

// Entries with a blank inside, such as "FOG ON", go in as one list item but become two groups once
// the list is joined.
const char* const keywords[] = {
    "RMK",  "BECMG", "TEMPO", "NOSIG", "FCST", "TL",   "FM",   "SLP",  "SLPNO", "VIS", "CIG",    "WS",
    "LIGHTNING", "AUTO", "CALM", "CAVOK", "SKC",  "VV",   "P",    "T",    "FOG ON", "MAX WIND", "LAST",
    "FIRST", "///",   "//////", "R/",   "/",    "V",    "KT",   "G",    "M",   "A",      "9999", "E",
    "TSB",  "RAB",   "RAE",  "P/RR", "$",    "YELLOW SAND", "1",  "T1",   "4",   "5",      "P0",   "R34L/",
};

// Letters that reports use, and some they never should.
const QString junk_letters =
    QStringLiteral("ABCDEFGKLMNOPQRSTUVWXYZ0123456789/+-$.  \n\r\tー　：℃°\x7f");

// All randomness comes from one seeded engine, so the same seed and input count give the same
// inputs on every run; the test also draws bases, sources, codes and times from it.
class Mutator {
public:
    explicit Mutator(unsigned seed) : rng_(seed) {}

    // Returns 0 when n is 0 or less, so callers on an empty list never build a distribution whose
    // range would be empty.
    int below(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // The length is drawn from 0 to max_length, so junk(12) can be empty, which joins into a
    // doubled blank.
    QString junk(int max_length)
    {
        QString out;
        for (int i = below(max_length + 1); i > 0; --i)
            out += junk_letters[below(static_cast<int>(junk_letters.size()))];
        return out;
    }

    QString mutate(const QString& report)
    {
        // Splitting on a single blank keeps empty groups, so doubled blanks survive a round trip
        // through split and join.
        QStringList groups = report.split(u' ');
        for (int changes = 1 + below(4); changes > 0; --changes) {
            // Read again on each change because the previous one may have grown or shrunk the
            // list.
            const int n = static_cast<int>(groups.size());
            // This is 0 for an empty list; cases that index the list check n first, and inserting
            // cases draw their own position from 0 to n so the end is reachable.
            const int i = below(n);
            switch (below(9)) {
            case 0:  // drop a group
                if (n > 0)
                    groups.removeAt(i);
                break;
            case 1:  // double a group
                if (n > 0)
                    groups.insert(i, groups[i]);
                break;
            case 2:  // swap two groups
                // The second index may equal i, which leaves the list as it was.
                if (n > 1)
                    groups.swapItemsAt(i, below(n));
                break;
            case 3:  // cut a group short
                // The new length runs from 0 to the full size, so the group may become empty.
                if (n > 0)
                    groups[i].truncate(below(static_cast<int>(groups[i].size()) + 1));
                break;
            case 4:  // a junk group
                groups.insert(below(n + 1), junk(12));
                break;
            case 5:  // a keyword where it does not belong
                groups.insert(below(n + 1), QString::fromUtf8(keywords[below(std::size(keywords))]));
                break;
            case 6:  // one character changed
                // The new character may be a blank or a line break, which splits the group in the
                // joined text.
                if (n > 0 && !groups[i].isEmpty())
                    groups[i][below(static_cast<int>(groups[i].size()))] =
                        junk_letters[below(static_cast<int>(junk_letters.size()))];
                break;
            case 7:  // blanks doubled or a group glued to the next
                // Gluing removes the next group, so the list is one shorter afterwards.
                if (n > 1 && i + 1 < n) {
                    if (below(2))
                        groups[i] += QStringLiteral(" ");
                    else
                        groups[i] += groups.takeAt(i + 1);
                }
                break;
            default: {  // the whole text cut off
                QString text = groups.join(u' ');
                // The cut may fall anywhere, from an empty text up to the whole text.
                text.truncate(below(static_cast<int>(text.size()) + 1));
                groups = text.split(u' ');
                break;
            }
            }
        }
        return groups.join(u' ');
    }

    QString time()
    {
        // One draw in six gives pure junk. One gives four digits from 0000 to 2399, for example 75
        // becomes "0075", possibly followed by a junk character. The rest give hours and minutes
        // followed by one of Z, I, R or K.
        switch (below(6)) {
        case 0:
            return junk(6);
        case 1:
            return QString::number(below(2400)).rightJustified(4, u'0') + junk(1);
        default:
            return QString::number(below(24)).rightJustified(2, u'0') + QString::number(below(60)).rightJustified(2, u'0') +
                   QStringLiteral("ZIRK")[below(4)];
        }
    }

private:
    std::mt19937 rng_;
};

// Bodies of the report simulator's observations at a few stations and times.
std::vector<QString> base_reports()
{
    std::vector<QString> out;
    for (const char* r : hand_made)
        out.push_back(QString::fromUtf8(r));
    const auto& stations = kolde_site::report_sim::stations();
    const auto start = std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 40));
    // Every seventh station at ten hours (0, 5, …, 45), each scaled by 13, so the times spread
    // over about 24 days.
    for (size_t i = 0; i < stations.size(); i += 7) {
        for (int h = 0; h < 48; h += 5) {
            const std::string file = kolde_site::report_sim::metar_file(stations[i], start + std::chrono::hours(h * 13));
            const QString line = QString::fromStdString(file).section(u'\n', 1, 1);
            // The text after the first 13 characters is used as the body, and shorter lines would
            // give nothing to mutate.
            if (line.size() > 13)
                out.push_back(line.mid(13));
        }
    }
    return out;
}

// Only line feed, carriage return and tab are turned into blanks, and empty parts are skipped, so
// doubled blanks do not raise the bound.
int group_count(const QString& body)
{
    QString text = body;
    for (QChar& c : text)
        if (c == u'\n' || c == u'\r' || c == u'\t')
            c = u' ';
    return static_cast<int>(text.split(u' ', Qt::SkipEmptyParts).size());
}

TEST(TranslationRobustness, MutatedReportsEndWithATranslation)
{
    const std::vector<QString> bases = base_reports();
    // The eight hand-made reports alone fail this, so it checks that the simulator contributed.
    ASSERT_GT(bases.size(), 50u);
    const QString untranslatable = QString::fromUtf8(kolde_sub::untranslatable_text);
    // Includes a code missing from the test airports, an empty code and a lower-case code with a
    // leading blank.
    const QStringList codes = {QStringLiteral("RJTT"), QStringLiteral("RJTY"), QStringLiteral("RJXX"), QString(),
                               QStringLiteral(" rj")};
    // Malformed and empty differences sit beside real ones.
    const QStringList differences = {QStringLiteral("+9"), QStringLiteral("-5"), QStringLiteral("±0"),
                                     QStringLiteral("+12"), QStringLiteral("+13"), QStringLiteral("abc"), QString()};

    Mutator m(20111130);
    int yields = 0;
    int bound = 0;
    int translated = 0;
    int failed = 0;
    const int inputs = input_count();
    for (int n = 0; n < inputs; ++n) {
        const QString body = m.mutate(bases[m.below(static_cast<int>(bases.size()))]);
        kolde_sub::TranslationSources s =
            kolde_test::test_sources(m.below(2) == 1, differences[m.below(static_cast<int>(differences.size()))]);
        // Every loop of the translation yields once per group it reads; far
        // more yields than groups would be a loop that does not end.
        yields = 0;
        // For example, "27010KT 9999 FEW020" has 3 groups, so the bound is 6 and the seventh yield
        // throws.
        bound = group_count(body) + 3;
        // The lambda captures yields and bound by reference, which is why both are reset before
        // every translation.
        s.yield = [&] {
            if (++yields > bound)
                throw std::runtime_error("no end");
            return true;
        };
        const QString code = codes[m.below(static_cast<int>(codes.size()))];
        const QString time = m.time();
        kolde_sub::Translation t;
        try {
            t = kolde_sub::translate_observation(code, time, body, s);
        } catch (const std::exception& e) {
            // FAIL returns from the test, so the first exception ends the whole run.
            FAIL() << e.what() << " after " << yields << " yields: [" << body.toStdString() << "]";
        }
        if (t.text == untranslatable) {
            // Only the first five such bodies are printed, but failed counts them all.
            if (++failed <= 5)
                ADD_FAILURE() << "[" << body.toStdString() << "] gave the fixed text";
            continue;
        }
        ++translated;
        ASSERT_TRUE(t.text.startsWith(QStringLiteral("*** ")) && t.text.endsWith(QStringLiteral("\r\n")))
            << "[" << body.toStdString() << "] gave [" << t.text.toStdString() << "]";
    }
    // No group of a report, however garbled, leaves it untranslated.
    EXPECT_EQ(failed, 0);
    // This holds only if no input gave the fixed text, because each of those skips the count.
    EXPECT_EQ(translated, inputs);
}

}  // namespace

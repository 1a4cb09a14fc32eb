// The updater module's parts on their own: version order, feed reading, the
// address rule, download names and signature checks.

#include "TestKeys.h"
#include "update/engine/AppcastParser.h"
#include "update/engine/DownloadNaming.h"
#include "update/engine/Ed25519Verifier.h"
#include "update/engine/ReleaseNotesDocument.h"
#include "update/engine/UpdateSettings.h"
#include "update/engine/UrlPolicy.h"
#include "update/engine/VersionComparator.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <random>
#include <vector>

// Each private slot runs as one QtTest test. A slot that has a matching _data slot runs once for
// each row that slot adds, and reads the row's columns through QFETCH.
class TestUpdateEngine : public QObject {
    Q_OBJECT

private slots:
    void versionOrder_data();
    void versionOrder();
    void versionOrderIsAStrictWeakOrdering();
    void parsesElementAndEnclosureFields_data();
    void parsesElementAndEnclosureFields();
    void parserSkipsItemsWithoutVersionAndResolvesAddresses();
    void parserRejectsMalformedFeeds_data();
    void parserRejectsMalformedFeeds();
    void urlPolicy_data();
    void urlPolicy();
    void urlPolicyFromOrigin_data();
    void urlPolicyFromOrigin();
    void safeFileName_data();
    void safeFileName();
    void candidateNames_data();
    void candidateNames();
    void signatures();
    void settingsFile_data();
    void settingsFile();
    void releaseNotesLoadNothingTheyReferTo();

private:
    // The signature test signs and verifies with this one key pair. It expects a second TestKeys
    // to have a different public key, which must then fail with Mismatch.
    TestKeys mKeys;
};

// Each row gives two version strings and the sign Compare(a, b) must return: -1, 0 or 1. The rows
// cover zero padding, numeric comparison of number parts, pre-release letters ranking below the
// release, and text that is no well-formed version.
void TestUpdateEngine::versionOrder_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("expected");
    QTest::newRow("equal") << "1.1.0"
                           << "1.1.0" << 0;
    QTest::newRow("missing zero equals") << "1.0"
                                         << "1.0.0" << 0;
    QTest::newRow("two missing zeros") << "2"
                                       << "2.0.0" << 0;
    QTest::newRow("minor") << "1.0"
                           << "1.1" << -1;
    // Number parts compare as numbers: 10 > 9 puts "1.10" above "1.9", although a plain text
    // comparison would put it below.
    QTest::newRow("numeric, not text") << "1.10"
                                       << "1.9" << 1;
    QTest::newRow("patch above shorter") << "1.0.1"
                                         << "1.0" << 1;
    QTest::newRow("major wins") << "2.0"
                                << "1.99.99" << 1;
    // A letter part marks a pre-release, so the bare "1.0" ranks above "1.0b1". The "padded
    // release" row below shows this still holds when the zero is padded.
    QTest::newRow("release above beta") << "1.0"
                                        << "1.0b1" << 1;
    QTest::newRow("beta order") << "1.0b1"
                                << "1.0b2" << -1;
    QTest::newRow("beta numbers numeric") << "1.0b10"
                                          << "1.0b2" << 1;
    QTest::newRow("alpha below beta") << "1.0a5"
                                      << "1.0b1" << -1;
    QTest::newRow("rc below release") << "1.1.0rc1"
                                      << "1.1.0" << -1;
    QTest::newRow("padded release above beta") << "1.0"
                                               << "1.0.0b1" << 1;
    // In the third part, the number 1 outranks the letters "b", so any numbered patch is above a
    // lettered one.
    QTest::newRow("number above letters") << "1.0.1"
                                          << "1.0.b" << 1;
    QTest::newRow("leading zeros") << "01.002"
                                   << "1.2" << 0;
    // These numbers are past the 64-bit range and differ only in their last digit. Compare must
    // still order them by value.
    QTest::newRow("beyond 64 bits") << "1.99999999999999999999999"
                                    << "1.99999999999999999999998" << 1;
    QTest::newRow("separators alike") << "1.0 beta"
                                      << "1.0_beta" << 0;
    // Everything from the dash on is dropped, so a build tag after "1.5.5-" leaves the version
    // equal to "1.5.5".
    QTest::newRow("build after dash ignored") << "1.5.5-335d3e2"
                                              << "1.5.5" << 0;
    QTest::newRow("empty below any") << ""
                                     << "0.1" << -1;
    // Letter parts compare as text, so "beta" sorts above "alpha" because 'b' > 'a'.
    QTest::newRow("letters compare as text") << "1.0beta"
                                             << "1.0alpha" << 1;
    QTest::newRow("running version") << "1.2.0"
                                     << "1.1.0" << 1;
    // Text that is no well-formed version still has one place in the order.
    QTest::newRow("trailing period") << "1."
                                     << "1.0" << 0;
    // An empty part between two periods counts as 0, so "1..1" equals "1.0.1". The next row then
    // puts it above "1.0".
    QTest::newRow("empty part counts as zero") << "1..1"
                                               << "1.0.1" << 0;
    QTest::newRow("empty part below one") << "1.0"
                                          << "1..1" << -1;
    // A lone dash and a lone ';' both reduce to the same thing and compare equal.
    QTest::newRow("dash and separator alike") << "-"
                                              << ";" << 0;
    // These three rows chain: "0" < " " and " " < ".1", and so "0" < ".1" as well, which the last
    // row checks directly.
    QTest::newRow("zero below a space") << "0"
                                        << " " << -1;
    QTest::newRow("space below a number") << " "
                                          << ".1" << -1;
    QTest::newRow("zero below point one") << "0"
                                          << ".1" << -1;
}

// Each row is checked both ways. A row expecting 1 also proves that Compare(b, a) gives -1, and a
// row expecting 0 is checked to be symmetric.
void TestUpdateEngine::versionOrder() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, expected);
    QCOMPARE(VersionComparator::Compare(a, b), expected);
    // The order is the same read the other way round.
    QCOMPARE(VersionComparator::Compare(b, a), -expected);
}

// This builds a matrix of every pairwise comparison over fixed edge cases plus random strings. It
// checks reflexivity and antisymmetry on every pair, and transitivity on every triple that runs in
// non-descending order.
void TestUpdateEngine::versionOrderIsAStrictWeakOrdering() {
    // Which feed item counts as newest must not depend on the feed's order:
    // over any text, the comparison is antisymmetric and transitive, and
    // "equal" is an equivalence. Short strings from a small alphabet meet
    // the odd cases (empty parts, lone separators, dashes) often.
    const QStringList alphabet{"0", "1", "2", "9", "0", "1", ".",      ".",      "-",
                               ";", " ", "_", "a", "b", "B", "\u00e9", "\u0663", "x"};
    // The seed is fixed so a failure repeats with the same strings on the same standard library,
    // and the message names the strings.
    std::mt19937 random(20240612);
    std::uniform_int_distribution<int> length(0, 6);
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    // The edge cases from versionOrder_data always take part. Random strings of length 0 to 6 fill
    // the list up to 220 entries, and duplicates and further empty strings are allowed.
    QStringList versions{"-", ";", "1.0", "1.", "1..1", "0", " ", ".1", "", "1.0b1", "1.0.0"};
    while (versions.size() < 220) {
        QString text;
        for (int n = length(random); n > 0; --n)
            text += alphabet.at(pick(random));
        versions.append(text);
    }

    const qsizetype count = versions.size();
    // With 220 strings the matrix holds 48,400 results. It is filled once so the triple loop, up
    // to about 10.6 million lookups, never calls Compare again.
    std::vector<int> order(size_t(count * count));
    // Row-major index i * count + j. It returns a reference so the same accessor both stores and
    // reads results.
    auto at = [&](qsizetype i, qsizetype j) -> int & { return order[size_t(i * count + j)]; };
    auto show = [&](qsizetype i) { return QStringLiteral("\"%1\"").arg(versions.at(i)); };
    for (qsizetype i = 0; i < count; ++i) {
        for (qsizetype j = 0; j < count; ++j) {
            const int result = VersionComparator::Compare(versions.at(i), versions.at(j));
            // Results must be exactly -1, 0 or 1, because the antisymmetry check negates them and
            // the transitivity check compares against the literal -1.
            QVERIFY(result >= -1 && result <= 1);
            at(i, j) = result;
        }
    }
    for (qsizetype i = 0; i < count; ++i) {
        // Every string must be equal to itself. Duplicated random strings make this hold across
        // separate indices too.
        QVERIFY2(at(i, i) == 0, qPrintable(show(i)));
        // Compare(j, i) must be the exact negation of Compare(i, j) for every pair, including
        // pairs that are equal.
        for (qsizetype j = 0; j < count; ++j)
            QVERIFY2(
                at(i, j) == -at(j, i),
                qPrintable(QStringLiteral("not antisymmetric: %1 and %2").arg(show(i), show(j))));
    }
    // a <= b and b <= c give a <= c, equal only when both steps are equal.
    for (qsizetype i = 0; i < count; ++i) {
        // Only pairs with i <= j are kept. Worked case: i = "1.0", j = "1.0.0", k = "1.0.1" gives
        // at(i, j) = 0 and at(j, k) = -1, so at(i, k) must be -1.
        for (qsizetype j = 0; j < count; ++j) {
            if (at(i, j) > 0)
                continue;
            for (qsizetype k = 0; k < count; ++k) {
                if (at(j, k) > 0)
                    continue;
                // The chain is equal only when both steps are equal. Any strict step makes the
                // ends strictly ordered, which covers transitivity of both equality and less-than.
                const int expected = at(i, j) == 0 && at(j, k) == 0 ? 0 : -1;
                if (at(i, k) != expected)
                    QFAIL(qPrintable(QStringLiteral("not transitive: %1, %2, %3")
                                         .arg(show(i), show(j), show(k))));
            }
        }
    }
}

// The same item is written three ways: as sparkle elements, as enclosure attributes, and as both
// with conflicting values. Every row must parse to the identical field values checked in
// parsesElementAndEnclosureFields.
void TestUpdateEngine::parsesElementAndEnclosureFields_data() {
    QTest::addColumn<QByteArray>("item");
    // The signature is only carried through as text and compared verbatim. Nothing in this test
    // verifies it.
    const QByteArray signature = "c2lnbmF0dXJl";
    QTest::newRow("elements") << QByteArray(
        "<title>Hushtray 1.2</title>"
        "<sparkle:version>1.2.0</sparkle:version>"
        "<sparkle:shortVersionString>1.2</sparkle:shortVersionString>"
        "<sparkle:releaseNotesLink>notes/1.2.html</sparkle:releaseNotesLink>"
        "<sparkle:minimumSystemVersion>10.7</sparkle:minimumSystemVersion>"
        "<enclosure url=\"https://example.org/Hushtray-1.2.tar.gz\" length=\"1234\" "
        "type=\"application/octet-stream\" sparkle:edSignature=\"" +
        signature + "\"/>");
    QTest::newRow("enclosure attributes")
        << QByteArray("<title>Hushtray 1.2</title>"
                      "<sparkle:releaseNotesLink>notes/1.2.html</sparkle:releaseNotesLink>"
                      "<sparkle:minimumSystemVersion>10.7</sparkle:minimumSystemVersion>"
                      "<enclosure url=\"https://example.org/Hushtray-1.2.tar.gz\" length=\"1234\" "
                      "sparkle:version=\"1.2.0\" sparkle:shortVersionString=\"1.2\" "
                      "sparkle:edSignature=\"" +
                      signature + "\"/>");
    // The enclosure's attributes say "0.9" here. The parsed item must still report 1.2.0 and 1.2
    // taken from the elements.
    QTest::newRow("elements win over attributes")
        << QByteArray("<title>Hushtray 1.2</title>"
                      "<sparkle:version>1.2.0</sparkle:version>"
                      "<sparkle:shortVersionString>1.2</sparkle:shortVersionString>"
                      "<sparkle:releaseNotesLink>notes/1.2.html</sparkle:releaseNotesLink>"
                      "<sparkle:minimumSystemVersion>10.7</sparkle:minimumSystemVersion>"
                      "<enclosure url=\"https://example.org/Hushtray-1.2.tar.gz\" length=\"1234\" "
                      "sparkle:version=\"0.9\" sparkle:shortVersionString=\"0.9 old\" "
                      "sparkle:edSignature=\"" +
                      signature + "\"/>");
}

// Wraps each row's item in an RSS channel that declares the sparkle namespace. The feed address is
// passed as the base URL for resolving relative links.
void TestUpdateEngine::parsesElementAndEnclosureFields() {
    QFETCH(QByteArray, item);
    const QByteArray xml = "<?xml version=\"1.0\"?>"
                           "<rss version=\"2.0\" "
                           "xmlns:sparkle=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
                           "<channel><title>Hushtray</title><item>" +
                           item + "</item></channel></rss>";
    QString error;
    const auto appcast = AppcastParser::Parse(
        xml, QUrl(QStringLiteral("https://example.org/feed/appcast.xml")), &error);
    QVERIFY2(appcast.has_value(), qPrintable(error));
    QCOMPARE(appcast->title, QStringLiteral("Hushtray"));
    QCOMPARE(appcast->items.size(), 1);
    const AppcastItem &parsed = appcast->items.front();
    QCOMPARE(parsed.title, QStringLiteral("Hushtray 1.2"));
    QCOMPARE(parsed.versionString, QStringLiteral("1.2.0"));
    // When a short version string is present it is what displayVersionString returns, rather than
    // the "1.2.0" in versionString.
    QCOMPARE(parsed.displayVersionString(), QStringLiteral("1.2"));
    QCOMPARE(parsed.fileURL, QUrl(QStringLiteral("https://example.org/Hushtray-1.2.tar.gz")));
    QCOMPARE(parsed.contentLength, 1234);
    QCOMPARE(parsed.edSignature, QStringLiteral("c2lnbmF0dXJl"));
    // With only an EdDSA signature in the item, signatureText returns that one.
    QCOMPARE(parsed.signatureText(), QStringLiteral("c2lnbmF0dXJl"));
    QCOMPARE(parsed.releaseNotesURL,
             QUrl(QStringLiteral("https://example.org/feed/notes/1.2.html")));
    QCOMPARE(parsed.minimumSystemVersion, QStringLiteral("10.7"));
}

// The namespace is bound to the prefix "s" instead of "sparkle", so fields must be matched by
// namespace URI. The first item has no version and must be dropped, leaving exactly one item.
void TestUpdateEngine::parserSkipsItemsWithoutVersionAndResolvesAddresses() {
    const QByteArray xml =
        "<rss version=\"2.0\" xmlns:s=\"http://www.andymatuschak.org/xml-namespaces/sparkle\">"
        "<channel>"
        "<item><title>no version</title><enclosure url=\"a.zip\" length=\"1\"/></item>"
        "<item><title><![CDATA[Two & more]]></title><s:version>2</s:version>"
        "<description><![CDATA[<p>Inline <b>notes</b></p>]]></description>"
        "<enclosure url=\"../files/b%20c.zip\" length=\"not a number\" "
        "s:dsaSignature=\"MC0CFQ==\" s:edSignature=\"ZWQ=\"/>"
        "<unknown><nested/></unknown></item>"
        "</channel></rss>";
    QString error;
    // From "/feed/a.xml", "../files/b%20c.zip" climbs to the root and gives "/files/b%20c.zip".
    // The encoded space stays encoded in toEncoded().
    const auto appcast =
        AppcastParser::Parse(xml, QUrl(QStringLiteral("http://127.0.0.1:8/feed/a.xml")), &error);
    QVERIFY2(appcast.has_value(), qPrintable(error));
    QCOMPARE(appcast->items.size(), 1);
    const AppcastItem &item = appcast->items.front();
    // The CDATA title comes through as text, with '&' kept literally.
    QCOMPARE(item.title, QStringLiteral("Two & more"));
    QCOMPARE(item.displayVersionString(), QStringLiteral("2"));
    QCOMPARE(item.fileURL.toEncoded(), QByteArray("http://127.0.0.1:8/files/b%20c.zip"));
    // A length attribute that is not a number yields -1 rather than a parse failure.
    QCOMPARE(item.contentLength, -1);
    // Markup inside the CDATA description is kept as text, not parsed as child elements. The
    // unknown nested element is skipped without error.
    QVERIFY(item.itemDescription.contains(QLatin1String("<b>notes</b>")));
    // A feed that still carries a DSA signature has that one logged.
    QCOMPARE(item.signatureText(), QStringLiteral("MC0CFQ=="));
}

// Each row fails in a different way: empty input, non-XML, broken XML, well-formed XML that is not
// RSS, RSS with no channel, content after the root element, and an undeclared namespace prefix.
void TestUpdateEngine::parserRejectsMalformedFeeds_data() {
    QTest::addColumn<QByteArray>("xml");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not xml") << QByteArray(R"({"version": "2.0"})");
    QTest::newRow("truncated") << QByteArray("<rss version=\"2.0\"><channel><item><title>x");
    QTest::newRow("mismatched tags") << QByteArray("<rss><channel></item></channel></rss>");
    QTest::newRow("not rss") << QByteArray("<html><body>Not found</body></html>");
    QTest::newRow("no channel") << QByteArray("<rss version=\"2.0\"></rss>");
    // The first document is complete, yet a second root element after "</rss>" must still make
    // Parse fail.
    QTest::newRow("junk after the feed") << QByteArray("<rss><channel/></rss><rss>");
    // The prefix "sparkle" is used here without any xmlns declaration.
    QTest::newRow("undeclared prefix")
        << QByteArray("<rss><channel><item><sparkle:version>2</sparkle:version></item>"
                      "</channel></rss>");
}

// Besides returning no value, Parse must fill the error text, and that text must stay on a single
// line with no '\n'.
void TestUpdateEngine::parserRejectsMalformedFeeds() {
    QFETCH(QByteArray, xml);
    QString error;
    QVERIFY(!AppcastParser::Parse(xml, QUrl(QStringLiteral("https://example.org/a.xml")), &error)
                 .has_value());
    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(QLatin1Char('\n')));
}

void TestUpdateEngine::urlPolicy_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https") << "https://updates.example.org/appcast.xml" << true;
    QTest::newRow("https upper case") << "HTTPS://updates.example.org/a" << true;
    QTest::newRow("http elsewhere") << "http://updates.example.org/appcast.xml" << false;
    QTest::newRow("http 127.0.0.1") << "http://127.0.0.1:8080/a.xml" << true;
    QTest::newRow("http 127.200.1.9") << "http://127.200.1.9/a.xml" << true;
    QTest::newRow("http ::1") << "http://[::1]:8080/a.xml" << true;
    QTest::newRow("http localhost") << "http://localhost:8080/a.xml" << true;
    QTest::newRow("http LocalHost") << "http://LocalHost/a.xml" << true;
    QTest::newRow("http 128.0.0.1") << "http://128.0.0.1/a.xml" << false;
    QTest::newRow("http 10.0.0.1") << "http://10.0.0.1/a.xml" << false;
    // This is a DNS name that merely starts with "127.0.0.1." and is not a loopback address, so
    // plain http to it is refused.
    QTest::newRow("http name starting with 127") << "http://127.0.0.1.example.org/a" << false;
    QTest::newRow("http localhost lookalike") << "http://localhost.example.org/a" << false;
    // The unspecified address :: is not loopback, so plain http to it is refused.
    QTest::newRow("http ::") << "http://[::]/a" << false;
    QTest::newRow("file") << "file:///etc/passwd" << false;
    // ftp is refused even to a loopback host, so only the http and https schemes can pass.
    QTest::newRow("ftp") << "ftp://127.0.0.1/a" << false;
    QTest::newRow("relative") << "appcast.xml" << false;
    QTest::newRow("no host") << "https:///a" << false;
}

void TestUpdateEngine::urlPolicy() {
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(UrlPolicy::IsAllowed(QUrl(url)), allowed);
}

// The origin narrows the rule. From an https origin only https targets pass, and even loopback
// http is refused. From a loopback origin, loopback http and https both pass, and other http does
// not.
void TestUpdateEngine::urlPolicyFromOrigin_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("allowed");
    QTest::newRow("https to https") << "https://a.org/feed"
                                    << "https://b.org/file" << true;
    QTest::newRow("https to local http") << "https://a.org/feed"
                                         << "http://127.0.0.1/x" << false;
    QTest::newRow("https to localhost") << "https://a.org/feed"
                                        << "http://localhost/x" << false;
    QTest::newRow("local to local") << "http://127.0.0.1:9/feed"
                                    << "http://[::1]:9/x" << true;
    QTest::newRow("local to https") << "http://127.0.0.1:9/feed"
                                    << "https://b.org/x" << true;
    QTest::newRow("local to http elsewhere") << "http://127.0.0.1:9/feed"
                                             << "http://b.org/x" << false;
}

void TestUpdateEngine::urlPolicyFromOrigin() {
    QFETCH(QString, origin);
    QFETCH(QString, url);
    QFETCH(bool, allowed);
    QCOMPARE(UrlPolicy::IsAllowedFrom(QUrl(origin), QUrl(url)), allowed);
}

// Each row maps a download URL to the file name SafeFileName must give. "hushtray-update" is the
// fallback whenever nothing usable remains.
void TestUpdateEngine::safeFileName_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("name");
    QTest::newRow("plain") << "https://x.org/d/Hushtray-1.2.0.tar.gz"
                           << "Hushtray-1.2.0.tar.gz";
    // The query is not part of the name, so its "/" cannot shorten or redirect the result.
    QTest::newRow("query ignored") << "https://x.org/d/app.zip?token=1/2"
                                   << "app.zip";
    QTest::newRow("encoded space") << "https://x.org/d/My%20App.zip"
                                   << "My App.zip";
    // Decoded "%2F" becomes '/', and only the text after the last one survives.
    // "..%2F..%2Fetc%2Fpasswd" therefore leaves just "passwd".
    QTest::newRow("encoded slashes") << "https://x.org/..%2F..%2Fetc%2Fpasswd"
                                     << "passwd";
    // Decoded backslashes become '_' and are not treated as separators, so ".." stays as plain
    // text inside the name.
    QTest::newRow("backslashes") << "https://x.org/a%5C..%5Cb.zip"
                                 << "a_.._b.zip";
    // Leading dots are removed, so "...hidden.zip" becomes "hidden.zip".
    QTest::newRow("leading dots") << "https://x.org/...hidden.zip"
                                  << "hidden.zip";
    // A last segment that decodes to "..", like an empty path, produces the fallback name.
    QTest::newRow("dot dot") << "https://x.org/a/%2E%2E"
                             << "hushtray-update";
    // The decoded newline and NUL each become a space: "a\nb\0c.zip" gives "a b c.zip".
    QTest::newRow("control characters") << "https://x.org/a%0Ab%00c.zip"
                                        << "a b c.zip";
    QTest::newRow("no file name") << "https://x.org/"
                                  << "hushtray-update";
    // 300 'a' plus ".tar.gz" (7 characters) comes out as 193 + 7 = 200 characters. The base is
    // shortened and the whole two-part suffix is kept.
    QTest::newRow("long name keeps suffix")
        << "https://x.org/" + QString(300, QLatin1Char('a')) + ".tar.gz"
        << QString(193, QLatin1Char('a')) + ".tar.gz";
}

void TestUpdateEngine::safeFileName() {
    QFETCH(QString, url);
    QFETCH(QString, name);
    QCOMPARE(DownloadNaming::SafeFileName(QUrl(url)), name);
}

// n = 0 gives the name unchanged. A larger n inserts " (n)" before the suffix, and ".tar.gz"
// counts as one suffix while "1.2" stays in the base.
void TestUpdateEngine::candidateNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("candidate");
    QTest::newRow("first is the name") << "a.zip" << 0 << "a.zip";
    QTest::newRow("numbered") << "a.zip" << 2 << "a (2).zip";
    QTest::newRow("tarball") << "Hushtray-1.2.tar.gz" << 1 << "Hushtray-1.2 (1).tar.gz";
    QTest::newRow("no suffix") << "update" << 1 << "update (1)";
}

void TestUpdateEngine::candidateNames() {
    QFETCH(QString, name);
    QFETCH(int, n);
    QFETCH(QString, candidate);
    QCOMPARE(DownloadNaming::Candidate(name, n), candidate);
}

// The data is 15 bytes repeated 1000 times, 15,000 in all. Each Result value is reached here:
// Valid, Mismatch for well-formed input that does not match, BadSignature, BadPublicKey and
// Unreadable.
void TestUpdateEngine::signatures() {
    using R = Ed25519Verifier::Result;
    const QByteArray data = QByteArray("Hushtray 1.2.0\n").repeated(1000);
    const QString key = mKeys.publicKeyBase64();
    const QString signature = mKeys.sign(data);
    auto verify = [](const QString &k, const QString &s, const QByteArray &d) {
        return Ed25519Verifier::Verify(k, s, reinterpret_cast<const uchar *>(d.constData()),
                                       d.size());
    };
    QCOMPARE(verify(key, signature, data), R::Valid);
    QByteArray altered = data;
    // One changed byte at offset 500 gives Mismatch, not BadSignature, since the signature text
    // itself is still well formed.
    altered[500] = 'X';
    QCOMPARE(verify(key, signature, altered), R::Mismatch);
    // Dropping only the last byte also gives Mismatch, so the whole length is covered by the
    // check.
    QCOMPARE(verify(key, signature, data.left(data.size() - 1)), R::Mismatch);
    TestKeys other;
    // A well-formed key from a different pair gives Mismatch, not BadPublicKey.
    QCOMPARE(verify(other.publicKeyBase64(), signature, data), R::Mismatch);
    QCOMPARE(verify(key, QStringLiteral("not base64!"), data), R::BadSignature);
    // A base64 Ed25519 signature encodes 64 bytes, so its first 40 characters are too short to be
    // one and count as BadSignature.
    QCOMPARE(verify(key, signature.left(40), data), R::BadSignature);
    // Both an unusable key string and an empty key give BadPublicKey before the data is looked at.
    QCOMPARE(verify(QStringLiteral("c2hvcnQ="), signature, data), R::BadPublicKey);
    QCOMPARE(verify(QString(), signature, data), R::BadPublicKey);
    QVERIFY(Ed25519Verifier::IsPublicKey(key));
    QVERIFY(!Ed25519Verifier::IsPublicKey(QString()));

    // VerifyFile must agree with Verify on the same bytes written to disk. A path that cannot be
    // read gives Unreadable, which is distinct from Mismatch.
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("update.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(data);
    file.close();
    QCOMPARE(Ed25519Verifier::VerifyFile(key, signature, file.fileName()), R::Valid);
    // A signature made over the bytes "other" is well formed but does not match the file, so the
    // result is Mismatch.
    QCOMPARE(Ed25519Verifier::VerifyFile(key, mKeys.sign("other"), file.fileName()), R::Mismatch);
    QCOMPARE(Ed25519Verifier::VerifyFile(key, signature, dir.filePath(QStringLiteral("none"))),
             R::Unreadable);
}

// Settings are read from an [Update] group. A row is valid only when FeedURL is present and
// absolute, and the feed column is the address expected back.
void TestUpdateEngine::settingsFile_data() {
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("feed");
    // The quotes keep ',' and ';' as part of the address, which must come back in full.
    QTest::newRow("quoted") << QByteArray("[Update]\nFeedURL=\"https://x.org/a,b;c.xml\"\n"
                                          "PublicEDKey=\"a2V5\"\n")
                            << true << "https://x.org/a,b;c.xml";
    QTest::newRow("unquoted") << QByteArray("[Update]\nFeedURL=https://x.org/a.xml\n") << true
                              << "https://x.org/a.xml";
    QTest::newRow("no feed") << QByteArray("[Update]\nPublicEDKey=a2V5\n") << false << "";
    QTest::newRow("relative feed") << QByteArray("[Update]\nFeedURL=appcast.xml\n") << false << "";
}

// Each row writes its own INI file into a fresh temporary directory. After the row check, every
// row also confirms that a file that does not exist is refused with an error.
void TestUpdateEngine::settingsFile() {
    QFETCH(QByteArray, ini);
    QFETCH(bool, valid);
    QFETCH(QString, feed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("update.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(ini);
    file.close();
    QString error;
    const auto settings = UpdateSettings::Read(path, &error);
    QCOMPARE(settings.has_value(), valid);
    if (valid)
        QCOMPARE(settings->feedUrl.toString(), feed);
    else
        QVERIFY(!error.isEmpty());
    QVERIFY(!UpdateSettings::Read(dir.filePath(QStringLiteral("missing.ini")), &error));
    // "missing" is also in the file name, so either the path or such wording in the error passes
    // this check.
    QVERIFY(error.contains(QLatin1String("missing")));
}

void TestUpdateEngine::releaseNotesLoadNothingTheyReferTo() {
    // Notes come from the network: an <img> naming a local file must not make
    // the updater read that file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("local.png"));
    // A real image is saved to disk so that loading it would succeed if anything tried.
    QImage red(8, 8, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(path));
    const QUrl local = QUrl::fromLocalFile(path);
    const QString html = QStringLiteral("<p>Notes</p><img src=\"%1\">").arg(local.toString());

    // Both documents are children of owner. Being declared after it on the stack, they are
    // destroyed first and leave its child list, so nothing is deleted twice.
    QObject owner;
    // A plain document would load it (this is what the notes are kept from).
    QTextDocument plain(&owner);
    plain.setHtml(html);
    // Calling size() lays the document out, which makes it ask for the image resource.
    plain.size();
    // This proves the plain document did read the file, so a null result for notes below means the
    // file was refused, not merely left unloaded.
    QVERIFY(!plain.resource(QTextDocument::ImageResource, local).isNull());

    ReleaseNotesDocument notes(&owner);
    // The second argument marks the text as HTML, so the markup is rendered.
    notes.setNotes(html, true);
    notes.size();
    QVERIFY(notes.resource(QTextDocument::ImageResource, local).isNull());
    // The text around the refused image still renders, so blocking the image does not drop the
    // notes themselves.
    QCOMPARE(notes.toPlainText().trimmed().left(5), QStringLiteral("Notes"));

    // Text that is not marked as HTML and does not look like it stays text.
    notes.setNotes(QStringLiteral("1 < 2 and <b>"), false);
    // The output equals the input exactly, so neither "<" nor "<b>" was taken as markup.
    QCOMPARE(notes.toPlainText(), QStringLiteral("1 < 2 and <b>"));
}

// QTEST_MAIN provides main(), which runs every private slot. The .moc include supplies the
// Q_OBJECT code for a class declared in this .cpp file.
QTEST_MAIN(TestUpdateEngine)
#include "test_update_engine.moc"

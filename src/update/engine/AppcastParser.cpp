/*
 * Parses an update feed held in memory into an Appcast. Parse accepts only a root element named
 * rss in no namespace and reads the first channel with readChannel. readChannel takes the channel
 * title and reads each item with readItem, keeping only items that end up with a version. The rest
 * of the document is then read through so that any syntax error is caught. Any failure becomes
 * std::nullopt and a one-line message that gives the reader's line number.
 */
#include "update/engine/AppcastParser.h"

#include <QCoreApplication>
#include <QXmlStreamReader>

namespace {

// Built once on first use, so each element or attribute test does not convert the Latin-1 constant
// again.
const QString &sparkleNamespace() {
    static const QString ns = QString::fromLatin1(AppcastParser::kSparkleNamespace);
    return ns;
}

// Compares the resolved namespace URI, not the prefix, so a feed may bind the namespace to any
// prefix.
bool isSparkle(const QXmlStreamReader &reader, QLatin1String name) {
    return reader.namespaceUri() == sparkleNamespace() && reader.name() == name;
}

// Matches only elements in no namespace. An element under a declared default namespace has a
// non-empty URI and does not match.
bool isPlain(const QXmlStreamReader &reader, QLatin1String name) {
    return reader.namespaceUri().isEmpty() && reader.name() == name;
}

// A missing attribute gives an empty string, which callers treat as "not given".
QString sparkleAttribute(const QXmlStreamReader &reader, QLatin1String name) {
    return reader.attributes().value(sparkleNamespace(), name).toString().trimmed();
}

// Text inside child elements is dropped, and the result is trimmed. The reader ends on the
// element's end tag, so the caller's loop goes on with the next sibling.
QString text(QXmlStreamReader &reader) {
    return reader.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
}

// An empty address, or one QUrl rejects even in tolerant mode, gives an empty QUrl. A relative
// address is resolved against the feed's address, so "notes.html" in a feed at
// ".../feed/appcast.xml" becomes ".../feed/notes.html".
QUrl resolve(const QUrl &base, const QString &address) {
    if (address.isEmpty())
        return {};
    const QUrl url(address, QUrl::TolerantMode);
    return url.isValid() ? base.resolved(url) : QUrl();
}

// Anything that is not a non-negative whole number gives -1: "1024" gives 1024, but "-5", "abc"
// and "" each give -1.
qint64 length(const QString &value) {
    bool ok = false;
    const qint64 bytes = value.toLongLong(&ok);
    return ok && bytes >= 0 ? bytes : -1;
}

// Called with the reader on the item's start tag; it returns once the item's end tag has been
// read.
AppcastItem readItem(QXmlStreamReader &reader, const QUrl &feedUrl) {
    AppcastItem item;
    // Values given as elements of the item win over the enclosure's
    // attributes, which older feeds use for the same fields.
    QString elementVersion;
    QString elementShortVersion;
    while (reader.readNextStartElement()) {
        if (isPlain(reader, QLatin1String("title"))) {
            item.title = text(reader);
        } else if (isPlain(reader, QLatin1String("description"))) {
            // Unlike the other fields, the text of nested elements is kept (concatenated) and is
            // not trimmed.
            item.itemDescription = reader.readElementText(QXmlStreamReader::IncludeChildElements);
        } else if (isSparkle(reader, QLatin1String("version"))) {
            elementVersion = text(reader);
        } else if (isSparkle(reader, QLatin1String("shortVersionString"))) {
            elementShortVersion = text(reader);
        } else if (isSparkle(reader, QLatin1String("releaseNotesLink"))) {
            item.releaseNotesURL = resolve(feedUrl, text(reader));
        } else if (isSparkle(reader, QLatin1String("minimumSystemVersion"))) {
            item.minimumSystemVersion = text(reader);
        } else if (isPlain(reader, QLatin1String("enclosure"))) {
            // The attributes are copied before skipCurrentElement moves the reader past the start
            // tag.
            const QXmlStreamAttributes attributes = reader.attributes();
            item.fileURL = resolve(feedUrl, attributes.value(QLatin1String("url")).toString());
            item.contentLength = length(attributes.value(QLatin1String("length")).toString());
            item.edSignature = sparkleAttribute(reader, QLatin1String("edSignature"));
            item.dsaSignature = sparkleAttribute(reader, QLatin1String("dsaSignature"));
            item.versionString = sparkleAttribute(reader, QLatin1String("version"));
            item.shortVersionString = sparkleAttribute(reader, QLatin1String("shortVersionString"));
            // Any children of the enclosure are ignored.
            reader.skipCurrentElement();
        } else {
            // Unknown elements are skipped with their whole subtree, so a nested element that
            // happens to be named like a field is not read as one.
            reader.skipCurrentElement();
        }
    }
    // If the enclosure says "1.9" and a version element says "2.0", the item gets "2.0". An empty
    // element keeps the enclosure's value.
    if (!elementVersion.isEmpty())
        item.versionString = elementVersion;
    if (!elementShortVersion.isEmpty())
        item.shortVersionString = elementShortVersion;
    return item;
}

void readChannel(QXmlStreamReader &reader, const QUrl &feedUrl, Appcast &appcast) {
    while (reader.readNextStartElement()) {
        if (isPlain(reader, QLatin1String("title"))) {
            appcast.title = text(reader);
        } else if (isPlain(reader, QLatin1String("item"))) {
            AppcastItem item = readItem(reader, feedUrl);
            // An item with no version from either source is dropped without an error.
            if (!item.versionString.isEmpty())
                appcast.items.append(std::move(item));
        } else {
            reader.skipCurrentElement();
        }
    }
}

} // namespace

std::optional<Appcast> AppcastParser::Parse(const QByteArray &xml, const QUrl &feedUrl,
                                            QString *error) {
    QXmlStreamReader reader(xml);
    Appcast appcast;
    bool sawChannel = false;
    // When the document has no start element at all, the "no channel" check below rejects it,
    // unless the reader has already reported an error.
    if (reader.readNextStartElement()) {
        if (!isPlain(reader, QLatin1String("rss"))) {
            reader.raiseError(
                QCoreApplication::translate("AppcastParser", "the document is not an RSS feed"));
        } else {
            while (reader.readNextStartElement()) {
                // Only the first channel is read; any later channel is skipped like an unknown
                // element.
                if (isPlain(reader, QLatin1String("channel")) && !sawChannel) {
                    sawChannel = true;
                    readChannel(reader, feedUrl, appcast);
                } else {
                    reader.skipCurrentElement();
                }
            }
        }
    }
    // Whatever follows the root element must still be well formed.
    while (!reader.atEnd() && !reader.hasError())
        reader.readNext();
    // Raised only when the document is otherwise well formed, so a syntax error keeps its own
    // message.
    if (!reader.hasError() && !sawChannel)
        reader.raiseError(QCoreApplication::translate("AppcastParser", "the feed has no channel"));
    if (reader.hasError()) {
        if (error != nullptr)
            *error =
                QStringLiteral("%1 (line %2)").arg(reader.errorString()).arg(reader.lineNumber());
        return std::nullopt;
    }
    return appcast;
}

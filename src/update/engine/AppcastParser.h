#pragma once

#include "update/Appcast.h"

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <optional>

// Reads an update feed: RSS 2.0 whose items carry the update fields in the
// Sparkle namespace, as elements of the item or as attributes of its
// <enclosure>. Relative addresses are resolved against the feed's own address.
class AppcastParser {
public:
    static constexpr char kSparkleNamespace[] =
        "http://www.andymatuschak.org/xml-namespaces/sparkle";

    // The feed, or std::nullopt with *error set to a one-line reason when the
    // text is not a well-formed RSS feed. Items without a version are left out.
    static std::optional<Appcast> Parse(const QByteArray &xml, const QUrl &feedUrl, QString *error);
};

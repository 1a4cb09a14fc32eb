/*
 * Table-driven tests for ScreenCastNodes. Node properties written as "key=value;..." text are
 * parsed into a map and handed to MatchingRule and IsVideoProducer through a lookup callable that
 * returns null for absent keys, which is how a missing property reaches the code under test.
 * nodes() checks which desktop's rule, if any, claims each sample node. everyRuleMatchesItsOwnNode
 * builds a minimal node from every entry of the rule table and expects that same entry back.
 * videoProducers tests the media-class check on its own.
 */
#include "platform/sharing/ScreenCastNodes.h"

#include <QMap>
#include <QtTest>

// The table of screen cast nodes against the properties real nodes carry:
// each desktop's screen cast, and the nodes that must never count as one
// (cameras, audio, programs taking video in).
class ScreenCastNodesTest : public QObject {
    Q_OBJECT

private slots:
    // Each _data slot fills rows that QtTest feeds, one at a time, to the slot of the same name
    // without the suffix.
    void nodes_data();
    void nodes();
    void everyRuleMatchesItsOwnNode();
    void videoProducers_data();
    void videoProducers();
};

namespace {

using Props = QMap<QByteArray, QByteArray>;

// "key=value;key=value" as a node's properties.
Props Parse(const QByteArray &text) {
    Props props;
    for (const QByteArray &pair : text.split(';')) {
        // Pieces with no '=' or an empty key (equals at 0) are dropped, and the value is
        // everything after the first '=', so "a=b=c" gives key a and value "b=c". Empty text
        // yields an empty map.
        const qsizetype equals = pair.indexOf('=');
        if (equals > 0)
            props.insert(pair.left(equals), pair.mid(equals + 1));
    }
    return props;
}

// The callable captures props by reference and returns pointers into the map's stored,
// null-terminated values, so it and those pointers are only usable while the map lives unchanged.
ScreenCastNodes::Properties LookupIn(const Props &props) {
    return [&props](const char *key) -> const char * {
        const auto found = props.constFind(QByteArray(key));
        return found == props.constEnd() ? nullptr : found->constData();
    };
}

} // namespace

void ScreenCastNodesTest::nodes_data() {
    QTest::addColumn<QByteArray>("properties");
    // The desktop of the rule that matches; empty: no share.
    QTest::addColumn<QString>("desktop");

    // These strings must equal the rules' desktop texts exactly, because nodes() compares them as
    // text.
    const QString gnome = QStringLiteral("GNOME (Mutter)");
    const QString wlroots = QStringLiteral("wlroots (xdg-desktop-portal-wlr)");
    const QString hyprland = QStringLiteral("Hyprland (xdg-desktop-portal-hyprland)");
    const QString kde = QStringLiteral("KDE Plasma (KWin)");

    // The screen casts, as each compositor's stream shows in the graph.
    QTest::newRow("Mutter's screen cast")
        << QByteArray("media.class=Stream/Output/Video;media.name=meta-screen-cast-src;"
                      "node.name=mutter;application.name=mutter;stream.is-live=true")
        << gnome;
    QTest::newRow("GNOME Shell's screen cast")
        << QByteArray("media.class=Stream/Output/Video;media.name=meta-screen-cast-src;"
                      "node.name=gnome-shell;application.name=gnome-shell")
        << gnome;
    QTest::newRow("xdg-desktop-portal-wlr, PipeWire 0.3.65 naming the node after the program")
        << QByteArray("media.class=Video/Source;media.name=xdpw-stream-a1B2c3;"
                      "node.name=xdg-desktop-portal-wlr")
        << wlroots;
    // This form has no media.name at all, so a match here must come from media.class and node.name
    // alone.
    QTest::newRow("xdg-desktop-portal-wlr, older PipeWire naming the node after the stream")
        << QByteArray("media.class=Video/Source;node.name=xdpw-stream-a1B2c3") << wlroots;
    QTest::newRow("xdg-desktop-portal-hyprland")
        << QByteArray("media.class=Video/Source;media.name=xdph-streaming-4821;"
                      "node.name=xdg-desktop-portal-hyprland")
        << hyprland;
    QTest::newRow("xdg-desktop-portal-hyprland, older PipeWire")
        << QByteArray("media.class=Video/Source;node.name=xdph-streaming-4821") << hyprland;
    QTest::newRow("KWin casting an output")
        << QByteArray("media.class=Stream/Output/Video;media.name=kwin-screencast-HDMI-A-1;"
                      "node.name=kwin_wayland")
        << kde;
    QTest::newRow("KWin casting a window")
        << QByteArray("media.class=Stream/Output/Video;media.name=kwin-screencast-org.kde."
                      "konsole;node.name=kwin_wayland")
        << kde;

    // Cameras: never a share, whatever they are called.
    QTest::newRow("V4L2 webcam")
        << QByteArray("media.class=Video/Source;node.name=v4l2_input.pci-0000_00_14.0-usb-0_"
                      "6_1.0;device.api=v4l2;media.role=Camera")
        << QString();
    QTest::newRow("libcamera webcam")
        << QByteArray("media.class=Video/Source;node.name=libcamera_input._SB_.PCI0-0:1.0;"
                      "device.api=libcamera")
        << QString();
    // Same class and media.name as Mutter's row; only device.api=v4l2 differs, so that property on
    // its own must veto the match.
    QTest::newRow("V4L2 device carrying a screen cast's name")
        << QByteArray("media.class=Stream/Output/Video;media.name=meta-screen-cast-src;"
                      "device.api=v4l2")
        << QString();
    // A node named with the portal's stream prefix, turned away only by media.role=Camera.
    QTest::newRow("camera role carrying a portal's name")
        << QByteArray("media.class=Video/Source;node.name=xdpw-stream-1;media.role=Camera")
        << QString();
    QTest::newRow("a program's own virtual camera")
        << QByteArray("media.class=Video/Source;node.name=OBS Virtual Camera") << QString();

    // Audio.
    QTest::newRow("microphone")
        << QByteArray("media.class=Audio/Source;node.name=alsa_input.pci-0000_00_1f.3.analog-"
                      "stereo")
        << QString();
    QTest::newRow("speakers")
        << QByteArray("media.class=Audio/Sink;node.name=alsa_output.pci-0000_00_1f.3") << QString();
    // The media.name matches KWin's rows, but an audio class rules it out.
    QTest::newRow("audio stream named like a screen cast")
        << QByteArray("media.class=Stream/Output/Audio;media.name=kwin-screencast-HDMI-A-1")
        << QString();

    // Programs taking video in: a share and a camera look the same there.
    QTest::newRow("meeting program reading GNOME's cast")
        << QByteArray("media.class=Stream/Input/Video;media.name=meta-screen-cast-src;"
                      "node.name=firefox")
        << QString();
    // An input stream carrying the older portal-wlr name still counts as no share.
    QTest::newRow("recorder reading a portal's cast")
        << QByteArray("media.class=Stream/Input/Video;node.name=xdpw-stream-a1B2c3") << QString();
    QTest::newRow("video sink") << QByteArray("media.class=Video/Sink;node.name=xdph-streaming-1")
                                << QString();

    // Near misses.
    QTest::newRow("GNOME's name is matched whole")
        << QByteArray("media.class=Stream/Output/Video;media.name=meta-screen-cast-src-2")
        << QString();
    // Mutter's stream name only counts under the Stream/Output/Video class it has in the rows
    // above.
    QTest::newRow("GNOME's stream name on a device")
        << QByteArray("media.class=Video/Source;media.name=meta-screen-cast-src") << QString();
    // The older portal-wlr row with its prefix moved off the start of node.name.
    QTest::newRow("a portal's prefix only at the start")
        << QByteArray("media.class=Video/Source;node.name=my-xdpw-stream") << QString();
    QTest::newRow("KWin's stream under another class")
        << QByteArray("media.class=Stream/Input/Video;media.name=kwin-screencast-HDMI-A-1")
        << QString();
    // Without media.class nothing matches, even with Mutter's exact media.name.
    QTest::newRow("no media class") << QByteArray("media.name=meta-screen-cast-src") << QString();
    QTest::newRow("no properties") << QByteArray() << QString();
}

void ScreenCastNodesTest::nodes() {
    QFETCH(QByteArray, properties);
    QFETCH(QString, desktop);
    const Props props = Parse(properties);
    // rule is null when nothing matches; both sides of the comparison are then a null QString,
    // which compares equal to the empty desktop column.
    const ScreenCastNodes::Rule *rule = ScreenCastNodes::MatchingRule(LookupIn(props));
    QCOMPARE(rule ? QString::fromLatin1(rule->desktop) : QString(), desktop);
}

void ScreenCastNodesTest::everyRuleMatchesItsOwnNode() {
    // A rule added to the table is reachable: a node made from it matches
    // it (a prefix with something after it).
    QVERIFY(ScreenCastNodes::Rules().size() >= 4);
    for (const ScreenCastNodes::Rule &rule : ScreenCastNodes::Rules()) {
        QByteArray value(rule.value);
        // Exact-match rules keep their value as it is, while prefix rules get "-4821" appended so
        // the value is longer than the prefix.
        if (rule.match == ScreenCastNodes::NameMatch::Prefix)
            value += "-4821";
        // The node carries only the rule's media class and its one key, so every rule must be able
        // to match on those two properties alone.
        const Props props{{"media.class", rule.mediaClass}, {rule.key, value}};
        const ScreenCastNodes::Rule *found = ScreenCastNodes::MatchingRule(LookupIn(props));
        QVERIFY2(found != nullptr, rule.value);
        // The same desktop and not merely some rule: a broader entry earlier in the table that
        // claimed this node would fail here.
        QCOMPARE(QString::fromLatin1(found->desktop), QString::fromLatin1(rule.desktop));
        // Each rule's media class must also pass the producer check.
        QVERIFY(ScreenCastNodes::IsVideoProducer(LookupIn(props)));
    }
}

// Only Video/Source and Stream/Output/Video count as producers, and the class is compared with
// letter case intact.
void ScreenCastNodesTest::videoProducers_data() {
    QTest::addColumn<QByteArray>("mediaClass");
    QTest::addColumn<bool>("producer");
    QTest::newRow("video source") << QByteArray("Video/Source") << true;
    QTest::newRow("video output stream") << QByteArray("Stream/Output/Video") << true;
    QTest::newRow("video input stream") << QByteArray("Stream/Input/Video") << false;
    QTest::newRow("video sink") << QByteArray("Video/Sink") << false;
    QTest::newRow("audio source") << QByteArray("Audio/Source") << false;
    QTest::newRow("audio output stream") << QByteArray("Stream/Output/Audio") << false;
    QTest::newRow("letter case counts") << QByteArray("video/source") << false;
}

void ScreenCastNodesTest::videoProducers() {
    QFETCH(QByteArray, mediaClass);
    QFETCH(bool, producer);
    // Only media.class is set, so IsVideoProducer must decide from the class alone.
    const Props props{{"media.class", mediaClass}};
    QCOMPARE(ScreenCastNodes::IsVideoProducer(LookupIn(props)), producer);
}

// Supplies main() with a QCoreApplication and no GUI. The .moc include after it is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(ScreenCastNodesTest)
#include "tst_screen_cast_nodes.moc"

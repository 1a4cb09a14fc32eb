#include "platform/sharing/ScreenCastConsumers.h"

#include <QtTest>

// When a screen cast node stops standing for a share: the sequences of
// links and node states PipeWire reports as a cast starts, is watched and
// is left, as Mutter, KWin and xdg-desktop-portal-wlr were seen to report
// them (tests/e2e runs the same on the real compositors).
class ScreenCastConsumersTest : public QObject {
    Q_OBJECT

private slots:
    void sequences_data();
    void sequences();
};

// One letter per event: L a link came, U a link went, R the node runs,
// I it is idle or suspended (anything but running).
void ScreenCastConsumersTest::sequences_data() {
    QTest::addColumn<QByteArray>("events");
    // Whether the node is a share after each event, one letter each
    // (y/n), after the empty start.
    QTest::addColumn<QByteArray>("live");

    QTest::newRow("a node nobody has watched yet") << QByteArray() << QByteArray();
    QTest::newRow("linked, not yet running: the consumer negotiates")
        << QByteArray("LI") << QByteArray("yy");
    QTest::newRow("watched, then the consumer leaves (the link goes first)")
        << QByteArray("LRUI") << QByteArray("yynn");
    QTest::newRow("watched, then the node is suspended with its link still there")
        << QByteArray("LRI") << QByteArray("yyn");
    QTest::newRow("runs before its link is announced") << QByteArray("RLU") << QByteArray("yyn");
    QTest::newRow("running with no link at all: nobody watches yet")
        << QByteArray("RI") << QByteArray("yy");
    QTest::newRow("two consumers, one leaves") << QByteArray("LLRU") << QByteArray("yyyy");
    QTest::newRow("two consumers, both leave") << QByteArray("LLRUU") << QByteArray("yyyyn");
    QTest::newRow("a consumer comes back") << QByteArray("LRUILR") << QByteArray("yynnny");
    QTest::newRow("a link that went before it was counted")
        << QByteArray("ULR") << QByteArray("yyy");
}

void ScreenCastConsumersTest::sequences() {
    QFETCH(QByteArray, events);
    QFETCH(QByteArray, live);
    QCOMPARE(live.size(), events.size());
    ScreenCastConsumers consumers;
    QVERIFY(consumers.IsShareLive());
    for (qsizetype i = 0; i < events.size(); ++i) {
        switch (events.at(i)) {
        case 'L':
            consumers.AddLink();
            break;
        case 'U':
            consumers.RemoveLink();
            break;
        case 'R':
            consumers.SetState(ScreenCastConsumers::NodeState::Running);
            break;
        case 'I':
            consumers.SetState(ScreenCastConsumers::NodeState::NotRunning);
            break;
        default:
            QFAIL("unknown event");
        }
        QVERIFY2(consumers.IsShareLive() == (live.at(i) == 'y'),
                 qPrintable(QStringLiteral("after event %1 of %2").arg(i + 1).arg(events)));
    }
}

QTEST_GUILESS_MAIN(ScreenCastConsumersTest)
#include "tst_screen_cast_consumers.moc"

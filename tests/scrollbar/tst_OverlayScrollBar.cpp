/*
 * Tests OverlayScrollBar through its setters, its pictures, simulated pointer input and its
 * settings text, with one ScriptedPointerDriver shared between each test and its bar. Fixture
 * builds a visible bar with a given geometry and range and draws its pictures once, so a test can
 * read handle size, position and mask levels at once. EventLog records the bar's callbacks by name
 * in the order they are raised. Pointer tests queue moves, holds, releases and check steps on the
 * driver first and then call Click, whose tracking loop runs that script, so every step must be
 * queued before the click. Settings tests build JSON text from kDefaultText with WithMember or
 * WithRawMember and check which members the bar took.
 */
#include "platform/drawing/Graphics.h"
#include "platform/drawing/Picture.h"
#include "platform/drawing/ScriptedPointerDriver.h"
#include "ui/scrollbar/OverlayScrollBar.h"

#include <QAction>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMenu>
#include <QTest>
#include <cstdint>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace {

// The 64-bit extremes, fed to setters, geometry, wheel deltas and settings text to show that
// clamping and arithmetic hold at the ends of qint64; dragClamps also uses them to seed its
// running minimum and maximum.
constexpr qint64 kMax64 = std::numeric_limits<qint64>::max();
constexpr qint64 kMin64 = std::numeric_limits<qint64>::min();

// Everything the scroll bar reports, in order.
struct EventLog {
    // Entries are callback names in the order the bar raised them; MouseMove adds its coordinates,
    // as in "MouseMove 40,6", so a whole sequence can be compared with one QCOMPARE.
    QStringList events;

    // Overwrites the bar's five handlers; a test that assigns its own RefreshMe or ValueChanged
    // afterwards takes that event away from the log, as settingsRefreshRequests does. The lambdas
    // capture this, so the log must stay alive while the bar can still call them.
    void Attach(OverlayScrollBar &bar) {
        bar.ValueChanged = [this](OverlayScrollBar &) { events << QStringLiteral("ValueChanged"); };
        bar.RefreshMe = [this](OverlayScrollBar &) { events << QStringLiteral("RefreshMe"); };
        bar.MouseEnter = [this](OverlayScrollBar &) { events << QStringLiteral("MouseEnter"); };
        bar.MouseExit = [this](OverlayScrollBar &) { events << QStringLiteral("MouseExit"); };
        bar.MouseMove = [this](OverlayScrollBar &, std::int64_t x, std::int64_t y) {
            events << QStringLiteral("MouseMove %1,%2").arg(x).arg(y);
        };
    }
    // Counts only entries equal to the whole name, so MouseMove entries, which carry coordinates,
    // are never counted this way.
    int Count(const char *name) const { return int(events.count(QLatin1String(name))); }
    void Clear() { events.clear(); }
};

// The test queues pointer moves, holds and releases on this driver and later reads its counters
// (LoopsRun, Waits, PopUps, Ticks), while the bar gets the same driver, so the scripted pointer is
// the one it tracks.
struct Fixture {
    std::shared_ptr<ScriptedPointerDriver> driver = std::make_shared<ScriptedPointerDriver>();
    std::unique_ptr<OverlayScrollBar> bar;

    // A visible bar with the given geometry and range, pictures built.
    Fixture(qint64 width, qint64 height, qint64 minimum, qint64 maximum, qint64 value) {
        bar = std::make_unique<OverlayScrollBar>(driver);
        bar->SetWidth(width);
        bar->SetHeight(height);
        // Maximum goes first so that a minimum above the default maximum of 100 is not clamped
        // down, and again after Minimum because the first call clamps a maximum below the default
        // minimum of 0: for -50..-10 the first call stores 0, SetMinimum(-50) stores -50 and the
        // second call stores -10. Each bound is clamped to the other, as rangeSetters shows.
        bar->SetMaximum(maximum);
        bar->SetMinimum(minimum);
        bar->SetMaximum(maximum);
        // The value is set last, so it is clamped to the final range rather than to the default
        // 0..100.
        bar->SetValue(value);
        // A hidden bar returns a null image and takes no clicks (clickArea,
        // invisibleAndDisabledPictures), so fixtures start visible.
        bar->SetVisible(true);
        // Draws the pictures now, so handle size, position and ScrollBarPicture mask levels are
        // current before the test reads them, and the redraw flags are clear.
        bar->GetImage();
    }

    // Presses at (x, y) in bar coordinates, the system pointer at `screen`,
    // and runs the click with the script set up beforehand.
    bool Click(qint64 x, qint64 y, QPoint screen = QPoint(1000, 1000)) {
        // The screen point where the click starts; the bar measures later scripted positions
        // against it, which is why tests pass the same point to Click and script MoveTo targets as
        // that point plus an offset.
        driver->SetPosition(screen);
        // The button counts as held when the click begins; without a scripted hold or move the
        // click still runs, as clickArea and clickPastHandleEndPages show with no script at all.
        driver->SetButtonDown(true);
        // True when the bar took the click, which clickArea ties to a point inside the click area
        // of a visible, enabled bar.
        return bar->SimulateMouseClick(x, y);
    }
};

// Reads the mask of the composed picture, where GetImage's alpha is 255 minus the level
// (maskLevels). With default settings the handle reads 76 and the track 51, and tests use those
// two numbers to tell handle pixels from track pixels.
int CompositeLevel(const OverlayScrollBar &bar, int x, int y) {
    return bar.ScrollBarPicture().MaskLevel(x, y);
}

// The exact text a new bar writes: compact, keys in sorted order, 229 characters, with no Height,
// Top or PageStep. The keys must be spelled as here; a text using HandleTransparency or value in
// lower case is refused as a whole.
const QString kDefaultText = QStringLiteral(
    "{\"BackDropColor\":\"255,255,255\",\"BackDropTrasparency\":20,\"DarkOnEnter\":30,"
    "\"Enabled\":true,\"HandleColor\":\"182,182,182\",\"HandleTrasparency\":30,\"Left\":0,"
    "\"LiveScroll\":true,\"Maximum\":100,\"Minimum\":0,\"Value\":0,\"Visible\":false,"
    "\"Width\":16}");

// Passed to WithMember to take a member out.
const QJsonValue kRemoved(QJsonValue::Undefined);

// Parses the text, sets or removes one member and writes it back compact. QJsonObject keeps its
// keys sorted, so the result keeps kDefaultText's key order, which is also the order the bar
// applies members in.
QString WithMember(const QString &text, const QString &name, const QJsonValue &value) {
    QJsonObject o = QJsonDocument::fromJson(text.toUtf8()).object();
    // An undefined QJsonValue is not a JSON value, so it serves as the signal to delete the
    // member; kRemoved carries it.
    if (value.isUndefined())
        o.remove(name);
    else
        o.insert(name, value);
    return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact));
}

// A member replaced by raw JSON text, for numbers Qt would not write itself.
QString WithRawMember(const QString &name, const QString &raw) {
    // Always edits kDefaultText, so every raw row still contains "DarkOnEnter":30, which
    // settingsFailMidway uses to recognise such rows.
    QString text = kDefaultText;
    // The quotes and colon anchor the match to a key, so a name cannot match inside a value or as
    // the tail of a longer key.
    const QString key = QLatin1Char('"') + name + QStringLiteral("\":");
    const qsizetype start = text.indexOf(key) + key.size();
    qsizetype end = start;
    int depth = 0;
    bool inString = false;
    // Walks to the comma or closing brace that ends the value, skipping those inside quotes: for
    // BackDropColor the commas of "255,255,255" are passed over and the scan stops at the comma
    // before BackDropTrasparency.
    for (; end < text.size(); ++end) {
        const QChar c = text.at(end);
        if (c == QLatin1Char('"'))
            inString = !inString;
        if (!inString && depth == 0 && (c == QLatin1Char(',') || c == QLatin1Char('}')))
            break;
    }
    // Splices raw in verbatim, e.g. "Maximum":100 becomes "Maximum":1e30, a number that does not
    // fit in 64 bits.
    text.replace(start, end - start, raw);
    return text;
}

} // namespace

// Registers Colour with Qt's meta-type system so it can be a QTest data column and be fetched with
// QFETCH in settingsColourText.
Q_DECLARE_METATYPE(Colour)

class OverlayScrollBarTest : public QObject {
    Q_OBJECT

private slots:
    // Model
    void defaults();
    // Each _data slot fills a table; QTest runs the slot of the same name without the suffix once
    // per row, and QFETCH reads the columns by name.
    void valueClamps_data();
    void valueClamps();
    void rangeSetters_data();
    void rangeSetters();
    void refreshRequests_data();
    void refreshRequests();
    void repaintFromHandlerSeesNewState();
    void eventsNeedHandlers();
    void closeOnDestruction();

    // Geometry and pictures
    void handleGeometry_data();
    void handleGeometry();
    void emptyRangeKeepsHandlePicture();
    void emptyRangeFromTheStart();
    void maskLevels_data();
    void maskLevels();
    void trackGradient_data();
    void trackGradient();
    void handleCornersShowTheTrack();
    void cachedPictureIsReused();
    void hoverChangesOnlyTheHandleLevel();
    void invisibleAndDisabledPictures();
    void badSizes_data();
    void badSizes();

    // Pointer input
    void clickArea_data();
    void clickArea();
    void pagingWithAutoRepeat();
    void pagingReversesWithThePointer();
    void pagingStopsOutsideTheBar_data();
    void pagingStopsOutsideTheBar();
    void pagingWithoutHandle();
    void clickPastHandleEndPages();
    void clickOnHandleCornerPages();
    void dragLive();
    void dragNotLive();
    void dragClamps_data();
    void dragClamps();
    void dragAtMinimumHandleLength();
    void releaseAlwaysReportsTheValue();
    void contextualClick_data();
    void contextualClick();
    void wheel_data();
    void wheel();
    void hover_data();
    void hover();
    void hoverEventsInOrder();
    void hoverIgnoredWhileHidden();

    // Settings text
    void settingsTextOfNewBar();
    void settingsRoundTrip();
    void settingsRejectedUpFront_data();
    void settingsRejectedUpFront();
    void settingsFailMidway_data();
    void settingsFailMidway();
    void settingsNumberForms_data();
    void settingsNumberForms();
    void settingsColourText_data();
    void settingsColourText();
    void settingsColourLosesAlpha();
    void settingsOrderOfApplication_data();
    void settingsOrderOfApplication();
    void settingsRefreshRequests();
    void constructorFromText();
};

// --- model ---------------------------------------------------------------

void OverlayScrollBarTest::defaults() {
    // A bar built without settings text; these checks pin the defaults other tests rely on, such
    // as the range 0..100, width 16, height 100 and PageStep 32.
    auto driver = std::make_shared<ScriptedPointerDriver>();
    OverlayScrollBar bar(driver);
    QCOMPARE(bar.Minimum(), 0);
    QCOMPARE(bar.Maximum(), 100);
    QCOMPARE(bar.Value(), 0);
    QCOMPARE(bar.Width(), 16);
    QCOMPARE(bar.Height(), 100);
    QCOMPARE(bar.PageStep, 32);
    QCOMPARE(bar.DarkOnEnter, 30);
    QCOMPARE(bar.Left, 0);
    QCOMPARE(bar.Top, 0);
    QVERIFY(bar.LiveScroll);
    QVERIFY(bar.Enabled());
    QVERIFY(!bar.Visible());
    QVERIFY(!bar.MouseIn());
    QVERIFY(!bar.LockRefresh());
    QVERIFY(!bar.IsScrolling());
    QVERIFY(bar.IsHandleVisible());
    QCOMPARE(bar.HandleTrasparency(), 30);
    QCOMPARE(bar.BackDropTrasparency(), 20);
    QCOMPARE(bar.HandleColor(), Colour(182, 182, 182));
    QCOMPARE(bar.BackDropColor(), Colour(255, 255, 255));
    QCOMPARE(bar.GetOriented(), OverlayScrollBar::Oriented::Vertical);

    // Built once by the constructor, then marked stale by hiding.
    QCOMPARE(bar.HandlePicture().Width(), 10);
    QCOMPARE(bar.HandlePicture().Height(), 13);
    QCOMPARE(bar.BackDropPicture().Width(), 16);
    QCOMPARE(bar.BackDropPicture().Height(), 100);
    QCOMPARE(bar.ScrollBarPicture().Height(), 100);
    QVERIFY(bar.RedrawBackdrop());
    QVERIFY(bar.RedrawHandle());
    QVERIFY(bar.RedrawScrollBar());
    // Hidden, the bar returns a null image but still clears the composed-picture flag, as the next
    // check shows.
    QVERIFY(bar.GetImage().isNull());
    QVERIFY(!bar.RedrawScrollBar());
}

// Columns give the starting value, the assigned value, what is stored and how many of each event
// follow; both counts are 0 whenever the stored value does not change, even for an out-of-range
// assignment such as -5 at minimum 0.
void OverlayScrollBarTest::valueClamps_data() {
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("assigned");
    QTest::addColumn<qint64>("stored");
    QTest::addColumn<int>("valueChanged");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("above the range") << qint64(0) << qint64(150) << qint64(100) << 1 << 1;
    QTest::newRow("below the range") << qint64(50) << qint64(-5) << qint64(0) << 1 << 1;
    QTest::newRow("below, already at minimum") << qint64(0) << qint64(-5) << qint64(0) << 0 << 0;
    QTest::newRow("same value again") << qint64(40) << qint64(40) << qint64(40) << 0 << 0;
    QTest::newRow("inside") << qint64(40) << qint64(41) << qint64(41) << 1 << 1;
    // Extremes clamp to the range ends without overflow: kMax64 stores 100 and kMin64 stores 0.
    QTest::newRow("largest 64-bit") << qint64(0) << kMax64 << qint64(100) << 1 << 1;
    QTest::newRow("smallest 64-bit") << qint64(100) << kMin64 << qint64(0) << 1 << 1;
}

void OverlayScrollBarTest::valueClamps() {
    QFETCH(qint64, start);
    QFETCH(qint64, assigned);
    QFETCH(qint64, stored);
    QFETCH(int, valueChanged);
    QFETCH(int, refreshes);
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    // The starting value is set before the log is attached, so only the assignment under test is
    // counted.
    bar.SetValue(start);
    EventLog log;
    log.Attach(bar);
    bar.SetValue(assigned);
    QCOMPARE(bar.Value(), stored);
    QCOMPARE(log.Count("ValueChanged"), valueChanged);
    QCOMPARE(log.Count("RefreshMe"), refreshes);
    // When the value changes, ValueChanged is logged before RefreshMe.
    if (valueChanged)
        QCOMPARE(log.events.first(), QStringLiteral("ValueChanged"));
}

// Each row sets one bound on a bar at 0..100. A bound past the other is clamped to it (minimum 120
// stores 100, maximum -10 stores 0); if that pushes the value out of range the value follows,
// giving ValueChanged and then two RefreshMe, while a bound that leaves the value alone raises one
// RefreshMe, even when unchanged.
void OverlayScrollBarTest::rangeSetters_data() {
    QTest::addColumn<bool>("setMinimum");
    QTest::addColumn<qint64>("startValue");
    QTest::addColumn<qint64>("assigned");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QStringList>("events");
    const QString vc = QStringLiteral("ValueChanged");
    const QString rm = QStringLiteral("RefreshMe");
    QTest::newRow("minimum above maximum") << true << qint64(0) << qint64(120) << qint64(100)
                                           << qint64(100) << qint64(100) << QStringList{vc, rm, rm};
    QTest::newRow("maximum below minimum") << false << qint64(50) << qint64(-10) << qint64(0)
                                           << qint64(0) << qint64(0) << QStringList{vc, rm, rm};
    QTest::newRow("same minimum again") << true << qint64(10) << qint64(0) << qint64(0)
                                        << qint64(100) << qint64(10) << QStringList{rm};
    QTest::newRow("maximum above the value") << false << qint64(50) << qint64(60) << qint64(0)
                                             << qint64(60) << qint64(50) << QStringList{rm};
    // Value 5 under a new minimum of 30 is raised to 30.
    QTest::newRow("minimum pulls the value up")
        << true << qint64(5) << qint64(30) << qint64(30) << qint64(100) << qint64(30)
        << QStringList{vc, rm, rm};
    QTest::newRow("maximum to the smallest 64-bit")
        << false << qint64(5) << kMin64 << qint64(0) << qint64(0) << qint64(0)
        << QStringList{vc, rm, rm};
}

void OverlayScrollBarTest::rangeSetters() {
    QFETCH(bool, setMinimum);
    QFETCH(qint64, startValue);
    QFETCH(qint64, assigned);
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(qint64, value);
    QFETCH(QStringList, events);
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    bar.SetValue(startValue);
    EventLog log;
    log.Attach(bar);
    if (setMinimum)
        bar.SetMinimum(assigned);
    else
        bar.SetMaximum(assigned);
    QCOMPARE(bar.Minimum(), minimum);
    QCOMPARE(bar.Maximum(), maximum);
    QCOMPARE(bar.Value(), value);
    QCOMPARE(log.events, events);
    // Whatever the row, a range setter leaves the handle picture marked stale, since the handle's
    // length and position follow the range.
    QVERIFY(bar.RedrawHandle());
}

// Refresh counts per setter: Width and Height request two even when the value is unchanged, the
// other setters one even when nothing changes, SetLockRefresh(false) none, and writes to public
// fields none.
void OverlayScrollBarTest::refreshRequests_data() {
    QTest::addColumn<QString>("setter");
    QTest::addColumn<int>("refreshes");
    QTest::newRow("Width") << "Width" << 2;
    QTest::newRow("Height") << "Height" << 2;
    QTest::newRow("Width, same value") << "Width same" << 2;
    QTest::newRow("HandleTrasparency") << "HandleTrasparency" << 1;
    QTest::newRow("HandleColor") << "HandleColor" << 1;
    QTest::newRow("BackDropTrasparency") << "BackDropTrasparency" << 1;
    QTest::newRow("BackDropColor") << "BackDropColor" << 1;
    QTest::newRow("Visible true") << "Visible true" << 1;
    QTest::newRow("Visible false, already hidden") << "Visible false" << 1;
    QTest::newRow("Enabled false") << "Enabled false" << 1;
    QTest::newRow("Enabled true, already enabled") << "Enabled true" << 1;
    QTest::newRow("LockRefresh true") << "LockRefresh true" << 1;
    QTest::newRow("LockRefresh false") << "LockRefresh false" << 0;
    QTest::newRow("public fields") << "fields" << 0;
}

void OverlayScrollBarTest::refreshRequests() {
    QFETCH(QString, setter);
    QFETCH(int, refreshes);
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    bar.GetImage(); // clears the redraw flags
    QVERIFY(!bar.RedrawScrollBar() && !bar.RedrawBackdrop() && !bar.RedrawHandle());
    EventLog log;
    log.Attach(bar);
    if (setter == QLatin1String("Width"))
        bar.SetWidth(20);
    else if (setter == QLatin1String("Height"))
        bar.SetHeight(300);
    else if (setter == QLatin1String("Width same"))
        bar.SetWidth(16);
    else if (setter == QLatin1String("HandleTrasparency"))
        bar.SetHandleTrasparency(50);
    else if (setter == QLatin1String("HandleColor"))
        bar.SetHandleColor(Colour(1, 2, 3));
    else if (setter == QLatin1String("BackDropTrasparency"))
        bar.SetBackDropTrasparency(5);
    else if (setter == QLatin1String("BackDropColor"))
        bar.SetBackDropColor(Colour(9, 9, 9));
    else if (setter == QLatin1String("Visible true"))
        bar.SetVisible(true);
    else if (setter == QLatin1String("Visible false"))
        bar.SetVisible(false);
    else if (setter == QLatin1String("Enabled false"))
        bar.SetEnabled(false);
    else if (setter == QLatin1String("Enabled true"))
        bar.SetEnabled(true);
    else if (setter == QLatin1String("LockRefresh true"))
        bar.SetLockRefresh(true);
    else if (setter == QLatin1String("LockRefresh false"))
        bar.SetLockRefresh(false);
    else if (setter == QLatin1String("fields")) {
        // These public fields are written directly, with no setter involved, so no refresh is
        // requested and the pictures stay current.
        bar.PageStep = 5;
        bar.Left = 3;
        bar.Top = 4;
        bar.DarkOnEnter = 10;
        bar.LiveScroll = false;
    }
    QCOMPARE(log.Count("RefreshMe"), refreshes);
    // The count equals the log size: none of these setters raises ValueChanged or any mouse event.
    QCOMPARE(log.events.size(), refreshes);
    // Every refresh request marks all three pictures stale.
    const bool stale = refreshes > 0;
    QCOMPARE(bar.RedrawBackdrop(), stale);
    QCOMPARE(bar.RedrawHandle(), stale);
    QCOMPARE(bar.RedrawScrollBar(), stale);
}

// A RefreshMe handler that draws at once must already see the state the setter stored, including
// the handle at its new place.
void OverlayScrollBarTest::repaintFromHandlerSeesNewState() {
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    std::vector<std::pair<qint64, int>> seen; // value, composed handle level at y = value + 60
    int width = 0;
    bar.RefreshMe = [&](OverlayScrollBar &sender) {
        QCOMPARE(&sender, &bar);
        const QImage image = sender.GetImage();
        width = image.width();
        // y = value + 60 lands inside the 134-row handle wherever it is, because on this bar the
        // handle starts at the value (travel 100 pixels for a range of 100).
        seen.emplace_back(sender.Value(), CompositeLevel(sender, 8, int(sender.Value()) + 60));
    };
    bar.SetValue(50);
    QCOMPARE(seen.size(), std::size_t(1));
    QCOMPARE(seen[0].first, 50);
    QCOMPARE(seen[0].second, 76); // the handle already drawn at its new place
    // The handler's GetImage has already rebuilt the pictures, so nothing is left stale
    // afterwards.
    QVERIFY(!bar.RedrawScrollBar());

    seen.clear();
    // SetWidth raises RefreshMe twice; after the last one the image is 20 wide and the handle 20 -
    // 6 = 14 wide.
    bar.SetWidth(20);
    QCOMPARE(seen.size(), std::size_t(2));
    QCOMPARE(width, 20);
    QCOMPARE(bar.HandlePicture().Width(), 14);
}

void OverlayScrollBarTest::eventsNeedHandlers() {
    // No handler attached: every path that raises events runs quietly.
    Fixture f(16, 234, 0, 100, 0);
    f.bar->SetValue(70);
    f.bar->SimulateMousePosition(5, 5);
    f.bar->SimulateMousePosition(500, 5);
    // SetValue(70) puts the handle at rows 70..203, so the click at (8, 100) grabs it and this
    // queued 10-pixel move drags it, all with no handler to receive the events.
    f.driver->MoveBy(0, 10);
    QVERIFY(f.Click(8, 100));
    QVERIFY(f.bar->StringValue(kDefaultText));
}

// The destructor raises Close, exactly once, as the bar leaves the inner scope.
void OverlayScrollBarTest::closeOnDestruction() {
    int closes = 0;
    {
        OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
        bar.Close = [&](OverlayScrollBar &) { ++closes; };
        QCOMPARE(closes, 0);
    }
    QCOMPARE(closes, 1);
}

// --- geometry and pictures -----------------------------------------------

void OverlayScrollBarTest::handleGeometry_data() {
    // Handle length is the extent minus the range, but never less than thickness plus 3; position
    // is (value - minimum) x travel / range, truncated, with travel = extent - length. E.g. range
    // 766 on 234 pixels: length 13, travel 221, and value 320 gives 320 x 221 / 766 = 92.3, so 92.
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<QSize>("handle");
    QTest::addColumn<qint64>("position");
    QTest::newRow("list bar, range 100, top")
        << qint64(16) << qint64(234) << qint64(0) << qint64(100) << qint64(0) << true
        << QSize(10, 134) << qint64(0);
    QTest::newRow("list bar, range 100, middle")
        << qint64(16) << qint64(234) << qint64(0) << qint64(100) << qint64(50) << true
        << QSize(10, 134) << qint64(50);
    QTest::newRow("list bar, range 100, bottom")
        << qint64(16) << qint64(234) << qint64(0) << qint64(100) << qint64(100) << true
        << QSize(10, 134) << qint64(100);
    QTest::newRow("list bar, range 1000, bottom")
        << qint64(16) << qint64(234) << qint64(0) << qint64(1000) << qint64(1000) << true
        << QSize(10, 13) << qint64(221);
    QTest::newRow("list bar, range 766, one page")
        << qint64(16) << qint64(234) << qint64(0) << qint64(766) << qint64(320) << true
        << QSize(10, 13) << qint64(92);
    // Range -50..-10 spans 40: length 234 - 40 = 194, travel 40, and value -30 is 20 above the
    // minimum, so position 20 x 40 / 40 = 20.
    QTest::newRow("negative range") << qint64(16) << qint64(234) << qint64(-50) << qint64(-10)
                                    << qint64(-30) << true << QSize(10, 194) << qint64(20);
    // A bar whose height is at least its width is vertical, so a square is: thickness 20 - 6 = 14,
    // length 14 + 3 = 17.
    QTest::newRow("square is vertical") << qint64(20) << qint64(20) << qint64(0) << qint64(100)
                                        << qint64(0) << true << QSize(14, 17) << qint64(0);
    // One pixel wider makes it horizontal: travel 21 - 17 = 4, and value 100 at the top of the
    // range puts the handle at 4.
    QTest::newRow("one wider is horizontal") << qint64(21) << qint64(20) << qint64(0) << qint64(100)
                                             << qint64(100) << false << QSize(17, 14) << qint64(4);
    QTest::newRow("horizontal 200 x 16") << qint64(200) << qint64(16) << qint64(0) << qint64(50)
                                         << qint64(25) << false << QSize(150, 10) << qint64(25);
    // The range kMin64..kMax64 must not yield a broken handle: the minimum length 13 results, and
    // value 0 sits partway along at 110.
    QTest::newRow("huge range") << qint64(16) << qint64(234) << kMin64 << kMax64 << qint64(0)
                                << true << QSize(10, 13) << qint64(110);
}

void OverlayScrollBarTest::handleGeometry() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(qint64, value);
    QFETCH(bool, vertical);
    QFETCH(QSize, handle);
    QFETCH(qint64, position);

    Fixture f(width, height, minimum, maximum, value);
    const OverlayScrollBar &bar = *f.bar;
    QCOMPARE(bar.GetOriented(), vertical ? OverlayScrollBar::Oriented::Vertical
                                         : OverlayScrollBar::Oriented::Horizontal);
    QCOMPARE(QSize(bar.HandlePicture().Width(), bar.HandlePicture().Height()), handle);
    QCOMPARE(bar.HandlePosition(), position);

    // The handle is drawn there, 3 pixels in from the side: its level inside,
    // the track's level just before it and 3 pixels to the side.
    const int along = int(position) + (vertical ? handle.height() : handle.width()) / 2;
    const int across = 3 + (vertical ? handle.width() : handle.height()) / 2;
    const auto level = [&](int a, int c) {
        return vertical ? CompositeLevel(bar, c, a) : CompositeLevel(bar, a, c);
    };
    QCOMPARE(level(along, across), 76);
    QCOMPARE(level(along, 2), 51);
    QCOMPARE(level(along, 3), 76);
    // The rows just before and after the handle are checked only where they lie inside the bar, so
    // handles at either end are covered too.
    if (position > 0)
        QCOMPARE(level(int(position) - 1, across), 51);
    const int end = int(position) + (vertical ? handle.height() : handle.width());
    if (end < (vertical ? bar.Height() : bar.Width()))
        QCOMPARE(level(end, across), 51);
}

// With a range of 0 there is no handle to draw, yet the last handle picture is kept; a non-empty
// range later rebuilds it at the new length, 234 - 50 = 184.
void OverlayScrollBarTest::emptyRangeKeepsHandlePicture() {
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    QCOMPARE(bar.HandlePicture().Height(), 134);
    bar.SetMaximum(0);
    bar.GetImage();
    QVERIFY(!bar.IsHandleVisible());
    QCOMPARE(bar.HandlePicture().Height(), 134); // the old picture stays
    for (int y = 0; y < 234; y += 7)
        QCOMPARE(CompositeLevel(bar, 8, y), 51); // track only

    bar.SetMaximum(50);
    bar.GetImage();
    QVERIFY(bar.IsHandleVisible());
    QCOMPARE(bar.HandlePicture().Height(), 184);
    // y = 90 lies on the rebuilt handle at rows 0..183, so the handle level 76 shows again.
    QCOMPARE(CompositeLevel(bar, 8, 90), 76);
}

// Here the range is empty from construction, so no handle picture was ever built; the bar must
// still draw its track, refuse clicks and wheel, and track hover.
void OverlayScrollBarTest::emptyRangeFromTheStart() {
    QString text = WithMember(kDefaultText, QStringLiteral("Maximum"), 0);
    text = WithMember(text, QStringLiteral("Visible"), true);
    auto driver = std::make_shared<ScriptedPointerDriver>();
    OverlayScrollBar bar(text, driver);
    QVERIFY(bar.HandlePicture().IsNull());
    QVERIFY(!bar.IsHandleVisible());
    const QImage image = bar.GetImage();
    QCOMPARE(image.size(), QSize(16, 100));
    // Track only: alpha 204 is 255 minus the composed track level 51.
    QCOMPARE(qAlpha(image.pixel(8, 50)), 204);
    // No handle picture, no click area; nothing crashes.
    driver->SetButtonDown(true);
    QVERIFY(!bar.SimulateMouseClick(8, 50));
    // With a null handle picture there is no click area, so neither the click nor the wheel is
    // taken.
    QVERIFY(!bar.SimulateMouseWheel(8, 50, 0, 3));
    bar.SimulateMousePosition(8, 50);
    QVERIFY(bar.MouseIn());

    bar.SetMaximum(10);
    bar.GetImage();
    // Range 10 on 100 pixels gives length 100 - 10 = 90; the wheel's deltaY of 3 then moves the
    // value from 0 to 3.
    QCOMPARE(bar.HandlePicture().Height(), 90);
    QVERIFY(bar.SimulateMouseWheel(8, 50, 0, 3));
    QCOMPARE(bar.Value(), 3);
}

// The handle level follows HandleTrasparency, less DarkOnEnter while hovered: 30 gives 76 (30% of
// 255, truncated), 30 - 30 gives 0, 50 - 20 gives 76 again, below zero gives 0 and beyond 100%
// gives 255. The track's own mask is the complement of its share, 20% giving 204, and the composed
// track is 255 minus that mask, 51.
void OverlayScrollBarTest::maskLevels_data() {
    QTest::addColumn<qint64>("handleTrasparency");
    QTest::addColumn<qint64>("darkOnEnter");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<qint64>("backDropTrasparency");
    QTest::addColumn<int>("handleLevel");
    QTest::addColumn<int>("trackMask");
    QTest::addColumn<int>("composedTrack");
    QTest::newRow("defaults") << qint64(30) << qint64(30) << false << qint64(20) << 76 << 204 << 51;
    QTest::newRow("defaults, hovered")
        << qint64(30) << qint64(30) << true << qint64(20) << 0 << 204 << 51;
    QTest::newRow("handle 100 %") << qint64(100) << qint64(30) << false << qint64(20) << 254 << 204
                                  << 51;
    QTest::newRow("handle 100 %, hovered, no darkening")
        << qint64(100) << qint64(0) << true << qint64(20) << 254 << 204 << 51;
    QTest::newRow("hovered, partly darker")
        << qint64(50) << qint64(20) << true << qint64(20) << 76 << 204 << 51;
    QTest::newRow("darkening below zero")
        << qint64(10) << qint64(30) << true << qint64(20) << 0 << 204 << 51;
    QTest::newRow("handle beyond 100 %")
        << qint64(200) << qint64(30) << false << qint64(20) << 255 << 204 << 51;
    QTest::newRow("track 100 %") << qint64(30) << qint64(30) << false << qint64(100) << 76 << 0
                                 << 255;
    QTest::newRow("track 0 %") << qint64(30) << qint64(30) << false << qint64(0) << 76 << 255 << 0;
    QTest::newRow("track 37 %") << qint64(30) << qint64(30) << false << qint64(37) << 76 << 160
                                << 95;
    // Extremes must clamp rather than overflow: a handle share of kMax64 gives 255, and a track
    // share of kMin64 acts like 0%, mask 255 and composed 0.
    QTest::newRow("huge transparencies") << kMax64 << kMin64 << true << kMin64 << 255 << 255 << 0;
}

void OverlayScrollBarTest::maskLevels() {
    QFETCH(qint64, handleTrasparency);
    QFETCH(qint64, darkOnEnter);
    QFETCH(bool, hovered);
    QFETCH(qint64, backDropTrasparency);
    QFETCH(int, handleLevel);
    QFETCH(int, trackMask);
    QFETCH(int, composedTrack);

    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    bar.SetHandleTrasparency(handleTrasparency);
    bar.DarkOnEnter = darkOnEnter;
    bar.SetBackDropTrasparency(backDropTrasparency);
    // (8, 200) is inside the bar, which sets MouseIn and so the darker handle level, though the
    // pointer is below the handle.
    if (hovered)
        bar.SimulateMousePosition(8, 200);
    QCOMPARE(bar.MouseIn(), hovered);
    const QImage image = bar.GetImage();

    // The track's own mask is uniform.
    const Picture &track = bar.BackDropPicture();
    for (int y = 0; y < track.Height(); y += 13)
        for (int x = 0; x < track.Width(); ++x)
            QCOMPARE(track.MaskLevel(x, y), trackMask);

    // The composed bar: the handle's level inside the capsule, the track's
    // transparency elsewhere; the owner's picture carries alpha 255 - level.
    QCOMPARE(CompositeLevel(bar, 8, 67), handleLevel);
    // x = 3 and 12 are the handle's first and last columns and x = 0 and 15 the track beside it; y
    // = 67 is mid-handle.
    QCOMPARE(CompositeLevel(bar, 3, 67), handleLevel);
    QCOMPARE(CompositeLevel(bar, 12, 67), handleLevel);
    QCOMPARE(CompositeLevel(bar, 8, 200), composedTrack);
    QCOMPARE(CompositeLevel(bar, 0, 67), composedTrack);
    QCOMPARE(CompositeLevel(bar, 15, 67), composedTrack);
    QCOMPARE(qAlpha(image.pixel(8, 67)), 255 - handleLevel);
    QCOMPARE(qAlpha(image.pixel(8, 200)), 255 - composedTrack);
}

// Levels per column across the track, read through a black colour: two columns at 0 at each edge,
// then three at 25, the rest at 51; narrower bars lose the middle first.
void OverlayScrollBarTest::trackGradient_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<QList<int>>("levels");
    const QList<int> list = {0, 0, 25, 25, 25, 51, 51, 51, 51, 51, 51, 25, 25, 25, 0, 0};
    QTest::newRow("vertical 16") << qint64(16) << qint64(234) << list;
    QTest::newRow("horizontal 16") << qint64(200) << qint64(16) << list;
    QTest::newRow("vertical 11") << qint64(11) << qint64(100)
                                 << QList<int>{0, 0, 25, 25, 25, 51, 25, 25, 25, 0, 0};
    QTest::newRow("seven wide") << qint64(7) << qint64(100) << QList<int>{0, 0, 25, 25, 25, 0, 0};
    // Later lines overwrite earlier ones where the edges meet.
    QTest::newRow("three wide") << qint64(3) << qint64(50) << QList<int>{25, 0, 25};
    // A single column keeps only level 0.
    QTest::newRow("one wide") << qint64(1) << qint64(50) << QList<int>{0};
}

void OverlayScrollBarTest::trackGradient() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(QList<int>, levels);
    // A black track shows the gradient of its source picture's mask in its
    // colour: black drawn at level k over the new picture's white is grey k.
    Fixture f(width, height, 0, 100, 0);
    f.bar->SetBackDropColor(Colour(0, 0, 0));
    f.bar->GetImage();
    const Picture &track = f.bar->BackDropPicture();
    // The bar's own orientation rule: height not below width is vertical, so i runs across the bar
    // and along follows its length.
    const bool vertical = height >= width;
    const int length = int(vertical ? height : width);
    for (int i = 0; i < levels.size(); ++i) {
        // Each column is read at the start, middle and end of the bar, so the gradient must run
        // the full length.
        for (int along : {0, length / 2, length - 1}) {
            const QRgb px = vertical ? track.Pixel(i, along) : track.Pixel(along, i);
            QCOMPARE(qRed(px), levels.at(i));
            QCOMPARE(qBlue(px), levels.at(i));
        }
    }
}

// Value 50 puts the 134-row handle at rows 50..183 in columns 3..12.
void OverlayScrollBarTest::handleCornersShowTheTrack() {
    Fixture f(16, 234, 0, 100, 50);
    const OverlayScrollBar &bar = *f.bar;
    const Picture *shape = bar.HandlePicture().MaskOrNull();
    QVERIFY(shape);
    // The corners of the handle's rectangle are white in its mask and keep
    // the track's level in the composed bar.
    QCOMPARE(shape->Pixel(0, 0) & 0xffffffu, 0xffffffu);
    QCOMPARE(shape->Pixel(9, 133) & 0xffffffu, 0xffffffu);
    // (3, 50) and (12, 183) are the handle rectangle's corners, mask pixels (0, 0) and (9, 133),
    // and show the track's 51; the centre column shows the handle's 76.
    QCOMPARE(CompositeLevel(bar, 3, 50), 51);
    QCOMPARE(CompositeLevel(bar, 12, 50 + 133), 51);
    QCOMPARE(CompositeLevel(bar, 8, 50), 76);
    // Colour: the handle's grey inside the capsule.
    QCOMPARE(bar.ScrollBarPicture().Pixel(8, 100) & 0xffffffu, 0xb6b6b6u);
}

// With nothing changed, GetImage hands back the same image, and the track and composed planes are
// not rebuilt, as their cache keys show.
void OverlayScrollBarTest::cachedPictureIsReused() {
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    const QImage first = bar.GetImage();
    const qint64 trackKey = bar.BackDropPicture().Plane().cacheKey();
    const qint64 barKey = bar.ScrollBarPicture().Plane().cacheKey();
    for (int i = 0; i < 3; ++i) {
        const QImage again = bar.GetImage();
        QCOMPARE(again.cacheKey(), first.cacheKey());
    }
    QCOMPARE(bar.BackDropPicture().Plane().cacheKey(), trackKey);
    QCOMPARE(bar.ScrollBarPicture().Plane().cacheKey(), barKey);

    // A refresh request rebuilds everything on the next call.
    bar.SetLockRefresh(true);
    // SetLockRefresh(true) requests a refresh, which marks every picture stale, so this call
    // rebuilds them into new images with identical content.
    const QImage rebuilt = bar.GetImage();
    QVERIFY(rebuilt.cacheKey() != first.cacheKey());
    QVERIFY(bar.BackDropPicture().Plane().cacheKey() != trackKey);
    QCOMPARE(rebuilt, first);
}

// Hovering must not rebuild the track or handle pictures or change the composed colours; only mask
// levels inside the handle's shape move, from 76 to 0.
void OverlayScrollBarTest::hoverChangesOnlyTheHandleLevel() {
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    const Picture trackBefore = bar.BackDropPicture();
    const Picture handleBefore = bar.HandlePicture();
    const Picture barBefore = bar.ScrollBarPicture();
    bar.SimulateMousePosition(8, 8);
    bar.GetImage();
    QCOMPARE(bar.BackDropPicture().ToImage(), trackBefore.ToImage());
    QCOMPARE(bar.HandlePicture().ToImage(), handleBefore.ToImage());
    // The colour plane is equal before and after: hover changes transparency only.
    QCOMPARE(bar.ScrollBarPicture().Plane(), barBefore.Plane());
    int changed = 0;
    for (int y = 0; y < 234; ++y) {
        for (int x = 0; x < 16; ++x) {
            const int before = barBefore.MaskLevel(x, y);
            const int after = bar.ScrollBarPicture().MaskLevel(x, y);
            if (before != after) {
                QCOMPARE(before, 76);
                QCOMPARE(after, 0);
                ++changed;
            }
        }
    }
    // The handle covers 10 x 134 = 1340 pixels less its white corners, so more than 1200 of them
    // must change.
    QVERIFY(changed > 10 * 120);
}

// A disabled bar hands out a veiled copy made on each call, distinct from the cached composed
// plane; enabling gives the normal picture back, and a hidden bar gives null whether enabled or
// not.
void OverlayScrollBarTest::invisibleAndDisabledPictures() {
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    const QImage normal = bar.GetImage();
    bar.SetEnabled(false);
    const QImage a = bar.GetImage();
    const QImage b = bar.GetImage();
    QCOMPARE(a.size(), QSize(16, 234));
    // Different cache keys mean the veiled image is made anew each call, yet the two are equal in
    // content.
    QVERIFY(a.cacheKey() != b.cacheKey());
    QVERIFY(a.cacheKey() != bar.ScrollBarPicture().Plane().cacheKey());
    QCOMPARE(a, b);
    // White at alpha 130 veils the bar: track alpha 204 becomes 130 + 204 x
    // 125/255 = 230; the opaque hovered handle would stay 255.
    QVERIFY(qAbs(qAlpha(a.pixel(8, 200)) - 230) <= 1);
    // The veil raises alpha over the handle too, since at value 0 the point y = 60 lies on it.
    QVERIFY(qAlpha(a.pixel(8, 60)) > qAlpha(normal.pixel(8, 60)));

    bar.SetEnabled(true);
    QCOMPARE(bar.GetImage(), normal);
    bar.SetVisible(false);
    QVERIFY(bar.GetImage().isNull());
    bar.SetEnabled(false);
    QVERIFY(bar.GetImage().isNull());
}

// Sizes the bar cannot draw. trackBuilt marks rows where the track picture is still made though
// the handle is not: 6 wide leaves 6 - 6 = 0 for the handle's thickness, and 5 high is thinner
// still.
void OverlayScrollBarTest::badSizes_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("trackBuilt");
    QTest::newRow("zero width") << qint64(0) << qint64(234) << false;
    QTest::newRow("zero height") << qint64(16) << qint64(0) << false;
    QTest::newRow("negative") << qint64(-16) << qint64(234) << false;
    QTest::newRow("32768 high") << qint64(16) << qint64(32768) << false;
    QTest::newRow("64-bit extremes") << kMin64 << kMax64 << false;
    QTest::newRow("too thin for a handle") << qint64(6) << qint64(234) << true;
    QTest::newRow("horizontal too thin") << qint64(234) << qint64(5) << true;
}

void OverlayScrollBarTest::badSizes() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, trackBuilt);
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    const Picture handleBefore = bar.HandlePicture();
    const Picture barBefore = bar.ScrollBarPicture();

    bar.SetWidth(width);
    bar.SetHeight(height);
    // A failed build returns null yet clears RedrawScrollBar, so the second call returns null
    // without anything having changed in between.
    QVERIFY(bar.GetImage().isNull());
    QVERIFY(bar.GetImage().isNull()); // also when nothing changed since
    QVERIFY(!bar.RedrawScrollBar());
    // The pictures that could not be built keep their previous content.
    QCOMPARE(bar.ScrollBarPicture().ToImage(), barBefore.ToImage());
    QCOMPARE(bar.HandlePicture().ToImage(), handleBefore.ToImage());
    // The track is rebuilt at the new width only when the track can be drawn at that size;
    // otherwise it keeps the old 16.
    if (trackBuilt)
        QCOMPARE(bar.BackDropPicture().Width(), int(width));
    else
        QCOMPARE(bar.BackDropPicture().Width(), 16);

    // Input on such a bar does not crash.
    f.driver->SetButtonDown(true);
    bar.SimulateMouseClick(8, 100);
    bar.SimulateMouseWheel(8, 100, 0, 1);
    bar.SimulateMousePosition(8, 100);
    // Disabled on top of a bad size still yields null, not a veiled picture.
    bar.SetEnabled(false);
    QVERIFY(bar.GetImage().isNull());
    bar.SetEnabled(true);

    // A good size again draws again.
    bar.SetWidth(16);
    bar.SetHeight(234);
    QCOMPARE(bar.GetImage().size(), QSize(16, 234));
}

// --- pointer input -------------------------------------------------------

void OverlayScrollBarTest::clickArea_data() {
    // The click area these rows pin: for the 16-wide vertical bar, columns 4..13 and rows 0..233;
    // for the 200 x 16 horizontal bar, rows 4..14 and columns 0..199. A hidden or disabled bar
    // takes no click.
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<bool>("taken");
    // Rows from this helper are visible and enabled; the last two rows are written out to switch
    // one of those off.
    const auto row = [](const char *name, qint64 w, qint64 h, qint64 x, qint64 y, bool taken) {
        QTest::newRow(name) << w << h << true << true << x << y << taken;
    };
    row("x = 3 on the drawn handle", 16, 234, 3, 200, false);
    row("x = 4", 16, 234, 4, 200, true);
    row("x = 13", 16, 234, 13, 200, true);
    row("x = 14", 16, 234, 14, 200, false);
    row("y = -1", 16, 234, 8, -1, false);
    row("last row", 16, 234, 8, 233, true);
    row("below", 16, 234, 8, 234, false);
    row("horizontal y = 3", 200, 16, 100, 3, false);
    row("horizontal y = 4", 200, 16, 100, 4, true);
    row("horizontal y = 14 (inclusive end)", 200, 16, 100, 14, true);
    row("horizontal y = 15", 200, 16, 100, 15, false);
    row("horizontal last column", 200, 16, 199, 8, true);
    row("horizontal x = 200", 200, 16, 200, 8, false);
    row("far away", 16, 234, kMax64, kMin64, false);
    QTest::newRow("hidden") << qint64(16) << qint64(234) << false << true << qint64(8)
                            << qint64(200) << false;
    QTest::newRow("disabled") << qint64(16) << qint64(234) << true << false << qint64(8)
                              << qint64(200) << false;
}

void OverlayScrollBarTest::clickArea() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(bool, visible);
    QFETCH(bool, enabled);
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(bool, taken);
    // Value 100 puts the handle at rows 100..233, so (8, 200) lands on it and grabs it.
    Fixture f(width, height, 0, 100, 100);
    f.bar->SetVisible(visible);
    f.bar->SetEnabled(enabled);
    QCOMPARE(f.Click(x, y), taken);
    // A taken click runs exactly one tracking loop and leaves none open; a refused one runs none.
    QCOMPARE(f.driver->LoopsRun(), taken ? 1 : 0);
    QCOMPARE(f.driver->LoopDepth(), 0);
    // The wheel uses the same area: a point is taken or refused for the wheel just as for a click.
    QCOMPARE(f.bar->SimulateMouseWheel(x, y, -1, -1), taken);
}

void OverlayScrollBarTest::pagingWithAutoRepeat() {
    // The list's bar over 1000 pixels of content: 16 x 234, range 0-766.
    Fixture f(16, 234, 0, 766, 0);
    OverlayScrollBar &bar = *f.bar;
    std::vector<std::pair<qint64, qint64>> changes; // tick, value
    bar.ValueChanged = [&](OverlayScrollBar &b) {
        changes.emplace_back(f.driver->Ticks(), b.Value());
    };
    // The button stays down for 200 ticks. Paging steps by PageStep 32 toward the pointer, once at
    // tick 0, then from tick 41 every 6 ticks, and stops once the handle covers the pointer
    // although the button is still held.
    f.driver->Hold(200);
    QVERIFY(f.Click(8, 100));
    QCOMPARE(bar.Value(), 320);
    // At 288 the handle sits at 288 x 221 / 766 = 83, rows 83..95, short of y = 100, so one more
    // page to 320 is taken and no more after it.
    const std::vector<std::pair<qint64, qint64>> expected = {
        {0, 32},   {41, 64},  {47, 96},  {53, 128}, {59, 160},
        {65, 192}, {71, 224}, {77, 256}, {83, 288}, {89, 320}};
    QCOMPARE(changes, expected);
    // The handle now covers the pointer: y = 100 lies in 92..104.
    QCOMPARE(bar.HandlePosition(), 92);
    QVERIFY(!bar.IsScrolling());
}

void OverlayScrollBarTest::pagingReversesWithThePointer() {
    Fixture f(16, 234, 0, 766, 400); // handle at 115..127
    OverlayScrollBar &bar = *f.bar;
    std::vector<std::pair<qint64, qint64>> changes;
    bar.ValueChanged = [&](OverlayScrollBar &b) {
        changes.emplace_back(f.driver->Ticks(), b.Value());
    };
    const QPoint screen(700, 400);
    f.driver->SetPosition(screen);
    f.driver->Hold(20);
    // At tick 20, before the first repeat, the pointer moves 190 pixels up from the click at y =
    // 200 to y = 10, above the handle, so the repeats page upward.
    f.driver->MoveTo(screen + QPoint(0, -190)); // to y = 10, above the handle
    f.driver->Hold(200);
    QVERIFY(f.Click(8, 200, screen));
    // The first step, at tick 0, still pages down toward the click point: 400 + 32.
    QCOMPARE(changes.front(), std::make_pair(qint64(0), qint64(432)));
    QCOMPARE(changes.at(1), std::make_pair(qint64(41), qint64(400)));
    QCOMPARE(changes.at(2), std::make_pair(qint64(47), qint64(368)));
    QCOMPARE(bar.Value(), 16); // the first page whose handle covers y = 10
    // 16 x 221 / 766 = 4.6, so the handle sits at rows 4..16 and covers y = 10; at 48 it would sit
    // at 13..25.
    QCOMPARE(bar.HandlePosition(), 4);
}

// Each offset moves the pointer, before any tick, from the click at (8, 200) to a point just on or
// just past an edge. Inside, the 81 ticks allow 8 steps, to 256; outside, only the first step at
// tick 0 happens, to 32.
void OverlayScrollBarTest::pagingStopsOutsideTheBar_data() {
    QTest::addColumn<QPoint>("offset");
    QTest::addColumn<qint64>("value");
    // From a click at (8, 200): the tracked position counts as inside up to
    // and including the far edges.
    QTest::newRow("inside") << QPoint(0, 0) << qint64(256);
    QTest::newRow("right edge, x = 16") << QPoint(8, 0) << qint64(256);
    QTest::newRow("right of it, x = 17") << QPoint(9, 0) << qint64(32);
    QTest::newRow("left edge, x = 0") << QPoint(-8, 0) << qint64(256);
    QTest::newRow("left of it, x = -1") << QPoint(-9, 0) << qint64(32);
    QTest::newRow("bottom edge, y = 234") << QPoint(0, 34) << qint64(256);
    QTest::newRow("below, y = 235") << QPoint(0, 35) << qint64(32);
}

void OverlayScrollBarTest::pagingStopsOutsideTheBar() {
    QFETCH(QPoint, offset);
    QFETCH(qint64, value);
    Fixture f(16, 234, 0, 766, 0);
    const QPoint screen(300, 300);
    f.driver->SetPosition(screen);
    // The move comes before the hold, so the pointer is already at its offset place when the
    // repeats would start.
    f.driver->MoveTo(screen + offset);
    f.driver->Hold(81); // first step + repeats at 41, 47, ..., 77, 83 would be 8
    QVERIFY(f.Click(8, 200, screen));
    QCOMPARE(f.bar->Value(), value);
}

// With no handle there is nothing to page toward: the click is taken, but the value stays and no
// wait or loop runs despite the scripted hold.
void OverlayScrollBarTest::pagingWithoutHandle() {
    Fixture f(16, 234, 0, 100, 0);
    f.bar->SetMaximum(0);
    f.bar->GetImage();
    QVERIFY(!f.bar->IsHandleVisible());
    f.driver->Hold(100);
    QVERIFY(f.Click(8, 200));
    QCOMPARE(f.bar->Value(), 0);
    QCOMPARE(f.driver->Waits(), 0); // taken, but no loop
    QCOMPARE(f.driver->LoopsRun(), 0);
}

void OverlayScrollBarTest::clickPastHandleEndPages() {
    Fixture f(16, 234, 0, 100, 0); // handle rows 0..133
    // Row 134 is one past the handle's last row, so the click pages once, to 32, instead of
    // grabbing.
    QVERIFY(f.Click(8, 134));
    QCOMPARE(f.bar->Value(), 32);
    QVERIFY(!f.bar->IsScrolling());

    Fixture g(16, 234, 0, 100, 0);
    int changes = 0;
    g.bar->ValueChanged = [&](OverlayScrollBar &) { ++changes; };
    QVERIFY(g.Click(9, 133)); // the handle's last row: grabbed, released at once
    QCOMPARE(g.bar->Value(), 0);
    QCOMPARE(changes, 1); // the release reports the value
}

// A click in the click area grabs the handle only where the handle's mask is not white; a white
// corner or a point past the handle picture pages instead.
void OverlayScrollBarTest::clickOnHandleCornerPages() {
    Fixture f(16, 234, 0, 100, 0);
    // Mask pixel (0, 0) is read for the click at (4, 0).
    QCOMPARE(f.bar->HandlePicture().MaskOrNull()->Pixel(0, 0) & 0xffffffu, 0xffffffu);
    // Pages by 32 rather than grabbing, though (4, 0) lies within the handle's rectangle.
    QVERIFY(f.Click(4, 0));
    QCOMPARE(f.bar->Value(), 32);

    Fixture g(200, 16, 0, 50, 0); // horizontal, handle 150 x 10 at (0, 3)
    QVERIFY(g.Click(0, 4));       // mask (0, 0): a white corner
    QCOMPARE(g.bar->Value(), 32);
    Fixture h(200, 16, 0, 50, 0);
    QVERIFY(h.Click(60, 14)); // row HH + 4 lies outside the handle picture
    QCOMPARE(h.bar->Value(), 32);
}

void OverlayScrollBarTest::dragLive() {
    Fixture f(16, 234, 0, 100, 0); // handle 10 x 134, r = 1
    OverlayScrollBar &bar = *f.bar;
    std::vector<qint64> changes;
    bar.ValueChanged = [&](OverlayScrollBar &b) { changes.push_back(b.Value()); };
    bool scrollingDuringDrag = false;
    const QPoint screen(50, 500);
    // The script runs in order: three ticks held, a 10-pixel move down, the check step, then the
    // release, so the check runs while the drag is still going.
    f.driver->Hold(3);
    f.driver->MoveTo(screen + QPoint(0, 10));
    ScriptedPointerDriver::Step check;
    check.action = [&] { scrollingDuringDrag = bar.IsScrolling(); };
    f.driver->Then(check);
    f.driver->Release();
    QVERIFY(f.Click(8, 67, screen)); // the middle of the handle
    QVERIFY(scrollingDuringDrag);
    QVERIFY(!bar.IsScrolling());
    // Range 100 on 100 pixels of travel is one value per pixel, so 10 pixels give 10.
    QCOMPARE(bar.Value(), 10);
    // One change while moving, one more at the release.
    QCOMPARE(changes, (std::vector<qint64>{10, 10}));
}

// With LiveScroll false the value still follows the pointer for repaints, but ValueChanged is
// raised only once, at the release.
void OverlayScrollBarTest::dragNotLive() {
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    bar.LiveScroll = false;
    std::vector<qint64> changes;
    std::vector<qint64> repaintValues;
    QImage dragPicture;
    bar.ValueChanged = [&](OverlayScrollBar &b) { changes.push_back(b.Value()); };
    bar.RefreshMe = [&](OverlayScrollBar &b) {
        repaintValues.push_back(b.Value());
        // Keeps the last picture drawn while dragging, to check how the handle is drawn in it.
        if (b.IsScrolling())
            dragPicture = b.GetImage();
    };
    const QPoint screen(50, 500);
    f.driver->MoveTo(screen + QPoint(0, 10));
    f.driver->MoveTo(screen + QPoint(0, 25));
    ScriptedPointerDriver::Step hide;
    hide.action = [&] {
        // Hidden during the drag: the drag picture is still handed out.
        bar.SetVisible(false);
        QVERIFY(!bar.GetImage().isNull());
    };
    f.driver->Then(hide);
    f.driver->Release();
    QVERIFY(f.Click(8, 67, screen));

    // Only the final value, raised at the release after the moves to 10 and 25 pixels.
    QCOMPARE(changes, (std::vector<qint64>{25}));
    // Repaints during the drag see the value follow the pointer.
    QVERIFY(repaintValues.size() >= 3);
    QCOMPARE(repaintValues.at(0), 0);
    QCOMPARE(repaintValues.at(1), 10);
    QCOMPARE(repaintValues.at(2), 25);
    // The drag picture: the handle drawn opaque over the composed bar.
    QCOMPARE(dragPicture.size(), QSize(16, 234));
    // At value 25 the handle covers rows 25..158 and 25 + 67 is its middle: the drag picture shows
    // alpha 255 there in grey 182, the default HandleColor, while the track at y = 10, above the
    // handle, keeps alpha 204.
    QCOMPARE(qAlpha(dragPicture.pixel(8, 25 + 67)), 255);
    QCOMPARE(dragPicture.pixel(8, 25 + 67) & 0xffffffu, 0xb6b6b6u);
    QCOMPARE(qAlpha(dragPicture.pixel(8, 10)), 204);
    QVERIFY(bar.GetImage().isNull()); // hidden, and the drag is over
}

// Moves far past either end must stop at 0 or 100, and RefreshMe must never see a value outside
// the range on the way; the horizontal 30-pixel move from 50 gives 80 at one value per pixel.
void OverlayScrollBarTest::dragClamps_data() {
    QTest::addColumn<bool>("live");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<int>("distance");
    QTest::addColumn<qint64>("value");
    QTest::newRow("live, far down") << true << true << 5000 << qint64(100);
    QTest::newRow("live, far up") << true << true << -5000 << qint64(0);
    QTest::newRow("not live, far down") << false << true << 5000 << qint64(100);
    QTest::newRow("not live, far up") << false << true << -5000 << qint64(0);
    QTest::newRow("horizontal live, right") << true << false << 30 << qint64(80);
    QTest::newRow("horizontal not live, far right") << false << false << 900 << qint64(100);
    QTest::newRow("horizontal, far left") << true << false << -900 << qint64(0);
}

void OverlayScrollBarTest::dragClamps() {
    QFETCH(bool, live);
    QFETCH(bool, vertical);
    QFETCH(int, distance);
    QFETCH(qint64, value);
    // Range 0-100 on a 234-pixel bar: the value follows the pointer 1:1.
    Fixture f(vertical ? 16 : 234, vertical ? 234 : 16, 0, 100, 50);
    f.bar->LiveScroll = live;
    qint64 lowest = kMax64;
    qint64 highest = kMin64;
    f.bar->RefreshMe = [&](OverlayScrollBar &b) {
        lowest = std::min<qint64>(lowest, b.Value());
        highest = std::max<qint64>(highest, b.Value());
    };
    const QPoint screen(400, 400);
    // The distance is along the bar's length: y for a vertical bar, x for a horizontal one.
    f.driver->MoveTo(screen + (vertical ? QPoint(0, distance) : QPoint(distance, 0)));
    f.driver->Hold(2);
    f.driver->Release();
    // The press lands 60 pixels into the 134-pixel handle at position 50, so it grabs.
    QVERIFY(vertical ? f.Click(8, 50 + 60, screen) : f.Click(50 + 60, 8, screen));
    QCOMPARE(f.bar->Value(), value);
    QVERIFY(lowest >= 0);
    QVERIFY(highest <= 100);
}

void OverlayScrollBarTest::dragAtMinimumHandleLength() {
    // Range 0-1000 on 234 pixels: the 13-pixel handle travels 221 pixels, so
    // one pixel is worth 1000/221 of the value.
    Fixture f(16, 234, 0, 1000, 0);
    const QPoint screen(10, 10);
    f.driver->MoveTo(screen + QPoint(0, 10));
    f.driver->Release();
    // y = 6 is inside the 13-row handle at rows 0..12, so the press grabs rather than pages.
    QVERIFY(f.Click(8, 6, screen));
    QCOMPARE(f.bar->Value(), 45); // trunc(10 x 4.5248...)
}

void OverlayScrollBarTest::releaseAlwaysReportsTheValue() {
    // A drag that ends at -1 still reports at the release.
    Fixture f(16, 234, -10, 10, -1);
    int changes = 0;
    f.bar->ValueChanged = [&](OverlayScrollBar &) { ++changes; };
    f.bar->LiveScroll = false;
    // Released without a move: the value stays -1 and the one ValueChanged comes from the release
    // alone.
    f.driver->Release();
    const qint64 hp = f.bar->HandlePosition();
    QVERIFY(f.Click(8, hp + 20));
    QCOMPARE(f.bar->Value(), -1);
    QCOMPARE(changes, 1);
}

// A contextual click shows a menu only when a ConstructContextualMenu handler returns true;
// otherwise it pages like any click at (8, 200), below the 0..133 handle, to 32. A primary click
// pages even with a handler set.
void OverlayScrollBarTest::contextualClick_data() {
    QTest::addColumn<bool>("contextual");
    QTest::addColumn<int>("handler"); // 0 none, 1 returns false, 2 returns true
    QTest::addColumn<bool>("chooses");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<int>("popUps");
    QTest::newRow("contextual, no handler: a normal click")
        << true << 0 << false << qint64(32) << 0;
    QTest::newRow("contextual, handler declines") << true << 1 << false << qint64(32) << 0;
    QTest::newRow("contextual, menu chosen") << true << 2 << true << qint64(0) << 1;
    QTest::newRow("contextual, menu dismissed") << true << 2 << false << qint64(0) << 1;
    QTest::newRow("primary click with handler") << false << 2 << false << qint64(32) << 0;
}

void OverlayScrollBarTest::contextualClick() {
    QFETCH(bool, contextual);
    QFETCH(int, handler);
    QFETCH(bool, chooses);
    QFETCH(qint64, value);
    QFETCH(int, popUps);
    Fixture f(16, 234, 0, 100, 0);
    OverlayScrollBar &bar = *f.bar;
    f.driver->SetContextualClick(contextual);
    QPoint askedAt;
    if (handler > 0) {
        bar.ConstructContextualMenu = [&, handler](OverlayScrollBar &, QMenu &base, std::int64_t x,
                                                   std::int64_t y) {
            askedAt = QPoint(int(x), int(y));
            base.addAction(QStringLiteral("One"));
            base.addAction(QStringLiteral("Two"));
            // Returning true has the bar show the menu it passed in, now holding the two added
            // actions.
            return handler == 2;
        };
    }
    if (chooses)
        f.driver->SetMenuChoice([](QMenu &menu) { return menu.actions().at(1); });
    int actions = 0;
    QString chosenText = QStringLiteral("none");
    bar.ContextualMenuAction = [&](OverlayScrollBar &, QAction *chosen) {
        ++actions;
        chosenText = chosen ? chosen->text() : QStringLiteral("none");
    };
    QVERIFY(f.Click(8, 200));
    QCOMPARE(bar.Value(), value);
    QCOMPARE(f.driver->PopUps(), popUps);
    QCOMPARE(actions, popUps);
    if (popUps) {
        QCOMPARE(askedAt, QPoint(8, 200));
        QCOMPARE(chosenText, chooses ? QStringLiteral("Two") : QStringLiteral("none"));
        // A shown menu takes the place of the tracking loop: none runs.
        QCOMPARE(f.driver->LoopsRun(), 0);
    }
}

// The wheel adds deltaY to the value on a vertical bar and deltaX on a horizontal one, starting
// from 50 in 0..100: +3 gives 53, -2 gives 48, 7 gives 57. Extreme deltas clamp to the range, and
// a disabled bar or a point outside the click area (x = 2) is refused.
void OverlayScrollBarTest::wheel_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<qint64>("deltaX");
    QTest::addColumn<qint64>("deltaY");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<qint64>("value");
    QTest::newRow("+3 on the bar") << qint64(16) << qint64(234) << qint64(8) << qint64(100)
                                   << qint64(0) << qint64(3) << true << true << qint64(53);
    QTest::newRow("vertical ignores deltaX")
        << qint64(16) << qint64(234) << qint64(8) << qint64(100) << qint64(7) << qint64(-2) << true
        << true << qint64(48);
    QTest::newRow("horizontal uses deltaX")
        << qint64(200) << qint64(16) << qint64(100) << qint64(8) << qint64(7) << qint64(-2) << true
        << true << qint64(57);
    QTest::newRow("clamped") << qint64(16) << qint64(234) << qint64(8) << qint64(100) << qint64(0)
                             << kMax64 << true << true << qint64(100);
    QTest::newRow("clamped below") << qint64(16) << qint64(234) << qint64(8) << qint64(100)
                                   << qint64(0) << kMin64 << true << true << qint64(0);
    QTest::newRow("disabled") << qint64(16) << qint64(234) << qint64(8) << qint64(100) << qint64(0)
                              << qint64(3) << false << false << qint64(50);
    QTest::newRow("outside the click area")
        << qint64(16) << qint64(234) << qint64(2) << qint64(100) << qint64(0) << qint64(3) << true
        << false << qint64(50);
}

void OverlayScrollBarTest::wheel() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(qint64, deltaX);
    QFETCH(qint64, deltaY);
    QFETCH(bool, enabled);
    QFETCH(bool, taken);
    QFETCH(qint64, value);
    Fixture f(width, height, 0, 100, 50);
    f.bar->SetEnabled(enabled);
    QCOMPARE(f.bar->SimulateMouseWheel(x, y, deltaX, deltaY), taken);
    QCOMPARE(f.bar->Value(), value);
}

// The hover area is the bar's rectangle, 0..width - 1 by 0..height - 1, except that a horizontal
// bar also counts y = height as inside.
void OverlayScrollBarTest::hover_data() {
    QTest::addColumn<qint64>("width");
    QTest::addColumn<qint64>("height");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<qint64>("y");
    QTest::addColumn<bool>("inside");
    QTest::newRow("top left") << qint64(16) << qint64(234) << qint64(0) << qint64(0) << true;
    QTest::newRow("bottom right") << qint64(16) << qint64(234) << qint64(15) << qint64(233) << true;
    QTest::newRow("x = width") << qint64(16) << qint64(234) << qint64(16) << qint64(5) << false;
    QTest::newRow("y = height") << qint64(16) << qint64(234) << qint64(5) << qint64(234) << false;
    QTest::newRow("x = -1") << qint64(16) << qint64(234) << qint64(-1) << qint64(5) << false;
    QTest::newRow("horizontal y = height (inclusive)")
        << qint64(200) << qint64(16) << qint64(5) << qint64(16) << true;
    QTest::newRow("horizontal y = height + 1")
        << qint64(200) << qint64(16) << qint64(5) << qint64(17) << false;
}

void OverlayScrollBarTest::hover() {
    QFETCH(qint64, width);
    QFETCH(qint64, height);
    QFETCH(qint64, x);
    QFETCH(qint64, y);
    QFETCH(bool, inside);
    Fixture f(width, height, 0, 100, 0);
    // Only a position report, no click, decides MouseIn here.
    f.bar->SimulateMousePosition(x, y);
    QCOMPARE(f.bar->MouseIn(), inside);
}

void OverlayScrollBarTest::hoverEventsInOrder() {
    Fixture f(16, 234, 0, 100, 0);
    EventLog log;
    log.Attach(*f.bar);
    // Entering raises MouseEnter and then RefreshMe; a second point inside raises nothing.
    f.bar->SimulateMousePosition(4, 4);
    f.bar->SimulateMousePosition(5, 5); // no change: nothing
    QCOMPARE(log.events, (QStringList{"MouseEnter", "RefreshMe"}));
    log.Clear();
    // Leaving raises MouseMove with the outside point, then MouseExit, then RefreshMe.
    f.bar->SimulateMousePosition(40, 6);
    QCOMPARE(log.events, (QStringList{"MouseMove 40,6", "MouseExit", "RefreshMe"}));
    log.Clear();
    f.bar->SimulateMousePosition(41, 6); // already out: no MouseMove
    QVERIFY(log.events.isEmpty());
}

// While the bar is hidden or disabled, position reports are ignored, so MouseIn keeps the value it
// had, here true from (4, 4).
void OverlayScrollBarTest::hoverIgnoredWhileHidden() {
    Fixture f(16, 234, 0, 100, 0);
    f.bar->SimulateMousePosition(4, 4);
    QVERIFY(f.bar->MouseIn());
    f.bar->SetVisible(false);
    f.bar->SimulateMousePosition(400, 4);
    QVERIFY(f.bar->MouseIn());
    f.bar->SetVisible(true);
    // Shown again with the hovered handle until the next position report.
    f.bar->GetImage();
    // Still hovered: the handle at rows 0..133 shows level 0, its 30 less DarkOnEnter 30.
    QCOMPARE(CompositeLevel(*f.bar, 8, 60), 0);
    f.bar->SetEnabled(false);
    f.bar->SimulateMousePosition(400, 4);
    QVERIFY(f.bar->MouseIn());
}

// --- settings text -------------------------------------------------------

void OverlayScrollBarTest::settingsTextOfNewBar() {
    // Pins the exact text and its length, so any change to member names, order, formatting or
    // defaults shows here.
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    const QString text = bar.StringValue();
    QCOMPARE(text, kDefaultText);
    QCOMPARE(text.size(), 229);
}

// Every member in the text is set away from its default, including kMin64 for Left and kMax64 for
// Width, so the round trip must carry them all and keep full 64-bit numbers.
void OverlayScrollBarTest::settingsRoundTrip() {
    OverlayScrollBar a(std::make_shared<ScriptedPointerDriver>());
    a.SetMaximum(500);
    a.SetMinimum(-50);
    a.SetValue(123);
    a.SetBackDropColor(Colour(1, 2, 3));
    a.SetHandleColor(Colour(250, 128, 0));
    a.SetBackDropTrasparency(45);
    // A negative transparency is carried through the text as given.
    a.SetHandleTrasparency(-7);
    a.DarkOnEnter = 12;
    a.LiveScroll = false;
    a.SetEnabled(false);
    a.SetVisible(true);
    // Top, PageStep and Height are changed too, to show they do not travel with the text.
    a.Left = kMin64;
    a.SetWidth(kMax64);
    a.SetHeight(77);
    a.Top = 9;
    a.PageStep = 3;

    OverlayScrollBar b(std::make_shared<ScriptedPointerDriver>());
    // b starts from defaults and takes everything from a's text; the text b then writes is the
    // same.
    QVERIFY(b.StringValue(a.StringValue()));
    QCOMPARE(b.StringValue(), a.StringValue());
    QCOMPARE(b.Minimum(), -50);
    QCOMPARE(b.Maximum(), 500);
    QCOMPARE(b.Value(), 123);
    QCOMPARE(b.BackDropColor(), Colour(1, 2, 3));
    QCOMPARE(b.HandleColor(), Colour(250, 128, 0));
    QCOMPARE(b.BackDropTrasparency(), 45);
    QCOMPARE(b.HandleTrasparency(), -7);
    QCOMPARE(b.DarkOnEnter, 12);
    QVERIFY(!b.LiveScroll);
    QVERIFY(!b.Enabled());
    QVERIFY(b.Visible());
    QCOMPARE(b.Left, kMin64);
    QCOMPARE(b.Width(), kMax64);
    QVERIFY(!b.LockRefresh());
    // Not part of the text.
    QCOMPARE(b.Height(), 100);
    QCOMPARE(b.Top, 0);
    QCOMPARE(b.PageStep, 32);
}

// Texts refused before any member is applied: not a JSON object, truncated, followed by extra
// text, or lacking an expected member; a member under another name, such as value or
// HandleTransparency, counts as lacking.
void OverlayScrollBarTest::settingsRejectedUpFront_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("not JSON") << QStringLiteral("BackDropColor=1");
    QTest::newRow("array") << QStringLiteral("[1,2,3]");
    QTest::newRow("number") << QStringLiteral("42");
    QTest::newRow("null") << QStringLiteral("null");
    QTest::newRow("empty object") << QStringLiteral("{}");
    QTest::newRow("truncated") << kDefaultText.left(120);
    QTest::newRow("trailing junk") << kDefaultText + QStringLiteral("x");
    QTest::newRow("without Width") << WithMember(kDefaultText, QStringLiteral("Width"), kRemoved);
    QTest::newRow("without BackDropColor")
        << WithMember(kDefaultText, QStringLiteral("BackDropColor"), kRemoved);
    QTest::newRow("value in lower case") << WithMember(
        WithMember(kDefaultText, QStringLiteral("Value"), kRemoved), QStringLiteral("value"), 5);
    QTest::newRow("correct spelling of Transparency")
        << WithMember(WithMember(kDefaultText, QStringLiteral("HandleTrasparency"), kRemoved),
                      QStringLiteral("HandleTransparency"), 5);
}

void OverlayScrollBarTest::settingsRejectedUpFront() {
    QFETCH(QString, text);
    // Range and value away from the defaults, so a partly applied text would show in StringValue.
    Fixture f(16, 234, 0, 500, 250);
    const QString before = f.bar->StringValue();
    EventLog log;
    log.Attach(*f.bar);
    QVERIFY(!f.bar->StringValue(text));
    QCOMPARE(f.bar->StringValue(), before);
    // Refused up front, so LockRefresh is never set and no event is raised.
    QVERIFY(!f.bar->LockRefresh());
    QVERIFY(log.events.isEmpty());
}

// Texts that pass the first check but fail on one member. Members are applied in key order,
// BackDropColor first and Width last; the failing member and every one after it keep their old
// values, and applied lists those before it.
void OverlayScrollBarTest::settingsFailMidway_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("applied"); // members that took the new value
    const QString full = QStringLiteral(
        "{\"BackDropColor\":\"1,2,3\",\"BackDropTrasparency\":7,\"DarkOnEnter\":8,"
        "\"Enabled\":false,\"HandleColor\":\"4,5,6\",\"HandleTrasparency\":9,\"Left\":10,"
        "\"LiveScroll\":false,\"Maximum\":400,\"Minimum\":11,\"Value\":12,\"Visible\":false,"
        "\"Width\":20}");
    const auto with = [&](const char *name, const QJsonValue &v) {
        return WithMember(full, QLatin1String(name), v);
    };
    // A failure on the first member applies nothing, yet unlike a refused text it leaves
    // LockRefresh set.
    QTest::newRow("colour as a number") << with("BackDropColor", 5) << QStringList{};
    QTest::newRow("colour as null") << with("BackDropColor", QJsonValue()) << QStringList{};
    QTest::newRow("number as text")
        << with("BackDropTrasparency", QStringLiteral("7")) << QStringList{"BackDropColor"};
    QTest::newRow("boolean for a number")
        << with("DarkOnEnter", true) << QStringList{"BackDropColor", "BackDropTrasparency"};
    QTest::newRow("number for a boolean")
        << with("Enabled", 0) << QStringList{"BackDropColor", "BackDropTrasparency", "DarkOnEnter"};
    QTest::newRow("object for a colour")
        << with("HandleColor", QJsonObject{})
        << QStringList{"BackDropColor", "BackDropTrasparency", "DarkOnEnter", "Enabled"};
    QTest::newRow("text for a boolean")
        << with("LiveScroll", QStringLiteral("true"))
        << QStringList{"BackDropColor", "BackDropTrasparency", "DarkOnEnter", "Enabled",
                       "HandleColor",   "HandleTrasparency",   "Left"};
    // 1e30 is a JSON number but beyond 64 bits, so Maximum fails after the eight members before
    // it.
    QTest::newRow("Maximum beyond 64 bits")
        << WithRawMember(QStringLiteral("Maximum"), QStringLiteral("1e30"))
        << QStringList{"BackDropColor", "BackDropTrasparency", "DarkOnEnter", "Enabled",
                       "HandleColor",   "HandleTrasparency",   "Left",        "LiveScroll"};
    // 2^63, one past kMax64, fails only at Width, the last key, after Maximum, Minimum, Value and
    // Visible were applied.
    QTest::newRow("Width just past 64 bits")
        << WithRawMember(QStringLiteral("Width"), QStringLiteral("9223372036854775808"))
        << QStringList{"BackDropColor", "BackDropTrasparency",
                       "DarkOnEnter",   "Enabled",
                       "HandleColor",   "HandleTrasparency",
                       "Left",          "LiveScroll",
                       "Maximum",       "Minimum",
                       "Value",         "Visible"};
}

void OverlayScrollBarTest::settingsFailMidway() {
    QFETCH(QString, text);
    QFETCH(QStringList, applied);
    // Raw-member rows start from the default text: apply it over a changed
    // bar so that every member shows whether it was applied.
    const bool fromDefault = text.contains(QStringLiteral("\"DarkOnEnter\":30"));
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    if (fromDefault) {
        bar.SetBackDropColor(Colour(90, 90, 90));
        bar.SetBackDropTrasparency(91);
        bar.DarkOnEnter = 92;
        bar.SetHandleColor(Colour(93, 93, 93));
        bar.SetHandleTrasparency(94);
        bar.Left = 95;
        bar.LiveScroll = false;
        // Maximum and Minimum stay at their defaults, which equal the raw rows' text, so they
        // compare equal whether applied or not.
        bar.SetValue(96);
        bar.SetVisible(true);
        bar.SetWidth(97);
    }
    const QJsonObject before = QJsonDocument::fromJson(bar.StringValue().toUtf8()).object();
    const QJsonObject wanted = QJsonDocument::fromJson(text.toUtf8()).object();
    QVERIFY(!bar.StringValue(text));
    QVERIFY(bar.LockRefresh()); // the failure leaves it set
    const QJsonObject after = QJsonDocument::fromJson(bar.StringValue().toUtf8()).object();
    // Each member of the text written after the failure must match the wanted text if applied and
    // the text from before otherwise.
    for (auto it = after.begin(); it != after.end(); ++it) {
        const QJsonValue expected =
            applied.contains(it.key()) ? wanted.value(it.key()) : before.value(it.key());
        QVERIFY2(it.value() == expected, qPrintable(it.key()));
    }
}

// Number forms the bar accepts for integer members: fractions cut toward zero (1.9 to 1, -1.9 to
// -1), exponents (1e2 to 100) and the full qint64 range written out; Value is then clamped to the
// range, 1000 to 100.
void OverlayScrollBarTest::settingsNumberForms_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<QString>("raw");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("fraction truncated") << "Left"
                                        << "1.9" << qint64(1);
    QTest::newRow("negative fraction truncated") << "Left"
                                                 << "-1.9" << qint64(-1);
    QTest::newRow("exponent") << "Left"
                              << "1e2" << qint64(100);
    QTest::newRow("largest 64-bit") << "Left"
                                    << "9223372036854775807" << kMax64;
    QTest::newRow("smallest 64-bit") << "Left"
                                     << "-9223372036854775808" << kMin64;
    QTest::newRow("Value clamped") << "Value"
                                   << "1000" << qint64(100);
}

void OverlayScrollBarTest::settingsNumberForms() {
    QFETCH(QString, member);
    QFETCH(QString, raw);
    QFETCH(qint64, stored);
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    QVERIFY(bar.StringValue(WithRawMember(member, raw)));
    QCOMPARE(member == QLatin1String("Left") ? bar.Left : bar.Value(), stored);
    // Extra members are ignored.
    QVERIFY(bar.StringValue(WithMember(kDefaultText, QStringLiteral("Height"), 999)));
    // Height is not read from text, so the default 100 stays.
    QCOMPARE(bar.Height(), 100);
}

// A colour text is split on commas and the first three fields give red, green and blue, each read
// as a leading decimal number, truncated and bounded to 0..255; a field that is empty or starts
// with no number reads 0, absent fields read 0 and fields past the third are ignored.
void OverlayScrollBarTest::settingsColourText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<Colour>("colour");
    QTest::newRow("white") << "255,255,255" << Colour(255, 255, 255);
    QTest::newRow("two fields") << "1,2" << Colour(1, 2, 0);
    QTest::newRow("one field") << "7" << Colour(7, 0, 0);
    QTest::newRow("empty") << "" << Colour(0, 0, 0);
    QTest::newRow("empty fields") << ",,9" << Colour(0, 0, 9);
    QTest::newRow("not a number first") << "abc,5,6" << Colour(0, 5, 6);
    QTest::newRow("number then junk") << "12abc,7x,3.9" << Colour(12, 7, 3);
    QTest::newRow("extra fields ignored") << "1,2,3,4" << Colour(1, 2, 3);
    QTest::newRow("out of range") << "300,-5,1e2" << Colour(255, 0, 100);
    // +7 reads 7, .5 truncates to 0, and 9e999 is too large and bounded to 255.
    QTest::newRow("signs, fractions, exponents") << "+7,.5,9e999" << Colour(7, 0, 255);
    QTest::newRow("tiny and negative huge") << "1e-999,-9e999,-0.9" << Colour(0, 0, 0);
    QTest::newRow("leading blanks") << " 8,\t9,10 " << Colour(8, 9, 10);
    // Only decimal numbers count: nan and inf read 0, and 0x10 yields only its leading 0.
    QTest::newRow("no words for numbers") << "nan,inf,0x10" << Colour(0, 0, 0);
    QTest::newRow("sign alone") << "-,+,." << Colour(0, 0, 0);
    QTest::newRow("many digits") << QString(400, QLatin1Char('9')) + ",1,1" << Colour(255, 1, 1);
    // Arabic-Indic digits and an accented letter are not read as decimal digits, so the first two
    // fields read 0.
    QTest::newRow("not Latin") << "\u0661\u0662,\u00e9,5" << Colour(0, 0, 5);
}

void OverlayScrollBarTest::settingsColourText() {
    QFETCH(QString, text);
    QFETCH(Colour, colour);
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    // Both colour members go through the same reading.
    QVERIFY(bar.StringValue(WithMember(kDefaultText, QStringLiteral("HandleColor"), text)));
    QCOMPARE(bar.HandleColor(), colour);
    QVERIFY(bar.StringValue(WithMember(kDefaultText, QStringLiteral("BackDropColor"), text)));
    QCOMPARE(bar.BackDropColor(), colour);
}

// The text holds only red, green and blue, so a colour's alpha is dropped on writing, and reading
// it back gives alpha 0 rather than 128.
void OverlayScrollBarTest::settingsColourLosesAlpha() {
    OverlayScrollBar a(std::make_shared<ScriptedPointerDriver>());
    a.SetHandleColor(Colour(10, 20, 30, 128));
    QVERIFY(a.StringValue().contains(QStringLiteral("\"HandleColor\":\"10,20,30\"")));
    OverlayScrollBar b(std::make_shared<ScriptedPointerDriver>());
    QVERIFY(b.StringValue(a.StringValue()));
    QCOMPARE(b.HandleColor(), Colour(10, 20, 30, 0));
}

void OverlayScrollBarTest::settingsOrderOfApplication_data() {
    QTest::addColumn<qint64>("minimum");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("endMinimum");
    QTest::addColumn<qint64>("endMaximum");
    QTest::addColumn<qint64>("endValue");
    // Maximum is applied first, against the old Minimum.
    QTest::newRow("both below the old range")
        << qint64(-50) << qint64(-10) << qint64(-20) << qint64(-50) << qint64(0) << qint64(-20);
    // Maximum 20 and minimum 10 fit in order and value 50 clamps to 20. In the row above, maximum
    // -10 is clamped to the old minimum 0 before Minimum -50 is applied, ending at -50..0; in the
    // next, value 0 is raised to the new minimum 200.
    QTest::newRow("value above the new range")
        << qint64(10) << qint64(20) << qint64(50) << qint64(10) << qint64(20) << qint64(20);
    QTest::newRow("above the old range")
        << qint64(200) << qint64(300) << qint64(0) << qint64(200) << qint64(300) << qint64(200);
}

void OverlayScrollBarTest::settingsOrderOfApplication() {
    QFETCH(qint64, minimum);
    QFETCH(qint64, maximum);
    QFETCH(qint64, value);
    QFETCH(qint64, endMinimum);
    QFETCH(qint64, endMaximum);
    QFETCH(qint64, endValue);
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    QString text = WithMember(kDefaultText, QStringLiteral("Minimum"), minimum);
    text = WithMember(text, QStringLiteral("Maximum"), maximum);
    text = WithMember(text, QStringLiteral("Value"), value);
    QVERIFY(bar.StringValue(text));
    QCOMPARE(bar.Minimum(), endMinimum);
    QCOMPARE(bar.Maximum(), endMaximum);
    QCOMPARE(bar.Value(), endValue);
}

void OverlayScrollBarTest::settingsRefreshRequests() {
    OverlayScrollBar bar(std::make_shared<ScriptedPointerDriver>());
    EventLog log;
    log.Attach(bar);
    std::vector<bool> lockedDuringRefresh;
    // This replaces the log's RefreshMe, so the log now counts only ValueChanged while this
    // handler records LockRefresh at each refresh.
    bar.RefreshMe = [&](OverlayScrollBar &b) { lockedDuringRefresh.push_back(b.LockRefresh()); };
    QVERIFY(bar.StringValue(kDefaultText));
    // LockRefresh, the two colours and transparencies, Enabled, Maximum,
    // Minimum, Visible once each, Width twice; Value unchanged.
    QCOMPARE(lockedDuringRefresh.size(), std::size_t(11));
    // Every refresh raised while the text is applied comes while LockRefresh is set, and it is
    // cleared once the text has been applied in full.
    for (bool locked : lockedDuringRefresh)
        QVERIFY(locked);
    QVERIFY(!bar.LockRefresh());
    QCOMPARE(log.Count("ValueChanged"), 0);
}

void OverlayScrollBarTest::constructorFromText() {
    QString text = WithMember(kDefaultText, QStringLiteral("Visible"), true);
    text = WithMember(text, QStringLiteral("Value"), 40);
    auto driver = std::make_shared<ScriptedPointerDriver>();
    // The constructor applies the text and builds the pictures, so the bar is visible at value 40
    // with nothing stale.
    OverlayScrollBar bar(text, driver);
    QVERIFY(bar.Visible());
    QCOMPARE(bar.Value(), 40);
    QVERIFY(!bar.RedrawScrollBar()); // pictures built by the constructor
    QCOMPARE(bar.GetImage().size(), QSize(16, 100));

    // A text that cannot be applied leaves the initial fields, visible.
    OverlayScrollBar bad(QStringLiteral("[]"), driver);
    // A refused text leaves default fields, yet this bar is visible, unlike one built without text
    // (defaults).
    QVERIFY(bad.Visible());
    QCOMPARE(bad.Maximum(), 100);
    QCOMPARE(bad.GetImage().size(), QSize(16, 100));

    // A width that cannot be drawn: no picture, no crash.
    OverlayScrollBar zero(WithMember(text, QStringLiteral("Width"), 0), driver);
    QVERIFY(zero.GetImage().isNull());
    QVERIFY(zero.BackDropPicture().IsNull());
    QVERIFY(!zero.SimulateMouseClick(8, 8));
}

// Generates main, which creates the application object and runs every private slot of the class in
// declaration order.
QTEST_MAIN(OverlayScrollBarTest)
#include "tst_OverlayScrollBar.moc"

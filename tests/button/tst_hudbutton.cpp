/*
 * Tests the HUD push button through rendering, synthetic input and accessibility. Images of the
 * button are rendered off screen and compared pixel by pixel with the decoded EmbeddedPictures
 * pieces: a left end, a one-column middle and a right end. Input tests count calls to the button's
 * Action callback and use RecordingButton to record whether each paint showed the pushed look.
 * Together these check the order of a click: pushed paint, normal paint, then Action. One test
 * also writes a sample sheet of panel buttons to the working directory.
 */
#include "resources/EmbeddedPictures.h"
#include "resources/PictureDecoder.h"
#include "resources/PictureForms.h"
#include "ui/button/HudButton.h"

#include <QAccessible>
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QtTest>
#include <cmath>

namespace {

// Remembers the look of every paint.
class RecordingButton : public HudButton {
public:
    using HudButton::HudButton;
    // One entry per paintEvent, holding Pushed at the moment of painting; true means the pushed
    // look was drawn.
    QList<bool> paints;

protected:
    void paintEvent(QPaintEvent *event) override {
        // Recorded before the base class paints, so each entry is the state that paint is about to
        // draw.
        paints << Pushed;
        HudButton::paintEvent(event);
    }
};

// Turns one of the EmbeddedPictures strings into an image, so that expected pixels can be read
// from it.
QImage piece(const char *text) {
    return PictureDecoder::Decode(QString::fromLatin1(text));
}

struct Pieces {
    QImage left, middle, right;
};

// The pushed and normal looks are separate sets of three 1x pictures.
Pieces pieces(bool pushed) {
    using namespace EmbeddedPictures;
    return pushed ? Pieces{piece(ButtonLeftCapPushed), piece(ButtonMiddlePushed),
                           piece(ButtonRightCapPushed)}
                  : Pieces{piece(ButtonLeftCapNormal), piece(ButtonMiddleNormal),
                           piece(ButtonRightCapNormal)};
}

// The button alone, over a transparent ground, at the given density.
QImage render(HudButton &button, qreal ratio = 1.0) {
    // The image is sized in device pixels, so 92x22 at ratio 2 gives 184x44, while
    // setDevicePixelRatio keeps the button's painting in logical coordinates.
    QImage img(button.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(ratio);
    // Any pixel the button leaves unpainted reads back as 0, which the piece checks expect for
    // rows 20 and 21.
    img.fill(Qt::transparent);
    // An empty region renders the whole widget, and without DrawWindowBackground no background is
    // painted under the button.
    button.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// Half the button's width minus half the caption's advance, truncated toward zero. For width 93
// and advance 40 this gives trunc(46.5 - 20) = 26.
int expectedCaptionX(const HudButton &button, const QString &caption) {
    const qreal w = QFontMetricsF(button.font()).horizontalAdvance(caption);
    return int(std::trunc(button.width() * 0.5 - w * 0.5));
}

// The empty button with the caption drawn onto it at x.
QImage withCaptionAt(HudButton &button, const QString &caption, int x) {
    // The caption is cleared only for the base render and then restored, so the button is left as
    // the caller set it.
    const QString kept = button.Caption;
    button.Caption.clear();
    QImage img = render(button);
    button.Caption = kept;
    QPainter p(&img);
    p.setFont(button.font());
    p.setPen(QColor(240, 240, 240));
    // The caption colour and baseline y = 13 are what the button itself is expected to use.
    p.drawText(QPointF(x, 13), caption);
    return img;
}

// Release points in button coordinates: right of it, above it, below and to the left of it
// (negative x), or (40, 10) inside it for any other name.
QPoint outside(const QString &where) {
    if (where == "right")
        return {300, 10};
    if (where == "above")
        return {40, -40};
    if (where == "below left")
        return {-25, 60};
    return {40, 10};
}

} // namespace

class HudButtonTest : public QObject {
    Q_OBJECT

private slots:
    void startsPlainAndTakesFocusOnlyByTab();
    void piecesAreJoinedInPlace_data();
    void piecesAreJoinedInPlace();
    void narrowButtonDrawsTheRightEndLast();
    void showsWhatLiesBehindIt();
    void captionIsCentredByTruncation_data();
    void captionIsCentredByTruncation();
    void longCaptionIsSetSmallerToFit_data();
    void longCaptionIsSetSmallerToFit();
    void assigningPropertiesDoesNotRepaint();
    void pressFlashesThePushedLook();
    void releaseRaisesActionWherever_data();
    void releaseRaisesActionWherever();
    void actionNeedsAPressOnTheButton();
    void otherButtonsDoNothing();
    void quickReleaseIsAnsweredAfterThePress();
    void actionHandlerMayDeleteTheButton();
    void doubleClickIsTwoClicks();
    void rendersSharplyAtTwiceTheDensity();
    void panelButtonsLookRight_data();
    void panelButtonsLookRight();
    void keyPressFlashesThePushedLookThenActs_data();
    void keyPressFlashesThePushedLookThenActs();
    void focusRingShowsOnlyWithTheFocus_data();
    void focusRingShowsOnlyWithTheFocus();
    void accessibleAsANamedPushButton();
};

void HudButtonTest::startsPlainAndTakesFocusOnlyByTab() {
    HudButton button;
    QCOMPARE(button.Pushed, false);
    QVERIFY(button.Caption.isEmpty());
    QVERIFY(!button.Action);
    // Tab reaches it; a click leaves the focus where it was.
    QCOMPARE(button.focusPolicy(), Qt::TabFocus);
    // No auto-fill and no opaque-paint flag, so the parent shows through, as showsWhatLiesBehindIt
    // checks by pixels.
    QVERIFY(!button.autoFillBackground());
    QVERIFY(!button.testAttribute(Qt::WA_OpaquePaintEvent));
    // The pill itself uses only the top 20 of these 22 rows.
    QCOMPARE(button.sizeHint(), QSize(92, 22));
}

void HudButtonTest::piecesAreJoinedInPlace_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("pushed");
    for (bool pushed : {false, true}) {
        const char *look = pushed ? "pushed" : "normal";
        // Each end is 10 columns wide, so width 20 leaves no middle and width 21 leaves exactly
        // one middle column.
        QTest::addRow("92 %s", look) << 92 << pushed;
        QTest::addRow("20 %s", look) << 20 << pushed; // no middle column
        QTest::addRow("21 %s", look) << 21 << pushed; // one middle column
        QTest::addRow("300 %s", look) << 300 << pushed;
    }
}

void HudButtonTest::piecesAreJoinedInPlace() {
    QFETCH(int, width);
    QFETCH(bool, pushed);
    HudButton button;
    button.resize(width, 22);
    button.Pushed = pushed;
    const QImage img = render(button);
    const Pieces p = pieces(pushed);
    // Left end on columns 0-9, middle on 10 to width - 11, right end on the
    // last ten; the pill is 20 rows high and rows 20 and 21 stay untouched.
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < width; ++x) {
            // 0 is fully transparent, the colour the render started with.
            QRgb expected = 0;
            if (y < 20) {
                // Every middle column copies column 0 of the one-column picture. For width 92 the
                // right end starts at x = 82, so x - 82 runs from 0 to 9.
                if (x < 10)
                    expected = p.left.pixel(x, y);
                else if (x <= width - 11)
                    expected = p.middle.pixel(0, y);
                else
                    expected = p.right.pixel(x - (width - 10), y);
            }
            // The first mismatch fails with its coordinates and both colours in hex.
            if (img.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel %1,%2 is %3, expected %4")
                                     .arg(x)
                                     .arg(y)
                                     .arg(img.pixel(x, y), 8, 16)
                                     .arg(expected, 8, 16)));
        }
    }
}

void HudButtonTest::narrowButtonDrawsTheRightEndLast() {
    HudButton button;
    // At width 15 the right end starts at x = 5, so the two ends overlap on columns 5 to 9.
    button.resize(15, 22);
    const QImage img = render(button);
    const Pieces p = pieces(false);
    // The right end starts at x = 5 and covers the left end's last columns.
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 5; ++x)
            QCOMPARE(img.pixel(x, y), p.left.pixel(x, y));
        // Builds each expected pixel by drawing the left end and then the right end, offset so
        // that only (x, y) lands in the 1x1 image. Source-over blending lets the right end cover
        // the left.
        QImage overlap(1, 1, QImage::Format_ARGB32_Premultiplied);
        for (int x = 5; x < 15; ++x) {
            overlap.fill(Qt::transparent);
            QPainter painter(&overlap);
            painter.drawImage(QPoint(-x, -y), p.left);
            painter.drawImage(QPoint(5 - x, -y), p.right);
            painter.end();
            // A match here also proves the drawing order: left end first, then right end.
            QCOMPARE(img.pixel(x, y), overlap.pixel(0, 0));
        }
    }
}

void HudButtonTest::showsWhatLiesBehindIt() {
    QWidget panel;
    panel.resize(120, 40);
    // The panel is opaque red, so any transparency in the button shows as red.
    panel.setAutoFillBackground(true);
    QPalette palette = panel.palette();
    palette.setColor(QPalette::Window, QColor(200, 0, 0));
    panel.setPalette(palette);
    HudButton button(&panel);
    button.setGeometry(10, 10, 92, 22);
    // Converting to RGB32 drops alpha, leaving what the panel and button look like blended
    // together.
    const QImage img = panel.grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Below the pill and in the rounded corners the panel shows through.
    for (int x = 10; x < 102; ++x) {
        // The button sits at y = 10, so its rows 20 and 21 are panel rows 30 and 31, which must be
        // pure panel colour.
        QCOMPARE(img.pixel(x, 30), qRgb(200, 0, 0));
        QCOMPARE(img.pixel(x, 31), qRgb(200, 0, 0));
    }
    // Both top corners of the pill, at panel (10, 10) and (101, 10), are rounded away.
    QCOMPARE(img.pixel(10, 10), qRgb(200, 0, 0));
    QCOMPARE(img.pixel(101, 10), qRgb(200, 0, 0));
    // And through the translucent body too, darkened.
    const QRgb body = img.pixel(50, 20);
    // A red value strictly between 60 and 200 means the body neither blocks the panel nor leaves
    // it unchanged.
    QVERIFY(qRed(body) > 60 && qRed(body) < 200);
}

void HudButtonTest::captionIsCentredByTruncation_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("caption");
    // Widths 92 and 93 make the centre a whole pixel and half a pixel; 40 is a narrow button.
    for (int width : {92, 93, 40}) {
        for (const char *caption : {"Hide all", "Show all", "Quit", "About", "i", "W"})
            QTest::addRow("%d %s", width, caption) << width << QString::fromLatin1(caption);
    }
    QTest::newRow("empty") << 92 << QString();
    // A caption wider than the button gives a negative centre. Truncation moves it toward zero, so
    // -12.5 becomes -12 where flooring would give -13.
    QTest::newRow("wider than the button")
        << 92 << QStringLiteral("A caption much wider than the button itself");
    QTest::newRow("wider, odd width")
        << 93 << QStringLiteral("A caption much wider than the button itself");
    // A right-to-left caption must be placed by the same left-edge rule.
    QTest::newRow("right to left") << 92 << QStringLiteral("\u05d4\u05e1\u05ea\u05e8");
}

void HudButtonTest::captionIsCentredByTruncation() {
    QFETCH(int, width);
    QFETCH(QString, caption);
    HudButton button;
    button.resize(width, 22);
    button.Caption = caption;
    const int x = expectedCaptionX(button, caption);
    const QImage img = render(button);
    // The caption in RGB 240,240,240 with the left end of its baseline at
    // (x, 13), x the centred position truncated toward zero.
    QCOMPARE(img, withCaptionAt(button, caption, x));
    // An empty caption draws nothing, so the image must equal the plain button.
    if (caption.isEmpty()) {
        button.Caption.clear();
        QCOMPARE(img, render(button));
        return;
    }
    // One pixel either way is visibly different: the check above has teeth.
    QVERIFY(img != withCaptionAt(button, caption, x - 1));
    QVERIFY(img != withCaptionAt(button, caption, x + 1));
}

void HudButtonTest::longCaptionIsSetSmallerToFit_data() {
    QTest::addColumn<QString>("caption");
    // The panel's German and Italian captions, wider than the pill.
    QTest::newRow("German") << QStringLiteral("Alle ausblenden");
    QTest::newRow("Italian") << QStringLiteral("Nascondi tutto");
}

void HudButtonTest::longCaptionIsSetSmallerToFit() {
    QFETCH(QString, caption);
    HudButton button;
    button.resize(92, 22);
    // Precondition: the caption is wider than 92 minus 5 pixels at each end, so the fitting path
    // really runs.
    QVERIFY(QFontMetricsF(button.font()).horizontalAdvance(caption) > 92 - 2 * 5);
    // A caption that fits keeps the font as it is.
    QCOMPARE(HudButton::FontToFit(button.font(), QStringLiteral("Hide all"), 92), button.font());
    // FontToFit only returns a font; the test applies it, so what is checked is drawing with the
    // fitted font.
    button.setFont(HudButton::FontToFit(button.font(), caption, 92));
    const QImage empty = render(button);
    button.Caption = caption;
    const QImage drawn = render(button);
    // The whole caption is there, and the pill's ends stay clear of it.
    QVERIFY(drawn != empty);
    for (int y = 0; y < empty.height(); ++y) {
        // Columns 0 to 4 and 87 to 91 are the five-pixel ends, and no caption pixel may change
        // them.
        for (int x : {0, 1, 2, 3, 4, 87, 88, 89, 90, 91})
            QVERIFY2(drawn.pixel(x, y) == empty.pixel(x, y),
                     qPrintable(QStringLiteral("caption reaches (%1, %2)").arg(x).arg(y)));
    }
}

void HudButtonTest::assigningPropertiesDoesNotRepaint() {
    RecordingButton button;
    button.resize(92, 22);
    // The button is shown for real so that paints come from the event loop; QTRY_VERIFY waits for
    // the first exposure paint before the list is cleared.
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTRY_VERIFY(!button.paints.isEmpty());
    button.paints.clear();
    // Setting Caption and Pushed schedules no repaint, so the list stays empty even after events
    // run.
    button.Caption = QStringLiteral("Quit");
    button.Pushed = true;
    QCoreApplication::processEvents();
    QVERIFY(button.paints.isEmpty());
    // Only an explicit update repaints, and that one paint shows the pushed look assigned above.
    button.update();
    QTRY_COMPARE(button.paints, QList<bool>{true});
}

void HudButtonTest::pressFlashesThePushedLook() {
    RecordingButton button;
    button.resize(92, 22);
    button.Caption = QStringLiteral("Hide all");
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTRY_VERIFY(!button.paints.isEmpty());
    button.paints.clear();

    QElapsedTimer timer;
    timer.start();
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 10));
    // The pushed look was painted during the press, which let events run
    // for its 10 milliseconds; by its end the button is normal again, while
    // the mouse button is still down.
    QVERIFY(timer.elapsed() >= HudButton::kPressPassMilliseconds);
    QCOMPARE(button.paints.value(0), true);
    QCOMPARE(button.Pushed, false);
    // QTRY is used because the repaint back to normal may still be queued.
    QTRY_COMPARE(button.paints.last(), false);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(button.Pushed, false);
}

void HudButtonTest::releaseRaisesActionWherever_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("inside") << QStringLiteral("inside");
    QTest::newRow("right of it") << QStringLiteral("right");
    QTest::newRow("above it") << QStringLiteral("above");
    QTest::newRow("below left") << QStringLiteral("below left");
}

void HudButtonTest::releaseRaisesActionWherever() {
    QFETCH(QString, where);
    QWidget window;
    window.resize(400, 120);
    HudButton button(&window);
    button.setGeometry(50, 40, 92, 22);
    int actions = 0;
    HudButton *sender = nullptr;
    // The handler receives the button itself and sees it already back to normal.
    button.Action = [&](HudButton &b) {
        ++actions;
        sender = &b;
        QCOMPARE(b.Pushed, false);
    };
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(actions, 0); // not on the press
    // Releases to the right of, above, and below-left of the button still raise Action once; only
    // the press had to land on it.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, outside(where));
    QCOMPARE(actions, 1);
    QCOMPARE(sender, &button);
    // A second click raises it once more.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(5, 5));
    QCOMPARE(actions, 2);
}

void HudButtonTest::actionNeedsAPressOnTheButton() {
    HudButton button;
    button.resize(92, 22);
    int actions = 0;
    button.Action = [&](HudButton &) { ++actions; };
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    // A release with no press before it is sent directly and must not act.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 10), QPointF(40, 10),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
    QCOMPARE(actions, 0);
    // Without a handler a click just does nothing.
    button.Action = nullptr;
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 10));
}

void HudButtonTest::otherButtonsDoNothing() {
    RecordingButton button;
    button.resize(92, 22);
    int actions = 0;
    button.Action = [&](HudButton &) { ++actions; };
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTRY_VERIFY(!button.paints.isEmpty());
    button.paints.clear();
    // Right and middle clicks must neither act nor paint the pushed look; normal paints are still
    // allowed.
    QTest::mouseClick(&button, Qt::RightButton, {}, QPoint(40, 10));
    QTest::mouseClick(&button, Qt::MiddleButton, {}, QPoint(40, 10));
    QCoreApplication::processEvents();
    QCOMPARE(actions, 0);
    QVERIFY(!button.paints.contains(true));
}

void HudButtonTest::quickReleaseIsAnsweredAfterThePress() {
    // On a real display a quick click can deliver its release while the
    // press is still letting events run. The click still runs in order:
    // pushed, normal, then Action, once.
    RecordingButton button;
    button.resize(92, 22);
    int actions = 0;
    QList<bool> paintsAtAction;
    button.Action = [&](HudButton &b) {
        ++actions;
        QCOMPARE(b.Pushed, false);
        paintsAtAction = static_cast<RecordingButton &>(b).paints;
    };
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTRY_VERIFY(!button.paints.isEmpty());
    button.paints.clear();

    // The release is posted before the press, so it is delivered while the press runs the event
    // loop, like a quick click on a real display.
    QCoreApplication::postEvent(
        &button, new QMouseEvent(QEvent::MouseButtonRelease, QPointF(40, 10), QPointF(40, 10),
                                 Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(40, 10));
    // Action ran once, inside mousePress, with the pushed paint already recorded.
    QCOMPARE(actions, 1);
    QCOMPARE(paintsAtAction.value(0), true);
    // The click is over: a stray release afterwards raises nothing.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(40, 10), QPointF(40, 10),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &release);
    QCOMPARE(actions, 1);
}

void HudButtonTest::actionHandlerMayDeleteTheButton() {
    // QPointer becomes null once the button is destroyed, which lets the test see the deferred
    // deletion.
    QPointer<HudButton> button = new HudButton;
    button->resize(92, 22);
    // The handler schedules deletion of the very button that is calling it; the button must
    // survive until control returns to the event loop.
    button->Action = [](HudButton &b) { b.deleteLater(); };
    button->show();
    QVERIFY(QTest::qWaitForWindowExposed(button));
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(40, 10));
    QTRY_VERIFY(button.isNull());
}

void HudButtonTest::doubleClickIsTwoClicks() {
    RecordingButton button;
    button.resize(92, 22);
    int actions = 0;
    button.Action = [&](HudButton &) { ++actions; };
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTRY_VERIFY(!button.paints.isEmpty());
    button.paints.clear();
    // A double-click arrives as press, release, double-click, release; the
    // double-click is a second press.
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(40, 10));
    // The double-click event counts as a second press, so together with the click before it there
    // are two Actions and two pushed paints.
    QMouseEvent dblClick(QEvent::MouseButtonDblClick, QPointF(40, 10), QPointF(40, 10),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&button, &dblClick);
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(40, 10));
    QCOMPARE(actions, 2);
    QCOMPARE(button.paints.count(true), 2);
}

void HudButtonTest::rendersSharplyAtTwiceTheDensity() {
    HudButton button;
    button.resize(92, 22);
    const QImage img = render(button, 2.0);
    QCOMPARE(img.size(), QSize(184, 44));
    // Geometry stays in logical pixels, and the pill is put together from
    // the pieces drawn for 2x: the ends 20 device pixels wide, the middle
    // column between them, the rim two device rows fine, never a 1x pixel
    // repeated.
    const QImage left = PictureForms::Best(QStringLiteral("ButtonLeftCapNormal"), 2.0);
    const QImage middle = PictureForms::Best(QStringLiteral("ButtonMiddleNormal"), 2.0);
    const QImage right = PictureForms::Best(QStringLiteral("ButtonRightCapNormal"), 2.0);
    // PictureForms::Best must give 2x forms: ends 20x40 device pixels and a middle one column
    // wide.
    QCOMPARE(left.size(), QSize(20, 40));
    QCOMPARE(middle.size(), QSize(1, 40));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 184; ++x) {
            // The middle fills x = 20 to 163, and the right end starts at 184 - 20 = 164.
            const QRgb expected = x < 20    ? left.pixel(x, y)
                                  : x < 164 ? middle.pixel(0, y)
                                            : right.pixel(x - 164, y);
            QCOMPARE(img.pixel(x, y), expected);
        }
    const Pieces p = pieces(false);
    // Counts left-end pixels whose 1x colour appears at both diagonal corners of its 2x block. An
    // upscaled 1x picture would match all 200, so at least 100 matches fail the test.
    int doubled = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 10; ++x)
            doubled += img.pixel(2 * x, 2 * y) == p.left.pixel(x, y) &&
                       img.pixel(2 * x + 1, 2 * y + 1) == p.left.pixel(x, y);
    QVERIFY2(doubled < 100, qPrintable(QString::number(doubled)));
    // Device rows 40 to 43, which are logical rows 20 and 21, stay transparent at 2x.
    for (int x = 0; x < 184; ++x)
        for (int y = 40; y < 44; ++y)
            QCOMPARE(qAlpha(img.pixel(x, y)), 0);

    // The caption is drawn at the full resolution, not as doubled pixels.
    button.Caption = QStringLiteral("Hide all");
    const QImage text = render(button, 2.0);
    // A 2x2 block whose four pixels differ shows detail finer than a logical pixel; more than 20
    // such blocks must appear with the caption drawn.
    int unevenBlocks = 0;
    for (int y = 0; y < 44; y += 2)
        for (int x = 0; x < 184; x += 2) {
            const QRgb a = text.pixel(x, y);
            if (text.pixel(x + 1, y) != a || text.pixel(x, y + 1) != a ||
                text.pixel(x + 1, y + 1) != a)
                ++unevenBlocks;
        }
    QVERIFY2(unevenBlocks > 20, qPrintable(QString::number(unevenBlocks)));
}

void HudButtonTest::panelButtonsLookRight_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void HudButtonTest::panelButtonsLookRight() {
    QFETCH(qreal, ratio);
    // The four buttons of the panel on its dark translucent ground, as a
    // picture kept with the test results (hud_buttons_<n>x.png).
    const QStringList captions = {QStringLiteral("Hide all"), QStringLiteral("Show all"),
                                  QStringLiteral("Quit"), QStringLiteral("About")};
    // Room for a 2x2 grid of 92x22 buttons plus margins, scaled to device pixels.
    QImage sheet(QSize(2 * 92 + 60, 2 * 22 + 40) * ratio, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(ratio);
    // A dark ground with alpha 217 stands for the panel's translucent background.
    sheet.fill(QColor(20, 22, 26, 217));
    QPainter painter(&sheet);
    for (int i = 0; i < 4; ++i) {
        HudButton button;
        button.resize(92, 22);
        button.Caption = captions[i];
        button.Pushed = i == 3; // one shown pushed, for the look
        const QImage img = render(button, ratio);
        // i / 2 picks the column and i % 2 the row, so i = 3 lands at (132, 48).
        const QPoint at(20 + (i / 2) * (92 + 20), 14 + (i % 2) * 34);
        painter.drawImage(at, img);

        // The caption sits in the middle: the light text pixels leave about
        // the same room on either side.
        int first = -1;
        int last = -1;
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < 20 * ratio; ++y)
                if (qGray(img.pixel(x, y)) > 200 && qAlpha(img.pixel(x, y)) > 200) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        QVERIFY(first > 0);
        const int leftRoom = first;
        const int rightRoom = img.width() - 1 - last;
        // Up to 3 logical pixels of imbalance is allowed, scaled to device pixels by ratio.
        QVERIFY2(std::abs(leftRoom - rightRoom) <= 3 * ratio,
                 qPrintable(QStringLiteral("%1 vs %2").arg(leftRoom).arg(rightRoom)));
    }
    painter.end();
    const QString file = QStringLiteral("hud_buttons_%1x.png").arg(int(ratio));
    // The sheet is kept for people to look at; the test fails only if it cannot be saved.
    QVERIFY(sheet.save(QDir::current().filePath(file)));
}

void HudButtonTest::keyPressFlashesThePushedLookThenActs_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<int>("actions");
    QTest::newRow("space") << int(Qt::Key_Space) << int(Qt::NoModifier) << false << 1;
    QTest::newRow("return") << int(Qt::Key_Return) << int(Qt::NoModifier) << false << 1;
    // Keypad Enter arrives as Key_Enter with KeypadModifier and must act like Return.
    QTest::newRow("keypad enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << false << 1;
    // An auto-repeated press does nothing, so holding the key acts only on its first press.
    QTest::newRow("held space presses once")
        << int(Qt::Key_Space) << int(Qt::NoModifier) << true << 0;
    QTest::newRow("ctrl+space") << int(Qt::Key_Space) << int(Qt::ControlModifier) << false << 0;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false << 0;
}

void HudButtonTest::keyPressFlashesThePushedLookThenActs() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(int, actions);
    RecordingButton button;
    button.resize(92, 22);
    button.Caption = QStringLiteral("Hide all");
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTRY_VERIFY(!button.paints.isEmpty());
    button.paints.clear();
    QList<bool> pushedAtAction;
    int count = 0;
    button.Action = [&](HudButton &sender) {
        ++count;
        pushedAtAction << sender.Pushed;
    };

    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QCoreApplication::sendEvent(&button, &press);
    QCOMPARE(count, actions);
    if (actions == 0) {
        // An ignored key must leave the event unaccepted so it can travel on; an auto-repeat may
        // be accepted but still does nothing.
        QVERIFY(!press.isAccepted() || autoRepeat);
        return;
    }
    // As a click: pushed painted first, normal again, then Action.
    QCOMPARE(button.paints.value(0), true);
    // Action sees Pushed already false, so it runs after the pushed flash is over.
    QCOMPARE(pushedAtAction, QList<bool>{false});
    QTRY_COMPARE(button.paints.last(), false);
}

void HudButtonTest::focusRingShowsOnlyWithTheFocus_data() {
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("1x") << 1.0;
    QTest::newRow("2x") << 2.0;
}

void HudButtonTest::focusRingShowsOnlyWithTheFocus() {
    QFETCH(qreal, ratio);
    HudButton button;
    button.resize(92, 22);
    button.Caption = QStringLiteral("Quit");
    const QImage plain = render(button, ratio);
    button.show();
    button.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&button));
    button.setFocus(Qt::TabFocusReason);
    QVERIFY(button.hasFocus());
    const QImage focused = render(button, ratio);
    // A light blue rim along the pill: on its top edge and its round ends.
    for (const QPoint at : {QPoint(46, 0), QPoint(46, 19), QPoint(0, 10), QPoint(91, 10)}) {
        // The points are the top middle, the bottom pill row, and the two ends at mid height,
        // given in logical coordinates and scaled by ratio.
        const QColor c = focused.pixelColor(qFloor(at.x() * ratio), qFloor(at.y() * ratio));
        QVERIFY2(
            c.alpha() > 100 && c.blue() > 200 && c.blue() > c.red(),
            qPrintable(
                QStringLiteral("%1,%2: %3").arg(at.x()).arg(at.y()).arg(c.name(QColor::HexArgb))));
    }
    // The caption and the middle of the pill are untouched; rows 20 and 21
    // stay clear.
    const QPoint middle(qFloor(46 * ratio), qFloor(10 * ratio));
    // The centre pixel is the same with and without focus, so the ring changes only the rim.
    QCOMPARE(focused.pixelColor(middle), plain.pixelColor(middle));
    // Row 21, below the pill, stays transparent even with focus.
    QCOMPARE(focused.pixelColor(qFloor(46 * ratio), qFloor(21 * ratio)).alpha(), 0);
    button.clearFocus();
    // Losing focus must restore the exact unfocused image.
    QCOMPARE(render(button, ratio), plain);
}

void HudButtonTest::accessibleAsANamedPushButton() {
    HudButton button;
    button.Caption = QStringLiteral("Show all");
    int actions = 0;
    button.Action = [&](HudButton &) { ++actions; };
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(&button);
    QVERIFY(iface);
    QCOMPARE(iface->role(), QAccessible::Button);
    // With no accessible name set, the name is the Caption; setAccessibleName then takes over.
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Show all"));
    QVERIFY(iface->state().focusable);
    button.setAccessibleName(QStringLiteral("Show every item"));
    QCOMPARE(iface->text(QAccessible::Name), QStringLiteral("Show every item"));
    QAccessibleActionInterface *action = iface->actionInterface();
    QVERIFY(action);
    QVERIFY(action->actionNames().contains(QAccessibleActionInterface::pressAction()));
    // The accessible press action must reach Action; QTRY allows for it being delivered later.
    action->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(actions, 1);
}

// QTEST_MAIN creates a full QApplication, which the widgets shown here need.
QTEST_MAIN(HudButtonTest)
#include "tst_hudbutton.moc"

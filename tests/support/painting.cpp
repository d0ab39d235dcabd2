// SPDX-License-Identifier: BSD-3-Clause
#include "painting.h"

#include "recorder.h"
#include "varnelbarcode.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QSet>
#include <QtTest>

// Paints barcodes into images or a recording device and checks the recording against expected
// geometry. The mismatch functions return an empty string on a match and otherwise describe the
// first difference, while the void check and compare functions use QtTest macros. Those macros
// only return from the function they stand in, so a caller carries on after a failure. Recorded
// rectangle 0 is taken as the background, so bars count from index 1. Rendering follows the
// wrapper's last fit, so fitToArea has to come before render when the painting should fill an
// area.
QImage fitAndRender(ZintWrapper& wrapper, QSize size)
{
    wrapper.fitToArea(size.width(), size.height());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    wrapper.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void renderOn(ZintWrapper& wrapper, RecordingDevice& device, const QRectF& area)
{
    QPainter painter(&device);
    wrapper.render(&painter, area);
}

void renderOn(ZintWrapper& wrapper, RecordingDevice& device, QSizeF area)
{
    renderOn(wrapper, device, QRectF(QPointF(0, 0), area));
}

QString textMisplacement(QPointF actual, QPointF expected)
{
    const QPointF d = actual - expected;
    // Each axis is judged alone, so an offset of (0.009, 0.009) passes although the distance is
    // about 0.013.
    if (qAbs(d.x()) <= kTextTolerance && qAbs(d.y()) <= kTextTolerance)
        return QString();
    return QStringLiteral("text at (%1, %2), expected (%3, %4)")
        .arg(actual.x())
        .arg(actual.y())
        .arg(expected.x())
        .arg(expected.y());
}

QString fontSize(const QFont& font)
{
    // QFont reports -1 for whichever size was not set, so a font set in pixels differs from one
    // set in points even where both draw at the same height.
    return QStringLiteral("%1 px %2 pt").arg(font.pixelSize()).arg(font.pointSizeF());
}

QString textsMismatch(const QVector<RecordedText>& texts, const QVector<ExpectedText>& expected)
{
    if (texts.size() != expected.size())
        return QStringLiteral("%1 texts, expected %2").arg(texts.size()).arg(expected.size());
    for (int i = 0; i < texts.size(); ++i) {
        const RecordedText& t = texts[i];
        const ExpectedText& e = expected[i];
        if (t.text != e.text)
            return QStringLiteral("text %1 is '%2', expected '%3'").arg(i).arg(t.text, e.text);
        if (t.font.family() != e.font.family() || fontSize(t.font) != fontSize(e.font))
            return QStringLiteral("'%1' in %2 %3, expected %4 %5")
                .arg(t.text, t.font.family(), fontSize(t.font), e.font.family(), fontSize(e.font));
        // The position comes last because the expected baseline is worked out from the expected
        // text and font; once those agree, a difference here is one of place alone.
        const QString off =
            textMisplacement(t.origin, expectedTextOrigin(e.zone, e.flags, e.text, e.font));
        if (!off.isEmpty())
            return QStringLiteral("'%1': %2").arg(t.text, off);
    }
    return QString();
}

// The tolerance is absolute up to a magnitude of 1 and relative to b beyond it: 1e-9 for b = 0.5,
// but 5e-7 for b = 500. The expected value therefore belongs in b.
static bool nearlyEqual(double a, double b)
{
    return qAbs(a - b) <= 1e-9 * qMax(1.0, qAbs(b));
}

QString rectsMismatch(const QVector<RecordedRect>& rects, int first,
                      const QVector<QRectF>& expected)
{
    // A recording shorter than first gives a negative count, which matches no expected size, so
    // the loop below cannot index past the end.
    if (rects.size() - first != expected.size())
        return QStringLiteral("%1 rectangles, expected %2")
            .arg(rects.size() - first)
            .arg(expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const QRectF& r = rects[first + i].rect;
        const QRectF& e = expected[i];
        if (!nearlyEqual(r.left(), e.left()) || !nearlyEqual(r.top(), e.top()) ||
            !nearlyEqual(r.width(), e.width()) || !nearlyEqual(r.height(), e.height()))
            return QStringLiteral("rectangle %1 is (%2, %3, %4 x %5), expected (%6, %7, %8 x %9)")
                .arg(i)
                .arg(r.left())
                .arg(r.top())
                .arg(r.width())
                .arg(r.height())
                .arg(e.left())
                .arg(e.top())
                .arg(e.width())
                .arg(e.height());
    }
    return QString();
}

QString describe(const QRectF& r)
{
    return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QString fillOutsideFitted(const VarnelBarcode& barcode, const QRectF& rect)
{
    RecordingDevice device(QSize(600, 400));
    QPainter painter(&device);
    barcode.paint(&painter, rect);
    painter.end();
    if (device.rects().size() <= 1 && device.paths().isEmpty())
        return QStringLiteral("nothing painted");
    const QRectF within = rect.adjusted(-1e-9, -1e-9, 1e-9, 1e-9);
    // Rectangle 0 is tested too, so the background must also stay inside rect.
    for (const RecordedRect& r : device.rects())
        if (!within.contains(r.rect))
            return describe(r.rect) + " outside " + describe(rect);
    // Paths are searched only after all rectangles, so the fill described need not be the earliest
    // one painted.
    for (const RecordedPath& p : device.paths())
        if (!within.contains(p.path.boundingRect()))
            return "a shape at " + describe(p.path.boundingRect()) + " outside " + describe(rect);
    return QString();
}

void compareModules(const RecordingDevice& device, const QVector<QRectF>& expected)
{
    // An empty recording gives -1 here and fails even when no bars are expected.
    QCOMPARE(device.rects().size() - 1, expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        const RecordedRect& actual = device.rects()[i + 1];
        QCOMPARE(actual.brush.color(), QColor(Qt::black));
        QCOMPARE(actual.brush.style(), Qt::SolidPattern);
        if (!(actual.rect == expected[i]))
            QFAIL(qPrintable(QStringLiteral("module %1 at %2 instead of %3")
                                 .arg(i)
                                 .arg(describe(actual.rect), describe(expected[i]))));
    }
}

// The EAN sets name single bar columns, while the UPC ranges also take in spaces. That makes no
// difference to expectedEanUpcBars, which asks only about set modules.
bool isGuardColumn(EanUpc symbol, int k)
{
    switch (symbol) {
    case EanUpc::Ean8:
        return QSet<int>{0, 2, 32, 34, 64, 66}.contains(k);
    case EanUpc::Ean13:
        return QSet<int>{0, 2, 46, 48, 92, 94}.contains(k);
    case EanUpc::UpcA:
        return (k >= 0 && k <= 11) || (k >= 46 && k <= 48) || (k >= 85 && k <= 96);
    case EanUpc::UpcE:
        return (k >= 0 && k <= 2) || (k >= 46 && k <= 50);
    }
    return false;
}

QVector<QRectF> expectedEanUpcBars(ZintWrapper& w, EanUpc symbol)
{
    const double m = w.moduleWidth();
    const double b = w.barHeight();
    QVector<QRectF> bars;
    const int columns = w.columnCount();
    for (int c = 0; c < columns; ++c) {
        // Each set module gets its own rectangle, so a bar two modules wide is expected as two
        // adjacent ones. With a module width of 2, column 46 lies at x = (10 + 46) * 2 = 112.
        if (w.isModuleSet(0, c))
            bars.append(
                QRectF((10 + c) * m, 0, m, isGuardColumn(symbol, c) ? b + w.guardExtension() : b));
    }
    return bars;
}

QRectF textBox(const RecordedText& text)
{
    // The origin is on the baseline, so the box starts one ascent above it: baseline 50, ascent 12
    // and height 15 give a box from 38 to 53.
    const QFontMetricsF metrics(text.font);
    return QRectF(text.origin.x(), text.origin.y() - metrics.ascent(),
                  metrics.horizontalAdvance(text.text), metrics.height());
}

QRectF paintedBounds(const RecordingDevice& device)
{
    // Uniting a null rectangle with another yields the other, so the origin is not drawn into the
    // bounds; with the background alone the result stays null.
    QRectF bounds;
    for (int i = 1; i < device.rects().size(); ++i)
        bounds |= device.rects()[i].rect;
    return bounds;
}

static bool nearText(double a, double b)
{
    return qAbs(a - b) <= kTextGrid;
}

QString textLineMismatch(const RecordedText& text, const QRectF& bars, double gap)
{
    const QRectF box = textBox(text);
    if (!nearText(box.top(), bars.bottom() + gap))
        return QStringLiteral("text line at y %1, bars end at %2 and the gap is %3")
            .arg(box.top())
            .arg(bars.bottom())
            .arg(gap);
    const bool barsWider = bars.width() >= box.width();
    // Bars from 10 to 110 put a text 40 wide at 60 - 20 = 40. A text 130 wide would start at -5 if
    // centred, so it is expected at 0 instead.
    const double left = barsWider ? bars.center().x() - box.width() / 2 : 0;
    if (!nearText(box.left(), left))
        return QStringLiteral("text line %1 under bars %2").arg(describe(box), describe(bars));
    return QString();
}

BarRowLayout barRowLayout(const RecordingDevice& device)
{
    BarRowLayout layout;
    layout.bars = paintedBounds(device);
    // Both bottoms start from the first bar, since a minimum started at the default 0 would stay
    // there. Bars ending at 50 with guards ending at 55 then give barsBottom 50 and lowest 55.
    if (device.rects().size() > 1) {
        layout.module = device.rects()[1].rect.width();
        layout.barsBottom = device.rects()[1].rect.bottom();
        layout.lowest = layout.barsBottom;
    }
    for (int i = 2; i < device.rects().size(); ++i) {
        layout.barsBottom = qMin(layout.barsBottom, device.rects()[i].rect.bottom());
        layout.lowest = qMax(layout.lowest, device.rects()[i].rect.bottom());
    }
    for (const RecordedText& text : device.texts())
        layout.text |= textBox(text);
    return layout;
}

void checkEanUpcFrame(const RecordingDevice& device, QSizeF area, double extension, bool showText)
{
    const BarRowLayout layout = barRowLayout(device);
    // For 95 columns of module 2, the bars run from 20 to 210 and the area must be 230 wide, which
    // is 115 modules.
    const double margin = 10 * layout.module;
    QVERIFY2(nearlyEqual(layout.bars.left(), margin) &&
                 nearlyEqual(layout.bars.right() + margin, area.width()),
             qPrintable(QStringLiteral("bars %1 of modules %2 in an area %3 wide")
                            .arg(describe(layout.bars))
                            .arg(layout.module)
                            .arg(area.width())));
    QCOMPARE(layout.lowest, layout.barsBottom + extension);
    if (!showText) {
        QCOMPARE(layout.lowest, area.height());
        QVERIFY(device.texts().isEmpty());
    }
}

// Each call records on a fresh device, so the layout describes one painting only; the wrapper is
// left fitted to this area.
static BarRowLayout fitAndRecord(ZintWrapper& wrapper, QSizeF area)
{
    wrapper.fitToArea(area.width(), area.height());
    RecordingDevice device;
    renderOn(wrapper, device, area);
    return barRowLayout(device);
}

void checkFitInALowArea(ZintWrapper& wrapper, double width)
{
    QVERIFY(wrapper.showText());
    const double tall = 1000;
    const BarRowLayout roomy = fitAndRecord(wrapper, QSizeF(width, tall));
    // Without a painted bar the module stays 0, and the height offsets below that are multiples of
    // it would all collapse to 0.
    QVERIFY(roomy.module > 0);
    QVERIFY(nearText(roomy.text.bottom(), tall));
    // What the bars leave of a tall area, and one module of bars: the lowest area that gives
    // bars their full share.
    const double m = roomy.module;
    // If bars of module 2 end at 980 of 1000, text and gap need 20, so the lowest area is 22 high.
    const double lowest = tall - roomy.barsBottom + m;
    // The offsets stop short of -m, where no height would be left for bars. With m = 2 and a
    // lowest area of 22, -0.95 * m gives 20.1: the bars still take 2 and the text runs on to about
    // 22.
    for (double extra : {-0.95 * m, -0.5 * m, 0.0, 0.5 * m, 15.0}) {
        const QSizeF area(width, lowest + extra);
        const BarRowLayout layout = fitAndRecord(wrapper, area);
        const QString where = QStringLiteral("area %1 high: bars end at %2, text %3")
                                  .arg(area.height())
                                  .arg(layout.barsBottom)
                                  .arg(describe(layout.text));
        QVERIFY2(nearlyEqual(layout.module, m), qPrintable(where));
        QVERIFY2(nearText(layout.text.top(), layout.barsBottom + wrapper.textGap()),
                 qPrintable(where));
        if (extra >= 0) {
            QVERIFY2(nearText(layout.text.bottom(), area.height()), qPrintable(where));
        } else {
            QVERIFY2(nearlyEqual(layout.barsBottom, m), qPrintable(where));
            QVERIFY2(layout.text.bottom() > area.height(), qPrintable(where));
        }
    }
}

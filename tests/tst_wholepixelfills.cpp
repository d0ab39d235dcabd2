// SPDX-License-Identifier: BSD-3-Clause
// Whole-pixel fills give the pixels of one fillRect a rectangle, however they are batched and
// however rows alike are copied down: over image formats, what the image held, the painter's
// state and the rectangles' layout.
#include "gridruns.h"

#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QRandomGenerator>
#include <QtTest>

namespace
{
using Rects = QVector<QRect>;

const QSize kImageSize(160, 90);

// Bars from the left edge to past the right, some thin and some wide, all of the same rows.
Rects bars(int top, int height, int count = 30)
{
    Rects rects;
    for (int k = 0; k < count; ++k)
        rects.append(QRect(2 + k * 5 + (k % 3), top, 1 + k % 4, height));
    return rects;
}

// Bars as EAN's: the guards reach lower, and a group to the right starts lower down.
Rects guardedBars()
{
    Rects rects = bars(10, 50);
    for (int k = 0; k < rects.size(); k += 6)
        rects[k].setBottom(70);
    for (int k = 24; k < rects.size(); ++k)
        rects[k].setTop(20);
    return rects;
}

// Rows of runs down the image, as a grid's, each row a few pixels high, one row a pixel high.
Rects gridRows()
{
    Rects rects;
    QRandomGenerator random(7);
    int top = 4;
    for (int row = 0; row < 9; ++row) {
        const int height = row == 4 ? 1 : 3 + row % 5;
        for (int x = 3 + random.bounded(3); x < 150; x += 4 + random.bounded(6))
            rects.append(QRect(x, top, 2 + random.bounded(3), height));
        top += height;
    }
    return rects;
}

// A grid's rows, then a fill that covers some of the rows of one of them.
Rects acrossARow()
{
    Rects rects = gridRows();
    rects.append(QRect(20, rects.first().top() + 1, 40, 2));
    return rects;
}

// Bars above, below and to the right of the image.
Rects reachingOut()
{
    Rects rects = bars(-30, 200);
    rects.append(QRect(150, -10, 40, 300));
    return rects;
}

// More bars than one batch takes.
Rects manyBars()
{
    Rects rects;
    for (int k = 0; k < 600; ++k)
        rects.append(QRect(k % 150, 5 + (k / 150) * 20, 1, 15));
    return rects;
}

enum class Content { Uniform, Translucent, Columns, Noise, OnePixelOff };

QImage startImage(QImage::Format format, Content content)
{
    QImage image(kImageSize, QImage::Format_ARGB32);
    image.fill(content == Content::Translucent ? QColor(10, 200, 30, 120) : QColor(250, 240, 230));
    QRandomGenerator random(11);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (content == Content::Columns)
                image.setPixel(x, y, qRgba(x * 3 % 256, x * 7 % 256, 90, 255 - x % 7));
            else if (content == Content::Noise)
                image.setPixel(x, y, random.generate() | 0xff000000u);
        }
    }
    // Inside the rows every layout's bars share, in the last of them.
    if (content == Content::OnePixelOff)
        image.setPixel(31, 58, qRgb(0, 0, 255));
    return image.convertToFormat(format);
}

// What the painter is set to before the fills.
struct PainterState {
    const char* name;
    QBrush brush;
    QPainter::CompositionMode mode;
    double opacity;
    QPointF shift;
    bool clipped;
    // As a widget's painter has it, set on the engine before the painter begins.
    QRegion systemClip;
};

QVector<PainterState> painterStates()
{
    const QColor dark(20, 30, 160);
    const QColor glass(200, 20, 40, 100);
    const auto over = QPainter::CompositionMode_SourceOver;
    const QRegion twoRectangles = QRegion(14, 12, 90, 40) + QRegion(0, 70, 160, 10);
    return {
        {"opaque", dark, over, 1, {}, false, {}},
        {"translucent", glass, over, 1, {}, false, {}},
        {"half opacity, source", dark, QPainter::CompositionMode_Source, 0.5, {}, false, {}},
        {"xor", glass, QPainter::CompositionMode_Xor, 1, {}, false, {}},
        {"multiply", dark, QPainter::CompositionMode_Multiply, 1, {}, false, {}},
        {"moved", dark, over, 1, {7, -3}, false, {}},
        {"moved back", glass, over, 1, {-5, 9}, false, {}},
        {"moved by half a pixel", dark, over, 1, {0.5, 3.5}, false, {}},
        {"clipped", glass, over, 1, {}, true, {}},
        {"pattern", QBrush(dark, Qt::Dense4Pattern), over, 1, {}, false, {}},
        {"a widget's clip", glass, over, 1, {3, 2}, false, QRegion(14, 12, 90, 40)},
        {"a clip of two rectangles", dark, over, 1, {}, false, twoRectangles},
    };
}

// The rectangles through WholePixelFills, or one fillRect each.
void fill(QPainter* painter, const Rects& rects, const QBrush& brush, bool batched)
{
    if (!batched) {
        for (const QRect& rect : rects)
            painter->fillRect(QRectF(rect), brush);
        return;
    }
    WholePixelFills fills(painter, brush);
    for (const QRect& rect : rects)
        fills.add(rect);
}

QImage painted(QImage image, const Rects& rects, const PainterState& state, bool batched)
{
    // An engine of this image's own, which the start image does not share.
    image = image.copy();
    image.paintEngine()->setSystemClip(state.systemClip);
    QPainter painter(&image);
    painter.setPen(Qt::NoPen);
    painter.setCompositionMode(state.mode);
    painter.setOpacity(state.opacity);
    painter.translate(state.shift);
    if (state.clipped)
        painter.setClipRect(QRect(12, 8, 100, 60));
    fill(&painter, rects, state.brush, batched);
    return image;
}

QString firstDifference(const QImage& a, const QImage& b)
{
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): %3 rather than %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return QStringLiteral("the images differ in other than pixels");
}
} // namespace

Q_DECLARE_METATYPE(Content)

class TestWholePixelFills : public QObject
{
    Q_OBJECT

private slots:
    void sameAsOneFillARectangle_data()
    {
        QTest::addColumn<Rects>("rects");
        QTest::addColumn<Content>("content");
        const QVector<QPair<const char*, Rects>> layouts = {
            {"bars", bars(10, 50)},          {"guarded bars", guardedBars()},
            {"grid rows", gridRows()},       {"a fill across a row", acrossARow()},
            {"reaching out", reachingOut()}, {"many bars", manyBars()},
            {"few bars", bars(10, 50, 3)},
        };
        const QVector<QPair<const char*, Content>> contents = {
            {"uniform", Content::Uniform},           {"translucent", Content::Translucent},
            {"columns", Content::Columns},           {"noise", Content::Noise},
            {"one pixel off", Content::OnePixelOff},
        };
        for (const auto& layout : layouts) {
            for (const auto& content : contents)
                QTest::addRow("%s, %s", layout.first, content.first)
                    << layout.second << content.second;
        }
    }

    // Formats of one to sixteen bytes a pixel, and one of a bit a pixel, whose rows are never
    // copied.
    void sameAsOneFillARectangle()
    {
        QFETCH(Rects, rects);
        QFETCH(Content, content);
        const QImage::Format formats[] = {
            QImage::Format_ARGB32_Premultiplied,
            QImage::Format_RGB32,
            QImage::Format_ARGB32,
            QImage::Format_RGB888,
            QImage::Format_RGB16,
            QImage::Format_RGBA8888,
            QImage::Format_A2RGB30_Premultiplied,
            QImage::Format_Grayscale8,
            QImage::Format_RGBA64_Premultiplied,
            QImage::Format_Alpha8,
            QImage::Format_Grayscale16,
            QImage::Format_Mono,
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
            QImage::Format_RGBA32FPx4_Premultiplied,
#endif
        };
        for (QImage::Format format : formats) {
            const QImage start = startImage(format, content);
            for (const PainterState& state : painterStates()) {
                const QImage expected = painted(start, rects, state, false);
                const QImage batched = painted(start, rects, state, true);
                if (batched != expected)
                    QFAIL(qPrintable(
                        QStringLiteral("format %1, %2: %3")
                            .arg(int(format))
                            .arg(QLatin1String(state.name), firstDifference(batched, expected))));
            }
        }
    }

    // A pixmap is painted through its image, rows copied down alike.
    void pixmapAsItsImage()
    {
        const QImage before = startImage(QImage::Format_RGB32, Content::Uniform);
        QPixmap reference = QPixmap::fromImage(before);
        fillBlackBars(&reference, false);
        QPixmap pixmap = QPixmap::fromImage(before);
        fillBlackBars(&pixmap, true);
        QCOMPARE(pixmap.toImage(), reference.toImage());
    }

private:
    static void fillBlackBars(QPaintDevice* device, bool batched)
    {
        QPainter painter(device);
        painter.setPen(Qt::NoPen);
        fill(&painter, bars(10, 50), QColor(Qt::black), batched);
    }
};

QTEST_MAIN(TestWholePixelFills)
#include "tst_wholepixelfills.moc"

// SPDX-License-Identifier: BSD-3-Clause
// The drawing frame: fitting, rendering, the error message and matrix symbols.

#include "painting.h"
#include "recorder.h"
#include "samples.h"
#include "wrapperaccess.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QPixmap>
#include <QtTest>
#include <functional>
#include <zint.h>

namespace
{

// A 21 x 21 QR symbol.
void makeQr(ZintWrapper& w, const QByteArray& data = "hello")
{
    w.setSymbology(BARCODE_QRCODE);
    w.setData(data);
}

int darkModules(ZintWrapper& w)
{
    int count = 0;
    for (int r = 0; r < w.rowCount(); ++r)
        for (int c = 0; c < w.columnCount(); ++c)
            count += w.isModuleSet(r, c);
    return count;
}

using Drawing = std::function<void(QPainter&)>;

QString transformText(const QTransform& t)
{
    return QStringLiteral("%1 %2 %3 %4 %5 %6")
        .arg(t.m11())
        .arg(t.m12())
        .arg(t.m21())
        .arg(t.m22())
        .arg(t.dx())
        .arg(t.dy());
}

// What a painter's state holds that painting with it could change, as text.
QString painterState(const QPainter& p)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    const auto fontMask = p.font().resolveMask();
#else
    const auto fontMask = p.font().resolve();
#endif
    const QPen pen = p.pen();
    return QStringLiteral("pen %1 %2 %3; brush %4 %5; background %6 %7 mode %8; font %9 mask %10; "
                          "world %11 enabled %12; view %13; direction %14; hints %15; "
                          "opacity %16; composition %17; clip %18; origin %19 %20")
        .arg(pen.color().name(QColor::HexArgb))
        .arg(pen.widthF())
        .arg(int(pen.style()))
        .arg(p.brush().color().name(QColor::HexArgb))
        .arg(int(p.brush().style()))
        .arg(p.background().color().name(QColor::HexArgb))
        .arg(int(p.background().style()))
        .arg(int(p.backgroundMode()))
        .arg(p.font().toString())
        .arg(fontMask)
        .arg(transformText(p.worldTransform()))
        .arg(p.worldMatrixEnabled())
        .arg(p.viewTransformEnabled())
        .arg(int(p.layoutDirection()))
        .arg(int(p.renderHints()))
        .arg(p.opacity())
        .arg(int(p.compositionMode()))
        .arg(p.hasClipping())
        .arg(p.brushOrigin().x())
        .arg(p.brushOrigin().y());
}

} // namespace

Q_DECLARE_METATYPE(Drawing)

class TestFrame : public QObject
{
    Q_OBJECT

private slots:
    void matrixFitTakesTheLargerScale_data()
    {
        QTest::addColumn<int>("dataMatrixSize");
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("module");
        QTest::newRow("wide") << 0 << 210.0 << 105.0 << 10.0;
        QTest::newRow("tall") << 0 << 105.0 << 210.0 << 10.0;
        QTest::newRow("square") << 0 << 42.0 << 42.0 << 2.0;
        QTest::newRow("negative") << 0 << -210.0 << -105.0 << 10.0;
        QTest::newRow("fractional") << 0 << 100.0 << 50.0 << 100.0 / 21;
        // Data Matrix of 8 rows by 18 columns (libzint's size 25) and 16 by 48 (30).
        QTest::newRow("8 x 18, wide") << 25 << 180.0 << 40.0 << 10.0;
        QTest::newRow("8 x 18, tall") << 25 << 90.0 << 80.0 << 10.0;
        QTest::newRow("16 x 48, wide") << 30 << 480.0 << 32.0 << 10.0;
        QTest::newRow("16 x 48, tall") << 30 << 96.0 << 320.0 << 20.0;
    }

    // The wrapper's own rule: a matrix symbol takes the larger of the two scales.
    void matrixFitTakesTheLargerScale()
    {
        QFETCH(int, dataMatrixSize);
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(double, module);
        ZintWrapper w;
        makeQr(w);
        if (dataMatrixSize > 0) {
            w.setSymbology(BARCODE_DATAMATRIX);
            w.setDataMatrixSize(dataMatrixSize);
        }
        w.fitToArea(width, height);
        QCOMPARE(w.moduleWidth(), module);
        QCOMPARE(w.barHeight(), module);
    }

    void matrixPaintsOneSquarePerDarkModule()
    {
        ZintWrapper w;
        makeQr(w);
        w.fitToArea(210, 105);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 210, 105));
        const auto& rects = device.rects();
        QCOMPARE(rects.size(), 1 + darkModules(w));
        QCOMPARE(rects.first().rect, QRectF(0, 0, 210, 105));
        QCOMPARE(rects.first().brush.color(), QColor(Qt::white));
        QRectF extent;
        int index = 1;
        for (int r = 0; r < 21; ++r)
            for (int c = 0; c < 21; ++c) {
                if (!w.isModuleSet(r, c))
                    continue;
                QCOMPARE(rects[index].rect, QRectF(c * 10, r * 10, 10, 10));
                QCOMPARE(rects[index].brush.color(), QColor(Qt::black));
                QCOMPARE(rects[index].brush.style(), Qt::SolidPattern);
                extent |= rects[index].rect;
                ++index;
            }
        // The symbol is 210 x 210: its lower half lies below the area.
        QCOMPARE(extent, QRectF(0, 0, 210, 210));
    }

    void areaOffsetMovesTheOrigin()
    {
        ZintWrapper w;
        makeQr(w);
        w.fitToArea(42, 42);
        RecordingDevice device;
        renderOn(w, device, QRectF(10, 20, 42, 42));
        QCOMPARE(device.rects().first().rect, QRectF(10, 20, 42, 42));
        QVERIFY(w.isModuleSet(0, 0));
        QCOMPARE(device.rects().at(1).rect, QRectF(10, 20, 2, 2));
    }

    // On an image wider than Qt's raster engine paints, the wrapper paints the whole symbol or
    // nothing: never the part that lies within the reach.
    void wideImagePaintsWholeOrNothing_data()
    {
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<bool>("painted");
        QTest::newRow("within the reach") << QRectF(0, 0, 32000, 30) << true;
        QTest::newRow("past the reach") << QRectF(0, 0, 40000, 30) << false;
        QTest::newRow("across the reach") << QRectF(30000, 0, 5000, 30) << false;
        QTest::newRow("beyond the reach") << QRectF(33000, 0, 5000, 30) << false;
    }

    void wideImagePaintsWholeOrNothing()
    {
        QFETCH(QRectF, area);
        QFETCH(bool, painted);
        QImage image(40000, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ZintWrapper w;
        w.setSymbology(BARCODE_CODE128);
        w.setData("varnel");
        w.setShowText(false);
        w.fitToArea(area.width(), area.height());
        {
            QPainter painter(&image);
            w.render(&painter, area);
        }
        int untouched = 0;
        for (int y = 0; y < image.height(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                untouched += line[x] == qRgb(255, 0, 0);
        }
        if (painted)
            QCOMPARE(untouched, int((image.width() - area.width()) * image.height()));
        else
            QCOMPARE(untouched, image.width() * image.height());
    }

    void matrixIgnoresAnEarlierShift()
    {
        ZintWrapper w;
        makeQr(w);
        w.fitToArea(42, 42);
        ZintWrapperTestAccess::setBarsOffset(w, 17);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 42, 42));
        QCOMPARE(device.rects().at(1).rect.topLeft(), QPointF(0, 0));
    }

    void unknownSymbologyPaintsOnlyTheBackground_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::newRow("EAN with its check digit") << int(BARCODE_EANX_CHK);
    }

    void unknownSymbologyPaintsOnlyTheBackground()
    {
        QFETCH(int, symbology);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData("12345");
        w.setModuleWidth(3);
        w.setBarHeight(3);
        QVERIFY(w.encode());
        w.fitToArea(300, 100);
        QCOMPARE(w.moduleWidth(), 0.0);
        QCOMPARE(w.barHeight(), 0.0);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 300, 100));
        QCOMPARE(device.rects().size(), 1);
        QVERIFY(device.texts().isEmpty());
    }

    void failedEncodeKeepsTheFitAndShowsTheError()
    {
        ZintWrapper w;
        makeQr(w, QByteArray(5000, 'x'));
        w.setModuleWidth(4);
        w.setBarHeight(5);
        w.fitToArea(200, 200);
        QCOMPARE(w.moduleWidth(), 4.0);
        QCOMPARE(w.barHeight(), 5.0);
        w.setForegroundColor(Qt::red);
        RecordingDevice device;
        renderOn(w, device, QRectF(30, 40, 200, 200));
        QCOMPARE(device.rects().size(), 1);
        QCOMPARE(device.texts().size(), 1);
        const RecordedText& text = device.texts().first();
        QVERIFY2(text.text.startsWith(QStringLiteral("Error")), qPrintable(text.text));
        QCOMPARE(text.color, QColor(Qt::black));
        QCOMPARE(text.font.family(), QStringLiteral("Arial"));
        QCOMPARE(text.font.pointSize(), 12);
        // Drawn left-aligned into a rectangle at the area's corner, as wide and high as the text.
        QFont font = ZintWrapperTestAccess::messageFont(w);
        QCOMPARE(font.pointSize(), 12); // the size stays with the wrapper
        const QFontMetricsF metrics(font);
        const QRectF zone(30, 40, metrics.horizontalAdvance(text.text), metrics.height());
        const QString off =
            textMisplacement(text.origin, expectedTextOrigin(zone, Qt::AlignLeft, text.text, font));
        QVERIFY2(off.isEmpty(), qPrintable(off));
    }

    void renderWithoutFitPaintsEmptyModules()
    {
        ZintWrapper w;
        makeQr(w);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 50, 50));
        QCOMPARE(device.rects().size(), 1 + darkModules(w));
        for (int i = 1; i < device.rects().size(); ++i)
            QCOMPARE(device.rects()[i].rect.size(), QSizeF(0, 0));
    }

    void renderLeavesThePainterAsItWas_data()
    {
        addSampleTable();
        // A message painted in place of the symbol.
        QTest::newRow("message") << Sample{
            VarnelBarcode::Symbology::QrCode, QString(5000, QLatin1Char('x')), {}, {}};
    }

    // Every family, its texts and its message among them, on a painter with its own state, with
    // and without a world transform, fitted and at a whole module width in whole pixels, unstyled
    // and in the style a barcode paints in.
    void renderLeavesThePainterAsItWas()
    {
        QFETCH(Sample, sample);
        ZintWrapper w;
        setUpWrapper(&w, sample);
        QImage image(320, 180, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setPen(QPen(Qt::green, 3));
        painter.setBrush(Qt::red);
        painter.setBackground(Qt::cyan);
        painter.setFont(QFont(QStringLiteral("Courier"), 7));
        painter.setLayoutDirection(Qt::RightToLeft);
        for (const FillStyle style : {FillStyle{}, FillStyle{true, true, nullptr}}) {
            w.setFillStyle(style);
            for (const bool whole : {false, true}) {
                w.fitToArea(300, 150);
                if (whole)
                    w.setModuleWidth(2);
                for (const bool moved : {false, true}) {
                    painter.resetTransform();
                    if (moved)
                        painter.translate(whole ? 5 : 5.5, 6);
                    const QString before = painterState(painter);
                    w.render(&painter, QRectF(3, 4, 300, 150));
                    QCOMPARE(painterState(painter), before);
                }
            }
        }
    }

    void brushesPaintBackgroundAndModules()
    {
        ZintWrapper w;
        makeQr(w);
        w.setForegroundBrush(QBrush(Qt::blue));
        w.setBackgroundBrush(QBrush(Qt::yellow));
        w.setBackgroundColor(Qt::green); // a colour alone paints nothing
        w.fitToArea(42, 42);
        RecordingDevice device;
        renderOn(w, device, QRectF(0, 0, 42, 42));
        QCOMPARE(device.rects().first().brush.color(), QColor(Qt::yellow));
        QCOMPARE(device.rects().at(1).brush.color(), QColor(Qt::blue));
    }

    // Every check of what a painter drew rests on the recorder: it must not let a shape that is
    // neither a rectangle nor a text pass unseen.
    void recorderCatchesOtherDrawing_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<QString>("call");
        const QRectF r(1, 2, 30, 40);
        QTest::newRow("ellipse") << Drawing([r](QPainter& p) { p.drawEllipse(r); })
                                 << "drawEllipse";
        QTest::newRow("line") << Drawing([r](QPainter& p) {
            p.drawLine(r.topLeft(), r.bottomRight());
        }) << "drawLines";
        QTest::newRow("point") << Drawing([r](QPainter& p) { p.drawPoint(r.center()); })
                               << "drawPoints";
        QTest::newRow("polygon") << Drawing([r](QPainter& p) { p.drawPolygon(QPolygonF(r)); })
                                 << "drawPolygon";
        QTest::newRow("path") << Drawing([r](QPainter& p) {
            QPainterPath path;
            path.addRoundedRect(r, 3, 3);
            p.drawPath(path);
        }) << "drawPath";
        QTest::newRow("image") << Drawing([r](QPainter& p) {
            QImage image(4, 4, QImage::Format_RGB32);
            image.fill(Qt::black);
            p.drawImage(r, image);
        }) << "drawImage";
        QTest::newRow("pixmap") << Drawing([r](QPainter& p) {
            QPixmap pixmap(4, 4);
            pixmap.fill(Qt::black);
            p.drawPixmap(r, pixmap, QRectF(0, 0, 4, 4));
        }) << "drawPixmap";
    }

    // A path, a convex polygon or an ellipse filled without a pen, as hexagons, rings and dots
    // are painted, is recorded as its path in device coordinates, and as the call it was.
    void recorderKeepsFilledShapes_data()
    {
        QTest::addColumn<Drawing>("drawing");
        QTest::addColumn<QPolygonF>("polygon");
        QTest::addColumn<QRectF>("ellipse");
        const QRectF r(1, 2, 30, 40);
        const QPolygonF triangle({r.topLeft(), r.topRight(), r.bottomLeft()});
        QTest::newRow("path") << Drawing([r](QPainter& p) {
            QPainterPath path;
            path.addEllipse(r);
            p.fillPath(path, Qt::darkBlue);
        }) << QPolygonF() << QRectF();
        QTest::newRow("convex polygon")
            << Drawing([triangle](QPainter& p) { p.drawConvexPolygon(triangle); })
            << triangle.translated(5, 7) << QRectF();
        QTest::newRow("ellipse") << Drawing([r](QPainter& p) { p.drawEllipse(r); }) << QPolygonF()
                                 << r.translated(5, 7);
    }

    void recorderKeepsFilledShapes()
    {
        QFETCH(Drawing, drawing);
        QFETCH(QPolygonF, polygon);
        QFETCH(QRectF, ellipse);
        RecordingDevice device;
        {
            QPainter painter(&device);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::darkBlue);
            painter.translate(5, 7);
            drawing(painter);
        }
        QVERIFY(device.otherCalls().isEmpty());
        QCOMPARE(device.paths().size(), 1);
        const RecordedPath& shape = device.paths()[0];
        QCOMPARE(shape.path.boundingRect(), QRectF(6, 9, 30, 40));
        QCOMPARE(shape.path.toSubpathPolygons().size(), 1);
        QCOMPARE(shape.brush.color(), QColor(Qt::darkBlue));
        QCOMPARE(shape.polygon, polygon);
        QCOMPARE(shape.ellipse, ellipse);
    }

    // Hexagons and dots filled shape by shape, where an image is painted without antialiasing,
    // give the very pixels of one path of them all, each filled once, which a picture keeps as
    // vector output does and an image then fills: at whole and fractional module widths (Qt fills
    // an ellipse on whole pixels by another algorithm), moved by part of a pixel, scaled and
    // turned.
    void shapesApartPaintAsOnePath_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<bool>("dotted");
        QTest::addColumn<double>("module");
        QTest::addColumn<QTransform>("transform");
        const QTransform none;
        const struct {
            const char* name;
            int symbology;
            bool dotted;
        } symbols[] = {{"MaxiCode", BARCODE_MAXICODE, false},
                       {"DotCode", BARCODE_DOTCODE, false},
                       {"dotted QR", BARCODE_QRCODE, true}};
        for (const auto& s : symbols) {
            for (const double module : {3.0, 7.25, 10.0, 20.0, 100.0 / 7}) {
                QTest::addRow("%s, module %g", s.name, module)
                    << s.symbology << s.dotted << module << none;
            }
            QTest::addRow("%s, moved by part of a pixel", s.name)
                << s.symbology << s.dotted << 10.0 << QTransform::fromTranslate(0.3, 0.6);
            QTest::addRow("%s, scaled", s.name)
                << s.symbology << s.dotted << 10.0 << QTransform::fromScale(1.5, 0.5);
            QTest::addRow("%s, turned", s.name)
                << s.symbology << s.dotted << 7.0 << QTransform().translate(300, 0).rotate(90);
        }
    }

    void shapesApartPaintAsOnePath()
    {
        QFETCH(int, symbology);
        QFETCH(bool, dotted);
        QFETCH(double, module);
        QFETCH(QTransform, transform);
        ZintSettings settings;
        settings.symbology = symbology;
        settings.data = "Varnel shapes, one by one";
        settings.dotted = dotted;
        settings.moduleWidth = module;
        ZintWrapper w;
        w.applySettings(settings);
        // Translucent, a pixel filled twice would be darker than one filled once.
        w.setForegroundBrush(QBrush(QColor(20, 40, 160, 128)));
        const QRectF area(QPointF(0, 0), w.naturalSize());
        const auto paint = [&](QPaintDevice* device, const QTransform& t) {
            QPainter painter(device);
            painter.setTransform(t);
            w.render(&painter, area);
        };
        QImage blank(transform.mapRect(area).toAlignedRect().size() + QSize(2, 2),
                     QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::gray);
        QImage apart = blank;
        paint(&apart, transform);
        // Kept untransformed, the picture is filled in the image's transform as the image was.
        QPicture picture;
        paint(&picture, QTransform());
        QImage onePath = blank;
        QPainter painter(&onePath);
        painter.setTransform(transform);
        painter.drawPicture(0, 0, picture);
        painter.end();
        QVERIFY(apart != blank);
        QCOMPARE(apart, onePath);
    }

    void recorderCatchesOtherDrawing()
    {
        QFETCH(Drawing, drawing);
        QFETCH(QString, call);
        RecordingDevice quiet;
        quiet.setFailOnOtherCalls(false);
        {
            QPainter painter(&quiet);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::black);
            drawing(painter);
        }
        QCOMPARE(quiet.otherCalls(), QStringList{call});
        QVERIFY(quiet.rects().isEmpty());
        QVERIFY(quiet.texts().isEmpty());

        // By default the call fails the running test; the expected failure is taken by it, and
        // were it not, the comparison after it would pass unexpectedly and fail the test.
        RecordingDevice device;
        QEXPECT_FAIL("",
                     "the recorder fails a test on a drawing call other than rectangles and text",
                     Continue);
        {
            QPainter painter(&device);
            painter.setPen(Qt::black);
            painter.setBrush(Qt::black);
            drawing(painter);
        }
        QCOMPARE(device.otherCalls(), QStringList{call});
    }
};

QTEST_MAIN(TestFrame)
#include "tst_frame.moc"

// SPDX-License-Identifier: BSD-3-Clause
// The public barcode class: round trips through the readers, sizes against painted pixels,
// fitting into rectangles, and painting from several threads.

#include "painting.h"
#include "readers.h"
#include "recorder.h"
#include "samples.h"
#include "varnelbarcode.h"
#include "varnelbarcode_p.h"

#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <functional>
#include <numeric>
#include <thread>
#include <vector>

using Symbology = VarnelBarcode::Symbology;
Q_DECLARE_METATYPE(Symbology)
Q_DECLARE_METATYPE(VarnelBarcode::PixelSnapping)

namespace
{

// Every pixel that the painting changed on a transparent image.
QRect inkBounds(const QImage& image)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) != 0)
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

QImage transparentImage(QSize size)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

// Paints onto a transparent image with a transparent background, so that only bars, modules and
// text leave pixels.
QImage inkAt(VarnelBarcode barcode, double moduleWidth)
{
    barcode.setBackgroundColor(Qt::transparent);
    const QSizeF natural = barcode.naturalSize(moduleWidth);
    QImage image = transparentImage(natural.toSize() + QSize(8, 8));
    QPainter painter(&image);
    barcode.paint(&painter, QPointF(4, 4), moduleWidth);
    return image;
}

// An image of logical size at a device pixel ratio, every pixel one colour.
QImage imageAtRatio(QSize logical, qreal ratio, const QColor& fill)
{
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(fill);
    return image;
}

// How a painting is set up: the device, the painter's transform and the rectangle.
struct PaintSetup {
    QSize logical = QSize(420, 300);
    qreal ratio = 1;
    QTransform transform;
    QRectF rect = QRectF(10, 10, 300, 200);
    // Painted at the rectangle's top left corner at this module width; fitted into it when 0.
    double moduleWidth = 0;
};

QImage paintedWith(const VarnelBarcode& barcode, const PaintSetup& setup)
{
    QImage image = imageAtRatio(setup.logical, setup.ratio, Qt::darkCyan);
    QPainter painter(&image);
    painter.setTransform(setup.transform);
    if (setup.moduleWidth > 0)
        barcode.paint(&painter, setup.rect.topLeft(), setup.moduleWidth);
    else
        barcode.paint(&painter, setup.rect);
    return image;
}

// A change between two paintings: of the barcode, or of how the second painting is set up.
struct Repaint {
    std::function<void(VarnelBarcode*)> change;
    PaintSetup setup;
    PaintSetup first = PaintSetup{};
};
using Repaints = QVector<QPair<QByteArray, Repaint>>;

Repaints repaints()
{
    const auto none = [](VarnelBarcode*) {};
    const auto painted = [none](PaintSetup setup) { return Repaint{none, setup}; };
    const auto changed = [](std::function<void(VarnelBarcode*)> change) {
        return Repaint{std::move(change), PaintSetup{}};
    };
    PaintSetup moved;
    moved.rect.translate(0.25, 3);
    PaintSetup resized;
    resized.rect.setWidth(280);
    PaintSetup translated;
    translated.transform.translate(7, 2);
    PaintSetup scaled;
    scaled.transform.scale(1.3, 1.3);
    PaintSetup rotated;
    rotated.transform.rotate(3);
    PaintSetup larger;
    larger.logical = QSize(500, 320);
    PaintSetup ratio;
    ratio.ratio = 2;
    PaintSetup twoPixels;
    twoPixels.moduleWidth = 2;
    PaintSetup threePixels;
    threePixels.moduleWidth = 3;
    return {
        {"the same painting", painted(PaintSetup{})},
        {"rectangle moved", painted(moved)},
        {"rectangle resized", painted(resized)},
        {"painter translated", painted(translated)},
        {"painter scaled", painted(scaled)},
        {"painter rotated", painted(rotated)},
        {"larger device", painted(larger)},
        {"pixel ratio 2", painted(ratio)},
        {"module width, same place", Repaint{none, threePixels, twoPixels}},
        {"foreground", changed([](VarnelBarcode* b) { b->setForegroundColor(Qt::darkRed); })},
        {"text", changed([](VarnelBarcode* b) { b->setText(QStringLiteral("varnel-43")); })},
        {"quiet zone", changed([](VarnelBarcode* b) { b->setQuietZoneEnabled(false); })},
        {"bar height", changed([](VarnelBarcode* b) { b->setBarHeight(20); })},
        {"text font",
         changed([](VarnelBarcode* b) { b->setTextFont(QFont(QStringLiteral("Arial"), 7)); })},
        {"never snapped", changed([](VarnelBarcode* b) {
             b->setPixelSnapping(VarnelBarcode::PixelSnapping::Never);
         })},
    };
}

} // namespace

Q_DECLARE_METATYPE(Repaint)

class TestBarcode : public QObject
{
    Q_OBJECT

private slots:
    // Images end where Qt's raster engine stops painting: a wider one would hold half a symbol.
    void imagesStopWhereQtStopsPainting()
    {
        const VarnelBarcode barcode(VarnelBarcode::Symbology::Code128, QStringLiteral("varnel"));
        QCOMPARE(barcode.toImage(QSize(32767, 2)).size(), QSize(32767, 2));
        QVERIFY(barcode.toImage(QSize(32768, 2)).isNull());
        QVERIFY(barcode.toImage(QSize(2, 32768)).isNull());
    }

    void everySymbologyIsListedWithAName()
    {
        const QList<Symbology> all = VarnelBarcode::symbologies();
        QCOMPARE(all.indexOf(Symbology::DataBarExpandedStackedComposite), 46);
        QSet<QString> names;
        for (Symbology s : all) {
            QVERIFY(!VarnelBarcode::displayName(s).isEmpty());
            names.insert(VarnelBarcode::displayName(s));
        }
        QCOMPARE(names.size(), all.size());
        QVERIFY(VarnelBarcode::displayName(Symbology(-1)).isEmpty());
    }

    void roundTripInRectangles_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QSizeF>("stretch");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name + " 3x") << s << 3.0 << QSizeF(1, 1);
            QTest::newRow(name + " 4x wide") << s << 4.0 << QSizeF(1.5, 1);
            QTest::newRow(name + " 5.5x tall") << s << 5.5 << QSizeF(1, 1.4);
        });
    }

    // The rectangle is the whole image: the quiet zone alone gives the reader its margin.
    void roundTripInRectangles()
    {
        QFETCH(Sample, sample);
        QFETCH(double, scale);
        QFETCH(QSizeF, stretch);
        const VarnelBarcode barcode = barcodeOf(sample);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        const QSizeF natural = barcode.naturalSize(scale);
        const QSize size(qCeil(natural.width() * stretch.width()),
                         qCeil(natural.height() * stretch.height()));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::red);
        QPainter painter(&image);
        barcode.paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
        painter.end();
        QCOMPARE(read(image, sample.reader), sample.expected);
    }

    void roundTripThroughImages_data() { addSampleTable(); }

    void roundTripThroughImages()
    {
        QFETCH(Sample, sample);
        const VarnelBarcode barcode = barcodeOf(sample);
        QCOMPARE(read(barcode.toImage(3.0), sample.reader), sample.expected);
        const QSizeF natural = barcode.naturalSize(1);
        QCOMPARE(read(barcode.toImage((natural * 4).toSize()), sample.reader), sample.expected);
    }

    void naturalSizeBoundsThePaintedPixels_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<bool>("quietZone");
        QTest::addColumn<bool>("text");
        QTest::addColumn<double>("moduleWidth");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            for (bool zone : {false, true})
                for (bool text : {false, true})
                    QTest::newRow(name + (zone ? " zone" : "") + (text ? " text" : ""))
                        << s << zone << text << (text ? 2.0 : 3.0);
        });
    }

    // Every painted pixel lies inside the natural size (the pixels it reaches into). Without a zone
    // the symbol reaches its top and its bottom edge, or the text line does.
    void naturalSizeBoundsThePaintedPixels()
    {
        QFETCH(Sample, sample);
        QFETCH(bool, quietZone);
        QFETCH(bool, text);
        QFETCH(double, moduleWidth);
        VarnelBarcode barcode = barcodeOf(sample);
        barcode.setQuietZoneEnabled(quietZone);
        barcode.setShowText(text);
        const QSizeF natural = barcode.naturalSize(moduleWidth);
        QVERIFY(!natural.isEmpty());
        const QRect ink = inkBounds(inkAt(barcode, moduleWidth));
        const QRectF area(4, 4, natural.width(), natural.height());
        // Antialiased glyphs ink every pixel that the area reaches into, the last partial row too.
        QVERIFY2(area.toAlignedRect().contains(ink),
                 qPrintable(QStringLiteral("ink %1,%2 %3x%4 outside %5x%6")
                                .arg(ink.x())
                                .arg(ink.y())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(natural.width())
                                .arg(natural.height())));
        if (quietZone)
            return;
        QVERIFY(ink.top() <= area.top() + 1);
        const double lastLine = text ? QFontMetricsF(barcode.textFont()).height() : 1.0;
        QVERIFY(ink.bottom() + 1 >= area.bottom() - lastLine);
    }

    // Known zones: the symbol's first dark module lies the zone's width in from the edge, and
    // switching the zone off leaves exactly the symbol.
    void quietZoneSurroundsTheSymbol_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("zone");
        QTest::addColumn<int>("vertical");
        QTest::newRow("QR Code") << Symbology::QrCode << "zone" << 4 << 4;
        QTest::newRow("Micro QR") << Symbology::MicroQrCode << "123" << 2 << 2;
        QTest::newRow("Data Matrix") << Symbology::DataMatrix << "zone" << 1 << 1;
        QTest::newRow("PDF417") << Symbology::Pdf417 << "zone" << 2 << 2;
        QTest::newRow("Code 128") << Symbology::Code128 << "zone" << 10 << 0;
        QTest::newRow("Aztec") << Symbology::Aztec << "zone" << 0 << 0;
    }

    void quietZoneSurroundsTheSymbol()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QString, text);
        QFETCH(int, zone);
        QFETCH(int, vertical);
        const int m = 3;
        VarnelBarcode barcode(symbology, text);
        barcode.setShowText(false);
        barcode.setQuietZoneEnabled(false);
        const QSizeF bare = barcode.naturalSize(m);
        QCOMPARE(inkBounds(inkAt(barcode, m)), QRect(QPoint(4, 4), bare.toSize()));
        barcode.setQuietZoneEnabled(true);
        const QSizeF zoned = barcode.naturalSize(m);
        QCOMPARE(zoned, bare + QSizeF(2 * zone * m, 2 * vertical * m));
        QCOMPARE(inkBounds(inkAt(barcode, m)),
                 QRect(QPoint(4 + zone * m, 4 + vertical * m), bare.toSize()));
    }

    void paintStaysInsideTheRectangle_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QRectF>("rect");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name + " square") << s << QRectF(13.5, 7.25, 301, 301);
            QTest::newRow(name + " wide") << s << QRectF(3, 11, 517.3, 97);
            QTest::newRow(name + " tall") << s << QRectF(20, 2, 150, 389.6);
        });
    }

    // Background fills the rectangle, nothing lands outside it, and the symbol is centred along
    // the side it does not fill.
    void paintStaysInsideTheRectangle()
    {
        QFETCH(Sample, sample);
        QFETCH(QRectF, rect);
        VarnelBarcode barcode = barcodeOf(sample);
        QImage image = transparentImage(QSize(560, 420));
        QPainter painter(&image);
        barcode.paint(&painter, rect);
        painter.end();
        QVERIFY(rect.toAlignedRect().contains(inkBounds(image)));

        barcode.setBackgroundColor(Qt::transparent);
        image.fill(Qt::transparent);
        painter.begin(&image);
        barcode.paint(&painter, rect);
        painter.end();
        const QRect ink = inkBounds(image);
        const double m = barcode.moduleWidthToFit(rect.size());
        if (m == 0) {
            // The text line alone is wider than the rectangle: only the background is painted.
            QVERIFY(barcode.naturalSize(1e-6).width() > rect.width());
            QVERIFY(ink.isNull());
            return;
        }
        const QSizeF natural = barcode.naturalSize(m);
        const bool fillsWidth = natural.width() > rect.width() - 1;
        const bool fillsHeight = natural.height() > rect.height() - 1;
        QVERIFY(fillsWidth || fillsHeight);
        const QRectF placed(rect.center() - QPointF(natural.width(), natural.height()) / 2,
                            natural);
        QVERIFY(placed.adjusted(-1, -1, 1, 1).contains(QRectF(ink)));
    }

    // Recorded in device units, every fill lies within the rectangle, also when the modules are
    // snapped to pixels and the rectangle's edges lie between pixels.
    void snappedPaintStaysInsideTheRectangle_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QRectF>("rect");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name + " between pixels") << s << QRectF(0.3, 0.3, 351.4, 151.4);
            QTest::newRow(name + " past the halves") << s << QRectF(10.7, 3.6, 300.6, 99.5);
        });
    }

    void snappedPaintStaysInsideTheRectangle()
    {
        QFETCH(Sample, sample);
        QFETCH(QRectF, rect);
        VarnelBarcode barcode = barcodeOf(sample);
        for (auto snapping :
             {VarnelBarcode::PixelSnapping::Always, VarnelBarcode::PixelSnapping::Never}) {
            barcode.setPixelSnapping(snapping);
            const QString outside = fillOutsideFitted(barcode, rect);
            QVERIFY2(outside.isEmpty(), qPrintable(outside));
        }
    }

    // A matrix symbol keeps square modules whatever the rectangle's shape. Exact, it fills the
    // short side; snapped to whole pixels, it falls short of it by less than one pixel a column.
    void aspectIsKept_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("snapped");
        for (bool snapped : {false, true}) {
            const QByteArray mode = snapped ? " snapped" : " exact";
            QTest::newRow("wide" + mode) << QSize(500, 200) << snapped;
            QTest::newRow("tall" + mode) << QSize(180, 460) << snapped;
            QTest::newRow("square" + mode) << QSize(333, 333) << snapped;
        }
    }

    void aspectIsKept()
    {
        QFETCH(QSize, size);
        QFETCH(bool, snapped);
        VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("aspect"));
        barcode.setQuietZoneEnabled(false);
        barcode.setBackgroundColor(Qt::transparent);
        barcode.setPixelSnapping(snapped ? VarnelBarcode::PixelSnapping::Automatic
                                         : VarnelBarcode::PixelSnapping::Never);
        const QRect ink = inkBounds(barcode.toImage(size));
        const int shortSide = qMin(size.width(), size.height());
        QVERIFY(qAbs(ink.width() - ink.height()) <= 1);
        if (snapped) {
            const int columns = qRound(barcode.naturalSize(1).width());
            QCOMPARE(ink.width() % columns, 0);
            QVERIFY(ink.width() <= shortSide && ink.width() + columns > shortSide);
        } else {
            QVERIFY(qAbs(ink.width() - shortSide) <= 1);
        }
        QVERIFY(qAbs(ink.center().x() - size.width() / 2) <= 1);
        QVERIFY(qAbs(ink.center().y() - size.height() / 2) <= 1);
    }

    // The largest module width that fits is found, not merely one that fits.
    void fittedModuleIsTheLargest_data() { addSampleTable(); }

    void fittedModuleIsTheLargest()
    {
        QFETCH(Sample, sample);
        const VarnelBarcode barcode = barcodeOf(sample);
        for (const QSizeF size : {QSizeF(400, 400), QSizeF(640, 120), QSizeF(150, 500)}) {
            const double m = barcode.moduleWidthToFit(size);
            if (m == 0) {
                // Only the text may be too large for the size.
                QVERIFY(barcode.naturalSize(1e-6).width() > size.width() ||
                        barcode.naturalSize(1e-6).height() > size.height());
                continue;
            }
            const QSizeF fitted = barcode.naturalSize(m);
            QVERIFY(fitted.width() <= size.width() && fitted.height() <= size.height());
            const QSizeF larger = barcode.naturalSize(m * (1 + 1e-9));
            QVERIFY(larger.width() > size.width() || larger.height() > size.height());
        }
    }

    // A rectangular Data Matrix of 8 rows by 18 columns, a module of zone around it, fits wide
    // and tall areas at the largest module width, 20 modules by 10.
    void rectangularMatrixFitsItsRowsAndColumns()
    {
        VarnelBarcode barcode(Symbology::DataMatrix, QStringLiteral("1234"));
        barcode.setDataMatrixSize(25);
        QVERIFY2(barcode.isValid(), qPrintable(barcode.errorText()));
        QCOMPARE(barcode.naturalSize(1), QSizeF(20, 10));
        for (const QSizeF size : {QSizeF(400, 60), QSizeF(60, 400), QSizeF(300, 150)}) {
            const double m = barcode.moduleWidthToFit(size);
            QCOMPARE(m, qMin(size.width() / 20, size.height() / 10));
            QCOMPARE(barcode.naturalSize(m), QSizeF(20 * m, 10 * m));
        }
    }

    void fittedModuleIsTheSearchs_data() { addSampleTable(); }

    // Worked out from the parts of the natural size, the fit is the width the search finds to
    // its precision, at sizes from slivers to posters, whether the bars, the text or the quiet
    // zones set it; only where nothing fits may the search have to stand in.
    void fittedModuleIsTheSearchs()
    {
        QFETCH(Sample, sample);
        const std::function<void(VarnelBarcode*)> variants[] = {
            [](VarnelBarcode*) {},
            [](VarnelBarcode* b) { b->setShowText(false); },
            [](VarnelBarcode* b) { b->setQuietZoneEnabled(false); },
            [](VarnelBarcode* b) {
                b->setBarHeight(4);
                b->setTextGap(3.5);
            },
        };
        for (const auto& variant : variants) {
            VarnelBarcode barcode = barcodeOf(sample);
            variant(&barcode);
            for (double width : {12.5, 47.0, 160.0, 333.3, 1280.0, 9000.0}) {
                for (double height : {8.0, 30.0, 75.5, 400.0, 5000.0}) {
                    const QSizeF size(width, height);
                    const double solved =
                        VarnelBarcodeInternal::solvedModuleWidthToFit(barcode, size);
                    const double searched =
                        VarnelBarcodeInternal::searchedModuleWidthToFit(barcode, size);
                    const QString where = QStringLiteral("%1 x %2: solved %3, searched %4")
                                              .arg(width)
                                              .arg(height)
                                              .arg(solved, 0, 'g', 17)
                                              .arg(searched, 0, 'g', 17);
                    QVERIFY2(searched == 0 || qAbs(solved - searched) <= searched * 1e-11,
                             qPrintable(where));
                    // Close is not enough where it is a hair too wide: the fit fits.
                    QVERIFY2(!(solved > 0) || (barcode.naturalSize(solved).width() <= width &&
                                               barcode.naturalSize(solved).height() <= height),
                             qPrintable(where));
                    // The very width worked out, not one merely as close.
                    QVERIFY2(barcode.moduleWidthToFit(size) == (solved >= 0 ? solved : searched),
                             qPrintable(where));
                }
            }
        }
    }

    void repaintEqualsAFreshPainting_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<Repaint>("repaint");
        for (Symbology symbology : {Symbology::Code128, Symbology::QrCode})
            for (const auto& row : repaints())
                QTest::newRow(VarnelBarcode::displayName(symbology).toUtf8() + ", " + row.first)
                    << symbology << row.second;
    }

    // A barcode painted once and then again, after a change of its own or of the painting's,
    // paints what a barcode that never painted paints.
    void repaintEqualsAFreshPainting()
    {
        QFETCH(Symbology, symbology);
        QFETCH(Repaint, repaint);
        VarnelBarcode barcode(symbology, QStringLiteral("varnel-42"));
        // Painted twice in the same place, the painting is kept for the repaints after it.
        paintedWith(barcode, repaint.first);
        const QImage first = paintedWith(barcode, repaint.first);
        repaint.change(&barcode);
        const QImage again = paintedWith(barcode, repaint.setup);
        const VarnelBarcode fresh = barcode;
        QCOMPARE(again, paintedWith(fresh, repaint.setup));
        QCOMPARE(paintedWith(barcode, repaint.setup), again);
        QVERIFY(first != paintedWith(VarnelBarcode(symbology, QStringLiteral("other")), {}));
    }

    void sizesFollowAChangeAfterAFit_data() { addSampleTable(); }

    // A barcode fitted and painted as one symbol, then changed into another, has the sizes and
    // fit of a barcode made as that other one: nothing of the first symbol's sizes stays.
    void sizesFollowAChangeAfterAFit()
    {
        QFETCH(Sample, sample);
        const VarnelBarcode expected = barcodeOf(sample);
        const bool sameFirst = sample.symbology == Symbology::Code128;
        VarnelBarcode barcode(sameFirst ? Symbology::QrCode : Symbology::Code128,
                              QStringLiteral("first"));
        const QSizeF area(500, 300);
        QVERIFY(barcode.moduleWidthToFit(area) > 0);
        barcode.toImage(area.toSize());
        barcode.setSymbology(sample.symbology);
        barcode.setText(sample.text);
        barcode.setPrimaryMessage(sample.primary);
        for (const double m : {0.5, 1.0, 3.0})
            QCOMPARE(barcode.naturalSize(m), expected.naturalSize(m));
        QCOMPARE(barcode.moduleWidthToFit(area), expected.moduleWidthToFit(area));
    }

    void replayOfEveryFamilyIsAFreshPainting_data() { addSampleTable(); }

    // On whole pixels, fitted and at a module width, where the fills go to the device as whole
    // rectangles: the painting kept and given again is a fresh barcode's, also under a pen and a
    // brush of the caller's, which neither outline nor fill anything and are the painter's again
    // after each painting.
    void replayOfEveryFamilyIsAFreshPainting()
    {
        QFETCH(Sample, sample);
        const VarnelBarcode barcode = barcodeOf(sample);
        const QPen pen(Qt::red, 3);
        const QBrush brush(Qt::green);
        bool givenBack = true;
        const auto painted = [&](const VarnelBarcode& b, bool fitted) {
            QImage image(460, 320, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::darkCyan);
            QPainter painter(&image);
            painter.translate(7, 3);
            painter.setPen(pen);
            painter.setBrush(brush);
            if (fitted)
                b.paint(&painter, QRectF(10, 10, 420, 290));
            else
                b.paint(&painter, QPointF(10, 10), 2);
            givenBack = givenBack && painter.pen() == pen && painter.brush() == brush;
            return image;
        };
        for (bool fitted : {true, false}) {
            painted(barcode, fitted);
            painted(barcode, fitted);
            QCOMPARE(painted(barcode, fitted), painted(VarnelBarcode(barcode), fitted));
        }
        QVERIFY(givenBack);
    }

    // Painted again, and given again as the second painting was kept, the shapes are the same in
    // number, place, font and colour.
    void repaintRecordsTheSameShapes()
    {
        for (Symbology symbology : {Symbology::Code128, Symbology::QrCode}) {
            const VarnelBarcode barcode(symbology, QStringLiteral("varnel-42"));
            RecordingDevice first(QSize(400, 300));
            RecordingDevice kept(QSize(400, 300));
            RecordingDevice again(QSize(400, 300));
            for (RecordingDevice* device : {&first, &kept, &again}) {
                QPainter painter(device);
                painter.translate(3.5, 1);
                barcode.paint(&painter, QRectF(10, 10, 300, 200));
            }
            QCOMPARE(kept.rects().size(), first.rects().size());
            QCOMPARE(again.rects().size(), first.rects().size());
            for (int i = 0; i < first.rects().size(); ++i) {
                QCOMPARE(again.rects()[i].rect, first.rects()[i].rect);
                QCOMPARE(again.rects()[i].brush, first.rects()[i].brush);
            }
            QCOMPARE(again.texts().size(), first.texts().size());
            for (int i = 0; i < first.texts().size(); ++i) {
                QCOMPARE(again.texts()[i].origin, first.texts()[i].origin);
                QCOMPARE(again.texts()[i].text, first.texts()[i].text);
                QCOMPARE(again.texts()[i].font, first.texts()[i].font);
                QCOMPARE(again.texts()[i].color, first.texts()[i].color);
            }
        }
    }

    // A device of another engine snaps otherwise: a raster painting is not given to a recording
    // device of the same size and transform. LOGMARS bars, 45.45 modules high, end on a pixel
    // edge on the raster device alone.
    void repaintOnAnotherEngineIsPaintedAfresh()
    {
        const VarnelBarcode barcode(Symbology::Logmars, QStringLiteral("LOGMARS-42"));
        const QPointF at(10, 10);
        QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter painter(&image);
            barcode.paint(&painter, at, 2);
        }
        RecordingDevice again(image.size());
        RecordingDevice fresh(image.size());
        {
            QPainter painter(&again);
            barcode.paint(&painter, at, 2);
        }
        {
            QPainter painter(&fresh);
            VarnelBarcode(barcode).paint(&painter, at, 2);
        }
        QCOMPARE(again.rects().size(), fresh.rects().size());
        for (int i = 0; i < fresh.rects().size(); ++i)
            QCOMPARE(again.rects()[i].rect, fresh.rects()[i].rect);
    }

    void highPixelRatioPaintsInDevicePixels_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<qreal>("ratio");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name + " at 1.5") << s << qreal(1.5);
            QTest::newRow(name + " at 2") << s << qreal(2);
        });
    }

    // On a device of a high pixel ratio, as a high-DPI screen's widgets are, the rectangle is
    // in logical units: the symbol fills it in device pixels, stays in it and scans.
    void highPixelRatioPaintsInDevicePixels()
    {
        QFETCH(Sample, sample);
        QFETCH(qreal, ratio);
        VarnelBarcode barcode = barcodeOf(sample);
        PaintSetup setup;
        setup.ratio = ratio;
        setup.rect = QRectF(10, 10, 400, 280);
        QCOMPARE(read(paintedWith(barcode, setup), sample.reader), sample.expected);
        barcode.setBackgroundColor(Qt::transparent);
        QImage image = imageAtRatio(setup.logical, ratio, Qt::transparent);
        QPainter painter(&image);
        barcode.paint(&painter, setup.rect);
        painter.end();
        const QRect ink = inkBounds(image);
        const QRectF onDevice(setup.rect.topLeft() * ratio, setup.rect.size() * ratio);
        QVERIFY2(onDevice.toAlignedRect().contains(ink), qPrintable(describe(QRectF(ink))));
        // Fitted to the rectangle, the symbol reaches across most of one of its sides.
        QVERIFY(ink.width() > onDevice.width() * 0.6 || ink.height() > onDevice.height() * 0.6);
    }

    // A matrix symbol in a rectangle at pixel ratio 2 is, pixel for pixel, the symbol in a
    // rectangle twice as large at ratio 1.
    void pixelRatioScalesAMatrixSymbol()
    {
        const VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("varnel at ratio 2"));
        PaintSetup twice;
        twice.ratio = 2;
        PaintSetup large;
        large.logical = twice.logical * 2;
        large.rect = QRectF(twice.rect.topLeft() * 2, twice.rect.size() * 2);
        QImage doubled = paintedWith(barcode, twice);
        doubled.setDevicePixelRatio(1);
        QCOMPARE(doubled, paintedWith(barcode, large));
    }

    // Joined on the grid under a painter that mirrors the device, the image is the mirror image
    // of the plain painting: every block keeps its extent when the x axis turns.
    void mirroringPainterPaintsTheMirrorImage()
    {
        const VarnelBarcode barcode(Symbology::QrCode, QStringLiteral("varnel"));
        PaintSetup mirrored;
        mirrored.transform = QTransform(-1, 0, 0, 1, mirrored.logical.width(), 0);
        mirrored.rect = QRectF(10, 20, 290, 250);
        PaintSetup plain;
        plain.rect = mirrored.rect;
        QCOMPARE(paintedWith(barcode, mirrored), paintedWith(barcode, plain).mirrored(true, false));
    }

    void copiesAreIndependent()
    {
        VarnelBarcode original(Symbology::QrCode, QStringLiteral("original"));
        const QImage before = original.toImage(3.0);
        VarnelBarcode copy = original;
        copy.setText(QStringLiteral("the copy's text is longer"));
        QCOMPARE(original.toImage(3.0), before);
        QCOMPARE(readWithZxing(copy.toImage(3.0)).text,
                 QStringLiteral("the copy's text is longer"));
        VarnelBarcode moved = std::move(copy);
        QCOMPARE(readWithZxing(moved.toImage(3.0)).text,
                 QStringLiteral("the copy's text is longer"));
        copy = original;
        QCOMPARE(copy.toImage(3.0), before);
    }

    void imageAtAModuleWidthRoundsIt_data()
    {
        QTest::addColumn<double>("moduleWidth");
        QTest::addColumn<VarnelBarcode::PixelSnapping>("snapping");
        QTest::addColumn<double>("painted");
        const auto automatic = VarnelBarcode::PixelSnapping::Automatic;
        QTest::newRow("2.4 to 2") << 2.4 << automatic << 2.0;
        QTest::newRow("2.5 to 3") << 2.5 << automatic << 3.0;
        QTest::newRow("2.6 to 3, always") << 2.6 << VarnelBarcode::PixelSnapping::Always << 3.0;
        QTest::newRow("0.6 to 1") << 0.6 << automatic << 1.0;
        QTest::newRow("0.4 kept") << 0.4 << automatic << 0.4;
        QTest::newRow("2.01 never snapped") << 2.01 << VarnelBarcode::PixelSnapping::Never << 2.01;
    }

    // toImage(moduleWidth) paints at the nearest whole pixel a module (one below half a pixel
    // keeps its width) into an image of the natural size rounded up.
    void imageAtAModuleWidthRoundsIt()
    {
        QFETCH(double, moduleWidth);
        QFETCH(VarnelBarcode::PixelSnapping, snapping);
        QFETCH(double, painted);
        for (Symbology symbology : {Symbology::QrCode, Symbology::Code128}) {
            VarnelBarcode barcode(symbology, QStringLiteral("varnel-42"));
            barcode.setPixelSnapping(snapping);
            const QImage image = barcode.toImage(moduleWidth);
            const QSizeF natural = barcode.naturalSize(painted);
            QCOMPARE(image.size(),
                     QSize(int(std::ceil(natural.width())), int(std::ceil(natural.height()))));
            if (painted == std::round(painted))
                QCOMPARE(image, barcode.toImage(painted));
        }
    }

    void snappingUnderUnequalScales_data()
    {
        QTest::addColumn<Symbology>("symbology");
        QTest::addColumn<QPointF>("scale");
        for (Symbology symbology : {Symbology::Code128, Symbology::QrCode}) {
            const QByteArray name = VarnelBarcode::displayName(symbology).toUtf8();
            QTest::newRow(name + " 2 by 3") << symbology << QPointF(2, 3);
            QTest::newRow(name + " 1.5 by 0.75") << symbology << QPointF(1.5, 0.75);
            QTest::newRow(name + " 0.8 by 2.5") << symbology << QPointF(0.8, 2.5);
            QTest::newRow(name + " mirrored") << symbology << QPointF(-1.5, 2);
        }
    }

    // A painter that scales x and y differently still gets modules of one whole number of device
    // pixels across, every edge on a pixel edge, and the symbol inside the rectangle.
    void snappingUnderUnequalScales()
    {
        QFETCH(Symbology, symbology);
        QFETCH(QPointF, scale);
        VarnelBarcode barcode(symbology, QStringLiteral("varnel-42"));
        barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Always);
        barcode.setShowText(false);
        RecordingDevice device(QSize(1000, 1000));
        QPainter painter(&device);
        painter.translate(500, 100);
        painter.scale(scale.x(), scale.y());
        const QRectF rect(-140.3, 10.2, 280.6, 150.4);
        barcode.paint(&painter, rect);
        const QRectF onDevice = painter.transform().mapRect(rect);
        painter.end();
        QVector<QRectF> modules;
        for (const RecordedRect& r : device.rects()) {
            if (r.brush.color() == barcode.foregroundColor())
                modules.append(r.rect);
        }
        QVERIFY(!modules.isEmpty());
        const auto whole = [](double v) { return std::fabs(v - std::round(v)) < 1e-9; };
        double narrowest = modules[0].width();
        double left = modules[0].left();
        for (const QRectF& m : modules) {
            QVERIFY2(whole(m.left()) && whole(m.right()) && whole(m.top()) && whole(m.bottom()),
                     qPrintable(describe(m)));
            QVERIFY2(onDevice.contains(m),
                     qPrintable(describe(m) + " outside " + describe(onDevice)));
            narrowest = qMin(narrowest, m.width());
            left = qMin(left, m.left());
        }
        const int module = qRound(narrowest);
        QVERIFY(module >= 1);
        for (const QRectF& m : modules) {
            QCOMPARE(qRound(m.width()) % module, 0);
            QCOMPARE(qRound(m.left() - left) % module, 0);
        }
    }

    void guardBottomsAtHalfPixels_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<double>("barHeight");
        QTest::addColumn<double>("guardExtension");
        for (const Sample& s : readableSamples()) {
            if (s.symbology != Symbology::Ean && s.symbology != Symbology::UpcA &&
                s.symbology != Symbology::UpcE && s.symbology != Symbology::EanComposite)
                continue;
            const QString name = VarnelBarcode::displayName(s.symbology) + " " +
                                 (s.primary.isEmpty() ? s.text : s.primary);
            // At m = 2 from y = 10: bars end at 70.5, 70.75 and 70.25.
            QTest::addRow("%s, halves", qPrintable(name)) << s << 30.25 << 10.0;
            QTest::addRow("%s, three quarters", qPrintable(name)) << s << 30.375 << 10.0;
            QTest::addRow("%s, a quarter and three", qPrintable(name)) << s << 30.125 << 10.5;
        }
    }

    // Bars and guards that end between pixel edges: snapped, the bars end on one pixel edge and
    // the guards on another, each the nearest to where the exact painting ends them; where both
    // end half a pixel off, as far apart as there.
    void guardBottomsAtHalfPixels()
    {
        QFETCH(Sample, sample);
        QFETCH(double, barHeight);
        QFETCH(double, guardExtension);
        VarnelBarcode barcode = barcodeOf(sample);
        barcode.setShowText(false);
        barcode.setBarHeight(barHeight);
        barcode.setGuardExtension(guardExtension);
        const auto bottoms = [&](VarnelBarcode::PixelSnapping snapping) {
            barcode.setPixelSnapping(snapping);
            RecordingDevice device(QSize(600, 400));
            QPainter painter(&device);
            barcode.paint(&painter, QPointF(10, 10), 2);
            painter.end();
            QVector<double> found;
            for (const RecordedRect& r : device.rects()) {
                if (r.brush.color() == barcode.foregroundColor() &&
                    !found.contains(r.rect.bottom()))
                    found.append(r.rect.bottom());
            }
            std::sort(found.begin(), found.end());
            return found;
        };
        const QVector<double> exact = bottoms(VarnelBarcode::PixelSnapping::Never);
        const QVector<double> snapped = bottoms(VarnelBarcode::PixelSnapping::Always);
        QVERIFY2(exact.size() >= 2 && exact.size() == snapped.size(),
                 qPrintable(QStringLiteral("%1 exact, %2 snapped bottoms")
                                .arg(exact.size())
                                .arg(snapped.size())));
        QCOMPARE(exact.last() - exact[exact.size() - 2], barcode.guardExtension());
        for (int i = 0; i < exact.size(); ++i) {
            QCOMPARE(snapped[i], std::round(snapped[i]));
            QVERIFY2(std::fabs(snapped[i] - exact[i]) <= 0.5,
                     qPrintable(QStringLiteral("%1 for %2").arg(snapped[i]).arg(exact[i])));
        }
        if (guardExtension == std::round(guardExtension))
            QCOMPARE(snapped.last() - snapped[snapped.size() - 2], guardExtension);
    }

    // Setting a text after data encodes the text as UTF-8 again, not as the data's bytes.
    void textAfterDataIsUtf8Again()
    {
        VarnelBarcode barcode(Symbology::QrCode);
        barcode.setData(QByteArray("\xff\xfe raw", 6));
        const QString text = QStringLiteral("Zo\u00eb \u2713");
        barcode.setText(text);
        QCOMPARE(barcode.data(), text.toUtf8());
        QCOMPARE(barcode.toImage(3.0), VarnelBarcode(Symbology::QrCode, text).toImage(3.0));
        QCOMPARE(readWithZxing(barcode.toImage(3.0)).text, text);
    }

    // Each thread has its own barcode and paints the same pixels as the main thread.
    void threadsPaintTheirOwnBarcodes()
    {
        const QVector<Sample> samples = readableSamples();
        std::vector<QImage> expected;
        for (const Sample& s : samples)
            expected.push_back(barcodeOf(s).toImage(QSize(300, 200)));
        std::vector<int> mismatches(6, 0);
        std::vector<std::thread> threads;
        for (int t = 0; t < 6; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 3; ++round) {
                    for (int i = t % 2; i < samples.size(); i += 2) {
                        const VarnelBarcode barcode = barcodeOf(samples[i]);
                        mismatches[t] += barcode.toImage(QSize(300, 200)) != expected[i];
                    }
                }
            });
        }
        for (std::thread& thread : threads)
            thread.join();
        QCOMPARE(std::accumulate(mismatches.begin(), mismatches.end(), 0), 0);
    }
};

QTEST_MAIN(TestBarcode)
#include "tst_barcode.moc"

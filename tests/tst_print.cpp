// SPDX-License-Identifier: BSD-3-Clause
// Printing at an exact size: module widths measured on rasterised PDF, SVG and images against
// the millimetres asked for, whole-pixel modules on raster devices, no seams inside runs of dark
// modules on antialiased output, and round trips through PDF and SVG.

#include "printing.h"
#include "readers.h"
#include "samples.h"
#include "varnelbarcode.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QtTest>
#include <cmath>
#include <zint.h>

using Symbology = VarnelBarcode::Symbology;

namespace
{

// pdftoppm puts the edges of rectangles on pixel edges, which hides seams; pdftocairo
// antialiases them.
enum class Device { Pdf, PdfCairo, Svg, Image };

// The writers' own resolution, unlike any resolution the output is rasterised at.
constexpr int kWriterDpi = 1200;
// Where the symbol's corner lies on the page: no whole number of pixels at any resolution here.
constexpr double kOffsetMM = 1.3;

// A dark run of one row of the module matrix: columns [first, end).
struct Run {
    int row;
    int first;
    int end;
};

// The module matrix of the symbol that the barcode paints, as libzint encodes it.
struct Matrix {
    int rows = 0;
    int columns = 0;
    QVector<Run> runs;
};

Matrix matrixOf(int zintSymbology, const QString& text)
{
    ZintWrapper wrapper;
    wrapper.setSymbology(zintSymbology);
    wrapper.setData(text.toUtf8());
    Matrix matrix;
    if (!wrapper.encode())
        return matrix;
    matrix.rows = wrapper.rowCount();
    matrix.columns = wrapper.columnCount();
    for (int r = 0; r < matrix.rows; ++r) {
        for (int c = 0; c < matrix.columns; ++c) {
            if (!wrapper.isModuleSet(r, c))
                continue;
            if (!matrix.runs.isEmpty() && matrix.runs.last().row == r &&
                matrix.runs.last().end == c)
                ++matrix.runs.last().end;
            else
                matrix.runs.append({r, c, c + 1});
        }
    }
    return matrix;
}

// The barcode without its zone at moduleMM, kOffsetMM in from the corner of a page with as much
// margin on the other sides, on the device, rasterised at dpi in grey.
QImage printed(const VarnelBarcode& barcode, Device device, double moduleMM, int dpi,
               double offsetMM = kOffsetMM)
{
    const QSizeF page = barcode.naturalSizeMM(moduleMM) + 2 * QSizeF(offsetMM, offsetMM);
    const double offsetDots = pixelsOf(offsetMM, kWriterDpi);
    const PaintPage paint = [&](QPainter* painter) {
        barcode.paintMM(painter, QPointF(offsetDots, offsetDots), moduleMM);
    };
    switch (device) {
    case Device::Pdf:
        return rasterisePdf(pdfOf(page, kWriterDpi, paint), dpi);
    case Device::PdfCairo:
        return rasterisePdf(pdfOf(page, kWriterDpi, paint), dpi, Rasteriser::Pdftocairo);
    case Device::Svg:
        return rasteriseSvg(svgOf(page, kWriterDpi, paint), dpi, true);
    case Device::Image:
        break;
    }
    QImage image(qCeil(pixelsOf(page.width(), dpi)), qCeil(pixelsOf(page.height(), dpi)),
                 QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    barcode.paintMM(&painter, QPointF(pixelsOf(offsetMM, dpi), pixelsOf(offsetMM, dpi)), moduleMM);
    painter.end();
    return image.convertToFormat(QImage::Format_Grayscale8);
}

double darkness(const QImage& gray, int x, int y)
{
    return (255 - gray.constScanLine(y)[x]) / 255.0;
}

// The dark intervals of scanline y as [start, end) pixel ranges, split at half grey.
QVector<QPair<int, int>> darkIntervals(const QImage& gray, int y)
{
    QVector<QPair<int, int>> intervals;
    const uchar* line = gray.constScanLine(y);
    for (int x = 0; x < gray.width(); ++x) {
        if (line[x] >= 128)
            continue;
        if (!intervals.isEmpty() && intervals.last().second == x)
            ++intervals.last().second;
        else
            intervals.append({x, x + 1});
    }
    return intervals;
}

// The ink of an interval, counting the partly covered pixels on either side: its width in
// pixels as the antialiased edges spread it.
double coveredWidth(const QImage& gray, int y, QPair<int, int> interval)
{
    double width = 0;
    for (int x = qMax(0, interval.first - 1); x < qMin(gray.width(), interval.second + 1); ++x)
        width += darkness(gray, x, y);
    return width;
}

QString describeRun(const Run& run)
{
    return QStringLiteral("row %1, columns %2 to %3").arg(run.row).arg(run.first).arg(run.end - 1);
}

// The interior pixels of every dark run of the matrix painted at modulePx from origin, rows
// rowModules modules high: the lightest of them, and where it lies.
struct Lightest {
    int value = 0;
    QString where;
};

Lightest lightestInsideRuns(const QImage& gray, const Matrix& matrix, QPointF origin,
                            double modulePx, int rowModules)
{
    Lightest lightest;
    for (const Run& run : matrix.runs) {
        // Pixel i lies wholly inside [a, b) when a <= i and i + 1 <= b.
        const int left = qCeil(origin.x() + run.first * modulePx);
        const int right = qFloor(origin.x() + run.end * modulePx);
        const int top = qCeil(origin.y() + run.row * rowModules * modulePx);
        const int bottom = qFloor(origin.y() + (run.row + 1) * rowModules * modulePx);
        for (int y = top; y < bottom; ++y) {
            for (int x = left; x < right; ++x) {
                const int value = gray.constScanLine(y)[x];
                if (value > lightest.value)
                    lightest = {value,
                                describeRun(run) + QStringLiteral(" at %1,%2").arg(x).arg(y)};
            }
        }
    }
    return lightest;
}

// The wrapper as the contact-card entry paints: each dark module its own rectangle.
void paintModuleByModule(QPainter* painter, int zintSymbology, const QString& text, QPointF at,
                         double moduleWidth)
{
    ZintWrapper wrapper;
    wrapper.setSymbology(zintSymbology);
    wrapper.setData(text.toUtf8());
    wrapper.setModuleWidth(moduleWidth);
    wrapper.setBarHeight(moduleWidth);
    wrapper.render(painter, QRectF(at, QSizeF(1, 1)));
}

QImage printedModuleByModule(int zintSymbology, const QString& text, Device device, double moduleMM,
                             int dpi, QSizeF pageMM)
{
    const double offsetDots = pixelsOf(kOffsetMM, kWriterDpi);
    const PaintPage paint = [&](QPainter* painter) {
        paintModuleByModule(painter, zintSymbology, text, QPointF(offsetDots, offsetDots),
                            pixelsOf(moduleMM, kWriterDpi));
    };
    switch (device) {
    case Device::Pdf:
        return rasterisePdf(pdfOf(pageMM, kWriterDpi, paint), dpi);
    case Device::PdfCairo:
        return rasterisePdf(pdfOf(pageMM, kWriterDpi, paint), dpi, Rasteriser::Pdftocairo);
    default:
        return rasteriseSvg(svgOf(pageMM, kWriterDpi, paint), dpi, true);
    }
}

// Horizontal dark runs of every scanline, in pixels; and whether any pixel is neither black nor
// white.
struct RasterRuns {
    QVector<int> widths;
    bool grey = false;
};

RasterRuns rasterRuns(const QImage& image)
{
    const QImage gray = image.convertToFormat(QImage::Format_Grayscale8);
    RasterRuns runs;
    for (int y = 0; y < gray.height(); ++y) {
        const uchar* line = gray.constScanLine(y);
        int run = 0;
        for (int x = 0; x <= gray.width(); ++x) {
            const int value = x < gray.width() ? line[x] : 255;
            runs.grey = runs.grey || (value != 0 && value != 255);
            if (value < 128) {
                ++run;
            } else if (run > 0) {
                runs.widths.append(run);
                run = 0;
            }
        }
    }
    return runs;
}

} // namespace

Q_DECLARE_METATYPE(Device)

class TestPrint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The tests rasterise with pdftoppm: without it they would prove nothing.
        QVERIFY2(!rasterisePdf(pdfOf(QSizeF(10, 10), 72, [](QPainter*) {}), 72).isNull(),
                 "pdftoppm (poppler-utils) is needed; scripts/install-deps.sh installs it");
    }

    void modulesMeasureTheMillimetresAskedFor_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<double>("moduleMM");
        QTest::addColumn<int>("dpi");
        const QVector<QPair<const char*, Device>> devices = {
            {"PDF", Device::Pdf}, {"SVG", Device::Svg}, {"image", Device::Image}};
        for (const auto& device : devices)
            for (double mm : {0.33, 0.5})
                for (int dpi : {300, 600})
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2 mm %3 dpi").arg(device.first).arg(mm).arg(dpi)))
                        << device.second << mm << dpi;
    }

    // A QR code measures X a module within half a device pixel, and every run of dark modules
    // is as many of those modules wide within a pixel, the half pixel that a rasteriser may move
    // each edge by (pdftoppm puts the edges of rectangles on pixel edges).
    void modulesMeasureTheMillimetresAskedFor()
    {
        QFETCH(Device, device);
        QFETCH(double, moduleMM);
        QFETCH(int, dpi);
        const QString text = QStringLiteral("printed at an exact size");
        VarnelBarcode barcode(Symbology::QrCode, text);
        barcode.setQuietZoneEnabled(false);
        const Matrix matrix = matrixOf(BARCODE_QRCODE, text);
        QVERIFY(matrix.columns > 0);
        const QImage gray = printed(barcode, device, moduleMM, dpi);
        QVERIFY(!gray.isNull());
        const double expected = pixelsOf(moduleMM, dpi);
        const QRect bounds = darkBounds(gray);
        const double measured = double(bounds.width()) / matrix.columns;
        QVERIFY2(std::fabs(measured - expected) <= 0.5,
                 qPrintable(QStringLiteral("symbol %1 px wide: %2 px a module, not %3")
                                .arg(bounds.width())
                                .arg(measured)
                                .arg(expected)));
        QVERIFY(std::fabs(double(bounds.height()) / matrix.rows - expected) <= 0.5);
        QVERIFY(std::fabs(bounds.left() - pixelsOf(kOffsetMM, dpi)) <= 1);
        for (int r = 0; r < matrix.rows; ++r) {
            const int y = bounds.top() + int((r + 0.5) * bounds.height() / matrix.rows);
            const auto intervals = darkIntervals(gray, y);
            QVector<Run> runs;
            for (const Run& run : matrix.runs)
                if (run.row == r)
                    runs.append(run);
            QCOMPARE(intervals.size(), runs.size());
            for (int i = 0; i < runs.size(); ++i) {
                const double width = coveredWidth(gray, y, intervals[i]);
                const double modules = runs[i].end - runs[i].first;
                QVERIFY2(std::fabs(width - modules * measured) <= 1,
                         qPrintable(QStringLiteral("%1: %2 px, not %3")
                                        .arg(describeRun(runs[i]))
                                        .arg(width)
                                        .arg(modules * measured)));
            }
        }
    }

    void noSeamsInsideDarkRuns_data()
    {
        QTest::addColumn<Device>("device");
        QTest::addColumn<int>("symbology");
        QTest::addColumn<int>("rowModules");
        QTest::addColumn<bool>("showsSeams");
        QTest::newRow("QR code, PDF, pdftoppm")
            << Device::Pdf << int(Symbology::QrCode) << 1 << false;
        QTest::newRow("PDF417, PDF, pdftoppm")
            << Device::Pdf << int(Symbology::Pdf417) << 3 << false;
        QTest::newRow("QR code, PDF, pdftocairo")
            << Device::PdfCairo << int(Symbology::QrCode) << 1 << true;
        QTest::newRow("PDF417, PDF, pdftocairo")
            << Device::PdfCairo << int(Symbology::Pdf417) << 3 << true;
        QTest::newRow("QR code, SVG") << Device::Svg << int(Symbology::QrCode) << 1 << true;
        QTest::newRow("PDF417, SVG") << Device::Svg << int(Symbology::Pdf417) << 3 << true;
    }

    // Rasterised with antialiasing at a module width and a corner that fall between pixels,
    // every pixel wholly inside a run of dark modules is black. Where the rasteriser antialiases
    // edges, the same symbol painted module by module shows the seams that the joined runs
    // avoid, so the check does see them.
    void noSeamsInsideDarkRuns()
    {
        QFETCH(Device, device);
        QFETCH(int, symbology);
        QFETCH(int, rowModules);
        QFETCH(bool, showsSeams);
        const QString text = QStringLiteral("no seams between modules");
        const int zint = symbology == int(Symbology::QrCode) ? BARCODE_QRCODE : BARCODE_PDF417;
        const Matrix matrix = matrixOf(zint, text);
        VarnelBarcode barcode(Symbology(symbology), text);
        barcode.setQuietZoneEnabled(false);
        const double moduleMM = 0.33;
        const int dpi = 300;
        const QPointF origin(pixelsOf(kOffsetMM, dpi), pixelsOf(kOffsetMM, dpi));
        const double modulePx = pixelsOf(moduleMM, dpi);
        const Lightest joined = lightestInsideRuns(printed(barcode, device, moduleMM, dpi), matrix,
                                                   origin, modulePx, rowModules);
        QVERIFY2(
            joined.value <= 8,
            qPrintable(QStringLiteral("grey %1 inside %2").arg(joined.value).arg(joined.where)));
        const QSizeF page = barcode.naturalSizeMM(moduleMM) + 2 * QSizeF(kOffsetMM, kOffsetMM);
        const Lightest seams =
            lightestInsideRuns(printedModuleByModule(zint, text, device, moduleMM, dpi, page),
                               matrix, origin, modulePx, rowModules);
        QVERIFY2((seams.value > 32) == showsSeams,
                 qPrintable(QStringLiteral("module by module, grey %1 at most").arg(seams.value)));
    }

    void wholePixelModulesInEveryFamily_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<QRectF>("rect");
        QTest::addColumn<bool>("antialiased");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name + " square") << s << QRectF(13.5, 7.25, 301, 301) << false;
            QTest::newRow(name + " wide, antialiased") << s << QRectF(3, 11, 517.3, 241.7) << true;
            QTest::newRow(name + " tall") << s << QRectF(20, 2, 300.5, 389.6) << false;
            QTest::newRow(name + " large, antialiased") << s << QRectF(0.5, 0.5, 553, 413) << true;
        });
    }

    // Fitted into rectangles whose sides and corners are not whole pixels, on a raster device:
    // every dark run is a whole multiple of the module, which is the largest whole number of
    // pixels that fits, no pixel is grey even when antialiased, and the symbol still scans.
    void wholePixelModulesInEveryFamily()
    {
        QFETCH(Sample, sample);
        QFETCH(QRectF, rect);
        QFETCH(bool, antialiased);
        VarnelBarcode barcode = barcodeOf(sample);
        barcode.setShowText(false);
        const int module = qFloor(barcode.moduleWidthToFit(rect.size()) + 1e-9);
        QVERIFY(module >= 1);
        QImage image(560, 420, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, antialiased);
        barcode.paint(&painter, rect);
        painter.end();
        const RasterRuns runs = rasterRuns(image);
        QVERIFY(!runs.widths.isEmpty());
        QVERIFY(!runs.grey);
        QCOMPARE(*std::min_element(runs.widths.begin(), runs.widths.end()), module);
        for (int width : runs.widths)
            QVERIFY2(
                width % module == 0,
                qPrintable(QStringLiteral("a run of %1 px, modules of %2").arg(width).arg(module)));
        // Data Matrix and Aztec are found near the image's centre only.
        const QImage symbol = image.copy(rect.toAlignedRect());
        QCOMPARE(read(onWhiteCanvas(symbol, 20), sample.reader), sample.expected);
    }

    void scansFromPdfAndSvg_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<Device>("device");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name + ", PDF") << s << Device::Pdf;
            QTest::newRow(name + ", SVG") << s << Device::Svg;
        });
    }

    // With its text and quiet zone, at 0.5 mm a module, rasterised at 300 dpi.
    void scansFromPdfAndSvg()
    {
        QFETCH(Sample, sample);
        QFETCH(Device, device);
        const QImage image = printed(barcodeOf(sample), device, 0.5, 300);
        QVERIFY(!image.isNull());
        QCOMPARE(read(onWhiteCanvas(image, 20), sample.reader), sample.expected);
    }
};

QTEST_MAIN(TestPrint)
#include "tst_print.moc"

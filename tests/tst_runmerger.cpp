// SPDX-License-Identifier: BSD-3-Clause
// Dark modules joined into runs: the same cells covered, each exactly once, in fewer rectangles.
#include "pixelgrid.h"
#include "recorder.h"
#include "runmerger.h"
#include "samples.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QRandomGenerator>
#include <QtTest>
#include <cmath>
#include <functional>
#include <zint.h>

namespace
{
// The module cells (row, column) that a rectangle of a grid with module width m covers.
QVector<QPoint> cellsOf(const QRectF& r, double m)
{
    QVector<QPoint> cells;
    const int c0 = int(std::lround(r.left() / m)), c1 = int(std::lround(r.right() / m));
    const int r0 = int(std::lround(r.top() / m)), r1 = int(std::lround(r.bottom() / m));
    for (int row = r0; row < r1; ++row)
        for (int column = c0; column < c1; ++column)
            cells.append(QPoint(column, row));
    return cells;
}

// The rectangles the wrapper fills with its foreground in style, on a painter that moves and
// scales by parts of a pixel.
QVector<QRectF> foregroundFills(ZintWrapper& w, FillStyle style)
{
    RecordingDevice device(QSize(700, 500));
    QPainter painter(&device);
    painter.translate(3.25, 1.5);
    painter.scale(1.5, 1.25);
    w.setFillStyle(style);
    w.render(&painter, QRectF(0, 0, 403, 297));
    painter.end();
    QVector<QRectF> rects;
    for (const RecordedRect& r : device.rects()) {
        if (r.brush.color() == w.foregroundColor())
            rects.append(r.rect);
    }
    return rects;
}

bool edgesAgree(const QRectF& a, const QRectF& b, const std::function<bool(double, double)>& agree)
{
    return agree(a.left(), b.left()) && agree(a.top(), b.top()) && agree(a.right(), b.right()) &&
           agree(a.bottom(), b.bottom());
}

bool sameEdges(const QRectF& a, const QRectF& b)
{
    return edgesAgree(a, b, [](double x, double y) { return std::fabs(x - y) <= 1e-9; });
}

// Every edge of snapped on a pixel edge nearest to the same edge of exact.
bool onNearestPixelEdges(const QRectF& snapped, const QRectF& exact)
{
    return edgesAgree(snapped, exact, [](double x, double y) {
        return x == std::round(x) && std::fabs(x - y) <= 0.5 + 1e-9;
    });
}

QString describe(int index, const QRectF& joined, const QRectF& expected)
{
    const auto edges = [](const QRectF& r) {
        return QStringLiteral("(%1, %2)-(%3, %4)")
            .arg(r.left(), 0, 'g', 17)
            .arg(r.top(), 0, 'g', 17)
            .arg(r.right(), 0, 'g', 17)
            .arg(r.bottom(), 0, 'g', 17);
    };
    return QStringLiteral("fill %1: %2, expected %3")
        .arg(index)
        .arg(edges(joined), edges(expected));
}
} // namespace

class TestRunMerger : public QObject
{
    Q_OBJECT

private slots:
    void sameCellsFewerRectangles_data()
    {
        QTest::addColumn<int>("symbology");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<double>("module");
        QTest::newRow("QR code, whole pixels")
            << BARCODE_QRCODE << QByteArray("varnel runs") << 3.0;
        QTest::newRow("QR code, fractional") << BARCODE_QRCODE << QByteArray("varnel runs") << 2.37;
        QTest::newRow("PDF417") << BARCODE_PDF417 << QByteArray("varnel paints runs") << 1.7;
        QTest::newRow("Data Matrix") << BARCODE_DATAMATRIX << QByteArray("runs") << 0.33;
    }

    void sameCellsFewerRectangles()
    {
        QFETCH(int, symbology);
        QFETCH(QByteArray, data);
        QFETCH(double, module);
        ZintWrapper w;
        w.setSymbology(symbology);
        w.setData(data);
        QVERIFY(w.encode());
        RunMerger merger;
        int dark = 0;
        for (int r = 0; r < w.rowCount(); ++r)
            for (int c = 0; c < w.columnCount(); ++c)
                if (w.isModuleSet(r, c)) {
                    merger.add(QRectF(c * module, r * module, module, module));
                    ++dark;
                }
        const QVector<QRectF> merged = merger.merged();
        QVERIFY(merged.size() < dark);

        // Every dark cell covered exactly once, no light cell covered.
        QVector<int> cover(w.rowCount() * w.columnCount(), 0);
        for (const QRectF& rect : merged)
            for (const QPoint& cell : cellsOf(rect, module)) {
                QVERIFY(w.isModuleSet(cell.y(), cell.x()));
                ++cover[cell.y() * w.columnCount() + cell.x()];
            }
        for (int r = 0; r < w.rowCount(); ++r)
            for (int c = 0; c < w.columnCount(); ++c)
                QCOMPARE(cover[r * w.columnCount() + c], w.isModuleSet(r, c) ? 1 : 0);
    }

    void runsJoinAcrossRowsOfEqualExtent()
    {
        // Runs of a row join; touching rows join where their runs have the same extent, even
        // rows of different heights, since that covers the same area.
        RunMerger merger;
        merger.add(QRectF(0, 0, 1, 2));
        merger.add(QRectF(1, 0, 1, 2));
        merger.add(QRectF(0, 2, 2, 1));
        merger.add(QRectF(5, 0, 1, 2));
        merger.add(QRectF(5, 2, 2, 1));
        QCOMPARE(merger.merged(),
                 (QVector<QRectF>{QRectF(0, 0, 2, 3), QRectF(5, 0, 1, 2), QRectF(5, 2, 2, 1)}));
        // Equal runs of touching rows of the same height join into one block.
        merger.clear();
        merger.add(QRectF(0, 0, 2, 1));
        merger.add(QRectF(0, 1, 2, 1));
        merger.add(QRectF(0, 3, 2, 1));
        QCOMPARE(merger.merged(), (QVector<QRectF>{QRectF(0, 0, 2, 2), QRectF(0, 3, 2, 1)}));
    }

    // The grid's own join, in whole modules, gives the very blocks that the joined unit squares
    // give, on grids whose rows end inside, at and just past a 64-module word.
    void gridJoinGivesTheMergersBlocks_data()
    {
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("darkPercent");
        for (int columns : {1, 63, 64, 65, 128, 200, 1152})
            for (int dark : {0, 30, 70, 100})
                QTest::addRow("%d columns, %d%% dark", columns, dark) << columns << 9 << dark;
        QTest::newRow("one row") << 130 << 1 << 50;
    }

    void gridJoinGivesTheMergersBlocks()
    {
        QFETCH(int, columns);
        QFETCH(int, rows);
        QFETCH(int, darkPercent);
        constexpr int kRowBytes = 144;
        // The modules past each row's last are set, which the join must not read as modules.
        QVector<unsigned char> grid(rows * kRowBytes, 0);
        QRandomGenerator random(quint32(columns * 1000 + darkPercent));
        RunMerger merger;
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < kRowBytes * 8; ++c) {
                // Runs of equal extent in touching rows too: every other row repeats the last.
                const bool repeat = r % 2 == 1 && c < columns;
                const bool dark = repeat ? bool(grid[(r - 1) * kRowBytes + c / 8] >> (c % 8) & 1)
                                         : c >= columns || int(random.bounded(100)) < darkPercent;
                if (!dark)
                    continue;
                grid[r * kRowBytes + c / 8] |= 1 << (c % 8);
                if (c < columns)
                    merger.add(QRectF(c, r, 1, 1));
            }
        }
        const GridBlocks blocks = joinGridModules(grid.constData(), kRowBytes, rows, columns);
        QVector<QRectF> joined;
        for (const GridBlock& b : blocks)
            joined.append(QRectF(QPointF(b.left, b.top), QPointF(b.right, b.bottom)));
        QCOMPARE(joined, merger.merged());
    }

    void joinedPaintingFillsTheMergersBlocks_data()
    {
        QTest::addColumn<Sample>("sample");
        QTest::addColumn<bool>("snap");
        QTest::addColumn<double>("moduleWidth");
        addSampleRows([](const QByteArray& name, const Sample& s) {
            QTest::newRow(name) << s << false << 0.0;
            QTest::newRow(name + ", snapped") << s << true << 0.0;
            // Narrow modules under a wider text line, which shifts linear bars to the right.
            QTest::newRow(name + ", modules of 0.75") << s << false << 0.75;
            QTest::newRow(name + ", modules of 0.75, snapped") << s << true << 0.75;
        });
    }

    // Joined, every family (matrix, stacked and linear rows on the module grid alike) fills the
    // very blocks, in the same order, that RunMerger makes of its modules filled one by one;
    // snapped, each edge of those blocks on a nearest pixel edge (a grid line exactly between two
    // may go either way, but goes the same way for every block on it), or a sliver as it was.
    void joinedPaintingFillsTheMergersBlocks()
    {
        QFETCH(Sample, sample);
        QFETCH(bool, snap);
        QFETCH(double, moduleWidth);
        ZintWrapper w;
        setUpWrapper(&w, sample);
        w.fitToArea(403, 297);
        if (moduleWidth > 0)
            w.setModuleWidth(moduleWidth);
        RunMerger merger;
        for (const QRectF& r : foregroundFills(w, FillStyle{}))
            merger.add(r);
        const QVector<QRectF> expected = merger.merged();
        QVERIFY(expected.size() > 1);
        const QVector<QRectF> joined = foregroundFills(w, FillStyle{true, snap, nullptr});
        QCOMPARE(joined.size(), expected.size());
        for (int i = 0; i < joined.size(); ++i)
            QVERIFY2(sameEdges(joined[i], expected[i]) ||
                         (snap && onNearestPixelEdges(joined[i], expected[i])),
                     qPrintable(describe(i, joined[i], expected[i])));
    }

    void emptyAndInvertedRectangles()
    {
        RunMerger merger;
        merger.add(QRectF(0, 0, 0, 5));
        merger.add(QRectF(0, 0, std::nan(""), 1));
        QVERIFY(merger.isEmpty());
        merger.add(QRectF(2, 1, -2, -1));
        QCOMPARE(merger.merged(), QVector<QRectF>{QRectF(0, 0, 2, 1)});
    }
};

QTEST_MAIN(TestRunMerger)
#include "tst_runmerger.moc"

// SPDX-License-Identifier: BSD-3-Clause
// The exported entry: a vCard painted as a QR code across a pixmap.

#include "readers.h"
#include "varnel.h"
#include "zintwrapper.h"

#include <QFontMetricsF>
#include <QPixmap>
#include <QtTest>
#include <cmath>
#include <zint.h>

namespace
{

// Both values go through one arg() call, which substitutes in a single pass, so a percent sign in
// the name isn't taken for a placeholder. A non-empty extra must end with its own line break,
// since END:VCARD follows it directly.
QString card(const QString& name, const QString& extra = QString())
{
    return QStringLiteral("BEGIN:VCARD\nVERSION:4.0\nFN:%1\nTEL:+1-555-0100\n"
                          "EMAIL:someone@example.com\n%2END:VCARD\n")
        .arg(name, extra);
}

QString nearCapacityCard()
{
    // Version 40 at level L holds 2953 bytes; this card takes a little less.
    QString note = QStringLiteral("NOTE:");
    // Each phrase is 28 characters, so 100 of them after the 5 of NOTE: give 2805, cut to 2800
    // below. With the line break and the 89 characters of the other lines the card has 2890, all
    // ASCII and thus one byte each in UTF-8.
    while (note.size() < 2800)
        note += QStringLiteral("Lorem ipsum dolor sit amet. ");
    return card(QStringLiteral("Long Note"), note.left(2800) + QLatin1Char('\n'));
}

// Modules per side of the QR code that the entry paints for this text.
int modulesPerSide(const QString& text)
{
    ZintWrapper w;
    w.setSymbology(BARCODE_QRCODE);
    w.setData(text.toUtf8());
    return w.columnCount();
}

// The pixmap is filled before the call so that pixels the entry fails to paint stand out.
// Converting to RGB32 gives the callers one pixel format, whatever the platform's pixmaps use.
QImage paint(const QString& text, QSize size, QColor earlier = Qt::red)
{
    QPixmap pixmap(size);
    pixmap.fill(earlier);
    Varnel::generateVarnel(text, &pixmap);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

bool isDark(QRgb pixel)
{
    // Pure red has a grey value of 87 and so counts as dark: a light module left unpainted over
    // the red fill fails the grid check.
    return qGray(pixel) < 128;
}

// Compares the painted pixels at each module's centre with the module matrix.
void checkModuleGrid(const QImage& image, const QString& text, double side)
{
    ZintWrapper w;
    w.setSymbology(BARCODE_QRCODE);
    w.setData(text.toUtf8());
    const int modules = w.columnCount();
    for (int r = 0; r < modules; ++r) {
        for (int c = 0; c < modules; ++c) {
            const int x = int((c + 0.5) * side);
            const int y = int((r + 0.5) * side);
            // A pixmap that isn't square shows only part of the symbol. At 420 by 200 with 20
            // pixel modules, row 9 has its centre at 190 and is compared, while row 10 would be at
            // 210 and is skipped.
            if (x >= image.width() || y >= image.height())
                continue;
            // A failure here returns from this helper only; the calling test is marked failed but
            // goes on with its next statement.
            QVERIFY2(isDark(image.pixel(x, y)) == w.isModuleSet(r, c),
                     qPrintable(QStringLiteral("module %1,%2").arg(r).arg(c)));
        }
    }
}

} // namespace

class TestVarnel : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("size");
        const QList<QPair<const char*, QString>> cards = {
            {"ASCII", card(QStringLiteral("John Smith"))},
            {"Latin-1", card(QStringLiteral("Zoë Müller-Ñúñez"))},
            {"Polish",
             card(QStringLiteral("Łukasz Żółć"), QStringLiteral("ADR:;;ul. Świętokrzyska;Łódź\n"))},
            {"Cyrillic", card(QStringLiteral("Анна Павлова"))},
            {"Chinese", card(QStringLiteral("王小明"), QStringLiteral("ORG:北京科技有限公司\n"))},
            {"emoji", card(QStringLiteral("Ana 😀 Lima"))},
            {"CRLF",
             card(QStringLiteral("Carl Ray")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))},
            {"near capacity", nearCapacityCard()},
        };
        for (const auto& entry : cards) {
            // The sizes follow from the module count, so they suit short and long cards alike. A
            // code of 177 modules gets 443, 709 and 1200 pixels.
            const int modules = modulesPerSide(entry.second);
            // Small: about two and a half pixels a module; odd: a size that splits modules
            // unevenly; large: a print-sized pixmap.
            const int small = int(std::ceil(modules * 2.5));
            const int odd = (modules * 4 + 1) | 1;
            for (int size : {small, odd, 1200})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2px").arg(entry.first).arg(size)))
                    << entry.second << size;
        }
    }

    void roundTrip()
    {
        QFETCH(QString, text);
        QFETCH(int, size);
        const QImage image = paint(text, QSize(size, size));
        const Decoded decoded = readWithZxing(onWhiteCanvas(image, 40));
        QCOMPARE(decoded.format, QStringLiteral("QRCode"));
        // The whole text is compared, so line endings must survive as well: the CRLF card has to
        // come back with its carriage returns.
        QCOMPARE(decoded.text, text);
    }

    void symbolFillsTheSquare_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("exact multiple") << 21 * 10;
        QTest::newRow("fractional module") << 250;
    }

    void symbolFillsTheSquare()
    {
        QFETCH(int, size);
        const QString text = QStringLiteral("hello");
        // The sizes in the data rows and the division by 21 below hold only while this text fits
        // the smallest QR code, of 21 modules a side.
        QCOMPARE(modulesPerSide(text), 21);
        const QImage image = paint(text, QSize(size, size));
        checkModuleGrid(image, text, size / 21.0);
        // The finder patterns reach the pixmap's corners: edge to edge, no margin.
        QVERIFY(isDark(image.pixel(0, 0)));
        // Three corners are tested because a QR code has finder patterns in just those; the bottom
        // right one has none.
        QVERIFY(isDark(image.pixel(size - 1, 0)));
        QVERIFY(isDark(image.pixel(0, size - 1)));
    }

    void longerSideSetsTheModule_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("wide") << QSize(420, 200);
        QTest::newRow("tall") << QSize(200, 420);
    }

    void longerSideSetsTheModule()
    {
        QFETCH(QSize, size);
        const QString text = QStringLiteral("hello");
        const QImage image = paint(text, size);
        // The longer side spans the whole symbol, 420 / 21 = 20 pixels a module, so the 200 pixel
        // side shows 10 modules and cuts off the rest.
        const double side = qMax(size.width(), size.height()) / 21.0;
        checkModuleGrid(image, text, side);
        // The top-left finder is 7 modules of 20 px: its ring is dark up to 139 and light at 141.
        QVERIFY(isDark(image.pixel(139, 0)));
        QVERIFY(isDark(image.pixel(0, 139)));
        QVERIFY(!isDark(image.pixel(141, 141)));
    }

    void earlierContentIsOverwritten()
    {
        const QImage image = paint(QStringLiteral("hello"), QSize(233, 233), Qt::red);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour(image.pixel(x, y));
                // 233 / 21 is about 11.1 pixels, so module edges fall inside pixels. Allowing pure
                // black and white only rules out blended edges as well as leftover red.
                QVERIFY(colour == Qt::white || colour == Qt::black);
            }
    }

    void secondCallPaintsTheSamePixels()
    {
        const QString text = card(QStringLiteral("Zoë"));
        QPixmap pixmap(301, 301);
        Varnel::generateVarnel(text, &pixmap);
        const QImage first = pixmap.toImage();
        Varnel::generateVarnel(text, &pixmap);
        QCOMPARE(pixmap.toImage(), first);
        // The calls above painted over an unfilled pixmap and then over the first result; this one
        // paints over red. Equal images show that the outcome doesn't depend on what was there.
        QCOMPARE(paint(text, QSize(301, 301)), first.convertToFormat(QImage::Format_RGB32));
    }

    void textBeyondCapacityShowsTheError()
    {
        // 4000 one-byte characters exceed the 2953 bytes of the largest QR code, so no symbol can
        // be made.
        const QString text(4000, QLatin1Char('x'));
        const QImage image = paint(text, QSize(400, 400));
        QFont font(QStringLiteral("Arial"));
        font.setPointSize(12);
        const QFontMetricsF metrics(font);
        QRect dark;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const QColor colour(image.pixel(x, y));
                if (colour == Qt::white)
                    continue;
                QCOMPARE(colour.red(), colour.blue()); // grey anti-aliased text, never a colour
                // Grows the bounding box of everything that isn't white. It starts null, and
                // uniting a null rectangle with a pixel gives just that pixel, so it stays empty
                // if nothing was painted.
                dark |= QRect(x, y, 1, 1);
            }
        QVERIFY(!dark.isEmpty());
        // Only the one message line at the top-left corner; no modules anywhere else.
        QVERIFY2(dark.top() < metrics.height() && dark.left() < metrics.height(),
                 qPrintable(QStringLiteral("%1,%2").arg(dark.left()).arg(dark.top())));
        // A second line of text or any module lower down would push the box past one line height
        // of the 12 point font.
        QVERIFY(dark.bottom() <= std::ceil(metrics.height()));
        QVERIFY(image.pixelColor(399, 399) == Qt::white);
    }

    // With nothing to paint on, the call must return without crashing, and must not replace a null
    // pixmap with a real one.
    void nullAndEmptyPixmapsAreLeftAlone()
    {
        Varnel::generateVarnel(QStringLiteral("hello"), nullptr);
        QPixmap empty;
        Varnel::generateVarnel(QStringLiteral("hello"), &empty);
        QVERIFY(empty.isNull());
        QPixmap zero(0, 0);
        Varnel::generateVarnel(QStringLiteral("hello"), &zero);
        QVERIFY(zero.isNull());
    }

    void highDensityPixmapIsPaintedWhole()
    {
        const QString text = card(QStringLiteral("Łukasz Żółć"));
        QPixmap pixmap(400, 400);
        // At ratio 2 these 400 device pixels are only 200 units wide to a painter, so an entry
        // that mixed up the two sizes would scale the symbol wrongly.
        pixmap.setDevicePixelRatio(2);
        pixmap.fill(Qt::red);
        Varnel::generateVarnel(text, &pixmap);
        QImage image = pixmap.toImage().convertToFormat(QImage::Format_RGB32);
        // Back to ratio 1, so that what follows treats the image as 400 plain pixels; the module
        // side passed to the grid check is in device pixels too.
        image.setDevicePixelRatio(1);
        QCOMPARE(image.size(), QSize(400, 400));
        checkModuleGrid(image, text, 400.0 / modulesPerSide(text));
        QCOMPARE(readWithZxing(onWhiteCanvas(image, 40)).text, text);
    }
};

QTEST_MAIN(TestVarnel)
#include "tst_varnel.moc"

// SPDX-License-Identifier: BSD-3-Clause
// Bad input from a host application: odd pixmaps and texts, every symbology number, oversized
// primary messages, module tests outside the matrix, and settings that make the geometry NaN,
// infinite or astronomically large. Nothing may crash, hang, or print a Qt message, and each case
// paints what is documented for it.

#include "painting.h"
#include "qtmessages.h"
#include "readers.h"
#include "recorder.h"
#include "varnel.h"
#include "zintwrapper.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QPainter>
#include <QPixmap>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <zint.h>

namespace
{

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
// Beyond this many device units Qt's fixed-point text layout overflows.
const double kReach = 1 << 24;
const int kIntMax = std::numeric_limits<int>::max();
const int kIntMin = std::numeric_limits<int>::min();

// What a rendering shows.
enum class Outcome {
    Message,    // one line of text and no module
    Background, // the background alone
    Symbol,     // modules
};

// How many modules a rendering keeps, against the same symbol with sane settings.
enum class Modules { None, Fewer, All };

struct Symbol {
    int symbology;
    QByteArray data;
    QByteArray primary;
};

using Mutation = std::function<void(ZintWrapper&)>;
} // namespace

Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(Modules)
Q_DECLARE_METATYPE(Symbol)
Q_DECLARE_METATYPE(Mutation)

namespace
{

struct Recorded {
    bool background = false;
    int modules = 0;
    QStringList texts;
};

void setUp(ZintWrapper& w, const Symbol& s)
{
    w.setSymbology(s.symbology);
    w.setData(s.data);
    w.setPrimaryMessage(s.primary);
}

Recorded record(ZintWrapper& w, const QRectF& area, QSize deviceSize = QSize(1000, 1000))
{
    RecordingDevice device(deviceSize);
    renderOn(w, device, area);
    Recorded r;
    for (const RecordedRect& rect : device.rects()) {
        if (rect.brush.color() == Qt::white)
            r.background = true;
        else
            ++r.modules;
    }
    // Hexagons and dots are filled paths.
    r.modules += device.paths().size();
    for (const RecordedText& text : device.texts())
        r.texts << text.text;
    return r;
}

Outcome outcomeOf(const Recorded& r)
{
    if (r.modules > 0)
        return Outcome::Symbol;
    return r.texts.isEmpty() ? Outcome::Background : Outcome::Message;
}

// A fit and a render into an image, each within the second that a host's GUI thread can spare.
void paintIntoImage(ZintWrapper& w, QSize size, const QRectF& area)
{
    QElapsedTimer timer;
    timer.start();
    w.fitToArea(size.width(), size.height());
    QVERIFY2(timer.elapsed() < 1000, "fitToArea took over a second");
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::red);
    timer.restart();
    QPainter painter(&image);
    w.render(&painter, area);
    QVERIFY2(timer.elapsed() < 1000, "render took over a second");
}

bool withinReach(double value)
{
    return std::fabs(value) <= kReach;
}

QString outOfReach(const RecordingDevice& device)
{
    for (const RecordedRect& r : device.rects()) {
        const QRectF& q = r.rect;
        if (!withinReach(q.left()) || !withinReach(q.right()) || !withinReach(q.top()) ||
            !withinReach(q.bottom()))
            return QStringLiteral("rectangle (%1, %2, %3, %4) handed to Qt")
                .arg(q.left())
                .arg(q.top())
                .arg(q.width())
                .arg(q.height());
    }
    for (const RecordedText& t : device.texts()) {
        if (!withinReach(t.origin.x()) || !withinReach(t.origin.y()))
            return QStringLiteral("text '%1' at (%2, %3) handed to Qt")
                .arg(t.text)
                .arg(t.origin.x())
                .arg(t.origin.y());
    }
    return QString();
}

QImage whiteImageWithMessage(QSize size, const QString& text)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(12);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font);
    painter.drawText(QRectF(0, 0, metrics.horizontalAdvance(text), metrics.height()), Qt::AlignLeft,
                     text);
    return image;
}

QImage entryImage(const QString& text, QSize size)
{
    QPixmap pixmap(size);
    pixmap.fill(Qt::red);
    Varnel::generateVarnel(text, &pixmap);
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

QString libzintErrorFor(const QString& text)
{
    ZintWrapper w;
    w.setSymbology(BARCODE_QRCODE);
    w.setData(text.toUtf8());
    if (w.encode())
        return QString();
    return w.errorText();
}

// One symbol of every family, with data its symbology accepts.
QVector<QPair<const char*, Symbol>> everyFamily()
{
    const QByteArray cc = "[21]A12345678";
    return {
        {"code128", {BARCODE_CODE128, "varnel", {}}},
        {"ean13", {BARCODE_EANX, "123456789012", {}}},
        {"upca", {BARCODE_UPCA, "12345678901", {}}},
        {"upce", {BARCODE_UPCE, "1234567", {}}},
        {"pdf417", {BARCODE_PDF417, "varnel", {}}},
        {"qr", {BARCODE_QRCODE, "varnel", {}}},
        {"databar stacked", {BARCODE_RSS14STACK, "1234567890123", {}}},
        {"expanded stacked", {BARCODE_RSS_EXPSTACK, "[01]12345678901231[10]ABC123", {}}},
        {"ean composite", {BARCODE_EANX_CC, cc, "123456789012"}},
        {"gs1-128 composite", {BARCODE_EAN128_CC, cc, "[01]12345678901231"}},
        {"upca composite", {BARCODE_UPCA_CC, cc, "12345678901"}},
        {"stacked composite", {BARCODE_RSS14STACK_CC, cc, "1234567890123"}},
    };
}

// Settings a host's own code may compute: zero, negative, NaN, infinite and huge.
QVector<QPair<QString, Mutation>> badSettings()
{
    QVector<QPair<QString, Mutation>> list;
    const QVector<double> reals = {0, -3, kNaN, kInf, -kInf, 1e300, -1e300, 3e7};
    for (double v : reals) {
        const QString n = QString::number(v);
        list << qMakePair("moduleWidth " + n,
                          Mutation([v](ZintWrapper& w) { w.setModuleWidth(v); }))
             << qMakePair("barHeight " + n, Mutation([v](ZintWrapper& w) { w.setBarHeight(v); }))
             << qMakePair("textGap " + n, Mutation([v](ZintWrapper& w) { w.setTextGap(v); }))
             << qMakePair("guardExtension " + n,
                          Mutation([v](ZintWrapper& w) { w.setGuardExtension(v); }));
    }
    const QVector<int> ratios = {0, -1, kIntMax, kIntMin};
    for (int v : ratios) {
        const QString n = QString::number(v);
        list << qMakePair("rowHeightRatio " + n,
                          Mutation([v](ZintWrapper& w) { w.setRowHeightRatio(v); }))
             << qMakePair("compositeRowRatio " + n,
                          Mutation([v](ZintWrapper& w) { w.setCompositeRowRatio(v); }))
             << qMakePair("separatorRatio " + n,
                          Mutation([v](ZintWrapper& w) { w.setSeparatorRatio(v); }));
    }
    list << qMakePair(QStringLiteral("font of pixel size 1"), Mutation([](ZintWrapper& w) {
                          QFont font = w.textFont();
                          font.setPixelSize(1);
                          w.setTextFont(font);
                      }));
    return list;
}

} // namespace

class TestBadInput : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // The exported entry.
    void entryWithoutUsablePixmap_data();
    void entryWithoutUsablePixmap();
    void entryOnOnePixel_data();
    void entryOnOnePixel();
    void entryOnHugePixmap();
    void entryRefusesText_data();
    void entryRefusesText();
    void entryEncodesOddText_data();
    void entryEncodesOddText();

    // The wrapper.
    void everySymbologyNumber_data();
    void everySymbologyNumber();
    void longPrimaryMessage_data();
    void longPrimaryMessage();
    void moduleTestOutsideMatrix_data();
    void moduleTestOutsideMatrix();
    void singleCharacterCcCLinearComponent_data();
    void singleCharacterCcCLinearComponent();

    // Bounded work.
    void badSettingsStayWithinQtsReach_data();
    void badSettingsStayWithinQtsReach();
    void badSettingsPaint_data();
    void badSettingsPaint();
    void badAreas_data();
    void badAreas();

private:
    std::unique_ptr<QtMessageCapture> qtMessages;
};

void TestBadInput::initTestCase()
{
    qtMessages = std::make_unique<QtMessageCapture>();
}

void TestBadInput::cleanupTestCase()
{
    qtMessages.reset();
}

void TestBadInput::init()
{
    qtMessages->clear();
}

void TestBadInput::cleanup()
{
    QVERIFY2(qtMessages->isEmpty(), qPrintable("Qt said: " + qtMessages->joined()));
}

void TestBadInput::entryWithoutUsablePixmap_data()
{
    QTest::addColumn<bool>("nullPointer");
    QTest::addColumn<QSize>("size");
    QTest::newRow("null pointer") << true << QSize();
    QTest::newRow("null pixmap") << false << QSize();
    QTest::newRow("0x0") << false << QSize(0, 0);
    QTest::newRow("0x100") << false << QSize(0, 100);
    QTest::newRow("100x0") << false << QSize(100, 0);
}

// Nothing to paint on: the call returns without opening a painter, which Qt would warn about.
void TestBadInput::entryWithoutUsablePixmap()
{
    QFETCH(bool, nullPointer);
    QFETCH(QSize, size);
    const QString text = QStringLiteral("BEGIN:VCARD\nFN:Nobody\nEND:VCARD\n");
    if (nullPointer) {
        Varnel::generateVarnel(text, nullptr);
        return;
    }
    QPixmap pixmap = size.isValid() ? QPixmap(size) : QPixmap();
    Varnel::generateVarnel(text, &pixmap);
    QVERIFY(pixmap.isNull());
}

void TestBadInput::entryOnOnePixel_data()
{
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("dark");
    QTest::newRow("middle module dark") << QStringLiteral("BEGIN:VCARD\nEND:VCARD\n") << true;
    QTest::newRow("middle module light")
        << QStringLiteral("BEGIN:VCARD\\nFN:AAAA\\nEND:VCARD\\n") << false;
}

// A module is a fraction of the one pixel, and the pixel takes the colour of the module under
// its centre: the middle module, as a QR code's side is odd. That module carries data, so its
// colour depends on the card; the rows hold one card of each colour.
void TestBadInput::entryOnOnePixel()
{
    QFETCH(QString, card);
    QFETCH(bool, dark);
    ZintWrapper w;
    w.setSymbology(BARCODE_QRCODE);
    w.setData(card.toUtf8());
    QVERIFY(w.encode());
    const int side = w.columnCount();
    QCOMPARE(w.rowCount(), side);
    QCOMPARE(side % 2, 1);
    QCOMPARE(w.isModuleSet(side / 2, side / 2), dark);
    const QImage image = entryImage(card, QSize(1, 1));
    QCOMPARE(image.pixel(0, 0), dark ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
}

void TestBadInput::entryOnHugePixmap()
{
    const QString text = QStringLiteral("BEGIN:VCARD\nFN:Large Print\nEND:VCARD\n");
    const QImage image = entryImage(text, QSize(10000, 10000));
    const QImage readable = image.scaled(500, 500, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    QCOMPARE(readWithZxing(onWhiteCanvas(readable, 40)).text, text);
}

void TestBadInput::entryRefusesText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("7090 digits, beyond version 40") << QString(7090, QLatin1Char('7'));
    QTest::newRow("2954 bytes, beyond version 40") << QString(2954, QLatin1Char('x'));
}

// A white pixmap with libzint's reason at its top-left corner.
void TestBadInput::entryRefusesText()
{
    QFETCH(QString, text);
    const QString reason = libzintErrorFor(text);
    QVERIFY2(!reason.isEmpty(), "libzint accepted the text");
    const QSize size(300, 300);
    QCOMPARE(entryImage(text, size), whiteImageWithMessage(size, reason));
}

void TestBadInput::entryEncodesOddText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("scanned");
    // Qt writes a lone surrogate as "?" in UTF-8.
    QTest::newRow("lone high surrogate")
        << QString(QStringLiteral("A") + QChar(0xd800) + QStringLiteral("B"))
        << QStringLiteral("A?B");
    QTest::newRow("lone low surrogate")
        << QString(QStringLiteral("A") + QChar(0xdc00) + QStringLiteral("B"))
        << QStringLiteral("A?B");
    QTest::newRow("swapped surrogates")
        << QString(QStringLiteral("A") + QChar(0xdc00) + QChar(0xd800)) << QStringLiteral("A??");
    QTest::newRow("embedded NULs")
        << QString::fromUtf8("FN:A\0B\0", 7) << QString::fromUtf8("FN:A\0B\0", 7);
}

void TestBadInput::entryEncodesOddText()
{
    QFETCH(QString, text);
    QFETCH(QString, scanned);
    const QImage image = entryImage(text, QSize(210, 210));
    QCOMPARE(readWithZxing(onWhiteCanvas(image, 40)).text, scanned);
}

void TestBadInput::everySymbologyNumber_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<Outcome>("outcome");
    // With the data "1234567". libzint refuses numbers below 1 and above 146, the symbologies
    // that need other data (GS1 element strings, a primary message, letters, more digits), and
    // maps retired numbers to their successors, which are painted as those. EAN-13 takes the
    // seven digits but its painter shows its own length message. Encoded symbologies outside
    // the family table keep the background alone.
    const QSet<int> refused = {-5,  -4,  -3,  -2,  -1,  0,   14,  16,  18,  19,  27,  31,
                               33,  35,  38,  49,  51,  63,  64,  65,  69,  73,  77,  81,
                               85,  88,  91,  93,  94,  95,  96,  113, 114, 117, 118, 119,
                               120, 121, 122, 123, 124, 125, 126, 127, 128, 130, 131, 132,
                               133, 134, 135, 136, 137, 138, 139, 147, 148, 149, 150};
    const QSet<int> eanLengthMessage = {10, 11, 12, 13, 15};
    const QSet<int> painted = {1,   2,   3,   4,   5,   6,   7,   8,   9,   17,  20,  21,  22,  23,
                               24,  25,  26,  28,  29,  30,  32,  34,  36,  37,  39,  40,  41,  42,
                               43,  44,  45,  46,  47,  48,  50,  52,  53,  54,  55,  56,  57,  58,
                               59,  60,  61,  62,  66,  67,  68,  70,  71,  72,  74,  75,  76,  78,
                               79,  80,  82,  83,  84,  86,  87,  89,  90,  92,  97,  98,  99,  100,
                               101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 115, 116,
                               129, 140, 141, 142, 143, 144, 145, 146};
    for (int s = -5; s <= 150; ++s) {
        Outcome outcome = Outcome::Background;
        if (refused.contains(s) || eanLengthMessage.contains(s))
            outcome = Outcome::Message;
        else if (painted.contains(s))
            outcome = Outcome::Symbol;
        QTest::addRow("%d", s) << s << outcome;
    }
}

void TestBadInput::everySymbologyNumber()
{
    QFETCH(int, symbology);
    QFETCH(Outcome, outcome);
    ZintWrapper w;
    setUp(w, {symbology, "1234567", {}});
    paintIntoImage(w, QSize(300, 150), QRectF(0, 0, 300, 150));
    const Recorded r = record(w, QRectF(0, 0, 300, 150));
    QVERIFY(r.background);
    QCOMPARE(outcomeOf(r), outcome);
    if (outcome == Outcome::Message) {
        const QString expected =
            w.hasError() ? w.errorText() : QStringLiteral("error: Invalid Length Input!");
        QCOMPARE(r.texts, QStringList{expected});
    }
    w.naturalSize();
    w.dataCheckDigit();
}

void TestBadInput::longPrimaryMessage_data()
{
    QTest::addColumn<int>("symbology");
    QTest::addColumn<int>("length");
    for (int symbology : {BARCODE_EANX_CC, BARCODE_EAN128_CC, BARCODE_RSS14STACK_CC}) {
        for (int length : {127, 128, 4096})
            QTest::addRow("%d, %d bytes", symbology, length) << symbology << length;
    }
}

// No composite's linear component takes 127 digits, so libzint refuses the first and the wrapper
// the longer ones, which its 128-byte field cannot hold: libzint's or the wrapper's reason alone.
void TestBadInput::longPrimaryMessage()
{
    QFETCH(int, symbology);
    QFETCH(int, length);
    ZintWrapper w;
    setUp(w, {symbology, "[21]A12345678", QByteArray(length, '1')});
    paintIntoImage(w, QSize(300, 150), QRectF(0, 0, 300, 150));
    const Recorded r = record(w, QRectF(0, 0, 300, 150));
    QVERIFY(w.hasError());
    QCOMPARE(r.modules, 0);
    QCOMPARE(r.texts, QStringList{w.errorText()});
    QCOMPARE(w.naturalSize(), w.messageSize());
}

void TestBadInput::moduleTestOutsideMatrix_data()
{
    QTest::addColumn<bool>("encoded");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    for (bool encoded : {false, true}) {
        const char* state = encoded ? "encoded" : "never encoded";
        const QVector<QPair<int, int>> cells = {
            {-1, 0},      {0, -1},      {21, 0},      {0, 21},      {200, 0},          {0, 1152},
            {kIntMax, 0}, {0, kIntMax}, {kIntMin, 0}, {0, kIntMin}, {kIntMax, kIntMax}};
        for (const auto& cell : cells)
            QTest::addRow("%s (%d, %d)", state, cell.first, cell.second)
                << encoded << cell.first << cell.second;
    }
}

void TestBadInput::moduleTestOutsideMatrix()
{
    QFETCH(bool, encoded);
    QFETCH(int, row);
    QFETCH(int, column);
    ZintWrapper w;
    setUp(w, {BARCODE_QRCODE, "varnel", {}});
    if (encoded)
        QCOMPARE(w.rowCount(), 21);
    QVERIFY(!w.isModuleSet(row, column));
}

void TestBadInput::singleCharacterCcCLinearComponent_data()
{
    QTest::addColumn<int>("compositeType");
    QTest::addColumn<int>("inputMode");
    QTest::addColumn<QByteArray>("primary");
    QTest::addColumn<Outcome>("outcome");
    const int unchecked = UNICODE_MODE | GS1NOCHECK_MODE;
    // Found by the fuzzer: libzint itself dies of a division by zero on these.
    // libzint turns to CC-C by itself when the data outgrow CC-A and CC-B, so the composite type
    // the caller chose cannot tell a safe case.
    QTest::newRow("[01]") << 3 << unchecked << QByteArray("[01]") << Outcome::Message;
    QTest::newRow("[99]") << 3 << unchecked << QByteArray("[99]") << Outcome::Message;
    QTest::newRow("[01], automatic") << 0 << unchecked << QByteArray("[01]") << Outcome::Message;
    QTest::newRow("[01], CC-A") << 1 << unchecked << QByteArray("[01]") << Outcome::Message;
    QTest::newRow("[01], out of range")
        << -2 << unchecked << QByteArray("[01]") << Outcome::Message;
    QTest::newRow("[01], GS1 mode")
        << 3 << (GS1_MODE | GS1NOCHECK_MODE) << QByteArray("[01]") << Outcome::Message;
    QTest::newRow("[01], escapes")
        << 3 << (unchecked | ESCAPE_MODE) << QByteArray("[01]") << Outcome::Message;
    // Two characters and more are libzint's to encode.
    QTest::newRow("[8003]") << 3 << unchecked << QByteArray("[8003]") << Outcome::Symbol;
    QTest::newRow("[01][10]") << 3 << unchecked << QByteArray("[01][10]") << Outcome::Symbol;
    QTest::newRow("[10]A") << 3 << unchecked << QByteArray("[10]A") << Outcome::Symbol;
    QTest::newRow("[10]A, automatic") << 0 << unchecked << QByteArray("[10]A") << Outcome::Symbol;
}

void TestBadInput::singleCharacterCcCLinearComponent()
{
    QFETCH(int, compositeType);
    QFETCH(int, inputMode);
    QFETCH(QByteArray, primary);
    QFETCH(Outcome, outcome);
    ZintWrapper w;
    setUp(w, {BARCODE_EAN128_CC, "[21]A", primary});
    w.setInputMode(inputMode);
    w.setCompositeType(compositeType);
    paintIntoImage(w, QSize(300, 150), QRectF(0, 0, 300, 150));
    const Recorded r = record(w, QRectF(0, 0, 300, 150));
    QCOMPARE(outcomeOf(r), outcome);
    if (outcome == Outcome::Message)
        QCOMPARE(r.texts, QStringList{"error: Linear Component Too Short for CC-C"});
}

void TestBadInput::badSettingsStayWithinQtsReach_data()
{
    QTest::addColumn<Symbol>("symbol");
    QTest::addColumn<Mutation>("mutation");
    for (const auto& family : everyFamily()) {
        for (const auto& bad : badSettings())
            QTest::addRow("%s, %s", family.first, qPrintable(bad.first))
                << family.second << bad.second;
    }
}

// Whatever a caller set, the fit, the painting, the size and the check digit end within a
// second, and nothing reaches Qt that lies beyond what it can take.
void TestBadInput::badSettingsStayWithinQtsReach()
{
    QFETCH(Symbol, symbol);
    QFETCH(Mutation, mutation);
    ZintWrapper w;
    setUp(w, symbol);
    w.fitToArea(400, 300);
    mutation(w);
    QElapsedTimer timer;
    timer.start();
    RecordingDevice device;
    renderOn(w, device, QRectF(0, 0, 400, 300));
    const QString off = outOfReach(device);
    QVERIFY2(off.isEmpty(), qPrintable(off));
    QImage image(400, 300, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        w.render(&painter, QRectF(0, 0, 400, 300));
    }
    w.naturalSize();
    w.dataCheckDigit();
    QVERIFY2(timer.elapsed() < 1000, "took over a second");
    mutation(w);
    paintIntoImage(w, QSize(400, 300), QRectF(0, 0, 400, 300));
}

void TestBadInput::badSettingsPaint_data()
{
    QTest::addColumn<Symbol>("symbol");
    QTest::addColumn<Mutation>("mutation");
    QTest::addColumn<Modules>("modules");
    QTest::addColumn<bool>("text");
    const Symbol code128{BARCODE_CODE128, "varnel", {}};
    const Symbol qr{BARCODE_QRCODE, "varnel", {}};
    const Symbol ean13{BARCODE_EANX, "123456789012", {}};
    const Symbol pdf417{BARCODE_PDF417, "varnel", {}};
    const Symbol gs1Composite{BARCODE_EAN128_CC, "[21]A12345678", "[01]12345678901231"};
    const Symbol eanComposite{BARCODE_EANX_CC, "[21]A12345678", "123456789012"};
    auto module = [](double v) { return Mutation([v](ZintWrapper& w) { w.setModuleWidth(v); }); };
    auto bars = [](double v) { return Mutation([v](ZintWrapper& w) { w.setBarHeight(v); }); };
    auto gap = [](double v) { return Mutation([v](ZintWrapper& w) { w.setTextGap(v); }); };
    auto guards = [](double v) {
        return Mutation([v](ZintWrapper& w) { w.setGuardExtension(v); });
    };
    const Mutation tallPdfRows = [](ZintWrapper& w) { w.setRowHeightRatio(kIntMax); };
    const Mutation tallCompositeRows = [](ZintWrapper& w) { w.setCompositeRowRatio(kIntMax); };
    const Mutation tinyFont = [](ZintWrapper& w) {
        QFont font = w.textFont();
        font.setPixelSize(1);
        w.setTextFont(font);
    };

    QTest::newRow("qr, module NaN") << qr << module(kNaN) << Modules::None << false;
    QTest::newRow("qr, module infinite") << qr << module(kInf) << Modules::None << false;
    QTest::newRow("qr, module 1e300") << qr << module(1e300) << Modules::None << false;
    // A matrix symbol's rows are a module high; the bar height plays no part.
    QTest::newRow("qr, bar height NaN") << qr << bars(kNaN) << Modules::All << false;
    QTest::newRow("code128, bar height NaN") << code128 << bars(kNaN) << Modules::None << false;
    QTest::newRow("code128, bar height 1e300") << code128 << bars(1e300) << Modules::None << false;
    QTest::newRow("code128, gap infinite") << code128 << gap(kInf) << Modules::All << false;
    QTest::newRow("code128, gap -1e300") << code128 << gap(-1e300) << Modules::All << false;
    QTest::newRow("code128, font of 1 pixel") << code128 << tinyFont << Modules::All << true;
    QTest::newRow("ean13, guards NaN") << ean13 << guards(kNaN) << Modules::Fewer << true;
    QTest::newRow("ean13, guards 1e300") << ean13 << guards(1e300) << Modules::Fewer << true;
    QTest::newRow("pdf417, rows of 2^31 modules")
        << pdf417 << tallPdfRows << Modules::None << false;
    // The linear row and its text go; the composite and separator rows above them stay.
    QTest::newRow("gs1-128 composite, bar height NaN")
        << gs1Composite << bars(kNaN) << Modules::Fewer << false;
    // Every row below the first composite row starts beyond reach.
    QTest::newRow("gs1-128 composite, composite rows of 2^31 modules")
        << gs1Composite << tallCompositeRows << Modules::None << false;
    QTest::newRow("ean composite, composite rows of 2^31 modules")
        << eanComposite << tallCompositeRows << Modules::None << false;
}

void TestBadInput::badSettingsPaint()
{
    QFETCH(Symbol, symbol);
    QFETCH(Mutation, mutation);
    QFETCH(Modules, modules);
    QFETCH(bool, text);
    ZintWrapper w;
    setUp(w, symbol);
    w.fitToArea(400, 300);
    const Recorded sane = record(w, QRectF(0, 0, 400, 300));
    QVERIFY(sane.modules > 0);
    mutation(w);
    const Recorded r = record(w, QRectF(0, 0, 400, 300));
    QVERIFY(r.background);
    switch (modules) {
    case Modules::None:
        QCOMPARE(r.modules, 0);
        break;
    case Modules::Fewer:
        QVERIFY2(r.modules > 0 && r.modules < sane.modules,
                 qPrintable(QStringLiteral("%1 of %2").arg(r.modules).arg(sane.modules)));
        break;
    case Modules::All:
        QCOMPARE(r.modules, sane.modules);
        break;
    }
    QCOMPARE(!r.texts.isEmpty(), text);
}

void TestBadInput::badAreas_data()
{
    QTest::addColumn<QSizeF>("fit");
    QTest::addColumn<QRectF>("area");
    QTest::addColumn<bool>("background");
    QTest::addColumn<bool>("qrModules");
    QTest::addColumn<bool>("code128Modules");
    const QRectF sane(0, 0, 400, 300);
    // A linear symbol with text is fitted at least as wide as its text, so an area that fails
    // "W >= T" (NaN, zero) still gives it modules of text width and bars a module high.
    QTest::newRow("fit NaN") << QSizeF(kNaN, kNaN) << sane << true << false << true;
    QTest::newRow("fit infinite") << QSizeF(kInf, -kInf) << sane << true << false << false;
    QTest::newRow("fit 1e300") << QSizeF(1e300, 1e300) << sane << true << false << false;
    QTest::newRow("fit -1e300") << QSizeF(-1e300, 5) << sane << true << false << false;
    QTest::newRow("fit 0x0") << QSizeF(0, 0) << sane << true << true << true;
    // Qt cannot fill an area without bounds; the symbol is painted over what was there.
    QTest::newRow("area infinite")
        << QSizeF(400, 300) << QRectF(0, 0, kInf, kInf) << false << true << true;
    QTest::newRow("area 1e300 wide")
        << QSizeF(400, 300) << QRectF(0, 0, 1e300, 300) << false << true << true;
    QTest::newRow("area at NaN") << QSizeF(400, 300) << QRectF(kNaN, 0, 400, 300) << false << false
                                 << false;
    QTest::newRow("area at 1e300")
        << QSizeF(400, 300) << QRectF(1e300, 1e300, 400, 300) << false << false << false;
}

void TestBadInput::badAreas()
{
    QFETCH(QSizeF, fit);
    QFETCH(QRectF, area);
    QFETCH(bool, background);
    QFETCH(bool, qrModules);
    QFETCH(bool, code128Modules);
    for (const auto& family : everyFamily()) {
        ZintWrapper w;
        setUp(w, family.second);
        w.fitToArea(fit.width(), fit.height());
        RecordingDevice device;
        renderOn(w, device, area);
        const QString off = outOfReach(device);
        QVERIFY2(off.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(family.first, off)));
        const Recorded r = record(w, area);
        QVERIFY2(r.background == background, family.first);
        if (family.second.symbology == BARCODE_QRCODE)
            QCOMPARE(r.modules > 0, qrModules);
        if (family.second.symbology == BARCODE_CODE128)
            QCOMPARE(r.modules > 0, code128Modules);
        QImage image(400, 300, QImage::Format_RGB32);
        QPainter painter(&image);
        w.render(&painter, area);
    }
}

QTEST_MAIN(TestBadInput)
#include "tst_badinput.moc"

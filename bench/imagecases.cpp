// SPDX-License-Identifier: BSD-3-Clause
#include "imagecases.h"

#include "rounds.h"
#include "zintcalls.h"

#include <QGuiApplication>
#include <QPainter>
#include <QtEndian>
#include <benchmark/benchmark.h>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <zint.h>

namespace
{

// Readable text of exactly length bytes, its last character given.
QString textOfLength(int length, QChar last)
{
    // The phrase is ASCII, so its characters count as UTF-8 bytes too. It has 57 of them: for a
    // length of 100 two copies make 114, which are cut to 99 before last is added. length must be
    // at least 1.
    const QString phrase =
        QStringLiteral("Varnel paints every family of symbols itself. 0123456789 ");
    QString text;
    while (text.size() < length)
        text += phrase;
    text.truncate(length - 1);
    return text + last;
}

ImageCase imageCase(const QString& name, VarnelBarcode::Symbology symbology,
                    const QStringList& texts, QSize size)
{
    ImageCase c;
    c.name = name;
    c.symbology = symbology;
    c.texts = texts;
    c.size = size;
    return c;
}

// The two texts differ in their last letter alone, so switching between them changes the content
// but not the length.
ImageCase sizedTextCase(const QString& name, VarnelBarcode::Symbology symbology, int length,
                        QSize size)
{
    return imageCase(
        name, symbology,
        {textOfLength(length, QLatin1Char('a')), textOfLength(length, QLatin1Char('b'))}, size);
}

// The 64 modules of a row from column first on, none past the row's columns.
quint64 rowWord(const unsigned char* row, int columns, int first)
{
    // Size of one packed row in libzint's matrix, which holds eight modules a byte, the leftmost
    // in the lowest bit.
    constexpr int kRowBytes = sizeof(zint_symbol::encoded_data[0]);
    unsigned char bytes[8] = {};
    // Near the end of the row fewer than eight bytes may be left; the rest of the buffer stays
    // zero, which reads as light. first must be a multiple of 8, and the caller steps by 64.
    std::memcpy(bytes, row + first / 8, size_t(qMin(8, kRowBytes - first / 8)));
    // Read as little endian on every host, so that bit i of the word is module first + i.
    const quint64 word = qFromLittleEndian<quint64>(bytes);
    const int count = columns - first;
    // A shift by 64 is undefined, hence the separate case for a full word. With 70 columns and
    // first at 64, count is 6 and the mask 63 keeps the lowest six bits.
    return count >= 64 ? word : word & ((quint64(1) << count) - 1);
}

// Each run of dark modules of a row, left to right, as run(first, end): the places where a
// module differs from its left neighbour, found 64 at a time, start and end the runs in turn.
template <typename Run> void forEachRun(const unsigned char* row, int columns, Run&& run)
{
    int start = -1;
    // The module left of the current word. It starts at 0, so a dark module in column 0 counts as
    // a change and opens a run.
    quint64 carry = 0;
    for (int first = 0; first < columns; first += 64) {
        const quint64 word = rowWord(row, columns, first);
        // Shifting by one puts each module's left neighbour in its place, and the XOR marks where
        // they differ. Dark modules 1 and 2 give the word 0110, shifted 1100, changes 1010: the
        // run is (1, 3). The step clears the lowest set bit.
        for (quint64 changes = word ^ ((word << 1) | carry); changes != 0; changes &= changes - 1) {
            const int column = first + qCountTrailingZeroBits(changes);
            if (start < 0) {
                start = column;
            } else {
                run(start, column);
                start = -1;
            }
        }
        // Hands module 63 to the next word as its left neighbour, so a run across the boundary is
        // not split.
        carry = word >> 63;
    }
    // Reached with an open run when the last word is full and its last module dark. In a shorter
    // word the masked light bit after the row closes the run: with 70 columns, at column 70.
    if (start >= 0)
        run(start, columns);
}

// The rows and columns that hold dark modules.
struct DarkExtent {
    int firstRow = -1;
    int lastRow = -1;
    // Larger than a symbol's columns, so the first run replaces it. A lastRow still at -1 means
    // that no dark module was found.
    int firstColumn = 1 << 30;
    int lastColumn = -1;
};

DarkExtent darkExtent(const zint_symbol& symbol)
{
    DarkExtent e;
    for (int r = 0; r < symbol.rows; ++r) {
        forEachRun(symbol.encoded_data[r], symbol.width, [&](int first, int end) {
            // Rows are visited from the top, so the first one with a run is kept, while lastRow
            // moves on with each run.
            e.firstRow = e.firstRow < 0 ? r : e.firstRow;
            e.lastRow = r;
            e.firstColumn = qMin(e.firstColumn, first);
            // end is one past the run, but lastColumn is meant to be the last dark column itself.
            e.lastColumn = qMax(e.lastColumn, end - 1);
        });
    }
    return e;
}

bool isWhole(double value)
{
    // The tolerance absorbs the rounding of the divisions that yield the module size and origin.
    return std::fabs(value - std::round(value)) < 1e-9;
}

// One case with its floors, kept while the benchmarks run.
struct ImageBench {
    ImageCase c;
    // One floor for each text, in the order of c.texts, so that painted is an index into both.
    std::vector<ImageFloor> floors;
    std::unique_ptr<VarnelBarcode> kept;
    int painted = 0;
};

std::vector<std::unique_ptr<ImageBench>>& benches()
{
    // Held by pointer: the registered calls keep the address of an ImageBench, which must not move
    // when the vector grows.
    static std::vector<std::unique_ptr<ImageBench>> all;
    return all;
}

std::unique_ptr<ImageBench> benchFor(const ImageCase& c)
{
    auto bench = std::make_unique<ImageBench>();
    bench->c = c;
    for (const QString& text : c.texts)
        bench->floors.emplace_back(c, text);
    // Starts with the text that painted = 0 stands for. The first paintBench() of a changing case
    // moves on to the second text, so it is a real change already.
    bench->kept = std::make_unique<VarnelBarcode>(c.symbology, c.texts.first());
    bench->kept->isValid();
    return bench;
}

// The painting the case measures: a fresh barcode of the first text, or the kept one given the
// other text.
QImage paintBench(ImageBench* bench)
{
    if (!bench->c.changes)
        return VarnelBarcode(bench->c.symbology, bench->c.texts.first()).toImage(bench->c.size);
    // Advances before painting, so painted afterwards names the text in the returned image, as
    // floorOf() expects. With two texts it goes 0, 1, 0.
    bench->painted = (bench->painted + 1) % bench->c.texts.size();
    bench->kept->setText(bench->c.texts[bench->painted]);
    return bench->kept->toImage(bench->c.size);
}

// The floor of the painting paintBench made last.
const ImageFloor& floorOf(const ImageBench* bench)
{
    return bench->floors[size_t(bench->c.changes ? bench->painted : 0)];
}

// The painting and its two floors, each as one call; the floors take turns over the texts as
// the painting does.
std::vector<Contender> contendersOf(ImageBench* bench)
{
    const std::string name = bench->c.name.toStdString();
    // Makes a call for either floor method. Each returned lambda has its own turn, so the two
    // floors alternate independently of each other and of bench->painted.
    const auto floorCall = [bench](QImage (ImageFloor::*paint)() const) {
        return [bench, paint, turn = 0]() mutable {
            turn = (turn + 1) % int(bench->floors.size());
            // turn advances for a fresh case too, but is ignored there: such a case paints its
            // first text every time.
            const QImage image = (bench->floors[size_t(bench->c.changes ? turn : 0)].*paint)();
            benchmark::DoNotOptimize(image.constBits());
        };
    };
    // DoNotOptimize keeps the compiler from dropping a painting whose image nobody reads. The
    // suffixes "/floor" and "/module floor" must match those that printImageTable() looks up.
    return {{name,
             [bench] {
                 const QImage image = paintBench(bench);
                 benchmark::DoNotOptimize(image.constBits());
             }},
            {name + "/floor", floorCall(&ImageFloor::replay)},
            {name + "/module floor", floorCall(&ImageFloor::modules)}};
}

void registerOne(ImageBench* bench, int iterations)
{
    registerContenders(bench->c.name.toStdString(), contendersOf(bench), iterations);
}

QStringList faultsOf(ImageBench* bench)
{
    QStringList faults;
    // A changing case is checked once with each text, after which the kept barcode holds the text
    // it began with.
    const int paintings = bench->c.changes ? int(bench->c.texts.size()) : 1;
    for (int i = 0; i < paintings; ++i) {
        const int before = ZintCalls::encodes;
        const QImage painted = paintBench(bench);
        // Taken before the floors run, so that their own encodes cannot enter the count.
        const int encodes = ZintCalls::encodes - before;
        const ImageFloor& floor = floorOf(bench);
        const QString which = QStringLiteral("painting %1: ").arg(i + 1);
        if (encodes != 1)
            faults << which + QStringLiteral("%1 encodes, the floors have 1").arg(encodes);
        if (!floor.isSound())
            faults << which + QStringLiteral("the symbol lies on no whole-pixel module grid");
        if (floor.replay() != painted)
            faults << which + QStringLiteral("the floor paints other pixels");
        if (bench->c.moduleFloorPaintsSame && floor.modules() != painted)
            faults << which + QStringLiteral("the module floor paints other pixels");
    }
    return faults;
}

ImageCase peakCase()
{
    return sizedTextCase(QStringLiteral("QR 538 bytes"), VarnelBarcode::Symbology::QrCode, 538,
                         QSize(1200, 1200));
}

// The peak case's module floor as the program without fonts works it out: QR's quiet zone of
// four modules, and the error correction and version the barcode hands libzint by default.
ImageFloor peakFloor()
{
    const ImageCase c = peakCase();
    // Uses the constructor that needs no VarnelBarcode, so the floor's process is not charged for
    // one.
    return ImageFloor(c.size, BARCODE_QRCODE, c.texts.first().toUtf8(), 1, 0, 4);
}

QImage peakBarcodeImage()
{
    const ImageCase c = peakCase();
    return VarnelBarcode(c.symbology, c.texts.first()).toImage(c.size);
}

} // namespace

std::vector<ImageCase> imageCases()
{
    using S = VarnelBarcode::Symbology;
    const QSize linear(600, 300);
    const QSize square(400, 400);
    std::vector<ImageCase> fresh = {
        imageCase(
            QStringLiteral("Code 128"), S::Code128,
            {QStringLiteral("VARNEL-0123456789-bench"), QStringLiteral("VARNEL-9876543210-bench")},
            linear),
        imageCase(QStringLiteral("EAN-13"), S::Ean,
                  {QStringLiteral("400638133393"), QStringLiteral("501234567890")}, linear),
        imageCase(QStringLiteral("Code 39"), S::Code39,
                  {QStringLiteral("VARNEL-0123456789"), QStringLiteral("VARNEL-9876543210")},
                  linear),
        sizedTextCase(QStringLiteral("Data Matrix 100 B"), S::DataMatrix, 100, square),
        sizedTextCase(QStringLiteral("Aztec 100 B"), S::Aztec, 100, square),
        sizedTextCase(QStringLiteral("PDF417 100 B"), S::Pdf417, 100, linear),
        sizedTextCase(QStringLiteral("QR 137 B"), S::QrCode, 137, square),
        sizedTextCase(QStringLiteral("QR 538 B"), S::QrCode, 538, square),
    };
    // Picks EAN-13 by its position in the list, so the index must follow a reordering. Set before
    // the copies below, the flag reaches both variants.
    fresh[1].moduleFloorPaintsSame = false;
    std::vector<ImageCase> cases;
    for (const ImageCase& c : fresh) {
        cases.push_back(c);
        // Results are found by name, so the two variants of a case need different ones.
        cases.back().name += QStringLiteral(" fresh");
    }
    for (const ImageCase& c : fresh) {
        cases.push_back(c);
        cases.back().name += QStringLiteral(" changed");
        cases.back().changes = true;
    }
    return cases;
}

ImageFloor::ImageFloor(const ImageCase& c, const QString& text) : size(c.size)
{
    VarnelBarcode barcode(c.symbology, text);
    background = barcode.backgroundColor();
    foreground = barcode.foregroundColor();
    data = text.toUtf8();
    // Snapped on every device, so that the painting recorded on a device of no pixels is the one
    // an image gets.
    barcode.setPixelSnapping(VarnelBarcode::PixelSnapping::Always);
    RecordingDevice recorder(size);
    {
        // The scope ends the painter, and with it the painting, before the recorder is read.
        QPainter painter(&recorder);
        barcode.paint(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    // What the barcode handed libzint, taken as it went by.
    const ZintCalls::EncodeInput input = ZintCalls::lastInput;
    // These must come from the barcode's own encode, so they are read before encodeBare() below
    // makes another.
    symbology = input.symbology;
    inputMode = input.inputMode;
    option1 = input.option1;
    option2 = input.option2;
    option3 = input.option3;
    primary = QByteArray(input.primary);
    QRectF bounds;
    int lowest = 1 << 30;
    for (const RecordedRect& r : recorder.rects()) {
        // The image is filled with the background already.
        if (r.brush.color() == background)
            continue;
        rects.append(r);
        // With background fills left out, bounds encloses the dark bars alone, not the quiet zone.
        bounds |= r.rect;
        // The shortest bar gives the row height of a one-row symbol, where some bars may reach
        // lower than the others.
        lowest = qMin(lowest, int(std::lround(r.rect.height())));
    }
    texts = floorTexts(recorder.texts());
    const ZintSymbolPtr symbol = encodeBare();
    const DarkExtent e = darkExtent(*symbol);
    // Nothing dark to measure: module stays 0 and sound false.
    if (e.lastRow < 0 || bounds.isEmpty())
        return;
    // Pixels across the dark area divided by its columns. Dark columns 0 to 94 across 570 pixels
    // make m = 570 / 95 = 6.
    const double m = bounds.width() / (e.lastColumn + 1 - e.firstColumn);
    const double h = symbol->rows > 1 ? bounds.height() / (e.lastRow + 1 - e.firstRow) : lowest;
    // Steps back over the light columns before the first dark one to reach module (0, 0). With m =
    // 6, a left edge at 27 and firstColumn 2, x is 15.
    const double x = bounds.left() - e.firstColumn * m;
    const double y = bounds.top() - e.firstRow * h;
    // The values are rounded below either way; sound tells whether the rounding lost anything, in
    // which case modules() would be off the painting's grid.
    sound = isWhole(m) && isWhole(h) && isWhole(x) && isWhole(y);
    module = int(std::lround(m));
    rowHeight = int(std::lround(h));
    origin = QPoint(int(std::lround(x)), int(std::lround(y)));
}

ImageFloor::ImageFloor(QSize imageSize, int zint, const QByteArray& text, int first, int second,
                       int quietModules)
    : size(imageSize), background(Qt::white), foreground(Qt::black), data(text), symbology(zint),
      inputMode(UNICODE_MODE), option1(first), option2(second)
{
    // rects and texts stay empty here, so this floor is meant for modules(); replay() would give
    // the bare background.
    const ZintSymbolPtr symbol = encodeBare();
    const int across = symbol->width + 2 * quietModules;
    const int down = symbol->rows + 2 * quietModules;
    if (symbol->width <= 0 || symbol->rows <= 0)
        return;
    // Integer division rounds down to whole pixels, and the tighter direction decides. 81 modules
    // with 4 quiet ones on each side are 89 across, so 1200 pixels give 1200 / 89 = 13.
    module = qMin(size.width() / across, size.height() / down);
    rowHeight = module;
    const auto centred = [](int room, int natural) {
        const int nearest = int(std::lround((room - natural) / 2.0));
        return nearest + natural <= room ? nearest : (room - natural) / 2;
    };
    // origin is module (0, 0), inside the quiet zone. At 89 modules of 13 pixels the symbol takes
    // 1157 of 1200; half the rest, 21.5, rounds to 22, and 4 * 13 more make 74.
    origin = QPoint(centred(size.width(), across * module) + quietModules * module,
                    centred(size.height(), down * module) + quietModules * module);
    // A module of 0 means that the image has fewer pixels than the symbol has modules.
    sound = module > 0;
}

ZintSymbolPtr ImageFloor::encodeBare() const
{
    ZintSymbolPtr symbol(ZBarcode_Create());
    symbol->symbology = symbology;
    symbol->input_mode = inputMode;
    symbol->option_1 = option1;
    symbol->option_2 = option2;
    symbol->option_3 = option3;
    // The extra byte is the terminator that QByteArray keeps behind its data, so an empty message
    // is copied properly as well.
    std::memcpy(symbol->primary, primary.constData(), size_t(primary.size()) + 1);
    ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(data.constData()),
                    data.size());
    return symbol;
}

QImage ImageFloor::filledImage() const
{
    // QImage's comparison includes the format, so this one must be that of toImage() for
    // faultsOf() to find equal images. The fill is needed because a new QImage's pixels are
    // uninitialised.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    return image;
}

QImage ImageFloor::replay() const
{
    QImage image = filledImage();
    // Not used for drawing: the encode is made for its cost, which the measured painting has too.
    const ZintSymbolPtr symbol = encodeBare();
    QPainter painter(&image);
    for (const RecordedRect& r : rects)
        painter.fillRect(r.rect, r.brush);
    drawFloorTexts(&painter, texts);
    return image;
}

QImage ImageFloor::modules() const
{
    QImage image = filledImage();
    const ZintSymbolPtr symbol = encodeBare();
    QPainter painter(&image);
    // A solid brush made once: Qt's cheapest fill of a colour.
    const QBrush brush(foreground);
    for (int r = 0; r < symbol->rows; ++r) {
        const int top = origin.y() + r * rowHeight;
        forEachRun(symbol->encoded_data[r], symbol->width, [&](int first, int end) {
            // One fill for a whole run rather than one for each module. With module 13 and origin
            // 74, the run (1, 3) starts at 87 and is 26 wide.
            painter.fillRect(
                QRect(origin.x() + first * module, top, (end - first) * module, rowHeight), brush);
        });
    }
    drawFloorTexts(&painter, texts);
    return image;
}

void registerImageCases(const std::vector<ImageCase>& cases, int iterations)
{
    for (const ImageCase& c : cases) {
        // Building the bench makes its floors and kept barcode now, outside the measured calls.
        // imageFloorFaults() checks the benches stored here, so it has to come after registration.
        benches().push_back(benchFor(c));
        registerOne(benches().back().get(), iterations);
    }
}

void printImageTable(const std::vector<ImageCase>& cases,
                     const std::map<std::string, double>& microseconds)
{
    bool header = false;
    for (const ImageCase& c : cases) {
        const std::string name = c.name.toStdString();
        const auto time = microseconds.find(name);
        const auto floor = microseconds.find(name + "/floor");
        const auto modules = microseconds.find(name + "/module floor");
        // A case lacking one of its three times gets no row, since both ratios need them.
        if (time == microseconds.end() || floor == microseconds.end() ||
            modules == microseconds.end())
            continue;
        // The heading waits for the first complete row, so nothing is printed when there is none.
        if (!header) {
            std::printf("\nVarnelBarcode::toImage into a new image, each painting (us), the "
                        "fastest of rounds in turn; ratio of the fastest, and median of the "
                        "rounds' ratios:\n");
            std::printf("%-26s %9s %9s %7s %7s %13s %7s %7s\n", "case", "time", "floor", "ratio",
                        "median", "module floor", "ratio", "median");
        }
        header = true;
        // A ratio is the painting's time over the floor's: 150 us against 100 us prints as 1.50.
        std::printf("%-26s %9.1f %9.1f %7.2f %7s %13.1f %7.2f %7s\n", name.c_str(), time->second,
                    floor->second, time->second / floor->second,
                    pairedRatioText(floor->first).c_str(), modules->second,
                    time->second / modules->second, pairedRatioText(modules->first).c_str());
    }
}

QStringList imageFloorFaults()
{
    QStringList faults;
    // Compared first and without a registered bench, so the peak case is checked even when
    // benches() is empty.
    if (peakFloor().modules() != peakBarcodeImage())
        faults << QStringLiteral("peak memory: the program without fonts paints other pixels");
    for (const auto& bench : benches()) {
        for (const QString& fault : faultsOf(bench.get()))
            faults << bench->c.name + QStringLiteral(": ") + fault;
    }
    return faults;
}

int paintPeakImage(const QString& which)
{
    // QGuiApplication keeps a reference to argc and uses argv while it lives, so these are
    // declared before app and outlive it.
    int argc = 1;
    char name[] = "varnel-bench";
    char* argv[] = {name, nullptr};
    const QGuiApplication app(argc, argv);
    QImage image;
    if (which == QLatin1String("barcode"))
        image = peakBarcodeImage();
    else if (which == QLatin1String("floor"))
        image = peakFloor().modules();
    else
        return 2;
    // The exit status is 0 for a painted image, 1 for a null one, and 2 above for an unknown name.
    return image.isNull() ? 1 : 0;
}

// SPDX-License-Identifier: BSD-3-Clause
#include "floor.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cstring>
#include <zint.h>

// Measures the least work that a case's painting can consist of. The constructor of BenchFloor
// lets paintWithWrapper() paint once into a RecordingDevice and keeps the rectangles, shapes and
// texts; run() then repeats the bare encodes and draws the kept pieces straight into the device.
// floorTexts() turns recorded baselines into rectangles, which drawFloorTexts() needs for its
// aligned drawing.
QVector<FloorText> floorTexts(const QVector<RecordedText>& recorded)
{
    QVector<FloorText> texts;
    for (const RecordedText& t : recorded) {
        // A little larger than the line, which then fits and is not clipped.
        const QFontMetricsF metrics(t.font);
        // The recorded origin lies on the baseline, while AlignTop places the baseline one ascent
        // below the zone's top. A baseline at 100 with an ascent of 12 therefore needs a zone
        // starting at 88.
        const QRectF zone(t.origin - QPointF(0, metrics.ascent()),
                          QSizeF(metrics.horizontalAdvance(t.text), metrics.height()) +
                              QSizeF(1, 1));
        texts.append({t, zone});
    }
    return texts;
}

void drawFloorTexts(QPainter* painter, const QVector<FloorText>& texts)
{
    for (const FloorText& t : texts) {
        painter->setFont(t.text.font);
        painter->setPen(t.text.color);
        painter->drawText(t.zone, Qt::AlignLeft | Qt::AlignTop, t.text.text);
    }
}

// The shape as it was drawn: a polygon or an ellipse in the painter's brush, or a path filled.
void paintShape(QPainter* painter, const RecordedPath& shape)
{
    // Polygons and ellipses are filled with the painter's own brush, whereas fillPath takes its
    // brush as an argument.
    if (!shape.polygon.isEmpty() || !shape.ellipse.isEmpty())
        painter->setBrush(shape.brush);
    if (shape.polygonMode == QPaintEngine::ConvexMode && !shape.polygon.isEmpty())
        painter->drawConvexPolygon(shape.polygon);
    else if (!shape.polygon.isEmpty())
        painter->drawPolygon(shape.polygon, shape.path.fillRule());
    else if (!shape.ellipse.isEmpty())
        painter->drawEllipse(shape.ellipse);
    else
        painter->fillPath(shape.path, shape.brush);
}

BenchFloor::BenchFloor(const BenchCase& c) : benchCase(c)
{
    RecordingDevice recorder(c.size);
    // Not paintCase(): for an entry case that would cast the recorder to a QPixmap. Entry cases
    // are thus recorded as the wrapper paints them.
    paintWithWrapper(c, &recorder);
    rects = recorder.rects();
    paths = recorder.paths();
    texts = floorTexts(recorder.texts());
}

ZintSymbolPtr BenchFloor::encodeBare() const
{
    ZintSymbolPtr symbol(ZBarcode_Create());
    symbol->symbology = benchCase.symbology;
    symbol->input_mode = UNICODE_MODE;
    if (benchCase.option1 != BenchCase::kUnset)
        symbol->option_1 = benchCase.option1;
    if (benchCase.option2 != BenchCase::kUnset)
        symbol->option_2 = benchCase.option2;
    // The message must be shorter than libzint's fixed array, since the terminator is written
    // right behind it.
    std::memcpy(symbol->primary, benchCase.primary.constData(), size_t(benchCase.primary.size()));
    symbol->primary[benchCase.primary.size()] = '\0';
    ZBarcode_Encode(symbol.get(),
                    reinterpret_cast<const unsigned char*>(benchCase.data.constData()),
                    benchCase.data.size());
    return symbol;
}

void BenchFloor::paintBare(QPaintDevice* device) const
{
    QPainter painter(device);
    // Without this, polygons and ellipses would get the default outline on top of their fill.
    painter.setPen(Qt::NoPen);
    for (const RecordedRect& r : rects)
        painter.fillRect(r.rect, r.brush);
    for (const RecordedPath& p : paths)
        paintShape(&painter, p);
    // Texts come last: they lie over the shapes, and drawing them sets a pen that would outline
    // shapes drawn later.
    drawFloorTexts(&painter, texts);
}

void BenchFloor::run(QPaintDevice* device) const
{
    // A repainted barcode has encodes at 0, so its floor is the drawing alone.
    for (int i = 0; i < benchCase.encodes; ++i)
        encodeBare(); // made, encoded and deleted, as the wrapper does
    paintBare(device);
}

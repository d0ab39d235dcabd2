// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_RECORDER_H
#define VARNEL_TEST_RECORDER_H

#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <QStringList>
#include <QTransform>
#include <QVector>

// A filled rectangle in device coordinates, with the brush that filled it.
struct RecordedRect {
    QRectF rect;
    QBrush brush;
};

// A filled path in device coordinates, as hexagons, rings and dots are painted: its subpaths
// are the shapes. A polygon or an ellipse filled without a pen is recorded as its path too, and
// as what it was drawn with, in device coordinates: then polygon or ellipse is not empty.
struct RecordedPath {
    QPainterPath path;
    QBrush brush;
    QPolygonF polygon;
    QPaintEngine::PolygonDrawMode polygonMode = QPaintEngine::OddEvenMode;
    QRectF ellipse;
};

// One text item as Qt laid it out: its baseline origin in device coordinates, its font and pen.
struct RecordedText {
    QPointF origin;
    QString text;
    QFont font;
    QColor color;
};

// Records rectangles, filled paths and texts, the only things a symbol is made of. Any other
// drawing call is recorded by name in otherCalls and fails the running test, unless
// failOnOtherCalls is off.
class RecordingEngine : public QPaintEngine
{
public:
    RecordingEngine();
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& state) override;
    void drawRects(const QRectF* rects, int count) override;
    void drawRects(const QRect* rects, int count) override;
    void drawTextItem(const QPointF& p, const QTextItem& item) override;
    void drawLines(const QLineF*, int) override { other("drawLines"); }
    void drawLines(const QLine*, int) override { other("drawLines"); }
    void drawEllipse(const QRectF& rect) override;
    void drawEllipse(const QRect& rect) override { drawEllipse(QRectF(rect)); }
    void drawPath(const QPainterPath& path) override;
    void drawPoints(const QPointF*, int) override { other("drawPoints"); }
    void drawPoints(const QPoint*, int) override { other("drawPoints"); }
    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override;
    void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override;
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { other("drawPixmap"); }
    void drawTiledPixmap(const QRectF&, const QPixmap&, const QPointF&) override
    {
        other("drawTiledPixmap");
    }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override
    {
        other("drawImage");
    }
    Type type() const override { return User; }

    QVector<RecordedRect> rects;
    QVector<RecordedText> texts;
    QVector<RecordedPath> paths;
    QStringList otherCalls;
    bool failOnOtherCalls = true;

private:
    void other(const char* call);

    QBrush brush;
    QPen pen;
    QFont font;
    QTransform transform;
};

// A paint device of the given size that records what is painted on it, at dpi dots per inch, or
// for 0 at the resolution of the fonts that the tests measure.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size = QSize(1000, 1000), int dpi = 0);
    ~RecordingDevice() override;
    QPaintEngine* paintEngine() const override { return engine; }
    const QVector<RecordedRect>& rects() const { return engine->rects; }
    const QVector<RecordedText>& texts() const { return engine->texts; }
    const QVector<RecordedPath>& paths() const { return engine->paths; }
    // Drawing calls other than rectangles and texts, by name; each fails the running test unless
    // setFailOnOtherCalls(false).
    const QStringList& otherCalls() const { return engine->otherCalls; }
    void setFailOnOtherCalls(bool fail) { engine->failOnOtherCalls = fail; }
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    RecordingEngine* engine;
    QSize size;
    int resolution;
};

// Where Qt puts the baseline of text drawn into zone with flags in font: compare it with a
// recorded origin to check the zone that a painter drew into.
QPointF expectedTextOrigin(const QRectF& zone, int flags, const QString& text, const QFont& font);

#endif

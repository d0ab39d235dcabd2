// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_RECORDER_H
#define VARNEL_TEST_RECORDER_H

#include <QBrush>
#include <QFont>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPen>
#include <QTransform>
#include <QVector>

// A filled rectangle in device coordinates, with the brush that filled it.
struct RecordedRect {
    QRectF rect;
    QBrush brush;
};

// One text item as Qt laid it out: its baseline origin in device coordinates, its font and pen.
struct RecordedText {
    QPointF origin;
    QString text;
    QFont font;
    QColor color;
};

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
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++otherCalls; }
    Type type() const override { return User; }

    QVector<RecordedRect> rects;
    QVector<RecordedText> texts;
    int otherCalls = 0;

private:
    QBrush brush;
    QPen pen;
    QFont font;
    QTransform transform;
};

// A paint device of the given size that records what is painted on it.
class RecordingDevice : public QPaintDevice
{
public:
    explicit RecordingDevice(QSize size = QSize(1000, 1000));
    ~RecordingDevice() override;
    QPaintEngine* paintEngine() const override { return engine; }
    const QVector<RecordedRect>& rects() const { return engine->rects; }
    const QVector<RecordedText>& texts() const { return engine->texts; }
    void clear();

protected:
    int metric(PaintDeviceMetric metric) const override;

private:
    RecordingEngine* engine;
    QSize size;
};

// Where Qt puts the baseline of text drawn into zone with flags in font: compare it with a
// recorded origin to check the zone that a painter drew into.
QPointF expectedTextOrigin(const QRectF& zone, int flags, const QString& text, const QFont& font);

#endif

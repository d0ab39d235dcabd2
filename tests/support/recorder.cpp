// SPDX-License-Identifier: BSD-3-Clause
#include "recorder.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <algorithm>
// The bench replays recordings without QtTest: there an other call is recorded, not failed.
#ifdef QT_TESTLIB_LIB
#include <QtTest>
#endif

RecordingEngine::RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

void RecordingEngine::updateState(const QPaintEngineState& state)
{
    const DirtyFlags flags = state.state();
    if (flags & DirtyBrush)
        brush = state.brush();
    if (flags & DirtyPen)
        pen = state.pen();
    if (flags & DirtyFont)
        font = state.font();
    if (flags & DirtyTransform)
        transform = state.transform();
}

void RecordingEngine::drawRects(const QRectF* list, int count)
{
    for (int i = 0; i < count; ++i)
        rects.append({transform.mapRect(list[i]), brush});
}

void RecordingEngine::drawRects(const QRect* list, int count)
{
    for (int i = 0; i < count; ++i)
        rects.append({transform.mapRect(QRectF(list[i])), brush});
}

void RecordingEngine::drawPath(const QPainterPath& path)
{
    // A stroked path is another shape than a filled one.
    if (pen.style() != Qt::NoPen) {
        other("drawPath");
        return;
    }
    paths.append({transform.map(path), brush, QPolygonF(), OddEvenMode, QRectF()});
}

void RecordingEngine::drawPolygon(const QPointF* points, int count, PolygonDrawMode mode)
{
    // Outlined, or an open polyline, it is another shape than a filled one.
    if (pen.style() != Qt::NoPen || mode == PolylineMode) {
        other("drawPolygon");
        return;
    }
    const QPolygonF polygon = transform.map(QPolygonF(QVector<QPointF>(points, points + count)));
    QPainterPath path;
    path.setFillRule(mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
    path.addPolygon(polygon);
    path.closeSubpath();
    paths.append({path, brush, polygon, mode, QRectF()});
}

void RecordingEngine::drawPolygon(const QPoint* points, int count, PolygonDrawMode mode)
{
    QVector<QPointF> exact(count);
    std::copy(points, points + count, exact.begin());
    drawPolygon(exact.constData(), count, mode);
}

void RecordingEngine::drawEllipse(const QRectF& rect)
{
    if (pen.style() != Qt::NoPen) {
        other("drawEllipse");
        return;
    }
    QPainterPath path;
    path.addEllipse(rect);
    // Turned or sheared, an ellipse is no longer one in its mapped bounds: then only its path.
    const QRectF onDevice =
        transform.type() <= QTransform::TxScale ? transform.mapRect(rect) : QRectF();
    paths.append({transform.map(path), brush, QPolygonF(), OddEvenMode, onDevice});
}

void RecordingEngine::drawTextItem(const QPointF& p, const QTextItem& item)
{
    texts.append({transform.map(p), item.text(), item.font(), pen.color()});
}

void RecordingEngine::other(const char* call)
{
    otherCalls << QString::fromLatin1(call);
#ifdef QT_TESTLIB_LIB
    if (failOnOtherCalls)
        // A failed check rather than QTest::qFail, so that QEXPECT_FAIL can take it.
        QTest::qVerify(false, call, "the painter drew something other than a rectangle or a text",
                       __FILE__, __LINE__);
#endif
}

RecordingDevice::RecordingDevice(QSize deviceSize, int dpi)
    : engine(new RecordingEngine), size(deviceSize), resolution(dpi)
{
}

RecordingDevice::~RecordingDevice()
{
    delete engine;
}

void RecordingDevice::clear()
{
    engine->rects.clear();
    engine->texts.clear();
    engine->paths.clear();
    engine->otherCalls.clear();
}

int RecordingDevice::metric(PaintDeviceMetric which) const
{
    // The same resolution as the fonts that the tests measure without a device: QtTest pins
    // that to 96 dpi, elsewhere it is the screen's.
    const int dpi = resolution > 0 ? resolution
                    : QCoreApplication::testAttribute(Qt::AA_Use96Dpi)
                        ? 96
                        : qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch());
    switch (which) {
    case PdmWidth:
        return size.width();
    case PdmHeight:
        return size.height();
    case PdmWidthMM:
        return size.width() * 254 / (dpi * 10);
    case PdmHeightMM:
        return size.height() * 254 / (dpi * 10);
    case PdmNumColors:
        return 0xffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return dpi;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return int(QPaintDevice::devicePixelRatioFScale());
    }
    return 0;
}

QPointF expectedTextOrigin(const QRectF& zone, int flags, const QString& text, const QFont& font)
{
    // Qt lays the text out itself: draw it once into a fresh recorder and see where it went.
    RecordingDevice device;
    QPainter painter(&device);
    painter.setPen(Qt::black);
    painter.setFont(font);
    painter.drawText(zone, flags, text);
    painter.end();
    return device.texts().isEmpty() ? QPointF(qQNaN(), qQNaN()) : device.texts().first().origin;
}

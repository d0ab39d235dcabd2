#include "painting.h"

#include "recorder.h"
#include "zintwrapper.h"

#include <QPainter>

QImage fitAndRender(ZintWrapper& wrapper, QSize size)
{
    wrapper.fitToArea(size.width(), size.height());
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    wrapper.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

void renderOn(ZintWrapper& wrapper, RecordingDevice& device, QSizeF area)
{
    QPainter painter(&device);
    wrapper.render(&painter, QRectF(QPointF(0, 0), area));
}

QString textMisplacement(QPointF actual, QPointF expected)
{
    const QPointF d = actual - expected;
    if (qAbs(d.x()) <= 1.0 / 32 && qAbs(d.y()) <= 1.0 / 32)
        return QString();
    return QStringLiteral("text at (%1, %2), expected (%3, %4)")
        .arg(actual.x())
        .arg(actual.y())
        .arg(expected.x())
        .arg(expected.y());
}

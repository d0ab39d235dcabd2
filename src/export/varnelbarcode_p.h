// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_VARNELBARCODE_P_H
#define VARNEL_VARNELBARCODE_P_H

#include "measures_p.h"
#include "paintrecording.h"
#include "symbologytable_p.h"
#include "varnelbarcode.h"

#include "wrapperinternal.h"
#include "zintwrapper.h"
#include <QPainter>
#include <QTransform>

#include <QImage>
#include <QPointF>
#include <QSize>
#include <QTransform>
#include <memory>

// What the library's own tools reach of VarnelBarcode beyond its public calls.
struct VarnelBarcodeInternal {
    // The two ways moduleWidthToFit has to the module width: worked out from the size's parts
    // (-1 where it cannot be), and the search that stands in where it cannot.
    static double solvedModuleWidthToFit(const VarnelBarcode& barcode, const QSizeF& size);
    static double searchedModuleWidthToFit(const VarnelBarcode& barcode, const QSizeF& size);
};

// The whole of UTF-8 bytes as text, NUL characters included.
QString wholeUtf8(const QByteArray& bytes);

// text where UTF-8 cannot hold it, null where it can.
QString unencodable(const QString& text);

// Whether both sides of a size are finite numbers.
bool isFiniteSize(const QSizeF& size);

// The extra space a quiet zone adds around the painted layout, drawing units.
struct Margins {
    double left = 0;
    double right = 0;
    double top = 0;
    double bottom = 0;
};

// Everything beside the barcode's own settings that decides what a painting gives the device:
// where and how large, the device transform, and the kind and size of device.
struct PaintKey {
    QPointF topLeft;
    double moduleWidth = 0;
    QTransform transform;
    int engine = -1;
    QSize device;
    qreal pixelRatio = 0;
    // Texts in points are drawn scaled by it.
    int resolution = 0;
    // Postal bars are their standard's millimetres high at so many units a millimetre; 0 for
    // libzint's heights in modules.
    double unitsPerMM = 0;

    bool operator==(const PaintKey& o) const
    {
        return topLeft == o.topLeft && moduleWidth == o.moduleWidth && transform == o.transform &&
               engine == o.engine && device == o.device && pixelRatio == o.pixelRatio &&
               resolution == o.resolution && unitsPerMM == o.unitsPerMM;
    }
};

class VarnelBarcodePrivate
{
public:
    VarnelBarcodePrivate();
    VarnelBarcodePrivate(const VarnelBarcodePrivate& other)
        : settings(other.settings), unencodableText(other.unencodableText),
          unencodablePrimary(other.unencodablePrimary), symbology(other.symbology),
          quietZone(other.quietZone), barHeight(other.barHeight), snapping(other.snapping),
          orientation(other.orientation)
    {
    }

    void changed()
    {
        stale = true;
        keptLayout.valid = false;
        fitFor = QSizeF();
        forgetPainting();
    }
    void forgetPainting() const { painted = false; }
    template <typename T> void set(T ZintSettings::*field, const T& value)
    {
        settings.*field = value;
        changed();
    }
    // The content and the input mode it is read in; the mode's flags stay, but for the
    // parentheses of GS1 data, which the content's first character selects.
    void setContent(int mode, const QByteArray& data)
    {
        const int kept = settings.inputMode & ~kInputModeMask & ~GS1PARENS_MODE;
        settings.inputMode = mode | kept;
        set(&ZintSettings::data, data);
    }
    void setInputFlag(int flag, bool on)
    {
        set(&ZintSettings::inputMode, on ? settings.inputMode | flag : settings.inputMode & ~flag);
    }

    bool isValid() const
    {
        encodeIfStale();
        return failure.isEmpty();
    }
    QString errorText() const
    {
        encodeIfStale();
        return failure;
    }

    // Sizes are bounded by an extent: a few million drawing units for a size asked alone, a few
    // million device pixels for a painting, whatever the painter's scale.
    QSizeF naturalSize(double moduleWidth) const;
    QSizeF naturalSize(double moduleWidth, double extent) const;
    double moduleWidthToFit(const QSizeF& size) const;
    double moduleWidthToFit(const QSizeF& size, double extent) const;
    bool snapsOn(const QPainter* painter) const;
    double imageModuleWidth(double moduleWidth) const;
    void paintAt(QPainter* painter, QPointF topLeft, double moduleWidth) const;
    void paintUnturnedAt(QPainter* painter, QPointF topLeft, double moduleWidth) const;
    void paintSymbol(QPainter* painter, const QPointF& topLeft, double moduleWidth) const;
    void paintFitted(QPainter* painter, const QRectF& rect) const;
    QImage filledImage(const QSize& size) const;
    // The bar height in modules: the caller's, or else the symbology's standard one.
    double barModules() const;
    // The background colour's brush; none for an invalid colour, which the barcode refuses.
    QBrush backgroundBrush() const;

    // The caller's settings in the wrapper's own record, whose defaults are the barcode's.
    ZintSettings settings;
    // What setText and setPrimaryMessage were given where UTF-8 cannot hold it (a lone
    // surrogate): read back as given and refused, never encoded with a character replaced.
    QString unencodableText;
    QString unencodablePrimary;
    VarnelBarcode::Symbology symbology = VarnelBarcode::Symbology::Code128;
    bool quietZone = true;
    // 0 until the caller sets one.
    double barHeight = 0;
    VarnelBarcode::PixelSnapping snapping = VarnelBarcode::PixelSnapping::Automatic;
    // Degrees clockwise: 0, 90, 180 or 270.
    int orientation = 0;
    // Drawing units a millimetre while the sizes and paintings in progress are in millimetres,
    // else 0: postal bars then have their standard's heights, whatever the module width. Set
    // while an InMillimetres lives.
    mutable double unitsPerMM = 0;

    // Sizes as the turned symbol has them.
    QSizeF turned(const QSizeF& size) const { return orientation % 180 ? size.transposed() : size; }
    // Paints with paint, given the rectangle of the symbol's own frame, with the painter turned
    // so that the frame lands on rect, which has the turned size.
    template <typename Paint> void inFrame(QPainter* painter, const QRectF& rect, Paint paint) const
    {
        if (orientation == 0) {
            paint(rect);
            return;
        }
        painter->save();
        painter->setTransform(turnOnto(rect), true);
        paint(QRectF(QPointF(0, 0), turned(rect.size())));
        painter->restore();
    }
    QTransform turnOnto(const QRectF& rect) const;

private:
    friend struct VarnelBarcodeInternal;
    void encodeIfStale() const;
    QString refusal() const;
    // What the wrapper encodes for the symbology's row, or why nothing is encoded.
    struct Encoding {
        ZintSettings settings;
        QString refusal;
        QuietZone zone;
    };
    Encoding encoding(const SymbologyRow& row) const;
    QuietZone zone() const;
    QSizeF layoutSize(double moduleWidth) const;
    FixedRowHeights fixedRowHeights() const;
    Margins margins(double moduleWidth, const QSizeF& layout) const;
    QSizeF sizeWithZone(double moduleWidth) const;
    struct Overshoot {
        double by;
        bool fits;
    };
    Overshoot overshoot(double moduleWidth, const QSizeF& bound) const;
    double solvedModuleWidth(const QSizeF& bound, double extent) const;
    double searchedModuleWidth(const QSizeF& bound, double extent) const;

    // Encoded once after each change and reused for every size and painting after that.
    mutable std::unique_ptr<ZintWrapper> wrapper;
    mutable bool stale = true;
    mutable QString failure;
    mutable QuietZone encodedZone{0, 0, 0, 0};
    // The bar height in modules, looked up once an encode rather than at every step of a fit.
    mutable double encodedBarModules = kDefaultBarHeight;
    // The symbology's postal bar heights, looked up once an encode.
    mutable PostalHeights encodedPostal;
    // The symbol's columns, and whether it has an EAN or UPC layout, asked for at every step of a
    // fit: known once an encode.
    mutable int encodedColumns = 0;
    mutable bool encodedInLayout = false;
    // The last layout worked out, for which the wrapper is set: the painting after a fit asks for
    // the width its size was taken at again, and so does every repaint.
    struct KeptLayout {
        double moduleWidth = 0;
        double unitsPerMM = 0;
        QSizeF size;
        bool valid = false;
    };
    mutable KeptLayout keptLayout;
    // The last fit, as a repaint at the same size asks for it again.
    mutable QSizeF fitFor;
    mutable double fitExtent = 0;
    mutable double fitModule = 0;
    // The last painting as the device got it: a repaint in the same place, as a widget's or an
    // item's paint event asks for it, gives it again. Painted is whether paintedFor holds the last
    // painting's key, recorded whether that painting is the one recorded.
    mutable PaintRecording painting;
    mutable PaintKey paintedFor;
    mutable bool painted = false;
    mutable bool recorded = false;
};

// While one lives, the barcode's sizes and paintings are in millimetres, at unitsPerMM drawing
// units a millimetre (1/96 inch a unit, unless a caller tells its resolution).
class InMillimetres
{
public:
    explicit InMillimetres(const VarnelBarcodePrivate& d,
                           double unitsPerMM = kUnitsPerInch / kMillimetresPerInch)
        : d(d), before(d.unitsPerMM)
    {
        d.unitsPerMM = unitsPerMM;
    }
    ~InMillimetres() { d.unitsPerMM = before; }
    InMillimetres(const InMillimetres&) = delete;
    InMillimetres& operator=(const InMillimetres&) = delete;

private:
    const VarnelBarcodePrivate& d;
    double before;
};

#endif

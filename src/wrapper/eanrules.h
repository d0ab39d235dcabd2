// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_EANRULES_H
#define VARNEL_EANRULES_H

#include <QtGlobal>

class QByteArray;
class QString;

// The rules of the EAN and UPC layouts, in one place: which layout data of a length takes, the
// margin beside the bars, and how an EAN or UPC composite's matrix divides into rows.

// The layouts of the EAN symbology, as ZintSettings::eanVariant and libzint's option hold them.
enum EanVariant : qint32 {
    EanAddOn2 = 0,
    EanAddOn5 = 1,
    Ean8 = 2,
    Ean13 = 3,
};

// Whether a variant is one of the four; other numbers have no layout.
inline bool isEanVariant(int variant)
{
    return variant >= EanAddOn2 && variant <= Ean13;
}

// Whether a variant has a guarded layout (EAN-8, EAN-13), the add-ons being a plain row of bars.
inline bool hasGuardedLayout(int variant)
{
    return variant == Ean8 || variant == Ean13;
}

// Characters of data each layout takes: EAN-8 and EAN-13 exactly, an add-on up to its count.
constexpr int kAddOn2Length = 2;
constexpr int kAddOn5Length = 5;
constexpr int kEan8Length = 7;
constexpr int kEan13Length = 12;

// Data counted in characters up to the first zero byte, as the length rules count it.
int eanCharacterCount(const QByteArray& data);
// The one length rule of the EAN layouts: whether data fits the variant.
bool eanLengthFits(int variant, const QByteArray& data);
// The variant that data of this many characters takes; other lengths keep EAN-13, whose length
// rule then refuses them.
EanVariant eanVariantForLength(int characters);

// What the EAN painters show, and the natural size measures, for data of the wrong length.
inline constexpr char kEanLengthError[] = "error: Invalid Length Input!";
// What the EAN composite painter shows for a primary message that no EAN layout takes.
inline constexpr char kLinearLengthError[] = "error: Invalid Length Input in Linear Component!";

// EAN and UPC digits as people type them, with their check digit: EAN-13 of 13 digits, EAN-8 of
// 8, UPC-A of 12 and UPC-E of 8 (number system, six digits, check digit).
enum class CheckedCode { Ean, UpcA, UpcE };
// The digits without their check digit when data holds one, data unchanged otherwise. When the
// check digit is wrong, failure says which digit was expected.
QByteArray withoutCheckDigit(CheckedCode code, const QByteArray& data, QString* failure);

namespace eanupc
{
// Light modules that the EAN-8, EAN-13, UPC-A and UPC-E layouts leave on each side of the
// matrix; the digits outside the bars and the quiet-zone marks lie in them.
constexpr int kMargin = 10;

// How wide the margins beside the bars are: left and right modules from the matrix's edges by
// default, the frame's own; where widenForText, left and right modules from the linear row's
// bars (the zone a composite's matrix may lie in), and as wide as the digits and marks there.
struct MarginRule {
    double left = kMargin;
    double right = kMargin;
    bool widenForText = false;
};

// The margins of one painting in drawing units: beside the matrix, and the zones beside the
// linear row's bars that the digits and marks outside the bars are written into.
struct Margins {
    double left = 0;
    double right = 0;
    double zoneLeft = 0;
    double zoneRight = 0;
};

// How an EAN or UPC composite's matrix divides: composite rows, then up to three separator rows,
// then the linear row last. A matrix of fewer than four rows has no composite rows and only the
// separator rows that lie above its last row, so nothing is read outside it.
struct CompositeStack {
    int composite;
    int separators;
    int linear;
};

inline CompositeStack compositeStack(int rows)
{
    return {qMax(rows - 4, 0), qBound(0, rows - 1, 3), rows - 1};
}
} // namespace eanupc

#endif

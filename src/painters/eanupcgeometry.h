// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_EANUPCGEOMETRY_H
#define VARNEL_EANUPCGEOMETRY_H

#include "eanrules.h"
#include "zintwrapper.h"

#include <QVector>

// The frame that EAN-8, EAN-13, UPC-A, UPC-E and their composites share: the matrix kMargin in
// from the area's left edge, guard bars lengthened below the others, digits in zones under them.
// A layout is data; one painter draws every one of them.
namespace eanupc
{

// Columns counted from the linear row's first bar, bounds included.
struct GuardRange {
    int first;
    int last;
};

enum class Anchor { FirstBar, AreaLeft };
enum class ZoneFont { Text, Small };
enum class Shown { Always, WithQuietZoneMarks };
// Whether a zone fills one of the margins beside the bars, which its width then follows.
enum class InMargin { No, Left, Right };

struct TextZone {
    Anchor anchor;
    int left;         // modules from the anchor
    int width;        // modules
    int flags;        // Qt alignment
    int start;        // first character of libzint's text
    int count;        // characters; -1 runs to the end
    const char* mark; // a quiet-zone mark's own text, instead of characters of the text
    ZoneFont font;
    Shown shown;
    InMargin margin;
};

struct Layout {
    QVector<GuardRange> guards;
    QVector<TextZone> zones;
    int columns; // of the linear row's bars

    bool isGuard(int column) const;
};

const Layout& ean8Layout();
const Layout& ean13Layout();
const Layout& upcALayout();
const Layout& upcELayout();
// The EAN layout that data's length and variant agree on, or none.
const Layout* eanLayoutFor(int variant, const QByteArray& data);

// What the painters read of one encoded symbol and of its wrapper.
struct Source {
    const ZintWrapper& wrapper;
    const ZintSettings& settings;
    const QBrush& brush;
    int rows;
    int columns;
    QString text;      // libzint's text, one Latin-1 character per byte
    double textHeight; // of a line of the text font
    Margins margins;   // beside the bars
};

// Where the linear row of a symbol lies in the matrix and in the area.
struct LinearRow {
    int row;
    int firstBar; // column of the first bar, K
    double top;
};

// m = W / (C + 2 kMargin): the columns and both margins fill the width.
double moduleWidthFor(double width, int columns);

// The fitting rule of the plain EAN-8, EAN-13, UPC-A and UPC-E symbols.
// textHeight is the height of a line of the text font.
FitPair fitGuardedSymbol(double width, double height, int columns, const ZintSettings& settings,
                         double textHeight);

// Column of the first dark module of a row; 0 for a row without one.
int firstDarkColumn(const Source& source, int row);

// Every dark module of a row, one module wide and height high.
void paintModuleRow(QPainter* painter, const Source& source, int row, double top, double height);

// The bars of the linear row with the layout's guards lengthened, then its text zones.
void paintLinearRow(QPainter* painter, const Source& source, const Layout& layout,
                    const LinearRow& linear);

} // namespace eanupc

#endif

// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_POSTAL_H
#define VARNEL_TEST_POSTAL_H

#include "varnelbarcode.h"

#include <QMetaType>
#include <QString>
#include <QVector>

// A postal standard's bars: a full bar, an ascender and a descender (reaching from the top and
// from the bottom to the far edge of the tracker) and a tracker, 0 for a kind it lacks, in
// millimetres as the standard gives them; and the module of its pitch, at which libzint's
// compliant heights in modules are the same. DAFT has no standard: its heights are libzint's
// in modules. With a sample that libzint encodes.
struct PostalStandard {
    VarnelBarcode::Symbology symbology;
    QString text;
    double moduleMM;
    double full, ascender, tracker, descender;
    bool inModules = false;
};
Q_DECLARE_METATYPE(PostalStandard)

QVector<PostalStandard> postalStandards();

// The sample of a postal symbology's standard; empty for another symbology.
QString postalSample(VarnelBarcode::Symbology symbology);

// A bar's top and bottom edge from the symbol's top.
struct BarEdges {
    double top;
    double bottom;
};

// The kinds of bar of a standard that it has, at a module width, in millimetres.
QVector<BarEdges> barKinds(const PostalStandard& p, double moduleMM);

// What is amiss with bars painted of the kinds, their edges within tolerance: a bar of no kind,
// or no full bar or no other kind, which every sample has; empty when nothing is.
QString barsAmiss(const QVector<BarEdges>& bars, const QVector<BarEdges>& kinds, double tolerance);

#endif

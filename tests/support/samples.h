// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_SAMPLES_H
#define VARNEL_TEST_SAMPLES_H

#include "varnelbarcode.h"

#include <QImage>
#include <QMetaType>
#include <QString>
#include <QVector>
#include <functional>

enum class Reader { Zxing, Zbar };

// One readable sample of a symbology: the content, the linear part of a composite, and what the
// reader returns for it.
struct Sample {
    VarnelBarcode::Symbology symbology;
    QString text;
    QString primary;
    QString expected;
    Reader reader = Reader::Zxing;
};
Q_DECLARE_METATYPE(Sample)

// A sample of every family that a reader reads, the several EAN layouts among them.
QVector<Sample> readableSamples();

VarnelBarcode barcodeOf(const Sample& sample);

class ZintWrapper;
// The wrapper set to the sample's symbology, content and layout, as its barcode sets its own.
void setUpWrapper(ZintWrapper* wrapper, const Sample& sample);

// What the sample's reader makes of the image: empty when it finds nothing.
QString read(const QImage& image, Reader reader);

// Calls add with a row name and each sample.
void addSampleRows(const std::function<void(const QByteArray&, const Sample&)>& add);
// A test's data of one column, "sample", and a row for each sample.
void addSampleTable();

#endif

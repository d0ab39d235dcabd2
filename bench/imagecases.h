// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_BENCH_IMAGECASES_H
#define VARNEL_BENCH_IMAGECASES_H

#include "floor.h"
#include "varnelbarcode.h"

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QStringList>
#include <map>
#include <string>
#include <vector>

// A first painting into a new image: VarnelBarcode::toImage by a barcode made for it, or by one
// barcode whose text changed since its last painting, alternating between two texts.
struct ImageCase {
    QString name;
    VarnelBarcode::Symbology symbology;
    QStringList texts; // two texts of the same length
    QSize size;
    bool changes = false;
    // Whether the module floor paints what the barcode paints: all but layouts whose bars are
    // not all as high (EAN's guard bars reach lower).
    bool moduleFloorPaintsSame = true;
};

std::vector<ImageCase> imageCases();

// What painting one of a case's texts consists of, taken from the barcode's own painting once.
class ImageFloor
{
public:
    ImageFloor(const ImageCase& benchCase, const QString& text);
    // Worked out without the library, for a program that must not touch it: a square-moduled
    // symbol black on white with a quiet zone of quietModules on each side, its modules the
    // largest whole pixels that fit, centred on the nearest pixel.
    ImageFloor(QSize size, int symbology, const QByteArray& data, int option1, int option2,
               int quietModules);

    // A new image filled with the background, the bare encode, then the painting's very fills
    // and texts.
    QImage replay() const;
    // A new image filled with the background, the bare encode, then one fill per dark run of
    // each row of the module matrix, with the painting's quiet zone and module size, and its
    // texts.
    QImage modules() const;

    // Whether the painting's symbol was found on whole pixels, so that the module floor knows
    // where it lies.
    bool isSound() const { return sound; }
    ZintSymbolPtr encodeBare() const;

private:
    QImage filledImage() const;

    QSize size;
    QColor background;
    QColor foreground;
    QByteArray data;
    int symbology = 0;
    int inputMode = 0;
    int option1 = 0;
    int option2 = 0;
    int option3 = 0;
    QByteArray primary;

    QVector<RecordedRect> rects;
    QVector<FloorText> texts;
    // Device pixels: the top-left corner of module (0, 0), a module's width and a row's height.
    QPoint origin;
    int module = 0;
    int rowHeight = 0;
    bool sound = false;
};

// Benchmarks name, name/floor and name/module floor for each case, each run iterations times
// when that is above 0, and the table of them.
void registerImageCases(const std::vector<ImageCase>& cases, int iterations);
void printImageTable(const std::vector<ImageCase>& cases,
                     const std::map<std::string, double>& microseconds);
// The faults of the registered cases' floors and of the peak case's, as the smoke run checks
// them.
QStringList imageFloorFaults();

// The peak-memory case: a QR code without text painted into a 1200x1200 image, by VarnelBarcode
// (which "barcode") or by the module floor, a Qt program that touches no font ("floor"). Returns
// the process's exit status.
int paintPeakImage(const QString& which);

#endif

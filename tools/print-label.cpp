// SPDX-License-Identifier: BSD-3-Clause
// print-label: the gallery's printed label, a PDF with an EAN-13 at 0.33 mm a module and a GS1
// DataBar composite at 0.264 mm, each measuring on paper what it is drawn at.

#include "measures_p.h"
#include "varnelbarcode.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <cstdio>

namespace
{

// The page is two symbols side by side with one margin around and between them. A wider module or
// a longer message has to fit these sides, since nothing below checks that the symbols stay on the
// page.
constexpr double kLabelWidthMM = 90;
constexpr double kLabelHeightMM = 27;
constexpr double kMarginMM = 3;
constexpr int kDotsPerInch = 1200;

// Keeps the fraction: at 1200 dots an inch, 3 mm is about 141.7 dots.
double dots(double mm)
{
    return mm * kDotsPerInch / kMillimetresPerInch;
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while the application object is constructed, so this has to
    // come first. A platform already set in the environment is kept; otherwise no display is
    // needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: print-label out.pdf\n");
        return 2;
    }
    VarnelBarcode ean(VarnelBarcode::Symbology::Ean, QStringLiteral("501234567890"));
    VarnelBarcode databar(VarnelBarcode::Symbology::DataBarOmniComposite,
                          QStringLiteral("[17]010200"));
    databar.setPrimaryMessage(QStringLiteral("0361234567890"));
    // Checked before the PDF writer exists, so data that cannot be encoded leaves the output path
    // untouched.
    if (!ean.isValid() || !databar.isValid()) {
        std::fprintf(stderr, "print-label: %s%s\n", qUtf8Printable(ean.errorText()),
                     qUtf8Printable(databar.errorText()));
        return 1;
    }
    QPdfWriter pdf(QString::fromLocal8Bit(argv[1]));
    pdf.setResolution(kDotsPerInch);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    pdf.setPageSize(QPageSize(QSizeF(kLabelWidthMM, kLabelHeightMM), QPageSize::Millimeter,
                              QString(), QPageSize::ExactMatch));
    pdf.setCreator(QStringLiteral("varnel print-label"));
    QPainter painter;
    if (!painter.begin(&pdf)) {
        std::fprintf(stderr, "print-label: cannot write %s\n", argv[1]);
        return 1;
    }
    painter.fillRect(QRectF(0, 0, pdf.width(), pdf.height()), Qt::white);
    ean.paintMM(&painter, QPointF(dots(kMarginMM), dots(kMarginMM)), 0.33);
    // Must use the module width painted above, or the gap between the symbols is no longer one
    // margin.
    const double eanWidth = ean.naturalSizeMM(0.33).width();
    databar.paintMM(&painter, QPointF(dots(2 * kMarginMM + eanWidth), dots(kMarginMM)), 0.264);
    if (!painter.end()) {
        std::fprintf(stderr, "print-label: cannot finish %s\n", argv[1]);
        return 1;
    }
    return 0;
}

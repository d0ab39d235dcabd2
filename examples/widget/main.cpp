// SPDX-License-Identifier: BSD-3-Clause
// A window with a line edit, a combo box of every symbology and a VarnelBarcodeWidget that shows
// the text in the chosen symbology, and Print to PDF at 0.33 mm a module.
// varnel-widget-example --pdf out.pdf [--text T] prints without showing the window.

#include <varnelbarcodewidget.h>

#include <QApplication>
#include <QComboBox>
#include <QCommandLineParser>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QVBoxLayout>
#include <cstdio>

namespace
{
// Encodes the text of the line edit in the symbology of the combo box, shows the result in the
// widget and prints it to a PDF. Each edit or new choice runs showBarcode(), which hands a fresh
// VarnelBarcode to the widget. Printing reads that barcode back from the widget, so page and
// window come from the same text and symbology. With --pdf the window is built but not shown: its
// constructor has already encoded the text, and main() prints without entering the event loop.
constexpr double kModuleMM = 0.33;

// The barcode alone on a page of its natural size at kModuleMM, with a margin of 5 mm.
bool printToPdf(const VarnelBarcode& barcode, const QString& path)
{
    const QSizeF size = barcode.naturalSizeMM(kModuleMM);
    // QSizeF counts as empty when either side is zero or less, so without a usable size no writer
    // is set up.
    if (size.isEmpty())
        return false;
    QPdfWriter pdf(path);
    // The extra 10 mm are the two 5 mm margins of each direction: a barcode of 30 by 20 mm gets a
    // page of 40 by 30 mm, and the origin used below is the corner inside the margins.
    pdf.setPageSize(QPageSize(size + QSizeF(10, 10), QPageSize::Millimeter));
    pdf.setPageMargins(QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter);
    QPainter painter;
    if (!painter.begin(&pdf))
        return false;
    barcode.paintMM(&painter, QPointF(0, 0), kModuleMM);
    return painter.end();
}

class Window : public QWidget
{
public:
    explicit Window(const QString& text)
    {
        auto* layout = new QVBoxLayout(this);
        edit->setText(text);
        // Each item carries its enum value as data, which showBarcode() reads back, so the labels
        // can change freely.
        for (VarnelBarcode::Symbology s : VarnelBarcode::symbologies())
            symbologies->addItem(VarnelBarcode::displayName(s), int(s));
        symbologies->setCurrentIndex(
            VarnelBarcode::symbologies().indexOf(VarnelBarcode::Symbology::QrCode));
        auto* print = new QPushButton(QStringLiteral("Print to PDF…"));
        layout->addWidget(edit);
        layout->addWidget(symbologies);
        layout->addWidget(widget, 1);
        layout->addWidget(error);
        layout->addWidget(print);
        // Connected after the fields are filled, so filling them encodes nothing; the call at the
        // constructor's end does it once.
        connect(edit, &QLineEdit::textChanged, this, &Window::showBarcode);
        connect(symbologies, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                &Window::showBarcode);
        connect(print, &QPushButton::clicked, this, [this] {
            const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Print to PDF"),
                                                              QStringLiteral("barcode.pdf"),
                                                              QStringLiteral("PDF (*.pdf)"));
            // An empty path means that the dialog was cancelled, which is no error.
            if (!path.isEmpty() && !printToPdf(widget->barcode(), path))
                error->setText(QStringLiteral("Cannot print to %1").arg(path));
        });
        showBarcode();
    }

    const VarnelBarcode& barcode() const { return widget->barcode(); }

private:
    void showBarcode()
    {
        const auto symbology = VarnelBarcode::Symbology(symbologies->currentData().toInt());
        widget->setBarcode(VarnelBarcode(symbology, edit->text()));
        error->setText(widget->barcode().errorText());
    }

    // Made without a parent; adding them to the window's layout gives them to the window, which
    // deletes them.
    QLineEdit* edit = new QLineEdit;
    QComboBox* symbologies = new QComboBox;
    VarnelBarcodeWidget* widget = new VarnelBarcodeWidget;
    QLabel* error = new QLabel;
};
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QCommandLineParser parser;
    const QCommandLineOption pdf(QStringLiteral("pdf"),
                                 QStringLiteral("Print to this PDF and quit."),
                                 QStringLiteral("file"));
    const QCommandLineOption text(QStringLiteral("text"), QStringLiteral("The text to encode."),
                                  QStringLiteral("text"), QStringLiteral("varnel"));
    parser.addOptions({pdf, text});
    parser.addHelpOption();
    parser.process(app);
    Window window(parser.value(text));
    if (parser.isSet(pdf)) {
        if (!printToPdf(window.barcode(), parser.value(pdf))) {
            std::fprintf(stderr, "varnel-widget-example: cannot print %s\n",
                         qUtf8Printable(parser.value(pdf)));
            return 1;
        }
        return 0;
    }
    window.resize(420, 480);
    window.show();
    return app.exec();
}

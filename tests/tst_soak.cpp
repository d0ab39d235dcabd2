// SPDX-License-Identifier: BSD-3-Clause
// A long run as a host application makes one: 100 000 paintings of every family with changing
// data, through the exported entry and the wrapper, and resident memory that stays flat.
// Labelled "soak" and left out of make check; run it with: VARNEL_SOAK=1 ctest -L soak
// VARNEL_SOAK_ITERATIONS shortens it, e.g. for a run under valgrind.

#include "varnel.h"
#include "zintwrapper.h"

#include <QPainter>
#include <QPixmap>
#include <QtTest>
#include <unistd.h>
#include <zint.h>

namespace
{

// Paints barcodes over and over and fails when resident memory at the end is 1 MiB or more above
// the figure taken after a warm-up. The table gives each symbology a function that makes its data
// from the call index, so no two neighbouring calls encode the same thing. The test's loop hands
// that index to a painter that takes the table's entries in turn, then the exported entry, all
// wrapper paintings sharing one image. Memory is read from the kernel's count of resident pages.
struct Family {
    int symbology;
    QByteArray (*data)(int i);
    QByteArray primary;
};

// The index times 7919, below 10^9, padded or cut to exactly count digits: i = 3 gives 23757, so
// "023757" for 6; i = 200 gives 1583800, cut to "583800". The product is taken in 64 bits because
// an int overflows once i passes about 271 000.
QByteArray digits(int i, int count)
{
    return QByteArray::number(qint64(i) * 7919 % 1000000000)
        .rightJustified(count, '0')
        .right(count);
}

QByteArray text(int i)
{
    return "soak " + QByteArray::number(i);
}

// Composite symbols take this and 8 digits as data; their linear part comes from the primary
// message in the table.
const QByteArray kComposite = "[21]A";

const Family kFamilies[] = {
    {BARCODE_CODE128, text, {}},
    {BARCODE_EANX, [](int i) { return digits(i, 12); }, {}},
    {BARCODE_UPCA, [](int i) { return digits(i, 11); }, {}},
    {BARCODE_UPCE, [](int i) { return "0" + digits(i, 6); }, {}},
    {BARCODE_PDF417, text, {}},
    {BARCODE_DATAMATRIX, text, {}},
    {BARCODE_RSS14STACK, [](int i) { return digits(i, 13); }, {}},
    {BARCODE_RSS_EXPSTACK, [](int i) { return "[01]12345678901231[10]" + digits(i, 6); }, {}},
    {BARCODE_EANX_CC, [](int i) { return kComposite + digits(i, 8); }, "123456789012"},
    {BARCODE_EAN128_CC, [](int i) { return kComposite + digits(i, 8); }, "[01]12345678901231"},
    {BARCODE_UPCE_CC, [](int i) { return kComposite + digits(i, 8); }, "1234567"},
    {BARCODE_RSS14STACK_CC, [](int i) { return kComposite + digits(i, 8); }, "1234567890123"},
};
constexpr int kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);

// Gives -1 when statm cannot be opened and 0 when its second field, the resident pages, is
// missing; the test's check for a positive figure catches both.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// One call of the entry for every family's turn of the wrapper, in turn.
void paintOnce(int i, QImage& image)
{
    // With 12 families there are 13 turns: i = 12 goes to the exported entry, i = 13 starts again
    // at Code 128.
    const int turn = i % (kFamilyCount + 1);
    if (turn == kFamilyCount) {
        QPixmap pixmap(48 + i % 16, 48);
        Varnel::generateVarnel(QStringLiteral("BEGIN:VCARD\nFN:Soak %1\nEND:VCARD\n").arg(i),
                               &pixmap);
        return;
    }
    const Family& family = kFamilies[turn];
    ZintWrapper w;
    w.setSymbology(family.symbology);
    w.setData(family.data(i));
    w.setPrimaryMessage(family.primary);
    // The fit sets the module size for this image, so it comes before render.
    w.fitToArea(image.width(), image.height());
    QPainter painter(&image);
    w.render(&painter, QRectF(image.rect()));
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void residentMemoryStaysFlat();
};

void TestSoak::residentMemoryStaysFlat()
{
    if (qEnvironmentVariableIsEmpty("VARNEL_SOAK"))
        QSKIP("a soak run; set VARNEL_SOAK=1");
    const int iterations = qEnvironmentVariableIsSet("VARNEL_SOAK_ITERATIONS")
                               ? qEnvironmentVariableIntValue("VARNEL_SOAK_ITERATIONS")
                               : 100000;
    // A tenth of a short run, 5000 calls at most: 20 000 iterations give 2000.
    const int warmUp = qMin(5000, iterations / 10);
    QImage image(160, 120, QImage::Format_RGB32);
    qint64 afterWarmUp = residentBytes();
    qint64 peak = 0;
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < iterations; ++i) {
        // Read before call number warmUp is painted, so exactly warmUp calls precede the baseline.
        if (i == warmUp)
            afterWarmUp = residentBytes();
        paintOnce(i, image);
        // Sampled for the message alone; the verdict uses only the baseline and the end.
        if (i % 1000 == 0)
            peak = qMax(peak, residentBytes());
    }
    const qint64 atEnd = residentBytes();
    const qint64 growth = atEnd - afterWarmUp;
    qInfo("%d calls in %lld ms; resident %lld KiB after warm-up, %lld KiB at the end, peak "
          "%lld KiB, growth %lld KiB",
          iterations, timer.elapsed(), afterWarmUp / 1024, atEnd / 1024, qMax(peak, atEnd) / 1024,
          growth / 1024);
#if defined(__SANITIZE_ADDRESS__)
    QSKIP("AddressSanitizer's quarantine holds freed memory; the figure means nothing here");
#endif
    QVERIFY(afterWarmUp > 0);
    // With 95 000 calls after the warm-up, a leak of 12 bytes in each would already exceed this
    // limit.
    QVERIFY2(growth < 1024 * 1024, "resident memory grew by 1 MiB or more");
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"

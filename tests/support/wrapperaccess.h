// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_WRAPPERACCESS_H
#define VARNEL_TEST_WRAPPERACCESS_H

#include "zintwrapper.h"

#include <QBrush>
#include <QByteArray>
#include <QFont>
#include <cstring>
#include <zint.h>

// The wrapper's private state, for tests that check it or set up a case that encoding alone
// cannot reach. Everything that touches the encoded symbol goes through symbol().
class ZintWrapperTestAccess
{
public:
    static zint_symbol* symbol(const ZintWrapper& w) { return w.symbol.get(); }

    static int lastError(const ZintWrapper& w) { return w.lastError; }
    static bool needsEncode(const ZintWrapper& w) { return w.needsEncode; }
    static QBrush foregroundBrush(const ZintWrapper& w) { return w.foregroundBrush; }
    static QBrush backgroundBrush(const ZintWrapper& w) { return w.backgroundBrush; }
    static QFont messageFont(const ZintWrapper& w) { return w.messageFont(); }
    static double barsOffset(const ZintWrapper& w) { return w.barsOffset; }
    static void setBarsOffset(ZintWrapper& w, double offset) { w.barsOffset = offset; }
    static double textWidth(const ZintWrapper& w) { return w.textWidth(); }
    static double textHeight(const ZintWrapper& w) { return w.textHeight(); }
    // Whether the wrapper measured its text font, which loads the font.
    static bool hasMeasuredText(const ZintWrapper& w)
    {
        return w.measured.width >= 0 || w.measuredHeight.height >= 0;
    }
    static QString humanReadableText(const ZintWrapper& w) { return w.humanReadableText(); }

    // Gives the encoded symbol a human-readable text, e.g. one libzint leaves empty.
    static void setText(const ZintWrapper& w, const QByteArray& text)
    {
        zint_symbol* s = symbol(w);
        qstrncpy(reinterpret_cast<char*>(s->text), text.constData(), sizeof s->text);
    }
    static void setRows(const ZintWrapper& w, int rows) { symbol(w)->rows = rows; }
    // Keeps only the last `count` rows of the matrix, moved to the top.
    static void keepLastRows(const ZintWrapper& w, int count)
    {
        zint_symbol* s = symbol(w);
        for (int r = 0; r < count; ++r)
            std::memcpy(s->encoded_data[r], s->encoded_data[s->rows - count + r],
                        sizeof s->encoded_data[r]);
        s->rows = count;
    }
};

#endif

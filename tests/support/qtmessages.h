// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_TEST_QTMESSAGES_H
#define VARNEL_TEST_QTMESSAGES_H

#include <QString>
#include <QStringList>
#include <QtGlobal>

// While one lives, every Qt message is kept here in place of being printed, so that a test can
// fail on the messages its calls give, with their text. Under QT_FATAL_WARNINGS, as the suite
// runs, Qt aborts on a warning even so; run by hand, the test names it. One at a time; the
// handler before it is back when it ends.
class QtMessageCapture
{
public:
    QtMessageCapture();
    ~QtMessageCapture();
    QtMessageCapture(const QtMessageCapture&) = delete;
    QtMessageCapture& operator=(const QtMessageCapture&) = delete;

    // The messages kept since it began or was last cleared, and all of them in one line.
    QStringList messages() const;
    QString joined() const;
    bool isEmpty() const { return messages().isEmpty(); }
    void clear();

private:
    QtMessageHandler previous;
};

#endif

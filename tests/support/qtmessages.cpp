// SPDX-License-Identifier: BSD-3-Clause
#include "qtmessages.h"

namespace
{
// Diverts Qt's messages into one list shared by the whole process, as the handler is a plain
// function. Constructing a capture empties the list; destroying it restores the previous handler
// but keeps the list.
QStringList capturedMessages;

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    capturedMessages << message;
}
} // namespace

QtMessageCapture::QtMessageCapture() : previous(qInstallMessageHandler(captureMessage))
{
    capturedMessages.clear();
}

QtMessageCapture::~QtMessageCapture()
{
    qInstallMessageHandler(previous);
}

QStringList QtMessageCapture::messages() const
{
    return capturedMessages;
}

QString QtMessageCapture::joined() const
{
    return capturedMessages.join(QStringLiteral(" | "));
}

void QtMessageCapture::clear()
{
    capturedMessages.clear();
}

// SPDX-License-Identifier: BSD-3-Clause
#ifndef VARNEL_CARRIERMESSAGE_P_H
#define VARNEL_CARRIERMESSAGE_P_H

#include <QByteArray>
#include <QString>

// Why MaxiCode's primary message in mode (0 for the encoder's choice) is no structured carrier
// message the encoder takes as it is: a postcode padded with spaces to 9 characters or fewer,
// then a country code and a service class of 3 digits each. Empty where the mode takes none
// (4 to 6, or 0 without a primary message) or the message is sound.
QString carrierMessageRefusal(int mode, const QByteArray& primary);

#endif

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Handing a finished PDF document to a CUPS print queue.

#include <QString>

namespace numerello {

/// Queues the PDF file `file` on the CUPS printer `stampante` under the job title `titolo`.
/// Returns an empty text when the printer accepted the job, otherwise the reason it gave.
QString inviaAllaStampante(const QString& stampante, const QString& file, const QString& titolo);

}  // namespace numerello

// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every editable text field of the program pastes only clipboard data that holds text: Qt
// 6.4's text boxes read the first format of the data without looking whether there is one, and
// an empty clipboard then ends the program.

class QMimeData;
class QWidget;

namespace numerello {

/// Whether pasting or dropping this data can put text in a field: it holds non-empty text or
/// HTML.
bool testoUtilizzabile(const QMimeData* dati);

/// Makes `campo` (a line edit, a text box or any other text field) ignore paste keys, middle
/// clicks and drops while the data on offer holds no usable text; other pastes go on as usual.
/// The guard lives as long as the field.
void proteggiIncolla(QWidget* campo);

}  // namespace numerello

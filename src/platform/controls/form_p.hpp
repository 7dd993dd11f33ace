// Private to the platform's controls: not part of its interface.
#pragma once

class QWidget;

namespace zahlwerk {

// Tells the form that holds `widget` that it has been painted.
void NoteFormPainted(QWidget* widget);

}  // namespace zahlwerk

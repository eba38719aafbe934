#pragma once

#include <QFont>
#include <QRect>

class QWidget;

namespace vorel::app {

// The dialog font: "宋体" 9 pt, falling back to installed CJK fonts so that
// Chinese never renders as boxes where SimSun is missing.
QFont DialogFont();

// Dialog units scale with the dialog font, as on the originating platform:
// a horizontal unit is a quarter of the average character width, a vertical
// unit an eighth of the character height.
struct DialogBaseUnits {
    int x = 0;  // average character width in pixels
    int y = 0;  // character height in pixels
};

DialogBaseUnits BaseUnitsOf(const QFont& font);

// A rectangle given in dialog units, in pixels (rounded to nearest).
QRect ToPixels(const DialogBaseUnits& units, int x, int y, int width, int height);

struct ControlTemplate;

// Gives a control its template geometry and, when it has an id, the id as its
// object name (so "1010" finds edit field 1010).
void PlaceControl(QWidget& control, const ControlTemplate& entry, const DialogBaseUnits& units);

}  // namespace vorel::app

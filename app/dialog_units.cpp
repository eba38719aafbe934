#include "dialog_units.h"

#include "dialog_layout.h"

#include <QFontMetrics>
#include <QWidget>
#include <QStringList>

namespace vorel::app {
namespace {

// The originating platform averages over the Latin letters.
constexpr const char* kAverageSample = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr int kAverageSampleLength = 52;

// value * numerator / denominator, rounded half away from zero.
int ScaleRounded(int value, int numerator, int denominator) {
    const long long product = static_cast<long long>(value) * numerator;
    const long long half = denominator / 2;
    return static_cast<int>(product >= 0 ? (product + half) / denominator : (product - half) / denominator);
}

}  // namespace

QFont DialogFont() {
    QFont font;
    // SimSun first (under both of its names), then the closest installed faces:
    // a serif CJK face is nearest to SimSun's Song style.
    font.setFamilies({QStringLiteral("宋体"), QStringLiteral("SimSun"), QStringLiteral("Noto Serif CJK SC"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("WenQuanYi Micro Hei")});
    font.setPointSize(9);
    return font;
}

DialogBaseUnits BaseUnitsOf(const QFont& font) {
    const QFontMetrics metrics(font);
    const int sampleWidth = metrics.horizontalAdvance(QString::fromLatin1(kAverageSample));
    return {ScaleRounded(sampleWidth, 1, kAverageSampleLength), metrics.height()};
}

QRect ToPixels(const DialogBaseUnits& units, int x, int y, int width, int height) {
    return {ScaleRounded(x, units.x, 4), ScaleRounded(y, units.y, 8), ScaleRounded(width, units.x, 4),
            ScaleRounded(height, units.y, 8)};
}

void PlaceControl(QWidget& control, const ControlTemplate& entry, const DialogBaseUnits& units) {
    control.setGeometry(ToPixels(units, entry.x, entry.y, entry.width, entry.height));
    // Set on each control: a platform theme may give fields a font of their own.
    control.setFont(DialogFont());
    if (entry.id != kIdStatic) control.setObjectName(QString::number(entry.id));
}

}  // namespace vorel::app

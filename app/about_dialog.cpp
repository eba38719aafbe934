#include "about_dialog.h"

#include "app_resources.h"
#include "dialog_layout.h"
#include "dialog_units.h"
#include "texts.h"

#include <QLabel>
#include <QPushButton>

namespace vorel::app {
CAboutDialog::CAboutDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(kAboutCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFont(DialogFont());
    const DialogBaseUnits units = BaseUnitsOf(font());
    setFixedSize(ToPixels(units, 0, 0, kAboutDialogWidth, kAboutDialogHeight).size());

    for (const ControlTemplate& entry : kAboutDialogControls) {
        switch (entry.kind) {
        case ControlKind::Icon: {
            auto* icon = new QLabel(this);
            PlaceControl(*icon, entry, units);
            // The icon keeps its own size at the control's corner, as a static icon does.
            const int side = ToPixels(units, 0, 0, 20, 0).width();
            icon->resize(side, side);
            icon->setPixmap(AppIcon().pixmap(side, side));
            break;
        }
        case ControlKind::StaticText: {
            const QString text = *entry.text ? QString::fromUtf8(entry.text) : AboutLine();
            auto* label = new QLabel(text, this);
            label->setTextFormat(Qt::PlainText);  // no prefix processing
            PlaceControl(*label, entry, units);
            break;
        }
        case ControlKind::DefaultPushButton: {
            auto* ok = new QPushButton(QString::fromUtf8(entry.text), this);
            PlaceControl(*ok, entry, units);
            ok->setDefault(true);
            ok->setFocus();
            connect(ok, &QPushButton::clicked, this, &QDialog::accept);
            break;
        }
        default:
            break;
        }
    }
}

}  // namespace vorel::app

#include "sSkinManager.h"

#include "sSkinStyle.h"

#include <QApplication>
#include <QFont>

#include <memory>

namespace {

// The program's windows cast the skin's shadow where the desktop can show it.
constexpr bool extendedBordersSetting = true;

} // namespace

TsSkinManager::TsSkinManager(QObject* owner) : QObject(owner) {
    setObjectName(QStringLiteral("sSkinManager1"));
}

const TsSkin& TsSkinManager::skin() const {
    return TsSkinStyle::skinOf(QApplication::style());
}

void TsSkinManager::install(const QString& face, int pixelSize) {
    // The skin ships inside the program: there is no outside skin format to
    // look for.
    auto skin = std::make_shared<TsSkin>(internalSkin());
    skin->extendedBorders = extendedBordersSetting;
    TsSkinStyle::install(skin);
    // The whole program speaks in the layout's face (the window, the class
    // list's popup, the error box). Set before any control exists, none is
    // first laid out in the desktop's face, which under Wine alone costs a
    // font search. The face is resolved here once, so the toolkit never
    // searches its fallbacks for a missing one. Every text of the window is
    // bold, so the application's font is too: the regular face, which only
    // the error box speaks, is not loaded before the first frame.
    QFont font(skin->fontFamily(face));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    QApplication::setFont(font);
}

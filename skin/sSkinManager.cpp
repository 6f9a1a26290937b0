#include "sSkinManager.h"

#include "sSkinStyle.h"

#include <QWidget>

#include <memory>
#include <utility>

TsSkinManager::TsSkinManager(QWidget* owner) : QObject(owner) {
    setObjectName(QStringLiteral("sSkinManager1"));
    // The skin ships inside the program: there is no outside skin format to
    // look for, so the skin directory is kept as a setting only.
    TsSkin skin = internalSkin();
    skin.extendedBorders = extendedBorders_;
    skin_ = std::make_shared<const TsSkin>(std::move(skin));
    // Message boxes and popups belong to the skin too, so the look goes
    // application wide, before the form's controls exist to be polished.
    apply();
}

void TsSkinManager::apply() const {
    TsSkinStyle::install(skin_);
}

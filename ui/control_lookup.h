#pragma once

// Finding the window's controls by their layout names, checked: a name the
// layout lacks does not compile where it is a constant, and a control that is
// missing or of another kind at run time throws with its name.

#include "layout.h"
#include "sControls.h"

#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>
#include <string_view>

namespace zarvin::layout {

// The layout's kind that a control class is made for.
template <class T> struct KindOf;
template <> struct KindOf<TsGroupBox> { static constexpr Kind value = Kind::GroupBox; };
template <> struct KindOf<TsLabel> { static constexpr Kind value = Kind::Label; };
template <> struct KindOf<TsEdit> { static constexpr Kind value = Kind::Edit; };
template <> struct KindOf<TsComboBox> { static constexpr Kind value = Kind::ComboBox; };
template <> struct KindOf<TsButton> { static constexpr Kind value = Kind::Button; };

// The control named `name` under `root`, as a T (QWidget for any kind).
template <class T = QWidget> T* findControl(const QObject* root, std::string_view name) {
    const QString objectName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    QObject* found = root->findChild<QObject*>(objectName);
    if (!found)
        throw std::logic_error("the window has no control " + std::string(name));
    T* control = qobject_cast<T*>(found);
    if (!control)
        throw std::logic_error("the control " + std::string(name) + " is not a " +
                               T::staticMetaObject.className());
    return control;
}

// The control that plays `role` under `root`.
template <class T = QWidget> T* findControl(const QObject* root, Role role) {
    return findControl<T>(root, controlFor(role).name);
}

} // namespace zarvin::layout

/*
 * Checks what Qt's accessibility layer reports for the shown form. It covers each input's role,
 * name, value and label relation, and whether the layout's spelled role names and roles reach the
 * labelled controls. It also checks how the buttons and the summary read after Accept, and whether
 * the error box exposes its message and its OK button.
 */
#include "error_display.h"
#include "exception.h"
#include "gui_support.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <QAccessible>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

using namespace zarvin;
using namespace zarvin::testing;

namespace {

// Qt's accessible wrapper for the object, or nullptr when there is none; the first test asserts it
// is present before using it.
QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

TEST(Accessibility, EveryFieldIsNamedAfterItsLabel) {
    const auto form = showForm();
    struct Case {
        QWidget* control;
        TsLabel* label;
        const char* name;
        QAccessible::Role role;
        const char* value;
    };
    // The values are the form's start state: warrior chosen, level 1, the four stats at 5 and the
    // three output edits empty until Accept.
    const Case cases[] = {
        {form->sComboBox1, form->sLabel6, "Класс", QAccessible::ComboBox, "Воин"},
        {form->sEdit1, form->sLabel1, "Уровень", QAccessible::EditableText, "1"},
        {form->sEdit6, form->sLabel8, "ЖС", QAccessible::EditableText, ""},
        {form->sEdit7, form->sLabel9, "МЭ", QAccessible::EditableText, ""},
        {form->sEdit8, form->sLabel7, "Доступно", QAccessible::EditableText, ""},
        {form->sEdit2, form->sLabel2, "Выносливость", QAccessible::EditableText, "5"},
        {form->sEdit3, form->sLabel3, "Сила", QAccessible::EditableText, "5"},
        {form->sEdit4, form->sLabel4, "Интелект", QAccessible::EditableText, "5"},
        {form->sEdit5, form->sLabel5, "Ловкость", QAccessible::EditableText, "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QAccessibleInterface* iface = accessible(c.control);
        ASSERT_NE(iface, nullptr);
        EXPECT_EQ(iface->role(), c.role);
        EXPECT_EQ(c.control->accessibleName(), QString::fromUtf8(c.name));
        // On Linux a list reads its value as its name, and the label as a relation.
        if (c.role != QAccessible::ComboBox) {
            EXPECT_EQ(iface->text(QAccessible::Name), QString::fromUtf8(c.name));
        }
        EXPECT_EQ(iface->text(QAccessible::Value), QString::fromUtf8(c.value));
        // The control counts as labelled when any of its Label relations points at the expected
        // label widget.
        bool labelled = false;
        for (const auto& [other, relation] : iface->relations(QAccessible::Label))
            labelled |= other->object() == c.label;
        EXPECT_TRUE(labelled);
    }
    // The free-points edit is written only by the program, and it reads as disabled.
    EXPECT_TRUE(accessible(form->sEdit8)->state().disabled);
}

// The page, the link and the native oracle know a field by its role's
// spelled name: each name finds the field its label names.
TEST(Accessibility, EachRoleNameFindsTheFieldItsLabelNames) {
    const auto form = showForm();
    // Spelled role names, as the page and the link use them, each paired with the label text its
    // control must carry.
    const std::pair<std::string_view, const char*> cases[] = {
        {"classList", "Класс"}, {"level", "Уровень"},       {"lifeForce", "ЖС"},
        {"magicEnergy", "МЭ"},  {"freePoints", "Доступно"}, {"endurance", "Выносливость"},
        {"strength", "Сила"},   {"intellect", "Интелект"},  {"agility", "Ловкость"},
    };
    const auto& names = layout::roleNames;
    for (const auto& [name, label] : cases) {
        SCOPED_TRACE(std::string(name));
        // The role is looked up by its spelled name; a name missing from layout::roleNames fails
        // the case before playing is called.
        const auto named = std::find_if(names.begin(), names.end(),
                                        [&](const layout::RoleName& r) { return r.name == name; });
        ASSERT_NE(named, names.end());
        EXPECT_EQ(playing(*form, named->role)->accessibleName(), QString::fromUtf8(label));
    }
}

// The window, its tests and the page find the fields by role; each role is
// the control the user knows by its label, so a role moved in the layout
// fails here whatever else follows it.
TEST(Accessibility, RolesAreTheLabelledControls) {
    using layout::Role;
    const auto form = showForm();
    const std::pair<Role, QWidget*> cases[] = {
        {Role::ClassList, form->sComboBox1}, {Role::Level, form->sEdit1},
        {Role::Endurance, form->sEdit2},     {Role::Strength, form->sEdit3},
        {Role::Intellect, form->sEdit4},     {Role::Agility, form->sEdit5},
        {Role::LifeForce, form->sEdit6},     {Role::MagicEnergy, form->sEdit7},
        {Role::FreePoints, form->sEdit8},    {Role::Summary, form->sLabel10},
        {Role::Accept, form->sButton1},      {Role::Reset, form->sButton2},
    };
    // Each entry in layout::roleNames must have a row here, so a role added to the layout without
    // a row fails.
    ASSERT_EQ(std::size(cases), layout::roleNames.size());
    for (const auto& [role, control] : cases) {
        SCOPED_TRACE(std::string(layout::roleName(role).name));
        EXPECT_EQ(playing(*form, role), control);
    }
    // A control that is not there, or not of the kind asked for, is named.
    const auto failure = [&](auto lookup) -> std::string {
        try {
            lookup();
        } catch (const std::logic_error& e) {
            return e.what();
        }
        return "no failure";
    };
    // findControl<T> names a missing object; for a control that is present but of another class,
    // the message names the control and the type asked for.
    EXPECT_EQ(failure([&] { layout::findControl<TsEdit>(form.get(), "sEdit9"); }),
              "the window has no control sEdit9");
    EXPECT_EQ(failure([&] { layout::findControl<TsEdit>(form.get(), "sButton1"); }),
              "the control sButton1 is not a TsEdit");
}

TEST(Accessibility, ButtonsAndSummaryReadAsText) {
    const auto form = showForm();
    // Each button reads as a Button whose accessible name is its own caption text.
    for (TsButton* button : {form->sButton1, form->sButton2}) {
        QAccessibleInterface* iface = accessible(button);
        EXPECT_EQ(iface->role(), QAccessible::Button);
        EXPECT_EQ(iface->text(QAccessible::Name), button->text());
    }
    // Accept at start fills the summary and the outputs with the warrior's figures, so the texts
    // checked below are not empty.
    QTest::mouseClick(form->sButton1, Qt::LeftButton);
    QAccessibleInterface* summary = accessible(form->sLabel10);
    EXPECT_EQ(summary->role(), QAccessible::StaticText);
    // The summary's accessible name is its whole caption, the multi-line text with its tabs.
    EXPECT_EQ(summary->text(QAccessible::Name), form->sLabel10->caption());
    EXPECT_TRUE(
        summary->text(QAccessible::Name).startsWith(QStringLiteral("Физическая атака:\t1\n")));
    EXPECT_EQ(summary->text(QAccessible::Description), QStringLiteral("Другое"));
    EXPECT_EQ(accessible(form->sEdit6)->text(QAccessible::Value), QStringLiteral("75"));
}

// Collects every text of an accessible subtree.
void allTexts(QAccessibleInterface* iface, QStringList& into) {
    for (QAccessible::Text t : {QAccessible::Name, QAccessible::Value, QAccessible::Description})
        into << iface->text(t);
    for (int i = 0; i < iface->childCount(); ++i)
        allTexts(iface->child(i), into);
}

TEST(Accessibility, ErrorBoxExposesItsText) {
    QStringList texts;
    QAccessible::Role role = QAccessible::NoRole;
    // whileErrorBoxOpen runs the first callable and calls the second with the box while it is
    // still open, so the role and texts are read then.
    const SeenBox box = whileErrorBoxOpen([] { ShowException(EConvertError(notAnInteger("abc"))); },
                                          [&](TsMessageBox* messageBox) {
                                              QAccessibleInterface* iface = accessible(messageBox);
                                              role = iface->role();
                                              allTexts(iface, texts);
                                          });
    ASSERT_TRUE(box.shown);
    // Either role passes; the test asks only that the box reads as an alert or a dialog.
    EXPECT_TRUE(role == QAccessible::AlertMessage || role == QAccessible::Dialog);
    EXPECT_TRUE(texts.contains(QString::fromStdString(notAnIntegerShown("abc"))));
    EXPECT_TRUE(texts.contains(QStringLiteral("OK")));
}

} // namespace

#include "character.h"
#include "exception.h"
#include "gui_support.h"
#include "sSkinManager.h"
#include "sSkinStyle.h"
#include "summary.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>
#include <QTemporaryFile>

#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <limits>
#include <utility>

using namespace zarvin::testing;

namespace {

// The window's controls as the user meets them: every widget inside the
// client area that carries a layout name (sEdit1, sLabel2...), outer ones
// first; Qt's own inner parts have none.
QList<QWidget*> controlsOf(const TForm1& form) {
    QList<QWidget*> controls;
    for (QWidget* w : form.clientArea()->findChildren<QWidget*>())
        if (w->objectName().startsWith(u's') && !w->isWindow())
            controls << w;
    return controls;
}

// What the user sees at start.
TEST(MainWindow, StartsWithTheStartingValues) {
    const auto form = showForm();
    // Level, endurance, strength, intellect, agility, ЖС, МЭ, Доступно, summary, class.
    EXPECT_EQ(shownTexts(*form),
              (QStringList{"1", "5", "5", "5", "5", "", "", "", "", QStringLiteral("Воин")}));
    EXPECT_FALSE(form->sEdit8->isEnabled()) << "free points are an output only";
    EXPECT_EQ(form->sGroupBox1->title(), QStringLiteral("Персонаж"));
    EXPECT_EQ(form->sGroupBox2->title(), QStringLiteral("Характеристики"));
    EXPECT_EQ(form->sGroupBox4->title(), QStringLiteral("Другое"));
    EXPECT_EQ(form->sButton1->text(), QStringLiteral("Принять"));
    EXPECT_EQ(form->sButton2->text(), QStringLiteral("Сброс"));
    for (QWidget* w : controlsOf(*form)) {
        SCOPED_TRACE(w->objectName().toStdString());
        EXPECT_TRUE(w->isVisible());
        // Every control shows the layout's face bold at 11 pixels.
        EXPECT_TRUE(w->font().bold());
        EXPECT_EQ(w->font().pixelSize(), 11);
        EXPECT_EQ(w->font().family(),
                  form->sSkinManager1->fontFamily(QStringLiteral("MS Sans Serif")));
        // Each label names the control beside it in the same words.
        if (auto* label = qobject_cast<TsLabel*>(w); label && label->buddy()) {
            EXPECT_TRUE(label->caption().endsWith(QStringLiteral(" :")));
            EXPECT_EQ(label->caption(), label->buddy()->accessibleName() + QStringLiteral(" :"));
        }
    }
}

// Every control lies wholly inside its parent, and no two side by side
// overlap; a label counts at the size of its caption.
TEST(MainWindow, ControlsLieInsideTheirParentAndApart) {
    const auto form = showForm();
    const QList<QWidget*> controls = controlsOf(*form);
    ASSERT_GE(controls.size(), 25);
    for (QWidget* w : controls) {
        SCOPED_TRACE(w->objectName().toStdString());
        if (auto* label = qobject_cast<TsLabel*>(w)) {
            EXPECT_EQ(label->size(), label->sizeHint()) << "sized to its caption";
        }
        EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry()))
            << "parent " << w->parentWidget()->objectName().toStdString();
        for (QWidget* other : controls) {
            if (other == w || other->parentWidget() != w->parentWidget())
                continue;
            EXPECT_FALSE(w->geometry().intersects(other->geometry()))
                << "overlaps " << other->objectName().toStdString();
        }
    }
}

// A description is read through the table of skin keys: one that lacks a
// colour or a size, or has a value of no known kind, is refused by name,
// rather than drawn with black, laid out with 0 or read in a guessed unit.
// The page's colours for more contrast are held to the same table.
TEST(Skin, DescriptionOffTheKeyTableIsRefused) {
    const struct Case {
        const char* section; // null: the description itself
        const char* key;
        QJsonValue value; // undefined: the key is taken out
    } cases[] = {
        {"colors", "buttonTop", QJsonValue::Undefined},
        {"colors", "errorIconGlyph", QJsonValue::Undefined},
        {"colors", "window", QJsonArray{1, 2}},
        {"metrics", "titleHeight", QJsonValue::Undefined},
        {"metrics", "messageGap", QJsonValue::Undefined},
        {"metrics", "errorIconGlyphArm", QJsonValue::Undefined},
        {"metrics", "titleGlyphPen", QStringLiteral("1.6")},
        {"metrics", "titleBarGlow", 3},
        {"colors", "titleGlow", QJsonArray{1, 2, 3}},
        {nullptr, "moreContrastColors", QJsonValue::Undefined},
        {"moreContrastColors", "titleGlow", QJsonArray{1, 2, 3}},
        {"moreContrastColors", "text", QStringLiteral("#c8c8c8")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QJsonObject description = skinDescription();
        QJsonObject section =
            c.section ? description[QLatin1String(c.section)].toObject() : description;
        if (c.value.isUndefined())
            section.remove(QLatin1String(c.key));
        else
            section[QLatin1String(c.key)] = c.value;
        if (c.section)
            description[QLatin1String(c.section)] = section;
        else
            description = section;
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(QJsonDocument(description).toJson());
        file.close();
        try {
            loadSkin(file.fileName());
            ADD_FAILURE() << "loaded";
        } catch (const zarvin::Exception& e) {
            EXPECT_NE(e.message().find(std::string("'") + c.key + "'"), std::string::npos)
                << e.message();
        }
    }
}

// Each value lands in its own member, whole or fractional as the key's kind:
// a description where every value differs from every other is read, and
// each key's value is looked for where it belongs.
TEST(Skin, ReadsEachValueIntoItsMember) {
    using P = QPalette;
    using Colour = std::function<QColor(const TsSkin&)>;
    const auto in = [](QColor TsSkin::*member) {
        return [member](const TsSkin& s) { return s.*member; };
    };
    const auto paletted = [](P::ColorGroup group, P::ColorRole role) {
        return [group, role](const TsSkin& s) { return s.palette.color(group, role); };
    };
    const std::pair<const char*, Colour> colours[] = {
        {"window", paletted(P::Active, P::Window)},
        {"edit", paletted(P::Active, P::Base)},
        {"text", paletted(P::Active, P::Text)},
        {"disabledText", paletted(P::Disabled, P::Text)},
        {"groupCaption", in(&TsSkin::groupCaption)},
        {"groupBorder", in(&TsSkin::groupBorder)},
        {"editBorder", in(&TsSkin::editBorder)},
        {"focusFrame", in(&TsSkin::focusFrame)},
        {"focusRing", in(&TsSkin::focusRing)},
        {"highlight", paletted(P::Active, P::Highlight)},
        {"highlightedText", paletted(P::Active, P::HighlightedText)},
        {"buttonTop", in(&TsSkin::buttonTop)},
        {"buttonBottom", in(&TsSkin::buttonBottom)},
        {"buttonBorder", in(&TsSkin::buttonBorder)},
        {"buttonCaption", in(&TsSkin::buttonCaption)},
        {"buttonCaptionHot", in(&TsSkin::buttonCaptionHot)},
        {"frameBorder", in(&TsSkin::frameBorder)},
        {"titleTop", in(&TsSkin::titleTop)},
        {"titleBottom", in(&TsSkin::titleBottom)},
        {"titleCaption", in(&TsSkin::titleCaption)},
        {"titleCaptionInactive", in(&TsSkin::titleCaptionInactive)},
        {"shadow", in(&TsSkin::shadow)},
        {"errorIcon", in(&TsSkin::errorIcon)},
        {"errorIconGlyph", in(&TsSkin::errorIconGlyph)},
    };
    // A whole number where the member is one, a fraction where it is not.
    struct Metric {
        const char* key;
        int TsSkin::*whole;
        qreal TsSkin::*fraction;
    };
    const Metric metrics[] = {
        {"titleHeight", &TsSkin::titleHeight, nullptr},
        {"frameBorder", &TsSkin::frameBorderWidth, nullptr},
        {"shadowSize", &TsSkin::shadowSize, nullptr},
        {"shadowOpacity", nullptr, &TsSkin::shadowOpacity},
        {"shadowOffset", &TsSkin::shadowOffset, nullptr},
        {"shadowDensity", nullptr, &TsSkin::shadowDensity},
        {"fadeMilliseconds", &TsSkin::fadeMilliseconds, nullptr},
        {"titleButtonSize", &TsSkin::titleButtonSize, nullptr},
        {"titleButtonMargin", &TsSkin::titleButtonMargin, nullptr},
        {"titleButtonSpacing", &TsSkin::titleButtonSpacing, nullptr},
        {"titleGlyphInset", nullptr, &TsSkin::titleGlyphInset},
        {"titleGlyphPen", nullptr, &TsSkin::titleGlyphPen},
        {"titleIconSize", &TsSkin::titleIconSize, nullptr},
        {"titleIconLeft", &TsSkin::titleIconLeft, nullptr},
        {"titleIconGap", &TsSkin::titleIconGap, nullptr},
        {"titleCaptionLeft", &TsSkin::titleCaptionLeft, nullptr},
        {"titleCaptionGap", &TsSkin::titleCaptionGap, nullptr},
        {"groupCaptionLeft", &TsSkin::groupCaptionLeft, nullptr},
        {"groupCaptionGap", &TsSkin::groupCaptionGap, nullptr},
        {"editTextMarginX", &TsSkin::editTextMarginX, nullptr},
        {"editTextMarginY", &TsSkin::editTextMarginY, nullptr},
        {"comboArrowBox", &TsSkin::comboArrowBox, nullptr},
        {"comboArrowWidth", &TsSkin::comboArrowWidth, nullptr},
        {"comboArrowHeight", &TsSkin::comboArrowHeight, nullptr},
        {"comboTextMarginX", &TsSkin::comboTextMarginX, nullptr},
        {"comboTextMarginY", &TsSkin::comboTextMarginY, nullptr},
        {"comboFocusInset", &TsSkin::comboFocusInset, nullptr},
        {"buttonFocusInset", &TsSkin::buttonFocusInset, nullptr},
        {"buttonPressedShift", &TsSkin::buttonPressedShift, nullptr},
        {"messagePadding", &TsSkin::messagePadding, nullptr},
        {"messageGap", &TsSkin::messageGap, nullptr},
        {"messageIconSize", &TsSkin::messageIconSize, nullptr},
        {"messageButtonWidth", &TsSkin::messageButtonWidth, nullptr},
        {"messageButtonHeight", &TsSkin::messageButtonHeight, nullptr},
        {"messageMaxTextWidth", &TsSkin::messageMaxTextWidth, nullptr},
        {"messageMinTextWidth", &TsSkin::messageMinTextWidth, nullptr},
        {"messageMinClientWidth", &TsSkin::messageMinClientWidth, nullptr},
        {"messageCaptionRoom", &TsSkin::messageCaptionRoom, nullptr},
        {"errorIconInset", &TsSkin::errorIconInset, nullptr},
        {"errorIconGlyphWidth", nullptr, &TsSkin::errorIconGlyphWidth},
        {"errorIconGlyphArm", nullptr, &TsSkin::errorIconGlyphArm},
    };
    // The table above covers the skin's every key.
    ASSERT_EQ(std::size(colours), skinDescription()[QLatin1String("colors")].toObject().size());
    ASSERT_EQ(std::size(metrics), skinDescription()[QLatin1String("metrics")].toObject().size());

    QJsonObject description = skinDescription();
    QJsonObject colourValues;
    int n = 0;
    const auto nth = [](int i) { return QColor(i, 100 + i, 200 + i); };
    for (const auto& [key, read] : colours) {
        const QColor colour = nth(n++);
        colourValues[QLatin1String(key)] = QJsonArray{colour.red(), colour.green(), colour.blue()};
    }
    QJsonObject metricValues;
    const auto value = [](int i, bool whole) { return whole ? i + 1 : i + 1.5; };
    n = 0;
    for (const Metric& m : metrics)
        metricValues[QLatin1String(m.key)] = value(n++, m.whole != nullptr);
    description[QLatin1String("colors")] = colourValues;
    description[QLatin1String("metrics")] = metricValues;
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write(QJsonDocument(description).toJson());
    file.close();
    const TsSkin skin = loadSkin(file.fileName());

    n = 0;
    for (const auto& [key, read] : colours) {
        SCOPED_TRACE(key);
        EXPECT_EQ(read(skin), nth(n++));
    }
    n = 0;
    for (const Metric& m : metrics) {
        SCOPED_TRACE(m.key);
        const double got = m.whole ? skin.*m.whole : skin.*m.fraction;
        EXPECT_EQ(got, value(n++, m.whole != nullptr));
    }
    EXPECT_EQ(skin.fontSubstitutes.value(QStringLiteral("MS Sans Serif")),
              QStringList{QStringLiteral("DejaVu Sans Condensed")});
}

TEST(MainWindow, FrameAndClientArea) {
    const auto form = showForm();
    EXPECT_EQ(form->caption(), QStringLiteral("Zarvin Calculator by Drenal"));
    // Screen readers hear the caption, as the window's name and the title bar's.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(form.get())->text(QAccessible::Name),
              form->caption());
    QAccessibleInterface* titleBar =
        QAccessible::queryAccessibleInterface(form->frame()->titleBar());
    EXPECT_EQ(titleBar->role(), QAccessible::TitleBar);
    EXPECT_EQ(titleBar->text(QAccessible::Name), form->caption());
    EXPECT_EQ(form->windowTitle(), QStringLiteral("Zarvin Calculator"));
    EXPECT_EQ(form->clientArea()->size(), layoutClientSize());
    // Not resizable and without a maximise button.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
    EXPECT_FALSE(form->windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(form->windowIcon().isNull());
    EXPECT_EQ(form->windowIcon().availableSizes(),
              (QList<QSize>{{16, 16}, {24, 24}, {32, 32}, {48, 48}}));
}

// The caption dims while another window is active, as a title bar's does.
TEST(MainWindow, TitleBarShowsWhetherTheWindowIsActive) {
    const auto form = showForm();
    TsTitleBar* bar = form->frame()->titleBar();
    // Whether the caption has pixels of a colour: the skin's caption colour
    // while the window is active; the dimmer one, and none brighter, after.
    const auto captionInk = [&](const QColor& ink) {
        const QImage image = bar->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 30; x < 120; ++x)
                if (image.pixelColor(x, y) == ink)
                    return true;
        return false;
    };
    const QColor active = skinColour("titleCaption");
    const QColor inactive = skinColour("titleCaptionInactive");
    EXPECT_TRUE(captionInk(active));

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isActiveWindow(); }));
    EXPECT_TRUE(captionInk(inactive));
    EXPECT_FALSE(captionInk(active));
}

TEST(MainWindow, FontStandsInForTheLayoutFace) {
    const auto form = showForm();
    const QFontInfo info(form->sLabel2->font());
    // The layout's face where it draws Cyrillic at every size, else the one
    // the skin names in its place (installed, or carried by the program; a
    // font database may file it under its typographic family "DejaVu Sans").
    EXPECT_TRUE(info.family() == QStringLiteral("MS Sans Serif") ||
                info.family().startsWith(QStringLiteral("DejaVu Sans")))
        << info.family().toStdString();
    EXPECT_TRUE(QFontDatabase::isSmoothlyScalable(info.family()));
    EXPECT_TRUE(QFontDatabase::writingSystems(info.family()).contains(QFontDatabase::Cyrillic));
    EXPECT_TRUE(info.bold());
    EXPECT_EQ(info.pixelSize(), 11);
}

// A label may grow past its layout size with a wider face, but never into the
// control it names, which sits to its right on the same line.
TEST(MainWindow, LabelsStayClearOfTheirControls) {
    const auto form = showForm();
    int named = 0;
    for (TsLabel* label : form->clientArea()->findChildren<TsLabel*>()) {
        QWidget* control = label->buddy();
        if (!control)
            continue;
        ++named;
        SCOPED_TRACE(label->caption().toStdString());
        EXPECT_EQ(label->parentWidget(), control->parentWidget());
        EXPECT_LT(label->geometry().right(), control->geometry().left());
        EXPECT_GE(label->geometry().top(), control->geometry().top());
        EXPECT_LE(label->geometry().bottom(), control->geometry().bottom());
        EXPECT_EQ(label->height(), 13);
    }
    EXPECT_EQ(named, 9) << "the class list and the eight fields";
}

// Tab visits every control that takes the keyboard exactly once, in the
// order level, class, ЖС, МЭ, the four attributes, Принять, Сброс, and comes
// back round; the disabled Доступно is passed over.
TEST(MainWindow, TabOrderFollowsTheLayout) {
    const auto form = showForm();
    QWidget* const expected[] = {form->sEdit1,   form->sComboBox1, form->sEdit6, form->sEdit7,
                                 form->sEdit2,   form->sEdit3,     form->sEdit4, form->sEdit5,
                                 form->sButton1, form->sButton2};
    QList<QWidget*> focusable;
    for (QWidget* w : controlsOf(*form))
        if (w->isEnabled() && (w->focusPolicy() & Qt::TabFocus))
            focusable << w;
    EXPECT_EQ(focusable.size(), std::ssize(expected));
    EXPECT_FALSE(focusable.contains(form->sEdit8));

    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->sEdit1; }));
    QList<QWidget*> visited{QApplication::focusWidget()};
    for (qsizetype i = 0; i < focusable.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        visited << QApplication::focusWidget();
    }
    EXPECT_EQ(visited.back(), form->sEdit1) << "round to the start";
    visited.pop_back();
    ASSERT_EQ(visited.size(), std::ssize(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(visited[qsizetype(i)], expected[i])
            << "Tab " << i << " reached " << visited[qsizetype(i)]->objectName().toStdString();
}

// As in a Windows edit, a field the focus comes to from the keyboard, or at
// start, has its text selected, so typing replaces it; a click places the
// caret.
TEST(MainWindow, KeyboardFocusSelectsAFieldsText) {
    const auto form = showForm();
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->sEdit1->hasFocus(); }));
    EXPECT_EQ(form->sEdit1->selectedText(), QStringLiteral("1")) << "at start";
    QTest::keyClicks(form->sEdit1, QStringLiteral("30"));
    EXPECT_EQ(form->sEdit1->text(), QStringLiteral("30"));

    struct Case {
        const char* name;
        QWidget* from;
        Qt::KeyboardModifiers modifiers;
        TsEdit* to;
    };
    for (const Case& c : {Case{"Tab", form->sEdit7, Qt::NoModifier, form->sEdit2},
                          Case{"Shift+Tab", form->sComboBox1, Qt::ShiftModifier, form->sEdit1}}) {
        SCOPED_TRACE(c.name);
        c.to->setCursorPosition(0);
        c.from->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.from->hasFocus(); }));
        QTest::keyClick(c.from, Qt::Key_Tab, c.modifiers);
        ASSERT_TRUE(c.to->hasFocus());
        EXPECT_EQ(c.to->selectedText(), c.to->text());
        QTest::keyClicks(c.to, QStringLiteral("7"));
        EXPECT_EQ(c.to->text(), QStringLiteral("7"));
    }

    TsEdit* const clicked = form->sEdit3;
    QTest::mouseClick(clicked, Qt::LeftButton, {},
                      QPoint(clicked->width() - 3, clicked->height() / 2));
    ASSERT_TRUE(clicked->hasFocus());
    EXPECT_FALSE(clicked->hasSelectedText()) << "a click places the caret";
    EXPECT_EQ(clicked->cursorPosition(), clicked->text().size());
}

TEST(MainWindow, ClassListIsPickOnly) {
    const auto form = showForm();
    TsComboBox* list = form->sComboBox1;
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->lineEdit(), nullptr);
    // The core's classes, in the order of their indexes.
    ASSERT_EQ(list->count(), std::ssize(zarvin::classRules));
    for (int i = 0; i < list->count(); ++i)
        EXPECT_EQ(list->itemText(i).toStdString(), zarvin::classRules[std::size_t(i)].caption);
    EXPECT_EQ(list->currentIndex(), 0);
    list->showPopup();
    EXPECT_EQ(list->view()->sizeHintForRow(0), 16);
    list->hidePopup();

    // Typing a letter only picks among the items.
    list->setFocus();
    QTest::keyClicks(list, QStringLiteral("Zz"));
    EXPECT_EQ(list->currentIndex(), 0);
    EXPECT_EQ(list->currentText(), QStringLiteral("Воин"));
}

TEST(MainWindow, OutputFields) {
    const auto form = showForm();
    // Free points can be neither focused nor edited.
    form->sEdit8->setFocus();
    EXPECT_NE(QApplication::focusWidget(), form->sEdit8);
    // Life force and magic energy take typing.
    for (TsEdit* edit : {form->sEdit6, form->sEdit7}) {
        edit->setFocus();
        QTest::keyClicks(edit, QStringLiteral("42"));
        EXPECT_EQ(edit->text(), QStringLiteral("42"));
    }
}

// Colours of the skin, read back from what the window paints.
TEST(MainWindow, PaintsTheSkinsColours) {
    const auto form = showForm();
    form->sLabel10->setCaption(QStringLiteral("Меткость:\t\t50\n"));
    const QImage image = form->grab().toImage();
    const auto at = [&](QWidget* w, QPoint p) { return image.pixelColor(w->mapTo(form.get(), p)); };
    const QColor window = skinColour("window"), edit = skinColour("edit"),
                 text = skinColour("text");

    EXPECT_EQ(at(form->clientArea(), {2, 2}), window) << "window";
    // Group boxes are transparent over the window, with a thin border.
    EXPECT_EQ(at(form->sGroupBox2, {230, 25}), window) << "inside a group";
    EXPECT_EQ(at(form->sGroupBox2, {0, 60}), skinColour("groupBorder")) << "group border";
    EXPECT_EQ(at(form->sGroupBox2, {1, 60}), window) << "border is one pixel";
    EXPECT_EQ(at(form->sEdit6, {50, 10}), edit) << "edit";
    EXPECT_EQ(at(form->sComboBox1, {60, 3}), edit) << "list";

    // Text: some pixel of each glyph run is fully inked in the text colour.
    const auto hasInk = [&](QWidget* w, const QColor& ink) {
        const QRect r(w->mapTo(form.get(), QPoint(0, 0)), w->size());
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image.pixelColor(x, y) == ink)
                    return true;
        return false;
    };
    EXPECT_TRUE(hasInk(form->sLabel2, text)) << "label text";
    EXPECT_TRUE(hasInk(form->sLabel10, text)) << "summary text";
    EXPECT_TRUE(hasInk(form->sEdit2, text)) << "edit text";
    EXPECT_TRUE(hasInk(form->sComboBox1, text)) << "list text";
    EXPECT_TRUE(hasInk(form->sButton1, skinColour("buttonCaption"))) << "button caption";
    EXPECT_FALSE(hasInk(form->sButton1, skinColour("buttonCaptionHot")))
        << "no hot caption without the mouse";

    // The button face is the skin's gradient, from its top colour down to its
    // bottom one.
    const QColor top = at(form->sButton1, {4, 1}), bottom = at(form->sButton1, {4, 23});
    EXPECT_GT(top.red(), bottom.red());
    EXPECT_LE(std::abs(top.red() - skinColour("buttonTop").red()), 2);
    EXPECT_LE(std::abs(bottom.red() - skinColour("buttonBottom").red()), 2);
}

// Whatever holds the keyboard is marked in the skin's focus colours: a
// brighter frame round an edit or the list, a dotted ring in a button or the
// list; the rest keep their dark frame.
TEST(MainWindow, FocusIsVisible) {
    const auto form = showForm();
    const QColor dark = skinColour("editBorder"), frame = skinColour("focusFrame"),
                 ring = skinColour("focusRing");
    const int listInset = skinMetric("comboFocusInset"),
              buttonInset = skinMetric("buttonFocusInset");
    struct Case {
        QWidget* focused;
        QWidget* sampled;
        QPoint at;
        QColor colour;
        bool marked; // the colour is there, or is not
    };
    const Case cases[] = {
        {form->sEdit6, form->sEdit6, {0, 10}, frame, true},
        {form->sEdit6, form->sEdit7, {0, 10}, dark, true},
        {form->sComboBox1, form->sComboBox1, {0, 10}, frame, true},
        {form->sComboBox1, form->sComboBox1, {listInset, listInset}, ring, true},
        {form->sButton1, form->sButton1, {buttonInset, buttonInset}, ring, true},
        {form->sButton1, form->sButton2, {buttonInset, buttonInset}, ring, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.focused->objectName().toStdString() + " focused, " +
                     c.sampled->objectName().toStdString() + " sampled");
        c.focused->setFocus();
        ASSERT_TRUE(QTest::qWaitFor([&] { return c.focused->hasFocus(); }));
        EXPECT_EQ(c.sampled->grab().toImage().pixelColor(c.at) == c.colour, c.marked);
    }
}

// The skin is the application's style: a stock widget placed in the window
// looks exactly like ours of the same size, at rest and with the keyboard.
TEST(MainWindow, StockWidgetsWearTheSkin) {
    const auto form = showForm();
    const QStringList classes{QStringLiteral("Воин"), QStringLiteral("Маг")};
    struct Case {
        const char* name;
        QWidget* ours;
        QWidget* stock;
        QRect geometry;
        const char* ink; // a colour of the skin's that each of the two shows
    };
    QWidget* const parent = form->sGroupBox2;
    auto* ourList = new TsComboBox(parent);
    auto* stockList = new QComboBox(parent);
    ourList->addItems(classes);
    stockList->addItems(classes);
    auto* ourEdit = new TsEdit(parent);
    auto* stockEdit = new QLineEdit(parent);
    ourEdit->setText(QStringLiteral("-25"));
    stockEdit->setText(QStringLiteral("-25"));
    stockEdit->setCursorPosition(0);
    const Case cases[] = {
        {"button", new TsButton(QStringLiteral("Принять"), parent),
         new QPushButton(QStringLiteral("Принять"), parent), layoutGeometry("sButton1"),
         "buttonBorder"},
        {"edit", ourEdit, stockEdit, layoutGeometry("sEdit8"), "edit"},
        {"list", ourList, stockList, layoutGeometry("sComboBox1"), "edit"},
        {"group", new TsGroupBox(parent), new QGroupBox(parent), layoutGeometry("sGroupBox3"),
         "groupBorder"},
    };
    static_cast<QGroupBox*>(cases[3].ours)->setTitle(QStringLiteral("Другое"));
    static_cast<QGroupBox*>(cases[3].stock)->setTitle(QStringLiteral("Другое"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (QWidget* w : {c.ours, c.stock}) {
            w->setGeometry(c.geometry);
            w->show();
        }
        EXPECT_EQ(c.ours->grab().toImage(), c.stock->grab().toImage()) << "at rest";
        // Alike, and in the skin's colours, not in a stock look both share.
        const QImage stock = c.stock->grab().toImage();
        bool inked = false;
        for (int y = 0; y < stock.height() && !inked; ++y)
            for (int x = 0; x < stock.width() && !inked; ++x)
                inked = stock.pixelColor(x, y) == skinColour(c.ink);
        EXPECT_TRUE(inked) << c.ink;
        if (c.ours->focusPolicy() == Qt::NoFocus)
            continue;
        c.ours->setFocus();
        const QImage ours = c.ours->grab().toImage();
        c.stock->setFocus();
        EXPECT_EQ(ours, c.stock->grab().toImage()) << "with the keyboard";
    }
}

// The caption turns hot while the mouse is over the button and back after it
// leaves; what lies between is the fade's own business and takes its time.
TEST(MainWindow, ButtonCaptionFadesUnderTheMouse) {
    const auto form = showForm();
    TsButton* button = form->sButton1;
    const QColor idle = skinColour("buttonCaption"), hot = skinColour("buttonCaptionHot");
    const auto inked = [&](const QColor& ink) {
        const QImage image = button->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == ink)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(idle));
    EXPECT_FALSE(inked(hot));
    const QImage atRest = button->grab().toImage();

    QTest::mouseMove(button, QPoint(10, 10));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(button, &enter);
    EXPECT_TRUE(QTest::qWaitFor([&] { return inked(hot); }));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    EXPECT_TRUE(QTest::qWaitFor([&] { return button->grab().toImage() == atRest; }))
        << "the caption is as it was before the mouse came";
}

TEST(SummaryLabel, SevenLinesFitTheGroupInOneColumn) {
    const auto form = showForm();
    // The widest summary there is: a class with both attacks, every value at
    // its longest.
    constexpr std::int32_t widest = std::numeric_limits<std::int32_t>::min();
    const zarvin::StatBlock stats{widest, widest, widest, widest, widest, widest, widest,
                                  widest, widest, widest, widest, widest, widest, widest};
    const QString summary =
        QString::fromStdString(zarvin::formatCombatSummary(zarvin::CharacterClass::Warrior, stats));
    const QStringList lines = summary.split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 7);
    form->sLabel10->setCaption(summary);

    const QRect label = form->sLabel10->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(8, 24));
    EXPECT_EQ(label.height(), 7 * 13);
    EXPECT_LE(label.bottom(), 115);
    EXPECT_LT(label.right(), form->sGroupBox4->width() - 1);

    // Each value starts at the same tab stop.
    const QFontMetricsF metrics(form->sLabel10->font());
    const auto valueColumn = [&](const QString& line) {
        return expandedLineWidth(metrics, line.left(line.lastIndexOf(u'\t') + 1));
    };
    const qreal column = valueColumn(lines.front());
    const qreal stop = tabStopDistance(metrics);
    EXPECT_DOUBLE_EQ(stop, 8 * metrics.averageCharWidth());
    EXPECT_DOUBLE_EQ(std::fmod(column, stop), 0.0);
    for (const QString& line : lines)
        EXPECT_DOUBLE_EQ(valueColumn(line), column) << line.toStdString();
}

TEST(SummaryLabel, ShowsMarkupAsPlainText) {
    const auto form = showForm();
    const QString text = QStringLiteral("<b>bold</b> &amp;");
    form->sLabel10->setCaption(text);
    EXPECT_EQ(form->sLabel10->caption(), text);
    EXPECT_EQ(form->sLabel10->textFormat(), Qt::PlainText);
    EXPECT_EQ(form->sLabel10->width(),
              qCeil(QFontMetricsF(form->sLabel10->font()).horizontalAdvance(text)));
}

// The skin's style draws a title bar for any widget that asks, as Qt's own
// title bars ask: a stock option for the whole bar, buttons and all, comes
// out as the window's title bar shows, at rest, under the mouse and pressed.
TEST(Style, DrawsAStockTitleBarAsTheWindowsOwn) {
    const auto form = showForm();
    TsTitleBar* bar = form->frame()->titleBar();
    auto* close = bar->findChild<QAbstractButton*>(QStringLiteral("closeButton"));
    auto* minimise = bar->findChild<QAbstractButton*>(QStringLiteral("minimiseButton"));
    ASSERT_TRUE(close && minimise);
    ASSERT_TRUE(form->isActiveWindow());
    struct Case {
        const char* name;
        QAbstractButton* button;
        QStyle::SubControl part;
        bool hot;
        bool down;
    };
    const Case cases[] = {
        {"at rest", nullptr, QStyle::SC_None, false, false},
        {"close under the mouse", close, QStyle::SC_TitleBarCloseButton, true, false},
        {"close pressed", close, QStyle::SC_TitleBarCloseButton, true, true},
        {"minimise under the mouse", minimise, QStyle::SC_TitleBarMinButton, true, false},
        {"minimise pressed", minimise, QStyle::SC_TitleBarMinButton, true, true},
        {"minimise held down, the mouse gone", minimise, QStyle::SC_TitleBarMinButton, false, true},
    };
    const auto argb = [](const QImage& image) {
        return image.convertToFormat(QImage::Format_ARGB32);
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.button) {
            c.button->setAttribute(Qt::WA_UnderMouse, c.hot);
            c.button->setDown(c.down);
        }
        const QImage shown = bar->grab().toImage();

        // What Qt fills in for a window's title bar.
        QStyleOptionTitleBar option;
        option.initFrom(form.get());
        option.rect = QRect(QPoint(0, 0), bar->size());
        option.text = form->caption();
        option.icon = form->windowIcon();
        option.titleBarFlags = form->windowFlags();
        option.titleBarState = form->windowState();
        option.subControls = QStyle::SC_All;
        option.activeSubControls = c.part;
        option.state.setFlag(QStyle::State_MouseOver, c.hot);
        option.state.setFlag(QStyle::State_Sunken, c.down);
        QImage drawn(shown.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(shown.devicePixelRatio());
        drawn.fill(Qt::transparent);
        QPainter painter(&drawn);
        painter.setFont(form->font());
        QApplication::style()->drawComplexControl(QStyle::CC_TitleBar, &option, &painter);
        painter.end();
        EXPECT_EQ(argb(drawn), argb(shown));

        if (c.button) {
            c.button->setAttribute(Qt::WA_UnderMouse, false);
            c.button->setDown(false);
        }
    }
    // The buttons sit where the style puts them.
    QStyleOptionTitleBar option;
    bar->initStyleOption(&option);
    EXPECT_EQ(close->geometry(), QApplication::style()->subControlRect(
                                     QStyle::CC_TitleBar, &option, QStyle::SC_TitleBarCloseButton));
    EXPECT_EQ(minimise->geometry(),
              QApplication::style()->subControlRect(QStyle::CC_TitleBar, &option,
                                                    QStyle::SC_TitleBarMinButton));
    EXPECT_LT(minimise->geometry().right(), close->geometry().left());
}

// The error icon a stock message box would take from the style is the one
// the skin's error box shows.
TEST(Style, ErrorIconIsTheStylesStandardOne) {
    TsMessageIcon shown(nullptr);
    const int size = QApplication::style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
    EXPECT_EQ(size, skinMetric("messageIconSize"));
    EXPECT_EQ(shown.size(), QSize(size, size));
    const qreal ratio = shown.devicePixelRatioF();
    // The widget as it paints itself, without the window's colour behind.
    QImage painted(shown.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    painted.setDevicePixelRatio(ratio);
    painted.fill(Qt::transparent);
    shown.render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
    const QImage icon = QApplication::style()
                            ->standardIcon(QStyle::SP_MessageBoxCritical)
                            .pixmap(QSize(size, size), ratio)
                            .toImage();
    EXPECT_EQ(icon.convertToFormat(QImage::Format_ARGB32),
              painted.convertToFormat(QImage::Format_ARGB32));
    EXPECT_EQ(icon.pixelColor(icon.width() / 2, icon.height() / 2), skinColour("errorIconGlyph"));
}

} // namespace

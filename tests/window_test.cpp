#include "exception.h"
#include "gui_support.h"
#include "sSkinStyle.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QTemporaryFile>

#include <cmath>

using namespace zarvin::testing;

namespace {

enum class Kind { GroupBox, Label, Edit, ComboBox, Button };

struct ControlRow {
    const char* name;
    Kind kind;
    const char* parent;
    QRect geometry; // for labels only the position binds; the size is the caption's
    const char* text;
    bool enabled;
};

// The window as it starts, in the order of its layout.
// clang-format off
const ControlRow controlRows[] = {
    {"sGroupBox1", Kind::GroupBox, "clientArea", {8, 8, 313, 105}, "Персонаж", true},
    {"sLabel6", Kind::Label, "sGroupBox1", {16, 24, 45, 13}, "Класс :", true},
    {"sComboBox1", Kind::ComboBox, "sGroupBox1", {64, 16, 89, 22}, "Воин", true},
    {"sLabel1", Kind::Label, "sGroupBox1", {168, 24, 60, 13}, "Уровень :", true},
    {"sEdit1", Kind::Edit, "sGroupBox1", {232, 16, 57, 21}, "1", true},
    {"sGroupBox3", Kind::GroupBox, "sGroupBox1", {8, 48, 297, 49}, "", true},
    {"sLabel8", Kind::Label, "sGroupBox3", {8, 24, 29, 13}, "ЖС :", true},
    {"sEdit6", Kind::Edit, "sGroupBox3", {40, 16, 105, 21}, "", true},
    {"sLabel9", Kind::Label, "sGroupBox3", {152, 24, 27, 13}, "МЭ :", true},
    {"sEdit7", Kind::Edit, "sGroupBox3", {184, 16, 105, 21}, "", true},
    {"sGroupBox2", Kind::GroupBox, "clientArea", {8, 120, 313, 129}, "Характеристики", true},
    {"sLabel7", Kind::Label, "sGroupBox2", {8, 24, 66, 13}, "Доступно :", true},
    {"sEdit8", Kind::Edit, "sGroupBox2", {104, 16, 57, 21}, "", false},
    {"sLabel2", Kind::Label, "sGroupBox2", {8, 48, 95, 13}, "Выносливость :", true},
    {"sEdit2", Kind::Edit, "sGroupBox2", {104, 40, 57, 21}, "5", true},
    {"sLabel3", Kind::Label, "sGroupBox2", {8, 72, 38, 13}, "Сила :", true},
    {"sEdit3", Kind::Edit, "sGroupBox2", {104, 64, 57, 21}, "5", true},
    {"sLabel4", Kind::Label, "sGroupBox2", {168, 48, 65, 13}, "Интелект :", true},
    {"sEdit4", Kind::Edit, "sGroupBox2", {240, 40, 57, 21}, "5", true},
    {"sLabel5", Kind::Label, "sGroupBox2", {168, 72, 66, 13}, "Ловкость :", true},
    {"sEdit5", Kind::Edit, "sGroupBox2", {240, 64, 57, 21}, "5", true},
    {"sButton1", Kind::Button, "sGroupBox2", {144, 96, 75, 25}, "Принять", true},
    {"sButton2", Kind::Button, "sGroupBox2", {224, 96, 75, 25}, "Сброс", true},
    {"sGroupBox4", Kind::GroupBox, "clientArea", {8, 256, 313, 121}, "Другое", true},
    {"sLabel10", Kind::Label, "sGroupBox4", {8, 24, 5, 13}, "", true},
};
// clang-format on

QString textOf(QWidget* w, Kind kind) {
    switch (kind) {
    case Kind::GroupBox:
        return static_cast<TsGroupBox*>(w)->title();
    case Kind::Label:
        return static_cast<TsLabel*>(w)->caption();
    case Kind::Edit:
        return static_cast<TsEdit*>(w)->text();
    case Kind::ComboBox:
        return static_cast<TsComboBox*>(w)->currentText();
    case Kind::Button:
        return static_cast<TsButton*>(w)->text();
    }
    return {};
}

bool isKind(QWidget* w, Kind kind) {
    switch (kind) {
    case Kind::GroupBox:
        return qobject_cast<TsGroupBox*>(w);
    case Kind::Label:
        return qobject_cast<TsLabel*>(w);
    case Kind::Edit:
        return qobject_cast<TsEdit*>(w);
    case Kind::ComboBox:
        return qobject_cast<TsComboBox*>(w);
    case Kind::Button:
        return qobject_cast<TsButton*>(w);
    }
    return false;
}

TEST(MainWindow, StartsWithTheLayoutsControls) {
    const auto form = showForm();
    for (const ControlRow& row : controlRows) {
        SCOPED_TRACE(row.name);
        auto* w = form->findChild<QWidget*>(QLatin1String(row.name));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(isKind(w, row.kind));
        EXPECT_EQ(w->parentWidget()->objectName(), QLatin1String(row.parent));
        if (row.kind == Kind::Label) {
            EXPECT_EQ(w->pos(), row.geometry.topLeft());
        } else {
            EXPECT_EQ(w->geometry(), row.geometry);
        }
        EXPECT_EQ(textOf(w, row.kind), QString::fromUtf8(row.text));
        EXPECT_EQ(w->isEnabled(), row.enabled);
        EXPECT_TRUE(w->isVisible());
        // Every control shows the layout's face bold at 11 pixels.
        EXPECT_TRUE(w->font().bold());
        EXPECT_EQ(w->font().pixelSize(), 11);
        EXPECT_EQ(w->font().family(),
                  form->sSkinManager1->fontFamily(QStringLiteral("MS Sans Serif")));
    }
}

TEST(MainWindow, SkinManagerSettings) {
    const auto form = showForm();
    const TsSkinManager* skins = form->sSkinManager1;
    EXPECT_TRUE(skins->active());
    EXPECT_EQ(skins->skinName(), QStringLiteral("TV-b"));
    EXPECT_EQ(skins->skinDirectory(), QStringLiteral("c:\\Skins"));
    EXPECT_EQ(skins->internalSkins(), QStringList{QStringLiteral("TV-b (internal)")});
    EXPECT_EQ(skins->skin().name, skins->internalSkins().front()) << "the internal one is in use";
    EXPECT_TRUE(skins->extendedBorders());
}

// A description that lacks a colour or a size is refused by name, rather
// than drawn with black or laid out with 0.
TEST(Skin, DescriptionMissingAKeyIsRefused) {
    const struct Case {
        const char* section;
        const char* key;
    } cases[] = {{"colors", "buttonTop"}, {"metrics", "titleHeight"}, {"metrics", "messageGap"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        QJsonObject description = skinDescription();
        QJsonObject section = description[QLatin1String(c.section)].toObject();
        section.remove(QLatin1String(c.key));
        description[QLatin1String(c.section)] = section;
        QTemporaryFile file;
        ASSERT_TRUE(file.open());
        file.write(QJsonDocument(description).toJson());
        file.close();
        try {
            loadSkin(file.fileName());
            ADD_FAILURE() << "loaded";
        } catch (const zarvin::Exception& e) {
            EXPECT_NE(e.message().find(c.key), std::string::npos) << e.message();
        }
    }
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
    EXPECT_EQ(form->clientArea()->size(), QSize(328, 385));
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
    const auto captionInk = [&] {
        const QImage image = bar->grab().toImage();
        for (int y = 0; y < image.height(); ++y)
            for (int x = 30; x < 120; ++x)
                if (image.pixelColor(x, y) == bar->captionColour())
                    return true;
        return false;
    };
    EXPECT_EQ(bar->captionColour(), skinColour("titleCaption"));
    EXPECT_TRUE(captionInk());

    QWidget other;
    other.show();
    QApplication::setActiveWindow(&other);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->isActiveWindow(); }));
    EXPECT_EQ(bar->captionColour(), skinColour("titleCaptionInactive"));
    EXPECT_TRUE(captionInk());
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
// control it names.
TEST(MainWindow, LabelsStayClearOfTheirControls) {
    const auto form = showForm();
    const std::pair<TsLabel*, QWidget*> pairs[] = {
        {form->sLabel6, form->sComboBox1}, {form->sLabel1, form->sEdit1},
        {form->sLabel8, form->sEdit6},     {form->sLabel9, form->sEdit7},
        {form->sLabel7, form->sEdit8},     {form->sLabel2, form->sEdit2},
        {form->sLabel3, form->sEdit3},     {form->sLabel4, form->sEdit4},
        {form->sLabel5, form->sEdit5},
    };
    for (const auto& [label, control] : pairs) {
        SCOPED_TRACE(label->caption().toStdString());
        EXPECT_LT(label->geometry().right(), control->geometry().left());
        EXPECT_EQ(label->height(), 13);
    }
}

TEST(MainWindow, TabOrderFollowsTheLayout) {
    const auto form = showForm();
    QWidget* const expected[] = {form->sEdit1,   form->sComboBox1, form->sEdit6, form->sEdit7,
                                 form->sEdit2,   form->sEdit3,     form->sEdit4, form->sEdit5,
                                 form->sButton1, form->sButton2,   form->sEdit1};
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == form->sEdit1; }));
    for (std::size_t i = 1; i < std::size(expected); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), expected[i]) << "after Tab " << i;
    }
}

TEST(MainWindow, ClassListIsPickOnly) {
    const auto form = showForm();
    TsComboBox* list = form->sComboBox1;
    EXPECT_FALSE(list->isEditable());
    EXPECT_EQ(list->lineEdit(), nullptr);
    const char* captions[] = {"Воин", "Маг", "Оборотень", "Друид", "Жрец", "Лучник"};
    ASSERT_EQ(list->count(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(list->itemText(i), QString::fromUtf8(captions[i]));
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
        {"button",
         new TsButton(QStringLiteral("Принять"), parent),
         new QPushButton(QStringLiteral("Принять"), parent),
         {144, 96, 75, 25}},
        {"edit", ourEdit, stockEdit, {104, 16, 57, 21}},
        {"list", ourList, stockList, {64, 16, 89, 22}},
        {"group", new TsGroupBox(parent), new QGroupBox(parent), {8, 48, 297, 49}},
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
        if (c.ours->focusPolicy() == Qt::NoFocus)
            continue;
        c.ours->setFocus();
        const QImage ours = c.ours->grab().toImage();
        c.stock->setFocus();
        EXPECT_EQ(ours, c.stock->grab().toImage()) << "with the keyboard";
    }
}

TEST(MainWindow, ButtonCaptionFadesUnderTheMouse) {
    const auto form = showForm();
    TsButton* button = form->sButton1;
    const auto* style = qobject_cast<const TsSkinStyle*>(button->style());
    ASSERT_NE(style, nullptr);
    const auto caption = [&] { return style->buttonCaptionColour(button); };
    const QColor idle = skinColour("buttonCaption"), hot = skinColour("buttonCaptionHot");
    EXPECT_EQ(caption(), idle);

    QTest::mouseMove(button, QPoint(10, 10));
    QEnterEvent enter(QPointF(10, 10), QPointF(10, 10), QPointF(10, 10));
    QApplication::sendEvent(button, &enter);
    QTest::qWait(40);
    EXPECT_NE(caption(), idle) << "the fade has begun";
    EXPECT_NE(caption(), hot) << "and takes its time";
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption() == hot; }, 1000));

    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(button, &leave);
    QTest::qWait(40);
    EXPECT_NE(caption(), hot);
    EXPECT_TRUE(QTest::qWaitFor([&] { return caption() == idle; }, 1000));
}

TEST(SummaryLabel, SevenLinesFitTheGroupInOneColumn) {
    const auto form = showForm();
    const char* lines[] = {"Физическая атака:\t",  "Магическая атака:\t", "Физическая защита:\t",
                           "Магическая защита:\t", "Критический удар:\t", "Меткость:\t\t",
                           "Уклонение:\t\t"};
    QString summary;
    for (const char* line : lines)
        summary += QString::fromUtf8(line) + QStringLiteral("-2147483648%\n");
    form->sLabel10->setCaption(summary);

    const QRect label = form->sLabel10->geometry();
    EXPECT_EQ(label.topLeft(), QPoint(8, 24));
    EXPECT_EQ(label.height(), 7 * 13);
    EXPECT_LE(label.bottom(), 115);
    EXPECT_LT(label.right(), form->sGroupBox4->width() - 1);

    // Each value starts at the same tab stop.
    const QFontMetricsF metrics(form->sLabel10->font());
    const qreal column = expandedLineWidth(metrics, QString::fromUtf8(lines[0]));
    const qreal stop = tabStopDistance(metrics);
    EXPECT_DOUBLE_EQ(stop, 8 * metrics.averageCharWidth());
    EXPECT_DOUBLE_EQ(std::fmod(column, stop), 0.0);
    for (const char* line : lines)
        EXPECT_DOUBLE_EQ(expandedLineWidth(metrics, QString::fromUtf8(line)), column) << line;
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

} // namespace

#include "error_display.h"
#include "exception.h"
#include "gui_support.h"
#include "sApplication.h"

#include "integer_field.h"
#include "sControls.h"
#include "sForm.h"
#include "sSkinStyle.h"
#include "startup.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QScreen>
#include <QScrollBar>
#include <QTextEdit>

#include <stdexcept>

using namespace zarvin;
using namespace zarvin::testing;

namespace {

// Start-up, as the program and these tests do it, puts the skin on the
// application before any window exists: the style, its palette and the
// layout's face as the application's font. A window finds them there and
// puts nothing on itself.
TEST(StartUp, SkinIsOnBeforeAnyWindowAndTheWindowLeavesItAlone) {
    auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    ASSERT_TRUE(application);
    EXPECT_EQ(application->title(), QStringLiteral("Zarvin Calculator"));
    const auto* skinned = qobject_cast<const TsSkinStyle*>(QApplication::style());
    ASSERT_TRUE(skinned);
    EXPECT_EQ(QApplication::palette().color(QPalette::Window), skinColour("window"));
    const QFont font = QApplication::font();
    EXPECT_EQ(font.family(), internalSkin().fontFamily(QStringLiteral("MS Sans Serif")));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_TRUE(font.bold()) << "as every text of the window";

    // Under another look, a window made now stays in it.
    QApplication::setStyle(QStringLiteral("Fusion"));
    QFont other(QStringLiteral("Sans Serif"));
    other.setPixelSize(15);
    QApplication::setFont(other);
    {
        TForm1 form;
        EXPECT_FALSE(qobject_cast<const TsSkinStyle*>(QApplication::style()));
        EXPECT_EQ(QApplication::font(), other);
        EXPECT_EQ(form.font(), other);
    }
    setUpApplication(*application);
    EXPECT_TRUE(qobject_cast<const TsSkinStyle*>(QApplication::style()));
    EXPECT_EQ(QApplication::font(), font);
}

TEST(ErrorBox, ShowsTheMessageModallyWithOneOk) {
    const auto form = showForm();
    form->sEdit2->setText(QStringLiteral("17"));
    const QStringList before = shownTexts(*form);

    bool formBlocked = false;
    QString shownAs;
    bool skinned = false, plainOk = false, overTheWindow = false, regular = false;
    const SeenBox box = whileErrorBoxOpen(
        [] { ShowException(EConvertError(notAnInteger("<b>abc</b>"))); },
        [&](TsMessageBox* messageBox) {
            // A click that reaches the window through the window system while
            // the box is open does nothing.
            const QPoint reset = form->sButton2->mapTo(form.get(), QPoint(10, 10));
            QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, reset);
            formBlocked = QApplication::activeModalWidget() != form.get() &&
                          form->sEdit2->text() == QStringLiteral("17");
            shownAs = messageBox->messageView()->toPlainText();
            // The window's face, not bold as the window's own texts are.
            const QFont said = messageBox->messageView()->font();
            regular = !said.bold() && said.family() == form->sLabel1->font().family() &&
                      said.pixelSize() == form->sLabel1->font().pixelSize();
            // The skin's own frame and title bar, and the window's colour.
            skinned = messageBox->windowFlags().testFlag(Qt::FramelessWindowHint) &&
                      messageBox->frame()->titleBar()->caption() == messageBox->windowTitle() &&
                      messageBox->frame()->titleBar()->findChild<QWidget*>(
                          QStringLiteral("closeButton")) &&
                      messageBox->grab().toImage().pixelColor(
                          messageBox->frame()->clientArea()->geometry().topLeft() + QPoint(2, 2)) ==
                          skinColour("window");
            plainOk = qobject_cast<TsButton*>(messageBox->okButton()) &&
                      messageBox->okButton()->icon().isNull();
            overTheWindow = (messageBox->frameGeometry().center() - form->frameGeometry().center())
                                .manhattanLength() <= 2;
        });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.text, QString::fromStdString(notAnIntegerShown("<b>abc</b>")));
    EXPECT_EQ(box.title, QStringLiteral("Zarvin Calculator"));
    EXPECT_TRUE(box.errorIcon);
    EXPECT_EQ(box.buttons, QStringList{QStringLiteral("OK")});
    EXPECT_TRUE(box.modal);
    EXPECT_TRUE(formBlocked);
    EXPECT_EQ(shownAs, box.text) << "markup is shown as typed";
    EXPECT_TRUE(skinned);
    EXPECT_TRUE(plainOk);
    EXPECT_TRUE(overTheWindow);
    EXPECT_TRUE(regular);

    EXPECT_EQ(shownTexts(*form), before);
    EXPECT_TRUE(form->isEnabled());
}

TEST(ErrorBox, ClosesEveryWayAMessageBoxDoes) {
    struct Case {
        const char* name;
        std::function<void(TsMessageBox*)> answer;
    };
    const auto key = [](Qt::Key k) {
        return [k](TsMessageBox* box) { QTest::keyClick(box->focusWidget(), k); };
    };
    const Case cases[] = {
        {"OK", clickOk},
        {"Enter", key(Qt::Key_Return)},
        {"Escape", key(Qt::Key_Escape)},
        {"its close button",
         [](TsMessageBox* box) {
             QTest::mouseClick(box->findChild<QAbstractButton*>(QStringLiteral("closeButton")),
                               Qt::LeftButton);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = showForm();
        const SeenBox box = whileErrorBoxOpen([] { ShowException(Exception("x")); }, {}, c.answer);
        EXPECT_TRUE(box.shown);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << "the box has closed";
    }
}

TEST(ErrorBox, CtrlCCopiesItAsAWindowsMessageBoxDoes) {
    const auto form = showForm();
    QGuiApplication::clipboard()->clear();
    whileErrorBoxOpen([] { ShowException(EConvertError(notAnInteger("abc"))); },
                      [](TsMessageBox* box) {
                          QTest::keyClick(box->focusWidget(), Qt::Key_C, Qt::ControlModifier);
                      });
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("---------------------------\n"
                             "Zarvin Calculator\n"
                             "---------------------------\n") +
                  QString::fromStdString(notAnIntegerShown("abc")) +
                  QStringLiteral("\n"
                                 "---------------------------\n"
                                 "OK   \n"
                                 "---------------------------\n"));
}

// However much was typed, the box stays on the screen with OK in view, and
// the whole text can still be scrolled to.
TEST(ErrorBox, FitsTheScreenWhateverWasTyped) {
    QString words;
    while (words.size() < 30000)
        words += QStringLiteral("слово ");
    words.truncate(30000);
    struct Case {
        const char* name;
        QString typed;
        bool scrolls;
    };
    const Case cases[] = {
        {"a word", QStringLiteral("abc"), false},
        {"30,000 characters with spaces", words, true},
        {"5,000 characters without a space", QString(5000, QChar(u'Ж')), true},
        {"200 characters without a space", QString(200, QChar(u'Ж')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto form = showForm();
        QRect box, okButton, screen;
        QString shown;
        bool scrolled = false;
        whileErrorBoxOpen(
            [&] {
                try {
                    parseIntegerField(c.typed.toStdString());
                } catch (const Exception& e) {
                    ShowException(e);
                }
            },
            [&](TsMessageBox* messageBox) {
                box = messageBox->frameGeometry();
                okButton = QRect(messageBox->okButton()->mapToGlobal(QPoint(0, 0)),
                                 messageBox->okButton()->size());
                screen = messageBox->screen()->availableGeometry();
                shown = messageBox->messageView()->toPlainText();
                scrolled = messageBox->messageView()->verticalScrollBar()->isVisible();
            });
        EXPECT_TRUE(screen.contains(box)) << box.width() << "x" << box.height();
        EXPECT_TRUE(box.contains(okButton));
        EXPECT_EQ(scrolled, c.scrolls);
        EXPECT_TRUE(shown.contains(c.typed)) << "all of it is there to scroll to";
    }
}

// The box reads left to right and shows what was typed inside its quotes,
// whatever the typed text's script or direction marks: in what is drawn, the
// opening quote (ink high in the line) comes first and the final full stop
// (ink low in the line) last.
TEST(ErrorBox, TypedTextCannotReorderTheSentence) {
    const char* typed[] = {
        "abc", "שלום 123",
        "\u202Eabc",      // right-to-left override, never closed
        "\u2067x\u202B5", // an isolate and an embedding, never closed
    };
    for (const char* text : typed) {
        SCOPED_TRACE(text);
        const auto form = showForm();
        QImage drawn;
        whileErrorBoxOpen(
            [&] {
                try {
                    parseIntegerField(text);
                } catch (const Exception& e) {
                    ShowException(e);
                }
            },
            [&](TsMessageBox* box) { drawn = box->messageView()->viewport()->grab().toImage(); });
        ASSERT_FALSE(drawn.isNull());
        const auto inked = [&](int x, int y) { return drawn.pixelColor(x, y).lightness() > 80; };
        int first = -1, last = -1;
        for (int x = 0; x < drawn.width(); ++x)
            for (int y = 0; y < drawn.height(); ++y)
                if (inked(x, y)) {
                    if (first < 0)
                        first = x;
                    last = x;
                }
        ASSERT_GE(first, 0);
        const auto inkRows = [&](int x) {
            int top = drawn.height(), bottom = -1;
            for (int y = 0; y < drawn.height(); ++y)
                if (inked(x, y)) {
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
            return std::pair{top, bottom};
        };
        const int middle = drawn.height() / 2;
        EXPECT_LT(inkRows(first).second, middle) << "a quote opens the line";
        EXPECT_GT(inkRows(last).first, middle) << "a full stop ends it";
    }
}

TEST(ErrorBox, AbortShowsNothing) {
    const SeenBox box = whileErrorBoxOpen([] { ShowException(EAbort()); });
    EXPECT_FALSE(box.shown);
}

TEST(ErrorBox, ReleasesTheMouseFirst) {
    const auto form = showForm();
    form->sEdit1->grabMouse();
    ASSERT_EQ(QWidget::mouseGrabber(), form->sEdit1);
    const SeenBox box = whileErrorBoxOpen([] { ShowException(Exception("x")); });
    EXPECT_TRUE(box.shown);
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}

// Counts, while one lives, the application's word that an exception has
// reached Qt's event loop.
struct EscapeLog {
    static inline int escapes = 0;
    QtMessageHandler previous;
    EscapeLog() {
        escapes = 0;
        previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& message) {
                escapes += message.contains(QLatin1String("exception escaped"));
            });
    }
    ~EscapeLog() { qInstallMessageHandler(previous); }
};

// Whatever a slot throws is caught where Qt called it and shown once, after
// the slot and the click that ran it have returned to the loop; Qt's own
// frames never see it. Exceptions that are not ours show as an empty box.
TEST(EscapingExceptions, FromASlotAreShownOnceAfterItReturns) {
    struct Case {
        const char* name;
        std::function<void()> thrower;
        QString text;
    };
    const Case cases[] = {
        {"ours", [] { throw EConvertError(notAnInteger("q")); },
         QString::fromStdString(notAnIntegerShown("q"))},
        {"a standard exception", [] { throw std::runtime_error("lost"); }, QString()},
        {"anything else", [] { throw 42; }, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TsButton button(QStringLiteral("x"), nullptr);
        int inSlot = 0;
        QObject::connect(&button, &QPushButton::clicked, [&] {
            ++inSlot;
            TApplication::guarded(c.thrower);
            --inSlot;
        });
        button.show();
        bool slotReturned = false, mouseFree = false;
        const EscapeLog log;
        const SeenBox box = whileErrorBoxOpen([&] { QTest::mouseClick(&button, Qt::LeftButton); },
                                              [&](TsMessageBox*) {
                                                  slotReturned = inSlot == 0;
                                                  mouseFree =
                                                      !button.isDown() && !QWidget::mouseGrabber();
                                              });
        EXPECT_EQ(box.count, 1);
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, QStringLiteral("Zarvin Calculator"));
        EXPECT_TRUE(slotReturned) << "the box opened inside the slot";
        EXPECT_TRUE(mouseFree) << "the box opened inside the click";
        EXPECT_EQ(EscapeLog::escapes, 0) << "the exception reached Qt's event loop";
    }
}

// The application object is the last guard, for code that forgot its own: it
// shows the error all the same, and says on stderr that a guard is missing.
TEST(EscapingExceptions, NotifyCatchesWhatAnEventHandlerThrows) {
    struct Thrower : QObject {
        bool event(QEvent* e) override {
            if (e->type() == QEvent::User)
                throw Exception("from an event");
            return QObject::event(e);
        }
    } thrower;
    QEvent event(QEvent::User);
    const EscapeLog log;
    const SeenBox box = whileErrorBoxOpen([&] { QApplication::sendEvent(&thrower, &event); });
    EXPECT_EQ(box.count, 1);
    EXPECT_EQ(box.text, QStringLiteral("from an event."));
    EXPECT_EQ(EscapeLog::escapes, 1);
}

} // namespace

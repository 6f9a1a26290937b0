// Tests that need a real X server (run under Xvfb): the window as the window
// system sees it, the built program as a process, and a user's session driven
// through X input events.
#include "error_display.h"
#include "gui_support.h"
#include "platform.h"
#include "sApplication.h"
#include "sForm.h"
#include "sSkin.h"
#include "startup.h"
#include "texts.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QTemporaryDir>

#include <xcb/shape.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <optional>

using namespace zarvin::testing;

namespace {

// Runs an X tool and lets the window go on handling events meanwhile.
bool runTool(const QString& program, const QStringList& arguments, QString* output = nullptr) {
    QProcess process;
    process.start(program, arguments);
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000))
        return false;
    if (output)
        *output = QString::fromLocal8Bit(process.readAllStandardOutput());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

bool xdotool(const QStringList& arguments) {
    return runTool(QStringLiteral("xdotool"), arguments);
}

// One pixel of what the X server holds on screen.
QColor onScreen(QPoint global) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, global.x(), global.y(), 1, 1)
        .toImage()
        .pixelColor(0, 0);
}

void clickOn(QWidget* w) {
    const QPoint p = w->mapToGlobal(QPoint(w->width() / 2, w->height() / 2));
    ASSERT_TRUE(xdotool({QStringLiteral("mousemove"), QString::number(p.x()),
                         QString::number(p.y()), QStringLiteral("click"), QStringLiteral("1")}));
}

void typeInto(TsEdit* edit, const QString& text) {
    clickOn(edit);
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->hasFocus(); }, 3000));
    ASSERT_TRUE(
        xdotool({QStringLiteral("key"), QStringLiteral("ctrl+a"), QStringLiteral("BackSpace")}));
    if (!text.isEmpty()) {
        ASSERT_TRUE(xdotool(
            {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}));
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return edit->text() == text; }, 3000))
        << edit->text().toStdString();
}

// The window's visible frame round the layout's client area.
QSize framedSize() {
    const int border = skinMetric("frameBorder");
    return {zarvin::layout::clientWidth + 2 * border,
            zarvin::layout::clientHeight + skinMetric("titleHeight") + 2 * border};
}

std::unique_ptr<TForm1> showCentredForm() {
    auto form = std::make_unique<TForm1>();
    form->setWindowTitle(QApplication::applicationDisplayName());
    form->centreOnScreen();
    form->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    return form;
}

TEST(RealWindow, OpensCentredWithItsClientArea) {
    const auto form = showCentredForm();
    const QRect screen = form->screen()->availableGeometry();
    const QRect frame = form->frameGeometry();
    EXPECT_LE(std::abs(frame.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(frame.center().y() - screen.center().y()), 1);
    EXPECT_EQ(form->clientArea()->size(), layoutClientSize());

    // What the X server holds on screen is the skin's window colour, once
    // the first frame is there.
    const QPoint corner = form->clientArea()->mapToGlobal(QPoint(2, 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return onScreen(corner) == skinColour("window"); }))
        << onScreen(corner).name().toStdString();
}

// A plain window that shows one colour and counts the clicks it gets.
class Backdrop : public QWidget {
public:
    static inline const QColor colour{0, 160, 0};
    int presses = 0;

    explicit Backdrop(QRect geometry) : QWidget(nullptr, Qt::FramelessWindowHint) {
        setAutoFillBackground(true);
        QPalette palette;
        palette.setColor(QPalette::Window, colour);
        setPalette(palette);
        setGeometry(geometry);
    }

protected:
    void mousePressEvent(QMouseEvent*) override { ++presses; }
};

// A window's input region as the X server holds it.
QList<QRect> inputRegion(WId window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    auto* reply = xcb_shape_get_rectangles_reply(
        connection,
        xcb_shape_get_rectangles(connection, static_cast<xcb_window_t>(window), XCB_SHAPE_SK_INPUT),
        nullptr);
    QList<QRect> rects;
    if (reply) {
        const xcb_rectangle_t* r = xcb_shape_get_rectangles_rectangles(reply);
        for (int i = 0; i < xcb_shape_get_rectangles_rectangles_length(reply); ++i)
            rects << QRect(r[i].x, r[i].y, r[i].width, r[i].height);
        std::free(reply);
    }
    xcb_disconnect(connection);
    return rects;
}

// The frame a window manager has put the window in, if any.
std::optional<WId> windowManagerFrame(WId window) {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    auto* tree = xcb_query_tree_reply(
        connection, xcb_query_tree(connection, static_cast<xcb_window_t>(window)), nullptr);
    std::optional<WId> frame;
    if (tree && tree->parent != tree->root)
        frame = tree->parent;
    std::free(tree);
    xcb_disconnect(connection);
    return frame;
}

// Starts a program for a test and stops it when the test is done.
struct Helper {
    QProcess process;
    explicit Helper(const QString& program) {
        process.start(program, {});
        EXPECT_TRUE(process.waitForStarted()) << program.toStdString();
    }
    ~Helper() {
        // Asked first, so that a window manager hands its windows back.
        process.terminate();
        if (!process.waitForFinished(5000)) {
            process.kill();
            process.waitForFinished();
        }
    }
};

// Whether a window manager takes new windows into its frames yet. One that
// is still starting may drop a window mapped meanwhile, which then never
// shows; so a probe window is mapped and watched for a frame.
bool windowManagerFramesNewWindows() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
    xcb_map_window(connection, probe);
    xcb_flush(connection);
    const bool framed =
        QTest::qWaitFor([&] { return windowManagerFrame(probe).has_value(); }, 1000);
    xcb_destroy_window(connection, probe);
    xcb_disconnect(connection);
    return framed;
}

// The keyboard follows the pointer again, as on a server that never had a
// window manager, whatever one left focused when it went.
void keyboardFollowsPointer() {
    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    std::free(xcb_request_check(
        connection, xcb_set_input_focus_checked(connection, XCB_INPUT_FOCUS_POINTER_ROOT,
                                                XCB_INPUT_FOCUS_POINTER_ROOT, XCB_CURRENT_TIME)));
    xcb_disconnect(connection);
}

// With a compositing manager the frame casts a soft shadow in a transparent
// margin that clicks pass through, also where a window manager frames the
// window; the shadow comes and goes with the compositor while the window is
// open, and the frame stays where it is.
TEST(RealWindow, CastsAShadowThatClicksPassThroughAndFollowsTheCompositor) {
    const char* windowManagers[] = {nullptr, "openbox"};
    for (const char* windowManager : windowManagers) {
        SCOPED_TRACE(windowManager ? windowManager : "no window manager");
        std::optional<Helper> manager;
        if (windowManager) {
            manager.emplace(QLatin1String(windowManager));
            ASSERT_TRUE(QTest::qWaitFor(windowManagerFramesNewWindows, 10000));
        }
        std::optional<Helper> compositor(std::in_place, QStringLiteral("xcompmgr"));
        ASSERT_TRUE(QTest::qWaitFor([] { return zarvin::platform::windowSystemComposites(); }));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        Backdrop backdrop(QRect(screen.center() - QPoint(300, 300), QSize(600, 600)));
        backdrop.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&backdrop));
        const auto form = showCentredForm();
        form->raise();
        const auto visibleFrame = [&] {
            const QRect r = form->frame()->visibleRect();
            return QRect(form->mapToGlobal(r.topLeft()), r.size());
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return visibleFrame().center() == screen.center(); }));
        const QRect frame = visibleFrame();
        const int margin = form->shadowMargin();
        EXPECT_GT(margin, 0);
        EXPECT_EQ(frame.size(), framedSize());
        EXPECT_EQ(form->size(), frame.size() + QSize(2 * margin, 2 * margin));
        EXPECT_EQ(form->clientArea()->size(), layoutClientSize());
        const QList<QRect> input{form->frame()->visibleRect()};
        EXPECT_EQ(inputRegion(form->winId()), input);
        // Window managers learn where the window is seen, and compositors that
        // shadow every window leave it to its own.
        const auto property = [&](WId window, const char* name) {
            QString value;
            runTool(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(window), QLatin1String(name)}, &value);
            return value.section(u'=', 1).trimmed();
        };
        const QString m = QString::number(margin);
        EXPECT_EQ(property(form->winId(), "_GTK_FRAME_EXTENTS"),
                  QStringList({m, m, m, m}).join(QStringLiteral(", ")));
        EXPECT_EQ(property(form->winId(), "_COMPTON_SHADOW"), QStringLiteral("0"));
        // A window manager's frame round the window takes the same shape, and
        // compositors look there for a shadow.
        if (const auto parent = windowManagerFrame(form->winId())) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return inputRegion(*parent) == input; }, 3000));
            EXPECT_EQ(property(*parent, "_COMPTON_SHADOW"), QStringLiteral("0"));
        }

        // Just below the frame the backdrop shows through, darkened, once the
        // compositor has drawn the window.
        const QPoint belowFrame(frame.center().x(), frame.bottom() + 3);
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const int green = onScreen(belowFrame).green();
            return green < Backdrop::colour.green() && green > 0;
        })) << onScreen(belowFrame).name().toStdString();

        // Without the compositor the margin goes, and nothing black is left.
        compositor.reset();
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->shadowMargin() == 0; }, 5000));
        EXPECT_TRUE(QTest::qWaitFor([&] { return visibleFrame() == frame; }, 3000));
        // The whole window takes input again once the server has its new size
        // (a window manager may apply the resize a little later).
        const auto wholeWindowTakesInput = [&] {
            const QList<QRect> region = inputRegion(form->winId());
            return region.isEmpty() || region == QList<QRect>{form->rect()};
        };
        EXPECT_TRUE(QTest::qWaitFor(wholeWindowTakesInput, 3000))
            << inputRegion(form->winId()).size() << " rectangles, the first "
            << inputRegion(form->winId()).value(0).width() << "x"
            << inputRegion(form->winId()).value(0).height();
        EXPECT_EQ(property(form->winId(), "_GTK_FRAME_EXTENTS"), QString())
            << "no margin is left to speak of";
        const QPoint besideFrame(frame.left() - 2, frame.center().y());
        const QPoint onBorder(frame.left(), frame.center().y());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            return onScreen(besideFrame) == Backdrop::colour &&
                   onScreen(onBorder) == skinColour("frameBorder");
        })) << "beside the frame "
            << onScreen(besideFrame).name().toStdString() << ", the frame's border "
            << onScreen(onBorder).name().toStdString();

        // A compositor that starts later brings the shadow back, and a click
        // in its margin reaches the window beneath.
        compositor.emplace(QStringLiteral("xcompmgr"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return form->shadowMargin() > 0; }, 5000));
        // The frame is back in its place and only it takes clicks, in the
        // window manager's frame too.
        EXPECT_TRUE(QTest::qWaitFor([&] { return visibleFrame() == frame; }, 3000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QRect> shaped{form->frame()->visibleRect()};
                const auto parent = windowManagerFrame(form->winId());
                return inputRegion(form->winId()) == shaped &&
                       (!parent || inputRegion(*parent) == shaped);
            },
            3000));
        const QPoint inMargin(frame.left() - margin / 2, frame.center().y());
        ASSERT_TRUE(
            xdotool({QStringLiteral("mousemove"), QString::number(inMargin.x()),
                     QString::number(inMargin.y()), QStringLiteral("click"), QStringLiteral("1")}));
        EXPECT_TRUE(QTest::qWaitFor([&] { return backdrop.presses == 1; }, 3000));
        manager.reset();
        keyboardFollowsPointer();
    }
}

// A whole session as a person has it: typing and clicking through the X server.
TEST(RealWindow, UserCalculatesAndCorrectsAMistake) {
    const auto form = showCentredForm();

    // Pick the druid from the list with the mouse and the keyboard.
    clickOn(form->sComboBox1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->sComboBox1->view()->isVisible(); }, 3000));
    ASSERT_TRUE(xdotool({QStringLiteral("key"), QStringLiteral("Down"), QStringLiteral("Down"),
                         QStringLiteral("Down"), QStringLiteral("Return")}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->sComboBox1->currentIndex() == 3; }, 3000));

    typeInto(form->sEdit1, QStringLiteral("7"));
    typeInto(form->sEdit2, QStringLiteral("20"));
    typeInto(form->sEdit4, QStringLiteral("9"));
    typeInto(form->sEdit5, QStringLiteral("41"));
    clickOn(form->sButton1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !form->sEdit6->text().isEmpty(); }, 3000));
    EXPECT_EQ(form->sEdit6->text(), QStringLiteral("408"));
    EXPECT_EQ(form->sEdit7->text(), QStringLiteral("276"));
    EXPECT_EQ(form->sEdit8->text(), QStringLiteral("-25"));
    EXPECT_EQ(form->sLabel10->caption(),
              QStringLiteral("Физическая защита:\t6\nМагическая защита:\t7\nКритический удар:\t3%\n"
                             "Меткость:\t\t287\nУклонение:\t\t246\n"));

    // The summary reaches the screen: its area holds the text colour.
    const QPoint at = form->sLabel10->mapToGlobal(QPoint(0, 0));
    const auto inked = [&] {
        const QImage shot =
            form->screen()
                ->grabWindow(0, at.x(), at.y(), form->sLabel10->width(), form->sLabel10->height())
                .toImage();
        int pixels = 0;
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                pixels += shot.pixelColor(x, y) == skinColour("text");
        return pixels;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return inked() > 100; })) << inked() << " pixels inked";

    // A slip of the finger: the error box names it, Enter closes it, and
    // nothing in the window has changed.
    const QStringList before = shownTexts(*form);
    typeInto(form->sEdit3, QStringLiteral("5a"));
    const QStringList withSlip = shownTexts(*form);
    // Enter is pressed through the X server once the box has the keyboard;
    // should it go astray, the box is closed for the test, which fails.
    bool answered = false;
    const SeenBox box = whileErrorBoxOpen(
        [&] {
            clickOn(form->sButton1);
            // The click reaches the window through the server, a little later.
            EXPECT_TRUE(QTest::qWaitFor([&] { return answered; }));
        },
        {},
        [&](TsMessageBox* box) {
            answered = true;
            ASSERT_TRUE(QTest::qWaitFor([&] { return box->isActiveWindow(); }, 5000));
            QProcess::startDetached(QStringLiteral("xdotool"),
                                    {QStringLiteral("key"), QStringLiteral("Return")});
        });
    ASSERT_TRUE(box.shown);
    EXPECT_EQ(box.count, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !QApplication::activeModalWidget(); }, 5000));
    EXPECT_EQ(box.text, QString::fromStdString(notAnIntegerShown("5a")));
    EXPECT_EQ(shownTexts(*form), withSlip);
    EXPECT_EQ(withSlip.mid(5), before.mid(5));

    // Corrected, the next press goes through.
    typeInto(form->sEdit3, QStringLiteral("5"));
    typeInto(form->sEdit2, QStringLiteral("5"));
    clickOn(form->sButton1);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return form->sEdit6->text() == QStringLiteral("228"); }, 3000));
}

// The built program, started as a user starts it, with its window as the X
// server has it.
struct RunningProgram {
    QProcess process;
    xcb_window_t window = 0;
    QRect geometry;

    void start() {
        process.start(QStringLiteral(ZARVIN_PROGRAM), {});
        ASSERT_TRUE(process.waitForStarted());
        QString found; // "Window N", "Position: X,Y (screen: 0)" and "Geometry: WxH" lines
        ASSERT_TRUE(
            runTool(QStringLiteral("xdotool"),
                    {QStringLiteral("search"), QStringLiteral("--sync"),
                     QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                     QStringLiteral("^Zarvin Calculator$"), QStringLiteral("getwindowgeometry")},
                    &found));
        const QRegularExpressionMatch m =
            QRegularExpression(
                QStringLiteral(
                    "Window (\\d+)\\s+Position: (\\d+),(\\d+).*\\s+Geometry: (\\d+)x(\\d+)"))
                .match(found);
        ASSERT_TRUE(m.hasMatch()) << found.toStdString();
        window = m.captured(1).toUInt();
        geometry = QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(),
                         m.captured(5).toInt());
        // Its first frame is on the screen: the client area has the skin's
        // window colour.
        const QColor window = loadSkin(QStringLiteral(":/skin/tv-b.json")).palette.window().color();
        // Just inside the frame's bottom left corner, clear of every control.
        const QPoint inside = geometry.bottomLeft() + QPoint(4, -4);
        ASSERT_TRUE(QTest::qWaitFor([&] { return onScreen(inside) == window; }))
            << onScreen(inside).name().toStdString();
    }

    void expectExitCodeZero() {
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 10000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    }
};

TEST(Program, OpensCentredAndOurCloseButtonEndsItWithExitCodeZero) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(program.start());
    const QRect g = program.geometry;
    EXPECT_EQ(g.size(), framedSize());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    EXPECT_LE(std::abs(g.center().x() - screen.center().x()), 1);
    EXPECT_LE(std::abs(g.center().y() - screen.center().y()), 1);
    // Minimised, it goes by the application's title.
    QString iconName;
    ASSERT_TRUE(runTool(QStringLiteral("xprop"),
                        {QStringLiteral("-id"), QString::number(program.window),
                         QStringLiteral("_NET_WM_ICON_NAME")},
                        &iconName));
    EXPECT_TRUE(iconName.contains(QLatin1String("\"Zarvin Calculator\"")))
        << iconName.toStdString();

    // The close button sits at the right end of the title bar.
    const int border = skinMetric("frameBorder");
    const QPoint close(g.right() - border - skinMetric("titleButtonMargin") -
                           skinMetric("titleButtonSize") / 2,
                       g.top() + border + skinMetric("titleHeight") / 2);
    ASSERT_TRUE(
        xdotool({QStringLiteral("mousemove"), QString::number(close.x()),
                 QString::number(close.y()), QStringLiteral("click"), QStringLiteral("1")}));
    program.expectExitCodeZero();
}

// What a window manager sends when its own close button or the window menu
// is used.
TEST(Program, WindowSystemCloseEndsItWithExitCodeZero) {
    RunningProgram program;
    ASSERT_NO_FATAL_FAILURE(program.start());

    xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
    ASSERT_FALSE(xcb_connection_has_error(connection));
    const auto atom = [&](const char* name) {
        auto* reply = xcb_intern_atom_reply(
            connection,
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name),
            nullptr);
        const xcb_atom_t a = reply->atom;
        std::free(reply);
        return a;
    };
    xcb_client_message_event_t event{};
    event.response_type = XCB_CLIENT_MESSAGE;
    event.format = 32;
    event.window = program.window;
    event.type = atom("WM_PROTOCOLS");
    event.data.data32[0] = atom("WM_DELETE_WINDOW");
    event.data.data32[1] = XCB_CURRENT_TIME;
    // Checked, so the server has handled the request before the connection
    // closes; a request still in flight at disconnect may be dropped.
    const xcb_void_cookie_t sent =
        xcb_send_event_checked(connection, 0, program.window, XCB_EVENT_MASK_NO_EVENT,
                               reinterpret_cast<const char*>(&event));
    std::free(xcb_request_check(connection, sent));
    xcb_disconnect(connection);

    program.expectExitCodeZero();
}

// Where no display can be opened the program says so in one line that keeps
// Qt's reason, and ends with a non-zero code instead of aborting.
TEST(Program, WithoutADisplaySaysWhyInOneLine) {
    QTemporaryDir runtime; // Wayland's client library insists on one
    struct Case {
        const char* name;
        QStringList environment;
        const char* says;
    };
    const Case cases[] = {
        {"nothing set", {}, "start it from a graphical session"},
        {"an X display that is not there",
         {QStringLiteral("DISPLAY=:77")},
         "could not connect to display :77"},
        {"a Wayland display that is not there",
         {QStringLiteral("QT_QPA_PLATFORM=wayland"), QStringLiteral("WAYLAND_DISPLAY=zarvin-none"),
          QStringLiteral("XDG_RUNTIME_DIR=") + runtime.path()},
         "platform plugin \"wayland\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(QLatin1String(name));
        for (const QString& setting : c.environment)
            env.insert(setting.section(u'=', 0, 0), setting.section(u'=', 1));
        program.setProcessEnvironment(env);
        program.start(QStringLiteral(ZARVIN_PROGRAM), {});
        ASSERT_TRUE(program.waitForFinished(10000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
        EXPECT_NE(program.exitCode(), 0);
        const QString err = QString::fromLocal8Bit(program.readAllStandardError()).trimmed();
        EXPECT_EQ(err.count(u'\n'), 0) << err.toStdString();
        EXPECT_TRUE(err.startsWith(QLatin1String("zarvin-calculator: cannot open a display")))
            << err.toStdString();
        EXPECT_TRUE(err.contains(QLatin1String(c.says))) << err.toStdString();
    }
}

// A missing Wayland plugin is named with the package that brings it.
TEST(Program, NamesThePackageOfAMissingWaylandPlugin) {
    const QString line = zarvin::StartupGuard::noDisplayLine(
        {QStringLiteral("Could not find the Qt platform plugin \"wayland\" in \"\"")});
    EXPECT_TRUE(line.contains(QLatin1String("qt6-wayland"))) << line.toStdString();
    EXPECT_FALSE(
        zarvin::StartupGuard::noDisplayLine({QStringLiteral("could not connect to display :5")})
            .contains(QLatin1String("qt6-wayland")));
}

} // namespace

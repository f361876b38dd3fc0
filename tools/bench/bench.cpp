// Speed figures of the program beside a bare Qt doing the same, side by side
// in one run:
//
//   - a redraw of the wheels screen's picture at 1280 x 1024 and 1920 x 1080,
//     against a bare QPainter drawing the same lines, boxes, circles, pie
//     slices (hatches as Qt's own pattern brushes), pictures and texts;
//   - start-up to the mapped main window, against an empty bare QMainWindow
//     and against bare Qt making the same window (menu bar, toolbar with the
//     same pictures, icon, workspace with the opening picture), each a
//     process of its own (this program started again in a child mode).
//
// Run it where the program runs (a display; without one it uses Qt's
// offscreen platform): build/tools/rlv_bench [redraws] [starts]
#include "platform/drawnscreen.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/surface.h"
#include "scores/current_scores.h"
#include "shell/application.h"
#include "shell/mainwindow.h"
#include "wheels/figures.h"
#include "wheels/wielen_scherm.h"

#include "bare_replay.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QIcon>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QToolBar>
#include <QProcess>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

using namespace rlv;
using namespace rlv::platform;

namespace {

constexpr const char* childOurs = "--kind-programma";
constexpr const char* childBare = "--kind-kaal";
constexpr const char* childBareSame = "--kind-kaal-zelfde";

// A child of a run with hatched rings all around: every A2 answer "o" but
// two, and B2 group codes with "o" signs.
AppState sampleScores()
{
    AppState s;
    s.client.naam = QStringLiteral("Anna de Vries");
    s.client.geslacht = QStringLiteral("v");
    const int a2[9] = {0, 1, 1, 2, 1, 0, 1, 1, 1};
    const int b2[9] = {0, 6, 3, 7, 4, 6, 8, 1, 6};
    for (int q = 1; q <= 8; ++q) {
        s.answers.antwoorden_A2[size_t(q)] = a2[q];
        s.answers.antwoorden_B2[size_t(q)] = b2[q];
    }
    for (int seg = 1; seg <= 8; ++seg) {
        s.scores.scores_A[size_t(seg)] = 4 + seg;
        s.scores.scores_B[size_t(seg)] = 16 - seg;
    }
    s.statusvlaggen[size_t(flag::scores_in_geheugen)] = 1;
    return s;
}

QImage screenPicture(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    setScreenResolution(image);
    return image;
}

// The program's redraw: the screen's drawing on its kept picture.
void programRedraw(QImage& picture, const AppState& scores)
{
    picture.fill(Qt::white);
    PainterSurface s(&picture, 96);
    s.setForeColor(DrawnScreen::windowTextColor());
    drawWheelsPicture(s, wheels::wheelsLayout(picture.width(), picture.height()), scores);
    s.endDoc();
}

// The same primitives with a bare QPainter, straight from a recording.
void bareRedraw(QImage& picture, const QList<RecordingSurface::Call>& calls)
{
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    bench::bareReplay(p, calls, 1, [](int n) {
        return wheels::screenFigure(wheels::allFigures[size_t(n) % wheels::allFigures.size()]);
    });
}

// Milliseconds of the median of n runs, after one run to warm up.
double medianMs(int n, const std::function<void()>& run)
{
    run();
    std::vector<double> ms;
    for (int i = 0; i < n; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

void row(const char* what, double ours, double bare)
{
    std::printf("%-28s %10.2f %10.2f %8.2fx\n", what, ours, bare, ours / bare);
}

// What the program's main window holds at start, in bare Qt.
void fillLikeTheProgram(QMainWindow& window)
{
    window.setWindowIcon(QIcon(QPixmap(programFile(QStringLiteral("rlv.png")))));
    for (const char* title : {" Hoofd&menu", "&Over", "&Help"})
        window.menuBar()->addMenu(QLatin1String(title))->addAction(QStringLiteral("Relavisor"));
    QToolBar* bar = window.addToolBar(QStringLiteral("Toolbar_hoofdmenu"));
    bar->setIconSize(QSize(32, 32));
    for (const char* name : {"einde_serie", "relavisor", "over", "help"})
        bar->addAction(QIcon(QPixmap(programFile(QStringLiteral("pictogrammen/%1.png").arg(QLatin1String(name))))),
                       QLatin1String(name));
    auto* area = new QMdiArea;
    area->setBackground(QColor(0, 128, 128));
    window.setCentralWidget(area);
    auto* picture = new QLabel;
    picture->setAlignment(Qt::AlignCenter);
    picture->setPixmap(QPixmap(programFile(QStringLiteral("rlvkleur_met.bmp"))));
    area->addSubWindow(picture, Qt::FramelessWindowHint)->showMaximized();
}

// A child run: make the window, and say "mapped" when the window system
// shows it.
int runChild(QApplication& app, bool ours, bool same)
{
    std::unique_ptr<QMainWindow> window;
    if (ours) {
        prepareApplication(app);
        window = std::make_unique<MDIForm1>();
    } else {
        window = std::make_unique<QMainWindow>();
        window->setWindowTitle(QStringLiteral("Relavisor Brumo v.3"));
        if (same)
            fillLikeTheProgram(*window);
    }
    window->showMaximized();
    QWindow* handle = window->windowHandle();
    auto done = [&] {
        std::printf("mapped\n");
        std::fflush(stdout);
        QTimer::singleShot(0, &app, &QCoreApplication::quit);
    };
    struct ExposeWatch : QObject {
        QWindow* handle;
        std::function<void()> done;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o == handle && e->type() == QEvent::Expose && handle->isExposed() && done)
                std::exchange(done, nullptr)();
            return false;
        }
    } watch;
    watch.handle = handle;
    watch.done = done;
    handle->installEventFilter(&watch);
    if (handle->isExposed())
        std::exchange(watch.done, nullptr)();
    return app.exec();
}

// Milliseconds from starting a child until it says its window is mapped.
double startMs(const QString& mode)
{
    QProcess child;
    QElapsedTimer t;
    t.start();
    child.start(QCoreApplication::applicationFilePath(), {mode});
    while (child.waitForReadyRead(20000))
        if (child.readAllStandardOutput().contains("mapped"))
            break;
    const double ms = t.nsecsElapsed() / 1e6;
    child.waitForFinished(20000);
    return ms;
}

} // namespace

int main(int argc, char* argv[])
{
    const bool child = argc > 1 && (qstrcmp(argv[1], childOurs) == 0 || qstrcmp(argv[1], childBare) == 0 ||
                                    qstrcmp(argv[1], childBareSame) == 0);
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    if (child)
        return runChild(app, qstrcmp(argv[1], childOurs) == 0, qstrcmp(argv[1], childBareSame) == 0);

    const int redraws = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
    const int starts = argc > 2 ? std::max(1, atoi(argv[2])) : 15;
    const AppState scores = sampleScores();

    std::printf("platform: %s; medians of %d redraws, %d starts\n\n", qPrintable(QGuiApplication::platformName()),
                redraws, starts);
    std::printf("%-28s %10s %10s %9s\n", "", "program ms", "bare ms", "ratio");
    for (const QSize size : {QSize(1280, 1024), QSize(1920, 1080)}) {
        QImage ours = screenPicture(size.width(), size.height());
        QImage bare = screenPicture(size.width(), size.height());
        RecordingSurface recording(96, size.width(), size.height());
        drawWheelsPicture(recording, wheels::wheelsLayout(size.width(), size.height()), scores);
        const QList<RecordingSurface::Call> calls = recording.calls();
        const double oursMs = medianMs(redraws, [&] { programRedraw(ours, scores); });
        const double bareMs = medianMs(redraws, [&] { bareRedraw(bare, calls); });
        const QByteArray what = QStringLiteral("wheels redraw %1 x %2").arg(size.width()).arg(size.height()).toLatin1();
        row(what.constData(), oursMs, bareMs);
    }

    // Turn about, after one start each that warms the file cache.
    const QStringList modes{QLatin1String(childOurs), QLatin1String(childBare), QLatin1String(childBareSame)};
    std::vector<std::vector<double>> ms(size_t(modes.size()));
    for (int i = -1; i < starts; ++i)
        for (int m = 0; m < modes.size(); ++m) {
            const double t = startMs(modes[m]);
            if (i >= 0)
                ms[size_t(m)].push_back(t);
        }
    auto median = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    };
    row("start-up, empty window", median(ms[0]), median(ms[1]));
    row("start-up, same window", median(ms[0]), median(ms[2]));
    return 0;
}

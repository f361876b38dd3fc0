// Time and memory of the score-table screen with a huge name, beside a bare
// Qt drawing the same visible text, each case a process of its own (this
// program started again in a child mode), so that the peak memory is the
// case's own:
//
//   - opening the screen (from the entry until the table is painted) with a
//     name of 64 KB and of 1 MB (the most a score file holds), and an
//     ordinary one for comparison, at 1280 x 1024 and at 1366 x 768;
//   - the same screen closed, the window given the other size, and the
//     screen opened again, in the same process;
//   - the floor: a bare QWidget of the same size painting the start of the
//     name that shows, in a font of the same size, the whole name held.
//
// Peak memory is the process's maximum resident size (getrusage); "before"
// is what the process holds when the screen is entered.
//
//   build/tools/rlv_bench_names [runs]
#include "platform/drawnscreen.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/surface.h"
#include "scores/current_scores.h"
#include "shell/application.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

using namespace rlv;
using namespace rlv::platform;

namespace {

constexpr const char* childOurs = "--kind-programma";
constexpr const char* childBare = "--kind-kaal";

QString hugeName(int characters)
{
    static const QString words = QStringLiteral("Anna Maria de Vries-van den Berg ");
    QString name;
    name.reserve(characters);
    while (name.size() < characters)
        name += words;
    name.truncate(characters);
    return name;
}

double peakMb()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024.0;
}

double residentMb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4096 / (1024.0 * 1024.0) : 0;
}

void waitExposed(QWidget& w)
{
    for (int i = 0; i < 200 && !(w.windowHandle() && w.windowHandle()->isExposed()); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents();
}

void setWindowSize(QWidget& window, QSize size)
{
    window.setWindowState(Qt::WindowNoState);
    window.setGeometry(QRect(QPoint(0, 0), size));
    QCoreApplication::processEvents();
}

// Opens the score-table screen from its entry, until it is painted: the
// milliseconds it takes, and the size of the drawing.
double openScoreTable(MDIForm1& frame, QSize* drawn)
{
    QElapsedTimer t;
    t.start();
    frame.toolbar1().click(QStringLiteral("scores_scherm"));
    auto* screen = qobject_cast<DrawnScreen*>(frame.host().find(QStringLiteral("scores_scherm")));
    if (!screen)
        return -1;
    QCoreApplication::processEvents();
    screen->repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    *drawn = screen->picture().size();
    return ms;
}

// The program: the main window at the size, a child's scores with the name,
// the score-table screen opened from its entry and painted; then closed, the
// window at the other size, and the screen opened again.
int runOurs(QApplication& app, int characters, QSize size, QSize other)
{
    prepareApplication(app);
    MDIForm1 frame;
    frame.show();
    waitExposed(frame);
    setWindowSize(frame, size);
    state().client.naam = hugeName(characters);
    state().client.geslacht = QStringLiteral("v");
    state().client.ingevuld_door = QStringLiteral("J. Jansen");
    state().statusvlaggen[size_t(flag::scores_in_geheugen)] = 1;
    frame.tonen_vragenlijstmenu();
    QCoreApplication::processEvents();
    const double before = residentMb();
    QSize drawn;
    const double openMs = openScoreTable(frame, &drawn);
    const double openPeak = peakMb();

    frame.host().find(QStringLiteral("scores_scherm"))->closeRequested();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    setWindowSize(frame, other);
    QSize drawnAgain;
    const double againMs = openScoreTable(frame, &drawnAgain);
    if (openMs < 0 || againMs < 0)
        return 1;
    std::printf("%.2f %.1f %.1f %.2f %.1f %d %d %d %d %lld\n", openMs, before, openPeak, againMs, peakMb(), drawn.width(),
                drawn.height(), drawnAgain.width(), drawnAgain.height(), static_cast<long long>(keptTextLayerBytes()));
    return 0;
}

// Bare Qt: a widget of the same size painting "Naam: " and the start of the
// name that can show, at the table's place and font size.
class BareTable : public QWidget {
public:
    QString name;
    bool painted = false;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), QColor(128, 128, 128));
        const double sx = width() * 15.0 / 12000.0;
        const double sy = height() * 15.0 / 7395.0;
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(11.0 * std::min(sx, sy));
        p.setFont(f);
        const QFontMetricsF m(f);
        const QString shown = QStringLiteral("Naam: ") + name.left(int(width() / std::max(1.0, m.averageCharWidth() / 2)));
        p.drawText(QPointF((500 + 1000 * sx) / 15.0, 800 * sy / 15.0 + m.ascent()), shown);
        painted = true;
    }
};

int runBare(QApplication&, int characters, QSize size)
{
    BareTable w;
    w.resize(size);
    w.show();
    waitExposed(w);
    const double before = residentMb();
    QElapsedTimer t;
    t.start();
    w.name = hugeName(characters);
    w.repaint();
    const double ms = t.nsecsElapsed() / 1e6;
    std::printf("%.2f %.1f %.1f\n", ms, before, peakMb());
    return w.painted ? 0 : 1;
}

// The children run on Qt's offscreen platform with one screen that holds
// both window sizes.
QString screenConfig(const QString& folder, QSize size)
{
    const QString path = QStringLiteral("%1/screen-%2x%3.json").arg(folder).arg(size.width()).arg(size.height());
    QFile f(path);
    if (f.open(QIODevice::WriteOnly))
        f.write(QStringLiteral("{\"screens\": [{\"name\": \"bench\", \"x\": 0, \"y\": 0, \"width\": %1, \"height\": %2, "
                               "\"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                    .arg(size.width())
                    .arg(size.height())
                    .toUtf8());
    return path;
}

QList<double> childFigures(const QStringList& args, const QString& config)
{
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), args);
    child.waitForFinished(600000);
    QList<double> figures;
    for (const QByteArray& f : child.readAllStandardOutput().trimmed().split(' '))
        figures << f.toDouble();
    return figures;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    if (argc > 4 && (qstrcmp(argv[1], childOurs) == 0 || qstrcmp(argv[1], childBare) == 0)) {
        const int characters = atoi(argv[2]);
        const QSize size(atoi(argv[3]), atoi(argv[4]));
        const QSize other = size == QSize(1280, 1024) ? QSize(1366, 768) : QSize(1280, 1024);
        return qstrcmp(argv[1], childOurs) == 0 ? runOurs(app, characters, size, other) : runBare(app, characters, size);
    }

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    const QTemporaryDir folder;
    std::printf("platform: %s; medians of %d runs, each a process of its own\n\n",
                qPrintable(QGuiApplication::platformName()), runs);
    std::printf("The screen opened at the first size, then closed and opened again at the other size.\n");
    std::printf("%-22s %9s %9s %9s | %11s %9s | %9s %9s | %10s %s\n", "name, window", "open ms", "before MB", "peak MB",
                "again ms", "peak MB", "bare ms", "bare MB", "kept bytes", "drawn, drawn again");
    for (const int characters : {13, 64 * 1024, 1024 * 1024 - 1024})
        for (const QSize size : {QSize(1280, 1024), QSize(1366, 768)}) {
            const QStringList sizeArgs{QString::number(characters), QString::number(size.width()),
                                       QString::number(size.height())};
            const QString config = screenConfig(folder.path(), QSize(1366, 1024));
            std::vector<double> open, before, peak, again, peakAgain, bare, bareMb, kept;
            double drawn[4] = {};
            for (int i = 0; i < runs; ++i) {
                const QList<double> ours = childFigures(QStringList{QLatin1String(childOurs)} + sizeArgs, config);
                const QList<double> floor = childFigures(QStringList{QLatin1String(childBare)} + sizeArgs, config);
                if (ours.size() < 10 || floor.size() < 3) {
                    std::printf("a child run failed\n");
                    return 1;
                }
                open.push_back(ours[0]);
                before.push_back(ours[1]);
                peak.push_back(ours[2]);
                again.push_back(ours[3]);
                peakAgain.push_back(ours[4]);
                kept.push_back(ours[9]);
                for (int k = 0; k < 4; ++k)
                    drawn[k] = ours[5 + k];
                bare.push_back(floor[0]);
                bareMb.push_back(floor[2]);
            }
            const QByteArray what = QStringLiteral("%1, %2 x %3")
                                        .arg(characters < 1024 ? QStringLiteral("%1 chars").arg(characters)
                                                               : QStringLiteral("%1 KB").arg(characters / 1024))
                                        .arg(size.width())
                                        .arg(size.height())
                                        .toLatin1();
            std::printf("%-22s %9.2f %9.1f %9.1f | %11.2f %9.1f | %9.2f %9.1f | %10.0f %dx%d, %dx%d\n", what.constData(),
                        median(open), median(before), median(peak), median(again), median(peakAgain), median(bare),
                        median(bareMb), median(kept), int(drawn[0]), int(drawn[1]), int(drawn[2]), int(drawn[3]));
        }
    return 0;
}

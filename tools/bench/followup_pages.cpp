// Speed figures of the three follow-up pages, each with eight measurements
// that cover every ring code and with the segment names on, printed to PDF
// through the print service, beside a bare Qt painter drawing the same
// shapes and texts into a PDF of the same size. CPU time of the process per
// page, the median of the runs.
//
//   build/tools/rlv_followup_bench [runs] [folder]
//
// The pages of the last run stay in the folder (default: a temporary one
// that is removed), to look at.
#include "followup/b_tables.h"
#include "followup/followup_pages.h"
#include "followup/followup_store.h"
#include "platform/basics.h"
#include "platform/programfolder.h"
#include "platform/scriptedui.h"
#include "printing/print_service.h"
#include "scores/current_scores.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

using namespace rlv;

namespace {

// Eight measurements: the A2 answers run through 0, 1, 2 and the B2 group
// codes through 0..9 over the wheels, the scores through 0..16.
void fillStore(FollowUpStore& store)
{
    store = FollowUpStore{};
    for (int m = 1; m <= 8; ++m) {
        const auto mi = size_t(m);
        store.volg_namen[mi] = QStringLiteral("Anna de Vries");
        store.volg_geslachten[mi] = QStringLiteral("v");
        store.volg_leeftijden[mi] = QString::number(3 + m / 2);
        store.volg_invuldata[mi] = QStringLiteral("%1 mrt 200%2").arg(m + 10).arg(m % 10);
        store.volg_ingevuld_door[mi] = QStringLiteral("Juf Petra");
        for (int s = 1; s <= 8; ++s) {
            store.volgscores_A[mi][size_t(s)] = Integer(2 * ((s + m) % 9));
            store.volgscores_B[mi][size_t(s)] = Integer(2 * ((s + 2 * m) % 9));
        }
        for (int q = 1; q <= 8; ++q) {
            store.volg_antwoorden_A2[mi][size_t(q)] = Integer((q + m) % 3);
            store.volg_antwoorden_B2[mi][size_t(q)] = Integer((q + 8 * (m - 1)) % 10);
        }
    }
    buildBTables(store);
}

double cpuMs(const std::function<void()>& work)
{
    const std::clock_t start = std::clock();
    work();
    return 1000.0 * double(std::clock() - start) / CLOCKS_PER_SEC;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same page by hand: A4 landscape PDF at 600 dpi, eight wheels of 40
// pies each, 4 spokes and 2 circles, 30 texts, two boxes and four bars.
void barePage(const QString& file)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(file);
    QPainter p(&printer);
    const double scale = 600.0 / 1440; // twips to dots
    p.scale(scale, scale);
    const QColor teal(0, 128, 128);
    p.setFont(QFont(QStringLiteral("Liberation Sans"), 12));
    p.drawRect(QRectF(300, 450, 15600, 400));
    p.drawRect(QRectF(300, 9700, 15600, 1400));
    for (const QRectF& bar : {QRectF(250, 500, 50, 400), QRectF(250, 850, 15600, 50), QRectF(250, 9750, 50, 1350),
                              QRectF(250, 11100, 15600, 50)})
        p.fillRect(bar, Qt::black);
    for (int i = 0; i < 30; ++i)
        p.drawText(QPointF(1000 + 400 * i, 9800 + (i % 3) * 300), QStringLiteral("Printdatum"));
    for (int w = 0; w < 8; ++w) {
        const QPointF c(2000 + 4000 * (w % 4), w < 4 ? 2750 : 6875);
        for (int k = 0; k < 40; ++k) {
            const double radius = k % 5 < 3 ? 1760 : 1440 * (k % 5 == 3 ? 1 : 0.5);
            QPainterPath path;
            path.moveTo(c);
            path.arcTo(QRectF(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius), k * 9.0, 9.0);
            path.closeSubpath();
            p.setBrush(QBrush(k % 5 == 3 ? Qt::white : teal, k % 5 == 1 ? Qt::VerPattern : Qt::SolidPattern));
            p.drawPath(path);
        }
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 1080, 1080);
        p.drawEllipse(c, 360, 360);
        for (int l = 0; l < 4; ++l)
            p.drawLine(QLineF(c.x() - 1760, c.y() - l * 400, c.x() + 1760, c.y() + l * 400));
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    platform::setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 20;
    QTemporaryDir temporary;
    const QString folder = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temporary.path();
    QDir().mkpath(folder);
    platform::ScriptedUi seam; // the folder is named in a box: answered here
    printing::setPdfFolder(folder);
    state().screen.schakelaar = 1;

    struct Entry {
        const char* name;
        bool (*print)();
    };
    const Entry pages[] = {{"A page", printen_volgwielen_A},
                           {"B page", printen_volgwielen_B},
                           {"A-and-B page", printen_volgwielen_AB}};
    std::printf("%-14s %14s %14s\n", "CPU ms/page", "this program", "bare Qt");
    for (const Entry& page : pages) {
        std::vector<double> ours, bare;
        for (int i = 0; i < runs; ++i) {
            fillStore(followUpStore());
            ours.push_back(cpuMs([&] { page.print(); }));
            if (i + 1 < runs)
                QFile::remove(printing::lastPdfFile());
            const QString file = QDir(temporary.path()).filePath(QStringLiteral("bare.pdf"));
            bare.push_back(cpuMs([&] { barePage(file); }));
        }
        std::printf("%-14s %14.2f %14.2f\n", page.name, median(ours), median(bare));
    }
    if (argc > 2)
        std::printf("pages in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    printing::setPdfFolder(QString());
    return 0;
}

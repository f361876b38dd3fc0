// Speed figures of the three follow-up pages, each with eight measurements
// that cover every ring code and with the segment names on, printed to PDF
// through the print service, beside a bare QPainter drawing the calls the
// same page makes (recorded on the program's recorder) into a PDF of the
// same size. CPU time of the process per page, the median of the runs.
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

#include "bare_replay.h"

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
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

// The floor: the page's own drawing calls, recorded once on the program's
// recorder, drawn by a bare QPainter into a PDF of the same paper, margins
// and resolution as the print service's.
QList<platform::RecordingSurface::Call> recordedCalls(const printing::Page& page)
{
    const QSizeF area = printing::printableArea(page.setup);
    platform::RecordingSurface recording(1440, area.width(), area.height());
    page.draw(recording);
    return recording.calls();
}

void barePage(const QString& file, const QList<platform::RecordingSurface::Call>& calls)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setResolution(600);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Point);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Landscape);
    printer.setOutputFileName(file);
    QPainter p(&printer);
    bench::bareReplay(p, calls, 600.0 / 1440);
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
        printing::Page (*page)();
    };
    const Entry pages[] = {{"A page", printen_volgwielen_A, followup::volgwielenAPage},
                           {"B page", printen_volgwielen_B, followup::volgwielenBPage},
                           {"A-and-B page", printen_volgwielen_AB, followup::volgwielenABPage}};
    std::printf("%-14s %14s %14s %8s %8s\n", "CPU ms/page", "this program", "bare Qt", "ratio", "calls");
    for (const Entry& page : pages) {
        std::vector<double> ours, bare;
        QList<platform::RecordingSurface::Call> calls;
        for (int i = 0; i < runs; ++i) {
            fillStore(followUpStore());
            ours.push_back(cpuMs([&] { page.print(); }));
            if (i + 1 < runs)
                QFile::remove(printing::lastPdfFile());
            if (i == 0)
                calls = recordedCalls(page.page()); // with the store as the print left it
            const QString file = QDir(temporary.path()).filePath(QStringLiteral("bare.pdf"));
            bare.push_back(cpuMs([&] { barePage(file, calls); }));
        }
        std::printf("%-14s %14.2f %14.2f %7.2fx %8lld\n", page.name, median(ours), median(bare),
                    median(ours) / median(bare), qlonglong(calls.size()));
    }
    if (argc > 2)
        std::printf("pages in %s\n", qPrintable(QDir::toNativeSeparators(folder)));
    printing::setPdfFolder(QString());
    return 0;
}

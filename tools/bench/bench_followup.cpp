// Speed figures of the follow-up loader beside a bare Qt doing the same, in
// one run: loading eight score files (the most the store holds) into the
// store, against QFile reading the same files and converting their 54
// lines with QByteArray's own number parsing.
//
//   build/tools/rlv_bench_followup [rounds]
#include "followup/followup_loader.h"
#include "scores/scorefile.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace rlv;

namespace {

double medianMs(int rounds, const std::function<void()>& run)
{
    std::vector<double> ms;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
}

struct BareMeasurement {
    QByteArray texts[6];
    float a1[17];
    int a2[9];
    float b1[17];
    int b2[9];
};

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 200;
    QTemporaryDir dir;
    QStringList files;
    for (int m = 1; m <= 8; ++m) {
        ScoreFileRecord r;
        r.versieregel = tagLine();
        r.naam = QStringLiteral("Kind %1").arg(m);
        r.geslacht = QStringLiteral("m");
        r.leeftijd = QString::number(3 + m);
        r.ingevuld_door = QStringLiteral("juf Els");
        r.invuldatum = QStringLiteral("0%1 mrt 2004").arg(m);
        for (int i = 1; i <= 16; ++i) {
            r.antwoorden_A1[i] = float((i + m) % 5);
            r.antwoorden_B1[i] = float((i * m) % 5);
        }
        for (int q = 1; q <= 8; ++q) {
            r.antwoorden_A2[q] = Integer((q + m) % 3);
            r.antwoorden_B2[q] = Integer((q * m) % 10);
        }
        QByteArray bytes;
        encodeScoreFile(r, &bytes);
        files << dir.filePath(QStringLiteral("kind%1.rlb").arg(m));
        writeScoreFile(files.last(), bytes);
    }

    const double ours = medianMs(rounds, [&] {
        wissen_volgdata();
        if (loadMeasurements(files).result != LoadResult::Loaded)
            std::fprintf(stderr, "laden mislukt\n");
    });
    std::vector<BareMeasurement> bare(8);
    const double plain = medianMs(rounds, [&] {
        for (int m = 0; m < 8; ++m) {
            QFile f(files[m]);
            if (!f.open(QIODevice::ReadOnly))
                continue;
            const QList<QByteArray> lines = f.readAll().split('\n');
            BareMeasurement& b = bare[size_t(m)];
            for (int i = 0; i < 6; ++i)
                b.texts[i] = lines.value(i).trimmed().mid(1).chopped(1);
            for (int i = 1; i <= 16; ++i) {
                b.a1[i] = lines.value(5 + i).trimmed().toFloat();
                b.b1[i] = lines.value(29 + i).trimmed().toFloat();
            }
            for (int q = 1; q <= 8; ++q) {
                b.a2[q] = lines.value(21 + q).trimmed().toInt();
                b.b2[q] = lines.value(45 + q).trimmed().toInt();
            }
        }
    });
    std::printf("acht score-bestanden laden (mediaan van %d keer)\n", rounds);
    std::printf("  %-28s %8.3f ms   (doel: onder 20 ms)\n", "programma (loadMeasurements)", ours);
    std::printf("  %-28s %8.3f ms\n", "kale Qt (QFile, toFloat)", plain);
    return 0;
}

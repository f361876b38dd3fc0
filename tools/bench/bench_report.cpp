// Speed of the report: composing it from the shipped rules database, and
// opening the editor until the report is painted, beside a bare Qt text
// edit painting the same document. Prints the figures; not a test.
//
//   build/tools/rlv_bench_report [rounds]
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/scriptedui.h"
#include "report/composition.h"
#include "report/rules.h"
#include "report/verslag_handplan.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace rlv;

namespace {

double medianMs(int rounds, const std::function<void()>& work)
{
    std::vector<double> times;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// A child whose report describes three dimensions in A and in B.
void outstandingChild()
{
    AppState& s = state();
    s.client.naam = QStringLiteral("Anna Jansen");
    const auto slot = [&](int n, int a, int a2, int b, int b2) {
        s.scores.scores_A[size_t(report::slotSegment(n))] = Integer(a);
        s.answers.antwoorden_A2[size_t(report::slotQuestion(n))] = Integer(a2);
        s.scores.scores_B[size_t(report::slotSegment(n))] = Integer(b);
        s.answers.antwoorden_B2[size_t(report::slotQuestion(n))] = Integer(b2);
    };
    for (int n = 1; n <= 8; ++n)
        slot(n, 8, 1, 8, 5);
    slot(1, 16, 2, 16, 0);
    slot(2, 14, 2, 16, 5);
    slot(4, 12, 2, 14, 5);
    for (int item = 1; item <= 16; ++item)
        s.answers.antwoorden_B1[size_t(item)] = 2;
    s.statusvlaggen[flag::scores_in_geheugen] = 1;
}

} // namespace

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, atoi(argv[1])) : 21;
    platform::setProgramFolder(QStringLiteral(RLV_PROGRAM_DIR));
    platform::ScriptedUi seam;
    outstandingChild();
    const AppState& s = state();
    const QString database = platform::programFile(report::rulesFileName());

    report::ComposedReport composed;
    const double compose = medianMs(rounds, [&] {
        composed = report::composeReport(s.client, s.scores, s.answers, true, database);
    });
    if (!composed.problem.isEmpty()) {
        std::fprintf(stderr, "%s\n", qUtf8Printable(composed.problem));
        return 1;
    }

    MDIForm1 frame;
    frame.resize(1280, 1000);
    frame.show();
    frame.activateOnce();
    frame.tonen_vragenlijstmenu();
    frame.toolbar1().setVisible(10, true);
    const double entry = medianMs(rounds, [&] {
        frame.toolbar1().click(QStringLiteral("verslag_scherm"));
        auto* screen = frame.host().find<Verslag_handplan>(QStringLiteral("Verslag_handplan"));
        screen->richTextBox()->viewport()->grab();
        screen->sluiten();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });

    // The bare show: the same document, as Qt's own rich text, in a plain
    // text edit of the same size.
    platform::RichTextBox reference;
    reference.setTextRTF(composed.rtf);
    const QString html = reference.document()->toHtml();
    const QSize size = frame.host().find(QStringLiteral("openingsscherm"))->size();
    const double bare = medianMs(rounds, [&] {
        QTextEdit edit;
        edit.resize(650, std::max(100, size.height() - 83));
        edit.setLineWrapMode(QTextEdit::FixedPixelWidth);
        edit.setLineWrapColumnOrWidth(617);
        edit.setHtml(html);
        edit.show();
        edit.viewport()->grab();
    });

    std::printf("%-44s %10s\n", "rounds", qPrintable(QString::number(rounds)));
    std::printf("%-44s %10.3f ms (goal: under 5 ms)\n", "composing the report (453-row database)", compose);
    std::printf("%-44s %10.3f ms\n", "entry to painted report (Verslag_handplan)", entry);
    std::printf("%-44s %10.3f ms\n", "bare QTextEdit: setHtml, show, paint", bare);
    std::printf("%-44s %10.2f x (goal: at most 2)\n", "ratio", entry / bare);
    return 0;
}

#include "report/verslag_handplan.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/programfolder.h"
#include "platform/richtextbox.h"
#include "platform/ui.h"
#include "report/rules.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QListWidget>
#include <QResizeEvent>

namespace rlv {

using namespace platform;

namespace {

constexpr int kBoxTop = 100;
constexpr int kBoxHeightLess = 1250;
constexpr int kBoxWidth = 9750;
constexpr int kRightMarginLess = 500;

} // namespace

QString noScoresMessage()
{
    return QStringLiteral("Er zijn geen vragenlijsten ingevuld of geladen!    \r");
}

Verslag_handplan::Verslag_handplan() : ChildScreen(QStringLiteral("Verslag_handplan"))
{
    setBackColor(0x00808000);
    setControlBox(false);
    setMinButton(false);

    m_box = new RichTextBox(this);
    m_box->setObjectName(QStringLiteral("RichTextBox1"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("List1"));
    m_list->setSortingEnabled(true);
    m_list->setFlow(QListView::TopToBottom);
    m_list->setWrapping(true);
    m_list->setGeometry(twipsRect(6330, 780, 2868, 3375));
    QPalette lp = m_list->palette();
    lp.setColor(QPalette::Base, vbColor(0x00E0E0E0));
    lp.setColor(QPalette::Text, vbColor(0x00000080));
    m_list->setPalette(lp);
    m_list->hide();
}

void Verslag_handplan::onLoad()
{
    AppState& s = state();
    const report::ComposedReport composed =
        report::composeReport(s.client, s.scores, s.answers, s.statusvlaggen[flag::scores_in_geheugen] == 1,
                              programFile(report::rulesFileName()));
    s.text.werktekst = composed.rtf;
    if (composed.teller)
        s.screen.teller = Integer(*composed.teller);
    for (const QString& heading : composed.headings)
        m_list->addItem(heading);
    m_box->setTextRTF(s.text.werktekst);
    if (!composed.problem.isEmpty())
        MsgBox(composed.problem, vbExclamation, QStringLiteral("ATTENTIE"));
}

void Verslag_handplan::onActivate()
{
    if (state().statusvlaggen[flag::scores_in_geheugen] == 0)
        MsgBox(noScoresMessage(), vbInformation);
}

void Verslag_handplan::resizeEvent(QResizeEvent* event)
{
    ChildScreen::resizeEvent(event);
    layOut();
}

void Verslag_handplan::layOut()
{
    const int formWidth = int(pixelsToTwips(width()));
    const int formHeight = int(pixelsToTwips(height()));
    const int height = std::max(0, formHeight - kBoxHeightLess);
    const int left = (formWidth - kBoxWidth) / 2;
    m_box->setGeometry(twipsRect(left, kBoxTop, kBoxWidth, height));

    // New typing starts in the editor's own font; text that happens to be
    // selected keeps its font.
    if (!m_box->textCursor().hasSelection()) {
        QTextCharFormat typing = m_box->currentCharFormat();
        typing.setFontFamilies({QStringLiteral("ms sans serif"), installedFamily(QStringLiteral("ms sans serif"))});
        typing.setFontPointSize(12);
        m_box->setCurrentCharFormat(typing);
    }
    m_box->setRightMargin(kBoxWidth - kRightMarginLess);
}

void Verslag_handplan::sluiten()
{
    unloadMe();
    herstellen_vragenlijstmenu();
}

void registerVerslag()
{
    ScreenHost::registerScreen(QStringLiteral("Verslag_handplan"), [] { return new Verslag_handplan; });
}

} // namespace rlv

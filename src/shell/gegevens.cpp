/*
 * Shows the form with the six personal details that precede a questionnaire. Each change in a box
 * goes straight into the shared client data through changed(), but only while m_writing is true.
 * onLoad switches that off when scores are still in memory, and onActivate then asks whether they
 * may be dropped before it switches writing on. From there verder checks the boxes and opens the
 * next screen, while sluiten goes back to the questionnaire menu.
 */
#include "shell/gegevens.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "shell/mainwindow.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>

namespace rlv {

using namespace platform;

namespace {

// One row of the form: the label's object name and caption, the places of label and box inside the
// frame, the limit for typed characters and the text the box starts with.
struct BoxSetup {
    const char* label;
    const char* caption;
    QRect labelPlace;
    QRect boxPlace;
    int maxLength;
    const char* designText;
};

} // namespace

Gegevens::Gegevens() : ChildScreen(QStringLiteral("Gegevens"))
{
    setBackColor(0x00808000);
    setHelpContextId(410);

    auto* frame = new QGroupBox(QStringLiteral("Gegevens"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(240, 360, 6375, 5115));
    frame->setFont(namedFont(QStringLiteral("MS Sans Serif"), 12, true));
    QPalette fp = frame->palette();
    fp.setColor(QPalette::WindowText, vbColor(0x00808080));
    frame->setPalette(fp);

    // The order of the rows fixes the box numbers 1 to 6 used by changed, keyUp and verder, so a
    // row that moves must move in those methods as well.
    const BoxSetup boxes[6] = {
        {"Label1", "voornaam:", twipsRect(435, 450, 1575, 375), twipsRect(2190, 360, 2025, 495), 10, ""},
        {"Label2", "achternaam:", twipsRect(315, 1050, 1695, 495), twipsRect(2190, 948, 3345, 495), 15, ""},
        {"Label3", "geslacht m/v:", twipsRect(75, 1890, 1935, 495), twipsRect(2175, 1800, 495, 495), 1, ""},
        {"Label4", "leeftijd:", twipsRect(795, 2490, 1215, 495), twipsRect(2175, 2400, 495, 495), 3, " "},
        {"Label5", "ingevuld door:", twipsRect(90, 3450, 1935, 495), twipsRect(2160, 3360, 3375, 480), 25, ""},
        {"Label6", "invuldatum:", twipsRect(315, 4050, 1695, 495), twipsRect(2160, 3960, 3375, 495), 20, " "},
    };
    for (int i = 0; i < 6; ++i) {
        auto* label = new QLabel(QString::fromUtf8(boxes[i].caption), frame);
        label->setObjectName(QString::fromLatin1(boxes[i].label));
        label->setGeometry(boxes[i].labelPlace);
        label->setAlignment(Qt::AlignRight | Qt::AlignTop);
        label->setFont(namedFont(QStringLiteral("MS Sans Serif"), 12, true));
        QPalette lp = label->palette();
        lp.setColor(QPalette::WindowText, Qt::black);
        if (i == 0) {
            lp.setColor(QPalette::Window, vbColor(0x00C0C0C0));
            label->setAutoFillBackground(true);
        }
        label->setPalette(lp);

        auto* box = new TextBox(frame);
        box->setObjectName(QStringLiteral("Text%1").arg(i + 1));
        box->setGeometry(boxes[i].boxPlace);
        box->setFont(namedFont(QStringLiteral("MS Sans Serif"), 13.5, true));
        box->setTypedLimit(boxes[i].maxLength, true);
        setTextFromStart(box, QString::fromLatin1(boxes[i].designText));
        m_boxes[i] = box;
    }
    auto* picture = new QLabel(frame);
    picture->setObjectName(QStringLiteral("Picture2"));
    picture->setGeometry(twipsRect(3600, 1560, 1935, 1695));

    // Connected only after the boxes have their starting texts, so that filling them does not
    // write to the client data. The methods count from 1 while the array counts from 0, hence i +
    // 1.
    for (int i = 0; i < 6; ++i) {
        connect(m_boxes[i], &QLineEdit::textChanged, this, [this, i] { changed(i + 1); });
        connect(m_boxes[i], &TextBox::keyUp, this, [this, i](int key, Qt::KeyboardModifiers) { keyUp(i + 1, key); });
    }

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{
        {1, QStringLiteral("einde")}, {2, QStringLiteral("volgende")}, {3, QStringLiteral("help")}});
    // Separators count as positions: gegevens_verder is number 3, the number onLoad uses for its
    // tooltip. That text stays empty here because it depends on how the user came to this form.
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar2"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("gegevens_annuleren"), QStringLiteral(" sluiten ")),
         toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("gegevens_verder"), QString()),
         toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 3, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);
    setBottomToolbar(new ToolbarWidget(m_toolbar, m_images.get(), this));
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &Gegevens::onButton);

    QMenu* menu = addMenu(QStringLiteral("gegevens_menu"), QStringLiteral("&Menu gegevens"));
    QAction* a = menu->addAction(QStringLiteral("&Verder met vragenlijst A1"));
    a->setObjectName(QStringLiteral("gegevens_verder"));
    connect(a, &QAction::triggered, this, &Gegevens::verder);
    menu->addSeparator()->setObjectName(QStringLiteral("streep14"));
    a = menu->addAction(QStringLiteral("&Sluiten "));
    a->setObjectName(QStringLiteral("gegevens_annuleren"));
    connect(a, &QAction::triggered, this, &Gegevens::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_gegevens_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help..."));
    a->setObjectName(QStringLiteral("menu_gegevens_help2"));
    connect(a, &QAction::triggered, this, &Gegevens::help);
    setPopupMenu(menu);
}

Gegevens::~Gegevens() = default;

void Gegevens::onLoad()
{
    AppState& s = state();
    m_today = standaardInvuldatum(Clock::today());
    // With scores in memory nothing is written before the user agrees to drop them.
    m_writing = s.statusvlaggen[flag::scores_in_geheugen] != 1;
    // The client data gets today's date before box 6 is filled. The box shows today's date in both
    // cases, but with scores in memory the client data keeps its own date.
    if (m_writing)
        s.client.invuldatum = m_today;
    setTextFromStart(box(5), s.client.ingevuld_door);
    setTextFromStart(box(6), m_writing ? s.client.invuldatum : m_today);

    // Button 4 or 5 of the main toolbar, whichever is pressed, tells what follows this form and so
    // which tooltip fits. Without a main window the tooltip stays empty.
    if (MDIForm1* frame = MDIForm1::instance()) {
        ToolbarModel& t1 = frame->toolbar1();
        if (t1.pressed(4))
            m_toolbar->setTooltip(3, QStringLiteral(" verder met invullen vragenlijsten "));
        if (t1.pressed(5))
            m_toolbar->setTooltip(3, QStringLiteral(" verder met intypen scores "));
        t1.setVisible(18, false);
    }
}

void Gegevens::onActivate()
{
    AppState& s = state();
    if (s.statusvlaggen[flag::scores_in_geheugen] != 1)
        return;
    const QString text = scoresInMemoryQuestion(s.client.naam, QStringLiteral("en kunt u nieuwe vragenlijsten invullen."),
                                                QStringLiteral("Verder met invullen nieuwe vragenlijsten?"));
    // No is the default button, so pressing Enter without reading keeps the scores.
    if (MsgBox(text, vbYesNo + vbExclamation + vbDefaultButton2, QStringLiteral("ATTENTIE")) == vbYes) {
        wissen_scores();
        // Now what the boxes show goes into the client data, as the load
        // would have written it.
        m_writing = true;
        s.client.invuldatum = m_today;
        // m_writing is already true here, so clearing a filled box also empties its field in the
        // client data through changed().
        for (int n = 1; n <= 5; ++n)
            box(n)->clear();
        // A box whose text stays the same sends no signal. Box 5 may have been empty already and
        // box 6 is not cleared, so both are written by a direct call.
        changed(5);
        changed(6);
    } else {
        herstellen_vragenlijstmenu();
        unloadMe();
    }
}

void Gegevens::changed(int n)
{
    TextBox* b = box(n);
    // Capitals become small letters even while m_writing is false. For a typed "M", setText("m")
    // calls this method again; that inner call finds nothing to change and does the storing, so
    // the outer one only puts the cursor back, which setText had moved to the end, and returns.
    if (n == 3) {
        const QString lower = b->text().toLower();
        if (lower != b->text()) {
            const int cursor = b->cursorPosition();
            b->setText(lower); // runs this rule again
            b->setCursorPosition(cursor);
            return;
        }
    }
    if (!m_writing)
        return;
    ClientData& c = state().client;
    switch (n) {
    case 1:
        c.voornaam = b->text().trimmed();
        // The full name is rebuilt whenever either part changes, so it follows both boxes. The
        // space is added even when one part is empty.
        c.naam = c.voornaam + QLatin1Char(' ') + c.achternaam;
        break;
    case 2:
        c.achternaam = b->text().trimmed();
        c.naam = c.voornaam + QLatin1Char(' ') + c.achternaam;
        break;
    case 3: c.geslacht = b->text(); break;
    case 4: c.leeftijd = b->text().trimmed(); break;
    case 5: c.ingevuld_door = b->text().trimmed(); break;
    case 6: c.invuldatum = b->text().trimmed(); break;
    }
}

void Gegevens::keyUp(int n, int key)
{
    int next = 0;
    // Moves round in a circle: down from 3 goes to 4 and from 6 to 1, up from 3 goes to 2 and from
    // 1 to 6. Other keys leave next at 0 and the focus where it is.
    if (key == Qt::Key_Down || key == Qt::Key_Return || key == Qt::Key_Enter)
        next = n % 6 + 1;
    else if (key == Qt::Key_Up)
        next = (n + 4) % 6 + 1;
    if (next)
        box(next)->setFocus();
}

void Gegevens::onButton(int, const QString& key)
{
    // The same three keys are given to the toolbar in the constructor; another key does nothing.
    if (key == QLatin1String("gegevens_annuleren"))
        sluiten();
    else if (key == QLatin1String("gegevens_verder"))
        verder();
    else if (key == QLatin1String("help"))
        help();
}

void Gegevens::verder()
{
    // A box with only spaces counts as empty. The focus goes to the first box, whichever one was
    // empty.
    for (TextBox* b : m_boxes) {
        if (b->text().trimmed().isEmpty()) {
            MsgBox(QStringLiteral(" De gegevens zijn niet volledig ingevuld!   \r\n"), vbOKOnly + vbExclamation,
                   QStringLiteral("ATTENTIE"));
            box(1)->setFocus();
            return;
        }
    }
    const QString sex = box(3)->text().trimmed();
    // Small letters are enough here, because changed() has already converted capitals. Clearing
    // the box after a refusal also runs changed(), so the refused value does not stay in the
    // client data while writing is on.
    if (sex != QLatin1String("v") && sex != QLatin1String("m")) {
        MsgBox(QStringLiteral(" Bij geslacht alleen 'm' of 'v' toegestaan!   \r\n"), vbOKOnly + vbExclamation,
               QStringLiteral("ATTENTIE"));
        box(3)->clear();
        box(3)->setFocus();
        return;
    }
    MDIForm1* frame = MDIForm1::instance();
    // Without a main window this is false and the way leads to typing in scores.
    const bool questionnaires = frame && frame->toolbar1().pressed(4);
    const QString next = questionnaires ? QStringLiteral("Uitleg") : QStringLiteral("typ_in");
    ScreenHost* h = host();
    // Tested before the unload, so the form stays open with its contents when the next screen
    // cannot be shown.
    if (!h || !ScreenHost::isRegistered(next))
        return; // that way is not part of the program (yet)
    unloadMe();
    // Set before the next screen is shown, so that it is in place when that screen starts.
    if (questionnaires)
        state().screen.huidige_vragenlijst = QStringLiteral("A1_vragenlijst");
    h->show(next);
}

// Nothing is undone here: what was typed while writing was on stays in the client data.
void Gegevens::sluiten()
{
    unloadMe();
    herstellen_vragenlijstmenu();
}

void Gegevens::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 410);
}

void registerGegevens()
{
    ScreenHost::registerScreen(QStringLiteral("Gegevens"), [] { return new Gegevens; });
}

} // namespace rlv

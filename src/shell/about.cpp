/*
 * Builds the about screen and the address screen, and registers the shell's screens by name. The
 * constructors lay out labels, photos, toolbar and menus; the longer texts come from the
 * installation data and are filled in by onLoad, which finds its labels by object name. Toolbar
 * buttons and menu entries lead to the same methods. Both screens close through one helper that
 * brings back the main menu, while the step from the about screen to the addresses skips it.
 */
#include "shell/about.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"
#include "platform/ui.h"
#include "scores/current_scores.h"
#include "shell/installation.h"
#include "shell/mainwindow.h"
#include "shell/openingsscherm.h"
#include "shell/status.h"

#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QPixmap>

namespace rlv {

using namespace platform;

namespace {

const QString LF = QStringLiteral("\n");
const QString CR = QStringLiteral("\r");

// Works on a copy and returns it, so the caller has to set the result. The background colour shows
// only on a widget that fills its own background, which is why the callers also switch that on.
QPalette greyBack(QPalette pal)
{
    pal.setColor(QPalette::Window, vbColor(0x00C0C0C0));
    pal.setColor(QPalette::WindowText, Qt::black);
    return pal;
}

// The place is relative to the parent, here one of the frames. The label sets its own palette and
// font because a child widget otherwise takes over those of its frame: white text would then stand
// on the grey background.
CaptionLabel* biography(QWidget* parent, const QString& name, const QRect& place, const QString& text)
{
    auto* label = new CaptionLabel(parent);
    label->setObjectName(name);
    label->setGeometry(place);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setAutoFillBackground(true);
    label->setPalette(greyBack(label->palette()));
    label->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));
    label->setCaption(text);
    return label;
}

// The white text colour is meant for the frame's title, but child widgets inherit it unless they
// set their own.
QGroupBox* frame(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25, true, true));
    QPalette pal = box->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    box->setPalette(pal);
    return box;
}

void photo(QWidget* parent, const QString& name, const QString& file, const QRect& place)
{
    auto* image = new QLabel(parent);
    image->setObjectName(name);
    image->setGeometry(place);
    // Stretches the picture to the given rectangle, whatever its own proportions are.
    image->setScaledContents(true);
    image->setPixmap(programPixmap(file));
}

void nameLabel(QWidget* parent, const QString& name, const QString& text, int left, int top)
{
    auto* label = new CaptionLabel(parent);
    label->setObjectName(name);
    label->setCaption(text);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // Left and top come in twips, but the widening and the height are in pixels. The label gets 10
    // pixels extra on both sides, so a long name has more room while its centre stays where it
    // was. At 15 twips to the pixel, 1245 twips are 83 pixels and the label becomes 103 wide.
    label->setGeometry(twipsToPixels(left) - 10, twipsToPixels(top), twipsToPixels(1245) + 20, 32);
    label->setWordWrap(true);
    QPalette pal = label->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    label->setPalette(pal);
    QFont f = namedFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    label->setFont(f);
}

// Back to the main menu, as both screens close.
void backToMainMenu(ChildScreen* screen)
{
    // Without a main window only this toolbar step is skipped; the screen still unloads and the
    // main menu is still asked for.
    if (MDIForm1* frameWindow = MDIForm1::instance())
        frameWindow->toolbarHoofdmenu().setVisible(10, true);
    screen->unloadMe();
    tonen_hoofdmenu();
}

} // namespace

Reclame5::Reclame5() : ChildScreen(QStringLiteral("reclame5"))
{
    setBackColor(0x00808000);
    setHelpContextId(105);

    const Installation& inst = installation();
    QGroupBox* f1 = frame(this, QStringLiteral("Frame1"), QStringLiteral("De programmeur"), twipsRect(1710, 60, 8175, 1935));
    QGroupBox* f2 = frame(this, QStringLiteral("Frame2"), QStringLiteral("Auteur"), twipsRect(1695, 2160, 8205, 1920));
    QGroupBox* f3 = frame(this, QStringLiteral("Frame3"), QStringLiteral("Auteur"), twipsRect(1680, 4215, 8205, 1845));
    // The three biographies start empty. Their object names are the link with onLoad, which uses
    // the labels it finds without a test, so a name changed here must be changed there as well.
    biography(f1, QStringLiteral("Label1"), twipsRect(120, 210, 8010, 1635), QString());
    biography(f2, QStringLiteral("Label5"), twipsRect(105, 180, 7995, 1590), QString());
    biography(f3, QStringLiteral("Label6"), twipsRect(150, 210, 7965, 1590), QString());
    photo(this, QStringLiteral("Image1"), QStringLiteral("foto_programmeur.bmp"), twipsRect(165, 120, 1245, 1560));
    photo(this, QStringLiteral("Image2"), QStringLiteral("foto_auteur1.bmp"), twipsRect(165, 2115, 1245, 1710));
    photo(this, QStringLiteral("Image3"), QStringLiteral("foto_auteur2.bmp"), twipsRect(165, 4155, 1245, 1695));
    nameLabel(this, QStringLiteral("Label2"), inst.naamProgrammeur, 165, 1680);
    nameLabel(this, QStringLiteral("Label3"), inst.naamAuteur1, 150, 3825);
    nameLabel(this, QStringLiteral("Label4"), inst.naamAuteur2, 150, 5850);

    // The picture numbers 1 to 3 come back as the second argument of the toolButton calls below.
    // The list is kept as a member because the toolbar widget receives only a plain pointer to it.
    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{
        {1, QStringLiteral("einde")}, {2, QStringLiteral("adressen")}, {3, QStringLiteral("help")}});
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("reclame_einde"), QStringLiteral(" sluiten  ")),
         toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("over_adressen"), QStringLiteral(" naar adressen ")),
         toolSeparator(), toolSeparator(),
         toolButton(ButtonStyle::Default, 3, QStringLiteral("help"), QStringLiteral(" help...."))},
        this);
    setBottomToolbar(new ToolbarWidget(m_toolbar, m_images.get(), this));
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &Reclame5::onButton);

    // The menu entries call the same methods as the toolbar buttons, so a change in one of those
    // methods holds for both.
    QMenu* over = addMenu(QStringLiteral("menu_over"), QStringLiteral("&Menu over..."));
    QAction* a = over->addAction(QStringLiteral("Adressen"));
    a->setObjectName(QStringLiteral("Over_adressen"));
    connect(a, &QAction::triggered, this, &Reclame5::naarAdressen);
    over->addSeparator()->setObjectName(QStringLiteral("streep10"));
    a = over->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("menu_over_annuleren"));
    connect(a, &QAction::triggered, this, &Reclame5::sluiten);
    QMenu* help = addMenu(QStringLiteral("menu_over_help"), QStringLiteral("&Help"));
    a = help->addAction(QStringLiteral("Help...."));
    a->setObjectName(QStringLiteral("menu_over_help2"));
    connect(a, &QAction::triggered, this, &Reclame5::help);
    // The same menu object serves in the menu bar and as the popup menu.
    setPopupMenu(over);
}

Reclame5::~Reclame5() = default;

void Reclame5::onLoad()
{
    const Installation& inst = installation();
    // The line ends differ on purpose of layout only in the first two labels, which join with LF
    // and CR; the third joins with LF alone. An empty list gives an empty label.
    findChild<CaptionLabel*>(QStringLiteral("Label1"))->setCaption(inst.tekstProgrammeur.join(LF + CR));
    findChild<CaptionLabel*>(QStringLiteral("Label5"))->setCaption(inst.tekstAuteur1.join(LF + CR));
    findChild<CaptionLabel*>(QStringLiteral("Label6"))->setCaption(inst.tekstAuteur2.join(LF));
}

// Chooses by key and ignores the button's position, so buttons can be moved without touching this
// code. The keys must equal those given in the constructor; an unknown key does nothing.
void Reclame5::onButton(int, const QString& key)
{
    if (key == QLatin1String("reclame_einde"))
        sluiten();
    else if (key == QLatin1String("over_adressen"))
        naarAdressen();
    else if (key == QLatin1String("help"))
        help();
}

void Reclame5::sluiten()
{
    backToMainMenu(this);
}

void Reclame5::naarAdressen()
{
    // The host is fetched before the unload, because afterwards the screen may no longer be able
    // to give it. The main menu is not restored here: the address screen does that when it closes.
    ScreenHost* h = host();
    unloadMe();
    if (h)
        h->show(QStringLiteral("adressen"));
}

void Reclame5::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), 105);
}

// The text starts with an empty line and each address line is closed by LF and CR, the last one
// included. Without address lines only the opening LF and CR remain.
QString addressText()
{
    QString text = LF + CR;
    for (const QString& line : installation().adresregels)
        text += line + LF + CR;
    return text;
}

Adressen::Adressen() : ChildScreen(QStringLiteral("adressen"))
{
    setBackColor(0x00808000);
    setHelpContextId(105);
    auto* picture = new QWidget(this);
    picture->setObjectName(QStringLiteral("Picture1"));
    picture->setGeometry(twipsRect(2040, 120, 7965, 5970));
    picture->setAutoFillBackground(true);
    picture->setPalette(greyBack(picture->palette()));
    // The label is a child of the grey panel, so its place counts from the panel's corner and not
    // from the screen's.
    auto* label = new CaptionLabel(picture);
    label->setObjectName(QStringLiteral("Label2"));
    label->setGeometry(twipsRect(720, 60, 6255, 5760));
    label->setAutoFillBackground(true);
    label->setPalette(greyBack(label->palette()));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25));

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{{1, QStringLiteral("einde")}});
    m_toolbar = new ToolbarModel(QStringLiteral("Toolbar1"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("adressen_annuleren"), QStringLiteral(" sluiten "))}, this);
    setBottomToolbar(new ToolbarWidget(m_toolbar, m_images.get(), this));
    // There is only one button, so a small function takes the place of a separate onButton; it
    // still compares the key.
    connect(m_toolbar, &ToolbarModel::buttonClick, this, [this](int, const QString& key) {
        if (key == QLatin1String("adressen_annuleren"))
            sluiten();
    });

    QMenu* menu = addMenu(QStringLiteral("Menu_adressen"), QStringLiteral("&Menu adressen"));
    QAction* a = menu->addAction(QStringLiteral("Sluiten"));
    a->setObjectName(QStringLiteral("adressen_annuleren"));
    connect(a, &QAction::triggered, this, &Adressen::sluiten);
    setPopupMenu(menu);
}

Adressen::~Adressen() = default;

void Adressen::onLoad()
{
    // A reference into the shared state: the address text replaces what the work text held and
    // stays there after the screen has closed.
    QString& werktekst = state().text.werktekst;
    werktekst.clear();
    werktekst = addressText();
    findChild<CaptionLabel*>(QStringLiteral("Label2"))->setCaption(werktekst);
}

void Adressen::sluiten()
{
    backToMainMenu(this);
}

// Has to run before one of these screens is shown by name; naarAdressen, for example, asks the
// host for "adressen". The status part registers itself through its own function.
void registerShellScreens()
{
    ScreenHost::registerScreen(QStringLiteral("openingsscherm"), [] { return new Openingsscherm; });
    ScreenHost::registerScreen(QStringLiteral("reclame5"), [] { return new Reclame5; });
    ScreenHost::registerScreen(QStringLiteral("adressen"), [] { return new Adressen; });
    registerStatus();
}

} // namespace rlv

/*
 * Lets the user choose between two pages, each in monochrome or colour, by marking one of four
 * preview pictures, and prints the marked one. Loading the screen draws both pages from the
 * current scores and scales them into the pictures. Focus, clicks and the arrow keys all end in
 * one marking step, which leaves a single picture with border style 1. That border is the only
 * record of the choice: printing looks for it, shows the page's set-up in the printer dialog, and
 * after confirmation sets the colour mode and runs the page procedure.
 */
#include "printing/printkeuze.h"

#include "platform/basics.h"
#include "platform/fonts.h"
#include "platform/keys.h"
#include "platform/printer.h"
#include "platform/surface.h"
#include "platform/ui.h"
#include "printing/pages.h"
#include "shell/mainwindow.h"

#include <QGroupBox>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <cmath>

namespace rlv::printing {

using namespace platform;

namespace {

// Help topic of this screen; the one below belongs to the help button of the print set-up dialog.
constexpr int helpContext = 520;
constexpr int setupHelpContext = 500;
// Previews are drawn at the resolution of a coarse printer and then scaled
// down, so that line widths in printer dots keep their share of the page.
constexpr double previewDpi = 150;
// Must stay above zero for the marking colour to show on all four sides of a preview.
constexpr int previewMargin = 6; // pixels of back colour around the page

// Colours are written with red in the low byte, so 0x000000FF is pure red.
const QColor red = vbColor(0x000000FF);
const QColor lightGrey = vbColor(0x00C0C0C0);

// One row per picture. The row order is the order of the arrow keys and the tab key, and row i - 1
// belongs to picture i.
struct Choice {
    const char* name;
    ColorMode mode;
    bool bPage; // the B-wiel page; otherwise the page with both wheels
    QRect place; // twips inside the frame
};

const std::array<Choice, 4>& choices()
{
    static const std::array<Choice, 4> table{{
        {"Picture1", ColorMode::Monochrome, true, QRect(720, 375, 3075, 3750)},
        {"Picture2", ColorMode::Color, true, QRect(4440, 405, 3075, 3750)},
        {"Picture3", ColorMode::Monochrome, false, QRect(855, 4440, 2700, 1500)},
        {"Picture4", ColorMode::Color, false, QRect(4575, 4440, 2715, 1500)},
    }};
    return table;
}

} // namespace

// Draws the page on a white sheet the size of its printable area, then shrinks it to fit. The
// page's draw function works in twips, as it does when printing, so preview and print share one
// drawing routine.
QImage pagePreview(const Page& page, const QSize& fit, ColorMode mode)
{
    const QSizeF area = printableArea(page.setup);
    const double dotsPerTwip = previewDpi / 1440.0;
    // Rounded up so that a fraction of a dot at the right or bottom edge isn't cut off: 11420
    // twips * 150 / 1440 = 1189.6 gives 1190 dots.
    QImage sheet(int(std::ceil(area.width() * dotsPerTwip)), int(std::ceil(area.height() * dotsPerTwip)),
                 QImage::Format_RGB32);
    // 150 / 0.0254 = 5905.5, rounded to 5906. The sheet has to carry its resolution before the
    // surface is opened on it, because font sizes in points depend on it.
    const int dotsPerMetre = int(std::lround(previewDpi / 0.0254));
    sheet.setDotsPerMeterX(dotsPerMetre);
    sheet.setDotsPerMeterY(dotsPerMetre);
    sheet.fill(Qt::white);
    {
        // The inner block ends the drawing surface before the sheet is read for scaling.
        PainterSurface surface(&sheet, 1440);
        page.draw(surface);
        surface.endDoc();
    }
    // Keeping the proportions can leave the result narrower or lower than the space asked for;
    // paintEvent centres it.
    QImage small = sheet.scaled(fit, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    // Grey is made after scaling, and the image then goes back to RGB32 so that both modes return
    // the same format.
    if (mode == ColorMode::Monochrome)
        small = small.convertToFormat(QImage::Format_Grayscale8).convertToFormat(QImage::Format_RGB32);
    return small;
}

// ---------------------------------------------------------------------------

PreviewPicture::PreviewPicture(QWidget* parent) : QWidget(parent), m_backColor(red)
{
    // Takes focus by tab and by click; without it no gotFocus signal and no arrow keys would reach
    // the picture.
    setFocusPolicy(Qt::StrongFocus);
}

void PreviewPicture::setPreview(const QImage& image)
{
    m_preview = image;
    update();
}

// Style 1 draws the border and also means "marked" to the screen; other values draw none.
void PreviewPicture::setBorderStyle(int style)
{
    m_borderStyle = style;
    update();
}

void PreviewPicture::setBackColor(const QColor& color)
{
    m_backColor = color;
    update();
}

// Paints back to front: back colour, centred preview, border. Until a preview has been set only
// the colour and border appear.
void PreviewPicture::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), m_backColor);
    if (!m_preview.isNull())
        p.drawImage(QPoint((width() - m_preview.width()) / 2, (height() - m_preview.height()) / 2), m_preview);
    if (m_borderStyle == 1) {
        p.setPen(QPen(Qt::black, 1));
        // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so it is
        // reduced by one to keep the right and bottom lines inside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void PreviewPicture::focusInEvent(QFocusEvent* event)
{
    QWidget::focusInEvent(event);
    emit gotFocus();
}

// Releasing the left button outside the picture doesn't count as a click, so a press can still be
// abandoned by dragging away.
void PreviewPicture::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
    QWidget::mouseReleaseEvent(event);
}

// ---------------------------------------------------------------------------

Printkeuze::Printkeuze() : ChildScreen(QStringLiteral("Printkeuze"))
{
    setBackColor(0x00808000);
    setFont(namedFont(QStringLiteral("MS Sans Serif"), 8.25, true));

    auto* frame = new QGroupBox(QStringLiteral("Maak uw printkeuze"), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setGeometry(twipsRect(525, 165, 7905, 6285));
    frame->setFocusPolicy(Qt::NoFocus);
    QPalette framePalette = frame->palette();
    framePalette.setColor(QPalette::WindowText, Qt::white);
    frame->setPalette(framePalette);

    // Pictures are numbered 1 to 4 while the arrays start at 0. The lambdas take i by value
    // because they run long after this loop has ended.
    for (int i = 1; i <= 4; ++i) {
        const Choice& c = choices()[size_t(i - 1)];
        auto* picture = new PreviewPicture(frame);
        picture->setObjectName(QLatin1String(c.name));
        picture->setGeometry(twipsRect(c.place.x(), c.place.y(), c.place.width(), c.place.height()));
        m_pictures[size_t(i - 1)] = picture;
        connect(picture, &PreviewPicture::gotFocus, this, [this, i] { mark(i); });
        connect(picture, &PreviewPicture::clicked, this, [this, i] { focusPicture(i); });
        auto* keys = new KeyUpFilter(picture);
        connect(keys, &KeyUpFilter::keyUp, this, [this, i](int key) { onKeyUp(i, key); });
    }
    for (int i = 1; i < 4; ++i)
        QWidget::setTabOrder(picture(i), picture(i + 1));

    m_images = std::make_unique<ImageList>(QList<QPair<int, QString>>{{1, QStringLiteral("einde")},
                                                                      {2, QStringLiteral("wielen")},
                                                                      {3, QStringLiteral("printen")},
                                                                      {4, QStringLiteral("help")}});
    // The keys given here are the strings onButton compares with; a changed key must be changed in
    // both places.
    m_toolbar = new ToolbarModel(
        QStringLiteral("Toolbar1"),
        {toolButton(ButtonStyle::Default, 1, QStringLiteral("keuze_printen_sluiten"), QStringLiteral(" sluiten ")),
         toolSeparator(),
         toolButton(ButtonStyle::Default, 2, QStringLiteral("keuze_printen_terug"),
                    QStringLiteral(" terug naar wielen op scherm ")),
         toolButton(ButtonStyle::Default, 3, QStringLiteral("keuze_printen_printen"), QStringLiteral(" printen ")),
         toolSeparator(),
         toolButton(ButtonStyle::Default, 4, QStringLiteral("keuze_printen_help"), QStringLiteral(" help "))},
        this);
    auto* bar = new ToolbarWidget(m_toolbar, m_images.get(), this);
    bar->setFocusPolicy(Qt::NoFocus);
    setBottomToolbar(bar);
    connect(m_toolbar, &ToolbarModel::buttonClick, this, &Printkeuze::onButton);

    QMenu* menu = addMenu(QStringLiteral("print_menu"), QStringLiteral("&Menu printen"));
    QAction* a = menu->addAction(QStringLiteral("&Terug"));
    a->setObjectName(QStringLiteral("print_menu_terug"));
    connect(a, &QAction::triggered, this, &Printkeuze::terug);
    a = menu->addAction(QStringLiteral("&Printen"));
    a->setObjectName(QStringLiteral("print_menu_printen"));
    connect(a, &QAction::triggered, this, &Printkeuze::printen);
    menu->addSeparator();
    a = menu->addAction(QStringLiteral("&Sluiten "));
    a->setObjectName(QStringLiteral("printen_sluiten"));
    connect(a, &QAction::triggered, this, &Printkeuze::sluiten);
    QMenu* helpMenu = addMenu(QStringLiteral("menu_gegevens_help"), QStringLiteral("&Help"));
    a = helpMenu->addAction(QStringLiteral("Help..."));
    a->setObjectName(QStringLiteral("print_menu_help2"));
    connect(a, &QAction::triggered, this, &Printkeuze::help);
    setPopupMenu(menu);
}

Printkeuze::~Printkeuze() = default;

void Printkeuze::onLoad()
{
    // The previews show the pages of the current scores as they would print.
    const Page bPage = wielBPage();
    const Page abPage = wielenABPage();
    for (int i = 1; i <= 4; ++i) {
        const Choice& c = choices()[size_t(i - 1)];
        const QSize fit = picture(i)->size() - QSize(2 * previewMargin, 2 * previewMargin);
        picture(i)->setPreview(pagePreview(c.bPage ? bPage : abPage, fit, c.mode));
    }
    // The frame takes no focus: the first picture gets it.
    focusPicture(1);
}

// The number of the marked picture, or 0 when none has the border.
int Printkeuze::marked() const
{
    for (int i = 1; i <= 4; ++i)
        if (picture(i)->borderStyle() == 1)
            return i;
    return 0;
}

// Goes over all four pictures so that marking one clears the others. Calling it again for the same
// picture changes nothing, which matters because focusPicture can trigger it twice.
void Printkeuze::mark(int i)
{
    for (int j = 1; j <= 4; ++j) {
        picture(j)->setBorderStyle(j == i ? 1 : 0);
        picture(j)->setBackColor(j == i ? red : lightGrey);
    }
}

void Printkeuze::focusPicture(int i)
{
    picture(i)->setFocus(Qt::OtherFocusReason);
    mark(i); // also where the window is not active and no focus event comes
}

// Steps through the pictures in a ring. Right from 4 gives 4 % 4 + 1 = 1; left from 1 gives (1 +
// 2) % 4 + 1 = 4, and left from 3 gives 5 % 4 + 1 = 2.
void Printkeuze::onKeyUp(int i, int key)
{
    if (key == Qt::Key_Right)
        focusPicture(i % 4 + 1);
    else if (key == Qt::Key_Left)
        focusPicture((i + 2) % 4 + 1);
}

// Leads the toolbar to the same methods as the menu. The button's index is ignored, and an unknown
// key does nothing.
void Printkeuze::onButton(int, const QString& key)
{
    if (key == QLatin1String("keuze_printen_printen"))
        printen();
    else if (key == QLatin1String("keuze_printen_terug"))
        terug();
    else if (key == QLatin1String("keuze_printen_sluiten"))
        sluiten();
    else if (key == QLatin1String("keuze_printen_help"))
        help();
}

void Printkeuze::printen()
{
    PrintSetupRequest request;
    request.flags = printSetupFlags;
    applicationHelpFile() = QStringLiteral("rlv-help.hlp"); // for the rest of the run
    request.helpFile = QStringLiteral("rlv-help.hlp");
    request.helpContext = setupHelpContext;
    for (int i = 1; i <= 4; ++i)
        if (picture(i)->borderStyle() == 1)
            showPageIn(request, (choices()[size_t(i - 1)].bPage ? wielBPage() : wielenABPage()).setup);
    if (!setUpPrinter(request))
        return; // Cancel: nothing printed, no message
    // The marking is read again after the dialog; with nothing marked the loop prints nothing.
    for (int i = 1; i <= 4; ++i) {
        if (picture(i)->borderStyle() != 1)
            continue;
        const Choice& c = choices()[size_t(i - 1)];
        // Set after the dialog, so the marked picture decides the colour mode whatever was chosen
        // there. The mode stays on the printer after this page.
        setColorMode(c.mode);
        // A page that fails has told the user; the screen stays as it is.
        if (c.bPage)
            printen_wiel_B();
        else
            printen_wielen_AB();
    }
}

void Printkeuze::terug()
{
    // The host is fetched before the screen unloads itself, so the step that follows doesn't have
    // to ask an unloaded screen for it.
    ScreenHost* h = host();
    unloadMe();
    if (h)
        h->show(QStringLiteral("wielen_scherm"));
}

// Unlike terug, this also unloads the wheels screen instead of showing it, and then calls the
// menu's restore routine, even when there is no host.
void Printkeuze::sluiten()
{
    ScreenHost* h = host();
    unloadMe();
    if (h)
        h->unload(QStringLiteral("wielen_scherm"));
    herstellen_vragenlijstmenu();
}

void Printkeuze::help()
{
    showHelp(QStringLiteral("rlv-help-bm.hlp"), helpContext);
}

} // namespace rlv::printing

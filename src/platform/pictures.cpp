/*
 * Reads pictures from the program folder as QImage, QPixmap or QIcon and warns once when one
 * fails. programIcon() goes through programPixmap() and that through programImage(), so each of
 * the three can raise the box. The told() flag keeps later failures silent until
 * resetPictureWarning().
 */
#include "platform/pictures.h"

#include "platform/programfolder.h"
#include "platform/regularfile.h"
#include "platform/ui.h"

namespace rlv::platform {

namespace {

// Far more than any of the program's pictures takes.
constexpr qint64 maxPictureBytes = 32 * 1024 * 1024;

// Returned by reference, so that tellOnce() can set the flag and resetPictureWarning() can clear
// it.
bool& told()
{
    static bool once = false;
    return once;
}

QImage readPicture(const QString& bareName)
{
    QByteArray bytes;
    // A refused file and bytes that do not decode both end as a null image, the one sign of
    // failure the callers test.
    if (readRegularFile(programFile(bareName), maxPictureBytes, &bytes) != FileProblem::None)
        return QImage();
    return QImage::fromData(bytes);
}

void tellOnce(const QString& bareName)
{
    if (told())
        return;
    // Set before MsgBox() is called, so a picture that fails while the box is open cannot bring up
    // a second one.
    told() = true;
    QStringList names = unusablePictures();
    // unusablePictures() tests only the listed names, so a name outside the list is put in front
    // here.
    if (!names.contains(bareName))
        names.prepend(bareName);
    MsgBox(QStringLiteral("Deze plaatjes ontbreken in de programmamap of zijn beschadigd:") + QStringLiteral("\r\n")
               + names.join(QStringLiteral(", ")) + QStringLiteral("\r\n\r\n")
               + QStringLiteral("Het programma werkt zonder deze plaatjes verder."),
           vbOKOnly + vbExclamation);
}

} // namespace

QImage programImage(const QString& bareName)
{
    QImage image = readPicture(bareName);
    if (image.isNull())
        tellOnce(bareName);
    return image;
}

QPixmap programPixmap(const QString& bareName)
{
    return QPixmap::fromImage(programImage(bareName));
}

QIcon programIcon(const QString& bareName)
{
    const QPixmap pixmap = programPixmap(bareName);
    return pixmap.isNull() ? QIcon() : QIcon(pixmap);
}

const QStringList& programPictureNames()
{
    static const QStringList names = [] {
        QStringList n{
            QStringLiteral("rlvkleur_met.bmp"),    QStringLiteral("rlvkleur_zonder.bmp"),
            QStringLiteral("rlvkleur_zonder_7.bmp"), QStringLiteral("rlv.png"),
            QStringLiteral("foto_programmeur.bmp"), QStringLiteral("foto_auteur1.bmp"),
            QStringLiteral("foto_auteur2.bmp"),
        };
        // "mee" gives "poppie_mee.bmp" and "figuur_mee.bmp".
        for (const char* f : {"baasje", "tegen", "verlegen", "mee"})
            n << QStringLiteral("poppie_%1.bmp").arg(QLatin1String(f)) << QStringLiteral("figuur_%1.bmp").arg(QLatin1String(f));
        for (const char* g : {"+++", "++0", "++-", "+00", "+0-", "plusminmin", "000", "00-", "nulminmin", "minminmin"})
            n << QLatin1String(g) + QStringLiteral(".bmp");
        for (const char* p :
             {"einde", "einde_serie", "relavisor", "volgsysteem", "over", "help", "vragenlijst", "typin", "wielen",
              "cijfers", "verslag", "handelingsplan", "laden", "bewaren", "adressen", "printen", "vorige", "volgende",
              "volg_a", "volg_b", "volg_ab", "segmentnamen", "vragenlijst_stop", "vragenlijst_stop_in", "vragenlijst_vorige", "vragenlijst_volgende",
              "vragenlijst_b2_stop", "vragenlijst_b2_help", "vragenlijst_b2_terug", "kopieren", "knippen", "plakken",
              "alles_selecteren", "lettertype", "vet", "cursief", "onderstreept", "standaard"})
            n << QStringLiteral("pictogrammen/%1.png").arg(QLatin1String(p));
        for (int k = 0; k <= 9; ++k)
            n << QStringLiteral("pictogrammen/groepskeuze_%1.png").arg(k);
        return n;
    }();
    return names;
}

QStringList unusablePictures()
{
    // Reads and decodes every listed picture again, so the answer is the state on disk now. It
    // uses readPicture() and not programImage(), so that checking opens no box.
    QStringList out;
    for (const QString& name : programPictureNames())
        if (readPicture(name).isNull())
            out << name;
    return out;
}

void resetPictureWarning()
{
    told() = false;
}

} // namespace rlv::platform

/*
 * Reads the program's embedded installation text into one shared Installation. On its first call
 * installation() loads the resource and hands the text to parseInstallation, which first gathers
 * the lines under their section headings and then fills each field from a section looked up by
 * name. Sections with other names are ignored, and a missing section leaves its field empty.
 */
#include "shell/installation.h"

#include <QFile>
#include <QHash>

namespace rlv {

Installation parseInstallation(const QString& text)
{
    QHash<QString, QStringList> sections;
    QString current;
    for (QString line : text.split(QLatin1Char('\n'))) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Inside a section a "#" line is ordinary text, and a blank line is kept for the trimming
        // below.
        if (current.isEmpty() && (line.startsWith(QLatin1Char('#')) || line.trimmed().isEmpty()))
            continue;
        if (line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'))) {
            current = line.mid(1, line.size() - 2);
            sections[current];
            continue;
        }
        if (!current.isEmpty())
            sections[current].append(line);
    }
    // Drops blank lines at both ends of a section but keeps those in the middle, so adresregels
    // can hold empty lines.
    auto lines = [&sections](const char* name) {
        QStringList l = sections.value(QLatin1String(name));
        while (!l.isEmpty() && l.last().trimmed().isEmpty())
            l.removeLast();
        while (!l.isEmpty() && l.first().trimmed().isEmpty())
            l.removeFirst();
        return l;
    };
    auto paragraphs = [&lines](const char* name) {
        QStringList out;
        for (const QString& l : lines(name))
            if (!l.trimmed().isEmpty())
                out << l;
        return out;
    };
    Installation inst;
    inst.naamProgrammeur = lines("programmeur.naam").join(QLatin1Char(' '));
    inst.naamAuteur1 = lines("auteur1.naam").join(QLatin1Char(' '));
    inst.naamAuteur2 = lines("auteur2.naam").join(QLatin1Char(' '));
    inst.tekstProgrammeur = paragraphs("programmeur.tekst");
    inst.tekstAuteur1 = paragraphs("auteur1.tekst");
    inst.tekstAuteur2 = paragraphs("auteur2.tekst");
    inst.adresregels = lines("adressen");
    inst.makerregels = lines("makers.regels");
    inst.makerregelVolg = lines("makers.volgpagina").join(QLatin1Char(' '));
    return inst;
}

const Installation& installation()
{
    // Filled once, on the first call; if the resource cannot be opened, the empty result stays for
    // the whole run.
    static const Installation inst = [] {
        QFile f(QStringLiteral(":/rlv/installatie.txt"));
        if (!f.open(QIODevice::ReadOnly))
            return Installation{};
        return parseInstallation(QString::fromUtf8(f.readAll()));
    }();
    return inst;
}

} // namespace rlv

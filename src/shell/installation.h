// The content of an installation: the names and biographies of the about
// screen, the lines of the address text and the maker lines of the printed
// pages, read from the program's data.
#pragma once

#include <QString>
#include <QStringList>

namespace rlv {

struct Installation {
    QString naamProgrammeur, naamAuteur1, naamAuteur2;
    QStringList tekstProgrammeur, tekstAuteur1, tekstAuteur2; // one paragraph a line
    QStringList adresregels;                                    // shown as they stand
    QStringList makerregels;   // the three lines at the foot of the B-wiel page and the cover sheet
    QString makerregelVolg;    // the one line in the header box of the follow-up pages, blanks kept
};

// Parses the installation text ("[section]" headings, "#" comment lines
// before the first section).
Installation parseInstallation(const QString& text);
const Installation& installation();

} // namespace rlv

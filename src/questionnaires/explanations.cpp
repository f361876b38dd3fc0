#include "questionnaires/explanations.h"

#include "platform/basics.h"
#include "platform/programfolder.h"

#include "platform/keyedtable.h"

#include <QVariant>

namespace rlv::questionnaires {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A cell as the panel shows it: "#" at the start, an empty text and a null
// all stand for an empty cell, shown as one blank.
QString cellText(const QVariant& value)
{
    if (value.isNull())
        return QStringLiteral(" ");
    const QString text = value.toString();
    if (text.isEmpty() || text.startsWith(QLatin1Char('#')))
        return QStringLiteral(" ");
    return text;
}

void fail(Explanation* result, ExplanationStatus status, const QString& detail)
{
    result->status = status;
    result->detail = detail;
    result->left.clear();
    result->right.clear();
}

} // namespace

int explanationKeyBase(const QString& huidigeVragenlijst)
{
    if (huidigeVragenlijst == QLatin1String("A1_vragenlijst"))
        return kKeyBaseA1;
    if (huidigeVragenlijst == QLatin1String("A2_vragenlijst"))
        return kKeyBaseA2;
    if (huidigeVragenlijst == QLatin1String("B1_vragenlijst"))
        return kKeyBaseB1;
    if (huidigeVragenlijst == QLatin1String("B2_vragenlijst"))
        return kKeyBaseB2;
    return -1;
}

QString explanationsFileName()
{
    return QStringLiteral("vrg_toel.mdb");
}

QString explanationCaption(int question)
{
    return QStringLiteral("Toelichting vraag ") + platform::numText(static_cast<long long>(question));
}

Explanation readExplanation(const QString& databasePath, int keyBase, int question)
{
    Explanation result;
    result.caption = explanationCaption(question);

    platform::KeyedTable table(databasePath, QStringLiteral("vrg_data"), 3);
    if (!table.ok()) {
        fail(&result,
             table.status() == platform::KeyedTable::Status::FileMissing ? ExplanationStatus::FileMissing
                                                                         : ExplanationStatus::Unreadable,
             table.detail());
        return result;
    }
    QString left;
    QString right;
    for (int line = 1; line <= kExplanationLines; ++line) {
        const int key = explanationKey(keyBase, question, line);
        QList<QVariant> row;
        if (!table.seek(key, &row)) {
            fail(&result, ExplanationStatus::Unreadable, table.detail());
            return result;
        }
        if (!row.isEmpty()) {
            left += cellText(row.at(0)) + kCrLf;
            right += cellText(row.at(1)) + kCrLf;
        } else {
            // A key without a row shows as a blank line in both columns.
            left += QStringLiteral(" ") + kCrLf;
            right += QStringLiteral(" ") + kCrLf;
        }
    }
    result.left = left;
    result.right = right;
    return result;
}

Explanation ophalen_toelichting(int keyBase, int question)
{
    return readExplanation(platform::programFile(explanationsFileName()), keyBase, question);
}

QString explanationErrorMessage(ExplanationStatus status)
{
    const QString after = QStringLiteral("\r\nDe vragen kunnen wel worden beantwoord, maar zonder toelichting.");
    switch (status) {
    case ExplanationStatus::Ok:
        return QString();
    case ExplanationStatus::FileMissing:
        return QStringLiteral("Het bestand met de toelichtingen (vrg_toel.mdb) staat niet in de programmamap.") + after;
    case ExplanationStatus::Unreadable:
        return QStringLiteral("Het bestand met de toelichtingen (vrg_toel.mdb) kan niet worden gelezen.") + after;
    }
    return QString();
}

} // namespace rlv::questionnaires

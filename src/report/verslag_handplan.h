// The report editor screen: the report and action plan of the current
// child, composed at every load, in a rich text box; the hidden, sorted
// list of the report's headings beside it.
#pragma once

#include "platform/screens.h"
#include "platform/toolbar.h"

#include <QHash>
#include <QPointer>
#include <QTextDocument>
#include <memory>

class QAction;
class QListWidget;
class QTextCursor;

namespace rlv {

namespace platform {
class RichTextBox;
}

class Verslag_handplan : public platform::ChildScreen {
    Q_OBJECT
public:
    Verslag_handplan();
    void onLoad() override;
    void onActivate() override;
    void closeRequested() override { sluiten(); }
    // Text changed since it was composed, opened or saved is first offered
    // for saving: Ja saves (true when saved), Nee drops it (true),
    // Annuleren keeps it (false). Nieuw and Openen ask the same before
    // they replace the text.
    bool mayClose() override;

    platform::RichTextBox* richTextBox() const { return m_box; }
    QListWidget* headingList() const { return m_list; }
    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    // A menu item by its name ("FileOpen", "FormatBold", ...).
    QAction* item(const QString& name) const { return m_items.value(name); }

    // The commands of the menus and the toolbar.
    void nieuw();
    void openen();
    void opslaanAls();
    void printen();
    void kopieren();
    void knippen();
    void plakken();
    void allesSelecteren();
    void lettertype();
    void vet();
    void schuin();
    void onderstreept();
    void normaal();
    void help();
    // Closing, once mayClose allows it.
    void sluiten();

    // The form's public name for zoeken_tekst_tussen.
    static void SubStrD(const QString& source, const QString& DelimL, const QString& DelimR, QString* inner,
                        int* position);

    // The format state follows the selection.
    void selectionChanged();
    // Sentence and word selection keys.
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void layOut();
    void buildMenus();
    void onButton(int index, const QString& key);
    // Bold, italic or underline on or off by its menu item and toolbar button.
    void toggleStyle(const QString& itemName, int button, bool underline);
    bool saveAs(); // true when the file was written
    void unload();
    void rememberDialogHelp(const QString& file, int context);

    // How many characters of a stretch of text are bold, italic and
    // underlined.
    struct StyleCounts {
        qint64 chars = 0, bold = 0, italic = 0, underline = 0;
    };
    // The counts over the selection, worked out from those of the last
    // selection by what the move added or dropped.
    StyleCounts selectionStyles(const QTextCursor& cursor);

    platform::RichTextBox* m_box = nullptr;
    StyleCounts m_counted;
    int m_countedFrom = -1;
    int m_countedTo = -1;
    QPointer<QTextDocument> m_countedDocument;
    QListWidget* m_list = nullptr;
    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    QHash<QString, QAction*> m_items;
    // What the form's common dialog was last given.
    QString m_dialogHelpFile;
    int m_dialogHelpContext = 0;
};

// The file-type rule of report files: rich text when the last three
// characters of the name, in upper case, are "RTF".
bool isRichTextFileName(const QString& fileName);

// Sentence and word selection: the range around position that holds no
// delimiter, and the position of the next delimiter from position.
QPair<int, int> rangeBetweenDelimiters(const QString& text, int position, const QString& delimiters);
int nextDelimiter(const QString& text, int position, const QString& delimiters);

// The message shown each time the editor is activated without scores.
QString noScoresMessage();

void registerVerslag();

} // namespace rlv

// A rich text box as the report editor uses it: its whole contents are set
// as rich text (RTF), its text is read as plain text, and it wraps its
// lines at a width given in twips (its right margin).
#pragma once

#include <QByteArrayView>
#include <QPointer>
#include <QTextEdit>

#include <functional>
#include <memory>

namespace rlv::platform {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Replaces the whole contents by the rich text. False, contents kept,
    // when it is no rich text.
    bool setTextRTF(QByteArrayView rtf);
    bool setTextRTF(const QString& rtf) { return setTextRTF(QByteArrayView(rtf.toLatin1())); }

    // The plain text: paragraphs separated by one line end each (a line
    // held as several paragraphs has none, see longlines.h).
    QString text() const;
    // The plain text of the selection, the same way.
    QString selectionText() const;
    // Replaces the selection by the plain text.
    void pastePlainText(const QString& plain);
    // Replaces the whole contents by the plain text, in the box's own format.
    void setText(const QString& plain);

    // The whole contents as rich text.
    QByteArray textRTF() const;

    // Report files: rich text or plain text. Loading replaces the whole
    // contents only when the file could be read as that kind; saving goes
    // through writeFileSafely, so a failed save leaves the old file whole.
    // False when it failed, with the reason in Dutch as the end of a
    // sentence about the file ("is geen gewoon bestand").
    bool loadFile(const QString& path, bool richText, QString* reason = nullptr);
    bool saveFile(const QString& path, bool richText, QString* reason = nullptr) const;

    // Lines wrap this many twips from the left edge of the text.
    void setRightMargin(int twips);
    int rightMargin() const { return m_rightMargin; }

signals:
    // A key was released (with the modifiers held at that moment).
    void keyUp(int key, Qt::KeyboardModifiers modifiers);

protected:
    // The clipboard and drops carry plain text, or rich text through the
    // program's reader: never HTML or pictures.
    QMimeData* createMimeDataFromSelection() const override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // The box's own settings of a document (margin, default font), and an
    // empty document that has them.
    static void applyDocumentSettings(QTextDocument* doc);
    static std::unique_ptr<QTextDocument> freshDocument();
    // Puts the document in place of the whole contents, unmodified, with the
    // insertion point at its start.
    void adoptDocument(std::unique_ptr<QTextDocument> doc);
    // Replaces the selection by what insert puts in at the cursor.
    void replaceSelection(const std::function<void(QTextCursor&)>& insert);

    // Typed characters, Backspaces and Deletes are undone a run at a time:
    // a key of the same kind, pressed where the last one left the insertion
    // point (on either side of a split) with no selection and no other
    // change in between, goes on the last undo step.
    enum class Run { None, Typing, Backspace, Delete };
    struct LastRun {
        Run kind = Run::None;
        QPointer<QTextDocument> document;
        int at = -1; // where the insertion point was left
        int undoSteps = -1;
    };
    // One edit as one undo step (or the next part of the last one), with
    // the long lines held as longlines.h says: the stretch the edit made
    // runs from the start of the selection before it, or the insertion
    // point after it when that lies before, to that insertion point. True
    // when the text changed.
    bool edit(Run kind, bool goesOn, const std::function<void()>& change);
    // A selection of nothing but splits selects no text: it is dropped.
    void dropEmptySelection();

    // Lines break between words. Only where a run without a break chance
    // is wider than the box shows do runs also break where the line is
    // full, so every character stays in sight; a run a little wider than
    // the wrap width that still shows whole in the box (the report's rule
    // lines) keeps its one line.
    bool hasTooWideRun(const QTextDocument& doc, int from, int to) const;
    void wrapRuns(bool anywhere);
    void watchRuns(QTextDocument* doc);

    int m_rightMargin = 0;
    int m_runsCheckedAt = -1; // the box's width when the whole text was last looked at
    bool m_editing = false;
    bool m_settled = false; // by an edit inside the one under way
    LastRun m_run;
};

// Pictures that from holds as resources go into into, each under a name
// not yet used there (from's formats are renamed to match), so text of from
// put into into shows them.
void carryPictures(QTextDocument& from, QTextDocument& into);

} // namespace rlv::platform

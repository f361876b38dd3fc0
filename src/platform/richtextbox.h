// A rich text box as the report editor uses it: its whole contents are set
// as rich text (RTF), its text is read as plain text, and it wraps its
// lines at a width given in twips (its right margin).
#pragma once

#include <QByteArrayView>
#include <QTextEdit>

namespace rlv::platform {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget* parent = nullptr);

    // Replaces the whole contents by the rich text. False, contents kept,
    // when it is no rich text.
    bool setTextRTF(QByteArrayView rtf);
    bool setTextRTF(const QString& rtf) { return setTextRTF(QByteArrayView(rtf.toLatin1())); }

    // The plain text: paragraphs separated by one line end each.
    QString text() const;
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
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    int m_rightMargin = 0;
};

} // namespace rlv::platform

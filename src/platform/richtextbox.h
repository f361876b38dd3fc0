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

    // Lines wrap this many twips from the left edge of the text.
    void setRightMargin(int twips);
    int rightMargin() const { return m_rightMargin; }

private:
    int m_rightMargin = 0;
};

} // namespace rlv::platform

// The toolbar control: buttons addressed by 1-based position (separators
// count) or by string key, with the styles default, check, group and
// separator. The state lives in ToolbarModel; ToolbarWidget mirrors it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QToolBar>

class QAction;
class QAbstractButton;

namespace rlv::platform {

class ImageList;

enum class ButtonStyle { Default, Check, Group, Separator };

struct ToolButtonSetup {
    ButtonStyle style = ButtonStyle::Default;
    int image = 0;
    QString key;
    QString tooltip;
    QString caption; // shown as text where there is one
    bool visible = true;
    bool enabled = true;
};

ToolButtonSetup toolButton(ButtonStyle style, int image, const QString& key, const QString& tooltip, bool visible = true);
ToolButtonSetup toolSeparator();

class ToolbarModel : public QObject {
    Q_OBJECT
public:
    explicit ToolbarModel(const QString& name, const QList<ToolButtonSetup>& buttons, QObject* parent = nullptr);

    int count() const { return int(m_buttons.size()); }
    // 1-based position of the button with exactly this key; 0 when none.
    int indexOf(const QString& key) const;
    QString key(int index) const;
    ButtonStyle style(int index) const;
    QString tooltip(int index) const;
    int image(int index) const;

    bool pressed(int index) const;
    bool visible(int index) const;
    bool buttonEnabled(int index) const;
    bool isEnabled() const { return m_enabled; }

    // Code may press or release any button, default-style ones and those on a
    // disabled toolbar included. Pressing a group button releases the others
    // of its group.
    void setPressed(int index, bool pressed);
    void setVisible(int index, bool visible);
    void setButtonEnabled(int index, bool enabled);
    void setTooltip(int index, const QString& tooltip);
    void setCaption(int index, const QString& caption);
    QString caption(int index) const;
    void setEnabled(bool enabled);

    bool pressed(const QString& key) const { return pressed(indexOf(key)); }
    void setPressed(const QString& key, bool p) { setPressed(indexOf(key), p); }

    // A user's click: ignored on a disabled toolbar, on a disabled or hidden
    // button and on a separator. A check button toggles, a group button is
    // pressed (releasing its group), then buttonClick is emitted.
    bool click(int index);
    bool click(const QString& key) { return click(indexOf(key)); }

    // The positions of the group that holds index (empty for other styles).
    QList<int> groupOf(int index) const;

signals:
    void changed();
    void buttonClick(int index, const QString& key);

private:
    bool valid(int index) const { return index >= 1 && index <= count(); }

    struct Button {
        ToolButtonSetup setup;
        bool pressed = false;
    };
    QList<Button> m_buttons;
    bool m_enabled = true;
};

class ToolbarWidget : public QToolBar {
    Q_OBJECT
public:
    ToolbarWidget(ToolbarModel* model, const ImageList* images, QWidget* parent = nullptr);
    ToolbarModel* model() const { return m_model; }
    QAction* action(int index) const;
    // The system's button face, in which every toolbar stands.
    static QColor toolbarColor();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void sync();
    QString buttonText(int index) const;
    // Gives the buttons shown their pictures, once.
    void showIcons();

    ToolbarModel* m_model;
    const ImageList* m_images;
    bool m_captions = false; // the buttons show captions, not pictures
    QList<QAction*> m_actions; // index - 1; separators included
};

// A compact row of captioned buttons mirroring a model, laid out edge to
// edge (the answer rows of the typing-in screen).
class ButtonRowWidget : public QWidget {
    Q_OBJECT
public:
    ButtonRowWidget(ToolbarModel* model, int buttonWidth, QWidget* parent = nullptr);
    ToolbarModel* model() const { return m_model; }
    QAbstractButton* button(int index) const;

private:
    void sync();
    ToolbarModel* m_model;
    QList<QAbstractButton*> m_buttons; // index - 1; nullptr for separators
};

// Numbered 32 x 32 pictures of a toolbar, looked up by number.
class ImageList {
public:
    // number -> pictogram name, found as "pictogrammen/<name>.png" in the program's folder
    explicit ImageList(const QList<QPair<int, QString>>& pictures);
    QString pictureName(int number) const;
    QIcon icon(int number) const;

private:
    QList<QPair<int, QString>> m_pictures;
};

} // namespace rlv::platform

/*
 * Keeps a toolbar's state in a model and shows it in two kinds of widget: a toolbar with pictures
 * or captions, and a row of fixed-width captioned buttons. A user's click goes from the Qt button
 * to ToolbarModel::click, which updates the pressed state and then emits buttonClick. Setters that
 * change something emit changed, on which a connected widget copies the whole state back through
 * its sync. The widgets hold plain pointers to the model, so it has to outlive their use of it.
 */
#include "platform/toolbar.h"

#include "platform/basics.h"
#include "platform/pictures.h"
#include "platform/programfolder.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHash>
#include <QPixmap>
#include <QShowEvent>
#include <QToolButton>
#include <QIcon>

namespace rlv::platform {

ToolButtonSetup toolButton(ButtonStyle style, int image, const QString& key, const QString& tooltip, bool visible)
{
    ToolButtonSetup b;
    b.style = style;
    b.image = image;
    b.key = key;
    b.tooltip = tooltip;
    b.visible = visible;
    return b;
}

ToolButtonSetup toolSeparator()
{
    return toolButton(ButtonStyle::Separator, 0, QString(), QString());
}

// Positions are fixed from here on: nothing adds, removes or moves a button later, which lets the
// widgets capture positions in their click handlers.
ToolbarModel::ToolbarModel(const QString& name, const QList<ToolButtonSetup>& buttons, QObject* parent)
    : QObject(parent)
{
    setObjectName(name);
    for (const ToolButtonSetup& setup : buttons)
        m_buttons.append(Button{setup, false});
}

// With duplicate keys the first position wins. The 0 for an unknown key is outside the valid
// range, so the getters answer it with defaults and the setters ignore it.
int ToolbarModel::indexOf(const QString& key) const
{
    // Separators made by toolSeparator have an empty key; without this test an empty key would
    // find the first of them.
    if (key.isEmpty())
        return 0;
    for (int i = 0; i < count(); ++i)
        if (m_buttons[i].setup.key == key)
            return i + 1;
    return 0;
}

QString ToolbarModel::key(int index) const { return valid(index) ? m_buttons[index - 1].setup.key : QString(); }
ButtonStyle ToolbarModel::style(int index) const
{
    return valid(index) ? m_buttons[index - 1].setup.style : ButtonStyle::Separator;
}
QString ToolbarModel::tooltip(int index) const { return valid(index) ? m_buttons[index - 1].setup.tooltip : QString(); }
int ToolbarModel::image(int index) const { return valid(index) ? m_buttons[index - 1].setup.image : 0; }
bool ToolbarModel::pressed(int index) const { return valid(index) && m_buttons[index - 1].pressed; }
bool ToolbarModel::visible(int index) const { return valid(index) && m_buttons[index - 1].setup.visible; }
bool ToolbarModel::buttonEnabled(int index) const { return valid(index) && m_buttons[index - 1].setup.enabled; }

// A group is an unbroken run of group-style neighbours; hidden and disabled ones count too. With
// the styles Check, Separator, Group, Group, Default, position 4 walks back to 3, stops at the
// separator, and then 3 and 4 are collected.
QList<int> ToolbarModel::groupOf(int index) const
{
    QList<int> group;
    if (style(index) != ButtonStyle::Group)
        return group;
    int first = index;
    while (first > 1 && style(first - 1) == ButtonStyle::Group)
        --first;
    for (int i = first; i <= count() && style(i) == ButtonStyle::Group; ++i)
        group << i;
    return group;
}

// Emits changed once, after the whole group is updated, so listeners do not see two of its buttons
// pressed halfway. If 3 is pressed in the group 3, 4, 5, pressing 5 releases 3, sets 5 and emits
// once. Releasing a group button leaves its neighbours alone, so a group can have none pressed.
void ToolbarModel::setPressed(int index, bool p)
{
    if (!valid(index))
        return;
    bool any = m_buttons[index - 1].pressed != p;
    if (p && style(index) == ButtonStyle::Group) {
        for (int other : groupOf(index)) {
            if (other != index && m_buttons[other - 1].pressed) {
                m_buttons[other - 1].pressed = false;
                any = true;
            }
        }
    }
    m_buttons[index - 1].pressed = p;
    if (any)
        emit changed();
}

// Like the setters below, stays silent when the value is already the one asked for, so a changed
// handler that sets the same value again does not loop.
void ToolbarModel::setVisible(int index, bool v)
{
    if (!valid(index) || m_buttons[index - 1].setup.visible == v)
        return;
    m_buttons[index - 1].setup.visible = v;
    emit changed();
}

void ToolbarModel::setButtonEnabled(int index, bool e)
{
    if (!valid(index) || m_buttons[index - 1].setup.enabled == e)
        return;
    m_buttons[index - 1].setup.enabled = e;
    emit changed();
}

void ToolbarModel::setTooltip(int index, const QString& tooltip)
{
    if (!valid(index) || m_buttons[index - 1].setup.tooltip == tooltip)
        return;
    m_buttons[index - 1].setup.tooltip = tooltip;
    emit changed();
}

void ToolbarModel::setCaption(int index, const QString& caption)
{
    if (!valid(index) || m_buttons[index - 1].setup.caption == caption)
        return;
    m_buttons[index - 1].setup.caption = caption;
    emit changed();
}

QString ToolbarModel::caption(int index) const
{
    return valid(index) ? m_buttons[index - 1].setup.caption : QString();
}

void ToolbarModel::setEnabled(bool e)
{
    if (m_enabled == e)
        return;
    m_enabled = e;
    emit changed();
}

// Returns true also for a group button that was pressed already: its state stays, yet buttonClick
// is emitted again. Any changed signal from setPressed comes before buttonClick, so the handler
// finds the new state in the model.
bool ToolbarModel::click(int index)
{
    if (!m_enabled || !valid(index) || !visible(index) || !buttonEnabled(index))
        return false;
    switch (style(index)) {
    case ButtonStyle::Separator:
        return false;
    case ButtonStyle::Check:
        setPressed(index, !pressed(index));
        break;
    case ButtonStyle::Group:
        setPressed(index, true);
        break;
    case ButtonStyle::Default:
        break;
    }
    const QString k = key(index); // the handler may change the toolbar
    emit buttonClick(index, k);
    return true;
}

ToolbarWidget::ToolbarWidget(ToolbarModel* model, const ImageList* images, QWidget* parent)
    : QToolBar(parent), m_model(model), m_images(images)
{
    setObjectName(model->objectName());
    // A toolbar is opaque in the toolbar colour, whatever the screen behind
    // it shows or is coloured.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, toolbarColor());
    pal.setColor(QPalette::Button, toolbarColor());
    setPalette(pal);
    setMovable(false);
    setFloatable(false);
    setIconSize(QSize(32, 32));
    // One caption is enough to make the whole toolbar text-only. This is settled here once; sync
    // later updates the texts but not this choice.
    bool captions = false;
    for (int i = 1; i <= model->count(); ++i)
        captions = captions || !model->caption(i).isEmpty();
    m_captions = captions;
    setToolButtonStyle(captions ? Qt::ToolButtonTextOnly : Qt::ToolButtonIconOnly);
    setContextMenuPolicy(Qt::PreventContextMenu);
    for (int i = 1; i <= model->count(); ++i) {
        QAction* a = nullptr;
        if (model->style(i) == ButtonStyle::Separator) {
            a = addSeparator();
        } else {
            // The picture comes when the button is first shown (see showIcons).
            a = addAction(buttonText(i));
            a->setObjectName(model->key(i));
            a->setToolTip(model->tooltip(i));
            a->setCheckable(true); // code may show any button pressed
            // setChecked does not emit triggered, so the sync below cannot come back here as
            // another click. The direct sync matters for a default-style button: Qt has checked
            // it, but the model's state is unchanged and no changed signal arrives.
            connect(a, &QAction::triggered, this, [this, i] {
                m_model->click(i);
                sync(); // also undoes Qt's own toggle where the model refused it
            });
        }
        m_actions.append(a);
    }
    connect(model, &ToolbarModel::changed, this, &ToolbarWidget::sync);
    sync();
}

QString ToolbarWidget::buttonText(int index) const
{
    // Never the key: an action without a tooltip of its own shows its text
    // as the tooltip, and the toolbar's overflow menu lists the texts.
    return m_model->caption(index).isEmpty() ? m_model->tooltip(index).trimmed() : m_model->caption(index);
}

QColor ToolbarWidget::toolbarColor()
{
    return vbColor(0x8000000F);
}

QAction* ToolbarWidget::action(int index) const
{
    return index >= 1 && index <= m_actions.size() ? m_actions[index - 1] : nullptr;
}

// The pictures are loaded here because sync passes them over while the toolbar is not visible.
void ToolbarWidget::showEvent(QShowEvent* event)
{
    showIcons();
    QToolBar::showEvent(event);
}

// Each action is tried once: the property becomes valid whether or not a picture was found, so a
// missing one is not looked up again. Hidden buttons are skipped unmarked and get their turn when
// a later call finds them visible.
void ToolbarWidget::showIcons()
{
    if (!m_images)
        return;
    for (int i = 1; i <= m_actions.size(); ++i) {
        QAction* a = m_actions[i - 1];
        if (m_model->style(i) == ButtonStyle::Separator || !m_model->visible(i) || a->property("rlvPicture").isValid())
            continue;
        const QIcon icon = m_images->icon(m_model->image(i));
        a->setProperty("rlvPicture", !icon.isNull());
        a->setIcon(icon);
        if (icon.isNull() && !m_captions && !m_model->tooltip(i).trimmed().isEmpty()) {
            // Without its picture a button says what it does.
            a->setText(m_model->tooltip(i).trimmed());
            if (auto* button = qobject_cast<QToolButton*>(widgetForAction(a)))
                button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        }
    }
}

void ToolbarWidget::sync()
{
    if (isVisible())
        showIcons();
    setEnabled(m_model->isEnabled());
    for (int i = 1; i <= m_actions.size(); ++i) {
        QAction* a = m_actions[i - 1];
        a->setVisible(m_model->visible(i));
        if (m_model->style(i) == ButtonStyle::Separator)
            continue;
        a->setEnabled(m_model->buttonEnabled(i));
        a->setToolTip(m_model->tooltip(i));
        a->setText(buttonText(i));
        if (a->isChecked() != m_model->pressed(i))
            a->setChecked(m_model->pressed(i));
    }
}

ButtonRowWidget::ButtonRowWidget(ToolbarModel* model, int buttonWidth, QWidget* parent)
    : QWidget(parent), m_model(model)
{
    setObjectName(model->objectName() + QStringLiteral("_knoppen"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    for (int i = 1; i <= model->count(); ++i) {
        if (model->style(i) == ButtonStyle::Separator) {
            // The placeholder keeps the list index at position minus 1; in the row itself a
            // separator takes no space.
            m_buttons.append(nullptr);
            continue;
        }
        auto* b = new QToolButton(this);
        b->setObjectName(model->key(i));
        b->setCheckable(true);
        b->setText(model->caption(i));
        b->setToolTip(model->tooltip(i));
        b->setFixedWidth(buttonWidth);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        // The button has already toggled itself when clicked arrives, so sync must restore the
        // model's state even if click changed nothing.
        connect(b, &QToolButton::clicked, this, [this, i] {
            m_model->click(i);
            sync();
        });
        layout->addWidget(b);
        m_buttons.append(b);
    }
    // Takes up the spare width, so the fixed-width buttons stay together at the start of the row.
    layout->addStretch(1);
    connect(model, &ToolbarModel::changed, this, &ButtonRowWidget::sync);
    sync();
}

QAbstractButton* ButtonRowWidget::button(int index) const
{
    return index >= 1 && index <= m_buttons.size() ? m_buttons[index - 1] : nullptr;
}

void ButtonRowWidget::sync()
{
    setEnabled(m_model->isEnabled());
    for (int i = 1; i <= m_buttons.size(); ++i) {
        QAbstractButton* b = m_buttons[i - 1];
        if (!b)
            continue;
        b->setVisible(m_model->visible(i));
        b->setEnabled(m_model->buttonEnabled(i));
        b->setText(m_model->caption(i));
        if (b->isChecked() != m_model->pressed(i))
            b->setChecked(m_model->pressed(i));
    }
}

ImageList::ImageList(const QList<QPair<int, QString>>& pictures) : m_pictures(pictures) {}

// The first entry wins when a number occurs twice. An unknown number gives an empty name, which
// icon answers with a null icon.
QString ImageList::pictureName(int number) const
{
    for (const auto& p : m_pictures)
        if (p.first == number)
            return p.second;
    return QString();
}

// The cache is shared by all lists and keyed by the path from programFile, not by number, so two
// lists that number one picture differently use the same entry. Whatever programIcon returns is
// stored, a null icon included, and stays for the rest of the run.
QIcon ImageList::icon(int number) const
{
    const QString name = pictureName(number);
    if (name.isEmpty())
        return QIcon();
    // Each picture file is read once, whichever toolbars show it.
    static QHash<QString, QIcon> loaded;
    const QString bareName = QStringLiteral("pictogrammen/") + name + QStringLiteral(".png");
    const QString file = programFile(bareName);
    auto it = loaded.find(file);
    if (it == loaded.end())
        it = loaded.insert(file, programIcon(bareName));
    return *it;
}

} // namespace rlv::platform

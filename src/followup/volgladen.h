// The score-file selection screen of the follow-up system: the user lists
// up to eight score files, by dragging them or with the add and remove
// buttons, and opens one of the three follow-up screens with them.
#pragma once

#include "followup/followup_loader.h"
#include "platform/screens.h"
#include "platform/toolbar.h"

#include <memory>

class QGroupBox;
class QLabel;
class QPushButton;

namespace rlv::platform {
class DriveListBox;
class DirListBox;
class FileListBox;
class ListBox;
class OutlineDrag;
class PictureButton;
} // namespace rlv::platform

namespace rlv {

class Volgladen : public platform::ChildScreen {
    Q_OBJECT
public:
    Volgladen();
    ~Volgladen() override;

    void onLoad() override;
    void closeRequested() override { sluiten(); }

    platform::ToolbarModel& toolbar() { return *m_toolbar; }
    QGroupBox* frame1() const { return m_frame1; }
    platform::DriveListBox* drive1() const { return m_drive1; }
    platform::DirListBox* dir1() const { return m_dir1; }
    platform::FileListBox* file1() const { return m_file1; }
    platform::ListBox* list1() const { return m_list1; }
    platform::PictureButton* command3() const { return m_command3; }
    platform::PictureButton* command4() const { return m_command4; }
    QPushButton* command1() const { return m_command1; }
    platform::CaptionLabel* label1() const { return m_label1; }
    QLabel* draglabel() const { return m_draglabel; }
    platform::OutlineDrag& drag() const { return *m_drag; }
    // The full paths of the listed files, in list order.
    QStringList chosenFiles() const;

    // The commands.
    LoadResult laden(); // the hidden Command1
    void bekijken(const QString& screen);
    void toevoegen();
    void verwijderen();
    void sluiten();
    void help();

    // The explanation text of Label1.
    static QString explanationText();
    // Frame1's place on a form of this size, the toolbar's height taken off.
    static QPoint framePlace(const QSize& form, int toolbarHeight);

protected:
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onButton(int index, const QString& key);
    void driveChange();
    void folderChange();
    // Tests the tag line of the file selected in File1 and lists it. False
    // when the error path was taken.
    bool addSelectedFile();
    void dropOnList();
    void dropOnFile();
    void removeSelected();
    void setLocked(bool locked);
    void startDrag(QWidget* box, QWidget* grabber, const QPoint& pos);
    void dropped(QWidget* source, QWidget* target);
    QString controlName(QWidget* w) const;
    void errorPath(const platform::AppError& error);

    std::unique_ptr<platform::ImageList> m_images;
    platform::ToolbarModel* m_toolbar = nullptr;
    QGroupBox* m_frame1 = nullptr;
    QGroupBox* m_frame2 = nullptr;
    platform::DriveListBox* m_drive1 = nullptr;
    platform::DirListBox* m_dir1 = nullptr;
    platform::FileListBox* m_file1 = nullptr;
    platform::ListBox* m_list1 = nullptr;
    platform::PictureButton* m_command3 = nullptr;
    platform::PictureButton* m_command4 = nullptr;
    QPushButton* m_command1 = nullptr;
    platform::CaptionLabel* m_label1 = nullptr;
    QLabel* m_draglabel = nullptr;
    platform::OutlineDrag* m_drag = nullptr;
    QString m_dragOrigin; // the control a drag started in: the form's active control
    bool m_failed = false; // the error path ran: the screen is going
    bool m_settingUp = false;
};

// Undoes what the main window's loading entry did to Toolbar_volg: button 4
// up, button 7 (help) shown again.
void releaseVolgToolbar();

// Registers the selection screen and the three follow-up screens.
void registerFollowUpScreens();

} // namespace rlv

// The drive, folder and file list boxes of a file-choosing screen. The
// drive box lists "/" and the mounted volumes; the folder box shows the
// ancestors and the subfolders of its path and changes on a double-click or
// Enter; the file box lists the regular files of its folder that match its
// pattern (ignoring case), sorted. Each reports a change, whether the user
// or the program made it; the screen does the work in its change handler.
#pragma once

#include "platform/basics.h"

#include <QComboBox>
#include <QListWidget>
#include <functional>

namespace rlv::platform {

// Whether a volume can be read now; tests put a volume that is not ready in.
using VolumeReadiness = std::function<bool(const QString& root)>;
VolumeReadiness& volumeReadiness();

class DriveListBox : public QComboBox {
    Q_OBJECT
public:
    explicit DriveListBox(QWidget* parent = nullptr);
    // Lists the volumes again, showing the one that holds the current directory.
    void refresh();
    // The root of the shown volume.
    QString drive() const;
    // Shows the volume that holds path (no change is reported).
    void showVolumeOf(const QString& path);
    // Chooses a volume as the user does, by its root (reports a change).
    bool choose(const QString& root);
    QStringList drives() const;
    // 71 when the volume is not ready, 68 when it is not listed.
    static AppError checkReady(const QString& root);

signals:
    void changed();
};

class DirListBox : public QListWidget {
    Q_OBJECT
public:
    explicit DirListBox(QWidget* parent = nullptr);
    QString path() const { return m_path; }
    // Shows a folder and reports a change (even when it is the same path).
    void setPath(const QString& path);
    // The folder of a row.
    QString rowPath(int row) const;
    // Opens the folder of a row, as a double-click does.
    void openRow(int row);

signals:
    void changed();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void fill();
    QString m_path;
};

// A list box that reports each mouse press after its own handling of it
// (so the row under the mouse is selected first).
class ListBox : public QListWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent = nullptr);

signals:
    void mouseDown(Qt::MouseButton button, const QPoint& pos);

protected:
    void mousePressEvent(QMouseEvent* event) override;
};

class FileListBox : public ListBox {
    Q_OBJECT
public:
    explicit FileListBox(QWidget* parent = nullptr);
    void setPattern(const QString& pattern);
    QString pattern() const { return m_pattern; }
    QString path() const { return m_path; }
    // Lists the matching files of a folder, none selected. 76 when the
    // folder is not there, 75 when it cannot be read.
    AppError setPath(const QString& path);
    // The selected file's bare name; empty when none is selected.
    QString fileName() const;
    // Full path of the selected file; empty when none is selected.
    QString selectedPath() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void fill();
    QString m_path;
    QString m_pattern = QStringLiteral("*.*");
};

} // namespace rlv::platform

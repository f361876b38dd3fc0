/*
 * Fills the drive, folder and file lists from the file system and tells what is picked in them.
 * The boxes do not know each other: the drive and folder boxes emit changed(), and their owner has
 * to carry the path to the next box. Folder and file rows show a bare name and keep the full path
 * in Qt::UserRole, which is what the path getters return.
 */
#include "platform/filelists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStorageInfo>

namespace rlv::platform {

// Returns a reference to the one shared check, so assigning to it replaces the test that
// checkReady uses.
VolumeReadiness& volumeReadiness()
{
    static VolumeReadiness ready = [](const QString& root) {
        const QStorageInfo info(root);
        return info.isValid() && info.isReady() && QDir(root).isReadable();
    };
    return ready;
}

// ---------------------------------------------------------------------------

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent)
{
    // activated comes only from a choice by the user, so refresh() and showVolumeOf() can move the
    // index without a changed().
    connect(this, qOverload<int>(&QComboBox::activated), this, [this](int) { emit changed(); });
    refresh();
}

void DriveListBox::refresh()
{
    // The root is put in first and left out of the sort, so the list is never empty and index 0 is
    // "/", the fallback in showVolumeOf().
    QStringList roots{QStringLiteral("/")};
    for (const QStorageInfo& v : QStorageInfo::mountedVolumes()) {
        const QString root = QDir::cleanPath(v.rootPath());
        if (!roots.contains(root))
            roots << root;
    }
    std::sort(roots.begin() + 1, roots.end());
    clear();
    addItems(roots);
    showVolumeOf(QDir::currentPath());
}

QString DriveListBox::drive() const
{
    return currentText();
}

QStringList DriveListBox::drives() const
{
    QStringList out;
    for (int i = 0; i < count(); ++i)
        out << itemText(i);
    return out;
}

void DriveListBox::showVolumeOf(const QString& path)
{
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    int best = 0;
    qsizetype bestLength = 0;
    for (int i = 0; i < count(); ++i) {
        const QString root = itemText(i);
        // The added slash keeps "/mnt/usb2/a" from matching "/mnt/usb". The longest match wins:
        // for "/mnt/usb/a" both "/" and "/mnt/usb" hold, and the second is taken.
        const bool holds = root == QLatin1String("/") || clean == root || clean.startsWith(root + QLatin1Char('/'));
        if (holds && root.size() > bestLength) {
            best = i;
            bestLength = root.size();
        }
    }
    const QSignalBlocker block(this);
    setCurrentIndex(best);
}

bool DriveListBox::choose(const QString& root)
{
    const int i = findText(root);
    if (i < 0)
        return false;
    setCurrentIndex(i);
    // setCurrentIndex does not raise activated, so the signal is sent by hand, also when the root
    // was already the current one.
    emit changed();
    return true;
}

AppError DriveListBox::checkReady(const QString& root)
{
    if (root.isEmpty())
        return AppError(68);
    if (!volumeReadiness()(root))
        return AppError(err::DiskNotReady);
    return AppError();
}

// ---------------------------------------------------------------------------

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { openRow(row(item)); });
}

void DirListBox::setPath(const QString& path)
{
    // The path is made absolute but not tested for existence. The rows are filled before changed()
    // goes out, so a listener finds the new list.
    m_path = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    fill();
    emit changed();
}

QString DirListBox::rowPath(int r) const
{
    const QListWidgetItem* it = item(r);
    return it ? it->data(Qt::UserRole).toString() : QString();
}

void DirListBox::openRow(int r)
{
    // A copy of the path, since setPath() clears the rows it came from. A row out of range gives
    // an empty path and is ignored.
    const QString p = rowPath(r);
    if (!p.isEmpty())
        setPath(p);
}

void DirListBox::keyPressEvent(QKeyEvent* event)
{
    // Not passed on, because QListWidget can activate the item on Enter itself and so open a
    // second row.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentRow() >= 0) {
        openRow(currentRow());
        return;
    }
    QListWidget::keyPressEvent(event);
}

void DirListBox::fill()
{
    const QSignalBlocker block(this);
    clear();
    // The ancestors from the root down, the folder itself, then its subfolders.
    QStringList chain;
    QDir up(m_path);
    chain.prepend(m_path);
    // cdUp() fails at the root, which ends the loop. For "/home/a" the chain is "/", "/home",
    // "/home/a" at depths 0, 1 and 2, and the subfolders follow at depth 3, six blanks in.
    while (up.cdUp())
        chain.prepend(up.absolutePath());
    int depth = 0;
    for (const QString& p : std::as_const(chain)) {
        const QString name = p == QLatin1String("/") ? p : QFileInfo(p).fileName();
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        it->setData(Qt::UserRole, p);
        ++depth;
    }
    // Must come before the subfolders are added: the last row is still the folder itself.
    setCurrentRow(count() - 1);
    const QFileInfoList subs =
        QDir(m_path).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& sub : subs) {
        auto* it = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + sub.fileName(), this);
        it->setData(Qt::UserRole, sub.absoluteFilePath());
    }
}

// ---------------------------------------------------------------------------

ListBox::ListBox(QWidget* parent) : QListWidget(parent) {}

void ListBox::mousePressEvent(QMouseEvent* event)
{
    // The base class goes first, so that the current row is already updated when mouseDown is
    // received.
    QListWidget::mousePressEvent(event);
    emit mouseDown(event->button(), event->position().toPoint());
}

FileListBox::FileListBox(QWidget* parent) : ListBox(parent) {}

void FileListBox::mousePressEvent(QMouseEvent* event)
{
    // A press below the last row leaves no file selected.
    if (!itemAt(event->position().toPoint()))
        setCurrentRow(-1);
    ListBox::mousePressEvent(event);
}

void FileListBox::setPattern(const QString& pattern)
{
    m_pattern = pattern;
    // With no path yet the pattern is only kept; an empty path would make QDir list the working
    // folder.
    if (!m_path.isEmpty())
        fill();
}

AppError FileListBox::setPath(const QString& path)
{
    const QFileInfo info(path);
    // Both tests come before m_path changes, so after an error the old folder and its rows stay.
    if (!info.exists() || !info.isDir())
        return AppError(err::PathNotFound);
    if (!info.isReadable())
        return AppError(err::PathFileAccess);
    m_path = QDir::cleanPath(info.absoluteFilePath());
    fill();
    return AppError();
}

void FileListBox::fill()
{
    clear();
    QDir dir(m_path);
    dir.setNameFilters({m_pattern});
    dir.setFilter(QDir::Files | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo& f : dir.entryInfoList()) {
        if (!f.isFile())
            continue;
        auto* it = new QListWidgetItem(f.fileName(), this);
        it->setData(Qt::UserRole, f.absoluteFilePath());
    }
    setCurrentRow(-1);
}

QString FileListBox::fileName() const
{
    // A row can be current without being selected, so both are required before a name is given.
    const QListWidgetItem* it = currentRow() >= 0 ? currentItem() : nullptr;
    return it && it->isSelected() ? it->text() : QString();
}

QString FileListBox::selectedPath() const
{
    const QListWidgetItem* it = currentRow() >= 0 ? currentItem() : nullptr;
    return it && it->isSelected() ? it->data(Qt::UserRole).toString() : QString();
}

} // namespace rlv::platform

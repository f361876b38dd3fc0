// Files of a test's own: written and read whole, and a small tmpfs of the
// test's own, mounted over a folder while it lives (mounting needs root, as
// in CI, so a test skips where it is not mounted).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <sys/mount.h>
#include <unistd.h>

namespace fixture {

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

inline QByteArray readBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class SmallDisk {
public:
    explicit SmallDisk(const QString& where, const QByteArray& size = "64k") : m_path(where)
    {
        m_mounted = ::geteuid() == 0
                    && ::mount("tmpfs", QFile::encodeName(where).constData(), "tmpfs", 0, ("size=" + size).constData()) == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(QFile::encodeName(m_path).constData(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return m_mounted; }
    // Fills what is left, as dd would.
    void fill() const
    {
        QFile f(QDir(m_path).filePath(QStringLiteral("vulling")));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return;
        const QByteArray block(4096, 'x');
        while (f.write(block) > 0) {
        }
    }

private:
    QString m_path;
    bool m_mounted = false;
};

} // namespace fixture

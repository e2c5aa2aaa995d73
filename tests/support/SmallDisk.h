#pragma once

#include <QString>

namespace vq::test {

// A small file system of its own (a tmpfs) mounted on a folder for one test, which fill() packs
// to its last byte so that the next write that needs room meets "no space left". Mounting needs
// root, which CI is; without it mounted() is false and why() says so. The folder is unmounted
// when this goes, whatever the test's outcome.
class SmallDisk {
public:
    // Makes `folder` (and its parents) and mounts a tmpfs of `bytes` on it.
    explicit SmallDisk(QString folder, qint64 bytes = 1 << 20);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const QString& why() const { return m_why; }
    const QString& folder() const { return m_folder; }

    // Writes a filler file until the file system refuses another byte; answers the bytes left
    // (0 unless something else freed room meanwhile).
    qint64 fill();
    // Removes the filler: the room it took is free again.
    void release();
    // The bytes a writer may still use.
    qint64 freeBytes() const;

private:
    QString m_folder;
    QString m_why;
    bool m_mounted = false;
};

} // namespace vq::test

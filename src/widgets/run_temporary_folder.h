#pragma once

#include <QString>

// A folder of the program's own for one run, named `<prefix>-XXXXXX` in a folder such
// as the system's temporary one, removed at the end of the run. A run that ends without
// removing it (a crash, a kill) leaves it behind for a later run to remove: while a run
// lives it holds a native lock on its folder, which the system lets go when the process
// is gone, so a folder of that name with no lock on it is a leftover.
class RunTemporaryFolder
{
public:
    // Makes the folder; it is invalid when it can't be made.
    RunTemporaryFolder(const QString& parent, const QString& prefix);
    ~RunTemporaryFolder();
    RunTemporaryFolder(const RunTemporaryFolder&) = delete;
    RunTemporaryFolder& operator=(const RunTemporaryFolder&) = delete;

    bool isValid() const { return m_lock >= 0; }
    QString path() const { return m_path; }
    QString filePath(const QString& name) const;
    void remove();

    // Removes the folders `<prefix>-XXXXXX` in `parent` that runs which are gone left
    // behind. Only this account's own folders of that very name go, and never one whose
    // run is still going; links and files of that name stay.
    static void removeLeftovers(const QString& parent, const QString& prefix);

private:
    QString m_path;
    int m_lock = -1; // the folder, open and locked
};

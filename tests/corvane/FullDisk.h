// A disk that can be made full, for the memory file's tests: an SQLite file system that passes
// everything to the real one and, while full, refuses what needs new room on the disk (writing,
// mapping the journal's shared index) as a full file system does, with ENOSPC.
#pragma once

struct sqlite3_vfs;

namespace corvanetest {

// Made the default file system of SQLite for its life; every memory opened meanwhile uses it.
class FullDisk {
public:
    FullDisk();
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    void SetFull(bool full);

private:
    sqlite3_vfs* real_;
};

}  // namespace corvanetest

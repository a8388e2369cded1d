// An SQLite file system layer over "unix-excl" that gathers the writes of one commit to the
// write-ahead log and hands them to the kernel as one write. SQLite writes every log frame as
// two writes (its header, then the page), and on this kind of disk each write system call costs
// more than the copying; the commit itself is unchanged: its frames reach the file, in order,
// before SQLite publishes the commit in the log index, so readers and recovery see what they
// saw before. Writes are held only until the frame that ends a commit (or until a read, sync,
// truncation or size query of the same file needs them), and never past kMaxHeldBytes.
#pragma once

namespace devserver {

class WalWriteCombiner {
  public:
    // Registers the layer (once per process) and returns its name for sqlite3_open_v2;
    // nullptr when the underlying layer is missing.
    static const char* VfsName();

    // The unix layer writes at most 128 KiB - 1 in one call (it masks longer lengths) and
    // fails a write it could not finish: stay below that.
    static constexpr int kMaxHeldBytes = 64 * 1024;
};

}  // namespace devserver

// The zip layer under a package, over libzip: reading entries of an archive held in memory with
// bounded inflation, and writing a new archive that copies unchanged entries byte for byte.
#pragma once
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct zip;
struct zip_source;

namespace powerpoint::pptx {

struct ZipEntry {
    std::uint64_t index = 0;
    std::string name;
    std::uint64_t size = 0;            // inflated size, as the archive declares it
    std::uint64_t compressedSize = 0;  // stored size
    bool encrypted = false;
    bool directory = false;
};

class ZipReader {
public:
    // Opens the archive in `bytes`; throws PackageError when it is not a readable zip archive.
    explicit ZipReader(std::string bytes);
    ~ZipReader();
    ZipReader(const ZipReader&) = delete;
    ZipReader& operator=(const ZipReader&) = delete;

    const std::vector<ZipEntry>& Entries() const { return entries_; }
    // The inflated bytes of an entry; throws PackageError when it inflates to more than its
    // declared size or fails its check.
    std::string Read(const ZipEntry& entry) const;
    // Inflates `entries` in `threads` threads now, so that Read hands each over once without
    // inflating it then.
    void InflateAhead(const std::vector<const ZipEntry*>& entries, unsigned threads);
    zip* Handle() const { return archive_; }

private:
    std::string bytes_;
    zip* archive_ = nullptr;
    mutable std::unordered_map<std::uint64_t, std::string> ahead_;  // entry index -> bytes inflated ahead
    std::vector<ZipEntry> entries_;
};

// Builds a new archive in memory; the caller writes the finished bytes where they belong.
class ZipWriter {
public:
    // With more than one thread, a large amount of new content is deflated in that many
    // threads when the archive is finished.
    explicit ZipWriter(unsigned deflatingThreads = 1);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Copies an entry of `source` as it is stored (no inflating and deflating again).
    void CopyEntry(const ZipReader& source, const ZipEntry& entry);
    // Adds an entry with new content, deflated.
    void AddEntry(const std::string& name, std::string content);
    // Closes the archive and answers its bytes.
    std::string Finish();

private:
    // An entry to write: copied from `source` when it is set, else `content` under `name`.
    struct Planned {
        const ZipReader* source = nullptr;
        const ZipEntry* entry = nullptr;
        std::string name;
        std::string content;
    };
    void AddPlanned(const Planned& planned, const std::vector<std::unique_ptr<ZipReader>>& deflated, std::size_t& nextDeflated);
    std::vector<std::unique_ptr<ZipReader>> DeflateInThreads();
    void Add(const std::string& name, const std::string& content);

    zip* archive_ = nullptr;
    zip_source* buffer_ = nullptr;
    unsigned deflatingThreads_ = 1;
    std::vector<Planned> planned_;  // in the order of the archive
};

}  // namespace powerpoint::pptx

// The zip layer under a package, over libzip: reading entries of an archive held in memory with
// bounded inflation, and writing a new archive that copies unchanged entries byte for byte.
// Deflating and inflating are libdeflate's, over whole entries held in memory.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct zip;
struct zip_source;
struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace powerpoint::pptx {

struct ZipEntry {
    std::uint64_t index = 0;
    std::string name;
    std::uint64_t size = 0;            // inflated size, as the archive declares it
    std::uint64_t compressedSize = 0;  // stored size
    std::uint16_t method = 0;          // how it is stored (libzip's ZIP_CM_ numbers: 0 stored, 8 deflated)
    std::uint32_t crc = 0;             // the CRC-32 of its inflated bytes, as the archive declares it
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
    // The inflated bytes of an entry; throws PackageError when it inflates to more or fewer
    // bytes than its declared size or fails its check. Like libzip's archive under it, a
    // reader reads in one thread at a time.
    std::string Read(const ZipEntry& entry) const;
    zip* Handle() const { return archive_; }

private:
    std::string StoredBytes(const ZipEntry& entry) const;

    std::string bytes_;
    zip* archive_ = nullptr;
    // One for every entry read: making one clears some 12 KB of tables.
    mutable libdeflate_decompressor* decompressor_ = nullptr;
    std::vector<ZipEntry> entries_;
};

// Builds a new archive in memory; the caller writes the finished bytes where they belong.
class ZipWriter {
public:
    ZipWriter();
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Copies an entry of `source` as it is stored (no inflating and deflating again); `source`
    // must outlive Finish.
    void CopyEntry(const ZipReader& source, const ZipEntry& entry);
    // Adds an entry with new content, deflated now.
    void AddEntry(const std::string& name, std::string_view content);
    // Closes the archive and answers its bytes.
    std::string Finish();

private:
    zip* archive_ = nullptr;
    zip_source* buffer_ = nullptr;
    libdeflate_compressor* compressor_ = nullptr;
};

}  // namespace powerpoint::pptx

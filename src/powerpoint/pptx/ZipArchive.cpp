// libzip behind the package: every libzip result is checked and turned into a PackageError.
#include "powerpoint/pptx/ZipArchive.h"

#include <zip.h>

#include <algorithm>
#include <thread>

#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// The entry's bytes as `archive` inflates them; throws PackageError when they are damaged or
// are not as many as the directory declares.
std::string ReadEntry(zip_t* archive, const ZipEntry& entry) {
    zip_file_t* file = zip_fopen_index(archive, entry.index, 0);
    if (file == nullptr) throw PackageError("the part /" + entry.name + " cannot be read (" + ArchiveError(archive) + ")");
    std::string content(entry.size, '\0');
    std::uint64_t got = 0;
    bool failed = false;
    while (got < entry.size) {
        const zip_int64_t n = zip_fread(file, content.data() + got, entry.size - got);
        if (n < 0) {
            failed = true;
            break;
        }
        if (n == 0) break;
        got += static_cast<std::uint64_t>(n);
    }
    // One more byte than declared means the entry lies about its size.
    char extra = 0;
    const bool longer = !failed && zip_fread(file, &extra, 1) > 0;
    const std::string text = failed ? zip_error_strerror(zip_file_get_error(file)) : std::string();
    zip_fclose(file);
    if (failed) throw PackageError("the part /" + entry.name + " is damaged (" + text + ")");
    if (longer || got != entry.size) {
        throw PackageError("the part /" + entry.name + " does not inflate to the size the package declares");
    }
    return content;
}

// A read-only archive over bytes that stay with the caller; null when libzip refuses them.
zip_t* OpenOver(const std::string& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    zip_t* archive = source == nullptr ? nullptr : zip_open_from_source(source, ZIP_RDONLY, &error);
    if (archive == nullptr && source != nullptr) zip_source_free(source);
    zip_error_fini(&error);
    return archive;
}

}  // namespace

ZipReader::ZipReader(std::string bytes) : bytes_(std::move(bytes)) {
    // A zip archive ends with a directory record of at least this many bytes; libzip would
    // take an empty file for an empty archive.
    constexpr std::size_t kEndRecordBytes = 22;
    if (bytes_.size() < kEndRecordBytes) throw PackageError("the file is not a zip package (too short)");
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source == nullptr) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw PackageError("the file is not a zip package (" + text + ")");
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive_ == nullptr) {
        zip_source_free(source);
        const bool duplicate = zip_error_code_zip(&error) == ZIP_ER_EXISTS;
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        if (duplicate) throw PackageError("the package holds two parts of one name");
        throw PackageError("the file is not a zip package (" + text + ")");
    }
    zip_error_fini(&error);
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t stat;
        if (zip_stat_index(archive_, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            const std::string text = ArchiveError(archive_);
            zip_discard(archive_);
            throw PackageError("the zip package has an unreadable entry (" + text + ")");
        }
        ZipEntry entry;
        entry.index = static_cast<std::uint64_t>(i);
        entry.name = (stat.valid & ZIP_STAT_NAME) && stat.name != nullptr ? stat.name : "";
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        entries_.push_back(std::move(entry));
    }
}

ZipReader::~ZipReader() {
    if (archive_ != nullptr) zip_discard(archive_);
}

std::string ZipReader::Read(const ZipEntry& entry) const {
    if (auto ahead = ahead_.find(entry.index); ahead != ahead_.end()) {
        std::string content = std::move(ahead->second);
        ahead_.erase(ahead);
        return content;
    }
    return ReadEntry(archive_, entry);
}

void ZipReader::InflateAhead(const std::vector<const ZipEntry*>& entries, unsigned threads) {
    // libzip's archives are not shared between threads: each worker opens its own over the same
    // bytes and inflates every threads-th entry. An entry that fails is left to Read, which
    // fails on it in the reading order, with its message.
    std::vector<std::vector<std::pair<std::uint64_t, std::string>>> inflated(threads);
    std::vector<std::thread> workers;
    for (unsigned worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&, worker]() {
            zip_t* archive = OpenOver(bytes_);
            if (archive == nullptr) return;
            for (std::size_t i = worker; i < entries.size(); i += threads) {
                try {
                    inflated[worker].emplace_back(entries[i]->index, ReadEntry(archive, *entries[i]));
                } catch (const PackageError&) {
                }
            }
            zip_discard(archive);
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (auto& share : inflated) {
        for (auto& [index, content] : share) ahead_.emplace(index, std::move(content));
    }
}

ZipWriter::ZipWriter(unsigned deflatingThreads) : deflatingThreads_(std::max(deflatingThreads, 1u)) {
    zip_error_t error;
    zip_error_init(&error);
    buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer_ != nullptr) {
        zip_source_keep(buffer_);  // the bytes are read from it after the archive is closed
        archive_ = zip_open_from_source(buffer_, ZIP_TRUNCATE, &error);
    }
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (archive_ == nullptr) {
        if (buffer_ != nullptr) zip_source_free(buffer_);
        buffer_ = nullptr;
        throw PackageError("cannot start a zip package (" + text + ")");
    }
}

ZipWriter::~ZipWriter() {
    if (archive_ != nullptr) zip_discard(archive_);
    if (buffer_ != nullptr) zip_source_free(buffer_);
}

void ZipWriter::CopyEntry(const ZipReader& source, const ZipEntry& entry) {
    Planned planned;
    planned.source = &source;
    planned.entry = &entry;
    planned_.push_back(std::move(planned));
}

void ZipWriter::AddEntry(const std::string& name, std::string content) {
    Planned planned;
    planned.name = name;
    planned.content = std::move(content);
    planned_.push_back(std::move(planned));
}

void ZipWriter::Add(const std::string& name, const std::string& content) {
    zip_source_t* data = zip_source_buffer(archive_, content.data(), content.size(), 0);
    if (data == nullptr) throw PackageError("cannot write /" + name + " (" + ArchiveError(archive_) + ")");
    const zip_int64_t index = zip_file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) {
        zip_source_free(data);
        throw PackageError("cannot write /" + name + " (" + ArchiveError(archive_) + ")");
    }
    if (zip_set_file_compression(archive_, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 0) != 0) {
        throw PackageError("cannot write /" + name + " (" + ArchiveError(archive_) + ")");
    }
}

std::vector<std::unique_ptr<ZipReader>> ZipWriter::DeflateInThreads() {
    // Below this much new content one thread deflates faster than threads can be started.
    constexpr std::size_t kContentWorthThreads = 1 << 20;
    std::vector<Planned*> added;
    std::size_t bytes = 0;
    for (Planned& planned : planned_) {
        if (planned.source != nullptr) continue;
        added.push_back(&planned);
        bytes += planned.content.size();
    }
    if (deflatingThreads_ < 2 || bytes < kContentWorthThreads) return {};
    // Each thread deflates a run of the new entries into an archive of its own; the entries
    // are then copied from those as stored, as unchanged entries are from the original.
    const std::size_t share = (added.size() + deflatingThreads_ - 1) / deflatingThreads_;
    const std::size_t threads = (added.size() + share - 1) / share;  // none left without entries
    std::vector<std::string> archives(threads);
    std::vector<std::string> failures(threads);
    std::vector<std::thread> workers;
    for (std::size_t worker = 0; worker < threads; ++worker) {
        workers.emplace_back([&, worker]() {
            try {
                ZipWriter part;
                for (std::size_t i = worker * share; i < std::min(added.size(), (worker + 1) * share); ++i) {
                    part.Add(added[i]->name, added[i]->content);
                }
                archives[worker] = part.Finish();
            } catch (const PackageError& e) {
                failures[worker] = e.what();
            }
        });
    }
    for (std::thread& worker : workers) worker.join();
    for (const std::string& failure : failures) {
        if (!failure.empty()) throw PackageError(failure);
    }
    std::vector<std::unique_ptr<ZipReader>> deflated;
    for (std::string& archive : archives) deflated.push_back(std::make_unique<ZipReader>(std::move(archive)));
    return deflated;
}

void ZipWriter::AddPlanned(const Planned& planned, const std::vector<std::unique_ptr<ZipReader>>& deflated, std::size_t& nextDeflated) {
    const ZipReader* source = planned.source;
    const ZipEntry* entry = planned.entry;
    if (source == nullptr && !deflated.empty()) {
        // The new entries lie in the threads' archives in the order they were added.
        const std::size_t share = deflated.front()->Entries().size();
        source = deflated[nextDeflated / share].get();
        entry = &source->Entries()[nextDeflated % share];
        ++nextDeflated;
    }
    if (source == nullptr) return Add(planned.name, planned.content);
    const std::string& name = planned.source != nullptr ? entry->name : planned.name;
    zip_source_t* data = zip_source_zip(archive_, source->Handle(), entry->index, 0, 0, -1);
    if (data == nullptr) throw PackageError("cannot copy /" + name + " (" + ArchiveError(archive_) + ")");
    if (zip_file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(data);
        throw PackageError("cannot copy /" + name + " (" + ArchiveError(archive_) + ")");
    }
}

std::string ZipWriter::Finish() {
    const std::vector<std::unique_ptr<ZipReader>> deflated = DeflateInThreads();
    std::size_t nextDeflated = 0;
    for (const Planned& planned : planned_) AddPlanned(planned, deflated, nextDeflated);
    if (zip_close(archive_) != 0) throw PackageError("cannot write the package (" + ArchiveError(archive_) + ")");
    archive_ = nullptr;
    auto failed = [this]() { return PackageError(std::string("cannot read the written package (") + zip_error_strerror(zip_source_error(buffer_)) + ")"); };
    if (zip_source_open(buffer_) != 0) throw failed();
    std::string bytes;
    char chunk[65536];
    for (;;) {
        const zip_int64_t n = zip_source_read(buffer_, chunk, sizeof chunk);
        if (n < 0) {
            zip_source_close(buffer_);
            throw failed();
        }
        if (n == 0) break;
        bytes.append(chunk, static_cast<std::size_t>(n));
    }
    zip_source_close(buffer_);
    return bytes;
}

}  // namespace powerpoint::pptx

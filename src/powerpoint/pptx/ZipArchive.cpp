// libzip behind the package, libdeflate for the entries' data: every result is checked and
// turned into a PackageError.
#include "powerpoint/pptx/ZipArchive.h"

#include <libdeflate.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>

#include "powerpoint/pptx/PackageError.h"

namespace powerpoint::pptx {
namespace {

// libdeflate's level for new entries. On a pseudo-translated 500-slide talk (3,500 entries,
// 5.6 MB of markup) level 1 takes two thirds of the time of level 6 and writes 2 % more
// (1.53 MB against 1.50 MB).
constexpr int kDeflateLevel = 1;

// The message is copied into a string, so a caller that goes on to discard the archive has to call
// this first; the ZipReader constructor does so for an unreadable entry.
std::string ArchiveError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

PackageError Damaged(const ZipEntry& entry, const std::string& why) {
    return PackageError("the part /" + entry.name + " is damaged (" + why + ")");
}

PackageError NotAsDeclared(const ZipEntry& entry) {
    return PackageError("the part /" + entry.name + " does not inflate to the size the package declares");
}

// Inflates the deflated `stored` into exactly `entry.size` bytes and checks them against the
// entry's CRC.
std::string Inflate(libdeflate_decompressor* decompressor, const ZipEntry& entry, const std::string& stored) {
    // The buffer has exactly the declared size and does not grow while inflating. With 100 bytes
    // declared, data that inflate to 5,000 end in LIBDEFLATE_INSUFFICIENT_SPACE, and data that
    // inflate to 80 end in success with `got` at 80; both count as a wrong declaration, while
    // other failures mean broken deflate data.
    std::string content(entry.size, '\0');
    std::size_t got = 0;
    const libdeflate_result result =
        libdeflate_deflate_decompress(decompressor, stored.data(), stored.size(), content.data(), content.size(), &got);
    if (result == LIBDEFLATE_INSUFFICIENT_SPACE || (result == LIBDEFLATE_SUCCESS && got != entry.size)) throw NotAsDeclared(entry);
    if (result != LIBDEFLATE_SUCCESS) throw Damaged(entry, "its deflated data are not valid");
    return content;
}

// The data of an entry deflated ahead, served to libzip as already compressed so that it copies
// them as it copies an entry of another archive.
struct DeflatedSource {
    std::string data;
    std::uint64_t size = 0;  // inflated
    std::uint32_t crc = 0;
    std::time_t modified = 0;
    std::size_t offset = 0;  // of the next read
    zip_error_t error{};
};

// The callback through which libzip pulls an entry made by AddEntry. `state` is the
// DeflatedSource; what `data` points to depends on the command: a buffer to fill for a read, a
// zip_stat_t for a stat. A result of -1 sends libzip back with ZIP_SOURCE_ERROR for the details
// kept in `error`.
zip_int64_t ServeDeflated(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* source = static_cast<DeflatedSource*>(state);
    switch (command) {
    case ZIP_SOURCE_OPEN: source->offset = 0; return 0;
    case ZIP_SOURCE_READ: {
        // The read is cut to what is left, and 0 tells libzip that the data have ended. With 10
        // bytes left and 8,192 asked for, this call gives 10 and the next one 0.
        const std::size_t n = std::min<std::size_t>(length, source->data.size() - source->offset);
        std::memcpy(data, source->data.data() + source->offset, n);
        source->offset += n;
        return static_cast<zip_int64_t>(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* stat = static_cast<zip_stat_t*>(data);
        zip_stat_init(stat);
        // Naming the compression method tells libzip that the bytes are deflated already; without
        // it they would be taken for plain content. Size and CRC are therefore those of the
        // inflated content, and only comp_size counts the bytes served here.
        stat->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_CRC | ZIP_STAT_MTIME |
                      ZIP_STAT_ENCRYPTION_METHOD;
        stat->size = source->size;
        stat->comp_size = source->data.size();
        stat->comp_method = ZIP_CM_DEFLATE;
        stat->encryption_method = ZIP_EM_NONE;
        stat->crc = source->crc;
        stat->mtime = source->modified;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&source->error, data, length);
    // libzip sends this when the last reference to the source goes, and here the DeflatedSource
    // ends. Once zip_source_function has succeeded, nobody else may delete it.
    case ZIP_SOURCE_FREE:
        zip_error_fini(&source->error);
        delete source;
        return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends at the -1. A command newly handled in this switch has to be named here
        // too, or libzip will not know that it may send it.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default:
        zip_error_set(&source->error, ZIP_ER_OPNOTSUPP, 0);
        return -1;
    }
}

}  // namespace

ZipReader::ZipReader(std::string bytes) : bytes_(std::move(bytes)) {
    // A zip archive ends with a directory record of at least this many bytes; libzip would
    // take an empty file for an empty archive.
    constexpr std::size_t kEndRecordBytes = 22;
    if (bytes_.size() < kEndRecordBytes) throw PackageError("the file is not a zip package (too short)");
    zip_error_t error;
    zip_error_init(&error);
    // The 0 leaves the buffer with its owner: libzip reads straight out of bytes_, which therefore
    // must not change or move while the archive is open.
    zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
    if (source == nullptr) {
        const std::string text = zip_error_strerror(&error);
        zip_error_fini(&error);
        throw PackageError("the file is not a zip package (" + text + ")");
    }
    archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (archive_ == nullptr) {
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive. Code and text are both taken from `error` before zip_error_fini clears it.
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
            // The destructor does not run for a constructor that throws, so the archive is
            // discarded here, after its error text has been copied.
            const std::string text = ArchiveError(archive_);
            zip_discard(archive_);
            throw PackageError("the zip package has an unreadable entry (" + text + ")");
        }
        ZipEntry entry;
        entry.index = static_cast<std::uint64_t>(i);
        // libzip marks in `valid` which fields it has filled in; the others must not be read and
        // get a neutral value instead: an empty name, zero sizes, method stored. The index kept
        // above is what StoredBytes and CopyEntry later fetch the entry by.
        entry.name = (stat.valid & ZIP_STAT_NAME) && stat.name != nullptr ? stat.name : "";
        entry.size = (stat.valid & ZIP_STAT_SIZE) ? stat.size : 0;
        entry.compressedSize = (stat.valid & ZIP_STAT_COMP_SIZE) ? stat.comp_size : 0;
        entry.method = (stat.valid & ZIP_STAT_COMP_METHOD) ? stat.comp_method : ZIP_CM_STORE;
        entry.crc = (stat.valid & ZIP_STAT_CRC) ? stat.crc : 0;
        entry.encrypted = (stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE;
        entry.directory = !entry.name.empty() && entry.name.back() == '/';
        entries_.push_back(std::move(entry));
    }
}


// The archive is discarded in the body, before the members go, because it still reads from bytes_.
// The decompressor is null when no deflated entry was read, which libdeflate accepts.
ZipReader::~ZipReader() {
    if (archive_ != nullptr) zip_discard(archive_);
    libdeflate_free_decompressor(decompressor_);
}

// Fetches the entry's bytes as they lie in the archive: ZIP_FL_COMPRESSED keeps libzip from
// inflating them, which Read does itself.
std::string ZipReader::StoredBytes(const ZipEntry& entry) const {
    zip_file_t* file = zip_fopen_index(archive_, entry.index, ZIP_FL_COMPRESSED);
    if (file == nullptr) throw PackageError("the part /" + entry.name + " cannot be read (" + ArchiveError(archive_) + ")");
    std::string stored(entry.compressedSize, '\0');
    std::uint64_t got = 0;
    // zip_fread may give fewer bytes than asked for, so it is called until the stored size is
    // reached. An early 0 leaves `got` short and is refused below; an entry of size 0 skips the
    // loop.
    while (got < stored.size()) {
        const zip_int64_t n = zip_fread(file, stored.data() + got, stored.size() - got);
        if (n < 0) {
            // The error belongs to the open file, so its text is copied before the file is closed.
            const std::string text = zip_error_strerror(zip_file_get_error(file));
            zip_fclose(file);
            throw Damaged(entry, text);
        }
        if (n == 0) break;
        got += static_cast<std::uint64_t>(n);
    }
    zip_fclose(file);
    if (got != stored.size()) throw Damaged(entry, "its stored data end early");
    return stored;
}

std::string ZipReader::Read(const ZipEntry& entry) const {
    if (entry.method != ZIP_CM_STORE && entry.method != ZIP_CM_DEFLATE) {
        throw PackageError("the part /" + entry.name + " is stored with a compression method that is not supported");
    }
    std::string stored = StoredBytes(entry);
    std::string content;
    if (entry.method == ZIP_CM_DEFLATE) {
        // Made at the first deflated entry and kept for the later ones. This changes a member
        // inside a const method, one more reason not to read from two threads at once.
        if (decompressor_ == nullptr) decompressor_ = libdeflate_alloc_decompressor();
        if (decompressor_ == nullptr) throw Damaged(entry, "no memory to inflate it");
        content = Inflate(decompressor_, entry, stored);
    } else {
        // A stored entry is its own content, so both declared sizes have to agree; 120 stored
        // bytes for a declared size of 100 are refused.
        if (stored.size() != entry.size) throw NotAsDeclared(entry);
        content = std::move(stored);
    }
    // The CRC is compared here, for stored and deflated entries alike; Inflate looks at the size
    // and the deflate data.
    if (libdeflate_crc32(0, content.data(), content.size()) != entry.crc) throw Damaged(entry, "CRC error");
    return content;
}

ZipWriter::ZipWriter() {
    zip_error_t error;
    zip_error_init(&error);
    buffer_ = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer_ != nullptr) {
        zip_source_keep(buffer_);  // the bytes are read from it after the archive is closed
        // ZIP_TRUNCATE starts from an empty archive whatever the source holds. The archive takes
        // over one reference to the buffer, and the one added by zip_source_keep stays with
        // buffer_.
        archive_ = zip_open_from_source(buffer_, ZIP_TRUNCATE, &error);
    }
    const std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    if (archive_ != nullptr) compressor_ = libdeflate_alloc_compressor(kDeflateLevel);
    if (archive_ == nullptr || compressor_ == nullptr) {
        if (archive_ != nullptr) zip_discard(archive_);
        archive_ = nullptr;
        if (buffer_ != nullptr) zip_source_free(buffer_);
        buffer_ = nullptr;
        throw PackageError("cannot start a zip package (" + (compressor_ == nullptr && archive_ != nullptr ? std::string("no memory") : text) + ")");
    }
}

// After a successful Finish archive_ is null, and the buffer and the compressor are left to free.
// An archive not finished is discarded, which writes nothing.
ZipWriter::~ZipWriter() {
    if (archive_ != nullptr) zip_discard(archive_);
    if (buffer_ != nullptr) zip_source_free(buffer_);
    libdeflate_free_compressor(compressor_);
}

void ZipWriter::CopyEntry(const ZipReader& source, const ZipEntry& entry) {
    // Start 0 and length -1 stand for the whole entry, which lets libzip copy the compressed data
    // as they are. They are read when Finish closes the archive, not here.
    zip_source_t* data = zip_source_zip(archive_, source.Handle(), entry.index, 0, 0, -1);
    if (data == nullptr) throw PackageError("cannot copy /" + entry.name + " (" + ArchiveError(archive_) + ")");
    // Success gives `data` to the archive; on failure it is still ours to free. As
    // ZIP_FL_OVERWRITE is not set, a name already in the archive makes this fail.
    if (zip_file_add(archive_, entry.name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
        zip_source_free(data);
        throw PackageError("cannot copy /" + entry.name + " (" + ArchiveError(archive_) + ")");
    }
}

// Deflates at once, so `content` need not outlive the call, although libzip takes the deflated
// bytes only when Finish closes the archive.
void ZipWriter::AddEntry(const std::string& name, std::string_view content) {
    auto* deflated = new DeflatedSource;
    zip_error_init(&deflated->error);
    deflated->size = content.size();
    deflated->crc = libdeflate_crc32(0, content.data(), content.size());
    deflated->modified = std::time(nullptr);
    // The bound is the worst case for this length, so a result of 0 means failure; even empty
    // content deflates to a few bytes. The string is cut to the written length before libzip gets
    // it, as ServeDeflated reports its size as the compressed size.
    deflated->data.resize(libdeflate_deflate_compress_bound(compressor_, content.size()));
    const std::size_t written = libdeflate_deflate_compress(compressor_, content.data(), content.size(), deflated->data.data(), deflated->data.size());
    deflated->data.resize(written);
    zip_source_t* data = written == 0 ? nullptr : zip_source_function(archive_, ServeDeflated, deflated);
    if (data == nullptr) {
        // No source exists yet, so the DeflatedSource is freed by hand.
        zip_error_fini(&deflated->error);
        delete deflated;
        throw PackageError("cannot write /" + name + " (" + (written == 0 ? std::string("deflating failed") : ArchiveError(archive_)) + ")");
    }
    if (zip_file_add(archive_, name.c_str(), data, ZIP_FL_ENC_UTF_8) < 0) {
        // From here the source owns `deflated`: freeing it runs ZIP_SOURCE_FREE, which deletes the
        // object, and a delete here would be a second one.
        zip_source_free(data);
        throw PackageError("cannot write /" + name + " (" + ArchiveError(archive_) + ")");
    }
}

std::string ZipWriter::Finish() {
    // Closing is what writes the archive, drawing on the sources of the added and copied entries.
    // When it fails the archive stays open and is left for the destructor to discard; when it
    // succeeds the handle is gone, so it is nulled and no further entry can be added.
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

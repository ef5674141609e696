/*
 * Implements the FileSystem seam with POSIX calls and builds the data-file rules on top of it. A
 * whole-file save goes through FileReplacement: the first piece is written to a temporary file and
 * later pieces are appended; commit then flushes it, renames it over the data file and flushes the
 * folder. DataTextReplacement collects UTF-8 text, encodes it to code page 936 a megabyte at a
 * time and feeds FileReplacement, keeping the first failure so commit reports it once. An append
 * is undone by truncating the file back, or removing it when the append created it. writeDataText
 * picks between the two paths.
 */
#include "storage/file_system.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <vector>

#include "common/ui.h"
#include "storage/codepage.h"

namespace kestrin::storage {
namespace {

// How much of a large file is read, or of a large text written, at a time.
constexpr std::size_t kPieceSize = std::size_t{1} << 20;

// Closes a descriptor when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    bool ok() const { return fd_ >= 0; }
    // Closing can report a delayed write error; it counts.
    bool close() {
        // fd_ is set to -1 before closing, so the destructor does not close the descriptor a
        // second time, whether or not this close succeeds.
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// A write may take fewer bytes than asked, so the written prefix is dropped and the rest is
// retried. An interrupted call is simply repeated. Empty bytes return true without any write.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

class PosixFileSystem final : public FileSystem {
public:
    // The error_code overload turns a missing or unreadable path into false instead of an
    // exception; a directory also gives false.
    bool exists(const fs::path& path) override {
        std::error_code ec;
        return fs::is_regular_file(path, ec);
    }

    std::optional<std::string> read(const fs::path& path) override {
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.ok()) return std::nullopt;
        std::string out;
        struct stat st {};
        // The size is only a hint for the reservation. The loop still reads until read returns 0,
        // so a file that grows or shrinks meanwhile is read correctly, and a failed fstat costs
        // nothing.
        if (::fstat(fd.get(), &st) == 0 && st.st_size > 0) out.reserve(static_cast<std::size_t>(st.st_size));
        char buffer[65536];
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
            if (n < 0) {
                if (errno == EINTR) continue;
                return std::nullopt;
            }
            if (n == 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
        return out;
    }

    bool readPieces(const fs::path& path, std::uint64_t from, const std::function<bool(std::string_view)>& take) override {
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (!fd.ok()) return false;
        // An offset past the end is not an error: the seek succeeds, the first read returns 0, and
        // the result is true with take never called. The base version behaves the same way.
        if (from > 0 && ::lseek(fd.get(), static_cast<off_t>(from), SEEK_SET) < 0) return false;
        std::vector<char> buffer(kPieceSize);
        for (;;) {
            const ssize_t n = ::read(fd.get(), buffer.data(), buffer.size());
            if (n < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            if (n == 0 || !take(std::string_view(buffer.data(), static_cast<std::size_t>(n)))) return true;
        }
    }

    bool write(const fs::path& path, std::string_view bytes) override {
        Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
        // The close result is checked because a delayed write error can show up there. When
        // writeAll fails, the destructor closes the descriptor instead.
        return fd.ok() && writeAll(fd.get(), bytes) && fd.close();
    }

    bool append(const fs::path& path, std::string_view bytes) override {
        Fd fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644));
        return fd.ok() && writeAll(fd.get(), bytes) && fd.close();
    }

    bool flush(const fs::path& path) override {
        // Opens its own descriptor, so a file written and closed earlier can be flushed by path
        // alone.
        Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        return fd.ok() && ::fsync(fd.get()) == 0 && fd.close();
    }

    bool rename(const fs::path& from, const fs::path& to) override { return ::rename(from.c_str(), to.c_str()) == 0; }

    void flushFolder(const fs::path& folder) override {
        Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (dir.ok()) ::fsync(dir.get());
    }

    bool remove(const fs::path& path) override { return ::unlink(path.c_str()) == 0; }

    bool truncate(const fs::path& path, std::uint64_t size) override {
        return ::truncate(path.c_str(), static_cast<off_t>(size)) == 0;
    }

    std::optional<std::uint64_t> size(const fs::path& path) override {
        struct stat st {};
        if (::stat(path.c_str(), &st) != 0) return std::nullopt;
        return static_cast<std::uint64_t>(st.st_size);
    }
};

}  // namespace

bool FileSystem::readPieces(const fs::path& path, std::uint64_t from, const std::function<bool(std::string_view)>& take) {
    const std::optional<std::string> bytes = read(path);
    if (!bytes) return false;
    // take is called at most once, with everything from the offset, and its result is ignored. For
    // a 10-byte file, from 9 hands over one byte, while from 10 calls nothing and still returns
    // true.
    if (from < bytes->size()) take(std::string_view(*bytes).substr(static_cast<std::size_t>(from)));
    return true;
}

FileSystem& realFileSystem() {
    // One shared instance, built on first use.
    static PosixFileSystem files;
    return files;
}

fs::path recordsFolder(const fs::path& base) { return base / "记录资料"; }
fs::path picturesFolder(const fs::path& base) { return base / "图形资料"; }

bool createDataFolders(const fs::path& base) {
    std::error_code ec;
    // Errors from creating the folders are ignored. The is_directory checks decide the result,
    // which also covers folders that already existed.
    fs::create_directories(recordsFolder(base), ec);
    fs::create_directories(picturesFolder(base), ec);
    return fs::is_directory(recordsFolder(base), ec) && fs::is_directory(picturesFolder(base), ec);
}

fs::path settingsFilePath(const fs::path& base) { return recordsFolder(base) / "TOP.reg"; }
fs::path layoutRecordsFilePath(const fs::path& base) { return recordsFolder(base) / "排版记录.zip"; }
fs::path barcodeRecordsFilePath(const fs::path& base) { return recordsFolder(base) / "条码档.zip"; }

fs::path temporaryPathFor(const fs::path& dataFile) {
    fs::path temp = dataFile;
    // For example, TOP.reg becomes TOP.reg_ beside it.
    temp += "_";
    return temp;
}

bool replaceFile(FileSystem& files, const fs::path& dataFile, std::string_view bytes) {
    FileReplacement replacement(files, dataFile);
    return replacement.add(bytes) && replacement.commit();
}

FileReplacement::FileReplacement(FileSystem& files, const fs::path& dataFile)
    : files_(files), dataFile_(dataFile), temp_(temporaryPathFor(dataFile)) {}

FileReplacement::~FileReplacement() {
    // An object dropped before commit removes its temporary file. discard does nothing if a
    // failure already removed it.
    if (started_ && !committed_) discard();
}

bool FileReplacement::add(std::string_view bytes) {
    if (failed_) return false;
    // The first piece truncates any temporary file left behind by an earlier run; later pieces are
    // appended. started_ is set even when the write fails.
    const bool added = started_ ? files_.append(temp_, bytes) : files_.write(temp_, bytes);
    started_ = true;
    // After a failure the temporary file is removed once, and every later add or commit returns
    // false at once.
    if (!added) discard();
    return added;
}

bool FileReplacement::commit() {
    // A file with no piece at all is an empty file.
    if (!started_ && !add({})) return false;
    if (failed_ || !files_.flush(temp_) || !files_.rename(temp_, dataFile_)) {
        discard();
        return false;
    }
    committed_ = true;
    // Set before the folder flush, because the rename has already replaced the data file and a
    // failed folder flush cannot undo it.
    files_.flushFolder(dataFile_.parent_path());
    return true;
}

void FileReplacement::discard() {
    if (!failed_) files_.remove(temp_);
    failed_ = true;
}

namespace {

// Only the last byte is read: an append to a file of a hundred megabytes reads one byte of it.
bool endsWithLineBreak(FileSystem& files, const fs::path& file, std::uint64_t size) {
    // An empty file counts as ending in a break, so nothing is put before its first line.
    if (size == 0) return true;
    char last = 0;
    const bool read = files.readPieces(file, size - 1, [&last](std::string_view piece) {
        last = piece.front();
        return false;
    });
    // A failed read counts as no line break, so the caller starts its text with "\r\n".
    return read && (last == '\n' || last == '\r');
}

// Cuts a file back to the size it had before an append, or removes it when the append made it.
void cutBack(FileSystem& files, const fs::path& dataFile, bool existed, std::uint64_t oldSize) {
    if (!existed) {
        // Removal and truncation results are not checked; the caller reports the append as failed
        // either way.
        files.remove(dataFile);
    } else {
        files.truncate(dataFile, oldSize);
    }
}

}  // namespace

bool appendUnflushed(FileSystem& files, const fs::path& dataFile, std::string_view bytes) {
    const bool existed = files.exists(dataFile);
    // A missing file counts as size 0. An existing file whose size cannot be read stops the append
    // before anything is written.
    const std::optional<std::uint64_t> oldSize = existed ? files.size(dataFile) : 0;
    if (!oldSize) return false;
    std::string text;
    // For example, a 4-byte file "a\r\nb" ends in 'b', so the text written is "\r\n" followed by
    // bytes.
    if (!endsWithLineBreak(files, dataFile, *oldSize)) text = "\r\n";
    text += bytes;
    if (files.append(dataFile, text)) return true;
    cutBack(files, dataFile, existed, *oldSize);
    return false;
}

bool appendToFile(FileSystem& files, const fs::path& dataFile, std::string_view bytes) {
    const bool existed = files.exists(dataFile);
    // The size is taken here as well, so a failed flush cuts back the whole append, including any
    // line break appendUnflushed added.
    const std::optional<std::uint64_t> oldSize = existed ? files.size(dataFile) : 0;
    if (!oldSize) return false;
    if (!appendUnflushed(files, dataFile, bytes)) return false;
    if (files.flush(dataFile)) return true;
    cutBack(files, dataFile, existed, *oldSize);
    return false;
}

void reportWriteFailure(Ui& ui, const fs::path& dataFile) {
    ui.message(MessageIcon::Critical, "存档错误提示",
               "无法写入档案【" + dataFile.filename().string() +
                   "】，资料没有储存，原档案保持不变。\r\n请检查磁碟空间、档案是否被占用或资料夹是否可以写入。");
}

void reportUnstorableText(Ui& ui, const fs::path& dataFile) {
    ui.message(MessageIcon::Warning, "存档错误提示",
               "资料含有无法储存的字元，档案【" + dataFile.filename().string() + "】没有变更。");
}

bool writeDataText(FileSystem& files, Ui& ui, const fs::path& dataFile, std::string_view text, WriteMode mode) {
    if (mode == WriteMode::Replace) {
        DataTextReplacement replacement(files, ui, dataFile);
        // Text of a megabyte or more is encoded and written inside add; commit handles the rest
        // and tells the user of any failure.
        replacement.add(text);
        return replacement.commit();
    }
    // The whole text is encoded before anything is written, so unstorable text leaves the file
    // untouched.
    const std::optional<std::string> bytes = encodeCp936(text);
    if (!bytes) {
        reportUnstorableText(ui, dataFile);
        return false;
    }
    if (appendToFile(files, dataFile, *bytes)) return true;
    reportWriteFailure(ui, dataFile);
    return false;
}

DataTextReplacement::DataTextReplacement(FileSystem& files, Ui& ui, const fs::path& dataFile)
    : out_(files, dataFile), ui_(ui), dataFile_(dataFile) {}

void DataTextReplacement::add(std::string_view text) {
    // After a failure, further text is dropped unencoded; the state already decides what commit
    // reports.
    if (state_ != State::Fine) return;
    text_ += text;
    // The threshold applies to the UTF-8 size, so a pass can go somewhat past a megabyte. Because
    // whole lines are added, a cut never splits a character.
    if (text_.size() >= kPieceSize) pass();
}

void DataTextReplacement::pass() {
    const std::optional<std::string> bytes = encodeCp936(text_);
    // Cleared before the result is checked, so the buffer is emptied even when encoding fails.
    text_.clear();
    if (!bytes) state_ = State::Unstorable;
    else if (!out_.add(*bytes)) state_ = State::Failed;
}

bool DataTextReplacement::commit() {
    // out_ is committed only when every pass succeeded. Otherwise its destructor removes any
    // temporary file. A failed out_.commit leaves the state Fine, so it is reported as a write
    // failure.
    if (state_ == State::Fine && !text_.empty()) pass();
    if (state_ == State::Fine && out_.commit()) return true;
    if (state_ == State::Unstorable) reportUnstorableText(ui_, dataFile_);
    else reportWriteFailure(ui_, dataFile_);
    return false;
}

}  // namespace kestrin::storage

#include "framework/core/text_file.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>

#include "framework/core/messages.h"
#include "platform/base/codepage.h"
#include "platform/base/message_box.h"

namespace vh::framework {

const TextFileProfile kDefineTextFiles = {1450, 1396, 1400, 1869, 1865, 1036};
const TextFileProfile kContourTextFiles = {1450, 1396, 1400, 1869, 1865, 1036};
const TextFileProfile kSolveTextFiles = {1050, 996, 1000, 1138, 1192, 1020};
const TextFileProfile kStressSolveTextFiles = {1050, 996, 1000, 2215, 2313, 2032};
const TextFileProfile kTransportSolveTextFiles = {1050, 996, 1000, 550, 546, 495};
const TextFileProfile kSlopeSolveTextFiles = {1050, 996, 1000, 1551, 1546, 1545};

namespace {

TextFileProfile g_activeProfile = kDefineTextFiles;

int Report(int stringId) {
    ShowResourceMessage(MessageOwner(), stringId);
    return -1;
}

// Cuts a UTF-8 text to at most limit bytes without splitting a character.
void CutUtf8(std::string& text, std::size_t limit) {
    if (text.size() <= limit) return;
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    text.resize(end);
}

}  // namespace

void SetTextFileProfile(const TextFileProfile& profile) {
    g_activeProfile = profile;
}

const TextFileProfile& ActiveTextFileProfile() {
    return g_activeProfile;
}

// ---- writer ----

FileWriter::FileWriter(int fd, const TextFileProfile& profile) : fd_(fd), profile_(profile) {}

FileWriter::FileWriter(int fd, std::string_view name)
    : fd_(fd), profile_(ActiveTextFileProfile()), name_(name) {}

FileWriter::~FileWriter() {
    if (!buffer_.empty()) ReleaseFileWriter(*this);
}

int FileWriter::WriteAll(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd_, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            vh::SetLastSystemError(written < 0 ? errno : ENOSPC);
            buffer_.clear();
            buffer_.shrink_to_fit();
            if (name_.empty()) return Report(profile_.writeMessageId);
            ShowResourceMessageWithText(MessageOwner(), profile_.writeMessageId, "\n" + name_);
            return -1;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return 1;
}

int WriteFileLine(FileWriter& writer, std::string_view line) {
    try {
        const std::size_t threshold = static_cast<std::size_t>(writer.profile_.flushThreshold);
        if (writer.buffer_.capacity() == 0)
            writer.buffer_.reserve(static_cast<std::size_t>(writer.profile_.blockSize));
        // A line fits while it is shorter than what the threshold leaves beside the buffered text. Its
        // code-page form is never longer than its UTF-8 text, so a line measured by its text is converted
        // straight into the buffer: the file's bytes are the same, and a file of a million lines is not
        // copied twice.
        if (line.size() + writer.buffer_.size() >= threshold && !writer.buffer_.empty()) {
            const int flushed = writer.WriteAll(writer.buffer_);
            if (flushed < 0) return flushed;
            writer.buffer_.clear();
        }
        if (line.size() < threshold) {
            writer.replaced_ += vh::AppendUtf8AsOem(writer.buffer_, line);
            writer.buffer_ += "\r\n";
            return 1;
        }
        // Longer than any buffer: straight to the file, then its line end.
        std::string& oem = writer.line_;
        oem.clear();
        writer.replaced_ += vh::AppendUtf8AsOem(oem, line);
        if (writer.WriteAll(oem) < 0) return -1;
        return writer.WriteAll("\r\n");
    } catch (const std::bad_alloc&) {
        writer.buffer_.clear();
        return Report(writer.profile_.memoryMessageId);
    }
}

int ReleaseFileWriter(FileWriter& writer) {
    int result = 1;
    if (!writer.buffer_.empty()) result = writer.WriteAll(writer.buffer_);
    writer.buffer_.clear();
    writer.buffer_.shrink_to_fit();
    return result;
}

// ---- reader ----

FileReader::FileReader(int fd, const TextFileProfile& profile) : fd_(fd), profile_(profile) {}

// Reads the next block: 1 read, 0 end of file, -1 failure (reported).
int FileReader::FillBlock() {
    raw_.resize(static_cast<std::size_t>(profile_.readSize > 0 ? profile_.readSize : 1));
    ssize_t got;
    do {
        got = ::read(fd_, raw_.data(), raw_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        vh::SetLastSystemError(errno);
        return Report(profile_.readMessageId);
    }
    if (got == 0) return 0;
    block_.clear();
    vh::AppendOemAsUtf8(block_, std::string_view(raw_.data(), static_cast<std::size_t>(got)));
    pos_ = 0;
    haveBlock_ = true;
    return 1;
}

int FileReader::ReadLine(std::string& line, std::size_t limit, int reread) {
    if (reread != 0) {
        line = lastLine_;
        CutUtf8(line, limit);
        return 1;
    }
    line.clear();
    for (;;) {
        if (!haveBlock_) {
            const int filled = FillBlock();
            if (filled < 0) return -1;
            if (filled == 0) {
                if (line.empty()) return 0;
                lastLineEnded_ = false;
                break;  // a last line without LF
            }
        }
        const std::size_t lf = block_.find('\n', pos_);
        const std::size_t end = lf == std::string::npos ? block_.size() : lf;
        // Only LF ends a line; CR (and a stray zero byte) is dropped wherever it stands. Each kind is
        // searched for again only once the line has passed the last one found.
        const auto find = [&](char byte, std::size_t from) {
            const void* at = std::memchr(block_.data() + from, byte, end - from);
            return at != nullptr ? static_cast<std::size_t>(static_cast<const char*>(at) - block_.data())
                                 : end;
        };
        std::size_t nextCr = find('\r', pos_), nextZero = find('\0', pos_);
        for (std::size_t i = pos_; i < end;) {
            if (nextCr < i) nextCr = find('\r', i);
            if (nextZero < i) nextZero = find('\0', i);
            const std::size_t stop = std::min(nextCr, nextZero);
            // Beyond the caller's limit (plus room to end on a whole character) text is dropped, so a
            // file without line ends cannot fill the memory.
            const std::size_t keep = limit == std::string::npos ? limit : limit + 4;
            const std::size_t room = keep > line.size() ? keep - line.size() : 0;
            line.append(block_, i, std::min(stop - i, room));
            i = stop + 1;
        }
        if (lf != std::string::npos) {
            pos_ = lf + 1;
            lastLineEnded_ = true;
            break;
        }
        haveBlock_ = false;
        block_.clear();
    }
    CutUtf8(line, limit);
    lastLine_ = line;
    return 1;
}

int ReadFileLine(FileReader& reader, char* buffer, int length, int reread) {
    if (buffer == nullptr || length <= 0) return -1;
    std::string& line = reader.line_;
    int result;
    try {
        result = reader.ReadLine(line, static_cast<std::size_t>(length - 1), reread);
    } catch (const std::bad_alloc&) {
        return Report(reader.profile_.memoryMessageId);
    }
    if (result < 0) return result;
    std::memcpy(buffer, line.data(), line.size());
    buffer[line.size()] = '\0';
    return result;
}

bool LastLineEnded(const FileReader& reader) {
    return reader.lastLineEnded_;
}

int ReadFileLine(FileReader& reader, std::string& line, int reread) {
    try {
        return reader.ReadLine(line, std::string::npos, reread);
    } catch (const std::bad_alloc&) {
        return Report(reader.profile_.memoryMessageId);
    }
}

void ReleaseFileReader(FileReader& reader) {
    reader.block_.clear();
    reader.block_.shrink_to_fit();
    reader.raw_.clear();
    reader.raw_.shrink_to_fit();
    reader.pos_ = 0;
    reader.haveBlock_ = false;
    reader.lastLine_.clear();
}

}  // namespace vh::framework

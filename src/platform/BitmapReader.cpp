/*
 * Reads picture files for the picture area and for whole-picture decoding. Decode opens the file
 * as a FileBytes source and lets the BMP decoder try it first. Only a format that decoder does not
 * handle is read whole into a byte buffer and decoded by Qt's image reader, with size limits
 * checked before any pixels are allocated. ReadInto reports how much of the area the picture
 * covers, so the caller paints only the rest. The byte buffer and the spare bitmap are members and
 * keep their storage between reads.
 */
#include "platform/BitmapReader.h"

#include "platform/BmpStructure.h"
#include "platform/ByteSource.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brook {
namespace {

// A file open for reading, read where asked. Only a regular file is read: a pipe or a device
// would make the reading wait or never end.
class FileBytes : public ByteSource {
public:
    // Any failure is kept in problem_ with the size left at 0, so callers check Problem() first.
    // O_CLOEXEC keeps the descriptor from passing to programs this process execs.
    explicit FileBytes(const std::filesystem::path& file) {
        fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0) {
            problem_ = std::strerror(errno);
            return;
        }
        struct stat status {};
        if (::fstat(fd_, &status) != 0) {
            problem_ = std::strerror(errno);
        } else if (!S_ISREG(status.st_mode)) {
            problem_ = "it is not a regular file";
        } else {
            size_ = static_cast<std::uint64_t>(status.st_size);
        }
    }
    // Unmaps before the lease is released and the descriptor closed, so no writer gets in while
    // pages are still mapped.
    ~FileBytes() override {
        if (mapping_ != nullptr) {
            ::munmap(const_cast<unsigned char*>(mapping_), static_cast<std::size_t>(size_));
        }
        if (leased_) {
            ::fcntl(fd_, F_SETLEASE, F_UNLCK);
        }
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

    const std::string& Problem() const { return problem_; }
    std::uint64_t Size() const override { return size_; }
    // pread does not move the descriptor's position, so these reads and the mapping do not disturb
    // each other. A short read carries on where it stopped and an interrupted one is retried; end
    // of file or an error before size bytes gives false.
    bool ReadAt(std::uint64_t offset, void* into, std::size_t size) override {
        auto* out = static_cast<char*>(into);
        while (size > 0) {
            ssize_t got = ::pread(fd_, out, size, static_cast<off_t>(offset));
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0) {
                return false;
            }
            out += got;
            offset += static_cast<std::uint64_t>(got);
            size -= static_cast<std::size_t>(got);
        }
        return true;
    }

    const unsigned char* View(std::uint64_t offset, std::size_t size) override {
        // Written as size > size_ - offset so it cannot overflow: with size_ 100, offset 90 and
        // size 20, 20 > 10 refuses.
        if (!Map() || offset > size_ || size > size_ - offset) {
            return nullptr;
        }
        return mapping_ + offset;
    }

private:
    // Maps the file under a read lease, or says it cannot (then the caller reads with pread).
    // The lease keeps the file from being truncated while it is mapped: a writer that opens it
    // waits until the lease is given up, so no mapped page can vanish, which would end the
    // module with SIGBUS. The lease's notice to us comes as SIGURG, ignored by default, rather
    // than SIGIO, which would end the module. No lease (a file open for writing elsewhere,
    // another owner, a file system without leases): no mapping.
    bool Map() {
        if (mapping_ != nullptr) {
            return true;
        }
        // Mapping is tried only once, and an empty file is never mapped, since mmap refuses a zero
        // length.
        if (triedToMap_ || size_ == 0 || fd_ < 0) {
            return false;
        }
        triedToMap_ = true;
        if (::fcntl(fd_, F_SETSIG, SIGURG) != 0 || ::fcntl(fd_, F_SETLEASE, F_RDLCK) != 0) {
            return false;
        }
        // Set as soon as the lease is held, so the destructor also releases it when mmap then
        // fails.
        leased_ = true;
        void* mapped =
            ::mmap(nullptr, static_cast<std::size_t>(size_), PROT_READ, MAP_PRIVATE, fd_, 0);
        if (mapped == MAP_FAILED) {
            return false;
        }
        mapping_ = static_cast<const unsigned char*>(mapped);
        return true;
    }

    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::string problem_;
    bool triedToMap_ = false;
    bool leased_ = false;
    const unsigned char* mapping_ = nullptr;
};

// Reports the overlap of picture and area, which it copies into the area's top-left corner, as the
// covered size.
void CopyCorner(const Bitmap& picture, Bitmap& area, int& coveredWidth, int& coveredHeight) {
    coveredWidth = std::min(picture.width, area.width);
    coveredHeight = std::min(picture.height, area.height);
    for (int y = 0; y < coveredHeight; ++y) {
        std::copy_n(picture.pixels.data() + static_cast<std::size_t>(y) * picture.width,
                    coveredWidth, area.pixels.data() + static_cast<std::size_t>(y) * area.width);
    }
}

} // namespace

bool DecodeWithImageLibrary(std::string_view bytes, Bitmap& picture, std::string& whyNot) {
    if (auto problem = FindBmpProblem(bytes, bytes.size())) {
        whyNot = *problem;
        return false;
    }
    // fromRawData wraps the bytes without copying them, so they must outlive the reader, which
    // they do within this call.
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // size() reads only the header, so an oversized picture is refused before read() allocates
    // pixels; a format that cannot tell its size gives an invalid size and skips the check.
    QSize size = reader.size();
    if (size.isValid() &&
        (size.width() > BmpDecoder::kLargestSide || size.height() > BmpDecoder::kLargestSide ||
         static_cast<std::int64_t>(size.width()) * size.height() > BmpDecoder::kLargestPixels)) {
        whyNot = "the image is " + std::to_string(size.width()) + " x " +
                 std::to_string(size.height()) +
                 " pixels, too large for a strip tray (at most 20000 on a side and 50 million "
                 "pixels in all)";
        return false;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        whyNot = reader.errorString().toStdString();
        return false;
    }
    // Every source format is converted to 32-bit RGB and then repacked as 0x00BBGGRR, so Qt's red
    // 0xFFFF0000 becomes 0x000000FF.
    image = image.convertToFormat(QImage::Format_RGB32);
    picture.width = image.width();
    picture.height = image.height();
    picture.pixels.resize(static_cast<std::size_t>(picture.width) *
                          static_cast<std::size_t>(picture.height));
    for (int y = 0; y < picture.height; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        std::int32_t* out = picture.pixels.data() + static_cast<std::size_t>(y) * picture.width;
        for (int x = 0; x < picture.width; ++x) {
            out[x] = qRed(row[x]) | (qGreen(row[x]) << 8) | (qBlue(row[x]) << 16);
        }
    }
    return true;
}

bool BitmapReader::Read(const std::filesystem::path& file, Bitmap& picture, std::string& whyNot) {
    int width = 0;
    int height = 0;
    return Decode(file, picture, true, whyNot, width, height);
}

bool BitmapReader::ReadInto(const std::filesystem::path& file, Bitmap& area, std::string& whyNot,
                            int& coveredWidth, int& coveredHeight) {
    return Decode(file, area, false, whyNot, coveredWidth, coveredHeight);
}

bool BitmapReader::Decode(const std::filesystem::path& file, Bitmap& area, bool wholePicture,
                          std::string& whyNot, int& coveredWidth, int& coveredHeight) {
    // Zeroed first so that every failure reports nothing covered.
    coveredWidth = coveredHeight = 0;
    FileBytes source(file);
    if (!source.Problem().empty()) {
        whyNot = source.Problem();
        return false;
    }
    // Decoded takes the decoder's covered size, Refused ends here with false, and NotHandled falls
    // through to the image library.
    switch (decoder_.Decode(source, area, wholePicture, whyNot)) {
    case BmpDecoder::Outcome::Decoded:
        coveredWidth = decoder_.CoveredWidth();
        coveredHeight = decoder_.CoveredHeight();
        return true;
    case BmpDecoder::Outcome::Refused:
        return false;
    case BmpDecoder::Outcome::NotHandled:
        break;
    }
    // Checked before the buffer grows to the file's size. The size in the reason is in whole MB
    // rounded down: 314572800 bytes gives 300.
    if (source.Size() > kLargestFileBytes) {
        whyNot = "the file is " + std::to_string(source.Size() >> 20) +
                 " MB, larger than any scan of a strip tray (at most " +
                 std::to_string(kLargestFileBytes >> 20) + " MB)";
        return false;
    }
    bytes_.resize(source.Size());
    if (!source.ReadAt(0, bytes_.data(), bytes_.size())) {
        whyNot = "the file could not be read";
        return false;
    }
    // A whole picture is decoded straight into the caller's bitmap. For an area it goes into the
    // spare decoded_, and only its corner is copied.
    Bitmap& picture = wholePicture ? area : decoded_;
    if (!DecodeWithImageLibrary(std::string_view(bytes_.data(), bytes_.size()), picture, whyNot)) {
        return false;
    }
    if (wholePicture) {
        coveredWidth = picture.width;
        coveredHeight = picture.height;
    } else {
        CopyCorner(picture, area, coveredWidth, coveredHeight);
    }
    return true;
}

} // namespace brook

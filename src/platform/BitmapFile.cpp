/*
 * Connects the Bitmap type to files. Decoding goes through a BitmapReader made for that one call.
 * Both save functions go through SaveImage and differ only in the format name they pass to the
 * image library.
 */
#include "platform/BitmapFile.h"

#include "platform/BitmapReader.h"
#include "platform/FileSystem.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QString>

namespace brook {

bool DecodeBitmapFile(const std::filesystem::path& file, Bitmap& bitmap, std::string& whyNot) {
    BitmapReader reader;
    return reader.Read(file, bitmap, whyNot);
}

namespace {

bool SaveImage(const Bitmap& bitmap, const std::filesystem::path& file, const char* format) {
    QImage image(bitmap.width, bitmap.height, QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height; ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width; ++x) {
            std::int32_t colour = bitmap.At(x, y);
            // Unpacks 0x00BBGGRR with red in the low byte, so 0x000000FF is saved as pure red.
            row[x] = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
    }
    // Encoded in memory, then written whole: a full disk or a device in the file's place is
    // an error, never a picture that only looks written.
    std::error_code error;
    auto type = std::filesystem::status(file, error).type();
    // A missing file may be created and a regular one replaced; a directory, a device, a pipe or
    // any other existing kind is refused before anything is encoded.
    if (type != std::filesystem::file_type::not_found &&
        type != std::filesystem::file_type::regular) {
        return false;
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, format)) {
        return false;
    }
    return WriteFileAtomically(
        file, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

} // namespace

bool SavePngFile(const Bitmap& bitmap, const std::filesystem::path& file) {
    return SaveImage(bitmap, file, "PNG");
}

bool SaveBmpFile(const Bitmap& bitmap, const std::filesystem::path& file) {
    return SaveImage(bitmap, file, "BMP");
}

} // namespace brook

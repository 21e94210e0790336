#include "platform/BitmapFile.h"

#include "platform/BitmapReader.h"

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
            row[x] = qRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
        }
    }
    return image.save(QString::fromStdString(file.string()), format);
}

} // namespace

bool SavePngFile(const Bitmap& bitmap, const std::filesystem::path& file) {
    return SaveImage(bitmap, file, "PNG");
}

bool SaveBmpFile(const Bitmap& bitmap, const std::filesystem::path& file) {
    return SaveImage(bitmap, file, "BMP");
}

} // namespace brook
